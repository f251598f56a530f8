/*
 * Opens an SMTP or POP3 connection through libcurl, which connects, does TLS and, for SMTP, logs
 * in; after that Send and ReadLine carry the caller's own protocol lines over it. While
 * curl_easy_perform runs, libcurl calls the hooks, which leave the server's lines and the result
 * of a TLS probe in members that ReadOpeningLines and Opened evaluate afterwards. Failures of
 * Open, Send and ReadLine go through Fail, which keeps code and text and drops the connection, so
 * the caller must Open again. An abort flag, when given, ends the opening and the waits.
 */
#include "transport/CurlMailConnection.h"

#include "transport/ConnectionFailures.h"
#include "platform/CryptoLibrary.h"
#include "transport/GreetingName.h"
#include "transport/PortProbes.h"

#include <QDateTime>
#include <QFileInfo>
#include <QList>

#include <cerrno>
#include <curl/curl.h>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The transport threads run until the process ends: the crypto library below TLS stays
// to the very end, set while the process loads, before any first use.
[[maybe_unused]] const bool kCryptoKept = CryptoLibrary::KeepUntilProcessEnd();

void InitializeCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

qint64 Now() { return QDateTime::currentMSecsSinceEpoch(); }

int DebugHook(CURL*, curl_infotype type, char* data, size_t size, void* self) {
    // Only the server's lines are kept: what the client sends carries the credentials.
    if (type == CURLINFO_HEADER_IN)
        static_cast<CurlMailConnection*>(self)->NoteServerLines(data, size);
    return 0;
}

// Called after the socket is made and before it connects, so the descriptor is known while the
// opening still runs; with several addresses to try there is a call for each.
int SocketHook(void* self, curl_socket_t socket, curlsocktype) {
    static_cast<CurlMailConnection*>(self)->NoteSocket(static_cast<int>(socket));
    return CURL_SOCKOPT_OK;
}

// Whether a server's first line is a greeting of the protocol: "NNN", "NNN " or "NNN-"
// for SMTP, "+OK" or "-ERR" for POP3.
bool IsGreeting(CurlMailConnection::Protocol protocol, const QByteArray& line) {
    if (protocol == CurlMailConnection::Protocol::Pop3) return line.startsWith("+OK") || line.startsWith("-ERR");
    if (line.size() < 3) return false;
    for (int i = 0; i < 3; ++i)
        if (line.at(i) < '0' || line.at(i) > '9') return false;
    // The length is looked at first, for a bare "220" has no fourth character. "220-mail" is a
    // greeting; "2200" and "SSH-2.0" are not.
    return line.size() == 3 || line.at(3) == ' ' || line.at(3) == '-' || line.at(3) == '\r' || line.at(3) == '\n';
}

// Any value but 0 makes libcurl give up with CURLE_ABORTED_BY_CALLBACK.
int ProgressHook(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<CurlMailConnection*>(self)->KeepOpening() ? 0 : 1;
}

// How long a plain connection waits for the greeting before it looks whether the port
// speaks TLS instead (a TLS service waits for the client's hello and never greets).
constexpr qint64 kGreetingPatienceMs = 2000;

int ErrorFromCurl(CURLcode code) {
    using namespace MailTransport;
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
        return HostNotFound;
    case CURLE_COULDNT_CONNECT:
        return CouldNotConnect;
    case CURLE_OPERATION_TIMEDOUT:
        return TimedOut;
    case CURLE_LOGIN_DENIED:
        return LoginRefused;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_BAD_FUNCTION_ARGUMENT:
        return InvalidSettings;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_ENGINE_INITFAILED:
        return SecureConnectionFailed;
    case CURLE_ABORTED_BY_CALLBACK:
        return ConnectionClosed;
    case CURLE_WEIRD_SERVER_REPLY:
        return ProtocolError;
    default:
        return ConnectionLost;
    }
}

