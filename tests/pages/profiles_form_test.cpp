// The profile form of the user profiles page on real encrypted databases, in the main
// window shown offscreen: the state sign with its status line and buttons, the cleaning
// of the address, saving (stored, refused, busy, failed), reloading, an address with an
// apostrophe, and pending subscriptions kept by a save. A save's commit waits for the disk on
// a worker, never on the window's thread, and its success text comes once it is on the disk.
#include "records/DialogueAnswers.h"
#include "records/RecordFixture.h"
#include "support/ProfileRowsByHand.h"

#include "mainwindow/WMain.h"
#include "pages/FormSign.h"
#include "pages/userprofiles/UserProfilesPage.h"
#include "platform/CooperativeThread.h"
#include "support/SyncWatch.h"
#include "support/TestTime.h"
#include "texts/SayProject.h"

#include <QImage>
#include <QSemaphore>
#include <QtTest>

class ProfilesFormTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void signStates_data();
    void signStates();
    void addressCleaning_data();
    void addressCleaning();
    void saveStored();
    void saveRefused();
    void saveWhileBusy();
    void saveFailed();
    void saveCommitFailed_data();
    void saveCommitFailed();
    void reload();
    void apostropheAddressKept();
    void pendingEntriesSurvive();
    void captionsAndHints();

private:
    UserProfilesPage* Page() const { return f.window->PageObject<UserProfilesPage>(); }
    const WMainControls& ui() const { return f.ui(); }
    // Reads the table into the list again. QVERIFY returns from the function it stands in, so this
    // helper and Show() have to be void.
    void Refresh() {
        f.window->RefreshTabs({.userProfiles = true});
        QVERIFY(RecordFixture::ProfileListRead());
    }
    void Show(const QString& address) {
        RecordPages::SelectRow(ui().Tab3LBRecords, f.window->PageObject<UserProfilesPage>()->RowOfKey(address));
        QVERIFY(f.window->ShowRecord(MainPage::UserProfiles, address));
    }
    // The column name is put into the SQL text, because a name cannot be bound; pass literals
    // only. The address is bound, so an apostrophe in it does no harm.
    QString Stored(const char* column, const QString& address) {
        return App().DBUserProfiles
            .SelectValue(QStringLiteral("SELECT %1 FROM UserProfiles WHERE EMailAddress = ?").arg(column), {address})
            .toString();
    }
    // Reads one pixel inside the sign, away from its outline; the outline is checked at pixel (0,
    // 0) in signStates().
    QColor SignFill() {
        const QImage image = ui().Tab3CSignForm->grab().toImage();
        return QColor(image.pixel(20, 10));
    }
    RecordFixture f;
};

void ProfilesFormTest::initTestCase() {
    SyncWatch::Install();  // before the connections open
    QVERIFY(f.Open());
    f.window->ShowPage(2);
}

// Qt Test calls this before each test function and before each data row, so no case sees the rows
// of the one before. The unsaved flag is cleared by hand because several tests end with edits that
// were not saved, for example saveRefused(). The profile is added before Refresh(), so that the
// list holds exactly one row.
void ProfilesFormTest::init() {
    QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
    QVERIFY(App().DBMailingLanguages.Exec("DELETE FROM Languages"));
    QVERIFY(App().DBMailingLists.Exec("DELETE FROM Lists"));
    QVERIFY(RecordFixture::AddLanguage("English"));
    QVERIFY(RecordFixture::AddList("News"));
    QVERIFY(RecordFixture::AddList("Offers"));
    f.window->DBStatus.insert(DBStatusKey::UnsavedActionsTabUserProfiles, false);
    QVERIFY(RecordFixture::AddProfile("ann@example.org", "News,OK,2024-01-01 10:00:00|"));
    Refresh();
}

// The digit in a row's name is the expected state. The status colour is compared even where the
// text is empty: state 3 keeps the blue and state 5 has its green without any words. Two rows lead
// to state 4, one for each mandatory field.
void ProfilesFormTest::signStates_data() {
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("state");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QColor>("statusColour");
    QTest::addColumn<bool>("buttons");
    const QColor blue(22, 62, 255), blueFill(120, 152, 255);
    QTest::newRow("1 no records") << "empty" << 1 << blueFill << "There are no records available." << blue << false;
    QTest::newRow("2 nothing shown") << "none" << 2 << blueFill
                                     << "Browse and search records or select an item from the list for editing." << blue
                                     << false;
    QTest::newRow("3 unchanged") << "shown" << 3 << blueFill << "" << blue << false;
    QTest::newRow("4 address emptied") << "noaddress" << 4 << QColor(255, 112, 112)
                                       << "Mandatory field - please ensure to provide this information."
                                       << QColor(255, 0, 0) << false;
    QTest::newRow("4 no language") << "nolanguage" << 4 << QColor(255, 112, 112)
                                   << "Mandatory field - please ensure to provide this information." << QColor(255, 0, 0)
                                   << false;
    QTest::newRow("5 ready") << "edited" << 5 << QColor(178, 243, 226) << "" << QColor(0, 153, 114) << true;
}

