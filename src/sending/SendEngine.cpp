#include "sending/SendEngine.h"

#include "settings/Settings.h"

#include <climits>

#include "mail/CouponCodes.h"
#include "sending/RecipientMessage.h"
#include "mail/SendBookkeeping.h"
#include "platform/DateTimes.h"
#include "sending/ActiveAttachments.h"
#include "sending/QualityBatch.h"
#include "sending/RefusalPolicy.h"
#include "sending/SendSelection.h"
#include "sending/SendJournal.h"
#include "storage/Identifiers.h"
#include "storage/MyLog.h"
#include "storage/SendJournalCheckpoints.h"
#include "mail/MailServerSetup.h"
#include "database/WorkerEnds.h"
#include "transport/ConnectionFailures.h"

#include <QSet>

#include <algorithm>
#include <utility>

namespace {
void LogError(const QString& line) { MyLog::Write(QStringLiteral("Error"), line); }

// Counts the time of the engine's bookkeeping writes.
class Stopwatch {
public:
    explicit Stopwatch(qint64& total) : m_total(total) { m_timer.start(); }
    ~Stopwatch() { m_total += m_timer.nsecsElapsed(); }

private:
    qint64& m_total;
    QElapsedTimer m_timer;
};
}  // namespace

SendEngine::SendEngine(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("SendEngine")); }

SendEngine::~SendEngine() = default;

bool SendEngine::IsArchiveSource() const {
    return HasArchiveRow(m_request.source);
}
bool SendEngine::IsPreview() const { return m_request.source == SendSource::Preview; }
EngineStatus SendEngine::Status() const { return Progress ? Progress->status : EngineStatus::Waiting; }
void SendEngine::SetStatus(EngineStatus status) {
    if (Progress) Progress->status = status;
}

void SendEngine::Fail(EngineStatus status) {
    SetStatus(status);
    m_phase = Phase::Done;
}

