<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>WHTMLConditionalStatementTool</name>
    <message>
        <source>Conditional Statement Assistant</source>
        <comment>SayTitle</comment>
        <translation>Assistent für bedingte Anweisungen</translation>
    </message>
    <message>
        <source>Condition 1:</source>
        <comment>SayCondition1</comment>
        <translation>Bedingung 1:</translation>
    </message>
    <message>
        <source>Condition 2:</source>
        <comment>SayCondition2</comment>
        <translation>Bedingung 2:</translation>
    </message>
    <message>
        <source>Text module 1 (statement is true):</source>
        <comment>SayShowValue1</comment>
        <translation>Textbaustein 1 (Aussage ist wahr):</translation>
    </message>
    <message>
        <source>Optional text module 2 (statement is false):</source>
        <comment>SayShowValue2</comment>
        <translation>Optionaler Textbaustein 2 (Aussage ist falsch):</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <comment>SayCopyToClipboard</comment>
        <translation>In die Zwischenablage</translation>
    </message>
    <message>
        <source>Insert text...</source>
        <comment>SayInsertToText</comment>
        <translation>Text einfügen...</translation>
    </message>
    <message>
        <source>Fill in the form to create a conditional statement.</source>
        <comment>SayInfoStart</comment>
        <translation>Füllen Sie das Formular aus, um eine bedingte Anweisung zu erstellen.</translation>
    </message>
    <message>
        <source>Done. You can now take over the conditional statement to your mailing.</source>
        <comment>SayInfoReady</comment>
        <translation>Fertig. Sie können die bedingte Anweisung jetzt in Ihr Mailing übernehmen.</translation>
    </message>
    <message>
        <source>Please don't use reserved keywords, since these may have negative effects.</source>
        <comment>SayErrorReservedKeywords</comment>
        <translation>Bitte verwenden Sie keine reservierten Schlüsselwörter, da diese unerwünschte Folgen haben können.</translation>
    </message>
    <message>
        <source>is empty</source>
        <comment>SayIsEmpty</comment>
        <translation>ist leer</translation>
    </message>
    <message>
        <source>is not empty</source>
        <comment>SayIsNotEmpty</comment>
        <translation>ist nicht leer</translation>
    </message>
    <message>
        <source>matches regular expression</source>
        <comment>SayRegExMatch</comment>
        <translation>passt zu Regex</translation>
    </message>
    <message>
        <source>None</source>
        <comment>SayDisabled</comment>
        <translation>Keine</translation>
    </message>
    <message>
        <source>AND</source>
        <comment>SayConnectorAND</comment>
        <translation>UND</translation>
    </message>
    <message>
        <source>OR</source>
        <comment>SayConnectorOR</comment>
        <translation>ODER</translation>
    </message>
    <message>
        <source>XOR</source>
        <comment>SayConnectorXOR</comment>
        <translation>XOR</translation>
    </message>
    <message>
        <source>&lt;IF #CommandTag1# #Operator1# "#ConditionValue1#" THEN&gt;
#Statement1#
&lt;ELSE&gt;
#Statement2#
&lt;/IF&gt;
</source>
        <comment>ConditionalStatementTemplate1</comment>
        <translation>&lt;IF #CommandTag1# #Operator1# "#ConditionValue1#" THEN&gt;
#Statement1#
&lt;ELSE&gt;
#Statement2#
&lt;/IF&gt;
</translation>
    </message>
    <message>
        <source>&lt;IF #CommandTag1# #Operator1# "#ConditionValue1#" #LogicalConnector# #CommandTag2# #Operator2# "#ConditionValue2#" THEN&gt;
#Statement1#
&lt;ELSE&gt;
#Statement2#
&lt;/IF&gt;
</source>
        <comment>ConditionalStatementTemplate2</comment>
        <translation>&lt;IF #CommandTag1# #Operator1# "#ConditionValue1#" #LogicalConnector# #CommandTag2# #Operator2# "#ConditionValue2#" THEN&gt;
#Statement1#
&lt;ELSE&gt;
#Statement2#
&lt;/IF&gt;
</translation>
    </message>
</context>
<context>
    <name>WHTMLValidateLinks</name>
    <message>
        <source>Hyperlink Validator</source>
        <comment>SayTitle</comment>
        <translation>Link-Prüfung</translation>
    </message>
    <message>
        <source>No.</source>
        <comment>SayLBResults0</comment>
        <translation>Nr.</translation>
    </message>
    <message>
        <source>Result (status code)</source>
        <comment>SayLBResults1</comment>
        <translation>Ergebnis (Statuscode)</translation>
    </message>
    <message>
        <source>URL</source>
        <comment>SayLBResults2</comment>
        <translation>URL</translation>
    </message>
