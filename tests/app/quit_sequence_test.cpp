// The quit asks every window before it tears anything down: a window that keeps its input
// ("No, go back" to its question) stops the quit, and the program runs on with every
// window as it was, the main window included; "discard" lets the quit go on. The quit is
// decided, and logged as confirmed, only then. A window whose close handler asks cannot
// be closed behind its question, and can be opened again whatever the answer. The
// program runs in a child process: this test program started with "--program <window>
// <way> <answer>" runs the application exactly as Ondrelo's own main does, opens the
// window with some input once its main window is up, asks to quit the way the row names
// and answers the questions; it says on its output what it saw.
#include "app/Application.h"
#include "app/ProgramChild.h"
#include "dialogs/WAddLanguage.h"
#include "dialogs/WAddList.h"
#include "dialogs/WAddUserProfile.h"
#include "dialogs/WAppQuitConfirmation.h"
#include "dialogs/WGenericDialogues.h"
#include "elementwindows/ElementWindow.h"
#include "htmleditor/PageDocument.h"
#include "htmleditorwindows/WCreateHTMLMailing.h"
#include "mainwindow/WMain.h"
#include "menus/MenuBarMain.h"
#include "pages/MailingEditorWindow.h"
#include "platform/BuiltinKey.h"
#include "database/Database.h"
#include "preferences/WManageConfiguration.h"
#include "pages/scheduler/WAddScheduledMailing.h"
#include "pages/templates/WAddTemplate.h"
#include "support/ProgramRun.h"
#include "support/TestHome.h"
#include "support/TestShare.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "widgets/ApplicationQuit.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <cstdio>
#include <functional>

