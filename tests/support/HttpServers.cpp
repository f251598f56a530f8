/*
 * Runs a Python HTTP or HTTPS server as a child process for tests, and offers a plain TCP listener
 * that takes connections without ever writing to them. The HTTP side talks to its script through
 * files: canned answers go out as JSON, while the port, the request log and the counters come back
 * as text. Start must have succeeded before Base gives a usable address. The listener does its
 * work in a signal handler, so its counts move only while the event loop turns.
 */
#include "support/HttpServers.h"

#include "support/MailServers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

HttpTestServer::HttpTestServer(const TestCertificates* certificates, bool unknownCa)
    : m_certificates(certificates), m_unknownCa(unknownCa) {
    // What the script writes to its error stream shows up in the test's own output; its standard
    // output stays with the QProcess.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QDir().mkpath(Folder());
}

HttpTestServer::~HttpTestServer() {
    if (m_process.state() == QProcess::NotRunning) return;
    m_process.kill();
    m_process.waitForFinished(5000);
}

// Makes missing subfolders first and replaces a file already there. A short write counts as
// failure.
bool HttpTestServer::AddFile(const QString& relativePath, const QByteArray& contents) {
    const QString path = Folder() + u'/' + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(contents) == contents.size();
}

bool HttpTestServer::SetAnswer(const QString& path, const Answer& answer) {
    // A redirect left at status 200 goes out as 302; one set to 301, say, stays 301.
    const int status = !answer.redirect.isEmpty() && answer.status == 200 ? 302 : answer.status;
    QJsonObject entry{{QStringLiteral("status"), status},
                      {QStringLiteral("body"), QString::fromLatin1(answer.body.toBase64())},
                      {QStringLiteral("delay"), answer.delaySeconds}};
    // Pairs in an array keep the order and any repeated header name, which a JSON object would
    // lose.
    QJsonArray headers;
    for (const auto& header : answer.headers)
        headers.append(QJsonArray{QString::fromLatin1(header.first), QString::fromLatin1(header.second)});
    entry.insert(QStringLiteral("headers"), headers);
    if (!answer.redirect.isEmpty()) entry.insert(QStringLiteral("redirect"), answer.redirect);
    // A second answer for the same path replaces the first; the other paths stay, as the whole set
    // is written each time.
    m_answers.insert(path, entry);
    // Written whole and renamed, so the server never reads half a file.
    QSaveFile file(m_dir.filePath(QStringLiteral("answers.json")));
    // Only commit puts the new file in place; if a step before it fails, the earlier answers
    // remain.
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(m_answers).toJson()) >= 0 && file.commit();
}

bool HttpTestServer::Start() {
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    const QString ready = m_dir.filePath(QStringLiteral("ready"));
    QStringList arguments{QStringLiteral(ONDRELO_SOURCE_DIR "/tests/support/http_server.py"),
                          QStringLiteral("--dir"),    Folder(),
                          QStringLiteral("--ready"),  ready,
                          QStringLiteral("--record"), m_dir.filePath(QStringLiteral("requests.log")),
                          QStringLiteral("--answers"), m_dir.filePath(QStringLiteral("answers.json"))};
    if (m_certificates)
        arguments << QStringLiteral("--cert")
                  << (m_unknownCa ? m_certificates->UnknownServerCertificate() : m_certificates->ServerCertificate())
                  << QStringLiteral("--key")
                  << (m_unknownCa ? m_certificates->UnknownServerKey() : m_certificates->ServerKey());
    const QString python = QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                  : QStringLiteral("python3");
    m_process.start(python, arguments);
    if (!m_process.waitForStarted(TestBudget(10000))) {
        m_error = QStringLiteral("python3 did not start: ") + m_process.errorString();
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    // The port is read from the ready file. A file that is there but still empty parses as 0, so
    // the loop goes round again.
    while (timer.elapsed() < TestBudget(15000)) {
        QFile file(ready);
        if (file.open(QIODevice::ReadOnly)) {
            m_port = file.readAll().trimmed().toInt();
            if (m_port > 0) return true;
        }
        // A script that has already ended will not report a port, so the rest of the budget is not
        // waited out.
        if (m_process.state() == QProcess::NotRunning) break;
        // Serves as the pause between two looks, cut short if the process ends.
        m_process.waitForFinished(50);
    }
    m_error = QStringLiteral("the HTTP test server did not come up");
    return false;
}

QString HttpTestServer::Base() const {
    return m_certificates ? QStringLiteral("https://localhost:%1").arg(m_port)
                          : QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

// One entry for each non-empty line of the log; a log that can't be opened reads as no requests.
QStringList HttpTestServer::Requests() const {
    QFile file(m_dir.filePath(QStringLiteral("requests.log")));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// A missing or unreadable counter file gives 0, the same as a count of zero.
int HttpTestServer::PeakConcurrency() const {
    QFile file(m_dir.filePath(QStringLiteral("requests.log.peak")));
    if (!file.open(QIODevice::ReadOnly)) return 0;
    return file.readAll().trimmed().toInt();
}

int HttpTestServer::Answered() const {
    QFile file(m_dir.filePath(QStringLiteral("requests.log.answered")));
    if (!file.open(QIODevice::ReadOnly)) return 0;
    return file.readAll().trimmed().toInt();
}

SilentServer::SilentServer() {
    // Port 0 lets the system pick a free one, on the loopback address only.
    m_server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
        // One signal may stand for several waiting connections, so the queue is emptied each time.
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            ++m_accepted;
            m_sockets.append(socket);
        }
    });
}

// Counts the connections still up, unlike m_accepted, which never goes down; a peer's hang-up
// shows once the event loop has handled it.
int SilentServer::Open() const {
    int open = 0;
    for (const auto& socket : m_sockets)
        if (socket && socket->state() == QAbstractSocket::ConnectedState) ++open;
    return open;
}
