#pragma once
// Product information: the name of the interface language in effect and the
// identifier of the product package that an update downloads. Both are localized so
// that a translation supplies its own values; callers pick resources by them.
#include "platform/Localized.h"

namespace SayMe {
// "english" in the English interface, "deutsch" under the German translation.
ONDR_SAY(SayMe, SoftwareLanguage, "english")
// Base name (no extension) of the update package file; used only as a name.
ONDR_SAY(SayMe, SoftwarePackage, "Ondr_SoftwarePackage_AppIB")
}  // namespace SayMe
