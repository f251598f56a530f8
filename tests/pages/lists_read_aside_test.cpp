// The profile list read aside while the main window opens, on real encrypted files in the
// window shown offscreen: the window opens on its Start page without waiting for the read,
// the page's list follows when the read is done, a switch to the page takes the rows of a
// read that has ended at once and, while the read still runs, shows the wait notice until
// they come, and a change made meanwhile through the page's own connection is not hidden by
// the rows read before it. The read is held back by an exclusive lock on the file it reads,
// a copy of the profile file, so that the page's own connection is not held up with it; the
// two files differ by one profile, which tells the rows of the read from those of the
// page's own. After a long task (an import, a self-service run) the page reads its list aside
// again, also while it is in sight: it shows no list until the read is done, then the
// read's rows, keeping unsaved edits in its form.
#include "records/RecordFixture.h"

#include "pages/userprofiles/UserProfilesPage.h"
#include "database/DatabaseBusyWait.h"
#include "records/ListPrefetch.h"
#include "texts/SayProject.h"
#include "support/ProfileRowsByHand.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <QtTest>

class ListsReadAsideTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void windowOpensWithoutWaitingAndTheListFollows();
    void switchToThePageWaitsForTheList();
    void switchWhileTheListIsReadShowsItOnArrival();
    void changeMeanwhileIsShown();
    void refreshAfterATaskInSightWaitsForTheRead();
    void unsavedEditsStayWhileTheListIsRead();
    void changeMeanwhileInSightIsShown();
    void newReadDoesNotWaitForTheOneItReplaces();

private:
    ModelListbox* List() const { return f.ui().Tab3LBRecords; }
    // Starts the read of the copy, held back until Release().
    void StartHeldRead();
    void Release();
    // Whether the read ended (its rows holding for the page's connection) within the
    // budget, waited for without delivering any event.
    static bool ReadEndedUntold();
    void RefreshProfiles() { f.window->RefreshTabs({.userProfiles = true}); }
    // The refresh at the end of an import, with the page's read held back: the page reads
    // the copy aside, its own connection stays on its file.
    void RefreshAfterHeldTask() {
        QVERIFY(m_holder.Exec("BEGIN EXCLUSIVE"));
        const QString own = App().DBUserProfiles.DatabaseFile();
        App().DBUserProfiles.SetDatabaseFile(m_copy);
        f.window->RefreshTabs({.userProfiles = true, .lists = true, .dataExchange = true, .readAside = true});
        App().DBUserProfiles.SetDatabaseFile(own);
    }
    RecordFixture f;
    QString m_copy;
    Database m_holder;
    int m_inCopy = 0;
};

void ListsReadAsideTest::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(RecordFixture::OpenDatabaseFiles());
    QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
    QVERIFY(App().DBUserProfiles.Begin());
    for (int i = 0; i < 500; ++i)
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("p%1@example.org").arg(i, 3, 10, QChar(u'0'))));
    QVERIFY(App().DBUserProfiles.Commit());
    m_inCopy = 500;
    const QString original = Paths::Databases() + QStringLiteral("/UserProfiles.db");
    App().DBUserProfiles.Close();
    m_copy = Paths::Databases() + QStringLiteral("/ReadAside.db");
    QVERIFY(QFile::copy(original, m_copy));
    {
        // One profile more in the page's own file, written by another connection.
        Database other;
        QVERIFY(other.Open(original, BuiltinKey()));
        QVERIFY(ProfileRowsByHand::Exec(other, "INSERT INTO UserProfiles (EMailAddress, ProfileStatus, ProfileQuality) "
                           "VALUES ('extra@example.org', 'OK', 100)"));
    }
    // The page's connection has changed nothing since it opened: the read's rows hold.
    QVERIFY(App().DBUserProfiles.Open(original, BuiltinKey()));
    QVERIFY(m_holder.Open(m_copy, BuiltinKey()));
}

void ListsReadAsideTest::StartHeldRead() {
    QVERIFY(m_holder.Exec("BEGIN EXCLUSIVE"));
    ListPrefetch::StartProfiles(m_copy, BuiltinKey());
}

void ListsReadAsideTest::Release() { QVERIFY(m_holder.Exec("COMMIT")); }

bool ListsReadAsideTest::ReadEndedUntold() {
    const QDeadlineTimer budget(TestBudget(10000));
    while (!ListPrefetch::ProfilesHold(App().DBUserProfiles)) {
        if (budget.hasExpired()) return false;
        QThread::usleep(200);
    }
    return true;
}

void ListsReadAsideTest::windowOpensWithoutWaitingAndTheListFollows() {
    StartHeldRead();
    f.window = WMain::instance();
    f.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.window));
    // Had the window waited for the read, the read would have ended first.
    QCOMPARE(f.ui().PPContents->currentIndex(), 0);
    QCOMPARE(List()->rowCount(), 0);
    Release();
    QTRY_COMPARE(List()->rowCount(), m_inCopy);
    QCOMPARE(f.ui().Tab3STDBContents->text(), QStringLiteral("500 records in database."));
}

void ListsReadAsideTest::switchToThePageWaitsForTheList() {
    StartHeldRead();
    RefreshProfiles();  // the page is out of sight: it does not wait
    QCOMPARE(List()->rowCount(), 0);
    Release();
    // The read's end, waited for without a turn of the event loop: the page's news of it
    // stays among the posted events, so that the switch itself takes the rows. (Right after
    // the release the worker may still be reading, as it retries the lock only after one of
    // the engine's sleeps; a switch then shows the wait notice until the rows come, as the
    // next case shows.)
    QVERIFY(ReadEndedUntold());
    f.window->ShowPage(2);
    QCOMPARE(List()->rowCount(), m_inCopy);  // at once, without a turn of the event loop
    f.window->ShowPage(0);
}

