// Pictures of the HTML editor's link validator (finished, with all three verdicts), its
// conditional statement assistant (filled, Ready), the editor window with a few elements,
// its element manager, its page settings and the note of a hand-over whose window has
// gone, in English and in German.
#include "dialogs/WGenericDialogues.h"
#include "htmleditor/PageDocument.h"
#include "htmleditorwindows/EditorTexts.h"
#include "htmleditorwindows/WCreateHTMLMailing.h"
#include "htmleditorwindows/WHTMLConditionalStatementTool.h"
#include "htmleditorwindows/WHTMLManageElements.h"
#include "htmleditorwindows/WHTMLPageSettings.h"
#include "htmleditorwindows/WHTMLValidateLinks.h"
#include "platform/Localized.h"
#include "support/HttpServers.h"
#include "support/MailServers.h"
#include "support/PictureFile.h"
#include "support/TestHome.h"

#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

// Takes pictures of the editor's windows, once for each language row, and fails where a window
// does not show or its picture is not saved. The row sets the language and the file suffix first,
// since Save appends that suffix to each name. The assistant and the link validator are shown over
// a plain widget; EditorPictures then builds one page in a real editor and goes on to its two
// sheets and a note. Those three hold the call that opens them, so their pictures are taken from
// timers set up beforehand.
class EditorWindowsPictures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Runs after each row, also after a failed one, so that the language of one row does not reach
    // the next.
    void cleanup() { RemoveTranslations(); }
    void pictures_data();
    void pictures();

private:
    bool Save(QWidget* window, const QString& name);
    // No slot, so the runner does not start it by itself; it returns void because the check macros
    // leave with a bare return.
    void EditorPictures();
    TestHome m_home;
    HttpTestServer m_server;
    QString m_suffix;
};

void EditorWindowsPictures::initTestCase() {
    HttpTestServer::BypassProxies();
    // The one file added to the server; the path /old-offer.html, checked further down, is not
    // among its files.
    QVERIFY(m_server.AddFile(QStringLiteral("index.html"), "<p>news</p>"));
    QVERIFY2(m_server.Start(), qPrintable(m_server.Error()));
}

bool EditorWindowsPictures::Save(QWidget* window, const QString& name) {
    return PictureFile::Save(window, name + m_suffix);
}

void EditorWindowsPictures::pictures_data() { PictureFile::LanguageRows(); }

void EditorWindowsPictures::pictures() {
    QFETCH(QString, language);
    m_suffix = PictureFile::Suffix(language);
    // The row with an empty language keeps the built-in texts; for the others a result of 0 means
    // that nothing was installed, and the picture would show the wrong language.
    if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
    QWidget element;
    element.resize(900, 500);
    element.show();

    {
        WHTMLConditionalStatementTool* w = WHTMLConditionalStatementTool::instance(&element);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const auto& ui = w->ui();
        ui.PMCommandTag1->setCurrentIndex(ui.PMCommandTag1->findText(QStringLiteral("<.Language>")));
        ui.PMOperator1->setCurrentIndex(2);
        ui.TFConditionValue1->setText(QStringLiteral("English"));
        ui.PMLogicalConnector->setCurrentIndex(1);
        ui.PMCommandTag2->setCurrentIndex(ui.PMCommandTag2->findText(QStringLiteral("<.FirstName>")));
        // No value is typed for this second condition; the form has to count as Ready all the
        // same.
        ui.PMOperator2->setCurrentIndex(7);
        ui.TAStatement1->setPlainText(QStringLiteral("Dear <.FirstName>,\nwelcome to our spring newsletter."));
        ui.TAStatement2->setPlainText(QStringLiteral("Dear reader,\nwelcome to our spring newsletter."));
        QCOMPARE(w->FormState(), ConditionalBlock::State::Ready);
        QVERIFY(Save(w, QStringLiteral("html_conditional_assistant")));
        delete w;
    }
    {
        // Lives to the end of the block, so the port stays taken while the links are checked and
        // nothing else can begin to listen there.
        const LoopbackSocket refusing;  // bound, not listening: connections are refused
        WHTMLValidateLinks* w = WHTMLValidateLinks::instance(&element);
        // Four addresses for the verdicts: a page the server has, a path it lacks, a scheme other
        // than http, and a port that refuses.
        w->Open(&element, {m_server.Base() + QStringLiteral("/index.html"),
                           m_server.Base() + QStringLiteral("/old-offer.html"), QStringLiteral("ftp://files.example/a"),
                           QStringLiteral("http://127.0.0.1:%1/shop").arg(refusing.Port())});
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QTRY_COMPARE_WITH_TIMEOUT(w->ui().LBLinks->rowCount(), 4, 20000);
        w->ui().LBLinks->clearSelection();
        QVERIFY(Save(w, QStringLiteral("html_validate_links")));
        delete w;
    }
    EditorPictures();
}

