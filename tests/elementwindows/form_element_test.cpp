// The web form element window, its transcript window and its layout dialog against a
// real editor's page document: the field list as a table of operations, the records
// through damage and control characters, the type and sign rules, the transcript's
// proceed, cancel and menu, the block layout dialog, and saving through a project file
// into the generated page.
#include "elementwindows/ElementWindowHelpers.h"

#include "contentwindows/WConditionalStatementTool.h"
#include "elementwindows/FormFields.h"
#include "elementwindows/NumberField.h"
#include "elementwindows/WHTMLElementForm.h"
#include "elementwindows/WHTMLElementLayout.h"
#include "elementwindows/WHTMLFormTextTranscript.h"
#include "htmleditor/PageGeneration.h"
#include "platform/Localized.h"
#include "settings/AppState.h"
#include "texts/SayProject.h"

#include <QTextEdit>
#include <QtTest>

using namespace PageDocument;
using PageGeneration::GeneratePage;
using PageGeneration::GeneratedPage;

namespace {
// A field record has five lines: label, internal name, type word, value, and the two sizes as
// "width,height". Here the value line is empty, the width is 30 and the height is Auto.
const QString kName = QStringLiteral("Name\nname\ntextfield\n\n30,Auto");
// A hidden field whose label and internal name differ only in their first letter. Its row text
// below begins with "source", so the list shows a hidden field by its internal name and not by its
// label.
const QString kSource = QStringLiteral("Source\nsource\nhidden\nnewsletter\nAuto,Auto");

// The element most tests start from. It has an action and two finished fields, so the form window
// counts it as complete; tests overwrite or remove single keys to reach the other states.
// Alignment, colour and font size differ from the values a new form is saved with further down.
QVariantMap StoredForm() {
    QVariantMap element = NewElement(Form, 1);
    element.insert(QStringLiteral("FormElements"), FormFields::Join({kName, kSource}));
    element.insert(QStringLiteral("FormAction"), QStringLiteral("https://www.example.org/join"));
    element.insert(QStringLiteral("FormSubmissionMethod"), QStringLiteral("GET"));
    element.insert(QStringLiteral("ElementTextAlignment"), QStringLiteral("center"));
    element.insert(QStringLiteral("ElementTextColour"), QStringLiteral("200,0,0"));
    element.insert(QStringLiteral("ElementTextFontSize"), QStringLiteral("14"));
    return element;
}
}  // namespace

// Qt Test runs the private slots in the order of their declaration, and a slot with a matching
// _data slot once for each row of that table. The tests share one bench, so each must leave its
// windows closed. Window checks sit in callbacks registered with WhenShown before the call that
// opens the window, because that call returns only after the window has closed.
class FormElementTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void fieldList_data();
    void fieldList();
    void records();
    void damagedRecordsOpen();
    void typeEnabling_data();
    void typeEnabling();
    void formSign_data();
    void formSign();
    void fieldSignAndSizes();
    void saveReachesThePage();
    void transcript();
    void transcriptMenu();
    void formLayout();

private:
    // The tests take this pointer once at their start and expect a page without elements: the
    // first element they append is opened as number 1.
    WCreateHTMLMailing* Editor() { return m_bench.Editor(); }
    ElementEditorBench m_bench;
};

// When this check fails Qt Test skips the test functions, as none of them can work without the
// installed bench.
void FormElementTest::initTestCase() {
    QVERIFY(m_bench.Install());
}

// Runs before each test function and again before each data row, so no row sees the state left by
// the one before it.
void FormElementTest::init() { ElementEditorBench::Reset(); }

// Runs after a failed test too. A failing check returns early and can leave windows open, which
// would otherwise still be there for the next row.
void FormElementTest::cleanup() {
    m_bench.CloseAll();
}

