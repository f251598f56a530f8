#pragma once
// Web servers on loopback for the tests: python's http.server serving a folder
// (tests/support/http_server.py), over TLS with a certificate of the test CAs when asked,
// with scripted answers per path; and a server that accepts connections and never answers.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QPointer>

class TestCertificates;

class HttpTestServer {
public:
    // Removes the proxy settings from the environment, so that requests to the loopback
    // servers go straight to them wherever the tests run.
    static void BypassProxies() {
        for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
            qunsetenv(name);
    }

    // A scripted answer for one path: status, body, extra headers (a "Content-Length"
    // among them replaces the real one), a delay before answering, a redirect target
    // (sent as "Location", with status 302 where the status is left at 200).
    struct Answer {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        double delaySeconds = 0;
        QString redirect;
    };

    // Without certificates: plain HTTP. With them: HTTPS with the server certificate of
    // the test CA, or of the unknown CA.
    explicit HttpTestServer(const TestCertificates* certificates = nullptr, bool unknownCa = false);
    ~HttpTestServer();

    // The served folder, to be filled before or after Start.
    QString Folder() const { return m_dir.filePath(QStringLiteral("www")); }
    bool AddFile(const QString& relativePath, const QByteArray& contents);
    // Answers path (with its query, as requested) this way from now on, also while running.
    bool SetAnswer(const QString& path, const Answer& answer);
    bool Start();
    QString Error() const { return m_error; }
    int Port() const { return m_port; }
    // "http://127.0.0.1:PORT" (plain) or "https://localhost:PORT" (the certificate's name).
    QString Base() const;
    // Every request so far, "HEAD /path", in order of arrival.
    QStringList Requests() const;
    // The largest number of requests the server was handling at the same time.
    int PeakConcurrency() const;
    // The requests the server has finished with (answered, or given up on a closed connection).
    int Answered() const;

private:
    const TestCertificates* m_certificates;
    bool m_unknownCa;
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
    QString m_error;
    QJsonObject m_answers;
};

// Accepts every connection on a loopback port and never sends a byte.
class SilentServer {
public:
    SilentServer();
    int Port() const { return m_server.serverPort(); }
    int Accepted() const { return m_accepted; }
    // Connections accepted and not yet closed by the client.
    int Open() const;

private:
    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_sockets;
    int m_accepted = 0;
};
