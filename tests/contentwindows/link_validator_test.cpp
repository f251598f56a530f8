// The hyperlink validator window against real web servers on loopback: the rows appear
// at the end only, numbered, in request order, one per link, with their verdicts and
// colours; a secure link without a valid answer is asked once more, as in the HTML
// editor's validator; closing during a check stops it at once; a second ShowMe restarts.
#include "contentwindows/WValidateLinks.h"
#include "support/HttpServers.h"
#include "support/MailServers.h"
#include "support/TestHome.h"
#include "texts/SayProject.h"

#include <QMenuBar>
#include <QtTest>

// Each test takes the window from WValidateLinks::instance(), hands it links through ShowMe and
// then polls its status text, its rows or a server's counters, because the check goes on while
// events turn. The fixture keeps one plain server running for all tests, while silent and secure
// servers belong to the test that needs them. The window is held in a QPointer, which turns null
// once the window has deleted itself. Rows() flattens the table into strings, so that a whole
// result is compared at once.
class LinkValidatorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Runs after each test, a failed one too, so that no window or running check reaches the next
    // test. Where the window is already gone the pointer is null and the delete does nothing.
    void cleanup() { delete m_window; }
    void resultsAtTheEnd();
    void secureLinksGetASecondAttempt();
    void closingStopsTheCheck();
    void secondShowMeRestarts();
    void emptyListStillEnds();
    void minimumSizeAndAnchors();

private:
    QStringList Rows(const Listbox* list) const;
    TestHome m_home;
    TestCertificates m_certificates;
    HttpTestServer m_server;
    QPointer<WValidateLinks> m_window;
};

void LinkValidatorTest::initTestCase() {
    HttpTestServer::BypassProxies();
    QVERIFY2(m_certificates.IsValid(), qPrintable(m_certificates.Error()));
    QVERIFY(m_server.AddFile(QStringLiteral("page.html"), "<p>page</p>"));
    // Asked for below as /folder, without the closing slash, which the server answers with a
    // redirect (301) that counts as a good link.
    QVERIFY(m_server.AddFile(QStringLiteral("folder/index.html"), "<p>folder</p>"));
    QVERIFY2(m_server.Start(), qPrintable(m_server.Error()));
}

// One string per row: number, result text, verdict and link, such as "1|Okay (200)|TRUE|" and the
// address. The verdict is not visible text but the result cell's UserRole data. Each of the three
// cells must hold an item, as the pointers are used unchecked.
QStringList LinkValidatorTest::Rows(const Listbox* list) const {
    QStringList rows;
    for (int r = 0; r < list->rowCount(); ++r)
        rows << list->item(r, 0)->text() + u'|' + list->item(r, 1)->text() + u'|' +
                    list->item(r, 1)->data(Qt::UserRole).toString() + u'|' + list->item(r, 2)->text();
    return rows;
}

