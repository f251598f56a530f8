#include "selfservice/SubjectDecoding.h"

#include "codecs/TextEncoding.h"

#include <QHash>

namespace SubjectDecoding {
namespace {
constexpr qsizetype kLongestWord = 4096;

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// The character-set names that mail programs write and iconv knows under another name;
// empty for a set that is not known.
QString ResolveCharset(const QByteArray& charset) {
    QString name = QString::fromLatin1(charset).trimmed();
    const qsizetype language = name.indexOf(u'*');  // RFC 2231 language suffix
    if (language >= 0) name.truncate(language);
    if (TextEncoding::IsKnown(name)) return name;
    const QString upper = name.toUpper();
    QString other;
    if (upper.startsWith(QLatin1String("WINDOWS-")) && upper.size() == 11)
        other = QStringLiteral("CP") + upper.mid(8);  // WINDOWS-932 -> CP932
    if (upper == QLatin1String("ISO-8859-11")) other = QStringLiteral("CP874");
    return !other.isEmpty() && TextEncoding::IsKnown(other) ? other : QString();
}

// Looked up once per name: a subject full of words of unknown sets stays fast.
QString IconvName(const QByteArray& charset) {
    thread_local QHash<QByteArray, QString> known;
    const auto found = known.constFind(charset);
    if (found != known.constEnd()) return found.value();
    if (known.size() > 256) known.clear();
    const QString name = ResolveCharset(charset);
    known.insert(charset, name);
    return name;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "Q": "_" is a blank, "=XX" a byte; a lone "=" stays.
QByteArray DecodeQ(const QByteArray& text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text.at(i);
        if (c == '_') {
            out += ' ';
        } else if (c == '=' && i + 2 < text.size() + 0 && HexValue(text.at(i + 1)) >= 0 &&
                   HexValue(text.at(i + 2)) >= 0) {
            out += char(HexValue(text.at(i + 1)) * 16 + HexValue(text.at(i + 2)));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// One encoded word "=?charset?X?text?=" beginning at start; its decoded text and end
// (the index after "?="), or false when there is none there or it cannot be decoded.
bool DecodeWordAt(const QByteArray& raw, qsizetype start, QString* decoded, qsizetype* end) {
    if (start + 1 >= raw.size() || raw.at(start) != '=' || raw.at(start + 1) != '?') return false;
    // Words are short (RFC 2047 allows 75 characters); looking no further than a bound
    // keeps a subject full of unfinished words linear.
    const QByteArrayView window(raw.constData() + start, qMin(raw.size() - start, kLongestWord));
    const qsizetype charsetEnd = window.indexOf('?', 2) < 0 ? -1 : start + window.indexOf('?', 2);
    if (charsetEnd < 0 || charsetEnd == start + 2) return false;
    if (charsetEnd + 2 >= raw.size() || raw.at(charsetEnd + 2) != '?') return false;
    const char letter = raw.at(charsetEnd + 1);
    const qsizetype textStart = charsetEnd + 3;
    const qsizetype closing = window.indexOf("?=", textStart - start);
    if (closing < 0) return false;
    const qsizetype textEnd = start + closing;
    const QByteArrayView charset(raw.constData() + start + 2, charsetEnd - start - 2);
    for (const char c : charset)
        if (IsSpace(c) || c == '=') return false;
    // The set is looked up before anything is copied.
    thread_local QByteArray lastCharset;
    thread_local QString lastName;
    if (charset != QByteArrayView(lastCharset)) {
        lastCharset = charset.toByteArray();
        lastName = IconvName(lastCharset);
    }
    if (lastName.isEmpty()) return false;
    const QString name = lastName;
    const QByteArrayView text(raw.constData() + textStart, textEnd - textStart);
    for (const char c : text)
        if (IsSpace(c)) return false;  // an encoded word holds no white space
    QByteArray bytes;
    if (letter == 'B' || letter == 'b') {
        auto result = QByteArray::fromBase64Encoding(text.toByteArray(), QByteArray::AbortOnBase64DecodingErrors);
        if (!result) return false;
        bytes = *result;
    } else if (letter == 'Q' || letter == 'q') {
        bytes = DecodeQ(text.toByteArray());
    } else {
        return false;
    }
    bool known = false;
    *decoded = TextEncoding::Decode(bytes, name, &known);
    if (!known) return false;
    *end = textEnd + 2;
    return true;
}

bool IsBase64Character(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '+' || u == '/';
}

// The length of the reply and forward prefixes at the beginning of the subject (with
// their blanks), or -1 when something else stands before "#!".
qsizetype CommandLayerStart(const QString& subject) {
    static const QLatin1String prefixes[] = {QLatin1String("fwd"), QLatin1String("fw"), QLatin1String("re"),
                                             QLatin1String("aw"), QLatin1String("wg")};
    qsizetype i = 0;
    const qsizetype n = subject.size();
    while (true) {
        while (i < n && (subject.at(i) == u' ' || subject.at(i) == u'\t')) ++i;
        if (subject.mid(i, 2) == QLatin1String("#!")) return i;
        bool found = false;
        for (const QLatin1String& prefix : prefixes) {
            if (QStringView(subject).mid(i, prefix.size()).compare(prefix, Qt::CaseInsensitive) != 0) continue;
            qsizetype j = i + prefix.size();
            while (j < n && (subject.at(j) == u' ' || subject.at(j) == u'\t')) ++j;
            if (j < n && subject.at(j) == u':') {
                i = j + 1;
                found = true;
                break;
            }
        }
        if (!found) return -1;
    }
}

QString WithoutLineBreaks(QString text) {
    text.remove(u'\r');
    text.remove(u'\n');
    return text;
}
}  // namespace

QString DecodeEncodedWords(const QByteArray& input) {
    QByteArray raw = input;
    raw.replace("\r", "");
    raw.replace("\n", "");
    QString out;
    QByteArray plain;          // ordinary bytes not yet turned into text
    QByteArray pendingSpace;   // white space after an encoded word
    bool afterWord = false;
    const auto flushPlain = [&] {
        if (!plain.isEmpty()) out += QString::fromUtf8(plain);
        plain.clear();
    };
    qsizetype i = 0;
    while (i < raw.size()) {
        const char c = raw.at(i);
        if (c == '=' && i + 1 < raw.size() && raw.at(i + 1) == '?') {
            QString decoded;
            qsizetype end = 0;
            if (DecodeWordAt(raw, i, &decoded, &end)) {
                // White space between two encoded words disappears.
                if (!afterWord) plain += pendingSpace;
                pendingSpace.clear();
                flushPlain();
                out += decoded;
                afterWord = true;
                i = end;
                continue;
            }
        }
        if (afterWord && IsSpace(c)) {
            pendingSpace += c;
            ++i;
            continue;
        }
        if (afterWord) {
            plain += pendingSpace;
            pendingSpace.clear();
            afterWord = false;
        }
        // Copy the run of ordinary bytes up to the next possible encoded word at once.
        qsizetype next = raw.indexOf("=?", i + 1);
        if (next < 0) next = raw.size();
        plain.append(raw.constData() + i, next - i);
        i = next;
    }
    plain += pendingSpace;
    flushPlain();
    return WithoutLineBreaks(out);
}

QString DecodeCommandLayer(const QString& subject) {
    const qsizetype start = CommandLayerStart(subject);
    if (start < 0) return subject;
    QByteArray base64;
    base64.reserve(subject.size() - start);
    for (qsizetype i = start + 2; i < subject.size(); ++i)
        if (IsBase64Character(subject.at(i))) base64 += char(subject.at(i).unicode());
    // A last group of two or three characters gives one or two bytes, as if padded;
    // a single left-over character carries no whole byte.
    if (base64.size() % 4 == 1) base64.chop(1);
    const QByteArray bytes = QByteArray::fromBase64(base64);
    return WithoutLineBreaks(subject.left(start) + QStringLiteral("#!") + QString::fromUtf8(bytes));
}

QString Decode(const QByteArray& raw) { return DecodeCommandLayer(DecodeEncodedWords(raw)); }
}  // namespace SubjectDecoding

void DecodeMailSubject(const QByteArray& subject, CommandMailInfo& info) {
    info.Subject = SubjectDecoding::Decode(subject);
}
