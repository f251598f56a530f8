// Every caption of the HTML editor, its sheets (element list, page layout, conditional
// statements, link check), every element window and every element
// layout dialog fits its control, in English and in German: labels and buttons hold
// their texts (also while the mouse rests on a control), pop-up menus hold each of
// their entries, and menu buttons keep their captions clear of the arrow.
#include "elementwindows/ElementWindowHelpers.h"

#include "elementwindows/WHTMLElementContent.h"
#include "elementwindows/WHTMLElementForm.h"
#include "elementwindows/WHTMLElementHeadline.h"
#include "elementwindows/WHTMLElementHyperlink.h"
#include "elementwindows/WHTMLElementLayout.h"
#include "elementwindows/WHTMLElementPicture.h"
#include "elementwindows/WHTMLElementPictureGallery.h"
#include "elementwindows/WHTMLElementSource.h"
#include "elementwindows/WHTMLElementSpace.h"
#include "elementwindows/WHTMLFormTextTranscript.h"
#include "htmleditorwindows/WHTMLConditionalStatementTool.h"
#include "htmleditorwindows/WHTMLManageElements.h"
#include "htmleditorwindows/WHTMLPageSettings.h"
#include "htmleditorwindows/WHTMLValidateLinks.h"
#include "platform/Localized.h"
#include "settings/AppState.h"
#include "support/TextFit.h"

#include <QTimer>
#include <QtTest>

#include <functional>

namespace {
// Measures the window and keeps a picture of it in the build folder for a person to look at.
QStringList Measure(QWidget* window, const QString& name) {
    const QString language = QLocale().language() == QLocale::German ? QStringLiteral("_de") : QString();
    window->grab().save(QStringLiteral("fit_%1%2.png").arg(QString(name).replace(u' ', u'_'), language));
    return TextFit::MisfitsWithHovering(window, name);
}

struct ElementKind {
    const char* name;
    std::function<void(WCreateHTMLMailing*)> open;  // adds an element of the kind (modal)
};

std::vector<ElementKind> Kinds() {
    return {
        {"headline", [](WCreateHTMLMailing* e) { WHTMLElementHeadline::instance(e)->ShowMe1(e); }},
        {"content", [](WCreateHTMLMailing* e) { WHTMLElementContent::instance(e)->ShowMe1(e); }},
        {"picture", [](WCreateHTMLMailing* e) { WHTMLElementPicture::instance(e)->ShowMe1(e); }},
        {"gallery", [](WCreateHTMLMailing* e) { WHTMLElementPictureGallery::instance(e)->ShowMe1(e); }},
        {"hyperlink", [](WCreateHTMLMailing* e) { WHTMLElementHyperlink::instance(e)->ShowMe1(e); }},
        {"form", [](WCreateHTMLMailing* e) { WHTMLElementForm::instance(e)->ShowMe1(e); }},
        {"space", [](WCreateHTMLMailing* e) { WHTMLElementSpace::instance(e)->ShowMe1(e); }},
        {"source", [](WCreateHTMLMailing* e) { WHTMLElementSource::instance(e)->ShowMe1(e); }},
    };
}
}  // namespace

class WindowsFitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void everyWindow_data();
    void everyWindow();

private:
    ElementEditorBench m_bench;
};

void WindowsFitTest::initTestCase() {
    QVERIFY(m_bench.Install());
}

void WindowsFitTest::cleanup() {
    m_bench.CloseAll();
    RemoveTranslations();
}

void WindowsFitTest::everyWindow_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QString();
    QTest::newRow("German") << QStringLiteral("de");
}

void WindowsFitTest::everyWindow() {
    QFETCH(QString, language);
    if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
    FakeForm form;
    form.show();
    auto* editor = new WCreateHTMLMailing;
    editor->ShowMe1(MailingForm::MailingsPage, new FakeTarget(&form));
    QVERIFY(WaitForPreview(editor));
    QStringList misfits = Measure(editor, QStringLiteral("HTML editor"));

    for (QWidget* sheet : {static_cast<QWidget*>(WHTMLManageElements::instance(editor)),
                           static_cast<QWidget*>(WHTMLPageSettings::instance(editor)),
                           static_cast<QWidget*>(WHTMLConditionalStatementTool::instance(editor)),
                           static_cast<QWidget*>(WHTMLValidateLinks::instance(editor))}) {
        sheet->show();
        QVERIFY(QTest::qWaitForWindowExposed(sheet));
        misfits << Measure(sheet, sheet->objectName());
        sheet->close();
    }

    int measured = 0;
    for (const ElementKind& kind : Kinds()) {
        const QString name = QString::fromLatin1(kind.name);
        WhenShown<ElementWindow>([&misfits, &measured, name](ElementWindow* window) {
            misfits << Measure(window, name + QStringLiteral(" window"));
            ++measured;
            // The layout dialog and the form's transcript window open modally over it.
            if (auto* layout = window->findChild<BevelButton*>(QStringLiteral("BBAdjustLayout"))) {
                WhenShown<WHTMLElementLayout>([&misfits, &measured, name](WHTMLElementLayout* dialog) {
                    misfits << Measure(dialog, name + QStringLiteral(" layout"));
                    ++measured;
                    dialog->close();
                });
                layout->click();
            }
            if (auto* form = qobject_cast<WHTMLElementForm*>(window)) {
                WHTMLFormTextTranscript* transcript = WHTMLFormTextTranscript::instance(form);
                transcript->show();
                QCoreApplication::processEvents();
                misfits << Measure(transcript, QStringLiteral("form transcript"));
                ++measured;
                transcript->close();
            }
            window->close();
        });
        kind.open(editor);
    }
    // Eight element windows and the layout dialogs of the six that have one, and the transcript.
    QCOMPARE(measured, 8 + 6 + 1);

    for (const QString& line : std::as_const(misfits)) qWarning().noquote() << "does not fit:" << line;
    QVERIFY2(misfits.isEmpty(), qPrintable(QStringLiteral("%1 texts do not fit (listed above)").arg(misfits.size())));
}

QTEST_MAIN(WindowsFitTest)
#include "windows_fit_test.moc"
