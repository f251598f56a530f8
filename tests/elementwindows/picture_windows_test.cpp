// The picture and picture gallery element windows and their layout dialogs against a
// real editor's page document: adding, editing, cancelling and discarding as a table,
// numbering and labels, the number fields, the save gate, the links handed to the
// validator, the gallery's columns at several widths, the layout dialogs on sound,
// damaged and incomplete elements, and the page generated after a project file
// round trip.
#include "elementwindows/ElementWindowHelpers.h"

#include "elementwindows/AlternativeTextMenu.h"
#include "elementwindows/ElementKit.h"
#include "elementwindows/NumberField.h"
#include "elementwindows/WHTMLElementLayout.h"
#include "elementwindows/WHTMLElementPicture.h"
#include "elementwindows/WHTMLElementPictureGallery.h"
#include "htmleditor/PageGeneration.h"
#include "htmleditorwindows/WHTMLValidateLinks.h"
#include "platform/Localized.h"
#include "settings/AppState.h"
#include "texts/SayProject.h"
#include "widgets/ColourPicker.h"

#include <QClipboard>
#include <QTextEdit>
#include <QtTest>

using namespace PageDocument;

namespace {
// The list is a function-local static handed out by reference, so each call yields the same
// object. layoutDialogs() relies on that when it takes begin() from one call and end() from
// another: returned by value, the two iterators would belong to different lists.
const QStringList& LayoutKeys() {
    static const QStringList keys = WHTMLElementLayout::Keys(WHTMLElementLayout::Variant::Block);
    return keys;
}

// The controls that both windows share by name.
struct Common {
    QLineEdit* address;  // the address that decides the sign
    BevelButton* save;
    BevelButton* cancel;
    BevelButton* layout;
    ElementWindow* window;
};

// The window must be one of the two element windows. The first cast decides for the picture;
// anything else is taken for a gallery, whose pointer is used without a null check. The gallery's
// first image address stands in for the address because it alone decides whether Save is enabled.
Common CommonOf(QWidget* window) {
    if (auto* picture = qobject_cast<WHTMLElementPicture*>(window))
        return {picture->ui().TFImageURL, picture->ui().BBSaveRecord, picture->ui().BBCancel, picture->ui().BBAdjustLayout,
                picture};
    auto* gallery = qobject_cast<WHTMLElementPictureGallery*>(window);
    return {gallery->ui().TFImage1URL, gallery->ui().BBSaveRecord, gallery->ui().BBCancel, gallery->ui().BBAdjustLayout,
            gallery};
}

// Runs act on the element window of the kind once it shows.
void WhenElementShown(int kind, std::function<void(const Common&)> act) {
    // act is captured by value because the callback runs later, when the test opens the window,
    // after this function and its parameter are gone. Arm it before the call that opens the
    // window.
    if (kind == Picture) WhenShown<WHTMLElementPicture>([act](WHTMLElementPicture* w) { act(CommonOf(w)); });
    else WhenShown<WHTMLElementPictureGallery>([act](WHTMLElementPictureGallery* w) { act(CommonOf(w)); });
}

// The gallery keeps three image addresses under numbered keys; the first is the counterpart of the
// picture's single one, matching the field that CommonOf() picks.
QString AddressKey(int kind) { return kind == Picture ? QStringLiteral("ImageURL") : QStringLiteral("GalleryImage1URL"); }
}  // namespace

// Qt Test finds the private slots by name: initTestCase() runs once, init() and cleanup() run
// around every test function and every data row, and a slot ending in _data fills the table for
// its namesake. A new data-driven test needs both slots, with equal names up to the suffix.
class PictureWindowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void protocol_data();
    void protocol();
    void internalNames();
    void pictureFields();
    void saveGate_data();
    void saveGate();
    void linksHanded();
    void galleryColumns_data();
    void galleryColumns();
    void galleryCaptionsAndMenus();
    void layoutDialogs_data();
    void layoutDialogs();
    void damagedElements();
    void projectRoundTrip();

private:
    WCreateHTMLMailing* Editor() { return m_bench.Editor(); }
    // One bench serves the whole run. Tests get their editor from it through Editor(), and
    // cleanup() closes the windows again, so a test must not keep an editor pointer beyond its own
    // run.
    ElementEditorBench m_bench;
};

// The network check is steered by an environment variable. In linksHanded() the value "1" lets the
// validator open and "-1" brings the disconnected note instead, so the tests do not depend on the
// machine's real connection.
void PictureWindowsTest::initTestCase() {
    QVERIFY(m_bench.Install());
    qputenv("ONDRELO_NETWORK_CHECK", "1");
}

void PictureWindowsTest::init() { ElementEditorBench::Reset(); }

// This also runs after a test that failed halfway, so it puts back what such a test may have left
// behind: open windows, a colour chooser that refers to a dead local, the network variable at
// "-1". The events are processed last so that the effects of closing do not spill into the next
// test. damagedElements() calls it directly between its two passes.
void PictureWindowsTest::cleanup() {
    m_bench.CloseAll();
    ColourPicker::SetChooser(nullptr);
    qputenv("ONDRELO_NETWORK_CHECK", "1");
    QCoreApplication::processEvents();
}

// Each row names a way into the window, what is changed there and a way out, followed by the
// expected result. The answers are the scripted replies to the question about unsaved changes: "1"
// discards, "2" goes back to the window. For example, "add, go back, save" types an address,
// cancels, answers "2", then saves: one question, and the element is stored.
void PictureWindowsTest::protocol_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("edit");          // edit Element2 (else add after the two elements)
    QTest::addColumn<QString>("address");    // typed over the (first) address ("" types nothing)
    QTest::addColumn<bool>("layout");        // the width raised in the layout dialog
    QTest::addColumn<QString>("close");      // "save", "cancel", "forced"
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("questions");
    // Both kinds run through the same rows, so a difference in how the two windows save, ask or
    // discard shows up as a failure of one prefix only.
    for (int kind : {int(Picture), int(Gallery)}) {
        const QByteArray name = kind == Picture ? "picture: " : "gallery: ";
        const QString url = QStringLiteral("http://img.example/a.png");
        QTest::newRow(name + "add and save") << kind << false << url << false << "save" << QStringList() << true << 0;
        QTest::newRow(name + "add, layout, save") << kind << false << url << true << "save" << QStringList() << true << 0;
        QTest::newRow(name + "add, cancel untouched") << kind << false << "" << false << "cancel" << QStringList() << false << 0;
        QTest::newRow(name + "add, type, discard") << kind << false << url << false << "cancel" << QStringList{"1"} << false << 1;
        QTest::newRow(name + "add, go back, save") << kind << false << url << false << "cancel" << QStringList{"2"} << true << 1;
        // An address has been typed here, yet no question is expected: a forced quit drops the
        // changes silently, unlike the row with the same typing and a plain cancel.
        QTest::newRow(name + "add, forced quit") << kind << false << url << false << "forced" << QStringList() << false << 0;
        QTest::newRow(name + "edit and save") << kind << true << url << true << "save" << QStringList() << true << 0;
        // Saving without a change still counts as stored, so the expected result follows from the
        // Save button and not from whether something was edited.
        QTest::newRow(name + "edit, save untouched") << kind << true << "" << false << "save" << QStringList() << true << 0;
        QTest::newRow(name + "edit, layout, discard") << kind << true << "" << true << "cancel" << QStringList{"1"} << false << 1;
        QTest::newRow(name + "edit, type, discard") << kind << true << url << false << "cancel" << QStringList{"1"} << false << 1;
    }
}

