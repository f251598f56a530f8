// The insert dialogs and the snippets they lead to: defaults and answers of the four
// dialogs, the address completion, the number fields, the exact text inserted into a
// real MyTextArea (with and without a selection), escaping, the limit of 100 and Cancel.
#include "bodyhelpers/BodyBlocks.h"
#include "bodyhelpers/HtmlBodyFunctions.h"
#include "bodyhelpers/NumericField.h"
#include "bodyhelpers/WHTMLInsertImage.h"
#include "bodyhelpers/WHTMLInsertLink.h"
#include "bodyhelpers/WHTMLInsertList.h"
#include "bodyhelpers/WHTMLInsertTable.h"
#include "contenttools/HtmlSnippets.h"
#include "dialogs/WGenericDialogues.h"
#include "platform/Localized.h"
#include "windowing/ControlTable.h"
#include "support/KeptAbove.h"
#include "support/TestHome.h"
#include "support/TextFit.h"
#include "values/ValueForms.h"
#include "widgets/MyTextArea.h"

#include <QApplication>
#include <QMenuBar>
#include <QtTest>
#include <functional>

namespace {
// A mail body form of the template editor's kind: one HTML body in a window.
class BodyForm : public QWidget {
public:
    BodyForm() : m_controls(this, QSize(400, 300)) {
        setObjectName(QStringLiteral("WAddTemplate"));
        ControlTable::Apply(m_controls, {{"TAMessageBodyHTML", "MyTextArea", "window", QRect(0, 0, 400, 300), "LTRB",
                                          "", "", "", 0}});
        BodyBlock block;
        // Possible only after the control table was applied, as Body() looks the text area up
        // among the controls made there.
        block.target = Body();
        // The insert functions find their body through this registration and the form's kind, not
        // through the parent widget handed to them.
        BodyBlocks::Register(block, MailingForm::TemplateEditor);
        resize(400, 300);
    }
    // The name must be the one given in the control table of the constructor.
    MyTextArea* Body() const { return m_controls.Find<MyTextArea>(QStringLiteral("TAMessageBodyHTML")); }

private:
    ControlRegistry m_controls;
};

// The kind under which BodyForm registers its body; with another value the snippets would not
// reach it.
constexpr MailingForm kTarget = MailingForm::TemplateEditor;

template <class Dialog>
void WhenShown(QObject* context, std::function<void(Dialog*)> act) {
    // Has to be called before the insert function, which blocks until its dialog is answered. The
    // timer fires inside the dialog's event loop. act is captured by value, because WhenShown has
    // returned by then.
    QTimer::singleShot(0, context, [act] {
        // While an insert function is waiting, instance() gives the dialog it has opened, so act
        // works on that one.
        Dialog* dialog = Dialog::instance();
        QTRY_VERIFY(dialog->isVisible());
        act(dialog);
    });
}
// Opens a dialog through its body service and presses Escape in one of its fields. The
// dialog is left through Cancel where Escape did not close it, so that the test goes
// on; closedByEscape tells which it was.
template <class Dialog>
bool InsertAfterEscape(QObject* context, QWidget* parent, bool (*insert)(QWidget*, MailingForm),
                       QWidget* (*field)(Dialog*), bool* closedByEscape) {
    *closedByEscape = false;
    // The field is passed as a function, since the dialog does not exist yet when the timer is
    // set.
    WhenShown<Dialog>(context, [field, closedByEscape](Dialog* d) {
        QWidget* target = field(d);
        target->setFocus();
        // The dialog is still asked for its state after this key, so it must not be deleted at the
        // moment it closes.
        QTest::keyClick(target, Qt::Key_Escape);
        *closedByEscape = d->IsClosed();
        if (!*closedByEscape) d->ui().BBCancel->click();
    });
    // Returns what the insert function returned. That is false after the Cancel fallback too, so
    // the caller needs closedByEscape to tell the two apart.
    return insert(parent, kTarget);
}
}  // namespace

class InsertDialogsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // The form is shared by all tests, so each one starts with an empty body.
    void init() { m_form->Body()->clear(); }
    void linkDefaultsAndAnswer();
    void imageDefaultsAndAnswer();
    void tableDefaultsAndAnswer();
    void listDefaultsAndAnswer();
    void verifyUserInput_data();
    void verifyUserInput();
    void numericSteps_data();
    void numericSteps();
    void keyFilterAndRefill();
    void snippetsReplaceTheSelection();
    void fieldsStayApart();
    void limitOfHundred_data();
    void limitOfHundred();
    void emptiedFieldInsertsNothing();
    void cancelLeavesTheBody();
    void escapeCancels();
    // Has to stay the last test: it leaves no body registered for kTarget, and initTestCase()
    // registers m_form only once. A test placed after it would insert into nothing.
    void closedEditorIsNoTarget();

