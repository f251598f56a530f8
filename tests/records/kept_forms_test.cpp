// A form with unsaved edits is kept while another page deletes, merges or relabels a
// language or list that the form shows: the form takes what the change wrote into the
// stored records, so that its save keeps the edit and the change together; and no save
// writes a record without the choice that puts it into a mailing. Real encrypted files,
// the real window offscreen.
#include "RecordFixture.h"
#include "DialogueAnswers.h"
#include "dialogs/WAddUserProfile.h"
#include "pages/languages/LanguagesPage.h"
#include "pages/mailinglists/MailingListsPage.h"
#include "pages/mailings/MailingsPage.h"
#include "pages/scheduler/SchedulerPage.h"
#include "pages/scheduler/WAddScheduledMailing.h"
#include "pages/userprofiles/UserProfilesPage.h"
#include "records/ListChoice.h"
#include "texts/SayProject.h"
#include "values/ValueForms.h"
#include "support/ProfileRowsByHand.h"

#include <QItemSelectionModel>
#include <QPointer>
#include <QSignalBlocker>

namespace {
// The rows rely on these staying apart from what init() stores: p1 is the profile it stores, the
// new address belongs to no stored profile, and the edited text, used both as a first name and as
// a mailing's subject, equals neither "Ann" nor "Subject S1".
const QString kAddress = QStringLiteral("p1@x.org");
const QString kEdited = QStringLiteral("Kim");
const QString kNewAddress = QStringLiteral("new@x.org");

// Reads from the database rather than from a widget, so that a check made after a save sees what
// was written and not what the form still shows.
QString Stored(Database& db, const QString& sql) { return db.SelectValue(sql).toString(); }

// The labels of a stored subscription text, in their order.
// "A B" as a set of labels.
QSet<QString> Labels(const char* text) {
    // Skipping the empty parts makes "" the empty set. Without it "" would give a set with one
    // empty label, and the rows of followedChoice that start or end with no list would compare
    // wrongly.
    const QStringList labels = QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts);
    return QSet<QString>(labels.begin(), labels.end());
}

// For "News,OK,2024-03-01 09:15:00|" this gives just "News". Stored order and repeated labels are
// kept, so a list subscribed twice makes the result longer instead of vanishing, as it would in a
// set.
QStringList SubscribedLabels(const QString& text) {
    QStringList labels;
    for (const ValueForms::SubscriptionEntry& entry : ValueForms::ParseSubscriptions(text)) labels << entry.label;
    return labels;
}
}  // namespace

// The window tests share one course: init() brings tables, pages and flags back to the same small
// stock, EditForm() leaves an unsaved edit in one form, Change() lets another page alter a
// language or list, and the test then saves the form and reads the database. One fixture with one
// window serves all rows, so whatever a row leaves behind has to be undone in init().
class KeptFormsTest : public QObject {
    Q_OBJECT
    RecordFixture* fixture = nullptr;

    WMain* Window() const { return fixture->window; }
    const WMainControls& ui() const { return fixture->ui(); }

