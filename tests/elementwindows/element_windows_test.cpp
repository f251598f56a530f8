// The headline element window and the element layout dialog against a real editor's
// page document: adding, editing, cancelling, discarding and quitting as a table, the
// copy-on-edit rule (a discarded edit leaves the page as it was, but for a stored layout),
// styles through save, reopening and page generation, the sign and save button, the
// text colour button, the contextual menu, and the layout variants.
#include "elementwindows/ElementWindowHelpers.h"

#include "elementwindows/ElementKit.h"
#include "elementwindows/NumberField.h"
#include "elementwindows/StyledTextTools.h"
#include "elementwindows/WHTMLElementContent.h"
#include "elementwindows/WHTMLElementHeadline.h"
#include "htmleditorwindows/WHTMLValidateLinks.h"
#include "elementwindows/WHTMLElementLayout.h"
#include "htmleditorwindows/WHTMLConditionalStatementTool.h"
#include "platform/Localized.h"
#include "settings/AppState.h"
#include "texts/SayProject.h"
#include "widgets/ColourPicker.h"

#include <QClipboard>
#include <QScopeGuard>
#include <QTextCursor>
#include <QTextEdit>
#include <QtTest>

using namespace PageDocument;

namespace {
void Type(WHTMLElementHeadline* window, const QString& text) { TypeInto(window->ui().TAElementContents, text); }

// Gives a text in the form an element's Text key holds: a single run in Arial 16, written as RTF.
// The protocol test uses it to put a headline on the page without going through the window.
QString HeadlineRtf(const QString& text) {
    StyledText styled;
    StyleRun run;
    run.text = text;
    run.fontFamily = QStringLiteral("Arial");
    run.size = 16;
    styled.runs << run;
    return styled.ToRtf();
}
}  // namespace

// The tests drive real windows through callbacks. A callback is registered with WhenShown, an
// editor call then opens the window and returns once it is closed, and the checks after it read
// the page document. A QVERIFY or QCOMPARE that fails inside a callback leaves only the callback,
// not the test around it, so several tests set a flag at the callback's end and check it outside.
// That also catches a window that never opened.
class ElementWindowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void protocol_data();
    void protocol();
    void internalNameExcerpt();
    void stylesSurviveAndReachThePage();
    void signAndSaveButton();
    void textColour();
    void styleButtons_data();
    void styleButtons();
    void contextualMenu();
    void layoutVariants();
    void fontMenus();
    void contentCompleteness_data();
    void contentCompleteness();
    void contentSaveAndReopen();
    void contentLinkCheck();

private:
    // No translation is installed here, so the tests can compare English texts such as the window
    // title.
    WCreateHTMLMailing* Editor() { return m_bench.Editor(); }
    ElementEditorBench m_bench;
};

void ElementWindowsTest::initTestCase() {
    QVERIFY(m_bench.Install());
}

void ElementWindowsTest::init() { ElementEditorBench::Reset(); }

// The chooser that textColour installs captures local variables by reference. It has to be taken
// out after the test, since a later click on a colour button would otherwise reach variables that
// no longer exist.
void ElementWindowsTest::cleanup() {
    m_bench.CloseAll();
    ColourPicker::SetChooser(nullptr);
}

// In the answers "1" discards the changes and "2" goes back to the window. The stored column is
// the outcome of the whole visit, and the questions column counts how often the user was asked. A
// question is expected only where something was changed and Cancel was clicked; saving and a
// forced quit ask nothing.
void ElementWindowsTest::protocol_data() {
    QTest::addColumn<bool>("edit");          // edit Element1 (else add a headline)
    QTest::addColumn<QString>("text");       // typed into the text area ("" types nothing)
    QTest::addColumn<bool>("layout");        // the width raised in the layout dialog
    QTest::addColumn<QString>("close");      // "save", "cancel", "forced"
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("questions");
    QTest::newRow("add and save") << false << "Hello" << false << "save" << QStringList() << true << 0;
    QTest::newRow("add, cancel untouched") << false << "" << false << "cancel" << QStringList() << false << 0;
    QTest::newRow("add, type, discard") << false << "Hello" << false << "cancel" << QStringList{"1"} << false << 1;
    // The one row that meets the question and still stores: Cancel asks, "2" keeps the window
    // open, and the save button then ends the visit.
    QTest::newRow("add, go back, save") << false << "Hello" << false << "cancel" << QStringList{"2"} << true << 1;
    QTest::newRow("add, forced quit") << false << "Hello" << false << "forced" << QStringList() << false << 0;
    QTest::newRow("edit and save") << true << "!" << true << "save" << QStringList() << true << 0;
    // No text is typed here. The changed layout alone is enough for Cancel to ask.
    QTest::newRow("edit, layout, discard") << true << "" << true << "cancel" << QStringList{"1"} << false << 1;
    QTest::newRow("edit, type, layout, discard") << true << "!" << true << "cancel" << QStringList{"1"} << false << 1;
    QTest::newRow("add, layout, discard") << false << "Hello" << true << "cancel" << QStringList{"1"} << false << 1;
    QTest::newRow("edit, type, discard") << true << "!" << false << "cancel" << QStringList{"1"} << false << 1;
}