private:
    // Builds the expected snippet text: the lines joined by the program's line end, with one more
    // after the last, as the snippets end with one. Two lines a and b thus give a, line end, b,
    // line end.
    QString Lines(const QStringList& lines) const {
        return lines.join(ValueForms::LineEnd()) + ValueForms::LineEnd();
    }
    // Declared before m_form, so it exists before the form is made and is destroyed after it.
    TestHome m_home;
    std::unique_ptr<BodyForm> m_form;
};

// The form is made here, when the application object exists, and is shown because the dialogs are
// opened as window-modal children of it.
void InsertDialogsTest::initTestCase() {
    m_form = std::make_unique<BodyForm>();
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void InsertDialogsTest::linkDefaultsAndAnswer() {
    // The checks run while InsertHTMLLink below is waiting; the click on Insert at their end is
    // what lets it return.
    WhenShown<WHTMLInsertLink>(this, [this](WHTMLInsertLink* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Ondrelo | HTML Toolbox"));
        QVERIFY(d->findChild<QMenuBar*>(QStringLiteral("MenuBarMain")));
        QCOMPARE(d->windowModality(), Qt::WindowModal);
        QCOMPARE(d->parentWidget(), m_form.get());
        QCOMPARE(KeptAbove(d), d->parentWidget());
        QCOMPARE(d->Form()->size(), QSize(554, 269));
        // The field starts with the bare scheme, which is no address yet, so there is nothing to
        // verify and the button is off.
        QCOMPARE(d->ui().TFLink->text(), QStringLiteral("http://"));
        QVERIFY(!d->ui().BBVerifyLink->isEnabled());
        QCOMPARE(d->ui().CBTarget->count(), 5);
        // The first of the five targets is empty. Left that way, it becomes _self in the answer.
        QCOMPARE(d->ui().CBTarget->currentText(), QString());
        QCOMPARE(d->ui().LHeadline->text(), QStringLiteral("HTML toolbox: Create an <a> HTML tag (external link)"));
        QVERIFY(!d->close());  // no way out but the buttons
        d->ui().BBInsert->click();
    });
    QVERIFY(InsertHTMLLink(m_form.get(), kTarget));
    // The answer holds address, link text, target and title, joined by bars. Fields the user left
    // alone come back as three dots.
    QCOMPARE(HTMLInsertResult(), QStringLiteral("http://|...|_self|..."));
    QCOMPARE(m_form->Body()->toPlainText(),
             Lines({"<a href=\"http://\" target=\"_self\" title=\"...\">...</a>"}));
}

void InsertDialogsTest::imageDefaultsAndAnswer() {
    WhenShown<WHTMLInsertImage>(this, [](WHTMLInsertImage* d) {
        QCOMPARE(d->windowTitle(), QStringLiteral("Ondrelo | HTML Toolbox"));
        QCOMPARE(d->Form()->size(), QSize(554, 269));
        QCOMPARE(d->Fields().height, QStringLiteral("10"));
        d->ui().TFLink->setText(QStringLiteral("pictures/logo.png"));
        // One step of a picture's width is 10, so the default 10 becomes 20.
        d->ui().BBWidthPlus->click();
        d->ui().BBInsert->click();
    });
    QVERIFY(InsertHTMLImage(m_form.get(), kTarget));
    // The order is address, height, width, border and alternative text; height comes before width
    // here as in the tag.
    QCOMPARE(HTMLInsertResult(), QStringLiteral("http://pictures/logo.png|10|20|0|..."));
    QCOMPARE(m_form->Body()->toPlainText(),
             Lines({"<img src=\"http://pictures/logo.png\" height=\"10\" width=\"20\" border=\"0\" alt=\"...\">"}));
}

void InsertDialogsTest::tableDefaultsAndAnswer() {
    WhenShown<WHTMLInsertTable>(this, [](WHTMLInsertTable* d) {
        QCOMPARE(d->Form()->size(), QSize(554, 194));
        QCOMPARE(QStringList({d->Fields().rows, d->Fields().columns, d->Fields().border, d->Fields().cellSpacing,
                              d->Fields().cellPadding}).join(u'|'),
                 QStringLiteral("1|1|0|0|0"));
        // One row becomes two, and the border goes from 0 to 1; with 3 columns typed in, the
        // answer is 2|3|1|0|0.
        d->ui().BBRowsPlus->click();
        d->ui().TFColumns->setText(QStringLiteral("3"));
        d->ui().BBBorderPlus->click();
        d->ui().BBInsert->click();
    });
    QVERIFY(InsertHTMLTable(m_form.get(), kTarget));
    QCOMPARE(HTMLInsertResult(), QStringLiteral("2|3|1|0|0"));
    // Two rows of three cells. A row has an opening tag but no closing one, which HTML allows.
    QCOMPARE(m_form->Body()->toPlainText(),
             Lines({"<table border=\"1\" cellspacing=\"0\" cellpadding=\"0\">", "<tr>", "<td>...</td>", "<td>...</td>",
                    "<td>...</td>", "<tr>", "<td>...</td>", "<td>...</td>", "<td>...</td>", "</table>"}));
    // 0 rows: the table without rows.
    m_form->Body()->clear();
    WhenShown<WHTMLInsertTable>(this, [](WHTMLInsertTable* d) {
        QCOMPARE(d->ui().TFRows->text(), QStringLiteral("1"));  // a new dialog each time
        // A typed 0 is accepted, although the minus button stops at 1.
        d->ui().TFRows->setText(QStringLiteral("0"));
        d->ui().BBInsert->click();
    });
    QVERIFY(InsertHTMLTable(m_form.get(), kTarget));
    QCOMPARE(m_form->Body()->toPlainText(),
             Lines({"<table border=\"0\" cellspacing=\"0\" cellpadding=\"0\">", "</table>"}));
}

void InsertDialogsTest::listDefaultsAndAnswer() {
    WhenShown<WHTMLInsertList>(this, [](WHTMLInsertList* d) {
        QCOMPARE(d->Form()->size(), QSize(554, 128));
        QCOMPARE(d->ui().PMEntries->currentText(), QStringLiteral("Unordered"));
        QCOMPARE(d->ui().TFItems->text(), QStringLiteral("1"));
        d->ui().BBEntriesPlus->click();
        d->ui().BBInsert->click();
    });
    QVERIFY(InsertHTMLList(m_form.get(), kTarget));
    // The kind's index comes first, then the count: 0 for the unordered list, 1 for the ordered
    // one.
    QCOMPARE(HTMLInsertResult(), QStringLiteral("0|2"));
    QCOMPARE(m_form->Body()->toPlainText(), Lines({"<ul>", "<li>...</li>", "<li>...</li>", "</ul>"}));
    m_form->Body()->clear();
    WhenShown<WHTMLInsertList>(this, [](WHTMLInsertList* d) {
        d->ui().PMEntries->setCurrentIndex(1);
        // No items are allowed as well and give an empty list, not a refusal.
        d->ui().TFItems->setText(QStringLiteral("0"));
        d->ui().BBInsert->click();
    });
    QVERIFY(InsertHTMLList(m_form.get(), kTarget));
    QCOMPARE(HTMLInsertResult(), QStringLiteral("1|0"));
    QCOMPARE(m_form->Body()->toPlainText(), Lines({"<ol>", "</ol>"}));
}

void InsertDialogsTest::verifyUserInput_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("image");
    QTest::newRow("empty") << "" << "http://" << "http://";
    QTest::newRow("bare host and path") << "example.org/a" << "http://example.org/a" << "http://example.org/a";
    QTest::newRow("https") << "https://x.org" << "https://x.org" << "https://x.org";
    QTest::newRow("capital scheme") << "HTTP://x.org" << "HTTP://x.org" << "HTTP://x.org";
    QTest::newRow("ftp") << "ftp://x.org/f" << "ftp://x.org/f" << "ftp://x.org/f";
    // Only a link can lead to a mail address, so the image dialog treats this as a bare host and
    // completes it.
    QTest::newRow("mailto") << "mailto:a@x.org" << "mailto:a@x.org" << "http://mailto:a@x.org";
    // Starts with the letters http, but the scheme needs its colon and slashes, so the text is
    // completed.
    QTest::newRow("httpserver") << "httpserver/x" << "http://httpserver/x" << "http://httpserver/x";
    // The address is not trimmed: with the blank in front it does not begin with a scheme.
    QTest::newRow("leading blank") << " http://x" << "http:// http://x" << "http:// http://x";
}

