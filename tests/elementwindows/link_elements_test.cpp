// The hyperlink, space and source element windows and the hyperlink layout dialog
// against a real editor's page document: adding, editing and discarding as tables,
// styles and link markers through save, reopening, a project file and the page
// generation, the protocol menu on reopening, the signs, the link check against a web
// server on loopback, the height field's rules and the code kept as typed.
#include "elementwindows/ElementWindowHelpers.h"

#include "elementwindows/NumberField.h"
#include "elementwindows/StyledTextTools.h"
#include "elementwindows/WHTMLElementHyperlink.h"
#include "elementwindows/WHTMLElementLayout.h"
#include "elementwindows/WHTMLElementSource.h"
#include "elementwindows/WHTMLElementSpace.h"
#include "htmleditor/PageGeneration.h"
#include "htmleditorwindows/WHTMLValidateLinks.h"
#include "platform/Localized.h"
#include "settings/AppState.h"
#include "support/HttpServers.h"
#include "texts/SayProject.h"
#include "widgets/ColourPicker.h"

#include <QClipboard>
#include <QTextCursor>
#include <QTextEdit>
#include <QtTest>

using namespace PageDocument;
using PageGeneration::GeneratePage;
using PageGeneration::GeneratedPage;

namespace {
// A hyperlink element as a project file could hold it.
QVariantMap StoredHyperlink(const QString& protocol, const QString& location, const QString& text) {
    // Right alignment is chosen because a newly added hyperlink gets "left": the tests can thus
    // tell a loaded alignment from a default one.
    QVariantMap element = NewElement(Hyperlink, 1);
    // The link text is stored as RTF, so it is built as a styled run and converted rather than
    // inserted as plain text.
    StyledText styled;
    StyleRun run;
    run.text = text;
    run.fontFamily = QStringLiteral("Arial");
    run.size = 12;
    styled.runs << run;
    element.insert(QStringLiteral("Text"), styled.ToRtf());
    element.insert(QStringLiteral("HyperlinkProtocol"), protocol);
    element.insert(QStringLiteral("HyperlinkLocation"), location);
    element.insert(QStringLiteral("ElementTextAlignment"), QStringLiteral("right"));
    return element;
}
}  // namespace

class LinkElementsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void hyperlinkProtocol_data();
    void hyperlinkProtocol();
    void hyperlinkNames();
    void protocolOnReopen_data();
    void protocolOnReopen();
    void hyperlinkSign_data();
    void hyperlinkSign();
    void markersAndStylesReachThePage();
    void hyperlinkMenu();
    void linksToCheck_data();
    void linksToCheck();
    void linkCheckAgainstServer();
    void hyperlinkLayout();
    void spaceHeight_data();
    void spaceHeight();
    void spaceEmptyHeightAndFixedHeight();
    void sourceNames();
    void sourceKeptAsTyped();

private:
    WCreateHTMLMailing* Editor() { return m_bench.Editor(); }
    // Shared by all tests of the class; init and cleanup keep one test's page and windows away
    // from the next.
    ElementEditorBench m_bench;
};

void LinkElementsTest::initTestCase() {
    // Done before anything else so that requests to the loopback server are not sent through a
    // configured proxy.
    HttpTestServer::BypassProxies();
    QVERIFY(m_bench.Install());
}

// Runs before every test and every data row. The tests depend on a fresh page, as they add an
// element and then read it back as number 1.
void LinkElementsTest::init() { ElementEditorBench::Reset(); }

void LinkElementsTest::cleanup() {
    m_bench.CloseAll();
}

// Adding and editing a hyperlink, closed in each way: what reaches the page and the result.
void LinkElementsTest::hyperlinkProtocol_data() {
    QTest::addColumn<bool>("edit");        // edit Element1 (else add)
    QTest::addColumn<QString>("text");     // typed at the end of the link text
    QTest::addColumn<int>("protocol");     // row chosen in the protocol menu (-1: none)
    QTest::addColumn<QString>("address");  // typed into the address field
    QTest::addColumn<QString>("close");    // "save", "cancel", "forced"
    // Handed to the Answerer for the questions in turn: "1" discards the changes, "2" goes back to
    // the window.
    QTest::addColumn<QStringList>("answers");
    // Also the result expected from OpenElementWindow.
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("questions");
    QTest::newRow("add and save") << false << "Read more" << 1 << "example.org" << "save" << QStringList() << true << 0;
    // Nothing was entered, so cancelling must not raise a question.
    QTest::newRow("add, cancel untouched") << false << "" << -1 << "" << "cancel" << QStringList() << false << 0;
    QTest::newRow("add, type, discard") << false << "x" << -1 << "" << "cancel" << QStringList{"1"} << false << 1;
    // A forced close drops the typed text without asking, unlike the discard row above, where the
    // same text leads to one question.
    QTest::newRow("add, forced quit") << false << "x" << -1 << "a" << "forced" << QStringList() << false << 0;
    // Both inputs are appended to the stored values: "Go" becomes "Go!", and "a.example" becomes
    // "a.example/more".
    QTest::newRow("edit and save") << true << "!" << -1 << "/more" << "save" << QStringList() << true << 0;
    // Choosing another protocol row counts as a modification by itself, with text and address
    // untouched.
    QTest::newRow("edit, protocol only, discard") << true << "" << 9 << "" << "cancel" << QStringList{"1"} << false << 1;
    // The answer "2" leaves the window open, and the save that follows stores the tag "own" with
    // the unchanged address, named "Hyperlink: a.example".
    QTest::newRow("edit, protocol, go back, save") << true << "" << 9 << "" << "cancel" << QStringList{"2"} << true << 1;
}

