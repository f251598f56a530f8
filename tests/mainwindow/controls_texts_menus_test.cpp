/*
 * Builds the real main window once at its design size and holds its controls against tables of
 * expected places, texts and menu rows. The slots share that window and QtTest runs them in the
 * order they are declared, so the ones that resize it or enable controls put their changes back at
 * their end. Controls are found by name, and their page is brought to the front before they are
 * measured. The last test replaces the window by one built under another language, which is why
 * the checks for English texts and for visible controls have to come before it.
 */
#include "mainwindow/WMain.h"
#include "windowing/EventBinding.h"
#include "pages/mailinglists/MailingListsPage.h"
#include "widgets/TaskMenus.h"
#include "windowing/Anchors.h"
#include "support/TestHome.h"
#include "texts/Say1.h"
#include "widgets/Artwork.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QAction>
#include <QApplication>
#include <QMimeData>
#include <QtTest>

// Controls of the main window's pages once the window has opened: the mail-body panels,
// the profile filter bar, the scheduler form, task menus, separators, list options and
// labels. Their place, anchors and enabled state; their texts, pop-up rows and task
// menus; how they follow a larger window; plain-text paste; pictures of the pages; and
// a window built in German.
class ControlsTextsMenusTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyControl_data();
    void everyControl();
    void textsAndRows();
    void menus_data();
    void menus();
    void widerAndTaller();
    void pastePlainText();
    void screenshots();
    // Has to stay the last test: it leaves m_window pointing to a window that is never shown and
    // whose texts are German, which would fail the visibility and caption checks above.
    void anotherLanguage();
    void cleanupTestCase();

private:
    // Maps through all parents to the central widget, so a control inside a tab panel is measured
    // in the same coordinates as one directly on the page. Tab7TAMessageBodyText is therefore
    // expected at 25, 278 and not at its offset within Tab7TPMailBodies.
    QRect WindowRect(const QWidget* control) const {
        return QRect(control->mapTo(m_window->centralWidget(), QPoint(0, 0)), control->size());
    }
    // Pages and tabs count from 1 here and from 0 in Qt, so page 7 is index 6. Without a panel the
    // tabs stay as they are. The events are processed so that pending layout work is done before a
    // caller measures.
    void ShowPage(int page, TabPanel* panel = nullptr, int tab = 1) {
        m_window->ui().PPContents->setCurrentIndex(page - 1);
        if (panel) panel->setCurrentIndex(tab - 1);
        QCoreApplication::processEvents();
    }
    // Sets the size of the central widget, not of the whole window. The height that the window
    // needs beyond it is measured and added: if the window were 622 high around a central widget
    // of 600, a wish for 680 would become 702. The width gets no such addition, so the central
    // widget has to span the whole window. A failed comparison leaves only this helper; the
    // calling test goes on.
    void Resize(const QSize& client) {
        const int extra = m_window->height() - m_window->centralWidget()->height();
        m_window->resize(client + QSize(0, extra));
        QCoreApplication::processEvents();
        QTRY_COMPARE(m_window->centralWidget()->size(), client);
    }
    QWidget* Control(const QString& name) const { return qobject_cast<QWidget*>(m_window->Controls().Lookup(name)); }

    TestHome m_home;
    // Owned by the test: anotherLanguage deletes the first window and puts a second in its place,
    // and cleanupTestCase deletes the one left at the end.
    WMain* m_window = nullptr;
};

void ControlsTextsMenusTest::initTestCase() {
    m_window = WMain::instance();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // The rectangles of everyControl_data hold for this size only, so it is set before anything is
    // measured.
    Resize(WMain::DesignSize());
    // Run directly, so that the tests see the controls as they are after opening and not as they
    // were just constructed.
    m_window->Controls().RunOpenHandlers();
}

