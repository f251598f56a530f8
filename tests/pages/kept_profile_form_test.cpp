// A profile form with an unsaved edit is kept while a task of the mailing lists page or an
// import changes the profile's subscriptions: its save writes the edit onto the profile as
// it is stored then, so the task's change and the edit both stand, and the form then shows
// what was written. Real encrypted files, the real window offscreen, real clicks.
#include "dataexchange/DataExchangeChoices.h"
#include "pages/DataExchangeFixture.h"
#include "pages/ProfileFormSteps.h"
#include "pages/mailinglists/MailingListsPage.h"
#include "pages/userprofiles/UserProfilesPage.h"
#include "records/DialogueAnswers.h"
#include "records/ListPrefetch.h"
#include "support/HeldReads.h"
#include "support/StatementTrace.h"
#include "support/TestTime.h"
#include "texts/SayProject.h"
#include "values/ValueForms.h"
#include "support/ProfileRowsByHand.h"

#include <QScopeGuard>
#include <QtTest>

#include <chrono>

namespace {
const QString kAddress = QStringLiteral("user01@example.org");
const QString kNewsletter = QStringLiteral("Newsletter,OK,2024-03-01 09:15:00|");
const QString kEmployees = QStringLiteral("Employees,OK,2024-02-01 08:00:00|");

QString Stored(const char* column) {
    return App().DBUserProfiles
        .SelectValue(QStringLiteral("SELECT %1 FROM UserProfiles WHERE EMailAddress = ?").arg(QLatin1String(column)),
                     {kAddress})
        .toString();
}

}  // namespace

class KeptProfileFormTest : public QObject {
    Q_OBJECT
    DataExchangeFixture f;

    WMain* Window() const { return f.window; }
    const WMainControls& ui() const { return f.ui(); }
    UserProfilesPage* Profiles() const { return Window()->PageObject<UserProfilesPage>(); }

    QStringList ChosenLists() const {
        QStringList labels;
        for (const QModelIndex& index : ui().Tab3LBRecordLists->selectionModel()->selectedRows())
            labels << RecordPages::CellText(ui().Tab3LBRecordLists, index.row(), 0);
        labels.sort();
        return labels;
    }
    // Runs the task on the list Employees as the user does, and waits for its end.
    void RunTask(const QString& task) {
        WMain* w = Window();
        if (task == u"import with list update") {
            w->ShowPage(8);
            const QString file = f.home.File(QStringLiteral("import.txt"));
            QVERIFY(DataExchangeFixture::Write(file, (kAddress + QStringLiteral("\r\n")).toUtf8()));
            QCOMPARE(f.Import(file, DataExchangeChoices::SayTab9PMImportTaskEntry3(), QStringLiteral("Employees")),
                     EngineStatus::Finished);
            return;
        }
        w->ShowPage(3);
        auto* lists = w->PageObject<MailingListsPage>();
        const int row = lists->RowOfKey(QStringLiteral("Employees"));
        QVERIFY(row >= 0);
        RecordPages::SelectRow(ui().Tab4LBRecords, row);
        w->DBStatus.insert(QStringLiteral("SelectedEntryTabLists"), row);
        QVERIFY(w->ShowRecord(MainPage::MailingLists, QStringLiteral("Employees")));
        MailingListsPage::SetListDialogs({[] { return QStringLiteral("Staff"); }, [] { return QStringLiteral("Copy"); }});
        DialogueAnswers answers;
        if (task == u"delete list") {
            answers.Queue({1});  // Delete
            QVERIFY(lists->DeleteListRecord());
        } else {
            using T = MailingListsPage::Task;
            const T index = task == u"merge"        ? T::Merge
                            : task == u"duplicate"  ? T::Duplicate
                            : task == u"add to all" ? T::SubscribeAll
                                                    : T::UnsubscribeAll;
            if (index == T::SubscribeAll || index == T::UnsubscribeAll) answers.Queue({1});  // Proceed
            QVERIFY(lists->ExecuteTab4BBTasks(index));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!lists->TaskRunning() && ui().Tab4BBTasks->isEnabled(), 60000);
        MailingListsPage::SetListDialogs({});
        QCOMPARE(ui().Tab4STStatus->text(), task == u"merge"        ? SayProject::StatusListMerged()
                                            : task == u"duplicate"  ? SayProject::StatusListDuplicated()
                                            : task == u"add to all" ? SayProject::StatusListAddedToAllProfiles()
                                            : task == u"remove all" ? SayProject::StatusListAllSubscriptionsRemoved()
                                                                    : SayProject::StatusRecordDeleted());
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(f.Open());
        App().ConfigDetails["DatabaseBackupInterval"] = 0;
        App().ConfigDetails["SelfServiceStatus"] = false;
        QVERIFY(RecordFixture::AddLanguage(QStringLiteral("English"), true));
    }
    void init() {
        // A read of the list aside that a failed row left is taken first.
        QTRY_VERIFY_WITH_TIMEOUT(!ListPrefetch::ProfilesAwaited(), TestBudget(30000));
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
        QVERIFY(App().DBMailingLists.Exec("DELETE FROM Lists"));
        for (const char* label : {"Newsletter", "Employees", "Staff"})
            QVERIFY(RecordFixture::AddList(QString::fromLatin1(label)));
        Window()->DBStatus.insert(QStringLiteral("UnsavedActionsTabUserProfiles"), false);
        QVERIFY(Window()->RefreshTabs(RecordPages::Flags::AllPages()));
    }

