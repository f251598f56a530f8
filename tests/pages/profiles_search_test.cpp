// The filter and search of the user profiles page on real encrypted databases, in the
// main window shown offscreen: each field and comparison with letter case, the user's
// wildcards and quality numbers; the no-match steps; the predefined filters on data whose
// list labels hold state words; Show all; a failing query; the unsaved-edits question.
#include "records/DialogueAnswers.h"
#include "records/RecordFixture.h"
#include "support/ProfileRowsByHand.h"

#include "dialogs/WAddList.h"
#include "dialogs/WAddUserProfile.h"
#include "profilewrites/ProfileWrites.h"
#include "pages/languages/LanguagesPage.h"
#include "pages/userprofiles/ProfileListFollow.h"
#include "pages/userprofiles/ProfileListModel.h"
#include "pages/userprofiles/ProfileListRow.h"
#include "records/ListPrefetch.h"
#include "pages/userprofiles/UserProfilesPage.h"
#include "database/AsideSyncedTransaction.h"
#include "platform/DateTimes.h"
#include "records/ProfileSearch.h"
#include "records/RecordQueries.h"
#include "texts/SayProject.h"
#include "support/HeldReads.h"
#include "support/SyncWatch.h"

#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSignalSpy>
#include <QThread>
#include <QTimerEvent>
#include <QtTest>
#include <functional>
#include <memory>
#include <algorithm>
#include <optional>

namespace {
// A worker's sync of the profiles' file held still until Release (or the object going): the
// commit's second data sync, the engine's own inside the commit, with the connection the
// worker's (the first is the worker's, outside the engine); for a flush, its first sync of
// the journal, which the engine makes with the connection.
class HeldWorkerSync {
public:
    explicit HeldWorkerSync(bool flush) {
        const QByteArray fileName = QFileInfo(App().DBUserProfiles.DatabaseFile()).fileName().toUtf8();
        if (flush)
            SyncWatch::SetOffThreadJournalSyncFault([this, fileName](const char* path) { return Hold(path, fileName + "-journal", 1); });
        else
            SyncWatch::SetOffThreadDataSyncFault([this, fileName](const char* path) { return Hold(path, fileName, 2); });
    }
    ~HeldWorkerSync() {
        Release();
        SyncWatch::SetOffThreadDataSyncFault({});
        SyncWatch::SetOffThreadJournalSyncFault({});
    }
    HeldWorkerSync(const HeldWorkerSync&) = delete;
    HeldWorkerSync& operator=(const HeldWorkerSync&) = delete;
    bool Held() const { return m_held.load(); }
    bool WaitUntilHeld() { return QTest::qWaitFor([this] { return Held(); }, TestBudget(15000)); }
    void Release() { m_release.release(10); }

private:
    bool Hold(const char* path, const QByteArray& file, int nth) {
        if (!QByteArray(path).endsWith(file) || ++m_syncs != nth) return false;
        m_held = true;
        (void)m_release.tryAcquire(1, TestBudget(20000));
        m_held = false;
        return false;
    }
    std::atomic<int> m_syncs{0};
    std::atomic<bool> m_held{false};
    QSemaphore m_release;
};
}  // namespace

class ProfilesSearchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void comparisonsOfAField();
    void searchText();
    void searchRunsAside();
    void search_data();
    void search();
    void searchAllLetters_data();
    void searchAllLetters();
    void exactAddress_data();
    void exactAddress();
    void stretchesGiveTheWholeResult_data();
    void stretchesGiveTheWholeResult();
    void searchOverALongTable();
    void heldRowsFollowTheFile_data();
    void heldRowsFollowTheFile();
    void catchUpWaitsForNoWorker_data();
    void catchUpWaitsForNoWorker();
    void searchWaitsForNoWorker();
    void changesOfOtherWorkReachTheList_data();
    void changesOfOtherWorkReachTheList();
    void rowsFollowAnotherProgram();
    void clickOnARowGoneElsewhere();
    void pageWritesWhileTheFileIsReadAside_data();
    void pageWritesWhileTheFileIsReadAside();
    void noFollowBesideAListReadAside();
    void noMatch();
    void filters_data();
    void filters();
    void showAll();
    void showAllWhileTheConnectionWrites_data();
    void showAllWhileTheConnectionWrites();
    void showAllFromHeldRowsWhileARefreshWaits();
    void failingQueryKeepsTheList();
    void newChoicesKeepTheFilteredList();
    void countAfterAddOrDelete_data();
    void countAfterAddOrDelete();
    void unsavedEditsAskFirst_data();
    void unsavedEditsAskFirst();

private:
    UserProfilesPage* Page() const { return f.window->PageObject<UserProfilesPage>(); }
    const WMainControls& ui() const { return f.ui(); }
    void Refresh() {
        f.window->RefreshTabs({.userProfiles = true});
        QVERIFY(RecordFixture::ProfileListRead());
    }
    QStringList Listed() const {
        QStringList addresses = RecordFixture::Column(ui().Tab3LBRecords, 1);
        std::sort(addresses.begin(), addresses.end());
        return addresses;
    }
    // Starts the search (or what start does) and waits for its end; whether anything matched.
    bool Search(const std::function<void()>& start = {}) {
        QSignalSpy done(Page(), &UserProfilesPage::SearchDone);
        if (start)
            start();
        else
            Page()->Search()->SearchUserProfiles();
        return (!done.isEmpty() || done.wait(TestBudget(10000))) && done.first().first().toBool();
    }
    void Choose(int field, const QString& comparison, const QString& text) {
        ui().Tab3PMFilterTarget->setCurrentIndex(field);
        ui().Tab3PMFilterOperator->setCurrentIndex(ui().Tab3PMFilterOperator->findText(comparison));
        QVERIFY(ui().Tab3PMFilterOperator->currentIndex() >= 0);
        ui().Tab3TFFilterSearch->setText(text);
    }
    // The search with the file's table renamed, so that only the held rows can answer it:
    // whether it matched with no note, what it listed.
    bool SearchHeldRows(int field, const QString& comparison, const QString& text, QStringList& listed) {
        if (!ProfileRowsByHand::Exec(App().DBUserProfiles, "ALTER TABLE UserProfiles RENAME TO Moved")) return false;
        Choose(field, comparison, text);
        DialogueAnswers answers;
        answers.Queue({1});
        const bool matched = Search();
        listed = Listed();
        return App().DBUserProfiles.Exec("ALTER TABLE Moved RENAME TO UserProfiles") && matched && answers.shown == 0;
    }
    // Statements of another program: a connection of its own to the file.
    static bool AnotherProgram(const QStringList& statements) {
        Database other;
        if (!other.Open(App().DBUserProfiles.DatabaseFile(), App().DatabaseKey)) return false;
        return std::all_of(statements.begin(), statements.end(), [&](const QString& sql) { return ProfileRowsByHand::AsAnotherProgram(other, sql); });
    }
    // The list's looks at the file held until the guard goes.
    auto HoldTheFollow() const {
        QTimer* look = Page()->findChild<QTimer*>("ListFollowLook");
        if (look) look->stop();
        return qScopeGuard([look] {
            if (look) look->start();
        });
    }
    // A language to choose, for the add window and the form's save.
    bool HaveEnglish() {
        if (App().DBMailingLanguages.SelectValue("SELECT count(*) FROM Languages WHERE Label = 'English'").toInt() > 0)
            return true;
        if (!RecordFixture::AddLanguage("English")) return false;
        f.window->RefreshTabs({.userProfileChoices = true});
        return true;
    }
    // Adds a profile as the user does in the add window; whether the window took it and closed.
    bool AddThroughTheWindow(const QString& address) {
        WAddUserProfile* adder = WAddUserProfile::instance();
        adder->ShowWindow();
        adder->ui().TFRecordEMail->setText(address);
        if (adder->ui().PMRecordLanguage->currentIndex() < 0) adder->ui().PMRecordLanguage->setCurrentIndex(0);
        if (adder->ui().PMRecordStatus->currentIndex() < 0) adder->ui().PMRecordStatus->setCurrentIndex(0);
        if (!adder->ui().BBAddRecord->isEnabled()) return false;
        QPointer<WAddUserProfile> guard(adder);
        adder->ui().BBAddRecord->click();
        // Closed once the profile is on the disk; a refusal gives Add back at once.
        const auto closed = [&guard] { return guard.isNull() || !guard->isVisible(); };
        (void)QTest::qWaitFor([&] { return closed() || guard->ui().BBAddRecord->isEnabled(); }, TestBudget(10000));
        return closed();
    }
    RecordFixture f;
};

