#include "preferences/ServerTestsSection.h"

#include "dialogs/WConnectionTestErrorOutput.h"
#include "transport/ConnectionFailures.h"
#include "platform/EngineStatus.h"
#include "preferencerules/MailServerRules.h"
#include "preferences/ServerForm.h"
#include "storage/Identifiers.h"
#include "storage/MyLog.h"
#include "texts/Say1.h"

#include <QApplication>

namespace {
double ElapsedMs(const ServerTestProgress& run) { return (ServerForm::MicrosecondClock() - run.startTime) / 1000.0; }

QString WithSlowNote(const QString& caption, const ServerTestProgress& run, const QString& note) {
    if (ElapsedMs(run) > 20000.0 && !caption.contains(note)) return caption + QStringLiteral(" (") + note + u')';
    return caption;
}
}  // namespace

// --- the connection tests ------------------------------------------------------------------

void ServerTestsSection::BBCheckConnectionPOP_Action(BevelButton* control) {
    if (control->text() == SayServerConnectionFailed()) {
        // From now on a click begins a new test instead of reopening the report.
        control->setText(SayBBCheckConnectionPOP());
        WConnectionTestErrorOutput::instance()->ShowMe(Window(), QStringLiteral("POP3(S)"),
                                                       m_popTest ? m_popTest->result : ConnectionTestResult());
        return;
    }
    if (ServerForm::StartRefused(m_form, ServerForm::PopRequired(ui()))) return;
    StartCheck(true);
}

void ServerTestsSection::BBCheckConnectionSMTP_Action(BevelButton* control) {
    if (control->text() == SayServerConnectionFailed()) {
        control->setText(SayBBCheckConnectionSMTP());
        WConnectionTestErrorOutput::instance()->ShowMe(Window(), QStringLiteral("SMTP(S)"),
                                                       m_smtpTest ? m_smtpTest->result : ConnectionTestResult());
        return;
    }
    // The test mail goes to the administrator: without one there is no recipient, and
    // no test mail goes anywhere else.
    if (ServerForm::StartRefused(m_form, ServerForm::SmtpRequired(ui()))) return;
    StartCheck(false);
}

void ServerTestsSection::StartCheck(bool pop) {
    auto run = std::make_shared<ServerTestProgress>();
    m_current = run;
    (pop ? m_popTest : m_smtpTest) = run;
    run->startTime = ServerForm::MicrosecondClock();
    m_background.TimerThreadCheckConnection->setSingleShot(false);
    m_background.TimerThreadCheckConnection->start();
    const ServerSettingsPageControls& s = ui().server;
    if (pop) {
        run->server = MailServerKind::Pop3;
        run->result.server = s.TFPOPServerAddress->text();
        run->form = ServerForm::PopFields(ui());
    } else {
        run->server = MailServerKind::Smtp;
        run->result.server = s.TFSMTPServerAddress->text();
        run->form = ServerForm::SmtpFields(ui());
    }
    HoldTestFocus();
    s.BBCheckConnectionPOP->setEnabled(false);
    s.BBCheckConnectionSMTP->setEnabled(false);
    (pop ? s.BBCheckConnectionPOPCancel : s.BBCheckConnectionSMTPCancel)->setEnabled(true);
    m_background.ThreadCheckConnection->Run();
}

void ServerTestsSection::HoldTestFocus() {
    const ServerSettingsPageControls& s = ui().server;
    QWidget* focus = QApplication::focusWidget();
    const QList<QWidget*> buttons = {s.BBCheckConnectionPOP, s.BBCheckConnectionSMTP, s.BBCheckConnectionPOPCancel,
                                     s.BBCheckConnectionSMTPCancel};
    for (QWidget* button : buttons)
        if (focus == button) {
            m_heldFocus = button;
            button->clearFocus();
        }
}

void ServerTestsSection::ReturnTestFocus(QWidget* fallback) {
    // Only while nothing else took the focus meanwhile (a click into a field).
    QWidget* held = m_heldFocus;
    m_heldFocus = nullptr;
    if (!held || QApplication::focusWidget()) return;
    (held->isEnabled() ? held : fallback)->setFocus(Qt::OtherFocusReason);
}

