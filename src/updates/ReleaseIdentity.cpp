#include "updates/ReleaseIdentity.h"

#include "settings/AppState.h"
#include "settings/Settings.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace ReleaseIdentity {
namespace {
const char* kDefaultHost = "www.velmora.example";
const char* kProductPath = "/BusinessSoftware/Ondrelo/";
const char* kDownloadFolder = "/Downloads/BusinessSoftware/Ondr/";
}  // namespace

QString BuiltinReleaseNumber() {
    static const QRegularExpression digits(QStringLiteral("[0-9]{4,}"));
    return digits.match(QString::fromLatin1(kBuiltinRelease)).captured(0);
}

QString MakerHost() {
    const QString host = Settings::Text(SettingKey::MakerWebsiteHost).trimmed();
    return host.isEmpty() ? QString::fromLatin1(kDefaultHost) : host;
}

QUrl ProductPage() {
    const QString configured = Settings::Text(SettingKey::UpdateReleaseURL).trimmed();
    if (!configured.isEmpty()) return QUrl(configured, QUrl::StrictMode);
    return QUrl(QStringLiteral("https://") + MakerHost() + QString::fromLatin1(kProductPath));
}

QUrl PackageAddress(const QString& downloadFile) {
    const QUrl page = ProductPage();
    QUrl address;
    address.setScheme(page.scheme());
    address.setHost(page.host());
    address.setPort(page.port());
    address.setPath(QString::fromLatin1(kDownloadFolder) + downloadFile);
    return address;
}

QUrl DigestAddress(const QString& downloadFile) {
    QUrl address = PackageAddress(downloadFile);
    address.setPath(address.path() + QStringLiteral(".sha256"));
    return address;
}

bool AddressAllowed(const QUrl& address) {
    if (!address.isValid() || address.host().isEmpty()) return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == u"https") return true;
    if (scheme != u"http") return false;
    const QString host = address.host().toLower();
    if (host == u"localhost") return true;
    const QHostAddress ip(host);
    return !ip.isNull() && ip.isLoopback();
}

QString FindReleaseTag(const QString& text) {
    // Digits are ASCII digits only: the number is compared as a number.
    static const QRegularExpression tag(QString::fromLatin1(kShortTitle) + QStringLiteral("[0-9]{4,}"),
                                        QRegularExpression::CaseInsensitiveOption);
    return tag.match(text).captured(0);
}

QString TagNumber(const QString& tag) { return tag.mid(int(qstrlen(kShortTitle))); }

int CompareNumbers(const QString& a, const QString& b) {
    auto significant = [](const QString& digits) {
        int start = 0;
        while (start < digits.size() - 1 && digits.at(start) == u'0') ++start;
        return digits.mid(start);
    };
    const QString x = significant(a), y = significant(b);
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    return x.compare(y);
}

QByteArray ParseDigest(const QByteArray& contents) {
    static const QRegularExpression digest(QStringLiteral("^\\s*([0-9A-Fa-f]{64})(?![0-9A-Fa-f])"));
    const auto match = digest.match(QString::fromLatin1(contents.left(4096)));
    return match.hasMatch() ? match.captured(1).toLower().toLatin1() : QByteArray();
}
}  // namespace ReleaseIdentity
