// The preferences' tasks that need the files to themselves, on the real encrypted files
// beside the real main window: work that starts while their question is open (a list
// task of the main window, asked and answered meanwhile, an import, a send, a self-service
// run) makes the answer "Proceed" end in the busy note; the task changes nothing and the
// work that runs goes on to its end.
#include "dialogs/WGenericDialogues.h"
#include "mainwindow/WMain.h"
#include "pages/StartPageFixture.h"
#include "pages/mailinglists/MailingListsPage.h"
#include "password/WSetPassword.h"
#include "preferences/WManageConfiguration.h"
#include "records/ListSubscriptionRun.h"
#include "records/RecordFixture.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseRestore.h"
#include "storage/Reencryption.h"
#include "texts/SayConfiguration.h"
#include "texts/SayProject.h"
#include "widgets/ApplicationQuit.h"
#include "widgets/SingleWindow.h"
#include "support/ProfileRowsByHand.h"

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {
enum class Task { Restore, PasswordChange, SettingsReload, ReplyQueueCleanUp };
enum class Work { ListTask, Import, Send, SelfServiceRun };

QString SubscriptionsOf(const QString& address) {
    return App()
        .DBUserProfiles.SelectValue("SELECT SubscribedLists FROM UserProfiles WHERE EMailAddress = ?", {address})
        .toString();
}

// The headline of the question each task asks before it starts; the password change
// asks through its own window.
QString QuestionOf(Task task) {
    switch (task) {
    case Task::Restore: return SayProject::WindowConfirmRestoreBackupHeadline();
    case Task::SettingsReload: return SayConfiguration::ConfirmationQuestion();
    case Task::ReplyQueueCleanUp: return SayProject::WindowCleanInternalMailDBHeadline();
    case Task::PasswordChange: return QString();
    }
    return QString();
}
}  // namespace
Q_DECLARE_METATYPE(Task)
Q_DECLARE_METATYPE(Work)

class BusyAfterAnswerTest : public QObject {
    Q_OBJECT
    RecordFixture f;
    MailingListsPage* m_lists = nullptr;

    // What the answerer saw, in order: "question: …", "list question", "password window",
    // "note: …".
    QStringList m_seen;
    bool m_polling = false;
    bool m_workStarted = false;
    Work m_work = Work::ListTask;
    std::unique_ptr<StandInThread> m_thread;

    // Starts the work while the task's question is open. The list task is the lists
    // page's own "Remove all list subscriptions", with its own question, answered here too.
    void StartWork() {
        m_workStarted = true;
        switch (m_work) {
        case Work::ListTask: {
            const int row = m_lists->RowOfKey("News");
            RecordPages::SelectRow(f.ui().Tab4LBRecords, row);
            QVERIFY(m_lists->ShowRecord("News"));
            QVERIFY(m_lists->ExecuteTab4BBTasks(MailingListsPage::Task::UnsubscribeAll));
            QVERIFY(m_lists->TaskRunning());
            break;
        }
        case Work::Import: m_thread = std::make_unique<StandInThread>(f.window, "ThreadDataImport"); break;
        case Work::Send: m_thread = std::make_unique<StandInThread>(f.window, "ThreadSendMailing"); break;
        case Work::SelfServiceRun: m_thread = std::make_unique<StandInThread>(f.window, "ThreadSelfService"); break;
        }
    }