namespace {
const QString kConfirmed = QStringLiteral("User confirmed to quit the application now.");
const QString kGoodbye = QStringLiteral("Goodbye.");
constexpr int kEndBudgetMs = 180000;

void Say(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

// Ends the child without a question (its work is done, or it cannot be done).
void EndUnasked() {
    ApplicationQuit::SetUnattended(true);
    QCoreApplication::exit(0);
}

// ---- The child ------------------------------------------------------------------------------

// A window of the program with some input in it, and whether it still holds that input.
struct Window {
    QPointer<QWidget> widget;
    std::function<bool()> holdsInput;
};

const QString kInput = QStringLiteral("Spring offers");

// The window of the kind with the input in it; for an element, its HTML editor.
Window OpenPlainWindow(const QString& kind) {
    if (kind == u"html" || kind == u"element") {
        auto* editor = new WCreateHTMLMailing();
        editor->ShowMe1(MailingForm::MailingsPage);
        QVariantMap element = PageDocument::NewElement(PageDocument::Headline, 1);
        element.insert(QStringLiteral("Contents"), kInput);
        PageDocument::AppendElement(editor->PageContents, element);
        editor->AcceptChange();
        QPointer<WCreateHTMLMailing> kept(editor);
        return {editor, [kept] {
                    return kept && kept->isVisible() && kept->windowHandle() && kept->windowHandle()->handle() &&
                           PageDocument::TotalElements(kept->PageContents) == 1 && kept->FlagUnsavedModifications;
                }};
    }
    if (kind == u"template" || kind == u"scheduled") {
        MailingEditorWindow* editor = kind == u"template" ? static_cast<MailingEditorWindow*>(WAddTemplate::instance())
                                                          : WAddScheduledMailing::instance();
        editor->show();
        editor->form().TAMessageBodyText->setPlainText(kInput);
        QPointer<MailingEditorWindow> kept(editor);
        return {editor, [kept] {
                    return kept && kept->isVisible() && kept->windowHandle() && kept->windowHandle()->handle() &&
                           kept->form().TAMessageBodyText->toPlainText() == kInput && kept->FlagUnsavedModifications();
                }};
    }
    auto fieldWindow = [](QWidget* window, QLineEdit* field, const std::function<bool()>& flag) -> Window {
        field->setText(kInput);
        QPointer<QWidget> kept(window);
        return {window, [kept, field, flag] {
                    return kept && kept->isVisible() && kept->windowHandle() && kept->windowHandle()->handle() &&
                           field->text() == kInput && flag();
                }};
    };
    if (kind == u"profile") {
        WAddUserProfile* window = WAddUserProfile::instance();
        window->ShowWindow();
        return fieldWindow(window, window->ui().TFRecordFirstName, [window] { return window->FlagUnsavedModifications; });
    }
    if (kind == u"list") {
        WAddList* window = WAddList::instance();
        window->ShowWindow();
        return fieldWindow(window, window->ui().TFRecordLabel, [window] { return window->FlagUnsavedModifications; });
    }
    if (kind == u"language") {
        WAddLanguage* window = WAddLanguage::instance();
        window->show();
        return fieldWindow(window, window->ui().TFRecordLabel, [window] { return window->FlagUnsavedModifications; });
    }
    return {};
}

// Opens the window of the kind with the input in it and hands it to `then` (an element
// window runs its own event loop: `then` runs in it, once the window shows).
void OpenWindow(const QString& kind, const std::function<void(const Window&)>& then) {
    const Window window = OpenPlainWindow(kind);
    if (kind != u"element" || !window.widget) {
        then(window);
        return;
    }
    // A new headline element with its text typed, in its own window over the editor.
    auto* editor = static_cast<WCreateHTMLMailing*>(window.widget.data());
    auto* poll = new QTimer(editor);
    QObject::connect(poll, &QTimer::timeout, editor, [poll, then, holds = window.holdsInput] {
        ElementWindow* shown = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* e = qobject_cast<ElementWindow*>(w); e && e->isVisible()) shown = e;
        if (!shown) return;
        poll->stop();
        auto* text = shown->findChild<QTextEdit*>(QStringLiteral("TAElementContents"));
        if (!text) {
            then({});
            return;
        }
        text->setPlainText(kInput);
        shown->FlagUnsavedModifications = true;
        QPointer<ElementWindow> kept(shown);
        then({shown, [kept, text, holds] {
                  return kept && kept->isVisible() && kept->windowHandle() && kept->windowHandle()->handle() &&
                         text->toPlainText() == kInput && holds();
              }});
    });
    poll->start(20);
    editor->OpenElementWindow(PageDocument::Headline, 0);
}

// The open window that asks, or null.
template <class W>
W* OpenQuestion() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* question = qobject_cast<W*>(w); question && question->isVisible() && !question->IsClosed())
            return question;
    return nullptr;
}

// A task the quit finds running, in rows that have one: it runs until it is asked to
// stop, and says so on the output.
bool g_withTask = false;
bool g_taskStopped = false;

void RunATask() {
    g_withTask = true;
    Application::instance()->SetActivityProvider([] {
        return QList<Application::Activity>{{[] { return !g_taskStopped; },
                                             [] {
                                                 g_taskStopped = true;
                                                 Say("task stopped");
                                             },
                                             10000, SayProject::ThreadRunningMailings()}};
    });
}

// Answers every question of the quit: "Yes, quit application", "Yes, abort" of the
// running tasks, "Discard unsaved changes" of a page, and the window's "Do you want to
// discard your input?" as the row says ("asked" on the output). Once that answer kept
// the program (the quit has returned, no question is open), says whether the task goes
// on (in rows with one) and whether the main window and the window are as they were.
void AnswerQuestions(QObject* owner, bool discard, const Window& window) {
    auto* watch = new QTimer(owner);
    auto answered = std::make_shared<bool>(false);
    QObject::connect(watch, &QTimer::timeout, owner, [discard, window, answered, watch] {
        if (auto* quit = OpenQuestion<WAppQuitConfirmation>()) {
            quit->ui().BBQuit->click();
            return;
        }
        if (auto* question = OpenQuestion<WGenericTwoButtonDialogue>()) {
            if (question->ui().BBAction1->text() == SayProject::ButtonUnsavedActionsIgnore() ||
                question->ui().BBAction1->text() == SayProject::ButtonAbortThreadsYes()) {
                question->ui().BBAction1->click();
                return;
            }
            if (question->ui().BBAction1->text() != SayProject::ButtonDiscardInputYes()) return;
            Say("asked");
            *answered = true;
            (discard ? question->ui().BBAction1 : question->ui().BBAction2)->click();
            return;
        }
        if (!*answered || Application::instance()->IsQuitting()) return;
        watch->stop();
        if (g_withTask) Say(g_taskStopped ? "task stopped before the quit was decided" : "task goes on");
        WMain* main = WMain::openWindow();
        Say(main && main->isVisible() && main->windowHandle() && main->windowHandle()->handle() && window.holdsInput()
                ? "kept"
                : "lost");
    });
    watch->start(20);
}