// The field list, from the stored rows "Name" and "source", after a series of operations.
void FormElementTest::fieldList_data() {
    // The first word of an operation names the action and the rest is its argument: "click 1"
    // clicks the second row, "drag 1 0" moves row 1 to row 0, "label X" types X at the end of the
    // label, while "set label X" replaces the label in one go.
    QTest::addColumn<QStringList>("operations");
    // Replies to the questions the window asks, used in order: "1" proceeds, "2" refuses, "close"
    // shuts the question without choosing.
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("rows");
    // Counted from 0; -1 means that no row is selected.
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("label");  // the editor's label afterwards
    QTest::addColumn<bool>("fieldEdits");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<QStringList>("records");  // the records FormElements gives
    const QString name = QStringLiteral("Name [Text input field]");
    const QString source = QStringLiteral("source [Hidden field]");
    const QString fresh = QStringLiteral("New entry");
    // Opening selects no row and loads no field, so the label is empty although the list is
    // filled.
    QTest::newRow("opened") << QStringList() << QStringList() << QStringList{name, source} << -1 << "" << false << false
                            << QStringList{kName, kSource};
    // The new row appears in the list and marks the window, but gives no record until it has been
    // updated. That is why three rows stand against two records here.
    QTest::newRow("add") << QStringList{"add"} << QStringList() << QStringList{name, source, fresh} << -1 << "" << false
                         << true << QStringList{kName, kSource};
    // The refused question leaves everything as it was: no third row, and the typed "NameX" is
    // still pending.
    QTest::newRow("add with edits, cancelled")
        << QStringList{"click 0", "label X", "add"} << QStringList{"2"} << QStringList{name, source} << 0 << "NameX"
        << true << false << QStringList{kName, kSource};
    // Proceeding drops the typed X, so the first record stays kName, and then the row is added
    // with nothing selected.
    QTest::newRow("add with edits, proceeding")
        << QStringList{"click 0", "label X", "add"} << QStringList{"1"} << QStringList{name, source, fresh} << -1 << ""
        << false << true << QStringList{kName, kSource};
    // Applying the edit rewrites the record, clears the selection and empties the editor. The
    // pending mark moves from the field to the window.
    QTest::newRow("update") << QStringList{"click 0", "label s", "update"} << QStringList()
                            << QStringList{QStringLiteral("Names [Text input field]"), source} << -1 << "" << false << true
                            << QStringList{QStringLiteral("Names\nname\ntextfield\n\n30,Auto"), kSource};
    // The whole life of a new row. Nobody enters sizes, so the "Auto,Auto" of the new record is
    // still there after the update, and the row now counts among the records.
    QTest::newRow("a new row gets a type and is updated")
        << QStringList{"add", "click 2", "type checkbox", "label Agree", "name agree", "value yes", "update"}
        << QStringList() << QStringList{name, source, QStringLiteral("Agree [Checkbox]")} << -1 << "" << false << true
        << QStringList{kName, kSource, QStringLiteral("Agree\nagree\ncheckbox\nyes\nAuto,Auto")};
    // Line feeds and character 11 separate the parts and records of the stored text, so a label
    // holding them would break the list apart. The literal is split after \x0b because C is a hex
    // digit and would otherwise be read as part of the escape.
    QTest::newRow("control characters are removed")
        << QStringList{"click 0", "set label A\nB\x0b" "C\r", "update"} << QStringList()
        << QStringList{QStringLiteral("ABC [Text input field]"), source} << -1 << "" << false << true
        << QStringList{QStringLiteral("ABC\nname\ntextfield\n\n30,Auto"), kSource};
    // Reloading asks before it drops the edits, then fills the editor from the unchanged record.
    // The row stays selected and the window stays unmarked.
    QTest::newRow("reload") << QStringList{"click 0", "label X", "reload"} << QStringList{"1"} << QStringList{name, source}
                            << 0 << "Name" << false << false << QStringList{kName, kSource};
    // The row that moves up into the gap is selected and loaded at once, here "Source" at row 0.
    QTest::newRow("delete the first") << QStringList{"click 0", "delete"} << QStringList{"1"} << QStringList{source} << 0
                                      << "Source" << false << true << QStringList{kSource};
    // No row follows the deleted one, so the selection falls back from row 1 to row 0.
    QTest::newRow("delete the last") << QStringList{"click 1", "delete"} << QStringList{"1"} << QStringList{name} << 0
                                     << "Name" << false << true << QStringList{kName};
    QTest::newRow("delete cancelled") << QStringList{"click 1", "delete"} << QStringList{"2"} << QStringList{name, source}
                                      << 1 << "Source" << false << false << QStringList{kName, kSource};
    // A question closed by its close box is no answer: nothing is deleted or dropped.
    QTest::newRow("delete question closed") << QStringList{"click 1", "delete"} << QStringList{"close"}
                                            << QStringList{name, source} << 1 << "Source" << false << false
                                            << QStringList{kName, kSource};
    QTest::newRow("add with edits, question closed")
        << QStringList{"click 0", "label X", "add"} << QStringList{"close"} << QStringList{name, source} << 0 << "NameX"
        << true << false << QStringList{kName, kSource};
    // Both keys act like the button and ask each time, hence two answers. With the last row gone,
    // the selection is -1 and the record list is empty.
    QTest::newRow("delete by key") << QStringList{"click 0", "key delete", "click 0", "key backspace"}
                                   << QStringList{"1", "1"} << QStringList() << -1 << "" << false << true << QStringList();
    // The selection and the unapplied text travel with the row. The record that moves is still the
    // old kName, since moving does not apply the edit, and both marks are set.
    QTest::newRow("move down keeps the edits")
        << QStringList{"click 0", "label X", "down"} << QStringList() << QStringList{source, name} << 1 << "NameX" << true
        << true << QStringList{kSource, kName};
    // A drag selects the moved row at its new place but loads nothing, so the label is empty while
    // the selected row is 0.
    QTest::newRow("drag") << QStringList{"drag 1 0"} << QStringList() << QStringList{source, name} << 0 << "" << false
                          << true << QStringList{kSource, kName};
    // Moving by arrow key loads the row as a click does, without a question while nothing is
    // pending.
    QTest::newRow("arrow key loads") << QStringList{"click 0", "key down"} << QStringList() << QStringList{name, source}
                                     << 1 << "Source" << false << false << QStringList{kName, kSource};
    // By the time the question is refused the key has asked for row 1; the selection must end on
    // row 0 again, or the pending "NameX" would be shown against the wrong row.
    QTest::newRow("arrow key with edits, refused")
        << QStringList{"click 0", "label X", "key down"} << QStringList{"2"} << QStringList{name, source} << 0 << "NameX"
        << true << false << QStringList{kName, kSource};
    QTest::newRow("click with edits, refused")
        << QStringList{"click 0", "label X", "click 1"} << QStringList{"2"} << QStringList{name, source} << 0 << "NameX"
        << true << false << QStringList{kName, kSource};
}

