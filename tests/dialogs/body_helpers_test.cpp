// The HTML body helpers on the main window's real pages: the format buttons' switch on
// each page's form (and on an editor that is not open), the HTML file import with its decoding and
// its question, the skeleton in its three cases and the colour notation.
#include "bodyhelpers/BodyBlocks.h"
#include "bodyhelpers/BodyChoices.h"
#include "bodyhelpers/HtmlBodyFunctions.h"
#include "contenttools/HtmlSnippets.h"
#include "dialogs/WGenericDialogues.h"
#include "mainwindow/WMain.h"
#include "codecs/TextEncoding.h"
#include "storage/LastNativePath.h"
#include "support/TestHome.h"
#include "texts/SayProject.h"
#include "values/ValueForms.h"
#include "widgets/ColourPicker.h"
#include "widgets/MyTextArea.h"
#include "widgets/SingleWindow.h"

#include <QTemporaryDir>
#include <QtTest>

// The tests share one main window and its three HTML bodies, so cleanup empties the bodies and
// removes the replaced choosers after each test and data row.
class BodyHelpersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void switchOnEachPanel();
    void closedEditorsChangeNothing();
    void importDecodes_data();
    void importDecodes();
    void importAsks();
    void unreadableFile();
    void skeleton();
    void colour();

private:
    MyTextArea* Body(const char* page) const;
    // Callers use the result unchecked, so the name has to be that of an existing control: page
    // prefix plus control name, as in Tab7TFRecordLabel.
    QWidget* Control(const QString& name) const { return m_window->Controls().Find<QWidget>(name); }
    // Returns the full path, or an empty string if the file could not be opened or was not written
    // completely.
    QString WriteFile(const QString& name, const QByteArray& bytes);
    // Clicks the given button of the three-button question once it shows.
    void AnswerQuestion(int button);

    TestHome m_home;
    // The folder and the files written into it are removed when the test object is destroyed.
    QTemporaryDir m_dir;
    WMain* m_window = nullptr;
    // Set by AnswerQuestion once the question has really appeared. Tests that expect no question
    // check that it is still false.
    bool m_asked = false;
};

void BodyHelpersTest::initTestCase() {
    m_window = WMain::instance();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QVERIFY(m_dir.isValid());
}

void BodyHelpersTest::cleanup() {
    // The choosers installed by the tests capture local variables by reference. Left in place,
    // they would refer to variables that no longer exist once the test has returned.
    BodyChoices::SetFileChooser({});
    ColourPicker::SetChooser({});
    // An import into an empty body asks nothing, and importDecodes relies on that for each of its
    // rows.
    for (const char* page : {"Tab2", "Tab7", "Tab8"}) Body(page)->clear();
    m_asked = false;
}

MyTextArea* BodyHelpersTest::Body(const char* page) const {
    // "Tab2" gives Tab2TAMessageBodyHTML; the other pages follow the same pattern.
    return m_window->Controls().Find<MyTextArea>(QLatin1String(page) + QStringLiteral("TAMessageBodyHTML"));
}

