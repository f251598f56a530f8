// The HTML mailing editor opened from the template editor or the scheduled-mailing editor,
// whose window the user then closes, on the real windows and files: "Create mailing" tells
// that the window the page was for has been closed, writes nothing anywhere and makes no
// editor anew, and the HTML editor stays open with its page, which is then still saved as
// a project file. Opened from the templates or scheduler page, it hands its page only to
// the record it was begun for: once the page's form shows another one (that record
// deleted, or another chosen), it tells so and writes nothing; a record saved under a new
// label is still the one.
#include "htmleditor/PageDocument.h"
#include "htmleditor/PageGeneration.h"
#include "htmleditor/ProjectFile.h"
#include "htmleditorwindows/EditorTexts.h"
#include "htmleditorwindows/WCreateHTMLMailing.h"
#include "mainwindow/MailingsHandOver.h"
#include "pages/scheduler/SchedulerPage.h"
#include "pages/scheduler/WAddScheduledMailing.h"
#include "pages/templates/TemplatesPage.h"
#include "pages/templates/WAddTemplate.h"
#include "support/PageFixture.h"
#include "support/TestTime.h"
#include "texts/SayProject.h"

#include <QPointer>
#include <QtTest>

#include <functional>

namespace {
// One kind of form editor: a fresh one shown, and whether one is open now.
struct Kind {
    const char* name;
    std::function<MailingEditorWindow*()> open;
    std::function<bool()> isOpen;
};

const QList<Kind>& Kinds() {
    static const QList<Kind> kinds = {
        {"template editor", [] { return PageFixture::FreshEditor<WAddTemplate>(); }, [] { return WAddTemplate::IfOpen() != nullptr; }},
        {"scheduled-mailing editor", [] { return PageFixture::FreshEditor<WAddScheduledMailing>(); },
         [] { return WAddScheduledMailing::IfOpen() != nullptr; }},
    };
    return kinds;
}

// A page's form with the assistant: its record list, bodies and fields.
struct PageForm {
    Listbox* list;
    TabPanel* bodies;
    BevelButton* assistant;
    TextField* subject;
    MyTextArea* html;
    MyTextArea* text;
    Label* status;
};

// The HTML editor opened since the list before was taken.
WCreateHTMLMailing* NewEditor(const QList<WCreateHTMLMailing*>& before) {
    for (WCreateHTMLMailing* editor : WCreateHTMLMailing::OpenEditors())
        if (!before.contains(editor)) return editor;
    return nullptr;
}

// The HTML editor that the form's assistant button opens, with a page of one element,
// saved (no save question first) and ready to be handed over; nullptr when it is not.
WCreateHTMLMailing* EditorWithAPage(BevelButton* assistant) {
    if (!assistant->isEnabled()) return nullptr;
    const QList<WCreateHTMLMailing*> before = WCreateHTMLMailing::OpenEditors();
    assistant->click();
    WCreateHTMLMailing* editor = NewEditor(before);
    if (!editor) return nullptr;
    PageDocument::AppendElement(editor->PageContents, PageDocument::NewElement(PageDocument::Source, 1));
    editor->AcceptChange();
    editor->FlagRecordSaved = true;
    return QTest::qWaitFor([editor] { return editor->ui().BBCreateMailing->isEnabled(); }, TestBudget(10000))
               ? editor
               : nullptr;
}
}  // namespace

