#pragma once
// Answers every notice, question and add-domain dialog that the preferences window
// shows, in the order they come, and keeps what each one said. A two-button question
// takes the next number from its list (2 when the list is used up; kCloseBox and
// kQuitWithoutQuestions leave it unanswered, see support/UnansweredQuestions.h); a one-button notice
// is closed with its button; the add-domain dialog takes the next entry (or "*2" to
// cancel it). A window is looked at as it shows, too: while the program holds its timers
// (the note after a restore) the answerer's own timer waits with them.
#include "dialogs/WConfigAddDomain.h"
#include "dialogs/WGenericDialogues.h"
#include "support/TextFit.h"
#include "support/UnansweredQuestions.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

class DialogueAnswers : public QObject {
public:
    static constexpr int kCloseBox = UnansweredQuestions::kCloseBox;
    static constexpr int kQuitWithoutQuestions = UnansweredQuestions::kQuitWithoutQuestions;
    explicit DialogueAnswers(QList<int> questionAnswers = {}, QStringList domainEntries = {})
        : m_answers(std::move(questionAnswers)), m_entries(std::move(domainEntries)) {
        connect(&m_timer, &QTimer::timeout, this, [this] { Step(); });
        m_timer.start(20);
        qApp->installEventFilter(this);
    }
    // "question: <headline>", "note: <headline>", "domain: <entry>" in order.
    QStringList seen;
    // The message of each question, in order, and what of the questions' texts did not fit;
    // the same of the notes.
    QStringList questionMessages;
    QStringList questionMisfits;
    QStringList noteMessages;
    QStringList noteMisfits;
    int Count(const QString& prefix) const {
        int n = 0;
        for (const QString& entry : seen) n += entry.startsWith(prefix) ? 1 : 0;
        return n;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            QMetaObject::invokeMethod(this, [this] { Step(); }, Qt::QueuedConnection);
        return false;
    }

private:
    void Step() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible()) continue;
            if (auto* question = qobject_cast<WGenericTwoButtonDialogue*>(widget);
                question && !question->IsClosed() && !m_left.contains(question)) {
                // A question left unanswered by a quit stays on screen until its loop has
                // unwound; it is the same question, not a second one.
                if (m_answers.value(0) == kQuitWithoutQuestions) m_left << question;
                seen << QStringLiteral("question: ") + question->ui().LHeadline->text();
                questionMessages << question->ui().LMessage->text();
                questionMisfits << TextFit::Misfits(question);
                const int answer = m_answers.isEmpty() ? 2 : m_answers.takeFirst();
                UnansweredQuestions::Answer(question, answer);
                return;
            }
            if (auto* note = qobject_cast<WGenericOneButtonDialogue*>(widget); note && !note->IsClosed()) {
                seen << QStringLiteral("note: ") + note->ui().LHeadline->text();
                noteMessages << note->ui().LMessage->text();
                noteMisfits << TextFit::Misfits(note);
                note->ui().BBAction->click();
                return;
            }
            if (auto* add = qobject_cast<WConfigAddDomain*>(widget)) {
                const QString entry = m_entries.isEmpty() ? QStringLiteral("*2") : m_entries.takeFirst();
                seen << QStringLiteral("domain: ") + entry;
                if (entry == u"*2") {
                    add->ui().BBAction2->click();
                } else {
                    add->ui().TFListEntry->setText(entry);
                    add->ui().BBAction1->click();
                }
                return;
            }
        }
    }

    QList<int> m_answers;
    QStringList m_entries;
    QList<QPointer<QWidget>> m_left;  // questions left unanswered by a quit
    QTimer m_timer;
};
