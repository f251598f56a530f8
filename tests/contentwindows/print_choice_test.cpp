// The print choice: answers "Text", "HTML" or "2", starts with the text body at every
// opening, ends only through its two buttons, and cannot be resized.
#include "contentwindows/WPrintMailing.h"
#include "support/EventFlush.h"
#include "support/KeptAbove.h"
#include "support/TestHome.h"

#include <QMenuBar>
#include <QTimer>
#include <QtTest>

// ShowMe blocks until one of the dialog's buttons ends it and then returns the answer. Each test
// therefore queues its actions on a zero timer first, and they run inside the dialog's own event
// loop. What they observe goes into local variables, most of which are checked once ShowMe has
// returned.
class PrintChoiceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void answers_data();
    void answers();
    void endsOnlyThroughItsButtons();

private:
    TestHome m_home;
};

// Button 1 is BBAction1 and 2 is BBAction2. The second answers "2" whichever body is chosen.
void PrintChoiceTest::answers_data() {
    QTest::addColumn<bool>("chooseHtml");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("answer");
    QTest::newRow("proceed untouched") << false << 1 << "Text";
    QTest::newRow("proceed with HTML") << true << 1 << "HTML";
    QTest::newRow("cancel with text") << false << 2 << "2";
    QTest::newRow("cancel with HTML") << true << 2 << "2";
}

void PrintChoiceTest::answers() {
    QFETCH(bool, chooseHtml);
    QFETCH(int, button);
    QFETCH(QString, answer);
    QWidget mainWindow;
    mainWindow.show();
    QPointer<WPrintMailing> dialog = WPrintMailing::instance();
    bool textSelectedAtOpening = false;
    // Must be queued before ShowMe: without its final click the call below would not return.
    QTimer::singleShot(0, this, [&] {
        // Recorded before any click, so that it shows the opening state: text chosen, no answer
        // yet, and the dialog kept above the window passed to ShowMe.
        textSelectedAtOpening = dialog->ui().RBTextMessage->isChecked() && !dialog->ui().RBHTMLMessage->isChecked() &&
                                dialog->UserInput.isNull() && dialog->windowModality() == Qt::WindowModal &&
                                KeptAbove(dialog) == &mainWindow;
        if (chooseHtml) dialog->ui().RBHTMLMessage->click();
        (button == 1 ? dialog->ui().BBAction1 : dialog->ui().BBAction2)->click();
    });
    QCOMPARE(dialog->ShowMe(&mainWindow), answer);
    QVERIFY(textSelectedAtOpening);
    QTRY_VERIFY(dialog.isNull());  // the next opening starts afresh
}

void PrintChoiceTest::endsOnlyThroughItsButtons() {
    QPointer<WPrintMailing> dialog = WPrintMailing::instance();
    bool stillOpen = false;
    QSize before, after;
    QTimer::singleShot(0, this, [&] {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Ondrelo | Mailing Archive"));
        QVERIFY(dialog->findChild<QMenuBar*>(QStringLiteral("MenuBarMain")));
        QVERIFY(!(dialog->windowFlags() & Qt::WindowCloseButtonHint));
        // Focus on the proceed button makes the Return key below a real trial: it must not press
        // it.
        dialog->ui().BBAction1->setFocus();
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTest::keyClick(dialog->ui().BBAction1, Qt::Key_Return);
        dialog->close();
        before = dialog->Form()->size();
        dialog->resize(800, 600);
        FlushEvents();  // the resize and the layout it asks for
        after = dialog->Form()->size();
        // Taken before the only click that may end the dialog.
        stillOpen = dialog->isVisible();
        dialog->ui().BBAction2->click();
    });
    // "2" comes from the last click; had Return pressed the proceed button, the answer would have
    // been "Text".
    QCOMPARE(dialog->ShowMe(nullptr), QStringLiteral("2"));
    QVERIFY(stillOpen);
    QCOMPARE(before, QSize(450, 148));
    QCOMPARE(after, QSize(450, 148));
}

QTEST_MAIN(PrintChoiceTest)
#include "print_choice_test.moc"
