#pragma once
// Answers the notes, notices and questions a page shows, in order: each answer is the
// number of the button to press (1 or 2), or for a question one of the ways to leave it
// unanswered (kCloseBox, kEscape, kQuitWithoutQuestions; see support/UnansweredQuestions.h).
// Records what was shown: the headline of each
// generic dialogue, "config" for the configuration note, "assistant" for the
// conditional-statement assistant (closed without a block).
#include "contentwindows/WConditionalStatementTool.h"
#include "dialogs/WFeatureRequiresConfiguration.h"
#include "dialogs/WGenericDialogues.h"
#include "support/UnansweredQuestions.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>

class PageAnswers {
public:
    static constexpr int kCloseBox = UnansweredQuestions::kCloseBox;
    static constexpr int kQuitWithoutQuestions = UnansweredQuestions::kQuitWithoutQuestions;
    static constexpr int kEscape = UnansweredQuestions::kEscape;
    // Each question may take waitMs (on an idle machine) to show before the answers give
    // up; a benchmark gives the time its step may take, so that a question that comes late
    // on a busy machine is still answered.
    void Queue(QList<int> answers, int waitMs = kWaitMs) {
        m_answers = std::move(answers);
        m_waitMs = waitMs;
        m_giveUp.setRemainingTime(TestBudget(m_waitMs));
        QTimer::singleShot(0, &m_context, [this] { Poll(); });
    }
    bool Done() const { return m_answers.isEmpty(); }
    QStringList shown;
    // The message of each generic dialogue shown, in the same order ("" for the others).
    QStringList messages;

private:
    void Poll() {
        if (m_answers.isEmpty()) return;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible()) continue;
            const int answer = m_answers.constFirst();
            if (auto* config = qobject_cast<WFeatureRequiresConfiguration*>(window)) {
                Answered(QStringLiteral("config"), QString());
                config->ui().BBCancel->click();
            } else if (auto* two = qobject_cast<WGenericTwoButtonDialogue*>(window)) {
                Answered(two->ui().LHeadline->text(), two->ui().LMessage->text());
                UnansweredQuestions::Answer(two, answer);
            } else if (auto* one = qobject_cast<WGenericOneButtonDialogue*>(window)) {
                Answered(one->ui().LHeadline->text(), one->ui().LMessage->text());
                one->ui().BBAction->click();
            } else if (auto* tool = qobject_cast<WConditionalStatementTool*>(window)) {
                Answered(QStringLiteral("assistant"), QString());
                tool->findChild<QAbstractButton*>(QStringLiteral("BBClose"))->click();
            } else {
                continue;
            }
            m_giveUp.setRemainingTime(TestBudget(m_waitMs));
            break;
        }
        if (!m_answers.isEmpty() && !m_giveUp.hasExpired()) QTimer::singleShot(10, &m_context, [this] { Poll(); });
    }
    void Answered(const QString& what, const QString& message) {
        shown << what;
        messages << message;
        m_answers.removeFirst();
    }
    // How long the next question may take to show (on an idle machine) before the answers give up,
    // unless Queue is given another time.
    static constexpr int kWaitMs = 5000;
    int m_waitMs = kWaitMs;
    QList<int> m_answers;
    QDeadlineTimer m_giveUp;
    QObject m_context;
};
