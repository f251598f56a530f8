#include "storage/Identifiers.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <time.h>

namespace {
QString MicrosecondDigits() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const qint64 micros = qint64(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
    return QString::number(micros);
}

// The local date-time text of this second, made once per second: a mailing asks for
// identifiers many times a second, and every conversion to local time reads the time zone.
QString LocalDateTimeText() {
    thread_local qint64 second = -1;
    thread_local QString text;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    if (now != second) {
        second = now;
        text = QDateTime::fromSecsSinceEpoch(now).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    return text;
}
}  // namespace

QString CreateUniqueIdentifier(bool compact, bool digitsOnly, bool withMicroseconds) {
    const QString now = LocalDateTimeText();
    const QString digits = QString::number(QRandomGenerator::global()->bounded(10000000, 100000000));
    QString id;
    if (digitsOnly) {
        id = digits;
    } else if (compact) {
        id = now + digits;
        id.remove(u'-').remove(u':').remove(u' ');
    } else {
        id = now + QStringLiteral(" ... ") + digits;
    }
    if (withMicroseconds) {
        QString micro = MicrosecondDigits();
        for (QChar& c : micro)
            if (!c.isDigit()) c = u'0';
        id += micro;
    }
    return id;
}
