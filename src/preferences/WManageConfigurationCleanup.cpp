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
#include "platform/ConnectionFailures.h"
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

// Microseconds from the steady clock, so a change of the system time during a run neither triggers
// nor hides a time-out. The value means something only as a difference from another reading, which
// SinceMs takes.
double MicrosecondClock() {
    using namespace std::chrono;
    return double(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

// Turns a MicrosecondClock reading into elapsed milliseconds: a reading taken 2,500,000
// microseconds ago gives 2500.0, which compares directly with ServerWaitLimitMs.
double SinceMs(double at) { return (MicrosecondClock() - at) / 1000.0; }

// The network is asked about at most this often while the clean-up waits.
constexpr qint64 kNetworkCheckEveryMs = 250;

// The three statuses after which a run does no more work. The timer handler passes them to
// EndClean, and CleanDisconnected ignores a disconnect that comes after one of them.
bool Ended(EngineStatus status) {
    return status == EngineStatus::Finished || status == EngineStatus::NetworkFailure ||
           status == EngineStatus::Cancelled;
}
}  // namespace

// The button has two roles, told apart by its caption: after a failed run it opens the report,
// otherwise it starts a clean-up. Starting only prepares the progress object, the timer and the
// cooperative thread; the socket signals and the timer ticks do the rest.
void WManageConfiguration::BBCleanMailAccount_Action(BevelButton* control) {
    // The comparison needs the exact caption. EndClean sets it and the timer handler returns
    // straight after, so no time-out warning is appended to it.
    if (control->text() == SayServerConnectionFailed()) {
        // From now on a click begins a new clean-up instead of reopening the report.
        control->setText(SayBBCleanMailAccount());
        WConnectionTestErrorOutput::instance()->ShowMe(
            this, QStringLiteral("CleanMailAccount"),
            ThreadCleanMailAccountCommunication ? ThreadCleanMailAccountCommunication->result : ConnectionTestResult());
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

    // Each run gets a fresh progress object, so no count, failure or cancellation request carries
    // over from the previous one. It is made after the last refusal, so a refused click leaves the
    // earlier result in place.
    auto run = std::make_shared<MailAccountCleanupProgress>();
    ThreadCleanMailAccountCommunication = run;
    run->startTime = MicrosecondClock();
    run->lastProgress = run->startTime;
    TimerThreadCleanMailAccount()->setSingleShot(false);
    TimerThreadCleanMailAccount()->start();
    run->result.server = s.TFPOPServerAddress->text();
    // The connection settings are taken once here; ThreadCleanMailAccount_Run configures the
    // socket from run->form and does not read the controls again.
    run->form = PopServerForm();
    m_selfService.BBCleanMailAccount->setEnabled(false);
    m_selfService.BBCleanMailAccountCancel->setEnabled(true);
    ThreadCleanMailAccount()->Run();
}

// Only raises a flag. CleanWaitStep, or the next timer tick once deleting has begun, turns it into
// the Cancelled status, and EndClean then drops the connection.
void WManageConfiguration::BBCleanMailAccountCancel_Action(BevelButton*) {
    if (ThreadCleanMailAccountCommunication) ThreadCleanMailAccountCommunication->cancellationRequested = true;
}

void WManageConfiguration::ThreadCleanMailAccount_Run(CooperativeThread* control) {
    const std::shared_ptr<MailAccountCleanupProgress> run = ThreadCleanMailAccountCommunication;
    if (!run) return;
    Pop3Socket* socket = SocketCleanMailAccount();
    // Any connection left from an earlier run is closed before the socket takes the new settings.
    socket->Close();
    MailServerRules::ConfigurePop3(*socket, run->form);
    // Five twelfths of the limit for each of the two socket time-outs, so even both in a row (ten
    // twelfths) end before the run's own limit. With a limit of 60000 ms, each is 25000 ms.
    const int socketWait = ServerWaitLimitMs * 5 / 12;
    socket->SetTimeouts(socketWait, socketWait);
    run->status = EngineStatus::ConnectingToMailbox;
    run->lastProgress = MicrosecondClock();
    // A negative value makes the first CleanWaitStep ask about the network at once instead of
    // waiting out the interval.
    m_lastNetworkCheckMs = -1;
    control->SetStep([this] { return CleanWaitStep(); });
    socket->Connect();
}

// Waits for the message count, returning true as long as there is something to wait for. It
// touches neither socket nor buttons: it sets a status, and the timer handler acts on that.
bool WManageConfiguration::CleanWaitStep() {
    const std::shared_ptr<MailAccountCleanupProgress> run = ThreadCleanMailAccountCommunication;
    if (!run) return false;
    // Tests whether a count has arrived, not whether it is above zero: an empty mailbox also moves
    // on to EmptyingMailbox and finishes there with nothing to delete.
    if (run->inboxTotal) {
        run->status = EngineStatus::EmptyingMailbox;
        return false;
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    bool networkLost = false;
    if (m_lastNetworkCheckMs < 0 || now - m_lastNetworkCheckMs >= kNetworkCheckEveryMs) {
        m_lastNetworkCheckMs = now;
        networkLost = CheckNetworkConnectivity(false) != 1;
    }
    if (networkLost || run->pop3 == SocketStatus::Failed || SinceMs(run->lastProgress) > ServerWaitLimitMs) {
        // A failure already recorded by ServerError or CleanDisconnected is more precise than a
        // time-out, so it is kept.
        if (!run->result.failure && !networkLost) run->result.failure = ServerTimedOut();
        run->status = EngineStatus::NetworkFailure;
        return false;
    }
    if (run->cancellationRequested) {
        run->status = EngineStatus::Cancelled;
        return false;
    }
    return true;
}

// The single end of every run, whatever its outcome. The timer stops first, because
// CleanDisconnected treats a disconnect under a running timer as a lost connection.
void WManageConfiguration::EndClean(EngineStatus status) {
    BevelButton* button = m_selfService.BBCleanMailAccount;
    const std::shared_ptr<MailAccountCleanupProgress> run = ThreadCleanMailAccountCommunication;
    TimerThreadCleanMailAccount()->stop();
    if (status == EngineStatus::Finished) {
        const int count = run ? run->inboxTotal.value_or(0) : 0;
        button->setText(MailServerRules::CountCaption(count, SayInboxNoMessages(), SayMailAccountCleanedUp(),
                                                      SayMessage(), SayMessages(), QStringLiteral(") !")));
        // The orderly goodbye commits the deletions; the other branch closes the connection
        // without it, which leaves the messages on the server.
        SocketCleanMailAccount()->DisconnectFromServer();
    } else {
        // The failure caption also makes the next click open the report. A cancelled run gets the
        // normal caption back, so the next click starts anew.
        button->setText(status == EngineStatus::NetworkFailure ? SayServerConnectionFailed() : SayBBCleanMailAccount());
        SocketCleanMailAccount()->Close();
    }
    button->setEnabled(true);
    m_selfService.BBCleanMailAccountCancel->setEnabled(false);
    ThreadCleanMailAccount()->Kill();
}

// Drives the run from the status: shows progress, sends the deletions one by one and watches for
// failure or cancellation. An end status set during a tick is carried out by EndClean on the
// following tick.
void WManageConfiguration::TimerThreadCleanMailAccount_Action(QTimer* timer) {
    const std::shared_ptr<MailAccountCleanupProgress> run = ThreadCleanMailAccountCommunication;
    if (!run) {
        timer->stop();
        return;
    }
    BevelButton* button = m_selfService.BBCleanMailAccount;
    auto slowCheck = [&] {
        // After 20 seconds the warning is added to the caption. The contains test stops it from
        // piling up on ticks that leave the caption unchanged.
        if (SinceMs(run->startTime) > 20000.0 && !button->text().contains(SayTaskTimeoutWarning()))
            button->setText(button->text() + QStringLiteral(" (") + SayTaskTimeoutWarning() + u')');
    };
    const EngineStatus status = run->status;
    if (Ended(status)) {
        EndClean(status);
        return;
    }
    if (status == EngineStatus::ConnectingToMailbox) button->setText(SayServerConnecting());
    if (status != EngineStatus::EmptyingMailbox) {
        slowCheck();
        return;
    }

    // inboxLeft is the number of the message being deleted. With 3 messages, the first tick
    // requests 3; once 3 is confirmed, a tick lowers inboxLeft to 2 and requests 2, then likewise
    // 1. Confirming 1 gives 0 with no request, and the tick after that sets Finished.
    const int left = run->inboxLeft;
    button->setText(SayServerConnectedCleaningInbox() + u' ' + QString::number(left) + u'/' +
                    QString::number(run->inboxTotal.value_or(0)));
    if (left > 0) {
        if (!run->lastDeleted) {
            SocketCleanMailAccount()->DeleteMessage(left);
            // No message has the number -1, so later ticks neither repeat the first request nor
            // move on until MessageDeleted stores the confirmed number.
            run->lastDeleted = -1;
        } else if (*run->lastDeleted == left) {
            run->inboxLeft = left - 1;
            if (left - 1 >= 1) SocketCleanMailAccount()->DeleteMessage(left - 1);
        }
    } else {
        // Not final yet: the checks below can still replace Finished in this same tick, and then
        // nothing is committed.
        run->status = EngineStatus::Finished;
        timer->start();
    }
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    bool networkLost = false;
    // Shares its time stamp with CleanWaitStep, so the interval between network checks carries
    // over from connecting to deleting.
    if (m_lastNetworkCheckMs < 0 || now - m_lastNetworkCheckMs >= kNetworkCheckEveryMs) {
        m_lastNetworkCheckMs = now;
        networkLost = CheckNetworkConnectivity(false) != 1;
    }
    // A server that stops confirming deletions ends the run as failed.
    const bool stalled = SinceMs(run->lastProgress) > ServerWaitLimitMs;
    if (stalled && !run->result.failure) run->result.failure = ServerTimedOut();
    if (networkLost || stalled || run->pop3 == SocketStatus::Failed) {
        run->status = EngineStatus::NetworkFailure;
        timer->start();
    }
    // Comes last so that a cancellation outweighs both Finished and NetworkFailure set earlier in
    // this tick.
    if (run->cancellationRequested) {
        run->status = EngineStatus::Cancelled;
        timer->start();
    }
    // The progress caption is rewritten on every tick, so the warning has to be added again after
    // it.
    slowCheck();
}

void WManageConfiguration::SocketCleanMailAccount_LoginSuccessful(Pop3Socket* control) {
    if (MailAccountCleanupProgress* run = ThreadCleanMailAccountCommunication.get()) {
        run->pop3 = SocketStatus::Connected;
        run->lastProgress = MicrosecondClock();
    }
    control->CountMessages();
}

// Setting inboxTotal is what lets CleanWaitStep end its wait. Deleting starts at the highest
// number, which equals the count.
void WManageConfiguration::SocketCleanMailAccount_MessageCount(Pop3Socket*, int count) {
    if (MailAccountCleanupProgress* run = ThreadCleanMailAccountCommunication.get()) {
        run->inboxTotal = count;
        run->inboxLeft = count;
        run->lastProgress = MicrosecondClock();
    }
}

// Records the confirmation and restarts the stall limit; the next deletion is sent by the timer
// handler, which keeps a single one outstanding.
void WManageConfiguration::SocketCleanMailAccount_MessageDeleted(Pop3Socket*, int number) {
    if (MailAccountCleanupProgress* run = ThreadCleanMailAccountCommunication.get()) {
        run->lastDeleted = number;
        run->lastProgress = MicrosecondClock();
    }
}

// Only notes the failure; CleanWaitStep or the timer handler then ends the run and EndClean closes
// the socket.
void WManageConfiguration::SocketCleanMailAccount_ServerError(Pop3Socket*, int code, const QString& message, int) {
    if (MailAccountCleanupProgress* run = ThreadCleanMailAccountCommunication.get()) {
        run->pop3 = SocketStatus::Failed;
        run->result.failure = ConnectionFailure{code, message};
    }
    MyLog::Write(QStringLiteral("Error"),
                 QStringLiteral("WManageConfiguration.SocketCleanMailAccount.ServerError: Mail service error (code ") +
                     QString::number(code) + QStringLiteral(": ") + message + QStringLiteral(")."));
}

void WManageConfiguration::CleanDisconnected() {
    // A connection the server dropped during a run ends it as failed at once; nothing
    // was committed, since only QUIT commits the deletions.
    MailAccountCleanupProgress* run = ThreadCleanMailAccountCommunication.get();
    // Skips disconnects that belong to no active run, and those after a recorded failure, whose
    // cause would otherwise be overwritten.
    if (!run || !TimerThreadCleanMailAccount()->isActive() || run->pop3 == SocketStatus::Failed || Ended(run->status))
        return;
    const int code = SocketCleanMailAccount()->LastErrorCode();
    const QString cause = SocketCleanMailAccount()->LastErrorDetail();
    run->pop3 = SocketStatus::Failed;
    run->result.failure = LostConnection(code, cause);
    MyLog::Write(QStringLiteral("Error"),
                 ConnectionFailures::FailedConnectionLogLine(
                     QStringLiteral("WManageConfiguration.SocketCleanMailAccount.Disconnected"), QStringLiteral("Connection lost"),
                     code, cause));
}

// --- the reply queue --------------------------------------------------------------------------

void WManageConfiguration::BBCleanCommandMailDatabase_Action(BevelButton* control) {
    // Disabled for the whole handler, so a second click cannot start another clearing while the
    // question is open. Each way out enables it again.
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
    // Reached only after a confirmed question and a second busy check, since other work may have
    // begun while the question was open.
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
