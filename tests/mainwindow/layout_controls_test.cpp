#include "mainwindow/WMain.h"
#include "platform/gui/Anchors.h"
#include "support/TestHome.h"

#include <QHeaderView>
#include <QMenu>
#include <QToolBar>
#include <QtTest>

// Every control of the page tables on its page, with its class and its geometry in
// window coordinates at the design size; plus what the tables alone do not show.
class LayoutControlsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyControl_data();
    void everyControl();
    void fixedPoints_data();
    void fixedPoints();
    void anchorsFollowTheWindow();
    void textsAndStates();
    void propertiesOfKinds();
    void focusOrder();
    void cleanupTestCase();

private:
    QRect WindowRect(const QWidget* control) const {
        return QRect(control->mapTo(m_window->centralWidget(), QPoint(0, 0)), control->size());
    }
    void Resize(const QSize& client) {
        const int toolbar = m_window->height() - m_window->centralWidget()->height();
        m_window->resize(client + QSize(0, toolbar));
        QCoreApplication::processEvents();
        QTRY_COMPARE(m_window->centralWidget()->size(), client);
    }

    TestHome m_home;
    WMain* m_window = nullptr;
};

void LayoutControlsTest::initTestCase() {
    m_window = WMain::instance();
    // As made: the Start page and the first tab of every tab panel.
    QCOMPARE(m_window->ui().PPContents->currentIndex(), 0);
    for (TabPanel* panel : m_window->findChildren<TabPanel*>()) QCOMPARE(panel->currentIndex(), 0);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    Resize(WMain::DesignSize());
}

void LayoutControlsTest::everyControl_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("page");
    QTest::addColumn<QRect>("geometry");
    // The expected places come from a table of their own, so a wrong row in a page's
    // table fails here.
    QFile expected(QStringLiteral(ONDRELO_SOURCE_DIR "/tests/mainwindow/expected_controls.tsv"));
    QVERIFY(expected.open(QIODevice::ReadOnly | QIODevice::Text));
    int rows = 0;
    while (!expected.atEnd()) {
        const QString line = QString::fromUtf8(expected.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QStringList c = line.split(u'\t');
        QCOMPARE(c.size(), 7);
        QTest::newRow(qPrintable(c[0])) << c[0] << c[1] << c[2].toInt()
                                        << QRect(c[3].toInt(), c[4].toInt(), c[5].toInt(), c[6].toInt());
        ++rows;
    }
    // Every placed control of the window's tables is listed, and no other.
    int placed = 0;
    for (const auto* table : WMain::Tables())
        for (const ControlSpec& info : *table) placed += info.geometry.isValid() ? 1 : 0;
    QCOMPARE(rows, placed);
}

void LayoutControlsTest::everyControl() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(int, page);
    QFETCH(QRect, geometry);
    auto* control = qobject_cast<QWidget*>(m_window->Lookup(name));
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(control->objectName(), name);
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
    QCOMPARE(m_window->PageOf(control), page);
    // Every page in turn, so that tab panels and their pages are laid out.
    if (page > 0) m_window->ui().PPContents->setCurrentIndex(page - 1);
    TabPanel* panel = nullptr;
    if (const int tab = WMain::TabOf(control, &panel); tab > 0) panel->setCurrentIndex(tab - 1);
    QCoreApplication::processEvents();
    QCOMPARE(WindowRect(control), geometry);
}

