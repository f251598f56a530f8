/*
 * Runs POP3 commands for a GUI-thread object on one worker thread. The public methods put commands
 * into a queue guarded by a mutex; the worker takes them one at a time, talks to the server and
 * posts the results back as queued calls, which update the socket's state and emit its signals. A
 * generation number ties the two sides together: Close() raises it, and results that carry an
 * older number are ignored. A pending close goes ahead of queued commands, and a stop goes ahead
 * of both.
 */
#include "transport/Pop3Socket.h"

#include "platform/ProgramLog.h"
#include "transport/CurlMailConnection.h"

#include <QCryptographicHash>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QThread>
#include <QWaitCondition>

#include <deque>

using MailTransport::ConnectionSettings;

// One queued request. The brace initialisers in the socket's methods fill the fields by position,
// so kind, number and lines must stay in this order: {Top, 5, 20} asks for message 5 with 20 body
// lines.
struct Pop3Command {
    enum Kind { Connect, Stat, Top, Retr, Dele, Uidl, Quit } kind = Stat;
    int number = 0;
    int lines = 0;
    ConnectionSettings settings;  // Connect only
    bool apop = false;            // Connect only
};

// State that both threads touch. Everything but abort is read and written under mutex; abort is
// atomic because the connection holds a pointer to it and Leave() reads it without the lock.
struct Pop3Shared {
    QMutex mutex;
    QWaitCondition wake;
    std::deque<Pop3Command> commands;
    // Set by Close() and cleared by Take(), so several Close() calls before the worker wakes lead
    // to a single leave.
    bool closeRequested = false;
    bool busy = false;  // a command is on the wire
    bool stop = false;
    // Raised by each Close(). Commands carry no number of their own: since Close() also empties
    // the queue, whatever is in the queue belongs to the current value.
    quint64 generation = 0;
    std::atomic<bool> abort{false};
};

Pop3Socket::Pop3Socket(QObject* parent) : QObject(parent), MailServerSettings(110), m_shared(std::make_shared<Pop3Shared>()) {
    m_thread = QThread::create([this] { WorkerLoop(); });
    m_thread->setObjectName(QStringLiteral("Pop3Transport"));
    m_thread->start();
}

// Sends no QUIT of its own. The lock is released before the wait, since Take() needs the mutex to
// see stop. The wait must end before the members are destroyed, because the worker uses this
// object and the shared state until it returns.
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

// The settings are copied here, so a later change of them affects only the next Connect().
// IsConnected() turns true at once, before the log-in has succeeded, and goes back to false on a
// failure, a disconnection or Close().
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

// A negative line count becomes 0: RetrieveLines(5, -1) sends "TOP 5 0", which asks for the header
// alone.
void Pop3Socket::RetrieveLines(int number, int lines) {
    Enqueue(Pop3Command{Pop3Command::Top, number, qMax(0, lines)});
}

void Pop3Socket::RetrieveMessage(int number) { Enqueue(Pop3Command{Pop3Command::Retr, number}); }

void Pop3Socket::DeleteMessage(int number) { Enqueue(Pop3Command{Pop3Command::Dele, number}); }

void Pop3Socket::ListUniqueIds() { Enqueue(Pop3Command{Pop3Command::Uidl}); }

void Pop3Socket::DisconnectFromServer() { Enqueue(Pop3Command{Pop3Command::Quit}); }

// Results already waiting in the event queue are cut off by the new number: a count posted under 4
// is dropped once m_generation is 5. Raising the number and clearing the queue happen under one
// lock, so the worker cannot take an old command under the new number.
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
    // m_generation is written only by Close(), on this same thread, so the comparison needs no
    // lock. The same holds for the other handlers.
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

// A refusal leaves m_connected and the last error as they are; when it also ends the connection,
// OnDisconnected() follows and sets them.
void Pop3Socket::OnServerError(quint64 generation, int code, const QString& text) {
    if (generation == m_generation)
        Q_EMIT ServerError(code, text);
}

// The state is set before the signal, so a slot can already read LastErrorCode(), or call
// Connect() without having its reset overwritten. A failure other than a lost or closed connection
// gives ServerError alone, with no Disconnected after it.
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
    // The socket is the context object, so Qt runs the call in the socket's thread and discards
    // calls still queued when the socket is destroyed.
    QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection);
}

