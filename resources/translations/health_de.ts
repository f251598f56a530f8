<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>WSoftwareHealthReport</name>
    <message>
        <source>Software Health Report</source>
        <comment>SayWindowHeadline</comment>
        <translation>Software-Statusbericht</translation>
    </message>
    <message>
        <source>Active standard logfile</source>
        <comment>SayCurrentLog</comment>
        <translation>Aktuelle Standard-Logdatei</translation>
    </message>
    <message>
        <source>Log - Backup 1</source>
        <comment>SayLog1</comment>
        <translation>Log - Sicherung 1</translation>
    </message>
    <message>
        <source>Log - Backup 2</source>
        <comment>SayLog2</comment>
        <translation>Log - Sicherung 2</translation>
    </message>
    <message>
        <source>Log - Backup 3 (oldest)</source>
        <comment>SayLog3</comment>
        <translation>Log - Sicherung 3 (älteste)</translation>
    </message>
    <message>
        <source>Save as file...</source>
        <comment>SaySave</comment>
        <translation>Als Datei speichern...</translation>
    </message>
    <message>
        <source>Total entries: </source>
        <comment>SayLSummary1</comment>
        <translation>Einträge gesamt: </translation>
    </message>
    <message>
        <source>Warnings: </source>
        <comment>SayLSummary2</comment>
        <translation>Warnungen: </translation>
    </message>
    <message>
        <source>Errors: </source>
        <comment>SayLSummary3</comment>
        <translation>Fehler: </translation>
    </message>
    <message>
        <source>Save copy of selected log file...</source>
        <comment>SaySaveDialogTitle1</comment>
        <translation>Kopie der gewählten Logdatei speichern...</translation>
    </message>
    <message>
        <source>Refresh...</source>
        <comment>SayRefreshView</comment>
        <translation>Neu laden</translation>
    </message>
    <message>
        <source>Software Logfiles</source>
        <comment>SayTab0</comment>
        <translation>Software-Logdateien</translation>
    </message>
    <message>
        <source>System Data</source>
        <comment>SayTab1</comment>
        <translation>Systemdaten</translation>
    </message>
    <message>
        <source>System Data (For Customer Service Use)</source>
        <comment>SayTab1Headline</comment>
        <translation>Systemdaten (für den Kundendienst)</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <comment>SayClipboardCopy</comment>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>System data may contain sensitive information; please share responsibly.</source>
        <comment>SayInfoSensitiveData</comment>
        <translation>Systemdaten können Vertrauliches enthalten; bitte sorgsam weitergeben.</translation>
    </message>
    <message>
        <source>Save system data as a file...</source>
        <comment>SaySaveDialogTitle2</comment>
        <translation>Systemdaten als Datei speichern...</translation>
    </message>
</context>
</TS>
