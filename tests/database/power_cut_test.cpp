// A power cut at any point of a commit, on real encrypted files: every write, truncate,
// sync and removal of the files is recorded, and every disk state a cut may leave (each
// file kept up to its last sync, of the later writes none, all, some, only the journal's
// or only the file's) must open with integrity ok and the transaction whole or absent.
// The controls show that the simulation sees the damage of commits whose order nothing
// holds: the engine's syncs off, and the syncs made aside around a commit without them.
#include "database/AsideSyncedTransaction.h"
#include "database/Database.h"
#include "support/PowerCut.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QByteArray kKey("power cut key");
constexpr int kRows = 2000;

enum class Way { EngineSyncs, EngineSyncsOff, OldAsideOrder, AsideSynced };

// The change of every way: rows rewritten, a third removed (the free list and the page
// count change with it, as a clean-up's deletions change them) and a row added elsewhere.
bool Change(Database& db) {
    return db.Exec("UPDATE T SET x = 'new ' || x") && db.Exec("DELETE FROM T WHERE rowid % 3 = 0") &&
           db.Exec("INSERT INTO U VALUES ('mark')");
}

bool SyncEngineFile(Database& db, int which) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db.Handle(), "main", which, &file) != SQLITE_OK) return false;
    return !file || !file->pMethods || file->pMethods->xSync(file, SQLITE_SYNC_NORMAL) == SQLITE_OK;
}

// What a cut left: sound when it opens, its integrity holds and the change is whole or absent.
QString Judge(const QString& folder) {
    Database db;
    if (!db.Open(QDir(folder).filePath("cut.db"), kKey)) return "does not open: " + db.ErrorMessage();
    if (const QString complaint = PowerCut::IntegrityComplaint(db); !complaint.isEmpty()) return complaint;
    bool ok = false;
    const qint64 rows = db.SelectValue("SELECT count(*) FROM T", {}, &ok).toLongLong();
    const qint64 changed = db.SelectValue("SELECT count(*) FROM T WHERE x LIKE 'new%'", {}, &ok).toLongLong();
    const qint64 marks = db.SelectValue("SELECT count(*) FROM U", {}, &ok).toLongLong();
    const bool absent = rows == kRows && changed == 0 && marks == 0;
    const bool whole = rows == kRows - kRows / 3 && changed == rows && marks == 1;
    if (!ok || !(absent || whole))
        return QString("mixed: %1 rows, %2 changed, %3 marks").arg(rows).arg(changed).arg(marks);
    return {};
}
}  // namespace

class PowerCutTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_path;

private Q_SLOTS:
    void initTestCase() {
        PowerCut::Install();  // before any connection opens
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir().mkpath(m_dir.filePath("live")));
        m_path = m_dir.filePath("live/cut.db");
    }

    void commitSurvivesEveryCut_data() {
        QTest::addColumn<Way>("way");
        QTest::addColumn<bool>("sound");
        QTest::newRow("engine's syncs (control)") << Way::EngineSyncs << true;
        QTest::newRow("engine's syncs off (control)") << Way::EngineSyncsOff << false;
        QTest::newRow("syncs off, synced aside around the commit (control)") << Way::OldAsideOrder << false;
        QTest::newRow("aside synced transaction") << Way::AsideSynced << true;
    }
    void commitSurvivesEveryCut() {
        QFETCH(Way, way);
        QFETCH(bool, sound);
        QFile::remove(m_path);
        QFile::remove(m_path + "-journal");
        Database db;
        QVERIFY(db.Open(m_path, kKey, true));
        QVERIFY(db.Exec("CREATE TABLE T (x TEXT)"));
        QVERIFY(db.Exec("CREATE TABLE U (y TEXT)"));
        QVERIFY(db.Begin());
        for (int i = 0; i < kRows; ++i) QVERIFY(db.Exec("INSERT INTO T VALUES (?)", {QString("old %1 ").arg(i).repeated(12)}));
        QVERIFY(db.Commit());
        // A small cache: the engine puts pages into the file before the commit, as a long
        // transaction of the program does.
        QVERIFY(db.Exec("PRAGMA cache_size=20"));

        PowerCut::Start(m_dir.filePath("live"));
        switch (way) {
        case Way::EngineSyncs:
            QVERIFY(db.Begin());
            QVERIFY(Change(db));
            QVERIFY(db.Commit());
            break;
        case Way::EngineSyncsOff:
            QVERIFY(db.Exec("PRAGMA synchronous=OFF"));
            QVERIFY(db.Begin());
            QVERIFY(Change(db));
            QVERIFY(db.Commit());
            break;
        case Way::OldAsideOrder:
            // The journal kept and synced, the pages written and synced, then a commit
            // with the engine's syncs off, and the syncs after it.
            QVERIFY(db.Exec("PRAGMA synchronous=OFF"));
            QCOMPARE(db.SelectValue("PRAGMA journal_mode=PERSIST").toString(), QString("persist"));
            QVERIFY(db.Begin());
            QVERIFY(Change(db));
            QVERIFY(SyncEngineFile(db, SQLITE_FCNTL_JOURNAL_POINTER));
            QVERIFY(db.FlushCache());
            QVERIFY(SyncEngineFile(db, SQLITE_FCNTL_FILE_POINTER));
            QVERIFY(db.Commit());
            QVERIFY(SyncEngineFile(db, SQLITE_FCNTL_FILE_POINTER));
            break;
        case Way::AsideSynced: {
            AsideSyncedTransaction transaction(db);
            QVERIFY(transaction.Begin());
            {
                const AsideSyncedTransaction::OwnWrites own(transaction);
                QVERIFY(db.Exec("UPDATE T SET x = 'new ' || x"));
            }
            {
                // Its pages in the file before its end, as the engine puts them there when
                // its cache runs full, and more writes after them.
                const AsideSyncedTransaction::OwnWrites own(transaction);
                QVERIFY(db.FlushCache());
                QVERIFY(db.Exec("DELETE FROM T WHERE rowid % 3 = 0") && db.Exec("INSERT INTO U VALUES ('mark')"));
            }
            QCOMPARE(transaction.EndNow(), AsideSyncedTransaction::State::Committed);
            break;
        }
        }
        PowerCut::Stop();
        db.Close();
        QVERIFY(PowerCut::Operations() > 0);
        QVERIFY(Judge(m_dir.filePath("live")).isEmpty());

        const PowerCut::Outcome outcome = PowerCut::States(m_dir.filePath("states"), Judge);
        QVERIFY(outcome.states > 20);
        qInfo("%s", qPrintable(PowerCut::Summary(outcome)));
        QCOMPARE(outcome.failures.isEmpty(), sound);
    }
};

QTEST_GUILESS_MAIN(PowerCutTest)
#include "power_cut_test.moc"
