// The HTML editor's link validator in a real window against real web servers on
// loopback (python's http.server, plain and over TLS with the test CA or an unknown
// one): the rows, their verdicts and colours, the requests the servers saw, at most
// four at a time, a second attempt for secure links, and closing in the middle.
#include "contentwindows/WValidateLinks.h"
#include "htmleditorwindows/WHTMLValidateLinks.h"
#include "platform/EngineStatus.h"
#include "support/HttpServers.h"
#include "support/KeptAbove.h"
#include "support/MailServers.h"
#include "support/TestHome.h"

#include <QMenuBar>
#include <QTimer>
#include <QtTest>

namespace {
// How long a check waits for an answer: shortened from 10 seconds for the test, yet far
// above the time a loopback server takes to answer even on a busy machine, so that no
// first attempt is given up while its answer is on its way (a late first request would
// race its own second attempt for an answer the server gives once).
int CheckTimeoutMs() { return TestBudget(5000); }
// A link whose answer comes well after the check has given up.
QString SlowPath() { return QStringLiteral("/_/slow/%1").arg(3 * CheckTimeoutMs()); }

// The rows as "number | result | verdict | link".
QStringList Rows(const WHTMLValidateLinks* w) {
    QStringList rows;
    const Listbox* list = w->ui().LBLinks;
    for (int row = 0; row < list->rowCount(); ++row)
        rows << QStringLiteral("%1 | %2 | %3 | %4")
                    .arg(list->item(row, 0)->text(), list->item(row, 1)->text(),
                         list->item(row, 1)->data(Qt::UserRole).toString(), list->item(row, 2)->text());
    return rows;
}

// Counts the children an object gets.
struct ChildCount : QObject {
    int added = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ChildAdded) ++added;
        return false;
    }
};
bool Finished(const WHTMLValidateLinks* w) {
    return w->ThreadVerifyLinks()->Progress.status == EngineStatus::LinksChecked &&
           !w->TimerVerifyLinks()->isActive();
}
}  // namespace

class LinkValidationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void openedWindow();
    void resultsOfRealServers();
    void fourAtATime();
    void closingStopsEverything();
    void entryPointWaitsForTheClose();
    void oneWindowPerCaller();
    void eachValidatorKeepsItsOwnEndings_data();
    void eachValidatorKeepsItsOwnEndings();

private:
    TestHome m_home;
    TestCertificates m_certificates;
    QWidget* m_caller = nullptr;
};

void LinkValidationTest::initTestCase() {
    HttpTestServer::BypassProxies();
    QVERIFY2(m_certificates.IsValid(), qPrintable(m_certificates.Error()));
    WHTMLValidateLinks::CheckOptions().timeoutMs = CheckTimeoutMs();
}

void LinkValidationTest::init() {
    m_caller = new QWidget;
    m_caller->resize(800, 600);
    m_caller->show();
}

void LinkValidationTest::cleanup() {
    delete m_caller;  // with it the validator shown over it
    m_caller = nullptr;
}

void LinkValidationTest::openedWindow() {
    WHTMLValidateLinks* w = WHTMLValidateLinks::instance(m_caller);
    w->show();  // the list's Open handler sets the headings
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->windowTitle(), QStringLiteral("Ondrelo | Hyperlink Validator"));
    const Listbox* list = w->ui().LBLinks;
    QCOMPARE(list->columnCount(), 3);
    QCOMPARE(list->horizontalHeaderItem(0)->text(), QStringLiteral("No."));
    QCOMPARE(list->horizontalHeaderItem(1)->text(), QStringLiteral("Result (status code)"));
    QCOMPARE(list->horizontalHeaderItem(2)->text(), QStringLiteral("URL"));
    QCOMPARE(w->ui().BBCancelClose->text(), QStringLiteral("Cancel"));
    QVERIFY(!w->ui().PWTaskRunning->isVisible());
    QCOMPARE(w->Form()->size(), QSize(550, 357));
    w->resize(100, 100);
    QTRY_COMPARE(w->Form()->size(), QSize(550, 357));  // it only grows
}