// The call that opens the window returns only after the window has closed, with the lambda run in
// between. That is why the lambda may capture locals by reference and why the result can be
// checked straight after the call.
void PictureWindowsTest::protocol() {
    QFETCH(int, kind);
    QFETCH(bool, edit);
    QFETCH(QString, address);
    QFETCH(bool, layout);
    QFETCH(QString, close);
    QFETCH(QStringList, answers);
    QFETCH(bool, stored);
    QFETCH(int, questions);
    WCreateHTMLMailing* editor = Editor();
    // Two elements on the page already: a headline, and one of the kind with its address.
    AppendElement(editor->PageContents, NewElement(Headline, 1));
    // The element to edit carries an address that differs from the default and from the typed one,
    // so the checks can tell a loaded value, a new window's value and a retyped value apart.
    QVariantMap existing = NewElement(kind, 2);
    existing.insert(AddressKey(kind), QStringLiteral("http://old.example/o.png"));
    AppendElement(editor->PageContents, existing);
    // Cleared after the page is prepared, because the add path below reads this flag as its
    // result. Left set, it would report a cancelled add as stored.
    editor->FlagUnsavedModifications = false;
    const QVariantMap before = editor->PageContents;
    Answerer answerer(answers);
    // A failed check in here returns from the lambda only, not from the test function. The failure
    // is recorded, but the code after the window call still runs.
    WhenElementShown(kind, [&](const Common& c) {
        QVERIFY(!c.window->FlagUnsavedModifications);
        QCOMPARE(c.address->text(), edit ? QStringLiteral("http://old.example/o.png") : QStringLiteral("http://"));
        if (!address.isEmpty()) Retype(c.address, address);
        // One click on the plus button raises the width from the creation value "95" to "96", the
        // number that the checks further down look for.
        if (layout) AdjustLayout(c.layout, [](WHTMLElementLayout* dialog) { dialog->ui().BBElementWidthPlus->click(); });
        if (close == u"save") {
            c.save->click();
        } else if (close == u"forced") {
            // The flag has to be set before close(), which then gives way without asking. It is
            // shared application state, hence its removal after the window is gone.
            App().DataExchange.insert(QStringLiteral("ForcedQuit"), true);
            c.window->close();
        } else {
            c.cancel->click();
            // After the answer "2" the window is still open and has to be saved to end the test.
            // After "1", or when there was nothing to ask, it is already closed and this line must
            // do nothing, or a discard would turn into a save.
            if (c.window->isVisible()) c.save->click();  // "No, go back"
        }
    });
    // Editing returns its own result. Adding is a toolbar action, so the comma expression runs it,
    // drops whatever it yields and takes the editor's unsaved flag instead: an add that was
    // cancelled leaves it false, a saved one sets it.
    const bool result = edit ? editor->OpenElementWindow(kind, 2)
                             : (editor->TBHTMLEditor_Action(kind == Picture ? ToolbarHTMLEditor::Button::AddPicture
                                                                            : ToolbarHTMLEditor::Button::AddPictureGallery),
                                editor->FlagUnsavedModifications);
    App().DataExchange.remove(QStringLiteral("ForcedQuit"));
    QCOMPARE(result, stored);
    // The answerer records the headline of each question it meets, so the list's length is the
    // number of questions. This catches a superfluous question as well as a missing one.
    QCOMPARE(answerer.headlines.size(), questions);
    // The layout dialog writes into the page's element when it is confirmed, ahead of the element
    // window's own Save, so a later discard does not take it back. In "edit, layout, discard" the
    // page equals the snapshot except for ElementWidth "96". An added element is not in the page
    // yet, so nothing of it can remain.
    if (!stored) {
        // Of a discarded edit, only a layout stored in its dialog stays.
        const bool layoutKept = edit && layout;
        QCOMPARE(editor->PageContents, layoutKept ? WithLayoutKept(before, 2, QStringLiteral("ElementWidth"), QStringLiteral("96"))
                                                  : before);
        // The editor counts as changed exactly when the kept layout altered the page; an ordinary
        // discard must leave it unmarked.
        QCOMPARE(editor->FlagUnsavedModifications, layoutKept);
        return;
    }
    // An added element goes behind the two prepared ones and becomes number 3; an edited one keeps
    // number 2 and the total stays at 2.
    const int number = edit ? 2 : 3;
    QCOMPARE(TotalElements(editor->PageContents), number == 3 ? 3 : 2);
    const QVariantMap element = editor->PageContents.value(ElementKey(number)).toMap();
    QCOMPARE(element.value(QStringLiteral("ID")).toInt(), number);
    QCOMPARE(element.value(QStringLiteral("Type")).toInt(), kind);
    // The element holds its kind's keys and no other.
    QStringList keys = element.keys();
    QStringList expected = KindKeys(kind);
    // Both lists are sorted because only the set of keys matters here. Comparing lists and not
    // sets also reveals a key listed twice in KindKeys().
    keys.sort();
    expected.sort();
    QCOMPARE(keys, expected);
    // The fixed counts guard KindKeys() itself: a key lost both there and in the window would pass
    // the comparison above. Whoever adds a key to a kind has to raise the number here.
    QCOMPARE(keys.size(), kind == Picture ? 28 : 36);
    const QString shown = address.isEmpty() ? QStringLiteral("http://old.example/o.png") : address;
    QCOMPARE(element.value(AddressKey(kind)).toString(), shown);
    // The label is derived from the address at the moment of saving. The untouched edit must
    // therefore carry a label built from its old address, too.
    QCOMPARE(element.value(QStringLiteral("InternalName")).toString(),
             (kind == Picture ? QStringLiteral("Picture: ") : QStringLiteral("Gallery: ")) + shown);
    // None of the rows touches the border, the alignment or the caption settings, so the values
    // from here on are the creation values, which must come through the window and back unaltered.
    QCOMPARE(element.value(QStringLiteral("ImageBorder")), QVariant(QStringLiteral("0")));
    QCOMPARE(element.value(QStringLiteral("ImageBorderColour")), QVariant(QStringLiteral("200,200,200")));
    if (kind == Picture) {
        QCOMPARE(element.value(QStringLiteral("ImageWidth")), QVariant(QStringLiteral("Auto")));
        QCOMPARE(element.value(QStringLiteral("ImageAlignment")), QVariant(QStringLiteral("left")));
    } else {
        QCOMPARE(element.value(QStringLiteral("GalleryImageDimensions")), QVariant(QStringLiteral("original")));
        QCOMPARE(element.value(QStringLiteral("GalleryShowCaption")), QVariant(false));
        QCOMPARE(element.value(QStringLiteral("ElementTextFontSize")), QVariant(QStringLiteral("12")));
    }
    QCOMPARE(element.value(QStringLiteral("ElementWidth")).toString(), layout ? QStringLiteral("96") : QStringLiteral("95"));
    // The other element stays as it was.
    QCOMPARE(editor->PageContents.value(ElementKey(1)), before.value(ElementKey(1)));
}