// Whether the TLS library's words say that the peer's first bytes were no TLS at all
// (a plain-text service on the port), rather than a handshake that went wrong.
bool PeerSpeaksNoTls(const QString& transportText) {
    // libcurl has no code of its own for this case, so the words of its text are searched. Other
    // wordings count as a failed handshake and are quoted as they are.
    for (const char* sign : {"wrong version number", "packet length too long", "unknown protocol"})
        if (transportText.contains(QLatin1String(sign), Qt::CaseInsensitive)) return true;
    return false;
}

// The transport's own words for why a connection could not be opened: who refused,
// what the TLS handshake said, how long was waited. Never holds a credential.
QString OpenFailureCause(int code, const MailTransport::ConnectionSettings& settings, const QString& transportText,
                         qint64 waitedMs, long systemError) {
    using namespace MailTransport;
    const QString place = ConnectionFailures::Place(settings.host, settings.port);
    switch (code) {
    case CouldNotConnect:
        if (systemError == ECONNREFUSED || transportText.contains(QLatin1String("refused"), Qt::CaseInsensitive))
            return ConnectionFailures::Refused(place);
        return ConnectionFailures::NoConnection(place, transportText);
    case HostNotFound:
        return ConnectionFailures::HostNotFound(settings.host);
    case TimedOut:
        return ConnectionFailures::TimedOut(waitedMs, place);
    case SecureConnectionFailed: {
        // The look at the plain-text greeting is done for this kind of TLS failure alone, as it
        // asks the port once more. Its limit is 3 s, or the connect time-out when that is shorter:
        // 10000 ms gives 3000, 1000 ms stays.
        if (!PeerSpeaksNoTls(transportText))
            return ConnectionFailures::TlsFailed(transportText);
        // The service there speaks plain text: its greeting tells which one it is.
        const QByteArray line = PortProbes::FirstPlainLine(settings.host, settings.port, qMin(settings.connectTimeoutMs, 3000));
        return line.isEmpty() ? ConnectionFailures::NotTls(place)
                              : ConnectionFailures::ForeignGreeting(QStringLiteral("TLS"), place, QString::fromUtf8(line));
    }
    default:
        return transportText;
    }
}

// TLS: peers are always verified; old protocol names negotiate TLS 1.2 or newer.
void SetTlsOptions(CURL* curl, MailTransport::Security security) {
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
    const QByteArray extraCa = qgetenv("ONDRELO_CA_FILE");
    // An unreadable file is passed over, because libcurl would fail the TLS handshake with a CA
    // file it cannot load.
    if (!extraCa.isEmpty() && QFileInfo(QString::fromLocal8Bit(extraCa)).isReadable()) {
        // The extra file replaces only the bundle file; the system's CA folder stays.
        curl_easy_setopt(curl, CURLOPT_CAINFO, extraCa.constData());
        const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
        curl_easy_setopt(curl, CURLOPT_CAPATH, info && info->capath ? info->capath : "/etc/ssl/certs");
    }
    // CURLUSESSL_ALL makes the opening fail when the server offers no STARTTLS, where a weaker
    // level would go on in plain text. Implicit TLS needs nothing here, since the smtps or pop3s
    // scheme already asks for it.
    curl_easy_setopt(curl, CURLOPT_USE_SSL,
                     static_cast<long>(security == MailTransport::Security::StartTls ? CURLUSESSL_ALL : CURLUSESSL_NONE));
}

