#pragma once
// Product information and the name of the interface language in effect.
#include "platform/Localized.h"

namespace SayMe {
// "english" in the English interface, "deutsch" under the German translation.
ONDR_SAY(SayMe, SoftwareLanguage, "english")
}  // namespace SayMe
