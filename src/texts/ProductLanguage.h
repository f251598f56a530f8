#pragma once
// What the callers of SayMe do with its two values, in one place: which of the
// German or English resources belong to the interface language, and the name of the
// update package file. Only "deutsch" and "english" select resources; any other
// value (a translation for a third language) selects none.
#include <QString>

namespace ProductLanguage {

enum class Resources { German, English, None };

// The resource set that a language word selects ("deutsch", "english", other).
Resources ResourcesFor(const QString& softwareLanguage);
// The resource set of the interface language in effect (SayMe::SoftwareLanguage).
Resources Current();

// "UserGuide_deutsch.pdf" / "UserGuide_english.pdf"; empty for any other language.
QString UserGuideResource(Resources resources);
// The web-form template of the source-code assistant: number 12 (subscription with a
// detailed profile) or 22 (edit a user profile) → "SelfService_12_WH_de.html" etc.;
// empty for any other language or number.
QString WebFormTemplateResource(Resources resources, int templateNumber);
// "TRUE" for the sample language record whose label equals the language word,
// "FALSE" otherwise (and for both records when the word is neither of the two).
QString DefaultLanguageFlag(const QString& recordLabel, const QString& softwareLanguage);

// SayMe::SoftwarePackage followed by ".zip": the file that an update fetches.
QString UpdateDownloadFile();

}  // namespace ProductLanguage
