#include "mainwindow/WMain.h"
#include "windowing/Anchors.h"
#include "support/TestHome.h"

#include <QAbstractButton>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QTimer>
#include <QtTest>

namespace {
// Every row of the window's tables, by name.
QHash<QString, const ControlSpec*> RowsByName() {
    QHash<QString, const ControlSpec*> rows;
    for (const auto* table : WMain::Tables())
        for (const ControlSpec& row : *table) rows.insert(QString::fromLatin1(row.name), &row);
    return rows;
}

// The page (0 for the frame) and the tab panel's tab a row puts its control on,
// followed through the rows of its parents.
// A row on page N of the frame's page panel names "PPContents:N" as its parent.
const QLatin1String kPageParent("PPContents:");

int PageInTables(const QHash<QString, const ControlSpec*>& rows, const QString& parent) {
    if (parent.startsWith(kPageParent)) return parent.mid(kPageParent.size()).toInt();
    const ControlSpec* up = rows.value(parent.section(u':', 0, 0));
    return up ? PageInTables(rows, QString::fromLatin1(up->parent)) : 0;
}

int TabInTables(const QHash<QString, const ControlSpec*>& rows, const QString& parent, QString* panel) {
    if (parent.startsWith(kPageParent)) return 0;
    if (parent.contains(u':')) {
        *panel = parent.section(u':', 0, 0);
        return parent.section(u':', 1).toInt();
    }
    const ControlSpec* up = rows.value(parent);
    return up ? TabInTables(rows, QString::fromLatin1(up->parent), panel) : 0;
}

int LocksInTables(const char* anchors) {
    const QString letters = QString::fromLatin1(anchors);
    int locks = 0;
    if (letters.contains(u'L')) locks |= Anchors::LockLeft;
    if (letters.contains(u'T')) locks |= Anchors::LockTop;
    if (letters.contains(u'R')) locks |= Anchors::LockRight;
    if (letters.contains(u'B')) locks |= Anchors::LockBottom;
    return locks;
}

// The text a control shows ('\r' between a tab panel's captions); null for a kind
// that shows no table text.
QString ShownText(const QWidget* control) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(control)) return label->text();
    if (const auto* panel = qobject_cast<const TabPanel*>(control)) {
        QStringList captions;
        for (int t = 0; t < panel->count(); ++t) captions << panel->tabText(t);
        return captions.join(u'\r');
    }
    return QString();
}
}  // namespace

// Every control of the window's tables as the applier made it from its row, a few
// places per page and the number of controls per page written down independently, and
// what the tables alone do not show.
class LayoutControlsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyControl_data();
    void everyControl();
    void controlsPerPage();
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
    QHash<QString, QString> m_textsAsBuilt;  // by control name
};

void LayoutControlsTest::initTestCase() {
    m_window = WMain::instance();
    // The start page's status box takes its colour and text at the status timer's ticks (a
    // test home's settings are incomplete: yellow); what is looked at below is the box as it
    // was made, which a slow run would otherwise see after a tick.
    auto* status = m_window->findChild<QTimer*>(QStringLiteral("TimerThreadHomeScreenStatus"));
    QVERIFY(status);
    status->stop();
    // As made: the Start page and the first tab of every tab panel.
    QCOMPARE(m_window->ui().PPContents->currentIndex(), 0);
    for (TabPanel* panel : m_window->findChildren<TabPanel*>()) QCOMPARE(panel->currentIndex(), 0);
    for (const QString& name : WMain::RosterNames())
        if (auto* control = qobject_cast<QWidget*>(m_window->Controls().Lookup(name)))
            m_textsAsBuilt.insert(name, ShownText(control));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    Resize(WMain::DesignSize());
}

void LayoutControlsTest::everyControl_data() {
    QTest::addColumn<QString>("name");
    int rows = 0;
    for (const auto* table : WMain::Tables())
        for (const ControlSpec& row : *table) {
            QTest::newRow(row.name) << QString::fromLatin1(row.name);
            ++rows;
        }
    QVERIFY(rows > 0);
}

