/*
 * Runs real mail servers on loopback for tests: a Python SMTP script, Postfix and Dovecot,
 * together with the certificates and listening sockets they need. Each server object keeps its
 * configuration, logs and records in its own temporary folder, and the test learns what the server
 * did by reading those files again. Start writes or passes the settings, launches the process and
 * polls until the server proves it is up, by a port file or by a protocol greeting; on most
 * failures it leaves a text in m_error. Certificates are made first, since the SMTP and POP3
 * servers keep a reference to them and take their file paths at Start. The destructors end the
 * processes.
 */
#include "support/MailServers.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <grp.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Replaces the whole contents of the file. False when it cannot be opened or when write takes
// fewer bytes than given; the folder must already exist.
bool WriteFile(const QString& path, const QByteArray& data) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(data) == data.size();
}

// The Debian interpreter carries python3-aiosmtpd; a python3 elsewhere on PATH may not.
QString Python() {
    if (QFileInfo::exists(QStringLiteral("/usr/bin/python3")))
        return QStringLiteral("/usr/bin/python3");
    return QStringLiteral("python3");
}

QString Dovecot() {
    // With a list of folders given, findExecutable looks in those alone and not in PATH. The
    // system folders are named because PATH often leaves out /usr/sbin for ordinary users; the
    // bare name as fallback lets QProcess search PATH after all.
    const QString found = QStandardPaths::findExecutable(QStringLiteral("dovecot"),
                                                         {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    return found.isEmpty() ? QStringLiteral("dovecot") : found;
}

// Gives the folder itself and then everything below it, hidden entries included, to the given user
// and group. It stops silently at the first entry that cannot be changed, so entries after that
// one keep their owner.
void ChangeOwnerRecursively(const QString& root, int uid, int gid) {
    if (::chown(QFile::encodeName(root).constData(), static_cast<uid_t>(uid), static_cast<gid_t>(gid)) != 0)
        return;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (::chown(QFile::encodeName(path).constData(), static_cast<uid_t>(uid), static_cast<gid_t>(gid)) != 0)
            return;
    }
}

// Asks the process to end and kills it when it has not ended within 5 seconds, so a call blocks
// for about 7 seconds at worst. A process that is not running is left alone, which lets
// destructors call this whether or not Start succeeded.
void StopProcess(QProcess& process) {
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(2000);
    }
}

}  // namespace

// Reserves a free loopback port by binding a socket to it without listening yet. Until Listen is
// called, connections to the port are refused, while the bound socket keeps others from taking it.
// On failure the object has no descriptor and Listen returns false.
LoopbackSocket::LoopbackSocket() {
    // Close-on-exec keeps the descriptor out of programs the tests start; a child that is to have
    // the socket needs a duplicate, as Pop3TestServer::Start makes.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port; getsockname below then reads back which one it
    // chose.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        return;
    }
    m_fd = fd;
    // The kernel reports the port in network byte order, so it is converted before it is used as a
    // number.
    m_port = ntohs(address.sin_port);
}

LoopbackSocket::~LoopbackSocket() { Close(); }

// Up to 64 connections may wait in the queue before anyone accepts them, so clients can connect
// before the server process has started.
bool LoopbackSocket::Listen() { return m_fd >= 0 && ::listen(m_fd, 64) == 0; }

// Closes this process's descriptor only. A child that received a duplicate keeps the socket
// listening. Resetting m_fd to -1 makes a second call, such as the one from the destructor, do
// nothing.
void LoopbackSocket::Close() {
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

// --- certificates -------------------------------------------------------------------

TestCertificates::TestCertificates() {
    // Each authority must exist before the server certificate it signs, and the chain stops at the
    // first step that fails. The second pair has the same form but comes from another authority,
    // so a client that trusts only ca.pem rejects it.
    m_valid = m_dir.isValid() && MakeCa(QStringLiteral("ca"), QStringLiteral("/CN=Ondrelo Test CA")) &&
              MakeServer(QStringLiteral("server"), QStringLiteral("ca")) &&
              MakeCa(QStringLiteral("rogue-ca"), QStringLiteral("/CN=Unknown Test CA")) &&
              MakeServer(QStringLiteral("rogue-server"), QStringLiteral("rogue-ca"));
    // Dovecot's unprivileged processes read nothing here, but the folder must be traversable.
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                            QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::ExeOther);
}

