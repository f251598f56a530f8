<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>WHTMLElementHeadline</name>
    <message>
        <source>Add Headline</source>
        <comment>SayTitleAdd</comment>
        <translation>Überschrift hinzufügen</translation>
    </message>
    <message>
        <source>Edit Headline</source>
        <comment>SayTitleEdit</comment>
        <translation>Überschrift bearbeiten</translation>
    </message>
    <message>
        <source>Toggle bold text style (shortcut: CTRL/Command + B). Change existing text by selecting it first.</source>
        <comment>SayInfoTextStyleBold</comment>
        <translation>Fettschrift ein- oder ausschalten (Kurzbefehl: STRG/Befehl + B). Vorhandenen Text zuerst markieren, um ihn zu ändern.</translation>
    </message>
    <message>
        <source>Toggle italic text style (shortcut: CTRL/Command + I). Change existing text by selecting it first.</source>
        <comment>SayInfoTextStyleItalic</comment>
        <translation>Kursivschrift ein- oder ausschalten (Kurzbefehl: STRG/Befehl + I). Vorhandenen Text zuerst markieren, um ihn zu ändern.</translation>
    </message>
    <message>
        <source>Toggle underline text style (shortcut: CTRL/Command + U). Change existing text by selecting it first.</source>
        <comment>SayInfoTextStyleUnderline</comment>
        <translation>Unterstreichung ein- oder ausschalten (Kurzbefehl: STRG/Befehl + U). Vorhandenen Text zuerst markieren, um ihn zu ändern.</translation>
    </message>
    <message>
        <source>Toggle normal text style. Change existing text by selecting it first.</source>
        <comment>SayInfoTextStyleNormal</comment>
        <translation>Normale Schrift einstellen. Vorhandenen Text zuerst markieren, um ihn zu ändern.</translation>
    </message>
    <message>
        <source>Insert a tabulator (used to build tables or to create hierarchical lists).</source>
        <comment>SayInfoInsertTab</comment>
        <translation>Einen Tabulator einfügen (für Tabellen oder gegliederte Listen).</translation>
    </message>
    <message>
        <source>Choose a different text colour. Change existing text by selecting it first.</source>
        <comment>SayInfoTextColour</comment>
        <translation>Eine andere Textfarbe wählen. Vorhandenen Text zuerst markieren, um ihn zu ändern.</translation>
    </message>
    <message>
        <source>Reset the text colour to its default value.</source>
        <comment>SayInfoTextColourReset</comment>
        <translation>Die Textfarbe auf ihren Standardwert zurücksetzen.</translation>
    </message>
    <message>
        <source>Change font size and style. Change existing text by selecting it first.</source>
        <comment>SayInfoFontOptions</comment>
        <translation>Schriftgröße und Schriftart ändern. Vorhandenen Text zuerst markieren, um ihn zu ändern.</translation>
    </message>
    <message>
        <source>Contents of the element. Use context menu for options.</source>
        <comment>SayInfoTextEditField</comment>
        <translation>Inhalt des Elements. Weitere Optionen im Kontextmenü.</translation>
    </message>
    <message>
        <source>Adjust layout properties of the element.</source>
        <comment>SayInfoAdjustLayout</comment>
        <translation>Layout-Eigenschaften des Elements anpassen.</translation>
    </message>
    <message>
        <source>Center</source>
        <comment>SayRBAlignmentCenter</comment>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Default (left)</source>
        <comment>SayRBAlignmentDefault</comment>
        <translation>Standard (links)</translation>
    </message>
    <message>
        <source>Set text alignment</source>
        <comment>SayLAlignment</comment>
        <translation>Textausrichtung</translation>
    </message>
    <message>
        <source>Element layout</source>
        <comment>SayLAdjustLayout</comment>
        <translation>Element-Layout</translation>
    </message>
    <message>
        <source>Open settings...</source>
        <comment>SayBBAdjustLayout</comment>
        <translation>Einstellungen öffnen...</translation>
    </message>
    <message>
        <source>Right</source>
        <comment>SayRBAlignmentRight</comment>
        <translation>Rechts</translation>
    </message>
</context>
<context>
    <name>WHTMLElementHeadlineOptions</name>
    <message>
        <source>Headline - Element Layout</source>
        <comment>SayTitle</comment>
        <translation>Überschrift - Element-Layout</translation>
    </message>
    <message>
        <source>Auto</source>
        <comment>SayAuto</comment>
        <translation>autom.</translation>
    </message>
    <message>
        <source>Pixel</source>
        <comment>SayLPixel</comment>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>Percentage</source>
        <comment>SayLPercentage</comment>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>Left/Right:</source>
        <comment>SayLOuterSpaceLeftRight</comment>
        <translation>Links/Rechts:</translation>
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
        <source>center (horizontally and vertically)</source>
        <comment>SayCenter</comment>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Horizontally left aligned</source>
        <comment>SayAlignLeft</comment>
        <translation>Links ausgerichtet</translation>
    </message>
    <message>
        <source>Horizontally center</source>
        <comment>SayAlignCenter</comment>
        <translation>Horizontal zentriert</translation>
    </message>
    <message>
        <source>Horizontally right aligned</source>
        <comment>SayAlignRight</comment>
        <translation>Rechts ausgerichtet</translation>
    </message>
    <message>
        <source>Element Dimensions</source>
        <comment>SayLDimensions</comment>
        <translation>Element-Abmessungen</translation>
    </message>
    <message>
        <source>Width:</source>
        <comment>SayLElementWidth</comment>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>% based upon page width</source>
        <comment>SayLElementWidthNote</comment>
        <translation>% bezogen auf die Seitenbreite</translation>
    </message>
    <message>
        <source>Min. height:</source>
        <comment>SayLElementHeight</comment>
        <translation>Min. Höhe:</translation>
    </message>
    <message>
        <source>in pixels (auto: content-specific)</source>
        <comment>SayLElementHeightNote</comment>
        <translation>in Pixeln (autom.: je nach Inhalt)</translation>
    </message>
    <message>
        <source>Padding (space between element frame and content)</source>
        <comment>SayLInnerSpace</comment>
        <translation>Innenabstand (zwischen Rahmen und Inhalt)</translation>
    </message>
    <message>
        <source>Top/Bottom:</source>
        <comment>SayLInnerSpaceTopBottom</comment>
        <translation>Oben/Unten:</translation>
    </message>
    <message>
        <source>Left/Right:</source>
        <comment>SayLInnerSpaceLeftRight</comment>
        <translation>Links/Rechts:</translation>
    </message>
    <message>
        <source>Margin (space between this and other elements)</source>
        <comment>SayLOuterSpace</comment>
        <translation>Außenabstand (zwischen diesem und anderen Elementen)</translation>
    </message>
    <message>
        <source>Top/Bottom:</source>
        <comment>SayLOuterSpaceTopBottom</comment>
        <translation>Oben/Unten:</translation>
    </message>
    <message>
        <source>Element Background</source>
        <comment>SayLElementBackground</comment>
        <translation>Element-Hintergrund</translation>
    </message>
    <message>
        <source>Background colour</source>
        <comment>SayBBElementBackgroundColour</comment>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Transparent</source>
        <comment>SayCBElementBackgroundTransparent</comment>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>Background image URL</source>
        <comment>SayLElementBackgroundURL</comment>
        <translation>URL des Hintergrundbildes</translation>
    </message>
    <message>
        <source>Image position</source>
        <comment>SayLElementBackgroundPosition</comment>
        <translation>Bildposition</translation>
    </message>
    <message>
        <source>Element Frame</source>
        <comment>SayLFrame</comment>
        <translation>Element-Rahmen</translation>
    </message>
    <message>
        <source>Draw a frame around the element</source>
        <comment>SayCBDrawElementFrame</comment>
        <translation>Einen Rahmen um das Element zeichnen</translation>
    </message>
    <message>
        <source>Thickness:</source>
        <comment>SayLFrameThickness</comment>
        <translation>Stärke:</translation>
    </message>
    <message>
        <source>Frame colour</source>
        <comment>SayBBElementFrameColour</comment>
        <translation>Rahmenfarbe</translation>
    </message>
    <message>
        <source>Radius 1:</source>
        <comment>SayLFrameRadiusTopLeft</comment>
        <translation>Radius 1:</translation>
    </message>
    <message>
        <source>Radius 2:</source>
        <comment>SayLFrameRadiusTopRight</comment>
        <translation>Radius 2:</translation>
    </message>
    <message>
        <source>Radius 3:</source>
        <comment>SayLFrameRadiusBottomLeft</comment>
        <translation>Radius 3:</translation>
    </message>
    <message>
        <source>Radius 4:</source>
        <comment>SayLFrameRadiusBottomRight</comment>
        <translation>Radius 4:</translation>
    </message>
    <message>
        <source>Text Formatting</source>
        <comment>SayLColumnLayout</comment>
        <translation>Textformatierung</translation>
    </message>
    <message>
        <source>Use fully justified text (default: as set on element window)</source>
        <comment>SayCBFullyJustifiedText</comment>
        <translation>Blocksatz verwenden (sonst wie im Elementfenster)</translation>
    </message>
