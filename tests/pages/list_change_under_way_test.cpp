// A Save of the mailing lists page that writes a list's new label over its members in steps,
// on real encrypted files with the main window offscreen, held on its way by a slow disk (a
// worker's sync of the profiles' journal stands still): the two questions before it and its
// status line give the sizes; a new subscriber, or a change of marked profiles, is refused
// meanwhile with the note that another task runs, writing nothing and logging no engine
// error, and goes through once the change has ended; the quit names the change for what it
// is, keeps it on "No, continue", takes it back only when the user aborts it, and does not
// leave its question standing once the change has ended by itself. Once the change's commit
// is on its way nothing takes it back: the quit no longer offers to abort it, waits for it and
// logs that it was stored. A language's deletion over the profiles runs the same way: its
// question and status line count the profiles, the quit names it and aborting takes it back.
#include "support/HeldJournalSync.h"  // replaces fsync: in this one source only

#include "app/Application.h"
#include "app/MainWindowActivities.h"
#include "dialogs/WAddUserProfile.h"
#include "dialogs/WGenericDialogues.h"
#include "pages/PageAnswers.h"
#include "pages/languages/LanguagesPage.h"
#include "pages/mailinglists/MailingListsPage.h"
#include "pages/userprofiles/ProfileTasks.h"
#include "pages/userprofiles/UserProfilesPage.h"
#include "database/AsideCommit.h"
#include "records/DialogueAnswers.h"
#include "records/ListSubscriptionRun.h"
#include "records/RecordFixture.h"
#include "texts/SayProject.h"
#include "widgets/SingleWindow.h"

#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

namespace {
const QString kDate = QStringLiteral("2024-01-01 00:00:00");
// The list's members: confirmed ones, two who have not yet confirmed joining, one who
// has not yet confirmed leaving; two more profiles hold another list.
constexpr int kConfirmed = 1200;
const QString kMembers = QStringLiteral("1,203");
const QString kProfiles = QStringLiteral("1,205");

QString Subscriptions(const QString& address) {
    return App().DBUserProfiles.SelectValue("SELECT SubscribedLists FROM UserProfiles WHERE EMailAddress = ?", {address})
        .toString();
}
qint64 Stored(const QString& address) {
    return App().DBUserProfiles.SelectValue("SELECT COUNT(*) FROM UserProfiles WHERE EMailAddress = ?", {address})
        .toLongLong();
}
}  // namespace

class ListChangeUnderWayTest : public QObject {
    Q_OBJECT
    RecordFixture f;
    MailingListsPage* page = nullptr;

    Label* Status() const { return f.ui().Tab4STStatus; }
    bool Running() const { return page->ChangeUnderWay(); }

