// The profiles' table, which the profile page's connection watches row by row, is written
// only by profilewrites/ProfileWrites, also where the configure step cannot see the table's name
// in the text: every other write of it is refused by the connection as it is prepared,
// nothing changes, and the error names the table. The module's own writes go on, from the
// page's connection and from one that has the profiles' file attached. Real encrypted
// files, the main window shown offscreen (its profile page watches the table).
#include "profilewrites/ProfileWrites.h"
#include "records/RecordFixture.h"
#include "records/RecordWrites.h"

#include <QtTest>

#include <functional>

namespace {
// A write of the table by other code than the module: whether it ran, and the connection's
// error afterwards.
using Write = std::function<bool(Database& profiles, Database& lists)>;
}  // namespace
Q_DECLARE_METATYPE(Write)

class ProfileWritesAtRunTimeTest : public QObject {
    Q_OBJECT
    RecordFixture f;

    static QString Stored() {
        return App().DBUserProfiles.SelectValue("SELECT group_concat(EMailAddress || ':' || LastName, ' ') FROM UserProfiles")
            .toString();
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(f.Open()); }
    void init() {
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
        QVERIFY(RecordFixture::AddProfile("ann@example.org"));
    }

    void writesOutsideTheModuleAreRefused_data() {
        QTest::addColumn<Write>("write");
        QTest::addColumn<QString>("connection");  // whose error tells
        const auto table = QStringLiteral("UserProfiles");
        QTest::newRow("the record pages' generic deletion") << Write([table](Database& profiles, Database&) {
            bool removed = false;
            QString error;
            return RecordWrites::DeleteRow(profiles, table, "EMailAddress", "ann@example.org", removed, &error);
        }) << "profiles";
        QTest::newRow("the same text once the module has run it") << Write([table](Database& profiles, Database&) {
            // The module's statement is kept prepared under the same text: it is not lent out.
            if (!ProfileWrites::Insert(profiles, {.address = "bob@example.org", .language = "English", .status = "OK"}) ||
                !ProfileWrites::Delete(profiles, "bob@example.org"))
                return true;  // (fails the row)
            bool removed = false;
            return RecordWrites::DeleteRow(profiles, table, "EMailAddress", "ann@example.org", removed, nullptr);
        }) << "profiles";
        QTest::newRow("a name built with %1") << Write([table](Database& profiles, Database&) {
            return profiles.Exec(QStringLiteral("UPDATE %1 SET LastName = ?").arg(table), {"Changed"});
        }) << "profiles";
        QTest::newRow("several statements in one text") << Write([table](Database& profiles, Database&) {
            return profiles.Exec(QStringLiteral("SELECT 1; INSERT INTO %1 (EMailAddress) VALUES ('new@example.org');").arg(table));
        }) << "profiles";
        QTest::newRow("a statement kept by its caller") << Write([table](Database& profiles, Database&) {
            Database::KeptStatement kept = profiles.Keep(QStringLiteral("DELETE FROM main.%1").arg(table));
            return kept.IsValid() && kept.Run();
        }) << "profiles";
        QTest::newRow("through another file's connection") << Write([table](Database& profiles, Database& lists) {
            if (!lists.Attach(profiles, "people")) return true;  // (fails the row)
            const bool ran = lists.Exec(QStringLiteral("UPDATE people.%1 SET LastName = 'Changed'").arg(table), {});
            (void)lists.Detach("people");  // (the connection's error stays the update's)
            return ran;
        }) << "lists";
    }
    void writesOutsideTheModuleAreRefused() {
        QFETCH(Write, write);
        QFETCH(QString, connection);
        Database& profiles = App().DBUserProfiles;
        Database& lists = App().DBMailingLists;
        QVERIFY(!write(profiles, lists));
        const QString error = (connection == "lists" ? lists : profiles).ErrorMessage();
        QVERIFY2(error.contains("not authorized") && error.contains("UserProfiles"), qPrintable(error));
        QCOMPARE(Stored(), QString("ann@example.org:Lee"));
        QVERIFY(!profiles.InTransaction());
    }

    // The module writes the table from the page's connection and through another file's
    // connection with the profiles attached; the rows it writes are reported as ever.
    void theModulesWritesGoOn() {
        Database& profiles = App().DBUserProfiles;
        // (The file's record of changes adds a row of its own, reported as well.)
        const Database::ChangeMark before = profiles.Marks().Now();
        QVERIFY(ProfileWrites::UpdateFields(profiles, "ann@example.org", {{ProfileWrites::Field::LastName, "Kay"}}));
        const Database::ChangeMark after = profiles.Marks().Now();
        QVERIFY(after.reported > before.reported);
        QVERIFY(DatabaseChangeMarks::OnlyReportedBetween(before, after));
        Database& lists = App().DBMailingLists;
        QVERIFY(lists.Attach(profiles, "profiles"));
        QVERIFY(ProfileWrites::UpdateSubscriptionsAttached(lists, "profiles", "ann@example.org", "News,OK,2024-01-01 00:00:00|"));
        QVERIFY(lists.Detach("profiles"));
        QCOMPARE(Stored(), QString("ann@example.org:Kay"));
        QCOMPARE(profiles.SelectValue("SELECT SubscribedLists FROM UserProfiles").toString(),
                 QString("News,OK,2024-01-01 00:00:00|"));
        // Other tables of the file are not the module's.
        QVERIFY(profiles.Exec("CREATE TABLE IF NOT EXISTS Notes (n TEXT)"));
        QVERIFY(profiles.Exec("INSERT INTO Notes VALUES ('free')", {}));
        QVERIFY(profiles.Exec("DROP TABLE Notes"));
    }
};

QTEST_MAIN(ProfileWritesAtRunTimeTest)
#include "profile_writes_at_run_time_test.moc"
