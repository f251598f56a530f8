// Pictures of the HTML editor's link validator (finished, with all three verdicts) and
// its conditional statement assistant (filled, Ready), in English and in German, saved
// into the build folder for a person to look at.
#include "htmleditorwindows/WHTMLConditionalStatementTool.h"
#include "htmleditorwindows/WHTMLValidateLinks.h"
#include "platform/Localized.h"
#include "support/HttpServers.h"
#include "support/MailServers.h"
#include "support/TestHome.h"

#include <QDir>
#include <QtTest>

namespace {
// Samples every fifth pixel across and down, which is enough to tell a drawn window from a blank
// one: a 900 by 500 picture gives 180 × 100 = 18000 samples. An empty picture gives 0, since
// neither loop runs.
int Colours(const QImage& picture) {
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); y += 5)
        for (int x = 0; x < picture.width(); x += 5) colours.insert(picture.pixel(x, y));
    return int(colours.size());
}
}  // namespace

class ScreenshotsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup() { RemoveTranslations(); }
    void pictures_data();
    void pictures();

private:
    bool Save(QWidget* window, const QString& name);
    TestHome m_home;
    HttpTestServer m_server;
    // Set at the start of each pictures() row and read by Save: empty for English, "_de" for
    // German, so the second row does not overwrite the files of the first.
    QString m_suffix;
};

void ScreenshotsTest::initTestCase() {
    // A proxy set in the environment could answer in place of the loopback servers, and the
    // verdicts would then depend on the machine.
    for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
        qunsetenv(name);
    QVERIFY(m_server.AddFile(QStringLiteral("index.html"), "<p>news</p>"));
    QVERIFY2(m_server.Start(), qPrintable(m_server.Error()));
}

bool ScreenshotsTest::Save(QWidget* window, const QString& name) {
    const QImage picture = window->grab().toImage();
    // Fewer than four sampled colours counts as a window that drew nothing, and the test fails
    // instead of leaving a useless picture.
    if (Colours(picture) < 4) return false;
    return picture.save(QDir::current().filePath(name + m_suffix + QStringLiteral(".png")));
}

void ScreenshotsTest::pictures_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QString();
    QTest::newRow("German") << QStringLiteral("de");
}

void ScreenshotsTest::pictures() {
    QFETCH(QString, language);
    m_suffix = language.isEmpty() ? QString() : u'_' + language;
    // Comes before either window is made, so that both are built with the translation in place;
    // cleanup() takes it away after the row.
    if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
    QWidget element;
    element.resize(900, 500);
    element.show();

    {
        WHTMLConditionalStatementTool* w = WHTMLConditionalStatementTool::instance(&element);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const auto& ui = w->ui();
        ui.PMCommandTag1->setCurrentIndex(ui.PMCommandTag1->findText(QStringLiteral("<.Language>")));
        ui.PMOperator1->setCurrentIndex(2);
        ui.TFConditionValue1->setText(QStringLiteral("English"));
        ui.PMLogicalConnector->setCurrentIndex(1);
        ui.PMCommandTag2->setCurrentIndex(ui.PMCommandTag2->findText(QStringLiteral("<.FirstName>")));
        ui.PMOperator2->setCurrentIndex(7);
        ui.TAStatement1->setPlainText(QStringLiteral("Dear <.FirstName>,\nwelcome to our spring newsletter."));
        ui.TAStatement2->setPlainText(QStringLiteral("Dear reader,\nwelcome to our spring newsletter."));
        QCOMPARE(w->FormState(), ConditionalBlock::State::Ready);
        QVERIFY(Save(w, QStringLiteral("html_conditional_assistant")));
        // Deleted inside the block, while its parent still exists and before cleanup() removes the
        // translation it was built with.
        delete w;
    }
    {
        const LoopbackSocket refusing;  // bound, not listening: connections are refused
        WHTMLValidateLinks* w = WHTMLValidateLinks::instance(&element);
        // Four links with different fates: a page the server has, a page it was not given, an ftp
        // address, and a port that refuses.
        w->Open(&element, {m_server.Base() + QStringLiteral("/index.html"),
                           m_server.Base() + QStringLiteral("/old-offer.html"), QStringLiteral("ftp://files.example/a"),
                           QStringLiteral("http://127.0.0.1:%1/shop").arg(refusing.Port())});
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // Rows arrive while the event loop runs, so the picture has to wait for one row per link.
        QTRY_COMPARE_WITH_TIMEOUT(w->ui().LBLinks->rowCount(), 4, 20000);
        // A selection highlight would cover the rows' own look in the picture.
        w->ui().LBLinks->clearSelection();
        QVERIFY(Save(w, QStringLiteral("html_validate_links")));
        delete w;
    }
}

QTEST_MAIN(ScreenshotsTest)
#include "screenshots_test.moc"