void ProfilesFormTest::signStates() {
    QFETCH(QString, step);
    QFETCH(int, state);
    QFETCH(QColor, fill);
    QFETCH(QString, status);
    QFETCH(QColor, statusColour);
    QFETCH(bool, buttons);
    if (step == u"empty") {
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
        Refresh();
    } else if (step != u"none") {
        Show("ann@example.org");
        if (step == u"noaddress") ui().Tab3TFRecordEMail->clear();
        if (step == u"nolanguage") {
            // Index -1 means that no language is chosen; the check below counts an index from 0
            // upwards as filled in.
            ui().Tab3PMRecordLanguage->setCurrentIndex(-1);
        }
        if (step == u"edited") ui().Tab3TFRecordLastName->setText("Changed");
    }
    // The state is decided here from values read off the live controls: the row count, whether the
    // address field is enabled, the unsaved flag, and whether address and language are both filled
    // in. For "nolanguage" the address is there but the index is -1, so the last value is false
    // and state 4 is expected. The checks after it look at what the page itself painted and
    // enabled.
    QCOMPARE(int(FormSign::Decide({ui().Tab3LBRecords->rowCount(), ui().Tab3TFRecordEMail->isEnabled(),
                                   f.Status(DBStatusKey::UnsavedActionsTabUserProfiles).toBool(),
                                   !ui().Tab3TFRecordEMail->text().isEmpty() &&
                                       ui().Tab3PMRecordLanguage->currentIndex() >= 0})),
             state);
    QCOMPARE(SignFill(), fill);
    QCOMPARE(ui().Tab3STStatus->text(), status);
    QCOMPARE(ui().Tab3STStatus->palette().color(QPalette::WindowText), statusColour);
    QCOMPARE(ui().Tab3BBUpdateRecord->isEnabled(), buttons);
    QCOMPARE(ui().Tab3BBResetRecord->isEnabled(), buttons);
    // The outline is grey.
    QCOMPARE(QColor(ui().Tab3CSignForm->grab().toImage().pixel(0, 0)), QColor(160, 160, 160));
}

// The expected caret is the old caret plus the length of the typed text, but no further than the
// end of the cleaned text. "bar inside" gives 3 + 1 = 4, "apostrophe at start" 0 + 1 = 1. "comma
// at end" gives 5 + 1 = 6, cut to the length 5; "pasted mix" gives 1 + 4 = 5, cut to the length 4
// of "ab@x".
void ProfilesFormTest::addressCleaning_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("caretBefore");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caretAfter");
    QTest::newRow("comma at end") << "ann@x" << 5 << "," << "ann@x" << 5;
    QTest::newRow("bar inside") << "annx" << 3 << "|" << "annx" << 4;
    QTest::newRow("apostrophe at start") << "ann" << 0 << "'" << "ann" << 1;
    QTest::newRow("pasted mix") << "a@x" << 1 << ",|'b" << "ab@x" << 4;
}

void ProfilesFormTest::addressCleaning() {
    QFETCH(QString, before);
    QFETCH(int, caretBefore);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(int, caretAfter);
    Show("ann@example.org");
    TextField* field = ui().Tab3TFRecordEMail;
    field->setText(before);
    // Comes after setText(), which moves the caret to the end, and before insert(), which writes
    // at the caret.
    field->setCursorPosition(caretBefore);
    field->setFocus();
    field->insert(typed);
    QCOMPARE(field->text(), after);
    QCOMPARE(field->cursorPosition(), caretAfter);
    // Holds for each row, because none of the cleaned texts equals the stored address.
    QVERIFY(f.Status(DBStatusKey::UnsavedActionsTabUserProfiles).toBool());
    // Other fields keep these characters.
    ui().Tab3TFRecordFirstName->setText("A,B|C'D");
    QCOMPARE(ui().Tab3TFRecordFirstName->text(), QString("A,B|C'D"));
}

