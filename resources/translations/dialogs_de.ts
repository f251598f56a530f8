<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>WAboutMe</name>
    <message>
        <source>About Ondrelo</source>
        <comment>SayWindowHeadline</comment>
        <translation>Über Ondrelo</translation>
    </message>
    <message>
        <source>About This Software</source>
        <comment>SaySoftwareDetails</comment>
        <translation>Über diese Software</translation>
    </message>
    <message>
        <source>Installed version:</source>
        <comment>SaySoftwareVersion</comment>
        <translation>Installierte Version:</translation>
    </message>
    <message>
        <source>More</source>
        <comment>SayButtonWebsite</comment>
        <translation>Mehr</translation>
    </message>
    <message>
        <source>Help and Support Center</source>
        <comment>SayButtonAssistance</comment>
        <translation>Hilfe- und Supportcenter</translation>
    </message>
    <message>
        <source>FAQs and How-To Articles</source>
        <comment>SayButtonFAQs</comment>
        <translation>FAQs und Anleitungen</translation>
    </message>
    <message>
        <source>Check for Updates...</source>
        <comment>SayButtonCheckUpdates</comment>
        <translation>Nach Updates suchen...</translation>
    </message>
</context>
<context>
    <name>WAppQuitConfirmation</name>
    <message>
        <source>Quit Application</source>
        <comment>SayDefaultWindowHeadline</comment>
        <translation>Programm beenden</translation>
    </message>
    <message>
        <source>Do you want to quit the application ?</source>
        <comment>SayDefaultHeadline</comment>
        <translation>Möchten Sie das Programm beenden ?</translation>
    </message>
    <message>
        <source>All windows will be closed.</source>
        <comment>SayDefaultMessage</comment>
        <translation>Alle Fenster werden geschlossen.</translation>
    </message>
    <message>
        <source>Yes, quit application</source>
        <comment>SayButtonQuit</comment>
        <translation>Ja, Programm beenden</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>SayButtonCancel</comment>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>WFeatureRequiresConfiguration</name>
    <message>
        <source>Software configuration incomplete !</source>
        <comment>SayHeadline</comment>
        <translation>Software-Konfiguration unvollständig !</translation>
    </message>
    <message>
        <source>Before you can use this feature, please go to the software preferences window and complete the configuration.</source>
        <comment>SayMessage</comment>
        <translation>Bevor Sie diese Funktion verwenden können, öffnen Sie bitte das Einstellungsfenster der Software und vervollständigen Sie die Konfiguration.</translation>
    </message>
    <message>
        <source>Go to "My Preferences"...</source>
        <comment>SayMyPreferences</comment>
        <translation>Zu den "Einstellungen"...</translation>
    </message>
    <message>
        <source>Missing settings:</source>
        <comment>SayMissingHeading</comment>
        <translation>Fehlende Einstellungen:</translation>
    </message>
    <message>
        <source>%1 (page "%2")</source>
        <comment>SayMissingLine</comment>
        <translation>%1 (Seite „%2“)</translation>
    </message>
    <message>
        <source>Server Settings</source>
        <comment>SayPageServerSettings</comment>
        <translation>Servereinstellungen</translation>
    </message>
    <message>
        <source>Appearance</source>
        <comment>SayPageAppearance</comment>
        <translation>Erscheinungsbild</translation>
    </message>
    <message>
        <source>E-mail address of the software's mail account</source>
        <comment>SaySystemMailAccountAddress</comment>
        <translation>E-Mail-Adresse des Postfachs der Software</translation>
    </message>
    <message>
        <source>POP3 server address</source>
        <comment>SayPOPServerAddress</comment>
        <translation>Adresse des POP3-Servers</translation>
    </message>
    <message>
        <source>POP3 connection method</source>
        <comment>SayPOPConnectionMethod</comment>
        <translation>POP3-Verbindungsmethode</translation>
    </message>
    <message>
        <source>POP3 port</source>
        <comment>SayPOPPort</comment>
        <translation>POP3-Port</translation>
    </message>
    <message>
        <source>POP3 user name</source>
        <comment>SayPOPUserName</comment>
        <translation>POP3-Benutzername</translation>
    </message>
    <message>
        <source>POP3 authentication</source>
        <comment>SayPOPAuthenticationType</comment>
        <translation>POP3-Authentifizierung</translation>
    </message>
    <message>
        <source>POP3 password</source>
        <comment>SayPOPPassword</comment>
        <translation>POP3-Passwort</translation>
    </message>
    <message>
        <source>SMTP server address</source>
        <comment>SaySMTPServerAddress</comment>
        <translation>Adresse des SMTP-Servers</translation>
    </message>
    <message>
        <source>SMTP connection method</source>
        <comment>SaySMTPConnectionMethod</comment>
        <translation>SMTP-Verbindungsmethode</translation>
    </message>
    <message>
        <source>SMTP port</source>
        <comment>SaySMTPPort</comment>
        <translation>SMTP-Port</translation>
    </message>
    <message>
        <source>SMTP user name</source>
        <comment>SaySMTPUserName</comment>
        <translation>SMTP-Benutzername</translation>
    </message>
    <message>
        <source>SMTP password</source>
        <comment>SaySMTPPassword</comment>
        <translation>SMTP-Passwort</translation>
    </message>
    <message>
        <source>Administrator e-mail address</source>
        <comment>SayAdminEMailAddress</comment>
        <translation>E-Mail-Adresse des Administrators</translation>
    </message>
