// A task's end (the refresh a send, an import or a self-service run ends with) while the
// profile page shows a search's result and a record of it: the list shows the result of
// the same search as the file holds it now, the record stays open (with its unsaved edit,
// if any), and the search controls agree with the search text. Where the open record no
// longer matches, the search ends with the controls reset, and the record stays open.
// Real encrypted files, the real window offscreen.
#include "pages/userprofiles/UserProfilesPage.h"
#include "records/RecordFixture.h"
#include "support/ProfileRowsByHand.h"

#include <QMenu>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>

class ProfilesSearchAfterTaskTest : public QObject {
    Q_OBJECT
    RecordFixture f;

    UserProfilesPage* Page() const { return f.window->PageObject<UserProfilesPage>(); }
    const WMainControls& ui() const { return f.ui(); }
    QStringList Listed() const {
        QStringList addresses = RecordFixture::Column(ui().Tab3LBRecords, 1);
        std::sort(addresses.begin(), addresses.end());
        return addresses;
    }
    static bool Set(const QString& address, const QString& column, const QString& value) {
        return ProfileRowsByHand::Exec(
            App().DBUserProfiles, QStringLiteral("UPDATE UserProfiles SET %1 = ? WHERE EMailAddress = ?").arg(column),
            {value, address});
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(f.Open());
        QVERIFY(RecordFixture::AddLanguage(QStringLiteral("English"), true));
        QVERIFY(RecordFixture::AddList(QStringLiteral("News")));
        f.window->ShowPage(2);
    }

