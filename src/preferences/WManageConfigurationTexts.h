/*
 * These are the wordings that the preferences window shows, kept apart from the code that lays it
 * out and reacts to it. Each entry ties one member name to one English text through the same
 * macro, and the window reaches the text by calling the member like a function. Nothing here
 * decides when a text appears, so changing a wording touches this place alone, while renaming a
 * member also touches its callers. Texts with %1 or %2 are unfinished sentences, and the caller
 * has to fill the markers before showing them.
 */
#pragma once
// The preferences window's own texts (key "WManageConfiguration.Say…"): the captions
// its tables assign, and the pop-up rows, progress captions and questions its
// handlers show. The window class inherits them, so they read WManageConfiguration::SayTab1().
#include "platform/Localized.h"

// Some texts depend on one another. SayModeUnusedNormal and SayModeUnusedSsl quote the pop-up rows
// SayNormal, SaySecure1, SaySTARTTLS and SaySSLTLS word for word, so a renamed row needs its
// tooltip changed too. Equal wordings such as SayNormal and SayPriorityNormal stay separate
// members, because one belongs to a connection and the other to a message priority. In
// SayPortNotSavedMessage %1 continues "The" and needs a noun without an article, while %2 is the
// rejected entry: "port" and "70000" give: The port "70000" is not a port number from 1 to 65535
// and has not been saved.
struct WManageConfigurationTexts {
    // Page captions.
    ONDR_SAY_MEMBER(WManageConfiguration, SayTab1, "Server Settings")
    ONDR_SAY_MEMBER(WManageConfiguration, SayTab2, "Appearance")
    ONDR_SAY_MEMBER(WManageConfiguration, SayTab3, "Self-Service")