    // Each task on the list Employees, under a kept form of a member of it and of a
    // profile that is not, the user having edited the first name and perhaps left a list:
    // after the save the first name is the edited one and the subscriptions are those the
    // task left, every entry with its date, but for the list the user left.
    void taskAndEditBothStand_data() {
        QTest::addColumn<QString>("task");
        QTest::addColumn<bool>("member");
        QTest::addColumn<QString>("leaves");
        QTest::addColumn<QStringList>("afterTask");  // the lists with an OK entry
        QTest::addColumn<QStringList>("saved");
        const struct {
            const char* task;
            QStringList member, other;
        } tasks[] = {
            {"add to all", {"Employees", "Newsletter"}, {"Employees", "Newsletter"}},
            {"remove all", {"Newsletter"}, {"Newsletter"}},
            {"import with list update", {"Employees", "Newsletter"}, {"Employees", "Newsletter"}},
            {"merge", {"Newsletter", "Staff"}, {"Newsletter"}},
            {"duplicate", {"Copy", "Employees", "Newsletter"}, {"Newsletter"}},
            {"delete list", {"Newsletter"}, {"Newsletter"}},
        };
        for (const auto& t : tasks)
            for (const bool member : {true, false})
                for (const char* leaves : {"", "Newsletter", "Employees"}) {
                    const QString left = QString::fromLatin1(leaves);
                    if (!member && left == u"Employees") continue;  // a list it is not in
                    const QString task = QString::fromLatin1(t.task);
                    QStringList saved = member ? t.member : t.other;
                    const QStringList afterTask = saved;
                    // Leaving a list that a merge moved is leaving the list it went to.
                    saved.removeAll(task == u"merge" && left == u"Employees" ? QStringLiteral("Staff") : left);
                    QTest::addRow("%s, %s%s%s", t.task, member ? "member" : "non-member", *leaves ? ", leaves " : "",
                                  leaves)
                        << task << member << left << afterTask << saved;
                }
    }
    void taskAndEditBothStand() {
        QFETCH(QString, task);
        QFETCH(bool, member);
        QFETCH(QString, leaves);
        QFETCH(QStringList, afterTask);
        QFETCH(QStringList, saved);
        QVERIFY(RecordFixture::AddProfile(kAddress, kNewsletter + (member ? kEmployees : QString())));
        WMain* w = Window();
        QVERIFY(w->RefreshTabs({.userProfiles = true}));
        QVERIFY(RecordFixture::ProfileListRead());
        w->ShowPage(2);
        const int row = Profiles()->RowOfKey(kAddress);
        QVERIFY(row >= 0);
        RecordPages::SelectRow(ui().Tab3LBRecords, row);
        QVERIFY(w->ShowRecord(MainPage::UserProfiles, kAddress));
        ui().Tab3TFRecordFirstName->setText(QStringLiteral("Annika"));
        if (!leaves.isEmpty()) {
            ProfileFormSteps::ToggleList(ui(), leaves);
            QVERIFY(!ChosenLists().contains(leaves));
        }

        RunTask(task);
        if (QTest::currentTestFailed()) return;
        const QString written = Stored("SubscribedLists");
        QCOMPARE(ProfileFormSteps::OkLabels(written), afterTask);

        w->ShowPage(2);
        QCOMPARE(ui().Tab3TFRecordFirstName->text(), QStringLiteral("Annika"));  // the form was kept
        QTRY_VERIFY(Profiles()->RowOfKey(kAddress) >= 0);
        QVERIFY(ui().Tab3BBUpdateRecord->isEnabled());
        Profiles()->Tab3BBUpdateRecord_Action(ui().Tab3BBUpdateRecord);
        QTRY_COMPARE_WITH_TIMEOUT(ui().Tab3STStatus->text(), SayProject::StatusRecordUpdated(), TestBudget(10000));

        QCOMPARE(Stored("FirstName"), QStringLiteral("Annika"));
        const QString stored = Stored("SubscribedLists");
        QCOMPARE(ProfileFormSteps::OkLabels(stored), saved);
        // Every entry that stays is the one the task left, its date included.
        for (const QString& entry : stored.split(u'|', Qt::SkipEmptyParts))
            QVERIFY2(written.split(u'|').contains(entry), qPrintable(entry + QStringLiteral(" not in ") + written));
        // The form and the row show what was written.
        QCOMPARE(ChosenLists(), saved);
        QCOMPARE(RecordPages::CellText(ui().Tab3LBRecords, Profiles()->RowOfKey(kAddress), 4).contains(u"Newsletter"),
                 saved.contains(QStringLiteral("Newsletter")));
    }

