/*
 * Builds the one main window, shows it, and checks its controls, pages, starting state, background
 * objects and texts against fixed expectations. The test functions share that window and run in
 * the order they are declared, so one that changes it, such as by turning a page or setting
 * captions, puts that back for the next. Control names carry much of the checking: the digit after
 * "Tab" gives the page and the letters after it the class. The window is created in initTestCase
 * and deleted in cleanupTestCase.
 */
#include "support/TestHome.h"
#include "mainwindow/WMain.h"
#include "dataexchange/DataExchange.h"
#include "mainwindow/BackgroundWatch.h"
#include "platform/DateTimes.h"
#include "selfservice/SelfServiceRun.h"
#include "selfservice/SpecialMailQueue.h"
#include "sending/SendEngine.h"
#include "pages/WMainTexts.h"
#include "preferences/PreferencesHooks.h"

#include <QRegularExpression>
#include <QToolBar>
#include <QtTest>

// A friend of WMain: reads the state that only the window's own members use.
class WMainTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void everyControlByNameAndClass();
    void pagesAndTabs();
    void pagePanelShowsThePage();
    void freshState();
    void backgroundObjects();
    void texts();
    void preferencesCaptionsReachTheirControls();
    void cleanupTestCase();

private:
    // Stands before the window is built and until after it is deleted, because members live as
    // long as the test object.
    TestHome m_home;
    WMain* m_window = nullptr;
};

// The class that a control's name gives: kind prefix after "TabN" (none on GB,
// PPContents), or the class word of rectangles and separator lines.
static QString ExpectedClass(const QString& name) {
    // Takes off one digit only, so "Tab5TPMailBodies" becomes "TPMailBodies", while names without
    // a page, such as "BBPreferences", stay whole.
    static const QRegularExpression page(QStringLiteral("^Tab\\d"));
    const QString rest = QString(name).remove(page);
    if (rest.startsWith(u"Rectangle")) return QStringLiteral("Rectangle");
    if (rest.startsWith(u"MyLine")) return QStringLiteral("MyStaticBasisTools::MyLine");
    // The first matching prefix wins, so the single letter "C" has to stay last: placed before
    // "CB" it would report every check box as a Canvas.
    static const QList<QPair<QString, QString>> prefixes = {
        {"BB", "BevelButton"}, {"ST", "Label"},    {"TF", "TextField"}, {"PM", "PopupMenu"}, {"TA", "MyTextArea"},
        {"LB", "Listbox"},     {"CB", "CheckBox"}, {"TP", "TabPanel"},  {"RB", "RadioButton"}, {"GB", "GroupBox"},
        {"PP", "PagePanel"},   {"C", "Canvas"}};
    // The profile list holds up to 100,000 rows and more: its rows live in a model.
    if (name == u"Tab3LBRecords") return QStringLiteral("ModelListbox");
    // Text areas on page 5 are the exception to the table: "Tab5TAMessageBodyText" matches "TA"
    // but is expected to be a plain TextArea, whereas "Tab2TAMessageBodyText" gives MyTextArea.
    for (const auto& [prefix, cls] : prefixes)
        if (rest.startsWith(prefix)) return (name.startsWith(u"Tab5TA")) ? QStringLiteral("TextArea") : cls;
    // An empty result means the name follows no known pattern; the caller fails on it and prints
    // the name.
    return QString();
}

