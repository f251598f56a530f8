#pragma once
// Who receives a new mailing: the profiles in the mailing's language with status OK
// whose subscriptions hold the target list in state OK or OPTOUT. Labels are matched
// whole and exactly (letter case counts), so neither a head or tail of a longer label
// nor a label in another letter case matches. The Mailings page's recipient count uses
// the same selection.
#include "database/Database.h"

#include <QString>
#include <QStringList>

namespace RecipientSelection {
// Whether a SubscribedLists text ("News,OK,2023-01-05 10:00:00|Other,OPTIN,...|")
// holds the list in state OK or OPTOUT.
bool SubscribedForSending(const QString& subscribedLists, const QString& listLabel);

// The addresses, in the order the database returns the profiles. ok (when given) is
// false when the query failed.
QStringList Recipients(const QString& listLabel, const QString& language, bool* ok = nullptr);
// The same read through the given connection to the profiles' file.
QStringList Recipients(Database& profiles, const QString& listLabel, const QString& language, bool* ok = nullptr);
inline int Count(const QString& listLabel, const QString& language, bool* ok = nullptr) {
    return int(Recipients(listLabel, language, ok).size());
}
inline int Count(Database& profiles, const QString& listLabel, const QString& language, bool* ok = nullptr) {
    return int(Recipients(profiles, listLabel, language, ok).size());
}
}  // namespace RecipientSelection