void ServerTestsSection::ThreadCheckConnection_Run(CooperativeThread*) {
    const std::shared_ptr<ServerTestProgress> run = m_current;
    if (!run) return;
    if (run->server == MailServerKind::Pop3) {
        Pop3Socket* socket = m_background.SocketReceiveMail;
        socket->Close();
        MailServerRules::ConfigurePop3(*socket, run->form);
        socket->SetTimeouts(ServerForm::SocketWaitMs(), ServerForm::SocketWaitMs());
        socket->Connect();
    } else {
        SmtpSocket* socket = m_background.SocketSendMail;
        // A message left behind by an earlier failed test is never sent later.
        socket->Close();
        socket->DeleteAllMessages();
        MailServerRules::ConfigureSmtp(*socket, run->form);
        socket->SetTimeouts(ServerForm::SocketWaitMs(), ServerForm::SocketWaitMs());
        socket->AppendMessage(MailServerRules::BuildTestMail(run->form, CreateUniqueIdentifier(true, false, false)));
        socket->SendMail();
    }
}

void ServerTestsSection::EndCheckOnPop(bool success) {
    const ServerSettingsPageControls& s = ui().server;
    s.BBCheckConnectionPOP->setText(success ? SayServerConnectionOK() : SayServerConnectionFailed());
    HoldTestFocus();
    s.BBCheckConnectionPOP->setEnabled(true);
    s.BBCheckConnectionPOPCancel->setEnabled(false);
    s.BBCheckConnectionSMTP->setEnabled(true);
    ReturnTestFocus(s.BBCheckConnectionPOP);
    success ? m_background.SocketReceiveMail->DisconnectFromServer() : m_background.SocketReceiveMail->Close();
    m_background.TimerThreadCheckConnection->stop();
}

void ServerTestsSection::EndCheckOnSmtp(bool success) {
    const ServerSettingsPageControls& s = ui().server;
    s.BBCheckConnectionSMTP->setText(success ? SayServerConnectionOK() : SayServerConnectionFailed());
    HoldTestFocus();
    s.BBCheckConnectionPOP->setEnabled(true);
    s.BBCheckConnectionSMTP->setEnabled(true);
    s.BBCheckConnectionSMTPCancel->setEnabled(false);
    ReturnTestFocus(s.BBCheckConnectionSMTP);
    if (success) {
        m_background.SocketSendMail->DisconnectFromServer();
    } else {
        m_background.SocketSendMail->DeleteAllMessages();
        m_background.SocketSendMail->Close();
    }
    m_background.TimerThreadCheckConnection->stop();
}

void ServerTestsSection::TimerThreadCheckConnection_Action(QTimer* timer) {
    const std::shared_ptr<ServerTestProgress> run = m_current;
    if (!run) {
        timer->stop();
        return;
    }
    const ServerSettingsPageControls& s = ui().server;
    if (m_background.ThreadCheckConnection->IsRunning()) {
        s.BBCheckConnectionPOP->setEnabled(false);
        s.BBCheckConnectionSMTP->setEnabled(false);
    }
    // A server that stays silent past the limit ends the test as failed.
    auto overdue = [&] {
        if (ElapsedMs(*run) <= ServerForm::WaitLimitMs) return;
        run->socket = SocketStatus::Failed;
        if (!run->result.failure) run->result.failure = ServerTimedOut();
    };
    const bool pop = run->server == MailServerKind::Pop3;
    if (pop) {
        s.BBCheckConnectionPOP->setText(WithSlowNote(Say1::WorkingPleaseWait(), *run, SayTestTimeoutWarning()));
        if (run->socket == SocketStatus::None) overdue();
        const SocketStatus status = run->socket;
        if (status == SocketStatus::Failed) EndCheckOnPop(false);
        else if (status == SocketStatus::Connected) EndCheckOnPop(true);
    } else {
        s.BBCheckConnectionSMTP->setText(WithSlowNote(Say1::WorkingPleaseWait(), *run, SayTestTimeoutWarning()));
        if (run->socket != SocketStatus::AllSent) overdue();
        const SocketStatus status = run->socket;
        if (status == SocketStatus::Failed) EndCheckOnSmtp(false);
        else if (status == SocketStatus::Connected) s.BBCheckConnectionSMTP->setText(SayServerConnectedSendingMail());
        else if (status == SocketStatus::MessageSent) s.BBCheckConnectionSMTP->setText(SayServerMailSentOK());
        else if (status == SocketStatus::AllSent) EndCheckOnSmtp(true);
    }
    if (run->cancellationRequested) {
        timer->stop();
        ServerForm::ResetTestCaptions(ui());
        HoldTestFocus();
        s.BBCheckConnectionPOP->setEnabled(true);
        s.BBCheckConnectionSMTP->setEnabled(true);
        s.BBCheckConnectionPOPCancel->setEnabled(false);
        s.BBCheckConnectionSMTPCancel->setEnabled(false);
        ReturnTestFocus(pop ? s.BBCheckConnectionPOP : s.BBCheckConnectionSMTP);
        m_background.SocketSendMail->DeleteAllMessages();
        m_background.SocketSendMail->Close();
        m_background.SocketReceiveMail->Close();
    }
}

