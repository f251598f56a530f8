// The conditional statement assistant in a real window, run against both owners of one:
// the content windows' and the HTML editor's. The form's states and the exact block it
// writes, each Ready block evaluated for two recipients, the enabling rules, the token
// menus of the text modules, Copy/Insert/Close, the resize rule, which assistant a
// caller gets, and German captions over an English block.
#include "contentwindows/WConditionalStatementTool.h"
#include "htmleditorwindows/WHTMLConditionalStatementTool.h"
#include "mail/ConditionalStatements.h"
#include "mail/Placeholders.h"
#include "platform/Localized.h"
#include "support/KeptAbove.h"
#include "support/TestHome.h"
#include "widgets/Controls.h"

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMetaType>
#include <QPointer>
#include <QTimer>
#include <QtTest>

namespace {
// A row of the form: the operator and connector are row numbers (-1: none chosen).
struct FormRow {
    // The tags are matched by their token text, unlike the operators and the connector. An empty
    // text means that no placeholder is chosen.
    QString tag1;
    int op1 = -1;
    QString value1;
    // Zero is the row None, so a row that leaves the connector out describes a form with one
    // condition.
    int connector = 0;
    QString tag2;
    int op2 = -1;
    QString value2;
    QString statement1;
    QString statement2;
};
}  // namespace
Q_DECLARE_METATYPE(FormRow)

namespace {
// The values are the row numbers of both operator pop-ups and go straight into setCurrentIndex.
// IsEmpty is 6, the row openedForm expects to read "is empty". A new operator has to be added here
// at the same position as in the pop-up.
enum { Contains, NotContains, Equal, NotEqual, Greater, Less, IsEmpty, IsNotEmpty, Regex };
// These are the rows of the connector pop-up in their order, with None as the row chosen on
// opening.
enum { None, And, Or, Xor };

// findText gives -1 for a text that is not in the list, the same as for an empty one. A mistyped
// token in a row thus leaves the pop-up without a choice, and the case fails as Incomplete rather
// than with an error here.
void Choose(PopupMenu* popup, const QString& text) { popup->setCurrentIndex(text.isEmpty() ? -1 : popup->findText(text)); }

// Fills the form as a user would, in the order of the form.
template <class Assistant>
void Fill(Assistant* w, const FormRow& f) {
    // Both owners' windows offer controls of the same names, which is why one template can fill
    // either of them.
    const auto& ui = w->ui();
    Choose(ui.PMCommandTag1, f.tag1);
    ui.PMOperator1->setCurrentIndex(f.op1);
    // setText would also write into a disabled field, so the check keeps to what a user could
    // type. The operator has to be chosen first, as IsEmpty and IsNotEmpty disable the field.
    if (ui.TFConditionValue1->isEnabled()) ui.TFConditionValue1->setText(f.value1);
    // The connector comes before the second condition because its choice enables the controls
    // below. With None the tag and operator of the second condition are skipped, whatever the row
    // holds.
    ui.PMLogicalConnector->setCurrentIndex(f.connector);
    if (ui.PMCommandTag2->isEnabled()) Choose(ui.PMCommandTag2, f.tag2);
    if (ui.PMOperator2->isEnabled()) ui.PMOperator2->setCurrentIndex(f.op2);
    // This depends on the second operator chosen just above: with IsEmpty the field is disabled
    // and value2 is not entered.
    if (ui.TFConditionValue2->isEnabled()) ui.TFConditionValue2->setText(f.value2);
    ui.TAStatement1->setPlainText(f.statement1);
    ui.TAStatement2->setPlainText(f.statement2);
}

// Builds the values the evaluator works with. The loop gives the data tokens an empty value, and
// the four tokens the rows use are set after it, since the loop would otherwise blank them again.
PlaceholderValues Recipient(const QString& first, const QString& last, const QString& language, const QString& field1) {
    PlaceholderValues values;
    for (const QString& token : GetDataPlaceholders()) values.Set(token, QString());
    values.Set(QStringLiteral("<.FirstName>"), first);
    values.Set(QStringLiteral("<.LastName>"), last);
    values.Set(QStringLiteral("<.Language>"), language);
    values.Set(QStringLiteral("<.CustomField1>"), field1);
    return values;
}

// The status line is grey for an incomplete form, blue for a ready one and red for a refused one.
const QColor kGrey(96, 96, 96), kBlue(22, 62, 255), kRed(255, 0, 0);
}  // namespace

