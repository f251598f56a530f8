#include "profilewrites/ProfileWrites.h"

#include "profilewrites/ProfileAddresses.h"

namespace ProfileWrites {

// Each operation holds Database::WatchedTableWrites on its connection while it writes: the
// connection that reports the table's rows refuses every other write of the table (and so
// does one with that connection's file attached), however its statement names the table.

namespace {

// An insert of one profile fails on a stored address before it writes anything, so OR FAIL
// is the default's outcome; it spares the engine a statement journal for the record of
// changes' triggers (storage/ProfileChangeLog), which this engine would encrypt page by
// page: an import with the default took three times as long.
const QString kInsert = QStringLiteral("INSERT OR FAIL INTO UserProfiles ");

const char* const kColumns[] = {"EMailAddress", "Salutation",      "FirstName",    "LastName",      "CustomField1",
                                "CustomField2", "CustomField3",    "CustomField4", "CustomField5",  "CustomField6",
                                "SubscribedLists", "Language",     "ProfileStatus", "ProfileQuality", "AdditionDate",
                                "UpdateDate"};
static_assert(std::size(kColumns) == size_t(Field::UpdateDate) + 1);

}  // namespace

Field CustomField(int n) { return Field(int(Field::CustomField1) + qBound(1, n, 6) - 1); }

QString ColumnName(Field field) { return QString::fromLatin1(kColumns[size_t(field)]); }

bool Insert(Database& profiles, const NewProfile& p) {
    const Database::WatchedTableWrites module(profiles);
    QVariantList params{p.address, p.salutation, p.firstName, p.lastName};
    for (int i = 0; i < 6; ++i) params << p.customFields.value(i);
    params << p.subscribedLists << p.language << p.status << p.quality << p.additionDate << p.updateDate;
    return profiles.Exec(kInsert + QStringLiteral("(EMailAddress, Salutation, FirstName, LastName, CustomField1, "
                                                  "CustomField2, CustomField3, CustomField4, CustomField5, CustomField6, "
                                                  "SubscribedLists, Language, ProfileStatus, ProfileQuality, "
                                                  "AdditionDate, UpdateDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                                  "?, ?, ?, ?)"),
                         params);
}

bool UpdateFields(Database& profiles, const QString& address, const FieldValues& values) {
    const Database::WatchedTableWrites module(profiles);
    if (values.isEmpty()) return true;
    QString sets;
    QVariantList params;
    params.reserve(values.size() + 1);
    for (const auto& [field, value] : values) {
        if (!sets.isEmpty()) sets += QStringLiteral(", ");
        sets += QLatin1String(kColumns[size_t(field)]) + QStringLiteral(" = ?");
        params << value;
    }
    params << address;
    return profiles.Exec(QStringLiteral("UPDATE UserProfiles SET ") + sets + QStringLiteral(" WHERE EMailAddress = ?"),
                         params);
}

bool UpdateSubscriptionsAt(Database& profiles, qint64 rowid, const QString& lists) {
    const Database::WatchedTableWrites module(profiles);
    return profiles.Exec(QStringLiteral("UPDATE UserProfiles SET SubscribedLists = ? WHERE rowid = ?"), {lists, rowid});
}

bool UpdateSubscriptionsAt(Database& profiles, qint64 rowid, const QString& lists, const QString& updateDate) {
    const Database::WatchedTableWrites module(profiles);
    return profiles.Exec(QStringLiteral("UPDATE UserProfiles SET SubscribedLists = ?, UpdateDate = ? WHERE rowid = ?"),
                         {lists, updateDate, rowid});
}

bool EditSubscriptionsAt(Database& profiles, qint64 afterRowid, qint64 lastRowid) {
    const Database::WatchedTableWrites module(profiles);
    return profiles.Exec(QStringLiteral("UPDATE UserProfiles SET SubscribedLists = row_edited(rowid) WHERE rowid > ? "
                                        "AND rowid <= ? AND row_edit(rowid, SubscribedLists, EMailAddress)"),
                         {afterRowid, lastRowid});
}

bool RenameLanguageAt(Database& profiles, const QString& from, const QString& to, qint64 afterRowid, qint64 lastRowid) {
    const Database::WatchedTableWrites module(profiles);
    return profiles.Exec(QStringLiteral("UPDATE UserProfiles SET Language = ? WHERE rowid > ? AND rowid <= ? AND Language = ?"),
                         {to, afterRowid, lastRowid, from});
}

bool AdjustQuality(Database& db, const QString& address, int delta) {
    const Database::WatchedTableWrites module(db);
    // The stored score is read as a whole number (text that is none counts as 0), the
    // delta added and the sum clamped to 0..100 by the database in the same statement.
    // A row whose score would stay as it is (most often one at 100 already) is left
    // alone: neither it nor the profile index that holds the score is written.
    static const QString score = QStringLiteral("MAX(0, MIN(100, CAST(COALESCE(ProfileQuality, 0) AS INTEGER) + ?1))");
    static const QString update = QStringLiteral("UPDATE UserProfiles SET ProfileQuality = %1 "
                                                 "WHERE EMailAddress = ?2 AND ProfileQuality IS NOT %1")
                                      .arg(score);
    if (!db.Exec(update, {qint64(delta), address})) return false;
    if (db.Changes() > 0) return true;
    // Unchanged: the exact profile's score stays as it is, or the address is stored
    // written otherwise (addresses are compared ignoring letter case), or not at all.
    bool ok = false;
    const auto found = ProfileAddresses::Find(db, QStringLiteral("EMailAddress"), address, &ok);
    if (!found) return false;
    const QString stored = found->Text(QStringLiteral("EMailAddress"));
    return stored == address || db.Exec(update, {qint64(delta), stored});
}

bool UpdateSubscriptionsAttached(Database& via, const QString& alias, const QString& address, const QString& lists) {
    const Database::WatchedTableWrites module(via);
    return via.Exec(QStringLiteral("UPDATE %1.UserProfiles SET SubscribedLists = ? WHERE EMailAddress = ?").arg(alias),
                    {lists, address});
}

bool RenameLanguageAttached(Database& via, const QString& alias, const QString& from, const QString& to) {
    const Database::WatchedTableWrites module(via);
    return via.Exec(QStringLiteral("UPDATE %1.UserProfiles SET Language = ? WHERE Language = ?").arg(alias), {to, from});
}

bool Delete(Database& profiles, const QString& address) {
    const Database::WatchedTableWrites module(profiles);
    return profiles.Exec(QStringLiteral("DELETE FROM UserProfiles WHERE EMailAddress = ?"), {address});
}

QString WithoutListsCondition() {
    return QStringLiteral("SubscribedLists = '' AND ProfileStatus = 'OK' AND UpdateDate < ?1");
}

QString UnreliableCondition() { return QStringLiteral("ProfileQuality < '10' AND ProfileStatus = 'OK'"); }

bool DeleteWithoutListsAt(Database& profiles, qint64 rowid, const QString& cutOff) {
    const Database::WatchedTableWrites module(profiles);
    static const QString sql = QStringLiteral("DELETE FROM UserProfiles WHERE rowid = ?2 AND ") + WithoutListsCondition();
    return profiles.Exec(sql, {cutOff, rowid});
}

bool DeleteUnreliableAt(Database& profiles, qint64 rowid) {
    const Database::WatchedTableWrites module(profiles);
    static const QString sql = QStringLiteral("DELETE FROM UserProfiles WHERE rowid = ? AND ") + UnreliableCondition();
    return profiles.Exec(sql, {rowid});
}

Database::KeptStatement KeepImportInsert(Database& profiles, bool withFields) {
    const Database::WatchedTableWrites module(profiles);
    return profiles.Keep(
        kInsert + (withFields ? QStringLiteral("(EMailAddress, SubscribedLists, Language, ProfileStatus, ProfileQuality, "
                                               "AdditionDate, UpdateDate, Salutation, FirstName, LastName, CustomField1, "
                                               "CustomField2, CustomField3, CustomField4, CustomField5, CustomField6) "
                                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                              : QStringLiteral("(EMailAddress, SubscribedLists, Language, ProfileStatus, ProfileQuality, "
                                               "AdditionDate, UpdateDate) VALUES (?, ?, ?, ?, ?, ?, ?)")));
}

Database::KeptStatement KeepImportUpdate(Database& profiles, bool withFields, bool addList) {
    const Database::WatchedTableWrites module(profiles);
    QString sql = QStringLiteral("UPDATE UserProfiles SET ");
    if (withFields)
        sql += QStringLiteral("Salutation = ?, FirstName = ?, LastName = ?, CustomField1 = ?, CustomField2 = ?, "
                              "CustomField3 = ?, CustomField4 = ?, CustomField5 = ?, CustomField6 = ?, ");
    if (addList) sql += QStringLiteral("SubscribedLists = COALESCE(SubscribedLists, '') || ?, ");
    sql += QStringLiteral("UpdateDate = ? WHERE rowid = ?");
    return profiles.Keep(sql);
}

}  // namespace ProfileWrites
