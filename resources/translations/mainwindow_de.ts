<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>WMain</name>
    <message>
        <source>Start</source>
        <comment>SayTab1</comment>
        <translation>Start</translation>
    </message>
    <message>
        <source>Mailings</source>
        <comment>SayTab2</comment>
        <translation>Mailings</translation>
    </message>
    <message>
        <source>User Profiles</source>
        <comment>SayTab3</comment>
        <translation>Benutzerprofile</translation>
    </message>
    <message>
        <source>Mailing Lists</source>
        <comment>SayTab4</comment>
        <translation>Mailinglisten</translation>
    </message>
    <message>
        <source>Mailing Archive</source>
        <comment>SayTab5</comment>
        <translation>Mailing-Archiv</translation>
    </message>
    <message>
        <source>Languages</source>
        <comment>SayTab6</comment>
        <translation>Sprachen</translation>
    </message>
    <message>
        <source>Templates</source>
        <comment>SayTab7</comment>
        <translation>Vorlagen</translation>
    </message>
    <message>
        <source>Scheduler</source>
        <comment>SayTab8</comment>
        <translation>Zeitplaner</translation>
    </message>
    <message>
        <source>Data Exchange</source>
        <comment>SayTab9</comment>
        <translation>Datenaustausch</translation>
    </message>
    <message>
        <source>All lists</source>
        <comment>SayTab9PMExportListEntry1</comment>
        <translation>Alle Listen</translation>
    </message>
    <message>
        <source>All languages</source>
        <comment>SayTab9PMExportLanguageEntry1</comment>
        <translation>Alle Sprachen</translation>
    </message>
    <message>
        <source>record in database.</source>
        <comment>SayTab3STDBContentsSingleRecord</comment>
        <translation>Datensatz gespeichert.</translation>
    </message>
    <message>
        <source>records in database.</source>
        <comment>SayTab3STDBContentsMultipleRecords</comment>
        <translation>Datensätze gespeichert.</translation>
    </message>
    <message>
        <source>Ondrelo</source>
        <comment>SayTitle</comment>
        <translation>Ondrelo</translation>
    </message>
    <message>
        <source>Smart detection of e-mail addresses</source>
        <comment>SayTab9PMImportTaskEntry1</comment>
        <translation>Intelligente Erkennung von E-Mail-Adressen</translation>
    </message>
    <message>
        <source>Set of records - tab/CRLF scheme (add new profiles only)</source>
        <comment>SayTab9PMImportTaskEntry2</comment>
        <translation>Datensätze - Tab/CRLF (nur neue Profile hinzufügen)</translation>
    </message>
    <message>
        <source>Set of records - tab/CRLF scheme (+ update: mailing list)</source>
        <comment>SayTab9PMImportTaskEntry3</comment>
        <translation>Datensätze - Tab/CRLF (+ Aktualisierung: Mailingliste)</translation>
    </message>
    <message>
        <source>Set of records - tab/CRLF scheme (+ update: all fields)</source>
        <comment>SayTab9PMImportTaskEntry4</comment>
        <translation>Datensätze - Tab/CRLF (+ Aktualisierung: alle Felder)</translation>
    </message>
    <message>
        <source>Any status</source>
        <comment>SayTab9PMExportStatusEntry1</comment>
        <translation>Beliebiger Status</translation>
    </message>
    <message>
        <source>Active profiles</source>
        <comment>SayTab9PMExportStatusEntry2</comment>
        <translation>Aktive Profile</translation>
    </message>
    <message>
        <source>Disabled profiles</source>
        <comment>SayTab9PMExportStatusEntry3</comment>
        <translation>Deaktivierte Profile</translation>
    </message>
    <message>
        <source>Blocked profiles</source>
        <comment>SayTab9PMExportStatusEntry4</comment>
        <translation>Gesperrte Profile</translation>
    </message>
    <message>
        <source>System Status &amp;&amp; Statistics</source>
        <comment>SayTab1LHeadline1</comment>
        <translation>Systemstatus &amp;&amp; Statistiken</translation>
    </message>
    <message>
        <source>Start self-service remote user management...</source>
        <comment>SayTab1BBRemoteListManagement</comment>
        <translation>Self-Service-Benutzerverwaltung starten...</translation>
    </message>
    <message>
        <source>Target mailing list</source>
        <comment>SayTab2STMailingList</comment>
        <translation>Ziel-Mailingliste</translation>
    </message>
    <message>
        <source>Send mailing !</source>
        <comment>SayTab2BBMailingSend</comment>
        <translation>Mailing senden !</translation>
    </message>
    <message>
        <source>Reset form</source>
        <comment>SayTab2BBMailingReset</comment>
        <translation>Zurücksetzen</translation>
    </message>
    <message>
        <source>Add profile...</source>
        <comment>SayTab3BBAddRecord</comment>
        <translation>Neues Profil...</translation>
    </message>
    <message>
        <source>Delete profile(s)</source>
        <comment>SayTab3BBDeleteRecords</comment>
        <translation>Profil(e) löschen</translation>
    </message>
    <message>
        <source>Search</source>
        <comment>SayTab3BBFilterResults</comment>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Show all</source>
        <comment>SayTab3BBFilterReset</comment>
        <translation>Alle anzeigen</translation>
    </message>
    <message>
        <source>Save</source>
        <comment>SayTab3BBUpdateRecord</comment>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>More tasks...</source>
        <comment>SayTab3BBTasks</comment>
        <translation>Aufgaben...</translation>
    </message>
    <message>
        <source>Add list...</source>
        <comment>SayTab4BBAddRecord</comment>
        <translation>Neue Liste...</translation>
    </message>
    <message>
        <source>Delete list</source>
        <comment>SayTab4BBDeleteRecord</comment>
        <translation>Liste löschen</translation>
    </message>
    <message>
        <source>Delete mailing(s)</source>
        <comment>SayTab5BBDeleteRecords</comment>
        <translation>Mailing(s) löschen</translation>
    </message>
    <message>
        <source>Add language...</source>
        <comment>SayTab6BBAddRecord</comment>
        <translation>Neue Sprache...</translation>
    </message>
    <message>
        <source>Delete language</source>
        <comment>SayTab6BBDeleteRecord</comment>
        <translation>Sprache löschen</translation>
    </message>
    <message>
        <source>Add template...</source>
        <comment>SayTab7BBAddRecord</comment>
        <translation>Neue Vorlage...</translation>
    </message>
    <message>
        <source>Delete template</source>
        <comment>SayTab7BBDeleteRecord</comment>
        <translation>Vorlage löschen</translation>
    </message>
    <message>
        <source>Add mailing...</source>
        <comment>SayTab8BBAddRecord</comment>
        <translation>Neues Mailing...</translation>
    </message>
    <message>
        <source>Delete entry</source>
        <comment>SayTab8BBDeleteRecord</comment>
        <translation>Eintrag löschen</translation>
    </message>
    <message>
        <source>Import user profiles from external text-based sources</source>
        <comment>SayTab9STImport</comment>
        <translation>Benutzerprofile aus externen textbasierten Quellen importieren</translation>
    </message>
    <message>
        <source>1. Select target list...</source>
        <comment>SayTab9STImportList</comment>
        <translation>1. Zielliste auswählen...</translation>
    </message>
    <message>
        <source>2. Select language...</source>
        <comment>SayTab9STImportLanguage</comment>
        <translation>2. Sprache auswählen...</translation>
    </message>
    <message>
        <source>3. Select task...</source>
        <comment>SayTab9STImportTask</comment>
        <translation>3. Aufgabe auswählen...</translation>
    </message>
    <message>
        <source>Import test run (results will be shown in a new window; no changes to the databases are made)</source>
        <comment>SayTab9CBImportTestRun</comment>
        <translation>Testlauf des Imports (Ergebnisse in einem neuen Fenster; die Datenbanken bleiben unverändert)</translation>
    </message>
    <message>
        <source>Start import...</source>
        <comment>SayTab9BBImportStart</comment>
        <translation>Import starten...</translation>
    </message>
    <message>
        <source>Export user profiles for being used in other applications</source>
        <comment>SayTab9STExport</comment>
        <translation>Benutzerprofile zur Verwendung in anderen Anwendungen exportieren</translation>
    </message>
    <message>
        <source>1. Select source list...</source>
        <comment>SayTab9STExportList</comment>
        <translation>1. Quellliste auswählen...</translation>
    </message>
    <message>
        <source>2. Filter by language...</source>
        <comment>SayTab9STExportLanguage</comment>
        <translation>2. Nach Sprache filtern...</translation>
    </message>
    <message>
        <source>3. Filter by status...</source>
        <comment>SayTab9STExportStatus</comment>
        <translation>3. Nach Status filtern...</translation>
    </message>
    <message>
        <source>4. Select data format...</source>
        <comment>SayTab9STExportFormat</comment>
        <translation>4. Datenformat wählen...</translation>
    </message>
    <message>
        <source>Start export...</source>
        <comment>SayTab9BBExportStart</comment>
        <translation>Export starten...</translation>
    </message>
    <message>
        <source>"No matching profile found" error message</source>
        <comment>SayTab6STRecordErrorNoProfileFound</comment>
        <translation>Fehlermeldung "Kein passendes Profil gefunden"</translation>
    </message>
    <message>
        <source>"Profile access denied" error message</source>
        <comment>SayTab6STRecordErrorProfileAccessDisabled</comment>
        <translation>Fehlermeldung "Zugriff auf das Profil verweigert"</translation>
    </message>
    <message>
        <source>"No matching mailing list found" error message</source>
        <comment>SayTab6STRecordErrorNoMatchingMailingList</comment>
        <translation>Fehlermeldung "Keine passende Mailingliste gefunden"</translation>
    </message>
    <message>
        <source>"Illogical action" error message</source>
        <comment>SayTab6STRecordErrorIllogicalAction</comment>
        <translation>Fehlermeldung "Unlogische Aktion"</translation>
    </message>
    <message>
        <source>Open element's context menu for options.</source>
        <comment>SayInfoTextEditField</comment>
        <translation>Optionen im Kontextmenü des Elements.</translation>
    </message>
    <message>
        <source>Use buttons or drag &amp;&amp; drop files.</source>
        <comment>SayInfoAttachmentsShort</comment>
        <translation>Schaltflächen oder Drag &amp;&amp; Drop verwenden.</translation>
    </message>
    <message>
        <source>Use buttons to add or delete files, drag &amp;&amp; drop supported.</source>
        <comment>SayInfoAttachmentsLong</comment>
        <translation>Dateien über die Schaltflächen hinzufügen oder löschen, Drag &amp;&amp; Drop wird unterstützt.</translation>
    </message>
    <message>
        <source>Click to select, context menu for tasks, DEL key to remove an entry.</source>
        <comment>SayInfoRecordListBox</comment>
        <translation>Klicken zum Auswählen, Kontextmenü für Aufgaben, ENTF-Taste zum Entfernen eines Eintrags.</translation>
    </message>
    <message>
        <source>Click to select, at least one entry is mandatory (cannot be deleted).</source>
        <comment>SayInfoRecordListBoxLastMandatoryEntry</comment>
        <translation>Klicken zum Auswählen, mindestens ein Eintrag ist erforderlich (kann nicht gelöscht werden).</translation>
    </message>
    <message>
        <source>Click the button „Add user...“ to create a new profile.</source>
        <comment>SayInfoUsersListBoxEmpty</comment>
        <translation>Klicken Sie auf die Schaltfläche „Profil hinzufügen...“, um ein neues Profil anzulegen.</translation>
    </message>
    <message>
        <source>Click the button „Add template…“ to create a new mailing template.</source>
        <comment>SayInfoTemplatesListBoxEmpty</comment>
        <translation>Klicken Sie auf die Schaltfläche „Vorlage hinzufügen...“, um eine neue Mailing-Vorlage anzulegen.</translation>
    </message>
    <message>
        <source>Click the button „Add mailing…“ to create a new scheduled mailing.</source>
        <comment>SayInfoSchedulerListBoxEmpty</comment>
        <translation>Klicken Sie auf die Schaltfläche „Mailing hinzufügen...“, um ein neues geplantes Mailing anzulegen.</translation>
    </message>
    <message>
        <source>This archive will contain all processed mailings.</source>
        <comment>SayInfoArchiveListBoxEmpty</comment>
        <translation>Dieses Archiv enthält alle verarbeiteten Mailings.</translation>
    </message>
    <message>
        <source>(Double-)Click to select, context menu for tasks, DEL key to remove an entry.</source>
        <comment>SayInfoRecordListBoxArchive</comment>
        <translation>(Doppel-)Klick: auswählen, Kontextmenü: Aufgaben, ENTF: Eintrag entfernen.</translation>
    </message>
    <message>
        <source>State</source>
        <comment>SayTab3LBRecords0</comment>
        <translation>Status</translation>
    </message>
    <message>
        <source>Name</source>
        <comment>SayTab3LBRecords2</comment>
        <translation>Name</translation>
    </message>
    <message>
        <source>Last Update Date</source>
        <comment>SayTab3LBRecords3</comment>
        <translation>Letzte Änderung</translation>
    </message>
    <message>
        <source>Subscribed Lists</source>
        <comment>SayTab3LBRecords4</comment>
        <translation>Abonnierte Listen</translation>
    </message>
    <message>
        <source>No.</source>
        <comment>SayTab4LBRecords0</comment>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Label</source>
        <comment>SayTab4LBRecords1</comment>
        <translation>Bezeichnung</translation>
    </message>
    <message>
        <source>Short Description</source>
        <comment>SayTab4LBRecords2</comment>
        <translation>Kurzbeschreibung</translation>
    </message>
    <message>
        <source>No. (Status)</source>
        <comment>SayTab5LBRecords0</comment>
        <translation>Nr. (Status)</translation>
    </message>
    <message>
        <source>Mailing date</source>
        <comment>SayTab5LBRecords1</comment>
        <translation>Versanddatum</translation>
    </message>
    <message>
        <source>Target list &amp; language</source>
        <comment>SayTab5LBRecords2</comment>
        <translation>Zielliste &amp; Sprache</translation>
    </message>
    <message>
        <source>Subject</source>
        <comment>SayTab5LBRecords3</comment>
        <translation>Betreff</translation>
    </message>
    <message>
        <source>Att.</source>
        <comment>SayTab5LBRecords4</comment>
        <translation>Anh.</translation>
    </message>
    <message>
        <source>Label</source>
        <comment>SayTab7LBRecords1</comment>
        <translation>Bezeichnung</translation>
    </message>
    <message>
        <source>Default subject line</source>
        <comment>SayTab7LBRecords2</comment>
        <translation>Standard-Betreffzeile</translation>
    </message>
    <message>
        <source>Att.</source>
        <comment>SayTab7LBRecords3</comment>
        <translation>Anh.</translation>
    </message>
    <message>
        <source>Scheduled date of delivery</source>
        <comment>SayTab8LBRecords0</comment>
        <translation>Geplanter Versandtermin</translation>
    </message>
    <message>
        <source>Manage mailing list subscriptions...</source>
        <comment>SayTab3BBTasksMenu1</comment>
        <translation>Mailinglisten-Abonnements verwalten...</translation>
    </message>
    <message>
        <source>Change language settings...</source>
        <comment>SayTab3BBTasksMenu2</comment>
        <translation>Spracheinstellungen ändern...</translation>
    </message>
    <message>
        <source>Change profile status...</source>
        <comment>SayTab3BBTasksMenu3</comment>
        <translation>Profilstatus ändern...</translation>
    </message>
    <message>
        <source>Subscribe to mailing lists with status "opt-in"</source>
        <comment>SayTab3BBTasksMenu4</comment>
        <translation>Mailinglisten mit Status "Opt-In" abonnieren</translation>
    </message>
    <message>
        <source>Remove mailing lists with status "opt-in"</source>
        <comment>SayTab3BBTasksMenu5</comment>
        <translation>Mailinglisten mit Status "Opt-In" entfernen</translation>
    </message>
    <message>
        <source>Reset profile quality indicator to 100°</source>
        <comment>SayTab3BBTasksMenu6</comment>
        <translation>Qualitätsindikator des Profils auf 100° zurücksetzen</translation>
    </message>
    <message>
        <source>Self-service: Send profile data mail to user</source>
        <comment>SayTab3BBTasksMenu7</comment>
        <translation>Self-Service: Mail mit Profildaten an den Benutzer senden</translation>
    </message>
    <message>
        <source>Self-service: Send welcome mail for each list to user</source>
        <comment>SayTab3BBTasksMenu8</comment>
        <translation>Self-Service: Willkommensmail für jede Liste an den Benutzer senden</translation>
    </message>
    <message>
        <source>Merge list with another one...</source>
        <comment>SayTab4BBTasksMenu1</comment>
        <translation>Liste mit einer anderen zusammenführen...</translation>
    </message>
    <message>
        <source>Create a duplicate list...</source>
        <comment>SayTab4BBTasksMenu2</comment>
        <translation>Liste duplizieren...</translation>
    </message>
    <message>
        <source>Send invitations to join this list...</source>
        <comment>SayTab4BBTasksMenu3</comment>
        <translation>Einladungen zu dieser Liste versenden...</translation>
    </message>
    <message>
        <source>Add list subscriptions to all profiles...</source>
        <comment>SayTab4BBTasksMenu4</comment>
        <translation>Listenabonnement zu allen Profilen hinzufügen...</translation>
    </message>
    <message>
        <source>Remove all list subscriptions...</source>
        <comment>SayTab4BBTasksMenu5</comment>
        <translation>Alle Listenabonnements entfernen...</translation>
    </message>
    <message>
        <source>Print mailing...</source>
        <comment>SayTab5BBTasksMenu1</comment>
        <translation>Mailing drucken...</translation>
    </message>
    <message>
        <source>Save as template</source>
        <comment>SayTab5BBTasksMenu2</comment>
        <translation>Als Vorlage speichern</translation>
    </message>
    <message>
        <source>Show attachments...</source>
        <comment>SayTab5BBTasksMenu3</comment>
        <translation>Anhänge anzeigen...</translation>
    </message>
    <message>
        <source>Show delivery report...</source>
        <comment>SayTab5BBTasksMenu4</comment>
        <translation>Zustellbericht anzeigen...</translation>
    </message>
    <message>
        <source>Load as new mailing...</source>
        <comment>SayTab5BBTasksMenu5</comment>
        <translation>Als neues Mailing laden...</translation>
    </message>
    <message>
        <source>Resume delivery</source>
        <comment>SayTab5BBTasksMenu6</comment>
        <translation>Versand fortsetzen</translation>
    </message>
    <message>
        <source>Mark language as being used as default language</source>
        <comment>SayTab6BBTasksMenu1</comment>
        <translation>Sprache als Standardsprache festlegen</translation>
    </message>
    <message>
        <source>Print template...</source>
        <comment>SayTab7BBTasksMenu1</comment>
        <translation>Vorlage drucken...</translation>
    </message>
    <message>
        <source>Save attachments...</source>
        <comment>SayTab7BBTasksMenu2</comment>
        <translation>Anhänge speichern...</translation>
    </message>
    <message>
        <source>Print mailing...</source>
        <comment>SayTab8BBTasksMenu1</comment>
        <translation>Mailing drucken...</translation>
    </message>
    <message>
        <source>Save as template</source>
        <comment>SayTab8BBTasksMenu2</comment>
        <translation>Als Vorlage speichern</translation>
    </message>
    <message>
        <source>Save attachments...</source>
        <comment>SayTab8BBTasksMenu3</comment>
        <translation>Anhänge speichern...</translation>
    </message>
    <message>
        <source>Profiles added during the last 30 days</source>
        <comment>SayTab3BBFilterPredefinedMenu1</comment>
        <translation>In den letzten 30 Tagen hinzugefügte Profile</translation>
    </message>
    <message>
        <source>Profiles with pending opt-in authentication requests</source>
        <comment>SayTab3BBFilterPredefinedMenu2</comment>
        <translation>Profile mit ausstehenden Opt-In-Bestätigungsanfragen</translation>
    </message>
    <message>
        <source>Profiles with pending opt-out authentication requests</source>
        <comment>SayTab3BBFilterPredefinedMenu3</comment>
        <translation>Profile mit ausstehenden Opt-Out-Bestätigungsanfragen</translation>
    </message>
    <message>
        <source>Profiles without subscriptions</source>
        <comment>SayTab3BBFilterPredefinedMenu4</comment>
        <translation>Profile ohne Abonnements</translation>
    </message>
    <message>
        <source>Disabled or blocked profiles</source>
        <comment>SayTab3BBFilterPredefinedMenu5</comment>
        <translation>Deaktivierte oder gesperrte Profile</translation>
    </message>
    <message>
        <source>The template could not be loaded.</source>
        <comment>SayTab8TemplateNotLoaded</comment>
        <translation>Die Vorlage konnte nicht geladen werden.</translation>
    </message>
    <message>
        <source>Some attachments could not be saved.</source>
        <comment>SayAttachmentsNotAllExported</comment>
        <translation>Einige Anhänge konnten nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>EditorPanel</name>
    <message>
        <source>The file could not be copied into the attachments of the form. Please check that it can be read and that there is enough free disk space.</source>
        <comment>SayCopyFailedMessage</comment>
        <translation>Die Datei konnte nicht zu den Anhängen des Formulars kopiert werden. Bitte prüfen Sie, ob sie lesbar ist und ob genügend freier Speicherplatz vorhanden ist.</translation>
    </message>
    <message>
        <source>The file could not be removed from the attachments of the form. Please check the permissions of the program's work folder.</source>
        <comment>SayDeleteFailedMessage</comment>
        <translation>Die Datei konnte nicht aus den Anhängen des Formulars entfernt werden. Bitte prüfen Sie die Zugriffsrechte des Arbeitsordners des Programms.</translation>
    </message>
