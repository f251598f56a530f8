// A read of the application's thread that meets a worker's commit of its file (on the
// committing connection itself, or on another one to the same file) keeps the thread's event
// loop turning while the engine's own sync of the data file on the worker stands still, and
// then reads what the commit left; a search's read aside waits for a file held by a long
// unit. Real encrypted files, the worker's sync held as a slow disk holds it.
#include "platform/database/AsideRead.h"
#include "platform/database/AsideSyncedTransaction.h"
#include "platform/database/DatabaseBusyWait.h"
#include "platform/database/Database.h"
#include "platform/database/DatabaseRows.h"
#include "support/HeldDataSync.h"
#include "support/SyncWatch.h"

#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {
const QByteArray kKey("worker waits key");
constexpr int kRows = 200;

// How a read reaches the engine.
using Read = std::function<qint64(Database&)>;
qint64 BySelect(Database& db) {
    bool ok = false;
    const qint64 n = db.SelectValue("SELECT count(*) FROM T", {}, &ok).toLongLong();
    return ok ? n : -1;
}
qint64 ByEachRow(Database& db) {
    qint64 n = 0;
    return SelectEach(db, "SELECT x FROM T", {}, [&n](const DatabaseCursor&) { ++n; }, nullptr) ? n : -1;
}
}  // namespace

Q_DECLARE_METATYPE(Read)

class WorkerWaitsTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_path;
    Database m_db;
    Database m_other;

private Q_SLOTS:
    void initTestCase() {
        SyncWatch::Install();
        QVERIFY(m_dir.isValid());
    }

    void init() {
        m_db.Close();
        m_other.Close();
        m_path = m_dir.filePath(QString("w%1.db").arg(QDateTime::currentMSecsSinceEpoch()));
        QVERIFY(m_db.Open(m_path, kKey, true));
        QVERIFY(m_db.Exec("CREATE TABLE T (x TEXT)"));
        QVERIFY(m_db.Begin());
        for (int i = 0; i < kRows; ++i) QVERIFY(m_db.Exec("INSERT INTO T VALUES (?)", {QString("row %1").arg(i)}));
        QVERIFY(m_db.Commit());
        QVERIFY(m_other.Open(m_path, kKey));
    }

    void readsTurnTheLoopWhileACommitSyncs_data() {
        QTest::addColumn<bool>("onOwner");
        QTest::addColumn<Read>("read");
        QTest::newRow("committing connection, select") << true << Read(BySelect);
        QTest::newRow("committing connection, each row") << true << Read(ByEachRow);
        QTest::newRow("another connection, select") << false << Read(BySelect);
        QTest::newRow("another connection, each row") << false << Read(ByEachRow);
    }
    void readsTurnTheLoopWhileACommitSyncs() {
        QFETCH(bool, onOwner);
        QFETCH(Read, read);
        HeldDataSync held(2);  // the engine's own sync, holding the connection
        AsideSyncedTransaction transaction(m_db);
        QVERIFY(transaction.Begin());
        {
            AsideSyncedTransaction::OwnWrites own(transaction);
            for (int i = 0; i < kRows; ++i) QVERIFY(m_db.Exec("INSERT INTO T VALUES (?)", {QString("new %1").arg(i)}));
        }
        QCOMPARE(transaction.EndStep(), AsideSyncedTransaction::State::Working);
        QVERIFY(held.WaitUntilHeld());
        QVERIFY(AsideSyncedTransaction::WorkerHolds(m_db));

        // The read comes from an event, as a click's; the sync is let go from another event
        // only once the read has begun: a read that stood on the engine would never see it.
        bool reading = false;
        bool letGoDuringRead = false;
        qint64 counted = -2;
        QTimer letGo;
        letGo.setInterval(1);
        connect(&letGo, &QTimer::timeout, this, [&] {
            if (!reading) return;
            letGoDuringRead = true;
            letGo.stop();
            held.Release();
        });
        letGo.start();
        Database& reader = onOwner ? m_db : m_other;
        QTimer::singleShot(0, this, [&] {
            reading = true;
            counted = read(reader);
            reading = false;
        });
        QTRY_VERIFY_WITH_TIMEOUT(counted != -2, 60000);
        held.Release();
        QVERIFY2(letGoDuringRead, "the read stood still until the held sync gave up");
        QCOMPARE(counted, qint64(2 * kRows));
        QTRY_COMPARE(transaction.EndStep(), AsideSyncedTransaction::State::Committed);
    }

    // A read aside that meets the file held for a long unit (another connection has its
    // pages in the file, as a list task over every profile has) fails after one lock wait
    // unless it is one the user waits for, which is answered once the unit has committed.
    void userReadAsideWaitsForAHeldFile() {
        const auto wait = DatabaseBusyWait::Get();
        DatabaseBusyWait::Set(std::chrono::milliseconds(100));
        Database holder;
        QVERIFY(holder.Open(m_path, kKey));
        QVERIFY(holder.Begin());
        for (int i = 0; i < kRows; ++i) QVERIFY(holder.Exec("INSERT INTO T VALUES (?)", {QString("held %1").arg(i)}));
        QVERIFY(holder.FlushCache());  // its pages in the file: no reader gets in
        const auto count = [](Database& db) -> std::optional<qint64> {
            bool ok = false;
            const qint64 n = db.SelectValue("SELECT count(*) FROM T", {}, &ok).toLongLong();
            return ok ? std::optional<qint64>(n) : std::nullopt;
        };
        auto once = AsideRead::Run<qint64>(m_db, count);
        auto patient = AsideRead::Run<qint64>(m_db, count, AsideRead::kUserReadHeldFileWaits);
        QTRY_VERIFY(once.isFinished());
        QVERIFY(!once.result().has_value());
        const bool waitedOn = !patient.isFinished();
        QVERIFY(holder.Commit());
        QTRY_VERIFY(patient.isFinished());
        DatabaseBusyWait::Set(wait);
        QVERIFY2(waitedOn, "the read gave up while the file was held");
        QCOMPARE(patient.result(), std::optional<qint64>(2 * kRows));
    }
};

QTEST_GUILESS_MAIN(WorkerWaitsTest)
#include "worker_waits_test.moc"