    // One look at the windows; the next look is due before this one acts, so that the
    // windows a click opens (and waits on) are looked at too.
    void Poll(Task task) {
        if (!m_polling) return;
        QTimer::singleShot(10, this, [this, task] { Poll(task); });
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible()) continue;
            if (auto* question = qobject_cast<WGenericTwoButtonDialogue*>(window); question && !question->IsClosed()) {
                const QString headline = question->ui().LHeadline->text();
                // The list task asks over the main window (its headline is the settings' one).
                if (question->parentWidget() && question->parentWidget()->window() == f.window) {
                    m_seen << "list question";
                    question->ui().BBAction1->click();
                    return;
                }
                // The task's question: answered once the work has started (a list task asks
                // its own question meanwhile, looked at by the next looks).
                if (m_workStarted) continue;
                m_seen << "question: " + headline;
                StartWork();
                question->ui().BBAction1->click();
                return;
            }
            if (auto* note = qobject_cast<WGenericOneButtonDialogue*>(window); note && !note->IsClosed()) {
                m_seen << "note: " + note->ui().LHeadline->text();
                note->ui().BBAction->click();
                return;
            }
            if (auto* password = qobject_cast<WSetPassword*>(window); password && !m_workStarted) {
                m_seen << "password window";
                StartWork();
                password->ui().TFPassword->setText("a new password");
                password->ui().BBAction1->click();
                // Refused, the window stays for another try; here it is left.
                if (!password->ChangeRunning()) password->ui().BBAction3->click();
                return;
            }
        }
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(f.Open());
        QVERIFY(RecordFixture::AddList("News"));
        QVERIFY(RecordFixture::AddLanguage("English", true));
        App().ConfigDetails["SelfServiceStatus"] = false;
        m_lists = f.window->PageObject<MailingListsPage>();
        QVERIFY(m_lists);
        QVERIFY(f.window->RefreshTabs({.lists = true}));
    }

    void refusedAfterTheAnswer_data() {
        QTest::addColumn<Task>("task");
        QTest::addColumn<Work>("work");
        const std::pair<const char*, Task> tasks[] = {{"restore", Task::Restore},
                                                      {"password change", Task::PasswordChange},
                                                      {"settings reload", Task::SettingsReload},
                                                      {"reply queue clean-up", Task::ReplyQueueCleanUp}};
        const std::pair<const char*, Work> works[] = {{"list task", Work::ListTask},
                                                      {"import", Work::Import},
                                                      {"send", Work::Send},
                                                      {"self-service run", Work::SelfServiceRun}};
        for (const auto& [taskName, task] : tasks)
            for (const auto& [workName, work] : works)
                QTest::addRow("%s beside a %s", taskName, workName) << task << work;
    }

    void refusedAfterTheAnswer() {
        QFETCH(Task, task);
        QFETCH(Work, work);
        m_seen.clear();
        m_workStarted = false;
        m_work = work;
        int quitRequests = 0;
        ApplicationQuit::SetRequestHandler([&quitRequests] { ++quitRequests; });

        // Profiles on the list that the list task empties; a complete backup generation
        // (its files are never read: the restore is refused before).
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
        for (int i = 0; i < 3; ++i)
            QVERIFY(RecordFixture::AddProfile(QString("m%1@example.org").arg(i), "News,OK,2020-01-01 00:00:00|"));
        for (const QString& file : DatabaseRestore::FileOrder()) {
            QVERIFY(QDir().mkpath(QFileInfo(BackupFilePath(file, 1)).absolutePath()));
            QFile copy(BackupFilePath(file, 1));
            QVERIFY(copy.open(QIODevice::WriteOnly));
            copy.write("not read");
        }
        const QByteArray key = App().DatabaseKey;
        QList<bool> open;
        for (const Database* db : App().AllDatabases()) open << db->IsOpen();

        QPointer<WManageConfiguration> window = WManageConfiguration::instance();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        BevelButton* reply = window->findChild<BevelButton*>("BBCleanCommandMailDatabase");
        QVERIFY(reply);
        const QString replyCaption = reply->text();

        m_polling = true;
        QTimer::singleShot(0, this, [this, task] { Poll(task); });
        switch (task) {
        case Task::Restore: window->findChild<BevelButton*>("BBRestoreBackup1")->click(); break;
        case Task::PasswordChange: window->findChild<BevelButton*>("BBPasswordProtection")->click(); break;
        case Task::SettingsReload: {
            BevelButton* tasks = window->frame().BBTasks;
            window->BBTasks_Open(tasks);
            window->BBTasks_Action(tasks, tasks->menu()->actions().value(0));
            break;
        }
        case Task::ReplyQueueCleanUp: reply->click(); break;
        }
        m_polling = false;

        QStringList expected;
        if (task == Task::PasswordChange) expected << "password window";
        else expected << "question: " + QuestionOf(task);
        if (work == Work::ListTask) expected << "list question";
        expected << "note: " + (task == Task::Restore ? SayProject::WindowNotificationBackupRunningThreadsHeadline()
                                                      : SayProject::WindowNotificationOtherTaskRunningHeadline());
        QVERIFY2(m_seen == expected, qPrintable(m_seen.join(" / ")));

        // Nothing of the task happened: no restart, the same key, the same settings
        // window, the queue not emptied.
        QCOMPARE(quitRequests, 0);
        QVERIFY(!App().DataExchange.value("ForcedQuit").toBool());
        QVERIFY(!PasswordChangeRunning());
        QCOMPARE(App().DatabaseKey, key);
        QVERIFY(window);
        QCOMPARE(WManageConfiguration::openWindow(), window.data());
        QCOMPARE(reply->text(), replyCaption);
        QList<bool> stillOpen;
        for (const Database* db : App().AllDatabases()) stillOpen << db->IsOpen();
        QCOMPARE(stillOpen, open);

        // The work runs on to its end.
        if (work == Work::ListTask) {
            QTRY_VERIFY_WITH_TIMEOUT(!m_lists->TaskRunning(), 30000);
            for (int i = 0; i < 3; ++i) QCOMPARE(SubscriptionsOf(QString("m%1@example.org").arg(i)), QString());
        } else {
            QVERIFY(m_thread);
            m_thread.reset();
        }
        QVERIFY(!ListSubscriptionRun::AnyRunning());
    }

    // Whatever a failed row left: the work stopped, the preferences window closed.
    void cleanup() {
        m_polling = false;
        m_thread.reset();
        QTRY_VERIFY_WITH_TIMEOUT(!m_lists->TaskRunning(), 30000);
        if (WManageConfiguration* window = WManageConfiguration::openWindow()) {
            QPointer<WManageConfiguration> guard(window);
            window->FlagCloseWindowImmediately = true;
            window->close();
            QTRY_VERIFY(!guard);
        }
        ApplicationQuit::SetRequestHandler(nullptr);
        QDir(QFileInfo(BackupFilePath(DatabaseRestore::FileOrder().first(), 1)).absolutePath()).removeRecursively();
    }
};

QTEST_MAIN(BusyAfterAnswerTest)
#include "busy_after_answer_test.moc"
