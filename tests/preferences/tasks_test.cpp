// The preferences window's tasks: the declined-domain list, the More-tasks menu, the
// backup interval menus and the reset of the scheduler date.
#include "preferences/DialogueAnswers.h"
#include "preferences/PreferencesFixture.h"

#include "platform/BuiltinKey.h"
#include "platform/DateTimes.h"
#include "platform/Paths.h"
#include "storage/DatabaseCreation.h"
#include "storage/DatabaseSchema.h"
#include "storage/SettingsExchange.h"
#include "texts/SayConfiguration.h"
#include "texts/SayProject.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QPrintDialog>

using namespace PreferencesFixture;

namespace {
// Differs from "Edited" and "Imported Sender" used below, so the sender name found afterwards
// tells whether the store, the open window or the imported file won.
const QString kStoredSender = "Stored Sender";

// Answers the file dialog of the settings tasks with the given path (empty: cancel).
void ChooseFile(const QString& path) {
    // Arm this directly before the action that opens the dialog: the timer polls until a matching
    // dialog shows up and answers one dialog only. A second dialog needs a second call.
    auto* timer = new QTimer;
    auto seen = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [=] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            // The counter comes last in the chain, so it grows only while the right dialog is
            // visible. The tenth such tick answers, about 200 ms after the dialog shows, when it
            // has had time to fill itself in.
            if (!dialog || dialog->objectName() != "ConfigurationFileDialog" || !dialog->isVisible() || ++*seen < 10)
                continue;
            // Stopping first keeps a later tick from answering again while accept() or reject() is
            // still at work.
            timer->stop();
            timer->deleteLater();
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->setDirectory(QFileInfo(path).absolutePath());
            if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit")) name->setText(QFileInfo(path).fileName());
            else dialog->selectFile(path);
            // The cast reaches the public accept() of QDialog; being virtual, it still runs the
            // file dialog's own version.
            static_cast<QDialog*>(dialog)->accept();
            return;
        }
    });
    timer->start(20);
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QAction* TaskRow(WManageConfiguration* window, int row) {
    // Rows count the separators too: 0 reload, 1 factory reset, 3 print the sheet, 4 save the
    // sheet, 6 export, 7 import, with separators at 2 and 5. A row outside the menu gives a null
    // pointer, which the callers do not expect.
    return window->frame().BBTasks->menu()->actions().value(row);
}

QStringList ListRows(const Listbox* list) {
    QStringList rows;
    for (int row = 0; row < list->rowCount(); ++row) rows << list->item(row, 0)->text();
    return rows;
}

// The Statistics record of the live Scheduler.db.
DatabaseRow SchedulerRow() {
    const auto rows = App().DBScheduler.Select("SELECT * FROM Statistics");
    // An empty result gives a default-made row instead of an index failure. Reading goes through
    // the connection of App(), so the database must be open.
    return rows.value(0);
}
}  // namespace

// Opens the real preferences window on a fresh home for each data row and works its controls.
// DialogueAnswers is created before the click that asks something; it supplies the replies and
// records in seen what was asked or noted. Checks then compare three places that can differ: the
// window's controls, App().ConfigDetails in memory and the settings file on disk.
class TasksTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void declinedDomains_data();
    void declinedDomains();
    void tasksMenuRows();
    void replacingTasks_data();
    void replacingTasks();
    void sheetAndExportRunAtOnce();
    void backupIntervalMenus();
    void schedulerDateReset_data();
    void schedulerDateReset();

private:
    std::unique_ptr<TestHome> m_home;
    // The values passed to the EnableRemoteListManagement hook, in call order. An empty list means
    // that the hook was not called.
    QList<bool> m_remoteListStates;
};

