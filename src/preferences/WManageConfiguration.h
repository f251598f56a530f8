#pragma once
// The preferences window: one modeless window of 700 x 652 in which the user edits
// every setting, on the four pages of the tab panel TabPanel1 (Server Settings,
// Appearance, Self-Service, Global Preferences). Its 171 controls come from five
// tables (PreferencesFrame, ServerSettingsPage, AppearancePage, SelfServicePage,
// GlobalPreferencesPage .controls); its handlers are the slots below, bound by name
// (platform/gui/EventBinding.h). The eight background objects (two cooperative
// threads, three timers, two POP3 and one SMTP socket) are made idle with the
// controls; their handlers are the invokable methods below.
//
// Each option writes its ConfigDetails key the moment its control changes and
// enables BBSave; saving stores the whole dictionary. The form is filled with the
// controls' signals blocked, so nothing done while filling counts as an edit; what the
// change handlers would have done to the loaded values (cleaning, the interval as a
// number, the dependents' enabled states) is applied once afterwards.
#include "preferences/AppearancePageControls.h"
#include "preferences/GlobalPreferencesPageControls.h"
#include "preferences/PreferencesFrameControls.h"
#include "preferences/SelfServicePageControls.h"
#include "preferences/ServerSettingsPageControls.h"
#include "preferences/ServerWorkProgress.h"
#include "preferences/WManageConfigurationTexts.h"
#include "preferencerules/RequiredSettings.h"
#include "platform/CooperativeThread.h"
#include "platform/MailTransport.h"
#include "platform/Pop3Socket.h"
#include "platform/SmtpSocket.h"
#include "settings/AppState.h"
#include "settings/Settings.h"

#include <QDateTime>
#include <QLocale>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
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
    static std::function<void(const QUrl&)> UrlOpener;
    static QUrl NewsletterPage();
    static QSize DesignSize() { return QSize(700, 652); }

    // --- properties -----------------------------------------------------------------
    // Validated settings: "<page digit>.<key>" -> true while missing or not valid.
    RequiredSettings::Entries MissingElements;
    bool FlagCloseWindowImmediately = false;
    bool FlagSaveButtonStatus = false;
    // The running (or last) server test and mailbox clean-up; null before the first.
    std::shared_ptr<ServerTestProgress> ThreadCheckConnectionCommunication;
    std::shared_ptr<MailAccountCleanupProgress> ThreadCleanMailAccountCommunication;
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

    // --- background objects ------------------------------------------------------------
    // Made once with the controls and kept as typed pointers; each carries its name as
    // its objectName only.
    struct Background {
        CooperativeThread* ThreadCheckConnection = nullptr;
        QTimer* TimerThreadCheckConnection = nullptr;
        Pop3Socket* SocketReceiveMail = nullptr;
        SmtpSocket* SocketSendMail = nullptr;
        QTimer* TimerThreadCleanMailAccount = nullptr;
        CooperativeThread* ThreadCleanMailAccount = nullptr;
        Pop3Socket* SocketCleanMailAccount = nullptr;
        QTimer* TimerModificationCounter = nullptr;
    };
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
    bool SetBackupControls();
    // "Backup from <date>, <time>" of a backup generation (1 to 3), as its restore button
    // and the restore question name it; empty when the generation has no backup.
    static QString BackupStamp(int generation);
    // The caption of a backup made at that moment, with the date and time in the given
    // locale's short forms, the time with its seconds.
    static QString BackupCaption(const QDateTime& made, const QLocale& locale);
    bool CheckRequiredElements();
    bool UpdateGUI();
    static QString RemoveMagicCharacters(const QString& text);

    // How long a server test or the mailbox clean-up may wait for the server before it
    // ends as failed (the sockets' own time-outs are shorter); tests shorten it.
    static int ServerWaitLimitMs;
    // The progress of the last POP3 test and of the last SMTP test: the report of a
    // failed test reads its own kind's, whatever test ran since.
    std::shared_ptr<ServerTestProgress> LastPopTest() const { return m_popTest; }
    std::shared_ptr<ServerTestProgress> LastSmtpTest() const { return m_smtpTest; }

