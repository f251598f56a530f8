#pragma once
// Localized texts: every text the user sees is a named constant with a key
// ("Owner.Name") and an English default, looked up at the moment of use in Qt's
// translation system (context = owner, source = English default, disambiguation =
// name). Nothing is cached; a missing translation gives the default unchanged.
#include <QString>

class QCoreApplication;

QString LocalizedText(const char* owner, const char* name, const char* englishDefault,
                      const QString& language = QString());

// A number written with a full stop before its decimals ("2.50", ".5"), as the windows
// show it: with the decimal separator of the interface language ("2,50" in German),
// which InstallTranslations makes the default locale.
QString ShownDecimal(const QString& number);
// A whole number with the thousands separators of the interface language ("300,203"; in
// German "300.203"), for counts in sentences.
QString ShownCount(qint64 number);

// Loads every compiled translation of the given language (an ISO code such as "de";
// empty: the system's interface language) from the program's resources and installs
// it, together with Qt's own translations of that language (its dialogs and standard
// buttons) when the system has them. Returns the number of translation files installed.
int InstallTranslations(const QString& languageCode = QString());
// Removes what InstallTranslations installed (the program then runs in English).
void RemoveTranslations();

// Declares one text accessor inside a text module (a namespace named like the owner):
//   namespace Say1 { ONDR_SAY(Say1, Cancel, "Cancel") }
#define ONDR_SAY(owner, name, text)                                              \
    inline QString name(const QString& language = QString()) {                  \
        return LocalizedText(#owner, #name, text, language);                     \
    }

// Declares one text accessor as a static member of a window class:
//   class WMain { ONDR_SAY_MEMBER(WMain, SayTitle, "Ondrelo") };
#define ONDR_SAY_MEMBER(owner, name, text)                                       \
    static QString name(const QString& language = QString()) {                   \
        return LocalizedText(#owner, #name, text, language);                     \
    }
