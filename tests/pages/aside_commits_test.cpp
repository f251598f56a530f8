// The saves, deletions and adds of the templates, scheduler, archive and profiles pages
// (a task on marked profiles among them), of their add windows and of the special-mail
// queue on real encrypted databases, the main window shown offscreen: each commit waits
// for the disk on a worker, none on the window's thread, which turns while the worker's
// sync of the data file is held, and a power
// cut right after the page or window says that the change is stored (its success text, or
// the add window closed as saved) finds it stored in every state the cut may leave. While
// an add's commit waits, its window answers and keeps Add off.
#include "pages/archive/ArchivePage.h"
#include "pages/mailings/MailingsPage.h"
#include "pages/scheduler/SchedulerPage.h"
#include "pages/scheduler/WAddScheduledMailing.h"
#include "pages/templates/TemplatesPage.h"
#include "pages/templates/WAddTemplate.h"
#include "pages/userprofiles/UserProfilesPage.h"
#include "dialogs/WAddUserProfile.h"
#include "mainwindow/SpecialMailsStarter.h"
#include "mainwindow/WMain.h"
#include "selfservice/SpecialMailQueue.h"
#include "support/PageFixture.h"
#include "support/PowerCut.h"
#include "support/ProfileRowsByHand.h"
#include "support/SyncWatch.h"
#include "texts/SayProject.h"

#include <QPointer>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>

namespace {
enum class Site {
    TemplateSave,
    TemplateDelete,
    TemplateAdd,
    TemplateFromMailing,
    ScheduledSave,
    ScheduledDelete,
    ScheduledAdd,
    ArchiveDelete,
    ProfilesDelete,
    ProfilesTask,
    ProfileAdd,
    SpecialMails
};

// One site: what it changes, read by one query from its file (on the live connection and
// on each state a cut leaves), and what the query answers once the change is stored.
struct Change {
    QString file;
    QString query;
    QString stored;
};
}  // namespace

class AsideCommitsTest : public PageTest {
    Q_OBJECT

    static QString Answer(Database& db, const QString& query, bool* ok) { return db.SelectValue(query, {}, ok).toString(); }

    // The rows each site starts from: one template, one scheduled mailing, one archived
    // mailing and one profile, every page read again.
    void Prepare() {
        QVERIFY(App().DBMailingTemplates.Exec("DELETE FROM Templates"));
        QVERIFY(App().DBScheduler.Exec("DELETE FROM Mailings"));
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM Archive"));
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM CommandMails"));
        QVERIFY(RecordFixture::AddTemplate("Alpha"));
        QVERIFY(RecordFixture::AddScheduled("S1", "5.3"));
        QVERIFY(RecordFixture::AddArchive("A1", "OK", "USER"));
        QVERIFY(RecordFixture::AddProfile("gone@example.org", QString(), "OK", 40));
        RefreshEveryPage();
        QTRY_VERIFY_WITH_TIMEOUT(m_fixture.Page<UserProfilesPage>()->RowOfKey("gone@example.org") >= 0,
                                 TestBudget(10000));
    }