void AskToQuit(WMain* main, const QString& way) {
    if (way == u"menu")
        MenuBarMain::instance().Item(QStringLiteral("MIAppQuit"))->trigger();  // Ctrl+Q
    else
        main->close();  // the main window's close box
}

int Program(char* name, const QString& kind, const QString& way, const QString& answer, bool withTask = false) {
    return RunAsProgram(name, [kind, way, answer, withTask](WMain* main) {
        OpenWindow(kind, [main, way, answer, withTask](const Window& window) {
            if (!window.widget || !window.holdsInput()) {
                Say("no window");
                EndUnasked();
                return;
            }
            if (withTask) RunATask();
            AnswerQuestions(main, answer == u"discard", window);
            QTimer::singleShot(0, main, [main, way] { AskToQuit(main, way); });
        });
    });
}

// A window whose close handler asks, closed again behind its question: by the window
// system (its close box, Alt+F4: the request reaches the window that is closing, even
// though its question blocks it) or by the program. The question decides, the window
// stays while it is open, and it can be opened again after either answer.
void CloseBehind(WMain* main, const QString& kind, const QString& way, const Window& window) {
    if (!window.widget || !window.holdsInput()) {
        Say("no window");
        EndUnasked();
        return;
    }
    // First "No, go back", then (asked again) discard.
    auto* watch = new QTimer(main);
    auto round = std::make_shared<int>(0);
    QObject::connect(watch, &QTimer::timeout, main, [window, way, round, watch, kind, main] {
        WGenericTwoButtonDialogue* question = OpenQuestion<WGenericTwoButtonDialogue>();
        if (!question || question->ui().BBAction1->text() != SayProject::ButtonDiscardInputYes()) return;
        watch->stop();
        // The window asked; now it is closed again behind its question.
        if (way == u"window system") {
            QCloseEvent request;
            QCoreApplication::sendEvent(window.widget->windowHandle(), &request);
        } else {
            window.widget->close();
        }
        const bool stayed = window.widget && window.widget->isVisible() && window.widget->windowHandle() &&
                            window.widget->windowHandle()->handle() && question->isVisible() && !question->IsClosed();
        if (!stayed) {
            // What follows would wait for a window nobody can see.
            Say("vanished behind the question");
            EndUnasked();
            return;
        }
        Say("stayed behind the question");
        const bool discard = ++*round == 2;
        (discard ? question->ui().BBAction1 : question->ui().BBAction2)->click();
        QTimer::singleShot(0, main, [window, discard, kind, watch, main] {
            if (!discard) {
                Say(window.holdsInput() ? "kept" : "lost");
                watch->start(20);
                if (window.widget) window.widget->close();  // asks again: discard now
                return;
            }
            if (window.widget && window.widget->isVisible()) {
                Say("not closed");
                EndUnasked();
                return;
            }
            // Opened again: a new window that shows.
            OpenWindow(kind, [](const Window& again) {
                Say(again.widget && again.holdsInput() ? "opened again" : "not opened again");
                EndUnasked();
            });
        });
    });
    watch->start(20);
    QTimer::singleShot(0, main, [window] {
        if (window.widget) window.widget->close();  // its Cancel
    });
}

