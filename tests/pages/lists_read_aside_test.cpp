// The profile list read aside while the main window opens, on real encrypted files in the
// window shown offscreen: the window opens on its Start page without waiting for the read,
// the page's list follows when the read is done, a switch to the page waits for it, and a
// change made meanwhile through the page's own connection is not hidden by the rows read
// before it. The read is held back by an exclusive lock on the file it reads, a copy of
// the profile file, so that the page's own connection is not held up with it; the two
// files differ by one profile, which tells the rows of the read from those of the page's
// own.
#include "records/RecordFixture.h"

#include "pages/userprofiles/UserProfilesPage.h"
#include "records/ListPrefetch.h"

#include <QFile>
#include <QtTest>

class ListsReadAsideTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void windowOpensWithoutWaitingAndTheListFollows();
    void switchToThePageWaitsForTheList();
    void changeMeanwhileIsShown();

private:
    ModelListbox* List() const { return f.ui().Tab3LBRecords; }
    // Starts the read of the copy, held back until Release().
    void StartHeldRead();
    void Release();
    void RefreshProfiles() { f.window->RefreshTabs(false, true, false, false, false, false, false, false); }
    RecordFixture f;
    QString m_copy;
    Database m_holder;
    int m_inCopy = 0;
};

void ListsReadAsideTest::initTestCase() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QVERIFY(RecordFixture::OpenDatabaseFiles());
    QVERIFY(App().DBUserProfiles.Exec("DELETE FROM UserProfiles"));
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
        QVERIFY(other.Exec("INSERT INTO UserProfiles (EMailAddress, ProfileStatus, ProfileQuality) "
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
    f.window->ShowPage(2);
    QCOMPARE(List()->rowCount(), m_inCopy);  // at once, without a turn of the event loop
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

QTEST_MAIN(ListsReadAsideTest)
#include "lists_read_aside_test.moc"
