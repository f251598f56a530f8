#pragma once
// The background send of a mailing, a resumed mailing or a preview: a headless engine
// whose Step() the thread "ThreadSendMailing" calls between events, and whose socket
// handlers receive the events of "SocketSendMailing". It reports through its typed
// progress, which the watch timer, the progress text, the activity window and the quit
// path read.
//
// A run: Begin() (the headless part of every starter) puts a fresh progress in
// place and stages the attachments; the steps select the recipients,
// record them (a new mailing's Archive row is inserted with its recipients in one
// transaction, then the recipient journal), read the attachments once, set the socket
// up and hand it the first message. Each outcome is recorded in the journal before the next message is
// built and handed over, so one message at a time is on the wire and in memory. Once
// the run is in an end state, EndStep() ends it (the watch timer calls it on each tick,
// the tests in their wait): the socket stops and the thread's steps write the Archive
// row from the journal a piece at a time (sending/SettleRun).
#include "mail/OutgoingMessage.h"
#include "database/AsideSyncedTransaction.h"
#include "platform/CooperativeThread.h"
#include "platform/EngineStatus.h"
#include "transport/MailTransport.h"
#include "transport/SmtpSocket.h"
#include "sending/QualityBatch.h"
#include "sending/RefusalPolicy.h"
#include "sending/SendJournal.h"
#include "sending/SendProgress.h"
#include "sending/SendRequest.h"
#include "sending/SendSelection.h"
#include "sending/SettleRun.h"
#include "storage/ArchiveMaintenance.h"
#include "storage/ArchiveNotSent.h"
#include "settings/AppState.h"

#include <QElapsedTimer>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class SendEngine : public QObject {
    Q_OBJECT
public:
    explicit SendEngine(QObject* parent = nullptr);
    // A batch of quality changes still being committed is committed at once (QualityBatch).
    ~SendEngine() override;

    // The current or last run's progress; none before the first run.
    std::shared_ptr<SendProgress> Progress;
    MailAttachments Attachments;     // ThreadSendMailingAttachments

    // The socket the engine sends through (bound with the background objects).
    void SetSocket(SmtpSocket* socket) { m_socket = socket; }
    SmtpSocket* Socket() const { return m_socket; }

    // The headless part of a starter: a new progress in state PreparingMailing with the
    // inputs of the source, the attachments staged in Workspace/ActiveMailing/Attachments
    // (their sizes added to the mailing's size), and for a resume the row set "ACTIVE". A
    // resume whose row is missing, or attachments that cannot be staged, end the run at
    // once in state MailDatabaseFailure (the watch timer shows it); false then.
    [[nodiscard]] bool Begin(const SendRequest& request);
    const SendRequest& Request() const { return m_request; }

    // The run's state (Waiting before the first run). The watch timer sets the ends it
    // decides (a cancel, a lost network) through SetStatus.
    EngineStatus Status() const;
    void SetStatus(EngineStatus status);
    // The states a run ends in: Finished, MailDatabaseFailure, NetworkFailure, Cancelled.
    static bool IsEndState(EngineStatus status) {
        return status == EngineStatus::Finished || status == EngineStatus::MailDatabaseFailure ||
               status == EngineStatus::NetworkFailure || status == EngineStatus::Cancelled;
    }

    // One step of the send; true while more steps follow.
    [[nodiscard]] bool Step();

    // True while a message handed to the socket may still report its outcome: the
    // socket still holds it (after a cancel it keeps only a message already begun).
    bool MessageInFlight() const { return m_inFlight >= 0 && m_socket && m_socket->MessageCount() > 0; }

    // The end of a run in an end state, a part per call, until it returns Ended:
    //   - after a cancel the message on the wire finishes first and its outcome is
    //     recorded (Waiting meanwhile; the socket's time-out bounds the wait);
    //   - then the socket stops (QUIT after a success, a cancel's connection after its
    //     last message, at once otherwise), the thread's sending stops, the pending
    //     quality changes are applied, and for an archive source the thread is run again
    //     to settle the Archive row from the journal a piece per step (Settling);
    //   - Ended once that is done; SettledResult() then gives what it wrote. A thread
    //     stopped before the settling was done leaves its rest to the next call.
    // A run not (yet) in an end state gives Waiting and is left as it is.
    enum class EndState { Waiting, Settling, Ended };
    EndState EndStep(CooperativeThread* thread);

    // Ends the run's bookkeeping at once: the pending quality changes are applied and,
    // for an archive source, the Archive row is settled from the journal. Returns what
    // the settle wrote (not ok for a preview, a second call, or when it could not be
    // settled).
    SendJournal::SettleResult Settle();
    // The same in steps: applies the pending quality changes and, when there is a row to
    // settle (or active mailings to pause), makes Step() settle it a piece at a time (true
    // then; the thread is run again to step it). SettledResult() gives what it wrote once done.
    bool BeginSettle();
    bool Settling() const { return m_phase == Phase::Settling; }
    // The window's sends: a run that finished sets every mailing still "ACTIVE" to
    // "PAUSED" as the last part of its settling (PauseActiveMailings, its commit's waits
    // a worker's), before the pages read the archive again.
    void SetPausesActiveMailings(bool pauses) { m_pausesActiveMailings = pauses; }
    SendJournal::SettleResult SettledResult() const;
    // What the settling of a run that ended in the state counts it as: its own end (it
    // finished, or the user cancelled it), or an interruption (any end the user did not
    // choose), whose recorded refusals the program's own continuation does not send to again.
    static SettleAfter EndedBy(EngineStatus status);

    // Time spent in the outcome writes, quality batches and the settle (benchmarks).
    qint64 BookkeepingNanoseconds() const { return m_bookkeepingNs; }

    // The queued-message identity of recipient position n (MailEnvelope::identifier).
    static QString MessageIdentifier(int position) { return QString::number(position); }

