<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AnswerWait</name>
    <message>
        <source>Your answer takes effect as soon as the window opened after this question is closed.</source>
        <comment>SayWaiting</comment>
        <translation>Ihre Antwort wird wirksam, sobald das Fenster geschlossen ist, das nach dieser Frage geöffnet wurde.</translation>
    </message>
</context>
<context>
    <name>ColourPicker</name>
    <message>
        <source>Select Colour</source>
        <comment>SayTitle</comment>
        <translation>Farbe auswählen</translation>
    </message>
</context>
</TS>
