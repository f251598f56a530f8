<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>WCreateHTMLMailing</name>
    <message>
        <source>Headline</source>
        <comment>SayToolbarHTMLEditorHeadline</comment>
        <translation>Überschrift</translation>
    </message>
    <message>
        <source>Content</source>
        <comment>SayToolbarHTMLEditorContentElement</comment>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Picture</source>
        <comment>SayToolbarHTMLEditorPicture</comment>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Gallery</source>
        <comment>SayToolbarHTMLEditorPictureGallery</comment>
        <translation>Galerie</translation>
    </message>
    <message>
        <source>Hyperlink</source>
        <comment>SayToolbarHTMLEditorHyperlink</comment>
        <translation>Hyperlink</translation>
    </message>
    <message>
        <source>Web Form</source>
        <comment>SayToolbarHTMLEditorForm</comment>
        <translation>Webformular</translation>
    </message>
    <message>
        <source>Source</source>
        <comment>SayToolbarHTMLEditorHTMLElement</comment>
        <translation>Quelltext</translation>
    </message>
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
    <message>
        <source>HTML Mailing Assistant</source>
        <comment>SayTitle</comment>
        <translation>HTML-Mailing-Assistent</translation>
    </message>
    <message>
        <source>New Project</source>
        <comment>SayToolbarHTMLEditorNewPage</comment>
        <translation>Neues Projekt</translation>
    </message>
    <message>
        <source>All Elements</source>
        <comment>SayToolbarHTMLEditorElements</comment>
        <translation>Alle Elemente</translation>
    </message>
    <message>
        <source>Page Layout</source>
        <comment>SayToolbarHTMLEditorPageSettings</comment>
        <translation>Seitenlayout</translation>
    </message>
    <message>
        <source>Load project...</source>
        <comment>SayTaskLoadProject</comment>
        <translation>Projekt laden...</translation>
    </message>
    <message>
        <source>Save project...</source>
        <comment>SayTaskSaveProject</comment>
        <translation>Projekt speichern...</translation>
    </message>
    <message>
        <source>Export HTML version...</source>
        <comment>SayExportSourceHTML</comment>
        <translation>HTML-Version exportieren...</translation>
    </message>
    <message>
        <source>Export transcript (text version)...</source>
        <comment>SayExportSourceText</comment>
        <translation>Transkript exportieren (Textversion)...</translation>
    </message>
    <message>
        <source>Print page preview...</source>
        <comment>SayTaskPrintDocument</comment>
        <translation>Seitenvorschau drucken...</translation>
    </message>
    <message>
        <source>My mailing.project</source>
        <comment>SaySuggestedFileName</comment>
        <translation>Mein Mailing.project</translation>
    </message>
    <message>
        <source>The window of this page has been closed !</source>
        <comment>SayFormClosedHeadline</comment>
        <translation>Das Fenster dieser Seite wurde geschlossen !</translation>
    </message>
    <message>
        <source>The window this page was begun from has been closed, so the page cannot be handed over. It stays open here: save it as a project file to load it into the HTML Mailing Assistant of another window.</source>
        <comment>SayFormClosedMessage</comment>
        <translation>Das Fenster, aus dem diese Seite begonnen wurde, ist geschlossen worden; die Seite kann nicht übergeben werden. Sie bleibt hier geöffnet: Speichern Sie sie als Projektdatei, um sie im HTML-Mailing-Assistenten eines anderen Fensters zu laden.</translation>
    </message>
    <message>
        <source>The record of this page is no longer shown !</source>
        <comment>SayRecordGoneHeadline</comment>
        <translation>Der Datensatz dieser Seite wird nicht mehr angezeigt !</translation>
    </message>
    <message>
        <source>The record this page was begun for is no longer in its form: it was deleted, or another record was chosen. Nothing has been handed over, and the page stays open here: show that record again to hand the page over, or save the page as a project file to load it into the HTML Mailing Assistant of another window.</source>
        <comment>SayRecordGoneMessage</comment>
        <translation>Der Datensatz, für den diese Seite begonnen wurde, steht nicht mehr im Formular: Er wurde gelöscht, oder ein anderer Datensatz wurde gewählt. Es wurde nichts übergeben, und die Seite bleibt hier geöffnet: Zeigen Sie diesen Datensatz wieder an, um die Seite zu übergeben, oder speichern Sie die Seite als Projektdatei, um sie im HTML-Mailing-Assistenten eines anderen Fensters zu laden.</translation>
    </message>
    <message>
        <source>Create mailing</source>
        <comment>SaySaveAsMailing</comment>
        <translation>Mailing erstellen</translation>
    </message>
    <message>
        <source>More tasks...</source>
        <comment>SayTasks</comment>
        <translation>Aufgaben...</translation>
    </message>
</context>
</TS>
