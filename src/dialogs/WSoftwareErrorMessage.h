#pragma once
// "Software Operation Error": tells the user of an error inside the program without
// waiting. ShowMe puts the message (and the standing footer) into the open window
// and returns at once; a further error replaces the message in the same window.
// Continue closes it; Quit (or Return) sets "ForcedQuit", logs one "Error" line and
// asks the application to quit, which then asks no question.
#include "dialogs/DialogueWindow.h"
#include "dialogs/SoftwareErrorMessageControls.h"
#include "platform/Localized.h"

class WSoftwareErrorMessage : public DialogueWindow {
    Q_OBJECT
public:
    // The open window, or a new one, which is visible from its construction on.
    static WSoftwareErrorMessage* instance();
    // The open window or nullptr; makes none.
    static WSoftwareErrorMessage* openWindow();
    WSoftwareErrorMessage();

    const SoftwareErrorMessageControls& ui() const { return m_ui; }

    void ShowMe(const QString& message);

    ONDR_SAY_MEMBER(WSoftwareErrorMessage, SayWindowHeadline, "Software Operation Error")
    ONDR_SAY_MEMBER(WSoftwareErrorMessage, SayDefaultMessage, "Internal error detected !")
    ONDR_SAY_MEMBER(WSoftwareErrorMessage, SayMessageFooter,
                    "I'm trying to continue normal operation...\n\nHowever, it's recommended to restart the "
                    "software. If the problem persists, please contact our customer service for assistance.")

public Q_SLOTS:
    // Quit asks the application to quit at once; Continue (BBCancel) closes the window.
    void BBQuit_Action(BevelButton* control);
    void BBCancel_Action(BevelButton* control);

private:
    // Sizes the message box and the window for the whole message.
    void FitMessage(const QString& text);
    SoftwareErrorMessageControls m_ui;
    int m_grown = 0;  // pixels the window has grown beyond its design height
};

// Makes MyLog::Write(type, message, true) bring the message before the user in the
// error window. Safe to call from any thread's log writes: the window is always
// opened on the GUI thread, and nothing waits for it.
void InstallFatalErrorWindow();
