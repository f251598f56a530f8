<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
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
