#pragma once
// A local date-time text the program stored ("yyyy-MM-dd hh:mm:ss"), judged against the
// moments a test took around the change. In the repeated hour of an autumn switch such a
// text names two moments, so the text is compared with the texts of the span's seconds,
// never parsed back into one moment.
#include "platform/DateTimes.h"

#include <QDateTime>
#include <QString>

// Whether stamp is the local text of a second from `from` to `to` (both included).
inline bool StampWithin(const QString& stamp, const QDateTime& from, const QDateTime& to) {
    // Whole seconds, moved as elapsed time (setting a local time again could land in the
    // other of two moments).
    for (QDateTime second = from.addMSecs(-from.time().msec()); second <= to; second = second.addSecs(1))
        if (SqlDateTime(second) == stamp) return true;
    return false;
}