// Every row of the window's tables as the applier made it: the control exists with the
// row's class, parent, page and tab, anchors and English text, at the row's place in
// window coordinates at the design size.
void LayoutControlsTest::everyControl() {
    QFETCH(QString, name);
    const QHash<QString, const ControlSpec*> rows = RowsByName();
    const ControlSpec& row = *rows.value(name);
    auto* control = qobject_cast<QWidget*>(m_window->Controls().Lookup(name));
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(control->objectName(), name);
    const QString kind = QString::fromLatin1(row.kind);
    const QString className = QString::fromLatin1(control->metaObject()->className());
    QVERIFY2(className == kind || className.endsWith(QStringLiteral("::") + kind), qPrintable(className));

    const QString parent = QString::fromLatin1(row.parent);
    QWidget* expectedParent = nullptr;
    if (parent == u"window")
        expectedParent = m_window->Controls().Root();
    else if (parent.startsWith(kPageParent))
        expectedParent = m_window->Page(parent.mid(kPageParent.size()).toInt());
    else if (parent.contains(u':'))
        expectedParent = WMain::Tab(qobject_cast<TabPanel*>(m_window->Controls().Lookup(parent.section(u':', 0, 0))),
                                    parent.section(u':', 1).toInt());
    else
        expectedParent = qobject_cast<QWidget*>(m_window->Controls().Lookup(parent));
    QVERIFY2(expectedParent, qPrintable(parent));
    QCOMPARE(control->parentWidget(), expectedParent);
    const int page = PageInTables(rows, parent);
    QCOMPARE(m_window->PageOf(control), page);
    QString panelName;
    const int tab = TabInTables(rows, parent, &panelName);
    TabPanel* panel = nullptr;
    QCOMPARE(WMain::TabOf(control, &panel), tab);
    QCOMPARE(panel ? panel->objectName() : QString(), panelName);

    QCOMPARE(int(Anchors::LocksOf(control)), LocksInTables(row.anchors));
    // The text as built, before the window's open handlers write texts of their own.
    QString text = QString::fromUtf8(row.text);
    if (kind == u"Label") text.replace(QStringLiteral("&&"), QStringLiteral("&"));
    QCOMPARE(m_textsAsBuilt.value(name), text);

    if (!row.geometry.isValid()) return;
    // Every page in turn, so that tab panels and their pages are laid out.
    if (page > 0) m_window->ui().PPContents->setCurrentIndex(page - 1);
    if (tab > 0) panel->setCurrentIndex(tab - 1);
    QCoreApplication::processEvents();
    QCOMPARE(WindowRect(control), row.geometry);
}

// How many controls each page holds (0: the frame), independent of the tables: a row
// lost from a table, or one put on the wrong page, fails here.
void LayoutControlsTest::controlsPerPage() {
    const int expected[] = {2, 12, 38, 42, 23, 10, 62, 37, 48, 24};
    int perPage[10] = {};
    for (const QString& name : WMain::RosterNames()) {
        auto* control = qobject_cast<QWidget*>(m_window->Controls().Lookup(name));
        QVERIFY2(control, qPrintable(name));
        ++perPage[m_window->PageOf(control)];
    }
    for (int page = 0; page < 10; ++page) QCOMPARE(perPage[page], expected[page]);
}

