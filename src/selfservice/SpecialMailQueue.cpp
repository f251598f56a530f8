#include "selfservice/SpecialMailQueue.h"

#include "selfservice/CommandReplies.h"
#include "selfservice/CommandUnit.h"
#include "storage/MyLog.h"
#include "texts/SayThreads.h"
#include "values/ValueForms.h"

#include <QRegularExpression>

namespace {

bool KnownTask(const QString& task) {
    for (const char* name : {"ProfileMail", "WelcomeMailAllLists", "WelcomeMailSingleList", "GoodbyeMailSelectedUsers"})
        if (task == QLatin1String(name)) return true;
    return false;
}

ReplyKind KindOf(const QString& task) {
    if (task == u"ProfileMail") return ReplyKind::ProfileData;
    if (task == u"GoodbyeMailSelectedUsers") return ReplyKind::Goodbye;
    return ReplyKind::Welcome;
}
}  // namespace

SpecialMailQueue::SpecialMailQueue(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("SpecialMailQueue")); }

SharedDictionary SpecialMailQueue::Enqueue(const SpecialMailRequest& request) {
    auto d = std::make_shared<Dictionary>();
    SetStatus(*d, EngineStatus::Waiting);
    d->insert(QStringLiteral("Task"), request.task);
    d->insert(QStringLiteral("Recipients"), request.recipients);
    if (request.task == u"WelcomeMailSingleList" || request.task == u"GoodbyeMailSelectedUsers")
        d->insert(QStringLiteral("MailingList"), request.mailingList);
    d->insert(QStringLiteral("VisibleFeedback"), request.visibleFeedback);
    m_waiting.append(d);
    return d;
}

bool SpecialMailQueue::StartNext() {
    if (m_waiting.isEmpty()) return false;
    Communication = m_waiting.takeFirst();
    m_begun = false;
    return true;
}

bool SpecialMailQueue::Step() {
    if (!Communication || IsEndState(StatusOf(*Communication))) return false;
    Dictionary& c = *Communication;
    if (!m_begun) return Begin();
    // A cancellation keeps what is queued and adds nothing more.
    if (c.value(QStringLiteral("UserCancellationRequest"), false).toBool()) {
        SetStatus(c, EngineStatus::Cancelled);
        return false;
    }
    if (!KnownTask(m_task) || m_next >= m_recipients.size()) return Finish();
    // Another task's pass holds a transaction on the profiles: wait until it has ended.
    if (App().DBUserProfiles.InTransaction()) return true;
    return ServeOne(m_recipients.at(m_next++));
}

bool SpecialMailQueue::Begin() {
    Dictionary& c = *Communication;
    m_begun = true;
    m_recipients = c.value(QStringLiteral("Recipients")).toStringList();
    m_task = c.value(QStringLiteral("Task")).toString();
    m_moment = QDateTime::currentDateTime();
    m_next = 0;
    m_queued.clear();
    c.insert(QStringLiteral("TotalRecipients"), int(m_recipients.size()));
    c.insert(QStringLiteral("ProcessedMessages"), 0);
    c.insert(QStringLiteral("FailedMessages"), 0);
    c.insert(QStringLiteral("StatisticsOutput"), QString());
    SetStatus(c, EngineStatus::QueueingMails);
    return true;
}

