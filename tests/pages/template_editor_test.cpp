// The template editor on real encrypted databases in a temporary home, with the main
// window shown offscreen: the label filter and change tracking, the placeholder menus and
// text modules, the attachment staging, the save with its refusals and what it brings to
// the pages, the close guard, the format bar's menus, and the preview refused while the
// self-service watch runs.
#include "contenttools/FormatBarMenus.h"
#include "contentwindows/WValidateLinks.h"
#include "mainwindow/SendStarter.h"
#include "sending/SendEngine.h"
#include "sending/SendJournal.h"
#include "contenttools/PlaceholderMenus.h"
#include "htmleditorwindows/MailingTargets.h"
#include "platform/BackgroundTimer.h"
#include "pages/EditorPanel.h"
#include "pages/TabCycle.h"
#include "pages/RecordPages.h"
#include "pages/templates/TemplatesPage.h"
#include "pages/templates/WAddTemplate.h"
#include "codecs/PackedAttachments.h"
#include "support/PageFixture.h"
#include "texts/SayProject.h"

#include <QFontDatabase>
#include <QJsonArray>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {
// The two colours of the form sign: green once every mandatory field is filled, pink while one is
// missing. signAndChanges compares them with the colour the editor reports and with a pixel of the
// painted sign, so both must match exactly.
const QColor kGreen(178, 243, 226);
const QColor kPink(255, 112, 112);

// A separator counts as an entry and appears as "-", so the entry counts checked below include
// separators.
QStringList Entries(const QMenu& menu) { return MenuEntries(menu); }
// Looks through the menu's own actions for an exact text and returns null if none matches. The
// tests pass the result straight to the panel's handlers, so ask only for texts of a menu that was
// filled just before.
QAction* EntryOf(QMenu& menu, const QString& text) {
    for (QAction* a : menu.actions())
        if (a->text() == text) return a;
    return nullptr;
}
}  // namespace

// Each test takes a new editor from Editor(), acts on its fields or its panel, and then checks the
// window, the staging folder and the database. Questions are answered from m_answers: the button
// number is queued before the call that raises the question, and shown collects the headlines
// until it is cleared. A test with several questions therefore waits for Done() and clears shown
// between its steps. Rows in the databases outlast a test, so tests that count records empty the
// table first.
class TemplateEditorTest : public PageTest {
    Q_OBJECT

    static QStringList Staged() { return RecordFixture::FolderNames("NewTemplate/Attachments"); }

    // A fresh, empty editor, shown.
    WAddTemplate* Editor() { return PageFixture::FreshEditor<WAddTemplate>(); }
    QString Source(const QString& name, const QByteArray& bytes = "data") { return m_fixture.SourceFile(name, bytes); }
    static void Drop(WAddTemplate* editor, const QStringList& paths) { PageFixture::Drop(editor->Panel(), paths); }
    // Replaces all four inputs, so a body left out of the call is emptied or set to its default.
    // With only a label given, the form holds a subject and a text body and is complete, which
    // enables the save and the tasks button. The setters emit the fields' change signals, so the
    // editor tracks this like input by a user.
    static void Fill(WAddTemplate* editor, const QString& label, const QString& subject = "Subject",
                     const QString& text = "Text body", const QString& html = QString()) {
        editor->ui().TFRecordLabel->setText(label);
        editor->ui().TFRecordSubject->setText(subject);
        editor->form().TAMessageBodyText->setPlainText(text);
        editor->form().TAMessageBodyHTML->setPlainText(html);
    }
    // Reads the text colour from the label's palette, which is where saveRefused expects the red
    // of a refusal.
    static QColor StatusColour(WAddTemplate* editor) {
        return editor->form().STStatus->palette().color(QPalette::WindowText);
    }
    // Counts the rows of the whole table, whatever their labels, so a caller has to know what was
    // stored before.
    static int Stored() {
        return App().DBMailingTemplates.SelectValue("SELECT COUNT(*) FROM Templates").toInt();
    }

private Q_SLOTS:
    // The SMTP server is needed by the preview test. The staging folder is made here because
    // lifeCycle writes a file into it without going through the editor; mkpath also succeeds if
    // the folder exists already.
    void initTestCase() {
        QVERIFY(m_fixture.Open());
        QVERIFY2(m_fixture.StartSmtp(PageFixture::PlainSmtp("mailer", "secret")), qPrintable(m_fixture.SmtpError()));
        QVERIFY(!m_fixture.SourcePath().isEmpty());
        QVERIFY(QDir().mkpath(WAddTemplate::StagingFolder()));
    }
    // Several tests end with their editor still open, so the last one is closed here, after the
    // final cleanup().
    void cleanupTestCase() { PageFixture::CloseEditor<WAddTemplate>(); }
    void cleanup() {
        QVERIFY(m_fixture.Settle(false));
    }

