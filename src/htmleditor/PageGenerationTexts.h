#pragma once
// The texts that the page generation writes into a page. They belong to the HTML
// mailing editor window (their keys are "WCreateHTMLMailing.…"); the generation owns
// them because it runs without the window.
#include "platform/Localized.h"

// Expands to the three accessors; the editor window may expand the same list as
// members (ONDR_SAY_MEMBER) so that both name the same texts.
#define ONDR_PAGE_GENERATION_TEXTS(SAY)                                          \
    SAY(WCreateHTMLMailing, SayToolbarHTMLEditorSpace, "Space")                  \
    SAY(WCreateHTMLMailing, SayDefaultButtonSubmit, "Send now")                  \
    SAY(WCreateHTMLMailing, SayDefaultButtonReset, "Reset")

namespace PageGenerationTexts {
ONDR_PAGE_GENERATION_TEXTS(ONDR_SAY)
}