// Places read off the page descriptions, independent of the tables: the frame, and on
// every page its corners and key buttons.
void LayoutControlsTest::fixedPoints_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("page");
    QTest::addColumn<QRect>("geometry");
    const auto row = [](const char* what, const char* name, const char* kind, int page, QRect geometry) {
        QTest::newRow(what) << QString::fromLatin1(name) << QString::fromLatin1(kind) << page << geometry;
    };
    row("group box", "GB", "GroupBox", 0, {10, 10, 930, 580});
    row("page panel", "PPContents", "PagePanel", 0, {20, 22, 910, 566});
    row("preferences in the status box", "BBPreferences", "BevelButton", 1, {786, 346, 140, 22});
    row("first quick button", "Tab1BBMailings", "BevelButton", 1, {163, 54, 200, 80});
    row("centred quick buttons", "Tab1BBUsers", "BevelButton", 1, {375, 54, 200, 80});
    row("remote list management", "Tab1BBRemoteListManagement", "BevelButton", 1, {163, 156, 624, 44});
    row("start page line", "Tab1MyLine1", "MyStaticBasisTools::MyLine", 1, {20, 266, 910, 1});
    row("plain body on tab 1", "Tab2TAMessageBodyText", "MyTextArea", 2, {25, 178, 900, 268});
    row("html body on tab 2", "Tab2TAMessageBodyHTML", "MyTextArea", 2, {25, 178, 900, 268});
    row("template menu one pixel up", "Tab2PMMailingTemplate", "PopupMenu", 2, {730, 41, 200, 20});
    row("insert label", "Tab2STHTMLInsert", "Label", 2, {276, 520, 55, 18});
    row("save as template", "Tab2BBMailingSaveAsTemplate", "BevelButton", 2, {20, 556, 160, 22});
    row("mailing status", "Tab2STStatus", "Label", 2, {192, 556, 278, 20});
    row("send mailing", "Tab2BBMailingSend", "BevelButton", 2, {578, 556, 200, 22});
    row("reset mailing", "Tab2BBMailingReset", "BevelButton", 2, {790, 556, 140, 22});
    row("profiles list", "Tab3LBRecords", "ModelListbox", 3, {20, 22, 910, 289});
    row("add profile", "Tab3BBAddRecord", "BevelButton", 3, {20, 323, 140, 22});
    row("profiles status", "Tab3STStatus", "Label", 3, {20, 556, 552, 20});
    row("save profile", "Tab3BBUpdateRecord", "BevelButton", 3, {638, 556, 140, 22});
    row("reload profile", "Tab3BBResetRecord", "BevelButton", 3, {790, 556, 140, 22});
    row("lists list", "Tab4LBRecords", "Listbox", 4, {20, 22, 910, 176});
    row("add list", "Tab4BBAddRecord", "BevelButton", 4, {20, 210, 140, 22});
    row("lists status", "Tab4STStatus", "Label", 4, {20, 556, 552, 20});
    row("save list", "Tab4BBUpdateRecord", "BevelButton", 4, {638, 556, 140, 22});
    row("archive list", "Tab5LBRecords", "Listbox", 5, {20, 22, 910, 239});
    row("delete archived", "Tab5BBDeleteRecords", "BevelButton", 5, {20, 271, 140, 22});
    row("archive bodies", "Tab5TPMailBodies", "TabPanel", 5, {20, 314, 910, 265});
    row("archive preview over html body", "Tab5BBPreviewHTML", "BevelButton", 5, {765, 357, 140, 18});
    row("languages list", "Tab6LBRecords", "Listbox", 6, {20, 22, 250, 88});
    row("add language", "Tab6BBAddRecord", "BevelButton", 6, {282, 22, 140, 22});
    row("system mails", "Tab6TPSystemMails", "TabPanel", 6, {20, 187, 910, 357});
    row("exceptions last row", "Tab6TFRecordErrorIllogicalAction", "TextField", 6, {30, 413, 890, 22});
    row("save language", "Tab6BBUpdateRecord", "BevelButton", 6, {638, 556, 140, 22});
    row("templates list", "Tab7LBRecords", "Listbox", 7, {20, 22, 910, 107});
    row("add template", "Tab7BBAddRecord", "BevelButton", 7, {20, 141, 140, 22});
    row("templates insert label", "Tab7STHTMLInsert", "Label", 7, {275, 520, 55, 18});
    row("templates status", "Tab7STStatus", "Label", 7, {20, 556, 552, 20});
    row("reload template", "Tab7BBResetRecord", "BevelButton", 7, {790, 556, 140, 22});
    row("scheduler list", "Tab8LBRecords", "Listbox", 8, {20, 22, 910, 107});
    row("add scheduled mailing", "Tab8BBAddRecord", "BevelButton", 8, {20, 141, 140, 22});
    row("scheduler bodies", "Tab8TPMailBodies", "TabPanel", 8, {20, 240, 910, 211});
    row("reload scheduled mailing", "Tab8BBResetRecord", "BevelButton", 8, {790, 556, 140, 22});
    row("import start", "Tab9BBImportStart", "BevelButton", 9, {790, 72, 140, 22});
    row("import sign", "Tab9CSignFormImport", "Canvas", 9, {736, 73, 42, 22});
    row("export start", "Tab9BBExportStart", "BevelButton", 9, {790, 190, 140, 22});
    row("data exchange status", "Tab9STStatus", "Label", 9, {20, 556, 910, 20});
}

void LayoutControlsTest::fixedPoints() {
    QFETCH(QString, name);
    QFETCH(QString, kind);
    QFETCH(int, page);
    QFETCH(QRect, geometry);
    auto* control = qobject_cast<QWidget*>(m_window->Controls().Lookup(name));
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
    QCOMPARE(m_window->PageOf(control), page);
    if (page > 0) m_window->ui().PPContents->setCurrentIndex(page - 1);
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