// SMTP AUTH, when there is a user name and the choice is not None. The credentials stay in
// the caller's buffers, which it wipes after the opening.
void SetLogin(CURL* curl, const MailTransport::ConnectionSettings& settings, MailTransport::SmtpAuthentication auth,
              QByteArray* user, QByteArray* password) {
    using MailTransport::SmtpAuthentication;
    if (auth == SmtpAuthentication::None || settings.userName.isEmpty())
        return;
    *user = settings.userName.toUtf8();
    *password = settings.password.toUtf8();
    curl_easy_setopt(curl, CURLOPT_USERNAME, user->constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password->constData());
    // The star leaves the choice among the mechanisms that the server offers to libcurl.
    const char* mechanism = "AUTH=*";
    if (auth == SmtpAuthentication::Plain)
        mechanism = "AUTH=PLAIN";
    else if (auth == SmtpAuthentication::Login)
        mechanism = "AUTH=LOGIN";
    else if (auth == SmtpAuthentication::CramMd5)
        mechanism = "AUTH=CRAM-MD5";
    curl_easy_setopt(curl, CURLOPT_LOGIN_OPTIONS, mechanism);
}

// Takes off the CR of each line and drops blank ones, the empty piece after the last line feed
// among them, so two lines that each end in CR LF give two entries and not three.
QList<QByteArray> SplitLines(const QByteArray& text) {
    QList<QByteArray> lines;
    for (QByteArray line : text.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines;
}

}  // namespace

// The flag belongs to the caller and must outlive the connection; a null pointer means that
// nothing can cancel.
CurlMailConnection::CurlMailConnection(Protocol protocol, const std::atomic<bool>* abort)
    : m_protocol(protocol), m_abort(abort) {
    InitializeCurlOnce();
}

CurlMailConnection::~CurlMailConnection() { Drop(); }

void CurlMailConnection::NoteServerLines(const char* data, size_t size) {
    // Noted before the append: the greeting check applies to the server's very first piece, and
    // later ones are just collected.
    const bool first = m_openLines.isEmpty();
    if (m_openLines.size() < 65536)
        m_openLines.append(data, static_cast<qsizetype>(size));
    if (!first || IsGreeting(m_protocol, QByteArray(data, static_cast<qsizetype>(size))))
        return;
    // Another service answers there: closing the socket ends libcurl's wait for a greeting.
    m_foreignGreeting = QByteArray(data, static_cast<qsizetype>(qMin<size_t>(size, 1024))).trimmed();
    // shutdown and not close, because libcurl still owns the descriptor. Whatever error its wait
    // then ends with, Opened reports m_foreignGreeting instead.
    if (m_socket >= 0)
        ::shutdown(m_socket, SHUT_RDWR);
}

// Runs again and again inside curl_easy_perform, through ProgressHook; false ends the opening. It
// covers two cases: the caller's abort, and a plain connection to a port that turns out to speak
// TLS.
bool CurlMailConnection::KeepOpening() {
    if (m_abort && m_abort->load())
        return false;
    if (!m_watchGreeting || m_tlsProbed || !m_openLines.isEmpty() || m_socket < 0)
        return true;
    // The patience counts from the moment the peer is connected, not from the start of the
    // opening: getpeername fails until then, and m_connectedAt stays 0.
    if (m_connectedAt == 0) {
        sockaddr_storage peer{};
        socklen_t length = sizeof peer;
        if (::getpeername(m_socket, reinterpret_cast<sockaddr*>(&peer), &length) == 0)
            m_connectedAt = Now();
        return true;
    }
    if (Now() - m_connectedAt < kGreetingPatienceMs)
        return true;
    // Still no greeting: a service that speaks TLS from the first byte waits for the
    // client's hello, and the plain wait would end only at the time-out.
    m_tlsProbed = true;
    // The probe runs inside libcurl's callback, so the opening stands still until it returns. When
    // it finds no TLS, the wait for a greeting goes on to its own time-out, with no second probe.
    m_tlsFirst = PortProbes::SpeaksTls(m_probeHost, m_probePort, m_probeWaitMs);
    return !m_tlsFirst;
}

// False means that the name could not be put into the URL; UrlFor then returns an empty URL and
// Open reports an address that is not valid.
bool CurlMailConnection::SetGreetingName(void* url, const MailTransport::ConnectionSettings& settings) {
    if (m_protocol != Protocol::Smtp)
        return true;
    // libcurl greets with the URL's path; without one it would give the bare host name.
    const QString name = GreetingName::ForConnectionTo(settings.host, settings.port);
    if (name.isEmpty())
        return true;
    return curl_url_set(static_cast<CURLU*>(url), CURLUPART_PATH, ('/' + name).toUtf8().constData(), CURLU_URLENCODE) ==
           CURLUE_OK;
}

