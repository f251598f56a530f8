// The HTML mailing editor's windows: opening and the preview cycle (newest request
// wins), links in the preview, the toolbar, the hand-over by origin and answers, the
// exports, the element manager's operations, the page settings, closing, several
// editors with their own sheets, project files through the window, the task menu and
// printing.
#include "EditorTestSupport.h"

#include "htmleditor/PageGeneration.h"
#include "htmleditor/ProjectFile.h"
#include "htmleditorwindows/EditorTexts.h"
#include "htmleditorwindows/ToolbarHTMLEditor.h"
#include "htmleditorwindows/WHTMLManageElements.h"
#include "settings/FileTypes.h"
#include "htmleditorwindows/WHTMLPageSettings.h"
#include "settings/AppState.h"
#include "storage/MyLog.h"
#include "support/TestHome.h"
#include "texts/SayProject.h"
#include "widgets/ColourPicker.h"

#include <QClipboard>
#include <QMenu>
#include <QPrinter>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

using namespace PageDocument;

namespace {
// Drives real editor windows against a fake form and checks what the page, the viewer, the form or
// a file holds afterwards. Pages are filled through the toolbar, where the installed opener stores
// each element at once, or directly in PageContents. File dialogs and outside links are replaced:
// ChosenPath supplies the file name and m_opened collects the links, both reset by init. Questions
// and sheets hold the call that opens them, so an Answerer or a queued timer has to exist before
// that call. Finally cleanup closes the editors left open without a question.
struct Opened {
    FakeForm* form;
    WCreateHTMLMailing* editor;
};

// The form that opens the editor; none: an editor that knows no opener.
using Opener = std::optional<MailingForm>;

// ShowMe1 needs a form kind in any case, so an editor without an opener is opened as for the
// Mailings page and its origin overwritten afterwards. The editor goes away after it is closed,
// and cleanup disposes of the form; callers delete neither, unless the test is about that.
Opened OpenEditor(Opener origin = MailingForm::MailingsPage) {
    auto* form = new FakeForm;
    form->show();
    auto* editor = new WCreateHTMLMailing;
    editor->ShowMe1(origin.value_or(MailingForm::MailingsPage), new FakeTarget(form));
    editor->MyOrigin = origin;
    return {form, editor};
}

}  // namespace

// Lets QFETCH carry the optional origin in a data column. The macro has to stand at global scope,
// which is why the unnamed namespace is closed before it and opened again after it.
Q_DECLARE_METATYPE(Opener)

namespace {
// Presses a toolbar item as a click does. The editor passes over names it does not
// know, so a step that names an item the toolbar lacks would test nothing: it fails.
[[nodiscard]] bool Press(WCreateHTMLMailing* editor, const QString& name) {
    QAction* item = editor->TBHTMLEditor()->Item(name);
    if (!item) {
        // qFail only records the failure and goes on, so false is returned as well, for the
        // caller's QVERIFY to end the test.
        QTest::qFail(qPrintable(QStringLiteral("the toolbar has no item ") + name), __FILE__, __LINE__);
        return false;
    }
    item->trigger();
    return true;
}

// Adds elements through the toolbar (the installed element windows store them).
[[nodiscard]] bool AddElements(WCreateHTMLMailing* editor, const QStringList& items) {
    // Stops at the first item that fails; the elements added before it stay on the page.
    for (const QString& item : items)
        if (!Press(editor, item)) return false;
    return true;
}

// What the replaced file dialog returns. An empty path stands for a dialog that was cancelled.
QString ChosenPath;
QString OfferedFolder;  // the folder the last file dialog started in
// Lets a test prove that no file dialog came up at all, for example when an empty page is to be
// saved.
int ChooserCalls = 0;
}  // namespace

class HtmlEditorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void openingAndPreview();
    void newestRequestWins();
    void largePageIsShown();
    void previewLinks_data();
    void previewLinks();
    void toolbar();
    void handOver_data();
    void handOver();
    void handOverToAFormClosedDuringTheQuestion();
    void exportsEqualTheGeneration();
    void typedNamesGetTheTypeSuffix_data();
    void typedNamesGetTheTypeSuffix();
    void elementManager_data();
    void elementManager();
    void windowsOpenedWithoutChangeKeepTheProjectSaved();
    void pageSettings();
    void pageSettingsCancel();
    void closing();
    void editorsKeepTheirOwnSheets();
    void projectFilesThroughTheWindow();
    void savedFilesRememberTheirFolder_data();
    void savedFilesRememberTheirFolder();
    void taskMenuAndPrinting();

private:
    TestHome m_home;
    // One folder for the whole run: a file written by one test or row is still there for the next,
    // so the tests use different names.
    QTemporaryDir m_dir;
    QList<QUrl> m_opened;
    // The viewer's latest answer, which arrives some time after it was asked for. Clear it before
    // waiting for a new page, or a text found earlier ends the wait at once.
    QString m_shownText;
    // Whether the preview shows the text; each call that finds it not yet asks the viewer
    // again, since an earlier answer may describe a page that a later load replaced.
    bool PreviewShows(WCreateHTMLMailing* editor, const QString& part) {
        if (m_shownText.contains(part)) return true;
        // The answer comes through the event loop, so this call still returns false and a later
        // round of the waiting macro finds the text.
        editor->HVPageContents()->page()->toPlainText([this](const QString& text) { m_shownText = text; });
        return false;
    }
};

void HtmlEditorTest::initTestCase() {
    // Qt WebEngine has to know a custom scheme before its classes are first used, so this comes
    // before any editor is made.
    WCreateHTMLMailing::RegisterPreviewScheme();
    QVERIFY(MyLog::Rotate());
    InstallElementWindows();
    WCreateHTMLMailing::SetLinkOpener([this](const QUrl& url) { m_opened << url; });
    // Stands in for the dialogs of loading, saving and exporting alike, and notes the folder
    // offered even when the answer is a cancel.
    WCreateHTMLMailing::SetFileChooser([](QWidget*, bool, const QString& folder, const QString&, const QString&) {
        ++ChooserCalls;
        OfferedFolder = folder;
        return ChosenPath;
    });
}

void HtmlEditorTest::init() {
    ChosenPath.clear();
    ChooserCalls = 0;
    m_opened.clear();
    // While this entry is set, closing an editor asks nothing; a test about such questions must
    // not start with it.
    App().DataExchange.remove(QStringLiteral("ForcedQuit"));
}

void HtmlEditorTest::cleanup() {
    // Editors left with unsaved changes would otherwise ask on closing, and with no Answerer alive
    // here the run would stand still.
    App().DataExchange.insert(QStringLiteral("ForcedQuit"), true);
    for (WCreateHTMLMailing* editor : WCreateHTMLMailing::OpenEditors()) editor->close();
    App().DataExchange.remove(QStringLiteral("ForcedQuit"));
    // FakeForm has no Q_OBJECT macro, so qobject_cast cannot be used for it. The forms go after
    // the editors, which still enable their form's button while closing.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (dynamic_cast<FakeForm*>(widget)) widget->deleteLater();
    QCoreApplication::processEvents();
}

