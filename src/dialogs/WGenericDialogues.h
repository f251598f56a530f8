#pragma once
// The generic notices and questions through which windows talk to the user.
// Callers take the window from instance() and call ShowMe at once; ShowMe waits
// until the window has closed and returns the answer: the button's number as a text
// ("1", "2", "3"; Return counts as button 1), or an empty QVariant when the window
// was closed in another way (Escape, its close box, a quit without questions).
//
// A question's answer is read through Confirm, ConfirmDiscard or Choose, never by
// comparing ShowMe's text: they count a question closed without an answer as the
// button that changes nothing.
//
//   if (WGenericTwoButtonDialogue::Confirm(this, head, msg, Say1::Delete(), Say1::Cancel())) ...
//
// The three dialogues are modal within the given parent window; the note stands
// without a parent and is modal for the whole application.
#include "dialogs/DialogueWindow.h"
#include "dialogs/GenericOneButtonDialogueControls.h"
#include "dialogs/GenericThreeButtonDialogueControls.h"
#include "dialogs/GenericTwoButtonDialogueControls.h"

class WGenericOneButtonDialogue : public DialogueWindow {
    Q_OBJECT
public:
    static WGenericOneButtonDialogue* instance();
    WGenericOneButtonDialogue();

    const GenericOneButtonDialogueControls& ui() const { return m_ui; }

    QVariant ShowMe(QWidget* parent, const QString& headline, const QString& message, const QString& caption);

public Q_SLOTS:
    void BBAction_Action(BevelButton* control);

private:
    GenericOneButtonDialogueControls m_ui;
};

// The one-button notice that needs no parent window (application-modal).
class WGenericOneButtonNote : public WGenericOneButtonDialogue {
    Q_OBJECT
public:
    static WGenericOneButtonNote* instance();
    WGenericOneButtonNote() = default;
    QVariant ShowMe(const QString& headline, const QString& message, const QString& caption);
};

class WGenericTwoButtonDialogue : public DialogueWindow {
    Q_OBJECT
public:
    static WGenericTwoButtonDialogue* instance();
    WGenericTwoButtonDialogue();

    const GenericTwoButtonDialogueControls& ui() const { return m_ui; }

    QVariant ShowMe(QWidget* parent, const QString& headline, const QString& message, const QString& caption1,
                    const QString& caption2);

    // Asks and returns the button pressed; a question closed without an answer counts as
    // `unanswered`, the button that changes nothing.
    static QuestionButton Choose(QWidget* parent, const QString& headline, const QString& message,
                                 const QString& caption1, const QString& caption2, QuestionButton unanswered);
    // The question whose first button carries out an action and whose second one leaves
    // everything as it is: true only when the first button was pressed.
    static bool Confirm(QWidget* parent, const QString& headline, const QString& message, const QString& action,
                        const QString& cancel);
    // "Do you want to discard your input ?" with the message given (the form's changes by
    // default): true only when the user chose to close the window without them; "No, go
    // back" and a question closed without an answer keep the input.
    static bool ConfirmDiscard(QWidget* parent);
    static bool ConfirmDiscard(QWidget* parent, const QString& message);

public Q_SLOTS:
    void BBAction1_Action(BevelButton* control);
    void BBAction2_Action(BevelButton* control);

private:
    GenericTwoButtonDialogueControls m_ui;
};

class WGenericThreeButtonDialogue : public DialogueWindow {
    Q_OBJECT
public:
    static WGenericThreeButtonDialogue* instance();
    WGenericThreeButtonDialogue();

    // caption1 goes to the left button, caption2 to the middle one, caption3 to the right.
    QVariant ShowMe(QWidget* parent, const QString& headline, const QString& message, const QString& caption1,
                    const QString& caption2, const QString& caption3);
    // Asks and returns the button pressed; a question closed without an answer counts as
    // `unanswered`, the button that changes nothing (Cancel).
    static QuestionButton Choose(QWidget* parent, const QString& headline, const QString& message,
                                 const QString& caption1, const QString& caption2, const QString& caption3,
                                 QuestionButton unanswered);

    const GenericThreeButtonDialogueControls& ui() const { return m_ui; }

public Q_SLOTS:
    // Each button answers its number.
    void BBAction1_Action(BevelButton* control);
    void BBAction2_Action(BevelButton* control);
    void BBAction3_Action(BevelButton* control);

private:
    GenericThreeButtonDialogueControls m_ui;
};
