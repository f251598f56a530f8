/*
 * Provokes the software error window by writing to the log and checks its texts, its place on the
 * screen, its buttons and its keys. The log writes lead to the window once initTestCase() has
 * installed it; the tests then look it up through WSoftwareErrorMessage::openWindow(), which is
 * null while none is open. The open window, the quit request handler and the ForcedQuit entry in
 * App().DataExchange outlast a single test, so cleanup() resets all three. Checks that depend on
 * the event loop, such as deletion or a message from another thread, have to let events run first.
 */
#include "support/EarlyInputClock.h"
#include "support/TestHome.h"
#include "settings/AppState.h"
#include "platform/Localized.h"
#include "storage/DamagedFiles.h"
#include "storage/MyLog.h"
#include "widgets/ApplicationQuit.h"
#include "dialogs/WSoftwareErrorMessage.h"
#include "widgets/WindowPlacement.h"

#include <QThread>
#include <QtTest>

// Written out here, so that a change of the English wording shows. The test that also runs in
// German takes the footer from SayMessageFooter() instead.
static const char* kFooter =
    "I'm trying to continue normal operation...\n\nHowever, it's recommended to restart the software. If the "
    "problem persists, please contact our customer service for assistance.";

class ErrorWindowTest : public QObject {
    Q_OBJECT
    // Qt Test's clicks come the moment a window appears: judged by their stamps alone.
    EarlyInputClock::Unhurried m_unhurried;
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void logWriteOpensWindowWithoutWaiting();
    void furtherErrorReplacesMessage();
    void continueClosesAndNextOpensAnew();
    void quitIsForcedAndLoggedOnce();
    void otherThreadsOpenItOnTheGuiThread();
    void longMessagesShowWholeBesideThePicture_data();
    void longMessagesShowWholeBesideThePicture();

private:
    // Lives as long as the test object, so from before initTestCase() until after the last
    // cleanup().
    TestHome m_home;
};

void ErrorWindowTest::initTestCase() {
    MyLog::Rotate();
    InstallFatalErrorWindow();
}

// Qt Test runs this after a failed test too, so a window left open by an early return does not
// reach the next test.
void ErrorWindowTest::cleanup() {
    if (auto* w = WSoftwareErrorMessage::openWindow()) w->close();
    // The closed window is deleted by a posted event. Delivered here, it is gone before the next
    // test starts and not at some later turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The handler set by the quit test refers to local variables of that test and must not outlive
    // it.
    ApplicationQuit::SetRequestHandler(nullptr);
    App().DataExchange.remove(QStringLiteral("ForcedQuit"));
}

void ErrorWindowTest::logWriteOpensWindowWithoutWaiting() {
    QVERIFY(!WSoftwareErrorMessage::openWindow());
    QVERIFY(MyLog::Write(QStringLiteral("Error"),
                         QStringLiteral("App.StartupTasks: Connection to the internal databases failed."), true));
    // Write has returned: the window stands, and nothing waited for the user.
    auto* w = WSoftwareErrorMessage::openWindow();
    QVERIFY(w);
    // No events have run since Write, so the window was opened within the call when it came from
    // the GUI thread.
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowTitle(), QStringLiteral("Ondrelo | Software Operation Error"));
    QCOMPARE(w->ui().LHeadline->text(), QStringLiteral("This problem needs your attention !"));
    QCOMPARE(w->ui().LHeadline->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
    QCOMPARE(w->ui().LMessage->text(),
             QStringLiteral("App.StartupTasks: Connection to the internal databases failed.\n\n") + kFooter);
    QCOMPARE(w->ui().BBQuit->text(), QStringLiteral("Quit application now"));
    QCOMPARE(w->ui().BBCancel->text(), QStringLiteral("Continue"));
    // The design width; taller than designed when the message needs it beside the picture.
    QCOMPARE(w->width(), 540);
    QVERIFY(w->height() >= 230);
    // The place is reckoned from the design size of 540 x 230 even if the window has grown, so a
    // longer message extends it downwards only.
    QCOMPARE(w->pos(), WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), QSize(540, 230)));
}

