#include "mail/ConditionalStatements.h"

#include <QHash>
#include <QRegularExpression>

#include <optional>

namespace {

const QRegularExpression::PatternOptions kBlockOptions =
    QRegularExpression::DotMatchesEverythingOption | QRegularExpression::InvertedGreedinessOption;

const QString kToken = QStringLiteral("((<.+>)|(<.+>Okay))");
const QString kOperator = QStringLiteral(
    "((CONTAINS)|(NOT CONTAINS)|(EQUAL)|(NOT EQUAL)|(GREATER THAN)|(LESS THAN)|(IS EMPTY)|(MATCH REGEX))");

// PCRE2 reads settings such as "(*LIMIT_MATCH=…)" only at the very start of a pattern.
QString Limited(int matchLimit, const QString& pattern) {
    return QStringLiteral("(*LIMIT_MATCH=%1)").arg(matchLimit) + pattern;
}

// Searching for the "<" alone runs on the library's vector code; most hits are ruled
// out by the next character.
qsizetype IndexOf(QStringView text, QStringView needle, qsizetype from) {
    const QChar first = needle.front();
    for (qsizetype at = text.indexOf(first, from); at >= 0; at = text.indexOf(first, at + 1))
        if (text.mid(at).startsWith(needle)) return at;
    return -1;
}

// The first block at or after `from`: the first "<IF" and the nearest "</IF>" after it
// with at least one character between them (what "<IF(.+?)</IF>" finds, without
// running a pattern over the whole body). Returns the start, or -1 with no block.
qsizetype FindBlock(const QString& text, qsizetype from, qsizetype* length) {
    const qsizetype start = IndexOf(text, u"<IF", from);
    if (start < 0) return -1;
    // No "</IF>" after the first "<IF" means none after any later one either.
    const qsizetype end = IndexOf(text, u"</IF>", start + 4);
    if (end < 0) return -1;
    *length = end + 5 - start;
    return start;
}

const QRegularExpression& SinglePattern() {
    static const QRegularExpression re(
        Limited(kBlockPatternMatchLimit,
                QStringLiteral("\\A<IF ") + kToken + u' ' + kOperator + QStringLiteral(" \"(.+)\" THEN>")),
        kBlockOptions);
    return re;
}

const QRegularExpression& DoublePattern() {
    static const QRegularExpression re(
        Limited(kBlockPatternMatchLimit, QStringLiteral("\\A<IF ") + kToken + u' ' + kOperator +
                                             QStringLiteral(" \"(.+)\" ((\\&\\&)|(\\|\\|)|(\\|\\|\\|)) ") + kToken +
                                             u' ' + kOperator + QStringLiteral(" \"(.+)\" THEN>")),
        kBlockOptions);
    return re;
}

const QStringList& ReservedWords() {
    static const QStringList words = {
        QStringLiteral("CONTAINS"),  QStringLiteral("NOT CONTAINS"), QStringLiteral("EQUAL"),
        QStringLiteral("NOT EQUAL"), QStringLiteral("GREATER THAN"), QStringLiteral("LESS THAN"),
        QStringLiteral("IS EMPTY"),  QStringLiteral("MATCH REGEX"),  QStringLiteral("&&"),
        QStringLiteral("||"),        QStringLiteral("|||")};
    return words;
}

struct Condition {
    QString token;
    QString op;
    QString value;
};

// A decimal number as written: sign, digits before the point (leading zeros gone),
// digits after it (trailing zeros gone). Compared digit by digit, so numbers of any
// length compare exactly.
struct Decimal {
    bool negative = false;
    QString whole;
    QString fraction;
};

std::optional<Decimal> AsNumber(const QString& text) {
    static const QRegularExpression number(QStringLiteral("\\A\\s*([+-]?)(\\d*)(?:\\.(\\d*))?\\s*\\z"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch() || (m.capturedLength(2) == 0 && m.capturedLength(3) == 0)) return std::nullopt;
    Decimal d;
    d.whole = m.captured(2);
    d.fraction = m.captured(3);
    qsizetype lead = 0;
    while (lead < d.whole.size() && d.whole.at(lead) == u'0') ++lead;
    d.whole.remove(0, lead);
    while (d.fraction.endsWith(u'0')) d.fraction.chop(1);
    // Minus zero is zero.
    d.negative = m.captured(1) == u"-" && !(d.whole.isEmpty() && d.fraction.isEmpty());
    return d;
}

int CompareMagnitude(const Decimal& a, const Decimal& b) {
    if (a.whole.size() != b.whole.size()) return a.whole.size() < b.whole.size() ? -1 : 1;
    if (const int c = a.whole.compare(b.whole); c != 0) return c < 0 ? -1 : 1;
    const int c = a.fraction.compare(b.fraction);  // same length before the point: digit by digit
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CompareNumbers(const Decimal& a, const Decimal& b) {
    if (a.negative != b.negative) return a.negative ? -1 : 1;
    const int c = CompareMagnitude(a, b);
    return a.negative ? -c : c;
}

// One ordering for EQUAL, NOT EQUAL, GREATER THAN and LESS THAN. Equal means the same
// text, ignoring letter case ("01067" is not "1067"). Two numbers that are not the
// same text order by their value, exactly; two ways of writing the same value order
// by their text. Everything else orders as text, ignoring letter case.
int Compare(const QString& left, const QString& right) {
    const int text = QString::compare(left, right, Qt::CaseInsensitive);
    if (text == 0) return 0;
    const auto a = AsNumber(left);
    const auto b = AsNumber(right);
    if (a && b)
        if (const int byValue = CompareNumbers(*a, *b); byValue != 0) return byValue;
    return text < 0 ? -1 : 1;
}

bool MatchesAuthorPattern(const QString& pattern, const QString& subject) {
    // The pattern comes from a mail author: it runs with a limit on its backtracking
    // so that a catastrophic pattern cannot stall the send. The empty group after the
    // limit ends the start of the pattern, so a setting the author writes there (one
    // that would lift the limit, or any other) is no setting any more and does not
    // compile. A pattern that does not compile, or that hits the limit, does not match.
    const QRegularExpression re(Limited(kAuthorPatternMatchLimit, QStringLiteral("(?:)") + pattern),
                                QRegularExpression::InvertedGreedinessOption);
    if (!re.isValid()) return false;
    return re.match(subject).hasMatch();
}

bool IsMet(const Condition& condition, const QString& p) {
    const QString& v = condition.value;
    const QString& op = condition.op;
    if (op == u"CONTAINS") return !p.isEmpty() && p.contains(v, Qt::CaseSensitive);
    if (op == u"NOT CONTAINS") return p.isEmpty() || !p.contains(v, Qt::CaseSensitive);
    if (op == u"EQUAL") return Compare(p, v) == 0;
    if (op == u"NOT EQUAL") return Compare(p, v) != 0;
    if (op == u"GREATER THAN") return Compare(p, v) > 0;
    if (op == u"LESS THAN") return Compare(p, v) < 0;
    if (op == u"IS EMPTY")
        return v.compare(u"TRUE", Qt::CaseInsensitive) == 0 ? p.isEmpty() : !p.isEmpty();
    if (op == u"MATCH REGEX") return MatchesAuthorPattern(v, p);
    return false;
}

QString TokenName(QString token) {
    if (token.endsWith(u"Okay")) token.chop(4);
    return token;
}

bool ContainsReservedWord(const QString& value) {
    for (const QString& word : ReservedWords())
        if (value.contains(word, Qt::CaseInsensitive)) return true;
    return false;
}

bool ContainsBlockSyntax(const QString& text) {
    return text.contains(u"<IF", Qt::CaseInsensitive) || text.contains(u"THEN>", Qt::CaseInsensitive);
}

// What a block says, read once: its conditions, their connector and its two texts.
struct ParsedBlock {
    bool malformed = false;
    QList<Condition> conditions;
    QString connector;
    QString thenText;
    QString elseText;
};

ParsedBlock ParseBlock(const QString& block) {
    ParsedBlock parsed;
    qsizetype conditionLength = 0;
    if (const auto m = DoublePattern().match(block); m.hasMatch()) {
        parsed.conditions = {{TokenName(m.captured(1)), m.captured(4), m.captured(13)},
                             {TokenName(m.captured(18)), m.captured(21), m.captured(30)}};
        parsed.connector = m.captured(14);
        conditionLength = m.capturedLength(0);
    } else if (const auto s = SinglePattern().match(block); s.hasMatch()) {
        parsed.conditions = {{TokenName(s.captured(1)), s.captured(4), s.captured(13)}};
        conditionLength = s.capturedLength(0);
    } else {
        parsed.malformed = true;
        return parsed;
    }

    const QString textPart = block.mid(conditionLength, block.size() - conditionLength - 5);
    parsed.thenText = textPart;
    const qsizetype firstElse = textPart.indexOf(u"<ELSE>", 0, Qt::CaseInsensitive);
    if (firstElse >= 0) {
        parsed.thenText = textPart.left(firstElse);
        const qsizetype from = firstElse + 6;
        const qsizetype secondElse = textPart.indexOf(u"<ELSE>", from, Qt::CaseInsensitive);
        parsed.elseText = secondElse >= 0 ? textPart.mid(from, secondElse - from) : textPart.mid(from);
    }
    for (const Condition& c : parsed.conditions)
        if (ContainsReservedWord(c.value)) parsed.malformed = true;
    if (ContainsBlockSyntax(parsed.thenText) || ContainsBlockSyntax(parsed.elseText)) parsed.malformed = true;
    parsed.thenText = parsed.thenText.trimmed();
    parsed.elseText = parsed.elseText.trimmed();
    return parsed;
}

// A mailing's body holds the same blocks for every recipient: each is read once per
// thread and kept (a bounded number of them).
const ParsedBlock& ParsedBlockOf(const QString& block) {
    thread_local QHash<QString, ParsedBlock> kept;
    if (const auto it = kept.constFind(block); it != kept.constEnd()) return it.value();
    if (kept.size() >= 256) kept.clear();
    return kept.insert(block, ParseBlock(block)).value();
}

// The text that replaces one block, or an empty text for a block that is removed.
QString ResolveBlock(const QString& block, const PlaceholderValues& values, bool preview) {
    const ParsedBlock& parsed = ParsedBlockOf(block);
    if (parsed.malformed) return QString();
    const QList<Condition>& conditions = parsed.conditions;
    QList<const QString*> placeholderValues;
    for (const Condition& c : conditions) {
        const QString* p = values.Find(c.token);
        if (!p) return QString();
        placeholderValues << p;
    }

    bool met = true;
    if (!preview) {
        const bool first = IsMet(conditions[0], *placeholderValues[0]);
        if (conditions.size() == 1) {
            met = first;
        } else {
            const bool second = IsMet(conditions[1], *placeholderValues[1]);
            if (parsed.connector == u"&&")
                met = first && second;
            else if (parsed.connector == u"||")
                met = first || second;
            else
                met = first != second;
        }
    }
    return met ? parsed.thenText : parsed.elseText;
}

}  // namespace

QString EvaluateConditionalStatements(const QString& text, const PlaceholderValues& values, bool preview) {
    qsizetype length = 0;
    qsizetype start = FindBlock(text, 0, &length);
    if (start < 0) return text;
    QString current = text;
    while (start >= 0) {
        const QString chosen = ResolveBlock(current.mid(start, length), values, preview);
        // The block that matched is replaced where it stands (not the first text equal to it).
        current.replace(start, length, chosen);
        // Always the first block of the text as the passes before left it: nothing before
        // this block held "<IF", and the chosen text holds none, so the next one starts at
        // most two characters before it (a "<" or "<I" followed by a chosen "IF" or "F").
        start = FindBlock(current, qMax<qsizetype>(0, start - 2), &length);
    }
    return current;
}
