#include "database/Database.h"
#include "platform/BuiltinKey.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

class DatabaseTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void encryptedFileOpensOnlyWithItsKey();
    void boundValuesNeverBecomeSql();
    void transactionRollsBackOnFailure();
    void rekeyAndBackup();
    void backupKeepsTheTargetUntilTheCopyIsSound();
    void likeIsCaseSensitiveAndEscaped();
    void caseFoldForEveryAlphabet_data();
    void caseFoldForEveryAlphabet();
    void notADatabaseFailsCleanly();
    void changeMarkAccountsForEveryChange_data();
    void changeMarkAccountsForEveryChange();
    void watchedRowsAsTheEngineReportsThem();
    void replaceRefusedOnTheWatchedTable_data();
    void replaceRefusedOnTheWatchedTable();
    void readGuardHoldsNoWriterOff();
    void readGuardEndsOnEveryWayOut_data();
    void readGuardEndsOnEveryWayOut();
};

static QByteArray OddKey() { return QByteArray("pa'ss\";word; \xC3\xBC"); }

void DatabaseTest::encryptedFileOpensOnlyWithItsKey() {
    QTemporaryDir dir;
    const QString path = dir.filePath("a.db");
    {
        Database db;
        QVERIFY(db.Open(path, OddKey(), true));
        QVERIFY(db.Exec("CREATE TABLE T (Label TEXT, Value TEXT)"));
        QVERIFY(db.Exec("INSERT INTO T VALUES (?, ?)", {"k", "v"}));
    }
    Database other;
    QVERIFY(!other.Open(path, QByteArray("another key")));
    QVERIFY(!other.IsOpen());
    QVERIFY(other.ErrorCode() != 0);
    QVERIFY(!other.Open(path, QByteArray()));  // plain SQLite cannot read it
    QVERIFY(!other.IsOpen());

    // The bytes on disk carry no readable trace of the content.
    QFile raw(path);
    QVERIFY(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    QVERIFY(!bytes.startsWith("SQLite format 3"));
    QVERIFY(!bytes.contains("Label"));

    Database right;
    QVERIFY(right.Open(path, OddKey()));
    QCOMPARE(right.SelectValue("SELECT Value FROM T WHERE Label = ?", {"k"}).toString(), QString("v"));
}

void DatabaseTest::boundValuesNeverBecomeSql() {
    QTemporaryDir dir;
    Database db;
    QVERIFY(db.Open(dir.filePath("b.db"), BuiltinKey(), true));
    QVERIFY(db.Exec("CREATE TABLE T (Label TEXT)"));
    const QString evil = "x'); DROP TABLE T; --";
    QVERIFY(db.Exec("INSERT INTO T VALUES (?)", {evil}));
    QCOMPARE(db.SelectValue("SELECT Label FROM T").toString(), evil);
    QCOMPARE(db.SelectValue("SELECT count(*) FROM T").toInt(), 1);
    // Too few or too many parameters is an error, not a silent NULL.
    QVERIFY(!db.Exec("INSERT INTO T VALUES (?)", {}));
    QVERIFY(db.ErrorCode() != 0);
    const auto rows = db.Select("SELECT Label, length(Label) AS L FROM T");
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].Text("Label"), evil);
    QCOMPARE(rows[0].Int("L"), qint64(evil.size()));
}

void DatabaseTest::transactionRollsBackOnFailure() {
    QTemporaryDir dir;
    Database db;
    QVERIFY(db.Open(dir.filePath("c.db"), BuiltinKey(), true));
    QVERIFY(db.Exec("CREATE TABLE T (Id INTEGER PRIMARY KEY, Label TEXT NOT NULL)"));
    QVERIFY(db.Begin());
    QVERIFY(db.Exec("INSERT INTO T (Label) VALUES (?)", {"one"}));
    QVERIFY(!db.Exec("INSERT INTO T (Label) VALUES (?)", {QVariant()}));  // NOT NULL fails
    const int code = db.ErrorCode();
    QVERIFY(code != 0);
    QVERIFY(db.Rollback());
    QCOMPARE(db.ErrorCode(), code);  // the cause stays readable after the rollback
    QCOMPARE(db.SelectValue("SELECT count(*) FROM T").toInt(), 0);
    QVERIFY(!db.InTransaction());
}

