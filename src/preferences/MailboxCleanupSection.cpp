// The mailbox clean-up's steps and the reply queue's clearing.
#include "preferences/MailboxCleanupSection.h"

#include "dialogs/WConnectionTestErrorOutput.h"
#include "dialogs/WGenericDialogues.h"
#include "preferencerules/MailServerRules.h"
#include "preferencerules/ReplyQueue.h"
#include "storage/MyLog.h"
#include "storage/Network.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "transport/ConnectionFailures.h"
#include "platform/EngineStatus.h"
#include "preferences/ServerForm.h"

#include <QDateTime>
#include <QPointer>

namespace {
namespace Texts {
ONDR_SAY(WManageConfiguration, SayReplyQueueFailedHeadline, "The outgoing mail queue could not be cleaned up !")
ONDR_SAY(WManageConfiguration, SayReplyQueueFailedMessage,
         "The internal mail database reported an error; no queued message has been deleted. Details are in the "
         "application log.")
}  // namespace Texts

// The clock counts microseconds, the limits are in milliseconds: a difference of 20,000,000 gives
// 20000.0.
double SinceMs(double at) { return (ServerForm::MicrosecondClock() - at) / 1000.0; }

// The network is asked about at most this often while the clean-up waits.
constexpr qint64 kNetworkCheckEveryMs = 250;

// The states that finish a run. The timer hands them to EndClean, and CleanDisconnected leaves a
// run in one of them alone.
bool Ended(EngineStatus status) {
    return status == EngineStatus::Finished || status == EngineStatus::NetworkFailure ||
           status == EngineStatus::Cancelled;
}
}  // namespace

void MailboxCleanupSection::BBCleanMailAccount_Action(BevelButton* control) {
    // The caption doubles as the state: EndClean sets exactly this text after a network failure,
    // so the first click afterwards opens the report and starts nothing.
    if (control->text() == SayServerConnectionFailed()) {
        // From now on a click begins a new clean-up instead of reopening the report.
        control->setText(SayBBCleanMailAccount());
        WConnectionTestErrorOutput::instance()->ShowMe(
            Window(), QStringLiteral("CleanMailAccount"),
            m_current ? m_current->result : ConnectionTestResult());
        return;
    }
    if (ServerForm::StartRefused(m_form, ServerForm::PopRequired(ui()))) return;
    // Only "Proceed" deletes: a question closed in any other way keeps the mailbox.
    if (!WGenericTwoButtonDialogue::Confirm(Window(), SayProject::WindowCleanMailAccountHeadline(),
                                            SayProject::WindowCleanMailAccountMessage(), Say1::Proceed(),
                                            Say1::Cancel()))
        return;
    // Work may have started while the question was open.
    if (m_form.OtherMailWorkRefused()) return;

    // Each run gets its own progress object, so a count, a confirmed deletion or a failure of the
    // previous run cannot be taken for one of this run.
    auto run = std::make_shared<MailAccountCleanupProgress>();
    m_current = run;
    run->startTime = ServerForm::MicrosecondClock();
    run->lastProgress = run->startTime;
    // The timer has to repeat: besides updating the caption, its ticks send the deletions one
    // after another and notice the end of the run.
    m_background.TimerThreadCleanMailAccount->setSingleShot(false);
    m_background.TimerThreadCleanMailAccount->start();
    run->result.server = ui().server.TFPOPServerAddress->text();
    // Taken from the controls before the thread starts, because ThreadCleanMailAccount_Run sets up
    // the socket from run->form and not from the window.
    run->form = ServerForm::PopFields(ui());
    ui().selfService.BBCleanMailAccount->setEnabled(false);
    ui().selfService.BBCleanMailAccountCancel->setEnabled(true);
    m_background.ThreadCleanMailAccount->Run();
}

void MailboxCleanupSection::BBCleanMailAccountCancel_Action(BevelButton*) {
    // Only a request. CleanWaitStep acts on it while connecting, the timer while deleting.
    if (m_current) m_current->cancellationRequested = true;
}

