<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>WHTMLInsertImage</name>
    <message>
        <source>HTML Toolbox</source>
        <comment>SayTitle</comment>
        <translation>HTML-Werkzeugkasten</translation>
    </message>
    <message>
        <source>The URL has been successfully validated.</source>
        <comment>SayResultOkay</comment>
        <translation>Die URL wurde erfolgreich geprüft.</translation>
    </message>
    <message>
        <source>The URL may not be available. Please check your entries and try it again.</source>
        <comment>SayResultError</comment>
        <translation>Die URL ist möglicherweise nicht erreichbar. Bitte prüfen Sie Ihre Eingaben und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>URL successfully validated, but additional action was required to complete the request.</source>
        <comment>SayResultRedirection</comment>
        <translation>URL erfolgreich geprüft, für die Anfrage waren jedoch weitere Schritte nötig.</translation>
    </message>
    <message>
        <source>Server status code</source>
        <comment>SayStatusCode</comment>
        <translation>Statuscode des Servers</translation>
    </message>
    <message>
        <source>HTML toolbox: Create an &lt;img&gt; HTML tag (external image)</source>
        <comment>SayHeadline</comment>
        <translation>HTML-Werkzeugkasten: &lt;img&gt;-Tag erstellen (externes Bild)</translation>
    </message>
    <message>
        <source>Image address (URL):</source>
        <comment>SaySTLink</comment>
        <translation>Bildadresse (URL):</translation>
    </message>
    <message>
        <source>Validate...</source>
        <comment>SayBBVerifyLink</comment>
        <translation>Prüfen...</translation>
    </message>
    <message>
        <source>Height (pixels):</source>
        <comment>SaySTHeight</comment>
        <translation>Höhe (Pixel):</translation>
    </message>
    <message>
        <source>Width (pixels):</source>
        <comment>SaySTWidth</comment>
        <translation>Breite (Pixel):</translation>
    </message>
    <message>
        <source>Border (pixels):</source>
        <comment>SaySTBorder</comment>
        <translation>Rahmen (Pixel):</translation>
    </message>
    <message>
        <source>Alternative text</source>
        <comment>SaySTAltText</comment>
        <translation>Alternativer Text</translation>
    </message>
    <message>
        <source>Insert HTML code...</source>
        <comment>SayButtonInsert</comment>
        <translation>HTML-Code einfügen...</translation>
    </message>
</context>
<context>
    <name>WHTMLInsertLink</name>
    <message>
        <source>HTML Toolbox</source>
        <comment>SayTitle</comment>
        <translation>HTML-Werkzeugkasten</translation>
    </message>
    <message>
        <source>The URL has been successfully validated.</source>
        <comment>SayResultOkay</comment>
        <translation>Die URL wurde erfolgreich geprüft.</translation>
    </message>
    <message>
        <source>The URL has been successfully validated, but additional action was required to complete the request.</source>
        <comment>SayResultRedirection</comment>
        <translation>Die URL wurde erfolgreich geprüft, für die Anfrage waren jedoch weitere Schritte nötig.</translation>
    </message>
    <message>
        <source>Cannot find this URL.
Please check your entries and try it again.</source>
        <comment>SayResultError</comment>
        <translation>Diese URL wurde nicht gefunden.
Bitte prüfen Sie Ihre Eingaben und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Server status code</source>
        <comment>SayStatusCode</comment>
        <translation>Statuscode des Servers</translation>
    </message>
    <message>
        <source>HTML toolbox: Create an &lt;a&gt; HTML tag (external link)</source>
        <comment>SayHeadline</comment>
        <translation>HTML-Werkzeugkasten: &lt;a&gt;-Tag erstellen (externer Link)</translation>
    </message>
    <message>
        <source>Link address (URL):</source>
        <comment>SaySTLink</comment>
        <translation>Linkadresse (URL):</translation>
    </message>
    <message>
        <source>Validate...</source>
        <comment>SayBBVerifyLink</comment>
        <translation>Prüfen...</translation>
    </message>
    <message>
        <source>Linked text:</source>
        <comment>SaySTLinkText</comment>
        <translation>Verlinkter Text:</translation>
    </message>
    <message>
        <source>Link target:</source>
        <comment>SaySTTarget</comment>
        <translation>Linkziel:</translation>
    </message>
    <message>
        <source>Link title:</source>
        <comment>SaySTTitle</comment>
        <translation>Linktitel:</translation>
    </message>
    <message>
        <source>Insert HTML code...</source>
        <comment>SayButtonInsert</comment>
        <translation>HTML-Code einfügen...</translation>
    </message>
