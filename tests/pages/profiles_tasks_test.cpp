// The task menu of the user profiles page on real encrypted databases, in the main window
// shown offscreen: the menus, the bulk tasks on marked profiles with their stored columns
// and refreshed cells, the unsaved-edits question, a failing task that changes nothing,
// and the special-mail requests of tasks 9 and 10.
#include "records/DialogueAnswers.h"
#include "records/RecordFixture.h"
#include "support/ProfileRowsByHand.h"
#include "support/HeldDataSync.h"
#include "support/SyncWatch.h"
#include "texts/SayProject.h"

#include "dialogs/ProfilePickers.h"
#include "pages/userprofiles/UserProfilesPage.h"
#include "platform/BackgroundTimer.h"
#include "records/ProfileBulkEdits.h"
#include "selfservice/SpecialMailQueue.h"
#include "widgets/SingleWindow.h"

#include <QMenu>
#include <QtTest>

using Task = ProfileTasks::Task;
// Lets a Task travel inside a QVariant, which addColumn<Task> and QFETCH(Task, ...) need in the
// opt-in and picker tests. The macro has to stand at global scope and before its first use, hence
// its place ahead of the class.
Q_DECLARE_METATYPE(ProfileTasks::Task)

class ProfilesTasksTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs initTestCase once and init before each test function and again before each of
    // its data rows, so a row starts from the three profiles seeded there and not from what the
    // row before wrote.
    void initTestCase();
    void init();
    void menus();
    void nothingMarked();
    void subscriptionEdits_data();
    void subscriptionEdits();
    void optInTasks_data();
    void optInTasks();
    void resetQuality();
    void taskEndsOnceItsChangeIsOnTheDisk();
    void pickerTasks_data();
    void pickerTasks();
    void welcomeMailsAfterSubscriptions();
    void unsavedEdits_data();
    void unsavedEdits();
    void failingTaskChangesNothing();
    void specialMailRequests();

