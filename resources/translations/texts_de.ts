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
        <translation>Aufgaben...</translation>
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
        <source>Status: 1 | 2 recipients (3 delivered, 4 failed)</source>
        <comment>DeliveryStatisticsTemplate</comment>
        <translation>Status: 1 | 2 Empfänger (3 zugestellt, 4 Fehler)</translation>
    </message>
    <message>
        <source>Status: 1 | 2 recipients (3 delivered, 4 failed, 5 not sent)</source>
        <comment>DeliveryStatisticsNotSentTemplate</comment>
        <translation>Status: 1 | 2 Empfänger (3 zugestellt, 4 Fehler, 5 nicht gesendet)</translation>
    </message>
    <message>
        <source>1 profiles with this language preset (50 % of total profiles).</source>
        <comment>LanguageStatisticsTemplate</comment>
        <translation>1 Profile mit dieser Spracheinstellung (50 % aller Profile).</translation>
    </message>
    <message>
        <source>members</source>
        <comment>ListStatisticsMembersWord</comment>
        <translation>Mitglieder</translation>
    </message>
    <message>
        <source>member</source>
        <comment>ListStatisticsMemberWord</comment>
        <translation>Mitglied</translation>
    </message>
    <message>
        <source>subscribers</source>
        <comment>ListStatisticsSubscribersWord</comment>
        <translation>Abonnenten</translation>
    </message>
    <message>
        <source>subscriber</source>
        <comment>ListStatisticsSubscriberWord</comment>
        <translation>Abonnent</translation>
    </message>
    <message>
        <source>profiles</source>
        <comment>LanguageStatisticsProfilesWord</comment>
        <translation>Profile</translation>
    </message>
    <message>
        <source>profile</source>
        <comment>LanguageStatisticsProfileWord</comment>
        <translation>Profil</translation>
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
        <source>Do you want to replace this file ?</source>
        <comment>WindowConfirmReplaceAttachmentHeadline</comment>
        <translation>Möchten Sie diese Datei ersetzen ?</translation>
    </message>
    <message>
        <source>A file with the same name already exists. If you decide to continue, the current file will be replaced.</source>
        <comment>WindowConfirmReplaceAttachmentMessage</comment>
        <translation>Eine Datei mit demselben Namen ist bereits vorhanden. Wenn Sie fortfahren, wird die vorhandene Datei ersetzt.</translation>
    </message>
    <message>
        <source>Yes, remove file</source>
        <comment>ButtonConfirmDeleteFile</comment>
        <translation>Ja, Datei entfernen</translation>
    </message>
    <message>
        <source>Do you really want to delete this file ?</source>
        <comment>WindowConfirmDeleteFileHeadline</comment>
        <translation>Möchten Sie diese Datei wirklich löschen ?</translation>
    </message>
    <message>
        <source>The selected file will be deleted from the list of attachments.</source>
        <comment>WindowConfirmDeleteFileMessage</comment>
        <translation>Die ausgewählte Datei wird aus der Liste der Anhänge gelöscht.</translation>
    </message>
    <message>
        <source>Do you want to overwrite the existing HTML source ?</source>
        <comment>WindowConfirmReplaceHTMLFileHeadline</comment>
        <translation>Möchten Sie den vorhandenen HTML-Quelltext überschreiben ?</translation>
    </message>
    <message>
        <source>The imported file can either replace the existing HTML source (recommended), or its contents can be appended.</source>
        <comment>WindowConfirmReplaceHTMLFileMessage</comment>
        <translation>Die importierte Datei kann den vorhandenen HTML-Quelltext ersetzen (empfohlen) oder an ihn angehängt werden.</translation>
    </message>
    <message>
        <source>The file could not be read.</source>
        <comment>FileNotReadableMessage</comment>
        <translation>Die Datei konnte nicht gelesen werden.</translation>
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
        <source>Do you want to reload the record ?</source>
        <comment>WindowDiscardRecordHeadline</comment>
        <translation>Möchten Sie den Datensatz neu laden ?</translation>
    </message>
    <message>
        <source>Do you really want to reset the form ?</source>
        <comment>FormConfirmResetHeadline</comment>
        <translation>Möchten Sie das Formular wirklich zurücksetzen ?</translation>
    </message>
    <message>
        <source>Any information you have provided so far will get lost.</source>
        <comment>FormConfirmResetMessage</comment>
        <translation>Alle bisher eingegebenen Angaben gehen verloren.</translation>
    </message>
    <message>
        <source>Do you want to load the selected record ?</source>
        <comment>WindowLoadRecordHeadline</comment>
        <translation>Möchten Sie den ausgewählten Datensatz laden ?</translation>
    </message>
    <message>
        <source>Made changes to the current record have not been saved yet.</source>
        <comment>WindowLoadRecordMessage</comment>
        <translation>Änderungen am aktuellen Datensatz wurden noch nicht gespeichert.</translation>
    </message>
    <message>
        <source>All form entries become replaced with the contents of chosen template.</source>
        <comment>WindowConfirmOverwriteFormMessage</comment>
        <translation>Alle Formulareinträge werden durch den Inhalt der gewählten Vorlage ersetzt.</translation>
    </message>
    <message>
        <source>Do you really want to delete this record ?</source>
        <comment>WindowDeleteRecordHeadline</comment>
        <translation>Möchten Sie diesen Datensatz wirklich löschen ?</translation>
    </message>
    <message>
        <source>The record is permanently deleted. Please note that this action cannot be undone.</source>
        <comment>WindowDeleteRecordMessage</comment>
        <translation>Der Datensatz wird endgültig gelöscht. Bitte beachten Sie, dass dies nicht rückgängig gemacht werden kann.</translation>
    </message>
    <message>
        <source>member of the list loses the subscription to it.</source>
        <comment>WindowDeleteListMemberFact</comment>
        <translation>Mitglied der Liste verliert sein Abonnement.</translation>
    </message>
    <message>
        <source>members of the list lose their subscription to it.</source>
        <comment>WindowDeleteListMembersFact</comment>
        <translation>Mitglieder der Liste verlieren ihr Abonnement.</translation>
    </message>
    <message>
        <source>paused mailing to the list in the mailing archive will not be sent on.</source>
        <comment>WindowDeleteListPausedMailingFact</comment>
        <translation>angehaltenes Mailing an die Liste im Mailing-Archiv wird nicht weiter versendet.</translation>
    </message>
    <message>
        <source>paused mailings to the list in the mailing archive will not be sent on.</source>
        <comment>WindowDeleteListPausedMailingsFact</comment>
        <translation>angehaltene Mailings an die Liste im Mailing-Archiv werden nicht weiter versendet.</translation>
    </message>
    <message>
        <source>Do you really want to delete the marked user profiles ?</source>
        <comment>WindowDeleteUserProfilesHeadline</comment>
        <translation>Möchten Sie die markierten Benutzerprofile wirklich löschen ?</translation>
    </message>
    <message>
        <source>The records will be permanently removed. Please note that this action cannot be undone.</source>
        <comment>WindowDeleteUserProfilesMessage</comment>
        <translation>Die Datensätze werden endgültig entfernt. Bitte beachten Sie, dass dies nicht rückgängig gemacht werden kann.</translation>
    </message>
    <message>
        <source>Are you sure ?</source>
        <comment>WindowConfirmActionHeadline</comment>
        <translation>Sind Sie sicher ?</translation>
    </message>
    <message>
        <source>This task will subscribe all user profiles to the selected mailing list.</source>
        <comment>WindowSubscribeListToAllProfilesMessage</comment>
        <translation>Diese Aufgabe trägt alle Benutzerprofile in die ausgewählte Mailingliste ein.</translation>
    </message>
    <message>
        <source>Do you want to create a new mailing based upon this one ?</source>
        <comment>FormConfirmArchiveMailingHeadline</comment>
        <translation>Möchten Sie auf Grundlage dieses Mailings ein neues erstellen ?</translation>
    </message>
    <message>
        <source>If you proceed, any data provided in the mailing form will get overwritten.</source>
        <comment>FormConfirmArchiveMailingMessage</comment>
        <translation>Wenn Sie fortfahren, werden alle Angaben im Mailing-Formular überschrieben.</translation>
    </message>
    <message>
        <source>It's not recommended to force subscriptions without prior consent by the recipients.</source>
        <comment>WindowResetOptInMessage</comment>
        <translation>Es wird nicht empfohlen, Abonnements ohne vorherige Zustimmung der Empfänger zu erzwingen.</translation>
    </message>
    <message>
        <source>Do you really want to abort these running background tasks ?</source>
        <comment>ThreadRunningHeadline</comment>
        <translation>Möchten Sie diese laufenden Hintergrundaufgaben wirklich abbrechen ?</translation>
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
        <source>     * Mailing is waiting to be sent.</source>
        <comment>UnsavedActionMailing</comment>
        <translation>     * Ein Mailing wartet auf den Versand.</translation>
    </message>
    <message>
        <source>     * Unsaved user profile.</source>
        <comment>UnsavedActionUserProfiles</comment>
        <translation>     * Nicht gespeichertes Benutzerprofil.</translation>
    </message>
    <message>
        <source>     * Unsaved mailing list record.</source>
        <comment>UnsavedActionLists</comment>
        <translation>     * Nicht gespeicherter Mailinglisten-Datensatz.</translation>
    </message>
    <message>
        <source>     * Unsaved language record.</source>
        <comment>UnsavedActionLanguages</comment>
        <translation>     * Nicht gespeicherter Sprach-Datensatz.</translation>
    </message>
    <message>
        <source>     * Unsaved template record.</source>
        <comment>UnsavedActionTemplates</comment>
        <translation>     * Nicht gespeicherter Vorlagen-Datensatz.</translation>
    </message>
    <message>
        <source>Discard unsaved changes</source>
        <comment>ButtonUnsavedActionsIgnore</comment>
        <translation>Änderungen verwerfen</translation>
    </message>
    <message>
        <source>Important information - please confirm !</source>
        <comment>WindowImportantInformationHeadline</comment>
        <translation>Wichtige Information - bitte bestätigen !</translation>
    </message>
    <message>
        <source>Unfortunately, no matching records have been found.</source>
        <comment>WindowNotificationNoRecordsFoundMessage</comment>
        <translation>Leider wurden keine passenden Datensätze gefunden.</translation>
    </message>
    <message>
        <source>The mailing project file is empty</source>
        <comment>WindowNotificationNoPageElementsFoundHeadline</comment>
        <translation>Die Mailing-Projektdatei ist leer</translation>
    </message>
    <message>
        <source>Show attachments</source>
        <comment>WindowNotificationAttachmentsHeadline</comment>
        <translation>Anhänge anzeigen</translation>
    </message>
    <message>
        <source>This task cannot be performed, because there are no attachments available.</source>
        <comment>WindowNotificationNoAttachmentsMessage</comment>
        <translation>Diese Aufgabe kann nicht ausgeführt werden, da keine Anhänge vorhanden sind.</translation>
    </message>
    <message>
        <source>Required command tags have been added automatically to opt-in/opt-out confirmation messages.</source>
        <comment>WindowNotificationMissingCommandTagsMessage</comment>
        <translation>Erforderliche Befehls-Tags wurden den Opt-In-/Opt-Out-Bestätigungsnachrichten automatisch hinzugefügt.</translation>
    </message>
    <message>
        <source>Backup successfully restored - restart now !</source>
        <comment>WindowNotificationRestartSoftwareAfterBackupHeadline</comment>
        <translation>Sicherung erfolgreich wiederhergestellt - jetzt neu starten !</translation>
    </message>
    <message>
        <source>Create your mailing...</source>
        <comment>StatusMailingsFormInitial</comment>
        <translation>Erstellen Sie Ihr Mailing...</translation>
    </message>
    <message>
        <source>The mailing is ready to be sent !</source>
        <comment>StatusMailingsReadyToSend</comment>
        <translation>Das Mailing ist bereit zum Versand !</translation>
    </message>
    <message>
        <source>There are no records available.</source>
        <comment>StatusNoRecordsAvailable</comment>
        <translation>Es sind keine Datensätze vorhanden.</translation>
    </message>
    <message>
        <source>Browse and search records or select an item from the list for editing.</source>
        <comment>StatusSelectRecord</comment>
        <translation>Durchsuchen Sie die Datensätze oder wählen Sie einen Eintrag aus der Liste zum Bearbeiten aus.</translation>
    </message>
    <message>
        <source>Mandatory field - please ensure to provide this information.</source>
        <comment>StatusRequiredFieldMissing</comment>
        <translation>Pflichtfeld - bitte geben Sie diese Information an.</translation>
    </message>
    <message>
        <source>Please choose another name, because this one is already in use.</source>
        <comment>StatusKeyFieldAlreadyExists</comment>
        <translation>Bitte wählen Sie einen anderen Namen, da dieser bereits verwendet wird.</translation>
    </message>
    <message>
        <source>The key field contains invalid chars; please use only A-Z, a-z, 0-9.</source>
        <comment>StatusKeyFieldInvalidFormat</comment>
        <translation>Das Schlüsselfeld enthält ungültige Zeichen; bitte verwenden Sie nur A-Z, a-z, 0-9.</translation>
    </message>
    <message>
        <source>Invalid e-mail address format detected; please try again.</source>
        <comment>StatusInvalidAddressFormat</comment>
        <translation>Ungültiges Format der E-Mail-Adresse erkannt; bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Adding record to the database...</source>
        <comment>StatusAddingRecord</comment>
        <translation>Datensatz wird zur Datenbank hinzugefügt...</translation>
    </message>
    <message>
        <source>Record successfully updated.</source>
        <comment>StatusRecordUpdated</comment>
        <translation>Datensatz erfolgreich aktualisiert.</translation>
    </message>
    <message>
        <source>Saved as:</source>
        <comment>StatusTemplateAdded</comment>
        <translation>Gespeichert als:</translation>
    </message>
    <message>
        <source>recipient selected.</source>
        <comment>StatusRecipientsSelectedSingular</comment>
        <translation>Empfänger ausgewählt.</translation>
    </message>
    <message>
        <source>Accessing the database; please wait...</source>
        <comment>PleaseWaitDBAccess</comment>
        <translation>Zugriff auf die Datenbank; bitte warten...</translation>
    </message>
    <message>
        <source>Record successfully deleted.</source>
        <comment>StatusRecordDeleted</comment>
        <translation>Datensatz erfolgreich gelöscht.</translation>
    </message>
    <message>
        <source>Marked profiles successfully deleted.</source>
        <comment>StatusProfilesDeleted</comment>
        <translation>Markierte Profile erfolgreich gelöscht.</translation>
    </message>
    <message>
        <source>Marked profiles successfully modified.</source>
        <comment>ProfilesModified</comment>
        <translation>Markierte Profile erfolgreich geändert.</translation>
    </message>
    <message>
        <source>All subscriptions for this list removed successfully.</source>
        <comment>StatusListAllSubscriptionsRemoved</comment>
        <translation>Alle Abonnements dieser Liste wurden erfolgreich entfernt.</translation>
    </message>
    <message>
        <source>All profiles are now successfully subscribed to this list.</source>
        <comment>StatusListAddedToAllProfiles</comment>
        <translation>Alle Profile sind jetzt erfolgreich in diese Liste eingetragen.</translation>
    </message>
    <message>
        <source>The mailing list has been duplicated successfully.</source>
        <comment>StatusListDuplicated</comment>
        <translation>Die Mailingliste wurde erfolgreich dupliziert.</translation>
    </message>
    <message>
        <source>All subscriptions have been merged successfully to the target list.</source>
        <comment>StatusListMerged</comment>
        <translation>Alle Abonnements wurden erfolgreich in die Zielliste übernommen.</translation>
    </message>
    <message>
        <source>Attachments have been exported successfully.</source>
        <comment>AttachmentsExported</comment>
        <translation>Die Anhänge wurden erfolgreich exportiert.</translation>
    </message>
    <message>
        <source>Mail body (text format)</source>
        <comment>TabMailBodies1</comment>
        <translation>Nachrichtentext (Textformat)</translation>
    </message>
    <message>
        <source>Mail body (HTML format)</source>
        <comment>TabMailBodies2</comment>
        <translation>Nachrichtentext (HTML-Format)</translation>
    </message>
    <message>
        <source>Attachments</source>
        <comment>Attachments</comment>
        <translation>Anhänge</translation>
    </message>
    <message>
        <source>bytes</source>
        <comment>SizeBytes</comment>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>HTML toolbox</source>
        <comment>LayoutHTML</comment>
        <translation>HTML-Werkzeuge</translation>
    </message>
    <message>
        <source>HTML tags</source>
        <comment>ButtonFormatHTMLMenu</comment>
        <translation>HTML-Tags</translation>
    </message>
    <message>
        <source>Build basic HTML structure</source>
        <comment>ButtonFormatHTMLStructure</comment>
        <translation>HTML-Grundgerüst erstellen</translation>
    </message>
    <message>
        <source>Import HTML file</source>
        <comment>ButtonFormatImportHTMLFile</comment>
        <translation>HTML-Datei importieren</translation>
    </message>
    <message>
        <source>Insert:</source>
        <comment>Insert</comment>
        <translation>Einfügen:</translation>
    </message>
    <message>
        <source>Image</source>
        <comment>ButtonFormatInsertImage</comment>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Link</source>
        <comment>ButtonFormatInsertLink</comment>
        <translation>Link</translation>
    </message>
    <message>
        <source>List</source>
        <comment>ButtonFormatInsertList</comment>
        <translation>Liste</translation>
    </message>
    <message>
        <source>Table</source>
        <comment>ButtonFormatInsertTable</comment>
        <translation>Tabelle</translation>
    </message>
    <message>
        <source>Colours</source>
        <comment>Colours</comment>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Fonts</source>
        <comment>Fonts</comment>
        <translation>Schrift</translation>
    </message>
    <message>
        <source>Preview</source>
        <comment>ButtonPreviewHTML</comment>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>E-mail address</source>
        <comment>EMailAddress</comment>
        <translation>E-Mail-Adresse</translation>
    </message>
    <message>
        <source>Salutation</source>
        <comment>Salutation</comment>
        <translation>Anrede</translation>
    </message>
    <message>
        <source>First name</source>
        <comment>FirstName</comment>
        <translation>Vorname</translation>
    </message>
    <message>
        <source>Last name</source>
        <comment>LastName</comment>
        <translation>Nachname</translation>
    </message>
    <message>
        <source>Custom field 1</source>
        <comment>CustomField1</comment>
        <translation>Zusatzfeld 1</translation>
    </message>
    <message>
        <source>Custom field 2</source>
        <comment>CustomField2</comment>
        <translation>Zusatzfeld 2</translation>
    </message>
    <message>
        <source>Custom field 3</source>
        <comment>CustomField3</comment>
        <translation>Zusatzfeld 3</translation>
    </message>
    <message>
        <source>Custom field 4</source>
        <comment>CustomField4</comment>
        <translation>Zusatzfeld 4</translation>
    </message>
    <message>
        <source>Custom field 5</source>
        <comment>CustomField5</comment>
        <translation>Zusatzfeld 5</translation>
    </message>
    <message>
        <source>Custom field 6</source>
        <comment>CustomField6</comment>
        <translation>Zusatzfeld 6</translation>
    </message>
    <message>
        <source>Subscribed lists</source>
        <comment>SubscribedLists</comment>
        <translation>Abonnierte Listen</translation>
    </message>
    <message>
        <source>Profile status</source>
        <comment>UserProfilestatus</comment>
        <translation>Profilstatus</translation>
    </message>
    <message>
        <source>Profile quality</source>
        <comment>ProfileQuality</comment>
        <translation>Profilqualität</translation>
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
        <source>List label</source>
        <comment>ListLabel</comment>
        <translation>Listenbezeichnung</translation>
    </message>
    <message>
        <source>Short description</source>
        <comment>ShortDescription</comment>
        <translation>Kurzbeschreibung</translation>
    </message>
    <message>
        <source>Disable e-mail based self-service remote user management.</source>
        <comment>InternalListComment</comment>
        <translation>E-Mail-basierte Self-Service-Benutzerverwaltung deaktivieren.</translation>
    </message>
    <message>
        <source>Allowed chars: A-Z, a-z, 0-9</source>
        <comment>AllowedCharsAZaz09</comment>
        <translation>Erlaubte Zeichen: A-Z, a-z, 0-9</translation>
    </message>
    <message>
        <source>Language label</source>
        <comment>LanguageLabel</comment>
        <translation>Sprachbezeichnung</translation>
    </message>
    <message>
        <source>Opt-in request</source>
        <comment>TabOptInRequestMail</comment>
        <translation>Opt-In-Anfrage</translation>
    </message>
    <message>
        <source>Welcome</source>
        <comment>TabWelcomeMail</comment>
        <translation>Willkommen</translation>
    </message>
    <message>
        <source>Opt-out request</source>
        <comment>TabOptOutRequestMail</comment>
        <translation>Opt-Out-Anfrage</translation>
    </message>
    <message>
        <source>Goodbye</source>
        <comment>TabGoodbyeMail</comment>
        <translation>Abschied</translation>
    </message>
    <message>
        <source>System</source>
        <comment>TabSystemMail</comment>
        <translation>System</translation>
    </message>
    <message>
        <source>Template label</source>
        <comment>TemplateLabel</comment>
        <translation>Vorlagenbezeichnung</translation>
    </message>
    <message>
        <source>Default subject line</source>
        <comment>DefaultSubject</comment>
        <translation>Standard-Betreffzeile</translation>
    </message>
    <message>
        <source>This system file cannot be added as an attachment to the mailing.</source>
        <comment>WindowNotificationNoSystemFileUploads</comment>
        <translation>Diese Systemdatei kann dem Mailing nicht als Anhang hinzugefügt werden.</translation>
    </message>
    <message>
        <source>File name</source>
        <comment>FileName</comment>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Open attachments</source>
        <comment>WindowConfirmExecuteAttachmentsHeadline</comment>
        <translation>Anhänge öffnen</translation>
    </message>
    <message>
        <source>Do you want to open all attachments of this mailing ?</source>
        <comment>WindowConfirmExecuteAllAttachments</comment>
        <translation>Möchten Sie alle Anhänge dieses Mailings öffnen ?</translation>
    </message>
    <message>
        <source>Which attachments do you want to open ?</source>
        <comment>WindowConfirmExecuteAttachmentsMessage</comment>
        <translation>Welche Anhänge möchten Sie öffnen ?</translation>
    </message>
    <message>
        <source>All</source>
        <comment>ExecuteAllAttachments</comment>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Selected</source>
        <comment>ExecuteSelectedOnly</comment>
        <translation>Ausgewählte</translation>
    </message>
    <message>
        <source>Do you want to export all attachments of this mailing to a folder on your computer ?</source>
        <comment>WindowConfirmExportAllAttachments</comment>
        <translation>Möchten Sie alle Anhänge dieses Mailings in einen Ordner auf Ihrem Computer exportieren ?</translation>
    </message>
    <message>
        <source>Save attachments</source>
        <comment>WindowConfirmExportAttachmentsHeadline</comment>
        <translation>Anhänge speichern</translation>
    </message>
    <message>
        <source>Which attachments do you want to save to a folder on your computer ?</source>
        <comment>WindowConfirmExportAttachmentsMessage</comment>
        <translation>Welche Anhänge möchten Sie in einem Ordner auf Ihrem Computer speichern ?</translation>
    </message>
    <message>
        <source>All</source>
        <comment>ExportAllAttachments</comment>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Selected</source>
        <comment>ExportSelectedOnly</comment>
        <translation>Ausgewählte</translation>
    </message>
    <message>
        <source>This task will remove all active subscriptions, including pending subscription requests.</source>
        <comment>WindowUnsubscribeListFromAllProfilesMessage</comment>
        <translation>Diese Aufgabe entfernt alle aktiven Abonnements, einschließlich ausstehender Abonnementanfragen.</translation>
    </message>
    <message>
        <source>If you proceed, some already sent command mails may lose their meanings.</source>
        <comment>WindowListGeneralWarningMessage</comment>
        <translation>Wenn Sie fortfahren, können bereits versendete Befehlsmails ihre Bedeutung verlieren.</translation>
    </message>
    <message>
        <source>At least two mailing lists must be present for this task.</source>
        <comment>WindowNotificationTwoListsRequiredMessage</comment>
        <translation>Für diese Aufgabe müssen mindestens zwei Mailinglisten vorhanden sein.</translation>
    </message>
    <message>
        <source>Merge mailing lists</source>
        <comment>WindowMergeListHeadline</comment>
        <translation>Mailinglisten zusammenführen</translation>
    </message>
    <message>
        <source>This mailing list is marked as an internal list. Self-service remote user management is disabled for such lists.</source>
        <comment>WindowNotificationInternalListMessage</comment>
        <translation>Diese Mailingliste ist als interne Liste markiert. Für solche Listen ist die Self-Service-Benutzerverwaltung deaktiviert.</translation>
    </message>
    <message>
        <source>At least one mailing list must be enabled for the self-service remote user management.</source>
        <comment>WindowNotificationNoPublicListMessage</comment>
        <translation>Mindestens eine Mailingliste muss für die Self-Service-Benutzerverwaltung freigegeben sein.</translation>
    </message>
    <message>
        <source>Not recommended for lists sending scheduled mailings on relative dates.</source>
        <comment>OptOutSchedulerNote</comment>
        <translation>Nicht empfohlen für Listen mit Mailings zu relativen Terminen.</translation>
    </message>
    <message>
        <source>Invitation to join &lt;.ListLabel&gt;</source>
        <comment>InvitationSubject</comment>
        <translation>Einladung zu &lt;.ListLabel&gt;</translation>
    </message>
    <message>
        <source>We invite you to join our mailing list &lt;.ListLabel&gt;:

