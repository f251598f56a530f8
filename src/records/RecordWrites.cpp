/*
 * Writes the edits of the record pages to the databases: profiles, mailing lists, languages,
 * templates, scheduled mailings and archive rows. A change that touches several files is a
 * callback of statements handed to a UnitRunner, which attaches the other files under aliases and
 * commits everything together. The relabel and deletion builders instead return a task whose
 * ownRow step runs on the profiles connection, so the same row helpers take table names with
 * either prefix. An update that matches no row ends as Gone, which is kept apart from a failed
 * statement. Checks for taken labels, taken addresses and deletable rows are separate calls that
 * change nothing.
 */
#include "records/RecordWrites.h"

#include "database/AsideCommit.h"
#include "records/AddressLookup.h"
#include "records/ListSubscriptionEdits.h"
#include "records/ListSubscriptionRun.h"
#include "profilewrites/ProfileWrites.h"
#include "records/SendDateRules.h"
#include "storage/ArchiveRecipientNotes.h"
#include "storage/InterruptedSends.h"
#include "values/ValueForms.h"

#include <QHash>
#include <QSet>

namespace RecordWrites {
namespace {

// Returns false in every case, so a caller can fail in one statement. It takes the message the
// connection holds at this moment, so call it before another statement runs on db.
bool Fail(Database& db, QString* error) {
    if (error) *error = db.ErrorMessage();
    return false;
}

bool Fail(const QString& message, QString* error) {
    if (error) *error = message;
    return false;
}

Outcome Failed(Database& db, QString* error) {
    Fail(db, error);
    return Outcome::Failed;
}

// No row is stored under the key of the record (what names its kind).
Outcome Gone(const QString& what, QString* error) {
    Fail(QStringLiteral("the %1 is no longer stored").arg(what), error);
    return Outcome::Gone;
}

// The outcome of a save run in a transaction (RunInTransaction's result ran, its message),
// whose work found no row under the key when gone is set.
Outcome TransactionOutcome(bool ran, bool gone, const QString& what, const QString& message, QString* error) {
    // gone is looked at before the message: work that finds no row returns false without a failed
    // statement, so the message then holds nothing useful about the cause.
    if (ran) return Outcome::Written;
    if (gone) return Gone(what, error);
    Fail(message, error);
    return Outcome::Failed;
}

// Pre-selects the profiles that may hold an entry for label (LIKE ignores letter case;
// the exact test follows entry by entry).
QVector<DatabaseRow> ProfilesMentioning(Database& db, const QString& table, const QString& label, bool& ok) {
    // The pattern asks for the label directly followed by a comma, so for "News" it also finds
    // "OldNews,". The result may hold too many profiles, and callers must test the entries
    // themselves. EscapeLike and the ESCAPE clause belong together: without them a % or _ in a
    // label would act as a wildcard.
    return db.Select(QStringLiteral("SELECT EMailAddress, SubscribedLists FROM %1 "
                                    "WHERE SubscribedLists LIKE ? ESCAPE '\\'").arg(table),
                     {QStringLiteral("%") + EscapeLike(label) + QStringLiteral(",%")}, &ok);
}

bool RunUnit(const UnitRunner& unit, Database& main, const QList<Attached>& others, const std::function<bool()>& work,
             QString* error) {
    // An empty runner is an error, not a request for a default: running the work without a
    // transaction could leave one file changed and another not.
    if (unit) return unit(main, others, work, error);
    return Fail(QStringLiteral("the change names no way to commit it"), error);
}

// The Lists row stored under key takes the form's values (AdditionDate stays), and the
// scheduled mailings of the list follow its label: table and mailings name the tables as db
// reaches them (an attached file's alias first). gone: no row is stored under key.
bool WriteListRow(Database& db, const QString& table, const QString& mailings, const QString& key,
                  const ListValues& values, bool& gone) {
    // The new label and the old one are both bound, the old one last for the WHERE, so a rename
    // and a plain edit are the same statement.
    if (!db.Exec(QStringLiteral("UPDATE %1 SET Label = ?, Description = ?, InternalList = ?, SendWelcomeMail = ?, "
                                "SendGoodbyeMail = ?, RequireOptOut = ?, UpdateDate = ? WHERE Label = ?").arg(table),
                 {values.label, values.description, ValueForms::FlagText(values.internal),
                  ValueForms::FlagText(values.sendWelcome), ValueForms::FlagText(values.sendGoodbye),
                  ValueForms::FlagText(values.requireOptOut), values.saveTime, key}))
        return false;
    // Changes() tells of the latest statement, so it is read before the mailings are updated. An
    // update that ran but matched nothing is no SQL error, hence the separate flag.
    if (db.Changes() != 1) {
        gone = true;
        return false;
    }
    // No count is checked here, since a list without scheduled mailings is normal. With an
    // unchanged label the statement writes back the value that is there.
    return db.Exec(QStringLiteral("UPDATE %1 SET TargetList = ? WHERE TargetList = ?").arg(mailings), {values.label, key});
}

// The Languages row stored under key takes the label and the sixteen texts (DefaultLanguage
// and AdditionDate stay), and a new label goes into the scheduled mailings of the language:
// the tables named as in WriteListRow.
bool WriteLanguageRow(Database& db, const QString& table, const QString& mailings, const QString& key,
                      const QString& label, const QStringList& texts, const QString& saveTime, bool& gone) {
    // sets and params grow in step, because each ? is bound by position: label, the texts, the
    // time, then the key for the WHERE. An entry added to one needs its partner at the same place
    // in the other.
    QStringList sets{QStringLiteral("Label = ?")};
    QVariantList params{label};
    const QStringList columns = LanguageTextColumns();
    for (int i = 0; i < columns.size(); ++i) {
        sets << columns[i] + QStringLiteral(" = ?");
        // value(i) gives an empty string for a text that is missing from a short list, so the
        // parameter count still fits the statement.
        params << texts.value(i);
    }
    sets << QStringLiteral("UpdateDate = ?");
    params << saveTime << key;
    if (!db.Exec(QStringLiteral("UPDATE %1 SET %2 WHERE Label = ?").arg(table, sets.join(u", ")), params)) return false;
    if (db.Changes() != 1) {
        gone = true;
        return false;
    }
    // With the label unchanged the mailings already name the right language, and the second
    // statement is left out.
    return label == key ||
           db.Exec(QStringLiteral("UPDATE %1 SET Language = ? WHERE Language = ?").arg(mailings), {label, key});
}

}  // namespace

UnitRunner CommitAside(std::function<void(bool committed, const QString& failure)> ended, QObject* parent) {
    // The callback and the parent pointer are stored in the runner, so parent must still exist
    // when the runner is called. The runner's true says only that the unit was started; whether it
    // was committed is told later through ended.
    return [ended = std::move(ended), parent](Database& main, const QList<Attached>& others,
                                              const std::function<bool()>& work, QString* error) {
        return AsideCommit::StartUnit(main, others, work, ended, parent, error) != nullptr;
    };
}

// Runs work as one unit on main: attach, begin, work, commit or roll back, detach. The files are
// attached before the transaction and detached after it, as SQLite does not let go of a file that
// an open transaction is using. On false, error and failure describe the first thing that went
// wrong, not the cleanup.
bool RunInTransaction(Database& main, const QList<Attached>& others, const std::function<bool()>& work,
                      QString* error, EngineFailure* failure) {
    // For failures before work has run. It must be called ahead of detachAll, whose own statements
    // could replace the error on the connection.
    const auto failed = [&] {
        Fail(main, error);
        if (failure) *failure = main.UnitFailure();
    };
    QStringList attached;
    auto detachAll = [&] {
        // A detach that fails keeps the alias until the connection closes; the outcome stands either way.
        for (const QString& alias : attached) (void)main.Detach(alias);
    };
    for (const Attached& other : others) {
        // The alias is the caller's fixed word; the file and its key are bound.
        if (!main.Attach(*other.connection, other.alias)) {
            failed();
            detachAll();
            return false;
        }
        // Only aliases that were really attached are noted, so when the second of two files fails,
        // just the first is detached.
        attached << other.alias;
    }
    TransactionGuard unit(main);
    if (!unit.Begun()) {
        failed();
        detachAll();
        return false;
    }
    // The failed call's own error, before the rollback and the detaches.
    EngineFailure workFailure;
    bool ok = work();
    if (!ok) workFailure = main.UnitFailure();
    // A refused commit counts like failed work, but its error is read from LastFailure, where that
    // of the work comes from UnitFailure.
    if (ok && !unit.Commit()) {
        ok = false;
        workFailure = main.LastFailure();
    }
    unit.Rollback();  // (unless committed) before the files are let go
    detachAll();
    // The message is empty when work returned false without a failed statement, as it does when it
    // finds no row under the key. The caller then still gets some text, and can look at its own
    // flag for the reason.
    if (!ok && error)
        *error = workFailure.message.isEmpty() ? QStringLiteral("the change was refused") : workFailure.message;
    if (!ok && failure) *failure = workFailure;
    return ok;
}

// ---- Validation --------------------------------------------------------------------------

bool LabelTaken(Database& db, const QString& table, const QString& newLabel, const QString& ownKey, bool& taken,
                QString* error) {
    // The record's own row is left out by an exact comparison, so a change of letter case alone is
    // allowed: with ownKey "News", the new label "NEWS" is free unless a different row holds it in
    // some spelling. taken is set only when the query succeeds.
    bool ok = false;
    // Labels are ASCII letters and digits, for which lower() is exact.
    const QVariant found = db.SelectValue(
        QStringLiteral("SELECT count(*) FROM %1 WHERE lower(Label) = lower(?) AND Label <> ?").arg(table),
        {newLabel, ownKey}, &ok);
    if (!ok) return Fail(db, error);
    taken = found.toLongLong() > 0;
    return true;
}

bool AddressTaken(Database& profiles, const QString& newAddress, const QString& ownKey, bool& taken, QString* error) {
    bool ok = false;
    // Only the profiles that may hold the address are read; the comparison of every
    // alphabet decides.
    const QVector<DatabaseRow> rows = profiles.Select(
        QStringLiteral("SELECT EMailAddress FROM UserProfiles WHERE rowid IN (") +
            AddressLookup::CandidateRowids(QStringLiteral("?1")) + QStringLiteral(") AND EMailAddress <> ?2"),
        {newAddress, ownKey}, &ok);
    if (!ok) return Fail(profiles, error);
    // From here the candidate rows can only turn taken to true; no candidates means the address is
    // free.
    taken = false;
    for (const DatabaseRow& row : rows)
        if (ValueForms::SameAddress(row.Text(QStringLiteral("EMailAddress")), newAddress)) taken = true;
    return true;
}

// ---- Profiles ------------------------------------------------------------------------------

QString RebuildSubscriptions(const QString& stored, const QStringList& shown, const QStringList& selected,
                             const QString& saveTime) {
    using namespace ValueForms;
    // Only the difference between what the form showed and what was selected is applied to the
    // stored text, so entries the user did not touch keep their present state. Shown {A, B} and
    // selected {B, C} give added {C} and removed {A}; B is copied as stored.
    const QSet<QString> before(shown.begin(), shown.end()), after(selected.begin(), selected.end());
    const QSet<QString> added = after - before, removed = before - after;
    QList<SubscriptionEntry> out;
    QSet<QString> seen;
    for (const SubscriptionEntry& entry : ParseSubscriptions(stored)) {
        // The first entry of a label decides and later duplicates are dropped, so the text written
        // holds a label at most once.
        if (seen.contains(entry.label)) continue;
        seen.insert(entry.label);
        const bool ok = entry.state == QLatin1String(kStateOk);
        // An entry in no known state is dropped, as the form cannot show it.
        if (!ok && entry.state != QLatin1String(kStateOptOut) && entry.state != QLatin1String(kStateOptIn)) continue;
        // Selecting a list that is stored as opt-in or opt-out turns the entry to OK in its old
        // place. A former opt-out keeps its stored time, while a former opt-in takes the save
        // time.
        if (added.contains(entry.label) && !ok) {
            const bool optOut = entry.state == QLatin1String(kStateOptOut);
            out << SubscriptionEntry{entry.label, QString::fromLatin1(kStateOk), optOut ? entry.dateTime : saveTime};
        } else if (!(ok && removed.contains(entry.label))) {
            // Deselecting a list takes away only an OK entry. An opt-in or opt-out entry of that
            // list stays, so the record of it is not lost by the edit.
            out << entry;
        }
    }
    // Goes through selected and not the set added, since a QSet has no fixed order: new entries
    // are appended in the order of the selection.
    for (const QString& label : selected)
        if (added.contains(label) && !seen.contains(label) && !label.isEmpty()) {
            seen.insert(label);
            out << SubscriptionEntry{label, QString::fromLatin1(kStateOk), saveTime};
        }
    return WriteSubscriptions(out);
}

// quality goes in as well as out. Row 0 turns -1, the mark of a profile that is not OK, into 100
// and keeps any other value: DISABLED with -1 becomes OK with 100, but OK with 40 stays at 40. A
// row outside 0 to 2 leaves both values as they are.
void StatusAndQuality(int statusRow, QString& status, qint64& quality) {
    switch (statusRow) {
    case 0:
        status = QStringLiteral("OK");
        if (quality == -1) quality = 100;
        break;
    case 1:
        status = QStringLiteral("DISABLED");
        quality = -1;
        break;
    case 2:
        status = QStringLiteral("BLOCKED");
        quality = -1;
        break;
    default: break;
    }
}

// The order is shared: ProfileValues::Texts lists its values the same way, and WriteProfile turns
// a position into a ProfileWrites::Field by counting on from EMailAddress. A column added or moved
// here must change in those places too.
QStringList ProfileTextColumns() {
    return {QStringLiteral("EMailAddress"), QStringLiteral("Salutation"),   QStringLiteral("FirstName"),
            QStringLiteral("LastName"),     QStringLiteral("CustomField1"), QStringLiteral("CustomField2"),
            QStringLiteral("CustomField3"), QStringLiteral("CustomField4"), QStringLiteral("CustomField5"),
            QStringLiteral("CustomField6")};
}

QStringList ProfileValues::Texts() const {
    QStringList texts{address, salutation, firstName, lastName};
    // Missing custom fields become empty strings, so the result has ten texts whatever the size of
    // customFields, and WriteProfile can index it by column.
    for (int i = 0; i < 6; ++i) texts << customFields.value(i);
    return texts;
}

namespace {

// The value a save writes into one field: the form's where the user changed it against
// what the form showed, else what is stored now. A change of the user's that replaces a
// different value stored since the form was filled is noted under column.
QString Merged(const QString& form, const QString& shown, const QString& stored, const QString& column,
               QStringList& overridden) {
    // With shown "Ann" and stored "Anna", an untouched form keeps "Anna". A form changed to "Anne"
    // writes "Anne" and notes the column. A form changed to "Anna" notes nothing, because both
    // edits agree.
    if (form == shown) return stored;
    if (stored != shown && stored != form) overridden << column;
    return form;
}

// Whether the user's edit of the list choice replaces a change of another task: a list the
// user chose or left whose entry changed since the form was filled, and not to what the
// user asked for (a confirmed removal beside the user's new choice of the list, say).
bool ListsOverridden(const ShownProfile& shown, const QString& stored, const QStringList& shownLists,
                     const QStringList& selectedLists) {
    const QSet<QString> before(shownLists.begin(), shownLists.end()), after(selectedLists.begin(), selectedLists.end());
    // The two differences together are the lists the user ticked or unticked; other lists cannot
    // be overridden, as RebuildSubscriptions leaves their state alone.
    for (const QString& label : (before - after) + (after - before)) {
        if (shown.movedLists.contains(label)) continue;
        const std::optional<ValueForms::SubscriptionEntry> then = ValueForms::FindSubscription(shown.subscriptions, label);
        const std::optional<ValueForms::SubscriptionEntry> now = ValueForms::FindSubscription(stored, label);
        // Two absent entries compare equal as well, so a list that was in neither text counts as
        // unchanged.
        if (then == now) continue;
        const bool okNow = now && now->state == QLatin1String(ValueForms::kStateOk);
        // A changed entry matters only if it disagrees with the user's choice. If the user ticked
        // News and it has since become opt-in, okNow is false while the choice is true, so the
        // edit overrides it. Had it become OK, both want the same.
        if (okNow != after.contains(label)) return true;
    }
    return false;
}

}  // namespace

Outcome WriteProfile(Database& profiles, const QString& key, const ProfileValues& values, WrittenProfile& written,
                     QString* error) {
    bool ok = false;
    const QStringList columns = ProfileTextColumns();
    const QVector<DatabaseRow> rows = profiles.Select(
        QStringLiteral("SELECT %1, SubscribedLists, Language, ProfileStatus, ProfileQuality FROM UserProfiles "
                       "WHERE EMailAddress = ?")
            .arg(columns.join(QStringLiteral(", "))),
        {key}, &ok);
    if (!ok) return Failed(profiles, error);
    // Checked before written is reset, so a missing profile leaves the caller's struct untouched.
    if (rows.size() != 1) return Gone(QStringLiteral("profile"), error);
    const DatabaseRow& stored = rows[0];
    written = WrittenProfile{};
    const QString storedSubscriptions = stored.Text(QStringLiteral("SubscribedLists"));
    // The subscriptions are merged with the stored text in both cases below, even when there is no
    // record of what the form showed.
    written.subscriptions =
        RebuildSubscriptions(storedSubscriptions, values.shownLists, values.selectedLists, values.saveTime);
    written.status = stored.Text(QStringLiteral("ProfileStatus"));
    // A stored quality that cannot be read as an integer counts as 0, which is not -1, so choosing
    // OK does not lift it to 100.
    written.quality = ValueForms::ParseInteger(stored.Value(QStringLiteral("ProfileQuality"))).value_or(0);
    const QStringList texts = values.Texts();
    if (!values.shown) {
        written.texts = texts;
        written.language = values.language;
        StatusAndQuality(values.statusRow, written.status, written.quality);
    } else {
        const ShownProfile& shown = *values.shown;
        for (int i = 0; i < columns.size(); ++i)
            written.texts << Merged(texts.at(i), shown.texts.value(i), stored.Text(columns.at(i)), columns.at(i),
                                    written.overridden);
        written.language = Merged(values.language, shown.language, stored.Text(QStringLiteral("Language")),
                                  QStringLiteral("Language"), written.overridden);
        // The status is compared by form row, not by text. If the user left the choice alone, the
        // stored status and quality stay together as they are, including a change made since the
        // form was filled.
        if (values.statusRow != shown.statusRow) {
            // Copied first because StatusAndQuality overwrites written.status, and the test after
            // it needs the stored, the shown and the new status.
            const QString storedStatus = written.status;
            StatusAndQuality(values.statusRow, written.status, written.quality);
            if (storedStatus != shown.status && storedStatus != written.status)
                written.overridden << QStringLiteral("ProfileStatus");
        }
        if (ListsOverridden(shown, storedSubscriptions, values.shownLists, values.selectedLists))
            written.overridden << QStringLiteral("SubscribedLists");
    }
    using ProfileWrites::Field;
    ProfileWrites::FieldValues fields;
    // Relies on the Field enum naming the ten text fields in the order of ProfileTextColumns,
    // beginning with EMailAddress.
    for (int i = 0; i < written.texts.size(); ++i) fields.append({Field(int(Field::EMailAddress) + i), written.texts.at(i)});
    fields += ProfileWrites::FieldValues{{Field::SubscribedLists, written.subscriptions},
                                         {Field::Language, written.language},
                                         {Field::ProfileStatus, written.status},
                                         {Field::ProfileQuality, written.quality},
                                         {Field::UpdateDate, values.saveTime}};
    // key is the address the row had before the save; the new address is among the fields, so this
    // statement can also rename the profile.
    if (!ProfileWrites::UpdateFields(profiles, key, fields)) return Failed(profiles, error);
    if (profiles.Changes() != 1) return Gone(QStringLiteral("profile"), error);
    return Outcome::Written;
}

// ---- Lists ---------------------------------------------------------------------------------

Outcome ListChanged(Database& lists, const QString& key, const ListValues& values, bool& changed, QString* error) {
    // Outcome::Written means here only that the comparison was made; nothing is stored. The
    // description is not compared, so an edit of it alone leaves changed false and spares
    // WriteList the pass over the profiles.
    bool ok = false;
    const QVector<DatabaseRow> rows = lists.Select(
        QStringLiteral("SELECT InternalList, SendWelcomeMail, SendGoodbyeMail, RequireOptOut FROM Lists WHERE Label = ?"),
        {key}, &ok);
    if (!ok) return Failed(lists, error);
    if (rows.size() != 1) return Gone(QStringLiteral("mailing list"), error);
    const DatabaseRow& row = rows[0];
    // A flag counts as set for "TRUE" in any letter case; every other stored text, an empty one
    // included, counts as not set.
    auto flag = [&](const char* column) { return row.Text(QString::fromLatin1(column)).compare(u"TRUE", Qt::CaseInsensitive) == 0; };
    changed = values.label != key || flag("InternalList") != values.internal ||
              flag("SendWelcomeMail") != values.sendWelcome || flag("SendGoodbyeMail") != values.sendGoodbye ||
              flag("RequireOptOut") != values.requireOptOut;
    return Outcome::Written;
}

Outcome WriteList(Database& lists, const Database& profiles, const Database& scheduler, const QString& key,
                  const ListValues& values, bool changed, QString* error, const UnitRunner& unit) {
    bool gone = false;
    // Runs on the lists connection, so its own table needs no prefix while the others are reached
    // by alias. The lambda holds references to locals such as gone, so a runner must be done
    // calling it when it returns. The list row comes first, which ends the work before any profile
    // is read if the list is gone.
    auto work = [&]() -> bool {
        if (!WriteListRow(lists, QStringLiteral("Lists"), QStringLiteral("scheduler.Mailings"), key, values, gone))
            return false;
        if (!changed) return true;
        bool ok = false;
        const QVector<DatabaseRow> rows = ProfilesMentioning(lists, QStringLiteral("profiles.UserProfiles"), key, ok);
        if (!ok) return false;
        for (const DatabaseRow& row : rows) {
            bool moved = false;
            const QString after =
                ListSubscriptionEdits::Relabeled(row.Text(QStringLiteral("SubscribedLists")), key, values.label, moved);
            // moved is false for profiles that the loose LIKE search found but that have no entry
            // for this label; they are not written. A false from here makes the runner undo the
            // list row and the profiles already changed.
            if (moved && !ProfileWrites::UpdateSubscriptionsAttached(lists, QStringLiteral("profiles"),
                                                                     row.Text(QStringLiteral("EMailAddress")), after))
                return false;
        }
        return true;
    };
    QString message;
    const bool ran = RunUnit(unit, lists, {{QStringLiteral("profiles"), &profiles}, {QStringLiteral("scheduler"), &scheduler}},
                             work, &message);
    return TransactionOutcome(ran, gone, QStringLiteral("mailing list"), message, error);
}

ListSubscriptionTask ListRelabel(const QString& key, const ListValues& values) {
    ListSubscriptionTask task;
    task.kind = ListSubscriptionTask::Kind::Relabel;
    task.label = key;
    task.other = values.label;
    task.now = values.saveTime;
    // Captured by value, since the task is run after this function has returned. It runs on the
    // profiles connection, so the list row is reached through the alias lists, where WriteList
    // uses the plain table name.
    task.ownRow = [key, values](Database& profiles, bool& gone) {
        return WriteListRow(profiles, QStringLiteral("lists.Lists"), QStringLiteral("scheduler.Mailings"), key, values,
                            gone);
    };
    return task;
}

// ---- Languages -----------------------------------------------------------------------------

QStringList LanguageTextColumns() {
    // The position in this list is the only link between a text and its column: WriteLanguageRow
    // and InsertLanguage pair them by index. Callers must pass their texts in this order.
    return {QStringLiteral("OptInSubject"), QStringLiteral("OptInMessageBody"), QStringLiteral("WelcomeSubject"),
            QStringLiteral("WelcomeMessageBody"), QStringLiteral("ProfileDataSubject"),
            QStringLiteral("ProfileDataMessageBody"), QStringLiteral("OptOutSubject"),
            QStringLiteral("OptOutMessageBody"), QStringLiteral("GoodbyeSubject"),
            QStringLiteral("GoodbyeMessageBody"), QStringLiteral("SystemSubject"),
            QStringLiteral("SystemMessageBody"), QStringLiteral("NoProfileFoundMessage"),
            QStringLiteral("ProfileAccessDisabledMessage"), QStringLiteral("NoMatchingMailingListMessage"),
            QStringLiteral("IllogicalActionMessage")};
}

Outcome WriteLanguage(Database& languages, const Database& profiles, const Database& scheduler, const QString& key,
                      const QString& label, const QStringList& texts, const QString& saveTime, QString* error,
                      const UnitRunner& unit) {
    bool gone = false;
    auto work = [&]() -> bool {
        if (!WriteLanguageRow(languages, QStringLiteral("Languages"), QStringLiteral("scheduler.Mailings"), key, label,
                              texts, saveTime, gone))
            return false;
        // Profiles refer to a language by its label, so they need a change only when the label
        // does. An edit of the texts alone ends after the language row.
        return label == key || ProfileWrites::RenameLanguageAttached(languages, QStringLiteral("profiles"), key, label);
    };
    QString message;
    const bool ran = RunUnit(unit, languages,
                             {{QStringLiteral("profiles"), &profiles}, {QStringLiteral("scheduler"), &scheduler}}, work,
                             &message);
    return TransactionOutcome(ran, gone, QStringLiteral("language"), message, error);
}

ListSubscriptionTask LanguageRelabel(const QString& key, const QString& label, const QStringList& texts,
                                     const QString& saveTime) {
    ListSubscriptionTask task;
    task.kind = ListSubscriptionTask::Kind::RelabelLanguage;
    task.label = key;
    task.other = label;
    task.now = saveTime;
    // The same row change as in WriteLanguage, but reached from the profiles connection and
    // therefore through the alias languages. All values are copied into the lambda because it runs
    // later.
    task.ownRow = [key, label, texts, saveTime](Database& profiles, bool& gone) {
        return WriteLanguageRow(profiles, QStringLiteral("languages.Languages"), QStringLiteral("scheduler.Mailings"), key,
                                label, texts, saveTime, gone);
    };
    return task;
}

bool InsertLanguage(Database& languages, const QString& label, const QStringList& texts, const QString& saveTime,
                    QString* error) {
    const QStringList columns = LanguageTextColumns();
    // Checked here because the number of ? below is taken from the columns, and a longer or
    // shorter list would not match it.
    if (texts.size() != columns.size()) return Fail(QStringLiteral("a language needs sixteen texts"), error);
    QVariantList values{label};
    for (const QString& text : texts) values << text;
    // Not the default language: the flag holds "FALSE" as in every other row, not nothing.
    values << ValueForms::FlagText(false) << saveTime << saveTime;
    // Sixteen texts plus label, default flag and two times make twenty marks; chopped(2) cuts the
    // comma and space after the last one.
    const QString marks = QStringLiteral("?, ").repeated(int(columns.size()) + 4);
    if (!languages.Exec(QStringLiteral("INSERT INTO Languages (Label, %1, DefaultLanguage, AdditionDate, UpdateDate) "
                                       "VALUES (%2)")
                            .arg(columns.join(QStringLiteral(", ")), marks.chopped(2)),
                        values))
        return Fail(languages, error);
    return true;
}

bool MarkDefaultLanguage(Database& languages, const QString& label, bool& found, QString* error,
                         const UnitRunner& unit) {
    found = false;
    return RunUnit(
        unit, languages, {},
        [&] {
            bool ok = false;
            // Looked up before the update, which writes to every row: with an unknown label it
            // would succeed and set all of them to FALSE, leaving no default language.
            found = languages.SelectValue(QStringLiteral("SELECT COUNT(*) FROM Languages WHERE Label = ?"), {label}, &ok)
                        .toLongLong() == 1;
            if (!ok || !found) return false;
            // One statement both sets the new mark and clears the old one, so the previous default
            // need not be known.
            return languages.Exec(QStringLiteral("UPDATE Languages SET DefaultLanguage = "
                                                 "CASE WHEN Label = ? THEN 'TRUE' ELSE 'FALSE' END"),
                                  {label});
        },
        error);
}

// True means that body was changed. The search ignores letter case, so a placeholder typed in
// other capitals counts as present and is not added twice. Otherwise it is appended after a blank
// line.
bool EnsurePlaceholder(QString& body, const QString& placeholder) {
    if (body.contains(placeholder, Qt::CaseInsensitive)) return false;
    body += QStringLiteral("\n\n") + placeholder + u'\n';
    return true;
}

// ---- Templates and scheduled mailings --------------------------------------------------------

Outcome WriteTemplate(Database& templates, const QString& key, const MailingValues& values, QString* error) {
    // AdditionDate is not in the statement and so keeps its value. The label may change here too,
    // with the old one bound last as the key.
    if (!templates.Exec(QStringLiteral("UPDATE Templates SET Label = ?, Subject = ?, MessageBodyText = ?, "
                                       "MessageBodyHTML = ?, UpdateDate = ?, Attachments = ? WHERE Label = ?"),
                        {values.label, values.subject, values.bodyText, values.bodyHtml, values.saveTime,
                         values.attachments, key}))
        return Failed(templates, error);
    if (templates.Changes() != 1) return Gone(QStringLiteral("template"), error);
    return Outcome::Written;
}

Outcome WriteScheduledMailing(Database& scheduler, const QString& identifier, const MailingValues& values,
                              QString* error) {
    // Tested before any SQL, so an incomplete rule never replaces the stored one. This is reported
    // as Failed, as the row itself may well be there.
    if (!SendDateRules::IsValidCode(values.timeCode)) {
        Fail(QStringLiteral("the send date rule is not complete"), error);
        return Outcome::Failed;
    }
    if (!scheduler.Exec(QStringLiteral("UPDATE Mailings SET Language = ?, TargetList = ?, TimeCode = ?, Subject = ?, "
                                       "MessageBodyText = ?, MessageBodyHTML = ?, UpdateDate = ?, Attachments = ? "
                                       "WHERE Identifier = ?"),
                        {values.language, values.targetList, values.timeCode, values.subject, values.bodyText,
                         values.bodyHtml, values.saveTime, values.attachments, identifier}))
        return Failed(scheduler, error);
    if (scheduler.Changes() != 1) return Gone(QStringLiteral("scheduled mailing"), error);
    return Outcome::Written;
}

bool FreeTemplateLabel(Database& templates, QString& label, QString* error) {
    bool ok = false;
    // Labels are compared in lower case on both sides, so a stored "MAILING0003" also blocks
    // "Mailing0003". Other labels that begin with "mailing" are read along but match no candidate.
    const QVector<DatabaseRow> rows = templates.Select(
        QStringLiteral("SELECT lower(Label) AS Label FROM Templates WHERE lower(Label) LIKE 'mailing%'"), {}, &ok);
    if (!ok) return Fail(templates, error);
    QSet<QString> taken;
    for (const DatabaseRow& row : rows) taken.insert(row.Text(QStringLiteral("Label")));
    // Takes the lowest free number: with 0000 and 0002 in use the result is "Mailing0001". Four
    // digits are a minimum width, so 10000 follows 9999. The loop ends because taken is finite.
    // The label is only found, not reserved; the row comes with InsertTemplate.
    for (qint64 number = 0;; ++number) {
        const QString candidate = QStringLiteral("Mailing%1").arg(number, 4, 10, QLatin1Char('0'));
        if (!taken.contains(candidate.toLower())) {
            label = candidate;
            return true;
        }
    }
}

bool InsertTemplate(Database& templates, const MailingValues& values, QString* error) {
    if (!templates.Exec(QStringLiteral("INSERT INTO Templates (Label, Subject, MessageBodyText, MessageBodyHTML, "
                                       "Attachments, AdditionDate, UpdateDate) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                        {values.label, values.subject, values.bodyText, values.bodyHtml, values.attachments,
                         values.saveTime, values.saveTime}))
        return Fail(templates, error);
    return true;
}

bool InsertScheduledMailing(Database& scheduler, const QString& identifier, const MailingValues& values,
                            QString* error) {
    // The same test as in WriteScheduledMailing, so neither way of storing a mailing accepts an
    // incomplete rule.
    if (!SendDateRules::IsValidCode(values.timeCode))
        return Fail(QStringLiteral("the send date rule is not complete"), error);
    if (!scheduler.Exec(QStringLiteral("INSERT INTO Mailings (Identifier, TimeCode, Language, TargetList, Subject, "
                                       "MessageBodyText, MessageBodyHTML, Attachments, AdditionDate, UpdateDate) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {identifier, values.timeCode, values.language, values.targetList, values.subject,
                         values.bodyText, values.bodyHtml, values.attachments, values.saveTime, values.saveTime}))
        return Fail(scheduler, error);
    return true;
}

// ---- Deletions -----------------------------------------------------------------------------

bool DeleteArchiveRows(Database& archive, const QStringList& identifiers, QStringList& deleted) {
    // Collected apart and handed over at the end, so deleted stays untouched on a failure. No
    // transaction is opened here: rows removed before a failure are undone only if the caller's
    // own transaction is rolled back.
    QStringList gone;
    for (const QString& id : identifiers) {
        bool ok = false;
        const QVariant status =
            archive.SelectValue(QStringLiteral("SELECT MailingStatus FROM Archive WHERE Identifier = ?"), {id}, &ok);
        if (!ok) return false;
        // A mailing being sent stays: its sender still writes to its row.
        if (status.toString() == u"ACTIVE") continue;
        // The row goes together with what hangs on its identifier in other tables, and the first
        // failing step ends the whole call. An identifier whose delete matched nothing is still
        // listed in deleted, as no row count is asked for.
        if (!archive.Exec(QStringLiteral("DELETE FROM Archive WHERE Identifier = ?"), {id}) ||
            !archive.Exec(QStringLiteral("DELETE FROM Extras WHERE MailingIDTag = ?"), {id}) ||
            !ArchiveRecipientNotes::DeleteOf(archive, id) || !InterruptedSends::Remove(archive, id))
            return false;
        gone << id;
    }
    deleted = gone;
    return true;
}

bool DeleteProfileRows(Database& profiles, const QStringList& addresses) {
    // Stops at the first failure and opens no transaction, so the profiles before it are already
    // deleted on this connection.
    for (const QString& address : addresses)
        if (!ProfileWrites::Delete(profiles, address)) return false;
    return true;
}

bool DeleteRow(Database& db, const QString& table, const QString& keyColumn, const QString& key, bool& removed,
               QString* error) {
    // table and keyColumn become part of the SQL text and must be fixed names from the code; only
    // key is bound. A key without a row is not an error: the call returns true with removed false.
    if (!db.Exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, keyColumn), {key})) return Fail(db, error);
    removed = db.Changes() > 0;
    return true;
}