void InsertDialogsTest::verifyUserInput() {
    QFETCH(QString, address);
    QFETCH(QString, link);
    QFETCH(QString, image);
    // The dialog is never shown; VerifyUserInput works on the fields alone.
    std::unique_ptr<WHTMLInsertLink> linkDialog(WHTMLInsertLink::instance());
    linkDialog->ui().TFLink->setText(address);
    linkDialog->ui().TFLinkText->setText(QStringLiteral("  "));  // blanks are text
    linkDialog->ui().CBTarget->setEditText(QStringLiteral("frame1"));
    linkDialog->VerifyUserInput();
    QCOMPARE(linkDialog->ui().TFLink->text(), link);
    QCOMPARE(linkDialog->ui().TFLinkText->text(), QStringLiteral("  "));
    QCOMPARE(linkDialog->ui().CBTarget->currentText(), QStringLiteral("frame1"));
    // This field was not touched and still counts as filled, with the three dots as its text.
    QCOMPARE(linkDialog->ui().TFTitle->text(), QStringLiteral("..."));
    std::unique_ptr<WHTMLInsertImage> imageDialog(WHTMLInsertImage::instance());
    imageDialog->ui().TFLink->setText(address);
    imageDialog->VerifyUserInput();
    QCOMPARE(imageDialog->ui().TFLink->text(), image);
    QCOMPARE(imageDialog->ui().TFAltText->text(), QStringLiteral("..."));
}