void DatabaseTest::rekeyAndBackup() {
    QTemporaryDir dir;
    const QString path = dir.filePath("d.db");
    Database db;
    QVERIFY(db.Open(path, BuiltinKey(), true));
    QVERIFY(db.Exec("CREATE TABLE T (Label TEXT); INSERT INTO T VALUES ('a');"));
    QVERIFY(db.Rekey(OddKey()));
    db.Close();
    Database probe;
    QVERIFY(!probe.Open(path, BuiltinKey()));
    QVERIFY(probe.Open(path, OddKey()));
    const QString copy = dir.filePath("d.backup");
    QVERIFY(probe.BackupTo(copy));
    Database restored;
    QVERIFY(restored.Open(copy, OddKey()));
    QCOMPARE(restored.SelectValue("SELECT Label FROM T").toString(), QString("a"));
    QVERIFY(!Database().Open(copy, BuiltinKey()));
}

void DatabaseTest::backupKeepsTheTargetUntilTheCopyIsSound() {
    QTemporaryDir dir;
    Database db;
    QVERIFY(db.Open(dir.filePath("f.db"), BuiltinKey(), true));
    QVERIFY(db.Exec("CREATE TABLE T (Label TEXT); INSERT INTO T VALUES ('new');"));
    const QString target = dir.filePath("f.backup1");
    {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("the previous generation");
    }
    const auto readTarget = [&] {
        QFile file(target);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // A copy that its check refuses never reaches the target.
    QString seen;
    QVERIFY(!db.BackupTo(target, {}, [&](Database& copy) {
        seen = copy.SelectValue("SELECT Label FROM T").toString();
        return QStringLiteral("refused for the test");
    }));
    QCOMPARE(seen, QString("new"));  // the check ran on the finished copy
    QCOMPARE(db.ErrorMessage(), QString("refused for the test"));
    QCOMPARE(readTarget(), QByteArray("the previous generation"));
    // A copy that cannot be made at all (its work file is blocked) leaves it too.
    QVERIFY(QDir().mkpath(target + ".copying/inside"));
    QVERIFY(!db.BackupTo(target));
    QCOMPARE(readTarget(), QByteArray("the previous generation"));
    QVERIFY(QDir(target + ".copying").removeRecursively());
    // A sound copy replaces it, and nothing of the work is left beside it.
    QVERIFY(db.BackupTo(target, {}, [](Database&) { return QString(); }));
    Database copy;
    QVERIFY(copy.Open(target, BuiltinKey()));
    QCOMPARE(copy.SelectValue("SELECT Label FROM T").toString(), QString("new"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
             (QStringList{"f.backup1", "f.db"}));
}

void DatabaseTest::likeIsCaseSensitiveAndEscaped() {
    QTemporaryDir dir;
    Database db;
    QVERIFY(db.Open(dir.filePath("e.db"), BuiltinKey(), true));
    QVERIFY(db.Exec("CREATE TABLE T (Label TEXT); INSERT INTO T VALUES ('News'),('news'),('N_ws'),('100%');"));
    QCOMPARE(db.SelectValue("SELECT count(*) FROM T WHERE Label LIKE ?", {"News"}).toInt(), 1);
    QCOMPARE(db.SelectValue("SELECT count(*) FROM T WHERE Label LIKE ? ESCAPE '\\'", {EscapeLike("N_ws")}).toInt(), 1);
    QCOMPARE(db.SelectValue("SELECT count(*) FROM T WHERE Label LIKE ? ESCAPE '\\'", {"%" + EscapeLike("%")}).toInt(), 1);
}

// Every connection offers casefold(), which folds the letter case of every alphabet.
void DatabaseTest::caseFoldForEveryAlphabet_data() {
    QTest::addColumn<QVariant>("text");
    QTest::addColumn<QVariant>("folded");
    QTest::newRow("ASCII") << QVariant("MiXeD 123 @.") << QVariant("mixed 123 @.");
    QTest::newRow("umlauts") << QVariant(QString::fromUtf8("MÜLLER Ärger ÖL")) << QVariant(QString::fromUtf8("müller ärger öl"));
    QTest::newRow("sharp s") << QVariant(QString::fromUtf8("Straße STRAẞE")) << QVariant("strasse strasse");
    QTest::newRow("Greek final sigma") << QVariant(QString::fromUtf8("ΟΔΥΣΣΕΎΣ Ὀδυσσεύς"))
                                       << QVariant(QString::fromUtf8("οδυσσεύσ ὀδυσσεύσ"));
    QTest::newRow("Cyrillic") << QVariant(QString::fromUtf8("МОСКВА")) << QVariant(QString::fromUtf8("москва"));
    QTest::newRow("empty") << QVariant(QString("")) << QVariant(QString(""));
    QTest::newRow("NULL stays NULL") << QVariant() << QVariant();
}

void DatabaseTest::caseFoldForEveryAlphabet() {
    QFETCH(QVariant, text);
    QFETCH(QVariant, folded);
    QTemporaryDir dir;
    Database db;
    QVERIFY(db.Open(dir.filePath("f.db"), BuiltinKey(), true));
    bool ok = false;
    const QVariant result = db.SelectValue("SELECT casefold(?)", {text}, &ok);
    QVERIFY2(ok, qPrintable(db.ErrorMessage()));
    QCOMPARE(result.isNull(), folded.isNull());
    QCOMPARE(result.toString(), folded.toString());
}

void DatabaseTest::notADatabaseFailsCleanly() {
    QTemporaryDir dir;
    const QString path = dir.filePath("junk.db");
    QFile junk(path);
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    Database db;
    QVERIFY(!db.Open(path, BuiltinKey()));
    QVERIFY(!db.IsOpen());
    QVERIFY(!db.ErrorMessage().isEmpty());
    QVERIFY(!db.Open(dir.filePath("missing.db"), BuiltinKey()));
    QVERIFY(!QFile::exists(dir.filePath("missing.db")));
    QVERIFY(!db.Exec("SELECT 1"));
}

// A mark taken before a change and one after it say "only reported rows changed" exactly
// when nothing but rows the engine reported one by one changed the file in between.
void DatabaseTest::changeMarkAccountsForEveryChange_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("accounted");
    QTest::newRow("nothing") << "" << true;
    QTest::newRow("rows updated on this connection") << "UPDATE T SET Value = 'w'" << true;
    QTest::newRow("a row inserted and one deleted") << "INSERT INTO T VALUES ('n', 'v'); DELETE FROM T WHERE Label = 'a'"
                                                    << true;
    QTest::newRow("a committed transaction") << "BEGIN; UPDATE T SET Value = 'x'; COMMIT" << true;
    QTest::newRow("a rolled-back transaction") << "BEGIN; UPDATE T SET Value = 'x'; ROLLBACK" << false;
    QTest::newRow("a table emptied at once") << "DELETE FROM T" << false;
    QTest::newRow("a table without rowids, plainly") << "INSERT INTO W VALUES ('k')" << false;
    QTest::newRow("a table without rowids, counted") << "without rowid" << true;
    QTest::newRow("a commit of another connection") << "other" << false;
    QTest::newRow("the engine's tables committed aside") << "aside" << true;
    QTest::newRow("the engine's tables aside, a mark between commit and acceptance") << "aside, marked" << true;
    QTest::newRow("another connection's commit beside a write aside that failed") << "aside, failed" << false;
    QTest::newRow("the file opened anew") << "reopen" << false;
}

void DatabaseTest::changeMarkAccountsForEveryChange() {
    QFETCH(QString, change);
    QFETCH(bool, accounted);
    QTemporaryDir dir;
    const QString path = dir.filePath("m.db");
    Database db;
    QVERIFY(db.Open(path, BuiltinKey(), true));
    QVERIFY(db.Exec("CREATE TABLE T (Label TEXT, Value TEXT); CREATE TABLE W (K TEXT PRIMARY KEY) WITHOUT ROWID; "
                    "INSERT INTO T VALUES ('a', 'v'), ('b', 'v')"));
    Database::ChangeMark before = db.Marks().Now();
    QVERIFY(before.IsValid());
    if (change == "other" || change == "aside") {
        const qint64 version = db.Marks().DataVersion();
        Database other;
        QVERIFY(other.Open(path, BuiltinKey()));
        QVERIFY(other.Exec("UPDATE T SET Value = 'o' WHERE Label = 'b'"));
        if (change == "aside") db.Marks().AcceptEngineTableCommits(version);
    } else if (change.startsWith("aside, ")) {
        // The write aside as the planner's figures are written: the window's connection takes
        // a mark (a list read) after the other connection's commit and before the acceptance.
        qint64 version = -1;
        DatabaseChangeMarks::CommitsAside window = db.Marks().BeginEngineTableCommitsAside(&version);
        QVERIFY(version >= 0);
        Database other;
        QVERIFY(other.Open(path, BuiltinKey()));
        QVERIFY(other.Exec("UPDATE T SET Value = 'o' WHERE Label = 'b'"));
        if (change == "aside, marked") {
            before = db.Marks().Now();
            QVERIFY(before.IsValid());
            db.Marks().AcceptEngineTableCommits(version);
        }
        window = {};
    } else if (change == "reopen") {
        QVERIFY(db.Open(path, BuiltinKey()));
    } else if (change == "without rowid") {
        QVERIFY(db.Marks().ExecWithoutRowid("INSERT INTO W VALUES (?)", {"k"}));
    } else if (!change.isEmpty()) {
        QVERIFY(db.Exec(change));
    }
    QCOMPARE(DatabaseChangeMarks::OnlyReportedBetween(before, db.Marks().Now()), accounted);
}

// The rows of the watched table come as the engine reports them, with their kind, in order;
// other tables' rows and an attached file's do not.
void DatabaseTest::watchedRowsAsTheEngineReportsThem() {
    QTemporaryDir dir;
    Database db;
    QVERIFY(db.Open(dir.filePath("w.db"), BuiltinKey(), true));
    QVERIFY(db.Exec("CREATE TABLE T (Label TEXT); CREATE TABLE U (Label TEXT)"));
    int told = 0;
    db.Marks().WatchRows("T", [&told] { ++told; });
    const Database::WatchedTableWrites module(db);  // the writes of the table's one module
    const qint64 start = db.Marks().Now().reported;
    QVERIFY(db.Exec("INSERT INTO T VALUES ('a'), ('b'); INSERT INTO U VALUES ('u'); UPDATE T SET Label = 'c' WHERE "
                    "rowid = 2; DELETE FROM T WHERE rowid = 1"));
    QCOMPARE(told, 1);  // once, for the first row waiting
    bool overflowed = true;
    const QVector<Database::RowChange> changes = db.Marks().TakeRowChanges(&overflowed);
    QVERIFY(!overflowed);
    QCOMPARE(changes.size(), 4);
    const QList<std::pair<qint64, Database::RowChange::Kind>> expected = {
        {1, Database::RowChange::Inserted}, {2, Database::RowChange::Inserted},
        {2, Database::RowChange::Updated}, {1, Database::RowChange::Deleted}};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(changes[i].rowid, expected[i].first);
        QCOMPARE(changes[i].kind, expected[i].second);
    }
    // U's row came between: the sequence counts every reported row.
    QCOMPARE(changes[0].sequence, start);
    QCOMPARE(changes[2].sequence, start + 3);
    QVERIFY(db.Marks().TakeRowChanges().isEmpty());
    QVERIFY(db.Exec("INSERT INTO T VALUES ('d')"));
    QCOMPARE(told, 2);
}