void TasksTest::init() {
    m_home = FreshHome();
    m_remoteListStates.clear();
    // The lambda holds this, so cleanup has to take the hook away before the test object goes.
    PreferencesHooks::EnableRemoteListManagement = [this](bool on) { m_remoteListStates << on; };
    PreferencesHooks::SelfServiceRunActive = nullptr;
    PreferencesHooks::DatabaseWorkRunning = nullptr;
    QVERIFY(QDir().mkpath(m_home->File("Chosen")));
    App().DataExchange.insert("LastNativePath", m_home->File("Chosen"));
}

void TasksTest::cleanup() {
    // Order matters here: the window is closed while its hooks and settings still exist, then the
    // scheduler database is closed, and the home is dropped last. Close() also runs after tests
    // that did not open that database.
    CloseWithoutQuestions();
    PreferencesHooks::EnableRemoteListManagement = nullptr;
    PreferencesHooks::SelfServiceRunActive = nullptr;
    PreferencesHooks::DatabaseWorkRunning = nullptr;
    App().DBScheduler.Close();
    m_home.reset();
}

// --- declined domains -----------------------------------------------------------------------

void TasksTest::declinedDomains_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("shown");    // rows right after opening
    // Steps are separated by semicolons and run from left to right. Text after "add " is taken as
    // it stands, spaces included, and N in "select N" counts from 0.
    QTest::addColumn<QString>("steps");       // "add X", "cancel add", "select N", "delete yes", "delete no"
    QTest::addColumn<QString>("result");      // the key afterwards
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<bool>("saveOn");
    QTest::addColumn<bool>("deleteOn");
    QTest::newRow("empty, add one") << "" << QStringList{} << "add Example.COM" << "Example.COM"
                                    << QStringList{"Example.COM"} << true << false;
    // Nothing is trimmed or lowercased: cutting the four characters "add " leaves " Mixed.Case "
    // with its outer spaces, and that is what goes behind the tab.
    QTest::newRow("one, add a second as typed")
        << "spam.org" << QStringList{"spam.org"} << "add  Mixed.Case " << "spam.org\t Mixed.Case "
        << QStringList{"spam.org", " Mixed.Case "} << true << false;
    QTest::newRow("duplicate is kept") << "spam.org" << QStringList{"spam.org"} << "add spam.org"
                                       << "spam.org\tspam.org" << QStringList{"spam.org", "spam.org"} << true << false;
    // Split at the tabs, the stored value gives five pieces, three of them empty, so two rows
    // show. The key keeps its old form until an edit; adding then rebuilds it from the rows as
    // "spam.org\tjunk\tmore".
    QTest::newRow("empty pieces dropped, never written back")
        << "\tspam.org\t\tjunk\t" << QStringList{"spam.org", "junk"} << "add more" << "spam.org\tjunk\tmore"
        << QStringList{"spam.org", "junk", "more"} << true << false;
    QTest::newRow("cancelled add") << "spam.org" << QStringList{"spam.org"} << "cancel add" << "spam.org"
                                   << QStringList{"spam.org"} << false << false;
    QTest::newRow("delete the only entry") << "spam.org" << QStringList{"spam.org"} << "select 0;delete yes" << ""
                                           << QStringList{} << true << false;
    QTest::newRow("delete keeps the order") << "a\tb\tc" << QStringList{"a", "b", "c"} << "select 1;delete yes"
                                            << "a\tc" << QStringList{"a", "c"} << true << false;
    // A declined deletion leaves key and rows alone and yet Save is expected on, while the
    // cancelled add above leaves it off. The selection made afterwards ends with Delete on.
    QTest::newRow("cancelled deletion, then another selection")
        << "a\tb" << QStringList{"a", "b"} << "select 1;delete no;select 0" << "a\tb" << QStringList{"a", "b"} << true
        << true;
    // Selecting is no edit, so Save stays off here.
    QTest::newRow("several selections enable delete")
        << "a\tb\tc" << QStringList{"a", "b", "c"} << "select 2;select 0" << "a\tb\tc" << QStringList{"a", "b", "c"}
        << false << true;
}

