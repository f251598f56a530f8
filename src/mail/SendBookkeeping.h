#pragma once
// The bookkeeping around a send: the recipient's profile quality and the counters of
// a mailing's archive record.
#include <QString>

// Adds delta to the ProfileQuality of the profile with the address (exact first, else
// ignoring letter case) and keeps it within 0..100, in one UPDATE. An empty or
// unreadable stored score counts as 0; a score that would stay as it is is not
// written. False when there is no such profile or the database refused the statement.
bool AdjustProfileQuality(const QString& address, int delta);

// Recounts MailsTotal (pending + delivered + failed entries) and MailsSent (delivered
// + failed) from the record's three "|"-joined recipient lists and, when status is
// not empty, sets MailingStatus. False when there is no such record or the database
// refused the statements.
bool UpdateArchiveCounters(const QString& identifier, const QString& status);