// A REPLACE deletes the rows it conflicts with unreported and uncounted: on the table whose
// rows the connection reports, it is refused through every way a statement runs, and the
// file stays as it was. Other tables, a replace() of a text, and a table not watched pass.
void DatabaseTest::replaceRefusedOnTheWatchedTable_data() {
    QTest::addColumn<QString>("way");  // "bound", "text" (several statements) or "kept"
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("watched");
    QTest::addColumn<bool>("refused");
    const QString insertOr = "INSERT OR REPLACE INTO T (Label, Value) VALUES ('a', 'new')";
    for (const char* way : {"bound", "text", "kept"}) {
        const QByteArray w(way);
        QTest::newRow(w + ": insert or replace") << way << insertOr << true << true;
        QTest::newRow(w + ": replace into, lower case, schema") << way << "replace into main.t (Label, Value) VALUES ('a', 'n')"
                                                          << true << true;
        QTest::newRow(w + ": update or replace, quoted") << way << "UPDATE OR REPLACE \"T\" SET Label = 'a' WHERE Label = 'b'"
                                                   << true << true;
        QTest::newRow(w + ": another table") << way << "INSERT OR REPLACE INTO U (Label) VALUES ('a')" << true << false;
        QTest::newRow(w + ": a text replaced") << way << "UPDATE T SET Value = replace(Value, 'v', 'w')" << true << false;
        QTest::newRow(w + ": not watched") << way << insertOr << false << false;
    }
    QTest::newRow("text: after another statement") << "text"
                                                   << "UPDATE U SET Label = 'x'; INSERT OR REPLACE INTO T VALUES ('a', 'n')"
                                                   << true << true;
}