void LinkElementsTest::hyperlinkProtocol() {
    QFETCH(bool, edit);
    QFETCH(QString, text);
    QFETCH(int, protocol);
    QFETCH(QString, address);
    QFETCH(QString, close);
    QFETCH(QStringList, answers);
    QFETCH(bool, stored);
    QFETCH(int, questions);
    WCreateHTMLMailing* editor = Editor();
    if (edit) AppendElement(editor->PageContents, StoredHyperlink(QStringLiteral("https://"), QStringLiteral("a.example"), QStringLiteral("Go")));
    // Appending the element is set-up, not part of the case, so the editor starts as unmodified.
    editor->FlagUnsavedModifications = false;
    // Taken after the set-up element is in place; a discarded window must leave exactly this map.
    const QVariantMap before = editor->PageContents;
    // Has to exist before the window opens and until the checks below, since it both answers the
    // questions and records their headlines.
    Answerer answerer(answers);
    WhenShown<WHTMLElementHyperlink>([&](WHTMLElementHyperlink* window) {
        const auto& ui = window->ui();
        // Filling the controls from the stored element must not count as a user's change, or an
        // untouched cancel would ask.
        QVERIFY(!window->FlagUnsavedModifications);
        QCOMPARE(window->windowTitle(), edit ? QStringLiteral("Ondrelo | Edit Hyperlink") : QStringLiteral("Ondrelo | Add Hyperlink"));
        if (edit) QVERIFY(ui.RBAlignmentRight->isChecked());
        if (protocol >= 0) ui.PMProtocol->setCurrentIndex(protocol);
        if (!text.isEmpty()) {
            // A reopened text may leave the cursor at its start; the edit rows expect the typed
            // text behind "Go".
            ui.TAElementContents->moveCursor(QTextCursor::End);
            TypeInto(ui.TAElementContents, text);
        }
        if (!address.isEmpty()) {
            // Moves to the end without selecting, as typing over a selection would replace the
            // stored address instead of extending it.
            ui.TFLinkAddress->end(false);
            TypeInto(ui.TFLinkAddress, address);
        }
        if (close == u"save") {
            ui.BBSaveRecord->click();
        } else if (close == u"forced") {
            ForceClose(window);
        } else {
            ui.BBCancel->click();
            // Still visible means that the question was answered with "2"; after a discard or an
            // unquestioned cancel there is nothing left to click.
            if (window->isVisible()) ui.BBSaveRecord->click();  // "No, go back"
        }
    });
    // The second argument is the element's number, with 0 for a new one. The handler above has run
    // by the time this returns.
    const bool result = edit ? editor->OpenElementWindow(Hyperlink, 1) : editor->OpenElementWindow(Hyperlink, 0);
    // Removed after every case, so a forced close doesn't carry over into the next row.
    App().DataExchange.remove(QStringLiteral("ForcedQuit"));
    QCOMPARE(result, stored);
    QCOMPARE(answerer.headlines.size(), questions);
    // Compares the whole page and not just the element, so a stray new element or a changed count
    // would show as well.
    if (!stored) {
        QCOMPARE(editor->PageContents, before);
        return;
    }
    // Holds for editing too: the stored element is replaced in its place and no second one is
    // added.
    QCOMPARE(TotalElements(editor->PageContents), 1);
    const QVariantMap element = ElementOf(editor, 1);
    QCOMPARE(element.value(QStringLiteral("Type")).toInt(), 40);
    if (edit) {
        const QString tag = protocol == 9 ? QStringLiteral("own") : QStringLiteral("https://");
        const QString location = QStringLiteral("a.example") + address;
        QCOMPARE(element.value(QStringLiteral("HyperlinkProtocol")).toString(), tag);
        QCOMPARE(element.value(QStringLiteral("HyperlinkLocation")).toString(), location);
        QCOMPARE(element.value(QStringLiteral("InternalName")).toString(),
                 QStringLiteral("Hyperlink: ") + (protocol == 9 ? QString() : tag) + location);
        QCOMPARE(StyledText::FromRtf(element.value(QStringLiteral("Text")).toString()).PlainText(), QStringLiteral("Go") + text);
        // The window was not asked to change the alignment, so the stored value must survive the
        // save.
        QCOMPARE(element.value(QStringLiteral("ElementTextAlignment")).toString(), QStringLiteral("right"));
    } else {
        QCOMPARE(element.value(QStringLiteral("HyperlinkProtocol")).toString(), QStringLiteral("https://"));
        QCOMPARE(element.value(QStringLiteral("InternalName")).toString(), QStringLiteral("Hyperlink: https://example.org"));
        QCOMPARE(element.value(QStringLiteral("ElementTextAlignment")).toString(), QStringLiteral("left"));
        QCOMPARE(element.value(QStringLiteral("ElementWidth")).toInt(), 95);
    }
}

void LinkElementsTest::hyperlinkNames() {
    // The limit is 80 characters and applies to the address alone: 80 are kept whole, 81 are cut
    // to the first 80 and "..." follows. Prefix and protocol don't count.
    const QString eighty(80, u'x');
    QCOMPARE(WHTMLElementHyperlink::InternalName(QStringLiteral("http://"), eighty), QStringLiteral("Hyperlink: http://") + eighty);
    QCOMPARE(WHTMLElementHyperlink::InternalName(QStringLiteral("https://"), eighty + u'y'),
             QStringLiteral("Hyperlink: https://") + eighty + QStringLiteral("..."));
    // An "own" address shows as it is, without the tag.
    QCOMPARE(WHTMLElementHyperlink::InternalName(QStringLiteral("own"), QStringLiteral("http://x.example")),
             QStringLiteral("Hyperlink: http://x.example"));
    // The menu shows the captions and stores the tags.
    QCOMPARE(WHTMLElementHyperlink::ProtocolTags().size(), 10);
    // Other tests select the "own" protocol as row 9, which holds while there are ten tags with
    // this one last.
    QCOMPARE(WHTMLElementHyperlink::ProtocolTags().last(), QStringLiteral("own"));
}

