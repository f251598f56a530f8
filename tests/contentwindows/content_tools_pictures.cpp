// Pictures of the four content tool windows, in English and in German: the assistant
// with two conditions (Ready), the validator finished with all three verdicts, a preview
// with a picture and a link, and the print choice.
#include "contentwindows/WConditionalStatementTool.h"
#include "contentwindows/WPreviewHTML.h"
#include "contentwindows/WPrintMailing.h"
#include "contentwindows/WValidateLinks.h"
#include "platform/Localized.h"
#include "support/HttpServers.h"
#include "support/MailServers.h"
#include "support/PictureFile.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QSignalSpy>
#include <QWebEngineView>
#include <QtTest>

// Shows four tool windows one after another, once per language row, and saves a picture of each.
// initTestCase() prepares what the rows share: a local HTTP server with a freshly drawn banner and
// a small page, and a link opener that does nothing. pictures() then sets the row's file name
// suffix and installs its translations before it creates a window, and deletes each window before
// it turns to the next. A failed check ends the row at once, so the windows after it get no
// picture.
class ContentToolsPictures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Runs after each row, also after a failed one, so a row without a language does not inherit
    // the translations of the row before.
    void cleanup() { RemoveTranslations(); }
    void pictures_data();
    void pictures();

private:
    bool Save(QWidget* window, const QString& name);
    TestHome m_home;
    HttpTestServer m_server;
    // Set at the start of each row and appended by Save(), which keeps the pictures of one
    // language from replacing those of another.
    QString m_suffix;
};

void ContentToolsPictures::initTestCase() {
    HttpTestServer::BypassProxies();
    WPreviewHTML::SetExternalOpener([](const QUrl&) {});
    // The size and the fill colour come back in pictures(), which counts pixels of exactly this
    // green to see that the banner has been drawn; change them in both places.
    QImage picture(240, 120, QImage::Format_RGB32);
    picture.fill(QColor(0x2E, 0x7D, 0x32));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 20, QFont::Bold));
    painter.drawText(picture.rect(), Qt::AlignCenter, QStringLiteral("Spring news"));
    // The painter has to let go of the image before the image is encoded below.
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    QVERIFY(m_server.AddFile(QStringLiteral("banner.png"), png));
    QVERIFY(m_server.AddFile(QStringLiteral("index.html"), "<p>news</p>"));
    QVERIFY2(m_server.Start(), qPrintable(m_server.Error()));
}

bool ContentToolsPictures::Save(QWidget* window, const QString& name) {
    return PictureFile::Save(window, name + m_suffix);
}

void ContentToolsPictures::pictures_data() { PictureFile::LanguageRows(); }

void ContentToolsPictures::pictures() {
    QFETCH(QString, language);
    m_suffix = PictureFile::Suffix(language);
    // A row with an empty language installs nothing and shows the built-in English texts.
    if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);

    // The assistant: two conditions, Ready.
    {
        WConditionalStatementTool* w = WConditionalStatementTool::instance();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const auto& ui = w->ui();
        // The placeholders are looked up by their text; the operators and the connector are chosen
        // by index, because their captions change with the language.
        ui.PMCommandTag1->setCurrentIndex(ui.PMCommandTag1->findText(QStringLiteral("<.Language>")));
        ui.PMOperator1->setCurrentIndex(2);
        ui.TFConditionValue1->setText(QStringLiteral("English"));
        ui.PMLogicalConnector->setCurrentIndex(1);
        ui.PMCommandTag2->setCurrentIndex(ui.PMCommandTag2->findText(QStringLiteral("<.FirstName>")));
        // Entry 7 is the "is not empty" operator, which needs no value, so the second condition is
        // complete without one.
        ui.PMOperator2->setCurrentIndex(7);
        ui.TAStatement1->setPlainText(QStringLiteral("Dear <.FirstName>,\nwelcome to our spring newsletter."));
        ui.TAStatement2->setPlainText(QStringLiteral("Dear reader,\nwelcome to our spring newsletter."));
        // Checked before saving, so that a form that is still incomplete fails here and is not
        // pictured as if it were ready.
        QCOMPARE(w->FormState(), ConditionalBlock::State::Ready);
        QVERIFY(Save(w, QStringLiteral("conditional_assistant")));
        delete w;
    }
    // The validator, finished: valid, error and time-out rows.
    {
        // Declared before the window and alive until the block ends, so the port stays taken while
        // the links are being checked.
        const LoopbackSocket refusing;  // bound, not listening: connections are refused
        WValidateLinks* w = WValidateLinks::instance();
        // Two addresses name files added in initTestCase(), old-offer.html was never added to the
        // server, and the last one points at the port that refuses connections.
        w->ShowMe({m_server.Base() + QStringLiteral("/index.html"), m_server.Base() + QStringLiteral("/old-offer.html"),
                   m_server.Base() + QStringLiteral("/banner.png"),
                   QStringLiteral("http://127.0.0.1:%1/shop").arg(refusing.Port())});
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // One row is expected for each of the four addresses, so the picture waits until the last
        // result is in.
        QTRY_COMPARE_WITH_TIMEOUT(w->ui().LBLinks->rowCount(), 4, 20000);
        // A selected row would be drawn in the highlight colours.
        w->ui().LBLinks->clearSelection();
        QVERIFY(Save(w, QStringLiteral("link_validator")));
        delete w;
    }
    // The preview: a mailing with a picture and a link.
    {
        WPreviewHTML* w = WPreviewHTML::instance();
        QSignalSpy loaded(w->HTMLContents(), &QWebEngineView::loadFinished);
        w->ShowMe(QStringLiteral("Spring news from the garden club"),
                  QStringLiteral("<html><body style=\"font-family:sans-serif;margin:24px\">"
                                 "<h2 style=\"color:#2E7D32\">Spring news</h2><img src=\"%1/banner.png\">"
                                 "<p>Dear Anna, the season starts on Saturday. "
                                 "<a href=\"https://www.example.org/programme\">See the programme</a>.</p>"
                                 "</body></html>")
                      .arg(m_server.Base()));
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(loaded.wait(20000));
        // The picture arrives after the page; wait until its green shows. The headline has
        // the same colour: only a block of it as large as half the picture counts.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // The lambda runs anew at each retry, so each count is taken from a fresh grab of
                // the view.
                const QImage shot = w->HTMLContents()->grab().toImage();
                int green = 0;
                // Looking at every fourth pixel in both directions tests one pixel in sixteen,
                // which keeps each retry cheap.
                for (int y = 0; y < shot.height(); y += 4)
                    for (int x = 0; x < shot.width(); x += 4)
                        if (QColor(shot.pixel(x, y)) == QColor(0x2E, 0x7D, 0x32)) ++green;
                // At one image pixel per screen pixel the banner covers 60 * 30 = 1800 samples, so
                // more than 900 must match. The white lettering and its smoothed edges do not
                // match, hence half and not all.
                return green > (240 / 4) * (120 / 4) / 2;
            }(),
            15000);
        QVERIFY(Save(w, QStringLiteral("html_preview")));
        delete w;
    }
    // The print choice.
    {
        WPrintMailing* w = WPrintMailing::instance();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(Save(w, QStringLiteral("print_choice")));
        delete w;
    }
}

int main(int argc, char* argv[]) {
    // Qt reads this attribute when the application object is created, so it has to be set before
    // that; Qt WebEngine needs the shared contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ContentToolsPictures pictures;
    return QTest::qExec(&pictures, argc, argv);
}
#include "content_tools_pictures.moc"