bool SendEngine::Begin(const SendRequest& request) {
    m_request = request;
    m_phase = Phase::Select;
    m_recipients.clear();
    m_coupons.clear();
    m_givenCoupons.clear();
    m_withCoupons = false;
    m_next = 0;
    m_inFlight = -1;
    m_prepared.reset();
    m_loginWithheld = false;
    m_refusals.Reset();
    m_settled = false;
    m_settleRun.reset();
    m_pause.reset();
    m_handOverHeld = false;
    m_end = End::Running;
    m_recording.reset();
    m_selection.Reset();
    m_quality.Reset();
    m_bookkeepingNs = 0;
    Attachments.clear();
    Progress = std::make_shared<SendProgress>();
    SendProgress& p = *Progress;
    p.status = EngineStatus::PreparingMailing;
    p.startTime = MicrosecondClock();

    const bool resume = request.source == SendSource::Archive;
    QVariant storedAttachments;
    if (resume) {
        bool ok = false;
        const auto rows = App().DBMailArchive.Select(
            QStringLiteral("SELECT Subject, MessageBodyText, MessageBodyHTML, TargetList, Language, Attachments "
                           "FROM Archive WHERE Identifier = ?"),
            {request.archiveId}, &ok);
        m_request.subject.clear();  // until the row is read
        p.mailingSize = 1024;
        if (!ok || rows.isEmpty()) {
            LogError(QStringLiteral("WMain.SendMailing: The mailing %1 could not be read from the archive.")
                         .arg(request.archiveId));
            Fail(EngineStatus::MailDatabaseFailure);
            return false;
        }
        const DatabaseRow& row = rows.first();
        m_request.subject = row.Text(QStringLiteral("Subject"));
        m_request.bodyText = row.Text(QStringLiteral("MessageBodyText"));
        m_request.bodyHtml = row.Text(QStringLiteral("MessageBodyHTML"));
        m_request.hasHtml = true;
        m_request.targetList = row.Text(QStringLiteral("TargetList"));
        m_request.language = row.Text(QStringLiteral("Language"));
        storedAttachments = row.Value(QStringLiteral("Attachments"));
    } else if (request.source == SendSource::Mailing) {
        if (m_request.archiveId.isEmpty()) m_request.archiveId = CreateUniqueIdentifier(false, false, true);
    }
    p.subject = m_request.subject;
    quint64 size = quint64(m_request.subject.size() + m_request.bodyText.size() +
                           (m_request.hasHtml ? m_request.bodyHtml.size() : 0) + 1024);

    // The attachments of the run: a fresh copy, so that editing the page meanwhile
    // changes nothing of what is sent.
    const bool staged =
        ActiveAttachments::Stage(resume, storedAttachments, m_request.archiveId, request.attachmentFolder);
    p.mailingSize = size + ActiveAttachments::Size();
    if (!staged) {
        Fail(EngineStatus::MailDatabaseFailure);
        return false;
    }
    if (!resume && !IsPreview() && !m_request.packedAttachments.isValid()) {
        // A new mailing without a stored value keeps the staged copy: the files the
        // archive holds are the files sent.
        const std::optional<QVariant> packed = ActiveAttachments::Pack();
        if (!packed) {
            Fail(EngineStatus::MailDatabaseFailure);
            return false;
        }
        m_request.packedAttachments = *packed;
    }
    // The row's new state is committed aside; the first step waits for it on the disk, so
    // that it is there before anything else of the run.
    if (resume && !StartRowCommit([this] {
            return App().DBMailArchive.Exec(QStringLiteral("UPDATE Archive SET MailingStatus = 'ACTIVE' WHERE "
                                                           "Identifier = ?"),
                                            {m_request.archiveId}) &&
                   App().DBMailArchive.Changes() == 1;
        })) {
        LogError(QStringLiteral("WMain.SendMailing: The mailing %1 could not be marked as active: ")
                     .arg(m_request.archiveId) +
                 EngineErrorText(App().DBMailArchive.LastFailure()));
        Fail(EngineStatus::MailDatabaseFailure);
        return false;
    }
    return true;
}

bool SendEngine::Step() {
    if (!Progress || Status() != EngineStatus::PreparingMailing) {
        // A run that the watch timer has already ended (or one never begun); a recording
        // of its recipients stops (the rows so far are all pending: its settle keeps them so).
        if (m_phase != Phase::HandOver && m_phase != Phase::Settling) m_phase = Phase::Done;
        m_recording.reset();
        // An Archive row whose commit is under way is stored whole, as a row committed
        // before the stop would be (its recipients all pending): its end is taken in steps,
        // the thread resting until the worker's end, before anything settles the row.
        if (m_archiveRow && StopRowCommit(false) == AsideSyncedTransaction::State::Working) return true;
    }
    switch (m_phase) {
    case Phase::Select:
        // A resume's new state on the disk first.
        if (m_archiveRow) return EndRowCommit() != AsideSyncedTransaction::State::Failed;
        if (!SelectionRead()) return true;
        if (!SelectRecipients()) return false;
        m_phase = IsArchiveSource() ? Phase::Record : Phase::LoadAttachments;
        return true;
    case Phase::Record: {
        // The Archive row first, in a step of its own.
        if (!m_recording) return RecordRecipients();
        Stopwatch watch(m_bookkeepingNs);
        // The journal's rows a few thousand per step.
        if (m_recording->Step()) return true;
        const bool recorded = m_recording->Recorded();
        m_recording.reset();
        if (!recorded) {
            Fail(EngineStatus::MailDatabaseFailure);
            return false;
        }
        m_phase = Phase::LoadAttachments;
        return true;
    }
    case Phase::LoadAttachments:
        if (!LoadAttachments()) return false;
        m_phase = Phase::HandOver;
        return true;
    case Phase::HandOver: {
        m_phase = Phase::Done;
        if (Status() != EngineStatus::PreparingMailing) return false;
        if (m_request.source == SendSource::Archive && m_recipients.isEmpty()) {
            // Every recipient had withdrawn: nothing to send, no server to ask.
            SetStatus(EngineStatus::Finished);
            return false;
        }
        if (!m_socket) return false;
        ConfigureSocket();
        Progress->messagesPrepared = 0;
        SetStatus(EngineStatus::SendingMails);
        SendNext();
        if (Status() == EngineStatus::SendingMails) m_socket->SendMail();
        return false;
    }
    case Phase::Settling: {
        Stopwatch watch(m_bookkeepingNs);
        // The last quality changes first: their waits for the disk are a worker's.
        if (!m_quality.Stored(false)) {
            (void)WorkerEnds::RestWhileWaiting(m_quality.UnderWay());
            return true;
        }
        if (m_settleRun && m_settleRun->Step()) {
            m_settleRun->RestWhileWaiting();
            return true;
        }
        if (m_pause && m_pause->Step()) {
            if (m_pause->Waiting()) WorkerEnds::RestUntilNextAsideEnd();
            return true;
        }
        m_phase = Phase::Done;
        return false;
    }
    case Phase::Done:
        return false;
    }
    return false;
}