void HtmlEditorTest::openingAndPreview() {
    auto [form, editor] = OpenEditor();
    QCOMPARE(editor->windowTitle(), QStringLiteral("Ondrelo | HTML Mailing Assistant"));
    QVERIFY(editor->MyOrigin == MailingForm::MailingsPage);
    // instance() makes a sheet when there is none yet. Making and deleting both must leave the
    // fresh editor as the checks below expect it.
    delete WHTMLManageElements::instance(editor);
    delete WHTMLPageSettings::instance(editor);
    QCOMPARE(editor->Form()->size(), QSize(900, 520));
    QVERIFY(!editor->ui().BBCreateMailing->isEnabled());
    QVERIFY(!editor->FlagUnsavedModifications && !editor->FlagRecordSaved);
    // A page without elements already has its 13 own entries, the settings and the element count;
    // each element then adds a key such as Element1.
    QCOMPARE(editor->PageContents.size(), 13);
    QVERIFY(WaitForPreview(editor));
    QVERIFY(editor->MailingContents.value(0).startsWith(QStringLiteral("<!DOCTYPE HTML>")));
    // The empty page has been generated by now, yet the button stays off: it takes an element as
    // well as a finished preview.
    QVERIFY(!editor->ui().BBCreateMailing->isEnabled());

    // Set up before the element is added, so that a load that finishes early is counted too.
    QSignalSpy loaded(editor, &WCreateHTMLMailing::PreviewLoaded);
    QVERIFY(AddElements(editor, {QStringLiteral("TIAddSource")}));
    QVERIFY(editor->FlagUnsavedModifications);
    QVERIFY(!editor->FlagRecordSaved);
    QVERIFY(WaitForPreview(editor));
    QVERIFY(editor->MailingContents.value(0).contains(QStringLiteral("<p>Source element</p>")));
    // The page may have loaded while the generation was awaited: count, do not wait anew.
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), TestBudget(20000));
    QVERIFY(editor->ui().BBCreateMailing->isEnabled());
    // Refresh shows the last result again, also while a new generation has emptied it.
    const QStringList lastGood = editor->MailingContents;
    // Puts the editor by hand into the state in which a running generation has emptied the result.
    editor->MailingContents = QStringList{QString(), QString()};
    // The earlier load is already in the spy, so only a count above this one proves that Refresh
    // loaded the page again.
    const qsizetype loadsBefore = loaded.size();
    editor->ui().BBRefresh->click();
    QTRY_VERIFY_WITH_TIMEOUT(loaded.size() > loadsBefore, TestBudget(20000));
    // Without this a text kept from an earlier page could satisfy PreviewShows before the
    // refreshed page is asked.
    m_shownText.clear();
    QTRY_VERIFY_WITH_TIMEOUT(PreviewShows(editor, QStringLiteral("Source element")), 20000);
    // The viewer shows the page without a location of its own.
    QVERIFY(editor->HVPageContents()->url().scheme() != u"file");

    // A page that cannot be generated is logged; the preview keeps the last result.
    editor->PageContents.insert(QStringLiteral("TotalPageElements"), 2);
    editor->CreateMailing();
    QVERIFY(WaitForPreview(editor));
    // The result was emptied by hand above, so equality here means that the last good one is back
    // in place.
    QCOMPARE(editor->MailingContents, lastGood);
    QVERIFY(ReadTextFile(MyLog::LogFilePath(0)).contains(QStringLiteral("| Error | WCreateHTMLMailing.CreateMailing: ")));
}

void HtmlEditorTest::newestRequestWins() {
    auto [form, editor] = OpenEditor();
    QVERIFY(WaitForPreview(editor));
    // A large page, so that later requests arrive while it is being generated.
    for (int i = 0; i < 300; ++i) QVERIFY(AddElements(editor, {QStringLiteral("TIAddSource")}));
    QSignalSpy generated(editor, &WCreateHTMLMailing::Generated);
    // The loop does not go back to the event loop between the requests, so "Third" is set before
    // results that wait there can be delivered.
    for (const char* title : {"First", "Second", "Third"}) {
        editor->PageContents.insert(QStringLiteral("PageTitle"), QString::fromLatin1(title));
        editor->CreateMailing();
    }
    QVERIFY(WaitForPreview(editor));
    QVERIFY(editor->MailingContents.value(0).contains(QStringLiteral("<title>Third</title>")));
    // Every shown result is of the newest page at that moment; the last is "Third".
    QVERIFY(generated.size() >= 1);
    // The end of a generation is not yet the end of loading, so the viewer's title is awaited
    // separately.
    QTRY_COMPARE_WITH_TIMEOUT(editor->HVPageContents()->page()->title(), QStringLiteral("Third"), 20000);
}

void HtmlEditorTest::largePageIsShown() {
    auto [form, editor] = OpenEditor();
    QVariantMap source = NewElement(Source, 0);
    // 3 * 1024 * 1024 is 3145728 letters, more than the 2 MB that QWebEnginePage::setHtml can
    // show, so a page of this size has to reach the viewer by another way.
    source.insert("Text", QStringLiteral("<p>") + QString(3 * 1024 * 1024, u'w') + QStringLiteral("</p><p id=\"end\">end</p>"));
    AppendElement(editor->PageContents, source);
    editor->PageContents.insert(QStringLiteral("PageTitle"), QStringLiteral("Large page"));
    editor->CreateMailing();
    QVERIFY(WaitForPreview(editor));
    QVERIFY(editor->MailingContents.value(0).size() > 3 * 1024 * 1024);
    QTRY_COMPARE_WITH_TIMEOUT(editor->HVPageContents()->page()->title(), QStringLiteral("Large page"), 30000);
    QVERIFY(editor->HVPageContents()->url().scheme() != u"file");
    // Nothing else is served under the preview's scheme.
    const QUrl other(QStringLiteral("ondrelo-preview:page/999"));
    editor->HVPageContents()->load(other);
    QTRY_COMPARE_WITH_TIMEOUT(editor->HVPageContents()->page()->title(), QStringLiteral("Large page"), 30000);
}

void HtmlEditorTest::previewLinks_data() {
    QTest::addColumn<QString>("address");
    // True where a click must hand the address to the link opener; where it is false, nothing may
    // reach the opener and the preview must stay as it is.
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://example.org/news" << true;
    // Schemes do not depend on case, so a comparison with a plain "https" in the editor would fail
    // on this row.
    QTest::newRow("capitals") << "HTTPS://example.org/caps" << true;
    QTest::newRow("mailto") << "mailto:news@example.org" << true;
    QTest::newRow("ftp") << "ftp://example.org/file" << true;
    // The scheme decides, not whether the target exists: a local file is not opened from a
    // mailing's preview.
    QTest::newRow("file") << "file:///etc/hostname" << false;
    QTest::newRow("data") << "data:text/html,<title>evil</title>" << false;
    QTest::newRow("about") << "about:blank" << false;
}

