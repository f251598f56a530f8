#include "platform/Pop3Socket.h"

#include "platform/CurlMailConnection.h"

#include <QCryptographicHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QThread>
#include <QWaitCondition>

#include <deque>

using MailTransport::ConnectionSettings;

struct Pop3Command {
    enum Kind { Connect, Stat, Top, Retr, Dele, Uidl, Quit } kind = Stat;
    int number = 0;
    int lines = 0;
    ConnectionSettings settings;  // Connect only
    bool apop = false;            // Connect only
};

struct Pop3Shared {
    QMutex mutex;
    QWaitCondition wake;
    std::deque<Pop3Command> commands;
    bool closeRequested = false;
    bool busy = false;  // a command is on the wire
    bool stop = false;
    quint64 generation = 0;
    std::atomic<bool> abort{false};
};

Pop3Socket::Pop3Socket(QObject* parent) : QObject(parent), MailServerSettings(110), m_shared(std::make_shared<Pop3Shared>()) {
    m_thread = QThread::create([this] { WorkerLoop(); });
    m_thread->setObjectName(QStringLiteral("Pop3Transport"));
    m_thread->start();
}

Pop3Socket::~Pop3Socket() {
    {
        auto& shared = *m_shared;
        QMutexLocker lock(&shared.mutex);
        shared.stop = true;
        shared.abort.store(true);
        shared.commands.clear();
        shared.wake.wakeAll();
    }
    m_thread->wait();
    delete m_thread;
}

void Pop3Socket::Enqueue(const Pop3Command& command) {
    QMutexLocker lock(&m_shared->mutex);
    m_shared->commands.push_back(command);
    m_shared->wake.wakeAll();
}

void Pop3Socket::Connect() {
    Pop3Command command;
    command.kind = Pop3Command::Connect;
    command.settings = Connection(MailTransport::SslTls);
    command.apop = m_apop;
    m_connected = true;
    m_lastError = MailTransport::NoError;
    m_lastDetail.clear();
    Enqueue(command);
}

void Pop3Socket::CountMessages() { Enqueue(Pop3Command{Pop3Command::Stat}); }

void Pop3Socket::RetrieveLines(int number, int lines) {
    Enqueue(Pop3Command{Pop3Command::Top, number, qMax(0, lines)});
}

void Pop3Socket::RetrieveMessage(int number) { Enqueue(Pop3Command{Pop3Command::Retr, number}); }

void Pop3Socket::DeleteMessage(int number) { Enqueue(Pop3Command{Pop3Command::Dele, number}); }

void Pop3Socket::ListUniqueIds() { Enqueue(Pop3Command{Pop3Command::Uidl}); }

void Pop3Socket::DisconnectFromServer() { Enqueue(Pop3Command{Pop3Command::Quit}); }

void Pop3Socket::Close() {
    m_connected = false;
    QMutexLocker lock(&m_shared->mutex);
    m_generation = ++m_shared->generation;
    m_shared->commands.clear();
    m_shared->closeRequested = true;
    // A command on the wire cannot be followed by RSET in step: drop the connection.
    if (m_shared->busy)
        m_shared->abort = true;
    m_shared->wake.wakeAll();
}

// --- results, on the GUI thread ---------------------------------------------------

void Pop3Socket::OnLoggedIn(quint64 generation) {
    if (generation == m_generation)
        Q_EMIT LoginSuccessful();
}

void Pop3Socket::OnCount(quint64 generation, int count) {
    if (generation == m_generation)
        Q_EMIT MessageCount(count);
}

void Pop3Socket::OnLines(quint64 generation, bool whole, int number, const QByteArray& message) {
    if (generation != m_generation)
        return;
    if (whole)
        Q_EMIT MessageRetrieved(number, message);
    else
        Q_EMIT TopLinesRetrieved(number, message);
}

void Pop3Socket::OnDeleted(quint64 generation, int number) {
    if (generation == m_generation)
        Q_EMIT MessageDeleted(number);
}

void Pop3Socket::OnUniqueIds(quint64 generation, const QMap<int, QString>& ids) {
    if (generation == m_generation)
        Q_EMIT UniqueIdsListed(ids);
}

void Pop3Socket::OnServerError(quint64 generation, int code, const QString& text) {
    if (generation == m_generation)
        Q_EMIT ServerError(code, text);
}

void Pop3Socket::OnFailed(quint64 generation, int code, const QString& detail) {
    if (generation != m_generation)
        return;
    m_connected = false;
    m_lastError = code;
    m_lastDetail = detail;
    if (code == MailTransport::ConnectionLost || code == MailTransport::ConnectionClosed)
        Q_EMIT Disconnected();
    else
        Q_EMIT ServerError(code, detail.isEmpty() ? MailTransport::ErrorText(code) : detail);
}

void Pop3Socket::OnDisconnected(quint64 generation) {
    if (generation != m_generation)
        return;
    m_connected = false;
    m_lastError = MailTransport::ConnectionClosed;
    Q_EMIT Disconnected();
}

// --- transport thread -------------------------------------------------------------

