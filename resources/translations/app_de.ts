<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>App</name>
    <message>
        <source>This file cannot be opened yet !</source>
        <comment>SayOpenDocumentHeadline</comment>
        <translation>Diese Datei kann noch nicht geöffnet werden !</translation>
    </message>
    <message>
        <source>The file "%1" was handed to the program, but the window for this type of file is not available in this version yet. The file has not been changed.</source>
        <comment>SayOpenDocumentMessage</comment>
        <translation>Die Datei "%1" wurde an das Programm übergeben, aber das Fenster für diese Art von Datei gibt es in dieser Version noch nicht. Die Datei wurde nicht verändert.</translation>
    </message>
</context>
</TS>