// The main window asks whether to quit inside its close handler: closed again behind
// that question, it stays, and "Cancel" keeps it.
void CloseMainBehind(WMain* main, const QString& way) {
    auto* watch = new QTimer(main);
    QObject::connect(watch, &QTimer::timeout, main, [main, way, watch] {
        WAppQuitConfirmation* question = OpenQuestion<WAppQuitConfirmation>();
        if (!question) return;
        watch->stop();
        if (way == u"window system") {
            QCloseEvent request;
            QCoreApplication::sendEvent(main->windowHandle(), &request);
        } else {
            main->close();
        }
        if (!main->isVisible() || !main->windowHandle() || !main->windowHandle()->handle() || !question->isVisible()) {
            Say("vanished behind the question");
            EndUnasked();
            return;
        }
        Say("stayed behind the question");
        question->ui().BBCancel->click();
        QTimer::singleShot(0, main, [main] {
            Say(main->isVisible() && main->windowHandle() && main->windowHandle()->handle() ? "kept" : "lost");
            EndUnasked();
        });
    });
    watch->start(20);
    QTimer::singleShot(0, main, [main] { main->close(); });  // its close box
}

int CloseBehindProgram(char* name, const QString& kind, const QString& way) {
    return RunAsProgram(name, [kind, way](WMain* main) {
        if (kind == u"main") {
            CloseMainBehind(main, way);
            return;
        }
        OpenWindow(kind, [main, kind, way](const Window& window) { CloseBehind(main, kind, way, window); });
    });
}

// Answers every question and note as it shows: the first button. (After a restore the
// program holds its timers until it quits; the answer comes as a posted call.)
class AnswerAsShown : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show) return false;
        if (auto* question = qobject_cast<WGenericTwoButtonDialogue*>(watched))
            QMetaObject::invokeMethod(question->ui().BBAction1, &QAbstractButton::click, Qt::QueuedConnection);
        else if (auto* note = qobject_cast<WGenericOneButtonDialogue*>(watched))
            QMetaObject::invokeMethod(note->ui().BBAction, &QAbstractButton::click, Qt::QueuedConnection);
        return false;
    }
};

// A restore of the oldest backup from the preferences, every question answered: the
// program quits by itself afterwards.
int RestoreProgram(char* name) {
    return RunAsProgram(name, [](WMain* main) {
        WManageConfiguration::ShowWindow();
        qApp->installEventFilter(new AnswerAsShown(qApp));
        QTimer::singleShot(0, main, [] {
            WManageConfiguration* window = WManageConfiguration::openWindow();
            auto* button = window ? window->findChild<BevelButton*>(QStringLiteral("BBRestoreBackup1")) : nullptr;
            if (!button || !button->isEnabled()) {
                Say("no backup");
                return;
            }
            button->click();
        });
    });
}

// Says when the backup at quit shows its window, when the window is first painted, and
// whether a step of the backup came before that paint or after the window was hidden
// (a step is a timer event of the backup's thread); ready once the main window is up.
class BackupWindowWatch : public QObject {
public:
    using QObject::QObject;

private:
    bool m_painted = false, m_hidden = false, m_toldEarly = false, m_toldLate = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto* widget = qobject_cast<QWidget*>(watched);
        const bool ofWindow = widget && widget->window()->objectName() == u"WQuitBackup";
        if (event->type() == QEvent::Show && watched->objectName() == u"WQuitBackup") Say("backup window shown");
        if (event->type() == QEvent::Paint && ofWindow && !m_painted) {
            m_painted = true;
            Say("backup window painted");
        }
        if (event->type() == QEvent::Hide && watched->objectName() == u"WQuitBackup" && !m_hidden) {
            m_hidden = true;
            Say("backup window hidden");
        }
        if (event->type() == QEvent::Timer && watched->parent() &&
            watched->parent()->objectName() == u"ThreadQuitBackup") {
            if (!m_painted && !m_toldEarly) {
                m_toldEarly = true;
                Say("backup stepped before its window was painted");
            }
            if (m_hidden && !m_toldLate) {
                m_toldLate = true;
                Say("backup stepped after its window was hidden");
            }
        }
        return false;
    }
};

