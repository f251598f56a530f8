// The scheduled-mailing editor on real encrypted databases in a temporary home, with the
// main window shown offscreen: the window and its close guard, the send date rule, the
// sign, filling from a template (also when the template cannot be loaded), the
// attachment staging, the save with what it brings to the scheduler page, and the tasks
// (save as template, link check, preview through the SMTP test server).
#include "contenttools/PlaceholderMenus.h"
#include "contentwindows/WValidateLinks.h"
#include "htmleditorwindows/MailingTargets.h"
#include "platform/BackgroundTimer.h"
#include "mainwindow/BusyTest.h"
#include "pages/EditorPanel.h"
#include "pages/TabCycle.h"
#include "pages/RecordPages.h"
#include "pages/scheduler/WAddScheduledMailing.h"
#include "codecs/PackedAttachments.h"
#include "sending/SendJournal.h"
#include "support/PageFixture.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"

#include <QJsonArray>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {
// The two colours of the sign: green for a complete form, pink for an incomplete one. They are
// compared with the reported colour and with a painted pixel.
const QColor kGreen(178, 243, 226);
const QColor kPink(255, 112, 112);

QStringList Entries(const QMenu& menu) { return MenuEntries(menu); }
}  // namespace

// Each test drives the real editor through its own controls, then looks at the window, the staging
// folder and the database for the result. Databases, main window and SMTP server are set up once
// and shared, so a test that counts rows or expects certain labels empties its table first.
// Questions are answered from a queue filled before the step that asks, and the headlines shown
// are kept for comparison.
class ScheduledEditorTest : public PageTest {
    Q_OBJECT

    static QStringList Staged() { return RecordFixture::FolderNames("NewScheduledMailing/Attachments"); }

    // A fresh, empty editor, shown.
    WAddScheduledMailing* Editor() { return PageFixture::FreshEditor<WAddScheduledMailing>(); }
    QString Source(const QString& name, const QByteArray& bytes = "data") { return m_fixture.SourceFile(name, bytes); }
    static void Drop(WAddScheduledMailing* editor, const QStringList& paths) { PageFixture::Drop(editor->Panel(), paths); }
    // Chooses the row of a pop-up as the user does (its change handler runs).
    static void Choose(PopupMenu* popup, int row) { popup->setCurrentIndex(row); }
    // The line is clicked first because its pop-ups are disabled until then. Rows count from zero,
    // so day 5 and month 3 choose rows 4 and 2 and give the code "5.3". The day goes before the
    // month, so a day too high for the month is lowered by the second choice.
    static void Absolute(WAddScheduledMailing* editor, int day, int month) {
        editor->ui().RBAbsoluteDate->click();
        Choose(editor->ui().PMDay, day - 1);
        Choose(editor->ui().PMMonth, month - 1);
    }
    // Row 0 stands for one day: 14 days choose row 13 and give the code "14". The click also
    // empties a fixed date chosen before.
    static void Relative(WAddScheduledMailing* editor, int days) {
        editor->ui().RBRelativeDate->click();
        Choose(editor->ui().PMDays, days - 1);
    }
    // A complete form: English, News, the subject and a text body, 5 March.
    static void Fill(WAddScheduledMailing* editor, const QString& subject = "Subject") {
        // The labels must be among those added in initTestCase. A label that is not found gives
        // row -1, which leaves the pop-up empty and the form incomplete.
        Choose(editor->ui().PMMailingLanguage, editor->ui().PMMailingLanguage->findText("English"));
        Choose(editor->ui().PMMailingList, editor->ui().PMMailingList->findText("News"));
        editor->ui().TFRecordSubject->setText(subject);
        // One body is enough for a complete form, so the HTML body stays empty and tests that need
        // it set it themselves.
        editor->form().TAMessageBodyText->setPlainText("Text body");
        Absolute(editor, 5, 3);
    }
    // Reads the text colour from the label's palette, which is how the tests tell a success
    // message (blue) from a failure (red).
    static QColor StatusColour(WAddScheduledMailing* editor) {
        return editor->form().STStatus->palette().color(QPalette::WindowText);
    }
    // The labels in the order the database gives them (the pop-ups keep it).
    static QStringList Labels(Database& db, const QString& table) {
        // The query has no ORDER BY on purpose of the comparison: the pop-up has to match the
        // order the rows come in. The table name is joined into the SQL text, so callers pass
        // fixed names.
        QStringList labels;
        for (const DatabaseRow& row : db.Select("SELECT Label FROM " + table, {})) labels << row.Text("Label");
        return labels;
    }
    static int Stored() { return App().DBScheduler.SelectValue("SELECT COUNT(*) FROM Mailings").toInt(); }

private Q_SLOTS:
    // The databases must be open before lists and languages can be added. These two lists and two
    // languages stay for all tests; "News" and "English" are the ones Fill looks up.
    void initTestCase() {
        QVERIFY(m_fixture.Open());
        QVERIFY2(m_fixture.StartSmtp(PageFixture::PlainSmtp("mailer", "secret")), qPrintable(m_fixture.SmtpError()));
        QVERIFY(!m_fixture.SourcePath().isEmpty());
        // Some tests write into the staging folder or list it directly, so it has to exist before
        // the first editor opens.
        QVERIFY(QDir().mkpath(WAddScheduledMailing::StagingFolder()));
        for (const char* label : {"News", "Alerts"}) QVERIFY(RecordFixture::AddList(label));
        for (const char* label : {"English", "Deutsch"}) QVERIFY(RecordFixture::AddLanguage(label));
    }
    void cleanupTestCase() { PageFixture::CloseEditor<WAddScheduledMailing>(); }
    void cleanup() {
        QVERIFY(m_fixture.Settle(false));
    }

