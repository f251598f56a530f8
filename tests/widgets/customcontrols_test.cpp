/*
 * Checks a line, a progress bar and a text area by rendering them off screen and reading single
 * pixels, or by pasting from the clipboard. Painting is more than output here: it changes the
 * line's colour and height and moves the running block of the bar, so the number and order of
 * renders matter. The clipboard belongs to the whole application, so each paste test fills it
 * before use.
 */
#include "widgets/MyStaticBasisTools.h"
#include "widgets/MyTextArea.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QtTest>

using MyStaticBasisTools::MyLine;
using MyStaticBasisTools::MyProgressBar;

class CustomControlsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lineDefaultColourBecomesGrey();
    void lineKeepsAnyOtherColour();
    void lineThicknessAndDirection();
    void progressFilledWidth_data();
    void progressFilledWidth();
    void progressPaintsFilledPart();
    void progressRunningBlockWraps();
    void progressHeartbeatRuns();
    void textAreaPastesPlainText();
    void textAreaIgnoresPictureOnlyClipboard();
};

// grab() paints the widget at once, shown or not, and so triggers the changes that painting makes
// to it.
static QImage Render(QWidget& w) { return w.grab().toImage(); }

void CustomControlsTest::lineDefaultColourBecomesGrey() {
    MyLine line;
    line.resize(488, 1);
    // Black stands for a colour not set. The first paint replaces it in the field itself, not just
    // on screen, which is why Colour is read before and after.
    QCOMPARE(line.Colour, QColor(0, 0, 0));
    const QImage image = Render(line);
    QCOMPARE(line.Colour, QColor(0xA0, 0xA0, 0xA0));
    QCOMPARE(QColor(image.pixel(0, 0)), QColor(0xA0, 0xA0, 0xA0));
    QCOMPARE(QColor(image.pixel(487, 0)), QColor(0xA0, 0xA0, 0xA0));
    QCOMPARE(line.height(), 1);
}

void CustomControlsTest::lineKeepsAnyOtherColour() {
    MyLine line;
    line.resize(100, 1);
    // Nearly black, to show that only the exact default is replaced.
    line.Colour = QColor(1, 1, 1);
    const QImage image = Render(line);
    QCOMPARE(line.Colour, QColor(1, 1, 1));
    QCOMPARE(QColor(image.pixel(50, 0)), QColor(1, 1, 1));
}

void CustomControlsTest::lineThicknessAndDirection() {
    MyLine thick;
    thick.resize(488, 1);
    // The height follows Thickness when the line is rendered: 1 before, 3 after. The pixel in row
    // 2 is read from a second grab, since the first was begun at the old height.
    thick.Thickness = 3;
    QImage image = Render(thick);
    QCOMPARE(thick.height(), 3);
    QCOMPARE(QColor(Render(thick).pixel(10, 2)), QColor(0xA0, 0xA0, 0xA0));

    MyLine vertical;
    vertical.resize(1, 346);
    vertical.Direction = QStringLiteral("Vertical");
    image = Render(vertical);
    QCOMPARE(vertical.size(), QSize(1, 346));
    QCOMPARE(QColor(image.pixel(0, 0)), QColor(0xA0, 0xA0, 0xA0));
    QCOMPARE(QColor(image.pixel(0, 345)), QColor(0xA0, 0xA0, 0xA0));

    QWidget host;
    host.resize(100, 20);
    QPalette pal;
    // An unknown direction draws nothing. The white host makes that visible, as its colour must
    // show through where the line would be.
    pal.setColor(QPalette::Window, Qt::white);
    host.setPalette(pal);
    host.setAutoFillBackground(true);
    auto* other = new MyLine(&host);
    other->setGeometry(0, 0, 100, 1);
    other->Direction = QStringLiteral("Diagonal");
    image = Render(host);
    QCOMPARE(QColor(image.pixel(50, 0)), QColor(Qt::white));
}

void CustomControlsTest::progressFilledWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("filled");
    QTest::newRow("nothing") << 468 << 100 << 0 << 0;
    // 1 of 100 over 468 pixels is 4.68, rounded up to 5, so that the least progress already shows.
    QTest::newRow("one percent rounds up") << 468 << 100 << 1 << 5;
    QTest::newRow("half") << 468 << 100 << 50 << 234;
    QTest::newRow("full") << 468 << 100 << 100 << 468;
    QTest::newRow("over full is capped") << 468 << 100 << 150 << 468;
    // 444 / 3 is exactly 148, but the expected width is 149: the tiny excess of the floating point
    // result is rounded up too. Two thirds likewise give 297 instead of 296. An integer division
    // would change both.
    QTest::newRow("third: float error rounds up") << 444 << 3 << 1 << 149;
    QTest::newRow("two thirds") << 444 << 3 << 2 << 297;
    QTest::newRow("three thirds exact") << 444 << 3 << 3 << 444;
    // -46.8 rounds up to -46. The width is not held at 0, so the painting has to cope with a
    // negative one.
    QTest::newRow("negative leaves none") << 468 << 100 << -10 << -46;
}

void CustomControlsTest::progressFilledWidth() {
    QFETCH(int, width);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(int, filled);
    QCOMPARE(MyProgressBar::FilledWidth(value, maximum, width), filled);
}

