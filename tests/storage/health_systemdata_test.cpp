// The system data report's text: sections in order, screens, network, settings with
// secrets masked, the log excerpt and the environment.
#include "settings/AppState.h"
#include "storage/MyLog.h"
#include "storage/SystemDataReport.h"
#include "support/TestHome.h"

#include <QSysInfo>
#include <QtTest>

using namespace SystemDataReport;

// Apart from the last one, the cases work on made-up input, so their expected text is the same on
// each machine. The last case collects facts from the running process and therefore looks only for
// single parts of the report.
class HealthSystemDataTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sectionsInOrderWithHeadersOnly();
    void screensAndInterfaces();
    void wanLine_data();
    void wanLine();
    void settingsSortedAndMasked();
    void logExcerptIsBounded();
    void collectedReportHidesSecretsAndNamesTheRealSystem();
};

namespace {
// Returns a new, complete set of facts on each call. A case changes just the fields it is about,
// and the rest of the report stays predictable.
Facts SampleFacts() {
    Facts facts;
    facts.now = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
    facts.operatingSystem = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    facts.programName = QStringLiteral("Ondrelo");
    facts.programSize = 12345;
    facts.programPath = QStringLiteral("/opt/ondrelo/Ondrelo");
    facts.screens = {{1920, 1080, 24}};
    facts.soundOk = true;
    facts.wanCode = 1;
    facts.interfaces = {{QStringLiteral("127.0.0.1"), QStringLiteral("00:00:00:00:00:00"), QStringLiteral("255.0.0.0")}};
    facts.settings.insert(QStringLiteral("SMTPServer"), QStringLiteral("mail.example.org"));
    facts.logReadable = true;
    facts.logTail = QStringLiteral("2026-03-04 05:06:00 | Info | Hello\n");
    facts.environment = {{QStringLiteral("HOME"), QStringLiteral("/root")}};
    return facts;
}
}  // namespace

void HealthSystemDataTest::sectionsInOrderWithHeadersOnly() {
    const QList<Piece> pieces = Build(SampleFacts());
    QStringList headers;
    // The headers compared below begin with "[", so the empty line that stands before a later
    // section in the plain text belongs to the body pieces, not to the header.
    for (const Piece& piece : pieces)
        if (piece.header) headers << piece.text;
    QCOMPARE(headers, QStringList({"[0 - Report]\n\n", "[1 - Software]\n\n", "[2 - Multimedia]\n\n",
                                   "[3 - Network]\n\n", "[4 - Software Configuration]\n\n", "[5 - Logfile]\n\n",
                                   "[6 - System Environmental Variables]\n\n"}));
    // The whole report is compared at once, which also fixes the separators between sections. The
    // date shows the padding: day 4, month 3 and hour 5 become 2026-03-04 05.
    const QString expected = QStringLiteral(
        "[0 - Report]\n\n2026-03-04 05:06:07\n\n"
        "[1 - Software]\n\nOndrelo | Vedu1988\nDebian GNU/Linux 12 (bookworm)\nOndrelo | 12345 | /opt/ondrelo/Ondrelo\n"
        "\n[2 - Multimedia]\n\nScreen: 1920 * 1080 | 24\nSound: OK\n"
        "\n[3 - Network]\n\nWAN: Yes (Code: 1)\n127.0.0.1 | 00:00:00:00:00:00 | 255.0.0.0\n"
        "\n[4 - Software Configuration]\n\nSMTPServer: mail.example.org\n"
        "\n[5 - Logfile]\n\n2026-03-04 05:06:00 | Info | Hello\n"
        "\n[6 - System Environmental Variables]\n\nHOME=/root\n\n");
    QCOMPARE(PlainText(pieces), expected);
}

void HealthSystemDataTest::screensAndInterfaces() {
    Facts facts = SampleFacts();
    // Only the first screen follows the "Screen:" label; each further one gets a line of its own
    // without it.
    facts.screens = {{1920, 1080, 24}, {1280, 1024, 32}};
    // With no interfaces the section carries a sentence in their place, still after the WAN line.
    facts.interfaces.clear();
    facts.soundOk = false;
    const QString text = PlainText(Build(facts));
    QVERIFY2(text.contains("Screen: 1920 * 1080 | 24\n1280 * 1024 | 32\nSound: ERROR\n\n[3 - Network]"), qPrintable(text));
    QVERIFY(text.contains("WAN: Yes (Code: 1)\nNo network interface detected.\n\n[4 -"));

    // Without screens the label stays, with its trailing space and nothing after it.
    facts.screens.clear();
    QVERIFY(PlainText(Build(facts)).contains("Screen: \nSound: ERROR\n"));
}

void HealthSystemDataTest::wanLine_data() {
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("line");
    // Both -1 and 0 read as "No"; the code in brackets is what tells the two cases apart.
    QTest::newRow("no connection") << -1 << "WAN: No (Code: -1)\n";
    QTest::newRow("no answer") << 0 << "WAN: No (Code: 0)\n";
    QTest::newRow("reachable") << 1 << "WAN: Yes (Code: 1)\n";
}

void HealthSystemDataTest::wanLine() {
    QFETCH(int, code);
    QFETCH(QString, line);
    Facts facts = SampleFacts();
    facts.wanCode = code;
    // The header is part of the searched text, so the WAN line must be the first one in its
    // section.
    QVERIFY(PlainText(Build(facts)).contains("[3 - Network]\n\n" + line));
}