    // The keyboard order: the group box's controls by their tab order, the attachment
    // buttons and the format bar, as a cycle that the window enters at the save button.
    void keyboardOrder() {
        WAddScheduledMailing* editor = Editor();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        // The list is compared as a whole, so a control that is added, removed or moved in the tab
        // order fails here. "qt_tabwidget_tabbar" is the name Qt itself gives to the bar of a tab
        // widget.
        QCOMPARE(TabCycle(editor), (QStringList{"BBAddRecord", "BBCancel", "BBAttachmentsAdd", "BBAttachmentsDelete",
                                        "BBFormatInsertImage", "BBFormatInsertLink", "BBFormatInsertTable",
                                        "BBFormatInsertList", "BBFormatHTMLMenu", "BBFormatColours", "BBFormatFonts",
                                        "BBPreviewHTML", "BBFormatHTMLMailingAssistant", "BBFormatImportHTMLFile",
                                        "BBFormatHTMLStructure", "PMMailingTemplate", "PMMailingLanguage",
                                        "PMMailingList", "TFRecordSubject", "RBAbsoluteDate", "PMDay", "PMMonth",
                                        "RBRelativeDate", "PMDays", "TPMailBodies", "qt_tabwidget_tabbar",
                                        "TAMessageBodyText", "LBAttachments", "BBTasks"}));
    }

    // One editor through the accessor; its pop-ups in the database's order with nothing
    // chosen; the close guard with "No, go back" and ForcedQuit.
    void lifeCycle() {
        WAddScheduledMailing* editor = Editor();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        QCOMPARE(editor->windowTitle(), QString("Ondrelo | Add Scheduled Mailing"));
        QCOMPARE(editor->minimumSize().width(), 900);
        QCOMPARE(RecordFixture::PopupEntries(editor->ui().PMMailingList), Labels(App().DBMailingLists, "Lists"));
        QCOMPARE(RecordFixture::PopupEntries(editor->ui().PMMailingLanguage), Labels(App().DBMailingLanguages, "Languages"));
        QCOMPARE(editor->ui().PMMailingList->count(), 2);
        QCOMPARE(editor->ui().PMDay->count(), 31);
        QCOMPARE(editor->ui().PMDays->count(), 365);
        QCOMPARE(editor->ui().PMMonth->itemText(11), Say1::December());
        // Row -1 means that nothing is chosen. A preselected row would matter beyond looks: a
        // chosen list alone already counts as unsaved input, as the next part shows.
        for (PopupMenu* popup : {editor->ui().PMMailingTemplate, editor->ui().PMMailingList, editor->ui().PMMailingLanguage,
                                 editor->ui().PMDay, editor->ui().PMMonth, editor->ui().PMDays})
            QCOMPARE(popup->currentIndex(), -1);
        // The casts give the braced list one element type; with different pointer types the
        // compiler could not deduce it for the loop.
        for (QWidget* w : {static_cast<QWidget*>(editor->ui().PMDay), static_cast<QWidget*>(editor->ui().PMMonth),
                           static_cast<QWidget*>(editor->ui().PMDays), static_cast<QWidget*>(editor->form().BBAddRecord),
                           static_cast<QWidget*>(editor->form().BBTasks),
                           static_cast<QWidget*>(editor->form().BBFormatHTMLMailingAssistant)})
            QVERIFY(!w->isEnabled());
        QVERIFY(!editor->ui().RBAbsoluteDate->isChecked() && !editor->ui().RBRelativeDate->isChecked());
        QVERIFY(!editor->FlagUnsavedModifications());
        // The editor can be found as a mailing target only while it is open: here the lookup gives
        // this window, and after the close below it gives nothing.
        MailingTarget* target = MailingTargets::Find(MailingForm::ScheduledMailingEditor);
        QVERIFY(target);
        QCOMPARE(target->Window(), editor);

        // Only a list chosen: the close asks; "No, go back" keeps everything.
        Choose(editor->ui().PMMailingList, editor->ui().PMMailingList->findText("Alerts"));
        Drop(editor, {Source("kept.txt")});
        QVERIFY(editor->FlagUnsavedModifications());
        QCOMPARE(WAddScheduledMailing::instance(), editor);
        // Answer 2 is "No, go back" and answer 1 goes ahead. The answer is queued before the
        // close, since the close is what raises the question.
        m_answers.Queue({2});
        // A refused close returns false and the window stays. List, staged file and attachment row
        // are then checked to be unchanged.
        QVERIFY(!editor->close());
        QTRY_VERIFY(m_answers.Done());
        QCOMPARE(m_answers.shown, QStringList{SayProject::WindowDiscardInputHeadline()});
        QCOMPARE(editor->ui().PMMailingList->currentText(), QString("Alerts"));
        QCOMPARE(Staged(), QStringList{"kept.txt"});
        QCOMPARE(editor->form().LBAttachments->rowCount(), 1);
        // With this key set the close goes through although the form still holds input, and no
        // answer is queued for it. The staging folder must be emptied on this way out too.
        App().DataExchange["ForcedQuit"] = true;
        QVERIFY(editor->close());
        QVERIFY(Staged().isEmpty());
        QVERIFY(!WAddScheduledMailing::IfOpen());
        QVERIFY(!MailingTargets::Find(MailingForm::ScheduledMailingEditor));

        // Only a file staged: closing asks first.
        App().DataExchange.remove("ForcedQuit");
        // The headlines add up over several questions, so the list is cleared before a new exact
        // comparison. The key was removed just above, as otherwise the next close would not ask.
        m_answers.shown.clear();
        editor = Editor();
        Drop(editor, {Source("only.txt")});
        // Answer 1 discards the input: the close succeeds and the staged file goes with it.
        m_answers.Queue({1});
        QVERIFY(editor->close());
        QTRY_VERIFY(m_answers.Done());
        QCOMPARE(m_answers.shown, QStringList{SayProject::WindowDiscardInputHeadline()});
        QVERIFY(Staged().isEmpty());

        // Opened and closed at once: no question.
        m_answers.shown.clear();
        editor = Editor();
        QVERIFY(editor->close());
        QCOMPARE(m_answers.shown, QStringList());
    }