    // Runs the site's change as the user does and waits for what says that it is stored.
    void Act(Site site) {
        const int budget = 10000;  // the wait macros scale it for a busy machine
        switch (site) {
        case Site::TemplateSave: {
            ShowOnPage<TemplatesPage>("Alpha");
            ui().Tab7TFRecordSubject->setText("Saved subject");
            m_fixture.Page<TemplatesPage>()->Tab7BBUpdateRecord_Action(ui().Tab7BBUpdateRecord);
            QTRY_COMPARE_WITH_TIMEOUT(ui().Tab7STStatus->text(), SayProject::StatusRecordUpdated(), budget);
            break;
        }
        case Site::TemplateDelete: {
            ShowOnPage<TemplatesPage>("Alpha");
            m_answers.Queue({1});
            QVERIFY(m_fixture.Page<TemplatesPage>()->DeleteTemplateRecord());
            QTRY_COMPARE_WITH_TIMEOUT(ui().Tab7STStatus->text(), SayProject::StatusRecordDeleted(), budget);
            break;
        }
        case Site::TemplateAdd: {
            WAddTemplate* editor = PageFixture::FreshEditor<WAddTemplate>();
            editor->ui().TFRecordLabel->setText("Added");
            editor->ui().TFRecordSubject->setText("Subject");
            editor->form().TAMessageBodyText->setPlainText("Text body");
            editor->form().BBAddRecord->click();
            QTRY_VERIFY_WITH_TIMEOUT(!WAddTemplate::IfOpen(), budget);
            break;
        }
        case Site::TemplateFromMailing: {
            ui().Tab2TFSubject->setText("Composed");
            m_fixture.Page<MailingsPage>()->Tab2BBMailingSaveAsTemplate_Action(ui().Tab2BBMailingSaveAsTemplate);
            QTRY_COMPARE_WITH_TIMEOUT(ui().Tab2STStatus->text(), SayProject::StatusTemplateAdded() + " Mailing0000",
                                      budget);
            break;
        }
        case Site::ScheduledSave: {
            ShowOnPage<SchedulerPage>("S1");
            ui().Tab8TFRecordSubject->setText("Saved subject");
            m_fixture.Page<SchedulerPage>()->Tab8BBUpdateRecord_Action(ui().Tab8BBUpdateRecord);
            QTRY_COMPARE_WITH_TIMEOUT(ui().Tab8STStatus->text(), SayProject::StatusRecordUpdated(), budget);
            break;
        }
        case Site::ScheduledDelete: {
            ShowOnPage<SchedulerPage>("S1");
            m_answers.Queue({1});
            QVERIFY(m_fixture.Page<SchedulerPage>()->DeleteScheduledMailingRecord());
            QTRY_COMPARE_WITH_TIMEOUT(ui().Tab8STStatus->text(), SayProject::StatusRecordDeleted(), budget);
            break;
        }
        case Site::ScheduledAdd: {
            WAddScheduledMailing* editor = PageFixture::FreshEditor<WAddScheduledMailing>();
            editor->ui().PMMailingLanguage->setCurrentIndex(editor->ui().PMMailingLanguage->findText("English"));
            editor->ui().PMMailingList->setCurrentIndex(editor->ui().PMMailingList->findText("News"));
            editor->ui().TFRecordSubject->setText("Added");
            editor->form().TAMessageBodyText->setPlainText("Text body");
            editor->ui().RBRelativeDate->click();
            editor->ui().PMDays->setCurrentIndex(4);
            editor->form().BBAddRecord->click();
            QTRY_VERIFY_WITH_TIMEOUT(!WAddScheduledMailing::IfOpen(), budget);
            break;
        }
        case Site::ArchiveDelete: {
            RecordPages::SelectRow(ui().Tab5LBRecords, 0);
            m_answers.Queue({1});
            QVERIFY(m_fixture.Page<ArchivePage>()->DeleteArchiveRecords());
            QTRY_COMPARE_WITH_TIMEOUT(ui().Tab5STRecordStatistics->text(), SayProject::StatusRecordsDeleted(), budget);
            break;
        }
        case Site::ProfilesDelete: {
            auto* page = m_fixture.Page<UserProfilesPage>();
            RecordPages::SelectRow(ui().Tab3LBRecords, page->RowOfKey("gone@example.org"));
            m_answers.Queue({1});
            QVERIFY(page->DeleteUserProfileRecords());
            QTRY_COMPARE_WITH_TIMEOUT(ui().Tab3STStatus->text(), SayProject::StatusProfilesDeleted(), budget);
            break;
        }
        case Site::ProfilesTask: {
            auto* page = m_fixture.Page<UserProfilesPage>();
            RecordPages::SelectRow(ui().Tab3LBRecords, page->RowOfKey("gone@example.org"));
            QVERIFY(page->Tasks()->ExecuteTab3BBTasks(ProfileTasks::Task::ResetQuality));
            QTRY_COMPARE_WITH_TIMEOUT(ui().Tab3STStatus->text(), SayProject::ProfilesModified(), budget);
            QCOMPARE(RecordPages::CellTag(ui().Tab3LBRecords, page->RowOfKey("gone@example.org"), 0).toString(),
                     QString("100"));
            break;
        }
        case Site::ProfileAdd: {
            WAddUserProfile* window = WAddUserProfile::instance();
            window->ShowWindow();
            window->ui().TFRecordEMail->setText("added@example.org");
            window->ui().PMRecordLanguage->setCurrentIndex(window->ui().PMRecordLanguage->findText("English"));
            const QPointer<WAddUserProfile> guard(window);
            window->ui().BBAddRecord->click();
            QTRY_VERIFY_WITH_TIMEOUT(guard.isNull() || !guard->isVisible(), budget);
            QVERIFY(m_fixture.Page<UserProfilesPage>()->RowOfKey("added@example.org") >= 0);
            break;
        }
        case Site::SpecialMails: {
            // As the profile page's welcome-mail task asks for it: each recipient's mails
            // are one unit, committed before the next recipient is served.
            SpecialMailsStarter::Request(Window(), {SpecialMailTask::WelcomeMailSingleList,
                                                    {"gone@example.org", "gone@example.org"}, "News", false});
            SpecialMailQueue* queue = Window()->SpecialMailsEngine();
            QTRY_VERIFY_WITH_TIMEOUT(queue->Current && SpecialMailQueue::IsEndState(queue->Current->progress.status),
                                     budget);
            QCOMPARE(queue->Current->progress.status, EngineStatus::MailsQueued);
            QCOMPARE(queue->Current->progress.queuedMails, 2);
            break;
        }
        }
    }