namespace {
// Where the form's controls lie at the designed size (form coordinates); the owners'
// forms differ in width only.
struct DesignedForm {
    // The width at which the other numbers hold. resizeRule takes the difference between 1000 and
    // this width as the amount by which fields grow and buttons move.
    int width;
    int statementWidth;  // TAStatement1, TAStatement2
    int value1Width;
    int value2Width;
    int insertLeft;  // BBInsertCommandBlock
    int closeLeft;   // BBClose
};

// What differs between the two owners: the window class, how an assistant is asked
// for, and the designed form.
struct ContentOwner {
    using Window = WConditionalStatementTool;
    static Window* Instance() { return Window::instance(); }
    static constexpr bool kOnePerCaller = false;  // one assistant for the whole program
    // Each number is 50 more than its counterpart in HtmlEditorOwner, as the whole difference in
    // width goes into the stretching fields and the moving buttons.
    static constexpr DesignedForm kForm{900, 852, 350, 241, 524, 736};
};

struct HtmlEditorOwner {
    using Window = WHTMLConditionalStatementTool;
    // The caller is null throughout, so repeated calls within a case ask for the same assistant.
    // closeReturnsNothing depends on that when it deletes the one it has just looked at.
    static Window* Instance() { return Window::instance(nullptr); }
    // Read at compile time in whichAssistantACallerGets, where the two owners need calls with
    // different arguments.
    static constexpr bool kOnePerCaller = true;  // each element window has its own
    static constexpr DesignedForm kForm{850, 802, 300, 191, 474, 686};
};

// A data table holds values, not types, so the global rows carry this enum and ForOwner turns it
// back into an owner type.
enum class Owner { ContentWindows, HtmlEditor };
}  // namespace
Q_DECLARE_METATYPE(Owner)

namespace {
// Runs a case against the assistant of the owner of the current global row.
template <class Case>
void ForOwner(Case&& run) {
    // The case is a generic lambda and is compiled for both owners, whichever row runs. A failing
    // QCOMPARE or QVERIFY inside it leaves the lambda, not the test function, so checks belong
    // inside the lambda and not after the call to ForOwner.
    QFETCH_GLOBAL(Owner, owner);
    if (owner == Owner::ContentWindows)
        run(ContentOwner{});
    else
        run(HtmlEditorOwner{});
}
}  // namespace

// Each case asks its owner for an assistant, fills the form through the real controls and reads
// the result from the window, the clipboard or the return value of ShowMe. The assistant is shared
// state that outlives a single call, so init and cleanup reset the clipboard and the window around
// every case.
class ConditionalAssistantTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase_data();
    void init();
    void cleanup();
    void openedForm();
    void formStates_data();
    void formStates();
    void valueFieldFollowsTheOperator();
    void secondConditionFollowsTheConnector();
    void tokenMenusOfTheTextModules();
    void copyInsertAndClose();
    void closeReturnsNothing();
    void resizeRule();
    void whichAssistantACallerGets();
    void germanCaptionsEnglishBlock();

private:
    template <class OwnerKind>
    typename OwnerKind::Window* Open(OwnerKind);
    TestHome m_home;
    // A QPointer turns null when the window is deleted, as happens after ShowMe has returned. The
    // delete in cleanup then does nothing instead of freeing the window twice.
    QPointer<ConditionalAssistant> m_window;
};

template <class OwnerKind>
typename OwnerKind::Window* ConditionalAssistantTest::Open(OwnerKind) {
    typename OwnerKind::Window* w = OwnerKind::Instance();
    // Remembered before anything is checked, so cleanup removes the window even when a check ends
    // the case early.
    m_window = w;
    w->show();
    return w;
}

// Every case runs once per owner.
void ConditionalAssistantTest::initTestCase_data() {
    // Global data multiplies with a case's own rows: formStates runs its whole table once for the
    // content windows and once for the HTML editor.
    QTest::addColumn<Owner>("owner");
    QTest::newRow("content windows") << Owner::ContentWindows;
    QTest::newRow("HTML editor") << Owner::HtmlEditor;
}

// Text found on the clipboard later in a case must have been put there by that case.
void ConditionalAssistantTest::init() { QGuiApplication::clipboard()->clear(); }

void ConditionalAssistantTest::cleanup() {
    // Without this the next Instance call could return the same window, with the entries of the
    // finished case still in it.
    delete m_window;
}

