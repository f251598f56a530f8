#include "values/ValueForms.h"

namespace ValueForms {
namespace {
const QChar kBar = u'|';

// The label of one raw subscription segment, or an empty string when the segment
// is not an entry (fewer than two commas).
QString SegmentLabel(const QString& segment) {
    const int first = int(segment.indexOf(u','));
    if (first <= 0) return QString();
    if (segment.indexOf(u',', first + 1) < 0) return QString();
    return segment.left(first);
}

bool IsAsciiAlnum(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9');
}
}  // namespace

QString JoinLines(const QStringList& lines) {
    QString text;
    for (const QString& line : lines) {
        text += line;
        text += LineEnd();
    }
    return text;
}

QString FlagText(bool value) { return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE"); }
bool IsTrueFlag(const QString& text) { return text == QLatin1String("TRUE"); }

std::optional<qint64> ParseInteger(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return std::nullopt;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toLongLong();
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (d != qint64(d)) return std::nullopt;
        return qint64(d);
    }
    default: {
        bool ok = false;
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        if (!ok) return std::nullopt;
        return number;
    }
    }
}

bool IsValidLabel(const QString& label) {
    if (label.isEmpty()) return false;
    for (const QChar c : label)
        if (!IsAsciiAlnum(c)) return false;
    return true;
}

bool IsValidEMailAddress(const QString& address) {
    const int at = int(address.indexOf(u'@'));
    if (at < 1 || address.size() - at - 1 < 2) return false;
    for (int i = 0; i < address.size(); ++i) {
        const QChar c = address.at(i);
        if (c == u'\'' || c == u',' || c == kBar || c == u'<' || c == u'>' || c.isSpace()) return false;
        if (c == u'@' && i != at) return false;
    }
    return true;
}

bool SameAddress(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QStringList ParseAddressList(const QString& text) { return text.split(kBar, Qt::SkipEmptyParts); }

QString WriteAddressList(const QStringList& addresses) {
    QString text;
    for (const QString& address : addresses) {
        if (address.isEmpty()) continue;
        text += address;
        text += kBar;
    }
    return text;
}

bool AddressListContains(const QString& text, const QString& address) {
    const QStringList entries = ParseAddressList(text);
    for (const QString& entry : entries)
        if (SameAddress(entry, address)) return true;
    return false;
}

QString RemoveFromAddressList(const QString& text, const QString& address) {
    QStringList kept;
    for (const QString& entry : ParseAddressList(text))
        if (!SameAddress(entry, address)) kept << entry;
    return WriteAddressList(kept);
}

QString AppendToAddressList(const QString& text, const QString& address) {
    if (address.isEmpty()) return text;
    return text + address + kBar;
}

QList<SubscriptionEntry> ParseSubscriptions(const QString& text) {
    QList<SubscriptionEntry> entries;
    for (const QString& segment : text.split(kBar, Qt::SkipEmptyParts)) {
        const QString label = SegmentLabel(segment);
        if (label.isEmpty()) continue;
        const int first = int(label.size());
        const int second = int(segment.indexOf(u',', first + 1));
        entries.append({label, segment.mid(first + 1, second - first - 1), segment.mid(second + 1)});
    }
    return entries;
}

QString WriteSubscriptions(const QList<SubscriptionEntry>& entries) {
    QString text;
    for (const SubscriptionEntry& e : entries)
        text += e.label + u',' + e.state + u',' + e.dateTime + kBar;
    return text;
}

std::optional<SubscriptionEntry> FindSubscription(const QString& text, const QString& label) {
    for (const SubscriptionEntry& e : ParseSubscriptions(text))
        if (e.label == label) return e;
    return std::nullopt;
}

bool HasSubscription(const QString& text, const QString& label, const QStringList& states) {
    for (const SubscriptionEntry& e : ParseSubscriptions(text))
        if (e.label == label && (states.isEmpty() || states.contains(e.state))) return true;
    return false;
}

bool ReceivesList(const QString& text, const QString& label) {
    return HasSubscription(text, label, {QString::fromLatin1(kStateOk), QString::fromLatin1(kStateOptOut)});
}

QString SetSubscription(const QString& text, const QString& label, const QString& state,
                        const QString& dateTime) {
    if (label.isEmpty()) return text;
    const QString replacement = label + u',' + state + u',' + dateTime;
    QString out;
    bool placed = false;
    for (const QString& segment : text.split(kBar, Qt::SkipEmptyParts)) {
        if (SegmentLabel(segment) == label) {
            if (placed) continue;
            out += replacement + kBar;
            placed = true;
        } else {
            out += segment + kBar;
        }
    }
    if (!placed) out += replacement + kBar;
    return out;
}

QString RemoveSubscription(const QString& text, const QString& label) {
    if (label.isEmpty()) return text;
    QString out;
    for (const QString& segment : text.split(kBar, Qt::SkipEmptyParts))
        if (SegmentLabel(segment) != label) out += segment + kBar;
    return out;
}

QString RenameSubscription(const QString& text, const QString& label, const QString& newLabel) {
    if (label.isEmpty() || newLabel.isEmpty() || label == newLabel) return text;
    QString out;
    for (const QString& segment : text.split(kBar, Qt::SkipEmptyParts))
        out += (SegmentLabel(segment) == label ? newLabel + segment.mid(label.size()) : segment) + kBar;
    return out;
}

bool HasNoSubscriptions(const QString& text) { return ParseSubscriptions(text).isEmpty(); }

}  // namespace ValueForms