// Positions read off the page descriptions, independent of the tables.
void LayoutControlsTest::fixedPoints_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::newRow("group box") << "GB" << QRect(10, 10, 930, 580);
    QTest::newRow("page panel") << "PPContents" << QRect(20, 22, 910, 566);
    QTest::newRow("preferences in the status box") << "BBPreferences" << QRect(786, 346, 140, 22);
    QTest::newRow("centred quick buttons") << "Tab1BBUsers" << QRect(375, 54, 200, 80);
    QTest::newRow("plain body on tab 1") << "Tab2TAMessageBodyText" << QRect(25, 178, 900, 268);
    QTest::newRow("html body on tab 2") << "Tab2TAMessageBodyHTML" << QRect(25, 178, 900, 268);
    QTest::newRow("template menu one pixel up") << "Tab2PMMailingTemplate" << QRect(730, 41, 200, 20);
    QTest::newRow("insert label") << "Tab2STHTMLInsert" << QRect(276, 520, 55, 18);
    QTest::newRow("templates insert label") << "Tab7STHTMLInsert" << QRect(275, 520, 55, 18);
    QTest::newRow("archive preview over html body") << "Tab5BBPreviewHTML" << QRect(765, 357, 140, 18);
    QTest::newRow("exceptions last row") << "Tab6TFRecordErrorIllogicalAction" << QRect(30, 413, 890, 22);
    QTest::newRow("export start") << "Tab9BBExportStart" << QRect(790, 190, 140, 22);
}

void LayoutControlsTest::fixedPoints() {
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    auto* control = qobject_cast<QWidget*>(m_window->Lookup(name));
    QVERIFY(control);
    if (const int page = m_window->PageOf(control)) m_window->ui().PPContents->setCurrentIndex(page - 1);
    TabPanel* panel = nullptr;
    if (const int tab = WMain::TabOf(control, &panel); tab > 0) panel->setCurrentIndex(tab - 1);
    QCoreApplication::processEvents();
    QCOMPARE(WindowRect(control), geometry);
}

void LayoutControlsTest::anchorsFollowTheWindow() {
    m_window->ui().PPContents->setCurrentIndex(5);
    m_window->ui().Tab6TPSystemMails->setCurrentIndex(6);
    const int dx = 100, dy = 60;
    Resize(WMain::DesignSize() + QSize(dx, dy));
    // Grows with the window, moves with the corner, or stays.
    QCOMPARE(WindowRect(m_window->ui().Tab6TPSystemMails), QRect(20, 187, 910 + dx, 357 + dy));
    QCOMPARE(WindowRect(m_window->ui().Tab6STStatus), QRect(20, 556 + dy, 554 + dx, 20));
    QCOMPARE(WindowRect(m_window->ui().Tab6BBUpdateRecord), QRect(638 + dx, 556 + dy, 140, 22));
    QCOMPARE(WindowRect(m_window->ui().Tab6TFRecordErrorNoProfileFound), QRect(30, 248, 890 + dx, 22));
    QCOMPARE(WindowRect(m_window->ui().Tab6BBLoadDefaultErrorNoProfileFound), QRect(815 + dx, 227, 105, 20));
    QCOMPARE(WindowRect(m_window->ui().Tab6LBRecords), QRect(20, 22, 250, 88));
    QCOMPARE(WindowRect(m_window->ui().Tab6STRecordLabelNotes), QRect(219, 132, 240, 20));
    m_window->ui().PPContents->setCurrentIndex(1);
    m_window->ui().Tab2TPMailBodies->setCurrentIndex(0);
    QCoreApplication::processEvents();
    // The format bar's members move with the bar, but "Insert:" stays with its left edge.
    QCOMPARE(WindowRect(m_window->ui().Tab2BBFormatFonts), QRect(708 + dx, 520 + dy, 55, 18));
    QCOMPARE(WindowRect(m_window->ui().Tab2STHTMLInsert), QRect(276 + dx, 520 + dy, 55, 18));
    QCOMPARE(Anchors::LocksOf(m_window->ui().Tab2STHTMLInsert), Anchors::LockLeft | Anchors::LockTop);
    QTRY_COMPARE(WindowRect(m_window->ui().Tab2TAMessageBodyText), QRect(25, 178, 900 + dx, 268 + dy));
    Resize(WMain::DesignSize());
    QTRY_COMPARE(WindowRect(m_window->ui().Tab2TAMessageBodyText), QRect(25, 178, 900, 268));
}

