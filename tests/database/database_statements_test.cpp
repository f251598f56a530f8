// Prepared statements kept between runs of the same SQL text: results stay right, a
// kept statement holds no lock and no bound value, and schema changes, Close and
// Rekey are honoured; the same for a statement a caller keeps. Runs on real
// encrypted files.
#include "database/Database.h"
#include "database/DatabaseRows.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QByteArray kKey("statement cache key");
const QString kByLabel = QStringLiteral("SELECT * FROM T WHERE Label = ?");
}  // namespace

class DatabaseStatementsTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString Create(const QString& name) {
        const QString path = m_dir.filePath(name);
        Database db;
        if (!db.Open(path, kKey, true) || !db.Exec("CREATE TABLE T (Label TEXT, Value INTEGER)")) return QString();
        for (int i = 0; i < 5; ++i)
            if (!db.Exec("INSERT INTO T VALUES (?, ?)", {QStringLiteral("k%1").arg(i), i})) return QString();
        return path;
    }

private Q_SLOTS:
    void keptStatementGivesFreshResults() {
        const QString path = Create("a.db");
        QVERIFY(!path.isEmpty());
        Database db;
        QVERIFY(db.Open(path, kKey));
        for (int round = 0; round < 3; ++round)
            for (int i = 0; i < 5; ++i) {
                bool ok = false;
                const auto rows = db.Select(kByLabel, {QStringLiteral("k%1").arg(i)}, &ok);
                QVERIFY(ok);
                QCOMPARE(rows.size(), 1);
                QCOMPARE(rows.first().Int("Value"), qint64(i));
            }
        const int kept = db.CachedStatementCount();
        QVERIFY(kept >= 1);
        // A run with a NULL finds nothing: the value bound before is gone.
        QVERIFY(db.Select(kByLabel, {QVariant()}).isEmpty());
        // The wrong number of values is still refused, and the statement still works after.
        bool ok = true;
        QVERIFY(db.Select(kByLabel, {}, &ok).isEmpty());
        QVERIFY(!ok);
        QVERIFY(db.Error());
        QCOMPARE(db.Select(kByLabel, {"k3"}).value(0).Int("Value"), qint64(3));
        QCOMPARE(db.CachedStatementCount(), kept);
    }

    // Long results read row by row: bound values, typed columns, failures with their
    // message, no lock held afterwards, and another connection's write seen on the next
    // read although read pages are kept in memory.
    void rowByRowReading() {
        const QString path = Create("rows.db");
        QVERIFY(!path.isEmpty());
        Database db;
        Database writer;
        QVERIFY(db.Open(path, kKey));
        QVERIFY(writer.Open(path, kKey));
        QVERIFY(db.Exec("INSERT INTO T VALUES (?, NULL)", {"o'brien"}));
        QStringList texts;
        QVariantList values;
        QString error;
        const auto read = [&](const QString& sql, const QVariantList& params) {
            texts.clear();
            values.clear();
            error.clear();
            return SelectEach(db, sql, params, [&](const DatabaseCursor& row) {
                texts << row.Text(0) + u'=' + row.Text(1);
                values << row.Value(1);
            }, &error);
        };
        QVERIFY(read("SELECT Label, Value FROM T WHERE Value >= ? ORDER BY Value", {3}));
        QCOMPARE(texts, (QStringList{"k3=3", "k4=4"}));
        QCOMPARE(values.at(0).typeId(), QMetaType::LongLong);
        QVERIFY(read("SELECT Label, Value FROM T WHERE Label = ?", {"o'brien"}));
        QCOMPARE(texts, QStringList{"o'brien="});
        QVERIFY(!values.at(0).isValid());
        QVERIFY(!read("SELECT Label FROM T WHERE Label = ?", {}));
        QVERIFY(error.contains("parameters"));
        QVERIFY(!read("SELECT Nothing FROM T", {}));
        QVERIFY(error.contains("Nothing"));
        QVERIFY(read("SELECT Label, Value FROM T", {}));
        QCOMPARE(texts.size(), 6);
        QVERIFY2(writer.Exec("INSERT INTO T VALUES (?, ?)", {"k9", 9}), qPrintable(writer.ErrorMessage()));
        QVERIFY(read("SELECT Label, Value FROM T", {}));
        QCOMPARE(texts.size(), 7);
        QVERIFY(texts.contains("k9=9"));
    }

    // Another connection can write at once: a kept statement holds no read lock.
    void keptStatementHoldsNoLock() {
        const QString path = Create("b.db");
        QVERIFY(!path.isEmpty());
        Database reader;
        Database writer;
        QVERIFY(reader.Open(path, kKey));
        QVERIFY(writer.Open(path, kKey));
        QCOMPARE(reader.Select("SELECT Value FROM T WHERE Value >= ?", {0}).size(), 5);
        QVERIFY(reader.Exec("UPDATE T SET Value = Value WHERE Label = ?", {"k0"}));
        QVERIFY(reader.CachedStatementCount() >= 2);
        QElapsedTimer timer;
        timer.start();
        QVERIFY2(writer.Exec("INSERT INTO T VALUES (?, ?)", {"k9", 9}), qPrintable(writer.ErrorMessage()));
        QVERIFY2(writer.Exec("DELETE FROM T WHERE Label = ?", {"k1"}), qPrintable(writer.ErrorMessage()));
        QVERIFY(timer.elapsed() < TestBudget(2000));
        // The reader sees the change through its kept statement.
        QCOMPARE(reader.Select("SELECT Value FROM T WHERE Value >= ?", {0}).size(), 5);
        QCOMPARE(reader.Select(kByLabel, {"k9"}).size(), 1);
        QVERIFY(reader.Select(kByLabel, {"k1"}).isEmpty());
    }

    void transactionWithKeptStatementsRollsBack() {
        const QString path = Create("c.db");
        QVERIFY(!path.isEmpty());
        Database db;
        QVERIFY(db.Open(path, kKey));
        QVERIFY(db.Begin());
        for (int i = 0; i < 3; ++i) QVERIFY(db.Exec("INSERT INTO T VALUES (?, ?)", {"new", i}));
        QCOMPARE(db.Select(kByLabel, {"new"}).size(), 3);
        QVERIFY(db.Rollback());
        QVERIFY(!db.InTransaction());
        QVERIFY(db.Select(kByLabel, {"new"}).isEmpty());
        // A failing statement leaves no half-run statement behind.
        QVERIFY(db.Exec("CREATE UNIQUE INDEX U ON T (Label)"));
        QVERIFY(!db.Exec("INSERT INTO T VALUES (?, ?)", {"k0", 1}));
        QVERIFY(db.Begin());
        QVERIFY(db.Exec("INSERT INTO T VALUES (?, ?)", {"k7", 7}));
        QVERIFY(db.Commit());
        QCOMPARE(db.Select(kByLabel, {"k7"}).size(), 1);
    }

    void schemaChangeGivesNewColumns() {
        const QString path = Create("d.db");
        QVERIFY(!path.isEmpty());
        Database db;
        QVERIFY(db.Open(path, kKey));
        QCOMPARE(db.Select(kByLabel, {"k2"}).value(0).Names(), QStringList({"Label", "Value"}));
        QVERIFY(db.Exec("ALTER TABLE T ADD COLUMN Extra TEXT DEFAULT 'x'"));
        const auto rows = db.Select(kByLabel, {"k2"});
        QCOMPARE(rows.value(0).Names(), QStringList({"Label", "Value", "Extra"}));
        QCOMPARE(rows.value(0).Text("Extra"), QStringLiteral("x"));
        // As many columns as before, under other names.
        QVERIFY(db.Exec("DROP TABLE T; CREATE TABLE T (Label TEXT, A TEXT, B TEXT); INSERT INTO T VALUES ('k2', 'a', 'b')"));
        QCOMPARE(db.Select(kByLabel, {"k2"}).value(0).Names(), QStringList({"Label", "A", "B"}));
        QCOMPARE(db.Select(kByLabel, {"k2"}).value(0).Text("B"), QStringLiteral("b"));
        QVERIFY(db.Exec("DROP TABLE T"));
        bool ok = true;
        QVERIFY(db.Select(kByLabel, {"k2"}, &ok).isEmpty());
        QVERIFY(!ok);
    }

    void closeAndRekeyDropKeptStatements() {
        const QString path = Create("e.db");
        QVERIFY(!path.isEmpty());
        Database db;
        QVERIFY(db.Open(path, kKey));
        QCOMPARE(db.Select(kByLabel, {"k1"}).size(), 1);
        QVERIFY(db.CachedStatementCount() > 0);
        QVERIFY(db.Rekey("another key"));
        QCOMPARE(db.CachedStatementCount(), 0);
        QCOMPARE(db.Select(kByLabel, {"k1"}).size(), 1);
        db.Close();
        QCOMPARE(db.CachedStatementCount(), 0);
        QVERIFY(!db.Open(path, kKey));
        QVERIFY(db.Open(path, "another key"));
        QCOMPARE(db.Select(kByLabel, {"k4"}).value(0).Int("Value"), qint64(4));
    }

    // A statement the caller keeps: runs with the values bound each time, drops them
    // after each run, reports a failure, and turns invalid with Close, Rekey and a new Open.
    void callerKeptStatement() {
        const QString path = Create("g.db");
        QVERIFY(!path.isEmpty());
        Database db;
        QVERIFY(db.Open(path, kKey));
        QVERIFY(!db.Keep("UPDATE Nowhere SET X = 1").IsValid());
        QVERIFY(db.Error());
        Database::KeptStatement update = db.Keep("UPDATE T SET Value = ?, Label = coalesce(?, Label) WHERE Label = ?");
        QVERIFY(update.IsValid());
        for (int i = 0; i < 5; ++i) {
            update.Bind(1, 100 + i);
            update.BindNull(2);
            update.Bind(3, QStringLiteral("k%1").arg(i).toUtf8());
            QVERIFY(update.Run());
            QCOMPARE(db.Changes(), 1);
        }
        QCOMPARE(db.SelectValue("SELECT SUM(Value) FROM T").toLongLong(), qint64(510));
        // Unbound values are NULL again: nothing matches.
        QVERIFY(update.Run());
        QCOMPARE(db.Changes(), 0);
        update.Bind(1, 7);
        update.Bind(2, QByteArray("k\u00e9"));
        update.Bind(3, QByteArray("k0"));
        QVERIFY(update.Run());
        QCOMPARE(db.SelectValue("SELECT Value FROM T WHERE Label = ?", {QStringLiteral("k\u00e9")}).toLongLong(), qint64(7));
        // A failing run keeps the error and the statement stays usable.
        QVERIFY(db.Exec("CREATE UNIQUE INDEX TLabel ON T (Label)"));
        update.Bind(1, 1);
        update.Bind(2, QByteArray("k1"));
        update.Bind(3, QByteArray("k2"));
        QVERIFY(!update.Run());
        QVERIFY(db.Error());
        update.Bind(1, 2);
        update.BindNull(2);
        update.Bind(3, QByteArray("k2"));
        QVERIFY(update.Run());
        QVERIFY(!db.Error());
        QVERIFY(db.Rekey("another key"));
        QVERIFY(!update.IsValid());
        QVERIFY(!update.Run());
        update = db.Keep("DELETE FROM T WHERE Label = ?");
        QVERIFY(update.IsValid());
        db.Close();
        QVERIFY(!update.IsValid());
        QVERIFY(db.Open(path, "another key"));
        QVERIFY(!update.IsValid());
        QCOMPARE(db.SelectValue("SELECT COUNT(*) FROM T").toInt(), 5);
    }

    void cacheStaysBounded() {
        const QString path = Create("f.db");
        QVERIFY(!path.isEmpty());
        Database db;
        QVERIFY(db.Open(path, kKey));
        for (int i = 0; i < 3 * Database::kStatementCacheSize; ++i) {
            const QString sql = QStringLiteral("SELECT Value + %1 FROM T WHERE Label = ?").arg(i);
            QCOMPARE(db.SelectValue(sql, {"k1"}).toLongLong(), qint64(1 + i));
            QVERIFY(db.CachedStatementCount() <= Database::kStatementCacheSize);
        }
    }
};

QTEST_GUILESS_MAIN(DatabaseStatementsTest)
#include "database_statements_test.moc"
