#pragma once
// Reading the loosely typed values of a page document: text, whole numbers and
// Booleans may each be stored as text (a page read back from a project file holds
// only text). A required key that is absent throws MissingKey, which ends the
// generation of the page with a failure naming the key.
#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace PageGeneration {

struct MissingKey {
    QString key;
    QString problem;  // empty: the key is absent
};

QString TextOf(const QVariant& value);
// A whole number; ok is false when the value is none.
int IntegerOf(const QVariant& value, bool* ok = nullptr);
bool BooleanOf(const QVariant& value);

class Values {
public:
    explicit Values(const QVariantMap& map) : m_map(map) {}

    bool Has(const QString& key) const { return m_map.contains(key); }
    QString Text(const QString& key) const { return TextOf(Required(key)); }
    QString Text(const QString& key, const QString& fallback) const {
        const auto it = m_map.constFind(key);
        return it == m_map.constEnd() ? fallback : TextOf(*it);
    }
    int Integer(const QString& key) const { return IntegerOf(Required(key)); }
    bool Boolean(const QString& key) const { return BooleanOf(Required(key)); }
    bool Boolean(const QString& key, bool fallback) const {
        const auto it = m_map.constFind(key);
        return it == m_map.constEnd() ? fallback : BooleanOf(*it);
    }
    const QVariant& Required(const QString& key) const {
        const auto it = m_map.constFind(key);
        if (it == m_map.constEnd()) throw MissingKey{key, QString()};
        return *it;
    }

private:
    const QVariantMap& m_map;
};

}  // namespace PageGeneration
