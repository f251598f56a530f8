// Pictures of the element windows over a real HTML editor, each with its layout dialog,
// in English and in German: the headline and the content window, the picture and the
// gallery window (the gallery also widened), the web form window with its transcript,
// and the hyperlink, space and source windows.
#include "elementwindows/ElementWindowHelpers.h"

#include "elementwindows/FormFields.h"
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
#include "platform/Localized.h"
#include "settings/AppState.h"
#include "support/PictureFile.h"

#include <QTextEdit>
#include <QtTest>

using namespace PageDocument;

// Each test takes its pictures inside the callbacks it hands to WhenShown. A callback is set up
// first, then an editor call opens the window, and by the time that call returns the callback has
// filled the window, saved the pictures and closed it. A flag captured by reference carries the
// outcome out to a QVERIFY. Editor() has to run first in each test, since it installs the row's
// language and sets the suffix that Save() adds to the picture names.
class ElementWindowsPictures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test skips the test functions when this check fails, so none of them runs on a bench that
    // could not be installed.
    void initTestCase() { QVERIFY(m_bench.Install()); }
    void init() { ElementEditorBench::Reset(); }
    void cleanup();
    // The rows must supply a column named language, because Editor() fetches it. A test without
    // such a data function could not call Editor().
    void textWindows_data() { PictureFile::LanguageRows(); }
    void textWindows();
    void pictureWindows_data() { PictureFile::LanguageRows(); }
    void pictureWindows();
    void formWindow_data() { PictureFile::LanguageRows(); }
    void formWindow();
    void linkSpaceAndSource_data() { PictureFile::LanguageRows(); }
    void linkSpaceAndSource();

private:
    // The row's language installed; the editor the windows open over.
    WCreateHTMLMailing* Editor();
    // The suffix comes from the last Editor() call. Without it the language rows of one test would
    // ask for the same picture name.
    bool Save(QWidget* window, const QString& name) { return PictureFile::Save(window, name + m_suffix); }
    // Opens the layout dialog through the window's button, saves its picture and cancels it.
    bool SaveLayout(QAbstractButton* layoutButton, const QString& name);

    ElementEditorBench m_bench;
    QString m_suffix;
};

// Qt Test calls this after every data row, also after one that failed, so an installed language
// does not carry over into the next row.
void ElementWindowsPictures::cleanup() {
    m_bench.CloseAll();
    RemoveTranslations();
}

// An empty language means the texts as they stand in the code, so nothing is installed. For a
// named language a result of zero or less gives nullptr, and the callers check for that before
// they use the editor. Otherwise the pictures would show untranslated windows under a language's
// suffix.
WCreateHTMLMailing* ElementWindowsPictures::Editor() {
    QFETCH(QString, language);
    m_suffix = PictureFile::Suffix(language);
    if (!language.isEmpty() && InstallTranslations(language) <= 0) return nullptr;
    return m_bench.Editor();
}

// Called from inside a window's own callback, so two callbacks are nested here. The result stays
// false when the dialog does not appear or its picture cannot be saved. Cancel writes nothing to
// the element, so the window's picture afterwards still shows the layout it had before.
bool ElementWindowsPictures::SaveLayout(QAbstractButton* layoutButton, const QString& name) {
    bool saved = false;
    WhenShown<WHTMLElementLayout>([&](WHTMLElementLayout* dialog) {
        saved = Save(dialog, name);
        dialog->ui().BBCancel->click();
    });
    // The dialog has to be closed again when this click returns, since the flag is read straight
    // after it.
    layoutButton->click();
    return saved;
}

