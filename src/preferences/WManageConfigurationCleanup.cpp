// The Self-Service page's clean-ups: emptying the system mailbox over POP3 and clearing
// the queue of replies that wait for the next self-service run.
//
// The mailbox is emptied from the highest message number down, one deletion
// outstanding at a time; QUIT, which makes the deletions final, is sent only once
// every deletion is confirmed. A cancellation, a lost network or a server error drops
// the connection without committing, so the mailbox keeps every message.
#include "preferences/WManageConfiguration.h"

#include "dialogs/WConnectionTestErrorOutput.h"
#include "dialogs/WGenericDialogues.h"
#include "preferencerules/MailServerRules.h"
#include "preferencerules/ReplyQueue.h"
#include "storage/MyLog.h"
#include "storage/Network.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "platform/EngineStatus.h"

#include <QDateTime>
#include <chrono>

namespace {
namespace Texts {
ONDR_SAY(WManageConfiguration, SayReplyQueueFailedHeadline, "The outgoing mail queue could not be cleaned up !")
ONDR_SAY(WManageConfiguration, SayReplyQueueFailedMessage,
         "The internal mail database reported an error; no queued message has been deleted. Details are in the "
         "application log.")
}  // namespace Texts

double MicrosecondClock() {
    using namespace std::chrono;
    return double(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

double SinceMs(const Dictionary& run, const char* key) {
    const double at = run.value(QString::fromLatin1(key), MicrosecondClock()).toDouble();
    return (MicrosecondClock() - at) / 1000.0;
}

int IntOf(const Dictionary& run, const char* key) { return run.value(QString::fromLatin1(key), 0).toInt(); }

// The network is asked about at most this often while the clean-up waits.
constexpr qint64 kNetworkCheckEveryMs = 250;

enum CleanStatus { Created = 0, Done = 89, Failed = 94, Cancelled = 99, Connecting = 100, Deleting = 110 };
}  // namespace

void WManageConfiguration::BBCleanMailAccount_Action(BevelButton* control) {
    if (control->text() == SayServerConnectionFailed()) {
        // From now on a click begins a new clean-up instead of reopening the report.
        control->setText(SayBBCleanMailAccount());
        WConnectionTestErrorOutput::instance()->ShowMe(
            this, QStringLiteral("CleanMailAccount"),
            ThreadCleanMailAccountCommunication ? *ThreadCleanMailAccountCommunication : Dictionary());
        return;
    }
    const ServerSettingsPageControls& s = m_server;
    if (StartRefused({s.TFSystemMailAccountAddress, s.TFPOPServerAddress, s.TFPOPPort, s.TFPOPUserName,
                      s.TFPOPPassword}))
        return;
    // Only "Proceed" deletes: a question closed in any other way keeps the mailbox.
    if (!WGenericTwoButtonDialogue::Confirm(this, SayProject::WindowCleanMailAccountHeadline(),
                                            SayProject::WindowCleanMailAccountMessage(), Say1::Proceed(),
                                            Say1::Cancel()))
        return;
    // Work may have started while the question was open.
    if (OtherMailWorkRefused()) return;

    auto run = std::make_shared<Dictionary>();
    ThreadCleanMailAccountCommunication = run;
    run->insert(QStringLiteral("StartTime"), MicrosecondClock());
    TimerThreadCleanMailAccount()->setSingleShot(false);
    TimerThreadCleanMailAccount()->start();
    run->insert(QStringLiteral("Status"), int(Created));
    run->insert(QStringLiteral("POPServerAddress"), s.TFPOPServerAddress->text());
    run->insert(QStringLiteral("POPConnectionMethod"), s.PMPOPConnectionMethod->currentIndex());
    run->insert(QStringLiteral("POPPort"), s.TFPOPPort->text());
    run->insert(QStringLiteral("POPUserName"), s.TFPOPUserName->text());
    run->insert(QStringLiteral("POPAuthenticationType"), s.PMPOPAuthenticationType->currentIndex());
    run->insert(QStringLiteral("POPPassword"), s.TFPOPPassword->text());
    m_selfService.BBCleanMailAccount->setEnabled(false);
    m_selfService.BBCleanMailAccountCancel->setEnabled(true);
    ThreadCleanMailAccount()->Run();
}

void WManageConfiguration::BBCleanMailAccountCancel_Action(BevelButton*) {
    if (ThreadCleanMailAccountCommunication)
        ThreadCleanMailAccountCommunication->insert(QStringLiteral("UserCancellationRequest"), true);
}

void WManageConfiguration::ThreadCleanMailAccount_Run(CooperativeThread* control) {
    const SharedDictionary run = ThreadCleanMailAccountCommunication;
    if (!run) return;
    Pop3Socket* socket = SocketCleanMailAccount();
    socket->Close();
    MailServerRules::ConfigurePop3(*socket, *run);
    const int socketWait = ServerWaitLimitMs * 5 / 12;
    socket->SetTimeouts(socketWait, socketWait);
    run->insert(QStringLiteral("Status"), int(Connecting));
    run->insert(QStringLiteral("LastProgress"), MicrosecondClock());
    m_lastNetworkCheckMs = -1;
    control->SetStep([this] { return CleanWaitStep(); });
    socket->Connect();
}

bool WManageConfiguration::CleanWaitStep() {
    const SharedDictionary run = ThreadCleanMailAccountCommunication;
    if (!run) return false;
    if (run->contains(QStringLiteral("InboxTotalMessages"))) {
        run->insert(QStringLiteral("Status"), int(Deleting));
        return false;
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    bool networkLost = false;
    if (m_lastNetworkCheckMs < 0 || now - m_lastNetworkCheckMs >= kNetworkCheckEveryMs) {
        m_lastNetworkCheckMs = now;
        networkLost = CheckNetworkConnectivity(false) != 1;
    }
    if (networkLost || SocketStatusOf(*run, MailSocket::Pop3) == SocketStatus::Failed || SinceMs(*run, "LastProgress") > ServerWaitLimitMs) {
        if (!run->contains(QStringLiteral("POPErrorCode")) && !networkLost) {
            run->insert(QStringLiteral("POPErrorCode"), int(MailTransport::TimedOut));
            run->insert(QStringLiteral("POPErrorMessage"), MailTransport::ErrorText(MailTransport::TimedOut));
        }
        run->insert(QStringLiteral("Status"), int(Failed));
        return false;
    }
    if (run->value(QStringLiteral("UserCancellationRequest"), false).toBool()) {
        run->insert(QStringLiteral("Status"), int(Cancelled));
        return false;
    }
    return true;
}

void WManageConfiguration::EndClean(int status) {
    BevelButton* button = m_selfService.BBCleanMailAccount;
    const SharedDictionary run = ThreadCleanMailAccountCommunication;
    TimerThreadCleanMailAccount()->stop();
    if (status == Done) {
        const int count = run ? IntOf(*run, "InboxTotalMessages") : 0;
        button->setText(MailServerRules::CountCaption(count, SayInboxNoMessages(), SayMailAccountCleanedUp(),
                                                      SayMessage(), SayMessages(), QStringLiteral(") !")));
        SocketCleanMailAccount()->DisconnectFromServer();
    } else {
        button->setText(status == Failed ? SayServerConnectionFailed() : SayBBCleanMailAccount());
        SocketCleanMailAccount()->Close();
    }
    button->setEnabled(true);
    m_selfService.BBCleanMailAccountCancel->setEnabled(false);
    ThreadCleanMailAccount()->Kill();
}

void WManageConfiguration::TimerThreadCleanMailAccount_Action(QTimer* timer) {
    const SharedDictionary run = ThreadCleanMailAccountCommunication;
    if (!run) {
        timer->stop();
        return;
    }
    BevelButton* button = m_selfService.BBCleanMailAccount;
    auto slowCheck = [&] {
        if (SinceMs(*run, "StartTime") > 20000.0 && !button->text().contains(SayTaskTimeoutWarning()))
            button->setText(button->text() + QStringLiteral(" (") + SayTaskTimeoutWarning() + u')');
    };
    const int status = IntOf(*run, "Status");
    switch (status) {
    case Done:
    case Failed:
    case Cancelled:
        EndClean(status);
        return;
    case Connecting:
        button->setText(SayServerConnecting());
        slowCheck();
        return;
    case Deleting:
        break;
    default:
        slowCheck();
        return;
    }

    button->setText(SayServerConnectedCleaningInbox() + u' ' + QString::number(IntOf(*run, "InboxMessagesLeft")) +
                    u'/' + QString::number(IntOf(*run, "InboxTotalMessages")));
    const int left = IntOf(*run, "InboxMessagesLeft");
    if (left > 0) {
        if (!run->contains(QStringLiteral("LastMessageIDDeleted"))) {
            SocketCleanMailAccount()->DeleteMessage(left);
            run->insert(QStringLiteral("LastMessageIDDeleted"), -1);
        } else if (IntOf(*run, "LastMessageIDDeleted") == left) {
            run->insert(QStringLiteral("InboxMessagesLeft"), left - 1);
            if (left - 1 >= 1) SocketCleanMailAccount()->DeleteMessage(left - 1);
        }
    } else {
        run->insert(QStringLiteral("Status"), int(Done));
        timer->start();
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    bool networkLost = false;
    if (m_lastNetworkCheckMs < 0 || now - m_lastNetworkCheckMs >= kNetworkCheckEveryMs) {
        m_lastNetworkCheckMs = now;
        networkLost = CheckNetworkConnectivity(false) != 1;
    }
    // A server that stops confirming deletions ends the run as failed.
    const bool stalled = SinceMs(*run, "LastProgress") > ServerWaitLimitMs;
    if (stalled && !run->contains(QStringLiteral("POPErrorCode"))) {
        run->insert(QStringLiteral("POPErrorCode"), int(MailTransport::TimedOut));
        run->insert(QStringLiteral("POPErrorMessage"), MailTransport::ErrorText(MailTransport::TimedOut));
    }
    if (networkLost || stalled || SocketStatusOf(*run, MailSocket::Pop3) == SocketStatus::Failed) {
        run->insert(QStringLiteral("Status"), int(Failed));
        timer->start();
    }
    if (run->value(QStringLiteral("UserCancellationRequest"), false).toBool()) {
        run->insert(QStringLiteral("Status"), int(Cancelled));
        timer->start();
    }
    slowCheck();
}

void WManageConfiguration::SocketCleanMailAccount_LoginSuccessful(Pop3Socket* control) {
    if (const SharedDictionary run = ThreadCleanMailAccountCommunication) {
        SetSocketStatus(*run, MailSocket::Pop3, SocketStatus::Connected);
        run->insert(QStringLiteral("LastProgress"), MicrosecondClock());
    }
    control->CountMessages();
}

void WManageConfiguration::SocketCleanMailAccount_MessageCount(Pop3Socket*, int count) {
    if (const SharedDictionary run = ThreadCleanMailAccountCommunication) {
        run->insert(QStringLiteral("InboxTotalMessages"), count);
        run->insert(QStringLiteral("InboxMessagesLeft"), count);
        run->insert(QStringLiteral("LastProgress"), MicrosecondClock());
    }
}

void WManageConfiguration::SocketCleanMailAccount_MessageDeleted(Pop3Socket*, int number) {
    if (const SharedDictionary run = ThreadCleanMailAccountCommunication) {
        run->insert(QStringLiteral("LastMessageIDDeleted"), number);
        run->insert(QStringLiteral("LastProgress"), MicrosecondClock());
    }
}

void WManageConfiguration::SocketCleanMailAccount_ServerError(Pop3Socket*, int code, const QString& message, int) {
    if (const SharedDictionary run = ThreadCleanMailAccountCommunication) {
        SetSocketStatus(*run, MailSocket::Pop3, SocketStatus::Failed);
        run->insert(QStringLiteral("POPErrorCode"), code);
        run->insert(QStringLiteral("POPErrorMessage"), message);
    }
    MyLog::Write(QStringLiteral("Error"),
                 QStringLiteral("WManageConfiguration.SocketCleanMailAccount.ServerError: Mail service error (code ") +
                     QString::number(code) + QStringLiteral(": ") + message + QStringLiteral(")."));
}

void WManageConfiguration::CleanDisconnected() {
    // A connection the server dropped during a run ends it as failed at once; nothing
    // was committed, since only QUIT commits the deletions.
    const SharedDictionary run = ThreadCleanMailAccountCommunication;
    if (!run || !TimerThreadCleanMailAccount()->isActive() || SocketStatusOf(*run, MailSocket::Pop3) == SocketStatus::Failed) return;
    const int status = IntOf(*run, "Status");
    if (status == Done || status == Failed || status == Cancelled) return;
    const int code = SocketCleanMailAccount()->LastErrorCode();
    SetSocketStatus(*run, MailSocket::Pop3, SocketStatus::Failed);
    run->insert(QStringLiteral("POPErrorCode"), code);
    const QString cause = SocketCleanMailAccount()->LastErrorDetail();
    run->insert(QStringLiteral("POPErrorMessage"),
                cause.isEmpty() ? MailTransport::ErrorText(code) : MailTransport::ErrorText(code) + u' ' + cause);
    MyLog::Write(QStringLiteral("Error"),
                 MailServerRules::FailedConnectionLogLine(
                     QStringLiteral("WManageConfiguration.SocketCleanMailAccount.Disconnected"), QStringLiteral("Connection lost"),
                     code, cause));
}

// --- the reply queue --------------------------------------------------------------------------

void WManageConfiguration::BBCleanCommandMailDatabase_Action(BevelButton* control) {
    control->setEnabled(false);
    if (FilesBusyRefused()) {
        control->setEnabled(true);
        return;
    }
    // Only "Proceed" deletes: a question closed in any other way keeps the queue.
    if (!WGenericTwoButtonDialogue::Confirm(this, SayProject::WindowCleanInternalMailDBHeadline(),
                                            SayProject::WindowCleanInternalMailDBMessage(), Say1::Proceed(),
                                            Say1::Cancel()) ||
        FilesBusyRefused()) {
        control->setEnabled(true);
        return;
    }
    const ReplyQueue::Cleared cleared = ReplyQueue::Clear(App().DBMailArchive);
    if (!cleared.ok) {
        MyLog::Write(QStringLiteral("Error"),
                     QStringLiteral("WManageConfiguration.BBCleanCommandMailDatabase: DB engine error... ") +
                         cleared.error);
        WGenericOneButtonDialogue::instance()->ShowMe(this, Texts::SayReplyQueueFailedHeadline(),
                                                      Texts::SayReplyQueueFailedMessage(), Say1::Okay());
        control->setEnabled(true);
        return;
    }
    control->setText(MailServerRules::CountCaption(cleared.rows, SayDatabaseNoRecords(), SayDatabaseCleanedUp(),
                                                   SayRecord(), SayRecords(), QStringLiteral(").")));
    control->setEnabled(true);
}