void HtmlEditorTest::previewLinks() {
    QFETCH(QString, address);
    QFETCH(bool, opened);
    auto [form, editor] = OpenEditor();
    // High enough for both links, each 150 pixels, to lie in view; the clicks below go to fixed
    // points.
    editor->resize(900, 700);
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    // A page of two big links: the one in question above, one surely handed over below.
    QVariantMap source = NewElement(Source, 0);
    // With blocks of 150 pixels, y = 80 falls into the first link and y = 230 into the second,
    // with room for the page's margin at the top.
    const QString style = QStringLiteral("style=\"display:block; height:150px; background:#ccc\"");
    // The address is escaped because the data row contains a tag. Both values go into one arg
    // call, which fills %2 in both places and does not take text from the address for a place
    // marker.
    source.insert("Text", QStringLiteral("<a id=\"a\" href=\"%1\" %2>link</a><a href=\"https://marker.example/\" %2>marker</a>")
                              .arg(address.toHtmlEscaped(), style));
    AppendElement(editor->PageContents, source);
    editor->PageContents.insert(QStringLiteral("PageTitle"), QStringLiteral("Preview page"));
    QSignalSpy loaded(editor, &WCreateHTMLMailing::PreviewLoaded);
    editor->CreateMailing();
    QVERIFY(WaitForPreview(editor));
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), TestBudget(20000));
    QTRY_COMPARE_WITH_TIMEOUT(editor->HVPageContents()->page()->title(), QStringLiteral("Preview page"), 20000);
    // QWebEngineView passes its input to an inner widget, its focus proxy; clicks sent to the view
    // itself would not reach the page.
    QWidget* surface = editor->HVPageContents()->focusProxy();
    QVERIFY(surface);
    const QUrl marker(QStringLiteral("https://marker.example/"));
    // A page takes clicks only once its first frame is up, which no signal tells: the marker,
    // clicked until it is handed over, shows that clicks arrive from then on.
    for (int round = 0; round < 100 && !m_opened.contains(marker); ++round) {
        QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(60, 230));
        (void)QTest::qWaitFor([&] { return m_opened.contains(marker); }, TestBudget(200));
    }
    QVERIFY(m_opened.contains(marker));
    m_opened.clear();
    // The link in question is clicked first and the marker second. Once the marker has arrived,
    // the page has dealt with the first click too, which gives the rows that expect nothing their
    // proof.
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(60, 80));
    QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(60, 230));
    QTRY_VERIFY_WITH_TIMEOUT(m_opened.contains(marker), 20000);
    // Addresses of other schemes reach the opener by another road, possibly later.
    const QUrl expected(address.toLower());
    if (opened) QTRY_VERIFY_WITH_TIMEOUT(m_opened.contains(expected) || m_opened.contains(QUrl(address)), 20000);
    // A marker click of the rounds above may be handed over late: only the addresses count.
    QList<QUrl> others = m_opened;
    others.removeAll(marker);
    // Exactly one address besides the marker: a link handed over twice fails here, as does one
    // that should have been held back.
    QCOMPARE(others.size(), opened ? 1 : 0);
    QTRY_COMPARE_WITH_TIMEOUT(editor->HVPageContents()->page()->title(), QStringLiteral("Preview page"), 20000);
    // A small page is shown from a data address, unlike the large one above, so the page has no
    // file or site of its own to refer to.
    QVERIFY(editor->HVPageContents()->url().scheme() == u"data");
}

void HtmlEditorTest::toolbar() {
    auto [form, editor] = OpenEditor();
    // Compared as one list, so an item that is added, dropped or moved fails here, separators and
    // spaces included.
    QCOMPARE(editor->TBHTMLEditor()->ItemNames(),
             (QStringList{"TINewDocument", "TISeparator1", "TISpace1", "TIAddHeadline", "TIAddContent", "TIAddPicture",
                          "TIAddPictureGallery", "TIAddHyperlink", "TIAddForm", "TIAddFlexibleSpace", "TIAddSource",
                          "TISeparator3", "TISpace3", "TIManageElements", "TIPageSettings"}));
    QCOMPARE(editor->TBHTMLEditor()->Item("TIAddFlexibleSpace")->text(), QStringLiteral("Space"));
    {
        // "All Elements" on an empty page: the note, nothing else.
        Answerer answers;
        // The press returns only after the note is answered. The Answerer has no answers prepared
        // and then presses the note's only button.
        QVERIFY(Press(editor, QStringLiteral("TIManageElements")));
        QCOMPARE(answers.headlines, QStringList{SayProject::WindowNotificationNoPageElementsFoundHeadline()});
        QVERIFY(!editor->FlagUnsavedModifications);
    }
    // Every add item adds its kind at the end.
    QVERIFY(AddElements(editor, {"TIAddHeadline", "TIAddContent", "TIAddPicture", "TIAddPictureGallery",
                                 "TIAddHyperlink", "TIAddForm", "TIAddFlexibleSpace", "TIAddSource"}));
    QCOMPARE(TotalElements(editor->PageContents), 8);
    // The keys count from 1: Element7 comes from the seventh item in the list above,
    // TIAddFlexibleSpace.
    QCOMPARE(editor->PageContents.value("Element7").toMap().value("Type").toInt(), int(Space));
    // Without element windows the add items open nothing.
    WCreateHTMLMailing::SetElementWindowOpener({});
    // Cleared so that a change made by the next press would show.
    editor->FlagUnsavedModifications = false;
    QVERIFY(Press(editor, QStringLiteral("TIAddHeadline")));
    QVERIFY(!editor->FlagUnsavedModifications);
    // The opener is shared by all editors, so it is put back at once; later steps and tests add
    // their elements through it.
    InstallElementWindows();
    // The flag was cleared for the step before. With it off, "New Project" would empty the page
    // without asking.
    editor->FlagUnsavedModifications = true;
    {
        // "New Project" on a changed page asks: Cancel keeps the page, Proceed empties it.
        Answerer answers({"2", "1"});
        QVERIFY(Press(editor, QStringLiteral("TINewDocument")));
        QCOMPARE(TotalElements(editor->PageContents), 8);
        QVERIFY(Press(editor, QStringLiteral("TINewDocument")));
        QCOMPARE(answers.headlines.size(), 2);
    }
    // The first answer left all 8 elements in place and the second removed them; the new page
    // counts as neither changed nor saved.
    QVERIFY(IsEmpty(editor->PageContents));
    QVERIFY(!editor->FlagUnsavedModifications && !editor->FlagRecordSaved);
    {
        Answerer none;
        QVERIFY(Press(editor, QStringLiteral("TINewDocument")));  // unchanged: no question
        QVERIFY(none.headlines.isEmpty());
    }
}

void HtmlEditorTest::handOver_data() {
    QTest::addColumn<Opener>("origin");
    // Goes into FlagRecordSaved. With false, the hand-over begins with the question about saving.
    QTest::addColumn<bool>("saved");
    // An empty body is filled without asking; any other text first brings the question whether to
    // replace it.
    QTest::addColumn<QString>("bodyBefore");
    QTest::addColumn<bool>("targetGone");
    // The name given to the save dialog; empty means that the dialog is cancelled if it comes up.
    QTest::addColumn<QString>("chosenFile");
    // Button numbers in the order of the questions: save (1 yes, 2 no, 3 cancel), replace the body
    // (1 yes, 2 keep), take over the text version (1 yes, 2 no). Questions that a row does not
    // meet are left out.
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("written");
    QTest::addColumn<bool>("transcript");
    // Whether the editor has gone afterwards. It stays open whenever the page was not handed over,
    // except for an editor without an opener.
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("title");  // the page's, when the button is pressed
    const QStringList none;
    const QString kTitle = QStringLiteral("Changed just now");
    // The trace of this row: not saved, so "2" declines the save; the body is empty, so no
    // question about it; "1" takes the text version.
    QTest::newRow("fresh page, no save, transcript yes") << Opener(MailingForm::MailingsPage) << false << "" << false << "" << QStringList{"2", "1"} << true << true << true << kTitle;
    // "No" keeps the form's text body; the page is handed over all the same and the editor closes.
    QTest::newRow("saved page, transcript no") << Opener(MailingForm::MailingsPage) << true << "" << false << "" << QStringList{"2"} << true << false << true << kTitle;
    QTest::newRow("template editor, transcript no") << Opener(MailingForm::TemplateEditor) << true << "" << false << "" << QStringList{"2"} << true << false << true << kTitle;
    QTest::newRow("scheduled editor, body replaced, transcript no") << Opener(MailingForm::ScheduledMailingEditor) << true << "<p>old</p>" << false << "" << QStringList{"1", "2"} << true << false << true << kTitle;
    QTest::newRow("save question cancelled") << Opener(MailingForm::MailingsPage) << false << "" << false << "" << QStringList{"3"} << false << false << false << kTitle;
    // "1" asks to save, but the empty file name cancels the dialog. That stops the whole
    // hand-over: the form keeps its content and the editor stays open.
    QTest::newRow("save dialog cancelled") << Opener(MailingForm::TemplateEditor) << false << "" << false << "" << QStringList{"1"} << false << false << false << kTitle;
    QTest::newRow("saved first, then handed over") << Opener(MailingForm::TemplateEditor) << false << "" << false << "handover.project" << QStringList{"1", "1"} << true << true << true << kTitle;
    // Keeping the old body ends the hand-over there: the question about the text version is not
    // reached, so one answer is enough.
    QTest::newRow("body kept") << Opener(MailingForm::SchedulerPage) << true << "<p>old</p>" << false << "" << QStringList{"2"} << false << false << false << kTitle;
    QTest::newRow("body replaced") << Opener(MailingForm::ScheduledMailingEditor) << true << "<p>old</p>" << false << "" << QStringList{"1", "1"} << true << true << true << kTitle;
    // No answers prepared: the only thing shown is the note about the closed form, which the
    // Answerer confirms by itself.
    QTest::newRow("opener closed meanwhile") << Opener(MailingForm::TemplateEditor) << true << "" << true << "" << none << false << false << false << kTitle;
    // Without a title of its own the page leaves the subject the user typed.
    QTest::newRow("no title, no save, transcript no") << Opener(MailingForm::MailingsPage) << false << "" << false << "" << QStringList{"2", "2"} << true << false << true << QString();
    QTest::newRow("no title, body replaced") << Opener(MailingForm::TemplateEditor) << true << "<p>old</p>" << false << "" << QStringList{"1", "1"} << true << true << true << QString();
    // With no opener known there is nothing to write to and nobody to tell: the editor just
    // closes, and the form is left untouched.
    QTest::newRow("no known opener") << Opener() << true << "" << false << "" << none << false << false << true << kTitle;
}

