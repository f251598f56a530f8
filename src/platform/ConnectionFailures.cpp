/*
 * Builds the one-line English messages that describe a failed connection. The small builders each
 * word one kind of failure, and OfReply picks among them from a network reply's error and HTTP
 * status, naming the server as host:port. Nothing is kept between calls.
 */
#include "platform/ConnectionFailures.h"

#include <QNetworkReply>
#include <QUrl>

namespace ConnectionFailures {
QString Place(const QString& host, int port) { return host.trimmed() + u':' + QString::number(port); }

QString Refused(const QString& place) { return QStringLiteral("Connection refused by ") + place; }

QString NoConnection(const QString& place, const QString& detail) {
    return QStringLiteral("No connection to ") + place + QStringLiteral(": ") + detail;
}

QString HostNotFound(const QString& host) { return QStringLiteral("Host name not found: ") + host.trimmed(); }

QString TimedOut(qint64 waitedMs, const QString& place) {
    // Rounded to the nearest second but at least 1: 1499 ms gives 1, 1500 gives 2, 200 gives 1.
    return QStringLiteral("Time-out after %1 s (%2)").arg(qMax<qint64>(1, (waitedMs + 500) / 1000)).arg(place);
}

QString TlsFailed(const QString& detail) { return QStringLiteral("TLS handshake failed: ") + detail; }

QString ForeignGreeting(const QString& protocol, const QString& place, const QString& firstLine) {
    QString line;
    // The greeting is the server's own text, so control characters are dropped before it is shown.
    for (const QChar c : firstLine)
        if (c.unicode() >= 0x20 && c.unicode() != 0x7F) line += c;
    if (line.size() > 200) line = line.left(200) + QChar(0x2026);
    // One arg() call fills all three places at once, so a "%1" within the greeting stays as it is.
    return QStringLiteral("The server at %1 does not speak %2; it greets with: %3").arg(place, protocol, line);
}

QString HttpStatus(int status, const QString& place) {
    return QStringLiteral("HTTP status %1 from %2").arg(status).arg(place);
}

QString OfReply(const QNetworkReply& reply, qint64 waitedMs) {
    const QUrl url = reply.url();
    // A URL without a port gets its scheme's default.
    const QString place = Place(url.host(), url.port(url.scheme().compare(u"https", Qt::CaseInsensitive) == 0 ? 443 : 80));
    // 0 when no HTTP answer came.
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    switch (reply.error()) {
    case QNetworkReply::NoError:
        // An empty string means no failure.
        return status >= 400 ? HttpStatus(status, place) : QString();
    case QNetworkReply::ConnectionRefusedError:
        return Refused(place);
    case QNetworkReply::HostNotFoundError:
        return HostNotFound(url.host());
    // A transfer time-out ends the request as cancelled.
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return TimedOut(waitedMs, place);
    case QNetworkReply::SslHandshakeFailedError:
        return TlsFailed(reply.errorString());
    default:
        // A 404 arrives here as an error with a status, so the status is told.
        return status > 0 ? HttpStatus(status, place) : NoConnection(place, reply.errorString());
    }
}
}  // namespace ConnectionFailures
