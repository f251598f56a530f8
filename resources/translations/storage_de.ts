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
        <source>The database file %1 cannot be used: %2

The file has been left as it is. Restore the backup from %3 in the preferences, then start the software again.</source>
        <comment>DatabaseRestoreMessage</comment>
        <translation>Die Datenbankdatei %1 kann nicht verwendet werden: %2

Die Datei wurde unverändert gelassen. Stellen Sie in den Einstellungen die Sicherung vom %3 wieder her und starten Sie die Software danach neu.</translation>
    </message>
    <message>
        <source>The database file %1 is damaged and cannot be read (%2).

The file has been left as it is. Restore the backup from %3 in the preferences, then start the software again.</source>
        <comment>DamagedMessage</comment>
        <translation>Die Datenbankdatei %1 ist beschädigt und kann nicht gelesen werden (%2).

Die Datei wurde unverändert gelassen. Stellen Sie in den Einstellungen die Sicherung vom %3 wieder her und starten Sie die Software danach neu.</translation>
    </message>
    <message>
        <source>The database file %1 is damaged and cannot be read (%2).

The file has been left as it is; there is no backup of it to restore.</source>
        <comment>DamagedNoBackupMessage</comment>
        <translation>Die Datenbankdatei %1 ist beschädigt und kann nicht gelesen werden (%2).

Die Datei wurde unverändert gelassen; es gibt keine Sicherung von ihr, die wiederhergestellt werden könnte.</translation>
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
<context>
    <name>MyIdentity</name>
    <message>
        <source>The settings file was in use by another program when the software started, so nothing is saved over it before the software is started again.</source>
        <comment>SaySettingsNotRead</comment>
        <translation>Die Einstellungsdatei wurde beim Start der Software von einem anderen Programm verwendet; bis zum nächsten Start der Software wird nichts darüber gespeichert.</translation>
    </message>
    <message>
        <source>The protected data file that keeps the mail passwords is not open.</source>
        <comment>SaySecretsUnavailable</comment>
        <translation>Die geschützte Datendatei, die die Mail-Passwörter enthält, ist nicht geöffnet.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <comment>SayDiskFull</comment>
        <translation>Der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>The disk reported an error while the settings were written.</source>
        <comment>SayDiskError</comment>
        <translation>Der Datenträger hat beim Schreiben der Einstellungen einen Fehler gemeldet.</translation>
    </message>
    <message>
        <source>The settings file cannot be written: it, or its folder, is write-protected or cannot be opened.</source>
        <comment>SayNotWritable</comment>
        <translation>Die Einstellungsdatei kann nicht geschrieben werden: Sie oder ihr Ordner ist schreibgeschützt oder lässt sich nicht öffnen.</translation>
    </message>
    <message>
        <source>Another program holds the settings file.</source>
        <comment>SayFileInUse</comment>
        <translation>Ein anderes Programm belegt die Einstellungsdatei.</translation>
    </message>
    <message>
        <source>The settings file is damaged, or it is not a settings file of this software.</source>
        <comment>SayFileDamaged</comment>
        <translation>Die Einstellungsdatei ist beschädigt, oder sie ist keine Einstellungsdatei dieser Software.</translation>
    </message>
    <message>
        <source>There was not enough memory.</source>
        <comment>SayNoMemory</comment>
        <translation>Es war nicht genug Arbeitsspeicher vorhanden.</translation>
    </message>
    <message>
        <source>The database engine reported an error.</source>
        <comment>SayEngineError</comment>
        <translation>Die Datenbank hat einen Fehler gemeldet.</translation>
    </message>
</context>
</TS>
