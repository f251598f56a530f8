/*
 * Turns requests for special mails into rows of CommandMails, one recipient at a time, so that the
 * calling thread soon returns to its events. The caller takes a request with StartNext and calls
 * Step until it returns false. The first step runs Begin; later ones switch between ServeOne,
 * which queues a recipient's mails and begins their commit, and TakeCommit, which follows that
 * commit and counts the mails. Finish, Fail or a cancellation sets the end state in the shared
 * progress. m_queued collects the identifiers of committed rows, because Fail has to delete them
 * when a later recipient fails.
 */
#include "selfservice/SpecialMailQueue.h"

#include "selfservice/CommandReplies.h"
#include "selfservice/CommandUnit.h"
#include "settings/AppState.h"
#include "storage/MyLog.h"
#include "texts/SayThreads.h"
#include "values/ValueForms.h"

#include <QRegularExpression>

#include <utility>

namespace {
// Both welcome tasks leave the switch for the return below; they differ only in the lists that
// ServeOne collects. Without a default label, a compiler can warn when a new task has no case.
ReplyKind KindOf(SpecialMailTask task) {
    switch (task) {
    case SpecialMailTask::ProfileMail: return ReplyKind::ProfileData;
    case SpecialMailTask::GoodbyeMailSelectedUsers: return ReplyKind::Goodbye;
    case SpecialMailTask::WelcomeMailAllLists:
    case SpecialMailTask::WelcomeMailSingleList: break;
    }
    return ReplyKind::Welcome;
}
}  // namespace

SpecialMailQueue::SpecialMailQueue(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("SpecialMailQueue")); }

// Defined here because destroying m_committing needs the full type of CommandUnit, which the
// header only declares.
SpecialMailQueue::~SpecialMailQueue() = default;

// Caller and queue share the job, so the caller sees the progress that later steps write. Requests
// are not compared: the same one made twice is served twice.
SharedSpecialMailJob SpecialMailQueue::Enqueue(const SpecialMailRequest& request) {
    auto job = std::make_shared<SpecialMailJob>();
    job->request = request;
    m_waiting.append(job);
    return job;
}

// Call it only when the current request has ended, since Current is replaced unchecked. Clearing
// m_begun makes the next Step run Begin, which resets the counters.
bool SpecialMailQueue::StartNext() {
    if (m_waiting.isEmpty()) return false;
    Current = m_waiting.takeFirst();
    m_begun = false;
    return true;
}

// For two recipients with mails the calls run Begin, ServeOne, TakeCommit until the disk is done,
// ServeOne, TakeCommit likewise, and Finish.
bool SpecialMailQueue::Step() {
    if (!Current || IsEndState(Current->progress.status)) return false;
    SpecialMailProgress& c = Current->progress;
    if (!m_begun) return Begin();
    // The mails of the recipient served last are counted once on the disk, also when a
    // cancellation came meanwhile.
    if (m_committing) return TakeCommit();
    // A cancellation keeps what is queued and adds nothing more.
    if (c.cancellationRequested) {
        c.status = EngineStatus::Cancelled;
        return false;
    }
    const QStringList& recipients = Current->request.recipients;
    if (m_next >= recipients.size()) return Finish();
    // Another task's pass or commit holds a file the recipient's unit writes.
    if (CommandUnit::WouldWait()) return true;
    // m_next moves on before the recipient is served, so one that is passed over is not tried
    // again; the wait above leaves it unchanged and so repeats the same recipient.
    return ServeOne(recipients.at(m_next++));
}

bool SpecialMailQueue::Begin() {
    SpecialMailProgress& c = Current->progress;
    m_begun = true;
    // One moment serves all replies of the request, however long the queueing takes.
    m_moment = QDateTime::currentDateTime();
    m_next = 0;
    m_queued.clear();
    c.totalRecipients = int(Current->request.recipients.size());
    c.queuedMails = 0;
    c.failedRecipients = 0;
    c.status = EngineStatus::QueueingMails;
    return true;
}