void WMainTest::initTestCase() {
    m_window = WMain::instance();
    QVERIFY(m_window);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

// Every control is found by its own name, and its class is the one its name's kind
// prefix gives (the table's kind column is checked against the rows in layout_controls_test).
void WMainTest::everyControlByNameAndClass() {
    const QStringList names = WMain::RosterNames();
    // With an empty roster the loop below would pass without checking a single control.
    QVERIFY(!names.isEmpty());
    // No name twice: findChild and the handlers' binding need one control per name.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    for (const QString& name : names) {
        auto* control = m_window->findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        // The window's own lookup must lead to the very same object as Qt's search by name, not
        // just to one of the same kind.
        QCOMPARE(m_window->Controls().Lookup(name), control);
        const QString expected = ExpectedClass(name);
        QVERIFY2(!expected.isEmpty(), qPrintable(name));
        // className() names the object's actual class, so a control of a derived class fails here
        // even though a cast to the expected class would succeed. This relies on each class having
        // its own Q_OBJECT.
        QCOMPARE(QString::fromLatin1(control->metaObject()->className()), expected);
    }
    // Accessors give the same controls, typed.
    QCOMPARE(m_window->ui().Tab3TFRecordEMail, m_window->findChild<TextField*>("Tab3TFRecordEMail"));
    QVERIFY(m_window->ui().Tab2TAMessageBodyHTML->inherits("MyTextArea"));
    // A null cast shows that the page 5 areas are not MyTextArea nor derived from it, which the
    // accessor's type alone would not tell.
    QVERIFY(!qobject_cast<MyTextArea*>(m_window->ui().Tab5TAMessageBodyText));
    QVERIFY(!qobject_cast<MyTextArea*>(m_window->ui().Tab5TAMessageBodyHTML));
    QCOMPARE(m_window->ui().Tab9MyLine2->objectName(), QStringLiteral("Tab9MyLine2"));
}

void WMainTest::pagesAndTabs() {
    // Pages count from 1, and 0 means the control lies outside all of them. BBPreferences is on
    // page 1 although its name has no "Tab1", so the name loop below would not cover it.
    QCOMPARE(m_window->PageOf(m_window->ui().BBPreferences), 1);
    QCOMPARE(m_window->PageOf(m_window->ui().GB), 0);
    QCOMPARE(m_window->PageOf(m_window->ui().PPContents), 0);
    QCOMPARE(m_window->ui().PPContents->parentWidget(), m_window->ui().GB);
    for (const QString& name : WMain::RosterNames()) {
        static const QRegularExpression page(QStringLiteral("^Tab(\\d)"));
        const auto match = page.match(name);
        if (match.hasMatch())
            QCOMPARE(m_window->PageOf(m_window->findChild<QWidget*>(name)), match.captured(1).toInt());
    }
    // TabOf returns the tab's number counted from 1, or 0 for a control outside any tab panel, and
    // reports the panel through the optional second argument.
    TabPanel* panel = nullptr;
    QCOMPARE(WMain::TabOf(m_window->ui().Tab5BBPreviewHTML, &panel), 2);
    QCOMPARE(panel, m_window->ui().Tab5TPMailBodies);
    QCOMPARE(WMain::TabOf(m_window->ui().Tab2TAMessageBodyText, &panel), 1);
    QCOMPARE(panel, m_window->ui().Tab2TPMailBodies);
    QCOMPARE(WMain::TabOf(m_window->ui().Tab8TAMessageBodyHTML), 2);
    QCOMPARE(WMain::TabOf(m_window->ui().Tab6BBLoadDefaultProfileDataBody, &panel), 3);
    QCOMPARE(panel, m_window->ui().Tab6TPSystemMails);
    QCOMPARE(WMain::TabOf(m_window->ui().Tab6TFRecordErrorIllogicalAction), 7);
    // The label field is on page 6 but not within its tab panel, hence 0.
    QCOMPARE(WMain::TabOf(m_window->ui().Tab6TFRecordLabel), 0);
    QCOMPARE(m_window->ui().Tab6TPSystemMails->count(), 7);
    // No other button inside a mail-body tab panel.
    for (auto* button : m_window->findChildren<BevelButton*>()) {
        // Starts as null for each button and is read only after TabOf returned a tab, so buttons
        // outside tab panels are skipped. Buttons in other panels, such as Tab6TPSystemMails, are
        // let through by the name's ending.
        TabPanel* holder = nullptr;
        if (WMain::TabOf(button, &holder) && holder->objectName().endsWith(u"MailBodies"))
            QCOMPARE(button->objectName(), QStringLiteral("Tab5BBPreviewHTML"));
    }
    // The format bars hold their twelve controls.
    for (const char* bar : {"Tab2Rectangle1", "Tab7Rectangle1", "Tab8Rectangle1"}) {
        auto* rectangle = m_window->findChild<Rectangle*>(bar);
        // Direct children only: widgets that a control holds inside itself would otherwise raise
        // the count above twelve.
        QCOMPARE(rectangle->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 12);
    }
    // These three names must not exist in the window; findChild gives null for them.
    QVERIFY(!m_window->findChild<QWidget*>("Tab6STDBContents"));
    QVERIFY(!m_window->findChild<QWidget*>("Tab5STStatus"));
    QVERIFY(!m_window->findChild<QWidget*>("Tab5CSignForm"));
}

