// The profile file's record of which profiles changed, on a real encrypted UserProfiles.db
// written by a connection of its own as another program or instance writes it: every kind
// of write leaves exactly the rowids whose rows differ afterwards; what the record cannot
// account for (a compaction, a trigger dropped, the record cleared or its oldest changes
// dropped, a file without it) says so; the connection's own counters still account for
// what it writes beside the record; and a write cut by a power cut at any point leaves the
// rows and the record agreeing, and so does a writer killed in the middle of its
// transaction.
#include "platform/BuiltinKey.h"
#include "database/Database.h"
#include "platform/Paths.h"
#include "profilewrites/ProfileWrites.h"
#include "storage/DatabaseCreation.h"
#include "storage/DatabaseSchema.h"
#include "storage/ProfileChangeLog.h"
#include "support/PowerCut.h"
#include "support/ProfileRowsByHand.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

using ProfileChangeLog::Position;
using ProfileChangeLog::Since;

namespace {
using Snapshot = QMap<qint64, QString>;

// Every profile by rowid, all its columns in one line.
Snapshot Rows(Database& db, bool* ok = nullptr) {
    Snapshot rows;
    bool read = false;
    for (const DatabaseRow& row : db.Select(QStringLiteral("SELECT rowid, * FROM UserProfiles"), {}, &read)) {
        QStringList cells;
        for (int i = 1; i < row.Count(); ++i) cells << row.Value(i).toString();
        rows.insert(row.Value(0).toLongLong(), cells.join(u'|'));
    }
    if (ok) *ok = read;
    return rows;
}

// The rowids whose row differs between the two (changed, gone or new), ascending.
std::vector<qint64> Differing(const Snapshot& before, const Snapshot& after) {
    std::vector<qint64> rowids;
    QList<qint64> keys = before.keys() + after.keys();
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (const qint64 rowid : keys)
        if (before.value(rowid, QStringLiteral("-")) != after.value(rowid, QStringLiteral("-"))) rowids.push_back(rowid);
    return rowids;
}

// What the record lists since from, read as the follow reads it (in a read transaction);
// since: how it answered.
std::vector<qint64> ListedSince(Database& db, const Position& from, Since* since, Position* at = nullptr) {
    std::vector<qint64> rowids;
    Position now;
    if (!db.Begin()) {
        *since = Since::Failed;
        return rowids;
    }
    *since = ProfileChangeLog::ChangedSince(db, from, rowids, now);
    (void)db.Rollback();
    if (at) *at = now;
    return rowids;
}

constexpr char kKilledWriter[] = "--killed-writer";

// A quarter of the killed writer's: a write that records its changes itself.
bool KilledOwnRecord(Database& db) {
    std::vector<qint64> changed;
    {
        const ProfileChangeLog::OwnRecord own(db, changed);
        if (!own.RecordsItself() || !ProfileWrites::AdjustQuality(db, QStringLiteral("k1@example.org"), 10)) return false;
    }
    return changed.size() == 1 && ProfileChangeLog::RecordOwn(db, changed);
}

// A writer killed in the middle of its transaction, its pages already in the file: the
// child's whole life.
[[noreturn]] void KilledWriter(const QString& path) {
    Database db;
    // Half of it as this program's own large write, the record held meanwhile.
    const bool written = db.Open(path, BuiltinKey()) && db.Exec("PRAGMA cache_size=20") && db.Begin() &&
                         ProfileChangeLog::Hold(db) && ProfileRowsByHand::Exec(db, "UPDATE UserProfiles SET FirstName = 'Held'") &&
                         ProfileChangeLog::Release(db, nullptr) && KilledOwnRecord(db) &&
                         ProfileRowsByHand::Exec(db, "UPDATE UserProfiles SET LastName = 'Killed'") &&
                         ProfileRowsByHand::Exec(db, "DELETE FROM UserProfiles WHERE rowid % 2 = 0") &&
                         ProfileRowsByHand::Exec(db, "INSERT INTO UserProfiles (EMailAddress) VALUES ('killed@example.org')") && db.FlushCache();
    std::fprintf(stdout, written ? "written\n" : "failed\n");
    std::fflush(stdout);
    std::raise(SIGKILL);
    std::abort();
}

QString Text(const std::vector<qint64>& rowids) {
    QStringList numbers;
    for (const qint64 rowid : rowids) numbers << QString::number(rowid);
    return numbers.join(u',');
}
}  // namespace

