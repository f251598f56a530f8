// Sends 10,000 personalised messages through the real send engine and SMTP socket,
// from real encrypted database files in a temporary home, into a minimal SMTP sink on
// loopback (C++, no TLS), and prints the send rate, the share of the engine's
// bookkeeping and its cost per recipient at 1,000 and 10,000 recipients. A Python
// smtplib merge into the same sink is the peer figure.
#include "mail/MailDatabases.h"
#include "sending/SendJournal.h"
#include "sending/SendRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <arpa/inet.h>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <set>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {
// A minimal SMTP responder: one connection at a time, every command answered at once.
class SmtpSink {
public:
    SmtpSink() {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_listen, 8);
        socklen_t length = sizeof address;
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~SmtpSink() {
        m_stop = true;
        ::shutdown(m_listen, SHUT_RDWR);
        ::close(m_listen);
        m_thread.join();
    }
    int Port() const { return m_port; }
    size_t Distinct() {
        std::lock_guard lock(m_mutex);
        return m_recipients.size();
    }
    void Clear() {
        std::lock_guard lock(m_mutex);
        m_recipients.clear();
    }

private:
    void Serve() {
        while (!m_stop) {
            const int client = ::accept(m_listen, nullptr, nullptr);
            if (client < 0) return;
            int one = 1;
            ::setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            Talk(client);
            ::close(client);
        }
    }
    static void Say(int fd, const char* text) { (void)!::write(fd, text, strlen(text)); }
    void Talk(int fd) {
        Say(fd, "220 sink ESMTP\r\n");
        std::string buffer;
        bool inData = false;
        char chunk[65536];
        for (;;) {
            const ssize_t n = ::read(fd, chunk, sizeof chunk);
            if (n <= 0) return;
            buffer.append(chunk, size_t(n));
            for (;;) {
                if (inData) {
                    const size_t end = buffer.find("\r\n.\r\n");
                    if (end == std::string::npos) break;
                    buffer.erase(0, end + 5);
                    inData = false;
                    Say(fd, "250 OK queued\r\n");
                    continue;
                }
                const size_t eol = buffer.find("\r\n");
                if (eol == std::string::npos) break;
                const std::string line = buffer.substr(0, eol);
                buffer.erase(0, eol + 2);
                std::string verb = line.substr(0, 4);
                for (char& ch : verb) ch = char(toupper(static_cast<unsigned char>(ch)));
                if (verb == "EHLO" || verb == "HELO") Say(fd, "250-sink\r\n250-8BITMIME\r\n250-PIPELINING\r\n250 SIZE 100000000\r\n");
                else if (verb == "RCPT") {
                    const size_t open = line.find('<'), close = line.find('>');
                    std::lock_guard lock(m_mutex);
                    m_recipients.insert(line.substr(open + 1, close - open - 1));
                    Say(fd, "250 OK\r\n");
                } else if (verb == "DATA") {
                    inData = true;
                    Say(fd, "354 go on\r\n");
                } else if (verb == "QUIT") {
                    Say(fd, "221 bye\r\n");
                    return;
                } else Say(fd, "250 OK\r\n");
            }
        }
    }
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::set<std::string> m_recipients;
};

QString Body(int kilobytes) {
    QString text = QStringLiteral("Dear <.FirstName> <.LastName>, your code is <.CouponCode>.\n");
    while (text.size() < kilobytes * 1024) text += QStringLiteral("Spring news from the bakery: fresh bread every morning.\n");
    return text;
}

struct Figures {
    double seconds = 0;
    double bookkeepingSeconds = 0;
    bool ok = false;
};

