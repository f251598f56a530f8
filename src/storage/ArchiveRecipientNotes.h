#pragma once
// Tables of our own beside Archive that hold a note for some recipients of an archived
// mailing, one row per mailing and recipient (MailingIDTag, Recipient, the note,
// AdditionDate), made when first written (files made before them have none):
//  - RecipientsNotSent: why a resume did not send to a recipient (storage/ArchiveNotSent);
//  - RecipientsRefused: the server's reply to a refused recipient, as the send recorded
//    it ("550 5.1.1 <a@x.org>: Recipient address rejected").
// The row's three recipient lists keep their format; the notes go with the mailing's row.
#include "database/Database.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <utility>

namespace ArchiveRecipientNotes {
struct Table {
    const char* name;
    const char* noteColumn;
};
inline constexpr Table kNotSent{"RecipientsNotSent", "Reason"};
inline constexpr Table kRefused{"RecipientsRefused", "Reply"};

// Records the notes (recipient, note); a recipient noted before gets the new note. Runs
// inside the caller's open transaction on the archive, making the table when missing.
bool Record(Database& archive, const Table& table, const QString& mailing,
            const QList<std::pair<QString, QString>>& notes);
// The mailing's notes, in the order recorded; none when the file has no such table. ok
// is false when a query failed.
QList<std::pair<QString, QString>> Read(Database& archive, const Table& table, const QString& mailing, bool* ok);
// How many recipients of the mailing have a note; -1 when a query failed.
qint64 Count(Database& archive, const Table& table, const QString& mailing);
// Removes the mailing's notes of every table (with its Archive row); true also when
// there were none.
bool DeleteOf(Database& archive, const QString& mailing);
// The same for the mailings a fixed select of identifiers names (its values bound).
bool DeleteOfMatching(Database& archive, const QString& selectIdentifiers, const QVariantList& values);
}  // namespace ArchiveRecipientNotes
