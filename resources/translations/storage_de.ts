<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>SayDamagedFiles</name>
    <message>
        <source>The database file %1 cannot be used: %2

The file has been left as it is. Restore it from a backup in the preferences, then start the software again.</source>
        <comment>DatabaseMessage</comment>
        <translation>Die Datenbankdatei %1 kann nicht verwendet werden: %2

Die Datei wurde unverändert gelassen. Stellen Sie sie in den Einstellungen aus einer Sicherung wieder her und starten Sie die Software danach neu.</translation>
    </message>
    <message>
        <source>The settings file %1 cannot be used: %2

The file has been left as it is and nothing will be saved into it; the built-in settings apply until it is replaced.</source>
        <comment>SettingsMessage</comment>
        <translation>Die Einstellungsdatei %1 kann nicht verwendet werden: %2

Die Datei wurde unverändert gelassen, und es wird nichts in sie gespeichert; bis sie ersetzt ist, gelten die eingebauten Einstellungen.</translation>
    </message>
</context>
<context>
    <name>RestoreRecovery</name>
    <message>
        <source>The restore of the database backup was interrupted !</source>
        <comment>SayInterruptedHeadline</comment>
        <translation>Die Wiederherstellung der Datenbanksicherung wurde unterbrochen !</translation>
    </message>
    <message>
        <source>The last restore of a database backup was interrupted before it was complete. It has now been completed: every database file is the one from the backup.</source>
        <comment>SayCompletedMessage</comment>
        <translation>Die letzte Wiederherstellung einer Datenbanksicherung wurde unterbrochen, bevor sie abgeschlossen war. Sie wurde jetzt abgeschlossen: Jede Datenbankdatei ist die aus der Sicherung.</translation>
    </message>
    <message>
        <source>The last restore of a database backup was interrupted before it was complete. It has been undone: every database file is the one from before the restore. You can restore the backup again in the preferences.</source>
        <comment>SayRolledBackMessage</comment>
        <translation>Die letzte Wiederherstellung einer Datenbanksicherung wurde unterbrochen, bevor sie abgeschlossen war. Sie wurde rückgängig gemacht: Jede Datenbankdatei ist die von vor der Wiederherstellung. Sie können die Sicherung in den Einstellungen erneut wiederherstellen.</translation>
    </message>
</context>
</TS>
