#pragma once
// The recipients of an archived mailing that a resume did not send to because they had
// withdrawn since the mailing was paused: their profile deleted, blocked or disabled, or
// no longer subscribed to the mailing's list, or the list itself deleted. One row per
// recipient and mailing in a table of its own beside Archive (storage/ArchiveRecipientNotes),
// with the reason as an English word; the row's three recipient lists keep their
// format, and its counters count these recipients as handled, so that pending, delivered,
// refused and not sent add up to the mailing's total.
#include "database/Database.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace ArchiveNotSent {
enum class Reason { ProfileDeleted, ProfileBlocked, ProfileDisabled, NotSubscribed, ListDeleted };
// The stored word of a reason ("DELETED", "BLOCKED", "DISABLED", "UNSUBSCRIBED", "LISTDELETED").
QString Word(Reason reason);
std::optional<Reason> ReasonOf(const QString& word);

// Records the recipients as not sent (a recipient recorded before gets the new reason).
// Runs inside the caller's open transaction on the archive, making the table when missing.
bool Record(Database& archive, const QString& mailing, const QList<std::pair<QString, Reason>>& recipients);
// The mailing's recipients not sent, with their stored words, in the order recorded; none
// when the file has no such table. ok is false when a query failed.
QList<std::pair<QString, QString>> Read(Database& archive, const QString& mailing, bool* ok);
// How many of the mailing's recipients were not sent; -1 when a query failed.
qint64 Count(Database& archive, const QString& mailing);
}  // namespace ArchiveNotSent
