/*
 * Sends the replies stored in CommandMails one at a time over SMTP and deletes those that are done
 * with. An identifier moves from m_ids through m_ahead (message read) to m_inFlight (handed to the
 * socket). Settle then counts the outcome, and a sent or expired reply goes on to m_due and, while
 * its deletion commits, to m_underWay. Load comes first, SendNext hands over the next reply once
 * TakeInFlight has cleared the last, and EndRemovals finishes the deletions at the end of the run.
 */
#include "selfservice/ReplyQueue.h"

#include "mail/OutgoingMessage.h"
#include "platform/DateTimes.h"
#include "database/AsideSyncedTransaction.h"
#include "transport/SmtpSocket.h"
#include "selfservice/SelfServiceClock.h"
#include "selfservice/SelfServiceProgress.h"
#include "settings/AppState.h"
#include "settings/Settings.h"
#include "storage/MyLog.h"

#include <utility>

namespace {
// Replies read ahead of the socket, and read again once half of them went out.
constexpr qsizetype kRepliesAhead = 32;

// Empty when the engine recorded no failure, so the report then carries no reason.
QString Why(const EngineFailure& failure) { return failure.Failed() ? EngineErrorText(failure) : QString(); }
}  // namespace

// The callback's last argument is true for failures during the run and false for those met while
// ending.
ReplyQueue::ReplyQueue(Failed failed) : m_failed(std::move(failed)) {}
ReplyQueue::~ReplyQueue() = default;

// Leaves m_due, m_underWay and m_removal alone: deletions already asked for are not forgotten
// here.
void ReplyQueue::Clear() {
    m_ids.clear();
    m_ahead.clear();
    m_added.clear();
    m_inFlight.clear();
}

// Reads only the identifiers, in rowid order; the messages follow in ReadAhead. Returns nullopt
// when the read fails and 0 for an empty queue, in both cases with the progress untouched. The
// identifiers are appended to those m_ids already holds.
std::optional<int> ReplyQueue::Load(SelfServiceProgress& p) {
    Database& db = App().DBMailArchive;
    bool ok = false;
    const auto rows = db.Select(QStringLiteral("SELECT Identifier FROM CommandMails ORDER BY rowid"), {}, &ok);
    if (!ok) {
        m_failed(QStringLiteral("The queued replies could not be read"), Why(db.LastFailure()), true);
        return std::nullopt;
    }
    const int n = int(rows.size());
    if (n == 0) return 0;
    p.sendingReplies = true;
    p.repliesTotal = n;
    p.repliesPending = n;
    for (const DatabaseRow& row : rows) m_ids << row.Text(QStringLiteral("Identifier"));
    return n;
}

// Returns false when a read fails or the run has ended. True does not promise a reply in m_ahead,
// as the rows may be gone or unreadable.
bool ReplyQueue::ReadAhead(SelfServiceProgress& p) {
    Database& db = App().DBMailArchive;
    while (m_ahead.size() < kRepliesAhead && !m_ids.isEmpty() && !IsRunEndState(p.status)) {
        const QString id = m_ids.takeFirst();
        bool ok = false;
        const auto rows = db.Select(QStringLiteral("SELECT RawMessage, AdditionDate FROM CommandMails WHERE Identifier = ?"),
                                    {id}, &ok);
        if (!ok) {
            m_failed(QStringLiteral("The queued reply %1 could not be read").arg(id), Why(db.LastFailure()), true);
            return false;
        }
        if (rows.isEmpty()) {  // gone meanwhile
            --p.repliesPending;
            continue;
        }
        // Noted before the message is parsed, because Settle needs the date to decide whether an
        // unreadable reply has expired.
        m_added.insert(id, rows.first().Text(QStringLiteral("AdditionDate")));
        const QByteArray raw = rows.first().Text(QStringLiteral("RawMessage")).toUtf8();
        const OutgoingMessage message = OutgoingMessage::Parse(raw);
        MailEnvelope envelope;
        envelope.identifier = id;
        if (message.IsNull() || message.Recipients().isEmpty()) {
            MyLog::Write(QStringLiteral("Error"),
                         QStringLiteral("WMain.SocketSendMailsSelfService: The queued reply %1 cannot be read.").arg(id));
            // Treated like a refused reply: deleted if expired, otherwise counted as failed and
            // left in the table.
            Settle(p, id, false);
            continue;
        }
        envelope.sender = message.SenderAddress();
        envelope.recipients = message.Recipients();
        envelope.raw = raw;
        m_ahead.append(envelope);
    }
    return !IsRunEndState(p.status);
}

bool ReplyQueue::ReadAheadWhenLow(SelfServiceProgress& p) {
    // With 17 or more ahead nothing is read; at 16 ReadAhead fills up to 32 again.
    if (m_ahead.size() > kRepliesAhead / 2 || m_ids.isEmpty()) return true;
    return ReadAhead(p);
}

// Returns true only when a reply was handed to the socket. False can mean one is still in flight,
// a deletion is committing, the queue is empty or the run is stopping.
bool ReplyQueue::SendNext(SelfServiceProgress& p, SmtpSocket* smtp) {
    while (m_inFlight.isEmpty() && p.status == EngineStatus::SendingReplies && !p.cancellationRequested) {
        if (StepRemovals(p)) return false;  // the steps come back once it is through
        // The loop looks again after a read, since ReadAhead can succeed and still leave m_ahead
        // empty.
        if (m_ahead.isEmpty()) {
            if (m_ids.isEmpty() || !ReadAhead(p)) return false;
            continue;
        }
        const MailEnvelope envelope = m_ahead.takeFirst();
        // Set before the socket is called, so that TakeInFlight knows the identifier however early
        // the answer comes.
        m_inFlight = envelope.identifier;
        smtp->AppendMessage(envelope);
        smtp->SendMail();
        return true;
    }
    return false;
}

