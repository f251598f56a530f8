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
#include "widgets/DialogueWindow.h"

class WGenericOneButtonDialogue : public DialogueWindow {
    Q_OBJECT
public:
    static WGenericOneButtonDialogue* instance();
    WGenericOneButtonDialogue();

    Canvas* CBackground() const { return m_background; }
    Label* LHeadline() const { return m_headline; }
    Label* LMessage() const { return m_message; }
    BevelButton* BBAction() const { return m_action; }
    MyStaticBasisTools::MyLine* MyLine1() const { return m_line; }

    void BBAction_Action();
    QVariant ShowMe(QWidget* parent, const QString& headline, const QString& message, const QString& caption);

protected:
    void ReturnPressed() override { BBAction_Action(); }
    void _CreateControls0();

    Canvas* m_background = nullptr;
    Label* m_headline = nullptr;
    Label* m_message = nullptr;
    BevelButton* m_action = nullptr;
    MyStaticBasisTools::MyLine* m_line = nullptr;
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

    Canvas* CBackground() const { return m_background; }
    Label* LHeadline() const { return m_headline; }
    Label* LMessage() const { return m_message; }
    BevelButton* BBAction1() const { return m_action1; }
    BevelButton* BBAction2() const { return m_action2; }
    MyStaticBasisTools::MyLine* MyLine1() const { return m_line; }

    void BBAction1_Action();
    void BBAction2_Action();
    QVariant ShowMe(QWidget* parent, const QString& headline, const QString& message, const QString& caption1,
                    const QString& caption2);

protected:
    void ReturnPressed() override { BBAction1_Action(); }

private:
    void _CreateControls0();
    Canvas* m_background = nullptr;
    Label* m_headline = nullptr;
    Label* m_message = nullptr;
    BevelButton* m_action1 = nullptr;
    BevelButton* m_action2 = nullptr;
    MyStaticBasisTools::MyLine* m_line = nullptr;
};

class WGenericThreeButtonDialogue : public DialogueWindow {
    Q_OBJECT
public:
    static WGenericThreeButtonDialogue* instance();
    WGenericThreeButtonDialogue();

    Canvas* CBackground() const { return m_background; }
    Label* LHeadline() const { return m_headline; }
    Label* LMessage() const { return m_message; }
    BevelButton* BBAction1() const { return m_action1; }
    BevelButton* BBAction3() const { return m_action3; }
    BevelButton* BBAction2() const { return m_action2; }
    MyStaticBasisTools::MyLine* MyLine1() const { return m_line; }

    void BBAction1_Action();
    void BBAction3_Action();
    void BBAction2_Action();
    // caption1 goes to the left button, caption2 to the middle one, caption3 to the right.
    QVariant ShowMe(QWidget* parent, const QString& headline, const QString& message, const QString& caption1,
                    const QString& caption2, const QString& caption3);

protected:
    void ReturnPressed() override { BBAction1_Action(); }

private:
    void _CreateControls0();
    Canvas* m_background = nullptr;
    Label* m_headline = nullptr;
    Label* m_message = nullptr;
    BevelButton* m_action1 = nullptr;
    BevelButton* m_action3 = nullptr;
    BevelButton* m_action2 = nullptr;
    MyStaticBasisTools::MyLine* m_line = nullptr;
};
