#pragma once
// The sample records that a newly created database file receives, so that a new
// installation shows worked examples. Nothing marks them as samples afterwards.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class Database;

namespace SampleRecords {
// The two sample subscribers' addresses, at a domain that accepts no mail. The
// sample archive mailings name them as their recipients.
QString SampleAddressGerman();
QString SampleAddressEnglish();

// The maker's web presence named in the sample archive mailings.
QString WebSiteName();     // host name as plain text
QString WebSiteAddress();  // link to that host

// One new row: columns set one by one; columns not named stay NULL.
using Row = QList<QPair<QString, QVariant>>;
// Inserts the row with every value bound. Column and table names come from the
// program's own constants, never from outside.
bool InsertRow(Database& db, const QString& table, const Row& row);

// Fills the freshly created tables of one of the seven files. creationMoment is
// the SQL date-time read once after the file's creation statements. Returns false
// at the first failed insert (the engine's error stays on db); true for a file
// without sample records.
bool Insert(Database& db, const QString& fileName, const QString& creationMoment);
}  // namespace SampleRecords
