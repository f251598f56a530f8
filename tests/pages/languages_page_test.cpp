// The languages page on real encrypted databases in a temporary home, with the main
// window and the local SMTP server: the system-mail panel's controls and their resize,
// the record list and the form sign, the presets, change tracking and hover help, the
// placeholder menus, the save with its tag question, and the task menu (default
// language, link check, preview).
#include "contentwindows/WValidateLinks.h"
#include "dialogs/WAddLanguage.h"
#include "mainwindow/BusyTest.h"
#include "mail/Placeholders.h"
#include "platform/BackgroundTimer.h"
#include "pages/FormSign.h"
#include "pages/WMainTexts.h"
#include "pages/languages/LanguagesPage.h"
#include "platform/CooperativeThread.h"
#include "support/EventFlush.h"
#include "records/RecordWrites.h"
#include "sending/SendEngine.h"
#include "support/PageFixture.h"
#include "texts/SayProject.h"

#include <QApplication>
#include <QClipboard>
#include <QJsonArray>
#include <QMimeData>
#include <QSignalBlocker>
#include <QtTest>
#include <optional>

namespace {
// The fixture's m_answers records the notices and questions the program raises, and the tests
// compare that record with the headlines below. kMandatory and kStored are different: they are
// texts of the status line, and kAssistant is a menu caption.
const QString kNoNetwork = QStringLiteral("No network connection available !");
const QString kBusy = QStringLiteral("Currently running an other task !");
const QString kLinksHeadline = QStringLiteral("Validation of hyperlinks");
const QString kPreviewHeadline = QStringLiteral("Send message preview");
const QString kTaskQuestion = QStringLiteral("Important information - please confirm !");
const QString kPresetQuestion = QStringLiteral("Are you sure ?");
const QString kTagQuestion = QStringLiteral("Missing command tags");
const QString kMandatory = QStringLiteral("Mandatory field - please ensure to provide this information.");
const QString kStored = QStringLiteral("Record successfully updated.");
const QString kAssistant = QStringLiteral("Conditional statement...");
// The three fills of the form sign that the tests expect: blue for a shown and unchanged record,
// pink while one of the texts is empty, green for a changed form with every text filled.
const QColor kGreenFill(178, 243, 226), kPinkFill(255, 112, 112), kBlueFill(120, 152, 255);

// Takes a line edit or a text edit and nothing else: whatever is not a QLineEdit is used as a
// QTextEdit without a null check, so another kind of widget would crash here.
QString Text(const QWidget* field) {
    if (auto* line = qobject_cast<const QLineEdit*>(field)) return line->text();
    return qobject_cast<const QTextEdit*>(field)->toPlainText();
}
// As the user would: the field's change handler runs.
void Type(QWidget* field, const QString& text) {
    // setText and setPlainText both emit textChanged, which is enough to run a change handler
    // without key events. QLineEdit emits it only when the text really differs, so typing the same
    // text again would mark nothing.
    if (auto* line = qobject_cast<QLineEdit*>(field)) line->setText(text);
    else qobject_cast<QTextEdit*>(field)->setPlainText(text);
}
// Separators appear as "-" in the result, so one comparison of string lists checks the captions,
// their order and the dividing lines.
QStringList Captions(const QMenu& menu) { return MenuEntries(menu); }
QStringList Tokens(std::initializer_list<const char*> names) {
    QStringList tokens;
    for (const char* name : names) tokens << QString::fromLatin1(name);
    return tokens;
}
}  // namespace

// Each test starts from the state that init() builds: English, French and German stored, English
// the default, no row selected and a clean, empty form. A dialog is answered ahead of time with
// m_answers.Queue, where 1 takes the first choice (proceed) and 2 declines; m_answers.shown then
// tells which dialogs came up. Queue the answer before the click that raises the dialog.
class LanguagesPageTest : public PageTest {
    Q_OBJECT

    LanguagesPage* Page() const { return m_fixture.Page<LanguagesPage>(); }
    // Reads the same status entry that init() sets to false. It tells that a change happened, not
    // that the form differs from the stored record.
    bool Unsaved() const { return m_fixture.Status("UnsavedActionsTabLanguages").toBool(); }
    int ArchiveRows() const { return App().DBMailArchive.SelectValue("SELECT COUNT(*) FROM Archive").toInt(); }
    // Reads from the database and not from the form, so a test can tell an edit that is only shown
    // from one that was stored. The column name is pasted into the SQL because a name cannot be
    // bound as a parameter; pass a fixed column name. The label is bound.
    static QString Stored(const QString& label, const char* column) {
        return App()
            .DBMailingLanguages
            .SelectValue(QStringLiteral("SELECT %1 FROM Languages WHERE Label = ?").arg(QLatin1String(column)), {label})
            .toString();
    }
    // Returns the labels instead of a count, so a comparison fails for no mark, for two marks and
    // for a mark on the wrong language. The sorting makes the result independent of the order in
    // which the rows were stored.
    static QStringList Marked() {
        bool ok = false;
        QStringList labels;
        for (const DatabaseRow& row : App().DBMailingLanguages.Select(
                 "SELECT Label FROM Languages WHERE DefaultLanguage = 'TRUE' ORDER BY Label", {}, &ok))
            labels << row.Text("Label");
        return labels;
    }
    // A language with all sixteen texts ("<label> <column>"), the request bodies holding
    // their confirmation links.
    static bool AddLanguage(const QString& label, bool isDefault) {
        QStringList texts;
        // InsertLanguage takes the texts by position, so they are built by walking the same column
        // list. For "French" and the column "WelcomeSubject" the text is "French WelcomeSubject",
        // which names both its language and its column when it turns up in the wrong field.
        for (const QString& column : RecordWrites::LanguageTextColumns()) {
            QString text = label + u' ' + column;
            // Without these tags the page would append them on the first save and ask about it, as
            // saveWithMissingTag shows. Tests that save or compare request bodies count on the tag
            // standing on a line of its own.
            if (column == u"OptInMessageBody") text += QStringLiteral("\n<.OptInConfirmLink>\n");
            if (column == u"OptOutMessageBody") text += QStringLiteral("\n<.OptOutConfirmLink>\n");
            texts << text;
        }
        QString error;
        // The mark is set in a second step, and only if the insert succeeded. The result is false
        // when either statement fails, which init() turns into a failed test.
        return RecordWrites::InsertLanguage(App().DBMailingLanguages, label, texts, "2024-01-01 00:00:00", &error) &&
               App().DBMailingLanguages.Exec("UPDATE Languages SET DefaultLanguage = ? WHERE Label = ?",
                                             {RecordFixture::Flag(isDefault), label});
    }
    // The language's row clicked with the mouse: the form shows it, clean.
    void ShowLanguage(const QString& label) {
        // With unsaved edits in the form, switching to another language raises a question, so
        // queue an answer first, as changeTracking does. A failed check in this helper returns
        // from the helper only: the test is recorded as failed, but its remaining lines still run.
        Listbox* list = ui().Tab6LBRecords;
        // The row is looked up by its key, the plain label. The text of the cell would not do,
        // because the default language's row reads "English (default language)".
        const int row = Page()->RowOfKey(label);
        QVERIFY(row >= 0);
        // visualItemRect gives viewport coordinates, so the row has to be scrolled into view
        // first; otherwise the click could land outside the visible part of the list and select
        // nothing.
        list->scrollToItem(list->item(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row, 0)).center());
        // The check is repeated while events are processed, so it also holds if the form is filled
        // a moment after the click. Only then can the unsaved flag be judged.
        QTRY_COMPARE(ui().Tab6TFRecordLabel->text(), label);
        QVERIFY(!Unsaved());
    }
    // The seventeen fields, in the order the sign tests them.
    QList<QWidget*> FormFields() const {
        // The order is used elsewhere too. The label is at index 0, and the field at index i
        // belongs to text column i - 1 of RecordWrites::LanguageTextColumns(): the welcome subject
        // at index 3 is column 2. Moving an entry here breaks the lookup in presets().
        return {ui().Tab6TFRecordLabel,
                ui().Tab6TFRecordOptInRequestSubject,        ui().Tab6TARecordOptInRequestBody,
                ui().Tab6TFRecordWelcomeSubject,             ui().Tab6TARecordWelcomeBody,
                ui().Tab6TFRecordProfileDataSubject,         ui().Tab6TARecordProfileDataBody,
                ui().Tab6TFRecordOptOutRequestSubject,       ui().Tab6TARecordOptOutRequestBody,
                ui().Tab6TFRecordGoodbyeSubject,             ui().Tab6TARecordGoodbyeBody,
                ui().Tab6TFRecordSystemSubject,              ui().Tab6TARecordSystemBody,
                ui().Tab6TFRecordErrorNoProfileFound,        ui().Tab6TFRecordErrorProfileAccessDisabled,
                ui().Tab6TFRecordErrorNoMatchingMailingList, ui().Tab6TFRecordErrorIllogicalAction};
    }

