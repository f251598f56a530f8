/*
 * Runs the archive clean-up and the pausing of active mailings against a real encrypted database
 * and checks which rows, coupons and log lines are left. Each test builds an Archive, which works
 * on the application's shared connection and settings, adds mailings of chosen age and status,
 * sets MailArchiveCleanup and then calls ArchiveCleanedUpAt with the moment to count from. Where
 * both steps run, the clean-up comes before PauseActiveMailings. The last test counts the pages
 * read instead, so that the maintenance stays cheap on a large archive.
 */
#include "settings/AppState.h"
#include "platform/BuiltinKey.h"
#include "platform/DateTimes.h"
#include "platform/Paths.h"
#include "storage/ArchiveMaintenance.h"
#include "support/ArchiveCleanupSteps.h"
#include "storage/DatabaseCreation.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyLog.h"
#include "support/TestHome.h"

#include <QDir>
#include <QtTest>

#include <sqlite3.h>

class ArchiveMaintenanceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cleanupAtEachBoundary_data();
    void cleanupAtEachBoundary();
    void offOrUnknownPeriod_data();
    void offOrUnknownPeriod();
    void emptyArchiveStillSucceeds();
    void cleanupBeforePauseKeepsOldActiveMailing();
    void closedDatabaseReportsFailure();
    void startupMaintenanceSkipsTheRecipientLists();
};

namespace {
// A fixed moment lets a row lie exactly on a cut-off or one second before it, which the running
// clock would not allow.
const QDateTime kNow(QDate(2024, 6, 15), QTime(12, 0, 0));
const QString kSuccess = "Mailing archive successfully cleaned up.";

// A real encrypted MailArchive.db, emptied of its samples, on App().DBMailArchive.
struct Archive {
    // Declared first, so it exists before the constructor makes its folders and files, and goes
    // only after the destructor has closed the database.
    TestHome home;
    Database& db = App().DBMailArchive;
    Archive() {
        QDir().mkpath(Paths::Databases());
        MyLog::Rotate();
        const QString path = DatabaseSchema::FilePath("MailArchive.db");
        // A QVERIFY here would only leave the constructor and the test would run on without a
        // database; qFatal ends the program.
        if (!CreateDatabase("MailArchive.db", path, BuiltinKey()) || !db.Open(path, BuiltinKey()))
            qFatal("archive not created");
        if (!db.Exec("DELETE FROM Archive; DELETE FROM Extras;")) qFatal("archive not emptied");
        // The settings outlive a test, and the "missing" case needs a map without the key.
        App().ConfigDetails.clear();
    }
    ~Archive() {
        db.Close();
        App().ConfigDetails.clear();
    }
    // Coupons are named after their mailing, "old-c0" and "old-c1" for "old". A failing QVERIFY
    // returns from Add alone: the test is marked failed but its next lines still run.
    void Add(const QString& id, const QString& status, const QString& date, int coupons = 2) {
        QVERIFY(db.Exec("INSERT INTO Archive (Identifier, Subject, MailingStatus, AdditionDate) VALUES (?, ?, ?, ?)",
                        {id, "Subject " + id, status, date}));
        for (int i = 0; i < coupons; ++i)
            QVERIFY(db.Exec("INSERT INTO Extras (IDTag, MailingIDTag, Recipient, CouponCode) VALUES (?, ?, ?, ?)",
                            {id + "-c" + QString::number(i), id, "r@example.invalid", "1234"}));
    }
    // Sorted, so that tests can compare with a literal list; expected lists must be in
    // alphabetical order.
    QStringList Ids() {
        QStringList ids;
        for (const auto& row : db.Select("SELECT Identifier FROM Archive ORDER BY Identifier")) ids << row.Text("Identifier");
        return ids;
    }
    // Read from Extras alone, so a coupon left behind by a deleted mailing shows up here as an
    // owner that Ids() lacks.
    QStringList CouponOwners() {
        QStringList ids;
        for (const auto& row : db.Select("SELECT DISTINCT MailingIDTag FROM Extras ORDER BY MailingIDTag"))
            ids << row.Text("MailingIDTag");
        return ids;
    }
    QString Log() const { return ReadTextFile(home.File("System/AppLog.dat")); }
};
}  // namespace

void ArchiveMaintenanceTest::cleanupAtEachBoundary_data() {
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<int>("days");
    QTest::newRow("30 days") << QVariant(1) << 30;
    QTest::newRow("90 days") << QVariant(2) << 90;
    QTest::newRow("180 days as text") << QVariant("3") << 180;
    QTest::newRow("365 days") << QVariant(4) << 365;
}

