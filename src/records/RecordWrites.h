#pragma once
// What the record pages write to the databases when a record is saved or deleted, as
// plain values in and out. Every statement is checked; a change that touches several
// database files runs as one transaction on one connection with the other files
// attached (their keys bound), so a failure anywhere leaves every file as it was.
// No transaction is left open when a function returns.
#include "database/Database.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class QObject;
struct ListSubscriptionTask;

namespace RecordWrites {

// ---- Transactions --------------------------------------------------------------------
// Runs work inside one transaction on main with each other connection's file attached
// under its alias (work addresses their tables as "<alias>.<Table>"). Commits when work
// returns true, rolls back otherwise; the files are detached again in both cases. On
// failure error holds the engine's message (or a text of the refusal) and failure, when
// given, the failed call (code 0 when work refused without a failed call).
using Attached = Database::Attachment;
bool RunInTransaction(Database& main, const QList<Attached>& others, const std::function<bool()>& work,
                      QString* error, EngineFailure* failure = nullptr);
// How a change of several statements runs as one unit, given what RunInTransaction is
// given: true when the work ran through (error: why not). Every caller names it: a page's
// change hands the commit to a worker (CommitAside), which tells its end later. None given
// refuses the change.
using UnitRunner = std::function<bool(Database& main, const QList<Attached>& others,
                                      const std::function<bool()>& work, QString* error)>;
// The runner that makes each change a unit committed aside (AsideCommit::StartUnit): ended
// is told once its commit has ended; the commit is parent's child.
UnitRunner CommitAside(std::function<void(bool committed, const QString& failure)> ended, QObject* parent);

// What a save of a stored record came to: written; gone, when no row is stored under its
// key any more (another connection or process deleted it) and nothing was written; or
// failed, the database refusing (error says why in both cases).
enum class [[nodiscard]] Outcome { Written, Gone, Failed };

// ---- Validation ------------------------------------------------------------------------
// Whether another row of table carries a label equal to newLabel ignoring letter case
// (the row stored under ownKey never counts).
bool LabelTaken(Database& db, const QString& table, const QString& newLabel, const QString& ownKey, bool& taken,
                QString* error);
// Whether another profile's address equals newAddress ignoring letter case (of every
// alphabet); reads only the profiles that may hold it.
bool AddressTaken(Database& profiles, const QString& newAddress, const QString& ownKey, bool& taken, QString* error);

// ---- Profiles --------------------------------------------------------------------------
// The subscription list as stored now with the user's edit of the form's list choice
// written onto it: the edit is the difference of selected to shown, the lists the form
// showed as subscribed when it was filled (ListChoice). A newly selected list becomes OK:
// an OK entry keeps its date, an OPTOUT entry becomes OK with its date (it never left the
// list), an OPTIN entry and a list without an entry become OK with saveTime. A deselected
// list loses its OK entry; a pending entry stays. Every entry of a list the user did not
// touch stays as stored, so that what another task changed meanwhile stands. One entry per
// label: stored order first, new lists after them in selection order; an entry in no known
// state is dropped, as the form cannot show it.
QString RebuildSubscriptions(const QString& stored, const QStringList& shown, const QStringList& selected,
                             const QString& saveTime);

// Status and quality by the chosen status row (0 Active, 1 Disabled, 2 Blocked, other:
// unchanged).
void StatusAndQuality(int statusRow, QString& status, qint64& quality);

// The ten text columns of a profile in the form's order: EMailAddress, Salutation,
// FirstName, LastName, CustomField1 to CustomField6.
QStringList ProfileTextColumns();

// What the profile form showed when it was filled: the profile as stored then. A save
// that carries it writes a field only where the user changed it against this; every other
// field keeps the value stored at the save, so that what another task (an import, a
// self-service run, the clean-up) stored meanwhile stands.
struct ShownProfile {
    QStringList texts;  // ProfileTextColumns
    QString language;
    int statusRow = -1;  // the row the form chose for status
    QString status;
    QString subscriptions;
    // Lists whose entries a relabel, merge or copy moved since the form was filled: their
    // entries then and now are not compared.
    QStringList movedLists;
};

struct ProfileValues {
    QString address, salutation, firstName, lastName;
    QStringList customFields;  // six
    QString language;
    QStringList shownLists, selectedLists;  // see RebuildSubscriptions
    int statusRow = -1;
    QString saveTime;
    // None: every text field, the language and the status row as the form holds them.
    std::optional<ShownProfile> shown;
    // The ten text fields in ProfileTextColumns order.
    QStringList Texts() const;
};

// The profile as a save wrote it.
struct WrittenProfile {
    QStringList texts;  // ProfileTextColumns
    QString language, subscriptions, status;
    qint64 quality = 0;
    // The columns (ProfileTextColumns, "Language", "ProfileStatus", "SubscribedLists") where
    // the user's edit replaced a different value that was stored after the form was filled.
    QStringList overridden;
};
// Writes the profile stored under key onto the row as stored now: its subscriptions take
// the edit of the list choice (RebuildSubscriptions), its status and quality the chosen
// row (StatusAndQuality) only when the user changed it, its texts and language the form's
// values where the user changed them (all of them without values.shown). Gone when no
// profile is stored under key.
Outcome WriteProfile(Database& profiles, const QString& key, const ProfileValues& values, WrittenProfile& written,
                     QString* error);

// ---- Lists ----------------------------------------------------------------------------
struct ListValues {
    QString label, description;
    bool internal = false, sendWelcome = false, sendGoodbye = false, requireOptOut = false;
    QString saveTime;
};
// Whether the stored list differs from the form in a way that reaches the profiles: its
// label (exact comparison) or one of its four options. Written: changed tells.
Outcome ListChanged(Database& lists, const QString& key, const ListValues& values, bool& changed, QString* error);
// Writes the list; with changed, renames its entries in every profile (state and date
// kept), removes pending OPTIN entries and makes pending OPTOUT entries OK with their
// date. Scheduled mailings of the list follow a new label. All or nothing.
Outcome WriteList(Database& lists, const Database& profiles, const Database& scheduler, const QString& key,
                  const ListValues& values, bool changed, QString* error, const UnitRunner& unit);

// The same save as a run over every profile in steps (records/ListSubscriptionRun, for a
// change that reaches the profiles, changed above): the entries follow as WriteList moves
// them, and the task's last step writes the list's row and its scheduled mailings, all in
// one transaction with the profiles.
ListSubscriptionTask ListRelabel(const QString& key, const ListValues& values);

// ---- Languages ------------------------------------------------------------------------
// The sixteen text columns of Languages, in column order after Label.
QStringList LanguageTextColumns();
// Writes the language (Label and the sixteen texts) and carries a new label into every
// profile and scheduled mailing (exact match). All or nothing.
Outcome WriteLanguage(Database& languages, const Database& profiles, const Database& scheduler, const QString& key,
                      const QString& label, const QStringList& texts, const QString& saveTime, QString* error,
                      const UnitRunner& unit);
// The same save of a new label as a run over every profile in steps (as ListRelabel): the
// profiles of the language take the new label, and the task's last step writes the
// language's row and its scheduled mailings, all in one transaction with the profiles.
ListSubscriptionTask LanguageRelabel(const QString& key, const QString& label, const QStringList& texts,
                                     const QString& saveTime);
// Stores a new language: Label, the sixteen texts, DefaultLanguage "FALSE" (a new language
// is never the default one), AdditionDate and UpdateDate from one reading.
bool InsertLanguage(Database& languages, const QString& label, const QStringList& texts, const QString& saveTime,
                    QString* error);
// Makes the language the one default language: in one transaction every row's
// DefaultLanguage becomes "TRUE" for this label and "FALSE" for all others, whatever
// the marks were before. Refused (found false, nothing changed) when no row carries the
// label; a failure leaves every mark as it was.
bool MarkDefaultLanguage(Database& languages, const QString& label, bool& found, QString* error,
                         const UnitRunner& unit);
// Appends the placeholder to body (after two line breaks, followed by one) when body
// does not hold it as literal text ignoring letter case. Returns whether it appended.
bool EnsurePlaceholder(QString& body, const QString& placeholder);

// ---- Templates and scheduled mailings --------------------------------------------------
struct MailingValues {
    QString label;  // templates
    QString subject, bodyText, bodyHtml;
    QVariant attachments;  // PackAttachments
    QString timeCode, targetList, language;  // scheduled mailings
    QString saveTime;
};
Outcome WriteTemplate(Database& templates, const QString& key, const MailingValues& values, QString* error);
// Refuses a time code that is not valid (failed).
Outcome WriteScheduledMailing(Database& scheduler, const QString& identifier, const MailingValues& values,
                              QString* error);
// The first free "Mailing" label of at least four digits: free when no template label
// equals it ignoring letter case. One query.
bool FreeTemplateLabel(Database& templates, QString& label, QString* error);
bool InsertTemplate(Database& templates, const MailingValues& values, QString* error);
// Stores a new scheduled mailing under identifier; AdditionDate and UpdateDate are both
// saveTime. Refuses a time code that is not valid.
bool InsertScheduledMailing(Database& scheduler, const QString& identifier, const MailingValues& values,
                            QString* error);

// ---- Deletions ------------------------------------------------------------------------
// Deletes the archive rows and their Extras rows in the caller's open transaction (an
// AsideCommit's); a row whose MailingStatus is "ACTIVE" stays. deleted receives the
// identifiers that went. On false the caller rolls back, and the connection's error says why.
bool DeleteArchiveRows(Database& archive, const QStringList& identifiers, QStringList& deleted);
// Deletes the profiles in the caller's open transaction (as DeleteArchiveRows).
bool DeleteProfileRows(Database& profiles, const QStringList& addresses);
// Deletes the one row of table whose keyColumn equals key; false (and nothing done)
// when the statement failed. removed tells whether a row went.
bool DeleteRow(Database& db, const QString& table, const QString& keyColumn, const QString& key, bool& removed,
               QString* error);
enum class DeleteResult { Deleted, Refused, Failed };
// Refused when the key is empty, names no row, the table holds only this row, or the
// replacement is empty or the language itself.
DeleteResult LanguageDeletable(Database& languages, const QString& label, const QString& replacement,
                               QString* error);
// The deletion of a language as a run over every profile in steps (as LanguageRelabel):
// the replacement takes over the language's profiles, and the task's last step deletes its
// row, hands its default mark to the replacement and moves its scheduled mailings, all in
// one transaction with the profiles (gone: the language or its replacement went meanwhile).
ListSubscriptionTask LanguageDeletion(const QString& label, const QString& replacement);
// Refused when the key is empty, names no list (in this letter case) or the file holds only
// this list. The deletion itself is a ListSubscriptionRun of the kind Delete, in steps: the
// list's entries go from every profile (whole entries, exact label) and its row and
// scheduled mailings are deleted, all in one transaction.
DeleteResult ListDeletable(Database& lists, const QString& label, QString* error);
// Whether a scheduled mailing targets the list.
bool ListHasScheduledMailings(Database& scheduler, const QString& label, bool& has, QString* error);

}  // namespace RecordWrites