    // By the way the search finds its rows: from the rows the refresh read (a first name),
    // by a read of the file aside (a salutation), or a predefined filter (disabled or
    // blocked profiles); under an open record or one with an unsaved edit; the task leaves
    // the open record in the result or takes it out.
    void searchAndRecordStay_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<bool>("openLeaves");
        for (const char* how : {"first name", "salutation", "filter"})
            for (const bool edited : {false, true})
                for (const bool leaves : {false, true})
                    QTest::addRow("%s, %s%s", how, edited ? "unsaved edit" : "open record",
                                  leaves ? ", the record leaves the result" : "")
                        << QString::fromLatin1(how) << edited << leaves;
    }
    void searchAndRecordStay() {
        QFETCH(QString, how);
        QFETCH(bool, edited);
        QFETCH(bool, openLeaves);
        // The column the search looks at, and a value it finds and one it does not.
        const QString column = how == u"first name" ? QStringLiteral("FirstName")
                               : how == u"salutation" ? QStringLiteral("Salutation")
                                                      : QStringLiteral("ProfileStatus");
        const QString found = how == u"first name" ? QStringLiteral("Anna") : how == u"salutation" ? QStringLiteral("Dr")
                                                                                                      : QStringLiteral("BLOCKED");
        const QString other = how == u"first name" ? QStringLiteral("Bob") : how == u"salutation" ? QStringLiteral("Mr")
                                                                                                     : QStringLiteral("OK");
        const QString p1 = QStringLiteral("p1@example.org"), p2 = QStringLiteral("p2@example.org"),
                      p3 = QStringLiteral("p3@example.org"), p4 = QStringLiteral("p4@example.org");
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
        for (const QString& address : {p1, p2, p3}) {
            QVERIFY(RecordFixture::AddProfile(address, QStringLiteral("News,OK,2024-01-01 10:00:00|")));
            QVERIFY(Set(address, column, address == p3 ? other : found));
        }
        f.window->DBStatus.insert(DBStatusKey::UnsavedActionsTabUserProfiles, false);
        QVERIFY(f.window->RefreshTabs({.userProfiles = true}));
        QVERIFY(RecordFixture::ProfileListRead());
        ui().Tab3TFFilterSearch->clear();
        ui().Tab3PMFilterTarget->setCurrentIndex(0);

        QSignalSpy done(Page(), &UserProfilesPage::SearchDone);
        QString text;
        if (how == u"filter") {
            Page()->Search()->Tab3BBFilterActions_Open(ui().Tab3BBFilterActions);
            Page()->Search()->Tab3BBFilterActions_Action(ui().Tab3BBFilterActions, ui().Tab3BBFilterActions->menu()->actions().at(4));
        } else {
            ui().Tab3PMFilterTarget->setCurrentIndex(how == u"first name" ? 2 : 1);
            ui().Tab3PMFilterOperator->setCurrentIndex(0);  // contains
            text = found.left(2).toLower();
            ui().Tab3TFFilterSearch->setText(text);
            Page()->Search()->SearchUserProfiles();
        }
        QVERIFY(done.wait(TestBudget(10000)));
        QCOMPARE(Listed(), (QStringList{p1, p2}));
        // The user opens a row of the result.
        const int row = Page()->RowOfKey(p1);
        RecordPages::SelectRow(ui().Tab3LBRecords, row);
        QVERIFY(f.window->ShowRecord(MainPage::UserProfiles, p1));
        if (edited) ui().Tab3TFRecordCustom6->setText(QStringLiteral("edited"));

        // The task changes the file on the window's connection, then ends as a send does.
        QVERIFY(RecordFixture::AddProfile(p4, QStringLiteral("News,OK,2024-01-01 10:00:00|")));
        QVERIFY(Set(p4, column, found));
        QVERIFY(Set(p2, column, other));
        if (openLeaves) QVERIFY(Set(p1, column, other));
        QVERIFY(f.window->RefreshTabs({.userProfiles = true, .archive = true, .readAside = true}));

        if (openLeaves) {
            // The search cannot stay: every profile is listed, and the controls say so.
            QTRY_COMPARE(Listed(), (QStringList{p1, p2, p3, p4}));
            QTRY_VERIFY(ui().Tab3TFFilterSearch->text().isEmpty());
            QCOMPARE(ui().Tab3PMFilterTarget->currentIndex(), 0);
            QVERIFY(!ui().Tab3BBFilterReset->isEnabled());
        } else {
            QTRY_COMPARE(Listed(), (QStringList{p1, p4}));
            QCOMPARE(ui().Tab3TFFilterSearch->text(), text);
            QCOMPARE(ui().Tab3STDBContents->text(), QStringLiteral("2 records found."));
            QVERIFY(ui().Tab3BBFilterReset->isEnabled());
        }
        // Searching again needs no edit of the text.
        QCOMPARE(ui().Tab3BBFilterSearch->isEnabled(), !ui().Tab3TFFilterSearch->text().isEmpty());
        QVERIFY(ui().Tab3BBFilterActions->isEnabled());
        // The record stays open, selected, with the edit.
        QCOMPARE(f.window->DBStatus.value(QStringLiteral("DBKeyFieldTabUserProfiles")).toString(), p1);
        QCOMPARE(ui().Tab3TFRecordEMail->text(), p1);
        QVERIFY(ui().Tab3TFRecordEMail->isEnabled());
        const int selected = RecordPages::SelectedRow(ui().Tab3LBRecords);
        QVERIFY(selected >= 0);
        QCOMPARE(Page()->RowKey(selected), p1);
        QCOMPARE(ui().Tab3TFRecordCustom6->text(), edited ? QStringLiteral("edited") : QStringLiteral("c6"));
        QCOMPARE(f.window->DBStatus.value(QStringLiteral("UnsavedActionsTabUserProfiles")).toBool(), edited);
        // The shown record's form holds what the file holds now.
        if (!edited && how != u"filter")
            QCOMPARE((how == u"first name" ? ui().Tab3TFRecordFirstName : ui().Tab3TFRecordSalutation)->text(),
                     openLeaves ? other : found);
    }
};

QTEST_MAIN(ProfilesSearchAfterTaskTest)
#include "profiles_search_after_task_test.moc"
