// Handlers whose behaviour comes with the tasks that own it: the declined domains, the
// tasks menu, the backup intervals and restore, and the scheduler date reset. Until then
// they do nothing; the controls and background objects they drive exist already.
#include "preferences/WManageConfiguration.h"

// Frame: the tasks menu.
void WManageConfiguration::BBTasks_Action(BevelButton*, QAction*) {}
void WManageConfiguration::BBTasks_Open(BevelButton*) {}

// Self-Service page: declined domains, scheduler date reset.
void WManageConfiguration::BBDeclinedMailDomainsAdd_Action(BevelButton*) {}
void WManageConfiguration::BBDeclinedMailDomainsDelete_Action(BevelButton*) {}
void WManageConfiguration::LBDeclinedMailDomains_Change(Listbox*) {}
void WManageConfiguration::LBDeclinedMailDomains_Open(Listbox*) {}
void WManageConfiguration::BBResetSchedulerDate_Action(BevelButton*) {}

// Global Preferences page: backup intervals and restore.
void WManageConfiguration::PMDatabaseBackupInterval_Change(PopupMenu*) {}
void WManageConfiguration::PMDatabaseBackupInterval_Open(PopupMenu*) {}
void WManageConfiguration::PMMailArchiveCleanup_Change(PopupMenu*) {}
void WManageConfiguration::PMMailArchiveCleanup_Open(PopupMenu*) {}
void WManageConfiguration::BBRestoreBackup1_Action(BevelButton*) {}
void WManageConfiguration::BBRestoreBackup2_Action(BevelButton*) {}
void WManageConfiguration::BBRestoreBackup3_Action(BevelButton*) {}
bool WManageConfiguration::SetBackupControls() { return true; }
bool WManageConfiguration::RestoreBackup(int /*generation*/) { return false; }

// The form is filled with its signals blocked, so the flag is set at once after the
// filling; the timer's tick changes nothing more.
void WManageConfiguration::TimerModificationCounter_Action(QTimer*) { FlagModificationCounter = true; }
