#pragma once
// The self-service run: retrieval of command mails over POP3, their processing, the
// replies over SMTP and the scheduled mailings. A headless engine whose Step() the
// thread "ThreadSelfService" calls between events, and whose socket handlers receive
// the events of "SocketReceiveMailsSelfService" and "SocketSendMailsSelfService".
//
// A run: Begin() puts a fresh progress in place (the headless part of both
// starters); the steps go through the phases log-in, retrieval, handling of the mails,
// daily search and listing of scheduled mailings, replies and scheduled mailings, and
// end with an end state in "Status" (Finished, MailDatabaseFailure, NetworkFailure or
// Cancelled). EndStep() then ends the run: the watch timer calls it on each tick once it
// has seen the end state, the tests in their wait.
//
// Each mail is handled once: its effect, its queued reply and its HandledMails record
// are one CommandUnit, and only after that commit is the mail marked for deletion. The
// unit's commit waits for the disk on a worker: the run's steps go on only once it is
// on the disk (the window's thread turns meanwhile). A
// mail whose unique id is recorded is only marked for deletion. Replies and the
// messages of scheduled mailings go out one at a time: the next one is handed to the
// socket only after the outcome of the one before has been written.
#include "mail/OutgoingMessage.h"
#include "platform/EngineStatus.h"
#include "transport/MailTransport.h"
#include "transport/Pop3Socket.h"
#include "transport/SmtpSocket.h"
#include "selfservice/CommandMailRetrieval.h"
#include "selfservice/HandledMailsPrune.h"
#include "selfservice/ReplyQueue.h"
#include "selfservice/RunDateStamp.h"
#include "selfservice/ScheduledSend.h"
#include "selfservice/SelfServiceProgress.h"
#include "settings/AppState.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <memory>

class CooperativeThread;
class CommandUnit;
class ProfileCleanupRun;
class ScheduledMailingsSearch;
class SendEngine;

class SelfServiceRun : public QObject {
    Q_OBJECT
public:
    explicit SelfServiceRun(QObject* parent = nullptr);
    ~SelfServiceRun() override;

    // The run's progress, shared with the watch timer and the activity window; null
    // before the first run.
    std::shared_ptr<SelfServiceProgress> Progress;
    QList<QByteArray> MailsReceived;            // ThreadSelfServiceMailsReceived (raw tops, by number - 1)
    MailAttachments Attachments;                // ThreadSelfServiceAttachments
    SelfServiceSchedule Schedule;               // the scheduler's state
    QStringList ScheduledMailings;              // ThreadSelfServiceScheduledMailings

    // The sockets of the run (the main window's, or a test's). The engine binds the
    // signals that have no handler of their own name (the unique ids of the mailbox).
    // A null argument keeps the socket held.
    void SetSockets(Pop3Socket* pop3, SmtpSocket* smtp);
    Pop3Socket* ReceiveSocket() const { return m_retrieval.Socket(); }
    SmtpSocket* SendSocket() const { return m_smtp; }

    // The headless part of a starter: a new progress with the request and its state
    // (Waiting for the scheduler, ReadingCommandMails by hand); the arrays emptied.
    void Begin(const SelfServiceRequest& request);

    // One step of the run; true while more steps follow.
    [[nodiscard]] bool Step();

    // The state of the progress (Waiting without one); whether it is an end state.
    EngineStatus Status() const;
    static bool IsEndState(EngineStatus status) { return IsRunEndState(status); }

    // The headless part of the end of a run, once its end state is set: the sockets
    // logged out or closed, the scheduled mailing being sent settled, on Finished the
    // run's date stamped and the profiles cleaned up, and the scheduler's last execution
    // stamped. Every step is tried even when one before failed.
    // BeginFinish() does the first part and leaves the rest to the run's steps (the
    // thread is run again to step it): Finishing() holds until they are done, and
    // FinishSucceeded() then tells whether every part succeeded. Finish() does it all
    // at once (or what a begun end has left); returns false when a part failed (logged).
    // A cancellation asked for during the end work (the quit) cuts the clean-up short.
    bool BeginFinish();
    bool Finishing() const { return m_phase == Phase::Finishing; }
    bool FinishSucceeded() const { return m_finishOk; }
    bool Finish();
    // The end of a run in an end state, as it is carried out a call at a time until it
    // returns false: the first call stops the run's thread, does the first part of the
    // end (BeginFinish) and runs the thread again for the rest, a piece per step; a call
    // while those steps go on returns true; the call after them (or after the thread
    // was stopped meanwhile) does what is left at once and returns false, and so does
    // every later one. FinishSucceeded() then tells whether every part succeeded.
    bool EndStep(CooperativeThread* thread);

