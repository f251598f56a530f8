#pragma once
// A profiles' file filled by a test, with the built-in key: readers numbered from 0, each
// subscribed to "News", with a long last name so that the rows fill pages; in one statement.
#include "platform/BuiltinKey.h"
#include "database/Database.h"
#include "support/ProfileRowsByHand.h"

inline bool FillProfiles(const QString& path, int profiles) {
    Database db;
    return db.Open(path, BuiltinKey()) &&
           ProfileRowsByHand::Exec(
               db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %1) "
                                  "INSERT INTO UserProfiles (EMailAddress, FirstName, LastName, SubscribedLists) "
                                  "SELECT 'reader' || i || '@example.org', 'First' || i, "
                                  "replace(hex(zeroblob(8)), '00', 'Last' || i), 'News,OK,2026-01-01 12:00:00|' FROM n")
                       .arg(profiles));
}