void TasksTest::declinedDomains() {
    QFETCH(QString, stored);
    QFETCH(QStringList, shown);
    QFETCH(QString, steps);
    QFETCH(QString, result);
    QFETCH(QStringList, rows);
    QFETCH(bool, saveOn);
    QFETCH(bool, deleteOn);
    App().ConfigDetails.insert("SelfServiceStatus", true);
    // Stored before Open, because the window fills its list from ConfigDetails while opening.
    App().ConfigDetails.insert("DeclinedMailDomains", stored);
    WManageConfiguration* window = Open();
    QVERIFY(window);
    const SelfServicePageControls& s = window->selfService();
    QCOMPARE(ListRows(s.LBDeclinedMailDomains), shown);
    // Filling stores nothing and is no edit.
    QCOMPARE(App().ConfigDetails.value("DeclinedMailDomains").toString(), stored);
    QVERIFY(!window->frame().BBSave->isEnabled());
    QVERIFY(!s.BBDeclinedMailDomainsDelete->isEnabled());

    QList<int> answers;
    QStringList entries;
    // A first pass gathers the replies, since DialogueAnswers takes them at construction, and the
    // second pass below does the clicking. "select 1;delete no;select 0" gives answers {2} and no
    // entries. Among the answers 1 confirms and 2 cancels; for the text entry "*2" stands for
    // cancel.
    for (const QString& step : steps.split(';')) {
        if (step.startsWith("add ")) entries << step.mid(4);
        if (step == "cancel add") entries << "*2";
        if (step.startsWith("delete ")) answers << (step == "delete yes" ? 1 : 2);
    }
    DialogueAnswers dialogues(answers, entries);
    for (const QString& step : steps.split(';')) {
        if (step.startsWith("add ") || step == "cancel add") s.BBDeclinedMailDomainsAdd->click();
        if (step.startsWith("select ")) s.LBDeclinedMailDomains->selectRow(step.mid(7).toInt());
        if (step.startsWith("delete ")) {
            // Checked before the click, so that a selection which failed to enable the button is
            // reported here and not as a missing question.
            QVERIFY(s.BBDeclinedMailDomainsDelete->isEnabled());
            s.BBDeclinedMailDomainsDelete->click();
            QCOMPARE(dialogues.seen.last(), "question: " + SayProject::WindowConfirmDeleteEntryHeadline());
        }
    }
    QCOMPARE(App().ConfigDetails.value("DeclinedMailDomains").toString(), result);
    QCOMPARE(ListRows(s.LBDeclinedMailDomains), rows);
    QCOMPARE(window->frame().BBSave->isEnabled(), saveOn);
    QCOMPARE(s.BBDeclinedMailDomainsDelete->isEnabled(), deleteOn);
}

// --- More-tasks menu ------------------------------------------------------------------------

void TasksTest::tasksMenuRows() {
    WManageConfiguration* window = Open();
    QVERIFY(window);
    const QList<QAction*> actions = window->frame().BBTasks->menu()->actions();
    // Must come before the loop, which indexes eight rows without checking.
    QCOMPARE(actions.size(), 8);
    const QStringList texts = {SayConfiguration::BBTasksMenu1(), SayConfiguration::BBTasksMenu2(), QString(),
                               SayConfiguration::BBTasksMenu3(), SayConfiguration::BBTasksMenu4(), QString(),
                               SayConfiguration::BBTasksMenu5(), SayConfiguration::BBTasksMenu6()};
    // The empty texts at rows 2 and 5 serve twice: they mark where a separator belongs and are the
    // text expected of it.
    for (int row = 0; row < 8; ++row) {
        QCOMPARE(actions[row]->isSeparator(), texts[row].isEmpty());
        QCOMPARE(actions[row]->text(), texts[row]);
    }
    // A separator does nothing.
    DialogueAnswers dialogues;
    actions[2]->trigger();
    actions[5]->trigger();
    QCOMPARE(WManageConfiguration::openWindow(), window);
    QVERIFY(dialogues.seen.isEmpty());
}

