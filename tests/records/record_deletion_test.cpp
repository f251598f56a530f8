// Deleting records with what depends on them, all or nothing, on real encrypted files.
#include "RecordFixture.h"
#include "records/RecordWrites.h"
#include "DialogueAnswers.h"
#include "pages/archive/ArchivePage.h"
#include "pages/languages/LanguagesPage.h"
#include "pages/mailinglists/MailingListsPage.h"
#include "pages/PageServices.h"
#include "pages/templates/TemplatesPage.h"
#include "pages/userprofiles/UserProfilesPage.h"
#include "texts/SayProject.h"
#include "platform/CooperativeThread.h"
#include "records/ListSubscriptionRun.h"
#include "support/ProfileRowsByHand.h"
#include "support/WindowThreadWatch.h"

#include <QScopeGuard>
#include <QTimer>

#include <QItemSelectionModel>

using namespace RecordWrites;

namespace {
// The test's own read (also from its timer, while a unit holds the file): not the window's work.
QStringList Column(Database& db, const QString& sql) {
    // Lives until the function returns, so both the select and the loop over its rows fall under
    // it.
    const WindowThreadWatch::Aside testsOwn;
    QStringList values;
    // Takes the first column of each row and drops any other, so a query that needs two values
    // joins them in SQL, as with Label || DefaultLanguage further down.
    for (const DatabaseRow& row : db.Select(sql)) values << row.Value(0).toString();
    return values;
}
// The time stamp of the subscription entries. An entry is label, state and time parted by commas
// and closed by a bar, so "B,OK," + d + "|" gives "B,OK,2024-03-01 09:15:00|"; a profile's entries
// follow one another without any other separator.
const QString d = QStringLiteral("2024-03-01 09:15:00");

// Whether the run the pages drive stored its change; why not in error.
DeleteResult Ran(const SaveInSteps::Outcome& run, QString* error) {
    // Any end but Stored counts as Failed. The error text is written on that path alone, so a
    // caller's string keeps its old content after a success.
    if (run.ended == SaveInSteps::Ended::Stored) return DeleteResult::Deleted;
    if (error) *error = run.error;
    return DeleteResult::Failed;
}

// A list's and a language's deletion as their pages make it: the check, then the run in
// steps by the pages' driver.
DeleteResult DeleteList(const QString& label, QString* error = nullptr) {
    // At this point Deleted means that the list may go; nothing has been removed yet. Refused can
    // come from this check alone, since Ran gives back either Deleted or Failed. A test can
    // therefore tell a refusal before the work from a failure during it.
    if (const DeleteResult check = ListDeletable(App().DBMailingLists, label, error); check != DeleteResult::Deleted)
        return check;
    // The task names the list by its label alone; finding the profiles and the scheduled mailings
    // that belong to it is left to the run.
    ListSubscriptionTask task;
    task.kind = ListSubscriptionTask::Kind::Delete;
    task.label = label;
    return Ran(RecordFixture::RunInSteps(task), error);
}
// Same shape as DeleteList, with the language that takes over as a further input. The check sees
// both labels, so a bad replacement can be refused before the run starts.
DeleteResult DeleteLanguage(const QString& label, const QString& replacement, QString* error = nullptr) {
    if (const DeleteResult check = LanguageDeletable(App().DBMailingLanguages, label, replacement, error);
        check != DeleteResult::Deleted)
        return check;
    return Ran(RecordFixture::RunInSteps(LanguageDeletion(label, replacement)), error);
}
}  // namespace

// The tests work at two levels. The first ones call the deletions directly, or through the helpers
// above, and compare the tables; the later ones drive the pages of the real window with queued
// dialogue answers and compare the widgets too. All share one fixture with its window and files,
// so whatever a test leaves behind outside the emptied tables, such as a trigger, reaches the next
// one.
class RecordDeletionTest : public QObject {
    Q_OBJECT
    RecordFixture* fixture = nullptr;
private Q_SLOTS:
    // Qt Test runs no test function when this fails, so the tests may take the window and the open
    // files for granted.
    void initTestCase() {
        fixture = new RecordFixture;
        QVERIFY(fixture->Open());
    }
    void cleanupTestCase() { delete fixture; }
    // Runs before each test function and again before each data row, so a row never sees the
    // records of the one before it. The tables are emptied, not the pages: a test that needs a
    // page to show its records calls RefreshTabs itself.
    void init() {
        // The first pair is spelled out so that the type of the list can be deduced from it; the
        // braces after it convert to that type. Archive and Extras lie in the same file, so its
        // connection appears twice.
        for (auto [db, table] : {std::pair{&App().DBUserProfiles, "UserProfiles"}, {&App().DBMailingLists, "Lists"},
                                 {&App().DBMailingLanguages, "Languages"}, {&App().DBMailingTemplates, "Templates"},
                                 {&App().DBScheduler, "Mailings"}, {&App().DBMailArchive, "Archive"},
                                 {&App().DBMailArchive, "Extras"}})
            QVERIFY(ProfileRowsByHand::Exec(*db, QStringLiteral("DELETE FROM ") + QLatin1String(table)));
    }