</context>
<context>
    <name>MailingsPage</name>
    <message>
        <source>The template could not be loaded !</source>
        <comment>SayTemplateLoadFailedHeadline</comment>
        <translation>Die Vorlage konnte nicht geladen werden !</translation>
    </message>
    <message>
        <source>The template could not be read from the database. The form has not been changed.</source>
        <comment>SayTemplateLoadFailedMessage</comment>
        <translation>Die Vorlage konnte nicht aus der Datenbank gelesen werden. Das Formular wurde nicht verändert.</translation>
    </message>
    <message>
        <source>The mailing can be sent once it has:</source>
        <comment>SaySendNeedsHeadline</comment>
        <translation>Das Mailing kann gesendet werden, sobald es Folgendes hat:</translation>
    </message>
    <message>
        <source>a mailing list</source>
        <comment>SaySendNeedsList</comment>
        <translation>eine Mailingliste</translation>
    </message>
    <message>
        <source>a language</source>
        <comment>SaySendNeedsLanguage</comment>
        <translation>eine Sprache</translation>
    </message>
    <message>
        <source>a subject</source>
        <comment>SaySendNeedsSubject</comment>
        <translation>einen Betreff</translation>
    </message>
    <message>
        <source>a text</source>
        <comment>SaySendNeedsText</comment>
        <translation>einen Text</translation>
    </message>
    <message>
        <source>recipients in the chosen list and language</source>
        <comment>SaySendNeedsRecipients</comment>
        <translation>Empfänger in der gewählten Liste und Sprache</translation>
    </message>
