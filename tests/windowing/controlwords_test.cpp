// The property words of the control tables that the small windows use, and the mouse
// events bound by name, on real controls of a window built by ControlTable::Apply.
#include "windowing/ControlTable.h"
#include "windowing/EventBinding.h"
#include "widgets/Artwork.h"
#include "widgets/MyStaticBasisTools.h"

#include <QPainter>
#include <QtTest>

namespace {
// The CScaled and CCentred rows spell this name out again. All three must stay alike, because
// canvasShowsPicture compares what those rows paint with this picture.
const char* kPicture = "ExclamationMark_PellwynMedium_96x174";  // as in the tables below

// clang-format off
const QList<ControlSpec> kTable = {
    {"LPlain", "Label", "window", QRect(10, 10, 200, 20), "LT", "", "", "", -1},
    {"LTop", "Label", "window", QRect(10, 40, 200, 20), "LT", "", "", "bold; top", -1},
    {"LCentred", "Label", "window", QRect(10, 70, 200, 20), "LT", "", "", "centred; top; selectable", -1},
    {"LMessage", "Label", "window", QRect(10, 100, 200, 60), "LT", "", "", "multiline; selectable keyboard", -1},
    {"LWrappedRight", "Label", "window", QRect(10, 170, 200, 40), "LT", "", "", "multiline; right", -1},
    {"LStatus", "Label", "window", QRect(10, 190, 200, 20), "LT", "", "", "wrap; size 11", -1},
    {"TFSecret", "TextField", "window", QRect(220, 170, 150, 22), "LT", "", "", "password", -1},
    {"TFPlain", "TextField", "window", QRect(220, 196, 150, 22), "LT", "", "", "", -1},
    {"TFShown", "TextField", "window", QRect(10, 240, 150, 34), "LT", "", "", "readonly; monospace; bold; points 22", -1},
    {"BBFace", "BevelButton", "window", QRect(170, 240, 20, 20), "LT", "", "", "systemsize; indent 0; face ButtonPlus", -1},
    {"BBIcon", "BevelButton", "window", QRect(200, 240, 20, 20), "LT", "", "", "systemsize; indent 0; icon ButtonPlus", -1},
    {"CBTicked", "CheckBox", "window", QRect(230, 240, 100, 20), "LT", "", "", "checked", -1},
    {"CBUnticked", "CheckBox", "window", QRect(230, 262, 100, 20), "LT", "", "", "", -1},
    {"CHidden", "Canvas", "window", QRect(340, 240, 16, 16), "LT", "", "", "hidden", -1},
    {"CScaled", "Canvas", "window", QRect(220, 10, 54, 100), "LT", "", "", "picture ExclamationMark_PellwynMedium_96x174", -1},
    {"CCentred", "Canvas", "window", QRect(280, 10, 120, 200), "LT", "", "", "picture ExclamationMark_PellwynMedium_96x174; centred", -1},
    {"CBare", "Canvas", "window", QRect(220, 120, 40, 40), "LT", "", "", "", -1},
    {"MyLineAcross", "MyLine", "window", QRect(10, 215, 200, 1), "LT", "", "", "", -1},
    {"MyLineDown", "MyLine", "window", QRect(410, 10, 1, 200), "LT", "", "", "vertical", -1},
    {"TALog", "TextArea", "window", QRect(10, 290, 200, 50), "LT", "", "", "readonly; points 10; colour #4D4D4D; fill #FFFFFF", -1},
    {"TAPlain", "TextArea", "window", QRect(220, 290, 190, 50), "LT", "", "", "", -1},
};
// clang-format on

// Counts what the handlers receive.
class MouseOwner : public QObject {
    Q_OBJECT
public:
    // The answer of the press handler: true keeps the press from the label, false lets it go on.
    bool takePress = true;
    QList<QPoint> downs, ups;

public Q_SLOTS:
    // The part before the underscore must be the control's name in kTable, the part after it names
    // the event. The position is noted before the answer, so presses the handler declines are
    // counted too.
    bool LMessage_MouseDown(Label*, int x, int y) {
        downs << QPoint(x, y);
        return takePress;
    }
    void LMessage_MouseUp(Label*, int x, int y) { ups << QPoint(x, y); }
    // Keys told apart by their code, also those without text.
    bool TFPlain_KeyDown(TextField*, QKeyEvent* event) {
        // Only the left arrow is taken. Each key is noted first, so the list also holds those
        // passed on to the field.
        keys << event->key();
        return event->key() == Qt::Key_Left;
    }

public:
    QList<int> keys;
};

// A label that counts the presses its own handling receives (still a Label to the binding).
class CountingLabel : public Label {
public:
    using Label::Label;
    // This class declares no Q_OBJECT, so its meta-object is still that of its base.
    int presses = 0;

protected:
    // Counts only what gets past the bound handler, then lets Label do its usual work.
    void mousePressEvent(QMouseEvent* event) override {
        ++presses;
        Label::mousePressEvent(event);
    }
};

// Brings each grab to one pixel format, since QImage's comparison treats images of different
// formats as unequal. grab() also renders a widget that was never shown.
QImage Painted(QWidget* control) { return control->grab().toImage().convertToFormat(QImage::Format_ARGB32); }
}  // namespace