class ProfileChangeLogTest : public QObject {
    Q_OBJECT
    TestHome m_home;
    QString m_path;
    Database m_reader;  // the follower's own connection
    Database m_writer;  // another program's

    static bool Fill(Database& db) {
        for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
            ProfileWrites::NewProfile p;
            p.address = QStringLiteral("%1@example.org").arg(QLatin1String(name));
            p.firstName = QString::fromLatin1(name).toUpper();
            p.language = QStringLiteral("English");
            p.status = QStringLiteral("OK");
            if (!ProfileWrites::Insert(db, p)) return false;
        }
        return true;
    }

    // 400 profiles more (addresses and first names from prefix) by the other program; before
    // and from: the rows and the record's place as the follower then reads them.
    bool FourHundredMore(const QString& prefix, Snapshot& before, Position& from) {
        if (!ProfileRowsByHand::Exec(m_writer, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                                          "INSERT INTO UserProfiles (EMailAddress, FirstName) SELECT ? || i || "
                                          "'@example.org', ? || i FROM n"),
                           {prefix.toLower(), prefix}))
            return false;
        before = Rows(m_reader);
        from = ProfileChangeLog::Now(m_reader);
        return from.IsValid();
    }

private Q_SLOTS:
    void initTestCase() {
        PowerCut::Install();  // before the connections open
        QDir().mkpath(Paths::Databases());
        m_path = DatabaseSchema::FilePath(QStringLiteral("UserProfiles.db"));
    }

    // A new file with six profiles, open on both connections.
    void init() {
        m_reader.Close();
        m_writer.Close();
        for (const QString& name : {m_path, m_path + QStringLiteral("-journal")}) QFile::remove(name);
        QVERIFY(CreateDatabase(QStringLiteral("UserProfiles.db"), m_path, BuiltinKey()));
        QVERIFY(m_writer.Open(m_path, BuiltinKey()));
        QVERIFY(m_reader.Open(m_path, BuiltinKey()));
        QVERIFY(ProfileRowsByHand::Exec(m_writer, QStringLiteral("DELETE FROM UserProfiles")));
        QVERIFY(Fill(m_writer));
    }

    void everyWriteLeavesTheRowsItChanged_data() {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<bool>("attached");  // through another file's connection, the profiles attached
        QTest::newRow("an insert") << QStringList{"INSERT INTO UserProfiles (EMailAddress, FirstName) VALUES "
                                                  "('new@example.org', 'New')"}
                                   << false;
        QTest::newRow("an update") << QStringList{"UPDATE UserProfiles SET FirstName = 'Bea' WHERE EMailAddress = "
                                                  "'b@example.org'"}
                                   << false;
        QTest::newRow("a deletion") << QStringList{"DELETE FROM UserProfiles WHERE EMailAddress = 'c@example.org'"}
                                    << false;
        QTest::newRow("every row updated") << QStringList{"UPDATE UserProfiles SET ProfileQuality = 5"} << false;
        QTest::newRow("the table emptied at once") << QStringList{"DELETE FROM UserProfiles"} << false;
        QTest::newRow("a row moved to another rowid")
            << QStringList{"UPDATE UserProfiles SET rowid = 1000 WHERE EMailAddress = 'd@example.org'"} << false;
        QTest::newRow("a stored address inserted again, replacing its row")
            << QStringList{"INSERT OR REPLACE INTO UserProfiles (EMailAddress, FirstName) VALUES ('b@example.org', 'Again')"}
            << false;
        QTest::newRow("a stored rowid replaced")
            << QStringList{"REPLACE INTO UserProfiles (rowid, EMailAddress) VALUES (1, 'other@example.org')"} << false;
        QTest::newRow("an address changed onto a stored one, replacing its row")
            << QStringList{"UPDATE OR REPLACE UserProfiles SET EMailAddress = 'a@example.org' WHERE EMailAddress = "
                           "'b@example.org'"}
            << false;
        QTest::newRow("an insert refused on a stored address")
            << QStringList{"INSERT INTO UserProfiles (EMailAddress) VALUES ('a@example.org')"} << false;
        QTest::newRow("several writes in one transaction")
            << QStringList{"BEGIN", "INSERT INTO UserProfiles (EMailAddress) VALUES ('g@example.org')",
                           "UPDATE UserProfiles SET LastName = 'Berg' WHERE EMailAddress = 'a@example.org'",
                           "DELETE FROM UserProfiles WHERE EMailAddress = 'f@example.org'", "COMMIT"}
            << false;
        QTest::newRow("a transaction rolled back")
            << QStringList{"BEGIN", "UPDATE UserProfiles SET LastName = 'Berg'", "DELETE FROM UserProfiles", "ROLLBACK"}
            << false;
        QTest::newRow("a language renamed through another file's connection")
            << QStringList{"UPDATE profiles.UserProfiles SET Language = 'Deutsch' WHERE Language = 'English'"} << true;
    }
    void everyWriteLeavesTheRowsItChanged() {
        QFETCH(QStringList, statements);
        QFETCH(bool, attached);
        const Snapshot before = Rows(m_reader);
        const Position from = ProfileChangeLog::Now(m_reader);
        QVERIFY(from.IsValid());
        Database languages;
        if (attached) {
            const QString path = DatabaseSchema::FilePath(QStringLiteral("MailingLanguages.db"));
            QFile::remove(path);
            QVERIFY(CreateDatabase(QStringLiteral("MailingLanguages.db"), path, BuiltinKey()));
            QVERIFY(languages.Open(path, BuiltinKey()));
            QVERIFY(languages.Attach(m_writer, QStringLiteral("profiles")));
        }
        // A refused statement changes nothing; the others must run.
        const bool refused = QTest::currentDataTag() == QByteArray("an insert refused on a stored address");
        for (const QString& sql : statements) {
            Database& db = attached ? languages : m_writer;
            QVERIFY2(ProfileRowsByHand::AsAnotherProgram(db, sql) != refused, qPrintable(sql + ": " + db.ErrorMessage()));
        }
        const Snapshot after = Rows(m_reader);
        Since since = Since::Failed;
        Position at;
        const std::vector<qint64> listed = ListedSince(m_reader, from, &since, &at);
        QCOMPARE(since, Since::Listed);
        QCOMPARE(Text(listed), Text(Differing(before, after)));
        QVERIFY(at.serial >= from.serial);
        // From there on, nothing more.
        QCOMPARE(Text(ListedSince(m_reader, at, &since)), QString());
        QCOMPARE(since, Since::Listed);
    }

    // What the record cannot tell is said, never a shorter list: the next follow compares
    // every profile. The start of the program puts a missing record back.
    void whatTheRecordCannotTell_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("recordLeft");  // Now() still finds a whole record
        QTest::newRow("a compaction") << "compaction" << true;
        QTest::newRow("a trigger dropped and made again") << "trigger made again" << true;
        QTest::newRow("a trigger dropped") << "trigger dropped" << false;
        QTest::newRow("the record cleared after a change, then written past its place") << "record cleared" << true;
        QTest::newRow("more changes than the record keeps") << "too many" << true;
        QTest::newRow("a file without the record (an older version's)") << "no record" << false;
    }
    void whatTheRecordCannotTell() {
        QFETCH(QString, change);
        QFETCH(bool, recordLeft);
        // A few changes recorded before the place the follower holds.
        QVERIFY(ProfileRowsByHand::Exec(m_writer, "UPDATE UserProfiles SET ProfileQuality = 7"));
        const Position from = ProfileChangeLog::Now(m_reader);
        QVERIFY(from.IsValid());
        const QString update = "UPDATE UserProfiles SET FirstName = 'Changed' WHERE EMailAddress = 'a@example.org'";
        if (change == "compaction") {
            QVERIFY(ProfileRowsByHand::Exec(m_writer, "DELETE FROM UserProfiles WHERE EMailAddress = 'b@example.org'"));
            QVERIFY(m_writer.Exec("VACUUM"));
        } else if (change == "trigger made again" || change == "trigger dropped") {
            QVERIFY(m_writer.Exec("DROP TRIGGER ProfileUpdated"));
            QVERIFY(ProfileRowsByHand::Exec(m_writer, update));
            if (change == "trigger made again")
                QVERIFY(DatabaseSchema::EnsureSupportIndexes(m_writer, *DatabaseSchema::Find("UserProfiles.db")));
        } else if (change == "record cleared") {
            // A change after the follower's place, then the record emptied, then as many
            // changes again as were recorded up to that place.
            QVERIFY(ProfileRowsByHand::Exec(m_writer, update));
            QVERIFY(m_writer.Exec("DELETE FROM ProfileChanges"));
            for (qint64 i = 0; i <= from.serial; ++i)
                QVERIFY(ProfileRowsByHand::Exec(m_writer, "UPDATE UserProfiles SET ProfileQuality = ? WHERE EMailAddress = 'c@example.org'",
                                      {i}));
        } else if (change == "too many") {
            QVERIFY(ProfileRowsByHand::Exec(m_writer, update));
            QVERIFY(ProfileRowsByHand::Exec(m_writer, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                  "INSERT INTO UserProfiles (EMailAddress) SELECT 'many' || i || '@example.org' FROM n",
                                  {ProfileChangeLog::kKept + 1000}));
        } else if (change == "no record") {
            for (const char* trigger : {"ProfileInserting", "ProfileInserted", "ProfileReaddressing", "ProfileUpdated",
                                        "ProfileDeleted", "ProfileChangesDropped"})
                QVERIFY(m_writer.Exec(QStringLiteral("DROP TRIGGER %1").arg(QLatin1String(trigger))));
            QVERIFY(m_writer.Exec("DROP TABLE ProfileChanges"));
            QVERIFY(ProfileRowsByHand::Exec(m_writer, update));
        }
        Since since = Since::Listed;
        const std::vector<qint64> listed = ListedSince(m_reader, from, &since);
        QCOMPARE(since, Since::Unaccounted);
        QVERIFY(listed.empty());
        QCOMPARE(ProfileChangeLog::Now(m_reader).IsValid(), recordLeft);
        if (recordLeft) return;
        // The start adds what is missing to the file, which then keeps its record again.
        QVERIFY(DatabaseSchema::EnsureSupportIndexes(m_writer, *DatabaseSchema::Find("UserProfiles.db")));
        const Position again = ProfileChangeLog::Now(m_reader);
        QVERIFY(again.IsValid());
        QVERIFY(ProfileRowsByHand::Exec(m_writer, "DELETE FROM UserProfiles WHERE EMailAddress = 'd@example.org'"));
        QCOMPARE(ListedSince(m_reader, again, &since).size(), size_t(1));
        QCOMPARE(since, Since::Listed);
    }

    // The program's own large write holds the record in its transaction and leaves what it
    // changed in one go: the rowids it names, or, without any, a place the follower cannot
    // read across. Either way, the follower is never told less than changed, and the
    // writes of another program after it are recorded row by row again.
    void anOwnWriteLeavesWhatItChanged_data() {
        QTest::addColumn<bool>("named");   // the write names its rowids
        QTest::newRow("its rowids named") << true;
        QTest::newRow("everything changed") << false;
    }
    void anOwnWriteLeavesWhatItChanged() {
        QFETCH(bool, named);
        const Snapshot before = Rows(m_reader);
        const Position from = ProfileChangeLog::Now(m_reader);
        QVERIFY(from.IsValid());
        const qint64 recorded = m_writer.SelectValue("SELECT count(*) FROM ProfileChanges").toLongLong();
        QVERIFY(m_writer.Begin());
        QVERIFY(ProfileChangeLog::Hold(m_writer));
        QVERIFY(ProfileRowsByHand::Exec(m_writer, "UPDATE UserProfiles SET LastName = 'Own' WHERE EMailAddress IN ('b@example.org', "
                              "'e@example.org')"));
        QVERIFY(ProfileRowsByHand::Exec(m_writer, "DELETE FROM UserProfiles WHERE EMailAddress = 'c@example.org'"));
        ProfileWrites::NewProfile added;
        added.address = "own@example.org";
        QVERIFY(ProfileWrites::Insert(m_writer, added));
        // Nothing recorded by the triggers meanwhile.
        QCOMPARE(m_writer.SelectValue("SELECT count(*) FROM ProfileChanges").toLongLong(), recorded);
        const std::vector<qint64> changed = Differing(before, Rows(m_writer));
        QCOMPARE(changed.size(), size_t(4));
        QVERIFY(ProfileChangeLog::Release(m_writer, named ? &changed : nullptr));
        QVERIFY(m_writer.Commit());
        Since since = Since::Failed;
        Position at;
        const std::vector<qint64> listed = ListedSince(m_reader, from, &since, &at);
        QCOMPARE(since, named ? Since::Listed : Since::Unaccounted);
        QCOMPARE(Text(listed), named ? Text(changed) : QString());
        const Position after = ProfileChangeLog::Now(m_reader);
        QVERIFY(after.IsValid());
        QVERIFY(after.serial > from.serial);
        // Another program's write after it: recorded again.
        const Snapshot ownDone = Rows(m_reader);
        QVERIFY(ProfileRowsByHand::Exec(m_writer, "UPDATE UserProfiles SET FirstName = 'Next' WHERE EMailAddress = 'a@example.org'"));
        QCOMPARE(Text(ListedSince(m_reader, after, &since)), Text(Differing(ownDone, Rows(m_reader))));
        QCOMPARE(since, Since::Listed);
    }

    // A write that records its changes itself (a send's quality batch) runs none of the
    // file's triggers on its connection while it writes, and leaves in the record exactly
    // the rows it changed (a score that stays as it is changes no row), over several scopes
    // of one transaction; beyond the most it lists, a place the follower cannot read
    // across; rolled back, nothing. Outside its scopes the triggers record the connection's
    // writes again, and another program's too.
    void aSelfRecordingWriteLeavesWhatItChanged_data() {
        QTest::addColumn<int>("more");        // profiles added first, each changed as well
        QTest::addColumn<bool>("committed");
        QTest::addColumn<bool>("listed");     // the follower is told the rows, not to compare all
        QTest::newRow("committed") << 0 << true << true;
        QTest::newRow("rolled back") << 0 << false << true;
        QTest::newRow("more than it lists") << int(ProfileChangeLog::kListedMost) << true << false;
    }
    void aSelfRecordingWriteLeavesWhatItChanged() {
        QFETCH(int, more);
        QFETCH(bool, committed);
        QFETCH(bool, listed);
        if (more > 0)
            QVERIFY(ProfileRowsByHand::Exec(m_writer, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                                      "INSERT INTO UserProfiles (EMailAddress, ProfileQuality) SELECT 'm' || i || "
                                                      "'@example.org', 100 FROM n",
                                            {more}));
        QVERIFY(ProfileRowsByHand::Exec(m_writer, "UPDATE UserProfiles SET ProfileQuality = 100 WHERE EMailAddress <> 'f@example.org'"));
        QVERIFY(ProfileRowsByHand::Exec(m_writer, "UPDATE UserProfiles SET ProfileQuality = 40 WHERE EMailAddress = 'f@example.org'"));
        const Snapshot before = Rows(m_reader);
        const Position from = ProfileChangeLog::Now(m_reader);
        QVERIFY(from.IsValid());
        const qint64 recorded = m_writer.SelectValue("SELECT count(*) FROM ProfileChanges").toLongLong();
        std::vector<qint64> changed;
        QVERIFY(m_writer.Begin());
        {
            const ProfileChangeLog::OwnRecord own(m_writer, changed);
            QVERIFY(own.RecordsItself());
            QVERIFY(ProfileWrites::AdjustQuality(m_writer, "B@example.org", -10));  // its stored address differs in case
            QVERIFY(ProfileWrites::AdjustQuality(m_writer, "c@example.org", 10));   // at 100: stays
            if (more > 0) QVERIFY(ProfileRowsByHand::Exec(m_writer, "UPDATE UserProfiles SET ProfileQuality = 50 WHERE EMailAddress LIKE 'm%'"));
        }
        {
            const ProfileChangeLog::OwnRecord own(m_writer, changed);
            QVERIFY(ProfileWrites::AdjustQuality(m_writer, "f@example.org", 25));
        }
        QCOMPARE(m_writer.SelectValue("SELECT count(*) FROM ProfileChanges").toLongLong(), recorded);
        QCOMPARE(qsizetype(changed.size()), 2 + more);
        QVERIFY(ProfileChangeLog::RecordOwn(m_writer, changed));
        // The triggers again for what the connection writes outside the scopes.
        QVERIFY(ProfileWrites::AdjustQuality(m_writer, "a@example.org", -30));
        QVERIFY(committed ? m_writer.Commit() : m_writer.Rollback());
        const Snapshot after = Rows(m_reader);
        const std::vector<qint64> differing = Differing(before, after);
        QCOMPARE(differing.size(), size_t(committed ? 3 + more : 0));
        Since since = Since::Failed;
        Position at;
        const std::vector<qint64> rowids = ListedSince(m_reader, from, &since, &at);
        QCOMPARE(since, listed ? Since::Listed : Since::Unaccounted);
        if (listed) QCOMPARE(Text(rowids), Text(differing));
        if (!committed) QCOMPARE(at, from);
        // Another program's write after it: recorded row by row.
        QVERIFY(ProfileRowsByHand::Exec(m_writer, "UPDATE UserProfiles SET FirstName = 'Next' WHERE EMailAddress = 'd@example.org'"));
        QCOMPARE(Text(ListedSince(m_reader, at, &since)),
                 Text(Differing(after, Rows(m_reader))));
        QCOMPARE(since, Since::Listed);
    }

    // A hold that a writer never released and committed all the same (no writer of this
    // program does: a hand's or another tool's) leaves every later change unrecorded, so the
    // record then counts as not whole; one rolled back takes its hold with it.
    void aHoldThatOutlivesItsWriteLeavesNoRecord() {
        QVERIFY(m_writer.Begin());
        QVERIFY(ProfileChangeLog::Hold(m_writer));
        QVERIFY(m_writer.Rollback());
        const Position from = ProfileChangeLog::Now(m_reader);
        QVERIFY(from.IsValid());
        QVERIFY(m_writer.Exec("INSERT INTO ProfileChangesHeld (Held) VALUES (1)"));
        QVERIFY(ProfileRowsByHand::Exec(m_writer, "UPDATE UserProfiles SET FirstName = 'Lost' WHERE EMailAddress = 'a@example.org'"));
        QVERIFY(!ProfileChangeLog::Now(m_reader).IsValid());
        Since since = Since::Listed;
        QVERIFY(ListedSince(m_reader, from, &since).empty());
        QCOMPARE(since, Since::Unaccounted);
    }

    // A file whose triggers an older version made (without the hold) gets them anew at the
    // start; the others stay as they are.
    void theStartRenewsAnOlderVersionsTriggers() {
        QVERIFY(m_writer.Exec("DROP TRIGGER ProfileUpdated"));
        QVERIFY(m_writer.Exec("CREATE TRIGGER ProfileUpdated AFTER UPDATE ON UserProfiles BEGIN INSERT INTO "
                              "ProfileChanges (Profile) VALUES (NEW.rowid); END"));
        const QString inserted = "SELECT sql FROM sqlite_master WHERE name = 'ProfileInserted'";
        const QString insertedBefore = m_writer.SelectValue(inserted).toString();
        const qint64 schema = m_writer.SelectValue("PRAGMA schema_version").toLongLong();
        QVERIFY(DatabaseSchema::EnsureSupportIndexes(m_writer, *DatabaseSchema::Find("UserProfiles.db")));
        QVERIFY(m_writer.SelectValue("SELECT sql FROM sqlite_master WHERE name = 'ProfileUpdated'")
                    .toString()
                    .contains("ProfileChangesHeld"));
        QCOMPARE(m_writer.SelectValue(inserted).toString(), insertedBefore);
        // Made anew once: the next start changes nothing.
        const qint64 renewed = m_writer.SelectValue("PRAGMA schema_version").toLongLong();
        QVERIFY(renewed > schema);
        QVERIFY(DatabaseSchema::EnsureSupportIndexes(m_writer, *DatabaseSchema::Find("UserProfiles.db")));
        QCOMPARE(m_writer.SelectValue("PRAGMA schema_version").toLongLong(), renewed);
        // The renewed trigger keeps to the hold.
        const qint64 recorded = m_writer.SelectValue("SELECT count(*) FROM ProfileChanges").toLongLong();
        QVERIFY(m_writer.Begin());
        QVERIFY(ProfileChangeLog::Hold(m_writer));
        QVERIFY(ProfileRowsByHand::Exec(m_writer, "UPDATE UserProfiles SET LastName = 'Held'"));
        QCOMPARE(m_writer.SelectValue("SELECT count(*) FROM ProfileChanges").toLongLong(), recorded);
        QVERIFY(m_writer.Rollback());
    }

    // A connection's own counters account for every row it writes beside the record (the
    // engine reports and counts the record's rows too), so that held rows of this program
    // and of an older version, which knows no record, stay current over their own writes:
    // also over the changes whose trigger drops the oldest ones.
    void ownWritesStayAccounted() {
        // Watched as the page's connection is (its rows reported, its writes guarded), until
        // the next function opens it anew.
        m_writer.Marks().WatchRows(QStringLiteral("UserProfiles"));
        const auto unwatched = qScopeGuard([this] { m_writer.Marks().WatchRows({}); });
        const Database::ChangeMark before = m_writer.Marks().Now();
        QVERIFY(m_writer.Begin());
        for (int i = 0; i < 10; ++i) QVERIFY(ProfileWrites::AdjustQuality(m_writer, "a@example.org", i % 2 ? 5 : -5));
        QVERIFY(m_writer.Commit());
        ProfileWrites::NewProfile added;
        added.address = "added@example.org";
        QVERIFY(ProfileWrites::Insert(m_writer, added));
        QVERIFY(ProfileWrites::Delete(m_writer, "b@example.org"));
        const qint64 many = ProfileChangeLog::kKept + 1000;
        QVERIFY(ProfileRowsByHand::Exec(m_writer,
                                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                                        "INSERT INTO UserProfiles (EMailAddress) SELECT 'many' || i || '@example.org' FROM n",
                                        {many}));
        const Database::ChangeMark after = m_writer.Marks().Now();
        // The profiles' rows, the record's, and the record's oldest dropped.
        QVERIFY(after.written - before.written > 2 * (many + 12));
        QVERIFY(m_writer.SelectValue("SELECT min(Serial) FROM ProfileChanges").toLongLong() > 1000);
        QVERIFY(DatabaseChangeMarks::OnlyReportedBetween(before, after));
    }

    // Another program killed in the middle of its transaction, its changes already in the
    // file: the next reader rolls them back from the journal, rows and record alike, and the
    // record lists nothing since the follower's place.
    void aKilledWriterLeavesNothingRecorded() {
        Snapshot before;
        Position from;
        QVERIFY(FourHundredMore(QStringLiteral("K"), before, from));
        m_reader.Close();
        m_writer.Close();
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kKilledWriter), m_path});
        QVERIFY(child.waitForFinished(TestBudget(30000)));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        QCOMPARE(child.readAllStandardOutput().trimmed(), QByteArray("written"));
        QVERIFY(QFileInfo(m_path + "-journal").size() > 0);
        QVERIFY(m_reader.Open(m_path, BuiltinKey()));
        QCOMPARE(Rows(m_reader), before);
        Since since = Since::Failed;
        Position at;
        QVERIFY(ListedSince(m_reader, from, &since, &at).empty());
        QCOMPARE(since, Since::Listed);
        QCOMPARE(at, from);
    }

    // Another program's transaction of many changes, cut by a power cut at any point: every
    // state the disk may be left in opens with the rows as before or as after, and the
    // record lists exactly the rows that differ from before.
    void aPowerCutLeavesRowsAndRecordAgreeing() {
        Snapshot before;
        Position from;
        QVERIFY(FourHundredMore(QStringLiteral("P"), before, from));
        m_reader.Close();
        // A small cache, so that the transaction's pages reach the file before its commit.
        QVERIFY(m_writer.Exec("PRAGMA cache_size=20"));
        PowerCut::Start(Paths::Databases());
        const bool written =
            m_writer.Begin() && ProfileRowsByHand::Exec(m_writer, "UPDATE UserProfiles SET LastName = 'Cut' WHERE rowid % 3 = 0") &&
            ProfileRowsByHand::Exec(m_writer, "DELETE FROM UserProfiles WHERE rowid % 7 = 0") &&
            ProfileRowsByHand::Exec(m_writer, "INSERT INTO UserProfiles (EMailAddress) VALUES ('late@example.org')") && m_writer.Commit();
        PowerCut::Stop();
        QVERIFY(written);
        QVERIFY(PowerCut::Syncs() > 0);
        const Snapshot after = Rows(m_writer);
        QVERIFY(after != before);
        const auto judge = [&](const QString& folder) -> QString {
            Database state;
            if (!state.Open(QDir(folder).filePath("UserProfiles.db"), BuiltinKey()))
                return QStringLiteral("does not open: ") + state.ErrorMessage();
            if (const QString complaint = PowerCut::IntegrityComplaint(state); !complaint.isEmpty()) return complaint;
            bool read = false;
            const Snapshot rows = Rows(state, &read);
            if (!read) return QStringLiteral("the rows cannot be read");
            if (rows != before && rows != after) return QStringLiteral("the rows are neither as before nor as after");
            Since since = Since::Failed;
            const std::vector<qint64> listed = ListedSince(state, from, &since);
            if (since != Since::Listed) return QStringLiteral("the record cannot tell (%1)").arg(int(since));
            const std::vector<qint64> differing = Differing(before, rows);
            if (listed != differing)
                return QStringLiteral("listed %1 rows, %2 differ").arg(listed.size()).arg(differing.size());
            return {};
        };
        QTemporaryDir states;
        const PowerCut::Outcome outcome = PowerCut::States(states.path(), judge, 60);
        qInfo("%s", qPrintable(PowerCut::Summary(outcome)));
        QVERIFY(outcome.states > 20);
        QVERIFY2(outcome.failures.isEmpty(), qPrintable(PowerCut::Summary(outcome)));
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc >= 3 && QByteArray(argv[1]) == kKilledWriter) KilledWriter(QString::fromLocal8Bit(argv[2]));
    ProfileChangeLogTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "profile_change_log_test.moc"
