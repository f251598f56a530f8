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
    <message>
        <source>The database file %1 is in use by another program and cannot be opened now: %2

The file is not damaged and nothing has been changed. Close the other program, then start the software again.</source>
        <comment>DatabaseInUseMessage</comment>
        <translation>Die Datenbankdatei %1 wird von einem anderen Programm verwendet und kann jetzt nicht geöffnet werden: %2

Die Datei ist nicht beschädigt, und es wurde nichts geändert. Schließen Sie das andere Programm und starten Sie die Software danach neu.</translation>
    </message>
    <message>
        <source>The settings file %1 is in use by another program and cannot be read now: %2

The file is not damaged; nothing will be saved into it until the software is started again. Close the other program, then start the software again.</source>
        <comment>SettingsInUseMessage</comment>
        <translation>Die Einstellungsdatei %1 wird von einem anderen Programm verwendet und kann jetzt nicht gelesen werden: %2

Die Datei ist nicht beschädigt; bis zum nächsten Start der Software wird nichts in ihr gespeichert. Schließen Sie das andere Programm und starten Sie die Software danach neu.</translation>
    </message>
    <message>
        <source>It is in use by another program. Close that program, then start the software again.</source>
        <comment>StartPageInUseHint</comment>
        <translation>Sie wird von einem anderen Programm verwendet. Schließen Sie dieses Programm und starten Sie die Software danach neu.</translation>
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