QString BodyHelpersTest::WriteFile(const QString& name, const QByteArray& bytes) {
    // WriteOnly truncates, so a row that reuses import.html starts from an empty file. The file is
    // closed when this function returns, before anyone reads it.
    QFile file(m_dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return QString();
    return file.fileName();
}

void BodyHelpersTest::AnswerQuestion(int button) {
    // Has to be called before the import: the import blocks on its question, and this timer fires
    // in the event loop that the question runs.
    QTimer::singleShot(0, this, [this, button] {
        // The question may come later than the first pass of the event loop, so the check retries
        // until it shows. If it does not come, nothing is clicked and m_asked stays false.
        QTRY_VERIFY(SingleWindow<WGenericThreeButtonDialogue>::Shown());
        auto* question = SingleWindow<WGenericThreeButtonDialogue>::Shown();
        m_asked = true;
        (button == 1 ? question->ui().BBAction1 : button == 2 ? question->ui().BBAction2 : question->ui().BBAction3)->click();
    });
}

void BodyHelpersTest::switchOnEachPanel() {
    struct Case {
        const char* prefix;
        const char* gate;
        MailingForm panel;
    };
    // Each page with the record field that its buttons depend on. The first page has no such field
    // and skips the checks with a disabled one.
    for (const Case& c : {Case{"Tab2", "", MailingForm::MailingsPage},
                          Case{"Tab7", "Tab7TFRecordLabel", MailingForm::TemplatesPage},
                          Case{"Tab8", "Tab8TFRecordSubject", MailingForm::SchedulerPage}}) {
        const QString prefix = QLatin1String(c.prefix);
        const MailingForm panel = c.panel;
        QWidget* gate = QByteArray(c.gate).isEmpty() ? nullptr : Control(QLatin1String(c.gate));
        // True only if every format button has the given state. A mix of states therefore fails
        // both buttonsEnabled(true) and buttonsEnabled(false).
        auto buttonsEnabled = [&](bool enabled) {
            for (const QString& name : BodyBlocks::ButtonNames())
                if (Control(prefix + name)->isEnabled() != enabled) return false;
            return true;
        };
        auto labelColour = [&](const char* label) {
            return Control(prefix + QLatin1String(label))->palette().color(QPalette::WindowText);
        };
        // Gives each page the same starting state, whatever ran before.
        SwitchMailBodyFormatButtons(panel, false);  // the text page, as a form starts
        QVERIFY2(buttonsEnabled(false), c.prefix);
        if (gate) {
            // The record field is disabled: the HTML page changes nothing.
            gate->setEnabled(false);
            SwitchMailBodyFormatButtons(panel, true);
            // With the record field disabled, the switch to HTML leaves both the buttons and the
            // grey label as they were.
            QVERIFY2(buttonsEnabled(false), c.prefix);
            QCOMPARE(labelColour("STLayoutHTML"), QColor(160, 160, 160));
            gate->setEnabled(true);
        }
        // The switch shows the label's state by colour alone, so its enabled state is noted here
        // and must be the same afterwards.
        const bool labelEnabled = Control(prefix + QStringLiteral("STLayoutHTML"))->isEnabled();
        SwitchMailBodyFormatButtons(panel, true);
        QVERIFY2(buttonsEnabled(true), c.prefix);
        QCOMPARE(labelColour("STLayoutHTML"), QColor(0, 0, 0));
        QCOMPARE(labelColour("STHTMLInsert"), QColor(0, 0, 0));
        QCOMPARE(Control(prefix + QStringLiteral("STLayoutHTML"))->isEnabled(), labelEnabled);  // only its colour
        // Back to the text page, which greys the labels and disables the buttons again. This also
        // leaves the pages in the state that closedEditorsChangeNothing checks.
        SwitchMailBodyFormatButtons(panel, false);
        QVERIFY2(buttonsEnabled(false), c.prefix);
        QCOMPARE(labelColour("STLayoutHTML"), QColor(160, 160, 160));
        QCOMPARE(labelColour("STHTMLInsert"), QColor(160, 160, 160));
        if (gate) gate->setEnabled(false);
    }
}

void BodyHelpersTest::closedEditorsChangeNothing() {
    // The editors are not open: their forms reach none of the pages' buttons.
    for (const MailingForm form : {MailingForm::TemplateEditor, MailingForm::ScheduledMailingEditor}) {
        // The format buttons of the three pages are disabled at this point, so a switch that
        // reached a page by mistake would show as an enabled button.
        SwitchMailBodyFormatButtons(form, true);
        for (const char* page : {"Tab2", "Tab7", "Tab8"})
            QVERIFY(!Control(QLatin1String(page) + QStringLiteral("BBFormatInsertImage"))->isEnabled());
    }
    // An editor that is not open is no target.
    QVERIFY(!BodyBlocks::Target(MailingForm::TemplateEditor));
    // Without a target nothing can be inserted, and the caller learns this from the false result.
    QVERIFY(!InsertHTMLStructure(MailingForm::TemplateEditor));
    // The counterpart: the form of a page leads to that page's own HTML body.
    QCOMPARE(BodyBlocks::Target(MailingForm::TemplatesPage), Body("Tab7"));
}

void BodyHelpersTest::importDecodes_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    const QString sample = QStringLiteral("<p>\u201CGr\u00FC\u00DFe\u201D 5 \u20AC</p>\n");
    // The two bytes of the UTF-16 little-endian byte order mark.
    QByteArray utf16("\xFF\xFE", 2);
    // Low byte first, then the high byte: the euro sign U+20AC is written as AC 20. The sample has
    // no characters beyond 16 bits, so one unit per character is enough.
    for (const QChar ch : sample) utf16.append(char(ch.unicode() & 0xFF)).append(char(ch.unicode() >> 8));
    const QString latin = QStringLiteral("<meta charset=\"ISO-8859-1\">\n<p>Gr\u00FC\u00DFe \u00A4</p>\n");
    QTest::newRow("utf-8") << sample.toUtf8() << sample;
    // The expected text is the sample without the mark, so the import has to drop it.
    QTest::newRow("utf-8 with bom") << QByteArray("\xEF\xBB\xBF") + sample.toUtf8() << sample;
    QTest::newRow("utf-16le with bom") << utf16 << sample;
    // Neither a mark nor a meta tag names the encoding here. The umlaut becomes the byte FC, which
    // cannot occur in UTF-8, so the bytes cannot pass for it.
    QTest::newRow("windows-1252") << TextEncoding::Encode(sample, QStringLiteral("windows-1252")) << sample;
    // The encoding is named only by the meta tag inside the text, and that tag stays part of the
    // imported body.
    QTest::newRow("iso-8859-1 by meta") << TextEncoding::Encode(latin, QStringLiteral("ISO-8859-1")) << latin;
}