void DatabaseTest::replaceRefusedOnTheWatchedTable() {
    QFETCH(QString, way);
    QFETCH(QString, sql);
    QFETCH(bool, watched);
    QFETCH(bool, refused);
    QTemporaryDir dir;
    Database db;
    QVERIFY(db.Open(dir.filePath("r.db"), BuiltinKey(), true));
    QVERIFY(db.Exec("CREATE TABLE T (Label TEXT UNIQUE, Value TEXT); CREATE TABLE U (Label TEXT UNIQUE); "
                    "INSERT INTO T VALUES ('a', 'v'), ('b', 'v')"));
    if (watched) db.Marks().WatchRows("T");
    // Even the watched table's one module replaces no row.
    const Database::WatchedTableWrites module(db);
    const Database::ChangeMark before = db.Marks().Now();
    bool ran = false;
    if (way == "bound") {
        ran = db.Exec(sql, {});
    } else if (way == "text") {
        ran = db.Exec(sql);
    } else {
        Database::KeptStatement kept = db.Keep(sql);
        ran = kept.IsValid() && kept.Run();
    }
    QCOMPARE(ran, !refused);
    if (refused) {
        QVERIFY(db.ErrorMessage().contains("REPLACE refused on T"));
        QCOMPARE(db.SelectValue("SELECT group_concat(Label || Value, ',') FROM (SELECT * FROM T ORDER BY rowid)"),
                 QVariant("av,bv"));
        QCOMPARE(db.SelectValue("SELECT count(*) FROM U").toInt(), 0);
        QVERIFY(DatabaseChangeMarks::OnlyReportedBetween(before, db.Marks().Now()));
    }
}