void MailboxCleanupSection::ThreadCleanMailAccount_Run(CooperativeThread* control) {
    const std::shared_ptr<MailAccountCleanupProgress> run = m_current;
    if (!run) return;
    Pop3Socket* socket = m_background.SocketCleanMailAccount;
    // Drops whatever is left of an earlier connection before the socket is set up anew.
    socket->Close();
    MailServerRules::ConfigurePop3(*socket, run->form);
    const int socketWait = ServerForm::SocketWaitMs();
    socket->SetTimeouts(socketWait, socketWait);
    run->status = EngineStatus::ConnectingToMailbox;
    run->lastProgress = ServerForm::MicrosecondClock();
    // -1 means not asked yet, so the first call of NetworkLost asks at once.
    m_lastNetworkCheckMs = -1;
    // Set before connecting, so that the wait is watched from the start. The step returns true
    // while the outcome is open and false once it has set the next status.
    control->SetStep([this] { return CleanWaitStep(); });
    socket->Connect();
}

bool MailboxCleanupSection::NetworkLost() {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // Between two checks the answer is false, meaning "not known to be lost". After a check at
    // 1000 ms, a call at 1100 ms returns false without asking, and one at 1250 ms asks again.
    if (m_lastNetworkCheckMs >= 0 && now - m_lastNetworkCheckMs < kNetworkCheckEveryMs) return false;
    m_lastNetworkCheckMs = now;
    return CheckNetworkConnectivity(false) != 1;
}

