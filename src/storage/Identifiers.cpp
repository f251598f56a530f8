#include "storage/Identifiers.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <time.h>

namespace {
// The monotonic clock's microseconds, the last twelve of them (eleven and a half days):
// two identifiers of one second differ in them all the same, and the identifier keeps its
// length however long the machine has run (a Message-ID of a machine up for years, or of
// a clock that counts from 1970, outgrew its header line's 78 characters).
QString MicrosecondDigits() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    constexpr qint64 kSpan = 1000000000000;
    const qint64 micros = (qint64(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000) % kSpan;
    return QStringLiteral("%1").arg(micros, 12, 10, QLatin1Char('0'));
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
