// The scheduler page on real encrypted databases in a temporary home, with the main
// window shown offscreen and the local SMTP server: its controls and their resize, the
// send-date order and guarded loading of the record list, the date rule and the form
// sign, save/reload/delete, the template load, and the task menu.
#include "contentwindows/WPrintMailing.h"
#include "contentwindows/WValidateLinks.h"
#include "pages/FormSign.h"
#include "widgets/TaskMenus.h"
#include "pages/WMainTexts.h"
#include "pages/EditorPanel.h"
#include "pages/scheduler/SchedulerPage.h"
#include "pages/scheduler/WAddScheduledMailing.h"
#include "platform/CooperativeThread.h"
#include "codecs/PackedAttachments.h"
#include "sending/SendEngine.h"
#include "storage/LastNativePath.h"
#include "support/PageFixture.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"

#include <QJsonArray>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QtTest>

namespace {
// Fill colours of the form sign: blue for a shown record without edits, red while a required field
// is missing, green for an edited form that is complete. They are compared exactly, so a change of
// shade in the page has to be repeated here.
const QColor kBlue(120, 152, 255);
const QColor kRedFill(255, 112, 112);
const QColor kGreenFill(178, 243, 226);

// The folder in which the attachments of the shown mailing lie unpacked. A save packs what is in
// it, so tests add or remove files here directly to change the attachments without going through
// the attachment list.
QString Staging() { return Paths::Workspace() + QStringLiteral("/CurrentScheduledMailing/Attachments"); }
}  // namespace

// The tests share one window, one set of databases and one SMTP server, opened once in
// initTestCase. Each test therefore builds its own rows first and leaves nothing that the next one
// relies on. A QVERIFY that fails inside a helper such as Listed or Shown leaves only that helper;
// the calling test runs on.
class SchedulerPageTest : public PageTest {
    Q_OBJECT

    SchedulerPage* Page() const { return m_fixture.Page<SchedulerPage>(); }
    // Reads the window's own flag for unsaved edits on this page, the same entry that cleanup
    // resets between tests.
    bool Unsaved() const { return m_fixture.Status("UnsavedActionsTabScheduler").toBool(); }
    QColor Fill() const { return FormSign::FillOf(ui().Tab8CSignForm); }
    QColor StatusColour() const { return ui().Tab8STStatus->palette().color(QPalette::WindowText); }
    // Reads straight from the database, so a passing check proves that a value was stored and is
    // not just standing in the form. The column name is put into the SQL text because SQLite binds
    // values only, not names; pass literals from the test code.
    static QString Stored(const QString& identifier, const char* column) {
        return App()
            .DBScheduler
            .SelectValue(QStringLiteral("SELECT %1 FROM Mailings WHERE Identifier = ?").arg(QLatin1String(column)),
                         {identifier})
            .toString();
    }
    // Rows that a test writes directly into the database appear only after the refresh. The form
    // is reset first, so no record of the previous test stays shown, and page 7, the scheduler, is
    // brought up last.
    void Reload() {
        QVERIFY(Window()->ResetTabForm(MainPage::Scheduler));
        QVERIFY(Window()->RefreshTabs({.scheduler = true}));
        Window()->ShowPage(7);
    }
    // Three scheduled mailings in send-date order: S3 (1.1), S1 (24.12, two attachments),
    // S2 (5 days); none shown.
    void Listed() {
        // Old rows have to go first, because the tests address mailings by row number. The three
        // are added as S1, S2, S3 but listed as S3, S1, S2, so row 0 is S3, row 1 is S1 and row 2
        // is S2.
        QVERIFY(App().DBScheduler.Exec("DELETE FROM Mailings"));
        QVERIFY(RecordFixture::AddScheduled("S1", "24.12", RecordFixture::Packed({{"a.txt", 10}, {"b.txt", 20}})));
        QVERIFY(RecordFixture::AddScheduled("S2", "5"));
        QVERIFY(RecordFixture::AddScheduled("S3", "1.1", QStringLiteral("None"), "Other", "German"));
        Reload();
    }
    // Calls the click handler directly. False means that the record was loaded, true that the
    // handler stopped the click, as it does when the load question is cancelled.
    bool Click(int row) { return Page()->Tab8LBRecords_CellClick(ui().Tab8LBRecords, row, 1, 0, 0); }
    // For clicks that load without a question or whose answer is already queued. The handler call
    // moves no selection by itself, so the row is selected here afterwards; the tasks and the
    // delete button need a selected row.
    void Shown(int row) {
        QVERIFY(!Click(row));
        RecordPages::SelectRow(ui().Tab8LBRecords, row);
    }
    // Waits until the queued answers are used up, then compares the headlines in the order in
    // which the windows came. The list is cleared at the end, so the next check sees only newer
    // windows and a later comparison with an empty list is meaningful.
    void Answered(const QStringList& headlines) {
        QTRY_VERIFY(m_answers.Done());
        QCOMPARE(m_answers.shown, headlines);
        m_answers.shown.clear();
    }

private Q_SLOTS:
    // Lists and languages are added once and stay for the whole run. Tests count on this when they
    // choose by index: entry 1 of the list popup is "Other", and "Gone" is deliberately not among
    // them.
    void initTestCase() {
        QVERIFY(m_fixture.Open());
        QVERIFY2(m_fixture.StartSmtp(PageFixture::PlainSmtp("mailer", "secret")), qPrintable(m_fixture.SmtpError()));
        m_fixture.UseSmtpSettings("mailer", "secret");
        for (const char* list : {"News", "Other"}) QVERIFY(RecordFixture::AddList(list));
        QVERIFY(RecordFixture::AddLanguage("English", true));
        QVERIFY(RecordFixture::AddLanguage("German"));
    }
    // Runs after each test, also after a failed one. Work still under way is settled first; then
    // the flag is cleared, because tests such as dateRule end with edits in the form that must not
    // count as unsaved in the next test.
    void cleanup() {
        QVERIFY(m_fixture.Settle());
        Window()->DBStatus.insert("UnsavedActionsTabScheduler", false);
    }

    // ---- Controls --------------------------------------------------------------------------