void Pop3Socket::Post(std::function<void()> call) {
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

namespace {

// One status line. False when the connection failed.
bool Status(CurlMailConnection& connection, QByteArray* line) {
    return connection.ReadLine(line);
}

// A user name (no blanks) or password (blanks allowed) that fits on one command line.
bool SafeArgument(const QByteArray& value, bool blanksAllowed = false) {
    if (value.isEmpty() || value.size() > 255)
        return false;
    for (const char c : value) {
        if (c == '\r' || c == '\n' || c == '\0' || (!blanksAllowed && (c == ' ' || c == '\t')))
            return false;
    }
    return true;
}

bool Positive(const QByteArray& line) { return line.startsWith("+OK"); }

// The lines of a multi-line answer up to the lone ".", dot-unstuffed, each with CR LF.
bool MultiLine(CurlMailConnection& connection, QByteArray* text) {
    text->clear();
    for (;;) {
        QByteArray line;
        if (!connection.ReadLine(&line))
            return false;
        if (line == ".")
            return true;
        if (line.startsWith(".."))
            line.remove(0, 1);
        text->append(line);
        text->append("\r\n");
    }
}

// The APOP stamp "<…>" of the greeting, or empty when the server offers none.
QByteArray ApopStamp(const QString& greeting) {
    static const QRegularExpression stamp(QStringLiteral("<[^<>\\s]+>"));
    const QRegularExpressionMatch match = stamp.match(greeting);
    return match.hasMatch() ? match.captured(0).toUtf8() : QByteArray();
}

}  // namespace

void Pop3Socket::WorkerLoop() {
    Pop3Shared& shared = *m_shared;
    CurlMailConnection connection(CurlMailConnection::Protocol::Pop3, &shared.abort);
    for (;;) {
        Pop3Command command;
        bool close = false;
        quint64 generation = 0;
        {
            QMutexLocker lock(&shared.mutex);
            shared.busy = false;
            while (!shared.stop && !shared.closeRequested && shared.commands.empty())
                shared.wake.wait(&shared.mutex);
            if (shared.stop) {
                connection.Drop();
                return;
            }
            if (shared.closeRequested) {
                shared.closeRequested = false;
                close = true;
            } else {
                command = shared.commands.front();
                shared.commands.pop_front();
                shared.busy = true;
            }
            generation = shared.generation;
        }

        if (close) {
            // Leave without committing deletions: RSET un-marks them before QUIT.
            if (connection.IsOpen() && !shared.abort.load() && !connection.HasUnaskedInput()) {
                QByteArray line;
                if (connection.Send("RSET\r\n") && Status(connection, &line) && connection.Send("QUIT\r\n"))
                    Status(connection, &line);
            }
            connection.Drop();
            shared.abort = false;
            continue;
        }

        auto failed = [&] {
            const int code = connection.ErrorCode();
            const QString detail = connection.ErrorDetail();
            {
                QMutexLocker lock(&shared.mutex);
                if (shared.generation == generation)
                    shared.commands.clear();
            }
            Post([this, generation, code, detail] { OnFailed(generation, code, detail); });
        };
        auto refused = [&](int code, const QByteArray& line) {
            const QString text = QString::fromUtf8(line);
            Post([this, generation, code, text] { OnServerError(generation, code, text); });
        };

        if (command.kind != Pop3Command::Connect && !connection.IsOpen()) {
            refused(command.kind == Pop3Command::Top    ? TopCommand
                    : command.kind == Pop3Command::Retr ? RetrCommand
                    : command.kind == Pop3Command::Dele ? DeleCommand
                                                        : OtherCommand,
                    "-ERR Not connected.");
            continue;
        }

        QByteArray line;
        switch (command.kind) {
        case Pop3Command::Connect: {
            connection.Drop();
            ConnectionSettings settings = command.settings;
            // USER/PASS would send the password in the clear: without encryption only
            // APOP (a digest) goes to a server outside loopback. Nothing is sent otherwise.
            if (settings.security == MailTransport::Security::None && !command.apop &&
                !MailTransport::IsLoopbackHost(settings.host)) {
                settings.password.fill(QChar(0));
                refused(UserCommand, "-ERR A log-in needs an encrypted connection method or APOP: USER/PASS would "
                                     "send the password without encryption.");
                {
                    QMutexLocker lock(&shared.mutex);
                    if (shared.generation == generation)
                        shared.commands.clear();
                }
                const QString host = settings.host;
                Post([this, generation, host] {
                    if (generation != m_generation)
                        return;
                    MailTransport::WriteLog(QStringLiteral("Error"),
                                            QStringLiteral("POP3 server %1: no USER/PASS log-in without encryption. A "
                                                           "log-in needs an encrypted connection method or APOP; the "
                                                           "password was not sent.")
                                                .arg(host));
                    OnDisconnected(generation);
                });
                break;
            }
            const bool opened = connection.Open(settings);
            if (!opened) {
                settings.password.fill(QChar(0));
                failed();
                break;
            }
            const QString greeting = connection.Greeting();
            QByteArray password = settings.password.toUtf8();
            settings.password.fill(QChar(0));
            int failedCode = OtherCommand;
            bool ok = greeting.startsWith(QLatin1String("+OK"));
            line = greeting.toUtf8();
            // Nothing in a setting may end the command line early and add a command.
            if (ok && !SafeArgument(settings.userName.toUtf8())) {
                ok = false;
                failedCode = UserCommand;
                line = "-ERR The user name is not valid.";
            } else if (ok && !SafeArgument(password, true)) {
                ok = false;
                failedCode = PassCommand;
                line = "-ERR The password is not valid.";
            }
            if (!ok) {
                // refused below
            } else if (command.apop) {
                const QByteArray stamp = ApopStamp(greeting);
                failedCode = PassCommand;
                if (stamp.isEmpty()) {
                    ok = false;
                    line = "-ERR The server does not offer APOP.";
                } else {
                    const QByteArray digest = QCryptographicHash::hash(stamp + password, QCryptographicHash::Md5).toHex();
                    ok = connection.Send("APOP " + settings.userName.toUtf8() + ' ' + digest + "\r\n") &&
                         Status(connection, &line);
                    if (!connection.IsOpen()) {
                        password.fill('\0');
                        failed();
                        break;
                    }
                    ok = ok && Positive(line);
                }
            } else {
                failedCode = UserCommand;
                ok = connection.Send("USER " + settings.userName.toUtf8() + "\r\n") && Status(connection, &line);
                if (ok && Positive(line)) {
                    failedCode = PassCommand;
                    ok = connection.Send("PASS " + password + "\r\n") && Status(connection, &line);
                }
                if (!connection.IsOpen()) {
                    password.fill('\0');
                    failed();
                    break;
                }
                ok = ok && Positive(line);
            }
            password.fill('\0');
            if (!ok) {
                refused(failedCode, line);
                QByteArray ignored;
                if (connection.Send("QUIT\r\n"))
                    Status(connection, &ignored);
                connection.Drop();
                {
                    QMutexLocker lock(&shared.mutex);
                    if (shared.generation == generation)
                        shared.commands.clear();
                }
                Post([this, generation] { OnDisconnected(generation); });
                break;
            }
            Post([this, generation] { OnLoggedIn(generation); });
            break;
        }
        case Pop3Command::Stat: {
            if (!connection.Send("STAT\r\n") || !Status(connection, &line)) {
                failed();
                break;
            }
            const QList<QByteArray> parts = line.split(' ');
            bool ok = Positive(line) && parts.size() >= 2;
            const int count = ok ? parts.at(1).toInt(&ok) : 0;
            if (!ok) {
                refused(OtherCommand, line);
                break;
            }
            Post([this, generation, count] { OnCount(generation, count); });
            break;
        }
        case Pop3Command::Top:
        case Pop3Command::Retr: {
            const bool whole = command.kind == Pop3Command::Retr;
            const QByteArray request = whole ? "RETR " + QByteArray::number(command.number)
                                             : "TOP " + QByteArray::number(command.number) + ' ' +
                                                   QByteArray::number(command.lines);
            if (!connection.Send(request + "\r\n") || !Status(connection, &line)) {
                failed();
                break;
            }
            if (!Positive(line)) {
                refused(whole ? RetrCommand : TopCommand, line);
                break;
            }
            QByteArray message;
            if (!MultiLine(connection, &message)) {
                failed();
                break;
            }
            const int number = command.number;
            Post([this, generation, whole, number, message] { OnLines(generation, whole, number, message); });
            break;
        }
        case Pop3Command::Dele: {
            if (!connection.Send("DELE " + QByteArray::number(command.number) + "\r\n") || !Status(connection, &line)) {
                failed();
                break;
            }
            if (!Positive(line)) {
                refused(DeleCommand, line);
                break;
            }
            const int number = command.number;
            Post([this, generation, number] { OnDeleted(generation, number); });
            break;
        }
        case Pop3Command::Uidl: {
            if (!connection.Send("UIDL\r\n") || !Status(connection, &line)) {
                failed();
                break;
            }
            if (!Positive(line)) {
                refused(OtherCommand, line);
                break;
            }
            QByteArray listing;
            if (!MultiLine(connection, &listing)) {
                failed();
                break;
            }
            // "<number> <id>" per line; the id is 1 to 70 printable characters.
            QMap<int, QString> ids;
            for (const QByteArray& entry : listing.split('\n')) {
                const QList<QByteArray> parts = entry.trimmed().split(' ');
                bool number = false;
                const int n = parts.size() == 2 ? parts.at(0).toInt(&number) : 0;
                if (number && n > 0 && !parts.at(1).isEmpty())
                    ids.insert(n, QString::fromLatin1(parts.at(1)));
            }
            Post([this, generation, ids] { OnUniqueIds(generation, ids); });
            break;
        }
        case Pop3Command::Quit: {
            if (!connection.Send("QUIT\r\n") || !Status(connection, &line)) {
                failed();
                break;
            }
            connection.Drop();
            if (!Positive(line))
                refused(OtherCommand, line);
            Post([this, generation] { OnDisconnected(generation); });
            break;
        }
        }
    }
}