void ProfilesSearchTest::initTestCase() {
    SyncWatch::Install();  // before the connections open
    QVERIFY(f.Open());
    f.window->ShowPage(2);
}

void ProfilesSearchTest::init() {
    QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
    f.window->DBStatus.insert(DBStatusKey::UnsavedActionsTabUserProfiles, false);
    const QString d = "2024-01-01 10:00:00";
    QVERIFY(RecordFixture::AddProfile("Anna@Example.org", "News,OK," + d + "|", "OK", 85, "Anna", "Meier"));
    QVERIFY(RecordFixture::AddProfile("bob_1@test.org", "OKOPTIN,OK," + d + "|", "OK", 9, "Bob", "100% Smith"));
    QVERIFY(RecordFixture::AddProfile("carl@test.org", "News,OPTIN," + d + "|", "DISABLED", 100, "", "Lee",
                                      "German"));
    QVERIFY(RecordFixture::AddProfile("dora@example.org", "Offers,OPTOUT," + d + "|", "BLOCKED", 10, "Dora", "ANNA",
                                      "English"));
    QVERIFY(RecordFixture::AddProfile("eve@example.org", "|", "OK", 50, "Eve", "O'Brien"));
    Refresh();
    ui().Tab3TFFilterSearch->clear();
    ui().Tab3PMFilterTarget->setCurrentIndex(0);
}

void ProfilesSearchTest::comparisonsOfAField() {
    const auto entries = [&](int field) {
        ui().Tab3PMFilterTarget->setCurrentIndex(field);
        QStringList texts;
        for (int i = 0; i < ui().Tab3PMFilterOperator->count(); ++i) texts << ui().Tab3PMFilterOperator->itemText(i);
        return texts;
    };
    QCOMPARE(ui().Tab3PMFilterTarget->count(), 13);
    QCOMPARE(entries(12), (QStringList{"is equal to", "greater than", "less than"}));
    QCOMPARE(ui().Tab3PMFilterOperator->currentIndex(), 0);
    QCOMPARE(entries(10), (QStringList{"contains", "does not contain", "is equal to"}));
    QCOMPARE(entries(11), (QStringList{"contains", "does not contain", "is equal to"}));
    QCOMPARE(entries(3),
             (QStringList{"contains", "does not contain", "is equal to", "begins with", "ends with"}));
}

void ProfilesSearchTest::searchText() {
    TextField* field = ui().Tab3TFFilterSearch;
    QVERIFY(!ui().Tab3BBFilterSearch->isEnabled());
    field->setText("ab");
    field->setCursorPosition(1);
    field->insert("'");
    QCOMPARE(field->text(), QString("a'b"));
    QCOMPARE(field->cursorPosition(), 2);
    QVERIFY(ui().Tab3BBFilterSearch->isEnabled());
    field->clear();
    QVERIFY(!ui().Tab3BBFilterSearch->isEnabled());
    // Return searches; other keys go to the field.
    QVERIFY(!Page()->Search()->Tab3TFFilterSearch_KeyDown(field, "\r"));  // empty text
    Choose(0, "contains", "test.org");
    QVERIFY(!Page()->Search()->Tab3TFFilterSearch_KeyDown(field, "x"));
    QSignalSpy done(Page(), &UserProfilesPage::SearchDone);
    QVERIFY(Page()->Search()->Tab3TFFilterSearch_KeyDown(field, "\r"));
    QVERIFY(done.wait(TestBudget(10000)));
    QCOMPARE(Listed(), (QStringList{"bob_1@test.org", "carl@test.org"}));
}

// The query runs aside: the wait notice and the disabled button stand, the list keeps its
// rows, until the result arrives.
void ProfilesSearchTest::searchRunsAside() {
    Choose(0, "contains", "test.org");
    QSignalSpy done(Page(), &UserProfilesPage::SearchDone);
    Page()->Search()->SearchUserProfiles();
    QCOMPARE(ui().Tab3STStatus->text(), SayProject::PleaseWaitDBAccess());
    QVERIFY(!ui().Tab3BBFilterSearch->isEnabled());
    QCOMPARE(ui().Tab3LBRecords->rowCount(), 5);
    QVERIFY(done.wait(TestBudget(10000)));
    QCOMPARE(Listed(), (QStringList{"bob_1@test.org", "carl@test.org"}));
    QVERIFY(ui().Tab3BBFilterSearch->isEnabled());
    QCOMPARE(ui().Tab3STStatus->text(),
             QString("Browse and search records or select an item from the list for editing."));
}

void ProfilesSearchTest::search_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("comparison");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    const QStringList all = {"Anna@Example.org", "bob_1@test.org", "carl@test.org", "dora@example.org", "eve@example.org"};
    QTest::newRow("contains ignores case") << 0 << "contains" << "EXAMPLE"
                                           << QStringList{"Anna@Example.org", "dora@example.org", "eve@example.org"};
    QTest::newRow("does not contain") << 0 << "does not contain" << "example"
                                      << QStringList{"bob_1@test.org", "carl@test.org"};
    QTest::newRow("is equal to on the address ignores case")
        << 0 << "is equal to" << "anna@EXAMPLE.org" << QStringList{"Anna@Example.org"};
    QTest::newRow("is equal to elsewhere is exact") << 2 << "is equal to" << "anna" << QStringList{};
    QTest::newRow("apostrophe") << 3 << "is equal to" << "O'Brien" << QStringList{"eve@example.org"};
    QTest::newRow("is equal to") << 0 << "is equal to" << "Anna@Example.org" << QStringList{"Anna@Example.org"};
    QTest::newRow("begins with") << 0 << "begins with" << "a" << QStringList{"Anna@Example.org"};
    QTest::newRow("ends with") << 0 << "ends with" << "TEST.ORG" << QStringList{"bob_1@test.org", "carl@test.org"};
    QTest::newRow("user underscore") << 0 << "begins with" << "bo_" << QStringList{"bob_1@test.org"};
    QTest::newRow("user percent") << 3 << "begins with" << "100%" << QStringList{"bob_1@test.org"};
    QTest::newRow("user percent anywhere") << 0 << "contains" << "a%a" << QStringList{"Anna@Example.org", "dora@example.org"};
    QTest::newRow("last name case") << 3 << "is equal to" << "ANNA" << QStringList{"dora@example.org"};
    QTest::newRow("first name empty") << 2 << "is equal to" << "" << QStringList{"carl@test.org"};
    QTest::newRow("lists contain state word") << 10 << "contains" << "optin"
                                              << QStringList{"bob_1@test.org", "carl@test.org"};
    QTest::newRow("language") << 11 << "is equal to" << "German" << QStringList{"carl@test.org"};
    QTest::newRow("quality equal") << 12 << "is equal to" << "10" << QStringList{"dora@example.org"};
    QTest::newRow("quality greater") << 12 << "greater than" << "50"
                                     << QStringList{"Anna@Example.org", "carl@test.org"};
    QTest::newRow("quality less numeric") << 12 << "less than" << "10" << QStringList{"bob_1@test.org"};
    QTest::newRow("quality not a number") << 12 << "greater than" << "5x" << QStringList{};
    QTest::newRow("everyone") << 0 << "contains" << "@" << all;
}

void ProfilesSearchTest::search() {
    QFETCH(int, field);
    QFETCH(QString, comparison);
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    Choose(field, comparison, text);
    DialogueAnswers answers;
    // While the note says that nothing was found, the status line no longer waits.
    QString statusWhileNoted;
    answers.beforeAnswer = [&] { statusWhileNoted = ui().Tab3STStatus->text(); };
    if (found.isEmpty()) answers.Queue({1});
    const bool matched = Search();
    QCOMPARE(matched, !found.isEmpty());
    if (found.isEmpty()) {
        QCOMPARE(answers.kinds, QStringList{"one"});
        QCOMPARE(statusWhileNoted, SayProject::StatusSelectRecord());
        QCOMPARE(ui().Tab3LBRecords->rowCount(), 5);  // rows kept
        return;
    }
    QCOMPARE(Listed(), found);
    QCOMPARE(ui().Tab3LBRecords->rowCount(), found.size());
    // The list holds every profile still, also for a result read from the file (the
    // language): its rows were found among the held ones, and "Show all" reads nothing.
    QCOMPARE(ProfileListRow::Model(ui().Tab3LBRecords)->HeldProfiles(), qsizetype(5));
    // The count is the result's.
    QCOMPARE(ui().Tab3STDBContents->text(),
             QStringLiteral("%1 %2 found.").arg(found.size()).arg(found.size() == 1 ? "record" : "records"));
    QVERIFY(ui().Tab3BBFilterReset->isEnabled());
    QCOMPARE(ui().Tab3STStatus->text(),
             QString("Browse and search records or select an item from the list for editing."));
}

