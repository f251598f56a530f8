#include "mail/HeaderText.h"

#include <QList>

namespace {

constexpr int kWordFrame = 12;         // "=?UTF-8?Q?" and "?="
constexpr int kSmallestFirstWord = 24;  // room for the widest character (4 bytes, 12 characters)

// Characters that stand for themselves inside an encoded word: the set that is
// allowed in a display name as well, so one encoder serves both places.
bool StandsForItself(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '!' || c == '*' ||
           c == '+' || c == '-' || c == '/';
}

// UTF-16 units of the character at i: two for a surrogate pair.
qsizetype CharacterLength(const QString& text, qsizetype i) {
    return text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate() ? 2 : 1;
}

QByteArray EncodeCharacter(QStringView character) {
    if (character == u" ") return QByteArrayLiteral("_");
    const QByteArray utf8 = character.toUtf8();
    if (utf8.size() == 1 && StandsForItself(utf8.at(0))) return utf8;
    static const char digits[] = "0123456789ABCDEF";
    QByteArray out;
    for (const char byte : utf8) {
        const auto b = static_cast<unsigned char>(byte);
        out += '=';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// The text as encoded words, each of whole characters; the first one at most
// firstLimit characters long, the others at most kMaxEncodedWord.
QList<QByteArray> EncodedWords(const QString& text, int firstLimit) {
    QList<QByteArray> words;
    QByteArray payload;
    int limit = qBound(kSmallestFirstWord, firstLimit, kMaxEncodedWord);
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = CharacterLength(text, i);
        const QByteArray encoded = EncodeCharacter(QStringView(text).mid(i, n));
        if (!payload.isEmpty() && kWordFrame + payload.size() + encoded.size() > limit) {
            words << "=?UTF-8?Q?" + payload + "?=";
            payload.clear();
            limit = kMaxEncodedWord;
        }
        payload += encoded;
        i += n;
    }
    if (!payload.isEmpty()) words << "=?UTF-8?Q?" + payload + "?=";
    return words;
}

// Words separated by single blanks, printable ASCII only, nothing a reader could
// take for an encoded word.
bool IsPlainText(const QString& text, bool (*allowed)(char16_t)) {
    if (text.isEmpty() || text.startsWith(u' ') || text.endsWith(u' ') || text.contains(QStringLiteral("  ")) ||
        text.contains(QStringLiteral("=?")))
        return false;
    for (const QChar c : text)
        if (c != u' ' && !allowed(c.unicode())) return false;
    return true;
}

bool IsVisibleAscii(char16_t c) { return c > 0x20 && c < 0x7f; }

bool IsAtomCharacter(char16_t c) {
    if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) return true;
    return c < 0x80 && QByteArrayView("!#$%&'*+-/=?^_`{|}~").contains(char(c));
}

// Plain words folded at blanks; empty when a word does not fit on a line.
QByteArray FoldWords(int firstLineUsed, const QString& text) {
    QByteArray out;
    int used = firstLineUsed;
    for (const QString& word : text.split(u' ')) {
        const int need = 1 + int(word.size());
        if (!out.isEmpty() && used + need > kMaxHeaderLine) {
            out += '\n';
            used = 0;
        }
        if (used + need > kMaxHeaderLine) return QByteArray();
        out += ' ' + word.toLatin1();
        used += need;
    }
    return out;
}

int LastLineLength(const QByteArray& folded, int firstLineUsed) {
    const qsizetype lineFeed = folded.lastIndexOf('\n');
    return lineFeed < 0 ? firstLineUsed + int(folded.size()) : int(folded.size() - lineFeed - 1);
}

QByteArray OneEncodedWord(const QString& text) {
    QByteArray q;
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype n = CharacterLength(text, i);
        q += EncodeCharacter(QStringView(text).mid(i, n));
        i += n;
    }
    const QByteArray b = text.toUtf8().toBase64();
    return b.size() < q.size() ? "=?UTF-8?B?" + b + "?=" : "=?UTF-8?Q?" + q + "?=";
}

QByteArray Quoted(const QString& text) {
    QByteArray quoted = text.toLatin1();
    quoted.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + quoted + '"';
}

// A display name as a phrase that readers take back exactly: atoms and quoted strings
// for words of ASCII, and every stretch of other words in one encoded word (a reader
// may put a blank between two adjacent encoded words of a name, or drop the one that
// is there, so two of them never meet). Empty when no such form exists.
QByteArray Phrase(const QString& name) {
    if (IsPlainText(name, IsAtomCharacter)) return name.toLatin1();
    if (IsPlainText(name, IsVisibleAscii)) return Quoted(name);
    if (name.isEmpty() || name.startsWith(u' ') || name.endsWith(u' ') || name.contains(QStringLiteral("  ")))
        return QByteArray();
    QList<QByteArray> parts;
    QStringList stretch;
    const auto flush = [&] {
        if (stretch.isEmpty()) return;
        parts << OneEncodedWord(stretch.join(u' '));
        stretch.clear();
    };
    for (const QString& word : name.split(u' ')) {
        if (IsPlainText(word, IsVisibleAscii)) {
            flush();
            parts << (IsPlainText(word, IsAtomCharacter) ? word.toLatin1() : Quoted(word));
        } else {
            stretch << word;
        }
    }
    flush();
    for (const QByteArray& part : parts)
        if (part.size() > kMaxEncodedWord) return QByteArray();
    return parts.join(' ');
}

QByteArray Encoded(int firstLineUsed, const QString& text) {
    return ' ' + EncodedWords(text, kMaxHeaderLine - firstLineUsed - 1).join("\n ");
}

}  // namespace

QByteArray FoldedHeaderText(const QString& headerName, const QString& text) {
    const int used = int(headerName.size()) + 1;  // "Name:"
    QByteArray folded;
    if (IsPlainText(text, IsVisibleAscii)) folded = FoldWords(used, text);
    if (folded.isEmpty()) folded = Encoded(used, text);
    return folded + '\n';
}

QByteArray FoldedMailbox(const QString& headerName, const QString& displayName, const QByteArray& address) {
    const int used = int(headerName.size()) + 1;
    const QByteArray angle = '<' + address + '>';
    QByteArray out;
    int lineUsed = used;
    const QByteArray phrase = Phrase(displayName);
    if (!phrase.isEmpty() && 1 + phrase.size() <= kMaxHeaderLine) {
        // The whole name on one line (the first, or the next one when it does not fit there).
        const bool first = used + 1 + phrase.size() <= kMaxHeaderLine;
        out = (first ? " " : "\n ") + phrase;
        lineUsed = (first ? used : 0) + 1 + int(phrase.size());
    } else {
        // Too long for one line: encoded words, each on a line of its own, which readers
        // that follow RFC 2047 join without a blank.
        out = Encoded(used, displayName);
        lineUsed = LastLineLength(out, used);
    }
    const bool fits = lineUsed + 1 + angle.size() <= kMaxHeaderLine;
    return out + (fits ? " " : "\n ") + angle + '\n';
}
