// A double or a triple click on the first button of a chain's first question answers that
// question alone. The next question opens at the same place, its first button under the
// pointer, and takes none of the clicks that follow within the desktop's double-click
// interval, which reach it as the window system hands them over (press, release, and the
// double click it makes of a second press); a click on its Cancel after the interval is
// taken. Each row runs one of the program's chains on the real main window with its
// encrypted files: nothing is deleted, replaced, changed or queued.
//
// On every record page, a click on a row over unsaved edits answered "Yes, please
// continue" with a double click shows the row clicked: the rest of the double click does
// not reach the row that lies under the answer once the question has gone. A double
// click whose first click went to another window is a click on the row it lands on.
#include "pages/MainPage.h"
#include "pages/languages/LanguagesPage.h"
#include "pages/mailinglists/MailingListsPage.h"
#include "pages/scheduler/SchedulerPage.h"
#include "pages/templates/TemplatesPage.h"
#include "selfservice/SpecialMailQueue.h"
#include "support/EarlyInputClock.h"
#include "support/PageFixture.h"
#include "support/StampedInput.h"
#include "support/ProfileRowsByHand.h"

#include <QDialog>
#include <QtTest>

#include <functional>

namespace {
const QString kSubscribed = QStringLiteral("News,OK,2024-03-01 09:15:00|");

int Count(Database& db, const QString& sql) { return db.SelectValue(sql).toInt(); }

QWidget* Button(QWidget* question, const char* name) { return question->findChild<QWidget*>(QLatin1String(name)); }
// The first button of a question, or of a note.
QWidget* FirstButton(QWidget* question) {
    QWidget* first = Button(question, "BBAction1");
    return first ? first : Button(question, "BBAction");
}
// The question (or note) on screen: a dialog with a first button, shown and exposed.
QDialog* Question() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (dialog && dialog->isVisible() && dialog->windowHandle() && dialog->windowHandle()->isExposed() &&
            FirstButton(dialog))
            return dialog;
    }
    return nullptr;
}
QString Headline(QWidget* question) {
    auto* headline = question->findChild<QLabel*>(QStringLiteral("LHeadline"));
    return headline ? headline->text() : QString();
}
}  // namespace

class DoubleClickChainsTest : public PageTest {
    Q_OBJECT
    // The clicks come the moment a question appears: judged by their stamps alone.
    EarlyInputClock::Unhurried m_unhurried;

    struct Chain {
        const char* name;
        std::function<void(DoubleClickChainsTest&)> prepare;
        std::function<void(DoubleClickChainsTest&)> start;
        QString second;  // the headline of the chain's second question
        std::function<void(DoubleClickChainsTest&)> unchanged;
    };

