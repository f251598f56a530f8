#include "dialogs/WAppQuitConfirmation.h"
#include "dialogs/QuestionSheet.h"
#include "windowing/WindowBuild.h"

#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QPointer>

WAppQuitConfirmation* WAppQuitConfirmation::instance() {
    return SingleWindow<WAppQuitConfirmation>::Get(&DialogueWindow::IsSpent, [] { return new WAppQuitConfirmation(); });
}

WAppQuitConfirmation::WAppQuitConfirmation() : DialogueWindow(QSize(450, 160), SayDefaultWindowHeadline()) {
    WindowBuild::Build(this, Registry(), m_ui, [&] { KeepFrame(m_ui, m_ui.BBQuit); });
    move(WindowPlacement::RaisedCentrePosition(WindowPlacement::MainScreenSize(), size()));
}

void WAppQuitConfirmation::BBQuit_Action(BevelButton*) {
    // The quit logs its decision itself: a later question may still keep the program.
    Answer(QStringLiteral("1"));
}

void WAppQuitConfirmation::BBCancel_Action(BevelButton*) { Answer(QStringLiteral("0")); }

QVariant WAppQuitConfirmation::ShowMe(const QString& windowTitle, const QString& headline, const QString& message) {
    setWindowTitle(WindowPlacement::PrefixedTitle(windowTitle.isEmpty() ? SayDefaultWindowHeadline() : windowTitle));
    m_ui.LHeadline->setText(headline.isEmpty() ? SayDefaultHeadline() : headline);
    m_ui.LMessage->setText(message.isEmpty() ? SayDefaultMessage() : message);
    return ExecModal(nullptr);
}

namespace {
// The question or sheet on screen that waits for its answer, modal; null when none does.
QWidget* QuestionAsking() {
    QWidget* modal = QApplication::activeModalWidget();
    const auto* question = qobject_cast<const DialogueWindow*>(modal);
    if (question && question->IsAsking() && !question->IsClosed()) return modal;
    const auto* sheet = qobject_cast<const QuestionSheet*>(modal);
    return sheet && !sheet->IsAnswered() ? modal : nullptr;
}
}  // namespace

bool WAppQuitConfirmation::ConfirmQuit() {
    // A question that waits for its answer (a window's discard question among them) is
    // answered first: a quit asked meanwhile puts no second question over it, but brings it
    // to the front. The program runs on; the quit may be asked again after the answer.
    if (QWidget* asking = QuestionAsking()) {
        asking->raise();
        asking->activateWindow();
        return false;
    }
    // The question belongs to no window: once it has gone, the window system hands the
    // front to a window of its choice (the main window). Where the program stays, the
    // window the user was in comes back in front, with the focus.
    const QPointer<QWidget> working = QApplication::activeWindow();
    // Quit is the first button; Cancel's "0" counts as no button, as a close does.
    const bool quit = ButtonOf(instance()->ShowMe(), QuestionButton::Second) == QuestionButton::First;
    if (!quit && working && working->isVisible()) {
        working->raise();
        working->activateWindow();
    }
    return quit;
}
