/*
 * Finds the scheduled mailings due on one day and queues them, with the day's stamp, in a single
 * transaction. Step is a small state machine: Start reads the stamp and all mailings into m_rows,
 * SearchOne turns one row at a time into an entry of m_due, WriteDay writes these entries and
 * DayStep follows the commit. Until WriteDay everything is held in memory, so giving up before it
 * needs no undoing. Every ending goes through Finish, which fixes the result that Result() hands
 * out.
 */
#include "selfservice/ScheduledMailingsSearch.h"

#include "platform/CooperativeThread.h"
#include "platform/DateTimes.h"
#include "records/RecordWrites.h"
#include "records/SendDateRules.h"
#include "selfservice/SelfServiceClock.h"
#include "settings/AppState.h"
#include "storage/Identifiers.h"
#include "storage/MyLog.h"
#include "values/ValueForms.h"

#include <QRegularExpression>
#include <optional>

namespace {
const QString kWho = QStringLiteral("QueueScheduledMailings");

void LogEngineError(const QString& step, const Database& db) {
    MyLog::Write(QStringLiteral("Error"),
                 kWho + QStringLiteral(": ") + step + QStringLiteral(": ") + EngineErrorText(db.LastFailure()));
}

// The code in the form the due test reads: "05.03" and " 5.3" as "5.3", "030" as "30".
// Empty when the code is neither a day and month nor a whole number.
QString CanonicalCode(const QString& timeCode) {
    // Both patterns limit the digits so that toInt cannot overflow: nine digits give at most
    // 999999999, which fits an int. Whether the numbers make a real day is left to IsValidCode.
    static const QRegularExpression fixed(QStringLiteral("^\\s*(\\d{1,2})\\.(\\d{1,2})\\s*$"));
    static const QRegularExpression days(QStringLiteral("^\\s*(\\d{1,9})\\s*$"));
    if (const QRegularExpressionMatch m = fixed.match(timeCode); m.hasMatch())
        return SendDateRules::FixedDateCode(m.captured(1).toInt(), m.captured(2).toInt());
    if (const QRegularExpressionMatch m = days.match(timeCode); m.hasMatch())
        return SendDateRules::DayCountCode(m.captured(1).toInt());
    return QString();
}

// The date-time of the profile's first entry for the list that receives mailings.
std::optional<QString> ReceivingEntryDate(const QString& subscriptions, const QString& label) {
    // Label and state must match in the same entry: one for this list in another state is passed
    // over, and a later one for it can still count.
    for (const ValueForms::SubscriptionEntry& e : ValueForms::ParseSubscriptions(subscriptions))
        if (e.label == label && (e.state == QLatin1String(ValueForms::kStateOk) ||
                                 e.state == QLatin1String(ValueForms::kStateOptOut)))
            return e.dateTime;
    return std::nullopt;
}
}  // namespace