    // Closes the add windows unasked.
    static void CloseAddWindows() {
        if (WAddUserProfile* open = WAddUserProfile::IfOpen()) {
            // Has to be set before close(), because the window goes by it when it decides whether
            // to ask about unsaved entries. A question here would hold up the test.
            open->FlagRecordSaved = true;
            open->close();
        }
        if (WAddScheduledMailing* open = WAddScheduledMailing::IfOpen()) {
            open->FlagRecordSaved = true;
            open->close();
        }
        // Objects given to deleteLater() normally go only when control is back in the event loop.
        // Sending those events now removes a closed window at once, so that the next row does not
        // meet it again with its old entries.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A label that is not in the popup gives index -1 and so an empty choice, without any failure
    // here. It is the caller's checks that have to notice it.
    static void Choose(PopupMenu* popup, const QString& label) { popup->setCurrentIndex(popup->findText(label)); }
    // Adds to the selection instead of replacing it, so several calls choose several lists. The
    // Rows flag matters for Chosen(): selectedRows() returns only rows that are selected in all
    // their columns.
    static void Choose(Listbox* list, const QString& label) {
        for (int row = 0; row < list->rowCount(); ++row)
            if (list->item(row, 0)->text() == label)
                list->selectionModel()->select(list->model()->index(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Sorted, because selectedRows() promises no order by label.
    static QStringList Chosen(Listbox* list) {
        QStringList labels;
        for (const QModelIndex& index : list->selectionModel()->selectedRows()) labels << list->item(index.row(), 0)->text();
        labels.sort();
        return labels;
    }

    // The form that holds the edit: p1's profile, the scheduled mailing S1, the mailing
    // being composed, or the two add windows with a new profile or scheduled mailing, each
    // edited and not saved.
    void EditForm(const QString& page) {
        WMain* w = Window();
        if (page == u"add subscriber") {
            WAddUserProfile* window = WAddUserProfile::instance();
            window->ShowWindow();
            window->ui().TFRecordEMail->setText(kNewAddress);
            Choose(window->ui().PMRecordLanguage, QStringLiteral("english"));
            Choose(window->ui().LBRecordLists, QStringLiteral("News"));
            QVERIFY(window->ui().BBAddRecord->isEnabled());
        } else if (page == u"scheduled editor") {
            WAddScheduledMailing* editor = WAddScheduledMailing::instance();
            editor->show();
            Choose(editor->ui().PMMailingLanguage, QStringLiteral("english"));
            Choose(editor->ui().PMMailingList, QStringLiteral("News"));
            editor->ui().TFRecordSubject->setText(kEdited);
            editor->form().TAMessageBodyText->setPlainText(QStringLiteral("Text body"));
            // click() emits clicked() as a user's press does, whereas setChecked() would emit only
            // toggled().
            editor->ui().RBRelativeDate->click();
            editor->ui().PMDays->setCurrentIndex(2);
            QVERIFY(editor->form().BBAddRecord->isEnabled());
        } else if (page == u"profiles") {
            auto* profiles = w->PageObject<UserProfilesPage>();
            // A change before (a list renamed, merged) may still have the profiles read aside.
            QTRY_VERIFY_WITH_TIMEOUT(profiles->RowOfKey(kAddress) >= 0, TestBudget(10000));
            // Asked again after the wait, since the row is known only once the profiles have
            // arrived.
            const int row = profiles->RowOfKey(kAddress);
            RecordPages::SelectRow(ui().Tab3LBRecords, row);
            QVERIFY(w->ShowRecord(MainPage::UserProfiles, kAddress));
            ui().Tab3TFRecordFirstName->setText(kEdited);
            // init() set this flag to false, so true means that the page noticed the edit. Without
            // that there would be no unsaved edit for the form to be kept for, and the row would
            // prove nothing.
            QVERIFY(w->DBStatus.value(QStringLiteral("UnsavedActionsTabUserProfiles")).toBool());
        } else if (page == u"scheduler") {
            auto* scheduler = w->PageObject<SchedulerPage>();
            const int row = scheduler->RowOfKey(QStringLiteral("S1"));
            QVERIFY(row >= 0);
            RecordPages::SelectRow(ui().Tab8LBRecords, row);
            // DBStatus is given the same row that is selected in the table, so that both name S1
            // when the record is shown and later saved.
            w->DBStatus.insert(QStringLiteral("SelectedEntryTabScheduler"), row);
            QVERIFY(w->ShowRecord(MainPage::Scheduler, QStringLiteral("S1")));
            ui().Tab8TFRecordSubject->setText(kEdited);
            QVERIFY(w->DBStatus.value(QStringLiteral("UnsavedActionsTabScheduler")).toBool());
        } else {
            ui().Tab2PMMailingList->setCurrentIndex(ui().Tab2PMMailingList->findText(QStringLiteral("News")));
            ui().Tab2PMMailingLanguage->setCurrentIndex(ui().Tab2PMMailingLanguage->findText(QStringLiteral("english")));
            ui().Tab2TFSubject->setText(kEdited);
            ui().Tab2TAMessageBodyText->setPlainText(QStringLiteral("Hello"));
            // Here the test raises the flag itself, unlike for the profiles and the scheduler,
            // where it checks that the edit raised it.
            w->DBStatus.insert(QStringLiteral("UnsavedActionsTabMailing"), true);
            // The count arrives later, so it is waited for. p1 is the only stored profile, is
            // subscribed to News and has the language english, which makes one recipient. With the
            // count settled at 1 before the change, the 0 expected after a merge can come only
            // from a new count.
            QTRY_COMPARE(ui().Tab2STStatistics->text(), MailingsPage::RecipientCountText(1));
        }
    }

    // The change another page makes while the form is kept.
    void Change(const QString& change) {
        WMain* w = Window();
        DialogueAnswers answers;
        // The change is chosen by its text. What starts with "language" but is not "language
        // deleted" runs as a relabelling, and what is neither "list relabelled" nor "list merged"
        // runs as a duplication, so a new kind of change needs a branch of its own here and its
        // own final status.
        if (change.startsWith(u"language")) {
            auto* languages = w->PageObject<LanguagesPage>();
            const int row = languages->RowOfKey(QStringLiteral("english"));
            QVERIFY(row >= 0);
            RecordPages::SelectRow(ui().Tab6LBRecords, row);
            w->DBStatus.insert(QStringLiteral("SelectedEntryTabLanguages"), row);
            QVERIFY(w->ShowRecord(MainPage::Languages, QStringLiteral("english")));
            if (change == u"language deleted") {
                answers.Queue({1, 1});  // delete, with "deutsch" as the replacement
                QVERIFY(languages->DeleteLanguageRecord());
                // The pages follow once the deletion is on the disk.
                QTRY_COMPARE_WITH_TIMEOUT(ui().Tab6STStatus->text(), SayProject::StatusRecordDeleted(), TestBudget(10000));
            } else {
                ui().Tab6TFRecordLabel->setText(QStringLiteral("englisch"));
                answers.Queue({1});  // the confirmation links appended to the request mails
                languages->Tab6BBUpdateRecord_Action(ui().Tab6BBUpdateRecord);
                QTRY_COMPARE_WITH_TIMEOUT(ui().Tab6STStatus->text(), SayProject::StatusRecordUpdated(), TestBudget(10000));
            }
            return;
        }
        auto* lists = w->PageObject<MailingListsPage>();
        const int row = lists->RowOfKey(QStringLiteral("News"));
        QVERIFY(row >= 0);
        RecordPages::SelectRow(ui().Tab4LBRecords, row);
        w->DBStatus.insert(QStringLiteral("SelectedEntryTabLists"), row);
        QVERIFY(w->ShowRecord(MainPage::MailingLists, QStringLiteral("News")));
        if (change == u"list relabelled") {
            ui().Tab4TFRecordLabel->setText(QStringLiteral("Newsletter"));
            lists->Tab4BBUpdateRecord_Action(ui().Tab4BBUpdateRecord);
            QTRY_COMPARE_WITH_TIMEOUT(ui().Tab4STStatus->text(), SayProject::StatusRecordUpdated(), TestBudget(10000));
            return;
        }
        MailingListsPage::SetListDialogs({[] { return QStringLiteral("Offers"); }, [] { return QStringLiteral("Copy"); }});
        QVERIFY(lists->ExecuteTab4BBTasks(change == u"list merged" ? MailingListsPage::Task::Merge
                                                                  : MailingListsPage::Task::Duplicate));
        QTRY_VERIFY_WITH_TIMEOUT(!lists->TaskRunning(), 60000);
        MailingListsPage::SetListDialogs({});
        QCOMPARE(ui().Tab4STStatus->text(), change == u"list merged" ? SayProject::StatusListMerged()
                                                                      : SayProject::StatusListDuplicated());
    }

private Q_SLOTS:
    void initTestCase() {
        fixture = new RecordFixture;
        QVERIFY(fixture->Open());
    }
    void cleanupTestCase() {
        // The add windows go first, as they would otherwise outlive the fixture and the main
        // window they work with.
        CloseAddWindows();
        delete fixture;
    }
    void init() {
        // Comes before the tables are emptied, so that no window of the row before still holds an
        // edit on records that are about to go.
        CloseAddWindows();
        // Only the first element is spelled as std::pair: the type of the list is deduced from it,
        // and the braced elements after it are converted to that type. Emptying whole tables also
        // removes what the row before saved, such as the new profile or the second scheduled
        // mailing.
        for (auto [db, table] : {std::pair{&App().DBUserProfiles, "UserProfiles"}, {&App().DBMailingLists, "Lists"},
                                 {&App().DBMailingLanguages, "Languages"}, {&App().DBScheduler, "Mailings"}})
            QVERIFY(ProfileRowsByHand::Exec(*db, QStringLiteral("DELETE FROM ") + QLatin1String(table)));
        // "Offers" has no subscriber and is there as the target of the merge, as "deutsch" below
        // is there to replace the deleted "english".
        for (const char* list : {"News", "Offers"}) QVERIFY(RecordFixture::AddList(QString::fromLatin1(list)));
        QVERIFY(RecordFixture::AddLanguage(QStringLiteral("english"), true));
        QVERIFY(RecordFixture::AddLanguage(QStringLiteral("deutsch")));
        QVERIFY(RecordFixture::AddProfile(kAddress, QStringLiteral("News,OK,2024-03-01 09:15:00|"), QStringLiteral("OK"),
                                          100, QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("english")));
        QVERIFY(RecordFixture::AddScheduled(QStringLiteral("S1"), QStringLiteral("1"), QStringLiteral("None"),
                                            QStringLiteral("News"), QStringLiteral("english")));
        // Has to come before RefreshTabs(): a page still marked as having unsaved edits would keep
        // its form instead of taking the rows just stored.
        for (const char* key : {"UnsavedActionsTabUserProfiles", "UnsavedActionsTabScheduler", "UnsavedActionsTabMailing"})
            Window()->DBStatus.insert(QString::fromLatin1(key), false);
        QVERIFY(Window()->RefreshTabs(RecordPages::Flags::AllPages()));
        // The mailing being composed is no stored record, so new rows in the tables do not clear
        // its subject and text. It is reset by itself.
        Window()->ResetTabForm(MainPage::Mailings, RecordPages::FormReset::Complete);
    }

    // Each page whose form holds a language or a list, under each change of one: the kept
    // edit is saved (or, on the mailings page, counted for the send) with what the change
    // wrote. A merge or a copy moves only the profiles' subscriptions.
    void keptEditTakesTheChange_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("lists");
        // What is expected after each change. A merge and a copy differ between the two list
        // columns: p1 ends up in Offers, or in News and Copy, while a mailing aimed at News stays
        // aimed at News. Relabelling changes both columns alike, to Newsletter.
        const struct {
            const char* change;
            const char* language;
            QStringList profileLists;
            const char* list;  // of a scheduled mailing and a mailing
        } changes[] = {
            {"language deleted", "deutsch", {"News"}, "News"},
            {"language relabelled", "englisch", {"News"}, "News"},
            {"list relabelled", "english", {"Newsletter"}, "Newsletter"},
            {"list merged", "english", {"Offers"}, "News"},
            {"list duplicated", "english", {"News", "Copy"}, "News"},
        };
        // Five forms by five changes give 25 rows, named like "profiles, list merged". The add
        // window for a new subscriber expects the profile's lists only for the merge, where its
        // choice becomes Offers. For the duplicate it expects News alone and not Copy, because the
        // new address is not yet a stored member whose subscription could be copied.
        for (const char* page : {"profiles", "scheduler", "mailings", "add subscriber", "scheduled editor"})
            for (const auto& c : changes)
                QTest::addRow("%s, %s", page, c.change)
                    << QString::fromLatin1(page) << QString::fromLatin1(c.change) << QString::fromLatin1(c.language)
                    << (QString::fromLatin1(page) == u"profiles" ||
                                // the add window's choice moves with the merged list's members
                                (QString::fromLatin1(page) == u"add subscriber" && QByteArray(c.change) == "list merged")
                            ? c.profileLists
                            : QStringList{QString::fromLatin1(c.list)});
    }
    void keptEditTakesTheChange() {
        QFETCH(QString, page);
        QFETCH(QString, change);
        QFETCH(QString, language);
        QFETCH(QStringList, lists);
        EditForm(page);
        // A QVERIFY that fails inside a helper returns from the helper only. Without this check,
        // here and after Change(), the test would go on with a form that was never prepared.
        if (QTest::currentTestFailed()) return;
        Change(change);
        if (QTest::currentTestFailed()) return;
        WMain* w = Window();
        if (page == u"profiles") {
            QCOMPARE(ui().Tab3TFRecordFirstName->text(), kEdited);  // the form was kept
            QCOMPARE(ui().Tab3PMRecordLanguage->currentText(), language);
            // The button has to be enabled although the test calls its action directly below: a
            // user could otherwise not save the kept edit.
            QVERIFY(ui().Tab3BBUpdateRecord->isEnabled());
            w->PageObject<UserProfilesPage>()->Tab3BBUpdateRecord_Action(ui().Tab3BBUpdateRecord);
            QTRY_COMPARE_WITH_TIMEOUT(ui().Tab3STStatus->text(), SayProject::StatusRecordUpdated(), TestBudget(10000));
            const QString where = QStringLiteral(" FROM UserProfiles WHERE EMailAddress = '") + kAddress + u'\'';
            QCOMPARE(Stored(App().DBUserProfiles, QStringLiteral("SELECT FirstName") + where), kEdited);
            QCOMPARE(Stored(App().DBUserProfiles, QStringLiteral("SELECT Language") + where), language);
            // Both sides are sorted before the comparison, since only membership counts here:
            // after the duplicate, "News, Copy" and "Copy, News" are equally right.
            QStringList stored = SubscribedLabels(Stored(App().DBUserProfiles, QStringLiteral("SELECT SubscribedLists") + where));
            stored.sort();
            lists.sort();
            QCOMPARE(stored, lists);
        } else if (page == u"add subscriber") {
            WAddUserProfile* window = WAddUserProfile::IfOpen();
            QVERIFY(window);
            QCOMPARE(window->ui().TFRecordEMail->text(), kNewAddress);
            QCOMPARE(window->ui().PMRecordLanguage->currentText(), language);
            QCOMPARE(Chosen(window->ui().LBRecordLists), lists);
            QVERIFY(window->ui().BBAddRecord->isEnabled());
            // The window may be deleted once its save is through, and a plain pointer would then
            // dangle. The QPointer turns null instead, and the wait below tests for null before it
            // asks for visibility.
            const QPointer<WAddUserProfile> guard(window);
            window->ui().BBAddRecord->click();
            QTRY_VERIFY(guard.isNull() || !guard->isVisible());
            const QString where = QStringLiteral(" FROM UserProfiles WHERE EMailAddress = '") + kNewAddress + u'\'';
            QCOMPARE(Stored(App().DBUserProfiles, QStringLiteral("SELECT Language") + where), language);
            // Compared in stored order without sorting, which is enough because every row of this
            // form expects exactly one list.
            QCOMPARE(SubscribedLabels(Stored(App().DBUserProfiles, QStringLiteral("SELECT SubscribedLists") + where)), lists);
        } else if (page == u"scheduled editor") {
            WAddScheduledMailing* editor = WAddScheduledMailing::IfOpen();
            QVERIFY(editor);
            QCOMPARE(editor->ui().TFRecordSubject->text(), kEdited);
            QCOMPARE(editor->ui().PMMailingLanguage->currentText(), language);
            QCOMPARE(editor->ui().PMMailingList->currentText(), lists.constFirst());
            QVERIFY(editor->form().BBAddRecord->isEnabled());
            editor->form().BBAddRecord->click();
            QTRY_VERIFY(!WAddScheduledMailing::IfOpen());
            // The subject finds the new mailing alone, since the stored S1 has the subject
            // "Subject S1".
            const QString where = QStringLiteral(" FROM Mailings WHERE Subject = '") + kEdited + u'\'';
            QCOMPARE(Stored(App().DBScheduler, QStringLiteral("SELECT Language") + where), language);
            QCOMPARE(Stored(App().DBScheduler, QStringLiteral("SELECT TargetList") + where), lists.constFirst());
        } else if (page == u"scheduler") {
            QCOMPARE(ui().Tab8TFRecordSubject->text(), kEdited);
            QCOMPARE(ui().Tab8PMMailingLanguage->currentText(), language);
            QCOMPARE(ui().Tab8PMMailingList->currentText(), lists.constFirst());
            QVERIFY(ui().Tab8BBUpdateRecord->isEnabled());
            w->PageObject<SchedulerPage>()->Tab8BBUpdateRecord_Action(ui().Tab8BBUpdateRecord);
            QTRY_COMPARE(ui().Tab8STStatus->text(), SayProject::StatusRecordUpdated());
            // S1 is updated in place, so it is looked up by its identifier. Subject, language and
            // list are read from the same row: the save must have written the edit without putting
            // back the old labels.
            const QString where = QStringLiteral(" FROM Mailings WHERE Identifier = 'S1'");
            QCOMPARE(Stored(App().DBScheduler, QStringLiteral("SELECT Subject") + where), kEdited);
            QCOMPARE(Stored(App().DBScheduler, QStringLiteral("SELECT Language") + where), language);
            QCOMPARE(Stored(App().DBScheduler, QStringLiteral("SELECT TargetList") + where), lists.constFirst());
        } else {
            QCOMPARE(ui().Tab2TFSubject->text(), kEdited);
            QCOMPARE(ui().Tab2PMMailingLanguage->currentText(), language);
            QCOMPARE(ui().Tab2PMMailingList->currentText(), lists.constFirst());
            // The send's own selection: p1 is still counted, whatever moved.
            const qint64 counted = change == u"list merged" ? 0 : 1;  // p1 left News for Offers
            // Waited for, as the recount follows the change with a delay. After a relabelling p1
            // is found under the new label and after a duplicate still in News, so the count is 1.
            // After a merge the mailing still names News while p1 is in Offers, so it is 0.
            QTRY_COMPARE(ui().Tab2STStatistics->text(), MailingsPage::RecipientCountText(counted));
        }
    }

    // A profile form's choice of lists across a move of list A: what the form shows as
    // stored takes the move as the stored entries did, and the user's edit stays an edit.
    void followedChoice_data() {
        // "shown" is what the form took from the stored record and "chosen" is what the user has
        // selected now. The difference between the two is the unsaved edit, and it has to mean the
        // same after the move.
        QTest::addColumn<QString>("move");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QSet<QString>>("shown");
        QTest::addColumn<QSet<QString>>("chosen");
        QTest::addColumn<QSet<QString>>("shownAfter");
        QTest::addColumn<QSet<QString>>("chosenAfter");
        // A rename swaps A for the new label in each set by itself. A merge does the same, unless
        // "shown" already holds both A and T, when nothing changes. A copy looks at "shown" only:
        // with A stored, C joins both sets, even if the user had deselected A ("A" and "" become
        // "A C" and "C"), and with A merely chosen nothing is added.
        const struct {
            const char *name, *move, *to, *shown, *chosen, *shownAfter, *chosenAfter;
        } cases[] = {
            {"rename, member", "rename", "N", "A B", "A B", "N B", "N B"},
            {"rename, member who left", "rename", "N", "A B", "B", "N B", "B"},
            {"rename, joined", "rename", "N", "B", "A B", "B", "N B"},
            {"rename, not concerned", "rename", "N", "B", "", "B", ""},
            {"merge, member", "merge", "T", "A", "A", "T", "T"},
            {"merge, member who left", "merge", "T", "A", "", "T", ""},
            {"merge, member who moved to the target", "merge", "T", "A", "T", "T", "T"},
            {"merge, member who also joined the target", "merge", "T", "A", "A T", "T", "T"},
            {"merge, joined", "merge", "T", "", "A", "", "T"},
            {"merge, member of both keeps both", "merge", "T", "A T", "A T", "A T", "A T"},
            {"merge, member of both who left the source", "merge", "T", "A T", "T", "A T", "T"},
            {"copy, member", "copy", "C", "A", "A", "A C", "A C"},
            {"copy, member who left", "copy", "C", "A", "", "A C", "C"},
            {"copy, joined", "copy", "C", "", "A", "", "A"},
            {"no move", "rename", "A", "A", "", "A", ""},
        };
        for (const auto& c : cases)
            QTest::newRow(c.name) << QString::fromLatin1(c.move) << QString::fromLatin1(c.to) << Labels(c.shown)
                                  << Labels(c.chosen) << Labels(c.shownAfter) << Labels(c.chosenAfter);
    }
    void followedChoice() {
        QFETCH(QString, move);
        QFETCH(QString, to);
        QFETCH(QSet<QString>, shown);
        QFETCH(QSet<QString>, chosen);
        QFETCH(QSet<QString>, shownAfter);
        QFETCH(QSet<QString>, chosenAfter);
        // The last argument is true for a copy only. A rename and a merge make the same call, so
        // what sets them apart is whether the target is already among the labels. No form takes
        // part in this test: the sets go straight into the function.
        const ListChoice::Choice followed = ListChoice::Followed({shown, chosen}, QStringLiteral("A"), to, move == u"copy");
        QCOMPARE(followed.shown, shownAfter);
        QCOMPARE(followed.chosen, chosenAfter);
    }

    // A save whose language or list choice is empty (however the form came to it) is
    // refused with the mandatory-field note and writes nothing.
    void saveRefusesAnEmptyChoice_data() {
        QTest::addColumn<QString>("page");
        QTest::newRow("profile's language") << "profiles";
        QTest::newRow("scheduled mailing's language") << "scheduler";
    }
    void saveRefusesAnEmptyChoice() {
        QFETCH(QString, page);
        EditForm(page);
        if (QTest::currentTestFailed()) return;
        WMain* w = Window();
        const bool profiles = page == u"profiles";
        PopupMenu* popup = profiles ? ui().Tab3PMRecordLanguage : ui().Tab8PMMailingLanguage;
        {
            // With its signals blocked the popup becomes empty without telling the page, so
            // nothing can react by refilling it or by switching the button. The block ends with
            // the scope, before the save runs.
            const QSignalBlocker blocker(popup);
            popup->setCurrentIndex(-1);
        }
        Label* status = profiles ? ui().Tab3STStatus : ui().Tab8STStatus;
        // Cleared so that the note compared below can come only from this save.
        status->clear();
        // The action is called directly and not by a click, because a disabled button would
        // swallow the click, and then the button and not the save would have refused.
        if (profiles) w->PageObject<UserProfilesPage>()->Tab3BBUpdateRecord_Action(ui().Tab3BBUpdateRecord);
        else w->PageObject<SchedulerPage>()->Tab8BBUpdateRecord_Action(ui().Tab8BBUpdateRecord);
        QCOMPARE(status->text(), SayProject::StatusRequiredFieldMissing());
        if (profiles) {
            // No WHERE is needed, as init() leaves a single profile. "Ann" shows that the edited
            // first name was not written either: the whole save is refused, not just the empty
            // field.
            QCOMPARE(Stored(App().DBUserProfiles, QStringLiteral("SELECT FirstName || '/' || Language FROM UserProfiles")),
                     QStringLiteral("Ann/english"));
        } else {
            // "Subject S1" is the subject stored with S1 in init(), so the edited subject has not
            // reached the table.
            QCOMPARE(Stored(App().DBScheduler, QStringLiteral("SELECT Subject || '/' || Language FROM Mailings")),
                     QStringLiteral("Subject S1/english"));
        }
        // The refused edit still counts as unsaved. Were the flag cleared here, the form would no
        // longer be kept when another page changes the records, and the user's entries would be
        // lost.
        QVERIFY(w->DBStatus.value(profiles ? QStringLiteral("UnsavedActionsTabUserProfiles")
                                           : QStringLiteral("UnsavedActionsTabScheduler")).toBool());
    }
};

// The tests use real widgets, so they need the application object with an event loop that
// QTEST_MAIN sets up. The include after it is required because a class with Q_OBJECT is defined in
// this source file and not in a header.
QTEST_MAIN(KeptFormsTest)
#include "kept_forms_test.moc"
