// The files' keys derived once and handed to the engine in raw form: a file keyed with
// the passphrase (as every earlier version made them, and as the engine derives it
// itself) opens through the raw key, and a file made through the raw key opens with
// the passphrase alone. The engine's own C interface stands for the earlier versions.
#include "database/Database.h"
#include "database/DatabaseCopy.h"
#include "database/DerivedKeys.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

#include <sqlite3.h>

class DerivedKeysTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { DerivedKeys::Forget(); }
    void passphraseFileOpensThroughRawKey_data();
    void passphraseFileOpensThroughRawKey();
    void rawKeyFileOpensWithPassphrase_data();
    void rawKeyFileOpensWithPassphrase();
    void eachKeyDerivedOnceAndAheadOnWorkers();
    void copiesGetASaltOfTheirOwn();
    void attachAndRekeyUseTheFileKey();
    void forgetDropsOnlyThatPassphrase();
};

namespace {
QByteArray AsciiKey() { return QByteArrayLiteral("Pl41n-and-long-built-in-key"); }
QByteArray OddKey() { return QByteArray("pa'ss\";word; \xC3\xBC x'00'"); }

// A file made the way the engine makes it from a passphrase, without this program's code.
bool MakeWithPassphrase(const QString& path, const QByteArray& passphrase, const QByteArray& marker) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(QFile::encodeName(path).constData(), &db) == SQLITE_OK &&
              sqlite3_key(db, passphrase.constData(), int(passphrase.size())) == SQLITE_OK;
    sqlite3_stmt* insert = nullptr;
    ok = ok && sqlite3_exec(db, "CREATE TABLE T (Value TEXT)", nullptr, nullptr, nullptr) == SQLITE_OK &&
         sqlite3_prepare_v2(db, "INSERT INTO T VALUES (?)", -1, &insert, nullptr) == SQLITE_OK &&
         sqlite3_bind_text(insert, 1, marker.constData(), int(marker.size()), SQLITE_TRANSIENT) == SQLITE_OK &&
         sqlite3_step(insert) == SQLITE_DONE;
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return ok;
}

// The first row's value when the engine opens the file with the passphrase, else empty.
QByteArray ReadWithPassphrase(const QString& path, const QByteArray& passphrase) {
    sqlite3* db = nullptr;
    QByteArray value;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_key(db, passphrase.constData(), int(passphrase.size())) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT Value FROM T", -1, &select, nullptr) == SQLITE_OK &&
            sqlite3_step(select) == SQLITE_ROW)
            value = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)));
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return value;
}

QByteArray ReadThrough(Database& db) { return db.SelectValue(QStringLiteral("SELECT Value FROM T")).toByteArray(); }
}  // namespace

void DerivedKeysTest::passphraseFileOpensThroughRawKey_data() {
    QTest::addColumn<QByteArray>("passphrase");
    QTest::newRow("ascii") << AsciiKey();
    QTest::newRow("quotes, semicolon, umlaut") << OddKey();
    QTest::newRow("one character") << QByteArray("k");
}

void DerivedKeysTest::passphraseFileOpensThroughRawKey() {
    QFETCH(QByteArray, passphrase);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.db"));
    QVERIFY(MakeWithPassphrase(path, passphrase, "made by the engine"));

    const int before = DerivedKeys::DerivationsInAll();
    Database db;
    QVERIFY2(db.Open(path, passphrase), qPrintable(db.ErrorMessage()));
    QCOMPARE(ReadThrough(db), QByteArray("made by the engine"));
    QCOMPARE(DerivedKeys::DerivationsInAll(), before + 1);
    // The key is the one over the file's own salt.
    QVERIFY(db.FileKey().IsValid());
    QCOMPARE(db.FileKey().salt, DerivedKeys::FileSalt(path));

    // The raw form alone opens it too, and another passphrase does not.
    Database raw;
    QVERIFY(raw.OpenDerived(path, DerivedKeys::For(passphrase, DerivedKeys::FileSalt(path))));
    QCOMPARE(ReadThrough(raw), QByteArray("made by the engine"));
    Database wrong;
    QVERIFY(!wrong.Open(path, passphrase + "x"));
    QCOMPARE(wrong.ErrorCode(), SQLITE_NOTADB);
    // The key of a passphrase that did not open the file is not kept.
    const int afterWrong = DerivedKeys::DerivationsInAll();
    QVERIFY(!wrong.Open(path, passphrase + "x"));
    QCOMPARE(DerivedKeys::DerivationsInAll(), afterWrong + 1);
    QVERIFY(!wrong.FileKey().IsValid());
    QVERIFY(!wrong.OpenDerived(path, DerivedKeys::For(passphrase, DerivedKeys::NewSalt())));
    QCOMPARE(wrong.ErrorCode(), SQLITE_NOTADB);
}

