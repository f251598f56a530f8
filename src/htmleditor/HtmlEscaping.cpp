#include "htmleditor/HtmlEscaping.h"

#include "mail/Placeholders.h"

namespace {

bool IsNameChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
}

// Length of a placeholder token ("<." name ">") at i, 0 when there is none.
qsizetype TokenAt(const QString& text, qsizetype i, bool vocabularyOnly) {
    const qsizetype n = text.size();
    if (i + 3 >= n || text[i] != u'<' || text[i + 1] != u'.') return 0;
    qsizetype end = i + 2;
    while (end < n && IsNameChar(text[end])) ++end;
    if (end == i + 2 || end >= n || text[end] != u'>') return 0;
    const qsizetype length = end - i + 1;
    if (vocabularyOnly && PlaceholderValues::VocabularyIndex(QStringView(text).mid(i, length)) < 0) return 0;
    return length;
}

// Length of a conditional-block marker at i, 0 when there is none. An opening marker
// runs from "<IF " to " THEN>" on one line and holds no "<" or ">" outside tokens.
qsizetype ConditionalMarkerAt(const QString& text, qsizetype i) {
    const QStringView rest = QStringView(text).mid(i);
    if (rest.startsWith(u"<ELSE>")) return 6;
    if (rest.startsWith(u"</IF>")) return 5;
    if (!rest.startsWith(u"<IF ")) return 0;
    const qsizetype n = text.size();
    qsizetype j = i + 4;
    while (j < n) {
        if (QStringView(text).mid(j).startsWith(u" THEN>")) return j + 6 - i;
        const QChar c = text[j];
        if (c == u'\n' || c == u'\r' || c == u'>') return 0;
        if (c == u'<') {
            const qsizetype token = TokenAt(text, j, false);
            if (!token) return 0;
            j += token;
            continue;
        }
        ++j;
    }
    return 0;
}

bool IsDroppedControl(char16_t u) {
    return (u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0x7F;
}

void AppendTextChar(QString& out, QChar c) {
    switch (c.unicode()) {
    case '&': out += QLatin1String("&amp;"); break;
    case '<': out += QLatin1String("&lt;"); break;
    case '>': out += QLatin1String("&gt;"); break;
    default:
        if (!IsDroppedControl(c.unicode())) out += c;
    }
}

void AppendStyledChar(QString& out, QChar c) {
    if (c == u'\n') out += QLatin1String("<br>");
    else if (c == u'\t') out += QLatin1String("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;");
    else AppendTextChar(out, c);
}

// Length of the address of an "<a href="…">" at i (the attribute's text), -1 when
// there is no such markup; *markupLength receives the length of the whole tag.
qsizetype AnchorAt(const QString& text, qsizetype i, qsizetype* markupLength) {
    static const QString opening = QStringLiteral("<a href=\"");
    if (!QStringView(text).mid(i).startsWith(opening)) return -1;
    const qsizetype start = i + opening.size();
    const qsizetype quote = text.indexOf(u'"', start);
    if (quote < 0 || quote + 1 >= text.size() || text[quote + 1] != u'>') return -1;
    for (qsizetype k = start; k < quote; ++k)
        if (text[k] == u'\n' || text[k] == u'\r') return -1;
    *markupLength = quote + 2 - i;
    return quote - start;
}

// The next web address in text[from, to): its start and length; false when none.
bool FindAddress(const QString& text, qsizetype from, qsizetype to, qsizetype* start, qsizetype* length) {
    for (qsizetype i = from; i < to; ++i) {
        const char16_t u = text[i].unicode();
        if (u != 'h' && u != 'H' && u != 'w' && u != 'W') continue;
        const QStringView rest = QStringView(text).mid(i, to - i);
        if (!(rest.startsWith(u"http://", Qt::CaseInsensitive) || rest.startsWith(u"https://", Qt::CaseInsensitive) ||
              rest.startsWith(u"www.", Qt::CaseInsensitive)))
            continue;
        qsizetype end = i;
        while (end < to && !text[end].isSpace() && text[end] != u'<' && text[end] != u'>') ++end;
        *start = i;
        *length = end - i;
        return true;
    }
    return false;
}

// Plain text of a styled run between two pieces of kept markup.
void AppendStyledPlain(QString& out, const QString& text, qsizetype from, qsizetype to, bool detectLinks) {
    qsizetype i = from;
    while (i < to) {
        qsizetype start = to, length = 0;
        if (!detectLinks || !FindAddress(text, i, to, &start, &length)) start = to;
        for (; i < start; ++i) AppendStyledChar(out, text[i]);
        if (start >= to) break;
        const QString address = text.mid(start, length);
        const bool bare = address.startsWith(u"www.", Qt::CaseInsensitive);
        out += QLatin1String("<a href='");
        out += PageEscaping::Attribute(bare ? QStringLiteral("http://") + address : address);
        out += QLatin1String("'>");
        for (QChar c : address) AppendStyledChar(out, c);
        out += QLatin1String("</a>");
        i = start + length;
    }
}

}  // namespace

namespace PageEscaping {

QString Text(const QString& text) {
    QString out;
    out.reserve(text.size() + 16);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        if (text[i] == u'<') {
            qsizetype kept = TokenAt(text, i, true);
            if (!kept) kept = ConditionalMarkerAt(text, i);
            if (kept) {
                out += QStringView(text).mid(i, kept);
                i += kept;
                continue;
            }
        }
        AppendTextChar(out, text[i]);
        ++i;
    }
    return out;
}