&lt;.ListDescription&gt;

If you want to subscribe to this list, please click here:
€1€

We are looking forward to meeting you on our mailing list soon ! :-)</source>
        <comment>InvitationBodyText</comment>
        <translation>Wir laden Sie ein, unserer Mailingliste &lt;.ListLabel&gt; beizutreten:

&lt;.ListDescription&gt;

Wenn Sie diese Liste abonnieren möchten, klicken Sie bitte hier:
€1€

Wir freuen uns, Sie bald auf unserer Mailingliste begrüßen zu dürfen ! :-)</translation>
    </message>
    <message>
        <source>We invite you to join our mailing list &lt;.ListLabel&gt;:&lt;br&gt;
&lt;br&gt;
&lt;.ListDescription&gt;&lt;br&gt;
&lt;br&gt;
If you want to subscribe to this list, please click here:&lt;br&gt;
€1€&lt;br&gt;
&lt;br&gt;
We are looking forward to meeting you on our mailing list soon ! :-)&lt;br&gt;</source>
        <comment>InvitationBodyHTML</comment>
        <translation>Wir laden Sie ein, unserer Mailingliste &lt;.ListLabel&gt; beizutreten:&lt;br&gt;
&lt;br&gt;
&lt;.ListDescription&gt;&lt;br&gt;
&lt;br&gt;
Wenn Sie diese Liste abonnieren möchten, klicken Sie bitte hier:&lt;br&gt;
€1€&lt;br&gt;
&lt;br&gt;
Wir freuen uns, Sie bald auf unserer Mailingliste begrüßen zu dürfen ! :-)&lt;br&gt;</translation>
    </message>
    <message>
        <source>Yes, I want to subscribe now !</source>
        <comment>AcceptInvitation</comment>
        <translation>Ja, ich möchte mich jetzt anmelden !</translation>
    </message>
    <message>
        <source>Text module: Remove from list</source>
        <comment>ListRemovalModule</comment>
        <translation>Textbaustein: Aus Liste austragen</translation>
    </message>
    <message>
        <source>Click on the following link to unsubscribe from this list:</source>
        <comment>ClickHereRemoval1</comment>
        <translation>Klicken Sie auf den folgenden Link, um sich aus dieser Liste auszutragen:</translation>
    </message>
    <message>
        <source>Click here to get removed from this list !</source>
        <comment>ClickHereRemoval2</comment>
        <translation>Klicken Sie hier, um aus dieser Liste entfernt zu werden !</translation>
    </message>
    <message>
        <source>Alternatively, you may send an e-mail to</source>
        <comment>AlternativeRemovalText1</comment>
        <translation>Alternativ können Sie eine E-Mail senden an</translation>
    </message>
    <message>
        <source>and put the following line of text into its subject:</source>
        <comment>AlternativeRemovalText2</comment>
        <translation>und die folgende Textzeile in den Betreff schreiben:</translation>
    </message>
    <message>
        <source>TAB/CRLF is the recommended format to export data; other available formats are intended for third party applications.</source>
        <comment>InfoDataExportFormats</comment>
        <translation>TAB/CRLF ist das empfohlene Format für den Datenexport; die übrigen Formate sind für Anwendungen von Drittanbietern gedacht.</translation>
    </message>
    <message>
        <source>Use the intelligent detection algorithm for unstructured source data or import entire record sets as TAB/CRLF-formatted files.</source>
        <comment>InfoDataImportChoices</comment>
        <translation>Verwenden Sie die intelligente Erkennung für unstrukturierte Quelldaten oder importieren Sie vollständige Datensätze als TAB/CRLF-formatierte Dateien.</translation>
    </message>
    <message>
        <source>Profile data</source>
        <comment>TabProfileMail</comment>
        <translation>Profildaten</translation>
    </message>
    <message>
        <source>Exceptions</source>
        <comment>TabErrorMessages</comment>
        <translation>Fehlermeldungen</translation>
    </message>
    <message>
        <source>E-mail message body (text format)</source>
        <comment>MailBodyText</comment>
        <translation>E-Mail-Nachrichtentext (Textformat)</translation>
    </message>
    <message>
        <source>Load preset...</source>
        <comment>LoadPreset</comment>
        <translation>Vorgabe laden...</translation>
    </message>
    <message>
        <source>The current entry will be replaced by the default text. Do you want to proceed ?</source>
        <comment>WindowConfirmReplaceLanguageDefaultText</comment>
        <translation>Der aktuelle Eintrag wird durch den Standardtext ersetzt. Möchten Sie fortfahren ?</translation>
    </message>
    <message>
        <source>This task cannot be performed on the selected tab.</source>
        <comment>WindowNotificationIllogicalActionForTabMessage</comment>
        <translation>Diese Aufgabe kann auf der ausgewählten Registerkarte nicht ausgeführt werden.</translation>
    </message>
    <message>
        <source>Important note about this task !</source>
        <comment>WindowTaskNoteHeadline</comment>
        <translation>Wichtiger Hinweis zu dieser Aufgabe !</translation>
    </message>
    <message>
        <source>Send message preview</source>
        <comment>WindowNotificationSendPreviewHeadline</comment>
        <translation>Nachrichtenvorschau senden</translation>
    </message>
    <message>
        <source>Self-service: Send profile data mail to user</source>
        <comment>SendProfileDataSystemMail</comment>
        <translation>Self-Service: Profildaten-Mail an den Benutzer senden</translation>
    </message>
    <message>
        <source>Self-service: Send welcome mail for each subscribed list to user</source>
        <comment>SendWelcomeSystemMail</comment>
        <translation>Self-Service: Willkommensmail für jede abonnierte Liste an den Benutzer senden</translation>
    </message>
    <message>
        <source>Send status message (welcome)</source>
        <comment>WindowNotificationSendWelcomeMailHeadline</comment>
        <translation>Statusnachricht senden (Willkommen)</translation>
    </message>
    <message>
        <source>Do you want to notify the user about this action ?</source>
        <comment>WindowNotificationSendWelcomeMailMessage</comment>
        <translation>Möchten Sie den Benutzer über diese Aktion benachrichtigen ?</translation>
    </message>
    <message>
        <source>Send status message (goodbye)</source>
        <comment>WindowNotificationSendGoodbyeMailHeadline</comment>
        <translation>Statusnachricht senden (Abschied)</translation>
    </message>
    <message>
        <source>Do you want to notify the user about this action ?</source>
        <comment>WindowNotificationSendGoodbyeMailMessage</comment>
        <translation>Möchten Sie den Benutzer über diese Aktion benachrichtigen ?</translation>
    </message>
    <message>
        <source>Do you really want to perform this task ?</source>
        <comment>WindowPerformTaskUnsavedRecordHeadline</comment>
        <translation>Möchten Sie diese Aufgabe wirklich ausführen ?</translation>
    </message>
    <message>
        <source>Edit the selected record or choose another one.</source>
        <comment>StatusEditRecord</comment>
        <translation>Bearbeiten Sie den ausgewählten Datensatz oder wählen Sie einen anderen aus.</translation>
    </message>
    <message>
        <source>Database search results</source>
        <comment>WindowNotificationSearchHeadline</comment>
        <translation>Ergebnisse der Datenbanksuche</translation>
    </message>
    <message>
        <source>No list subscription</source>
        <comment>ImportWithoutList</comment>
        <translation>Kein Listenabonnement</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <comment>PleaseWaitDBAccessShort</comment>
        <translation>Bitte warten...</translation>
    </message>
    <message>
        <source>recipients selected.</source>
        <comment>StatusRecipientsSelectedPlural</comment>
        <translation>Empfänger ausgewählt.</translation>
    </message>
    <message>
        <source>Validating link. Please be patient...</source>
        <comment>ValidatingLink</comment>
        <translation>Link wird überprüft. Bitte haben Sie etwas Geduld...</translation>
    </message>
    <message>
        <source>Coupon code</source>
        <comment>CouponCode</comment>
        <translation>Gutscheincode</translation>
    </message>
    <message>
        <source>sched.</source>
        <comment>SchedulerShort</comment>
        <translation>zeitg.</translation>
    </message>
    <message>
        <source>No network connection detected.</source>
        <comment>OverallStatsNoNetworkConnection</comment>
        <translation>Keine Netzwerkverbindung erkannt.</translation>
    </message>
    <message>
        <source>Please wait for the current task to complete or terminate it first manually (click on „Cancel“ button).</source>
        <comment>WindowNotificationCancelTaskFirstMessage</comment>
        <translation>Bitte warten Sie, bis die aktuelle Aufgabe abgeschlossen ist, oder beenden Sie sie zuerst manuell (Klick auf die Schaltfläche „Abbrechen“).</translation>
    </message>
    <message>
        <source>Subscriptions</source>
        <comment>ListSubscriptions</comment>
        <translation>Anmeldungen</translation>
    </message>
    <message>
        <source>Cancellations</source>
        <comment>ListCancellations</comment>
        <translation>Abmeldungen</translation>
    </message>
    <message>
        <source>Requests</source>
        <comment>ProfileRequests</comment>
        <translation>Anfragen</translation>
    </message>
    <message>
        <source>Changes</source>
        <comment>ProfileChanges</comment>
        <translation>Änderungen</translation>
    </message>
    <message>
        <source>Deletions</source>
        <comment>ProfileDeletions</comment>
        <translation>Löschungen</translation>
    </message>
    <message>
        <source>refused mails</source>
        <comment>SecurityAlerts</comment>
        <translation>abgewiesene Mails</translation>
    </message>
    <message>
        <source>Please don't forget to allow access to user profiles (see self-service remote user management settings for details).</source>
        <comment>WindowNotificationSelfServiceProfileAccessDisabled</comment>
        <translation>Bitte vergessen Sie nicht, den Zugriff auf Benutzerprofile zu erlauben (Einzelheiten in den Einstellungen der Self-Service-Benutzerverwaltung).</translation>
    </message>
    <message>
        <source>Please don't forget to enable the self-service remote user management feature in software preferences.</source>
        <comment>WindowNotificationSelfServiceDisabled</comment>
        <translation>Bitte vergessen Sie nicht, die Self-Service-Benutzerverwaltung in den Programmeinstellungen zu aktivieren.</translation>
    </message>
    <message>
        <source>If you reset the last execution date, the scheduler will send mailings that are due today again.</source>
        <comment>WindowResetSchedulerDateMessage</comment>
        <translation>Wenn Sie das letzte Ausführungsdatum zurücksetzen, versendet der Zeitplaner die heute fälligen Mailings erneut.</translation>
    </message>
    <message>
        <source>The last execution date of the scheduler has been reset.</source>
        <comment>SchedulerDateReset</comment>
        <translation>Das letzte Ausführungsdatum des Zeitplaners wurde zurückgesetzt.</translation>
    </message>
    <message>
        <source>Task successfully completed !</source>
        <comment>WindowNotificationSetPasswordHeadline</comment>
        <translation>Aufgabe erfolgreich abgeschlossen !</translation>
    </message>
    <message>
        <source>The new password has been set. It will be requested next time the software launches.</source>
        <comment>WindowNotificationPasswordChangedMessage</comment>
        <translation>Das neue Passwort wurde festgelegt. Es wird beim nächsten Start der Software abgefragt.</translation>
    </message>
    <message>
        <source>The default security level has been applied. No password is required when launching the software.</source>
        <comment>WindowNotificationPasswordResetMessage</comment>
        <translation>Die Standard-Sicherheitsstufe wurde angewendet. Beim Start der Software ist kein Passwort erforderlich.</translation>
    </message>
    <message>
        <source>Open assistant...</source>
        <comment>ButtonHTMLMailingAssistant</comment>
        <translation>Assistent öffnen...</translation>
    </message>
    <message>
        <source>All unsaved changes on the current project will be lost. Do you want to proceed ?</source>
        <comment>WindowConfirmHTMLNewsletterNewPage</comment>
        <translation>Alle nicht gespeicherten Änderungen am aktuellen Projekt gehen verloren. Möchten Sie fortfahren ?</translation>
    </message>
    <message>
        <source>Your current mail body will be replaced.</source>
        <comment>WindowConfirmOverwriteHTMLBodyMessage</comment>
        <translation>Ihr aktueller Nachrichtentext wird ersetzt.</translation>
    </message>
    <message>
        <source>Plain text format available</source>
        <comment>WindowConfirmUseTranscriptedTextBodyHeadline</comment>
        <translation>Reines Textformat verfügbar</translation>
    </message>
    <message>
        <source>A transcript of the HTML mailing is available. Do you want to use it as the text version of the mail body ?</source>
        <comment>WindowConfirmUseTranscriptedTextBodyMessage</comment>
        <translation>Eine Textfassung des HTML-Mailings ist verfügbar. Möchten Sie sie als Textversion des Nachrichtentexts verwenden ?</translation>
    </message>
    <message>
        <source>Save mailing project file</source>
        <comment>WindowNotificationSaveHTMLPageHeadline</comment>
        <translation>Mailing-Projektdatei speichern</translation>
    </message>
    <message>
        <source>Do you want to save the mailing project file for later processing (or when used as a template) ?</source>
        <comment>WindowNotificationSaveHTMLPageMessage</comment>
        <translation>Möchten Sie die Mailing-Projektdatei zur späteren Bearbeitung (oder zur Verwendung als Vorlage) speichern ?</translation>
    </message>
    <message>
        <source>Unable to load the mailing project file !</source>
        <comment>WindowHTMLAssistantLoadErrorHeadline</comment>
        <translation>Die Mailing-Projektdatei kann nicht geladen werden !</translation>
    </message>
    <message>
        <source>The file appears being broken or uses an unsupported format.</source>
        <comment>WindowHTMLAssistantLoadErrorMessage</comment>
        <translation>Die Datei scheint beschädigt zu sein oder verwendet ein nicht unterstütztes Format.</translation>
    </message>
    <message>
        <source>Unable to save the mailing project file !</source>
        <comment>WindowHTMLAssistantSaveErrorHeadline</comment>
        <translation>Die Mailing-Projektdatei kann nicht gespeichert werden !</translation>
    </message>
    <message>
        <source>The mailing project file cannot be saved. Please check the integrity of your file system.</source>
        <comment>WindowHTMLAssistantSaveErrorMessage</comment>
        <translation>Die Mailing-Projektdatei kann nicht gespeichert werden. Bitte überprüfen Sie die Integrität Ihres Dateisystems.</translation>
    </message>
    <message>
        <source>It’s not possible to save an empty page.</source>
        <comment>WindowHTMLAssistantNothingToSaveMessage</comment>
        <translation>Eine leere Seite kann nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>Unable to export data !</source>
        <comment>WindowHTMLAssistantExportErrorHeadline</comment>
        <translation>Daten können nicht exportiert werden !</translation>
    </message>
    <message>
        <source>It’s not possible to export data from an empty page.</source>
        <comment>WindowHTMLAssistantExportErrorMessage</comment>
        <translation>Aus einer leeren Seite können keine Daten exportiert werden.</translation>
    </message>
    <message>
        <source>There are no contents on this page. Please add one element first to continue.</source>
        <comment>WindowNotificationNoPageElementsFoundMessage</comment>
        <translation>Diese Seite hat keinen Inhalt. Bitte fügen Sie zuerst ein Element hinzu, um fortzufahren.</translation>
    </message>
    <message>
        <source>Made changes to the mailing project file have not been saved yet.</source>
        <comment>WindowDiscardHTMLEditorWindowMessage</comment>
        <translation>Änderungen an der Mailing-Projektdatei wurden noch nicht gespeichert.</translation>
    </message>
    <message>
        <source>No hyperlinks found; please check your settings and try again.</source>
        <comment>WindowNotificationHTMLEditorNoLinksFoundMessage</comment>
        <translation>Keine Hyperlinks gefunden; bitte überprüfen Sie Ihre Einstellungen und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Do you want to add a new field ?</source>
        <comment>WindowAddFieldHeadline</comment>
        <translation>Möchten Sie ein neues Feld hinzufügen ?</translation>
    </message>
    <message>
        <source>Do you want to load the selected field ?</source>
        <comment>WindowLoadFieldHeadline</comment>
        <translation>Möchten Sie das ausgewählte Feld laden ?</translation>
    </message>
    <message>
        <source>Do you really want to delete this entry ?</source>
        <comment>WindowDeleteFieldHeadline</comment>
        <translation>Möchten Sie diesen Eintrag wirklich löschen ?</translation>
    </message>
    <message>
        <source>The field will be permanently removed. Please note that this action cannot be undone.</source>
        <comment>WindowDeleteFieldMessage</comment>
        <translation>Das Feld wird endgültig entfernt. Bitte beachten Sie, dass dies nicht rückgängig gemacht werden kann.</translation>
    </message>
    <message>
        <source>Information about managed user profiles:</source>
        <comment>OverallStatsUserProfilesOverview</comment>
        <translation>Informationen über die verwalteten Benutzerprofile:</translation>
    </message>
    <message>
        <source>total profile is stored in database...</source>
        <comment>OverallStatsTotalProfile</comment>
        <translation>Profil ist insgesamt in der Datenbank gespeichert...</translation>
    </message>
    <message>
        <source>total profiles are stored in database...</source>
        <comment>OverallStatsTotalProfiles</comment>
        <translation>Profile sind insgesamt in der Datenbank gespeichert...</translation>
    </message>
    <message>
        <source>active profile</source>
        <comment>OverallStatsActiveProfile</comment>
        <translation>aktives Profil</translation>
    </message>
    <message>
        <source>active profiles</source>
        <comment>OverallStatsActiveProfiles</comment>
        <translation>aktive Profile</translation>
    </message>
    <message>
        <source>disabled/blocked profile</source>
        <comment>OverallStatsOtherProfile</comment>
        <translation>deaktiviertes/gesperrtes Profil</translation>
    </message>
    <message>
        <source>disabled/blocked profiles</source>
        <comment>OverallStatsOtherProfiles</comment>
        <translation>deaktivierte/gesperrte Profile</translation>
    </message>
    <message>
        <source>of total profiles</source>
        <comment>OverallStatsOfTotalProfiles</comment>
        <translation>aller Profile</translation>
    </message>
    <message>
        <source>new profile has been added during the last 30 days.</source>
        <comment>OverallStatsNewProfileSince30Days</comment>
        <translation>neues Profil wurde in den letzten 30 Tagen hinzugefügt.</translation>
    </message>
    <message>
        <source>new profiles have been added during the last 30 days.</source>
        <comment>OverallStatsNewProfilesSince30Days</comment>
        <translation>neue Profile wurden in den letzten 30 Tagen hinzugefügt.</translation>
    </message>
    <message>
        <source>profile has been updated during the last 30 days.</source>
        <comment>OverallStatsUpdatedProfileSince30Days</comment>
        <translation>Profil wurde in den letzten 30 Tagen aktualisiert.</translation>
    </message>
    <message>
        <source>profiles have been updated during the last 30 days.</source>
        <comment>OverallStatsUpdatedProfilesSince30Days</comment>
        <translation>Profile wurden in den letzten 30 Tagen aktualisiert.</translation>
    </message>
    <message>
        <source>Information about available mailing lists and languages:</source>
        <comment>OverallStatsListsLanguagesOverview</comment>
        <translation>Informationen über verfügbare Mailinglisten und Sprachen:</translation>
    </message>
    <message>
        <source>mailing list</source>
        <comment>OverallStatsTotalMailingList</comment>
        <translation>Mailingliste</translation>
    </message>
    <message>
        <source>mailing lists</source>
        <comment>OverallStatsTotalMailingLists</comment>
        <translation>Mailinglisten</translation>
    </message>
    <message>
        <source>configured for internal use</source>
        <comment>OverallStatsInternalLists</comment>
        <translation>für die interne Verwendung eingerichtet</translation>
    </message>
    <message>
        <source>language:</source>
        <comment>OverallStatsLanguage</comment>
        <translation>Sprache:</translation>
    </message>
    <message>
        <source>languages:</source>
        <comment>OverallStatsLanguages</comment>
        <translation>Sprachen:</translation>
    </message>
    <message>
        <source>set as default language.</source>
        <comment>OverallStatsDefaultLanguage</comment>
        <translation>als Standardsprache festgelegt.</translation>
    </message>
    <message>
        <source>Information about list subscriptions:</source>
        <comment>OverallStatsSubscriptionsOverview</comment>
        <translation>Informationen über Listenabonnements:</translation>
    </message>
    <message>
        <source>total mailing list entry...</source>
        <comment>OverallStatsTotalSubscription</comment>
        <translation>Mailinglisten-Eintrag insgesamt...</translation>
    </message>
    <message>
        <source>total mailing list entries...</source>
        <comment>OverallStatsTotalSubscriptions</comment>
        <translation>Mailinglisten-Einträge insgesamt...</translation>
    </message>
    <message>
        <source>subscription</source>
        <comment>OverallStatsSubscription</comment>
        <translation>Abonnement</translation>
    </message>
    <message>
        <source>subscriptions</source>
        <comment>OverallStatsSubscriptions</comment>
        <translation>Abonnements</translation>
    </message>
    <message>
        <source>subscriptions for each user profile</source>
        <comment>OverallStatsSubscriptionsForEachProfile</comment>
        <translation>Abonnements je Benutzerprofil</translation>
    </message>
    <message>
        <source>waiting for opt-in</source>
        <comment>OverallStatsOptInWaiters</comment>
        <translation>warten auf Opt-In</translation>
    </message>
    <message>
        <source>waiting for opt-out</source>
        <comment>OverallStatsOptOutWaiters</comment>
        <translation>warten auf Opt-Out</translation>
    </message>
    <message>
        <source>Information about the self-service remote user management feature:</source>
        <comment>OverallStatsSelfServiceOverview</comment>
        <translation>Informationen über die Self-Service-Benutzerverwaltung:</translation>
    </message>
    <message>
        <source>Self-service remote user management is enabled</source>
        <comment>SelfServiceEnabled</comment>
        <translation>Die Self-Service-Benutzerverwaltung ist aktiviert</translation>
    </message>
    <message>
        <source>Self-service remote user management is disabled</source>
        <comment>SelfServiceDisabled</comment>
        <translation>Die Self-Service-Benutzerverwaltung ist deaktiviert</translation>
    </message>
    <message>
        <source>start interval</source>
        <comment>RunsAutomaticallyEvery</comment>
        <translation>Startintervall</translation>
    </message>
    <message>
        <source>minutes</source>
        <comment>Minutes</comment>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>manual execution only</source>
        <comment>SelfServiceManualExecutionOnly</comment>
        <translation>nur manuelle Ausführung</translation>
    </message>
    <message>
        <source>The scheduler is enabled.</source>
        <comment>SchedulerEnabled</comment>
        <translation>Der Zeitplaner ist aktiviert.</translation>
    </message>
    <message>
        <source>The scheduler is disabled.</source>
        <comment>SchedulerDisabled</comment>
        <translation>Der Zeitplaner ist deaktiviert.</translation>
    </message>
    <message>
        <source>Last update</source>
        <comment>OverallStatsLastUpdate</comment>
        <translation>Letzte Aktualisierung</translation>
    </message>
    <message>
        <source>Ready to use.</source>
        <comment>OverallStatsReadyToUse</comment>
        <translation>Bereit.</translation>
    </message>
    <message>
        <source>Not ready to use: the database file %1 cannot be used.</source>
        <comment>OverallStatsDatabaseUnusable</comment>
        <translation>Nicht einsatzbereit: Die Datenbankdatei %1 kann nicht verwendet werden.</translation>
    </message>
    <message>
        <source>Restore it from a backup in the preferences, then start the software again.</source>
        <comment>OverallStatsDatabaseUnusableHint</comment>
        <translation>Stellen Sie sie in den Einstellungen aus einer Sicherung wieder her und starten Sie die Software danach neu.</translation>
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
        <source>     * Unsaved scheduler changes.</source>
        <comment>UnsavedActionScheduler</comment>
        <translation>     * Nicht gespeicherte Änderungen am Zeitplaner.</translation>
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
        <source>returned mails</source>
        <comment>ReturnedMails</comment>
        <translation>unzustellbare Mails</translation>
    </message>
    <message>
        <source>mails of unknown type</source>
        <comment>UnknownCommandMails</comment>
        <translation>Mails unbekannter Art</translation>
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
    <message>
        <source>Currently running an other task !</source>
        <comment>WindowNotificationOtherTaskRunningHeadline</comment>
        <translation>Eine andere Aufgabe läuft gerade !</translation>
    </message>
    <message>
        <source>I'm already performing a task in the background. Please wait until it has been completed.</source>
        <comment>WindowNotificationOtherTaskRunningMessage</comment>
        <translation>Ich führe bereits eine Aufgabe im Hintergrund aus. Bitte warten Sie, bis sie abgeschlossen ist.</translation>
    </message>
    <message>
        <source>No network connection available !</source>
        <comment>WindowNotificationDisconnectedFromNetworkHeadline</comment>
        <translation>Keine Netzwerkverbindung verfügbar !</translation>
    </message>
    <message>
        <source>Please connect your computer to the network first and then try calling this task again.</source>
        <comment>WindowNotificationDisconnectedFromNetworkMessage</comment>
        <translation>Bitte verbinden Sie Ihren Computer zuerst mit dem Netzwerk und rufen Sie diese Aufgabe dann erneut auf.</translation>
    </message>
    <message>
        <source>The current record has been modified. If you proceed, these changes may get overwritten.</source>
        <comment>WindowConfirmStartTaskMessage</comment>
        <translation>Der aktuelle Datensatz wurde geändert. Wenn Sie fortfahren, werden diese Änderungen möglicherweise überschrieben.</translation>
    </message>
    <message>
        <source>Validate links...</source>
        <comment>ValidateLinks</comment>
        <translation>Links überprüfen...</translation>
    </message>
    <message>
        <source>Validation of hyperlinks</source>
        <comment>WindowNotificationLinkValidationHeadline</comment>
        <translation>Überprüfung der Hyperlinks</translation>
    </message>
    <message>
        <source>No hyperlinks found; please check your mailing try again.</source>
        <comment>WindowNotificationNoLinksFoundMessage</comment>
        <translation>Keine Hyperlinks gefunden; bitte überprüfen Sie Ihr Mailing und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Validating links. Please be patient...</source>
        <comment>ValidatingLinks</comment>
        <translation>Links werden überprüft. Bitte haben Sie etwas Geduld...</translation>
    </message>
    <message>
        <source>The task has been successfully completed.</source>
        <comment>TaskCompleted</comment>
        <translation>Die Aufgabe wurde erfolgreich abgeschlossen.</translation>
    </message>
    <message>
        <source>The server is not responding or your network connection is down.</source>
        <comment>ServerNotRespondingNetworkDown</comment>
        <translation>Der Server antwortet nicht oder Ihre Netzwerkverbindung ist unterbrochen.</translation>
    </message>
    <message>
        <source>Send preview to administrator</source>
        <comment>SendPreview</comment>
        <translation>Vorschau an den Administrator senden</translation>
    </message>
    <message>
        <source>Send preview (of active tab) to administrator</source>
        <comment>SendPreviewActiveTab</comment>
        <translation>Vorschau (der aktiven Registerkarte) an den Administrator senden</translation>
    </message>
    <message>
        <source>Save as template</source>
        <comment>SaveMailingAsTemplate</comment>
        <translation>Als Vorlage speichern</translation>
    </message>
    <message>
        <source>Conditional statement...</source>
        <comment>ConditionalStatementsTool</comment>
        <translation>Bedingte Anweisung...</translation>
    </message>
    <message>
        <source>There occurred a database error while updating the record.</source>
        <comment>StatusRecordUpdateFailed</comment>
        <translation>Beim Aktualisieren des Datensatzes ist ein Datenbankfehler aufgetreten.</translation>
    </message>
    <message>
        <source>This record no longer exists; your changes were not saved.</source>
        <comment>StatusRecordGoneNotSaved</comment>
        <translation>Dieser Datensatz existiert nicht mehr; Ihre Änderungen wurden nicht gespeichert.</translation>
    </message>
    <message>
        <source>This record no longer exists; it was deleted in the meantime.</source>
        <comment>StatusRecordNoLongerExists</comment>
        <translation>Dieser Datensatz existiert nicht mehr; er wurde inzwischen gelöscht.</translation>
    </message>
    <message>
        <source>The command that was waiting has been dropped: the form now shows another record.</source>
        <comment>StatusWaitingCommandDropped</comment>
        <translation>Der wartende Befehl wurde verworfen: Das Formular zeigt jetzt einen anderen Datensatz.</translation>
    </message>
    <message>
        <source>Marked records successfully deleted.</source>
        <comment>StatusRecordsDeleted</comment>
        <translation>Markierte Datensätze erfolgreich gelöscht.</translation>
    </message>
    <message>
        <source>Do you really want to delete these records ?</source>
        <comment>WindowDeleteRecordsHeadline</comment>
        <translation>Möchten Sie diese Datensätze wirklich löschen ?</translation>
    </message>
    <message>
        <source>The records are permanently deleted. Please note that this action cannot be undone.</source>
        <comment>WindowDeleteRecordsMessage</comment>
        <translation>Die Datensätze werden endgültig gelöscht. Bitte beachten Sie, dass dies nicht rückgängig gemacht werden kann.</translation>
    </message>
    <message>
        <source>Associated scheduled mailings found !</source>
        <comment>WindowNotificationAssociatedScheduledMailingsHeadline</comment>
        <translation>Zugehörige zeitgesteuerte Mailings gefunden !</translation>
    </message>
    <message>
        <source>If you continue, all mailings matching this list will be removed from the scheduler.</source>
        <comment>WindowNotificationAssociatedScheduledMailingsMessage</comment>
        <translation>Wenn Sie fortfahren, werden alle Mailings für diese Liste aus dem Zeitplaner entfernt.</translation>
    </message>
    <message>
        <source>Please be aware that all pending subscription confirmation requests of this list will be removed.</source>
        <comment>WindowListEditRecordWarningMessage</comment>
        <translation>Bitte beachten Sie, dass alle ausstehenden Bestätigungsanfragen für Abonnements dieser Liste entfernt werden.</translation>
    </message>
    <message>
        <source>Missing command tags</source>
        <comment>WindowNotificationMissingCommandTagsHeadline</comment>
        <translation>Fehlende Befehls-Tags</translation>
    </message>
    <message>
        <source>Resume delivery</source>
        <comment>WindowNotificationResumeMailingHeadline</comment>
        <translation>Versand fortsetzen</translation>
    </message>
    <message>
        <source>This task cannot be performed, because the mailing has been already completed successfully.</source>
        <comment>WindowNotificationAlreadyCompletedMailingMessage</comment>
        <translation>Diese Aufgabe kann nicht ausgeführt werden, da das Mailing bereits erfolgreich abgeschlossen wurde.</translation>
    </message>
    <message>
        <source>Please create a container (like a ZIP archive) for folder-typed files first and then add this container as attachment to the mailing.</source>
        <comment>WindowNotificationNoFolderUploads</comment>
        <translation>Bitte erstellen Sie für Ordner zuerst einen Container (z. B. ein ZIP-Archiv) und fügen Sie dann diesen Container als Anhang zum Mailing hinzu.</translation>
    </message>
    <message>
        <source>Backup files are incomplete !</source>
        <comment>WindowNotificationBackupIncompleteHeadline</comment>
        <translation>Die Sicherungsdateien sind unvollständig !</translation>
    </message>
    <message>
        <source>The backup is partially incomplete. In order to ensure data integrity, this backup can't be used for restoring data.</source>
        <comment>WindowNotificationBackupIncompleteMessage</comment>
        <translation>Die Sicherung ist teilweise unvollständig. Um die Datenintegrität zu gewährleisten, kann diese Sicherung nicht zur Wiederherstellung verwendet werden.</translation>
    </message>
    <message>
        <source>Running background tasks detected !</source>
        <comment>WindowNotificationBackupRunningThreadsHeadline</comment>
        <translation>Laufende Hintergrundaufgaben erkannt !</translation>
    </message>
    <message>
        <source>There are tasks running in the background, which require database access. Please quit these tasks first before restoring data from backups.</source>
        <comment>WindowNotificationBackupRunningThreadsMessage</comment>
        <translation>Im Hintergrund laufen Aufgaben, die auf die Datenbank zugreifen. Bitte beenden Sie diese Aufgaben zuerst, bevor Sie Daten aus Sicherungen wiederherstellen.</translation>
    </message>
    <message>
        <source>Do you want to restore the database backups ?</source>
        <comment>WindowConfirmRestoreBackupHeadline</comment>
        <translation>Möchten Sie die Datenbanksicherungen wiederherstellen ?</translation>
    </message>
    <message>
        <source>The currently active databases will get overwritten by the backup files, which will result in losing their contents.</source>
        <comment>WindowConfirmRestoreBackupMessage</comment>
        <translation>Die derzeit aktiven Datenbanken werden durch die Sicherungsdateien überschrieben, wodurch ihr Inhalt verloren geht.</translation>
    </message>
    <message>
        <source>In order to complete the backup procedure, the software must quit now. You can restart the software immediately.</source>
        <comment>WindowNotificationRestartSoftwareAfterBackupMessage</comment>
        <translation>Um die Wiederherstellung abzuschließen, muss die Software jetzt beendet werden. Sie können die Software sofort wieder starten.</translation>
    </message>
    <message>
        <source>Do you really want to clean up the mail account ?</source>
        <comment>WindowCleanMailAccountHeadline</comment>
        <translation>Möchten Sie das Mailkonto wirklich bereinigen ?</translation>
    </message>
    <message>
        <source>All messages will be removed from the inbox. Please note that this action cannot be undone.</source>
        <comment>WindowCleanMailAccountMessage</comment>
        <translation>Alle Nachrichten werden aus dem Posteingang entfernt. Bitte beachten Sie, dass dies nicht rückgängig gemacht werden kann.</translation>
    </message>
    <message>
        <source>Do you really want to clean up the mail database ?</source>
        <comment>WindowCleanInternalMailDBHeadline</comment>
        <translation>Möchten Sie die Mail-Datenbank wirklich bereinigen ?</translation>
    </message>
    <message>
        <source>All messages waiting in the outgoing mail queue will be deleted. Please note that this action cannot be undone.</source>
        <comment>WindowCleanInternalMailDBMessage</comment>
        <translation>Alle Nachrichten in der Warteschlange für ausgehende Mails werden gelöscht. Bitte beachten Sie, dass dies nicht rückgängig gemacht werden kann.</translation>
    </message>
    <message>
        <source>Do you really want to delete this entry ?</source>
        <comment>WindowConfirmDeleteEntryHeadline</comment>
        <translation>Möchten Sie diesen Eintrag wirklich löschen ?</translation>
    </message>
    <message>
        <source>The selected entry will be deleted from the list.</source>
        <comment>WindowConfirmDeleteEntryMessage</comment>
        <translation>Der ausgewählte Eintrag wird aus der Liste gelöscht.</translation>
    </message>
    <message>
        <source>Yes, remove entry</source>
        <comment>ButtonConfirmDeleteEntry</comment>
        <translation>Ja, Eintrag entfernen</translation>
    </message>
    <message>
        <source>Self-service remote user management mailing list options</source>
        <comment>SelfServiceListOptions</comment>
        <translation>Mailinglisten-Optionen der Self-Service-Benutzerverwaltung</translation>
    </message>
    <message>
        <source>Send "Welcome" mail</source>
        <comment>ListOptionSendWelcome</comment>
        <translation>"Willkommen"-Mail senden</translation>
    </message>
    <message>
        <source>Send "Goodbye" mail</source>
        <comment>ListOptionSendGoodbye</comment>
        <translation>"Abschied"-Mail senden</translation>
    </message>
    <message>
        <source>Require opt-out to unsubscribe from this list</source>
        <comment>ListOptionRequireOptOut</comment>
        <translation>Opt-Out zum Austragen aus dieser Liste verlangen</translation>
    </message>
    <message>
        <source>Use as internal list</source>
        <comment>InternalList</comment>
        <translation>Als interne Liste verwenden</translation>
    </message>
    <message>
        <source>(default language)</source>
        <comment>DefaultLanguage</comment>
        <translation>(Standardsprache)</translation>
    </message>
    <message>
        <source>Absolute date:</source>
        <comment>AbsoluteDate</comment>
        <translation>Absolutes Datum:</translation>
    </message>
    <message>
        <source>Relative date:</source>
        <comment>RelativeDate</comment>
        <translation>Relatives Datum:</translation>
    </message>
    <message>
        <source>days after subscription</source>
        <comment>DaysAfterSubscription</comment>
        <translation>Tage nach der Anmeldung</translation>
    </message>
    <message>
        <source>day after subscription</source>
        <comment>DayAfterSubscription</comment>
        <translation>Tag nach der Anmeldung</translation>
    </message>
    <message>
        <source>Template</source>
        <comment>Template</comment>
        <translation>Vorlage</translation>
    </message>
    <message>
        <source>Use template</source>
        <comment>UseTemplate</comment>
        <translation>Vorlage verwenden</translation>
    </message>
    <message>
        <source>Mailing list</source>
        <comment>MailingList</comment>
        <translation>Mailingliste</translation>
    </message>
    <message>
        <source>Subject</source>
        <comment>Subject</comment>
        <translation>Betreff</translation>
    </message>
    <message>
        <source>Language</source>
        <comment>Language</comment>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Using this feature, you need to enable the self-service remote user management (in background execution mode). It’s recommended to run the software at least once per day.</source>
        <comment>SchedulerSelfServiceWarningMessage</comment>
        <translation>Für diese Funktion müssen Sie die Self-Service-Benutzerverwaltung (im Hintergrundmodus) aktivieren. Es wird empfohlen, die Software mindestens einmal täglich auszuführen.</translation>
    </message>
    <message>
        <source>Command tag used in individualized mailings: &lt;.CustomField1&gt;</source>
        <comment>InfoCommandTagCustomField1</comment>
        <translation>Befehls-Tag für personalisierte Mailings: &lt;.CustomField1&gt;</translation>
    </message>
    <message>
        <source>Command tag used in individualized mailings: &lt;.CustomField2&gt;</source>
        <comment>InfoCommandTagCustomField2</comment>
        <translation>Befehls-Tag für personalisierte Mailings: &lt;.CustomField2&gt;</translation>
    </message>
    <message>
        <source>Command tag used in individualized mailings: &lt;.CustomField3&gt;</source>
        <comment>InfoCommandTagCustomField3</comment>
        <translation>Befehls-Tag für personalisierte Mailings: &lt;.CustomField3&gt;</translation>
    </message>
    <message>
        <source>Command tag used in individualized mailings: &lt;.CustomField4&gt;</source>
        <comment>InfoCommandTagCustomField4</comment>
        <translation>Befehls-Tag für personalisierte Mailings: &lt;.CustomField4&gt;</translation>
    </message>
    <message>
        <source>Command tag used in individualized mailings: &lt;.CustomField5&gt;</source>
        <comment>InfoCommandTagCustomField5</comment>
        <translation>Befehls-Tag für personalisierte Mailings: &lt;.CustomField5&gt;</translation>
    </message>
    <message>
        <source>Command tag used in individualized mailings: &lt;.CustomField6&gt;</source>
        <comment>InfoCommandTagCustomField6</comment>
        <translation>Befehls-Tag für personalisierte Mailings: &lt;.CustomField6&gt;</translation>
    </message>
    <message>
        <source>Command tag used in individualized mailings: &lt;.FirstName&gt;</source>
        <comment>InfoCommandTagFirstName</comment>
        <translation>Befehls-Tag für personalisierte Mailings: &lt;.FirstName&gt;</translation>
    </message>
    <message>
        <source>Command tag used in individualized mailings: &lt;.Language&gt;</source>
        <comment>InfoCommandTagLanguage</comment>
        <translation>Befehls-Tag für personalisierte Mailings: &lt;.Language&gt;</translation>
    </message>
    <message>
        <source>Command tag used in individualized mailings: &lt;.LastName&gt;</source>
        <comment>InfoCommandTagLastName</comment>
        <translation>Befehls-Tag für personalisierte Mailings: &lt;.LastName&gt;</translation>
    </message>
    <message>
        <source>Command tag used in individualized mailings: &lt;.Recipient&gt;</source>
        <comment>InfoCommandTagRecipient</comment>
        <translation>Befehls-Tag für personalisierte Mailings: &lt;.Recipient&gt;</translation>
    </message>
    <message>
        <source>Command tag used in individualized mailings: &lt;.Salutation&gt;</source>
        <comment>InfoCommandTagSalutation</comment>
        <translation>Befehls-Tag für personalisierte Mailings: &lt;.Salutation&gt;</translation>
    </message>
    <message>
        <source>Command tag used in individualized mailings: &lt;.SubscribedLists&gt;</source>
        <comment>InfoCommandTagSubscribedLists</comment>
        <translation>Befehls-Tag für personalisierte Mailings: &lt;.SubscribedLists&gt;</translation>
    </message>
    <message>
        <source>Command tag used in individualized mailings: &lt;.ListDescription&gt;</source>
        <comment>InfoCommandTagListDescription</comment>
        <translation>Befehls-Tag für personalisierte Mailings: &lt;.ListDescription&gt;</translation>
    </message>
    <message>
        <source>Command tag used in individualized mailings: &lt;.ListLabel&gt;</source>
        <comment>InfoCommandTagListLabel</comment>
        <translation>Befehls-Tag für personalisierte Mailings: &lt;.ListLabel&gt;</translation>
    </message>
