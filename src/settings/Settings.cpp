/*
 * Reads the shared settings dictionary and turns whatever variant type is stored into flags,
 * range-checked numbers or text. The calls that take a key fetch the value and pass it to the
 * matching "Of" function, which also works on values from elsewhere. Set() changes only the
 * dictionary in memory.
 */
#include "settings/Settings.h"

#include "settings/AppState.h"
#include "values/ValueForms.h"

namespace Settings {

bool FlagOf(const QVariant& stored, bool fallback) {
    if (!stored.isValid() || stored.isNull()) return fallback;
    switch (stored.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return stored.toBool();
    default:
        break;
    }
    // Text that is not a whole number counts as set: "yes" gives true, while " 0 ", "False" and
    // blank text give false.
    const QString text = stored.toString().trimmed();
    if (text.isEmpty() || text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
    bool number = false;
    const qint64 n = text.toLongLong(&number);
    return !number || n != 0;
}

bool Flag(const QString& key, bool fallback) { return FlagOf(App().ConfigDetails.value(key), fallback); }

qint64 NumberOf(const QVariant& stored, qint64 min, qint64 max, qint64 fallback) {
    const std::optional<qint64> value = ValueForms::ParseInteger(stored);
    if (!value || *value < min || *value > max) return fallback;
    return *value;
}

qint64 Number(const QString& key, qint64 min, qint64 max, qint64 fallback) {
    return NumberOf(App().ConfigDetails.value(key), min, max, fallback);
}

qint64 Number(const NumberSetting& setting) { return NumberOf(App().ConfigDetails.value(setting.key), setting); }

qint64 NumberOf(const QVariant& stored, const NumberSetting& setting) {
    // A value that is present but unreadable or out of range is reported as kUnknownRow here; a
    // missing or null one still gets the fallback below.
    if (setting.stray == StrayValue::Unknown && stored.isValid() && !stored.isNull()) {
        const std::optional<qint64> value = ValueForms::ParseInteger(stored);
        if (!value || *value < setting.min || *value > setting.max) return kUnknownRow;
    }
    return NumberOf(stored, setting.min, setting.max, setting.fallback);
}

int AuthenticationPeriodDays() {
    static constexpr int kDays[] = {3, 7, 14, 30};
    // The number is used directly as an array index, so the setting's range and fallback must stay
    // within 0 to 3. The built-in default 1 gives 7 days.
    return kDays[Number(DeclaredSetting::RemoteListActionAuthenticationPeriod)];
}

QString Text(const QString& key) { return App().ConfigDetails.value(key).toString(); }

bool IsEmpty(const QString& key) { return Text(key).isEmpty(); }

bool Has(const QString& key) { return App().ConfigDetails.contains(key); }

void Set(const QString& key, const QVariant& value) { App().ConfigDetails.insert(key, value); }

}  // namespace Settings

namespace DeclaredSetting {
// Returns null for a key without a declared number setting, so callers must check.
const NumberSetting* Find(const QString& key) {
    for (const NumberSetting* setting : kNumbers)
        if (setting->key == key) return setting;
    return nullptr;
}
}  // namespace DeclaredSetting
