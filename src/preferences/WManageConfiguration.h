#pragma once
// The preferences window: one modeless window of 700 x 652 in which the user edits
// every setting, on the four pages of the tab panel TabPanel1 (Server Settings,
// Appearance, Self-Service, Global Preferences). Its 171 controls come from five
// tables (PreferencesFrame, ServerSettingsPage, AppearancePage, SelfServicePage,
// GlobalPreferencesPage .controls). The window keeps the frame's handlers (close, save,
// the More-tasks menu, the tab marks) and the question before it closes; each part of a
// page has a controller of its own (the *Section classes) whose slots are bound by name
// (windowing/EventBinding.h). The eight background objects (two cooperative
// threads, three timers, two POP3 and one SMTP socket) are made idle with the
// controls and bound to the handlers of the parts that start them.
//
// Each option writes its ConfigDetails key the moment its control changes and
// enables BBSave; saving stores the whole dictionary. The form is filled with the
// controls' signals blocked, so nothing done while filling counts as an edit; what the
// change handlers would have done to the loaded values (cleaning, the interval as a
// number, the dependents' enabled states) is applied once afterwards.
#include "preferences/AppearanceSection.h"
#include "preferences/BackupRestoreSection.h"
#include "preferences/DeclinedDomainsSection.h"
#include "preferences/GlobalOptionsSection.h"
#include "preferences/MailboxCleanupSection.h"
#include "preferences/PreferencesBackground.h"
#include "preferences/PreferencesForm.h"
#include "preferences/SchedulerDateSection.h"
#include "preferences/SelfServiceSection.h"
#include "preferences/ServerFieldsSection.h"
#include "preferences/ServerForm.h"
#include "preferences/ServerTestsSection.h"
#include "preferences/WManageConfigurationTexts.h"
#include "preferencerules/RequiredSettings.h"
#include "settings/AppState.h"
#include "widgets/TaskMenus.h"

#include <QMainWindow>
#include <QUrl>
#include <functional>
#include <memory>

class WManageConfiguration : public QMainWindow, public WManageConfigurationTexts {
    Q_OBJECT
public:
    // The open preferences window, or a new one (built, filled, not yet shown).
    static WManageConfiguration* instance();
    // The open preferences window or nullptr; makes none.
    static WManageConfiguration* openWindow();
    // Shows the open window (or a new one) modelessly, in front.
    static void ShowWindow();
    // Whether a preferences window is open and visible (the self-service scheduler
    // starts no automatic run then).
    static bool IsOpenAndVisible();

    WManageConfiguration();
    ~WManageConfiguration() override;

    // How the newsletter button opens its page (replaceable for tests).
    static inline std::function<void(const QUrl&)>& UrlOpener = GlobalOptionsSection::UrlOpener;
    static QSize DesignSize() { return QSize(700, 652); }

    // --- properties -----------------------------------------------------------------
    // Validated settings: "<page digit>.<key>" -> true while missing or not valid.
    RequiredSettings::Entries MissingElements;
    bool FlagCloseWindowImmediately = false;
    bool FlagSaveButtonStatus = false;
    // The running (or last) server test and mailbox clean-up; null before the first.
    std::shared_ptr<ServerTestProgress> ThreadCheckConnectionCommunication() const { return m_serverTests.Current(); }
    std::shared_ptr<MailAccountCleanupProgress> ThreadCleanMailAccountCommunication() const {
        return m_mailboxCleanup.Current();
    }
    bool FlagModificationCounter = false;

    // --- controls (from the tables) ----------------------------------------------------
    const PreferencesFrameControls& frame() const { return m_frame; }
    const ServerSettingsPageControls& server() const { return m_server; }
    const AppearancePageControls& appearance() const { return m_appearance; }
    const SelfServicePageControls& selfService() const { return m_selfService; }
    const GlobalPreferencesPageControls& global() const { return m_global; }
    ControlRegistry& Controls() { return m_controls; }
    // Every table of the window, in the order applied.
    static QList<const QList<ControlSpec>*> Tables();
    // The controllers of the pages' parts, in the order their handlers are bound.
    QList<QObject*> Sections();

