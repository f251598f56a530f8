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

// A record line handed over in pieces, as the reader cuts a long one: each piece is taken
// as it comes, so that no piece of work grows with the line, and the result is that of
// the whole line.
class RecordLineCheck {
public:
    void Add(const QString& piece);
    // Whether the line follows the record scheme (as IsRecordLine of the whole line).
    bool Passes() const;
    // The line as the format error shows it (as ShownLine of the whole line).
    QString Shown() const;

private:
    // The line up to its first tab and as much as a shown line shows; what follows does
    // not change the check.
    QString m_head;
    bool m_tabSeen = false;
};

class RecordSplit {
public:
    void Add(const QString& piece);
    // The address and the rest of the line, as SplitRecord gives them; the next line
    // starts anew.
    void Take(QString& address, QString& rest);

private:
    QString m_address;
    QString m_rest;
    bool m_inRest = false;  // the first tab has come
    // The apostrophes that begin the current field while nothing else has followed them
    // (whether one of them is the export's guard depends on what comes next); -1 once the
    // field's beginning is decided.
    qsizetype m_leadingApostrophes = -1;
};

// Every address that smart detection finds in a line (apostrophes already removed).
// A found address loses what stands before the last ":", ";", "(" or quote (a guillemet
// too) in front of its "@", what follows a ")", quote or ";" behind it, and its trailing
// points; what is left must still be an address, or it is dropped.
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