// Runs one visit to the headline window per row. The page is prepared and copied, the callback
// types, adjusts and closes as the row says, and the page is then compared with the copy or with
// the expected element.
void ElementWindowsTest::protocol() {
    QFETCH(bool, edit);
    QFETCH(QString, text);
    QFETCH(bool, layout);
    QFETCH(QString, close);
    QFETCH(QStringList, answers);
    QFETCH(bool, stored);
    QFETCH(int, questions);
    WCreateHTMLMailing* editor = Editor();
    if (edit) {
        // The alignment is stored with a capital C on purpose. The window must still select the
        // centre button, and on saving it writes the word in small letters, which the check near
        // the end expects.
        QVariantMap element = NewElement(Headline, 1);
        element.insert(QStringLiteral("Text"), HeadlineRtf(QStringLiteral("Old")));
        element.insert(QStringLiteral("HeadlineAlignment"), QStringLiteral("Center"));
        AppendElement(editor->PageContents, element);
    }
    // Cleared after the page is prepared, so that a flag found set afterwards can only come from
    // the visit to the window.
    editor->FlagUnsavedModifications = false;
    // Maps are values in Qt, so this copy keeps the old state while the window works on the
    // editor's own page.
    const QVariantMap before = editor->PageContents;
    Answerer answerer(answers);
    WhenShown<WHTMLElementHeadline>([&](WHTMLElementHeadline* window) {
        if (edit) QVERIFY(window->ui().RBAlignmentCenter->isChecked());
        if (!text.isEmpty()) {
            // Typed text goes in at the caret. Moved to the end, "!" gives "Old!", which is the
            // text the checks below put together from the two parts.
            window->ui().TAElementContents->moveCursor(QTextCursor::End);
            Type(window, text);
        }
        if (layout)
            AdjustLayout(window->ui().BBAdjustLayout, [](WHTMLElementLayout* dialog) { dialog->ui().BBElementWidthPlus->click(); });
        if (close == u"save") {
            window->ui().BBSaveRecord->click();
        } else if (close == u"forced") {
            // Has to be set before close(), since the window looks at it while closing and then
            // leaves out its question.
            App().DataExchange.insert(QStringLiteral("ForcedQuit"), true);
            window->close();
        } else {
            window->ui().BBCancel->click();
            // After answer "1" the window is gone and nothing more happens. After "2" it is still
            // visible and must be closed by saving, or the call that opened it would not return.
            if (window->isVisible()) window->ui().BBSaveRecord->click();  // "No, go back"
        }
    });
    // Editing gives its result directly. Adding goes through the toolbar, so the comma first runs
    // the action and then reads the editor's flag, which was cleared above and is set only if an
    // element was stored.
    const bool result = edit ? editor->OpenElementWindow(Headline, 1) : (editor->TBHTMLEditor_Action(ToolbarHTMLEditor::Button::AddHeadline), editor->FlagUnsavedModifications);
    // Removed before the first check, because a failing QCOMPARE leaves the function at once and
    // the entry would stay behind for later windows.
    App().DataExchange.remove(QStringLiteral("ForcedQuit"));
    QCOMPARE(result, stored);
    QCOMPARE(answerer.headlines.size(), questions);
    if (!stored) {
        // A layout stored in the dialog stays in an edited element; nothing else of the
        // discarded window reaches the page, and a new element stays out of it.
        const bool layoutKept = edit && layout;
        // Take "edit, layout, discard": the width goes from 95 to 96 in the dialog, and Element1
        // keeps the 96 though the window is discarded. In "edit, type, layout, discard" the typed
        // "!" is lost as well, so the text is still "Old". In the other discarded rows the page
        // must equal the copy.
        QCOMPARE(editor->PageContents, layoutKept ? WithLayoutKept(before, 1, QStringLiteral("ElementWidth"), QStringLiteral("96"))
                                                  : before);
        // The kept layout is a change to the page, so the editor must count as modified even
        // though the visit itself reports nothing stored.
        QCOMPARE(editor->FlagUnsavedModifications, layoutKept);
        return;
    }
    // One element in both cases: adding creates it, and saving an edit replaces the stored one and
    // does not append a second.
    QCOMPARE(TotalElements(editor->PageContents), 1);
    const QVariantMap element = editor->PageContents.value(QStringLiteral("Element1")).toMap();
    QCOMPARE(element.value(QStringLiteral("ID")).toInt(), 1);
    QCOMPARE(element.value(QStringLiteral("Type")).toInt(), 0);
    // For "add and save" this is "Hello", for "edit and save" it is "Old!". The internal name and
    // the text read back from the RTF must both follow from it.
    const QString plain = edit ? QStringLiteral("Old") + text : text;
    QCOMPARE(element.value(QStringLiteral("InternalName")).toString(), QStringLiteral("Headline: ") + plain);
    QCOMPARE(StyledText::FromRtf(element.value(QStringLiteral("Text")).toString()).PlainText(), plain);
    QCOMPARE(element.value(QStringLiteral("HeadlineAlignment")).toString(),
             edit ? QStringLiteral("center") : QStringLiteral("left"));
    QCOMPARE(element.value(QStringLiteral("ElementWidth")).toString(), layout ? QStringLiteral("96") : QStringLiteral("95"));
    // The window writes none of the content element's keys.
    QVERIFY(!element.contains(QStringLiteral("ElementTextFontType")));
}

// A text of 80 characters is taken whole. With 81 the name keeps the first 80 and adds three dots.
// A line end turns into a paragraph sign and a tab into four spaces, so the name stays on one
// line.
void ElementWindowsTest::internalNameExcerpt() {
    const QString eighty(80, u'x');
    QCOMPARE(WHTMLElementHeadline::InternalName(eighty), QStringLiteral("Headline: ") + eighty);
    QCOMPARE(WHTMLElementHeadline::InternalName(eighty + u'y'), QStringLiteral("Headline: ") + eighty + QStringLiteral("..."));
    QCOMPARE(WHTMLElementHeadline::InternalName(QStringLiteral("a\nb\tc")), QStringLiteral("Headline: a¶b    c"));
}

