#include "dataexchange/ImportScan.h"

#include <QRegularExpression>

namespace ImportScan {
namespace {
// The characters an address is made of: anything but the apostrophe, comma, bar, at
// sign, angle brackets and white space.
#define ONDR_ADDRESS_PART "[^',|@<>\\s]"
#define ONDR_ADDRESS ONDR_ADDRESS_PART "+@" ONDR_ADDRESS_PART "+(\\.){0,1}" ONDR_ADDRESS_PART "+"

constexpr auto kOptions = QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption;

const QRegularExpression& FormatPattern() {
    static const QRegularExpression pattern(QStringLiteral("^(" ONDR_ADDRESS ")(\\t.*)*$"), kOptions);
    return pattern;
}
const QRegularExpression& AddressPattern() {
    static const QRegularExpression pattern(QStringLiteral("(" ONDR_ADDRESS ")"), kOptions);
    return pattern;
}
const QRegularExpression& WholeAddressPattern() {
    static const QRegularExpression pattern(QStringLiteral("^" ONDR_ADDRESS "$"), kOptions);
    return pattern;
}

bool IsQuote(QChar c) { return c == u'"' || c == u'\u201C' || c == u'\u201D' || c == u'\u201E'; }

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
    const QString address = local + u'@' + domain;
    return WholeAddressPattern().match(address).hasMatch() ? address : QString();
}
}  // namespace

bool IsRecordLine(const QString& line) { return FormatPattern().match(line).hasMatch(); }

void SplitRecord(const QString& line, QString& address, QString& rest) {
    const qsizetype tab = line.indexOf(u'\t');
    address = tab < 0 ? line : line.left(tab);
    rest = tab < 0 ? QString() : line.mid(tab + 1);
}

QStringList RecordFields(const QString& rest) {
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
    shown.replace(u'\t', QStringLiteral("\\t"));
    if (shown.size() > 50) shown = shown.left(50) + QStringLiteral("...");
    return shown;
}

QString WithoutApostrophes(const QString& line) {
    QString result = line;
    result.remove(u'\'');
    return result;
}

}  // namespace ImportScan
