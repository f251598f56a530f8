#pragma once
// The forms in which the preferences window stores its options in ConfigDetails, and
// the cleaning of the texts typed into its fields.
#include <QString>
#include <QStringView>
#include <QVariant>

namespace OptionValues {
// The characters a sender name or organisation loses ("<", ">", ":", "'", "|", "@")
// and those an address loses ("<", ">", ",", '"', "'", "|"), each in the order removed.
inline constexpr QStringView kNameCharacters = u"<>:'|@";
inline constexpr QStringView kAddressCharacters = u"<>,\"'|";

// A text after cleaning, with the insertion point that belongs to it.
struct Cleaned {
    QString text;
    int caret = 0;
};

// Removes every occurrence of each of the characters. The insertion point keeps its
// place among the characters that stay: it moves left by the characters removed
// before it, so it stays where the user typed.
Cleaned RemoveCharacters(const QString& text, int caret, QStringView characters);

// Typographic quotation marks become plain ones and the ellipsis three full stops:
// U+2018..U+201B -> "'", U+201C..U+201F -> '"', U+2026 -> "...".
QString RemoveMagicCharacters(const QString& text);
// The same, with the insertion point carried to the same place in the new text.
Cleaned RemoveMagicCharacters(const QString& text, int caret);

// The self-service interval: row 0..5 stands for 10..60 minutes, stored in
// microseconds, rows 0..2 as 32-bit and rows 3..5 as 64-bit integers.
inline constexpr int kIntervalRows = 6;
qint64 IntervalMicroseconds(int row);
// The stored value of a row (an int or a qlonglong); invalid for any other row.
QVariant IntervalValue(int row);
// The row whose interval equals the stored value (a number, or its decimal digits as
// stored in the settings file); -1 when it matches none.
int IntervalRow(const QVariant& stored);
}  // namespace OptionValues