void WMainTest::pagePanelShowsThePage() {
    // The panel's index counts from 0 while names and PageOf count from 1, so index 8 shows the
    // Tab9 controls. isVisible() also needs every parent to be shown, which is why initTestCase
    // shows the window first.
    m_window->ui().PPContents->setCurrentIndex(8);
    QVERIFY(m_window->ui().Tab9BBImportStart->isVisible());
    QVERIFY(!m_window->ui().BBPreferences->isVisible());
    // Going back to the first page also leaves the shared window as the later tests expect it.
    m_window->ui().PPContents->setCurrentIndex(0);
    QVERIFY(m_window->ui().BBPreferences->isVisible());
    QVERIFY(!m_window->ui().Tab9BBImportStart->isVisible());
}

void WMainTest::freshState() {
    // A second call hands back the existing window instead of building another.
    QCOMPARE(WMain::instance(), m_window);
    // Opening the window marks every page as holding nothing unsaved.
    for (const char* key : {"UnsavedActionsTabMailing", "UnsavedActionsTabUserProfiles", "UnsavedActionsTabLists",
                            "UnsavedActionsTabLanguages", "UnsavedActionsTabTemplates", "UnsavedActionsTabScheduler"})
        QCOMPARE(m_window->DBStatus.value(QString::fromLatin1(key)), QVariant(false));
    const SelfServiceSchedule& scheduler = m_window->SelfServiceEngine()->Schedule;
    QVERIFY(scheduler.runNow);  // the setting's default
    // Together with the next check this brackets the value: it has been set, and it does not lie
    // in the future by the same microsecond clock.
    QVERIFY(scheduler.lastExecution > 0);
    QVERIFY(scheduler.lastExecution <= MicrosecondClock());
    QVERIFY(m_window->SendMailingEngine()->Attachments.isEmpty());
    QVERIFY(m_window->SelfServiceEngine()->MailsReceived.isEmpty());
    QVERIFY(m_window->SelfServiceEngine()->Attachments.isEmpty());
    QVERIFY(m_window->SelfServiceEngine()->ScheduledMailings.isEmpty());
    QVERIFY(!m_window->DataExchangeEngine()->Progress);
    QVERIFY(!m_window->SendMailingEngine()->Progress);
    QVERIFY(!m_window->SelfServiceEngine()->Progress);
    QVERIFY(!m_window->SpecialMailsEngine()->Current);
    QVERIFY(!m_window->DataExchangeEngine()->FoundData);
    QVERIFY(m_window->DataExchangeEngine()->File.isEmpty());
    QVERIFY(m_window->Watch()->WThreadSendMailingInfo.isNull());
    const QStringList keys = DBStatusKey::All();
    QCOMPARE(keys.size(), 19);
    // Equal sizes of list and set show that no key occurs twice; two equal keys would share one
    // entry in DBStatus.
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), 19);
    QVERIFY(keys.contains("SelectedEntryTabArchive"));
    QVERIFY(keys.contains("DBKeyFieldTabArchive"));
}

