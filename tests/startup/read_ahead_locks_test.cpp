// The start reads the profile list ahead on a worker while it connects the seven files.
// The connecting (each file's check for damage, each connection's key) keeps that read's
// lock on the profiles' file: seen from a child process the file stays locked, a writer
// in another process is refused until the read is done, and the rows read ahead are the
// file's, with no engine error in the log. A descriptor of the file opened and closed
// beside the engine would drop the lock, and a writer could change pages under the read.
#include "platform/BuiltinKey.h"
#include "database/Database.h"
#include "database/DatabaseBusyWait.h"
#include "records/ListPrefetch.h"
#include "settings/AppState.h"
#include "startup/StartupTasks.h"
#include "storage/DatabaseCreation.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyLog.h"
#include "support/HeldReads.h"
#include "support/LockProbe.h"
#include "support/TestHome.h"
#include "support/ProfileRowsByHand.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QtTest>

namespace {
constexpr int kProfiles = 20000;
// The child writer's ends.
constexpr int kWritten = 0;
constexpr int kRefusedAsHeld = 3;
constexpr int kFailed = 4;

// The child: one change of the profiles in a transaction of its own, as another program
// writing the file would make it.
int WriteAsChild(const QString& path) {
    DatabaseBusyWait::Set(std::chrono::milliseconds(300));
    Database db;
    if (!db.Open(path, BuiltinKey())) return kFailed;
    if (!db.Exec(QStringLiteral("BEGIN IMMEDIATE")) ||
        !ProfileRowsByHand::Exec(db, QStringLiteral("UPDATE UserProfiles SET CustomField6 = hex(randomblob(24)) WHERE rowid % 40 = 1")))
        return kFailed;
    if (db.Exec(QStringLiteral("COMMIT"))) return kWritten;
    const int primary = db.ErrorCode() & 0xFF;
    return primary == 5 || primary == 6 ? kRefusedAsHeld : kFailed;  // busy or locked
}
}  // namespace

class ReadAheadLocksTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void connectingKeepsTheReadAheadsLock();
};

void ReadAheadLocksTest::connectingKeepsTheReadAheadsLock() {
    TestHome home;
    QVERIFY(MyLog::Rotate());
    App().DataExchange = Dictionary();
    App().DatabaseKey = BuiltinKey();
    StartupTasks::PrepareWorkFolders();
    for (const DatabaseFileSchema& file : DatabaseSchema::Files())
        QVERIFY(CreateDatabase(file.fileName, DatabaseSchema::FilePath(file.fileName), BuiltinKey()));
    const QString profiles = DatabaseSchema::FilePath(QStringLiteral("UserProfiles.db"));
    {
        Database db;
        QVERIFY(db.Open(profiles, BuiltinKey()));
        QVERIFY(db.Begin());
        for (int i = 0; i < kProfiles; ++i)
            QVERIFY(ProfileRowsByHand::Exec(db, QStringLiteral("INSERT INTO UserProfiles (EMailAddress, FirstName, LastName, SubscribedLists, "
                                           "ProfileStatus, UpdateDate) VALUES (?, ?, 'Doe', 'News,OK,2026-01-02 "
                                           "03:04:05|', 'OK', '2026-01-02 03:04:05')"),
                            {QStringLiteral("member%1@example.org").arg(i), QStringLiteral("Ann%1").arg(i)}));
        QVERIFY(db.Commit());
    }

    {
        // The read ahead stands still halfway through the file, within its statement.
        HeldReads held(profiles, QFileInfo(profiles).size() / 2);
        ListPrefetch::StartProfiles(profiles, BuiltinKey());
        // Also when a check fails: the read goes on and ends before the files go.
        const auto settle = qScopeGuard([&held] {
            held.Release();
            ListPrefetch::Drop();
            for (Database* db : App().AllDatabases()) db->Close();
        });
        QVERIFY(held.WaitUntilHolding(std::chrono::milliseconds(TestBudget(30000))));
        QVERIFY2(LockProbe::HeldSeenFromOutside(profiles), "the read ahead holds no lock of its own");

        QVERIFY(StartupTasks::ConnectDatabases());
        QVERIFY2(LockProbe::HeldSeenFromOutside(profiles), "connecting the files dropped the read ahead's lock");
        QProcess writer;
        writer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--write"), profiles});
        QVERIFY(writer.waitForFinished(TestBudget(30000)));
        QCOMPARE(writer.exitStatus(), QProcess::NormalExit);
        QCOMPARE(writer.exitCode(), kRefusedAsHeld);
        held.Release();

        QVector<ProfileTable::Row> rows;
        QVERIFY(ListPrefetch::TakeProfiles(App().DBUserProfiles, rows));
        QCOMPARE(rows.size(), kProfiles + 2);  // with the two sample profiles
    }
    const QString log = ReadTextFile(home.File(QStringLiteral("System/AppLog.dat")));
    QVERIFY2(!log.contains(QStringLiteral("engine error")) && !log.contains(QStringLiteral("malformed")),
             qPrintable(log));
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc >= 3 && QByteArray(argv[1]) == "--write") return WriteAsChild(QString::fromLocal8Bit(argv[2]));
    ReadAheadLocksTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "read_ahead_locks_test.moc"