// Follows three styled pieces of text through every form they take: the text area, the stored RTF,
// the text area again, and the generated page. Each stage is compared with the runs read from the
// first window.
void ElementWindowsTest::stylesSurviveAndReachThePage() {
    WCreateHTMLMailing* editor = Editor();
    StyledText written;
    WhenShown<WHTMLElementHeadline>([&](WHTMLElementHeadline* window) {
        QTextCursor cursor(window->ui().TAElementContents->document());
        // Writes through a cursor on the document, so each piece gets exactly the format given
        // here, whatever the window would use for typed text.
        const auto insert = [&](const QString& text, bool bold, bool italic, bool underline, QColor colour,
                                const QString& family, double size) {
            QTextCharFormat format;
            format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
            format.setFontItalic(italic);
            format.setFontUnderline(underline);
            format.setForeground(colour);
            format.setFontFamilies({family});
            format.setFontPointSize(size);
            cursor.insertText(text, format);
        };
        insert(QStringLiteral("Bold"), true, false, false, Qt::black, QStringLiteral("Arial"), 16);
        insert(QStringLiteral("\tRed"), false, true, false, QColor(255, 0, 0), QStringLiteral("Georgia"), 20);
        insert(QStringLiteral("\nUnder"), false, false, true, QColor(0, 0, 255), QStringLiteral("Arial"), 12);
        // Read before the save button is clicked, while the window and its text area are still
        // there.
        written = StyledTextDocument::Runs(window->ui().TAElementContents);
        window->ui().BBSaveRecord->click();
    });
    editor->TBHTMLEditor_Action(ToolbarHTMLEditor::Button::AddHeadline);
    // Three pieces go in, and the third begins with a line end. That line end counts to the run
    // before it, so the runs are "Bold", the red text with its tab and line end, and "Under".
    QCOMPARE(written.runs.size(), 3);  // the line end joins the red run
    const QString rtf = editor->PageContents.value(QStringLiteral("Element1")).toMap().value(QStringLiteral("Text")).toString();
    QCOMPARE(StyledText::FromRtf(rtf).runs, written.runs);
    // Reopened, the area shows the same runs; saved unchanged, the text stays the same.
    WhenShown<WHTMLElementHeadline>([&](WHTMLElementHeadline* window) {
        QCOMPARE(StyledTextDocument::Runs(window->ui().TAElementContents).runs, written.runs);
        // Filling the area from the stored text must not count as a change, or every window that
        // is only looked at would ask before closing.
        QVERIFY(!window->FlagUnsavedModifications);
        window->ui().BBSaveRecord->click();
    });
    QVERIFY(editor->OpenElementWindow(Headline, 1));
    // Compared as RTF and not as runs, so opening and saving without a change must give the very
    // same string. Repeated visits then cannot make the stored text drift.
    QCOMPARE(editor->PageContents.value(QStringLiteral("Element1")).toMap().value(QStringLiteral("Text")).toString(), rtf);
    // The contents read below are filled by this call, so it has to come first. Entry 0 is the
    // HTML page.
    QVERIFY(editor->GenerateNow());
    const QString page = editor->MailingContents.at(0);
    QVERIFY2(page.contains(QStringLiteral("<b>Bold</b>")), qPrintable(page));
    QVERIFY(page.contains(QStringLiteral("color:#FF0000"), Qt::CaseInsensitive));
    // The size of 20 points set in the window appears on the page as 20 pixels, with the number
    // unchanged.
    QVERIFY(page.contains(QStringLiteral("font-size:20px")));
    QVERIFY(page.contains(QStringLiteral("<i>")));
    QVERIFY(page.contains(QStringLiteral("<u>Under</u>")));
    QVERIFY(editor->MailingContents.at(1).contains(QStringLiteral("Under")));
}

// Checks two things that are easily mixed up: the sign for unsaved changes, and the save button,
// which depends on whether there is any text. The sign is cleared by hand between the steps so
// that each step has to set it anew.
void ElementWindowsTest::signAndSaveButton() {
    WCreateHTMLMailing* editor = Editor();
    bool checked = false;
    WhenShown<WHTMLElementHeadline>([&](WHTMLElementHeadline* window) {
        BevelButton* save = window->ui().BBSaveRecord;
        QVERIFY(!save->isEnabled());
        QVERIFY(!window->FlagUnsavedModifications);
        Type(window, QStringLiteral("a"));
        QVERIFY(save->isEnabled());
        QVERIFY(window->FlagUnsavedModifications);
        // Removing the only character empties the area again. The button must go off although the
        // window has been changed.
        QTest::keyClick(window->ui().TAElementContents, Qt::Key_Backspace);
        QVERIFY(!save->isEnabled());
        // An arrow key changes nothing and marks nothing.
        window->FlagUnsavedModifications = false;
        QTest::keyClick(window->ui().TAElementContents, Qt::Key_Left);
        QVERIFY(!window->FlagUnsavedModifications);
        // Ctrl + B toggles bold and types nothing.
        Type(window, QStringLiteral("x"));
        // Selected so that Ctrl + B has something to act on. The text must still be "x"
        // afterwards, which shows that the key press was not typed as a letter as well.
        window->ui().TAElementContents->selectAll();
        QTest::keyClick(window->ui().TAElementContents, Qt::Key_B, Qt::ControlModifier);
        QCOMPARE(window->ui().TAElementContents->toPlainText(), QStringLiteral("x"));
        QVERIFY(window->ui().TAElementContents->currentCharFormat().fontWeight() >= QFont::Bold);
        // Pasted through the menu: marks and redraws like typing.
        window->FlagUnsavedModifications = false;
        QApplication::clipboard()->setText(QStringLiteral("pasted"));
        // The text is still selected, so the pasted word replaces it. No key is pressed here, so
        // the mark has to come from the change of the text and not from a key handler.
        window->ui().TAElementContents->paste();
        QVERIFY(window->FlagUnsavedModifications);
        checked = true;
        // The window has unsaved changes and this test prepares no answer to the question a plain
        // close would ask.
        App().DataExchange.insert(QStringLiteral("ForcedQuit"), true);
        window->close();
    });
    editor->TBHTMLEditor_Action(ToolbarHTMLEditor::Button::AddHeadline);
    QVERIFY(checked);
}