QString ScheduledMailingsStamp(const QDate& day) { return day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:01"); }

ScheduledMailingsSearch::ScheduledMailingsSearch(const QDate& today) : m_today(today) {}

// Returns false so that a step can end the search and report "no more steps" in one statement. The
// count is kept for Queued alone, whatever was set before.
bool ScheduledMailingsSearch::Finish(ScheduledSearchResult::Status status) {
    m_result.status = status;
    if (status != ScheduledSearchResult::Queued) m_result.mailings = 0;
    m_finished = true;
    m_due.clear();
    m_rows.clear();
    return false;
}

// Before WriteDay the result becomes Cancelled. With the day's transaction open, its commit is
// finished on this thread instead, and the result is Queued or Failed like that of an uncancelled
// search.
void ScheduledMailingsSearch::Cancel() {
    if (m_finished) return;
    // The day's commit, once handed to its worker, is no longer the search's to undo.
    if (m_day) (void)DayStep(true);
    else Finish(ScheduledSearchResult::Cancelled);
}

bool ScheduledMailingsSearch::Start() {
    m_started = true;
    // Taken once, before the search, and written as AdditionDate into each row, so all mailings of
    // one search carry the same time however long the steps take.
    m_start = SelfServiceClock::Now();
    if (!m_today.isValid()) {
        MyLog::Write(QStringLiteral("Error"), kWho + QStringLiteral(": no valid date to search for."));
        return Finish(ScheduledSearchResult::Failed);
    }
    bool ok = false;
    // A day already searched is not searched again (the write checks once more).
    const auto stamps = App().DBScheduler.Select(
        QStringLiteral("SELECT LastScheduledMailingsExecutionDate FROM Statistics"), {}, &ok);
    if (!ok) {
        LogEngineError(QStringLiteral("reading the day of the last search"), App().DBScheduler);
        return Finish(ScheduledSearchResult::Failed);
    }
    // Only the date part counts: "2024-03-05 00:00:01" gives "2024-03-05". With no Statistics
    // record the loop finds nothing and the search goes on.
    for (const DatabaseRow& row : stamps)
        if (row.Text(QStringLiteral("LastScheduledMailingsExecutionDate")).left(10) ==
            m_today.toString(QStringLiteral("yyyy-MM-dd")))
            return Finish(ScheduledSearchResult::AlreadyDone);
    const auto rows = App().DBScheduler.Select(
        QStringLiteral("SELECT TimeCode, Subject, MessageBodyText, MessageBodyHTML, TargetList, Language, Attachments "
                       "FROM Mailings"),
        {}, &ok);
    if (!ok) {
        LogEngineError(QStringLiteral("reading the scheduled mailings"), App().DBScheduler);
        return Finish(ScheduledSearchResult::Failed);
    }
    // Copied by column name into maps of the search's own, as the rows are worked through in later
    // steps.
    for (const DatabaseRow& row : rows) {
        QVariantMap values;
        for (const QString& name : row.Names()) values.insert(name, row.Value(name));
        m_rows << values;
    }
    return true;
}

// False means a failed query and ends the whole search; a mailing that is invalid, not due or
// without recipients answers true and is merely left out.
bool ScheduledMailingsSearch::SearchOne(const QVariantMap& row) {
    const QString timeCode = row.value(QStringLiteral("TimeCode")).toString();
    const QString code = CanonicalCode(timeCode);
    if (!SendDateRules::IsValidCode(code)) {
        MyLog::Write(QStringLiteral("Warning"),
                     kWho + QStringLiteral(": the scheduled mailing \"") + row.value(QStringLiteral("Subject")).toString() +
                         QStringLiteral("\" has the send date rule \"") + timeCode +
                         QStringLiteral("\", which is no day of the year and no number of days from 1 to 365; "
                                        "it is never due."));
        return true;
    }
    // A fixed date is the same for all recipients, so it is tested once and spares the query on
    // other days. A day count depends on each recipient's entry: with "30", an entry dated 1 March
    // is due on 31 March, and it is tested in the loop below.
    const bool fixedDate = SendDateRules::Parse(code).kind == SendDateRules::Rule::FixedDate;
    if (fixedDate && !SendDateRules::IsDue(code, m_today)) return true;

    Mailing mailing;
    mailing.subject = row.value(QStringLiteral("Subject")).toString();
    mailing.bodyText = row.value(QStringLiteral("MessageBodyText")).toString();
    mailing.bodyHtml = row.value(QStringLiteral("MessageBodyHTML")).toString();
    mailing.targetList = row.value(QStringLiteral("TargetList")).toString();
    mailing.language = row.value(QStringLiteral("Language")).toString();
    mailing.attachments = row.value(QStringLiteral("Attachments"));
    // Without a list name the pattern below would have only its comma left to narrow by.
    if (mailing.targetList.isEmpty()) return true;

    // The pattern only narrows the rows; the entry parser decides.
    bool ok = false;
    // For the list "News" the pattern also finds a profile that has just "OldNews,", which is why
    // ReceivingEntryDate compares the whole label afterwards. The ESCAPE clause lets a % or _ in a
    // list name stand for itself.
    const auto profiles = App().DBUserProfiles.Select(
        QStringLiteral("SELECT EMailAddress, SubscribedLists FROM UserProfiles WHERE ProfileStatus = 'OK' "
                       "AND Language = ? AND SubscribedLists LIKE ? ESCAPE '\\'"),
        {mailing.language, QStringLiteral("%") + EscapeLike(mailing.targetList) + QStringLiteral(",%")}, &ok);
    if (!ok) {
        LogEngineError(QStringLiteral("selecting the recipients"), App().DBUserProfiles);
        return false;
    }
    for (const DatabaseRow& profile : profiles) {
        const std::optional<QString> entryDate =
            ReceivingEntryDate(profile.Text(QStringLiteral("SubscribedLists")), mailing.targetList);
        if (!entryDate) continue;
        if (!fixedDate) {
            // An entry date that cannot be read leaves out this recipient only; for a fixed date
            // the entry's date plays no part.
            const QDateTime joined = ParseSqlDateTime(*entryDate);
            if (!joined.isValid() || !SendDateRules::IsDue(code, m_today, joined)) continue;
        }
        mailing.recipients << profile.Text(QStringLiteral("EMailAddress"));
    }
    if (!mailing.recipients.isEmpty()) m_due << mailing;
    return true;
}

// Runs with an empty m_due too: the day is then stamped with no rows added and ends as Queued with
// 0 mailings. True means that the writes went through and the commit is still to be followed by
// DayStep.
bool ScheduledMailingsSearch::WriteDay() {
    Database& archive = App().DBMailArchive;
    const QString stamp = ScheduledMailingsStamp(m_today);
    const QString day = m_today.toString(QStringLiteral("yyyy-MM-dd"));
    bool alreadyDone = false;
    int written = 0;
    // Any false from here rolls the day back. alreadyDone tells the harmless case, a stamp set
    // since Start looked, from a failed call, so that it is not logged as an error.
    const auto work = [&]() -> bool {
        bool ok = false;
        const auto stamps = archive.Select(
            QStringLiteral("SELECT LastScheduledMailingsExecutionDate FROM scheduler.Statistics"), {}, &ok);
        if (!ok) return false;
        for (const DatabaseRow& row : stamps)
            if (row.Text(QStringLiteral("LastScheduledMailingsExecutionDate")).left(10) == day) alreadyDone = true;
        if (alreadyDone) return false;
        for (const Mailing& m : std::as_const(m_due)) {
            // MailsTotal and RecipientsPending come from the same list: three recipients give "3"
            // and three pending addresses, with none sent yet.
            if (!archive.Exec(
                    QStringLiteral("INSERT INTO Archive (Identifier, Subject, MessageBodyText, MessageBodyHTML, "
                                   "Attachments, TargetList, Language, MailsTotal, MailsSent, MailingOrigin, "
                                   "MailingStatus, RecipientsPending, RecipientsSuccess, RecipientsFailed, "
                                   "AdditionDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, '0', 'SCHEDULER', 'PAUSED', ?, '', "
                                   "'', ?)"),
                    {CreateUniqueIdentifier(false, false, true), m.subject, m.bodyText, m.bodyHtml, m.attachments,
                     m.targetList, m.language, QString::number(m.recipients.size()),
                     ValueForms::WriteAddressList(m.recipients), SqlDateTime(m_start)}))
                return false;
            ++written;
        }
        if (!archive.Exec(QStringLiteral("UPDATE scheduler.Statistics SET LastScheduledMailingsExecutionDate = ?"),
                          {stamp}))
            return false;
        // No row changed means there is no Statistics record yet. It is created with the "never"
        // date for the self-service run, since only the search has taken place.
        if (archive.Changes() == 0 &&
            !archive.Exec(QStringLiteral("INSERT INTO scheduler.Statistics (Identifier, LastSelfServiceExecutionDate, "
                                         "LastScheduledMailingsExecutionDate) VALUES ('Main', ?, ?)"),
                          {NeverDateTimeText(), stamp}))
            return false;
        return true;
    };
    // Both files commit together in one transaction of the archive's connection, whose
    // commit waits for the disk on a worker; the next steps take its end.
    if (!archive.Attach(App().DBScheduler, QStringLiteral("scheduler"))) {
        LogEngineError(QStringLiteral("attaching the scheduler's file"), archive);
        return Finish(ScheduledSearchResult::Failed);
    }
    m_day = std::make_unique<AsideSyncedTransaction>(archive);
    m_day->KeepAttached(App().DBScheduler.DatabaseFile());
    const bool ok = m_day->BeginWith(work);
    // Read before EndDay, whose detach is a further call on the same connection.
    const EngineFailure failure = archive.LastFailure();  // (a rollback keeps the failed call's)
    if (ok) {
        // Held back from the result until DayStep sees the commit succeed.
        m_written = written;
        return true;
    }
    EndDay();  // rolled back: nothing of the day
    if (alreadyDone) return Finish(ScheduledSearchResult::AlreadyDone);
    MyLog::Write(QStringLiteral("Error"),
                 kWho + QStringLiteral(": the day's mailings could not be queued: ") + EngineErrorText(failure));
    return Finish(ScheduledSearchResult::Failed);
}

bool ScheduledMailingsSearch::DayStep(bool now) {
    const AsideSyncedTransaction::State state = m_day->EndPiece(now, kDayRestMs);
    if (state == AsideSyncedTransaction::State::Working) return true;
    // Copied out first, because EndDay destroys the transaction that holds it.
    const QString failure = m_day->Failure();
    EndDay();
    if (state == AsideSyncedTransaction::State::Committed) {
        m_result.mailings = m_written;
        return Finish(ScheduledSearchResult::Queued);
    }
    MyLog::Write(QStringLiteral("Error"), kWho + QStringLiteral(": the day's mailings could not be queued: ") + failure);
    return Finish(ScheduledSearchResult::Failed);
}

// The transaction has to go before the detach, as it spans the attached file. A failed detach is
// logged but does not change the search's result.
void ScheduledMailingsSearch::EndDay() {
    m_day.reset();  // an open transaction goes back first
    if (!App().DBMailArchive.Detach(QStringLiteral("scheduler")))
        LogEngineError(QStringLiteral("detaching the scheduler's file"), App().DBMailArchive);
}

ScheduledMailingsSearch::~ScheduledMailingsSearch() {
    // A commit under way is ended here: what was handed to it is kept.
    if (m_day) (void)DayStep(true);
}

// With two mailings, the first call runs Start, the second and third SearchOne, the fourth
// WriteDay, and the following ones DayStep until the commit ends. m_day is tested ahead of the
// rows; otherwise the used-up list would lead to WriteDay again.
bool ScheduledMailingsSearch::Step() {
    if (m_finished) return false;
    if (m_day) return DayStep(false);
    if (!m_started) return Start();
    if (m_next < m_rows.size()) {
        if (!SearchOne(m_rows.at(m_next++))) return Finish(ScheduledSearchResult::Failed);
        return true;
    }
    return WriteDay();
}

ScheduledSearchResult QueueScheduledMailings(const QDate& today, const std::function<bool()>& cancelled) {
    ScheduledMailingsSearch search(today);
    bool more = search.Step();  // reads the scheduled mailings
    while (more) {
        more = search.Step();
        // After each scheduled mailing, before the day is written.
        if (more && cancelled && cancelled()) {
            // The test is asked after WriteDay too, while the commit goes on. Cancel then
            // completes that commit, so a caller that cancelled can still get Queued.
            search.Cancel();
            break;
        }
    }
    return search.Result();
}