private:
    UserProfilesPage* Page() const { return f.window->PageObject<UserProfilesPage>(); }
    const WMainControls& ui() const { return f.ui(); }
    ModelListbox* List() const { return ui().Tab3LBRecords; }
    // Makes the list show rows written straight to the database. The wait keeps a test from
    // looking up a row before the list has been read. A QVERIFY in a helper returns from the
    // helper alone: the failure is recorded, yet the calling test goes on.
    void Refresh() {
        f.window->RefreshTabs({.userProfiles = true});
        QVERIFY(RecordFixture::ProfileListRead());
    }
    // Until a task's common ending has run: a bulk change's comes once its commit is on the
    // disk (the button is off until then).
    void WaitForTheEnding() { QTRY_VERIFY_WITH_TIMEOUT(ui().Tab3BBTasks->isEnabled(), 10000); }
    // Until the special-mail request in hand has ended and its watch has taken the end: a
    // request made while the watch is still on only waits behind it, so the function after
    // would find this one's request current.
    void WaitForTheRequestsEnd() {
        // Current is tested for null before its progress is read. An end state alone is not
        // enough: the queue's timer must be off as well, or the next request would still line up
        // behind this one.
        SpecialMailQueue* queue = f.window->SpecialMailsEngine();
        QTRY_VERIFY_WITH_TIMEOUT(queue->Current && SpecialMailQueue::IsEndState(queue->Current->progress.status) &&
                                     !BackgroundTimer::IsEnabled(f.window->TimerThreadQueueSpecialMails()),
                                 20000);
    }
    // Replaces the selection with the rows of these addresses. Select adds to what is selected and
    // Rows widens the cell of column 0 to its whole row, so the order of the addresses does not
    // matter: tasks see the marked rows, not this list.
    void Mark(const QStringList& addresses) {
        List()->clearSelection();
        for (const QString& address : addresses)
            List()->selectionModel()->select(List()->model()->index(Page()->RowOfKey(address), 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QString Stored(const char* column, const QString& address) {
        return App().DBUserProfiles
            .SelectValue(QStringLiteral("SELECT %1 FROM UserProfiles WHERE EMailAddress = ?").arg(column), {address})
            .toString();
    }
    // Answers the task's picker once it shows: "*2" cancels; otherwise the labels are
    // chosen in the lists picker, the language or the status row in its pop-up, then Proceed.
    void AnswerPicker(Task task, const QVariant& answer, bool* asked = nullptr) {
        // The task call does not return until its picker is answered, so the answer has to be
        // scheduled before that call and runs from the event loop while the picker is up. Task and
        // answer are copied into the lambda, but asked is a bare pointer, and its variable must
        // live until the timer has fired.
        QTimer::singleShot(0, this, [task, answer, asked] {
            // Generic over the sheet's type, since the three pickers are different classes with
            // the same two buttons. The flag is set before the click, so a cancelled picker counts
            // as asked too.
            const auto finish = [&](auto* sheet) {
                if (asked) *asked = true;
                (answer.toString() == "*2" ? sheet->ui().BBAction2 : sheet->ui().BBAction1)->click();
            };
            if (task == Task::SetSubscriptions) {
                QTRY_VERIFY(SingleWindow<WEditUserProfilesLists>::Shown());
                auto* sheet = SingleWindow<WEditUserProfilesLists>::Shown();
                Listbox* lists = sheet->ui().LBRecordLists;
                const QStringList offered = RecordFixture::Column(lists, 0);
                // The type tells the cases apart: "*2" is a string and marks no row, while an
                // empty QStringList also marks none but goes on to Proceed. That is the difference
                // between cancelling and choosing no list.
                if (answer.typeId() == QMetaType::QStringList)
                    for (const QString& label : answer.toStringList())
                        lists->selectionModel()->select(lists->model()->index(int(offered.indexOf(label)), 0),
                                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
                finish(sheet);
            } else if (task == Task::SetLanguage) {
                QTRY_VERIFY(SingleWindow<WEditUserProfilesLanguage>::Shown());
                auto* sheet = SingleWindow<WEditUserProfilesLanguage>::Shown();
                // With "*2" no entry is expected to match, so findText gives -1 and nothing is
                // chosen. That does no harm, because finish then presses the cancelling button.
                sheet->ui().PMReplacementLanguage->setCurrentIndex(sheet->ui().PMReplacementLanguage->findText(answer.toString()));
                finish(sheet);
            } else {
                QTRY_VERIFY(SingleWindow<WEditUserProfilesStatus>::Shown());
                auto* sheet = SingleWindow<WEditUserProfilesStatus>::Shown();
                // Only a number chooses a status row. The cancelling string leaves the pop-up as
                // it opened.
                if (answer.typeId() == QMetaType::Int) sheet->ui().PMReplacementStatus->setCurrentIndex(answer.toInt());
                finish(sheet);
            }
        });
    }
    // Looks the row up by address on each call, so a check still reads the right profile if the
    // rows have moved since the last one.
    QString Cell(const QString& address, int column) {
        return RecordPages::CellText(List(), Page()->RowOfKey(address), column);
    }
    // One window and one set of databases serve all the test functions. What init does not reset,
    // such as the mailing lists or the self-service setting, carries over, so the functions that
    // depend on it set it themselves.
    RecordFixture f;
};

// The moment in the seeded subscription entries. It differs from the profiles' seeded UpdateDate,
// 2024-05-06 07:08:09, so an entry still carrying it after a task was left alone.
const QString kOld = "2024-01-01 10:00:00";

void ProfilesTasksTest::initTestCase() {
    SyncWatch::Install();  // before the connections open
    QVERIFY(f.Open());
    f.window->ShowPage(2);
}

void ProfilesTasksTest::init() {
    QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
    QVERIFY(App().DBMailingLanguages.Exec("DELETE FROM Languages"));
    QVERIFY(RecordFixture::AddLanguage("English", true));
    // A cancelled unsavedEdits row ends with this flag still set. Left so, the next task would
    // open the question about unsaved edits, for which no answer is queued.
    f.window->DBStatus.insert(DBStatusKey::UnsavedActionsTabUserProfiles, false);
    // An entry reads label, state, moment and a closing bar. This profile holds one entry of each
    // state, pending opt-in, opt-out and active, so a single task shows which states it touches.
    // The last two arguments are the status and the quality, 40 here.
    QVERIFY(RecordFixture::AddProfile("o'brien@example.org",
                                      "News,OPTIN," + kOld + "|Promo,OPTOUT," + kOld + "|Old,OK," + kOld + "|", "OK", 40));
    QVERIFY(RecordFixture::AddProfile("plain@example.org", "Promo,OK," + kOld + "|", "DISABLED", 20));
    // The list itself is labelled OPTIN and its state is OK. A task that searched the text for
    // OPTIN, and did not read the state field, would wrongly change this profile.
    QVERIFY(RecordFixture::AddProfile("other@example.org", "OPTIN,OK," + kOld + "|", "OK", 30));
    Refresh();
}

void ProfilesTasksTest::menus() {
    Page()->Tasks()->Tab3BBTasks_Open(ui().Tab3BBTasks);
    QStringList rows;
    for (QAction* action : ui().Tab3BBTasks->menu()->actions()) rows << (action->isSeparator() ? "-" : action->text());
    // Eight tasks and three separators. With separators at 3, 6 and 8, the tasks sit at 0 to 2, 4
    // and 5, 7, and 9 and 10. Both menus are addressed by such positions below, so adding or
    // moving a row means changing these numbers.
    QCOMPARE(rows.size(), 11);
    QCOMPARE(rows.indexOf("-"), 3);
    QCOMPARE(rows[6], QString("-"));
    QCOMPARE(rows[8], QString("-"));
    QCOMPARE(rows[7], QString("Reset profile quality indicator to 100°"));
    // The context menu: none without a selection, the eight tasks with one.
    QMenu empty;
    List()->clearSelection();
    // The return value tells whether there is a menu to show; without a selection it is false and
    // the menu passed in stays empty.
    QVERIFY(!Page()->Tasks()->Tab3LBRecords_ConstructContextualMenu(List(), &empty, 0, 0));
    QVERIFY(empty.actions().isEmpty());
    Mark({"plain@example.org"});
    QMenu menu;
    QVERIFY(Page()->Tasks()->Tab3LBRecords_ConstructContextualMenu(List(), &menu, 0, 0));
    QStringList items;
    for (QAction* action : menu.actions())
        if (!action->isSeparator()) items << action->text();
    QCOMPARE(items.size(), 8);
    // Chosen by its text, it runs the task of the same row.
    QAction* reset = menu.actions().at(7);
    QCOMPARE(reset->text(), QString("Reset profile quality indicator to 100°"));
    Page()->Tasks()->Tab3LBRecords_ContextualMenuAction(List(), reset);
    WaitForTheEnding();
    QCOMPARE(Stored("ProfileQuality", "plain@example.org"), QString("100"));
}

void ProfilesTasksTest::nothingMarked() {
    // Switched on by hand first, so that finding it off below is the effect of the steps in
    // between and not a state left from before.
    ui().Tab3BBTasks->setEnabled(true);
    List()->clearSelection();
    QVERIFY(!Page()->Tasks()->ExecuteTab3BBTasks(Task::ResetQuality));
    QVERIFY(!ui().Tab3BBTasks->isEnabled());
    // A separator carries no task: choosing one runs nothing.
    Mark({"plain@example.org"});
    ui().Tab3BBTasks->setEnabled(true);
    // Position 3 is the first separator. A started task would switch the button off and later
    // write a new UpdateDate, so both are checked.
    Page()->Tasks()->Tab3BBTasks_Action(ui().Tab3BBTasks, ui().Tab3BBTasks->menu()->actions().at(3));
    QVERIFY(ui().Tab3BBTasks->isEnabled());
    QCOMPARE(Stored("UpdateDate", "plain@example.org"), QString("2024-05-06 07:08:09"));
}

void ProfilesTasksTest::subscriptionEdits_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QString>("expected");  // NOW stands for the task's moment
    QTest::newRow("chosen replace pending, OK of others go")
        << "News,OPTIN," + kOld + "|Promo,OK," + kOld + "|" << QStringList{"News", "Sport"}
        << "News,OK,NOW|Sport,OK,NOW|";
    QTest::newRow("none chosen keeps pending") << "A,OK," + kOld + "|B,OPTIN," + kOld + "|C,OPTOUT," + kOld + "|"
                                               << QStringList{} << "B,OPTIN," + kOld + "|C,OPTOUT," + kOld + "|";
    // X is pending and stays in front with its old moment, Y is active but not chosen and goes,
    // then Z and A follow in the order given. Z before A shows that the chosen labels are not
    // sorted.
    QTest::newRow("pending first, then picker order")
        << "X,OPTOUT," + kOld + "|Y,OK," + kOld + "|" << QStringList{"Z", "A"} << "X,OPTOUT," + kOld + "|Z,OK,NOW|A,OK,NOW|";
}

void ProfilesTasksTest::subscriptionEdits() {
    QFETCH(QString, stored);
    QFETCH(QStringList, chosen);
    QFETCH(QString, expected);
    const QString now = "2026-12-18 01:02:03";
    // Calls the text function alone, without database or window. The moment is passed in, so the
    // expected text can be compared to the second.
    QCOMPARE(ProfileBulkEdits::ChosenSubscriptions(stored, chosen, now), QString(expected).replace("NOW", now));
}

void ProfilesTasksTest::optInTasks_data() {
    QTest::addColumn<Task>("task");
    QTest::addColumn<QString>("lists");
    QTest::addColumn<QString>("cell");
    QTest::newRow("confirm") << Task::ConfirmOptIn << "News,OK,NOW|Promo,OPTOUT," + kOld + "|Old,OK," + kOld + "|"
                             << "News → Okay | Promo → Opt-Out | Old → Okay";
    // Only the News entry, the pending opt-in, disappears. The opt-out and the active entry keep
    // their order and their old moments.
    QTest::newRow("remove") << Task::RemoveOptIn << "Promo,OPTOUT," + kOld + "|Old,OK," + kOld + "|" << "Promo → Opt-Out | Old → Okay";
}

void ProfilesTasksTest::optInTasks() {
    QFETCH(Task, task);
    QFETCH(QString, lists);
    QFETCH(QString, cell);
    Mark({"o'brien@example.org", "other@example.org"});
    DialogueAnswers answers;
    answers.Queue({2});  // a cancelled question writes nothing
    // Button 2 makes the task return false, button 1 lets it run. The false return, the old
    // UpdateDate and the enabled button together show that it stopped before any work began.
    QVERIFY(!Page()->Tasks()->ExecuteTab3BBTasks(task));
    QCOMPARE(Stored("UpdateDate", "o'brien@example.org"), QString("2024-05-06 07:08:09"));
    QVERIFY(ui().Tab3BBTasks->isEnabled());
    answers.Queue({1});
    QVERIFY(Page()->Tasks()->ExecuteTab3BBTasks(task));
    WaitForTheEnding();
    // The task takes its own time, which the test cannot know beforehand. It is read back from the
    // stored row and then used for NOW in the expected text and for the tags of the date cells.
    const QString now = Stored("UpdateDate", "o'brien@example.org");
    QVERIFY(now != "2024-05-06 07:08:09");
    QCOMPARE(Stored("SubscribedLists", "o'brien@example.org"), QString(lists).replace("NOW", now));
    QCOMPARE(Cell("o'brien@example.org", 4), cell);
    QCOMPARE(RecordPages::CellTag(List(), Page()->RowOfKey("o'brien@example.org"), 3).toString(), now);
    // A label that merely holds the letters is no pending entry: nothing written, yet
    // its date cell shows the task's moment.
    QCOMPARE(Stored("SubscribedLists", "other@example.org"), "OPTIN,OK," + kOld + "|");
    QCOMPARE(Stored("UpdateDate", "other@example.org"), QString("2024-05-06 07:08:09"));
    QCOMPARE(RecordPages::CellTag(List(), Page()->RowOfKey("other@example.org"), 3).toString(), now);
    QCOMPARE(ui().Tab3STStatus->text(), QString("Marked profiles successfully modified."));
}

void ProfilesTasksTest::resetQuality() {
    Mark({"o'brien@example.org", "plain@example.org"});
    QVERIFY(Page()->Tasks()->ExecuteTab3BBTasks(Task::ResetQuality));
    WaitForTheEnding();
    const QString now = Stored("UpdateDate", "o'brien@example.org");
    // The same text in both rows shows that one moment is taken for the whole task and not one for
    // each profile.
    QCOMPARE(Stored("UpdateDate", "plain@example.org"), now);
    QCOMPARE(Stored("ProfileQuality", "o'brien@example.org"), QString("100"));
    QCOMPARE(Cell("o'brien@example.org", 0), QString("OK 100°"));
    QCOMPARE(RecordPages::CellTag(List(), Page()->RowOfKey("o'brien@example.org"), 0).toString(), QString("100"));
    // The cell names the quality only for a profile whose status is OK. Any test of a disabled
    // profile's quality therefore has to read the database, since the cell's text is the bare
    // status and its tag is -1.
    QCOMPARE(Cell("plain@example.org", 0), QString("DISABLED"));
    QCOMPARE(RecordPages::CellTag(List(), Page()->RowOfKey("plain@example.org"), 0).toInt(), -1);
    QCOMPARE(Stored("ProfileQuality", "other@example.org"), QString("30"));
}

// A bulk change's commit waits for the disk on a worker (held here at the file's sync): the
// window's thread syncs nothing and goes on; the rows, the status line and the button tell
// the change only once it is on the disk, a second task waits behind it, and an edit typed
// into the form meanwhile stays.
void ProfilesTasksTest::taskEndsOnceItsChangeIsOnTheDisk() {
    Mark({"o'brien@example.org"});
    const QString cellBefore = Cell("o'brien@example.org", 0);
    // Has to exist before the task starts, or the commit could reach the disk before anything
    // holds it. The counter is reset just after, so that syncs made while seeding the profiles are
    // not counted.
    HeldDataSync held;
    SyncWatch::Reset();
    // True means that the task was taken on, not that it is finished: here it returns while the
    // commit is still held.
    QVERIFY(Page()->Tasks()->ExecuteTab3BBTasks(Task::ResetQuality));
    // What is seen during the hold is only stored, and checked after the release. A failing
    // QVERIFY leaves the function at once, which would otherwise happen with the sync still held.
    const bool heldAside = held.WaitUntilHeld();
    // Gives anything already queued for the window its turn, so an ending that came too early
    // would show in the values read next.
    QCoreApplication::processEvents();
    const bool offWhileHeld = !ui().Tab3BBTasks->isEnabled();
    const QString statusWhileHeld = ui().Tab3STStatus->text();
    const QString cellWhileHeld = Cell("o'brien@example.org", 0);
    // A second task given meanwhile (from the list's context menu) is not dropped unseen: it
    // waits behind the change, and in its turn asks about the edit typed meanwhile, which
    // Cancel keeps.
    const bool secondWaits = Page()->Tasks()->ExecuteTab3BBTasks(Task::ResetQuality) &&
                             ui().Tab3STStatus->text() == SayProject::PleaseWaitDBAccess();
    // Typing sets the flag for unsaved edits, which is what makes the waiting second task ask when
    // its turn comes.
    ui().Tab3TFRecordLastName->setText("Typed meanwhile");
    DialogueAnswers answers;
    // Queued before the release, because the question can come up as soon as the first change has
    // ended.
    answers.Queue({2}, 10000);
    held.Release();
    WaitForTheEnding();
    // The enabled button marks the end of the first task only. The second one's question may come
    // later, so it is waited for separately; its answer 2 leaves the first task's result and the
    // typed name in place.
    QTRY_COMPARE_WITH_TIMEOUT(answers.shown, 1, 10000);
    QVERIFY(heldAside);
    QVERIFY(offWhileHeld);
    QCOMPARE(statusWhileHeld, SayProject::PleaseWaitDBAccess());
    QCOMPARE(cellWhileHeld, cellBefore);
    QVERIFY(secondWaits);
    // Counts the syncs on the thread that called Install in initTestCase, which is the one running
    // the window. Zero means that the commit's sync happened on another thread.
    QCOMPARE(SyncWatch::OnInstallingThread(), 0);
    QCOMPARE(Cell("o'brien@example.org", 0), QString("OK 100°"));
    QCOMPARE(ui().Tab3STStatus->text(), QString("Marked profiles successfully modified."));
    QCOMPARE(Stored("ProfileQuality", "o'brien@example.org"), QString("100"));
    QCOMPARE(ui().Tab3TFRecordLastName->text(), QString("Typed meanwhile"));
    QVERIFY(f.Status(DBStatusKey::UnsavedActionsTabUserProfiles).toBool());
}

void ProfilesTasksTest::pickerTasks_data() {
    QTest::addColumn<Task>("task");
    QTest::addColumn<QVariant>("answer");     // chosen in the picker: labels, a language, a status row; "*2": Cancel
    QTest::addColumn<QString>("column");      // the stored column of o'brien that changes
    QTest::addColumn<QString>("stored");      // NOW: the task's moment; empty: cancelled
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("cellText");
    const QString cancelled;
    QTest::newRow("lists cancelled") << Task::SetSubscriptions << QVariant("*2") << "SubscribedLists" << cancelled << 4 << "";
    QTest::newRow("language cancelled") << Task::SetLanguage << QVariant("*2") << "Language" << cancelled << 0 << "";
    QTest::newRow("status cancelled") << Task::SetStatus << QVariant("*2") << "ProfileStatus" << cancelled << 0 << "";
    // Kept pending entries in their stored order (those of a chosen list replaced), then
    // the chosen lists in the picker's row order; active entries of other lists go.
    QTest::newRow("lists") << Task::SetSubscriptions << QVariant(QStringList{"Sport", "News"}) << "SubscribedLists"
                           << "Promo,OPTOUT," + kOld + "|News,OK,NOW|Sport,OK,NOW|" << 4
                           << "Promo → Opt-Out | News → Okay | Sport → Okay";
    // Both pending entries stay as they were, while Old, active and not chosen, goes. Unlike a
    // cancelled picker this is a real change and gives the profile a new UpdateDate.
    QTest::newRow("no list chosen") << Task::SetSubscriptions << QVariant(QStringList{}) << "SubscribedLists"
                                    << "News,OPTIN," + kOld + "|Promo,OPTOUT," + kOld + "|" << 4
                                    << "News → Opt-In | Promo → Opt-Out";
    QTest::newRow("language") << Task::SetLanguage << QVariant("German") << "Language" << "German" << 0 << "OK 40°";
    QTest::newRow("disabled") << Task::SetStatus << QVariant(1) << "ProfileStatus" << "DISABLED" << 0 << "DISABLED";
    QTest::newRow("blocked") << Task::SetStatus << QVariant(2) << "ProfileStatus" << "BLOCKED" << 0 << "BLOCKED";
    // The profile is OK already, so status and cell text stay the same. The row shows that
    // choosing the present status still counts as a task and writes a new UpdateDate.
    QTest::newRow("active") << Task::SetStatus << QVariant(0) << "ProfileStatus" << "OK" << 0 << "OK 40°";
}

void ProfilesTasksTest::pickerTasks() {
    QFETCH(Task, task);
    QFETCH(QVariant, answer);
    QFETCH(QString, column);
    QFETCH(QString, stored);
    QFETCH(int, cell);
    QFETCH(QString, cellText);
    // The lists picker offers News, Promo and Sport in this order.
    QVERIFY(App().DBMailingLists.Exec("DELETE FROM Lists"));
    // The order of adding is the order in the picker, and that decides the order stored: the
    // "lists" row chooses Sport before News and still expects News first.
    for (const char* label : {"News", "Promo", "Sport"}) QVERIFY(RecordFixture::AddList(label));
    QVERIFY(RecordFixture::AddLanguage("German"));
    const QString old = "2024-05-06 07:08:09";
    Mark({"o'brien@example.org", "plain@example.org"});
    // The pointer from qPrintable lives only to the end of the full statement. That is enough
    // here, as Stored has built its query and returned by then; it must not be kept in a variable.
    const QString columnBefore = Stored(qPrintable(column), "o'brien@example.org");
    // Columns 0, 3 and 4 show status with quality, the date and the subscriptions, which are the
    // cells these tasks refresh. All rows are taken, so a change to an unmarked profile would show
    // as well.
    const auto cells = [this] {
        return RecordFixture::Column(List(), 0) + RecordFixture::Column(List(), 3) + RecordFixture::Column(List(), 4);
    };
    const QStringList cellsBefore = cells();
    bool asked = false;
    // Must come before the task call, which waits inside the picker; the other way round nothing
    // would answer it.
    AnswerPicker(task, answer, &asked);
    const bool ran = Page()->Tasks()->ExecuteTab3BBTasks(task);
    QVERIFY(asked);
    WaitForTheEnding();
    QCOMPARE(Stored("UpdateDate", "other@example.org"), old);
    if (stored.isEmpty()) {
        // A cancelled picker writes nothing and changes no cell.
        QVERIFY(!ran);
        QCOMPARE(Stored("UpdateDate", "o'brien@example.org"), old);
        QCOMPARE(Stored("UpdateDate", "plain@example.org"), old);
        QCOMPARE(Stored(qPrintable(column), "o'brien@example.org"), columnBefore);
        QCOMPARE(cells(), cellsBefore);
        return;
    }
    QVERIFY(ran);
    const QString now = Stored("UpdateDate", "o'brien@example.org");
    QVERIFY(now != old);
    QCOMPARE(Stored("UpdateDate", "plain@example.org"), now);
    QCOMPARE(Stored(qPrintable(column), "o'brien@example.org"), QString(stored).replace("NOW", now));
    QCOMPARE(Cell("o'brien@example.org", cell), cellText);
    const int row = Page()->RowOfKey("o'brien@example.org");
    // The date cell carries two values: its tag is the full stored moment, its text only the day
    // in the locale's short form.
    QCOMPARE(RecordPages::CellTag(List(), row, 3).toString(), now);
    QCOMPARE(Cell("o'brien@example.org", 3),
             QLocale().toString(QDateTime::fromString(now, "yyyy-MM-dd HH:mm:ss").date(), QLocale::ShortFormat));
    // The stored quality is not touched by a change of status, but the tag follows the status: 40
    // while it is OK, -1 once it is DISABLED or BLOCKED.
    if (task == Task::SetStatus)
        QCOMPARE(RecordPages::CellTag(List(), row, 0).toString(), stored == "OK" ? QString("40") : QString("-1"));
    QCOMPARE(ui().Tab3STStatus->text(), QString("Marked profiles successfully modified."));
}

void ProfilesTasksTest::welcomeMailsAfterSubscriptions() {
    SpecialMailQueue* queue = f.window->SpecialMailsEngine();
    QVERIFY(App().DBMailingLists.Exec("DELETE FROM Lists"));
    QVERIFY(RecordFixture::AddList("News"));
    Mark({"plain@example.org", "o'brien@example.org"});
    const QVariant news = QStringList{"News"};
    // Self-service off: no question and no request.
    App().ConfigDetails.insert("SelfServiceStatus", false);
    // Kept for comparison, since Current may already hold a job of an earlier function. A new
    // request is recognised by Current being another job, not by its being set.
    const SharedSpecialMailJob before = queue->Current;
    DialogueAnswers answers;
    AnswerPicker(Task::SetSubscriptions, news);
    QVERIFY(Page()->Tasks()->ExecuteTab3BBTasks(Task::SetSubscriptions));
    WaitForTheEnding();
    // The count runs on over all three tasks: 0 here, 1 after No and 2 after Yes. One
    // DialogueAnswers therefore serves the whole function.
    QCOMPARE(answers.shown, 0);
    QCOMPARE(queue->Current, before);
    // On: No requests nothing, Yes requests the welcome mails of the marked profiles.
    App().ConfigDetails.insert("SelfServiceStatus", true);
    answers.Queue({2});
    AnswerPicker(Task::SetSubscriptions, news);
    QVERIFY(Page()->Tasks()->ExecuteTab3BBTasks(Task::SetSubscriptions));
    WaitForTheEnding();
    QCOMPARE(answers.kinds, QStringList{"two"});
    QCOMPARE(queue->Current, before);
    answers.Queue({1});
    AnswerPicker(Task::SetSubscriptions, news);
    QVERIFY(Page()->Tasks()->ExecuteTab3BBTasks(Task::SetSubscriptions));
    // The welcome mails are asked for once the subscriptions are on the disk.
    WaitForTheEnding();
    QCOMPARE(answers.shown, 2);
    QVERIFY(queue->Current && queue->Current != before);
    QCOMPARE(queue->Current->request.task, SpecialMailTask::WelcomeMailAllLists);
    // Expected in the order of the list's rows and not in that of the Mark call, so the order is
    // read from the list itself.
    QStringList inListOrder;
    for (int row = 0; row < List()->rowCount(); ++row)
        if (List()->selectionModel()->isRowSelected(row)) inListOrder << RecordPages::CellText(List(), row, 1);
    QCOMPARE(queue->Current->request.recipients, inListOrder);
    // The first eight characters are exactly "News,OK,", which leaves out the moment that follows.
    QCOMPARE(Stored("SubscribedLists", "plain@example.org").left(8), QString("News,OK,"));
    WaitForTheRequestsEnd();
    App().ConfigDetails.insert("SelfServiceStatus", false);
}

void ProfilesTasksTest::unsavedEdits_data() {
    QTest::addColumn<bool>("complete");
    QTest::addColumn<int>("answer");
    QTest::newRow("state 5 cancel") << true << 2;
    QTest::newRow("state 5 proceed") << true << 1;
    QTest::newRow("state 4 cancel") << false << 2;
    QTest::newRow("state 4 proceed") << false << 1;
}

void ProfilesTasksTest::unsavedEdits() {
    QFETCH(bool, complete);
    QFETCH(int, answer);
    RecordPages::SelectRow(List(), Page()->RowOfKey("plain@example.org"));
    // Loads the profile into the form, so that the change made next counts as an edit of an open
    // record. A new last name leaves the record complete, an emptied address does not.
    QVERIFY(f.window->ShowRecord(MainPage::UserProfiles, "plain@example.org"));
    if (complete)
        ui().Tab3TFRecordLastName->setText("Edited");
    else
        ui().Tab3TFRecordEMail->clear();
    DialogueAnswers answers;
    answers.Queue({answer});
    const bool ran = Page()->Tasks()->ExecuteTab3BBTasks(Task::ResetQuality);
    // Also right after Cancel, when no task has started: the button is on and the wait ends at
    // once.
    WaitForTheEnding();
    QCOMPARE(answers.kinds, QStringList{"two"});
    QCOMPARE(ran, answer == 1);
    if (answer == 2) {
        QVERIFY(f.Status(DBStatusKey::UnsavedActionsTabUserProfiles).toBool());
        QCOMPARE(ui().Tab3TFRecordLastName->text(), complete ? QString("Edited") : QString("Lee"));
        QCOMPARE(Stored("ProfileQuality", "plain@example.org"), QString("20"));
    } else {
        // Proceed gives up the edit: the form shows the stored address and name again, the flag is
        // cleared, and the task then raises the quality from 20 to 100.
        QVERIFY(!f.Status(DBStatusKey::UnsavedActionsTabUserProfiles).toBool());
        QCOMPARE(ui().Tab3TFRecordEMail->text(), QString("plain@example.org"));
        QCOMPARE(ui().Tab3TFRecordLastName->text(), QString("Lee"));
        QCOMPARE(Stored("ProfileQuality", "plain@example.org"), QString("100"));
    }
}

void ProfilesTasksTest::failingTaskChangesNothing() {
    Mark({"o'brien@example.org", "plain@example.org"});
    // The second profile's update fails: the first is rolled back too.
    QVERIFY(App().DBUserProfiles.Exec(
        "CREATE TRIGGER NoPlain BEFORE UPDATE ON UserProfiles WHEN OLD.EMailAddress = 'plain@example.org' "
        "BEGIN SELECT RAISE(ABORT, 'blocked'); END"));
    // ABORT undoes only the statement that failed and leaves the transaction open. The first
    // profile's old values below therefore show that the task itself rolls back the whole
    // transaction.
    const QStringList cellsBefore = RecordFixture::Column(List(), 0) + RecordFixture::Column(List(), 3);
    // True again although the update fails. Failure is told by the status line and the error log,
    // not by the return value.
    QVERIFY(Page()->Tasks()->ExecuteTab3BBTasks(Task::ResetQuality));
    // Dropped before the checks, as a failed check would leave the function and the trigger would
    // then block updates of this profile in later tests.
    QVERIFY(App().DBUserProfiles.Exec("DROP TRIGGER NoPlain"));
    QCOMPARE(Stored("ProfileQuality", "o'brien@example.org"), QString("40"));
    QCOMPARE(Stored("UpdateDate", "o'brien@example.org"), QString("2024-05-06 07:08:09"));
    QCOMPARE(RecordFixture::Column(List(), 0) + RecordFixture::Column(List(), 3), cellsBefore);
    QCOMPARE(ui().Tab3STStatus->text(), QString("There occurred a database error while updating the record."));
    QCOMPARE(ui().Tab3STStatus->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QVERIFY(!f.ErrorLines().isEmpty());
}

void ProfilesTasksTest::specialMailRequests() {
    App().ConfigDetails.insert("SelfServiceStatus", false);
    SpecialMailQueue* queue = f.window->SpecialMailsEngine();
    // Marked in list order.
    Mark({"plain@example.org", "o'brien@example.org"});
    DialogueAnswers answers;
    answers.Queue({1});  // the reminder that self-service is off
    QVERIFY(Page()->Tasks()->ExecuteTab3BBTasks(Task::SendProfileMail));
    QCOMPARE(answers.kinds, QStringList{"one"});
    QVERIFY(queue->Current);
    // Holds on to the job itself, so its progress can still be read once Current has moved to the
    // second request.
    const SharedSpecialMailJob first = queue->Current;
    QCOMPARE(first->request.task, SpecialMailTask::ProfileMail);
    QStringList inListOrder;
    for (int row = 0; row < List()->rowCount(); ++row)
        if (List()->selectionModel()->isRowSelected(row)) inListOrder << RecordPages::CellText(List(), row, 1);
    QCOMPARE(first->request.recipients, inListOrder);
    QVERIFY(first->request.visibleFeedback);
    // A second request right away waits for the first and is served with its own progress.
    App().ConfigDetails.insert("SelfServiceStatus", true);
    QVERIFY(Page()->Tasks()->ExecuteTab3BBTasks(Task::SendWelcomeMails));
    // Still one: with self-service on, the second request brings no reminder.
    QCOMPARE(answers.shown, 1);
    // Waits for another job than the first and for that one's end. The order matters, because
    // Current may be null between the two and must be tested before its progress is read.
    QTRY_VERIFY_WITH_TIMEOUT(queue->Current != first && queue->Current &&
                                 SpecialMailQueue::IsEndState(queue->Current->progress.status),
                             20000);
    QVERIFY(SpecialMailQueue::IsEndState(first->progress.status));
    QCOMPARE(first->progress.totalRecipients, 2);
    QCOMPARE(queue->Current->request.task, SpecialMailTask::WelcomeMailAllLists);
    // Two for each job and not four, so the second request does not add to the first one's count.
    QCOMPARE(queue->Current->progress.totalRecipients, 2);
    WaitForTheRequestsEnd();
}

// Supplies the main function with a QApplication. The moc file is included after it because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(ProfilesTasksTest)
#include "profiles_tasks_test.moc"