    // --- background objects ------------------------------------------------------------
    using Background = PreferencesBackground;
    CooperativeThread* ThreadCheckConnection() const { return m_background.ThreadCheckConnection; }
    QTimer* TimerThreadCheckConnection() const { return m_background.TimerThreadCheckConnection; }
    Pop3Socket* SocketReceiveMail() const { return m_background.SocketReceiveMail; }
    SmtpSocket* SocketSendMail() const { return m_background.SocketSendMail; }
    QTimer* TimerThreadCleanMailAccount() const { return m_background.TimerThreadCleanMailAccount; }
    CooperativeThread* ThreadCleanMailAccount() const { return m_background.ThreadCleanMailAccount; }
    Pop3Socket* SocketCleanMailAccount() const { return m_background.SocketCleanMailAccount; }
    QTimer* TimerModificationCounter() const { return m_background.TimerModificationCounter; }

    // --- window events and operations ---------------------------------------------------
    void Event_Open();
    void Event_Activate();
    // true keeps the window open.
    bool Event_CancelClose(bool appQuitting);
    // Saves aside and closes the window once the settings are on the disk; asked: the
    // close question has been answered (the close after the save asks nothing).
    void SaveAsideThenClose(bool asked);
    // What follows a save: the main window and the open windows take the new settings.
    void TellSaved();
    bool SetBackupControls();
    // The page marks, after the form's record of what is missing or not valid
    // (MissingElements, which each field's indicator writes): called when the window opens
    // and at each change of page, so a field marked red marks its page at the next change.
    bool CheckRequiredElements();
    // The settings as the window found them stored, or as it saved them last.
    const Dictionary& StoredSettings() const { return m_form.Stored(); }
    bool UpdateGUI();
    static QString RemoveMagicCharacters(const QString& text);

    // How long a server test or the mailbox clean-up may wait for the server before it
    // ends as failed (the sockets' own time-outs are shorter); tests shorten it.
    static inline int& ServerWaitLimitMs = ServerForm::WaitLimitMs;
    // The progress of the last POP3 test and of the last SMTP test: the report of a
    // failed test reads its own kind's, whatever test ran since.
    std::shared_ptr<ServerTestProgress> LastPopTest() const { return m_serverTests.LastPopTest(); }
    std::shared_ptr<ServerTestProgress> LastSmtpTest() const { return m_serverTests.LastSmtpTest(); }

    // The More-tasks menu (WManageConfigurationTasks.cpp): reload, factory reset and import
    // replace the settings in memory; the configuration sheet and the export run at once.
    enum class Task { Reload, FactoryReset, PrintSheet, SaveSheet, Export, Import };
    using TaskRow = TaskMenus::Row<Task, void (WManageConfiguration::*)()>;
    static QList<TaskRow> TaskRows();

public Q_SLOTS:
    // Frame.
    void BBClose_Action(BevelButton* control);
    void BBSave_Action(BevelButton* control);
    void BBTasks_Action(BevelButton* control, QAction* item);
    void BBTasks_Open(BevelButton* control);
    void TabPanel1_Change(TabPanel* control);

public:
    // The handler of the filling's timer (no slot: it binds by hand, not by name).
    Q_INVOKABLE void TimerModificationCounter_Action(QTimer* control);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Builds the window from its tables, makes its background objects, and binds the
    // handlers of the window and of every section to the controls.
    void CreateControls();
    void ApplyOwnWords();
    void CreateBackground();
    // Runs the Open handlers with every control's signals blocked, then settles what the
    // change handlers would have made of the loaded values.
    void Fill();
    // Drops every connection of the tests and the clean-up without committing anything.
    void CancelServerWork();
    // The tasks of the More-tasks menu.
    void PrintSheet();
    void SaveSheet();
    void ExportSettings();
    void ReloadSettings();
    void ResetSettings();
    void ImportSettings();
    // Replaces the settings in memory by replace (false: it failed and said so) after the
    // question, and shows them in a fresh window.
    void ReplaceSettings(const std::function<bool()>& replace);

    QWidget* m_central = nullptr;
    ControlRegistry m_controls;
    Background m_background;
    PreferencesFrameControls m_frame;
    ServerSettingsPageControls m_server;
    AppearancePageControls m_appearance;
    SelfServicePageControls m_selfService;
    GlobalPreferencesPageControls m_global;
    PreferencesForm m_form;
    ServerFieldsSection m_serverFields;
    ServerTestsSection m_serverTests;
    GlobalOptionsSection m_globalOptions;
    BackupRestoreSection m_backups;
    AppearanceSection m_appearanceOptions;
    SelfServiceSection m_selfServiceOptions;
    DeclinedDomainsSection m_declinedDomains;
    SchedulerDateSection m_schedulerDate;
    MailboxCleanupSection m_mailboxCleanup;
    bool m_opened = false;
    bool m_closing = false;
    bool m_closeSaved = false;  // the close after a save from the close question
};
