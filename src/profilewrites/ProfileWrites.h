#pragma once
// Every write of a subscriber's profile (the table UserProfiles), for every layer that
// writes one: the sample profiles of a file being made, the add window, the record page's
// save and bulk tasks, a list's task, the renaming and removal of lists and languages, the
// self-service commands and clean-up, the import, and a send's quality. No other code writes
// the table: the configure step refuses such SQL elsewhere (cmake/ProfileWritesCheck.cmake),
// and every connection refuses at run time every write of it that does not come from here,
// also one whose table name is built or held in a variable (each operation holds
// Database::WatchedTableWrites while it writes, and no other code names it).
//
// The held rows of the profile list learn of what these writes change from the engine's
// report of each row written through the page's connection (DatabaseChangeMarks::WatchRows)
// and from the connection's counters of changed rows. The two agree only while every row a
// statement changes is reported: no write here replaces a row on a conflict (REPLACE), and
// the connection refuses one on the table it watches, so a row deleted by a conflict
// cannot leave the held rows behind unseen. Each operation returns whether the statement
// ran; Changes() of its connection then tells how many rows it changed.
//
// Values are always bound; the column names are this module's own. A write through another
// file's connection names the profile file by the alias it is attached under (a fixed word
// of the caller, never outside input).
#include "database/Database.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace ProfileWrites {

// The columns a write may set.
enum class Field : quint8 {
    EMailAddress,
    Salutation,
    FirstName,
    LastName,
    CustomField1,
    CustomField2,
    CustomField3,
    CustomField4,
    CustomField5,
    CustomField6,
    SubscribedLists,
    Language,
    ProfileStatus,
    ProfileQuality,
    AdditionDate,
    UpdateDate,
};
// CustomFieldN for n in 1..6.
Field CustomField(int n);
QString ColumnName(Field field);
using FieldValues = QList<QPair<Field, QVariant>>;

// ---- Insert one ----
struct NewProfile {
    QString address;
    QString salutation;
    QString firstName;
    QString lastName;
    QStringList customFields;  // up to six, CustomField1 first; those missing are empty
    QString subscribedLists;
    QString language;
    QString status;
    QVariant quality = qint64(100);
    QString additionDate;
    QString updateDate;
};
[[nodiscard]] bool Insert(Database& profiles, const NewProfile& profile);

// ---- Update one profile ----
// Sets the fields, in the given order, of the profile stored under address (the exact
// stored address). Nothing given: nothing is written, and the call succeeds.
[[nodiscard]] bool UpdateFields(Database& profiles, const QString& address, const FieldValues& values);
// The subscriptions of the profile with the rowid; dated: UpdateDate set too.
[[nodiscard]] bool UpdateSubscriptionsAt(Database& profiles, qint64 rowid, const QString& lists);
[[nodiscard]] bool UpdateSubscriptionsAt(Database& profiles, qint64 rowid, const QString& lists,
                                         const QString& updateDate);
// The subscriptions of the profiles from among the rowids after afterRowid up to lastRowid,
// each as the connection's EngineRowEdit leaves them (given the profile's subscriptions and
// its address); only the profiles it changed are written.
[[nodiscard]] bool EditSubscriptionsAt(Database& profiles, qint64 afterRowid, qint64 lastRowid);
// The profiles of the language from among the rowids after afterRowid up to lastRowid take
// the language to (a rename over every profile, a slice at a time).
[[nodiscard]] bool RenameLanguageAt(Database& profiles, const QString& from, const QString& to, qint64 afterRowid,
                                    qint64 lastRowid);
// Adds delta to the ProfileQuality of the profile with the address (exact first, else
// ignoring letter case) and keeps it within 0..100, in one UPDATE. An empty or
// unreadable stored score counts as 0; a score that would stay as it is is not
// written. False when there is no such profile or the database refused the statement.
[[nodiscard]] bool AdjustQuality(Database& profiles, const QString& address, int delta);

// ---- Through another file's connection, the profile file attached as alias ----
[[nodiscard]] bool UpdateSubscriptionsAttached(Database& via, const QString& alias, const QString& address,
                                               const QString& lists);
// Every profile of the language from takes the language to.
[[nodiscard]] bool RenameLanguageAttached(Database& via, const QString& alias, const QString& from,
                                          const QString& to);

// ---- Delete ----
[[nodiscard]] bool Delete(Database& profiles, const QString& address);
// What the self-service clean-up deletes, as conditions on a profile's columns for its
// read of the candidates too. WithoutLists takes the cut-off date as ?1.
QString WithoutListsCondition();
QString UnreliableCondition();
// Deletes the profile with the rowid if it still meets the condition (its own cut-off
// bound for WithoutLists).
[[nodiscard]] bool DeleteWithoutListsAt(Database& profiles, qint64 rowid, const QString& cutOff);
[[nodiscard]] bool DeleteUnreliableAt(Database& profiles, qint64 rowid);

// ---- The import's loops: statements prepared once for a run, values bound by position ----
// An insert: 1 EMailAddress, 2 SubscribedLists, 3 Language, 4 ProfileStatus, 5 ProfileQuality,
// 6 AdditionDate, 7 UpdateDate, then with fields 8 Salutation, 9 FirstName, 10 LastName,
// 11..16 CustomField1..6.
Database::KeptStatement KeepImportInsert(Database& profiles, bool withFields);
// An update of the profile with a rowid: with fields 9 values (Salutation, FirstName, LastName,
// CustomField1..6), with addList the entry appended to SubscribedLists, then UpdateDate and
// the rowid.
Database::KeptStatement KeepImportUpdate(Database& profiles, bool withFields, bool addList);

}  // namespace ProfileWrites
