#pragma once
// What the import takes from the lines of its file: the record scheme's check, the
// address and fields of a record line, and the addresses that smart detection finds
// in free text.
#include <QString>
#include <QStringList>

namespace ImportScan {

// Whether the line (as read, apostrophes kept) follows the record scheme: it begins
// with an address, which ends the line or is followed by a tab and anything.
bool IsRecordLine(const QString& line);

// Splits a record line that follows the scheme (apostrophes already removed) into its
// address and the rest behind the tab that follows it.
void SplitRecord(const QString& line, QString& address, QString& rest);

// The rest of a record line as exactly nine fields (Salutation .. CustomField6):
// missing ones empty, those after the ninth dropped, nothing trimmed.
QStringList RecordFields(const QString& rest);

// Every address that smart detection finds in a line (apostrophes already removed).
// A found address loses what stands before the last ":", ";", "(" or quote in front
// of its "@", what follows a ")", quote or ";" behind it, and its trailing points;
// what is left must still be an address, or it is dropped.
QStringList FindAddresses(const QString& line);

// A failing line as the format error shows it: tabs as "\t", cut at 50 characters
// with "..." behind.
QString ShownLine(const QString& line);

// The line without apostrophes.
QString WithoutApostrophes(const QString& line);

}  // namespace ImportScan
