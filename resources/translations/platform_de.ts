<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>SayMe</name>
    <message>
        <source>english</source>
        <comment>SoftwareLanguage</comment>
        <translation>deutsch</translation>
    </message>
</context>
<context>
    <name>SayConnectionFailures</name>
    <message>
        <source>Connection refused by %1</source>
        <comment>Refused</comment>
        <translation>Verbindung abgewiesen von %1</translation>
    </message>
    <message>
        <source>No connection to %1: %2</source>
        <comment>NoConnection</comment>
        <translation>Keine Verbindung zu %1: %2</translation>
    </message>
    <message>
        <source>Host name not found: %1</source>
        <comment>HostNotFound</comment>
        <translation>Hostname nicht gefunden: %1</translation>
    </message>
    <message>
        <source>Time-out after %1 s (%2)</source>
        <comment>TimedOut</comment>
        <translation>Zeitüberschreitung nach %1 s (%2)</translation>
    </message>
    <message>
        <source>Time-out after %1 s without an answer of the server</source>
        <comment>NoAnswer</comment>
        <translation>Zeitüberschreitung nach %1 s ohne Antwort des Servers</translation>
    </message>
    <message>
        <source>The server closed the connection</source>
        <comment>ServerClosed</comment>
        <translation>Der Server hat die Verbindung geschlossen</translation>
    </message>
    <message>
        <source>TLS handshake failed: %1</source>
        <comment>TlsFailed</comment>
        <translation>TLS-Handshake fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>The server at %1 does not speak %2; it greets with: %3</source>
        <comment>ForeignGreeting</comment>
        <translation>Der Server unter %1 spricht kein %2; er grüßt mit: %3</translation>
    </message>
    <message>
        <source>HTTP status %1 from %2</source>
        <comment>HttpStatus</comment>
        <translation>HTTP-Status %1 von %2</translation>
    </message>
    <message>
        <source>The server at %1 does not speak TLS</source>
        <comment>NotTls</comment>
        <translation>Der Server unter %1 spricht kein TLS</translation>
    </message>
    <message>
        <source>The server refused the sender %1: %2</source>
        <comment>SenderRefused</comment>
        <translation>Der Server hat den Absender %1 abgelehnt: %2</translation>
    </message>
    <message>
        <source>The server refused the log-in: %1</source>
        <comment>LogInRefused</comment>
        <translation>Der Server hat die Anmeldung abgelehnt: %1</translation>
    </message>
    <message>
        <source>The mail server cannot take the sender %1: it takes no address with characters beyond ASCII (it does not offer SMTPUTF8)</source>
        <comment>SenderNeedsUtf8</comment>
        <translation>Der Mailserver kann den Absender %1 nicht annehmen: Er nimmt keine Adresse mit Zeichen außerhalb von ASCII an (er bietet kein SMTPUTF8)</translation>
    </message>
    <message>
        <source>The server refused mail on this connection: %1</source>
        <comment>RefusedForConnection</comment>
        <translation>Der Server hat Mails auf dieser Verbindung abgelehnt: %1</translation>
    </message>
    <message>
        <source>The server refused the first %1 recipients of the connection alike: %2</source>
        <comment>SameRefusals</comment>
        <translation>Der Server hat die ersten %1 Empfänger der Verbindung gleich abgelehnt: %2</translation>
    </message>
    <message>
        <source>The server refused to relay mail to %1: %2</source>
        <comment>RelayRefused</comment>
        <translation>Der Server hat die Weiterleitung von Mail an %1 abgelehnt: %2</translation>
    </message>
    <message>
        <source>The server at %1 expects TLS from the first byte (SSL/TLS), not a plain connection</source>
        <comment>TlsFirst</comment>
        <translation>Der Server unter %1 erwartet TLS ab dem ersten Byte (SSL/TLS), keine unverschlüsselte Verbindung</translation>
    </message>
    <message>
        <source>Unspecific network error !</source>
        <comment>UnspecificNetworkError</comment>
        <translation>Unspezifischer Netzwerkfehler !</translation>
    </message>
    <message>
        <source>No server address or an invalid port</source>
        <comment>NoAddressOrPort</comment>
        <translation>Keine Serveradresse oder ein ungültiger Port</translation>
    </message>
    <message>
        <source>The server address is not valid</source>
        <comment>AddressNotValid</comment>
        <translation>Die Serveradresse ist ungültig</translation>
    </message>
    <message>
        <source>The connection could not be prepared</source>
        <comment>NotPrepared</comment>
        <translation>Die Verbindung konnte nicht vorbereitet werden</translation>
    </message>
    <message>
        <source>The connection is gone</source>
        <comment>ConnectionGone</comment>
        <translation>Die Verbindung besteht nicht mehr</translation>
    </message>
    <message>
        <source>Not connected</source>
        <comment>NotConnected</comment>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>Closed</source>
        <comment>Cancelled</comment>
        <translation>Beendet</translation>
    </message>
    <message>
        <source>The server ended the idle connection</source>
        <comment>IdleConnectionEnded</comment>
        <translation>Der Server hat die unbenutzte Verbindung beendet</translation>
    </message>
