// The HTML preview: the navigation rule as a table, then the real viewer offscreen -
// a followed https link reaches the opener and the page stays, file: links and scripts
// do nothing, remote pictures load, the Edit menu reaches the page, printing gives a
// PDF, and a second preview reuses the window.
#include "contenttools/PreviewNavigation.h"
#include "contentwindows/PreviewPages.h"
#include "contentwindows/WPreviewHTML.h"
#include "menus/MenuBarMain.h"
#include "support/EventFlush.h"
#include "support/HttpServers.h"
#include "support/TestHome.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPrinter>
#include <QSignalSpy>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <algorithm>

using PreviewNavigation::Decision;
using PreviewNavigation::Origin;
Q_DECLARE_METATYPE(Decision)
Q_DECLARE_METATYPE(Origin)

class HtmlPreviewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { delete m_window; }
    void navigationRule_data();
    void navigationRule();
    void followedLinks();
    void scriptsDoNothing();
    void remotePicturesLoad();
    void editMenuReachesThePage();
    void printsToPdf();
    void secondPreviewReusesTheWindow();
    void bodiesOfAnySizeAreShown_data();
    void bodiesOfAnySizeAreShown();
    void contextMenuOffersNoNavigation();
    void conditionalBlocksShowTheirThenText_data();
    void conditionalBlocksShowTheirThenText();

private:
    bool Show(const QString& subject, const QString& html);
    void ClickAt(const QPoint& point);

    TestHome m_home;
    QPointer<WPreviewHTML> m_window;
    QList<QUrl> m_opened;
};

void HtmlPreviewTest::initTestCase() {
    HttpTestServer::BypassProxies();
    WPreviewHTML::SetExternalOpener([this](const QUrl& address) { m_opened << address; });
}

void HtmlPreviewTest::navigationRule_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<Origin>("origin");
    QTest::addColumn<Decision>("decision");
    const auto row = [](const char* address, Origin origin, Decision decision) {
        QTest::newRow(address) << QString::fromUtf8(address) << origin << decision;
    };
    for (const char* address : {"http://www.example.org/", "https://www.example.org/a?b=c", "HTTPS://WWW.EXAMPLE.ORG/",
                                "mailto:news@example.org", "mailto://news@example.org", "ftp://files.example.org/f",
                                "ftps://files.example.org/f", "sftp://files.example.org/f", "ssh://host.example.org",
                                "telnet://host.example.org", "gopher://host.example.org"})
        row(address, Origin::LinkClicked, Decision::OpenExternally);
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "data:text/html,<p>x</p>",
                                "about:blank", "ondrelo://x", "relative/page.html", "view-source:https://a.example"})
        row(address, Origin::LinkClicked, Decision::Block);
    QTest::newRow("redirect to https") << "https://www.example.org/" << Origin::Other << Decision::Block;
    QTest::newRow("frame with a file") << "file:///etc/passwd" << Origin::Other << Decision::Block;
    QTest::newRow("own page") << "data:text/html;charset=UTF-8,%3Cp%3E" << Origin::OwnPage << Decision::Load;
}

void HtmlPreviewTest::navigationRule() {
    QFETCH(QString, address);
    QFETCH(Origin, origin);
    QFETCH(Decision, decision);
    QCOMPARE(PreviewNavigation::Decide(QUrl(address), origin), decision);
}

bool HtmlPreviewTest::Show(const QString& subject, const QString& html) {
    m_window = WPreviewHTML::instance();
    QSignalSpy loaded(m_window->HTMLContents(), &QWebEngineView::loadFinished);
    m_window->ShowMe(subject, html);
    if (!QTest::qWaitForWindowExposed(m_window)) return false;
    // A load that a blocked click began earlier may still end (as failed) after this one
    // began: what counts is that the page now shown finished loading.
    return QTest::qWaitFor(
        [&loaded] {
            return std::any_of(loaded.cbegin(), loaded.cend(), [](const QList<QVariant>& finished) { return finished.first().toBool(); });
        },
        TestBudget(20000));
}