</context>
<context>
    <name>WAddTemplate</name>
    <message>
        <source>Ondrelo | Add Template</source>
        <comment>SayTitle</comment>
        <translation>Ondrelo | Vorlage hinzufügen</translation>
    </message>
    <message>
        <source>There already exists a template using the same label.</source>
        <comment>SayStatusExistingRecord</comment>
        <translation>Es gibt bereits eine Vorlage mit derselben Bezeichnung.</translation>
    </message>
    <message>
        <source>Open element's context menu for options.</source>
        <comment>SayInfoTextEditField</comment>
        <translation>Optionen im Kontextmenü des Elements.</translation>
    </message>
    <message>
        <source>Buttons for file operations, drag &amp;&amp; drop supported.</source>
        <comment>SayInfoAttachments</comment>
        <translation>Schaltflächen für Dateiaktionen, Drag &amp;&amp; Drop wird unterstützt.</translation>
    </message>
    <message>
        <source>The file could not be added as an attachment.</source>
        <comment>SayAttachmentNotAdded</comment>
        <translation>Die Datei konnte nicht als Anhang hinzugefügt werden.</translation>
    </message>
</context>
<context>
    <name>WAddScheduledMailing</name>
    <message>
        <source>Ondrelo | Add Scheduled Mailing</source>
        <comment>SayTitle</comment>
        <translation>Ondrelo | Geplantes Mailing hinzufügen</translation>
    </message>
    <message>
        <source>Open text edit field's context menu for options.</source>
        <comment>SayInfoTextEditField</comment>
        <translation>Öffnen Sie das Kontextmenü des Textfelds für Optionen.</translation>
    </message>
    <message>
        <source>Buttons for file operations, drag &amp;&amp; drop supported.</source>
        <comment>SayInfoAttachments</comment>
        <translation>Schaltflächen für Dateiaktionen, Drag &amp;&amp; Drop wird unterstützt.</translation>
    </message>
    <message>
        <source>The template could not be loaded.</source>
        <comment>SayTemplateNotLoaded</comment>
        <translation>Die Vorlage konnte nicht geladen werden.</translation>
    </message>
