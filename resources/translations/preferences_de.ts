<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>WManageConfiguration</name>
    <message>
        <source>Server Settings</source>
        <comment>SayTab1</comment>
        <translation>Servereinstellungen</translation>
    </message>
    <message>
        <source>Appearance</source>
        <comment>SayTab2</comment>
        <translation>Erscheinungsbild</translation>
    </message>
    <message>
        <source>Self-Service</source>
        <comment>SayTab3</comment>
        <translation>Self-Service</translation>
    </message>
    <message>
        <source>General</source>
        <comment>SayLTab1Section1</comment>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>E-mail address of the software's mail account</source>
        <comment>SayLTFSystemMailAccountAddress</comment>
        <translation>E-Mail-Adresse des Postfachs der Software</translation>
    </message>
    <message>
        <source>Please use an e-mail account that is solely reserved for this software.</source>
        <comment>SaySystemMailAccountNote</comment>
        <translation>Bitte ein E-Mail-Konto verwenden, das allein dieser Software vorbehalten ist.</translation>
    </message>
    <message>
        <source>Incoming Mail Server</source>
        <comment>SayLTab1Section2</comment>
        <translation>Posteingangsserver</translation>
    </message>
    <message>
        <source>Mail server address</source>
        <comment>SayLTFPOPServerAddress</comment>
        <translation>Adresse des Mailservers</translation>
    </message>
    <message>
        <source>Connection method / Port</source>
        <comment>SayLPOPConnection</comment>
        <translation>Verbindungsart / Port</translation>
    </message>
    <message>
        <source>User name</source>
        <comment>SayLTFPOPUserName</comment>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>Authentication type and password</source>
        <comment>SayLPOPAuthentication</comment>
        <translation>Anmeldeverfahren und Passwort</translation>
    </message>
    <message>
        <source>Check incoming mail server communication...</source>
        <comment>SayBBCheckConnectionPOP</comment>
        <translation>Verbindung zum Posteingangsserver prüfen...</translation>
    </message>
    <message>
        <source>Outgoing Mail Server</source>
        <comment>SayLTab1Section3</comment>
        <translation>Postausgangsserver</translation>
    </message>
    <message>
        <source>Mail server address</source>
        <comment>SayLTFSMTPServerAddress</comment>
        <translation>Adresse des Mailservers</translation>
    </message>
    <message>
        <source>Connection method / Port</source>
        <comment>SayLSMTPConnection</comment>
        <translation>Verbindungsart / Port</translation>
    </message>
    <message>
        <source>User name</source>
        <comment>SayLTFSMTPUserName</comment>
        <translation>Benutzername</translation>
    </message>
    <message>
        <source>TLS mode and password</source>
        <comment>SayLSMTPAuthentication</comment>
        <translation>TLS-Modus und Passwort</translation>
    </message>
    <message>
        <source>Check outgoing mail server communication...</source>
        <comment>SayBBCheckConnectionSMTP</comment>
        <translation>Verbindung zum Postausgangsserver prüfen...</translation>
    </message>
    <message>
        <source>Administrator</source>
        <comment>SayLTab2Section1</comment>
        <translation>Administrator</translation>
    </message>
    <message>
        <source>Administrator e-mail address</source>
        <comment>SayLTFAdminEMailAddress</comment>
        <translation>E-Mail-Adresse des Administrators</translation>
    </message>
    <message>
        <source>Don't use the software's e-mail account address or the one set as sender address of outgoing mails.</source>
        <comment>SayAdminEMailAddressNote</comment>
        <translation>Nicht die Adresse des Software-Postfachs oder die Absenderadresse ausgehender Mails verwenden.</translation>
    </message>
    <message>
        <source>Appearance of Outgoing Messages</source>
        <comment>SayLTab2Section2</comment>
        <translation>Erscheinungsbild ausgehender Nachrichten</translation>
    </message>
    <message>
        <source>Alternative sender address</source>
        <comment>SayLTFMailFromAddress</comment>
        <translation>Abweichende Absenderadresse</translation>
    </message>
    <message>
        <source>Sender name</source>
        <comment>SayLTFMailSenderName</comment>
        <translation>Name des Absenders</translation>
    </message>
    <message>
        <source>Don't use the software's e-mail account address or the one set for the administrator.</source>
        <comment>SaySenderEMailAddressNote</comment>
        <translation>Nicht die Adresse des Software-Postfachs oder die des Administrators verwenden.</translation>
    </message>
    <message>
        <source>Reply-to address</source>
        <comment>SayLTFMailReplyToAddress</comment>
        <translation>Antwortadresse</translation>
    </message>
    <message>
        <source>Organization</source>
        <comment>SayLTFMailOrganization</comment>
        <translation>Organisation</translation>
    </message>
    <message>
        <source>Message priority</source>
        <comment>SayLPMMailPriority</comment>
        <translation>Priorität der Nachrichten</translation>
    </message>
    <message>
        <source>Custom message headers</source>
        <comment>SayLTAMessageHeader</comment>
        <translation>Eigene Kopfzeilen</translation>
    </message>
    <message>
        <source>Coupon code style</source>
        <comment>SayLPMCouponCodeStyle</comment>
        <translation>Art der Gutscheincodes</translation>
    </message>
    <message>
        <source>Format: Name=Value&lt;CR&gt; (one pair per line)</source>
        <comment>SayFormatOnePairPerLine</comment>
        <translation>Format: Name=Wert&lt;CR&gt; (ein Paar pro Zeile)</translation>
    </message>
    <message>
        <source>User Profiles - Custom Field Settings</source>
        <comment>SayLTab2Section3</comment>
        <translation>Benutzerprofile - Einstellungen der Zusatzfelder</translation>
    </message>
    <message>
        <source>Custom field 1</source>
        <comment>SayLTFUsersCustomField1</comment>
        <translation>Zusatzfeld 1</translation>
    </message>
    <message>
        <source>Custom field 2</source>
        <comment>SayLTFUsersCustomField2</comment>
        <translation>Zusatzfeld 2</translation>
    </message>
    <message>
        <source>Custom field 3</source>
        <comment>SayLTFUsersCustomField3</comment>
        <translation>Zusatzfeld 3</translation>
    </message>
    <message>
        <source>Custom field 4</source>
        <comment>SayLTFUsersCustomField4</comment>
        <translation>Zusatzfeld 4</translation>
    </message>
    <message>
        <source>Custom field 5</source>
        <comment>SayLTFUsersCustomField5</comment>
        <translation>Zusatzfeld 5</translation>
    </message>
    <message>
        <source>Custom field 6</source>
        <comment>SayLTFUsersCustomField6</comment>
        <translation>Zusatzfeld 6</translation>
    </message>
    <message>
        <source>Internal use only</source>
        <comment>SayCBCustomFieldInternalUse</comment>
        <translation>Nur für internen Gebrauch</translation>
    </message>
    <message>
        <source>General Behaviour</source>
        <comment>SayLTab3Section1</comment>
        <translation>Allgemeines Verhalten</translation>
    </message>
    <message>
        <source>Enable the self-service remote user management feature</source>
        <comment>SayCBSelfServiceStatus</comment>
        <translation>Self-Service-Benutzerverwaltung per E-Mail aktivieren</translation>
    </message>
    <message>
        <source>Run self-service remote user management at startup</source>
        <comment>SayCBSelfServiceRunAtStartup</comment>
        <translation>Self-Service-Benutzerverwaltung beim Programmstart ausführen</translation>
    </message>
    <message>
        <source>Run self-service remote user mgt. in the background, every</source>
        <comment>SayCBSelfServiceRunAtIntervals</comment>
        <translation>Self-Service-Benutzerverwaltung im Hintergrund, alle</translation>
    </message>
    <message>
        <source>Clean up the software's mail account...</source>
        <comment>SayBBCleanMailAccount</comment>
        <translation>Postfach der Software bereinigen...</translation>
    </message>
    <message>
        <source>The backup could not be restored !</source>
        <comment>SayRestoreFailedHeadline</comment>
        <translation>Die Sicherung konnte nicht wiederhergestellt werden !</translation>
    </message>
    <message>
        <source>The database files could not be replaced. The current databases have been kept and are in use again. Details are in the application log.</source>
        <comment>SayRestoreFailedMessage</comment>
        <translation>Die Datenbankdateien konnten nicht ersetzt werden. Die aktuellen Datenbanken wurden beibehalten und sind wieder in Gebrauch. Einzelheiten stehen im Anwendungsprotokoll.</translation>
    </message>
    <message>
        <source>The database files could not be replaced, and the current ones could not all be put back. The program quits now; at its next start it puts the current databases back. Details are in the application log.</source>
        <comment>SayRestoreUnfinishedMessage</comment>
        <translation>Die Datenbankdateien konnten nicht ersetzt werden, und die aktuellen konnten nicht alle zurückgelegt werden. Das Programm wird jetzt beendet; beim nächsten Start legt es die aktuellen Datenbanken zurück. Einzelheiten stehen im Anwendungsprotokoll.</translation>
    </message>
    <message>
        <source>Restoring the backup</source>
        <comment>SayRestoringTitle</comment>
        <translation>Sicherung wird wiederhergestellt</translation>
    </message>
    <message>
        <source>The databases are being restored from the backup. Please wait until the restore is complete.</source>
        <comment>SayRestoringMessage</comment>
        <translation>Die Datenbanken werden aus der Sicherung wiederhergestellt. Bitte warten Sie, bis dies abgeschlossen ist.</translation>
    </message>
    <message>
        <source>The outgoing mail queue could not be cleaned up !</source>
        <comment>SayReplyQueueFailedHeadline</comment>
        <translation>Die Warteschlange der ausgehenden Mails konnte nicht bereinigt werden !</translation>
    </message>
    <message>
        <source>The internal mail database reported an error; no queued message has been deleted. Details are in the application log.</source>
        <comment>SayReplyQueueFailedMessage</comment>
        <translation>Die interne Mail-Datenbank hat einen Fehler gemeldet; keine wartende Nachricht wurde gelöscht. Einzelheiten stehen im Anwendungsprotokoll.</translation>
    </message>
    <message>
        <source>The last execution date could not be reset !</source>
        <comment>SaySchedulerDateResetFailedHeadline</comment>
        <translation>Das letzte Ausführungsdatum konnte nicht zurückgesetzt werden !</translation>
    </message>
    <message>
        <source>The scheduler database reported an error; nothing has been changed. Details are in the application log.</source>
        <comment>SaySchedulerDateResetFailedMessage</comment>
        <translation>Die Datenbank des Planers hat einen Fehler gemeldet; nichts wurde geändert. Einzelheiten stehen im Anwendungsprotokoll.</translation>
    </message>
    <message>
        <source>Clean up the internal outgoing mail database...</source>
        <comment>SayBBCleanCommandMailDatabase</comment>
        <translation>Interne Datenbank ausgehender Mails bereinigen...</translation>
    </message>
    <message>
        <source>User Profiles Management</source>
        <comment>SayLTab3Section2</comment>
        <translation>Verwaltung der Benutzerprofile</translation>
    </message>
    <message>
        <source>Blocked domain list</source>
        <comment>SayLBDeclinedMailDomains</comment>
        <translation>Gesperrte Domains</translation>
    </message>
    <message>
        <source>Validity of command mail replies</source>
        <comment>SayLPMRemoteListActionAuthenticationPeriod</comment>
        <translation>Gültigkeit von Antworten auf Befehlsmails</translation>
    </message>
    <message>
        <source>Keep profiles without subscriptions</source>
        <comment>SayCBKeepUsersWithoutSubscriptions</comment>
        <translation>Profile ohne Abonnements behalten</translation>
    </message>
    <message>
        <source>Delete unreliable user profiles</source>
        <comment>SayCBDeleteUnreliableUsers</comment>
        <translation>Unzuverlässige Profile löschen</translation>
    </message>
    <message>
        <source>Allow users to modify their profiles</source>
        <comment>SayCBAllowProfileAccess</comment>
        <translation>Benutzer dürfen ihr Profil ändern</translation>
    </message>
    <message>
        <source>Domain or string (part of domain)</source>
        <comment>SayDeclinedMailDomainsHelp</comment>
        <translation>Domain oder Zeichenfolge (Teil einer Domain)</translation>
    </message>
    <message>
        <source>Increased self-service security</source>
        <comment>SayCBStrictSecurity</comment>
        <translation>Erhöhte Self-Service-Sicherheit</translation>
    </message>
    <message>
        <source>Send copies of outgoing e-mail messages to</source>
        <comment>SayCBSendCopiesOfCommandMailReplies</comment>
        <translation>Kopien ausgehender E-Mails senden an</translation>
    </message>
    <message>
        <source>Scheduler For Recurring Mailings</source>
        <comment>SayLTab3Section3</comment>
        <translation>Planer für wiederkehrende Mailings</translation>
    </message>
    <message>
        <source>Enable the scheduler to send mailings on a recurring base</source>
        <comment>SayCBSchedulerStatus</comment>
        <translation>Planer für wiederkehrende Mailings aktivieren</translation>
    </message>
    <message>
        <source>Reset last execution date of scheduled mailings…</source>
        <comment>SayBBResetSchedulerDate</comment>
        <translation>Letztes Ausführungsdatum geplanter Mailings zurücksetzen…</translation>
    </message>
    <message>
        <source>My password...</source>
        <comment>SayBBPasswordProtection</comment>
        <translation>Mein Passwort...</translation>
    </message>
    <message>
        <source>Setting an individual password increases the data protection level. It's requested every time the software launches.</source>
        <comment>SayLPasswordProtection</comment>
        <translation>Ein eigenes Passwort erhöht den Datenschutz. Es wird bei jedem Start der Software abgefragt.</translation>
    </message>
    <message>
        <source>State of the main window</source>
        <comment>SayLPMMainWindowState</comment>
        <translation>Zustand des Hauptfensters</translation>
    </message>
    <message>
        <source>Backup, Data Management and Restore</source>
        <comment>SayLTab0Section3</comment>
        <translation>Sicherung, Datenpflege und Wiederherstellung</translation>
    </message>
    <message>
        <source>Database backup interval</source>
        <comment>SayLPMDatabaseBackupInterval</comment>
        <translation>Intervall der Datenbanksicherung</translation>
    </message>
    <message>
        <source>Mailing archive cleanup interval</source>
        <comment>SayLPMMailArchiveCleanup</comment>
        <translation>Intervall der Archivbereinigung</translation>
    </message>
    <message>
        <source>Restore Databases From Available Backups</source>
        <comment>SayLTab0Section4</comment>
        <translation>Datenbanken aus vorhandenen Sicherungen wiederherstellen</translation>
    </message>
    <message>
        <source>Normal</source>
        <comment>SayNormal</comment>
        <translation>Normal</translation>
    </message>
    <message>
        <source>Secure (SSL 2/3)</source>
        <comment>SaySecure1</comment>
        <translation>Sicher (SSL 2/3)</translation>
    </message>
    <message>
        <source>Secure (SSL 2/3, failsafe)</source>
        <comment>SaySecure1FailSafe</comment>
        <translation>Sicher (SSL 2/3, robust)</translation>
    </message>
    <message>
        <source>Secure (TLS 1)</source>
        <comment>SaySecure2</comment>
        <translation>Sicher (TLS 1)</translation>
    </message>
    <message>
        <source>Secure (TLS 1.1)</source>
        <comment>SaySecure3</comment>
        <translation>Sicher (TLS 1.1)</translation>
    </message>
    <message>
        <source>Secure (TLS 1.2)</source>
        <comment>SaySecure4</comment>
        <translation>Sicher (TLS 1.2)</translation>
    </message>
    <message>
        <source>APOP</source>
        <comment>SayAPOP</comment>
        <translation>APOP</translation>
    </message>
    <message>
        <source>STARTTLS</source>
        <comment>SaySTARTTLS</comment>
        <translation>STARTTLS</translation>
    </message>
    <message>
        <source>SSLTLS</source>
        <comment>SaySSLTLS</comment>
        <translation>SSLTLS</translation>
    </message>
    <message>
        <source>"Normal" connects without encryption: STARTTLS and SSLTLS do not apply, and the user name and password are sent only to a server on this computer.</source>
        <comment>SayModeUnusedNormal</comment>
        <translation>„Normal“ verbindet ohne Verschlüsselung: STARTTLS und SSLTLS gelten nicht, und Benutzername und Passwort gehen nur an einen Server auf diesem Computer.</translation>
    </message>
    <message>
        <source>"Secure (SSL 2/3)" encrypts from the first byte: STARTTLS and SSLTLS do not apply.</source>
        <comment>SayModeUnusedSsl</comment>
        <translation>„Sicher (SSL 2/3)“ verschlüsselt ab dem ersten Byte: STARTTLS und SSLTLS gelten nicht.</translation>
    </message>
    <message>
        <source>Low</source>
        <comment>SayPriorityLow</comment>
        <translation>Niedrig</translation>
    </message>
    <message>
        <source>Normal</source>
        <comment>SayPriorityNormal</comment>
        <translation>Normal</translation>
    </message>
    <message>
        <source>High</source>
        <comment>SayPriorityHigh</comment>
        <translation>Hoch</translation>
    </message>
    <message>
        <source>Four digits (1234)</source>
        <comment>SayCouponCodeStyle0</comment>
        <translation>Vier Ziffern (1234)</translation>
    </message>
    <message>
        <source>Hexadecimal RGB colour values (FFD858)</source>
        <comment>SayCouponCodeStyle1</comment>
        <translation>Hexadezimale RGB-Farbwerte (FFD858)</translation>
    </message>
    <message>
        <source>ID with date and checksum (0919-7701-1234-1234-54)</source>
        <comment>SayCouponCodeStyle2</comment>
        <translation>ID, Datum, Prüfsumme (0919-7701-1234-1234-54)</translation>
    </message>
    <message>
        <source>10 minutes</source>
        <comment>Say10Minutes</comment>
        <translation>10 Minuten</translation>
    </message>
    <message>
        <source>20 minutes</source>
        <comment>Say20Minutes</comment>
        <translation>20 Minuten</translation>
    </message>
    <message>
        <source>30 minutes</source>
        <comment>Say30Minutes</comment>
        <translation>30 Minuten</translation>
    </message>
    <message>
        <source>40 minutes</source>
        <comment>Say40Minutes</comment>
        <translation>40 Minuten</translation>
    </message>
    <message>
        <source>50 minutes</source>
        <comment>Say50Minutes</comment>
        <translation>50 Minuten</translation>
    </message>
    <message>
        <source>60 minutes</source>
        <comment>Say60Minutes</comment>
        <translation>60 Minuten</translation>
    </message>
    <message>
        <source>3 days</source>
        <comment>Say3Days</comment>
        <translation>3 Tage</translation>
    </message>
    <message>
        <source>7 days</source>
        <comment>Say7Days</comment>
        <translation>7 Tage</translation>
    </message>
    <message>
        <source>14 days</source>
        <comment>Say14Days</comment>
        <translation>14 Tage</translation>
    </message>
    <message>
        <source>30 days</source>
        <comment>Say30Days</comment>
        <translation>30 Tage</translation>
    </message>
    <message>
        <source>Show window on startup</source>
        <comment>SayShowMainWindow</comment>
        <translation>Fenster beim Start anzeigen</translation>
    </message>
    <message>
        <source>Hide window on startup</source>
        <comment>SayHideMainWindow</comment>
        <translation>Fenster beim Start ausblenden</translation>
    </message>
    <message>
        <source>Never (backup disabled)</source>
        <comment>SayDisableBackups</comment>
        <translation>Nie (Sicherung ausgeschaltet)</translation>
    </message>
    <message>
        <source>1 day</source>
        <comment>Say1Day</comment>
        <translation>1 Tag</translation>
    </message>
    <message>
        <source>Never (cleanup disabled)</source>
        <comment>SayDisableCleanup</comment>
        <translation>Nie (Bereinigung ausgeschaltet)</translation>
    </message>
    <message>
        <source>90 days</source>
        <comment>Say90Days</comment>
        <translation>90 Tage</translation>
    </message>
    <message>
        <source>180 days</source>
        <comment>Say180Days</comment>
        <translation>180 Tage</translation>
    </message>
    <message>
        <source>365 days</source>
        <comment>Say365Days</comment>
        <translation>365 Tage</translation>
    </message>
    <message>
        <source>Backup from</source>
        <comment>SayRestoreBackup</comment>
        <translation>Sicherung vom</translation>
    </message>
    <message>
        <source></source>
        <comment>SayBackupTime</comment>
        <translation>Uhr</translation>
    </message>
    <message>
        <source>No backup found</source>
        <comment>SayNoBackupFound</comment>
        <translation>Keine Sicherung gefunden</translation>
    </message>
    <message>
        <source>test takes longer than usual</source>
        <comment>SayTestTimeoutWarning</comment>
        <translation>Test dauert länger als üblich</translation>
    </message>
    <message>
        <source>Connection established; sending test mail...</source>
        <comment>SayServerConnectedSendingMail</comment>
        <translation>Verbindung hergestellt; sende Testmail...</translation>
    </message>
    <message>
        <source>Mail has been sent...</source>
        <comment>SayServerMailSentOK</comment>
        <translation>Mail wurde gesendet...</translation>
    </message>
    <message>
        <source>Connection SUCCESSFUL ! :-)</source>
        <comment>SayServerConnectionOK</comment>
        <translation>Verbindung ERFOLGREICH ! :-)</translation>
    </message>
    <message>
        <source>Connection FAILED... click for details !</source>
        <comment>SayServerConnectionFailed</comment>
        <translation>Verbindung FEHLGESCHLAGEN... Klick für Details !</translation>
    </message>
    <message>
        <source>Connecting to the mail server...</source>
        <comment>SayServerConnecting</comment>
        <translation>Verbinde mit dem Mailserver...</translation>
    </message>
    <message>
        <source>Connection established; removing message</source>
        <comment>SayServerConnectedCleaningInbox</comment>
        <translation>Verbindung hergestellt; entferne Nachricht</translation>
    </message>
    <message>
        <source>The inbox is already empty (no mails found).</source>
        <comment>SayInboxNoMessages</comment>
        <translation>Der Posteingang ist bereits leer (keine Mails gefunden).</translation>
    </message>
    <message>
        <source>The mail account has been cleaned up</source>
        <comment>SayMailAccountCleanedUp</comment>
        <translation>Das Postfach wurde bereinigt</translation>
    </message>
    <message>
        <source>message</source>
        <comment>SayMessage</comment>
        <translation>Nachricht</translation>
    </message>
    <message>
        <source>messages</source>
        <comment>SayMessages</comment>
        <translation>Nachrichten</translation>
    </message>
    <message>
        <source>task takes longer than usual</source>
        <comment>SayTaskTimeoutWarning</comment>
        <translation>Aufgabe dauert länger als üblich</translation>
    </message>
    <message>
        <source>The internal mail database doesn't contain any records.</source>
        <comment>SayDatabaseNoRecords</comment>
        <translation>Die interne Mail-Datenbank enthält keine Einträge.</translation>
    </message>
    <message>
        <source>The internal mail has been cleaned up</source>
        <comment>SayDatabaseCleanedUp</comment>
        <translation>Die interne Mail-Datenbank wurde bereinigt</translation>
    </message>
    <message>
        <source>record</source>
        <comment>SayRecord</comment>
        <translation>Eintrag</translation>
    </message>
    <message>
        <source>records</source>
        <comment>SayRecords</comment>
        <translation>Einträge</translation>
    </message>
    <message>
        <source>A port has not been saved !</source>
        <comment>SayPortNotSavedHeadline</comment>
        <translation>Ein Port wurde nicht gespeichert !</translation>
    </message>
    <message>
        <source>The %1 "%2" is not a port number from 1 to 65535 and has not been saved.</source>
        <comment>SayPortNotSavedMessage</comment>
        <translation>Der %1 „%2“ ist keine Portnummer von 1 bis 65535 und wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>The stored %1 %2 stays in force.</source>
        <comment>SayPortKeptMessage</comment>
        <translation>Der gespeicherte %1 %2 bleibt gültig.</translation>
    </message>
    <message>
        <source>The preferences have not been saved !</source>
        <comment>SayNotSavedHeadline</comment>
        <translation>Die Einstellungen wurden nicht gespeichert !</translation>
    </message>
    <message>
        <source>%1 The stored settings stay as they were. This window keeps your values, so that you can save them again once the cause has been removed. Details are in the application log.</source>
        <comment>SayNotSavedMessage</comment>
        <translation>%1 Die gespeicherten Einstellungen bleiben, wie sie waren. Dieses Fenster behält Ihre Werte, damit Sie sie erneut speichern können, sobald die Ursache behoben ist. Einzelheiten stehen im Anwendungsprotokoll.</translation>
    </message>
    <message>
        <source>Do you really want to disable the additional security measures when processing self-service tasks ?</source>
        <comment>SayStrictSecurityMessage</comment>
        <translation>Wollen Sie die zusätzlichen Sicherheitsmaßnahmen bei der Self-Service-Benutzerverwaltung wirklich ausschalten ?</translation>
    </message>
