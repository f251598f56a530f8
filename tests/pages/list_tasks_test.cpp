// The mailing lists page's tasks: merge, duplicate, subscribe-all and remove-all as
// subscription texts before and after (the headless run on the real encrypted files and
// the page around it), a pass that fails part-way, the refusal while other work runs, the
// welcome and goodbye mails through the real queue, the window's responsiveness during a
// large run, and the invitation mailing.
#include "dialogs/WDuplicateList.h"
#include "dialogs/WMergeList.h"
#include "mail/OutgoingMessage.h"
#include "mainwindow/BackgroundWatch.h"
#include "activity/WThreadInformation.h"
#include "pages/PageAnswers.h"
#include "pages/PageServices.h"
#include "pages/StartPageFixture.h"
#include "pages/mailinglists/MailingListsPage.h"
#include "platform/CooperativeThread.h"
#include "records/ListSubscriptionRun.h"
#include "records/RecordFixture.h"
#include "selfservice/SpecialMailQueue.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "texts/SayThreads.h"
#include "support/ProfileRowsByHand.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QScopeGuard>
#include <QUrl>
#include "platform/Localized.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace {
const QString kNow = QStringLiteral("2024-05-01 10:00:00");
using Kind = ListSubscriptionTask::Kind;
using Cases = QList<QPair<QString, QString>>;  // before, after

QString SubscriptionsOf(const QString& address) {
    return App().DBUserProfiles.SelectValue("SELECT SubscribedLists FROM UserProfiles WHERE EMailAddress = ?", {address}).toString();
}
}  // namespace

class ListTasksTest : public QObject {
    Q_OBJECT
    RecordFixture f;
    MailingListsPage* page = nullptr;

    // Profiles c0, c1, ... holding the cases' texts; the run; then every text compared.
    void RunCases(const ListSubscriptionTask& task, const Cases& cases) {
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
        for (int i = 0; i < cases.size(); ++i)
            QVERIFY(RecordFixture::AddProfile(QStringLiteral("c%1@example.org").arg(i), cases[i].first));
        const SaveInSteps::Outcome run = RecordFixture::RunInSteps(task);
        QVERIFY2(run.ended == SaveInSteps::Ended::Stored, qPrintable(run.error));
        QVERIFY(!ListSubscriptionRun::AnyRunning());
        for (int i = 0; i < cases.size(); ++i)
            QVERIFY2(SubscriptionsOf(QStringLiteral("c%1@example.org").arg(i)) == cases[i].second,
                     qPrintable(cases[i].first + " -> " + SubscriptionsOf(QStringLiteral("c%1@example.org").arg(i))));
        // Only the subscription lists were written.
        QCOMPARE(App().DBUserProfiles.SelectValue("SELECT COUNT(*) FROM UserProfiles WHERE UpdateDate <> "
                                                  "'2024-05-06 07:08:09' OR FirstName <> 'Ann'").toInt(),
                 0);
    }
    static ListSubscriptionTask Task(Kind kind, const QString& label, const QString& other = QString()) {
        ListSubscriptionTask task;
        task.kind = kind;
        task.label = label;
        task.other = other;
        task.now = kNow;
        return task;
    }
    void Show(const QString& label) {
        const int row = page->RowOfKey(label);
        RecordPages::SelectRow(f.ui().Tab4LBRecords, row);
        QVERIFY(page->ShowRecord(label));
    }
    // Runs a task from the menu with the answers and waits for its end.
    void RunTask(MailingListsPage::Task index, const QList<int>& answers, PageAnswers& shown) {
        shown.Queue(answers);
        page->ExecuteTab4BBTasks(index);
        QTRY_VERIFY_WITH_TIMEOUT(!page->TaskRunning() && f.ui().Tab4BBTasks->isEnabled(), 60000);
        QVERIFY(shown.Done());
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(f.Open());
        for (const char* label : {"News", "Sport", "Tech"}) QVERIFY(RecordFixture::AddList(label));
        QVERIFY(RecordFixture::AddLanguage("English", true));
        QVERIFY(RecordFixture::AddLanguage("German"));
        QVERIFY(App().DBMailingLanguages.Exec("UPDATE Languages SET WelcomeSubject = Label || ' welcome <.ListLabel>', "
                                              "WelcomeMessageBody = 'Hi', GoodbyeSubject = Label || ' goodbye "
                                              "<.ListLabel>', GoodbyeMessageBody = 'Bye'"));
        App().ConfigDetails["ForwardAllMails"] = false;
        page = f.window->PageObject<MailingListsPage>();
        QVERIFY(f.window->RefreshTabs({.lists = true}));
    }
    void init() {
        App().ConfigDetails["SelfServiceStatus"] = false;
        App().ConfigDetails["SystemMailAccountAddress"] = QStringLiteral("lists@example.org");
    }

