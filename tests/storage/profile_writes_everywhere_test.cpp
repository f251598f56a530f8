// Every connection to the profiles' file refuses a write of UserProfiles that does not come
// from its one module, whoever opened it: a plain opener's connection (a tool's, a test's),
// a worker's own connection on its thread, and another file's connection with the profiles
// attached (through the connection, or by an ATTACH written by hand). Each planted write, a
// rename and a drop of the table among them, is refused as it is prepared, names the table,
// and leaves the file as it was; the module's writes go on from each. A file made anew holds its
// sample profiles, written through the module. Real encrypted files, no window.
#include "database/AsideRead.h"
#include "database/Database.h"
#include "records/RecordWrites.h"
#include "profilewrites/ProfileWrites.h"
#include "storage/DatabaseCreation.h"
#include "storage/DatabaseSchema.h"
#include "storage/SampleRecords.h"
#include "platform/Paths.h"
#include "support/TestHome.h"

#include <QDir>
#include <QtTest>

#include <functional>

namespace {
const QByteArray kKey("guarded key");

// A write of the profiles' table by other code than the module: whether it ran.
using Write = std::function<bool(Database& db, const QString& table)>;

// Where the write runs: the connection it is planted on, given the profiles' file.
enum class Where { PlainOpener, Worker, Attached, AttachedByHand };

struct Outcome {
    bool opened = false;
    bool ran = false;
    QString error;
};

// Runs write on a connection of the kind where, to the file at path; the table's name as
// the write uses it (with the alias of an attached file).
Outcome RunOn(Where where, const QString& path, const Write& write) {
    const auto run = [&write](Database& db, const QString& table) {
        Outcome outcome;
        outcome.opened = true;
        outcome.ran = write(db, table);
        outcome.error = db.ErrorMessage();
        return outcome;
    };
    Database own;
    if (!own.Open(path, kKey)) return {};
    switch (where) {
    case Where::PlainOpener:
        return run(own, QStringLiteral("UserProfiles"));
    case Where::Worker: {
        // The program's own way to a worker's connection: opened on the worker's thread.
        QFuture<std::optional<Outcome>> future = AsideRead::Run<Outcome>(
            own, [&run](Database& db) -> std::optional<Outcome> { return run(db, QStringLiteral("UserProfiles")); });
        future.waitForFinished();
        return future.result().value_or(Outcome{});
    }
    case Where::Attached:
    case Where::AttachedByHand: {
        Database lists;
        const QString other = QFileInfo(path).dir().filePath(QStringLiteral("Other.db"));
        if (!lists.Open(other, kKey, true)) return {};
        const bool attached = where == Where::Attached
                                  ? lists.Attach(own, QStringLiteral("people"))
                                  : lists.Exec(QStringLiteral("ATTACH DATABASE ? AS people KEY ?"),
                                               {own.DatabaseFile(), own.AttachmentKey()});
        if (!attached) return {};
        Outcome outcome = run(lists, QStringLiteral("people.UserProfiles"));
        (void)lists.Detach(QStringLiteral("people"));
        return outcome;
    }
    }
    return {};
}

QString Stored(const QString& path) {
    Database db;
    if (!db.Open(path, kKey)) return QStringLiteral("(not opened)");
    return db.SelectValue(QStringLiteral("SELECT group_concat(EMailAddress || ':' || LastName, ' ') FROM "
                                         "(SELECT * FROM UserProfiles ORDER BY EMailAddress)"))
        .toString();
}
}  // namespace
Q_DECLARE_METATYPE(Write)
Q_DECLARE_METATYPE(Where)

class ProfileWritesEverywhereTest : public QObject {
    Q_OBJECT
    TestHome home;
    QString path;

private Q_SLOTS:
    void init() {
        QDir().mkpath(Paths::Databases());
        path = DatabaseSchema::FilePath(QStringLiteral("UserProfiles.db"));
        QFile::remove(path);
        QVERIFY(CreateDatabase(QStringLiteral("UserProfiles.db"), path, kKey));
    }