// The row's tag is the control's object name, and everyControl looks the control up by it. A tag
// is therefore data here and cannot be reworded freely.
void ControlsTextsMenusTest::everyControl_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("tabPanel");  // the tab panel that holds it, tab in "tab"
    QTest::addColumn<int>("tab");
    QTest::addColumn<QRect>("geometry");  // window coordinates at 950 x 600
    QTest::addColumn<int>("locks");
    QTest::addColumn<bool>("enabled");
    // The locks are flags to be combined. A locked edge keeps its distance to the same edge of the
    // window: left and right together stretch a control, right alone moves it, and top and bottom
    // work the same way for the height.
    const int L = Anchors::LockLeft, T = Anchors::LockTop, R = Anchors::LockRight, B = Anchors::LockBottom;
    // The defaults for panel and tab describe a control outside any tab panel; they match the 0
    // and the null panel that WMain::TabOf is expected to give for it.
    auto row = [](const char* name, const char* kind, int page, QRect rect, int locks, bool enabled,
                  const char* panel = "", int tab = 0) {
        QTest::newRow(name) << QString::fromLatin1(kind) << page << QString::fromLatin1(panel) << tab << rect << locks
                            << enabled;
    };
    // The two text areas lie inside this panel and carry the same four locks, so they grow with
    // it. They share one rectangle because only one tab shows at a time.
    row("Tab7TPMailBodies", "TabPanel", 7, {20, 240, 910, 211}, L | T | R | B, false);
    row("Tab7TAMessageBodyText", "MyTextArea", 7, {25, 278, 900, 167}, L | T | R | B, false, "Tab7TPMailBodies", 1);
    row("Tab7TAMessageBodyHTML", "MyTextArea", 7, {25, 278, 900, 167}, L | T | R | B, false, "Tab7TPMailBodies", 2);
    row("Tab7CSignForm", "Canvas", 7, {584, 556, 42, 22}, R | B, true);
    row("Tab7STStatus", "Label", 7, {20, 556, 552, 20}, L | R | B, true);
    row("Tab3PMFilterTarget", "PopupMenu", 3, {20, 350, 160, 20}, L | B, false);
    row("Tab3PMFilterOperator", "PopupMenu", 3, {192, 350, 120, 20}, L | B, false);
    row("Tab3BBFilterReset", "BevelButton", 3, {790, 350, 140, 22}, R | B, false);
    row("Tab3BBFilterActions", "BevelButton", 3, {748, 350, 30, 22}, R | B, true);
    // 639 + 110 is 749, one more than the left edge of Tab3BBFilterActions at 748: the two buttons
    // overlap by one point on purpose, and widerAndTaller checks that they still do after a
    // resize.
    row("Tab3BBFilterSearch", "BevelButton", 3, {639, 350, 110, 22}, R | B, false);
    row("Tab3TFFilterSearch", "TextField", 3, {324, 350, 303, 22}, L | R | B, true);
    row("Tab6STRecordStatistics", "Label", 6, {282, 90, 648, 20}, L | T | R, true);
    row("Tab4BBTasks", "BevelButton", 4, {324, 210, 140, 22}, L | B, false);
    row("Tab2STStatistics", "Label", 2, {384, 42, 334, 20}, T | R, true);
    row("Tab9CBImportTestRun", "CheckBox", 9, {20, 107, 706, 20}, L | T, true);
    row("Tab6BBTasks", "BevelButton", 6, {282, 55, 140, 22}, L | T, false);
    row("Tab8BBDeleteRecord", "BevelButton", 8, {172, 141, 140, 22}, L | T, false);
    row("Tab8BBAddRecord", "BevelButton", 8, {20, 141, 140, 22}, L | T, true);
    // Ends at 20 + 238 = 258, twelve points before Tab8Rectangle1 at 270. The list is locked left
    // and right and takes up added width, while the rectangle only moves, so the two never run
    // into each other as the window grows.
    row("Tab8LBAttachments", "Listbox", 8, {20, 494, 238, 50}, L | R | B, false);
    row("Tab8STAttachments", "Label", 8, {20, 473, 238, 20}, L | R | B, true);
    row("Tab8BBAttachmentsAdd", "BevelButton", 8, {216, 473, 20, 18}, R | B, false);
    row("Tab8BBAttachmentsDelete", "BevelButton", 8, {238, 473, 20, 18}, R | B, false);
    row("Tab8STStatus", "Label", 8, {20, 556, 552, 20}, L | R | B, true);
    row("Tab8CSignForm", "Canvas", 8, {584, 556, 42, 22}, R | B, true);
    row("Tab8TPMailBodies", "TabPanel", 8, {20, 240, 910, 211}, L | T | R | B, false);
    row("Tab8TAMessageBodyText", "MyTextArea", 8, {25, 278, 900, 167}, L | T | R | B, false, "Tab8TPMailBodies", 1);
    row("Tab8TAMessageBodyHTML", "MyTextArea", 8, {25, 278, 900, 167}, L | T | R | B, false, "Tab8TPMailBodies", 2);
    row("Tab8BBUpdateRecord", "BevelButton", 8, {638, 556, 140, 22}, R | B, false);
    row("Tab8BBResetRecord", "BevelButton", 8, {790, 556, 140, 22}, R | B, false);
    row("Tab8Rectangle1", "Rectangle", 8, {270, 494, 660, 50}, R | B, true);
    // Separators, list options, labels, the scheduler's list and pop-up.
    row("Tab2BBTasks", "BevelButton", 2, {536, 556, 30, 22}, R | B, false);
    row("Tab8LBRecords", "Listbox", 8, {20, 22, 910, 107}, L | T | R, true);
    row("Tab8STMailingList", "Label", 8, {245, 185, 100, 20}, L | T, true);
    row("Tab8PMMailingList", "PopupMenu", 8, {245, 205, 100, 20}, L | T, false);
    // The separators differ only in page, top and locks; left edge, width and height are filled in
    // by the loop. Tab2MyLine1, for example, becomes the rectangle 20, 74, 910, 1.
    const struct { const char* name; int page, top, locks; } lines[] = {
        {"Tab1MyLine1", 1, 266, L | T | R}, {"Tab2MyLine1", 2, 74, L | T | R},  {"Tab2MyLine2", 2, 462, L | R | B},
        {"Tab3MyLine1", 3, 381, L | R | B}, {"Tab4MyLine1", 4, 269, L | R | B}, {"Tab5MyLine1", 5, 303, L | T | R},
        {"Tab6MyLine1", 6, 119, L | T | R}, {"Tab7MyLine1", 7, 175, L | T | R}, {"Tab7MyLine2", 7, 462, L | R | B},
        {"Tab8MyLine1", 8, 175, L | T | R}, {"Tab8MyLine2", 8, 463, L | R | B}, {"Tab9MyLine1", 9, 43, L | T | R},
        {"Tab9MyLine2", 9, 160, L | R | B}};
    // The kind carries its qualifier because className() gives the full name of the class, and
    // everyControl compares it letter by letter.
    for (const auto& line : lines)
        row(line.name, "MyStaticBasisTools::MyLine", line.page, {20, line.top, 910, 1}, line.locks, true);
    row("Tab5STDBContents", "Label", 5, {765, 265, 165, 20}, T | R, true);
    row("Tab2STMailingTemplate", "Label", 2, {730, 22, 200, 20}, T | R, true);
    row("Tab4STInternalListNotes", "Label", 4, {20, 357, 449, 20}, L | R | B, true);
    row("Tab4CBInternalList", "CheckBox", 4, {20, 336, 434, 20}, L | R | B, false);
    row("Tab4STSelfServiceOptions", "Label", 4, {20, 389, 434, 20}, L | R | B, true);
    row("Tab4CBOptionsSendWelcome", "CheckBox", 4, {20, 411, 434, 20}, L | R | B, false);
    row("Tab4CBOptionsSendGoodbye", "CheckBox", 4, {20, 433, 434, 20}, L | R | B, false);
    row("Tab4CBOptionsRequireOptOut", "CheckBox", 4, {20, 455, 434, 20}, L | R | B, false);
    row("Tab7STRecordLabelNotes", "Label", 7, {224, 185, 240, 20}, L | T, true);
    row("Tab4STOptOutNotes", "Label", 4, {20, 476, 449, 20}, L | R | B, true);
    row("Tab9STStatus", "Label", 9, {20, 556, 910, 20}, L | R | B, true);
}