// The row a stored protocol selects on reopening, and what saving it stores.
void LinkElementsTest::protocolOnReopen_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("row");
    QTest::newRow("http") << "http://" << 0;
    QTest::newRow("https, not http") << "https://" << 1;
    QTest::newRow("ftps, not ftp") << "ftps://" << 4;
    QTest::newRow("mailto") << "mailto://" << 2;
    QTest::newRow("own") << "own" << 9;
    // A stored value matches by its beginning, so text after a known tag doesn't matter; saving
    // then stores the bare tag of row 8.
    QTest::newRow("begins with a tag") << "gopher://and more" << 8;
    QTest::newRow("unknown") << "news://" << 0;
    QTest::newRow("empty") << "" << 0;
}

void LinkElementsTest::protocolOnReopen() {
    QFETCH(QString, stored);
    QFETCH(int, row);
    // Checks the row lookup by itself first, so a wrong row in the window below can be told from a
    // wrong lookup.
    QCOMPARE(WHTMLElementHyperlink::ProtocolRow(stored), row);
    WCreateHTMLMailing* editor = Editor();
    AppendElement(editor->PageContents, StoredHyperlink(stored, QStringLiteral("x.example"), QStringLiteral("Go")));
    WhenShown<WHTMLElementHyperlink>([&](WHTMLElementHyperlink* window) {
        QCOMPARE(window->ui().PMProtocol->currentIndex(), row);
        // Falling back to row 0 or trimming the tag happens silently; the window still counts as
        // unmodified.
        QVERIFY(!window->FlagUnsavedModifications);
        // Save works on an untouched window and writes the element anew, which is how a fallback
        // row reaches the page.
        window->ui().BBSaveRecord->click();
    });
    QVERIFY(editor->OpenElementWindow(Hyperlink, 1));
    QCOMPARE(ElementOf(editor, 1).value(QStringLiteral("HyperlinkProtocol")).toString(),
             WHTMLElementHyperlink::ProtocolTags().at(row));
}

void LinkElementsTest::hyperlinkSign_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("complete");
    QTest::newRow("nothing") << "" << "" << false;
    QTest::newRow("address alone") << "example.org" << "" << false;
    QTest::newRow("text alone") << "" << "Go" << false;
    QTest::newRow("both") << "example.org" << "Go" << true;
    // The address is not trimmed before the test for emptiness, so a single space is enough to
    // allow saving.
    QTest::newRow("a blank address counts") << " " << "Go" << true;
}