void DerivedKeysTest::rawKeyFileOpensWithPassphrase_data() { passphraseFileOpensThroughRawKey_data(); }

void DerivedKeysTest::rawKeyFileOpensWithPassphrase() {
    QFETCH(QByteArray, passphrase);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("new.db"));
    {
        Database db;
        QVERIFY(db.Open(path, passphrase, true));
        QVERIFY(db.Exec(QStringLiteral("CREATE TABLE T (Value TEXT)")));
        QVERIFY(db.Exec(QStringLiteral("INSERT INTO T VALUES (?)"), {QStringLiteral("made through the raw key")}));
    }
    QCOMPARE(ReadWithPassphrase(path, passphrase), QByteArray("made through the raw key"));
    QCOMPARE(ReadWithPassphrase(path, passphrase + "x"), QByteArray());
    // Never the engine's plain header: the file is encrypted.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("made through the raw key"));
}

void DerivedKeysTest::eachKeyDerivedOnceAndAheadOnWorkers() {
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 0; i < 4; ++i) {
        paths << dir.filePath(QStringLiteral("f%1.db").arg(i));
        QVERIFY(MakeWithPassphrase(paths.last(), AsciiKey(), QByteArray::number(i)));
    }
    DerivedKeys::Forget();
    const int mainBefore = DerivedKeys::DerivationsOnMainThread();
    const int allBefore = DerivedKeys::DerivationsInAll();
    QList<DerivedKeys::Request> requests;
    for (const QString& path : paths) requests << DerivedKeys::Request{AsciiKey(), path, {}};
    // A request twice, and one for a missing file, derive nothing more.
    requests << DerivedKeys::Request{AsciiKey(), paths.first(), {}}
             << DerivedKeys::Request{AsciiKey(), dir.filePath(QStringLiteral("missing.db")), {}};
    DerivedKeys::DeriveAhead(requests);
    // Each file opened twice on this thread and once on another: the keys come from the workers.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < paths.size(); ++i) {
            Database db;
            QVERIFY(db.Open(paths.at(i), AsciiKey()));
            QCOMPARE(ReadThrough(db), QByteArray::number(i));
        }
    }
    const bool openedAside = QtConcurrent::run([&paths] {
                                 Database db;
                                 return db.Open(paths.last(), AsciiKey());
                             }).result();
    QVERIFY(openedAside);
    QCOMPARE(DerivedKeys::DerivationsOnMainThread(), mainBefore);
    QCOMPARE(DerivedKeys::DerivationsInAll(), allBefore + int(paths.size()));
}

