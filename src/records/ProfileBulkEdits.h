#pragma once
// The bulk changes of marked profiles (the profile page's task menu): each runs in one
// transaction with one time stamp, finds every profile by its address (a bound value),
// and is all or nothing: a statement that fails rolls the whole change back. Profiles
// that are gone are skipped. Subscription lists are edited entry by entry through the
// entry parser.
#include "database/Database.h"
#include "records/RecordWrites.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace ProfileBulkEdits {

enum class Kind { SetSubscriptions, SetLanguage, SetStatus, ConfirmOptIn, RemoveOptIn, ResetQuality };

struct Edit {
    Kind kind = Kind::ResetQuality;
    QStringList lists;    // SetSubscriptions: the chosen labels, in the picker's order
    QString language;     // SetLanguage
    int statusRow = 0;    // SetStatus: 0 "OK", 1 "DISABLED", 2 "BLOCKED"
};

// What a changed profile holds afterwards, for the list's cells.
struct Result {
    QString subscribedLists;
    QString profileStatus;
    QVariant profileQuality;
};

// The new subscription list of SetSubscriptions: the pending (OPTIN, OPTOUT) entries in
// their stored order, except those of a chosen list, then the chosen lists as OK entries
// dated now, in the given order.
QString ChosenSubscriptions(const QString& stored, const QStringList& chosen, const QString& now);
// The subscription list with every OPTIN entry made OK (dated now) or removed; other
// entries stay as they are. changed tells whether an OPTIN entry was there.
QString ConfirmedOptIns(const QString& stored, const QString& now, bool& changed);
QString RemovedOptIns(const QString& stored, bool& changed);

// Applies the edit to the profiles of these addresses, stamped now, as one unit committed
// as the caller names it (the page's runner hands the commit to a worker, which tells its
// end later). results holds the changed profiles by address once the writes ran through. False (error says
// why) when a statement failed or the unit could not be handed on; nothing is written then.
bool Apply(Database& profiles, const QStringList& addresses, const Edit& edit, const QString& now,
           QHash<QString, Result>& results, QString* error, const RecordWrites::UnitRunner& unit);

}  // namespace ProfileBulkEdits