void PictureWindowsTest::internalNames() {
    const QString eighty = QStringLiteral("http://") + QString(73, u'x');
    QCOMPARE(eighty.size(), 80);
    QCOMPARE(WHTMLElementPicture::InternalName(eighty), QStringLiteral("Picture: ") + eighty);
    QCOMPARE(WHTMLElementPicture::InternalName(eighty + u'y'), QStringLiteral("Picture: ") + eighty + QStringLiteral("..."));
    QCOMPARE(WHTMLElementPictureGallery::InternalName(eighty), QStringLiteral("Gallery: ") + eighty);
    QCOMPARE(WHTMLElementPictureGallery::InternalName(eighty + u'y'),
             QStringLiteral("Gallery: ") + eighty + QStringLiteral("..."));
    // Through the window: an address of 81 characters is cut in the element's label.
    WCreateHTMLMailing* editor = Editor();
    WhenShown<WHTMLElementPicture>([&](WHTMLElementPicture* window) {
        Retype(window->ui().TFImageURL, eighty + u'y');
        window->ui().BBSaveRecord->click();
    });
    editor->TBHTMLEditor_Action(ToolbarHTMLEditor::Button::AddPicture);
    const QVariantMap element = editor->PageContents.value(QStringLiteral("Element1")).toMap();
    QCOMPARE(element.value(QStringLiteral("InternalName")).toString(), QStringLiteral("Picture: ") + eighty + QStringLiteral("..."));
    // Only the label is shortened. The address itself must keep all 81 characters, or the picture
    // could no longer be found.
    QCOMPARE(element.value(QStringLiteral("ImageURL")).toString(), eighty + u'y');
}

// The width, height and border fields and their buttons, as a table of steps on one window.
void PictureWindowsTest::pictureFields() {
    WCreateHTMLMailing* editor = Editor();
    // Set at the end of the lambda and checked outside it. Without it the test would pass if the
    // window did not show, since none of the checks inside would have run.
    bool checked = false;
    QList<QColor> offered;  // the colours the picker opened on
    WhenShown<WHTMLElementPicture>([&](WHTMLElementPicture* window) {
        const auto& ui = window->ui();
        struct Step {
            const char* field;   // "width", "height", "border"
            const char* start;   // the field's text first ("Auto": the automatic state)
            const char* action;  // "+", "-", "type:<keys>", "typeall:<keys>" (over the whole text), "paste:<text>"
            const char* result;
        };
        // Width and height move by 10 and the border by 1. Width 25 goes to 15, then 5, then to
        // "Auto", since a result of 0 or less means automatic; a typed 0 means the same. The
        // border stays within 0 to 10: a 5 typed after 1 would make 15 and is refused, a 0 makes
        // 10 and is taken. Input that does not fit is dropped whole, so pasting "3x" changes
        // nothing, and an emptied border reads "0".
        const Step steps[] = {
            {"width", "Auto", "+", "10"},          {"width", "10", "+", "20"},
            {"width", "20", "-", "10"},            {"width", "10", "-", "Auto"},
            {"width", "25", "-", "15"},            {"width", "15", "-", "5"},
            {"width", "5", "-", "Auto"},           {"width", "Auto", "-", "Auto"},
            {"width", "990", "+", "1000"},         {"height", "Auto", "+", "10"},
            {"height", "12345", "+", "12355"},     {"width", "Auto", "typeall:7", "7"},
            {"width", "Auto", "typeall:0", "Auto"}, {"width", "12", "type:a-. ", "12"},
            {"width", "12", "paste:3x", "12"},     {"height", "4", "paste:50", "450"},
            {"border", "0", "-", "0"},             {"border", "10", "+", "10"},
            {"border", "9", "+", "10"},            {"border", "1", "-", "0"},
            {"border", "1", "type:0", "10"},       {"border", "10", "type:0", "10"},
            {"border", "5", "typeall:7", "7"},     {"border", "1", "type:5", "1"},
            {"border", "0", "type:a", "0"},        {"border", "5", "type:\b", "0"},
            {"border", "2", "paste:12", "2"},      {"border", "", "paste:9", "9"},
        };
        // A word that is absent from this map would yield a value-initialised ImageField and no
        // error, so a misspelt field name in a step could test the wrong field. Keep the words
        // equal to those in the table.
        const QHash<QString, ImageField> ids = {{"width", ImageField::Width}, {"height", ImageField::Height},
                                                {"border", ImageField::Border}};
        for (const Step& step : steps) {
            NumberField* field = window->Field(ids.value(QString::fromLatin1(step.field)));
            // Each step sets its own start text, so the steps do not depend on each other and can
            // be reordered or extended freely.
            field->SetValue(QString::fromLatin1(step.start));
            field->Field()->setFocus();
            // The cursor goes behind the text without selecting it, so typed and pasted input is
            // appended: "4" and a pasted "50" give "450". The "typeall:" steps select the text
            // afterwards to replace it.
            field->Field()->end(false);
            const QString action = QString::fromLatin1(step.action);
            if (action == u"+") field->Plus();
            else if (action == u"-") field->Minus();
            else if (action.startsWith(u"typeall:")) {
                field->Field()->selectAll();
                // The numbers given to mid() are the lengths of the action words with their colon:
                // 8 for "typeall:", 5 for "type:", 6 for "paste:". Whatever matches none of the
                // earlier branches is treated as a paste.
                QTest::keyClicks(field->Field(), action.mid(8));
            } else if (action.startsWith(u"type:")) {
                const QString keys = action.mid(5);
                // Backspace is sent as a key press of its own, since it is an editing key and not
                // a character to be entered.
                if (keys == u"\b") QTest::keyClick(field->Field(), Qt::Key_Backspace);
                else QTest::keyClicks(field->Field(), keys);
            } else {
                // Pasting goes through the real clipboard, a different way into the field than key
                // presses, so the limits have to hold there as well. Whatever the clipboard held
                // before is lost.
                QApplication::clipboard()->setText(action.mid(6));
                field->Field()->paste();
            }
            const QString shown = field->Field()->text();
            // The message names the field, start, action and actual text, because all steps share
            // one line of code and the line alone would not tell which of them failed. The first
            // failure ends the lambda.
            QVERIFY2(shown == QString::fromLatin1(step.result),
                     qPrintable(QStringLiteral("%1 %2 %3: %4").arg(step.field, step.start, step.action, shown)));
        }
        // A change by a button marks the window and keeps the stored word "Auto".
        window->FlagUnsavedModifications = false;
        // The table called Plus() and Minus() directly; from here on the window's own buttons are
        // clicked, which also proves that they are wired to the right field. Starting at 10, one
        // step down reaches 0 and thus "Auto".
        window->Field(ImageField::Width)->SetValue(QStringLiteral("10"));
        ui.BBImageWidthMinus->click();
        QCOMPARE(window->Field(ImageField::Width)->Value(), QStringLiteral("Auto"));
        // This leaves the width at "20", the value expected in the stored element after saving.
        window->Field(ImageField::Width)->SetValue(QStringLiteral("30"));
        ui.BBImageWidthMinus->click();
        QVERIFY(window->FlagUnsavedModifications);
        QCOMPARE(ui.TFImageWidth->text(), QStringLiteral("20"));
        // The alternative text's menu: data tokens, one separator, the four profile tokens.
        const QStringList entries = AlternativeTextMenu::Entries();
        QCOMPARE(entries.size(), 32);
        QCOMPARE(entries.count(QStringLiteral("-")), 1);
        // Positions 0 to 26 hold 27 data tokens, 27 the separator and 28 to 31 the four profile
        // tokens, 32 entries together. A token added to the first group shifts all the positions
        // checked here.
        QCOMPARE(entries.indexOf(QStringLiteral("-")), 27);
        QCOMPARE(entries.at(26), QStringLiteral("<.CouponCode>"));
        QCOMPARE(entries.last(), QStringLiteral("<.DeleteProfileSubject>"));
        for (const char* excluded : {"<.ListDescription>", "<.RemoveFromListLink>", "<.BasicProfileHTML>", "<.CommandErrors>"})
            QVERIFY(!entries.contains(QString::fromLatin1(excluded)));
        ui.TFImageAlternativeText->setText(QStringLiteral("Dear Name"));
        // Selects the four letters of "Name" from position 5. Inserting a token has to replace the
        // selection, as typing would, and not just land beside it.
        ui.TFImageAlternativeText->setSelection(5, 4);
        window->FlagUnsavedModifications = false;
        AlternativeTextMenu::Insert(ui.TFImageAlternativeText, QStringLiteral("<.FirstName>"));
        QCOMPARE(ui.TFImageAlternativeText->text(), QStringLiteral("Dear <.FirstName>"));
        QVERIFY(window->FlagUnsavedModifications);
        // The border colour: the picker's choice reaches the swatch and the element. The
        // picker opens on the colour the swatch shows, and confirming that colour is a
        // change too.
        ColourPicker::SetChooser([&offered](QWidget*, const QColor& initial) {
            // The colour on offer is recorded at each opening, while the reply stays the same. The
            // second opening therefore has to offer the colour that the first one chose.
            offered << initial;
            return QColor(0, 128, 255);
        });
        const QColor before = window->ImageBorderColour();
        ui.BBImageBorderColour->click();
        QCOMPARE(window->ImageBorderColour(), QColor(0, 128, 255));
        // Cleared between the two clicks, so the flag can only come from the second one, where the
        // chosen colour equals the one already shown.
        window->FlagUnsavedModifications = false;
        ui.BBImageBorderColour->click();
        QVERIFY(window->FlagUnsavedModifications);
        QCOMPARE(window->ImageBorderColour(), QColor(0, 128, 255));
        QCOMPARE(offered, (QList<QColor>{before, QColor(0, 128, 255)}));
        Retype(ui.TFImageURL, QStringLiteral("http://img.example/b.png"));
        ui.RBImageAlignmentRight->click();
        // Only the width follows a resize; the address field widens with it.
        window->resize(900, window->height() + 100);
        // Waits for the new size, since a resize may reach the form only after further events; the
        // checks that follow depend on the finished layout.
        QTRY_COMPARE(window->Form()->width(), 900);
        // The window was made 100 pixels taller as well, but the form keeps its height.
        QCOMPARE(window->Form()->height(), 302);
        // The window opens 750 pixels wide, so 900 adds 150, all of which goes to the address
        // field: 526 becomes 676. The small number field keeps its 50 pixels.
        QCOMPARE(ui.TFImageURL->width(), 526 + 150);
        QCOMPARE(ui.TFImageWidth->width(), 50);
        checked = true;
        ui.BBSaveRecord->click();
    });
    editor->TBHTMLEditor_Action(ToolbarHTMLEditor::Button::AddPicture);
    // The chooser holds a reference to the local list of offered colours, so it has to be removed
    // before this function returns. This comes ahead of the checks because a failing one returns
    // at once.
    ColourPicker::SetChooser(nullptr);
    QVERIFY(checked);
    const QVariantMap element = editor->PageContents.value(QStringLiteral("Element1")).toMap();
    QCOMPARE(element.value(QStringLiteral("ImageBorderColour")).toString(), QStringLiteral("0,128,255"));
    QCOMPARE(element.value(QStringLiteral("ImageAlignment")).toString(), QStringLiteral("right"));
    QCOMPARE(element.value(QStringLiteral("ImageWidth")).toString(), QStringLiteral("20"));
    QCOMPARE(element.value(QStringLiteral("ImageAlternativeText")).toString(), QStringLiteral("Dear <.FirstName>"));
}