namespace {

// One status line. False when the connection failed.
bool Status(CurlMailConnection& connection, QByteArray* line) {
    return connection.ReadLine(line);
}

// A user name (no blanks) or password (blanks allowed) that fits on one command line.
bool SafeArgument(const QByteArray& value, bool blanksAllowed = false) {
    // The limit counts bytes, and the callers pass UTF-8: 128 two-byte letters make 256 and are
    // refused.
    if (value.isEmpty() || value.size() > 255)
        return false;
    for (const char c : value) {
        // A user name with a blank would read as two arguments of USER or APOP. PASS takes the
        // rest of its line, so blanks may stay there.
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
        // The text may hold the lines read so far at this point; both callers discard it on a
        // failure.
        if (!connection.ReadLine(&line))
            return false;
        // The end mark is tested before unstuffing: a message line that is just "." arrives as
        // "..", passes this test and becomes "." below.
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
    // The angle brackets are part of the result, since the APOP digest covers them too: "+OK ready
    // <17.42>" gives "<17.42>".
    static const QRegularExpression stamp(QStringLiteral("<[^<>\\s]+>"));
    const QRegularExpressionMatch match = stamp.match(greeting);
    return match.hasMatch() ? match.captured(0).toUtf8() : QByteArray();
}

}  // namespace

// The transport thread's side of the socket: the connection, and one function per
// command. Every outcome goes to the GUI thread as a queued call that carries the
// generation the command was taken in, so that nothing from before a Close() arrives.
class Pop3Session {
public:
    Pop3Session(Pop3Socket* socket, Pop3Shared& shared)
        : m_socket(socket), m_shared(shared), m_connection(CurlMailConnection::Protocol::Pop3, &shared.abort) {}

    // Waits for the next piece of work and carries it out; false once the socket stops.
    bool Next();

private:
    enum class Work { Stop, Close, Command };
    Work Take(Pop3Command* command);

    void Leave();
    void Run(const Pop3Command& command);
    void Connect(const Pop3Command& command);
    void Stat();
    void Lines(const Pop3Command& command);
    void Dele(const Pop3Command& command);
    void Uidl();
    void Quit();

    // How a log-in ended: accepted, refused (with the failed command's code and the
    // server's line), or the connection broke.
    struct Login {
        enum Kind { Accepted, Refused, Broken } kind = Accepted;
        int code = Pop3Socket::OtherCommand;
        QByteArray line;
    };
    Login LogIn(const QString& greeting, const QByteArray& userName, const QByteArray& password, bool apop);
    Login Apop(const QString& greeting, const QByteArray& userName, const QByteArray& password);
    Login UserPass(const QString& greeting, const QByteArray& userName, const QByteArray& password);
    void RefuseWithoutEncryption(const QString& host);
    void EndRefusedLogin(const Login& login);

    // True means that a status line came, be it "+OK" or "-ERR", so callers still have to test it
    // with Positive(). False means that sending or reading failed; when sending fails, the line
    // keeps its old content.
    bool Command(const QByteArray& request, QByteArray* line) {
        return m_connection.Send(request + "\r\n") && Status(m_connection, line);
    }
    void DropQueue();
    void Failed();
    void Refused(int code, const QByteArray& line);
    void Disconnected();
    void Post(std::function<void()> call) { m_socket->Post(std::move(call)); }