</context>
<context>
    <name>WHTMLElementContentOptions</name>
    <message>
        <source>Content - Element Layout</source>
        <comment>SayTitle</comment>
        <translation>Inhalt - Element-Layout</translation>
    </message>
    <message>
        <source>Auto</source>
        <comment>SayAuto</comment>
        <translation>autom.</translation>
    </message>
    <message>
        <source>Pixel</source>
        <comment>SayLPixel</comment>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>Percentage</source>
        <comment>SayLPercentage</comment>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>Left/Right:</source>
        <comment>SayLOuterSpaceLeftRight</comment>
        <translation>Links/Rechts:</translation>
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
        <source>center (horizontally and vertically)</source>
        <comment>SayCenter</comment>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Horizontally left aligned</source>
        <comment>SayAlignLeft</comment>
        <translation>Links ausgerichtet</translation>
    </message>
    <message>
        <source>Horizontally center</source>
        <comment>SayAlignCenter</comment>
        <translation>Horizontal zentriert</translation>
    </message>
    <message>
        <source>Horizontally right aligned</source>
        <comment>SayAlignRight</comment>
        <translation>Rechts ausgerichtet</translation>
    </message>
    <message>
        <source>Element Dimensions</source>
        <comment>SayLDimensions</comment>
        <translation>Element-Abmessungen</translation>
    </message>
    <message>
        <source>Width:</source>
        <comment>SayLElementWidth</comment>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>% based upon page width</source>
        <comment>SayLElementWidthNote</comment>
        <translation>% bezogen auf die Seitenbreite</translation>
    </message>
    <message>
        <source>Min. height:</source>
        <comment>SayLElementHeight</comment>
        <translation>Min. Höhe:</translation>
    </message>
    <message>
        <source>in pixels (auto: content-specific)</source>
        <comment>SayLElementHeightNote</comment>
        <translation>in Pixeln (autom.: je nach Inhalt)</translation>
    </message>
    <message>
        <source>Padding (space between element frame and content)</source>
        <comment>SayLInnerSpace</comment>
        <translation>Innenabstand (zwischen Rahmen und Inhalt)</translation>
    </message>
    <message>
        <source>Top/Bottom:</source>
        <comment>SayLInnerSpaceTopBottom</comment>
        <translation>Oben/Unten:</translation>
    </message>
    <message>
        <source>Left/Right:</source>
        <comment>SayLInnerSpaceLeftRight</comment>
        <translation>Links/Rechts:</translation>
    </message>
    <message>
        <source>Margin (space between this and other elements)</source>
        <comment>SayLOuterSpace</comment>
        <translation>Außenabstand (zwischen diesem und anderen Elementen)</translation>
    </message>
    <message>
        <source>Top/Bottom:</source>
        <comment>SayLOuterSpaceTopBottom</comment>
        <translation>Oben/Unten:</translation>
    </message>
    <message>
        <source>Element Background</source>
        <comment>SayLElementBackground</comment>
        <translation>Element-Hintergrund</translation>
    </message>
    <message>
        <source>Background colour</source>
        <comment>SayBBElementBackgroundColour</comment>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Transparent</source>
        <comment>SayCBElementBackgroundTransparent</comment>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>Background image URL</source>
        <comment>SayLElementBackgroundURL</comment>
        <translation>URL des Hintergrundbildes</translation>
    </message>
    <message>
        <source>Image position</source>
        <comment>SayLElementBackgroundPosition</comment>
        <translation>Bildposition</translation>
    </message>
    <message>
        <source>Element Frame</source>
        <comment>SayLFrame</comment>
        <translation>Element-Rahmen</translation>
    </message>
    <message>
        <source>Draw a frame around the element</source>
        <comment>SayCBDrawElementFrame</comment>
        <translation>Einen Rahmen um das Element zeichnen</translation>
    </message>
    <message>
        <source>Thickness:</source>
        <comment>SayLFrameThickness</comment>
        <translation>Stärke:</translation>
    </message>
    <message>
        <source>Frame colour</source>
        <comment>SayBBElementFrameColour</comment>
        <translation>Rahmenfarbe</translation>
    </message>
    <message>
        <source>Radius 1:</source>
        <comment>SayLFrameRadiusTopLeft</comment>
        <translation>Radius 1:</translation>
    </message>
    <message>
        <source>Radius 2:</source>
        <comment>SayLFrameRadiusTopRight</comment>
        <translation>Radius 2:</translation>
    </message>
    <message>
        <source>Radius 3:</source>
        <comment>SayLFrameRadiusBottomLeft</comment>
        <translation>Radius 3:</translation>
    </message>
    <message>
        <source>Radius 4:</source>
        <comment>SayLFrameRadiusBottomRight</comment>
        <translation>Radius 4:</translation>
    </message>
    <message>
        <source>Text Formatting</source>
        <comment>SayLColumnLayout</comment>
        <translation>Textformatierung</translation>
    </message>
    <message>
        <source>Use fully justified text (default: left-aligned text)</source>
        <comment>SayCBFullyJustifiedText</comment>
        <translation>Blocksatz verwenden (Standard: linksbündiger Text)</translation>
    </message>
    <message>
        <source># of columns:</source>
        <comment>SayLColumnLayoutNumber</comment>
        <translation>Anzahl Spalten:</translation>
    </message>
    <message>
        <source>Column gap:</source>
        <comment>SayLColumnLayoutGap</comment>
        <translation>Abstand:</translation>
    </message>
    <message>
        <source>Show rule between columns</source>
        <comment>SayCBColumnLayoutShowRule</comment>
        <translation>Trennlinie zwischen den Spalten anzeigen</translation>
    </message>
    <message>
        <source>Line width:</source>
        <comment>SayLColumnLayoutRuleWidth</comment>
        <translation>Linienstärke:</translation>
    </message>
    <message>
        <source>Line colour</source>
        <comment>SayBBColumnLayoutRuleColour</comment>
        <translation>Linienfarbe</translation>
    </message>
