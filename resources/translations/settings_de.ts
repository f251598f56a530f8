<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>SayConfiguration</name>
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
</TS>