int SignalProgram(char* name) {
    return RunAsProgram(name, [](WMain*) {
        // The application's own: it goes with the application, after the backup at quit.
        qApp->installEventFilter(new BackupWindowWatch(qApp));
        Say("ready");
    });
}

// ---- The parent -------------------------------------------------------------------------------

void ReadUntil(ProgramRun& run, QByteArray& said, const QByteArray& line) {
    QTRY_VERIFY_WITH_TIMEOUT((said += run.Process().readAllStandardOutput()).contains(line) ||
                                 said.contains("no window") || !run.IsRunning(),
                             kEndBudgetMs);
    said += run.Process().readAllStandardOutput();
}

// Whether the program has ended (by now, or within the budget).
bool Ended(ProgramRun& run) {
    return run.Process().state() == QProcess::NotRunning || run.Process().waitForFinished(kEndBudgetMs);
}

int Count(const QStringList& messages, const QString& message) { return int(messages.count(message)); }

const QStringList kKinds{"html", "element", "template", "scheduled", "profile", "list", "language"};
}  // namespace

class QuitSequenceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;

    std::unique_ptr<ProgramRun> Start(const QStringList& arguments) {
        return std::make_unique<ProgramRun>(m_home->Path(), QStringList{"--program"} + arguments,
                                            QCoreApplication::applicationFilePath());
    }

private Q_SLOTS:
    void initTestCase();
    void windowThatKeepsItsInputStopsTheQuit_data();
    void windowThatKeepsItsInputStopsTheQuit();
    void windowIsNotClosedBehindItsQuestion_data();
    void windowIsNotClosedBehindItsQuestion();
    void runningTaskGoesOnWhenAWindowKeepsItsInput_data();
    void runningTaskGoesOnWhenAWindowKeepsItsInput();
    void quitAfterARestoreSaysGoodbyeOnce();
    void signalWithABackupDueShowsTheBackupWindow();
};

void QuitSequenceTest::initTestCase() {
    m_home = std::make_unique<TestHome>();
    // A first start, so that each row starts on a made base folder.
    ProgramRun first(m_home->Path());
    QVERIFY(first.WaitForLogLine("My first time here... the software has been initialized successfully.", kEndBudgetMs));
    QVERIFY(first.Quit(kEndBudgetMs));
    QCOMPARE(first.ExitCode(), 0);
}

namespace {
// The next quit makes a backup: none is on record.
bool BackupAtNextQuit(const TestHome& home) {
    Database settings;
    return settings.Open(home.File("System/AppSettings.db"), BuiltinKey()) &&
           settings.Exec(QStringLiteral("DELETE FROM Configuration WHERE Label = 'LastDatabaseBackup'"));
}
}  // namespace

void QuitSequenceTest::quitAfterARestoreSaysGoodbyeOnce() {
    TestHome home;
    {
        ProgramRun first(home.Path());
        QVERIFY(first.WaitForLogLine("My first time here... the software has been initialized successfully.", kEndBudgetMs));
        QVERIFY(first.Quit(kEndBudgetMs));
    }
    QVERIFY(BackupAtNextQuit(home));
    {
        ProgramRun second(home.Path());  // its quit makes a backup
        QVERIFY(second.WaitForLogLine("Successfully connected to all internal databases.", kEndBudgetMs));
        QVERIFY(second.Quit(kEndBudgetMs));
    }
    auto run = std::make_unique<ProgramRun>(home.Path(), QStringList{"--program", "--restore"},
                                            QCoreApplication::applicationFilePath());
    QVERIFY2(Ended(*run), "the restore did not end the program");
    const QByteArray said = run->Process().readAllStandardOutput();
    QVERIFY2(!said.contains("no backup"), said.constData());
    QCOMPARE(run->ExitCode(), 0);
    const QStringList messages = run->Messages();
    QVERIFY2(messages.contains("Internal databases successfully restored from backup."), qPrintable(messages.join('\n')));
    QCOMPARE(Count(messages, kGoodbye), 1);
    QCOMPARE(messages.last(), kGoodbye);
}