bool SendEngine::SelectionRead() { return m_selection.Read(m_request); }

void SendEngine::LogWithdrawn() { m_selection.LogWithdrawn(m_request); }

bool SendEngine::SelectRecipients() {
    QStringList recipients;
    bool ok = true;
    const SendSource source = m_request.source;
    if (source == SendSource::Mailing || source == SendSource::Archive) {
        ok = m_selection.Take(source, recipients);
        if (ok && source == SendSource::Archive) Progress->recipientsNotSent = m_selection.Withdrawn();
    } else if (IsPreview()) {
        recipients << Settings::Text(SettingKey::AdminEMailAddress);
    }
    if (!ok) {
        LogError(QStringLiteral("WMain.SendMailing: The recipients of the mailing could not be selected."));
        Fail(EngineStatus::MailDatabaseFailure);
        return false;
    }
    static const QString token = QStringLiteral("<.CouponCode>");
    m_withCoupons = m_request.subject.contains(token, Qt::CaseInsensitive) ||
                    m_request.bodyText.contains(token, Qt::CaseInsensitive) ||
                    m_request.bodyHtml.contains(token, Qt::CaseInsensitive);
    if (m_withCoupons && source == SendSource::Archive) {
        // A resumed mailing's earlier recipients keep their codes.
        const auto given = App().DBMailArchive.Select(
            QStringLiteral("SELECT CouponCode FROM Extras WHERE MailingIDTag = ?"), {m_request.archiveId}, &ok);
        if (!ok) {
            LogError(QStringLiteral("WMain.SendMailing: The coupon codes of the mailing could not be read."));
            Fail(EngineStatus::MailDatabaseFailure);
            return false;
        }
        m_givenCoupons.reserve(given.size() + recipients.size());
        for (const DatabaseRow& row : given) m_givenCoupons.insert(row.Value(0).toString());
    } else if (m_withCoupons) {
        m_givenCoupons.reserve(recipients.size());
    }
    m_recipients = recipients;
    m_coupons = QVector<QString>(recipients.size());
    SendProgress& p = *Progress;
    p.recipientsTotal = recipients.size();
    p.recipientsPending = recipients.size();
    p.recipientsSent = 0;
    p.recipientsFailed = 0;
    p.messagesPrepared = 0;
    return true;
}

