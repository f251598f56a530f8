#pragma once
// The texts that the page generation writes into a page. They belong to the HTML
// mailing editor window (their keys are "WCreateHTMLMailing.…"); the generation owns
// them because it runs without the window, and the window uses these same accessors.
#include "platform/Localized.h"

namespace PageGenerationTexts {
ONDR_SAY(WCreateHTMLMailing, SayToolbarHTMLEditorSpace, "Space")
ONDR_SAY(WCreateHTMLMailing, SayDefaultButtonSubmit, "Send now")
ONDR_SAY(WCreateHTMLMailing, SayDefaultButtonReset, "Reset")
}  // namespace PageGenerationTexts
