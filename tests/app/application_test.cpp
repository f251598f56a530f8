// The application object in-process: the menu bar, its commands and exceptions that
// nothing caught.
#include "support/UnansweredQuestions.h"
#include "app/Application.h"
#include "menus/MenuBarMain.h"
#include "mainwindow/WMain.h"
#include "platform/BuiltinKey.h"
#include "sending/SendJournal.h"
#include "storage/MyLog.h"
#include "storage/SendJournalCheckpoints.h"
#include "support/SyncWatch.h"
#include "support/TestHome.h"
#include "support/TestTime.h"
#include "texts/SayProject.h"
#include "dialogs/WGenericDialogues.h"
#include "dialogs/WSoftwareErrorMessage.h"
#include "htmleditor/PageDocument.h"
#include "htmleditor/ProjectFile.h"
#include "htmleditorwindows/WCreateHTMLMailing.h"
#include "widgets/SingleWindow.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

namespace {
// An object whose event handler fails the way a programming error would.
class Thrower : public QObject {
public:
    std::string message;
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) throw std::runtime_error(message);
        return QObject::event(e);
    }
};
}  // namespace

Q_DECLARE_METATYPE(UnansweredQuestions::Way)

class ApplicationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void menuBarHasSixMenusOnce();
    void shortcuts_data();
    void shortcuts();
    void editItemsFollowTheFocus();
    void pageCommandsGoThroughTheToolbar();
    void unhandledExceptionIsLoggedAndShown();
    void openedDocumentIsNeverDropped();
    void quitQuestionsListBusyWorkAndUnsavedInput();
    void unansweredQuitQuestionKeepsTheProgramAndItsWork_data();
    void unansweredQuitQuestionKeepsTheProgramAndItsWork();
    void quitClosesTheSendJournal_data();
    void quitClosesTheSendJournal();

private:
    std::unique_ptr<TestHome> m_home;
};

void ApplicationTest::initTestCase() {
    SyncWatch::Install();  // before the connections open
    m_home = std::make_unique<TestHome>();
    QVERIFY(MyLog::Rotate());
}

void ApplicationTest::menuBarHasSixMenusOnce() {
    MenuBarMain& bar = MenuBarMain::instance();
    QCOMPARE(&MenuBarMain::instance(), &bar);
    QCOMPARE(bar.MenuNames(), (QStringList{"MailingsMenu", "ProfilesMenu", "ListsMenu", "LanguagesMenu", "AdminMenu",
                                          "AssistanceMenu"}));
    QMenuBar first, second;
    bar.InstallOn(&first);
    bar.InstallOn(&second);
    QCOMPARE(first.actions().size(), 6);
    QCOMPARE(first.actions(), second.actions());  // the same menus in every window
    QStringList titles;
    for (QAction* menu : first.actions()) titles << menu->text();
    QCOMPARE(titles, (QStringList{"Mailings", "Profiles", "Lists", "Languages", "Administration", "Assistance"}));
    QCOMPARE(bar.Item("MIAppQuit")->text(), QString::fromUtf8("\u00A6 Quit application"));
    QCOMPARE(bar.Item("EditPaste")->text(), QString("Insert"));
    QCOMPARE(bar.Item("MISoftwareHealthReport")->text(), QString::fromUtf8("\u263A Software health report..."));
    // The shared item's text shows wherever the menu bar is installed.
    bar.Item("MIMyPreferences")->setText(QString::fromUtf8("\u2714 Preferences..."));
    QCOMPARE(bar.Menu("AdminMenu")->actions().first()->text(), QString::fromUtf8("\u2714 Preferences..."));
    QCOMPARE(bar.Item("MIMyPreferences")->shortcut(), QKeySequence("F4"));
}