// Returns false in every case, so that callers can end with it. Drop leaves code and detail alone,
// and they stay as set until the next Open.
bool CurlMailConnection::Fail(int code, const QString& detail) {
    m_error = code;
    m_detail = detail;
    Drop();
    return false;
}

bool CurlMailConnection::Open(const MailTransport::ConnectionSettings& settings,
                              MailTransport::SmtpAuthentication auth) {
    using namespace MailTransport;
    // Comes first, so that even an opening refused by the checks below ends the old connection and
    // carries no state over from it.
    ResetForOpen(settings);
    if (settings.host.trimmed().isEmpty() || !IsPort(settings.port))
        return Fail(InvalidSettings, ConnectionFailures::NoAddressOrPort());
    // A password never crosses a network in the clear: without encryption, SMTP logs in
    // only on this computer's loopback interface. Nothing is sent at all otherwise.
    if (m_protocol == Protocol::Smtp && settings.security == Security::None && auth != SmtpAuthentication::None &&
        !settings.userName.isEmpty() && !IsLoopbackHost(settings.host))
        return Fail(EncryptionRequired, ErrorText(EncryptionRequired));
    const QByteArray url = UrlFor(settings);
    if (url.isEmpty())
        return Fail(InvalidSettings, ConnectionFailures::AddressNotValid());
    CURL* curl = curl_easy_init();
    if (!curl)
        return Fail(ConnectionLost, ConnectionFailures::NotPrepared());
    // From here on the object holds the handle: SetTransferOptions reads it from m_curl, and each
    // Fail frees it through Drop.
    m_curl = curl;
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    SetTransferOptions(settings);
    SetTlsOptions(curl, settings.security);
    QByteArray user, password;
    if (m_protocol == Protocol::Smtp)
        SetLogin(curl, settings, auth, &user, &password);

    const qint64 started = Now();
    const CURLcode result = curl_easy_perform(curl);
    const qint64 waitedMs = Now() - started;
    // libcurl keeps its own copy of the password, so the local buffer is overwritten and the copy
    // replaced; the handle lives on as long as the connection.
    password.fill('\0');
    curl_easy_setopt(curl, CURLOPT_PASSWORD, "");
    ReadOpeningLines();
    // The descriptor is libcurl's, and its number may be reused after a close, so this copy is
    // given up once the opening is over.
    m_socket = -1;
    if (!Opened(result, settings, waitedMs))
        return false;
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, nullptr);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);
    return true;
}

void CurlMailConnection::ResetForOpen(const MailTransport::ConnectionSettings& settings) {
    Drop();
    m_error = MailTransport::NoError;
    m_serverCode = 0;
    m_serverText.clear();
    m_detail.clear();
    m_in.clear();
    m_openLines.clear();
    m_foreignGreeting.clear();
    m_socket = -1;
    // With TLS from the first byte no plain greeting is awaited, so KeepOpening has nothing to
    // probe.
    m_watchGreeting = settings.security != MailTransport::Security::ImplicitTls;
    m_connectedAt = 0;
    m_tlsProbed = false;
    m_tlsFirst = false;
    m_probeHost = settings.host;
    m_probePort = settings.port;
    m_probeWaitMs = qMin(settings.connectTimeoutMs, 3000);
    m_greeting.clear();
    m_pipelining = false;
    m_smtpUtf8 = false;
    // Emptied here because Opened reads an empty buffer as libcurl having left no text.
    m_curlError[0] = 0;
    m_stallMs = qMax(100, settings.stallTimeoutMs);
}