void LinkElementsTest::hyperlinkSign() {
    QFETCH(QString, address);
    QFETCH(QString, text);
    QFETCH(bool, complete);
    WCreateHTMLMailing* editor = Editor();
    // Set at the end of the handler. A failed check inside leaves just the handler, and this flag
    // also catches a window that never appeared.
    bool checked = false;
    WhenShown<WHTMLElementHyperlink>([&](WHTMLElementHyperlink* window) {
        const auto& ui = window->ui();
        QVERIFY(!ui.BBSaveRecord->isEnabled());
        QCOMPARE(ui.PMProtocol->currentData().toString(), QStringLiteral("http://"));
        if (!address.isEmpty()) TypeInto(ui.TFLinkAddress, address);
        if (!text.isEmpty()) TypeInto(ui.TAElementContents, text);
        QCOMPARE(window->Complete(), complete);
        QCOMPARE(ui.BBSaveRecord->isEnabled(), complete);
        QImage sign(ui.CSignForm->size(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so it is cleared before the sign is drawn into it.
        sign.fill(Qt::transparent);
        ui.CSignForm->render(&sign);
        // The sign must agree with the save button: the greenish colour for a complete element,
        // the reddish one otherwise.
        QCOMPARE(sign.pixelColor(10, 10), complete ? QColor(178, 243, 226) : QColor(255, 112, 112));
        // Emptying the text by typing turns it back.
        if (complete) {
            // The address is still filled in here, so the button turning off shows that either
            // missing part alone is enough.
            ui.TAElementContents->selectAll();
            QTest::keyClick(ui.TAElementContents, Qt::Key_Backspace);
            QVERIFY(!ui.BBSaveRecord->isEnabled());
        }
        checked = true;
        ForceClose(window);
    });
    editor->OpenElementWindow(Hyperlink, 0);
    QVERIFY(checked);
}

// The link text keeps its styles and markers through save, reopening and a project
// file; the generated anchor covers only the marked words.
void LinkElementsTest::markersAndStylesReachThePage() {
    WCreateHTMLMailing* editor = Editor();
    // Kept outside the handler, because the comparisons with the stored and reopened text come
    // after the window is gone.
    StyledText written;
    WhenShown<WHTMLElementHyperlink>([&](WHTMLElementHyperlink* window) {
        const auto& ui = window->ui();
        QTextEdit* area = ui.TAElementContents;
        TypeInto(area, QStringLiteral("Please "));
        // Inserts the opening marker at the cursor, behind "Please "; the text typed next
        // therefore lies inside the link.
        window->ChooseEntry(WHTMLElementHyperlink::SayOpeningLinkTag());
        TypeInto(area, QStringLiteral("register"));
        // The closing marker replaces a selection.
        TypeInto(area, QStringLiteral("XX"));
        QTextCursor cursor = area->textCursor();
        // Selects the two characters "XX" backwards from the cursor, ready to be replaced by the
        // closing marker.
        cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, 2);
        area->setTextCursor(cursor);
        window->ChooseEntry(WHTMLElementHyperlink::SayClosingLinkTag());
        TypeInto(area, QStringLiteral(" today"));
        // "register" bold.
        cursor = area->textCursor();
        // "Please " takes 7 characters and "<link>" 6, so "register" begins at 13 and, being 8
        // long, ends at 21.
        cursor.setPosition(13);
        cursor.setPosition(21, QTextCursor::KeepAnchor);
        area->setTextCursor(cursor);
        ui.BBToggleBold->click();
        // "XX" is gone, and making the word bold has left the characters as they were.
        QCOMPARE(area->toPlainText(), QStringLiteral("Please <link>register</link> today"));
        TypeInto(ui.TFLinkAddress, QStringLiteral("example.org/signup"));
        // Read just before saving, so the runs include the bold word and both markers.
        written = StyledTextDocument::Runs(area);
        ui.BBSaveRecord->click();
    });
    QVERIFY(editor->OpenElementWindow(Hyperlink, 0));
    const QString rtf = ElementOf(editor, 1).value(QStringLiteral("Text")).toString();
    // Compares the runs and not just the words, so a lost font, size or bold would fail here.
    QCOMPARE(StyledText::FromRtf(rtf).runs, written.runs);
    WhenShown<WHTMLElementHyperlink>([&](WHTMLElementHyperlink* window) {
        QCOMPARE(StyledTextDocument::Runs(window->ui().TAElementContents).runs, written.runs);
        QVERIFY(!window->FlagUnsavedModifications);
        window->ui().BBSaveRecord->click();
    });
    QVERIFY(editor->OpenElementWindow(Hyperlink, 1));
    // Saving the reopened, untouched text must give the same RTF again; otherwise each opening and
    // saving would alter the element a little.
    QCOMPARE(ElementOf(editor, 1).value(QStringLiteral("Text")).toString(), rtf);

    // Used for the page as edited and for the page read back from a project file, which must
    // generate the same link.
    const auto checkPage = [](const QVariantMap& page) {
        const GeneratedPage generated = GeneratePage(page);
        QVERIFY2(generated.ok, qPrintable(generated.error));
        // The lazy group stops at the first closing tag, and the dot also matches line breaks, so
        // an anchor spread over several lines is still captured.
        static const QRegularExpression anchor(QStringLiteral("<a href=\"http://example.org/signup\"[^>]*>(.*?)</a>"),
                                                 QRegularExpression::DotMatchesEverythingOption);
        const auto match = anchor.match(generated.page);
        QVERIFY2(match.hasMatch(), qPrintable(generated.page));
        QVERIFY(match.captured(1).contains(QStringLiteral("register")));
        // The words outside the markers have to stay outside the anchor.
        QVERIFY(!match.captured(1).contains(QStringLiteral("Please")));
        QVERIFY(!match.captured(1).contains(QStringLiteral("today")));
        QVERIFY(match.captured(1).contains(QStringLiteral("<b>")));
        // Would appear if a marker were escaped as ordinary text instead of being turned into the
        // anchor.
        QVERIFY(!generated.page.contains(QStringLiteral("&lt;link&gt;")));
        // The transcript gives the address and then the whole text, with markers and styles
        // removed.
        QVERIFY(generated.transcript.contains(QStringLiteral("http://example.org/signup: Please register today")));
    };
    checkPage(editor->PageContents);
    // Through a project file.
    QVariantMap loaded;
    QString failure;
    QVERIFY2(m_bench.ThroughProjectFile(editor->PageContents, &loaded, &failure), qPrintable(failure));
    checkPage(loaded);
}

void LinkElementsTest::hyperlinkMenu() {
    const QStringList entries = WHTMLElementHyperlink::MenuEntries();
    // The count includes the three separators, so 39 entries can be chosen; adding or removing one
    // means changing this number as well.
    QCOMPARE(entries.size(), 42);
    QCOMPARE(entries.at(0), WHTMLElementHyperlink::SayOpeningLinkTag());
    QCOMPARE(entries.at(1), WHTMLElementHyperlink::SayClosingLinkTag());
    // A separator is an entry that consists of just a hyphen.
    QCOMPARE(entries.count(QStringLiteral("-")), 3);
    QCOMPARE(entries.last(), SayProject::ConditionalStatementsTool());
    // The list-removal module would put an anchor inside the link.
    QVERIFY(!entries.contains(SayProject::ListRemovalModule()));
    // These placeholders must not be offered within a link's text, whereas the removal link
    // checked below has to be.
    for (const char* excluded : {"<.OptInConfirmLink>", "<.OptInConfirmSubject>", "<.OptOutConfirmLink>",
                                 "<.OptOutConfirmSubject>", "<.CommandErrors>"})
        QVERIFY(!entries.contains(QString::fromLatin1(excluded)));
    QVERIFY(entries.contains(QStringLiteral("<.RemoveFromListLink>")));

    WCreateHTMLMailing* editor = Editor();
    WhenShown<WHTMLElementHyperlink>([&](WHTMLElementHyperlink* window) {
        QTextEdit* area = window->ui().TAElementContents;
        TypeInto(area, QStringLiteral("Dear Name"));
        // Typing has already set the flag; clearing it lets the check below show that choosing an
        // entry sets it too.
        window->FlagUnsavedModifications = false;
        QTextCursor cursor = area->textCursor();
        // "Dear " is 5 characters long, so 5 to 9 selects "Name", which the chosen placeholder
        // then replaces.
        cursor.setPosition(5);
        cursor.setPosition(9, QTextCursor::KeepAnchor);
        area->setTextCursor(cursor);
        window->ChooseEntry(QStringLiteral("<.FirstName>"));
        QCOMPARE(area->toPlainText(), QStringLiteral("Dear <.FirstName>"));
        QVERIFY(window->FlagUnsavedModifications);
        ForceClose(window);
    });
    editor->OpenElementWindow(Hyperlink, 0);
}

// What the link check hands over, per protocol.
void LinkElementsTest::linksToCheck_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("address");
    // The address of the element's background image, which is checked along with the link itself.
    QTest::addColumn<QString>("background");
    QTest::addColumn<QStringList>("links");
    QTest::newRow("http") << "http://" << "a.example" << "http://" << QStringList{"http://a.example"};
    // The scheme is taken from the chosen tag, so an https link is not checked as http.
    QTest::newRow("https keeps its scheme") << "https://" << "a.example" << "http://" << QStringList{"https://a.example"};
    // Mail and file transfer links are not handed over; the check takes web addresses.
    QTest::newRow("mailto") << "mailto://" << "a@example.org" << "http://" << QStringList{};
    QTest::newRow("ftp") << "ftp://" << "a.example" << "" << QStringList{};
    QTest::newRow("own, even with http") << "own" << "http://a.example" << "" << QStringList{};
    QTest::newRow("empty address") << "http://" << "" << "http://" << QStringList{};
    QTest::newRow("background of 8") << "ftp://" << "x" << "https://" << QStringList{};
    QTest::newRow("background of 9") << "ftp://" << "x" << "http://ab" << QStringList{"http://ab"};
    QTest::newRow("address, then background") << "http://" << "a.example" << "http://b.example/p.png"
                                              << QStringList{"http://a.example", "http://b.example/p.png"};
}