void QuitSequenceTest::signalWithABackupDueShowsTheBackupWindow() {
    TestHome home;
    {
        ProgramRun first(home.Path());
        QVERIFY(first.WaitForLogLine("My first time here... the software has been initialized successfully.", kEndBudgetMs));
        QVERIFY(first.Quit(kEndBudgetMs));
    }
    QVERIFY(BackupAtNextQuit(home));
    ProgramRun run(home.Path(), QStringList{"--program", "--signal"}, QCoreApplication::applicationFilePath());
    QByteArray said;
    ReadUntil(run, said, "ready\n");
    QVERIFY(run.IsRunning());
    QVERIFY(run.Quit(kEndBudgetMs));  // SIGTERM
    said += run.Process().readAllStandardOutput();
    QCOMPARE(run.ExitCode(), 0);
    const QStringList messages = run.Messages();
    QVERIFY2(messages.contains("Internal database backup successfully completed."), qPrintable(messages.join('\n')));
    // Shown and painted before the backup's first step, and up until its last.
    QVERIFY2(said.contains("backup window shown\nbackup window painted\n"), said.constData());
    QVERIFY2(said.contains("backup window hidden\n"), said.constData());
    QVERIFY2(!said.contains("backup stepped"), said.constData());
    QCOMPARE(Count(messages, kGoodbye), 1);
}

void QuitSequenceTest::windowThatKeepsItsInputStopsTheQuit_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("answer");
    TestShare share = TestShare::FromEnvironment();
    for (const QString& kind : kKinds)
        for (const char* way : {"menu", "close box"})
            for (const char* answer : {"go back", "discard"}) {
                const QString name = QStringLiteral("%1, %2, %3").arg(kind, way, answer);
                if (share.Offer(name)) QTest::newRow(qPrintable(name)) << kind << QString(way) << QString(answer);
            }
    share.Report("the windows asked at quit");
}