void PictureWindowsTest::saveGate_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("enabled");
    for (int kind : {int(Picture), int(Gallery)}) {
        const QByteArray name = kind == Picture ? "picture: " : "gallery: ";
        QTest::newRow(name + "7 characters") << kind << "http://" << false;
        QTest::newRow(name + "8 characters") << kind << "https://" << false;
        QTest::newRow(name + "8, with a letter") << kind << "http://a" << false;
        QTest::newRow(name + "9 characters") << kind << "http://ab" << true;
        QTest::newRow(name + "empty") << kind << "" << false;
    }
}

void PictureWindowsTest::saveGate() {
    QFETCH(int, kind);
    QFETCH(QString, address);
    QFETCH(bool, enabled);
    WCreateHTMLMailing* editor = Editor();
    bool checked = false;
    WhenElementShown(kind, [&](const Common& c) {
        QVERIFY(!c.save->isEnabled());
        Retype(c.address, address);
        QCOMPARE(c.save->isEnabled(), enabled);
        // The gallery's other addresses do not count.
        if (auto* gallery = qobject_cast<WHTMLElementPictureGallery*>(c.window)) {
            // A long second address must not enable Save when the first is too short, and an
            // emptied third one must not disable it when the first is long enough.
            Retype(gallery->ui().TFImage2URL, QStringLiteral("http://long.example/2.png"));
            Retype(gallery->ui().TFImage3URL, QString());
            QCOMPARE(c.save->isEnabled(), enabled);
        }
        c.save->click();
        checked = true;
        // Still open after the click means that Save was disabled and the click had no effect. The
        // window is then closed by a forced quit, which asks no question about the typed address.
        if (c.window->isVisible()) {
            App().DataExchange.insert(QStringLiteral("ForcedQuit"), true);
            c.window->close();
        }
    });
    editor->TBHTMLEditor_Action(kind == Picture ? ToolbarHTMLEditor::Button::AddPicture : ToolbarHTMLEditor::Button::AddPictureGallery);
    QVERIFY(checked);
    // Looks at the page as well as at the button: one element where Save was enabled, none where
    // it was not.
    QCOMPARE(TotalElements(editor->PageContents), enabled ? 1 : 0);
}

