// The end of the windows that hold an HTML viewer (the preview, the HTML editor): one asked
// to go, by its close box or by deleteLater, while its page has just been drawn, is hidden
// at once and deleted a while later by itself; a closed preview never serves the next
// preview; the end of the program deletes what still waits, never before its time.
#include "EditorTestSupport.h"

#include "contentwindows/ViewerWindows.h"
#include "contentwindows/WPreviewHTML.h"
#include "settings/AppState.h"
#include "support/TestHome.h"
#include "support/TestTime.h"
#include "widgets/SingleWindow.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QWebEngineView>
#include <QtTest>

#include <functional>

namespace {
enum class Kind { Preview, Editor };
enum class Request { CloseBox, DeleteLater };

// A shown viewer window whose page has just finished loading: its first frames are on
// their way, as when the editor hands its page over and closes.
QWidget* OpenViewer(Kind kind) {
    QWidget* window = nullptr;
    QWebEngineView* view = nullptr;
    if (kind == Kind::Preview) {
        WPreviewHTML* preview = WPreviewHTML::instance();
        view = preview->HTMLContents();
        QSignalSpy loaded(view, &QWebEngineView::loadFinished);
        preview->ShowMe(QStringLiteral("Subject"), QStringLiteral("<h1>Shown</h1><p>text</p>"));
        window = preview;
        if (!loaded.wait(TestBudget(20000)) && loaded.isEmpty()) return nullptr;
    } else {
        auto* form = new FakeForm;
        auto* editor = new WCreateHTMLMailing;
        QSignalSpy loaded(editor, &WCreateHTMLMailing::PreviewLoaded);
        editor->ShowMe1(MailingForm::MailingsPage, new FakeTarget(form));
        window = editor;
        if (!WaitForPreview(editor) || (loaded.isEmpty() && !loaded.wait(TestBudget(20000)))) return nullptr;
    }
    return window;
}

void Ask(QWidget* window, Request request) {
    if (request == Request::CloseBox) window->close();
    else window->deleteLater();
}
}  // namespace

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Request)

class ViewerWindowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { WCreateHTMLMailing::RegisterPreviewScheme(); }
    void cleanup() {
        App().DataExchange.insert(QStringLiteral("ForcedQuit"), true);
        for (WCreateHTMLMailing* editor : WCreateHTMLMailing::OpenEditors()) editor->close();
        if (WPreviewHTML* preview = SingleWindow<WPreviewHTML>::IfOpen()) preview->close();
        App().DataExchange.remove(QStringLiteral("ForcedQuit"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTRY_COMPARE_WITH_TIMEOUT(ViewerWindows::Waiting(), 0, TestBudget(20000));
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (dynamic_cast<FakeForm*>(widget)) delete widget;
    }
    void goesAWhileAfterItWasAsked_data();
    void goesAWhileAfterItWasAsked();
    void aClosedPreviewServesNoOther();
    void theEndDeletesWhatWaitsInItsTime();

private:
    TestHome m_home;
};

void ViewerWindowsTest::goesAWhileAfterItWasAsked_data() {
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<Request>("request");
    QTest::newRow("preview, close box") << Kind::Preview << Request::CloseBox;
    QTest::newRow("preview, deleteLater while shown") << Kind::Preview << Request::DeleteLater;
    QTest::newRow("editor, close box") << Kind::Editor << Request::CloseBox;
    QTest::newRow("editor, deleteLater while shown") << Kind::Editor << Request::DeleteLater;
}

void ViewerWindowsTest::goesAWhileAfterItWasAsked() {
    QFETCH(Kind, kind);
    QFETCH(Request, request);
    QPointer<QWidget> window = OpenViewer(kind);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    Ask(window, request);
    // The request is delivered: the window is hidden, but not yet gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window);
    QVERIFY(!window->isVisible());
    QCOMPARE(ViewerWindows::Waiting(), 1);
    // A second request keeps the first one's turn.
    window->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window);
    QCOMPARE(ViewerWindows::Waiting(), 1);
    QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), TestBudget(20000));
    QCOMPARE(ViewerWindows::Waiting(), 0);
}

// The preview closed a moment ago waits to be deleted; the next preview is a window of its
// own, which stays when the closed one goes.
void ViewerWindowsTest::aClosedPreviewServesNoOther() {
    QPointer<QWidget> closed = OpenViewer(Kind::Preview);
    QVERIFY(closed);
    closed->close();
    QPointer<QWidget> next = OpenViewer(Kind::Preview);
    QVERIFY(next);
    QVERIFY(next != closed);
    QTRY_VERIFY_WITH_TIMEOUT(closed.isNull(), TestBudget(20000));
    QVERIFY(next && next->isVisible());
    QCOMPARE(SingleWindow<WPreviewHTML>::IfOpen(), next.data());
}

// After the event loop nothing deletes the waiting windows by itself: the end deletes them
// all, but none sooner than its settle time after it was asked to go.
void ViewerWindowsTest::theEndDeletesWhatWaitsInItsTime() {
    QPointer<QWidget> preview = OpenViewer(Kind::Preview);
    QPointer<QWidget> editor = OpenViewer(Kind::Editor);
    QVERIFY(preview && editor);
    QElapsedTimer asked;
    asked.start();
    preview->close();
    editor->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(ViewerWindows::Waiting(), 2);
    ViewerWindows::DeleteWaiting();
    QVERIFY(preview.isNull());
    QVERIFY(editor.isNull());
    QCOMPARE(ViewerWindows::Waiting(), 0);
    QVERIFY2(asked.elapsed() >= ViewerWindows::kSettleTime.count(), qPrintable(QString::number(asked.elapsed())));
}

QTEST_MAIN(ViewerWindowsTest)
#include "viewer_windows_test.moc"