void QuitSequenceTest::windowThatKeepsItsInputStopsTheQuit() {
    QFETCH(QString, kind);
    QFETCH(QString, way);
    QFETCH(QString, answer);
    auto run = Start({kind, way, answer});
    QByteArray said;
    if (answer == u"go back") {
        ReadUntil(*run, said, "kept\n");
        QVERIFY2(run->IsRunning(), said.constData());
        QVERIFY2(said.contains("asked\n") && said.contains("kept\n"), said.constData());
        QVERIFY2(!said.contains("lost") && !said.contains("no window"), said.constData());
        // Nothing was decided, torn down or backed up: no confirmed quit, no goodbye.
        QVERIFY2(!run->Messages().contains(kConfirmed), qPrintable(run->Messages().join('\n')));
        QVERIFY(!run->Messages().contains(kGoodbye));
        // The system's quit still ends it, asking nothing, with one goodbye.
        QVERIFY(run->Quit(kEndBudgetMs));
        QCOMPARE(run->ExitCode(), 0);
        const QStringList messages = run->Messages();
        QCOMPARE(Count(messages, kGoodbye), 1);
        QCOMPARE(messages.last(), kGoodbye);
        QCOMPARE(Count(messages, kConfirmed), 0);
        return;
    }
    QVERIFY2(Ended(*run), "the quit did not end the program");
    said += run->Process().readAllStandardOutput();
    QVERIFY2(said.contains("asked\n"), said.constData());
    QCOMPARE(run->Process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(run->ExitCode(), 0);
    const QStringList messages = run->Messages();
    QCOMPARE(Count(messages, kConfirmed), 1);
    QCOMPARE(Count(messages, kGoodbye), 1);
    QCOMPARE(messages.last(), kGoodbye);
}

// A task running when the user quits: "Yes, abort" to it, then a window keeps its input.
// The quit stops, and so the task goes on; once every window agreed, it is stopped.
void QuitSequenceTest::runningTaskGoesOnWhenAWindowKeepsItsInput_data() {
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("answer");
    TestShare share = TestShare::FromEnvironment();
    for (const char* way : {"menu", "close box"})
        for (const char* answer : {"go back", "discard"}) {
            const QString name = QStringLiteral("a running task, %1, %2").arg(way, answer);
            if (share.Offer(name)) QTest::newRow(qPrintable(name)) << QString(way) << QString(answer);
        }
    share.Report("a running task at quit");
}

void QuitSequenceTest::runningTaskGoesOnWhenAWindowKeepsItsInput() {
    QFETCH(QString, way);
    QFETCH(QString, answer);
    auto run = Start({"--task", way, answer});
    QByteArray said;
    if (answer == u"go back") {
        ReadUntil(*run, said, "kept\n");
        QVERIFY2(run->IsRunning(), said.constData());
        QVERIFY2(said.contains("asked\ntask goes on\nkept\n"), said.constData());
        QVERIFY2(!said.contains("task stopped"), said.constData());
        QVERIFY(!run->Messages().contains(kConfirmed));
        QVERIFY(run->Quit(kEndBudgetMs));
        QCOMPARE(run->ExitCode(), 0);
        QCOMPARE(Count(run->Messages(), kGoodbye), 1);
        return;
    }
    QVERIFY2(Ended(*run), "the quit did not end the program");
    said += run->Process().readAllStandardOutput();
    QVERIFY2(said.contains("asked\ntask stopped\n"), said.constData());
    QCOMPARE(run->ExitCode(), 0);
    const QStringList messages = run->Messages();
    QCOMPARE(Count(messages, kConfirmed), 1);
    QCOMPARE(Count(messages, kGoodbye), 1);
}

void QuitSequenceTest::windowIsNotClosedBehindItsQuestion_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QByteArray>("seen");
    TestShare share = TestShare::FromEnvironment();
    for (const QString& kind : kKinds + QStringList{"main"})
        for (const char* way : {"window system", "program"}) {
            const QString name = QStringLiteral("%1, %2").arg(kind, way);
            // The main window's question is the quit's: its "Cancel" keeps the window.
            const QByteArray seen = kind == u"main"
                                        ? QByteArray("stayed behind the question\nkept\n")
                                        : QByteArray("stayed behind the question\nkept\nstayed behind the question\nopened again\n");
            if (share.Offer(name)) QTest::newRow(qPrintable(name)) << kind << QString(way) << seen;
        }
    share.Report("the windows closed behind their question");
}

void QuitSequenceTest::windowIsNotClosedBehindItsQuestion() {
    QFETCH(QString, kind);
    QFETCH(QString, way);
    QFETCH(QByteArray, seen);
    auto run = Start({"--close-behind", kind, way});
    QVERIFY(Ended(*run));
    const QByteArray said = run->Process().readAllStandardOutput();
    QCOMPARE(said, seen);
    QCOMPARE(run->ExitCode(), 0);
}

int main(int argc, char** argv) {
    if (argc >= 3 && QByteArray(argv[1]) == "--program" && QByteArray(argv[2]) == "--restore") return RestoreProgram(argv[0]);
    if (argc >= 3 && QByteArray(argv[1]) == "--program" && QByteArray(argv[2]) == "--signal") return SignalProgram(argv[0]);
    if (argc >= 5 && QByteArray(argv[1]) == "--program" && QByteArray(argv[2]) == "--task")
        return Program(argv[0], QStringLiteral("template"), QString::fromLocal8Bit(argv[3]),
                       QString::fromLocal8Bit(argv[4]), true);
    if (argc >= 5 && QByteArray(argv[1]) == "--program" && QByteArray(argv[2]) == "--close-behind")
        return CloseBehindProgram(argv[0], QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    if (argc >= 5 && QByteArray(argv[1]) == "--program")
        return Program(argv[0], QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                       QString::fromLocal8Bit(argv[4]));
    QCoreApplication app(argc, argv);
    QuitSequenceTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "quit_sequence_test.moc"