void FormElementTest::fieldList() {
    QFETCH(QStringList, operations);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, rows);
    QFETCH(int, selected);
    QFETCH(QString, label);
    QFETCH(bool, fieldEdits);
    QFETCH(bool, modified);
    QFETCH(QStringList, records);
    WCreateHTMLMailing* editor = Editor();
    AppendElement(editor->PageContents, StoredForm());
    // It must live until OpenElementWindow has returned, because the questions come up while that
    // call is running.
    Answerer answerer(answers);
    // A failing check inside the callback leaves only the callback, not the test. This flag, set
    // as its last step, shows that the window did appear and that the checks ran to the end.
    bool checked = false;
    WhenShown<WHTMLElementForm>([&](WHTMLElementForm* window) {
        const auto& ui = window->ui();
        Listbox* list = ui.LBFields;
        for (const QString& operation : operations) {
            // Only the first blank separates; later blanks stay in the argument, so "drag 1 0"
            // gives the word "drag" and the rest "1 0", which is split once more.
            const QString word = operation.section(u' ', 0, 0);
            const QString rest = operation.section(u' ', 1);
            if (word == u"add") ui.BBAddField->click();
            else if (word == u"update") ui.BBUpdateField->click();
            else if (word == u"reload") ui.BBResetField->click();
            else if (word == u"delete") ui.BBDeleteField->click();
            else if (word == u"down") ui.BBNavigateFieldsDown->click();
            else if (word == u"drag") QVERIFY(window->DropRow(rest.section(u' ', 0, 0).toInt(), rest.section(u' ', 1).toInt()));
            else if (word == u"click") {
                // The cell rectangle is relative to the visible part of the list. Scrolling to the
                // top first keeps the low row numbers used here within reach of the click.
                list->scrollToTop();
                const QRect cell = list->visualItemRect(list->item(rest.toInt(), 0));
                // Item views receive mouse events on their viewport, so a click sent to the list
                // itself would not select a row.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
            } else if (word == u"key") {
                list->setFocus();
                // Words other than "down" and "delete" end up as the backspace key, so a new key
                // name needs its own case here.
                const int key = rest == u"down" ? Qt::Key_Down : rest == u"delete" ? Qt::Key_Delete : Qt::Key_Backspace;
                QTest::keyClick(list, Qt::Key(key));
            } else if (word == u"type") {
                // The menu entries are in the same order as the type words. A misspelt word gives
                // index -1, which selects no type instead of failing here.
                ui.PMFieldType->setCurrentIndex(int(FormFields::TypeWords().indexOf(rest)));
            } else if (word == u"label") {
                // Puts the cursor at the end without selecting, so that typing adds to the label:
                // "Name" and "X" give "NameX".
                ui.TFFieldLabel->end(false);
                TypeInto(ui.TFFieldLabel, rest);
            } else if (word == u"name") TypeInto(ui.TFFieldInternalName, rest);
            else if (word == u"value") TypeInto(ui.TFFieldValue, rest);
            else if (word == u"set") ui.TFFieldLabel->setText(rest.mid(6));
        }
        QCOMPARE(window->RowTexts(), rows);
        QCOMPARE(window->SelectedRow(), selected);
        QCOMPARE(ui.TFFieldLabel->text(), label);
        // Two separate marks: the first stands for text in the field editor that has not been
        // applied, the second for changes to the form as a whole.
        QCOMPARE(window->FlagFieldUnsavedModifications, fieldEdits);
        QCOMPARE(window->FlagUnsavedModifications, modified);
        // Compares the text that would be stored, which differs from the row list as long as a new
        // row has not been updated.
        QCOMPARE(window->FormElements(), FormFields::Join(records));
        // The move buttons follow the selection; delete only with a selected row.
        QCOMPARE(ui.BBDeleteField->isEnabled(), selected >= 0);
        QCOMPARE(ui.BBNavigateFieldsUp->isEnabled(), selected > 0);
        // The test for a selection is needed on its own: with -1 the sum is 0, which is less than
        // the row count of any filled list.
        QCOMPARE(ui.BBNavigateFieldsDown->isEnabled(), selected >= 0 && selected + 1 < int(rows.size()));
        // Pending field edits keep the form from being saved.
        if (fieldEdits) QVERIFY(!ui.BBSaveRecord->isEnabled());
        // Stripes: even rows grey.
        if (list->rowCount() > 1) {
            // Checked after the operations, so moving, adding and deleting must leave the stripes
            // bound to the position and not to the row that was moved.
            QCOMPARE(list->item(0, 0)->background().color(), QColor(244, 244, 244));
            QCOMPARE(list->item(1, 0)->background().color(), QColor(255, 255, 255));
        }
        checked = true;
        // Closes without a question. Many rows end with changes pending and have no answer queued
        // for closing.
        ForceClose(window);
    });
    editor->OpenElementWindow(Form, 1);
    QVERIFY(checked);
    // An answer left over means that a question the row expects was never asked.
    QCOMPARE(answerer.Left(), 0);
}

void FormElementTest::records() {
    struct Case {
        QString record;
        FormField field;
    };
    // Missing parts become empty strings, not "Auto". The size line is split at its first comma
    // only: "5" gives width 5 and no height, "5,6,7" gives width 5 and height "6,7".
    const Case cases[] = {
        {kName, {"Name", "name", "textfield", "", "30", "Auto"}},
        {QStringLiteral("Only a label"), {"Only a label", "", "", "", "", ""}},
        {QStringLiteral("a\nb\nc\nd\n5"), {"a", "b", "c", "d", "5", ""}},
        {QStringLiteral("a\nb\nc\nd\n5,6,7"), {"a", "b", "c", "d", "5", "6,7"}},
    };
    for (const Case& c : cases) {
        // Each part is compared on its own, so that a failure names the part that was read
        // wrongly.
        const FormField field = FormField::FromRecord(c.record);
        QCOMPARE(field.label, c.field.label);
        QCOMPARE(field.name, c.field.name);
        QCOMPARE(field.type, c.field.type);
        QCOMPARE(field.value, c.field.value);
        QCOMPARE(field.width, c.field.width);
        QCOMPARE(field.height, c.field.height);
    }
    // Reading and writing an intact record must give back the same text, or merely opening and
    // saving a form would alter it.
    QCOMPARE(FormField::FromRecord(kName).Record(), kName);
    // Four line feeds make four empty parts, followed by both sizes as Auto.
    QCOMPARE(FormField::NewRecord(), QStringLiteral("\n\n\n\nAuto,Auto"));
    // Empty text holds no record at all. It must not turn into one empty record, which would show
    // as a row in a form without fields.
    QCOMPARE(FormFields::Records(QString()), QStringList());
    QCOMPARE(FormFields::Records(FormFields::Join({kName, kSource})), (QStringList{kName, kSource}));
    // An unfinished last piece (no record end) is dropped, as the page generation drops it.
    QCOMPARE(FormFields::Records(kName + QChar(11) + QStringLiteral("half")), QStringList{kName});
    // The delete character and the tab are removed along with the line feed, character 11 and the
    // carriage return; the letters close up without blanks in between.
    QCOMPARE(FormFields::WithoutControls(QStringLiteral("a\nb\x0b\rc\x7f\td")), QStringLiteral("abcd"));
}