void CustomControlsTest::progressPaintsFilledPart() {
    MyProgressBar bar;
    bar.resize(468, 10);
    // Maximum is left at its default; the 234 of 468 pixels below show that it is 100.
    bar.Value = 50;
    const QImage image = Render(bar);
    QCOMPARE(bar.BarCurrentPosition(), 234);
    // 234 filled columns are numbered 0 to 233, so column 234 is the first in the background
    // colour.
    QCOMPARE(QColor(image.pixel(233, 5)), QColor(0xFF, 0xD8, 0x58));
    QCOMPARE(QColor(image.pixel(234, 5)), QColor(0xE8, 0xE8, 0xE8));
    bar.Value = -5;
    const QImage empty = Render(bar);
    QCOMPARE(QColor(empty.pixel(0, 5)), QColor(0xE8, 0xE8, 0xE8));
}

void CustomControlsTest::progressRunningBlockWraps() {
    MyProgressBar bar;
    bar.resize(100, 10);
    // A maximum of 0 switches to the running mode, in which a block travels through the bar.
    bar.Maximum = 0;
    bar.Value = 77;  // ignored in the running mode
    Render(bar);
    // Each render moves the block by one pixel. The event loop does not run in this test, so the
    // heartbeat cannot add steps and the counts are exact.
    QCOMPARE(bar.XRunningPosition(), 1);
    // 99 more renders bring the block to 100, the width of the bar; the next one sends it back to
    // -40, out of sight at the left.
    for (int i = 2; i <= 100; ++i) Render(bar);
    QCOMPARE(bar.XRunningPosition(), 100);
    Render(bar);
    QCOMPARE(bar.XRunningPosition(), -40);
    const QImage image = Render(bar);
    QCOMPARE(bar.XRunningPosition(), -39);
    // At -39 just one column of the block has come in again: column 0 has its colour, column 1 has
    // not.
    QCOMPARE(QColor(image.pixel(0, 5)), QColor(0xFF, 0xD8, 0x58));
    QCOMPARE(QColor(image.pixel(1, 5)), QColor(0xE8, 0xE8, 0xE8));
    // Back to counted progress and again running: the block goes on from where it stood.
    bar.Maximum = 100;
    // Counted progress leaves the position alone, so the next running render goes from -39 to -38.
    Render(bar);
    bar.Maximum = 0;
    Render(bar);
    QCOMPARE(bar.XRunningPosition(), -38);
}

void CustomControlsTest::progressHeartbeatRuns() {
    MyProgressBar bar;
    QVERIFY(bar.TimerHeartbeat().isActive());
    QCOMPARE(bar.TimerHeartbeat().interval(), 10);
    QVERIFY(!bar.TimerHeartbeat().isSingleShot());
    bar.resize(100, 10);
    bar.Maximum = 0;
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // Only the heartbeat repaints the shown bar: the block must move by itself.
    const int start = bar.XRunningPosition();
    // The macro keeps the event loop running while it waits, which lets the timer fire. Three
    // steps need about 30 ms; the long limit is for slow machines.
    QTRY_VERIFY_WITH_TIMEOUT(bar.XRunningPosition() >= start + 3, 2000);
}

void CustomControlsTest::textAreaPastesPlainText() {
    MyTextArea area;
    area.setPlainText(QStringLiteral("Hello XX!"));
    QTextCursor cursor = area.textCursor();
    cursor.setPosition(6);
    cursor.setPosition(8, QTextCursor::KeepAnchor);  // selects "XX"
    area.setTextCursor(cursor);
    auto* data = new QMimeData;
    // The clipboard offers the same word with and without formatting, so the test shows which of
    // the two is taken.
    data->setHtml(QStringLiteral("<b style='color:red;font-size:30pt'>World</b>"));
    data->setText(QStringLiteral("World"));
    // The clipboard takes ownership of the data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
    if (!QApplication::clipboard()->mimeData() || !QApplication::clipboard()->mimeData()->hasText())
        QSKIP("this platform has no clipboard");
    QVERIFY(area._EditPaste_Action());
    QCOMPARE(area.toPlainText(), QStringLiteral("Hello World!"));
    // No bold, colour or size came along.
    QTextCursor probe(area.document());
    // charFormat() describes the character before the cursor: at 8 that is the "o" of "World",
    // well inside the pasted text.
    probe.setPosition(8);
    QVERIFY(probe.charFormat().fontWeight() != QFont::Bold);
    QVERIFY(!probe.charFormat().hasProperty(QTextFormat::ForegroundBrush));
    // The keyboard shortcut takes the same way.
    area.selectAll();
    // Everything is selected, so the paste replaces the whole text and only "World" remains.
    QTest::keyClick(&area, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(area.toPlainText(), QStringLiteral("World"));
    QVERIFY(!area.toHtml().contains(QStringLiteral("font-weight:700")));
}

void CustomControlsTest::textAreaIgnoresPictureOnlyClipboard() {
    MyTextArea area;
    area.setPlainText(QStringLiteral("unchanged"));
    auto* data = new QMimeData;
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    data->setImageData(picture);
    QApplication::clipboard()->setMimeData(data);
    // The action returns true although nothing is inserted, so its result does not tell whether
    // the text changed.
    QVERIFY(area._EditPaste_Action());
    QCOMPARE(area.toPlainText(), QStringLiteral("unchanged"));
    // paste() is a second way in and must ignore the picture as well.
    area.paste();
    QCOMPARE(area.toPlainText(), QStringLiteral("unchanged"));
    QVERIFY(!area.toHtml().contains(QStringLiteral("<img")));
}

// Widgets and the clipboard need a full QApplication, which this main creates.
QTEST_MAIN(CustomControlsTest)
#include "customcontrols_test.moc"