// Each test builds its own window from the whole of kTable and looks up the controls it needs by
// name. A row added for one test is therefore built in the others as well, and a renamed row must
// be renamed in the lookups too.
class ControlWordsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void labelWords_data();
    void labelWords();
    void canvasShowsPicture();
    void verticalLineKeepsItsHeight();
    void mouseDownAndUpAreBound();
    void passwordField();
    void keyEventsAreBound();
    void fieldButtonAndBoxWords();
    void textAreaWords();
};

// Flags and enums are cast to int because the columns are declared so: QTest compares the type of
// each streamed value with its column at run time, and a bare enum would stop the test.
void ControlWordsTest::labelWords_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("interaction");
    QTest::addColumn<int>("focus");
    // Asked of a fresh label rather than written as a constant, so the rows without a selection
    // word expect Qt's default whatever it is. Making a widget here needs the QApplication that
    // QTEST_MAIN has already set up.
    const int none = int(QLabel().textInteractionFlags());  // what Qt gives a label
    QTest::newRow("plain") << "LPlain" << int(Qt::AlignLeft | Qt::AlignVCenter) << false << false << none
                           << int(Qt::NoFocus);
    // The word "top" changes only the vertical part; the text stays at the left.
    QTest::newRow("headline") << "LTop" << int(Qt::AlignLeft | Qt::AlignTop) << false << true << none
                              << int(Qt::NoFocus);
    // The selection flag replaces Qt's default flags rather than joining them. ClickFocus lets a
    // click focus the label while the Tab key passes it by.
    QTest::newRow("centred, mouse selection") << "LCentred" << int(Qt::AlignHCenter | Qt::AlignTop) << false << false
                                              << int(Qt::TextSelectableByMouse) << int(Qt::ClickFocus);
    // "multiline" brings both the wrapping and the top alignment; the row has no "top" of its own.
    // Selection by keyboard still does not make the label a Tab stop.
    QTest::newRow("message, keyboard selection")
        << "LMessage" << int(Qt::AlignLeft | Qt::AlignTop) << true << false
        << int(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard) << int(Qt::ClickFocus);
    // As before the new words: a multi-line label keeps its text flush left.
    QTest::newRow("wrapped, still centred") << "LStatus" << int(Qt::AlignLeft | Qt::AlignVCenter) << true << false
                                            << none << int(Qt::NoFocus);
    // The row asks for "right" too, but "multiline" sets left and top. The word "wrap" in the row
    // above only wraps and leaves the text vertically centred.
    QTest::newRow("multiline wins over right") << "LWrappedRight" << int(Qt::AlignLeft | Qt::AlignTop) << true
                                               << false << none << int(Qt::NoFocus);
}

