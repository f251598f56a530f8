/*
 * Holds the token vocabulary, the values kept for it and the pass that puts those values into a
 * text. A token's position in the combined vocabulary is its slot number, so setting a value and
 * finding it both go through VocabularyIndex. ApplyPlaceholderValues copies the text piece by
 * piece, asks Find for each well-formed token and hands values that are not empty to AppendValue,
 * which encodes them for the target. In an HTML body one link scan accompanies the whole pass,
 * because the encoding of a value depends on the output written before it.
 */
#include "mail/Placeholders.h"

#include "mail/LinkQueries.h"

namespace {

// Together with the command tokens this must come to exactly kVocabularySize entries, as positions
// index the fixed arrays of PlaceholderValues. "<.EMailAddress>" is 0, "<.CouponCode>" 27,
// "<.BasicProfileText>" 28 and "<.CommandErrors>" 40.
const char* const kDataTokens[] = {
    "<.EMailAddress>",     "<.Salutation>",     "<.FirstName>",      "<.LastName>",
    "<.CustomField1>",     "<.CustomField2>",   "<.CustomField3>",   "<.CustomField4>",
    "<.CustomField5>",     "<.CustomField6>",   "<.Language>",       "<.ListLabel>",
    "<.ListDescription>",  "<.ListJoinDate>",   "<.LocalShortDate>", "<.LocalLongDate>",
    "<.LocalShortTime>",   "<.LocalLongTime>",  "<.SQLDate>",        "<.SQLDateTime>",
    "<.ProfileJoinDate>",  "<.ProfileLastUpdateDateTime>",           "<.SubscribedLists>",
    "<.OptInLists>",       "<.OptOutLists>",    "<.AdminEMailAddress>",
    "<.SystemMailAccountAddress>",              "<.CouponCode>",
};

const char* const kCommandTokens[] = {
    "<.BasicProfileText>",      "<.BasicProfileHTML>",     "<.RemoveFromListLink>",
    "<.RemoveFromListSubject>", "<.ShowProfileLink>",      "<.ShowProfileSubject>",
    "<.DeleteProfileLink>",     "<.DeleteProfileSubject>", "<.OptInConfirmLink>",
    "<.OptInConfirmSubject>",   "<.OptOutConfirmLink>",    "<.OptOutConfirmSubject>",
    "<.CommandErrors>",
};

template <size_t N>
QStringList ToList(const char* const (&tokens)[N]) {
    QStringList list;
    list.reserve(int(N));
    for (const char* token : tokens) list << QString::fromLatin1(token);
    return list;
}

// ASCII letters and digits only: a blank, an accented letter or an underscore ends the name, so
// "<.First Name>" is ordinary text.
bool IsTokenNameChar(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
}

// Values of these tokens are HTML already; they go into an HTML body unescaped.
bool IsHtmlValuedToken(QStringView token) {
    // Ignores letter case as Find does; otherwise "<.basicprofilehtml>" would get its value, but
    // with the markup escaped.
    return token.compare(u"<.BasicProfileHTML>", Qt::CaseInsensitive) == 0;
}

// Takes the output so far as context: the same value is encoded differently after a link's "?"
// than elsewhere. The value must therefore be appended before the text that follows it is copied.
void AppendValue(QString& out, QStringView token, const QString& value, PlaceholderTarget target,
                 LinkQueries::HtmlLinkQueryScan& htmlScan) {
    switch (target) {
    case PlaceholderTarget::PlainText:
        out += LinkQueries::EndsInTextLinkQuery(out)
                   ? LinkQueries::PercentEncoded(value, LinkQueries::PlaceAtEnd(out, false))
                   : value;
        break;
    case PlaceholderTarget::Html:
        // Asked before the check for HTML values, so even "<.BasicProfileHTML>" is percent-encoded
        // inside a link's query.
        if (htmlScan.EndsInQuery(out)) {  // a kept "&" is the one character left that HTML takes
            out += EscapeHtml(LinkQueries::PercentEncoded(value, LinkQueries::PlaceAtEnd(out, true)));
        } else if (IsHtmlValuedToken(token)) {
            // The "<" characters of inserted HTML never pass through the loop of
            // ApplyPlaceholderValues, so the scan reads them here, from where the value starts.
            const qsizetype from = out.size();
            out += value;
            htmlScan.Read(out, from);
        } else {
            out += EscapeHtml(value);
        }
        break;
    case PlaceholderTarget::Header:
        // The breaks are dropped without a blank in their place: "a\r\nb" becomes "ab".
        for (QChar c : value)
            if (c != u'\r' && c != u'\n') out += c;
        break;
    }
}

}  // namespace