Figures SendTo(int recipients, SmtpSink& sink, const QString& id) {
    if (!App().DBUserProfiles.Exec(QStringLiteral("DELETE FROM UserProfiles")) || !App().DBUserProfiles.Begin())
        qFatal("the recipients could not be replaced");
    for (int i = 0; i < recipients; ++i)
        MailDatabases::AddProfile(QStringLiteral("r%1@example.org").arg(i), QStringLiteral("Ann"), QStringLiteral("Lee"),
                                  QStringLiteral("News,OK,2024-01-01 00:00:00|"));
    if (!App().DBUserProfiles.Commit()) qFatal("the recipients could not be committed");
    sink.Clear();
    SendRequest request;
    request.source = SendSource::Mailing;
    request.archiveId = id;
    request.subject = QStringLiteral("News for <.FirstName> <.CouponCode>");
    request.bodyText = Body(5);
    request.bodyHtml = QStringLiteral("<html><body><p>") + Body(5).toHtmlEscaped() + QStringLiteral("</p></body></html>");
    request.targetList = QStringLiteral("News");
    request.language = QStringLiteral("English");
    Run run(sink.Port());
    QElapsedTimer wall;
    wall.start();
    Figures f;
    const EngineStatus status = run.Go(request);
    // The socket's QUIT is answered before the next client is served.
    WaitUntil([&run] { return !run.socket.IsConnected(); }, 10000);
    f.seconds = double(wall.nsecsElapsed()) / 1e9;
    f.bookkeepingSeconds = double(run.engine.BookkeepingNanoseconds()) / 1e9;
    const QString state =
        App().DBMailArchive.SelectValue(QStringLiteral("SELECT MailingStatus FROM Archive WHERE Identifier = ?"), {id}).toString();
    f.ok = status == EngineStatus::Finished && state == u"OK" && sink.Distinct() == size_t(recipients);
    if (!f.ok)
        QTextStream(stdout) << "run failed: status " << StatusNumber(status) << ", row " << state << ", distinct " << sink.Distinct() << Qt::endl;
    return f;
}

double PythonRate(int port, int messages) {
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("merge.py"));
    QFile file(script);
    file.open(QIODevice::WriteOnly);
    file.write(R"(import smtplib, sys, time
from email.message import EmailMessage
port, count = int(sys.argv[1]), int(sys.argv[2])
body = "Spring news from the bakery: fresh bread every morning.\n" * 90
start = time.perf_counter()
with smtplib.SMTP("127.0.0.1", port) as s:
    for i in range(count):
        m = EmailMessage()
        m["From"] = "news@example.org"; m["To"] = "p%d@example.org" % i; m["Subject"] = "News for Ann %d" % i
        m.set_content("Dear Ann Lee, your code is %d.\n" % i + body)
        m.add_alternative("<html><body><p>Dear Ann Lee</p><p>" + body + "</p></body></html>", subtype="html")
        s.send_message(m)
print(count / (time.perf_counter() - start))
)");
    file.close();
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {script, QString::number(port), QString::number(messages)});
    python.waitForFinished(300000);
    const double rate = python.readAllStandardOutput().trimmed().toDouble();
    if (rate <= 0) QTextStream(stdout) << "python smtplib failed: " << python.readAllStandardError() << Qt::endl;
    return rate;
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    InitializeMailLibrary();
    TestHome home;
    MailDatabases databases;
    if (!databases.Open() || !SendJournal::Open(App().DatabaseKey)) return 1;
    MailDatabases::AddLanguage(QStringLiteral("English"), true, QStringLiteral("x"), QStringLiteral("y"));
    MailDatabases::AddList(QStringLiteral("News"), QStringLiteral("News"));
    App().ConfigDetails[QStringLiteral("SMTPConnectionMethod")] = 0;
    App().ConfigDetails[QStringLiteral("SMTPUserName")] = QString();
    SmtpSink sink;

    const Figures small = SendTo(1000, sink, QStringLiteral("BENCH1000"));
    const Figures large = SendTo(10000, sink, QStringLiteral("BENCH10000"));
    const double python = PythonRate(sink.Port(), 2000);
    QTextStream out(stdout);
    out << "python smtplib: " << qRound(python) << " messages/s" << Qt::endl;
    out << "send rate: " << qRound(10000 / large.seconds) << " messages/s" << Qt::endl;
    out << "bookkeeping: " << QString::number(100.0 * large.bookkeepingSeconds / large.seconds, 'f', 1) << " % of send time"
        << Qt::endl;
    out << "bookkeeping per recipient: " << QString::number(small.bookkeepingSeconds * 1e6 / 1000, 'f', 1) << " us at 1000, "
        << QString::number(large.bookkeepingSeconds * 1e6 / 10000, 'f', 1) << " us at 10000" << Qt::endl;
    return small.ok && large.ok ? 0 : 1;
}