</context>
<context>
    <name>UserProfilesPage</name>
    <message>
        <source>The profile had changed meanwhile</source>
        <comment>SayChangedMeanwhileHeadline</comment>
        <translation>Das Profil wurde inzwischen geändert</translation>
    </message>
    <message>
        <source>Another task changed this profile while you were editing it. Your entries were saved and replace its changes in: %1.</source>
        <comment>SayChangedMeanwhileMessage</comment>
        <translation>Eine andere Aufgabe hat dieses Profil geändert, während Sie es bearbeitet haben. Ihre Eingaben wurden gespeichert und ersetzen deren Änderungen in: %1.</translation>
    </message>
    <message>
        <source>record found.</source>
        <comment>SayRecordFound</comment>
        <translation>Datensatz gefunden.</translation>
    </message>
    <message>
        <source>records found.</source>
        <comment>SayRecordsFound</comment>
        <translation>Datensätze gefunden.</translation>
    </message>
</context>
<context>
    <name>BackgroundWatch</name>
    <message>
        <source>Not ready yet: the required settings are incomplete.</source>
        <comment>SaySettingsIncomplete</comment>
        <translation>Noch nicht bereit: Die erforderlichen Einstellungen sind unvollständig.</translation>
    </message>
</context>
<context>
    <name>ArchivePage</name>
    <message>
        <source>The list "&lt;.ListLabel&gt;" of this mailing no longer exists. Its pending recipients will not receive it; they are marked in the archive as not sent.</source>
        <comment>SayResumeListDeletedMessage</comment>
        <translation>Die Liste „&lt;.ListLabel&gt;“ dieses Mailings gibt es nicht mehr. Die noch ausstehenden Empfänger erhalten es nicht; sie werden im Archiv als nicht gesendet vermerkt.</translation>
    </message>
    <message>
        <source>1 recipient will not receive the mailing.</source>
        <comment>SayPendingNotSentSingular</comment>
        <translation>1 Empfänger erhält das Mailing dann nicht.</translation>
    </message>
    <message>
        <source>%1 recipients will not receive the mailing.</source>
        <comment>SayPendingNotSentPlural</comment>
        <translation>%1 Empfänger erhalten das Mailing dann nicht.</translation>
    </message>
