// The restore of a backup from the preferences beside the real main window, on the real
// encrypted files. Confirmed while a question of the main window (a list task's) is
// open, the restore question stays and says why its answer waits; it acts the moment
// that question is answered (cancelled here; a task that goes ahead meanwhile refuses
// the restore as busy, see busy_after_answer_test). Once the files are replaced, the note that asks for the restart stands over every window: the
// main window takes no input, and nothing else of the program runs (the start page's
// statistics, started as the restore began or by the mouse entering the main window)
// until the quit has been asked for, so nothing reads the closed files.
#include "dialogs/WGenericDialogues.h"
#include "mainwindow/WMain.h"
#include "pages/mailinglists/MailingListsPage.h"
#include "platform/BuiltinKey.h"
#include "platform/CooperativeThread.h"
#include "preferences/WManageConfiguration.h"
#include "records/RecordFixture.h"
#include "storage/DatabaseBackup.h"
#include "support/BackupSteps.h"
#include "storage/DatabaseCreation.h"
#include "storage/DatabaseSchema.h"
#include "storage/RestoreJournal.h"
#include "texts/SayProject.h"
#include "widgets/AnswerWait.h"
#include "widgets/ApplicationQuit.h"
#include "support/ProfileRowsByHand.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtTest>

namespace {
const QString kNotOpen = QStringLiteral("database is not open");

QString Log() { return ReadTextFile(MyLog::LogFilePath(0)); }

// The mouse moves over the window from, then into the window to, as the window system
// reports it: the widget under it in to gets the enter (the main window starts the
// statistics of its start page then).
void MoveMouseInto(QWindow* from, QWindow* to) {
    QTest::mouseMove(from, QPoint(from->width() / 2, from->height() / 2));
    QTest::mouseMove(to, QPoint(to->width() / 2, to->height() / 2));
}

// Counts what reaches the main window and the statistics while the restart note is open:
// mouse presses on any of the window's widgets, and the timer events of the statistics'
// steps (seen before a hold of the timers takes them).
class Watch : public QObject {
public:
    Watch(QWidget* main, const QObject* statistics) : m_main(main), m_statistics(statistics) {
        qApp->installEventFilter(this);
    }
    ~Watch() override { qApp->removeEventFilter(this); }
    int presses = 0;
    int statisticsTimers = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress)
            if (auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == m_main) ++presses;
        if (event->type() == QEvent::Timer && watched->parent() == m_statistics) ++statisticsTimers;
        return false;
    }

private:
    QWidget* m_main;
    const QObject* m_statistics;
};
}  // namespace

class RestoreBesideMainWindowTest : public QObject {
    Q_OBJECT
    RecordFixture f;
    MailingListsPage* m_lists = nullptr;
    int m_quitRequests = 0;

    QStringList m_seen;
    bool m_polling = false;
    QPointer<WGenericTwoButtonDialogue> m_restoreQuestion;
    bool m_restoreWaited = false, m_saidWhy = false;
    // While the restart note stood.
    bool m_noteLooked = false, m_noteOverAll = false, m_mainTookNoInput = false, m_nothingRan = false;
    QString m_logAtNote;

