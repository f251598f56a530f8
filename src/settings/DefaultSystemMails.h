#pragma once
// The default texts of the system mails and self-service error texts with which a
// new mailing language starts, in German and English.
#include "settings/AppState.h"

#include <QStringList>

// The sixteen keys, in the order in which they are set.
const QStringList& DefaultSystemMailKeys();

// Sets the sixteen keys in `into` to the texts of the interface language named by
// `softwareLanguage` ("deutsch" or "english"); with any other name nothing is set.
// Returns whether the texts were set.
bool AddDefaultSystemMails(Dictionary& into, const QString& softwareLanguage);
