/*
 * Provides ready-made modal questions with one, two or three buttons, whose texts the caller
 * supplies. Each ShowMe writes the texts into the window and blocks in ExecModal; a button's slot
 * calls Answer with its number as text, and that becomes the result. Choose turns this result into
 * a QuestionButton, and Confirm and ConfirmDiscard narrow it to yes or no. All windows are fetched
 * through instance(), which replaces one that is spent, so callers should fetch it anew for each
 * question.
 */
#include "dialogs/WGenericDialogues.h"
#include "windowing/WindowBuild.h"

#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "widgets/WindowPlacement.h"

namespace {
// Title prefix and placement, once the window has been built.
void OpenAtUpperPosition(QWidget* window) {
    window->setWindowTitle(WindowPlacement::PrefixedTitle(window->windowTitle()));
    // The place is worked out from the window's size, so the size must be final by now.
    window->move(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), window->size()));
}
}  // namespace

// --- one button --------------------------------------------------------------

WGenericOneButtonDialogue* WGenericOneButtonDialogue::instance() {
    return SingleWindow<WGenericOneButtonDialogue>::Get(&DialogueWindow::IsSpent,
                                                        [] { return new WGenericOneButtonDialogue(); });
}

WGenericOneButtonDialogue::WGenericOneButtonDialogue() : DialogueWindow(QSize(450, 160), Say1::Notification()) {
    WindowBuild::Build(this, Registry(), m_ui, [&] { KeepFrame(m_ui, m_ui.BBAction); });
    OpenAtUpperPosition(this);
}

void WGenericOneButtonDialogue::BBAction_Action(BevelButton*) { Answer(QStringLiteral("1")); }

// The texts are taken as given, with no defaults: an empty caption leaves the button blank. They
// must be set before ExecModal, which returns only after the window has closed.
QVariant WGenericOneButtonDialogue::ShowMe(QWidget* parent, const QString& headline, const QString& message,
                                           const QString& caption) {
    m_ui.LHeadline->setText(headline);
    m_ui.LMessage->setText(message);
    m_ui.BBAction->setText(caption);
    return ExecModal(parent);
}

// --- note --------------------------------------------------------------------

WGenericOneButtonNote* WGenericOneButtonNote::instance() {
    // The note has its own type here and its own maker, so this yields a note and not the base
    // dialogue.
    return SingleWindow<WGenericOneButtonNote>::Get(&DialogueWindow::IsSpent,
                                                    [] { return new WGenericOneButtonNote(); });
}

// The base class is named to reach its ShowMe with the parent argument. The null parent makes the
// note modal for the whole application.
QVariant WGenericOneButtonNote::ShowMe(const QString& headline, const QString& message, const QString& caption) {
    return WGenericOneButtonDialogue::ShowMe(nullptr, headline, message, caption);
}

// --- two buttons -------------------------------------------------------------

WGenericTwoButtonDialogue* WGenericTwoButtonDialogue::instance() {
    return SingleWindow<WGenericTwoButtonDialogue>::Get(&DialogueWindow::IsSpent,
                                                        [] { return new WGenericTwoButtonDialogue(); });
}

WGenericTwoButtonDialogue::WGenericTwoButtonDialogue() : DialogueWindow(QSize(450, 160), Say1::Notification()) {
    WindowBuild::Build(this, Registry(), m_ui, [&] { KeepFrame(m_ui, m_ui.BBAction1); });
    OpenAtUpperPosition(this);
}

// The numbers follow the order of the captions in ShowMe, and ButtonOf relies on them: "1" stands
// for the button with caption1.
void WGenericTwoButtonDialogue::BBAction1_Action(BevelButton*) { Answer(QStringLiteral("1")); }
void WGenericTwoButtonDialogue::BBAction2_Action(BevelButton*) { Answer(QStringLiteral("2")); }

