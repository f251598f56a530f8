// The profile page's status line after a task ends (an import through the data exchange
// page, whose end reads the profile list anew aside): it says the page's state as after
// any other action ("select a record" with none open, "edit the selected record" with one
// chosen), whether the page was in view while the task ran or is shown after, and also
// when the pointer rested on the list or a field's label and leaves it after the end.
// Real encrypted files, the real window offscreen.
#include "dataexchange/DataExchangeChoices.h"
#include "pages/DataExchangeFixture.h"
#include "pages/userprofiles/UserProfilesPage.h"
#include "texts/SayProject.h"
#include "support/ProfileRowsByHand.h"

#include <QtTest>

class ProfilesStatusAfterTaskTest : public QObject {
    Q_OBJECT
    DataExchangeFixture f;
    int m_files = 0;

    const WMainControls& ui() const { return f.ui(); }
    QWidget* Hovered(const QString& where) const {
        if (where == u"list") return ui().Tab3LBRecords;
        if (where == u"label") return ui().Tab3STRecordFirstName;
        return nullptr;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(f.OpenWithEnglishAndNews());
    }

    void statusSaysThePageState_data() {
        QTest::addColumn<bool>("open");    // a record chosen in the list before the task
        QTest::addColumn<bool>("inView");  // the profile page shown while the task runs
        QTest::addColumn<QString>("hovered");  // where the pointer rests during the task, empty: elsewhere
        for (const bool open : {false, true})
            for (const bool inView : {false, true})
                for (const char* hovered : {"", "list", "label"}) {
                    if (!inView && *hovered) continue;  // the pointer rests on a page in view
                    QTest::addRow("%s, %s%s%s", open ? "record open" : "no record open",
                                  inView ? "page in view" : "page shown after the task", *hovered ? ", pointer on the " : "",
                                  hovered)
                        << open << inView << QString::fromLatin1(hovered);
                }
    }
    void statusSaysThePageState() {
        QFETCH(bool, open);
        QFETCH(bool, inView);
        QFETCH(QString, hovered);
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
        QVERIFY(RecordFixture::AddProfile("old@example.org", "News,OK,2024-01-01 10:00:00|"));
        f.window->ShowPage(2);
        f.window->ResetTabForm(MainPage::UserProfiles);  // no record open from a row before
        QVERIFY(f.window->RefreshTabs({.userProfiles = true}));
        QVERIFY(RecordFixture::ProfileListRead());
        QCOMPARE(ui().Tab3STStatus->text(), SayProject::StatusSelectRecord());
        QString expected = SayProject::StatusSelectRecord();
        if (open) {
            QTableView* list = ui().Tab3LBRecords;
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 1)).center());
            QCOMPARE(ui().Tab3TFRecordEMail->text(), QStringLiteral("old@example.org"));
            expected = SayProject::StatusEditRecord();
            QCOMPARE(ui().Tab3STStatus->text(), expected);
        }
        if (!inView) f.window->ShowPage(8);
        QWidget* rested = Hovered(hovered);
        if (rested) {
            QEvent enter(QEvent::Enter);
            QCoreApplication::sendEvent(rested, &enter);
            QVERIFY(ui().Tab3STStatus->text() != expected);  // the hint
        }

        const QString path = f.home.File(QStringLiteral("status%1.txt").arg(++m_files));
        QByteArray bytes;
        for (int i = 0; i < 30; ++i) bytes += "reader" + QByteArray::number(i) + "@example.org\tMs\n";
        QVERIFY(DataExchangeFixture::Write(path, bytes));
        QCOMPARE(f.Import(path, DataExchangeChoices::SayTab9PMImportTaskEntry2(), SayProject::ImportWithoutList()),
                 EngineStatus::Finished);
        if (!inView) f.window->ShowPage(2);
        QTRY_COMPARE(ui().Tab3LBRecords->rowCount(), 31);
        if (rested) {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(rested, &leave);
        }
        QCOMPARE(ui().Tab3TFRecordEMail->text(), open ? QStringLiteral("old@example.org") : QString());
        QTRY_COMPARE(ui().Tab3STStatus->text(), expected);
    }
};

QTEST_MAIN(ProfilesStatusAfterTaskTest)
#include "profiles_status_after_task_test.moc"