void HtmlEditorTest::handOver() {
    QFETCH(Opener, origin);
    QFETCH(bool, saved);
    QFETCH(QString, bodyBefore);
    QFETCH(bool, targetGone);
    QFETCH(QString, chosenFile);
    QFETCH(QStringList, answers);
    QFETCH(bool, written);
    QFETCH(bool, transcript);
    QFETCH(bool, closed);
    QFETCH(QString, title);
    auto [form, editor] = OpenEditor(origin);
    // A successful hand-over closes the editor and it is then deleted; after the click it is
    // reached through this guard only.
    QPointer<WCreateHTMLMailing> guard(editor);
    form->subject.setText(QStringLiteral("old subject"));
    form->html.setPlainText(bodyBefore);
    form->text.setPlainText(QStringLiteral("old text"));
    QVERIFY(AddElements(editor, {QStringLiteral("TIAddSource")}));
    editor->FlagRecordSaved = saved;
    if (!chosenFile.isEmpty()) ChosenPath = m_dir.filePath(chosenFile);
    // Changed right before the button is pressed: the hand-over must carry this page.
    editor->PageContents.insert(QStringLiteral("PageTitle"), title);
    // A second element after the title, so that the page differs from any preview that was
    // generated for the first one.
    QVERIFY(AddElements(editor, {QStringLiteral("TIAddHeadline")}));
    // Set again because adding an element changes the page and takes back its saved state; this is
    // the value the click meets.
    editor->FlagRecordSaved = saved;
    // Worked out before the click, as the editor and its page may be gone afterwards.
    const PageGeneration::GeneratedPage expected = PageGeneration::GeneratePage(editor->PageContents);
    // From here on the form pointer is invalid in this row, so the checks on the form below are
    // skipped for it.
    if (targetGone) delete form;
    // The preview of the last change may still be running, with the button off; click() would then
    // do nothing.
    editor->ui().BBCreateMailing->setEnabled(true);

    Answerer answerer(answers);
    editor->ui().BBCreateMailing->click();
    QCoreApplication::processEvents();
    // An answer left over means that a question the row expects was not asked.
    QCOMPARE(answerer.Left(), 0);
    if (!saved) QCOMPARE(answerer.headlines.value(0), SayProject::WindowNotificationSaveHTMLPageHeadline());
    if (!targetGone) {
        // The subject changes only if the page was handed over and has a title; an empty title
        // must not wipe out what the user typed.
        QCOMPARE(form->subject.text(), written && !title.isEmpty() ? title : QStringLiteral("old subject"));
        QCOMPARE(form->html.toPlainText(), written ? expected.page : bodyBefore);
        QCOMPARE(form->text.toPlainText(), transcript ? expected.transcript : QStringLiteral("old text"));
        if (written && !title.isEmpty()) QVERIFY(form->html.toPlainText().contains("<title>" + title + "</title>"));
    }
    // Waits, since the editor is deleted some time after closing; a null guard counts as closed.
    QTRY_COMPARE(guard.isNull() || !guard->isVisible(), closed);
    if (!closed) QVERIFY(guard->isVisible());
    // The row whose form was deleted expects the editor to stay open, so this does not touch a
    // deleted form.
    if (closed && origin) QVERIFY(form->buttonEnabled);
    if (!chosenFile.isEmpty()) QVERIFY(QFile::exists(ChosenPath));
    if (!closed && guard) {
        // The button comes back while the page has an element.
        QVERIFY(guard->ui().BBCreateMailing->isEnabled());
    }
    // A form that went is told of, within the editor, which keeps its page.
    if (targetGone) {
        QCOMPARE(answerer.headlines.value(answerer.headlines.size() - 1), EditorTexts::SayFormClosedHeadline());
        QCOMPARE(answerer.owners.value(answerer.owners.size() - 1), guard.data());
        // The Source and the Headline element added above are both still there.
        QCOMPARE(TotalElements(guard->PageContents), 2);
    }
}

// The form goes while the question about its body is open (the question is the editor's,
// the form stays usable): the user is told once the question is answered, and the editor
// keeps its page.
void HtmlEditorTest::handOverToAFormClosedDuringTheQuestion() {
    auto [form, editor] = OpenEditor(Opener(MailingForm::TemplateEditor));
    QPointer<WCreateHTMLMailing> guard(editor);
    QPointer<FakeForm> opener(form);
    form->html.setPlainText(QStringLiteral("<p>old</p>"));
    QVERIFY(AddElements(editor, {QStringLiteral("TIAddSource")}));
    editor->FlagRecordSaved = true;
    editor->ui().BBCreateMailing->setEnabled(true);

    Answerer answerer({"1"});
    // Runs for the note as well, when the form is already gone; the guarded pointer is null by
    // then, and deleting null does nothing.
    answerer.onShown = [&opener](DialogueWindow*) { delete opener.data(); };
    editor->ui().BBCreateMailing->click();
    // The one answer serves the question about the body; the note that follows finds none left and
    // gets its only button pressed.
    QCOMPARE(answerer.headlines,
             (QStringList{SayProject::WindowConfirmActionHeadline(), EditorTexts::SayFormClosedHeadline()}));
    QVERIFY(opener.isNull());
    QVERIFY(guard && guard->isVisible());
    QCOMPARE(TotalElements(guard->PageContents), 1);
    QVERIFY(guard->ui().BBCreateMailing->isEnabled());
}