QVariant WGenericTwoButtonDialogue::ShowMe(QWidget* parent, const QString& headline, const QString& message,
                                           const QString& caption1, const QString& caption2) {
    m_ui.LHeadline->setText(headline);
    m_ui.LMessage->setText(message);
    m_ui.BBAction1->setText(caption1);
    m_ui.BBAction2->setText(caption2);
    return ExecModal(parent);
}

// A window closed without a button has no number to translate, so the caller says through
// unanswered which button that counts as. Pressing the first button gives First whatever
// unanswered is.
QuestionButton WGenericTwoButtonDialogue::Choose(QWidget* parent, const QString& headline, const QString& message,
                                                 const QString& caption1, const QString& caption2,
                                                 QuestionButton unanswered) {
    return ButtonOf(instance()->ShowMe(parent, headline, message, caption1, caption2), unanswered);
}

// Closing the window counts as the second button, so only a press on action gives true. The action
// caption must therefore stay first: swapping the two would turn a cancel into a yes.
bool WGenericTwoButtonDialogue::Confirm(QWidget* parent, const QString& headline, const QString& message,
                                        const QString& action, const QString& cancel) {
    return Choose(parent, headline, message, action, cancel, QuestionButton::Second) == QuestionButton::First;
}

// Uses the standard message; the overload below takes one that fits the window.
bool WGenericTwoButtonDialogue::ConfirmDiscard(QWidget* parent) {
    return ConfirmDiscard(parent, SayProject::WindowDiscardInputMessage());
}

// True means the user agrees to lose the input. Nothing is discarded here; that is left to the
// caller. Closing the question gives false, so the input is kept.
bool WGenericTwoButtonDialogue::ConfirmDiscard(QWidget* parent, const QString& message) {
    return Confirm(parent, SayProject::WindowDiscardInputHeadline(), message, SayProject::ButtonDiscardInputYes(),
                   SayProject::ButtonDiscardInputNo());
}

// --- three buttons -----------------------------------------------------------

WGenericThreeButtonDialogue* WGenericThreeButtonDialogue::instance() {
    return SingleWindow<WGenericThreeButtonDialogue>::Get(&DialogueWindow::IsSpent,
                                                          [] { return new WGenericThreeButtonDialogue(); });
}

WGenericThreeButtonDialogue::WGenericThreeButtonDialogue() : DialogueWindow(QSize(461, 160), Say1::Notification()) {
    WindowBuild::Build(this, Registry(), m_ui, [&] { KeepFrame(m_ui, m_ui.BBAction1); });
    OpenAtUpperPosition(this);
}

// Same numbering as with two buttons, continued to "3" for caption3.
void WGenericThreeButtonDialogue::BBAction1_Action(BevelButton*) { Answer(QStringLiteral("1")); }
void WGenericThreeButtonDialogue::BBAction2_Action(BevelButton*) { Answer(QStringLiteral("2")); }
void WGenericThreeButtonDialogue::BBAction3_Action(BevelButton*) { Answer(QStringLiteral("3")); }

QVariant WGenericThreeButtonDialogue::ShowMe(QWidget* parent, const QString& headline, const QString& message,
                                             const QString& caption1, const QString& caption2,
                                             const QString& caption3) {
    m_ui.LHeadline->setText(headline);
    m_ui.LMessage->setText(message);
    m_ui.BBAction1->setText(caption1);
    m_ui.BBAction2->setText(caption2);
    m_ui.BBAction3->setText(caption3);
    return ExecModal(parent);
}

// With three buttons there is no Confirm shortcut, so the caller compares the result itself. It
// should pass as unanswered the button that changes least, because closing the window is reported
// as that button and cannot be told from a press on it.
QuestionButton WGenericThreeButtonDialogue::Choose(QWidget* parent, const QString& headline, const QString& message,
                                                   const QString& caption1, const QString& caption2,
                                                   const QString& caption3, QuestionButton unanswered) {
    return ButtonOf(instance()->ShowMe(parent, headline, message, caption1, caption2, caption3), unanswered);
}