public Q_SLOTS:
    // Frame.
    void BBClose_Action(BevelButton* control);
    void BBSave_Action(BevelButton* control);
    void BBTasks_Action(BevelButton* control, QAction* item);
    void BBTasks_Open(BevelButton* control);
    void TabPanel1_Change(TabPanel* control);

    // Server Settings page (server fields and tests).
    void TFPOPServerAddress_Open(TextField* control);
    void TFPOPServerAddress_TextChange(TextField* control);
    void TFPOPPassword_Open(TextField* control);
    void TFPOPPassword_TextChange(TextField* control);
    void TFPOPUserName_Open(TextField* control);
    void TFPOPUserName_TextChange(TextField* control);
    void PMPOPConnectionMethod_Change(PopupMenu* control);
    void PMPOPConnectionMethod_Open(PopupMenu* control);
    void TFPOPPort_Open(TextField* control);
    void TFPOPPort_TextChange(TextField* control);
    void TFSMTPServerAddress_Open(TextField* control);
    void TFSMTPServerAddress_TextChange(TextField* control);
    void TFSMTPPassword_Open(TextField* control);
    void TFSMTPPassword_TextChange(TextField* control);
    void CSignTFSMTPUserName_Paint(Canvas* control, QPainter& g);
    void TFSMTPUserName_Open(TextField* control);
    void TFSMTPUserName_TextChange(TextField* control);
    void PMSMTPConnectionMethod_Change(PopupMenu* control);
    void PMSMTPConnectionMethod_Open(PopupMenu* control);
    void TFSMTPPort_Open(TextField* control);
    void TFSMTPPort_TextChange(TextField* control);
    void CSignTFSMTPServerAddress_Paint(Canvas* control, QPainter& g);
    void CSignSMTPConnection_Paint(Canvas* control, QPainter& g);
    void CSignSMTPAuthentication_Paint(Canvas* control, QPainter& g);
    void BBCheckConnectionPOP_Action(BevelButton* control);
    void CSignPOPConnection_Paint(Canvas* control, QPainter& g);
    void CSignTFPOPServerAddress_Paint(Canvas* control, QPainter& g);
    void CSignTFPOPUserName_Paint(Canvas* control, QPainter& g);
    void CSignPOPAuthentication_Paint(Canvas* control, QPainter& g);
    void PMPOPAuthenticationType_Change(PopupMenu* control);
    void PMPOPAuthenticationType_Open(PopupMenu* control);
    void BBCheckConnectionSMTP_Action(BevelButton* control);
    void BBCheckConnectionPOPCancel_Action(BevelButton* control);
    void BBCheckConnectionSMTPCancel_Action(BevelButton* control);
    void CSignTFSystemMailAccountAddress_Paint(Canvas* control, QPainter& g);
    void TFSystemMailAccountAddress_Open(TextField* control);
    void TFSystemMailAccountAddress_TextChange(TextField* control);
    void PMSMTPAuthenticationMethod_Change(PopupMenu* control);
    void PMSMTPAuthenticationMethod_Open(PopupMenu* control);

    // Global Preferences page.
    void CSignCBUpdateAutoSearch_Paint(Canvas* control, QPainter& g);
    void CBUpdateAutoSearch_Open(CheckBox* control);
    void CBUpdateAutoSearch_Action(CheckBox* control);
    void BBNewsletter_Action(BevelButton* control);
    void BBNewsletter_MouseEnter(BevelButton* control);
    void BBNewsletter_MouseExit(BevelButton* control);
    void PMDatabaseBackupInterval_Change(PopupMenu* control);
    void PMDatabaseBackupInterval_Open(PopupMenu* control);
    void CSignPMDatabaseBackupInterval_Paint(Canvas* control, QPainter& g);
    void PMMailArchiveCleanup_Change(PopupMenu* control);
    void PMMailArchiveCleanup_Open(PopupMenu* control);
    void CSignPMMailArchiveCleanup_Paint(Canvas* control, QPainter& g);
    void BBRestoreBackup1_Action(BevelButton* control);
    void BBRestoreBackup2_Action(BevelButton* control);
    void BBRestoreBackup3_Action(BevelButton* control);
    void CBReliableWANCheck_Open(CheckBox* control);
    void CBReliableWANCheck_Action(CheckBox* control);
    void CSignCBReliableWANCheck_Paint(Canvas* control, QPainter& g);
    void BBPasswordProtection_Action(BevelButton* control);
    void BBPasswordProtection_MouseEnter(BevelButton* control);
    void BBPasswordProtection_MouseExit(BevelButton* control);
    void CSignPMMainWindowState_Paint(Canvas* control, QPainter& g);
    void PMMainWindowState_Change(PopupMenu* control);
    void PMMainWindowState_Open(PopupMenu* control);

    // Appearance page.
    void CSignTFMailFromAddress_Paint(Canvas* control, QPainter& g);
    void TFMailFromAddress_Open(TextField* control);
    void TFMailFromAddress_TextChange(TextField* control);
    void PMMailPriority_Change(PopupMenu* control);
    void PMMailPriority_Open(PopupMenu* control);
    void CSignPMMailPriority_Paint(Canvas* control, QPainter& g);
    void TFMailOrganization_Open(TextField* control);
    void TFMailOrganization_TextChange(TextField* control);
    void CSignTFMailOrganization_Paint(Canvas* control, QPainter& g);
    void TFCustomField1_Open(TextField* control);
    void TFCustomField1_TextChange(TextField* control);
    void CSignTFUsersCustomField1_Paint(Canvas* control, QPainter& g);
    void CSignTFUsersCustomField2_Paint(Canvas* control, QPainter& g);
    void TFCustomField2_Open(TextField* control);
    void TFCustomField2_TextChange(TextField* control);
    void TFCustomField4_Open(TextField* control);
    void TFCustomField4_TextChange(TextField* control);
    void CSignTFUsersCustomField4_Paint(Canvas* control, QPainter& g);
    void CSignTFUsersCustomField5_Paint(Canvas* control, QPainter& g);
    void TFCustomField5_Open(TextField* control);
    void TFCustomField5_TextChange(TextField* control);
    void TFCustomField6_Open(TextField* control);
    void TFCustomField6_TextChange(TextField* control);
    void CSignTFUsersCustomField6_Paint(Canvas* control, QPainter& g);
    void CSignTFUsersCustomField3_Paint(Canvas* control, QPainter& g);
    void TFCustomField3_Open(TextField* control);
    void TFCustomField3_TextChange(TextField* control);
    void TFMailSenderName_Open(TextField* control);
    void TFMailSenderName_TextChange(TextField* control);
    void CSignTFMailSenderName_Paint(Canvas* control, QPainter& g);
    void CBCustomField1AdminOnly_Action(CheckBox* control);
    void CBCustomField1AdminOnly_Open(CheckBox* control);
    void CBCustomField2AdminOnly_Action(CheckBox* control);
    void CBCustomField2AdminOnly_Open(CheckBox* control);
    void CBCustomField3AdminOnly_Action(CheckBox* control);
    void CBCustomField3AdminOnly_Open(CheckBox* control);
    void CBCustomField4AdminOnly_Action(CheckBox* control);
    void CBCustomField4AdminOnly_Open(CheckBox* control);
    void CBCustomField5AdminOnly_Action(CheckBox* control);
    void CBCustomField5AdminOnly_Open(CheckBox* control);
    void CBCustomField6AdminOnly_Action(CheckBox* control);
    void CBCustomField6AdminOnly_Open(CheckBox* control);
    void CSignTAMessageHeader_Paint(Canvas* control, QPainter& g);
    void TAMessageHeader_TextChange(MyTextArea* control);
    void TAMessageHeader_Open(MyTextArea* control);
    void CSignTFAdminEMailAddress_Paint(Canvas* control, QPainter& g);
    void TFAdminEMailAddress_Open(TextField* control);
    void TFAdminEMailAddress_TextChange(TextField* control);
    void CSignPMCouponCodeStyle_Paint(Canvas* control, QPainter& g);
    void PMCouponCodeStyle_Change(PopupMenu* control);
    void PMCouponCodeStyle_Open(PopupMenu* control);
    void CSignTFMailReplyToAddress_Paint(Canvas* control, QPainter& g);
    void TFMailReplyToAddress_Open(TextField* control);
    void TFMailReplyToAddress_TextChange(TextField* control);

    // Self-Service page.
    void CBSelfServiceRunAtStartup_Open(CheckBox* control);
    void CBSelfServiceRunAtStartup_Action(CheckBox* control);
    void PMSelfServiceInterval_Change(PopupMenu* control);
    void PMSelfServiceInterval_Open(PopupMenu* control);
    void CBSelfServiceStatus_Open(CheckBox* control);
    void CBSelfServiceStatus_Action(CheckBox* control);
    void CBSelfServiceRunAtIntervals_Open(CheckBox* control);
    void CBSelfServiceRunAtIntervals_Action(CheckBox* control);
    void CSignSelfServiceStatus_Paint(Canvas* control, QPainter& g);
    void PMRemoteListActionAuthenticationPeriod_Change(PopupMenu* control);
    void PMRemoteListActionAuthenticationPeriod_Open(PopupMenu* control);
    void CSignPMRemoteListActionAuthenticationPeriod_Paint(Canvas* control, QPainter& g);
    void CSignCBKeepUsersWithoutSubscriptions_Paint(Canvas* control, QPainter& g);
    void CBKeepUsersWithoutSubscriptions_Open(CheckBox* control);
    void CBKeepUsersWithoutSubscriptions_Action(CheckBox* control);
    void BBDeclinedMailDomainsAdd_Action(BevelButton* control);
    void BBDeclinedMailDomainsDelete_Action(BevelButton* control);
    void LBDeclinedMailDomains_Change(Listbox* control);
    void LBDeclinedMailDomains_Open(Listbox* control);
    void CSignLBDeclinedMailDomains_Paint(Canvas* control, QPainter& g);
    void CSignCBAllowProfileAccess_Paint(Canvas* control, QPainter& g);
    void CBAllowProfileAccess_Action(CheckBox* control);
    void CBAllowProfileAccess_Open(CheckBox* control);
    void CBSchedulerStatus_Open(CheckBox* control);
    void CBSchedulerStatus_Action(CheckBox* control);
    void CSignSchedulerStatus_Paint(Canvas* control, QPainter& g);
    void TFCopiesOfCommandMailRepliesRecipient_Open(TextField* control);
    void TFCopiesOfCommandMailRepliesRecipient_TextChange(TextField* control);
    void CSignCBSendCopiesOfCommandMailReplies_Paint(Canvas* control, QPainter& g);
    void CBSendCopiesOfCommandMailReplies_Open(CheckBox* control);
    void CBSendCopiesOfCommandMailReplies_Action(CheckBox* control);
    void CBDeleteUnreliableUsers_Action(CheckBox* control);
    void CBDeleteUnreliableUsers_Open(CheckBox* control);
    void CSignCBDeleteUnreliableUsers_Paint(Canvas* control, QPainter& g);
    void BBCleanMailAccount_Action(BevelButton* control);
    void BBCleanMailAccountCancel_Action(BevelButton* control);
    void BBCleanCommandMailDatabase_Action(BevelButton* control);
    void CBStrictSecurity_Action(CheckBox* control);
    void CBStrictSecurity_Open(CheckBox* control);
    void CSignCBStrictSecurity_Paint(Canvas* control, QPainter& g);
    void BBResetSchedulerDate_Action(BevelButton* control);