bool MailboxCleanupSection::CleanWaitStep() {
    const std::shared_ptr<MailAccountCleanupProgress> run = m_current;
    if (!run) return false;
    // Tests whether a count has arrived, not its size: an empty mailbox has a total of 0 and goes
    // on to the emptying state too, where the timer finishes it.
    if (run->inboxTotal) {
        run->status = EngineStatus::EmptyingMailbox;
        return false;
    }
    const bool networkLost = NetworkLost();
    if (networkLost || run->pop3 == SocketStatus::Failed || SinceMs(run->lastProgress) > ServerForm::WaitLimitMs) {
        // A failure reported by the socket is kept, and only a silent server is recorded as timed
        // out. When the network is lost, no server failure is added.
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

void MailboxCleanupSection::EndClean(EngineStatus status) {
    BevelButton* button = ui().selfService.BBCleanMailAccount;
    const std::shared_ptr<MailAccountCleanupProgress> run = m_current;
    // Stopped before the connection is ended below: CleanDisconnected ignores a disconnect while
    // this timer is inactive, so the run's own goodbye is not logged as a lost connection.
    m_background.TimerThreadCleanMailAccount->stop();
    if (status == EngineStatus::Finished) {
        const int count = run ? run->inboxTotal.value_or(0) : 0;
        button->setText(MailServerRules::CountCaption(count, SayInboxNoMessages(), SayMailAccountCleanedUp(),
                                                      SayMessage(), SayMessages(), QStringLiteral(") !")));
        // The orderly end, whose QUIT makes the deletions final. The other branch uses Close
        // instead, so a failed or cancelled run commits nothing.
        m_background.SocketCleanMailAccount->DisconnectFromServer();
    } else {
        button->setText(status == EngineStatus::NetworkFailure ? SayServerConnectionFailed() : SayBBCleanMailAccount());
        m_background.SocketCleanMailAccount->Close();
    }
    button->setEnabled(true);
    ui().selfService.BBCleanMailAccountCancel->setEnabled(false);
    m_background.ThreadCleanMailAccount->Kill();
}

void MailboxCleanupSection::TimerThreadCleanMailAccount_Action(QTimer* timer) {
    const std::shared_ptr<MailAccountCleanupProgress> run = m_current;
    if (!run) {
        timer->stop();
        return;
    }
    BevelButton* button = ui().selfService.BBCleanMailAccount;
    auto slowCheck = [&] {
        // The caption test keeps the warning from being added on every tick when the text has not
        // been rewritten in between. While connecting or deleting, the caption is set anew each
        // tick and gets the warning again after 20 seconds.
        if (SinceMs(run->startTime) > 20000.0 && !button->text().contains(SayTaskTimeoutWarning()))
            button->setText(button->text() + QStringLiteral(" (") + SayTaskTimeoutWarning() + u')');
    };
    const EngineStatus status = run->status;
    // An ended run is closed here, one tick after its status was set.
    if (Ended(status)) {
        EndClean(status);
        return;
    }
    if (status == EngineStatus::ConnectingToMailbox) button->setText(SayServerConnecting());
    if (status != EngineStatus::EmptyingMailbox) {
        slowCheck();
        return;
    }

    // The number of the message being deleted, 0 when all are confirmed. With 3 messages, the
    // first tick requests 3; once that is confirmed, a tick lowers this to 2 and requests 2, and
    // so on. The confirmation of 1 lowers it to 0 without a request, and the tick after that
    // finishes.
    const int left = run->inboxLeft;
    button->setText(SayServerConnectedCleaningInbox() + u' ' + QString::number(left) + u'/' +
                    QString::number(run->inboxTotal.value_or(0)));
    if (left > 0) {
        if (!run->lastDeleted) {
            m_background.SocketCleanMailAccount->DeleteMessage(left);
            // No message has the number -1, so this marks the first request as sent but
            // unconfirmed. Following ticks match neither branch and wait instead of sending the
            // request twice.
            run->lastDeleted = -1;
        } else if (*run->lastDeleted == left) {
            // lastDeleted still holds the old number, which no longer equals inboxLeft, so the
            // next step waits for the next confirmation.
            run->inboxLeft = left - 1;
            if (left - 1 >= 1) m_background.SocketCleanMailAccount->DeleteMessage(left - 1);
        }
    } else {
        // Not final yet: the checks below run in the same tick and can still turn this into a
        // failure or a cancellation. QUIT goes out only when the next tick calls EndClean.
        run->status = EngineStatus::Finished;
        timer->start();
    }
    const bool networkLost = NetworkLost();
    // A server that stops confirming deletions ends the run as failed.
    const bool stalled = SinceMs(run->lastProgress) > ServerForm::WaitLimitMs;
    // Each confirmation renews lastProgress, so the limit applies to the wait for one answer, not
    // to the whole run; a large mailbox may take far longer.
    if (stalled && !run->result.failure) run->result.failure = ServerTimedOut();
    if (networkLost || stalled || run->pop3 == SocketStatus::Failed) {
        run->status = EngineStatus::NetworkFailure;
        timer->start();
    }
    // Tested last, so a cancellation wins over a failure or a finish found in the same tick.
    if (run->cancellationRequested) {
        run->status = EngineStatus::Cancelled;
        timer->start();
    }
    slowCheck();
}

void MailboxCleanupSection::SocketCleanMailAccount_LoginSuccessful(Pop3Socket* control) {
    if (MailAccountCleanupProgress* run = m_current.get()) {
        run->pop3 = SocketStatus::Connected;
        run->lastProgress = ServerForm::MicrosecondClock();
    }
    // The answer arrives in SocketCleanMailAccount_MessageCount and ends the waiting in
    // CleanWaitStep.
    control->CountMessages();
}

void MailboxCleanupSection::SocketCleanMailAccount_MessageCount(Pop3Socket*, int count) {
    if (MailAccountCleanupProgress* run = m_current.get()) {
        // The total stays as it is for the caption, while inboxLeft is counted down by the timer.
        run->inboxTotal = count;
        run->inboxLeft = count;
        run->lastProgress = ServerForm::MicrosecondClock();
    }
}

void MailboxCleanupSection::SocketCleanMailAccount_MessageDeleted(Pop3Socket*, int number) {
    if (MailAccountCleanupProgress* run = m_current.get()) {
        // Only noted here; the timer compares the number with inboxLeft and sends the next
        // request.
        run->lastDeleted = number;
        run->lastProgress = ServerForm::MicrosecondClock();
    }
}

void MailboxCleanupSection::SocketCleanMailAccount_ServerError(Pop3Socket*, int code, const QString& message, int) {
    if (MailAccountCleanupProgress* run = m_current.get()) {
        // The status is left alone: CleanWaitStep or the timer sees the failed socket and ends the
        // run.
        run->pop3 = SocketStatus::Failed;
        run->result.failure = ConnectionFailure{code, message};
    }
    MyLog::Write(QStringLiteral("Error"),
                 QStringLiteral("WManageConfiguration.SocketCleanMailAccount.ServerError: Mail service error (code ") +
                     QString::number(code) + QStringLiteral(": ") + message + QStringLiteral(")."));
}

void MailboxCleanupSection::CleanDisconnected() {
    // A connection the server dropped during a run ends it as failed at once; nothing
    // was committed, since only QUIT commits the deletions.
    MailAccountCleanupProgress* run = m_current.get();
    // Without an active timer no run is under way. A socket already marked as failed keeps the
    // error that ServerError recorded, which would otherwise be replaced by the plain loss of the
    // connection.
    if (!run || !m_background.TimerThreadCleanMailAccount->isActive() || run->pop3 == SocketStatus::Failed || Ended(run->status))
        return;
    const int code = m_background.SocketCleanMailAccount->LastErrorCode();
    const QString cause = m_background.SocketCleanMailAccount->LastErrorDetail();
    run->pop3 = SocketStatus::Failed;
    run->result.failure = LostConnection(code, cause);
    MyLog::Write(QStringLiteral("Error"),
                 ConnectionFailures::FailedConnectionLogLine(
                     QStringLiteral("WManageConfiguration.SocketCleanMailAccount.Disconnected"), QStringLiteral("Connection lost"),
                     code, cause));
}

// --- the reply queue --------------------------------------------------------------------------

void MailboxCleanupSection::BBCleanCommandMailDatabase_Action(BevelButton* control) {
    // Off before the question opens, so a second click cannot start another clearing. Each early
    // return has to switch it on again.
    control->setEnabled(false);
    // Asked again after "Proceed", since other work may have started while the question was open.
    if (m_form.FilesBusyRefused()) {
        control->setEnabled(true);
        return;
    }
    // Only "Proceed" deletes: a question closed in any other way keeps the queue.
    if (!WGenericTwoButtonDialogue::Confirm(Window(), SayProject::WindowCleanInternalMailDBHeadline(),
                                            SayProject::WindowCleanInternalMailDBMessage(), Say1::Proceed(),
                                            Say1::Cancel()) ||
        m_form.FilesBusyRefused()) {
        control->setEnabled(true);
        return;
    }
    // The button stays off until the deletion is on the disk: its commit waits on a worker.
    const QPointer<BevelButton> button(control);
    ReplyQueue::Clear(
        App().DBMailArchive,
        [this, button](const ReplyQueue::Cleared& cleared) {
            // A failure is logged and shown even when the button no longer exists, and leaves its
            // caption unchanged. The button is switched on again after either outcome.
            if (!cleared.ok) {
                MyLog::Write(QStringLiteral("Error"),
                             QStringLiteral("WManageConfiguration.BBCleanCommandMailDatabase: ") + cleared.failure);
                WGenericOneButtonDialogue::instance()->ShowMe(Window(), Texts::SayReplyQueueFailedHeadline(),
                                                              Texts::SayReplyQueueFailedMessage(), Say1::Okay());
            } else if (button) {
                button->setText(MailServerRules::CountCaption(cleared.rows, SayDatabaseNoRecords(),
                                                              SayDatabaseCleanedUp(), SayRecord(), SayRecords(),
                                                              QStringLiteral(").")));
            }
            if (button) button->setEnabled(true);
        },
        this);
}
