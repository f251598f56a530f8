<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ImportRun</name>
    <message>
        <source>Lines not in UTF-8, read as Latin-9 (ISO 8859-15) or Windows-1252:</source>
        <comment>SayLinesNotUtf8</comment>
        <translation>Zeilen nicht in UTF-8, als Latin-9 (ISO 8859-15) oder Windows-1252 gelesen:</translation>
    </message>
    <message>
        <source>lines in all</source>
        <comment>SayLinesInAll</comment>
        <translation>Zeilen insgesamt</translation>
    </message>
</context>
</TS>