void ConditionalAssistantTest::openedForm() {
    ForOwner([this](auto owner) {
        using Window = typename decltype(owner)::Window;
        Window* w = Open(owner);
        const auto& ui = w->ui();
        QCOMPARE(w->windowTitle(), QStringLiteral("Ondrelo | Conditional Statement Assistant"));
        QVERIFY(w->template findChild<QMenuBar*>(QStringLiteral("MenuBarMain"))->actions().size() >= 6);
        // 28 data tokens, a separator and nothing after it; nothing chosen.
        QCOMPARE(ui.PMCommandTag1->count(), 29);
        QCOMPARE(ui.PMCommandTag1->itemText(0), QStringLiteral("<.EMailAddress>"));
        QCOMPARE(ui.PMCommandTag1->itemText(27), QStringLiteral("<.CouponCode>"));
        // QComboBox marks a separator by this accessible description. Row 28 is the last of the
        // 29, so the list ends with the line.
        QVERIFY(ui.PMCommandTag1->itemData(28, Qt::AccessibleDescriptionRole).toString() == u"separator");
        QCOMPARE(ui.PMCommandTag1->currentIndex(), -1);
        QCOMPARE(ui.PMCommandTag2->count(), 29);
        QCOMPARE(ui.PMOperator1->count(), 9);
        QCOMPARE(ui.PMOperator1->itemText(6), QStringLiteral("is empty"));
        QCOMPARE(ui.PMOperator1->currentIndex(), -1);
        QCOMPARE(ui.PMLogicalConnector->currentText(), QStringLiteral("None"));
        // The connector stands at None, which keeps the whole second condition disabled.
        QVERIFY(!ui.PMCommandTag2->isEnabled() && !ui.PMOperator2->isEnabled() && !ui.TFConditionValue2->isEnabled());
        QVERIFY(!ui.BBCopyCommandBlock->isEnabled() && !ui.BBInsertCommandBlock->isEnabled());
        // A form just opened shows the same text and colour as one that is partly filled, as
        // formStates expects for Incomplete.
        QCOMPARE(ui.STStatus->text(), Window::SayInfoStart());
        QCOMPARE(ui.STStatus->palette().color(QPalette::WindowText), kGrey);
    });
}