void LinkValidationTest::resultsOfRealServers() {
    HttpTestServer plain;
    QVERIFY(plain.AddFile(QStringLiteral("page.html"), "<p>page</p>"));
    QVERIFY(plain.AddFile(QStringLiteral("folder/index.html"), "<p>folder</p>"));
    QVERIFY2(plain.Start(), qPrintable(plain.Error()));
    HttpTestServer secure(&m_certificates);
    QVERIFY(secure.AddFile(QStringLiteral("page.html"), "<p>secure</p>"));
    QVERIFY2(secure.Start(), qPrintable(secure.Error()));
    HttpTestServer rogue(&m_certificates, true);
    QVERIFY2(rogue.Start(), qPrintable(rogue.Error()));
    const ScopedCaFile ca(m_certificates.CaFile());
    const LoopbackSocket refusing;  // bound, not listening
    const QString p = plain.Base(), s = secure.Base(), r = rogue.Base();
    const QString closed = QStringLiteral("http://127.0.0.1:%1/x").arg(refusing.Port());

    WHTMLValidateLinks* w = WHTMLValidateLinks::instance(m_caller);
    w->Open(m_caller, {p + "/page.html.", p + "/_/status/204", p + "/folder\">", p + "/missing.html",
                       p + "/_/status/500", p + SlowPath(), p.mid(7) + "/page.html", "ftp://files.example/a",
                       closed, s + "/_/once/503/a", s + "/page.html", s + "/_/status/404", r + "/page.html",
                       p + "/page.html"});
    QCOMPARE(w->windowModality(), Qt::WindowModal);
    QCOMPARE(w->parentWidget(), m_caller);
    QCOMPARE(KeptAbove(w), w->parentWidget());
    QCOMPARE(w->ui().STStatus->text(), QStringLiteral("Validating links. Please be patient..."));
    QTRY_VERIFY(w->ui().PWTaskRunning->isVisible());
    QVERIFY(Rows(w).isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(Finished(w), 60000);

    QStringList plainRows = {
        closed + " | Timeout | TIMEOUT",
        "ftp://files.example/a | Error | FALSE",
        p + SlowPath() + " | Timeout | TIMEOUT",
        p + "/_/status/204 | Okay (204) | TRUE",
        p + "/_/status/500 | Error (500) | FALSE",
        p + "/folder | Okay (301) | TRUE",
        p + "/missing.html | Error (404) | FALSE",
        p + "/page.html | Okay (200) | TRUE",
    };
    QStringList secureRows = {
        r + "/page.html | Timeout | TIMEOUT",
        s + "/_/once/503/a | Okay (200) | TRUE",
        s + "/_/status/404 | Error (404) | FALSE",
        s + "/page.html | Okay (200) | TRUE",
    };
    const auto byLink = [](const QString& a, const QString& b) { return a.section(" | ", 0, 0) < b.section(" | ", 0, 0); };
    std::sort(plainRows.begin(), plainRows.end(), byLink);
    std::sort(secureRows.begin(), secureRows.end(), byLink);
    QStringList expected;
    int number = 0;
    for (const QString& row : plainRows + secureRows) {
        const QStringList parts = row.split(" | ");
        expected << QStringLiteral("%1 | %2 | %3 | %4").arg(++number).arg(parts[1], parts[2], parts[0]);
    }
    QCOMPARE(Rows(w), expected);

    // The verdicts' colours, and the finished state.
    QCOMPARE(WValidateLinks::VerdictColour(QStringLiteral("TRUE")), QColor(0x00, 0x99, 0x72));
    QCOMPARE(WValidateLinks::VerdictColour(QStringLiteral("FALSE")), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(WValidateLinks::VerdictColour(QStringLiteral("TIMEOUT")), QColor(0x60, 0x60, 0x60));
    QCOMPARE(w->ui().STStatus->text(), QStringLiteral("The task has been successfully completed."));
    QCOMPARE(w->ui().BBCancelClose->text(), QStringLiteral("Close"));
    QVERIFY(!w->ui().PWTaskRunning->isVisible());

    // Each link once, headers only, no redirection followed; the secure links that
    // failed got exactly one more attempt, the one that answered at once none.
    QStringList seen = plain.Requests();
    seen.sort();
    QStringList expectedPlain{"HEAD " + SlowPath(), "HEAD /_/status/204", "HEAD /_/status/500", "HEAD /folder",
                              "HEAD /missing.html", "HEAD /page.html"};
    expectedPlain.sort();
    QCOMPARE(seen, expectedPlain);
    seen = secure.Requests();
    seen.sort();
    QCOMPARE(seen, (QStringList{"HEAD /_/once/503/a", "HEAD /_/once/503/a", "HEAD /_/status/404",
                                "HEAD /_/status/404", "HEAD /page.html"}));
    QVERIFY(rogue.Requests().isEmpty());  // both handshakes failed: nothing was asked
    QVERIFY(plain.PeakConcurrency() <= 4);
    QVERIFY(secure.PeakConcurrency() <= 4);

    // The button reads "Close" now and closes the window.
    QPointer<WHTMLValidateLinks> guard(w);
    w->ui().BBCancelClose->click();
    QTRY_VERIFY(guard.isNull());
}

void LinkValidationTest::fourAtATime() {
    HttpTestServer plain;
    QVERIFY2(plain.Start(), qPrintable(plain.Error()));
    QStringList links;
    for (int i = 1; i <= 10; ++i) links << plain.Base() + QStringLiteral("/_/slow/400/%1").arg(i);
    WHTMLValidateLinks* w = WHTMLValidateLinks::instance(m_caller);
    w->Open(m_caller, links);
    QTRY_VERIFY_WITH_TIMEOUT(Finished(w), 30000);
    QCOMPARE(Rows(w).size(), 10);
    QCOMPARE(plain.Requests().size(), 10);
    const int peak = plain.PeakConcurrency();
    QVERIFY2(peak >= 2 && peak <= 4, qPrintable(QString::number(peak)));
}

void LinkValidationTest::closingStopsEverything() {
    HttpTestServer plain;
    QVERIFY2(plain.Start(), qPrintable(plain.Error()));
    QStringList links;
    for (int i = 1; i <= 8; ++i) links << plain.Base() + QStringLiteral("/_/slow/1500/%1").arg(i);
    QPointer<WHTMLValidateLinks> w = WHTMLValidateLinks::instance(m_caller);
    w->Open(m_caller, links);
    QTRY_COMPARE_WITH_TIMEOUT(plain.Requests().size(), 4, 10000);
    LinkVerification* check = w->ThreadVerifyLinks();
    QPointer<LinkVerification> alive(check);
    QSignalSpy finished(check, &LinkVerification::Finished);
    // Every request of the check is an object of its own, made as the check's child: one
    // made after the cancel would be a link still asked for.
    ChildCount madeAfterCancel;
    check->installEventFilter(&madeAfterCancel);
    w->ui().BBCancelClose->click();  // "Cancel"
    QVERIFY(!check->IsRunning());
    QVERIFY(finished.isEmpty());
    QTRY_VERIFY(w.isNull());
    // The window is gone and the check with it: it can ask for nothing more, and it asked
    // for nothing after the cancel, so none of the four links still waiting was asked for.
    QVERIFY(alive.isNull());
    QCOMPARE(madeAfterCancel.added, 0);
    QTRY_COMPARE_WITH_TIMEOUT(plain.Answered(), 4, 10000);
    QCOMPARE(plain.Requests().size(), 4);
}

void LinkValidationTest::entryPointWaitsForTheClose() {
    HttpTestServer plain;
    QVERIFY2(plain.Start(), qPrintable(plain.Error()));
    QPointer<WHTMLValidateLinks> w = WHTMLValidateLinks::instance(m_caller);
    QStringList rows;
    auto* poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [&] {
        if (!w || !Finished(w)) return;
        poll->stop();
        rows = Rows(w);
        w->close();  // the title bar's close box
    });
    poll->start(20);
    QVERIFY(w->ShowMe3(m_caller, {QStringLiteral("https://localhost:1/a"), plain.Base() + "/none"}));
    delete poll;
    QTRY_VERIFY(w.isNull());
    QCOMPARE(rows, (QStringList{"1 | Error (404) | FALSE | " + plain.Base() + "/none",
                                "2 | Timeout | TIMEOUT | https://localhost:1/a"}));
}

void LinkValidationTest::oneWindowPerCaller() {
    QWidget other;
    WHTMLValidateLinks* mine = WHTMLValidateLinks::instance(m_caller);
    WHTMLValidateLinks* theirs = WHTMLValidateLinks::instance(&other);
    QVERIFY(mine != theirs);
    QCOMPARE(WHTMLValidateLinks::instance(m_caller), mine);
    delete theirs;
}

// The pages' validator and the HTML editor's clean their links up with tables of their
// own: the links checked differ where the tables do (the braces), not elsewhere.
void LinkValidationTest::eachValidatorKeepsItsOwnEndings_data() {
    QTest::addColumn<bool>("editor");
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("checked");
    QTest::newRow("editor: an opening brace goes") << true << "/a{" << "/a";
    QTest::newRow("editor: one of two closing braces goes") << true << "/a}}" << "/a}";
    QTest::newRow("pages: an opening brace stays") << false << "/a{" << "/a{";
    QTest::newRow("pages: two closing braces go") << false << "/a}}" << "/a";
    QTest::newRow("editor: an attribute's tail") << true << "/a\">" << "/a";
    QTest::newRow("pages: an attribute's tail") << false << "/a\">" << "/a";
}

void LinkValidationTest::eachValidatorKeepsItsOwnEndings() {
    QFETCH(bool, editor);
    QFETCH(QString, ending);
    QFETCH(QString, checked);
    HttpTestServer plain;
    QVERIFY2(plain.Start(), qPrintable(plain.Error()));
    QPointer<WValidateLinks> w;
    if (editor) w = WHTMLValidateLinks::instance(m_caller);
    else w = WValidateLinks::instance();
    w->Open(editor ? m_caller : nullptr, {plain.Base() + ending});
    QCOMPARE(w->MyHyperlinks, QStringList{plain.Base() + checked});
    QTRY_VERIFY_WITH_TIMEOUT(w->ThreadVerifyLinks()->Progress.status == EngineStatus::LinksChecked, 30000);
    QCOMPARE(plain.Requests().size(), 1);
    w->close();
    QTRY_VERIFY(w.isNull());
}

QTEST_MAIN(LinkValidationTest)
#include "link_validation_test.moc"
