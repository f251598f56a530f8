#include "updates/PackageDownload.h"

#include "transport/ConnectionFailures.h"
#include "transport/TlsConfiguration.h"
#include "storage/MyLog.h"
#include "updates/ReleaseIdentity.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <filesystem>
#include <system_error>

namespace {
constexpr int kMaxRedirects = 5;
constexpr qint64 kDigestFileLimit = 64 * 1024;

QString Failure(const QString& why) { return QStringLiteral("Download of the software package failed: ") + why; }
}  // namespace

int& PackageDownload::StallTimeoutMs() {
    static int timeout = 60000;
    return timeout;
}

PackageDownload::PackageDownload(QObject* parent) : QObject(parent) {}

PackageDownload::~PackageDownload() { Abort(); }

QNetworkReply* PackageDownload::Get(const QUrl& address) {
    QNetworkRequest request(address);
    request.setSslConfiguration(VerifyingTlsConfiguration());
    request.setTransferTimeout(StallTimeoutMs());
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    // The digest must cover the bytes as published, not a decompressed form.
    request.setRawHeader("Accept-Encoding", "identity");
    m_requestTime.start();
    QNetworkReply* reply = m_network.get(request);
    connect(reply, &QNetworkReply::redirected, this, [this, reply, address](const QUrl& target) {
        const bool downgrade = address.scheme().compare(u"https", Qt::CaseInsensitive) == 0 &&
                               target.scheme().compare(u"https", Qt::CaseInsensitive) != 0;
        if (!downgrade && ReleaseIdentity::AddressAllowed(target)) {
            Q_EMIT reply->redirectAllowed();
            return;
        }
        Fail(Failure(QStringLiteral("redirect refused to ") + target.toString(QUrl::RemoveUserInfo)));
    });
    return reply;
}

void PackageDownload::Start(const QString& downloadFile, const QString& folder) {
    if (m_running) return;
    m_downloadFile = downloadFile;
    m_target = QDir(folder).filePath(downloadFile);
    m_received = 0;
    m_writeFailed = false;
    m_expectedDigest.clear();
    m_hash.reset();
    m_failure = FailureKind::None;
    m_networkCause.clear();
    m_running = true;
    // The name comes from the release server: a plain file name only.
    if (downloadFile.isEmpty() || downloadFile.contains(u'/') || downloadFile.contains(u'\\') ||
        downloadFile == u"." || downloadFile == u"..") {
        QMetaObject::invokeMethod(this, [this] { Fail(Failure(QStringLiteral("invalid package name"))); },
                                  Qt::QueuedConnection);
        return;
    }
    const QUrl digest = ReleaseIdentity::DigestAddress(downloadFile);
    if (!ReleaseIdentity::AddressAllowed(digest)) {
        QMetaObject::invokeMethod(
            this,
            [this, digest] {
                Fail(Failure(QStringLiteral("address refused (https only, or http on this computer): ") +
                             digest.toString(QUrl::RemoveUserInfo)));
            },
            Qt::QueuedConnection);
        return;
    }
    m_reply = Get(digest);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64) {
        if (received > kDigestFileLimit) Fail(Failure(QStringLiteral("no valid checksum published")), FailureKind::NoChecksum);
    });
    connect(m_reply, &QNetworkReply::finished, this, &PackageDownload::DigestFinished);
}

void PackageDownload::DigestFinished() {
    if (!m_running || !m_reply) return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError && status == 0) {
        FailOnNetwork(*reply);
        return;
    }
    m_expectedDigest = status == 200 ? ReleaseIdentity::ParseDigest(reply->readAll()) : QByteArray();
    if (m_expectedDigest.isEmpty()) {
        Fail(Failure(QStringLiteral("no valid checksum published")), FailureKind::NoChecksum);
        return;
    }
    if (!QDir().mkpath(QFileInfo(m_target).absolutePath())) {
        Fail(Failure(QStringLiteral("cannot create the folder ") + QFileInfo(m_target).absolutePath()));
        return;
    }
    m_part.setFileName(PartPath());
    if (!m_part.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Fail(Failure(QStringLiteral("cannot write ") + PartPath() + QStringLiteral(": ") + m_part.errorString()));
        return;
    }
    m_reply = Get(ReleaseIdentity::PackageAddress(m_downloadFile));
    connect(m_reply, &QNetworkReply::readyRead, this, &PackageDownload::PackageData);
    connect(m_reply, &QNetworkReply::finished, this, &PackageDownload::PackageFinished);
}

void PackageDownload::PackageData() {
    if (!m_running || !m_reply) return;
    const QByteArray data = m_reply->readAll();
    if (data.isEmpty()) return;
    if (m_part.write(data) != data.size()) {
        Fail(Failure(QStringLiteral("cannot write ") + PartPath() + QStringLiteral(": ") + m_part.errorString()));
        return;
    }
    m_hash.addData(data);
    m_received += data.size();
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    Q_EMIT Progress(m_received, length.isValid() ? length.toLongLong() : -1);
}

void PackageDownload::PackageFinished() {
    if (!m_running || !m_reply) return;
    PackageData();
    if (!m_running || !m_reply) return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (status != 200) {
        if (status == 0)
            FailOnNetwork(*reply);
        else
            Fail(Failure(QStringLiteral("HTTP status ") + QString::number(status)));
        return;
    }
    if (reply->error() != QNetworkReply::NoError) {
        FailOnNetwork(*reply);
        return;
    }
    if (length.isValid() && length.toLongLong() != m_received) {
        Fail(Failure(QStringLiteral("incomplete (%1 of %2 bytes)").arg(m_received).arg(length.toLongLong())),
             FailureKind::Network);
        return;
    }
    if (!m_part.flush() || (m_part.close(), m_part.error() != QFileDevice::NoError)) {
        Fail(Failure(QStringLiteral("cannot write ") + PartPath()));
        return;
    }
    if (m_hash.result().toHex() != m_expectedDigest) {
        Fail(Failure(QStringLiteral("the checksum does not match")), FailureKind::Checksum);
        return;
    }
    // Verified: now, and only now, the package replaces a file of the same name.
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(PartPath().toStdU16String()),
                            std::filesystem::path(m_target.toStdU16String()), error);
    if (error) {
        Fail(Failure(QStringLiteral("cannot replace ") + m_target + QStringLiteral(": ") +
                     QString::fromLocal8Bit(error.message().c_str())));
        return;
    }
    m_running = false;
    MyLog::Write(QStringLiteral("Info"), QStringLiteral("Download of the software package completed successfully."));
    Q_EMIT Completed(m_target);
}

void PackageDownload::Cancel() {
    if (!m_running) return;
    Fail(QStringLiteral("Download of the software package cancelled."));
}

void PackageDownload::Abort() {
    m_running = false;
    if (m_reply) {
        QNetworkReply* reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    if (m_part.isOpen()) m_part.close();
    if (!m_part.fileName().isEmpty()) QFile::remove(m_part.fileName());
    m_part.setFileName(QString());
}

void PackageDownload::FailOnNetwork(const QNetworkReply& reply) {
    m_networkCause = ConnectionFailures::OfReply(reply, m_requestTime.elapsed());
    Fail(QStringLiteral("TCP network socket error #") + QString::number(int(reply.error())) + QStringLiteral(". ") +
             m_networkCause,
         FailureKind::Network);
}

void PackageDownload::Fail(const QString& cause, FailureKind kind) {
    if (!m_running) return;
    m_failure = kind;
    Abort();
    MyLog::Write(QStringLiteral("Warning"), cause);
    Q_EMIT Failed(cause);
}
