// The link check behind the hyperlink validator: the clean-up of link endings, scheme
// completion and request order, and the verdicts of real web servers on loopback
// (python's http.server, over TLS with the test CA and with an unknown CA, and a
// server that never answers).
#include "contenttools/HeaderCheck.h"
#include "contenttools/LinkVerification.h"
#include "contenttools/UrlCleanup.h"
#include "platform/EngineStatus.h"
#include "support/EventFlush.h"
#include "support/HttpServers.h"
#include "support/MailServers.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

// Checks the link helpers on their own with tables, then runs LinkVerification against servers on
// loopback and compares both its verdicts and the requests the servers saw. RunToEnd starts a
// check, waits for its Finished signal and flattens the Repository into lines; the test for Kill
// starts the check itself, because there the signal must not come. The certificates are shared by
// the TLS servers of the test class, while checks and servers are made anew in each test that
// needs them.
Q_DECLARE_METATYPE(LinkEndings)

class LinkCheckTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void clearUpEndings_data();
    void clearUpEndings();
    void clearUpKeepsTheList();
    void schemeCompletion_data();
    void schemeCompletion();
    void requestOrder();
    void otherSchemes_data();
    void otherSchemes();
    void verdictsOfRealServers();
    void silentServerTimesOut();
    void killStopsAtOnce();
    void emptyListEndsAtOnce();

private:
    // Runs a check to its end and returns its repository as "link => value" lines.
    QStringList RunToEnd(LinkVerification& check, const QStringList& links, int limitMs = 40000);

    // The TLS servers are given a pointer to this object; as a member it outlives the servers
    // created inside a test.
    TestCertificates m_certificates;
};

void LinkCheckTest::initTestCase() {
    // Loopback only: no proxy from the environment comes between.
    HttpTestServer::BypassProxies();
    // When initTestCase fails, Qt Test runs none of the other tests, so unusable certificates show
    // up here and not as wrong verdicts later.
    QVERIFY2(m_certificates.IsValid(), qPrintable(m_certificates.Error()));
}

// Each row holds for both tables unless it names one: the pages' table tests "}" twice
// and never "{", the HTML editor's tests each brace once.
void LinkCheckTest::clearUpEndings_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("cleaned");
    QTest::addColumn<QList<LinkEndings>>("tables");
    const QList<LinkEndings> both{LinkEndings::Pages, LinkEndings::HtmlEditor};
    // The names and links go through fromUtf8 because some rows hold a euro or paragraph sign.
    const auto row = [](const char* name, const char* link, const char* cleaned, const QList<LinkEndings>& tables) {
        QTest::newRow(name) << QString::fromUtf8(link) << QString::fromUtf8(cleaned) << tables;
    };
    row("attribute tail", "http://a.example/x\">", "http://a.example/x", both);
    row("script line", "http://a.example/x);", "http://a.example/x", both);
    // Endings are tried in a fixed order, and a try removes one character from the very end. The
    // bracket comes before the full stop, so in "x)." it is not yet last when its turn comes and
    // stays. In "x);" the semicolon goes first and the bracket follows.
    row("bracket then full stop keeps the bracket", "http://a.example/x).", "http://a.example/x)", both);
    // The angle bracket has two tries, and a quote is tried after them, so all three characters
    // go.
    row("quote and two angles", "http://a.example/x'>>", "http://a.example/x", both);
    row("pages: two closing braces", "http://a.example/x}}", "http://a.example/x", {LinkEndings::Pages});
    row("pages: opening brace stays", "http://a.example/x{", "http://a.example/x{", {LinkEndings::Pages});
    // This table tries "}" once, so one of the two braces is left, where the pages' table removes
    // both.
    row("editor: one of two closing braces", "http://a.example/x}}", "http://a.example/x}", {LinkEndings::HtmlEditor});
    row("editor: opening brace goes", "http://a.example/x{", "http://a.example/x", {LinkEndings::HtmlEditor});
    row("editor: brace pair", "http://a.example/x{}", "http://a.example/x", {LinkEndings::HtmlEditor});
    row("pages: brace pair keeps the opening one", "http://a.example/x{}", "http://a.example/x{", {LinkEndings::Pages});
    // Just the end of a link is looked at; the opening quote stays.
    row("wrapped in quotes", "\"http://a.example/x\"", "\"http://a.example/x", both);
    // The blank is not among the endings and hides the full stop before it.
    row("blank at the end stays", "http://a.example/x. ", "http://a.example/x. ", both);
    row("empty stays empty", "", "", both);
    row("lone angle becomes empty", ">", "", both);
    row("euro sign", "http://a.example/x€", "http://a.example/x", both);
    row("paragraph sign", "http://a.example/x§", "http://a.example/x", both);
    row("one of each test only", "http://a.example/x..", "http://a.example/x.", both);
    row("sentence after a query", "http://a.example/?a=1&", "http://a.example/?a=1", both);
    row("inside untouched", "http://a.example/a>b", "http://a.example/a>b", both);
    row("question before comma stays", "http://a.example/x?,", "http://a.example/x?", both);
    // "?" is tried before ",". Here the question mark goes and then the comma; in "x?," above, the
    // comma is still last when "?" is tried, so the question mark stays.
    row("comma before question goes too", "http://a.example/x,?", "http://a.example/x", both);
    row("hash before dot stays", "http://a.example/x#.", "http://a.example/x#", both);
}

