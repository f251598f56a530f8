/*
 * Judges and takes apart single lines of text, using regular expressions built from one address
 * pattern. A record line goes piece by piece through RecordLineCheck, which keeps just enough of
 * its start to decide and to show it, or through RecordSplit, whose Take must follow the line's
 * last piece; RecordFields then cuts the rest into columns. Free text is matched broadly by
 * FindAddresses, and Cleaned trims each match and tests it again. Only the two classes carry
 * state, that of the current line.
 */
#include "dataexchange/ImportScan.h"

#include "dataexchange/DataExchangeChoices.h"

#include <QRegularExpression>

namespace ImportScan {
namespace {
// The characters an address is made of: anything but the apostrophe, comma, bar, at
// sign, angle brackets and white space.
#define ONDR_ADDRESS_PART "[^',|@<>\\s]"
// The class for the parts admits the point itself, so the optional point between them demands
// nothing; what counts is at least two characters behind the at sign. "a@bc" matches, "a@b" does
// not.
#define ONDR_ADDRESS ONDR_ADDRESS_PART "+@" ONDR_ADDRESS_PART "+(\\.){0,1}" ONDR_ADDRESS_PART "+"

// With Unicode properties \s also covers white space beyond ASCII, so a no-break space ends an
// address too.
constexpr auto kOptions = QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;

const QRegularExpression& FormatPattern() {
    // An address that a spreadsheet would read as a formula may stand behind the export's
    // protective apostrophe.
    static const QRegularExpression pattern(QStringLiteral("^(?:'(?=[-=+]))?(" ONDR_ADDRESS ")(\\t.*)*$"), kOptions);
    return pattern;
}
// As many characters as a shown line shows.
constexpr qsizetype kShownChars = 50;
// Not anchored, so it finds addresses anywhere in a line. The outer group is number 1, which
// FindAddresses reads; the point inside has a group of its own.
const QRegularExpression& AddressPattern() {
    static const QRegularExpression pattern(QStringLiteral("(" ONDR_ADDRESS ")"), kOptions);
    return pattern;
}
const QRegularExpression& WholeAddressPattern() {
    static const QRegularExpression pattern(QStringLiteral("^" ONDR_ADDRESS "$"), kOptions);
    return pattern;
}

// Straight and typographic double quotes and the guillemets, single and double, which
// surround an address in French, Swiss and German texts: no address holds them.
bool IsQuote(QChar c) {
    switch (c.unicode()) {
    case u'"':
    case u'\u201C':
    case u'\u201D':
    case u'\u201E':
    case u'\u00AB':
    case u'\u00BB':
    case u'\u2039':
    case u'\u203A': return true;
    default: return false;
    }
}

QString Cleaned(const QString& found) {
    const qsizetype at = found.indexOf(u'@');
    if (at < 0) return QString();
    QString local = found.left(at);
    QString domain = found.mid(at + 1);
    for (qsizetype i = local.size() - 1; i >= 0; --i) {
        const QChar c = local.at(i);
        if (c == u':' || c == u';' || c == u'(' || IsQuote(c)) {
            local = local.mid(i + 1);
            break;
        }
    }
    for (qsizetype i = 0; i < domain.size(); ++i) {
        const QChar c = domain.at(i);
        if (c == u')' || c == u';' || IsQuote(c)) {
            domain.truncate(i);
            break;
        }
    }
    while (domain.endsWith(u'.')) domain.chop(1);
    // Trimming may have left too little, so the whole is matched again: "x:@example.org" has lost
    // everything before the at sign and "a@b)" keeps one character behind it, and both give an
    // empty string.
    const QString address = local + u'@' + domain;
    return WholeAddressPattern().match(address).hasMatch() ? address : QString();
}
}  // namespace

bool IsRecordLine(const QString& line) { return FormatPattern().match(line).hasMatch(); }

void SplitRecord(const QString& line, QString& address, QString& rest) {
    RecordSplit split;
    split.Add(line);
    split.Take(address, rest);
}

void RecordLineCheck::Add(const QString& piece) {
    // Both conditions are needed: without the tab the address may still go on, and with 50
    // characters or fewer Shown could not tell that the line was longer and would leave out the
    // "...".
    if (m_tabSeen && m_head.size() > kShownChars) return;
    m_tabSeen = m_tabSeen || piece.contains(u'\t');
    m_head += piece;
}

bool RecordLineCheck::Passes() const {
    // The address ends at the first tab (it holds no white space), and behind it the
    // scheme takes anything but a line break, which no line holds: the head decides.
    return IsRecordLine(m_head);
}

QString RecordLineCheck::Shown() const { return ShownLine(m_head); }

void RecordSplit::Add(const QString& piece) {
    qsizetype i = 0;
    if (!m_inRest) {
        const qsizetype tab = piece.indexOf(u'\t');
        if (tab < 0) {
            m_address += piece;
            return;
        }
        // The address is collected unchanged, since it may be spread over several pieces; Take
        // removes its guard once it is whole.
        m_address += QStringView(piece).left(tab);
        m_inRest = true;
        m_leadingApostrophes = 0;
        i = tab + 1;
    }
    // Each field as WithoutFormulaGuard leaves it, the fields joined by their tabs.
    while (i < piece.size()) {
        // Apostrophes are counted, not written, until another character shows whether one of them
        // is a guard. The count outlives the piece, so a cut between the apostrophe and the "="
        // changes nothing.
        if (m_leadingApostrophes >= 0) {
            const QChar c = piece.at(i);
            if (c == u'\'') {
                ++m_leadingApostrophes;
                ++i;
                continue;
            }
            // One apostrophe is dropped at the most: "'=1" is stored as "=1" and "''=1" as "'=1",
            // while "'tis" keeps its own.
            const bool guarded = m_leadingApostrophes > 0 && DataExchangeChoices::IsFormulaStart(c);
            m_rest += QString(m_leadingApostrophes - (guarded ? 1 : 0), u'\'');
            m_leadingApostrophes = -1;
        }
        const qsizetype tab = piece.indexOf(u'\t', i);
        const qsizetype end = tab < 0 ? piece.size() : tab + 1;
        m_rest += QStringView(piece).mid(i, end - i);
        i = end;
        // A tab opens a new field, whose beginning is undecided again. Without one the piece ended
        // inside the field, and the -1 stays so that the next piece is copied on as it is.
        if (tab >= 0) m_leadingApostrophes = 0;
    }
}

void RecordSplit::Take(QString& address, QString& rest) {
    // A last field of apostrophes only stays as it is.
    if (m_leadingApostrophes > 0) m_rest += QString(m_leadingApostrophes, u'\'');
    address = WithoutFormulaGuard(m_address);
    rest = m_inRest ? std::move(m_rest) : QString();
    *this = RecordSplit();
}

QString WithoutFormulaGuard(const QString& field) {
    qsizetype i = 0;
    while (i < field.size() && field.at(i) == u'\'') ++i;
    // A field made of apostrophes only has nothing behind them to guard and is returned unchanged,
    // as is one without a leading apostrophe.
    if (i == 0 || i == field.size() || !DataExchangeChoices::IsFormulaStart(field.at(i))) return field;
    return field.mid(1);
}

QStringList RecordFields(const QString& rest) {
    // An empty rest splits into one empty field, so a line with an address alone also comes out as
    // nine fields.
    QStringList fields = rest.split(u'\t');
    while (fields.size() < 9) fields << QString();
    while (fields.size() > 9) fields.removeLast();
    return fields;
}

QStringList FindAddresses(const QString& line) {
    QStringList addresses;
    if (!line.contains(u'@')) return addresses;
    QRegularExpressionMatchIterator it = AddressPattern().globalMatch(line);
    while (it.hasNext()) {
        const QString address = Cleaned(it.next().captured(1));
        if (!address.isEmpty()) addresses << address;
    }
    return addresses;
}

QString ShownLine(const QString& line) {
    QString shown = line;
    // Tabs are replaced before the length is measured, so each counts as two of the 50 characters.
    shown.replace(u'\t', QStringLiteral("\\t"));
    if (shown.size() > 50) shown = shown.left(50) + QStringLiteral("...");
    return shown;
}

QString WithoutApostrophes(const QString& line) {
    QString result = line;
    result.remove(u'\'');
    return result;
}

QString WithXmlReferencesResolved(const QString& line) {
    if (!line.contains(u'&')) return line;
    QString out;
    out.reserve(line.size());
    qsizetype i = 0;
    while (i < line.size()) {
        const QChar c = line.at(i);
        const qsizetype end = c == u'&' ? line.indexOf(u';', i + 1) : -1;
        // An ampersand with no semicolon within ten characters is plain text. The longest code
        // point reference without leading zeros, "&#x10FFFF;", has its semicolon nine characters
        // on and still fits.
        if (end < 0 || end - i > 10) {
            out += c;
            ++i;
            continue;
        }
        const QStringView name = QStringView(line).mid(i + 1, end - i - 1);
        QString replacement;
        if (name == u"amp") replacement = QStringLiteral("&");
        else if (name == u"lt") replacement = QStringLiteral("<");
        else if (name == u"gt") replacement = QStringLiteral(">");
        else if (name == u"quot") replacement = QStringLiteral("\"");
        else if (name == u"apos") replacement = QStringLiteral("'");
        else if (name.startsWith(u'#') && name.size() > 1) {
            bool ok = false;
            const bool hex = name.at(1) == u'x' || name.at(1) == u'X';
            const uint code = hex ? name.mid(2).toUInt(&ok, 16) : name.mid(1).toUInt(&ok, 10);
            // Zero, the surrogates and numbers above U+10FFFF are no characters that text can
            // hold; such a reference leaves the replacement null and stays as written.
            if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
                const char32_t point = code;
                replacement = QString::fromUcs4(&point, 1);
            }
        }
        // Only the ampersand is copied here; the scan goes on right behind it, so a real reference
        // that starts before the same semicolon is still found.
        if (replacement.isNull()) {
            out += c;
            ++i;
            continue;
        }
        out += replacement;
        // The scan continues behind the reference and never reads its own output again, so
        // "&amp;lt;" becomes "&lt;" and not "<".
        i = end + 1;
    }
    return out;
}

bool IsXmlStart(const QString& firstLine) {
    return firstLine.startsWith(QLatin1String("<?xml")) || firstLine.startsWith(QLatin1String("<Records>")) ||
           firstLine.startsWith(QLatin1String("<Record>"));
}

}  // namespace ImportScan
