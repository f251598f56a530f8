#pragma once
// The connection tests of the incoming and the outgoing server. A test copies the form
// into a fresh progress, its worker configures one socket and starts it, the socket's
// events write into the progress, and the 100 ms watch timer shows it on the buttons
// and ends the test.
#include "preferences/PreferencesBackground.h"
#include "preferences/PreferencesSection.h"
#include "preferences/ServerWorkProgress.h"

#include <QPointer>
#include <memory>

class ServerTestsSection : public PreferencesSection {
    Q_OBJECT
public:
    ServerTestsSection(PreferencesForm& form, const PreferencesBackground& background)
        : PreferencesSection(form), m_background(background) {}

    // The running (or last) test; null before the first.
    std::shared_ptr<ServerTestProgress> Current() const { return m_current; }
    // The progress of the last POP3 test and of the last SMTP test: the report of a
    // failed test reads its own kind's, whatever test ran since.
    std::shared_ptr<ServerTestProgress> LastPopTest() const { return m_popTest; }
    std::shared_ptr<ServerTestProgress> LastSmtpTest() const { return m_smtpTest; }

    // Handlers of the background objects (invokable, no slots: the window binds them by hand).
    Q_INVOKABLE void ThreadCheckConnection_Run(CooperativeThread* control);
    Q_INVOKABLE void TimerThreadCheckConnection_Action(QTimer* control);
    Q_INVOKABLE void SocketReceiveMail_ServerError(Pop3Socket* control, int code, const QString& message, int number);
    Q_INVOKABLE void SocketReceiveMail_LoginSuccessful(Pop3Socket* control);
    Q_INVOKABLE void SocketSendMail_ConnectionEstablished(SmtpSocket* control, const QString& greeting);
    Q_INVOKABLE void SocketSendMail_Error(SmtpSocket* control);
    Q_INVOKABLE void SocketSendMail_MailSent(SmtpSocket* control);
    Q_INVOKABLE void SocketSendMail_MessageSent(SmtpSocket* control, const MailEnvelope& message);
    Q_INVOKABLE void SocketSendMail_ServerError(SmtpSocket* control, int code, const QString& message,
                                                const MailEnvelope& concerned);
    void TestPopDisconnected();

public Q_SLOTS:
    void BBCheckConnectionPOP_Action(BevelButton* control);
    void BBCheckConnectionSMTP_Action(BevelButton* control);
    void BBCheckConnectionPOPCancel_Action(BevelButton* control);
    void BBCheckConnectionSMTPCancel_Action(BevelButton* control);

private:
    void StartCheck(bool pop);
    // While a test runs its buttons are disabled; a disabled button with the focus would
    // hand it to the next field (selecting that field's text for the next key to replace).
    // The focus waits instead and comes back to the button when the test ends.
    void HoldTestFocus();
    void ReturnTestFocus(QWidget* fallback);
    void EndCheckOnPop(bool success);
    void EndCheckOnSmtp(bool success);

    const PreferencesBackground& m_background;
    std::shared_ptr<ServerTestProgress> m_current;
    std::shared_ptr<ServerTestProgress> m_popTest;
    std::shared_ptr<ServerTestProgress> m_smtpTest;
    QPointer<QWidget> m_heldFocus;
};
