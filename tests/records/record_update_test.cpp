// Saving records: validation, the rebuilt subscription list, status and quality, list
// and language renames carried into profiles and scheduled mailings all or nothing, and
// the stored template and scheduled mailing; on real encrypted database files.
#include "RecordFixture.h"
#include "records/ListSubscriptionRun.h"
#include "records/RecordWrites.h"
#include "values/ValueForms.h"
#include "DialogueAnswers.h"
#include "texts/SayProject.h"
#include "platform/CooperativeThread.h"
#include "transport/SmtpSocket.h"
#include "support/ProfileRowsByHand.h"

#include <QTcpServer>
#include "pages/PageServices.h"
#include "pages/mailinglists/MailingListsPage.h"
#include "pages/scheduler/SchedulerPage.h"
#include "pages/templates/TemplatesPage.h"
#include "pages/TemplateFromMailing.h"
#include "pages/mailings/MailingsPage.h"
#include "pages/archive/ArchivePage.h"
#include "pages/languages/LanguagesPage.h"
#include "dialogs/WGenericDialogues.h"
#include "pages/FormSign.h"
#include "widgets/MyTextArea.h"

using namespace RecordWrites;

namespace {

// Returns the raw column text, one "label,state,date" entry after another, each closed by a bar.
// The tests compare this whole string, so a changed order, date or separator shows up as well as a
// changed state.
QString Subscriptions(const QString& address) {
    return App().DBUserProfiles.SelectValue(QStringLiteral("SELECT SubscribedLists FROM UserProfiles WHERE EMailAddress = ?"),
                                            {address}).toString();
}
// Takes the first column of each row as text, in the order the query yields. Queries here that
// expect several rows name an ORDER BY, because SQLite promises no order without one.
QStringList Column(Database& db, const QString& sql) {
    QStringList values;
    for (const DatabaseRow& row : db.Select(sql)) values << row.Value(0).toString();
    return values;
}
// Makes every change of the table in this file fail.
bool Block(Database& db, const QString& table) {
    // An SQLite trigger names one event, so updates and deletes need one each. RAISE(ABORT) undoes
    // the failing statement and hands its text 'blocked' to the caller, which lets a test tell
    // this failure from another. The triggers fire per row: a statement that matches no row still
    // succeeds.
    return db.Exec(QStringLiteral("CREATE TRIGGER Block%1 BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'blocked'); END")
                       .arg(table)) &&
           db.Exec(QStringLiteral("CREATE TRIGGER BlockDel%1 BEFORE DELETE ON %1 BEGIN SELECT RAISE(ABORT, 'blocked'); END")
                       .arg(table));
}
// The triggers are part of the database file and outlive the test that made them. A table left
// blocked would make the DELETE in init() fail as soon as it meets a row, so a test that calls
// Block has to call this too.
bool Unblock(Database& db, const QString& table) {
    return db.Exec(QStringLiteral("DROP TRIGGER Block%1").arg(table)) &&
           db.Exec(QStringLiteral("DROP TRIGGER BlockDel%1").arg(table));
}

// The save time handed to the writing functions. It lies after the 2024 dates in the test data, so
// an expected text shows whether an entry kept its stored date or was stamped by the save.
const QString kSave = QStringLiteral("2026-12-17 10:00:00");

// The application's connection to the file of a table.
Database* Connection(const QString& table) {
    // A name that matches none of the four tests falls through to the scheduler's connection,
    // which is how "Mailings" is reached. The pointers lead to connections that the application
    // owns; callers must not delete them.
    if (table == u"UserProfiles") return &App().DBUserProfiles;
    if (table == u"Lists") return &App().DBMailingLists;
    if (table == u"Languages") return &App().DBMailingLanguages;
    if (table == u"Templates") return &App().DBMailingTemplates;
    return &App().DBScheduler;
}

}  // namespace

// The tests share one fixture with one window and one set of database files. init() empties the
// tables but resets neither the window's controls, nor DBStatus, nor ConfigDetails, so a test sets
// up the form state it relies on and undoes what would disturb the next one. Functions ending in
// _data supply the rows for the test of the same name.
class RecordUpdateTest : public QObject {
    Q_OBJECT
    RecordFixture* fixture = nullptr;
private Q_SLOTS:
    // When this fails, Qt Test runs none of the test functions but still calls cleanupTestCase(),
    // so the fixture is deleted in that case too.
    void initTestCase() {
        fixture = new RecordFixture;
        QVERIFY(fixture->Open());
    }
    void cleanupTestCase() { delete fixture; }
    void init() {
        // Qt Test calls init() before each data row as well as before each plain test, which is
        // why rows of one table can add the same labels again. A failed delete here keeps the test
        // function from running on leftover records.
        for (auto [db, table] : {std::pair{&App().DBUserProfiles, "UserProfiles"}, {&App().DBMailingLists, "Lists"},
                                 {&App().DBMailingLanguages, "Languages"}, {&App().DBMailingTemplates, "Templates"},
                                 {&App().DBScheduler, "Mailings"}, {&App().DBMailArchive, "Archive"}})
            QVERIFY(ProfileRowsByHand::Exec(*db, QStringLiteral("DELETE FROM ") + QLatin1String(table)));
    }

    void labelTaken_data() {
        // "label" is what the user typed, "own" the stored label of the record being saved. The
        // test stores News and Offers, so a label counts as taken when it equals the one of the
        // two that is not the record's own, whatever the letter case.
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("own");
        QTest::addColumn<bool>("taken");
        QTest::newRow("own label unchanged") << "News" << "News" << false;
        QTest::newRow("own label in other case") << "NEWS" << "News" << false;
        QTest::newRow("other label") << "Offers" << "News" << true;
        QTest::newRow("other label in other case") << "oFFERS" << "News" << true;
        QTest::newRow("free label") << "Sales" << "News" << false;
        // With SQL LIKE, "%" would match Offers, and "New_" in the next row would match News; both
        // would then be reported as taken. The rows hold the check to a plain comparison.
        QTest::newRow("wildcards are no pattern") << "%" << "News" << false;
        QTest::newRow("underscore is no pattern") << "New_" << "Offers" << false;
    }
    void labelTaken() {
        QFETCH(QString, label);
        QFETCH(QString, own);
        QFETCH(bool, taken);
        QVERIFY(RecordFixture::AddList(QStringLiteral("News")) && RecordFixture::AddList(QStringLiteral("Offers")));
        // Starts as the opposite of the expected answer, so a check that returns true without
        // setting its result fails the comparison below.
        bool result = !taken;
        QVERIFY(LabelTaken(App().DBMailingLists, QStringLiteral("Lists"), label, own, result, nullptr));
        QCOMPARE(result, taken);
    }