// The text colour button: the picker opens on the colour of the selected text; a
// confirmed colour restyles the selection and marks the window, a cancel changes nothing.
void ElementWindowsTest::textColour() {
    WCreateHTMLMailing* editor = Editor();
    // One answer for each of the two clicks below. The second is an invalid colour, which is how
    // the picker reports a cancel. takeFirst() needs a list that is not empty, so another click on
    // the button needs another entry here.
    QList<QColor> answers{QColor(0, 160, 0), QColor()};
    QList<QColor> offered;
    // Stands in for the picker dialog, which would wait for a user. It notes the colour it is
    // offered and returns the next answer.
    ColourPicker::SetChooser([&](QWidget*, const QColor& initial) {
        offered << initial;
        return answers.takeFirst();
    });
    bool checked = false;
    WhenShown<WHTMLElementHeadline>([&](WHTMLElementHeadline* window) {
        QTextEdit* area = window->ui().TAElementContents;
        QTextCharFormat red;
        red.setForeground(QColor(255, 0, 0));
        QTextCursor(area->document()).insertText(QStringLiteral("Red"), red);
        area->selectAll();
        // Reads the colour from the document and not from the selection. At position 1 the cursor
        // stands behind the first letter, and charFormat() gives the format of the character
        // before it, here the "R".
        const auto colourOfText = [area] {
            QTextCursor cursor(area->document());
            cursor.setPosition(1);
            return cursor.charFormat().foreground().color();
        };
        window->FlagUnsavedModifications = false;
        window->ui().BBTextColour->click();
        QCOMPARE(colourOfText(), QColor(0, 160, 0));
        QVERIFY(window->FlagUnsavedModifications);
        window->FlagUnsavedModifications = false;
        window->ui().BBTextColour->click();  // cancelled
        QCOMPARE(colourOfText(), QColor(0, 160, 0));
        QVERIFY(!window->FlagUnsavedModifications);
        checked = true;
        App().DataExchange.insert(QStringLiteral("ForcedQuit"), true);
        window->close();
    });
    editor->TBHTMLEditor_Action(ToolbarHTMLEditor::Button::AddHeadline);
    QVERIFY(checked);
    // The first click offers the red of the inserted text, the second the green confirmed by the
    // first. Exactly two entries also show that each click opened the picker once.
    QCOMPARE(offered, (QList<QColor>{QColor(255, 0, 0), QColor(0, 160, 0)}));
}

// The style buttons of the content window's text tools change the selection alone:
// italic and underline toggle by the selection's state, Normal takes bold, italic and
// underline off and keeps colour and font, the colour reset gives black and keeps the
// rest, the tab goes behind the selected text (or alone at the caret). Each marks the
// window changed. The text: "ab" plain, "cd" bold, italic, underlined and red in
// Georgia, "e", a line end and "f" plain; a character's styles read "b", "i", "u", its
// own colour and its own font.
void ElementWindowsTest::styleButtons_data() {
    // The column holds the object name of the button, by which the test finds it in the window.
    QTest::addColumn<QString>("button");
    // Positions count characters, with the line end as one: a is at 0, c at 2, e at 4, the line
    // end at 5 and f at 6. A range from 2 to 4 therefore covers "cd", and 7 is the end of the
    // text.
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("styles");
    const QString styled = QStringLiteral("biu #ff0000 Georgia");
    // An empty styles text means that only the plain text is compared, as the tab rows do.
    const auto row = [](const char* name, const char* button, int from, int to, const QString& text, const QString& styles) {
        QTest::newRow(name) << QString::fromLatin1(button) << from << to << text << styles;
    };
    row("italic on", "BBToggleItalic", 0, 2, "abcde\nf", "a:i|b:i|c:biu #ff0000 Georgia|d:biu #ff0000 Georgia|e:|f:");
    row("italic off", "BBToggleItalic", 2, 4, "abcde\nf", "a:|b:|c:bu #ff0000 Georgia|d:bu #ff0000 Georgia|e:|f:");
    // The range from 4 to 7 takes in e, the line end and f, so underlining must work across two
    // paragraphs.
    row("underline on", "BBToggleUnderline", 4, 7, "abcde\nf",
        "a:|b:|c:" + styled + "|d:" + styled + "|e:u|f:u");
    row("underline off", "BBToggleUnderline", 2, 4, "abcde\nf", "a:|b:|c:bi #ff0000 Georgia|d:bi #ff0000 Georgia|e:|f:");
    // The selection from 1 to 5 mixes plain and styled text. For c and d the three letters are
    // gone while colour and font remain, which leaves a blank straight after the colon.
    row("normal", "BBToggleNormal", 1, 5, "abcde\nf", "a:|b:|c: #ff0000 Georgia|d: #ff0000 Georgia|e:|f:");
    // The reset writes black as a colour of its own. The plain b, which had none, therefore reads
    // #000000 afterwards, while a and e outside the range from 1 to 4 still show no colour.
    row("colour reset", "BBTextColourReset", 1, 4, "abcde\nf",
        "a:|b: #000000|c:biu #000000 Georgia|d:biu #000000 Georgia|e:|f:");
    // The selection ends at 4, so the tab lands between d and e and "cd" is kept. Replacing the
    // selection would give "ab" followed by the tab.
    row("tab behind the selection", "BBInsertTextTab", 2, 4, "abcd\te\nf", "");
    // Both ends are 1, so nothing is selected and the tab goes in at the caret, between a and b.
    row("tab at the caret", "BBInsertTextTab", 1, 1, "a\tbcde\nf", "");
    row("tab behind a line end", "BBInsertTextTab", 4, 7, "abcde\nf\t", "");
}

