#include "contenttools/HeaderCheck.h"

#include "transport/TlsConfiguration.h"
#include "texts/Say1.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QUrl>

namespace HeaderCheck {
QString CompleteScheme(const QString& address) {
    if (address.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) || IsSecure(address)) return address;
    return QStringLiteral("http://") + address;
}

bool IsSecure(const QString& address) { return address.startsWith(QStringLiteral("https://"), Qt::CaseInsensitive); }

bool HasOtherScheme(const QString& address) {
    if (address.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive) || IsSecure(address)) return false;
    // A scheme name and its colon, not followed by the digits of a port.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]*:(?![0-9])"));
    return scheme.match(address).hasMatch();
}

Outcome Classify(int statusCode) {
    if (statusCode <= 0) return {Verdict::Timeout, 0};
    if (statusCode >= 200 && statusCode < 400) return {Verdict::Valid, statusCode};
    return {Verdict::Error, statusCode};
}

QString VerdictWord(Verdict verdict) {
    switch (verdict) {
    case Verdict::Valid: return QStringLiteral("TRUE");
    case Verdict::Error: return QStringLiteral("FALSE");
    case Verdict::Timeout: break;
    }
    return QStringLiteral("TIMEOUT");
}

QString DisplayText(const Outcome& outcome) {
    switch (outcome.verdict) {
    case Verdict::Valid: return Say1::Okay() + QStringLiteral(" (%1)").arg(outcome.statusCode);
    case Verdict::Error:
        if (outcome.statusCode <= 0) return Say1::Error();
        return Say1::Error() + QStringLiteral(" (%1)").arg(outcome.statusCode);
    case Verdict::Timeout: break;
    }
    return Say1::Timeout();
}
}  // namespace HeaderCheck

HeaderRequest::HeaderRequest(QNetworkAccessManager* network, const QString& address, QObject* parent,
                             int timeoutMs)
    : QObject(parent), m_network(network), m_address(address), m_timeoutMs(timeoutMs) {}

HeaderRequest::~HeaderRequest() { Abort(); }

void HeaderRequest::Start() {
    if (m_reply) return;
    QNetworkRequest request{QUrl(m_address)};
    // A redirection is an answer in itself; its target is not requested.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Given up after 10 seconds (unless told otherwise) without progress (no data, no change of the connection).
    request.setTransferTimeout(m_timeoutMs);
    if (HeaderCheck::IsSecure(m_address)) request.setSslConfiguration(VerifyingTlsConfiguration());
    m_reply = m_network->head(request);
    connect(m_reply, &QNetworkReply::finished, this, &HeaderRequest::Done);
}

void HeaderRequest::Abort() {
    if (!m_reply) return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void HeaderRequest::Done() {
    QNetworkReply* reply = m_reply;
    if (!reply) return;
    m_reply = nullptr;
    // A status line counts as an answer whatever the error; anything else (time-out,
    // unknown host, refused connection, failed handshake) is none.
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int code = status.isValid() ? status.toInt() : 0;
    reply->deleteLater();
    Q_EMIT Finished(HeaderCheck::Classify(code));
}
