<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>SayConfiguration</name>
    <message>
        <source>My Preferences</source>
        <comment>GeneralSoftwareConfiguration</comment>
        <translation>Meine Einstellungen</translation>
    </message>
    <message>
        <source>Global Preferences</source>
        <comment>Tab0</comment>
        <translation>Allgemeine Einstellungen</translation>
    </message>
    <message>
        <source>Save preferences</source>
        <comment>SaveSettings</comment>
        <translation>Einstellungen speichern</translation>
    </message>
    <message>
        <source>More tasks...</source>
        <comment>Tasks</comment>
        <translation>Aufgaben...</translation>
    </message>
    <message>
        <source>Software Update</source>
        <comment>LTab0Section1</comment>
        <translation>Software-Aktualisierung</translation>
    </message>
    <message>
        <source>Search automatically for software updates</source>
        <comment>CBUpdateAutoSearch</comment>
        <translation>Automatisch nach Software-Updates suchen</translation>
    </message>
    <message>
        <source>Visit website...</source>
        <comment>BBNewsletter</comment>
        <translation>Zur Website...</translation>
    </message>
    <message>
        <source>Stay current with news about Velmora - subscribe to our newsletter !&#13;Please visit our website for details.</source>
        <comment>LNewsletterMessage</comment>
        <translation>Bleiben Sie über Velmora auf dem Laufenden - abonnieren Sie unseren Newsletter !&#13;Näheres auf unserer Website.</translation>
    </message>
    <message>
        <source>Other System Settings</source>
        <comment>LTab0Section2</comment>
        <translation>Weitere Systemeinstellungen</translation>
    </message>
    <message>
        <source>Reliable WAN connectivity check</source>
        <comment>CBReliableWANCheck</comment>
        <translation>Zuverlässige Prüfung der Internetverbindung</translation>
    </message>
    <message>
        <source>Restore the current settings from the database...</source>
        <comment>BBTasksMenu1</comment>
        <translation>Gespeicherte Einstellungen aus der Datenbank laden...</translation>
    </message>
    <message>
        <source>Reset to factory default settings...</source>
        <comment>BBTasksMenu2</comment>
        <translation>Auf Werkseinstellungen zurücksetzen...</translation>
    </message>
    <message>
        <source>Print configuration sheet...</source>
        <comment>BBTasksMenu3</comment>
        <translation>Einstellungsübersicht drucken...</translation>
    </message>
    <message>
        <source>Save configuration sheet as text file...</source>
        <comment>BBTasksMenu4</comment>
        <translation>Konfigurationsübersicht als Textdatei speichern...</translation>
    </message>
    <message>
        <source>Export configuration (save AppSettings.db)...</source>
        <comment>BBTasksMenu5</comment>
        <translation>Konfiguration exportieren (AppSettings.db speichern)...</translation>
    </message>
    <message>
        <source>Import configuration (load AppSettings.db)...</source>
        <comment>BBTasksMenu6</comment>
        <translation>Konfiguration importieren (AppSettings.db laden)...</translation>
    </message>
    <message>
        <source>Authenticity check failed !</source>
        <comment>ImportConfigErrorHeadline</comment>
        <translation>Echtheitsprüfung fehlgeschlagen !</translation>
    </message>
    <message>
        <source>Cannot import the "app settings" database, because it appears being broken or invalid.</source>
        <comment>ImportConfigErrorMessage</comment>
        <translation>Die "App-Einstellungen"-Datenbank kann nicht importiert werden, da sie beschädigt oder ungültig zu sein scheint.</translation>
    </message>
    <message>
        <source>Are you sure ?</source>
        <comment>ConfirmationQuestion</comment>
        <translation>Sind Sie sicher ?</translation>
    </message>
    <message>
        <source>The current software configuration will become overwritten. Please note that this action cannot be undone.</source>
        <comment>ResetWarningMessage</comment>
        <translation>Die aktuellen Einstellungen werden überschrieben. Dies kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Task completed...</source>
        <comment>ConfigurationLoadedHeadline</comment>
        <translation>Aufgabe erledigt...</translation>
    </message>
    <message>
        <source>The settings have been successfully loaded into memory and are now active. Please ensure that anything is correct.</source>
        <comment>ConfigurationLoadedMessage</comment>
        <translation>Die Einstellungen wurden geladen und sind jetzt in Kraft. Bitte prüfen Sie, ob alles stimmt.</translation>
    </message>
    <message>
        <source>The configuration is incomplete !</source>
        <comment>RequiredFieldsMissingHeadline</comment>
        <translation>Die Einstellungen sind unvollständig !</translation>
    </message>
    <message>
        <source>Please complete the configuration; required elements are either highlighted by red indicators or marked with a „✘“ symbol.</source>
        <comment>RequiredFieldsMissingMessage</comment>
        <translation>Bitte vervollständigen Sie die Einstellungen; fehlende Angaben sind rot markiert oder mit „✘“ gekennzeichnet.</translation>
    </message>
    <message>
        <source>Go back to the preferences...</source>
        <comment>ReturnToSettings</comment>
        <translation>Zurück zu den Einstellungen...</translation>
    </message>
    <message>
        <source>Do you want to save your changes ?</source>
        <comment>SaveChangesHeadline</comment>
        <translation>Möchten Sie Ihre Änderungen speichern ?</translation>
    </message>
    <message>
        <source>Made changes to the configuration have not been saved yet.</source>
        <comment>SaveChangesMessage</comment>
        <translation>Die Änderungen an den Einstellungen wurden noch nicht gespeichert.</translation>
    </message>
    <message>
        <source>Overview about the current configuration...</source>
        <comment>HeadlineConfigurationOverview</comment>
        <translation>Übersicht über die aktuelle Konfiguration...</translation>
    </message>
    <message>
        <source>The chosen file is the settings database in use. Nothing has been imported.</source>
        <comment>ImportConfigSameFileMessage</comment>
        <translation>Die gewählte Datei ist die verwendete Einstellungsdatenbank. Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>The file could not be written !</source>
        <comment>ConfigFileErrorHeadline</comment>
        <translation>Die Datei konnte nicht geschrieben werden !</translation>
    </message>
    <message>
        <source>Nothing has been changed. Please check the chosen location and try again.</source>
        <comment>ConfigFileErrorMessage</comment>
        <translation>Es wurde nichts geändert. Bitte prüfen Sie den gewählten Speicherort und versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>FileTypes</name>
    <message>
        <source>All files</source>
        <comment>SayAnyFile</comment>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>HTML</source>
        <comment>SayHTML</comment>
        <translation>HTML</translation>
    </message>
    <message>
        <source>Unicode Text</source>
        <comment>SayUnicodeText</comment>
        <translation>Unicode-Text</translation>
    </message>
    <message>
        <source>Tab Delimited Data</source>
        <comment>SayTabDelimitedData</comment>
        <translation>Tabulatorgetrennte Daten</translation>
    </message>
    <message>
        <source>Internal database</source>
        <comment>SayInternalDatabase</comment>
        <translation>Interne Datenbank</translation>
    </message>
    <message>
        <source>Ondrelo - Project</source>
        <comment>SayProjectFile</comment>
        <translation>Ondrelo - Projekt</translation>
    </message>
    <message>
        <source>XML Data</source>
        <comment>SayXmlData</comment>
        <translation>XML-Daten</translation>
    </message>
    <message>
        <source>XML Data, e-mail addresses only</source>
        <comment>SayXmlAddressesOnly</comment>
        <translation>XML-Daten, nur E-Mail-Adressen</translation>
    </message>
    <message>
        <source>Subscriber data</source>
        <comment>SaySubscriberData</comment>
        <translation>Abonnentendaten</translation>
    </message>
</context>
</TS>