namespace {

// Refused when the key is empty, names no row or is the table's last row.
DeleteResult CheckDeletable(Database& db, const QString& table, const QString& label, QString* error) {
    // DeleteResult::Deleted means here that the row may be deleted; this function only reads.
    if (label.isEmpty()) return DeleteResult::Refused;
    bool ok = false;
    // The comparison gives 1 or 0 for a row, so its sum is the number of rows with this label, and
    // one query answers both questions. Three rows with one match pass; a single matching row is
    // refused as the last one.
    const QVector<DatabaseRow> rows = db.Select(
        QStringLiteral("SELECT count(*) AS AllRows, sum(Label = ?) AS Matching FROM %1").arg(table), {label}, &ok);
    if (!ok || rows.size() != 1) {
        Fail(db, error);
        return DeleteResult::Failed;
    }
    if (rows[0].Int(QStringLiteral("Matching")) < 1 || rows[0].Int(QStringLiteral("AllRows")) < 2)
        return DeleteResult::Refused;
    return DeleteResult::Deleted;
}

}  // namespace

DeleteResult LanguageDeletable(Database& languages, const QString& label, const QString& replacement,
                               QString* error) {
    const DeleteResult check = CheckDeletable(languages, QStringLiteral("Languages"), label, error);
    if (check != DeleteResult::Deleted) return check;
    // The profiles and mailings of the language need another one to move to, so an empty
    // replacement, or the language itself, is refused.
    return replacement.isEmpty() || replacement == label ? DeleteResult::Refused : DeleteResult::Deleted;
}