void TasksTest::replacingTasks_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("situation");
    QTest::addColumn<int>("answer");
    // When nothing is replaced, the expected sender is "Edited", not the stored name: typing in
    // the window changes ConfigDetails at once, before Save.
    QTest::addColumn<bool>("replaced");   // a fresh window shows the new settings
    QTest::addColumn<QString>("sender");  // MailSenderName in force afterwards
    QTest::addColumn<QStringList>("seen");
    const QString question = "question: " + SayConfiguration::ConfirmationQuestion();
    const QString done = "note: " + SayConfiguration::ConfigurationLoadedHeadline();
    QTest::newRow("reload") << 0 << "" << 1 << true << kStoredSender << QStringList{question, done};
    QTest::newRow("reload cancelled") << 0 << "" << 2 << false << "Edited" << QStringList{question};
    // With a broken store the question is asked and confirmed, but no "loaded" note follows and
    // the old window stays.
    QTest::newRow("reload fails") << 0 << "broken store" << 1 << false << "Edited" << QStringList{question};
    QTest::newRow("factory reset") << 1 << "" << 1 << true << "" << QStringList{question, done};
    QTest::newRow("factory reset cancelled") << 1 << "" << 2 << false << "Edited" << QStringList{question};
    QTest::newRow("factory reset fails") << 1 << "broken store" << 1 << false << "Edited" << QStringList{question};
    QTest::newRow("import") << 7 << "exported" << 1 << true << "Imported Sender" << QStringList{question, done};
    QTest::newRow("import refused") << 7 << "foreign" << 1 << false << "Edited"
                                    << QStringList{question, "note: " + SayConfiguration::ImportConfigErrorHeadline()};
    // The question comes before the file dialog, so cancelling it means that no file is asked for.
    QTest::newRow("import cancelled") << 7 << "" << 2 << false << "Edited" << QStringList{question};
}