void ApplicationTest::shortcuts_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("keys");
    QTest::newRow("new mailing") << "MIMailingsNew" << "Ctrl+M";
    QTest::newRow("templates") << "MIMailingsTemplates" << "Ctrl+Shift+M";
    QTest::newRow("profiles") << "MIProfilesManage" << "Ctrl+Shift+P";
    QTest::newRow("new list") << "MIListsNew" << "Ctrl+L";
    QTest::newRow("languages") << "MILanguagesManage" << "Ctrl+Shift+G";
    QTest::newRow("documentation") << "MIAssistanceDocumentation" << "F1";
    QTest::newRow("help") << "MIAssistanceWebHelp" << "F2";
    QTest::newRow("about") << "MIAssistanceAbout" << "F3";
    QTest::newRow("quit") << "MIAppQuit" << "Ctrl+Q";
    QTest::newRow("archive has none") << "MIMailArchive" << "";
}

void ApplicationTest::shortcuts() {
    QFETCH(QString, item);
    QFETCH(QString, keys);
    QAction* action = MenuBarMain::instance().Item(item);
    QVERIFY(action);
    QCOMPARE(action->shortcut(), QKeySequence(keys));
}

void ApplicationTest::editItemsFollowTheFocus() {
    QWidget window;
    auto* field = new QLineEdit("some text", &window);
    auto* button = new QPushButton("x", &window);
    button->move(0, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    button->setFocus();
    QTRY_VERIFY(!MenuBarMain::instance().Item("EditSelectAll")->isEnabled());
    field->setFocus();
    QTRY_VERIFY(MenuBarMain::instance().Item("EditSelectAll")->isEnabled());
    field->deselect();
    MenuBarMain::instance().Item("EditSelectAll")->trigger();
    QCOMPARE(field->selectedText(), QString("some text"));
    QVERIFY(MenuBarMain::instance().Item("MIMailArchive")->isEnabled());  // application items stay enabled
}

void ApplicationTest::pageCommandsGoThroughTheToolbar() {
    WMain* main = WMain::instance();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    MenuBarMain::instance().Item("MIMailArchive")->trigger();
    QCOMPARE(main->ui().PPContents->currentIndex(), 4);
    QCOMPARE(App().DataExchange.value("CurrentPage").toString(), QString("TIArchive"));
    MenuBarMain::instance().Item("MIDataExchange")->trigger();
    QCOMPARE(main->ui().PPContents->currentIndex(), 8);
    QCOMPARE(App().DataExchange.value("CurrentPage").toString(), QString("TIDataExchange"));
    main->hide();
}

void ApplicationTest::unhandledExceptionIsLoggedAndShown() {
    Thrower thrower;
    thrower.message = "index out of range";
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    thrower.message = "";
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    QCoreApplication::processEvents();

    const QString log = ReadTextFile(MyLog::LogFilePath(0));
    QVERIFY(log.contains(" | Error | App.UnhandledException: index out of range\n"));
    QVERIFY(log.contains(" | Error | App.UnhandledException. No detailed information is available.\n"));
    WSoftwareErrorMessage* window = WSoftwareErrorMessage::openWindow();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->ui().LMessage->text().startsWith("Internal error detected !"));
    QVERIFY(!window->ui().LMessage->text().contains("index out of range"));
    // The program goes on: events are still served.
    bool served = false;
    QTimer::singleShot(0, [&] { served = true; });
    QTRY_VERIFY(served);
    window->close();
}