void DerivedKeysTest::copiesGetASaltOfTheirOwn() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("live.db"));
    QVERIFY(MakeWithPassphrase(path, OddKey(), "live row"));
    Database live;
    QVERIFY(live.Open(path, OddKey()));
    const int before = DerivedKeys::DerivationsInAll();

    // A copy gets a salt of its own (the recoveries tell files apart by it), under the
    // same key or another one, with a key derived for it.
    for (const QByteArray& key : {QByteArray(), AsciiKey()}) {
        const QString copyPath = dir.filePath(key.isEmpty() ? QStringLiteral("same.db") : QStringLiteral("other.db"));
        const int beforeCopy = DerivedKeys::DerivationsInAll();
        DatabaseCopy copy(live, copyPath, key, 1);
        while (copy.Step()) {
        }
        QVERIFY(copy.Succeeded());
        QCOMPARE(DerivedKeys::DerivationsInAll(), beforeCopy + 1);
        QVERIFY(DerivedKeys::FileSalt(copyPath) != DerivedKeys::FileSalt(path));
        QCOMPARE(ReadWithPassphrase(copyPath, key.isEmpty() ? OddKey() : AsciiKey()), QByteArray("live row"));
        QCOMPARE(ReadWithPassphrase(copyPath, key.isEmpty() ? AsciiKey() : OddKey()), QByteArray());
    }

    // With the new key derived beforehand for a chosen salt, the copy takes that one.
    const QString ahead = dir.filePath(QStringLiteral("ahead.db"));
    const QByteArray salt = DerivedKeys::NewSalt();
    DerivedKeys::DeriveAhead({DerivedKeys::Request{AsciiKey(), {}, salt}});
    DatabaseCopy copy(live, ahead, AsciiKey(), 1);
    copy.SetTargetKey(DerivedKeys::For(AsciiKey(), salt));
    while (copy.Step()) {
    }
    QVERIFY(copy.Succeeded());
    QCOMPARE(DerivedKeys::FileSalt(ahead), salt);
    QCOMPARE(ReadWithPassphrase(ahead, AsciiKey()), QByteArray("live row"));
    QCOMPARE(DerivedKeys::DerivationsInAll(), before + 3);
}

void DerivedKeysTest::attachAndRekeyUseTheFileKey() {
    QTemporaryDir dir;
    const QString mainPath = dir.filePath(QStringLiteral("main.db"));
    const QString otherPath = dir.filePath(QStringLiteral("other.db"));
    QVERIFY(MakeWithPassphrase(mainPath, AsciiKey(), "main row"));
    QVERIFY(MakeWithPassphrase(otherPath, OddKey(), "other row"));
    Database main, other;
    QVERIFY(main.Open(mainPath, AsciiKey()));
    QVERIFY(other.Open(otherPath, OddKey()));
    const int before = DerivedKeys::DerivationsInAll();
    QVERIFY2(main.Exec(QStringLiteral("ATTACH DATABASE ? AS other KEY ?"), {otherPath, other.AttachmentKey()}),
             qPrintable(main.ErrorMessage()));
    QCOMPARE(main.SelectValue(QStringLiteral("SELECT Value FROM other.T")).toByteArray(), QByteArray("other row"));
    QVERIFY(main.Exec(QStringLiteral("DETACH DATABASE other")));
    QCOMPARE(DerivedKeys::DerivationsInAll(), before);

    // A new key in place keeps the salt; the engine opens the file with the new passphrase.
    const QByteArray salt = DerivedKeys::FileSalt(mainPath);
    QVERIFY2(main.Rekey(OddKey()), qPrintable(main.ErrorMessage()));
    main.Close();
    QCOMPARE(DerivedKeys::FileSalt(mainPath), salt);
    QCOMPARE(ReadWithPassphrase(mainPath, OddKey()), QByteArray("main row"));
    QCOMPARE(ReadWithPassphrase(mainPath, AsciiKey()), QByteArray());
}

void DerivedKeysTest::forgetDropsOnlyThatPassphrase() {
    const QByteArray salt = DerivedKeys::NewSalt();
    DerivedKeys::For(AsciiKey(), salt);
    DerivedKeys::For(OddKey(), salt);
    const int before = DerivedKeys::DerivationsInAll();
    DerivedKeys::Forget(OddKey());
    DerivedKeys::For(AsciiKey(), salt);
    QCOMPARE(DerivedKeys::DerivationsInAll(), before);
    const DerivedKey again = DerivedKeys::For(OddKey(), salt);
    QCOMPARE(DerivedKeys::DerivationsInAll(), before + 1);
    QVERIFY(again.IsValid());
    DerivedKeys::Forget();
    DerivedKeys::For(AsciiKey(), salt);
    QCOMPARE(DerivedKeys::DerivationsInAll(), before + 2);
}

QTEST_GUILESS_MAIN(DerivedKeysTest)
#include "derived_keys_test.moc"