void HtmlEditorTest::exportsEqualTheGeneration() {
    auto [form, editor] = OpenEditor();
    {
        Answerer answers;
        QVERIFY(!editor->ExportSourceHTML());
        QCOMPARE(answers.headlines, QStringList{SayProject::WindowHTMLAssistantExportErrorHeadline()});
        // The empty page is refused before any file dialog opens, so the user does not choose a
        // name in vain.
        QCOMPARE(ChooserCalls, 0);
    }
    QVERIFY(AddElements(editor, {QStringLiteral("TIAddSource"), QStringLiteral("TIAddContent")}));
    // Letters outside ASCII make the encoding visible: the euro sign takes three bytes in UTF-8,
    // so a file written in a one-byte encoding would not compare equal below.
    editor->PageContents.insert(QStringLiteral("PageTitle"), QStringLiteral("Grüße € 2026"));
    // Exported at once, while a generation runs: the export holds the page as it is.
    editor->CreateMailing();
    const PageGeneration::GeneratedPage expected = PageGeneration::GeneratePage(editor->PageContents);
    ChosenPath = m_dir.filePath(QStringLiteral("page.html"));
    QVERIFY(editor->ExportSourceHTML());
    QFile html(ChosenPath);
    // Opened without text mode, so the bytes are compared as they are on disk and changed line
    // ends would show.
    QVERIFY(html.open(QIODevice::ReadOnly));
    QCOMPARE(html.readAll(), expected.page.toUtf8());
    ChosenPath = m_dir.filePath(QStringLiteral("page.txt"));
    QVERIFY(editor->ExportSourceText());
    QFile text(ChosenPath);
    QVERIFY(text.open(QIODevice::ReadOnly));
    QCOMPARE(text.readAll(), expected.transcript.toUtf8());
    // A cancelled dialog makes the export return false.
    ChosenPath.clear();
    QVERIFY(!editor->ExportSourceText());
}

// A name chosen without a suffix is written with the type's: a project the open dialog
// lists again, an export as the page or its text.
void HtmlEditorTest::typedNamesGetTheTypeSuffix_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::newRow("project") << "project" << "typed" << "typed.project";
    QTest::newRow("project with its suffix") << "project" << "typed.project" << "typed.project";
    // A bare name gets .htm, while the next row shows that a typed .html is kept and not changed
    // or doubled.
    QTest::newRow("HTML export") << "html" << "typed" << "typed.htm";
    QTest::newRow("HTML export with a suffix") << "html" << "typed.html" << "typed.html";
    QTest::newRow("text export") << "text" << "typed" << "typed.txt";
}

void HtmlEditorTest::typedNamesGetTheTypeSuffix() {
    QFETCH(QString, what);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    // A folder for this row alone, so that the listing below holds nothing but the file just
    // written.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    auto [form, editor] = OpenEditor();
    QVERIFY(AddElements(editor, {QStringLiteral("TIAddSource"), QStringLiteral("TIAddContent")}));
    ChosenPath = dir.filePath(chosen);
    QVERIFY(what == "project" ? editor->SaveDocument() : what == "html" ? editor->ExportSourceHTML() : editor->ExportSourceText());
    // The whole listing is compared, which also rules out a second file left under the bare name.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{written});
    if (what == "project") QVERIFY(FileTypes::ProjectFile().Accepts(written));
}

void HtmlEditorTest::elementManager_data() {
    // Steps run one after the other inside the open sheet; the numbers in them are rows, counted
    // from 0.
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QStringList>("answers");
    // The first letters of the labels in the order stored on the page after the sheet has closed;
    // a star follows an element that was edited.
    QTest::addColumn<QString>("order");
    // What ShowMe returns. Cancel gives false, and so do discarded changes; closing an unchanged
    // sheet gives true.
    QTest::addColumn<bool>("result");
    // The page: A (headline), B (content), C (space), shown by their labels.
    QTest::newRow("delete") << QStringList{"select 1", "delete", "save"} << QStringList{"1"} << "AC" << true;
    QTest::newRow("delete declined") << QStringList{"select 1", "delete", "saveOff", "close"} << QStringList{"2"} << "ABC" << true;
    QTest::newRow("delete key") << QStringList{"select 2", "key", "save"} << QStringList{"1"} << "AB" << true;
    // Row 2 of rows 0 to 2 is removed, so there is no row 2 left to select and the selection moves
    // to row 1.
    QTest::newRow("delete last of three selects the new last") << QStringList{"select 2", "delete", "expect 1", "save"} << QStringList{"1"} << "AB" << true;
    // The copy goes in right behind its original, which gives A, A, B, C, and the selection stays
    // on row 0.
    QTest::newRow("clone") << QStringList{"select 0", "clone", "expect 0", "save"} << QStringList{} << "AABC" << true;
    QTest::newRow("move down") << QStringList{"select 0", "down", "save"} << QStringList{} << "BAC" << true;
    QTest::newRow("move up") << QStringList{"select 2", "up", "save"} << QStringList{} << "ACB" << true;
    // A leaves row 0 and ends up in row 2, while B and C each move up by one.
    QTest::newRow("drag") << QStringList{"drag 0 2", "save"} << QStringList{} << "BCA" << true;
    QTest::newRow("save off while unchanged") << QStringList{"saveOff", "select 1", "saveOff", "close"} << QStringList{} << "ABC" << true;
    QTest::newRow("cancel unchanged") << QStringList{"cancel"} << QStringList{} << "ABC" << false;
    QTest::newRow("cancel changed, discard") << QStringList{"select 0", "down", "cancel"} << QStringList{"1"} << "ABC" << false;
    QTest::newRow("cancel changed, go back, save") << QStringList{"select 0", "down", "cancel", "save"} << QStringList{"2"} << "BAC" << true;
    QTest::newRow("close unchanged") << QStringList{"close"} << QStringList{} << "ABC" << true;
    // Two questions: "1" confirms the deletion, "1" discards the changed list. The page therefore
    // still has B.
    QTest::newRow("close changed, discard") << QStringList{"select 1", "delete", "close"} << QStringList{"1", "1"} << "ABC" << false;
    QTest::newRow("no selection") << QStringList{"nothing", "delete", "clone", "up", "down", "key", "saveOff", "close"} << QStringList{} << "ABC" << true;
    // The move makes the list B, A, C with A still selected. Edit stores that list first, so the
    // element window finds A under its new number, and the star lands on A.
    QTest::newRow("edit saves the list first") << QStringList{"select 0", "down", "edit"} << QStringList{} << "BA*C" << true;
}