    // The day lowered to fit the month, in either order of choosing.
    void dayLimitedToMonth_data() {
        // "kept" is the day that remains after both choices: 31 with April ends as 30. February
        // keeps 29, since the code holds only day and month and no year that could rule the leap
        // day out.
        QTest::addColumn<bool>("monthFirst");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("kept");
        QTest::newRow("31 then April") << false << 31 << 4 << 30;
        QTest::newRow("31 then February") << false << 31 << 2 << 29;
        QTest::newRow("30 then February") << false << 30 << 2 << 29;
        QTest::newRow("29 February stays") << false << 29 << 2 << 29;
        QTest::newRow("31 December stays") << false << 31 << 12 << 31;
        QTest::newRow("June then 31") << true << 31 << 6 << 30;
        QTest::newRow("February then 31") << true << 31 << 2 << 29;
        QTest::newRow("November then 31") << true << 31 << 11 << 30;
        QTest::newRow("July then 31") << true << 31 << 7 << 31;
    }
    void dayLimitedToMonth() {
        QFETCH(bool, monthFirst);
        QFETCH(int, day);
        QFETCH(int, month);
        QFETCH(int, kept);
        WAddScheduledMailing* editor = Editor();
        editor->ui().RBAbsoluteDate->click();
        QVERIFY(editor->ui().PMDay->isEnabled() && editor->ui().PMMonth->isEnabled());
        QVERIFY(!editor->ui().PMDays->isEnabled());
        if (monthFirst) Choose(editor->ui().PMMonth, month - 1);
        Choose(editor->ui().PMDay, day - 1);
        // With the month chosen first the limit applies as soon as the day is chosen: June, then
        // 31, shows 30 at once. With the day first, 31 must stay until a month is known.
        QCOMPARE(editor->ui().PMDay->currentText(), QString::number(monthFirst ? kept : day));
        if (!monthFirst) Choose(editor->ui().PMMonth, month - 1);
        QCOMPARE(editor->ui().PMDay->currentText(), QString::number(kept));
        // The code is day, dot, month without leading zeros, for example "30.4" for 31 lowered by
        // April.
        QCOMPARE(editor->FormTimeCode(), QString::number(kept) + "." + QString::number(month));
        QVERIFY(editor->FlagUnsavedModifications());
    }

    // Choosing a line empties and disables the other line's pop-ups.
    void switchingLines() {
        WAddScheduledMailing* editor = Editor();
        Absolute(editor, 5, 3);
        QCOMPARE(editor->FormTimeCode(), QString("5.3"));
        Relative(editor, 14);
        QCOMPARE(editor->ui().PMDay->currentIndex(), -1);
        QCOMPARE(editor->ui().PMMonth->currentIndex(), -1);
        QVERIFY(!editor->ui().PMDay->isEnabled() && !editor->ui().PMMonth->isEnabled());
        QCOMPARE(editor->FormTimeCode(), QString("14"));
        // Going back does not bring 5 March back. Both pop-ups are enabled but empty, and a form
        // without a full date has an empty time code.
        editor->ui().RBAbsoluteDate->click();
        QCOMPARE(editor->ui().PMDays->currentIndex(), -1);
        QVERIFY(!editor->ui().PMDays->isEnabled());
        QVERIFY(editor->ui().PMDay->isEnabled() && editor->ui().PMMonth->isEnabled());
        QCOMPARE(editor->ui().PMDay->currentIndex(), -1);
        QCOMPARE(editor->FormTimeCode(), QString());
    }