// Plus and minus go by 10 for a picture's height and width and by 1 elsewhere. Minus does nothing
// where a step would pass the field's lower end, and plus does nothing at or above the upper end,
// if the field has one. A step that is not taken leaves the text as typed.
void InsertDialogsTest::numericSteps_data() {
    QTest::addColumn<QString>("field");  // dialog.field
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("clicks");  // + and -
    QTest::addColumn<QString>("result");
    QTest::newRow("height 10 minus") << "image.Height" << "10" << "-" << "10";
    QTest::newRow("height plus minus") << "image.Height" << "10" << "+-" << "10";
    // 35, 25, 15, 5: the fourth click would go below zero and is not taken.
    QTest::newRow("width 35 down") << "image.Width" << "35" << "----" << "5";
    QTest::newRow("width no maximum") << "image.Width" << "9995" << "+" << "10005";
    QTest::newRow("image border to 0") << "image.Border" << "1" << "--" << "0";
    QTest::newRow("height pasted text") << "image.Height" << "abc" << "-" << "abc";
    // Text that is no number counts as 0 for plus, giving 10; minus in the row above leaves it
    // alone.
    QTest::newRow("height pasted text plus") << "image.Height" << "abc" << "+" << "10";
    QTest::newRow("rows stop at 1") << "table.Rows" << "3" << "---" << "1";
    // A step that is taken writes the plain number: 007 becomes 8. The next row's minus is not
    // taken, so 01 keeps its zero.
    QTest::newRow("rows leading zeros") << "table.Rows" << "007" << "+" << "8";
    QTest::newRow("rows 01 minus") << "table.Rows" << "01" << "-" << "01";
    // Fractions keep their part: 2.5, 1.5, 0.5. The third click is not taken, as 0.5 is not above
    // 1.
    QTest::newRow("rows fraction") << "table.Rows" << "2.5" << "---" << "0.5";
    QTest::newRow("rows stop at 100") << "table.Rows" << "99" << "+++" << "100";
    // A typed value above the limit is neither raised nor brought down by plus; only Insert holds
    // it to 100.
    QTest::newRow("columns typed 150 plus") << "table.Columns" << "150" << "+" << "150";
    QTest::newRow("table border") << "table.Border" << "1" << "--+" << "1";
    // Minus does not go further below zero, so -3 stays, and plus then gives -2.
    QTest::newRow("table border negative") << "table.Border" << "-3" << "-+" << "-2";
    QTest::newRow("padding fraction") << "table.CellPadding" << "0.5" << "-" << "0.5";
    QTest::newRow("padding pasted plus") << "table.CellPadding" << "abc" << "+" << "1";
    QTest::newRow("items stop at 100") << "list.Entries" << "100" << "+" << "100";
    QTest::newRow("items 0 minus") << "list.Entries" << "0" << "-+" << "1";
}

void InsertDialogsTest::numericSteps() {
    QFETCH(QString, field);
    QFETCH(QString, start);
    QFETCH(QString, clicks);
    QFETCH(QString, result);
    // Splits at the first point: image.Height gives the dialog image and the name Height.
    const QString dialogName = field.section(u'.', 0, 0);
    const QString name = field.section(u'.', 1);
    // The casts give the three branches one common type, which the conditional operator needs.
    std::unique_ptr<QWidget> dialog(dialogName == u"image"   ? static_cast<QWidget*>(WHTMLInsertImage::instance())
                                    : dialogName == u"table" ? static_cast<QWidget*>(WHTMLInsertTable::instance())
                                                             : static_cast<QWidget*>(WHTMLInsertList::instance()));
    // The name leads to the field and both buttons: Height to TFHeight, BBHeightPlus and
    // BBHeightMinus. The list is the exception, with TFItems beside BBEntriesPlus.
    const QString fieldName = name == u"Entries" ? QStringLiteral("TFItems") : QStringLiteral("TF") + name;
    auto* text = dialog->findChild<TextField*>(fieldName);
    auto* plus = dialog->findChild<BevelButton*>(QStringLiteral("BB") + name + QStringLiteral("Plus"));
    auto* minus = dialog->findChild<BevelButton*>(QStringLiteral("BB") + name + QStringLiteral("Minus"));
    QVERIFY(text && plus && minus);
    text->setText(start);
    // Clicks in the order of the characters, so +- steps up first and then down.
    for (const QChar click : clicks) (click == u'+' ? plus : minus)->click();
    QCOMPARE(text->text(), result);
}