void HtmlEditorTest::elementManager() {
    QFETCH(QStringList, script);
    QFETCH(QStringList, answers);
    QFETCH(QString, order);
    QFETCH(bool, result);
    auto [form, editor] = OpenEditor();
    for (const char* label : {"A", "B", "C"}) {
        const int type = *label == 'A' ? Headline : *label == 'B' ? Content : Space;
        QVariantMap element = NewElement(type, 0);
        element.insert(QStringLiteral("InternalName"), QString::fromLatin1(label));
        AppendElement(editor->PageContents, element);
    }
    editor->FlagUnsavedModifications = false;
    WHTMLManageElements* manager = WHTMLManageElements::instance(editor);
    // An editor has one sheet of each kind: asking again gives the same object, so a timer queued
    // on it belongs to the sheet that opens.
    QCOMPARE(WHTMLManageElements::instance(editor), manager);
    bool scriptDone = false;
    QString problem;
    // Runs inside ShowMe. Problems are kept in a string because a check macro would leave the
    // lambda only; scriptDone shows that the script ran to its end.
    QTimer::singleShot(0, manager, [&, manager] {
        const auto& ui = manager->ui();
        QCOMPARE(ui.LBPageElements->rowCount(), 3);
        for (const QString& step : script) {
            const QStringList words = step.split(u' ');
            if (words[0] == u"select") ui.LBPageElements->selectRow(words[1].toInt());
            else if (words[0] == u"nothing") {
                if (ui.BBDeleteElement->isEnabled() || ui.BBCloneElement->isEnabled() || ui.BBEditElement->isEnabled() ||
                    ui.BBNavigateRecordsUp->isEnabled() || ui.BBNavigateRecordsDown->isEnabled())
                    problem = QStringLiteral("a button is enabled without a selection");
            } else if (words[0] == u"delete") manager->RemoveSelectedEntry();
            else if (words[0] == u"key") QTest::keyClick(ui.LBPageElements, Qt::Key_Delete);
            else if (words[0] == u"clone") manager->CloneSelectedEntry();
            else if (words[0] == u"up") manager->MoveField(QStringLiteral("up"));
            else if (words[0] == u"down") manager->MoveField(QStringLiteral("down"));
            else if (words[0] == u"drag") manager->DropRow(words[1].toInt(), words[2].toInt());
            else if (words[0] == u"expect") {
                const auto selected = ui.LBPageElements->selectedItems();
                if (selected.isEmpty() || selected.first()->row() != words[1].toInt()) problem = "selection " + step;
            } else if (words[0] == u"save") {
                // click() does nothing on a disabled button, so a Save that is off is recorded as
                // the problem here.
                if (!ui.BBSave->isEnabled()) problem = QStringLiteral("Save is off after a change");
                ui.BBSave->click();
            } else if (words[0] == u"saveOff") {
                if (ui.BBSave->isEnabled()) problem = QStringLiteral("Save is on without a change");
            }
            else if (words[0] == u"cancel") ui.BBCancel->click();
            else if (words[0] == u"close") manager->close();
            else if (words[0] == u"edit") ui.BBEditElement->click();
        }
        scriptDone = true;
    });
    // Made before ShowMe, as the script's questions come up while that call is still waiting.
    Answerer answerer(answers);
    const bool shown = manager->ShowMe(editor);
    QVERIFY(scriptDone);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(shown, result);
    QString labels;
    for (const QVariantMap& element : Elements(editor->PageContents)) {
        const QString label = element.value("InternalName").toString();
        labels += label.left(1) + (label.contains(u"(edited)") ? QStringLiteral("*") : QString());
    }
    QCOMPARE(labels, order);
    // After deleting, cloning or moving, the IDs must run from 1 without gaps and match the
    // element keys, since elements are looked up by number.
    for (int n = 1; n <= TotalElements(editor->PageContents); ++n)
        QCOMPARE(editor->PageContents.value(ElementKey(n)).toMap().value("ID").toInt(), n);
    // The star is no element: for "BA*C" the expected count is 4 - 1 = 3.
    QCOMPARE(TotalElements(editor->PageContents), order.count(u'*') ? order.size() - order.count(u'*') : order.size());
}

// A project loaded from its file stays saved while the page windows are only opened and
// closed: "Create mailing" asks nothing, and closing the editor asks nothing.
void HtmlEditorTest::windowsOpenedWithoutChangeKeepTheProjectSaved() {
    auto [form, editor] = OpenEditor();
    QPointer<WCreateHTMLMailing> guard(editor);
    QVERIFY(AddElements(editor, {QStringLiteral("TIAddHeadline"), QStringLiteral("TIAddContent")}));
    ChosenPath = m_dir.filePath(QStringLiteral("unchanged.project"));
    QVERIFY(editor->SaveDocument());
    {
        Answerer answers({"1"});
        QVERIFY(editor->LoadDocument());
    }
    QVERIFY(editor->FlagRecordSaved && !editor->FlagUnsavedModifications);

    // The element manager, closed unchanged; the page settings, left with Proceed and with
    // Cancel; an element window that is cancelled.
    QTimer::singleShot(0, WHTMLManageElements::instance(editor), [editor] {
        WHTMLManageElements::instance(editor)->close();
    });
    QVERIFY(Press(editor, QStringLiteral("TIManageElements")));
    for (const bool proceed : {true, false}) {
        WHTMLPageSettings* settings = WHTMLPageSettings::instance(editor);
        QTimer::singleShot(0, settings, [settings, proceed] {
            (proceed ? settings->ui().BBSave : settings->ui().BBCancel)->click();
        });
        QVERIFY(Press(editor, QStringLiteral("TIPageSettings")));
    }
    // An opener that returns false stands for an element window that was cancelled; the editor
    // must not take that for a change.
    WCreateHTMLMailing::SetElementWindowOpener([](WCreateHTMLMailing*, int, int) { return false; });
    QVERIFY(Press(editor, QStringLiteral("TIAddFlexibleSpace")));
    InstallElementWindows();
    QVERIFY2(editor->FlagRecordSaved && !editor->FlagUnsavedModifications, "opening windows changed nothing");

    // Handing the page over asks about its text version only, not about saving.
    Answerer answers({"2"});
    editor->ui().BBCreateMailing->setEnabled(true);
    editor->ui().BBCreateMailing->click();
    QCoreApplication::processEvents();
    QVERIFY2(!answers.headlines.contains(SayProject::WindowNotificationSaveHTMLPageHeadline()),
             qPrintable(answers.headlines.join(" | ")));
    QVERIFY(form->html.toPlainText().contains(QStringLiteral("<html")));
}