</context>
<context>
    <name>WSoftwareErrorMessage</name>
    <message>
        <source>Software Operation Error</source>
        <comment>SayWindowHeadline</comment>
        <translation>Fehler im Programmablauf</translation>
    </message>
    <message>
        <source>This problem needs your attention !</source>
        <comment>SayHeadline</comment>
        <translation>Dieses Problem erfordert Ihre Aufmerksamkeit !</translation>
    </message>
    <message>
        <source>Internal error detected !</source>
        <comment>SayDefaultMessage</comment>
        <translation>Interner Fehler erkannt !</translation>
    </message>
    <message>
        <source>I'm trying to continue normal operation...

However, it's recommended to restart the software. If the problem persists, please contact our customer service for assistance.</source>
        <comment>SayMessageFooter</comment>
        <translation>Ich versuche, den normalen Betrieb fortzusetzen...

Es wird jedoch empfohlen, die Software neu zu starten. Wenn das Problem weiterhin besteht, wenden Sie sich bitte an unseren Kundendienst.</translation>
    </message>
    <message>
        <source>Continue</source>
        <comment>SayContinue</comment>
        <translation>Fortfahren</translation>
    </message>
</context>
<context>
    <name>WConfigAddDomain</name>
    <message>
        <source>My Preferences</source>
        <comment>SayTitle</comment>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Provide a (partial) domain name being declined...</source>
        <comment>SayHeadline</comment>
        <translation>Abzulehnende Domain (oder einen Teil davon) angeben...</translation>
    </message>
    <message>
        <source>Domain or string (partial domain)</source>
        <comment>SaySTRecordLabel</comment>
        <translation>Domain oder Zeichenfolge (Teil einer Domain)</translation>
    </message>
    <message>
        <source>Add entry</source>
        <comment>SayBBAddEntry</comment>
        <translation>Eintrag hinzufügen</translation>
    </message>
</context>
<context>
    <name>WConnectionTestErrorOutput</name>
    <message>
        <source>Gateway Debugger</source>
        <comment>SayTitle</comment>
        <translation>Gateway-Debugger</translation>
    </message>
    <message>
        <source>Error code: %1</source>
        <comment>SayErrorCode</comment>
        <translation>Fehlercode: %1</translation>
    </message>
    <message>
        <source>Server error information...</source>
        <comment>SayHeadline</comment>
        <translation>Informationen zum Serverfehler...</translation>
    </message>
    <message>
        <source>How to solve problems:
    1. Please check your server settings.
    2. Consult the user guide for troubleshooting tips.
    3. Contact your service provider or our customer service.</source>
        <comment>SayInformation</comment>
        <translation>So lösen Sie das Problem:
    1. Bitte prüfen Sie Ihre Servereinstellungen.
    2. Lesen Sie die Tipps im Benutzerhandbuch.
    3. Wenden Sie sich an Ihren Anbieter oder unseren Kundendienst.</translation>
    </message>
</context>
<context>
    <name>WImportTestRunResults</name>
    <message>
        <source>Data Exchange</source>
        <comment>SayTitle</comment>
        <translation>Datenaustausch</translation>
    </message>
    <message>
        <source>Import test run - results...</source>
        <comment>SayHeadline</comment>
        <translation>Import-Testlauf - Ergebnisse...</translation>
    </message>
    <message>
        <source>This list contains the first 100 found entries (see status window for details).</source>
        <comment>SayLNote</comment>
        <translation>Diese Liste enthält die ersten 100 gefundenen Einträge (Details im Statusfenster).</translation>
    </message>
</context>
<context>
    <name>WReplaceLanguage</name>
    <message>
        <source>Select a replacement for affected subscriber profiles...</source>
        <comment>SayHeadline</comment>
        <translation>Ersatz für die betroffenen Abonnentenprofile wählen...</translation>
    </message>
    <message>
        <source>Replacement language</source>
        <comment>SaySTReplacementLanguage</comment>
        <translation>Ersatzsprache</translation>
    </message>
