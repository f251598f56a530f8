// A question, note or choice window takes no click and no key that began before it
// appeared or within the desktop's double-click interval after: each frame of such windows
// (the notices and questions, the question sheets, the print choice) is opened by a
// stamped click on its owner, gets the rest of a triple click, a press held over the end
// of the interval, or Return pressed early and held, and stays open; the click or key
// after the interval answers it.
#include "contentwindows/WPrintMailing.h"
#include "dialogs/ProfilePickers.h"
#include "dialogs/WGenericDialogues.h"
#include "support/StampedInput.h"
#include "support/TestHome.h"

#include <QAbstractButton>
#include <QDialog>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {
struct Frame {
    const char* name;
    std::function<QVariant(QWidget* owner)> ask;
    QVariant firstButton;  // the answer of the first button
    bool returnAnswers;    // whether Return presses the first button
};

const std::vector<Frame>& Frames() {
    static const std::vector<Frame> frames = {
        {"two-button question",
         [](QWidget* owner) { return WGenericTwoButtonDialogue::instance()->ShowMe(owner, "Head", "Message", "Yes", "No"); },
         QStringLiteral("1"), true},
        {"three-button question",
         [](QWidget* owner) {
             return WGenericThreeButtonDialogue::instance()->ShowMe(owner, "Head", "Message", "One", "Two", "Three");
         },
         QStringLiteral("1"), true},
        {"note", [](QWidget*) { return WGenericOneButtonNote::instance()->ShowMe("Head", "Message", "Okay"); },
         QStringLiteral("1"), true},
        {"question sheet", [](QWidget* owner) { return WEditUserProfilesStatus::instance()->ShowMe(owner); }, 0, true},
        // Return presses no button of the print choice.
        {"print choice", [](QWidget* owner) { return QVariant(WPrintMailing::instance()->ShowMe(owner)); },
         QStringLiteral("Text"), false},
    };
    return frames;
}

// The window that asks, once it is on screen.
QDialog* Asking(const QWidget* owner) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (dialog && dialog != owner && dialog->isVisible() && dialog->windowHandle() &&
            dialog->windowHandle()->isExposed())
            return dialog;
    }
    return nullptr;
}

QWidget* FirstButton(QWidget* window) {
    for (const char* name : {"BBAction1", "BBAction"})
        if (auto* button = window->findChild<QWidget*>(QLatin1String(name))) return button;
    return nullptr;
}
}  // namespace

class EarlyInputTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void takesOnlyInputAfterTheInterval_data() {
        QTest::addColumn<int>("frame");
        QTest::addColumn<bool>("keys");
        for (size_t i = 0; i < Frames().size(); ++i) {
            QTest::addRow("%s, clicks", Frames()[i].name) << int(i) << false;
            if (Frames()[i].returnAnswers) QTest::addRow("%s, Return", Frames()[i].name) << int(i) << true;
        }
    }
    void takesOnlyInputAfterTheInterval() {
        QFETCH(int, frame);
        QFETCH(bool, keys);
        const Frame& f = Frames()[size_t(frame)];
        QWidget owner;
        owner.resize(700, 500);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        using namespace StampedInput;
        const int interval = Interval();
        // The click that opens the window; the pointer stays where it was.
        const QPoint pointer = Centre(&owner);
        const int opened = Fresh();
        Click(&owner, opened - 50, opened);

        QList<bool> stayed;
        bool acted = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            QDialog* window = Asking(&owner);
            if (!window || acted) return;
            acted = true;
            QWidget* first = FirstButton(window);
            QVERIFY(first);
            if (keys) {
                Key(window, QEvent::KeyPress, Qt::Key_Return, opened + 100);
                stayed << window->isVisible();
                // Held since then: it repeats after the interval, without a press of its own there.
                Key(window, QEvent::KeyPress, Qt::Key_Return, opened + interval + 20, true);
                stayed << window->isVisible();
                Key(window, QEvent::KeyRelease, Qt::Key_Return, opened + interval + 50);
                stayed << window->isVisible();
                Key(window, QEvent::KeyPress, Qt::Key_Return, opened + interval + 200);
                Key(window, QEvent::KeyRelease, Qt::Key_Return, opened + interval + 260);
            } else {
                // The second and the third click of a triple click.
                Click(first, opened + 60, opened + 120, pointer);
                stayed << window->isVisible();
                Click(first, opened + 180, opened + 240, pointer);
                stayed << window->isVisible();
                // Pressed just before the interval ended, released after it.
                Click(first, opened + interval - 10, opened + interval + 100, pointer);
                stayed << window->isVisible();
                Click(first, opened + interval + 200, opened + interval + 260, pointer);
            }
        });
        poll.start(10);
        // A window that took nothing would keep the test waiting: closed after a while.
        QTimer::singleShot(TestBudget(10000), this, [&] {
            QDialog* window = Asking(&owner);
            if (!window) return;
            if (auto* cancel = window->findChild<QAbstractButton*>(QStringLiteral("BBAction2"))) cancel->click();
            else window->reject();
        });
        const QVariant answer = f.ask(&owner);
        QVERIFY(acted);
        QCOMPARE(stayed, QList<bool>({true, true, true}));
        QCOMPARE(answer, f.firstButton);
    }

private:
    TestHome m_home;
};

QTEST_MAIN(EarlyInputTest)
#include "early_input_test.moc"