void ProfilesFormTest::saveStored() {
    Show("ann@example.org");
    ui().Tab3TFRecordEMail->setText("Ann.New@example.org");
    ui().Tab3TFRecordLastName->setText("Berg");
    // The commit's worker is held at the file's sync: the Save has returned meanwhile, the
    // form answers and says nothing of success yet.
    QSemaphore held;
    // The wait has a limit, so the worker goes on by itself if the release never comes. The hook
    // refers to the local semaphore and is taken out again below, before the semaphore goes.
    SyncWatch::SetOffThreadDataSyncHook([&held] { (void)held.tryAcquire(1, TestBudget(10000)); });
    // Starts the count afresh, so that the zero expected below speaks of this Save alone.
    SyncWatch::Reset();
    Page()->Tab3BBUpdateRecord_Action(ui().Tab3BBUpdateRecord);
    // Read while the worker is held but compared only after the release, so that a wrong text does
    // not end the test with the worker still waiting.
    const QString waiting = ui().Tab3STStatus->text();
    QVERIFY(ui().Tab3TFRecordLastName->isEnabled());
    held.release();
    QCOMPARE(waiting, SayProject::PleaseWaitDBAccess());
    QTRY_COMPARE_WITH_TIMEOUT(ui().Tab3STStatus->text(), QString("Record successfully updated."), TestBudget(10000));
    SyncWatch::SetOffThreadDataSyncHook({});
    // The installing thread is the window's, since initTestCase() installed the watch there.
    QCOMPARE(SyncWatch::OnInstallingThread(), 0);
    QCOMPARE(ui().Tab3STStatus->palette().color(QPalette::WindowText), QColor(22, 62, 255));
    QVERIFY(!f.Status(DBStatusKey::UnsavedActionsTabUserProfiles).toBool());
    // The form's key has moved to the new address, with its capitals kept; a later Save or reload
    // goes by this key.
    QCOMPARE(f.Status(DBStatusKey::DBKeyFieldTabUserProfiles).toString(), QString("Ann.New@example.org"));
    QCOMPARE(Stored("LastName", "Ann.New@example.org"), QString("Berg"));
    QCOMPARE(RecordPages::CellText(ui().Tab3LBRecords, 0, 2), QString("Ann Berg"));
    QVERIFY(!ui().Tab3BBUpdateRecord->isEnabled());
}

