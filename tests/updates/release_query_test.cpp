// The release query against real web servers on loopback: every outcome with its
// result keys and log lines, the date stamp, redirects, time-outs and refused addresses.
#include "UpdatesFixture.h"
#include "support/HttpServers.h"
#include "support/LocalStamps.h"
#include "support/MailServers.h"
#include "updates/ReleaseIdentity.h"
#include "updates/ReleaseQuery.h"
#include "updates/UpdatesCheck.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

namespace {
// Entries in the form LogEntries returns, "Type | message" without what precedes them in the log.
// kSearching also marks where EntriesAfter begins, so it has to match the logged text exactly.
const QString kSearching = QStringLiteral("Info | Searching for new software releases.");
const QString kInstalled = QStringLiteral("Info | MyIdentity.UpdatesCheck: The latest software release is already installed.");
const QString kNoInfo = QStringLiteral("Warning | My server is currently not providing any update information.");
const QString kNoNetwork = QStringLiteral("Warning | No network connection available.");

// Runs one query to its end by spinning the event loop. The callback writes into locals by
// reference, so it must not run after the return; context is declared after them and is destroyed
// first. finished, if given, receives whether the callback had already run when UpdatesCheck
// returned.
Dictionary RunQuery(bool* finished = nullptr) {
    Dictionary result;
    bool done = false;
    QObject context;
    MyIdentity::UpdatesCheck(&context, [&](const Dictionary& r) {
        result = r;
        done = true;
    });
    // Never reported before UpdatesCheck returns: the caller keeps running.
    if (finished) *finished = done;
    // A query that never answers is reported as its own error, which the callers check.
    static_cast<void>(QTest::qWaitFor([&] { return done; }, TestBudget(30000)));
    // No caller expects "<no answer>", so a query that hangs fails the comparison of Error.
    if (!done) result.insert("Error", "<no answer>");
    return result;
}

// Sets an environment variable for a block and puts the former state back at its end, also when a
// failed check leaves the block early.
class ScopedEnv {
public:
    // The initialisers read the old state before the body overwrites it. qgetenv gives an empty
    // value both for an unset and for an empty variable, so m_had keeps the two apart. Only the
    // pointer to the name is stored, so the name has to outlive the object, as a literal does.
    ScopedEnv(const char* name, const QByteArray& value) : m_name(name), m_old(qgetenv(name)), m_had(qEnvironmentVariableIsSet(name)) {
        qputenv(name, value);
    }
    ~ScopedEnv() { m_had ? qputenv(m_name, m_old) : qunsetenv(m_name); }

private:
    const char* m_name;
    QByteArray m_old;
    bool m_had;
};
}  // namespace

// Each test makes an UpdatesFixture first and sets UpdateReleaseURL afterwards: the fixture's
// constructor replaces the whole of ConfigDetails and would wipe out an address set before it.
class ReleaseQueryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void identityAndComparison();
    void outcomes_data();
    void outcomes();
    void httpsWithTheTestCa();
    void refusedConnectionIsNamed();
    void silentServerTimesOut();
    void noNetworkSendsNothing();
    void plainHttpOffLoopbackRefused();
    void redirectToOtherHostRefused();
};