    // Server Settings page.
    ONDR_SAY_MEMBER(WManageConfiguration, SayLTab1Section1, "General")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLTFSystemMailAccountAddress, "E-mail address of the software's mail account")
    ONDR_SAY_MEMBER(WManageConfiguration, SaySystemMailAccountNote,
                    "Please use an e-mail account that is solely reserved for this software.")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLTab1Section2, "Incoming Mail Server")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLTFPOPServerAddress, "Mail server address")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLPOPConnection, "Connection method / Port")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLTFPOPUserName, "User name")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLPOPAuthentication, "Authentication type and password")
    ONDR_SAY_MEMBER(WManageConfiguration, SayBBCheckConnectionPOP, "Check incoming mail server communication...")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLTab1Section3, "Outgoing Mail Server")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLTFSMTPServerAddress, "Mail server address")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLSMTPConnection, "Connection method / Port")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLTFSMTPUserName, "User name")
    // The pop-up beside the password holds the TLS mode (STARTTLS or SSL/TLS), not a log-in type.
    ONDR_SAY_MEMBER(WManageConfiguration, SayLSMTPAuthentication, "TLS mode and password")
    ONDR_SAY_MEMBER(WManageConfiguration, SayBBCheckConnectionSMTP, "Check outgoing mail server communication...")

    // Appearance page.
    ONDR_SAY_MEMBER(WManageConfiguration, SayLTab2Section1, "Administrator")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLTFAdminEMailAddress, "Administrator e-mail address")
    ONDR_SAY_MEMBER(WManageConfiguration, SayAdminEMailAddressNote,
                    "Don't use the software's e-mail account address or the one set as sender address of outgoing "
                    "mails.")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLTab2Section2, "Appearance of Outgoing Messages")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLTFMailFromAddress, "Alternative sender address")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLTFMailSenderName, "Sender name")
    ONDR_SAY_MEMBER(WManageConfiguration, SaySenderEMailAddressNote,
                    "Don't use the software's e-mail account address or the one set for the administrator.")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLTFMailReplyToAddress, "Reply-to address")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLTFMailOrganization, "Organization")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLPMMailPriority, "Message priority")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLTAMessageHeader, "Custom message headers")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLPMCouponCodeStyle, "Coupon code style")
    ONDR_SAY_MEMBER(WManageConfiguration, SayFormatOnePairPerLine, "Format: Name=Value<CR> (one pair per line)")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLTab2Section3, "User Profiles - Custom Field Settings")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLTFUsersCustomField1, "Custom field 1")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLTFUsersCustomField2, "Custom field 2")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLTFUsersCustomField3, "Custom field 3")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLTFUsersCustomField4, "Custom field 4")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLTFUsersCustomField5, "Custom field 5")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLTFUsersCustomField6, "Custom field 6")
    ONDR_SAY_MEMBER(WManageConfiguration, SayCBCustomFieldInternalUse, "Internal use only")

    // Self-Service page.
    ONDR_SAY_MEMBER(WManageConfiguration, SayLTab3Section1, "General Behaviour")
    ONDR_SAY_MEMBER(WManageConfiguration, SayCBSelfServiceStatus, "Enable the self-service remote user management feature")
    ONDR_SAY_MEMBER(WManageConfiguration, SayCBSelfServiceRunAtStartup, "Run self-service remote user management at startup")
    ONDR_SAY_MEMBER(WManageConfiguration, SayCBSelfServiceRunAtIntervals,
                    "Run self-service remote user mgt. in the background, every")
    ONDR_SAY_MEMBER(WManageConfiguration, SayBBCleanMailAccount, "Clean up the software's mail account...")
    ONDR_SAY_MEMBER(WManageConfiguration, SayBBCleanCommandMailDatabase, "Clean up the internal outgoing mail database...")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLTab3Section2, "User Profiles Management")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLBDeclinedMailDomains, "Blocked domain list")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLPMRemoteListActionAuthenticationPeriod, "Validity of command mail replies")
    ONDR_SAY_MEMBER(WManageConfiguration, SayCBKeepUsersWithoutSubscriptions, "Keep profiles without subscriptions")
    ONDR_SAY_MEMBER(WManageConfiguration, SayCBDeleteUnreliableUsers, "Delete unreliable user profiles")
    ONDR_SAY_MEMBER(WManageConfiguration, SayCBAllowProfileAccess, "Allow users to modify their profiles")
    ONDR_SAY_MEMBER(WManageConfiguration, SayDeclinedMailDomainsHelp, "Domain or string (part of domain)")
    ONDR_SAY_MEMBER(WManageConfiguration, SayCBStrictSecurity, "Increased self-service security")
    ONDR_SAY_MEMBER(WManageConfiguration, SayCBSendCopiesOfCommandMailReplies, "Send copies of outgoing e-mail messages to")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLTab3Section3, "Scheduler For Recurring Mailings")
    ONDR_SAY_MEMBER(WManageConfiguration, SayCBSchedulerStatus, "Enable the scheduler to send mailings on a recurring base")
    ONDR_SAY_MEMBER(WManageConfiguration, SayBBResetSchedulerDate, "Reset last execution date of scheduled mailings\u2026")

    // Global Preferences page.
    ONDR_SAY_MEMBER(WManageConfiguration, SayBBPasswordProtection, "My password...")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLPasswordProtection,
                    "Setting an individual password increases the data protection level. It's requested every time "
                    "the software launches.")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLPMMainWindowState, "State of the main window")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLTab0Section3, "Backup, Data Management and Restore")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLPMDatabaseBackupInterval, "Database backup interval")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLPMMailArchiveCleanup, "Mailing archive cleanup interval")
    ONDR_SAY_MEMBER(WManageConfiguration, SayLTab0Section4, "Restore Databases From Available Backups")

    // Pop-up rows.
    ONDR_SAY_MEMBER(WManageConfiguration, SayNormal, "Normal")
    ONDR_SAY_MEMBER(WManageConfiguration, SaySecure1, "Secure (SSL 2/3)")
    ONDR_SAY_MEMBER(WManageConfiguration, SaySecure1FailSafe, "Secure (SSL 2/3, failsafe)")
    ONDR_SAY_MEMBER(WManageConfiguration, SaySecure2, "Secure (TLS 1)")
    ONDR_SAY_MEMBER(WManageConfiguration, SaySecure3, "Secure (TLS 1.1)")
    ONDR_SAY_MEMBER(WManageConfiguration, SaySecure4, "Secure (TLS 1.2)")
    ONDR_SAY_MEMBER(WManageConfiguration, SayAPOP, "APOP")
    ONDR_SAY_MEMBER(WManageConfiguration, SaySTARTTLS, "STARTTLS")
    ONDR_SAY_MEMBER(WManageConfiguration, SaySSLTLS, "SSLTLS")
    // The tooltips of the greyed connection mode pop-up.
    ONDR_SAY_MEMBER(WManageConfiguration, SayModeUnusedNormal,
                    "\"Normal\" connects without encryption: STARTTLS and SSLTLS do not apply, and the user name and password "
                    "are sent only to a server on this computer.")
    ONDR_SAY_MEMBER(WManageConfiguration, SayModeUnusedSsl,
                    "\"Secure (SSL 2/3)\" encrypts from the first byte: STARTTLS and SSLTLS do not apply.")
    ONDR_SAY_MEMBER(WManageConfiguration, SayPriorityLow, "Low")
    ONDR_SAY_MEMBER(WManageConfiguration, SayPriorityNormal, "Normal")
    ONDR_SAY_MEMBER(WManageConfiguration, SayPriorityHigh, "High")
    ONDR_SAY_MEMBER(WManageConfiguration, SayCouponCodeStyle0, "Four digits (1234)")
    ONDR_SAY_MEMBER(WManageConfiguration, SayCouponCodeStyle1, "Hexadecimal RGB colour values (FFD858)")
    ONDR_SAY_MEMBER(WManageConfiguration, SayCouponCodeStyle2, "ID with date and checksum (0919-7701-1234-1234-54)")
    ONDR_SAY_MEMBER(WManageConfiguration, Say10Minutes, "10 minutes")
    ONDR_SAY_MEMBER(WManageConfiguration, Say20Minutes, "20 minutes")
    ONDR_SAY_MEMBER(WManageConfiguration, Say30Minutes, "30 minutes")
    ONDR_SAY_MEMBER(WManageConfiguration, Say40Minutes, "40 minutes")
    ONDR_SAY_MEMBER(WManageConfiguration, Say50Minutes, "50 minutes")
    ONDR_SAY_MEMBER(WManageConfiguration, Say60Minutes, "60 minutes")
    ONDR_SAY_MEMBER(WManageConfiguration, Say3Days, "3 days")
    ONDR_SAY_MEMBER(WManageConfiguration, Say7Days, "7 days")
    ONDR_SAY_MEMBER(WManageConfiguration, Say14Days, "14 days")
    ONDR_SAY_MEMBER(WManageConfiguration, Say30Days, "30 days")
    ONDR_SAY_MEMBER(WManageConfiguration, SayShowMainWindow, "Show window on startup")
    ONDR_SAY_MEMBER(WManageConfiguration, SayHideMainWindow, "Hide window on startup")
    ONDR_SAY_MEMBER(WManageConfiguration, SayDisableBackups, "Never (backup disabled)")
    ONDR_SAY_MEMBER(WManageConfiguration, Say1Day, "1 day")
    ONDR_SAY_MEMBER(WManageConfiguration, SayDisableCleanup, "Never (cleanup disabled)")
    ONDR_SAY_MEMBER(WManageConfiguration, Say90Days, "90 days")
    ONDR_SAY_MEMBER(WManageConfiguration, Say180Days, "180 days")
    ONDR_SAY_MEMBER(WManageConfiguration, Say365Days, "365 days")

    // Restore buttons.
    ONDR_SAY_MEMBER(WManageConfiguration, SayRestoreBackup, "Backup from")
    ONDR_SAY_MEMBER(WManageConfiguration, SayBackupTime, "")
    ONDR_SAY_MEMBER(WManageConfiguration, SayNoBackupFound, "No backup found")

    // Progress and result captions of the server tests and the clean-ups.
    ONDR_SAY_MEMBER(WManageConfiguration, SayTestTimeoutWarning, "test takes longer than usual")
    ONDR_SAY_MEMBER(WManageConfiguration, SayServerConnectedSendingMail, "Connection established; sending test mail...")
    ONDR_SAY_MEMBER(WManageConfiguration, SayServerMailSentOK, "Mail has been sent...")
    ONDR_SAY_MEMBER(WManageConfiguration, SayServerConnectionOK, "Connection SUCCESSFUL ! :-)")
    ONDR_SAY_MEMBER(WManageConfiguration, SayServerConnectionFailed, "Connection FAILED... click for details !")
    ONDR_SAY_MEMBER(WManageConfiguration, SayServerConnecting, "Connecting to the mail server...")
    ONDR_SAY_MEMBER(WManageConfiguration, SayServerConnectedCleaningInbox, "Connection established; removing message")
    ONDR_SAY_MEMBER(WManageConfiguration, SayInboxNoMessages, "The inbox is already empty (no mails found).")
    ONDR_SAY_MEMBER(WManageConfiguration, SayMailAccountCleanedUp, "The mail account has been cleaned up")
    ONDR_SAY_MEMBER(WManageConfiguration, SayMessage, "message")
    ONDR_SAY_MEMBER(WManageConfiguration, SayMessages, "messages")
    ONDR_SAY_MEMBER(WManageConfiguration, SayTaskTimeoutWarning, "task takes longer than usual")
    ONDR_SAY_MEMBER(WManageConfiguration, SayDatabaseNoRecords, "The internal mail database doesn't contain any records.")
    ONDR_SAY_MEMBER(WManageConfiguration, SayDatabaseCleanedUp, "The internal mail has been cleaned up")
    ONDR_SAY_MEMBER(WManageConfiguration, SayRecord, "record")
    ONDR_SAY_MEMBER(WManageConfiguration, SayRecords, "records")

    // The note after a save that kept a stored port in place of one that names none.
    ONDR_SAY_MEMBER(WManageConfiguration, SayPortNotSavedHeadline, "A port has not been saved !")
    ONDR_SAY_MEMBER(WManageConfiguration, SayPortNotSavedMessage,
                    "The %1 \"%2\" is not a port number from 1 to 65535 and has not been saved.")
    ONDR_SAY_MEMBER(WManageConfiguration, SayPortKeptMessage, "The stored %1 %2 stays in force.")

    // The note after a save that stored nothing (%1: why, a sentence).
    ONDR_SAY_MEMBER(WManageConfiguration, SayNotSavedHeadline, "The preferences have not been saved !")
    ONDR_SAY_MEMBER(WManageConfiguration, SayNotSavedMessage,
                    "%1 The stored settings stay as they were. This window keeps your values, so that you can "
                    "save them again once the cause has been removed. Details are in the application log.")

    // Questions.
    ONDR_SAY_MEMBER(WManageConfiguration, SayStrictSecurityMessage,
                    "Do you really want to disable the additional security measures when processing self-service "
                    "tasks ?")
};