bool SendEngine::RecordRecipients() {
    if (m_archiveRow) return EndArchiveRow();
    Database& archive = App().DBMailArchive;
    const QString& id = m_request.archiveId;
    Stopwatch watch(m_bookkeepingNs);
    if (m_request.source == SendSource::Mailing) {
        // The row never exists without its recipients.
        // Joined in place: at a list of hundreds of thousands a temporary per address costs
        // tens of milliseconds of the step.
        qsizetype length = 0;
        for (const QString& address : std::as_const(m_recipients)) length += address.size() + 1;
        QString pending;
        pending.reserve(length);
        for (const QString& address : std::as_const(m_recipients)) {
            pending += address;
            pending += u'|';
        }
        const QVariant attachments =
            m_request.packedAttachments.isValid() ? m_request.packedAttachments : QVariant(QStringLiteral("None"));
        const bool inserted = StartRowCommit([&] {
            return archive.Exec(
                QStringLiteral("INSERT INTO Archive (Identifier, Subject, MessageBodyText, MessageBodyHTML, "
                               "Attachments, TargetList, Language, RecipientsPending, RecipientsSuccess, "
                               "RecipientsFailed, MailsTotal, MailsSent, MailingOrigin, MailingStatus, "
                               "AdditionDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '', '', ?, '0', 'USER', 'ACTIVE', ?)"),
                {id, m_request.subject, m_request.bodyText, m_request.bodyHtml, attachments, m_request.targetList,
                 m_request.language, pending, QString::number(m_recipients.size()), SqlDateTimeNow()});
        });
        if (!inserted) {
            ArchiveRowFailed(archive.ErrorCode(), archive.ErrorMessage());
            return false;
        }
        // The next steps take its end, then record the recipients.
        return EndArchiveRow();
    }
    // A resume's counters, committed aside as a new row is, and with them (first, so
    // that the counters count without them) those who withdrew: the start makes no commit
    // of its own on this thread.
    bool setAside = true;
    if (!StartRowCommit(
            [&] { return (setAside = m_selection.SetAsideWithdrawn(id)) && UpdateArchiveCounters(id, QString()); })) {
        if (setAside)
            LogError(QStringLiteral("WMain.SendMailing: The mailing %1 could not be read from the archive.").arg(id));
        Fail(EngineStatus::MailDatabaseFailure);
        return false;
    }
    return EndArchiveRow();
}

bool SendEngine::StartRowCommit(const std::function<bool()>& writes) {
    auto row = std::make_unique<AsideSyncedTransaction>(App().DBMailArchive);
    // A failed write leaves nothing: the transaction is rolled back.
    if (!row->BeginWith(writes)) return false;
    // Its commit begins with the next step's EndStep() and waits for the disk on a worker.
    m_archiveRow = std::move(row);
    return true;
}

AsideSyncedTransaction::State SendEngine::EndRowCommit() {
    Stopwatch watch(m_bookkeepingNs);
    QString failure;
    const AsideSyncedTransaction::State state = AsideSyncedTransaction::EndPieceOf(m_archiveRow, &failure);
    if (state == AsideSyncedTransaction::State::Failed) {
        LogError(QStringLiteral("WMain.SendMailing: The mailing could not be stored in the archive (%1).").arg(failure));
        Fail(EngineStatus::MailDatabaseFailure);
    }
    return state;
}

AsideSyncedTransaction::State SendEngine::StopRowCommit(bool wait) {
    const AsideSyncedTransaction::State state = wait ? m_archiveRow->EndNow() : m_archiveRow->EndPiece();
    if (state == AsideSyncedTransaction::State::Working) return state;
    if (state == AsideSyncedTransaction::State::Failed)
        LogError(QStringLiteral("WMain.SendMailing: The mailing could not be stored in the archive (%1).")
                     .arg(m_archiveRow->Failure()));
    else
        LogWithdrawn();  // a resume's counters' commit carried them
    m_archiveRow.reset();
    return state;
}

bool SendEngine::EndArchiveRow() {
    const AsideSyncedTransaction::State state = EndRowCommit();
    if (state == AsideSyncedTransaction::State::Committed) {
        LogWithdrawn();
        StartRecording();
    }
    return state != AsideSyncedTransaction::State::Failed;
}

