// Handlers whose behaviour comes with the tasks that own it: the server fields and
// their tests, the mailbox and reply-queue clean-ups, the declined domains, the tasks
// menu, the backup intervals and restore, and the scheduler date reset. Until then
// they do nothing; the controls and background objects they drive exist already.
#include "preferences/WManageConfiguration.h"

// Frame: the tasks menu.
void WManageConfiguration::BBTasks_Action(BevelButton*, QAction*) {}
void WManageConfiguration::BBTasks_Open(BevelButton*) {}

// Server Settings page.
void WManageConfiguration::TFPOPServerAddress_Open(TextField*) {}
void WManageConfiguration::TFPOPServerAddress_TextChange(TextField*) {}
void WManageConfiguration::TFPOPPassword_Open(TextField*) {}
void WManageConfiguration::TFPOPPassword_TextChange(TextField*) {}
void WManageConfiguration::TFPOPUserName_Open(TextField*) {}
void WManageConfiguration::TFPOPUserName_TextChange(TextField*) {}
void WManageConfiguration::PMPOPConnectionMethod_Change(PopupMenu*) {}
void WManageConfiguration::PMPOPConnectionMethod_Open(PopupMenu*) {}
void WManageConfiguration::TFPOPPort_Open(TextField*) {}
void WManageConfiguration::TFPOPPort_TextChange(TextField*) {}
void WManageConfiguration::TFSMTPServerAddress_Open(TextField*) {}
void WManageConfiguration::TFSMTPServerAddress_TextChange(TextField*) {}
void WManageConfiguration::TFSMTPPassword_Open(TextField*) {}
void WManageConfiguration::TFSMTPPassword_TextChange(TextField*) {}
void WManageConfiguration::CSignTFSMTPUserName_Paint(Canvas*, QPainter&) {}
void WManageConfiguration::TFSMTPUserName_Open(TextField*) {}
void WManageConfiguration::TFSMTPUserName_TextChange(TextField*) {}
void WManageConfiguration::PMSMTPConnectionMethod_Change(PopupMenu*) {}
void WManageConfiguration::PMSMTPConnectionMethod_Open(PopupMenu*) {}
void WManageConfiguration::TFSMTPPort_Open(TextField*) {}
void WManageConfiguration::TFSMTPPort_TextChange(TextField*) {}
void WManageConfiguration::CSignTFSMTPServerAddress_Paint(Canvas*, QPainter&) {}
void WManageConfiguration::CSignSMTPConnection_Paint(Canvas*, QPainter&) {}
void WManageConfiguration::CSignSMTPAuthentication_Paint(Canvas*, QPainter&) {}
void WManageConfiguration::BBCheckConnectionPOP_Action(BevelButton*) {}
void WManageConfiguration::CSignPOPConnection_Paint(Canvas*, QPainter&) {}
void WManageConfiguration::CSignTFPOPServerAddress_Paint(Canvas*, QPainter&) {}
void WManageConfiguration::CSignTFPOPUserName_Paint(Canvas*, QPainter&) {}
void WManageConfiguration::CSignPOPAuthentication_Paint(Canvas*, QPainter&) {}
void WManageConfiguration::PMPOPAuthenticationType_Change(PopupMenu*) {}
void WManageConfiguration::PMPOPAuthenticationType_Open(PopupMenu*) {}
void WManageConfiguration::BBCheckConnectionSMTP_Action(BevelButton*) {}
void WManageConfiguration::BBCheckConnectionPOPCancel_Action(BevelButton*) {}
void WManageConfiguration::BBCheckConnectionSMTPCancel_Action(BevelButton*) {}
void WManageConfiguration::CSignTFSystemMailAccountAddress_Paint(Canvas*, QPainter&) {}
void WManageConfiguration::TFSystemMailAccountAddress_Open(TextField*) {}
void WManageConfiguration::TFSystemMailAccountAddress_TextChange(TextField*) {}
void WManageConfiguration::PMSMTPAuthenticationMethod_Change(PopupMenu*) {}
void WManageConfiguration::PMSMTPAuthenticationMethod_Open(PopupMenu*) {}

// Self-Service page: clean-ups, declined domains, scheduler date reset.
void WManageConfiguration::BBCleanMailAccount_Action(BevelButton*) {}
void WManageConfiguration::BBCleanMailAccountCancel_Action(BevelButton*) {}
void WManageConfiguration::BBCleanCommandMailDatabase_Action(BevelButton*) {}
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

// Background objects of the server tests and the mailbox clean-up.
void WManageConfiguration::ThreadCheckConnection_Run(CooperativeThread*) {}
void WManageConfiguration::TimerThreadCheckConnection_Action(QTimer*) {}
void WManageConfiguration::SocketReceiveMail_ServerError(Pop3Socket*, int, const QString&, int) {}
void WManageConfiguration::SocketReceiveMail_LoginSuccessful(Pop3Socket*) {}
void WManageConfiguration::SocketSendMail_ConnectionEstablished(SmtpSocket*, const QString&) {}
void WManageConfiguration::SocketSendMail_Error(SmtpSocket*) {}
void WManageConfiguration::SocketSendMail_MailSent(SmtpSocket*) {}
void WManageConfiguration::SocketSendMail_MessageSent(SmtpSocket*, const MailEnvelope&) {}
void WManageConfiguration::SocketSendMail_ServerError(SmtpSocket*, int, const QString&, const MailEnvelope&) {}
void WManageConfiguration::TimerThreadCleanMailAccount_Action(QTimer*) {}
void WManageConfiguration::ThreadCleanMailAccount_Run(CooperativeThread*) {}
void WManageConfiguration::SocketCleanMailAccount_ServerError(Pop3Socket*, int, const QString&, int) {}
void WManageConfiguration::SocketCleanMailAccount_LoginSuccessful(Pop3Socket*) {}
void WManageConfiguration::SocketCleanMailAccount_MessageCount(Pop3Socket*, int) {}
void WManageConfiguration::SocketCleanMailAccount_MessageDeleted(Pop3Socket*, int) {}

// The form is filled with its signals blocked, so the flag is set at once after the
// filling; the timer's tick changes nothing more.
void WManageConfiguration::TimerModificationCounter_Action(QTimer*) { FlagModificationCounter = true; }