void BodyHelpersTest::importDecodes() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const QString path = WriteFile(QStringLiteral("import.html"), bytes);
    QVERIFY(!path.isEmpty());
    QString folderShown;
    // Answers with the file only if it was asked by the main window and with a filter for *.html.
    // Otherwise it acts like a cancelled dialog, the body stays empty and the comparison below
    // fails.
    BodyChoices::SetFileChooser([&](QWidget* parent, const QString& folder, const QString& filter) {
        folderShown = folder;
        return parent == m_window && filter.contains(QLatin1String("*.html")) ? path : QString();
    });
    ImportHTMLFile(MailingForm::MailingsPage);  // empty body: no question
    QCOMPARE(Body("Tab2")->toPlainText(), text);
    QVERIFY(!m_asked);
    // The import remembers the folder of the chosen file. It is stored with native separators, so
    // it is converted before it is compared with Qt's path.
    QCOMPARE(QDir::fromNativeSeparators(GetLastNativePath()), m_dir.path());
}

void BodyHelpersTest::importAsks() {
    const QString path = WriteFile(QStringLiteral("new.htm"), "<p>new</p>");
    BodyChoices::SetFileChooser([&](QWidget*, const QString&, const QString&) { return path; });
    MyTextArea* body = Body("Tab7");
    const MailingForm target = MailingForm::TemplatesPage;
    const QString end = ValueForms::LineEnd();
    struct Case {
        int button;
        QString before, after;
    };
    // Button 1 replaces the text, button 2 appends the file after a line end, button 3 changes
    // nothing. A single blank already counts as text and brings up the question. Appending adds
    // its line end even if the old text ends with one, so the third case gets an empty line in
    // between.
    for (const Case& c : {Case{1, QStringLiteral(" "), QStringLiteral("<p>new</p>")},
                          Case{2, QStringLiteral("<p>old</p>"), QStringLiteral("<p>old</p>") + end + "<p>new</p>"},
                          Case{2, QStringLiteral("<p>old</p>\n"), QStringLiteral("<p>old</p>\n") + end + "<p>new</p>"},
                          Case{3, QStringLiteral("<p>old</p>"), QStringLiteral("<p>old</p>")}}) {
        body->setPlainText(c.before);
        // Reset and armed before each import, because the import returns only after the question
        // has been answered.
        m_asked = false;
        AnswerQuestion(c.button);
        ImportHTMLFile(target);
        QVERIFY(m_asked);
        QCOMPARE(body->toPlainText(), c.after);
    }
    // A cancelled file dialog changes nothing and asks nothing.
    BodyChoices::SetFileChooser([](QWidget*, const QString&, const QString&) { return QString(); });
    m_asked = false;
    ImportHTMLFile(target);
    QVERIFY(!m_asked);
    // The text is still the one left by the last case above, in which button 3 kept it.
    QCOMPARE(body->toPlainText(), QStringLiteral("<p>old</p>"));
}

