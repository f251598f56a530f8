#include "dataexchange/DataExchangeReport.h"

#include <QFileInfo>
#include <QLocale>

namespace DataExchangeReport {
QString Kilobytes(qint64 bytes) {
    const QLocale locale;
    const qint64 tenths = (bytes * 10 + 512) / 1024;  // rounded to one digit
    const qint64 whole = tenths / 10;
    return QString::number(whole) + locale.decimalPoint() + QString::number(tenths % 10);
}

QString FileLine(const QString& label, const QString& path) {
    const QFileInfo info(path);
    return QStringLiteral("● ") + label + u' ' + info.fileName() + QStringLiteral(" → ") + Kilobytes(info.size()) +
           QStringLiteral(" KB");
}
}  // namespace DataExchangeReport