void SendEngine::ArchiveRowFailed(int code, const QString& message) {
    LogError(QStringLiteral("WMain.SendMailing: The mailing could not be stored in the archive: ") +
             EngineErrorText({code, message}));
    m_archiveRow.reset();
    Fail(EngineStatus::MailDatabaseFailure);
}

void SendEngine::StartRecording() {
    // A journal that is not open (none yet, or emptied by a restore or a password change)
    // is made ready aside and opened by the recording's steps.
    m_recording = std::make_unique<SendJournal::RecordRun>(m_request.archiveId, m_recipients);
    m_quality.SetRun(m_request.archiveId, m_recording->Run());
}

bool SendEngine::LoadAttachments() {
    if (ActiveAttachments::Load(Attachments)) return true;
    Fail(EngineStatus::MailDatabaseFailure);
    return false;
}

void SendEngine::ConfigureSocket() {
    m_loginWithheld = MailServerSetup::Apply(*m_socket, MailServerSetup::SmtpFrom(App().ConfigDetails),
                                             MailServerSetup::UnencryptedLogin::Withheld);
}

void SendEngine::PrepareNext() {
    m_prepared.reset();
    if (m_next >= m_recipients.size()) return;
    Prepared next;
    next.position = m_next;
    const QString& recipient = m_recipients.at(next.position);
    if (m_withCoupons) {
        next.coupon = CreateCouponCode(m_givenCoupons);
        m_givenCoupons.insert(next.coupon);
    }
    const bool preview = IsPreview();
    const OutgoingMessage message =
        BuildEmailMessage(recipient, m_request.subject, m_request.bodyText, m_request.hasHtml ? m_request.bodyHtml : QString(),
                          preview, next.coupon, preview ? QString() : m_request.targetList, Attachments);
    if (message.IsNull()) {
        next.failed = true;
        next.error = message.ErrorText();
    } else {
        next.envelope.identifier = MessageIdentifier(next.position);
        next.envelope.sender = message.SenderAddress();
        next.envelope.recipients = message.Recipients();
        next.envelope.raw = message.ToBytes();
        next.envelope.tag = next.position;
        next.envelope.callerJudgesRelaying = true;  // RefusalPolicy
    }
    m_prepared = std::move(next);
}

void SendEngine::HoldHandOver(HeldFor reason) {
    if (m_handOverHeld) return;
    m_handOverHeld = true;
    const auto handOver = [this, run = ++m_handOverHolds] {
        if (!m_handOverHeld || run != m_handOverHolds) return;  // a new run began meanwhile
        m_handOverHeld = false;
        SendNext();
        // The socket reported its queue worked through meanwhile: the message starts a
        // transfer of its own (or joins the one still open).
        if (m_inFlight >= 0 && m_socket) m_socket->SendMail();
    };
    // The worker's end hands the message over (SendNext holds it again while the reason
    // stands).
    if (reason == HeldFor::Checkpoint)
        WorkerEnds::Tell(SendJournalCheckpoints::Ending(), this, handOver);
    else
        WorkerEnds::TellNextAsideEnd(this, handOver);
}

void SendEngine::SendNext() {
    if (!Progress || !m_socket || Status() != EngineStatus::SendingMails || m_inFlight >= 0) return;
    if (Progress->cancellationRequested) return;
    if (m_next >= m_recipients.size()) return;
    if (IsArchiveSource() && SendJournalCheckpoints::WritesWait()) {
        // A worker checkpoints the journal: the next message (and its outcome's commit)
        // follows once it has ended, the window going on meanwhile.
        HoldHandOver(HeldFor::Checkpoint);
        return;
    }
    if (!m_prepared || m_prepared->position != m_next) {
        if (m_quality.WorkerMayHoldConnection()) {
            // The recipient's profile is read as the message is built (ReadRecipientData):
            // it follows once the batch's commit is done, the window going on meanwhile.
            HoldHandOver(HeldFor::QualityCommit);
            return;
        }
        PrepareNext();
    }
    Prepared current = std::move(*m_prepared);
    m_prepared.reset();
    const int position = current.position;
    if (current.failed) {
        LogError(QStringLiteral("WMain.SendMailing: The message to %1 could not be built: %2")
                     .arg(m_recipients.at(position), current.error));
        SetStatus(EngineStatus::MailDatabaseFailure);
        return;
    }
    m_coupons[position] = current.coupon;
    m_inFlight = position;
    ++m_next;
    m_socket->AppendMessage(current.envelope);
    ++Progress->messagesPrepared;
    // The following message is built while this one travels to the server, unless the
    // profiles' connection is a worker's (then when its turn comes).
    if (!m_quality.WorkerMayHoldConnection()) PrepareNext();
}