    static Change ChangeOf(Site site) {
        const QString templates = "MailingTemplates.db", scheduler = "Scheduler.db";
        switch (site) {
        case Site::TemplateSave: return {templates, "SELECT Subject FROM Templates WHERE Label = 'Alpha'", "Saved subject"};
        case Site::TemplateDelete: return {templates, "SELECT count(*) FROM Templates", "0"};
        case Site::TemplateAdd: return {templates, "SELECT count(*) FROM Templates WHERE Label = 'Added'", "1"};
        case Site::TemplateFromMailing:
            return {templates, "SELECT Subject FROM Templates WHERE Label = 'Mailing0000'", "Composed"};
        case Site::ScheduledSave: return {scheduler, "SELECT Subject FROM Mailings WHERE Identifier = 'S1'", "Saved subject"};
        case Site::ScheduledDelete: return {scheduler, "SELECT count(*) FROM Mailings", "0"};
        case Site::ScheduledAdd: return {scheduler, "SELECT count(*) FROM Mailings WHERE Subject = 'Added'", "1"};
        case Site::ArchiveDelete: return {"MailArchive.db", "SELECT count(*) FROM Archive", "0"};
        case Site::ProfilesDelete: return {"UserProfiles.db", "SELECT count(*) FROM UserProfiles", "0"};
        case Site::ProfilesTask:
            return {"UserProfiles.db", "SELECT ProfileQuality FROM UserProfiles WHERE EMailAddress = 'gone@example.org'", "100"};
        case Site::ProfileAdd:
            return {"UserProfiles.db", "SELECT count(*) FROM UserProfiles WHERE EMailAddress = 'added@example.org'", "1"};
        case Site::SpecialMails: return {"MailArchive.db", "SELECT count(*) FROM CommandMails", "2"};
        }
        return {};
    }

private Q_SLOTS:
    void initTestCase() {
        PowerCut::Install();  // before the connections open
        SyncWatch::Install();  // in front of the recording, on the window's thread
        QVERIFY(m_fixture.Open());
        QVERIFY(RecordFixture::AddList("News"));
        QVERIFY(RecordFixture::AddLanguage("English", true));
        QVERIFY(App().DBMailingLanguages.Exec("UPDATE Languages SET WelcomeMessageBody = 'Hi'"));
        App().ConfigDetails["MailFromAddress"] = QStringLiteral("sender@example.org");  // the special mails' sender
        QVERIFY(QDir().mkpath(WAddScheduledMailing::StagingFolder()));
    }
    void cleanupTestCase() {
        PageFixture::CloseEditor<WAddTemplate>();
        PageFixture::CloseEditor<WAddScheduledMailing>();
    }

