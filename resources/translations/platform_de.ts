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
</TS>
