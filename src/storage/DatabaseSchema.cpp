#include "storage/DatabaseSchema.h"

#include "platform/Paths.h"
#include "storage/ProfileChangeLog.h"
#include "storage/MyLog.h"

namespace DatabaseSchema {

const QList<DatabaseFileSchema>& Files() {
    static const QList<DatabaseFileSchema> files = {
        {QStringLiteral("MailingLanguages.db"), &AppState::DBMailingLanguages, {QStringLiteral("Languages")},
         {QStringLiteral(
             "CREATE TABLE Languages (Label VARCHAR PRIMARY KEY, OptInSubject VARCHAR, OptInMessageBody VARCHAR, "
             "WelcomeSubject VARCHAR, WelcomeMessageBody VARCHAR, ProfileDataSubject VARCHAR, "
             "ProfileDataMessageBody VARCHAR, OptOutSubject VARCHAR, OptOutMessageBody VARCHAR, "
             "GoodbyeSubject VARCHAR, GoodbyeMessageBody VARCHAR, SystemSubject VARCHAR, SystemMessageBody VARCHAR, "
             "NoProfileFoundMessage VARCHAR, ProfileAccessDisabledMessage VARCHAR, "
             "NoMatchingMailingListMessage VARCHAR, IllogicalActionMessage VARCHAR, DefaultLanguage VARCHAR, "
             "AdditionDate TIMESTAMP, UpdateDate TIMESTAMP)")}},
        {QStringLiteral("MailArchive.db"), &AppState::DBMailArchive,
         {QStringLiteral("Archive"), QStringLiteral("Extras"), QStringLiteral("CommandMails")},
         {QStringLiteral(
              "CREATE TABLE Archive (Identifier VARCHAR PRIMARY KEY, Subject VARCHAR, MessageBodyText VARCHAR, "
              "MessageBodyHTML VARCHAR, Attachments BLOB, TargetList VARCHAR, Language VARCHAR, MailsTotal VARCHAR, "
              "MailsSent VARCHAR, MailingOrigin VARCHAR, MailingStatus VARCHAR, RecipientsPending VARCHAR, "
              "RecipientsSuccess VARCHAR, RecipientsFailed VARCHAR, AdditionDate TIMESTAMP)"),
          QStringLiteral("CREATE TABLE Extras (IDTag VARCHAR PRIMARY KEY, MailingIDTag VARCHAR, Recipient VARCHAR, "
                         "CouponCode VARCHAR, AdditionDate TIMESTAMP)"),
          QStringLiteral("CREATE INDEX Index1 ON Archive (Identifier, AdditionDate, Subject, TargetList, Language)"),
          QStringLiteral(
              "CREATE TABLE CommandMails (Identifier VARCHAR PRIMARY KEY, RawMessage VARCHAR, AdditionDate TIMESTAMP)")},
         // The clean-up by age and the pausing select by status and date; the rows hold the
         // recipient lists in long overflow chains, which these indexes spare them from reading.
         {QStringLiteral("CREATE INDEX IF NOT EXISTS ArchiveStatusDate ON Archive (MailingStatus, AdditionDate, "
                         "Identifier)"),
          QStringLiteral("CREATE INDEX IF NOT EXISTS ExtrasMailing ON Extras (MailingIDTag)"),
          // The mails a self-service run has acted on (mailbox, POP3 unique id), so that a
          // run cut off before its deletions were committed handles none twice.
          QStringLiteral("CREATE TABLE IF NOT EXISTS HandledMails (Mailbox VARCHAR, UniqueId VARCHAR, "
                         "HandledDate TIMESTAMP, PRIMARY KEY (Mailbox, UniqueId))"),
          // The recipients a resume did not send to, with the reason (storage/ArchiveNotSent).
          QStringLiteral("CREATE TABLE IF NOT EXISTS RecipientsNotSent (MailingIDTag VARCHAR NOT NULL, "
                         "Recipient VARCHAR NOT NULL, Reason VARCHAR, AdditionDate TIMESTAMP, "
                         "PRIMARY KEY (MailingIDTag, Recipient))"),
          // The servers' replies to refused recipients (storage/ArchiveRecipientNotes).
          QStringLiteral("CREATE TABLE IF NOT EXISTS RecipientsRefused (MailingIDTag VARCHAR NOT NULL, "
                         "Recipient VARCHAR NOT NULL, Reply VARCHAR, AdditionDate TIMESTAMP, "
                         "PRIMARY KEY (MailingIDTag, Recipient))"),
          // The mailings whose last run a crash or a kill cut off, with the refused
          // recipients that run had still to send to again (storage/InterruptedSends).
          QStringLiteral("CREATE TABLE IF NOT EXISTS InterruptedSends (MailingIDTag VARCHAR PRIMARY KEY, "
                         "RecipientsFailedUnreached VARCHAR, AdditionDate TIMESTAMP)")}},
        {QStringLiteral("MailingLists.db"), &AppState::DBMailingLists, {QStringLiteral("Lists")},
         {QStringLiteral("CREATE TABLE Lists (Label VARCHAR PRIMARY KEY, Description VARCHAR, InternalList VARCHAR, "
                         "SendWelcomeMail VARCHAR, SendGoodbyeMail VARCHAR, RequireOptOut VARCHAR, "
                         "AdditionDate TIMESTAMP, UpdateDate TIMESTAMP)")}},
        {QStringLiteral("MailingTemplates.db"), &AppState::DBMailingTemplates, {QStringLiteral("Templates")},
         {QStringLiteral("CREATE TABLE Templates (Label VARCHAR PRIMARY KEY, Subject VARCHAR, MessageBodyText VARCHAR, "
                         "MessageBodyHTML VARCHAR, Attachments BLOB, AdditionDate TIMESTAMP, UpdateDate TIMESTAMP)")}},
        {QStringLiteral("UserProfiles.db"), &AppState::DBUserProfiles, {QStringLiteral("UserProfiles")},
         {QStringLiteral(
              "CREATE TABLE UserProfiles (EMailAddress VARCHAR PRIMARY KEY, Salutation VARCHAR, FirstName VARCHAR, "
              "LastName VARCHAR, CustomField1 VARCHAR, CustomField2 VARCHAR, CustomField3 VARCHAR, "
              "CustomField4 VARCHAR, CustomField5 VARCHAR, CustomField6 VARCHAR, SubscribedLists VARCHAR, "
              "Language VARCHAR, ProfileStatus VARCHAR, ProfileQuality INTEGER, AdditionDate TIMESTAMP, "
              "UpdateDate TIMESTAMP)"),
          QStringLiteral("CREATE INDEX Index1 ON UserProfiles (EMailAddress)"),
          QStringLiteral("CREATE INDEX Index2 ON UserProfiles (EMailAddress, FirstName, LastName, SubscribedLists, "
                         "ProfileStatus, ProfileQuality, AdditionDate)")},
         // An address looked up in any letter case: the engine's NOCASE folds ASCII (the
         // command mails' and the bookkeeping's look-ups, profilewrites/ProfileAddresses), and the
         // few addresses with other characters stand in a partial index of their own for the
         // pages' Unicode-aware search (records/AddressLookup), so no look-up reads the whole
         // table.
         QStringList{QStringLiteral("CREATE INDEX IF NOT EXISTS ProfileAddressNoCase ON UserProfiles (EMailAddress COLLATE NOCASE)"),
          QStringLiteral("CREATE INDEX IF NOT EXISTS ProfileAddressNonAscii ON UserProfiles (EMailAddress) "
                         "WHERE length(EMailAddress) <> length(CAST(EMailAddress AS BLOB))"),
          // The ranges of a send's journal positions whose quality changes are in the
          // profiles, committed with those changes (sending/QualityMarks).
          QStringLiteral("CREATE TABLE IF NOT EXISTS SendQualityMarks (Mailing VARCHAR NOT NULL, Run VARCHAR NOT NULL, "
                         "FirstPosition INTEGER NOT NULL, LastPosition INTEGER NOT NULL, "
                         "PRIMARY KEY (Mailing, Run, FirstPosition)) WITHOUT ROWID")} +
             // The record of which profiles changed, kept by every writer's engine
             // (storage/ProfileChangeLog), which the profile list follows.
             ProfileChangeLog::Statements()},
        {QStringLiteral("Scheduler.db"), &AppState::DBScheduler,
         {QStringLiteral("Mailings"), QStringLiteral("Statistics")},
         {QStringLiteral("CREATE TABLE Mailings (Identifier VARCHAR PRIMARY KEY, TimeCode VARCHAR, Subject VARCHAR, "
                         "MessageBodyText VARCHAR, MessageBodyHTML VARCHAR, TargetList VARCHAR, Language VARCHAR, "
                         "Attachments BLOB, AdditionDate TIMESTAMP, UpdateDate TIMESTAMP)"),
          QStringLiteral("CREATE TABLE Statistics (Identifier VARCHAR PRIMARY KEY, "
                         "LastSelfServiceExecutionDate TIMESTAMP, LastScheduledMailingsExecutionDate TIMESTAMP)")}},
        {QStringLiteral("Security.db"), &AppState::DBSecurity, {QStringLiteral("Security")},
         {QStringLiteral("CREATE TABLE Security (Identifier VARCHAR PRIMARY KEY, Contents VARCHAR)")}},
    };
    return files;
}

const DatabaseFileSchema* Find(const QString& fileName) {
    for (const DatabaseFileSchema& file : Files())
        if (file.fileName == fileName) return &file;
    return nullptr;
}

QString FilePath(const QString& fileName) { return Paths::Databases() + u'/' + fileName; }

Database& Connection(const DatabaseFileSchema& file) { return App().*(file.connection); }

namespace {
// "CREATE INDEX|TABLE|TRIGGER IF NOT EXISTS <name> ..." : the name is the fifth word.
QString NameOf(const QString& statement) { return statement.section(u' ', 5, 5); }

// Runs the statement when the file lacks what it makes; made (when given) tells whether it ran.
bool EnsureMade(Database& db, const QString& statement, bool* made) {
    if (made) *made = false;
    bool ok = false;
    const QVector<DatabaseRow> stored =
        db.Select(QStringLiteral("SELECT type, sql FROM sqlite_master WHERE type IN ('index', 'table', 'trigger') "
                                 "AND name = ?"),
                  {NameOf(statement)}, &ok);
    if (!ok) return false;
    if (!stored.isEmpty()) {
        // A trigger that an older version made otherwise is made anew (the engine keeps the
        // statement without its "IF NOT EXISTS"); tables and indexes stay as they are.
        const DatabaseRow& row = stored.first();
        if (row.Text(QStringLiteral("type")) != u"trigger" ||
            row.Text(QStringLiteral("sql")) == QString(statement).remove(QStringLiteral("IF NOT EXISTS ")))
            return true;
        if (!db.Exec(QStringLiteral("DROP TRIGGER \"%1\"").arg(NameOf(statement)), {})) return false;
    }
    if (!db.Exec(statement, {})) return false;
    if (made) *made = true;
    return true;
}
}  // namespace

std::optional<bool> HasTable(Database& db, const QString& name) {
    bool ok = false;
    const QVariant count = db.SelectValue(
        QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"), {name}, &ok);
    if (!ok) return std::nullopt;
    return count.toLongLong() > 0;
}

bool EnsureSupportIndexes(Database& db, const DatabaseFileSchema& file, int* added) {
    if (added) *added = 0;
    for (const QString& statement : file.supportIndexes) {
        bool made = false;
        if (!EnsureMade(db, statement, &made)) return false;
        if (added && made && statement.startsWith(QLatin1String("CREATE INDEX"))) ++*added;
    }
    return true;
}

bool EnsureSupportTable(Database& db, const DatabaseFileSchema& file, const QString& name) {
    for (const QString& statement : file.supportIndexes)
        if (NameOf(statement) == name) return EnsureMade(db, statement, nullptr);
    return false;
}

bool CompleteSupportIndexes(Database& db, const DatabaseFileSchema& file, const QString& who, const QString& purpose) {
    int added = 0;
    if (!EnsureSupportIndexes(db, file, &added)) {
        MyLog::Write(QStringLiteral("Warning"),
                     QStringLiteral("%1: The indexes of %2 could not be completed. ").arg(who, file.fileName) +
                         EngineErrorText(db.LastFailure()));
        return false;
    }
    if (added > 0)
        MyLog::Write(QStringLiteral("Info"),
                     QStringLiteral("%1: %2 index(es) for %3 added.").arg(file.fileName).arg(added).arg(purpose));
    return true;
}

}  // namespace DatabaseSchema
