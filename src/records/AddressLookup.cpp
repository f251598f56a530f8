#include "records/AddressLookup.h"

namespace AddressLookup {
QString CandidateRowids(const QString& parameter) {
    // The condition of the second part is that of the partial index word for word: the
    // planner takes the index only then (storage/DatabaseSchema).
    return QStringLiteral("SELECT rowid FROM UserProfiles WHERE EMailAddress COLLATE NOCASE IN (%1, casefold(%1)) "
                          "UNION SELECT rowid FROM UserProfiles "
                          "WHERE length(EMailAddress) <> length(CAST(EMailAddress AS BLOB))")
        .arg(parameter);
}
}  // namespace AddressLookup