void ControlWordsTest::labelWords() {
    QFETCH(QString, name);
    QFETCH(int, alignment);
    QFETCH(bool, wrap);
    QFETCH(bool, bold);
    QFETCH(int, interaction);
    QFETCH(int, focus);
    QWidget window;
    ControlRegistry registry(&window, QSize(420, 230));
    ControlTable::Apply(registry, kTable);
    auto* label = registry.Find<Label>(name);
    QVERIFY(label);
    QCOMPARE(int(label->alignment()), alignment);
    QCOMPARE(label->wordWrap(), wrap);
    QCOMPARE(label->font().bold(), bold);
    QCOMPARE(int(label->textInteractionFlags()), interaction);
    QCOMPARE(int(label->focusPolicy()), focus);
    // Holds for each row: markup characters in a label's text are shown as they stand and not read
    // as rich text.
    QCOMPARE(label->textFormat(), Qt::PlainText);
}

// Compares pixels: each canvas built from the table is grabbed and held against a canvas of the
// same size that is painted by hand.
void ControlWordsTest::canvasShowsPicture() {
    QWidget window;
    window.resize(420, 230);
    ControlRegistry registry(&window, QSize(420, 230));
    ControlTable::Apply(registry, kTable);
    const QPixmap picture = Artwork::Picture(QString::fromLatin1(kPicture));
    // Without a picture both sides would paint nothing and the comparisons would pass without
    // proving anything.
    QVERIFY(!picture.isNull());
    // What a canvas of the same size shows when its painting is done by hand.
    auto byHand = [&window](const QSize& size, Canvas::PaintHandler paint) {
        // A child of the same window, so it inherits the same palette as the table's canvases. The
        // grabbed image does not depend on the widget, which can be deleted before the return.
        auto* canvas = new Canvas(&window);
        canvas->resize(size);
        // A null handler leaves the canvas without one, which gives the empty canvas used for
        // comparison below.
        if (paint) canvas->SetPaintHandler(std::move(paint));
        const QImage image = Painted(canvas);
        delete canvas;
        return image;
    };

    // Scaled into the whole canvas.
    auto* scaled = registry.Find<Canvas>(QStringLiteral("CScaled"));
    QCOMPARE(Painted(scaled), byHand(scaled->size(), [picture](Canvas* c, QPainter& painter) {
                 PaintPictureScaled(painter, picture, c->rect());
             }));

    // Centred at its own size, nothing stretched.
    auto* centred = registry.Find<Canvas>(QStringLiteral("CCentred"));
    QCOMPARE(Painted(centred), byHand(centred->size(), [picture](Canvas* c, QPainter& painter) {
                 // Whole-number division drops an odd pixel, and the table's painting must round
                 // alike: a picture 99 wide in this canvas of 120 would start at 21 / 2 = 10.
                 painter.drawPixmap((c->width() - picture.width()) / 2, (c->height() - picture.height()) / 2, picture);
             }));
    // Rules out that the comparison above passed only because both canvases were empty.
    QVERIFY(Painted(centred) != byHand(centred->size(), nullptr));

    // Without the word a canvas paints nothing of its own.
    auto* bare = registry.Find<Canvas>(QStringLiteral("CBare"));
    QCOMPARE(Painted(bare), byHand(bare->size(), nullptr));
}

void ControlWordsTest::verticalLineKeepsItsHeight() {
    QWidget window;
    ControlRegistry registry(&window, QSize(420, 230));
    ControlTable::Apply(registry, kTable);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* down = registry.Find<MyStaticBasisTools::MyLine>(QStringLiteral("MyLineDown"));
    auto* across = registry.Find<MyStaticBasisTools::MyLine>(QStringLiteral("MyLineAcross"));
    // grab() makes each line paint, so the checks below see direction and size as painting leaves
    // them.
    down->grab();
    across->grab();
    // Comes from the word "vertical" in the row; MyLineAcross has no word and stays horizontal.
    QCOMPARE(down->Direction, QStringLiteral("Vertical"));
    QCOMPARE(down->size(), QSize(1, 200));
    QCOMPARE(across->Direction, QStringLiteral("Horizontal"));
    QCOMPARE(across->size(), QSize(200, 1));
}

