// The HTML mailing editor opened from the template editor or the scheduled-mailing editor,
// whose window the user then closes, on the real windows and files: "Create mailing" tells
// that the window the page was for has been closed, writes nothing anywhere and makes no
// editor anew, and the HTML editor stays open with its page, which is then still saved as
// a project file.
#include "htmleditor/PageDocument.h"
#include "htmleditor/ProjectFile.h"
#include "htmleditorwindows/EditorTexts.h"
#include "htmleditorwindows/WCreateHTMLMailing.h"
#include "mainwindow/MailingsHandOver.h"
#include "pages/scheduler/WAddScheduledMailing.h"
#include "pages/templates/WAddTemplate.h"
#include "support/PageFixture.h"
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

// The HTML editor opened since the list before was taken.
WCreateHTMLMailing* NewEditor(const QList<WCreateHTMLMailing*>& before) {
    for (WCreateHTMLMailing* editor : WCreateHTMLMailing::OpenEditors())
        if (!before.contains(editor)) return editor;
    return nullptr;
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
        BevelButton* assistant = form->form().BBFormatHTMLMailingAssistant;
        QVERIFY(assistant->isEnabled());
        const QList<WCreateHTMLMailing*> before = WCreateHTMLMailing::OpenEditors();
        assistant->click();
        QPointer<WCreateHTMLMailing> editor = NewEditor(before);
        QVERIFY(editor);
        PageDocument::AppendElement(editor->PageContents, PageDocument::NewElement(PageDocument::Source, 1));
        editor->AcceptChange();
        editor->FlagRecordSaved = true;  // no save question first
        QTRY_VERIFY(editor->ui().BBCreateMailing->isEnabled());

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
};

QTEST_MAIN(AssistantOpenerClosedTest)
#include "assistant_opener_closed_test.moc"