void ListsReadAsideTest::switchWhileTheListIsReadShowsItOnArrival() {
    StartHeldRead();
    RefreshProfiles();
    f.window->ShowPage(2);
    // In sight, the page does not wait for the worker: no list and the wait notice, until
    // the rows come.
    QCOMPARE(List()->rowCount(), 0);
    QCOMPARE(f.ui().Tab3STStatus->text(), SayProject::PleaseWaitDBAccess());
    Release();
    QTRY_COMPARE(List()->rowCount(), m_inCopy);
    QCOMPARE(f.ui().Tab3STDBContents->text(), QStringLiteral("500 records in database."));
    QVERIFY(f.ui().Tab3STStatus->text() != SayProject::PleaseWaitDBAccess());
    f.window->ShowPage(0);
}

void ListsReadAsideTest::changeMeanwhileIsShown() {
    StartHeldRead();
    RefreshProfiles();
    QCOMPARE(List()->rowCount(), 0);
    QVERIFY(RecordFixture::AddProfile(QStringLiteral("new@example.org")));
    Release();
    // The page reads its own file: the extra profile and the new one.
    QTRY_COMPARE(List()->rowCount(), m_inCopy + 2);
    QVERIFY(RecordFixture::Column(List(), 1).contains(QStringLiteral("new@example.org")));
}

void ListsReadAsideTest::refreshAfterATaskInSightWaitsForTheRead() {
    f.window->ShowPage(2);
    const int own = List()->rowCount();
    QCOMPARE(own, m_inCopy + 2);
    RefreshAfterHeldTask();
    // Neither the rows from before the task nor half a list, and a sign of the read.
    QVERIFY(List()->isVisible());
    QCOMPARE(List()->rowCount(), 0);
    QVERIFY(f.ui().Tab3STDBContents->text().isEmpty());
    QCOMPARE(f.ui().Tab3STStatus->text(), SayProject::PleaseWaitDBAccess());
    Release();
    QTRY_COMPARE(List()->rowCount(), m_inCopy);
    QCOMPARE(f.ui().Tab3STDBContents->text(), QStringLiteral("500 records in database."));
    QVERIFY(f.ui().Tab3STStatus->text() != SayProject::PleaseWaitDBAccess());
}

void ListsReadAsideTest::unsavedEditsStayWhileTheListIsRead() {
    const QString address = QStringLiteral("p123@example.org");
    auto* page = f.window->PageObject<UserProfilesPage>();
    RecordPages::SelectRow(List(), page->RowOfKey(address));
    QVERIFY(f.window->ShowRecord(MainPage::UserProfiles, address));
    f.ui().Tab3TFRecordFirstName->setText(QStringLiteral("Edited"));
    RefreshAfterHeldTask();
    QCOMPARE(List()->rowCount(), 0);
    QCOMPARE(f.ui().Tab3TFRecordFirstName->text(), QStringLiteral("Edited"));
    Release();
    QTRY_COMPARE(List()->rowCount(), m_inCopy);
    // The edited profile is selected again, its form as the user left it.
    const int row = RecordPages::SelectedRow(List());
    QVERIFY(row >= 0);
    QCOMPARE(page->RowKey(row), address);
    QCOMPARE(f.ui().Tab3TFRecordFirstName->text(), QStringLiteral("Edited"));
    QVERIFY(f.ui().Tab3TFRecordFirstName->isEnabled());
    QVERIFY(f.window->DBStatus.value(page->UnsavedFlag()).toBool());
}

void ListsReadAsideTest::changeMeanwhileInSightIsShown() {
    f.window->ResetTabForm(MainPage::UserProfiles);
    RefreshAfterHeldTask();
    QCOMPARE(List()->rowCount(), 0);
    QVERIFY(RecordFixture::AddProfile(QStringLiteral("newer@example.org")));
    Release();
    // The rows read are taken, and the row the page's connection wrote since the read began
    // is read again from its own file: the copy's profiles and the new one (read anew
    // instead, the list of a long file would never come while a send writes).
    QTRY_COMPARE(List()->rowCount(), m_inCopy + 1);
    QVERIFY(RecordFixture::Column(List(), 1).contains(QStringLiteral("newer@example.org")));
    QVERIFY(!RecordFixture::Column(List(), 1).contains(QStringLiteral("extra@example.org")));
}

// A read begun while another still runs (a refresh at a task's end while "Show all" reads)
// drops the other without waiting for it: the new rows come while the other read still
// waits for its file.
void ListsReadAsideTest::newReadDoesNotWaitForTheOneItReplaces() {
    // The held read waits for its file for as long as the test holds it (a wait for that
    // read would outlast the test's time).
    DatabaseBusyWait::Set(std::chrono::minutes(30));
    StartHeldRead();
    Database& own = App().DBUserProfiles;
    const int stored = own.SelectValue("SELECT count(*) FROM UserProfiles").toInt();
    ListPrefetch::StartProfiles(own.DatabaseFile(), BuiltinKey(), own.Marks().ChangesSinceOpen());
    QTRY_VERIFY(!ListPrefetch::ProfilesBeingRead(this, [] {}));
    QVector<ProfileTable::Row> rows;
    QVERIFY(ListPrefetch::TakeProfiles(own, rows));
    QCOMPARE(rows.size(), stored);
    Release();
    DatabaseBusyWait::Set(DatabaseBusyWait::kDefault);
}

QTEST_MAIN(ListsReadAsideTest)
#include "lists_read_aside_test.moc"