void TasksTest::replacingTasks() {
    QFETCH(int, row);
    QFETCH(QString, situation);
    QFETCH(int, answer);
    QFETCH(bool, replaced);
    QFETCH(QString, sender);
    QFETCH(QStringList, seen);

    const QString chosen = m_home->File("Chosen/Ondr.AppSettings.db");
    // The export has to happen before the stored sender is written below. The file then holds
    // "Imported Sender" while the live store holds kStoredSender, so the two sources can be told
    // apart.
    if (situation == "exported") {
        App().ConfigDetails.insert("MailSenderName", "Imported Sender");
        App().ConfigDetails.insert("SelfServiceStatus", true);
        QVERIFY(MyIdentity::ConfigSave(true));
        QVERIFY(SettingsExchange::ExportConfigurationTo(chosen));
    }
    if (situation == "foreign") {
        Database other;
        // Made with the built-in key and a Configuration table, but its ID row reads
        // "SomethingElse" where real settings have "Ondrelo". It is closed before the import opens
        // it.
        QVERIFY(other.Open(chosen, BuiltinKey(), true));
        QVERIFY(other.Exec("CREATE TABLE Configuration (Label VARCHAR, Value VARCHAR)"));
        QVERIFY(other.Exec("INSERT INTO Configuration VALUES ('ID', 'SomethingElse')"));
        other.Close();
    }
    App().ConfigDetails.insert("MailSenderName", kStoredSender);
    // Gives the factory reset something to remove; the checks for that task expect this address to
    // be empty again.
    App().ConfigDetails.insert("SMTPServerAddress", "smtp.example.org");
    QVERIFY(MyIdentity::ConfigSave(true));
    const QByteArray storedFile = Bytes(MyIdentity::SettingsFile());

    // QPointer turns null when the window is destroyed, which is how the test sees below that the
    // window was replaced and not merely refilled.
    QPointer<WManageConfiguration> window = Open();
    QVERIFY(window);
    window->appearance().TFMailSenderName->setText("Edited");
    QVERIFY(window->frame().BBSave->isEnabled());
    // The file is spoilt only after the window has opened, so just the task meets the damage.
    // Truncate drops the old content, and leaving the block closes the file, which flushes the
    // 4,096 bytes before the task runs.
    if (situation == "broken store") {
        QFile file(MyIdentity::SettingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(4096, 'x'));
    }
    // Armed only for the two situations that reach the file dialog. For "import cancelled" none
    // opens, and the timer would go on polling.
    if (row == 7 && (situation == "exported" || situation == "foreign")) ChooseFile(chosen);

    DialogueAnswers dialogues({answer});
    // trigger() returns once the task and its dialogues are through, so seen can be compared right
    // away.
    TaskRow(window, row)->trigger();

    QCOMPARE(dialogues.seen, seen);
    QCOMPARE(App().ConfigDetails.value("MailSenderName").toString(), sender);
    if (replaced) {
        // The old window may be deleted later from the event loop, so this waits for it instead of
        // checking once.
        QTRY_VERIFY(!window);
        WManageConfiguration* fresh = WManageConfiguration::openWindow();
        QVERIFY(fresh);
        QTRY_VERIFY(fresh->isVisible());
        QCOMPARE(fresh->appearance().TFMailSenderName->text(), sender);
        QVERIFY(!fresh->frame().BBSave->isEnabled());
        // The hook is called exactly once per replacement. It gets true only for the exported
        // file, the one situation that switches SelfServiceStatus on.
        QCOMPARE(m_remoteListStates, QList<bool>{situation == "exported"});
        if (row == 1) {
            // The defaults are in force and stored; the mail server is missing again.
            QCOMPARE(App().ConfigDetails.value("SMTPServerAddress").toString(), QString());
            // ConfigRead looks at the stored settings, the line before at those in memory; a reset
            // must reach both.
            QCOMPARE(MyIdentity::ConfigRead().value("SMTPServerAddress").toString(), QString());
            QCOMPARE(MyIdentity::ConfigRead().value("ID").toString(), QString("Ondrelo"));
        }
    } else {
        // The same window with its edit and its save button; nothing stored changed.
        QVERIFY(window);
        QCOMPARE(WManageConfiguration::openWindow(), window.data());
        QCOMPARE(window->appearance().TFMailSenderName->text(), QString("Edited"));
        QVERIFY(window->frame().BBSave->isEnabled());
        QVERIFY(m_remoteListStates.isEmpty());
        // Left out for the broken store, whose file the test itself overwrote after taking the
        // snapshot.
        if (situation != "broken store") QCOMPARE(Bytes(MyIdentity::SettingsFile()), storedFile);
    }
}

void TasksTest::sheetAndExportRunAtOnce() {
    App().ConfigDetails.insert("SMTPPassword", "Smtp-Secret-0815");
    App().ConfigDetails.insert("MailSenderName", kStoredSender);
    QVERIFY(MyIdentity::ConfigSave(true));
    WManageConfiguration* window = Open();
    QVERIFY(window);
    // Deliberately left unsaved: sheet and export below must show the stored sender and not this
    // one.
    window->appearance().TFMailSenderName->setText("Edited");
    DialogueAnswers dialogues;

    // Print: the hidden area holds the stored sheet; the print dialog is cancelled.
    bool printAsked = false;
    // A local timer is enough, because the print dialog opens and closes inside trigger(). It is
    // stopped right after, so that it rejects no later dialog.
    QTimer printAnswer;
    QObject::connect(&printAnswer, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QPrintDialog*>(widget); dialog && dialog->isVisible()) {
                printAsked = true;
                dialog->reject();
            }
    });
    printAnswer.start(50);
    TaskRow(window, 3)->trigger();
    printAnswer.stop();
    QVERIFY(printAsked);
    const QString sheet = window->frame().TAPrintConfigHelper->toPlainText();
    // The hidden text area must match a sheet built afresh, which ties the printed text to the one
    // saved below.
    QCOMPARE(sheet, SettingsExchange::ConfigurationSheetText());
    QVERIFY(sheet.contains("MailSenderName: " + kStoredSender));
    QVERIFY(!sheet.contains("Edited"));
    QVERIFY(!sheet.contains("Smtp-Secret-0815"));

    // Save the sheet and export: written at once, no question, the window unchanged.
    ChooseFile(m_home->File("Chosen/Ondr.Configuration.txt"));
    TaskRow(window, 4)->trigger();
    QCOMPARE(ReadTextFile(m_home->File("Chosen/Ondr.Configuration.txt")), sheet);
    ChooseFile(m_home->File("Chosen/Ondr.AppSettings.db"));
    TaskRow(window, 6)->trigger();
    // The export equals the settings file byte for byte, so the unsaved edit cannot be in it.
    QCOMPARE(Bytes(m_home->File("Chosen/Ondr.AppSettings.db")), Bytes(MyIdentity::SettingsFile()));
    QVERIFY(dialogues.seen.isEmpty());
    QCOMPARE(WManageConfiguration::openWindow(), window);
    QCOMPARE(window->appearance().TFMailSenderName->text(), QString("Edited"));
}