    void addressTaken() {
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("ann@example.org")));
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("Jörg@Example.org")));
        bool taken = false;
        // The typed address differs from the stored one in letter case alone, and the record being
        // saved is the other profile, so ann's address is taken.
        QVERIFY(AddressTaken(App().DBUserProfiles, QStringLiteral("ANN@example.org"), QStringLiteral("Jörg@Example.org"), taken, nullptr));
        QVERIFY(taken);
        // Ö and ö lie outside ASCII, where SQLite's built-in NOCASE comparison folds nothing. JÖRG
        // is found as Jörg only if the check folds Unicode letters itself.
        QVERIFY(AddressTaken(App().DBUserProfiles, QStringLiteral("JÖRG@example.org"), QStringLiteral("ann@example.org"), taken, nullptr));
        QVERIFY(taken);
        // The same typed address as in the first call, but now the matching profile is the one
        // being saved. The variable still holds true from the call before, so false has to come
        // from this one.
        QVERIFY(AddressTaken(App().DBUserProfiles, QStringLiteral("ANN@example.org"), QStringLiteral("ann@example.org"), taken, nullptr));
        QVERIFY(!taken);
        QVERIFY(AddressTaken(App().DBUserProfiles, QStringLiteral("new@example.org"), QStringLiteral("ann@example.org"), taken, nullptr));
        QVERIFY(!taken);
    }

    // Letter case of every alphabet, whichever side has the capitals or the letters that
    // fold into ASCII ones.
    void addressTakenInEveryAlphabet_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("taken");
        QTest::newRow("capitals stored, small letters typed") << QString::fromUtf8("ÅSA@x.org") << QString::fromUtf8("åsa@x.org") << true;
        QTest::newRow("small letters stored, capitals typed") << QString::fromUtf8("åsa@x.org") << QString::fromUtf8("ÅSA@X.ORG") << true;
        // The Kelvin sign U+212A folds to an ordinary k, yet takes three bytes in UTF-8 where k
        // takes one. A shortcut that compares byte lengths, or looks for non-ASCII letters on one
        // side alone, would miss this pair; the next row swaps the sides.
        QTest::newRow("Kelvin sign stored") << QString::fromUtf8("\u212Aim@x.org") << "kim@x.org" << true;
        QTest::newRow("Kelvin sign typed") << "kim@x.org" << QString::fromUtf8("\u212Aim@x.org") << true;
        // Folding letter case must not strip accents: å and a stay two letters, and the addresses
        // two addresses.
        QTest::newRow("other letter") << QString::fromUtf8("åsa@x.org") << "asa@x.org" << false;
        // The whole address has to match; a stored address that is merely the beginning of the
        // typed one does not occupy it.
        QTest::newRow("longer address") << "kim@x.org" << "kim@x.org.uk" << false;
    }
    void addressTakenInEveryAlphabet() {
        QFETCH(QString, stored);
        QFETCH(QString, address);
        QFETCH(bool, taken);
        QVERIFY(RecordFixture::AddProfile(stored));
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("own@x.org")));
        bool result = !taken;
        QVERIFY(AddressTaken(App().DBUserProfiles, address, QStringLiteral("own@x.org"), result, nullptr));
        QCOMPARE(result, taken);
        // The profile itself never counts.
        QVERIFY(AddressTaken(App().DBUserProfiles, address, stored, result, nullptr));
        QVERIFY(!result);
    }

    // shown: the lists the form showed as subscribed; selected: its choice at the save;
    // stored: the subscriptions at the save, which another task may have changed since.
    void subscriptionRebuild_data() {
        // The user's acts are the differences between shown and selected: a list in shown alone
        // was deselected, one in selected alone was newly chosen, one in both or neither was left
        // alone. With shown {A} and selected {} the user removed A; with {A} on both sides A was
        // not touched, whatever is stored by now.
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QString>("expected");
        // Two distinct stored dates, d for what was there when the form was filled and e for what
        // changed meanwhile. Together with the save time they make the expected text tell which
        // date survived.
        const QString d = QStringLiteral("2024-03-01 09:15:00"), e = QStringLiteral("2024-04-04 04:04:04");
        // Stored as the form was filled.
        QTest::newRow("OK selected keeps date") << "A,OK," + d + "|" << QStringList{"A"} << QStringList{"A"} << "A,OK," + d + "|";
        QTest::newRow("OK unselected goes") << "A,OK," + d + "|" << QStringList{"A"} << QStringList{} << "";
        // Choosing a list whose opt-out is still pending cancels that opt-out: the state returns
        // to OK and the old date d stays, as the subscription was never interrupted.
        QTest::newRow("OPTOUT selected becomes OK with date")
            << "A,OPTOUT," + d + "|" << QStringList{} << QStringList{"A"} << "A,OK," + d + "|";
        QTest::newRow("OPTOUT unselected stays") << "A,OPTOUT," + d + "|" << QStringList{} << QStringList{}
                                                 << "A,OPTOUT," + d + "|";
        // Unlike a pending opt-out, a pending opt-in gets the time of the save when the user
        // selects the list: d is replaced by 2026-12-17 10:00:00.
        QTest::newRow("OPTIN selected becomes OK now")
            << "A,OPTIN," + d + "|" << QStringList{} << QStringList{"A"} << "A,OK," + kSave + "|";
        QTest::newRow("OPTIN unselected stays") << "A,OPTIN," + d + "|" << QStringList{} << QStringList{}
                                                << "A,OPTIN," + d + "|";
        QTest::newRow("new list OK now") << "" << QStringList{} << QStringList{"B"} << "B,OK," + kSave + "|";
        // News is the beginning of Newsletter. Deselecting News must remove that entry alone,
        // while Newsletter, newly selected, goes from OPTIN to OK with the save time. Searching
        // the text for "News" would hit both entries.
        QTest::newRow("exact labels") << "News,OK," + d + "|Newsletter,OPTIN," + d + "|" << QStringList{"News"}
                                      << QStringList{"Newsletter"} << "Newsletter,OK," + kSave + "|";
        QTest::newRow("mixed") << "Newsletter,OPTIN," + d + "|Employees,OK," + d + "|" << QStringList{"Employees"}
                               << QStringList{"Employees"} << "Newsletter,OPTIN," + d + "|Employees,OK," + d + "|";
        // An entry whose state is none of OK, OPTIN and OPTOUT is not carried over, although the
        // user did not touch its list. B beside it stays as stored.
        QTest::newRow("unknown state dropped") << "A,WAIT," + d + "|B,OK," + d + "|" << QStringList{"B"}
                                               << QStringList{"B"} << "B,OK," + d + "|";
        // Changed since the form was filled: what the user did not touch stays as stored.
        QTest::newRow("subscribed meanwhile, untouched")
            << "A,OK," + d + "|B,OK," + e + "|" << QStringList{"A"} << QStringList{"A"} << "A,OK," + d + "|B,OK," + e + "|";
        // B was shown and is still selected, so it is no new choice. Since it has gone from the
        // stored list meanwhile, the save must not bring it back.
        QTest::newRow("removed meanwhile, untouched") << "A,OK," + d + "|" << QStringList{"A", "B"}
                                                      << QStringList{"A", "B"} << "A,OK," + d + "|";
        // A in selected does not mean "make it OK" when A was already shown: the opt-out that
        // began meanwhile stays pending. Compare the earlier OPTOUT row, where shown is empty and
        // the same selection does turn the entry into OK.
        QTest::newRow("pending meanwhile, untouched")
            << "A,OPTOUT," + e + "|" << QStringList{"A"} << QStringList{"A"} << "A,OPTOUT," + e + "|";
        // The stored list is edited, not replaced by the form's choice: A goes because the user
        // deselected it, and B stays with date e although neither shown nor selected names it.
        QTest::newRow("deselected, another subscribed meanwhile")
            << "A,OK," + d + "|B,OK," + e + "|" << QStringList{"A"} << QStringList{} << "B,OK," + e + "|";
        // Deselecting removes an entry that is OK. Here it has become OPTOUT since the form was
        // filled, and a pending entry outlives the deselection.
        QTest::newRow("deselected, pending meanwhile stays")
            << "A,OPTOUT," + e + "|" << QStringList{"A"} << QStringList{} << "A,OPTOUT," + e + "|";
        // The choice of B is new to the form, but the stored entry is already OK. It keeps e
        // instead of being stamped with the save time a second time.
        QTest::newRow("selected, subscribed meanwhile keeps its date")
            << "B,OK," + e + "|" << QStringList{} << QStringList{"B"} << "B,OK," + e + "|";
        // Both rules in one save: A is in shown and selected, hence untouched, and stays out; B is
        // in selected alone and is added with the save time.
        QTest::newRow("removed meanwhile stays out beside a new choice")
            << "" << QStringList{"A"} << QStringList{"A", "B"} << "B,OK," + kSave + "|";
    }
    void subscriptionRebuild() {
        QFETCH(QString, stored);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, selected);
        QFETCH(QString, expected);
        // The call works on text and needs no database. The save time is passed in rather than
        // read from a clock, so the expected strings can be exact.
        QCOMPARE(RebuildSubscriptions(stored, shown, selected, kSave), expected);
    }

    void statusAndQuality_data() {
        // "row" is the index chosen among the statuses: 0 active, 1 disabled, 2 blocked, and -1
        // when none is chosen.
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("status");
        QTest::addColumn<qint64>("quality");
        QTest::addColumn<QString>("newStatus");
        QTest::addColumn<qint64>("newQuality");
        // A quality of -1 goes with a profile that is not active. Activating replaces it by 100,
        // while a profile that already has a figure, 87 in the next row, keeps it.
        QTest::newRow("active from -1") << 0 << "DISABLED" << qint64(-1) << "OK" << qint64(100);
        QTest::newRow("active keeps 87") << 0 << "OK" << qint64(87) << "OK" << qint64(87);
        // Leaving the active state overwrites the figure: 87 becomes -1 and is not kept anywhere
        // in these two values. Activating the profile again would therefore give 100, not 87.
        QTest::newRow("disabled") << 1 << "OK" << qint64(87) << "DISABLED" << qint64(-1);
        QTest::newRow("blocked") << 2 << "OK" << qint64(50) << "BLOCKED" << qint64(-1);
        // Without a choice both values pass through unchanged.
        QTest::newRow("none chosen") << -1 << "BLOCKED" << qint64(-1) << "BLOCKED" << qint64(-1);
    }
    void statusAndQuality() {
        QFETCH(int, row);
        QFETCH(QString, status);
        QFETCH(qint64, quality);
        QFETCH(QString, newStatus);
        QFETCH(qint64, newQuality);
        // Status and quality go in with the stored values and are changed in place, so the
        // comparisons below look at the same two variables.
        StatusAndQuality(row, status, quality);
        QCOMPARE(status, newStatus);
        QCOMPARE(quality, newQuality);
    }

    void profileWrite() {
        // The starting row has a pending opt-in, the status DISABLED and the quality -1, so one
        // write has to change the subscription, the status and the quality besides the address.
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("ann@example.org"),
                                          QStringLiteral("News,OPTIN,2024-01-01 00:00:00|"), QStringLiteral("DISABLED"), -1));
        // The fields are filled by position. The empty braces near the end are the lists shown,
        // followed by the lists selected, the status row 0 and the save time. News is thus a new
        // choice: OPTIN becomes OK with the save time, and row 0 turns DISABLED and -1 into OK and
        // 100.
        ProfileValues values{QStringLiteral("Ann@Example.org"), QStringLiteral("Dr"), QStringLiteral("Ann"),
                             QStringLiteral("Lee"), {"1", "2", "3", "4", "5", "6"}, QStringLiteral("English"),
                             {}, {QStringLiteral("News")}, 0, kSave};
        WrittenProfile written;
        // The old address finds the row, the one in values replaces it. What was really stored
        // comes back in "written", because the subscriptions, status and quality are worked out
        // during the write and not given by the caller.
        QCOMPARE(WriteProfile(App().DBUserProfiles, QStringLiteral("ann@example.org"), values, written, nullptr), Outcome::Written);
        QCOMPARE(written.subscriptions, QStringLiteral("News,OK,") + kSave + u'|');
        QCOMPARE(Subscriptions(QStringLiteral("Ann@Example.org")), written.subscriptions);
        QCOMPARE(written.status, QStringLiteral("OK"));
        QCOMPARE(written.quality, 100);
        // The row under the old key is gone: a second write under it finds no record.
        QString error;
        QCOMPARE(WriteProfile(App().DBUserProfiles, QStringLiteral("ann@example.org"), values, written, &error),
                 Outcome::Gone);
        QVERIFY(!error.isEmpty());
    }

    // Entries in every state, labels that begin or end like the list, a case-only rename.
    // Written at once, and in the steps of a run over every profile as the page runs it.
    void listRename_data() {
        QTest::addColumn<QString>("newLabel");
        QTest::addColumn<bool>("inSteps");
        // Runs the three labels through both ways of storing, six rows in all; the suffix keeps
        // the row names distinct.
        for (bool inSteps : {false, true}) {
            const char* how = inSteps ? ", in steps" : "";
            QTest::addRow("rename%s", how) << "Sales2" << inSteps;
            QTest::addRow("case only%s", how) << "SALES" << inSteps;
            QTest::addRow("digit first%s", how) << "1Sales" << inSteps;
        }
    }
    void listRename() {
        QFETCH(QString, newLabel);
        QFETCH(bool, inSteps);
        const QString d = QStringLiteral("2024-03-01 09:15:00");
        // SalesTeam begins with the old label and NewSales ends with it. A replacement that works
        // on parts of the text would damage both.
        QVERIFY(RecordFixture::AddList(QStringLiteral("Sales")) && RecordFixture::AddList(QStringLiteral("SalesTeam")) &&
                RecordFixture::AddList(QStringLiteral("NewSales")));
        // Across the first three profiles the Sales entry stands in the middle, at the start and
        // at the end of the list, so the match has to work next to either edge of the text.
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("ok@x.org"), "SalesTeam,OK," + d + "|Sales,OK," + d + "|NewSales,OK," + d + "|"));
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("in@x.org"), "Sales,OPTIN," + d + "|SalesTeam,OPTIN," + d + "|"));
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("out@x.org"), "NewSales,OK," + d + "|Sales,OPTOUT," + d + "|"));
        // The label in this entry differs from Sales in letter case. The rename matches labels
        // exactly and must leave it alone, also in the row where the new label is SALES.
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("other@x.org"), "sales,OK," + d + "|"));
        QVERIFY(RecordFixture::AddScheduled(QStringLiteral("S1"), QStringLiteral("5.3"), QStringLiteral("None"), QStringLiteral("Sales")));
        QVERIFY(RecordFixture::AddScheduled(QStringLiteral("S2"), QStringLiteral("5.3"), QStringLiteral("None"), QStringLiteral("SalesTeam")));
        QVERIFY(RecordFixture::AddArchive(QStringLiteral("A1"), QStringLiteral("OK"), QStringLiteral("USER")));
        // Gives the archived mailing the old label, so that the check further down can show that
        // the rename does not reach into the archive.
        QVERIFY(App().DBMailArchive.Exec(QStringLiteral("UPDATE Archive SET TargetList = 'Sales'")));

        ListValues values{newLabel, QStringLiteral("About"), false, false, false, true, kSave};
        bool changed = false;
        // Compares the form's values with the stored list and has to run before the write, while
        // the old record is still there to compare with. A different label alone is enough for a
        // change.
        QCOMPARE(ListChanged(App().DBMailingLists, QStringLiteral("Sales"), values, changed, nullptr), Outcome::Written);
        QVERIFY(changed);
        if (inSteps) {
            // This way the rename goes over the profiles in portions. The outcome has to be
            // Stored, and the error text is printed when it is not. The checks below are shared,
            // so both ways must end in the same data.
            const SaveInSteps::Outcome run = RecordFixture::RunInSteps(ListRelabel(QStringLiteral("Sales"), values));
            QVERIFY2(run.ended == SaveInSteps::Ended::Stored, qPrintable(run.error));
        } else {
            // Kept in a named variable because the test asks it after the call whether the change
            // was committed; the other branch learns the same from the run's outcome.
            AsideChange change;
            QCOMPARE(WriteList(App().DBMailingLists, App().DBUserProfiles, App().DBScheduler, QStringLiteral("Sales"),
                               values, changed, nullptr, change.Runner()),
                     Outcome::Written);
            QVERIFY(change.Committed());
        }
        // An OK entry receives the new label in its old place and with its old date; the
        // neighbours on both sides stay as they were.
        QCOMPARE(Subscriptions(QStringLiteral("ok@x.org")),
                 "SalesTeam,OK," + d + "|" + newLabel + ",OK," + d + "|NewSales,OK," + d + "|");
        // The pending opt-in for the renamed list is dropped, not renamed. The opt-in for
        // SalesTeam is pending too but belongs to another list, so it stays.
        QCOMPARE(Subscriptions(QStringLiteral("in@x.org")), "SalesTeam,OPTIN," + d + "|");
        // A pending opt-out for the renamed list ends as a normal subscription: the entry takes
        // the new label, returns to OK and keeps its date d.
        QCOMPARE(Subscriptions(QStringLiteral("out@x.org")), "NewSales,OK," + d + "|" + newLabel + ",OK," + d + "|");
        QCOMPARE(Subscriptions(QStringLiteral("other@x.org")), "sales,OK," + d + "|");
        // Ordered by identifier, so S1 comes first with the new label and S2 follows with
        // SalesTeam, which merely begins like the old one.
        QCOMPARE(Column(App().DBScheduler, QStringLiteral("SELECT TargetList FROM Mailings ORDER BY Identifier")),
                 (QStringList{newLabel, QStringLiteral("SalesTeam")}));
        QCOMPARE(Column(App().DBMailArchive, QStringLiteral("SELECT TargetList FROM Archive")), QStringList{"Sales"});
        QCOMPARE(Column(App().DBMailingLists, QStringLiteral("SELECT Label FROM Lists WHERE Label = '") + newLabel + "'"),
                 QStringList{newLabel});
    }

    void listDescriptionOnlyIsNoChange() {
        QVERIFY(RecordFixture::AddList(QStringLiteral("Sales")));
        ListValues values{QStringLiteral("Sales"), QStringLiteral("New words"), false, false, false, true, kSave};
        // Starts as true so that the false expected below must have been set by the call.
        bool changed = true;
        QCOMPARE(ListChanged(App().DBMailingLists, QStringLiteral("Sales"), values, changed, nullptr), Outcome::Written);
        QVERIFY(!changed);
        // One switched setting is enough to count as a change, even though the label is still the
        // same. The description alone, checked above, is not.
        values.internal = true;
        QCOMPARE(ListChanged(App().DBMailingLists, QStringLiteral("Sales"), values, changed, nullptr), Outcome::Written);
        QVERIFY(changed);
    }

    // A failure in the second file leaves every file as it was.
    void renameIsAllOrNothing_data() {
        QTest::addColumn<bool>("language");
        QTest::newRow("list") << false;
        QTest::newRow("language") << true;
    }
    void renameIsAllOrNothing() {
        QFETCH(bool, language);
        const QString d = QStringLiteral("2024-03-01 09:15:00");
        QVERIFY(RecordFixture::AddList(QStringLiteral("Sales")));
        QVERIFY(RecordFixture::AddLanguage(QStringLiteral("English"), true));
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("ok@x.org"), "Sales,OK," + d + "|"));
        // This mailing carries the list Sales and also the language English, so the rename in
        // either data row has to update it and runs into the trigger set next.
        QVERIFY(RecordFixture::AddScheduled(QStringLiteral("S1"), QStringLiteral("5.3"), QStringLiteral("None"), QStringLiteral("Sales")));
        QVERIFY(Block(App().DBScheduler, QStringLiteral("Mailings")));
        QString error;
        if (language) {
            QStringList texts;
            for (int i = 0; i < 16; ++i) texts << QStringLiteral("t");
            // The temporary AsideChange lives until the end of the full expression, hence through
            // the whole call, so the runner taken from it stays usable. Nothing is asked of it
            // later, since the write is expected to fail.
            QCOMPARE(WriteLanguage(App().DBMailingLanguages, App().DBUserProfiles, App().DBScheduler,
                                   QStringLiteral("English"), QStringLiteral("British"), texts, kSave, &error,
                                   AsideChange().Runner()),
                     Outcome::Failed);
        } else {
            ListValues values{QStringLiteral("Sales2"), QStringLiteral("About"), false, false, false, true, kSave};
            QCOMPARE(WriteList(App().DBMailingLists, App().DBUserProfiles, App().DBScheduler, QStringLiteral("Sales"),
                               values, true, &error, AsideChange().Runner()),
                     Outcome::Failed);
        }
        // The trigger's own message must reach the caller. It shows that the write got as far as
        // the scheduled mailing and did not fail earlier for another reason, which would make the
        // checks below meaningless.
        QVERIFY(error.contains(QStringLiteral("blocked")));
        QVERIFY(Unblock(App().DBScheduler, QStringLiteral("Mailings")));
        QCOMPARE(Column(App().DBMailingLists, QStringLiteral("SELECT Label FROM Lists")), QStringList{"Sales"});
        QCOMPARE(Column(App().DBMailingLanguages, QStringLiteral("SELECT Label FROM Languages")), QStringList{"English"});
        QCOMPARE(Subscriptions(QStringLiteral("ok@x.org")), "Sales,OK," + d + "|");
        QCOMPARE(Column(App().DBUserProfiles, QStringLiteral("SELECT Language FROM UserProfiles")), QStringList{"English"});
        // Joins both columns, so one comparison shows that neither the list nor the language of
        // the mailing was changed.
        QCOMPARE(Column(App().DBScheduler, QStringLiteral("SELECT TargetList || Language FROM Mailings")),
                 QStringList{"SalesEnglish"});
        // Nothing stays attached or open.
        QVERIFY(!App().DBMailingLists.InTransaction());
        // SQLite lists one row per attached database. A single row means that just the main file
        // is left; a file still attached would get in the way of the next write that attaches it.
        QCOMPARE(App().DBMailingLists.Select(QStringLiteral("PRAGMA database_list")).size(), 1);
    }

    void languageRenameAndPlaceholders() {
        // The stored label is in small letters and the new one differs by its capital alone, so
        // the rename must not mistake the new label for a duplicate of another record. The second
        // argument makes this the default language.
        QVERIFY(RecordFixture::AddLanguage(QStringLiteral("english"), true));
        QVERIFY(RecordFixture::AddLanguage(QStringLiteral("German")));
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("a@x.org"), QString(), QStringLiteral("OK"), 100,
                                          QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("english")));
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("b@x.org"), QString(), QStringLiteral("OK"), 100,
                                          QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("German")));
        QVERIFY(RecordFixture::AddScheduled(QStringLiteral("S1"), QStringLiteral("1"), QStringLiteral("None"),
                                            QStringLiteral("News"), QStringLiteral("english")));
        QStringList texts;
        // The texts are matched to the columns by position. Numbering them makes a shifted column
        // visible: SystemMessageBody must receive the text with index 11, as checked below.
        for (int i = 0; i < 16; ++i) texts << QStringLiteral("text %1").arg(i);
        AsideChange change;
        QCOMPARE(WriteLanguage(App().DBMailingLanguages, App().DBUserProfiles, App().DBScheduler,
                              QStringLiteral("english"), QStringLiteral("English"), texts, kSave, nullptr, change.Runner()),
                 Outcome::Written);
        QVERIFY(change.Committed());
        QCOMPARE(Column(App().DBUserProfiles, QStringLiteral("SELECT Language FROM UserProfiles ORDER BY EMailAddress")),
                 (QStringList{"English", "German"}));
        QCOMPARE(Column(App().DBScheduler, QStringLiteral("SELECT Language FROM Mailings")), QStringList{"English"});
        // The default mark belongs to the record and not to its label, so it has to survive the
        // rename.
        QCOMPARE(Column(App().DBMailingLanguages, QStringLiteral("SELECT DefaultLanguage FROM Languages WHERE Label = 'English'")),
                 QStringList{"TRUE"});
        QCOMPARE(Column(App().DBMailingLanguages, QStringLiteral("SELECT SystemMessageBody FROM Languages WHERE Label = 'English'")),
                 QStringList{"text 11"});

        QString body = QStringLiteral("Please confirm: %OPTINCONFIRMATIONURL%");
        // The result says whether the text was extended. The placeholder is recognised in any
        // letter case, so this body already has it and nothing is appended.
        QVERIFY(!EnsurePlaceholder(body, QStringLiteral("%OptInConfirmationURL%")));
        body = QStringLiteral("Hello");
        QVERIFY(EnsurePlaceholder(body, QStringLiteral("%A.B%")));
        // An appended placeholder is set off by a blank line and followed by a line break.
        QCOMPARE(body, QStringLiteral("Hello\n\n%A.B%\n"));
        // If the placeholder were used as a regular expression, its dot would match the x and the
        // body would seem to contain it already. It has to be taken literally and therefore be
        // appended.
        body = QStringLiteral("Hello %AxB%");
        QVERIFY2(EnsurePlaceholder(body, QStringLiteral("%A.B%")), "a dot is a dot");
    }

    void templateAndScheduledWrites() {
        QVERIFY(RecordFixture::AddTemplate(QStringLiteral("Welcome")));
        QVERIFY(RecordFixture::AddScheduled(QStringLiteral("S1"), QStringLiteral("5.3")));
        const QByteArray packed = RecordFixture::Packed({{QStringLiteral("a.txt"), 3}});
        MailingValues values;
        values.label = QStringLiteral("Hello");
        values.subject = QStringLiteral("Subject");
        values.bodyText = QStringLiteral("Text");
        values.bodyHtml = QStringLiteral("<p/>");
        values.attachments = packed;
        values.saveTime = kSave;
        // The record is found under Welcome and stored as Hello: the label in values is the new
        // key, the separate argument the old one.
        QCOMPARE(WriteTemplate(App().DBMailingTemplates, QStringLiteral("Welcome"), values, nullptr), Outcome::Written);
        // Read back as bytes, because the packed attachments are binary and must return exactly as
        // they were given.
        QCOMPARE(App().DBMailingTemplates.SelectValue(QStringLiteral("SELECT Attachments FROM Templates WHERE Label = 'Hello'")).toByteArray(),
                 packed);
        // A time code is either day.month or a bare number of days after the subscription. There
        // is no 31 April, so this one is refused and the stored 5.3 stays.
        values.timeCode = QStringLiteral("31.4");
        values.targetList = QStringLiteral("News");
        values.language = QStringLiteral("English");
        QString error;
        QCOMPARE(WriteScheduledMailing(App().DBScheduler, QStringLiteral("S1"), values, &error), Outcome::Failed);
        QCOMPARE(Column(App().DBScheduler, QStringLiteral("SELECT TimeCode FROM Mailings")), QStringList{"5.3"});
        // Without a dot the value is a day count, so 30 is valid. The error text is not asked for
        // here: the functions accept a null pointer in its place.
        values.timeCode = QStringLiteral("30");
        QCOMPARE(WriteScheduledMailing(App().DBScheduler, QStringLiteral("S1"), values, nullptr), Outcome::Written);
        QCOMPARE(Column(App().DBScheduler, QStringLiteral("SELECT TimeCode FROM Mailings")), QStringList{"30"});
        // Valid values under an identifier that no row has: the outcome is Gone and not Failed,
        // the same distinction that the profile write makes.
        QCOMPARE(WriteScheduledMailing(App().DBScheduler, QStringLiteral("gone"), values, &error), Outcome::Gone);
    }

    void freeTemplateLabel_data() {
        // The rows fix how a free label is sought: the lowest number that is not in use, written
        // with at least four digits.
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("label");
        QTest::newRow("none") << QStringList{} << "Mailing0000";
        QTest::newRow("three") << QStringList{"Mailing0000", "Mailing0001", "Mailing0002"} << "Mailing0003";
        // The search takes the first gap instead of going on after the highest number: with 0000
        // and 0002 in use the answer is 0001.
        QTest::newRow("gap") << QStringList{"Mailing0000", "Mailing0002"} << "Mailing0001";
        // Labels that differ in letter case alone count as the same one, so mailing0000 uses up
        // the number 0.
        QTest::newRow("other case occupies") << QStringList{"mailing0000"} << "Mailing0001";
        // Labels are compared as text and not by their number: Mailing0 and Mailing0000 can stand
        // side by side.
        QTest::newRow("short number is another label") << QStringList{"Mailing0"} << "Mailing0000";
    }
    void freeTemplateLabel() {
        QFETCH(QStringList, taken);
        QFETCH(QString, label);
        for (const QString& t : taken) QVERIFY(RecordFixture::AddTemplate(t));
        QString result;
        QVERIFY(FreeTemplateLabel(App().DBMailingTemplates, result, nullptr));
        QCOMPARE(result, label);
    }

    void freeTemplateLabelPastFourDigits() {
        // One transaction around the ten thousand inserts. Otherwise each insert would be a
        // transaction of its own with its own commit to the disk, and the test would take far
        // longer.
        QVERIFY(App().DBMailingTemplates.Begin());
        for (int i = 0; i < 10000; ++i)
            QVERIFY(RecordFixture::AddTemplate(QStringLiteral("Mailing%1").arg(i, 4, 10, QLatin1Char('0'))));
        QVERIFY(App().DBMailingTemplates.Commit());
        QString result;
        QVERIFY(FreeTemplateLabel(App().DBMailingTemplates, result, nullptr));
        // Four digits are the least width and no limit: once 0000 to 9999 are in use, the number
        // grows to five digits.
        QCOMPARE(result, QStringLiteral("Mailing10000"));
    }

    // ---- The Save command on the pages ----------------------------------------------------

    void listsPageOutcomes() {
        QVERIFY(RecordFixture::AddList(QStringLiteral("News")) && RecordFixture::AddList(QStringLiteral("Offers")));
        WMain* w = fixture->window;
        const auto& ui = fixture->ui();
        // The selected row is recorded twice, in the list control and in DBStatus, to put the
        // window into the state it has after a user's choice. A QVERIFY that fails in here leaves
        // the lambda alone: the failure is recorded, but the test itself goes on.
        auto show = [&](const QString& label) {
            QVERIFY(w->RefreshTabs({.lists = true}));
            auto* page = w->PageObject<MailingListsPage>();
            const int row = page->RowOfKey(label);
            QVERIFY(row >= 0);
            RecordPages::SelectRow(ui.Tab4LBRecords, row);
            w->DBStatus.insert(QStringLiteral("SelectedEntryTabLists"), row);
            QVERIFY(w->ShowRecord(MainPage::MailingLists, label));
        };
        // Enters the label and runs the button's action directly. The status is cleared first, so
        // a message left by the save before cannot pass for the new one, and the button is enabled
        // by hand whatever state that save left it in. The result of the wait is ignored: after a
        // timeout the text returned is still the waiting one, and the caller's comparison fails.
        auto save = [&](const QString& label) {
            ui.Tab4TFRecordLabel->setText(label);
            ui.Tab4STStatus->clear();
            ui.Tab4BBUpdateRecord->setEnabled(true);
            w->PageObject<MailingListsPage>()->Tab4BBUpdateRecord_Action(ui.Tab4BBUpdateRecord);
            // A save that was written says so once its commit is on the disk (a new label once
            // it has gone over the profiles in steps, the count of them shown meanwhile).
            (void)QTest::qWaitFor([&] { return !ui.Tab4STStatus->text().startsWith(SayProject::PleaseWaitDBAccess()); },
                                  TestBudget(10000));
            return ui.Tab4STStatus->text();
        };
        show(QStringLiteral("News"));
        // Offers occupies this label in any letter case. The refusal is shown in red, and the form
        // stays marked as unsaved because nothing was written.
        QCOMPARE(save(QStringLiteral("oFFERS")), SayProject::StatusKeyFieldAlreadyExists());
        QCOMPARE(ui.Tab4STStatus->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QVERIFY(w->DBStatus.value(QStringLiteral("UnsavedActionsTabLists")).toBool());
        QCOMPARE(save(QStringLiteral("Bad-1")), SayProject::StatusKeyFieldInvalidFormat());
        QCOMPARE(save(QString()), SayProject::StatusKeyFieldInvalidFormat());
        // From here the label is valid and free, so the save gets through the checks and fails at
        // the database. The button must stay enabled, so the user can try again without another
        // edit.
        QVERIFY(Block(App().DBMailingLists, QStringLiteral("Lists")));
        QCOMPARE(save(QStringLiteral("Fresh")), SayProject::StatusRecordUpdateFailed());
        QVERIFY(ui.Tab4BBUpdateRecord->isEnabled());
        QVERIFY(Unblock(App().DBMailingLists, QStringLiteral("Lists")));
        QCOMPARE(save(QStringLiteral("Fresh")), SayProject::StatusRecordUpdated());
        // DBStatus has to follow the rename, because the next save looks its record up by this
        // key. With News left in it, that save would find no record.
        QCOMPARE(w->DBStatus.value(QStringLiteral("DBKeyFieldTabLists")).toString(), QStringLiteral("Fresh"));
        QVERIFY(!w->DBStatus.value(QStringLiteral("UnsavedActionsTabLists")).toBool());
        QVERIFY(RecordFixture::Column(ui.Tab4LBRecords, 1).contains(QStringLiteral("Fresh")));
        // The list choice on the mailing page is filled from the same table and has to show the
        // new label at once, in sorted order.
        QCOMPARE(RecordFixture::PopupEntries(ui.Tab2PMMailingList), (QStringList{"Fresh", "Offers"}));
        // A second save finds the record under its new key.
        QCOMPARE(save(QStringLiteral("Fresh")), SayProject::StatusRecordUpdated());

        // Self-service on: a change asks twice; Cancel on the second stores nothing and
        // leaves no text.
        App().ConfigDetails.insert(QStringLiteral("SelfServiceStatus"), true);
        DialogueAnswers answers;
        // The queued numbers answer the dialogues in turn: button 1 goes on at the first question,
        // button 2 cancels at the second.
        answers.Queue({1, 2});
        QCOMPARE(save(QStringLiteral("Renamed")), QString());
        QCOMPARE(answers.shown, 2);
        QVERIFY(ui.Tab4BBUpdateRecord->isEnabled());
        QCOMPARE(Column(App().DBMailingLists, QStringLiteral("SELECT Label FROM Lists ORDER BY 1")), (QStringList{"Fresh", "Offers"}));
        // ConfigDetails is shared by the whole test program. If the setting stayed on, later saves
        // of lists would ask questions for which no answer is queued.
        App().ConfigDetails.insert(QStringLiteral("SelfServiceStatus"), false);
    }

    void busyRefusal() {
        QVERIFY(RecordFixture::AddList(QStringLiteral("News")) && RecordFixture::AddList(QStringLiteral("Offers")));
        WMain* w = fixture->window;
        const auto& ui = fixture->ui();
        QVERIFY(w->RefreshTabs({.lists = true}));
        RecordPages::SelectRow(ui.Tab4LBRecords, 0);
        w->DBStatus.insert(QStringLiteral("SelectedEntryTabLists"), 0);
        QVERIFY(w->ShowRecord(MainPage::MailingLists, QStringLiteral("News")));
        // A valid and free label, so that nothing but the running send can be the reason for the
        // refusal.
        ui.Tab4TFRecordLabel->setText(QStringLiteral("Busy"));
        ui.Tab4BBUpdateRecord->setEnabled(true);
        // A send runs: its thread keeps stepping until stopped.
        CooperativeThread* send = w->ThreadSendMailing();
        bool stop = false;
        // The step returns true as long as it wants to be called again. It reads "stop" by
        // reference, a local variable of this test, so the thread must have ended before the
        // function returns.
        send->SetStep([&stop] { return !stop; });
        send->Run();
        QTRY_VERIFY(send->IsRunning());
        DialogueAnswers answers;
        answers.Queue({1});
        w->PageObject<MailingListsPage>()->Tab4BBUpdateRecord_Action(ui.Tab4BBUpdateRecord);
        // One dialogue was shown, and it just states the refusal. The button stays enabled and the
        // table keeps its labels, so the user can save again once the send is over.
        QCOMPARE(answers.kinds, QStringList{"one"});
        QVERIFY(ui.Tab4BBUpdateRecord->isEnabled());
        QCOMPARE(Column(App().DBMailingLists, QStringLiteral("SELECT Label FROM Lists ORDER BY 1")), (QStringList{"News", "Offers"}));
        // The template page has no busy test.
        QVERIFY(RecordFixture::AddTemplate(QStringLiteral("Tmpl")));
        QVERIFY(w->RefreshTabs({.templates = true}));
        RecordPages::SelectRow(ui.Tab7LBRecords, 0);
        w->DBStatus.insert(QStringLiteral("SelectedEntryTabTemplates"), 0);
        QVERIFY(w->ShowRecord(MainPage::Templates, QStringLiteral("Tmpl")));
        ui.Tab7TFRecordLabel->setText(QStringLiteral("Tmpl2"));
        w->PageObject<TemplatesPage>()->Tab7BBUpdateRecord_Action(ui.Tab7BBUpdateRecord);
        // The send is still running at this point, as "stop" is set afterwards. The template save
        // therefore succeeds beside it.
        QTRY_COMPARE(ui.Tab7STStatus->text(), SayProject::StatusRecordUpdated());
        stop = true;
        // Waits for the thread to end before the socket is tested. Otherwise the refusal below
        // could still come from the thread, and the step could outlive the variable it reads.
        QTRY_VERIFY(!send->IsRunning());

        // A connected mail socket refuses the same: a server that accepts and never greets
        // keeps the socket connecting.
        QTcpServer silent;
        // No port is given, so the system picks a free one. An SMTP client waits for the server's
        // greeting before it speaks; as none comes, the session stays open at its very beginning.
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        SmtpSocket* socket = w->SocketSendMailing();
        socket->SetAddress(QStringLiteral("127.0.0.1"));
        socket->SetPort(silent.serverPort());
        socket->SetSecure(false);
        // Long enough that the socket does not give up by itself while the test still needs it
        // busy.
        socket->SetTimeouts(60000, 60000);
        MailEnvelope message;
        message.identifier = QStringLiteral("m1");
        message.sender = QStringLiteral("news@sender.test");
        message.recipients = {QStringLiteral("ann@example.test")};
        message.raw = "Subject: m1\n\nHello.\n";
        socket->AppendMessage(message);
        socket->SendMail();
        // Asked right after SendMail(), with no waiting in between: a connection that is still
        // being made already counts as connected.
        QVERIFY(socket->IsConnected());
        ui.Tab4TFRecordLabel->setText(QStringLiteral("Busy"));
        answers.Queue({1});
        w->PageObject<MailingListsPage>()->Tab4BBUpdateRecord_Action(ui.Tab4BBUpdateRecord);
        // The list of dialogues grows across the whole test, so the second entry is the refusal
        // caused by the socket.
        QCOMPARE(answers.kinds, (QStringList{"one", "one"}));
        QCOMPARE(Column(App().DBMailingLists, QStringLiteral("SELECT Label FROM Lists ORDER BY 1")), (QStringList{"News", "Offers"}));
        // The socket belongs to the window and is used by other tests as well. It has to be closed
        // and emptied, or later saves would be refused too.
        socket->Close();
        socket->DeleteAllMessages();
        QVERIFY(!socket->IsConnected());
    }

    void schedulerDateControlsAndSave() {
        // The mailing's list and language exist, so that only its date decides the save.
        QVERIFY(RecordFixture::AddList(QStringLiteral("News")) && RecordFixture::AddLanguage(QStringLiteral("English")));
        QVERIFY(RecordFixture::AddScheduled(QStringLiteral("S1"), QStringLiteral("5.3")));
        QVERIFY(RecordFixture::AddScheduled(QStringLiteral("S2"), QStringLiteral("10")));
        WMain* w = fixture->window;
        const auto& ui = fixture->ui();
        QVERIFY(w->RefreshTabs({.scheduler = true}));
        auto* page = w->PageObject<SchedulerPage>();
        const int row = page->RowOfKey(QStringLiteral("S1"));
        RecordPages::SelectRow(ui.Tab8LBRecords, row);
        w->DBStatus.insert(QStringLiteral("SelectedEntryTabScheduler"), row);
        QVERIFY(w->ShowRecord(MainPage::Scheduler, QStringLiteral("S1")));
        QCOMPARE(page->FormTimeCode(), QStringLiteral("5.3"));
        // The entries count from 0, so index 30 is day 31 and, in the month control, index 3 is
        // April.
        ui.Tab8PMDay->setCurrentIndex(30);    // 31
        ui.Tab8PMMonth->setCurrentIndex(3);   // April
        // Day 31 does not exist in April, and the form corrects it to the last valid day instead
        // of offering 31.4.
        QCOMPARE(page->FormTimeCode(), QStringLiteral("30.4"));
        ui.Tab8PMMonth->setCurrentIndex(1);   // February
        // February goes up to 29, because the rule names a day and a month but no year. The day
        // drops from 30 to 29 when the month changes.
        QCOMPARE(page->FormTimeCode(), QStringLiteral("29.2"));
        // The correction also works from the other side: choosing 31 while February is set comes
        // back as 29.
        ui.Tab8PMDay->setCurrentIndex(30);
        QCOMPARE(page->FormTimeCode(), QStringLiteral("29.2"));
        // The month has to be set first. With February still chosen, day 31 would be cut down to
        // 29 again before January came in.
        ui.Tab8PMMonth->setCurrentIndex(0);
        ui.Tab8PMDay->setCurrentIndex(30);
        QCOMPARE(page->FormTimeCode(), QStringLiteral("31.1"));
        // The two kinds of rule exclude each other: switching to the relative date clears day and
        // month. As no day count is chosen yet, the form has no complete rule and gives an empty
        // time code.
        ui.Tab8RBRelativeDate->click();
        QCOMPARE(ui.Tab8PMDay->currentIndex(), -1);
        QCOMPARE(ui.Tab8PMMonth->currentIndex(), -1);
        QCOMPARE(page->FormTimeCode(), QString());
        // An incomplete rule is never written.
        page->Tab8BBUpdateRecord_Action(ui.Tab8BBUpdateRecord);
        QCOMPARE(ui.Tab8STStatus->text(), SayProject::StatusRecordUpdateFailed());
        // Index 0 is one day after the subscription, which is stored as the bare number 1. With it
        // the rule is complete, and the save that was refused above now goes through.
        ui.Tab8PMDays->setCurrentIndex(0);
        page->Tab8BBUpdateRecord_Action(ui.Tab8BBUpdateRecord);
        QTRY_COMPARE(ui.Tab8STStatus->text(), SayProject::StatusRecordUpdated());
        QCOMPARE(Column(App().DBScheduler, QStringLiteral("SELECT TimeCode FROM Mailings WHERE Identifier = 'S1'")), QStringList{"1"});
        // The row moved behind the fixed dates, in day-count order, and shows its rule.
        QCOMPARE(RecordFixture::Column(ui.Tab8LBRecords, 0), (QStringList{"1 day after subscription", "10 days after subscription"}));
        // Switching back clears the day count in the same way, so a value from the other kind of
        // rule cannot slip into the time code.
        ui.Tab8RBAbsoluteDate->click();
        QCOMPARE(ui.Tab8PMDays->currentIndex(), -1);
    }

    void languagePlaceholdersAskOnce() {
        QVERIFY(RecordFixture::AddLanguage(QStringLiteral("English"), true));
        QVERIFY(RecordFixture::AddLanguage(QStringLiteral("German")));
        WMain* w = fixture->window;
        const auto& ui = fixture->ui();
        QVERIFY(w->RefreshTabs({.languages = true}));
        auto* page = w->PageObject<LanguagesPage>();
        const int row = page->RowOfKey(QStringLiteral("English"));
        RecordPages::SelectRow(ui.Tab6LBRecords, row);
        w->DBStatus.insert(QStringLiteral("SelectedEntryTabLanguages"), row);
        QVERIFY(w->ShowRecord(MainPage::Languages, QStringLiteral("English")));
        // Both bodies lack their confirmation link, and the label is changed as well. If the save
        // went on in spite of the answer, the new label would show up in the table.
        ui.Tab6TARecordOptInRequestBody->setPlainText(QStringLiteral("In"));
        ui.Tab6TARecordOptOutRequestBody->setPlainText(QStringLiteral("Out"));
        ui.Tab6TFRecordLabel->setText(QStringLiteral("British"));
        DialogueAnswers answers;
        answers.Queue({2});
        page->Tab6BBUpdateRecord_Action(ui.Tab6BBUpdateRecord);
        // Two links are missing, yet one question covers both.
        QCOMPARE(answers.shown, 1);
        QCOMPARE(ui.Tab6STStatus->text(), QString());
        // The links are put into the form before the question is asked, and answer 2 does not take
        // them out again. The user sees the completed texts and can save them with a second press,
        // while the table still holds the old label.
        QVERIFY(ui.Tab6TARecordOptInRequestBody->toPlainText().endsWith(QStringLiteral("<.OptInConfirmLink>\n")));
        QVERIFY(ui.Tab6TARecordOptOutRequestBody->toPlainText().endsWith(QStringLiteral("<.OptOutConfirmLink>\n")));
        QCOMPARE(Column(App().DBMailingLanguages, QStringLiteral("SELECT Label FROM Languages ORDER BY 1")), (QStringList{"English", "German"}));
        // Both are there now: no question; the default language keeps its mark.
        page->Tab6BBUpdateRecord_Action(ui.Tab6BBUpdateRecord);
        // The rename also has to reach the profiles and the scheduled mailings, so the message
        // comes later; the budget allows for a slow machine.
        QTRY_COMPARE_WITH_TIMEOUT(ui.Tab6STStatus->text(), SayProject::StatusRecordUpdated(), TestBudget(10000));
        // Joins label and mark: the renamed language is still the default one, and German has not
        // become it.
        QCOMPARE(Column(App().DBMailingLanguages, QStringLiteral("SELECT Label || DefaultLanguage FROM Languages ORDER BY 1")),
                 (QStringList{"BritishTRUE", "GermanFALSE"}));
        QVERIFY(RecordFixture::Column(ui.Tab6LBRecords, 0).contains(QStringLiteral("British ") + SayProject::DefaultLanguage()));
    }

    // A record that another process deleted while its form showed it: its Save says that it no
    // longer exists and writes nothing (no row made anew, the other record as it was); the
    // form keeps the user's entry, unsaved, with Save off; Reload after a new edit says again
    // that it no longer exists.
    void saveOfARecordGoneElsewhere_data() {
        // Each row describes one page by names alone. The test looks the controls up by prefix and
        // name, so one body serves the five pages.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("tab");  // the prefix of the page's controls
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("keyColumn");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("field");  // the field the user edits
        QTest::newRow("profile") << "TabUserProfiles" << "Tab3" << "UserProfiles" << "EMailAddress" << "ann@x.org"
                                 << "Tab3TFRecordFirstName";
        QTest::newRow("mailing list") << "TabLists" << "Tab4" << "Lists" << "Label" << "News"
                                      << "Tab4TAListDescription";
        QTest::newRow("language") << "TabLanguages" << "Tab6" << "Languages" << "Label" << "German"
                                  << "Tab6TFRecordOptInRequestSubject";
        QTest::newRow("template") << "TabTemplates" << "Tab7" << "Templates" << "Label" << "Welcome"
                                  << "Tab7TFRecordSubject";
        QTest::newRow("scheduled mailing") << "TabScheduler" << "Tab8" << "Mailings" << "Identifier" << "S1"
                                           << "Tab8TFRecordSubject";
    }
    void saveOfARecordGoneElsewhere() {
        QFETCH(QString, page);
        QFETCH(QString, tab);
        QFETCH(QString, table);
        QFETCH(QString, keyColumn);
        QFETCH(QString, key);
        QFETCH(QString, field);
        // Each table gets a second record beside the one that will be deleted. It shows that the
        // save does not write its values into some other row.
        QVERIFY(RecordFixture::AddList(QStringLiteral("News")) && RecordFixture::AddList(QStringLiteral("Offers")));
        QVERIFY(RecordFixture::AddLanguage(QStringLiteral("English"), true) &&
                RecordFixture::AddLanguage(QStringLiteral("German")));
        QStringList texts;  // a language form is complete with all of them
        // Builds one UPDATE that fills each text column. There is no WHERE, so both languages get
        // the texts, and an incomplete form cannot be what stops the save.
        for (const QString& column : LanguageTextColumns()) texts << column + QStringLiteral(" = 'Text'");
        QVERIFY(App().DBMailingLanguages.Exec(QStringLiteral("UPDATE Languages SET ") + texts.join(u", ")));
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("ann@x.org")) && RecordFixture::AddProfile(QStringLiteral("bob@x.org")));
        QVERIFY(RecordFixture::AddTemplate(QStringLiteral("Welcome")) && RecordFixture::AddTemplate(QStringLiteral("Other")));
        QVERIFY(RecordFixture::AddScheduled(QStringLiteral("S1"), QStringLiteral("5.3")) &&
                RecordFixture::AddScheduled(QStringLiteral("S2"), QStringLiteral("10")));
        WMain* w = fixture->window;
        QVERIFY(w->RefreshTabs(RecordPages::Flags::AllPages()));
        QVERIFY(RecordFixture::ProfileListRead());
        RecordPage* shown = nullptr;
        for (RecordPage* candidate : w->findChildren<RecordPage*>())
            if (candidate->PageName() == page) shown = candidate;
        QVERIFY(shown);
        // Finds a control of the page under test: with the prefix Tab4, "STStatus" becomes
        // Tab4STStatus. The edited field is looked up by its full name instead, as the data row
        // already gives it with its prefix.
        const auto control = [&](const QString& name) { return qobject_cast<QWidget*>(w->Controls().Lookup(tab + name)); };
        const int row = shown->RowOfKey(key);
        QVERIFY(row >= 0);
        RecordPages::SelectRow(shown->RecordList(), row);
        QVERIFY(w->ShowRecord(shown->PageId(), key));
        QWidget* edited = qobject_cast<QWidget*>(w->Controls().Lookup(field));
        // The edited field is a one-line field on some pages and a text area on others, such as
        // the description of a list. This lambda and the next hide the difference.
        const auto edit = [&](const QString& text) {
            if (auto* line = qobject_cast<QLineEdit*>(edited)) line->setText(text);
            else qobject_cast<MyTextArea*>(edited)->setPlainText(text);
        };
        const auto entry = [&] {
            auto* line = qobject_cast<QLineEdit*>(edited);
            return line ? line->text() : qobject_cast<MyTextArea*>(edited)->toPlainText();
        };
        // The edit itself has to enable Save. Here the button is not switched on by hand as in the
        // tests above, because its state is part of what is checked.
        edit(QStringLiteral("Edited"));
        auto* save = qobject_cast<BevelButton*>(control(QStringLiteral("BBUpdateRecord")));
        QVERIFY(save->isEnabled());

        Database& own = *Connection(table);
        // The order by rowid makes the rows read before and after the save comparable one by one.
        const QString all = QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table);
        // A second connection to the same file, opened with the same key, stands in for the other
        // process. The rows are read after the deletion, as they are what the save must leave
        // unchanged, and the connection is closed so that it holds no lock when the save comes.
        Database other;
        QVERIFY(other.Open(own.DatabaseFile(), App().DatabaseKey));
        QVERIFY(ProfileRowsByHand::Exec(other, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, keyColumn), {key}));
        const QVector<DatabaseRow> before = other.Select(all);
        other.Close();

        const QStringList errorsBefore = RecordFixture::ErrorLines();
        DialogueAnswers answers;
        // The language texts are all 'Text' and lack the confirmation links, so that page asks
        // first. Answer 1 goes on with the save, which then meets the missing record.
        if (tab == u"Tab6") answers.Queue({1});  // the confirmation links appended first
        QTest::mouseClick(save, Qt::LeftButton);
        auto* status = qobject_cast<QLabel*>(control(QStringLiteral("STStatus")));
        QCOMPARE(status->text(), SayProject::StatusRecordGoneNotSaved());
        QCOMPARE(status->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QCOMPARE(RecordFixture::ErrorLines(), errorsBefore);  // not the program's failure
        const QVector<DatabaseRow> after = own.Select(all);
        // An equal number of rows shows that the save did not insert the record again; the loops
        // then compare each value of what is left.
        QCOMPARE(after.size(), before.size());
        for (qsizetype r = 0; r < after.size(); ++r) {
            QCOMPARE(after[r].Count(), before[r].Count());
            for (int c = 0; c < after[r].Count(); ++c) QCOMPARE(after[r].Value(c), before[r].Value(c));
        }
        QCOMPARE(entry(), QStringLiteral("Edited"));
        // The entry still counts as unsaved, but Save is off, since pressing it again could not
        // succeed. Leaving the record therefore still has to deal with the user's text.
        QVERIFY(w->DBStatus.value(shown->UnsavedFlag()).toBool());
        QVERIFY(!save->isEnabled());
        QCOMPARE(FormSign::FillOf(control(QStringLiteral("CSignForm"))), QColor(255, 112, 112));

        // Another edit offers Save and Reload again; Reload finds the record gone as well.
        edit(QStringLiteral("Edited again"));
        auto* reload = qobject_cast<BevelButton*>(control(QStringLiteral("BBResetRecord")));
        QVERIFY(reload->isEnabled());
        // Reload would throw away the unsaved text and asks about it first; the queued answer
        // agrees.
        answers.Queue({1});  // discard the entries
        QTest::mouseClick(reload, Qt::LeftButton);
        QCOMPARE(status->text(), SayProject::StatusRecordNoLongerExists());
        // With no record to read, Reload empties the form. Nothing is left to save, so the unsaved
        // mark goes as well.
        QVERIFY(entry().isEmpty());
        QVERIFY(!w->DBStatus.value(shown->UnsavedFlag()).toBool());
        QCOMPARE(RecordFixture::ErrorLines(), errorsBefore);
    }

    void templateFromMailing() {
        // Occupies the number 0 in another letter case, so the first template made below has to be
        // called Mailing0001.
        QVERIFY(RecordFixture::AddTemplate(QStringLiteral("mailing0000")));
        WMain* w = fixture->window;
        const auto& ui = fixture->ui();
        ui.Tab2TFSubject->setText(QStringLiteral("Composed"));
        ui.Tab2TAMessageBodyText->setPlainText(QStringLiteral("Plain"));
        // The attachments of the mailing being composed are the files in this folder. Placing one
        // there is enough for the new template to pack it.
        const QString folder = Paths::Workspace() + QStringLiteral("/NewMailing/Attachments");
        QFile file(folder + QStringLiteral("/Offer.pdf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("pdf");
        file.close();
        w->PageObject<MailingsPage>()->Tab2BBMailingSaveAsTemplate_Action(ui.Tab2BBMailingSaveAsTemplate);
        QTRY_COMPARE(ui.Tab2STStatus->text(), SayProject::StatusTemplateAdded() + QStringLiteral(" Mailing0001"));
        QCOMPARE(Column(App().DBMailingTemplates, QStringLiteral("SELECT Subject || MessageBodyText FROM Templates WHERE Label = 'Mailing0001'")),
                 QStringList{"ComposedPlain"});
        const QByteArray packed = App().DBMailingTemplates.SelectValue(
            QStringLiteral("SELECT Attachments FROM Templates WHERE Label = 'Mailing0001'")).toByteArray();
        // A container that cannot be unpacked becomes an empty list here, so the check fails with
        // size 0 instead of reading a missing value.
        QCOMPARE(PackedContainer::Unpack(packed).value_or(QList<PackedContainer::Entry>{}).size(), 1);
        QVERIFY(RecordFixture::PopupEntries(ui.Tab2PMMailingTemplate).contains(QStringLiteral("Mailing0001")));
        // The popup is filled again to offer the new template, but does not select it: saving a
        // mailing as a template does not make it one based on that template.
        QCOMPARE(ui.Tab2PMMailingTemplate->currentIndex(), -1);
        QVERIFY(RecordFixture::Column(ui.Tab7LBRecords, 1).contains(QStringLiteral("Mailing0001")));
        QVERIFY(!w->DBStatus.value(QStringLiteral("UnsavedActionsTabMailing")).toBool());
        // The folder belongs to the shared workspace, so the file would otherwise be packed into
        // whatever is composed next.
        QFile::remove(folder + QStringLiteral("/Offer.pdf"));

        // A failed insert: FALSE, no text, the button available again.
        QVERIFY(App().DBMailingTemplates.Exec(QStringLiteral(
            "CREATE TRIGGER NoInsert BEFORE INSERT ON Templates BEGIN SELECT RAISE(ABORT, 'no'); END")));
        ui.Tab2STStatus->clear();
        const TemplateFromMailing::Source source = TemplateFromMailing::ComposedSource(ui);
        QString told;
        // Called directly to see what the caller is told: the callback gets the new label on
        // success and the text FALSE when the insert fails.
        TemplateFromMailing::CreateTemplateFromMailing(source, w, ui.Tab2PMMailingTemplate, w,
                                                       [&told](const QString& label) { told = label; });
        QCOMPARE(told, QStringLiteral("FALSE"));
        w->PageObject<MailingsPage>()->Tab2BBMailingSaveAsTemplate_Action(ui.Tab2BBMailingSaveAsTemplate);
        QVERIFY(ui.Tab2BBMailingSaveAsTemplate->isEnabled());
        // The successful save above had cleared this mark. The failed one has to leave it set, as
        // the mailing is not stored anywhere.
        QVERIFY(w->DBStatus.value(QStringLiteral("UnsavedActionsTabMailing")).toBool());
        QVERIFY(App().DBMailingTemplates.Exec(QStringLiteral("DROP TRIGGER NoInsert")));

        // From the archive: the stored texts of the selected row.
        QVERIFY(RecordFixture::AddArchive(QStringLiteral("A1"), QStringLiteral("OK"), QStringLiteral("USER")));
        QVERIFY(w->RefreshTabs({.archive = true}));
        RecordPages::SelectRow(ui.Tab5LBRecords, 0);
        w->PageObject<ArchivePage>()->SaveAsTemplate();
        // The failed attempts left no row behind and used up no number, so the next label is
        // Mailing0002, straight after the one stored first.
        QTRY_COMPARE(ui.Tab5STRecordStatistics->text(), SayProject::StatusTemplateAdded() + QStringLiteral(" Mailing0002"));
        QCOMPARE(Column(App().DBMailingTemplates, QStringLiteral("SELECT Subject || MessageBodyHTML FROM Templates WHERE Label = 'Mailing0002'")),
                 QStringList{"Subject<p>HTML</p>"});
    }
};

// Supplies main() with a QApplication, which the window and its controls need. The include after
// it brings in the meta-object code of the class; it is needed because a class with Q_OBJECT is
// declared in a .cpp file, and it has to come after the class.
QTEST_MAIN(RecordUpdateTest)
#include "record_update_test.moc"
