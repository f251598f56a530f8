#pragma once
// The print choice: asks which body of a mailing is to be printed, the plain text or
// the HTML source. A sheet over the caller's window that ends only through its two
// buttons; every opening starts with the text body selected.
#include "contentwindows/FormWindow.h"
#include "contentwindows/PrintMailingControls.h"
#include "platform/Localized.h"

#include <QPointer>
#include <QVariant>

class WPrintMailing : public FormWindow {
    Q_OBJECT
public:
    // The open dialog, or a new one.
    static WPrintMailing* instance();

    // Shows the dialog modally within parent's window (for the whole program without
    // one), waits for a button and returns the answer: "Text", "HTML" or "2" (Cancel).
    // The dialog is gone afterwards.
    QString ShowMe(QWidget* parent);

    // The answer; empty until a button sets it.
    QVariant UserInput;

    const PrintMailingControls& ui() const { return m_ui; }

    ONDR_SAY_MEMBER(WPrintMailing, SayHeadline, "Which part of the mailing do you want to print ?")
    ONDR_SAY_MEMBER(WPrintMailing, SayTextBody, "Text message body")
    ONDR_SAY_MEMBER(WPrintMailing, SayHTMLBody, "HTML message body (source code)")

public Q_SLOTS:
    void BBAction1_Action(BevelButton* control);
    void BBAction2_Action(BevelButton* control);

protected:
    // Neither Escape nor a close request ends the dialog: only its buttons do.
    void reject() override {}
    void closeEvent(QCloseEvent* event) override;

private:
    WPrintMailing();
    void Answer(const QString& answer);

    PrintMailingControls m_ui;
    bool m_answered = false;
};