void ControlWordsTest::mouseDownAndUpAreBound() {
    QWidget window;
    ControlRegistry registry(&window, QSize(420, 230));
    auto* label = new CountingLabel(&window);
    registry.Register(QStringLiteral("LMessage"), label);  // Apply places it and makes no other
    ControlTable::Apply(registry, kTable);
    QCOMPARE(registry.Find<Label>(QStringLiteral("LMessage")), label);
    MouseOwner owner;
    // Binding follows Apply because MouseOwner also has a handler for TFPlain, a control that
    // Apply makes.
    QVERIFY(EventBinding::Bind(&owner, registry).isEmpty());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // A taken press never reaches the label; the release reaches the handler.
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(5, 6));
    // Handlers get positions in the control's own coordinates: (5, 6) arrives unchanged although
    // the label sits at (10, 100) in the window.
    QCOMPARE(owner.downs, QList<QPoint>{QPoint(5, 6)});
    QCOMPARE(owner.ups, QList<QPoint>{QPoint(5, 6)});
    QCOMPARE(label->presses, 0);

    // A press the handler leaves goes on to the label.
    owner.takePress = false;
    QTest::mouseClick(label, Qt::LeftButton, {}, QPoint(30, 8));
    // The handler is asked for each press, also for one it then leaves to the label, so two clicks
    // give two entries.
    QCOMPARE(owner.downs.size(), 2);
    QCOMPARE(owner.ups.last(), QPoint(30, 8));
    // The count rises from 0 to 1: only the second press came through.
    QCOMPARE(label->presses, 1);
}

void ControlWordsTest::passwordField() {
    QWidget window;
    ControlRegistry registry(&window, QSize(420, 230));
    ControlTable::Apply(registry, kTable);
    auto* secret = registry.Find<TextField>(QStringLiteral("TFSecret"));
    auto* plain = registry.Find<TextField>(QStringLiteral("TFPlain"));
    QCOMPARE(secret->echoMode(), QLineEdit::Password);
    // 32767 is QLineEdit's own default, so the word "password" sets no shorter limit.
    QCOMPARE(secret->maxLength(), 32767);
    // The field keeps its white background while disabled.
    QCOMPARE(secret->palette().color(QPalette::Disabled, QPalette::Base), QColor(Qt::white));
    QCOMPARE(plain->echoMode(), QLineEdit::Normal);
    // A field without words must look like an untouched QLineEdit, so what the password row sets
    // does not spill over to its neighbours.
    QCOMPARE(plain->palette(), QLineEdit().palette());
}

void ControlWordsTest::keyEventsAreBound() {
    QWidget window;
    ControlRegistry registry(&window, QSize(420, 230));
    ControlTable::Apply(registry, kTable);
    MouseOwner owner;
    QVERIFY(EventBinding::Bind(&owner, registry).isEmpty());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* field = registry.Find<TextField>(QStringLiteral("TFPlain"));
    // setText leaves the cursor behind the "b", where the key presses below start.
    field->setText(QStringLiteral("ab"));
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Left);  // swallowed: the cursor stays at the end
    QTest::keyClick(field, Qt::Key_X);
    QTest::keyClick(field, Qt::Key_Home);  // left to the field
    QTest::keyClick(field, Qt::Key_Y);
    QCOMPARE(owner.keys, (QList<int>{Qt::Key_Left, Qt::Key_X, Qt::Key_Home, Qt::Key_Y}));
    // With Left swallowed, X goes to the end ("abx"), Home moves to the start and Y goes in front.
    // Had Left reached the field, the result would be "yaxb".
    QCOMPARE(field->text(), QStringLiteral("yabx"));
}