QString StyledText(const QString& text, bool detectLinks) {
    QString out;
    out.reserve(text.size() + 64);
    const qsizetype n = text.size();
    bool insideAnchor = false;
    qsizetype plainStart = 0;
    for (qsizetype i = 0; i < n;) {
        if (text[i] != u'<') {
            ++i;
            continue;
        }
        QString markup;
        bool closesAnchor = false;
        qsizetype kept = TokenAt(text, i, true);
        if (!kept) kept = ConditionalMarkerAt(text, i);
        if (kept) {
            markup = text.mid(i, kept);
        } else if (QStringView(text).mid(i).startsWith(u"<br>")) {
            kept = 4;
            markup = QStringLiteral("<br>");
        } else if (QStringView(text).mid(i).startsWith(u"</a>")) {
            kept = 4;
            markup = QStringLiteral("</a>");
            closesAnchor = true;
        } else {
            qsizetype tagLength = 0;
            const qsizetype addressLength = AnchorAt(text, i, &tagLength);
            if (addressLength >= 0) {
                kept = tagLength;
                markup = QStringLiteral("<a href=\"") + Address(text.mid(i + 9, addressLength)) +
                         QStringLiteral("\">");
            }
        }
        if (!kept) {
            ++i;
            continue;
        }
        AppendStyledPlain(out, text, plainStart, i, detectLinks && !insideAnchor);
        out += markup;
        if (markup.startsWith(u"<a ")) insideAnchor = true;
        if (closesAnchor) insideAnchor = false;
        i += kept;
        plainStart = i;
    }
    AppendStyledPlain(out, text, plainStart, n, detectLinks && !insideAnchor);
    return out;
}

namespace {

// Where the conditional block that begins at i ends (behind its "</IF>"), 0 when no whole
// block begins there. The sending resolves such a block as a whole, its markers included.
qsizetype WholeBlockEnd(const QString& text, qsizetype i) {
    const qsizetype opening = ConditionalMarkerAt(text, i);
    if (opening <= 6 || !QStringView(text).mid(i).startsWith(u"<IF ")) return 0;
    const qsizetype close = text.indexOf(QLatin1String("</IF>"), i + opening);
    return close < 0 ? 0 : close + 5;
}

// An attribute value; with blocks, the markers of whole conditional blocks are kept.
QString AttributeValue(const QString& text, bool blocks) {
    QString out;
    out.reserve(text.size() + 16);
    const qsizetype n = text.size();
    qsizetype blockEnd = 0;  // behind the "</IF>" of the block the text is in
    for (qsizetype i = 0; i < n;) {
        const QChar c = text[i];
        if (c == u'<') {
            qsizetype kept = TokenAt(text, i, true);
            if (!kept && blocks) {
                if (i >= blockEnd) {
                    blockEnd = WholeBlockEnd(text, i);
                    if (blockEnd) kept = ConditionalMarkerAt(text, i);
                } else if (QStringView(text).mid(i).startsWith(u"<ELSE>")) {
                    kept = 6;
                } else if (i == blockEnd - 5) {
                    kept = 5;
                }
            }
            if (kept) {
                out += QStringView(text).mid(i, kept);
                i += kept;
                continue;
            }
        }
        switch (c.unicode()) {
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        default: AppendTextChar(out, c);
        }
        ++i;
    }
    return out;
}

}  // namespace

QString Attribute(const QString& text) { return AttributeValue(text, false); }

QString AlternativeText(const QString& text) { return AttributeValue(text, true); }

bool IsUnsafeAddress(const QString& address) {
    QString head;
    for (QChar c : address) {
        if (c.unicode() <= 0x20) {
            if (head.isEmpty() || c == u'\t' || c == u'\n' || c == u'\r') continue;  // browsers drop these too
        }
        head += c.toLower();
        if (head.size() >= 11) break;
    }
    return head.startsWith(u"javascript:") || head.startsWith(u"vbscript:") || head.startsWith(u"data:") ||
           head.startsWith(u"file:");
}

QString Address(const QString& address) {
    return IsUnsafeAddress(address) ? QString() : Attribute(address);
}

QString CssUrl(const QString& address) {
    if (IsUnsafeAddress(address)) return QString();
    QString out;
    const qsizetype n = address.size();
    for (qsizetype i = 0; i < n;) {
        const char16_t u = address[i].unicode();
        if (u == '<') {
            if (const qsizetype kept = TokenAt(address, i, true)) {
                out += QStringView(address).mid(i, kept);
                i += kept;
                continue;
            }
        }
        if (u <= 0x20 || u == 0x7F || u == '"' || u == '\'' || u == '(' || u == ')' || u == '\\' || u == '<' ||
            u == '>')
            out += QStringLiteral("%%1").arg(int(u), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += address[i];
        ++i;
    }
    return out;
}

bool IsPlainNumber(const QString& text) {
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') ++i;
    if (i == 0) return false;
    if (i == n) return true;
    if (text[i] != u'.') return false;
    const qsizetype fraction = ++i;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') ++i;
    return i == n && i > fraction;
}

QString Number(const QString& text, const QString& fallback) {
    return IsPlainNumber(text) ? text : fallback;
}

}  // namespace PageEscaping
