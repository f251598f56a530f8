// The address check of the image and link dialogs against real web servers on
// loopback: 200, a 301 for a folder without its slash, 404, a server that never
// answers, TLS with the test CA and with an unknown CA; the button's rule; the note
// when the network is down; a dialog closed during a check.
#include "bodyhelpers/AddressCheck.h"
#include "bodyhelpers/WHTMLInsertImage.h"
#include "bodyhelpers/WHTMLInsertLink.h"
#include "dialogs/WGenericDialogues.h"
#include "support/HttpServers.h"
#include "support/MailServers.h"
#include "support/TestHome.h"
#include "texts/SayProject.h"
#include "widgets/SingleWindow.h"

#include <QtTest>

class AddressCheckTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void buttonRule_data();
    void buttonRule();
    void verdicts_data();
    void verdicts();
    void bareHostGetsScheme();
    void editsClearButKeepTheCheck();
    void networkDown();
    void closedDuringCheck();

private:
    TestHome m_home;
    TestCertificates m_certificates;
    HttpTestServer m_plain;
    std::unique_ptr<HttpTestServer> m_tls, m_rogue;
};

void AddressCheckTest::initTestCase() {
    HttpTestServer::BypassProxies();
    QVERIFY2(m_certificates.IsValid(), qPrintable(m_certificates.Error()));
    QVERIFY(m_plain.AddFile(QStringLiteral("logo.png"), "png"));
    QVERIFY(m_plain.AddFile(QStringLiteral("folder/index.html"), "<p>folder</p>"));
    QVERIFY2(m_plain.Start(), qPrintable(m_plain.Error()));
    m_tls = std::make_unique<HttpTestServer>(&m_certificates);
    QVERIFY(m_tls->AddFile(QStringLiteral("page.html"), "<p>page</p>"));
    QVERIFY2(m_tls->Start(), qPrintable(m_tls->Error()));
    m_rogue = std::make_unique<HttpTestServer>(&m_certificates, true);
    QVERIFY(m_rogue->AddFile(QStringLiteral("page.html"), "<p>page</p>"));
    QVERIFY2(m_rogue->Start(), qPrintable(m_rogue->Error()));
}

void AddressCheckTest::buttonRule_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("empty") << "" << false;
    QTest::newRow("http://") << "http://" << false;
    QTest::newRow("HTTPS://") << "HTTPS://" << false;
    QTest::newRow("one more character") << "http://x" << true;
    QTest::newRow("capital https") << "HTTPS://x.org" << true;
    QTest::newRow("bare host") << "x.org/a" << true;
    QTest::newRow("ftp") << "ftp://x.org" << false;
    QTest::newRow("mailto") << "mailto:a@x.org" << false;
}

void AddressCheckTest::buttonRule() {
    QFETCH(QString, address);
    QFETCH(bool, enabled);
    std::unique_ptr<WHTMLInsertLink> link(WHTMLInsertLink::instance());
    QVERIFY(!link->ui().BBVerifyLink->isEnabled());  // "http://" at the start
    link->ui().TFLink->setText(address);
    QCOMPARE(link->ui().BBVerifyLink->isEnabled(), enabled);
    std::unique_ptr<WHTMLInsertImage> image(WHTMLInsertImage::instance());
    image->ui().TFLink->setText(address);
    QCOMPARE(image->ui().BBVerifyLink->isEnabled(), enabled);
}

void AddressCheckTest::verdicts_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("second");
    const QString plain = m_plain.Base();
    const QString okay = WHTMLInsertImage::SayResultOkay();
    const QColor green(0, 153, 114), red(255, 0, 0), grey(0x60, 0x60, 0x60);
    const QString timeout = QStringLiteral("Timeout !\n") + SayProject::ServerNotRespondingNetworkDown();
    QTest::newRow("200") << plain + "/logo.png" << okay << green << "Server status code: 200";
    QTest::newRow("301") << plain + "/folder" << WHTMLInsertImage::SayResultRedirection() << green
                         << "Server status code: 301";
    QTest::newRow("404") << plain + "/missing.png" << WHTMLInsertImage::SayResultError() << red
                         << "Server status code: 404";
    QTest::newRow("tls test ca") << m_tls->Base() + "/page.html" << okay << green << "Server status code: 200";
    QTest::newRow("tls unknown ca") << m_rogue->Base() + "/page.html" << timeout << grey << "";
    const LoopbackSocket refusing;
    QTest::newRow("refused") << QStringLiteral("http://127.0.0.1:%1/x").arg(refusing.Port()) << timeout << grey << "";
}

