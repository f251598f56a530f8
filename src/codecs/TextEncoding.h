#pragma once
// Text in named character sets ("windows-1252", "CP1251", "ISO-8859-2", "Shift_JIS", ...).
// UTF-8, UTF-16 and Latin-1 are handled by Qt itself; every other set goes through
// iconv, so this is the one place that knows about it.
#include <QByteArray>
#include <QString>

namespace TextEncoding {

// Whether the character set is known (by any of its usual names, ignoring letter case).
bool IsKnown(const QString& charset);

// The bytes read in the given character set. Bytes that are not valid in it become
// U+FFFD; ok (when given) is false for an unknown character set, and the result is
// then the bytes read as Latin-1.
QString Decode(const QByteArray& bytes, const QString& charset, bool* ok = nullptr);

// The text written in the given character set. A character the set cannot hold is
// written as "?"; ok (when given) is false for an unknown character set, and the
// result is then the text as UTF-8.
QByteArray Encode(const QString& text, const QString& charset, bool* ok = nullptr);

}  // namespace TextEncoding