void LinkCheckTest::clearUpEndings() {
    QFETCH(QString, link);
    QFETCH(QString, cleaned);
    QFETCH(QList<LinkEndings>, tables);
    for (const LinkEndings table : tables) {
        // The call changes the list in place, so each table gets a fresh copy of the link.
        QStringList links{link};
        QVERIFY(ClearUpURLs(links, table));
        QCOMPARE(links, QStringList{cleaned});
    }
}

// Cleaning works entry by entry: duplicates stay, and a link that becomes empty keeps its place,
// so positions still match the original list. An empty list is accepted too.
void LinkCheckTest::clearUpKeepsTheList() {
    QStringList links{QStringLiteral("a."), QString(), QStringLiteral("a."), QStringLiteral(">")};
    ClearUpURLs(links);
    QCOMPARE(links, (QStringList{QStringLiteral("a"), QString(), QStringLiteral("a"), QString()}));
    QStringList none;
    QVERIFY(ClearUpURLs(none));
    QVERIFY(none.isEmpty());
}

void LinkCheckTest::schemeCompletion_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("requested");
    QTest::addColumn<bool>("secure");
    QTest::newRow("bare host") << "www.example.org/a" << "http://www.example.org/a" << false;
    QTest::newRow("http kept") << "http://a.example" << "http://a.example" << false;
    QTest::newRow("capital HTTP kept") << "HTTP://A.EXAMPLE" << "HTTP://A.EXAMPLE" << false;
    QTest::newRow("https kept") << "https://a.example" << "https://a.example" << true;
    QTest::newRow("mixed-case https") << "HttpS://a.example" << "HttpS://a.example" << true;
    QTest::newRow("ftp gets http in front") << "ftp://x.example" << "http://ftp://x.example" << false;
    QTest::newRow("http without slashes") << "httpserver/x" << "http://httpserver/x" << false;
    QTest::newRow("http with one slash") << "http:/x.example" << "http://http:/x.example" << false;
    QTest::newRow("https inside a query") << "x.example/?u=https://y" << "http://x.example/?u=https://y" << false;
    QTest::newRow("empty") << "" << "http://" << false;
}

void LinkCheckTest::schemeCompletion() {
    QFETCH(QString, link);
    QFETCH(QString, requested);
    QFETCH(bool, secure);
    QCOMPARE(HeaderCheck::CompleteScheme(link), requested);
    QCOMPARE(HeaderCheck::IsSecure(HeaderCheck::CompleteScheme(link)), secure);
}

void LinkCheckTest::requestOrder() {
    const QStringList order = LinkVerification::RequestOrder(
        {QStringLiteral("https://b.example"), QStringLiteral("z.example"), QStringLiteral("https://a.example"),
         QStringLiteral("http://m.example"), QStringLiteral("z.example"), QStringLiteral("http://z.example")});
    QCOMPARE(order, (QStringList{QStringLiteral("http://m.example"), QStringLiteral("http://z.example"),
                                 QStringLiteral("https://a.example"), QStringLiteral("https://b.example")}));
}