// One row holds a form, the state it must reach, the block it must write and what the two
// recipients get from that block. The last three stay empty for Incomplete and Refused, where
// formStates stops before it reads them.
void ConditionalAssistantTest::formStates_data() {
    QTest::addColumn<FormRow>("form");
    // The state is kept as an int and FormState is cast to match.
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("forAnna");  // Anna, no surname, English, custom field "x"
    QTest::addColumn<QString>("forBob");   // Bob Smith, German, empty custom field
    const int ready = int(ConditionalBlock::State::Ready), incomplete = int(ConditionalBlock::State::Incomplete),
              refused = int(ConditionalBlock::State::Refused);
    const QString tagFirst = QStringLiteral("<.FirstName>"), tagLast = QStringLiteral("<.LastName>");
    const QString tagLanguage = QStringLiteral("<.Language>"), tagField = QStringLiteral("<.CustomField1>");

    // Bob fails the condition and there is no ELSE, yet a line end is left over: it is the one
    // behind </IF>, which is outside the block. The line ends next to the branch do not appear in
    // Anna's result.
    QTest::newRow("one condition, no ELSE")
        << FormRow{tagFirst, Equal, "Anna", None, {}, -1, {}, "Hello Anna", {}} << ready
        << "<IF <.FirstName> EQUAL \"Anna\" THEN>\nHello Anna\n</IF>\n" << "Hello Anna\n" << "\n";
    // The operator takes no value from the form; the block gets "TRUE" in its place.
    QTest::newRow("one condition with ELSE, is empty")
        << FormRow{tagLast, IsEmpty, {}, None, {}, -1, {}, "Dear reader", "Dear Mr/Ms Smith"} << ready
        << "<IF <.LastName> IS EMPTY \"TRUE\" THEN>\nDear reader\n<ELSE>\nDear Mr/Ms Smith\n</IF>\n"
        << "Dear reader\n" << "Dear Mr/Ms Smith\n";
    // There is no keyword of its own for this operator. It is written as IS EMPTY with "FALSE", so
    // Bob, who has a surname, gets "known".
    QTest::newRow("is not empty")
        << FormRow{tagLast, IsNotEmpty, {}, None, {}, -1, {}, "known", "unknown"} << ready
        << "<IF <.LastName> IS EMPTY \"FALSE\" THEN>\nknown\n<ELSE>\nunknown\n</IF>\n" << "unknown\n" << "known\n";
    QTest::newRow("AND, second is not empty")
        << FormRow{tagLanguage, Equal, "English", And, tagField, IsNotEmpty, {}, "Welcome", {}} << ready
        << "<IF <.Language> EQUAL \"English\" && <.CustomField1> IS EMPTY \"FALSE\" THEN>\nWelcome\n</IF>\n"
        << "Welcome\n" << "\n";
    // Anna passes by the first condition alone, as "Anna" contains "nn". Bob has neither "nn" in
    // his first name nor the surname Jones and gets the ELSE text.
    QTest::newRow("OR")
        << FormRow{tagFirst, Contains, "nn", Or, tagLast, Equal, "Jones", "yes", "no"} << ready
        << "<IF <.FirstName> CONTAINS \"nn\" || <.LastName> EQUAL \"Jones\" THEN>\nyes\n<ELSE>\nno\n</IF>\n"
        << "yes\n" << "no\n";
    // For Anna the first condition holds and the second does not, so exactly one is true. For Bob
    // both hold, which XOR counts as false.
    QTest::newRow("XOR")
        << FormRow{tagFirst, NotContains, "x", Xor, tagLast, IsNotEmpty, {}, "one", "both or none"} << ready
        << "<IF <.FirstName> NOT CONTAINS \"x\" ||| <.LastName> IS EMPTY \"FALSE\" THEN>\none\n<ELSE>\nboth or "
           "none\n</IF>\n"
        << "one\n" << "both or none\n";
    QTest::newRow("matches regular expression, multi-line text")
        << FormRow{tagFirst, Regex, "^A", None, {}, -1, {}, "Line 1\nLine 2", {}} << ready
        << "<IF <.FirstName> MATCH REGEX \"^A\" THEN>\nLine 1\nLine 2\n</IF>\n" << "Line 1\nLine 2\n" << "\n";
    // "Anna" sorts before "B" and fails at once. "Bob" sorts after "B" because it is longer with
    // the same start, and Smith is not Jones, so both conditions hold.
    QTest::newRow("greater than, not equal")
        << FormRow{tagFirst, Greater, "B", And, tagLast, NotEqual, "Jones", "after B", "not after B"} << ready
        << "<IF <.FirstName> GREATER THAN \"B\" && <.LastName> NOT EQUAL \"Jones\" THEN>\nafter B\n<ELSE>\nnot "
           "after B\n</IF>\n"
        << "not after B\n" << "after B\n";
    QTest::newRow("less than")
        << FormRow{tagFirst, Less, "B", None, {}, -1, {}, "A-name", {}} << ready
        << "<IF <.FirstName> LESS THAN \"B\" THEN>\nA-name\n</IF>\n" << "A-name\n" << "\n";
    // Neither recipient has that first name, so both are left with the line end. What matters is
    // the block, where the typed #Statement1# and #Statement2# must not be replaced by the texts
    // of the modules.
    QTest::newRow("a slot name in a text module stays as typed")
        << FormRow{tagFirst, Equal, "#Statement1#", None, {}, -1, {}, "see #Statement2#", {}} << ready
        << "<IF <.FirstName> EQUAL \"#Statement1#\" THEN>\nsee #Statement2#\n</IF>\n" << "\n" << "\n";
    // Two blanks are enough to write an ELSE part. Anna gets that part, but its blanks are gone
    // after evaluation and just the line end remains.
    QTest::newRow("blank text module 2 counts")
        << FormRow{tagFirst, Equal, "Bob", None, {}, -1, {}, "Bob!", "  "} << ready
        << "<IF <.FirstName> EQUAL \"Bob\" THEN>\nBob!\n<ELSE>\n  \n</IF>\n" << "\n" << "Bob!\n";

    QTest::newRow("no placeholder") << FormRow{{}, Equal, "x", None, {}, -1, {}, "t", {}} << incomplete << "" << "" << "";
    QTest::newRow("no operator") << FormRow{tagFirst, -1, "x", None, {}, -1, {}, "t", {}} << incomplete << "" << ""
                                 << "";
    // An ELSE text does not make up for a missing first text.
    QTest::newRow("no text module 1") << FormRow{tagFirst, Equal, "x", None, {}, -1, {}, {}, "e"} << incomplete << ""
                                      << "" << "";
    QTest::newRow("empty value") << FormRow{tagFirst, Contains, {}, None, {}, -1, {}, "t", {}} << incomplete << ""
                                 << "" << "";
    // The first condition is complete without a value, since IsEmpty needs none. It is the second
    // one, with Equal and no value, that holds the form back.
    QTest::newRow("empty second value") << FormRow{tagFirst, IsEmpty, {}, And, tagLast, Equal, {}, "t", {}}
                                        << incomplete << "" << "" << "";
    QTest::newRow("no second placeholder") << FormRow{tagFirst, IsEmpty, {}, Or, {}, Equal, "x", "t", {}}
                                           << incomplete << "" << "" << "";

    // The check ignores case and word limits: "Unequal" is refused for the "equal" inside it.
    QTest::newRow("reserved word inside a longer one") << FormRow{tagFirst, Equal, "Unequal", None, {}, -1, {}, "t", {}}
                                                       << refused << "" << "" << "";
    // The block encloses values in double quotes, so a quote within a value would end it too soon.
    QTest::newRow("double quote in a value") << FormRow{tagFirst, Equal, "say \"hi\"", None, {}, -1, {}, "t", {}}
                                             << refused << "" << "" << "";
    // The block joins its two conditions with the same characters.
    QTest::newRow("&& in a value") << FormRow{tagFirst, Equal, "a && b", None, {}, -1, {}, "t", {}} << refused << ""
                                   << "" << "";
    QTest::newRow("|| in a value") << FormRow{tagFirst, Contains, "a||b", None, {}, -1, {}, "t", {}} << refused << ""
                                   << "" << "";
    QTest::newRow("iframe in text module 1")
        << FormRow{tagFirst, Equal, "x", None, {}, -1, {}, "<iframe src=x></iframe>", {}} << refused << "" << "" << "";
    // Nothing else is filled in, so the form is incomplete as well. Refused has to win over
    // Incomplete, and the user sees the error at once.
    QTest::newRow("reserved word in text module 2, incomplete form")
        << FormRow{{}, -1, {}, None, {}, -1, {}, {}, "it contains"} << refused << "" << "" << "";
    QTest::newRow("block syntax in text module 1") << FormRow{tagFirst, Equal, "x", None, {}, -1, {}, "a<ELSE>b", {}}
                                                   << refused << "" << "" << "";
}

