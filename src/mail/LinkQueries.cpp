#include "mail/LinkQueries.h"

#include <QByteArray>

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

// Whether the ">" at `at` ends a placeholder left in the text ("<.Name>").
bool EndsToken(QStringView html, qsizetype at) {
    qsizetype open = at - 1;
    while (open >= 1 && IsNameChar(html[open])) --open;
    return open >= 1 && html[open] == u'.' && html[open - 1] == u'<' && TokenAt(html, open - 1) == at - open + 2;
}

void HtmlLinkQueryScan::LessThan(qsizetype at, QChar next) {
    if (!next.isLetter()) return;
    m_tagStart = at;
    m_checked = at + 1;
}

void HtmlLinkQueryScan::Read(QStringView html, qsizetype from) {
    for (qsizetype i = from; i < html.size(); ++i) {
        if (html[i] == u'<') {
            if (const qsizetype token = TokenAt(html, i)) i += token - 1;
            else LessThan(i, i + 1 < html.size() ? html[i + 1] : QChar());
        } else if (html[i] == u'>') {
            m_tagStart = -1;
        }
    }
}

bool HtmlLinkQueryScan::EndsInQuery(QStringView html) {
    if (m_tagStart < 0) return false;
    const qsizetype n = html.size();
    // A ">" written since the tag began ends it (a placeholder's own ">" does not).
    for (qsizetype gt = html.indexOf(u'>', qMin(m_checked, n)); gt >= 0; gt = html.indexOf(u'>', gt + 1)) {
        if (!EndsToken(html, gt)) {
            m_tagStart = -1;
            return false;
        }
    }
    m_checked = n;
    const qsizetype start = m_tagStart;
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

bool EndsInHtmlLinkQuery(QStringView html) {
    HtmlLinkQueryScan scan;
    scan.Read(html, 0);
    return scan.EndsInQuery(html);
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

QueryPlace PlaceAtEnd(QStringView text, bool html) {
    const bool parameters = text.endsWith(u'?') || text.endsWith(u'&') ||
                            (html && text.endsWith(u"&amp;", Qt::CaseInsensitive));
    return parameters ? QueryPlace::Parameters : QueryPlace::ParameterValue;
}

QString PercentEncoded(const QString& value, QueryPlace place) {
    const auto isHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
    const QByteArray bytes = value.toUtf8();
    QString out;
    out.reserve(bytes.size() * 3);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        const bool escape = c == '%' && i + 2 < bytes.size() && isHex(bytes[i + 1]) && isHex(bytes[i + 2]);
        if (unreserved || escape || (place == QueryPlace::Parameters && (c == '=' || c == '&'))) {
            out += QLatin1Char(c);
        } else {
            static const char kHex[] = "0123456789ABCDEF";
            const auto byte = uchar(c);
            out += QLatin1Char('%');
            out += QLatin1Char(kHex[byte >> 4]);
            out += QLatin1Char(kHex[byte & 15]);
        }
    }
    return out;
}

}  // namespace LinkQueries
