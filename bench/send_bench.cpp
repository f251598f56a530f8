// Sends 10,000 personalised messages through the real send engine and SMTP socket,
// from real encrypted database files in a temporary home, into a minimal SMTP sink on
// loopback (C++, no TLS), and prints the send rate, the share of the engine's
// bookkeeping and its cost per recipient at 1,000 and 10,000 recipients (the medians of six
// sends to 1,000 and three to 10,000, taken in turns: one send to 1,000 lasts a third of a
// second, and its cost per recipient alone ranged 38-69 us on a loaded machine). A Python
// smtplib merge into the same sink is the peer figure ("--no-peer" leaves it out). A timer
// on the window's thread watches each send, its end included: the longest gap between two
// of its ticks is the longest pause the window would show. Limits (one line each, Limits.h;
// exit code 1 past one): a send rate of at least 2,000 messages a second (the median of the
// sends to 10,000), the bookkeeping per recipient at 10,000 at most 1.5 times that at 1,000,
// every pause under 250 ms (the longest of all sends of a size) and
// every send complete. The bookkeeping's share of the send time is a figure without a
// limit: it is the per-recipient cost times the rate, and grows as sending gets faster.
#include "Limits.h"
#include "WholeTimeOut.h"
#include "LoopGaps.h"
#include "SmtpSink.h"
#include "mail/MailDatabases.h"
#include "database/ProgramProcess.h"
#include "sending/SendJournal.h"
#include "sending/SendRun.h"
#include "support/ProfileRowsByHand.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
QString Body(int kilobytes) {
    QString text = QStringLiteral("Dear <.FirstName> <.LastName>, your code is <.CouponCode>.\n");
    while (text.size() < kilobytes * 1024) text += QStringLiteral("Spring news from the bakery: fresh bread every morning.\n");
    return text;
}

struct Figures {
    double seconds = 0;
    double bookkeepingSeconds = 0;
    double longestPauseMs = 0;
    double mostCpuInPauseMs = 0;
    bool ok = false;
};

Figures SendTo(int recipients, SmtpSink& sink, const QString& id) {
    if (!ProfileRowsByHand::Exec(App().DBUserProfiles, QStringLiteral("DELETE FROM UserProfiles")) ||
        !App().DBUserProfiles.Begin())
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
    LoopGaps gaps;
    gaps.Start();
    const EngineStatus status = run.Go(request);
    // The socket's QUIT is answered before the next client is served.
    WaitUntil([&run] { return !run.socket.IsConnected(); }, 10000);
    gaps.Stop();
    f.seconds = double(wall.nsecsElapsed()) / 1e9;
    f.longestPauseMs = gaps.LongestWallMs();
    f.mostCpuInPauseMs = gaps.MostCpuMs();
    f.bookkeepingSeconds = double(run.engine.BookkeepingNanoseconds()) / 1e9;
    const QString state =
        App().DBMailArchive.SelectValue(QStringLiteral("SELECT MailingStatus FROM Archive WHERE Identifier = ?"), {id}).toString();
    // Each send's own figures (indented: no limit line).
    std::printf("  send to %d: %.2f s, bookkeeping %.1f us a recipient\n", recipients, f.seconds,
                f.bookkeepingSeconds * 1e6 / recipients);
    f.ok = status == EngineStatus::Finished && state == u"OK" && sink.Distinct() == size_t(recipients);
    if (!f.ok)
        QTextStream(stdout) << "run failed: status " << StatusNumber(status) << ", row " << state << ", distinct " << sink.Distinct() << Qt::endl;
    return f;
}

// The sends of one size as one: each figure the median of the sends' (the bookkeeping and
// the time as one send's), the pauses the longest of all, complete when every one was.
Figures Typical(const std::vector<Figures>& sends) {
    std::vector<double> seconds, bookkeeping;
    Figures typical;
    typical.ok = !sends.empty();
    for (const Figures& f : sends) {
        seconds.push_back(f.seconds);
        bookkeeping.push_back(f.bookkeepingSeconds);
        typical.longestPauseMs = std::max(typical.longestPauseMs, f.longestPauseMs);
        typical.mostCpuInPauseMs = std::max(typical.mostCpuInPauseMs, f.mostCpuInPauseMs);
        typical.ok = typical.ok && f.ok;
    }
    typical.seconds = Limits::Median(seconds);
    typical.bookkeepingSeconds = Limits::Median(bookkeeping);
    return typical;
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
    ProgramProcess::Prepare();  // the process set up as the program sets its own
    QCoreApplication app(argc, argv);
    // The whole run ends within its time-out, with a failed line if it has to (WholeTimeOut.h).
    WholeTimeOut::Start(600);
    InitializeMailLibrary();
    TestHome home;
    MailDatabases databases;
    if (!databases.Open() || !SendJournal::Open(App().DatabaseKey))
        return Limits::SetUpFailed(QStringLiteral("the databases or the send journal"));
    MailDatabases::AddLanguage(QStringLiteral("English"), true, QStringLiteral("x"), QStringLiteral("y"));
    MailDatabases::AddList(QStringLiteral("News"), QStringLiteral("News"));
    App().ConfigDetails[QStringLiteral("SMTPConnectionMethod")] = 0;
    App().ConfigDetails[QStringLiteral("SMTPUserName")] = QString();
    SmtpSink sink;

    // Each size sent several times, its figures the medians, and the sizes taken in turns:
    // the bookkeeping is timed by the clock, so a send's figure holds the waits for a
    // processor that the machine's load made it then, and one short send or a run of them
    // alone met a load of its own.
    constexpr int kRounds = 3;
    std::vector<Figures> smalls, larges;
    for (int round = 0; round < kRounds; ++round) {
        smalls.push_back(SendTo(1000, sink, QStringLiteral("BENCH1000x%1").arg(2 * round)));
        larges.push_back(SendTo(10000, sink, QStringLiteral("BENCH10000x%1").arg(round)));
        smalls.push_back(SendTo(1000, sink, QStringLiteral("BENCH1000x%1").arg(2 * round + 1)));
    }
    const Figures small = Typical(smalls), large = Typical(larges);
    QTextStream out(stdout);
    if (!app.arguments().contains(QStringLiteral("--no-peer")))
        out << "python smtplib: " << qRound(PythonRate(sink.Port(), 2000)) << " messages/s" << Qt::endl;
    out << "bookkeeping: " << QString::number(100.0 * large.bookkeepingSeconds / large.seconds, 'f', 1) << " % of send time"
        << Qt::endl;
    out.flush();
    Limits::Holds(QStringLiteral("sends complete"), small.ok && large.ok, QStringLiteral("one failed"),
                  QStringLiteral("every recipient reached, the row settled OK"));
    Limits::AtLeast(QStringLiteral("send rate at 10000"), 10000 / large.seconds, 2000, "messages/s", 0, Limits::Load());
    const double perSmall = small.bookkeepingSeconds * 1e6 / 1000, perLarge = large.bookkeepingSeconds * 1e6 / 10000;
    Limits::AtMost(QStringLiteral("bookkeeping per recipient at 10000 over that at 1000"), perLarge / perSmall, 1.5, "", 2,
                   QStringLiteral("%1 us at 10000, %2 us at 1000").arg(perLarge, 0, 'f', 1).arg(perSmall, 0, 'f', 1));
    for (const auto& [count, figures] : {std::pair{1000, &small}, std::pair{10000, &large}})
        Limits::StopUnder(QStringLiteral("longest window pause at %1").arg(count), figures->longestPauseMs,
                          figures->mostCpuInPauseMs, LoopGaps::kLimitMs, Limits::Load());
    return Limits::Exit();
}