</context>
<context>
    <name>WUpdatesCheck</name>
    <message>
        <source>Software Update</source>
        <comment>SayWindowHeadline</comment>
        <translation>Software-Aktualisierung</translation>
    </message>
    <message>
        <source>Checking for updates...</source>
        <comment>SayHeadlineWait</comment>
        <translation>Suche nach Aktualisierungen...</translation>
    </message>
    <message>
        <source>I'm searching for updates. Please be patient, thank you.</source>
        <comment>SayTextSearching</comment>
        <translation>Ich suche nach Aktualisierungen. Bitte haben Sie etwas Geduld, vielen Dank.</translation>
    </message>
    <message>
        <source>Download software package...</source>
        <comment>SayButtonStartDownload</comment>
        <translation>Softwarepaket herunterladen...</translation>
    </message>
    <message>
        <source>A new release of the software is available !</source>
        <comment>SayHeadlineFoundUpdate</comment>
        <translation>Eine neue Version der Software ist verfügbar !</translation>
    </message>
    <message>
        <source>Release %1 of this software is ready.

You can download and install the new release from our servers right now (or keep the package for later use).</source>
        <comment>SayTextFound1</comment>
        <translation>Die Version %1 dieser Software liegt bereit.

Sie können die neue Version jetzt von unseren Servern herunterladen und installieren (oder das Paket für später aufbewahren).</translation>
    </message>
    <message>
        <source>Download in progress...</source>
        <comment>SayHeadlineDownloading</comment>
        <translation>Download läuft...</translation>
    </message>
    <message>
        <source>I'm downloading the software package from the server.&#13;&#13;Depending upon your network type, this may take some time. Please be patient.</source>
        <comment>SayDownloadProgress</comment>
        <translation>Ich lade das Softwarepaket vom Server herunter.&#13;&#13;Je nach Art Ihrer Netzwerkverbindung kann dies einige Zeit dauern. Bitte haben Sie etwas Geduld.</translation>
    </message>
    <message>
        <source>Download successfully completed !</source>
        <comment>SayHeadlineDownloadComplete</comment>
        <translation>Download erfolgreich abgeschlossen !</translation>
    </message>
    <message>
        <source>The software package has been downloaded and saved in the folder %1.&#13;&#13;Please follow the installation instructions as shown in the readme file which is part of the download.</source>
        <comment>SayDownloadComplete</comment>
        <translation>Das Softwarepaket wurde heruntergeladen und im Ordner %1 gespeichert.&#13;&#13;Bitte folgen Sie den Installationshinweisen in der Liesmich-Datei, die Teil des Downloads ist.</translation>
    </message>
    <message>
        <source>Show software package...</source>
        <comment>SayButtonComplete</comment>
        <translation>Softwarepaket anzeigen...</translation>
    </message>
    <message>
        <source>The software is already up-to-date !</source>
        <comment>SayHeadlineLatestRelease</comment>
        <translation>Die Software ist bereits auf dem neuesten Stand !</translation>
    </message>
    <message>
        <source>Congratulations !&#13;You are already using the latest release. :-)</source>
        <comment>SayTextLatestRelease</comment>
        <translation>Herzlichen Glückwunsch !&#13;Sie verwenden bereits die neueste Version. :-)</translation>
    </message>
    <message>
        <source>No update information available...</source>
        <comment>SayHeadlineError</comment>
        <translation>Keine Informationen zu Aktualisierungen verfügbar...</translation>
    </message>
    <message>
        <source>Network connection could not be established.&#13;&#13;Please check your physical network connection or just try it again at a later time.</source>
        <comment>SayTextErrorNetwork</comment>
        <translation>Es konnte keine Netzwerkverbindung hergestellt werden.&#13;&#13;Bitte prüfen Sie Ihre Netzwerkverbindung oder versuchen Sie es später noch einmal.</translation>
    </message>
    <message>
        <source>The update server could not be reached:&#13;%1&#13;&#13;Please try it again at a later time.</source>
        <comment>SayTextErrorServer</comment>
        <translation>Der Update-Server war nicht erreichbar:&#13;%1&#13;&#13;Bitte versuchen Sie es später noch einmal.</translation>
    </message>
    <message>
        <source>Currently no update information is provided by the remote server.

