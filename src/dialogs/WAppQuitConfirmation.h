#pragma once
// "Do you want to quit the application ?" - asked before a quit at the user's
// request. ShowMe answers "1" (quit) or "0" (stay); it quits nothing itself.
// Return answers "1"; Escape and every other key do nothing.
#include "dialogs/AppQuitConfirmationControls.h"
#include "dialogs/DialogueWindow.h"
#include "platform/Localized.h"

class WAppQuitConfirmation : public DialogueWindow {
    Q_OBJECT
public:
    static WAppQuitConfirmation* instance();
    WAppQuitConfirmation();

    // Empty texts stand for the window's defaults. Modal for the whole application.
    QVariant ShowMe(const QString& windowTitle = QString(), const QString& headline = QString(),
                    const QString& message = QString());
    // Asks with the window's default texts: true only when Quit was pressed; Cancel and a
    // window closed without an answer keep the program running.
    static bool ConfirmQuit();

    const AppQuitConfirmationControls& ui() const { return m_ui; }

    ONDR_SAY_MEMBER(WAppQuitConfirmation, SayDefaultWindowHeadline, "Quit Application")
    ONDR_SAY_MEMBER(WAppQuitConfirmation, SayDefaultHeadline, "Do you want to quit the application ?")
    ONDR_SAY_MEMBER(WAppQuitConfirmation, SayDefaultMessage, "All windows will be closed.")

public Q_SLOTS:
    // Quit answers "1" (the quit logs it once decided); Cancel answers "0".
    void BBQuit_Action(BevelButton* control);
    void BBCancel_Action(BevelButton* control);

private:
    AppQuitConfirmationControls m_ui;
};