void LinkCheckTest::otherSchemes_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("other");
    QTest::newRow("ftp") << "ftp://x.example/f" << true;
    QTest::newRow("mailto") << "mailto:a@b.example" << true;
    QTest::newRow("javascript") << "JavaScript:void(0)" << true;
    QTest::newRow("http") << "HTTP://a.example" << false;
    QTest::newRow("https") << "https://a.example" << false;
    // A colon alone does not make a scheme: here a port number follows it, and in the next row it
    // stands behind a slash.
    QTest::newRow("host and port") << "localhost:8080/x" << false;
    QTest::newRow("bare host") << "www.example.org/a:b" << false;
    QTest::newRow("empty") << "" << false;
}

void LinkCheckTest::otherSchemes() {
    QFETCH(QString, link);
    QFETCH(bool, other);
    QCOMPARE(HeaderCheck::HasOtherScheme(link), other);
    // Kept unchanged among the plain links when they are refused, completed otherwise.
    QCOMPARE(LinkVerification::RequestOrder({link}, true), QStringList{other ? link : HeaderCheck::CompleteScheme(link)});
}

QStringList LinkCheckTest::RunToEnd(LinkVerification& check, const QStringList& links, int limitMs) {
    // The spy has to exist before Run, because the signal may come while Run is still working, as
    // an empty list may cause.
    QSignalSpy finished(&check, &LinkVerification::Finished);
    check.Run(links);
    // wait() looks for a further signal, so it is skipped if one has already arrived. Failures are
    // returned as a one-line list that no test expects, and the caller's comparison then reports
    // them.
    if (finished.isEmpty() && !finished.wait(TestBudget(limitMs))) return {QStringLiteral("no end")};
    if (check.Progress.status != EngineStatus::LinksChecked) return {QStringLiteral("no status")};
    QStringList lines;
    // The value already consists of the verdict text, a tab and a result word, such as "Okay
    // (200)\tTRUE".
    for (const auto& [link, value] : std::as_const(check.Repository)) lines << link + QStringLiteral(" => ") + value;
    return lines;
}

void LinkCheckTest::verdictsOfRealServers() {
    HttpTestServer plain;
    QVERIFY(plain.AddFile(QStringLiteral("page.html"), "<p>page</p>"));
    // The folder is later requested without a closing slash, which http.server answers with a
    // redirection, 301.
    QVERIFY(plain.AddFile(QStringLiteral("folder/index.html"), "<p>folder</p>"));
    QVERIFY2(plain.Start(), qPrintable(plain.Error()));
    HttpTestServer secure(&m_certificates);
    QVERIFY(secure.AddFile(QStringLiteral("page.html"), "<p>secure</p>"));
    QVERIFY2(secure.Start(), qPrintable(secure.Error()));
    // This server's certificate comes from a CA the check does not know, so the file is there but
    // must not be reached.
    HttpTestServer rogue(&m_certificates, true);
    QVERIFY(rogue.AddFile(QStringLiteral("page.html"), "<p>rogue</p>"));
    QVERIFY2(rogue.Start(), qPrintable(rogue.Error()));
    // Has to be in place before the check runs and last until it ends; the secure server's Okay
    // depends on the test CA being accepted.
    const ScopedCaFile ca(m_certificates.CaFile());
    const LoopbackSocket refusing;  // bound, not listening: connections are refused
    const int closedPort = refusing.Port();

    const QString p = plain.Base();
    const QString bare = p.mid(7);  // without "http://"
    LinkVerification check;
    // Seven links go in, with page.html twice, and six results come out. The folder link has no
    // scheme and comes back completed.
    const QStringList lines = RunToEnd(
        check, {secure.Base() + QStringLiteral("/page.html"), p + QStringLiteral("/page.html"),
                p + QStringLiteral("/missing.html"), bare + QStringLiteral("/folder"),
                rogue.Base() + QStringLiteral("/page.html"), p + QStringLiteral("/page.html"),
                QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort)});
    // A refused connection and a failed handshake give the same verdict as a server that stays
    // silent.
    const QStringList expected = {
        QStringLiteral("http://127.0.0.1:%1/x => Timeout\tTIMEOUT").arg(closedPort),
        p + QStringLiteral("/folder => Okay (301)\tTRUE"),
        p + QStringLiteral("/missing.html => Error (404)\tFALSE"),
        p + QStringLiteral("/page.html => Okay (200)\tTRUE"),
        secure.Base() + QStringLiteral("/page.html => Okay (200)\tTRUE"),
        rogue.Base() + QStringLiteral("/page.html => Timeout\tTIMEOUT"),
    };
    // Plain links first, then secure ones, each group in ascending order.
    QStringList sortedPlain = expected.mid(0, 4), sortedSecure = expected.mid(4);
    // The ports differ from run to run, so the order is worked out here instead of being written
    // down.
    std::sort(sortedPlain.begin(), sortedPlain.end());
    std::sort(sortedSecure.begin(), sortedSecure.end());
    QCOMPARE(lines, sortedPlain + sortedSecure);
    // Headers only, each link once, and the redirection was not followed.
    QCOMPARE(plain.Requests(), (QStringList{QStringLiteral("HEAD /folder"), QStringLiteral("HEAD /missing.html"),
                                            QStringLiteral("HEAD /page.html")}));
    // The HEAD request shows that the handshake went through, in contrast to the rogue server
    // below.
    QCOMPARE(secure.Requests(), QStringList{QStringLiteral("HEAD /page.html")});
    QVERIFY(rogue.Requests().isEmpty());  // the handshake failed: nothing was asked
}