    // Asks for three archive rows of which the middle one is ACTIVE. It must be left out without
    // failing the call, and its extras must stay with it.
    void archiveWithExtrasAndActiveRows() {
        for (const char* id : {"A1", "A2", "A3"})
            QVERIFY(RecordFixture::AddArchive(QString::fromLatin1(id), QString::fromLatin1(id) == u"A2" ? "ACTIVE" : "OK",
                                              QStringLiteral("USER")));
        // One extra per mailing, tied to it by MailingIDTag: xA1 belongs to A1 and so on. The
        // IDTag differs from the mailing's identifier, so a deletion that matched the wrong column
        // would show.
        for (const char* tag : {"A1", "A2", "A3"})
            QVERIFY(App().DBMailArchive.Exec(QStringLiteral("INSERT INTO Extras (IDTag, MailingIDTag) VALUES (?, ?)"),
                                             {QStringLiteral("x") + QLatin1String(tag), QString::fromLatin1(tag)}));
        // A bystander in another file; the last check shows that deleting archive rows leaves it
        // alone.
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("r@x.org")));
        QStringList deleted;
        AsideChange change;
        // The deletion is handed over as a function and Run tells whether the whole change went
        // through. The list of deleted keys is captured by reference, so it is read after Run has
        // returned.
        QVERIFY(change.Run(
            App().DBMailArchive, [&] { return DeleteArchiveRows(App().DBMailArchive, {"A1", "A2", "A3"}, deleted); },
            nullptr));
        // Three keys were asked for and two are reported: the caller learns from this list, not
        // from the result, that A2 was passed over.
        QCOMPARE(deleted, (QStringList{"A1", "A3"}));
        QCOMPARE(Column(App().DBMailArchive, QStringLiteral("SELECT Identifier FROM Archive")), QStringList{"A2"});
        QCOMPARE(Column(App().DBMailArchive, QStringLiteral("SELECT MailingIDTag FROM Extras")), QStringList{"A2"});
        QCOMPARE(Column(App().DBUserProfiles, QStringLiteral("SELECT EMailAddress FROM UserProfiles")), QStringList{"r@x.org"});
    }

    // Both rows may be deleted, but removing the extra of A2 is made to fail. A1 has no extras and
    // would go without trouble, so finding it afterwards shows that the two share one transaction.
    void archiveFailureKeepsEverything() {
        QVERIFY(RecordFixture::AddArchive(QStringLiteral("A1"), QStringLiteral("OK"), QStringLiteral("USER")));
        QVERIFY(RecordFixture::AddArchive(QStringLiteral("A2"), QStringLiteral("OK"), QStringLiteral("USER")));
        QVERIFY(App().DBMailArchive.Exec(QStringLiteral("INSERT INTO Extras (IDTag, MailingIDTag) VALUES ('e', 'A2')")));
        // RAISE(ABORT) makes the deleting statement fail with the text 'kept'. The trigger fires
        // per deleted row, so it needs the extra added above; without a matching row in Extras the
        // deletion would succeed.
        QVERIFY(App().DBMailArchive.Exec(QStringLiteral(
            "CREATE TRIGGER KeepExtras BEFORE DELETE ON Extras BEGIN SELECT RAISE(ABORT, 'kept'); END")));
        QStringList deleted{QStringLiteral("stale")};
        QString error;
        AsideChange change;
        QVERIFY(!change.Run(
            App().DBMailArchive, [&] { return DeleteArchiveRows(App().DBMailArchive, {"A1", "A2"}, deleted); }, &error));
        // Dropped ahead of the checks below: a failing check returns from the function at once,
        // and the trigger would stay in the shared file for the tests that follow.
        QVERIFY(App().DBMailArchive.Exec(QStringLiteral("DROP TRIGGER KeepExtras")));
        // The trigger's own text has to arrive here, which shows that the failure was the planned
        // one and not, say, a mistyped column.
        QVERIFY(error.contains(QStringLiteral("kept")));
        QCOMPARE(Column(App().DBMailArchive, QStringLiteral("SELECT Identifier FROM Archive ORDER BY 1")), (QStringList{"A1", "A2"}));
    }

    // Deleting a profile touches the profiles' file alone. The address is planted in two places of
    // the archive, an extra's Recipient and a mailing's RecipientsFailed, and both must still hold
    // it afterwards.
    void profilesLeaveCouponsAndRecipientLists() {
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("a@x.org")));
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("b@x.org")));
        // The last argument ends up in RecipientsFailed, in the form address and bar that the
        // final check reads back.
        QVERIFY(RecordFixture::AddArchive(QStringLiteral("A1"), QStringLiteral("OK"), QStringLiteral("USER"),
                                          QStringLiteral("None"), "2", "2", QString(), QStringLiteral("a@x.org|")));
        QVERIFY(App().DBMailArchive.Exec(QStringLiteral("INSERT INTO Extras (IDTag, MailingIDTag, Recipient) VALUES ('e', 'A1', 'a@x.org')")));
        AsideChange change;
        QVERIFY(change.Run(
            App().DBUserProfiles, [] { return DeleteProfileRows(App().DBUserProfiles, {"a@x.org"}); }, nullptr));
        QCOMPARE(Column(App().DBUserProfiles, QStringLiteral("SELECT EMailAddress FROM UserProfiles")), QStringList{"b@x.org"});
        QCOMPARE(Column(App().DBMailArchive, QStringLiteral("SELECT Recipient FROM Extras")), QStringList{"a@x.org"});
        QCOMPARE(Column(App().DBMailArchive, QStringLiteral("SELECT RecipientsFailed FROM Archive")), QStringList{"a@x.org|"});
    }

    // Each row gives the labels that exist and the key to delete. The labels are added both as
    // lists and as languages, so one table of cases serves both deletions.
    void refusals_data() {
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("key");
        // The key exists, but it is the sole row, and the last list or language may not go.
        QTest::newRow("last row") << QStringList{"News"} << "News";
        QTest::newRow("empty key") << QStringList{"News", "Offers"} << "";
        QTest::newRow("no such row") << QStringList{"News", "Offers"} << "Gone";
        // Keys are compared with regard to case: "news" is not "News", so this is a key without a
        // row.
        QTest::newRow("other letter case") << QStringList{"News", "Offers"} << "news";
    }
    void refusals() {
        QFETCH(QStringList, labels);
        QFETCH(QString, key);
        for (const QString& label : labels) {
            QVERIFY(RecordFixture::AddList(label));
            QVERIFY(RecordFixture::AddLanguage(label));
        }
        QCOMPARE(DeleteList(key), DeleteResult::Refused);
        // The replacement is the first label unless that is the key itself, then the last one. For
        // the key "Gone" it is "News", an existing language, so the refusal must come from the
        // key. With "News" as the single label both are the same, and no other choice exists.
        QCOMPARE(DeleteLanguage(key, labels.constFirst() == key ? labels.constLast() : labels.constFirst()),
                 DeleteResult::Refused);
        // A refusal leaves the number of rows as it was, here and in the languages below.
        QCOMPARE(Column(App().DBMailingLists, QStringLiteral("SELECT count(*) FROM Lists")), QStringList{QString::number(labels.size())});
        QCOMPARE(Column(App().DBMailingLanguages, QStringLiteral("SELECT count(*) FROM Languages")), QStringList{QString::number(labels.size())});
    }

    // Entries are cut out of a text, so the profiles cover the places where a cut can go wrong: in
    // the middle, twice in one text, as the sole entry, and next to a label that begins with the
    // same letters.
    void listDeletionRemovesWholeEntries() {
        for (const char* label : {"A", "B", "C", "News", "Newsletter"}) QVERIFY(RecordFixture::AddList(QString::fromLatin1(label)));
        // B stands between A and C with a state other than OK. After the deletion the neighbours
        // must join up as "A,OK,...|C,OPTOUT,...|", without a stray or missing bar.
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("abc@x.org"), "A,OK," + d + "|B,OPTIN," + d + "|C,OPTOUT," + d + "|"));
        // Two entries for the same list, first and last, with different states. Removing just the
        // first match would leave "B,OPTOUT,...|" behind.
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("twice@x.org"), "B,OK," + d + "|A,OK," + d + "|B,OPTOUT," + d + "|"));
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("only@x.org"), "B,OK," + d + "|"));
        // "Newsletter" starts with "News" and comes first, so a search for the bare label would
        // hit the wrong entry. It is put to use by the second deletion, further down.
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("news@x.org"), "Newsletter,OK," + d + "|News,OK," + d + "|"));
        // S1 goes to the list that is deleted and S2 to one that stays, so a deletion of all
        // scheduled mailings would be noticed.
        QVERIFY(RecordFixture::AddScheduled(QStringLiteral("S1"), QStringLiteral("1"), QStringLiteral("None"), QStringLiteral("B")));
        QVERIFY(RecordFixture::AddScheduled(QStringLiteral("S2"), QStringLiteral("1"), QStringLiteral("None"), QStringLiteral("A")));
        QVERIFY(RecordFixture::AddArchive(QStringLiteral("X"), QStringLiteral("OK"), QStringLiteral("USER")));
        // The archive records what was sent, and its TargetList is expected to keep the name of
        // the deleted list.
        QVERIFY(App().DBMailArchive.Exec(QStringLiteral("UPDATE Archive SET TargetList = 'B'")));
        QCOMPARE(DeleteList(QStringLiteral("B")), DeleteResult::Deleted);
        auto subs = [](const char* a) {
            return App().DBUserProfiles.SelectValue(QStringLiteral("SELECT SubscribedLists FROM UserProfiles WHERE EMailAddress = ?"),
                                                    {QString::fromLatin1(a)}).toString();
        };
        QCOMPARE(subs("abc@x.org"), "A,OK," + d + "|C,OPTOUT," + d + "|");
        QCOMPARE(subs("twice@x.org"), "A,OK," + d + "|");
        // A null and an empty QString compare equal, so this accepts either form of "no
        // subscriptions" in the column. The profile itself stays.
        QCOMPARE(subs("only@x.org"), QString());
        QCOMPARE(Column(App().DBScheduler, QStringLiteral("SELECT Identifier FROM Mailings")), QStringList{"S2"});
        QCOMPARE(Column(App().DBMailArchive, QStringLiteral("SELECT TargetList FROM Archive")), QStringList{"B"});
        // A second deletion on the same files, which also shows that the first run has let go of
        // them.
        QCOMPARE(DeleteList(QStringLiteral("News")), DeleteResult::Deleted);
        QCOMPARE(subs("news@x.org"), "Newsletter,OK," + d + "|");
    }

    // The run changes three files: lists, profiles and scheduled mailings. A failure in one of
    // them must take back the changes in the other two.
    void listDeletionIsAllOrNothing() {
        QVERIFY(RecordFixture::AddList(QStringLiteral("A")) && RecordFixture::AddList(QStringLiteral("B")));
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("p@x.org"), "B,OK," + d + "|"));
        QVERIFY(RecordFixture::AddScheduled(QStringLiteral("S1"), QStringLiteral("1"), QStringLiteral("None"), QStringLiteral("B")));
        QVERIFY(App().DBUserProfiles.Exec(QStringLiteral(
            "CREATE TRIGGER Keep BEFORE UPDATE ON UserProfiles BEGIN SELECT RAISE(ABORT, 'kept'); END")));
        QString error;
        // Failed and not Refused: the check before the run finds nothing against the deletion, as
        // A would remain, and the error arises in the run itself.
        QCOMPARE(DeleteList(QStringLiteral("B"), &error), DeleteResult::Failed);
        QVERIFY(App().DBUserProfiles.Exec(QStringLiteral("DROP TRIGGER Keep")));
        QVERIFY(error.contains(QStringLiteral("kept")));
        // List, scheduled mailing and subscription are looked at in turn, one per file, since each
        // could have been left half done by itself.
        QCOMPARE(Column(App().DBMailingLists, QStringLiteral("SELECT Label FROM Lists ORDER BY 1")), (QStringList{"A", "B"}));
        QCOMPARE(Column(App().DBScheduler, QStringLiteral("SELECT Identifier FROM Mailings")), QStringList{"S1"});
        QCOMPARE(Column(App().DBUserProfiles, QStringLiteral("SELECT SubscribedLists FROM UserProfiles")),
                 QStringList{"B,OK," + d + "|"});
    }

    // The default mark moves to the replacement when the deleted language had it, and otherwise
    // stays where it is.
    void languageDeletionMovesEverything_data() {
        QTest::addColumn<bool>("wasDefault");
        QTest::newRow("default") << true;
        QTest::newRow("not default") << false;
    }
    void languageDeletionMovesEverything() {
        QFETCH(bool, wasDefault);
        QVERIFY(RecordFixture::AddLanguage(QStringLiteral("English"), wasDefault));
        QVERIFY(RecordFixture::AddLanguage(QStringLiteral("German")));
        // French is the default whenever English is not, so there is exactly one default in both
        // cases before the deletion.
        QVERIFY(RecordFixture::AddLanguage(QStringLiteral("French"), !wasDefault));
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("a@x.org"), QString(), QStringLiteral("OK"), 100, "A", "B", QStringLiteral("English")));
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("b@x.org"), QString(), QStringLiteral("OK"), 100, "A", "B", QStringLiteral("French")));
        QVERIFY(RecordFixture::AddScheduled(QStringLiteral("S1"), QStringLiteral("1"), QStringLiteral("None"), QStringLiteral("News"), QStringLiteral("English")));
        // German takes over. French is neither deleted nor the replacement, so nothing about it
        // may change.
        QCOMPARE(DeleteLanguage(QStringLiteral("English"), QStringLiteral("German")), DeleteResult::Deleted);
        // Label and mark are joined into one text per row. With English as the default the mark
        // goes to German, giving "FrenchFALSE" and "GermanTRUE"; otherwise French keeps it and
        // German stays at FALSE.
        QCOMPARE(Column(App().DBMailingLanguages, QStringLiteral("SELECT Label || DefaultLanguage FROM Languages ORDER BY Label")),
                 (wasDefault ? QStringList{"FrenchFALSE", "GermanTRUE"} : QStringList{"FrenchTRUE", "GermanFALSE"}));
        QCOMPARE(Column(App().DBUserProfiles, QStringLiteral("SELECT Language FROM UserProfiles ORDER BY EMailAddress")),
                 (QStringList{"German", "French"}));
        QCOMPARE(Column(App().DBScheduler, QStringLiteral("SELECT Language FROM Mailings")), QStringList{"German"});
    }

    // A call that finds no row still succeeds. The result says whether the statement ran, removed
    // whether a row went, so a caller has to look at both.
    void rowByKey() {
        QVERIFY(RecordFixture::AddTemplate(QStringLiteral("One")) && RecordFixture::AddTemplate(QStringLiteral("Two")));
        bool removed = false;
        QVERIFY(DeleteRow(App().DBMailingTemplates, QStringLiteral("Templates"), QStringLiteral("Label"), QStringLiteral("Two"), removed, nullptr));
        QVERIFY(removed);
        // The same key once more. removed is still true from the first call, so the check after
        // this one also shows that the call sets it back to false.
        QVERIFY(DeleteRow(App().DBMailingTemplates, QStringLiteral("Templates"), QStringLiteral("Label"), QStringLiteral("Two"), removed, nullptr));
        QVERIFY(!removed);
        QCOMPARE(Column(App().DBMailingTemplates, QStringLiteral("SELECT Label FROM Templates")), QStringList{"One"});
    }

    // ---- Deletions on the pages -------------------------------------------------------------

    void archivePageRenumbersAndKeepsActive() {
        // Four records in three states; A1 and A4 are never marked, A2 can go and A3 is ACTIVE.
        QVERIFY(RecordFixture::AddArchive(QStringLiteral("A1"), QStringLiteral("OK"), QStringLiteral("USER")));
        QVERIFY(RecordFixture::AddArchive(QStringLiteral("A2"), QStringLiteral("PAUSED"), QStringLiteral("USER")));
        QVERIFY(RecordFixture::AddArchive(QStringLiteral("A3"), QStringLiteral("ACTIVE"), QStringLiteral("USER")));
        QVERIFY(RecordFixture::AddArchive(QStringLiteral("A4"), QStringLiteral("OK"), QStringLiteral("SCHED")));
        WMain* w = fixture->window;
        const auto& ui = fixture->ui();
        QVERIFY(w->RefreshTabs({.archive = true}));
        auto* page = w->PageObject<ArchivePage>();
        // Rows are found by key and not by a fixed number, so the test doesn't depend on the order
        // in which the page lists them.
        Mark(ui.Tab5LBRecords, {page->RowOfKey("A2"), page->RowOfKey("A3")});
        DialogueAnswers answers;
        // Answers are queued before the action that asks. The number is the button: 1 goes on with
        // the deletion, 2 cancels it.
        answers.Queue({1});
        QVERIFY(page->DeleteArchiveRecords());
        // The call returns before the work is finished, so the status line is polled. The table
        // and the widgets are compared after that; read earlier, they could still show the old
        // state.
        QTRY_COMPARE(ui.Tab5STRecordStatistics->text(), SayProject::StatusRecordsDeleted());
        QCOMPARE(Column(App().DBMailArchive, QStringLiteral("SELECT Identifier FROM Archive ORDER BY 1")), (QStringList{"A1", "A3", "A4"}));
        QCOMPARE(ui.Tab5LBRecords->rowCount(), 3);
        QStringList numbers;
        // The first column holds the running number followed by more text, so the part before the
        // first blank is taken. After A2 has gone the numbers must close up to 1, 2, 3 without a
        // gap.
        for (const QString& text : RecordFixture::Column(ui.Tab5LBRecords, 0)) numbers << text.section(u' ', 0, 0);
        QCOMPARE(numbers, (QStringList{"1", "2", "3"}));
        QCOMPARE(ui.Tab5STDBContents->text(), RecordPages::CountText(3));
        QCOMPARE(ui.Tab5STRecordStatistics->text(), SayProject::StatusRecordsDeleted());
        // Cancel changes nothing.
        Mark(ui.Tab5LBRecords, {0});
        // A cancelled question makes the call return false, so there is nothing to wait for before
        // the row count is compared.
        answers.Queue({2});
        QVERIFY(!page->DeleteArchiveRecords());
        QCOMPARE(ui.Tab5LBRecords->rowCount(), 3);
    }

    // After a deletion the page selects a row near the gap. The rows cover both ends of the list,
    // its middle, an empty result, and the step from 100 marked profiles to 101, from which on the
    // selection isn't compared.
    void profileDeletionBoundary_data() {
        QTest::addColumn<int>("rows");
        // A code rather than a plain count: 1 marks row 0, 2 marks rows 2 and 3, -1 the last row,
        // 0 all rows, and any other number that many rows from the top.
        QTest::addColumn<int>("marked");
        // The row expected to be selected afterwards, counted in the shortened list; with -1 the
        // selection isn't compared.
        QTest::addColumn<int>("selected");
        QTest::newRow("first") << 5 << 1 << 0;   // marks row 0: row 0 (the old row 1) is shown
        QTest::newRow("middle") << 10 << 2 << 3; // marks rows 2,3: the old sixth row is shown
        QTest::newRow("last") << 5 << -1 << 3;   // marks the last: the new last row
        QTest::newRow("all") << 4 << 0 << -1;
        QTest::newRow("100 in place") << 120 << 100 << 19;  // no row 100 below the last marked: the new last
        QTest::newRow("101 reloaded") << 120 << 101 << -1;
    }
    void profileDeletionBoundary() {
        QFETCH(int, rows);
        QFETCH(int, marked);
        QFETCH(int, selected);
        // One transaction around all the insertions, so that 120 profiles don't each need a commit
        // of their own.
        QVERIFY(App().DBUserProfiles.Begin());
        // The number is padded to three digits so that sorting by text gives the order of
        // insertion: p002 comes before p010, whereas "p2" would come after "p10".
        for (int i = 0; i < rows; ++i)
            QVERIFY(RecordFixture::AddProfile(QStringLiteral("p%1@x.org").arg(i, 3, 10, QLatin1Char('0'))));
        QVERIFY(App().DBUserProfiles.Commit());
        WMain* w = fixture->window;
        const auto& ui = fixture->ui();
        QVERIFY(w->RefreshTabs({.userProfiles = true}));
        // The profile list must be read in full first, as the marks and the expected row are given
        // by row number.
        QVERIFY(RecordFixture::ProfileListRead());
        // Fixes the order by address, so that row i shows profile i.
        ui.Tab3LBRecords->sortByColumn(1, Qt::AscendingOrder);
        QList<int> mark;
        QString shownAfter;
        if (marked == 1) mark = {0};
        else if (marked == 2) mark = {2, 3};
        else if (marked == -1) mark = {rows - 1};
        else if (marked == 0) for (int i = 0; i < rows; ++i) mark << i;
        else for (int i = 0; i < marked; ++i) mark << i;
        // The old row that is shown afterwards: k rows below the last marked one, or the new last.
        const int k = int(mark.size());
        // Worked for "middle": rows 2 and 3 are marked, k is 2, and 3 + 2 = 5 is below 10, so old
        // row 5 is shown, which becomes row 3 once two rows above it are gone. For "last" with 5
        // rows, 4 + 1 is past the end and the marked row is itself the last, so old row 3 follows.
        // For 100 of 120, 99 + 100 is past the end and old row 119 becomes row 19.
        const int oldShown = mark.constLast() + k < rows ? mark.constLast() + k : (rows - 1 == mark.constLast() ? rows - 2 : rows - 1);
        // The address is read before the deletion, while the old row numbers still hold.
        if (selected >= 0) shownAfter = RecordPages::CellText(ui.Tab3LBRecords, oldShown, 1);
        Mark(ui.Tab3LBRecords, mark);
        DialogueAnswers answers;
        answers.Queue({1});
        QVERIFY(w->PageObject<UserProfilesPage>()->DeleteUserProfileRecords());
        QTRY_COMPARE(ui.Tab3STStatus->text(), SayProject::StatusProfilesDeleted());
        QCOMPARE(App().DBUserProfiles.SelectValue(QStringLiteral("SELECT count(*) FROM UserProfiles")).toInt(), rows - mark.size());
        QCOMPARE(ui.Tab3LBRecords->rowCount(), rows - mark.size());
        QCOMPARE(ui.Tab3STStatus->text(), SayProject::StatusProfilesDeleted());
        if (selected >= 0) {
            // Both the row and the address behind it are compared: the right row number alone
            // would not show that the page has also moved its key to the new record.
            QCOMPARE(RecordPages::SelectedRow(ui.Tab3LBRecords), selected);
            QCOMPARE(w->DBStatus.value(QStringLiteral("DBKeyFieldTabUserProfiles")).toString(), shownAfter);
        } else if (marked == 0) {
            // With no profile left the page has no selected entry, which it keeps as -1, and its
            // count shows zero.
            QCOMPARE(w->DBStatus.value(QStringLiteral("SelectedEntryTabUserProfiles")).toInt(), -1);
            QCOMPARE(ui.Tab3STDBContents->text(), RecordPages::CountText(0));
        }
    }

    // The middle of three templates is deleted on its page. The list, its numbers, the page's key
    // and the choice of templates on another tab must all follow.
    void templateRowRemovedByKey() {
        // Added in alphabetical order, the order in which the list is expected to show them: Three
        // lies between One and Two.
        for (const char* label : {"One", "Three", "Two"}) QVERIFY(RecordFixture::AddTemplate(QString::fromLatin1(label)));
        WMain* w = fixture->window;
        const auto& ui = fixture->ui();
        QVERIFY(w->RefreshTabs({.templates = true}));
        auto* page = w->PageObject<TemplatesPage>();
        // The selected row is Three; the shown record (the page's key) is Three too.
        RecordPages::SelectRow(ui.Tab7LBRecords, page->RowOfKey("Three"));
        QVERIFY(w->ShowRecord(MainPage::Templates, QStringLiteral("Three")));
        DialogueAnswers answers;
        answers.Queue({1});
        QVERIFY(page->DeleteTemplateRecord());
        QTRY_COMPARE(ui.Tab7STStatus->text(), SayProject::StatusRecordDeleted());
        QCOMPARE(RecordFixture::Column(ui.Tab7LBRecords, 1), (QStringList{"One", "Two"}));
        QCOMPARE(RecordFixture::Column(ui.Tab7LBRecords, 0), (QStringList{"1", "2"}));
        QCOMPARE(ui.Tab7STDBContents->text(), RecordPages::CountText(2));
        QCOMPARE(ui.Tab7STStatus->text(), SayProject::StatusRecordDeleted());
        // Two has moved up into the place of Three and is now the record shown, so the page's key
        // no longer names a template that is gone.
        QCOMPARE(w->DBStatus.value(QStringLiteral("DBKeyFieldTabTemplates")).toString(), QStringLiteral("Two"));
        // The popup on the other tab offers templates for a mailing and must not go on offering
        // the deleted one.
        QVERIFY(!RecordFixture::PopupEntries(ui.Tab2PMMailingTemplate).contains(QStringLiteral("Three")));
    }

    // The same deletion is tried twice on one page: first with a trigger that makes it fail, then
    // without. The second try shows that the failure has left the page and the files ready for
    // work.
    void listPageFailureShowsError() {
        QVERIFY(RecordFixture::AddList(QStringLiteral("A")) && RecordFixture::AddList(QStringLiteral("B")));
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("p@x.org"), "B,OK," + d + "|"));
        WMain* w = fixture->window;
        const auto& ui = fixture->ui();
        QVERIFY(w->RefreshTabs({.lists = true}));
        auto* page = w->PageObject<MailingListsPage>();
        RecordPages::SelectRow(ui.Tab4LBRecords, page->RowOfKey("B"));
        QVERIFY(w->ShowRecord(MainPage::MailingLists, QStringLiteral("B")));
        QVERIFY(App().DBUserProfiles.Exec(QStringLiteral(
            "CREATE TRIGGER Keep BEFORE UPDATE ON UserProfiles BEGIN SELECT RAISE(ABORT, 'kept'); END")));
        DialogueAnswers answers;
        // One answer is enough here, as no mailing is scheduled for the list; with one there is a
        // second question.
        answers.Queue({1});
        // Started; the run's end shows the failure.
        QVERIFY(page->DeleteListRecord());
        // The trigger may go only after the run has ended. Dropped sooner, it could let the run
        // through and the failure would not happen.
        QTRY_VERIFY(!page->TaskRunning());
        QVERIFY(App().DBUserProfiles.Exec(QStringLiteral("DROP TRIGGER Keep")));
        QCOMPARE(ui.Tab4STStatus->text(), SayProject::StatusRecordUpdateFailed());
        // The buttons are locked while a run works, so the failed end has to release them as the
        // successful one does.
        QVERIFY(ui.Tab4BBDeleteRecord->isEnabled() && ui.Tab4BBTasks->isEnabled());
        QCOMPARE(RecordFixture::Column(ui.Tab4LBRecords, 1), (QStringList{"A", "B"}));
        QCOMPARE(Column(App().DBMailingLists, QStringLiteral("SELECT Label FROM Lists ORDER BY 1")), (QStringList{"A", "B"}));
        answers.Queue({1});
        QVERIFY(page->DeleteListRecord());
        QTRY_VERIFY(!page->TaskRunning());
        QCOMPARE(ui.Tab4STStatus->text(), SayProject::StatusRecordDeleted());
        QCOMPARE(RecordFixture::Column(ui.Tab4LBRecords, 1), QStringList{"A"});
        // The popup for choosing a list follows as well. With A as the sole list left, the next
        // deletion is turned down before any dialogue, which is why no answer is queued for it.
        QCOMPARE(RecordFixture::PopupEntries(ui.Tab2PMMailingList), QStringList{"A"});
        // The last list stays, without a question.
        QVERIFY(!page->DeleteListRecord());
    }

    // A language's deletion that fails says why and what stands: nothing of it is kept.
    void languagePageFailureSaysWhatStands() {
        QVERIFY(RecordFixture::AddLanguage(QStringLiteral("English"), true));
        QVERIFY(RecordFixture::AddLanguage(QStringLiteral("German")));
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("a@x.org"), QString(), QStringLiteral("OK"), 100, "A", "B",
                                          QStringLiteral("English")));
        WMain* w = fixture->window;
        const auto& ui = fixture->ui();
        QVERIFY(w->RefreshTabs({.languages = true}));
        auto* page = w->PageObject<LanguagesPage>();
        RecordPages::SelectRow(ui.Tab6LBRecords, page->RowOfKey("English"));
        QVERIFY(w->ShowRecord(MainPage::Languages, QStringLiteral("English")));
        QVERIFY(App().DBUserProfiles.Exec(QStringLiteral(
            "CREATE TRIGGER Keep BEFORE UPDATE ON UserProfiles BEGIN SELECT RAISE(ABORT, 'kept'); END")));
        // The trigger stays in force until the function returns, and it is dropped also when a
        // check fails on the way. The result is ignored, as nothing could be done about it there.
        const auto dropTrigger = qScopeGuard([] { (void)App().DBUserProfiles.Exec(QStringLiteral("DROP TRIGGER Keep")); });
        DialogueAnswers answers;
        answers.Queue({1, 1});  // delete, with "German" as the replacement
        QVERIFY(page->DeleteLanguageRecord());
        // The deletion goes on in steps after the call has returned; the message is complete once
        // they have ended.
        QTRY_VERIFY(!page->StepsUnderWay());
        const QString status = ui.Tab6STStatus->text();
        // The reason stands in brackets in the middle, so beginning and end are compared in full
        // and the trigger's text is looked for in between. The wording around that text belongs to
        // the database and isn't fixed here.
        QVERIFY2(status.startsWith(u"The language could not be deleted (") && status.contains(u"kept") &&
                     status.endsWith(u"It stays, and its profiles and scheduled mailings keep it."),
                 qPrintable(status));
        QCOMPARE(Column(App().DBMailingLanguages, QStringLiteral("SELECT Label FROM Languages ORDER BY 1")),
                 (QStringList{"English", "German"}));
        QCOMPARE(Column(App().DBUserProfiles, QStringLiteral("SELECT Language FROM UserProfiles")), QStringList{"English"});
        // The failed end gives the button back, so the user can try again.
        QVERIFY(ui.Tab6BBDeleteRecord->isEnabled());
    }

    // The deletion's first question says what goes with the list: its members'
    // subscriptions, each member counted once whatever the state of its entry, and the
    // paused mailings to it in the archive, which would find nobody to be sent to. The
    // members come from the profiles the profile page holds, or are counted aside. A
    // count of thousands has its thousands separator.
    void listDeletionSaysWhatGoes_data() {
        QTest::addColumn<QStringList>("subscriptions");
        QTest::addColumn<int>("members");  // further members, added at once
        QTest::addColumn<int>("paused");
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("facts");
        // Three of these six count for News: the first with OK, the second with OPTIN behind an
        // entry for Offers, and the third with OPTOUT. The fourth has no entry for it, Newsletter
        // is a different label, and an entry in the state LATER isn't counted.
        const QStringList mixed{"News,OK," + d + "|", "Offers,OK," + d + "|News,OPTIN," + d + "|",
                                "News,OPTOUT," + d + "|", "Offers,OK," + d + "|", "Newsletter,OK," + d + "|",
                                "News,LATER," + d + "|"};
        const QString many = "3 members of the list lose their subscription to it.\n2 paused mailings to the list "
                             "in the mailing archive will not be sent on.";
        // The singular changes the verbs as well as the nouns, hence a row with exactly one of
        // each.
        QTest::newRow("one member, one paused mailing")
            << QStringList{"News,OK," + d + "|"} << 0 << 1 << false
            << "1 member of the list loses the subscription to it.\n1 paused mailing to the list in the mailing "
               "archive will not be sent on.";
        QTest::newRow("members of every state, counted aside") << mixed << 0 << 2 << false << many;
        // The same data and the same expected text as the row before; the counts must not depend
        // on where the members are taken from.
        QTest::newRow("members of every state, held by the profile page") << mixed << 0 << 2 << true << many;
        // The one profile given and 1233 further ones make 1,234. Without a paused mailing the
        // second line is missing altogether and doesn't say 0.
        QTest::newRow("thousands of members") << QStringList{"News,OK," + d + "|"} << 1233 << 0 << false
                                              << "1,234 members of the list lose their subscription to it.";
    }
    void listDeletionSaysWhatGoes() {
        QFETCH(QStringList, subscriptions);
        QFETCH(int, members);
        QFETCH(int, paused);
        QFETCH(bool, held);
        QFETCH(QString, facts);
        QVERIFY(RecordFixture::AddList(QStringLiteral("News")) && RecordFixture::AddList(QStringLiteral("Offers")));
        // Profiles that another program wrote are held by the profile page again only once
        // it has followed them, or read them anew (its looks at the file held here).
        QTimer* look = fixture->window->PageObject<UserProfilesPage>()->findChild<QTimer*>(QStringLiteral("ListFollowLook"));
        QVERIFY(look);
        // Stopped so that the page doesn't pick up the foreign change by a look of its own while
        // the data is being built.
        look->stop();
        // The timer belongs to the window that all tests share, so it is started again on every
        // way out of the function.
        const auto looking = qScopeGuard([look] { look->start(); });
        {
            // A second connection to the same file stands for another program. The inserted row is
            // deleted again, so no data remains, but the file has been changed from outside. The
            // block closes the connection before the test goes on.
            Database other;
            QVERIFY(other.Open(App().DBUserProfiles.DatabaseFile(), App().DatabaseKey));
            QVERIFY(ProfileRowsByHand::Exec(other, QStringLiteral("INSERT INTO UserProfiles (EMailAddress) VALUES ('gone@x.org')")));
            QVERIFY(ProfileRowsByHand::Exec(other, QStringLiteral("DELETE FROM UserProfiles")));
        }
        for (int i = 0; i < subscriptions.size(); ++i)
            QVERIFY(RecordFixture::AddProfile(QStringLiteral("p%1@x.org").arg(i), subscriptions[i]));
        // The recursive part begins with row 1 whatever the limit is, so a limit of 0 would still
        // add one profile; hence the condition.
        if (members > 0)
            QVERIFY(ProfileRowsByHand::Exec(
                App().DBUserProfiles,
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                               "INSERT INTO UserProfiles (EMailAddress, SubscribedLists, ProfileStatus) "
                               "SELECT 'm' || i || '@x.org', 'News,OK,%1|', 'OK' FROM n").arg(d),
                {members}));
        for (int i = 0; i < paused; ++i)
            QVERIFY(RecordFixture::AddArchive(QStringLiteral("P%1").arg(i), QStringLiteral("PAUSED"), QStringLiteral("USER")));
        // Neither a finished mailing to the list nor a paused one to another list goes with it.
        QVERIFY(RecordFixture::AddArchive(QStringLiteral("Done"), QStringLiteral("OK"), QStringLiteral("USER")));
        // Paused, but moved to the list Offers by the update below. If the target were left out of
        // the count, it would raise the number of paused mailings by one.
        QVERIFY(RecordFixture::AddArchive(QStringLiteral("Other"), QStringLiteral("PAUSED"), QStringLiteral("USER")));
        QVERIFY(App().DBMailArchive.Exec(QStringLiteral("UPDATE Archive SET TargetList = 'Offers' WHERE Identifier = 'Other'")));
        WMain* w = fixture->window;
        // The profile page is refreshed just when it is meant to hold the profiles, so this flag
        // decides which of the two ways of counting is used.
        QVERIFY(w->RefreshTabs({.userProfiles = held, .lists = true}));
        QVERIFY(RecordFixture::ProfileListRead());
        // Makes sure that the intended way is the one tested: either the page has the members at
        // hand, or it has nothing and they must be counted from the file. Both give the same text,
        // so a mix-up would not show in the message.
        if (held) QTRY_VERIFY(PageServices::HeldMemberCounts(QStringLiteral("News")));
        else QVERIFY(!PageServices::HeldMemberCounts(QStringLiteral("News")));
        auto* page = w->PageObject<MailingListsPage>();
        RecordPages::SelectRow(fixture->ui().Tab4LBRecords, page->RowOfKey(QStringLiteral("News")));
        QVERIFY(w->ShowRecord(MainPage::MailingLists, QStringLiteral("News")));
        DialogueAnswers answers;
        // Cancelled, since the question is what is tested here and the list has to stay.
        answers.Queue({2});
        QVERIFY(!page->DeleteListRecord());
        // Exactly one message: the usual question, a line break, then the facts. Comparing the
        // whole list also rules out a second dialogue after the cancel.
        QCOMPARE(answers.messages, QStringList{SayProject::WindowDeleteRecordMessage() + u'\n' + facts});
        QCOMPARE(Column(App().DBMailingLists, QStringLiteral("SELECT count(*) FROM Lists")), QStringList{"2"});
        // The page answers again, its status line empty.
        QVERIFY(fixture->ui().Tab4LBRecords->isEnabled() && fixture->ui().Tab4STStatus->text().isEmpty());
    }

    // A list with many members goes in steps: while the run works the window answers,
    // the status line counts the profiles done and the list with its entries and
    // scheduled mailings is still whole for every other reader until the last step
    // commits; at the end all are gone.
    void listDeletionRunsInStepsWithProgress() {
        // Large enough for the run to need many steps, so that looks can fall in between and the
        // count in the status line can be seen to grow.
        constexpr int kMembers = 5000;
        QVERIFY(RecordFixture::AddList(QStringLiteral("A")) && RecordFixture::AddList(QStringLiteral("B")));
        // Each profile is a member of both lists. Both places marked %1 get the same time, and
        // afterwards the entry for A must be left unchanged in all of them.
        QVERIFY(ProfileRowsByHand::Exec(
            App().DBUserProfiles,
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "INSERT INTO UserProfiles (EMailAddress, SubscribedLists, ProfileStatus) "
                           "SELECT 'm' || i || '@x.org', 'A,OK,%1|B,OK,%1|', 'OK' FROM n")
                .arg(d),
            {kMembers}));
        QVERIFY(RecordFixture::AddScheduled(QStringLiteral("S1"), QStringLiteral("1"), QStringLiteral("None"), QStringLiteral("B")));
        WMain* w = fixture->window;
        const auto& ui = fixture->ui();
        QVERIFY(w->RefreshTabs({.lists = true}));
        auto* page = w->PageObject<MailingListsPage>();
        RecordPages::SelectRow(ui.Tab4LBRecords, page->RowOfKey("B"));
        QVERIFY(w->ShowRecord(MainPage::MailingLists, QStringLiteral("B")));

        // Looked at between the steps: the status line and what the other connections see.
        QStringList shown;
        // wholeMeanwhile falls at the first look that doesn't fit. committedMeanwhile remembers
        // that the list was seen gone, after which seeing it again counts as wrong too. That the
        // commit is caught by a look isn't required, as the task may end before the next one.
        bool wholeMeanwhile = true, committedMeanwhile = false;
        QString odd;  // the first look that found the list neither whole nor gone
        // Declared after the variables that its handler holds by reference, so it is destroyed
        // before them.
        QTimer look;
        // An interval of 0 fires whenever the event loop has dealt with what is waiting, which
        // puts the looks between the steps of the run.
        look.setInterval(0);
        connect(&look, &QTimer::timeout, this, [&] {
            // Looks before the start and after the end of the run say nothing about it and are
            // left out.
            if (!page->TaskRunning()) return;
            shown << ui.Tab4STStatus->text();
            // The two files are read one after the other, and the commit may come between
            // the two reads: the list is read again after the mailings, and a look during
            // which it changed says nothing about the two together.
            const QStringList listBefore =
                Column(App().DBMailingLists, QStringLiteral("SELECT count(*) FROM Lists WHERE Label = 'B'"));
            // The mailings lie in another file than the list. Seen over their own connections, the
            // pair must read 1,1 before the commit and 0,0 after it; 1,0 or 0,1 would be a
            // half-done deletion.
            const QStringList mailings = Column(App().DBScheduler, QStringLiteral("SELECT count(*) FROM Mailings"));
            const QStringList listAfter =
                Column(App().DBMailingLists, QStringLiteral("SELECT count(*) FROM Lists WHERE Label = 'B'"));
            if (listBefore != listAfter) return;
            const QStringList seen = listBefore + mailings;
            // Whole until the last step commits, then gone together.
            if (seen == QStringList{"0", "0"}) committedMeanwhile = true;
            else if (seen != QStringList{"1", "1"} || committedMeanwhile) {
                // Keeps the first misfit alone, as later looks would often just repeat it.
                if (wholeMeanwhile) odd = seen.join(u',') + (committedMeanwhile ? " after the commit" : "");
                wholeMeanwhile = false;
            }
        });
        DialogueAnswers answers;
        answers.Queue({1, 1});  // delete, and with its scheduled mailing
        look.start();
        QVERIFY(page->DeleteListRecord());
        // The call has returned while the run is still going: the event loop drives the steps, and
        // the window can answer in the meantime.
        QVERIFY(page->TaskRunning());
        // Locked so that no second deletion or other task on the lists can be started during the
        // run.
        QVERIFY(!ui.Tab4BBDeleteRecord->isEnabled() && !ui.Tab4BBTasks->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!page->TaskRunning(), 60000);
        look.stop();
        QVERIFY2(wholeMeanwhile, qPrintable(odd));
        // The count of profiles done grew in the status line.
        QStringList counts;
        // The waiting text followed by a blank carries a count; the bare text doesn't and is
        // skipped. Repeated texts are dropped, so two entries mean that the count has really
        // changed.
        for (const QString& text : std::as_const(shown))
            if (text.startsWith(SayProject::PleaseWaitDBAccess() + u' ') && !counts.contains(text)) counts << text;
        QVERIFY2(counts.size() >= 2, qPrintable(shown.join(u'\n')));
        QCOMPARE(ui.Tab4STStatus->text(), SayProject::StatusRecordDeleted());
        QCOMPARE(RecordFixture::Column(ui.Tab4LBRecords, 1), QStringList{"A"});
        QCOMPARE(Column(App().DBMailingLists, QStringLiteral("SELECT Label FROM Lists")), QStringList{"A"});
        QCOMPARE(Column(App().DBScheduler, QStringLiteral("SELECT count(*) FROM Mailings")), QStringList{"0"});
        // DISTINCT folds all 5000 profiles into one row as long as they agree; a single profile
        // passed over would add a second row.
        QCOMPARE(Column(App().DBUserProfiles, QStringLiteral("SELECT DISTINCT SubscribedLists FROM UserProfiles")),
                 QStringList{"A,OK," + d + "|"});
        QVERIFY(ui.Tab4BBTasks->isEnabled());
    }

    // A deletion stopped between its steps (the page closed, the program quit) leaves
    // everything as it was.
    void stoppedListDeletionChangesNothing() {
        QVERIFY(RecordFixture::AddList(QStringLiteral("A")) && RecordFixture::AddList(QStringLiteral("B")));
        // A thousand profiles with B as their sole entry, so each one would be changed if the run
        // went on to its end.
        QVERIFY(ProfileRowsByHand::Exec(
            App().DBUserProfiles,
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                           "INSERT INTO UserProfiles (EMailAddress, SubscribedLists) "
                           "SELECT 'm' || i || '@x.org', 'B,OK,%1|' FROM n")
                .arg(d)));
        QVERIFY(RecordFixture::AddScheduled(QStringLiteral("S1"), QStringLiteral("1"), QStringLiteral("None"), QStringLiteral("B")));
        {
            // The run is driven by hand here and not by the page, so that it can be dropped at a
            // known point. The block ends its life: destroying it while it is under way is the
            // stop being tested.
            ListSubscriptionRun run(App().DBUserProfiles, App().DBMailingLists, &App().DBScheduler);
            ListSubscriptionTask task;
            task.kind = ListSubscriptionTask::Kind::Delete;
            task.label = QStringLiteral("B");
            QVERIFY(run.Begin(task));
            // Steps until some slices are through; the slice that may end the pass has a
            // step of its own, so the task is still under way.
            while (run.ProfilesDone() < 2 * ListSubscriptionRun::kRowsPerStep) QVERIFY(run.Step());
            // Work has been done and work is left. Without this the block might end after a
            // finished pass, and the unchanged tables would prove less.
            QVERIFY(run.ProfilesDone() < 1000);
            QVERIFY(run.CurrentState() == ListSubscriptionRun::State::Running);
        }
        // The count of runs under way must not keep the dropped one, or later tasks would be held
        // off by a run that no longer exists.
        QVERIFY(!ListSubscriptionRun::AnyRunning());
        QCOMPARE(Column(App().DBMailingLists, QStringLiteral("SELECT Label FROM Lists ORDER BY 1")), (QStringList{"A", "B"}));
        QCOMPARE(Column(App().DBScheduler, QStringLiteral("SELECT Identifier FROM Mailings")), QStringList{"S1"});
        // At least two slices of profiles had been worked on by then, and all of them must be back
        // to their old text.
        QCOMPARE(Column(App().DBUserProfiles, QStringLiteral("SELECT DISTINCT SubscribedLists FROM UserProfiles")),
                 QStringList{"B,OK," + d + "|"});
        // The connection is free again: the files are no longer attached.
        for (const DatabaseRow& row : App().DBUserProfiles.Select(QStringLiteral("PRAGMA database_list")))
            QVERIFY2(row.Text(QStringLiteral("name")) == u"main" || row.Text(QStringLiteral("name")) == u"temp",
                     qPrintable(row.Text(QStringLiteral("name"))));
    }

    // Two dialogues follow each other, the question and the choice of a replacement. Cancelling
    // the second must be as good as cancelling the first: the deletion hasn't begun by then.
    void languagePageAsksForReplacement() {
        QVERIFY(RecordFixture::AddLanguage(QStringLiteral("English"), true));
        QVERIFY(RecordFixture::AddLanguage(QStringLiteral("German")));
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("a@x.org")));
        WMain* w = fixture->window;
        const auto& ui = fixture->ui();
        QVERIFY(w->RefreshTabs({.languages = true}));
        auto* page = w->PageObject<LanguagesPage>();
        RecordPages::SelectRow(ui.Tab6LBRecords, page->RowOfKey("English"));
        QVERIFY(w->ShowRecord(MainPage::Languages, QStringLiteral("English")));
        DialogueAnswers answers;
        answers.Queue({1, 2});  // delete, then cancel the replacement
        QVERIFY(!page->DeleteLanguageRecord());
        // The kinds are collected in the order shown: "two" is the question with two buttons,
        // "replace" the choice of another language.
        QCOMPARE(answers.kinds, (QStringList{"two", "replace"}));
        QCOMPARE(Column(App().DBMailingLanguages, QStringLiteral("SELECT count(*) FROM Languages")), QStringList{"2"});
        // The same deletion again, this time with both answered by 1; German is the one language
        // left to choose.
        answers.Queue({1, 1});
        QVERIFY(page->DeleteLanguageRecord());
        // Shown once the deletion is on the disk.
        QTRY_COMPARE_WITH_TIMEOUT(ui.Tab6STStatus->text(), SayProject::StatusRecordDeleted(), TestBudget(10000));
        // English was the default, so German has taken over that mark together with the profile.
        QCOMPARE(Column(App().DBMailingLanguages, QStringLiteral("SELECT Label || DefaultLanguage FROM Languages")), QStringList{"GermanTRUE"});
        QCOMPARE(Column(App().DBUserProfiles, QStringLiteral("SELECT Language FROM UserProfiles")), QStringList{"German"});
        QCOMPARE(RecordFixture::PopupEntries(ui.Tab2PMMailingLanguage), QStringList{"German"});
    }

    // While an import runs, the three pages turn a deletion down with a plain message. Each has a
    // record shown or marked first, so the refusal can't come from a lack of something to delete.
    void busyRefusal() {
        QVERIFY(RecordFixture::AddList(QStringLiteral("A")) && RecordFixture::AddList(QStringLiteral("B")));
        QVERIFY(RecordFixture::AddLanguage(QStringLiteral("English")) && RecordFixture::AddLanguage(QStringLiteral("German")));
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("p@x.org")));
        WMain* w = fixture->window;
        const auto& ui = fixture->ui();
        QVERIFY(w->RefreshTabs({.userProfiles = true, .lists = true, .languages = true}));
        QVERIFY(RecordFixture::ProfileListRead());
        QVERIFY(w->ShowRecord(MainPage::MailingLists, QStringLiteral("A")));
        QVERIFY(w->ShowRecord(MainPage::Languages, QStringLiteral("English")));
        Mark(ui.Tab3LBRecords, {0});
        // An import runs.
        CooperativeThread* import = w->ThreadDataImport();
        // The import's step does nothing but report whether to go on, so the import runs for
        // exactly as long as the test needs it.
        bool stop = false;
        import->SetStep([&stop] { return !stop; });
        import->Run();
        QTRY_VERIFY(import->IsRunning());
        DialogueAnswers answers;
        // One answer per call, for the single button of the message. The next is queued after the
        // call before it has returned.
        answers.Queue({1});
        QVERIFY(!w->PageObject<MailingListsPage>()->DeleteListRecord());
        answers.Queue({1});
        QVERIFY(!w->PageObject<LanguagesPage>()->DeleteLanguageRecord());
        answers.Queue({1});
        QVERIFY(!w->PageObject<UserProfilesPage>()->DeleteUserProfileRecords());
        // From now on the step returns false, which ends the import. The end is waited for because
        // the step refers to this local variable.
        stop = true;
        QTRY_VERIFY(!import->IsRunning());
        // Three messages with one button and no question with two: the refusal came before anybody
        // was asked to confirm.
        QCOMPARE(answers.kinds, (QStringList{"one", "one", "one"}));
        QCOMPARE(Column(App().DBMailingLists, QStringLiteral("SELECT count(*) FROM Lists")), QStringList{"2"});
        QCOMPARE(Column(App().DBMailingLanguages, QStringLiteral("SELECT count(*) FROM Languages")), QStringList{"2"});
        QCOMPARE(Column(App().DBUserProfiles, QStringLiteral("SELECT count(*) FROM UserProfiles")), QStringList{"1"});
    }

private:
    // Clears the old selection, then adds row by row. The Rows flag widens the cell in column 0 to
    // its whole row, and Select without Clear keeps the rows marked before it, so that rows apart
    // from each other can be marked together. An empty list leaves nothing marked.
    static void Mark(QTableView* list, const QList<int>& rows) {
        list->clearSelection();
        for (int row : rows)
            list->selectionModel()->select(list->model()->index(row, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

// Supplies main with the application object that the window needs. The generated moc code is
// included below because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(RecordDeletionTest)
#include "record_deletion_test.moc"