void ElementWindowsPictures::textWindows() {
    WCreateHTMLMailing* editor = Editor();
    QVERIFY(editor);
    bool saved = false;
    WhenShown<WHTMLElementHeadline>([&](WHTMLElementHeadline* window) {
        TypeInto(window->ui().TAElementContents, QStringLiteral("Spring news"));
        // The layout picture comes first, and when it fails the window's own picture is skipped.
        // One flag is enough for both.
        saved = SaveLayout(window->ui().BBAdjustLayout, QStringLiteral("layout_headline")) &&
                Save(window, QStringLiteral("element_headline"));
        window->ui().BBSaveRecord->click();
    });
    editor->TBHTMLEditor_Action(ToolbarHTMLEditor::Button::AddHeadline);
    QVERIFY(saved);
    // Cleared so that the check on the content window cannot pass on the headline's result.
    saved = false;
    WhenShown<WHTMLElementContent>([&](WHTMLElementContent* window) {
        QTest::keyClicks(window->ui().TAElementContents, QStringLiteral("Our spring programme starts in April."));
        // A picture side is chosen but no address is typed, which leaves the content incomplete
        // and its save button disabled. That is why this window ends with ForceClose and not with
        // the save button, as the headline window does.
        window->ui().RBImageLeft->click();
        // Ticked before the link text is typed, because the window keeps its link controls
        // disabled while no link is wanted.
        window->ui().CBAppendLink->click();
        QTest::keyClicks(window->ui().TFLinkedText, QStringLiteral("Read more"));
        saved = SaveLayout(window->ui().BBAdjustLayout, QStringLiteral("layout_content")) &&
                Save(window, QStringLiteral("element_content"));
        ForceClose(window);
    });
    editor->TBHTMLEditor_Action(ToolbarHTMLEditor::Button::AddContent);
    QVERIFY(saved);
}

void ElementWindowsPictures::pictureWindows() {
    WCreateHTMLMailing* editor = Editor();
    QVERIFY(editor);
    bool saved = false;
    WhenShown<WHTMLElementPicture>([&](WHTMLElementPicture* window) {
        Retype(window->ui().TFImageURL, QStringLiteral("https://www.example.org/images/spring.jpg"));
        Retype(window->ui().TFImageAlternativeText, QStringLiteral("Spring in the park"));
        saved = SaveLayout(window->ui().BBAdjustLayout, QStringLiteral("layout_picture")) &&
                Save(window, QStringLiteral("element_picture"));
        window->ui().BBSaveRecord->click();
    });
    editor->TBHTMLEditor_Action(ToolbarHTMLEditor::Button::AddPicture);
    QVERIFY(saved);
    saved = false;
    WhenShown<WHTMLElementPictureGallery>([&](WHTMLElementPictureGallery* window) {
        Retype(window->ui().TFImage1URL, QStringLiteral("https://www.example.org/images/1.jpg"));
        Retype(window->ui().TFImage2URL, QStringLiteral("https://www.example.org/images/2.jpg"));
        window->ui().TAImage1AlternativeText->setPlainText(QStringLiteral("The old town"));
        window->ui().CBUseAltTextAsCaption->click();
        saved = SaveLayout(window->ui().BBAdjustLayout, QStringLiteral("layout_gallery")) &&
                Save(window, QStringLiteral("element_gallery"));
        // Wider, the three columns share the room.
        window->resize(1000, window->height());
        // The wait stands first in the condition, so it runs even when an earlier picture failed.
        // The saved on the right still holds the earlier result. The wide picture is taken only
        // once the form really is 1000 wide, otherwise it could show the old arrangement.
        saved = QTest::qWaitFor([&] { return window->Form()->width() == 1000; }, TestBudget(5000)) && saved &&
                Save(window, QStringLiteral("element_gallery_wide"));
        ForceClose(window);
    });
    editor->TBHTMLEditor_Action(ToolbarHTMLEditor::Button::AddPictureGallery);
    QVERIFY(saved);
}