// Runs openssl inside the temporary folder, so plain names such as "ca.pem" in the arguments refer
// to files there. Failing to start, running too long, crashing and a non-zero exit code all count
// as failure, and m_error then names the subcommand and quotes its error output.
bool TestCertificates::Run(const QStringList& arguments) {
    QProcess openssl;
    openssl.setWorkingDirectory(m_dir.path());
    openssl.start(QStringLiteral("openssl"), arguments);
    if (!openssl.waitForFinished(TestBudget(30000)) || openssl.exitStatus() != QProcess::NormalExit || openssl.exitCode() != 0) {
        m_error = QStringLiteral("openssl %1 failed: %2")
                      .arg(arguments.value(0), QString::fromLocal8Bit(openssl.readAllStandardError()));
        return false;
    }
    return true;
}

// Makes a self-signed authority in one step, name.key and name.pem, valid for 3 days. The key is
// left unencrypted (-nodes), since nobody is there to type a passphrase. CA:TRUE and keyCertSign
// are what allow verifiers to accept certificates signed by it.
bool TestCertificates::MakeCa(const QString& name, const QString& subject) {
    return Run({QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                QStringLiteral("-keyout"), name + QStringLiteral(".key"), QStringLiteral("-out"),
                name + QStringLiteral(".pem"), QStringLiteral("-days"), QStringLiteral("3"), QStringLiteral("-subj"),
                subject, QStringLiteral("-addext"), QStringLiteral("basicConstraints=critical,CA:TRUE"),
                QStringLiteral("-addext"), QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")});
}

// Makes name.key and name.pem signed by the given authority, whose .key and .pem must already be
// in the folder. The only host name in the certificate is localhost, so a client that checks names
// must connect to "localhost" and not to 127.0.0.1.
bool TestCertificates::MakeServer(const QString& name, const QString& ca) {
    const QString extensions = m_dir.filePath(name + QStringLiteral(".ext"));
    if (!WriteFile(extensions, "subjectAltName=DNS:localhost\nbasicConstraints=CA:FALSE\n"
                               "keyUsage=critical,digitalSignature\nextendedKeyUsage=serverAuth\n"))
        return false;
    // Two runs: the first makes the key and a signing request, the second has the authority sign
    // it. The extensions come from the file at signing time, and -CAcreateserial creates the
    // authority's serial number file when there is none yet.
    return Run({QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
                name + QStringLiteral(".key"), QStringLiteral("-out"), name + QStringLiteral(".csr"),
                QStringLiteral("-subj"), QStringLiteral("/CN=localhost")}) &&
           Run({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), name + QStringLiteral(".csr"),
                QStringLiteral("-CA"), ca + QStringLiteral(".pem"), QStringLiteral("-CAkey"), ca + QStringLiteral(".key"),
                QStringLiteral("-CAcreateserial"), QStringLiteral("-out"), name + QStringLiteral(".pem"),
                QStringLiteral("-days"), QStringLiteral("3"), QStringLiteral("-extfile"), extensions});
}

// Points ONDRELO_CA_FILE at the given file for the lifetime of the object. Nested objects must end
// in reverse order of creation, as each one restores the value it found.
ScopedCaFile::ScopedCaFile(const QString& path) {
    // qgetenv returns an empty array both for an unset and for an empty variable, so whether it
    // was set is remembered separately; the destructor then unsets it or restores the exact value.
    m_hadPrevious = qEnvironmentVariableIsSet("ONDRELO_CA_FILE");
    m_previous = qgetenv("ONDRELO_CA_FILE");
    qputenv("ONDRELO_CA_FILE", QFile::encodeName(path));
}

ScopedCaFile::~ScopedCaFile() {
    if (m_hadPrevious)
        qputenv("ONDRELO_CA_FILE", m_previous);
    else
        qunsetenv("ONDRELO_CA_FILE");
}

// --- SMTP ----------------------------------------------------------------------------

SmtpTestServer::SmtpTestServer(const TestCertificates& certificates, const Options& options)
    : m_certificates(certificates), m_options(options) {
    // The script's error output goes straight to that of the test program, so a Python traceback
    // shows up in the test's own output.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

SmtpTestServer::~SmtpTestServer() { StopProcess(m_process); }

// Turns the options into command-line arguments, starts the script and waits for it to write its
// port into the ready file. Options are read only here, so one running server keeps the same
// behaviour throughout.
bool SmtpTestServer::Start() {
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    const QString ready = m_dir.filePath(QStringLiteral("ready"));
    QStringList arguments{QStringLiteral(ONDRELO_SOURCE_DIR "/tests/support/smtp_server.py"),
                          QStringLiteral("--ready"), ready,
                          QStringLiteral("--record"), m_dir.filePath(QStringLiteral("envelopes.jsonl")),
                          QStringLiteral("--sessions"), m_dir.filePath(QStringLiteral("sessions.txt"))};
    // Both kinds of TLS need a certificate and its key, and the two must come from the same pair,
    // hence the same unknownCa choice for both.
    if (m_options.tls || m_options.implicitTls) {
        arguments << QStringLiteral("--cert")
                  << (m_options.unknownCa ? m_certificates.UnknownServerCertificate() : m_certificates.ServerCertificate())
                  << QStringLiteral("--key")
                  << (m_options.unknownCa ? m_certificates.UnknownServerKey() : m_certificates.ServerKey());
    }
    if (m_options.implicitTls)
        arguments << QStringLiteral("--implicit-tls");
    if (!m_options.user.isEmpty())
        arguments << QStringLiteral("--user") << m_options.user << QStringLiteral("--password") << m_options.password;
    if (m_options.authWithoutTls)
        arguments << QStringLiteral("--auth-plaintext");
    for (const QString& address : m_options.refuse)
        arguments << QStringLiteral("--refuse") << address;
    for (const QString& domain : m_options.refuseDomains)
        arguments << QStringLiteral("--refuse-domain") << domain;
    if (m_options.pipelining) arguments << QStringLiteral("--pipelining");
    if (m_options.requireStartTls) arguments << QStringLiteral("--require-starttls");
    if (!m_options.mailFromReply.isEmpty()) arguments << QStringLiteral("--mail-reply") << m_options.mailFromReply;
    if (!m_options.rcptReply.isEmpty()) arguments << QStringLiteral("--rcpt-reply") << m_options.rcptReply;
    if (!m_options.refuseReply.isEmpty()) arguments << QStringLiteral("--refuse-reply") << m_options.refuseReply;
    if (m_options.fqdnHelo) arguments << QStringLiteral("--fqdn-helo");
    if (m_options.smtpUtf8) arguments << QStringLiteral("--smtputf8");
    // For these two counts 0 is a value of its own and is passed on; a negative number means the
    // option is off. The delay below differs: 0 there means no delay, so the argument is left out.
    if (m_options.dieAfter >= 0)
        arguments << QStringLiteral("--die-after") << QString::number(m_options.dieAfter);
    if (m_options.stallAfter >= 0)
        arguments << QStringLiteral("--stall-after") << QString::number(m_options.stallAfter);
    if (m_options.answerDelayMs > 0)
        arguments << QStringLiteral("--answer-delay-ms") << QString::number(m_options.answerDelayMs);

    m_process.start(Python(), arguments);
    if (!m_process.waitForStarted(TestBudget(10000))) {
        m_error = QStringLiteral("python3 did not start: ") + m_process.errorString();
        return false;
    }
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < TestBudget(15000)) {
        QFile file(ready);
        if (file.open(QIODevice::ReadOnly)) {
            // An empty file converts to 0, which is no port, and the loop reads it again on the
            // next round.
            m_port = file.readAll().trimmed().toInt();
            if (m_port > 0)
                return true;
        }
        // A script that has already exited will not write its port any more, so waiting out the
        // rest of the budget is pointless.
        if (m_process.state() == QProcess::NotRunning)
            break;
        // Serves as the pause between two looks at the file, and ends early when the process
        // exits.
        m_process.waitForFinished(50);
    }
    m_error = QStringLiteral("the SMTP test server did not come up");
    return false;
}

// Ends the server abruptly, without the chance to finish its sessions that terminate in
// StopProcess gives. The files it has written stay readable, so the counts and envelopes can still
// be asked for afterwards.
void SmtpTestServer::Kill() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(5000);
}

