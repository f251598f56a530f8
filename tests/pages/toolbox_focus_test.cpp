// The HTML toolbox of the mailings page on the real main window: once a dialog that a
// click on one of its buttons opened has closed, inserted or cancelled, the keys go to
// the HTML body again, so that text typed next lands where the user was writing.
#include "bodyhelpers/WHTMLInsertImage.h"
#include "bodyhelpers/WHTMLInsertLink.h"
#include "bodyhelpers/WHTMLInsertList.h"
#include "bodyhelpers/WHTMLInsertTable.h"
#include "support/PageFixture.h"
#include "widgets/ColourPicker.h"

#include <QTimer>
#include <QtTest>

#include <functional>

namespace {
// The dialog's window once it is on screen, and the press of its Insert or Cancel button.
template <class Dialog>
std::function<void(bool)> Answer() {
    return [](bool insert) {
        Dialog* dialog = Dialog::instance();
        QTRY_VERIFY(dialog->isVisible());
        (insert ? dialog->ui().BBInsert : dialog->ui().BBCancel)->click();
    };
}
}  // namespace

class ToolboxFocusTest : public PageTest {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.Open()); }
    void cleanup() {
        ColourPicker::SetChooser(nullptr);
        QVERIFY(m_fixture.Settle(false));
    }

    void typingGoesOnInTheBody_data() {
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("insert");
        QTest::addColumn<QString>("inserted");  // the body's start once the dialog has closed
        QTest::newRow("link inserted") << 0 << true << "<a href=\"http://\" target=\"_self\" title=\"...\">...</a>";
        QTest::newRow("link cancelled") << 0 << false << "";
        QTest::newRow("picture inserted") << 1 << true << "<img src=\"http://\"";
        QTest::newRow("table inserted") << 2 << true << "<table";
        QTest::newRow("list inserted") << 3 << true << "<ul>";
        QTest::newRow("colour chosen") << 4 << true << "#123456";
    }
    void typingGoesOnInTheBody() {
        QFETCH(int, button);
        QFETCH(bool, insert);
        QFETCH(QString, inserted);
        const struct {
            BevelButton* button;
            std::function<void(bool)> answer;
        } buttons[] = {
            {ui().Tab2BBFormatInsertLink, Answer<WHTMLInsertLink>()},
            {ui().Tab2BBFormatInsertImage, Answer<WHTMLInsertImage>()},
            {ui().Tab2BBFormatInsertTable, Answer<WHTMLInsertTable>()},
            {ui().Tab2BBFormatInsertList, Answer<WHTMLInsertList>()},
            {ui().Tab2BBFormatColours, nullptr},
        };
        Window()->ShowPage(1);
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
        ui().Tab2TPMailBodies->setCurrentIndex(1);
        MyTextArea* body = ui().Tab2TAMessageBodyHTML;
        body->clear();
        body->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), body);

        BevelButton* toolboxButton = buttons[button].button;
        QVERIFY(toolboxButton->isEnabled());
        if (buttons[button].answer) {
            QTimer::singleShot(0, this, [answer = buttons[button].answer, insert] { answer(insert); });
        } else {
            ColourPicker::SetChooser([](QWidget*, const QColor&) { return QColor(0x12, 0x34, 0x56); });
        }
        // Clicked as the user clicks it: the button takes the focus from the body.
        QTest::mouseClick(toolboxButton, Qt::LeftButton);
        // The dialog has closed; the desktop gives the main window the keys again.
        Window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Window()));

        QTRY_COMPARE(QApplication::focusWidget(), body);
        QTest::keyClicks(QApplication::focusWidget(), "typed on");
        const QString text = body->toPlainText();
        QVERIFY2(text.startsWith(inserted), qPrintable(text));
        QVERIFY2(text.endsWith("typed on"), qPrintable(text));
        if (!insert) QCOMPARE(text, QString("typed on"));
    }
};

QTEST_MAIN(ToolboxFocusTest)
#include "toolbox_focus_test.moc"
