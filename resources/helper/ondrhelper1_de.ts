<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>App</name>
    <message>
        <source>I'm sorry, but only my parent application can execute me. No changes have been made to your computer.</source>
        <comment>SayCommonError</comment>
        <translation>Entschuldigung, aber nur meine Hauptanwendung darf mich ausführen. An Ihrem Computer wurde nichts verändert.</translation>
    </message>
    <message>
        <source>Mailing Project File</source>
        <comment>SayMailingProjectFile</comment>
        <translation>Mailing-Projektdatei</translation>
    </message>
</context>
</TS>
