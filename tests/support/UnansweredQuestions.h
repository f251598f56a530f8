#pragma once
// Leaves an open question without an answer, the ways a user or the system does: the
// Escape key and the window manager's close box (the window's close event), and a quit
// without questions, which ends every event loop at once as the program's termination
// request does (the question returns unanswered, and windows close unasked from then on).
#include "dialogs/WGenericDialogues.h"
#include "widgets/ApplicationQuit.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace UnansweredQuestions {
enum class Way { CloseBox, Escape, QuitWithoutQuestions };

inline const char* Name(Way way) {
    return way == Way::CloseBox ? "close box" : way == Way::Escape ? "Escape" : "quit without questions";
}

inline void Leave(QWidget* question, Way way) {
    if (way == Way::CloseBox) {
        question->close();
        return;
    }
    if (way == Way::Escape) {
        QTest::keyClick(question, Qt::Key_Escape);
        // A question that Escape left open is closed, so that the test goes on and fails.
        const bool closed = !question->isVisible();
        if (!closed) question->close();
        QVERIFY2(closed, "Escape left the question open");
        return;
    }
    ApplicationQuit::SetUnattended(true);
    QCoreApplication::exit(0);
}

// The answers of the tests' answerers that leave a question without one.
inline constexpr int kCloseBox = -1;
inline constexpr int kQuitWithoutQuestions = -2;
inline constexpr int kEscape = -3;

// Answers a two-button question: 1 presses the first button, kCloseBox, kEscape and
// kQuitWithoutQuestions leave it unanswered, any other the second button.
inline void Answer(WGenericTwoButtonDialogue* question, int answer) {
    if (answer == kCloseBox)
        Leave(question, Way::CloseBox);
    else if (answer == kEscape)
        Leave(question, Way::Escape);
    else if (answer == kQuitWithoutQuestions)
        Leave(question, Way::QuitWithoutQuestions);
    else
        (answer == 1 ? question->ui().BBAction1 : question->ui().BBAction2)->click();
}

// After a quit without questions: event loops run again and questions are asked. The
// application's own loop clears the quit when it ends, so a short one runs here (it must
// be called where no event loop runs).
inline void Resume() {
    ApplicationQuit::SetUnattended(false);
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}
}  // namespace UnansweredQuestions