    // A Save while the list, after a task, waits for its rows read aside (the read held in
    // the engine): the Save follows the rows. Written at once, it would leave them stale, to
    // be read again on the window's thread, and their arrival would put "edit the selected
    // record" over its success text.
    void saveFollowsTheListReadAside() {
        QVERIFY(RecordFixture::AddProfile(kAddress, kNewsletter));
        WMain* w = Window();
        QVERIFY(w->RefreshTabs({.userProfiles = true}));
        QVERIFY(RecordFixture::ProfileListRead());
        w->ShowPage(2);
        RecordPages::SelectRow(ui().Tab3LBRecords, Profiles()->RowOfKey(kAddress));
        QVERIFY(w->ShowRecord(MainPage::UserProfiles, kAddress));
        ui().Tab3TFRecordFirstName->setText(QStringLiteral("Annika"));
        QVERIFY(ui().Tab3BBUpdateRecord->isEnabled());

        StatementTrace trace(App().DBUserProfiles);
        {
            HeldReads held(App().DBUserProfiles.DatabaseFile(), 1);  // all but the file's first page
            const auto release = qScopeGuard([&held] { held.Release(); });
            QVERIFY(w->RefreshTabs({.userProfiles = true, .readAside = true}));
            QVERIFY(held.WaitUntilHolding(std::chrono::milliseconds(TestBudget(30000))));
            QVERIFY(ListPrefetch::ProfilesAwaited());
            QCOMPARE(Profiles()->RowOfKey(kAddress), -1);  // the rows wait for the read
            QCOMPARE(ui().Tab3TFRecordFirstName->text(), QStringLiteral("Annika"));  // the form was kept

            Profiles()->Tab3BBUpdateRecord_Action(ui().Tab3BBUpdateRecord);
            QCoreApplication::processEvents();
            QCOMPARE(ui().Tab3STStatus->text(), SayProject::PleaseWaitDBAccess());
            QVERIFY2(!trace.statements.join(u'\n').contains(QStringLiteral("UPDATE UserProfiles")),
                     "the Save wrote while the list's rows were still being read");
        }

        QTRY_COMPARE_WITH_TIMEOUT(ui().Tab3STStatus->text(), SayProject::StatusRecordUpdated(), TestBudget(10000));
        QVERIFY(!ListPrefetch::ProfilesAwaited());
        trace.paused = true;
        QCOMPARE(Stored("FirstName"), QStringLiteral("Annika"));
        trace.paused = false;
        const int row = Profiles()->RowOfKey(kAddress);
        QVERIFY(row >= 0);
        QStringList cells;
        for (int column = 0; column < ui().Tab3LBRecords->model()->columnCount(); ++column)
            cells << RecordPages::CellText(ui().Tab3LBRecords, row, column);
        QVERIFY2(cells.contains(QStringLiteral("Annika Lee")), qPrintable(cells.join(u',')));  // the name column
        QCoreApplication::processEvents();
        QCOMPARE(ui().Tab3STStatus->text(), SayProject::StatusRecordUpdated());
        for (const QString& statement : trace.statements)
            QVERIFY2(!statement.contains(QStringLiteral("FROM UserProfiles ORDER BY")),
                     "the window's thread read the list itself");
    }
};

QTEST_MAIN(KeptProfileFormTest)
#include "kept_profile_form_test.moc"