</context>
<context>
    <name>WHTMLElementContent</name>
    <message>
        <source>Add Content</source>
        <comment>SayTitleAdd</comment>
        <translation>Inhalt hinzufügen</translation>
    </message>
    <message>
        <source>Edit Content</source>
        <comment>SayTitleEdit</comment>
        <translation>Inhalt bearbeiten</translation>
    </message>
    <message>
        <source>Auto</source>
        <comment>SayAuto</comment>
        <translation>autom.</translation>
    </message>
    <message>
        <source>Toggle bold text style (shortcut: CTRL/Command + B). Change existing text by selecting it first.</source>
        <comment>SayInfoTextStyleBold</comment>
        <translation>Fettschrift ein- oder ausschalten (Kurzbefehl: STRG/Befehl + B). Vorhandenen Text zuerst markieren, um ihn zu ändern.</translation>
    </message>
    <message>
        <source>Toggle italic text style (shortcut: CTRL/Command + I). Change existing text by selecting it first.</source>
        <comment>SayInfoTextStyleItalic</comment>
        <translation>Kursivschrift ein- oder ausschalten (Kurzbefehl: STRG/Befehl + I). Vorhandenen Text zuerst markieren, um ihn zu ändern.</translation>
    </message>
    <message>
        <source>Toggle underline text style (shortcut: CTRL/Command + U). Change existing text by selecting it first.</source>
        <comment>SayInfoTextStyleUnderline</comment>
        <translation>Unterstreichung ein- oder ausschalten (Kurzbefehl: STRG/Befehl + U). Vorhandenen Text zuerst markieren, um ihn zu ändern.</translation>
    </message>
    <message>
        <source>Toggle normal text style. Change existing text by selecting it first.</source>
        <comment>SayInfoTextStyleNormal</comment>
        <translation>Normale Schrift einstellen. Vorhandenen Text zuerst markieren, um ihn zu ändern.</translation>
    </message>
    <message>
        <source>Insert a tabulator (used to build tables or to create hierarchical lists).</source>
        <comment>SayInfoInsertTab</comment>
        <translation>Einen Tabulator einfügen (für Tabellen oder gegliederte Listen).</translation>
    </message>
    <message>
        <source>Choose a different text colour. Change existing text by selecting it first.</source>
        <comment>SayInfoTextColour</comment>
        <translation>Eine andere Textfarbe wählen. Vorhandenen Text zuerst markieren, um ihn zu ändern.</translation>
    </message>
    <message>
        <source>Reset the text colour to its default value.</source>
        <comment>SayInfoTextColourReset</comment>
        <translation>Die Textfarbe auf ihren Standardwert zurücksetzen.</translation>
    </message>
    <message>
        <source>Change font size and style. Change existing text by selecting it first.</source>
        <comment>SayInfoFontOptions</comment>
        <translation>Schriftgröße und Schriftart ändern. Vorhandenen Text zuerst markieren, um ihn zu ändern.</translation>
    </message>
    <message>
        <source>Contents of the element. Use context menu for options.</source>
        <comment>SayInfoTextEditField</comment>
        <translation>Inhalt des Elements. Weitere Optionen im Kontextmenü.</translation>
    </message>
    <message>
        <source>Command tags can be used (see context menu).</source>
        <comment>SayInfoTextEditFieldAlternative</comment>
        <translation>Befehlsmarken können verwendet werden (siehe Kontextmenü).</translation>
    </message>
    <message>
        <source>Adjust layout properties of the element.</source>
        <comment>SayInfoAdjustLayout</comment>
        <translation>Layout-Eigenschaften des Elements anpassen.</translation>
    </message>
    <message>
        <source>Search for links and convert them into clickable elements (recognises „www“, „http(s)://“).</source>
        <comment>SayInfoAutoDetectLinks</comment>
        <translation>Links suchen und in anklickbare Elemente umwandeln (erkennt „www“, „http(s)://“).</translation>
    </message>
    <message>
        <source>Insert image</source>
        <comment>SayLInsertImage</comment>
        <translation>Bild einfügen</translation>
    </message>
    <message>
        <source>No image</source>
        <comment>SayRBImageNone</comment>
        <translation>Kein Bild</translation>
    </message>
    <message>
        <source>Left</source>
        <comment>SayRBImageLeft</comment>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <comment>SayRBImageRight</comment>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Insert link</source>
        <comment>SayLInsertLink</comment>
        <translation>Link einfügen</translation>
    </message>
    <message>
        <source>Append link</source>
        <comment>SayCBAppendLink</comment>
        <translation>Link anhängen</translation>
    </message>
    <message>
        <source>Auto-detect links in text</source>
        <comment>SayCBAutoDetectLinks</comment>
        <translation>Links erkennen</translation>
    </message>
    <message>
        <source>Validate URLs...</source>
        <comment>SayBBValidateLinks</comment>
        <translation>URLs prüfen...</translation>
    </message>
    <message>
        <source>Element layout</source>
        <comment>SayLAdjustLayout</comment>
        <translation>Element-Layout</translation>
    </message>
    <message>
        <source>Open settings...</source>
        <comment>SayBBAdjustLayout</comment>
        <translation>Einstellungen öffnen...</translation>
    </message>
    <message>
        <source>Image address (URL)</source>
        <comment>SayLImageURL</comment>
        <translation>Bildadresse (URL)</translation>
    </message>
    <message>
        <source>Width (pixels)</source>
        <comment>SayLImageWidth</comment>
        <translation>Breite (Pixel)</translation>
    </message>
    <message>
        <source>Height (pixels)</source>
        <comment>SayLImageHeight</comment>
        <translation>Höhe (Pixel)</translation>
    </message>
    <message>
        <source>Border (pixels)</source>
        <comment>SayLImageBorder</comment>
        <translation>Rahmen (Pixel)</translation>
    </message>
    <message>
        <source>Image link:</source>
        <comment>SayLImageLink</comment>
        <translation>Bild-Link:</translation>
    </message>
    <message>
        <source>Alternative text:</source>
        <comment>SayLImageAlternativeText</comment>
        <translation>Alternativtext:</translation>
    </message>
    <message>
        <source>Link address (URL)</source>
        <comment>SayLLinkURL</comment>
        <translation>Link-Adresse (URL)</translation>
    </message>
    <message>
        <source>Linked text</source>
        <comment>SayLLinkedText</comment>
        <translation>Verlinkter Text</translation>
    </message>
</context>
<context>
    <name>WHTMLElementPictureGalleryOptions</name>
    <message>
        <source>Picture - Element Layout</source>
        <comment>SayTitle</comment>
        <translation>Bild - Element-Layout</translation>
    </message>
    <message>
        <source>Background colour</source>
        <comment>SayBBElementBackgroundColour</comment>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Frame colour</source>
        <comment>SayBBElementFrameColour</comment>
        <translation>Rahmenfarbe</translation>
    </message>
    <message>
        <source>Draw a frame around the element</source>
        <comment>SayCBDrawElementFrame</comment>
        <translation>Einen Rahmen um das Element zeichnen</translation>
    </message>
    <message>
        <source>Thickness:</source>
        <comment>SayLFrameThickness</comment>
        <translation>Stärke:</translation>
    </message>
    <message>
        <source>Radius 1:</source>
        <comment>SayLFrameRadiusTopLeft</comment>
        <translation>Radius 1:</translation>
    </message>
    <message>
        <source>Radius 2:</source>
        <comment>SayLFrameRadiusTopRight</comment>
        <translation>Radius 2:</translation>
    </message>
    <message>
        <source>Radius 3:</source>
        <comment>SayLFrameRadiusBottomLeft</comment>
        <translation>Radius 3:</translation>
    </message>
    <message>
        <source>Element Dimensions</source>
        <comment>SayLDimensions</comment>
        <translation>Element-Abmessungen</translation>
    </message>
    <message>
        <source>Element Background</source>
        <comment>SayLElementBackground</comment>
        <translation>Element-Hintergrund</translation>
    </message>
    <message>
        <source>Element Frame</source>
        <comment>SayLFrame</comment>
        <translation>Element-Rahmen</translation>
    </message>
    <message>
        <source>Transparent</source>
        <comment>SayCBElementBackgroundTransparent</comment>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>Background image URL</source>
        <comment>SayLElementBackgroundURL</comment>
        <translation>URL des Hintergrundbildes</translation>
    </message>
    <message>
        <source>Image position</source>
        <comment>SayLElementBackgroundPosition</comment>
        <translation>Bildposition</translation>
    </message>
    <message>
        <source>Radius 4:</source>
        <comment>SayLFrameRadiusBottomRight</comment>
        <translation>Radius 4:</translation>
    </message>
    <message>
        <source>Width:</source>
        <comment>SayLElementWidth</comment>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Min. height:</source>
        <comment>SayLElementHeight</comment>
        <translation>Min. Höhe:</translation>
    </message>
    <message>
        <source>Pixel</source>
        <comment>SayLPixel</comment>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>Percentage</source>
        <comment>SayLPercentage</comment>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>in pixels (auto: content-specific)</source>
        <comment>SayLElementHeightNote</comment>
        <translation>in Pixeln (autom.: je nach Inhalt)</translation>
    </message>
    <message>
        <source>% based upon page width</source>
        <comment>SayLElementWidthNote</comment>
        <translation>% bezogen auf die Seitenbreite</translation>
    </message>
    <message>
        <source>Padding (space between element frame and content)</source>
        <comment>SayLInnerSpace</comment>
        <translation>Innenabstand (zwischen Rahmen und Inhalt)</translation>
    </message>
    <message>
        <source>Margin (space between this and other elements)</source>
        <comment>SayLOuterSpace</comment>
        <translation>Außenabstand (zwischen diesem und anderen Elementen)</translation>
    </message>
    <message>
        <source>Top/Bottom:</source>
        <comment>SayLInnerSpaceTopBottom</comment>
        <translation>Oben/Unten:</translation>
    </message>
    <message>
        <source>Left/Right:</source>
        <comment>SayLInnerSpaceLeftRight</comment>
        <translation>Links/Rechts:</translation>
    </message>
    <message>
        <source>Top/Bottom:</source>
        <comment>SayLOuterSpaceTopBottom</comment>
        <translation>Oben/Unten:</translation>
    </message>
    <message>
        <source>Left/Right:</source>
        <comment>SayLOuterSpaceLeftRight</comment>
        <translation>Links/Rechts:</translation>
    </message>
    <message>
        <source>Auto</source>
        <comment>SayAuto</comment>
        <translation>autom.</translation>
    </message>
    <message>
        <source>Tiled order (starting from top-left)</source>
        <comment>SayTiledTopLeft</comment>
        <translation>Gekachelt</translation>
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
        <source>center (horizontally and vertically)</source>
        <comment>SayCenter</comment>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Horizontally center</source>
        <comment>SayAlignCenter</comment>
        <translation>Horizontal zentriert</translation>
    </message>
    <message>
        <source>Horizontally left aligned</source>
        <comment>SayAlignLeft</comment>
        <translation>Links ausgerichtet</translation>
    </message>
    <message>
        <source>Horizontally right aligned</source>
        <comment>SayAlignRight</comment>
        <translation>Rechts ausgerichtet</translation>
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
</context>
<context>
    <name>WHTMLElementPictureOptions</name>
    <message>
        <source>Picture - Element Layout</source>
        <comment>SayTitle</comment>
        <translation>Bild - Element-Layout</translation>
    </message>
    <message>
        <source>Background colour</source>
        <comment>SayBBElementBackgroundColour</comment>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Frame colour</source>
        <comment>SayBBElementFrameColour</comment>
        <translation>Rahmenfarbe</translation>
    </message>
    <message>
        <source>Draw a frame around the element</source>
        <comment>SayCBDrawElementFrame</comment>
        <translation>Einen Rahmen um das Element zeichnen</translation>
    </message>
    <message>
        <source>Thickness:</source>
        <comment>SayLFrameThickness</comment>
        <translation>Stärke:</translation>
    </message>
    <message>
        <source>Radius 1:</source>
        <comment>SayLFrameRadiusTopLeft</comment>
        <translation>Radius 1:</translation>
    </message>
    <message>
        <source>Radius 2:</source>
        <comment>SayLFrameRadiusTopRight</comment>
        <translation>Radius 2:</translation>
    </message>
    <message>
        <source>Radius 3:</source>
        <comment>SayLFrameRadiusBottomLeft</comment>
        <translation>Radius 3:</translation>
    </message>
    <message>
        <source>Element Dimensions</source>
        <comment>SayLDimensions</comment>
        <translation>Element-Abmessungen</translation>
    </message>
    <message>
        <source>Element Background</source>
        <comment>SayLElementBackground</comment>
        <translation>Element-Hintergrund</translation>
    </message>
    <message>
        <source>Element Frame</source>
        <comment>SayLFrame</comment>
        <translation>Element-Rahmen</translation>
    </message>
    <message>
        <source>Transparent</source>
        <comment>SayCBElementBackgroundTransparent</comment>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>Background image URL</source>
        <comment>SayLElementBackgroundURL</comment>
        <translation>URL des Hintergrundbildes</translation>
    </message>
    <message>
        <source>Image position</source>
        <comment>SayLElementBackgroundPosition</comment>
        <translation>Bildposition</translation>
    </message>
    <message>
        <source>Radius 4:</source>
        <comment>SayLFrameRadiusBottomRight</comment>
        <translation>Radius 4:</translation>
    </message>
    <message>
        <source>Width:</source>
        <comment>SayLElementWidth</comment>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>Min. height:</source>
        <comment>SayLElementHeight</comment>
        <translation>Min. Höhe:</translation>
    </message>
    <message>
        <source>in pixels (auto: content-specific)</source>
        <comment>SayLElementHeightNote</comment>
        <translation>in Pixeln (autom.: je nach Inhalt)</translation>
    </message>
    <message>
        <source>% based upon page width</source>
        <comment>SayLElementWidthNote</comment>
        <translation>% bezogen auf die Seitenbreite</translation>
    </message>
    <message>
        <source>Padding (space between element frame and content)</source>
        <comment>SayLInnerSpace</comment>
        <translation>Innenabstand (zwischen Rahmen und Inhalt)</translation>
    </message>
    <message>
        <source>Margin (space between this and other elements)</source>
        <comment>SayLOuterSpace</comment>
        <translation>Außenabstand (zwischen diesem und anderen Elementen)</translation>
    </message>
    <message>
        <source>Top/Bottom:</source>
        <comment>SayLInnerSpaceTopBottom</comment>
        <translation>Oben/Unten:</translation>
    </message>
    <message>
        <source>Left/Right:</source>
        <comment>SayLInnerSpaceLeftRight</comment>
        <translation>Links/Rechts:</translation>
    </message>
    <message>
        <source>Top/Bottom:</source>
        <comment>SayLOuterSpaceTopBottom</comment>
        <translation>Oben/Unten:</translation>
    </message>
    <message>
        <source>Auto</source>
        <comment>SayAuto</comment>
        <translation>autom.</translation>
    </message>
    <message>
        <source>Tiled order (starting from top-left)</source>
        <comment>SayTiledTopLeft</comment>
        <translation>Gekachelt</translation>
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
        <source>center (horizontally and vertically)</source>
        <comment>SayCenter</comment>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Horizontally center</source>
        <comment>SayAlignCenter</comment>
        <translation>Horizontal zentriert</translation>
    </message>
    <message>
        <source>Horizontally left aligned</source>
        <comment>SayAlignLeft</comment>
        <translation>Links ausgerichtet</translation>
    </message>
    <message>
        <source>Horizontally right aligned</source>
        <comment>SayAlignRight</comment>
        <translation>Rechts ausgerichtet</translation>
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
</context>
<context>
    <name>WHTMLElementPicture</name>
    <message>
        <source>Add Picture</source>
        <comment>SayTitleAdd</comment>
        <translation>Bild hinzufügen</translation>
    </message>
    <message>
        <source>Edit Picture</source>
        <comment>SayTitleEdit</comment>
        <translation>Bild bearbeiten</translation>
    </message>
    <message>
        <source>Auto</source>
        <comment>SayAuto</comment>
        <translation>autom.</translation>
    </message>
    <message>
        <source>Command tags can be used (see context menu).</source>
        <comment>SayInfoTextEditField</comment>
        <translation>Befehlsmarken können verwendet werden (siehe Kontextmenü).</translation>
    </message>
    <message>
        <source>Adjust layout properties of the element.</source>
        <comment>SayInfoAdjustLayout</comment>
        <translation>Layout-Eigenschaften des Elements anpassen.</translation>
    </message>
    <message>
        <source>Border colour</source>
        <comment>SayBBImageBorderColour</comment>
        <translation>Rahmenfarbe</translation>
    </message>
    <message>
        <source>Validate...</source>
        <comment>SayBBValidateLinks</comment>
        <translation>Prüfen...</translation>
    </message>
    <message>
        <source>Alternative text</source>
        <comment>SayLImageAlternativeText</comment>
        <translation>Alternativtext</translation>
    </message>
    <message>
        <source>Border (pixels)</source>
        <comment>SayLImageBorder</comment>
        <translation>Rahmen (Pixel)</translation>
    </message>
    <message>
        <source>Height (pixels)</source>
        <comment>SayLImageHeight</comment>
        <translation>Höhe (Pixel)</translation>
    </message>
    <message>
        <source>Image link</source>
        <comment>SayLImageLink</comment>
        <translation>Bild-Link</translation>
    </message>
    <message>
        <source>Image address (URL)</source>
        <comment>SayLImageURL</comment>
        <translation>Bildadresse (URL)</translation>
    </message>
    <message>
        <source>Width (pixels)</source>
        <comment>SayLImageWidth</comment>
        <translation>Breite (Pixel)</translation>
    </message>
    <message>
        <source>Center</source>
        <comment>SayRBImageAlignmentCenter</comment>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Default (left)</source>
        <comment>SayRBImageAlignmentDefault</comment>
        <translation>Standard (links)</translation>
    </message>
    <message>
        <source>Set image position</source>
        <comment>SayLImageAlignment</comment>
        <translation>Bildposition festlegen</translation>
    </message>
    <message>
        <source>Element layout</source>
        <comment>SayLAdjustLayout</comment>
        <translation>Element-Layout</translation>
    </message>
    <message>
        <source>Open settings...</source>
        <comment>SayBBAdjustLayout</comment>
        <translation>Einstellungen öffnen...</translation>
    </message>
    <message>
        <source>Right</source>
        <comment>SayRBImageAlignmentRight</comment>
        <translation>Rechts</translation>
    </message>
</context>
<context>
    <name>WHTMLElementPictureGallery</name>
    <message>
        <source>Add Picture Gallery</source>
        <comment>SayTitleAdd</comment>
        <translation>Bildergalerie hinzufügen</translation>
    </message>
    <message>
        <source>Edit Picture Gallery</source>
        <comment>SayTitleEdit</comment>
        <translation>Bildergalerie bearbeiten</translation>
    </message>
    <message>
        <source>Command tags can be used (see context menu).</source>
        <comment>SayInfoTextEditField</comment>
        <translation>Befehlsmarken können verwendet werden (siehe Kontextmenü).</translation>
    </message>
    <message>
        <source>Adjust layout properties of the element.</source>
        <comment>SayInfoAdjustLayout</comment>
        <translation>Layout-Eigenschaften des Elements anpassen.</translation>
    </message>
    <message>
        <source>Keep field empty to disable this image slot.</source>
        <comment>SayInfoOtherImageURLs</comment>
        <translation>Feld leer lassen, um diesen Bildplatz nicht zu nutzen.</translation>
    </message>
    <message>
        <source>Auto</source>
        <comment>SayAuto</comment>
        <translation>autom.</translation>
    </message>
    <message>
        <source>Alternative text</source>
        <comment>SayLImageAlternativeText</comment>
        <translation>Alternativtext</translation>
    </message>
    <message>
        <source>Image link</source>
        <comment>SayLImageLink</comment>
        <translation>Bild-Link</translation>
    </message>
    <message>
        <source>Image address (URL)</source>
        <comment>SayLImageURL</comment>
        <translation>Bildadresse (URL)</translation>
    </message>
    <message>
        <source>Element layout</source>
        <comment>SayLAdjustLayout</comment>
        <translation>Element-Layout</translation>
    </message>
    <message>
        <source>Open settings...</source>
        <comment>SayBBAdjustLayout</comment>
        <translation>Einstellungen öffnen...</translation>
    </message>
    <message>
        <source>All: Border (pixels)</source>
        <comment>SayLImageBorder</comment>
        <translation>Alle: Rahmen (Pixel)</translation>
    </message>
    <message>
        <source>Validate URLs...</source>
        <comment>SayBBValidateLinks</comment>
        <translation>URLs prüfen...</translation>
    </message>
    <message>
        <source>URLs</source>
        <comment>SayLURLs</comment>
        <translation>URLs</translation>
    </message>
    <message>
        <source>Border colour</source>
        <comment>SayBBImageBorderColour</comment>
        <translation>Rahmenfarbe</translation>
    </message>
    <message>
        <source>Show alternative text as caption</source>
        <comment>SayCBUseAltTextAsCaption</comment>
        <translation>Alternativtext als Bildunterschrift</translation>
    </message>
    <message>
        <source>pixels</source>
        <comment>SayLPixels</comment>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>Text colour</source>
        <comment>SayBBSetTextColour</comment>
        <translation>Textfarbe</translation>
    </message>
    <message>
        <source>Dynamic (page width)</source>
        <comment>SayRBImageDimensionsDynamicSize</comment>
        <translation>Mit der Seitenbreite</translation>
    </message>
    <message>
        <source>Original sizes</source>
        <comment>SayRBImageDimensionsOriginalSize</comment>
        <translation>Originalgrößen</translation>
    </message>
    <message>
        <source>Set image dimensions</source>
        <comment>SayLImageDimensions</comment>
        <translation>Bildgröße festlegen</translation>
    </message>
</context>
<context>
    <name>WHTMLElementFormOptions</name>
    <message>
        <source>Form - Element Layout</source>
        <comment>SayTitle</comment>
        <translation>Formular - Element-Layout</translation>
    </message>
    <message>
        <source>Auto</source>
        <comment>SayAuto</comment>
        <translation>autom.</translation>
    </message>
    <message>
        <source>Pixel</source>
        <comment>SayLPixel</comment>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>Percentage</source>
        <comment>SayLPercentage</comment>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>Left/Right:</source>
        <comment>SayLOuterSpaceLeftRight</comment>
        <translation>Links/Rechts:</translation>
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
        <source>center (horizontally and vertically)</source>
        <comment>SayCenter</comment>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Horizontally left aligned</source>
        <comment>SayAlignLeft</comment>
        <translation>Links ausgerichtet</translation>
    </message>
    <message>
        <source>Horizontally center</source>
        <comment>SayAlignCenter</comment>
        <translation>Horizontal zentriert</translation>
    </message>
    <message>
        <source>Horizontally right aligned</source>
        <comment>SayAlignRight</comment>
        <translation>Rechts ausgerichtet</translation>
    </message>
    <message>
        <source>Element Dimensions</source>
        <comment>SayLDimensions</comment>
        <translation>Element-Abmessungen</translation>
    </message>
    <message>
        <source>Width:</source>
        <comment>SayLElementWidth</comment>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>% based upon page width</source>
        <comment>SayLElementWidthNote</comment>
        <translation>% bezogen auf die Seitenbreite</translation>
    </message>
    <message>
        <source>Min. height:</source>
        <comment>SayLElementHeight</comment>
        <translation>Min. Höhe:</translation>
    </message>
    <message>
        <source>in pixels (auto: content-specific)</source>
        <comment>SayLElementHeightNote</comment>
        <translation>in Pixeln (autom.: je nach Inhalt)</translation>
    </message>
    <message>
        <source>Padding (space between element frame and content)</source>
        <comment>SayLInnerSpace</comment>
        <translation>Innenabstand (zwischen Rahmen und Inhalt)</translation>
    </message>
    <message>
        <source>Top/Bottom:</source>
        <comment>SayLInnerSpaceTopBottom</comment>
        <translation>Oben/Unten:</translation>
    </message>
    <message>
        <source>Left/Right:</source>
        <comment>SayLInnerSpaceLeftRight</comment>
        <translation>Links/Rechts:</translation>
    </message>
    <message>
        <source>Margin (space between this and other elements)</source>
        <comment>SayLOuterSpace</comment>
        <translation>Außenabstand (zwischen diesem und anderen Elementen)</translation>
    </message>
    <message>
        <source>Top/Bottom:</source>
        <comment>SayLOuterSpaceTopBottom</comment>
        <translation>Oben/Unten:</translation>
    </message>
    <message>
        <source>Element Background</source>
        <comment>SayLElementBackground</comment>
        <translation>Element-Hintergrund</translation>
    </message>
    <message>
        <source>Background colour</source>
        <comment>SayBBElementBackgroundColour</comment>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Transparent</source>
        <comment>SayCBElementBackgroundTransparent</comment>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>Background image URL</source>
        <comment>SayLElementBackgroundURL</comment>
        <translation>URL des Hintergrundbildes</translation>
    </message>
    <message>
        <source>Image position</source>
        <comment>SayLElementBackgroundPosition</comment>
        <translation>Bildposition</translation>
    </message>
    <message>
        <source>Element Frame</source>
        <comment>SayLFrame</comment>
        <translation>Element-Rahmen</translation>
    </message>
    <message>
        <source>Draw a frame around the element</source>
        <comment>SayCBDrawElementFrame</comment>
        <translation>Einen Rahmen um das Element zeichnen</translation>
    </message>
    <message>
        <source>Thickness:</source>
        <comment>SayLFrameThickness</comment>
        <translation>Stärke:</translation>
    </message>
    <message>
        <source>Frame colour</source>
        <comment>SayBBElementFrameColour</comment>
        <translation>Rahmenfarbe</translation>
    </message>
    <message>
        <source>Radius 1:</source>
        <comment>SayLFrameRadiusTopLeft</comment>
        <translation>Radius 1:</translation>
    </message>
    <message>
        <source>Radius 2:</source>
        <comment>SayLFrameRadiusTopRight</comment>
        <translation>Radius 2:</translation>
    </message>
    <message>
        <source>Radius 3:</source>
        <comment>SayLFrameRadiusBottomLeft</comment>
        <translation>Radius 3:</translation>
    </message>
    <message>
        <source>Radius 4:</source>
        <comment>SayLFrameRadiusBottomRight</comment>
        <translation>Radius 4:</translation>
    </message>
</context>
<context>
    <name>WHTMLElementHyperlinkOptions</name>
    <message>
        <source>Hyperlink - Element Layout</source>
        <comment>SayTitle</comment>
        <translation>Hyperlink - Element-Layout</translation>
    </message>
    <message>
        <source>Auto</source>
        <comment>SayAuto</comment>
        <translation>autom.</translation>
    </message>
    <message>
        <source>Pixel</source>
        <comment>SayLPixel</comment>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>Percentage</source>
        <comment>SayLPercentage</comment>
        <translation>Prozent</translation>
    </message>
    <message>
        <source>Left/Right:</source>
        <comment>SayLOuterSpaceLeftRight</comment>
        <translation>Links/Rechts:</translation>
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
        <source>center (horizontally and vertically)</source>
        <comment>SayCenter</comment>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Horizontally left aligned</source>
        <comment>SayAlignLeft</comment>
        <translation>Links ausgerichtet</translation>
    </message>
    <message>
        <source>Horizontally center</source>
        <comment>SayAlignCenter</comment>
        <translation>Horizontal zentriert</translation>
    </message>
    <message>
        <source>Horizontally right aligned</source>
        <comment>SayAlignRight</comment>
        <translation>Rechts ausgerichtet</translation>
    </message>
    <message>
        <source>Element Dimensions</source>
        <comment>SayLDimensions</comment>
        <translation>Element-Abmessungen</translation>
    </message>
    <message>
        <source>Width:</source>
        <comment>SayLElementWidth</comment>
        <translation>Breite:</translation>
    </message>
    <message>
        <source>% based upon page width</source>
        <comment>SayLElementWidthNote</comment>
        <translation>% bezogen auf die Seitenbreite</translation>
    </message>
    <message>
        <source>Min. height:</source>
        <comment>SayLElementHeight</comment>
        <translation>Min. Höhe:</translation>
    </message>
    <message>
        <source>in pixels (auto: content-specific)</source>
        <comment>SayLElementHeightNote</comment>
        <translation>in Pixeln (autom.: je nach Inhalt)</translation>
    </message>
    <message>
        <source>Padding (space between element frame and content)</source>
        <comment>SayLInnerSpace</comment>
        <translation>Innenabstand (zwischen Rahmen und Inhalt)</translation>
    </message>
    <message>
        <source>Top/Bottom:</source>
        <comment>SayLInnerSpaceTopBottom</comment>
        <translation>Oben/Unten:</translation>
    </message>
    <message>
        <source>Left/Right:</source>
        <comment>SayLInnerSpaceLeftRight</comment>
        <translation>Links/Rechts:</translation>
    </message>
    <message>
        <source>Margin (space between this and other elements)</source>
        <comment>SayLOuterSpace</comment>
        <translation>Außenabstand (zwischen diesem und anderen Elementen)</translation>
    </message>
    <message>
        <source>Top/Bottom:</source>
        <comment>SayLOuterSpaceTopBottom</comment>
        <translation>Oben/Unten:</translation>
    </message>
    <message>
        <source>Element Background</source>
        <comment>SayLElementBackground</comment>
        <translation>Element-Hintergrund</translation>
    </message>
    <message>
        <source>Background colour</source>
        <comment>SayBBElementBackgroundColour</comment>
        <translation>Hintergrundfarbe</translation>
    </message>
    <message>
        <source>Transparent</source>
        <comment>SayCBElementBackgroundTransparent</comment>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>Background image URL</source>
        <comment>SayLElementBackgroundURL</comment>
        <translation>URL des Hintergrundbildes</translation>
    </message>
    <message>
        <source>Image position</source>
        <comment>SayLElementBackgroundPosition</comment>
        <translation>Bildposition</translation>
    </message>
    <message>
        <source>Element Frame</source>
        <comment>SayLFrame</comment>
        <translation>Element-Rahmen</translation>
    </message>
    <message>
        <source>Draw a frame around the element</source>
        <comment>SayCBDrawElementFrame</comment>
        <translation>Einen Rahmen um das Element zeichnen</translation>
    </message>
    <message>
        <source>Thickness:</source>
        <comment>SayLFrameThickness</comment>
        <translation>Stärke:</translation>
    </message>
    <message>
        <source>Frame colour</source>
        <comment>SayBBElementFrameColour</comment>
        <translation>Rahmenfarbe</translation>
    </message>
    <message>
        <source>Radius 1:</source>
        <comment>SayLFrameRadiusTopLeft</comment>
        <translation>Radius 1:</translation>
    </message>
    <message>
        <source>Radius 2:</source>
        <comment>SayLFrameRadiusTopRight</comment>
        <translation>Radius 2:</translation>
    </message>
    <message>
        <source>Radius 3:</source>
        <comment>SayLFrameRadiusBottomLeft</comment>
        <translation>Radius 3:</translation>
    </message>
    <message>
        <source>Radius 4:</source>
        <comment>SayLFrameRadiusBottomRight</comment>
        <translation>Radius 4:</translation>
    </message>
    <message>
        <source>Text Formatting</source>
        <comment>SayLColumnLayout</comment>
        <translation>Textformatierung</translation>
    </message>
    <message>
        <source>Use fully justified text (default: as set on element window)</source>
        <comment>SayCBFullyJustifiedText</comment>
        <translation>Blocksatz verwenden (sonst wie im Elementfenster)</translation>
    </message>
</context>
<context>
    <name>WHTMLElementForm</name>
    <message>
        <source>Add Form</source>
        <comment>SayTitleAdd</comment>
        <translation>Formular hinzufügen</translation>
    </message>
    <message>
        <source>Height (lines)</source>
        <comment>SayLFieldHeight</comment>
        <translation>Höhe (Zeilen)</translation>
    </message>
    <message>
        <source>Update</source>
        <comment>SayBBUpdateField</comment>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Text colour</source>
        <comment>SayBBSetTextColour</comment>
        <translation>Textfarbe</translation>
    </message>
    <message>
        <source>Internal name</source>
        <comment>SayLFieldInternalName</comment>
        <translation>Interner Name</translation>
    </message>
    <message>
        <source>Width (chars)</source>
        <comment>SayLFieldWidth</comment>
        <translation>Breite (Zeichen)</translation>
    </message>
    <message>
        <source>Submit button caption</source>
        <comment>SayLCaptionSubmitButton</comment>
        <translation>Beschriftung der Senden-Taste</translation>
    </message>
    <message>
        <source>Form action (URL or mailto-link)</source>
        <comment>SayLFormAction</comment>
        <translation>Formularziel (URL oder mailto-Link)</translation>
    </message>
    <message>
        <source>Cancel button caption</source>
        <comment>SayLCaptionCancelButton</comment>
        <translation>Beschriftung der Zurücksetzen-Taste</translation>
    </message>
    <message>
        <source>Form layout</source>
        <comment>SayLFormLayout</comment>
        <translation>Formularlayout</translation>
    </message>
    <message>
        <source>Text input field</source>
        <comment>SayFieldTypeTextField</comment>
        <translation>Texteingabefeld</translation>
    </message>
    <message>
        <source>Auto</source>
        <comment>SayAuto</comment>
        <translation>autom.</translation>
    </message>
    <message>
        <source>Open settings...</source>
        <comment>SayBBAdjustLayout</comment>
        <translation>Einstellungen öffnen...</translation>
    </message>
    <message>
        <source>Element layout</source>
        <comment>SayLAdjustLayout</comment>
        <translation>Element-Layout</translation>
    </message>
    <message>
        <source>Multi-line text input field</source>
        <comment>SayFieldTypeMultilineTextField</comment>
        <translation>Mehrzeiliges Textfeld</translation>
    </message>
    <message>
        <source>Dropdown list</source>
        <comment>SayFieldTypeDropdownList</comment>
        <translation>Aufklappliste</translation>
    </message>
    <message>
        <source>Checkbox</source>
        <comment>SayFieldTypeCheckbox</comment>
        <translation>Ankreuzfeld</translation>
    </message>
    <message>
        <source>Radio button</source>
        <comment>SayFieldTypeRadioButton</comment>
        <translation>Optionsfeld</translation>
    </message>
    <message>
        <source>Submitted value (when marked)</source>
        <comment>SayLFieldValue</comment>
        <translation>Übermittelter Wert (wenn markiert)</translation>
    </message>
    <message>
        <source>New entry</source>
        <comment>SayNewEntry</comment>
        <translation>Neuer Eintrag</translation>
    </message>
    <message>
        <source>Field type</source>
        <comment>SayLFieldType</comment>
        <translation>Feldtyp</translation>
    </message>
    <message>
        <source>Field label</source>
        <comment>SayLFieldLabel</comment>
        <translation>Feldbeschriftung</translation>
    </message>
    <message>
        <source>List entries (separated by comma)</source>
        <comment>SayLFieldValueCommaSeparated</comment>
        <translation>Listeneinträge (durch Komma getrennt)</translation>
    </message>
    <message>
        <source>Pre-filled contents</source>
        <comment>SayLFieldValuePreSet</comment>
        <translation>Vorbelegter Inhalt</translation>
    </message>
    <message>
        <source>pixels</source>
        <comment>SayLPixels</comment>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>Delete the selected field from the form.</source>
        <comment>SayInfoDeleteField</comment>
        <translation>Das gewählte Feld aus dem Formular löschen.</translation>
    </message>
    <message>
        <source>Add a new field to the form.</source>
        <comment>SayInfoAddField</comment>
        <translation>Dem Formular ein neues Feld hinzufügen.</translation>
    </message>
    <message>
        <source>Move field one step down (or drag &amp;&amp; drop entries with the mouse).</source>
        <comment>SayInfoMoveFieldDown</comment>
        <translation>Feld eine Stelle nach unten schieben (oder Einträge mit der Maus ziehen).</translation>
    </message>
    <message>
        <source>Move field one step up (or drag &amp;&amp; drop entries with the mouse).</source>
        <comment>SayInfoMoveFieldUp</comment>
        <translation>Feld eine Stelle nach oben schieben (oder Einträge mit der Maus ziehen).</translation>
    </message>
    <message>
        <source>Adjust layout properties of the element.</source>
        <comment>SayInfoAdjustLayout</comment>
        <translation>Layout-Eigenschaften des Elements anpassen.</translation>
    </message>
    <message>
        <source>Edit Form</source>
        <comment>SayTitleEdit</comment>
        <translation>Formular bearbeiten</translation>
    </message>
    <message>
        <source>Submission type</source>
        <comment>SayLFormSubmissionMethod</comment>
        <translation>Übertragungsart</translation>
    </message>
    <message>
        <source>Set transcript...</source>
        <comment>SayBBTextTranscript</comment>
        <translation>Textfassung...</translation>
    </message>
    <message>
        <source>Edit the replacement text used in the text version of the mail body.</source>
        <comment>SayInfoTextTranscript</comment>
        <translation>Den Ersatztext für die Textversion des Mailtextes bearbeiten.</translation>
    </message>
    <message>
        <source>Multiselect list</source>
        <comment>SayFieldTypeMultiselectList</comment>
        <translation>Mehrfachauswahl</translation>
    </message>
    <message>
        <source>File upload</source>
        <comment>SayFieldTypeUpload</comment>
        <translation>Datei-Upload</translation>
    </message>
    <message>
        <source>Hidden field</source>
        <comment>SayFieldTypeHidden</comment>
        <translation>Verstecktes Feld</translation>
    </message>
    <message>
        <source>Center</source>
        <comment>SayRBAlignmentCenter</comment>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Default (left)</source>
        <comment>SayRBAlignmentDefault</comment>
        <translation>Standard (links)</translation>
    </message>
    <message>
        <source>Right</source>
        <comment>SayRBAlignmentRight</comment>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Submitted value</source>
        <comment>SayLFieldValueHidden</comment>
        <translation>Übermittelter Wert</translation>
    </message>
    <message>
        <source>Set as required by your form processing script (mailto link requires „POST“ to work properly).</source>
        <comment>SayInfoSubmissionMethod</comment>
        <translation>Wie von Ihrem Formularskript verlangt einstellen (ein mailto-Link braucht „POST“).</translation>
    </message>
</context>
<context>
    <name>WHTMLElementHyperlink</name>
    <message>
        <source>Add Hyperlink</source>
        <comment>SayTitleAdd</comment>
        <translation>Hyperlink hinzufügen</translation>
    </message>
    <message>
        <source>Edit Hyperlink</source>
        <comment>SayTitleEdit</comment>
        <translation>Hyperlink bearbeiten</translation>
    </message>
    <message>
        <source>http://</source>
        <comment>SayProtocolHTTP</comment>
        <translation>http://</translation>
    </message>
    <message>
        <source>https://</source>
        <comment>SayProtocolHTTPS</comment>
        <translation>https://</translation>
    </message>
    <message>
        <source>mailto://</source>
        <comment>SayProtocolMailto</comment>
        <translation>mailto://</translation>
    </message>
    <message>
        <source>ftp://</source>
        <comment>SayProtocolFTP</comment>
        <translation>ftp://</translation>
    </message>
    <message>
        <source>ftps://</source>
        <comment>SayProtocolFTPS</comment>
        <translation>ftps://</translation>
    </message>
    <message>
        <source>sftp://</source>
        <comment>SayProtocolSFTP</comment>
        <translation>sftp://</translation>
    </message>
    <message>
        <source>ssh://</source>
        <comment>SayProtocolSSH</comment>
        <translation>ssh://</translation>
    </message>
    <message>
        <source>telnet://</source>
        <comment>SayProtocolTelnet</comment>
        <translation>telnet://</translation>
    </message>
    <message>
        <source>gopher://</source>
        <comment>SayProtocolGopher</comment>
        <translation>gopher://</translation>
    </message>
    <message>
        <source>Custom</source>
        <comment>SayProtocolCustom</comment>
        <translation>Eigenes</translation>
    </message>
    <message>
        <source>Insert a tabulator (used to build tables or to create hierarchical lists).</source>
        <comment>SayInfoInsertTab</comment>
        <translation>Einen Tabulator einfügen (für Tabellen oder gegliederte Listen).</translation>
    </message>
    <message>
        <source>Choose a different text colour. Change existing text by selecting it first.</source>
        <comment>SayInfoTextColour</comment>
        <translation>Eine andere Textfarbe wählen. Vorhandenen Text zuerst markieren, um ihn zu ändern.</translation>
    </message>
    <message>
        <source>Reset the text colour to its default value.</source>
        <comment>SayInfoTextColourReset</comment>
        <translation>Die Textfarbe auf ihren Standardwert zurücksetzen.</translation>
    </message>
    <message>
        <source>Toggle bold text style (shortcut: CTRL/Command + B). Change existing text by selecting it first.</source>
        <comment>SayInfoTextStyleBold</comment>
        <translation>Fettschrift ein- oder ausschalten (Kurzbefehl: STRG/Befehl + B). Vorhandenen Text zuerst markieren, um ihn zu ändern.</translation>
    </message>
    <message>
        <source>Toggle italic text style (shortcut: CTRL/Command + I). Change existing text by selecting it first.</source>
        <comment>SayInfoTextStyleItalic</comment>
        <translation>Kursivschrift ein- oder ausschalten (Kurzbefehl: STRG/Befehl + I). Vorhandenen Text zuerst markieren, um ihn zu ändern.</translation>
    </message>
    <message>
        <source>Toggle normal text style. Change existing text by selecting it first.</source>
        <comment>SayInfoTextStyleNormal</comment>
        <translation>Normale Schrift einstellen. Vorhandenen Text zuerst markieren, um ihn zu ändern.</translation>
    </message>
    <message>
        <source>Toggle underline text style (shortcut: CTRL/Command + U). Change existing text by selecting it first.</source>
        <comment>SayInfoTextStyleUnderline</comment>
        <translation>Unterstreichung ein- oder ausschalten (Kurzbefehl: STRG/Befehl + U). Vorhandenen Text zuerst markieren, um ihn zu ändern.</translation>
    </message>
    <message>
        <source>Change font size and style. Change existing text by selecting it first.</source>
        <comment>SayInfoFontOptions</comment>
        <translation>Schriftgröße und Schriftart ändern. Vorhandenen Text zuerst markieren, um ihn zu ändern.</translation>
    </message>
    <message>
        <source>Entire text will be linked OR text placed within &lt;link&gt; ... &lt;/link&gt; tags. Command tags can be used (see context menu).</source>
        <comment>SayInfoTextEditField</comment>
        <translation>Der ganze Text wird verlinkt ODER der Text zwischen &lt;link&gt; ... &lt;/link&gt;. Befehlsmarken sind möglich (siehe Kontextmenü).</translation>
    </message>
    <message>
        <source>Choose a protocol from the list or specify a custom one in the link address field.</source>
        <comment>SayInfoProtocol</comment>
        <translation>Wählen Sie ein Protokoll aus der Liste oder geben Sie ein eigenes im Feld der Linkadresse an.</translation>
    </message>
    <message>
        <source>Adjust layout properties of the element.</source>
        <comment>SayInfoAdjustLayout</comment>
        <translation>Layout-Eigenschaften des Elements anpassen.</translation>
    </message>
    <message>
        <source>Tag used to mark start of linked text (&lt;link&gt;)</source>
        <comment>SayOpeningLinkTag</comment>
        <translation>Marke für den Anfang des verlinkten Textes (&lt;link&gt;)</translation>
    </message>
    <message>
        <source>Tag used to mark end of linked text (&lt;/link&gt;)</source>
        <comment>SayClosingLinkTag</comment>
        <translation>Marke für das Ende des verlinkten Textes (&lt;/link&gt;)</translation>
    </message>
    <message>
        <source>Validate...</source>
        <comment>SayBBValidateLinks</comment>
        <translation>Prüfen...</translation>
    </message>
    <message>
        <source>Linked text</source>
        <comment>SayLLinkedText</comment>
        <translation>Verlinkter Text</translation>
    </message>
    <message>
        <source>Link address (URL)</source>
        <comment>SayLLinkURL</comment>
        <translation>Link-Adresse (URL)</translation>
    </message>
    <message>
        <source>Protocol</source>
        <comment>SayLPMProtocol</comment>
        <translation>Protokoll</translation>
    </message>
    <message>
        <source>Center</source>
        <comment>SayRBAlignmentCenter</comment>
        <translation>Zentriert</translation>
    </message>
    <message>
        <source>Default (left)</source>
        <comment>SayRBAlignmentDefault</comment>
        <translation>Standard (links)</translation>
    </message>
    <message>
        <source>Set text alignment</source>
        <comment>SayLAlignment</comment>
        <translation>Textausrichtung</translation>
    </message>
    <message>
        <source>Element layout</source>
        <comment>SayLAdjustLayout</comment>
        <translation>Element-Layout</translation>
    </message>
    <message>
        <source>Open settings...</source>
        <comment>SayBBAdjustLayout</comment>
        <translation>Einstellungen öffnen...</translation>
    </message>
    <message>
        <source>Right</source>
        <comment>SayRBAlignmentRight</comment>
        <translation>Rechts</translation>
    </message>
</context>
<context>
    <name>WHTMLElementSource</name>
    <message>
        <source>Add Own Source Code</source>
        <comment>SayTitleAdd</comment>
        <translation>Eigenen Quelltext hinzufügen</translation>
    </message>
    <message>
        <source>Source code will be enclosed into a plain &lt;div&gt; box. A transcript will be automatically created.</source>
        <comment>SayInfoTextEditField</comment>
        <translation>Der Quelltext wird in eine einfache &lt;div&gt;-Box gesetzt. Eine Textfassung wird automatisch erstellt.</translation>
    </message>
    <message>
        <source>Edit Own Source Code</source>
        <comment>SayTitleEdit</comment>
        <translation>Eigenen Quelltext bearbeiten</translation>
    </message>
</context>
<context>
    <name>WHTMLElementSpace</name>
    <message>
        <source>Add Space</source>
        <comment>SayTitleAdd</comment>
        <translation>Abstand hinzufügen</translation>
    </message>
    <message>
        <source>Space between elements (pixels)</source>
        <comment>SayLSpaceHeight</comment>
        <translation>Abstand zwischen Elementen (Pixel)</translation>
    </message>
    <message>
        <source>pixel</source>
        <comment>SayPixel</comment>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>pixels</source>
        <comment>SayPixels</comment>
        <translation>Pixel</translation>
    </message>
    <message>
        <source>Edit Space</source>
        <comment>SayTitleEdit</comment>
        <translation>Abstand bearbeiten</translation>
    </message>
</context>
<context>
    <name>WHTMLFormTextTranscript</name>
    <message>
        <source>Set alternative contents used in the plain text version...</source>
        <comment>SayHeadline</comment>
        <translation>Ersatzinhalt für die reine Textversion festlegen...</translation>
    </message>
</context>
</TS>
