#pragma once
// The "Gateway Debugger": tells why a test of the incoming or outgoing mail server, or
// the emptying of the system mailbox, failed. The preferences window opens it with the
// failed run's result when its test button, which shows the failure caption, is clicked
// again (and gives that button its ordinary caption back itself, so that the next click
// begins a new run).
//
// It shows the server that was tried, the error code and the error message: the result
// holds nothing else of the run, so no password or other setting ever reaches the screen.
#include "dialogs/ConnectionTestErrorOutputControls.h"
#include "transport/ConnectionTestResult.h"
#include "platform/Localized.h"

#include <QDialog>

class WConnectionTestErrorOutput : public QDialog {
    Q_OBJECT
public:
    // The open report, or a new one.
    static WConnectionTestErrorOutput* instance();
    WConnectionTestErrorOutput();

    ONDR_SAY_MEMBER(WConnectionTestErrorOutput, SayTitle, "Gateway Debugger")
    // The line above the server's message: a bare number would not say what it is.
    ONDR_SAY_MEMBER(WConnectionTestErrorOutput, SayErrorCode, "Error code: %1")
    ONDR_SAY_MEMBER(WConnectionTestErrorOutput, SayInformation,
                    "How to solve problems:\n    1. Please check your server settings.\n    2. Consult the user "
                    "guide for troubleshooting tips.\n    3. Contact your service provider or our customer service.")

    const ConnectionTestErrorOutputControls& ui() const { return m_ui; }

    // Fills the report for mode ("POP3(S)", "SMTP(S)" or "CleanMailAccount") from the
    // run's result, which it only reads, shows the report as a sheet of parent and
    // returns true once it has been closed. An unknown mode shows empty fields.
    bool ShowMe(QWidget* parent, const QString& mode, const ConnectionTestResult& test);
    // The filling alone (ShowMe's first step), without showing the window.
    void Fill(const QString& mode, const ConnectionTestResult& test);

    void Event_Open();

public Q_SLOTS:
    void BBAction1_Action(BevelButton* control);

private:
    QWidget* m_form;
    ControlRegistry m_controls;
    ConnectionTestErrorOutputControls m_ui;
    bool m_closed = false;
};
