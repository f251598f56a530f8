#pragma once
// Leaves an open question without an answer, the two ways a user or the system does:
// the window manager's close box (the window's close event), and a quit without
// questions, which ends every event loop at once as the program's termination request
// does (the question returns unanswered, and windows close unasked from then on).
#include "dialogs/WGenericDialogues.h"
#include "widgets/ApplicationQuit.h"

#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

namespace UnansweredQuestions {
enum class Way { CloseBox, QuitWithoutQuestions };

inline const char* Name(Way way) { return way == Way::CloseBox ? "close box" : "quit without questions"; }

inline void Leave(QWidget* question, Way way) {
    if (way == Way::CloseBox) {
        question->close();
        return;
    }
    ApplicationQuit::SetUnattended(true);
    QCoreApplication::exit(0);
}

// The answers of the tests' answerers that leave a question without one.
inline constexpr int kCloseBox = -1;
inline constexpr int kQuitWithoutQuestions = -2;

// Answers a two-button question: 1 presses the first button, kCloseBox and
// kQuitWithoutQuestions leave it unanswered, any other the second button.
inline void Answer(WGenericTwoButtonDialogue* question, int answer) {
    if (answer == kCloseBox)
        Leave(question, Way::CloseBox);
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
