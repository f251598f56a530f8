<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>PasswordChangeRecovery</name>
    <message>
        <source>The password change did not complete !</source>
        <comment>SayInterruptedHeadline</comment>
        <translation>Die Passwortänderung wurde nicht abgeschlossen !</translation>
    </message>
    <message>
        <source>The last change of the system password was interrupted before it was complete. Every database file has been put back under the previous key: the previous password still holds (or no password, if none was set before).</source>
        <comment>SayInterruptedMessage</comment>
        <translation>Die letzte Änderung des Systempassworts wurde unterbrochen, bevor sie abgeschlossen war. Alle Datenbankdateien wurden wieder mit dem bisherigen Schlüssel versehen: Es gilt weiterhin das bisherige Passwort (oder kein Passwort, falls zuvor keines gesetzt war).</translation>
    </message>
</context>
<context>
    <name>WGetPassword</name>
    <message>
        <source>Sign in with your password...</source>
        <comment>SayHeadline</comment>
        <translation>Mit Ihrem Passwort anmelden...</translation>
    </message>
    <message>
        <source>Password</source>
        <comment>SayLPassword</comment>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Password is case-sensitive.</source>
        <comment>SayLNote</comment>
        <translation>Groß- und Kleinschreibung beachten.</translation>
    </message>
    <message>
        <source>Sign in...</source>
        <comment>SayBBAction1</comment>
        <translation>Anmelden...</translation>
    </message>
    <message>
        <source>Unfortunately, the password does not match. Please try again.</source>
        <comment>SayStatusWrongPassword</comment>
        <translation>Das Passwort ist leider nicht korrekt. Bitte versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>WSetPassword</name>
    <message>
        <source>System Password</source>
        <comment>SayTitle</comment>
        <translation>Systempasswort</translation>
    </message>
    <message>
        <source>Manage system password</source>
        <comment>SayHeadline</comment>
        <translation>Systempasswort verwalten</translation>
    </message>
    <message>
        <source>Password</source>
        <comment>SayLPassword</comment>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Password is case-sensitive.</source>
        <comment>SayLNote</comment>
        <translation>Groß- und Kleinschreibung beachten.</translation>
    </message>
    <message>
        <source>Please enter a password (at least three characters).</source>
        <comment>SayPasswordTip</comment>
        <translation>Bitte geben Sie ein Passwort ein (mindestens drei Zeichen).</translation>
    </message>
    <message>
        <source>Set new password...</source>
        <comment>SayBBAction1</comment>
        <translation>Neues Passwort festlegen...</translation>
    </message>
    <message>
        <source>Use factory default...</source>
        <comment>SayBBAction2</comment>
        <translation>Werkseinstellung verwenden...</translation>
    </message>
    <message>
        <source>Encrypting data with the new password... please be patient.</source>
        <comment>SayStatusSetIndividualPassword</comment>
        <translation>Daten werden mit dem neuen Passwort verschlüsselt... bitte haben Sie etwas Geduld.</translation>
    </message>
    <message>
        <source>Initiating default security level... please be patient.</source>
        <comment>SayStatusSetFactoryDefault</comment>
        <translation>Standard-Sicherheitsstufe wird eingerichtet... bitte haben Sie etwas Geduld.</translation>
    </message>
    <message>
        <source>The password could not be changed !</source>
        <comment>SayFailureHeadline</comment>
        <translation>Das Passwort konnte nicht geändert werden !</translation>
    </message>
    <message>
        <source>The database files could not be encrypted with the new key. They remain protected as before; please see the software health report for details.</source>
        <comment>SayFailureMessage</comment>
        <translation>Die Datenbankdateien konnten nicht mit dem neuen Schlüssel verschlüsselt werden. Sie bleiben wie bisher geschützt; Einzelheiten finden Sie im Statusbericht der Software.</translation>
    </message>
    <message>
        <source>These backups could not be encrypted with the new key and cannot be restored until new backups have replaced them: %1</source>
        <comment>SayBackupsNotFollowed</comment>
        <translation>Diese Sicherungen konnten nicht mit dem neuen Schlüssel verschlüsselt werden und lassen sich erst wiederherstellen, wenn neue Sicherungen sie ersetzt haben: %1</translation>
    </message>
    <message>
        <source>These backups are damaged and were left as they are; they cannot be restored: %1</source>
        <comment>SayBackupsDamaged</comment>
        <translation>Diese Sicherungen sind beschädigt und wurden so belassen, wie sie sind; sie lassen sich nicht wiederherstellen: %1</translation>
    </message>
</context>
<context>
    <name>WPasswordTool</name>
    <message>
        <source>Password Tool</source>
        <comment>SayTitle</comment>
        <translation>Passwort-Werkzeug</translation>
    </message>
    <message>
        <source>Suggest...</source>
        <comment>SayBBCreatePassword</comment>
        <translation>Vorschlagen...</translation>
    </message>
    <message>
        <source>Password length</source>
        <comment>SayLOptionsPasswordLength</comment>
        <translation>Passwortlänge</translation>
    </message>
    <message>
        <source>UPPER-CASE characters</source>
        <comment>SayCBOptionsCapitalChars</comment>
        <translation>GROSSBUCHSTABEN</translation>
    </message>
    <message>
        <source>lower-case characters</source>
        <comment>SayCBOptionsLowerCaseChars</comment>
        <translation>Kleinbuchstaben</translation>
    </message>
    <message>
        <source>Digits</source>
        <comment>SayCBOptionsNumbers</comment>
        <translation>Ziffern</translation>
    </message>
    <message>
        <source>Special characters</source>
        <comment>SayCBOptionsSpecialChars</comment>
        <translation>Sonderzeichen</translation>
    </message>
    <message>
        <source>Easy to remember passwords</source>
        <comment>SayCBOptionsEasyToRemember</comment>
        <translation>Leicht zu merkende Passwörter</translation>
    </message>
</context>
</TS>
