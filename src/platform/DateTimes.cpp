#include "platform/DateTimes.h"

namespace {
const QString kFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
}

QString SqlDateTime(const QDateTime& when) { return when.toString(kFormat); }
QString SqlDateTimeNow() { return SqlDateTime(QDateTime::currentDateTime()); }
QDateTime ParseSqlDateTime(const QString& text) {
    QDateTime parsed = QDateTime::fromString(text.trimmed(), kFormat);
    if (!parsed.isValid()) parsed = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    return parsed;
}
QDateTime NeverDateTime() { return QDateTime(QDate(1900, 1, 1), QTime(0, 0, 0)); }
QString NeverDateTimeText() { return SqlDateTime(NeverDateTime()); }

double MicrosecondClock() {
    using namespace std::chrono;
    return double(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}