void LinkValidatorTest::resultsAtTheEnd() {
    const QString base = m_server.Base();
    const LoopbackSocket refusing;  // bound, not listening: connections are refused
    const QString closed = QStringLiteral("http://127.0.0.1:%1/gone").arg(refusing.Port());
    SilentServer slow;  // holds the check open long enough to look at the running state
    const QString silent = QStringLiteral("http://127.0.0.1:%1/wait").arg(slow.Port());
    m_window = WValidateLinks::instance();
    // Six links go in and five rows come out: the first loses its trailing quote and bracket and
    // then equals the fifth, and the second loses its full stop.
    QVERIFY(m_window->ShowMe({base + QStringLiteral("/page.html\">"), base + QStringLiteral("/missing.html."),
                              base + QStringLiteral("/folder"), closed, base + QStringLiteral("/page.html"), silent}));
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    const auto& ui = m_window->ui();
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Ondrelo | Hyperlink Validator"));
    QVERIFY(m_window->findChild<QMenuBar*>(QStringLiteral("MenuBarMain")));
    QCOMPARE(ui.LBLinks->horizontalHeaderItem(1)->text(), QStringLiteral("Result (status code)"));
    QCOMPARE(m_window->MyHyperlinks.first(), base + QStringLiteral("/page.html"));  // cleaned up
    QCOMPARE(ui.STStatus->text(), SayProject::ValidatingLinks());
    QCOMPARE(ui.BBCancelClose->text(), QStringLiteral("Cancel"));
    QTRY_VERIFY(ui.PWTaskRunning->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(slow.Accepted(), 1, 10000);  // every other link is done by now
    QCOMPARE(ui.LBLinks->rowCount(), 0);                     // nothing shows before the end

    // The long limit leaves room for the silent server's link, which can only end by running out
    // of time.
    QTRY_COMPARE_WITH_TIMEOUT(ui.STStatus->text(), SayProject::TaskCompleted(), 30000);
    QCOMPARE(ui.STStatus->palette().color(QPalette::WindowText), QColor(0x16, 0x3E, 0xFF));
    QCOMPARE(ui.BBCancelClose->text(), QStringLiteral("Close"));
    QVERIFY(!ui.PWTaskRunning->isVisible());
    QVERIFY(!m_window->TimerVerifyLinks()->isActive());
    // Plain links in ascending order (all of them are plain here), numbered from 1.
    QList<std::pair<QString, QString>> results = {{base + QStringLiteral("/folder"), QStringLiteral("Okay (301)|TRUE")},
                                                  {base + QStringLiteral("/missing.html"), QStringLiteral("Error (404)|FALSE")},
                                                  {base + QStringLiteral("/page.html"), QStringLiteral("Okay (200)|TRUE")},
                                                  {closed, QStringLiteral("Timeout|TIMEOUT")},
                                                  {silent, QStringLiteral("Timeout|TIMEOUT")}};
    // The ports are known only at run time, so the place of the closed and silent addresses is
    // too. Pairs compare by link first, and as text: port 10000 comes before port 9000.
    std::sort(results.begin(), results.end());
    QStringList expected;
    // The number is taken before the row is appended: with an empty list the first row gets 0 + 1
    // = 1.
    for (const auto& [link, result] : results)
        expected << QString::number(expected.size() + 1) + u'|' + result + u'|' + link;
    QCOMPARE(Rows(ui.LBLinks), expected);

    // Striped rows; only the result column is coloured, by verdict.
    QCOMPARE(WValidateLinks::VerdictColour(QStringLiteral("TRUE")), QColor(0x00, 0x99, 0x72));
    QCOMPARE(WValidateLinks::VerdictColour(QStringLiteral("FALSE")), QColor(0xFF, 0x00, 0x00));
    QCOMPARE(WValidateLinks::VerdictColour(QStringLiteral("TIMEOUT")), QColor(0x60, 0x60, 0x60));
    // A selected row would be painted in the selection's colours and spoil the pixel checks.
    ui.LBLinks->clearSelection();
    // Painted once; both helpers below read this one picture, so it must be taken after the
    // selection is cleared.
    const QImage picture = ui.LBLinks->viewport()->grab().toImage();
    // Reads a point 3 pixels in from the right edge at half height, to meet the row's background.
    // A link text reaching that far would falsify it.
    const auto cellPixel = [&](int row, int column) {
        const QRect cell = ui.LBLinks->visualRect(ui.LBLinks->model()->index(row, column));
        return QColor(picture.pixel(cell.right() - 3, cell.center().y()));
    };
    QCOMPARE(cellPixel(0, 2), QColor(0xF4, 0xF4, 0xF4));
    QCOMPARE(cellPixel(1, 2), QColor(0xFF, 0xFF, 0xFF));
    // Text is smoothed, so the nearest pixel to the colour counts.
    const auto nearest = [&](int row, int column, const QColor& colour) {
        const QRect cell = ui.LBLinks->visualRect(ui.LBLinks->model()->index(row, column));
        // Larger than any possible distance, whose square is at most 3 * 255 * 255 = 195075, so
        // the first pixel always replaces it.
        int best = 1 << 30;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QColor p(picture.pixel(x, y));
                const int dr = p.red() - colour.red(), dg = p.green() - colour.green(), db = p.blue() - colour.blue();
                best = qMin(best, dr * dr + dg * dg + db * db);
            }
        // Squares suffice for finding the minimum; the root brings it to the scale of the limits
        // below. A pixel off by 30 in each channel gives the root of 2700, cut to 51, which still
        // passes as the colour.
        return int(std::sqrt(double(best)));
    };
    for (int row = 0; row < expected.size(); ++row) {
        const QString verdict = ui.LBLinks->item(row, 1)->data(Qt::UserRole).toString();
        const QColor colour = WValidateLinks::VerdictColour(verdict);
        QVERIFY2(nearest(row, 1, colour) < 60, qPrintable(QStringLiteral("row %1").arg(row)));
        // Left out for TIMEOUT because its colour is a plain grey, and the smoothed edges of dark
        // text on a light row pass through similar greys.
        if (verdict != u"TIMEOUT") QVERIFY2(nearest(row, 2, colour) > 80, qPrintable(QStringLiteral("row %1").arg(row)));
    }

    ui.BBCancelClose->click();
    QTRY_VERIFY(m_window.isNull());
}