</context>
<context>
    <name>WHTMLInsertList</name>
    <message>
        <source>HTML Toolbox</source>
        <comment>SayTitle</comment>
        <translation>HTML-Werkzeugkasten</translation>
    </message>
    <message>
        <source>Unordered</source>
        <comment>SayPMEntries1</comment>
        <translation>Ungeordnet</translation>
    </message>
    <message>
        <source>Ordered</source>
        <comment>SayPMEntries2</comment>
        <translation>Nummeriert</translation>
    </message>
    <message>
        <source>Too many list items !</source>
        <comment>SayMostHeadline</comment>
        <translation>Zu viele Listeneinträge !</translation>
    </message>
    <message>
        <source>A list has at most %1 items: the number is now %1. Insert the list with "%2", or change the number first.</source>
        <comment>SayMostMessage</comment>
        <translation>Eine Liste hat höchstens %1 Einträge: die Zahl ist jetzt %1. Fügen Sie die Liste mit „%2“ ein oder ändern Sie die Zahl zuvor.</translation>
    </message>
    <message>
        <source>HTML toolbox: Create a list (&lt;ul&gt; or &lt;ol&gt; tags)</source>
        <comment>SayHeadline</comment>
        <translation>HTML-Werkzeugkasten: Liste erstellen (&lt;ul&gt;- oder &lt;ol&gt;-Tags)</translation>
    </message>
    <message>
        <source>List type:</source>
        <comment>SaySTType</comment>
        <translation>Listenart:</translation>
    </message>
    <message>
        <source>Number of items:</source>
        <comment>SaySTItems</comment>
        <translation>Anzahl Einträge:</translation>
    </message>
    <message>
        <source>Insert HTML code...</source>
        <comment>SayButtonInsert</comment>
        <translation>HTML-Code einfügen...</translation>
    </message>
</context>
<context>
    <name>WHTMLInsertTable</name>
    <message>
        <source>HTML Toolbox</source>
        <comment>SayTitle</comment>
        <translation>HTML-Werkzeugkasten</translation>
    </message>
    <message>
        <source>Too many rows or columns !</source>
        <comment>SayMostHeadline</comment>
        <translation>Zu viele Zeilen oder Spalten !</translation>
    </message>
    <message>
        <source>A table has at most %1 rows and %1 columns: the number is now %1. Insert the table with "%2", or change the number first.</source>
        <comment>SayMostMessage</comment>
        <translation>Eine Tabelle hat höchstens %1 Zeilen und %1 Spalten: die Zahl ist jetzt %1. Fügen Sie die Tabelle mit „%2“ ein oder ändern Sie die Zahl zuvor.</translation>
    </message>
    <message>
        <source>HTML toolbox: Create a &lt;table&gt; HTML tag</source>
        <comment>SayHeadline</comment>
        <translation>HTML-Werkzeugkasten: &lt;table&gt;-Tag erstellen</translation>
    </message>
    <message>
        <source>Number of rows:</source>
        <comment>SaySTRows</comment>
        <translation>Anzahl Zeilen:</translation>
    </message>
    <message>
        <source>Border (pixels):</source>
        <comment>SaySTBorder</comment>
        <translation>Rahmen (Pixel):</translation>
    </message>
    <message>
        <source>Number of columns:</source>
        <comment>SaySTColumns</comment>
        <translation>Anzahl Spalten:</translation>
    </message>
    <message>
        <source>Cell spacing (px):</source>
        <comment>SaySTCellSpacing</comment>
        <translation>Zellabstand (px):</translation>
    </message>
    <message>
        <source>Cell padding (px):</source>
        <comment>SaySTCellPadding</comment>
        <translation>Zellinnenabstand (px):</translation>
    </message>
    <message>
        <source>Insert HTML code...</source>
        <comment>SayButtonInsert</comment>
        <translation>HTML-Code einfügen...</translation>
    </message>
</context>
</TS>