// Checks the state, the buttons and the status line for all rows, then the block and its
// evaluation for the Ready ones. Nothing asks the form to validate: the changes made by Fill have
// to do that on their own.
void ConditionalAssistantTest::formStates() {
    QFETCH(FormRow, form);
    QFETCH(int, state);
    QFETCH(QString, block);
    QFETCH(QString, forAnna);
    QFETCH(QString, forBob);
    ForOwner([&](auto owner) {
        using Window = typename decltype(owner)::Window;
        Window* w = Open(owner);
        Fill(w, form);
        const auto& ui = w->ui();
        QCOMPARE(int(w->FormState()), state);
        const bool isReady = state == int(ConditionalBlock::State::Ready);
        QCOMPARE(ui.BBCopyCommandBlock->isEnabled(), isReady);
        QCOMPARE(ui.BBInsertCommandBlock->isEnabled(), isReady);
        // The colour is read from the palette of the label, so a colour set by other means, such
        // as a style sheet, would not be seen here.
        const QColor colour = ui.STStatus->palette().color(QPalette::WindowText);
        if (state == int(ConditionalBlock::State::Refused)) {
            QCOMPARE(ui.STStatus->text(), Window::SayErrorReservedKeywords());
            QCOMPARE(colour, kRed);
        } else if (isReady) {
            QCOMPARE(ui.STStatus->text(), Window::SayInfoReady());
            QCOMPARE(colour, kBlue);
        } else {
            QCOMPARE(ui.STStatus->text(), Window::SayInfoStart());
            QCOMPARE(colour, kGrey);
        }
        // This leaves the lambda alone, which ends the case because nothing follows ForOwner.
        if (!isReady) return;
        const QString made = w->CreateCommandBlock();
        QCOMPARE(made, block);
        // The evaluator resolves the block for both recipients; it never drops it.
        const PlaceholderValues anna = Recipient("Anna", "", "English", "x");
        const PlaceholderValues bob = Recipient("Bob", "Smith", "German", "");
        QCOMPARE(EvaluateConditionalStatements(made, anna, false), forAnna);
        QCOMPARE(EvaluateConditionalStatements(made, bob, false), forBob);
        // With true as the last argument the first text comes out whether or not the condition
        // holds: in the first row Bob gets "Hello Anna" here, but an empty line above. Trimming
        // the expected text matches the evaluator, which drops blanks around a branch.
        QCOMPARE(EvaluateConditionalStatements(made, bob, true), form.statement1.trimmed() + u'\n');
    });
}

void ConditionalAssistantTest::valueFieldFollowsTheOperator() {
    ForOwner([this](auto owner) {
        const auto& ui = Open(owner)->ui();
        ui.TFConditionValue1->setText(QStringLiteral("abc"));
        ui.PMOperator1->setCurrentIndex(IsNotEmpty);
        QVERIFY(!ui.TFConditionValue1->isEnabled());
        // Disabling the field also empties it, so no unseen value is left behind the operator.
        QVERIFY(ui.TFConditionValue1->text().isEmpty());
        ui.PMOperator1->setCurrentIndex(Regex);
        QVERIFY(ui.TFConditionValue1->isEnabled());
        // The old "abc" does not come back with an operator that takes a value; the user types it
        // anew.
        QVERIFY(ui.TFConditionValue1->text().isEmpty());
    });
}