    // ---- The changes, as subscription texts before and after ------------------------------

    void subscribeAll() {
        const QString ok = "News,OK," + kNow + "|";
        RunCases(Task(Kind::SubscribeAll, "News"),
                 {{"", ok},
                  {"News,OPTIN,2023-02-02 09:00:00|", ok},
                  {"News,OK,2023-02-02 09:00:00|", "News,OK,2023-02-02 09:00:00|"},
                  {"Sport,OK,2023-01-01 08:00:00|", "Sport,OK,2023-01-01 08:00:00|" + ok},
                  {"Sport,OK,2023-01-01 08:00:00|News,OPTOUT,2023-03-03 07:00:00|Tech,OK,2023-04-04 06:00:00|",
                   "Sport,OK,2023-01-01 08:00:00|" + ok + "Tech,OK,2023-04-04 06:00:00|"},
                  {"NewsLetter,OPTIN,2023-01-01 08:00:00|", "NewsLetter,OPTIN,2023-01-01 08:00:00|" + ok},
                  {"news,OPTIN,2023-01-01 08:00:00|", "news,OPTIN,2023-01-01 08:00:00|" + ok},
                  // An entry that does not parse is neither confirmed nor doubled.
                  {"News,OPTIN,2023-1-1 9:00|", "News,OPTIN,2023-1-1 9:00|"},
                  {"Sport,OK,2023-01-01 08:00:00", "Sport,OK,2023-01-01 08:00:00|" + ok},
                  {"|", "|" + ok}});
    }

    void removeAll() {
        const QString s = "Sport,OK,2023-01-01 08:00:00|", t = "Tech,OK,2023-04-04 06:00:00|";
        RunCases(Task(Kind::RemoveAll, "News"),
                 {{"", ""},
                  {"News,OPTIN,2023-02-02 09:00:00|", ""},
                  {"News,OK,2023-02-02 09:00:00|", ""},
                  {"News,OK,2023-02-02 09:00:00|" + s + t, s + t},
                  {s + "News,OPTOUT,2023-03-03 07:00:00|" + t, s + t},
                  {s + t + "News,OK,2023-03-03 07:00:00|", s + t},
                  {"NewsLetter,OK,2023-01-01 08:00:00|", "NewsLetter,OK,2023-01-01 08:00:00|"},
                  {"news,OK,2023-01-01 08:00:00|" + s, "news,OK,2023-01-01 08:00:00|" + s},
                  {s + "News,OK,yesterday|", s + "News,OK,yesterday|"}});
    }

    void merge() {
        const QString now = "A,OK," + kNow + "|";
        RunCases(Task(Kind::Merge, "S", "A"),
                 {{"S,OK,2020-01-01 10:00:00|B,OPTIN,2020-02-01 10:00:00|", now + "B,OPTIN,2020-02-01 10:00:00|"},
                  {"B,OK,2020-01-01 10:00:00|S,OK,2020-01-01 10:00:00|C,OK,2020-01-01 10:00:00|",
                   "B,OK,2020-01-01 10:00:00|" + now + "C,OK,2020-01-01 10:00:00|"},
                  // Subscribed to both: the source entry stays.
                  {"S,OK,2020-01-01 10:00:00|A,OPTIN,2020-02-01 10:00:00|", "S,OK,2020-01-01 10:00:00|A,OPTIN,2020-02-01 10:00:00|"},
                  // Pending source entries go; a target entry stays as it was.
                  {"B,OK,2020-01-01 10:00:00|S,OPTOUT,2020-02-01 10:00:00|", "B,OK,2020-01-01 10:00:00|"},
                  {"S,OPTIN,2020-02-01 10:00:00|A,OK,2020-01-01 10:00:00|", "A,OK,2020-01-01 10:00:00|"},
                  {"SB,OK,2020-01-01 10:00:00|", "SB,OK,2020-01-01 10:00:00|"},
                  {"s,OK,2020-01-01 10:00:00|", "s,OK,2020-01-01 10:00:00|"},
                  {"S,OK,2020-01-01|", "S,OK,2020-01-01|"}});
    }

