// The profile list follows what a second process (this test program run again, with a
// connection of its own to the real encrypted profile file) commits while the page shows
// every profile: a change, an addition, a deletion, several in one commit, a row replaced
// on its address, and what the file's record of changes cannot tell (a compaction, a
// trigger of the record dropped, a write of the page's connection rolled back after the
// list had read it) reach the list without a search, and the held rows hold the file again
// afterwards; the next commit of the second process is followed as well.
#include "records/RecordFixture.h"

#include "pages/userprofiles/ProfileListFollow.h"
#include "pages/userprofiles/ProfileListModel.h"
#include "pages/userprofiles/ProfileListRow.h"
#include "pages/userprofiles/UserProfilesPage.h"
#include "storage/DatabaseSchema.h"
#include "support/ProfileRowsByHand.h"
#include "support/WindowThreadStatements.h"

#include <QApplication>
#include <QProcess>
#include <QtTest>

namespace {
constexpr char kSecondProcess[] = "--second-process";

// The second process: runs the statements (";" between them) on the file; exit code 0 when
// they ran.
int SecondProcess(const QString& path, const QString& statements) {
    Database db;
    if (db.Open(path, BuiltinKey()) && ProfileRowsByHand::AsAnotherProgram(db, statements)) return 0;
    std::fprintf(stderr, "%s\n", qPrintable(db.ErrorMessage()));
    return 1;
}

// Every profile of the file in the table's order: address and the list's name cell.
QStringList FileRows(Database& db) {
    QStringList rows;
    for (const DatabaseRow& row : db.Select("SELECT EMailAddress, FirstName, LastName FROM UserProfiles ORDER BY rowid"))
        rows << row.Text("EMailAddress") + u'|' + RecordQueries::NameText(row.Text("FirstName"), row.Text("LastName"));
    return rows;
}
}  // namespace

class ProfileListFollowTest : public QObject {
    Q_OBJECT
    RecordFixture f;