void ConditionalAssistantTest::secondConditionFollowsTheConnector() {
    ForOwner([this](auto owner) {
        auto* w = Open(owner);
        const auto& ui = w->ui();
        Fill(w, FormRow{QStringLiteral("<.FirstName>"), Equal, "Anna", And, QStringLiteral("<.LastName>"), IsEmpty, {},
                        "t", {}});
        QVERIFY(ui.PMCommandTag2->isEnabled() && ui.PMOperator2->isEnabled());
        // And enables the tag and the operator, but the value field also depends on the second
        // operator, which is IsEmpty here.
        QVERIFY(!ui.TFConditionValue2->isEnabled());
        ui.PMLogicalConnector->setCurrentIndex(None);
        QVERIFY(!ui.PMCommandTag2->isEnabled() && !ui.PMOperator2->isEnabled());
        // The second condition is left out of the block although its tag and operator are still
        // chosen.
        QCOMPARE(w->CreateCommandBlock(), QStringLiteral("<IF <.FirstName> EQUAL \"Anna\" THEN>\nt\n</IF>\n"));
        ui.PMLogicalConnector->setCurrentIndex(And);
        // Turning the connector on again must not simply enable all three controls. The operator
        // is still IsEmpty, so the value field stays disabled.
        QVERIFY(!ui.TFConditionValue2->isEnabled());
        QVERIFY(ui.TFConditionValue2->text().isEmpty());
        // The tag and the operator outlasted the time at None: the same condition is back without
        // a new choice.
        QCOMPARE(w->CreateCommandBlock(),
                 QStringLiteral("<IF <.FirstName> EQUAL \"Anna\" && <.LastName> IS EMPTY \"TRUE\" THEN>\nt\n</IF>\n"));
        // A value left in the unused second condition still refuses the form.
        ui.PMOperator2->setCurrentIndex(Equal);
        // The text contains a reserved word. Unlike a change to IsEmpty, the change to None below
        // keeps the text in the field, where the check still reads it.
        ui.TFConditionValue2->setText(QStringLiteral("is empty"));
        ui.PMLogicalConnector->setCurrentIndex(None);
        QCOMPARE(w->FormState(), ConditionalBlock::State::Refused);
        ui.TFConditionValue2->setText(QStringLiteral("fine"));
        // With None the second value is checked for reserved words but is not otherwise needed, so
        // a harmless text makes the form Ready.
        QCOMPARE(w->FormState(), ConditionalBlock::State::Ready);
    });
}

void ConditionalAssistantTest::tokenMenusOfTheTextModules() {
    ForOwner([this](auto owner) {
        auto* w = Open(owner);
        MyTextArea* area = w->ui().TAStatement1;
        QMenu menu;
        // The handler is called directly with a menu of the test's own, so no real context menu
        // has to be opened and closed.
        QVERIFY(w->Handlers()->TAStatement1_ConstructContextualMenu(area, &menu, 0, 0));
        const QList<QAction*> items = menu.actions();
        // The 28 data tokens take the positions 0 to 27, the separator 28, and the six link and
        // subject tokens 29 to 34.
        QCOMPARE(items.size(), 35);
        QVERIFY(items.at(28)->isSeparator());
        QCOMPARE(items.at(29)->text(), QStringLiteral("<.RemoveFromListLink>"));
        QCOMPARE(items.at(34)->text(), QStringLiteral("<.DeleteProfileSubject>"));

        // The first text is the one thing missing, so inserting a token into it must be enough to
        // change the state.
        Fill(w, FormRow{QStringLiteral("<.FirstName>"), Equal, "Anna", None, {}, -1, {}, {}, {}});
        QCOMPARE(w->FormState(), ConditionalBlock::State::Incomplete);
        // At the caret, then in place of a selection; each revalidates.
        QVERIFY(w->Handlers()->TAStatement1_ContextualMenuAction(area, items.at(2)));
        QCOMPARE(area->toPlainText(), QStringLiteral("<.FirstName>"));
        QCOMPARE(w->FormState(), ConditionalBlock::State::Ready);
        area->setPlainText(QStringLiteral("Hi NAME!"));
        QTextCursor cursor = area->textCursor();
        // Positions lie between characters: 3 is in front of the N and 7 behind the E, so the
        // exclamation mark is not selected and must survive.
        cursor.setPosition(3);
        cursor.setPosition(7, QTextCursor::KeepAnchor);
        // textCursor returns a copy, so the selection takes effect in the text area when the
        // cursor is set back.
        area->setTextCursor(cursor);
        QVERIFY(w->Handlers()->TAStatement1_ContextualMenuAction(area, items.at(2)));
        QCOMPARE(area->toPlainText(), QStringLiteral("Hi <.FirstName>!"));
    });
}

