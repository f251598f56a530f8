// A profile list longer than the window's thread reads at once, read again while the
// profile page is in sight, on real encrypted files in the window shown offscreen: the
// refresh shows no rows and the sign until the rows read aside arrive, and the record
// chosen before stays chosen; a change the page's own connection writes while the rows are
// read is in the list then shown (the rows read before it are read again aside).
#include "records/RecordFixture.h"

#include "pages/userprofiles/ProfileListRow.h"
#include "pages/userprofiles/UserProfilesPage.h"
#include "support/ProfileRowsByHand.h"
#include "texts/SayProject.h"

#include <QtTest>

namespace {
constexpr int kProfiles = 25000;
QString Address(int i) { return QStringLiteral("p%1@example.org").arg(i, 5, 10, QChar(u'0')); }
}  // namespace

class LongProfileListTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void refreshInSightReadsAside();
    void ownChangeDuringTheReadIsShown();

private:
    ModelListbox* List() const { return f.ui().Tab3LBRecords; }
    UserProfilesPage* Page() const { return f.window->PageObject<UserProfilesPage>(); }
    RecordFixture f;
};

void LongProfileListTest::initTestCase() {
    QVERIFY(f.Open());
    QVERIFY(ProfileRowsByHand::Exec(
        App().DBUserProfiles,
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                       "INSERT INTO UserProfiles (EMailAddress, FirstName, LastName, ProfileStatus, ProfileQuality) "
                       "SELECT printf('p%05d@example.org', i), 'Ann', 'Lee', 'OK', 100 FROM n"),
        {kProfiles}));
    f.window->ShowPage(2);
    f.window->RefreshTabs({.userProfiles = true});
    QTRY_COMPARE(List()->rowCount(), kProfiles);
}

void LongProfileListTest::refreshInSightReadsAside() {
    const QString address = Address(1234);
    RecordPages::SelectRow(List(), Page()->RowOfKey(address));
    QVERIFY(f.window->ShowRecord(MainPage::UserProfiles, address));
    f.window->RefreshTabs({.userProfiles = true});
    QVERIFY(List()->isVisible());
    QCOMPARE(List()->rowCount(), 0);
    QCOMPARE(f.ui().Tab3STStatus->text(), SayProject::PleaseWaitDBAccess());
    QTRY_COMPARE(List()->rowCount(), kProfiles);
    QTRY_COMPARE(f.Status(DBStatusKey::DBKeyFieldTabUserProfiles).toString(), address);
    QCOMPARE(Page()->RowKey(RecordPages::SelectedRow(List())), address);
    QVERIFY(f.ui().Tab3STStatus->text() != SayProject::PleaseWaitDBAccess());
}

void LongProfileListTest::ownChangeDuringTheReadIsShown() {
    f.window->RefreshTabs({.userProfiles = true});
    QCOMPARE(List()->rowCount(), 0);
    QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles,
                                    QStringLiteral("UPDATE UserProfiles SET FirstName = 'Changed' WHERE EMailAddress = ?"),
                                    {Address(7)}));
    QTRY_COMPARE(List()->rowCount(), kProfiles);
    const int row = Page()->RowOfKey(Address(7));
    QVERIFY(row >= 0);
    QCOMPARE(RecordPages::CellText(List(), row, ProfileListRow::Name), QStringLiteral("Changed Lee"));
}

QTEST_MAIN(LongProfileListTest)
#include "long_profile_list_test.moc"