void ApplicationTest::openedDocumentIsNeverDropped() {
    Application* app = Application::instance();
    QTemporaryDir folder;
    // A project with one space element, and a file that is none.
    QVariantMap page = PageDocument::NewPage(QStringLiteral("1"));
    page.insert(QStringLiteral("PageTitle"), QStringLiteral("Spring news"));
    PageDocument::AppendElement(page, PageDocument::NewElement(PageDocument::Space, 0));
    const QString project = folder.filePath(QStringLiteral("Spring news.project"));
    QVERIFY(ProjectFile::Save(project, page, nullptr));
    const QString other = folder.filePath(QStringLiteral("notes.project"));
    QFile file(other);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<project/>");
    file.close();

    // A file that is not there is ignored without a word.
    const QString before = ReadTextFile(MyLog::LogFilePath(0));
    app->Event_OpenDocument(folder.filePath(QStringLiteral("missing.project")));
    QCoreApplication::processEvents();
    QCOMPARE(ReadTextFile(MyLog::LogFilePath(0)), before);
    QVERIFY(WCreateHTMLMailing::OpenEditors().isEmpty());

    // A project opens in a new editor; the main window shows its Mailings page.
    WMain* window = WMain::instance();
    window->ShowPage(7);
    app->Event_OpenDocument(project);
    QTRY_COMPARE_WITH_TIMEOUT(WCreateHTMLMailing::OpenEditors().size(), 1, 10000);
    WCreateHTMLMailing* editor = WCreateHTMLMailing::OpenEditors().first();
    QCOMPARE(editor->PageContents.value(QStringLiteral("PageTitle")).toString(), QStringLiteral("Spring news"));
    QVERIFY(editor->FlagOpenedFromDocument);
    QVERIFY(!editor->FlagUnsavedModifications && !editor->FlagRecordSaved);
    QCOMPARE(App().DataExchange.value(QStringLiteral("CurrentPage")).toString(), QStringLiteral("TINewLetter"));
    QCOMPARE(window->ui().PPContents->currentIndex(), 1);
    QVERIFY(window->isVisible());

    // A file that is no project still opens an editor: the load note, then an empty page.
    QString headline;
    QTimer::singleShot(50, [&] {
        QTRY_VERIFY(SingleWindow<WGenericOneButtonDialogue>::Shown());
        headline = SingleWindow<WGenericOneButtonDialogue>::Shown()->ui().LHeadline->text();
        SingleWindow<WGenericOneButtonDialogue>::Shown()->ui().BBAction->click();
    });
    app->Event_OpenDocument(other);
    QTRY_COMPARE_WITH_TIMEOUT(WCreateHTMLMailing::OpenEditors().size(), 2, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(headline, SayProject::WindowHTMLAssistantLoadErrorHeadline(), 10000);
    WCreateHTMLMailing* second = WCreateHTMLMailing::OpenEditors().last();
    QVERIFY(PageDocument::IsEmpty(second->PageContents));
    QVERIFY(ReadTextFile(MyLog::LogFilePath(0)).contains(QStringLiteral(" | Error | WCreateHTMLMailing.LoadDocument: DB engine error... ")));
    QCOMPARE(ReadTextFile(other), QStringLiteral("<project/>"));
    editor->close();
    second->close();
}

namespace {
struct QuestionAnswer {
    int button;
    QString* headline;  // what the question asked
    QString* message;
};

// Answers the two-button questions as they come, one after another, each with its button,
// and keeps what each asked: each answer waits for a question not answered yet (the one
// answered before may still show a moment), however long the program takes to ask it.
void AnswerQuestions(QList<QuestionAnswer> answers) {
    if (answers.isEmpty()) return;
    QTimer::singleShot(0, [answers]() mutable {
        WGenericTwoButtonDialogue* question = nullptr;
        QTRY_VERIFY((question = SingleWindow<WGenericTwoButtonDialogue>::Shown()) && !question->IsClosed());
        const QuestionAnswer answer = answers.takeFirst();
        *answer.headline = question->ui().LHeadline->text();
        *answer.message = question->ui().LMessage->text();
        (answer.button == 1 ? question->ui().BBAction1 : question->ui().BBAction2)->click();
        AnswerQuestions(answers);
    });
}
void AnswerQuestion(int button, QString* headline, QString* message) { AnswerQuestions({{button, headline, message}}); }
}  // namespace

void ApplicationTest::quitQuestionsListBusyWorkAndUnsavedInput() {
    Application* app = Application::instance();
    bool sending = true;
    bool selfService = true;
    QStringList stopped;
    app->SetActivityProvider([&] {
        return QList<Application::Activity>{
            {[&] { return selfService; }, [&] { stopped << "self-service"; selfService = false; }, 5000,
             SayProject::ThreadRunningSelfService()},
            {[&] { return sending; }, [&] { stopped << "sending"; sending = false; }, 10000,
             SayProject::ThreadRunningMailings()},
            {[] { return false; }, [&] { stopped << "data exchange"; }, 5000, SayProject::ThreadRunningDataExchange()},
        };
    });
    Dictionary status{{"UnsavedActionsTabTemplates", true}, {"UnsavedActionsTabUserProfiles", true},
                      {"UnsavedActionsTabLists", false}};
    app->SetUnsavedInputProvider([&] { return status; });

    // "No, continue": the program keeps running and nothing is stopped or asked further.
    QString headline, message;
    AnswerQuestion(2, &headline, &message);
    QVERIFY(app->CancelCloseTasks());
    QCOMPARE(headline, QString("Do you really want to abort these running background tasks ?"));
    QCOMPARE(message, QString("The following tasks are still active:\n"
                              "     * Self-service remote user management is running.\n"
                              "     * Mailing is currently sent.\n"));
    QVERIFY(stopped.isEmpty());

    // "Yes, abort execution": the unsaved input is listed, profiles before templates, and
    // "Cancel" keeps the program running with its tasks: nothing is stopped before the
    // quit is decided.
    QString headline2, message2;
    AnswerQuestions({{1, &headline, &message}, {2, &headline2, &message2}});
    QVERIFY(app->CancelCloseTasks());
    QVERIFY(stopped.isEmpty());
    QCOMPARE(headline2, QString("Do you want to discard your input ?"));
    QCOMPARE(message2, QString("The following actions may need your attention:\n"
                               "     * Unsaved user profile.\n"
                               "     * Unsaved template record.\n"));

    // Both answered "yes": the quit goes on, still with nothing stopped; the quit stops
    // the tasks afterwards, sending first.
    AnswerQuestions({{1, &headline, &message}, {1, &headline2, &message2}});
    QVERIFY(!app->CancelCloseTasks());
    QVERIFY(stopped.isEmpty());
    app->StopActivities(false);
    QCOMPARE(stopped, (QStringList{"sending", "self-service"}));

    // Nothing busy, "Discard unsaved changes": the quit goes on.
    AnswerQuestion(1, &headline, &message);
    QVERIFY(!app->CancelCloseTasks());
    // Nothing busy and nothing unsaved: no question at all.
    status.clear();
    QVERIFY(!app->CancelCloseTasks());
    // A forced quit asks nothing.
    status.insert("UnsavedActionsTabMailing", true);
    App().DataExchange.insert("ForcedQuit", true);
    QVERIFY(!app->CancelCloseTasks());
    App().DataExchange.remove("ForcedQuit");
    app->SetActivityProvider({});
    app->SetUnsavedInputProvider({});
}

// A quit question closed without an answer (Escape, its close box, or a quit without
// questions that ended it) is no "Yes": the tasks run on and the unsaved input stays.
void ApplicationTest::unansweredQuitQuestionKeepsTheProgramAndItsWork_data() {
    QTest::addColumn<bool>("busy");
    QTest::addColumn<UnansweredQuestions::Way>("way");
    for (bool busy : {true, false})
        for (auto way : {UnansweredQuestions::Way::CloseBox, UnansweredQuestions::Way::Escape,
                         UnansweredQuestions::Way::QuitWithoutQuestions})
            QTest::addRow("%s, %s", busy ? "running tasks" : "unsaved input", UnansweredQuestions::Name(way))
                << busy << way;
}

void ApplicationTest::unansweredQuitQuestionKeepsTheProgramAndItsWork() {
    QFETCH(bool, busy);
    QFETCH(UnansweredQuestions::Way, way);
    Application* app = Application::instance();
    bool sending = busy;
    QStringList stopped;
    app->SetActivityProvider([&] {
        return QList<Application::Activity>{{[&] { return sending; }, [&] { stopped << "sending"; sending = false; },
                                             10000, SayProject::ThreadRunningMailings()}};
    });
    const Dictionary status{{"UnsavedActionsTabUserProfiles", true}};
    app->SetUnsavedInputProvider([&] { return status; });
    // Every question that shows is left unanswered.
    QStringList headlines;
    QTimer leave;
    QObject::connect(&leave, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* question = qobject_cast<WGenericTwoButtonDialogue*>(w);
                question && question->isVisible() && !question->IsClosed()) {
                headlines << question->ui().LHeadline->text();
                UnansweredQuestions::Leave(question, way);
                return;
            }
    });
    leave.start(20);
    const bool cancelled = app->CancelCloseTasks();
    leave.stop();
    if (way == UnansweredQuestions::Way::QuitWithoutQuestions) UnansweredQuestions::Resume();
    app->SetActivityProvider({});
    app->SetUnsavedInputProvider({});
    QCOMPARE(headlines, QStringList{busy ? SayProject::ThreadRunningHeadline() : SayProject::WindowDiscardInputHeadline()});
    QVERIFY(cancelled);
    QVERIFY(stopped.isEmpty());
}