    // Lists News and Offers, three profiles on News, a scheduled mailing to it, self-service on.
    static void ListsWithMembers(DoubleClickChainsTest& t) {
        QVERIFY(RecordFixture::AddList("News") && RecordFixture::AddList("Offers"));
        QVERIFY(RecordFixture::AddLanguage("English", true));
        for (const char* address : {"a@example.org", "b@example.org", "c@example.org"})
            QVERIFY(RecordFixture::AddProfile(address, kSubscribed));
        QVERIFY(RecordFixture::AddScheduled("S1", "1"));
        App().ConfigDetails["SelfServiceStatus"] = true;
        t.ShowOnPage<MailingListsPage>("News");
    }
    static void ListsAsBefore(DoubleClickChainsTest& t) {
        QTRY_VERIFY(!t.m_fixture.Page<MailingListsPage>()->TaskRunning());
        QCOMPARE(Count(App().DBMailingLists, "SELECT count(*) FROM Lists"), 2);
        QCOMPARE(Count(App().DBScheduler, "SELECT count(*) FROM Mailings WHERE TargetList = 'News'"), 1);
        QCOMPARE(Count(App().DBUserProfiles, "SELECT count(*) FROM UserProfiles WHERE SubscribedLists = '" +
                                                 kSubscribed + "'"),
                 3);
        QCOMPARE(Count(App().DBMailArchive, "SELECT count(*) FROM CommandMails"), 0);
        QVERIFY(!t.Window()->SpecialMailsEngine()->Current && !t.Window()->SpecialMailsEngine()->HasWaiting());
    }
    static Chain ListTask(const char* name, MailingListsPage::Task task) {
        return {name, &ListsWithMembers,
                [task](DoubleClickChainsTest& t) { t.m_fixture.Page<MailingListsPage>()->ExecuteTab4BBTasks(task); },
                QStringLiteral("Important information - please confirm !"), &ListsAsBefore};
    }
    static const std::vector<Chain>& Chains() {
        static const std::vector<Chain> chains = {
            {"delete a list that a scheduled mailing targets", &ListsWithMembers,
             [](DoubleClickChainsTest& t) { QVERIFY(!t.m_fixture.Page<MailingListsPage>()->DeleteListRecord()); },
             QStringLiteral("Associated scheduled mailings found !"), &ListsAsBefore},
            {"delete the default language",
             [](DoubleClickChainsTest& t) {
                 QVERIFY(RecordFixture::AddLanguage("English", true) && RecordFixture::AddLanguage("German"));
                 for (const char* address : {"a@example.org", "b@example.org"})
                     QVERIFY(RecordFixture::AddProfile(address, kSubscribed));
                 t.ShowOnPage<LanguagesPage>("English");
             },
             [](DoubleClickChainsTest& t) { QVERIFY(!t.m_fixture.Page<LanguagesPage>()->DeleteLanguageRecord()); },
             QStringLiteral("Select a replacement for affected subscriber profiles..."),
             [](DoubleClickChainsTest&) {
                 QCOMPARE(Count(App().DBMailingLanguages, "SELECT count(*) FROM Languages WHERE Label = 'English' AND "
                                                          "DefaultLanguage = 'TRUE'"),
                          1);
                 QCOMPARE(Count(App().DBUserProfiles, "SELECT count(*) FROM UserProfiles WHERE Language = 'English'"), 2);
             }},
            ListTask("remove a list from every profile", MailingListsPage::Task::UnsubscribeAll),
            ListTask("add a list to every profile", MailingListsPage::Task::SubscribeAll),
        };
        return chains;
    }