void EditorWindowsPictures::EditorPictures() {
    // The editor with a few elements, its element manager and its page settings.
    using namespace PageDocument;
    auto* editor = new WCreateHTMLMailing;
    // The null target means that no form stands behind this editor, which the note at the end
    // relies on.
    editor->ShowMe1(MailingForm::MailingsPage, nullptr);
    const auto source = [](const QString& html) {
        QVariantMap element = NewElement(Source, 0);
        element.insert(QStringLiteral("Text"), html);
        element.insert(QStringLiteral("InternalName"), KindCaption(Source) + QStringLiteral(": ") + LabelExcerpt(html, true));
        return element;
    };
    AppendElement(editor->PageContents,
                  source(QStringLiteral("<h1 style=\"color:#163EFF\">Spring news</h1>\n<p>Dear friends, the garden opens "
                                        "again on 1 April. Here is what waits for you.</p>")));
    QVariantMap space = NewElement(Space, 0);
    space.insert(QStringLiteral("InternalName"), KindCaption(Space) + QStringLiteral(": 10 pixels"));
    AppendElement(editor->PageContents, space);
    AppendElement(editor->PageContents,
                  source(QStringLiteral("<ul><li>Guided tours every Sunday</li><li>Plant market on 12 April</li></ul>")));
    QVariantMap link = NewElement(Hyperlink, 0);
    link.insert(QStringLiteral("HyperlinkLocation"), QStringLiteral("example.org/garden"));
    link.insert(QStringLiteral("InternalName"), KindCaption(Hyperlink) + QStringLiteral(": http://example.org/garden"));
    AppendElement(editor->PageContents, link);
    editor->PageContents.insert(QStringLiteral("PageTitle"), QStringLiteral("Spring news"));
    QSignalSpy loaded(editor, &WCreateHTMLMailing::PreviewLoaded);
    editor->CreateMailing();
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    QTRY_VERIFY_WITH_TIMEOUT(!editor->Generating(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(editor->HVPageContents()->page()->title(), QStringLiteral("Spring news"), 20000);
    // The last picture depends on this too: click() on a disabled button does nothing, and the
    // note would not come.
    QTRY_VERIFY_WITH_TIMEOUT(editor->ui().BBCreateMailing->isEnabled(), 20000);
    // The viewer has painted its first frame once its picture is more than a blank.
    QTRY_VERIFY_WITH_TIMEOUT(PictureFile::Colours(editor->HVPageContents()->grab().toImage()) >= 2, 20000);
    QVERIFY(Save(editor, QStringLiteral("editor_window")));

    bool saved = false;
    WHTMLManageElements* manager = WHTMLManageElements::instance(editor);
    // Queued before ShowMe, which returns only once the sheet is closed; the timer fires inside
    // that wait. The flag carries the result out, as a check macro in here would leave the lambda
    // alone.
    QTimer::singleShot(0, manager, [&, manager] {
        // A window that is not exposed yet still paints into its picture, whose own
        // check (four colours at least) catches one that did not paint.
        static_cast<void>(QTest::qWaitForWindowExposed(manager));
        // Rows count from 0, so this marks the third element, the one with the list.
        manager->ui().LBPageElements->selectRow(2);
        saved = Save(manager, QStringLiteral("element_manager"));
        // Ends the waiting ShowMe. Selecting a row is no change, so Cancel asks nothing.
        manager->ui().BBCancel->click();
    });
    manager->ShowMe(editor);
    QVERIFY(saved);

    saved = false;
    WHTMLPageSettings* settings = WHTMLPageSettings::instance(editor);
    QTimer::singleShot(0, settings, [&, settings] {
        static_cast<void>(QTest::qWaitForWindowExposed(settings));  // as for the manager
        saved = Save(settings, QStringLiteral("page_settings"));
        settings->ui().BBCancel->click();
    });
    settings->ShowMe(editor);
    QVERIFY(saved);

    // "Create mailing" once the window the page was begun for has gone (none receives the
    // Mailings page's mailings here): the note that says so, over the editor.
    saved = false;
    // Spares the question about saving, which the timer below would not answer, as it looks for a
    // note with one button.
    editor->FlagRecordSaved = true;
    // A repeated timer, since the note comes into being only during the click and there is no
    // object yet to queue a call on.
    QTimer poll;
    connect(&poll, &QTimer::timeout, editor, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* note = qobject_cast<WGenericOneButtonDialogue*>(window);
            if (!note || !note->isVisible()) continue;
            poll.stop();
            // A wrong headline leaves the flag false, yet the button is still pressed below, so
            // that the click on "Create mailing" can return.
            saved = note->ui().LHeadline->text() == EditorTexts::SayFormClosedHeadline() &&
                    Save(note, QStringLiteral("editor_form_closed"));
            note->ui().BBAction->click();
            return;
        }
    });
    poll.start(10);
    editor->ui().BBCreateMailing->click();
    QVERIFY(saved);
    QVERIFY(editor->isVisible());
    editor->close();
}

QTEST_MAIN(EditorWindowsPictures)
#include "editor_windows_pictures.moc"
