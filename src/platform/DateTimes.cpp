/*
 * Converts moments to fixed-format text and back, and builds locale-dependent times with seconds
 * for display. Writing and parsing share one format constant, so both sides change together. The
 * text carries neither milliseconds nor a time zone.
 */
#include "platform/DateTimes.h"

#include <QLocale>

namespace {
const QString kFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
}

QString SqlDateTime(const QDateTime& when) { return when.toString(kFormat); }
QString SqlDateTimeNow() { return SqlDateTime(QDateTime::currentDateTime()); }
QDateTime ParseSqlDateTime(const QString& text) {
    QDateTime parsed = QDateTime::fromString(text.trimmed(), kFormat);
    // A date without a time is accepted as well and yields the start of that day.
    if (!parsed.isValid()) parsed = QDateTime::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    return parsed;
}
QDateTime NeverDateTime() { return QDateTime(QDate(1900, 1, 1), QTime(0, 0, 0)); }
QString NeverDateTimeText() { return SqlDateTime(NeverDateTime()); }

double MicrosecondClock() {
    using namespace std::chrono;
    return double(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

QString ShortTimeWithSeconds(const QLocale& locale) {
    QString format = locale.timeFormat(QLocale::ShortFormat);
    if (format.contains(u's')) return format;
    const qsizetype minutes = format.indexOf(u'm');
    // Without a minute field there is no place to insert seconds.
    if (minutes < 0) return locale.timeFormat(QLocale::LongFormat);
    qsizetype end = minutes;
    while (end < format.size() && format.at(end) == u'm') ++end;
    // For "h.mm AP", minutes is 2 and end is 4, so ".ss" goes in before the space: "h.mm.ss AP".
    // Any other preceding character, such as a closing quote, falls back to a colon.
    const QChar before = minutes > 0 ? format.at(minutes - 1) : QChar(u':');
    const QChar separator = before == u'.' || before == u':' ? before : QChar(u':');
    format.insert(end, QString(separator) + QStringLiteral("ss"));
    return format;
}

QString ShortDateTimeWithSeconds(const QDateTime& when, const QLocale& locale) {
    return locale.toString(when.date(), QLocale::ShortFormat) + QStringLiteral(", ") +
           locale.toString(when.time(), ShortTimeWithSeconds(locale));
}