void LinkElementsTest::linksToCheck() {
    QFETCH(QString, tag);
    QFETCH(QString, address);
    QFETCH(QString, background);
    QFETCH(QStringList, links);
    // Calls the selection directly, with no window; the next test covers the way from the button
    // to the server.
    QCOMPARE(WHTMLElementHyperlink::LinksToCheck(tag, address, background), links);
}

// The check of a window reaches a web server on loopback with the scheme the page links.
void LinkElementsTest::linkCheckAgainstServer() {
    HttpTestServer server;
    // The file is registered before the server starts, so the checked address has a page to
    // return.
    QVERIFY(server.AddFile(QStringLiteral("signup.html"), QByteArrayLiteral("<p>ok</p>")));
    QVERIFY2(server.Start(), qPrintable(server.Error()));
    WCreateHTMLMailing* editor = Editor();
    QStringList handed;
    int requests = 0;
    Answerer answerer;
    WhenShown<WHTMLElementHyperlink>([&](WHTMLElementHyperlink* window) {
        const auto& ui = window->ui();
        // Nothing to check: the note says so.
        ui.PMProtocol->setCurrentIndex(9);
        TypeInto(ui.TFLinkAddress, server.Base() + QStringLiteral("/signup.html"));
        ui.BBValidateLinks->click();
        // Waits with the event loop running, as the notification need not be there the moment the
        // click returns.
        QTRY_COMPARE(answerer.headlines.size(), 1);
        QCOMPARE(answerer.headlines.first(), SayProject::WindowNotificationLinkValidationHeadline());
        ui.PMProtocol->setCurrentIndex(0);
        ui.TFLinkAddress->setText(server.Base().mid(7) + QStringLiteral("/signup.html"));
        // Registered before the second click, which opens the check window.
        WhenShown<WHTMLValidateLinks>([&](WHTMLValidateLinks* validator) {
            // Copied out while the check window still exists, for comparison after everything is
            // closed.
            handed = validator->MyHyperlinks;
            // The request comes in through the event loop, so the test waits up to 30 seconds for
            // it before closing the window.
            QTRY_VERIFY_WITH_TIMEOUT(!server.Requests().isEmpty(), 30000);
            requests = int(server.Requests().size());
            validator->close();
        });
        ui.BBValidateLinks->click();
        ForceClose(window);
    });
    editor->OpenElementWindow(Hyperlink, 0);
    // Exactly one link, with the scheme once; the untouched background field adds none.
    QCOMPARE(handed, QStringList{server.Base() + QStringLiteral("/signup.html")});
    QVERIFY(requests > 0);
    QVERIFY(server.Requests().first().endsWith(QStringLiteral("/signup.html")));
}

