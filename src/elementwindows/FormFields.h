#pragma once
// The fields of a web form element as the element stores them: "FormElements" is one
// record per field, each followed by a vertical tab (11); a record is five lines joined
// by line feeds (label, internal name, type word, value, and the size "width,height",
// each a number or "Auto"). Reading is forgiving: a record with fewer lines or a size
// without its comma reads the missing parts as empty; a text without a final vertical
// tab loses its unfinished last piece, as the page generation does.
#include <QString>
#include <QStringList>

struct FormField {
    QString label;
    QString name;
    QString type;
    QString value;
    QString width = QStringLiteral("Auto");
    QString height = QStringLiteral("Auto");

    static FormField FromRecord(const QString& record);
    QString Record() const;
    // A new row's record: four empty lines and "Auto,Auto".
    static QString NewRecord();
};

namespace FormFields {
// The eight type words, in the order of the type menu.
const QStringList& TypeWords();
// Whether a field of the type needs a value (drop-down, multi-select, check box, radio
// button, hidden).
bool NeedsValue(const QString& type);
// The records of a "FormElements" text, in order.
QStringList Records(const QString& formElements);
// The "FormElements" text of the records.
QString Join(const QStringList& records);
// The text without line feeds, vertical tabs, carriage returns or other control
// characters, which would break a record apart.
QString WithoutControls(const QString& text);
}  // namespace FormFields