    // The rename of News to Letters begun with the questions answered "Proceed", its next
    // worker's sync of the profiles' journal held: true once it stands there.
    bool StartHeldRename(PageAnswers& answers) {
        RecordPages::SelectRow(f.ui().Tab4LBRecords, page->RowOfKey("News"));
        (void)page->Tab4LBRecords_CellClick(f.ui().Tab4LBRecords, page->RowOfKey("News"), 1, 0, 0);
        if (f.ui().Tab4TFRecordLabel->text() != u"News") return false;
        f.ui().Tab4TFRecordLabel->setText("Letters");
        // A let-go given before would let this hold pass at once.
        while (HeldJournalSync::detail::goesOn.tryAcquire()) {}
        HeldJournalSync::HoldNext(QFileInfo(App().DBUserProfiles.DatabaseFile()).fileName().toUtf8() + "-journal");
        answers.Queue({1, 1});
        page->Tab4BBUpdateRecord_Action(f.ui().Tab4BBUpdateRecord);
        // The steps go on meanwhile, up to the sync.
        return Running() && QTest::qWaitFor([] { return HeldJournalSync::HeldNow(); }, TestBudget(20000));
    }
    // Lets each held sync of the change's flushes go on until the one of its commit is held:
    // true once the commit is on its way and held.
    bool HoldTheCommit() {
        const QByteArray journal = QFileInfo(App().DBUserProfiles.DatabaseFile()).fileName().toUtf8() + "-journal";
        while (HeldJournalSync::detail::held.tryAcquire()) {}  // the holds told so far
        while (Running() && page->ChangeAbortable()) {
            HeldJournalSync::LetGo();
            HeldJournalSync::HoldNext(journal);
            if (!QTest::qWaitFor([] { return HeldJournalSync::WaitHeld(0); }, TestBudget(20000))) return false;
        }
        return Running() && HeldJournalSync::HeldNow();
    }
    // The log's lines written from now on, read by the returned function.
    static std::function<QString()> LogFromNow() {
        const qsizetype from = ReadTextFile(MyLog::LogFilePath(0)).size();
        return [from] { return ReadTextFile(MyLog::LogFilePath(0)).mid(from); };
    }
    // The quit's questions asked (CancelCloseTasks), each two-button question handed to seen
    // once as it shows, its headline and message noted; whether the quit was called off.
    static bool Quit(QStringList& headlines, QStringList& messages,
                     const std::function<void(WGenericTwoButtonDialogue*)>& seen) {
        QTimer watch;
        QPointer<WGenericTwoButtonDialogue> handled;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            WGenericTwoButtonDialogue* question = SingleWindow<WGenericTwoButtonDialogue>::Shown();
            if (!question || question == handled || question->IsClosed() || !question->isVisible()) return;
            handled = question;
            headlines << question->ui().LHeadline->text();
            messages << question->ui().LMessage->text();
            seen(question);
        });
        watch.start(10);
        return Application::instance()->CancelCloseTasks();
    }
    // Each question of a quit answered by button 1 or 2.
    static bool AskQuit(int answer, QStringList& headlines, QStringList& messages) {
        return Quit(headlines, messages, [answer](WGenericTwoButtonDialogue* question) {
            (answer == 1 ? question->ui().BBAction1 : question->ui().BBAction2)->click();
        });
    }

    // Lets a held sync go on, or holds none.
    static void LetGo() {
        if (HeldJournalSync::HeldNow()) HeldJournalSync::LetGo();
        else HeldJournalSync::detail::armed = false;
    }
    // Lets the held sync go and waits for the change's end.
    bool Finish() {
        LetGo();
        return QTest::qWaitFor([this] { return !Running(); }, TestBudget(60000));
    }
    static QList<QPair<QString, QString>> Pending() {
        return {{"joining1@example.org", "News,OPTIN," + kDate + "|"},
                {"joining2@example.org", "Other,OK," + kDate + "|News,OPTIN," + kDate + "|"},
                {"leaving@example.org", "News,OPTOUT," + kDate + "|"}};
    }
    QString StoredLabel(const char* table) const {
        return App().DBMailingLists.SelectValue(QStringLiteral("SELECT Label FROM %1").arg(QLatin1String(table))).toString();
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(f.Open());
        // A small cache, so that the change puts its pages into the file on its way (a flush
        // that can be held) with these few members, as it does with many.
        QVERIFY(App().DBUserProfiles.Exec(QStringLiteral("PRAGMA cache_size=-64")));
        QVERIFY(RecordFixture::AddList("News"));
        QVERIFY(RecordFixture::AddList("Other"));
        QVERIFY(RecordFixture::AddLanguage("English", true));
        QVERIFY(ProfileRowsByHand::Exec(
            App().DBUserProfiles,
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO UserProfiles (EMailAddress, SubscribedLists, Language, ProfileStatus) "
                           "SELECT 'm' || i || '@example.org', 'News,OK,%2|', 'English', 'OK' FROM n")
                .arg(kConfirmed)
                .arg(kDate)));
        for (const auto& [address, lists] :
             Pending() + QList<QPair<QString, QString>>{{"other1@example.org", "Other,OK," + kDate + "|"},
                                                        {"other2@example.org", "Other,OK," + kDate + "|"}})
            QVERIFY(RecordFixture::AddProfile(address, lists));
        page = f.window->PageObject<MailingListsPage>();
        QVERIFY(f.window->RefreshTabs({.userProfiles = true, .lists = true}));
        f.window->ShowPage(3);
        RegisterMainWindowActivities(Application::instance());
    }
    void init() {
        App().ConfigDetails["SelfServiceStatus"] = true;
        QVERIFY(!Running());
    }
    void cleanup() {
        LetGo();
        QTRY_VERIFY_WITH_TIMEOUT(!ListSubscriptionRun::AnyRunning(), TestBudget(60000));
        // Back to the list under its first label, for the next function.
        if (StoredLabel("Lists WHERE Label = 'Letters'") == u"Letters") {
            QVERIFY(App().DBMailingLists.Exec("UPDATE Lists SET Label = 'News' WHERE Label = 'Letters'"));
            QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles,
                                            "UPDATE UserProfiles SET SubscribedLists = "
                                            "replace(SubscribedLists, 'Letters,', 'News,')"));
        }
        // The entries still to confirm, which a change of the list takes away or confirms.
        for (const auto& [address, lists] : Pending())
            QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles,
                                            "UPDATE UserProfiles SET SubscribedLists = ? WHERE EMailAddress = ?",
                                            {lists, address}));
        QVERIFY(f.window->RefreshTabs({.userProfiles = true, .lists = true}));
        f.window->DBStatus.insert(DBStatusKey::UnsavedActionsTabLists, false);
    }

    // The questions say how many members the change reaches, the status line how far it
    // has gone out of how many profiles, with the language's thousands separator.
    void questionsAndProgressGiveTheSizes() {
        PageAnswers answers;
        QVERIFY(StartHeldRename(answers));
        QCOMPARE(answers.shown, QStringList({"Are you sure ?", "Important information - please confirm !"}));
        QCOMPARE(answers.messages.value(0),
                 "Please be aware that all pending subscription confirmation requests of this list will be removed. "
                 "Members who have not yet confirmed their subscription leave the list; members who have not yet "
                 "confirmed leaving it stay subscribed. Members of the list: " +
                     kMembers + "; waiting to confirm their subscription: 2; waiting to confirm leaving: 1.");
        QCOMPARE(answers.messages.value(1), "If you proceed, some already sent command mails may lose their meanings. "
                                            "Members of the list concerned: " + kMembers + ".");
        const QRegularExpression progress("^Accessing the database; please wait\\.\\.\\. [0-9,]+ of " + kProfiles + "$");
        QTRY_VERIFY2_WITH_TIMEOUT(progress.match(Status()->text()).hasMatch(), qPrintable(Status()->text()),
                                  TestBudget(10000));
        QVERIFY(Finish());
        QTRY_COMPARE(Status()->text(), SayProject::StatusRecordUpdated());
        QCOMPARE(Subscriptions("m1@example.org"), "Letters,OK," + kDate + "|");
    }

    // What writes profiles from the profile page (its Add Subscriber window, a change of the
    // marked profiles) while the change holds them: refused with the note, nothing written,
    // no engine error; done once the change has ended.
    void profileWritesWaitForTheChange_data() {
        QTest::addColumn<bool>("addWindow");
        QTest::newRow("Add Subscriber") << true;
        QTest::newRow("marked profiles' task") << false;
    }
    void profileWritesWaitForTheChange() {
        QFETCH(bool, addWindow);
        auto* profiles = f.window->PageObject<UserProfilesPage>();
        QTRY_VERIFY(profiles->RowOfKey("other1@example.org") >= 0);
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles,
                                        "UPDATE UserProfiles SET ProfileQuality = 40 WHERE EMailAddress = 'other1@example.org'"));
        const QString added = QStringLiteral("new@example.org");
        WAddUserProfile* window = nullptr;
        if (addWindow) {
            window = WAddUserProfile::instance();
            window->ShowWindow();
            window->ui().TFRecordEMail->setText(added);
        }
        const auto write = [&] {
            if (window) return window->ui().BBAddRecord->click();
            // (The change's end reads the profile list aside again.)
            QTRY_VERIFY(profiles->RowOfKey("other1@example.org") >= 0);
            ModelListbox* list = f.ui().Tab3LBRecords;
            list->clearSelection();
            list->selectionModel()->select(list->model()->index(profiles->RowOfKey("other1@example.org"), 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
            (void)profiles->Tasks()->ExecuteTab3BBTasks(ProfileTasks::Task::ResetQuality);
        };
        const int errorsBefore = int(RecordFixture::ErrorLines().size());
        PageAnswers renameAnswers;
        QVERIFY(StartHeldRename(renameAnswers));
        PageAnswers answers;
        answers.Queue({1});
        write();
        QTRY_VERIFY(answers.Done());
        QCOMPARE(answers.shown, QStringList{"Currently running an other task !"});
        if (window) QVERIFY(WAddUserProfile::IfOpen() == window && window->ui().BBAddRecord->isEnabled());
        QVERIFY(Finish());
        QTRY_COMPARE(Status()->text(), SayProject::StatusRecordUpdated());
        QCOMPARE(RecordFixture::ErrorLines().mid(errorsBefore), QStringList());
        QCOMPARE(Stored(added), 0);
        QCOMPARE(App().DBUserProfiles.SelectValue("SELECT ProfileQuality FROM UserProfiles WHERE EMailAddress = 'other1@example.org'")
                     .toInt(),
                 40);

        // The change has ended: the same command writes.
        write();
        if (window) {
            QTRY_VERIFY_WITH_TIMEOUT(!WAddUserProfile::IfOpen(), TestBudget(10000));
            QCOMPARE(Stored(added), 1);
            QVERIFY(ProfileWrites::Delete(App().DBUserProfiles, added));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(
                App().DBUserProfiles
                    .SelectValue("SELECT ProfileQuality FROM UserProfiles WHERE EMailAddress = 'other1@example.org'")
                    .toInt(),
                100, TestBudget(10000));
            // The connection shows its own writes at once: the task has ended once its commit has
            // told its end (it may have waited for the profile list read aside after the change).
            QTRY_VERIFY_WITH_TIMEOUT(!AsideCommit::UnitUnderWay(App().DBUserProfiles), TestBudget(10000));
        }
    }

    // The quit's question during the change: it lists the change as a running task with
    // what aborting it does, never as unsaved input. "No, continue" keeps the program and
    // the change; "Yes, abort execution" asks nothing about unsaved input, and the stop of
    // the tasks takes the change back, logged; left standing while the change ends, the
    // question goes by itself and the quit goes on with the change kept.
    void quitNamesTheChangeUnderWay_data() {
        QTest::addColumn<int>("answer");  // 0: none, the change ends beneath the question
        QTest::newRow("No, continue") << 2;
        QTest::newRow("Yes, abort execution") << 1;
        QTest::newRow("unanswered, the change ends") << 0;
    }
    void quitNamesTheChangeUnderWay() {
        QFETCH(int, answer);
        PageAnswers renameAnswers;
        QVERIFY(StartHeldRename(renameAnswers));
        QVERIFY(f.window->DBStatus.value(DBStatusKey::UnsavedActionsTabLists).toBool());
        QStringList headlines, messages;
        // Each two-button question as it shows: the answer (or, with none, the held sync let
        // go so that the change ends beneath the question).
        const bool kept = Quit(headlines, messages, [&](WGenericTwoButtonDialogue* question) {
            // A second question (none is due) is declined, for the comparison below to say so.
            if (answer == 0 && headlines.size() == 1) return LetGo();
            (answer == 1 ? question->ui().BBAction1 : question->ui().BBAction2)->click();
        });
        QCOMPARE(headlines, QStringList{SayProject::ThreadRunningHeadline()});
        const QRegularExpression line(
            "^The following tasks are still active:\n     \\* The saved new label \"Letters\" of the mailing list "
            "\"News\" is being written over its " + kMembers + " members \\(profiles done: [0-9,]+ of " + kProfiles +
            "\\)\\. Aborting takes the change back: the list keeps the label \"News\"\\.\n$");
        QVERIFY2(line.match(messages.value(0)).hasMatch(), qPrintable(messages.value(0)));
        QCOMPARE(kept, answer == 2);
        if (answer == 1) {
            LetGo();
            Application::instance()->StopActivities(false);
            QVERIFY(!Running());
            QCOMPARE(StoredLabel("Lists WHERE Label = 'News'"), QString("News"));
            QCOMPARE(Subscriptions("m1@example.org"), "News,OK," + kDate + "|");
            QVERIFY(ReadTextFile(MyLog::LogFilePath(0))
                        .contains("The saved change of the mailing list \"News\" was taken back by the quit"));
            return;
        }
        if (answer == 2) QVERIFY(Running());
        QVERIFY(Finish());
        QTRY_COMPARE(Status()->text(), SayProject::StatusRecordUpdated());
        QCOMPARE(StoredLabel("Lists WHERE Label = 'Letters'"), QString("Letters"));
        QCOMPARE(Subscriptions("m1@example.org"), "Letters,OK," + kDate + "|");
    }

    // The quit while the rename's commit is on its way (held): nothing can take it back, so
    // neither question offers to; the quit waits for it, and the log says it was stored, as
    // the files do.
    void quitDuringTheCommitKeepsTheChange() {
        PageAnswers renameAnswers;
        QVERIFY(StartHeldRename(renameAnswers));
        QVERIFY(HoldTheCommit());
        const auto log = LogFromNow();
        QStringList headlines, messages;
        // Were abort offered, it is taken: what the files and the log then say is compared.
        const bool kept = AskQuit(1, headlines, messages);
        QCOMPARE(headlines, QStringList());
        QVERIFY(!kept);
        LetGo();
        Application::instance()->StopActivities(false);
        QTRY_VERIFY_WITH_TIMEOUT(!Running(), TestBudget(60000));
        QCOMPARE(StoredLabel("Lists WHERE Label = 'Letters'"), QString("Letters"));
        QCOMPARE(Subscriptions("m1@example.org"), "Letters,OK," + kDate + "|");
        QVERIFY2(log().contains("The saved change of the mailing list \"News\" was already being stored when the quit "
                                "came: it has reached every member and is kept."),
                 qPrintable(log()));
        QVERIFY(!log().contains("taken back"));
    }

    // The quit's question left unanswered while the change goes into its commit: the question
    // goes by itself, the quit waits for the commit, and the log says that the change was
    // stored while the question was open, not that it already was when the quit came.
    void quitQuestionOutlivedByTheCommit() {
        PageAnswers renameAnswers;
        QVERIFY(StartHeldRename(renameAnswers));
        const auto log = LogFromNow();
        QStringList headlines, messages;
        bool held = false;
        // Left unanswered: the change's flushes go on until its commit is held.
        const bool kept = Quit(headlines, messages, [&](WGenericTwoButtonDialogue*) {
            if (headlines.size() == 1) held = HoldTheCommit();
        });
        QVERIFY(held);
        QCOMPARE(headlines, QStringList{SayProject::ThreadRunningHeadline()});
        QVERIFY(!kept);
        QVERIFY(Running());
        LetGo();
        Application::instance()->StopActivities(false);
        QTRY_VERIFY_WITH_TIMEOUT(!Running(), TestBudget(60000));
        QCOMPARE(StoredLabel("Lists WHERE Label = 'Letters'"), QString("Letters"));
        QVERIFY2(log().contains("The saved change of the mailing list \"News\" was stored by itself while the quit's "
                                "question was open: it has reached every member and is kept."),
                 qPrintable(log()));
        QVERIFY(!log().contains("already being stored"));
    }

    // A language's deletion over its profiles: its question counts them, the status line
    // counts the profiles done out of all; the quit's question names it with both counts as a
    // task that aborting takes back, and the abort takes it back, logged.
    void quitNamesALanguageDeletionUnderWay() {
        QVERIFY(RecordFixture::AddLanguage("German"));
        auto* languages = f.window->PageObject<LanguagesPage>();
        QVERIFY(f.window->RefreshTabs({.languages = true}));
        f.window->ShowPage(5);
        const auto cleanup = qScopeGuard([this] {
            LetGo();
            QTRY_VERIFY_WITH_TIMEOUT(!ListSubscriptionRun::AnyRunning(), TestBudget(60000));
            (void)App().DBMailingLanguages.Exec("DELETE FROM Languages WHERE Label = 'German'");
            (void)f.window->RefreshTabs({.languages = true});
            f.window->ShowPage(3);
        });
        QTRY_VERIFY(languages->RowOfKey("English") >= 0);
        RecordPages::SelectRow(f.ui().Tab6LBRecords, languages->RowOfKey("English"));
        (void)languages->Tab6LBRecords_CellClick(f.ui().Tab6LBRecords, languages->RowOfKey("English"), 0, 0, 0);
        QTRY_COMPARE(f.ui().Tab6TFRecordLabel->text(), QString("English"));
        while (HeldJournalSync::detail::goesOn.tryAcquire()) {}
        HeldJournalSync::HoldNext(QFileInfo(App().DBUserProfiles.DatabaseFile()).fileName().toUtf8() + "-journal");
        DialogueAnswers answers;
        answers.Queue({1, 1});  // delete, the first other language as the replacement
        QVERIFY(languages->DeleteLanguageRecord());
        QCOMPARE(answers.kinds, QStringList({"two", "replace"}));
        QCOMPARE(answers.messages.value(0), SayProject::WindowDeleteRecordMessage() +
                                                " Profiles with this language: " + kProfiles + ".");
        QVERIFY(QTest::qWaitFor([] { return HeldJournalSync::HeldNow(); }, TestBudget(20000)));
        const QRegularExpression progress("^Accessing the database; please wait\\.\\.\\. [0-9,]+ of " + kProfiles + "$");
        QTRY_VERIFY2_WITH_TIMEOUT(progress.match(f.ui().Tab6STStatus->text()).hasMatch(),
                                  qPrintable(f.ui().Tab6STStatus->text()), TestBudget(10000));

        const auto log = LogFromNow();
        QStringList headlines, messages;
        QVERIFY(!AskQuit(1, headlines, messages));
        QCOMPARE(headlines, QStringList{SayProject::ThreadRunningHeadline()});
        const QRegularExpression line(
            "^The following tasks are still active:\n     \\* The deletion of the language \"English\" is being "
            "written over its " + kProfiles + " profiles, which take the language \"German\" \\(profiles done: "
            "[0-9,]+ of " + kProfiles + "\\)\\. Aborting takes the deletion back: the language \"English\" stays, "
            "and so do its profiles' settings\\.\n$");
        QVERIFY2(line.match(messages.value(0)).hasMatch(), qPrintable(messages.value(0)));
        LetGo();
        Application::instance()->StopActivities(false);
        QVERIFY(!languages->ChangeUnderWay());
        QCOMPARE(App().DBMailingLanguages.SelectValue("SELECT COUNT(*) FROM Languages WHERE Label = 'English'").toInt(), 1);
        QCOMPARE(App().DBUserProfiles.SelectValue("SELECT COUNT(*) FROM UserProfiles WHERE Language = 'English'").toLongLong(),
                 qint64(kConfirmed + 5));
        QVERIFY2(log().contains("The deletion of the language \"English\" was taken back by the quit before it had "
                                "reached every profile."),
                 qPrintable(log()));
    }
};

int main(int argc, char** argv) {
    Application app(argc, argv);
    ListChangeUnderWayTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "list_change_under_way_test.moc"