QByteArray CurlMailConnection::UrlFor(const MailTransport::ConnectionSettings& settings) {
    const bool tlsFirst = settings.security == MailTransport::Security::ImplicitTls;
    const char* scheme = m_protocol == Protocol::Smtp ? (tlsFirst ? "smtps" : "smtp") : (tlsFirst ? "pop3s" : "pop3");
    // The URL is assembled from parts so that nothing in a setting can change its shape.
    CURLU* url = curl_url();
    QByteArray host = settings.host.trimmed().toUtf8();
    // A bare IPv6 address needs brackets in a URL, or its colons would be taken for the port's:
    // "::1" becomes "[::1]".
    if (host.contains(':') && !host.startsWith('['))
        host = '[' + host + ']';
    const QByteArray port = QByteArray::number(settings.port);
    char* urlText = nullptr;
    // The first part that is refused stops the chain and leaves urlText null, and the result is an
    // empty text. A null url, when memory runs out, takes the same way, since libcurl answers it
    // with an error code.
    const bool urlOk = curl_url_set(url, CURLUPART_SCHEME, scheme, 0) == CURLUE_OK &&
                       curl_url_set(url, CURLUPART_HOST, host.constData(), 0) == CURLUE_OK &&
                       curl_url_set(url, CURLUPART_PORT, port.constData(), 0) == CURLUE_OK &&
                       SetGreetingName(url, settings) &&
                       curl_url_get(url, CURLUPART_URL, &urlText, 0) == CURLUE_OK;
    curl_url_cleanup(url);
    const QByteArray text = urlOk && urlText ? QByteArray(urlText) : QByteArray();
    curl_free(urlText);
    return text;
}

void CurlMailConnection::SetTransferOptions(const MailTransport::ConnectionSettings& settings) {
    CURL* curl = static_cast<CURL*>(m_curl);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps,pop3,pop3s");
    // curl_easy_perform stops once the connection is set up, and curl_easy_send and curl_easy_recv
    // can then use it.
    curl_easy_setopt(curl, CURLOPT_CONNECT_ONLY, 1L);
    // Keeps libcurl from using signals for its time-outs, which does not work in a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, m_curlError);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(qMax(100, settings.connectTimeoutMs)));
    // Limits the whole opening, TLS and log-in included: 10000 ms to connect and 30000 ms stall
    // time allow 40000 ms.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(qMax(100, settings.connectTimeoutMs) + m_stallMs));
    // This option takes whole seconds; rounding up turns 100 ms into 1, where plain division would
    // give 0.
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>((m_stallMs + 999) / 1000));
    // Without this libcurl does not call the progress function, and neither the abort nor the
    // probe would work during the opening.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, ProgressHook);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);  // feeds the debug hook; nothing is printed
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, DebugHook);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, this);
    curl_easy_setopt(curl, CURLOPT_SOCKOPTFUNCTION, SocketHook);
    curl_easy_setopt(curl, CURLOPT_SOCKOPTDATA, this);
}

void CurlMailConnection::ReadOpeningLines() {
    // The greeting is the first reply: one line for POP3, up to "NNN " for SMTP.
    const QList<QByteArray> lines = SplitLines(m_openLines);
    QStringList greeting;
    for (const QByteArray& line : lines) {
        greeting << QString::fromUtf8(line);
        // A hyphen after the code says that more lines follow: "220-a" and "220 b" are both
        // greeting, and the EHLO answer after them is not.
        if (m_protocol == Protocol::Pop3 || line.size() < 4 || line.at(3) != '-')
            break;
    }
    m_greeting = greeting.join(QLatin1Char('\n'));
    if (m_protocol != Protocol::Smtp)
        return;
    // The extensions of the last EHLO answer: a "220" (the greeting, or the answer to
    // STARTTLS) begins a new set.
    for (const QByteArray& line : lines) {
        // What the server offered before STARTTLS does not count afterwards, when it answers a new
        // EHLO.
        if (line.startsWith("220")) {
            m_pipelining = false;
            m_smtpUtf8 = false;
            continue;
        }
        if (!line.startsWith("250-") && !line.startsWith("250 "))
            continue;
        // "250-smtputf8" gives "SMTPUTF8"; upper case, for keywords may come in any case.
        const QByteArray extension = line.mid(4).trimmed().toUpper();
        if (extension == "PIPELINING")
            m_pipelining = true;
        else if (extension == "SMTPUTF8")
            m_smtpUtf8 = true;
    }
}