// Checks which addresses the window hands to the validator, and in what order, by catching the
// validator as it opens and reading its list. The addresses point to the local machine, and the
// validator is closed at once.
void PictureWindowsTest::linksHanded() {
    WCreateHTMLMailing* editor = Editor();
    QVariantMap picture = NewElement(Picture, 1);
    // The background image is set in the stored element because it belongs to the layout and has
    // no field in the element window. It still has to be among the links handed over.
    picture.insert(QStringLiteral("ElementBackgroundImageURL"), QStringLiteral("http://127.0.0.1:9/background.png"));
    AppendElement(editor->PageContents, picture);
    QVariantMap gallery = NewElement(Gallery, 2);
    gallery.insert(QStringLiteral("ElementBackgroundImageURL"), QStringLiteral("http://127.0.0.1:9/back.png"));
    AppendElement(editor->PageContents, gallery);

    QStringList handed;
    // Arms a single catch: the next validator to show gives up its list and is closed. It has to
    // be called before each click that is expected to open one.
    const auto capture = [&handed] {
        WhenShown<WHTMLValidateLinks>([&handed](WHTMLValidateLinks* validator) {
            handed = validator->MyHyperlinks;
            validator->close();
        });
    };
    // Stays in place for both windows, so the headlines compared at the end also prove that the
    // picture's part raised no note or question.
    Answerer answerer;
    WhenShown<WHTMLElementPicture>([&](WHTMLElementPicture* window) {
        Retype(window->ui().TFImageURL, QStringLiteral("http://127.0.0.1:9/p.png"));
        Retype(window->ui().TFImageLink, QStringLiteral("https:/"));  // 7 characters: no link
        capture();
        window->ui().BBValidateLinks->click();
        // Fields were retyped, so an ordinary close would ask about unsaved changes. The forced
        // quit avoids the question, which would otherwise appear among the recorded headlines.
        App().DataExchange.insert(QStringLiteral("ForcedQuit"), true);
        window->close();
    });
    editor->OpenElementWindow(Picture, 1);
    App().DataExchange.remove(QStringLiteral("ForcedQuit"));
    // The picture's address comes first and the background last. The link in between is left out
    // because its 7 characters are too few to count.
    QCOMPARE(handed, QStringList({"http://127.0.0.1:9/p.png", "http://127.0.0.1:9/background.png"}));

    // Emptied so that the gallery's check cannot succeed on the picture's list if the gallery's
    // validator fails to open.
    handed.clear();
    WhenShown<WHTMLElementPictureGallery>([&](WHTMLElementPictureGallery* window) {
        Retype(window->ui().TFImage1URL, QStringLiteral("http://"));
        Retype(window->ui().TFImage3URL, QStringLiteral("http://127.0.0.1:9/3.png"));
        Retype(window->ui().TFImage1Link, QStringLiteral("http://127.0.0.1:9/link1"));
        capture();
        window->ui().BBValidateLinks->click();
        // Without a network: the note, and no validator.
        qputenv("ONDRELO_NETWORK_CHECK", "-1");
        // No catch is armed for this click or the next one: both are expected to end in a note,
        // which the answerer records, and not in a validator.
        window->ui().BBValidateLinks->click();
        qputenv("ONDRELO_NETWORK_CHECK", "1");
        // Nothing to check: the other note.
        Retype(window->ui().TFImage3URL, QString());
        Retype(window->ui().TFImage1Link, QString());
        // With the fields emptied, the background is the last address left. It is changed in the
        // window's own ElementContents, where the window keeps the values it has no field for.
        window->ElementContents.insert(QStringLiteral("ElementBackgroundImageURL"), QStringLiteral("http://"));
        window->ui().BBValidateLinks->click();
        App().DataExchange.insert(QStringLiteral("ForcedQuit"), true);
        window->close();
    });
    editor->OpenElementWindow(Gallery, 2);
    App().DataExchange.remove(QStringLiteral("ForcedQuit"));
    // All image addresses come first, then the links, then the background: the third image's
    // address stands ahead of the first image's link.
    QCOMPARE(handed, QStringList({"http://127.0.0.1:9/3.png", "http://127.0.0.1:9/link1", "http://127.0.0.1:9/back.png"}));
    QCOMPARE(answerer.headlines, QStringList({SayProject::WindowNotificationDisconnectedFromNetworkHeadline(),
                                              SayProject::WindowNotificationLinkValidationHeadline()}));
}

// The rows fit a column of one third of the width less 252, rounded up, starting at 21 with gaps
// of 12. At 750 that is 498 / 3 = 166, and the columns start at 21, 21 + 166 + 12 = 199 and 377.
// At 751 the 499 / 3 is rounded up to 167, which still holds at 753, where 501 / 3 is exact.
void PictureWindowsTest::galleryColumns_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("column");
    QTest::addColumn<QList<int>>("lefts");
    QTest::newRow("750, the smallest") << 750 << 166 << QList<int>{21, 199, 377};
    QTest::newRow("751") << 751 << 167 << QList<int>{21, 200, 379};
    QTest::newRow("753") << 753 << 167 << QList<int>{21, 200, 379};
    QTest::newRow("754") << 754 << 168 << QList<int>{21, 201, 381};
    QTest::newRow("1000") << 1000 << 250 << QList<int>{21, 283, 545};
    QTest::newRow("1280") << 1280 << 343 << QList<int>{21, 376, 731};
}

void PictureWindowsTest::galleryColumns() {
    QFETCH(int, width);
    QFETCH(int, column);
    QFETCH(QList<int>, lefts);
    // The calculation is tested alone first, then against the real window with the same numbers. A
    // failure here points to the arithmetic, a later one to the way the window applies it.
    const WHTMLElementPictureGallery::Columns columns = WHTMLElementPictureGallery::ColumnsAt(width);
    QCOMPARE(columns.width, column);
    QCOMPARE(QList<int>(columns.lefts.begin(), columns.lefts.end()), lefts);
    // The window itself at that width: every control of a column there, the right-hand
    // column 192 pixels short of the width; a taller window only makes the texts taller.
    WCreateHTMLMailing* editor = Editor();
    bool checked = false;
    WhenShown<WHTMLElementPictureGallery>([&](WHTMLElementPictureGallery* window) {
        const auto& ui = window->ui();
        // Positions are measured against the form that holds the group boxes and not against the
        // window, whose own frame and extras are no part of the column calculation.
        QWidget* form = ui.GB1->parentWidget();
        window->resize(width, window->height());
        QTRY_COMPARE(form->width(), width);
        const QList<QList<QWidget*>> grid = {
            {ui.LImage1URL, ui.TFImage1URL, ui.LImage1Link, ui.TFImage1Link, ui.LImage1AlternativeText, ui.TAImage1AlternativeText},
            {ui.LImage2URL, ui.TFImage2URL, ui.LImage2Link, ui.TFImage2Link, ui.LImage2AlternativeText, ui.TAImage2AlternativeText},
            {ui.LImage3URL, ui.TFImage3URL, ui.LImage3Link, ui.TFImage3Link, ui.LImage3AlternativeText, ui.TAImage3AlternativeText}};
        for (int k = 0; k < 3; ++k) {
            for (QWidget* control : grid[k]) {
                // mapTo() turns the position into form coordinates, whatever container the control
                // sits in. Labels, address and link fields and text areas of one column must all
                // share its left edge and width.
                QCOMPARE(control->mapTo(form, QPoint(0, 0)).x(), lefts[k]);
                QCOMPARE(control->width(), column);
            }
        }
        QCOMPARE(ui.BBValidateLinks->mapTo(form, QPoint(0, 0)).x(), width - 192);
        const int areaHeight = ui.TAImage2AlternativeText->height();
        const int top = ui.TAImage2AlternativeText->y();
        window->resize(width, window->height() + 40);
        // All of the 40 extra pixels go to the text area's height while its top stays put. The two
        // checks after it make sure that the columns have not moved sideways.
        QTRY_COMPARE(ui.TAImage2AlternativeText->height(), areaHeight + 40);
        QCOMPARE(ui.TAImage2AlternativeText->y(), top);
        QCOMPARE(ui.TAImage3AlternativeText->mapTo(form, QPoint(0, 0)).x(), lefts[2]);
        QCOMPARE(ui.TAImage3AlternativeText->width(), column);
        checked = true;
        // Resizing is no change to the element, so cancelling closes the window without a question
        // and no answerer is needed.
        ui.BBCancel->click();
    });
    editor->TBHTMLEditor_Action(ToolbarHTMLEditor::Button::AddPictureGallery);
    QVERIFY(checked);
}

