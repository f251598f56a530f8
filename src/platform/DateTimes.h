#pragma once
// Date-time texts in the SQL form "yyyy-MM-dd hh:mm:ss" used by the log, the
// databases and the settings, and the one date-time that means "never".
#include <QDateTime>
#include <QString>

class QLocale;

QString SqlDateTime(const QDateTime& when);          // "2026-12-17 18:20:05"
QString SqlDateTimeNow();
QDateTime ParseSqlDateTime(const QString& text);     // invalid QDateTime when malformed
QDateTime NeverDateTime();                            // 1900-01-01 00:00:00
QString NeverDateTimeText();

// The microsecond clock of the self-service scheduler: microseconds since an
// arbitrary fixed moment, never going backwards.
double MicrosecondClock();

// The locale's short time form with the seconds after the minutes, separated as the
// minutes are from the hours ("HH:mm" gives "HH:mm:ss", "h:mm AP" gives "h:mm:ss AP"):
// two backups made within a minute get texts of their own.
QString ShortTimeWithSeconds(const QLocale& locale);
// The short date, ", " and that time: how a backup generation's moment is shown.
QString ShortDateTimeWithSeconds(const QDateTime& when, const QLocale& locale);