// Counts the sessions opened so far, or with ended those that have closed. With three "opened"
// lines and two "closed" lines in the record, the answers are 3 and 2, so one session is still
// open.
int SmtpTestServer::CountSessions(bool ended) const {
    return CountSessionLines(ended ? QByteArrayLiteral("closed\n") : QByteArrayLiteral("opened\n"));
}

int SmtpTestServer::MailCommands() const { return CountSessionLines(QByteArrayLiteral("mail\n")); }

// Counts how often the text occurs in the sessions file, read anew on each call. The callers
// include the line end in the text, so a line counts only once it has been written to its end.
// Without a file the count is 0.
int SmtpTestServer::CountSessionLines(const QByteArray& line) const {
    QFile file(m_dir.filePath(QStringLiteral("sessions.txt")));
    if (!file.open(QIODevice::ReadOnly)) return 0;
    return int(file.readAll().count(line));
}

// Parses the whole record on each call, one JSON object per line, in the order written. The empty
// piece that split leaves after the last line end is skipped. A caller that polls for a number of
// messages does less work with EnvelopeCount.
QList<QJsonObject> SmtpTestServer::Envelopes() const {
    QList<QJsonObject> result;
    QFile file(m_dir.filePath(QStringLiteral("envelopes.jsonl")));
    if (!file.open(QIODevice::ReadOnly))
        return result;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.trimmed().isEmpty())
            result.append(QJsonDocument::fromJson(line).object());
    }
    return result;
}

