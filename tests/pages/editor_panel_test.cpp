// The message editor panel on the Mailings, Templates and Scheduler pages of the real
// main window: attachment lists and their staging folders, the placeholder menus and
// text modules, the format bar's snippets and fonts, the panel switch and the hints.
#include "bodyhelpers/BodyBlocks.h"
#include "contenttools/FormatBarMenus.h"
#include "contenttools/HtmlSnippets.h"
#include "contenttools/PlaceholderMenus.h"
#include "contentwindows/WPreviewHTML.h"
#include "mail/Placeholders.h"
#include "pages/EditorPanel.h"
#include "pages/WMainTexts.h"
#include "pages/scheduler/WAddScheduledMailing.h"
#include "pages/templates/WAddTemplate.h"
#include "codecs/PackedAttachments.h"
#include "storage/LastNativePath.h"
#include "support/PageFixture.h"
#include "texts/SayProject.h"
#include "values/ValueForms.h"

#include <QFontDatabase>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <QtTest>

namespace {
struct PageCase {
    int page;
    QString prefix, folder, unsavedKey;
};
const QList<PageCase>& Pages() {
    static const QList<PageCase> pages = {
        {2, "Tab2", "NewMailing/Attachments", "UnsavedActionsTabMailing"},
        {7, "Tab7", "CurrentTemplate/Attachments", "UnsavedActionsTabTemplates"},
        {8, "Tab8", "CurrentScheduledMailing/Attachments", "UnsavedActionsTabScheduler"}};
    return pages;
}

QStringList Entries(const QMenu& menu) { return MenuEntries(menu); }
}  // namespace

Q_DECLARE_METATYPE(PageCase)

class EditorPanelTest : public PageTest {
    Q_OBJECT

    template <class T>
    T* Control(const PageCase& p, const QString& name) const {
        return m_fixture.window->Controls().Find<T>(p.prefix + name);
    }
    EditorPanel* Panel(const PageCase& p) const {
        return Window()->PageObject(p.page)->findChild<EditorPanel*>(p.prefix + "EditorPanel");
    }
    QString Folder(const PageCase& p) const { return Paths::Workspace() + u'/' + p.folder; }
    QString Source(const QString& name, const QByteArray& bytes = "data") { return m_fixture.SourceFile(name, bytes); }
    void Drop(const PageCase& p, const QStringList& paths) { PageFixture::Drop(Panel(p), paths); }
    bool Unsaved(const PageCase& p) const { return Window()->DBStatus.value(p.unsavedKey).toBool(); }

