#include "dialogs/WAppQuitConfirmation.h"
#include "platform/gui/WindowBuild.h"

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

bool WAppQuitConfirmation::ConfirmQuit() {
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