    // The sign and both buttons follow the form's completeness; a status text goes.
    void sign_data() {
        // Each row after the complete ones leaves out just one thing, so a failure points to the
        // part of the rule that broke.
        QTest::addColumn<bool>("language");
        QTest::addColumn<bool>("list");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("date");  // "abs", "rel", "day only", "rel empty", ""
        QTest::addColumn<bool>("complete");
        QTest::newRow("all") << true << true << "S" << "T" << "H" << "abs" << true;
        QTest::newRow("html only, relative") << true << true << "S" << "" << "H" << "rel" << true;
        // A single space counts as a subject: the rule asks whether the field is empty and does
        // not trim it.
        QTest::newRow("blank subject counts") << true << true << " " << "T" << "" << "abs" << true;
        QTest::newRow("no language") << false << true << "S" << "T" << "" << "abs" << false;
        QTest::newRow("no list") << true << false << "S" << "T" << "" << "abs" << false;
        QTest::newRow("no subject") << true << true << "" << "T" << "" << "abs" << false;
        QTest::newRow("no body") << true << true << "S" << "" << "" << "abs" << false;
        QTest::newRow("no date line") << true << true << "S" << "T" << "" << "" << false;
        QTest::newRow("day without month") << true << true << "S" << "T" << "" << "day only" << false;
        QTest::newRow("relative without days") << true << true << "S" << "T" << "" << "rel empty" << false;
    }
    void sign() {
        QFETCH(bool, language);
        QFETCH(bool, list);
        QFETCH(QString, subject);
        QFETCH(QString, text);
        QFETCH(QString, html);
        QFETCH(QString, date);
        QFETCH(bool, complete);
        WAddScheduledMailing* editor = Editor();
        // The label does not matter here, only that some row is chosen.
        if (language) Choose(editor->ui().PMMailingLanguage, 0);
        if (list) Choose(editor->ui().PMMailingList, 0);
        editor->ui().TFRecordSubject->setText(subject);
        editor->form().TAMessageBodyText->setPlainText(text);
        // Set after subject and text, so that a later step of filling the form has to clear it.
        // The last check of the test expects an empty status.
        editor->form().STStatus->setText("old message");
        editor->form().TAMessageBodyHTML->setPlainText(html);
        if (date == "abs") Absolute(editor, 1, 1);
        if (date == "rel") Relative(editor, 1);
        if (date == "day only") {
            editor->ui().RBAbsoluteDate->click();
            // Row 3 is day 4. The month stays at -1, so the date line is chosen but not complete.
            Choose(editor->ui().PMDay, 3);
        }
        if (date == "rel empty") editor->ui().RBRelativeDate->click();
        QCOMPARE(editor->form().BBAddRecord->isEnabled(), complete);
        QCOMPARE(editor->form().BBTasks->isEnabled(), complete);
        QCOMPARE(editor->SignColour(), complete ? kGreen : kPink);
        // The sign is also rendered and one pixel read, because the reported colour alone would
        // not show that the widget was painted with it.
        QCOMPARE(editor->form().CSignForm->grab().toImage().pixelColor(20, 10), complete ? kGreen : kPink);
        QCOMPARE(editor->form().STStatus->text(), QString());
    }

