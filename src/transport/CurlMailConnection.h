#pragma once
// One blocking mail-server connection for a socket's transport thread. libcurl
// opens it (name lookup, TCP, TLS with peer verification, the STARTTLS upgrade and
// SMTP AUTH); the socket then speaks the protocol's commands over it line by line.
// Every wait is bounded by the connection's time-outs and ends early when the
// owner raises the abort flag. Never used on the GUI thread.
#include "transport/MailTransport.h"

#include <QByteArray>
#include <QString>
#include <atomic>

class CurlMailConnection {
public:
    enum class Protocol { Smtp, Pop3 };

    CurlMailConnection(Protocol protocol, const std::atomic<bool>* abort);
    ~CurlMailConnection();
    CurlMailConnection(const CurlMailConnection&) = delete;
    CurlMailConnection& operator=(const CurlMailConnection&) = delete;

    // Connects. For SMTP this includes EHLO, STARTTLS and AUTH (with a user name and
    // auth not None); for POP3 it stops after the greeting (the socket logs in). An SMTP
    // log-in without encryption to a host outside loopback fails with EncryptionRequired
    // before anything is sent.
    bool Open(const MailTransport::ConnectionSettings& settings,
              MailTransport::SmtpAuthentication auth = MailTransport::SmtpAuthentication::Automatic);
    bool IsOpen() const { return m_curl != nullptr; }

    // The server's greeting line(s), as received.
    QString Greeting() const { return m_greeting; }
    // True when the SMTP server named the PIPELINING extension (RFC 2920) after its
    // last greeting: the commands of one message may then be sent together.
    bool Pipelining() const { return m_pipelining; }
    // True when it named SMTPUTF8 (RFC 6531): addresses that are not ASCII may go as UTF-8.
    bool SmtpUtf8() const { return m_smtpUtf8; }

    // Sends bytes; false on failure (the error is set and the connection dropped).
    bool Send(const QByteArray& data);
    // Reads one line, without its line end. False on failure (error set, connection dropped).
    bool ReadLine(QByteArray* line);
    // True when the server has sent something unasked or closed an idle connection.
    bool HasUnaskedInput();

    // Drops the connection at once, without protocol words.
    void Drop();

    // After a failure: the socket error code, the server's reply code and text
    // (when a reply of the server was the cause) and a detail for logs.
    int ErrorCode() const { return m_error; }
    int ServerCode() const { return m_serverCode; }
    QString ServerText() const { return m_serverText; }
    QString ErrorDetail() const { return m_detail; }

    // Called by libcurl's debug hook: collects what the server said while opening. A first
    // line that is no greeting of the protocol (another service on that port) ends the
    // opening at once instead of waiting for a greeting that never comes.
    void NoteServerLines(const char* data, size_t size);
    // Called by libcurl when it has made the connection's socket.
    void NoteSocket(int socket) { m_socket = socket; }
    // Called by libcurl while it opens: false ends the opening (the owner raised the abort
    // flag, or a plain connection that waits for its greeting found a port that speaks TLS).
    bool KeepOpening();

private:
    // The parts of Open: the state of the last connection cleared, the URL (empty when a
    // setting cannot go into one), libcurl's options for the transfer and its hooks, the
    // greeting and the extensions read from what the server said, and the outcome of
    // libcurl's opening (true when it worked; otherwise the failure with its cause).
    void ResetForOpen(const MailTransport::ConnectionSettings& settings);
    QByteArray UrlFor(const MailTransport::ConnectionSettings& settings);
    void SetTransferOptions(const MailTransport::ConnectionSettings& settings);
    void ReadOpeningLines();
    bool Opened(int curlResult, const MailTransport::ConnectionSettings& settings, qint64 waitedMs);
    bool Fail(int code, const QString& detail);
    // The EHLO name as the path of the URL (a CURLU handle); false when it cannot be set.
    bool SetGreetingName(void* url, const MailTransport::ConnectionSettings& settings);
    bool WaitFor(short events, qint64 deadline);

    Protocol m_protocol;
    const std::atomic<bool>* m_abort;
    void* m_curl = nullptr;
    int m_stallMs = 120000;
    QByteArray m_in;
    QByteArray m_openLines;  // server lines seen while opening
    QByteArray m_foreignGreeting;  // a first line that is not the protocol's greeting
    int m_socket = -1;             // the socket libcurl opens, while opening
    // While a plain connection waits for its greeting: when its socket was connected, and
    // whether the port was found to speak TLS instead.
    bool m_watchGreeting = false;
    qint64 m_connectedAt = 0;
    bool m_tlsProbed = false;
    bool m_tlsFirst = false;
    QString m_probeHost;
    int m_probePort = 0;
    int m_probeWaitMs = 3000;
    QString m_greeting;
    bool m_pipelining = false;
    bool m_smtpUtf8 = false;
    int m_error = 0;
    int m_serverCode = 0;
    QString m_serverText;
    QString m_detail;
    char m_curlError[256] = {};
};