// Builds the marked text in a fresh content window, selects the row's range, clicks one button,
// and then reads the text back character by character as a list of styles.
void ElementWindowsTest::styleButtons() {
    QFETCH(QString, button);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, text);
    QFETCH(QString, styles);
    WCreateHTMLMailing* editor = Editor();
    bool checked = false;
    WhenShown<WHTMLElementContent>([&](WHTMLElementContent* window) {
        // The window closes also when a check below fails (and ends this function early).
        const auto closing = qScopeGuard([window] {
            App().DataExchange.insert(QStringLiteral("ForcedQuit"), true);
            window->close();
        });
        QTextEdit* area = window->ui().TAElementContents;
        QTextCursor cursor(area->document());
        // An empty format sets no property at all, so these letters carry neither a colour nor a
        // font of their own. The same goes for the last piece, which would otherwise take over the
        // styles of "cd".
        cursor.insertText(QStringLiteral("ab"), QTextCharFormat());
        QTextCharFormat marked;
        marked.setFontWeight(QFont::Bold);
        marked.setFontItalic(true);
        marked.setFontUnderline(true);
        marked.setForeground(QColor(255, 0, 0));
        marked.setFontFamilies({QStringLiteral("Georgia")});
        cursor.insertText(QStringLiteral("cd"), marked);
        cursor.insertText(QStringLiteral("e\nf"), QTextCharFormat());
        cursor.setPosition(from);
        // The first call puts both ends of the selection at from, and KeepAnchor moves only the
        // caret to the end. With from equal to to there is a caret and no selection.
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        // The cursor is separate from the one the area shows. Only this call hands the selection
        // to the area, on which the button works.
        area->setTextCursor(cursor);
        // Inserting the text has already marked the window, so the mark is taken off here to make
        // the button set it itself.
        window->FlagUnsavedModifications = false;
        window->findChild<QAbstractButton*>(button)->click();
        QVERIFY(window->FlagUnsavedModifications);
        QCOMPARE(area->toPlainText(), text);
        if (!styles.isEmpty()) {
            QStringList read;
            // The count includes the separator that closes the document. For "abcde", a line end
            // and "f" it is 8, so the loop runs from 0 to 6 and stops before that last separator.
            for (int at = 0; at + 1 < area->document()->characterCount(); ++at) {
                // The line end between e and f has no entry of its own, so six entries are
                // compared.
                if (area->document()->characterAt(at) == QChar::ParagraphSeparator) continue;
                QTextCursor one(area->document());
                one.setPosition(at);
                // With the cursor at the far side of the character, charFormat() describes that
                // character. Reading at its near side would give the styles of its neighbour.
                one.setPosition(at + 1, QTextCursor::KeepAnchor);
                const QTextCharFormat f = one.charFormat();
                QString style = area->document()->characterAt(at) + QStringLiteral(":");
                if (f.fontWeight() >= QFont::Bold) style += u'b';
                if (f.fontItalic()) style += u'i';
                if (f.fontUnderline()) style += u'u';
                // Asks whether a colour is set at all, and not which one would be painted. Only
                // this tells plain text from text that was expressly made black.
                if (f.hasProperty(QTextFormat::ForegroundBrush)) style += u' ' + f.foreground().color().name();
                if (!f.fontFamilies().toStringList().isEmpty()) style += u' ' + f.fontFamilies().toStringList().join(u',');
                read << style;
            }
            QCOMPARE(read.join(u'|'), styles);
        }
        checked = true;
    });
    editor->TBHTMLEditor_Action(ToolbarHTMLEditor::Button::AddContent);
    App().DataExchange.remove(QStringLiteral("ForcedQuit"));
    QVERIFY(checked);
}

// First checks the list of entries by itself, then chooses three kinds of entry in a window: a
// placeholder, the assistant for conditions, and the ready text for leaving the list.
void ElementWindowsTest::contextualMenu() {
    const QStringList entries = StyledTextTools::MenuEntries();
    // The 41 include the three separators, so 38 entries can be chosen. Adding or removing an
    // entry changes this number and may move the fixed index 38 checked below.
    QCOMPARE(entries.size(), 41);
    QCOMPARE(entries.count(QStringLiteral("-")), 3);
    for (const char* excluded : {"<.OptInConfirmLink>", "<.OptInConfirmSubject>", "<.OptOutConfirmLink>",
                                 "<.OptOutConfirmSubject>", "<.CommandErrors>"})
        QVERIFY(!entries.contains(QString::fromLatin1(excluded)));
    QCOMPARE(entries.at(38), SayProject::ConditionalStatementsTool());
    QCOMPARE(entries.last(), SayProject::ListRemovalModule());

    WCreateHTMLMailing* editor = Editor();
    WhenShown<WHTMLElementHeadline>([&](WHTMLElementHeadline* window) {
        QTextEdit* area = window->ui().TAElementContents;
        Type(window, QStringLiteral("Dear Name"));
        window->FlagUnsavedModifications = false;
        QTextCursor cursor = area->textCursor();
        // "Dear Name" has its second word at 5 to 9. The chosen placeholder has to replace exactly
        // this word and leave "Dear " standing.
        cursor.setPosition(5);
        cursor.setPosition(9, QTextCursor::KeepAnchor);
        area->setTextCursor(cursor);
        window->Tools()->ChooseEntry(QStringLiteral("<.FirstName>"));
        QCOMPARE(area->toPlainText(), QStringLiteral("Dear <.FirstName>"));
        QVERIFY(window->FlagUnsavedModifications);
        // The assistant closed without inserting leaves the selection alone.
        area->selectAll();
        // Registered before the entry is chosen, since choosing it opens the assistant. The
        // callback closes it at once without inserting anything.
        WhenShown<WHTMLConditionalStatementTool>([](WHTMLConditionalStatementTool* tool) { tool->close(); });
        window->Tools()->ChooseEntry(SayProject::ConditionalStatementsTool());
        QCOMPARE(area->toPlainText(), QStringLiteral("Dear <.FirstName>"));
        QVERIFY(area->textCursor().hasSelection());
        // Emptied first, so that the comparison covers the inserted text alone. The entry's title
        // is only a name in the menu; what it inserts is the longer passage below.
        area->clear();
        window->Tools()->ChooseEntry(SayProject::ListRemovalModule());
        QCOMPARE(area->toPlainText(),
                 QStringLiteral("<a href=\"<.RemoveFromListLink>\">Click here to get removed from this list !</a><br><br>"
                                "Alternatively, you may send an e-mail to <.SystemMailAccountAddress> and put the "
                                "following line of text into its subject:<br><br><.RemoveFromListSubject><br>"));
        window->ui().BBSaveRecord->click();
    });
    editor->TBHTMLEditor_Action(ToolbarHTMLEditor::Button::AddHeadline);
    QCOMPARE(TotalElements(editor->PageContents), 1);
}