    // Filling from a template: asked only with content; Cancel changes nothing; the
    // template replaces subject, bodies and staged files, never list, language or date;
    // a template gone meanwhile or a damaged container leaves the form untouched.
    void templateFill() {
        // Only the three templates added next may be in the table, and they must be there before
        // the editor opens, which is when its pop-up is compared with them.
        QVERIFY(App().DBMailingTemplates.Exec("DELETE FROM Templates"));
        // The second packed name has a folder part. It must be staged under its bare file name, so
        // "../up.txt" is expected as "up.txt" inside the staging folder.
        QVERIFY(RecordFixture::AddTemplate("Packed", RecordFixture::Packed({{"plan.pdf", 2048}, {"../up.txt", 10}}),
                                           "From template"));
        QVERIFY(RecordFixture::AddTemplate("Gone"));
        // The row itself can be read, but its attachments cannot be unpacked, so this template
        // fails at a later step than the deleted one.
        QVERIFY(RecordFixture::AddTemplate("Damaged", QByteArray("this is no container")));
        WAddScheduledMailing* editor = Editor();
        QCOMPARE(RecordFixture::PopupEntries(editor->ui().PMMailingTemplate), Labels(App().DBMailingTemplates, "Templates"));
        PopupMenu* templates = editor->ui().PMMailingTemplate;
        const int packed = templates->findText("Packed");

        // Empty form: no question.
        Choose(templates, packed);
        // No answer was queued, and no question may have come up: an empty form has nothing to
        // lose.
        QCOMPARE(m_answers.shown, QStringList());
        QCOMPARE(editor->ui().TFRecordSubject->text(), QString("From template"));
        QCOMPARE(editor->form().TAMessageBodyText->toPlainText(), QString("Text body"));
        QCOMPARE(editor->form().TAMessageBodyHTML->toPlainText(), QString("<p>HTML</p>"));
        QCOMPARE(Staged(), (QStringList{"plan.pdf", "up.txt"}));
        QCOMPARE(editor->form().LBAttachments->rowCount(), 2);
        QVERIFY(editor->FlagUnsavedModifications());

        // With content: Cancel clears the choice and keeps the form.
        Choose(editor->ui().PMMailingList, editor->ui().PMMailingList->findText("Alerts"));
        // List and date are set apart from the template's content, so that the end of the test can
        // show that loading leaves them alone.
        Absolute(editor, 2, 2);
        editor->ui().TFRecordSubject->setText("Mine");
        Drop(editor, {Source("mine.txt")});
        // (Choosing the loaded template again is no change and loads nothing.)
        Choose(templates, packed);
        QCOMPARE(m_answers.shown, QStringList());
        m_answers.Queue({2});
        Choose(templates, templates->findText("Damaged"));
        QTRY_VERIFY(m_answers.Done());
        QCOMPARE(m_answers.shown, QStringList{SayProject::WindowConfirmActionHeadline()});
        // The cleared choice matters for later: choosing "Packed" again is then a real change and
        // loads the template once more.
        QCOMPARE(editor->ui().PMMailingTemplate->currentIndex(), -1);
        QCOMPARE(editor->ui().TFRecordSubject->text(), QString("Mine"));
        QCOMPARE(Staged(), (QStringList{"mine.txt", "plan.pdf", "up.txt"}));

        // A template deleted meanwhile and a damaged container: the form as it was.
        QVERIFY(App().DBMailingTemplates.Exec("DELETE FROM Templates WHERE Label = 'Gone'"));
        for (int row : {templates->findText("Gone"), templates->findText("Damaged")}) {
            m_answers.shown.clear();
            // The question is answered with "go ahead", and still nothing may change. So the form
            // and the staged files may be replaced only after the template has been read and its
            // container unpacked.
            m_answers.Queue({1});
            Choose(templates, row);
            QTRY_VERIFY(m_answers.Done());
            QCOMPARE(editor->ui().TFRecordSubject->text(), QString("Mine"));
            QCOMPARE(Staged(), (QStringList{"mine.txt", "plan.pdf", "up.txt"}));
            QCOMPARE(editor->form().LBAttachments->rowCount(), 3);
            QCOMPARE(editor->form().STStatus->text(), WAddScheduledMailing::SayTemplateNotLoaded());
            QCOMPARE(editor->ui().PMMailingTemplate->currentIndex(), -1);
        }

        // Proceeding replaces subject, bodies and files; list, language and date stay.
        m_answers.shown.clear();
        m_answers.Queue({1});
        Choose(templates, packed);
        QTRY_VERIFY(m_answers.Done());
        QCOMPARE(editor->ui().TFRecordSubject->text(), QString("From template"));
        // The template's files replace the staged ones and are not added to them: "mine.txt" is
        // gone, and "plan.pdf", staged before under the same name, is there once.
        QCOMPARE(Staged(), (QStringList{"plan.pdf", "up.txt"}));
        QCOMPARE(ReadFile(WAddScheduledMailing::StagingFolder() + "/plan.pdf"), QByteArray(2048, 'x'));
        QCOMPARE(editor->ui().PMMailingList->currentText(), QString("Alerts"));
        // The date set before the questions is still 2 February, although the template was loaded
        // over the form.
        QCOMPARE(editor->FormTimeCode(), QString("2.2"));
        // Unpacking must leave no working files behind, neither after the successful loads nor
        // after the damaged container.
        QVERIFY(RecordFixture::FolderNames("Temporary").isEmpty());
    }