void HtmlPreviewTest::ClickAt(const QPoint& point) {
    QWidget* surface = m_window->HTMLContents()->focusProxy();
    QVERIFY(surface);
    QTest::mouseMove(surface, point);
    QTest::mousePress(surface, Qt::LeftButton, {}, point);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, point, 20);
}

namespace {
// Two large links, one above the other: their areas are known without scripts.
QString LinkPage(const QString& upper, const QString& lower) {
    return QStringLiteral("<html><head><title>Mailing</title></head><body style=\"margin:0\">"
                          "<a href=\"%1\" style=\"display:block;height:150px;background:#cce\">upper</a>"
                          "<a href=\"%2\" style=\"display:block;height:150px;background:#ecc\">lower</a>"
                          "</body></html>")
        .arg(upper, lower);
}
}  // namespace

void HtmlPreviewTest::followedLinks() {
    QVERIFY(Show(QStringLiteral("Subject one"), LinkPage(QStringLiteral("file:///etc/hostname"),
                                                         QStringLiteral("https://www.example.org/news"))));
    QWebEngineView* view = m_window->HTMLContents();
    const QUrl shown = view->url();
    QCOMPARE(shown.scheme(), QStringLiteral("data"));  // no file of its own
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Ondrelo | HTML Preview"));
    QCOMPARE(m_window->ui().TFSubject->text(), QStringLiteral("Subject one"));
    QVERIFY(m_window->ui().TFSubject->isReadOnly());

    m_opened.clear();
    ClickAt(QPoint(200, 75));    // the file: link
    ClickAt(QPoint(200, 225));   // the https link
    QTRY_COMPARE_WITH_TIMEOUT(m_opened.size(), 1, 10000);
    QCOMPARE(m_opened.first(), QUrl(QStringLiteral("https://www.example.org/news")));
    // The file: link was clicked first, so the page decided on its request before the one
    // just seen; what that decision posted is delivered now, and it went nowhere.
    FlushEvents();
    QCOMPARE(m_opened.size(), 1);
    QCOMPARE(view->url(), shown);
    QCOMPARE(view->title(), QStringLiteral("Mailing"));

    // A link that asks for a new window goes the same way.
    QVERIFY(Show(QStringLiteral("Subject one"),
                 QStringLiteral("<a href=\"mailto:news@example.org\" target=\"_blank\" "
                                "style=\"display:block;height:150px\">write</a>")));
    ClickAt(QPoint(200, 75));
    QTRY_COMPARE_WITH_TIMEOUT(m_opened.size(), 2, 10000);
    QCOMPARE(m_opened.last(), QUrl(QStringLiteral("mailto:news@example.org")));
    QCOMPARE(view->url().scheme(), QStringLiteral("data"));
}

void HtmlPreviewTest::scriptsDoNothing() {
    // A script and an onload handler would act before the load ends; the refresh acts
    // last, once the page has loaded: when its navigation has been decided, all is done.
    const QUrl refresh(QStringLiteral("https://www.example.org/refresh"));
    bool refreshDecided = false;
    QObject watch;
    m_window = WPreviewHTML::instance();
    connect(m_window->HTMLContents()->page(), &QWebEnginePage::loadingChanged, &watch,
            [&](const QWebEngineLoadingInfo& info) {
                if (info.url() == refresh && info.status() != QWebEngineLoadingInfo::LoadStartedStatus)
                    refreshDecided = true;
            });
    m_opened.clear();
    QVERIFY(Show(QStringLiteral("Script"),
                 QStringLiteral("<html><head><title>Before</title></head><body onload=\"document.title='Onload'\">"
                                "<script>document.title='Changed'; location.href='https://www.example.org/';</script>"
                                "<meta http-equiv=\"refresh\" content=\"0; url=https://www.example.org/refresh\">"
                                "<p>text</p></body></html>")));
    QTRY_VERIFY_WITH_TIMEOUT(refreshDecided, 20000);
    QCOMPARE(m_window->HTMLContents()->title(), QStringLiteral("Before"));
    QCOMPARE(m_window->HTMLContents()->url().scheme(), QStringLiteral("data"));
    QVERIFY(m_opened.isEmpty());
}

