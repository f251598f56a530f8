// The mailing lists page on real encrypted files: the striped list and its headings,
// loading a list with the unsaved-edit question, the form's sign in each state, the label
// filter and the internal-list box, the save's outcomes, reload, the task menu's frame,
// the context menu, the source-code task's notes, and the two pictures of the page.
#include "pages/FormSign.h"
#include "pages/PageAnswers.h"
#include "pages/mailinglists/MailingListsPage.h"
#include "platform/Localized.h"
#include "profilewrites/ProfileWrites.h"
#include "records/RecordFixture.h"
#include "texts/TextComposition.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

namespace {
const QColor kBlue(22, 62, 255), kRed(255, 0, 0), kGreen(0, 153, 114);
QColor TextColour(const QLabel* label) { return label->palette().color(QPalette::WindowText); }
}  // namespace

class ListsPageTest : public QObject {
    Q_OBJECT
    RecordFixture f;
    MailingListsPage* page = nullptr;

    Listbox* List() const { return f.ui().Tab4LBRecords; }
    Label* Status() const { return f.ui().Tab4STStatus; }
    void Show(const QString& label) {
        RecordPages::SelectRow(List(), page->RowOfKey(label));
        QVERIFY(!page->Tab4LBRecords_CellClick(List(), page->RowOfKey(label), 1, 0, 0));
    }
    // Shown without the unsaved-edit question.
    void ShowClean(const QString& label) {
        f.window->DBStatus.insert(DBStatusKey::UnsavedActionsTabLists, false);
        Show(label);
    }
    void Reload() { QVERIFY(f.window->RefreshTabs({.lists = true})); }
    bool Unsaved() const { return f.Status(DBStatusKey::UnsavedActionsTabLists).toBool(); }
    // The colour the sign shows on screen, inside its outline.
    QColor SignPixel() const { return f.ui().Tab4CSignForm->grab().toImage().pixelColor(20, 10); }

    // The list "Pending", shown: a member waiting to confirm the subscription, one waiting
    // to confirm leaving, and a confirmed one, each entry of that date.
    void AddPendingList(const QString& date) {
        QVERIFY(RecordFixture::AddList("Pending"));
        QVERIFY(RecordFixture::AddProfile("joining@example.org", "Pending,OPTIN," + date + "|"));
        QVERIFY(RecordFixture::AddProfile("leaving@example.org", "Pending,OPTOUT," + date + "|"));
        QVERIFY(RecordFixture::AddProfile("member@example.org", "Pending,OK," + date + "|"));
        Reload();
        ShowClean("Pending");
    }
    void RemovePendingList() {
        for (const QString address : {"joining@example.org", "leaving@example.org", "member@example.org"})
            QVERIFY(ProfileWrites::Delete(App().DBUserProfiles, address));
        QVERIFY(App().DBMailingLists.Exec("DELETE FROM Lists WHERE Label = 'Pending'"));
        Reload();
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(f.Open());
        for (const char* label : {"Alpha", "Beta", "Gamma"}) QVERIFY(RecordFixture::AddList(label));
        QVERIFY(RecordFixture::AddList("Intern", "Staff only", true, true));
        QVERIFY(RecordFixture::AddLanguage("English", true));
        page = f.window->PageObject<MailingListsPage>();
        f.window->ShowPage(3);
        Reload();
    }
    void init() {
        // What a failed row left: its refusing trigger, a change still running in steps.
        QVERIFY(App().DBMailingLists.Exec("DROP TRIGGER IF EXISTS Refuse"));
        QTRY_VERIFY_WITH_TIMEOUT(!ListSubscriptionRun::AnyRunning(), TestBudget(60000));
        App().ConfigDetails["SelfServiceStatus"] = false;
        App().ConfigDetails["SystemMailAccountAddress"] = QStringLiteral("lists@example.org");
        ShowClean("Alpha");
    }

    void headingsAndStripes() {
        QCOMPARE(List()->horizontalHeaderItem(0)->text(), QString("No."));
        QCOMPARE(List()->horizontalHeaderItem(1)->text(), QString("Label"));
        QCOMPARE(List()->horizontalHeaderItem(2)->text(), QString("Short Description"));
        QCOMPARE(RecordFixture::Column(List(), 1), QStringList({"Alpha", "Beta", "Gamma", "Intern"}));
        for (int row : {0, 1}) {
            QImage cell(40, 10, QImage::Format_RGB32);
            cell.fill(Qt::black);
            QPainter g(&cell);
            QVERIFY(!page->Tab4LBRecords_CellBackgroundPaint(List(), g, row, 1));  // the highlight still shows
            g.end();
            QCOMPARE(cell.pixelColor(5, 5), row == 0 ? QColor(244, 244, 244) : QColor(255, 255, 255));
        }
    }