// Checks one control for its class, its page and tab, its rectangle, its locks and its enabled
// state. It changes only which page and tab are in front, so the rows do not depend on each other.
void ControlsTextsMenusTest::everyControl() {
    QFETCH(QString, kind);
    QFETCH(int, page);
    QFETCH(QString, tabPanel);
    QFETCH(int, tab);
    QFETCH(QRect, geometry);
    QFETCH(int, locks);
    QFETCH(bool, enabled);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QWidget* control = Control(name);
    QVERIFY2(control, qPrintable(name));
    // Compares the exact class; a cast would let a derived class through.
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
    QCOMPARE(m_window->PageOf(control), page);
    // Stays null unless TabOf finds a panel around the control. The result serves both the
    // comparison and ShowPage, which then brings the right tab to the front.
    TabPanel* panel = nullptr;
    QCOMPARE(WMain::TabOf(control, &panel), tab);
    QCOMPARE(panel ? panel->objectName() : QString(), tabPanel);
    // Has to come before the checks below: a widget on a page or tab that is not in front counts
    // as not visible, and its layout may not be up to date.
    ShowPage(page, panel, tab);
    QVERIFY(control->isVisible());
    QCOMPARE(WindowRect(control), geometry);
    QCOMPARE(Anchors::LocksOf(control), locks);
    QCOMPARE(control->isEnabled(), enabled);
}