void InsertDialogsTest::keyFilterAndRefill() {
    std::unique_ptr<WHTMLInsertImage> image(WHTMLInsertImage::instance());
    std::unique_ptr<WHTMLInsertTable> table(WHTMLInsertTable::instance());
    image->show();
    table->show();
    struct Case {
        TextField* field;
        // What the field shows after its last character was deleted by a key.
        const char* refill;
    };
    // The refill is not always the default: a picture's border starts at 0 but is refilled with 1,
    // while the table's border is refilled with 0.
    for (const Case& c : {Case{image->ui().TFHeight, "1"}, Case{image->ui().TFWidth, "1"},
                          Case{image->ui().TFBorder, "1"}, Case{table->ui().TFRows, "1"},
                          Case{table->ui().TFColumns, "1"}, Case{table->ui().TFBorder, "0"},
                          Case{table->ui().TFCellSpacing, "0"}, Case{table->ui().TFCellPadding, "0"}}) {
        c.field->setText(QStringLiteral("4"));
        c.field->setFocus();
        // Puts the cursor at the end without a selection, so the digits typed next are added to
        // the 4 and do not replace it.
        c.field->end(false);
        QTest::keyClicks(c.field, QStringLiteral("a -.,+x"));  // swallowed
        QCOMPARE(c.field->text(), QStringLiteral("4"));
        QTest::keyClicks(c.field, QStringLiteral("07"));
        QCOMPARE(c.field->text(), QStringLiteral("407"));
        // From the end of 407 the cursor moves before the 7, and Backspace then takes the 0,
        // leaving 47.
        QTest::keyClick(c.field, Qt::Key_Left);
        QTest::keyClick(c.field, Qt::Key_Backspace);
        QCOMPARE(c.field->text(), QStringLiteral("47"));
        // The cursor stands between 4 and 7: Delete takes the 7 and Backspace the 4, and the
        // release of that last key brings the refill.
        QTest::keyClick(c.field, Qt::Key_Delete);
        QTest::keyClick(c.field, Qt::Key_Backspace);
        QCOMPARE(c.field->text(), QLatin1String(c.refill));  // emptied, refilled on release
    }
    // What the filter lets through, by key: digits, the deleting and arrow keys, the
    // edit menu's shortcuts, the focus keys and Escape (the dialog's Cancel); no sign,
    // point, blank or letter.
    struct Key {
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* text;
        bool passes;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    for (const Key& k : {Key{Qt::Key_7, none, "7", true}, Key{Qt::Key_Up, none, "", true},
                         Key{Qt::Key_Tab, none, "\t", true}, Key{Qt::Key_V, Qt::ControlModifier, "\x16", true},
                         Key{Qt::Key_Minus, none, "-", false}, Key{Qt::Key_Return, none, "\r", false},
                         Key{Qt::Key_Escape, none, "\x1b", true}, Key{Qt::Key_A, none, "a", false}}) {
        // The filter is asked directly with a made-up event, so keys that would move the focus or
        // close the dialog can be tried without doing so.
        const QKeyEvent event(QEvent::KeyPress, k.key, k.modifiers, QString::fromLatin1(k.text));
        QCOMPARE(NumericField::KeyPasses(&event), k.passes);
    }
    // A result of the address check disappears with every change of a number field.
    image->ui().STVerifyLinkResult1->setText(QStringLiteral("result"));
    // The plus button changes the number through the program and not by typing, and that has to
    // clear the result as well.
    image->ui().BBHeightPlus->click();
    QCOMPARE(image->ui().STVerifyLinkResult1->text(), QString());
    // An emptied result line stands in red, not in the green of a successful check.
    QCOMPARE(image->ui().STVerifyLinkResult1->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

void InsertDialogsTest::snippetsReplaceTheSelection() {
    MyTextArea* body = m_form->Body();
    body->setPlainText(QStringLiteral("before SELECTED after"));
    QTextCursor cursor = body->textCursor();
    // "before " has 7 characters and SELECTED has 8, so the selection runs from 7 to 15. The
    // second call keeps the anchor at 7.
    cursor.setPosition(7);
    cursor.setPosition(15, QTextCursor::KeepAnchor);
    // textCursor() returns a copy, so the selection takes effect in the text area only when it is
    // set back.
    body->setTextCursor(cursor);
    WhenShown<WHTMLInsertList>(this, [](WHTMLInsertList* d) { d->ui().BBInsert->click(); });
    QVERIFY(InsertHTMLList(m_form.get(), kTarget));
    // The snippet takes the place of the selected word alone. The blanks on both sides stay, the
    // second one now after the snippet's last line end.
    QCOMPARE(body->toPlainText(), QStringLiteral("before ") + Lines({"<ul>", "<li>...</li>", "</ul>"}) + " after");
    // Without a selection: at the cursor.
    cursor.setPosition(0);
    // Moving the cursor without keeping the anchor has dropped the selection, so the next snippet
    // is put in at the very start.
    body->setTextCursor(cursor);
    WhenShown<WHTMLInsertLink>(this, [](WHTMLInsertLink* d) {
        d->ui().TFLink->setText(QStringLiteral("https://x.org"));
        d->ui().TFLinkText->setText(QStringLiteral("X"));
        // Entry 3 is _blank, as the expected tag shows.
        d->ui().CBTarget->setCurrentIndex(3);
        d->ui().TFTitle->setText(QStringLiteral("T"));
        d->ui().BBInsert->click();
    });
    QVERIFY(InsertHTMLLink(m_form.get(), kTarget));
    // Only the start is compared, since the list from the first half still follows.
    QVERIFY(body->toPlainText().startsWith(
        Lines({"<a href=\"https://x.org\" target=\"_blank\" title=\"T\">X</a>"}) + QStringLiteral("before <ul>")));
}

void InsertDialogsTest::fieldsStayApart() {
    WhenShown<WHTMLInsertImage>(this, [](WHTMLInsertImage* d) {
        d->ui().TFLink->setText(QStringLiteral("http://x.org/a.png?b=1&c=2"));
        // The bar is also what separates the fields of the answer. Reading the answer back by its
        // bars would cut this text in two, so the snippet must be made from the separate fields.
        d->ui().TFAltText->setText(QStringLiteral("A|B \"quoted\""));
        d->ui().BBInsert->click();
    });
    QVERIFY(InsertHTMLImage(m_form.get(), kTarget));
    // The answer keeps what the user typed; only the inserted tag has the ampersand and the quotes
    // escaped.
    QCOMPARE(HTMLInsertResult(), QStringLiteral("http://x.org/a.png?b=1&c=2|10|10|0|A|B \"quoted\""));
    QCOMPARE(m_form->Body()->toPlainText(),
             Lines({"<img src=\"http://x.org/a.png?b=1&amp;c=2\" height=\"10\" width=\"10\" border=\"0\" "
                    "alt=\"A|B &quot;quoted&quot;\">"}));
    m_form->Body()->clear();
    WhenShown<WHTMLInsertLink>(this, [](WHTMLInsertLink* d) {
        d->ui().TFLink->setText(QStringLiteral("http://x.org"));
        // The link text may itself be HTML and is inserted as typed. In the title only the quotes
        // are escaped, since they would end the attribute; its angle brackets stay.
        d->ui().TFLinkText->setText(QStringLiteral("<b>a|b</b>"));
        d->ui().TFTitle->setText(QStringLiteral("Say \"hi\" | <now>"));
        d->ui().BBInsert->click();
    });
    QVERIFY(InsertHTMLLink(m_form.get(), kTarget));
    QCOMPARE(m_form->Body()->toPlainText(),
             Lines({"<a href=\"http://x.org\" target=\"_self\" title=\"Say &quot;hi&quot; | <now>\">"
                    "<b>a|b</b></a>"}));
}

// A count above 100 is set to 100 and a note says so; the dialog stays open on the field,
// and its Insert then makes what it shows.
void InsertDialogsTest::limitOfHundred_data() {
    QTest::addColumn<bool>("table");
    QTest::addColumn<QString>("first");  // rows, or the list's items
    QTest::addColumn<QString>("second");  // columns
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("shown");  // the fields after the Insert that was held; empty: none held
    QTest::addColumn<int>("made");  // <tr> or <li> inserted
    QTest::addColumn<int>("cells");
    // Rows times columns gives the cells: 150 rows are held to 100, and with 2 columns that makes
    // 200.
    QTest::newRow("150 rows") << true << "150" << "2" << "en" << "100|2" << 100 << 200;
    // A number of 300 nines fits no integer type, yet it has to end at 100 like any other count
    // that is too high. Both fields are over the limit here, and still a single note is expected.
    QTest::newRow("300-digit rows, 150 columns") << true << QString(300, u'9') << "150" << "en" << "100|100" << 100
                                                 << 10000;  // the count once froze the program
    QTest::newRow("150 columns, German") << true << "3" << "150" << "de" << "3|100" << 3 << 300;
    // Exactly 100 is still allowed, so no note comes and the column for the held fields is empty.
    QTest::newRow("100 rows and columns") << true << "100" << "100" << "en" << "" << 100 << 10000;
    QTest::newRow("150 items") << false << "150" << "" << "en" << "100" << 100 << 0;
    QTest::newRow("250 items, German") << false << "250" << "" << "de" << "100" << 100 << 0;
    QTest::newRow("100 items") << false << "100" << "" << "en" << "" << 100 << 0;
}

void InsertDialogsTest::limitOfHundred() {
    QFETCH(bool, table);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, language);
    QFETCH(QString, shown);
    QFETCH(int, made);
    QFETCH(int, cells);
    if (language == u"de") QVERIFY(InstallTranslations("de") > 0);
    // Taken after the translation was installed, so that it is in the language the note will use.
    const QString headline = table ? WHTMLInsertTable::SayMostHeadline() : WHTMLInsertList::SayMostHeadline();
    struct Note {
        QString headline, message;
        QStringList misfits;
        int count = 0;
    } note;
    // Answers each one-button note as it shows, keeping what the last one said.
    QTimer answerer;
    // The note opens inside the click on Insert, which does not return before it is answered. The
    // timer keeps firing in the note's event loop and can answer it from there.
    connect(&answerer, &QTimer::timeout, this, [&note] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* shownNote = qobject_cast<WGenericOneButtonDialogue*>(widget);
            // A note already closed may still be listed for a while and must not be counted twice.
            if (!shownNote || !shownNote->isVisible() || shownNote->IsClosed()) continue;
            // Read before the click below closes the note; the new count is worked out from the
            // old record before that is overwritten.
            note = {shownNote->ui().LHeadline->text(), shownNote->ui().LMessage->text(), TextFit::Misfits(shownNote),
                    note.count + 1};
            shownNote->ui().BBAction->click();
            return;
        }
    });
    answerer.start(10);
    QString fieldsAfterNote;
    bool stayedOpen = false;
    // Fills the counts and presses Insert, then a second time if a note held the first press.
    // counts has one field for the list and two for the table.
    const auto act = [&](InsertDialog* dialog, QList<QLineEdit*> counts, QAbstractButton* insert) {
        counts[0]->setText(first);
        if (counts.size() > 1) counts[1]->setText(second);
        insert->click();  // held: returns once the note is answered
        // No note means the first Insert was accepted and the dialog is done, so there is nothing
        // left to press.
        if (note.count == 0) return;
        QStringList texts;
        for (const QLineEdit* count : counts) texts << count->text();
        // Joined like the expected column: 150 rows and 2 columns read 100|2 after the note.
        fieldsAfterNote = texts.join(u'|');
        stayedOpen = dialog->isVisible() && !dialog->IsClosed();
        // The fields now hold allowed counts, so this Insert goes through and the insert function
        // returns.
        insert->click();
    };
    bool inserted = false;
    if (table) {
        // Capturing by reference is fine, because InsertHTMLTable below returns only after this
        // function has run.
        WhenShown<WHTMLInsertTable>(this, [&](WHTMLInsertTable* d) {
            act(d, {d->ui().TFRows, d->ui().TFColumns}, d->ui().BBInsert);
        });
        inserted = InsertHTMLTable(m_form.get(), kTarget);
    } else {
        WhenShown<WHTMLInsertList>(this, [&](WHTMLInsertList* d) { act(d, {d->ui().TFItems}, d->ui().BBInsert); });
        inserted = InsertHTMLList(m_form.get(), kTarget);
    }
    // The timer and the translation are ended before the first check: a failed check leaves the
    // test at once and would pass the German texts on to the next one.
    answerer.stop();
    RemoveTranslations();
    QVERIFY(inserted);
    const QString body = m_form->Body()->toPlainText();
    QCOMPARE(body.count(table ? QStringLiteral("<tr>") : QStringLiteral("<li>")), made);
    QCOMPARE(body.count(QStringLiteral("<td>")), cells);
    // At most one note: the second Insert must not raise another.
    QCOMPARE(note.count, shown.isEmpty() ? 0 : 1);
    if (shown.isEmpty()) return;
    QCOMPARE(fieldsAfterNote, shown);
    QVERIFY(stayedOpen);
    QVERIFY2(note.message.contains(u"100"), qPrintable(note.message));
    QCOMPARE(note.headline, headline);  // in the language of the dialog
    QCOMPARE(note.misfits, QStringList());
}