    // An empty form; on pages 7 and 8 enabled as a shown record enables it (enabled false:
    // as the reset leaves it).
    void Fresh(const PageCase& p, bool enabled = true) {
        QVERIFY(Window()->ResetTabForm(Window()->PageObject(p.page)->PageId(), RecordPages::FormReset::Complete));
        QVERIFY(PackedAttachments::EmptyFolder(Folder(p)));
        Window()->ShowPage(p.page - 1);
        if (p.page != 2 && enabled)
            for (const char* c : {"TFRecordSubject", "TAMessageBodyText", "TAMessageBodyHTML", "TPMailBodies",
                                  "LBAttachments", "BBAttachmentsAdd", p.page == 7 ? "TFRecordLabel" : "TFRecordSubject"})
                Control<QWidget>(p, c)->setEnabled(true);
        Window()->DBStatus.insert(p.unsavedKey, false);
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.Open());
        QVERIFY(!m_fixture.SourcePath().isEmpty());
    }
    void cleanup() {
        QVERIFY(m_fixture.Settle(false));
    }

    void attachments_data() {
        QTest::addColumn<PageCase>("p");
        for (const PageCase& p : Pages()) QTest::newRow(qPrintable(p.prefix)) << p;
    }
    // Drops, names, replacement in another letter case, deletion and the delete button.
    void attachments() {
        QFETCH(PageCase, p);
        Fresh(p);
        auto* list = Control<Listbox>(p, "LBAttachments");
        auto* del = Control<BevelButton>(p, "BBAttachmentsDelete");

        // Of several files dropped only the first is taken.
        Drop(p, {Source("first.txt", QByteArray(1572864, 'a')), Source("second.txt")});
        QCOMPARE(RecordFixture::Column(list, 0), QStringList{"1.50 MB | first.txt"});
        QCOMPARE(RecordPages::CellTag(list, 0, 0).toString(), QString("first.txt"));
        QCOMPARE(RecordFixture::FolderNames(p.folder), QStringList{"first.txt"});
        QVERIFY(Unsaved(p));

        // A folder is refused with its note; nothing changes.
        Window()->DBStatus.insert(p.unsavedKey, false);
        QDir(m_fixture.SourcePath()).mkpath("folder");
        m_answers.Queue({1});
        Drop(p, {m_fixture.SourcePath("folder")});
        QCOMPARE(m_answers.shown, QStringList{SayProject::WindowImportantInformationHeadline()});
        QCOMPARE(list->rowCount(), 1);
        QVERIFY(!Unsaved(p));

        // System file names are refused on every page (no save or send keeps them); nothing changes.
        for (const char* name : {"_notes.txt", ".profile"}) {
            m_answers.shown.clear();
            m_answers.Queue({1});
            Drop(p, {Source(name)});
            QTRY_VERIFY(m_answers.Done());
            QCOMPARE(m_answers.shown, QStringList{SayProject::WindowImportantInformationHeadline()});
            QCOMPARE(list->rowCount(), 1);
            QCOMPARE(RecordFixture::FolderNames(p.folder), QStringList{"first.txt"});
            QVERIFY(!Unsaved(p));
        }

        // Another letter case asks; Cancel copies nothing yet marks the page.
        m_answers.shown.clear();
        const QString upper = Source("First.txt", "new content");
        m_answers.Queue({2});
        Drop(p, {upper});
        QCOMPARE(m_answers.shown, QStringList{SayProject::WindowConfirmReplaceAttachmentHeadline()});
        QCOMPARE(ReadFile(Folder(p) + "/first.txt").size(), 1572864);
        QVERIFY(Unsaved(p));
        // Confirmed: the row names the new file, and deleting it works.
        m_answers.Queue({1});
        Drop(p, {upper});
        QStringList names = RecordFixture::FolderNames(p.folder);
        QVERIFY(!names.contains("first.txt"));
        QCOMPARE(ReadFile(Folder(p) + "/First.txt"), QByteArray("new content"));
        QCOMPARE(RecordFixture::Column(list, 0).first(), QString("11 bytes | First.txt"));
        QCOMPARE(RecordPages::CellTag(list, 0, 0).toString(), QString("First.txt"));
        const int rows = list->rowCount();

        // The delete button follows the selection; Cancel keeps row and file.
        QVERIFY(!del->isEnabled());
        RecordPages::SelectRow(list, 0);
        QVERIFY(del->isEnabled());
        m_answers.Queue({2});
        del->click();
        QCOMPARE(list->rowCount(), rows);
        QVERIFY(QFile::exists(Folder(p) + "/First.txt"));
        QVERIFY(!del->isEnabled());
        RecordPages::SelectRow(list, 0);
        m_answers.Queue({1});
        del->click();
        QCOMPARE(list->rowCount(), rows - 1);
        QVERIFY(!QFile::exists(Folder(p) + "/First.txt"));
        QVERIFY(!del->isEnabled());

        // A copy that fails adds no row and says so (a folder stands where the file would go).
        m_answers.shown.clear();
        QVERIFY(QDir(Folder(p)).mkpath("report.pdf"));
        m_answers.Queue({1});
        Drop(p, {Source("report.pdf")});
        QCOMPARE(m_answers.shown.size(), 1);
        QCOMPARE(list->rowCount(), rows - 1);
        QVERIFY(QDir(Folder(p) + "/report.pdf").removeRecursively());

        // Pages 7 and 8 take no drop while the list is disabled; the add button's
        // dialog remembers its folder.
        if (p.page != 2) {
            list->setEnabled(false);
            Drop(p, {Source("late.txt")});
            QVERIFY(!RecordFixture::FolderNames(p.folder).contains("late.txt"));
            list->setEnabled(true);
        }
        QString asked;
        const QString chosen = Source("added.txt");
        EditorPanel::SetFileChooser([&asked, chosen](QWidget*, const QString& folder) {
            asked = folder;
            return chosen;
        });
        Control<BevelButton>(p, "BBAttachmentsAdd")->click();
        EditorPanel::SetFileChooser({});
        QVERIFY(RecordFixture::FolderNames(p.folder).contains("added.txt"));
        QCOMPARE(GetLastNativePath(), m_fixture.SourcePath());
    }

    // What the Templates and Scheduler pages list is what their save stores: a system
    // file is refused when it is staged, so no row vanishes once the record is saved and
    // shown again. The editors of both pages refuse it as well.
    void systemFilesAreRefused_data() {
        QTest::addColumn<PageCase>("p");
        for (const PageCase& p : Pages())
            if (p.page != 2) QTest::newRow(qPrintable(p.prefix)) << p;
    }
    void systemFilesAreRefused() {
        QFETCH(PageCase, p);
        const QByteArray kept = RecordFixture::Packed({{"kept.txt", 10}});
        MainPage name = MainPage::Start;
        QString key;
        if (p.page == 7) {
            QVERIFY(App().DBMailingTemplates.Exec("DELETE FROM Templates WHERE Label = 'Stored'"));
            QVERIFY(RecordFixture::AddTemplate("Stored", kept));
            QVERIFY(Window()->RefreshTabs({.templates = true}));
            name = MainPage::Templates;
            key = "Stored";
        } else {
            QVERIFY(App().DBScheduler.Exec("DELETE FROM Mailings"));
            QVERIFY(RecordFixture::AddList("News"));
            QVERIFY(RecordFixture::AddLanguage("English"));
            QVERIFY(RecordFixture::AddScheduled("stored", "24.12", kept));
            QVERIFY(Window()->RefreshTabs({.scheduler = true}));
            name = MainPage::Scheduler;
            key = "stored";
        }
        Window()->ShowPage(p.page - 1);
        QVERIFY(Window()->ShowRecord(name, key));
        auto* list = Control<Listbox>(p, "LBAttachments");

        const QString chosen = Source("_notes.txt");
        EditorPanel::SetFileChooser([chosen](QWidget*, const QString&) { return chosen; });
        m_answers.Queue({1});
        Control<BevelButton>(p, "BBAttachmentsAdd")->click();
        EditorPanel::SetFileChooser({});
        QTRY_VERIFY(m_answers.Done());
        QCOMPARE(m_answers.shown, QStringList{SayProject::WindowImportantInformationHeadline()});
        Drop(p, {Source("added.txt")});
        QStringList rows = RecordFixture::Column(list, 0);
        QCOMPARE(rows.size(), 2);
        // Shown again in name order (the size before it differs).
        std::sort(rows.begin(), rows.end(),
                  [](const QString& a, const QString& b) { return a.section(" | ", 1) < b.section(" | ", 1); });

        Control<BevelButton>(p, "BBUpdateRecord")->click();
        QTRY_COMPARE(Control<Label>(p, "STStatus")->text(), SayProject::StatusRecordUpdated());
        QVERIFY(Window()->ShowRecord(name, key));
        QCOMPARE(RecordFixture::Column(list, 0), rows);

        // The editor of the page.
        m_answers.shown.clear();
        EditorPanel* panel = nullptr;
        QString staging;
        if (p.page == 7) {
            panel = PageFixture::FreshEditor<WAddTemplate>()->Panel();
            staging = WAddTemplate::StagingFolder();
        } else {
            panel = PageFixture::FreshEditor<WAddScheduledMailing>()->Panel();
            staging = WAddScheduledMailing::StagingFolder();
        }
        m_answers.Queue({1});
        PageFixture::Drop(panel, {chosen});
        QTRY_VERIFY(m_answers.Done());
        QCOMPARE(m_answers.shown, QStringList{SayProject::WindowImportantInformationHeadline()});
        QCOMPARE(panel->members().attachments->rowCount(), 0);
        QVERIFY(QDir(staging).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
        QVERIFY(p.page == 7 ? PageFixture::CloseEditor<WAddTemplate>() : PageFixture::CloseEditor<WAddScheduledMailing>());
    }

    // The one template load of the Mailings page, the scheduler page and the
    // scheduled-mailing editor: a template that is gone or whose attachments cannot be
    // unpacked changes nothing of the form, clears the choice and is told; a good one
    // replaces subject, bodies and staged files, its system files staged without a row.
    void templateLoad_data() {
        QTest::addColumn<int>("form");
        QTest::newRow("mailings page") << 2;
        QTest::newRow("scheduler page") << 8;
        QTest::newRow("scheduled-mailing editor") << 30;
    }
    void templateLoad() {
        QFETCH(int, form);
        QVERIFY(App().DBMailingTemplates.Exec("DELETE FROM Templates"));
        QVERIFY(RecordFixture::AddTemplate("Damaged", QByteArray("this is no container")));
        QVERIFY(RecordFixture::AddTemplate("Gone"));
        QVERIFY(RecordFixture::AddTemplate(
            "Files", RecordFixture::Packed({{"offer.pdf", 1572864}, {"_notes.txt", 3}}), "Files subject"));

        struct {
            EditorPanel* panel;
            PopupMenu* templates;
            QString folder;  // under Workspace
            std::function<QString()> notice;
            bool noteShown = false;  // the notice is a note to answer
        } f;
        WAddScheduledMailing* editor = nullptr;
        if (form == 30) {
            editor = PageFixture::FreshEditor<WAddScheduledMailing>();
            f = {editor->Panel(), editor->ui().PMMailingTemplate, "NewScheduledMailing/Attachments",
                 [editor] { return editor->form().STStatus->text(); }};
        } else {
            const PageCase& p = Pages().at(form == 2 ? 0 : 2);
            Fresh(p);
            f = {Panel(p), Control<PopupMenu>(p, "PMMailingTemplate"), p.folder, {}, form == 2};
            if (form == 2) f.notice = [this] { return m_answers.shown.isEmpty() ? QString() : m_answers.shown.last(); };
            else f.notice = [this] { return ui().Tab8STStatus->text(); };
        }
        const EditorPanel::Members& m = f.panel->members();
        const auto choose = [&f](const QString& label) { f.templates->setCurrentIndex(f.templates->findText(label)); };
        QVERIFY(f.templates->findText("Files") >= 0);
        QVERIFY(App().DBMailingTemplates.Exec("DELETE FROM Templates WHERE Label = 'Gone'"));

        const QStringList aside = RecordFixture::FolderNames("Temporary");
        m.subject->setText("Mine");
        m.bodyText->setPlainText("Own text");
        PageFixture::Drop(f.panel, {Source("mine.txt")});
        const QStringList rows{"4 bytes | mine.txt"};
        QCOMPARE(RecordFixture::Column(m.attachments, 0), rows);

        for (const char* label : {"Damaged", "Gone"}) {
            const qsizetype errors = RecordFixture::ErrorLines().size();
            m_answers.shown.clear();
            m_answers.Queue(f.noteShown ? QList<int>{1, 1} : QList<int>{1});
            choose(label);
            QTRY_VERIFY(m_answers.Done());
            QCOMPARE(m_answers.shown.first(), SayProject::WindowConfirmActionHeadline());
            QCOMPARE(f.notice(), form == 2    ? QString("The template could not be loaded !")
                                 : form == 8 ? QString("The template could not be loaded.")
                                             : WAddScheduledMailing::SayTemplateNotLoaded());
            QCOMPARE(f.templates->currentIndex(), -1);
            QCOMPARE(m.subject->text(), QString("Mine"));
            QCOMPARE(m.bodyText->toPlainText(), QString("Own text"));
            QCOMPARE(m.bodyHtml->toPlainText(), QString());
            QCOMPARE(RecordFixture::Column(m.attachments, 0), rows);
            QCOMPARE(RecordFixture::FolderNames(f.folder), QStringList{"mine.txt"});
            QCOMPARE(RecordFixture::ErrorLines().size(), errors + 1);
        }

        if (!editor) Window()->DBStatus.insert(m.unsavedKey, false);
        m_answers.shown.clear();
        m_answers.Queue({1});
        choose("Files");
        QTRY_VERIFY(m_answers.Done());
        QCOMPARE(f.templates->currentText(), QString("Files"));
        QCOMPARE(m.subject->text(), QString("Files subject"));
        QCOMPARE(m.bodyText->toPlainText(), QString("Text body"));
        QCOMPARE(m.bodyHtml->toPlainText(), QString("<p>HTML</p>"));
        QCOMPARE(RecordFixture::Column(m.attachments, 0), QStringList{"1.50 MB | offer.pdf"});
        QCOMPARE(RecordFixture::FolderNames(f.folder), (QStringList{"_notes.txt", "offer.pdf"}));
        QVERIFY(!m.attachmentsDelete->isEnabled());
        QVERIFY(editor ? editor->FlagUnsavedModifications() : Window()->DBStatus.value(m.unsavedKey).toBool());
        // Nothing of the unpacking is left aside.
        QCOMPARE(RecordFixture::FolderNames("Temporary"), aside);
        if (editor) QVERIFY(PageFixture::CloseEditor<WAddScheduledMailing>());
    }

    // The exact menus of the three pages.
    void menus() {
        QStringList data = GetDataPlaceholders();
        QCOMPARE(data.size(), 28);
        data.removeAll("<.ListDescription>");
        const QStringList subjectA = data + QStringList{"-"};
        const QStringList subjectB = subjectA + QStringList{"<.ShowProfileLink>", "<.ShowProfileSubject>",
                                                            "<.DeleteProfileLink>", "<.DeleteProfileSubject>"};
        const QStringList body = GetDataPlaceholders() +
                                 QStringList{"-", "<.BasicProfileText>", "<.BasicProfileHTML>", "<.RemoveFromListLink>",
                                             "<.RemoveFromListSubject>", "<.ShowProfileLink>", "<.ShowProfileSubject>",
                                             "<.DeleteProfileLink>", "<.DeleteProfileSubject>", "-",
                                             "Conditional statement...", "-", "Text module: Remove from list"};
        for (const PageCase& p : Pages()) {
            QMenu subject, text, html;
            QVERIFY(Panel(p)->BuildSubjectMenu(&subject));
            QVERIFY(Panel(p)->BuildBodyMenu(&text));
            QVERIFY(Panel(p)->BuildBodyMenu(&html));
            QCOMPARE(Entries(subject), p.page == 8 ? subjectB : subjectA);
            QCOMPARE(Entries(text), body);
            QCOMPARE(Entries(html), body);
        }
    }

    // Choices replace the selection; the removal module in both forms; an assistant
    // closed without a block changes nothing; disabled fields on pages 7 and 8 ignore.
    void insertions() {
        const QString n = ValueForms::LineEnd();
        const QString plainModule = "Click on the following link to unsubscribe from this list:" + n + n +
                                    "<.RemoveFromListLink>" + n + n +
                                    "Alternatively, you may send an e-mail to <.SystemMailAccountAddress> and put the "
                                    "following line of text into its subject:" +
                                    n + n + "<.RemoveFromListSubject>" + n;
        const QString htmlModule =
            "<a href=\"<.RemoveFromListLink>\">Click here to get removed from this list !</a><br><br>Alternatively, you "
            "may send an e-mail to <.SystemMailAccountAddress> and put the following line of text into its "
            "subject:<br><br><.RemoveFromListSubject><br>";
        for (const PageCase& p : Pages()) {
            Fresh(p);
            auto* subject = Control<TextField>(p, "TFSubject") ? Control<TextField>(p, "TFSubject")
                                                                : Control<TextField>(p, "TFRecordSubject");
            auto* text = Control<MyTextArea>(p, "TAMessageBodyText");
            auto* html = Control<MyTextArea>(p, "TAMessageBodyHTML");
            QAction first("<.FirstName>"), removal(SayProject::ListRemovalModule()),
                assistant(SayProject::ConditionalStatementsTool());

            subject->setText("Hello NAME!");
            subject->setSelection(6, 4);
            Panel(p)->SubjectChosen(&first);
            QCOMPARE(subject->text(), QString("Hello <.FirstName>!"));
            QVERIFY(Unsaved(p));

            text->setPlainText("A WORD here");
            QTextCursor c = text->textCursor();
            c.setPosition(2);
            c.setPosition(6, QTextCursor::KeepAnchor);
            text->setTextCursor(c);
            Panel(p)->BodyChosen(text, &removal);
            QCOMPARE(text->toPlainText(), "A " + plainModule + " here");

            html->setPlainText("<p>X</p>");
            html->selectAll();
            Panel(p)->BodyChosen(html, &removal);
            QCOMPARE(html->toPlainText(), htmlModule);

            // Closed without a block: the selection stays.
            html->setPlainText("keep me");
            html->selectAll();
            m_answers.Queue({1});
            Panel(p)->BodyChosen(html, &assistant);
            QCOMPARE(m_answers.shown, QStringList{"assistant"});
            m_answers.shown.clear();
            QCOMPARE(html->toPlainText(), QString("keep me"));

            if (p.page != 2) {
                Fresh(p, false);
                QVERIFY(!text->isEnabled());
                Panel(p)->BodyChosen(text, &first);
                Panel(p)->SubjectChosen(&first);
                QCOMPARE(text->toPlainText(), QString());
                QCOMPARE(subject->text(), QString());
            }
        }
    }

    // The tag snippets, replacing the selection, and the font spans.
    void formatBar() {
        const QString n = ValueForms::LineEnd();
        QCOMPARE(FormatBarMenus::TagEntries(), (QStringList{"<br>", "<img>", "<a>", "<div>", "<table>", "<span>", "<p>",
                                                            "<ul>", "<ol>", "<h1>", "<h2>", "<h3>", "<hr>"}));
        QCOMPARE(FormatBarMenus::TagSnippet(1), "<img src = \"...\" height=... width=... border=... alt=\"...\">" + n);
        QCOMPARE(FormatBarMenus::TagSnippet(3), "<div style = \"...\">...</div>" + n);
        QCOMPARE(FormatBarMenus::TagSnippet(5), "<span style=\"...\">...</span>" + n);
        QCOMPARE(FormatBarMenus::TagSnippet(8), "<ol>" + n + "<li>...</li>" + n + "</ol>" + n);
        QCOMPARE(FormatBarMenus::TagSnippet(13), QString());
        QCOMPARE(FormatBarMenus::FontSpan("Trebuchet MS"),
                 "<span style=\"font-family:Trebuchet MS; font-size:12px; \">...</span>" + n);
        QCOMPARE(FormatBarMenus::FontEntries({"DejaVu Sans", "Times New Roman", "courier", "Times", "Courier New",
                                              "Times", "Arial"}),
                 (QStringList{"Arial", "courier", "Courier New", "Times", "Times New Roman"}));
        QCOMPARE(FormatBarMenus::FontEntries({"DejaVu Sans", "Liberation Serif"}), QStringList());

        const PageCase& p = Pages().at(0);
        Fresh(p);
        auto* html = Control<MyTextArea>(p, "TAMessageBodyHTML");
        auto* tags = Control<BevelButton>(p, "BBFormatHTMLMenu");
        QCOMPARE(tags->menu()->actions().size(), 13);
        html->setPlainText("one WORD two");
        QTextCursor c = html->textCursor();
        c.setPosition(4);
        c.setPosition(8, QTextCursor::KeepAnchor);
        html->setTextCursor(c);
        tags->menu()->actions().at(4)->trigger();
        QCOMPARE(html->toPlainText(), "one <table>" + n + "<tr>" + n + "<th>...</th>" + n + "</tr>" + n + "<tr>" + n +
                                          "<td>...</td>" + n + "</tr>" + n + "</table>" + n + " two");
        QVERIFY(Unsaved(p));
        html->setPlainText("end");
        html->moveCursor(QTextCursor::End);
        Control<BevelButton>(p, "BBFormatHTMLMenu")->menu()->actions().at(0)->trigger();
        QCOMPARE(html->toPlainText(), "end<br>" + n);
        const QList<QAction*> fonts = Control<BevelButton>(p, "BBFormatFonts")->menu()->actions();
        QCOMPARE(fonts.size(), FormatBarMenus::FontEntries(QFontDatabase::families()).size());
    }

    // The panel switch: the bar follows the HTML page on page 2 always, on pages 7 and 8
    // only while the form is enabled; the assistant stays off without its editor.
    void panelSwitch() {
        for (const PageCase& p : Pages()) {
            for (bool enabled : {false, true}) {
                if (p.page == 2 && !enabled) continue;
                Fresh(p, enabled);
                auto* panel = Control<TabPanel>(p, "TPMailBodies");
                auto* structure = Control<BevelButton>(p, "BBFormatHTMLStructure");
                auto* label = Control<Label>(p, "STLayoutHTML");
                panel->setCurrentIndex(1);
                panel->setCurrentIndex(0);  // the text page switches the bar off in every case
                QVERIFY(!structure->isEnabled());
                QCOMPARE(label->palette().color(QPalette::WindowText), QColor(160, 160, 160));
                panel->setCurrentIndex(1);
                QCOMPARE(structure->isEnabled(), enabled);
                QVERIFY(!Control<BevelButton>(p, "BBFormatHTMLMailingAssistant")->isEnabled());
                if (enabled) QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 0));
                panel->setCurrentIndex(0);
                QVERIFY(!structure->isEnabled());
                QCOMPARE(label->palette().color(QPalette::WindowText), QColor(160, 160, 160));
            }
        }
    }

    // The preview shows plain quotes and full stops; the fields keep their characters.
    // The assistant button disables itself until the editor it opened closes.
    void previewAndAssistant() {
        const PageCase& p = Pages().at(0);
        Fresh(p);
        const QString subject = QString::fromUtf8("\u201CNews\u201D \u2026");
        Window()->ui().Tab2TFSubject->setText(subject);
        Window()->ui().Tab2TAMessageBodyHTML->setPlainText(QString::fromUtf8("<p>It\u2019s here</p>"));
        Window()->DBStatus.insert(p.unsavedKey, false);
        Window()->ui().Tab2TPMailBodies->setCurrentIndex(1);
        Window()->ui().Tab2BBPreviewHTML->click();
        WPreviewHTML* preview = WPreviewHTML::instance();
        QVERIFY(preview->isVisible());
        QCOMPARE(preview->ui().TFSubject->text(), QString("\"News\" ..."));
        QCOMPARE(Window()->ui().Tab2TFSubject->text(), subject);
        QVERIFY(!Unsaved(p));
        preview->close();

        std::optional<MailingForm> origin;
        std::function<void()> closed;
        EditorPanel::SetAssistantOpener([&](MailingForm o, std::function<void()> c) {
            origin = o;
            closed = std::move(c);
        });
        auto* assistant = Window()->ui().Tab2BBFormatHTMLMailingAssistant;
        Window()->ui().Tab2TPMailBodies->setCurrentIndex(0);
        Window()->ui().Tab2TPMailBodies->setCurrentIndex(1);
        QVERIFY(assistant->isEnabled());
        assistant->click();
        QVERIFY(origin == MailingForm::MailingsPage);
        QVERIFY(!assistant->isEnabled());
        closed();
        QVERIFY(assistant->isEnabled());
        EditorPanel::SetAssistantOpener({});
        Window()->ui().Tab2TPMailBodies->setCurrentIndex(0);
    }

    // Every text change of the nine fields marks its page; the hints.
    void changesAndHints() {
        for (const PageCase& p : Pages()) {
            Fresh(p);
            for (const char* name : {"TAMessageBodyText", "TAMessageBodyHTML"}) {
                Window()->DBStatus.insert(p.unsavedKey, false);
                QTest::keyClicks(Control<MyTextArea>(p, name), "x");
                QVERIFY2(Unsaved(p), name);
            }
            // The subject field, whatever the page names it.
            Window()->DBStatus.insert(p.unsavedKey, false);
            QTest::keyClicks(Control<TextField>(p, p.page == 2 ? "TFSubject" : "TFRecordSubject"), "s");
            QVERIFY(Unsaved(p));
            // Choosing an attachment row is no edit on a page; the delete button follows it.
            Drop(p, {Source("chosen.txt")});
            Window()->DBStatus.insert(p.unsavedKey, false);
            Control<Listbox>(p, "LBAttachments")->selectRow(0);
            QVERIFY(Control<BevelButton>(p, "BBAttachmentsDelete")->isEnabled());
            QVERIFY(!Unsaved(p));
            auto* status = Control<Label>(p, "STStatus");
            status->setText("before");
            Panel(p)->FieldHintEnter();
            // Pages 7 and 8 show the hint only while a record is selected (none here).
            QCOMPARE(status->text(), p.page == 2 ? WMainTexts::SayInfoTextEditField() : QString("before"));
            Panel(p)->FieldHintExit();
            QCOMPARE(status->text(), p.page == 2 ? QString() : QString("before"));
            Panel(p)->AttachmentHintEnter();
            // The hint's "drag && drop" shows with one ampersand, as a label shows a caption.
            QCOMPARE(status->text(), QString(p.page == 2 ? "Use buttons or drag & drop files."
                                                         : "Use buttons to add or delete files, drag & drop supported."));
            QCOMPARE(status->palette().color(QPalette::WindowText), QColor(96, 96, 96));
            Panel(p)->AttachmentHintExit();
            QCOMPARE(status->text(), QString());
        }
        Window()->DBStatus.insert("UnsavedActionsTabMailing", false);
        QTest::keyClicks(Window()->ui().Tab2TFSubject, "s");
        QVERIFY(Window()->DBStatus.value("UnsavedActionsTabMailing").toBool());
    }
};

QTEST_MAIN(EditorPanelTest)
#include "editor_panel_test.moc"
