// A question that goes without an answer changes nothing: closed by Escape or the window
// manager's close box, or ended by a quit without questions (the termination request ends every
// event loop, so an open question returns unanswered). Each row opens one of the
// program's questions before something is deleted, replaced, reloaded or dropped, on the
// real main window with its encrypted files, and leaves it unanswered.
#include "dialogs/WAddUserProfile.h"
#include "dialogs/WReplaceLanguage.h"
#include "pages/EditorPanel.h"
#include "pages/archive/ArchivePage.h"
#include "pages/languages/LanguagesPage.h"
#include "pages/mailinglists/MailingListsPage.h"
#include "pages/scheduler/SchedulerPage.h"
#include "pages/templates/TemplatesPage.h"
#include "pages/userprofiles/UserProfilesPage.h"
#include "codecs/PackedAttachments.h"
#include "support/PageFixture.h"
#include "support/UnansweredQuestions.h"
#include "support/ProfileRowsByHand.h"

#include <QItemSelectionModel>
#include <QtTest>

#include <functional>

namespace {
using UnansweredQuestions::Way;

// The table name is joined in as text, since SQL cannot bind a table name; the callers pass
// literals. A value that is not a number reads as 0 and so fails the comparisons with 2.
int Count(Database& db, const char* table) {
    return db.SelectValue(QStringLiteral("SELECT count(*) FROM ") + QLatin1String(table)).toInt();
}

// The old selection is cleared first, so exactly one row is marked afterwards. Rows widens the
// index of column 0 to the whole row.
void Mark(QTableView* list, int row) {
    list->clearSelection();
    list->selectionModel()->select(list->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// One subscription to News, ended by a bar. Rows that store it can tell from the unchanged text
// that neither the list's removal nor the task touched the profile.
const QString kSubscribed = QStringLiteral("News,OK,2024-03-01 09:15:00|");
}  // namespace

// Lets a Way travel in a QVariant, which addColumn and QFETCH need for the "way" column.
Q_DECLARE_METATYPE(UnansweredQuestions::Way)

class UnansweredQuestionsTest : public PageTest {
    Q_OBJECT

    // One question: what is there before, what asks, and whether everything is as before.
    struct Case {
        // First half of the row's name; the way of leaving the question follows after a comma.
        const char* name;
        // Runs before an answer is queued, so it must not raise a question itself. A failed
        // QVERIFY in it leaves this function alone, not the test.
        std::function<void(UnansweredQuestionsTest&)> prepare;
        // Runs with the answer already queued. It may return before the question has come up, as
        // the test waits for the answer to be used.
        std::function<void(UnansweredQuestionsTest&)> ask;
        // Runs once the question is gone. A window the row opened has to be closed here, or it
        // would still stand in the next row.
        std::function<void(UnansweredQuestionsTest&)> check;
    };

    // Gives the lambdas of the static functions, which have no object but their argument t, a way
    // to the fixture's pages.
    template <class P>
    P* Page() const {
        return m_fixture.Page<P>();
    }
    // The lists page's task of the menu row on News, which one profile with these
    // subscriptions keeps.
    static Case ListTask(const char* name, MailingListsPage::Task row, const QString& subscriptions) {
        // The subscriptions are captured by value, because the case is kept in a static vector and
        // outlives this call. The two callers start from opposite states: subscribing starts from
        // no subscription, unsubscribing from one to News, so in both a task that went on would
        // change the text.
        return {name,
                [subscriptions](UnansweredQuestionsTest& t) {
                    QVERIFY(RecordFixture::AddList("News") && RecordFixture::AddList("Offers"));
                    QVERIFY(RecordFixture::AddProfile("a@example.org", subscriptions));
                    t.ShowOnPage<MailingListsPage>("News");
                },
                [row](UnansweredQuestionsTest& t) { t.Page<MailingListsPage>()->ExecuteTab4BBTasks(row); },
                [subscriptions](UnansweredQuestionsTest& t) {
                    // The comparison waits until no task runs and the button is usable again; a
                    // task started by mistake could otherwise write after the check had passed.
                    QTRY_VERIFY(!t.Page<MailingListsPage>()->TaskRunning() && t.ui().Tab4BBTasks->isEnabled());
                    QCOMPARE(App().DBUserProfiles.SelectValue("SELECT SubscribedLists FROM UserProfiles").toString(),
                             subscriptions);
                }};
    }
    // An empty name gives the staging folder itself, which is how the rows below empty it.
    QString Staged(const QString& name) const { return Paths::Workspace() + QStringLiteral("/NewMailing/Attachments/") + name; }
    EditorPanel* MailingPanel() const { return Window()->PageObject(2)->findChild<EditorPanel*>("Tab2EditorPanel"); }

    // Built on the first call and kept, so the index in a data row names the same case when the
    // test runs. The cases capture no test object; they get it as t.
    static const std::vector<Case>& Cases() {
        static const std::vector<Case> cases = {
            {"delete marked user profiles",
             [](UnansweredQuestionsTest& t) {
                 // Two profiles with one marked: a deletion of the marked one would leave 1 and a
                 // deletion of both 0, so a count of 2 rules out either.
                 QVERIFY(RecordFixture::AddProfile("a@example.org") && RecordFixture::AddProfile("b@example.org"));
                 t.RefreshEveryPage();
                 Mark(t.ui().Tab3LBRecords, 0);
             },
             [](UnansweredQuestionsTest& t) { QVERIFY(!t.Page<UserProfilesPage>()->DeleteUserProfileRecords()); },
             [](UnansweredQuestionsTest& t) {
                 QCOMPARE(Count(App().DBUserProfiles, "UserProfiles"), 2);
                 // The list is checked beside the table, since a row could vanish from the view
                 // while its record stays.
                 QCOMPARE(t.ui().Tab3LBRecords->model()->rowCount(), 2);
             }},
            {"delete a mailing list",
             [](UnansweredQuestionsTest& t) {
                 QVERIFY(RecordFixture::AddList("News") && RecordFixture::AddList("Offers"));
                 // The profile subscribes to the list in question, so the check can also see
                 // whether the deletion reached into the profiles.
                 QVERIFY(RecordFixture::AddProfile("a@example.org", kSubscribed));
                 t.ShowOnPage<MailingListsPage>("News");
             },
             [](UnansweredQuestionsTest& t) { QVERIFY(!t.Page<MailingListsPage>()->DeleteListRecord()); },
             [](UnansweredQuestionsTest&) {
                 QCOMPARE(Count(App().DBMailingLists, "Lists"), 2);
                 QCOMPARE(App().DBUserProfiles.SelectValue("SELECT SubscribedLists FROM UserProfiles").toString(), kSubscribed);
             }},
            {"delete a language",
             [](UnansweredQuestionsTest& t) {
                 QVERIFY(RecordFixture::AddLanguage("English", true) && RecordFixture::AddLanguage("German"));
                 t.ShowOnPage<LanguagesPage>("English");
             },
             [](UnansweredQuestionsTest& t) {
                 // A deletion that went on would ask for the replacement language next:
                 // cancelled here, so that the row fails instead of waiting.
                 bool replacementAsked = false;
                 // Declared after the flag and so destroyed before it: the timer cannot fire into
                 // a flag that no longer exists. It ticks inside the event loop of the open
                 // question, while DeleteLanguageRecord has not returned yet.
                 QTimer watch;
                 QObject::connect(&watch, &QTimer::timeout, [&replacementAsked] {
                     for (QWidget* w : QApplication::topLevelWidgets())
                         if (auto* replace = qobject_cast<WReplaceLanguage*>(w); replace && replace->isVisible()) {
                             replacementAsked = true;
                             replace->ui().BBAction2->click();
                         }
                 });
                 watch.start(20);
                 QVERIFY(!t.Page<LanguagesPage>()->DeleteLanguageRecord());
                 QVERIFY(!replacementAsked);
             },
             [](UnansweredQuestionsTest&) { QCOMPARE(Count(App().DBMailingLanguages, "Languages"), 2); }},
            {"delete a template",
             [](UnansweredQuestionsTest& t) {
                 QVERIFY(RecordFixture::AddTemplate("One") && RecordFixture::AddTemplate("Two"));
                 t.ShowOnPage<TemplatesPage>("One");
             },
             [](UnansweredQuestionsTest& t) { QVERIFY(!t.Page<TemplatesPage>()->DeleteTemplateRecord()); },
             [](UnansweredQuestionsTest&) { QCOMPARE(Count(App().DBMailingTemplates, "Templates"), 2); }},
            {"delete a scheduled mailing",
             [](UnansweredQuestionsTest& t) {
                 QVERIFY(RecordFixture::AddList("News"));
                 QVERIFY(RecordFixture::AddLanguage("English", true));
                 QVERIFY(RecordFixture::AddScheduled("S1", "1") && RecordFixture::AddScheduled("S2", "2"));
                 t.ShowOnPage<SchedulerPage>("S1");
             },
             [](UnansweredQuestionsTest& t) { QVERIFY(!t.Page<SchedulerPage>()->DeleteScheduledMailingRecord()); },
             [](UnansweredQuestionsTest&) { QCOMPARE(Count(App().DBScheduler, "Mailings"), 2); }},
            {"delete marked archive records",
             [](UnansweredQuestionsTest& t) {
                 QVERIFY(RecordFixture::AddArchive("A1", "OK", "USER") && RecordFixture::AddArchive("A2", "OK", "USER"));
                 t.RefreshEveryPage();
                 Mark(t.ui().Tab5LBRecords, 0);
             },
             [](UnansweredQuestionsTest& t) { QVERIFY(!t.Page<ArchivePage>()->DeleteArchiveRecords()); },
             [](UnansweredQuestionsTest&) { QCOMPARE(Count(App().DBMailArchive, "Archive"), 2); }},
            ListTask("subscribe every profile to a list", MailingListsPage::Task::SubscribeAll, QString()),
            ListTask("remove a list from every profile", MailingListsPage::Task::UnsubscribeAll, kSubscribed),
            {"reload a list over its edited form",
             [](UnansweredQuestionsTest& t) {
                 // The stored text differs from the one typed below, so the check can tell a
                 // reloaded form from an untouched one.
                 QVERIFY(RecordFixture::AddList("News", "Stored") && RecordFixture::AddList("Offers"));
                 t.ShowOnPage<MailingListsPage>("News");
                 t.ui().Tab4TAListDescription->setPlainText("Typed");
                 // click() on a disabled button does nothing, so without this wait the question
                 // might never come up.
                 QTRY_VERIFY(t.ui().Tab4BBResetRecord->isEnabled());
             },
             [](UnansweredQuestionsTest& t) { t.ui().Tab4BBResetRecord->click(); },
             [](UnansweredQuestionsTest& t) {
                 QCOMPARE(t.ui().Tab4TAListDescription->toPlainText(), QString("Typed"));
                 // The form must also still count as edited, not just keep its text.
                 QVERIFY(t.Window()->DBStatus.value("UnsavedActionsTabLists").toBool());
             }},
            {"delete a staged attachment",
             [](UnansweredQuestionsTest& t) {
                 // init() empties database tables, not the form or the staging folder. Both are
                 // cleared here, so that the dropped file is the sole attachment and sits in row
                 // 0.
                 QVERIFY(t.Window()->ResetTabForm(MainPage::Mailings, RecordPages::FormReset::Complete));
                 QVERIFY(PackedAttachments::EmptyFolder(t.Staged(QString())));
                 PageFixture::Drop(t.MailingPanel(), {t.m_fixture.SourceFile("report.txt", "kept")});
                 QVERIFY(QFile::exists(t.Staged("report.txt")));
                 RecordPages::SelectRow(t.ui().Tab2LBAttachments, 0);
             },
             [](UnansweredQuestionsTest& t) { t.ui().Tab2BBAttachmentsDelete->click(); },
             [](UnansweredQuestionsTest& t) {
                 // The content is compared, which also catches a file emptied or written anew
                 // under the same name.
                 QCOMPARE(ReadFile(t.Staged("report.txt")), QByteArray("kept"));
                 QCOMPARE(t.ui().Tab2LBAttachments->rowCount(), 1);
             }},
            {"replace a staged attachment",
             [](UnansweredQuestionsTest& t) {
                 QVERIFY(t.Window()->ResetTabForm(MainPage::Mailings, RecordPages::FormReset::Complete));
                 QVERIFY(PackedAttachments::EmptyFolder(t.Staged(QString())));
                 PageFixture::Drop(t.MailingPanel(), {t.m_fixture.SourceFile("report.txt", "kept")});
                 QVERIFY(QFile::exists(t.Staged("report.txt")));
             },
             [](UnansweredQuestionsTest& t) {
                 // This name differs from the staged one in letter case alone, and the row still
                 // expects a question: the match ignores case. The check then looks for both
                 // spellings.
                 PageFixture::Drop(t.MailingPanel(), {t.m_fixture.SourceFile("Report.txt", "replacement")});
             },
             [](UnansweredQuestionsTest& t) {
                 QCOMPARE(ReadFile(t.Staged("report.txt")), QByteArray("kept"));
                 QVERIFY(!QFile::exists(t.Staged("Report.txt")));
             }},
            {"close the add-subscriber window over typed input",
             [](UnansweredQuestionsTest&) {
                 WAddUserProfile* window = WAddUserProfile::instance();
                 window->ShowWindow();
                 QVERIFY(QTest::qWaitForWindowExposed(window));
                 window->ui().TFRecordEMail->setText("typed@example.org");
                 // Typing has to have set this flag, on which the question at closing depends; the
                 // check clears it to close without one.
                 QVERIFY(window->FlagUnsavedModifications);
             },
             [](UnansweredQuestionsTest&) { WAddUserProfile::instance()->close(); },
             [](UnansweredQuestionsTest&) {
                 WAddUserProfile* window = WAddUserProfile::instance();
                 // Without an answer the close is called off, so the window must still be up with
                 // its text.
                 QVERIFY(window->isVisible());
                 QCOMPARE(window->ui().TFRecordEMail->text(), QString("typed@example.org"));
                 // Closed unasked for the next row.
                 window->FlagUnsavedModifications = false;
                 window->close();
             }},
        };
        return cases;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.Open()); }
    void init() {
        // Each row adds its own records and counts them, so the tables have to start empty. The
        // first entry spells out std::pair so that the list's type can be deduced; the others
        // convert to it.
        for (auto [db, table] : {std::pair{&App().DBUserProfiles, "UserProfiles"}, {&App().DBMailingLists, "Lists"},
                                 {&App().DBMailingLanguages, "Languages"}, {&App().DBMailingTemplates, "Templates"},
                                 {&App().DBScheduler, "Mailings"}, {&App().DBMailArchive, "Archive"}})
            QVERIFY(ProfileRowsByHand::Exec(*db, QStringLiteral("DELETE FROM ") + QLatin1String(table)));
        // Marks of unsaved input left by an earlier row are taken back, so that they cannot
        // influence what the next row is asked.
        for (const char* key : {"UnsavedActionsTabMailing", "UnsavedActionsTabLists"}) Window()->DBStatus.insert(key, false);
    }
    void cleanup() { QVERIFY(m_fixture.Settle()); }

    void nothingChanges_data() {
        // The rows carry an index instead of the case, whose functions would need a metatype of
        // their own.
        QTest::addColumn<int>("index");
        QTest::addColumn<Way>("way");
        // Each case meets each of the three ways: 12 cases make 36 rows.
        for (size_t i = 0; i < Cases().size(); ++i)
            for (Way way : {Way::CloseBox, Way::Escape, Way::QuitWithoutQuestions})
                QTest::addRow("%s, %s", Cases()[i].name, UnansweredQuestions::Name(way)) << int(i) << way;
    }
    void nothingChanges() {
        QFETCH(int, index);
        QFETCH(Way, way);
        const Case& c = Cases()[size_t(index)];
        c.prepare(*this);
        // A failed QVERIFY inside prepare returns from the lambda alone; without this test the
        // question would be asked on a half-prepared state.
        if (QTest::currentTestFailed()) return;
        // Queued before asking, because a question can hold ask() in its own event loop, and a
        // line after it would run too late to answer.
        m_answers.Queue({way == Way::CloseBox ? PageAnswers::kCloseBox
                         : way == Way::Escape ? PageAnswers::kEscape
                                              : PageAnswers::kQuitWithoutQuestions});
        c.ask(*this);
        // The result is kept instead of verified at once, so that the resume below also runs when
        // no question was shown.
        const bool asked = QTest::qWaitFor([this] { return m_answers.Done(); }, TestBudget(10000));
        // The termination request has ended the event loops; the program is resumed before
        // check(), which may wait on events, and before later rows.
        if (way == Way::QuitWithoutQuestions) UnansweredQuestions::Resume();
        QVERIFY2(asked, "no question was shown");
        c.check(*this);
    }
};

QTEST_MAIN(UnansweredQuestionsTest)
#include "unanswered_questions_test.moc"