void LinkCheckTest::silentServerTimesOut() {
    SilentServer silent;
    LinkVerification check;
    QElapsedTimer clock;
    clock.start();
    const QStringList lines = RunToEnd(check, {QStringLiteral("http://127.0.0.1:%1/").arg(silent.Port())});
    const qint64 elapsed = clock.elapsed();
    QCOMPARE(lines, QStringList{QStringLiteral("http://127.0.0.1:%1/ => Timeout\tTIMEOUT").arg(silent.Port())});
    // One connection means that the link is not tried again after its timeout.
    QCOMPARE(silent.Accepted(), 1);
    // The lower bound leaves one second for timer inaccuracy; the upper one adds a budget for a
    // slow machine. An earlier end would mean the link was given up for another reason than the
    // timeout.
    QVERIFY2(elapsed >= HeaderCheck::kTimeoutMs - 1000 && elapsed < HeaderCheck::kTimeoutMs + TestBudget(15000),
             qPrintable(QString::number(elapsed)));
}

void LinkCheckTest::killStopsAtOnce() {
    SilentServer silent;
    LinkVerification check;
    QSignalSpy finished(&check, &LinkVerification::Finished);
    // Two links are needed: the second one would show whether the check goes on after Kill.
    check.Run({QStringLiteral("http://127.0.0.1:%1/a").arg(silent.Port()),
               QStringLiteral("http://127.0.0.1:%1/b").arg(silent.Port())});
    // Waits until the first connection is open, so that Kill meets a request under way and not one
    // still to begin.
    QTRY_COMPARE_WITH_TIMEOUT(silent.Open(), 1, 5000);
    check.Kill();
    QVERIFY(!check.IsRunning());
    QTRY_COMPARE_WITH_TIMEOUT(silent.Open(), 0, 2000);  // the connection is given up at once
    // A check still alive would begin the next link's request as soon as the given-up one
    // had ended: once that one is gone and what it posted has run, no request is left.
    QTRY_VERIFY(check.findChildren<HeaderRequest*>().isEmpty());
    FlushEvents();
    QVERIFY(check.findChildren<HeaderRequest*>().isEmpty());
    QCOMPARE(silent.Accepted(), 1);  // the next link is never asked for
    // A killed check does not announce an end, goes back to Waiting and keeps no partial results.
    QVERIFY(finished.isEmpty());
    QVERIFY(check.Progress.status == EngineStatus::Waiting);
    QVERIFY(check.Repository.isEmpty());
}

void LinkCheckTest::emptyListEndsAtOnce() {
    LinkVerification check;
    // An empty result also proves the status: had the check not reached LinksChecked, RunToEnd
    // would have returned a line.
    QCOMPARE(RunToEnd(check, {}), QStringList());
    QVERIFY(!check.IsRunning());
}

QTEST_GUILESS_MAIN(LinkCheckTest)
#include "link_check_test.moc"