void ReleaseQueryTest::identityAndComparison() {
    UpdatesFixture fixture;
    QCOMPARE(ReleaseIdentity::BuiltinReleaseNumber(), QString("1988"));
    QCOMPARE(ReleaseIdentity::ProductPage(), QUrl("https://www.velmora.example/BusinessSoftware/Ondrelo/"));
    App().ConfigDetails.insert("UpdateReleaseURL", "https://updates.example:8443/product/");
    // Keeps scheme, host and port 8443 of the configured address and replaces the path /product/
    // altogether.
    QCOMPARE(ReleaseIdentity::PackageAddress("P.zip"), QUrl("https://updates.example:8443/Downloads/BusinessSoftware/Ondr/P.zip"));
    QCOMPARE(ReleaseIdentity::DigestAddress("P.zip"), QUrl("https://updates.example:8443/Downloads/BusinessSoftware/Ondr/P.zip.sha256"));
    // Compared by value, not as text, where "10000" would sort before "1988". Leading zeros do not
    // count.
    QVERIFY(ReleaseIdentity::CompareNumbers("10000", "1988") > 0);
    QVERIFY(ReleaseIdentity::CompareNumbers("01988", "1988") == 0);
    QVERIFY(ReleaseIdentity::CompareNumbers("1987", "1988") < 0);
    // Thirty digits do not fit a 64-bit integer, so the comparison must not convert the numbers to
    // one. The two values differ by one.
    QVERIFY(ReleaseIdentity::CompareNumbers("123456789012345678901234567890", "123456789012345678901234567889") > 0);
    // Unencrypted HTTP is allowed to this computer only, by IPv4 address, name or IPv6 address;
    // FTP is refused even there.
    QVERIFY(ReleaseIdentity::AddressAllowed(QUrl("http://127.0.0.1:8080/")));
    QVERIFY(ReleaseIdentity::AddressAllowed(QUrl("http://localhost/")));
    QVERIFY(ReleaseIdentity::AddressAllowed(QUrl("http://[::1]/")));
    QVERIFY(!ReleaseIdentity::AddressAllowed(QUrl("http://www.velmora.example/")));
    QVERIFY(!ReleaseIdentity::AddressAllowed(QUrl("ftp://127.0.0.1/")));
    // Blanks around the digest and a file name after it are ignored, and letters come back in
    // lower case, as in a digest computed with toHex.
    QCOMPARE(ReleaseIdentity::ParseDigest(QByteArray(" ") + QByteArray(64, 'A') + "  file.zip\n"), QByteArray(64, 'a'));
    // Exactly 64 hex digits count: 63 and 65 both give an empty result, so an overlong digest is
    // not cut to fit.
    QVERIFY(ReleaseIdentity::ParseDigest(QByteArray(63, 'a')).isEmpty());
    QVERIFY(ReleaseIdentity::ParseDigest(QByteArray(65, 'a')).isEmpty());
    QVERIFY(ReleaseIdentity::ParseDigest("not a digest").isEmpty());
}

// An empty latest stands for a missing LatestSoftwareRelease key. log holds the entries expected
// after the search line; none means that line is the last one.
void ReleaseQueryTest::outcomes_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("redirect");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("available");
    QTest::addColumn<QString>("latest");
    QTest::addColumn<QStringList>("log");

    const QStringList none;
    QTest::newRow("newer") << 200 << QByteArray("<p>Release Ondr1989 is out</p>") << false << "Success" << true << "Ondr1989" << none;
    QTest::newRow("equal") << 200 << QByteArray("Ondr1988") << false << "Success" << false << "Ondr1988" << QStringList{kInstalled};
    QTest::newRow("older") << 200 << QByteArray("x Ondr1987 y") << false << "Success" << false << "Ondr1987" << QStringList{kInstalled};
    QTest::newRow("five digits") << 200 << QByteArray("Ondr10000") << false << "Success" << true << "Ondr10000" << none;
    // The digits must be read to their end: stopping after four would give 1988 and report the
    // release as installed.
    QTest::newRow("built-in number and one digit more") << 200 << QByteArray("Ondr19880") << false << "Success" << true << "Ondr19880" << none;
    // The tag is found in another letter case but returned as the page spells it.
    QTest::newRow("other letter case") << 200 << QByteArray("oNDR1990") << false << "Success" << true << "oNDR1990" << none;
    // Three digits do not make a tag, so the search goes on to the next one.
    QTest::newRow("short tag before a full one") << 200 << QByteArray("Ondr199 and later Ondr2001") << false << "Success" << true << "Ondr2001" << none;
    // 2500 is newer, yet the first tag on the page decides.
    QTest::newRow("only the first tag counts") << 200 << QByteArray("Ondr1988 then Ondr2500") << false << "Success" << false << "Ondr1988" << QStringList{kInstalled};
    QTest::newRow("no tag") << 200 << QByteArray("<html>nothing here, Vedu1999</html>") << false << "Contents" << false << "" << QStringList{kNoInfo};
    // {place} stands for the server's host:port.
    QTest::newRow("error page without tag") << 404 << QByteArray("Not Found") << false << "Contents" << false << ""
                                            << QStringList{kNoInfo + " (HTTP status 404 from {place})"};
    // A tag in the page counts even under status 500; in the row above the status shows in the log
    // entry because no tag was found.
    QTest::newRow("error page with tag") << 500 << QByteArray("Ondr1990") << false << "Success" << true << "Ondr1990" << none;
    QTest::newRow("redirect to the page") << 200 << QByteArray("Ondr2000") << true << "Success" << true << "Ondr2000" << none;
}

