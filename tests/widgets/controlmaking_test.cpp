/*
 * Checks the helpers that create a control under a parent with its object name and geometry, and
 * those that change one trait of a font or palette. Besides the values asked for, the tests watch
 * that nothing else is set, by comparing with a control constructed directly. The controls belong
 * to the window they are made in, which deletes them when it goes out of scope.
 */
#include "widgets/ControlMaking.h"
#include "widgets/MyStaticBasisTools.h"

#include <QtTest>

class ControlMakingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void makesNamedPlacedControls();
    void labelGetsOnlyItsText();
    void buttonSetsOnlyWhatItIsAskedFor();
    void passwordFieldIsMaskedOnWhite();
    void fontAndPaletteChanges();
};

void ControlMakingTest::makesNamedPlacedControls() {
    QWidget window;
    auto* line = ControlMaking::Make<MyStaticBasisTools::MyLine>(&window, "MyLine1", QRect(20, 34, 410, 1));
    QCOMPARE(line->parentWidget(), &window);
    QCOMPARE(line->objectName(), QStringLiteral("MyLine1"));
    QCOMPARE(line->geometry(), QRect(20, 34, 410, 1));
    auto* box = ControlMaking::Make<CheckBox>(&window, "CBOption", QRect(10, 98, 230, 20));
    // Looking the control up by type and name proves that the name was set and that the window is
    // its parent.
    QCOMPARE(window.findChild<CheckBox*>(QStringLiteral("CBOption")), box);
}

void ControlMakingTest::labelGetsOnlyItsText() {
    QWidget window;
    // The reference for all that MakeLabel() must leave alone; comparing with it keeps the test
    // free of assumed defaults.
    Label plain;
    auto* label = ControlMaking::MakeLabel(&window, "LPassword", QRect(20, 47, 412, 20), QStringLiteral("Password"));
    QCOMPARE(label->objectName(), QStringLiteral("LPassword"));
    QCOMPARE(label->geometry(), QRect(20, 47, 412, 20));
    QCOMPARE(label->text(), QStringLiteral("Password"));
    QCOMPARE(label->alignment(), plain.alignment());
    QCOMPARE(label->wordWrap(), plain.wordWrap());
    // The resolve mask records which font attributes were set explicitly. Equal masks mean that no
    // font was set, even one that looks the same.
    QCOMPARE(label->font().resolveMask(), plain.font().resolveMask());
    QCOMPARE(ControlMaking::MakeLabel(&window, "LEmpty", QRect(0, 0, 10, 10))->text(), QString());
}

void ControlMakingTest::buttonSetsOnlyWhatItIsAskedFor() {
    QWidget window;
    BevelButton plain;
    auto* bare = ControlMaking::MakeButton(&window, "BBBare", QRect(10, 126, 420, 22), QStringLiteral("Go"));
    QCOMPARE(bare->objectName(), QStringLiteral("BBBare"));
    QCOMPARE(bare->geometry(), QRect(10, 126, 420, 22));
    QCOMPARE(bare->text(), QStringLiteral("Go"));
    QVERIFY(bare->FacePicture().isNull());
    QCOMPARE(bare->CaptionIndent(), plain.CaptionIndent());
    QCOMPARE(bare->font().resolveMask(), plain.font().resolveMask());  // no weight set
    // In a dialog, an auto-default or default button can be pressed by the Enter key, so a made
    // button must be neither.
    QVERIFY(!bare->autoDefault());
    QVERIFY(!bare->isDefault());

    auto* full = ControlMaking::MakeButton(&window, "BBFull", QRect(20, 118, 140, 22), QStringLiteral("Cancel"), true,
                                           QStringLiteral("Button_Cancel_138x20"), 0);
    QVERIFY(full->font().bold());
    // A picture that was not found would be null and have no size, so this also proves that the
    // name led to a picture.
    QCOMPARE(full->FacePicture().size(), QSize(138, 20));
    QCOMPARE(full->CaptionIndent(), 0);
}

void ControlMakingTest::passwordFieldIsMaskedOnWhite() {
    QWidget window;
    auto* field = ControlMaking::MakePasswordField(&window, "TFPassword", QRect(20, 68, 412, 22));
    QCOMPARE(field->objectName(), QStringLiteral("TFPassword"));
    QCOMPARE(field->geometry(), QRect(20, 68, 412, 22));
    QCOMPARE(field->echoMode(), QLineEdit::Password);
    // 32767 is the limit QLineEdit has by itself: the helper sets no shorter one.
    QCOMPARE(field->maxLength(), 32767);
    QCOMPARE(field->palette().color(QPalette::Base), QColor(255, 255, 255));
}

void ControlMakingTest::fontAndPaletteChanges() {
    Label label;
    // Each helper has to start from the font the label already has. Were a fresh font set instead,
    // the size would undo the bold, and clearing the bold would lose the 11.
    ControlMaking::SetBold(&label, true);
    ControlMaking::SetPointSize(&label, 11);
    QVERIFY(label.font().bold());
    // The size is set in pixels: for a font sized in points, pixelSize() would return -1.
    QCOMPARE(label.font().pixelSize(), 11);
    ControlMaking::SetBold(&label, false);
    QVERIFY(!label.font().bold());
    QCOMPARE(label.font().pixelSize(), 11);
    ControlMaking::SetTextColour(&label, QColor(96, 96, 96));
    ControlMaking::SetBackgroundColour(&label, QColor(255, 250, 138));
    // Text and background are separate palette roles; the second change must leave the first in
    // place.
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor(96, 96, 96));
    QCOMPARE(label.palette().color(QPalette::Base), QColor(255, 250, 138));
}

QTEST_MAIN(ControlMakingTest)
#include "controlmaking_test.moc"