// --- backup interval menus ------------------------------------------------------------------

void TasksTest::backupIntervalMenus() {
    {
        WManageConfiguration* window = Open();
        QVERIFY(window);
        QCOMPARE(window->global().PMDatabaseBackupInterval->currentText(), QString("7 days"));
        QCOMPARE(window->global().PMMailArchiveCleanup->currentText(), QString("90 days"));
        // The settings store the row index, not the days, and the two menus differ: "30 days" is
        // row 4 for the backup interval but row 1 for the archive clean-up.
        window->global().PMDatabaseBackupInterval->setCurrentIndex(4);
        window->global().PMMailArchiveCleanup->setCurrentIndex(1);
        QCOMPARE(window->global().PMDatabaseBackupInterval->currentText(), QString("30 days"));
        QCOMPARE(window->global().PMMailArchiveCleanup->currentText(), QString("30 days"));
        QCOMPARE(App().ConfigDetails.value("DatabaseBackupInterval").toInt(), 4);
        QCOMPARE(App().ConfigDetails.value("MailArchiveCleanup").toInt(), 1);
        QVERIFY(window->frame().BBSave->isEnabled());
        // Closed without the question about unsaved changes, so that the second Open() below
        // builds a new window from the values stored next.
        CloseWithoutQuestions();
    }
    // Stored values: 0 is "Never"; a value outside 0..4 selects no row (the clean-up
    // deletes nothing by it), and stays as stored until a row is chosen.
    App().ConfigDetails.insert("DatabaseBackupInterval", "0");
    App().ConfigDetails.insert("MailArchiveCleanup", "9");
    WManageConfiguration* window = Open();
    QVERIFY(window);
    QCOMPARE(window->global().PMDatabaseBackupInterval->currentText(), QString("Never (backup disabled)"));
    // An index of -1 means that no row is selected. The "9" must survive the opening and must not
    // count as an edit.
    QCOMPARE(window->global().PMMailArchiveCleanup->currentIndex(), -1);
    QCOMPARE(App().ConfigDetails.value("MailArchiveCleanup").toString(), QString("9"));
    QVERIFY(!window->frame().BBSave->isEnabled());
}

// --- scheduler date reset -------------------------------------------------------------------

void TasksTest::schedulerDateReset_data() {
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("seen");
    QTest::addColumn<bool>("reset");
    const QString question = "question: " + SayProject::WindowConfirmActionHeadline();
    QTest::newRow("proceed, twice") << "" << QList<int>{1, 1} << QStringList{question, question} << true;
    QTest::newRow("cancel") << "" << QList<int>{2} << QStringList{question} << false;
    // While a run is active the refusal note replaces the question, so nothing is asked and the
    // date stays.
    QTest::newRow("self-service run active")
        << "active" << QList<int>{1}
        << QStringList{"note: " + SayProject::WindowNotificationOtherTaskRunningHeadline()} << false;
    QTest::newRow("other work does not refuse") << "other work" << QList<int>{1} << QStringList{question} << true;
    // The question is confirmed first; the note then reports the failed statement. That makes two
    // entries in seen for one press.
    QTest::newRow("statement fails")
        << "failing" << QList<int>{1} << QStringList{question, "note: The last execution date could not be reset !"}
        << false;
}