    Pop3Socket* m_socket;
    Pop3Shared& m_shared;
    CurlMailConnection m_connection;
    quint64 m_generation = 0;  // of the work taken last
};

// The session lives on this thread's stack, so the connection is created, used and destroyed on
// the transport thread alone.
void Pop3Socket::WorkerLoop() {
    Pop3Session session(this, *m_shared);
    while (session.Next()) {
    }
}

bool Pop3Session::Next() {
    Pop3Command command;
    switch (Take(&command)) {
    case Work::Stop:
        m_connection.Drop();
        return false;
    case Work::Close:
        Leave();
        return true;
    case Work::Command:
        Run(command);
        return true;
    }
    return false;
}

// The order of the tests sets the priority. When Close() is followed at once by Connect(), the old
// connection is left first and the new command is taken on the next call.
Pop3Session::Work Pop3Session::Take(Pop3Command* command) {
    QMutexLocker lock(&m_shared.mutex);
    // Coming back here means that the previous command is over. busy stays false during the wait
    // and during Leave(), so a Close() at those times does not set abort.
    m_shared.busy = false;
    while (!m_shared.stop && !m_shared.closeRequested && m_shared.commands.empty())
        m_shared.wake.wait(&m_shared.mutex);
    if (m_shared.stop)
        return Work::Stop;
    // Kept for this whole piece of work: a Close() during it raises only the shared number, so
    // late results still carry the old one and are ignored.
    m_generation = m_shared.generation;
    if (m_shared.closeRequested) {
        m_shared.closeRequested = false;
        return Work::Close;
    }
    *command = m_shared.commands.front();
    m_shared.commands.pop_front();
    m_shared.busy = true;
    return Work::Command;
}

void Pop3Session::Leave() {
    // Leave without committing deletions: RSET un-marks them before QUIT.
    if (m_connection.IsOpen() && !m_shared.abort.load() && !m_connection.HasUnaskedInput()) {
        QByteArray line;
        if (Command("RSET", &line) && m_connection.Send("QUIT\r\n"))
            Status(m_connection, &line);
    }
    m_connection.Drop();
    // Cleared once the old connection is gone. Left set, it would reach the connection that the
    // next Connect() opens, through the pointer handed over in the constructor.
    m_shared.abort = false;
}

// Connect is the one command that may run without an open connection. The others get a local
// "-ERR" line under their own code, so a RetrieveMessage() queued behind a QUIT still ends in
// ServerError with RetrCommand.
void Pop3Session::Run(const Pop3Command& command) {
    if (command.kind != Pop3Command::Connect && !m_connection.IsOpen()) {
        Refused(command.kind == Pop3Command::Top    ? Pop3Socket::TopCommand
                : command.kind == Pop3Command::Retr ? Pop3Socket::RetrCommand
                : command.kind == Pop3Command::Dele ? Pop3Socket::DeleCommand
                                                    : Pop3Socket::OtherCommand,
                "-ERR Not connected.");
        return;
    }
    switch (command.kind) {
    case Pop3Command::Connect: Connect(command); break;
    case Pop3Command::Stat: Stat(); break;
    case Pop3Command::Top:
    case Pop3Command::Retr: Lines(command); break;
    case Pop3Command::Dele: Dele(command); break;
    case Pop3Command::Uidl: Uidl(); break;
    case Pop3Command::Quit: Quit(); break;
    }
}

// --- the results --------------------------------------------------------------------

void Pop3Session::DropQueue() {
    // The commands queued behind a failed one go too, unless a Close() came meanwhile.
    QMutexLocker lock(&m_shared.mutex);
    // If a command fails in generation 4 while Close() makes it 5 and Connect() is queued, the
    // queue belongs to 5 and must stay.
    if (m_shared.generation == m_generation)
        m_shared.commands.clear();
}

// Code and detail are copied out here, because the posted call runs on the GUI thread, where the
// connection must not be touched.
void Pop3Session::Failed() {
    const int code = m_connection.ErrorCode();
    const QString detail = m_connection.ErrorDetail();
    DropQueue();
    Post([socket = m_socket, generation = m_generation, code, detail] { socket->OnFailed(generation, code, detail); });
}

// A refusal by itself leaves the connection open and the queue intact, so the next command still
// runs. Callers that end the session drop the queue themselves.
void Pop3Session::Refused(int code, const QByteArray& line) {
    const QString text = QString::fromUtf8(line);
    Post([socket = m_socket, generation = m_generation, code, text] { socket->OnServerError(generation, code, text); });
}

void Pop3Session::Disconnected() {
    Post([socket = m_socket, generation = m_generation] { socket->OnDisconnected(generation); });
}

// --- the log-in ---------------------------------------------------------------------

void Pop3Session::Connect(const Pop3Command& command) {
    // A Connect on an open connection replaces it without sending RSET or QUIT.
    m_connection.Drop();
    ConnectionSettings settings = command.settings;
    // USER/PASS would send the password in the clear: without encryption only
    // APOP (a digest) goes to a server outside loopback. Nothing is sent otherwise.
    if (settings.security == MailTransport::Security::None && !command.apop &&
        !MailTransport::IsLoopbackHost(settings.host)) {
        settings.password.fill(QChar(0));
        RefuseWithoutEncryption(settings.host);
        return;
    }
    if (!m_connection.Open(settings)) {
        settings.password.fill(QChar(0));
        Failed();
        return;
    }
    QByteArray password = settings.password.toUtf8();
    settings.password.fill(QChar(0));
    const Login login = LogIn(m_connection.Greeting(), settings.userName.toUtf8(), password, command.apop);
    password.fill('\0');
    switch (login.kind) {
    case Login::Broken: Failed(); break;
    case Login::Refused: EndRefusedLogin(login); break;
    case Login::Accepted:
        Post([socket = m_socket, generation = m_generation] { socket->OnLoggedIn(generation); });
        break;
    }
}

// No connection was opened, so there is no QUIT to send as in EndRefusedLogin(). The refusal is
// posted first, so the reason arrives before Disconnected.
void Pop3Session::RefuseWithoutEncryption(const QString& host) {
    Refused(Pop3Socket::UserCommand, "-ERR A log-in needs an encrypted connection method or APOP: USER/PASS would "
                                     "send the password without encryption.");
    DropQueue();
    Post([socket = m_socket, generation = m_generation, host] {
        // The handlers test the generation themselves, but the log call does not; without this
        // test a Close() would still be followed by a log entry.
        if (generation != socket->m_generation)
            return;
        ProgramLog::Write(QStringLiteral("Error"),
                          QStringLiteral("POP3 server %1: no USER/PASS log-in without encryption. A log-in needs "
                                         "an encrypted connection method or APOP; the password was not sent.")
                              .arg(host));
        socket->OnDisconnected(generation);
    });
}

// Checks the greeting, then the arguments, and only then sends anything. The code tells what was
// refused: OtherCommand for the greeting, UserCommand for the name, PassCommand for the password.
Pop3Session::Login Pop3Session::LogIn(const QString& greeting, const QByteArray& userName, const QByteArray& password,
                                      bool apop) {
    if (!greeting.startsWith(QLatin1String("+OK")))
        return {Login::Refused, Pop3Socket::OtherCommand, greeting.toUtf8()};
    // Nothing in a setting may end the command line early and add a command.
    if (!SafeArgument(userName))
        return {Login::Refused, Pop3Socket::UserCommand, "-ERR The user name is not valid."};
    if (!SafeArgument(password, true))
        return {Login::Refused, Pop3Socket::PassCommand, "-ERR The password is not valid."};
    return apop ? Apop(greeting, userName, password) : UserPass(greeting, userName, password);
}

Pop3Session::Login Pop3Session::Apop(const QString& greeting, const QByteArray& userName, const QByteArray& password) {
    const QByteArray stamp = ApopStamp(greeting);
    if (stamp.isEmpty())
        return {Login::Refused, Pop3Socket::PassCommand, "-ERR The server does not offer APOP."};
    // APOP wants MD5 over the stamp followed directly by the password, as lower-case hex digits.
    const QByteArray digest = QCryptographicHash::hash(stamp + password, QCryptographicHash::Md5).toHex();
    QByteArray line = greeting.toUtf8();
    const bool answered = Command("APOP " + userName + ' ' + digest, &line);
    // This comes before the look at the answer: a broken connection has an error code of its own
    // and is reported as a failure, not as a refusal.
    if (!m_connection.IsOpen())
        return {Login::Broken};
    // answered has to be tested as well: line started as the greeting, which begins with "+OK", so
    // a command that was never sent would otherwise pass for an accepted log-in.
    if (answered && Positive(line))
        return {Login::Accepted};
    return {Login::Refused, Pop3Socket::PassCommand, line};
}

// PASS goes out only after a positive answer to USER. code follows the last command tried, so a
// refused name and a refused password are told apart.
Pop3Session::Login Pop3Session::UserPass(const QString& greeting, const QByteArray& userName,
                                         const QByteArray& password) {
    QByteArray line = greeting.toUtf8();
    int code = Pop3Socket::UserCommand;
    bool answered = Command("USER " + userName, &line);
    if (answered && Positive(line)) {
        code = Pop3Socket::PassCommand;
        answered = Command("PASS " + password, &line);
    }
    if (!m_connection.IsOpen())
        return {Login::Broken};
    if (answered && Positive(line))
        return {Login::Accepted};
    return {Login::Refused, code, line};
}

// The answer to QUIT is read but not used. The queue goes too, because the commands behind a
// failed log-in have no session to run in.
void Pop3Session::EndRefusedLogin(const Login& login) {
    Refused(login.code, login.line);
    QByteArray ignored;
    if (m_connection.Send("QUIT\r\n"))
        Status(m_connection, &ignored);
    m_connection.Drop();
    DropQueue();
    Disconnected();
}

// --- the commands after the log-in ----------------------------------------------------

void Pop3Session::Stat() {
    QByteArray line;
    if (!Command("STAT", &line)) {
        Failed();
        return;
    }
    // "+OK 3 1200" gives a count of 3; the size after it is not used. A bare "+OK", or a second
    // part that is not a number, is reported as a refusal with the server's line as its text.
    const QList<QByteArray> parts = line.split(' ');
    bool ok = Positive(line) && parts.size() >= 2;
    const int count = ok ? parts.at(1).toInt(&ok) : 0;
    if (!ok) {
        Refused(Pop3Socket::OtherCommand, line);
        return;
    }
    Post([socket = m_socket, generation = m_generation, count] { socket->OnCount(generation, count); });
}

// TOP and RETR share this path, as both answer with a status line and then a multi-line text. The
// text is read only after "+OK": a "-ERR" has none, and reading on would wait for lines that do
// not come.
void Pop3Session::Lines(const Pop3Command& command) {
    const bool whole = command.kind == Pop3Command::Retr;
    const QByteArray request = whole ? "RETR " + QByteArray::number(command.number)
                                     : "TOP " + QByteArray::number(command.number) + ' ' +
                                           QByteArray::number(command.lines);
    QByteArray line;
    if (!Command(request, &line)) {
        Failed();
        return;
    }
    if (!Positive(line)) {
        Refused(whole ? Pop3Socket::RetrCommand : Pop3Socket::TopCommand, line);
        return;
    }
    QByteArray message;
    if (!MultiLine(m_connection, &message)) {
        Failed();
        return;
    }
    Post([socket = m_socket, generation = m_generation, whole, number = command.number, message] {
        socket->OnLines(generation, whole, number, message);
    });
}

void Pop3Session::Dele(const Pop3Command& command) {
    QByteArray line;
    if (!Command("DELE " + QByteArray::number(command.number), &line)) {
        Failed();
        return;
    }
    if (!Positive(line)) {
        Refused(Pop3Socket::DeleCommand, line);
        return;
    }
    Post([socket = m_socket, generation = m_generation, number = command.number] {
        socket->OnDeleted(generation, number);
    });
}

void Pop3Session::Uidl() {
    QByteArray line;
    if (!Command("UIDL", &line)) {
        Failed();
        return;
    }
    if (!Positive(line)) {
        Refused(Pop3Socket::OtherCommand, line);
        return;
    }
    QByteArray listing;
    if (!MultiLine(m_connection, &listing)) {
        Failed();
        return;
    }
    // "<number> <id>" per line; the id is 1 to 70 printable characters.
    QMap<int, QString> ids;
    // Lines end with CR LF, so the split leaves a CR, which trimmed() removes, and one empty entry
    // at the end. "2 abc" maps 2 to "abc". Entries without exactly two parts or with a number
    // below 1 are skipped, and a repeated number keeps the last id.
    for (const QByteArray& entry : listing.split('\n')) {
        const QList<QByteArray> parts = entry.trimmed().split(' ');
        bool number = false;
        const int n = parts.size() == 2 ? parts.at(0).toInt(&number) : 0;
        if (number && n > 0 && !parts.at(1).isEmpty())
            ids.insert(n, QString::fromLatin1(parts.at(1)));
    }
    Post([socket = m_socket, generation = m_generation, ids] { socket->OnUniqueIds(generation, ids); });
}

// A refused QUIT gives ServerError and then Disconnected, because the connection is dropped either
// way. Without an answer, Failed() alone reports the end.
void Pop3Session::Quit() {
    QByteArray line;
    if (!Command("QUIT", &line)) {
        Failed();
        return;
    }
    m_connection.Drop();
    if (!Positive(line))
        Refused(Pop3Socket::OtherCommand, line);
    Disconnected();
}