    // The stored row column by column, its attachments equal to the staged files; the
    // scheduler page lists it in send-date order; the editor closes without a question.
    void save() {
        QVERIFY(App().DBScheduler.Exec("DELETE FROM Mailings"));
        QVERIFY(RecordFixture::AddScheduled("early", "1.1"));
        QVERIFY(RecordFixture::AddScheduled("late", "24.12"));
        QVERIFY(RecordFixture::AddScheduled("days", "30"));
        // Brings the three existing rows onto the scheduler page before the save. Nothing in the
        // test refreshes it again, so the fourth row can appear only through the save.
        QVERIFY(Window()->RefreshTabs({.scheduler = true}));
        WAddScheduledMailing* editor = Editor();
        Drop(editor, {Source("one.txt", "first file")});
        // Written straight into the staging folder, not dropped on the editor. The container is
        // later expected to hold "one.txt" alone.
        QVERIFY(WriteFile(WAddScheduledMailing::StagingFolder() + "/_hidden", "never packed"));
        // Both kinds of quote and a bar in the subject show that the text reaches the database
        // unchanged and does not break the statement.
        Fill(editor, "Quotes ' \" and | stay");
        editor->form().TAMessageBodyHTML->setPlainText("<p>HTML</p>");
        editor->form().BBAddRecord->click();
        // The editor closes by itself after a successful save. No question may appear, so the save
        // has to settle the unsaved state before the close guard runs.
        QTRY_VERIFY(!WAddScheduledMailing::IfOpen());
        QCOMPARE(m_answers.shown, QStringList());
        QVERIFY(Staged().isEmpty());

        const QVector<DatabaseRow> rows =
            App().DBScheduler.Select("SELECT * FROM Mailings WHERE TimeCode = '5.3'", {});
        QCOMPARE(rows.size(), 1);
        const DatabaseRow& row = rows[0];
        QCOMPARE(row.Text("Language"), QString("English"));
        QCOMPARE(row.Text("TargetList"), QString("News"));
        QCOMPARE(row.Text("Subject"), QString("Quotes ' \" and | stay"));
        QCOMPARE(row.Text("MessageBodyText"), QString("Text body"));
        QCOMPARE(row.Text("MessageBodyHTML"), QString("<p>HTML</p>"));
        QVERIFY(row.Text("Identifier").contains(" ... "));
        QCOMPARE(row.Text("AdditionDate"), row.Text("UpdateDate"));
        // The values depend on the clock, so only the length is checked, along with both columns
        // being equal for a new record.
        QCOMPARE(row.Text("AdditionDate").size(), 19);
        QTemporaryDir unpacked;
        QCOMPARE(PackedAttachments::UnpackAttachments(row.Value("Attachments"), unpacked.path()).result,
                 PackedAttachments::UnpackResult::Unpacked);
        // The hidden filter is included so that a hidden file in the container would show up here
        // as well.
        QCOMPARE(QDir(unpacked.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"one.txt"});
        QCOMPARE(ReadFile(unpacked.filePath("one.txt")), QByteArray("first file"));

        Listbox* list = ui().Tab8LBRecords;
        QCOMPARE(list->rowCount(), 4);
        // Row 1 is the second place, after "1.1" and before "24.12". Sorted as plain text, "5.3"
        // would come last, so this shows that the list goes by date.
        QCOMPARE(RecordPages::RowTag(list, 1).toString(), QString("5.3"));
        QCOMPARE(RecordPages::CellText(list, 1, 0), QString("5. ") + Say1::March());
        QCOMPARE(ui().Tab8STDBContents->text(), RecordPages::CountText(4));

        // Two mailings may share a date; no file gives "None".
        editor = Editor();
        Fill(editor);
        editor->form().BBAddRecord->click();
        QTRY_VERIFY(!WAddScheduledMailing::IfOpen());
        QCOMPARE(App().DBScheduler.SelectValue("SELECT COUNT(*) FROM Mailings WHERE TimeCode = '5.3'").toInt(), 2);
        // Four rows have no attachments: the three added at the start and the one just saved. The
        // first save is not among them, as it holds "one.txt".
        QCOMPARE(App().DBScheduler.SelectValue("SELECT COUNT(*) FROM Mailings WHERE Attachments = 'None'").toInt(), 4);
    }

    // The code stored for the first, last and leap days and for 1 and 365 days.
    void storedTimeCode_data() {
        // A row with day 0 uses the days line, and its value is then the number of days; otherwise
        // the value is the month.
        QTest::addColumn<int>("day");    // 0: relative
        QTest::addColumn<int>("value");  // month, or days
        QTest::addColumn<QString>("code");
        QTest::newRow("1 January") << 1 << 1 << "1.1";
        QTest::newRow("31 December") << 31 << 12 << "31.12";
        QTest::newRow("29 February") << 29 << 2 << "29.2";
        QTest::newRow("1 day") << 0 << 1 << "1";
        QTest::newRow("365 days") << 0 << 365 << "365";
    }
    void storedTimeCode() {
        QFETCH(int, day);
        QFETCH(int, value);
        QFETCH(QString, code);
        // The table is emptied so that the query at the end, which has no condition, can only meet
        // the row saved here.
        QVERIFY(App().DBScheduler.Exec("DELETE FROM Mailings"));
        WAddScheduledMailing* editor = Editor();
        Fill(editor);
        // Fill has already set 5 March. The day is chosen while March is still set, and March has
        // 31 days, so neither 31 nor 29 is lowered on the way to December or February. For the
        // days line the switch drops the fixed date.
        if (day > 0) Absolute(editor, day, value);
        else Relative(editor, value);
        editor->form().BBAddRecord->click();
        QTRY_VERIFY(!WAddScheduledMailing::IfOpen());
        QCOMPARE(App().DBScheduler.SelectValue("SELECT TimeCode FROM Mailings").toString(), code);
    }