    void duplicate() {
        QVERIFY(RecordFixture::AddList("Src", "Source list", true, true));
        const QString entry = "D,OK," + kNow + "|";
        RunCases(Task(Kind::Duplicate, "Src", "D"),
                 {{"Src,OK,2020-01-01 10:00:00|B,OPTIN,2020-02-01 10:00:00|",
                   "Src,OK,2020-01-01 10:00:00|B,OPTIN,2020-02-01 10:00:00|" + entry},
                  {"Src,OPTOUT,2020-01-01 10:00:00|", "Src,OPTOUT,2020-01-01 10:00:00|"},
                  {"SrcB,OK,2020-01-01 10:00:00|", "SrcB,OK,2020-01-01 10:00:00|"},
                  {"", ""}});
        // The new row: description and internal flag of the source, no options, dated now.
        const auto rows = App().DBMailingLists.Select("SELECT * FROM Lists WHERE Label = 'D'");
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].Text("Description"), QString("Source list"));
        QCOMPARE(rows[0].Text("InternalList"), QString("TRUE"));
        QVERIFY(rows[0].Value("SendWelcomeMail").isNull() && rows[0].Value("RequireOptOut").isNull());
        QCOMPARE(rows[0].Text("AdditionDate"), kNow);
        QCOMPARE(rows[0].Text("UpdateDate"), kNow);
        QVERIFY(App().DBMailingLists.Exec("DELETE FROM Lists WHERE Label IN ('Src', 'D')"));
    }

    // ---- Failures --------------------------------------------------------------------------

    void failingPassIsRolledBack() {
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
        QVERIFY(RecordFixture::AddProfile("waiting@example.org", "News,OPTIN,2023-02-02 09:00:00|"));
        QVERIFY(AddManyProfiles(600));
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles,
                                        "UPDATE UserProfiles SET SubscribedLists = '' WHERE EMailAddress LIKE 'p%'"));
        // Profile p400 refuses its change: the second pass fails after many rows were written.
        const auto refuse = [](bool on) {
            return App().DBUserProfiles.Exec(on ? "CREATE TRIGGER Refuse BEFORE UPDATE ON UserProfiles WHEN "
                                                  "NEW.EMailAddress = 'p400@example.org' BEGIN SELECT RAISE(ABORT, "
                                                  "'forced failure'); END"
                                                : "DROP TRIGGER Refuse");
        };
        QVERIFY(refuse(true));
        Show("News");
        PageAnswers answers;
        RunTask(MailingListsPage::Task::SubscribeAll, {1}, answers);
        // The task is one transaction: the first pass's confirmation went with the second pass.
        QCOMPARE(SubscriptionsOf("waiting@example.org"), QString("News,OPTIN,2023-02-02 09:00:00|"));
        QCOMPARE(App().DBUserProfiles.SelectValue("SELECT COUNT(*) FROM UserProfiles WHERE SubscribedLists = ''").toInt(), 600);
        QVERIFY(!App().DBUserProfiles.InTransaction());
        QCOMPARE(f.ui().Tab4STStatus->text(), QString("There occurred a database error while updating the record."));
        QCOMPARE(f.ui().Tab4STStatus->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QVERIFY(f.ui().Tab4BBTasks->isEnabled());
        QVERIFY(RecordFixture::ErrorLines().last().contains("forced failure"));

        // A duplicate whose pass fails leaves no new list behind.
        QVERIFY(refuse(false));
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles,
                                        "UPDATE UserProfiles SET SubscribedLists = 'News,OK,2020-01-01 00:00:00|'"));
        QVERIFY(refuse(true));
        MailingListsPage::SetListDialogs({{}, [] { return QStringLiteral("Copy"); }});
        RunTask(MailingListsPage::Task::Duplicate, {}, answers);
        QCOMPARE(App().DBMailingLists.SelectValue("SELECT COUNT(*) FROM Lists WHERE Label = 'Copy'").toInt(), 0);
        QCOMPARE(f.ui().Tab4STStatus->text(), QString("There occurred a database error while updating the record."));
        QVERIFY(refuse(false));
        MailingListsPage::SetListDialogs({});
    }

    void refusedWhileAnImportRuns() {
        Show("News");
        const QString before = SubscriptionsOf("p1@example.org");
        PageAnswers answers;
        {
            StandInThread import(f.window, QStringLiteral("ThreadDataImport"));
            using T = MailingListsPage::Task;
            for (T index : {T::Merge, T::Duplicate, T::SubscribeAll, T::UnsubscribeAll}) {
                answers.Queue({1});
                QVERIFY(!page->ExecuteTab4BBTasks(index));
                QVERIFY(answers.Done());
                QCOMPARE(answers.shown.last(), QString("Currently running an other task !"));
                QVERIFY(f.ui().Tab4BBTasks->isEnabled());
            }
        }
        QCOMPARE(SubscriptionsOf("p1@example.org"), before);
        // While a run holds its pass, the window's own busy test counts it.
        ListSubscriptionRun run(App().DBUserProfiles, App().DBMailingLists);
        QVERIFY(run.Begin(Task(Kind::RemoveAll, "News")));
        QVERIFY(run.Step());
        QVERIFY(PageServices::Busy(BusyScope::RecordWrites));
    }

    // An import that starts while the task's question is open (the other windows stay
    // usable): the task, asked again once the question is answered, is refused with the
    // note, and nothing changes.
    void refusedWhenAnImportStartedMeanwhile() {
        Show("News");
        const QString before = SubscriptionsOf("p1@example.org");
        PageAnswers answers;
        std::unique_ptr<StandInThread> import;
        std::function<void()> look = [&] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* question = qobject_cast<WGenericTwoButtonDialogue*>(window);
                    question && question->isVisible() && !question->IsClosed()) {
                    import = std::make_unique<StandInThread>(f.window, QStringLiteral("ThreadDataImport"));
                    answers.Queue({1});  // the note that follows
                    question->ui().BBAction1->click();
                    return;
                }
            QTimer::singleShot(10, this, look);
        };
        QTimer::singleShot(0, this, look);
        QVERIFY(!page->ExecuteTab4BBTasks(MailingListsPage::Task::UnsubscribeAll));
        QTRY_VERIFY(answers.Done());
        QVERIFY(import);
        QCOMPARE(answers.shown, QStringList{"Currently running an other task !"});
        QVERIFY(!page->TaskRunning());
        QVERIFY(!ListSubscriptionRun::AnyRunning());
        QVERIFY(f.ui().Tab4BBTasks->isEnabled());
        import.reset();
        QCOMPARE(SubscriptionsOf("p1@example.org"), before);
    }

    // ---- Through the page: texts, mails, selection --------------------------------------------

    void mailsGoToTheQueue() {
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM CommandMails"));
        QVERIFY(RecordFixture::AddProfile("ok@example.org", "Sport,OK,2023-01-01 08:00:00|"));
        QVERIFY(RecordFixture::AddProfile("held@example.org", "News,OK,2023-01-01 08:00:00|", "OK", 100, "Ann", "Lee", "German"));
        QVERIFY(RecordFixture::AddProfile("blocked@example.org", "News,OPTIN,2023-01-01 08:00:00|", "BLOCKED"));
        QVERIFY(RecordFixture::AddProfile("bad@example.org", "News,OPTIN,broken|"));
        App().ConfigDetails["SelfServiceStatus"] = true;
        Show("News");
        SpecialMailQueue* queue = f.window->SpecialMailsEngine();

        // Subscribe-all: welcome mails for profiles of status OK that hold the list as OK.
        PageAnswers answers;
        RunTask(MailingListsPage::Task::SubscribeAll, {1, 1, 1}, answers);
        QCOMPARE(answers.shown, QStringList({"Are you sure ?", "Important information - please confirm !",
                                             "Send status message (welcome)"}));
        QCOMPARE(f.ui().Tab4STStatus->text(), QString("All profiles are now successfully subscribed to this list."));
        QTRY_COMPARE_WITH_TIMEOUT(queue->Current->progress.status, EngineStatus::MailsQueued, 30000);
        QCOMPARE(queue->Current->request.task, SpecialMailTask::WelcomeMailSingleList);
        QCOMPARE(queue->Current->request.mailingList, QString("News"));
        QCOMPARE(queue->Current->request.recipients, QStringList({"ok@example.org", "held@example.org"}));
        QStringList subjects;
        for (const DatabaseRow& r : App().DBMailArchive.Select("SELECT RawMessage FROM CommandMails ORDER BY AdditionDate"))
            subjects << OutgoingMessage::Parse(r.Text("RawMessage").toUtf8()).Subject();
        subjects.sort();
        QCOMPARE(subjects, QStringList({"English welcome News", "German welcome News"}));
        QTRY_VERIFY(f.window->Watch()->WThreadQueueSpecialMailsInfo);
        QCOMPARE(f.window->Watch()->WThreadQueueSpecialMailsInfo->windowTitle(), QString("Ondrelo | Activity - Manual Self-Service Mails"));

        // Remove-all: goodbye mails only for profiles whose entry was removed.
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM CommandMails"));
        RunTask(MailingListsPage::Task::UnsubscribeAll, {1, 1, 1}, answers);
        QCOMPARE(f.ui().Tab4STStatus->text(), QString("All subscriptions for this list removed successfully."));
        QTRY_COMPARE_WITH_TIMEOUT(queue->Current->request.task, SpecialMailTask::GoodbyeMailSelectedUsers, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(queue->Current->progress.status, EngineStatus::MailsQueued, 30000);
        QCOMPARE(queue->Current->request.recipients,
                 QStringList({"ok@example.org", "held@example.org", "blocked@example.org"}));
        QCOMPARE(SubscriptionsOf("bad@example.org"), QString("News,OPTIN,broken|"));
        QCOMPARE(App().DBMailArchive.SelectValue("SELECT COUNT(*) FROM CommandMails").toInt(), 3);

        // The answer "No" changes the profiles and requests nothing.
        const int requests = queue->Current->progress.totalRecipients;
        RunTask(MailingListsPage::Task::SubscribeAll, {1, 1, 2}, answers);
        QVERIFY(SubscriptionsOf("blocked@example.org").startsWith("News,OK,"));
        QCOMPARE(queue->Current->request.task, SpecialMailTask::GoodbyeMailSelectedUsers);
        QCOMPARE(queue->Current->progress.totalRecipients, requests);
        // The window is closed once its watch has shown the end; a window still showing a
        // running task would ask first.
        if (WThreadInformation* info = f.window->Watch()->WThreadQueueSpecialMailsInfo) {
            QTRY_COMPARE(info->ui().BBCancelThread->text(), Say1::Close());
            info->close();
        }
    }

    // A queue that cannot store its mails ends at its database-error state, and the activity
    // window shows the whole text: what happened, that nothing was queued, where to look.
    void queueDatabaseErrorShowsTheWholeText() {
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM CommandMails"));
        QVERIFY(RecordFixture::AddProfile("ok@example.org", "Sport,OK,2023-01-01 08:00:00|"));
        QVERIFY(App().DBMailArchive.Exec("CREATE TRIGGER RefuseMails BEFORE INSERT ON CommandMails BEGIN "
                                         "SELECT RAISE(ABORT, 'forced failure'); END;"));
        App().ConfigDetails["SelfServiceStatus"] = true;
        Show("News");
        SpecialMailQueue* queue = f.window->SpecialMailsEngine();
        PageAnswers answers;
        RunTask(MailingListsPage::Task::SubscribeAll, {1, 1, 1}, answers);
        QTRY_COMPARE_WITH_TIMEOUT(queue->Current->progress.status, EngineStatus::DatabaseFailure, 30000);
        QTRY_VERIFY(f.window->Watch()->WThreadQueueSpecialMailsInfo);
        WThreadInformation* info = f.window->Watch()->WThreadQueueSpecialMailsInfo;
        QTRY_COMPARE(info->ui().STThreadStatus->text(), SayThreads::StatusFailed());
        QCOMPARE(info->ui().STThreadInformation->text(),
                 QString("\u2718 A severe database error occurred !\n\nNo messages have been put into the queue. Please "
                         "check the log for details about this error."));
        info->grab().save(QStringLiteral(ONDRELO_BINARY_DIR "/special_mails_database_error.png"));
        // In German the whole text, too.
        QVERIFY(InstallTranslations("de") > 0);
        info->ui().STThreadInformation->setText(QStringLiteral("\u2718 ") + BackgroundWatch::SpecialMailsDatabaseErrorText());
        info->grab().save(QStringLiteral(ONDRELO_BINARY_DIR "/special_mails_database_error_de.png"));
        const QString german = info->ui().STThreadInformation->text();
        RemoveTranslations();
        QVERIFY2(german.endsWith("Einzelheiten zu diesem Fehler finden Sie im Protokoll."), qPrintable(german));
        QVERIFY(App().DBMailArchive.Exec("DROP TRIGGER RefuseMails"));
        QCOMPARE(App().DBMailArchive.SelectValue("SELECT COUNT(*) FROM CommandMails").toInt(), 0);
        info->close();
    }

    void mergeAndDuplicateThroughThePage() {
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
        QVERIFY(RecordFixture::AddProfile("a@example.org", "Sport,OK,2020-01-01 10:00:00|News,OPTIN,2020-01-01 10:00:00|"));
        QVERIFY(f.window->RefreshTabs({.mailing = true, .lists = true}));
        PopupMenu* target = f.ui().Tab2PMMailingList;
        RecordPages::ChoosePopupEntry(target, "Tech");
        Show("Sport");
        const int row = RecordPages::SelectedRow(f.ui().Tab4LBRecords);
        // The real dialogs: the target chosen in the merge's, the label typed into the duplicate's.
        QTimer dialogs;
        connect(&dialogs, &QTimer::timeout, this, [] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* merge = qobject_cast<WMergeList*>(window); merge && merge->isVisible()) {
                    merge->ui().PMTargetList->setCurrentText("Tech");
                    merge->ui().BBAction1->click();
                } else if (auto* copy = qobject_cast<WDuplicateList*>(window); copy && copy->isVisible()) {
                    copy->ui().TFRecordLabel->setText("Alpha");
                    copy->ui().BBAction1->click();
                }
            }
        });
        dialogs.start(20);
        PageAnswers answers;
        RunTask(MailingListsPage::Task::Merge, {}, answers);
        QVERIFY(answers.shown.isEmpty());  // self-service off: no warning
        QVERIFY(SubscriptionsOf("a@example.org").startsWith("Tech,OK,"));
        QCOMPARE(f.ui().Tab4STStatus->text(), QString("All subscriptions have been merged successfully to the target list."));
        QCOMPARE(RecordPages::SelectedRow(f.ui().Tab4LBRecords), row);
        QCOMPARE(f.Status(DBStatusKey::DBKeyFieldTabLists).toString(), QString("Sport"));

        // The duplicate sorts before its source: the form keeps showing the source list.
        Show("Tech");
        RunTask(MailingListsPage::Task::Duplicate, {}, answers);
        QCOMPARE(f.ui().Tab4STStatus->text(), QString("The mailing list has been duplicated successfully."));
        QVERIFY(SubscriptionsOf("a@example.org").endsWith("|Alpha,OK," + SubscriptionsOf("a@example.org").right(20)));
        QCOMPARE(f.Status(DBStatusKey::DBKeyFieldTabLists).toString(), QString("Tech"));
        QCOMPARE(RecordFixture::Column(f.ui().Tab4LBRecords, 1).first(), QString("Alpha"));
        // The mailings page's target list holds the new list and keeps its choice.
        QVERIFY(RecordFixture::PopupEntries(target).contains("Alpha"));
        QCOMPARE(target->currentText(), QString("Tech"));
        QVERIFY(f.ui().Tab4BBTasks->isEnabled());
        dialogs.stop();

        // Cancelled dialogs change nothing and end early.
        MailingListsPage::SetListDialogs({[] { return QStringLiteral("*2"); }, [] { return QStringLiteral("*2"); }});
        QVERIFY(!page->ExecuteTab4BBTasks(MailingListsPage::Task::Merge));
        QVERIFY(!page->ExecuteTab4BBTasks(MailingListsPage::Task::Duplicate));
        QVERIFY(f.ui().Tab4BBTasks->isEnabled());
        MailingListsPage::SetListDialogs({});
        QVERIFY(App().DBMailingLists.Exec("DELETE FROM Lists WHERE Label = 'Alpha'"));
        QVERIFY(f.window->RefreshTabs({.mailing = true, .lists = true}));
    }

    // A large run gives way: while it works, a 10 ms timer is never held up for a gross
    // freeze (a second; the benchmarks hold the real limit). Not counted: a wait that spans the end of a pass (its commit waits for the
    // disk, which other work on a shared machine may slow down at will) and the reload of
    // the pages at the end, which is the pages' own work.
    void largeRunKeepsTheWindowResponsive() {
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
        QVERIFY(AddManyProfiles(20000));
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles,
                                        "UPDATE UserProfiles SET SubscribedLists = 'Sport,OK,2020-01-01 00:00:00|'"));
        Show("News");
        QElapsedTimer clock;
        qint64 longest = 0, last = 0;
        int passes = 0, counted = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, this, [&] {
            const int now = page->Run() ? page->Run()->PassesDone() : -1;
            if (now == passes) {
                longest = std::max(longest, clock.elapsed() - last);
                ++counted;
            }
            passes = now;
            last = clock.elapsed();
        });
        PageAnswers answers;
        answers.Queue({1});
        page->ExecuteTab4BBTasks(MailingListsPage::Task::SubscribeAll);
        QVERIFY(page->TaskRunning());
        clock.start();
        tick.start(10);
        QTRY_VERIFY_WITH_TIMEOUT(!page->TaskRunning(), 120000);
        tick.stop();
        QVERIFY2(longest <= TestBudget(1000), qPrintable(QString::number(longest)));
        // The timer did run during the work: a run that never gave way and took longer than
        // that fails the check above, one that never gave way at all is never counted.
        QVERIFY(counted >= 1);
        QCOMPARE(App().DBUserProfiles.SelectValue("SELECT COUNT(*) FROM UserProfiles WHERE SubscribedLists = "
                                                  "'Sport,OK,2020-01-01 00:00:00|News,OK,' || substr(SubscribedLists, 38, 19) || '|'")
                     .toInt(),
                 20000);
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
    }

    // The run changed many profiles: at its end the profile list is read again aside, as
    // after an import (no list and the wait notice until the rows arrive); the window's
    // own connection does not read every profile at once. The read goes to a copy of the
    // profile file whose exclusive lock holds it back until the end has been looked at.
    void profileListReadAsideAfterARun() {
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
        for (int i = 0; i < 50; ++i)
            QVERIFY(RecordFixture::AddProfile(QStringLiteral("r%1@example.org").arg(i, 2, 10, QChar(u'0')),
                                              "Sport,OK,2020-01-01 00:00:00|"));
        QVERIFY(f.window->RefreshTabs({.userProfiles = true, .lists = true}));
        // (A read an earlier run's end began is still awaited: the page reads anew after it.)
        QTRY_COMPARE(RecordPages::RowCount(f.ui().Tab3LBRecords), 50);
        const QString own = App().DBUserProfiles.DatabaseFile();
        const QString copy = QFileInfo(own).absolutePath() + QStringLiteral("/ReadAside.db");
        QFile::remove(copy);
        QVERIFY(QFile::copy(own, copy));
        Database holder;
        QVERIFY(holder.Open(copy, App().DatabaseKey));
        QVERIFY(holder.Exec("BEGIN EXCLUSIVE"));
        Show("News");
        PageAnswers answers;
        answers.Queue({1});
        QVERIFY(page->ExecuteTab4BBTasks(MailingListsPage::Task::SubscribeAll));
        auto* thread = page->findChild<CooperativeThread*>(QStringLiteral("ThreadListSubscriptions"));
        QVERIFY(thread);
        App().DBUserProfiles.SetDatabaseFile(copy);  // where a read aside goes
        // Connected after the page's own end: this sees the pages as the end left them.
        int rowsAtEnd = -1;
        QString statusAtEnd;
        {
            // The connection ends with this block however it is left (a failed check returns
            // early): the thread outlives the function, and its end must not write into the
            // locals of whatever runs after it.
            QObject endSeen;
            connect(thread, &CooperativeThread::Finished, &endSeen, [&] {
                App().DBUserProfiles.SetDatabaseFile(own);
                rowsAtEnd = RecordPages::RowCount(f.ui().Tab3LBRecords);
                statusAtEnd = f.ui().Tab3STStatus->text();
            });
            const auto fileBack = qScopeGuard([&] { App().DBUserProfiles.SetDatabaseFile(own); });
            QTRY_VERIFY_WITH_TIMEOUT(!page->TaskRunning() && rowsAtEnd >= 0, 60000);
        }
        QVERIFY(holder.Exec("COMMIT"));
        QCOMPARE(rowsAtEnd, 0);
        QCOMPARE(statusAtEnd, SayProject::PleaseWaitDBAccess());
        QTRY_COMPARE(RecordPages::RowCount(f.ui().Tab3LBRecords), 50);
        QVERIFY(SubscriptionsOf("r00@example.org").contains("News,OK,"));
        holder.Close();
        QFile::remove(copy);
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
    }

    // ---- Invitation ---------------------------------------------------------------------------

    void invitationFillsTheMailingsPage() {
        App().ConfigDetails["SelfServiceStatus"] = true;
        QVERIFY(f.window->RefreshTabs({.lists = true}));
        Show("News");
        const QString folder = RecordPages::WorkFolder("NewMailing/Attachments");
        QVERIFY(QDir().mkpath(folder));
        QFile file(folder + "/old.pdf");
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("x") == 1);
        file.close();
        const QString outside = f.home.Path() + "/outside.txt";
        QFile kept(outside);
        QVERIFY(kept.open(QIODevice::WriteOnly) && kept.write("keep") == 4);
        kept.close();
        QVERIFY(QFile::link(outside, folder + "/link.txt"));
        f.ui().Tab2LBAttachments->setRowCount(2);
        RecordPages::ChoosePopupEntry(f.ui().Tab2PMMailingList, "Sport");
        const QByteArray profilesBefore = App().DBUserProfiles.SelectValue("SELECT group_concat(SubscribedLists) FROM UserProfiles").toByteArray();
        const qint64 listsBefore = App().DBMailingLists.SelectValue("SELECT COUNT(*) FROM Lists").toLongLong();

        PageAnswers answers;
        f.ui().Tab2BBMailingReset->setEnabled(false);
        QVERIFY(page->ExecuteTab4BBTasks(MailingListsPage::Task::Invite));
        QCOMPARE(f.ui().Tab2TFSubject->text(), QString("Invitation to join <.ListLabel>"));
        const QStringList text = f.ui().Tab2TAMessageBodyText->toPlainText().split('\n');
        QCOMPARE(text.size(), 8);
        QVERIFY(text[5].startsWith("lists@example.org?Subject=#!"));
        const QString command = "*SubscribeList*News**" + QString(10, '\t');
        QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(text[5].mid(28).toLatin1())), command);
        const QStringList html = f.ui().Tab2TAMessageBodyHTML->toPlainText().split('\n');
        QVERIFY(html[5].startsWith("<a href = 'mailto:lists@example.org?Subject="));
        QVERIFY(html[5].endsWith("'>Yes, I want to subscribe now !</a><br>"));
        const QString href = html[5].section('\'', 1, 1);
        const QString subject = QUrl::fromPercentEncoding(href.section("?Subject=", 1).toLatin1());
        QCOMPARE(QString::fromUtf8(QByteArray::fromBase64(subject.mid(2).toLatin1())), command);
        // Attachments gone (the link itself, not what it points to); nothing chosen; page shown.
        QCOMPARE(f.ui().Tab2LBAttachments->rowCount(), 0);
        QVERIFY(RecordFixture::FolderNames("NewMailing/Attachments").isEmpty());
        QVERIFY(QFile::exists(outside));
        QCOMPARE(f.ui().Tab2PMMailingList->currentIndex(), -1);
        QCOMPARE(f.ui().Tab2PMMailingLanguage->currentIndex(), -1);
        QVERIFY(f.ui().Tab2BBMailingReset->isEnabled());
        QCOMPARE(f.ui().PPContents->currentIndex(), 1);
        QCOMPARE(App().DBUserProfiles.SelectValue("SELECT group_concat(SubscribedLists) FROM UserProfiles").toByteArray(), profilesBefore);
        QCOMPARE(App().DBMailingLists.SelectValue("SELECT COUNT(*) FROM Lists").toLongLong(), listsBefore);

        // Again: the overwrite question comes first; Cancel leaves the page alone.
        f.ui().Tab2TFSubject->setText("Mine");
        answers.Queue({2});
        QVERIFY(!page->ExecuteTab4BBTasks(MailingListsPage::Task::Invite));
        QCOMPARE(answers.shown.last(), QString("Do you want to create a new mailing based upon this one ?"));
        QCOMPARE(f.ui().Tab2TFSubject->text(), QString("Mine"));
        QVERIFY(f.ui().Tab4BBTasks->isEnabled());

        // Self-service off: the reminder, then the page is filled all the same.
        App().ConfigDetails["SelfServiceStatus"] = false;
        answers.Queue({1, 1});
        QVERIFY(page->ExecuteTab4BBTasks(MailingListsPage::Task::Invite));
        QCOMPARE(answers.shown.last(), QString("Important information - please confirm !"));
        QCOMPARE(f.ui().Tab2TFSubject->text(), QString("Invitation to join <.ListLabel>"));

        // No mailbox: the configuration note; an internal list: its note.
        App().ConfigDetails["SystemMailAccountAddress"] = QString();
        answers.Queue({2});
        QVERIFY(!page->ExecuteTab4BBTasks(MailingListsPage::Task::Invite));
        QCOMPARE(answers.shown.last(), QString("config"));
        App().ConfigDetails["SystemMailAccountAddress"] = QStringLiteral("lists@example.org");
        QVERIFY(App().DBMailingLists.Exec("UPDATE Lists SET InternalList = 'TRUE' WHERE Label = 'Tech'"));
        Show("Tech");
        answers.Queue({1});
        QVERIFY(!page->ExecuteTab4BBTasks(MailingListsPage::Task::Invite));
        QCOMPARE(answers.shown.last(), QString("Important information - please confirm !"));
        QVERIFY(App().DBMailingLists.Exec("UPDATE Lists SET InternalList = 'FALSE' WHERE Label = 'Tech'"));
    }
};

QTEST_MAIN(ListTasksTest)
#include "list_tasks_test.moc"