    // One editor through the accessor, a new one after a close; the window's size rules.
    void lifeCycle() {
        WAddTemplate* editor = Editor();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        QCOMPARE(editor->windowTitle(), WAddTemplate::SayTitle());
        QVERIFY(!editor->FlagUnsavedModifications());
        editor->ui().TFRecordSubject->setText("Kept");
        // Pressing the page's add button while an editor is open must lead to that same window.
        // The pointer and the subject set just before tell reuse apart from a new, empty editor.
        m_fixture.Page<TemplatesPage>()->Tab7BBAddRecord_Action(ui().Tab7BBAddRecord);
        QCOMPARE(WAddTemplate::instance(), editor);
        QCOMPARE(editor->ui().TFRecordSubject->text(), QString("Kept"));
        QCOMPARE(editor->minimumSize().width(), 900);
        // The HTML mailing editor's receiver is this editor's while it is open.
        MailingTarget* target = MailingTargets::Find(MailingForm::TemplateEditor);
        QVERIFY(target);
        QCOMPARE(target->Window(), editor);
        // The hand-over goes through the target found above, not through the editor, and has to
        // end up in this editor's HTML body.
        target->SetHtmlBody("<p>Handed over</p>");
        QCOMPARE(editor->form().TAMessageBodyHTML->toPlainText(), QString("<p>Handed over</p>"));
        // Subject and HTML body are filled by now, but the label is still empty, so the form
        // counts as incomplete and both buttons stay off.
        QVERIFY(!editor->form().BBAddRecord->isEnabled());
        QVERIFY(!editor->form().BBTasks->isEnabled());

        // Nothing typed: the close asks nothing and still empties the staging folder.
        WAddTemplate* fresh = Editor();
        QVERIFY(!fresh->FlagUnsavedModifications());
        QCOMPARE(fresh->ui().TFRecordSubject->text(), QString());
        // Written past the editor, so the file has no row in the list and does not mark the form.
        // The empty folder after the close shows that closing clears the folder itself, not just
        // the files that are listed.
        QVERIFY(WriteFile(WAddTemplate::StagingFolder() + "/_left.txt", "x"));
        QVERIFY(fresh->close());
        QVERIFY(Staged().isEmpty());

        QVERIFY(!WAddTemplate::IfOpen());
        QCOMPARE(m_answers.shown, QStringList());
        // A closed editor is not made anew for a hand-over.
        QVERIFY(!MailingTargets::Find(MailingForm::TemplateEditor));
        // Looks a second time because the search in the line above could have opened an editor as
        // a side effect; finding none must leave none behind.
        QVERIFY(!WAddTemplate::IfOpen());
    }

    // The keyboard order: the group box's controls by their tab order, the attachment
    // buttons and the format bar, as a cycle that the window enters at the label field.
    void keyboardOrder() {
        WAddTemplate* editor = Editor();
        QVERIFY(QTest::qWaitForWindowExposed(editor));
        // The cycle names buttons that are disabled on an empty form, such as BBAddRecord and the
        // format buttons, so it shows the order of the controls and not what can be reached at
        // this moment. The HTML body is absent, as the page with the text body is the one in
        // front. A control added to the form has to be added here at its place.
        QCOMPARE(TabCycle(editor), (QStringList{"TFRecordLabel", "TFRecordSubject", "TPMailBodies",
                                        "qt_tabwidget_tabbar", "TAMessageBodyText", "LBAttachments", "BBTasks",
                                        "BBAddRecord", "BBCancel", "BBAttachmentsAdd", "BBAttachmentsDelete",
                                        "BBFormatInsertImage", "BBFormatInsertLink", "BBFormatInsertTable",
                                        "BBFormatInsertList", "BBFormatHTMLMenu", "BBFormatColours", "BBFormatFonts",
                                        "BBPreviewHTML", "BBFormatHTMLMailingAssistant", "BBFormatImportHTMLFile",
                                        "BBFormatHTMLStructure"}));
    }

    // In the editor, choosing an attachment row counts as an edit (on the pages it does not).
    void choosingAnAttachmentIsAnEdit() {
        WAddTemplate* chosen = Editor();
        Listbox* list = chosen->form().LBAttachments;
        {
            // The row is put in with the list's signals blocked, so that adding it is not taken
            // for an edit. Only then does the change of the flag below prove that the selection
            // caused it.
            const QSignalBlocker blocker(list);
            list->setRowCount(1);
            // The cell shows size and name, while its tag holds the bare file name. Code that
            // needs the file uses the tag and does not have to take the shown text apart.
            RecordPages::SetCell(list, 0, 0, "0.00 MB | a.txt", "a.txt");
        }
        QVERIFY(!chosen->FlagUnsavedModifications());
        list->selectRow(0);
        QVERIFY(chosen->FlagUnsavedModifications());
        QVERIFY(chosen->form().BBAttachmentsDelete->isEnabled());
        // The selection has marked the form, so an ordinary close would ask. ForcedQuit skips the
        // question, and no answer needs to be queued.
        App().DataExchange["ForcedQuit"] = true;
        QVERIFY(chosen->close());
    }

