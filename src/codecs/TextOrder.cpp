/*
 * Folds letter case for searching and orders texts by locale for lists. Folded handles any text,
 * and FoldedUtf8 tries the cheap ASCII loop before falling back to it. Compare and AscendingOrder
 * both take their rules from Collator, so they agree on the order.
 */
#include "codecs/TextOrder.h"

#include <QCollatorSortKey>
#include <QLocale>

#include <algorithm>
#include <numeric>

namespace TextOrder {

QString Folded(const QString& text) {
    QString folded = text.toCaseFolded();
    // Qt folds one character to one; the sharp s and its capital fold to "ss" as
    // Unicode's full folding does, so "STRASSE" finds "Straße".
    if (folded.contains(u'\u00DF')) folded.replace(u'\u00DF', QStringLiteral("ss"));
    // The result can be longer than the text ("Straße" has 6 characters, "strasse" 7), so
    // positions in it do not carry over to the original.
    return folded;
}

bool FoldAscii(const char* bytes, qsizetype size, char* out) {
    for (qsizetype i = 0; i < size; ++i) {
        const char c = bytes[i];
        // Plain char may be signed, which would make bytes from 0x80 up negative and let them pass
        // this test.
        if (static_cast<unsigned char>(c) >= 0x80) return false;
        out[i] = c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
    }
    return true;
}

QByteArray FoldedUtf8(const char* bytes, qsizetype size) {
    QByteArray folded(size, Qt::Uninitialized);
    // On false the half-written buffer is dropped and the folding starts again from the original
    // bytes.
    if (FoldAscii(bytes, size, folded.data())) return folded;
    return Folded(QString::fromUtf8(bytes, size)).toUtf8();
}

QCollator Collator() {
    QLocale locale;
    if (locale.language() == QLocale::C) locale = QLocale(QLocale::English, QLocale::UnitedStates);
    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

int Compare(const QString& a, const QString& b) { return Collator().compare(a, b); }

std::vector<int> AscendingOrder(const QStringList& texts) {
    const int n = int(texts.size());
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    if (n < 2) return order;
    const QCollator collator = Collator();
    std::vector<QCollatorSortKey> keys;
    keys.reserve(n);
    for (const QString& text : texts) keys.push_back(collator.sortKey(text));
    // The sort moves indexes, not texts: "b", "A", "a" gives 1, 2, 0, with "A" and "a" equal and
    // left in their first order.
    std::stable_sort(order.begin(), order.end(), [&keys](int a, int b) { return keys[a].compare(keys[b]) < 0; });
    return order;
}

}  // namespace TextOrder