// With setting 1 the cut-off is 2024-05-16 12:00:00: the mailing of 11:59:59 goes, the one of
// exactly 12:00:00 stays.
void ArchiveMaintenanceTest::cleanupAtEachBoundary() {
    QFETCH(QVariant, setting);
    QFETCH(int, days);
    Archive archive;
    const QDateTime cutOff = kNow.addDays(-days);
    archive.Add("a-older", "OK", SqlDateTime(cutOff.addSecs(-1)));
    archive.Add("b-at-cutoff", "OK", SqlDateTime(cutOff));
    archive.Add("c-newer", "OK", SqlDateTime(cutOff.addDays(1)));
    // 400 days is beyond even the longest period of 365, so only their status can keep this
    // mailing and the next.
    archive.Add("d-paused-old", "PAUSED", SqlDateTime(kNow.addDays(-400)));
    archive.Add("e-active-old", "ACTIVE", SqlDateTime(kNow.addDays(-400)));
    // Without coupons, to show that a mailing is deleted even when Extras has no row for it.
    archive.Add("f-ok-ancient", "OK", "2001-01-01 00:00:00", 0);
    // Coupons of a kept mailing stay even with no date of their own.
    App().ConfigDetails.insert("MailArchiveCleanup", setting);

    QVERIFY(ArchiveCleanedUpAt(kNow));
    const QStringList kept{"b-at-cutoff", "c-newer", "d-paused-old", "e-active-old"};
    QCOMPARE(archive.Ids(), kept);
    QCOMPARE(archive.CouponOwners(), kept);
    // Five mailings got two coupons each; the two of "a-older" went with it, leaving 4 x 2.
    QCOMPARE(archive.db.SelectValue("SELECT count(*) FROM Extras").toInt(), 8);
    QCOMPARE(archive.Log().count(" | Info | " + kSuccess), 1);
}

// Off deletes nothing; so does a value that names no period (a damaged or foreign
// settings file never decides a deletion), with a warning. A missing one is the
// default period of 90 days.
void ArchiveMaintenanceTest::offOrUnknownPeriod_data() {
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<bool>("runs");
    QTest::addColumn<bool>("warns");
    QTest::newRow("off") << QVariant(0) << false << false;
    QTest::newRow("off as text") << QVariant("0") << false << false;
    QTest::newRow("five") << QVariant(5) << false << true;
    QTest::newRow("negative") << QVariant(-1) << false << true;
    QTest::newRow("not a number") << QVariant("often") << false << true;
    // An invalid QVariant stands for no entry: the test then inserts nothing.
    QTest::newRow("missing") << QVariant() << true << false;
}

void ArchiveMaintenanceTest::offOrUnknownPeriod() {
    QFETCH(QVariant, setting);
    QFETCH(bool, runs);
    QFETCH(bool, warns);
    Archive archive;
    archive.Add("old", "OK", "2001-01-01 00:00:00");
    // Exactly on the default cut-off, so it stays; a default of 30 days would delete it and fail
    // the "missing" case.
    archive.Add("ninety", "OK", SqlDateTime(kNow.addDays(-90)));
    archive.Add("recent", "OK", SqlDateTime(kNow.addSecs(-5)));
    if (setting.isValid()) App().ConfigDetails.insert("MailArchiveCleanup", setting);
    // False covers both "off" and an unknown value; only the warning in the log tells them apart.
    QCOMPARE(ArchiveCleanedUpAt(kNow), runs);
    const QStringList kept = runs ? QStringList{"ninety", "recent"} : QStringList{"ninety", "old", "recent"};
    QCOMPARE(archive.Ids(), kept);
    QCOMPARE(archive.db.SelectValue("SELECT count(*) FROM Extras").toInt(), runs ? 4 : 6);
    QCOMPARE(archive.Log().contains(kSuccess), runs);
    QCOMPARE(archive.Log().contains(" | Warning | CleanupMailArchive: Unknown value of MailArchiveCleanup"), warns);
}

void ArchiveMaintenanceTest::emptyArchiveStillSucceeds() {
    Archive archive;
    App().ConfigDetails.insert("MailArchiveCleanup", 2);
    QVERIFY(ArchiveCleanedUpAt(QDateTime::currentDateTime()));
    QVERIFY(archive.Log().contains(kSuccess));
    // A transaction left open by a run that found nothing would hold up later work on this shared
    // connection.
    QVERIFY(!archive.db.InTransaction());
}

void ArchiveMaintenanceTest::cleanupBeforePauseKeepsOldActiveMailing() {
    Archive archive;
    archive.Add("old-active", "ACTIVE", "2001-01-01 00:00:00");
    archive.Add("new-active", "ACTIVE", SqlDateTimeNow());
    archive.Add("paused", "PAUSED", SqlDateTimeNow());
    archive.Add("done", "OK", SqlDateTimeNow());
    QVERIFY(archive.db.Exec("UPDATE Archive SET RecipientsPending = 'x@example.invalid|' WHERE Identifier = 'old-active'", {}));
    App().ConfigDetails.insert("MailArchiveCleanup", 1);
    QVERIFY(ArchiveCleanedUpAt(QDateTime::currentDateTime()));
    QVERIFY(PauseActiveMailings());
    QMap<QString, QString> status;
    for (const auto& row : archive.db.Select("SELECT Identifier, MailingStatus FROM Archive"))
        status.insert(row.Text("Identifier"), row.Text("MailingStatus"));
    // Pausing touches ACTIVE rows only: "done" keeps its OK.
    QCOMPARE(status, (QMap<QString, QString>{
                         {"old-active", "PAUSED"}, {"new-active", "PAUSED"}, {"paused", "PAUSED"}, {"done", "OK"}}));
    // The recipients still to be served must outlast both steps.
    QCOMPARE(archive.db.SelectValue("SELECT RecipientsPending FROM Archive WHERE Identifier = 'old-active'").toString(),
             QString("x@example.invalid|"));
    QCOMPARE(archive.db.SelectValue("SELECT Subject FROM Archive WHERE Identifier = 'new-active'").toString(),
             QString("Subject new-active"));
    // Nothing left to pause: still a success.
    QVERIFY(PauseActiveMailings());
}

