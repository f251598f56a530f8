<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>WCreateHTMLMailing</name>
    <message>
        <source>Space</source>
        <comment>SayToolbarHTMLEditorSpace</comment>
        <translation>Abstand</translation>
    </message>
    <message>
        <source>Send now</source>
        <comment>SayDefaultButtonSubmit</comment>
        <translation>Jetzt senden</translation>
    </message>
    <message>
        <source>Reset</source>
        <comment>SayDefaultButtonReset</comment>
        <translation>Zurücksetzen</translation>
    </message>
</context>
</TS>