// Letter case is ignored for every alphabet, on both sides of the comparison.
void ProfilesSearchTest::searchAllLetters_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("comparison");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("capitals find small letters") << 3 << "contains" << QString::fromUtf8("MÜLLER")
                                                 << QStringList{"m1@x.org", "m2@x.org"};
    QTest::newRow("small letters find capitals") << 3 << "contains" << QString::fromUtf8("müller")
                                                 << QStringList{"m1@x.org", "m2@x.org"};
    QTest::newRow("begins with") << 2 << "begins with" << QString::fromUtf8("éLO") << QStringList{"e@x.org"};
    QTest::newRow("ends with") << 2 << "ends with" << QString::fromUtf8("ØRN") << QStringList{"o@x.org"};
    QTest::newRow("Greek with a final sigma") << 3 << "contains" << QString::fromUtf8("ΣΩΚΡΆΤΗΣ")
                                              << QStringList{"g@x.org"};
    QTest::newRow("sharp s") << 3 << "contains" << "STRASSE" << QStringList{"s@x.org"};
    QTest::newRow("address") << 0 << "contains" << QString::fromUtf8("JÜRGEN@") << QStringList{"Jürgen@x.org"};
    QTest::newRow("address is equal to") << 0 << "is equal to" << QString::fromUtf8("JÜRGEN@X.ORG")
                                         << QStringList{"Jürgen@x.org"};
    QTest::newRow("does not contain") << 3 << "does not contain" << QString::fromUtf8("Ü")
                                      << QStringList{"Jürgen@x.org", "e@x.org", "g@x.org", "o@x.org", "s@x.org"};
    QTest::newRow("wildcard between letters") << 3 << "begins with" << QString::fromUtf8("MÜ_L") << QStringList{"m1@x.org"};
}

void ProfilesSearchTest::searchAllLetters() {
    QFETCH(int, field);
    QFETCH(QString, comparison);
    QFETCH(QString, text);
    QFETCH(QStringList, found);
    QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
    QVERIFY(RecordFixture::AddProfile("m1@x.org", "", "OK", 100, "Anna", QString::fromUtf8("Müller")));
    QVERIFY(RecordFixture::AddProfile("m2@x.org", "", "OK", 100, "Hans", QString::fromUtf8("Meier-MÜLLER")));
    QVERIFY(RecordFixture::AddProfile("e@x.org", "", "OK", 100, QString::fromUtf8("Élodie"), "Dupont"));
    QVERIFY(RecordFixture::AddProfile("o@x.org", "", "OK", 100, QString::fromUtf8("Bjørn"), "Lie"));
    QVERIFY(RecordFixture::AddProfile("g@x.org", "", "OK", 100, "", QString::fromUtf8("Σωκράτης")));
    QVERIFY(RecordFixture::AddProfile("s@x.org", "", "OK", 100, "", QString::fromUtf8("Hauptstraße")));
    QVERIFY(RecordFixture::AddProfile(QString::fromUtf8("Jürgen@x.org"), "", "OK", 100, "", "Wolf"));
    Refresh();
    Choose(field, comparison, text);
    DialogueAnswers answers;
    answers.Queue({1});
    QCOMPARE(Search(), true);
    QCOMPARE(answers.shown, 0);
    QCOMPARE(Listed(), found);
}

// "is equal to" on the address finds what the comparison of every alphabet finds over the
// whole table, letters that fold into ASCII ones included, but reads only through indexes.
void ProfilesSearchTest::exactAddress_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("ASCII in other case") << "ANNA@example.ORG";
    QTest::newRow("umlaut in capitals") << QString::fromUtf8("JÜRGEN@X.ORG");
    QTest::newRow("umlaut in small letters") << QString::fromUtf8("jürgen@x.org");
    QTest::newRow("sharp s found by ss") << "STRASSE@x.org";
    QTest::newRow("sharp s searched") << QString::fromUtf8("straße@X.org");
    QTest::newRow("ASCII k finds the Kelvin sign") << "KIM@x.org";
    QTest::newRow("Kelvin sign finds ASCII k") << QString::fromUtf8("\u212Aim@x.org");
    QTest::newRow("long s both ways") << QString::fromUtf8("\u017Fam@X.ORG");
    QTest::newRow("ASCII s finds the long s") << "Sam@x.org";
    QTest::newRow("a tab inside") << "TAB\t@x.org";
    QTest::newRow("a head only") << "anna@example";
}

void ProfilesSearchTest::exactAddress() {
    QFETCH(QString, text);
    QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
    for (const QString& address :
         {QStringLiteral("Anna@Example.org"), QStringLiteral("anna@example.org.uk"), QString::fromUtf8("Jürgen@x.org"),
          QString::fromUtf8("JÜRGEN@x.org"), QString::fromUtf8("Straße@x.org"), QStringLiteral("strasse@X.ORG"),
          QString::fromUtf8("\u212Aim@x.org"), QStringLiteral("kim@x.org"), QString::fromUtf8("\u017Fam@x.org"),
          QStringLiteral("sam@x.org"), QStringLiteral("tab\t@x.org"), QStringLiteral("other@x.org")})
        QVERIFY(RecordFixture::AddProfile(address));
    bool ok = false;
    QStringList expected;
    for (const DatabaseRow& row :
         App().DBUserProfiles.Select("SELECT EMailAddress FROM UserProfiles WHERE casefold(EMailAddress) = casefold(?)",
                                     {text}, &ok))
        expected << row.Text("EMailAddress");
    QVERIFY(ok);
    std::sort(expected.begin(), expected.end());
    Refresh();
    Choose(0, "is equal to", text);
    DialogueAnswers answers;
    if (expected.isEmpty()) answers.Queue({1});
    QCOMPARE(Search(), !expected.isEmpty());
    if (!expected.isEmpty()) QCOMPARE(Listed(), expected);

    // No step of the plan reads the table row by row.
    const ProfileSearch::Query query =
        ProfileSearch::SearchQuery(ProfileSearch::EMailAddress, ProfileSearch::Comparison::IsEqualTo, text);
    const QVector<DatabaseRow> plan = App().DBUserProfiles.Select("EXPLAIN QUERY PLAN " + query.sql, query.params, &ok);
    QVERIFY(ok);
    QVERIFY(!plan.isEmpty());
    for (const DatabaseRow& step : plan) {
        const QString detail = step.Text("detail");
        QVERIFY2(!detail.startsWith("SCAN") || detail.contains("INDEX"), qPrintable(detail));
    }
}

void ProfilesSearchTest::noMatch() {
    // After a match the list is filtered; a search without match keeps its rows, removes
    // the selection, and "Show all" stays enabled as the list does not show every profile.
    Choose(0, "contains", "test.org");
    QVERIFY(Search());
    RecordPages::SelectRow(ui().Tab3LBRecords, 0);
    Choose(0, "contains", "nobody");
    DialogueAnswers answers;
    answers.Queue({1});
    QVERIFY(!Search());
    QCOMPARE(answers.shown, 1);
    QCOMPARE(ui().Tab3LBRecords->rowCount(), 2);
    QCOMPARE(RecordPages::SelectedRow(ui().Tab3LBRecords), -1);
    QVERIFY(ui().Tab3BBFilterSearch->isEnabled());
    QVERIFY(ui().Tab3BBFilterReset->isEnabled());
    QCOMPARE(ui().Tab3STStatus->text(),
             QString("Browse and search records or select an item from the list for editing."));
    // With every profile listed, it is disabled.
    Refresh();
    answers.Queue({1});
    QVERIFY(!Search());
    QVERIFY(!ui().Tab3BBFilterReset->isEnabled());
}