void ProfilesFormTest::saveRefused() {
    QVERIFY(RecordFixture::AddProfile("bob@example.org"));
    Refresh();
    Show("ann@example.org");
    ui().Tab3TFRecordEMail->setText("BOB@example.org");
    Page()->Tab3BBUpdateRecord_Action(ui().Tab3BBUpdateRecord);
    QCOMPARE(ui().Tab3STStatus->text(), QString("Please choose another name, because this one is already in use."));
    QCOMPARE(ui().Tab3STStatus->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(f.Status(DBStatusKey::UnsavedActionsTabUserProfiles).toBool());
    // The button is off although the flag says unsaved: the same refused address cannot be sent
    // again until something is edited.
    QVERIFY(!ui().Tab3BBUpdateRecord->isEnabled());
    // The next keystroke shows state 5 again.
    ui().Tab3TFRecordEMail->setText("bob2@example.org");
    QVERIFY(ui().Tab3STStatus->text().isEmpty());
    QVERIFY(ui().Tab3BBUpdateRecord->isEnabled());
    QCOMPARE(Stored("EMailAddress", "ann@example.org"), QString("ann@example.org"));
}

void ProfilesFormTest::saveWhileBusy() {
    Show("ann@example.org");
    ui().Tab3TFRecordLastName->setText("Busy");
    CooperativeThread* send = f.window->ThreadSendMailing();
    bool stop = false;
    // The step returns true, and so keeps the thread running, until stop is set.
    send->SetStep([&stop] { return !stop; });
    send->Run();
    QTRY_VERIFY(send->IsRunning());
    DialogueAnswers answers;
    // Queued before the Save, because the dialogue is asked and answered within the call.
    answers.Queue({1});
    Page()->Tab3BBUpdateRecord_Action(ui().Tab3BBUpdateRecord);
    QCOMPARE(answers.kinds, QStringList{"one"});
    stop = true;
    // The step refers to the local stop, so the thread has to end before this function does.
    QTRY_VERIFY(!send->IsRunning());
    QCOMPARE(Stored("LastName", "ann@example.org"), QString("Lee"));
    QVERIFY(f.Status(DBStatusKey::UnsavedActionsTabUserProfiles).toBool());
    QVERIFY(ui().Tab3BBUpdateRecord->isEnabled());
}

void ProfilesFormTest::saveFailed() {
    Show("ann@example.org");
    ui().Tab3TFRecordLastName->setText("Never");
    // RAISE(ABORT) makes the UPDATE statement itself fail, before any commit, so the error text
    // can be checked right after the action. saveCommitFailed() covers the later failure, which
    // has to be waited for.
    QVERIFY(App().DBUserProfiles.Exec(
        "CREATE TRIGGER NoUpdate BEFORE UPDATE ON UserProfiles BEGIN SELECT RAISE(ABORT, 'blocked'); END"));
    Page()->Tab3BBUpdateRecord_Action(ui().Tab3BBUpdateRecord);
    // Dropped before the first check, since a failed check returns at once and init() deletes
    // rows, not triggers.
    QVERIFY(App().DBUserProfiles.Exec("DROP TRIGGER NoUpdate"));
    QCOMPARE(ui().Tab3STStatus->text(), QString("There occurred a database error while updating the record."));
    QCOMPARE(ui().Tab3STStatus->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(f.Status(DBStatusKey::UnsavedActionsTabUserProfiles).toBool());
    QCOMPARE(Stored("LastName", "ann@example.org"), QString("Lee"));
    QCOMPARE(ui().Tab3TFRecordLastName->text(), QString("Never"));
}

void ProfilesFormTest::saveCommitFailed_data() {
    QTest::addColumn<QString>("address");
    QTest::newRow("a field changed") << "ann@example.org";
    // The form's key is the stored address again, so that the next Save finds the profile.
    QTest::newRow("the address changed") << "ann.new@example.org";
}

void ProfilesFormTest::saveCommitFailed() {
    QFETCH(QString, address);
    // The disk refuses the commit's sync of the file: nothing is kept, the form says so and
    // keeps the entries, unsaved, and the next Save stores them.
    Show("ann@example.org");
    ui().Tab3TFRecordEMail->setText(address);
    ui().Tab3TFRecordLastName->setText("Again");
    bool failOnce = true;
    // std::exchange hands back the old value and stores false: the first sync gets true and fails,
    // each later one gets false and goes through.
    SyncWatch::SetOffThreadDataSyncFault([&failOnce](const char*) { return std::exchange(failOnce, false); });
    Page()->Tab3BBUpdateRecord_Action(ui().Tab3BBUpdateRecord);
    QTRY_COMPARE_WITH_TIMEOUT(ui().Tab3STStatus->text(), QString("There occurred a database error while updating the record."),
                              TestBudget(10000));
    SyncWatch::SetOffThreadDataSyncFault({});
    QCOMPARE(ui().Tab3STStatus->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(f.Status(DBStatusKey::UnsavedActionsTabUserProfiles).toBool());
    QVERIFY(ui().Tab3BBUpdateRecord->isEnabled());
    QCOMPARE(ui().Tab3TFRecordLastName->text(), QString("Again"));
    QCOMPARE(ui().Tab3TFRecordEMail->text(), address);
    // Looked up under the old address in both rows: the failed commit left neither the new name
    // nor the new address behind.
    QCOMPARE(Stored("LastName", "ann@example.org"), QString("Lee"));
    Page()->Tab3BBUpdateRecord_Action(ui().Tab3BBUpdateRecord);
    QTRY_COMPARE_WITH_TIMEOUT(ui().Tab3STStatus->text(), QString("Record successfully updated."), TestBudget(10000));
    QCOMPARE(Stored("LastName", address), QString("Again"));
    // Still one profile, so the second Save changed the existing row and did not add one under the
    // new address.
    QCOMPARE(App().DBUserProfiles.SelectValue("SELECT count(*) FROM UserProfiles").toInt(), 1);
}

void ProfilesFormTest::reload() {
    Show("ann@example.org");
    ui().Tab3TFRecordLastName->setText("Dropped");
    DialogueAnswers answers;
    // Answer 2 keeps the entries, answer 1 further down drops them and loads the stored values
    // again. Both dialogues count in answers.shown, hence 2.
    answers.Queue({2});
    Page()->Tab3BBResetRecord_Action(ui().Tab3BBResetRecord);
    QCOMPARE(ui().Tab3TFRecordLastName->text(), QString("Dropped"));
    QVERIFY(ui().Tab3BBResetRecord->isEnabled());
    answers.Queue({1});
    Page()->Tab3BBResetRecord_Action(ui().Tab3BBResetRecord);
    QCOMPARE(answers.shown, 2);
    QCOMPARE(ui().Tab3TFRecordLastName->text(), QString("Lee"));
    QVERIFY(!f.Status(DBStatusKey::UnsavedActionsTabUserProfiles).toBool());
    QVERIFY(!ui().Tab3BBResetRecord->isEnabled());
}

void ProfilesFormTest::apostropheAddressKept() {
    QVERIFY(RecordFixture::AddProfile("o'brien@example.org"));
    Refresh();
    Show("o'brien@example.org");
    QCOMPARE(ui().Tab3TFRecordEMail->text(), QString("o'brien@example.org"));
    QVERIFY(!f.Status(DBStatusKey::UnsavedActionsTabUserProfiles).toBool());
    // Typing in the address keeps the stored apostrophe; a typed one goes.
    ui().Tab3TFRecordEMail->setCursorPosition(19);
    ui().Tab3TFRecordEMail->insert("'");
    QCOMPARE(ui().Tab3TFRecordEMail->text(), QString("o'brien@example.org"));
    // An edit in another field, so that there is something to save while the address stays as it
    // was loaded.
    ui().Tab3TFRecordLastName->setText("Brien");
    Page()->Tab3BBUpdateRecord_Action(ui().Tab3BBUpdateRecord);
    const QString status = ui().Tab3STStatus->text();
    QVERIFY2(status == u"Record successfully updated." ||
                 status == u"Invalid e-mail address format detected; please try again.",
             qPrintable(status));
    // Never stored under the cleaned address.
    QVERIFY(App().DBUserProfiles.SelectValue("SELECT COUNT(*) FROM UserProfiles WHERE EMailAddress = 'obrien@example.org'")
                .toInt() == 0);
    QCOMPARE(App().DBUserProfiles.SelectValue("SELECT COUNT(*) FROM UserProfiles WHERE EMailAddress = ?",
                                              {"o'brien@example.org"}).toInt(), 1);
}

void ProfilesFormTest::pendingEntriesSurvive() {
    // "Old" is not among the lists that init() creates, and two entries are not in the OK state.
    // The save has to give back the whole text unchanged, with order, times and the closing bar.
    const QString stored = "News,OK,2024-01-01 10:00:00|Offers,OPTIN,2024-02-02 10:00:00|Old,OPTOUT,2024-03-03 10:00:00|";
    // No WHERE is needed with a single profile in the table. It runs before Show(), so that the
    // form loads these entries.
    QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "UPDATE UserProfiles SET SubscribedLists = ?", {stored}));
    Show("ann@example.org");
    ui().Tab3TFRecordFirstName->setText("Anne");
    Page()->Tab3BBUpdateRecord_Action(ui().Tab3BBUpdateRecord);
    QTRY_COMPARE_WITH_TIMEOUT(ui().Tab3STStatus->text(), QString("Record successfully updated."), TestBudget(10000));
    QCOMPARE(Stored("SubscribedLists", "ann@example.org"), stored);
}

void ProfilesFormTest::captionsAndHints() {
    // Field 1 is not set here and shows the default caption; two spaces count as a caption and are
    // shown as they are. init() does not take these settings back, so a test added after this one
    // would find them.
    App().ConfigDetails.insert("UsersCustomField2", "  ");
    App().ConfigDetails.insert("UsersCustomField3", "Company");
    Page()->FormLabels()->Tab3STRecordCustom1_Open(ui().Tab3STRecordCustom1);
    Page()->FormLabels()->Tab3STRecordCustom2_Open(ui().Tab3STRecordCustom2);
    Page()->FormLabels()->Tab3STRecordCustom3_Open(ui().Tab3STRecordCustom3);
    QCOMPARE(ui().Tab3STRecordCustom1->text(), QString("Custom field 1"));
    QCOMPARE(ui().Tab3STRecordCustom2->text(), QString("  "));
    QCOMPARE(ui().Tab3STRecordCustom3->text(), QString("Company"));
    // With the form emptied and one profile in the list, the page is in state 2, whose text has to
    // return once the pointer leaves the caption.
    f.window->ResetTabForm(MainPage::UserProfiles);  // no profile shown
    Refresh();
    Page()->FormLabels()->Tab3STRecordLists_MouseEnter(ui().Tab3STRecordLists);
    QCOMPARE(ui().Tab3STStatus->text(), QString("Command tag used in individualized mailings: <.SubscribedLists>"));
    QCOMPARE(ui().Tab3STStatus->palette().color(QPalette::WindowText), QColor(96, 96, 96));
    // Leaving the caption, the line says the page's state again: a profile to choose.
    Page()->FormLabels()->Tab3STRecordLists_MouseExit(ui().Tab3STRecordLists);
    QCOMPARE(ui().Tab3STStatus->text(), SayProject::StatusSelectRecord());
    QCOMPARE(ui().Tab3STStatus->palette().color(QPalette::WindowText), QColor(22, 62, 255));
}

QTEST_MAIN(ProfilesFormTest)
#include "profiles_form_test.moc"