// Opens the layout dialog in its three variants on the same unusual element and saves, then
// cancels once. It shows which keys each variant writes, how unreadable values are replaced, and
// that keys outside a variant are left alone.
void ElementWindowsTest::layoutVariants() {
    // Text has one key more than Block, which lacks the setting for justified text. Full also has
    // the column settings and reaches 23.
    QCOMPARE(WHTMLElementLayout::Keys(WHTMLElementLayout::Variant::Text).size(), 18);
    QCOMPARE(WHTMLElementLayout::Keys(WHTMLElementLayout::Variant::Block).size(), 17);
    QCOMPARE(WHTMLElementLayout::Keys(WHTMLElementLayout::Variant::Full).size(), 23);
    // An element with its frame off, an unknown alignment and position, and keys of
    // other groups.
    QVariantMap element = NewElement(Headline, 1);
    // The flags are stored as words here. The dialog has to read them as such, and it writes real
    // Booleans back.
    element.insert(QStringLiteral("ElementFrame"), QStringLiteral("false"));
    element.insert(QStringLiteral("ElementBackgroundTransparentFlag"), QStringLiteral("true"));
    element.insert(QStringLiteral("ElementOuterSpaceLeftRight"), QStringLiteral("sideways"));
    element.insert(QStringLiteral("ElementBackgroundImagePosition"), QStringLiteral("nowhere"));
    element.insert(QStringLiteral("ElementTextColumnLayout"), QStringLiteral("3"));
    element.insert(QStringLiteral("ElementTextFullyJustified"), QStringLiteral("keep"));
    struct Case {
        WHTMLElementLayout::Variant variant;
        int written;
    };
    // The numbers are written out again and not taken from Keys(), so they check the map after
    // saving on their own account.
    for (const Case& c : {Case{WHTMLElementLayout::Variant::Text, 18}, Case{WHTMLElementLayout::Variant::Block, 17},
                          Case{WHTMLElementLayout::Variant::Full, 23}}) {
        const bool full = c.variant == WHTMLElementLayout::Variant::Full;
        // Each variant gets a fresh copy, because saving writes into the map. On a shared one the
        // keys of the first variant would be counted for the next.
        QVariantMap edited = element;
        auto* dialog = WHTMLElementLayout::Open(
            nullptr, {QStringLiteral("Layout%1").arg(int(c.variant)), c.variant,
                      c.variant == WHTMLElementLayout::Variant::Block ? QSize(450, 543) : QSize(450, full ? 688 : 609)});
        // Controls of a group the variant lacks are not created and their pointers stay null. Code
        // that uses them has to know the variant first, as the callback below does with full.
        QCOMPARE(dialog->ui().CBFullyJustifiedText != nullptr, c.variant != WHTMLElementLayout::Variant::Block);
        QCOMPARE(dialog->ui().TFColumnLayoutGap != nullptr, full);
        WhenShown<WHTMLElementLayout>([full](WHTMLElementLayout* shown) {
            const auto& ui = shown->ui();
            if (full) {
                // The column rule is off: its width and colour are disabled, the number and gap not.
                QVERIFY(!ui.TFColumnLayoutRuleWidth->isEnabled());
                QVERIFY(!ui.BBColumnLayoutRuleColour->isEnabled());
                QVERIFY(ui.TFColumnLayoutGap->isEnabled());
                QCOMPARE(ui.TFColumnLayoutNumber->text(), QStringLiteral("3"));
            }
            // The frame is off: its fields, buttons and colour are disabled, labels grey.
            QVERIFY(!ui.TFFrameThickness->isEnabled());
            QVERIFY(!ui.BBFrameRadiusBottomRightMinus->isEnabled());
            QVERIFY(!ui.BBElementFrameColour->isEnabled());
            QCOMPARE(ui.LFrameRadiusTopLeft->palette().color(QPalette::WindowText), QColor(160, 160, 160));
            QVERIFY(!ui.BBElementBackgroundColour->isEnabled());
            // The stored "sideways" is no known alignment, so the menu falls back to the centre.
            // The unknown background position falls back to "tiledtopleft" in the same way.
            QCOMPARE(ui.PMHorizontalAlignment->currentData().toString(), QStringLiteral("center"));
            QCOMPARE(ui.PMElementBackgroundPosition->currentData().toString(), QStringLiteral("tiledtopleft"));
            // Replacing unreadable values while filling the dialog does not count as a change made
            // by the user.
            QVERIFY(!shown->FlagUnsavedModifications);
            // A single click on the box has to switch on the fields, turn the labels from grey to
            // black and mark the dialog as changed.
            ui.CBDrawElementFrame->click();
            QVERIFY(ui.TFFrameThickness->isEnabled());
            QCOMPARE(ui.LFrameRadiusTopLeft->palette().color(QPalette::WindowText), QColor(0, 0, 0));
            QVERIFY(shown->FlagUnsavedModifications);
            ui.BBSave->click();
        });
        // ShowMe() returns true only when the dialog was saved, and by then it has written into
        // the map passed to it.
        QVERIFY(dialog->ShowMe(edited));
        int changedKeys = 0;
        // contains() gives a Boolean, which adds 1 for each key present. The sum equals the size
        // of the variant's list only if no key was left out.
        for (const QString& key : WHTMLElementLayout::Keys(c.variant)) changedKeys += edited.contains(key);
        QCOMPARE(changedKeys, c.written);
        // The word "false" was read as off, the click turned the frame on, and it is stored as the
        // Boolean true.
        QCOMPARE(edited.value(QStringLiteral("ElementFrame")), QVariant(true));
        QCOMPARE(edited.value(QStringLiteral("ElementWidth")), QVariant(QStringLiteral("95")));
        QCOMPARE(edited.value(QStringLiteral("ElementHeight")), QVariant(QStringLiteral("Auto")));
        // Saving stores the replacement too, so "sideways" is gone from the element although
        // nobody touched that menu.
        QCOMPARE(edited.value(QStringLiteral("ElementOuterSpaceLeftRight")), QVariant(QStringLiteral("center")));
        QCOMPARE(edited.value(QStringLiteral("ElementFrameColour")), QVariant(QStringLiteral("96,96,96")));
        // Keys of groups the dialog lacks stay as they were.
        QCOMPARE(edited.value(QStringLiteral("ElementTextColumnLayout")), QVariant(QStringLiteral("3")));
        // The element had no column rule to begin with. Only Full writes this key, so its absence
        // elsewhere shows that the other variants add nothing from the column group.
        QCOMPARE(edited.contains(QStringLiteral("ElementTextColumnRule")), full);
        if (full) QCOMPARE(edited.value(QStringLiteral("ElementTextColumnRuleColour")), QVariant(QStringLiteral("0,0,0")));
        if (c.variant == WHTMLElementLayout::Variant::Block)
            QCOMPARE(edited.value(QStringLiteral("ElementTextFullyJustified")), QVariant(QStringLiteral("keep")));
        else  // written as a Boolean ("keep" reads as false)
            QCOMPARE(edited.value(QStringLiteral("ElementTextFullyJustified")), QVariant(false));
    }
    // Cancelled: nothing is written.
    QVariantMap untouched = element;
    auto* dialog = WHTMLElementLayout::ForHeadline(nullptr);
    WhenShown<WHTMLElementLayout>([](WHTMLElementLayout* shown) { shown->ui().BBCancel->click(); });
    // After Cancel even the unreadable values stay as they were. They are replaced only on the way
    // through the save button.
    QVERIFY(!dialog->ShowMe(untouched));
    QCOMPARE(untouched, element);
}