    ModelListbox* List() const { return f.ui().Tab3LBRecords; }
    ProfileListModel* Model() const { return ProfileListRow::Model(List()); }
    QStringList ListRows() const {
        const QStringList addresses = RecordFixture::Column(List(), ProfileListRow::Address);
        const QStringList names = RecordFixture::Column(List(), ProfileListRow::Name);
        QStringList rows;
        for (qsizetype i = 0; i < addresses.size(); ++i) rows << addresses[i] + u'|' + names.value(i);
        return rows;
    }
    // Runs the statements in the second process; whether it ran them.
    static bool InSecondProcess(const QString& statements) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kSecondProcess), App().DBUserProfiles.DatabaseFile(), statements});
        if (!child.waitForFinished(TestBudget(30000))) return false;
        if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
            qWarning("the second process: %s", child.readAllStandardError().constData());
        return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    }
    // The list shows the file and holds it again (no look of the follow under way).
    bool ListHoldsTheFile() {
        Database& own = App().DBUserProfiles;
        return QTest::qWaitFor(
            [&] {
                return !f.window->PageObject<UserProfilesPage>()->findChild<ProfileListFollow*>()->Reading() &&
                       Model()->HoldsEveryProfile(own.Marks().Now()) && ListRows() == FileRows(own);
            },
            TestBudget(15000));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(f.Open());
        f.window->ShowPage(2);
    }
    void init() {
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
        for (const char* name : {"anna", "bob", "carl", "dora", "eve"})
            QVERIFY(RecordFixture::AddProfile(QStringLiteral("%1@example.org").arg(QLatin1String(name)), "News,OK,2024-01-01 10:00:00|",
                                              "OK", 100, QString::fromLatin1(name).toUpper(), "Lee"));
        f.window->RefreshTabs({.userProfiles = true});
        QVERIFY(ListHoldsTheFile());
        QCOMPARE(List()->rowCount(), 5);
    }

    void secondProcessCommitsReachTheList_data() {
        QTest::addColumn<QString>("before");    // run by the page's own connection first
        QTest::addColumn<QString>("statements");  // the second process's
        QTest::addColumn<int>("rows");
        QTest::newRow("a change") << "" << "UPDATE UserProfiles SET FirstName = 'Bea' WHERE EMailAddress = 'bob@example.org'"
                                  << 5;
        QTest::newRow("an addition") << ""
                                     << "INSERT INTO UserProfiles (EMailAddress, FirstName, LastName) VALUES "
                                        "('new@example.org', 'New', 'One')"
                                     << 6;
        QTest::newRow("a deletion") << "" << "DELETE FROM UserProfiles WHERE EMailAddress = 'carl@example.org'" << 4;
        QTest::newRow("several in one commit")
            << ""
            << "BEGIN; DELETE FROM UserProfiles WHERE EMailAddress = 'anna@example.org'; UPDATE UserProfiles SET LastName "
               "= 'Berg' WHERE EMailAddress = 'eve@example.org'; INSERT INTO UserProfiles (EMailAddress) VALUES "
               "('late@example.org'); COMMIT"
            << 5;
        QTest::newRow("a row replaced on its address")
            << "" << "INSERT OR REPLACE INTO UserProfiles (EMailAddress, FirstName) VALUES ('dora@example.org', 'Dorothea')"
            << 5;
        QTest::newRow("a compaction after a deletion")
            << "" << "DELETE FROM UserProfiles WHERE EMailAddress = 'bob@example.org'; VACUUM" << 4;
        QTest::newRow("a trigger of the record dropped")
            << "" << "DROP TRIGGER ProfileUpdated; UPDATE UserProfiles SET FirstName = 'Unrecorded' WHERE EMailAddress = "
                     "'anna@example.org'"
            << 5;
        QTest::newRow("the page's own write rolled back after the list read it")
            << "rollback" << "UPDATE UserProfiles SET FirstName = 'Bea' WHERE EMailAddress = 'bob@example.org'" << 5;
    }
    void secondProcessCommitsReachTheList() {
        QFETCH(QString, before);
        QFETCH(QString, statements);
        QFETCH(int, rows);
        Database& own = App().DBUserProfiles;
        if (before == "rollback") {
            // The held row takes the write as it is reported; the rollback takes it out of
            // the file and out of the file's record of changes alike.
            QVERIFY(own.Begin());
            QVERIFY(ProfileRowsByHand::Exec(own, "UPDATE UserProfiles SET FirstName = 'Rolled' WHERE EMailAddress = 'eve@example.org'"));
            Model()->CatchUp(own);
            QVERIFY(ListRows().contains("eve@example.org|Rolled Lee"));
            QVERIFY(own.Rollback());
        }
        QVERIFY(InSecondProcess(statements));
        QVERIFY2(ListHoldsTheFile(), qPrintable(ListRows().join(u' ') + " | file: " + FileRows(own).join(u' ')));
        QCOMPARE(List()->rowCount(), rows);
        QCOMPARE(f.ui().Tab3STDBContents->text(), RecordPages::CountText(rows));
        // The next commit is followed too, from wherever the last follow left the list.
        QVERIFY(InSecondProcess("UPDATE UserProfiles SET LastName = 'Again' WHERE EMailAddress = 'dora@example.org'"));
        QVERIFY2(ListHoldsTheFile(), qPrintable(ListRows().join(u' ') + " | file: " + FileRows(own).join(u' ')));
        QVERIFY(ListRows().filter("dora@example.org|").value(0).endsWith(" Again"));
        // A dropped trigger back for the next case, as the start puts it back.
        QVERIFY(DatabaseSchema::EnsureSupportIndexes(own, *DatabaseSchema::Find("UserProfiles.db")));
    }

    // Hundreds of rows that the page's own connection changed are not looked up one by one
    // on the window's thread (each a statement of its own there): the list follows them
    // aside, as it follows another process's commits.
    void manyRowsChangedHereAreFollowedAside() {
        Database& own = App().DBUserProfiles;
        const WindowThreadStatements lookups(own, "FROM UserProfiles WHERE rowid = ?");
        constexpr int kChanged = 500;
        QVERIFY(own.Begin());
        for (int i = 0; i < kChanged; ++i)
            QVERIFY(RecordFixture::AddProfile(QStringLiteral("many%1@example.org").arg(i), "News,OK,2024-01-01 10:00:00|"));
        QVERIFY(ProfileRowsByHand::Exec(own, "UPDATE UserProfiles SET LastName = 'Berg' WHERE EMailAddress = 'bob@example.org'"));
        QVERIFY(own.Commit());
        Model()->CatchUp(own);
        QVERIFY2(ListHoldsTheFile(), qPrintable(ListRows().join(u' ') + " | file: " + FileRows(own).join(u' ')));
        QCOMPARE(List()->rowCount(), 5 + kChanged);
        QVERIFY(ListRows().contains("bob@example.org|BOB Berg"));
        QCOMPARE(lookups.Here(), 0);
    }
};

int main(int argc, char** argv) {
    if (argc >= 4 && QByteArray(argv[1]) == kSecondProcess) {
        QCoreApplication child(argc, argv);
        return SecondProcess(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    }
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    ProfileListFollowTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "profile_list_follow_test.moc"