    // A refused insert keeps the editor open with everything staged.
    void saveRefused() {
        QVERIFY(App().DBScheduler.Exec("DELETE FROM Mailings"));
        // The trigger makes the database itself refuse each insert, while the table can still be
        // read to show that nothing was stored.
        QVERIFY(App().DBScheduler.Exec("CREATE TRIGGER RefuseAll BEFORE INSERT ON Mailings "
                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        WAddScheduledMailing* editor = Editor();
        Drop(editor, {Source("kept.txt")});
        Fill(editor);
        editor->form().BBAddRecord->click();
        // Checked without waiting: the refusal has to be reported within the click, with the same
        // window still open.
        QCOMPARE(WAddScheduledMailing::IfOpen(), editor);
        QCOMPARE(editor->form().STStatus->text(), SayProject::StatusRecordUpdateFailed());
        QCOMPARE(StatusColour(editor), QColor(255, 0, 0));
        // The save button stays enabled, so the user can try again with the form and the staged
        // file as they were.
        QVERIFY(editor->form().BBAddRecord->isEnabled());
        QCOMPARE(Staged(), QStringList{"kept.txt"});
        QCOMPARE(Stored(), 0);
        // The database is shared by the tests; a trigger left in it would refuse later inserts
        // too.
        QVERIFY(App().DBScheduler.Exec("DROP TRIGGER RefuseAll"));
        // A failed save must not mark the record as saved. The close therefore still asks, and
        // answer 2 keeps the window.
        m_answers.Queue({2});
        QVERIFY(!editor->close());
        QTRY_VERIFY(m_answers.Done());
        QCOMPARE(m_answers.shown, QStringList{SayProject::WindowDiscardInputHeadline()});
    }

    // The subject menu without command tokens; the body menus the panel's.
    void menus() {
        WAddScheduledMailing* editor = Editor();
        QMenu subject;
        QVERIFY(editor->Panel()->TFSubject_ConstructContextualMenu(editor->ui().TFRecordSubject, &subject, 0, 0));
        QCOMPARE(Entries(subject), PlaceholderMenus::SubjectEntries(PlaceholderMenus::SubjectList::A));
        // The count includes the closing "-" entry, which the next line checks.
        QCOMPARE(Entries(subject).size(), 28);
        QCOMPARE(Entries(subject).last(), QString("-"));
        for (const char* field : {"TAMessageBodyText", "TAMessageBodyHTML"}) {
            QMenu body;
            // The areas are found by object name, so these two names must match those set in the
            // form; otherwise the search gives null.
            MyTextArea* area = editor->findChild<MyTextArea*>(field);
            QVERIFY(QString(field) == "TAMessageBodyText" ? editor->Panel()->TAMessageBodyText_ConstructContextualMenu(area, &body, 0, 0)
                                                          : editor->Panel()->TAMessageBodyHTML_ConstructContextualMenu(area, &body, 0, 0));
            QCOMPARE(Entries(body), PlaceholderMenus::BodyEntries());
        }
        // The HTML page switches the toolbox on.
        editor->form().TPMailBodies->setCurrentIndex(1);
        QVERIFY(editor->form().BBFormatInsertLink->isEnabled());
        editor->form().TPMailBodies->setCurrentIndex(0);
        QVERIFY(!editor->form().BBFormatInsertLink->isEnabled());
    }

    // Save as template twice (the next free label each time), the link check, and a
    // preview through the SMTP test server with one staged file and no Archive row.
    void tasks() {
        // With no templates left the free labels start at Mailing0000, which the expected names
        // below depend on.
        QVERIFY(App().DBMailingTemplates.Exec("DELETE FROM Templates"));
        // The same user name and password as those the test server was started with in
        // initTestCase.
        m_fixture.UseSmtpSettings("mailer", "secret");
        WAddScheduledMailing* editor = Editor();
        Fill(editor, "Preview subject");
        editor->form().TAMessageBodyText->setPlainText("See http://A.example.org");
        // One link has a scheme and one starts with "www" only. Both stand between other words, so
        // the check also shows where a link ends.
        editor->form().TAMessageBodyHTML->setPlainText("<p>Visit https://b.example.org or www.c.example.org now</p>");
        Drop(editor, {Source("staged.txt", QByteArray(300, 's'))});
        QMenu* menu = editor->form().BBTasks->menu();
        QVERIFY(menu);
        // The order is part of the test: the actions are triggered below by their positions 0, 1
        // and 2.
        QCOMPARE(Entries(*menu), (QStringList{SayProject::SaveMailingAsTemplate(), SayProject::ValidateLinks(),
                                             SayProject::SendPreview()}));

        for (const char* label : {"Mailing0000", "Mailing0001"}) {
            editor->form().BBTasks->menu()->actions().at(0)->trigger();
            // The status arrives later, so it is waited for. The second run must find Mailing0000
            // taken and move on to Mailing0001.
            QTRY_COMPARE(editor->form().STStatus->text(), SayProject::StatusTemplateAdded() + " " + label);
            QCOMPARE(StatusColour(editor), QColor(22, 62, 255));
        }
        // The main window takes them in: its templates list and the mailings page's pop-up.
        QStringList listed;
        // Collects every cell, so the check does not depend on the column or row in which the
        // label is shown.
        for (int row = 0; row < ui().Tab7LBRecords->rowCount(); ++row)
            for (int column = 0; column < ui().Tab7LBRecords->columnCount(); ++column)
                listed << RecordPages::CellText(ui().Tab7LBRecords, row, column);
        QStringList offered;
        for (int i = 0; i < ui().Tab2PMMailingTemplate->count(); ++i) offered << ui().Tab2PMMailingTemplate->itemText(i);
        for (const char* label : {"Mailing0000", "Mailing0001"}) {
            QVERIFY2(listed.contains(label), label);
            QVERIFY2(offered.contains(label), label);
        }
        QCOMPARE(App().DBMailingTemplates.SelectValue("SELECT Subject FROM Templates WHERE Label = 'Mailing0001'")
                     .toString(),
                 QString("Preview subject"));
        // The staged file has to go into the template together with the texts.
        QVERIFY(!PackedAttachments::IsNone(
            App().DBMailingTemplates.SelectValue("SELECT Attachments FROM Templates WHERE Label = 'Mailing0000'")));
        // Saving as a template does not finish the work: the editor stays open and its tasks
        // remain available.
        QVERIFY(editor->form().BBTasks->isEnabled());

        editor->form().BBTasks->menu()->actions().at(1)->trigger();
        // Text body, a line break, HTML body: by pattern, letter case kept.
        QCOMPARE(WValidateLinks::instance()->MyHyperlinks,
                 (QStringList{"http://A.example.org", "https://b.example.org", "www.c.example.org"}));
        WValidateLinks::instance()->close();

        // The archive may already hold rows and the server may have envelopes from earlier, so
        // both counts are taken before the preview and compared as differences.
        const int archived = App().DBMailArchive.SelectValue("SELECT COUNT(*) FROM Archive").toInt();
        const int before = int(m_fixture.Envelopes().size());
        editor->form().BBTasks->menu()->actions().at(2)->trigger();
        QVERIFY(m_fixture.SendInfo());
        // Marked as saved so that the close does not ask. The editor goes away while the preview
        // may still be under way, so the sending has to manage without the window.
        editor->FlagRecordSaved = true;
        QVERIFY(editor->close());
        QTimer* watch = Window()->TimerThreadSendMailing();
        // The sending timer going off marks the end of the run; only then is it worth waiting for
        // the main window to stop being busy.
        QVERIFY(QTest::qWaitFor([watch] { return !BackgroundTimer::IsEnabled(watch); }, TestBudget(60000)));
        QVERIFY(QTest::qWaitFor([this] { return !BusyTest::IsBusy(Window(), BusyScope::AllTasks); }, TestBudget(30000)));
        const QList<QJsonObject> envelopes = m_fixture.Envelopes().mid(before);
        // A preview is one message to the administrator's address, not a mailing to the chosen
        // list.
        QCOMPARE(envelopes.size(), 1);
        QCOMPARE(envelopes.first()["rcpt_tos"].toArray().first().toString(), QString("admin@example.org"));
        const QString data = envelopes.first()["data"].toString();
        QVERIFY(data.contains("Preview subject"));
        QVERIFY(data.contains("staged.txt"));
        // The count must be the same as before: a preview leaves no trace in the archive.
        QCOMPARE(App().DBMailArchive.SelectValue("SELECT COUNT(*) FROM Archive").toInt(), archived);
        m_fixture.SendInfo()->close();
    }

    // The preview waits while the self-service watch timer is on.
    void previewRefusedWhileWatchOn() {
        Dictionary& c = App().ConfigDetails;
        // Each of these settings gets some value, so that an empty one cannot be what holds the
        // preview back. The headline checked below has to be the one about another running task.
        for (const char* key : {"SystemMailAccountAddress", "SMTPServerAddress", "SMTPPort", "SMTPUserName",
                                "SMTPPassword", "AdminEMailAddress"})
            c[key] = "x";
        c["ReliableWANCheck"] = false;
        QTimer* watch = Window()->TimerThreadSelfService();
        // While its signals are blocked the timer can be on without its timeout starting any
        // self-service work. The block lasts until the end of the test.
        const QSignalBlocker quiet(watch);
        BackgroundTimer::SetMode(watch, BackgroundTimer::Repeating);
        BackgroundTimer::SetEnabled(watch, true);
        WAddScheduledMailing* editor = Editor();
        Fill(editor);
        const int before = int(m_fixture.Envelopes().size());
        // Answer 1 dismisses the notice. Queued before the trigger, as the notice comes up from
        // it.
        m_answers.Queue({1});
        editor->form().BBTasks->menu()->actions().at(2)->trigger();
        QTRY_VERIFY(m_answers.Done());
        QCOMPARE(m_answers.shown, QStringList{SayProject::WindowNotificationOtherTaskRunningHeadline()});
        // The timer belongs to the main window that the tests share, so it is put back: switched
        // off first, then its mode, the reverse of the order above.
        BackgroundTimer::SetEnabled(watch, false);
        BackgroundTimer::SetMode(watch, BackgroundTimer::Off);
        // The refused preview must not reach the server, and the task button has to stay usable
        // for a later try.
        QCOMPARE(int(m_fixture.Envelopes().size()), before);
        QVERIFY(editor->form().BBTasks->isEnabled());
    }
};

QTEST_MAIN(ScheduledEditorTest)
#include "scheduled_editor_test.moc"