// The hyperlink's layout dialog: the text variant under its own name and texts.
void LinkElementsTest::hyperlinkLayout() {
    WCreateHTMLMailing* editor = Editor();
    QVariantMap stored = StoredHyperlink(QStringLiteral("http://"), QStringLiteral("a.example"), QStringLiteral("Go"));
    // Both colours stored, both swatches disabled (transparent background, no frame).
    stored.insert(QStringLiteral("ElementBackgroundColour"), QStringLiteral("10,200,30"));
    stored.insert(QStringLiteral("ElementBackgroundTransparentFlag"), true);
    stored.insert(QStringLiteral("ElementFrameColour"), QStringLiteral("200,0,90"));
    stored.insert(QStringLiteral("ElementFrame"), false);
    AppendElement(editor->PageContents, stored);
    QList<QColor> offered;
    // Replaces the colour dialog: it notes the colour it is opened with and returns an invalid
    // QColor, which stands for cancelling.
    ColourPicker::SetChooser([&offered](QWidget*, const QColor& initial) {
        offered << initial;
        return QColor();  // cancelled
    });
    WhenShown<WHTMLElementHyperlink>([&](WHTMLElementHyperlink* window) {
        WhenShown<WHTMLElementLayout>([&](WHTMLElementLayout* dialog) {
            // The text variant at the content dialog's places: from the spaces group down
            // to the text-formatting heading one pixel lower than the headline dialog's, the
            // alignment menu and the justified-text box where the headline dialog has them,
            // the buttons at the foot of its own height and no column-layout group.
            const auto& ui = dialog->ui();
            // Positions are checked to the pixel, so a moved control in this variant means new
            // numbers here.
            QCOMPARE(ui.LDimensions->geometry(), QRect(20, 20, 409, 20));
            QCOMPARE(ui.LInnerSpace->geometry(), QRect(20, 112, 409, 20));
            QCOMPARE(ui.PMHorizontalAlignment->geometry(), QRect(236, 178, 193, 20));
            QCOMPARE(ui.BBFrameRadiusBottomRightMinus->geometry(), QRect(406, 453, 20, 18));
            QCOMPARE(ui.LColumnLayout->geometry(), QRect(20, 483, 409, 20));
            QCOMPARE(ui.CBFullyJustifiedText->geometry(), QRect(20, 517, 409, 20));
            // The buttons end at 567 + 22 = 589, which leaves 20 pixels to the form's height of
            // 609 checked further down.
            QCOMPARE(ui.BBSave->geometry(), QRect(17, 567, 267, 22));
            QCOMPARE(ui.BBCancel->geometry(), QRect(296, 567, 133, 22));
            // Controls that a variant lacks are null pointers, so code shared by the variants has
            // to test them before use.
            QVERIFY(!ui.CBColumnLayoutShowRule);
            // The disabled swatches show the stored colours, with the grey line on the top
            // and left edges only.
            for (const auto& [swatch, colour] :
                 {std::pair{ui.CElementBackgroundColourPreview, QColor(10, 200, 30)},
                  std::pair{ui.CElementFrameColourPreview, QColor(200, 0, 90)}}) {
                // Both swatches are disabled by the stored flags, yet they must show the colour
                // and not a greyed one.
                QVERIFY(!swatch->isEnabled());
                const QImage picture = swatch->grab().toImage();
                QCOMPARE(picture.size(), QSize(22, 22));
                // In the 22 by 22 picture, x = 0 is the left edge and y = 0 the top; right and
                // bottom edges (21) already show the swatch's colour.
                QCOMPARE(picture.pixelColor(0, 10), QColor(160, 160, 160));
                QCOMPARE(picture.pixelColor(10, 0), QColor(160, 160, 160));
                QCOMPARE(picture.pixelColor(10, 10), colour);
                QCOMPARE(picture.pixelColor(21, 10), colour);
                QCOMPARE(picture.pixelColor(10, 21), colour);
            }
            // The picker opens on the swatch's colour; cancelled, nothing changes.
            ui.CBElementBackgroundTransparent->click();
            ui.BBElementBackgroundColour->click();
            QCOMPARE(offered, QList<QColor>{QColor(10, 200, 30)});
            QCOMPARE(ui.CElementBackgroundColourPreview->grab().toImage().pixelColor(10, 10), QColor(10, 200, 30));
            // Ticks the box again, so the save further down doesn't store a changed background.
            ui.CBElementBackgroundTransparent->click();
            QCOMPARE(dialog->objectName(), QStringLiteral("WHTMLElementHyperlinkOptions"));
            QVERIFY(dialog->windowTitle().endsWith(QStringLiteral("| Hyperlink - Element Layout")));
            QCOMPARE(dialog->DialogVariant(), WHTMLElementLayout::Variant::Text);
            QCOMPARE(dialog->Form()->size(), QSize(450, 609));
            // The text variant has the justified-text box but no column controls, whose pointer is
            // null in the next check.
            QVERIFY(ui.CBFullyJustifiedText);
            QVERIFY(!ui.TFColumnLayoutGap);
            QCOMPARE(ui.CBFullyJustifiedText->text(),
                     QStringLiteral("Use fully justified text (default: as set on element window)"));
            QVERIFY(!ui.CBFullyJustifiedText->isChecked());
            ui.CBFullyJustifiedText->click();
            // The element starts at a width of 95, so one click leaves the 94 expected after
            // saving.
            ui.BBElementWidthMinus->click();
            ui.BBSave->click();
        });
        window->ui().BBAdjustLayout->click();
        // Saving the layout marks the element window as modified; the values reach the page when
        // that window is saved in turn.
        QVERIFY(window->FlagUnsavedModifications);
        window->ui().BBSaveRecord->click();
    });
    QVERIFY(editor->OpenElementWindow(Hyperlink, 1));
    // The chooser refers to the local list of offered colours, so it has to be removed before this
    // function returns.
    ColourPicker::SetChooser(nullptr);
    const QVariantMap element = ElementOf(editor, 1);
    // The flag is stored as a real boolean, whereas the width in the next check is compared as
    // text.
    QCOMPARE(element.value(QStringLiteral("ElementTextFullyJustified")), QVariant(true));
    QCOMPARE(element.value(QStringLiteral("ElementWidth")).toString(), QStringLiteral("94"));
    const GeneratedPage generated = GeneratePage(editor->PageContents);
    QVERIFY(generated.ok);
    // Shows that the option set in the layout dialog has an effect on the generated page and isn't
    // merely stored.
    QVERIFY(generated.page.contains(QStringLiteral("text-align:justify")));
}

