// A read aside that the user waits for (a search) meets the profiles' file held for a long
// unit by another connection, on real encrypted files: it is answered once the unit has
// committed, where a plain read aside fails after one lock wait.
#include "database/AsideRead.h"
#include "database/Database.h"
#include "database/DatabaseBusyWait.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <optional>

namespace {
const QByteArray kKey("aside read key");
constexpr int kRows = 200;
}  // namespace

class AsideReadTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_path;
    Database m_db;

private Q_SLOTS:
    void init() {
        QVERIFY(m_dir.isValid());
        m_db.Close();
        m_path = m_dir.filePath(QString("r%1.db").arg(QDateTime::currentMSecsSinceEpoch()));
        QVERIFY(m_db.Open(m_path, kKey, true));
        QVERIFY(m_db.Exec("CREATE TABLE T (x TEXT)"));
        QVERIFY(m_db.Begin());
        for (int i = 0; i < kRows; ++i) QVERIFY(m_db.Exec("INSERT INTO T VALUES (?)", {QString("row %1").arg(i)}));
        QVERIFY(m_db.Commit());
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

QTEST_GUILESS_MAIN(AsideReadTest)
#include "aside_read_test.moc"