// Damaged stored fields and a missing key open without harm and load as far as they go.
void FormElementTest::damagedRecordsOpen() {
    WCreateHTMLMailing* editor = Editor();
    QVariantMap damaged = StoredForm();
    // Character 11 ends a record, so this text holds three: "Short" with a label only, an empty
    // one between the two neighbouring marks, and one whose type word is unknown.
    damaged.insert(QStringLiteral("FormElements"), QStringLiteral("Short") + QChar(11) + QChar(11) + QStringLiteral("x\ny\nbogus") + QChar(11));
    AppendElement(editor->PageContents, damaged);
    QVariantMap missing = StoredForm();
    missing.remove(QStringLiteral("FormElements"));
    AppendElement(editor->PageContents, missing);
    WhenShown<WHTMLElementForm>([&](WHTMLElementForm* window) {
        // The row text is the label followed by the type's name in brackets. A missing or unknown
        // type leaves the brackets empty, but the row is kept so that it can still be repaired.
        QCOMPARE(window->RowTexts(), (QStringList{"Short []", " []", "x []"}));
        QVERIFY(window->ClickRow(2));
        // An unknown type shows no type; the field cannot be applied until one is chosen.
        QCOMPARE(window->ui().PMFieldType->currentIndex(), -1);
        QCOMPARE(window->ui().TFFieldInternalName->text(), QStringLiteral("y"));
        // The record has no size line, so the parsed width is empty; the editor shows Auto in its
        // place.
        QCOMPARE(window->ui().TFFieldWidth->text(), QStringLiteral("Auto"));
        QVERIFY(!window->FieldComplete());
        // An empty record loads as a field like any other and can be applied.
        QVERIFY(window->ClickRow(1));
        // Entry 0 is the text field, which needs a label and an internal name but no value, so the
        // two entries below are enough.
        window->ui().PMFieldType->setCurrentIndex(0);
        TypeInto(window->ui().TFFieldLabel, QStringLiteral("City"));
        TypeInto(window->ui().TFFieldInternalName, QStringLiteral("city"));
        QVERIFY(window->ui().BBUpdateField->isEnabled());
        window->ui().BBUpdateField->click();
        // The repaired record is written in full, with its empty value and both sizes, although
        // the stored one had none of these parts.
        QCOMPARE(window->RowRecords().at(1), QStringLiteral("City\ncity\ntextfield\n\nAuto,Auto"));
        ForceClose(window);
    });
    editor->OpenElementWindow(Form, 1);
    // Cleared between the two windows so that the forced close of the first does not carry over to
    // the second.
    App().DataExchange.remove(QStringLiteral("ForcedQuit"));
    WhenShown<WHTMLElementForm>([&](WHTMLElementForm* window) {
        QVERIFY(window->RowTexts().isEmpty());
        // The action is set, so it is the lack of fields alone that keeps the form from being
        // saved.
        QVERIFY(!window->ui().BBSaveRecord->isEnabled());
        ForceClose(window);
    });
    editor->OpenElementWindow(Form, 2);
}

void FormElementTest::typeEnabling_data() {
    // The flags say which controls the type leaves enabled. The internal name has no column, since
    // it must be enabled for each type in the table.
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("label");
    QTest::addColumn<bool>("value");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("width");
    QTest::addColumn<bool>("height");
    // One line of text has a width only; the text area below has both sizes.
    QTest::newRow("textfield") << "textfield" << true << true << "Pre-filled contents" << true << false;
    QTest::newRow("textarea") << "textarea" << true << true << "Pre-filled contents" << true << true;
    QTest::newRow("dropdown") << "dropdown" << true << true << "List entries (separated by comma)" << false << false;
    // The choice list has a height but no width, and its entries come from the value as in the
    // dropdown.
    QTest::newRow("multiselectlist") << "multiselectlist" << true << true << "List entries (separated by comma)" << false
                                     << true;
    QTest::newRow("checkbox") << "checkbox" << true << true << "Submitted value (when marked)" << false << false;
    QTest::newRow("radiobutton") << "radiobutton" << true << true << "Submitted value (when marked)" << false << false;
    // An upload takes no value. The caption still reads as for a check box, although the entry
    // beside it is disabled.
    QTest::newRow("upload") << "upload" << true << false << "Submitted value (when marked)" << false << false;
    // The only type here without a label, as the page shows nothing for it.
    QTest::newRow("hidden") << "hidden" << false << true << "Submitted value" << false << false;
}