// The height field: operations and what saving stores.
void LinkElementsTest::spaceHeight_data() {
    // Carried out in order on a window that starts at 10. "set" writes the value from the program;
    // the others act as a user would.
    QTest::addColumn<QStringList>("operations");  // "plus", "minus", "type X", "clear", "set X"
    QTest::addColumn<QString>("height");
    QTest::addColumn<QString>("name");
    QTest::newRow("default") << QStringList() << "10" << "Space: 10 pixels";
    QTest::newRow("plus") << QStringList{"plus"} << "11" << "Space: 11 pixels";
    // The name uses the singular at 1, so the caption is checked along with the lower bound.
    QTest::newRow("minus to 1") << QStringList{"set 2", "minus"} << "1" << "Space: 1 pixel";
    QTest::newRow("minus stops at 1") << QStringList{"set 1", "minus", "minus"} << "1" << "Space: 1 pixel";
    // 999 becomes 1000, a fourth digit: unlike the minus button, the plus button isn't stopped by
    // a limit.
    QTest::newRow("plus has no bound") << QStringList{"set 999", "plus"} << "1000" << "Space: 1000 pixels";
    QTest::newRow("emptied becomes 1") << QStringList{"clear"} << "1" << "Space: 1 pixel";
    // Typing 0 replaces the 10, and as zero is below the minimum the field corrects itself to 1.
    QTest::newRow("zero becomes 1") << QStringList{"type 0"} << "1" << "Space: 1 pixel";
    // Of "2a-. 5" just the digits 2 and 5 are accepted, which leaves "25".
    QTest::newRow("letters and signs refused") << QStringList{"type 2a-. 5"} << "25" << "Space: 25 pixels";
    // The value is kept as text: "01" isn't shortened, and its name uses the plural because the
    // text isn't exactly "1".
    QTest::newRow("leading zero kept") << QStringList{"set 01"} << "01" << "Space: 01 pixels";
}

void LinkElementsTest::spaceHeight() {
    QFETCH(QStringList, operations);
    QFETCH(QString, height);
    QFETCH(QString, name);
    WCreateHTMLMailing* editor = Editor();
    bool modified = false;
    WhenShown<WHTMLElementSpace>([&](WHTMLElementSpace* window) {
        const auto& ui = window->ui();
        QCOMPARE(ui.TFSpaceHeight->text(), QStringLiteral("10"));
        QVERIFY(ui.BBSaveRecord->isEnabled());
        QVERIFY(!window->FlagUnsavedModifications);
        for (const QString& operation : operations) {
            if (operation == u"plus") ui.BBImageHeightPlus->click();
            else if (operation == u"minus") ui.BBImageHeightMinus->click();
            else if (operation.startsWith(u"set ")) window->HeightField()->SetValue(operation.mid(4));
            else if (operation == u"clear") {
                // Empties the field as a user would, by selecting everything and pressing
                // Backspace.
                ui.TFSpaceHeight->selectAll();
                TypeInto(ui.TFSpaceHeight, QString());
                QTest::keyClick(ui.TFSpaceHeight, Qt::Key_Backspace);
            } else if (operation.startsWith(u"type ")) {
                // Selecting first makes the typed characters replace the old value instead of
                // extending it.
                ui.TFSpaceHeight->selectAll();
                TypeInto(ui.TFSpaceHeight, operation.mid(5));
            }
        }
        // Read before saving: a cleared or zero height has already become 1 in the field.
        QCOMPARE(ui.TFSpaceHeight->text(), height);
        modified = window->FlagUnsavedModifications;
        ui.BBSaveRecord->click();
    });
    QVERIFY(editor->OpenElementWindow(Space, 0));
    bool byUser = false;
    // Values set by the program must not mark the window as modified, while user operations must,
    // even where the value stays put: "set 1" and two clicks on minus still count.
    for (const QString& operation : operations) byUser = byUser || !operation.startsWith(u"set ");
    QCOMPARE(modified, byUser);
    const QVariantMap element = ElementOf(editor, 1);
    QCOMPARE(element.value(QStringLiteral("Type")).toInt(), 60);
    // Compared as a string, so a leading zero reaches the page unchanged.
    QCOMPARE(element.value(QStringLiteral("ElementHeight")), QVariant(height));
    QCOMPARE(element.value(QStringLiteral("InternalName")).toString(), name);
    QCOMPARE(WHTMLElementSpace::InternalName(height), name);
}

void LinkElementsTest::spaceEmptyHeightAndFixedHeight() {
    WCreateHTMLMailing* editor = Editor();
    QVariantMap element = NewElement(Space, 1);
    // An empty height can't be produced by typing, as the field then falls back to 1, so it is
    // placed in the stored element directly.
    element.insert(QStringLiteral("ElementHeight"), QString());
    AppendElement(editor->PageContents, element);
    // A neighbour on the page, so the comparison at the end also shows that discarding leaves
    // other elements alone.
    AppendElement(editor->PageContents, NewElement(Headline, 2));
    const QVariantMap before = editor->PageContents;
    Answerer answerer({QStringLiteral("1")});
    WhenShown<WHTMLElementSpace>([&](WHTMLElementSpace* window) {
        const auto& ui = window->ui();
        QCOMPARE(window->windowTitle(), QStringLiteral("Ondrelo | Edit Space"));
        // Loading keeps the empty value as it is, and the save button stays off until there is a
        // height.
        QCOMPARE(ui.TFSpaceHeight->text(), QString());
        QVERIFY(!ui.BBSaveRecord->isEnabled());
        // Only the width grows.
        window->resize(window->width() + 100, window->height() + 80);
        // The width may follow the window, but the form's height has to remain 144; the wait gives
        // the layout time to settle.
        QTRY_COMPARE(window->Form()->height(), 144);
        ui.BBImageHeightPlus->click();
        // The plus button treats an empty field as zero and gives 1.
        QCOMPARE(ui.TFSpaceHeight->text(), QStringLiteral("1"));
        QVERIFY(ui.BBSaveRecord->isEnabled());
        // The click on plus was a modification, so this raises the one question, answered with "1"
        // to discard.
        ui.BBCancel->click();
    });
    QVERIFY(!editor->OpenElementWindow(Space, 1));
    QCOMPARE(answerer.headlines.size(), 1);
    QCOMPARE(editor->PageContents, before);
}

