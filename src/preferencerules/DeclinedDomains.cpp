/*
 * Splits and joins on the same tab and drops empty entries both ways, so no empty domain survives.
 */
#include "preferencerules/DeclinedDomains.h"

namespace DeclinedDomains {
QStringList Entries(const QString& value) { return value.split(u'\t', Qt::SkipEmptyParts); }

QString Value(const QStringList& entries) {
    QStringList kept;
    for (const QString& entry : entries)
        if (!entry.isEmpty()) kept << entry;
    return kept.join(u'\t');
}
}  // namespace DeclinedDomains