// Works through one gallery from its defaults to its stored values, then alters the stored element
// and opens it again to see how unknown values are treated.
void PictureWindowsTest::galleryCaptionsAndMenus() {
    WCreateHTMLMailing* editor = Editor();
    WhenShown<WHTMLElementPictureGallery>([&](WHTMLElementPictureGallery* window) {
        const auto& ui = window->ui();
        QCOMPARE(ui.LImage1URL->text(), QStringLiteral("1: Image address (URL)"));
        QCOMPARE(ui.LImage3AlternativeText->text(), QStringLiteral("3: Alternative text"));
        QVERIFY(ui.RBImageDimensionsOriginalSize->isChecked());
        QCOMPARE(ui.PMFontSize->currentText(), QStringLiteral("12"));
        QCOMPARE(ui.PMFontSize->count(), 93);
        const QStringList fonts = ElementKit::FontEntries();
        // The default font depends on the machine: Helvetica where it is installed, otherwise the
        // menu's first entry. first() needs a list that is not empty.
        QCOMPARE(ui.PMFont->currentText(), fonts.contains(QStringLiteral("Helvetica")) ? QStringLiteral("Helvetica") : fonts.first());
        // The casts bring the different control types to one pointer type, which the braced list
        // needs for the loop. These controls concern the caption and stay disabled as long as
        // captions are off.
        for (QWidget* control : {static_cast<QWidget*>(ui.BBSetTextColour), static_cast<QWidget*>(ui.PMFont),
                                 static_cast<QWidget*>(ui.PMFontSize), static_cast<QWidget*>(ui.CTextColourPreview)})
            QVERIFY(!control->isEnabled());
        QCOMPARE(ui.LPixels->palette().color(QPalette::WindowText), QColor(160, 160, 160));
        QVERIFY(!window->FlagUnsavedModifications);
        // The caption switch counts as a change and switches the caption controls.
        ui.CBUseAltTextAsCaption->click();
        QVERIFY(window->FlagUnsavedModifications);
        QVERIFY(ui.PMFont->isEnabled());
        QVERIFY(ui.BBSetTextColour->isEnabled());
        QCOMPARE(ui.LPixels->palette().color(QPalette::WindowText), QColor(0, 0, 0));
        ColourPicker::SetChooser([](QWidget*, const QColor&) { return QColor(12, 34, 56); });
        ui.BBSetTextColour->click();
        ColourPicker::SetChooser(nullptr);
        QCOMPARE(window->TextColour(), QColor(12, 34, 56));
        // If the menu lacked "20", findText() would return -1 and clear the selection; the check
        // of the stored font size below would then fail.
        ui.PMFontSize->setCurrentIndex(ui.PMFontSize->findText(QStringLiteral("20")));
        ui.RBImageDimensionsDynamicSize->click();
        Retype(ui.TFImage1URL, QStringLiteral("http://img.example/1.png"));
        Retype(ui.TFImage2URL, QStringLiteral("http://img.example/2.png"));
        // Pasted into an alternative text: plain text only.
        QMimeData* rich = new QMimeData;
        // Both forms are offered, as a browser or word processor does. A text field left to itself
        // would prefer the HTML and take over the bold type.
        rich->setHtml(QStringLiteral("<b>First</b> line"));
        rich->setText(QStringLiteral("First line"));
        // The clipboard takes ownership of the mime data, so it must not be deleted here.
        QApplication::clipboard()->setMimeData(rich);
        ui.TAImage1AlternativeText->setFocus();
        ui.TAImage1AlternativeText->paste();
        QCOMPARE(ui.TAImage1AlternativeText->toPlainText(), QStringLiteral("First line"));
        QTextCursor first(ui.TAImage1AlternativeText->document());
        // The format read is that of the character before the cursor, here the second letter of
        // "First", which was bold in the HTML. The plain text comparison alone would not show a
        // bold format that had slipped through.
        first.setPosition(2);
        QVERIFY(first.charFormat().fontWeight() < QFont::Bold);
        ui.TAImage2AlternativeText->setPlainText(QStringLiteral("Dear "));
        // Setting the text leaves the cursor at the start, and the token is inserted at the
        // cursor. Without this move it would land in front of "Dear ".
        ui.TAImage2AlternativeText->moveCursor(QTextCursor::End);
        AlternativeTextMenu::Insert(ui.TAImage2AlternativeText, QStringLiteral("<.FirstName>"));
        QCOMPARE(ui.TAImage2AlternativeText->toPlainText(), QStringLiteral("Dear <.FirstName>"));
        ui.BBSaveRecord->click();
    });
    editor->TBHTMLEditor_Action(ToolbarHTMLEditor::Button::AddPictureGallery);
    const QVariantMap element = editor->PageContents.value(QStringLiteral("Element1")).toMap();
    QCOMPARE(element.value(QStringLiteral("GalleryShowCaption")), QVariant(true));
    QCOMPARE(element.value(QStringLiteral("ElementTextColour")), QVariant(QStringLiteral("12,34,56")));
    QCOMPARE(element.value(QStringLiteral("ElementTextFontSize")), QVariant(QStringLiteral("20")));
    QCOMPARE(element.value(QStringLiteral("GalleryImageDimensions")), QVariant(QStringLiteral("dynamic")));
    QCOMPARE(element.value(QStringLiteral("GalleryImage1AltText")), QVariant(QStringLiteral("First line")));
    QCOMPARE(element.value(QStringLiteral("GalleryImage2AltText")), QVariant(QStringLiteral("Dear <.FirstName>")));
    // Reopened with an unknown dimension word, a stored font the menu lacks and the
    // caption switch on: the switch's controls follow it, the font stays.
    QVariantMap stored = element;
    // A word that the window does not know must fall back to the original size without an error,
    // and saving then replaces it by "original".
    stored.insert(QStringLiteral("GalleryImageDimensions"), QStringLiteral("sideways"));
    // The font is treated differently from the dimension word: a name missing from this machine's
    // menu is still shown and stored again, so opening a project elsewhere does not lose its font.
    stored.insert(QStringLiteral("ElementTextFontType"), QStringLiteral("Some Stored Font"));
    editor->PageContents.insert(QStringLiteral("Element1"), stored);
    bool checked = false;
    WhenShown<WHTMLElementPictureGallery>([&](WHTMLElementPictureGallery* window) {
        const auto& ui = window->ui();
        QVERIFY(ui.RBImageDimensionsOriginalSize->isChecked());
        QVERIFY(ui.CBUseAltTextAsCaption->isChecked());
        QVERIFY(ui.PMFont->isEnabled());
        QCOMPARE(ui.PMFont->currentText(), QStringLiteral("Some Stored Font"));
        QCOMPARE(window->TextColour(), QColor(12, 34, 56));
        // Falling back to the original size while loading is not an edit by the user, so the
        // window must open unmarked.
        QVERIFY(!window->FlagUnsavedModifications);
        checked = true;
        ui.BBSaveRecord->click();
    });
    QVERIFY(editor->OpenElementWindow(Gallery, 1));
    QVERIFY(checked);
    const QVariantMap saved = editor->PageContents.value(QStringLiteral("Element1")).toMap();
    QCOMPARE(saved.value(QStringLiteral("GalleryImageDimensions")), QVariant(QStringLiteral("original")));
    QCOMPARE(saved.value(QStringLiteral("ElementTextFontType")), QVariant(QStringLiteral("Some Stored Font")));
}

void PictureWindowsTest::layoutDialogs_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("picture") << int(Picture);
    QTest::newRow("gallery") << int(Gallery);
}