// Only reads, but expects the English texts, so no translation may be installed yet.
void ControlsTextsMenusTest::textsAndRows() {
    const QStringList targets = {"E-mail address", "Salutation",     "First name",     "Last name",      "Custom field 1",
                                 "Custom field 2", "Custom field 3", "Custom field 4", "Custom field 5", "Custom field 6",
                                 "Subscribed lists", "Language",     "Profile quality"};
    PopupMenu* target = m_window->ui().Tab3PMFilterTarget;
    // The loop below runs over the expected names only; without the count, an extra row at the end
    // of the pop-up would go unnoticed.
    QCOMPARE(target->count(), 13);
    for (int i = 0; i < targets.size(); ++i) QCOMPARE(target->itemText(i), targets[i]);
    QCOMPARE(target->currentIndex(), 0);
    PopupMenu* op = m_window->ui().Tab3PMFilterOperator;
    QCOMPARE(op->count(), 5);
    const QStringList operators = {"contains", "does not contain", "is equal to", "begins with", "ends with"};
    for (int i = 0; i < operators.size(); ++i) QCOMPARE(op->itemText(i), operators[i]);
    QCOMPARE(op->currentText(), QStringLiteral("contains"));

    // Index 0 is the text body and index 1 the HTML body, the tabs 1 and 2 of everyControl_data.
    for (TabPanel* panel : {m_window->ui().Tab7TPMailBodies, m_window->ui().Tab8TPMailBodies}) {
        QCOMPARE(panel->count(), 2);
        QCOMPARE(panel->tabText(0), QStringLiteral("Mail body (text format)"));
        QCOMPARE(panel->tabText(1), QStringLiteral("Mail body (HTML format)"));
    }
    // Held as QAbstractButton so that bevel buttons and check boxes fit one table. An empty
    // caption is an expectation too: those buttons must show no text beside their picture.
    const QList<QPair<QAbstractButton*, QString>> captions = {
        {m_window->ui().Tab3BBFilterReset, "Show all"},
        {m_window->ui().Tab3BBFilterSearch, "Search"},
        {m_window->ui().Tab3BBFilterActions, ""},
        {m_window->ui().Tab4BBTasks, "More tasks..."},
        {m_window->ui().Tab6BBTasks, "More tasks..."},
        {m_window->ui().Tab8BBDeleteRecord, "Delete entry"},
        {m_window->ui().Tab8BBAddRecord, "Add mailing..."},
        {m_window->ui().Tab8BBAttachmentsAdd, ""},
        {m_window->ui().Tab8BBAttachmentsDelete, ""},
        {m_window->ui().Tab8BBUpdateRecord, "Save"},
        {m_window->ui().Tab8BBResetRecord, "Reload"},
        {m_window->ui().Tab2BBTasks, ""},
        {m_window->ui().Tab9CBImportTestRun,
         "Import test run (results will be shown in a new window; no changes to the databases are made)"},
        {m_window->ui().Tab4CBInternalList, "Use as internal list"},
        {m_window->ui().Tab4CBOptionsSendWelcome, "Send \"Welcome\" mail"},
        {m_window->ui().Tab4CBOptionsSendGoodbye, "Send \"Goodbye\" mail"},
        {m_window->ui().Tab4CBOptionsRequireOptOut, "Require opt-out to unsubscribe from this list"}};
    for (const auto& [button, caption] : captions) QCOMPARE(button->text(), caption);
    // Picture buttons carry a face picture of their own.
    for (BevelButton* button : {m_window->ui().Tab3BBFilterActions, m_window->ui().Tab2BBTasks, m_window->ui().Tab8BBAttachmentsAdd,
                                m_window->ui().Tab8BBUpdateRecord})
        QVERIFY2(!button->FacePicture().isNull(), qPrintable(button->objectName()));
    // The caption-less menu buttons show three dots on their blank face.
    for (BevelButton* button : {m_window->ui().Tab3BBFilterActions, m_window->ui().Tab2BBTasks}) {
        // Compares the button's picture with the blank artwork at the centre, where the middle dot
        // has to lie. Equal sizes make the same point valid in both images.
        const QImage face = button->FacePicture().toImage();
        const QImage blank = Artwork::Picture(QStringLiteral("Button_ThreeDots_28x20")).toImage();
        QCOMPARE(face.size(), blank.size());
        const QPoint centre(face.width() / 2, face.height() / 2);
        // The dot has to be more than 60 of 255 grey levels darker than the blank face: on a blank
        // of 230 the pixel must be below 170. The margin keeps a slight difference in shade from
        // passing as a dot.
        QVERIFY(qGray(face.pixel(centre)) < qGray(blank.pixel(centre)) - 60);
    }
    QVERIFY(m_window->ui().Tab8BBAddRecord->font().bold());
    // The counterpart to the line before: bold type belongs to the one button and is not the font
    // of the whole page.
    QVERIFY(!m_window->ui().Tab8BBDeleteRecord->font().bold());

    const QList<QPair<QLabel*, QString>> labels = {
        {m_window->ui().Tab8STAttachments, "Attachments"},
        {m_window->ui().Tab5STDBContents, "records in database."},
        {m_window->ui().Tab2STMailingTemplate, "Use template"},
        {m_window->ui().Tab8STMailingList, "Mailing list"},
        {m_window->ui().Tab4STInternalListNotes, "Disable e-mail based self-service remote user management."},
        {m_window->ui().Tab4STSelfServiceOptions, "Self-service remote user management mailing list options"},
        {m_window->ui().Tab7STRecordLabelNotes, "Allowed chars: A-Z, a-z, 0-9"},
        {m_window->ui().Tab4STOptOutNotes, "Not recommended for lists sending scheduled mailings on relative dates."},
        {m_window->ui().Tab9STStatus, ""},
        // The templates page's sign gives its status line the standing text of an empty list.
        {m_window->ui().Tab7STStatus, "There are no records available."}};
    for (const auto& [label, text] : labels) QCOMPARE(label->text(), text);
    // Tested with & because the alignment also holds a vertical flag, so comparing for equality
    // could fail on a label that is aligned right.
    QVERIFY(m_window->ui().Tab7STStatus->alignment() & Qt::AlignRight);
    QVERIFY(m_window->ui().Tab5STDBContents->alignment() & Qt::AlignRight);
    QCOMPARE(m_window->ui().Tab4STOptOutNotes->palette().color(QPalette::WindowText), QColor(0x60, 0x60, 0x60));

    // Empty lists and pop-up, unticked boxes; the scheduler list has four columns with headings.
    QCOMPARE(m_window->ui().Tab8LBAttachments->rowCount(), 0);
    QCOMPARE(m_window->ui().Tab8LBRecords->rowCount(), 0);
    QCOMPARE(m_window->ui().Tab8LBRecords->columnCount(), 4);
    // isHidden() asks for the header's own state. isVisible() would also depend on page 8 being in
    // front, which this test does not see to.
    QVERIFY(!m_window->ui().Tab8LBRecords->horizontalHeader()->isHidden());
    QCOMPARE(m_window->ui().Tab8PMMailingList->count(), 0);
    for (QAbstractButton* box : {static_cast<QAbstractButton*>(m_window->ui().Tab9CBImportTestRun),
                                 static_cast<QAbstractButton*>(m_window->ui().Tab4CBInternalList)})
        QVERIFY(!box->isChecked());
    // The separators draw in grey on a one-pixel line.
    QCOMPARE(m_window->ui().Tab3MyLine1->height(), 1);
}

