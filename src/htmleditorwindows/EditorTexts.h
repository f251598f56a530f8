#pragma once
// The HTML mailing editor window's own texts (keys "WCreateHTMLMailing.…"). The names
// of the element kinds are in htmleditor/PageDocumentTexts.h.
#include "htmleditor/PageDocumentTexts.h"
#include "platform/Localized.h"

namespace EditorTexts {
ONDR_SAY(WCreateHTMLMailing, SayTitle, "HTML Mailing Assistant")
ONDR_SAY(WCreateHTMLMailing, SayToolbarHTMLEditorNewPage, "New Project")
ONDR_SAY(WCreateHTMLMailing, SayToolbarHTMLEditorElements, "All Elements")
ONDR_SAY(WCreateHTMLMailing, SayToolbarHTMLEditorPageSettings, "Page Layout")
ONDR_SAY(WCreateHTMLMailing, SayTaskLoadProject, "Load project...")
ONDR_SAY(WCreateHTMLMailing, SayTaskSaveProject, "Save project...")
ONDR_SAY(WCreateHTMLMailing, SayExportSourceHTML, "Export HTML version...")
ONDR_SAY(WCreateHTMLMailing, SayExportSourceText, "Export transcript (text version)...")
ONDR_SAY(WCreateHTMLMailing, SayTaskPrintDocument, "Print page preview...")
ONDR_SAY(WCreateHTMLMailing, SaySuggestedFileName, "My mailing.project")
// The note of a hand-over whose form was closed while the editor stayed open.
ONDR_SAY(WCreateHTMLMailing, SayFormClosedHeadline, "The window of this page has been closed !")
ONDR_SAY(WCreateHTMLMailing, SayFormClosedMessage,
         "The window this page was begun from has been closed, so the page cannot be handed over. It stays open "
         "here: save it as a project file to load it into the HTML Mailing Assistant of another window.")
// The note of a hand-over whose page form no longer shows the record the page was begun for.
ONDR_SAY(WCreateHTMLMailing, SayRecordGoneHeadline, "The record of this page is no longer shown !")
ONDR_SAY(WCreateHTMLMailing, SayRecordGoneMessage,
         "The record this page was begun for is no longer in its form: it was deleted, or another record was "
         "chosen. Nothing has been handed over, and the page stays open here: show that record again to hand the "
         "page over, or save the page as a project file to load it into the HTML Mailing Assistant of another "
         "window.")
}  // namespace EditorTexts