</context>
<context>
    <name>MailingListsPage</name>
    <message>
        <source>     * The saved new label "%2" of the mailing list "%1" is being written over its %3 (profiles done: %4). Aborting takes the change back: the list keeps the label "%1".</source>
        <comment>SayRelabelUnderWay</comment>
        <translation>     * Die gespeicherte neue Bezeichnung "%2" der Mailingliste "%1" wird gerade in die Abonnements geschrieben; betroffen: %3 (erledigte Profile: %4). Ein Abbruch nimmt die Änderung zurück: Die Liste behält die Bezeichnung "%1".</translation>
    </message>
    <message>
        <source>     * The saved options of the mailing list "%1" are being written over its %2 (profiles done: %3). Aborting takes the change back: the list keeps its options as they were.</source>
        <comment>SayOptionsUnderWay</comment>
        <translation>     * Die gespeicherten Optionen der Mailingliste "%1" werden gerade in die Abonnements übernommen; betroffen: %2 (erledigte Profile: %3). Ein Abbruch nimmt die Änderung zurück: Die Liste behält ihre bisherigen Optionen.</translation>
    </message>
    <message>
        <source>member</source>
        <comment>SayMemberWord</comment>
        <translation>Mitglied</translation>
    </message>
    <message>
        <source>members</source>
        <comment>SayMembersWord</comment>
        <translation>Mitglieder</translation>
    </message>
    <message>
        <source>Members who have not yet confirmed their subscription leave the list; members who have not yet confirmed leaving it stay subscribed.</source>
        <comment>SayPendingEntriesOnChange</comment>
        <translation>Mitglieder, die ihr Abonnement noch nicht bestätigt haben, werden aus der Liste entfernt; Mitglieder, die ihre Abmeldung noch nicht bestätigt haben, bleiben angemeldet.</translation>
    </message>
    <message>
        <source>Members of the list: %1; waiting to confirm their subscription: %2; waiting to confirm leaving: %3.</source>
        <comment>SayPendingMembersConcerned</comment>
        <translation>Mitglieder der Liste: %1; warten auf die Bestätigung ihrer Anmeldung: %2; warten auf die Bestätigung ihrer Abmeldung: %3.</translation>
    </message>
    <message>
        <source>Members of the list concerned: %1.</source>
        <comment>SayMembersConcerned</comment>
        <translation>Betroffene Mitglieder der Liste: %1.</translation>
    </message>
