#pragma once
// The names of the element kinds: the captions of the editor's add buttons and the
// first word of every element's label ("InternalName"). They belong to the editor
// window (keys "WCreateHTMLMailing.…"); the page document needs them without it.
#include "htmleditor/PageGenerationTexts.h"
#include "platform/Localized.h"

namespace PageDocumentTexts {
ONDR_SAY(WCreateHTMLMailing, SayToolbarHTMLEditorHeadline, "Headline")
ONDR_SAY(WCreateHTMLMailing, SayToolbarHTMLEditorContentElement, "Content")
ONDR_SAY(WCreateHTMLMailing, SayToolbarHTMLEditorPicture, "Picture")
ONDR_SAY(WCreateHTMLMailing, SayToolbarHTMLEditorPictureGallery, "Gallery")
ONDR_SAY(WCreateHTMLMailing, SayToolbarHTMLEditorHyperlink, "Hyperlink")
ONDR_SAY(WCreateHTMLMailing, SayToolbarHTMLEditorForm, "Web Form")
ONDR_SAY(WCreateHTMLMailing, SayToolbarHTMLEditorHTMLElement, "Source")
using PageGenerationTexts::SayToolbarHTMLEditorSpace;
}  // namespace PageDocumentTexts