void HtmlPreviewTest::remotePicturesLoad() {
    HttpTestServer server;
    QVERIFY(server.AddFile(QStringLiteral("picture.png"), QByteArray::fromBase64(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==")));
    QVERIFY2(server.Start(), qPrintable(server.Error()));
    QVERIFY(Show(QStringLiteral("Picture"),
                 QStringLiteral("<img src=\"%1/picture.png\" width=\"50\" height=\"50\">").arg(server.Base())));
    QTRY_COMPARE_WITH_TIMEOUT(server.Requests(), QStringList{QStringLiteral("GET /picture.png")}, 10000);
}

void HtmlPreviewTest::editMenuReachesThePage() {
    QVERIFY(Show(QStringLiteral("Edit"), QStringLiteral("<p>Mailing text to copy</p>")));
    QApplication::clipboard()->clear();
    m_window->activateWindow();
    m_window->HTMLContents()->setFocus();
    QTRY_VERIFY(MenuBarMain::instance().Item(QStringLiteral("EditCopy"))->isEnabled());
    MenuBarMain::instance().Item(QStringLiteral("EditSelectAll"))->trigger();
    MenuBarMain::instance().Item(QStringLiteral("EditCopy"))->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::clipboard()->text().trimmed(), QStringLiteral("Mailing text to copy"), 10000);
}

void HtmlPreviewTest::printsToPdf() {
    QVERIFY(Show(QStringLiteral("Print"), QStringLiteral("<h1>Printed mailing</h1><p>Body</p>")));
    const QString path = m_home.File(QStringLiteral("preview.pdf"));
    auto* printer = new QPrinter(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    QSignalSpy printed(m_window.data(), &WPreviewHTML::Printed);
    m_window->PrintTo(printer);
    QVERIFY(printed.wait(TestBudget(30000)));
    QVERIFY(printed.first().first().toBool());
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    QVERIFY(bytes.size() > 1000);
}

void HtmlPreviewTest::secondPreviewReusesTheWindow() {
    QVERIFY(Show(QStringLiteral("First"), QStringLiteral("<p>one</p>")));
    WPreviewHTML* first = m_window;
    first->move(120, 90);
    first->resize(777, 444);
    const QRect geometry = first->geometry();
    QVERIFY(Show(QStringLiteral("Second"), QString()));  // an empty body: an empty page
    QCOMPARE(m_window.data(), first);
    QCOMPARE(m_window->geometry(), geometry);
    QCOMPARE(m_window->ui().TFSubject->text(), QStringLiteral("Second"));
}

// Bodies of any size are shown, the large ones as strictly as the small ones: scripts
// stay off, and the page's text arrives whole.
void HtmlPreviewTest::bodiesOfAnySizeAreShown_data() {
    QTest::addColumn<int>("kilobytes");
    QTest::addColumn<QString>("scheme");
    QTest::newRow("small") << 20 << "data";
    QTest::newRow("about the direct limit") << 1400 << "";  // either way, as long as it shows
    QTest::newRow("above 2 MB") << 3 * 1024 << "ondrelo-preview";
    QTest::newRow("above 2 MB, again") << 3 * 1024 + 7 << "ondrelo-preview";
}

void HtmlPreviewTest::bodiesOfAnySizeAreShown() {
    QFETCH(int, kilobytes);
    QFETCH(QString, scheme);
    // As many paragraphs as reach the size: counted, not measured after each one, which
    // took half a minute for the large bodies.
    const QString paragraph = QStringLiteral("<p>Gr\u00fc\u00dfe aus dem Newsletter, Absatz f\u00fcr Absatz.</p>\n");
    const qsizetype paragraphBytes = paragraph.toUtf8().size();
    const QString filler = paragraph.repeated((kilobytes * 1024 + paragraphBytes - 1) / paragraphBytes);
    QVERIFY(filler.toUtf8().size() >= kilobytes * 1024);
    const QString html = QStringLiteral("<html><head><title>Large %1</title></head><body>"
                                        "<script>document.title='Changed';</script>%2<p id=\"end\">END-%1</p></body></html>")
                             .arg(kilobytes)
                             .arg(filler);
    QVERIFY(Show(QStringLiteral("Large"), html));
    QWebEngineView* view = m_window->HTMLContents();
    if (!scheme.isEmpty()) QCOMPARE(view->url().scheme(), scheme);
    QCOMPARE(view->title(), QStringLiteral("Large %1").arg(kilobytes));
    QString text;
    view->page()->toPlainText([&text](const QString& plain) { text = plain; });
    QTRY_VERIFY_WITH_TIMEOUT(!text.isEmpty(), 20000);
    QVERIFY(text.contains(QStringLiteral("Gr\u00fc\u00dfe aus dem Newsletter")));
    QVERIFY(text.trimmed().endsWith(QStringLiteral("END-%1").arg(kilobytes)));
    QVERIFY(m_opened.isEmpty());
}

// A conditional block shows as a preview mail shows it: its THEN text, the placeholders
// as typed; a block that a send drops is dropped. None of it is read as a tag.
void HtmlPreviewTest::conditionalBlocksShowTheirThenText_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("shown");
    QTest::newRow("one condition with ELSE")
        << "<p>Dear <IF <.LastName> IS EMPTY \"FALSE\" THEN>Mr <.LastName><ELSE>reader</IF>, hello.</p>"
        << "Dear Mr <.LastName>, hello.";
    QTest::newRow("two conditions over lines")
        << "<p>A<IF <.Language> EQUAL \"English\" && <.CustomField1> IS EMPTY \"FALSE\" THEN>\nWelcome\n<ELSE>\n"
           "Willkommen\n</IF>B</p>"
        << "AWelcomeB";
    QTest::newRow("two blocks") << "<p><IF <.FirstName> CONTAINS \"a\" THEN>one<ELSE>two</IF> "
                                   "<IF <.FirstName> CONTAINS \"b\" THEN>three<ELSE>four</IF></p>"
                                << "one three";
    QTest::newRow("unknown placeholder: dropped") << "<p>x<IF <.Nickname> EQUAL \"y\" THEN>then</IF>z</p>" << "xz";
    QTest::newRow("no block") << "<p>Plain <b>text</b> &amp; <.FirstName></p>" << "Plain text & <.FirstName>";
}

void HtmlPreviewTest::conditionalBlocksShowTheirThenText() {
    QFETCH(QString, body);
    QFETCH(QString, shown);
    QVERIFY(Show(QStringLiteral("Blocks"), QStringLiteral("<html><body>") + body + QStringLiteral("</body></html>")));
    QString text;
    m_window->HTMLContents()->page()->toPlainText([&text](const QString& plain) { text = plain; });
    QTRY_VERIFY_WITH_TIMEOUT(!text.isEmpty(), 20000);
    QCOMPARE(text.trimmed(), shown);
}

// The context menu copies; it offers no way back, no reload, no saving and no source.
void HtmlPreviewTest::contextMenuOffersNoNavigation() {
    QVERIFY(Show(QStringLiteral("Menu"), QStringLiteral("<p>Menu text</p>")));
    QWebEngineView* view = m_window->HTMLContents();
    QCOMPARE(view->contextMenuPolicy(), Qt::CustomContextMenu);
    Q_EMIT view->customContextMenuRequested(QPoint(20, 20));
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr);
    QList<QAction*> offered;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) offered << action;
    QVERIFY(offered.contains(view->pageAction(QWebEnginePage::Copy)));
    QVERIFY(offered.contains(view->pageAction(QWebEnginePage::SelectAll)));
    for (const QWebEnginePage::WebAction navigation :
         {QWebEnginePage::Back, QWebEnginePage::Forward, QWebEnginePage::Reload, QWebEnginePage::SavePage,
          QWebEnginePage::ViewSource, QWebEnginePage::OpenLinkInNewWindow, QWebEnginePage::DownloadLinkToDisk,
          QWebEnginePage::InspectElement})
        QVERIFY2(!offered.contains(view->pageAction(navigation)), qPrintable(view->pageAction(navigation)->text()));
    QCOMPARE(offered.size(), 2);
    menu->close();
}

int main(int argc, char* argv[]) {
    PreviewPages::RegisterScheme();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    HtmlPreviewTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "html_preview_test.moc"