// Counts the recorded envelopes without parsing them, reading only what was added since the last
// call. m_countedBytes stands just after the last line end counted, and m_counted holds the total
// up to there; both change although the method is const. When the file cannot be read, the earlier
// total is returned.
qsizetype SmtpTestServer::EnvelopeCount() const {
    QFile file(m_dir.filePath(QStringLiteral("envelopes.jsonl")));
    if (!file.open(QIODevice::ReadOnly) || !file.seek(m_countedBytes)) return m_counted;
    const QByteArray more = file.readAll();
    // A line still being written counts once it ends.
    const qsizetype whole = more.lastIndexOf('\n') + 1;
    // A line end counts only when something other than a line end precedes it, so blank lines add
    // nothing. If the new bytes are "{a}\n\n{b}\n{c", whole is 9 and two envelopes are added.
    for (qsizetype i = 0; i < whole; ++i)
        if (more.at(i) == '\n' && i > 0 && more.at(i - 1) != '\n') ++m_counted;
    // Only finished lines are passed over. The unfinished rest is read again next time, together
    // with what has been added to it. Without any line end, lastIndexOf gives -1, whole is 0 and
    // nothing moves.
    m_countedBytes += whole;
    return m_counted;
}

// --- SMTP (Postfix) -------------------------------------------------------------------