</context>
<context>
    <name>WHTMLManageElements</name>
    <message>
        <source>Manage Page Elements</source>
        <comment>SayTitle</comment>
        <translation>Seitenelemente verwalten</translation>
    </message>
    <message>
        <source>Insert a copy of the selected element.</source>
        <comment>SayInfoCloneElement</comment>
        <translation>Eine Kopie des ausgewählten Elements einfügen.</translation>
    </message>
    <message>
        <source>Edit the selected element (changes to the list are saved automatically before).</source>
        <comment>SayInfoEditElement</comment>
        <translation>Ausgewähltes Element bearbeiten (die Liste wird vorher gespeichert).</translation>
    </message>
    <message>
        <source>Move element one step up (or drag &amp;&amp; drop an entry with the mouse).</source>
        <comment>SayInfoMoveElementUp</comment>
        <translation>Element eine Stufe nach oben verschieben (oder einen Eintrag mit der Maus ziehen &amp;&amp; ablegen).</translation>
    </message>
    <message>
        <source>Move element one step down (or drag &amp;&amp; drop an entry with the mouse).</source>
        <comment>SayInfoMoveElementDown</comment>
        <translation>Element eine Stufe nach unten verschieben (oder einen Eintrag mit der Maus ziehen &amp;&amp; ablegen).</translation>
    </message>
    <message>
        <source>Delete the selected element from the page.</source>
        <comment>SayInfoDeleteElement</comment>
        <translation>Das ausgewählte Element von der Seite löschen.</translation>
    </message>
    <message>
        <source>Click to select, double-click to edit, DEL key to remove, rearrange fields by drag &amp;&amp; drop.</source>
        <comment>SayInfoElementList</comment>
        <translation>Klick: auswählen, Doppelklick: bearbeiten, Entf: entfernen, Ziehen &amp;&amp; Ablegen: Reihenfolge.</translation>
    </message>
</context>
<context>
    <name>WHTMLPageSettings</name>
    <message>
        <source>Page Settings</source>
        <comment>SayTitle</comment>
        <translation>Seiteneinstellungen</translation>
    </message>
    <message>
        <source>pixels</source>
        <comment>SayPixels</comment>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>percentage</source>
        <comment>SayPercentage</comment>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>Horizontally centered</source>
        <comment>SayPageCenter</comment>
        <translation>Horizontal zentriert</translation>
    </message>
    <message>
        <source>Left</source>
        <comment>SayPageLeft</comment>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <comment>SayPageRight</comment>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Tiled order (starting from top-left)</source>
        <comment>SayTiledTopLeft</comment>
        <translation>Gekachelt</translation>
    </message>
    <message>
        <source>Repeat horizontally (starting from top-left)</source>
        <comment>SayRepeatHorizontal</comment>
        <translation>Waagerecht wiederholt</translation>
    </message>
    <message>
        <source>Repeat vertically (starting from top-left)</source>
        <comment>SayRepeatVertical</comment>
        <translation>Senkrecht wiederholt</translation>
    </message>
    <message>
        <source>Top-left</source>
        <comment>SayTopLeft</comment>
        <translation>Oben links</translation>
    </message>
    <message>
        <source>Top-right</source>
        <comment>SayTopRight</comment>
        <translation>Oben rechts</translation>
    </message>
    <message>
        <source>Bottom-left</source>
        <comment>SayBottomLeft</comment>
        <translation>Unten links</translation>
    </message>
    <message>
        <source>Bottom-right</source>
        <comment>SayBottomRight</comment>
        <translation>Unten rechts</translation>
    </message>
    <message>
        <source>Center (horizontally/vertically)</source>
        <comment>SayCenter</comment>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Hyperlinks</source>
        <comment>SayLHyperlinks</comment>
        <translation>Hyperlinks</translation>
    </message>
    <message>
        <source>Background colour</source>
        <comment>SayBBPageBackgroundColour</comment>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Background</source>
        <comment>SayLPageBackground</comment>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>General Settings</source>
        <comment>SayLGeneral</comment>
        <translation>Allgemeine Einstellungen</translation>
    </message>
    <message>
        <source>Width:</source>
        <comment>SayLPageWidth</comment>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Page alignment</source>
        <comment>SayLPageAlignment</comment>
        <translation>Seitenausrichtung</translation>
    </message>
    <message>
        <source>Text colour</source>
        <comment>SayBBHyperlinkTextColour</comment>
        <translation>Textfarbe</translation>
    </message>
    <message>
        <source>Hovered link colour</source>
        <comment>SayBBHyperlinkHoveredTextColour</comment>
        <translation>Hover-Linkfarbe</translation>
    </message>
    <message>
        <source>Visited links colour</source>
        <comment>SayBBHyperlinkVisitedTextColour</comment>
        <translation>Besuchte Links</translation>
    </message>
    <message>
        <source>Active link colour</source>
        <comment>SayBBHyperlinkActiveTextColour</comment>
        <translation>Aktive Links</translation>
    </message>
    <message>
        <source>Page title</source>
        <comment>SayLPageTitle</comment>
        <translation>Seitentitel</translation>
    </message>
    <message>
        <source>Background image URL</source>
        <comment>SayLPageBackgroundURL</comment>
        <translation>URL des Hintergrundbildes</translation>
    </message>
    <message>
        <source>Image position</source>
        <comment>SayLPageBackgroundPosition</comment>
        <translation>Bildposition</translation>
    </message>
</context>
</TS>