void WMainTest::backgroundObjects() {
    for (CooperativeThread* thread : {m_window->ThreadDataImport(), m_window->ThreadDataExport(),
                                      m_window->ThreadSendMailing(), m_window->ThreadHomeScreenStatistics(),
                                      m_window->ThreadSelfService(), m_window->ThreadQueueSpecialMails()}) {
        QVERIFY(thread);
        // Only the start page's statistics start with the window.
        if (thread != m_window->ThreadHomeScreenStatistics()) QVERIFY2(!thread->IsRunning(), qPrintable(thread->objectName()));
    }
    for (QTimer* timer : {m_window->TimerThreadDataExchange(), m_window->TimerThreadHomeScreenStatistics(),
                          m_window->TimerThreadSelfService(), m_window->TimerThreadSendMailing(),
                          m_window->TimerThreadHomeScreenStatus(), m_window->TimerThreadSelfServiceScheduler(),
                          m_window->TimerSetWMainVisibility(), m_window->TimerThreadQueueSpecialMails()})
        QVERIFY(timer);
    // QTimer counts in milliseconds, so the scheduler's timer fires every ten seconds.
    QCOMPARE(m_window->TimerThreadSelfServiceScheduler()->interval(), 10000);
    QCOMPARE(m_window->TBWMain()->objectName(), QStringLiteral("TBWMain"));
}

void WMainTest::texts() {
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Ondrelo"));
    const QStringList pages = {"Start", "Mailings", "User Profiles", "Mailing Lists", "Mailing Archive",
                               "Languages", "Templates", "Scheduler", "Data Exchange"};
    const QStringList got = {WMainTexts::SayTab1(), WMainTexts::SayTab2(), WMainTexts::SayTab3(), WMainTexts::SayTab4(), WMainTexts::SayTab5(),
                             WMainTexts::SayTab6(), WMainTexts::SayTab7(), WMainTexts::SayTab8(), WMainTexts::SayTab9()};
    // Compares order as well as wording, so two swapped captions fail too.
    QCOMPARE(got, pages);
    QCOMPARE(WMainTexts::SayTab3STDBContentsMultipleRecords(), QStringLiteral("records in database."));
}

// What the preferences window pushes through its hooks lands on the open window's
// controls: each custom field's caption on its own label of the profiles page only.
void WMainTest::preferencesCaptionsReachTheirControls() {
    const WMainControls& ui = m_window->ui();
    const QList<Label*> labels = {ui.Tab3STRecordCustom1, ui.Tab3STRecordCustom2, ui.Tab3STRecordCustom3,
                                  ui.Tab3STRecordCustom4, ui.Tab3STRecordCustom5, ui.Tab3STRecordCustom6};
    // The captions found at the start serve twice: as the expected text of labels not yet reached,
    // and to restore the window at the end.
    QStringList before;
    for (Label* label : labels) before << label->text();
    for (int field = 1; field <= 6; ++field) {
        PreferencesHooks::SetCustomFieldCaption(field, QStringLiteral("Caption %1").arg(field));
        // Checks all six labels after each call, so a caption landing on a wrong label shows up.
        // After field 2, labels 1 and 2 read "Caption 1" and "Caption 2", while 3 to 6 still hold
        // their old text.
        for (int other = 1; other <= 6; ++other)
            QCOMPARE(labels[other - 1]->text(),
                     other <= field ? QStringLiteral("Caption %1").arg(other) : before[other - 1]);
    }
    // A field number outside 1..6 changes nothing.
    for (int field : {0, 7, -1}) PreferencesHooks::SetCustomFieldCaption(field, QStringLiteral("stray"));
    for (Label* label : labels) QVERIFY(label->text() != QStringLiteral("stray"));

    PreferencesHooks::SetPreferencesButtonCaption(QStringLiteral("Preferences (1)"));
    QCOMPARE(ui.BBPreferences->text(), QStringLiteral("Preferences (1)"));
    for (int i = 0; i < labels.size(); ++i) labels[i]->setText(before[i]);
}

void WMainTest::cleanupTestCase() { delete m_window; }

// Creates the QApplication first and then the test object, so widgets can be made as soon as
// initTestCase runs.
QTEST_MAIN(WMainTest)
#include "wmain_test.moc"