void HtmlEditorTest::pageSettings() {
    auto [form, editor] = OpenEditor();
    // A value the page settings do not know, to see that the sheet still opens with a usable
    // choice.
    editor->PageContents.insert(QStringLiteral("PageBackgroundImagePosition"), QStringLiteral("sideways"));
    QList<QColor> offered;
    // Replaces the colour dialog: it notes the colour the dialog would start with and always picks
    // 1, 2, 3.
    ColourPicker::SetChooser([&offered](QWidget*, const QColor& initial) {
        offered << initial;
        return QColor(1, 2, 3);
    });
    WHTMLPageSettings* settings = WHTMLPageSettings::instance(editor);
    QString problem;
    QTimer::singleShot(0, settings, [&, settings] {
        const auto& ui = settings->ui();
        // Keeps the first problem and goes on, so that Save is still reached at the end and ShowMe
        // can return.
        const auto expect = [&](bool ok, const char* what) {
            if (!ok && problem.isEmpty()) problem = QString::fromLatin1(what);
        };
        expect(ui.PMPageWidthType->currentIndex() == 1, "percentage shown");
        expect(ui.TFPageWidth->text() == u"100", "width 100");
        expect(ui.PMPageAlignment->currentIndex() == 1, "centred");
        expect(ui.PMPageBackgroundPosition->currentIndex() == 0, "unknown position shows the first");
        expect(!settings->FlagUnsavedModifications, "filling is no change");
        ui.TFPageWidth->setFocus();
        ui.TFPageWidth->end(false);
        // With the cursor at the end this would make 1005, which is over 100 percent, so the key
        // has no effect.
        QTest::keyClick(ui.TFPageWidth, Qt::Key_5);
        expect(ui.TFPageWidth->text() == u"100", "5 swallowed at 100 %");
        ui.BBPageWidthMinus->click();
        expect(ui.TFPageWidth->text() == u"99", "minus in percent");
        ui.TFPageWidth->selectAll();
        // The 99 is selected, so the digit replaces it. The limit has to be judged by the text
        // that would result, 5, and not by 995.
        QTest::keyClick(ui.TFPageWidth, Qt::Key_5);
        expect(ui.TFPageWidth->text() == u"5", "typed over the selection");
        QTest::keyClick(ui.TFPageWidth, Qt::Key_A);
        expect(ui.TFPageWidth->text() == u"5", "letter swallowed");
        QTest::keyClick(ui.TFPageWidth, Qt::Key_Backspace);
        // The width does not stay empty: removing the last digit puts the lowest width, 1, in its
        // place.
        expect(ui.TFPageWidth->text() == u"1", "empty field becomes 1");
        // A percentage above 100 cannot be pasted either.
        QGuiApplication::clipboard()->setText(QStringLiteral("250"));
        ui.TFPageWidth->selectAll();
        QTest::keyClick(ui.TFPageWidth, Qt::Key_V, Qt::ControlModifier);
        expect(ui.TFPageWidth->text() == u"100", "paste capped");
        ui.PMPageWidthType->setCurrentIndex(0);
        ui.TFPageWidth->setText(QStringLiteral("600"));
        ui.TFPageWidth->end(false);
        QTest::keyClick(ui.TFPageWidth, Qt::Key_5);
        // The limit of 100 holds for percentages only; in pixels the 5 is simply added to 600.
        expect(ui.TFPageWidth->text() == u"6005", "pixels take any digit");
        // The change of unit applies the limit to the text already there, and 6005 becomes 100.
        ui.PMPageWidthType->setCurrentIndex(1);
        expect(ui.TFPageWidth->text() == u"100", "percent caps the width");
        ui.TFPageTitle->setText(QStringLiteral("Summer"));
        ui.PMPageAlignment->setCurrentIndex(2);
        ui.PMPageBackgroundPosition->setCurrentIndex(3);
        expect(settings->HyperlinkTextColour == QColor(22, 62, 255), "link colour read from the page");
        ui.BBHyperlinkTextColour->click();
        expect(settings->FlagUnsavedModifications, "changed");
        ui.BBSave->click();
    });
    QVERIFY(settings->ShowMe(editor));
    // The chooser holds a reference to the local list above, so it is taken out once the sheet has
    // closed.
    ColourPicker::SetChooser(nullptr);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // The picker opened on the link colour it changed.
    QCOMPARE(offered, QList<QColor>{QColor(22, 62, 255)});
    const QVariantMap& page = editor->PageContents;
    QCOMPARE(page.value("PageTitle").toString(), QStringLiteral("Summer"));
    // The unit is stored as the number of the chosen entry, written as text: 1 for percent.
    QCOMPARE(page.value("PageWidthType").toString(), QStringLiteral("1"));
    QCOMPARE(page.value("PageWidth").toString(), QStringLiteral("100"));
    QCOMPARE(page.value("PageAlignment").toString(), QStringLiteral("right"));
    // Comes from entry 3, chosen in the script, which has replaced the unknown value.
    QCOMPARE(page.value("PageBackgroundImagePosition").toString(), QStringLiteral("topleft"));
    QCOMPARE(page.value("HyperlinkTextColour").toString(), QStringLiteral("1,2,3"));
    // Picking a new link colour leaves the colour of visited links as it was; the two are stored
    // separately.
    QCOMPARE(page.value("HyperlinkVisitedTextColour").toString(), QStringLiteral("22,62,255"));
    QCOMPARE(page.value("PageBackgroundColour").toString(), QStringLiteral("255,255,255"));
}

void HtmlEditorTest::pageSettingsCancel() {
    auto [form, editor] = OpenEditor();
    // Cancel without changes: false, nothing stored.
    WHTMLPageSettings* settings = WHTMLPageSettings::instance(editor);
    QTimer::singleShot(0, settings, [settings] { settings->ui().BBCancel->click(); });
    QVERIFY(!settings->ShowMe(editor));
    // Cancel taken back ("No, go back"), then stored: the page is regenerated after all.
    settings = WHTMLPageSettings::instance(editor);
    QTimer::singleShot(0, settings, [settings] {
        settings->ui().TFPageTitle->setText(QStringLiteral("Kept"));
        // This click returns only after its question is answered. "2" goes back to the sheet,
        // which is still open for the Save that follows.
        settings->ui().BBCancel->click();
        settings->ui().BBSave->click();
    });
    {
        Answerer answers({"2"});
        QVERIFY(settings->ShowMe(editor));
        QCOMPARE(answers.headlines, QStringList{SayProject::WindowDiscardInputHeadline()});
    }
    QCOMPARE(editor->PageContents.value("PageTitle").toString(), QStringLiteral("Kept"));
    // Closed with changes and discarded: false, nothing stored.
    settings = WHTMLPageSettings::instance(editor);
    QTimer::singleShot(0, settings, [settings] {
        settings->ui().TFPageTitle->setText(QStringLiteral("Dropped"));
        settings->close();
    });
    Answerer answers({"1"});
    QVERIFY(!settings->ShowMe(editor));
    // The title of the step before is still there, so "Dropped" did not reach the page.
    QCOMPARE(editor->PageContents.value("PageTitle").toString(), QStringLiteral("Kept"));
}

void HtmlEditorTest::closing() {
    auto [form, editor] = OpenEditor();
    QPointer<WCreateHTMLMailing> guard(editor);
    QVERIFY(AddElements(editor, {QStringLiteral("TIAddHeadline")}));
    {
        Answerer answers({"2"});
        editor->ui().BBClose->click();
        QCOMPARE(answers.headlines, QStringList{SayProject::WindowDiscardInputHeadline()});
        QVERIFY(guard && guard->isVisible());
        // The form's button comes back only when the editor really closes, so a close that was
        // taken back must leave it off.
        QVERIFY(!form->buttonEnabled);
        QCOMPARE(TotalElements(editor->PageContents), 1);
    }
    // The page still has its unsaved headline. With this entry set the editor closes without a
    // question, and the Answerer below sees none.
    App().DataExchange.insert(QStringLiteral("ForcedQuit"), true);
    {
        Answerer answers;
        editor->close();
        QVERIFY(answers.headlines.isEmpty());
    }
    // Deletion follows the close with some delay, hence the wait for the guard to become null.
    QTRY_VERIFY(!guard);
    QVERIFY(form->buttonEnabled);
    App().DataExchange.remove(QStringLiteral("ForcedQuit"));

    // After a save nothing is asked; an editor opened on a file enables no button.
    auto second = OpenEditor();
    QVERIFY(AddElements(second.editor, {QStringLiteral("TIAddHeadline")}));
    // Set by hand in place of a real save; it is enough to silence the question although an
    // element was just added.
    second.editor->FlagRecordSaved = true;
    // Without an origin there is no opener whose button should come back, which the last check
    // confirms.
    second.editor->MyOrigin.reset();
    Answerer answers;
    second.editor->close();
    QVERIFY(answers.headlines.isEmpty());
    QVERIFY(!second.form->buttonEnabled);
}

void HtmlEditorTest::editorsKeepTheirOwnSheets() {
    auto one = OpenEditor(MailingForm::MailingsPage);
    auto two = OpenEditor(MailingForm::TemplateEditor);
    QVERIFY(WHTMLPageSettings::instance(one.editor) != WHTMLPageSettings::instance(two.editor));
    QCOMPARE(WHTMLPageSettings::instance(one.editor)->parentWidget(), one.editor);
    // While the first editor's sheet is open, the second editor opens its own.
    WHTMLPageSettings* first = WHTMLPageSettings::instance(one.editor);
    bool secondShown = false;
    // The calls are nested: the first sheet waits in its ShowMe while the second is opened, filled
    // and closed from within this timer. Only then is the first one filled and saved.
    QTimer::singleShot(0, first, [&, first] {
        WHTMLPageSettings* second = WHTMLPageSettings::instance(two.editor);
        QTimer::singleShot(0, second, [&, second] {
            // The second editor's sheet must be another object with that editor as its parent,
            // even though the first is still open.
            secondShown = second != first && second->parentWidget() == two.editor;
            second->ui().TFPageTitle->setText(QStringLiteral("Two"));
            second->ui().BBSave->click();
        });
        second->ShowMe(two.editor);
        first->ui().TFPageTitle->setText(QStringLiteral("One"));
        first->ui().BBSave->click();
    });
    first->ShowMe(one.editor);
    QVERIFY(secondShown);
    QCOMPARE(one.editor->PageContents.value("PageTitle").toString(), QStringLiteral("One"));
    QCOMPARE(two.editor->PageContents.value("PageTitle").toString(), QStringLiteral("Two"));
    // Closing one enables only its own opener's button.
    App().DataExchange.insert(QStringLiteral("ForcedQuit"), true);
    one.editor->close();
    QVERIFY(one.form->buttonEnabled);
    QVERIFY(!two.form->buttonEnabled);
}