</context>
<context>
    <name>SayThreads</name>
    <message>
        <source>Please specify the source file for being imported.</source>
        <comment>OpenImportFile</comment>
        <translation>Bitte geben Sie die Quelldatei für den Import an.</translation>
    </message>
    <message>
        <source>I'm ensuring that the source file uses a valid data format. Please be patient...</source>
        <comment>StatusFormatCheck</comment>
        <translation>Ich prüfe, ob die Quelldatei ein gültiges Datenformat verwendet. Bitte haben Sie etwas Geduld...</translation>
    </message>
    <message>
        <source>I'm scanning the source file for data. Please be patient...</source>
        <comment>StatusScanning</comment>
        <translation>Ich durchsuche die Quelldatei nach Daten. Bitte haben Sie etwas Geduld...</translation>
    </message>
    <message>
        <source>I'm comparing found data with existing profiles. Please be patient...</source>
        <comment>StatusComparing</comment>
        <translation>Ich vergleiche die gefundenen Daten mit den vorhandenen Profilen. Bitte haben Sie etwas Geduld...</translation>
    </message>
    <message>
        <source>I'm importing the found information into the database. This may take some time, please be patient...</source>
        <comment>StatusImport</comment>
        <translation>Ich übernehme die gefundenen Informationen in die Datenbank. Das kann einige Zeit dauern, bitte haben Sie etwas Geduld...</translation>
    </message>
    <message>
        <source>Source file used for data import:</source>
        <comment>InfoImportSourceFile</comment>
        <translation>Für den Datenimport verwendete Quelldatei:</translation>
    </message>
    <message>
        <source>Total number of e-mail addresses found in source file:</source>
        <comment>InfoImportTotalAddresses</comment>
        <translation>Gesamtzahl der in der Quelldatei gefundenen E-Mail-Adressen:</translation>
    </message>
    <message>
        <source>     ...new profiles:</source>
        <comment>InfoImportNewProfiles</comment>
        <translation>     ...neue Profile:</translation>
    </message>
    <message>
        <source>     ...modified profiles:</source>
        <comment>InfoImportModifiedProfiles</comment>
        <translation>     ...geänderte Profile:</translation>
    </message>
    <message>
        <source>The database is already up to date.</source>
        <comment>InfoImportDatabaseAlreadyUpToDate</comment>
        <translation>Die Datenbank ist bereits auf dem neuesten Stand.</translation>
    </message>
    <message>
        <source>Test run - no changes to the databases are made.</source>
        <comment>InfoImportTestRun</comment>
        <translation>Testlauf - an den Datenbanken werden keine Änderungen vorgenommen.</translation>
    </message>
    <message>
        <source>Task successfully completed; database has been updated.</source>
        <comment>InfoImportTaskCompleted</comment>
        <translation>Aufgabe erfolgreich abgeschlossen; die Datenbank wurde aktualisiert.</translation>
    </message>
    <message>
        <source>The source file's data format does not match the chosen scheme.</source>
        <comment>InfoImportInvalidFormat</comment>
        <translation>Das Datenformat der Quelldatei entspricht nicht dem gewählten Schema.</translation>
    </message>
    <message>
        <source>     ...invalid character encoding scheme; recommended: UTF-8, Latin-9 (ISO 8859-15).</source>
        <comment>InfoImportEncodingError</comment>
        <translation>     ...ungültige Zeichenkodierung; empfohlen: UTF-8, Latin-9 (ISO 8859-15).</translation>
    </message>
    <message>
        <source>     ...error near line</source>
        <comment>InfoImportErrorLine</comment>
        <translation>     ...Fehler in der Nähe von Zeile</translation>
    </message>
    <message>
        <source>No valid data found in the source file.</source>
        <comment>InfoImportNoDataFound</comment>
        <translation>In der Quelldatei wurden keine gültigen Daten gefunden.</translation>
    </message>
    <message>
        <source>The source file could not be read.</source>
        <comment>InfoImportFileReadError</comment>
        <translation>Die Quelldatei konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Please specify the destination file used for data export.</source>
        <comment>CreateExportTarget</comment>
        <translation>Bitte geben Sie die Zieldatei für den Datenexport an.</translation>
    </message>
    <message>
        <source>I'm exporting user profiles. Please be patient till this task is finished...</source>
        <comment>ExportRunning</comment>
        <translation>Ich exportiere Benutzerprofile. Bitte haben Sie etwas Geduld, bis diese Aufgabe abgeschlossen ist...</translation>
    </message>
    <message>
        <source>Target file for data export:</source>
        <comment>InfoExportTargetFile</comment>
        <translation>Zieldatei für den Datenexport:</translation>
    </message>
    <message>
        <source>Total number of exported profiles:</source>
        <comment>InfoExportTotalProfiles</comment>
        <translation>Gesamtzahl der exportierten Profile:</translation>
    </message>
    <message>
        <source>Output format used for export:</source>
        <comment>InfoExportFormat</comment>
        <translation>Für den Export verwendetes Ausgabeformat:</translation>
    </message>
    <message>
        <source>Task successfully completed; found profiles have been saved to the target file.</source>
        <comment>InfoExportTaskCompleted</comment>
        <translation>Aufgabe erfolgreich abgeschlossen; die gefundenen Profile wurden in der Zieldatei gespeichert.</translation>
    </message>
    <message>
        <source>No profiles found that match the export criteria.</source>
        <comment>InfoExportNothingFound</comment>
        <translation>Es wurden keine Profile gefunden, die den Exportkriterien entsprechen.</translation>
    </message>
    <message>
        <source>An error occurred while writing data to the target file.