bool SpecialMailQueue::ServeOne(const QString& recipient) {
    SpecialMailProgress& c = Current->progress;
    const SpecialMailTask task = Current->request.task;
    const bool allLists = task == SpecialMailTask::WelcomeMailAllLists;
    bool ok = false;
    const auto rows = App().DBUserProfiles.Select(
        QStringLiteral("SELECT EMailAddress, Language, SubscribedLists FROM UserProfiles WHERE EMailAddress = ?"),
        {recipient}, &ok);
    if (!ok) return Fail(QStringLiteral("reading the profile of ") + recipient);
    if (rows.isEmpty()) {
        ++c.failedRecipients;
        return true;
    }
    const QString language = rows.first().Text(QStringLiteral("Language"));
    QStringList lists;
    if (allLists) {
        // The lists of the profile's confirmed (OK) entries, read with the entry parser.
        for (const ValueForms::SubscriptionEntry& entry : ValueForms::ParseSubscriptions(rows.first().Text(QStringLiteral("SubscribedLists"))))
            if (entry.state == QLatin1String(ValueForms::kStateOk)) lists << entry.label;
        // A profile without a confirmed list has nothing to be welcomed to, so it does not count
        // as failed.
        if (lists.isEmpty()) return true;
    } else {
        // A profile mail belongs to no list; the one empty entry makes the loop below run once.
        lists << (task == SpecialMailTask::ProfileMail ? QString() : Current->request.mailingList);
    }

    // On the heap because the unit outlives this call: its commit goes on in m_committing.
    auto owned = std::make_unique<CommandUnit>();
    CommandUnit& unit = *owned;
    if (!unit.Begin()) return Fail(QStringLiteral("beginning the unit of ") + recipient);
    Database& db = unit.Connection();
    QStringList identifiers;
    for (const QString& list : lists) {
        const ActionOutcome outcome = QueueCommandReply(unit, recipient, language, KindOf(task), list, m_moment);
        if (outcome == ActionOutcome::Failed) {
            unit.Rollback();
            return Fail(QStringLiteral("queueing the mail to ") + recipient);
        }
        // The rollback also takes back replies for earlier lists: if the second of three lists is
        // refused, the first one's reply goes too, and the recipient counts as failed once.
        if (outcome == ActionOutcome::NotCarriedOut) {
            // No texts for the profile's language: nothing can be queued for this recipient.
            unit.Rollback();
            ++c.failedRecipients;
            return true;
        }
        // last_insert_rowid() belongs to the connection, so it is read through the unit's own one,
        // before the next reply inserts another row.
        const QVariant id = db.SelectValue(QStringLiteral("SELECT Identifier FROM %1 WHERE rowid = last_insert_rowid()")
                                               .arg(CommandUnit::Archive("CommandMails")),
                                           {}, &ok);
        if (!ok) {
            unit.Rollback();
            return Fail(QStringLiteral("reading the queued mail to ") + recipient);
        }
        identifiers << id.toString();
    }
    // The commit goes aside: the thread rests until the disk has it (TakeCommit).
    if (!unit.BeginCommit()) return Fail(QStringLiteral("committing the mails to ") + recipient);
    // The identifiers wait here and join m_queued only after the commit, so Fail deletes only rows
    // that were really stored.
    m_committing = std::move(owned);
    m_committingRows = identifiers;
    m_committingRecipient = recipient;
    return true;
}

bool SpecialMailQueue::TakeCommit() {
    const CommandUnit::CommitState state = m_committing->CommitStep();
    if (state == CommandUnit::CommitState::Working) return true;
    // Cleared before the result is judged, because a set m_committing makes Step come back here
    // instead of serving the next recipient.
    m_committing.reset();
    const QStringList rows = std::exchange(m_committingRows, {});
    const QString recipient = std::exchange(m_committingRecipient, {});
    // A failed commit was rolled back whole: its rows are not there to remove.
    if (state == CommandUnit::CommitState::Failed) return Fail(QStringLiteral("committing the mails to ") + recipient);
    m_queued << rows;
    // Counts mails, not recipients: a profile with three confirmed lists adds 3 for
    // WelcomeMailAllLists.
    Current->progress.queuedMails += int(rows.size());
    return true;
}

// Returns false in every case, so that callers can pass it on as the end of the steps.
bool SpecialMailQueue::Fail(const QString& what) {
    Database& db = App().DBMailArchive;
    MyLog::Write(QStringLiteral("Error"), QStringLiteral("WMain.ThreadQueueSpecialMails: A database error occurred while ") + what +
                                              QStringLiteral(": ") +
                                              EngineErrorText(App().DBUserProfiles.LastFailure()));
    // "No messages have been put into the queue": the rows of this request go again.
    bool removed = false;
    {
        TransactionGuard unit(db);  // rolled back unless committed
        removed = unit.Begun();
        for (const QString& id : std::as_const(m_queued))
            removed = removed && db.Exec(QStringLiteral("DELETE FROM CommandMails WHERE Identifier = ?"), {id});
        // After a failed deletion the commit is skipped, so the request's rows stay together
        // instead of going in part.
        removed = removed && unit.Commit();
    }
    if (!removed) {
        MyLog::Write(QStringLiteral("Error"), QStringLiteral("WMain.ThreadQueueSpecialMails: The mails queued so far could not "
                                                             "be removed: ") +
                                                  EngineErrorText(db.LastFailure()));
    }
    m_queued.clear();
    Current->progress.status = EngineStatus::DatabaseFailure;
    return false;
}

// A request without recipients also ends here, on its second step, with 0 mails. Failed recipients
// only cause a log entry; the state is still MailsQueued.
bool SpecialMailQueue::Finish() {
    SpecialMailProgress& c = Current->progress;
    const int failed = c.failedRecipients;
    if (failed > 0)
        MyLog::Write(QStringLiteral("Warning"),
                     QStringLiteral("WMain.ThreadQueueSpecialMails: No mail could be queued for %1 recipient(s) (no profile, "
                                    "or no texts for the profile's language).")
                         .arg(failed));
    c.status = EngineStatus::MailsQueued;
    return false;
}

// Shows queuedMails alone; failed recipients appear only in the log.
QString SpecialMailQueue::Summary(const SpecialMailProgress& progress) {
    const QString lineEnd = ValueForms::LineEnd();
    return QStringLiteral("● ") + SayThreads::InfoSpecialMailsStatisticsHeadline() + lineEnd +
           SayThreads::InfoSpecialMailsStatisticsSuccess() + u' ' + QString::number(progress.queuedMails) + lineEnd +
           lineEnd + QStringLiteral("✔ ") + SayThreads::InfoSpecialMailsStatisticsNote();
}
