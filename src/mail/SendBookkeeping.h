#pragma once
// The bookkeeping around a send: the counters of a mailing's archive record (the
// recipient's profile quality is a write of the profile: profilewrites/ProfileWrites).
#include <QString>

// Recounts MailsTotal (pending + delivered + failed entries) and MailsSent (delivered
// + failed) from the record's three "|"-joined recipient lists and, when status is
// not empty, sets MailingStatus. False when there is no such record or the database
// refused the statements.
bool UpdateArchiveCounters(const QString& identifier, const QString& status);
