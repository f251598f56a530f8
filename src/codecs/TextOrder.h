#pragma once
// Letter case and order of texts for every alphabet: searches compare texts in their
// Unicode case-folded form (so "MÜLLER" finds "Müller" as "MEIER" finds "Meier"), and
// lists order their texts as the user's locale does (Ä, Ö, Ü and ß beside A, O, U and s),
// letter case ignored.
#include <QCollator>
#include <QString>
#include <QStringList>

#include <vector>

namespace TextOrder {

// The text in its case-folded form (Unicode full folding where Qt offers it).
QString Folded(const QString& text);

// The UTF-8 text case-folded, as the SQL function "casefold" gives it: ASCII-only
// text is folded byte by byte, anything else through Folded().
QByteArray FoldedUtf8(const char* bytes, qsizetype size);
// The ASCII-only text folded byte by byte into out (size bytes), as FoldedUtf8 folds it;
// false when the text holds other characters (out is then of no use).
bool FoldAscii(const char* bytes, qsizetype size, char* out);

// A collator of the current default locale that ignores letter case. A locale without
// an order of its own ("C") orders like English.
QCollator Collator();

// a < b (negative), a == b (0) or a > b (positive) in the order of Collator().
int Compare(const QString& a, const QString& b);

// The positions of texts in their ascending order; texts that compare equal keep their
// positions' order. One sort key per text, so it stays fast for 100,000 texts.
std::vector<int> AscendingOrder(const QStringList& texts);

}  // namespace TextOrder