// While a read holds its guard, another read begins beside it and a writer of another
// connection commits at once until the read has read; after that the writer still begins
// and writes, and only its commit waits for the read's end. None of them waits for a lock.
void DatabaseTest::readGuardHoldsNoWriterOff() {
    QTemporaryDir dir;
    const QString path = dir.filePath("g.db");
    Database reader, other, writer;
    QVERIFY(reader.Open(path, BuiltinKey(), true));
    QVERIFY(reader.Exec("CREATE TABLE T (Label TEXT); INSERT INTO T VALUES ('a')"));
    QVERIFY(other.Open(path, BuiltinKey()));
    QVERIFY(writer.Open(path, BuiltinKey()));
    const Database::LockWaitOff otherAtOnce(other), writerAtOnce(writer);
    {
        ReadGuard read(reader);
        QVERIFY(read.Begun());
        QVERIFY2(writer.Exec("INSERT INTO T VALUES ('b')"), qPrintable(writer.ErrorMessage()));
        QCOMPARE(reader.SelectValue("SELECT count(*) FROM T").toInt(), 2);
        {
            ReadGuard beside(other);
            QVERIFY2(beside.Begun(), qPrintable(other.ErrorMessage()));
            QCOMPARE(other.SelectValue("SELECT count(*) FROM T").toInt(), 2);
        }
        QVERIFY2(writer.Begin(), qPrintable(writer.ErrorMessage()));
        QVERIFY2(writer.Exec("INSERT INTO T VALUES ('c')"), qPrintable(writer.ErrorMessage()));
        QVERIFY(!writer.Commit());
        QVERIFY(writer.Busy());
        QCOMPARE(reader.SelectValue("SELECT count(*) FROM T").toInt(), 2);  // one state of the file
    }
    QVERIFY(!reader.InTransaction());
    QVERIFY2(writer.Commit(), qPrintable(writer.ErrorMessage()));
    QCOMPARE(reader.SelectValue("SELECT count(*) FROM T").toInt(), 3);
}