int SendEngine::PositionOf(const MailEnvelope& message) const {
    bool ok = false;
    const int position = message.identifier.toInt(&ok);
    return ok && position >= 0 && position < m_recipients.size() ? position : -1;
}

bool SendEngine::RecordOutcome(int position, bool delivered, int code, const QString& text) {
    SendProgress& p = *Progress;
    --p.recipientsPending;
    ++(delivered ? p.recipientsSent : p.recipientsFailed);
    if (!IsArchiveSource()) return true;  // a preview keeps no books
    Stopwatch watch(m_bookkeepingNs);
    if (!delivered && !m_coupons.at(position).isEmpty()) m_givenCoupons.remove(m_coupons.at(position));  // not given
    const SendJournal::State outcome = delivered ? SendJournal::Delivered : SendJournal::Refused;
    if (!SendJournal::SetOutcome(m_request.archiveId, position, outcome, delivered ? m_coupons.at(position) : QString(),
                                 delivered ? QString() : RefusalPolicy::Reply(code, text))) {
        SetStatus(EngineStatus::MailDatabaseFailure);
        return false;
    }
    // Only an outcome that the journal holds is counted: what a batch has not committed
    // when the run ends or is killed, the settling applies from there.
    m_quality.Add(m_recipients.at(position), SendJournal::QualityChange(outcome), position);
    m_quality.Flush(false);
    return true;
}

SendEngine::EndState SendEngine::EndStep(CooperativeThread* thread) {
    if (!Progress || !IsEndState(Status())) return EndState::Waiting;
    switch (m_end) {
    case End::Running:
    case End::LastMessage:
        // After a cancel the message on the wire finishes and its outcome is recorded
        // before the run settles, so that its recipient is not sent to again on resume.
        if (Status() == EngineStatus::Cancelled && MessageInFlight() && m_socket->IsConnected()) {
            if (m_end == End::Running) m_socket->FinishCurrentAndDisconnect();
            m_end = End::LastMessage;
            return EndState::Waiting;
        }
        // The socket and the thread's sending stop before the row is settled, so no
        // outcome comes after; the thread then only steps the settling.
        StopSocket();
        if (thread) thread->Kill();
        m_end = End::Settling;
        if (BeginSettle() && thread) {
            thread->Run();
            return EndState::Settling;
        }
        SettleRest();
        m_end = End::Ended;
        return EndState::Ended;
    case End::Settling:
        if (Settling() && thread && thread->IsRunning()) return EndState::Settling;
        SettleRest();
        m_end = End::Ended;
        return EndState::Ended;
    case End::Ended:
        break;
    }
    return EndState::Ended;
}

void SendEngine::StopSocket() {
    if (!m_socket) return;
    const EngineStatus status = Status();
    if (status == EngineStatus::Finished) {
        m_socket->DisconnectFromServer();
    } else if (status == EngineStatus::Cancelled) {
        if (m_socket->IsConnected()) m_socket->FinishCurrentAndDisconnect();
    } else {
        m_socket->DeleteAllMessages();
        m_socket->Close();
    }
}