void ArchiveMaintenanceTest::closedDatabaseReportsFailure() {
    Archive archive;
    App().ConfigDetails.insert("MailArchiveCleanup", 2);
    archive.db.Close();
    // The period is a valid one, so the false comes from the closed database and not from a
    // clean-up that is switched off.
    QVERIFY(!ArchiveCleanedUpAt(QDateTime::currentDateTime()));
    QVERIFY(!PauseActiveMailings());
    const QString log = archive.Log();
    QVERIFY(!log.contains(kSuccess));
    QVERIFY(log.contains(" | Error | CleanupMailArchive: DB engine error... "));
}

void ArchiveMaintenanceTest::startupMaintenanceSkipsTheRecipientLists() {
    Archive archive;
    // A file made before the maintenance indexes existed.
    QVERIFY(archive.db.Exec("DROP INDEX ArchiveStatusDate; DROP INDEX ExtrasMailing;"));
    QString recipients;
    // One list comes to 122,890 characters, so the twenty mailings below hold about 2.4 million,
    // nearly the whole file.
    for (int r = 0; r < 4000; ++r) recipients += QString("subscriber%1@example.invalid|").arg(r);
    for (int m = 0; m < 20; ++m) {
        const QString id = QString("recent-%1").arg(m);
        // At most 19 days old, well inside the 90 days of setting 2; only "old", at 200 days, is
        // due.
        archive.Add(id, "OK", SqlDateTime(kNow.addDays(-m)));
        QVERIFY(archive.db.Exec("UPDATE Archive SET RecipientsSuccess = ? WHERE Identifier = ?", {recipients, id}));
    }
    archive.Add("old", "OK", SqlDateTime(kNow.addDays(-200)));
    archive.Add("interrupted", "ACTIVE", SqlDateTime(kNow.addDays(-3)));
    App().ConfigDetails.insert("MailArchiveCleanup", 2);
    const QString path = archive.db.DatabaseFile();
    const qint64 pages = archive.db.SelectValue("PRAGMA page_count").toLongLong();
    // Makes sure the file is large enough for the limit of 60 pages below to mean something: under
    // 3 % of it.
    QVERIFY(pages > 20 * 100);

    // Pages the engine had to read from the file for the start-up's maintenance, on a
    // fresh connection (nothing cached).
    const auto pagesRead = [&] {
        // Closing drops the connection's page cache, so pages read earlier cannot hide a read.
        archive.db.Close();
        if (!archive.db.Open(path, BuiltinKey())) return qint64(-1);
        int current = 0, highest = 0;
        // The last argument 1 sets the counter back to zero, leaving out what opening the file has
        // read; the later call passes 0 and just reads it.
        sqlite3_db_status(archive.db.Handle(), SQLITE_DBSTATUS_CACHE_MISS, &current, &highest, 1);
        // -1 fails both callers, the one that wants more than 0 and the one that wants at least 0.
        if (!ArchiveCleanedUpAt(kNow) || !PauseActiveMailings()) return qint64(-1);
        sqlite3_db_status(archive.db.Handle(), SQLITE_DBSTATUS_CACHE_MISS, &current, &highest, 0);
        return qint64(current);
    };
    // The first clean-up adds the indexes to the old file (reading it once) and says so.
    QVERIFY(pagesRead() > 0);
    QCOMPARE(archive.Log().count("MailArchive.db: 2 index(es) for the archive maintenance added."), 1);
    QVERIFY(!archive.Ids().contains("old"));
    QCOMPARE(archive.db.SelectValue("SELECT MailingStatus FROM Archive WHERE Identifier = 'interrupted'").toString(),
             QString("PAUSED"));
    // From then on a start reads a few pages, not the recipient lists.
    const qint64 read = pagesRead();
    QVERIFY2(read >= 0 && read < 60, qPrintable(QString("%1 of %2 pages read").arg(read).arg(pages)));
    // The twenty recent mailings and "interrupted".
    QCOMPARE(archive.Ids().size(), 21);
    // Searched without the number, so a second run adding any count of indexes would be noticed.
    QCOMPARE(archive.Log().count("index(es) for the archive maintenance added"), 1);
}

QTEST_GUILESS_MAIN(ArchiveMaintenanceTest)
#include "archive_maintenance_test.moc"