void ControlsTextsMenusTest::menus_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("rows");  // "-" for a separator row
    QTest::newRow("filters") << "Tab3BBFilterActions"
                             << QStringList{"Profiles added during the last 30 days",
                                            "Profiles with pending opt-in authentication requests",
                                            "Profiles with pending opt-out authentication requests",
                                            "Profiles without subscriptions", "Disabled or blocked profiles"};
    // Eight rows with the separators counted. anotherLanguage relies on this count and on the last
    // entry being at index 7, so a new row here has to be followed there.
    QTest::newRow("lists") << "Tab4BBTasks"
                           << QStringList{"Merge list with another one...",
                                          "Create a duplicate list...",
                                          "-",
                                          "Send invitations to join this list...",
                                          "Add list subscriptions to all profiles...",
                                          "Remove all list subscriptions...",
                                          "-",
                                          "Source code assistant..."};
    QTest::newRow("languages") << "Tab6BBTasks"
                               << QStringList{"Mark language as being used as default language", "-",
                                              "Validate links...", "Send preview (of active tab) to administrator"};
    QTest::newRow("mailings") << "Tab2BBTasks" << QStringList{"Validate links...", "Send preview to administrator"};
}

void ControlsTextsMenusTest::menus() {
    QFETCH(QString, button);
    QFETCH(QStringList, rows);
    auto* control = qobject_cast<BevelButton*>(Control(button));
    // Both have to be there before the menu is read; the && keeps a failed lookup from being
    // dereferenced.
    QVERIFY(control && control->menu());
    const QList<QAction*> items = control->menu()->actions();
    QCOMPARE(items.size(), rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        // Goes row by row, so a separator in the wrong place fails even when the number of rows is
        // right.
        QCOMPARE(items[i]->isSeparator(), rows[i] == u"-");
        if (!items[i]->isSeparator()) QCOMPARE(items[i]->text(), rows[i]);
        // Every task item carries its task; a separator carries none.
        QCOMPARE(items[i]->data().isValid(), !items[i]->isSeparator());
    }
    // Filling again replaces the rows.
    TaskMenus::Items again;
    // Text and data are copied out before the refill, because the old actions may be gone after
    // it. For the same reason the count below is read from the button's menu again and not from
    // items. A list of 8 rows has to stay at 8; rows added to the old ones would make 16. The
    // separators go in as pairs with invalid data and have to come out as one row each.
    for (const QAction* item : items) again.append({item->text(), item->data()});
    TaskMenus::FillButton(control, again);
    QCOMPARE(control->menu()->actions().size(), rows.size());
}