void SendEngine::SettleRest() {
    Stopwatch watch(m_bookkeepingNs);
    // The settling reads the row: a stop that took no steps ends its commit first.
    if (m_archiveRow) (void)StopRowCommit(true);
    (void)m_quality.Stored(true);
    if (m_phase == Phase::Settling && m_settleRun) m_settleRun->RunToEnd();
    if (m_pause) m_pause->RunToEnd();
    m_phase = Phase::Done;
}

SendJournal::SettleResult SendEngine::Settle() {
    if (m_settled) return {};
    BeginSettle();
    SettleRest();
    return SettledResult();
}

bool SendEngine::BeginSettle() {
    if (m_settled) return false;
    m_settled = true;
    m_phase = Phase::Done;
    m_recording.reset();
    Stopwatch watch(m_bookkeepingNs);
    // The pending quality changes go with the settling's steps; without a row to settle
    // they are committed here.
    m_quality.Flush(true);
    if (m_pausesActiveMailings && Status() == EngineStatus::Finished) m_pause = std::make_unique<ActiveMailingsPause>();
    if (!IsArchiveSource() || m_request.archiveId.isEmpty()) {
        (void)m_quality.Stored(true);
        if (!m_pause) return false;
        m_phase = Phase::Settling;  // only the pause
        return true;
    }
    if (!SendJournal::Connection().IsOpen()) SendJournal::Open(App().DatabaseKey);
    m_settleRun = std::make_unique<SettleRun>(m_request.archiveId, EndedBy(Status()));
    m_phase = Phase::Settling;
    return true;
}

SettleAfter SendEngine::EndedBy(EngineStatus status) {
    // A run that finished, or that the user cancelled, ended as it was meant to; any other
    // end (a failing disk or engine, a read that failed, a lost network or server) cut it
    // off as a crash would, and the program's own continuation keeps its refusals final.
    return status == EngineStatus::Finished || status == EngineStatus::Cancelled ? SettleAfter::RunEnd
                                                                                : SettleAfter::Interruption;
}

SendJournal::SettleResult SendEngine::SettledResult() const {
    return m_settleRun && m_settleRun->Finished() ? m_settleRun->Result() : SendJournal::SettleResult();
}

// --- socket events -----------------------------------------------------------------

void SendEngine::SocketSendMailing_ConnectionEstablished(SmtpSocket* /*socket*/, const QString& /*greeting*/) {
    // Method 2 needs no extra call here: the socket's TLS set-up covers it.
    if (!Progress) return;
    Progress->smtp = SocketStatus::Connected;
    (void)RecordRefusals(m_refusals.ConnectionEstablished());
}

bool SendEngine::RecordRefusals(const QList<RefusalPolicy::Refusal>& refusals) {
    for (const RefusalPolicy::Refusal& refusal : refusals)
        if (!RecordOutcome(refusal.position, false, refusal.code, refusal.text)) return false;
    return true;
}

void SendEngine::PauseFor(const QString& cause) {
    FailForServer(cause);
    LogError(QStringLiteral("WMain.SocketSendMailing.ServerError: %1. The recipients stay pending.")
                 .arg(Progress->failureCause));
}

void SendEngine::FailForServer(const QString& cause) {
    if (Status() != EngineStatus::Cancelled) SetStatus(EngineStatus::NetworkFailure);
    Progress->smtp = SocketStatus::Failed;
    if (Progress->failureCause.isEmpty()) Progress->failureCause = cause;
}

