<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>WManageConfiguration</name>
    <message>
        <source>Check incoming mail server communication...</source>
        <comment>SayBBCheckConnectionPOP</comment>
        <translation>Verbindung zum Posteingangsserver prüfen...</translation>
    </message>
    <message>
        <source>Check outgoing mail server communication...</source>
        <comment>SayBBCheckConnectionSMTP</comment>
        <translation>Verbindung zum Postausgangsserver prüfen...</translation>
    </message>
    <message>
        <source>Clean up the software&apos;s mail account...</source>
        <comment>SayBBCleanMailAccount</comment>
        <translation>E-Mail-Konto der Software bereinigen...</translation>
    </message>
</context>
</TS>
