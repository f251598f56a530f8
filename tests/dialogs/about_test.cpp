/*
 * Checks the About window: its texts and sizes, the pages its buttons and links open, and its
 * keys. Two static hooks of the window are replaced once at the start, so a click adds to a list
 * or raises a counter of the test object instead of opening anything. The test functions get the
 * window from instance() and close it again before they end. What a key writes to the log is found
 * by comparing the log file before and after.
 */
#include "support/TestHome.h"
#include "storage/MyLog.h"
#include "dialogs/WAboutMe.h"

#include <QtTest>

class AboutTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void opensOnceWithItsTexts();
    void buttonsAndLinksOpenMakerPages();
    void keys();

private:
    TestHome m_home;
    QList<QUrl> m_opened;
    int m_updates = 0;
};

void AboutTest::initTestCase() {
    MyLog::Rotate();
    // The hooks are static and capture this test object, so they serve every window instance()
    // hands out later. They must be set before the first click.
    WAboutMe::UrlOpener = [this](const QUrl& url) { m_opened << url; };
    WAboutMe::UpdatesCheckOpener = [this] { ++m_updates; };
}

void AboutTest::opensOnceWithItsTexts() {
    auto* w = WAboutMe::instance();
    QVERIFY(w->isVisible());
    QCOMPARE(WAboutMe::instance(), w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Ondrelo | ") + WAboutMe::SayWindowHeadline());
    QCOMPARE(w->size(), QSize(820, 400));
    QCOMPARE(w->ui().LSoftware->text(), QStringLiteral("Ondrelo"));
    QCOMPARE(w->ui().LText1->text(), QStringLiteral("Installed version: Vedu1988"));
    QCOMPARE(w->ui().LHeadline1->text(), QStringLiteral("About This Software"));
    QCOMPARE(w->ui().BBVisitWebsite->text(), QStringLiteral("More BusinessSoftware"));
    QCOMPARE(w->ui().BBUpdatesCheck->text(), QStringLiteral("Check for Updates..."));
    QCOMPARE(w->ui().BBClose->text(), QStringLiteral("Close"));
    // Rendering the window makes pending layout and paint work happen now, so the lines have their
    // final direction and size when they are read below.
    w->grab();
    QCOMPARE(w->ui().MyLine3->Direction, QStringLiteral("Vertical"));
    QCOMPARE(w->ui().MyLine3->size(), QSize(1, 346));
    QCOMPARE(w->ui().MyLine1->size(), QSize(488, 1));
    for (const char* name : {"GB1", "CLogo", "BBVisitWebsite", "BBVisitAssistance", "BBUpdatesCheck", "LHeadline1",
                             "LSoftware", "LText1", "BBClose", "MyLine1", "LText2", "MyLine3", "BBVisitAssistance1"})
        QVERIFY2(w->findChild<QWidget*>(QString::fromLatin1(name)), name);
    w->close();
    // Closing may leave the same window hidden or bring a different one from instance(); either
    // counts as closed. The line after it closes whatever instance() returns by then.
    QTRY_VERIFY(WAboutMe::instance() != w || !w->isVisible());
    WAboutMe::instance()->close();
}

void AboutTest::buttonsAndLinksOpenMakerPages() {
    // List and counter are shared by the whole test object, so they start empty here.
    m_opened.clear();
    m_updates = 0;
    auto* w = WAboutMe::instance();
    QTest::mouseClick(w->ui().BBVisitWebsite, Qt::LeftButton);
    QTest::mouseClick(w->ui().BBVisitAssistance, Qt::LeftButton);
    QTest::mouseClick(w->ui().BBVisitAssistance1, Qt::LeftButton);
    QTest::mouseClick(w->ui().LText2, Qt::LeftButton);
    QTest::mouseClick(w->ui().CLogo, Qt::LeftButton);
    const QString host = QStringLiteral("https://") + WAboutMe::MakerHost();
    // The lists are compared in order, so the addresses must stand in the order of the five clicks
    // above.
    QCOMPARE(m_opened, (QList<QUrl>{QUrl(host + "/BusinessSoftware/"), QUrl(host + "/Assistance/SoftwareCenter/"),
                                    QUrl(host + "/Assistance/SoftwareCenter/FAQs/Ondrelo/"), QUrl(host + "/"),
                                    QUrl(host + "/BusinessSoftware/Ondrelo/")}));
    QTest::mouseClick(w->ui().BBUpdatesCheck, Qt::LeftButton);
    QCOMPARE(m_updates, 1);
    QVERIFY(w->isVisible());  // stays open beside the update window

    // The maker's notice behaves as a link.
    QEvent enter(QEvent::Enter);
    // sendEvent() delivers the event before it returns, so colour and cursor can be checked at
    // once, and the real pointer need not move.
    QCoreApplication::sendEvent(w->ui().LText2, &enter);
    QCOMPARE(w->ui().LText2->palette().color(QPalette::WindowText), QColor(0x16, 0x3E, 0xFF));
    QCOMPARE(w->ui().LText2->cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(w->ui().LText2, &leave);
    QCOMPARE(w->ui().LText2->palette().color(QPalette::WindowText), QColor(0xA0, 0xA0, 0xA0));
    QCOMPARE(w->ui().LText2->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseClick(w->ui().BBClose, Qt::LeftButton);
    QVERIFY(!w->isVisible());
}

void AboutTest::keys() {
    auto* w = WAboutMe::instance();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QString before = ReadTextFile(MyLog::LogFilePath(0));
    QTest::keyClick(w, Qt::Key_I);
    // Cutting off the length of the earlier text leaves only what the key press has added.
    const QString added = ReadTextFile(MyLog::LogFilePath(0)).mid(before.size());
    // The log ends its lines with a newline, so a plain split would give an empty last piece and a
    // count of three.
    const QStringList lines = added.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].endsWith(QStringLiteral("| Info | Ondrelo|Ondr|Vedu1988|Ondr_SoftwarePackage_AppIB|10012016")));
    const QString host = QStringLiteral("https://") + WAboutMe::MakerHost();
    QVERIFY(lines[1].endsWith(QStringLiteral("| Info | ") + host + "/BusinessSoftware/Ondrelo/|" + host +
                              "/BusinessSoftware/|" + host + "/Downloads/BusinessSoftware/Ondr/"));
    QVERIFY(w->isVisible());
    // A key without a function must leave the window open; only then is Return tried, which closes
    // it.
    QTest::keyClick(w, Qt::Key_X);
    QVERIFY(w->isVisible());
    QTest::keyClick(w, Qt::Key_Return);
    QVERIFY(!w->isVisible());
}

QTEST_MAIN(AboutTest)
#include "about_test.moc"