void ControlsTextsMenusTest::widerAndTaller() {
    // The two amounts differ so that a control moved or stretched by the wrong one cannot pass.
    const int w = 120, h = 80;
    // The central widget goes from 950 x 600 to 1070 x 680.
    Resize(WMain::DesignSize() + QSize(w, h));
    struct Expect {
        const char* name;
        QRect rect;
    };
    // Each rectangle is the one from everyControl_data with w and h added where the locks call for
    // it. Tab3TFFilterSearch, locked left, right and bottom, goes from 324, 350, 303, 22 to 324,
    // 430, 423, 22. A control locked only at the bottom moves down by h, one locked at top and
    // bottom grows by h, and one locked only at the top keeps its height and place.
    const Expect expected[] = {
        // Locked left and right: stretch; right only: move; left only: stay.
        {"Tab3TFFilterSearch", {324, 350 + h, 303 + w, 22}},
        {"Tab3BBFilterSearch", {639 + w, 350 + h, 110, 22}},
        {"Tab3BBFilterActions", {748 + w, 350 + h, 30, 22}},
        {"Tab3BBFilterReset", {790 + w, 350 + h, 140, 22}},
        {"Tab3PMFilterTarget", {20, 350 + h, 160, 20}},
        {"Tab3MyLine1", {20, 381 + h, 910 + w, 1}},
        {"Tab6STRecordStatistics", {282, 90, 648 + w, 20}},
        {"Tab6BBTasks", {282, 55, 140, 22}},
        {"Tab4BBTasks", {324, 210 + h, 140, 22}},
        {"Tab4STOptOutNotes", {20, 476 + h, 449 + w, 20}},
        {"Tab2STStatistics", {384 + w, 42, 334, 20}},
        {"Tab2BBTasks", {536 + w, 556 + h, 30, 22}},
        {"Tab5STDBContents", {765 + w, 265, 165, 20}},
        {"Tab9CBImportTestRun", {20, 107, 706, 20}},
        {"Tab9STStatus", {20, 556 + h, 910 + w, 20}},
        {"Tab7TPMailBodies", {20, 240, 910 + w, 211 + h}},
        {"Tab7CSignForm", {584 + w, 556 + h, 42, 22}},
        {"Tab8BBAddRecord", {20, 141, 140, 22}},
        {"Tab8LBRecords", {20, 22, 910 + w, 107}},
        {"Tab8LBAttachments", {20, 494 + h, 238 + w, 50}},
        {"Tab8STAttachments", {20, 473 + h, 238 + w, 20}},
        {"Tab8BBAttachmentsAdd", {216 + w, 473 + h, 20, 18}},
        {"Tab8BBAttachmentsDelete", {238 + w, 473 + h, 20, 18}},
        {"Tab8Rectangle1", {270 + w, 494 + h, 660, 50}},
        {"Tab8BBResetRecord", {790 + w, 556 + h, 140, 22}},
        {"Tab8MyLine2", {20, 463 + h, 910 + w, 1}},
    };
    for (const Expect& e : expected) {
        QWidget* control = Control(QString::fromLatin1(e.name));
        // Each control's page is shown before measuring, since a page in the background may take
        // on the new size only when it comes to the front. The comparison retries for the same
        // reason.
        ShowPage(m_window->PageOf(control));
        QTRY_COMPARE(WindowRect(control), e.rect);
    }
    // The areas within the panels are not in the table because they need their tab in front as
    // well. This one has to reach 1020 x 247.
    ShowPage(8, m_window->ui().Tab8TPMailBodies, 2);
    QTRY_COMPARE(WindowRect(m_window->ui().Tab8TAMessageBodyHTML), QRect(25, 278, 900 + w, 167 + h));
    // The Search button and the menu button keep their one-point overlap; the grey panel
    // keeps its 12-point gap to the growing attachment list.
    QCOMPARE(WindowRect(m_window->ui().Tab3BBFilterSearch).right() + 1 - WindowRect(m_window->ui().Tab3BBFilterActions).left(), 1);
    // In numbers: the panel starts at 390, the list ends at 20 + 358 = 378.
    QCOMPARE(WindowRect(m_window->ui().Tab8Rectangle1).left() - (WindowRect(m_window->ui().Tab8LBAttachments).right() + 1), 12);
    // Going back has to give the very first rectangle again, so that resizing adds up no error.
    // The tests after this one also expect the design size and the first tab.
    Resize(WMain::DesignSize());
    QTRY_COMPARE(WindowRect(m_window->ui().Tab8TAMessageBodyHTML), QRect(25, 278, 900, 167));
    ShowPage(8, m_window->ui().Tab8TPMailBodies, 1);
}