    // A record page with three records, the first shown with unsaved edits.
    struct RecordPageCase {
        const char* name;
        MainPage page;
        std::function<RecordPage*(DoubleClickChainsTest&)> prepare;
    };
    static const std::vector<RecordPageCase>& RecordPageCases() {
        static const std::vector<RecordPageCase> cases = {
            {"lists", MainPage::MailingLists,
             [](DoubleClickChainsTest& t) -> RecordPage* {
                 for (const char* label : {"Alpha", "Beta", "Gamma"}) RecordFixture::AddList(label);
                 return t.m_fixture.Page<MailingListsPage>();
             }},
            {"languages", MainPage::Languages,
             [](DoubleClickChainsTest& t) -> RecordPage* {
                 RecordFixture::AddLanguage("English", true);
                 RecordFixture::AddLanguage("French");
                 RecordFixture::AddLanguage("German");
                 return t.m_fixture.Page<LanguagesPage>();
             }},
            {"templates", MainPage::Templates,
             [](DoubleClickChainsTest& t) -> RecordPage* {
                 for (const char* label : {"One", "Three", "Two"}) RecordFixture::AddTemplate(label);
                 return t.m_fixture.Page<TemplatesPage>();
             }},
            {"scheduler", MainPage::Scheduler,
             [](DoubleClickChainsTest& t) -> RecordPage* {
                 RecordFixture::AddList("News");
                 RecordFixture::AddLanguage("English", true);
                 for (const char* id : {"S1", "S2", "S3"}) RecordFixture::AddScheduled(id, "1");
                 return t.m_fixture.Page<SchedulerPage>();
             }},
        };
        return cases;
    }
    // The page shown with its first record and unsaved edits.
    RecordPage* EditedPage(const RecordPageCase& c) {
        RecordPage* page = c.prepare(*this);
        RefreshEveryPage();
        Window()->ShowPage(int(c.page));
        Window()->show();
        if (!QTest::qWaitForWindowExposed(Window())) return nullptr;
        RecordPages::SelectRow(page->RecordList(), 0);
        if (!Window()->ShowRecord(page->PageId(), page->RowKey(0))) return nullptr;
        Window()->DBStatus.insert(page->UnsavedFlag(), true);
        return page;
    }
    // The centre of a row of a page's list.
    static QWidget* Viewport(RecordPage* page) { return page->RecordList()->viewport(); }
    static QPoint RowPoint(RecordPage* page, int row) {
        QTableView* list = page->RecordList();
        return list->visualRect(list->model()->index(row, 0)).center();
    }
    // A press or release on a row, the pointer at global.
    void OnRow(RecordPage* page, int row, QEvent::Type type, int stamp, QPoint global) {
        QWidget* viewport = Viewport(page);
        const QPoint local = viewport->mapTo(Window(), RowPoint(page, row));
        if (global.isNull()) global = viewport->mapToGlobal(RowPoint(page, row));
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        qt_handleMouseEvent(Window()->windowHandle(), local, global, held, Qt::LeftButton, type, Qt::NoModifier, stamp);
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_fixture.Open()); }
    void init() {
        for (auto [db, table] : {std::pair{&App().DBUserProfiles, "UserProfiles"}, {&App().DBMailingLists, "Lists"},
                                 {&App().DBMailingLanguages, "Languages"}, {&App().DBScheduler, "Mailings"},
                                 {&App().DBMailingTemplates, "Templates"}, {&App().DBMailArchive, "CommandMails"}})
            QVERIFY(ProfileRowsByHand::Exec(*db, QStringLiteral("DELETE FROM ") + QLatin1String(table)));
        App().ConfigDetails["SelfServiceStatus"] = false;
        // No row starts with edits left by another.
        for (RecordPage* page : std::initializer_list<RecordPage*>{
                 m_fixture.Page<MailingListsPage>(), m_fixture.Page<LanguagesPage>(), m_fixture.Page<TemplatesPage>(),
                 m_fixture.Page<SchedulerPage>()})
            Window()->DBStatus.insert(page->UnsavedFlag(), false);
    }
    void cleanup() { QVERIFY(m_fixture.Settle()); }

    void nextQuestionStaysOpen_data() {
        QTest::addColumn<int>("chain");
        QTest::addColumn<int>("clicks");
        for (size_t i = 0; i < Chains().size(); ++i)
            for (int clicks : {2, 3}) QTest::addRow("%s, %s click", Chains()[i].name, clicks == 2 ? "double" : "triple") << int(i) << clicks;
    }
    void nextQuestionStaysOpen() {
        QFETCH(int, chain);
        QFETCH(int, clicks);
        const Chain& c = Chains()[size_t(chain)];
        c.prepare(*this);
        if (QTest::currentTestFailed()) return;

        using namespace StampedInput;
        const int interval = Interval();
        const int t0 = Fresh();
        // Each click goes to the question under the pointer at its moment, which may be the
        // next one when a click before it has answered its own; clicks come 120 ms apart.
        int clicked = 0, answered = 0;
        QPoint pointer;
        QString openAfterClicks;
        bool done = false, cancelTaken = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            QDialog* question = Question();
            if (!question) return;
            if (done) {
                // Whatever a failed row left open goes unanswered.
                question->reject();
                return;
            }
            if (clicked == 0) pointer = Centre(FirstButton(question));
            while (clicked < clicks && question->isVisible()) {
                Click(FirstButton(question), t0 + 120 * clicked, t0 + 120 * clicked + 60, pointer);
                ++clicked;
                if (!question->isVisible()) ++answered;
            }
            if (clicked < clicks || !question->isVisible()) return;
            // The question open after the clicks; after the interval a click counts.
            done = true;
            openAfterClicks = Headline(question);
            if (QWidget* cancel = Button(question, "BBAction2")) {
                Click(cancel, t0 + 60 + interval + 50, t0 + 60 + interval + 110);
                cancelTaken = !question->isVisible();
            } else {
                question->reject();  // a note: no row gets this far
            }
        });
        poll.start(10);
        c.start(*this);
        poll.stop();
        qInfo("%d clicks answered %d questions", clicks, answered);
        QCOMPARE(answered, 1);
        QCOMPARE(openAfterClicks, c.second);
        QVERIFY2(cancelTaken, "the click after the interval was not taken");
        c.unchanged(*this);
    }

    void doubleClickedAnswerShowsTheClickedRow_data() {
        QTest::addColumn<int>("page");
        for (size_t i = 0; i < RecordPageCases().size(); ++i) QTest::addRow("%s", RecordPageCases()[i].name) << int(i);
    }
    void doubleClickedAnswerShowsTheClickedRow() {
        QFETCH(int, page);
        RecordPage* p = EditedPage(RecordPageCases()[size_t(page)]);
        QVERIFY(p);
        using namespace StampedInput;
        const int t0 = Fresh();
        QPoint yes;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            QDialog* question = Question();
            if (!question || !yes.isNull()) return;
            yes = Centre(Button(question, "BBAction1"));
            Click(Button(question, "BBAction1"), t0 + 1000, t0 + 1060);
        });
        poll.start(10);
        // A click on the third row; its release comes while the question is open.
        OnRow(p, 2, QEvent::MouseButtonPress, t0, QPoint());
        poll.stop();
        OnRow(p, 2, QEvent::MouseButtonRelease, t0 + 60, QPoint());
        QVERIFY2(!yes.isNull(), "no question came");
        // The second click of the double click on the answer, where the second row lies.
        OnRow(p, 1, QEvent::MouseButtonPress, t0 + 1120, yes);
        OnRow(p, 1, QEvent::MouseButtonRelease, t0 + 1180, yes);
        QCOMPARE(RecordPages::SelectedRow(p->RecordList()), 2);
        QCOMPARE(Window()->DBStatus.value(p->KeyField()).toString(), p->RowKey(2));
        QVERIFY(!Window()->DBStatus.value(p->UnsavedFlag()).toBool());
    }

    void doubleClickFromAnotherWindowLoadsItsRow_data() { doubleClickedAnswerShowsTheClickedRow_data(); }
    void doubleClickFromAnotherWindowLoadsItsRow() {
        QFETCH(int, page);
        RecordPage* p = EditedPage(RecordPageCases()[size_t(page)]);
        QVERIFY(p);
        Window()->DBStatus.insert(p->UnsavedFlag(), false);
        QWidget other;
        other.setGeometry(QRect(Window()->geometry().topLeft(), QSize(200, 100)));
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        using namespace StampedInput;
        const int t0 = Fresh();
        const QPoint pointer = Centre(&other);
        Click(&other, t0, t0 + 60, pointer);
        other.hide();
        // The second click lands on the second row: a double click alone.
        OnRow(p, 1, QEvent::MouseButtonPress, t0 + 120, pointer);
        OnRow(p, 1, QEvent::MouseButtonRelease, t0 + 180, pointer);
        QCOMPARE(RecordPages::SelectedRow(p->RecordList()), 1);
        QCOMPARE(Window()->DBStatus.value(p->KeyField()).toString(), p->RowKey(1));
    }
};

QTEST_MAIN(DoubleClickChainsTest)
#include "double_click_chains_test.moc"
