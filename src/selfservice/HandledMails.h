#pragma once
// The record of the mails a self-service run has acted on, in MailArchive.db (table
// HandledMails: mailbox, POP3 unique id, date). The run records each mail in the same
// transaction as its action and its queued reply, and skips the mails it finds here, so
// that a run cut off before its mailbox deletions were committed handles none twice.
#include "database/Database.h"

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace HandledMails {
// The mailbox: the server address and the user name, in lower case.
QString Mailbox(const QString& server, const QString& userName);
// The id of a mail when the server refuses UIDL: the SHA-256 (hex) of its retrieved text.
QString IdOfText(const QByteArray& retrievedText);

// Adds the table to a file made before it existed.
bool EnsureTable(Database& db);
// Whether the mail is recorded; nothing when the query fails.
std::optional<bool> IsKnown(Database& db, const QString& mailbox, const QString& uniqueId);
// Records the mail; runs inside the caller's open transaction (false without one).
bool Record(Database& db, const QString& mailbox, const QString& uniqueId, const QDateTime& when);
// The ids of the mailbox's records that it no longer lists (those a prune drops); nothing
// when the query fails.
std::optional<QStringList> Unlisted(Database& db, const QString& mailbox, const QSet<QString>& listedIds);
// Drops those records; runs inside the caller's open transaction (the run's, whose commit
// waits for the disk on a worker).
bool Drop(Database& db, const QString& mailbox, const QStringList& ids);
}  // namespace HandledMails
