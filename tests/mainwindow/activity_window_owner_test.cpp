// The activity windows belong to the main window, on the real main window with its
// encrypted files: for the window system (under offscreen: each window's type, flags and
// transient parent) a task's window is a dialog of the main window and stays on top of
// nothing else, so the data exchange's open dialog and an add window the user works in
// stay in front of it. Escape in it does what its close box does.
#include "activity/WThreadInformation.h"
#include "dialogs/WAddList.h"
#include "mainwindow/ActivityOwner.h"
#include "mainwindow/BackgroundWatch.h"
#include "pages/dataexchange/DataExchangeFiles.h"
#include "support/EventFlush.h"
#include "support/KeptAbove.h"
#include "support/PageFixture.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"

#include <QFileDialog>
#include <QPointer>
#include <QWindow>
#include <QtTest>

namespace {
// Whether the window system keeps window above other whatever the user clicks: a window
// that stays on top of all is kept above every window that does not, a dialog above its
// transient parent and whatever that one is kept above.
bool KeptOver(const QWidget* window, const QWidget* other) {
    const auto onTop = [](const QWidget* w) { return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint); };
    if (onTop(window) && !onTop(other)) return true;
    for (const QWidget* owner = KeptAbove(window); owner; owner = KeptAbove(owner))
        if (owner == other) return true;
    return false;
}

QString Relations(const QWidget* activity, const QWidget* other, const QWidget* main) {
    return QStringLiteral("activity over main %1, activity over other %2, other over activity %3")
        .arg(KeptOver(activity, main))
        .arg(KeptOver(activity, other))
        .arg(KeptOver(other, activity));
}
}  // namespace

class ActivityWindowOwnerTest : public PageTest {
    Q_OBJECT

    // A task's window as the starters open it.
    QPointer<WThreadInformation> OpenActivity() {
        WThreadInformation* window =
            ActivityOwner::Open(Window(), ActivityTaskType::DataExchange, WThreadInformation::SayTitleDataExchange());
        Window()->Watch()->WThreadDataExchangeInfo = nullptr;  // no task's watch reaches it
        return window;
    }
    static void End(WThreadInformation* window) {
        window->ui().BBCancelThread->setEnabled(true);
        window->ui().BBCancelThread->setText(Say1::Close());
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.Open()); }
    void cleanup() {
        PageFixture::CloseEditor<WAddList>();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* activity = qobject_cast<WThreadInformation*>(window)) {
                End(activity);
                activity->close();
            }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(m_fixture.Settle(false));
    }

    // The open dialog of an import, opened while a task's window shows: the dialog is
    // kept in front of the main window, nothing keeps the task's window over it, and a
    // click meant for the dialog cannot land on the task's window (as one of the main
    // window's, it waits for the dialog).
    void fileDialogStaysInFront() {
        const QPointer<WThreadInformation> activity = OpenActivity();
        QVERIFY(QTest::qWaitForWindowExposed(activity));
        QCOMPARE(KeptAbove(activity), static_cast<QWidget*>(Window()));
        QCOMPARE(activity->windowHandle()->transientParent(), Window()->windowHandle());
        QString relations;
        bool seen = false;
        bool cancelTaken = true;
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            seen = true;
            QCOMPARE(KeptAbove(dialog), static_cast<QWidget*>(Window()));
            relations = Relations(activity, dialog, Window());
            // A click through the window system on the task's Cancel.
            const BevelButton* cancel = activity->ui().BBCancelThread;
            QTest::mouseClick(activity->windowHandle(), Qt::LeftButton, {},
                              cancel->mapTo(activity, cancel->rect().center()));
            FlushEvents();
            cancelTaken = !cancel->isEnabled();
            dialog->reject();
        });
        DataExchangeFiles::SetChooser({});
        const QString chosen = DataExchangeFiles::Choose(Window(), false, m_fixture.home.Path(), QStringLiteral("*.txt"));
        QVERIFY(seen);
        QVERIFY(chosen.isEmpty());
        QCOMPARE(relations, QStringLiteral("activity over main 1, activity over other 0, other over activity 0"));
        QVERIFY(!cancelTaken);
        QVERIFY(activity && activity->isVisible());
        // Without the dialog the same click is the task's Cancel.
        const BevelButton* cancel = activity->ui().BBCancelThread;
        QTest::mouseClick(activity->windowHandle(), Qt::LeftButton, {}, cancel->mapTo(activity, cancel->rect().center()));
        QTRY_VERIFY(!cancel->isEnabled());
    }

    // An add window beside a task's window: nothing keeps the task's window over it, so
    // the add window the user works in comes in front of it.
    void addWindowStaysInFront() {
        const QPointer<WThreadInformation> activity = OpenActivity();
        WAddList* add = WAddList::instance();
        add->ShowWindow();
        QVERIFY(QTest::qWaitForWindowActive(add));
        QVERIFY(QTest::qWaitForWindowExposed(activity));
        QCOMPARE(Relations(activity, add, Window()),
                 QStringLiteral("activity over main 1, activity over other 0, other over activity 0"));
    }

    // Escape closes the window once its task has ended; while the task runs it asks the
    // close box's question and the window stays.
    void escapeIsTheCloseBox_data() {
        QTest::addColumn<bool>("ended");
        QTest::newRow("task ended") << true;
        QTest::newRow("task running") << false;
    }
    void escapeIsTheCloseBox() {
        QFETCH(bool, ended);
        const QPointer<WThreadInformation> activity = OpenActivity();
        QVERIFY(QTest::qWaitForWindowExposed(activity));
        if (ended) End(activity);
        activity->activateWindow();
        if (!ended) m_answers.Queue({1});
        m_answers.shown.clear();
        QTest::keyClick(activity, Qt::Key_Escape);
        QTRY_VERIFY(m_answers.Done());
        if (ended) {
            QTRY_VERIFY(!activity || !activity->isVisible());
            QCOMPARE(m_answers.shown, QStringList());
        } else {
            QTRY_COMPARE(m_answers.shown, QStringList{SayProject::WindowTaskNoteHeadline()});
            QVERIFY(activity && activity->isVisible());
        }
    }
};

QTEST_MAIN(ActivityWindowOwnerTest)
#include "activity_window_owner_test.moc"