bool SpecialMailQueue::ServeOne(const QString& recipient) {
    Dictionary& c = *Communication;
    const bool allLists = m_task == u"WelcomeMailAllLists";
    bool ok = false;
    const auto rows = App().DBUserProfiles.Select(
        QStringLiteral("SELECT EMailAddress, Language, SubscribedLists FROM UserProfiles WHERE EMailAddress = ?"),
        {recipient}, &ok);
    if (!ok) return Fail(QStringLiteral("reading the profile of ") + recipient);
    if (rows.isEmpty()) {
        c.insert(QStringLiteral("FailedMessages"), c.value(QStringLiteral("FailedMessages")).toInt() + 1);
        return true;
    }
    const QString language = rows.first().Text(QStringLiteral("Language"));
    QStringList lists;
    if (allLists) {
        // The lists of the profile's confirmed (OK) entries, read with the entry parser.
        for (const ValueForms::SubscriptionEntry& entry : ValueForms::ParseSubscriptions(rows.first().Text(QStringLiteral("SubscribedLists"))))
            if (entry.state == QLatin1String(ValueForms::kStateOk)) lists << entry.label;
        if (lists.isEmpty()) return true;
    } else {
        lists << (m_task == u"ProfileMail" ? QString() : c.value(QStringLiteral("MailingList")).toString());
    }

    CommandUnit unit;
    if (!unit.Begin()) return Fail(QStringLiteral("beginning the unit of ") + recipient);
    Database& db = unit.Connection();
    QStringList identifiers;
    for (const QString& list : lists) {
        const ActionOutcome outcome = QueueCommandReply(unit, recipient, language, KindOf(m_task), list, m_moment);
        if (outcome == ActionOutcome::Failed) {
            unit.Rollback();
            return Fail(QStringLiteral("queueing the mail to ") + recipient);
        }
        if (outcome == ActionOutcome::NotCarriedOut) {
            // No texts for the profile's language: nothing can be queued for this recipient.
            unit.Rollback();
            c.insert(QStringLiteral("FailedMessages"), c.value(QStringLiteral("FailedMessages")).toInt() + 1);
            return true;
        }
        const QVariant id = db.SelectValue(QStringLiteral("SELECT Identifier FROM %1 WHERE rowid = last_insert_rowid()")
                                               .arg(CommandUnit::Archive("CommandMails")),
                                           {}, &ok);
        if (!ok) {
            unit.Rollback();
            return Fail(QStringLiteral("reading the queued mail to ") + recipient);
        }
        identifiers << id.toString();
    }
    if (!unit.Commit()) return Fail(QStringLiteral("committing the mails to ") + recipient);
    m_queued << identifiers;
    c.insert(QStringLiteral("ProcessedMessages"), c.value(QStringLiteral("ProcessedMessages")).toInt() + int(identifiers.size()));
    return true;
}

bool SpecialMailQueue::Fail(const QString& what) {
    Database& db = App().DBMailArchive;
    MyLog::Write(QStringLiteral("Error"), QStringLiteral("WMain.ThreadQueueSpecialMails: A database error occurred while ") + what +
                                              QStringLiteral(": DB engine error... ") + QString::number(App().DBUserProfiles.ErrorCode()) +
                                              QStringLiteral(": ") + App().DBUserProfiles.ErrorMessage());
    // "No messages have been put into the queue": the rows of this request go again.
    bool removed = db.Begin();
    for (const QString& id : std::as_const(m_queued))
        removed = removed && db.Exec(QStringLiteral("DELETE FROM CommandMails WHERE Identifier = ?"), {id});
    if (removed) removed = db.Commit();
    if (!removed) {
        db.Rollback();
        MyLog::Write(QStringLiteral("Error"), QStringLiteral("WMain.ThreadQueueSpecialMails: The mails queued so far could not "
                                                             "be removed: DB engine error... ") +
                                                  QString::number(db.ErrorCode()) + QStringLiteral(": ") + db.ErrorMessage());
    }
    m_queued.clear();
    SetStatus(*Communication, EngineStatus::DatabaseFailure);
    return false;
}

bool SpecialMailQueue::Finish() {
    Dictionary& c = *Communication;
    const int processed = c.value(QStringLiteral("ProcessedMessages")).toInt();
    const int failed = c.value(QStringLiteral("FailedMessages")).toInt();
    if (failed > 0)
        MyLog::Write(QStringLiteral("Warning"),
                     QStringLiteral("WMain.ThreadQueueSpecialMails: No mail could be queued for %1 recipient(s) (no profile, "
                                    "or no texts for the profile's language).")
                         .arg(failed));
    const QString lineEnd = ValueForms::LineEnd();
    c.insert(QStringLiteral("StatisticsOutput"),
             QStringLiteral("● ") + SayThreads::InfoSpecialMailsStatisticsHeadline() + lineEnd +
                 SayThreads::InfoSpecialMailsStatisticsSuccess() + u' ' + QString::number(processed) + lineEnd + lineEnd +
                 QStringLiteral("✔ ") + SayThreads::InfoSpecialMailsStatisticsNote());
    SetStatus(c, EngineStatus::MailsQueued);
    return false;
}
