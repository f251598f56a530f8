<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>WMailingAttachments</name>
    <message>
        <source>List of Attachments</source>
        <comment>SayTitle</comment>
        <translation>Liste der Anhänge</translation>
    </message>
    <message>
        <source>Size</source>
        <comment>SayLBResults0</comment>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Open marked/all attachments</source>
        <comment>SayBBTasksMenu1</comment>
        <translation>Markierte/alle Anhänge öffnen</translation>
    </message>
    <message>
        <source>Save marked/all attachments</source>
        <comment>SayBBTasksMenu2</comment>
        <translation>Markierte/alle Anhänge speichern</translation>
    </message>
    <message>
        <source>attachment</source>
        <comment>SayAttachment</comment>
        <translation>Anhang</translation>
    </message>
    <message>
        <source>attachments</source>
        <comment>SayAttachments</comment>
        <translation>Anhänge</translation>
    </message>
    <message>
        <source>These attachments were not saved, because the folder already holds a file of that name or the copy failed:</source>
        <comment>SayNotSavedMessage</comment>
        <translation>Diese Anhänge wurden nicht gespeichert, weil der Ordner bereits eine Datei dieses Namens enthält oder das Kopieren fehlschlug:</translation>
    </message>
</context>
<context>
    <name>WMailingRecipients</name>
    <message>
        <source>Delivery Report</source>
        <comment>SayTitle</comment>
        <translation>Zustellbericht</translation>
    </message>
    <message>
        <source>Status</source>
        <comment>SayLBResults0</comment>
        <translation>Status</translation>
    </message>
    <message>
        <source>Print delivery report...</source>
        <comment>SayBBTasksMenu1</comment>
        <translation>Zustellbericht drucken...</translation>
    </message>
    <message>
        <source>Save delivery report...</source>
        <comment>SayBBTasksMenu2</comment>
        <translation>Zustellbericht speichern...</translation>
    </message>
    <message>
        <source>Status: 1 | 2 recipients (3 % sent)</source>
        <comment>StatisticsTemplate</comment>
        <translation>Status: 1 | 2 Empfänger (3 % versendet)</translation>
    </message>
    <message>
        <source>Export coupon codes...</source>
        <comment>SayBBTasksMenu3</comment>
        <translation>Gutscheincodes exportieren...</translation>
    </message>
    <message>
        <source>Reason</source>
        <comment>SayLBResults3</comment>
        <translation>Grund</translation>
    </message>
</context>
<context>
    <name>DeliveryRecipients</name>
    <message>
        <source>Not sent</source>
        <comment>NotSent</comment>
        <translation>Nicht gesendet</translation>
    </message>
    <message>
        <source>profile deleted</source>
        <comment>ReasonProfileDeleted</comment>
        <translation>Profil gelöscht</translation>
    </message>
    <message>
        <source>profile blocked</source>
        <comment>ReasonProfileBlocked</comment>
        <translation>Profil gesperrt</translation>
    </message>
    <message>
        <source>profile disabled</source>
        <comment>ReasonProfileDisabled</comment>
        <translation>Profil deaktiviert</translation>
    </message>
    <message>
        <source>no longer subscribed</source>
        <comment>ReasonNotSubscribed</comment>
        <translation>nicht mehr abonniert</translation>
    </message>
    <message>
        <source>list deleted</source>
        <comment>ReasonListDeleted</comment>
        <translation>Liste gelöscht</translation>
    </message>
</context>
</TS>