void ApplicationTest::quitClosesTheSendJournal_data() {
    QTest::addColumn<bool>("writtenAfterTheCopyBegan");
    QTest::newRow("log written before the quit") << false;
    QTest::newRow("an outcome after the log's copy began") << true;
}

void ApplicationTest::quitClosesTheSendJournal() {
    // The journal holds its file locked while open: the quit lets it go with the data
    // files, before the single-instance lock, not at the very end of the process. Its log
    // is copied into the file by a worker: the quit makes no sync on the window's thread,
    // also when the journal was written after the copy began.
    QFETCH(bool, writtenAfterTheCopyBegan);
    // No data file is open here: a backup due at this quit would fail and wait for its note
    // to be answered.
    App().ConfigDetails.insert(QStringLiteral("DatabaseBackupInterval"), 0);
    QVERIFY(SendJournal::Open(BuiltinKey()));
    QVERIFY(SendJournal::Record("Q1", {"a@example.org", "b@example.org"}));
    QVERIFY(QFile::exists(SendJournal::FilePath() + "-wal"));
    SyncWatch::Reset();
    if (writtenAfterTheCopyBegan) {
        // A cancelled send's last outcome, once the copy has ended (the send's writers wait
        // while a worker copies the log).
        SendJournal::BeginClosing();
        QTRY_VERIFY_WITH_TIMEOUT(!SendJournalCheckpoints::Running(), TestBudget(10000));
        QVERIFY(SendJournal::SetOutcome("Q1", 1, SendJournal::Delivered));
    }
    Application::instance()->FinalTasks();
    QCOMPARE(SyncWatch::OnInstallingThread(), 0);
    QVERIFY(!SendJournal::Connection().IsOpen());
    QVERIFY(!QFile::exists(SendJournal::FilePath() + "-wal"));
    // Another connection (a start of the program meanwhile) reads it at once.
    Database other;
    bool read = false;
    QVector<DatabaseRow> rows;
    if (other.Open(SendJournal::FilePath(), BuiltinKey()))
        rows = other.Select("SELECT State FROM Journal WHERE Mailing = 'Q1' ORDER BY Position", {}, &read);  // read says it
    QVERIFY2(read, qPrintable(other.ErrorMessage()));
    // Nothing the log held is lost.
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(1).Value(0).toInt(), writtenAfterTheCopyBegan ? int(SendJournal::Delivered) : int(SendJournal::Pending));
}

int main(int argc, char** argv) {
    Application app(argc, argv);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "application_test.moc"
