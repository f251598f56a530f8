#include "mail/LinkQueries.h"

#include <QUrl>

namespace LinkQueries {
namespace {

bool IsNameChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
}

bool IsBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f'; }

// The length of a placeholder that stayed in the text ("<.Name>") beginning at `at`; 0 when
// none begins there.
qsizetype TokenAt(QStringView text, qsizetype at) {
    if (at + 2 >= text.size() || text[at] != u'<' || text[at + 1] != u'.') return 0;
    qsizetype end = at + 2;
    while (end < text.size() && IsNameChar(text[end])) ++end;
    return end > at + 2 && end < text.size() && text[end] == u'>' ? end - at + 1 : 0;
}

// Where the tag the text ends in begins (its "<"), or -1 when the text ends outside a tag.
// A placeholder left in the text counts as neither bracket.
qsizetype OpenTagStart(QStringView html) {
    for (qsizetype i = html.size() - 1; i >= 0; --i) {
        const QChar c = html[i];
        if (c == u'>') {
            qsizetype open = i - 1;
            while (open >= 1 && IsNameChar(html[open])) --open;
            if (open >= 1 && html[open] == u'.' && html[open - 1] == u'<' && TokenAt(html, open - 1) == i - open + 2) {
                i = open - 1;
                continue;
            }
            return -1;
        }
        if (c == u'<' && i + 1 < html.size() && html[i + 1].isLetter()) return i;
    }
    return -1;
}

// A character that no written-out address holds (RFC 3986 has it percent-encoded): a blank,
// a quote, an angle bracket, "|", "{", "}", a backslash, "^" or "`".
bool EndsAddress(QChar c) {
    if (IsBlank(c)) return true;
    switch (c.unicode()) {
    case u'<': case u'>': case u'"': case u'\'': case u'|': case u'{': case u'}': case u'\\': case u'^': case u'`':
        return true;
    default:
        return false;
    }
}

bool IsAddressAttribute(QStringView name) {
    for (const char16_t* known : {u"href", u"src", u"action"})
        if (name.compare(QStringView(known), Qt::CaseInsensitive) == 0) return true;
    return false;
}

}  // namespace

bool EndsInHtmlLinkQuery(QStringView html) {
    const qsizetype start = OpenTagStart(html);
    if (start < 0) return false;
    const qsizetype n = html.size();
    qsizetype i = start + 1;
    while (i < n && !IsBlank(html[i]) && html[i] != u'/' && html[i] != u'>') ++i;  // the tag's name
    // The attributes up to the end of the text; the end lies in none of them or in a value.
    while (i < n) {
        if (IsBlank(html[i]) || html[i] == u'/') {
            ++i;
            continue;
        }
        if (const qsizetype token = TokenAt(html, i)) {
            i += token;
            continue;
        }
        if (html[i] == u'>') return false;
        const qsizetype nameStart = i;
        while (i < n && !IsBlank(html[i]) && html[i] != u'=' && html[i] != u'>' && html[i] != u'/') ++i;
        const QStringView name = html.mid(nameStart, i - nameStart);
        while (i < n && IsBlank(html[i])) ++i;
        if (i >= n || html[i] != u'=') continue;
        ++i;
        while (i < n && IsBlank(html[i])) ++i;
        if (i >= n) return false;
        const QChar quote = html[i] == u'"' || html[i] == u'\'' ? html[i] : QChar();
        if (!quote.isNull()) ++i;
        const qsizetype valueStart = i;
        while (i < n) {
            if (const qsizetype token = TokenAt(html, i)) {
                i += token;
                continue;
            }
            if (quote.isNull() ? IsBlank(html[i]) || html[i] == u'>' : html[i] == quote) break;
            ++i;
        }
        if (i >= n) return IsAddressAttribute(name) && html.mid(valueStart).contains(u'?');
        if (!quote.isNull()) ++i;
    }
    return false;
}

bool EndsInTextLinkQuery(QStringView text) {
    qsizetype start = text.size();
    while (start > 0) {
        const QChar c = text[start - 1];
        if (EndsAddress(c)) break;
        --start;
    }
    const QStringView address = text.mid(start);
    const qsizetype query = address.indexOf(u'?');
    if (query < 0) return false;
    const QStringView before = address.left(query);
    return before.contains(u"://") || before.contains(u"mailto:", Qt::CaseInsensitive);
}

QString PercentEncoded(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

}  // namespace LinkQueries