void ServerTestsSection::BBCheckConnectionPOPCancel_Action(BevelButton*) {
    if (m_current) m_current->cancellationRequested = true;
}
void ServerTestsSection::BBCheckConnectionSMTPCancel_Action(BevelButton*) {
    if (m_current) m_current->cancellationRequested = true;
}

// --- the sockets' events --------------------------------------------------------------------
// Each writes the progress of the test it belongs to; a final failure is never
// overwritten by a later event of the same test.

namespace {
// A socket's progress, unless the test has failed already.
void Advance(ServerTestProgress* test, SocketStatus status) {
    if (test && test->socket != SocketStatus::Failed) test->socket = status;
}
void Fail(ServerTestProgress* test, const ConnectionFailure& failure) {
    if (!test) return;
    test->socket = SocketStatus::Failed;
    test->result.failure = failure;
}
}  // namespace

void ServerTestsSection::SocketReceiveMail_LoginSuccessful(Pop3Socket*) {
    Advance(m_popTest.get(), SocketStatus::Connected);
}

void ServerTestsSection::SocketReceiveMail_ServerError(Pop3Socket*, int code, const QString& message, int) {
    Fail(m_popTest.get(), {code, message});
    MyLog::Write(QStringLiteral("Error"),
                 QStringLiteral("WManageConfiguration.SocketReceiveMail.ServerError: Mail service error (code ") +
                     QString::number(code) + QStringLiteral(": ") + message + QStringLiteral(")."));
}

void ServerTestsSection::TestPopDisconnected() {
    // A connection the server dropped before the log-in ends the test at once.
    if (!m_popTest || !m_background.TimerThreadCheckConnection->isActive() || m_popTest->socket != SocketStatus::None) return;
    const int code = m_background.SocketReceiveMail->LastErrorCode();
    const QString cause = m_background.SocketReceiveMail->LastErrorDetail();
    Fail(m_popTest.get(), LostConnection(code, cause));
    MyLog::Write(QStringLiteral("Error"),
                 ConnectionFailures::FailedConnectionLogLine(QStringLiteral("WManageConfiguration.SocketReceiveMail.Disconnected"),
                                                          QStringLiteral("Connection lost"), code, cause));
}

void ServerTestsSection::SocketSendMail_ConnectionEstablished(SmtpSocket*, const QString&) {
    Advance(m_smtpTest.get(), SocketStatus::Connected);
}
void ServerTestsSection::SocketSendMail_MessageSent(SmtpSocket*, const MailEnvelope&) {
    Advance(m_smtpTest.get(), SocketStatus::MessageSent);
}
void ServerTestsSection::SocketSendMail_MailSent(SmtpSocket*) {
    // A refused test mail is followed by "all sent": that is no success.
    Advance(m_smtpTest.get(), SocketStatus::AllSent);
}

void ServerTestsSection::SocketSendMail_ServerError(SmtpSocket*, int code, const QString& message,
                                                      const MailEnvelope&) {
    Fail(m_smtpTest.get(), {code, message});
    MyLog::Write(QStringLiteral("Error"),
                 QStringLiteral("WManageConfiguration.SocketSendMail.ServerError: Mail service error (code ") +
                     QString::number(code) + QStringLiteral(": ") + message + QStringLiteral(")."));
}

void ServerTestsSection::SocketSendMail_Error(SmtpSocket* control) {
    const int code = control->LastErrorCode();
    if (code == MailTransport::ConnectionClosed) return;
    // The transport's own words for the cause follow the general text.
    const QString cause = control->LastErrorDetail();
    if (m_smtpTest) {
        m_smtpTest->socket = SocketStatus::Failed;
        // A server's own reply, when one came first, stays what the report shows; else
        // the cause in the transport's words when it knows one, as for POP3.
        if (!m_smtpTest->result.failure)
            m_smtpTest->result.failure = ConnectionFailure{
                code, !cause.isEmpty()                                                       ? cause
                      : MailTransport::ErrorCodes().contains(code) && code != MailTransport::NoError
                          ? MailTransport::ErrorText(code)
                          : ConnectionFailures::UnspecificNetworkError()};
    }
    // The cause when the transport knows it; the general words only when it does not.
    MyLog::Write(QStringLiteral("Error"),
                 ConnectionFailures::FailedConnectionLogLine(QStringLiteral("WManageConfiguration.SocketSendMail.Error"),
                                                          QStringLiteral("An unspecified network error occurred"), code,
                                                          cause));
}