bool CurlMailConnection::Opened(int result, const MailTransport::ConnectionSettings& settings, qint64 waitedMs) {
    using namespace MailTransport;
    const QString place = ConnectionFailures::Place(settings.host, settings.port);
    // The two findings of the hooks come before the result: they broke off the opening themselves,
    // and libcurl's code would just tell of an abort or a lost connection.
    if (m_tlsFirst)
        return Fail(SecureConnectionFailed, ConnectionFailures::TlsFirst(place));
    if (!m_foreignGreeting.isEmpty())
        return Fail(ProtocolError,
                    ConnectionFailures::ForeignGreeting(m_protocol == Protocol::Smtp ? QStringLiteral("SMTP")
                                                                                     : QStringLiteral("POP3"),
                                                        place, QString::fromUtf8(m_foreignGreeting)));
    if (result == CURLE_OK)
        return true;
    CURL* curl = static_cast<CURL*>(m_curl);
    long responseCode = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &responseCode);
    const QList<QByteArray> lines = SplitLines(m_openLines);
    // A code from 400 on is the server's own refusal. The last line gives its words: "535 5.7.8
    // Bad login" becomes 535 and "5.7.8 Bad login".
    if (m_protocol == Protocol::Smtp && responseCode >= 400 && !lines.isEmpty()) {
        m_serverCode = static_cast<int>(responseCode);
        m_serverText = QString::fromUtf8(lines.last().mid(4)).trimmed();
    }
    const CURLcode code = static_cast<CURLcode>(result);
    const QString transportText = m_curlError[0] ? QString::fromUtf8(m_curlError) : QString::fromUtf8(curl_easy_strerror(code));
    const int error = ErrorFromCurl(code);
    long systemError = 0;
    // Read before Fail, which frees the handle.
    curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &systemError);
    return Fail(error, OpenFailureCause(error, settings, transportText, waitedMs, systemError));
}

// Waits until the socket is ready or the absolute deadline has passed; the caller sets the
// deadline and must have a handle.
bool CurlMailConnection::WaitFor(short events, qint64 deadline) {
    curl_socket_t socket = CURL_SOCKET_BAD;
    curl_easy_getinfo(static_cast<CURL*>(m_curl), CURLINFO_ACTIVESOCKET, &socket);
    if (socket == CURL_SOCKET_BAD)
        return Fail(MailTransport::ConnectionLost, ConnectionFailures::ConnectionGone());
    for (;;) {
        if (m_abort && m_abort->load())
            return Fail(MailTransport::ConnectionClosed, ConnectionFailures::Cancelled());
        const qint64 left = deadline - Now();
        if (left <= 0)
            return Fail(MailTransport::TimedOut, ConnectionFailures::NoAnswer(m_stallMs));
        pollfd fd{socket, events, 0};
        // Short slices let the abort flag be seen within about 100 ms: with 250 ms left it polls
        // for 100, 100 and 50. An interrupted poll counts as not ready and is tried again.
        const int ready = ::poll(&fd, 1, static_cast<int>(qMin<qint64>(left, 100)));
        // Errors and hang-ups also count as ready; the next curl_easy_send or curl_easy_recv then
        // reports them.
        if (ready > 0)
            return true;
    }
}