private Q_SLOTS:
    // Runs once before all tests. The server is started and the program's mail settings are filled
    // with the same user name and password, because preview() sends a real message through it.
    void initTestCase() {
        QVERIFY(m_fixture.Open());
        QVERIFY2(m_fixture.StartSmtp(PageFixture::PlainSmtp("mailer", "secret")), qPrintable(m_fixture.SmtpError()));
        m_fixture.UseSmtpSettings("mailer", "secret");
        // The value "1" makes the program's network check report a connection, whatever the
        // machine's real state; the refusal tests set "-1" to make it report none.
        qputenv("ONDRELO_NETWORK_CHECK", "1");
        Resize(WMain::DesignSize());
        // Page numbers count from 0. The comparison on the next line makes sure that this is the
        // page holding the system-mail panel, since every later test works on it.
        Window()->ShowPage(5);
        QCOMPARE(ui().PPContents->currentWidget(), ui().Tab6TPSystemMails->parentWidget());
    }
    // Three languages, English the default one; nothing shown.
    void init() {
        // Rows are deleted and added again for each test and each data row, because tests store
        // edits, move the default mark and delete languages.
        QVERIFY(App().DBMailingLanguages.Exec("DELETE FROM Languages"));
        QVERIFY(AddLanguage("English", true));
        QVERIFY(AddLanguage("French", false));
        QVERIFY(AddLanguage("German", false));
        // Cleared before the refresh and the reset, so that edits left behind by the previous test
        // do not count as unsaved while the list and the form are being emptied.
        Window()->DBStatus.insert("UnsavedActionsTabLanguages", false);
        QVERIFY(Window()->RefreshTabs({.languages = true}));
        RecordPages::SelectRow(ui().Tab6LBRecords, -1);
        QVERIFY(Window()->ResetTabForm(MainPage::Languages));
        // The refresh before the reset brings in the new rows; this one runs with no row selected
        // and the form empty, which is the state the tests start from.
        QVERIFY(Window()->RefreshTabs({.languages = true}));
        ui().Tab6TPSystemMails->setCurrentIndex(0);
    }
    // Qt Test runs this after each test and each data row, also after a failed one. The network
    // setting is therefore put back here: linkCheck and previewRefusals can end with the network
    // still reported as down.
    void cleanup() {
        QVERIFY(m_fixture.Settle());
        WValidateLinks::instance()->close();
        qputenv("ONDRELO_NETWORK_CHECK", "1");
    }

    // ---- The panel's controls ------------------------------------------------------------

    // The thirty controls of the table: kind, panel page, parent, place at the design
    // size and focus position; the fields come disabled, the rest enabled.
    void panelControls_data() {
        // One row per control. The tab column counts from 1, as WMain::TabOf does, while
        // QTabWidget-style indexes count from 0, hence the "tab - 1" in the test.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("parent");  // empty: the panel's page
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("tabIndex");
        // Rectangles in window coordinates at the design size. The preset buttons end where the
        // captions end: 815 + 105 = 920 = 30 + 890, so a button sits at the right end of its
        // caption's row.
        const QRect subjectLabel(30, 227, 890, 20), subjectButton(815, 227, 105, 20), subject(30, 248, 890, 22),
            bodyLabel(30, 282, 890, 20), bodyButton(815, 282, 105, 20), body(30, 303, 890, 235);
        // The controls of one mail use two words in their names: the caption, the field and the
        // body carry the first ("OptInRequest"), the preset buttons the shorter second ("OptIn").
        // For the welcome, goodbye and system mails both are the same.
        struct Mail {
            const char* word;
            const char* button;
            int tab;
        };
        // Five mails with six controls each make 30 rows, less the two skipped for the opt-in
        // page, plus the two profile-data rows after the loop: 30 - 2 + 2 = 30.
        for (const Mail& mail : {Mail{"OptInRequest", "OptIn", 1}, Mail{"Welcome", "Welcome", 2},
                                 Mail{"OptOutRequest", "OptOut", 4}, Mail{"Goodbye", "Goodbye", 5},
                                 Mail{"System", "System", 6}}) {
            const QString w = QString::fromLatin1(mail.word), b = QString::fromLatin1(mail.button);
            const QString subjectCaption = "Tab6STRecord" + w + "Subject", bodyCaption = "Tab6STRecord" + w + "Body";
            // The opt-in page's subject caption and its preset button get no row here; the other
            // four controls of that page do.
            if (mail.tab != 1) {
                QTest::newRow(qPrintable(subjectCaption)) << subjectCaption << "Label" << mail.tab << "" << subjectLabel << 0;
                // The button's parent is the caption, not the panel's page. It therefore needs the
                // caption's name in the parent column, and it is placed and hidden along with the
                // caption.
                QTest::newRow(qPrintable("Tab6BBLoadDefault" + b + "Subject"))
                    << "Tab6BBLoadDefault" + b + "Subject" << "BevelButton" << mail.tab << subjectCaption << subjectButton << 0;
            }
            // The focus positions run subject field 1, body caption 2, body field 3. The caption
            // and the button of the subject, and the button of the body, are at 0.
            QTest::newRow(qPrintable("Tab6TFRecord" + w + "Subject"))
                << "Tab6TFRecord" + w + "Subject" << "TextField" << mail.tab << "" << subject << 1;
            QTest::newRow(qPrintable(bodyCaption)) << bodyCaption << "Label" << mail.tab << "" << bodyLabel << 2;
            QTest::newRow(qPrintable("Tab6BBLoadDefault" + b + "Body"))
                << "Tab6BBLoadDefault" + b + "Body" << "BevelButton" << mail.tab << bodyCaption << bodyButton << 0;
            QTest::newRow(qPrintable("Tab6TARecord" + w + "Body"))
                << "Tab6TARecord" + w + "Body" << "MyTextArea" << mail.tab << "" << body << 3;
        }
        // On this page the body comes first at 0 and its caption follows at 1, the reverse of the
        // other mails. This fits focusAndPaste, where Tab leads from the body to the subject on
        // this page alone.
        QTest::newRow("Tab6TARecordProfileDataBody") << "Tab6TARecordProfileDataBody" << "MyTextArea" << 3 << "" << body << 0;
        QTest::newRow("Tab6STRecordProfileDataBody") << "Tab6STRecordProfileDataBody" << "Label" << 3 << "" << bodyLabel << 1;
    }
    void panelControls() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        QFETCH(int, tab);
        QFETCH(QString, parent);
        QFETCH(QRect, geometry);
        QFETCH(int, tabIndex);
        QWidget* control = Control(name);
        QVERIFY2(control, qPrintable(name));
        // The meta-object gives the name of the real class, so a control built as the plain Qt
        // base class fails here although a cast to the base class would succeed.
        QCOMPARE(QString::fromLatin1(control->metaObject()->className()), kind);
        TabPanel* panel = nullptr;
        QCOMPARE(WMain::TabOf(control, &panel), tab);
        QCOMPARE(panel, ui().Tab6TPSystemMails);
        QCOMPARE(control->parentWidget(), parent.isEmpty() ? panel->widget(tab - 1) : Control(parent));
        // Controls on a page that is not current are hidden. The page is switched and the pending
        // events are processed before the place and the visibility are read.
        panel->setCurrentIndex(tab - 1);
        QCoreApplication::processEvents();
        QCOMPARE(WindowRect(control), geometry);
        QVERIFY(control->isVisible());
        QCOMPARE(control->toolTip(), QString());
        // Fields take no input before a language is shown; labels and buttons are enabled.
        const bool field = kind == u"TextField" || kind == u"MyTextArea";
        // isEnabledTo looks at the control and its parents below the panel, and leaves out the
        // panel itself and what lies above it. The result is therefore the control's own state,
        // even if the whole panel were switched off.
        QCOMPARE(control->isEnabledTo(panel), !field);
        // QFont::family returns the name that was asked for, not the font found on the machine, so
        // this passes where Courier is not installed.
        if (kind == u"MyTextArea") QCOMPARE(control->font().family(), QString("Courier"));
        if (kind == u"BevelButton") QCOMPARE(qobject_cast<QAbstractButton*>(control)->text(), QString("Load preset..."));
        if (kind == u"Label")
            QCOMPARE(qobject_cast<QLabel*>(control)->text(),
                     name.endsWith("Subject") ? QString("Subject") : QString("E-mail message body (text format)"));
        // All control tables are searched, not just the first match. The comparison inside the
        // loop runs only for a matching row, so a name in no table would pass unnoticed; the count
        // afterwards catches that, and also a name listed twice.
        int rows = 0;
        for (const auto* table : WMain::Tables())
            for (const ControlSpec& row : *table)
                if (QString::fromLatin1(row.name) == name) {
                    ++rows;
                    QCOMPARE(row.tabIndex, tabIndex);
                }
        QCOMPARE(rows, 1);
    }

    // Wider: captions, fields and bodies grow, buttons follow the captions' right end.
    // Taller: only the bodies grow.
    void panelResize() {
        // Two different amounts, so that a width which grew by the height's change, or the other
        // way round, shows up as a wrong number.
        const int dx = 120, dy = 70;
        ui().Tab6TPSystemMails->setCurrentIndex(1);
        Resize(WMain::DesignSize() + QSize(dx, dy));
        // With 120 and 70 the body button moves from x 815 to 935 and keeps its size, while the
        // body grows from 890 by 235 to 1010 by 305. No control changes its top edge.
        const QList<std::pair<const char*, QRect>> expected = {
            {"Tab6STRecordWelcomeSubject", {30, 227, 890 + dx, 20}},
            {"Tab6BBLoadDefaultWelcomeSubject", {815 + dx, 227, 105, 20}},
            {"Tab6TFRecordWelcomeSubject", {30, 248, 890 + dx, 22}},
            {"Tab6STRecordWelcomeBody", {30, 282, 890 + dx, 20}},
            {"Tab6BBLoadDefaultWelcomeBody", {815 + dx, 282, 105, 20}},
            {"Tab6TARecordWelcomeBody", {30, 303, 890 + dx, 235 + dy}}};
        for (const auto& [name, rect] : expected) QCOMPARE(WindowRect(Control(name)), rect);
        // Back to the design size, which init() does not restore and on which the places in
        // panelControls depend. The last check shows that a button returns to its exact place
        // after growing and shrinking, without a rounding or adding error.
        Resize(WMain::DesignSize());
        QCOMPARE(WindowRect(ui().Tab6BBLoadDefaultWelcomeBody), QRect(815, 282, 105, 20));
    }

    // A page switch shows the page's six controls, preset buttons with their captions.
    void pageSwitch() {
        // setCurrentIndex counts from 0, so index 1 is the welcome page (tab 2 in the table) and
        // index 3 the opt-out page (tab 4).
        TabPanel* panel = ui().Tab6TPSystemMails;
        const QStringList welcome = {"Tab6STRecordWelcomeSubject", "Tab6BBLoadDefaultWelcomeSubject",
                                     "Tab6TFRecordWelcomeSubject", "Tab6STRecordWelcomeBody",
                                     "Tab6BBLoadDefaultWelcomeBody", "Tab6TARecordWelcomeBody"};
        const QStringList optOut = {"Tab6STRecordOptOutRequestSubject", "Tab6BBLoadDefaultOptOutSubject",
                                    "Tab6TFRecordOptOutRequestSubject", "Tab6STRecordOptOutRequestBody",
                                    "Tab6BBLoadDefaultOptOutBody", "Tab6TARecordOptOutRequestBody"};
        panel->setCurrentIndex(1);
        for (const QString& name : welcome) QVERIFY2(Control(name)->isVisible(), qPrintable(name));
        panel->setCurrentIndex(3);
        // Nobody hides these controls one by one: isVisible is false for a widget as soon as one
        // of its parents is hidden, which holds for the buttons inside the captions too.
        for (const QString& name : welcome) QVERIFY2(!Control(name)->isVisible(), qPrintable(name));
        for (const QString& name : optOut) QVERIFY2(Control(name)->isVisible(), qPrintable(name));
    }

    // Tab leads from the subject to the body, on the profile-data page from the body to
    // the subject, and inserts no tab character; a body pastes plain text only.
    void focusAndPaste() {
        // A language must be shown first, since the fields are disabled before that and a disabled
        // field cannot take the focus.
        ShowLanguage("French");
        Window()->activateWindow();
        // QApplication::focusWidget stays null or stale while the window is inactive, so the test
        // waits for the window to become active before it moves the focus.
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        // The six mail pages. Index 6, the "Exceptions" page, is left out because it holds error
        // texts and not a subject with a body.
        for (int page : {0, 1, 2, 3, 4, 5}) {
            ui().Tab6TPSystemMails->setCurrentIndex(page);
            QWidget* subject = Page()->SubjectOfPage(page);
            QWidget* body = Page()->BodyOfPage(page);
            QWidget* from = page == 2 ? body : subject;
            QWidget* to = page == 2 ? subject : body;
            const QString before = Text(from);
            from->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), from);
            QTest::keyClick(from, Qt::Key_Tab);
            QTRY_COMPARE(QApplication::focusWidget(), to);
            // A QTextEdit inserts a tab character by default and keeps the focus. The unchanged
            // text together with the moved focus shows that the key did one thing only.
            QCOMPARE(Text(from), before);
        }
        // The clipboard takes ownership of the object in setMimeData, so it must not be deleted
        // here. It carries both an HTML and a plain version, which leaves the choice to the body's
        // paste.
        auto* mime = new QMimeData;
        mime->setHtml("<b>Bold</b> words");
        mime->setText("Bold words");
        QApplication::clipboard()->setMimeData(mime);
        MyTextArea* body = ui().Tab6TARecordWelcomeBody;
        body->clear();
        body->_EditPaste_Action();
        QCOMPARE(body->toPlainText(), QString("Bold words"));
        // The words alone would look right after a rich paste too, so the format is checked as
        // well. At position 2 the cursor reports the format of the character before it, the "o" of
        // "Bold", which would be bold if the HTML had been used.
        QTextCursor bold(body->document());
        bold.setPosition(2);
        QVERIFY(bold.charFormat().fontWeight() < QFont::DemiBold);
        QVERIFY(Unsaved());
    }

    // ---- List, form and sign ------------------------------------------------------------

    // One column; the default language's row carries the addition, its tag the plain
    // label, which loads it; the list's hover help.
    void listRows() {
        Listbox* list = ui().Tab6LBRecords;
        QCOMPARE(list->columnCount(), 1);
        QCOMPARE(RecordFixture::Column(list, 0),
                 QStringList({"English (default language)", "French", "German"}));
        // The tag is what the page uses as the record's key. It must stay free of the addition,
        // otherwise the lookup in the database would find no language of that name.
        QCOMPARE(RecordPages::CellTag(list, 0, 0).toString(), QString("English"));
        ShowLanguage("English");
        QCOMPARE(m_fixture.Status("DBKeyFieldTabLanguages").toString(), QString("English"));
        QCOMPARE(m_fixture.Status("SelectedEntryTabLanguages").toInt(), 0);
        QCOMPARE(ui().Tab6TFRecordErrorIllogicalAction->text(), QString("English IllogicalActionMessage"));
        QVERIFY(ui().Tab6BBTasks->isEnabled());
        QVERIFY(ui().Tab6BBDeleteRecord->isEnabled());
        QCOMPARE(FormSign::FillOf(ui().Tab6CSignForm), kBlueFill);

        // The handlers are called directly, so the result does not depend on where the mouse
        // pointer happens to be.
        Page()->Tab6LBRecords_MouseEnter(list);
        QCOMPARE(ui().Tab6STStatus->text(), WMainTexts::SayInfoRecordListBox());
        QCOMPARE(ui().Tab6STStatus->palette().color(QPalette::WindowText), QColor(96, 96, 96));
        Page()->Tab6LBRecords_MouseExit(list);
        QCOMPARE(ui().Tab6STStatus->text(), QString());
        // Striped rows.
        QImage cell(10, 10, QImage::Format_RGB32);
        // Both rows are painted into the same image, so row 1 has to paint its own white over the
        // grey that row 0 left behind. The painter is ended before the pixel is read.
        for (int row : {0, 1}) {
            QPainter g(&cell);
            QVERIFY(!Page()->Tab6LBRecords_CellBackgroundPaint(list, g, row, 0));
            g.end();
            QCOMPARE(cell.pixelColor(5, 5), row == 0 ? QColor(244, 244, 244) : QColor(255, 255, 255));
        }
    }

    // Add opens the language editor; the last language cannot be deleted, and the list's
    // hover help says so.
    void addAndLastLanguage() {
        ui().Tab6BBAddRecord->click();
        QVERIFY(WAddLanguage::IfOpen());
        QVERIFY(WAddLanguage::IfOpen()->isVisible());
        WAddLanguage::IfOpen()->close();

        // Leaves English as the only language. The list and the form do not notice a change made
        // straight in the database, so the refresh has to follow.
        QVERIFY(App().DBMailingLanguages.Exec("DELETE FROM Languages WHERE Label <> 'English'"));
        QVERIFY(Window()->RefreshTabs({.languages = true}));
        ShowLanguage("English");
        QVERIFY(!ui().Tab6BBDeleteRecord->isEnabled());
        Page()->Tab6LBRecords_MouseEnter(ui().Tab6LBRecords);
        QCOMPARE(ui().Tab6STStatus->text(), WMainTexts::SayInfoRecordListBoxLastMandatoryEntry());
        // Character 127 is the Delete key. The disabled button does not cover this second way to
        // delete, so the key handler has to refuse by itself: no question may appear and the row
        // must still be there.
        Page()->Tab6LBRecords_KeyUp(ui().Tab6LBRecords, QString(QChar(127)));
        QVERIFY(m_answers.shown.isEmpty());
        QCOMPARE(App().DBMailingLanguages.SelectValue("SELECT COUNT(*) FROM Languages").toInt(), 1);
    }

    // Any one of the seventeen texts empty: the sign turns red, save and reload are off.
    void signNeedsEveryText_data() {
        QTest::addColumn<int>("field");
        // The number is an index into FormFields(), from 0 (the label) to 16 (the last error
        // text).
        for (int i = 0; i < 17; ++i) QTest::newRow(qPrintable(QString("field %1").arg(i))) << i;
    }
    void signNeedsEveryText() {
        QFETCH(int, field);
        ShowLanguage("French");
        QWidget* control = FormFields().at(field);
        const QString kept = Text(control);
        Type(control, QString());
        QVERIFY(Unsaved());
        QCOMPARE(FormSign::FillOf(ui().Tab6CSignForm), kPinkFill);
        QCOMPARE(ui().Tab6STStatus->text(), kMandatory);
        QCOMPARE(ui().Tab6STStatus->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        // Reload is off as well although the form has unsaved changes: an incomplete form turns
        // off both buttons.
        QVERIFY(!ui().Tab6BBUpdateRecord->isEnabled());
        QVERIFY(!ui().Tab6BBResetRecord->isEnabled());
        // The label gets its old text back and the other sixteen an added "x". In the label's case
        // the form equals the stored record again, yet the sign turns green and not blue, because
        // a change once made keeps the form marked.
        Type(control, field == 0 ? kept : kept + "x");
        QCOMPARE(FormSign::FillOf(ui().Tab6CSignForm), kGreenFill);
        QVERIFY(ui().Tab6BBUpdateRecord->isEnabled());
        QVERIFY(ui().Tab6BBResetRecord->isEnabled());
    }

    // Reload asks, then shows the stored record again.
    void reload() {
        ShowLanguage("German");
        Type(ui().Tab6TFRecordGoodbyeSubject, "Edited");
        // The first click is declined and the edit stays, the second is accepted and the stored
        // subject returns. Both raise the same question, so it appears twice in the record at the
        // end.
        m_answers.Queue({2});
        ui().Tab6BBResetRecord->click();
        QCOMPARE(ui().Tab6TFRecordGoodbyeSubject->text(), QString("Edited"));
        QVERIFY(Unsaved());
        m_answers.Queue({1});
        ui().Tab6BBResetRecord->click();
        QCOMPARE(ui().Tab6TFRecordGoodbyeSubject->text(), QString("German GoodbyeSubject"));
        QVERIFY(!Unsaved());
        QCOMPARE(m_answers.shown, QStringList({"Do you want to reload the record ?", "Do you want to reload the record ?"}));
    }

    // A request body without its link: the tag is appended and asked about. Declined: the
    // tag stays, the form unsaved and savable, no text; accepted: stored.
    void saveWithMissingTag() {
        ShowLanguage("French");
        // Replaces the whole body, including the tag that AddLanguage had put in.
        Type(ui().Tab6TARecordOptInRequestBody, "No link here");
        // The body does not end in a line break, so the tag is parted from it by an empty line and
        // followed by a line break of its own.
        const QString withTag = "No link here\n\n<.OptInConfirmLink>\n";
        m_answers.Queue({2});
        ui().Tab6BBUpdateRecord->click();
        QCOMPARE(m_answers.shown, QStringList{kTagQuestion});
        QCOMPARE(ui().Tab6TARecordOptInRequestBody->toPlainText(), withTag);
        QVERIFY(Unsaved());
        QCOMPARE(ui().Tab6STStatus->text(), QString());
        QVERIFY(ui().Tab6BBUpdateRecord->isEnabled());
        QVERIFY(ui().Tab6BBResetRecord->isEnabled());
        // The declined save changed the form only: the database still holds the text that
        // AddLanguage wrote, with its own tag.
        QCOMPARE(Stored("French", "OptInMessageBody"), QString("French OptInMessageBody\n<.OptInConfirmLink>\n"));

        // The record of dialogs is emptied and no answer is queued, so the next check proves that
        // the second save asks nothing.
        m_answers.shown.clear();
        ui().Tab6BBUpdateRecord->click();
        QVERIFY(m_answers.shown.isEmpty());  // the tag is there now
        // The save can end after the click has returned, and its status text marks the end.
        // Reading the database before that could still give the old body.
        QTRY_COMPARE_WITH_TIMEOUT(ui().Tab6STStatus->text(), kStored, TestBudget(10000));
        QCOMPARE(Stored("French", "OptInMessageBody"), withTag);
        QVERIFY(!Unsaved());
        QVERIFY(!ui().Tab6BBUpdateRecord->isEnabled());
    }

    // ---- Presets, change tracking, hover help ---------------------------------------------

    void presets_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("key");
        // Button, field and setting are spelled out because they do not follow one pattern. The
        // system mail's subject, for one, is read from "LanguageDefaultErrorMessageSubject" while
        // its body comes from "LanguageDefaultSystemMessageBody".
        const QList<std::array<const char*, 3>> rows = {
            {"OptInSubject", "Tab6TFRecordOptInRequestSubject", "LanguageDefaultOptInMessageSubject"},
            {"OptInBody", "Tab6TARecordOptInRequestBody", "LanguageDefaultOptInMessageBody"},
            {"WelcomeSubject", "Tab6TFRecordWelcomeSubject", "LanguageDefaultWelcomeMessageSubject"},
            {"WelcomeBody", "Tab6TARecordWelcomeBody", "LanguageDefaultWelcomeMessageBody"},
            {"OptOutSubject", "Tab6TFRecordOptOutRequestSubject", "LanguageDefaultOptOutMessageSubject"},
            {"OptOutBody", "Tab6TARecordOptOutRequestBody", "LanguageDefaultOptOutMessageBody"},
            {"GoodbyeSubject", "Tab6TFRecordGoodbyeSubject", "LanguageDefaultGoodbyeMessageSubject"},
            {"GoodbyeBody", "Tab6TARecordGoodbyeBody", "LanguageDefaultGoodbyeMessageBody"},
            {"SystemSubject", "Tab6TFRecordSystemSubject", "LanguageDefaultErrorMessageSubject"},
            {"SystemBody", "Tab6TARecordSystemBody", "LanguageDefaultSystemMessageBody"},
            {"ProfileDataSubject", "Tab6TFRecordProfileDataSubject", "LanguageDefaultProfileDataMessageSubject"},
            {"ProfileDataBody", "Tab6TARecordProfileDataBody", "LanguageDefaultProfileDataMessageBody"},
            {"ErrorNoProfileFound", "Tab6TFRecordErrorNoProfileFound", "LanguageDefaultErrorNoProfileFound"},
            {"ErrorProfileAccessDisabled", "Tab6TFRecordErrorProfileAccessDisabled",
             "LanguageDefaultErrorProfileAccessDisabled"},
            {"ErrorNoMatchingMailingList", "Tab6TFRecordErrorNoMatchingMailingList",
             "LanguageDefaultErrorNoMatchingMailingList"},
            {"ErrorIllogicalAction", "Tab6TFRecordErrorIllogicalAction", "LanguageDefaultErrorIllogicalAction"}};
        for (const auto& row : rows)
            QTest::newRow(row[0]) << QString("Tab6BBLoadDefault") + row[0] << QString(row[1]) << QString(row[2]);
    }
    // Cancel changes nothing; Proceed puts the setting's whole text in, line breaks kept,
    // and marks the form; the record stays as stored. Without the setting nothing changes.
    void presets() {
        QFETCH(QString, button);
        QFETCH(QString, field);
        QFETCH(QString, key);
        ShowLanguage("French");
        auto* preset = qobject_cast<QAbstractButton*>(Control(button));
        QWidget* control = Control(field);
        const QString before = Text(control);
        // Names starting with "Tab6TA" are the multi-line bodies. Only they get a preset with line
        // breaks and a placeholder, which shows that the text arrives unshortened and that the tag
        // is not replaced.
        const bool body = field.startsWith("Tab6TA");
        const QString text = body ? "First line of " + key + "\nSecond <.FirstName>\n" : "Preset " + key;
        // The setting is given a known text in memory, so the test does not depend on the wording
        // of the presets that the program brings along.
        App().ConfigDetails[key] = text;

        // A declined question must leave both the text and the unsaved flag alone. It is checked
        // first, while the form is still clean.
        m_answers.Queue({2});
        preset->click();
        QCOMPARE(Text(control), before);
        QVERIFY(!Unsaved());

        m_answers.Queue({1});
        preset->click();
        QCOMPARE(Text(control), text);
        QVERIFY(Unsaved());
        QCOMPARE(FormSign::FillOf(ui().Tab6CSignForm), kGreenFill);
        QCOMPARE(m_answers.shown, QStringList({kPresetQuestion, kPresetQuestion}));
        // The minus one skips the label, which is a field but not a text column. For the goodbye
        // subject at index 9 this reads column 8. No preset belongs to the label, so the index
        // cannot fall below 0.
        QCOMPARE(Stored("French", qPrintable(RecordWrites::LanguageTextColumns().at(FormFields().indexOf(control) - 1))),
                 before);

        // A key the settings lack: the field stays as it is.
        App().ConfigDetails.remove(key);
        // A text differing from the preset is typed first; otherwise the field would look the same
        // whether or not the button changed it.
        Type(control, "Own text");
        m_answers.Queue({1});
        preset->click();
        QCOMPARE(Text(control), QString("Own text"));
    }

    // Every text change marks the form, also of an error text and when undone again;
    // showing another language leaves the form clean.
    void changeTracking() {
        ShowLanguage("French");
        QTest::keyClicks(ui().Tab6TFRecordErrorNoMatchingMailingList, "x");
        QVERIFY(Unsaved());
        // The text is now the stored one again, but the flag stays set: the page notes that
        // something changed and does not compare with the record.
        QTest::keyClick(ui().Tab6TFRecordErrorNoMatchingMailingList, Qt::Key_Backspace);
        QVERIFY(Unsaved());
        // French still has unsaved edits, so clicking German raises the question. The queued 1
        // lets the switch go ahead and drops them.
        m_answers.Queue({1});
        ShowLanguage("German");
        // The label is "German" and each text begins with it, so a single prefix check shows that
        // none of the seventeen fields kept its French text.
        for (QWidget* field : FormFields()) {
            QVERIFY(field->isEnabled());
            QVERIFY(Text(field).startsWith("German"));
        }
        QVERIFY(!Unsaved());
        // The label field loses what would break the stored lists.
        ui().Tab6TFRecordLabel->setText("Ger,m|a'n");
        QCOMPARE(ui().Tab6TFRecordLabel->text(), QString("German"));
        QVERIFY(Unsaved());
    }

    // Hover help on enabled subject and body fields; leaving always empties the line;
    // error texts have none.
    void hoverHelp() {
        // The events are sent straight to the widget, so the test needs neither a real pointer nor
        // the page of the field to be the current one.
        const auto enter = [](QWidget* w) {
            QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
            QCoreApplication::sendEvent(w, &event);
        };
        const auto leave = [](QWidget* w) {
            QEvent event(QEvent::Leave);
            QCoreApplication::sendEvent(w, &event);
        };
        // A known text is put in the status line first, so that "nothing shown" can be told from
        // "shown and emptied again".
        ui().Tab6STStatus->setText("Before");
        enter(ui().Tab6TFRecordWelcomeSubject);  // disabled: nothing shown
        QCOMPARE(ui().Tab6STStatus->text(), QString("Before"));
        // Leaving clears the line even though entering the disabled field had shown nothing.
        leave(ui().Tab6TFRecordWelcomeSubject);
        QCOMPARE(ui().Tab6STStatus->text(), QString());

        ShowLanguage("French");
        for (QWidget* field : {static_cast<QWidget*>(ui().Tab6TARecordProfileDataBody),
                               static_cast<QWidget*>(ui().Tab6TFRecordSystemSubject)}) {
            enter(field);
            QCOMPARE(ui().Tab6STStatus->text(), QString("Open element's context menu for options."));
            QCOMPARE(ui().Tab6STStatus->palette().color(QPalette::WindowText), QColor(96, 96, 96));
            leave(field);
            QCOMPARE(ui().Tab6STStatus->text(), QString());
        }
        // If this field had hover help, entering would replace the text and leaving would empty
        // it. The text surviving both shows that it has neither.
        ui().Tab6STStatus->setText("Kept");
        enter(ui().Tab6TFRecordErrorIllogicalAction);
        leave(ui().Tab6TFRecordErrorIllogicalAction);
        QCOMPARE(ui().Tab6STStatus->text(), QString("Kept"));
    }

    // ---- Placeholder menus ---------------------------------------------------------------

    void menus_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("items");
        const QStringList data = GetDataPlaceholders();
        // Pins the length of the shared list, on which most menus are built. A failure here
        // returns before any row is added.
        QCOMPARE(data.size(), 28);
        // The placeholders for the system mail, a far shorter choice than the 28 of the other
        // mails.
        const QStringList ten = Tokens({"<.EMailAddress>", "<.LocalShortDate>", "<.LocalLongDate>", "<.LocalShortTime>",
                                        "<.LocalLongTime>", "<.SQLDate>", "<.SQLDateTime>", "<.AdminEMailAddress>",
                                        "<.SystemMailAccountAddress>", "<.CouponCode>"});
        const QStringList profile = Tokens({"<.ShowProfileLink>", "<.ShowProfileSubject>", "<.DeleteProfileLink>",
                                            "<.DeleteProfileSubject>"});
        const QStringList summaries = Tokens({"<.BasicProfileText>", "<.BasicProfileHTML>"});
        const QStringList removal = Tokens({"<.RemoveFromListLink>", "<.RemoveFromListSubject>"});
        const QStringList tail = {"-", kAssistant};
        // These subject menus end with the separator and offer neither links nor the assistant;
        // both appear in the bodies' menus only.
        for (const char* subject : {"Tab6TFRecordOptInRequestSubject", "Tab6TFRecordWelcomeSubject",
                                    "Tab6TFRecordProfileDataSubject", "Tab6TFRecordOptOutRequestSubject",
                                    "Tab6TFRecordGoodbyeSubject"})
            QTest::newRow(subject) << QString(subject) << data + QStringList{"-"};
        QTest::newRow("system subject") << "Tab6TFRecordSystemSubject" << ten + QStringList{"-"};
        // Expected lists are put together in menu order. The opt-in body has 28 data entries, a
        // separator, 4 profile entries, 2 confirmation entries, then a separator and the
        // assistant: 37 in all.
        QTest::newRow("opt-in body") << "Tab6TARecordOptInRequestBody"
                                     << data + QStringList{"-"} + profile +
                                            Tokens({"<.OptInConfirmLink>", "<.OptInConfirmSubject>"}) + tail;
        // The welcome body adds the two profile summaries and the two entries for leaving a list,
        // in this order before the profile links, which makes 28 + 1 + 2 + 2 + 4 + 2 = 39.
        QTest::newRow("welcome body") << "Tab6TARecordWelcomeBody"
                                      << data + QStringList{"-"} + summaries + removal + profile + tail;
        QTest::newRow("profile body") << "Tab6TARecordProfileDataBody"
                                      << data + QStringList{"-"} + summaries + profile + tail;
        QTest::newRow("opt-out body") << "Tab6TARecordOptOutRequestBody"
                                      << data + QStringList{"-"} + profile +
                                             Tokens({"<.OptOutConfirmLink>", "<.OptOutConfirmSubject>"}) + tail;
        QTest::newRow("goodbye body") << "Tab6TARecordGoodbyeBody" << data + QStringList{"-"} + profile + tail;
        // The command errors are offered in this menu only, between the separator and the closing
        // pair: 10 + 2 + 2 = 14 entries.
        QTest::newRow("system body") << "Tab6TARecordSystemBody"
                                     << ten + QStringList{"-", "<.CommandErrors>"} + tail;
        QTest::newRow("error text") << "Tab6TFRecordErrorNoProfileFound" << QStringList();
    }
    // The menus, the same on a disabled field as on an enabled one.
    void menus() {
        QFETCH(QString, field);
        QFETCH(QStringList, items);
        // No language has been shown yet, so the field is disabled here, and its menu must still
        // be complete.
        QCOMPARE(Page()->MenuEntries(Control(field)), items);
        // The field's own builder fills the menu it is given.
        const QByteArray builder = (field + "_ConstructContextualMenu").toLatin1();
        if (items.isEmpty()) {
            // An error text has no builder at all. indexOfMethod compares the normalized
            // signature, so this string must stay free of spaces; written differently it would
            // give -1 even if the method existed.
            QCOMPARE(Page()->metaObject()->indexOfMethod(builder + "(TextField*,QMenu*,int,int)"), -1);
            return;
        }
        QMenu menu;
        bool built = false;
        const bool body = field.startsWith("Tab6TA");
        // invokeMethod matches the argument types by name, so a body must be passed as MyTextArea*
        // and a subject as TextField*; one call with a common base type would find no method. Its
        // own result says that the method was found and called, while "built" holds what the
        // builder returned.
        QVERIFY(body ? QMetaObject::invokeMethod(Page(), builder.constData(), Q_RETURN_ARG(bool, built),
                                                 Q_ARG(MyTextArea*, qobject_cast<MyTextArea*>(Control(field))),
                                                 Q_ARG(QMenu*, &menu), Q_ARG(int, 0), Q_ARG(int, 0))
                     : QMetaObject::invokeMethod(Page(), builder.constData(), Q_RETURN_ARG(bool, built),
                                                 Q_ARG(TextField*, qobject_cast<TextField*>(Control(field))),
                                                 Q_ARG(QMenu*, &menu), Q_ARG(int, 0), Q_ARG(int, 0)));
        QVERIFY(built);
        QCOMPARE(Captions(menu), items);
    }

    // A chosen token replaces the selection or goes in at the cursor; a disabled field
    // changes nothing and opens no assistant; an assistant closed without a block
    // inserts nothing.
    void menuChoices() {
        // The actions are made by hand, as the handlers need only the chosen item and no open
        // menu.
        QAction token(QStringLiteral("<.FirstName>"));
        QAction assistant(kAssistant);
        TextField* subject = ui().Tab6TFRecordWelcomeSubject;
        MyTextArea* body = ui().Tab6TARecordWelcomeBody;
        // Still without a language, so both fields are disabled: the token must not go in, and the
        // assistant, which would appear in the record of dialogs, must not open.
        Page()->Tab6TFRecordWelcomeSubject_ContextualMenuAction(subject, &token);
        QCOMPARE(subject->text(), QString());
        Page()->Tab6TARecordWelcomeBody_ContextualMenuAction(body, &assistant);
        QVERIFY(m_answers.shown.isEmpty());

        ShowLanguage("French");
        subject->setText("Hello NAME, welcome");
        // Start 6 and length 4 select "NAME", so the comma after it has to survive the
        // replacement.
        subject->setSelection(6, 4);
        Page()->Tab6TFRecordWelcomeSubject_ContextualMenuAction(subject, &token);
        QCOMPARE(subject->text(), QString("Hello <.FirstName>, welcome"));
        // Moving the cursor drops the selection, so this time the token is inserted and nothing is
        // removed.
        subject->setCursorPosition(0);
        Page()->Tab6TFRecordWelcomeSubject_ContextualMenuAction(subject, &token);
        QCOMPARE(subject->text(), QString("<.FirstName>Hello <.FirstName>, welcome"));

        body->setPlainText("Dear X,\nthanks");
        QTextCursor cursor = body->textCursor();
        // The anchor is set at 5 and the cursor moved to 6 with the anchor kept, which selects the
        // single character "X".
        cursor.setPosition(5);
        cursor.setPosition(6, QTextCursor::KeepAnchor);
        body->setTextCursor(cursor);
        m_answers.Queue({1});
        Page()->Tab6TARecordWelcomeBody_ContextualMenuAction(body, &assistant);
        QCOMPARE(m_answers.shown, QStringList{"assistant"});
        QCOMPARE(body->toPlainText(), QString("Dear X,\nthanks"));
        // The selection has to outlive the assistant. The next call relies on it: the token takes
        // the place of the "X", and with a lost selection it would only be added.
        QCOMPARE(body->textCursor().selectedText(), QString("X"));
        Page()->Tab6TARecordWelcomeBody_ContextualMenuAction(body, &token);
        QCOMPARE(body->toPlainText(), QString("Dear <.FirstName>,\nthanks"));
        QVERIFY(Unsaved());
    }

    // ---- Task menu ---------------------------------------------------------------------

    // The frame: nothing selected only disables the button; unsaved edits are asked
    // about, and a task that ran shows the stored record again.
    void taskFrame() {
        // Four actions with a separator at index 1: 0 marks the default language, 2 checks the
        // links, 3 sends the preview. Other tests trigger them by these indexes, so a new item in
        // between means changing those tests.
        QCOMPARE(ui().Tab6BBTasks->menu()->actions().size(), 4);
        QVERIFY(ui().Tab6BBTasks->menu()->actions().at(1)->isSeparator());
        // Enabled by hand, since no row is selected. Only then can the test see that the task
        // itself switches the button off when it has nothing to work on.
        ui().Tab6BBTasks->setEnabled(true);
        QVERIFY(!Page()->ExecuteTab6BBTasks(LanguagesPage::Task::MarkDefaultLanguage));
        QVERIFY(!ui().Tab6BBTasks->isEnabled());

        ShowLanguage("French");
        Type(ui().Tab6TFRecordWelcomeSubject, "Edited");
        // Declined: the task returns false, the edit stays and the button remains usable for
        // another try.
        m_answers.Queue({2});
        QVERIFY(!Page()->ExecuteTab6BBTasks(LanguagesPage::Task::MarkDefaultLanguage));
        QCOMPARE(ui().Tab6TFRecordWelcomeSubject->text(), QString("Edited"));
        QVERIFY(Unsaved());
        QVERIFY(ui().Tab6BBTasks->isEnabled());
        m_answers.Queue({1});
        // True means that the task was started, not that the mark is stored. The button is enabled
        // again at the end, so the wait comes before the checks.
        QVERIFY(Page()->ExecuteTab6BBTasks(LanguagesPage::Task::MarkDefaultLanguage));
        // The task ends once the mark is on the disk.
        QTRY_VERIFY_WITH_TIMEOUT(ui().Tab6BBTasks->isEnabled(), TestBudget(10000));
        // The accepted question gives up the edit, and the form has been filled from the database
        // again.
        QCOMPARE(ui().Tab6TFRecordWelcomeSubject->text(), QString("French WelcomeSubject"));
        QVERIFY(!Unsaved());
        QVERIFY(ui().Tab6BBTasks->isEnabled());
        QCOMPARE(Marked(), QStringList{"French"});  // the task stored its mark, not the edit
        QCOMPARE(ui().Tab6STStatus->text(), kStored);
        QCOMPARE(m_answers.shown, QStringList({kTaskQuestion, kTaskQuestion}));
    }

    // The list's context menu: only with a selected row; its items run by caption.
    void listContextMenu() {
        Listbox* list = ui().Tab6LBRecords;
        QMenu empty;
        // Without a selected row the builder returns false and adds no entry, so there is no empty
        // menu to open.
        QVERIFY(!Page()->Tab6LBRecords_ConstructContextualMenu(list, &empty, 0, 0));
        QVERIFY(empty.isEmpty());
        ShowLanguage("German");
        QMenu menu;
        QVERIFY(Page()->Tab6LBRecords_ConstructContextualMenu(list, &menu, 0, 0));
        QCOMPARE(Captions(menu), QStringList({"Mark language as being used as default language", "-",
                                              "Validate links...", "Send preview (of active tab) to administrator"}));
        // The action is taken from the menu that was just built, so the captions that the builder
        // writes and those that the handler understands are tested against each other. The form is
        // clean, so no question is expected.
        Page()->Tab6LBRecords_ContextualMenuAction(list, menu.actions().at(0));
        QTRY_VERIFY_WITH_TIMEOUT(ui().Tab6BBTasks->isEnabled(), TestBudget(10000));  // the mark is on the disk
        QCOMPARE(Marked(), QStringList{"German"});
    }

    // The default mark moves in one transaction: exactly one "TRUE" afterwards, whatever
    // the marks were; the list's addition moves, the selection stays.
    void defaultLanguage_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("moved") << QStringList{"English"} << "French";
        QTest::newRow("none before") << QStringList{} << "German";
        // Two marks cannot come from this task, but the move has to clean up such a state too:
        // English and German lose theirs and French gets the only one.
        QTest::newRow("two before") << QStringList{"English", "German"} << "French";
        QTest::newRow("already the default") << QStringList{"English"} << "English";
    }
    void defaultLanguage() {
        QFETCH(QStringList, before);
        QFETCH(QString, chosen);
        // Removes the mark that init() gave to English, then sets just those of the data row, so
        // that "none before" really starts with none.
        QVERIFY(App().DBMailingLanguages.Exec("UPDATE Languages SET DefaultLanguage = 'FALSE'"));
        for (const QString& label : before)
            QVERIFY(App().DBMailingLanguages.Exec("UPDATE Languages SET DefaultLanguage = 'TRUE' WHERE Label = ?", {label}));
        QVERIFY(Window()->RefreshTabs({.languages = true}));
        ShowLanguage(chosen);
        // The selected row is remembered because the list's texts change when the addition moves;
        // the selection must still be on the same row afterwards.
        const int row = RecordPages::SelectedRow(ui().Tab6LBRecords);
        ui().Tab6BBTasks->menu()->actions().at(0)->trigger();
        // The task ends once the mark is on the disk.
        QTRY_VERIFY_WITH_TIMEOUT(ui().Tab6BBTasks->isEnabled(), TestBudget(10000));
        QCOMPARE(Marked(), QStringList{chosen});
        // Three languages less the chosen one. The other two must hold the word 'FALSE' itself; an
        // empty or missing value would not be counted.
        QCOMPARE(App().DBMailingLanguages.SelectValue("SELECT COUNT(*) FROM Languages WHERE DefaultLanguage = 'FALSE'").toInt(), 2);
        QCOMPARE(RecordPages::SelectedRow(ui().Tab6LBRecords), row);
        QCOMPARE(RecordPages::CellText(ui().Tab6LBRecords, row, 0), chosen + " (default language)");
        // Counts the addition over the whole list, so one left on the former default row is
        // noticed as well.
        QCOMPARE(RecordFixture::Column(ui().Tab6LBRecords, 0).filter("(default language)").size(), 1);
        QCOMPARE(ui().Tab6TFRecordLabel->text(), chosen);
        QCOMPARE(ui().Tab6STStatus->text(), kStored);
        QVERIFY(ui().Tab6BBTasks->isEnabled());
    }

    // A write the database refuses keeps the old marks and says so in red.
    void defaultLanguageRefused() {
        ShowLanguage("German");
        // The trigger aborts every update of the table, which makes the database refuse the write
        // at a point where the page has already begun its task.
        QVERIFY(App().DBMailingLanguages.Exec(
            "CREATE TRIGGER KeepMarks BEFORE UPDATE ON Languages BEGIN SELECT RAISE(ABORT, 'marks kept'); END"));
        const int errors = int(RecordFixture::ErrorLines().size());
        ui().Tab6BBTasks->menu()->actions().at(0)->trigger();
        // Dropped before the first check, because a failed check returns at once and would leave
        // the trigger for the following tests. Nothing waits here, so the refusal has to be
        // handled by the time trigger() returns.
        QVERIFY(App().DBMailingLanguages.Exec("DROP TRIGGER KeepMarks"));
        QCOMPARE(Marked(), QStringList{"English"});
        QCOMPARE(ui().Tab6STStatus->text(), SayProject::StatusRecordUpdateFailed());
        QCOMPARE(ui().Tab6STStatus->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QVERIFY(ui().Tab6BBTasks->isEnabled());
        QCOMPARE(RecordFixture::Column(ui().Tab6LBRecords, 0).first(), QString("English (default language)"));
        // The refusal is written to the error log exactly once; the number is compared with the
        // one taken before, as earlier tests may have left lines there.
        QCOMPARE(int(RecordFixture::ErrorLines().size()), errors + 1);
    }

    // The links of a body as the check hands them over.
    void links_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("links");
        QTest::newRow("none") << "No links at all" << QStringList();
        // A link that occurs twice is handed over twice; duplicates are not removed.
        QTest::newRow("repeated") << "See http://a.org/x and http://a.org/x" << QStringList({"http://a.org/x", "http://a.org/x"});
        // The result is grouped by kind, http first, then https, then www, and does not follow the
        // order in the text, where the http link comes last.
        QTest::newRow("by pattern") << "https://s.org www.w.org http://h.org"
                                    << QStringList({"http://h.org", "https://s.org", "www.w.org"});
        // A www link needs white space before it, so one at the very start of the body is not
        // found, while the next row's link after a line break is.
        QTest::newRow("www first") << "www.start.org is ours" << QStringList();
        QTest::newRow("www after a line break") << "Ours:\nwww.start.org" << QStringList{"www.start.org"};
        // With a single space between two www links only the first is expected.
        QTest::newRow("www twice, one space") << "x www.a.org www.b.org" << QStringList{"www.a.org"};
        // The prefix is recognised in capitals too, and the link is handed over as written.
        QTest::newRow("letter case") << "Go to HTTP://UP.ORG/A now" << QStringList{"HTTP://UP.ORG/A"};
        // The link ends at the line break, and the placeholder on the line above is not taken for
        // a link.
        QTest::newRow("end of line") << "Link: <.OptInConfirmLink>\nhttps://example.org/p?a=1\n"
                                     << QStringList{"https://example.org/p?a=1"};
    }
    void links() {
        QFETCH(QString, body);
        QFETCH(QStringList, links);
        QCOMPARE(LanguagesPage::SystemMailLinks(body), links);
    }

    // The check of the shown page's body: the validator gets its links; no links give the
    // notice and the stored record again; the "Exceptions" page and no network refuse.
    void linkCheck() {
        ShowLanguage("French");
        ui().Tab6TPSystemMails->setCurrentIndex(2);
        // Four links are typed in all: one in this subject, two in the body of the current page
        // and one in the welcome body. The validator must get exactly the two of the current
        // page's body.
        ui().Tab6TFRecordProfileDataSubject->setText("http://subject.example.org");
        ui().Tab6TARecordProfileDataBody->setPlainText("See http://127.0.0.1:9/x and https://127.0.0.1:9/y\n");
        ui().Tab6TARecordWelcomeBody->setPlainText("http://127.0.0.1:9/welcome");
        m_answers.Queue({1});
        ui().Tab6BBTasks->menu()->actions().at(2)->trigger();
        WValidateLinks* validator = WValidateLinks::instance();
        QVERIFY(validator->isVisible());
        QCOMPARE(validator->MyHyperlinks.size(), 2);
        validator->close();
        // The check used the typed body, but the form went back to the stored one, which has no
        // link. The second run below builds on that.
        QCOMPARE(ui().Tab6TARecordProfileDataBody->toPlainText(), QString("French ProfileDataMessageBody"));
        QCOMPARE(ui().Tab6STStatus->text(), QString());
        QVERIFY(ui().Tab6BBTasks->isEnabled());

        m_answers.shown.clear();
        // This answer is for the notice that there are no links; the form is clean now, so no
        // question about edits comes before it.
        m_answers.Queue({1});
        ui().Tab6BBTasks->menu()->actions().at(2)->trigger();  // the stored body has none
        QCOMPARE(m_answers.shown, QStringList{kLinksHeadline});
        QVERIFY(!WValidateLinks::instance()->isVisible());
        QVERIFY(ui().Tab6BBTasks->isEnabled());

        // Each pass has one cause for the refusal: first the "Exceptions" page with the network
        // up, then a mail page with the network down. The body of that page holds no links, so the
        // network notice also shows that the network is looked at before the links.
        for (const bool exceptions : {true, false}) {
            m_answers.shown.clear();
            ui().Tab6TPSystemMails->setCurrentIndex(exceptions ? 6 : 2);
            qputenv("ONDRELO_NETWORK_CHECK", exceptions ? "1" : "-1");
            ui().Tab6STStatus->setText("Unchanged");
            m_answers.Queue({1});
            ui().Tab6BBTasks->menu()->actions().at(2)->trigger();
            QCOMPARE(m_answers.shown, QStringList{exceptions ? kLinksHeadline : kNoNetwork});
            QCOMPARE(ui().Tab6STStatus->text(), QString("Unchanged"));
            QVERIFY(ui().Tab6BBTasks->isEnabled());
        }
    }

    // ---- Preview ---------------------------------------------------------------------------

    // The profile-data mail as it stands in the form: one message to the administrator,
    // no Archive row, no attachment; the form shows the stored record again.
    void preview() {
        // The server keeps the messages of the whole run, so only those that arrive after this
        // count belong to this test.
        const int before = int(m_fixture.Envelopes().size());
        const QString active = Paths::Workspace() + "/ActiveMailing/Attachments";
        QVERIFY(QDir().mkpath(active));
        {
            // A file left in the attachment folder from an earlier mailing must neither travel
            // with the preview nor remain there. The surrounding braces close it before the
            // sending begins.
            QFile leftover(active + "/leftover.txt");
            QVERIFY(leftover.open(QIODevice::WriteOnly) && leftover.write("old") == 3);
        }
        ShowLanguage("French");
        ui().Tab6TPSystemMails->setCurrentIndex(2);
        Type(ui().Tab6TFRecordProfileDataSubject, "Profile preview");
        Type(ui().Tab6TARecordProfileDataBody, "Profile body line");
        m_answers.Queue({1});
        ui().Tab6BBTasks->menu()->actions().at(3)->trigger();
        QCOMPARE(m_answers.shown, QStringList{kTaskQuestion});
        QVERIFY(Info());
        QCOMPARE(Info()->windowTitle(), QString("Ondrelo | Activity - Send Preview"));
        // The request is read while the send may still be running. It must hold the typed texts,
        // although the form shows the stored record again by then.
        const SendRequest& sent = Window()->SendMailingEngine()->Request();
        QVERIFY(sent.source == SendSource::Preview);
        QCOMPARE(Window()->SendMailingEngine()->Progress->subject, QString("Profile preview"));
        QCOMPARE(sent.bodyText, QString("Profile body line"));
        // The subject "Profile preview" has 15 characters and the body "Profile body line" 17;
        // with the fixed 1024 added the size is 1056.
        QCOMPARE(Window()->SendMailingEngine()->Progress->mailingSize, quint64(15 + 17 + 1024));
        QVERIFY(!sent.hasHtml);
        QVERIFY(sent.archiveId.isEmpty());
        QCOMPARE(ui().Tab6TFRecordProfileDataSubject->text(), QString("French ProfileDataSubject"));
        QVERIFY(!Unsaved());
        QCOMPARE(ui().Tab6STStatus->text(), QString());
        QVERIFY(ui().Tab6BBTasks->isEnabled());
        // The message is on the server's record and the folder is emptied only when the send has
        // ended, so the envelopes are read after this wait.
        QVERIFY(WaitForEnd());
        const QList<QJsonObject> envelopes = m_fixture.Envelopes(before);
        QCOMPARE(envelopes.size(), 1);
        QCOMPARE(envelopes.first()["rcpt_tos"].toArray().first().toString(), QString("admin@example.org"));
        const QString data = envelopes.first()["data"].toString();
        QVERIFY(data.contains("Subject: Profile preview"));
        QVERIFY(data.contains("Profile body line"));
        QVERIFY(!data.contains("leftover.txt"));
        QCOMPARE(ArchiveRows(), 0);
        QVERIFY(RecordFixture::FolderNames("ActiveMailing/Attachments").isEmpty());
    }

    // Refused: the "Exceptions" page, an empty mail setting (also a user name or password
    // of a server without log-in), no network, a send still under way; nothing is sent.
    void previewRefusals_data() {
        // "setting" names the mail setting to be emptied and is blank for the other kinds; "shown"
        // is the one notice expected.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("shown");
        QTest::newRow("exceptions") << "exceptions" << "" << kPreviewHeadline;
        QTest::newRow("no user name") << "setting" << "SMTPUserName" << "config";
        QTest::newRow("no password") << "setting" << "SMTPPassword" << "config";
        QTest::newRow("no administrator") << "setting" << "AdminEMailAddress" << "config";
        QTest::newRow("no network") << "network" << "" << kNoNetwork;
        QTest::newRow("send under way") << "busy" << "" << kBusy;
    }
    void previewRefusals() {
        QFETCH(QString, kind);
        QFETCH(QString, setting);
        QFETCH(QString, shown);
        const int before = int(m_fixture.Envelopes().size());
        ShowLanguage("German");
        // Index 6 is the "Exceptions" page, which has no mail to preview; index 5 is the system
        // mail, where the refusal must have another cause.
        ui().Tab6TPSystemMails->setCurrentIndex(kind == "exceptions" ? 6 : 5);
        // Where the network must not be looked at, it is down: a check would show its notice.
        if (kind != "busy") qputenv("ONDRELO_NETWORK_CHECK", "-1");
        // Kept as a QVariant, so the setting gets back the same value and type. When the row names
        // no setting, the value read here is not used.
        const QVariant kept = App().ConfigDetails.value(setting);
        if (!setting.isEmpty()) App().ConfigDetails[setting] = "";
        // Holds the blocker only for the "busy" kind. Being optional, it can be released at a
        // chosen point in the middle of the test and not just at its end.
        std::optional<QSignalBlocker> quiet;
        if (kind == "busy") {
            // A send whose end its watch timer has not handled yet (kept quiet here).
            quiet.emplace(WatchTimer());
            BackgroundTimer::SetMode(WatchTimer(), BackgroundTimer::Repeating);
            BackgroundTimer::SetEnabled(WatchTimer(), true);
        }
        // A guarded pointer: it turns null if the window is deleted meanwhile, so the later
        // comparison cannot use a dead address. Equal pointers mean that the refused preview
        // opened no new activity window.
        QPointer<WThreadInformation> info(Info());
        const QString status = ui().Tab6STStatus->text();
        m_answers.Queue({1});
        ui().Tab6BBTasks->menu()->actions().at(3)->trigger();
        // Waits until the queued answer has been used, since the notice may come up only after
        // trigger() has returned.
        QTRY_VERIFY(m_answers.Done());
        // Put back before the first comparison. A failed check leaves the test at once, and the
        // setting would stay empty for the rows that follow.
        if (!setting.isEmpty()) App().ConfigDetails[setting] = kept;
        if (kind == "busy") {
            // The timer is stopped before its signals are let through again; in the reverse order
            // it could fire and have a send handled that never took place.
            BackgroundTimer::SetEnabled(WatchTimer(), false);
            quiet.reset();
        }
        QCOMPARE(m_answers.shown, QStringList{shown});
        QCOMPARE(Info(), info.data());
        QVERIFY(ui().Tab6BBTasks->isEnabled());
        QCOMPARE(ui().Tab6STStatus->text(), status);
        // A mail sent anyway would keep its task busy until its end was handled, and the
        // server records it before it answers: with what was triggered run and no task
        // busy, it would be on the record.
        FlushEvents();
        QVERIFY(!BusyTest::IsBusy(Window(), BusyScope::AllTasksAndSpecialMails));
        QCOMPARE(int(m_fixture.Envelopes().size()), before);
    }
};

// Creates the QApplication and runs the test slots in the order of their declaration. The moc file
// is included below because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(LanguagesPageTest)
#include "languages_page_test.moc"