void LayoutControlsTest::textsAndStates() {
    // A doubled ampersand in a label shows as one.
    QCOMPARE(m_window->ui().Tab1STOverallStatisticsHeadline->text(), QStringLiteral("System Status & Statistics"));
    QCOMPARE(m_window->ui().Tab2BBMailingSend->text(), QStringLiteral("Send mailing !"));
    // The window's activation marks the button: the settings here are incomplete.
    QCOMPARE(m_window->ui().BBPreferences->text(), QString::fromUtf8("\u2718 Preferences..."));
    QCOMPARE(m_window->ui().Tab3STRecordCustom4->text(), QStringLiteral("Custom field 4"));
    // The Mailings page's sign has painted its empty form.
    QCOMPARE(m_window->ui().Tab2STStatus->text(), QStringLiteral("Create your mailing..."));
    QCOMPARE(m_window->ui().Tab6STRecordErrorIllogicalAction->text(),
             QStringLiteral("\"Illogical action\" error message"));
    // Tab panels: one tab per caption, the first one shown.
    const QStringList systemTabs = {"Opt-in request", "Welcome", "Profile data", "Opt-out request",
                                    "Goodbye",        "System",  "Exceptions"};
    QCOMPARE(m_window->ui().Tab6TPSystemMails->count(), systemTabs.size());
    for (int t = 0; t < systemTabs.size(); ++t) QCOMPARE(m_window->ui().Tab6TPSystemMails->tabText(t), systemTabs[t]);
    QCOMPARE(m_window->ui().Tab2TPMailBodies->count(), 2);
    QCOMPARE(m_window->ui().Tab2TPMailBodies->tabText(1), QStringLiteral("Mail body (HTML format)"));
    // Disabled at creation, and what stays enabled.
    for (QWidget* off : QList<QWidget*>{m_window->ui().Tab2BBFormatHTMLMenu, m_window->ui().Tab2STLayoutHTML,
                                        m_window->ui().Tab2BBAttachmentsDelete, m_window->ui().Tab2BBMailingSend,
                                        m_window->ui().Tab3TFRecordEMail, m_window->ui().Tab5TPMailBodies,
                                        m_window->ui().Tab6TPSystemMails, m_window->ui().Tab7BBAttachmentsAdd,
                                        m_window->ui().Tab9BBImportStart})
        QVERIFY2(!off->isEnabled(), qPrintable(off->objectName()));
    for (QWidget* on : QList<QWidget*>{m_window->ui().Tab2BBAttachmentsAdd, m_window->ui().Tab2TFSubject,
                                       m_window->ui().Tab3BBAddRecord, m_window->ui().Tab3LBRecords,
                                       m_window->ui().Tab6BBLoadDefaultOptInSubject, m_window->ui().Tab9PMImportTask})
        QVERIFY2(on->isEnabledTo(on->parentWidget()), qPrintable(on->objectName()));
    QVERIFY(m_window->ui().Tab5TAMessageBodyText->isReadOnly());
    QVERIFY(!m_window->ui().Tab2TAMessageBodyHTML->isReadOnly());
    // The bevel buttons' pop-up menus exist and are empty until their handlers fill them.
    QVERIFY(m_window->ui().Tab2BBFormatFonts->menu());
    QVERIFY(m_window->ui().Tab2BBFormatFonts->menu()->isEmpty());
    QVERIFY(!m_window->ui().Tab2BBFormatInsertList->menu());
}

