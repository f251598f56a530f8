<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Say1</name>
    <message>
        <source>Okay</source>
        <comment>Okay</comment>
        <translation>Okay</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>Cancel</comment>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Proceed</source>
        <comment>Proceed</comment>
        <translation>Fortfahren</translation>
    </message>
    <message>
        <source>Yes</source>
        <comment>Yes</comment>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <comment>No</comment>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Save settings</source>
        <comment>SaveSettings</comment>
        <translation>Einstellungen speichern</translation>
    </message>
    <message>
        <source>Ignore</source>
        <comment>Ignore</comment>
        <translation>Ignorieren</translation>
    </message>
    <message>
        <source>Save</source>
        <comment>Save</comment>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Close</source>
        <comment>Close</comment>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Delete</source>
        <comment>Delete</comment>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Replace</source>
        <comment>Replace</comment>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Append</source>
        <comment>Append</comment>
        <translation>Anhängen</translation>
    </message>
    <message>
        <source>Open file...</source>
        <comment>OpenFile</comment>
        <translation>Datei öffnen...</translation>
    </message>
    <message>
        <source>Reload</source>
        <comment>Reload</comment>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>Print...</source>
        <comment>Print</comment>
        <translation>Drucken...</translation>
    </message>
    <message>
        <source>More tasks...</source>
        <comment>MoreTasks</comment>
        <translation>Weitere Aufgaben...</translation>
    </message>
    <message>
        <source>Quit application now</source>
        <comment>QuitAppNow</comment>
        <translation>Programm jetzt beenden</translation>
    </message>
    <message>
        <source>Quit app</source>
        <comment>QuitAppShort</comment>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Edit</source>
        <comment>Edit</comment>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Undo</source>
        <comment>Undo</comment>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Cut</source>
        <comment>Cut</comment>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Copy</source>
        <comment>Copy</comment>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Insert</source>
        <comment>Paste</comment>
        <translation>Einfügen</translation>
    </message>
    <message>
        <source>Select all</source>
        <comment>SelectAll</comment>
        <translation>Alles auswählen</translation>
    </message>
    <message>
        <source>¦ Quit application</source>
        <comment>MenuFileQuit</comment>
        <translation>¦ Programm beenden</translation>
    </message>
    <message>
        <source>Administration</source>
        <comment>MenuAdmin</comment>
        <translation>Verwaltung</translation>
    </message>
    <message>
        <source>Preferences...</source>
        <comment>MenuAdminMyPreferences</comment>
        <translation>Einstellungen...</translation>
    </message>
    <message>
        <source>☺ Software health report...</source>
        <comment>MenuAdminLogs</comment>
        <translation>☺ Statusbericht der Software...</translation>
    </message>
    <message>
        <source>Assistance</source>
        <comment>MenuAssistance</comment>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>☆ About this software</source>
        <comment>MenuAssistanceAbout</comment>
        <translation>☆ Über diese Software</translation>
    </message>
    <message>
        <source>→ Check for updates now...</source>
        <comment>MenuAssistanceChkUpdates</comment>
        <translation>→ Jetzt nach Updates suchen...</translation>
    </message>
    <message>
        <source>☼ Documentation</source>
        <comment>MenuAssistanceDocumentation</comment>
        <translation>☼ Dokumentation</translation>
    </message>
    <message>
        <source>⁈ Help and Support Center</source>
        <comment>MenuAssistanceCustServ</comment>
        <translation>⁈ Hilfe- und Supportcenter</translation>
    </message>
    <message>
        <source>contains</source>
        <comment>CompareContains</comment>
        <translation>enthält</translation>
    </message>
    <message>
        <source>does not contain</source>
        <comment>CompareDoesNotContain</comment>
        <translation>enthält nicht</translation>
    </message>
    <message>
        <source>is equal to</source>
        <comment>CompareIsEqualTo</comment>
        <translation>ist gleich</translation>
    </message>
    <message>
        <source>is not equal to</source>
        <comment>CompareIsNotEqualTo</comment>
        <translation>ist nicht gleich</translation>
    </message>
    <message>
        <source>begins with</source>
        <comment>CompareBeginsWith</comment>
        <translation>beginnt mit</translation>
    </message>
    <message>
        <source>ends with</source>
        <comment>CompareEndsWith</comment>
        <translation>endet mit</translation>
    </message>
    <message>
        <source>greater than</source>
        <comment>CompareGreaterThan</comment>
        <translation>größer als</translation>
    </message>
    <message>
        <source>less than</source>
        <comment>CompareLessThan</comment>
        <translation>kleiner als</translation>
    </message>
    <message>
        <source>January</source>
        <comment>January</comment>
        <translation>Januar</translation>
    </message>
    <message>
        <source>February</source>
        <comment>February</comment>
        <translation>Februar</translation>
    </message>
    <message>
        <source>March</source>
        <comment>March</comment>
        <translation>März</translation>
    </message>
    <message>
        <source>April</source>
        <comment>April</comment>
        <translation>April</translation>
    </message>
    <message>
        <source>May</source>
        <comment>May</comment>
        <translation>Mai</translation>
    </message>
    <message>
        <source>June</source>
        <comment>June</comment>
        <translation>Juni</translation>
    </message>
    <message>
        <source>July</source>
        <comment>July</comment>
        <translation>Juli</translation>
    </message>
    <message>
        <source>August</source>
        <comment>August</comment>
        <translation>August</translation>
    </message>
    <message>
        <source>September</source>
        <comment>September</comment>
        <translation>September</translation>
    </message>
    <message>
        <source>October</source>
        <comment>October</comment>
        <translation>Oktober</translation>
    </message>
    <message>
        <source>November</source>
        <comment>November</comment>
        <translation>November</translation>
    </message>
    <message>
        <source>December</source>
        <comment>December</comment>
        <translation>Dezember</translation>
    </message>
    <message>
        <source>Error</source>
        <comment>Error</comment>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Pending</source>
        <comment>Pending</comment>
        <translation>Ausstehend</translation>
    </message>
    <message>
        <source>Timeout</source>
        <comment>Timeout</comment>
        <translation>Zeitüberschreitung</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <comment>PleaseWait</comment>
        <translation>Bitte warten...</translation>
    </message>
    <message>
        <source>I'm working; please wait...</source>
        <comment>WorkingPleaseWait</comment>
        <translation>Ich arbeite; bitte warten...</translation>
    </message>
    <message>
        <source>of</source>
        <comment>NumberOf</comment>
        <translation>von</translation>
    </message>
    <message>
        <source>Notification</source>
        <comment>Notification</comment>
        <translation>Mitteilung</translation>
    </message>
    <message>
        <source>Software already running !</source>
        <comment>AlreadyRunningHeadline</comment>
        <translation>Software läuft bereits !</translation>
    </message>
    <message>
        <source>Just one instance of the software can be used at a time.</source>
        <comment>AlreadyRunningMessage</comment>
        <translation>Es kann immer nur eine Instanz der Software gleichzeitig verwendet werden.</translation>
    </message>