void ReleaseQueryTest::outcomes() {
    QFETCH(int, status);
    QFETCH(QByteArray, page);
    QFETCH(bool, redirect);
    QFETCH(QString, error);
    QFETCH(bool, available);
    QFETCH(QString, latest);
    QFETCH(QStringList, log);

    UpdatesFixture fixture;
    HttpTestServer server;
    QVERIFY2(server.Start(), qPrintable(server.Error()));
    HttpTestServer::Answer answer;
    answer.status = status;
    answer.body = page;
    QVERIFY(server.SetAnswer("/BusinessSoftware/Ondrelo/", answer));
    QString path = "/BusinessSoftware/Ondrelo/";
    // /old/ answers with a 301 to the normal page on the same server, so the query has to follow
    // one redirect and the server sees two requests.
    if (redirect) {
        HttpTestServer::Answer move;
        move.status = 301;
        move.redirect = server.Base() + "/BusinessSoftware/Ondrelo/";
        QVERIFY(server.SetAnswer("/old/", move));
        path = "/old/";
    }
    App().ConfigDetails.insert("UpdateReleaseURL", server.Base() + path);
    // Removed first, so a stamp found later can only come from this search.
    App().ConfigDetails.remove("LastUpdateSearchDate");

    // A second of slack: a stamp kept in whole seconds, such as 10:00:05 for 10:00:05.700, would
    // otherwise lie before the start.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    // Starts as true, so the check below fails if RunQuery leaves it untouched.
    bool finishedAtOnce = true;
    const Dictionary result = RunQuery(&finishedAtOnce);
    const QDateTime after = QDateTime::currentDateTime();
    QVERIFY(!finishedAtOnce);

    QCOMPARE(result.value("Error").toString(), error);
    QCOMPARE(result.value("UpdateAvailable").toBool(), available);
    QCOMPARE(result.value("SoftwarePackage").toString(), QString("Ondr_SoftwarePackage_AppIB"));
    QCOMPARE(result.value("CurrentSoftwareRelease").toString(), QString("Vedu1988"));
    QCOMPARE(result.value("CurrentSoftwareTitleShort").toString(), QString("Ondr"));
    QCOMPARE(result.value("CurrentSoftwareReleaseNumber").toString(), QString("1988"));
    // Keys are left out rather than left empty: LatestSoftwareRelease when no tag was found, and
    // DownloadFile when there is no update.
    QCOMPARE(result.contains("LatestSoftwareRelease"), !latest.isEmpty());
    QCOMPARE(result.value("LatestSoftwareRelease").toString(), latest);
    QCOMPARE(result.contains("DownloadFile"), available);
    if (available) QCOMPARE(result.value("DownloadFile").toString(), QString("Ondr_SoftwarePackage_AppIB.zip"));

    QCOMPARE(fixture.EntriesAfter(kSearching), log.replaceInStrings("{place}", QUrl(server.Base()).authority()));
    // The search was stamped and saved silently, whatever the outcome.
    const QString stamped = App().ConfigDetails.value("LastUpdateSearchDate").toString();
    QVERIFY2(StampWithin(stamped, before, after), qPrintable(stamped));
    QVERIFY(!fixture.LogEntries().join('\n').contains("Software configuration saved"));
    // Drops the value in memory, so the reload has to bring it back from the saved settings.
    App().ConfigDetails.remove("LastUpdateSearchDate");
    QVERIFY(MyIdentity::ConfigLoad());
    QCOMPARE(App().ConfigDetails.value("LastUpdateSearchDate").toString(), stamped);
    QCOMPARE(server.Requests().count(), redirect ? 2 : 1);
}