// Pastes in two ways, first by calling the text area's own paste, then through the window's menu
// action, which has to find the focused area by itself. Both areas are disabled at the start and
// are left empty and disabled again.
void ControlsTextsMenusTest::pastePlainText() {
    MyTextArea* area = m_window->ui().Tab7TAMessageBodyText;
    area->setEnabled(true);
    area->clear();
    // Offers the same words as HTML and as plain text, so the area has a styled version that it
    // must pass over. The clipboard takes ownership of the object, so it is not deleted here.
    auto* mime = new QMimeData;
    mime->setHtml(QStringLiteral("<b>bold</b> and <i>italic</i>"));
    mime->setText(QStringLiteral("bold and italic"));
    QGuiApplication::clipboard()->setMimeData(mime);
    // True has to mean that the area handled the paste; the text itself is compared next.
    QVERIFY(area->_EditPaste_Action());
    QCOMPARE(area->toPlainText(), QStringLiteral("bold and italic"));
    // No bold or italic run came in with the text.
    QVERIFY2(!area->toHtml().contains(QStringLiteral("font-weight:700")), qPrintable(area->toHtml()));
    // The plain text alone proves nothing, as a styled paste would read the same. Only the HTML
    // that the area writes out shows whether a style came along.
    QVERIFY2(!area->toHtml().contains(QStringLiteral("font-style:italic")), qPrintable(area->toHtml()));
    area->clear();
    area->setEnabled(false);

    // The menu bar's Paste reaches the focused body as plain text too.
    ShowPage(8, m_window->ui().Tab8TPMailBodies, 2);
    MyTextArea* html = m_window->ui().Tab8TAMessageBodyHTML;
    // A disabled parent keeps its children disabled whatever is set on them, so without this the
    // area could not take the focus.
    m_window->ui().Tab8TPMailBodies->setEnabled(true);  // as a shown record enables it
    html->setEnabled(true);
    // Keyboard focus needs an active window, and it may arrive only after some events, which is
    // why hasFocus() is waited for before the action is triggered.
    QApplication::setActiveWindow(m_window);
    html->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(html->hasFocus());
    auto* styled = new QMimeData;
    styled->setHtml(QStringLiteral("<b>strong</b>"));
    styled->setText(QStringLiteral("strong"));
    QGuiApplication::clipboard()->setMimeData(styled);
    // EditPaste() hands out the menu's action; it must exist before it can be triggered.
    QVERIFY(m_window->EditPaste());
    m_window->EditPaste()->trigger();
    QCOMPARE(html->toPlainText(), QStringLiteral("strong"));
    QVERIFY(!html->toHtml().contains(QStringLiteral("font-weight:700")));
    html->clear();
    html->setEnabled(false);
    m_window->ui().Tab8TPMailBodies->setEnabled(false);
    ShowPage(8, m_window->ui().Tab8TPMailBodies, 1);
}