class AssistantOpenerClosedTest : public PageTest {
    Q_OBJECT
    QString m_project;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.Open());
        // The message editor panels open the HTML editor as the program has them do.
        MailingsHandOver::Install();
        WCreateHTMLMailing::SetFileChooser(
            [this](QWidget*, bool, const QString&, const QString&, const QString&) { return m_project; });
    }
    void cleanup() {
        App().DataExchange.insert(QStringLiteral("ForcedQuit"), true);
        for (WCreateHTMLMailing* editor : WCreateHTMLMailing::OpenEditors()) editor->close();
        PageFixture::CloseEditor<WAddTemplate>();
        PageFixture::CloseEditor<WAddScheduledMailing>();
        App().DataExchange.remove(QStringLiteral("ForcedQuit"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(m_fixture.Settle(false));
    }

    void toldAndThePageStays_data() {
        QTest::addColumn<int>("kind");
        for (int kind = 0; kind < Kinds().size(); ++kind) QTest::addRow("%s", Kinds()[kind].name) << kind;
    }
    void toldAndThePageStays() {
        QFETCH(int, kind);
        const Kind& k = Kinds()[kind];
        MailingEditorWindow* form = k.open();
        QVERIFY(QTest::qWaitForWindowExposed(form));
        form->form().TPMailBodies->setCurrentIndex(1);  // the HTML body, where the assistant works
        QPointer<WCreateHTMLMailing> editor = EditorWithAPage(form->form().BBFormatHTMLMailingAssistant);
        QVERIFY(editor);

        // The form closed by the user, nothing typed in it: it asks nothing and goes.
        QVERIFY(form->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!k.isOpen());

        m_answers.Queue({1});
        editor->ui().BBCreateMailing->click();
        QTRY_VERIFY(m_answers.Done());
        QCOMPARE(m_answers.shown, QStringList{EditorTexts::SayFormClosedHeadline()});
        // Nothing was written anywhere: no form of the kind came back to take the page.
        QVERIFY(!k.isOpen());
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(PageDocument::TotalElements(editor->PageContents), 1);
        QVERIFY(editor->ui().BBCreateMailing->isEnabled());

        // The page is still there to be saved as a project file.
        m_project = m_fixture.SourcePath(QStringLiteral("kept%1.project").arg(kind));
        QVERIFY(editor->SaveDocument());
        QVariantMap saved;
        ProjectFile::Failure failure;
        QVERIFY2(ProjectFile::Load(m_project, &saved, &failure), qPrintable(failure.message));
        QCOMPARE(PageDocument::TotalElements(saved), 1);
    }

    void pageRecordGoneOrStill_data() {
        QTest::addColumn<bool>("templates");
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("handed");
        QTest::newRow("template deleted, the next one shown") << true << "delete" << false;
        QTest::newRow("another template chosen") << true << "choose" << false;
        QTest::newRow("another scheduled mailing chosen") << false << "choose" << false;
        QTest::newRow("template saved under a new label") << true << "rename" << true;
        QTest::newRow("template chosen again") << true << "choose again" << true;
    }
    void pageRecordGoneOrStill() {
        QFETCH(bool, templates);
        QFETCH(QString, how);
        QFETCH(bool, handed);
        const WMainControls& c = ui();
        const PageForm form = templates ? PageForm{c.Tab7LBRecords, c.Tab7TPMailBodies, c.Tab7BBFormatHTMLMailingAssistant,
                                                   c.Tab7TFRecordSubject, c.Tab7TAMessageBodyHTML, c.Tab7TAMessageBodyText,
                                                   c.Tab7STStatus}
                                        : PageForm{c.Tab8LBRecords, c.Tab8TPMailBodies, c.Tab8BBFormatHTMLMailingAssistant,
                                                   c.Tab8TFRecordSubject, c.Tab8TAMessageBodyHTML, c.Tab8TAMessageBodyText,
                                                   c.Tab8STStatus};
        // Two records, the first (the page's opener) shown; in the list's order NewsletterDE
        // comes first, so the one the deletion shows next is the other.
        QVERIFY(App().DBMailingTemplates.Exec("DELETE FROM Templates"));
        QVERIFY(App().DBScheduler.Exec("DELETE FROM Mailings"));
        QVERIFY(RecordFixture::AddTemplate("NewsletterDE", QStringLiteral("None"), "Deutscher Betreff"));
        QVERIFY(RecordFixture::AddTemplate("NewsletterEN", QStringLiteral("None"), "English subject"));
        QVERIFY(RecordFixture::AddScheduled("S1", "24.12"));
        QVERIFY(RecordFixture::AddScheduled("S2", "5"));
        const QString opener = templates ? "NewsletterEN" : "S1";
        const QString other = templates ? "NewsletterDE" : "S2";
        if (templates) ShowOnPage<TemplatesPage>(opener);
        else ShowOnPage<SchedulerPage>(opener);
        RecordPage* page = templates ? static_cast<RecordPage*>(m_fixture.Page<TemplatesPage>())
                                     : m_fixture.Page<SchedulerPage>();
        const auto show = [&](const QString& key) {
            RecordPages::SelectRow(form.list, page->RowOfKey(key));
            QVERIFY(Window()->ShowRecord(page->PageId(), key));
        };
        Window()->ShowPage(int(page->PageId()));
        form.bodies->setCurrentIndex(1);
        QPointer<WCreateHTMLMailing> editor = EditorWithAPage(form.assistant);
        QVERIFY(editor);
        const PageGeneration::GeneratedPage expected = PageGeneration::GeneratePage(editor->PageContents);

        if (how == "delete") {
            m_answers.Queue({1});
            c.Tab7BBDeleteRecord->click();
            QTRY_VERIFY(m_answers.Done());
            QTRY_COMPARE(form.status->text(), SayProject::StatusRecordDeleted());
            m_answers.shown.clear();
        } else if (how.startsWith("choose")) {
            show(other);
            if (how == "choose again") show(opener);
        } else {
            c.Tab7TFRecordLabel->setText("NewsletterEN2");
            c.Tab7BBUpdateRecord->click();
            QTRY_COMPARE(form.status->text(), SayProject::StatusRecordUpdated());
        }
        const QString shownSubject = form.subject->text();
        const QString shownText = form.text->toPlainText();

        // Handed over: the body's question and the transcript's, both answered yes.
        m_answers.Queue(handed ? QList<int>{1, 1} : QList<int>{1});
        editor->ui().BBCreateMailing->click();
        QTRY_VERIFY(m_answers.Done());
        if (handed) {
            QCOMPARE(m_answers.shown, QStringList({SayProject::WindowConfirmActionHeadline(),
                                                   SayProject::WindowConfirmUseTranscriptedTextBodyHeadline()}));
            QCOMPARE(form.html->toPlainText(), expected.page);
            QCOMPARE(form.text->toPlainText(), expected.transcript);
            QTRY_VERIFY(!editor || !editor->isVisible());
            return;
        }
        // The form shows the other record, as stored: nothing of the page went into it.
        QCOMPARE(m_answers.shown, QStringList{EditorTexts::SayRecordGoneHeadline()});
        QCOMPARE(Window()->DBStatus.value(page->KeyField()).toString(), other);
        QCOMPARE(form.html->toPlainText(), QString("<p>HTML</p>"));
        QCOMPARE(form.text->toPlainText(), shownText);
        QCOMPARE(form.subject->text(), shownSubject);
        QVERIFY(!Window()->DBStatus.value(page->UnsavedFlag()).toBool());
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(PageDocument::TotalElements(editor->PageContents), 1);
        QVERIFY(editor->ui().BBCreateMailing->isEnabled());
    }
};

QTEST_MAIN(AssistantOpenerClosedTest)
#include "assistant_opener_closed_test.moc"