// Clearing the identifier makes a repeated answer for the same reply fail the test, so a caller
// that checks here settles it once.
bool ReplyQueue::TakeInFlight(const QString& identifier) {
    if (identifier != m_inFlight) return false;
    m_inFlight.clear();
    return true;
}

void ReplyQueue::Settle(SelfServiceProgress& p, const QString& identifier, bool sent) {
    --p.repliesPending;
    if (sent) {
        ++p.repliesSent;
        Remove(p, identifier, QStringLiteral("The sent reply %1 could not be removed from the queue").arg(identifier));
        return;
    }
    // A refused reply is dropped once it has waited longer than the authentication period.
    const QDateTime cutoff = SelfServiceClock::Now().addDays(-Settings::AuthenticationPeriodDays());
    const auto added = m_added.constFind(identifier);
    if (added == m_added.cend()) return;  // no such row: only the pending count changes
    // Compared as text, so both dates must have the same form. With a period of 3 days, a reply
    // added 3 days and a second ago expires, while one added exactly 3 days ago stays. Remove
    // erases the entry behind "added", which must not be read after it.
    if (*added < SqlDateTime(cutoff)) {
        Remove(p, identifier, QStringLiteral("The expired reply %1 could not be removed from the queue").arg(identifier));
        ++p.repliesExpired;
    } else {
        ++p.repliesFailed;
    }
}

// Only queues the deletion and tries to start it. If another is still committing, this one waits
// in m_due for a later step.
void ReplyQueue::Remove(const SelfServiceProgress& p, const QString& identifier, const QString& failure) {
    m_added.remove(identifier);
    m_due.append({identifier, failure});
    (void)StepRemovals(p);
}

// Returns true only while a commit is still working. One batch commits at a time: if A is
// committing when B and C are settled, these two wait in m_due and then go in one transaction.
bool ReplyQueue::StepRemovals(const SelfServiceProgress& p, bool ending) {
    if (m_removal) {
        QString why;
        const AsideSyncedTransaction::State state = AsideSyncedTransaction::EndPieceOf(m_removal, &why);
        if (state == AsideSyncedTransaction::State::Working) return true;
        if (state == AsideSyncedTransaction::State::Failed) {
            // The rows stay queued: the next run sends those replies again.
            const QString what = m_underWay.value(0).second;
            m_underWay.clear();
            m_failed(what, why, !ending);
            // During the run a failed commit ends the step with m_due kept; at the ending the
            // waiting ones still get their turn.
            if (!ending) return false;
        }
        m_underWay.clear();
    }
    if (m_due.isEmpty() || (!ending && IsRunEndState(p.status))) return false;
    // Those settled meanwhile (refused ones while the last commits) leave the queue
    // together; the commit begins now, so that no statement of the window meets the
    // transaction open.
    Database& db = App().DBMailArchive;
    auto removal = std::make_unique<AsideSyncedTransaction>(db);
    const bool removed = removal->BeginWith([&] {
        // The first failed deletion gives up the whole batch, so its rows stay together in the
        // table.
        for (const auto& [identifier, failure] : std::as_const(m_due))
            if (!db.Exec(QStringLiteral("DELETE FROM CommandMails WHERE Identifier = ?"), {identifier})) return false;
        return true;
    });
    if (!removed) {
        // Copied before the rollback, which uses the same connection and could replace its last
        // failure.
        const EngineFailure detail = db.LastFailure();
        removal.reset();  // rolled back
        const QString what = m_due.value(0).second;
        // During the run the batch stays in m_due for another try; at the ending it is dropped, so
        // that it is not reported twice.
        if (ending) m_due.clear();
        m_failed(what, ending ? EngineErrorText(detail) : Why(detail), !ending);
        return false;
    }
    m_removal = std::move(removal);
    m_underWay = std::exchange(m_due, {});
    // This second call finds m_removal set and begins the commit. It goes no deeper when that ends
    // at once, as m_due was just emptied.
    return StepRemovals(p, ending);
}

// Does not return while a commit is under way: EndNow brings it to its end here instead of piece
// by piece.
void ReplyQueue::EndRemovals() {
    if (m_removal) {
        const AsideSyncedTransaction::State state = m_removal->EndNow();
        if (state == AsideSyncedTransaction::State::Failed) m_failed(m_underWay.value(0).second, m_removal->Failure(), false);
        m_removal.reset();
        m_underWay.clear();
    }
    // Settled but not yet begun: at the run's end they leave the queue here.
    Database& db = App().DBMailArchive;
    // The list is emptied before the loop. Each row is deleted by its own statement, so one
    // failure is reported with its own text and the others still go.
    for (const auto& [identifier, failure] : std::exchange(m_due, {}))
        if (!db.Exec(QStringLiteral("DELETE FROM CommandMails WHERE Identifier = ?"), {identifier}))
            m_failed(failure, EngineErrorText(db.LastFailure()), false);
}