void InsertDialogsTest::emptiedFieldInsertsNothing() {
    m_form->Body()->setPlainText(QStringLiteral("kept"));
    WhenShown<WHTMLInsertTable>(this, [](WHTMLInsertTable* d) {
        // The refill comes with the release of a key, so the field stays empty up to the click on
        // Insert.
        d->ui().TFColumns->clear();  // cut with the mouse: no key released
        d->ui().BBInsert->click();
    });
    // Insert was pressed, but with a count missing the function reports false, as after Cancel,
    // and leaves the answer empty.
    QVERIFY(!InsertHTMLTable(m_form.get(), kTarget));
    QCOMPARE(HTMLInsertResult(), QString());
    WhenShown<WHTMLInsertList>(this, [](WHTMLInsertList* d) {
        d->ui().TFItems->clear();
        d->ui().BBInsert->click();
    });
    QVERIFY(!InsertHTMLList(m_form.get(), kTarget));
    QCOMPARE(m_form->Body()->toPlainText(), QStringLiteral("kept"));
}

void InsertDialogsTest::cancelLeavesTheBody() {
    m_form->Body()->setPlainText(QStringLiteral("kept"));
    // Everything is selected, so even an empty insertion would show by removing the text.
    m_form->Body()->selectAll();
    WhenShown<WHTMLInsertImage>(this, [](WHTMLInsertImage* d) { d->ui().BBCancel->click(); });
    QVERIFY(!InsertHTMLImage(m_form.get(), kTarget));
    WhenShown<WHTMLInsertLink>(this, [](WHTMLInsertLink* d) {
        // An address already typed must not turn up in the answer after Cancel.
        d->ui().TFLink->setText(QStringLiteral("http://x.org"));
        d->ui().BBCancel->click();
    });
    QVERIFY(!InsertHTMLLink(m_form.get(), kTarget));
    WhenShown<WHTMLInsertTable>(this, [](WHTMLInsertTable* d) { d->ui().BBCancel->click(); });
    QVERIFY(!InsertHTMLTable(m_form.get(), kTarget));
    WhenShown<WHTMLInsertList>(this, [](WHTMLInsertList* d) { d->ui().BBCancel->click(); });
    QVERIFY(!InsertHTMLList(m_form.get(), kTarget));
    QCOMPARE(HTMLInsertResult(), QString());
    QCOMPARE(m_form->Body()->toPlainText(), QStringLiteral("kept"));
}