// True means that libcurl took all the bytes, not that the server has answered; empty data
// succeeds at once.
bool CurlMailConnection::Send(const QByteArray& data) {
    if (!m_curl)
        return Fail(MailTransport::ConnectionLost, ConnectionFailures::NotConnected());
    qsizetype offset = 0;
    qint64 deadline = Now() + m_stallMs;
    while (offset < data.size()) {
        if (m_abort && m_abort->load())
            return Fail(MailTransport::ConnectionClosed, ConnectionFailures::Cancelled());
        size_t sent = 0;
        const CURLcode rc = curl_easy_send(static_cast<CURL*>(m_curl), data.constData() + offset,
                                           static_cast<size_t>(data.size() - offset), &sent);
        if (rc == CURLE_AGAIN) {
            if (!WaitFor(POLLOUT, deadline))
                return false;
            continue;
        }
        if (rc != CURLE_OK)
            return Fail(MailTransport::ConnectionLost, QString::fromUtf8(curl_easy_strerror(rc)));
        offset += static_cast<qsizetype>(sent);
        // The limit is on standing still, not on the whole transfer, so each piece sent starts it
        // anew.
        deadline = Now() + m_stallMs;
    }
    return true;
}

bool CurlMailConnection::ReadLine(QByteArray* line) {
    if (!m_curl)
        return Fail(MailTransport::ConnectionLost, ConnectionFailures::NotConnected());
    qint64 deadline = Now() + m_stallMs;
    char buffer[16384];
    for (;;) {
        // Lines that came along with an earlier one are served from m_in before the socket is
        // asked. An empty line is a result like any other, told from a failure by the return
        // value.
        const qsizetype end = m_in.indexOf('\n');
        if (end >= 0) {
            *line = m_in.left(end);
            m_in.remove(0, end + 1);
            if (line->endsWith('\r'))
                line->chop(1);
            return true;
        }
        if (m_abort && m_abort->load())
            return Fail(MailTransport::ConnectionClosed, ConnectionFailures::Cancelled());
        size_t received = 0;
        const CURLcode rc = curl_easy_recv(static_cast<CURL*>(m_curl), buffer, sizeof buffer, &received);
        if (rc == CURLE_AGAIN) {
            if (!WaitFor(POLLIN, deadline))
                return false;
            continue;
        }
        // CURLE_OK with no bytes is the peer's orderly end; a started line without its line feed
        // is lost with it, as Drop clears m_in.
        if (rc != CURLE_OK || received == 0)
            return Fail(MailTransport::ConnectionLost, ConnectionFailures::ServerClosed());
        m_in.append(buffer, static_cast<qsizetype>(received));
        deadline = Now() + m_stallMs;
    }
}

// Between two commands a live connection is silent, so a leftover reply, new bytes or a hang-up
// speak against using it again; a missing handle or socket gives true as well.
bool CurlMailConnection::HasUnaskedInput() {
    if (!m_curl)
        return true;
    if (!m_in.isEmpty())
        return true;
    curl_socket_t socket = CURL_SOCKET_BAD;
    curl_easy_getinfo(static_cast<CURL*>(m_curl), CURLINFO_ACTIVESOCKET, &socket);
    if (socket == CURL_SOCKET_BAD)
        return true;
    pollfd fd{socket, POLLIN, 0};
    // Time-out 0 looks without waiting; a failed poll is not 0 either and counts as input.
    return ::poll(&fd, 1, 0) != 0;
}

void CurlMailConnection::Drop() {
    if (!m_curl)
        return;
    CURL* curl = static_cast<CURL*>(m_curl);
    m_curl = nullptr;
    // Shut the socket first: libcurl would otherwise say goodbye (QUIT) on its own,
    // which for POP3 would commit deletions the caller meant to leave undone.
    curl_socket_t socket = CURL_SOCKET_BAD;
    if (curl_easy_getinfo(curl, CURLINFO_ACTIVESOCKET, &socket) == CURLE_OK && socket != CURL_SOCKET_BAD)
        ::shutdown(socket, SHUT_RDWR);
    curl_easy_cleanup(curl);
    // Else the rest of the old connection could be read as the first reply on the next.
    m_in.clear();
}
