#pragma once
// What the record pages read from the databases, as plain values: the rows of each
// page's record list, single records, the choice labels, the member counts of a
// mailing list and the profile counts of a language. Every statement is checked: a
// function returns false and says why in error when its statement failed.
#include "database/Database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

namespace RecordQueries {

// ---- User profiles -------------------------------------------------------------
// One profile of the list as the database holds it, before any cell text is made.
struct ListedProfile {
    QString address;
    QString firstName, lastName;  // the name cell is NameText of the two
    QString subscribedLists;  // as stored
    QString profileStatus;
    QVariant profileQuality;
    QString date;             // the row's date column as stored
    qint64 rowid = 0;         // 0 when the query did not read it
};

// One row of the profile list, as the list refresh and the profile save both build it.
struct ProfileRow {
    QString stateText;      // "OK 100°", or the status as stored
    QVariant stateTag;      // the quality text for "OK", otherwise the integer -1
    QString address;        // the key
    QString name;           // "First Last", or the last name alone
    QString dateText;       // the update date in the user's short date form
    QString updateDate;     // UpdateDate as stored (the date cell's tag)
    QString subscriptions;  // "News → Okay | Offers → Opt-In"
    ListedProfile stored;   // the values the cells were made from, as stored
};
ProfileRow BuildProfileRow(const QString& address, const QString& firstName, const QString& lastName,
                           const QString& subscribedLists, const QString& profileStatus,
                           const QVariant& profileQuality, const QString& updateDate);
ProfileRow BuildProfileRow(const DatabaseRow& row);
// The subscription text of the list's last column; the second for many rows at once.
QString SubscriptionsText(const QString& subscribedLists);
QStringList SubscriptionsTexts(const QStringList& subscribedLists);

// The cells of a profile row one at a time, as BuildProfileRow makes them: a long list
// makes a cell's text only when the cell is shown.
QString StateText(const QString& profileStatus, const QVariant& profileQuality);
QVariant StateTag(const QString& profileStatus, const QVariant& profileQuality);
QString NameText(const QString& firstName, const QString& lastName);
// The short local date of a stored SQL date-time; empty when it is none.
QString ShortDateText(const QString& stored);

// The profiles of a query whose columns stand in the order EMailAddress, FirstName,
// LastName, SubscribedLists, ProfileStatus, ProfileQuality, date (and rowid); read row by row
// without a copy of the whole result.
bool LoadListedProfiles(Database& db, const QString& sql, const QVariantList& params, QVector<ListedProfile>& rows,
                        QString* error);
// Every profile, dated by UpdateDate, in the order the database gives.
bool LoadProfiles(Database& db, QVector<ListedProfile>& rows, QString* error);

// ---- Mailing lists, languages, templates ----------------------------------------
// Each is loaded in the user's order of its labels (Ä beside A, letter case ignored).
struct ListRow {
    QString label;
    QString description;
};
bool LoadLists(Database& db, QVector<ListRow>& rows, QString* error);

struct LanguageRow {
    QString text;   // the label, with the default marker for the default language
    QString label;  // the key
};
bool LoadLanguages(Database& db, QVector<LanguageRow>& rows, QString* error);

struct TemplateRow {
    QString label;
    QString subject;
    bool attachments = false;
};
bool LoadTemplates(Database& db, QVector<TemplateRow>& rows, QString* error);

// ---- Archive --------------------------------------------------------------------
struct ArchiveRow {
    QString identifier;
    QString status;      // MailingStatus as stored
    QString suffix;      // " (OK)", " (SCHED_PAUSE)", ...
    QString dateText;    // short date and short time of AdditionDate
    QString targetText;  // "News → English"
    QString subject;
    bool attachments = false;
};
// The suffix of the number cell: by status and origin ("USER" or any other).
QString ArchiveSuffix(const QString& mailingStatus, const QString& mailingOrigin);
bool LoadArchive(Database& db, QVector<ArchiveRow>& rows, QString* error);

// ---- Scheduler ------------------------------------------------------------------
struct SchedulerRow {
    QString identifier;
    QString timeCode;
    QString ruleText;
    QString targetText;
    QString subject;
    bool attachments = false;
};
bool LoadScheduledMailings(Database& db, QVector<SchedulerRow>& rows, QString* error);

// ---- Shared -------------------------------------------------------------------------
// The labels of a table (Lists, Languages, Templates), in the order the database gives.
bool LoadLabels(Database& db, const QString& table, QStringList& labels, QString* error);
// The row of table whose keyColumn equals key (bound). found is false when none.
bool ReadRecord(Database& db, const QString& table, const QString& keyColumn, const QString& key,
                DatabaseRow& row, bool& found, QString* error);
// The number of rows of a table.
bool CountRows(Database& db, const QString& table, qint64& count, QString* error);
// Whether a table has any row: one row read, where a count reads them all.
bool HasRows(Database& db, const QString& table, bool& any, QString* error);

// The member counts of a mailing list, decided entry by entry on the parsed
// subscription lists: a profile counts once per list (its first well-formed entry for
// the label decides its state); labels are compared exactly; a malformed entry
// (unknown state, bad date-time) does not count.
struct MemberCounts {
    qint64 members = 0;
    qint64 subscribers = 0;
    qint64 optIn = 0;
    qint64 optOut = 0;
};
bool CountListMembers(Database& profiles, const QString& label, MemberCounts& counts, QString* error);
// One profile's share of them, from its stored subscriptions.
void CountListEntries(QStringView subscribedLists, const QString& label, MemberCounts& counts);
// The state a profile's first well-formed entry of a list gives it there.
enum class MemberState { Subscriber, OptIn, OptOut };
// Each list of which the stored subscriptions hold a well-formed entry, once, with the
// state of its first such entry (onlyLabel: that list alone), as the counts take them.
void ForEachMembership(QStringView subscribedLists, const std::function<void(QStringView label, MemberState state)>& each,
                       QStringView onlyLabel = {});
// Counts one profile in (sign 1) or out (sign -1) of a list's counts.
void AddMembership(MemberCounts& counts, MemberState state, qint64 sign = 1);

// The mailings of the archive to a list (TargetList, exact) that wait paused: a deletion
// of the list leaves them nobody to be sent to.
bool CountPausedMailings(Database& archive, const QString& label, qint64& count, QString* error);

// All profiles, and those whose Language equals the label exactly.
bool CountLanguageProfiles(Database& profiles, const QString& label, qint64& inLanguage, qint64& all,
                           QString* error);

}  // namespace RecordQueries

// Moved in memory as a block when a list of many thousand grows.
Q_DECLARE_TYPEINFO(RecordQueries::ListedProfile, Q_RELOCATABLE_TYPE);