void ControlWordsTest::fieldButtonAndBoxWords() {
    QWidget window;
    ControlRegistry registry(&window, QSize(420, 290));
    ControlTable::Apply(registry, kTable);
    // isVisible() is false for any child of a window that is not shown, so without this the check
    // on CHidden would prove nothing and the one on CBare would fail.
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto* shown = registry.Find<TextField>(QStringLiteral("TFShown"));
    QVERIFY(shown->isReadOnly());
    // family() gives the name asked for, not the font found for it, so this also holds where no
    // Courier is installed. The style hint guides Qt to a substitute of fixed width.
    QCOMPARE(shown->font().family(), QStringLiteral("Courier"));
    QCOMPARE(shown->font().styleHint(), QFont::Monospace);
    QVERIFY(shown->font().bold());
    QCOMPARE(shown->font().pointSize(), 22);
    QVERIFY(!registry.Find<TextField>(QStringLiteral("TFPlain"))->isReadOnly());

    // A face is the picture itself, whatever its name; an icon of that name sits on a bevel.
    const QImage plus = Artwork::Picture(QStringLiteral("ButtonPlus")).toImage();
    // Two null images compare as equal, so a picture that was not found must stop the test here.
    QVERIFY(!plus.isNull());
    // Compared as images because QPixmap has no comparison of its contents.
    QCOMPARE(registry.Find<BevelButton>(QStringLiteral("BBFace"))->FacePicture().toImage(), plus);
    QVERIFY(registry.Find<BevelButton>(QStringLiteral("BBIcon"))->FacePicture().toImage() != plus);

    QVERIFY(registry.Find<CheckBox>(QStringLiteral("CBTicked"))->isChecked());
    QVERIFY(!registry.Find<CheckBox>(QStringLiteral("CBUnticked"))->isChecked());

    auto* hidden = registry.Find<Canvas>(QStringLiteral("CHidden"));
    QVERIFY(!hidden->isVisible());
    QCOMPARE(hidden->geometry(), QRect(340, 240, 16, 16));  // placed, ready to be shown
    // The counterpart to CHidden: in the same shown window a canvas without the word is visible.
    QVERIFY(registry.Find<Canvas>(QStringLiteral("CBare"))->isVisible());
}

void ControlWordsTest::textAreaWords() {
    QWidget window;
    ControlRegistry registry(&window, QSize(420, 350));
    ControlTable::Apply(registry, kTable);
    auto* log = registry.Find<TextArea>(QStringLiteral("TALog"));
    auto* plain = registry.Find<TextArea>(QStringLiteral("TAPlain"));

    // Courier either way; the size the row gives is kept, else the default size.
    for (TextArea* area : {log, plain}) {
        QCOMPARE(area->font().family(), QStringLiteral("Courier"));
        QCOMPARE(area->font().styleHint(), QFont::Monospace);
    }
    QCOMPARE(log->font().pointSize(), 10);
    // The default is asked of QFont at run time, since it depends on the platform and the
    // application's font.
    QCOMPARE(plain->font().pointSize(), QFont().pointSize());
    QVERIFY(log->isReadOnly());
    QVERIFY(!plain->isReadOnly());

    // The text colour holds for the area and for text written into it later; the fill is its background.
    QCOMPARE(log->palette().color(QPalette::Text), QColor(0x4D, 0x4D, 0x4D));
    QCOMPARE(log->palette().color(QPalette::Base), QColor(Qt::white));
    // Read-only stops the user's typing but not text inserted by the program.
    log->insertPlainText(QStringLiteral("written later"));
    // Reads the colour from the character format, not from the palette. A format without a
    // foreground of its own would give black here.
    QCOMPARE(log->textCursor().charFormat().foreground().color(), QColor(0x4D, 0x4D, 0x4D));
    // Font and read-only state aside, an area without words keeps the palette of a fresh TextArea,
    // so colour and fill come from the row alone.
    QCOMPARE(plain->palette(), TextArea().palette());
}

QTEST_MAIN(ControlWordsTest)
#include "controlwords_test.moc"