void ErrorWindowTest::furtherErrorReplacesMessage() {
    MyLog::Write(QStringLiteral("Error"), QStringLiteral("first"), true);
    auto* w = WSoftwareErrorMessage::openWindow();
    QVERIFY(w);
    // A place the window would not choose itself: the check at the end shows that further messages
    // leave it where the user put it.
    w->move(33, 44);
    // An empty message is replaced by a general text, and the footer follows as usual.
    WSoftwareErrorMessage::instance()->ShowMe(QString());
    QCOMPARE(WSoftwareErrorMessage::openWindow(), w);
    QCOMPARE(w->ui().LMessage->text(), QStringLiteral("Internal error detected !\n\n") + kFooter);
    MyLog::Write(QStringLiteral("Error"), QStringLiteral("second"), true);
    QCOMPARE(WSoftwareErrorMessage::openWindow(), w);
    QVERIFY(w->ui().LMessage->text().startsWith(QStringLiteral("second\n\n")));
    QCOMPARE(w->pos(), QPoint(33, 44));
    // Keys other than Return and Escape do nothing.
    QTest::keyClick(w, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(w, Qt::Key_Space);
    QVERIFY(w->isVisible());
}

void ErrorWindowTest::continueClosesAndNextOpensAnew() {
    // Escape does what Continue does, never what Quit does.
    for (const bool byEscape : {false, true}) {
        MyLog::Write(QStringLiteral("Error"), QStringLiteral("x"), true);
        // A QPointer, because the window is deleted after closing and a plain pointer would
        // dangle.
        QPointer<WSoftwareErrorMessage> w = WSoftwareErrorMessage::openWindow();
        QVERIFY(w);
        // Taken after the error itself was logged, so that an equal size later means closing added
        // nothing.
        const qint64 logSize = QFileInfo(MyLog::LogFilePath(0)).size();
        // Moved away, so that the place of the next window tells a new one from a reused one.
        w->move(1, 1);
        if (byEscape) QTest::keyClick(w, Qt::Key_Escape);
        else QTest::mouseClick(w->ui().BBCancel, Qt::LeftButton);
        QVERIFY(!WSoftwareErrorMessage::openWindow());
        QCOMPARE(QFileInfo(MyLog::LogFilePath(0)).size(), logSize);  // Continue logs nothing
        QVERIFY(!App().DataExchange.value(QStringLiteral("ForcedQuit")).toBool());
        MyLog::Write(QStringLiteral("Error"), QStringLiteral("y"), true);
        QPointer<WSoftwareErrorMessage> next = WSoftwareErrorMessage::openWindow();
        QVERIFY(next);
        QCOMPARE(next->pos(), WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), next->size()));
        QTest::mouseClick(next->ui().BBCancel, Qt::LeftButton);
        // Waits with the event loop running, which carries out the deletion; the second pass then
        // starts without a window.
        QTRY_VERIFY(!next);
    }
}