void TasksTest::schedulerDateReset() {
    QFETCH(QString, situation);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, seen);
    QFETCH(bool, reset);

    App().DatabaseKey = BuiltinKey();
    const QString path = DatabaseSchema::FilePath("Scheduler.db");
    QVERIFY(QDir().mkpath(Paths::Databases()));
    QVERIFY(CreateDatabase("Scheduler.db", path, BuiltinKey()));
    QVERIFY(App().DBScheduler.Open(path, BuiltinKey()));
    // Two different dates, so the checks can tell the columns apart: a reset changes the scheduled
    // mailings date and leaves the self-service date alone.
    QVERIFY(App().DBScheduler.Exec(
        "UPDATE Statistics SET LastSelfServiceExecutionDate = ?, LastScheduledMailingsExecutionDate = ?",
        {"2026-12-17 09:30:00", "2026-12-17 00:00:01"}));
    // One changed row shows that the new database already has its Statistics record; without it
    // the later checks would compare nothing.
    QCOMPARE(App().DBScheduler.Changes(), 1);
    if (situation == "active") PreferencesHooks::SelfServiceRunActive = [] { return true; };
    if (situation == "other work") PreferencesHooks::DatabaseWorkRunning = [] { return true; };
    // SQLite then refuses writes on this connection but still reads. It has to come after the
    // UPDATE above, and SchedulerRow() keeps working for the final checks.
    if (situation == "failing") QVERIFY(App().DBScheduler.Exec("PRAGMA query_only=ON"));

    // These settings are in place before Open, and the test expects the reset button to be enabled
    // with them.
    App().ConfigDetails.insert("SelfServiceStatus", true);
    App().ConfigDetails.insert("SelfServiceRunAtIntervals", true);
    App().ConfigDetails.insert("ScheduledMailingsStatus", true);
    WManageConfiguration* window = Open();
    QVERIFY(window);
    BevelButton* button = window->selfService().BBResetSchedulerDate;
    QVERIFY(button->isEnabled());
    // Kept for the cases without a reset, where the caption must stay; a successful reset changes
    // it to the SchedulerDateReset text.
    const QString caption = button->text();

    DialogueAnswers dialogues(answers);
    // The shorter list sets the number of presses: two for "proceed, twice", but one for
    // "statement fails", which has one answer and two entries in seen.
    for (int press = 0; press < answers.size() && press < seen.size(); ++press) {
        button->click();
        // A reset's commit waits for the disk on a worker: the button is back once it is there.
        QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 10000);
    }

    QCOMPARE(dialogues.seen, seen);
    QVERIFY(button->isEnabled());
    const DatabaseRow row = SchedulerRow();
    QCOMPARE(row.Text("LastSelfServiceExecutionDate"), QString("2026-12-17 09:30:00"));
    // A reset writes the "never" date text instead of emptying the column.
    QCOMPARE(row.Text("LastScheduledMailingsExecutionDate"),
             reset ? NeverDateTimeText() : QString("2026-12-17 00:00:01"));
    QCOMPARE(button->text(), reset ? SayProject::SchedulerDateReset() : caption);
    // No setting is touched.
    QVERIFY(!window->frame().BBSave->isEnabled());
    if (situation == "failing")
        QVERIFY(ReadTextFile(m_home->File("System/AppLog.dat"))
                    .contains("Error | WManageConfiguration.BBResetSchedulerDate: DB engine error... "));
}

// Supplies main() with a QApplication, which the widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TasksTest)
#include "tasks_test.moc"