void ProfilesSearchTest::filters_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("added lately") << 0 << QStringList{"eve@example.org"};
    QTest::newRow("pending opt-in") << 1 << QStringList{"carl@test.org"};
    QTest::newRow("pending opt-out") << 2 << QStringList{"dora@example.org"};
    QTest::newRow("without subscriptions") << 3 << QStringList{"eve@example.org"};
    QTest::newRow("disabled or blocked") << 4 << QStringList{"carl@test.org", "dora@example.org"};
}

void ProfilesSearchTest::filters() {
    QFETCH(int, filter);
    QFETCH(QStringList, found);
    QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles,
                                    "UPDATE UserProfiles SET AdditionDate = ? WHERE EMailAddress = 'eve@example.org'",
                                    {SqlDateTime(QDateTime::currentDateTime().addDays(-29))}));
    QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles,
                                    "UPDATE UserProfiles SET AdditionDate = ? WHERE EMailAddress = 'dora@example.org'",
                                    {SqlDateTime(QDateTime::currentDateTime().addDays(-30).addSecs(-60))}));
    Page()->Search()->Tab3BBFilterActions_Open(ui().Tab3BBFilterActions);
    const QList<QAction*> items = ui().Tab3BBFilterActions->menu()->actions();
    QVERIFY(Search([&] { Page()->Search()->Tab3BBFilterActions_Action(ui().Tab3BBFilterActions, items[filter]); }));
    QCOMPARE(Listed(), found);
    QVERIFY(ui().Tab3BBFilterActions->isEnabled());
    QVERIFY(ui().Tab3BBFilterReset->isEnabled());
    // Rows of a filter are dated by the addition.
    QCOMPARE(RecordPages::CellTag(ui().Tab3LBRecords, 0, 3).toString(),
             App().DBUserProfiles
                 .SelectValue("SELECT AdditionDate FROM UserProfiles WHERE EMailAddress = ?",
                              {RecordPages::CellText(ui().Tab3LBRecords, 0, 1)})
                 .toString());
}

void ProfilesSearchTest::showAll() {
    ui().Tab3PMFilterTarget->setCurrentIndex(12);
    Choose(12, "less than", "20");
    QVERIFY(Search());
    QCOMPARE(ui().Tab3LBRecords->rowCount(), 2);
    Page()->Search()->Tab3BBFilterReset_Action(ui().Tab3BBFilterReset);
    // Every profile is read aside: the wait notice stands until the rows arrive.
    QCOMPARE(ui().Tab3LBRecords->rowCount(), 2);
    QCOMPARE(ui().Tab3STStatus->text(), SayProject::PleaseWaitDBAccess());
    QTRY_COMPARE(ui().Tab3LBRecords->rowCount(), 5);
    QCOMPARE(ui().Tab3STStatus->text(),
             QString("Browse and search records or select an item from the list for editing."));
    QCOMPARE(ui().Tab3PMFilterTarget->currentIndex(), 0);
    QCOMPARE(ui().Tab3PMFilterOperator->count(), 5);
    QCOMPARE(ui().Tab3PMFilterOperator->currentIndex(), 0);
    QVERIFY(ui().Tab3TFFilterSearch->text().isEmpty());
    QVERIFY(!ui().Tab3BBFilterSearch->isEnabled());
    QVERIFY(!ui().Tab3BBFilterReset->isEnabled());
    QCOMPARE(ui().Tab3STDBContents->text(), QString("5 records in database."));
}

void ProfilesSearchTest::showAllWhileTheConnectionWrites_data() {
    QTest::addColumn<bool>("rolledBack");
    QTest::addColumn<bool>("caughtUpFirst");  // the list's catch-up comes before the rows
    QTest::newRow("a quality batch") << false << false;
    QTest::newRow("a quality batch, the catch-up first") << false << true;
    QTest::newRow("a batch rolled back") << true << false;
    QTest::newRow("a batch rolled back, the catch-up first") << true << true;
}

// "Show all" while a send's quality batches write the profiles on the page's own connection,
// one batch while each read of every profile aside is under way. The rows are taken at
// their first arrival, the changed row read again as the file holds it now (also when the
// batch was rolled back, and when the list's catch-up came first), and the list holds every
// profile as the file does. Dropped as stale, they were read again and again: the list never
// came while the send ran.
void ProfilesSearchTest::showAllWhileTheConnectionWrites() {
    QFETCH(bool, rolledBack);
    QFETCH(bool, caughtUpFirst);
    Database& own = App().DBUserProfiles;
    const auto looksHeld = HoldTheFollow();
    // Another program's commit, not followed: the held rows no longer hold the file, the
    // search's result is read from it, and "Show all" reads every profile aside.
    QVERIFY(AnotherProgram({"UPDATE UserProfiles SET FirstName = 'Evelyn' WHERE EMailAddress = 'eve@example.org'"}));
    Choose(12, "less than", "20");
    QVERIFY(Search());
    QCOMPARE(Listed(), (QStringList{"bob_1@test.org", "dora@example.org"}));
    auto* catchUp = Page()->findChild<QTimer*>("ListCatchUp");
    QVERIFY(catchUp);
    // Each read aside stands in the file until its batch is written.
    std::optional<HeldReads> held;
    held.emplace(own.DatabaseFile(), 1);
    Page()->Search()->Tab3BBFilterReset_Action(ui().Tab3BBFilterReset);
    constexpr int kReads = 3;
    int reads = 0;
    for (; reads < kReads && ListPrefetch::ProfilesAwaited(); ++reads) {
        QVERIFY(held->WaitUntilHolding(std::chrono::milliseconds(TestBudget(30000))));
        // A watcher of the test's, told after the page's: once it is told, the page's news of
        // the rows waits among the posted events, and the batch comes before it.
        QObject context;
        bool read = false;
        QVERIFY(ListPrefetch::ProfilesBeingRead(&context, [&read] { read = true; }));
        auto* watcher = context.findChild<QFutureWatcherBase*>();
        QVERIFY(watcher);
        held->Release();
        const QDeadlineTimer budget(TestBudget(30000));
        while (!read && !budget.hasExpired()) {
            QCoreApplication::sendPostedEvents(watcher, QEvent::FutureCallOut);
            QThread::yieldCurrentThread();
        }
        QVERIFY(read);
        held.reset();  // no read holds the file against the batch's commit
        if (rolledBack) QVERIFY(own.Begin());
        QVERIFY(ProfileWrites::AdjustQuality(own, "eve@example.org", -7));
        if (rolledBack) QVERIFY(own.Rollback());
        if (caughtUpFirst) {
            QVERIFY(catchUp->isActive());
            QTimerEvent tick(catchUp->timerId());
            QCoreApplication::sendEvent(catchUp, &tick);
        }
        held.emplace(own.DatabaseFile(), 1);
        // The page hears of the rows read (and, were they dropped, begins a read anew).
        QCoreApplication::sendPostedEvents(nullptr, QEvent::FutureCallOut);
    }
    held.reset();
    QCOMPARE(reads, 1);
    QVERIFY(!ListPrefetch::ProfilesAwaited());
    QCOMPARE(ui().Tab3LBRecords->rowCount(), 5);
    const int quality = own.SelectValue("SELECT ProfileQuality FROM UserProfiles WHERE EMailAddress = ?",
                                        {"eve@example.org"}).toInt();
    QCOMPARE(quality, rolledBack ? 50 : 43);
    const int eve = Page()->RowOfKey("eve@example.org");
    QCOMPARE(RecordPages::CellText(ui().Tab3LBRecords, eve, 0), RecordQueries::StateText("OK", quality));
    QCOMPARE(RecordPages::CellText(ui().Tab3LBRecords, eve, 2), QString("Evelyn O'Brien"));
    QVERIFY(ProfileListRow::Model(ui().Tab3LBRecords)->HoldsEveryProfile(own.Marks().Now()));
    QCOMPARE(ui().Tab3STDBContents->text(), QString("5 records in database."));
    QTRY_COMPARE(ui().Tab3STStatus->text(), SayProject::StatusSelectRecord());
}