namespace {
// Finds the program in the system folders first, and leaves the search through PATH to QProcess
// otherwise, as Dovecot() does.
QString Postfix() {
    const QString found = QStandardPaths::findExecutable(QStringLiteral("postfix"),
                                                         {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin")});
    return found.isEmpty() ? QStringLiteral("postfix") : found;
}

// Runs "postfix -c <etc> <command>" to its end; its output on failure.
bool RunPostfix(const QString& etc, const QString& command, QString* output) {
    QProcess postfix;
    postfix.setProcessChannelMode(QProcess::MergedChannels);
    postfix.start(Postfix(), {QStringLiteral("-c"), etc, command});
    const bool ran = postfix.waitForFinished(TestBudget(30000)) && postfix.exitStatus() == QProcess::NormalExit &&
                     postfix.exitCode() == 0;
    // errorString covers the case where the program could not be started at all and so printed
    // nothing. Stop passes nullptr, as it has no use for the text.
    if (!ran && output) *output = QString::fromLocal8Bit(postfix.readAll()) + postfix.errorString();
    return ran;
}

// Reads a template from the source tree and replaces every occurrence of each placeholder, in the
// order of the list. A template that cannot be read gives an empty string, which Configure treats
// as an error.
QString FilledTemplate(const QString& name, const QList<QPair<QString, QString>>& words) {
    QFile file(QStringLiteral(ONDRELO_SOURCE_DIR "/tests/support/") + name);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    QString text = QString::fromUtf8(file.readAll());
    for (const auto& [word, value] : words) text.replace(word, value);
    return text;
}
}  // namespace

PostfixTestServer::PostfixTestServer(const Options& options) : m_options(options) {
    // Both output channels are collected together, so that Start can quote them when Postfix does
    // not come up.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // Postfix's unprivileged daemons reach their queue through this folder.
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                            QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::ExeOther);
}

PostfixTestServer::~PostfixTestServer() { Stop(); }

// Writes a complete configuration for the current m_port and has Postfix check it. Start calls it
// again for each port it tries, so all it writes must be replaceable. It needs root, because it
// gives the data folder to another user.
bool PostfixTestServer::Configure() {
    QString recipients;
    for (const QString& address : m_options.relayRefused) recipients += address + QStringLiteral(" reject_unauth_destination\n");
    for (const QString& domain : m_options.acceptedDomains) recipients += domain + QStringLiteral(" OK\n");
    const QList<QPair<QString, QString>> words = {{QStringLiteral("@BASE@"), m_dir.path()},
                                                   {QStringLiteral("@PORT@"), QString::number(m_port)},
                                                   {QStringLiteral("@SMTPUTF8@"), m_options.smtpUtf8 ? QStringLiteral("yes")
                                                                                                     : QStringLiteral("no")}};
    const QString main = FilledTemplate(QStringLiteral("postfix-main.cf.in"), words);
    const QString master = FilledTemplate(QStringLiteral("postfix-master.cf.in"), words);
    if (main.isEmpty() || master.isEmpty() || !QDir().mkpath(Etc()) || !QDir().mkpath(m_dir.filePath(QStringLiteral("queue"))) ||
        !QDir().mkpath(m_dir.filePath(QStringLiteral("data"))) || !WriteFile(Etc() + QStringLiteral("/main.cf"), main.toUtf8()) ||
        !WriteFile(Etc() + QStringLiteral("/master.cf"), master.toUtf8()) ||
        !WriteFile(Etc() + QStringLiteral("/recipients"), recipients.toUtf8())) {
        m_error = QStringLiteral("the Postfix configuration could not be written");
        return false;
    }
    // The data folder is Postfix's own user's; the queue's folders are made by "check".
    const passwd* owner = ::getpwnam("postfix");
    if (!owner || ::chown(QFile::encodeName(m_dir.filePath(QStringLiteral("data"))).constData(), owner->pw_uid, owner->pw_gid) != 0) {
        m_error = QStringLiteral("no user \"postfix\" to own the data folder (is the package postfix installed?)");
        return false;
    }
    QString output;
    // The check comes last because it needs the configuration files and folders made above, and it
    // sets up the queue's folders before the first start.
    if (!RunPostfix(Etc(), QStringLiteral("check"), &output)) {
        m_error = QStringLiteral("postfix check failed: ") + output;
        return false;
    }
    return true;
}

// Makes up to three attempts, each with a new port and a configuration written for it. Success
// means that Postfix has sent its greeting, not merely that the process runs.
bool PostfixTestServer::Start() {
    if (::geteuid() != 0) {
        m_error = QStringLiteral("Postfix runs only as root (its master process changes to its own users)");
        return false;
    }
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    // Postfix binds the port itself: a port free a moment ago may be taken meanwhile by
    // another test, so a start that meets that tries another one.
    for (int attempt = 0; attempt < 3; ++attempt) {
        {
            // The inner block ends the socket's life, and with it the hold on the port, before
            // Postfix is started and needs to bind it.
            LoopbackSocket free;
            m_port = free.Port();
        }
        if (m_port <= 0 || !Configure()) return false;
        // start-fg keeps the command in the foreground for as long as Postfix runs, so the state
        // of m_process tells whether the server is still there.
        m_process.start(Postfix(), {QStringLiteral("-c"), Etc(), QStringLiteral("start-fg")});
        if (!m_process.waitForStarted(TestBudget(10000))) {
            m_error = QStringLiteral("postfix did not start: ") + m_process.errorString();
            return false;
        }
        if (WaitForGreeting(TestBudget(20000))) return true;
        // Stopping first means the output read below includes what was said up to the end, and
        // frees m_process for another start.
        Stop();
        const QString said = QString::fromLocal8Bit(m_process.readAll()) + Log();
        m_error = QStringLiteral("Postfix did not come up: ") + said;
        // Only a port conflict is worth another attempt with another port; any other text, such as
        // a configuration error, is reported at once.
        if (!said.contains(QStringLiteral("Address already in use"))) return false;
    }
    return false;
}

void PostfixTestServer::Stop() {
    // Reached on a failed start and from the destructor too, when Postfix may already be gone or
    // may never have run.
    if (m_process.state() == QProcess::NotRunning) return;
    // The master runs in a session of its own: "stop" ends it and its daemons, and then
    // the script that waits for it.
    (void)RunPostfix(Etc(), QStringLiteral("stop"), nullptr);
    // Escalates in steps: an orderly stop, then abort when that takes too long, then terminating
    // or killing the foreground script itself.
    if (!m_process.waitForFinished(TestBudget(15000))) {
        (void)RunPostfix(Etc(), QStringLiteral("abort"), nullptr);
        StopProcess(m_process);
    }
}

// Connects again and again until a complete greeting line arrives, since Postfix opens the port
// itself and connections are refused until then. Returns false as soon as the process has ended,
// so that Start does not sit out the whole timeout.
bool PostfixTestServer::WaitForGreeting(int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        if (m_process.state() == QProcess::NotRunning) return false;
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(m_port));
        if (socket.waitForConnected(1000)) {
            QByteArray greeting;
            // The greeting may arrive in pieces, so they are collected up to the first line end.
            // The loop also ends when the time is up or the server closes the connection.
            while (!greeting.contains('\n') && timer.elapsed() < timeoutMs && socket.state() == QAbstractSocket::ConnectedState)
                if (socket.waitForReadyRead(100)) greeting += socket.readAll();
            socket.write("QUIT\r\n");
            // abort discards whatever has not been sent, so QUIT must leave the buffer first.
            socket.waitForBytesWritten(1000);
            socket.abort();
            // A connection that brought anything else, or nothing, is not enough; the next round
            // tries a new one.
            if (greeting.startsWith("220 ")) return true;
        }
        m_process.waitForFinished(100);
    }
    return false;
}