void ConditionalAssistantTest::copyInsertAndClose() {
    ForOwner([this](auto owner) {
        using Window = typename decltype(owner)::Window;
        QPointer<Window> window = decltype(owner)::Instance();
        m_window = window;
        // Filled inside the timer callback and compared after ShowMe has returned.
        QString copied, shownAfterCopy;
        // ShowMe does not return until the window is done, so the user's part is queued beforehand
        // and runs in the event loop of ShowMe. Queued after the call, it would come too late.
        QTimer::singleShot(0, this, [&] {
            Window* w = window;
            QVERIFY(w->isVisible());
            QCOMPARE(w->windowModality(), Qt::WindowModal);
            // Kept above the window it was opened from.
            QVERIFY(w->parentWidget());
            QCOMPARE(KeptAbove(w), w->parentWidget());
            Fill(w, FormRow{QStringLiteral("<.FirstName>"), Equal, "Anna", None, {}, -1, {}, "one", {}});
            QTest::keyClick(w->ui().TFConditionValue1, Qt::Key_Return);  // presses no button
            // Had Return pressed a button and closed the window, the rest would work on a closed
            // form. Stopping here leaves "copied" empty, and the comparison after ShowMe reports
            // it.
            if (!w->isVisible()) return;
            w->ui().BBCopyCommandBlock->click();
            copied = QGuiApplication::clipboard()->text();
            w->ui().TAStatement1->setPlainText(QStringLiteral("two"));
            w->ui().BBCopyCommandBlock->click();
            // The text stays empty if copying has closed the window, so one comparison covers both
            // the second copy and the window staying open.
            shownAfterCopy = w->isVisible() ? QGuiApplication::clipboard()->text() : QString();
            // Insert ends ShowMe, which then returns the block.
            w->ui().BBInsertCommandBlock->click();
        });
        QWidget parent;
        parent.show();
        const QString block = window->ShowMe(&parent);
        QCOMPARE(copied, QStringLiteral("<IF <.FirstName> EQUAL \"Anna\" THEN>\none\n</IF>\n"));
        QCOMPARE(shownAfterCopy, QStringLiteral("<IF <.FirstName> EQUAL \"Anna\" THEN>\ntwo\n</IF>\n"));
        // Insert hands back the form as it stands now, with "two", and not the block copied first.
        QCOMPARE(block, shownAfterCopy);
        // The window is deleted some time after ShowMe returns, so the check keeps the event loop
        // running until the pointer is null.
        QTRY_VERIFY(window.isNull());  // the next use starts afresh
    });
}

void ConditionalAssistantTest::closeReturnsNothing() {
    ForOwner([this](auto owner) {
        using Window = typename decltype(owner)::Window;
        // The first round uses the Close button, the second closes the window itself as its title
        // bar would. Both must end the same way.
        for (const bool closeBox : {false, true}) {
            QPointer<Window> window = decltype(owner)::Instance();
            m_window = window;
            QTimer::singleShot(0, this, [&] {
                Window* w = window;
                Fill(w, FormRow{QStringLiteral("<.FirstName>"), Equal, "Anna", None, {}, -1, {}, "one", {}});
                // Copying first shows that closing drops the result of ShowMe but leaves the
                // clipboard alone.
                w->ui().BBCopyCommandBlock->click();
                if (closeBox) w->close();
                else w->ui().BBClose->click();
            });
            QCOMPARE(window->ShowMe(nullptr), QString());
            QCOMPARE(QGuiApplication::clipboard()->text(),
                     QStringLiteral("<IF <.FirstName> EQUAL \"Anna\" THEN>\none\n</IF>\n"));
            QTRY_VERIFY(window.isNull());
            // Instance makes a new assistant here, since the old one is gone. Had the old entries
            // been kept, the state would be Ready.
            QCOMPARE(decltype(owner)::Instance()->FormState(), ConditionalBlock::State::Incomplete);
            // m_window still refers to the closed window and is null, so cleanup would not remove
            // this new one. Instance returns the open assistant again, and deleting it lets the
            // next round start with an empty form.
            delete decltype(owner)::Instance();
        }
    });
}