// "Show all" answered from the held rows, its answer queued, while a refresh of the page
// (a task's end) waits for every profile read aside. The read is taken when it arrives and
// the list follows the page's own writes after it. Taken by the held answer's refresh
// instead, the read stood unclaimed and the list followed no change any more.
void ProfilesSearchTest::showAllFromHeldRowsWhileARefreshWaits() {
    Database& own = App().DBUserProfiles;
    const auto looksHeld = HoldTheFollow();
    Refresh();
    Choose(12, "less than", "20");
    QVERIFY(Search());
    QCOMPARE(Listed(), (QStringList{"bob_1@test.org", "dora@example.org"}));
    QVERIFY(ProfileListRow::Model(ui().Tab3LBRecords)->HoldsEveryProfile(own.Marks().Now()));
    std::optional<HeldReads> held;
    held.emplace(own.DatabaseFile(), 1);
    Page()->Search()->Tab3BBFilterReset_Action(ui().Tab3BBFilterReset);
    Page()->RefreshAside();
    QVERIFY(ListPrefetch::ProfilesAwaited());
    // The click's answer from the held rows, before the read's.
    QCoreApplication::sendPostedEvents(Page()->Search(), QEvent::MetaCall);
    held.reset();
    QVERIFY(RecordFixture::ProfileListRead());
    QCOMPARE(ui().Tab3LBRecords->rowCount(), 5);
    QTRY_COMPARE(ui().Tab3STStatus->text(), SayProject::StatusSelectRecord());
    const int quality = own.SelectValue("SELECT ProfileQuality FROM UserProfiles WHERE EMailAddress = ?",
                                        {"eve@example.org"}).toInt();
    QVERIFY(ProfileWrites::AdjustQuality(own, "eve@example.org", -3));
    QTRY_COMPARE(RecordPages::CellText(ui().Tab3LBRecords, Page()->RowOfKey("eve@example.org"), 0),
                 RecordQueries::StateText("OK", quality - 3));
}

// A list or a language added changes no profile: a filtered list keeps its rows and "Show
// all", and the shown profile is shown again with the new choices in its form.
void ProfilesSearchTest::newChoicesKeepTheFilteredList() {
    Choose(12, "less than", "20");
    QVERIFY(Search());
    QCOMPARE(ui().Tab3LBRecords->rowCount(), 2);
    RecordPages::SelectRow(ui().Tab3LBRecords, 1);
    const QString shown = Page()->RowKey(1);
    QVERIFY(Page()->ShowRecord(shown));
    WAddList* adder = WAddList::instance();
    adder->ShowWindow();
    adder->ui().TFRecordLabel->setText("Brandnew");
    adder->ui().BBAddRecord->click();
    // The window closes once the list's commit is on the disk.
    QTRY_VERIFY_WITH_TIMEOUT(!WAddList::IfOpen(), TestBudget(10000));
    QVERIFY(RecordFixture::AddLanguage("Dutch"));
    f.window->PageObject<LanguagesPage>()->LanguageAdded("Dutch");
    QCOMPARE(ui().Tab3LBRecords->rowCount(), 2);
    QCOMPARE(Page()->RowKey(1), shown);
    QCOMPARE(RecordPages::SelectedRow(ui().Tab3LBRecords), 1);
    QCOMPARE(f.Status(DBStatusKey::DBKeyFieldTabUserProfiles).toString(), shown);
    QVERIFY(ui().Tab3BBFilterReset->isEnabled());
    QCOMPARE(ui().Tab3STDBContents->text(), QString("2 records found."));
    QVERIFY(RecordFixture::Column(ui().Tab3LBRecordLists, 0).contains("Brandnew"));
    QVERIFY(ui().Tab3PMRecordLanguage->findText("Dutch") >= 0);
    QVERIFY(ui().Tab3TFRecordEMail->isEnabled());
    QCOMPARE(ui().Tab3TFRecordEMail->text(), shown);
}

// The count under the list after an add or a delete says what the list shows: the rows
// of a shown result as found, or every profile as in the database.
void ProfilesSearchTest::countAfterAddOrDelete_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("searched");
    QTest::addColumn<QString>("count");
    QTest::newRow("add, a result shown") << "add" << true << "3 records found.";
    QTest::newRow("delete, a result shown") << "delete" << true << "1 record found.";
    QTest::newRow("add, every profile shown") << "add" << false << "6 records in database.";
    QTest::newRow("delete, every profile shown") << "delete" << false << "4 records in database.";
}

void ProfilesSearchTest::countAfterAddOrDelete() {
    QFETCH(QString, change);
    QFETCH(bool, searched);
    QFETCH(QString, count);
    QVERIFY(HaveEnglish());
    if (searched) {
        Choose(12, "less than", "20");  // bob and dora
        QVERIFY(Search());
        QCOMPARE(ui().Tab3STDBContents->text(), QString("2 records found."));
    }
    if (change == "add") {
        QVERIFY(AddThroughTheWindow("new@example.org"));
        QVERIFY(Listed().contains("new@example.org"));
    } else {
        ui().Tab3LBRecords->clearSelection();
        RecordPages::SelectRow(ui().Tab3LBRecords, Page()->RowOfKey("dora@example.org"));
        DialogueAnswers answers;
        answers.Queue({1});
        Page()->Tab3BBDeleteRecords_Action(ui().Tab3BBDeleteRecords);
        QCOMPARE(answers.shown, 1);
        QTRY_COMPARE_WITH_TIMEOUT(ui().Tab3STStatus->text(), SayProject::StatusProfilesDeleted(), TestBudget(10000));
        QVERIFY(!Listed().contains("dora@example.org"));
    }
    QCOMPARE(ui().Tab3STDBContents->text(), count);
    QCOMPARE(ui().Tab3LBRecords->rowCount(), count.section(' ', 0, 0).toInt());
    QCOMPARE(ui().Tab3BBFilterReset->isEnabled(), searched);
}

void ProfilesSearchTest::failingQueryKeepsTheList() {
    QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "ALTER TABLE UserProfiles RENAME TO Moved"));
    // A field the list does not hold is searched in the file.
    Choose(1, "contains", "a");
    const bool matched = Search();
    QVERIFY(App().DBUserProfiles.Exec("ALTER TABLE Moved RENAME TO UserProfiles"));
    QVERIFY(!matched);
    QCOMPARE(ui().Tab3LBRecords->rowCount(), 5);
    QCOMPARE(ui().Tab3STStatus->text(), QString("There occurred a database error while updating the record."));
    QCOMPARE(ui().Tab3STStatus->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(!f.ErrorLines().isEmpty());
}

void ProfilesSearchTest::unsavedEditsAskFirst_data() {
    QTest::addColumn<int>("answer");
    QTest::newRow("cancel") << 2;
    QTest::newRow("proceed") << 1;
}

void ProfilesSearchTest::unsavedEditsAskFirst() {
    QFETCH(int, answer);
    RecordPages::SelectRow(ui().Tab3LBRecords, 0);
    QVERIFY(f.window->ShowRecord(MainPage::UserProfiles, RecordPages::CellText(ui().Tab3LBRecords, 0, 1)));
    ui().Tab3TFRecordLastName->setText("Edited");
    Choose(0, "contains", "test.org");
    DialogueAnswers answers;
    answers.Queue({answer});
    Page()->Search()->Tab3BBFilterSearch_Action(ui().Tab3BBFilterSearch);
    QCOMPARE(answers.kinds, QStringList{"two"});
    if (answer == 2) {
        QCOMPARE(ui().Tab3LBRecords->rowCount(), 5);
        QCOMPARE(ui().Tab3TFRecordLastName->text(), QString("Edited"));
        QVERIFY(f.Status(DBStatusKey::UnsavedActionsTabUserProfiles).toBool());
    } else {
        QTRY_COMPARE(ui().Tab3LBRecords->rowCount(), 2);
        QVERIFY(!ui().Tab3TFRecordEMail->isEnabled());
        QVERIFY(!f.Status(DBStatusKey::UnsavedActionsTabUserProfiles).toBool());
    }
}

// The rows of a long table stand far apart (rowids up to 160,000), so that a search is cut
// into stretches read side by side.
namespace {
bool SpreadRows() {
    return ProfileRowsByHand::Exec(App().DBUserProfiles, "UPDATE UserProfiles SET rowid = rowid * 40000 - 3") &&
           ProfileSearch::TableEnd(App().DBUserProfiles) > 150000;
}
QStringList Addresses(const QVector<RecordQueries::ListedProfile>& rows) {
    QStringList out;
    for (const auto& row : rows) out << row.address;
    return out;
}
}  // namespace