// The other windows start empty and are filled by hand. This one opens on an element that is
// already complete, built here and appended to the page as number 1, the number OpenElementWindow
// is given below.
void ElementWindowsPictures::formWindow() {
    WCreateHTMLMailing* editor = Editor();
    QVERIFY(editor);
    QVariantMap element = NewElement(Form, 1);
    // Each field is a text of five lines: label, name, kind, contents and a pair such as 30,Auto.
    // Where a field has no contents the fourth line stays as an empty one, so that the pair
    // remains the fifth line. The list field has its three choices there, the hidden field its
    // value.
    element.insert(QStringLiteral("FormElements"),
                   FormFields::Join({QStringLiteral("Name\nname\ntextfield\n\n30,Auto"),
                                     QStringLiteral("E-mail address\nemail\ntextfield\n\n40,Auto"),
                                     QStringLiteral("Topics\ntopics\nmultiselectlist\nNews,Events,Courses\nAuto,3"),
                                     QStringLiteral("Message\nmessage\ntextarea\n\n40,5"),
                                     QStringLiteral("Source\nsource\nhidden\nnewsletter\nAuto,Auto")}));
    element.insert(QStringLiteral("FormAction"), QStringLiteral("https://www.example.org/join"));
    element.insert(QStringLiteral("FormSubmissionMethod"), QStringLiteral("GET"));
    element.insert(QStringLiteral("ElementTextAlignment"), QStringLiteral("center"));
    element.insert(QStringLiteral("ElementTextColour"), QStringLiteral("200,0,0"));
    element.insert(QStringLiteral("ElementTextFontSize"), QStringLiteral("14"));
    element.insert(QStringLiteral("FormTextTranscript"), QStringLiteral("Sign up on our web site: https://www.example.org/join"));
    AppendElement(editor->PageContents, element);
    bool saved = false;
    WhenShown<WHTMLElementForm>([&](WHTMLElementForm* window) {
        // The third field chosen, as a click on its row chooses it.
        const bool chosen = window->ClickRow(2);
        // Rows count from 0, so row 2 is Topics, the field with the list of choices.
        window->ui().LBFields->selectRow(2);
        bool transcript = false;
        // Set up before the layout dialog opens, though its window appears only at the transcript
        // button's click. Each callback waits for its own type of window, so the layout dialog in
        // between does not use it up.
        WhenShown<WHTMLFormTextTranscript>([&](WHTMLFormTextTranscript* shown) {
            transcript = Save(shown, QStringLiteral("form_transcript"));
            shown->ui().BBAction2->click();
        });
        const bool layout = SaveLayout(window->ui().BBAdjustLayout, QStringLiteral("layout_form"));
        window->ui().BBTextTranscript->click();
        // The results are gathered in separate flags and joined only here, so a failed layout
        // picture does not keep the transcript window from being tried.
        saved = chosen && layout && transcript && Save(window, QStringLiteral("element_form"));
        ForceClose(window);
    });
    editor->OpenElementWindow(Form, 1);
    QVERIFY(saved);
}

// Number 0 stands for an element that is not on the page yet, as page elements count from 1. Each
// window therefore opens as for a new element.
void ElementWindowsPictures::linkSpaceAndSource() {
    WCreateHTMLMailing* editor = Editor();
    QVERIFY(editor);
    bool saved = false;
    WhenShown<WHTMLElementHyperlink>([&](WHTMLElementHyperlink* window) {
        // The link tags mark the part of the sentence that becomes the link. The address below is
        // typed without its protocol, which is chosen in a menu of its own.
        TypeInto(window->ui().TAElementContents, QStringLiteral("Register <link>here</link> for the spring course"));
        window->ui().PMProtocol->setCurrentIndex(1);
        TypeInto(window->ui().TFLinkAddress, QStringLiteral("www.example.org/spring"));
        saved = SaveLayout(window->ui().BBAdjustLayout, QStringLiteral("layout_hyperlink")) &&
                Save(window, QStringLiteral("element_hyperlink"));
        window->ui().BBSaveRecord->click();
    });
    editor->OpenElementWindow(Hyperlink, 0);
    QVERIFY(saved);
    saved = false;
    WhenShown<WHTMLElementSpace>([&](WHTMLElementSpace* window) {
        saved = Save(window, QStringLiteral("element_space"));
        window->ui().BBSaveRecord->click();
    });
    editor->OpenElementWindow(Space, 0);
    QVERIFY(saved);
    saved = false;
    WhenShown<WHTMLElementSource>([&](WHTMLElementSource* window) {
        // Set in one go, so that the line ends and the tab arrive as characters of the text and
        // not as key presses.
        window->ui().TAElementContents->setPlainText(
            QStringLiteral("<div style=\"text-align:center\">\n\t<img src=\"https://www.example.org/logo.png\">\n</div>"));
        saved = Save(window, QStringLiteral("element_source"));
        ForceClose(window);
    });
    editor->OpenElementWindow(Source, 0);
    QVERIFY(saved);
}

QTEST_MAIN(ElementWindowsPictures)
#include "element_windows_pictures.moc"