void SendEngine::SocketSendMailing_Error(SmtpSocket* socket) {
    if (!Progress) return;
    const int code = socket ? socket->LastErrorCode() : 0;
    const bool workLeft = m_inFlight >= 0 || m_next < m_recipients.size();
    // A closed connection is no error once the work is done; with work left it is.
    if (code == MailTransport::ConnectionClosed && (!workLeft || Status() != EngineStatus::SendingMails)) return;
    m_inFlight = -1;  // its outcome is unknown: the recipient stays pending
    // Refusals still waiting for their connection's verdict stay pending with it, and so
    // do the refusals to relay that wait for one.
    m_refusals.ConnectionLost();
    // The transport's own words for the cause follow the general line.
    const QString cause = socket ? socket->LastErrorDetail() : QString();
    FailForServer(cause.isEmpty() ? MailTransport::ErrorText(code) : cause);
    // The cause when the transport knows it; the general words only when it does not.
    LogError(ConnectionFailures::FailedConnectionLogLine(QStringLiteral("WMain.SocketSendMailing.Error"),
                                                         QStringLiteral("An unspecified network error occurred"), code, cause));
}

void SendEngine::SocketSendMailing_MailSent(SmtpSocket* /*socket*/) {
    if (!Progress || Status() != EngineStatus::SendingMails || m_inFlight >= 0 || m_next < m_recipients.size()) return;
    // The last refusals had no one after them to tell them apart: they count as refusals;
    // one to relay that no delivery to its domain followed pauses the run.
    const RefusalPolicy::Verdict verdict = m_refusals.AllSent();
    (void)RecordRefusals(verdict.decided);
    if (!verdict.pauseCause.isEmpty()) PauseFor(verdict.pauseCause);
    if (Status() != EngineStatus::SendingMails) return;
    SetStatus(EngineStatus::Finished);
    Progress->smtp = SocketStatus::AllSent;
}

void SendEngine::SocketSendMailing_MessageSent(SmtpSocket* /*socket*/, const MailEnvelope& message) {
    if (!Progress) return;
    Progress->smtp = SocketStatus::MessageSent;
    const int position = PositionOf(message);
    if (position < 0) return;
    if (position == m_inFlight) m_inFlight = -1;
    (void)RecordRefusals(m_refusals.Decide());
    if (!RecordOutcome(position, true)) return;
    (void)RecordRefusals(m_refusals.Delivered(m_recipients.at(position)));
    SendNext();
}

void SendEngine::SocketSendMailing_ServerError(SmtpSocket* /*socket*/, int code, const QString& text,
                                               const MailEnvelope& message) {
    // A refused message names its recipient, as the delivery report does.
    LogError(ConnectionFailures::RefusedMessageLogLine(QStringLiteral("WMain.SocketSendMailing.ServerError"), code, text,
                                                       message.recipients));
    if (!Progress || message.IsNull()) return;  // a refused connection: Error follows
    const int position = PositionOf(message);
    if (position < 0) return;
    if (position == m_inFlight) m_inFlight = -1;
    if (m_loginWithheld) {
        // Refused because no log-in was sent: the recipient stays pending.
        LogError(QStringLiteral("WMain.SocketSendMailing.ServerError: The mail server refused the mail without a "
                                "log-in. A log-in needs an encrypted connection method (SSL/TLS or STARTTLS); the "
                                "password is never sent unencrypted."));
        FailForServer(MailTransport::ErrorText(MailTransport::EncryptionRequired) + QStringLiteral(" (") +
                      QString::number(code) + u' ' + RefusalPolicy::OneLine(text) + u')');
        return;
    }
    const RefusalPolicy::Verdict verdict = m_refusals.Refused({position, m_recipients.at(position), code, text});
    (void)RecordRefusals(verdict.decided);
    if (!verdict.pauseCause.isEmpty()) PauseFor(verdict.pauseCause);
    if (verdict.waits) {
        SendNext();
        return;
    }
    if (!RecordOutcome(position, false, code, text)) return;
    SendNext();
}

bool SendEngine::SocketSendMailing_SendProgress(SmtpSocket* /*socket*/, qint64 /*bytesSent*/, qint64 /*bytesLeft*/) {
    if (!Progress) return false;
    if (Progress->cancellationRequested) SetStatus(EngineStatus::Cancelled);
    if (Progress->smtp == SocketStatus::Failed) SetStatus(EngineStatus::NetworkFailure);
    return false;
}