// Read stretch after stretch, a search gives the rows of the whole query in the same order,
// and the stretches' counts add up to the table; a query that does not read the table in
// its order is one part.
void ProfilesSearchTest::stretchesGiveTheWholeResult_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("comparison");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("parts");
    using C = ProfileSearch::Comparison;
    QTest::newRow("address contains") << 0 << int(C::Contains) << "example" << 4;
    QTest::newRow("name does not contain") << 3 << int(C::DoesNotContain) << "an" << 4;
    QTest::newRow("quality greater than") << 12 << int(C::GreaterThan) << "9" << 4;
    QTest::newRow("first name is equal to") << 2 << int(C::IsEqualTo) << "Bob" << 4;
    QTest::newRow("no match") << 1 << int(C::Contains) << "nobody" << 4;
    QTest::newRow("address is equal to") << 0 << int(C::IsEqualTo) << "anna@example.org" << 1;
    QTest::newRow("quality no number") << 12 << int(C::IsEqualTo) << "x" << 1;
}

void ProfilesSearchTest::stretchesGiveTheWholeResult() {
    QFETCH(int, field);
    QFETCH(int, comparison);
    QFETCH(QString, text);
    QFETCH(int, parts);
    QVERIFY(SpreadRows());
    Database& db = App().DBUserProfiles;
    const ProfileSearch::Query query = ProfileSearch::SearchQuery(field, ProfileSearch::Comparison(comparison), text);
    QVector<RecordQueries::ListedProfile> whole;
    QVERIFY(query.matchesNothing || ProfileSearch::Run(db, query, whole, nullptr));
    const QVector<ProfileSearch::Part> stretches = ProfileSearch::Parts(query, ProfileSearch::TableEnd(db), 4);
    QCOMPARE(stretches.size(), qsizetype(parts));
    QStringList gathered;
    qint64 counted = 0;
    for (const ProfileSearch::Part& part : stretches) {
        QVector<RecordQueries::ListedProfile> rows;
        QVERIFY(part.query.matchesNothing || ProfileSearch::Run(db, part.query, rows, nullptr));
        gathered << Addresses(rows);
        bool ok = false;
        counted += db.SelectValue(part.count.sql, part.count.params, &ok).toLongLong();
        QVERIFY(ok);
    }
    QCOMPARE(gathered, Addresses(whole));
    QCOMPARE(counted, qint64(5));
}

// On the page, a search over a long table lists what it finds, and one that finds nothing
// counts every profile as before.
void ProfilesSearchTest::searchOverALongTable() {
    QVERIFY(SpreadRows());
    Refresh();
    Choose(0, "contains", "example");
    QVERIFY(Search());
    QCOMPARE(Listed(), (QStringList{"Anna@Example.org", "dora@example.org", "eve@example.org"}));
    // With every profile listed, the stretches' counts add up to them: "Show all" is off.
    Refresh();
    DialogueAnswers answers;
    answers.Queue({1});
    Choose(0, "contains", "nobody");
    QVERIFY(!Search());
    QCOMPARE(answers.shown, 1);
    QCOMPARE(ui().Tab3LBRecords->rowCount(), 5);
    QVERIFY(!ui().Tab3BBFilterReset->isEnabled());
}

