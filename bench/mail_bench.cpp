// Builds personalised messages (text + HTML body of about 5 kB each, 10 placeholders,
// 2 conditional blocks) for 10,000 profiles read from a real encrypted database and
// prints how many messages per second one core builds (including their text form): at
// least 5,000 (exit code 1 below it or when a message fails). Then the same for an HTML
// body of one 50 kB paragraph with 20 "<.FirstName>" in it, beside that text cut into 20
// paragraphs before each placeholder: the one paragraph builds at least 0.9 times as fast
// (a placeholder's cost does not grow with the text before it in its paragraph). An
// optional argument gives another number of profiles (for runs under a profiler).
#include "Limits.h"
#include "WholeTimeOut.h"
#include "sending/RecipientMessage.h"
#include "mail/PlaceholderCollection.h"
#include "mail/MailDatabases.h"
#include "database/ProgramProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {
// CPU time of this thread: the figure for "one core", undisturbed by other processes.
double CpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}
// The measured work: one message per profile, built and written out in full. Its own
// function so that profilers can be pointed at it.
constexpr double kFloorPerSecond = 5000;

[[gnu::noinline]] qint64 BuildMessages(int profiles, const QString& text, const QString& html) {
    qint64 bytes = 0;
    for (int i = 0; i < profiles; ++i) {
        const OutgoingMessage m = BuildEmailMessage(QStringLiteral("user%1@example.org").arg(i),
                                                    QStringLiteral("News for <.FirstName>"), text, html, false,
                                                    QString(), QStringLiteral("News"));
        if (m.IsNull()) {
            std::fprintf(stderr, "message %d failed: %s\n", i, qPrintable(m.ErrorText()));
            return -1;
        }
        bytes += m.ToBytes().size();
    }
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    ProgramProcess::Prepare();  // the process set up as the program sets its own
    QCoreApplication app(argc, argv);
    // A smaller count may be given for profiling runs (valgrind); the figure is for 10,000.
    const int profiles = argc > 1 ? qBound(1, QByteArray(argv[1]).toInt(), 1000000) : 10000;
    // The whole run ends within its time-out, with a failed line if it has to (WholeTimeOut.h).
    WholeTimeOut::Start(WholeTimeOut::Scaled(600, profiles, 10000));
    MailDatabases databases;
    if (!databases.Open()) {
        return Limits::SetUpFailed(QStringLiteral("databases could not be created"));
    }
    App().ConfigDetails["MailFromAddress"] = "news@example.org";
    App().ConfigDetails["MailSenderName"] = "Newsletter Team";
    App().ConfigDetails["SystemMailAccountAddress"] = "system@example.org";
    // Every command link and "X-MailerIDTag" carries its recipient's token.
    App().ConfigDetails["CommandTokenSecret"] = QByteArray(32, '\x5a').toHex();
    MailDatabases::AddLanguage("English", true, "No profile found.", "That makes no sense.");
    MailDatabases::AddList("News", "Monthly news");
    MailDatabases::AddList("Offers", "Special offers");

    if (!App().DBUserProfiles.Begin()) qFatal("the profiles could not be begun");
    for (int i = 0; i < profiles; ++i)
        MailDatabases::AddProfile(QStringLiteral("user%1@example.org").arg(i), QStringLiteral("First%1").arg(i),
                                  i % 3 ? QStringLiteral("M\u00FCller") : QString(),
                                  QStringLiteral("News,OK,2023-01-02 03:04:05|Offers,OPTOUT,2023-02-03 04:05:06|"));
    if (!App().DBUserProfiles.Commit()) qFatal("the profiles could not be committed");

    const QString filler = QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit. ").repeated(80);
    const QString text = QStringLiteral(
                             "Dear <.Salutation> <.FirstName> <.LastName>,\n"
                             "<IF <.LastName> IS EMPTY \"TRUE\" THEN>\nWe do not know your last name yet.\n<ELSE>\n"
                             "Thank you, <.LastName>.\n</IF>\n"
                             "<IF <.FirstName> CONTAINS \"1\" && <.Language> EQUAL \"English\" THEN>Lucky one!</IF>\n") +
                         filler +
                         QStringLiteral("\nYour address: <.EMailAddress>, list <.ListLabel> (<.ListDescription>) "
                                        "since <.ListJoinDate>, on <.SQLDate>.\nLeave: <.RemoveFromListLink>\n");
    const QString html = QStringLiteral("<html><body><p>") + text.toHtmlEscaped().replace("&lt;.", "<.").replace("&gt;", ">")
                             .replace("&quot;", "\"").replace("&lt;IF", "<IF").replace("&lt;ELSE>", "<ELSE>")
                             .replace("&lt;/IF>", "</IF>") +
                         QStringLiteral("</p></body></html>");

    double cpu = CpuSeconds();
    for (int i = 0; i < profiles; ++i) {
        const QString recipient = QStringLiteral("user%1@example.org").arg(i);
        RecipientData data;
        (void)ReadRecipientData(recipient, QString(), data);
        CollectPlaceholderValues(false, recipient, QStringLiteral("News"), QString(), QString(), data);
    }
    std::printf("placeholder values alone: %.0f recipients per CPU second\n", profiles / (CpuSeconds() - cpu));

    QElapsedTimer timer;
    timer.start();
    cpu = CpuSeconds();
    const qint64 bytes = BuildMessages(profiles, text, html);
    if (bytes < 0) {
        Limits::Holds(QStringLiteral("messages built"), false, QStringLiteral("one failed"), QStringLiteral("all"));
        return Limits::Exit();
    }
    const double cpuSeconds = CpuSeconds() - cpu;
    const double seconds = timer.nsecsElapsed() / 1e9;
    std::printf("bodies: %lld + %lld characters; %d messages (%.1f kB each) in %.2f s CPU (%.2f s wall)\n",
                static_cast<long long>(text.size()), static_cast<long long>(html.size()), profiles,
                bytes / 1024.0 / profiles, cpuSeconds, seconds);
    Limits::AtLeast(QStringLiteral("messages built per second on one core"), profiles / cpuSeconds, kFloorPerSecond,
                    "messages/s", 0, Limits::Load());

    // One long paragraph against the same text in 20 paragraphs, in turns (each figure the
    // median of three runs, so that both meet the same load).
    const QString sentence = QStringLiteral("Spring news from the bakery: fresh bread every morning. ");
    QString paragraph, paragraphs;
    for (int i = 0; i < 20; ++i) {
        const QString stretch = sentence.repeated(2560 / int(sentence.size()) + 1).left(2560);
        paragraph += stretch + QStringLiteral("<.FirstName> ");
        paragraphs += stretch + QStringLiteral("</p><p><.FirstName> ");
    }
    const auto page = [](const QString& body) { return QStringLiteral("<html><body><p>") + body + QStringLiteral("</p></body></html>"); };
    const int longProfiles = qMax(1, profiles / 10);
    std::vector<double> oneRates, cutRates;
    for (int turn = 0; turn < 3; ++turn) {
        for (const bool one : {true, false}) {
            const double started = CpuSeconds();
            if (BuildMessages(longProfiles, QStringLiteral("Hello <.FirstName>"), page(one ? paragraph : paragraphs)) < 0)
                return Limits::SetUpFailed(QStringLiteral("a message of the long paragraph failed"));
            (one ? oneRates : cutRates).push_back(longProfiles / (CpuSeconds() - started));
        }
    }
    const double oneRate = Limits::Median(oneRates), cutRate = Limits::Median(cutRates);
    std::printf("HTML body of %lld characters: one paragraph %.0f, 20 paragraphs %.0f messages per CPU second\n",
                static_cast<long long>(page(paragraph).size()), oneRate, cutRate);
    Limits::AtLeast(QStringLiteral("one 50 kB paragraph with 20 placeholders against 20 paragraphs"), oneRate / cutRate,
                    0.9, "times", 2, Limits::Load());
    return Limits::Exit();
}
