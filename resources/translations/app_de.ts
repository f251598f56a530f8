<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>App</name>
    <message>
        <source>     * A Save of the user profile is waiting for the Save before it to be stored.</source>
        <comment>SaySaveWaitingUserProfiles</comment>
        <translation>     * Eine Speicherung des Benutzerprofils wartet, bis die vorherige Speicherung abgeschlossen ist.</translation>
    </message>
    <message>
        <source>     * A Save of the mailing list record is waiting for the Save before it to be stored.</source>
        <comment>SaySaveWaitingLists</comment>
        <translation>     * Eine Speicherung des Mailinglisten-Datensatzes wartet, bis die vorherige Speicherung abgeschlossen ist.</translation>
    </message>
    <message>
        <source>     * A Save of the language record is waiting for the Save before it to be stored.</source>
        <comment>SaySaveWaitingLanguages</comment>
        <translation>     * Eine Speicherung des Sprach-Datensatzes wartet, bis die vorherige Speicherung abgeschlossen ist.</translation>
    </message>
    <message>
        <source>     * A Save of the template record is waiting for the Save before it to be stored.</source>
        <comment>SaySaveWaitingTemplates</comment>
        <translation>     * Eine Speicherung des Vorlagen-Datensatzes wartet, bis die vorherige Speicherung abgeschlossen ist.</translation>
    </message>
    <message>
        <source>     * A Save of the scheduler changes is waiting for the Save before it to be stored.</source>
        <comment>SaySaveWaitingScheduler</comment>
        <translation>     * Eine Speicherung der Änderungen am Zeitplaner wartet, bis die vorherige Speicherung abgeschlossen ist.</translation>
    </message>
    <message>
        <source>Software is still closing !</source>
        <comment>SayStillClosingHeadline</comment>
        <translation>Software wird noch beendet !</translation>
    </message>
    <message>
        <source>The software is still closing and finishing its database backup. Please start it again in a moment, once the backup is complete.</source>
        <comment>SayStillClosingMessage</comment>
        <translation>Die Software wird noch beendet und schließt ihre Datenbanksicherung ab. Bitte starten Sie sie in einem Moment erneut, sobald die Sicherung abgeschlossen ist.</translation>
    </message>
</context>
<context>
    <name>WQuitBackup</name>
    <message>
        <source>Closing the software</source>
        <comment>SayTitle</comment>
        <translation>Software wird beendet</translation>
    </message>
    <message>
        <source>Backing up the databases. The software closes as soon as the backup is complete.</source>
        <comment>SayMessage</comment>
        <translation>Die Datenbanken werden gesichert. Die Software wird beendet, sobald die Sicherung abgeschlossen ist.</translation>
    </message>
    <message>
        <source>No backup was made</source>
        <comment>SayInUseHeadline</comment>
        <translation>Keine Sicherung erstellt</translation>
    </message>
    <message>
        <source>The database file %1 is in use by another program, so the databases were not backed up. Please close the other program: the backup is made the next time the software closes.</source>
        <comment>SayInUseMessage</comment>
        <translation>Die Datei %1 wird von einem anderen Programm verwendet, daher wurden die Datenbanken nicht gesichert. Bitte schließen Sie das andere Programm: Beim nächsten Beenden wird die Sicherung erstellt.</translation>
    </message>
    <message>
        <source>The database file %1 could not be backed up: %2

No backup was made. The earlier backups were kept as they were.</source>
        <comment>SayFailedMessage</comment>
        <translation>Die Datenbankdatei %1 konnte nicht gesichert werden: %2

Es wurde keine Sicherung erstellt. Die früheren Sicherungen wurden unverändert behalten.</translation>
    </message>
</context>
</TS>
