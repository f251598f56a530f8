#include "transport/TlsConfiguration.h"

#include <QFileInfo>
#include <QSslCertificate>

QSslConfiguration VerifyingTlsConfiguration() {
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    configuration.setProtocol(QSsl::TlsV1_2OrLater);
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    const QString extra = qEnvironmentVariable("ONDRELO_CA_FILE");
    if (!extra.isEmpty() && QFileInfo(extra).isReadable()) {
        QList<QSslCertificate> authorities = QSslConfiguration::systemCaCertificates();
        authorities += QSslCertificate::fromPath(extra, QSsl::Pem);
        configuration.setCaCertificates(authorities);
    }
    return configuration;
}
