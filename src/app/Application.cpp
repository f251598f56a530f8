#include "app/Application.h"

#include "settings/Settings.h"

#include "settings/DefaultConfiguration.h"
#include "startup/FirstStartFiles.h"
#include "startup/StartupKeys.h"
#include "startup/StartupTasks.h"
#include "app/MainWindowActivities.h"
#include "app/QuitBackup.h"
#include "app/StartupFrame.h"
#include "app/WindowCloses.h"
#include "elementwindows/ElementWindows.h"
#include "menus/MenuBarMain.h"
#include "platform/BuiltinKey.h"
#include "platform/FilePermissions.h"
#include "platform/InstanceLock.h"
#include "platform/Localized.h"
#include "database/ProgramProcess.h"
#include "platform/Paths.h"
#include "platform/WebViewSandbox.h"
#include "database/DerivedKeys.h"
#include "records/ListPrefetch.h"
#include "records/ProfileTable.h"
#include "statistics/HomeScreenStatistics.h"
#include "storage/ArchiveMaintenance.h"
#include "storage/DatabaseSchema.h"
#include "storage/DamagedFiles.h"
#include "storage/DatabaseBackup.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"
#include "storage/PasswordChangeRecovery.h"
#include "storage/RestoreRecovery.h"
#include "storage/Reencryption.h"
#include "password/WGetPassword.h"
#include "sending/SendJournal.h"
#include "dataexchange/UnfinishedImport.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "resources/Resources.h"
#include "contentwindows/ViewerWindows.h"
#include "htmleditorwindows/WCreateHTMLMailing.h"
#include "mainwindow/MailingsHandOver.h"
#include "mainwindow/WMain.h"
#include "widgets/ApplicationQuit.h"
#include "widgets/WindowPlacement.h"
#include "dialogs/WAboutMe.h"
#include "dialogs/WAppQuitConfirmation.h"
#include "dialogs/WGenericDialogues.h"
#include "dialogs/WSoftwareErrorMessage.h"
#include "dialogs/WFeatureRequiresConfiguration.h"
#include "preferences/WManageConfiguration.h"
#include "preferences/WUpdatesCheck.h"
#include "updates/UpdatesCheck.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QFuture>
#include <QPointer>
#include <QSet>
#include <QSocketNotifier>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <QScopeGuard>

#include <csignal>
#include <cstdio>
#include <utility>
#include <ctime>
#include <sys/socket.h>
#include <unistd.h>

namespace {
int g_termFds[2] = {-1, -1};

// How often the quit's question about running tasks looks at them while it stands.
constexpr int kFollowTasksMs = 200;
// How long a quit without questions lets the Saves and deletions that wait for the commit
// before them run before the windows go (each waits for the disk on a worker).
constexpr int kWaitingCommandsMs = 10000;

// The quit question's line for a page whose Save waits for the one before it: that input was
// saved by the user, and is stored once its turn comes, unless the quit drops it.
ONDR_SAY(App, SaySaveWaitingUserProfiles,
         "     * A Save of the user profile is waiting for the Save before it to be stored.")
ONDR_SAY(App, SaySaveWaitingLists,
         "     * A Save of the mailing list record is waiting for the Save before it to be stored.")
ONDR_SAY(App, SaySaveWaitingLanguages,
         "     * A Save of the language record is waiting for the Save before it to be stored.")
ONDR_SAY(App, SaySaveWaitingTemplates,
         "     * A Save of the template record is waiting for the Save before it to be stored.")
ONDR_SAY(App, SaySaveWaitingScheduler,
         "     * A Save of the scheduler changes is waiting for the Save before it to be stored.")

void OnTerminationSignal(int signal) {
    // Only what is safe in a signal handler: the signal's number to the event loop.
    const char number = char(signal);
    if (g_termFds[0] >= 0) (void)::write(g_termFds[0], &number, 1);
}

QString SignalName(int signal) { return signal == SIGINT ? QStringLiteral("SIGINT") : QStringLiteral("SIGTERM"); }

void LogInfo(const QString& message) { MyLog::Write(QStringLiteral("Info"), message); }

bool Flag(const Dictionary& dictionary, const QString& key) { return dictionary.value(key, false).toBool(); }

// For the start-up benchmark: the moment the program's first window shows (the start-up
// frame, or the main window when the start had nothing to wait for) and the CPU time its
// GUI thread has used until then.
void ReportFirstWindow() {
    static bool reported = false;
    if (reported || !qEnvironmentVariableIsSet("ONDRELO_REPORT_READY")) return;
    reported = true;
    timespec cpu {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    std::printf("window %lld cpu %lld\n", QDateTime::currentMSecsSinceEpoch(),
                qint64(cpu.tv_sec) * 1000 + cpu.tv_nsec / 1000000);
    std::fflush(stdout);
}
}  // namespace

void Application::PrepareProcess() {
    // Before any thread starts and any database opens: the allocator, the crypto
    // library and new files' permissions, as every benchmark of the program's work sets them.
    ProgramProcess::Prepare();
    // A first start waits for the settings file's key before anything else: its
    // derivation starts here, beside the making of the application and its windows' kit.
    StartupKeys::DeriveSettingsKeyAhead();
    // Run as root, the web views start without the sandbox that Chromium cannot run there;
    // the engine reads its flags when the first view is made.
    WebViewSandbox::PrepareEnvironment();
    // The HTML viewer shares its graphics context with the windows; set before the application.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The HTML editor shows large pages through a scheme of its own, known before any viewer.
    WCreateHTMLMailing::RegisterPreviewScheme();
}

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Ondrelo"));
    setOrganizationName(QStringLiteral("Ondrelo"));
    setQuitOnLastWindowClosed(false);
    // The interface language comes first: every caption is taken when it is made.
    InstallTranslations();
    // The menu bar is made once, now, and its commands are answered here.
    connect(&MenuBarMain::instance(), &MenuBarMain::CommandChosen, this,
            [this](const QString& name) { HandleMenuCommand(name); });
    // The note that a feature needs settings offers the preferences window.
    WFeatureRequiresConfiguration::PreferencesOpener = [] { WManageConfiguration::ShowWindow(); };
    WAboutMe::UpdatesCheckOpener = [] { WUpdatesCheck::ShowWindow(); };
    // The Mailings page receives the mailings of HTML editors opened on it or on a file.
    MailingsHandOver::Install();
    // The HTML editors open their element windows through this hook.
    ElementWindows::Install();
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (!argument.startsWith(u'-')) m_pendingDocuments << argument;
    }
}