    // The close guard: staging alone marks the form; "No, go back" keeps everything and
    // asks again; ForcedQuit closes without a question and empties the folder.
    void closeGuard() {
        WAddTemplate* editor = Editor();
        Drop(editor, {Source("kept.txt")});
        QVERIFY(editor->FlagUnsavedModifications());
        // The question comes up inside close(), so its answer has to be queued first. Button 2
        // keeps the editor, and close() then returns false.
        m_answers.Queue({2});
        QVERIFY(!editor->close());
        QCOMPARE(m_answers.shown, QStringList{SayProject::WindowDiscardInputHeadline()});
        QCOMPARE(Staged(), QStringList{"kept.txt"});
        QCOMPARE(editor->form().LBAttachments->rowCount(), 1);
        QTRY_VERIFY(m_answers.Done());
        m_answers.shown.clear();
        m_answers.Queue({2});
        QVERIFY(!editor->close());
        // Exactly one new headline after the list was cleared: the first refusal did not use up
        // the guard, and a second close asks again.
        QCOMPARE(m_answers.shown.size(), 1);
        QTRY_VERIFY(m_answers.Done());
        App().DataExchange["ForcedQuit"] = true;
        QVERIFY(editor->close());
        QVERIFY(Staged().isEmpty());
    }

    // Each row gives the text and caret before the input, what is inserted at the caret, and the
    // text and caret expected once comma, bar and apostrophe have been filtered out.
    void labelFilter_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caretAfter");
        // Inserting at 2 gives "ab," with the caret at 3. Without the comma only two characters
        // are left, so the caret is held at the end of the text, at 2.
        QTest::newRow("comma typed") << "ab" << 2 << "," << "ab" << 2;
        // Eight characters go in and leave the caret at 8. Three of them are removed, and the
        // caret is limited to the length of the remaining five.
        QTest::newRow("pasted with all three") << "" << 0 << "ab,c|d'e" << "abcde" << 5;
        // The caret keeps its character position: not moved back by what went.
        QTest::newRow("comma between letters") << "abcd" << 2 << "," << "abcd" << 3;
        QTest::newRow("nothing removed") << "abc" << 3 << "d" << "abcd" << 4;
    }
    void labelFilter() {
        QFETCH(QString, start);
        QFETCH(int, caret);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(int, caretAfter);
        WAddTemplate* editor = Editor();
        {
            // With signals blocked, the start text reaches neither the filter nor the change
            // tracking. The form is still unmarked when the real input follows, so the flag
            // checked at the end can only come from that input.
            const QSignalBlocker blocker(editor->ui().TFRecordLabel);
            editor->ui().TFRecordLabel->setText(start);
        }
        editor->ui().TFRecordLabel->setCursorPosition(caret);
        QVERIFY(!editor->FlagUnsavedModifications());
        // insert() puts the whole string in at the caret as one change, as a paste does, so the
        // filter has to remove several characters in a single pass.
        editor->ui().TFRecordLabel->insert(typed);
        QCOMPARE(editor->ui().TFRecordLabel->text(), text);
        QCOMPARE(editor->ui().TFRecordLabel->cursorPosition(), caretAfter);
        QVERIFY(editor->FlagUnsavedModifications());
    }

    // Every input marks the form; the sign and both buttons follow the mandatory fields;
    // a status text goes at the next edit.
    void signAndChanges_data() {
        // The rule behind the rows: label and subject must be filled, and at least one of the two
        // bodies. Everything else leaves the form incomplete.
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("complete");
        QTest::newRow("all") << "A" << "S" << "T" << "H" << true;
        QTest::newRow("text only") << "A" << "S" << "T" << "" << true;
        QTest::newRow("html only") << "A" << "S" << "" << "H" << true;
        QTest::newRow("no body") << "A" << "S" << "" << "" << false;
        QTest::newRow("no label") << "" << "S" << "T" << "H" << false;
        QTest::newRow("no subject") << "A" << "" << "T" << "H" << false;
        // A single blank is enough, since the sign only asks whether a field is empty. Whether the
        // label has a valid format is decided later, at the save; see saveRefused.
        QTest::newRow("blanks count") << " " << " " << " " << "" << true;
    }
    void signAndChanges() {
        QFETCH(QString, label);
        QFETCH(QString, subject);
        QFETCH(QString, text);
        QFETCH(QString, html);
        QFETCH(bool, complete);
        WAddTemplate* editor = Editor();
        // Set before the fields are filled, so that the edits made by Fill have a text to clear.
        // Every data row changes at least one field.
        editor->form().STStatus->setText("old message");
        Fill(editor, label, subject, text, html);
        QVERIFY(editor->FlagUnsavedModifications());
        QCOMPARE(editor->form().BBAddRecord->isEnabled(), complete);
        QCOMPARE(editor->form().BBTasks->isEnabled(), complete);
        QCOMPARE(editor->SignColour(), complete ? kGreen : kPink);
        // grab() makes the sign paint itself into an image, so this also catches a sign whose
        // stored colour is right but whose painting does not follow it.
        QCOMPARE(editor->form().CSignForm->grab().toImage().pixelColor(20, 10), complete ? kGreen : kPink);
        QCOMPARE(editor->form().STStatus->text(), QString());
    }

    // The subject and body menus, and what their entries insert.
    void menus_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("subject") << "TFRecordSubject" << PlaceholderMenus::SubjectEntries(PlaceholderMenus::SubjectList::A);
        QTest::newRow("text body") << "TAMessageBodyText" << PlaceholderMenus::BodyEntries();
        QTest::newRow("html body") << "TAMessageBodyHTML" << PlaceholderMenus::BodyEntries();
    }
    void menus() {
        QFETCH(QString, field);
        QFETCH(QStringList, entries);
        WAddTemplate* editor = Editor();
        QMenu menu;
        if (field == "TFRecordSubject") {
            // The menu is built by calling the panel's method directly, without a popup. An open
            // popup would wait for input and block the test.
            QVERIFY(editor->Panel()->TFSubject_ConstructContextualMenu(editor->ui().TFRecordSubject, &menu, 0, 0));
            QCOMPARE(Entries(menu).size(), 28);
            QCOMPARE(Entries(menu).last(), QString("-"));
            QVERIFY(!Entries(menu).contains("<.ListDescription>"));
            QVERIFY(!Entries(menu).contains("<.RemoveFromListLink>"));
            editor->ui().TFRecordSubject->setText("Hello World");
            // Selects "Hello" only. The placeholder takes the place of the selection, and the
            // blank after it stays: "<.FirstName> World".
            editor->ui().TFRecordSubject->setSelection(0, 5);
            editor->Panel()->TFSubject_ContextualMenuAction(editor->ui().TFRecordSubject, EntryOf(menu, "<.FirstName>"));
            QCOMPARE(editor->ui().TFRecordSubject->text(), QString("<.FirstName> World"));
        } else {
            MyTextArea* area = editor->findChild<MyTextArea*>(qPrintable(field));
            QVERIFY(field == "TAMessageBodyText"
                        ? editor->Panel()->TAMessageBodyText_ConstructContextualMenu(area, &menu, 0, 0)
                        : editor->Panel()->TAMessageBodyHTML_ConstructContextualMenu(area, &menu, 0, 0));
            QCOMPARE(Entries(menu).size(), 41);
            for (const char* token : {"<.ListDescription>", "<.BasicProfileText>", "<.BasicProfileHTML>"})
                QVERIFY(Entries(menu).contains(token));
            // The confirmation link is not on offer in template bodies, although the list's
            // removal text is.
            QVERIFY(!Entries(menu).contains("<.OptInConfirmLink>"));
            QCOMPARE(Entries(menu).last(), SayProject::ListRemovalModule());
            // The removal module exactly as composed, in the body's own form.
            const bool html = field == "TAMessageBodyHTML";
            // toPlainText() separates lines with a plain line feed on every platform, so the
            // expected text is built the same way.
            const QString eol = "\n";
            const QString expected =
                html ? "<a href=\"<.RemoveFromListLink>\">" + SayProject::ClickHereRemoval2() + "</a><br><br>" +
                           SayProject::AlternativeRemovalText1() + " <.SystemMailAccountAddress> " +
                           SayProject::AlternativeRemovalText2() + "<br><br><.RemoveFromListSubject><br>"
                     : SayProject::ClickHereRemoval1() + eol + eol + "<.RemoveFromListLink>" + eol + eol +
                           SayProject::AlternativeRemovalText1() + " <.SystemMailAccountAddress> " +
                           SayProject::AlternativeRemovalText2() + eol + eol + "<.RemoveFromListSubject>" + eol;
            QAction* module = EntryOf(menu, SayProject::ListRemovalModule());
            // Each body has its own handler. The HTML one must insert a link tag and <br> breaks,
            // the other one plain lines, although the menu entry has the same text in both. The
            // area was empty before, so the comparison covers everything that was inserted.
            if (html) editor->Panel()->TAMessageBodyHTML_ContextualMenuAction(area, module);
            else editor->Panel()->TAMessageBodyText_ContextualMenuAction(area, module);
            QCOMPARE(area->toPlainText(), expected);
            QVERIFY(editor->FlagUnsavedModifications());

            // The assistant closed without a block inserts nothing: the selection stays.
            area->setPlainText("Keep this");
            // textCursor() returns a copy, so the selection takes effect only when setTextCursor()
            // hands the cursor back. "Keep" is selected because inserting even an empty string
            // would delete it, and an unselected text would not show that.
            QTextCursor cursor = area->textCursor();
            cursor.setPosition(0);
            cursor.setPosition(4, QTextCursor::KeepAnchor);
            area->setTextCursor(cursor);
            // Answers the assistant's window, which closes without delivering a block. It is
            // recorded as "assistant" and not by a headline.
            m_answers.Queue({1});
            QAction* assistant = EntryOf(menu, SayProject::ConditionalStatementsTool());
            if (html) editor->Panel()->TAMessageBodyHTML_ContextualMenuAction(area, assistant);
            else editor->Panel()->TAMessageBodyText_ContextualMenuAction(area, assistant);
            QCOMPARE(m_answers.shown, QStringList{"assistant"});
            QCOMPARE(area->toPlainText(), QString("Keep this"));
        }
    }

    // The toolbox follows the body page; the tag snippets and the font menu.
    void formatBar() {
        WAddTemplate* editor = Editor();
        const QStringList buttons{"BBPreviewHTML", "BBFormatHTMLMenu", "BBFormatInsertList", "BBFormatInsertTable",
                                  "BBFormatInsertLink", "BBFormatInsertImage", "BBFormatColours", "BBFormatFonts",
                                  "BBFormatImportHTMLFile", "BBFormatHTMLStructure"};
        // All these buttons work on the HTML body, so they are on only while its page, index 1, is
        // in front. The check runs before, during and after the switch, and switching pages must
        // not count as an edit.
        for (const QString& b : buttons) QVERIFY(!editor->findChild<QWidget*>(qPrintable(b))->isEnabled());
        editor->form().TPMailBodies->setCurrentIndex(1);
        for (const QString& b : buttons) QVERIFY2(editor->findChild<QWidget*>(qPrintable(b))->isEnabled(), qPrintable(b));
        editor->form().TPMailBodies->setCurrentIndex(0);
        for (const QString& b : buttons) QVERIFY(!editor->findChild<QWidget*>(qPrintable(b))->isEnabled());
        QVERIFY(!editor->FlagUnsavedModifications());

        auto* tags = editor->form().BBFormatHTMLMenu;
        QCOMPARE(Entries(*tags->menu()), FormatBarMenus::TagEntries());
        QCOMPARE(Entries(*tags->menu()).size(), 13);
        editor->form().TAMessageBodyHTML->setPlainText("Hello");
        editor->form().TAMessageBodyHTML->selectAll();
        // Index 9 is the h1 entry, as the result shows, and actions() counts separators too, so a
        // new entry further up moves it. The selected "Hello" is replaced by the snippet with its
        // "..." and is not wrapped in the tag.
        editor->Panel()->BBFormatHTMLMenu_Action(tags, tags->menu()->actions().at(9));
        QCOMPARE(editor->form().TAMessageBodyHTML->toPlainText(), QString("<h1>...</h1>\n"));

        // The installed families among the 21 names, sorted, as found on this machine.
        QStringList expected;
        // Keeps the spelling of the installed family, compares without regard to case and adds a
        // family once only. The result depends on the machine and may be empty, so no fixed list
        // or count can stand here.
        for (const QString& family : QFontDatabase::families())
            for (const QString& name : FormatBarMenus::WebSafeFamilies())
                if (family.compare(name, Qt::CaseInsensitive) == 0 && !expected.contains(family)) expected << family;
        expected.sort();
        auto* fonts = editor->form().BBFormatFonts;
        QCOMPARE(Entries(*fonts->menu()), expected);
        editor->form().TAMessageBodyHTML->clear();
        // The action is made by hand and not taken from the menu, because Georgia may not be
        // installed where the test runs. The handler goes by the action's text.
        QAction georgia("Georgia");
        editor->Panel()->BBFormatFonts_Action(fonts, &georgia);
        QCOMPARE(editor->form().TAMessageBodyHTML->toPlainText(),
                 QString("<span style=\"font-family:Georgia; font-size:12px; \">...</span>\n"));
    }

    // Staging: several dropped (the first taken), a folder refused, a replacement in
    // another letter case updating its row, the staged file as its own replacement, a
    // copy that fails, deletion, sizes.
    void attachments() {
        WAddTemplate* editor = Editor();
        Listbox* list = editor->form().LBAttachments;
        // 1572864 bytes are 1.5 times 1048576, hence "1.50 MB". Of the three files dropped
        // together only the first arrives, both in the list and in the folder.
        Drop(editor, {Source("first.txt", QByteArray(1572864, 'a')), Source("second.txt"), Source("third.txt")});
        QCOMPARE(RecordFixture::Column(list, 0), QStringList{"1.50 MB | first.txt"});
        QCOMPARE(Staged(), QStringList{"first.txt"});
        QVERIFY(editor->FlagUnsavedModifications());

        m_answers.Queue({1});
        // The path here is the source folder itself. It is answered with a note, acknowledged by
        // button 1, and adds no row.
        Drop(editor, {m_fixture.SourcePath()});
        QCOMPARE(m_answers.shown, QStringList{SayProject::WindowImportantInformationHeadline()});
        QCOMPARE(list->rowCount(), 1);
        QTRY_VERIFY(m_answers.Done());
        m_answers.shown.clear();

        // Another letter case: asked, then the row names the new file with its size.
        QVERIFY(QDir().mkpath(m_fixture.SourcePath("other")));
        const QString upper = m_fixture.SourcePath("other/FIRST.txt");
        // 10485760 bytes are ten times 1048576. The size differs from the earlier file's, so the
        // row must show "10.00 MB" and a stale row would be noticed.
        QVERIFY(WriteFile(upper, QByteArray(10485760, 'b')));
        m_answers.Queue({1});
        Drop(editor, {upper});
        QCOMPARE(m_answers.shown, QStringList{SayProject::WindowConfirmReplaceAttachmentHeadline()});
        QCOMPARE(Staged(), QStringList{"FIRST.txt"});
        QCOMPARE(RecordFixture::Column(list, 0), QStringList{"10.00 MB | FIRST.txt"});
        // The tag has to change along with the shown text. Deletion goes by the tag, and the old
        // spelling would name a file that is no longer there on a file system that respects case.
        QCOMPARE(RecordPages::CellTag(list, 0, 0).toString(), QString("FIRST.txt"));
        QTRY_VERIFY(m_answers.Done());
        m_answers.shown.clear();

        // Declined: nothing changes.
        m_answers.Queue({2});
        // The new file has five bytes, the staged one ten megabytes, so the size alone tells which
        // of them is in the folder after the refusal.
        Drop(editor, {Source("first.txt", "small")});
        QCOMPARE(ReadFile(WAddTemplate::StagingFolder() + "/FIRST.txt").size(), 10485760);
        QTRY_VERIFY(m_answers.Done());
        m_answers.shown.clear();

        // The staged file itself chosen again: no question, the file stays.
        EditorPanel::SetFileChooser([](QWidget*, const QString&) { return WAddTemplate::StagingFolder() + "/FIRST.txt"; });
        editor->Panel()->BBAttachmentsAdd_Action(editor->form().BBAttachmentsAdd);
        QCOMPARE(m_answers.shown, QStringList());
        QCOMPARE(ReadFile(WAddTemplate::StagingFolder() + "/FIRST.txt").size(), 10485760);
        QCOMPARE(list->rowCount(), 1);

        // A copy that cannot arrive (a folder holds the name): our note, no row.
        QVERIFY(QDir().mkpath(WAddTemplate::StagingFolder() + "/blocked.txt"));
        m_answers.Queue({1});
        Drop(editor, {Source("blocked.txt")});
        QCOMPARE(list->rowCount(), 1);
        QTRY_VERIFY(m_answers.Done());
        QCOMPARE(m_answers.shown, QStringList{SayProject::WindowImportantInformationHeadline()});
        QVERIFY(QDir(WAddTemplate::StagingFolder() + "/blocked.txt").removeRecursively());
        m_answers.shown.clear();

        // A file without content is still staged, and its size reads "0 bytes" and not "0.00 MB".
        Drop(editor, {Source("empty.bin", QByteArray())});
        QCOMPARE(RecordFixture::Column(list, 0), (QStringList{"10.00 MB | FIRST.txt", "0 bytes | empty.bin"}));

        // Deletion by the row's tag; the delete button follows the selection.
        list->selectRow(1);
        QVERIFY(editor->form().BBAttachmentsDelete->isEnabled());
        m_answers.Queue({1});
        editor->Panel()->BBAttachmentsDelete_Action(editor->form().BBAttachmentsDelete);
        QCOMPARE(m_answers.shown, QStringList{SayProject::WindowConfirmDeleteFileHeadline()});
        QCOMPARE(Staged(), QStringList{"FIRST.txt"});
        QCOMPARE(RecordFixture::Column(list, 0), QStringList{"10.00 MB | FIRST.txt"});
        // The deleted row was the selected one. With no selection left there is nothing to delete,
        // so the button goes off again.
        QVERIFY(!editor->form().BBAttachmentsDelete->isEnabled());
    }

    // Refusals of the save keep the editor, its input and its staged files.
    void saveRefused_data() {
        // Three kinds of refusal: a label with a character that is not allowed, a label that
        // exists already (compared without regard to letter case), and a database that rejects the
        // insert.
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("message");
        const QString invalid = SayProject::StatusKeyFieldInvalidFormat();
        QTest::newRow("blank") << "a b" << invalid;
        QTest::newRow("hyphen") << "a-b" << invalid;
        QTest::newRow("diacritic") << "Ärger" << invalid;
        QTest::newRow("same label") << "Promo" << WAddTemplate::SayStatusExistingRecord();
        QTest::newRow("other case") << "PROMO" << WAddTemplate::SayStatusExistingRecord();
        // This label passes both checks made before the insert, so only the trigger set up in the
        // test can stop it.
        QTest::newRow("insert refused") << "Blocked" << SayProject::StatusRecordUpdateFailed();
    }
    void saveRefused() {
        QFETCH(QString, label);
        QFETCH(QString, message);
        // Exactly one record is left after these two steps, so a count of 1 at the end proves that
        // the refused save stored nothing.
        QVERIFY(App().DBMailingTemplates.Exec("DELETE FROM Templates"));
        QVERIFY(RecordFixture::AddTemplate("Promo"));
        // RAISE(ABORT) makes the insert fail and undoes what it changed. IF NOT EXISTS is needed
        // because a failed check leaves the method early, before the trigger is dropped, and the
        // next data row would otherwise stop here.
        QVERIFY(App().DBMailingTemplates.Exec(
            "CREATE TRIGGER IF NOT EXISTS RefuseBlocked BEFORE INSERT ON Templates WHEN NEW.Label = 'Blocked' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        WAddTemplate* editor = Editor();
        Drop(editor, {Source("kept.txt")});
        Fill(editor, label);
        // click() does nothing on a disabled button. Without this check a form that was never
        // complete could look like a refused save.
        QVERIFY(editor->form().BBAddRecord->isEnabled());
        editor->form().BBAddRecord->click();
        QCOMPARE(WAddTemplate::IfOpen(), editor);
        QCOMPARE(editor->form().STStatus->text(), message);
        QCOMPARE(StatusColour(editor), QColor(255, 0, 0));
        QVERIFY(editor->form().BBAddRecord->isEnabled());
        QCOMPARE(editor->ui().TFRecordLabel->text(), label);
        QCOMPARE(Staged(), QStringList{"kept.txt"});
        QCOMPARE(Stored(), 1);
        // The save packs the staged files; a refusal must not leave anything of that in the
        // temporary folder.
        QVERIFY(RecordFixture::FolderNames("Temporary").isEmpty());
        // The guard still protects the input.
        m_answers.Queue({2});
        QVERIFY(!editor->close());
        QTRY_VERIFY(m_answers.Done());
        QCOMPARE(m_answers.shown, QStringList{SayProject::WindowDiscardInputHeadline()});
        QVERIFY(App().DBMailingTemplates.Exec("DROP TRIGGER RefuseBlocked"));
    }

    // A stored template: the row and its packed files equal the staged ones; the page
    // lists it in label order numbered from 1 with its form untouched; the mailings and
    // scheduler pages offer it; the editor closes without a question.
    void save() {
        QVERIFY(App().DBMailingTemplates.Exec("DELETE FROM Templates"));
        // None of these labels sorts before "Alpha", so the template saved below becomes the first
        // row and moves all the others down by one.
        for (const char* label : {"Beta", "Delta", "Gamma", "Omega"}) QVERIFY(RecordFixture::AddTemplate(label));
        QVERIFY(Window()->RefreshTabs({.templates = true, .scheduler = true}));
        QVERIFY(Window()->ShowRecord(MainPage::Templates, "Gamma"));
        // Row 2 is Gamma in the order Beta, Delta, Gamma, Omega. With Alpha in front it becomes
        // row 3, and both the selection and the stored index have to follow.
        RecordPages::SelectRow(ui().Tab7LBRecords, 2);
        // An open edit on the page: refreshing the list after the save must neither reload this
        // field nor clear the page's unsaved mark.
        ui().Tab7TFRecordSubject->setText("Edited on the page");
        QVERIFY(Window()->DBStatus.value("UnsavedActionsTabTemplates").toBool());

        WAddTemplate* editor = Editor();
        Drop(editor, {Source("one.txt", "first file")});
        Drop(editor, {Source("two.bin", QByteArray(2048, 't'))});
        // A hidden file put straight into the folder. The listing of the unpacked files asks for
        // hidden ones too, so it would show up there if it had been packed.
        QVERIFY(WriteFile(WAddTemplate::StagingFolder() + "/.hidden", "never packed"));
        Fill(editor, "Alpha", "New subject", "Plain text", "<p>HTML</p>");
        editor->form().BBAddRecord->click();
        // The window goes away through the event loop and not necessarily within the click, so the
        // test has to wait for it.
        QTRY_VERIFY(!WAddTemplate::IfOpen());
        QCOMPARE(m_answers.shown, QStringList());
        QVERIFY(Staged().isEmpty());
        QVERIFY(RecordFixture::FolderNames("Temporary").isEmpty());

        const QVector<DatabaseRow> rows = App().DBMailingTemplates.Select(
            "SELECT * FROM Templates WHERE Label = 'Alpha'", {});
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].Text("Subject"), QString("New subject"));
        QCOMPARE(rows[0].Text("MessageBodyText"), QString("Plain text"));
        QCOMPARE(rows[0].Text("MessageBodyHTML"), QString("<p>HTML</p>"));
        // A new record gets one time for both dates; two separate readings of the clock could
        // differ by a second.
        QCOMPARE(rows[0].Text("AdditionDate"), rows[0].Text("UpdateDate"));
        QTemporaryDir unpacked;
        QCOMPARE(PackedAttachments::UnpackAttachments(rows[0].Value("Attachments"), unpacked.path()).result,
                 PackedAttachments::UnpackResult::Unpacked);
        QCOMPARE(QDir(unpacked.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), (QStringList{"one.txt", "two.bin"}));
        QCOMPARE(ReadFile(unpacked.filePath("one.txt")), QByteArray("first file"));
        QCOMPARE(ReadFile(unpacked.filePath("two.bin")), QByteArray(2048, 't'));

        Listbox* list = ui().Tab7LBRecords;
        QCOMPARE(RecordFixture::Column(list, 1), (QStringList{"Alpha", "Beta", "Delta", "Gamma", "Omega"}));
        QCOMPARE(RecordFixture::Column(list, 0), (QStringList{"1", "2", "3", "4", "5"}));
        QCOMPARE(RecordPages::CellText(list, 0, 3), QString("\u2714"));
        QCOMPARE(RecordPages::SelectedRow(list), 3);
        QCOMPARE(Window()->DBStatus.value("SelectedEntryTabTemplates").toInt(), 3);
        QCOMPARE(ui().Tab7TFRecordSubject->text(), QString("Edited on the page"));
        QVERIFY(Window()->DBStatus.value("UnsavedActionsTabTemplates").toBool());
        QCOMPARE(ui().Tab7STDBContents->text(), RecordPages::CountText(5));
        QVERIFY(RecordFixture::PopupEntries(ui().Tab2PMMailingTemplate).contains("Alpha"));
        // The refilled popup offers the new template but must not choose it, so no template is
        // loaded into the mailing form.
        QCOMPARE(ui().Tab2PMMailingTemplate->currentIndex(), -1);
        QVERIFY(RecordFixture::PopupEntries(Window()->Controls().Find<PopupMenu>("Tab8PMMailingTemplate")).contains("Alpha"));

        // Without staged files the value is "None" and the mark is empty.
        editor = Editor();
        // Zeta sorts behind the five others and so lands in row 5, counted from 0.
        Fill(editor, "Zeta");
        editor->form().BBAddRecord->click();
        QTRY_VERIFY(!WAddTemplate::IfOpen());
        QCOMPARE(App().DBMailingTemplates.SelectValue("SELECT Attachments FROM Templates WHERE Label = 'Zeta'").toString(),
                 QString("None"));
        QCOMPARE(RecordPages::CellText(list, 5, 1), QString("Zeta"));
        QCOMPARE(RecordPages::CellText(list, 5, 3), QString());
        // The edit made on the page above is still open. Resetting its mark keeps it from counting
        // as unsaved work in the tests that follow.
        Window()->DBStatus.insert("UnsavedActionsTabTemplates", false);
    }

    // A template never saved is previewed as typed, with every staged file; closing the
    // editor right after the start neither stops the send nor takes its attachments.
    // The link check reads the bodies only.
    void previewAndLinks() {
        m_fixture.UseSmtpSettings("mailer", "secret");
        WAddTemplate* editor = Editor();
        // The only link sits in the subject at first, so the link check must report that it found
        // none. Once the text body has one, the result must hold that link alone.
        Fill(editor, "Unsaved", "http://subject.example.org", "Typed text", "<p>No link here</p>");
        m_answers.Queue({1});
        editor->form().BBTasks->menu()->actions().at(0)->trigger();
        QTRY_VERIFY(m_answers.Done());
        QCOMPARE(m_answers.shown, QStringList{SayProject::WindowNotificationLinkValidationHeadline()});
        m_answers.shown.clear();
        editor->form().TAMessageBodyText->setPlainText("Typed text http://a.example.org");
        editor->form().BBTasks->menu()->actions().at(0)->trigger();
        QCOMPARE(WValidateLinks::instance()->MyHyperlinks, QStringList{"http://a.example.org"});
        WValidateLinks::instance()->close();

        Drop(editor, {Source("staged.txt", QByteArray(300, 's'))});
        // The server keeps the mails of the whole run, so only those after this count belong to
        // the preview.
        const int before = int(m_fixture.Envelopes().size());
        editor->form().BBTasks->menu()->actions().at(1)->trigger();
        QVERIFY(Info());
        QVERIFY(editor->form().BBTasks->isEnabled());
        QCOMPARE(Staged(), QStringList{"staged.txt"});
        // Makes the editor close as after a finished save, without the question that its unsaved
        // input would raise.
        editor->FlagRecordSaved = true;
        // Closing empties the staging folder while the send may still be running. The attachment
        // found in the mail afterwards shows that the send does not depend on that folder.
        QVERIFY(editor->close());
        QVERIFY(WaitForEnd());
        const QList<QJsonObject> envelopes = m_fixture.Envelopes().mid(before);
        QCOMPARE(envelopes.size(), 1);
        QCOMPARE(envelopes.first()["rcpt_tos"].toArray().first().toString(), QString("admin@example.org"));
        const QString data = envelopes.first()["data"].toString();
        QVERIFY(data.contains("http://subject.example.org"));
        QVERIFY(data.contains("staged.txt"));
        // The preview works on the typed input and must not store a record on the way.
        QCOMPARE(App().DBMailingTemplates.SelectValue("SELECT COUNT(*) FROM Templates WHERE Label = 'Unsaved'").toInt(), 0);
        Info()->close();
    }

    // The editor's preview waits while the self-service watch timer is on.
    void previewRefusedWhileWatchOn() {
        // A reference, so the values go into the running configuration. With the settings filled,
        // the watch is what remains to refuse the preview; no connection is made with them, as the
        // preview does not start.
        Dictionary& c = App().ConfigDetails;
        for (const char* key : {"SystemMailAccountAddress", "SMTPServerAddress", "SMTPPort", "SMTPUserName",
                                "SMTPPassword", "AdminEMailAddress"})
            c[key] = "x";
        c["ReliableWANCheck"] = false;
        QTimer* watch = Window()->TimerThreadSelfService();
        // The blocker lasts until the method returns and so also covers switching the timer off at
        // the end.
        const QSignalBlocker quiet(watch);  // on, but handling nothing
        BackgroundTimer::SetMode(watch, BackgroundTimer::Repeating);
        BackgroundTimer::SetEnabled(watch, true);
        WAddTemplate* editor = Editor();
        Fill(editor, "Preview");
        QVERIFY(editor->form().BBTasks->isEnabled());
        m_answers.Queue({1});
        editor->form().BBTasks->menu()->actions().at(1)->trigger();
        QTRY_VERIFY(m_answers.Done());
        QCOMPARE(m_answers.shown, QStringList{SayProject::WindowNotificationOtherTaskRunningHeadline()});
        // A refusal must leave the tasks button usable, so that the preview can be tried again
        // later.
        QVERIFY(editor->form().BBTasks->isEnabled());
        // The timer belongs to the main window and outlives this test, so it is switched off
        // before leaving.
        BackgroundTimer::SetEnabled(watch, false);
        BackgroundTimer::SetMode(watch, BackgroundTimer::Off);
        editor->FlagRecordSaved = true;
        editor->close();
    }
};

// Supplies main() with the application object that widgets need and runs the private slots in the
// order of their declaration. The class is declared in a .cpp file, so the generated moc code has
// to be included after it.
QTEST_MAIN(TemplateEditorTest)
#include "template_editor_test.moc"
