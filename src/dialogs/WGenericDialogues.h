#pragma once
// The generic notices and questions through which windows talk to the user.
// Callers take the window from instance() and call ShowMe at once; ShowMe waits
// until the window has closed and returns the answer: the button's number as a text
// ("1", "2", "3"; Return counts as button 1), or an empty QVariant when the window
// was closed in another way.
//
//   if (WGenericTwoButtonDialogue::instance()->ShowMe(this, head, msg, yes, no).toInt() == 1) ...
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

    const GenericThreeButtonDialogueControls& ui() const { return m_ui; }

public Q_SLOTS:
    // Each button answers its number.
    void BBAction1_Action(BevelButton* control);
    void BBAction2_Action(BevelButton* control);
    void BBAction3_Action(BevelButton* control);

private:
    GenericThreeButtonDialogueControls m_ui;
};
