// The Server Settings page: the thirteen server fields with their indicators, and the
// connection tests of the incoming and the outgoing server. A test copies the form
// into a fresh progress, its worker configures one socket and starts it, the
// socket's events write into the progress, and the 100 ms watch timer shows it on
// the buttons and ends the test.
#include "preferences/WManageConfiguration.h"

#include "dialogs/WConnectionTestErrorOutput.h"
#include "dialogs/WFeatureRequiresConfiguration.h"
#include "dialogs/WGenericDialogues.h"
#include "platform/ConnectionFailures.h"
#include "preferencerules/MailServerRules.h"
#include "preferencerules/OptionValues.h"
#include "preferences/PreferencesHooks.h"
#include "settings/Settings.h"
#include "storage/Identifiers.h"
#include "storage/MyLog.h"
#include "storage/Network.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "platform/EngineStatus.h"

#include <QApplication>
#include <QPainter>
#include <QSignalBlocker>
#include <chrono>

int WManageConfiguration::ServerWaitLimitMs = 60000;

namespace {
double MicrosecondClock() {
    using namespace std::chrono;
    return double(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

double ElapsedMs(const ServerTestProgress& run) { return (MicrosecondClock() - run.startTime) / 1000.0; }

// The sockets give up on a silent server well before the window's own limit, so that
// the transport's error (time-out, lost connection) is what the report shows.
int SocketWaitMs() { return WManageConfiguration::ServerWaitLimitMs * 5 / 12; }

QString WithSlowNote(const QString& caption, const ServerTestProgress& run, const QString& note) {
    if (ElapsedMs(run) > 20000.0 && !caption.contains(note)) return caption + QStringLiteral(" (") + note + u')';
    return caption;
}


void CopyText(QVariantMap& form, const char* key, const TextField* field) {
    form.insert(QString::fromLatin1(key), field->text());
}
void CopyRow(QVariantMap& form, const char* key, const PopupMenu* popup) {
    form.insert(QString::fromLatin1(key), popup->currentIndex());
}
}  // namespace

// --- result captions --------------------------------------------------------------------

void WManageConfiguration::ResetPopResult() {
    m_server.BBCheckConnectionPOP->setText(SayBBCheckConnectionPOP());
    m_server.BBCheckConnectionPOPCancel->setText(Say1::Cancel());
    m_selfService.BBCleanMailAccount->setText(SayBBCleanMailAccount());
}

void WManageConfiguration::ResetSmtpResult() {
    m_server.BBCheckConnectionSMTP->setText(SayBBCheckConnectionSMTP());
    m_server.BBCheckConnectionSMTPCancel->setText(Say1::Cancel());
}

void WManageConfiguration::ChangeServerText(TextField* field, const char* key, Canvas* sign, bool pop) {
    Edited();
    pop ? ResetPopResult() : ResetSmtpResult();
    Store(key, field->text());
    Redraw(sign);
}

void WManageConfiguration::ChangeConnectionMethod(PopupMenu* popup, TextField* port, const QString& preset,
                                                  const char* methodKey, const char* portKey, Canvas* sign) {
    if (FlagModificationCounter && popup->currentIndex() >= 0) {
        Edited();
        port->setText(preset);  // its change handler stores the port and resets the captions
        Store(methodKey, popup->currentIndex());
        Store(portKey, port->text());
    }
    Redraw(sign);
}

// --- the fields -------------------------------------------------------------------------

void WManageConfiguration::TFSystemMailAccountAddress_Open(TextField* control) {
    OpenText(control, "SystemMailAccountAddress", m_server.CSignTFSystemMailAccountAddress);
}
void WManageConfiguration::TFSystemMailAccountAddress_TextChange(TextField* control) {
    CleanField(control, OptionValues::kAddressCharacters);
    Edited();
    ResetServerTestCaptions();
    m_selfService.BBCleanMailAccount->setText(SayBBCleanMailAccount());
    Store("SystemMailAccountAddress", control->text());
    Redraw(m_server.CSignTFSystemMailAccountAddress);
}

void WManageConfiguration::TFPOPServerAddress_Open(TextField* control) {
    OpenText(control, "POPServerAddress", m_server.CSignTFPOPServerAddress);
}
void WManageConfiguration::TFPOPServerAddress_TextChange(TextField* control) {
    ChangeServerText(control, "POPServerAddress", m_server.CSignTFPOPServerAddress, true);
}
void WManageConfiguration::TFPOPPort_Open(TextField* control) {
    OpenText(control, "POPPort", m_server.CSignPOPConnection);
}
void WManageConfiguration::TFPOPPort_TextChange(TextField* control) {
    ChangeServerText(control, "POPPort", m_server.CSignPOPConnection, true);
}
void WManageConfiguration::TFPOPUserName_Open(TextField* control) {
    OpenText(control, "POPUserName", m_server.CSignTFPOPUserName);
}
void WManageConfiguration::TFPOPUserName_TextChange(TextField* control) {
    ChangeServerText(control, "POPUserName", m_server.CSignTFPOPUserName, true);
}
void WManageConfiguration::TFPOPPassword_Open(TextField* control) {
    OpenText(control, "POPPassword", m_server.CSignPOPAuthentication);
}
void WManageConfiguration::TFPOPPassword_TextChange(TextField* control) {
    ChangeServerText(control, "POPPassword", m_server.CSignPOPAuthentication, true);
}
void WManageConfiguration::PMPOPConnectionMethod_Open(PopupMenu* control) {
    OpenRows(control, {SayNormal(), SaySecure1(), SaySecure2(), SaySecure3(), SaySecure4()}, "POPConnectionMethod",
             m_server.CSignPOPConnection);
}
void WManageConfiguration::PMPOPConnectionMethod_Change(PopupMenu* control) {
    ChangeConnectionMethod(control, m_server.TFPOPPort, MailServerRules::PopPortFor(control->currentIndex()),
                           "POPConnectionMethod", "POPPort", m_server.CSignPOPConnection);
}
void WManageConfiguration::PMPOPAuthenticationType_Open(PopupMenu* control) {
    OpenRows(control, {SayNormal(), SayAPOP()}, "POPAuthenticationType", m_server.CSignPOPAuthentication);
}
void WManageConfiguration::PMPOPAuthenticationType_Change(PopupMenu* control) {
    Edited();
    ResetPopResult();
    if (control->currentIndex() >= 0) Store("POPAuthenticationType", control->currentIndex());
    Redraw(m_server.CSignPOPAuthentication);
}

void WManageConfiguration::TFSMTPServerAddress_Open(TextField* control) {
    OpenText(control, "SMTPServerAddress", m_server.CSignTFSMTPServerAddress);
}
void WManageConfiguration::TFSMTPServerAddress_TextChange(TextField* control) {
    ChangeServerText(control, "SMTPServerAddress", m_server.CSignTFSMTPServerAddress, false);
}
void WManageConfiguration::TFSMTPPort_Open(TextField* control) {
    OpenText(control, "SMTPPort", m_server.CSignSMTPConnection);
}
void WManageConfiguration::TFSMTPPort_TextChange(TextField* control) {
    ChangeServerText(control, "SMTPPort", m_server.CSignSMTPConnection, false);
}
void WManageConfiguration::TFSMTPUserName_Open(TextField* control) {
    OpenText(control, "SMTPUserName", m_server.CSignTFSMTPUserName);
}
void WManageConfiguration::TFSMTPUserName_TextChange(TextField* control) {
    ChangeServerText(control, "SMTPUserName", m_server.CSignTFSMTPUserName, false);
}
void WManageConfiguration::TFSMTPPassword_Open(TextField* control) {
    OpenText(control, "SMTPPassword", m_server.CSignSMTPAuthentication);
}
void WManageConfiguration::TFSMTPPassword_TextChange(TextField* control) {
    ChangeServerText(control, "SMTPPassword", m_server.CSignSMTPAuthentication, false);
}
void WManageConfiguration::PMSMTPConnectionMethod_Open(PopupMenu* control) {
    OpenRows(control,
             {SayNormal(), SaySecure1(), SaySecure1FailSafe(), SaySecure2(), SaySecure3(), SaySecure4()},
             "SMTPConnectionMethod", m_server.CSignSMTPConnection);
    FollowSmtpConnectionMode();
}
void WManageConfiguration::PMSMTPConnectionMethod_Change(PopupMenu* control) {
    ChangeConnectionMethod(control, m_server.TFSMTPPort, MailServerRules::SmtpPortFor(control->currentIndex()),
                           "SMTPConnectionMethod", "SMTPPort", m_server.CSignSMTPConnection);
    FollowSmtpConnectionMode();
}
void WManageConfiguration::PMSMTPAuthenticationMethod_Open(PopupMenu* control) {
    OpenRows(control, {SaySTARTTLS(), SaySSLTLS()}, "SMTPAuthenticationType", m_server.CSignSMTPAuthentication);
    FollowSmtpConnectionMode();
}

void WManageConfiguration::FollowSmtpConnectionMode() {
    PopupMenu* mode = m_server.PMSMTPAuthenticationMethod;
    const PopupMenu* method = m_server.PMSMTPConnectionMethod;
    if (!mode || !method) return;  // while the page's controls are being made
    // The stored mode stays as it is: it applies again once a TLS method is chosen.
    const int row = method->currentIndex();
    const bool applies = MailServerRules::SmtpConnectionModeApplies(row);
    mode->setEnabled(applies);
    // A greyed mode shows no row: it names no mode the connection would use. The stored
    // row comes back once a method uses it again.
    if (mode->count() > 0) {
        const QSignalBlocker quiet(mode);
        mode->setCurrentIndex(applies ? int(Settings::Number(DeclaredSetting::SMTPAuthenticationType)) : -1);
    }
    mode->setToolTip(applies ? QString() : MailServerRules::SmtpProtocolFor(row) == 0 ? SayModeUnusedNormal() : SayModeUnusedSsl());
}
void WManageConfiguration::PMSMTPAuthenticationMethod_Change(PopupMenu* control) {
    Edited();
    ResetSmtpResult();
    m_selfService.BBCleanMailAccount->setText(SayBBCleanMailAccount());
    if (control->currentIndex() >= 0) Store("SMTPAuthenticationType", control->currentIndex());
    Redraw(m_server.CSignSMTPAuthentication);
}

// --- the indicators -------------------------------------------------------------------------

void WManageConfiguration::PaintEntries(QPainter& g, bool warning, const QStringList& entries) {
    PaintIndicator(g, warning);
    for (const QString& entry : entries) MissingElements.insert(entry, warning);
}

void WManageConfiguration::CSignTFSystemMailAccountAddress_Paint(Canvas*, QPainter& g) {
    auto stored = [this](const char* key) { return StoredText(key); };
    const QStringList others = {m_appearance.TFMailFromAddress->text(),
                                stored("MailFromAddress"),
                                m_appearance.TFAdminEMailAddress->text(),
                                stored("AdminEMailAddress"),
                                m_selfService.TFCopiesOfCommandMailRepliesRecipient->text(),
                                stored("CopiesOfCommandMailRepliesRecipient")};
    PaintEntries(g, MailServerRules::SystemAddressWarning(m_server.TFSystemMailAccountAddress->text(), others),
                 {QStringLiteral("1.SystemMailAccountAddress")});
}
void WManageConfiguration::CSignTFPOPServerAddress_Paint(Canvas*, QPainter& g) {
    PaintEntries(g, m_server.TFPOPServerAddress->text().isEmpty(), {QStringLiteral("1.POPServerAddress")});
}
void WManageConfiguration::CSignPOPConnection_Paint(Canvas*, QPainter& g) {
    PaintEntries(g,
                 MailServerRules::ConnectionWarning(m_server.PMPOPConnectionMethod->currentIndex(),
                                                    m_server.TFPOPPort->text()),
                 {QStringLiteral("1.POPConnectionMethod"), QStringLiteral("1.POPPort")});
}
void WManageConfiguration::CSignTFPOPUserName_Paint(Canvas*, QPainter& g) {
    PaintEntries(g, m_server.TFPOPUserName->text().isEmpty(), {QStringLiteral("1.POPUserName")});
}
void WManageConfiguration::CSignPOPAuthentication_Paint(Canvas*, QPainter& g) {
    PaintEntries(g,
                 m_server.PMPOPAuthenticationType->currentIndex() < 0 || m_server.TFPOPPassword->text().isEmpty(),
                 {QStringLiteral("1.POPAuthenticationType"), QStringLiteral("1.POPPassword")});
}
void WManageConfiguration::CSignTFSMTPServerAddress_Paint(Canvas*, QPainter& g) {
    PaintEntries(g, m_server.TFSMTPServerAddress->text().isEmpty(), {QStringLiteral("1.SMTPServerAddress")});
}
void WManageConfiguration::CSignSMTPConnection_Paint(Canvas*, QPainter& g) {
    PaintEntries(g,
                 MailServerRules::ConnectionWarning(m_server.PMSMTPConnectionMethod->currentIndex(),
                                                    m_server.TFSMTPPort->text()),
                 {QStringLiteral("1.SMTPConnectionMethod"), QStringLiteral("1.SMTPPort")});
}
void WManageConfiguration::CSignTFSMTPUserName_Paint(Canvas*, QPainter& g) {
    PaintEntries(g, m_server.TFSMTPUserName->text().isEmpty(), {QStringLiteral("1.SMTPUserName")});
}
void WManageConfiguration::CSignSMTPAuthentication_Paint(Canvas*, QPainter& g) {
    PaintEntries(g, m_server.TFSMTPPassword->text().isEmpty(), {QStringLiteral("1.SMTPPassword")});
}

// --- refusals ---------------------------------------------------------------------------

bool WManageConfiguration::OtherMailWorkRefused() {
    if (!PreferencesHooks::OtherMailWorkRunning || !PreferencesHooks::OtherMailWorkRunning()) return false;
    WGenericOneButtonDialogue::instance()->ShowMe(this, SayProject::WindowNotificationOtherTaskRunningHeadline(),
                                                  SayProject::WindowNotificationOtherTaskRunningMessage(),
                                                  Say1::Okay());
    return true;
}

bool WManageConfiguration::FilesBusyRefused() {
    if (!PreferencesHooks::DatabaseWorkRunning || !PreferencesHooks::DatabaseWorkRunning()) return false;
    WGenericOneButtonDialogue::instance()->ShowMe(this, SayProject::WindowNotificationOtherTaskRunningHeadline(),
                                                  SayProject::WindowNotificationOtherTaskRunningMessage(),
                                                  Say1::Okay());
    return true;
}

bool WManageConfiguration::StartRefused(const QList<TextField*>& required) {
    // Every empty field is named with its page ("TFAdminEMailAddress" holds "AdminEMailAddress").
    QStringList missing;
    for (const TextField* field : required)
        if (field->text().isEmpty()) missing << field->objectName().mid(2);
    for (const TextField* field : required)
        if (field->text().isEmpty()) {
            WFeatureRequiresConfiguration::instance()->ShowMe(nullptr, missing);
            return true;
        }
    if (CheckNetworkConnectivity(Settings::Flag(SettingKey::ReliableWANCheck)) != 1) {
        WGenericOneButtonDialogue::instance()->ShowMe(
            this, SayProject::WindowNotificationDisconnectedFromNetworkHeadline(),
            SayProject::WindowNotificationDisconnectedFromNetworkMessage(), Say1::Okay());
        return true;
    }
    return OtherMailWorkRefused();
}

// --- the connection tests ------------------------------------------------------------------

void WManageConfiguration::BBCheckConnectionPOP_Action(BevelButton* control) {
    if (control->text() == SayServerConnectionFailed()) {
        // From now on a click begins a new test instead of reopening the report.
        control->setText(SayBBCheckConnectionPOP());
        WConnectionTestErrorOutput::instance()->ShowMe(this, QStringLiteral("POP3(S)"),
                                                       m_popTest ? m_popTest->result : ConnectionTestResult());
        return;
    }
    const ServerSettingsPageControls& s = m_server;
    if (StartRefused({s.TFSystemMailAccountAddress, s.TFPOPServerAddress, s.TFPOPPort, s.TFPOPUserName,
                      s.TFPOPPassword}))
        return;
    StartCheck(true);
}

void WManageConfiguration::BBCheckConnectionSMTP_Action(BevelButton* control) {
    if (control->text() == SayServerConnectionFailed()) {
        control->setText(SayBBCheckConnectionSMTP());
        WConnectionTestErrorOutput::instance()->ShowMe(this, QStringLiteral("SMTP(S)"),
                                                       m_smtpTest ? m_smtpTest->result : ConnectionTestResult());
        return;
    }
    // The test mail goes to the administrator: without one there is no recipient, and
    // no test mail goes anywhere else.
    const ServerSettingsPageControls& s = m_server;
    if (StartRefused({s.TFSystemMailAccountAddress, s.TFSMTPServerAddress, s.TFSMTPPort, s.TFSMTPUserName,
                      s.TFSMTPPassword, m_appearance.TFAdminEMailAddress}))
        return;
    StartCheck(false);
}

void WManageConfiguration::StartCheck(bool pop) {
    auto run = std::make_shared<ServerTestProgress>();
    ThreadCheckConnectionCommunication = run;
    (pop ? m_popTest : m_smtpTest) = run;
    run->startTime = MicrosecondClock();
    TimerThreadCheckConnection()->setSingleShot(false);
    TimerThreadCheckConnection()->start();
    const ServerSettingsPageControls& s = m_server;
    QVariantMap& form = run->form;
    if (pop) {
        run->server = MailServerKind::Pop3;
        run->result.server = s.TFPOPServerAddress->text();
        form = PopServerForm();
    } else {
        run->server = MailServerKind::Smtp;
        run->result.server = s.TFSMTPServerAddress->text();
        CopyText(form, "SystemMailAccountAddress", s.TFSystemMailAccountAddress);
        CopyText(form, "SMTPServerAddress", s.TFSMTPServerAddress);
        CopyRow(form, "SMTPConnectionMethod", s.PMSMTPConnectionMethod);
        // A greyed mode shows no row; the stored one is what the connection would keep.
        form.insert(SettingKey::SMTPAuthenticationType, s.PMSMTPAuthenticationMethod->currentIndex() >= 0
                                                            ? s.PMSMTPAuthenticationMethod->currentIndex()
                                                            : int(Settings::Number(DeclaredSetting::SMTPAuthenticationType)));
        CopyText(form, "SMTPPort", s.TFSMTPPort);
        CopyText(form, "SMTPUserName", s.TFSMTPUserName);
        CopyText(form, "SMTPPassword", s.TFSMTPPassword);
        CopyText(form, "AdminEMailAddress", m_appearance.TFAdminEMailAddress);
        CopyText(form, "MailFromAddress", m_appearance.TFMailFromAddress);
    }
    HoldTestFocus();
    s.BBCheckConnectionPOP->setEnabled(false);
    s.BBCheckConnectionSMTP->setEnabled(false);
    (pop ? s.BBCheckConnectionPOPCancel : s.BBCheckConnectionSMTPCancel)->setEnabled(true);
    ThreadCheckConnection()->Run();
}

QVariantMap WManageConfiguration::PopServerForm() const {
    const ServerSettingsPageControls& s = m_server;
    QVariantMap form;
    CopyText(form, "POPServerAddress", s.TFPOPServerAddress);
    CopyRow(form, "POPConnectionMethod", s.PMPOPConnectionMethod);
    CopyText(form, "POPPort", s.TFPOPPort);
    CopyText(form, "POPUserName", s.TFPOPUserName);
    CopyRow(form, "POPAuthenticationType", s.PMPOPAuthenticationType);
    CopyText(form, "POPPassword", s.TFPOPPassword);
    return form;
}

void WManageConfiguration::HoldTestFocus() {
    const ServerSettingsPageControls& s = m_server;
    QWidget* focus = QApplication::focusWidget();
    const QList<QWidget*> buttons = {s.BBCheckConnectionPOP, s.BBCheckConnectionSMTP, s.BBCheckConnectionPOPCancel,
                                     s.BBCheckConnectionSMTPCancel};
    for (QWidget* button : buttons)
        if (focus == button) {
            m_heldFocus = button;
            button->clearFocus();
        }
}

void WManageConfiguration::ReturnTestFocus(QWidget* fallback) {
    // Only while nothing else took the focus meanwhile (a click into a field).
    QWidget* held = m_heldFocus;
    m_heldFocus = nullptr;
    if (!held || QApplication::focusWidget()) return;
    (held->isEnabled() ? held : fallback)->setFocus(Qt::OtherFocusReason);
}

void WManageConfiguration::ThreadCheckConnection_Run(CooperativeThread*) {
    const std::shared_ptr<ServerTestProgress> run = ThreadCheckConnectionCommunication;
    if (!run) return;
    if (run->server == MailServerKind::Pop3) {
        Pop3Socket* socket = SocketReceiveMail();
        socket->Close();
        MailServerRules::ConfigurePop3(*socket, run->form);
        socket->SetTimeouts(SocketWaitMs(), SocketWaitMs());
        socket->Connect();
    } else {
        SmtpSocket* socket = SocketSendMail();
        // A message left behind by an earlier failed test is never sent later.
        socket->Close();
        socket->DeleteAllMessages();
        MailServerRules::ConfigureSmtp(*socket, run->form);
        socket->SetTimeouts(SocketWaitMs(), SocketWaitMs());
        socket->AppendMessage(MailServerRules::BuildTestMail(run->form, CreateUniqueIdentifier(true, false, false)));
        socket->SendMail();
    }
}

void WManageConfiguration::EndCheckOnPop(bool success) {
    const ServerSettingsPageControls& s = m_server;
    s.BBCheckConnectionPOP->setText(success ? SayServerConnectionOK() : SayServerConnectionFailed());
    HoldTestFocus();
    s.BBCheckConnectionPOP->setEnabled(true);
    s.BBCheckConnectionPOPCancel->setEnabled(false);
    s.BBCheckConnectionSMTP->setEnabled(true);
    ReturnTestFocus(s.BBCheckConnectionPOP);
    success ? SocketReceiveMail()->DisconnectFromServer() : SocketReceiveMail()->Close();
    TimerThreadCheckConnection()->stop();
}

void WManageConfiguration::EndCheckOnSmtp(bool success) {
    const ServerSettingsPageControls& s = m_server;
    s.BBCheckConnectionSMTP->setText(success ? SayServerConnectionOK() : SayServerConnectionFailed());
    HoldTestFocus();
    s.BBCheckConnectionPOP->setEnabled(true);
    s.BBCheckConnectionSMTP->setEnabled(true);
    s.BBCheckConnectionSMTPCancel->setEnabled(false);
    ReturnTestFocus(s.BBCheckConnectionSMTP);
    if (success) {
        SocketSendMail()->DisconnectFromServer();
    } else {
        SocketSendMail()->DeleteAllMessages();
        SocketSendMail()->Close();
    }
    TimerThreadCheckConnection()->stop();
}

void WManageConfiguration::TimerThreadCheckConnection_Action(QTimer* timer) {
    const std::shared_ptr<ServerTestProgress> run = ThreadCheckConnectionCommunication;
    if (!run) {
        timer->stop();
        return;
    }
    const ServerSettingsPageControls& s = m_server;
    if (ThreadCheckConnection()->IsRunning()) {
        s.BBCheckConnectionPOP->setEnabled(false);
        s.BBCheckConnectionSMTP->setEnabled(false);
    }
    // A server that stays silent past the limit ends the test as failed.
    auto overdue = [&] {
        if (ElapsedMs(*run) <= ServerWaitLimitMs) return;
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
        ResetServerTestCaptions();
        HoldTestFocus();
        s.BBCheckConnectionPOP->setEnabled(true);
        s.BBCheckConnectionSMTP->setEnabled(true);
        s.BBCheckConnectionPOPCancel->setEnabled(false);
        s.BBCheckConnectionSMTPCancel->setEnabled(false);
        ReturnTestFocus(pop ? s.BBCheckConnectionPOP : s.BBCheckConnectionSMTP);
        SocketSendMail()->DeleteAllMessages();
        SocketSendMail()->Close();
        SocketReceiveMail()->Close();
    }
}

void WManageConfiguration::BBCheckConnectionPOPCancel_Action(BevelButton*) {
    if (ThreadCheckConnectionCommunication) ThreadCheckConnectionCommunication->cancellationRequested = true;
}
void WManageConfiguration::BBCheckConnectionSMTPCancel_Action(BevelButton*) {
    if (ThreadCheckConnectionCommunication) ThreadCheckConnectionCommunication->cancellationRequested = true;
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

void WManageConfiguration::SocketReceiveMail_LoginSuccessful(Pop3Socket*) {
    Advance(m_popTest.get(), SocketStatus::Connected);
}

void WManageConfiguration::SocketReceiveMail_ServerError(Pop3Socket*, int code, const QString& message, int) {
    Fail(m_popTest.get(), {code, message});
    MyLog::Write(QStringLiteral("Error"),
                 QStringLiteral("WManageConfiguration.SocketReceiveMail.ServerError: Mail service error (code ") +
                     QString::number(code) + QStringLiteral(": ") + message + QStringLiteral(")."));
}

void WManageConfiguration::TestPopDisconnected() {
    // A connection the server dropped before the log-in ends the test at once.
    if (!m_popTest || !TimerThreadCheckConnection()->isActive() || m_popTest->socket != SocketStatus::None) return;
    const int code = SocketReceiveMail()->LastErrorCode();
    const QString cause = SocketReceiveMail()->LastErrorDetail();
    Fail(m_popTest.get(), LostConnection(code, cause));
    MyLog::Write(QStringLiteral("Error"),
                 ConnectionFailures::FailedConnectionLogLine(QStringLiteral("WManageConfiguration.SocketReceiveMail.Disconnected"),
                                                          QStringLiteral("Connection lost"), code, cause));
}

void WManageConfiguration::SocketSendMail_ConnectionEstablished(SmtpSocket*, const QString&) {
    Advance(m_smtpTest.get(), SocketStatus::Connected);
}
void WManageConfiguration::SocketSendMail_MessageSent(SmtpSocket*, const MailEnvelope&) {
    Advance(m_smtpTest.get(), SocketStatus::MessageSent);
}
void WManageConfiguration::SocketSendMail_MailSent(SmtpSocket*) {
    // A refused test mail is followed by "all sent": that is no success.
    Advance(m_smtpTest.get(), SocketStatus::AllSent);
}

void WManageConfiguration::SocketSendMail_ServerError(SmtpSocket*, int code, const QString& message,
                                                      const MailEnvelope&) {
    Fail(m_smtpTest.get(), {code, message});
    MyLog::Write(QStringLiteral("Error"),
                 QStringLiteral("WManageConfiguration.SocketSendMail.ServerError: Mail service error (code ") +
                     QString::number(code) + QStringLiteral(": ") + message + QStringLiteral(")."));
}

void WManageConfiguration::SocketSendMail_Error(SmtpSocket* control) {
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

void WManageConfiguration::CancelServerWork() {
    TimerThreadCheckConnection()->stop();
    TimerThreadCleanMailAccount()->stop();
    ThreadCheckConnection()->Kill();
    ThreadCleanMailAccount()->Kill();
    SocketSendMail()->DeleteAllMessages();
    SocketSendMail()->Close();
    SocketReceiveMail()->Close();
    SocketCleanMailAccount()->Close();
}