// Escape leaves each dialog as its Cancel does, whether a plain field or a number field
// has the focus: nothing is inserted and the answer is emptied.
void InsertDialogsTest::escapeCancels() {
    m_form->Body()->setPlainText(QStringLiteral("kept"));
    m_form->Body()->selectAll();
    QWidget* form = m_form.get();
    struct Case {
        const char* where;
        // Takes the place to note whether Escape closed the dialog, and returns what the insert
        // function returned.
        std::function<bool(bool*)> run;
    };
    // The dialog of the kind, Escape pressed in the field.
    const auto in = [this, form](auto field, bool (*insert)(QWidget*, MailingForm)) {
        // Captures the function pointers by value, because the result is kept in the table of
        // cases and run later.
        return [this, form, field, insert](bool* closed) { return InsertAfterEscape(this, form, insert, field, closed); };
    };
    // The plus before each lambda turns it into a plain function pointer. InsertAfterEscape needs
    // that to deduce the kind of dialog from the parameter.
    const Case cases[] = {
        {"image, address", in(+[](WHTMLInsertImage* d) -> QWidget* { return d->ui().TFLink; }, &InsertHTMLImage)},
        {"image, height", in(+[](WHTMLInsertImage* d) -> QWidget* { return d->ui().TFHeight; }, &InsertHTMLImage)},
        {"table, rows", in(+[](WHTMLInsertTable* d) -> QWidget* { return d->ui().TFRows; }, &InsertHTMLTable)},
        {"table, cell padding",
         in(+[](WHTMLInsertTable* d) -> QWidget* { return d->ui().TFCellPadding; }, &InsertHTMLTable)},
        {"link, title", in(+[](WHTMLInsertLink* d) -> QWidget* { return d->ui().TFTitle; }, &InsertHTMLLink)},
        {"list, items", in(+[](WHTMLInsertList* d) -> QWidget* { return d->ui().TFItems; }, &InsertHTMLList)},
    };
    for (const Case& c : cases) {
        bool closed = false;
        // False alone does not prove that Escape worked, as the Cancel fallback gives the same
        // result; the next line checks that.
        QVERIFY2(!c.run(&closed), c.where);
        QVERIFY2(closed, c.where);
        QCOMPARE(HTMLInsertResult(), QString());
        QCOMPARE(m_form->Body()->toPlainText(), QStringLiteral("kept"));
    }
}

void InsertDialogsTest::closedEditorIsNoTarget() {
    // This second form registers under the same kind and takes the place of m_form as the target.
    auto* editor = new BodyForm;
    editor->show();
    QCOMPARE(BodyBlocks::Target(kTarget), editor->Body());
    delete editor;  // an editor that closes
    // The target becomes null when the editor is deleted; it does not fall back to the form
    // registered before.
    QVERIFY(!BodyBlocks::Target(kTarget));
    WhenShown<WHTMLInsertList>(this, [](WHTMLInsertList* d) { d->ui().BBInsert->click(); });
    QVERIFY(InsertHTMLList(m_form.get(), kTarget));  // a snippet was built, but reaches no body
    // m_form was only the parent of the dialog here. Its body stays empty, since a newer
    // registration had replaced it.
    QCOMPARE(m_form->Body()->toPlainText(), QString());
}

QTEST_MAIN(InsertDialogsTest)
#include "insert_dialogs_test.moc"