void HtmlEditorTest::projectFilesThroughTheWindow() {
    auto [form, editor] = OpenEditor();
    {
        Answerer answers;
        // An empty page is refused with a note before the file dialog, as the count of 0 below
        // shows.
        QVERIFY(!editor->SaveDocument());
        QCOMPARE(answers.headlines, QStringList{SayProject::WindowHTMLAssistantSaveErrorHeadline()});
        QCOMPARE(ChooserCalls, 0);
    }
    QVERIFY(AddElements(editor, {QStringLiteral("TIAddSource"), QStringLiteral("TIAddHeadline")}));
    editor->PageContents.insert(QStringLiteral("PageTitle"), QStringLiteral("Stored"));
    ChosenPath = m_dir.filePath(QStringLiteral("window.project"));
    QVERIFY(editor->SaveDocument());
    QVERIFY(!editor->FlagUnsavedModifications && editor->FlagRecordSaved);

    // A damaged file: the note, the log line, the page as it was.
    const QString damaged = m_dir.filePath(QStringLiteral("damaged.project"));
    QFile file(damaged);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, '\x07'));
    file.close();
    // An unsaved change, so that loading first asks whether to give the page up.
    QVERIFY(AddElements(editor, {QStringLiteral("TIAddPicture")}));
    const QVariantMap before = editor->PageContents;
    ChosenPath = damaged;
    {
        // The first answer lets the loading go ahead; the second confirms the note that it failed.
        Answerer answers({"1", "1"});
        QVERIFY(!editor->LoadDocument());
        QCOMPARE(answers.headlines, (QStringList{SayProject::WindowConfirmActionHeadline(),
                                                 SayProject::WindowHTMLAssistantLoadErrorHeadline()}));
    }
    QCOMPARE(editor->PageContents, before);
    // The failed load must not mark the page as saved: the picture added before is still a change
    // that could be lost.
    QVERIFY(editor->FlagUnsavedModifications);
    QVERIFY(ReadTextFile(MyLog::LogFilePath(0)).contains(QStringLiteral("| Error | WCreateHTMLMailing.LoadDocument: DB engine error... 26: ")));
    // The error text goes into the log, but the key of the project files must not appear in it.
    QVERIFY(!ReadTextFile(MyLog::LogFilePath(0)).contains(QString::fromLatin1(ProjectFile::ProjectKey())));

    // The saved file loads: saved state, text values, regenerated preview.
    ChosenPath = m_dir.filePath(QStringLiteral("window.project"));
    {
        // One answer is enough here: the picture is still unsaved, so loading asks before it
        // replaces the page.
        Answerer answers({"1"});
        QVERIFY(editor->LoadDocument());
    }
    // Source and Headline from the file; the picture added after saving is gone, so the page was
    // replaced and not merged.
    QCOMPARE(TotalElements(editor->PageContents), 2);
    QCOMPARE(editor->PageContents.value("PageTitle").toString(), QStringLiteral("Stored"));
    QVERIFY(!editor->FlagUnsavedModifications && editor->FlagRecordSaved);
    QVERIFY(WaitForPreview(editor));
    QVERIFY(editor->MailingContents.value(0).contains(QStringLiteral("<title>Stored</title>")));
}

// A file saved into a folder makes that folder the start of the next file dialog, for a
// new project file and for an exported source alike.
void HtmlEditorTest::savedFilesRememberTheirFolder_data() {
    QTest::addColumn<QString>("what");
    QTest::newRow("new project") << "project";
    QTest::newRow("exported HTML") << "export";
}

void HtmlEditorTest::savedFilesRememberTheirFolder() {
    QFETCH(QString, what);
    auto [form, editor] = OpenEditor();
    QVERIFY(AddElements(editor, {QStringLiteral("TIAddSource")}));
    QVERIFY(WaitForPreview(editor));
    // A folder for each row, so that the one remembered from the row before cannot pass for the
    // right answer.
    const QString folder = m_dir.filePath(QStringLiteral("remembered-") + what);
    QVERIFY(QDir().mkpath(folder));
    ChosenPath = folder + QStringLiteral("/new-file.") + (what == "project" ? "project" : "html");
    QVERIFY(!QFile::exists(ChosenPath));
    QVERIFY(what == "project" ? editor->SaveDocument() : editor->ExportSourceHTML());
    QVERIFY(QFile::exists(ChosenPath));
    // The next dialog, here the one of Load, starts in that folder.
    ChosenPath.clear();
    // With changes pending, loading would ask before opening its dialog, and no Answerer is there
    // to reply.
    editor->FlagUnsavedModifications = false;
    QVERIFY(!editor->LoadDocument());
    // Both paths are brought to one form, so that separators or a trailing slash make no
    // difference.
    QCOMPARE(QDir::cleanPath(QDir::fromNativeSeparators(OfferedFolder)), QDir::cleanPath(folder));
}

void HtmlEditorTest::taskMenuAndPrinting() {
    auto [form, editor] = OpenEditor();
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QMenu* menu = editor->ui().BBTasks->menu();
    QVERIFY(menu);
    const QList<QAction*> rows = menu->actions();
    // The separator counts as an action too: five commands and the line at index 2.
    QCOMPARE(rows.size(), 6);
    QVERIFY(rows[2]->isSeparator());
    QCOMPARE(rows[5]->text(), QStringLiteral("Print page preview..."));
    {
        // "Save project..." on an empty page: the note; the button is usable again.
        Answerer answers;
        // Calls the handler with the chosen row directly, so the menu itself need not be opened.
        editor->BBTasks_Action(editor->ui().BBTasks, rows[1]);
        QCOMPARE(answers.headlines, QStringList{SayProject::WindowHTMLAssistantSaveErrorHeadline()});
        QVERIFY(editor->ui().BBTasks->isEnabled());
    }
    QVERIFY(WaitForPreview(editor));
    // Made after the empty page's generation and before the element is added, so that the load of
    // the new page is not missed.
    QSignalSpy loaded(editor, &WCreateHTMLMailing::PreviewLoaded);
    QVERIFY(AddElements(editor, {QStringLiteral("TIAddSource")}));
    QVERIFY(WaitForPreview(editor));
    // The page may have loaded while the generation was awaited: count, do not wait anew.
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), TestBudget(20000));
    // Printing goes on after PrintTo has returned, so the printer must not be a local object that
    // ends with its block.
    auto* printer = new QPrinter(QPrinter::HighResolution);
    const QString pdf = m_dir.filePath(QStringLiteral("preview.pdf"));
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdf);
    // Made before PrintTo, so that the signal is caught however soon it comes.
    QSignalSpy printed(editor, &WCreateHTMLMailing::Printed);
    editor->PrintTo(printer);
    QVERIFY(printed.wait(TestBudget(30000)));
    // The signal's first argument tells whether printing worked; that it arrived is not enough.
    QVERIFY(printed.first().first().toBool());
    QVERIFY(QFileInfo(pdf).size() > 0);
}

QTEST_MAIN(HtmlEditorTest)
#include "html_editor_test.moc"