</context>
<context>
    <name>SayMe</name>
    <message>
        <source>Ondr_SoftwarePackage_AppIB</source>
        <comment>SoftwarePackage</comment>
        <translation>Ondr_SoftwarePackage_AppIB</translation>
    </message>
</context>
<context>
    <name>SayProject</name>
    <message>
        <source>3 members: 2 subscribers, 1 opt-in, 0 opt-out</source>
        <comment>ListStatisticsTemplate</comment>
        <translation>3 Mitglieder: 2 Abonnenten, 1 Opt-In, 0 Opt-Out</translation>
    </message>
    <message>
        <source>Status: 1 | 2 recipients (3 % processed)</source>
        <comment>ArchiveStatisticsTemplate</comment>
        <translation>Status: 1 | 2 Empfänger (3 % verarbeitet)</translation>
    </message>
    <message>
        <source>1 profiles with this language preset (50 % of total profiles).</source>
        <comment>LanguageStatisticsTemplate</comment>
        <translation>1 Profile mit dieser Spracheinstellung (50 % aller Profile).</translation>
    </message>
    <message>
        <source>Mailings</source>
        <comment>MenuMailings</comment>
        <translation>Mailings</translation>
    </message>
    <message>
        <source>New mailing...</source>
        <comment>MenuMailingsNew</comment>
        <translation>Neues Mailing...</translation>
    </message>
    <message>
        <source>Manage templates...</source>
        <comment>MenuMailingsTemplates</comment>
        <translation>Vorlagen verwalten...</translation>
    </message>
    <message>
        <source>View archive</source>
        <comment>MenuMailArchive</comment>
        <translation>Archiv anzeigen</translation>
    </message>
    <message>
        <source>Profiles</source>
        <comment>MenuProfiles</comment>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Add user profile...</source>
        <comment>MenuProfilesNew</comment>
        <translation>Benutzerprofil hinzufügen...</translation>
    </message>
    <message>
        <source>Manage user profiles...</source>
        <comment>MenuProfilesManage</comment>
        <translation>Benutzerprofile verwalten...</translation>
    </message>
    <message>
        <source>Data exchange (import/export)...</source>
        <comment>MenuProfilesExchange</comment>
        <translation>Datenaustausch (Import/Export)...</translation>
    </message>
    <message>
        <source>Lists</source>
        <comment>MenuLists</comment>
        <translation>Listen</translation>
    </message>
    <message>
        <source>New list...</source>
        <comment>MenuListsNew</comment>
        <translation>Neue Liste...</translation>
    </message>
    <message>
        <source>Manage lists...</source>
        <comment>MenuListsManage</comment>
        <translation>Listen verwalten...</translation>
    </message>
    <message>
        <source>Source code assistant...</source>
        <comment>MenuListsCommandMails</comment>
        <translation>Quellcode-Assistent...</translation>
    </message>
    <message>
        <source>Languages</source>
        <comment>MenuLanguages</comment>
        <translation>Sprachen</translation>
    </message>
    <message>
        <source>New language...</source>
        <comment>MenuLanguagesNew</comment>
        <translation>Neue Sprache...</translation>
    </message>
    <message>
        <source>Manage languages...</source>
        <comment>MenuLanguagesManage</comment>
        <translation>Sprachen verwalten...</translation>
    </message>
    <message>
        <source>Yes, please continue</source>
        <comment>ButtonConfirmProceed</comment>
        <translation>Ja, bitte fortfahren</translation>
    </message>
    <message>
        <source>Do you want to discard your input ?</source>
        <comment>WindowDiscardInputHeadline</comment>
        <translation>Möchten Sie Ihre Eingaben verwerfen ?</translation>
    </message>
    <message>
        <source>Made changes to the form have not been saved yet.</source>
        <comment>WindowDiscardInputMessage</comment>
        <translation>Änderungen im Formular wurden noch nicht gespeichert.</translation>
    </message>
    <message>
        <source>Yes, close window</source>
        <comment>ButtonDiscardInputYes</comment>
        <translation>Ja, Fenster schließen</translation>
    </message>
    <message>
        <source>No, go back</source>
        <comment>ButtonDiscardInputNo</comment>
        <translation>Nein, zurück</translation>
    </message>
    <message>
        <source>Do you really want to delete this record ?</source>
        <comment>WindowDeleteRecordHeadline</comment>
        <translation>Möchten Sie diesen Datensatz wirklich löschen ?</translation>
    </message>
    <message>
        <source>Are you sure ?</source>
        <comment>WindowConfirmActionHeadline</comment>
        <translation>Sind Sie sicher ?</translation>
    </message>
    <message>
        <source>The following tasks are still active:</source>
        <comment>ThreadRunningMessage</comment>
        <translation>Die folgenden Aufgaben sind noch aktiv:</translation>
    </message>
    <message>
        <source>     * Mailing is currently sent.</source>
        <comment>ThreadRunningMailings</comment>
        <translation>     * Ein Mailing wird gerade versendet.</translation>
    </message>
    <message>
        <source>     * Data exchange (import/export) in progress.</source>
        <comment>ThreadRunningDataExchange</comment>
        <translation>     * Datenaustausch (Import/Export) läuft.</translation>
    </message>
    <message>
        <source>Yes, abort execution</source>
        <comment>ButtonAbortThreadsYes</comment>
        <translation>Ja, Ausführung abbrechen</translation>
    </message>
    <message>
        <source>No, continue</source>
        <comment>ButtonAbortThreadsNo</comment>
        <translation>Nein, weiter</translation>
    </message>
    <message>
        <source>The following actions may need your attention:</source>
        <comment>UnsavedActionsMessage</comment>
        <translation>Die folgenden Aktionen benötigen eventuell Ihre Aufmerksamkeit:</translation>
    </message>
    <message>
        <source>Discard unsaved changes</source>
        <comment>ButtonUnsavedActionsIgnore</comment>
        <translation>Ungespeicherte Änderungen verwerfen</translation>
    </message>
    <message>
        <source>recipient selected.</source>
        <comment>StatusRecipientsSelectedSingular</comment>
        <translation>Empfänger ausgewählt.</translation>
    </message>
    <message>
        <source>Profile status</source>
        <comment>UserProfilestatus</comment>
        <translation>Profilstatus</translation>
    </message>
    <message>
        <source>Active</source>
        <comment>UserProfileStatusActive</comment>
        <translation>Aktiv</translation>
    </message>
    <message>
        <source>Disabled</source>
        <comment>UserProfileStatusDisabled</comment>
        <translation>Deaktiviert</translation>
    </message>
    <message>
        <source>Blocked</source>
        <comment>UserProfileStatusBlocked</comment>
        <translation>Gesperrt</translation>
    </message>
    <message>
        <source>No list subscription</source>
        <comment>ImportWithoutList</comment>
        <translation>Kein Listenabonnement</translation>
    </message>
    <message>
        <source>recipients selected.</source>
        <comment>StatusRecipientsSelectedPlural</comment>
        <translation>Empfänger ausgewählt.</translation>
    </message>
    <message>
        <source>No network connection detected.</source>
        <comment>OverallStatsNoNetworkConnection</comment>
        <translation>Keine Netzwerkverbindung erkannt.</translation>
    </message>
    <message>
        <source>Ready to use.</source>
        <comment>OverallStatsReadyToUse</comment>
        <translation>Bereit.</translation>
    </message>
    <message>
        <source>These background tasks are currently running:</source>
        <comment>OverallStatsActiveThreads</comment>
        <translation>Diese Hintergrundaufgaben laufen gerade:</translation>
    </message>
    <message>
        <source>Sending a mailing</source>
        <comment>OverallStatsActiveThreadsMailing</comment>
        <translation>Versand eines Mailings</translation>
    </message>
    <message>
        <source>Self-service remote user management</source>
        <comment>OverallStatsActiveThreadsSelfService</comment>
        <translation>Self-Service-Benutzerverwaltung</translation>
    </message>
    <message>
        <source>Data exchange (import/export)</source>
        <comment>OverallStatsActiveThreadsDataExchange</comment>
        <translation>Datenaustausch (Import/Export)</translation>
    </message>
    <message>
        <source>     * Self-service remote user management is running.</source>
        <comment>ThreadRunningSelfService</comment>
        <translation>     * Die Self-Service-Benutzerverwaltung läuft.</translation>
    </message>
    <message>
        <source>Opt-In</source>
        <comment>OptIn</comment>
        <translation>Opt-In</translation>
    </message>
    <message>
        <source>Opt-Out</source>
        <comment>OptOut</comment>
        <translation>Opt-Out</translation>
    </message>
    <message>
        <source>Completed</source>
        <comment>MailingStatusOK</comment>
        <translation>Abgeschlossen</translation>
    </message>
    <message>
        <source>Paused</source>
        <comment>MailingStatusPaused</comment>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Running</source>
        <comment>MailingStatusRunning</comment>
        <translation>Läuft</translation>
    </message>
    <message>
        <source>List of Recipients</source>
        <comment>RecipientsList</comment>
        <translation>Empfängerliste</translation>
    </message>
    <message>
        <source>Status</source>
        <comment>Status</comment>
        <translation>Status</translation>
    </message>
</context>
<context>
    <name>SayThreads</name>
    <message>
        <source>The task has been successfully completed.</source>
        <comment>StatusReady</comment>
        <translation>Die Aufgabe wurde erfolgreich abgeschlossen.</translation>
    </message>
    <message>
        <source>Sorry, the task could not be completed successfully.</source>
        <comment>StatusFailed</comment>
        <translation>Die Aufgabe konnte leider nicht erfolgreich abgeschlossen werden.</translation>
    </message>
    <message>
        <source>This task has been cancelled upon your request.</source>
        <comment>UserRequestedCancellation</comment>
        <translation>Diese Aufgabe wurde auf Ihren Wunsch abgebrochen.</translation>
    </message>
</context>
</TS>