// The layout dialog over a stored element with its frame off, a colour with a fourth
// part, an unknown alignment: its form, the enabled states, and what Proceed writes.
void PictureWindowsTest::layoutDialogs() {
    QFETCH(int, kind);
    WCreateHTMLMailing* editor = Editor();
    QVariantMap element = NewElement(kind, 1);
    element.insert(AddressKey(kind), QStringLiteral("http://img.example/a.png"));
    // The frame flag is text here, as it would be after reading a project file. The dialog has to
    // take the word "false" as off and not as a text that is not empty and therefore true.
    element.insert(QStringLiteral("ElementFrame"), QStringLiteral("false"));
    element.insert(QStringLiteral("ElementBackgroundColour"), QStringLiteral("12,34,56,78"));
    element.insert(QStringLiteral("ElementOuterSpaceLeftRight"), QStringLiteral("sideways"));
    element.insert(QStringLiteral("ElementBackgroundImagePosition"), QStringLiteral("bottomright"));
    AppendElement(editor->PageContents, element);
    // The dialog's object name depends on the window that opened it, while its title is the same
    // for both kinds.
    const QString owner = kind == Picture ? QStringLiteral("WHTMLElementPictureOptions")
                                          : QStringLiteral("WHTMLElementPictureGalleryOptions");
    bool checked = false;
    WhenElementShown(kind, [&](const Common& c) {
        AdjustLayout(c.layout, [&](WHTMLElementLayout* dialog) {
            const auto& ui = dialog->ui();
            QCOMPARE(dialog->objectName(), owner);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Ondrelo | Picture - Element Layout"));
            QCOMPARE(dialog->Form()->size(), QSize(450, 543));
            QCOMPARE(dialog->DialogVariant(), WHTMLElementLayout::Variant::Block);
            // The block variant does not create these controls, so their pointers are null. Code
            // that serves several variants has to test them before use.
            QVERIFY(!ui.CBFullyJustifiedText);
            QVERIFY(!ui.TFColumnLayoutNumber);
            // The positions pin down the block variant's arrangement inside its 450 by 543 form;
            // moving a row there means adjusting these numbers.
            QCOMPARE(ui.BBSave->geometry().top(), 501);
            QCOMPARE(ui.LInnerSpace->geometry().top(), 112);
            QCOMPARE(ui.TFOuterSpaceTopBottom->geometry().top(), 178);
            QCOMPARE(ui.PMHorizontalAlignment->geometry().top(), 178);
            QCOMPARE(ui.TFFrameRadiusBottomRight->geometry().top(), 449);
            // Only the first three parts of "12,34,56,78" make the colour; the fourth is ignored.
            // The unknown alignment "sideways" shows as "center", whereas the valid background
            // position is kept.
            QCOMPARE(dialog->ElementBackgroundColour(), QColor(12, 34, 56));
            QCOMPARE(ui.PMHorizontalAlignment->currentData().toString(), QStringLiteral("center"));
            QCOMPARE(ui.PMElementBackgroundPosition->currentData().toString(), QStringLiteral("bottomright"));
            QCOMPARE(ui.TFElementHeight->text(), QStringLiteral("Auto"));
            // The frame is off: its fields, buttons and colour are disabled, labels grey.
            QVERIFY(!ui.TFFrameThickness->isEnabled());
            QVERIFY(!ui.BBFrameRadiusTopLeftPlus->isEnabled());
            QVERIFY(!ui.BBElementFrameColour->isEnabled());
            QCOMPARE(ui.LFrameThickness->palette().color(QPalette::WindowText), QColor(160, 160, 160));
            // The background colour does not hang on the frame switch. It has its own, the
            // transparency box, which disables it in the last step of this lambda.
            QVERIFY(ui.BBElementBackgroundColour->isEnabled());
            QVERIFY(!dialog->FlagUnsavedModifications);
            ui.CBDrawElementFrame->click();
            QVERIFY(ui.TFFrameThickness->isEnabled());
            // Possible only after the frame has been switched on, since the button was disabled
            // before. The click raises the radius to the "1" that is expected in the stored
            // element.
            ui.BBFrameRadiusTopLeftPlus->click();
            ui.CBElementBackgroundTransparent->click();
            QVERIFY(!ui.BBElementBackgroundColour->isEnabled());
        });
        // The layout's changes have to mark the element window as well, which has not been typed
        // in itself.
        QVERIFY(c.window->FlagUnsavedModifications);
        // The window opens 750 pixels wide and keeps that width while its layout dialog
        // comes and goes.
        QCOMPARE(c.window->Form()->width(), 750);
        checked = true;
        c.save->click();
    });
    QVERIFY(editor->OpenElementWindow(kind, 1));
    QVERIFY(checked);
    const QVariantMap saved = editor->PageContents.value(QStringLiteral("Element1")).toMap();
    // The block dialog's keys, each written as the dialog writes it, no other key added.
    const QStringList blockKeys = {"ElementWidth", "ElementHeight", "ElementInnerSpaceTopBottom",
                                   "ElementInnerSpaceLeftRight", "ElementOuterSpaceTopBottom",
                                   "ElementOuterSpaceLeftRight", "ElementBackgroundColour",
                                   "ElementBackgroundTransparentFlag", "ElementBackgroundImageURL",
                                   "ElementBackgroundImagePosition", "ElementFrame", "ElementFrameThickness",
                                   "ElementFrameColour", "ElementFrameRadiusTopLeft", "ElementFrameRadiusTopRight",
                                   "ElementFrameRadiusBottomLeft", "ElementFrameRadiusBottomRight"};
    // Compared as sets, so the order of the keys is free. The written-out list keeps the test
    // independent of the function that supplies the dialog's keys.
    QCOMPARE(QSet<QString>(LayoutKeys().begin(), LayoutKeys().end()), QSet<QString>(blockKeys.begin(), blockKeys.end()));
    QSet<QString> added(saved.keyBegin(), saved.keyEnd());
    // What remains are keys that were saved but not present before. The loop at the end covers the
    // other direction for the layout keys: none of them may be missing.
    added.subtract(QSet<QString>(element.keyBegin(), element.keyEnd()));
    QVERIFY(added.isEmpty());
    QCOMPARE(saved.value(QStringLiteral("ElementFrame")), QVariant(true));
    QCOMPARE(saved.value(QStringLiteral("ElementFrameRadiusTopLeft")), QVariant(QStringLiteral("1")));
    QCOMPARE(saved.value(QStringLiteral("ElementWidth")), QVariant(QStringLiteral("95")));
    // The fourth part that was ignored on loading is gone from the stored text too, and the
    // unknown alignment has been replaced by the one shown. Confirming the dialog thus tidies up
    // the values it reads.
    QCOMPARE(saved.value(QStringLiteral("ElementBackgroundColour")), QVariant(QStringLiteral("12,34,56")));
    QCOMPARE(saved.value(QStringLiteral("ElementBackgroundTransparentFlag")), QVariant(true));
    QCOMPARE(saved.value(QStringLiteral("ElementOuterSpaceLeftRight")), QVariant(QStringLiteral("center")));
    QCOMPARE(saved.value(QStringLiteral("ElementBackgroundImagePosition")), QVariant(QStringLiteral("bottomright")));
    QVERIFY(!saved.contains(QStringLiteral("ElementTextFullyJustified")));
    for (const QString& key : LayoutKeys()) QVERIFY2(saved.contains(key), qPrintable(key));
}

