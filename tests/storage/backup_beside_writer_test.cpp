// The backup as the quit makes it (each file analysed, compacted and copied aside, the copy
// sent to the disk in pieces) while another process reads and writes the profiles' file in
// a loop, as another program on the file would: every row the other process committed is
// in the file afterwards, in order and whole, the other process never read a row count that
// its own commits contradict, and the backup's copy is whole and holds the rows of a moment
// (the other process's first rows, none half). A descriptor of a data file opened and closed
// beside the engine would drop the engine's locks, and the two processes would write
// pages under each other.
#include "support/FilledProfiles.h"
#include "support/PowerCut.h"
#include "support/ProfileRowsByHand.h"
#include "support/TestHome.h"
#include "FillerFiles.h"

#include "platform/BuiltinKey.h"
#include "database/Database.h"
#include "database/DatabaseBusyWait.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseSchema.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include <cstdio>

namespace {
constexpr int kProfiles = 60000;
constexpr int kChildFailed = 4;
const QString kChildRows = QStringLiteral("SELECT count(*) FROM UserProfiles WHERE EMailAddress LIKE 'child%'");

// The other process: one new profile per transaction, each time reading first what its own
// earlier commits left (a count that disagrees ends it), until the stop file appears; then
// it tells how many it committed. A write refused as busy is tried again.
int WriteInALoop(const QString& path) {
    DatabaseBusyWait::Set(std::chrono::milliseconds(TestBudget(60000)));
    Database db;
    if (!db.Open(path, BuiltinKey())) return kChildFailed;
    const qint64 filler = db.SelectValue(QStringLiteral("SELECT count(*) FROM Filler")).toLongLong();
    int committed = 0;
    while (!QFile::exists(path + QStringLiteral(".stop"))) {
        if (!db.Exec(QStringLiteral("BEGIN IMMEDIATE"))) continue;
        const bool read = db.SelectValue(kChildRows).toLongLong() == committed &&
                          db.SelectValue(QStringLiteral("SELECT count(*) FROM Filler")).toLongLong() == filler + committed;
        if (!read) {
            std::fprintf(stderr, "after %d commits the file reads otherwise\n", committed);
            return kChildFailed;
        }
        if (ProfileRowsByHand::Exec(db,
                                    QStringLiteral("INSERT INTO UserProfiles (EMailAddress, FirstName, SubscribedLists) "
                                                   "VALUES (?, 'Child', 'News,OK,2026-01-01 12:00:00|')"),
                                    {QStringLiteral("child%1@example.org").arg(committed)}) &&
            db.Exec(QStringLiteral("INSERT INTO Filler (Id, Text) VALUES (?, 'child')"), {-1 - committed}) &&
            db.Exec(QStringLiteral("COMMIT")))
            ++committed;
        else if (db.EngineInTransaction())
            (void)db.Exec(QStringLiteral("ROLLBACK"));
    }
    std::printf("committed %d\n", committed);
    return 0;
}

// What is wrong with a file's rows of the other process (empty: nothing): n rows, the
// numbers 0 to n - 1 once each.
QString ChildRowsComplaint(Database& db, qint64* rows) {
    *rows = db.SelectValue(kChildRows).toLongLong();
    const qint64 distinct = db.SelectValue(QStringLiteral("SELECT count(DISTINCT EMailAddress) FROM UserProfiles "
                                                          "WHERE EMailAddress LIKE 'child%'"))
                                .toLongLong();
    const qint64 highest = db.SelectValue(QStringLiteral("SELECT max(CAST(substr(EMailAddress, 6) AS INTEGER)) "
                                                         "FROM UserProfiles WHERE EMailAddress LIKE 'child%'"))
                               .toLongLong();
    const qint64 fillers = db.SelectValue(QStringLiteral("SELECT count(*) FROM Filler WHERE Text = 'child'")).toLongLong();
    if (fillers != *rows) return QStringLiteral("%1 profiles of the other process, %2 of its filler rows").arg(*rows).arg(fillers);
    if (distinct != *rows || (*rows > 0 && highest != *rows - 1))
        return QStringLiteral("%1 rows of the other process, %2 distinct, the highest %3").arg(*rows).arg(distinct).arg(highest);
    return PowerCut::IntegrityComplaint(db);
}
}  // namespace

class BackupBesideWriterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void quitBackupBesideAWriterInAnotherProcess();
};

void BackupBesideWriterTest::quitBackupBesideAWriterInAnotherProcess() {
    TestHome home;
    QVERIFY(MakeFilledFiles());
    const QString profiles = DatabaseSchema::FilePath(QStringLiteral("UserProfiles.db"));
    QVERIFY(FillProfiles(profiles, kProfiles));
    qint64 kept = 0;
    {
        // A third of them go, so that the live file is compacted too.
        Database db;
        QVERIFY(db.Open(profiles, BuiltinKey()));
        QVERIFY(ProfileRowsByHand::Exec(db, QStringLiteral("DELETE FROM UserProfiles WHERE rowid % 3 = 0")));
        kept = db.SelectValue(QStringLiteral("SELECT count(*) FROM UserProfiles")).toLongLong();
    }
    QVERIFY(OpenConnections(BuiltinKey()));
    Database& live = DatabaseSchema::Connection(*DatabaseSchema::Find(QStringLiteral("UserProfiles.db")));

    QProcess writer;
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--write-loop"), profiles});
    QVERIFY(writer.waitForStarted(TestBudget(10000)));
    QVERIFY(QTest::qWaitFor([&] { return live.SelectValue(kChildRows).toLongLong() > 0; }, TestBudget(20000)));

    const qint64 atStart = live.SelectValue(kChildRows).toLongLong();
    DatabaseBackupRun run(true);
    run.SetCompactAside(true);
    run.SetWaitsAside(true);
    while (run.Step()) QThread::usleep(200);  // outside an event loop nothing rests between the steps
    const qint64 atEnd = live.SelectValue(kChildRows).toLongLong();
    QFile stop(profiles + QStringLiteral(".stop"));
    QVERIFY(stop.open(QIODevice::WriteOnly));
    stop.close();
    QVERIFY(writer.waitForFinished(TestBudget(60000)));
    QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
    QCOMPARE(writer.exitCode(), 0);
    bool counted = false;
    const qint64 committed = QString::fromUtf8(writer.readAllStandardOutput()).trimmed().section(u' ', 1).toLongLong(&counted);
    QVERIFY(counted);
    QVERIFY(run.Made());
    // The other process went on writing while the backup ran.
    qInfo("the other process: %lld rows when the backup began, %lld at its end, %lld in all", qlonglong(atStart),
          qlonglong(atEnd), qlonglong(committed));
    QVERIFY2(atEnd > atStart, qPrintable(QStringLiteral("%1 rows before the backup, %2 after").arg(atStart).arg(atEnd)));
    for (Database* db : App().AllDatabases()) db->Close();

    qint64 rows = 0;
    Database file;
    QVERIFY(file.Open(profiles, BuiltinKey()));
    QString complaint = ChildRowsComplaint(file, &rows);
    QVERIFY2(complaint.isEmpty(), qPrintable(complaint));
    QCOMPARE(rows, committed);
    QCOMPARE(file.SelectValue(QStringLiteral("SELECT count(*) FROM UserProfiles")).toLongLong(), kept + committed);
    file.Close();

    Database copy;
    QVERIFY(copy.Open(BackupFilePath(QStringLiteral("UserProfiles.db"), 1), BuiltinKey()));
    complaint = ChildRowsComplaint(copy, &rows);
    QVERIFY2(complaint.isEmpty(), qPrintable(complaint));
    qInfo("the copy holds %lld of them", qlonglong(rows));
    QVERIFY2(rows >= atStart && rows <= atEnd, qPrintable(QStringLiteral("%1 of %2 to %3").arg(rows).arg(atStart).arg(atEnd)));
    QCOMPARE(copy.SelectValue(QStringLiteral("SELECT count(*) FROM UserProfiles")).toLongLong(), kept + rows);
    QCOMPARE(copy.SelectValue(QStringLiteral("SELECT count(*) FROM Filler")).toLongLong(), 1500 + rows);
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc >= 3 && QByteArray(argv[1]) == "--write-loop") return WriteInALoop(QString::fromLocal8Bit(argv[2]));
    BackupBesideWriterTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "backup_beside_writer_test.moc"