</context>
<context>
    <name>SaveInSteps</name>
    <message>
        <source>%1 of %2</source>
        <comment>SayProgressOfTotal</comment>
        <translation>%1 von %2</translation>
    </message>
</context>
<context>
    <name>LanguagesPage</name>
    <message>
        <source>     * The deletion of the language "%1" is being written over its %3, which take the language "%2" (profiles done: %4). Aborting takes the deletion back: the language "%1" stays, and so do its profiles' settings.</source>
        <comment>SayDeletionUnderWay</comment>
        <translation>     * Das Löschen der Sprache "%1" wird gerade in die Profile geschrieben; betroffen: %3, die die Sprache "%2" erhalten (erledigte Profile: %4). Ein Abbruch nimmt das Löschen zurück: Die Sprache "%1" bleibt bestehen, und ihre Profile behalten ihre Einstellung.</translation>
    </message>
    <message>
        <source>     * The saved new label "%2" of the language "%1" is being written over its %3 (profiles done: %4). Aborting takes the change back: the language keeps the label "%1".</source>
        <comment>SayRelabelUnderWay</comment>
        <translation>     * Die gespeicherte neue Bezeichnung "%2" der Sprache "%1" wird gerade in die Profile geschrieben; betroffen: %3 (erledigte Profile: %4). Ein Abbruch nimmt die Änderung zurück: Die Sprache behält die Bezeichnung "%1".</translation>
    </message>
    <message>
        <source>profile</source>
        <comment>SayProfileWord</comment>
        <translation>Profil</translation>
    </message>
    <message>
        <source>profiles</source>
        <comment>SayProfilesWord</comment>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Profiles with this language: %1.</source>
        <comment>SayProfilesConcerned</comment>
        <translation>Profile mit dieser Sprache: %1.</translation>
    </message>
    <message>
        <source>The language could not be deleted (%1). It stays, and its profiles and scheduled mailings keep it.</source>
        <comment>SayDeletionFailed</comment>
        <translation>Die Sprache konnte nicht gelöscht werden (%1). Sie bleibt bestehen, und ihre Profile und geplanten Mailings behalten sie.</translation>
    </message>
</context>
</TS>
