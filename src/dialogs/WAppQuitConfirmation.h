#pragma once
// "Do you want to quit the application ?" - asked before a quit at the user's
// request. ShowMe answers "1" (quit; logged) or "0" (stay); it quits nothing itself.
// Return answers "1"; Escape and every other key do nothing.
#include "widgets/DialogueWindow.h"
#include "platform/Localized.h"

class WAppQuitConfirmation : public DialogueWindow {
    Q_OBJECT
public:
    static WAppQuitConfirmation* instance();
    WAppQuitConfirmation();

    Canvas* CBackground() const { return m_background; }
    Label* LHeadline() const { return m_headline; }
    Label* LMessage() const { return m_message; }
    BevelButton* BBQuit() const { return m_quit; }
    BevelButton* BBCancel() const { return m_cancel; }
    MyStaticBasisTools::MyLine* MyLine1() const { return m_line; }

    void BBQuit_Action();
    void BBCancel_Action();
    // Empty texts stand for the window's defaults. Modal for the whole application.
    QVariant ShowMe(const QString& windowTitle = QString(), const QString& headline = QString(),
                    const QString& message = QString());

    ONDR_SAY_MEMBER(WAppQuitConfirmation, SayDefaultWindowHeadline, "Quit Application")
    ONDR_SAY_MEMBER(WAppQuitConfirmation, SayDefaultHeadline, "Do you want to quit the application ?")
    ONDR_SAY_MEMBER(WAppQuitConfirmation, SayDefaultMessage, "All windows will be closed.")
    ONDR_SAY_MEMBER(WAppQuitConfirmation, SayButtonQuit, "Yes, quit application")
    ONDR_SAY_MEMBER(WAppQuitConfirmation, SayButtonCancel, "Cancel")

protected:
    void ReturnPressed() override { BBQuit_Action(); }

private:
    void _CreateControls0();
    Canvas* m_background = nullptr;
    Label* m_headline = nullptr;
    Label* m_message = nullptr;
    BevelButton* m_quit = nullptr;
    BevelButton* m_cancel = nullptr;
    MyStaticBasisTools::MyLine* m_line = nullptr;
};