public Q_SLOTS:
    void SocketSendMailing_ConnectionEstablished(SmtpSocket* socket, const QString& greeting);
    void SocketSendMailing_Error(SmtpSocket* socket);
    void SocketSendMailing_MailSent(SmtpSocket* socket);
    void SocketSendMailing_MessageSent(SmtpSocket* socket, const MailEnvelope& message);
    void SocketSendMailing_ServerError(SmtpSocket* socket, int code, const QString& text, const MailEnvelope& message);
    bool SocketSendMailing_SendProgress(SmtpSocket* socket, qint64 bytesSent, qint64 bytesLeft);

private:
    enum class Phase { Select, Record, LoadAttachments, HandOver, Settling, Done };
    bool IsArchiveSource() const;
    bool IsPreview() const;
    void Fail(EngineStatus status);
    // The socket's part of the end: QUIT after a success, after a cancel once the
    // message on the wire has finished, at once otherwise.
    void StopSocket();
    void SettleRest();
    bool SelectionRead();  // false while the recipients are still being read
    // Once a resume's withdrawn recipients are on the disk: the log's account of them (once).
    void LogWithdrawn();
    bool SelectRecipients();
    bool RecordRecipients();
    // A change of the run's Archive row (a new mailing's row, a resume's state or counters):
    // begun and written now in a transaction whose commit waits for the disk on a worker;
    // false (nothing written) when the transaction or a write failed.
    bool StartRowCommit(const std::function<bool()>& writes);
    // A piece of that commit: Working while it waits, Failed once the run failed (logged).
    AsideSyncedTransaction::State EndRowCommit();
    // A stop's end of the Archive row whose commit is under way: one piece of it (Working
    // while it waits for the disk on its worker), or all of it with wait (a caller that
    // cannot take steps). Stored or not, it is logged as the run's row.
    AsideSyncedTransaction::State StopRowCommit(bool wait);
    // A piece of the Archive row's commit, then the recording begun; false once the run failed.
    bool EndArchiveRow();
    void ArchiveRowFailed(int code, const QString& message);
    // The recipients into the send journal, a few thousand a step from the next.
    void StartRecording();
 // the Archive row with its recipients; the journal's recording begun
    bool LoadAttachments();
    void ConfigureSocket();
    void SendNext();
    // The next message once the worker that holds it back has ended. Why it waits: a worker's checkpoint of the journal, or the commit of a
    // quality batch (the profiles' connection is the worker's).
    enum class HeldFor { Checkpoint, QualityCommit };
    void HoldHandOver(HeldFor reason);
    void PrepareNext();
    // A refusal keeps the server's reply (code and text) with the outcome.
    bool RecordOutcome(int position, bool delivered, int code = 0, const QString& text = QString());
    int PositionOf(const MailEnvelope& message) const;
    // The run ends with a network failure for the cause given (English, ConnectionFailures'
    // words), which the activity window shows.
    void FailForServer(const QString& cause);
    // The refusals the policy decided, recorded as their recipients' in its order; false
    // once a record failed (the rest then stay pending).
    bool RecordRefusals(const QList<RefusalPolicy::Refusal>& refusals);
    // The run pauses for the policy's cause, its recipients pending (logged).
    void PauseFor(const QString& cause);

    QPointer<SmtpSocket> m_socket;
    SendRequest m_request;
    Phase m_phase = Phase::Done;
    SendSelection m_selection;  // who the run sends to
    QStringList m_recipients;
    QVector<QString> m_coupons;  // the code drawn for each position ("" when none)
    // The codes this mailing has given or is giving (a resumed one's stored codes too):
    // a code is drawn again while it is among them.
    QSet<QString> m_givenCoupons;
    bool m_withCoupons = false;  // the subject or a body holds the coupon placeholder
    int m_next = 0;
    int m_inFlight = -1;
    // The message of position m_next, built while the one before travels to the server.
    struct Prepared {
        int position = -1;
        MailEnvelope envelope;
        QString coupon;
        bool failed = false;  // it could not be built: reported when its turn comes
        QString error;
    };
    std::optional<Prepared> m_prepared;
    bool m_loginWithheld = false;
    RefusalPolicy m_refusals;
    bool m_settled = false;
    std::unique_ptr<SettleRun> m_settleRun;
    bool m_pausesActiveMailings = false;
    bool m_handOverHeld = false;
    quint64 m_handOverHolds = 0;  // counts the holds: an end told for an older one is no one's
    std::unique_ptr<ActiveMailingsPause> m_pause;  // after a finished run, once the row is settled
    // Where EndStep() stands: the run still sending, its last message awaited after a
    // cancel, its row being settled, or ended.
    enum class End { Running, LastMessage, Settling, Ended };
    End m_end = End::Running;
    // The recording of the run's recipients in the journal, while it goes on.
    std::unique_ptr<SendJournal::RecordRun> m_recording;
    // The run's Archive row while a change of it goes to the disk aside.
    std::unique_ptr<AsideSyncedTransaction> m_archiveRow;
    QualityBatch m_quality;
    qint64 m_bookkeepingNs = 0;
};