void LayoutControlsTest::propertiesOfKinds() {
    auto* profiles = m_window->ui().Tab3LBRecords;
    QCOMPARE(profiles->columnCount(), 5);
    QVERIFY(!profiles->horizontalHeader()->isHidden());
    QCOMPARE(profiles->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(m_window->ui().Tab6LBRecords->selectionMode(), QAbstractItemView::SingleSelection);
    QCOMPARE(m_window->ui().Tab2LBAttachments->columnCount(), 1);
    QVERIFY(m_window->ui().Tab2LBAttachments->horizontalHeader()->isHidden());
    QCOMPARE(m_window->ui().Tab1STOverallStatistics1->font().pixelSize(), 11);
    QVERIFY(m_window->ui().Tab1STOverallStatistics1->wordWrap());
    QVERIFY(m_window->ui().Tab1STOverallStatisticsHeadline->font().bold());
    QVERIFY(m_window->ui().Tab3BBUpdateRecord->font().bold());
    QCOMPARE(m_window->ui().Tab3BBUpdateRecord->CaptionIndent(), 35);
    QCOMPARE(m_window->ui().Tab3BBTasks->CaptionIndent(), 30);
    QVERIFY(!m_window->ui().Tab3BBUpdateRecord->FacePicture().isNull());
    QCOMPARE(m_window->ui().Tab2BBFormatColours->font().pixelSize(), 10);
    QVERIFY(m_window->ui().Tab3STStatus->alignment() & Qt::AlignRight);
    QCOMPARE(m_window->ui().Tab2STHTMLInsert->palette().color(QPalette::WindowText), QColor(0xA0, 0xA0, 0xA0));
    QCOMPARE(m_window->ui().Tab1Rectangle1->palette().color(QPalette::Window), QColor(0xB2, 0xF3, 0xE2));
    QCOMPARE(m_window->ui().Tab2Rectangle1->palette().color(QPalette::Window), QColor(0xC8, 0xC8, 0xC8));
    // Parents: over a label, inside a rectangle, on a text area.
    QCOMPARE(m_window->ui().BBPreferences->parentWidget(), m_window->ui().Tab1STOverallStatistics1);
    QCOMPARE(m_window->ui().Tab6STRecordLabelNotes->parentWidget(), m_window->ui().Tab6STRecordLabel);
    QCOMPARE(m_window->ui().Tab2BBAttachmentsAdd->parentWidget(), m_window->ui().Tab2STAttachments);
    QCOMPARE(m_window->ui().Tab5BBPreviewHTML->parentWidget(), m_window->ui().Tab5TAMessageBodyHTML);
    QCOMPARE(m_window->ui().Tab1STOverallStatistics2->parentWidget(), m_window->ui().Tab1Rectangle2);
}

// The next control that the Tab key reaches from control.
static QWidget* NextFocus(QWidget* control) {
    QWidget* next = control->nextInFocusChain();
    while (next != control && (!(next->focusPolicy() & Qt::TabFocus) || control->isAncestorOf(next)))
        next = next->nextInFocusChain();
    return next;
}

void LayoutControlsTest::focusOrder() {
    // The profile form: e-mail, salutation, first and last name, not creation order.
    QCOMPARE(NextFocus(m_window->ui().Tab3TFRecordEMail), m_window->ui().Tab3TFRecordSalutation);
    QCOMPARE(NextFocus(m_window->ui().Tab3TFRecordSalutation), m_window->ui().Tab3TFRecordFirstName);
    QCOMPARE(NextFocus(m_window->ui().Tab3TFRecordCustom6), m_window->ui().Tab3LBRecordLists);
    QCOMPARE(NextFocus(m_window->ui().Tab9PMImportTask), m_window->ui().Tab9BBImportStart);
    QCOMPARE(NextFocus(m_window->ui().Tab1BBMailings), m_window->ui().Tab1BBUsers);
    // Templates' bar: import before structure, the reverse of the Mailings bar.
    QCOMPARE(NextFocus(m_window->ui().Tab7BBFormatImportHTMLFile), m_window->ui().Tab7BBFormatHTMLStructure);
    QCOMPARE(NextFocus(m_window->ui().Tab2BBFormatHTMLStructure), m_window->ui().Tab2BBFormatImportHTMLFile);
}

void LayoutControlsTest::cleanupTestCase() { delete m_window; }

QTEST_MAIN(LayoutControlsTest)
#include "layout_controls_test.moc"
