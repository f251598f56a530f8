/*
 * Reads loosely typed values as text, whole number or Boolean, so that a native value and its text
 * from a project file give the same answer; types without a case of their own go through TextOf
 * and are trimmed.
 */
#include "htmleditor/PageValues.h"

namespace PageGeneration {

QString TextOf(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType: return QString();
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::QString: return value.toString();
    default: return value.toString();
    }
}

int IntegerOf(const QVariant& value, bool* ok) {
    bool converted = true;
    int result = 0;
    switch (value.typeId()) {
    case QMetaType::UnknownType: break;
    case QMetaType::Bool: result = value.toBool() ? 1 : 0; break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Double: result = value.toInt(&converted); break;
    default: {
        const QString text = TextOf(value).trimmed();
        // Blank text counts as 0 and as converted; "abc" also gives 0 but sets ok to false.
        result = text.isEmpty() ? 0 : text.toInt(&converted);
        if (!converted) result = 0;
        break;
    }
    }
    if (ok) *ok = converted;
    return result;
}

bool BooleanOf(const QVariant& value) {
    switch (value.typeId()) {
    case QMetaType::UnknownType: return false;
    case QMetaType::Bool: return value.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong: return value.toLongLong() != 0;
    default: {
        const QString text = TextOf(value).trimmed();
        // "TRUE" and "1" are true; other text, such as "yes" or an empty one, is false.
        return text.compare(u"true", Qt::CaseInsensitive) == 0 || text == u"1";
    }
    }
}

}  // namespace PageGeneration
