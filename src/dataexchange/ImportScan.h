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

// Splits a record line that follows the scheme into its address and the rest behind the
// tab that follows it. Apostrophes are kept (a name such as "O'Brien" is stored as
// written), except the one that the export puts before a value that a spreadsheet would
// take for a formula: it is removed from the address and from every field.
void SplitRecord(const QString& line, QString& address, QString& rest);

// The field without the export's protective apostrophe: one apostrophe less when the
// field begins with apostrophes followed by "=", "+", "-" or "@"; otherwise unchanged.
QString WithoutFormulaGuard(const QString& field);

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

// The line without apostrophes, as smart detection searches it.
QString WithoutApostrophes(const QString& line);

// A line of an XML file with its character references resolved ("&amp;", "&lt;", "&gt;",
// "&quot;", "&apos;", "&#N;" and "&#xH;"), so that smart detection finds an escaped
// address as it was stored. Anything else stays as it is.
QString WithXmlReferencesResolved(const QString& line);

// Whether the first line of a file shows the export's XML layout (the declaration, the
// root element or, in the earlier layout without a root, the first record).
bool IsXmlStart(const QString& firstLine);

}  // namespace ImportScan