void ConditionalAssistantTest::resizeRule() {
    ForOwner([this](auto owner) {
        constexpr DesignedForm designed = decltype(owner)::kForm;
        auto* w = Open(owner);
        // Sizes and positions are reliable once the window is really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const auto& ui = w->ui();
        QWidget* form = w->Form();
        // The part of the window's height that the form does not get. It is added to each form
        // height asked for below, so the test does not depend on how high the menu bar is.
        const int bar = w->height() - form->height();
        // 100 for the content windows and 150 for the HTML editor. Both forms are therefore
        // compared at the same final width of 1000.
        const int wider = 1000 - designed.width;
        const auto heightFor = [&](int formHeight) {
            w->resize(1000, formHeight + bar);
            // A resize may arrive late, so this waits for the form. The -1 matches no expected
            // height and makes the comparison fail if the size is not reached.
            if (!QTest::qWaitFor([&] { return form->height() == formHeight; })) return -1;
            return ui.TAStatement1->height();
        };
        QCOMPARE(heightFor(387), 80);
        // Window coordinates: the group box lies at (10, 10).
        QCOMPARE(ui.STStatement2->mapTo(form, QPoint(0, 0)).y(), 199);
        QCOMPARE(ui.TAStatement2->mapTo(form, QPoint(0, 0)).y(), 220);
        // The two text areas share the extra height, and an odd pixel is rounded up for the first:
        // 1 more gives 81, 2 more still 81, 3 more 82, and 100 more 130.
        QCOMPARE(heightFor(388), 81);
        QCOMPARE(heightFor(389), 81);
        QCOMPARE(heightFor(390), 82);
        QCOMPARE(heightFor(487), 130);
        QCOMPARE(ui.TAStatement2->height(), 130);
        // The first text area starts at 107 and is 130 high, followed by a gap of 12 and 21 for
        // the caption line. With a height of 80 the same sum gives the 220 checked above.
        QCOMPARE(ui.TAStatement2->mapTo(form, QPoint(0, 0)).y(), 107 + 130 + 12 + 21);
        // Widths follow the anchors: the fields stretch, the pop-ups stay, the buttons move
        // (the form is 100 higher than designed).
        QCOMPARE(ui.TAStatement1->width(), designed.statementWidth + wider);
        QCOMPARE(ui.TFConditionValue1->width(), designed.value1Width + wider);
        QCOMPARE(ui.TFConditionValue2->width(), designed.value2Width + wider);
        QCOMPARE(ui.PMOperator1->width(), 160);
        QCOMPARE(ui.BBInsertCommandBlock->mapTo(form, QPoint(0, 0)), QPoint(designed.insertLeft + wider, 337 + 100));
        QCOMPARE(ui.BBClose->mapTo(form, QPoint(0, 0)), QPoint(designed.closeLeft + wider, 337 + 100));
        QCOMPARE(ui.STStatus->mapTo(form, QPoint(0, 0)).y(), 312 + 100);
        // Never smaller than 780 x 387; there the three buttons still stand apart.
        w->resize(500, 200);
        // The size asked for is below the minimum, so the form has to stop at the minimum. The
        // comparison is repeated because the resize may take a moment.
        QTRY_COMPARE(form->size(), QSize(780, 387));
        QCOMPARE(ui.BBCopyCommandBlock->mapTo(form, QPoint(0, 0)).x(), 24);
        // The button moves left by what the form has lost in width: 524 - 120 for the content
        // windows and 474 - 70 for the HTML editor, 404 in both. BBClose reaches 616 the same way,
        // while the copy button stays at 24.
        QCOMPARE(ui.BBInsertCommandBlock->mapTo(form, QPoint(0, 0)).x(), 404);
        QCOMPARE(ui.BBClose->mapTo(form, QPoint(0, 0)).x(), 616);
    });
}

// The HTML editor gives each element window its own assistant, the content windows
// share one; either way the same caller asking again gets the open one.
void ConditionalAssistantTest::whichAssistantACallerGets() {
    // Open is not used, so m_window knows nothing of these assistants and each branch deletes its
    // own.
    ForOwner([](auto owner) {
        using Window = typename decltype(owner)::Window;
        // The branch has to be chosen at compile time, as instance is called with a window in one
        // and without arguments in the other. The branch not taken is not compiled for that owner.
        if constexpr (decltype(owner)::kOnePerCaller) {
            QWidget first, second;
            QPointer<Window> a = Window::instance(&first);
            QPointer<Window> b = Window::instance(&second);
            QVERIFY(a != b);
            QCOMPARE(Window::instance(&first), a.data());
            // The assistants go before the two calling windows, which are destroyed at the end of
            // the block.
            delete a;
            delete b;
        } else {
            QPointer<Window> a = Window::instance();
            QCOMPARE(Window::instance(), a.data());
            delete a;
        }
    });
}

// In German the menus are translated; the block keeps the English words.
void ConditionalAssistantTest::germanCaptionsEnglishBlock() {
    ForOwner([this](auto owner) {
        using Window = typename decltype(owner)::Window;
        // Installed before the window is made, so that its pop-ups are built with the German
        // captions.
        QVERIFY(InstallTranslations(QStringLiteral("de")) > 0);
        Window* w = Open(owner);
        const auto& ui = w->ui();
        const QString connector = ui.PMLogicalConnector->currentText();
        const QString equal = ui.PMOperator1->itemText(Equal);
        // Operators and connector are chosen by row number and the tags are not translated, so
        // Fill works the same in either language.
        Fill(w, FormRow{QStringLiteral("<.FirstName>"), Equal, "Anna", Or, QStringLiteral("<.LastName>"), IsNotEmpty,
                        {}, "ja", "nein"});
        const QString block = w->CreateCommandBlock();
        // Has to be read while the translations are installed, to be comparable with the caption
        // taken from the window.
        const QString disabled = Window::SayDisabled();
        // Comes before the first comparison. A failing check leaves the lambda at once, and the
        // cases after it would then run with German captions.
        RemoveTranslations();
        QCOMPARE(connector, disabled);
        // Together with the next check this proves that a translation took place. Without it the
        // case would also pass with English captions.
        QVERIFY(disabled != QStringLiteral("None"));
        QVERIFY(equal != QStringLiteral("is equal to"));
        QCOMPARE(block, QStringLiteral(
                            "<IF <.FirstName> EQUAL \"Anna\" || <.LastName> IS EMPTY \"FALSE\" THEN>\nja\n<ELSE>\nnein\n</IF>\n"));
    });
}

QTEST_MAIN(ConditionalAssistantTest)
#include "conditional_assistant_test.moc"