// Compares the two lists with what they should hold and then tries a font that is in no list.
// Fonts differ between machines, so the test asks only that the list is sorted without regard to
// case and is not empty.
void ElementWindowsTest::fontMenus() {
    const QStringList fonts = ElementKit::FontEntries();
    QVERIFY(!fonts.isEmpty());
    QStringList sorted = fonts;
    sorted.sort(Qt::CaseInsensitive);
    QCOMPARE(fonts, sorted);
    // The size menu offers every whole size from 8 to 100 points, in order.
    QStringList sizes;
    for (int size = 8; size <= 100; ++size) sizes << QString::number(size);
    QCOMPARE(ElementKit::SizeEntries(), sizes);
    // A stored font the menu lacks is added and shown, never replaced.
    PopupMenu menu;
    menu.addItems(fonts);
    ElementKit::SelectOrAdd(&menu, QStringLiteral("Some Stored Font"));
    QCOMPARE(menu.currentText(), QStringLiteral("Some Stored Font"));
    // Exactly one entry more than before: the stored font was added and none of the others was
    // dropped.
    QCOMPARE(menu.count(), fonts.size() + 1);
}

void ElementWindowsTest::contentCompleteness_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("side");  // "none", "left", "right"
    QTest::addColumn<QString>("imageUrl");
    QTest::addColumn<bool>("link");
    QTest::addColumn<QString>("linkAddress");
    QTest::addColumn<QString>("linkText");
    QTest::addColumn<bool>("complete");
    QTest::newRow("no text") << "" << "none" << "" << false << "" << "" << false;
    QTest::newRow("text alone") << "Hi" << "none" << "" << false << "" << "" << true;
    QTest::newRow("picture without address") << "Hi" << "left" << "http://" << false << "" << "" << false;
    QTest::newRow("picture with address") << "Hi" << "right" << "http://a.example/p.png" << false << "" << "" << true;
    QTest::newRow("link without text") << "Hi" << "none" << "" << true << "https://example.org" << "" << false;
    QTest::newRow("link without address") << "Hi" << "none" << "" << true << "https://" << "More" << false;
    QTest::newRow("link complete") << "Hi" << "none" << "" << true << "https://example.org" << "More" << true;
}

// Fills the content window as the row says and compares its own judgement with the state of the
// save button. On the way it checks that the picture and link controls are enabled only while they
// are wanted.
void ElementWindowsTest::contentCompleteness() {
    QFETCH(QString, text);
    QFETCH(QString, side);
    QFETCH(QString, imageUrl);
    QFETCH(bool, link);
    QFETCH(QString, linkAddress);
    QFETCH(QString, linkText);
    QFETCH(bool, complete);
    WCreateHTMLMailing* editor = Editor();
    bool checked = false;
    WhenShown<WHTMLElementContent>([&](WHTMLElementContent* window) {
        const auto& ui = window->ui();
        QVERIFY(!ui.TFImageURL->isEnabled());
        QVERIFY(!ui.TFLinkAddress->isEnabled());
        if (!text.isEmpty()) QTest::keyClicks(ui.TAElementContents, text);
        // The side is chosen before the address is typed, since the address field is disabled
        // until then.
        if (side == u"left") ui.RBImageLeft->click();
        if (side == u"right") ui.RBImageRight->click();
        QCOMPARE(ui.TFImageURL->isEnabled(), side != u"none");
        QCOMPARE(ui.BBImageBorderPlus->isEnabled(), side != u"none");
        if (!imageUrl.isEmpty()) {
            // The field is not empty when it is enabled but already begins with a scheme.
            // Selecting all makes the typed address replace it, where otherwise the scheme would
            // stand there twice.
            ui.TFImageURL->selectAll();
            QTest::keyClicks(ui.TFImageURL, imageUrl);
        }
        if (link) ui.CBAppendLink->click();
        QCOMPARE(ui.PMLinkFont->isEnabled(), link);
        if (!linkAddress.isEmpty()) {
            ui.TFLinkAddress->selectAll();
            QTest::keyClicks(ui.TFLinkAddress, linkAddress);
        }
        if (!linkText.isEmpty()) QTest::keyClicks(ui.TFLinkedText, linkText);
        QCOMPARE(window->Complete(), complete);
        // The button must follow Complete() after each change. A difference would let an
        // unfinished element through or block a finished one.
        QCOMPARE(ui.BBSaveRecord->isEnabled(), complete);
        checked = true;
        App().DataExchange.insert(QStringLiteral("ForcedQuit"), true);
        window->close();
    });
    editor->TBHTMLEditor_Action(ToolbarHTMLEditor::Button::AddContent);
    QVERIFY(checked);
    // A forced quit stores nothing, so the page stays empty even in the rows where the content was
    // complete.
    QCOMPARE(TotalElements(editor->PageContents), 0);
}