void FormElementTest::typeEnabling() {
    QFETCH(QString, type);
    QFETCH(bool, label);
    QFETCH(bool, value);
    QFETCH(QString, caption);
    QFETCH(bool, width);
    QFETCH(bool, height);
    WCreateHTMLMailing* editor = Editor();
    AppendElement(editor->PageContents, StoredForm());
    bool checked = false;
    WhenShown<WHTMLElementForm>([&](WHTMLElementForm* window) {
        const auto& ui = window->ui();
        QVERIFY(window->ClickRow(0));
        ui.PMFieldType->setCurrentIndex(int(FormFields::TypeWords().indexOf(type)));
        QCOMPARE(ui.TFFieldLabel->isEnabled(), label);
        QCOMPARE(ui.TFFieldLabel->text(), QStringLiteral("Name"));  // a disabled field keeps its text
        // The caption has to be greyed together with its entry, black against 160 grey.
        QCOMPARE(ui.LFieldLabel->palette().color(QPalette::WindowText), label ? QColor(0, 0, 0) : QColor(160, 160, 160));
        QCOMPARE(ui.TFFieldValue->isEnabled(), value);
        QCOMPARE(ui.LFieldValue->text(), caption);
        QCOMPARE(ui.TFFieldWidth->isEnabled(), width);
        QCOMPARE(ui.BBFieldWidthPlus->isEnabled(), width);
        QCOMPARE(ui.TFFieldHeight->isEnabled(), height);
        QCOMPARE(ui.BBFieldHeightMinus->isEnabled(), height);
        QVERIFY(ui.TFFieldInternalName->isEnabled());
        // Choosing another type is an edit of the field.
        QCOMPARE(window->FlagFieldUnsavedModifications, type != u"textfield");
        checked = true;
        ForceClose(window);
    });
    editor->OpenElementWindow(Form, 1);
    QVERIFY(checked);
}

void FormElementTest::formSign_data() {
    // A form is complete when it has an action and at least one field, no row that was never
    // updated, and no edit still to be applied. The rows break one of these conditions at a time.
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("fields");
    QTest::addColumn<bool>("newRow");
    QTest::addColumn<bool>("pendingEdit");
    QTest::addColumn<bool>("complete");
    QTest::newRow("no fields") << "https://a.example" << false << false << false << false;
    QTest::newRow("no action") << "" << true << false << false << false;
    QTest::newRow("complete") << "https://a.example" << true << false << false << true;
    // The action is tested for being empty, not trimmed: one blank is enough.
    QTest::newRow("a blank action counts") << " " << true << false << false << true;
    QTest::newRow("a row never updated") << "https://a.example" << true << true << false << false;
    QTest::newRow("an edit not applied") << "https://a.example" << true << false << true << false;
}

void FormElementTest::formSign() {
    QFETCH(QString, action);
    QFETCH(bool, fields);
    QFETCH(bool, newRow);
    QFETCH(bool, pendingEdit);
    QFETCH(bool, complete);
    WCreateHTMLMailing* editor = Editor();
    QVariantMap element = StoredForm();
    element.insert(QStringLiteral("FormAction"), action);
    // The key stays with an empty text, unlike the damaged case above where the key itself is
    // gone.
    if (!fields) element.insert(QStringLiteral("FormElements"), QString());
    AppendElement(editor->PageContents, element);
    bool checked = false;
    WhenShown<WHTMLElementForm>([&](WHTMLElementForm* window) {
        const auto& ui = window->ui();
        if (newRow) ui.BBAddField->click();
        if (pendingEdit) {
            QVERIFY(window->ClickRow(0));
            // The x is typed but not applied. This alone must turn the sign red, although the
            // stored records are still complete.
            TypeInto(ui.TFFieldLabel, QStringLiteral("x"));
        }
        QCOMPARE(window->Complete(), complete);
        // The button and the sign must follow the same rule as Complete(), so the three are
        // checked against one expected value.
        QCOMPARE(ui.BBSaveRecord->isEnabled(), complete);
        QImage sign(ui.CSignForm->size(), QImage::Format_ARGB32);
        // A new image has undefined contents. Clearing it makes sure that the colour read below
        // was painted by the sign.
        sign.fill(Qt::transparent);
        ui.CSignForm->render(&sign);
        // Green for a complete form, red otherwise, read at a single point of the sign.
        QCOMPARE(sign.pixelColor(10, 10), complete ? QColor(178, 243, 226) : QColor(255, 112, 112));
        checked = true;
        ForceClose(window);
    });
    editor->OpenElementWindow(Form, 1);
    QVERIFY(checked);
}