ListSubscriptionTask LanguageDeletion(const QString& label, const QString& replacement) {
    // The profiles of the language take the replacement, as in a relabel to it; the task's
    // last step deletes the language's row, hands its default mark on and moves its
    // scheduled mailings, all in the one transaction with the profiles.
    ListSubscriptionTask task;
    task.kind = ListSubscriptionTask::Kind::RelabelLanguage;
    task.label = label;
    task.other = replacement;
    task.ownRow = [label, replacement](Database& profiles, bool& gone) {
        bool ok = false;
        // Must be read before the delete, since the mark disappears with the row.
        const QVariant wasDefault = profiles.SelectValue(
            QStringLiteral("SELECT count(*) FROM languages.Languages WHERE Label = ? AND DefaultLanguage = 'TRUE'"),
            {label}, &ok);
        if (!ok || !profiles.Exec(QStringLiteral("DELETE FROM languages.Languages WHERE Label = ?"), {label}))
            return false;
        if (profiles.Changes() != 1) {
            gone = true;
            return false;
        }
        // The mark is handed on only if the deleted language had it, so otherwise the current
        // default stays as it is.
        if (wasDefault.toLongLong() > 0) {
            if (!profiles.Exec(QStringLiteral("UPDATE languages.Languages SET DefaultLanguage = 'TRUE' WHERE Label = ?"),
                               {replacement}))
                return false;
            // The replacement went meanwhile: no language would be the default one.
            if (profiles.Changes() != 1) {
                gone = true;
                return false;
            }
        }
        // Runs last and needs no count, as a language without scheduled mailings is normal.
        return profiles.Exec(QStringLiteral("UPDATE scheduler.Mailings SET Language = ? WHERE Language = ?"),
                             {replacement, label});
    };
    return task;
}

DeleteResult ListDeletable(Database& lists, const QString& label, QString* error) {
    return CheckDeletable(lists, QStringLiteral("Lists"), label, error);
}

bool ListHasScheduledMailings(Database& scheduler, const QString& label, bool& has, QString* error) {
    bool ok = false;
    // Counts exact matches of the label, the same comparison by which WriteListRow moves mailings
    // to a new label.
    const QVariant count =
        scheduler.SelectValue(QStringLiteral("SELECT count(*) FROM Mailings WHERE TargetList = ?"), {label}, &ok);
    if (!ok) return Fail(scheduler, error);
    has = count.toLongLong() > 0;
    return true;
}

}  // namespace RecordWrites