void ReleaseQueryTest::httpsWithTheTestCa() {
    UpdatesFixture fixture;
    TestCertificates certificates;
    QVERIFY2(certificates.IsValid(), qPrintable(certificates.Error()));
    ScopedCaFile ca(certificates.CaFile());
    HttpTestServer server(&certificates);
    QVERIFY2(server.Start(), qPrintable(server.Error()));
    HttpTestServer::Answer answer;
    answer.body = "Ondr2026";
    server.SetAnswer("/BusinessSoftware/Ondrelo/", answer);
    App().ConfigDetails.insert("UpdateReleaseURL", server.Base() + "/BusinessSoftware/Ondrelo/");
    Dictionary result = RunQuery();
    QCOMPARE(result.value("Error").toString(), QString("Success"));
    QVERIFY(result.value("UpdateAvailable").toBool());

    // A peer the store does not vouch for is a network failure, its page unread.
    HttpTestServer rogue(&certificates, true);
    QVERIFY2(rogue.Start(), qPrintable(rogue.Error()));
    // The same page with its tag: had it been read, LatestSoftwareRelease would be in the result.
    rogue.SetAnswer("/BusinessSoftware/Ondrelo/", answer);
    App().ConfigDetails.insert("UpdateReleaseURL", rogue.Base() + "/BusinessSoftware/Ondrelo/");
    result = RunQuery();
    QCOMPARE(result.value("Error").toString(), QString("Network"));
    QVERIFY(!result.contains("LatestSoftwareRelease"));
    // The log keeps the network layer's number and names the cause as the mail tests do.
    const QString line = fixture.EntriesAfter(kSearching).value(0);
    // EntriesAfter starts from the last search line, so this is the entry of the second query. The
    // number is left open, yet it must not be negative, unlike the -1 of a time-out.
    QVERIFY2(QRegularExpression("^Warning \\| Network socket error\\.\\.\\. \\d+: TLS handshake failed: .+").match(line).hasMatch(),
             qPrintable(line));
    QVERIFY(result.value("ErrorCause").toString().startsWith("TLS handshake failed: "));
}

// An update server that is down: the refusal is named with the server's address.
void ReleaseQueryTest::refusedConnectionIsNamed() {
    UpdatesFixture fixture;
    LoopbackSocket closed;  // bound, not listening: a connection is refused
    QVERIFY(closed.IsValid());
    // The socket stays in scope for the whole query, so its port is held and no other program can
    // start to listen there.
    App().ConfigDetails.insert("UpdateReleaseURL", QString("http://127.0.0.1:%1/BusinessSoftware/Ondrelo/").arg(closed.Port()));
    const Dictionary result = RunQuery();
    QCOMPARE(result.value("Error").toString(), QString("Network"));
    const QString cause = QString("Connection refused by 127.0.0.1:%1").arg(closed.Port());
    QCOMPARE(result.value("ErrorCause").toString(), cause);
    QCOMPARE(fixture.EntriesAfter(kSearching), QStringList{"Warning | Network socket error... 1: " + cause});
}