    // Each site's commit: no sync of the window's thread from the click to the text that
    // says the change is stored, the window's thread turning while a worker's sync of the
    // data file is held (a thread that waited for the commit would hold the sync up until
    // the hook gives up), and a cut right after that text keeps the change.
    void commitWaitsOnAWorkerAndOutlastsACut_data() {
        QTest::addColumn<Site>("site");
        QTest::newRow("templates page: save") << Site::TemplateSave;
        QTest::newRow("templates page: delete") << Site::TemplateDelete;
        QTest::newRow("template editor: add") << Site::TemplateAdd;
        QTest::newRow("mailings page: save as template") << Site::TemplateFromMailing;
        QTest::newRow("scheduler page: save") << Site::ScheduledSave;
        QTest::newRow("scheduler page: delete") << Site::ScheduledDelete;
        QTest::newRow("scheduled-mailing editor: add") << Site::ScheduledAdd;
        QTest::newRow("archive page: delete") << Site::ArchiveDelete;
        QTest::newRow("profiles page: delete") << Site::ProfilesDelete;
        QTest::newRow("profiles page: task on marked profiles") << Site::ProfilesTask;
        QTest::newRow("add subscriber window: add") << Site::ProfileAdd;
        QTest::newRow("special-mail queue: welcome mails") << Site::SpecialMails;
    }
    void commitWaitsOnAWorkerAndOutlastsACut() {
        QFETCH(Site, site);
        Prepare();
        if (QTest::currentTestFailed()) return;
        const Change change = ChangeOf(site);
        SyncWatch::Reset();
        // Each data sync of a worker goes on only once the window's thread has turned.
        std::atomic<int> syncsHeldUp{0};
        SyncWatch::SetOffThreadDataSyncHook([&syncsHeldUp] {
            const auto turned = std::make_shared<QSemaphore>();
            QMetaObject::invokeMethod(qApp, [turned] { turned->release(); }, Qt::QueuedConnection);
            if (!turned->tryAcquire(1, TestBudget(3000))) ++syncsHeldUp;
        });
        PowerCut::Start(Paths::Databases());
        Act(site);
        PowerCut::Stop();
        SyncWatch::SetOffThreadDataSyncHook({});
        const int windowSyncs = SyncWatch::OnInstallingThread();
        if (QTest::currentTestFailed()) return;
        Database* live = nullptr;
        for (Database* db : RecordFixture::Connections())
            if (QFileInfo(db->DatabaseFile()).fileName() == change.file) live = db;
        QVERIFY(live);
        bool ok = false;
        QCOMPARE(Answer(*live, change.query, &ok), change.stored);
        QVERIFY(ok);

        const auto judge = [&](const QString& folder) -> QString {
            Database db;
            if (!db.OpenDerived(QDir(folder).filePath(change.file), live->FileKey()))
                return change.file + " does not open: " + db.ErrorMessage();
            if (const QString complaint = PowerCut::IntegrityComplaint(db); !complaint.isEmpty()) return complaint;
            bool read = false;
            const QString answer = Answer(db, change.query, &read);
            if (!read) return "the change cannot be read: " + db.ErrorMessage();
            return answer == change.stored ? QString() : QString("the change is lost (\"%1\")").arg(answer);
        };
        QTemporaryDir states;
        const PowerCut::Outcome outcome = PowerCut::StatesAtEnd(states.path(), judge);
        QVERIFY(outcome.states > 0);
        QVERIFY2(outcome.failures.isEmpty(), qPrintable(PowerCut::Summary(outcome)));
        QCOMPARE(windowSyncs, 0);
        QCOMPARE(syncsHeldUp.load(), 0);
    }