</context>
<context>
    <name>SayMailTransport</name>
    <message>
        <source>No error.</source>
        <comment>NoError</comment>
        <translation>Kein Fehler.</translation>
    </message>
    <message>
        <source>The server could not be reached.</source>
        <comment>CouldNotConnect</comment>
        <translation>Der Server war nicht erreichbar.</translation>
    </message>
    <message>
        <source>The server closed the connection unexpectedly.</source>
        <comment>ConnectionLost</comment>
        <translation>Der Server hat die Verbindung unerwartet beendet.</translation>
    </message>
    <message>
        <source>The connection was closed.</source>
        <comment>ConnectionClosed</comment>
        <translation>Die Verbindung wurde beendet.</translation>
    </message>
    <message>
        <source>The server name could not be resolved.</source>
        <comment>HostNotFound</comment>
        <translation>Der Servername konnte nicht aufgelöst werden.</translation>
    </message>
    <message>
        <source>The server did not answer in time.</source>
        <comment>TimedOut</comment>
        <translation>Der Server hat nicht rechtzeitig geantwortet.</translation>
    </message>
    <message>
        <source>A secure connection to the server could not be established.</source>
        <comment>SecureConnectionFailed</comment>
        <translation>Eine sichere Verbindung zum Server konnte nicht hergestellt werden.</translation>
    </message>
    <message>
        <source>The server refused the log-in.</source>
        <comment>LoginRefused</comment>
        <translation>Der Server hat die Anmeldung abgelehnt.</translation>
    </message>
    <message>
        <source>The server address or port is not valid.</source>
        <comment>InvalidSettings</comment>
        <translation>Die Serveradresse oder der Port ist ungültig.</translation>
    </message>
    <message>
        <source>The server sent an unexpected answer.</source>
        <comment>ProtocolError</comment>
        <translation>Der Server hat eine unerwartete Antwort gesendet.</translation>
    </message>
    <message>
        <source>A log-in needs an encrypted connection method: no password is sent to this server without encryption.</source>
        <comment>EncryptionRequired</comment>
        <translation>Eine Anmeldung erfordert eine verschlüsselte Verbindungsmethode: An diesen Server wird kein Passwort ohne Verschlüsselung gesendet.</translation>
    </message>
    <message>
        <source>The server refused to take mail from this sender on this connection.</source>
        <comment>SessionRefused</comment>
        <translation>Der Server hat es abgelehnt, auf dieser Verbindung E-Mails dieses Absenders anzunehmen.</translation>
    </message>
    <message>
        <source>Unknown error.</source>
        <comment>UnknownError</comment>
        <translation>Unbekannter Fehler.</translation>
    </message>
</context>
</TS>
