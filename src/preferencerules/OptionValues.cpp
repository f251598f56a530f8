/*
 * Cleans typed texts while carrying the insertion point along, and converts the interval between
 * its pop-up row and its stored number. Both cleaners go through Transform; IntervalValue and
 * IntervalRow both rest on IntervalMicroseconds, so writing and reading agree.
 */
#include "preferencerules/OptionValues.h"

namespace OptionValues {
namespace {
// Applies the replacement of each character to text, and to the part before the caret
// to find where the caret belongs afterwards.
template <class Replace>
Cleaned Transform(const QString& text, int caret, Replace replace) {
    const int at = qBound(0, caret, int(text.size()));
    Cleaned result;
    result.text = replace(text);
    // The part before the caret is cleaned by itself and its new length is the new caret. This
    // works because each character is replaced without regard to its neighbours: "a…b" with caret
    // 2 becomes "a...b" with caret 4.
    result.caret = qMin(int(replace(text.left(at)).size()), int(result.text.size()));
    return result;
}

QString Removed(QString text, QStringView characters) {
    for (QChar c : characters) text.remove(c);
    return text;
}
}  // namespace

Cleaned RemoveCharacters(const QString& text, int caret, QStringView characters) {
    return Transform(text, caret, [characters](const QString& t) { return Removed(t, characters); });
}

QString RemoveMagicCharacters(const QString& text) {
    QString result = text;
    for (char16_t c : {u'\u2018', u'\u2019', u'\u201A', u'\u201B'}) result.replace(QChar(c), QChar(u'\''));
    for (char16_t c : {u'\u201C', u'\u201D', u'\u201E', u'\u201F'}) result.replace(QChar(c), QChar(u'"'));
    result.replace(QChar(u'\u2026'), QStringLiteral("..."));
    return result;
}

Cleaned RemoveMagicCharacters(const QString& text, int caret) {
    return Transform(text, caret, [](const QString& t) { return RemoveMagicCharacters(t); });
}

qint64 IntervalMicroseconds(int row) {
    if (row < 0 || row >= kIntervalRows) return 0;
    // Widened before multiplying, since row 3 already gives 2400000000, beyond a 32-bit int.
    return qint64(row + 1) * 10 * 60 * 1000000;
}

QVariant IntervalValue(int row) {
    if (row < 0 || row >= kIntervalRows) return QVariant();
    // The first three fit a signed 32-bit integer; the others need 64 bits.
    if (row < 3) return QVariant(int(IntervalMicroseconds(row)));
    return QVariant(qlonglong(IntervalMicroseconds(row)));
}

int IntervalRow(const QVariant& stored) {
    bool ok = false;
    // Read through its text, so a number and its stored digits take the same path.
    const qint64 value = stored.toString().trimmed().toLongLong(&ok);
    if (!ok) return -1;
    for (int row = 0; row < kIntervalRows; ++row)
        if (IntervalMicroseconds(row) == value) return row;
    return -1;
}
}  // namespace OptionValues