// However the reader leaves (at its end, by an early return after a read, by one after a
// read that met the file held), the read ends: a writer commits at once afterwards. The
// read's end is no rollback (the marks would count it as changes undone) and keeps the
// reader's last error, by which a caller tells a file held and tries again.
void DatabaseTest::readGuardEndsOnEveryWayOut_data() {
    QTest::addColumn<QString>("way");
    QTest::newRow("to its end") << "end";
    QTest::newRow("an early return") << "early";
    QTest::newRow("an early return on a file held") << "held";
}

void DatabaseTest::readGuardEndsOnEveryWayOut() {
    QFETCH(QString, way);
    QTemporaryDir dir;
    const QString path = dir.filePath("w.db");
    Database reader, writer;
    QVERIFY(reader.Open(path, BuiltinKey(), true));
    QVERIFY(reader.Exec("CREATE TABLE T (Label TEXT); INSERT INTO T VALUES ('a')"));
    QVERIFY(writer.Open(path, BuiltinKey()));
    const Database::LockWaitOff readerAtOnce(reader), writerAtOnce(writer);
    const qint64 rollbacksBefore = reader.Marks().Now().rollbacks;
    // The look-ups of a worker's read: false when one failed.
    const auto lookUps = [&]() -> bool {
        ReadGuard read(reader);
        if (!read.Begun()) return false;
        if (way == "held" && !writer.Exec("BEGIN EXCLUSIVE")) return false;
        for (const char* label : {"a", "b"}) {
            bool ok = false;
            (void)reader.SelectValue("SELECT count(*) FROM T WHERE Label = ?", {label}, &ok);
            if (!ok || way != "end") return false;
        }
        return true;
    };
    QCOMPARE(lookUps(), way == "end");
    QVERIFY(!reader.InTransaction());
    QCOMPARE(reader.Busy(), way == "held");
    QCOMPARE(reader.Marks().Now().rollbacks, rollbacksBefore);
    if (way == "held") QVERIFY(writer.Rollback());
    QVERIFY2(writer.Exec("INSERT INTO T VALUES ('b')"), qPrintable(writer.ErrorMessage()));
}

QTEST_GUILESS_MAIN(DatabaseTest)
#include "database_test.moc"