void ErrorWindowTest::quitIsForcedAndLoggedOnce() {
    const QString line =
        QStringLiteral("| Error | Runtime exception... a serious application error occurred. Please excuse, but I "
                       "have to quit.");
    for (bool byReturn : {false, true}) {
        App().DataExchange.remove(QStringLiteral("ForcedQuit"));
        int requests = 0;
        bool forcedBeforeRequest = false;
        // Stays -1 if the handler never runs, which no count of lines can equal.
        int linesAtRequest = -1;
        // The handler takes the state at the moment of the request. This proves the order: the
        // flag is set and the line is logged before the quit is asked for.
        ApplicationQuit::SetRequestHandler([&] {
            ++requests;
            forcedBeforeRequest = App().DataExchange.value(QStringLiteral("ForcedQuit")).toBool();
            linesAtRequest = ReadTextFile(MyLog::LogFilePath(0)).count(line);
        });
        // Only the difference counts, as the first pass leaves its line in the log: with 1 line
        // before, the request must see 2.
        const int before = ReadTextFile(MyLog::LogFilePath(0)).count(line);
        MyLog::Write(QStringLiteral("Error"), QStringLiteral("boom"), true);
        auto* w = WSoftwareErrorMessage::openWindow();
        QVERIFY(w);
        if (byReturn)
            QTest::keyClick(w, Qt::Key_Return);
        else
            QTest::mouseClick(w->ui().BBQuit, Qt::LeftButton);
        QCOMPARE(requests, 1);
        QVERIFY(forcedBeforeRequest);
        QCOMPARE(linesAtRequest, before + 1);
        // toBool() would also accept a number or a text, so the stored type is checked by itself.
        QCOMPARE(App().DataExchange.value(QStringLiteral("ForcedQuit")).typeId(), QMetaType::Bool);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void ErrorWindowTest::otherThreadsOpenItOnTheGuiThread() {
    QThread* worker = QThread::create([] { MyLog::Write(QStringLiteral("Error"), QStringLiteral("from afar"), true); });
    worker->start();
    // The GUI thread blocks here without handling events. A Write that waited for the window would
    // therefore run into the time limit; it may only hand the message over.
    QVERIFY(worker->wait(TestBudget(5000)));
    delete worker;
    // The window appears once the GUI thread handles events again, which this macro lets it do
    // while waiting.
    QTRY_VERIFY(WSoftwareErrorMessage::openWindow() != nullptr);
    auto* w = WSoftwareErrorMessage::openWindow();
    QCOMPARE(w->thread(), QCoreApplication::instance()->thread());
    QVERIFY(w->ui().LMessage->text().startsWith(QStringLiteral("from afar")));
}

void ErrorWindowTest::longMessagesShowWholeBesideThePicture_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("settings");  // the settings file's note, else a database file's
    // An empty language stands for the built-in English, for which no translation is installed.
    QTest::newRow("database file, English") << QString() << false;
    QTest::newRow("settings file, English") << QString() << true;
    QTest::newRow("database file, German") << QStringLiteral("de") << false;
    QTest::newRow("settings file, German") << QStringLiteral("de") << true;
}

void ErrorWindowTest::longMessagesShowWholeBesideThePicture() {
    QFETCH(QString, language);
    QFETCH(bool, settings);
    if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
    const QString reason = QStringLiteral("file is not a database");
    const QString note = settings ? DamagedFiles::SettingsNote(reason)
                                  : QStringLiteral("App.StartupTasks: Connection to the internal databases failed.\n\n") +
                                        DamagedFiles::DatabaseNote(QStringLiteral("UserProfiles.db"), reason);
    // Shown twice: a second message in the open window sizes it anew rather than adding up.
    for (int round = 0; round < 2; ++round) {
        MyLog::Show(note);
        auto* w = WSoftwareErrorMessage::openWindow();
        QVERIFY(w);
        // Lets pending layout and resize events take effect before the geometry is read.
        QCoreApplication::processEvents();
        Label* message = w->ui().LMessage;
        QCOMPARE(message->text(), note + QStringLiteral("\n\n") + WSoftwareErrorMessage::SayMessageFooter());
        const QRect box = message->geometry();
        // Measures the wrapped text at the label's width. The result may be higher than the box:
        // 200 px of text in a box of 180 px fails the check below.
        const QRect need = message->fontMetrics().boundingRect(QRect(QPoint(0, 0), box.size()),
                                                               Qt::TextWordWrap | Qt::AlignLeft, message->text());
        QVERIFY2(need.height() <= box.height(), qPrintable(QStringLiteral("needs %1 px, has %2 px")
                                                               .arg(need.height())
                                                               .arg(box.height())));
        // Wrapping breaks between words only, so a single long word could still be wider than the
        // box.
        QVERIFY(need.width() <= box.width());
        const QWidget* picture = w->findChild<QWidget*>(QStringLiteral("CBackground"));
        QVERIFY(picture);
        QVERIFY(!box.intersects(picture->geometry()));
        for (const BevelButton* button : {w->ui().BBQuit, w->ui().BBCancel}) {
            // QRect::bottom() is the last row inside the box: one from 0 with a height of 100 ends
            // at 99, and a button may start at 100.
            QVERIFY(button->geometry().top() > box.bottom());
            QVERIFY(button->geometry().bottom() < w->height());
        }
        // Strictly more than the design height: these notes are long enough that the window has to
        // grow.
        QVERIFY(w->height() > 230);
        QCOMPARE(w->width(), 540);
        QCOMPARE(w->pos(), WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), QSize(540, 230)));
    }
    // cleanup() leaves translations alone, and the test's next row may be an English one.
    RemoveTranslations();
}

QTEST_MAIN(ErrorWindowTest)
#include "errorwindow_test.moc"
