#pragma once
// The application object: the start-up sequence, the menu commands, unhandled
// exceptions, activation, opened documents and the quit sequence.
#include "platform/Localized.h"
#include "settings/AppState.h"

#include <QApplication>
#include <QLockFile>
#include <functional>
#include <memory>

class QSocketNotifier;
class StartupFrame;

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);
    ~Application() override;
    static Application* instance() { return static_cast<Application*>(QCoreApplication::instance()); }
    // What the process sets up before the application object exists (the program's main,
    // and test programs that run the application as it does).
    static void PrepareProcess();

    // Runs the start-up and then the event loop; returns the exit status.
    int RunProgram();

    // The framework's quit sequence: may be stopped by CancelCloseTasks, or by a window
    // that keeps its input when it is asked to close (every window is asked, the main
    // window last, before anything is torn down); otherwise the event loop ends and
    // Event_Close runs.
    void RequestQuit();
    bool IsQuitting() const { return m_quitting; }

    // A quit that nobody is there to answer: a termination signal (SIGTERM, SIGINT) or the
    // end of the desktop session. Nothing is asked: every event loop ends (a question
    // open now returns unanswered), the running tasks are stopped as their activity
    // window's Cancel stops them, windows close without their questions and the quit's
    // final tasks run as always. `logLine` says why. A second request while that runs
    // ends the program at once: it waits for no task and makes no backup, but still closes
    // the files and releases the lock.
    void QuitWithoutQuestions(const QString& logLine);

    // The note of a start made while the running instance closes and finishes its backup.
    ONDR_SAY_MEMBER(App, SayStillClosingHeadline, "Software is still closing !")
    ONDR_SAY_MEMBER(App, SayStillClosingMessage,
                    "The software is still closing and finishing its database backup. Please start it again in a "
                    "moment, once the backup is complete.")

    // A background activity of the main window, as the quit sequence sees it.
    struct Activity {
        std::function<bool()> busy;
        std::function<void()> requestCancellation;  // marks its run cancelled, as its Cancel does
        int waitLimitMs = 0;
        QString line;  // the line in the question
        // Whether the question may offer to abort it (none: always). A task that can no
        // longer be aborted (a change whose commit is on its way) is not offered; the quit
        // asks it to stop all the same, and waits for its end.
        std::function<bool()> abortable;
        // Told when the quit goes on after its question offered to abort it and went by
        // itself, as no task could be aborted any more (none: nothing to tell).
        std::function<void()> outlivedQuestion;
    };
    // The main window registers what it runs (self-service, sending, data exchange, in
    // the order they are listed in the question) and its unsaved-input flags.
    void SetActivityProvider(std::function<QList<Activity>()> provider) { m_activities = std::move(provider); }
    void SetUnsavedInputProvider(std::function<Dictionary()> provider) { m_dbStatus = std::move(provider); }
    // A Save or a deletion given on a page that waits for what runs before it: the page's
    // unsaved-input flag (its key in DBStatus), the page's name as the window shows it, the
    // record it was given for (its address, label or identifier), and whether it is a Save.
    // The quit's question names a waiting Save for what it is; a quit without questions lets
    // them run before the windows go, and logs any it had to drop, naming page and record.
    struct WaitingCommand {
        QString unsavedFlag;
        QString page;
        QString record;
        bool save = false;
    };
    void SetWaitingCommandsProvider(std::function<QList<WaitingCommand>()> provider) {
        m_waitingCommands = std::move(provider);
    }

    // Start-up steps (public so that tests and the quit path can reach them).
    bool Event_Open();
    void BuildPrerequisites();
    void InitialTasks();
    static QString RunningLocation();  // the running program, as the settings keep it
    // The quit's own questions (the running tasks, the pages' unsaved input): true when the
    // user keeps the program. It stops nothing: the tasks stop once every window agreed.
    bool CancelCloseTasks();
    // Asks each busy activity to stop (as its Cancel does) and waits for each in the stop
    // order (sending, self-service, data exchange), up to its limit; with allAtOnce every
    // activity is asked before the first wait. A second termination request ends the waits.
    void StopActivities(bool allAtOnce);
    // The quit's backup (the last window), then every file closed but the lock.
    void FinalTasks();
    static void ReportWindowsGone();
    void ReleaseInstanceLock();
    void Event_Close();
    bool Event_UnhandledException(const QString& message);
    void Event_Activate();
    // A file handed over by the desktop or the command line: a project file, opened in a
    // new HTML mailing editor (a file that is none gets the editor's load note).
    void Event_OpenDocument(const QString& path);

    // Menu commands, routed by item name; returns true when handled.
    bool HandleMenuCommand(const QString& itemName);

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;

private:
    void InstallTerminationHandler();
    bool StartupEnded() const;
    // After the main loop ended on a quit without questions: the tasks stopped, the windows closed.
    void WindDownWithoutQuestions();
    QList<WaitingCommand> WaitingCommands() const {
        return m_waitingCommands ? m_waitingCommands() : QList<WaitingCommand>();
    }
    // The pages' commands that wait run meanwhile, within a limit; those still waiting then
    // are logged as dropped.
    void LetWaitingCommandsRun();
    void QuitAtOnce();
    // The start's waits for its work aside, the event loop turning (false: a quit came).
    bool WaitAside(const std::function<bool()>& done);
    // The same for the start's own writes (the archive's pause and clean-up, a few
    // milliseconds of commit on a worker): a quit without questions asked meanwhile is
    // taken once the start-up is through, as it was when they were made at once, so that
    // its quit still makes the backup that is due.
    bool WaitAsideWhole(const std::function<bool()>& done);

    std::unique_ptr<QLockFile> m_lock;
    std::function<QList<Activity>()> m_activities;
    std::function<Dictionary()> m_dbStatus;
    std::function<QList<WaitingCommand>()> m_waitingCommands;
    QStringList m_pendingDocuments;
    bool m_startupDone = false;
    bool m_settingsMade = false;  // this start made the settings file, with the program's place in it
    Dictionary m_settingsWritten;  // what that file was made with, its identity row included
    bool m_quitting = false;
    bool m_closed = false;
    bool m_loopEnded = false;
    bool m_unattended = false;  // a quit without questions was asked for
    bool m_holdingQuit = false;  // WaitAsideWhole under way
    QString m_heldQuit;          // the log line of a quit without questions asked meanwhile
    bool m_atOnce = false;      // ... twice: no waits, no backup
    QSocketNotifier* m_termNotifier = nullptr;
    std::unique_ptr<StartupFrame> m_frame;  // while the start-up runs
};
