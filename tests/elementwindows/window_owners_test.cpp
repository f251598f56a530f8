// Every modal window of the HTML editor stays above the window it belongs to: for the
// window system (under offscreen: its window's type and transient parent) each element
// window belongs to its editor, its layout dialog to it, and a question it asks to it -
// also once the editor's page has been generated and shown anew, and for a second
// opening.
#include "elementwindows/ElementWindowHelpers.h"

#include "dialogs/WGenericDialogues.h"
#include "elementwindows/WHTMLElementContent.h"
#include "elementwindows/WHTMLElementForm.h"
#include "elementwindows/WHTMLElementHeadline.h"
#include "elementwindows/WHTMLElementHyperlink.h"
#include "elementwindows/WHTMLElementPicture.h"
#include "elementwindows/WHTMLElementPictureGallery.h"
#include "elementwindows/WHTMLElementSource.h"
#include "elementwindows/WHTMLElementSpace.h"
#include "support/KeptAbove.h"

#include <QPointer>
#include <QWindow>
#include <QtTest>

using namespace PageDocument;

namespace {
QWidget* OwnerOf(const QWidget* window) { return KeptAbove(window); }

QString NameOf(const QWidget* window) {
    return window ? QString::fromLatin1(window->metaObject()->className()) : QStringLiteral("nothing");
}
}  // namespace

class WindowOwnersTest : public QObject {
    Q_OBJECT
    ElementEditorBench m_bench;

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_bench.Install()); }
    void init() { ElementEditorBench::Reset(); }
    void cleanup() { m_bench.CloseAll(); }

    void modalWindowsBelongToTheirOwners_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("layout");
        QTest::newRow("headline") << int(Headline) << true;
        QTest::newRow("content") << int(Content) << true;
        QTest::newRow("picture") << int(Picture) << true;
        QTest::newRow("gallery") << int(Gallery) << true;
        QTest::newRow("hyperlink") << int(Hyperlink) << true;
        QTest::newRow("form") << int(Form) << true;
        QTest::newRow("space") << int(Space) << false;
        QTest::newRow("source") << int(Source) << false;
    }
    void modalWindowsBelongToTheirOwners() {
        QFETCH(int, kind);
        QFETCH(bool, layout);
        WCreateHTMLMailing* editor = m_bench.Editor();
        QVERIFY(editor);
        // Twice: the second opening of the kind in the same editor, after a new preview.
        for (int opening = 1; opening <= 2; ++opening) {
            QStringList owners;
            WhenShown<ElementWindow>([&](ElementWindow* window) {
                owners << NameOf(window) + " over " + NameOf(OwnerOf(window));
                if (layout) {
                    WhenShown<WHTMLElementLayout>([&owners](WHTMLElementLayout* dialog) {
                        owners << "layout over " + NameOf(OwnerOf(dialog));
                        dialog->ui().BBCancel->click();
                    });
                    window->findChild<BevelButton*>("BBAdjustLayout")->click();
                }
                // The discard question that Cancel asks over edited input: "No, go back".
                WhenShown<WGenericTwoButtonDialogue>([&owners](WGenericTwoButtonDialogue* question) {
                    owners << "question over " + NameOf(OwnerOf(question));
                    question->ui().BBAction2->click();
                });
                window->MarkModified();
                window->findChild<BevelButton*>("BBCancel")->click();
                ForceClose(window);
            });
            QVERIFY(!editor->OpenElementWindow(kind, 0));
            App().DataExchange.remove(QStringLiteral("ForcedQuit"));
            QCOMPARE(owners.size(), layout ? 3 : 2);
            const QString element = owners.value(0).section(' ', 0, 0);
            QStringList expected{element + " over WCreateHTMLMailing"};
            if (layout) expected << "layout over " + element;
            expected << "question over " + element;
            QCOMPARE(owners, expected);
            // The page is generated and shown anew, as after an edit or a click on it.
            editor->BBRefresh_Action(nullptr);
            QVERIFY(WaitForPreview(editor));
        }
    }
};

QTEST_MAIN(WindowOwnersTest)
#include "window_owners_test.moc"