// A change of the file that the page did not write reaches every answer from the held rows,
// also when the page writes a change of its own afterwards (which once counted the other's
// change as its own): eve's quality lowered to 5 on the window's connection, as a send's
// quality batch does, or by another connection to the file (another program), then the
// page's own write, then the search "quality less than 10".
void ProfilesSearchTest::heldRowsFollowTheFile_data() {
    QTest::addColumn<QString>("told");
    QTest::addColumn<bool>("otherConnection");
    for (const char* told : {"no told change", "an add through the page", "a save", "a bulk task"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, the window's connection").arg(told))) << told << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, another connection").arg(told))) << told << true;
    }
}

void ProfilesSearchTest::heldRowsFollowTheFile() {
    QFETCH(QString, told);
    QFETCH(bool, otherConnection);
    QVERIFY(HaveEnglish());
    const QString lower = "UPDATE UserProfiles SET ProfileQuality = 5 WHERE EMailAddress = 'eve@example.org'";
    Database other;
    if (otherConnection) {
        QVERIFY(other.Open(App().DBUserProfiles.DatabaseFile(), App().DatabaseKey));
        QVERIFY(ProfileRowsByHand::Exec(other, lower));
    } else {
        QVERIFY(ProfileWrites::AdjustQuality(App().DBUserProfiles, "eve@example.org", -45));
    }
    if (told == "an add through the page") {
        QVERIFY(AddThroughTheWindow("new@example.org"));
        QCOMPARE(ui().Tab3LBRecords->rowCount(), 6);
    } else if (told == "a save") {
        const int row = Page()->RowOfKey("Anna@Example.org");
        RecordPages::SelectRow(ui().Tab3LBRecords, row);
        QVERIFY(Page()->ShowRecord("Anna@Example.org"));
        ui().Tab3TFRecordLastName->setText("Berg");
        Page()->Tab3BBUpdateRecord_Action(ui().Tab3BBUpdateRecord);
        // A list read aside that the other connection's change started goes first.
        QTRY_COMPARE_WITH_TIMEOUT(ui().Tab3STStatus->text(), SayProject::StatusRecordUpdated(), TestBudget(10000));
        QCOMPARE(App().DBUserProfiles.SelectValue("SELECT LastName FROM UserProfiles WHERE EMailAddress = 'Anna@Example.org'")
                     .toString(),
                 QString("Berg"));
    } else if (told == "a bulk task") {
        // "Reset quality" on Anna.
        ui().Tab3LBRecords->clearSelection();
        RecordPages::SelectRow(ui().Tab3LBRecords, Page()->RowOfKey("Anna@Example.org"));
        QVERIFY(Page()->Tasks()->ExecuteTab3BBTasks(ProfileTasks::Task::ResetQuality));
        // Its rows are told once its commit is on the disk: the task's button is back then.
        QTRY_VERIFY_WITH_TIMEOUT(ui().Tab3BBTasks->isEnabled(), 10000);
        QCOMPARE(App().DBUserProfiles.SelectValue("SELECT ProfileQuality FROM UserProfiles WHERE EMailAddress = 'Anna@Example.org'")
                     .toInt(),
                 100);
        // The held row holds the number the file holds, not its text (a text is greater
        // than every number and equal to none).
        Choose(12, "is equal to", "100");
        QVERIFY(Search());
        QVERIFY2(Listed().contains("Anna@Example.org"), qPrintable(Listed().join(u' ')));
    }
    Choose(12, "less than", "10");
    QVERIFY(Search());
    QCOMPARE(Listed(), (QStringList{"bob_1@test.org", "eve@example.org"}));
    // A first name changed outside is found by its new text.
    if (otherConnection) {
        QVERIFY(ProfileRowsByHand::Exec(
            other, "UPDATE UserProfiles SET FirstName = 'Evelyn' WHERE EMailAddress = 'eve@example.org'"));
        Choose(2, "is equal to", "Evelyn");
        QVERIFY(Search());
        QCOMPARE(Listed(), QStringList{"eve@example.org"});
    }
}

// The list's catch-up puts itself off while a worker has the page's connection, for a commit
// or for a flush of an open transaction's pages into the file (its read would wait there for
// the worker's syncs): the window turns on while the worker's sync stands still, and the
// change reaches the held rows once the transaction is through.
void ProfilesSearchTest::catchUpWaitsForNoWorker_data() {
    QTest::addColumn<bool>("flush");
    QTest::newRow("a commit") << false;
    QTest::newRow("a flush") << true;
}

void ProfilesSearchTest::catchUpWaitsForNoWorker() {
    QFETCH(bool, flush);
    QTimer* catchUp = Page()->findChild<QTimer*>(QStringLiteral("ListCatchUp"));
    QVERIFY(catchUp);
    // A catch-up that earlier changes started, still due when the commit begins, would take
    // them before the commit reaches the engine and not come again.
    QTRY_VERIFY_WITH_TIMEOUT(!catchUp->isActive(), 10000);
    HeldWorkerSync sync(flush);
    int firesWhileHeld = 0;
    int turnsWhileHeld = 0;
    // The page's timer outlives the function: the connection ends with it however it is
    // left (a failed check returns early), never counting into a gone frame.
    auto firedSeen = std::make_unique<QObject>();
    connect(catchUp, &QTimer::timeout, firedSeen.get(), [&] {
        if (sync.Held()) ++firesWhileHeld;
    });
    QTimer tick;
    connect(&tick, &QTimer::timeout, this, [&] {
        if (sync.Held()) ++turnsWhileHeld;
    });
    tick.start(1);
    AsideSyncedTransaction change(App().DBUserProfiles);
    QVERIFY(change.Begin());
    {
        const AsideSyncedTransaction::OwnWrites own(change);
        QVERIFY(ProfileRowsByHand::Exec(
            App().DBUserProfiles, "UPDATE UserProfiles SET ProfileQuality = 5 WHERE EMailAddress = 'eve@example.org'"));
    }
    QVERIFY(catchUp->isActive());  // the change was told
    catchUp->stop();               // and falls due once the worker stands still
    if (flush)
        QVERIFY(change.Flush());
    else
        QCOMPARE(change.EndStep(), AsideSyncedTransaction::State::Working);
    QVERIFY2(sync.WaitUntilHeld(), "the worker did not reach its sync");
    catchUp->start();
    QVERIFY2(QTest::qWaitFor([&] { return firesWhileHeld >= 2 && turnsWhileHeld >= 20; }, TestBudget(15000)),
             qPrintable(QString("%1 catch-ups and %2 turns while the worker stood still").arg(firesWhileHeld).arg(turnsWhileHeld)));
    const QString before = RecordPages::CellText(ui().Tab3LBRecords, Page()->RowOfKey("eve@example.org"), 0);
    sync.Release();
    if (flush) {
        QVERIFY(QTest::qWaitFor([&] { return change.Continue() != AsideSyncedTransaction::Standing::Waiting; },
                                TestBudget(15000)));
        QCOMPARE(change.Continue(), AsideSyncedTransaction::Standing::Open);
    }
    AsideSyncedTransaction::State state = AsideSyncedTransaction::State::Working;
    QVERIFY(QTest::qWaitFor([&] { return (state = change.EndStep()) != AsideSyncedTransaction::State::Working; },
                            TestBudget(15000)));
    QCOMPARE(state, AsideSyncedTransaction::State::Committed);
    firedSeen.reset();
    // Put off, not dropped: the list shows the change without a search.
    QCOMPARE(before, RecordQueries::StateText("OK", 50));
    QTRY_COMPARE(RecordPages::CellText(ui().Tab3LBRecords, Page()->RowOfKey("eve@example.org"), 0),
                 RecordQueries::StateText("OK", 5));
    Choose(12, "less than", "10");
    QVERIFY(Search());
    QCOMPARE(Listed(), (QStringList{"bob_1@test.org", "eve@example.org"}));
}

// What a send, a self-service run or the clean-up change on the window's connection
// reaches the held rows as it happens: the list shows it without a refresh, and the held
// rows stay current, so a search is answered from them (the file's table moved away
// meanwhile cannot answer it) and finds the file's truth.
void ProfilesSearchTest::searchWaitsForNoWorker() {
    // A search clicked while a commit of the page's connection (an import's) is in the
    // engine: the window goes on turning meanwhile, and the search answers with the
    // committed rows once the commit is through.
    HeldWorkerSync sync(false);
    bool clicked = false;
    int turnsWhileHeld = 0;
    QTimer tick;
    connect(&tick, &QTimer::timeout, this, [&] {
        if (clicked && sync.Held()) ++turnsWhileHeld;
    });
    tick.start(1);
    QSignalSpy done(Page(), &UserProfilesPage::SearchDone);
    AsideSyncedTransaction change(App().DBUserProfiles);
    QVERIFY(change.Begin());
    {
        const AsideSyncedTransaction::OwnWrites own(change);
        QVERIFY(ProfileRowsByHand::Exec(
            App().DBUserProfiles, "UPDATE UserProfiles SET ProfileQuality = 5 WHERE EMailAddress = 'eve@example.org'"));
    }
    QCOMPARE(change.EndStep(), AsideSyncedTransaction::State::Working);
    QVERIFY2(sync.WaitUntilHeld(), "the worker did not reach its sync");
    Choose(12, "less than", "10");
    // From the event loop, as a click comes.
    QTimer::singleShot(0, this, [&] {
        clicked = true;
        Page()->Search()->SearchUserProfiles();
    });
    QVERIFY2(QTest::qWaitFor([&] { return turnsWhileHeld >= 20; }, TestBudget(15000)),
             qPrintable(QString("%1 turns while the search met the held commit").arg(turnsWhileHeld)));
    QVERIFY(clicked);
    sync.Release();
    AsideSyncedTransaction::State state = AsideSyncedTransaction::State::Working;
    QVERIFY(QTest::qWaitFor([&] { return (state = change.EndStep()) != AsideSyncedTransaction::State::Working; },
                            TestBudget(15000)));
    QCOMPARE(state, AsideSyncedTransaction::State::Committed);
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, TestBudget(15000));
    QVERIFY(done.first().first().toBool());
    QCOMPARE(Listed(), (QStringList{"bob_1@test.org", "eve@example.org"}));
}

void ProfilesSearchTest::changesOfOtherWorkReachTheList_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("address");  // the row that shows it
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("cell");     // its text then, empty when the row is gone
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("comparison");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("found");
    const QStringList example = {"Anna@Example.org", "dora@example.org", "eve@example.org"};
    QTest::newRow("a send lowers a quality")
        << "quality" << "eve@example.org" << 0 << RecordQueries::StateText("OK", 5) << 12 << "less than" << "10"
        << QStringList{"bob_1@test.org"} << QStringList{"bob_1@test.org", "eve@example.org"};
    QTest::newRow("a self-service edit renames")
        << "UPDATE UserProfiles SET FirstName = 'Evelyn' WHERE EMailAddress = 'eve@example.org'" << "eve@example.org"
        << 2 << "Evelyn O'Brien" << 2 << "begins with" << "evel" << QStringList{} << QStringList{"eve@example.org"};
    QTest::newRow("a self-service subscription adds")
        << "add" << "new@example.org" << 1 << "new@example.org" << 0 << "contains" << "example" << example
        << QStringList{"Anna@Example.org", "dora@example.org", "eve@example.org", "new@example.org"};
    QTest::newRow("the clean-up deletes")
        << "DELETE FROM UserProfiles WHERE EMailAddress = 'dora@example.org'" << "dora@example.org" << 1 << ""
        << 0 << "contains" << "example" << example << QStringList{"Anna@Example.org", "eve@example.org"};
    QTest::newRow("a self-service opt-out changes the lists")
        << "UPDATE UserProfiles SET SubscribedLists = 'News,OPTOUT,2024-01-01 10:00:00|' WHERE EMailAddress = "
           "'Anna@Example.org'"
        << "Anna@Example.org" << 4 << RecordQueries::SubscriptionsText("News,OPTOUT,2024-01-01 10:00:00|") << 10
        << "contains" << "optout" << QStringList{"dora@example.org"} << QStringList{"Anna@Example.org", "dora@example.org"};
}

void ProfilesSearchTest::changesOfOtherWorkReachTheList() {
    QFETCH(QString, change);
    QFETCH(QString, address);
    QFETCH(int, column);
    QFETCH(QString, cell);
    QFETCH(int, field);
    QFETCH(QString, comparison);
    QFETCH(QString, text);
    QFETCH(QStringList, before);
    QFETCH(QStringList, found);
    // The same search before the change makes the folded texts, which the change must follow.
    Choose(field, comparison, text);
    {
        DialogueAnswers answers;
        if (before.isEmpty()) answers.Queue({1});
        QCOMPARE(Search(), !before.isEmpty());
        if (!before.isEmpty()) QCOMPARE(Listed(), before);
    }
    if (ui().Tab3BBFilterReset->isEnabled()) Page()->Search()->Tab3BBFilterReset_Action(ui().Tab3BBFilterReset);
    QTRY_COMPARE(ui().Tab3LBRecords->rowCount(), 5);
    if (change == "quality")
        QVERIFY(ProfileWrites::AdjustQuality(App().DBUserProfiles, "eve@example.org", -45));
    else if (change == "add")
        QVERIFY(RecordFixture::AddProfile("new@example.org", "", "OK", 100, "New", "Person"));
    else
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, change));
    if (cell.isEmpty())
        QTRY_COMPARE(Page()->RowOfKey(address), -1);
    else
        QTRY_COMPARE(RecordPages::CellText(ui().Tab3LBRecords, std::max(Page()->RowOfKey(address), 0), column), cell);
    QStringList listed;
    QVERIFY(SearchHeldRows(field, comparison, text, listed));
    QCOMPARE(listed, found);
}

