// The profile list read again while the profile page is in sight, on real encrypted files in
// the window shown offscreen, as a list of a few profiles and as a long one: the list is
// never read on the window's thread, whatever its length. The refresh shows no rows and the
// sign until the rows read aside arrive, and the record chosen before stays chosen; a change
// the page's own connection writes while the rows are read is in the list then shown (the
// rows read before it are read again aside).
#include "records/RecordFixture.h"

#include "pages/userprofiles/ProfileListRow.h"
#include "pages/userprofiles/UserProfilesPage.h"
#include "records/ListPrefetch.h"
#include "support/ProfileRowsByHand.h"
#include "texts/SayProject.h"

#include <QtTest>

namespace {
QString Address(int i) { return QStringLiteral("p%1@example.org").arg(i, 5, 10, QChar(u'0')); }
}  // namespace

class LongProfileListTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void refreshInSightReadsAside_data() { Lengths(); }
    void refreshInSightReadsAside();
    void ownChangeDuringTheReadIsShown_data() { Lengths(); }
    void ownChangeDuringTheReadIsShown();
    void readReplacedWhileAwaitedArrives();

private:
    ModelListbox* List() const { return f.ui().Tab3LBRecords; }
    UserProfilesPage* Page() const { return f.window->PageObject<UserProfilesPage>(); }
    // waitSeen: the read outlasts the refresh's return, so the wait shows; a few rows may
    // have arrived by then (they were read aside all the same: the window's thread watch,
    // on for this test, fails any read of every profile there).
    static void Lengths() {
        QTest::addColumn<int>("profiles");
        QTest::addColumn<bool>("waitSeen");
        QTest::newRow("a few profiles") << 12 << false;
        QTest::newRow("a long list") << 25000 << true;
    }
    // The file holds that many profiles and the page shows them all.
    bool Holds(int profiles);
    // The refresh run from the event loop, as a task's end runs it (so that the window's
    // thread watch judges it), and what the list showed as it returned; -1 rows when it
    // did not run.
    struct Left {
        int rows = -1;
        QString status;
    };
    Left RefreshFromTheLoop();
    RecordFixture f;
    int m_held = -1;
};

void LongProfileListTest::initTestCase() {
    QVERIFY(f.Open());
    f.window->ShowPage(2);
}

bool LongProfileListTest::Holds(int profiles) {
    if (m_held != profiles) {
        if (!ProfileRowsByHand::Exec(App().DBUserProfiles, QStringLiteral("DELETE FROM UserProfiles")) ||
            !ProfileRowsByHand::Exec(
                App().DBUserProfiles,
                QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                               "INSERT INTO UserProfiles (EMailAddress, FirstName, LastName, ProfileStatus, ProfileQuality) "
                               "SELECT printf('p%05d@example.org', i), 'Ann', 'Lee', 'OK', 100 FROM n"),
                {profiles}))
            return false;
        m_held = profiles;
    }
    return RefreshFromTheLoop().rows >= 0 &&
           QTest::qWaitFor([&] { return List()->rowCount() == profiles; }, TestBudget(30000));
}

LongProfileListTest::Left LongProfileListTest::RefreshFromTheLoop() {
    Left left;
    bool ran = false;
    QObject context;
    QMetaObject::invokeMethod(&context, [&] {
        f.window->RefreshTabs({.userProfiles = true});
        left = {List()->rowCount(), f.ui().Tab3STStatus->text()};
        ran = true;
    }, Qt::QueuedConnection);
    if (!QTest::qWaitFor([&] { return ran; }, TestBudget(10000))) return {};
    return left;
}

void LongProfileListTest::refreshInSightReadsAside() {
    QFETCH(int, profiles);
    QVERIFY(Holds(profiles));
    const QString address = Address(profiles / 2);
    RecordPages::SelectRow(List(), Page()->RowOfKey(address));
    QVERIFY(f.window->ShowRecord(MainPage::UserProfiles, address));
    const Left left = RefreshFromTheLoop();
    QVERIFY(left.rows >= 0);
    QVERIFY(List()->isVisible());
    QFETCH(bool, waitSeen);
    if (waitSeen) {
        QCOMPARE(left.rows, 0);
        QCOMPARE(left.status, SayProject::PleaseWaitDBAccess());
    }
    QTRY_COMPARE(List()->rowCount(), profiles);
    QTRY_COMPARE(f.Status(DBStatusKey::DBKeyFieldTabUserProfiles).toString(), address);
    QCOMPARE(Page()->RowKey(RecordPages::SelectedRow(List())), address);
    QVERIFY(f.ui().Tab3STStatus->text() != SayProject::PleaseWaitDBAccess());
}

void LongProfileListTest::ownChangeDuringTheReadIsShown() {
    QFETCH(int, profiles);
    QVERIFY(Holds(profiles));
    const Left left = RefreshFromTheLoop();
    QVERIFY(left.rows >= 0);
    QFETCH(bool, waitSeen);
    if (waitSeen) QCOMPARE(left.rows, 0);
    QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles,
                                    QStringLiteral("UPDATE UserProfiles SET FirstName = 'Changed' WHERE EMailAddress = ?"),
                                    {Address(7)}));
    QTRY_COMPARE(List()->rowCount(), profiles);
    // Rows that arrived before the change take it in a moment later (the page's catch-up).
    QTRY_COMPARE(RecordPages::CellText(List(), Page()->RowOfKey(Address(7)), ProfileListRow::Name),
                 QStringLiteral("Changed Lee"));
}

// A new read that replaces the one a refresh waits for ("Show all" starts one) reaches
// that refresh: the list does not stay empty for good.
void LongProfileListTest::readReplacedWhileAwaitedArrives() {
    QVERIFY(Holds(25000));
    const Left left = RefreshFromTheLoop();
    QCOMPARE(left.rows, 0);
    ListPrefetch::StartProfiles(App().DBUserProfiles.DatabaseFile(), App().DatabaseKey,
                                App().DBUserProfiles.Marks().Now());
    QTRY_COMPARE(List()->rowCount(), 25000);
}

QTEST_MAIN(LongProfileListTest)
#include "long_profile_list_test.moc"