// The first half adds a content element and checks what is stored and generated. The second half
// changes the stored element to values the window does not know, reopens it, and discards the
// visit after a change of layout.
void ElementWindowsTest::contentSaveAndReopen() {
    WCreateHTMLMailing* editor = Editor();
    WhenShown<WHTMLElementContent>([&](WHTMLElementContent* window) {
        const auto& ui = window->ui();
        QVERIFY(window->windowTitle().endsWith(QStringLiteral("| Add Content")));
        QTest::keyClicks(ui.TAElementContents, QStringLiteral("Body text"));
        ui.RBImageLeft->click();
        // Typed behind the scheme the field already holds, with no selection before it. The stored
        // address below therefore has the scheme in front.
        QTest::keyClicks(ui.TFImageURL, QStringLiteral("a.example/p.png"));
        // One click raises the border by one step, and it is stored as "1".
        ui.BBImageBorderPlus->click();
        ui.BBSaveRecord->click();
    });
    editor->TBHTMLEditor_Action(ToolbarHTMLEditor::Button::AddContent);
    QVERIFY(editor->FlagUnsavedModifications);
    QVariantMap element = editor->PageContents.value(QStringLiteral("Element1")).toMap();
    QCOMPARE(element.value(QStringLiteral("Type")).toInt(), 10);
    // Takes what follows the first colon, so only the excerpt of the text is compared and not the
    // word before it.
    QCOMPARE(element.value(QStringLiteral("InternalName")).toString().section(u':', 1).trimmed(), QStringLiteral("Body text"));
    QCOMPARE(element.value(QStringLiteral("Image")).toString(), QStringLiteral("left"));
    QCOMPARE(element.value(QStringLiteral("ImageURL")).toString(), QStringLiteral("http://a.example/p.png"));
    QCOMPARE(element.value(QStringLiteral("ImageWidth")).toString(), QStringLiteral("Auto"));
    QCOMPARE(element.value(QStringLiteral("ImageBorder")).toString(), QStringLiteral("1"));
    QCOMPARE(element.value(QStringLiteral("ElementTextFontSize")).toString(), QStringLiteral("12"));
    const QStringList fonts = ElementKit::FontEntries();
    // Helvetica is the font of a new element where the machine has it, otherwise the first font in
    // the list. The test has to make the same choice to pass on either kind of machine.
    QCOMPARE(element.value(QStringLiteral("ElementTextFontType")).toString(),
             fonts.contains(QStringLiteral("Helvetica")) ? QStringLiteral("Helvetica") : fonts.first());
    QCOMPARE(element.value(QStringLiteral("Hyperlink")), QVariant(false));
    QVERIFY(editor->GenerateNow());
    QVERIFY(editor->MailingContents.at(0).contains(QStringLiteral("http://a.example/p.png")));
    // A stored font the menu lacks and an unknown side: the font is kept, no picture shown.
    element.insert(QStringLiteral("ElementTextFontType"), QStringLiteral("Some Stored Font"));
    element.insert(QStringLiteral("Image"), QStringLiteral("sideways"));
    // The element is a copy taken out of the page, so the two changes reach the editor only when
    // it is put back here.
    editor->PageContents.insert(QStringLiteral("Element1"), element);
    // Copied after the unusual values are in, because these too have to survive the discarded
    // visit.
    const QVariantMap before = editor->PageContents;
    Answerer answerer({QStringLiteral("1")});
    WhenShown<WHTMLElementContent>([&](WHTMLElementContent* window) {
        const auto& ui = window->ui();
        QCOMPARE(ui.PMLinkFont->currentText(), QStringLiteral("Some Stored Font"));
        // An unknown side counts as no picture, so the picture field is off and its label grey.
        // Only the display is affected, as the page still holds "sideways" at the end.
        QVERIFY(ui.RBImageNone->isChecked());
        QVERIFY(!ui.TFImageURL->isEnabled());
        QCOMPARE(ui.LImageURL->palette().color(QPalette::WindowText), QColor(160, 160, 160));
        QVERIFY(!window->FlagUnsavedModifications);
        // A layout change through the dialog, then the window discarded: the frame stays.
        AdjustLayout(window->ui().BBAdjustLayout, [](WHTMLElementLayout* dialog) {
            QCOMPARE(dialog->objectName(), QStringLiteral("WHTMLElementContentOptions"));
            dialog->ui().CBDrawElementFrame->click();
        });
        // The change was made in the dialog, yet it marks the window, and so Cancel below asks its
        // question.
        QVERIFY(window->FlagUnsavedModifications);
        ui.BBCancel->click();
    });
    // The result is false because the visit was discarded. The frame is on the page all the same,
    // which the next check confirms.
    QVERIFY(!editor->OpenElementWindow(Content, 1));
    QCOMPARE(editor->PageContents, WithLayoutKept(before, 1, QStringLiteral("ElementFrame"), true));
    // One question in all: saving the layout dialog asked nothing, only the window's Cancel did.
    QCOMPARE(answerer.headlines.size(), 1);
}

// Puts two addresses into the text and one into the picture field, then catches the list handed to
// the window that checks links.
void ElementWindowsTest::contentLinkCheck() {
    WCreateHTMLMailing* editor = Editor();
    QStringList handed;
    WhenShown<WHTMLElementContent>([&](WHTMLElementContent* window) {
        const auto& ui = window->ui();
        // One address has a scheme and the other starts without one, so both ways of writing a
        // link in running text are covered.
        QTest::keyClicks(ui.TAElementContents, QStringLiteral("See http://127.0.0.1:9/a and www.example.invalid"));
        ui.CBAutoDetectLinks->click();
        ui.RBImageRight->click();
        QTest::keyClicks(ui.TFImageURL, QStringLiteral("127.0.0.1:9/p.png"));
        WhenShown<WHTMLValidateLinks>([&](WHTMLValidateLinks* validator) {
            // Copied before the window closes, since the checks run after it and the content
            // window are gone.
            handed = validator->MyHyperlinks;
            validator->close();
        });
        ui.BBValidateLinks->click();
        App().DataExchange.insert(QStringLiteral("ForcedQuit"), true);
        window->close();
    });
    editor->TBHTMLEditor_Action(ToolbarHTMLEditor::Button::AddContent);
    App().DataExchange.remove(QStringLiteral("ForcedQuit"));
    // One picture and two addresses from the text. The list starts with the picture. For the
    // address typed without a scheme only the count is checked, not the form in which it is handed
    // over.
    QCOMPARE(handed.size(), 3);
    QCOMPARE(handed.first(), QStringLiteral("http://127.0.0.1:9/p.png"));
    QVERIFY(handed.contains(QStringLiteral("http://127.0.0.1:9/a")));
}

QTEST_MAIN(ElementWindowsTest)
#include "element_windows_test.moc"
