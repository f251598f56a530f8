#include "updates/ReleaseQuery.h"

#include "settings/Settings.h"

#include "transport/ConnectionFailures.h"
#include "transport/TlsConfiguration.h"
#include "platform/DateTimes.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"
#include "storage/Network.h"
#include "texts/SayMe.h"
#include "updates/ReleaseIdentity.h"

#include <QCoreApplication>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
constexpr int kMaxRedirects = 5;
}

int& ReleaseQuery::TransferTimeoutMs() {
    static int timeout = 45000;
    return timeout;
}

ReleaseQuery::ReleaseQuery(QObject* parent) : QObject(parent) {}

void ReleaseQuery::Start() {
    m_running = true;
    m_result.clear();
    m_result.insert(QStringLiteral("Error"), QStringLiteral("Success"));
    MyLog::Write(QStringLiteral("Info"), QStringLiteral("Searching for new software releases."));
    // Every query counts as a search, stamped before the wait: an activation meanwhile
    // finds the search not due, so automatic searches never overlap.
    Settings::Set(SettingKey::LastUpdateSearchDate, SqlDateTimeNow());
    // Saved aside (the file's commits wait for the disk on a worker), also when the query
    // has gone meanwhile; a failure reports itself.
    (void)MyIdentity::ConfigSaveAside(true, QCoreApplication::instance(), {});
    m_result.insert(QStringLiteral("SoftwarePackage"), SayMe::SoftwarePackage());
    m_result.insert(QStringLiteral("CurrentSoftwareRelease"), QString::fromLatin1(ReleaseIdentity::kBuiltinRelease));
    m_result.insert(QStringLiteral("CurrentSoftwareTitleShort"), QString::fromLatin1(ReleaseIdentity::kShortTitle));
    m_result.insert(QStringLiteral("CurrentSoftwareReleaseNumber"), ReleaseIdentity::BuiltinReleaseNumber());

    auto finishLater = [this](QString error, QString message, QString cause = QString()) {
        QMetaObject::invokeMethod(
            this, [this, error, message, cause] { Finish(error, QStringLiteral("Warning"), message, cause); },
            Qt::QueuedConnection);
    };
    const bool reliable = Settings::Flag(SettingKey::ReliableWANCheck);
    if (CheckNetworkConnectivity(reliable) != 1) {
        finishLater(QStringLiteral("Network"), QStringLiteral("No network connection available."));
        return;
    }
    const QUrl page = ReleaseIdentity::ProductPage();
    if (!ReleaseIdentity::AddressAllowed(page)) {
        // Plain http leaves the page open to tampering; only a loopback server may use it.
        const QString refused = QStringLiteral("Update address refused (https only, or http on this computer): ") +
                                page.toString(QUrl::RemoveUserInfo);
        finishLater(QStringLiteral("Network"), refused, refused);
        return;
    }
    QNetworkRequest request(page);
    request.setSslConfiguration(VerifyingTlsConfiguration());
    request.setTransferTimeout(TransferTimeoutMs());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    m_started.start();
    m_reply = m_network.get(request);
    connect(m_reply, &QNetworkReply::redirected, this, [this, page](const QUrl& target) {
        // Followed only when no less safe: https never falls back to http, and http
        // stays on loopback.
        const bool downgrade = page.scheme().compare(u"https", Qt::CaseInsensitive) == 0 &&
                               target.scheme().compare(u"https", Qt::CaseInsensitive) != 0;
        if (!downgrade && ReleaseIdentity::AddressAllowed(target))
            Q_EMIT m_reply->redirectAllowed();
        else {
            m_refusedRedirect = target;
            m_reply->abort();
        }
    });
    connect(m_reply, &QNetworkReply::finished, this, &ReleaseQuery::ReplyFinished);
}

void ReleaseQuery::ReplyFinished() {
    QNetworkReply* reply = m_reply;
    reply->deleteLater();
    const QNetworkReply::NetworkError error = reply->error();
    const bool httpReply = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    // An HTTP error page is searched like any page; a reply that never came is a network failure.
    if (m_refusedRedirect.isValid()) {
        const QString refused = QStringLiteral("Update address refused (https only, or http on this computer): ") +
                                m_refusedRedirect.toString(QUrl::RemoveUserInfo);
        Finish(QStringLiteral("Network"), QStringLiteral("Warning"), refused, refused);
        return;
    }
    const bool httpError = httpReply && error >= QNetworkReply::ContentAccessDenied &&
                           error != QNetworkReply::ProtocolUnknownError && error != QNetworkReply::ProtocolFailure;
    if (error != QNetworkReply::NoError && !httpError) {
        const bool timedOut = error == QNetworkReply::TimeoutError || error == QNetworkReply::OperationCanceledError;
        const int code = timedOut ? -1 : int(error);
        // The number is the network layer's; the cause says in words what went wrong.
        const QString cause = ConnectionFailures::OfReply(*reply, m_started.elapsed());
        Finish(QStringLiteral("Network"), QStringLiteral("Warning"),
               QStringLiteral("Network socket error... ") + QString::number(code) + QStringLiteral(": ") + cause,
               cause);
        return;
    }
    const QString page = QString::fromUtf8(reply->readAll());
    const QString tag = ReleaseIdentity::FindReleaseTag(page);
    if (tag.isEmpty()) {
        // An error page without a release tag names its status.
        const QString cause = httpError ? ConnectionFailures::OfReply(*reply, m_started.elapsed()) : QString();
        Finish(QStringLiteral("Contents"), QStringLiteral("Warning"),
               QStringLiteral("My server is currently not providing any update information.") +
                   (cause.isEmpty() ? QString() : QStringLiteral(" (") + cause + u')'),
               cause);
        return;
    }
    m_result.insert(QStringLiteral("LatestSoftwareRelease"), tag);
    // The release numbers are compared as whole numbers: the built-in tag carries
    // another title, and text order would put "Ondr10000" before "Ondr1988".
    const QString current = m_result.value(QStringLiteral("CurrentSoftwareReleaseNumber")).toString();
    if (ReleaseIdentity::CompareNumbers(ReleaseIdentity::TagNumber(tag), current) > 0) {
        m_result.insert(QStringLiteral("UpdateAvailable"), true);
        m_result.insert(QStringLiteral("DownloadFile"),
                        m_result.value(QStringLiteral("SoftwarePackage")).toString() + QStringLiteral(".zip"));
        Finish(QStringLiteral("Success"), QString(), QString());
        return;
    }
    Finish(QStringLiteral("Success"), QStringLiteral("Info"),
           QStringLiteral("MyIdentity.UpdatesCheck: The latest software release is already installed."));
}

void ReleaseQuery::Finish(const QString& error, const QString& type, const QString& message, const QString& cause) {
    m_result.insert(QStringLiteral("Error"), error);
    if (!cause.isEmpty()) m_result.insert(QStringLiteral("ErrorCause"), cause);
    if (!m_result.contains(QStringLiteral("UpdateAvailable")))
        m_result.insert(QStringLiteral("UpdateAvailable"), false);
    if (!type.isEmpty()) MyLog::Write(type, message);
    m_running = false;
    Q_EMIT Finished(m_result);
    deleteLater();
}