Application::~Application() {
    ApplicationQuit::SetRequestHandler({});
    ApplicationQuit::SetQuittingQuery({});
}

void Application::InstallTerminationHandler() {
    // A termination request from the system (shutdown, logout, kill) quits without
    // questions: nobody is there to answer them.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_termFds) != 0) return;
    m_termNotifier = new QSocketNotifier(g_termFds[1], QSocketNotifier::Read, this);
    connect(m_termNotifier, &QSocketNotifier::activated, this, [this] {
        char numbers[16];
        const ssize_t count = ::read(g_termFds[1], numbers, sizeof numbers);
        for (ssize_t i = 0; i < count; ++i)
            QuitWithoutQuestions(QStringLiteral("The system asked the software to quit (%1); quitting without questions.")
                                     .arg(SignalName(numbers[i])));
    });
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

int Application::RunProgram() {
    InstallFatalErrorWindow();
    ApplicationQuit::SetRequestHandler([this] { RequestQuit(); });
    ApplicationQuit::SetQuittingQuery([this] { return IsQuitting(); });
    InstallTerminationHandler();

    bool started = false;
    try {
        started = Event_Open();
    } catch (const std::exception& error) {
        Event_UnhandledException(QString::fromUtf8(error.what()));
        started = !m_quitting;
    }
    m_startupDone = true;
    int status = 0;
    if (started && !m_quitting) {
        for (const QString& document : std::as_const(m_pendingDocuments)) Event_OpenDocument(document);
        m_pendingDocuments.clear();
        QTimer::singleShot(0, this, [this] { Event_Activate(); });
        // For the start-up benchmark: the moment the main window answers its first posted
        // event after it has shown its start page.
        if (qEnvironmentVariableIsSet("ONDRELO_REPORT_READY"))
            QMetaObject::invokeMethod(
                WMain::instance(),
                [] {
                    // Counts only, never a key.
                    std::printf("ready %lld derivations %d %d\n", QDateTime::currentMSecsSinceEpoch(),
                                DerivedKeys::DerivationsOnMainThread(), DerivedKeys::DerivationsInAll());
                    std::fflush(stdout);
                },
                Qt::QueuedConnection);
        status = exec();
        m_loopEnded = true;
        // The loop also ends without the ordinary quit: on a termination request, or when
        // the session manager ends the program.
        if (m_unattended || !m_quitting) WindDownWithoutQuestions();
        // The HTML viewers closed last go before the files and the web engine do.
        ViewerWindows::DeleteWaiting();
    }
    Event_Close();
    Resources::ReleaseDocuments();
    return status;
}

bool Application::WaitAside(const std::function<bool()>& done) {
    // Without the start-up (a test's own steps) the work is taken as the steps take it.
    if (!m_frame) return true;
    if (m_frame->WaitUntil(done)) return true;
    m_quitting = true;
    return false;
}

bool Application::WaitAsideWhole(const std::function<bool()>& done) {
    m_holdingQuit = true;
    const bool waited = WaitAside(done);
    m_holdingQuit = false;
    if (const QString held = std::exchange(m_heldQuit, {}); !held.isEmpty())
        QTimer::singleShot(0, this, [this, held] { QuitWithoutQuestions(held); });
    return waited;
}

bool Application::Event_Open() {
    // The start's waits for its work aside turn the event loop, with a frame on the screen
    // where the main window opens; the frame goes when the start-up ends.
    m_frame = std::make_unique<StartupFrame>(&ReportFirstWindow);
    const auto frameGoes = qScopeGuard([this] { m_frame.reset(); });
    MyLog::Rotate();
    LogInfo(QStringLiteral("Starting application. Hello :-)"));
    if (WebViewSandbox::TurnedOff()) MyLog::Write(QStringLiteral("Warning"), WebViewSandbox::LogMessage());
    AppState& app = App();
    app.DataExchange = Dictionary();
    app.ConfigDetails = BuildConfiguration();
    BuildPrerequisites();
    if (m_quitting) return false;

    StartupTasks::PrepareWorkFolders();
    // A restore of a backup cut off last time is ended as a whole before anything opens
    // the files: completed, or rolled back when it cannot be.
    switch (RestoreRecovery::RecoverAtStartup()) {
    case RestoreRecovery::Outcome::Completed:
        WGenericOneButtonNote::instance()->ShowMe(RestoreRecovery::SayInterruptedHeadline(),
                                                  RestoreRecovery::SayCompletedMessage(), Say1::Okay());
        break;
    case RestoreRecovery::Outcome::RolledBack:
        WGenericOneButtonNote::instance()->ShowMe(RestoreRecovery::SayInterruptedHeadline(),
                                                  RestoreRecovery::SayRolledBackMessage(), Say1::Okay());
        break;
    case RestoreRecovery::Outcome::NothingToDo:
    case RestoreRecovery::Outcome::Failed: break;
    }
    // A password change cut off last time is put back before the key is chosen.
    if (PasswordChangeRecovery::RecoverAtStartup() == PasswordChangeRecovery::Outcome::PutBack)
        WGenericOneButtonNote::instance()->ShowMe(PasswordChangeRecovery::SayInterruptedHeadline(),
                                                  PasswordChangeRecovery::SayInterruptedMessage(), Say1::Okay());
    // Each file's key is derived once, side by side on worker threads, while the start
    // goes on; the key decision and every connection take them from there.
    StartupKeys::DeriveAhead();
    // A first start builds its data files aside meanwhile, each once its key is there.
    FirstStartFiles::BuildAside();
    // The key decision and the connections take the keys once they are there: the window
    // answers meanwhile.
    if (!WaitAside([] { return !DerivedKeys::UnderWay(); })) return false;
    const auto choice =
        StartupTasks::ChooseDatabaseKey([] { return WGetPassword::instance()->ShowMe().toUtf8(); });
    if (choice == StartupTasks::KeyChoice::Abandoned) {
        m_quitting = true;
        return false;
    }
    if (choice == StartupTasks::KeyChoice::Individual) StartupKeys::DeriveAheadForDataKey(App().DatabaseKey);
    // The files a first start builds aside are put in place once they are built.
    if (!WaitAside([] { return !DerivedKeys::UnderWay() && !FirstStartFiles::UnderWay(); })) return false;
    // A committed password change's backups under the new key, now that the key is known.
    PasswordChangeRecovery::PlaceRekeyedGenerations(App().DatabaseKey);
    StartupTasks::CreateMissingDatabases();
    // A write cut off last time is rolled back here, before the read-ahead's connections
    // open beside the start-up's own and the two would meet over it.
    StartupTasks::RollBackLeftJournals();
    StartupTasks::CompleteProfileIndexes();
    // The profile list is read aside while the connections open and the main window
    // builds its pages. The window opens on its Start page without waiting for it: the
    // page takes the rows when the read is done (unless they changed meanwhile), or at
    // once when it is shown earlier.
    // A data file that a read finds damaged from here on is named to the user, once; not
    // while the program quits, whose backup says what it could not copy.
    DamagedFiles::WatchForDamage([] { return !ApplicationQuit::IsQuitting(); });
    ListPrefetch::StartProfiles(DatabaseSchema::FilePath(QStringLiteral("UserProfiles.db")), App().DatabaseKey);
    // Without the databases (each failure is logged and shown) no maintenance runs.
    const bool connected = StartupTasks::ConnectDatabases();
    if (connected) {
        // A send cut off by a crash or a forced quit is settled from its recipient
        // journal before anything reads or pauses the archive rows.
        if (SendJournal::Open(App().DatabaseKey)) SendJournal::RecoverAll();
        // An import cut off last time was rolled back or completed by the engine; the
        // log says which.
        UnfinishedImport::SettleAtStartup(App().DBUserProfiles);
        // Its commit waits for the disk on a worker, the window answering.
        ActiveMailingsPause pause;
        if (!WaitAsideWhole([&pause] { return !pause.Step(); })) return false;
    }

    // Settings that could not be loaded are never overwritten with the defaults.
    const bool loaded = MyIdentity::ConfigLoad();
    if (!loaded) DamagedFiles::ReportUnusableSettings();
    if (connected) {
        ArchiveCleanup cleanup(QDateTime::currentDateTime());
        if (!WaitAsideWhole([&cleanup] { return !cleanup.Step(); })) return false;
    }
    // The archive list is read aside only once the start-up's own writes to the archive
    // (recovery, pausing, clean-up) are done: a read beside them holds the file's shared
    // lock, so each of them would wait for its end, or give up as "locked" on a slow disk.
    ListPrefetch::StartArchive(DatabaseSchema::FilePath(QStringLiteral("MailArchive.db")), App().DatabaseKey,
                               connected ? App().DBMailArchive.Marks().ChangesSinceOpen() : 0);
    if (loaded) InitialTasks();

    WMain* main = WMain::instance();
    RegisterMainWindowActivities(this);
    main->show();
    ReportFirstWindow();
    return true;
}

void Application::BuildPrerequisites() {
    AppState& app = App();
    // The lock comes first: a second start creates nothing, and two first starts never
    // build the settings file at the same time.
    QDir().mkpath(Paths::System());
    const QString lockPath = Paths::System() + QStringLiteral("/Vedu198810012016.lock");
    m_lock = std::make_unique<QLockFile>(lockPath);
    app.DataExchange.insert(QStringLiteral("MyInstance"), QVariant::fromValue(static_cast<void*>(m_lock.get())));
    if (!InstanceLock::TryTake(*m_lock, lockPath)) {
        app.DataExchange.insert(QStringLiteral("MyInstanceStatus"), QStringLiteral("multiple"));
        LogInfo(QStringLiteral("At least another instance of the software is already running."));
        // The running instance may be asking its quit questions (or showing its backup)
        // where its questions open: the note opens below them, leaving them in sight.
        WGenericOneButtonNote* note = WGenericOneButtonNote::instance();
        note->move(WindowPlacement::LowerPosition(WindowPlacement::MainScreenSize(), note->size()));
        if (InstanceLock::HolderIsClosing(*m_lock, lockPath)) {
            // It is only finishing its backup: "already running" would read as a hang.
            LogInfo(QStringLiteral("The other instance is closing and finishing its database backup."));
            note->ShowMe(SayStillClosingHeadline(), SayStillClosingMessage(), Say1::QuitAppNow());
        } else {
            note->ShowMe(Say1::AlreadyRunningHeadline(), Say1::AlreadyRunningMessage(), Say1::QuitAppNow());
        }
        m_quitting = true;  // the note's only answer quits at once
        return;
    }
    // A note that an instance killed during its quit left behind.
    InstanceLock::ClearClosing(lockPath);
    // Files a start killed while building them left behind (a settings file under
    // construction already holds the installation's token secret); with the lock
    // taken, no running start can be writing one.
    StartupTasks::RemoveUnfinishedFiles();
    app.DataExchange.insert(QStringLiteral("MyInstanceStatus"), QStringLiteral("single"));
    // What an earlier version left readable by others becomes its owner's only.
    if (const int failures = FilePermissions::MakeTreeOwnerOnly(Paths::Base()); failures > 0)
        MyLog::Write(QStringLiteral("Warning"),
                     QStringLiteral("%1 files or folders below the base folder could not be made private to their owner.")
                         .arg(failures));
    if (!QFileInfo::exists(Paths::System() + QStringLiteral("/AppSettings.db"))) {
        LogInfo(QStringLiteral("Database AppSettings.db does not exist; creating a new one."));
        // A first start makes every file: their salts are chosen and their keys derived
        // side by side now, before the settings file is made (the later call finds them).
        StartupKeys::DeriveAhead();
        // The new file holds the program's place at once: the start saves no settings again.
        Settings::Set(SettingKey::CurrentSoftwareLocation, RunningLocation());
        // It is built aside, once its key is there, with the window answering: its
        // statements wait for the disk at each of the engine's syncs. It is put in place here.
        const Dictionary settings = MyIdentity::SettingsForNewFile();
        QFuture<MyIdentity::SettingsBuild> build =
            QtConcurrent::run([target = MyIdentity::SettingsFile(), settings, key = BuiltinKey()] {
                return MyIdentity::BuildSettingsFile(target, settings, key);
            });
        if (!WaitAside([&build] { return build.isFinished(); })) {
            // A quit meanwhile: what the build made goes once it has ended.
            MyIdentity::DiscardSettingsBuild(build.result());
            return;
        }
        m_settingsMade = MyIdentity::PutSettingsFile(build.result());
        if (m_settingsMade) {
            m_settingsWritten = settings;
            m_settingsWritten.insert(QString::fromLatin1(MyIdentity::kIdentityLabel),
                                     QString::fromLatin1(MyIdentity::kIdentityValue));
        }
    }
    if (!QFileInfo::exists(Paths::Workspace())) {
        LogInfo(QStringLiteral("The folder ./Workspace/ does not exist; creating a new one."));
        QDir().mkpath(Paths::Workspace());
    }
}

QString Application::RunningLocation() { return QDir::toNativeSeparators(QCoreApplication::applicationFilePath()); }

void Application::InitialTasks() {
    const QString stored = Settings::Text(SettingKey::CurrentSoftwareLocation);
    const QString running = RunningLocation();
    const bool madeWithIt = m_settingsMade && stored == running;
    if (!madeWithIt && !stored.isEmpty() && stored == running) return;
    // The settings file this start made holds every setting with the program's place:
    // that is the first start's save, and it says so as a save does. Should anything
    // have changed the settings since, they are saved again.
    const auto initialized = [] {
        LogInfo(QStringLiteral("My first time here... the software has been initialized successfully."));
    };
    if (madeWithIt && MyIdentity::StoredAlike(m_settingsWritten, App().ConfigDetails)) {
        LogInfo(MyIdentity::SavedMessage(int(m_settingsWritten.size())));
        m_settingsWritten.clear();
        initialized();
        return;
    }
    m_settingsWritten.clear();
    Settings::Set(SettingKey::CurrentSoftwareLocation, running);
    // Saved aside, as the window shows: the file's commits wait for the disk on a worker.
    // A failure reports itself.
    (void)MyIdentity::ConfigSaveAside(false, this, [initialized](bool saved) {
        if (saved) initialized();
    });
}

bool Application::CancelCloseTasks() {
    const Dictionary& exchange = App().DataExchange;
    if (Flag(exchange, QStringLiteral("ForcedQuit")) ||
        exchange.value(QStringLiteral("MyInstanceStatus"), QStringLiteral("single")).toString() == u"multiple")
        return false;

    const QString lineEnd = QStringLiteral("\n");
    // The running tasks' lines as they are at this moment (a change in steps counts its
    // progress); busy tells whether any task runs that may still be aborted.
    // offered, when given, gets the places of the tasks listed.
    const auto runningTasks = [this, &lineEnd](bool& busy, QList<qsizetype>* offered = nullptr) {
        const QList<Activity> activities = m_activities ? m_activities() : QList<Activity>();
        QString message = SayProject::ThreadRunningMessage() + lineEnd;
        busy = false;
        for (qsizetype i = 0; i < activities.size(); ++i) {
            const Activity& activity = activities.at(i);
            if (activity.busy && activity.busy() && (!activity.abortable || activity.abortable())) {
                message += activity.line + lineEnd;
                busy = true;
                if (offered) offered->append(i);
            }
        }
        return message;
    };
    bool anyBusy = false;
    QList<qsizetype> offered;
    const QString message = runningTasks(anyBusy, &offered);
    bool allEnded = false;
    if (anyBusy) {
        // Unanswered, the tasks go on and so does the program (a quit without questions
        // that ended the question winds down after the main loop).
        // The tasks are stopped only once every window has agreed to close: a window that
        // keeps its input stops the quit, and the tasks then go on as they were.
        // While the question stands it follows the tasks: a line goes when its task ends,
        // and once none runs any more nothing is left to abort: the question goes and the
        // quit goes on as if the tasks had ended before it.
        WGenericTwoButtonDialogue* question = WGenericTwoButtonDialogue::instance();
        const QPointer<WGenericTwoButtonDialogue> asking(question);
        QTimer follow;
        follow.setInterval(kFollowTasksMs);
        connect(&follow, &QTimer::timeout, this, [&] {
            if (!asking || asking->IsClosed()) return;
            bool stillBusy = false;
            const QString now = runningTasks(stillBusy);
            if (stillBusy) return asking->RenewMessage(now);
            allEnded = true;
            follow.stop();
            asking->close();
        });
        follow.start();
        const QVariant answer = question->ShowMe(WMain::instance(), SayProject::ThreadRunningHeadline(), message,
                                                 SayProject::ButtonAbortThreadsYes(),
                                                 SayProject::ButtonAbortThreadsNo());
        follow.stop();
        if (!allEnded && DialogueWindow::ButtonOf(answer, QuestionButton::Second) != QuestionButton::First)
            return true;
    }

    const Dictionary status = m_dbStatus ? m_dbStatus() : Dictionary();
    QSet<QString> savesWaiting;
    for (const WaitingCommand& command : WaitingCommands())
        if (command.save) savesWaiting.insert(command.unsavedFlag);
    struct Unsaved {
        const char* key;
        QString (*line)(const QString&);
        QString (*saveWaiting)(const QString&);  // the line while a Save of the page waits
    };
    static const Unsaved kUnsaved[] = {
        {"UnsavedActionsTabMailing", &SayProject::UnsavedActionMailing, nullptr},
        {"UnsavedActionsTabUserProfiles", &SayProject::UnsavedActionUserProfiles, &SaySaveWaitingUserProfiles},
        {"UnsavedActionsTabLists", &SayProject::UnsavedActionLists, &SaySaveWaitingLists},
        {"UnsavedActionsTabLanguages", &SayProject::UnsavedActionLanguages, &SaySaveWaitingLanguages},
        {"UnsavedActionsTabTemplates", &SayProject::UnsavedActionTemplates, &SaySaveWaitingTemplates},
        {"UnsavedActionsTabScheduler", &SayProject::UnsavedActionScheduler, &SaySaveWaitingScheduler},
    };
    QString unsaved = SayProject::UnsavedActionsMessage() + lineEnd;
    bool anyUnsaved = false;
    for (const Unsaved& entry : kUnsaved) {
        const QString key = QString::fromLatin1(entry.key);
        const bool saveWaits = entry.saveWaiting && savesWaiting.contains(key);
        if (saveWaits || Flag(status, key)) {
            unsaved += (saveWaits ? entry.saveWaiting({}) : entry.line({})) + lineEnd;
            anyUnsaved = true;
        }
    }
    const bool calledOff =
        anyUnsaved && !WGenericTwoButtonDialogue::Confirm(WMain::instance(), SayProject::WindowDiscardInputHeadline(),
                                                          unsaved, SayProject::ButtonUnsavedActionsIgnore(), Say1::Cancel());
    // The quit goes on: the tasks its question offered to abort, which went on beneath it
    // until none could be aborted any more, are told so.
    if (!calledOff && allEnded) {
        const QList<Activity> activities = m_activities ? m_activities() : QList<Activity>();
        for (const qsizetype i : std::as_const(offered))
            if (i < activities.size() && activities.at(i).outlivedQuestion) activities.at(i).outlivedQuestion();
    }
    return calledOff;
}

void Application::FinalTasks() {
    AppState& app = App();
    const Dictionary& exchange = app.DataExchange;
    const bool ownQuit = !Flag(exchange, QStringLiteral("ForcedQuit")) &&
                         exchange.value(QStringLiteral("MyInstanceStatus"), QStringLiteral("single")).toString() != u"multiple";
    // The send journal's log goes into its file on a worker meanwhile: its close at the end
    // then waits for no disk.
    SendJournal::BeginClosing();
    if (ownQuit) {
        // Nothing may still work on the connections when they close.
        const QList<Activity> activities = m_activities ? m_activities() : QList<Activity>();
        for (const Activity& activity : activities)
            if (activity.busy && activity.busy() && activity.requestCancellation) activity.requestCancellation();
        // The backup shows its progress and keeps the program answering; a start meanwhile
        // is told that this instance is closing.
        const QString lockPath = m_lock && m_lock->isLocked() ? m_lock->fileName() : QString();
        if (!m_atOnce)
            QuitBackup::Run([&lockPath] {
                if (!lockPath.isEmpty()) InstanceLock::MarkClosing(lockPath);
            });
    }
    ReportWindowsGone();
    // A save of the settings still under way ends first (its file is its own connection's).
    MyIdentity::WaitForSaveAside();
    // Every quit closes the files (a forced one and a second start's too, where they are
    // mostly closed already): left open, they would be closed only as the process is
    // torn down, after the lock is gone.
    for (Database* db : {&app.DBMailArchive, &app.DBMailingLanguages, &app.DBMailingLists, &app.DBMailingTemplates,
                         &app.DBScheduler, &app.DBUserProfiles, &app.DBSecurity})
        db->Close();
    // The send journal too, while everything its close uses is still there: left to the
    // end of the process, its last write-ahead pages were put back after the libraries
    // had been torn down.
    SendJournal::Close();
}

void Application::ReportWindowsGone() {
    // For the benchmark of the program's end: the moment its last window has closed.
    if (!qEnvironmentVariableIsSet("ONDRELO_REPORT_READY")) return;
    std::printf("closed %lld\n", QDateTime::currentMSecsSinceEpoch());
    std::fflush(stdout);
}

void Application::ReleaseInstanceLock() {
    if (!m_lock || !m_lock->isLocked()) return;
    InstanceLock::ClearClosing(m_lock->fileName());
    m_lock->unlock();
}

void Application::Event_Close() {
    if (m_closed) return;
    m_closed = true;
    ListPrefetch::Drop();  // a start-up cut short may leave a read running
    ListPrefetch::StopChangeReads();  // nor does the profile list follow the file any more
    ProfileTable::StopRanking();  // the end waits for the workers below: no ranking holds it up
    // The start page's figures are not counted any more: the count over the profiles aside
    // ends at its next batch, before the quit's backup would wait for its read.
    if (WMain* main = WMain::openWindow()) {
        if (CooperativeThread* statistics = main->ThreadHomeScreenStatistics()) statistics->Kill();
        main->StatisticsEngine()->Stop();
    }
    FinalTasks();
    // A worker may still read on a connection of its own to a file (a list read aside, a
    // count): the files are closed once every worker has ended.
    QThreadPool::globalInstance()->waitForDone();
    // The derived keys go with the connections.
    DerivedKeys::Forget();
    LogInfo(QStringLiteral("Goodbye."));
    // The lock is the last file of the base folder the process lets go: a start is kept
    // out until every other one is closed, the log's last line written.
    ReleaseInstanceLock();
}

void Application::RequestQuit() {
    if (m_quitting) return;
    if (!m_startupDone) {
        // A quit during the start-up ends it: an open modal window (the
        // single-instance note, the sign-in) returns and no later step runs.
        m_quitting = true;
        exit(0);
        return;
    }
    if (PasswordChangeRunning()) {
        // The databases are being re-keyed: the quit waits until that is done.
        QTimer::singleShot(200, this, [this] { RequestQuit(); });
        return;
    }
    if (CancelCloseTasks()) return;
    // Every window is asked before anything is torn down or backed up: one that keeps
    // its input (its "No, go back") stops the quit, and everything stays as it was. While
    // they are asked the main window and the task windows close without a question.
    m_quitting = true;
    // A forced quit (after a restore, on a fatal error) goes on whatever a window says.
    // The activity windows are not asked yet: they show their task until it has ended.
    WMain* main = WMain::openWindow();
    const auto isActivityWindow = [](const QWidget* window) { return window->inherits("WThreadInformation"); };
    if (!WindowCloses::CloseAllBut(main, isActivityWindow) && !ApplicationQuit::WithoutQuestions()) {
        m_quitting = false;
        return;
    }
    // Every window agreed: now the tasks the user agreed to abort are stopped, and then the
    // windows left (the activity windows, the main window) close. A forced quit waits for
    // no task, as before.
    if (!ApplicationQuit::WithoutQuestions()) StopActivities(false);
    if (!WindowCloses::CloseAll(WMain::openWindow()) && !ApplicationQuit::WithoutQuestions()) {
        m_quitting = false;
        return;
    }
    // Decided only now: an answer that kept the program running made no quit.
    if (!ApplicationQuit::WithoutQuestions()) LogInfo(QStringLiteral("User confirmed to quit the application now."));
    exit(0);
}

void Application::StopActivities(bool allAtOnce) {
    const QList<Activity> activities = m_activities ? m_activities() : QList<Activity>();
    if (allAtOnce)
        for (const Activity& activity : activities)
            if (activity.busy && activity.busy() && activity.requestCancellation) activity.requestCancellation();
    // Sending is stopped first, then self-service, then data exchange.
    QList<Activity> byStopOrder = activities;
    std::stable_sort(byStopOrder.begin(), byStopOrder.end(),
                     [](const Activity& a, const Activity& b) { return a.waitLimitMs > b.waitLimitMs; });
    for (const Activity& activity : byStopOrder) {
        if (!activity.busy || !activity.busy()) continue;
        if (activity.requestCancellation) activity.requestCancellation();
        QElapsedTimer clock;
        clock.start();
        while (!m_atOnce && activity.busy() && clock.elapsed() <= activity.waitLimitMs)
            processEvents(QEventLoop::AllEvents, 20);
    }
}

void Application::QuitWithoutQuestions(const QString& logLine) {
    if (m_holdingQuit) {
        if (m_heldQuit.isEmpty()) m_heldQuit = logLine;
        return;
    }
    if (m_unattended) {
        QuitAtOnce();
        return;
    }
    m_unattended = true;
    ApplicationQuit::SetUnattended(true);
    LogInfo(logLine);
    if (!m_startupDone || !m_loopEnded) {
        // Every event loop ends, also that of a question or window open at this moment
        // (it returns unanswered, and a later one returns at once); the start-up goes
        // no further, and after the main loop the tasks are stopped.
        if (!m_startupDone) m_quitting = true;
        exit(0);
    }
    // After the main loop the quit asks nothing any more; it goes on as it is.
}

void Application::WindDownWithoutQuestions() {
    m_unattended = true;
    ApplicationQuit::SetUnattended(true);
    m_quitting = true;
    // The databases being re-keyed are left only once that is done (or on a second request).
    while (PasswordChangeRunning() && !m_atOnce) processEvents(QEventLoop::AllEvents, 20);
    StopActivities(true);
    LetWaitingCommandsRun();
    closeAllWindows();
}

void Application::LetWaitingCommandsRun() {
    // A Save or a deletion the user gave is his as much as the one under way, which the quit
    // stores: each runs once what it waits for is through (nobody answers a question it
    // asks), and its commit goes on after the windows, as the one before it does.
    QElapsedTimer clock;
    clock.start();
    while (!m_atOnce && !WaitingCommands().isEmpty() && clock.elapsed() <= kWaitingCommandsMs)
        processEvents(QEventLoop::AllEvents, 20);
    for (const WaitingCommand& command : WaitingCommands())
        MyLog::Write(QStringLiteral("Warning"),
                     QStringLiteral("The quit dropped a %1 of \"%2\" on the page \"%3\" that was still waiting for "
                                    "the one before it.")
                         .arg(command.save ? QStringLiteral("Save") : QStringLiteral("deletion"), command.record,
                              command.page));
}

void Application::QuitAtOnce() {
    if (m_atOnce) return;
    m_atOnce = true;
    LogInfo(QStringLiteral("A second request to quit: quitting at once, without waiting for running tasks and "
                           "without a database backup."));
    // Ends the loop that runs now: the waits for the tasks, or the backup, whose partial
    // copies are removed while every generation already made stays as it was. The
    // connections are still closed and the lock released; what a task left unfinished
    // the next start settles (the send journal, an import's note).
    exit(0);
}

bool Application::Event_UnhandledException(const QString& message) {
    if (message.isEmpty())
        MyLog::Write(QStringLiteral("Error"), QStringLiteral("App.UnhandledException. No detailed information is available."));
    else
        MyLog::Write(QStringLiteral("Error"), QStringLiteral("App.UnhandledException: ") + message);
    WSoftwareErrorMessage::instance()->ShowMe(QString());
    return true;
}

void Application::Event_Activate() {
    // The automatic update search, 30 days after the last search of any kind. It runs
    // without blocking; a second activation meanwhile finds it running (and the date
    // already stamped), so it never overlaps itself.
    static bool searching = false;
    if (searching || !MyIdentity::UpdatesCheckDue(30)) return;
    searching = true;
    MyIdentity::UpdatesCheck(this, [](const Dictionary& result) {
        searching = false;
        if (result.value(QStringLiteral("UpdateAvailable")).toBool()) WUpdatesCheck::ShowWindow();
    });
}

void Application::Event_OpenDocument(const QString& path) {
    if (path.isEmpty() || !QFileInfo::exists(path)) return;
    // A new HTML editor opens on the file; its notes wait for their buttons, so it opens
    // once the event that handed the file over has been answered.
    QTimer::singleShot(0, this, [path] { (new WCreateHTMLMailing())->ShowMe2(path); });
}

bool Application::event(QEvent* event) {
    if (event->type() == QEvent::FileOpen) {
        const QString path = static_cast<QFileOpenEvent*>(event)->file();
        if (m_startupDone)
            Event_OpenDocument(path);
        else
            m_pendingDocuments << path;
        return true;
    }
    if (event->type() == QEvent::ApplicationActivate && m_startupDone) Event_Activate();
    if (event->type() == QEvent::Quit) {
        // The program's own quit never sends this: it comes from the session manager when
        // the desktop session ends (after commitDataRequest, which finds nothing to save:
        // every edit is stored or discarded by its window) or from the platform. Left to
        // the framework it would close the windows, and the main window would ask.
        QuitWithoutQuestions(QStringLiteral("The desktop session is ending; quitting without questions."));
        return true;
    }
    return QApplication::event(event);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        if (event->type() == QEvent::Close)
            return WindowCloses::Deliver(receiver, event, [&] { return QApplication::notify(receiver, event); });
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        Event_UnhandledException(QString::fromUtf8(error.what()));
    } catch (...) {
        Event_UnhandledException(QString());
    }
    return false;
}
