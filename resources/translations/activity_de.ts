<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>WThreadInformation</name>
    <message>
        <source>Activity</source>
        <comment>SayTitle</comment>
        <translation>Aktivität</translation>
    </message>
    <message>
        <source>Ready.</source>
        <comment>SayReady</comment>
        <translation>Bereit.</translation>
    </message>
    <message>
        <source> - Send Mailing</source>
        <comment>SayTitleSendMailing</comment>
        <translation> - Mailing versenden</translation>
    </message>
    <message>
        <source> - Send Preview</source>
        <comment>SayTitleSendMailingPreview</comment>
        <translation> - Vorschau versenden</translation>
    </message>
    <message>
        <source> - Self-Service Remote User Management</source>
        <comment>SayTitleSelfService</comment>
        <translation> - Self-Service-Benutzerverwaltung</translation>
    </message>
    <message>
        <source> - Data Exchange</source>
        <comment>SayTitleDataExchange</comment>
        <translation> - Datenaustausch</translation>
    </message>
    <message>
        <source> - Manual Self-Service Mails</source>
        <comment>SayTitleQueueSpecialMails</comment>
        <translation> - Manuelle Self-Service-Mails</translation>
    </message>
    <message>
        <source>Task completed; not every message could be delivered.</source>
        <comment>SayStatusSomeRefused</comment>
        <translation>Aufgabe abgeschlossen; nicht jede Nachricht konnte zugestellt werden.</translation>
    </message>
    <message>
        <source>The mail server refused to take the mail; no recipient was counted as refused.</source>
        <comment>SayServerRefused</comment>
        <translation>Der Mailserver hat die Mail nicht angenommen; kein Empfänger wurde als abgelehnt gezählt.</translation>
    </message>
    <message>
        <source>The mail server refused the log-in; no recipient was counted as refused.</source>
        <comment>SayLogInRefused</comment>
        <translation>Der Mailserver hat die Anmeldung abgelehnt; kein Empfänger wurde als abgelehnt gezählt.</translation>
    </message>
    <message>
        <source>Please check the log-in of the outgoing mail server in the preferences.</source>
        <comment>SayLogInRefusedAdvice</comment>
        <translation>Bitte prüfen Sie in den Einstellungen die Anmeldung am Postausgangsserver.</translation>
    </message>
    <message>
        <source>Please check the sender address and the outgoing mail server in the preferences.</source>
        <comment>SaySenderRefusedAdvice</comment>
        <translation>Bitte prüfen Sie in den Einstellungen die Absenderadresse und den Postausgangsserver.</translation>
    </message>
    <message>
        <source>Please check the outgoing mail server and its connection method in the preferences.</source>
        <comment>SayConnectionRefusedAdvice</comment>
        <translation>Bitte prüfen Sie in den Einstellungen den Postausgangsserver und seine Verbindungsmethode.</translation>
    </message>
    <message>
        <source>Then send the mailing on with "Resume delivery" in the archive: the recipients not reached are still pending.</source>
        <comment>SayMailingResumeAdvice</comment>
        <translation>Senden Sie das Mailing dann im Archiv mit „Versand fortsetzen“ weiter: Die nicht erreichten Empfänger stehen noch aus.</translation>
    </message>
</context>
</TS>