    // The samples of the new file are there, written as every profile is.
    void aNewFileHoldsItsSampleProfiles() {
        QCOMPARE(Stored(path), SampleRecords::SampleAddressEnglish() + ":Smith " + SampleRecords::SampleAddressGerman() +
                                   ":Mustermann");
        Database db;
        QVERIFY(db.Open(path, kKey));
        QCOMPARE(db.SelectValue("SELECT count(*) FROM UserProfiles WHERE ProfileStatus = 'OK' AND ProfileQuality = 100 "
                                "AND CustomField6 = '' AND Language IN ('deutsch', 'english')")
                     .toInt(),
                 2);
    }

    void writesOutsideTheModuleAreRefused_data() {
        QTest::addColumn<Where>("where");
        QTest::addColumn<Write>("write");
        const QString address = SampleRecords::SampleAddressEnglish();
        const QList<std::pair<const char*, Write>> writes = {
            {"the samples' generic insert",
             [](Database& db, const QString& table) {
                 return SampleRecords::InsertRow(db, table, {{"EMailAddress", "new@example.org"}, {"LastName", "New"}});
             }},
            {"the record pages' generic deletion",
             [address](Database& db, const QString& table) {
                 bool removed = false;
                 return RecordWrites::DeleteRow(db, table, "EMailAddress", address, removed, nullptr);
             }},
            {"an update whose table is built with %1",
             [](Database& db, const QString& table) {
                 return db.Exec(QStringLiteral("UPDATE %1 SET LastName = ?").arg(table), {"Changed"});
             }},
            {"a replace",
             [address](Database& db, const QString& table) {
                 return db.Exec(QStringLiteral("INSERT OR REPLACE INTO %1 (EMailAddress, LastName) VALUES (?, 'R')").arg(table),
                                {address});
             }},
            {"a plain delete",
             [address](Database& db, const QString& table) {
                 return db.Exec(QStringLiteral("DELETE FROM %1 WHERE EMailAddress = ?").arg(table), {address});
             }},
            {"a rename of the table",
             [](Database& db, const QString& table) {
                 return db.Exec(QStringLiteral("ALTER TABLE %1 RENAME TO Away").arg(table));
             }},
            {"a drop of the table",
             [](Database& db, const QString& table) { return db.Exec(QStringLiteral("DROP TABLE %1").arg(table)); }},
        };
        for (const auto& [where, name] : {std::pair{Where::PlainOpener, "a plain opener"}, {Where::Worker, "a worker"},
                                          {Where::Attached, "an attaching connection"},
                                          {Where::AttachedByHand, "an ATTACH by hand"}})
            for (const auto& [what, write] : writes)
                QTest::newRow(qPrintable(QString("%1: %2").arg(name, what))) << where << write;
    }
    void writesOutsideTheModuleAreRefused() {
        QFETCH(Where, where);
        QFETCH(Write, write);
        const QString before = Stored(path);
        const Outcome outcome = RunOn(where, path, write);
        QVERIFY(outcome.opened);
        QVERIFY(!outcome.ran);
        QVERIFY2((outcome.error.contains("not authorized") || outcome.error.contains("REPLACE refused")) &&
                     outcome.error.contains("UserProfiles"),
                 qPrintable(outcome.error));
        QCOMPARE(Stored(path), before);
    }

    // The module writes from every kind of connection.
    void theModulesWritesGoOnEverywhere_data() {
        QTest::addColumn<Where>("where");
        QTest::newRow("a plain opener") << Where::PlainOpener;
        QTest::newRow("a worker") << Where::Worker;
    }
    void theModulesWritesGoOnEverywhere() {
        QFETCH(Where, where);
        const Outcome outcome = RunOn(where, path, [](Database& db, const QString&) {
            return ProfileWrites::Insert(db, {.address = "kay@example.org", .lastName = "Kay", .language = "english",
                                              .status = "OK"}) &&
                   ProfileWrites::UpdateFields(db, "kay@example.org", {{ProfileWrites::Field::LastName, "Lee"}});
        });
        QVERIFY2(outcome.ran, qPrintable(outcome.error));
        QVERIFY(Stored(path).contains("kay@example.org:Lee"));
    }
};

QTEST_GUILESS_MAIN(ProfileWritesEverywhereTest)
#include "profile_writes_everywhere_test.moc"