// Another program deletes one profile and renames another while the page shows every
// profile: the rows follow without a search, the count with them, and the held rows answer
// a search again (the table renamed shows that the file is not read).
void ProfilesSearchTest::rowsFollowAnotherProgram() {
    QCOMPARE(ui().Tab3LBRecords->rowCount(), 5);
    QVERIFY(AnotherProgram({"DELETE FROM UserProfiles WHERE EMailAddress = 'dora@example.org'",
                            "UPDATE UserProfiles SET FirstName = 'Evelyn' WHERE EMailAddress = 'eve@example.org'"}));
    QTRY_COMPARE_WITH_TIMEOUT(Page()->RowOfKey("dora@example.org"), -1, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(
        RecordPages::CellText(ui().Tab3LBRecords, std::max(Page()->RowOfKey("eve@example.org"), 0), 2),
        QString("Evelyn O'Brien"), 10000);
    QCOMPARE(ui().Tab3LBRecords->rowCount(), 4);
    QCOMPARE(ui().Tab3STDBContents->text(), RecordPages::CountText(4));
    // Once the rows are in, the held rows hold the file again.
    QTRY_VERIFY_WITH_TIMEOUT(!Page()->findChild<ProfileListFollow*>()->Reading(), 10000);
    QStringList listed;
    QVERIFY(SearchHeldRows(2, "begins with", "evel", listed));
    QCOMPARE(listed, QStringList{"eve@example.org"});
}

// A click on the row of a profile that another program deleted, before the list followed:
// the status line says that the record no longer exists, the form stays empty, the row goes
// and no other row is chosen in its place.
void ProfilesSearchTest::clickOnARowGoneElsewhere() {
    const auto looksHeld = HoldTheFollow();
    QVERIFY(AnotherProgram({"DELETE FROM UserProfiles WHERE EMailAddress = 'dora@example.org'"}));
    ModelListbox* list = ui().Tab3LBRecords;
    const int row = Page()->RowOfKey("dora@example.org");
    QVERIFY(row >= 0);
    list->scrollTo(list->model()->index(row, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 1)).center());
    QCOMPARE(ui().Tab3STStatus->text(), SayProject::StatusRecordNoLongerExists());
    QVERIFY(ui().Tab3TFRecordEMail->text().isEmpty());
    QVERIFY(!ui().Tab3TFRecordEMail->isEnabled());
    QCOMPARE(Page()->RowOfKey("dora@example.org"), -1);
    QCOMPARE(list->rowCount(), 4);
    QCOMPARE(RecordPages::SelectedRow(list), -1);
    QCOMPARE(ui().Tab3STDBContents->text(), RecordPages::CountText(4));
    // A row of a profile that is still there shows it.
    const int kept = Page()->RowOfKey("eve@example.org");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(kept, 1)).center());
    QCOMPARE(ui().Tab3TFRecordEMail->text(), QString("eve@example.org"));
    // The row gone had the list look at the file at once.
    QTRY_VERIFY_WITH_TIMEOUT(!Page()->findChild<ProfileListFollow*>()->Reading(), 10000);
}

// Another program renames Eve; while the file is read aside to follow it, the page saves
// Eve's first name or deletes her profile: what the read found of her is the row as it was
// before, and the row is read again after it instead, so that the page's write stays and
// the rows are the file's.
void ProfilesSearchTest::pageWritesWhileTheFileIsReadAside_data() {
    QTest::addColumn<bool>("deletion");
    QTest::newRow("a save") << false;
    QTest::newRow("a deletion") << true;
}

void ProfilesSearchTest::pageWritesWhileTheFileIsReadAside() {
    QFETCH(bool, deletion);
    QVERIFY(HaveEnglish());
    ProfileListModel* model = ProfileListRow::Model(ui().Tab3LBRecords);
    Database& own = App().DBUserProfiles;
    {
        const auto looksHeld = HoldTheFollow();
        QVERIFY(AnotherProgram({"UPDATE UserProfiles SET LastName = 'Berg' WHERE EMailAddress = 'eve@example.org'"}));
        const Database::ChangeMark now = own.Marks().Now();
        QVERIFY(model->Following().Needs(now));
        QVector<ProfileTable::Row> held;
        const quint64 follow = model->Following().Begin(now, held);
        std::optional<ProfileTable::Changes> found =
            ListPrefetch::ReadProfileChanges(own.DatabaseFile(), App().DatabaseKey, std::move(held),
                                             ProfileListFollowing::kAtMost)
                .result();
        QVERIFY(found);
        QCOMPARE(found->stored.size(), 1);
        RecordPages::SelectRow(ui().Tab3LBRecords, Page()->RowOfKey("eve@example.org"));
        QVERIFY(Page()->ShowRecord("eve@example.org"));
        if (deletion) {
            DialogueAnswers answers;
            answers.Queue({1});
            Page()->Tab3BBDeleteRecords_Action(ui().Tab3BBDeleteRecords);
            QCOMPARE(answers.shown, 1);
            QTRY_COMPARE_WITH_TIMEOUT(ui().Tab3STStatus->text(), SayProject::StatusProfilesDeleted(), TestBudget(10000));
        } else {
            ui().Tab3TFRecordFirstName->setText("Evi");
            Page()->Tab3BBUpdateRecord_Action(ui().Tab3BBUpdateRecord);
            QTRY_COMPARE_WITH_TIMEOUT(ui().Tab3STStatus->text(), SayProject::StatusRecordUpdated(), TestBudget(10000));
        }
        // Current, or stale for the next look when the engine prepared the save's statement
        // anew (a rollback of its first run): the row shows what the page wrote either way.
        QVERIFY(model->Following().Follow(own, follow, std::move(found)) != ProfileListFollowing::Followed::ReadAnew);
        if (deletion) {
            QCOMPARE(Page()->RowOfKey("eve@example.org"), -1);
            QCOMPARE(ui().Tab3LBRecords->rowCount(), 4);
        } else {
            QCOMPARE(RecordPages::CellText(ui().Tab3LBRecords, Page()->RowOfKey("eve@example.org"), 2),
                     QString("Evi Berg"));
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(model->HoldsEveryProfile(own.Marks().Now()), 10000);
    QCOMPARE(ui().Tab3LBRecords->rowCount(), deletion ? 4 : 5);
}

// While the whole list is read aside anew (at the start, after a task), its rows replace the
// held ones when they come: no look reads the file beside it (a read that a follow began
// anew would drop it, and a long list would never arrive); once they are taken, the look
// follows the file again.
void ProfilesSearchTest::noFollowBesideAListReadAside() {
    const auto looksHeld = HoldTheFollow();
    QVERIFY(AnotherProgram({"UPDATE UserProfiles SET FirstName = 'Evelyn' WHERE EMailAddress = 'eve@example.org'"}));
    Database& own = App().DBUserProfiles;
    ListPrefetch::StartProfiles(own.DatabaseFile(), App().DatabaseKey, own.Marks().Now());
    auto* follow = Page()->findChild<ProfileListFollow*>();
    QVERIFY(follow);
    follow->LookNow();
    QCoreApplication::sendPostedEvents(follow, QEvent::MetaCall);
    QVERIFY(!follow->Reading());
    QVector<ProfileTable::Row> rows;
    QVERIFY(ListPrefetch::TakeProfiles(own, rows));
    follow->LookNow();
    QCoreApplication::sendPostedEvents(follow, QEvent::MetaCall);
    QVERIFY(follow->Reading());
    QTRY_COMPARE_WITH_TIMEOUT(
        RecordPages::CellText(ui().Tab3LBRecords, std::max(Page()->RowOfKey("eve@example.org"), 0), 2),
        QString("Evelyn O'Brien"), 10000);
}

QTEST_MAIN(ProfilesSearchTest)
#include "profiles_search_test.moc"
