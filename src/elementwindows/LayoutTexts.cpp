#include "elementwindows/LayoutTexts.h"

#include "platform/Localized.h"

#include <QByteArray>
#include <QList>

namespace {
// Whether the "|"-separated list names the owner.
bool Names(const char* owners, const QByteArray& owner) {
    return QByteArray(owners).split('|').contains(owner);
}
}  // namespace

QString TextOfSet(std::span<const TextSetRow> set, const QString& owner, const char* name) {
    const QByteArray ownerName = owner.toLatin1();
    const TextSetRow* shared = nullptr;
    for (const TextSetRow& row : set) {
        if (qstrcmp(row.name, name) != 0) continue;
        if (!*row.owners) shared = &row;
        else if (Names(row.owners, ownerName))
            return row.english ? LocalizedText(ownerName.constData(), row.name, row.english) : QString();
    }
    return shared ? LocalizedText(ownerName.constData(), shared->name, shared->english) : QString();
}