</context>
<context>
    <name>WAddLanguage</name>
    <message>
        <source>Ondrelo | Add Language</source>
        <comment>SayTitle</comment>
        <translation>Ondrelo | Sprache hinzufügen</translation>
    </message>
    <message>
        <source>There already exists a language using the same label.</source>
        <comment>SayStatusExistingRecord</comment>
        <translation>Es gibt bereits eine Sprache mit derselben Bezeichnung.</translation>
    </message>
    <message>
        <source>Open text edit field's context menu for options.</source>
        <comment>SayInfoTextEditField</comment>
        <translation>Optionen finden Sie im Kontextmenü des Textfelds.</translation>
    </message>
    <message>
        <source>"Illogical action" error message</source>
        <comment>SaySTRecordErrorIllogicalAction</comment>
        <translation>Fehlermeldung "Unlogische Aktion"</translation>
    </message>
    <message>
        <source>"No matching mailing list found" error message</source>
        <comment>SaySTRecordErrorNoMatchingMailingList</comment>
        <translation>Fehlermeldung "Keine passende Mailingliste gefunden"</translation>
    </message>
    <message>
        <source>"No matching profile found" error message</source>
        <comment>SaySTRecordErrorNoProfileFound</comment>
        <translation>Fehlermeldung "Kein passendes Profil gefunden"</translation>
    </message>
    <message>
        <source>"Profile access denied" error message</source>
        <comment>SaySTRecordErrorProfileAccessDisabled</comment>
        <translation>Fehlermeldung "Zugriff auf das Profil verweigert"</translation>
    </message>
</context>
<context>
    <name>WEditUserProfilesLists</name>
    <message>
        <source>Select the subscriptions used for all marked profiles...</source>
        <comment>SayHeadline</comment>
        <translation>Wählen Sie die Abonnements für alle markierten Profile...</translation>
    </message>
    <message>
        <source>Subscribed lists</source>
        <comment>SaySTSubscribedLists</comment>
        <translation>Abonnierte Listen</translation>
    </message>
</context>
<context>
    <name>WEditUserProfilesLanguage</name>
    <message>
        <source>Select the new language used for all marked profiles...</source>
        <comment>SayHeadline</comment>
        <translation>Wählen Sie die neue Sprache für alle markierten Profile...</translation>
    </message>
    <message>
        <source>New language</source>
        <comment>SaySTReplacementLanguage</comment>
        <translation>Neue Sprache</translation>
    </message>
</context>
<context>
    <name>WEditUserProfilesStatus</name>
    <message>
        <source>Select the new status used for all marked profiles...</source>
        <comment>SayHeadline</comment>
        <translation>Wählen Sie den neuen Status für alle markierten Profile...</translation>
    </message>
    <message>
        <source>New profile status</source>
        <comment>SaySTReplacementStatus</comment>
        <translation>Neuer Profilstatus</translation>
    </message>
</context>
<context>
    <name>WDuplicateList</name>
    <message>
        <source>Provide a name for the duplicate mailing list...</source>
        <comment>SayHeadline</comment>
        <translation>Geben Sie einen Namen für die Kopie der Mailingliste an...</translation>
    </message>
    <message>
        <source>List label</source>
        <comment>SaySTRecordLabel</comment>
        <translation>Listenbezeichnung</translation>
    </message>
    <message>
        <source>There already exists a mailing list using the same label.</source>
        <comment>SayStatusExistingRecord</comment>
        <translation>Es existiert bereits eine Mailingliste mit derselben Bezeichnung.</translation>
    </message>
</context>
<context>
    <name>WMergeList</name>
    <message>
        <source>Select the target mailing list...</source>
        <comment>SayHeadline</comment>
        <translation>Wählen Sie die Ziel-Mailingliste...</translation>
    </message>
    <message>
        <source>Target mailing list</source>
        <comment>SaySTReplacementList</comment>
        <translation>Ziel-Mailingliste</translation>
    </message>
</context>
<context>
    <name>WAddList</name>
    <message>
        <source>Ondrelo | Add List</source>
        <comment>SayTitle</comment>
        <translation>Ondrelo | Liste hinzufügen</translation>
    </message>
    <message>
        <source>There already exists a mailing list using the same label.</source>
        <comment>SayStatusExistingRecord</comment>
        <translation>Es existiert bereits eine Mailingliste mit derselben Bezeichnung.</translation>
    </message>
</context>
<context>
    <name>WAddUserProfile</name>
    <message>
        <source>Ondrelo | Add Subscriber</source>
        <comment>SayTitle</comment>
        <translation>Ondrelo | Abonnent hinzufügen</translation>
    </message>
    <message>
        <source>There already exists a profile using the same e-mail address.</source>
        <comment>SayStatusExistingRecord</comment>
        <translation>Es existiert bereits ein Profil mit derselben E-Mail-Adresse.</translation>
    </message>
</context>
<context>
    <name>OwnFileNote</name>
    <message>
        <source>The file cannot be written there !</source>
        <comment>SayHeadline</comment>
        <translation>Die Datei kann dort nicht geschrieben werden !</translation>
    </message>
    <message>
        <source>The chosen file or folder lies in the software's own folder %1, which holds its databases, settings, backups and log. Please choose a place outside it.</source>
        <comment>SayMessage</comment>
        <translation>Die gewählte Datei oder der Ordner liegt im Ordner der Software %1, der ihre Datenbanken, Einstellungen, Sicherungen und ihr Protokoll enthält. Bitte wählen Sie einen Ort außerhalb davon.</translation>
    </message>
</context>
</TS>
