// The Add Mailing List window on real encrypted files with the main window: the row it
// stores, the labels it refuses, a refused insert, what the lists page and the mailings
// page show afterwards, the internal-list rule and the close question.
#include "dialogs/WAddList.h"
#include "pages/RecordPages.h"
#include "platform/DateTimes.h"
#include "records/DialogueAnswers.h"
#include "records/RecordFixture.h"
#include "texts/SayProject.h"

#include <QtTest>

namespace {
QColor TextColour(const QLabel* label) { return label->palette().color(QPalette::WindowText); }
}  // namespace

class AddListTest : public QObject {
    Q_OBJECT
    RecordFixture m_fixture;
    DialogueAnswers m_answers;

    WAddList* Window() {
        // Gives each test a fresh window. An open one is marked as saved first, so that closing it
        // asks no question about unsaved input.
        if (WAddList* open = WAddList::IfOpen()) {
            open->FlagRecordSaved = true;
            open->close();
        }
        // A window that deletes itself later would still exist here; its deferred deletion is
        // carried out now, so that instance() cannot return the old one with its old input.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        WAddList* window = WAddList::instance();
        window->ShowWindow();
        return window;
    }
    // Types the label and saves; true when the window closed (once the list's commit is on
    // the disk), false when the save was refused (Save can be pressed again).
    static bool Save(WAddList* window, const QString& label) {
        window->ui().TFRecordLabel->setText(label);
        // The window may be deleted while Save waits. The guarded pointer then turns null, where
        // the plain pointer would dangle.
        QPointer<WAddList> guard(window);
        window->ui().BBAddRecord->click();
        const auto closed = [&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return guard.isNull() || !guard->isVisible();
        };
        (void)QTest::qWaitFor([&] { return closed() || guard->ui().BBAddRecord->isEnabled(); }, TestBudget(10000));
        return closed();
    }
    static int Lists() { return App().DBMailingLists.SelectValue("SELECT COUNT(*) FROM Lists").toInt(); }
    QStringList PageColumn(int column) const { return RecordFixture::Column(m_fixture.ui().Tab4LBRecords, column); }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.Open());
        // News and Offers are the stock the later tests count on: the first page comparison, the
        // refused duplicate and the target list all name them.
        for (const char* label : {"News", "Offers"}) QVERIFY(RecordFixture::AddList(label));
        QVERIFY(RecordFixture::AddLanguage("English", true));
        QVERIFY(m_fixture.window->RefreshTabs({.mailing = true, .userProfiles = true, .lists = true}));
    }
    void cleanupTestCase() {
        if (WAddList* open = WAddList::IfOpen()) {
            open->FlagRecordSaved = true;
            open->close();
        }
    }
    // A failed check leaves its test function at once, so the flag that closeGuard sets is removed
    // here as well, before it can silence a close question elsewhere.
    void cleanup() { App().DataExchange.remove("ForcedQuit"); }

    // An untouched form: the stored defaults, the row in label order, the count line.
    void defaultsStored() {
        WAddList* window = Window();
        QCOMPARE(window->windowTitle(), QString("Ondrelo | Add List"));
        QVERIFY(!window->ui().BBAddRecord->isEnabled());
        QVERIFY(!window->FlagUnsavedModifications);
        // The page shows the second list; the form keeps it and its unsaved edit.
        m_fixture.window->ShowRecord(MainPage::MailingLists, "Offers");
        // Rows count from zero, so row 1 is Offers, after News. Once Alpha is sorted in before
        // both, the same list must be found selected at row 2.
        RecordPages::SelectRow(m_fixture.ui().Tab4LBRecords, 1);
        m_fixture.ui().Tab4TAListDescription->setPlainText("edited, not saved");
        window->ui().TAListDescription->setPlainText("Line one\nLine two");
        QVERIFY(Save(window, "Alpha"));

        const auto rows = App().DBMailingLists.Select("SELECT * FROM Lists WHERE Label = 'Alpha'");
        QCOMPARE(rows.size(), 1);
        const DatabaseRow& r = rows.first();
        QCOMPARE(r.Text("Description"), QString("Line one\nLine two"));
        QCOMPARE(r.Text("InternalList"), QString("FALSE"));
        for (const char* column : {"SendWelcomeMail", "SendGoodbyeMail", "RequireOptOut"})
            QCOMPARE(r.Text(column), QString("TRUE"));
        QVERIFY(ParseSqlDateTime(r.Text("AdditionDate")).isValid());
        // Both dates of a new row hold the same text, so they come from one instant and not from
        // two readings of the clock.
        QCOMPARE(r.Text("UpdateDate"), r.Text("AdditionDate"));

        // QtTest runs the functions in the order of their declaration. This one expects exactly
        // three lists, so it has to stay ahead of the tests that store more.
        QCOMPARE(PageColumn(1), QStringList({"Alpha", "News", "Offers"}));
        QCOMPARE(PageColumn(0), QStringList({"1", "2", "3"}));
        QCOMPARE(PageColumn(2).first(), QString("Line one\nLine two"));
        QCOMPARE(m_fixture.ui().Tab4STDBContents->text(), QString("3 records in database."));
        QCOMPARE(RecordPages::SelectedRow(m_fixture.ui().Tab4LBRecords), 2);
        QCOMPARE(m_fixture.ui().Tab4TAListDescription->toPlainText(), QString("edited, not saved"));
        m_fixture.window->ShowRecord(MainPage::MailingLists, "Offers");
    }

    // The field drops separators; what else is no label is refused at the save.
    void labels_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");  // empty: stored
        const QString invalid = SayProject::StatusKeyFieldInvalidFormat();
        // The comma, the bar and the apostrophe are dropped, which leaves Beta2, the label the
        // test looks up afterwards.
        QTest::newRow("separators dropped") << "Be,t|a'2" << "";
        QTest::newRow("space") << "Big News" << invalid;
        QTest::newRow("leading space") << " Lead" << invalid;
        QTest::newRow("hyphen") << "a-b" << invalid;
        QTest::newRow("underscore") << "a_b" << invalid;
        QTest::newRow("umlaut") << "Grüße" << invalid;
        // News exists already, so this row shows that labels are compared without regard to letter
        // case.
        QTest::newRow("other letter case") << "nEWS" << "There already exists a mailing list using the same label.";
    }
    void labels() {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        WAddList* window = Window();
        const int before = Lists();
        const bool closed = Save(window, typed);
        QCOMPARE(closed, message.isEmpty());
        // The count is taken relative to the one before the save, so the rows do not depend on
        // what earlier ones stored.
        QCOMPARE(Lists(), before + (message.isEmpty() ? 1 : 0));
        if (message.isEmpty()) {
            QCOMPARE(App().DBMailingLists.SelectValue("SELECT COUNT(*) FROM Lists WHERE Label = 'Beta2'").toInt(), 1);
            return;
        }
        QCOMPARE(window->ui().STStatus->text(), message);
        QCOMPARE(TextColour(window->ui().STStatus), QColor(255, 0, 0));
        QVERIFY(window->ui().BBAddRecord->isEnabled());
        // None of the refused labels contains a character the field drops, so the text must still
        // be exactly what was typed.
        QCOMPARE(window->ui().TFRecordLabel->text(), typed);
    }

    void refusedInsert() {
        // The trigger lets the label pass the form's own checks and makes the database refuse the
        // row, which is the only way here to reach the failure after them.
        QVERIFY(App().DBMailingLists.Exec("CREATE TRIGGER RefuseLists BEFORE INSERT ON Lists "
                                          "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        WAddList* window = Window();
        const QStringList shown = PageColumn(1);
        const bool closed = Save(window, "Refused");
        // The trigger goes before any result is checked. A failing check would return early and
        // leave it behind, and every later insert into Lists would be refused too.
        QVERIFY(App().DBMailingLists.Exec("DROP TRIGGER RefuseLists"));
        QVERIFY(!closed);
        QCOMPARE(window->ui().STStatus->text(), SayProject::StatusRecordUpdateFailed());
        QCOMPARE(TextColour(window->ui().STStatus), QColor(255, 0, 0));
        QVERIFY(window->ui().BBAddRecord->isEnabled());
        QVERIFY(!window->FlagRecordSaved);
        // The page is compared with its labels from before the save, so a row shown without being
        // stored would be noticed.
        QCOMPARE(PageColumn(1), shown);
        QCOMPARE(App().DBMailingLists.SelectValue("SELECT COUNT(*) FROM Lists WHERE Label = 'Refused'").toInt(), 0);
    }

    // The mailings page's target list keeps its choice; the new list is offered.
    void targetListKept() {
        PopupMenu* targets = m_fixture.ui().Tab2PMMailingList;
        // A choice is made first because the new list changes the entries: Gamma sorts in before
        // News and moves its index, so the choice has to be kept by its text.
        RecordPages::ChoosePopupEntry(targets, "News");
        QCOMPARE(targets->currentText(), QString("News"));
        QVERIFY(Save(Window(), "Gamma"));
        QVERIFY(RecordFixture::PopupEntries(targets).contains("Gamma"));
        QCOMPARE(targets->currentText(), QString("News"));
        // Nothing chosen stays nothing chosen.
        RecordPages::ChoosePopupEntry(targets, QString());
        QVERIFY(Save(Window(), "Delta"));
        QVERIFY(RecordFixture::PopupEntries(targets).contains("Delta"));
        QCOMPARE(targets->currentIndex(), -1);
        // The profile page's form offers the new list.
        QVERIFY(RecordFixture::Column(m_fixture.ui().Tab3LBRecordLists, 0).contains("Delta"));
    }

    // An internal list rests its options without changing them; they are stored as they stand.
    void internalList() {
        WAddList* window = Window();
        // Goodbye is switched off before the list is made internal, since a disabled box ignores
        // clicks. The stored row then shows one FALSE between two TRUE values, so options reset by
        // the internal setting would be noticed.
        window->ui().CBOptionsSendGoodbye->click();
        window->ui().CBInternalList->click();
        for (CheckBox* box : {window->ui().CBOptionsSendWelcome, window->ui().CBOptionsSendGoodbye,
                              window->ui().CBOptionsRequireOptOut})
            QVERIFY(!box->isEnabled());
        QVERIFY(window->ui().CBOptionsSendWelcome->isChecked());
        QVERIFY(Save(window, "Inside"));
        const DatabaseRow r = App().DBMailingLists.Select("SELECT * FROM Lists WHERE Label = 'Inside'").value(0);
        QCOMPARE(r.Text("InternalList"), QString("TRUE"));
        QCOMPARE(r.Text("SendWelcomeMail"), QString("TRUE"));
        QCOMPARE(r.Text("SendGoodbyeMail"), QString("FALSE"));
        QCOMPARE(r.Text("RequireOptOut"), QString("TRUE"));
    }

    // The lists page's add button opens the one window.
    void openedFromPage() {
        // Window() is not used here, as it would open the window itself and the button would have
        // nothing left to prove.
        if (WAddList* open = WAddList::IfOpen()) {
            open->FlagRecordSaved = true;
            open->close();
        }
        // A click on a disabled button does nothing, so the button is enabled whatever state the
        // page has left it in.
        m_fixture.ui().Tab4BBAddRecord->setEnabled(true);
        m_fixture.ui().Tab4BBAddRecord->click();
        WAddList* window = WAddList::IfOpen();
        QVERIFY(window && window->isVisible());
        m_fixture.ui().Tab4BBAddRecord->click();
        QCOMPARE(WAddList::IfOpen(), window);
        window->close();
    }

    void closeGuard() {
        WAddList* window = Window();
        QTest::keyClicks(window->ui().TFRecordLabel, "Kept");
        // The answer is queued before the click, so that it is ready when the question appears.
        // Answer 2 keeps the window and its text.
        m_answers.Queue({2});
        window->ui().BBCancel->click();
        // The counter runs over the whole test object. No earlier test queues an answer or expects
        // a question, so one that appeared there would show up here as a wrong count.
        QTRY_COMPARE(m_answers.shown, 1);
        QVERIFY(window->isVisible());
        QCOMPARE(window->ui().TFRecordLabel->text(), QString("Kept"));
        QCOMPARE(WAddList::instance(), window);
        // The label is still typed in and unsaved, so only the flag can be the reason that this
        // close goes through without a question.
        App().DataExchange["ForcedQuit"] = true;
        window->close();
        QVERIFY(!WAddList::IfOpen());
        // Without the flag, the next close has to pass unasked because the form is untouched, not
        // because a quit is forced.
        App().DataExchange.remove("ForcedQuit");
        Window()->close();  // untouched: no question
        QVERIFY(!WAddList::IfOpen());
        QCOMPARE(m_answers.shown, 1);
    }
};

QTEST_MAIN(AddListTest)
#include "add_list_test.moc"