void FormElementTest::fieldSignAndSizes() {
    WCreateHTMLMailing* editor = Editor();
    AppendElement(editor->PageContents, StoredForm());
    bool checked = false;
    WhenShown<WHTMLElementForm>([&](WHTMLElementForm* window) {
        const auto& ui = window->ui();
        // With no field loaded the sign is green and nothing can be applied.
        QVERIFY(window->FieldComplete());
        // Completeness is not enough for updating: with no field loaded, or with one loaded but
        // unchanged, there is nothing to apply.
        QVERIFY(!ui.BBUpdateField->isEnabled());
        QVERIFY(!ui.PMFieldType->isEnabled());
        QCOMPARE(ui.TFFieldWidth->text(), QStringLiteral("Auto"));
        QVERIFY(window->ClickRow(0));
        // Filling the editor from a record sets the same entries a user would edit, and must not
        // count as an edit.
        QVERIFY(!window->FlagFieldUnsavedModifications);
        QVERIFY(!ui.BBUpdateField->isEnabled());
        // A check box needs a value.
        ui.PMFieldType->setCurrentIndex(4);
        QVERIFY(!window->FieldComplete());
        QVERIFY(!ui.BBUpdateField->isEnabled());
        TypeInto(ui.TFFieldValue, QStringLiteral("yes"));
        QVERIFY(window->FieldComplete());
        QVERIFY(ui.BBUpdateField->isEnabled());
        // A hidden field needs no label; an internal name of one blank counts.
        ui.TFFieldLabel->clear();
        // Set directly, since the blank is to replace the name and not to be added to it.
        ui.TFFieldInternalName->setText(QStringLiteral(" "));
        ui.PMFieldType->setCurrentIndex(7);
        QVERIFY(window->FieldComplete());
        // The sizes: textarea has both.
        ui.TFFieldLabel->setText(QStringLiteral("L"));
        ui.PMFieldType->setCurrentIndex(1);
        // The width of 30 comes from the stored record and has survived two types that do not use
        // it, the check box and the hidden field.
        QCOMPARE(ui.TFFieldWidth->text(), QStringLiteral("30"));
        struct Step {
            BevelButton* button;
            QString before, after;
        };
        // Auto lies below 1: stepping down from 1 gives Auto and stays there, stepping up from
        // Auto gives 1. The text is read as a number, so "007" steps to 8 without its zeros, and
        // 99 goes on to 100.
        for (const Step& s : {Step{ui.BBFieldHeightMinus, "2", "1"}, Step{ui.BBFieldHeightMinus, "1", "Auto"},
                              Step{ui.BBFieldHeightMinus, "Auto", "Auto"}, Step{ui.BBFieldHeightPlus, "Auto", "1"},
                              Step{ui.BBFieldHeightPlus, "99", "100"}, Step{ui.BBFieldHeightPlus, "007", "8"}}) {
            // Each step sets its own starting value, so no step depends on the result of the one
            // before.
            window->HeightField()->SetValue(s.before);
            s.button->click();
            QCOMPARE(ui.TFFieldHeight->text(), s.after);
        }
        ui.TFFieldHeight->selectAll();
        // A size of zero is not kept but turns into Auto.
        TypeInto(ui.TFFieldHeight, QStringLiteral("0"));
        QCOMPARE(ui.TFFieldHeight->text(), QStringLiteral("Auto"));
        // A letter leaves the text as it was.
        TypeInto(ui.TFFieldHeight, QStringLiteral("a"));
        QCOMPARE(ui.TFFieldHeight->text(), QStringLiteral("Auto"));
        ui.TFFieldHeight->selectAll();
        TypeInto(ui.TFFieldHeight, QStringLiteral("4"));
        ui.BBUpdateField->click();
        // Earlier steps come together here: the blank name is stored untrimmed, "yes" remains from
        // the check box, the width is the stored 30 and the height the typed 4.
        QCOMPARE(window->RowRecords().first(), QStringLiteral("L\n \ntextarea\nyes\n30,4"));
        // Typing in the action marks the window, not the field.
        window->FlagUnsavedModifications = false;
        TypeInto(ui.TFFormAction, QStringLiteral("/x"));
        QVERIFY(window->FlagUnsavedModifications);
        QVERIFY(!window->FlagFieldUnsavedModifications);
        checked = true;
        ForceClose(window);
    });
    editor->OpenElementWindow(Form, 1);
    QVERIFY(checked);
}

// A new form saved, stored through a project file and generated.
void FormElementTest::saveReachesThePage() {
    WCreateHTMLMailing* editor = Editor();
    // Opened below with element number 0, which adds a new form; the values checked first are
    // therefore the defaults.
    WhenShown<WHTMLElementForm>([&](WHTMLElementForm* window) {
        const auto& ui = window->ui();
        QCOMPARE(window->windowTitle(), QStringLiteral("Ondrelo | Add Form"));
        QVERIFY(!ui.BBSaveRecord->isEnabled());
        QCOMPARE(ui.PMFormSubmissionMethod->currentText(), QStringLiteral("POST"));
        QCOMPARE(ui.PMFontSize->currentText(), QStringLiteral("12"));
        ui.BBAddField->click();
        QVERIFY(window->ClickRow(0));
        ui.PMFieldType->setCurrentIndex(2);
        TypeInto(ui.TFFieldLabel, QStringLiteral("Topic"));
        TypeInto(ui.TFFieldInternalName, QStringLiteral("topic"));
        TypeInto(ui.TFFieldValue, QStringLiteral("News,Events"));
        // Without this the new row would give no record, and the form could not be saved.
        ui.BBUpdateField->click();
        TypeInto(ui.TFFormAction, QStringLiteral("mailto:office@example.org"));
        TypeInto(ui.TFCaptionSubmitButton, QStringLiteral("Send"));
        ui.RBAlignmentRight->click();
        QVERIFY(ui.BBSaveRecord->isEnabled());
        ui.BBSaveRecord->click();
    });
    // The result is true when the element was saved, and false after a cancel, as at the end of
    // this test.
    QVERIFY(editor->OpenElementWindow(Form, 0));
    const QVariantMap element = editor->PageContents.value(QStringLiteral("Element1")).toMap();
    QCOMPARE(element.value(QStringLiteral("Type")).toInt(), 50);
    // The element's name is made from the fixed prefix and the action typed in the window.
    QCOMPARE(element.value(QStringLiteral("InternalName")).toString(), QStringLiteral("Web Form: mailto:office@example.org"));
    QCOMPARE(element.value(QStringLiteral("FormElements")).toString(),
             FormFields::Join({QStringLiteral("Topic\ntopic\ndropdown\nNews,Events\nAuto,Auto")}));
    QCOMPARE(element.value(QStringLiteral("FormSubmissionMethod")).toString(), QStringLiteral("POST"));
    QCOMPARE(element.value(QStringLiteral("ElementTextAlignment")).toString(), QStringLiteral("right"));
    QCOMPARE(element.value(QStringLiteral("ElementTextColour")).toString(), QStringLiteral("0,0,0"));
    QCOMPARE(element.value(QStringLiteral("ElementTextFontSize")).toString(), QStringLiteral("12"));
    QVariantMap loaded;
    QString failure;
    // Writes the page to a project file and reads it back, giving a second copy that has been
    // through the file format.
    QVERIFY2(m_bench.ThroughProjectFile(editor->PageContents, &loaded, &failure), qPrintable(failure));
    // Both copies must generate the same parts, so a value that loses its type or its line breaks
    // in the file shows up here.
    for (const QVariantMap& page : {editor->PageContents, loaded}) {
        const GeneratedPage generated = GeneratePage(page);
        QVERIFY2(generated.ok, qPrintable(generated.error));
        QVERIFY(generated.page.contains(QStringLiteral("<form action=\"mailto:office@example.org\" method=\"POST\"")));
        // The value "News,Events" is split at the comma, and each entry serves as both the
        // submitted value and the visible text.
        QVERIFY(generated.page.contains(QStringLiteral("<select name=\"topic\"><option value=\"News\">News</option>")));
        // The page pads the caption with four blanks on each side; the stored caption is just
        // "Send".
        QVERIFY(generated.page.contains(QStringLiteral("value=\"    Send    \"")));
        QVERIFY(generated.page.contains(QStringLiteral("<div align=\"right\">")));
    }
    // Reopened: the stored values show, and closing at once asks nothing.
    WhenShown<WHTMLElementForm>([&](WHTMLElementForm* window) {
        QCOMPARE(window->RowTexts(), QStringList{QStringLiteral("Topic [Dropdown list]")});
        QVERIFY(window->ui().RBAlignmentRight->isChecked());
        QVERIFY(!window->FlagUnsavedModifications);
        // No answers are queued here, so a question at this point would have nobody to reply to
        // it.
        window->ui().BBCancel->click();
    });
    QVERIFY(!editor->OpenElementWindow(Form, 1));
}