    void unsavedEditQuestion() {
        PageAnswers answers;
        f.ui().Tab4TFRecordLabel->setText("Edited");
        QVERIFY(Unsaved());
        // A real click on another row, answered Cancel: the click is consumed.
        answers.Queue({2});
        const QRect cell = List()->visualItemRect(List()->item(1, 1));
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, cell.center());
        QVERIFY(answers.Done());
        QCOMPARE(answers.shown, QStringList{"Do you want to load the selected record ?"});
        QCOMPARE(RecordPages::SelectedRow(List()), 0);
        QCOMPARE(f.ui().Tab4TFRecordLabel->text(), QString("Edited"));
        QVERIFY(Unsaved());
        // Down arrow, answered Cancel: the highlight has moved, the form keeps its edits.
        RecordPages::SelectRow(List(), 1);
        answers.Queue({2});
        page->Tab4LBRecords_KeyUp(List(), QString());
        QCOMPARE(RecordPages::SelectedRow(List()), 1);
        QCOMPARE(f.ui().Tab4TFRecordLabel->text(), QString("Edited"));
        QCOMPARE(f.Status(DBStatusKey::DBKeyFieldTabLists).toString(), QString("Alpha"));
        // Delete key: the load question first; Cancel deletes nothing.
        answers.Queue({2});
        page->Tab4LBRecords_KeyUp(List(), QString(QChar(127)));
        QCOMPARE(App().DBMailingLists.SelectValue("SELECT COUNT(*) FROM Lists").toInt(), 4);
        // Going on loads the clicked list with a clean form.
        answers.Queue({1});
        QVERIFY(!page->Tab4LBRecords_CellClick(List(), 2, 1, 0, 0));
        QCOMPARE(f.ui().Tab4TFRecordLabel->text(), QString("Gamma"));
        QCOMPARE(f.Status(DBStatusKey::SelectedEntryTabLists).toInt(), 2);
        QVERIFY(!Unsaved());
        // Without edits a letter key loads the selected list again, without a question.
        RecordPages::SelectRow(List(), 1);
        page->Tab4LBRecords_KeyUp(List(), "x");
        QCOMPARE(f.ui().Tab4TFRecordLabel->text(), QString("Beta"));
        QCOMPARE(answers.shown.size(), 4);
    }

    void hoverHelp_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("text");
        QTest::newRow("none") << 0 << "Click to select, at least one entry is mandatory (cannot be deleted).";
        QTest::newRow("one") << 1 << "Click to select, at least one entry is mandatory (cannot be deleted).";
        QTest::newRow("two") << 2 << "Click to select, context menu for tasks, DEL key to remove an entry.";
    }
    void hoverHelp() {
        QFETCH(int, rows);
        QFETCH(QString, text);
        const int kept = List()->rowCount();
        {
            const QSignalBlocker blocker(List());
            List()->setRowCount(rows);
        }
        page->Tab4LBRecords_MouseEnter(List());
        QCOMPARE(Status()->text(), text);
        QCOMPARE(TextColour(Status()), QColor(96, 96, 96));
        page->Tab4LBRecords_MouseExit(List());
        QVERIFY(Status()->text().isEmpty());
        {
            const QSignalBlocker blocker(List());
            List()->setRowCount(kept);
        }
        Reload();
        page->Tab4STRecordLabel_MouseEnter(f.ui().Tab4STRecordLabel);
        QCOMPARE(Status()->text(), QString("Command tag used in individualized mailings: <.ListLabel>"));
    }

    // The sign in each state: fill, status line, colour, Save and Reload.
    void sign_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QColor>("fill");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("buttons");
        QTest::newRow("empty") << "empty" << QColor(120, 152, 255) << "There are no records available." << kBlue << false;
        QTest::newRow("nothing loaded") << "reset" << QColor(120, 152, 255)
                                        << "Browse and search records or select an item from the list for editing." << kBlue << false;
        QTest::newRow("clean") << "clean" << QColor(120, 152, 255) << "" << kBlue << false;
        QTest::newRow("incomplete") << "incomplete" << QColor(255, 112, 112)
                                    << "Mandatory field - please ensure to provide this information." << kRed << false;
        QTest::newRow("ready") << "ready" << QColor(178, 243, 226) << "" << kGreen << true;
    }
    void sign() {
        QFETCH(QString, state);
        QFETCH(QColor, fill);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QFETCH(bool, buttons);
        if (state == "empty") {
            f.window->ResetTabForm(MainPage::MailingLists);
        } else if (state == "reset") {
            RecordPages::SelectRow(List(), -1);
            page->ResetFormKeepingList();
            QCOMPARE(List()->rowCount(), 4);
        } else if (state == "incomplete") {
            f.ui().Tab4TFRecordLabel->clear();
        } else if (state == "ready") {
            f.ui().Tab4TAListDescription->setPlainText("New words");
        }
        QCOMPARE(FormSign::FillOf(f.ui().Tab4CSignForm), fill);
        QCOMPARE(SignPixel(), fill);
        QCOMPARE(Status()->text(), text);
        QCOMPARE(TextColour(Status()), colour);
        QCOMPARE(f.ui().Tab4BBUpdateRecord->isEnabled(), buttons);
        QCOMPARE(f.ui().Tab4BBResetRecord->isEnabled(), buttons);
        Reload();
    }

    void labelFilter() {
        TextField* field = f.ui().Tab4TFRecordLabel;
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, "Ne,w|s'X");
        QCOMPARE(field->text(), QString("NewsX"));
        QCOMPARE(field->cursorPosition(), 5);
        field->setCursorPosition(2);
        QTest::keyClicks(field, ",");
        QCOMPARE(field->text(), QString("NewsX"));
        QCOMPARE(field->cursorPosition(), 2);
        QVERIFY(Unsaved());
        QCOMPARE(FormSign::FillOf(f.ui().Tab4CSignForm), QColor(178, 243, 226));
    }

    void internalListBox() {
        CheckBox* internal = f.ui().Tab4CBInternalList;
        QList<CheckBox*> options{f.ui().Tab4CBOptionsSendWelcome, f.ui().Tab4CBOptionsSendGoodbye, f.ui().Tab4CBOptionsRequireOptOut};
        QVERIFY(options[2]->isChecked());  // RequireOptOut "TRUE" in the fixture's rows
        internal->click();
        for (CheckBox* option : options) QVERIFY(!option->isEnabled());
        QVERIFY(options[2]->isChecked());
        QVERIFY(Unsaved());
        internal->click();
        for (CheckBox* option : options) QVERIFY(option->isEnabled());
        // Loading an internal list shows its options disabled, values kept.
        PageAnswers answers;
        answers.Queue({1});
        Show("Intern");
        QVERIFY(internal->isChecked());
        QVERIFY(options[0]->isChecked() && !options[0]->isEnabled());
        QVERIFY(!Unsaved());
    }

    void saveOutcomes() {
        PageAnswers answers;
        // Success, once the commit is on the disk: the text stays through a repaint of the
        // sign and of the window.
        f.ui().Tab4TAListDescription->setPlainText("First letters");
        page->Tab4BBUpdateRecord_Action(f.ui().Tab4BBUpdateRecord);
        QTRY_COMPARE_WITH_TIMEOUT(Status()->text(), QString("Record successfully updated."), TestBudget(10000));
        f.ui().Tab4CSignForm->repaint();
        f.window->repaint();
        QCOMPARE(Status()->text(), QString("Record successfully updated."));
        QCOMPARE(TextColour(Status()), kBlue);
        QVERIFY(!f.ui().Tab4BBUpdateRecord->isEnabled() && !Unsaved());
        QCOMPARE(App().DBMailingLists.SelectValue("SELECT Description FROM Lists WHERE Label = 'Alpha'").toString(),
                 QString("First letters"));
        QCOMPARE(RecordFixture::Column(List(), 2).first(), QString("First letters"));

        // Refusals: a name in use, characters that are not allowed.
        for (const auto& [label, message] : QList<QPair<QString, QString>>{
                 {"Beta", "Please choose another name, because this one is already in use."},
                 {"Al pha", "The key field contains invalid chars; please use only A-Z, a-z, 0-9."}}) {
            f.ui().Tab4TFRecordLabel->setText(label);
            page->Tab4BBUpdateRecord_Action(f.ui().Tab4BBUpdateRecord);
            QCOMPARE(Status()->text(), message);
            QCOMPARE(TextColour(Status()), kRed);
            QVERIFY(!f.ui().Tab4BBUpdateRecord->isEnabled() && !f.ui().Tab4BBResetRecord->isEnabled());
            QVERIFY(Unsaved());
        }
        QCOMPARE(App().DBMailingLists.SelectValue("SELECT COUNT(*) FROM Lists WHERE Label = 'Alpha'").toInt(), 1);

        // A question declined: no error text, the buttons follow the form again.
        App().ConfigDetails["SelfServiceStatus"] = true;
        f.ui().Tab4TFRecordLabel->setText("Alpha2");
        answers.Queue({2});
        page->Tab4BBUpdateRecord_Action(f.ui().Tab4BBUpdateRecord);
        QCOMPARE(answers.shown, QStringList{"Are you sure ?"});
        QVERIFY(Status()->text().isEmpty());
        QVERIFY(f.ui().Tab4BBUpdateRecord->isEnabled());
        App().ConfigDetails["SelfServiceStatus"] = false;

        // Busy: refused with the note, nothing changes.
        {
            ListSubscriptionRun run(App().DBUserProfiles, App().DBMailingLists);
            ListSubscriptionTask task;
            task.label = "Gamma";
            QVERIFY(run.Begin(task));
            answers.Queue({1});
            page->Tab4BBUpdateRecord_Action(f.ui().Tab4BBUpdateRecord);
            QCOMPARE(answers.shown.last(), QString("Currently running an other task !"));
            QVERIFY(Unsaved() && f.ui().Tab4BBUpdateRecord->isEnabled());
        }

        // A failure on the database: the error text in red (a new label's change runs over
        // the profiles in steps, its end told once it failed).
        QVERIFY(App().DBMailingLists.Exec("CREATE TRIGGER Refuse BEFORE UPDATE ON Lists BEGIN SELECT RAISE(ABORT, 'no'); END"));
        page->Tab4BBUpdateRecord_Action(f.ui().Tab4BBUpdateRecord);
        QTRY_COMPARE_WITH_TIMEOUT(Status()->text(), QString("There occurred a database error while updating the record."),
                                  TestBudget(10000));
        QCOMPARE(TextColour(Status()), kRed);
        QVERIFY(Unsaved() && f.ui().Tab4BBUpdateRecord->isEnabled());
        QVERIFY(App().DBMailingLists.Exec("DROP TRIGGER Refuse"));
        QCOMPARE(App().DBMailingLists.SelectValue("SELECT COUNT(*) FROM Lists WHERE Label = 'Alpha'").toInt(), 1);
    }

    // A Save that changes only the options of a list with members still to confirm asks
    // first while self-service is on; the question says what becomes of those entries, and
    // the Save does that: the opt-in entry goes, the opt-out entry is a subscription again.
    void optionsChangeSaysWhatBecomesOfPendingEntries() {
        const QString date = QStringLiteral("2024-01-01 00:00:00");
        AddPendingList(date);
        App().ConfigDetails["SelfServiceStatus"] = true;
        f.ui().Tab4CBOptionsSendWelcome->click();
        PageAnswers answers;
        answers.Queue({1, 1});
        page->Tab4BBUpdateRecord_Action(f.ui().Tab4BBUpdateRecord);
        QTRY_COMPARE_WITH_TIMEOUT(Status()->text(), QString("Record successfully updated."), TestBudget(60000));
        QCOMPARE(answers.shown, QStringList({"Are you sure ?", "Important information - please confirm !"}));
        QCOMPARE(answers.messages.value(0),
                 QString("Please be aware that all pending subscription confirmation requests of this list will be "
                         "removed. Members who have not yet confirmed their subscription leave the list; members who "
                         "have not yet confirmed leaving it stay subscribed. Members of the list: 3; waiting to confirm "
                         "their subscription: 1; waiting to confirm leaving: 1."));
        const auto lists = [](const QString& address) {
            return App().DBUserProfiles.SelectValue("SELECT SubscribedLists FROM UserProfiles WHERE EMailAddress = ?",
                                                    {address}).toString();
        };
        QVERIFY2(!lists("joining@example.org").contains("Pending"), qPrintable(lists("joining@example.org")));
        QVERIFY2(lists("leaving@example.org").startsWith("Pending,OK,"), qPrintable(lists("leaving@example.org")));
        QCOMPARE(lists("member@example.org"), "Pending,OK," + date + "|");
        RemovePendingList();
    }

    // With self-service off the same Save asks nothing; its member line then counts the
    // entries as the file holds them at the Save's end, not as they were before it.
    void optionsChangeWithoutSelfServiceRecountsTheMembers() {
        const QString date = QStringLiteral("2024-01-01 00:00:00");
        AddPendingList(date);
        Label* members = f.ui().Tab4STRecordStatistics;
        QTRY_COMPARE_WITH_TIMEOUT(members->text(), TextComposition::ListStatisticsLine(3, 1, 1, 1), TestBudget(20000));
        f.ui().Tab4CBOptionsSendGoodbye->click();
        PageAnswers answers;
        answers.Queue({2});  // a question would be cancelled, and the Save with it
        page->Tab4BBUpdateRecord_Action(f.ui().Tab4BBUpdateRecord);
        QTRY_COMPARE_WITH_TIMEOUT(Status()->text(), QString("Record successfully updated."), TestBudget(60000));
        QCOMPARE(answers.shown, QStringList());
        QTRY_COMPARE_WITH_TIMEOUT(members->text(), TextComposition::ListStatisticsLine(2, 2, 0, 0), TestBudget(20000));
        RemovePendingList();
    }

    void reload() {
        PageAnswers answers;
        f.ui().Tab4TFRecordLabel->setText("Changed");
        answers.Queue({2});
        page->Tab4BBResetRecord_Action(f.ui().Tab4BBResetRecord);
        QCOMPARE(answers.shown, QStringList{"Do you want to reload the record ?"});
        QCOMPARE(f.ui().Tab4TFRecordLabel->text(), QString("Changed"));
        answers.Queue({1});
        page->Tab4BBResetRecord_Action(f.ui().Tab4BBResetRecord);
        QCOMPARE(f.ui().Tab4TFRecordLabel->text(), QString("Alpha"));
        QVERIFY(!Unsaved() && !f.ui().Tab4BBResetRecord->isEnabled());
    }

    void taskFrame() {
        PageAnswers answers;
        BevelButton* tasks = f.ui().Tab4BBTasks;
        // A separator carries no task: choosing one runs nothing.
        page->Tab4BBTasks_Action(tasks, tasks->menu()->actions().at(2));
        QVERIFY(tasks->isEnabled());
        QVERIFY(answers.shown.isEmpty());
        // A form ready to save asks first; Cancel keeps the edits and the button.
        f.ui().Tab4TAListDescription->setPlainText("Unsaved words");
        answers.Queue({2});
        QVERIFY(!page->ExecuteTab4BBTasks(MailingListsPage::Task::Merge));
        QCOMPARE(answers.shown, QStringList{"Important information - please confirm !"});
        QVERIFY(Unsaved() && tasks->isEnabled());
        // An empty label leaves Save disabled: no question (the merge's own dialog cancelled).
        f.ui().Tab4TFRecordLabel->clear();
        MailingListsPage::SetListDialogs({[] { return QStringLiteral("*2"); }, {}});
        QVERIFY(!page->ExecuteTab4BBTasks(MailingListsPage::Task::Merge));
        MailingListsPage::SetListDialogs({});
        QCOMPARE(answers.shown.size(), 1);
        // An early end (self-service warning declined) enables the button again.
        ShowClean("Alpha");
        App().ConfigDetails["SelfServiceStatus"] = true;
        answers.Queue({2});
        QVERIFY(!page->ExecuteTab4BBTasks(MailingListsPage::Task::Merge));
        QVERIFY(tasks->isEnabled());
        // No selection: the button is disabled, nothing is shown.
        RecordPages::SelectRow(List(), -1);
        QVERIFY(!page->ExecuteTab4BBTasks(MailingListsPage::Task::SubscribeAll));
        QVERIFY(!tasks->isEnabled());
        QCOMPARE(answers.shown.size(), 2);
        QMenu none;
        page->Tab4LBRecords_ConstructContextualMenu(List(), &none, 0, 0);
        QVERIFY(none.actions().isEmpty());
        ShowClean("Alpha");
        QVERIFY(tasks->isEnabled());
    }

    void contextMenuRunsTheSameTasks() {
        QMenu menu;
        // True: the page shows its own items instead of the standard menu.
        QVERIFY(page->Tab4LBRecords_ConstructContextualMenu(List(), &menu, 0, 0));
        QStringList captions;
        for (QAction* item : menu.actions()) captions << (item->isSeparator() ? "-" : item->text());
        QCOMPARE(captions, QStringList({"Merge list with another one...", "Create a duplicate list...", "-",
                                        "Send invitations to join this list...", "Add list subscriptions to all profiles...",
                                        "Remove all list subscriptions...", "-", "Source code assistant..."}));
        QCOMPARE(f.ui().Tab4BBTasks->menu()->actions().size(), 8);
        // "Remove all list subscriptions..." runs task 5: its question names the removal.
        PageAnswers answers;
        answers.Queue({2});
        QVERIFY(!page->Tab4LBRecords_ContextualMenuAction(List(), menu.actions().at(5)));
        QCOMPARE(answers.shown, QStringList{"Are you sure ?"});
        QVERIFY(f.ui().Tab4BBTasks->isEnabled());
    }

    void sourceCodeTaskNotes() {
        PageAnswers answers;
        App().ConfigDetails["SystemMailAccountAddress"] = QString();
        answers.Queue({2});
        QVERIFY(!page->ExecuteTab4BBTasks(MailingListsPage::Task::SourceCodeAssistant));
        Show("Intern");
        App().ConfigDetails["SystemMailAccountAddress"] = QStringLiteral("lists@example.org");
        answers.Queue({1});
        QVERIFY(!page->ExecuteTab4BBTasks(MailingListsPage::Task::SourceCodeAssistant));
        QCOMPARE(answers.shown, QStringList({"config", "Important information - please confirm !"}));
        QVERIFY(f.ui().Tab4BBTasks->isEnabled());
    }

    // The labels in the user's order of letters (Ä beside A, letter case ignored), when
    // loaded and when a list is added.
    void labelsInTheUsersOrder() {
        QVERIFY(RecordFixture::AddList(QString::fromUtf8("Ähre")));
        QVERIFY(RecordFixture::AddList("zebra"));
        Reload();
        QCOMPARE(RecordFixture::Column(List(), 1),
                 (QStringList{QString::fromUtf8("Ähre"), "Alpha", "Beta", "Gamma", "Intern", "zebra"}));
        page->AddListRow(QString::fromUtf8("Äpfel"), "x");
        QCOMPARE(RecordFixture::Column(List(), 1),
                 (QStringList{QString::fromUtf8("Ähre"), "Alpha", QString::fromUtf8("Äpfel"), "Beta", "Gamma", "Intern",
                              "zebra"}));
        QCOMPARE(RecordFixture::Column(List(), 0), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
        QVERIFY(App().DBMailingLists.Exec("DELETE FROM Lists WHERE Label IN (?, ?)",
                                          {QString::fromUtf8("Ähre"), "zebra"}));
        Reload();
    }

    void pictures_data() {
        QTest::addColumn<QString>("language");
        QTest::newRow("English") << QString();
        QTest::newRow("German") << QStringLiteral("de");
    }
    void pictures() {
        QFETCH(QString, language);
        const QString suffix = language.isEmpty() ? QString() : u'_' + language;
        // The window takes its texts when it is made: made anew in the picture's language.
        delete f.window;
        if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
        f.window = WMain::instance();
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window));
        page = f.window->PageObject<MailingListsPage>();
        f.window->ShowPage(3);
        Reload();
        ShowClean("Beta");
        f.ui().Tab4TAListDescription->setPlainText("News about the second letter");
        QCOMPARE(FormSign::FillOf(f.ui().Tab4CSignForm), QColor(178, 243, 226));
        QVERIFY(f.window->grab().save(QDir(ONDRELO_BINARY_DIR).filePath("lists_page" + suffix + ".png")));
        f.ui().Tab4TFRecordLabel->setText("Gamma");
        page->Tab4BBUpdateRecord_Action(f.ui().Tab4BBUpdateRecord);
        QCOMPARE(TextColour(Status()), kRed);
        QVERIFY(f.window->grab().save(QDir(ONDRELO_BINARY_DIR).filePath("lists_page_refused" + suffix + ".png")));
        RemoveTranslations();
    }
};

QTEST_MAIN(ListsPageTest)
#include "lists_page_test.moc"
