/*
 * Builds the size and file texts of the result reports.
 */
#include "dataexchange/DataExchangeReport.h"

#include "platform/Localized.h"

#include <QFileInfo>

namespace DataExchangeReport {
QString Kilobytes(qint64 bytes) {
    // Adding half the divisor rounds to the nearest tenth: 1000 bytes give 10512 / 1024 = 10
    // tenths, shown as "1.0" with a point as separator.
    const qint64 tenths = (bytes * 10 + 512) / 1024;  // rounded to one digit
    const qint64 whole = tenths / 10;
    return ShownDecimal(QString::number(whole) + u'.' + QString::number(tenths % 10));
}

QString FileLine(const QString& label, const QString& path) {
    const QFileInfo info(path);
    return QStringLiteral("● ") + label + u' ' + info.fileName() + QStringLiteral(" → ") + Kilobytes(info.size()) +
           QStringLiteral(" KB");
}
}  // namespace DataExchangeReport
