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
}  // namespace EditorTexts