Please check the integrity of your storage medium and try again.</source>
        <comment>InfoExportFileWritingError</comment>
        <translation>Beim Schreiben der Daten in die Zieldatei ist ein Fehler aufgetreten.

Bitte prüfen Sie die Integrität Ihres Speichermediums und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The chosen target file lies in the software's own folder, which holds its databases, settings, backups and log: it has been refused, and nothing has been written.</source>
        <comment>InfoExportTargetRefused</comment>
        <translation>Die gewählte Zieldatei liegt im Ordner der Software, der ihre Datenbanken, Einstellungen, Sicherungen und ihr Protokoll enthält: Sie wurde abgelehnt, und es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>I'm creating the mailing...</source>
        <comment>StatusInitializeMailing</comment>
        <translation>Ich erstelle das Mailing...</translation>
    </message>
    <message>
        <source>I'm sending the mailing. Please be patient...</source>
        <comment>StatusSendingMails</comment>
        <translation>Ich versende das Mailing. Bitte haben Sie etwas Geduld...</translation>
    </message>
    <message>
        <source>Mailing:</source>
        <comment>InfoMailing</comment>
        <translation>Mailing:</translation>
    </message>
    <message>
        <source>Total number of recipients:</source>
        <comment>InfoMailingRecipientsTotal</comment>
        <translation>Gesamtzahl der Empfänger:</translation>
    </message>
    <message>
        <source>Elapsed time:</source>
        <comment>InfoElapsedTime</comment>
        <translation>Verstrichene Zeit:</translation>
    </message>
    <message>
        <source>     ...successfully sent messages:</source>
        <comment>InfoMailingSuccessfullySentMessages</comment>
        <translation>     ...erfolgreich versendete Nachrichten:</translation>
    </message>
    <message>
        <source>     ...failed delivery attempts:</source>
        <comment>InfoMailingFailedMessages</comment>
        <translation>     ...fehlgeschlagene Zustellversuche:</translation>
    </message>
    <message>
        <source>Task successfully completed; the mailing has been processed.</source>
        <comment>InfoMailingTaskCompleted</comment>
        <translation>Aufgabe erfolgreich abgeschlossen; das Mailing wurde verarbeitet.</translation>
    </message>
    <message>
        <source>Task successfully completed; the preview mail has been sent.</source>
        <comment>InfoMailingPreviewTaskCompleted</comment>
        <translation>Aufgabe erfolgreich abgeschlossen; die Vorschau-Mail wurde gesendet.</translation>
    </message>
    <message>
        <source>I'm processing incoming mails. Please be patient...</source>
        <comment>StatusSelfServiceStep1</comment>
        <translation>Ich verarbeite eingehende Mails. Bitte haben Sie etwas Geduld...</translation>
    </message>
    <message>
        <source>I'm preparing pending scheduled mailings. Please be patient...</source>
        <comment>StatusSelfServiceStep2</comment>
        <translation>Ich bereite ausstehende zeitgesteuerte Mailings vor. Bitte haben Sie etwas Geduld...</translation>
    </message>
    <message>
        <source>I'm sending mails. Please be patient...</source>
        <comment>StatusSendingCommandMailReplies</comment>
        <translation>Ich versende Mails. Bitte haben Sie etwas Geduld...</translation>
    </message>
    <message>
        <source>I'm processing scheduled mailings. Please be patient...</source>
        <comment>StatusSendingScheduledMailings</comment>
        <translation>Ich verarbeite zeitgesteuerte Mailings. Bitte haben Sie etwas Geduld...</translation>
    </message>
    <message>
        <source>I'm retrieving incoming command mails.</source>
        <comment>InfoSelfServiceRetrievingMails</comment>
        <translation>Ich rufe eingehende Befehlsmails ab.</translation>
    </message>
    <message>
        <source>Inbox: No new messages.</source>
        <comment>InfoSelfServiceInboxEmpty</comment>
        <translation>Posteingang: Keine neuen Nachrichten.</translation>
    </message>
    <message>
        <source>Processing command mail</source>
        <comment>InfoSelfServiceCurrentlyProcessingCommandMail</comment>
        <translation>Verarbeite Befehlsmail</translation>
    </message>
    <message>
        <source>All incoming command mails have been processed.</source>
        <comment>InfoSelfServiceAllCommandMailsProcessed</comment>
        <translation>Alle eingehenden Befehlsmails wurden verarbeitet.</translation>
    </message>
    <message>
        <source>     …requested tasks for mailing lists:</source>
        <comment>InfoSelfServiceRequestingListActions</comment>
        <translation>     …angeforderte Aufgaben für Mailinglisten:</translation>
    </message>
    <message>
        <source>     …requested tasks for user profiles:</source>
        <comment>InfoSelfServiceRequestingProfileActions</comment>
        <translation>     …angeforderte Aufgaben für Benutzerprofile:</translation>
    </message>
    <message>
        <source>     ...received replies to "opt" confirmation requests:</source>
        <comment>InfoSelfServiceOptConfirmations</comment>
        <translation>     ...erhaltene Antworten auf "Opt"-Bestätigungsanfragen:</translation>
    </message>
    <message>
        <source>     ...failed actions:</source>
        <comment>InfoSelfServiceFailedActions</comment>
        <translation>     ...fehlgeschlagene Aktionen:</translation>
    </message>
    <message>
        <source>I'm searching for due scheduled mailings.</source>
        <comment>InfoSelfServicePreparingScheduledMailings</comment>
        <translation>Ich suche nach fälligen zeitgesteuerten Mailings.</translation>
    </message>
    <message>
        <source>Scheduler</source>
        <comment>Scheduler</comment>
        <translation>Zeitplaner</translation>
    </message>
    <message>
        <source>No due scheduled mailings found for today.</source>
        <comment>InfoSelfServiceNoScheduledMailings</comment>
        <translation>Für heute wurden keine fälligen zeitgesteuerten Mailings gefunden.</translation>
    </message>
    <message>
        <source>Scheduler: Already searched for pending mailings today.</source>
        <comment>InfoSelfServiceAlreadySearchedForScheduledMailings</comment>
        <translation>Zeitplaner: Heute wurde bereits nach ausstehenden Mailings gesucht.</translation>
    </message>
    <message>
        <source>Scheduler: Skipped search for pending mails (feature is disabled).</source>
        <comment>InfoSelfServiceScheduledMailingsDisabled</comment>
        <translation>Zeitplaner: Suche nach ausstehenden Mails übersprungen (Funktion ist deaktiviert).</translation>
    </message>
    <message>
        <source>Sending outgoing messages:</source>
        <comment>InfoSelfServiceCurrentlySendingCommandMail</comment>
        <translation>Versand ausgehender Nachrichten:</translation>
    </message>
    <message>
        <source>All outgoing mails (user-initiated tasks, manual messages) have been processed.</source>
        <comment>InfoSelfServiceAllCommandMailRepliesSent</comment>
        <translation>Alle ausgehenden Mails (vom Benutzer ausgelöste Aufgaben, manuelle Nachrichten) wurden verarbeitet.</translation>
    </message>
    <message>
        <source>     ...messages removed due to expiration:</source>
        <comment>InfoSelfServiceExpiredMessages</comment>
        <translation>     ...wegen Ablauf entfernte Nachrichten:</translation>
    </message>
    <message>
        <source>Outbox: No messages in queue.</source>
        <comment>InfoSelfServiceOutboxEmpty</comment>
        <translation>Postausgang: Keine Nachrichten in der Warteschlange.</translation>
    </message>
    <message>
        <source>scheduled mailing processed</source>
        <comment>InfoScheduledMailingSent</comment>
        <translation>zeitgesteuertes Mailing verarbeitet</translation>
    </message>
    <message>
        <source>scheduled mailings processed</source>
        <comment>InfoScheduledMailingsSent</comment>
        <translation>zeitgesteuerte Mailings verarbeitet</translation>
    </message>
    <message>
        <source>Self-service remote user management completed successfully.</source>
        <comment>InfoSelfServiceTaskCompleted</comment>
        <translation>Die Self-Service-Benutzerverwaltung wurde erfolgreich abgeschlossen.</translation>
    </message>
    <message>
        <source>I'm creating messages for this task. Please be patient...</source>
        <comment>StatusQueueingMails</comment>
        <translation>Ich erstelle Nachrichten für diese Aufgabe. Bitte haben Sie etwas Geduld...</translation>
    </message>
    <message>
        <source>All admin-initiated mails have been successfully processed.</source>
        <comment>InfoSpecialMailsStatisticsHeadline</comment>
        <translation>Alle vom Administrator ausgelösten Mails wurden erfolgreich verarbeitet.</translation>
    </message>
    <message>
        <source>     ...totally queued mails:</source>
        <comment>InfoSpecialMailsStatisticsSuccess</comment>
        <translation>     ...insgesamt eingereihte Mails:</translation>
    </message>
    <message>
        <source>Mails will be delivered as soon as the self-service remote user management executes next time.</source>
        <comment>InfoSpecialMailsStatisticsNote</comment>
        <translation>Die Mails werden zugestellt, sobald die Self-Service-Benutzerverwaltung das nächste Mal ausgeführt wird.</translation>
    </message>
    <message>
        <source>A severe database error occurred !</source>
        <comment>InfoSpecialMailsDBError</comment>
        <translation>Ein schwerer Datenbankfehler ist aufgetreten !</translation>
    </message>
    <message>
        <source>No messages have been put into the queue. Please check the log for details about this error.</source>
        <comment>InfoSpecialMailsNothingQueued</comment>
        <translation>Es wurden keine Nachrichten in die Warteschlange gestellt. Einzelheiten zu diesem Fehler finden Sie im Protokoll.</translation>
    </message>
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
    <message>
        <source>No file has been chosen, so nothing has been changed.</source>
        <comment>InfoNoFileChosen</comment>
        <translation>Es wurde keine Datei ausgewählt, daher wurde nichts geändert.</translation>
    </message>
    <message>
        <source>Unfortunately the task could not be completed due to a database error.</source>
        <comment>InfoDatabaseError</comment>
        <translation>Die Aufgabe konnte wegen eines Datenbankfehlers leider nicht abgeschlossen werden.</translation>
    </message>
    <message>
        <source>A network error occurred. Please check your network connection and mail server settings.</source>
        <comment>InfoSocketError</comment>
        <translation>Ein Netzwerkfehler ist aufgetreten. Bitte überprüfen Sie Ihre Netzwerkverbindung und die Einstellungen des Mailservers.</translation>
    </message>
</context>
</TS>