// The transcript window writes into the form window's copy and marks it; cancelled
// changes ask first; a discarded form discards the transcript as well.
void FormElementTest::transcript() {
    WCreateHTMLMailing* editor = Editor();
    QVariantMap element = StoredForm();
    element.insert(QStringLiteral("FormTextTranscript"), QStringLiteral("Line 1\nLine 2"));
    AppendElement(editor->PageContents, element);
    // A copy of the whole page, compared at the end, so that a stray change to any element or
    // setting is noticed.
    const QVariantMap before = editor->PageContents;
    // In order: the first cancel of the transcript is taken back, the second goes through, and the
    // last answer closes the form window.
    Answerer answerer({QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1")});
    WhenShown<WHTMLElementForm>([&](WHTMLElementForm* window) {
        // Cancel after a change: "No, go back", then "Yes, close window".
        WhenShown<WHTMLFormTextTranscript>([&](WHTMLFormTextTranscript* transcript) {
            QCOMPARE(transcript->ui().TATranscript->toPlainText(), QStringLiteral("Line 1\nLine 2"));
            // Loading the stored text must not count as a change, or each cancel would ask.
            QVERIFY(!transcript->FlagUnsavedModifications);
            TypeInto(transcript->ui().TATranscript, QStringLiteral("!"));
            transcript->ui().BBAction2->click();
            QVERIFY(transcript->isVisible());
            transcript->ui().BBAction2->click();
        });
        // Returns after the transcript window has closed, so the form window can be checked
        // straight away.
        window->ui().BBTextTranscript->click();
        QVERIFY(!window->FlagUnsavedModifications);
        // ElementContents is the form window's own working copy; the page receives it only when
        // the form is saved.
        QCOMPARE(window->ElementContents.value(QStringLiteral("FormTextTranscript")).toString(), QStringLiteral("Line 1\nLine 2"));
        // Proceed writes the copy and marks the form window.
        WhenShown<WHTMLFormTextTranscript>([&](WHTMLFormTextTranscript* transcript) {
            transcript->ui().TATranscript->setPlainText(QStringLiteral("Fill in the form on our web site."));
            transcript->ui().BBAction1->click();
        });
        window->ui().BBTextTranscript->click();
        QVERIFY(window->FlagUnsavedModifications);
        QCOMPARE(window->ElementContents.value(QStringLiteral("FormTextTranscript")).toString(),
                 QStringLiteral("Fill in the form on our web site."));
        window->ui().BBCancel->click();  // "Yes, close window"
    });
    QVERIFY(!editor->OpenElementWindow(Form, 1));
    // Three headlines mean that each cancel with changes did ask, including the one of the form
    // window.
    QCOMPARE(answerer.headlines.size(), 3);
    // The transcript was accepted in its own window, yet nothing of it may reach the page once the
    // form is discarded.
    QCOMPARE(editor->PageContents, before);
}

void FormElementTest::transcriptMenu() {
    const QStringList entries = WHTMLFormTextTranscript::MenuEntries();
    // Three of the 41 entries are "-", which leaves 38 others. Adding or removing a placeholder
    // elsewhere changes this count.
    QCOMPARE(entries.size(), 41);
    QCOMPARE(entries.count(QStringLiteral("-")), 3);
    QCOMPARE(entries.last(), SayProject::ListRemovalModule());
    for (const char* excluded : {"<.OptInConfirmLink>", "<.OptInConfirmSubject>", "<.OptOutConfirmLink>",
                                 "<.OptOutConfirmSubject>", "<.CommandErrors>"})
        QVERIFY(!entries.contains(QString::fromLatin1(excluded)));
    WCreateHTMLMailing* editor = Editor();
    AppendElement(editor->PageContents, StoredForm());
    WhenShown<WHTMLElementForm>([&](WHTMLElementForm* window) {
        WhenShown<WHTMLFormTextTranscript>([&](WHTMLFormTextTranscript* transcript) {
            QTextEdit* area = transcript->ui().TATranscript;
            area->setPlainText(QStringLiteral("Hello NAME"));
            QTextCursor cursor = area->textCursor();
            // "Hello " takes six characters, so positions 6 to 10 enclose NAME. Moving with the
            // anchor kept makes this a selection.
            cursor.setPosition(6);
            cursor.setPosition(10, QTextCursor::KeepAnchor);
            // textCursor() hands out a copy, so the selection takes effect only when it is set
            // back.
            area->setTextCursor(cursor);
            // Choosing an entry replaces the selected text instead of being added to it.
            transcript->ChooseEntry(QStringLiteral("<.FirstName>"));
            QCOMPARE(area->toPlainText(), QStringLiteral("Hello <.FirstName>"));
            // The assistant closed without inserting leaves the text alone.
            area->selectAll();
            // Registered before the entry is chosen, because the assistant is opened by that
            // choice. The whole text is selected at this moment, so a careless insertion of
            // nothing would wipe it out.
            WhenShown<WConditionalStatementTool>([](WConditionalStatementTool* tool) { tool->close(); });
            transcript->ChooseEntry(SayProject::ConditionalStatementsTool());
            QCOMPARE(area->toPlainText(), QStringLiteral("Hello <.FirstName>"));
            area->clear();
            transcript->ChooseEntry(SayProject::ListRemovalModule());
            // This entry inserts a ready paragraph with its placeholders, not just its own name.
            QCOMPARE(area->toPlainText(),
                     QStringLiteral("Click on the following link to unsubscribe from this list:\n\n<.RemoveFromListLink>\n\n"
                                    "Alternatively, you may send an e-mail to <.SystemMailAccountAddress> and put the "
                                    "following line of text into its subject:\n\n<.RemoveFromListSubject>\n"));
            QVERIFY(transcript->FlagUnsavedModifications);
            transcript->ui().BBAction1->click();
        });
        window->ui().BBTextTranscript->click();
        QVERIFY(window->ElementContents.value(QStringLiteral("FormTextTranscript")).toString().endsWith(
            QStringLiteral("<.RemoveFromListSubject>\n")));
        window->ui().BBSaveRecord->click();
    });
    QVERIFY(editor->OpenElementWindow(Form, 1));
    const GeneratedPage generated = GeneratePage(editor->PageContents);
    QVERIFY(generated.ok);
    // The generated transcript still holds the placeholder as written; generating the page does
    // not replace it.
    QVERIFY(generated.transcript.contains(QStringLiteral("<.RemoveFromListLink>")));
}

// The form's layout dialog: the block variant under its own name, 17 keys.
void FormElementTest::formLayout() {
    WCreateHTMLMailing* editor = Editor();
    QVariantMap element = StoredForm();
    // This setting is stored as the text "true" while the transparency below is a real boolean.
    // The dialog has to read both as switched on.
    element.insert(QStringLiteral("ElementFrame"), QStringLiteral("true"));
    element.insert(QStringLiteral("ElementBackgroundTransparentFlag"), true);
    element.insert(QStringLiteral("ElementOuterSpaceLeftRight"), QStringLiteral("right"));
    AppendElement(editor->PageContents, element);
    WhenShown<WHTMLElementForm>([&](WHTMLElementForm* window) {
        WhenShown<WHTMLElementLayout>([&](WHTMLElementLayout* dialog) {
            const auto& ui = dialog->ui();
            QCOMPARE(dialog->objectName(), QStringLiteral("WHTMLElementFormOptions"));
            QVERIFY(dialog->windowTitle().endsWith(QStringLiteral("| Form - Element Layout")));
            QCOMPARE(dialog->DialogVariant(), WHTMLElementLayout::Variant::Block);
            QCOMPARE(dialog->Form()->size(), QSize(450, 543));
            // The block variant has no such check box, so its pointer is null; code shared between
            // the variants must test it before use.
            QVERIFY(!ui.CBFullyJustifiedText);
            // After loading: the frame is on, the background transparent.
            QVERIFY(ui.TFFrameThickness->isEnabled());
            QVERIFY(ui.BBElementFrameColour->isEnabled());
            QVERIFY(!ui.BBElementBackgroundColour->isEnabled());
            // Compares the data behind the menu entry, which is the stored word, and not the
            // caption shown to the user.
            QCOMPARE(ui.PMHorizontalAlignment->currentData().toString(), QStringLiteral("right"));
            QVERIFY(!dialog->FlagUnsavedModifications);
            // One step up, stored as a thickness of 2 below.
            ui.BBFrameThicknessPlus->click();
            ui.BBSave->click();
        });
        window->ui().BBAdjustLayout->click();
        // Saving the dialog changes the form window's copy and marks it; the page is written by
        // the form's own save button in the next step.
        QVERIFY(window->FlagUnsavedModifications);
        window->ui().BBSaveRecord->click();
    });
    QVERIFY(editor->OpenElementWindow(Form, 1));
    const QVariantMap stored = editor->PageContents.value(QStringLiteral("Element1")).toMap();
    QCOMPARE(stored.value(QStringLiteral("ElementFrameThickness")).toString(), QStringLiteral("2"));
    // A value the user did not touch must come through the dialog unchanged.
    QCOMPARE(stored.value(QStringLiteral("ElementOuterSpaceLeftRight")).toString(), QStringLiteral("right"));
    // The dialog must not write a key for the setting its variant does not offer.
    QVERIFY(!stored.contains(QStringLiteral("ElementTextFullyJustified")));
}

// Provides main() with an application object, which the windows need. The moc file is included
// after it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(FormElementTest)
#include "form_element_test.moc"
