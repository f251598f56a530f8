#pragma once
// The TLS settings of every HTTPS request of the program: TLS 1.2 or newer, the peer's
// certificate and host name verified against the system's CA store plus the extra CA
// file named by ONDRELO_CA_FILE (when it is set and readable).
#include <QSslConfiguration>

QSslConfiguration VerifyingTlsConfiguration();