void ReleaseQueryTest::silentServerTimesOut() {
    UpdatesFixture fixture;
    SilentServer silent;
    // Shortened for this test and put back before the first check, because a failed check returns
    // at once and would leave 1500 ms to later tests.
    ReleaseQuery::TransferTimeoutMs() = 1500;
    App().ConfigDetails.insert("UpdateReleaseURL", QString("http://127.0.0.1:%1/BusinessSoftware/Ondrelo/").arg(silent.Port()));
    const Dictionary result = RunQuery();
    ReleaseQuery::TransferTimeoutMs() = 45000;
    QCOMPARE(result.value("Error").toString(), QString("Network"));
    QCOMPARE(result.value("UpdateAvailable").toBool(), false);
    QVERIFY(!result.contains("LatestSoftwareRelease"));
    QVERIFY(!result.contains("DownloadFile"));
    const QStringList entries = fixture.EntriesAfter(kSearching);
    QCOMPARE(entries.size(), 1);
    QVERIFY2(QRegularExpression(QString("^Warning \\| Network socket error\\.\\.\\. -1: Time-out after \\d+ s "
                                        "\\(127\\.0\\.0\\.1:%1\\)$").arg(silent.Port()))
                 .match(entries.value(0))
                 .hasMatch(),
             qPrintable(entries.value(0)));
    QCOMPARE(silent.Accepted(), 1);
}

void ReleaseQueryTest::noNetworkSendsNothing() {
    UpdatesFixture fixture;
    HttpTestServer server;
    QVERIFY2(server.Start(), qPrintable(server.Error()));
    // The server is running and could be asked, so its empty request list at the end proves that
    // the network check came first.
    App().ConfigDetails.insert("UpdateReleaseURL", server.Base() + "/BusinessSoftware/Ondrelo/");
    {
        ScopedEnv env("ONDRELO_NETWORK_CHECK", "-1");
        const Dictionary result = RunQuery();
        QCOMPARE(result.value("Error").toString(), QString("Network"));
        QCOMPARE(result.value("UpdateAvailable").toBool(), false);
    }
    {
        // Connected, but the public host did not answer the thorough check.
        ScopedEnv env("ONDRELO_NETWORK_CHECK", "0");
        App().ConfigDetails.insert("ReliableWANCheck", true);
        QCOMPARE(RunQuery().value("Error").toString(), QString("Network"));
    }
    // Covers the second query only, since EntriesAfter starts from the last search line; the first
    // is judged by its result.
    QCOMPARE(fixture.EntriesAfter(kSearching), QStringList{kNoNetwork});
    QVERIFY(App().ConfigDetails.contains("LastUpdateSearchDate"));
    QVERIFY(server.Requests().isEmpty());
}

void ReleaseQueryTest::plainHttpOffLoopbackRefused() {
    UpdatesFixture fixture;
    // Refused before any lookup or connection: nothing leaves this computer.
    App().ConfigDetails.insert("UpdateReleaseURL", "http://www.velmora.example/BusinessSoftware/Ondrelo/");
    const Dictionary result = RunQuery();
    QCOMPARE(result.value("Error").toString(), QString("Network"));
    QCOMPARE(result.value("UpdateAvailable").toBool(), false);
    const QStringList after = fixture.EntriesAfter(kSearching);
    QCOMPARE(after.size(), 1);
    QVERIFY(after.first().startsWith("Warning | Update address refused"));
    QVERIFY(after.first().contains("http://www.velmora.example/"));
}

void ReleaseQueryTest::redirectToOtherHostRefused() {
    UpdatesFixture fixture;
    HttpTestServer server;
    QVERIFY2(server.Start(), qPrintable(server.Error()));
    HttpTestServer::Answer move;
    // The first address is on loopback and allowed; its target is plain HTTP to another host, so
    // the address rule has to be applied again to the redirect.
    move.redirect = "http://www.velmora.example/BusinessSoftware/Ondrelo/";
    server.SetAnswer("/BusinessSoftware/Ondrelo/", move);
    App().ConfigDetails.insert("UpdateReleaseURL", server.Base() + "/BusinessSoftware/Ondrelo/");
    const Dictionary result = RunQuery();
    QCOMPARE(result.value("Error").toString(), QString("Network"));
    // value(0) gives an empty string when nothing was logged, so the check fails instead of
    // reading past the end of the list.
    QVERIFY(fixture.EntriesAfter(kSearching).value(0).startsWith("Warning | Update address refused"));
}

QTEST_GUILESS_MAIN(ReleaseQueryTest)
#include "release_query_test.moc"