    // The table's controls: kind, parent, place at the design size, focus place and the
    // state before any record is shown.
    void controls_data() {
        // One data row per control. The tab index is compared with the control table and the other
        // values with the live widget.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("inRectangle");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("tabIndex");
        QTest::addColumn<bool>("enabled");
        // The control name doubles as the name of the data row, so a failure names the control and
        // a single one can be run from the command line.
        const auto row = [](const char* name, const char* kind, bool rect, QRect g, int tab, bool enabled) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(kind) << rect << g << tab << enabled;
        };
        // Focus places are counted separately for each parent: Tab8BBTasks has place 3 on the
        // page, and Tab8BBFormatInsertImage has place 3 inside the rectangle. Equal numbers across
        // the two groups are no clash.
        row("Tab8BBTasks", "BevelButton", false, {324, 141, 140, 22}, 3, false);
        row("Tab8STRecordStatistics", "Label", false, {476, 143, 248, 20}, 4, true);
        row("Tab8STDBContents", "Label", false, {760, 135, 164, 20}, 5, true);
        row("Tab8STMailingTemplate", "Label", false, {20, 185, 100, 20}, 6, true);
        row("Tab8PMMailingTemplate", "PopupMenu", false, {20, 205, 100, 20}, 7, false);
        row("Tab8STMailingLanguage", "Label", false, {132, 185, 100, 20}, 8, true);
        row("Tab8PMMailingLanguage", "PopupMenu", false, {132, 205, 100, 20}, 9, false);
        row("Tab8STRecordSubject", "Label", false, {357, 185, 165, 20}, 12, true);
        row("Tab8TFRecordSubject", "TextField", false, {357, 205, 165, 22}, 13, false);
        row("Tab8RBAbsoluteDate", "RadioButton", false, {534, 185, 142, 20}, 14, false);
        row("Tab8PMDay", "PopupMenu", false, {678, 185, 65, 20}, 15, false);
        row("Tab8STAbsoluteDate", "Label", false, {748, 185, 10, 20}, 16, false);
        row("Tab8PMMonth", "PopupMenu", false, {760, 185, 170, 20}, 17, false);
        row("Tab8RBRelativeDate", "RadioButton", false, {534, 211, 142, 20}, 18, false);
        row("Tab8PMDays", "PopupMenu", false, {678, 211, 65, 20}, 19, false);
        row("Tab8STRelativeDate", "Label", false, {753, 211, 177, 20}, 20, false);
        row("Tab8STLayoutHTML", "Label", false, {270, 473, 660, 20}, 22, false);
        // From here on the parent is Tab8Rectangle1, but the geometry is still given in window
        // coordinates. The rectangle starts at (270, 494), so this button at (275, 499) lies 5
        // pixels inside it both ways.
        row("Tab8BBFormatHTMLMailingAssistant", "BevelButton", true, {275, 499, 140, 18}, 11, false);
        row("Tab8BBFormatHTMLStructure", "BevelButton", true, {420, 499, 180, 18}, 13, false);
        row("Tab8BBFormatImportHTMLFile", "BevelButton", true, {605, 499, 140, 18}, 12, false);
        row("Tab8BBPreviewHTML", "BevelButton", true, {845, 499, 80, 18}, 10, false);
        row("Tab8STHTMLInsert", "Label", true, {275, 520, 55, 18}, 2, false);
        row("Tab8BBFormatInsertImage", "BevelButton", true, {335, 520, 55, 18}, 3, false);
        row("Tab8BBFormatInsertLink", "BevelButton", true, {392, 520, 55, 18}, 4, false);
        row("Tab8BBFormatInsertTable", "BevelButton", true, {449, 520, 55, 18}, 5, false);
        row("Tab8BBFormatInsertList", "BevelButton", true, {506, 520, 55, 18}, 6, false);
        row("Tab8BBFormatHTMLMenu", "BevelButton", true, {566, 520, 80, 18}, 7, false);
        row("Tab8BBFormatColours", "BevelButton", true, {651, 520, 55, 18}, 8, false);
        row("Tab8BBFormatFonts", "BevelButton", true, {708, 520, 55, 18}, 9, false);
    }
    void controls() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(bool, inRectangle);
        QFETCH(QRect, geometry);
        QFETCH(int, tabIndex);
        QFETCH(bool, enabled);
        // The expected enabled states hold only while records are listed and none is shown, which
        // is how Listed leaves the page.
        Listed();
        // The expected places hold at the design size only, so it is set here rather than taken
        // over from whichever test ran before.
        Resize(WMain::DesignSize());
        QWidget* control = Control(name);
        QVERIFY2(control, qPrintable(name));
        QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
        QCOMPARE(control->parentWidget(), inRectangle ? static_cast<QWidget*>(ui().Tab8Rectangle1)
                                                      : ui().PPContents->widget(7));
        QCOMPARE(WindowRect(control), geometry);
        QVERIFY(control->isVisible());
        QCOMPARE(control->isEnabled(), enabled);
        // Searches the tables of the whole window, not just this page's. The count has to be
        // exactly 1: with 0 the tab index would not have been compared at all, and with 2 the name
        // would be described twice.
        int rows = 0;
        for (const auto* table : WMain::Tables())
            for (const ControlSpec& row : *table)
                if (QString::fromLatin1(row.name) == name) {
                    ++rows;
                    QCOMPARE(row.tabIndex, tabIndex);
                }
        QCOMPARE(rows, 1);
    }

    // Captions and the states before a record is shown; the fixed full stop.
    void captionsAndStates() {
        Listed();
        QCOMPARE(ui().Tab8STAbsoluteDate->text(), QString("."));
        QCOMPARE(ui().Tab8RBAbsoluteDate->text(), QString("Absolute date:"));
        QCOMPARE(ui().Tab8STRelativeDate->text(), QString("days after subscription"));
        QCOMPARE(ui().Tab8BBTasks->text(), QString("More tasks..."));
        QCOMPARE(ui().Tab8STLayoutHTML->text(), QString("HTML toolbox"));
        // Neither date line is preselected, so the form makes no statement about the date until a
        // record is shown.
        QVERIFY(!ui().Tab8RBAbsoluteDate->isChecked());
        QVERIFY(!ui().Tab8RBRelativeDate->isChecked());
        // The day popup holds 31 entries whatever the month. Days that a month lacks are corrected
        // after the choice, as dateRule checks, not by shortening the list.
        QCOMPARE(ui().Tab8PMDay->count(), 31);
        // Popup indexes start at 0, so month 12 is entry 11.
        QCOMPARE(ui().Tab8PMMonth->itemText(11), Say1::December());
        // The entries run from 1 to 365 days, so a count of n is chosen with index n - 1; 365 is
        // index 364.
        QCOMPARE(ui().Tab8PMDays->count(), 365);
        QCOMPARE(ui().Tab8PMDay->currentIndex(), -1);
        QCOMPARE(RecordFixture::PopupEntries(ui().Tab8PMMailingList), (QStringList{"News", "Other"}));
        // The scheduler-state line follows the setting read when it opens.
        for (bool on : {true, false}) {
            // The label reads the setting only in its open handler, which is why the handler is
            // called again after each change. The loop ends with false, so the scheduler setting
            // is off for the tests that follow.
            App().ConfigDetails["ScheduledMailingsStatus"] = on;
            Page()->Tab8STRecordStatistics_Open(ui().Tab8STRecordStatistics);
            QCOMPARE(ui().Tab8STRecordStatistics->text(), on ? SayProject::SchedulerEnabled() : SayProject::SchedulerDisabled());
        }
    }

    // Wider and taller: the date group follows the right edge, the toolbox the bottom-right
    // corner; the count label widens; the task button and the first two columns stay.
    void resize() {
        // Two different amounts, so that a control following the wrong edge or mixing up the axes
        // cannot pass by chance.
        const int dx = 130, dy = 80;
        Listed();
        Resize(WMain::DesignSize() + QSize(dx, dy));
        // Controls at the top right move by dx only: Tab8PMMonth goes from x 760 to 890. The
        // toolbox moves by both amounts. Tab8STDBContents keeps its place and grows from 164 to
        // 294 in width. The last four entries do not change.
        const QList<std::pair<const char*, QRect>> expected = {
            {"Tab8RBAbsoluteDate", {534 + dx, 185, 142, 20}},
            {"Tab8PMDay", {678 + dx, 185, 65, 20}},
            {"Tab8STAbsoluteDate", {748 + dx, 185, 10, 20}},
            {"Tab8PMMonth", {760 + dx, 185, 170, 20}},
            {"Tab8RBRelativeDate", {534 + dx, 211, 142, 20}},
            {"Tab8PMDays", {678 + dx, 211, 65, 20}},
            {"Tab8STRelativeDate", {753 + dx, 211, 177, 20}},
            {"Tab8STLayoutHTML", {270 + dx, 473 + dy, 660, 20}},
            {"Tab8Rectangle1", {270 + dx, 494 + dy, 660, 50}},
            {"Tab8STHTMLInsert", {275 + dx, 520 + dy, 55, 18}},
            {"Tab8BBFormatFonts", {708 + dx, 520 + dy, 55, 18}},
            {"Tab8BBPreviewHTML", {845 + dx, 499 + dy, 80, 18}},
            {"Tab8STDBContents", {760, 135, 164 + dx, 20}},
            {"Tab8BBTasks", {324, 141, 140, 22}},
            {"Tab8STRecordStatistics", {476, 143, 248, 20}},
            {"Tab8PMMailingTemplate", {20, 205, 100, 20}},
            {"Tab8PMMailingLanguage", {132, 205, 100, 20}}};
        for (const auto& [name, rect] : expected) QCOMPARE(WindowRect(Control(name)), rect);
        // Shrinking has to lead back to the exact starting place, so repeated resizing cannot make
        // the controls drift. It also leaves the window at its design size for the tests that
        // follow.
        Resize(WMain::DesignSize());
        QCOMPARE(WindowRect(ui().Tab8PMMonth), QRect(760, 185, 170, 20));
    }

    // ---- Record list -----------------------------------------------------------------------

    // The send-date order reads the time codes: fixed dates in a leap-year calendar, then
    // the empty code, then day counts by their number.
    void order_data() {
        // A code is either "day.month" for a fixed date or a plain number of days after the
        // subscription; the full stop tells them apart.
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QStringList>("ordered");
        // The fixed dates come first and sort by month before day: "15.6" precedes "24.12". The
        // counts 5 and 30 follow, although 5 is smaller than the other numbers.
        QTest::newRow("mixed") << QStringList{"5", "24.12", "1.1", "30", "15.6"}
                               << QStringList{"1.1", "15.6", "24.12", "5", "30"};
        // 29 February exists only in a leap year. In another calendar year the code would give no
        // valid date and could not be placed between 28.2 and 1.3.
        QTest::newRow("29 February") << QStringList{"1.3", "29.2", "28.2"} << QStringList{"28.2", "29.2", "1.3"};
        // Sorted as text these would read 10, 100, 9, 99; the expected order needs a comparison by
        // number.
        QTest::newRow("day counts") << QStringList{"100", "10", "99", "9"} << QStringList{"9", "10", "99", "100"};
        QTest::newRow("empty code") << QStringList{"7", "", "31.12"} << QStringList{"31.12", "", "7"};
    }
    void order() {
        QFETCH(QStringList, codes);
        QFETCH(QStringList, ordered);
        QVERIFY(App().DBScheduler.Exec("DELETE FROM Mailings"));
        // The identifiers follow the order of insertion, which differs from the expected order in
        // each data row, so a list left unsorted fails.
        for (int i = 0; i < codes.size(); ++i) QVERIFY(RecordFixture::AddScheduled("O" + QString::number(i), codes[i]));
        Reload();
        QStringList read;
        // The tag of a list row holds its time code unchanged, whereas the visible column shows a
        // heading-style date text. Comparing tags keeps the check independent of wording.
        for (int row = 0; row < ui().Tab8LBRecords->rowCount(); ++row)
            read << RecordPages::RowTag(ui().Tab8LBRecords, row).toString();
        QCOMPARE(read, ordered);
        // Preset to 2 so that the 0 checked below must have been written by the handler; comparing
        // a row with itself has to give 0.
        int result = 2;
        QVERIFY(Page()->Tab8LBRecords_CompareRows(ui().Tab8LBRecords, 0, 0, 0, result));
        QCOMPARE(result, 0);
        QVERIFY(!Page()->Tab8LBRecords_CompareRows(ui().Tab8LBRecords, 0, 1, 2, result));
    }

    // Headings, stripes, hover texts, guarded loading by click and key, the context menu.
    void listAndLoading() {
        // The hint for an empty list can be seen only without rows, so this part comes before
        // Listed.
        QVERIFY(App().DBScheduler.Exec("DELETE FROM Mailings"));
        Reload();
        Listbox* list = ui().Tab8LBRecords;
        // The mouse handlers are called directly, as no real pointer moves over the offscreen
        // window.
        Page()->Tab8LBRecords_MouseEnter(list);
        QCOMPARE(ui().Tab8STStatus->text(), WMainTexts::SayInfoSchedulerListBoxEmpty());
        QCOMPARE(StatusColour(), QColor(96, 96, 96));
        Page()->Tab8LBRecords_MouseExit(list);
        QCOMPARE(ui().Tab8STStatus->text(), QString());

        Listed();
        // Called by hand so that the headings checked next are those this handler sets.
        Page()->Tab8LBRecords_Open(list);
        QStringList headings;
        for (int c = 0; c < 4; ++c) headings << list->horizontalHeaderItem(c)->text();
        QCOMPARE(headings, (QStringList{"Scheduled date of delivery", "Target list & language", "Default subject line", "Att."}));
        QCOMPARE(RecordFixture::Column(list, 2), (QStringList{"Subject S3", "Subject S1", "Subject S2"}));
        // With rows listed but none shown, the status line asks for a selection.
        QCOMPARE(ui().Tab8STStatus->text(), SayProject::StatusSelectRecord());
        // One even and one odd row are enough for the stripes. The image is filled with black
        // first, so a handler that paints nothing fails on both.
        for (int row : {0, 1}) {
            QImage cell(20, 10, QImage::Format_RGB32);
            cell.fill(Qt::black);
            QPainter g(&cell);
            QVERIFY(!Page()->Tab8LBRecords_CellBackgroundPaint(list, g, row, 1));
            // The painter has to be ended before the pixels are read, since drawing may still be
            // pending while it is active.
            g.end();
            QCOMPARE(cell.pixelColor(2, 2), row % 2 == 0 ? QColor(244, 244, 244) : QColor(255, 255, 255));
        }

        // Row 1 is S1 with the code 24.12: it switches to the absolute line, day text "24" and
        // month index 12 - 1 = 11.
        Shown(1);
        QCOMPARE(ui().Tab8TFRecordSubject->text(), QString("Subject S1"));
        QVERIFY(ui().Tab8RBAbsoluteDate->isChecked());
        QCOMPARE(ui().Tab8PMDay->currentText(), QString("24"));
        QCOMPARE(ui().Tab8PMMonth->currentIndex(), 11);
        QCOMPARE(RecordFixture::FolderNames("CurrentScheduledMailing/Attachments"), (QStringList{"a.txt", "b.txt"}));
        // Loading fills the same fields that a user edits. Their change signals must not mark the
        // record as unsaved, or the next click would ask a needless question.
        QVERIFY(!Unsaved());
        QCOMPARE(Fill(), kBlue);
        QVERIFY(ui().Tab8BBTasks->isEnabled());
        QVERIFY(ui().Tab8PMMailingTemplate->isEnabled());

        ui().Tab8TFRecordSubject->setText("Edited");
        QVERIFY(Unsaved());
        QCOMPARE(Fill(), kGreenFill);
        // Answers are button numbers: 2 cancels, 1 goes ahead. They are queued before the click
        // because the question is shown and answered while the handler runs.
        m_answers.Queue({2});
        QVERIFY(Click(2));
        Answered({SayProject::WindowLoadRecordHeadline()});
        QCOMPARE(ui().Tab8TFRecordSubject->text(), QString("Edited"));
        // The delete keys ask the load question first, then the deletion.
        m_answers.Queue({1, 2});
        // Character 8 is the backspace key. Answer 1 passes the load question and answer 2 cancels
        // the deletion, so three rows remain. The edits still count as unsaved, which is why the
        // next click asks the load question again.
        Page()->Tab8LBRecords_KeyUp(list, QString(QChar(8)));
        Answered({SayProject::WindowLoadRecordHeadline(), SayProject::WindowDeleteRecordHeadline()});
        QCOMPARE(list->rowCount(), 3);
        m_answers.Queue({1});
        // The same click as before, now with the first button: the edits are dropped and S2 is
        // loaded. Its code "5" has no full stop and therefore checks the relative line.
        QVERIFY(!Click(2));
        Answered({SayProject::WindowLoadRecordHeadline()});
        QCOMPARE(ui().Tab8TFRecordSubject->text(), QString("Subject S2"));
        QVERIFY(ui().Tab8RBRelativeDate->isChecked());
        QCOMPARE(ui().Tab8PMDays->currentText(), QString("5"));

        // The context menu: the task rows, each item carrying its task.
        QMenu menu;
        // True tells the caller to show the menu. Its items are built for the selected row, so the
        // call below with nothing selected has to return false and show none.
        QVERIFY(Page()->Tab8LBRecords_ConstructContextualMenu(list, &menu, 0, 0));
        QStringList captions;
        for (QAction* action : menu.actions()) captions << (action->isSeparator() ? QString("-") : action->text());
        QCOMPARE(captions, (QStringList{"Print mailing...", "Save as template", "Save attachments...", "-",
                                        "Load as new mailing...", "-", "Validate links...",
                                        "Send preview to administrator"}));
        using T = SchedulerPage::Task;
        // The empty entries stand for the separators at places 3 and 5. Tasks are found by the id
        // an item carries and not by caption or position, so captions can be translated freely.
        const QList<std::optional<T>> tasks = {T::PrintMailing, T::SaveAsTemplate, T::SaveAttachments, {},
                                               T::LoadAsNewMailing, {}, T::CheckLinks, T::SendPreview};
        for (int row = 0; row < captions.size(); ++row)
            QCOMPARE(TaskMenus::IdOf<T>(menu.actions().at(row)), tasks[row]);
        RecordPages::SelectRow(list, -1);
        QMenu none;
        QVERIFY(!Page()->Tab8LBRecords_ConstructContextualMenu(list, &none, 0, 0));
    }

    // ---- Form ------------------------------------------------------------------------------

    // The day stays within the month, whichever is chosen first.
    void dateRule_data() {
        // The day to choose, the month to choose, their order, the day that has to remain and the
        // time code that follows.
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<bool>("monthFirst");
        QTest::addColumn<int>("kept");
        QTest::addColumn<QString>("code");
        // The months with 30 days: 31 is pulled back to 30 and not carried into the next month, so
        // 31 and 4 give "30.4".
        for (int month : {4, 6, 9, 11})
            QTest::addRow("31 in month %d", month) << 31 << month << false << 30 << QString("30.%1").arg(month);
        // The code has no year, so 29 February stays allowed and is the upper limit for this
        // month.
        QTest::newRow("31 February") << 31 << 2 << false << 29 << "29.2";
        QTest::newRow("30 February") << 30 << 2 << false << 29 << "29.2";
        QTest::newRow("29 February") << 29 << 2 << false << 29 << "29.2";
        for (int month : {1, 3, 5, 7, 8, 10, 12})
            QTest::addRow("31 in month %d", month) << 31 << month << false << 31 << QString("31.%1").arg(month);
        // Here the day is chosen while the short month is already set. This needs the correction
        // on the day popup as well; the rows above exercise the one on the month popup.
        QTest::newRow("June first") << 31 << 6 << true << 30 << "30.6";
        QTest::newRow("February first") << 31 << 2 << true << 29 << "29.2";
        QTest::newRow("1 May") << 1 << 5 << false << 1 << "1.5";
    }
    void dateRule() {
        QFETCH(int, day);
        QFETCH(int, month);
        QFETCH(bool, monthFirst);
        QFETCH(int, kept);
        QFETCH(QString, code);
        Listed();
        // Row 0 is S3 with the code 1.1. January has 31 days, so a day of 31 chosen first stands
        // until the month is chosen.
        Shown(0);
        if (monthFirst) ui().Tab8PMMonth->setCurrentIndex(month - 1);
        ui().Tab8PMDay->setCurrentIndex(day - 1);
        if (!monthFirst) ui().Tab8PMMonth->setCurrentIndex(month - 1);
        QCOMPARE(ui().Tab8PMDay->currentText(), QString::number(kept));
        // The code is written without leading zeros: the first day of May is "1.5".
        QCOMPARE(Page()->FormTimeCode(), code);
        QVERIFY(Unsaved());
    }

    // Switching lines clears the other line; the sign tells what is missing.
    void sign_data() {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        // Index in the language popup; -1 means no choice.
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("days");  // 0: the relative line without a choice
        QTest::addColumn<bool>("complete");
        // 365 is the upper end of the relative line.
        QTest::newRow("complete") << "S" << "T" << "H" << 0 << 365 << true;
        // One filled body is enough, whichever it is; only the row with both empty is incomplete.
        QTest::newRow("html only") << "S" << "" << "H" << 0 << 3 << true;
        QTest::newRow("no body") << "S" << "" << "" << 0 << 3 << false;
        QTest::newRow("no subject") << "" << "T" << "" << 0 << 3 << false;
        QTest::newRow("no language") << "S" << "T" << "" << -1 << 3 << false;
        QTest::newRow("no days") << "S" << "T" << "H" << 0 << 0 << false;
    }
    void sign() {
        QFETCH(QString, subject);
        QFETCH(QString, text);
        QFETCH(QString, html);
        QFETCH(int, language);
        QFETCH(int, days);
        QFETCH(bool, complete);
        Listed();
        Shown(0);  // S3: an absolute date
        // Leaves the absolute line: day and month are emptied and locked, and as no day count has
        // been chosen yet, the form turns incomplete at once. The checks up to the status text
        // cover this middle state.
        ui().Tab8RBRelativeDate->click();
        QVERIFY(Unsaved());
        QCOMPARE(ui().Tab8PMDay->currentIndex(), -1);
        QCOMPARE(ui().Tab8PMMonth->currentIndex(), -1);
        QVERIFY(!ui().Tab8PMDay->isEnabled());
        QCOMPARE(Fill(), kRedFill);
        QCOMPARE(ui().Tab8STStatus->text(), SayProject::StatusRequiredFieldMissing());
        // Turns the count into an index: 365 becomes 364, and 0 becomes -1, which clears the
        // popup.
        ui().Tab8PMDays->setCurrentIndex(days - 1);
        ui().Tab8TFRecordSubject->setText(subject);
        ui().Tab8TAMessageBodyText->setPlainText(text);
        ui().Tab8TAMessageBodyHTML->setPlainText(html);
        ui().Tab8PMMailingLanguage->setCurrentIndex(language);
        QCOMPARE(Fill(), complete ? kGreenFill : kRedFill);
        QCOMPARE(ui().Tab8STStatus->text(), complete ? QString() : SayProject::StatusRequiredFieldMissing());
        // Saving and reloading go on and off together with the sign: an incomplete form offers
        // neither.
        QCOMPARE(ui().Tab8BBUpdateRecord->isEnabled(), complete);
        QCOMPARE(ui().Tab8BBResetRecord->isEnabled(), complete);
        // A day count is stored as the bare number, without a full stop.
        if (complete) QCOMPARE(Page()->FormTimeCode(), QString::number(days));
    }

    // Save stores the form into the shown row; a database failure keeps the edits.
    void saveReloadDelete() {
        Listed();
        // Makes SQLite refuse an update, to see how the page behaves when the database fails. Only
        // the subject 'Failing' sets it off, so the second save further down goes through the same
        // trigger untouched. ABORT undoes the statement, and the stored row stays as it was.
        QVERIFY(App().DBScheduler.Exec(
            "CREATE TRIGGER IF NOT EXISTS RefuseFailing BEFORE UPDATE ON Mailings WHEN NEW.Subject = 'Failing' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        Shown(1);  // S1
        ui().Tab8TFRecordSubject->setText("Failing");
        ui().Tab8BBUpdateRecord->click();
        QCOMPARE(ui().Tab8STStatus->text(), SayProject::StatusRecordUpdateFailed());
        QCOMPARE(StatusColour(), QColor(255, 0, 0));
        // The flag must survive a failed save; otherwise the next click on a record would discard
        // the edits without asking.
        QVERIFY(Unsaved());
        QCOMPARE(Stored("S1", "Subject"), QString("Subject S1"));

        ui().Tab8TFRecordSubject->setText("Stored subject");
        ui().Tab8RBRelativeDate->click();
        // Index 364 is the entry "365".
        ui().Tab8PMDays->setCurrentIndex(364);
        ui().Tab8PMMailingList->setCurrentIndex(1);
        // Removed on disk behind the page's back: the save has to pack what the staging folder
        // holds at that moment, leaving b.txt alone.
        QVERIFY(QFile::remove(Staging() + "/a.txt"));
        ui().Tab8BBUpdateRecord->click();
        // The success text may come only after further turns of the event loop, so the test waits
        // for it before it reads the database.
        QTRY_COMPARE(ui().Tab8STStatus->text(), SayProject::StatusRecordUpdated());
        QCOMPARE(StatusColour(), QColor(22, 62, 255));
        QVERIFY(!Unsaved());
        QVERIFY(!ui().Tab8BBUpdateRecord->isEnabled());
        QCOMPARE(Stored("S1", "Subject"), QString("Stored subject"));
        QCOMPARE(Stored("S1", "TimeCode"), QString("365"));
        QCOMPARE(Stored("S1", "TargetList"), QString("Other"));
        // The row moved to its new place among the day counts.
        QCOMPARE(RecordFixture::Column(ui().Tab8LBRecords, 2), (QStringList{"Subject S3", "Subject S2", "Stored subject"}));
        // The code changed from 24.12 to 365, which puts S1 behind the 5 of S2, from row 1 to row
        // 2. The selection has to move along, or the next task or deletion would hit a different
        // mailing.
        QCOMPARE(RecordPages::SelectedRow(ui().Tab8LBRecords), 2);
        const QString unpacked = m_fixture.home.File("saved-attachments");
        // The packed value is unpacked into a folder and the file names compared, so the test does
        // not depend on the packed form.
        QCOMPARE(PackedAttachments::UnpackAttachments(App().DBScheduler.SelectValue(
                                                          "SELECT Attachments FROM Mailings WHERE Identifier = 'S1'"),
                                                      unpacked)
                     .result,
                 PackedAttachments::UnpackResult::Unpacked);
        QCOMPARE(QDir(unpacked).entryList(QDir::Files), QStringList{"b.txt"});

        // Reload: "Cancel" keeps the edits, the first button restores the stored row.
        ui().Tab8TFRecordSubject->setText("Changed");
        m_answers.Queue({2});
        ui().Tab8BBResetRecord->click();
        Answered({SayProject::WindowDiscardRecordHeadline()});
        QCOMPARE(ui().Tab8TFRecordSubject->text(), QString("Changed"));
        // After "Cancel" the form must still be savable, not just look unchanged.
        QVERIFY(ui().Tab8BBUpdateRecord->isEnabled());
        m_answers.Queue({1});
        ui().Tab8BBResetRecord->click();
        Answered({SayProject::WindowDiscardRecordHeadline()});
        QCOMPARE(ui().Tab8TFRecordSubject->text(), QString("Stored subject"));
        QVERIFY(!Unsaved());

        // Delete: "Cancel" keeps the row; "Delete" removes it and shows the next one.
        m_answers.Queue({2});
        ui().Tab8BBDeleteRecord->click();
        Answered({SayProject::WindowDeleteRecordHeadline()});
        QCOMPARE(ui().Tab8LBRecords->rowCount(), 3);
        m_answers.Queue({1});
        ui().Tab8BBDeleteRecord->click();
        Answered({SayProject::WindowDeleteRecordHeadline()});
        QTRY_COMPARE(ui().Tab8LBRecords->rowCount(), 2);
        // The list alone would not prove the deletion; the row has to be gone from the database
        // too.
        QCOMPARE(App().DBScheduler.SelectValue("SELECT COUNT(*) FROM Mailings WHERE Identifier = 'S1'").toInt(), 0);
        // The database is shared with the tests that follow, so the trigger is taken out again.
        QVERIFY(App().DBScheduler.Exec("DROP TRIGGER RefuseFailing"));
    }

    // The last mailing deleted: the form is reset and the HTML format bar goes off with it;
    // a click that still reaches its structure button writes nothing.
    void formatBarGoesOffWithTheForm() {
        // A single mailing, so that its deletion leaves no next record to show and the form is
        // really reset.
        QVERIFY(App().DBScheduler.Exec("DELETE FROM Mailings"));
        QVERIFY(RecordFixture::AddScheduled("S1", "24.12"));
        Reload();
        Shown(0);
        // The second body page is brought up and the structure button checked to be on. Without
        // this, finding the buttons off after the deletion would prove nothing.
        ui().Tab8TPMailBodies->setCurrentIndex(1);
        QVERIFY(ui().Tab8BBFormatHTMLStructure->isEnabled());
        m_answers.Queue({1});
        ui().Tab8BBDeleteRecord->click();
        Answered({SayProject::WindowDeleteRecordHeadline()});
        QTRY_COMPARE(ui().Tab8LBRecords->rowCount(), 0);
        QVERIFY(!ui().Tab8TAMessageBodyHTML->isEnabled());
        for (BevelButton* button : {ui().Tab8BBFormatHTMLStructure, ui().Tab8BBFormatInsertLink,
                                    ui().Tab8BBFormatFonts, ui().Tab8BBFormatImportHTMLFile})
            QVERIFY2(!button->isEnabled(), qPrintable(button->objectName()));
        // A disabled button passes on no clicks, so the action is called directly. The handler
        // itself has to leave the empty text alone and must not mark the form as edited.
        Page()->Panel()->BBFormatHTMLStructure_Action(ui().Tab8BBFormatHTMLStructure);
        QCOMPARE(ui().Tab8TAMessageBodyHTML->toPlainText(), QString());
        QVERIFY(!Unsaved());
    }

    // Add opens the scheduled-mailing editor; a second click brings the same one forward.
    void addOpensEditor() {
        Listed();
        ui().Tab8BBAddRecord->click();
        // IfOpen gives the window if there is one and null otherwise, so the check shows that the
        // click created it. The same pointer after the second click shows that no second editor
        // was made.
        WAddScheduledMailing* editor = WAddScheduledMailing::IfOpen();
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        ui().Tab8BBAddRecord->click();
        QCOMPARE(WAddScheduledMailing::IfOpen(), editor);
        // Opening the editor adds no mailing by itself.
        QCOMPARE(ui().Tab8LBRecords->rowCount(), 3);
        editor->close();
        // Closing may hide the window or destroy it; both count as closed.
        QTRY_VERIFY(!WAddScheduledMailing::IfOpen() || !WAddScheduledMailing::IfOpen()->isVisible());
    }

    // ---- Template load ---------------------------------------------------------------------

    void templateLoad() {
        // The templates have to be in place before Listed, because its refresh fills the popup
        // with them.
        QVERIFY(App().DBMailingTemplates.Exec("DELETE FROM Templates"));
        QVERIFY(RecordFixture::AddTemplate("Plain", QStringLiteral("None"), "Plain subject"));
        // 1048576 bytes are 1024 x 1024, shown as "1.00 MB". The leading underscore makes the
        // other file a system file, which gets no row in the list.
        QVERIFY(RecordFixture::AddTemplate("Filed", RecordFixture::Packed({{"_hidden", 3}, {"one.pdf", 1048576}}),
                                           "Filed subject"));
        Listed();
        Shown(1);  // S1 with two attachments
        PopupMenu* popup = ui().Tab8PMMailingTemplate;
        QCOMPARE(popup->count(), 2);
        // Looked up by name, so the test does not depend on the order of the entries. The index
        // stays valid to the end because the popup is not refilled in between.
        const int filed = popup->findText("Filed");

        // The form holds content: the question; "Cancel" clears the choice and keeps all.
        m_answers.Queue({2});
        popup->setCurrentIndex(filed);
        Answered({SayProject::WindowConfirmActionHeadline()});
        // Back to no choice. If "Filed" stayed chosen, choosing it again would be no change of
        // index, and the template could not be loaded on a second try.
        QCOMPARE(popup->currentIndex(), -1);
        QCOMPARE(ui().Tab8TFRecordSubject->text(), QString("Subject S1"));
        QCOMPARE(RecordFixture::FolderNames("CurrentScheduledMailing/Attachments"), (QStringList{"a.txt", "b.txt"}));
        QVERIFY(!Unsaved());

        // "Yes": subject, bodies and attachments replaced; list, language and date stay.
        m_answers.Queue({1});
        // The same entry once more; this works only because the cancelled attempt cleared the
        // popup.
        popup->setCurrentIndex(filed);
        Answered({SayProject::WindowConfirmActionHeadline()});
        QCOMPARE(ui().Tab8TFRecordSubject->text(), QString("Filed subject"));
        QCOMPARE(ui().Tab8TAMessageBodyText->toPlainText(), QString("Text body"));
        QCOMPARE(ui().Tab8TAMessageBodyHTML->toPlainText(), QString("<p>HTML</p>"));
        QCOMPARE(RecordFixture::FolderNames("CurrentScheduledMailing/Attachments"), (QStringList{"_hidden", "one.pdf"}));
        // A system file stays staged without a row: the save would not keep it.
        QCOMPARE(RecordFixture::Column(ui().Tab8LBAttachments, 0), QStringList{"1.00 MB | one.pdf"});
        QCOMPARE(ui().Tab8PMMailingList->currentText(), QString("News"));
        QCOMPARE(Page()->FormTimeCode(), QString("24.12"));
        QCOMPARE(popup->currentText(), QString("Filed"));
        // Loading a template counts as an edit of the shown mailing: the database still holds the
        // old S1 until the save further down.
        QVERIFY(Unsaved());
        QCOMPARE(Fill(), kGreenFill);

        // A template deleted meanwhile: the form stays as it is, with the note.
        QVERIFY(App().DBMailingTemplates.Exec("DELETE FROM Templates WHERE Label = 'Plain'"));
        m_answers.Queue({1});
        // "Plain" is gone from the database but still in the popup, which has not been refreshed.
        // The question comes first and the failed read after it, so the fields and staged files
        // must not be cleared before the template has been read.
        popup->setCurrentIndex(popup->findText("Plain"));
        Answered({SayProject::WindowConfirmActionHeadline()});
        QCOMPARE(ui().Tab8STStatus->text(), QString("The template could not be loaded."));
        QCOMPARE(popup->currentIndex(), -1);
        QCOMPARE(ui().Tab8TFRecordSubject->text(), QString("Filed subject"));
        QCOMPARE(RecordFixture::FolderNames("CurrentScheduledMailing/Attachments"), (QStringList{"_hidden", "one.pdf"}));

        // Saving stores the loaded content into the shown row.
        ui().Tab8BBUpdateRecord->click();
        QTRY_COMPARE(ui().Tab8STStatus->text(), SayProject::StatusRecordUpdated());
        QCOMPARE(Stored("S1", "Subject"), QString("Filed subject"));
        // The template has no date of its own, so the time code of S1 is stored as it was.
        QCOMPARE(Stored("S1", "TimeCode"), QString("24.12"));

        // An empty form loads without a question.
        Shown(2);
        {
            // The fields are emptied with their signals blocked, so the page takes no note of an
            // edit; whether the form is empty has to be found by reading the fields. The braces
            // end the blocking before the template is chosen. S2 has no attachments either, so
            // nothing is left to ask about.
            const QSignalBlocker a(ui().Tab8TFRecordSubject), b(ui().Tab8TAMessageBodyText), c(ui().Tab8TAMessageBodyHTML);
            ui().Tab8TFRecordSubject->clear();
            ui().Tab8TAMessageBodyText->clear();
            ui().Tab8TAMessageBodyHTML->clear();
        }
        // Setting an index that is already set sends no signal; going through -1 makes the next
        // line a real change.
        popup->setCurrentIndex(-1);
        popup->setCurrentIndex(filed);
        QCOMPARE(m_answers.shown, QStringList());
        QCOMPARE(ui().Tab8TFRecordSubject->text(), QString("Filed subject"));
    }

    // ---- Tasks -----------------------------------------------------------------------------

    void taskGuards() {
        Listed();
        // With no record shown there is nothing to work on: the task is refused, and the button
        // must not come on as a side effect.
        QVERIFY(!Page()->ExecuteTab8BBTasks(SchedulerPage::Task::PrintMailing));
        QVERIFY(!ui().Tab8BBTasks->isEnabled());
        Shown(0);
        // A separator carries no task: choosing one runs nothing.
        Page()->Tab8BBTasks_Action(ui().Tab8BBTasks, ui().Tab8BBTasks->menu()->actions().at(3));
        // The button has to be usable again whichever way a choice ends. This is checked here for
        // a separator, below for a cancelled question, and in other tests for finished tasks.
        QVERIFY(ui().Tab8BBTasks->isEnabled());
        ui().Tab8TFRecordSubject->setText("Edited");
        // With edits in the form a task asks first; answer 2 stops it before anything is printed.
        m_answers.Queue({2});
        QVERIFY(!Page()->ExecuteTab8BBTasks(SchedulerPage::Task::PrintMailing));
        Answered({SayProject::WindowImportantInformationHeadline()});
        QVERIFY(ui().Tab8BBTasks->isEnabled());
    }

    // Print: the HTML body alone is printed as its source, without a choice.
    void print() {
        Listed();
        Shown(0);
        {
            // Blocking the signals empties the text body without turning it into an unsaved edit,
            // so no question gets in the way and only the HTML body is left to print.
            const QSignalBlocker blocker(ui().Tab8TAMessageBodyText);
            ui().Tab8TAMessageBodyText->clear();
        }
        const QString pdf = m_fixture.home.File("scheduled.pdf");
        // A file left from before would make the check below pass without any printing.
        QFile::remove(pdf);
        // Stands in for the print dialog: it directs the printer into a PDF file and returns true,
        // as if the dialog had been accepted. The path is captured by value because the chooser
        // stays set beyond this statement.
        SchedulerPage::SetPrinterChooser([pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        QVERIFY(Page()->ExecuteTab8BBTasks(SchedulerPage::Task::PrintMailing));
        QVERIFY(!WPrintMailing::instance()->isVisible());
        // A PDF file begins with these four characters, so the file was really written and is not
        // just present.
        QVERIFY(ReadFile(pdf).startsWith("%PDF"));
        // Both bodies: the choice is asked; cancelling it prints nothing.
        ui().Tab8TAMessageBodyText->setPlainText("Words");
        // Setting the text switched the save button on. Turning it off again keeps the question
        // about unsaved edits away, so this line must come after the text is set.
        ui().Tab8BBUpdateRecord->setEnabled(false);
        QFile::remove(pdf);
        bool asked = false;
        // The task does not return while the choice window is open, so the cancelling is scheduled
        // beforehand and runs inside that wait. If the window does not come up, the lambda ends
        // early and "asked" stays false.
        QTimer::singleShot(0, this, [&asked] {
            QTRY_VERIFY(WPrintMailing::instance()->isVisible());
            asked = true;
            WPrintMailing::instance()->BBAction2_Action(nullptr);
        });
        Page()->ExecuteTab8BBTasks(SchedulerPage::Task::PrintMailing);
        QVERIFY(asked);
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(ui().Tab8BBTasks->isEnabled());
        // Takes the test's chooser away so that later tests do not print into this file.
        SchedulerPage::SetPrinterChooser({});
    }

    // Save as template after unsaved edits: the stored texts and the stored attachments.
    void saveAsTemplate() {
        QVERIFY(App().DBMailingTemplates.Exec("DELETE FROM Templates"));
        Listed();
        Shown(1);
        ui().Tab8TFRecordSubject->setText("Unsaved subject");
        // A file that is staged but belongs to no stored record. It must not turn up in the
        // template.
        QVERIFY(WriteFile(Staging() + "/unsaved.txt", "new"));
        // Answer 1 goes on despite the unsaved edits; the task then works on the stored record.
        m_answers.Queue({1});
        QVERIFY(Page()->ExecuteTab8BBTasks(SchedulerPage::Task::SaveAsTemplate));
        Answered({SayProject::WindowImportantInformationHeadline()});
        const auto rows = App().DBMailingTemplates.Select("SELECT Label, Subject, Attachments FROM Templates");
        QCOMPARE(rows.size(), 1);
        QVERIFY(rows.first().Text("Label").contains(QRegularExpression("^Mailing\\d{4}$")));
        // The four digits cannot be known beforehand, so the expected text is put together from
        // the label found in the database.
        QTRY_COMPARE(ui().Tab8STStatus->text(), "Saved as: " + rows.first().Text("Label"));
        QCOMPARE(rows.first().Text("Subject"), QString("Subject S1"));
        const QString unpacked = m_fixture.home.File("template-attachments");
        QCOMPARE(PackedAttachments::UnpackAttachments(rows.first().Value("Attachments"), unpacked).result,
                 PackedAttachments::UnpackResult::Unpacked);
        // Both stored files and no "unsaved.txt": the attachments come from the record in the
        // database, not from the staging folder.
        QCOMPARE(QDir(unpacked).entryList(QDir::Files), (QStringList{"a.txt", "b.txt"}));
        // The form keeps its edits and its staged file.
        QCOMPARE(ui().Tab8TFRecordSubject->text(), QString("Unsaved subject"));
        QVERIFY(QFile::exists(Staging() + "/unsaved.txt"));
    }

    // Save attachments: an existing file of the same name is kept and reported.
    void saveAttachments() {
        Listed();
        Shown(1);
        const QString target = m_fixture.home.File("exported-scheduled");
        QVERIFY(QDir().mkpath(target));
        // Same name as a stored attachment but other content, so an overwritten file would be
        // noticed.
        QVERIFY(WriteFile(target + "/a.txt", "mine"));
        // Replaces the folder dialog and returns the target at once.
        SchedulerPage::SetFolderChooser([target](QWidget*, const QString&) { return target; });
        // Still true although one file was held back: the task itself was carried out, and the
        // status line names what is missing.
        QVERIFY(Page()->ExecuteTab8BBTasks(SchedulerPage::Task::SaveAttachments));
        QCOMPARE(ReadFile(target + "/a.txt"), QByteArray("mine"));
        // The fixture fills its packed files with the letter x, here 20 of them, so content and
        // length are both checked.
        QCOMPARE(ReadFile(target + "/b.txt"), QByteArray(20, 'x'));
        QVERIFY(ui().Tab8STStatus->text().startsWith("Some attachments could not be saved."));
        QVERIFY(ui().Tab8STStatus->text().endsWith("a.txt"));
        QCOMPARE(GetLastNativePath(), target);
        // Clears the folder so that the second run meets no file of the same name and ends with
        // the plain success text.
        QVERIFY(QFile::remove(target + "/a.txt"));
        QVERIFY(QFile::remove(target + "/b.txt"));
        QVERIFY(Page()->ExecuteTab8BBTasks(SchedulerPage::Task::SaveAttachments));
        QCOMPARE(ui().Tab8STStatus->text(), SayProject::AttachmentsExported());
        // No attachments: the note, no folder dialog.
        Shown(0);
        bool asked = false;
        // Returns an empty path, as a cancelled dialog would, and notes that it was called. It
        // refers to a local variable, so it has to be taken away before the test returns.
        SchedulerPage::SetFolderChooser([&asked](QWidget*, const QString&) {
            asked = true;
            return QString();
        });
        m_answers.Queue({1});
        QVERIFY(!Page()->ExecuteTab8BBTasks(SchedulerPage::Task::SaveAttachments));
        Answered({SayProject::WindowNotificationAttachmentsHeadline()});
        QVERIFY(!asked);
        SchedulerPage::SetFolderChooser({});
    }

    // Load as new mailing: the stored record and the staged files; refused while a mail task
    // or self-service run but not during an import; a record deleted meanwhile changes nothing.
    void loadAsNewMailing() {
        QVERIFY(App().DBScheduler.Exec("DELETE FROM Mailings"));
        // The list "Gone" does not exist, which checks that an unknown target leaves the popup
        // without a choice. The codes 3.3 and 4.4 put L1 in row 0 and L2 in row 1.
        QVERIFY(RecordFixture::AddScheduled("L1", "3.3", RecordFixture::Packed({{"own.txt", 5}}), "Gone", "German"));
        QVERIFY(RecordFixture::AddScheduled("L2", "4.4"));
        Reload();
        Shown(0);
        // A leftover in the folder of the new mailing. The load has to replace the contents, not
        // add to them: later only own.txt may be there.
        QVERIFY(WriteFile(Paths::Workspace() + "/NewMailing/Attachments/left.txt", "old"));
        // With this button off the mailings page counts as unused, so the loads below are not held
        // up by the overwrite question. After the successful load it does come, as the last part
        // expects.
        ui().Tab2BBMailingReset->setEnabled(false);

        // A self-service run counts as a mail task (its engine is not needed here).
        CooperativeThread* selfService = Window()->ThreadSelfService();
        // The step does nothing and returns true, so the thread stays running until it is killed
        // and the test decides how long the run lasts.
        selfService->SetStep([] { return true; });
        selfService->Run();
        m_answers.Queue({1});
        QVERIFY(!Page()->ExecuteTab8BBTasks(SchedulerPage::Task::LoadAsNewMailing));
        Answered({SayProject::WindowNotificationOtherTaskRunningHeadline()});
        selfService->Kill();
        // The refusal must not switch pages.
        QCOMPARE(ui().PPContents->currentIndex(), 7);

        CooperativeThread* import = Window()->ThreadDataImport();
        import->SetStep([] { return true; });
        import->Run();
        // An import running at the same time does not stand in the way, and no window is shown.
        QVERIFY(Page()->ExecuteTab8BBTasks(SchedulerPage::Task::LoadAsNewMailing));
        import->Kill();
        QCOMPARE(m_answers.shown, QStringList());
        QCOMPARE(ui().Tab2TFSubject->text(), QString("Subject L1"));
        QCOMPARE(ui().Tab2TAMessageBodyHTML->toPlainText(), QString("<p>HTML</p>"));
        QCOMPARE(RecordFixture::FolderNames("NewMailing/Attachments"), QStringList{"own.txt"});
        QCOMPARE(ui().Tab2LBAttachments->rowCount(), 1);
        QCOMPARE(ui().Tab2PMMailingList->currentIndex(), -1);  // "Gone" no longer exists
        QCOMPARE(ui().Tab2PMMailingLanguage->currentText(), QString("German"));
        // Page 1 is the mailings page: after a load the user is taken to the new mailing.
        QCOMPARE(ui().PPContents->currentIndex(), 1);
        QVERIFY(ui().Tab8BBTasks->isEnabled());

        // Deleted meanwhile: the database notice, the mailings page as it was.
        Window()->ShowPage(7);
        // The row is only selected, not loaded; the task goes by the selection. L2 stays visible
        // in the list after its deletion below because nothing refreshes it.
        RecordPages::SelectRow(ui().Tab8LBRecords, 1);
        QVERIFY(App().DBScheduler.Exec("DELETE FROM Mailings WHERE Identifier = 'L2'"));
        // One answer for the overwrite question, one to close the notice.
        m_answers.Queue({1, 1});
        QVERIFY(!Page()->ExecuteTab8BBTasks(SchedulerPage::Task::LoadAsNewMailing));
        QTRY_VERIFY(m_answers.Done());
        QCOMPARE(m_answers.shown.size(), 2);  // the overwrite question, then the notice
        m_answers.shown.clear();
        // The load from before is still there in full. The record therefore has to be read before
        // the fields and the folder of the new mailing are touched.
        QCOMPARE(ui().Tab2TFSubject->text(), QString("Subject L1"));
        QCOMPARE(RecordFixture::FolderNames("NewMailing/Attachments"), QStringList{"own.txt"});
    }

    // Links of the form as it stands go to the validator; the preview goes out once.
    void linksAndPreview() {
        Listed();
        Shown(1);
        // The links are given out of order and spread over both bodies; the one in the HTML body
        // has no "http" in front and still has to be found.
        ui().Tab8TAMessageBodyText->setPlainText("See https://b.org and http://a.org/x");
        ui().Tab8TAMessageBodyHTML->setPlainText("www.c.org");
        ui().Tab8BBUpdateRecord->setEnabled(false);  // no question about the edits
        QVERIFY(Page()->ExecuteTab8BBTasks(SchedulerPage::Task::CheckLinks));
        WValidateLinks* validator = WValidateLinks::instance();
        QVERIFY(validator->isVisible());
        // Both bodies end up in one sorted list. "http:" comes before "https" because the colon
        // sorts before the letter s, so the second link of the text body is first here.
        QCOMPARE(validator->MyHyperlinks, (QStringList{"http://a.org/x", "https://b.org", "www.c.org"}));
        validator->close();

        // Remembers how many mails the server already holds, so that only those sent from here on
        // are looked at.
        const int before = int(m_fixture.Envelopes().size());
        QVERIFY(Page()->ExecuteTab8BBTasks(SchedulerPage::Task::SendPreview));
        QVERIFY(Info());
        QVERIFY(Window()->SendMailingEngine()->Request().source == SendSource::Preview);
        // The expected size is built from the form's present texts: 10 characters of subject, 36
        // of text and 9 of HTML make 55. With 1024 added and 30 bytes for the attachments of 10
        // and 20, the engine has to report 1109.
        const qint64 characters = QString("Subject S1").size() +
                                  QString("See https://b.org and http://a.org/x").size() + QString("www.c.org").size();
        QCOMPARE(Window()->SendMailingEngine()->Progress->mailingSize, quint64(characters + 1024 + 30));
        // The engine has to be finished before the mails are read, or the one envelope might not
        // have arrived yet.
        QVERIFY(WaitForEnd());
        const QList<QJsonObject> envelopes = m_fixture.Envelopes(before);
        QCOMPARE(envelopes.size(), 1);
        QCOMPARE(envelopes.first()["rcpt_tos"].toArray().first().toString(), QString("admin@example.org"));
        const QString data = envelopes.first()["data"].toString();
        // Subject and attachment name are looked for in the raw message, which shows that the
        // staged files went out with the texts.
        QVERIFY(data.contains("Subject S1"));
        QVERIFY(data.contains("b.txt"));
    }
};

// Supplies main with a GUI application object and runs the slots in order. The moc file has to be
// included below it because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(SchedulerPageTest)
#include "scheduler_page_test.moc"