void AddressCheckTest::verdicts() {
    QFETCH(QString, address);
    QFETCH(QString, first);
    QFETCH(QColor, colour);
    QFETCH(QString, second);
    ScopedCaFile ca(m_certificates.CaFile());
    std::unique_ptr<WHTMLInsertImage> dialog(WHTMLInsertImage::instance());
    const auto& ui = dialog->ui();
    ui.TFLink->setText(address);
    ui.BBVerifyLink->click();
    QVERIFY(!ui.BBVerifyLink->isEnabled());
    QCOMPARE(ui.STVerifyLinkResult1->text(), SayProject::ValidatingLink());
    QCOMPARE(ui.TFAltText->text(), QStringLiteral("..."));  // the fields were completed
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->Check()->IsRunning(), 30000);
    QCOMPARE(ui.STVerifyLinkResult1->text(), first);
    QCOMPARE(ui.STVerifyLinkResult1->palette().color(QPalette::WindowText), colour);
    QCOMPARE(ui.STVerifyLinkResult2->text(), second);
    QVERIFY(ui.BBVerifyLink->isEnabled());
    QVERIFY(!ui.PWTaskRunning->isVisible());
    QVERIFY(!dialog->Check()->Timer()->isActive());
}

void AddressCheckTest::bareHostGetsScheme() {
    std::unique_ptr<WHTMLInsertLink> dialog(WHTMLInsertLink::instance());
    const QString bare = m_plain.Base().mid(7) + QStringLiteral("/logo.png");
    dialog->ui().TFLink->setText(bare);
    dialog->ui().BBVerifyLink->click();
    QCOMPARE(dialog->ui().TFLink->text(), QStringLiteral("http://") + bare);
    QCOMPARE(dialog->ui().TFLinkText->text(), QStringLiteral("..."));
    QCOMPARE(dialog->ui().CBTarget->currentText(), QStringLiteral("_self"));
    QTRY_COMPARE_WITH_TIMEOUT(dialog->ui().STVerifyLinkResult2->text(), QStringLiteral("Server status code: 200"),
                              20000);
    QCOMPARE(dialog->ui().STVerifyLinkResult1->text(), WHTMLInsertLink::SayResultOkay());
}

void AddressCheckTest::editsClearButKeepTheCheck() {
    SilentServer silent;
    std::unique_ptr<WHTMLInsertLink> dialog(WHTMLInsertLink::instance());
    dialog->show();
    const auto& ui = dialog->ui();
    ui.TFLink->setText(QStringLiteral("http://127.0.0.1:%1/slow").arg(silent.Port()));
    ui.BBVerifyLink->click();
    QTRY_VERIFY(ui.PWTaskRunning->isVisible());  // the wheel from the first tick
    ui.TFTitle->setText(QStringLiteral("edited"));
    QCOMPARE(ui.STVerifyLinkResult1->text(), QString());
    ui.TFLink->setText(QStringLiteral("http://other.example"));
    QVERIFY(!ui.BBVerifyLink->isEnabled());  // stays off while the check runs
    QVERIFY(dialog->Check()->IsRunning());
}

void AddressCheckTest::networkDown() {
    qputenv("ONDRELO_NETWORK_CHECK", "-1");
    std::unique_ptr<WHTMLInsertLink> dialog(WHTMLInsertLink::instance());
    dialog->show();
    dialog->ui().TFLink->setText(QStringLiteral("x.org"));
    bool noted = false;
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(SingleWindow<WGenericOneButtonDialogue>::Shown());
        auto* note = SingleWindow<WGenericOneButtonDialogue>::Shown();
        noted = note->ui().LHeadline->text() == SayProject::WindowNotificationDisconnectedFromNetworkHeadline();
        note->ui().BBAction->click();
    });
    dialog->ui().BBVerifyLink->click();
    qputenv("ONDRELO_NETWORK_CHECK", "1");
    QVERIFY(noted);
    QCOMPARE(dialog->ui().TFLink->text(), QStringLiteral("x.org"));  // nothing completed
    QVERIFY(dialog->ui().BBVerifyLink->isEnabled());
    QVERIFY(!dialog->Check()->IsRunning());
}

void AddressCheckTest::closedDuringCheck() {
    SilentServer silent;
    QWidget parent;
    parent.show();
    QPointer<WHTMLInsertImage> dialog = WHTMLInsertImage::instance();
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(dialog->isVisible());
        dialog->ui().TFLink->setText(QStringLiteral("http://127.0.0.1:%1/slow").arg(silent.Port()));
        dialog->ui().BBVerifyLink->click();
        QTRY_COMPARE(silent.Accepted(), 1);
        dialog->ui().BBCancel->click();
    });
    QVERIFY(!dialog->ShowModalWithin(&parent));
    QTRY_VERIFY(dialog.isNull());        // gone with its check
    QTRY_COMPARE(silent.Open(), 0);      // the request was dropped, not left waiting
}

QTEST_MAIN(AddressCheckTest)
#include "address_check_test.moc"