// Checks only that each picture can be taken and saved; what it shows is compared with nothing.
void ControlsTextsMenusTest::screenshots() {
    // Pictures of the touched pages, for a person to look at.
    const QDir out(QCoreApplication::applicationDirPath());
    // Both panels go to the text tab, so the pictures do not depend on the tab that an earlier
    // test left in front.
    for (TabPanel* panel : {m_window->ui().Tab7TPMailBodies, m_window->ui().Tab8TPMailBodies}) panel->setCurrentIndex(0);
    // Page numbers count from 1, as ShowPage expects. The files are written beside the test
    // program under fixed names, so each run replaces the pictures of the last.
    const struct { int page; const char* file; } pages[] = {
        {2, "controls_page2_mailings.png"}, {3, "controls_page3_profiles.png"}, {4, "controls_page4_lists.png"},
        {5, "controls_page5_archive.png"},  {6, "controls_page6_languages.png"}, {7, "controls_page7_templates.png"},
        {8, "controls_page8_scheduler.png"}, {9, "controls_page9_dataexchange.png"}};
    for (const auto& p : pages) {
        ShowPage(p.page);
        const QPixmap picture = m_window->grab();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.save(out.filePath(QString::fromLatin1(p.file))));
    }
}

void ControlsTextsMenusTest::anotherLanguage() {
    // A window built while German is the interface language shows German texts; names,
    // row counts and menu indexes stay as they are.
    delete m_window;
    // Has to come after the old window is gone and before the new one is built, because the texts
    // looked at below are those set while building. Without an installed translation they would be
    // English.
    QVERIFY(InstallTranslations(QStringLiteral("de")) > 0);
    m_window = WMain::instance();
    // The handlers run although the window is never shown; the checks below read texts, counts and
    // menu data, which do not need it on the screen.
    m_window->Controls().RunOpenHandlers();
    QCOMPARE(m_window->ui().Tab8BBResetRecord->text(), Say1::Reload());
    // Needed beside the line before: with no translation in force, button and Say1 would both give
    // the English word and still be equal.
    QCOMPARE(m_window->ui().Tab8BBResetRecord->text(), QStringLiteral("Neu laden"));
    QCOMPARE(m_window->ui().Tab3PMFilterOperator->itemText(0), QStringLiteral("enth\u00e4lt"));
    QCOMPARE(m_window->ui().Tab3PMFilterOperator->count(), 5);
    QCOMPARE(m_window->ui().Tab3PMFilterTarget->count(), 13);
    QCOMPARE(m_window->ui().Tab4BBTasks->menu()->actions().size(), 8);
    // The entry is recognised by the task it carries, since its text changes with the language.
    // Index 7 is the last of the eight rows.
    QCOMPARE(TaskMenus::IdOf<MailingListsPage::Task>(m_window->ui().Tab4BBTasks->menu()->actions().at(7)),
             MailingListsPage::Task::SourceCodeAssistant);
    QVERIFY(m_window->ui().Tab9STStatus->text().isEmpty());
    RemoveTranslations();
}

void ControlsTextsMenusTest::cleanupTestCase() {
    // Repeated here because a check that fails in anotherLanguage returns before its own call.
    RemoveTranslations();
    delete m_window;
}

QTEST_MAIN(ControlsTextsMenusTest)
#include "controls_texts_menus_test.moc"