public:
    // Handlers of the background objects (not slots: they bind by hand, not by name).
    Q_INVOKABLE void ThreadCheckConnection_Run(CooperativeThread* control);
    Q_INVOKABLE void TimerThreadCheckConnection_Action(QTimer* control);
    Q_INVOKABLE void SocketReceiveMail_ServerError(Pop3Socket* control, int code, const QString& message, int number);
    Q_INVOKABLE void SocketReceiveMail_LoginSuccessful(Pop3Socket* control);
    Q_INVOKABLE void SocketSendMail_ConnectionEstablished(SmtpSocket* control, const QString& greeting);
    Q_INVOKABLE void SocketSendMail_Error(SmtpSocket* control);
    Q_INVOKABLE void SocketSendMail_MailSent(SmtpSocket* control);
    Q_INVOKABLE void SocketSendMail_MessageSent(SmtpSocket* control, const MailEnvelope& message);
    Q_INVOKABLE void SocketSendMail_ServerError(SmtpSocket* control, int code, const QString& message,
                                                const MailEnvelope& concerned);
    Q_INVOKABLE void TimerThreadCleanMailAccount_Action(QTimer* control);
    Q_INVOKABLE void ThreadCleanMailAccount_Run(CooperativeThread* control);
    Q_INVOKABLE void SocketCleanMailAccount_ServerError(Pop3Socket* control, int code, const QString& message,
                                                        int number);
    Q_INVOKABLE void SocketCleanMailAccount_LoginSuccessful(Pop3Socket* control);
    Q_INVOKABLE void SocketCleanMailAccount_MessageCount(Pop3Socket* control, int count);
    Q_INVOKABLE void SocketCleanMailAccount_MessageDeleted(Pop3Socket* control, int number);
    Q_INVOKABLE void TimerModificationCounter_Action(QTimer* control);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void ApplyOwnWords();
    void CreateBackground();
    // Runs the Open handlers with every control's signals blocked, then settles what the
    // change handlers would have made of the loaded values.
    void Fill();
    void SettleLoadedValues();
    // The restore of backup generation 1..3: true when the files were replaced and the
    // quit requested; false when refused, cancelled or failed (nothing changed then).
    bool RestoreBackup(int generation);
    void RestoreButtonPressed(BevelButton* control, int generation);
    // The declined-domain list: one row appended at the end; the key rebuilt from the rows.
    void AppendDeclinedDomain(const QString& entry);
    void StoreDeclinedDomains();

    // --- helpers of the handlers (WManageConfigurationOptions.cpp) ---
    // An edit by the user: BBSave on at once; once the handler has stored its value,
    // BBSave follows whether the settings differ from the stored ones.
    void Edited();
    // BBSave on exactly while a setting differs from what the window found stored.
    void FollowStored();
    bool DiffersFromStored() const;
    // Redraws an indicator at once (nothing when it is not on screen).
    static void Redraw(Canvas* sign);
    // The indicator face: grey frame, then the fill.
    static void PaintIndicator(QPainter& g, bool warning);
    void Store(const char* key, const QVariant& value);
    // The text form of a stored setting.
    QString StoredText(const char* key) const;
    void OpenCheckBox(CheckBox* box, const char* key, Canvas* sign);
    void ChangeCheckBox(CheckBox* box, const char* key, Canvas* sign);
    // Fills a pop-up with the rows of a numbered choice and shows the stored one, read
    // through the setting's declaration: a row the pop-up does not hold shows the
    // default, the row every other reader of the setting acts on, or none, where the
    // declaration reads it as no row (Settings::kUnknownRow), until the user picks one.
    void OpenRows(PopupMenu* popup, const QStringList& rows, const NumberSetting& setting, Canvas* sign);
    // The same for a setting known by its stored name (one of DeclaredSetting::kNumbers).
    void OpenRows(PopupMenu* popup, const QStringList& rows, const char* key, Canvas* sign);
    void ChangeRow(PopupMenu* popup, const char* key, Canvas* sign);
    void OpenText(TextField* field, const char* key, Canvas* sign);
    // Removes characters from a field in place; the caret stays where the user typed.
    void CleanField(TextField* field, QStringView characters);
    void ResetServerTestCaptions();

    // --- server fields, tests and clean-ups (WManageConfigurationServers.cpp,
    // WManageConfigurationCleanup.cpp) ---
    void ResetPopResult();
    void ResetSmtpResult();
    void ChangeServerText(TextField* field, const char* key, Canvas* sign, bool pop);
    void ChangeConnectionMethod(PopupMenu* popup, TextField* port, const QString& preset, const char* methodKey,
                                const char* portKey, Canvas* sign);
    void PaintEntries(QPainter& g, bool warning, const QStringList& entries);
    // The SMTP connection mode pop-up is enabled only where the chosen connection method
    // follows it; otherwise it is greyed and its tooltip says what the method does instead.
    void FollowSmtpConnectionMode();
    // The refusals before a test or clean-up: an empty required field, no network, the
    // main window's mail work. True when refused (the user has been told).
    bool StartRefused(const QList<TextField*>& required);
    bool OtherMailWorkRefused();
    // The refusal of a task that needs the files to itself (the settings replaced, the
    // reply queue emptied, the password changed) while any other work runs; asked before
    // the task's question and again after its answer, since work may have started meanwhile.
    bool FilesBusyRefused();
    void StartCheck(bool pop);
    // The incoming server's fields as the form holds them, under the settings' keys.
    QVariantMap PopServerForm() const;
    // While a test runs its buttons are disabled; a disabled button with the focus would
    // hand it to the next field (selecting that field's text for the next key to replace).
    // The focus waits instead and comes back to the button when the test ends.
    void HoldTestFocus();
    void ReturnTestFocus(QWidget* fallback);
    void EndCheckOnPop(bool success);
    void EndCheckOnSmtp(bool success);
    void TestPopDisconnected();
    void CleanDisconnected();
    bool CleanWaitStep();
    void EndClean(EngineStatus status);
    // Drops every connection of the tests and the clean-up without committing anything.
    void CancelServerWork();
    void PaintAddress(QPainter& g, const QString& entry, const QString& text, bool emptyValid,
                      const QStringList& mustDiffer);
    // The followers of the self-service switch.
    void ApplySelfServiceFollowers(bool on);
    void SetLabelColour(Label* label, const QColor& colour);
    // The custom field controls by number 1..6.
    TextField* CustomField(int field) const;
    CheckBox* CustomFieldAdminOnly(int field) const;
    Canvas* CustomFieldSign(int field) const;
    void OpenCustomField(int field);
    void ChangeCustomField(int field);
    void OpenCustomFieldFlag(int field);
    void ChangeCustomFieldFlag(int field);

    QWidget* m_central = nullptr;
    ControlRegistry m_controls;
    Background m_background;
    PreferencesFrameControls m_frame;
    ServerSettingsPageControls m_server;
    AppearancePageControls m_appearance;
    SelfServicePageControls m_selfService;
    GlobalPreferencesPageControls m_global;
    std::shared_ptr<ServerTestProgress> m_popTest;
    QPointer<QWidget> m_heldFocus;
    std::shared_ptr<ServerTestProgress> m_smtpTest;
    qint64 m_lastNetworkCheckMs = -1;
    bool m_opened = false;
    // The index of the declined-domain row appended last; -1 while none is in the list.
    int m_declinedLastIndex = -1;
    bool m_closing = false;
    // The settings as the window found them stored, before any edit or settling.
    Dictionary m_stored;
    bool m_followPending = false;
};