void HealthSystemDataTest::settingsSortedAndMasked() {
    Facts facts = SampleFacts();
    // Drops the sample's mail server, so that the section holds exactly the entries below. They
    // are inserted out of order, and the report must list them by name.
    facts.settings.clear();
    facts.settings.insert("SMTPPassword", "s3cret-smtp");
    // An empty password is shown as empty, not as asterisks, so the report still tells whether one
    // is set.
    facts.settings.insert("POPPassword", "");
    facts.settings.insert("MainWindowVisibility", true);
    facts.settings.insert("POPPort", "995");
    facts.settings.insert("LanguageDefaultOptInMessageBody", "Hello,\nplease confirm.");
    // One value with several header lines, each judged by its own name. "X-Campaign" stays
    // readable, while "X-Auth-Token: tok-9" becomes "X-Auth-Token:********": the mask replaces
    // everything after the separator, the space included, but keeps the carriage return. An empty
    // secret stays empty.
    facts.settings.insert("CustomMessageHeaders", "X-Campaign=Spring\nX-Api-Key=abc123\nX-Auth-Token: tok-9\r\nX-Empty-Secret=");
    const QString text = PlainText(Build(facts));
    const QString expected = QStringLiteral(
        "[4 - Software Configuration]\n\n"
        "CustomMessageHeaders: X-Campaign=Spring\nX-Api-Key=********\nX-Auth-Token:********\r\nX-Empty-Secret=\n"
        "LanguageDefaultOptInMessageBody: Hello,\nplease confirm.\n"
        "MainWindowVisibility: True\n"
        "POPPassword: \n"
        "POPPort: 995\n"
        "SMTPPassword: ********\n"
        "\n[5 - Logfile]");
    QVERIFY2(text.contains(expected), qPrintable(text));
    QVERIFY(!text.contains("s3cret-smtp"));
    QVERIFY(!text.contains("abc123"));
    QVERIFY(!text.contains("tok-9"));
}

void HealthSystemDataTest::logExcerptIsBounded() {
    QString log;
    // The log has to be longer than kLogTailCharacters, or the size check below could not hold.
    for (int i = 0; log.size() < 5000; ++i) log += QStringLiteral("2026-03-04 05:06:07 | Info | entry %1\n").arg(i);
    QCOMPARE(Tail(log).size(), kLogTailCharacters);
    QVERIFY(log.endsWith(Tail(log)));
    QCOMPARE(Tail(QStringLiteral("short")), QStringLiteral("short"));
    // A character outside the basic plane is never cut in half.
    const QString wide = QString(u'x') + QString::fromUtf8("\xF0\x9F\x98\x80") + QString(kLogTailCharacters - 1, u'y');
    // The text has 1 + 2 + (kLogTailCharacters - 1) UTF-16 units, two more than the limit. A plain
    // cut of the last kLogTailCharacters units would begin with the second half of the emoji.
    QVERIFY(!Tail(wide).at(0).isLowSurrogate());

    Facts facts = SampleFacts();
    // The sample's logTail is still filled, but the flag decides: the error sentence stands alone
    // in the section.
    facts.logReadable = false;
    facts.logErrorCode = 2;
    const QString text = PlainText(Build(facts));
    QVERIFY(text.contains("[5 - Logfile]\n\nThe current log file could not be read (error code 2).\n\n[6 -"));
}

void HealthSystemDataTest::collectedReportHidesSecretsAndNamesTheRealSystem() {
    TestHome home;
    QVERIFY(MyLog::Rotate());
    QVERIFY(MyLog::Write("Warning", "Report test entry"));
    qputenv("ONDRELO_BUILTIN_KEY", "Builtin-Key-Value-42");
    qputenv("MY_SERVICE_PASSWORD", "env-password-77");
    // The name mixes upper and lower case, so the value stays hidden only if the match on "token"
    // ignores case or knows this spelling.
    qputenv("ACCESS_token", "env-token-88");
    qputenv("HEALTH_PLAIN_SETTING", "visible-value");
    App().ConfigDetails.insert("SMTPPassword", "config-smtp-pass");
    App().ConfigDetails.insert("POPPassword", "config-pop-pass");

    // The report is built while the variables and passwords are set, and they are removed before
    // the first check. A failed check returns from the function at once and would skip a clean-up
    // placed after it.
    const QString text = PlainText(Build(CollectFacts()));

    qunsetenv("ONDRELO_BUILTIN_KEY");
    qunsetenv("MY_SERVICE_PASSWORD");
    qunsetenv("ACCESS_token");
    qunsetenv("HEALTH_PLAIN_SETTING");
    App().ConfigDetails.clear();

    // Searches the whole report, since a secret could turn up in another section than its own. The
    // value doubles as the failure message.
    for (const char* secret : {"Builtin-Key-Value-42", "env-password-77", "env-token-88", "config-smtp-pass",
                               "config-pop-pass"})
        QVERIFY2(!text.contains(QString::fromLatin1(secret)), secret);
    QVERIFY(text.contains("ONDRELO_BUILTIN_KEY=********\n"));
    QVERIFY(text.contains("MY_SERVICE_PASSWORD=********\n"));
    // The counterpart to the masked lines: a variable with a harmless name keeps its value.
    QVERIFY(text.contains("HEALTH_PLAIN_SETTING=visible-value\n"));
    QVERIFY(text.contains("SMTPPassword: ********\n"));
    QVERIFY(text.contains("| Warning | Report test entry\n"));
    QVERIFY(text.contains("[1 - Software]\n\nOndrelo | Vedu1988\n" + QSysInfo::prettyProductName() + "\n"));
    // Reads as an implication: if the report says "Mac OS X", the real product name must contain
    // "Mac".
    QVERIFY(!text.contains("Mac OS X") || QSysInfo::prettyProductName().contains("Mac"));
}

QTEST_GUILESS_MAIN(HealthSystemDataTest)
#include "health_systemdata_test.moc"