// Elements from an edited or foreign project file: colours of fewer than three parts,
// missing keys (layout and picture keys), all values text. Nothing fails; missing
// parts read as 0, missing keys as the kind's creation values.
void PictureWindowsTest::damagedElements() {
    for (int kind : {int(Picture), int(Gallery)}) {
        WCreateHTMLMailing* editor = Editor();
        // AsText() works on a whole page, so the element is wrapped in one under its key and taken
        // out again afterwards.
        QVariantMap element = AsText({{QStringLiteral("Element1"), NewElement(kind, 1)}}).value(QStringLiteral("Element1")).toMap();
        element.insert(AddressKey(kind), QStringLiteral("http://img.example/a.png"));
        element.insert(QStringLiteral("ImageBorderColour"), QStringLiteral("200,100"));
        element.insert(QStringLiteral("ElementFrameColour"), QStringLiteral("7"));
        element.remove(QStringLiteral("ElementWidth"));
        element.remove(QStringLiteral("ElementBackgroundColour"));
        element.remove(QStringLiteral("ImageBorder"));
        element.remove(kind == Picture ? QStringLiteral("ImageWidth") : QStringLiteral("GalleryImage2URL"));
        AppendElement(editor->PageContents, element);
        // Taken after the damage, because the final check is that looking and cancelling leaves
        // the page exactly as it was found, gaps included.
        const QVariantMap before = editor->PageContents;
        bool checked = false;
        WhenElementShown(kind, [&](const Common& c) {
            QColor border = kind == Picture ? static_cast<WHTMLElementPicture*>(c.window)->ImageBorderColour()
                                            : static_cast<WHTMLElementPictureGallery*>(c.window)->ImageBorderColour();
            // The stored "200,100" has no third part, so blue reads as 0. In the same way the
            // frame colour "7" becomes 7, 0, 0 in the dialog below.
            QCOMPARE(border, QColor(200, 100, 0));
            if (auto* picture = qobject_cast<WHTMLElementPicture*>(c.window)) {
                QCOMPARE(picture->ui().TFImageWidth->text(), QStringLiteral("Auto"));
                QCOMPARE(picture->ui().TFImageBorder->text(), QStringLiteral("0"));
            } else {
                auto* gallery = static_cast<WHTMLElementPictureGallery*>(c.window);
                QCOMPARE(gallery->ui().TFImage2URL->text(), QStringLiteral("http://"));
                QCOMPARE(gallery->ui().TFImageBorder->text(), QStringLiteral("0"));
            }
            // Filling in the missing values happens on display only. If it marked the window,
            // merely opening such an element would raise the question about unsaved changes.
            QVERIFY(!c.window->FlagUnsavedModifications);
            // Armed by hand because this dialog is to be cancelled after a look. It must be armed
            // before the layout button is clicked further down.
            WhenShown<WHTMLElementLayout>([&](WHTMLElementLayout* dialog) {
                QCOMPARE(dialog->ui().TFElementWidth->text(), QStringLiteral("95"));
                QCOMPARE(dialog->ElementFrameColour(), QColor(7, 0, 0));
                QCOMPARE(dialog->ElementBackgroundColour(), QColor(255, 255, 255));
                // Set in the inner dialog, so one flag proves that both the element window and its
                // layout dialog opened.
                checked = true;
                dialog->ui().BBCancel->click();
            });
            c.layout->click();
            // Only looked at: nothing counts as a change, the page stays as it was.
            c.cancel->click();
        });
        QVERIFY(!editor->OpenElementWindow(kind, 1));
        QVERIFY(checked);
        QCOMPARE(editor->PageContents, before);
        // The next pass expects its element to be Element1 again, so the windows are closed here
        // as they are between two tests. init() does not run in between.
        cleanup();
    }
}

// Saved through the windows, written to a project file and read back: the page shows
// the pictures; reopened and saved unchanged, the elements keep their values.
void PictureWindowsTest::projectRoundTrip() {
    // The texts are chosen to need escaping in HTML: an ampersand in the address, quotation marks
    // and angle brackets in the alternative text. They have to survive the windows and the project
    // file unescaped and be escaped only in the generated page.
    WCreateHTMLMailing* editor = Editor();
    WhenShown<WHTMLElementPicture>([&](WHTMLElementPicture* window) {
        Retype(window->ui().TFImageURL, QStringLiteral("http://img.example/p&q.png"));
        Retype(window->ui().TFImageLink, QStringLiteral("https://www.example.org/more"));
        Retype(window->ui().TFImageAlternativeText, QStringLiteral("A \"quoted\" <b>"));
        window->Field(ImageField::Width)->SetValue(QStringLiteral("120"));
        window->ui().BBImageBorderPlus->click();
        window->ui().RBImageAlignmentcenter->click();
        window->ui().BBSaveRecord->click();
    });
    editor->TBHTMLEditor_Action(ToolbarHTMLEditor::Button::AddPicture);
    WhenShown<WHTMLElementPictureGallery>([&](WHTMLElementPictureGallery* window) {
        Retype(window->ui().TFImage1URL, QStringLiteral("http://img.example/g1.png"));
        Retype(window->ui().TFImage2URL, QStringLiteral("http://img.example/g2.png"));
        // An emptied third image leaves the gallery with two. The second address is looked for in
        // the page below, the first in the transcript.
        Retype(window->ui().TFImage3URL, QString());
        window->ui().TAImage1AlternativeText->setPlainText(QStringLiteral("First caption"));
        window->ui().CBUseAltTextAsCaption->click();
        window->ui().BBSaveRecord->click();
    });
    editor->TBHTMLEditor_Action(ToolbarHTMLEditor::Button::AddPictureGallery);
    QCOMPARE(TotalElements(editor->PageContents), 2);

    QVariantMap loaded;
    QString failure;
    QVERIFY2(m_bench.ThroughProjectFile(editor->PageContents, &loaded, &failure), qPrintable(failure));
    const PageGeneration::GeneratedPage page = PageGeneration::GeneratePage(loaded);
    QVERIFY2(page.ok, qPrintable(page.error));
    QVERIFY2(page.page.contains(QStringLiteral("<img src=\"http://img.example/p&amp;q.png\" style=\" width:120px; ")),
             qPrintable(page.page));
    // The border was raised by one click from 0 to 1. Its colour was not touched, so the creation
    // value 200,200,200 appears, written in hexadecimal as C8C8C8.
    QVERIFY(page.page.contains(QStringLiteral("border-width:1px; border-color:#C8C8C8")));
    QVERIFY(page.page.contains(QStringLiteral("alt=\"A &quot;quoted&quot; &lt;b&gt;\"")));
    QVERIFY(page.page.contains(QStringLiteral("<a href=\"https://www.example.org/more\">")));
    QVERIFY(page.page.contains(QStringLiteral("text-align:center")));
    QVERIFY(page.page.contains(QStringLiteral("<img src=\"http://img.example/g2.png\"")));
    // With captions switched on, the first image's alternative text also appears as visible text
    // at the end of its table cell.
    QVERIFY(page.page.contains(QStringLiteral("First caption\n</td>")));
    QVERIFY(page.transcript.contains(QStringLiteral("http://img.example/g1.png")));

    // Read back, every value is text; the windows open it and store it unchanged.
    editor->PageContents = loaded;
    for (int kind : {int(Picture), int(Gallery)}) {
        const int number = kind == Picture ? 1 : 2;
        WhenElementShown(kind, [](const Common& c) {
            QVERIFY(!c.window->FlagUnsavedModifications);
            c.save->click();
        });
        QVERIFY(editor->OpenElementWindow(kind, number));
        // The windows may store values of other types, such as a true or false for the caption
        // switch, whereas the loaded page holds text throughout. Turning the page to text first
        // compares the values and not their types.
        const QVariantMap again = AsText(editor->PageContents).value(ElementKey(number)).toMap();
        QCOMPARE(again, loaded.value(ElementKey(number)).toMap());
    }
}

// Supplies main() with an application object and runs the slots of the class. The generated file
// is included after it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(PictureWindowsTest)
#include "picture_windows_test.moc"
