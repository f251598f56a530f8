#pragma once
// Answers the questions and notes that the record pages show, in order: each answer is
// the number of the button to press (1 or 2). Counts what was shown.
#include "dialogs/WGenericDialogues.h"
#include "dialogs/WReplaceLanguage.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <functional>

class DialogueAnswers {
public:
    // Each question may take waitMs (on an idle machine) to show before the answers give
    // up; a benchmark gives the time its step may take, so that a question that comes late
    // on a busy machine is still answered.
    void Queue(QList<int> answers, int waitMs = kWaitMs) {
        m_answers = std::move(answers);
        m_waitMs = waitMs;
        m_giveUp.setRemainingTime(TestBudget(m_waitMs));
        QTimer::singleShot(0, &m_context, [this] { Poll(); });
    }
    int shown = 0;
    QStringList kinds;  // "two", "one", "replace"
    QStringList messages;  // the message of each question with two buttons
    std::function<void()> beforeAnswer;  // runs while each question or note is open

private:
    void Poll() {
        if (m_answers.isEmpty()) return;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible()) continue;
            const int answer = m_answers.constFirst();
            const bool asks = qobject_cast<WGenericTwoButtonDialogue*>(window) ||
                              qobject_cast<WGenericOneButtonDialogue*>(window) || qobject_cast<WReplaceLanguage*>(window);
            if (asks && beforeAnswer) beforeAnswer();
            if (auto* two = qobject_cast<WGenericTwoButtonDialogue*>(window)) {
                messages << two->ui().LMessage->text();
                Answered(QStringLiteral("two"));
                (answer == 2 ? two->ui().BBAction2 : two->ui().BBAction1)->click();
            } else if (auto* one = qobject_cast<WGenericOneButtonDialogue*>(window)) {
                Answered(QStringLiteral("one"));
                one->ui().BBAction->click();
            } else if (auto* replace = qobject_cast<WReplaceLanguage*>(window)) {
                Answered(QStringLiteral("replace"));
                (answer == 2 ? replace->ui().BBAction2 : replace->ui().BBAction1)->click();
            } else {
                continue;
            }
            m_giveUp.setRemainingTime(TestBudget(m_waitMs));
            break;
        }
        if (!m_answers.isEmpty() && !m_giveUp.hasExpired()) QTimer::singleShot(10, &m_context, [this] { Poll(); });
    }
    void Answered(const QString& kind) {
        ++shown;
        kinds << kind;
        m_answers.removeFirst();
    }
    // How long the next question may take to show (on an idle machine) before the answers give up,
    // unless Queue is given another time.
    static constexpr int kWaitMs = 3000;
    int m_waitMs = kWaitMs;
    QList<int> m_answers;
    QDeadlineTimer m_giveUp;
    QObject m_context;
};