// These lists have string storage of their own, so their tokens miss the storage comparison in
// VocabularyIndex and are found by their characters.
QStringList GetDataPlaceholders() { return ToList(kDataTokens); }
QStringList GetCommandPlaceholders() { return ToList(kCommandTokens); }

const QStringList& VocabularyTokens() {
    static const QStringList all = GetDataPlaceholders() + GetCommandPlaceholders();
    return all;
}

namespace {
const QStringList& Vocabulary() { return VocabularyTokens(); }
}  // namespace

int PlaceholderValues::VocabularyIndex(QStringView token) {
    // Vocabulary positions grouped by token length: a lookup compares a few tokens at most.
    static const auto byLength = [] {
        // Indexed by token length, so each vocabulary token must be shorter than 64 characters.
        std::array<QList<int>, 64> table;
        for (int i = 0; i < Vocabulary().size(); ++i) table[size_t(Vocabulary()[i].size())] << i;
        return table;
    }();
    if (token.size() >= qsizetype(byLength.size())) return -1;
    // The shared token texts are recognised by their storage; tokens in a text are nearly
    // always written as listed, so an exact comparison finds them cheaply.
    for (int i : byLength[size_t(token.size())])
        if (token.data() == Vocabulary()[i].constData()) return i;
    for (int i : byLength[size_t(token.size())])
        if (token == Vocabulary()[i]) return i;
    for (int i : byLength[size_t(token.size())])
        if (token.compare(Vocabulary()[i], Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// The pointer is for immediate use: adding another unlisted token can move the stored values. With
// create set it is never null, which Set and Append rely on.
QString* PlaceholderValues::Slot(const QString& token, bool create) {
    const int index = VocabularyIndex(token);
    if (index >= 0) {
        if (!m_has[size_t(index)]) {
            if (!create) return nullptr;
            m_has[size_t(index)] = true;
            m_order << index;
        }
        return &m_vocabulary[size_t(index)];
    }
    for (int i = 0; i < m_otherTokens.size(); ++i)
        if (m_otherTokens[i].compare(token, Qt::CaseInsensitive) == 0) return &m_otherValues[i];
    if (!create) return nullptr;
    // Must come before the token is appended, while the list's size is still the new token's
    // index: the first unlisted token is recorded as 41.
    m_order << kVocabularySize + int(m_otherTokens.size());
    m_otherTokens << token;
    m_otherValues << QString();
    return &m_otherValues.last();
}

void PlaceholderValues::Set(const QString& token, const QString& value) { *Slot(token, true) = value; }

void PlaceholderValues::Append(const QString& token, const QString& text) { *Slot(token, true) += text; }

// Null and an empty value mean different things to the substitution: with null the token stays in
// the text, with an empty value it is removed.
const QString* PlaceholderValues::Find(QStringView token) const {
    const int index = VocabularyIndex(token);
    if (index >= 0) return m_has[size_t(index)] ? &m_vocabulary[size_t(index)] : nullptr;
    for (int i = 0; i < m_otherTokens.size(); ++i)
        if (token.compare(m_otherTokens[i], Qt::CaseInsensitive) == 0) return &m_otherValues[i];
    return nullptr;
}

QString PlaceholderValues::Value(QStringView token) const {
    const QString* value = Find(token);
    return value ? *value : QString();
}

// A vocabulary token comes back in its listed spelling, even if it was set as "<.firstname>".
QStringList PlaceholderValues::Tokens() const {
    QStringList tokens;
    for (int index : m_order)
        tokens << (index < kVocabularySize ? Vocabulary()[index] : m_otherTokens[index - kVocabularySize]);
    return tokens;
}

QString ApplyPlaceholderValues(const QString& text, const PlaceholderValues& values, PlaceholderTarget target) {
    if (values.IsEmpty() || text.isEmpty()) return text;
    const qsizetype n = text.size();
    QString out;
    out.reserve(n + n / 8);
    LinkQueries::HtmlLinkQueryScan htmlScan;
    qsizetype i = 0;
    while (i < n) {
        const qsizetype lt = text.indexOf(u'<', i);
        if (lt < 0) {
            out += QStringView(text).mid(i);
            break;
        }
        out += QStringView(text).mid(i, lt - i);
        qsizetype end = lt + 2;
        while (end < n && IsTokenNameChar(text[end])) ++end;
        // The bounds are tested before the characters, since a "<" at the very end leaves end
        // beyond the text. At least one name character is required, so "<.>" is no token.
        const bool isToken = lt + 1 < n && text[lt + 1] == u'.' && end > lt + 2 && end < n && text[end] == u'>';
        const QStringView token = isToken ? QStringView(text).mid(lt, end - lt + 1) : QStringView();
        const QString* value = isToken ? values.Find(token) : nullptr;
        if (!value) {
            out += u'<';
            // Every "<" of an HTML body passes here: the link check learns of the tags.
            if (target == PlaceholderTarget::Html) htmlScan.LessThan(out.size() - 1, lt + 1 < n ? text[lt + 1] : QChar());
            // Moves on by one character only, so in "<<.FirstName>" the second "<" still starts a
            // token.
            i = lt + 1;
            continue;
        }
        i = end + 1;
        if (!value->isEmpty()) {
            AppendValue(out, token, *value, target, htmlScan);
            continue;
        }
        // An empty value takes one neighbouring blank with it: of " T " one blank
        // stays; " T" and "T " lose their blank.
        const bool blankBefore = out.endsWith(u' ');
        // The blank after is taken first, and only without one is the blank before removed. With
        // an empty value, "Dear <.FirstName> !" becomes "Dear !" and "Dear <.FirstName>!" becomes
        // "Dear!".
        const bool blankAfter = i < n && text[i] == u' ';
        if (blankAfter)
            ++i;
        else if (blankBefore)
            out.chop(1);
    }
    return out;
}

QString ReplaceTypographicCharacters(const QString& text) {
    // Must cover each character the switch below replaces: everything before the first match is
    // copied unchanged.
    const auto isTypographic = [](char16_t u) { return (u >= 0x2018 && u <= 0x201F) || u == 0x2026; };
    qsizetype first = 0;
    while (first < text.size() && !isTypographic(text[first].unicode())) ++first;
    if (first == text.size()) return text;  // the common case: nothing to replace, no copy
    QString out;
    out.reserve(text.size() + 8);
    out += QStringView(text).left(first);
    for (qsizetype i = first; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case 0x2018: case 0x2019: case 0x201A: case 0x201B: out += u'\''; break;
        case 0x201C: case 0x201D: case 0x201E: case 0x201F: out += u'"'; break;
        case 0x2026: out += QLatin1String("..."); break;
        default: out += c;
        }
    }
    return out;
}

// One pass over the input, so the "&" of an inserted reference is not escaped again. A second call
// would do so, turning "&lt;" into "&amp;lt;"; escape a value once.
QString EscapeHtml(const QString& text) {
    QString out;
    out.reserve(text.size() + 16);
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        default: out += c;
        }
    }
    return out;
}