Alternatively, you may visit the homepage of the software to look for the latest release by yourself or try it again later.</source>
        <comment>SayTextErrorContents</comment>
        <translation>Der Server stellt derzeit keine Informationen zu Aktualisierungen bereit.

Sie können stattdessen die Homepage der Software besuchen und selbst nach der neuesten Version sehen oder es später noch einmal versuchen.</translation>
    </message>
    <message>
        <source>Visit the software's website !</source>
        <comment>SayButtonVisitWebsite</comment>
        <translation>Zur Website der Software !</translation>
    </message>
    <message>
        <source>The download has failed...</source>
        <comment>SayHeadlineDownloadFailed</comment>
        <translation>Der Download ist fehlgeschlagen...</translation>
    </message>
    <message>
        <source>The software package has been downloaded, but the download did not match its checksum and was deleted.&#13;&#13;Please try it again at a later time.</source>
        <comment>SayTextErrorChecksum</comment>
        <translation>Das Softwarepaket wurde heruntergeladen, stimmte aber nicht mit seiner Prüfsumme überein und wurde gelöscht.&#13;&#13;Bitte versuchen Sie es später noch einmal.</translation>
    </message>
    <message>
        <source>No checksum has been published for the software package, so its download could not be verified and was stopped.&#13;&#13;Please try it again at a later time.</source>
        <comment>SayTextErrorNoChecksum</comment>
        <translation>Für das Softwarepaket wurde keine Prüfsumme veröffentlicht. Der Download konnte daher nicht geprüft werden und wurde abgebrochen.&#13;&#13;Bitte versuchen Sie es später noch einmal.</translation>
    </message>
    <message>
        <source>The software package could not be downloaded or saved. The log holds the details.&#13;&#13;Please try it again at a later time.</source>
        <comment>SayTextErrorDownload</comment>
        <translation>Das Softwarepaket konnte nicht heruntergeladen oder gespeichert werden. Die Einzelheiten stehen im Protokoll.&#13;&#13;Bitte versuchen Sie es später noch einmal.</translation>
    </message>
</context>
</TS>