void LinkElementsTest::sourceNames() {
    struct Case {
        QString code;
        QString name;
    };
    // As with hyperlinks, 80 characters of code are shown whole and the 81st brings "...". In the
    // third case the line break becomes a pilcrow and the tab four spaces, which keeps the name on
    // one line.
    const QString eighty(80, u'x');
    for (const Case& c : {Case{eighty, QStringLiteral("Source: ") + eighty},
                          Case{eighty + u'y', QStringLiteral("Source: ") + eighty + QStringLiteral("...")},
                          Case{QStringLiteral("<p>\n\tHi</p>"), QStringLiteral("Source: <p>¶    Hi</p>")}})
        QCOMPARE(WHTMLElementSource::InternalName(c.code), c.name);
}

// The code is stored as typed; paste marks the window; the page holds it unchanged.
void LinkElementsTest::sourceKeptAsTyped() {
    WCreateHTMLMailing* editor = Editor();
    // Holds what is easily altered on the way: a line break, a tab, a non-breaking space, an
    // entity that must not be decoded and an umlaut.
    const QString code = QStringLiteral("<div class=\"x\">\n\t<b>A\u00a0B</b> &amp; ü\n</div>");
    WhenShown<WHTMLElementSource>([&](WHTMLElementSource* window) {
        const auto& ui = window->ui();
        QCOMPARE(window->windowTitle(), QStringLiteral("Ondrelo | Add Own Source Code"));
        QVERIFY(!ui.BBSaveRecord->isEnabled());
        QVERIFY(!window->FlagUnsavedModifications);
        // The first 16 characters of the code, up to and including the line break; the rest
        // arrives by key and by insertion.
        QApplication::clipboard()->setText(QStringLiteral("<div class=\"x\">\n"));
        ui.TAElementContents->paste();
        QVERIFY(window->FlagUnsavedModifications);
        QVERIFY(ui.BBSaveRecord->isEnabled());
        // The tab key types a tab instead of moving on.
        ui.TAElementContents->setFocus();
        QTest::keyClick(ui.TAElementContents, Qt::Key_Tab);
        QVERIFY(ui.TAElementContents->toPlainText().endsWith(u'\t'));
        // 16 pasted characters and the typed tab make 17, so the remainder starts at "<b>".
        ui.TAElementContents->insertPlainText(code.mid(17));
        // Compared through Code() because toPlainText() would turn the non-breaking space into an
        // ordinary one.
        QCOMPARE(window->Code(), code);
        ui.BBSaveRecord->click();
    });
    QVERIFY(editor->OpenElementWindow(Source, 0));
    QVariantMap element = ElementOf(editor, 1);
    QCOMPARE(element.value(QStringLiteral("Text")).toString(), code);
    QCOMPARE(element.value(QStringLiteral("Type")).toInt(), 90);
    // Reopened and closed at once: no question, nothing changed.
    WhenShown<WHTMLElementSource>([&](WHTMLElementSource* window) {
        QCOMPARE(window->Code(), code);
        QVERIFY(!window->FlagUnsavedModifications);
        window->ui().BBCancel->click();
    });
    QVERIFY(!editor->OpenElementWindow(Source, 1));
    QCOMPARE(ElementOf(editor, 1), element);
    // With a space of 25 pixels, through a project file: the code comes back as typed.
    WhenShown<WHTMLElementSpace>([&](WHTMLElementSpace* window) {
        // Replaces the default 10, so that the "height:25px" looked for in the page can't come
        // from an untouched field.
        window->HeightField()->SetValue(QStringLiteral("25"));
        window->ui().BBSaveRecord->click();
    });
    QVERIFY(editor->OpenElementWindow(Space, 0));
    QVariantMap loaded;
    QString failure;
    QVERIFY2(m_bench.ThroughProjectFile(editor->PageContents, &loaded, &failure), qPrintable(failure));
    // The page map holds each element under "Element" and its number; the source was added first
    // and is therefore Element1.
    QCOMPARE(loaded.value(QStringLiteral("Element1")).toMap().value(QStringLiteral("Text")).toString(), code);
    // Generates from the page in the editor and from the loaded one, since the file could keep the
    // code and still lose something that the generation needs.
    for (const QVariantMap& page : {editor->PageContents, loaded}) {
        const GeneratedPage generated = GeneratePage(page);
        QVERIFY(generated.ok);
        // The code has to appear in the page character for character, with no escaping of its tags
        // or its entity.
        QVERIFY(generated.page.contains(code));
        QVERIFY(generated.page.contains(QStringLiteral("height:25px")));
    }
}

QTEST_MAIN(LinkElementsTest)
#include "link_elements_test.moc"
