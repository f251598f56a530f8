/*
 * Tests a host and port in two ways, each over a connection of its own. One reads a line of plain
 * text through a socket and poll(), the other lets libcurl try a TLS handshake. Both block the
 * calling thread, and a failure of any kind looks the same as a negative result.
 */
#include "transport/PortProbes.h"

#include <QDateTime>

#include <cerrno>
#include <curl/curl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

qint64 Now() { return QDateTime::currentMSecsSinceEpoch(); }

}  // namespace

namespace PortProbes {

// Tries the resolved addresses in turn until one yields a line. They share one deadline, so a
// silent first address can use up the whole wait.
QByteArray FirstPlainLine(const QString& host, int port, int waitMs) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.trimmed().toUtf8().constData(), QByteArray::number(port).constData(), &hints, &found) != 0)
        return {};
    QByteArray line;
    const qint64 deadline = Now() + waitMs;
    for (addrinfo* a = found; a && line.isEmpty() && Now() < deadline; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        // The socket does not block, so EINPROGRESS is the usual case. The poll() below covers
        // both the connecting and the wait for data; a refused connection shows up as a failing
        // recv().
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0 || errno == EINPROGRESS) {
            QByteArray received;
            while (!received.contains('\n') && received.size() < 1024) {
                const qint64 left = deadline - Now();
                pollfd p{fd, POLLIN, 0};
                if (left <= 0 || ::poll(&p, 1, int(left)) <= 0) break;
                char buffer[1024];
                const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                received.append(buffer, qsizetype(n));
            }
            // Without a line end, indexOf() gives -1 and left(-1) is empty, so an unfinished line
            // counts as none.
            line = received.left(received.indexOf('\n')).trimmed();
        }
        ::close(fd);
    }
    ::freeaddrinfo(found);
    return line;
}

bool SpeaksTls(const QString& host, int port, int waitMs) {
    // libcurl's https with "connect only" makes the TCP connection and the TLS handshake
    // and nothing else: no request goes out. Nothing is sent over the connection either,
    // so the peer's certificate is not asked to prove anything here.
    QByteArray name = host.trimmed().toUtf8();
    // An IPv6 literal needs brackets in a URL: "::1" becomes "[::1]".
    if (name.contains(':') && !name.startsWith('[')) name = '[' + name + ']';
    CURLU* url = curl_url();
    const bool urlOk = curl_url_set(url, CURLUPART_SCHEME, "https", 0) == CURLUE_OK &&
                       curl_url_set(url, CURLUPART_HOST, name.constData(), 0) == CURLUE_OK &&
                       curl_url_set(url, CURLUPART_PORT, QByteArray::number(port).constData(), 0) == CURLUE_OK;
    CURL* curl = urlOk ? curl_easy_init() : nullptr;
    if (!curl) {
        curl_url_cleanup(url);
        return false;
    }
    curl_easy_setopt(curl, CURLOPT_CURLU, url);
    curl_easy_setopt(curl, CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_SSL_ENABLE_ALPN, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 0L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(qMax(100, waitMs)));
    // libcurl takes 0 as no time limit at all, so a wait of 0 is raised to 100 ms.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(qMax(100, waitMs)));
    const bool tls = curl_easy_perform(curl) == CURLE_OK;
    // The easy handle refers to url, so it is freed first.
    curl_easy_cleanup(curl);
    curl_url_cleanup(url);
    return tls;
}

}  // namespace PortProbes