    // One look at the windows; the next one is due before this one acts, so that the
    // questions a click opens (and waits on) are looked at too.
    void Poll() {
        if (!m_polling) return;
        QTimer::singleShot(10, this, [this] { Poll(); });
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (!window->isVisible()) continue;
            if (auto* question = qobject_cast<WGenericTwoButtonDialogue*>(window); question && !question->IsClosed()) {
                if (question->parentWidget() && question->parentWidget()->window() == f.window) {
                    // The list task's question, open over the restore question: the restore
                    // is confirmed now, and waits for it.
                    m_seen << "list question";
                    if (m_restoreQuestion && !m_restoreQuestion->IsClosed()) {
                        m_restoreQuestion->ui().BBAction1->click();
                        const auto* line = m_restoreQuestion->findChild<QLabel*>("LAnswerWaits");
                        m_restoreWaited = m_restoreQuestion->isVisible();
                        m_saidWhy = line && line->isVisible() && line->text() == AnswerWait::SayWaiting();
                        return;
                    }
                    // The statistics of the start page, shown now, run when the mouse comes.
                    f.window->ShowPage(0);
                    question->ui().BBAction2->click();
                    return;
                }
                if (m_restoreQuestion) continue;  // asked once; it waits for the list question
                m_seen << "question: " + question->ui().LHeadline->text();
                m_restoreQuestion = question;
                // The main window's list task asks while the restore question is open (and
                // is cancelled, so it starts nothing).
                QVERIFY(!m_lists->ExecuteTab4BBTasks(MailingListsPage::Task::UnsubscribeAll));
                return;
            }
            if (auto* note = qobject_cast<WGenericOneButtonDialogue*>(window); note && !note->IsClosed()) {
                // The restart note is looked at and answered from its own wait (LookAtNote).
                if (note->ui().LHeadline->text() == SayProject::WindowNotificationRestartSoftwareAfterBackupHeadline())
                    continue;
                m_seen << "note: " + note->ui().LHeadline->text();
                note->ui().BBAction->click();
                return;
            }
        }
    }

    // The restart note, looked at from its own wait: the program's timers may be held now,
    // so the look comes with the note's showing, not from a timer.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || m_noteLooked) return false;
        auto* note = qobject_cast<WGenericOneButtonDialogue*>(watched);
        if (!note || note->ui().LHeadline->text() != SayProject::WindowNotificationRestartSoftwareAfterBackupHeadline())
            return false;
        m_noteLooked = true;
        auto* watch = new Watch(f.window, f.window->ThreadHomeScreenStatistics());
        QMetaObject::invokeMethod(this, [this, note, watch] { LookAtNote(note, watch); }, Qt::QueuedConnection);
        return false;
    }

    void LookAtNote(WGenericOneButtonDialogue* note, Watch* watch) {
        const std::unique_ptr<Watch> owned(watch);
        m_seen << "note: " + note->ui().LHeadline->text();
        m_noteOverAll = note->isModal() && note->windowModality() == Qt::ApplicationModal;
        CooperativeThread* statistics = f.window->ThreadHomeScreenStatistics();
        bool started = false;
        const QMetaObject::Connection startedWatch =
            connect(statistics, &CooperativeThread::Started, this, [&started] { started = true; });
        // The user moves the mouse from the note over the main window and clicks in it.
        MoveMouseInto(note->windowHandle(), f.window->windowHandle());
        QWindow* main = f.window->windowHandle();
        QTest::mouseClick(main, Qt::LeftButton, {}, QPoint(main->width() / 2, main->height() / 2));
        m_mainTookNoInput = watch->presses == 0 && !started;
        // The statistics run that the restore found under way gets its turns: its steps
        // are due again and again, and none of them may read the closed files.
        (void)QTest::qWaitFor([&] { return watch->statisticsTimers >= 2 || !statistics->IsRunning(); }, TestBudget(10000));
        disconnect(startedWatch);
        m_nothingRan = watch->statisticsTimers >= 2 && statistics->IsRunning() && !started;
        m_logAtNote = Log();
        note->ui().BBAction->click();
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(f.Open());
        const QString security = DatabaseSchema::FilePath("Security.db");
        QVERIFY(CreateDatabase("Security.db", security, BuiltinKey()));
        QVERIFY(App().DBSecurity.Open(security, BuiltinKey()));
        QVERIFY(RecordFixture::AddList("News"));
        QVERIFY(RecordFixture::AddLanguage("English", true));
        App().ConfigDetails["SelfServiceStatus"] = false;
        App().ConfigDetails.insert("DatabaseBackupInterval", 2);
        m_lists = f.window->PageObject<MailingListsPage>();
        QVERIFY(m_lists);
        // The generation holds the list alone; the live files add a second one later.
        QVERIFY(QDir().mkpath(Paths::Backups()));
        QVERIFY2(BackupAsAtQuit(true, QDateTime(QDate(2024, 6, 15), QTime(12, 0, 0))),
                 qPrintable(Log().trimmed().section('\n', -1)));
        QVERIFY(RecordFixture::AddList("Later"));
        ApplicationQuit::SetRequestHandler([this] { ++m_quitRequests; });
        qApp->installEventFilter(this);
    }
    void cleanupTestCase() {
        qApp->removeEventFilter(this);
        RestoreJournal::SetStepObserver({});
        ApplicationQuit::SetRequestHandler({});
    }

    // The list task is cancelled: the restore runs at once.
    void answerWaitsForTheLaterQuestionThenTheNoteStandsOverAll() {
        m_seen.clear();
        m_restoreQuestion = nullptr;
        m_restoreWaited = m_saidWhy = false;
        m_quitRequests = 0;
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
        for (int i = 0; i < 3; ++i)
            QVERIFY(RecordFixture::AddProfile(QString("m%1@example.org").arg(i), "News,OK,2020-01-01 00:00:00|"));
        QVERIFY(f.window->RefreshTabs({.userProfiles = true, .lists = true}));
        // A statistics run starts as the restore does, and is under way when the files go.
        RestoreJournal::SetStepObserver([this] {
            if (!f.window->ThreadHomeScreenStatistics()->IsRunning()) f.window->StartHomeScreenStatistics();
        });

        QPointer<WManageConfiguration> window = WManageConfiguration::instance();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // The mouse that enters the main window on its start page starts the statistics:
        // what the restart note must keep from happening.
        f.window->ShowPage(0);
        bool started = false;
        const QMetaObject::Connection startedWatch = connect(f.window->ThreadHomeScreenStatistics(),
                                                             &CooperativeThread::Started, this, [&started] { started = true; });
        MoveMouseInto(window->windowHandle(), f.window->windowHandle());
        disconnect(startedWatch);
        QVERIFY(started);
        QTRY_VERIFY(!f.window->ThreadHomeScreenStatistics()->IsRunning());
        f.window->ShowPage(4);
        RecordPages::SelectRow(f.ui().Tab4LBRecords, m_lists->RowOfKey("News"));
        QVERIFY(m_lists->ShowRecord("News"));

        m_polling = true;
        QTimer::singleShot(0, this, [this] { Poll(); });
        window->findChild<BevelButton*>("BBRestoreBackup1")->click();
        m_polling = false;
        RestoreJournal::SetStepObserver({});

        QVERIFY2(m_restoreWaited, "the confirmed restore question vanished behind the list question");
        QVERIFY(m_saidWhy);
        const QString question = "question: " + SayProject::WindowConfirmRestoreBackupHeadline();
        QCOMPARE(m_seen, QStringList({question, "list question", "list question",
                                      "note: " + SayProject::WindowNotificationRestartSoftwareAfterBackupHeadline()}));
        QVERIFY(m_noteLooked);
        QVERIFY2(m_noteOverAll, "the restart note leaves other windows usable");
        QVERIFY2(m_mainTookNoInput, "the main window took input behind the restart note");
        QVERIFY2(m_nothingRan, "the statistics went on behind the restart note");
        QVERIFY2(!m_logAtNote.contains(kNotOpen), qPrintable(m_logAtNote.trimmed().section('\n', -1)));
        QVERIFY(m_logAtNote.contains("Internal databases successfully restored from backup."));
        QCOMPARE(m_quitRequests, 1);
        QVERIFY(App().DataExchange.value("ForcedQuit").toBool());
        for (const Database* db : App().AllDatabases()) QVERIFY(!db->IsOpen());
        // The generation is back: one list.
        QVERIFY(App().DBMailingLists.Open(DatabaseSchema::FilePath("MailingLists.db"), BuiltinKey()));
        QCOMPARE(App().DBMailingLists.SelectValue("SELECT count(*) FROM Lists").toInt(), 1);
    }
};

QTEST_MAIN(RestoreBesideMainWindowTest)
#include "restore_beside_main_window_test.moc"