    // While an add's commit waits for the disk (its worker held at the file's sync) the
    // window takes edits, and Add stays off with the progress text: a second Add cannot
    // begin beside the first. The window closes once the commit is done; a close meanwhile
    // returns at once and the window closes, as saved, once the commit's end is told.
    void addWindowKeepsAddOffWhileItsCommitWaits_data() {
        QTest::addColumn<Site>("site");
        QTest::addColumn<bool>("closed");
        QTest::newRow("template editor") << Site::TemplateAdd << false;
        QTest::newRow("add subscriber window") << Site::ProfileAdd << false;
        QTest::newRow("template editor closed meanwhile") << Site::TemplateAdd << true;
        QTest::newRow("add subscriber window closed meanwhile") << Site::ProfileAdd << true;
    }
    void addWindowKeepsAddOffWhileItsCommitWaits() {
        QFETCH(Site, site);
        QFETCH(bool, closed);
        Prepare();
        QPointer<QWidget> window;
        TextField* edited = nullptr;
        BevelButton* add = nullptr;
        Label* status = nullptr;
        if (site == Site::TemplateAdd) {
            WAddTemplate* editor = PageFixture::FreshEditor<WAddTemplate>();
            editor->ui().TFRecordLabel->setText("Held");
            editor->ui().TFRecordSubject->setText("Subject");
            editor->form().TAMessageBodyText->setPlainText("Text body");
            window = editor;
            edited = editor->ui().TFRecordSubject;
            add = editor->form().BBAddRecord;
            status = editor->form().STStatus;
        } else {
            WAddUserProfile* adder = WAddUserProfile::instance();
            adder->ShowWindow();
            adder->ui().TFRecordEMail->setText("held@example.org");
            adder->ui().PMRecordLanguage->setCurrentIndex(adder->ui().PMRecordLanguage->findText("English"));
            window = adder;
            edited = adder->ui().TFRecordLastName;
            add = adder->ui().BBAddRecord;
            status = adder->ui().STStatus;
        }
        QVERIFY(add->isEnabled());
        QSemaphore held;
        std::atomic<bool> holding{false};
        SyncWatch::SetOffThreadDataSyncHook([&held, &holding] {
            holding = true;
            (void)held.tryAcquire(1, TestBudget(10000));
            holding = false;
        });
        add->click();
        const QString progress = status->text();
        edited->setText("Typed meanwhile");
        QCoreApplication::processEvents();
        const bool addOff = !add->isEnabled();
        const QString kept = status->text();
        const bool open = window && window->isVisible();
        bool closeReturnedWhileHeld = true;
        if (closed) {
            QTRY_VERIFY_WITH_TIMEOUT(holding, 10000);
            window->close();  // its close box
            closeReturnedWhileHeld = holding && window && window->isVisible();
        }
        held.release(1000);  // every sync of the commit passes from now on
        QTRY_VERIFY_WITH_TIMEOUT(window.isNull() || !window->isVisible(), 10000);
        SyncWatch::SetOffThreadDataSyncHook({});
        QVERIFY(open);
        QVERIFY(addOff);
        QCOMPARE(kept, progress);
        QVERIFY2(closeReturnedWhileHeld, "the close waited for the commit");
        // Closed as saved: what it added is stored.
        const bool stored =
            site == Site::TemplateAdd
                ? App().DBMailingTemplates.SelectValue("SELECT COUNT(*) FROM Templates WHERE Label = 'Held'").toInt() == 1
                : App().DBUserProfiles
                          .SelectValue("SELECT COUNT(*) FROM UserProfiles WHERE EMailAddress = 'held@example.org'")
                          .toInt() == 1;
        QVERIFY(stored);
    }
};

QTEST_MAIN(AsideCommitsTest)
#include "aside_commits_test.moc"
