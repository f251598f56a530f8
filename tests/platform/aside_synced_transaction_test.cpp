// The transaction whose waits for the disk are a worker's, on real encrypted files: the
// commit leaves no journal and the connection's modes as they were; the files as they
// stand after any step (a process killed there) open with the whole change or none of it;
// a rollback keeps nothing.
#include "platform/AsideSyncedTransaction.h"
#include "platform/Database.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QByteArray kKey("aside synced key");
constexpr int kRows = 3000;

// The file and its journal copied as they stand, as a process killed now leaves them.
bool Snapshot(const QString& from, const QString& to) {
    QFile::remove(to);
    QFile::remove(to + "-journal");
    return QFile::copy(from, to) && (!QFile::exists(from + "-journal") || QFile::copy(from + "-journal", to + "-journal"));
}

// How many rows of the copy hold the new text once it is opened (a journal left is played
// back or ignored as the engine decides); -1 when it does not open.
qint64 Changed(const QString& path) {
    Database db;
    if (!db.Open(path, kKey)) return -1;
    bool ok = false;
    const qint64 n = db.SelectValue("SELECT count(*) FROM T WHERE x LIKE 'new%'", {}, &ok).toLongLong();
    return ok ? n : -1;
}
}  // namespace

class AsideSyncedTransactionTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_path;
    Database m_db;

private Q_SLOTS:
    void init() {
        m_db.Close();
        m_path = m_dir.filePath("aside.db");
        QFile::remove(m_path);
        QVERIFY(m_db.Open(m_path, kKey, true));
        QVERIFY(m_db.Exec("CREATE TABLE T (x TEXT)"));
        QVERIFY(m_db.Begin());
        for (int i = 0; i < kRows; ++i) QVERIFY(m_db.Exec("INSERT INTO T VALUES (?)", {QString("old %1 ").arg(i).repeated(20)}));
        QVERIFY(m_db.Commit());
    }

    // Every step: the files as they stand hold all of the change or none; after the end
    // no journal is left and the modes are the connection's own again.
    void cutAfterAnyStepLeavesAllOrNothing() {
        const QVariant sync = m_db.SelectValue("PRAGMA synchronous");
        AsideSyncedTransaction transaction(m_db);
        QVERIFY(transaction.Begin());
        QVERIFY(m_db.Exec("UPDATE T SET x = 'new ' || x"));
        const QString copy = m_dir.filePath("cut.db");
        QSet<qint64> seen;
        bool emptiedAside = false;  // the committed journal emptied by the worker, not deleted by this thread
        int steps = 0;
        AsideSyncedTransaction::State state = AsideSyncedTransaction::State::Working;
        while (state == AsideSyncedTransaction::State::Working) {
            QVERIFY(Snapshot(m_path, copy));
            const qint64 changed = Changed(copy);
            QVERIFY2(changed == 0 || changed == kRows, qPrintable(QString("after step %1: %2 rows").arg(steps).arg(changed)));
            seen.insert(changed);
            const QFileInfo journal(m_path + "-journal");
            if (journal.exists() && journal.size() == 0 && changed == kRows) emptiedAside = true;
            state = transaction.EndStep();
            transaction.WaitAside();
            ++steps;
        }
        QCOMPARE(state, AsideSyncedTransaction::State::Committed);
        QVERIFY(Snapshot(m_path, copy));
        QCOMPARE(Changed(copy), qint64(kRows));
        QCOMPARE(seen, (QSet<qint64>{0, kRows}));  // the commit fell between two steps
        QVERIFY(emptiedAside);
        QVERIFY(!QFile::exists(m_path + "-journal"));
        QCOMPARE(m_db.SelectValue("PRAGMA journal_mode").toString(), QString("delete"));
        QCOMPARE(m_db.SelectValue("PRAGMA synchronous"), sync);
        // The connection writes as before.
        QVERIFY(m_db.Exec("UPDATE T SET x = 'again'"));
        QVERIFY(!QFile::exists(m_path + "-journal"));
    }

    // A rollback (and a transaction dropped while open) keeps nothing and leaves no journal.
    void rollbackKeepsNothing() {
        for (bool dropped : {false, true}) {
            {
                AsideSyncedTransaction transaction(m_db);
                QVERIFY(transaction.Begin());
                QVERIFY(m_db.Exec("UPDATE T SET x = 'new ' || x"));
                QVERIFY(transaction.EndStep() == AsideSyncedTransaction::State::Working);
                transaction.WaitAside();
                if (!dropped) transaction.Rollback();
            }
            QCOMPARE(m_db.SelectValue("SELECT count(*) FROM T WHERE x LIKE 'new%'").toLongLong(), qint64(0));
            QVERIFY(!m_db.InTransaction());
            QVERIFY(!QFile::exists(m_path + "-journal"));
            QCOMPARE(m_db.SelectValue("PRAGMA journal_mode").toString(), QString("delete"));
        }
    }
};

QTEST_GUILESS_MAIN(AsideSyncedTransactionTest)
#include "aside_synced_transaction_test.moc"