void BodyHelpersTest::unreadableFile() {
    // A folder with the file's name exists but cannot be read as a file.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("broken.html")));
    const QString path = m_dir.filePath(QStringLiteral("broken.html"));
    BodyChoices::SetFileChooser([&](QWidget*, const QString&, const QString&) { return path; });
    // The body holds text, yet nothing in this test answers the three-button question. The read
    // error therefore has to be reported without that question coming first.
    Body("Tab2")->setPlainText(QStringLiteral("<p>kept</p>"));
    bool noted = false;
    // Queued before the import, which waits on the note. Clicking its button lets the import
    // return, and the flag tells afterwards whether the note had the right text.
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(SingleWindow<WGenericOneButtonDialogue>::Shown());
        auto* note = SingleWindow<WGenericOneButtonDialogue>::Shown();
        noted = note->ui().LMessage->text() == SayProject::FileNotReadableMessage();
        note->ui().BBAction->click();
    });
    ImportHTMLFile(MailingForm::MailingsPage);
    QVERIFY(noted);
    QCOMPARE(SayProject::FileNotReadableMessage(), QStringLiteral("The file could not be read."));
    // A failed import leaves the old text whole.
    QCOMPARE(Body("Tab2")->toPlainText(), QStringLiteral("<p>kept</p>"));
}

void BodyHelpersTest::skeleton() {
    const MailingForm target = MailingForm::SchedulerPage;
    MyTextArea* body = Body("Tab8");
    const QString end = ValueForms::LineEnd();
    QStringList lines = HtmlSnippets::SkeletonLines();
    QVERIFY(InsertHTMLStructure(target));
    // The skeleton's lines are joined with the line end, and one more line end closes the last
    // line.
    QCOMPARE(body->toPlainText(), lines.join(end) + end);
    // A page already there: nothing more.
    QVERIFY(!InsertHTMLStructure(target));
    QCOMPARE(body->toPlainText(), lines.join(end) + end);
    // Text without a page becomes the body of one, wherever the cursor stood.
    body->setPlainText(QStringLiteral("<p>Hello</p>"));
    QTextCursor cursor = body->textCursor();
    // Positions 3 to 6 select "Hel". A skeleton inserted at the cursor would overwrite these
    // letters, so the expected text below shows that the selection is left out of account.
    cursor.setPosition(3);
    cursor.setPosition(6, QTextCursor::KeepAnchor);
    body->setTextCursor(cursor);
    QVERIFY(InsertHTMLStructure(target));
    // The old text takes the place of the skeleton's eighth line, index 7; the other lines stay as
    // they are.
    lines[7] = QStringLiteral("<p>Hello</p>");
    QCOMPARE(body->toPlainText(), lines.join(end) + end);
}

void BodyHelpersTest::colour() {
    MyTextArea* body = Body("Tab2");
    const MailingForm target = MailingForm::MailingsPage;
    body->setPlainText(QStringLiteral("color: red;"));
    QTextCursor cursor = body->textCursor();
    // "color: " is seven characters long, so "red" lies from 7 to 10.
    cursor.setPosition(7);
    cursor.setPosition(10, QTextCursor::KeepAnchor);  // "red"
    body->setTextCursor(cursor);
    // Each answer in turn; the picker opens on black every time, also after a colour was
    // chosen and inserted.
    QList<QColor> answers{QColor(10, 171, 1), QColor(255, 255, 255), QColor()};
    QList<QColor> offered;
    ColourPicker::SetChooser([&](QWidget*, const QColor& initial) {
        offered << initial;
        return answers.takeFirst();
    });
    QVERIFY(InsertHTMLColour(target));
    // Two upper-case digits per channel with a leading zero: 10, 171 and 1 become 0A, AB and 01.
    // The notation replaces the selected word.
    QCOMPARE(body->toPlainText(), QStringLiteral("color: #0AAB01;"));
    QVERIFY(InsertHTMLColour(target));
    // Nothing is selected any more after the first insertion, so the second notation is put in
    // behind the first.
    QCOMPARE(body->toPlainText(), QStringLiteral("color: #0AAB01#FFFFFF;"));
    QVERIFY(!InsertHTMLColour(target));  // cancelled
    QCOMPARE(body->toPlainText(), QStringLiteral("color: #0AAB01#FFFFFF;"));
    // Three entries, so the cancelled opening was offered black as well.
    QCOMPARE(offered, QList<QColor>(3, QColor(0, 0, 0)));
}

QTEST_MAIN(BodyHelpersTest)
#include "body_helpers_test.moc"