// Reads the log file from the start on each call; empty as long as there is none.
QString PostfixTestServer::Log() const {
    QFile file(m_dir.filePath(QStringLiteral("maillog")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QStringList PostfixTestServer::Rejected() const {
    static const QRegularExpression rejection(QStringLiteral("NOQUEUE: reject: RCPT from .* to=<([^>]*)>"));
    QStringList addresses;
    for (const QString& line : Log().split(u'\n')) {
        const QRegularExpressionMatch match = rejection.match(line);
        if (match.hasMatch()) addresses << match.captured(1);
    }
    return addresses;
}

// --- POP3 (Dovecot) --------------------------------------------------------------------

Pop3TestServer::Pop3TestServer(const TestCertificates& certificates, bool unknownCa)
    : m_certificates(certificates), m_unknownCa(unknownCa) {
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // Dovecot's login and mail processes run unprivileged when the tests run as root:
    // they must reach the folder, and the mail user must own the Maildirs.
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                            QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::ExeOther);
    if (::geteuid() == 0) {
        // As root, the mail processes get the unprivileged user dovenull, or nobody where that one
        // does not exist. Start refuses to go on while m_mailUid is negative.
        const passwd* user = ::getpwnam("dovenull");
        if (!user)
            user = ::getpwnam("nobody");
        if (user) {
            m_mailUid = static_cast<int>(user->pw_uid);
            m_mailGid = static_cast<int>(user->pw_gid);
        }
    } else {
        // Without root no process can change its user, so the mail processes run as the user of
        // the tests.
        m_mailUid = static_cast<int>(::geteuid());
        m_mailGid = static_cast<int>(::getegid());
    }
}

Pop3TestServer::~Pop3TestServer() { Stop(); }

void Pop3TestServer::Stop() { StopProcess(m_process); }

QString Pop3TestServer::Home(const QString& user) const { return m_dir.filePath(QStringLiteral("home/") + user); }

// Adds a line "name:{PLAIN}password" to the list and creates the three folders that make up a
// Maildir. The list reaches Dovecot's password file only in Start, so users must be added before
// it.
void Pop3TestServer::AddUser(const QString& name, const QString& password) {
    m_users << name + QStringLiteral(":{PLAIN}") + password;
    for (const char* sub : {"new", "cur", "tmp"})
        QDir().mkpath(Home(name) + QStringLiteral("/Maildir/") + QLatin1String(sub));
}

// Delivers a message straight into the user's Maildir, without any mail protocol; it works before
// Start and while Dovecot runs. The user must have been added, as AddUser makes the folders.
bool Pop3TestServer::AddMessage(const QString& user, const QByteArray& message) {
    // Time, a running number and the process id make the name unique: the first message could be
    // "1700000000.M1P4321.ondrelo-test", the next one in the same second has M2.
    const QString name = QStringLiteral("%1.M%2P%3.ondrelo-test")
                             .arg(QDateTime::currentSecsSinceEpoch())
                             .arg(++m_messageSerial)
                             .arg(QCoreApplication::applicationPid());
    const QString temporary = Home(user) + QStringLiteral("/Maildir/tmp/") + name;
    const QString final = Home(user) + QStringLiteral("/Maildir/new/") + name;
    // The message is written in tmp and then renamed into new, the Maildir way of delivery: a
    // reader that looks into new finds the file under its final name only after the writing step
    // is over.
    if (!WriteFile(temporary, message) || !QFile::rename(temporary, final))
        return false;
    // The new file belongs to the user of the tests. When that is root, the unprivileged mail
    // process could not move or delete it without this change of owner.
    if (m_mailUid >= 0)
        ChangeOwnerRecursively(Home(user), m_mailUid, m_mailGid);
    return true;
}

// Counts the messages in new and in cur, because a mail server moves a message from the first to
// the second once it has seen it. Files still in tmp are not delivered yet and do not count.
int Pop3TestServer::MessagesInMailbox(const QString& user) const {
    int count = 0;
    for (const char* sub : {"new", "cur"})
        count += static_cast<int>(QDir(Home(user) + QStringLiteral("/Maildir/") + QLatin1String(sub))
                                      .entryList(QDir::Files | QDir::NoDotAndDotDot)
                                      .size());
    return count;
}

QString Pop3TestServer::Log() const {
    QFile file(m_dir.filePath(QStringLiteral("dovecot.log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

int Pop3TestServer::EndedSessions(const QString& user) const {
    // The mail process logs "pop3(<user>)<pid><session>: Info: Disconnected: <reason> ...".
    const QString process = QStringLiteral("pop3(") + user + u')';
    int count = 0;
    for (const QString& line : Log().split(u'\n'))
        if (line.contains(process) && line.contains(QStringLiteral(": Disconnected"))) ++count;
    return count;
}

// Fills in the configuration, hands Dovecot two sockets that are already listening, and waits for
// its greeting. Because this process holds the ports from the constructor on, no other program can
// take them meanwhile, and no retry is needed as with Postfix.
bool Pop3TestServer::Start() {
    if (!m_dir.isValid() || m_mailUid < 0) {
        m_error = QStringLiteral("no temporary folder or no user for the mail processes");
        return false;
    }
    QFile templateFile(QStringLiteral(ONDRELO_SOURCE_DIR "/tests/support/dovecot.conf.in"));
    if (!templateFile.open(QIODevice::ReadOnly)) {
        m_error = QStringLiteral("dovecot.conf.in is missing");
        return false;
    }
    QString config = QString::fromUtf8(templateFile.readAll());
    // Listening begins before Dovecot exists: a connection made from here on waits in the queue
    // instead of being refused.
    if (!m_plainSocket.Listen() || !m_secureSocket.Listen()) {
        m_error = QStringLiteral("no loopback sockets for Dovecot");
        return false;
    }
    m_port = m_plainSocket.Port();
    m_securePort = m_secureSocket.Port();

    const passwd* self = ::getpwuid(::geteuid());
    const group* selfGroup = ::getgrgid(::getegid());
    // The name is copied right away, since getpwuid may reuse the memory behind self in the call
    // further down.
    const QString selfName = self ? QString::fromLocal8Bit(self->pw_name) : QStringLiteral("root");
    const QString selfGroupName = selfGroup ? QString::fromLocal8Bit(selfGroup->gr_name) : selfName;
    // Dovecot refuses to run its login processes as root.
    QString loginUser = selfName;
    if (::geteuid() == 0) {
        const passwd* unprivileged = ::getpwuid(static_cast<uid_t>(m_mailUid));
        loginUser = unprivileged ? QString::fromLocal8Bit(unprivileged->pw_name) : QStringLiteral("nobody");
    }

    // Dovecot clears the environment of the processes it starts. A clock moved for the
    // tests (libfaketime, scripts/moved-clock-check.sh) must reach all of them: a master
    // at one time and its children at another wait three minutes before starting any
    // further process ("Time moved backwards"), and log-ins time out meanwhile. The
    // moment's format goes along: without it, a moment given as epoch seconds reads as none.
    QString movedClock;
    // Builds a list of variable names, each with a space before it: with LD_PRELOAD and FAKETIME
    // set it is " LD_PRELOAD FAKETIME". Without FAKETIME it stays empty and the placeholder simply
    // vanishes.
    if (qEnvironmentVariableIsSet("FAKETIME"))
        for (const char* name : {"LD_PRELOAD", "FAKETIME", "FAKETIME_FMT", "FAKETIME_DONT_RESET",
                                 "FAKETIME_DONT_FAKE_MONOTONIC", "NO_FAKE_STAT"})
            if (qEnvironmentVariableIsSet(name)) movedClock += u' ' + QLatin1String(name);
    config.replace(QStringLiteral("@MOVED_CLOCK@"), movedClock)
        .replace(QStringLiteral("@BASE@"), m_dir.path())
        .replace(QStringLiteral("@USER@"), selfName)
        .replace(QStringLiteral("@GROUP@"), selfGroupName)
        .replace(QStringLiteral("@LOGIN_USER@"), loginUser)
        .replace(QStringLiteral("@UID@"), QString::number(m_mailUid))
        .replace(QStringLiteral("@GID@"), QString::number(m_mailGid))
        .replace(QStringLiteral("@CERT@"), m_unknownCa ? m_certificates.UnknownServerCertificate()
                                                       : m_certificates.ServerCertificate())
        .replace(QStringLiteral("@KEY@"), m_unknownCa ? m_certificates.UnknownServerKey() : m_certificates.ServerKey())
        .replace(QStringLiteral("@PORT_POP3@"), QString::number(m_port))
        .replace(QStringLiteral("@PORT_POP3S@"), QString::number(m_securePort));

    const QString configPath = m_dir.filePath(QStringLiteral("dovecot.conf"));
    QDir().mkpath(m_dir.filePath(QStringLiteral("run")));
    QDir().mkpath(m_dir.filePath(QStringLiteral("state")));
    if (!WriteFile(configPath, config.toUtf8()) ||
        !WriteFile(m_dir.filePath(QStringLiteral("passwd")), (m_users.join(u'\n') + u'\n').toUtf8())) {
        m_error = QStringLiteral("the Dovecot configuration could not be written");
        return false;
    }
    // The passwords stand in this file as plain text, so access is limited to its owner.
    QFile::setPermissions(m_dir.filePath(QStringLiteral("passwd")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QDir().mkpath(m_dir.filePath(QStringLiteral("home")));
    // The Maildirs that AddUser created belong to the user of the tests; before the first log-in
    // they must pass to the user the mail processes run as.
    ChangeOwnerRecursively(m_dir.filePath(QStringLiteral("home")), m_mailUid, m_mailGid);

    // Dovecot takes its listening sockets as systemd hands them over: descriptors 3 and 4,
    // LISTEN_FDS, and LISTEN_PID naming its own process (the shell's, which exec keeps).
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LISTEN_FDS"), QStringLiteral("2"));
    // Names inherited from the environment of the tests would describe other sockets than the two
    // passed here.
    environment.remove(QStringLiteral("LISTEN_FDNAMES"));
    m_process.setProcessEnvironment(environment);
    // The numbers are copied out so that the code below, which runs in the child between fork and
    // exec, does not touch this object.
    const int plain = m_plainSocket.Descriptor();
    const int secure = m_secureSocket.Descriptor();
    m_process.setChildProcessModifier([plain, secure] {
        // Only async-signal-safe calls here. Both go to high numbers first, so that
        // neither is overwritten when the other one already sits at 3 or 4.
        const int high1 = ::fcntl(plain, F_DUPFD, 100);
        const int high2 = ::fcntl(secure, F_DUPFD, 100);
        // The originals are closed on exec, but descriptors made by dup2 are not, so 3 and 4 stay
        // open through the shell and into Dovecot. Descriptor 3 must be the plain socket and 4 the
        // secure one. If either cannot be set up, the child exits before it runs anything.
        if (high1 < 0 || high2 < 0 || ::dup2(high1, 3) != 3 || ::dup2(high2, 4) != 4)
            ::_exit(126);
        ::close(high1);
        ::close(high2);
    });
    // The shell takes the first argument after its script as $0 and the rest as $@, so it replaces
    // itself with "dovecot -F -c <configPath>" and no path needs quoting. -F keeps Dovecot in the
    // foreground, where m_process can watch and stop it.
    m_process.start(QStringLiteral("/bin/sh"),
                    {QStringLiteral("-c"), QStringLiteral("LISTEN_PID=$$; export LISTEN_PID; exec \"$0\" \"$@\""),
                     Dovecot(), QStringLiteral("-F"), QStringLiteral("-c"), configPath});
    if (!m_process.waitForStarted(TestBudget(10000))) {
        m_error = QStringLiteral("dovecot did not start: ") + m_process.errorString();
        return false;
    }
    if (!WaitForGreeting(TestBudget(15000))) {
        m_error = QStringLiteral("dovecot did not come up: ") + QString::fromLocal8Bit(m_process.readAll()) + Log();
        return false;
    }
    // Dovecot holds the sockets now; once it stops, connections are refused.
    m_plainSocket.Close();
    m_secureSocket.Close();
    return true;
}

// The sockets accept connections before Dovecot runs (the system queues them): ready
// means a greeting from Dovecot itself.
bool Pop3TestServer::WaitForGreeting(int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    QTcpSocket socket;
    // One connection is enough, since it waits in the queue until Dovecot accepts it.
    socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(m_port));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    QByteArray greeting;
    while (!greeting.contains('\n') && timer.elapsed() < timeoutMs) {
        // If Dovecot dies, this process still holds the listening socket and the connection stays
        // open without an answer, so only the process state reveals the failure early.
        if (m_process.state() == QProcess::NotRunning)
            return false;
        if (socket.waitForReadyRead(100))
            greeting += socket.readAll();
    }
    socket.write("QUIT\r\n");
    socket.waitForBytesWritten(1000);
    socket.abort();
    // A POP3 server greets with "+OK"; a first line of any other kind, or none within the time,
    // counts as not ready.
    return greeting.startsWith("+OK");
}