    // The POP3 number of the mail being handled (for tests that stop a run there).
    int MailsHandled() const { return m_counter; }

public Q_SLOTS:
    void SocketReceiveMailsSelfService_LoginSuccessful(Pop3Socket* socket);
    void SocketReceiveMailsSelfService_MessageCount(Pop3Socket* socket, int count);
    void SocketReceiveMailsSelfService_TopLinesRetrieved(Pop3Socket* socket, int number, const QByteArray& message);
    void SocketReceiveMailsSelfService_ServerError(Pop3Socket* socket, int code, const QString& text);
    void SocketReceiveMailsSelfService_Disconnected(Pop3Socket* socket);
    void SocketSendMailsSelfService_ConnectionEstablished(SmtpSocket* socket, const QString& greeting);
    void SocketSendMailsSelfService_Error(SmtpSocket* socket);
    void SocketSendMailsSelfService_MailSent(SmtpSocket* socket);
    bool SocketSendMailsSelfService_SendProgress(SmtpSocket* socket, qint64 bytesSent, qint64 bytesLeft);
    void SocketSendMailsSelfService_ServerError(SmtpSocket* socket, int code, const QString& text,
                                                const MailEnvelope& message);
    void SocketSendMailsSelfService_MessageSent(SmtpSocket* socket, const MailEnvelope& message);

Q_SIGNALS:
    // The progress text may have changed (the watch shows GetSelfServiceStatus).
    void ProgressChanged();

private:
    enum class Phase {
        Idle, Start, WaitLogin, WaitUniqueIds, Retrieve, WaitRetrieval, Handle, WaitQuit, Search, ListScheduled,
        Replies, WaitReplies, ScheduledNext, WaitScheduled, SettleScheduled, Finishing, Done
    };
    SelfServiceProgress& P() { return *Progress; }
    void SetStatus(EngineStatus status);
    bool End(EngineStatus status);            // writes the end state; the thread ends
    void NoteFailureCause(const QString& cause);  // the first cause of a failed connection stays
    bool DatabaseFailure(const QString& what, const EngineFailure& failure);
    bool NetworkUp() const;
    bool Cancelled() const;
    void Pop3Failed(const QString& cause);  // the receiving socket failed: the run with it

    bool StartRun();
    bool WaitLogin();
    bool HandleOne();
    // Steps the commit of the last mail's unit (at once when wait); true while it still
    // waits for the disk. Once it is committed the mail is marked for deletion; a failed
    // commit keeps the mail and ends the run as a database failure.
    bool UnitPending(bool wait);
    bool SearchStep();
    bool ListScheduled();
    void ConfigureSmtp();
    bool StartReplies();
    bool WaitReplies();
    bool StartScheduled();
    bool WaitScheduled();
    bool SettleScheduled();
    bool FinishStep(bool wait);

    QPointer<SmtpSocket> m_smtp;
    Phase m_phase = Phase::Idle;
    QDateTime m_runDate;

    // The mails and their handling.
    CommandMailRetrieval m_retrieval{MailsReceived};
    int m_counter = 0;
    std::unique_ptr<CommandUnit> m_unit;  // the unit whose commit is under way
    HandledMailsPrune m_prune;  // the records of mails gone from the mailbox
    int m_unitMail = 0;                   // its mail's POP3 number

    // Search.
    std::unique_ptr<ScheduledMailingsSearch> m_search;

    ReplyQueue m_replies;  // its failures are the run's
    bool m_loginWithheld = false;  // no log-in over an unencrypted connection outside loopback

    ScheduledSend m_scheduled;  // the scheduled mailing being sent

    // The end: the clean-up of the profiles after a finished run.
    std::unique_ptr<ProfileCleanupRun> m_cleanup;
    RunDateStamp m_stamp;
    bool m_finished = false;
    bool m_finishOk = true;
    bool m_cancelledBeforeEnd = false;  // a cancellation asked later is the quit's
};