// The once/500 path fails on its first request and succeeds afterwards, so the listed result tells
// how often a link was asked: the secure one ends at 200, the plain one stays at 500.
void LinkValidatorTest::secureLinksGetASecondAttempt() {
    HttpTestServer secure(&m_certificates);
    QVERIFY(secure.AddFile(QStringLiteral("page.html"), "<p>secure</p>"));
    QVERIFY2(secure.Start(), qPrintable(secure.Error()));
    // In place before ShowMe and kept to the end of the test: the secure links can only end with
    // Okay if the test's own certificates are accepted.
    const ScopedCaFile ca(m_certificates.CaFile());
    const QString s = secure.Base(), p = m_server.Base();
    m_window = WValidateLinks::instance();
    QVERIFY(m_window->ShowMe({s + QStringLiteral("/_/once/500/a"), s + QStringLiteral("/_/status/404"),
                              s + QStringLiteral("/page.html"), p + QStringLiteral("/_/once/500/plain")}));
    QTRY_COMPARE_WITH_TIMEOUT(m_window->ui().STStatus->text(), SayProject::TaskCompleted(), 30000);
    // The second attempt's outcome is the one listed; a plain link is asked once.
    QCOMPARE(Rows(m_window->ui().LBLinks),
             (QStringList{QStringLiteral("1|Error (500)|FALSE|%1/_/once/500/plain").arg(p),
                          QStringLiteral("2|Okay (200)|TRUE|%1/_/once/500/a").arg(s),
                          QStringLiteral("3|Error (404)|FALSE|%1/_/status/404").arg(s),
                          QStringLiteral("4|Okay (200)|TRUE|%1/page.html").arg(s)}));
    // Sorted because the order of arrival is not what is tested; the repeats are. The two failing
    // paths appear twice, page.html once.
    QStringList seen = secure.Requests();
    seen.sort();
    QCOMPARE(seen, (QStringList{"HEAD /_/once/500/a", "HEAD /_/once/500/a", "HEAD /_/status/404", "HEAD /_/status/404",
                                "HEAD /page.html"}));
    // The plain server is shared with the other tests, so only this path is counted.
    QCOMPARE(m_server.Requests().filter(QStringLiteral("/_/once/500/plain")).size(), 1);
}

void LinkValidatorTest::closingStopsTheCheck() {
    SilentServer silent;
    m_window = WValidateLinks::instance();
    // Guarded, since the check may be deleted along with its window.
    QPointer<LinkVerification> check = m_window->ThreadVerifyLinks();
    m_window->ShowMe({QStringLiteral("http://127.0.0.1:%1/a").arg(silent.Port()), m_server.Base()});
    // The check must be hanging on the silent server before the click, or nothing would be
    // interrupted.
    QTRY_COMPARE_WITH_TIMEOUT(silent.Open(), 1, 5000);
    m_window->ui().BBCancelClose->click();  // still "Cancel"
    // Asked without waiting: the click itself must have ended the check.
    QVERIFY(check.isNull() || !check->IsRunning());
    QTRY_COMPARE_WITH_TIMEOUT(silent.Open(), 0, 2000);
    // The old window has to be gone before instance() is asked again, or the fresh state below
    // would prove nothing.
    QTRY_VERIFY(m_window.isNull());
    // A fresh, empty window next time.
    m_window = WValidateLinks::instance();
    QCOMPARE(m_window->ui().LBLinks->rowCount(), 0);
    QVERIFY(m_window->ui().STStatus->text().isEmpty());
}

void LinkValidatorTest::secondShowMeRestarts() {
    SilentServer silent;
    m_window = WValidateLinks::instance();
    m_window->ShowMe({QStringLiteral("http://127.0.0.1:%1/a").arg(silent.Port())});
    QTRY_COMPARE_WITH_TIMEOUT(silent.Open(), 1, 5000);
    QElapsedTimer clock;
    clock.start();
    m_window->ShowMe({m_server.Base() + QStringLiteral("/page.html")});
    QTRY_COMPARE_WITH_TIMEOUT(silent.Open(), 0, 2000);  // the first check is given up
    QTRY_COMPARE_WITH_TIMEOUT(m_window->ui().LBLinks->rowCount(), 1, 8000);
    QVERIFY(clock.elapsed() < TestBudget(8000));  // without waiting for the silent server
    // A single row numbered 1 also shows that nothing of the abandoned list was kept.
    QCOMPARE(Rows(m_window->ui().LBLinks),
             QStringList{QStringLiteral("1|Okay (200)|TRUE|%1/page.html").arg(m_server.Base())});
}

void LinkValidatorTest::emptyListStillEnds() {
    m_window = WValidateLinks::instance();
    m_window->ShowMe({});
    QTRY_COMPARE(m_window->ui().STStatus->text(), SayProject::TaskCompleted());
    QCOMPARE(m_window->ui().LBLinks->rowCount(), 0);
    QVERIFY(!m_window->ui().PWTaskRunning->isVisible());
}

void LinkValidatorTest::minimumSizeAndAnchors() {
    m_window = WValidateLinks::instance();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QWidget* form = m_window->Form();
    // The height the window needs beyond its form; added below so that the form itself gets the
    // wanted height.
    const int bar = m_window->height() - form->height();
    m_window->resize(300, 200);
    // 300 x 200 lies below the minimum, so the form stops at 550 x 357.
    QTRY_COMPARE(form->size(), QSize(550, 357));
    // Exactly 100 more than the minimum each way (650 - 550, 457 - 357); the positions below hold
    // for this size.
    m_window->resize(650, 457 + bar);
    QTRY_COMPARE(form->size(), QSize(650, 457));
    const auto& ui = m_window->ui();
    QCOMPARE(ui.LBLinks->size(), QSize(610, 374));
    QCOMPARE(ui.BBCancelClose->mapTo(form, QPoint(0, 0)), QPoint(490, 408));
    QCOMPARE(ui.PWTaskRunning->mapTo(form, QPoint(0, 0)), QPoint(20, 308));  // kept at the top left
    QCOMPARE(ui.STStatus->width(), 430);
}

QTEST_MAIN(LinkValidatorTest)
#include "link_validator_test.moc"
