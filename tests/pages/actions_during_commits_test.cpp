// What the record pages (profiles, lists, languages, templates, scheduled mailings) show
// while a Save's commit waits for the disk, on real encrypted files with the main window
// offscreen: the commit's worker is held in the engine (its sync of the journal, the
// connection in its hands) while the user chooses another record, saves again, deletes,
// reloads or switches the page. Each action returns while the worker is still held, with no
// sync on the window's thread; a record chosen or reloaded waits with its form empty instead
// of offering a stale record, a second Save or a deletion follows the commit. Once it is
// through, the form, the list's highlight and the status line agree with what the file
// holds: "updated" only for the record the form shows, unedited, and stored; a deletion
// after a choice takes the record chosen, never the one saved before. The kill part runs the
// same cases, and the close and the quit, in the program itself (this test program started
// with "--program <page> <action> <moment>"), killed with SIGKILL at each moment: the file
// holds what the window said, and nothing of a commit that had not reached it.
#include "app/ProgramChild.h"
#include "dialogs/WAppQuitConfirmation.h"
#include "mainwindow/WMain.h"
#include "menus/MenuBarMain.h"
#include "dialogs/FolderChoice.h"
#include "dialogs/PrinterChoice.h"
#include "dialogs/WReplaceLanguage.h"
#include "pages/archive/ArchivePage.h"
#include "pages/languages/LanguagesPage.h"
#include "pages/mailinglists/MailingListsPage.h"
#include "pages/scheduler/SchedulerPage.h"
#include "pages/templates/TemplatesPage.h"
#include "pages/userprofiles/UserProfilesPage.h"
#include "database/AsideCommit.h"
#include "platform/BuiltinKey.h"
#include "records/DialogueAnswers.h"
#include "records/RecordFixture.h"
#include "statistics/HomeScreenStatistics.h"
#include "support/CrashRuns.h"
#include "support/HeldJournalSync.h"
#include "support/LetGoShouldItWait.h"
#include "support/ProfileRowsByHand.h"
#include "support/ProgramRun.h"
#include "support/SyncWatch.h"
#include "support/TestShare.h"
#include "texts/SayProject.h"
#include "widgets/ApplicationQuit.h"
#include "widgets/SingleWindow.h"
#include "dialogs/WGenericDialogues.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {
// Waits, on a thread of its own, until the program's log holds text (told by the system at
// each write to the file) or the budget is spent; whether it holds it.
bool LogFileHolds(const QString& text, qint64 budgetMs) {
    const QString path = MyLog::LogFilePath(0);
    const int fd = ::inotify_init1(IN_CLOEXEC);
    if (fd < 0) return false;
    (void)::inotify_add_watch(fd, QFile::encodeName(path).constData(), IN_MODIFY);
    QDeadlineTimer limit(budgetMs);
    bool holds = false;
    while (!(holds = ReadTextFile(path).contains(text)) && !limit.hasExpired()) {
        pollfd changed{fd, POLLIN, 0};
        if (::poll(&changed, 1, int(std::max<qint64>(1, limit.remainingTime()))) > 0) {
            char events[4096];
            (void)::read(fd, events, sizeof events);
        }
    }
    ::close(fd);
    return holds;
}

enum class Kind { Profiles, Lists, Languages, Templates, Scheduler };
// The last three save again and then quit (asked, by a signal, by two signals): they run in
// the program.
enum class Action {
    ChooseAnother, SaveAgain, Delete, Reload, SwitchPage, Close, Quit, QuitWhileASaveWaits, SignalWhileASaveWaits,
    SignalTwiceWhileASaveWaits
};
// The moments of the kill: the commit held, right after the action (for a close or a quit,
// once the window has gone); the first Save's end told; everything through.
enum class Moment { Held, Told, Through };

const QList<std::pair<Kind, QString>> kKinds = {{Kind::Profiles, "profiles"},
                                                {Kind::Lists, "lists"},
                                                {Kind::Languages, "languages"},
                                                {Kind::Templates, "templates"},
                                                {Kind::Scheduler, "scheduled mailings"}};
const QList<std::pair<Action, QString>> kActions = {
    {Action::ChooseAnother, "choose another record"}, {Action::SaveAgain, "save again"}, {Action::Delete, "delete"},
    {Action::Reload, "reload"}, {Action::SwitchPage, "switch page"}, {Action::Close, "close"}, {Action::Quit, "quit"},
    {Action::QuitWhileASaveWaits, "save again and quit"}, {Action::SignalWhileASaveWaits, "save again and SIGTERM"},
    {Action::SignalTwiceWhileASaveWaits, "save again and SIGTERM twice"}};
// Whether the action saves again and then quits (the rows of their own test function).
bool QuitsWhileASaveWaits(Action action) {
    return action == Action::QuitWhileASaveWaits || action == Action::SignalWhileASaveWaits ||
           action == Action::SignalTwiceWhileASaveWaits;
}
const QList<std::pair<Moment, QString>> kMoments = {
    {Moment::Held, "held"}, {Moment::Told, "told"}, {Moment::Through, "through"}};

template <class T>
std::optional<T> Named(const QList<std::pair<T, QString>>& names, const QString& name) {
    for (const auto& [value, text] : names)
        if (text == name) return value;
    return std::nullopt;
}
template <class T>
QString NameOf(const QList<std::pair<T, QString>>& names, T value) {
    for (const auto& [v, text] : names)
        if (v == value) return text;
    return {};
}

// A record page as the rows use it: two records A and B, a field of the form that a Save
// writes, and how the user deletes the shown record.
struct Rig {
    WMain* window = nullptr;
    RecordPage* page = nullptr;
    QTableView* list = nullptr;
    Label* status = nullptr;
    BevelButton* save = nullptr;
    BevelButton* reload = nullptr;
    QString toolbarItem;
    QString keyField;  // the page's DBStatus key of the shown record
    QString a, b;
    std::function<void(const QString&)> type;  // the user types into the field
    std::function<QString()> field;
    std::function<bool()> remove;  // deletes the shown record; its questions are answered
    QList<int> removeAnswers;
    QString removedText;
    Database* db = nullptr;
    QString table, keyColumn, column;
};

// Typing into a field of the form, and its text.
std::function<void(const QString&)> Typing(QLineEdit* field) {
    return [field](const QString& text) { field->setText(text); };
}
std::function<void(const QString&)> Typing(MyTextArea* area) {
    return [area](const QString& text) { area->setPlainText(text); };
}
std::function<QString()> TextOf(QLineEdit* field) {
    return [field] { return field->text(); };
}
std::function<QString()> TextOf(MyTextArea* area) {
    return [area] { return area->toPlainText(); };
}

Rig RigOf(WMain* window, Kind kind) {
    const WMainControls& ui = window->ui();
    const QString deleted = SayProject::StatusRecordDeleted();
    switch (kind) {
    case Kind::Profiles: {
        auto* page = window->PageObject<UserProfilesPage>();
        return {window, page, ui.Tab3LBRecords, ui.Tab3STStatus, ui.Tab3BBUpdateRecord, ui.Tab3BBResetRecord,
                "TIProfiles", DBStatusKey::DBKeyFieldTabUserProfiles, "ann@example.org", "bob@example.org",
                Typing(ui.Tab3TFRecordLastName), TextOf(ui.Tab3TFRecordLastName), [page] { return page->DeleteUserProfileRecords(); },
                {1}, SayProject::StatusProfilesDeleted(), &App().DBUserProfiles, "UserProfiles", "EMailAddress", "LastName"};
    }
    case Kind::Lists: {
        auto* page = window->PageObject<MailingListsPage>();
        return {window, page, ui.Tab4LBRecords, ui.Tab4STStatus, ui.Tab4BBUpdateRecord, ui.Tab4BBResetRecord, "TILists",
                DBStatusKey::DBKeyFieldTabLists, "News", "Sport", Typing(ui.Tab4TAListDescription),
                TextOf(ui.Tab4TAListDescription), [page] { return page->DeleteListRecord(); },
                {1}, deleted, &App().DBMailingLists, "Lists", "Label", "Description"};
    }
    case Kind::Languages: {
        auto* page = window->PageObject<LanguagesPage>();
        // Deleted, the first language offered as the replacement.
        return {window, page, ui.Tab6LBRecords, ui.Tab6STStatus, ui.Tab6BBUpdateRecord, ui.Tab6BBResetRecord,
                "TILanguages", DBStatusKey::DBKeyFieldTabLanguages, "German", "French", Typing(ui.Tab6TFRecordWelcomeSubject),
                TextOf(ui.Tab6TFRecordWelcomeSubject), [page] { return page->DeleteLanguageRecord(); },
                {1, 1}, deleted, &App().DBMailingLanguages, "Languages", "Label", "WelcomeSubject"};
    }
    case Kind::Templates: {
        auto* page = window->PageObject<TemplatesPage>();
        return {window, page, ui.Tab7LBRecords, ui.Tab7STStatus, ui.Tab7BBUpdateRecord, ui.Tab7BBResetRecord,
                "TITemplates", DBStatusKey::DBKeyFieldTabTemplates, "Alpha", "Beta", Typing(ui.Tab7TFRecordSubject),
                TextOf(ui.Tab7TFRecordSubject), [page] { return page->DeleteTemplateRecord(); },
                {1}, deleted, &App().DBMailingTemplates, "Templates", "Label", "Subject"};
    }
    case Kind::Scheduler: {
        auto* page = window->PageObject<SchedulerPage>();
        return {window, page, ui.Tab8LBRecords, ui.Tab8STStatus, ui.Tab8BBUpdateRecord, ui.Tab8BBResetRecord,
                "TIScheduler", DBStatusKey::DBKeyFieldTabScheduler, "S1", "S2", Typing(ui.Tab8TFRecordSubject),
                TextOf(ui.Tab8TFRecordSubject), [page] { return page->DeleteScheduledMailingRecord(); },
                {1}, deleted, &App().DBScheduler, "Mailings", "Identifier", "Subject"};
    }
    }
    return {};
}

QString Stored(const Rig& r, const QString& key) {
    bool ok = false;
    const QVariant value = r.db->SelectValue(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(r.column, r.table, r.keyColumn), {key}, &ok);
    return !ok ? QStringLiteral("(unreadable)") : value.isValid() ? value.toString() : QStringLiteral("(none)");
}
QString FormKey(const Rig& r) { return r.window->DBStatus.value(r.keyField).toString(); }
// The record of the highlighted row; empty when none is.
QString Highlighted(const Rig& r) {
    const int row = RecordPages::SelectedRow(r.list);
    return row < 0 ? QString() : r.page->RowKey(row);
}

// The rows each case starts from, every page read again.
bool PrepareRows(WMain* window) {
    // No form keeps the edits a case before left.
    for (const char* flag : {DBStatusKey::UnsavedActionsTabUserProfiles, DBStatusKey::UnsavedActionsTabLists,
                             DBStatusKey::UnsavedActionsTabLanguages, DBStatusKey::UnsavedActionsTabTemplates,
                             DBStatusKey::UnsavedActionsTabScheduler})
        window->DBStatus.insert(QString::fromLatin1(flag), false);
    bool ok = ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles") && App().DBMailingLists.Exec("DELETE FROM Lists") &&
              App().DBMailingLanguages.Exec("DELETE FROM Languages") &&
              App().DBMailingTemplates.Exec("DELETE FROM Templates") && App().DBScheduler.Exec("DELETE FROM Mailings") &&
              RecordFixture::AddList("News") && RecordFixture::AddList("Sport") && RecordFixture::AddList("Tech") &&
              RecordFixture::AddLanguage("English", true) && RecordFixture::AddLanguage("French") &&
              RecordFixture::AddLanguage("German");
    // Every text of a language filled, the request mails with their confirmation links: a
    // Save asks nothing.
    for (const DatabaseRow& column : App().DBMailingLanguages.Select("PRAGMA table_info(Languages)")) {
        const QString name = column.Text("name");
        if (name != u"Label" && name != u"DefaultLanguage" && !name.endsWith(u"Date"))
            ok = ok && App().DBMailingLanguages.Exec(QStringLiteral("UPDATE Languages SET %1 = 'Text'").arg(name));
    }
    return ok &&
           App().DBMailingLanguages.Exec("UPDATE Languages SET OptInMessageBody = 'Confirm <.OptInConfirmLink>', "
                                         "OptOutMessageBody = 'Confirm <.OptOutConfirmLink>'") &&
           RecordFixture::AddProfile("ann@example.org", "News,OK,2024-01-01 08:00:00|") &&
           RecordFixture::AddProfile("bob@example.org", "Sport,OK,2024-01-01 08:00:00|", "OK", 100, "Bob", "Berg") &&
           RecordFixture::AddTemplate("Alpha") && RecordFixture::AddTemplate("Beta") &&
           // To a list no case deletes: a list's deletion asks nothing about them.
           RecordFixture::AddScheduled("S1", "5.3", "None", "Tech") &&
           RecordFixture::AddScheduled("S2", "7.4", "None", "Tech") &&
           window->RefreshTabs(RecordPages::Flags::AllPages()) && RecordFixture::ProfileListRead();
}

// The syncs of the files' folder that the engine makes within a commit of one file: once, as
// it syncs the journal it made for the transaction. The commit's own sync of the folder, once
// the engine is through, follows them.
constexpr int kEngineFolderSyncs = 1;

// Lets a held sync go on, and holds none later (a sync is let go once, so that no later
// hold finds it let go already).
void LetGoIfHeld() {
    if (HeldJournalSync::HeldNow()) HeldJournalSync::LetGo();
    else HeldJournalSync::detail::armed = false;
}

// Whether every commit that the page began has told its end.
bool CommitsEnded(const QObject* page) {
    const QObjectList children = page->children();
    return std::none_of(children.cbegin(), children.cend(),
                        [](const QObject* child) { return dynamic_cast<const AsideCommit*>(child) != nullptr; });
}

// Whether a change of the page still runs in steps (a list task, a Save or a deletion over
// the profiles).
bool StepsRunning(const RecordPage* page) {
    if (const auto* lists = dynamic_cast<const MailingListsPage*>(page)) return lists->StepsUnderWay();
    if (const auto* languages = dynamic_cast<const LanguagesPage*>(page)) return languages->StepsUnderWay();
    return false;
}

void ClickRow(QTableView* list, int row) {
    const QModelIndex cell = list->model()->index(row, 0);
    list->scrollTo(cell);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(cell).center());
}

}  // namespace

// ---- The tasks of the lists' context menus while a commit is held ---------------------------

namespace {
// A record list's context menu as the user opens it over the selected row, and the choice of
// one of its items.
struct ContextMenu {
    std::function<bool(QMenu*)> open;
    std::function<void(QAction*)> choose;
};
template <class Owner, class List>
ContextMenu MenuOf(Owner* owner, List* list, bool (Owner::*open)(List*, QMenu*, int, int),
                   bool (Owner::*choose)(List*, QAction*)) {
    return {[=](QMenu* menu) { return (owner->*open)(list, menu, 0, 0); },
            [=](QAction* item) { (void)(owner->*choose)(list, item); }};
}

// The pages of the rows: the five record pages with a Save, and the archive, whose tasks
// read the archive's file while another change of it (a send's row) commits.
const QString kArchive = QStringLiteral("archive");

ContextMenu ContextMenuOf(WMain* window, const QString& page) {
    const WMainControls& ui = window->ui();
    if (page == kArchive)
        return MenuOf(window->PageObject<ArchivePage>(), ui.Tab5LBRecords, &ArchivePage::Tab5LBRecords_ConstructContextualMenu,
                      &ArchivePage::Tab5LBRecords_ContextualMenuAction);
    switch (*Named(kKinds, page)) {
    case Kind::Profiles:
        return MenuOf(window->PageObject<UserProfilesPage>()->Tasks(), ui.Tab3LBRecords,
                      &ProfileTasks::Tab3LBRecords_ConstructContextualMenu, &ProfileTasks::Tab3LBRecords_ContextualMenuAction);
    case Kind::Lists:
        return MenuOf(window->PageObject<MailingListsPage>(), ui.Tab4LBRecords,
                      &MailingListsPage::Tab4LBRecords_ConstructContextualMenu,
                      &MailingListsPage::Tab4LBRecords_ContextualMenuAction);
    case Kind::Languages:
        return MenuOf(window->PageObject<LanguagesPage>(), ui.Tab6LBRecords,
                      &LanguagesPage::Tab6LBRecords_ConstructContextualMenu, &LanguagesPage::Tab6LBRecords_ContextualMenuAction);
    case Kind::Templates:
        return MenuOf(window->PageObject<TemplatesPage>(), ui.Tab7LBRecords,
                      &TemplatesPage::Tab7LBRecords_ConstructContextualMenu, &TemplatesPage::Tab7LBRecords_ContextualMenuAction);
    case Kind::Scheduler:
        return MenuOf(window->PageObject<SchedulerPage>(), ui.Tab8LBRecords,
                      &SchedulerPage::Tab8LBRecords_ConstructContextualMenu, &SchedulerPage::Tab8LBRecords_ContextualMenuAction);
    }
    return {};
}

// The longest stand-still of the window's event loop: a precise timer ticks every 5 ms in
// whatever loop runs (a question's own included); what the test does between two loops
// counts as well.
class LoopWatch : public QObject {
public:
    LoopWatch() {
        m_tick.setTimerType(Qt::PreciseTimer);
        m_tick.setInterval(5);
        connect(&m_tick, &QTimer::timeout, this, [this] { Tick(); });
        m_clock.start();
        m_tick.start();
    }
    qint64 LongestMs() {
        Tick();
        return m_longestMs;
    }
    // Turns the event loop, never sleeping between two turns, until done holds or the budget is up.
    static bool RunUntil(const std::function<bool()>& done, int budgetMs) {
        QEventLoop loop;
        QTimer check;
        check.setInterval(5);
        QObject::connect(&check, &QTimer::timeout, &loop, [&] {
            if (done()) loop.quit();
        });
        QTimer::singleShot(TestBudget(budgetMs), &loop, &QEventLoop::quit);
        check.start();
        if (!done()) loop.exec();
        return done();
    }

private:
    void Tick() {
        const qint64 now = m_clock.elapsed();
        m_longestMs = std::max(m_longestMs, now - m_lastMs);
        m_lastMs = now;
    }
    QTimer m_tick;
    QElapsedTimer m_clock;
    qint64 m_lastMs = 0;
    qint64 m_longestMs = 0;
};

// Answers what a task shows, from a timer that runs in every loop: a question's first answer
// (go on), a note's only one; any other modal window a task opens (a picker, the print
// choice) is cancelled, or closed when it has no Cancel. Windows without a question (an activity window, the
// link check, a report) stay. Each answer comes as a call of its own, so that the timer is
// free again within the loop the answer may open.
class TaskAnswers : public QObject {
public:
    TaskAnswers() {
        connect(&m_poll, &QTimer::timeout, this, [this] { Answer(); });
        m_poll.start(10);
    }
    static bool AnythingAsks() { return QApplication::activeModalWidget() != nullptr; }

private:
    void Answer() {
        QWidget* open = QApplication::activeModalWidget();
        if (!open || open == m_answering) return;
        m_answering = open;
        QTimer::singleShot(0, this, [this, window = QPointer<QWidget>(open)] {
            if (window) {
                if (auto* two = qobject_cast<WGenericTwoButtonDialogue*>(window.data())) {
                    if (!two->IsClosed()) two->ui().BBAction1->click();
                } else if (auto* one = qobject_cast<WGenericOneButtonDialogue*>(window.data())) {
                    if (!one->IsClosed()) one->ui().BBAction->click();
                } else if (auto* replace = qobject_cast<WReplaceLanguage*>(window.data())) {
                    replace->ui().BBAction1->click();
                } else if (auto* cancel = window->findChild<BevelButton*>(QStringLiteral("BBAction2"))) {
                    cancel->click();  // a picker's or a choice's Cancel
                } else {
                    window->close();
                }
            }
            m_answering = nullptr;
        });
    }
    QTimer m_poll;
    QPointer<QWidget> m_answering;
};

// Whether no commit that the page (or a part of it) began still has to tell its end.
bool NothingCommits(const QObject* page) {
    const QObjectList all = page->findChildren<QObject*>();
    return std::none_of(all.cbegin(), all.cend(),
                        [](const QObject* child) { return dynamic_cast<const AsideCommit*>(child) != nullptr; });
}
}  // namespace

// ---- The child: the program itself, a Save's commit held while the user acts ----------------

namespace {
// What the window shows at a moment, one line on the child's output: the moment, the form's
// record, the edited field, the highlighted record, the status line, whether the commit was
// still held and the syncs of the window's thread since the action.
void Report(const QString& moment, const Rig& r, bool held, int syncs) {
    QByteArray line = moment.toUtf8();
    for (const QString& part : {FormKey(r), r.field(), Highlighted(r), r.status->text(),
                                QString::number(held ? 1 : 0), QString::number(syncs)})
        line += '\t' + part.toUtf8().toPercentEncoding();
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

[[noreturn]] void Die() {
    std::fflush(stdout);
    std::raise(SIGKILL);
    std::abort();
}

// Runs one case in the program's main window, stepped by a timer: the rows, record A saved
// with its commit held in the engine, the action, then the moments up to the row's, and the
// kill (or, after a close or a quit let through, the program's own end).
class ChildRun : public QObject {
public:
    ChildRun(WMain* window, Kind kind, Action action, Moment moment)
        : QObject(window), m_window(window), m_rig(RigOf(window, kind)), m_action(action), m_moment(moment) {
        connect(&m_poll, &QTimer::timeout, this, [this] { Step(); });
        m_poll.start(10);
        // A timer of its own: the steps' timer does not fire within its own step, where the
        // quit's question is open.
        connect(&m_quitAnswer, &QTimer::timeout, this, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* quit = qobject_cast<WAppQuitConfirmation*>(w); quit && quit->isVisible() && !quit->IsClosed())
                    quit->ui().BBQuit->click();  // "Yes, quit"
            // The quit's question about the pages' input: what it says, then the end.
            if (auto* question = SingleWindow<WGenericTwoButtonDialogue>::Shown();
                question && question->isVisible() && !question->IsClosed() &&
                question->ui().BBAction1->text() == SayProject::ButtonUnsavedActionsIgnore()) {
                std::printf("asked\t%s\n", question->ui().LMessage->text().toUtf8().toPercentEncoding().constData());
                Die();
            }
        });
        m_quitAnswer.start(10);
    }

private:
    enum class Stage { Start, Rows, Saving, Told, Through, Closing, Signalled };

    static void Fail(const char* why) {
        std::printf("failed\t%s\n", why);
        Die();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // A close or a quit: the window has gone, the commit still held, or not.
        if (watched == m_window && event->type() == QEvent::Hide && m_stage == Stage::Closing && !m_closed) {
            m_closed = true;
            Report("held", m_rig, HeldJournalSync::HeldNow(), SyncWatch::OnInstallingThread());
            if (m_moment == Moment::Held) Die();
            LetGoIfHeld();
        }
        return false;
    }

    void Step() {
        const Rig& r = m_rig;
        switch (m_stage) {
        case Stage::Start:
            if (!PrepareRows(m_window)) Fail("no rows");
            m_window->SwitchToolbarItem(r.toolbarItem);
            m_stage = Stage::Rows;
            return;
        case Stage::Rows:
            if (r.page->RowOfKey(r.a) < 0 || r.page->RowOfKey(r.b) < 0) return;
            ClickRow(r.list, r.page->RowOfKey(r.a));
            if (FormKey(r) != r.a) Fail("record A not shown");
            r.type("V1");
            HeldJournalSync::HoldNext(QFileInfo(r.db->DatabaseFile()).fileName().toUtf8() + "-journal", 1);
            r.save->click();
            m_stage = Stage::Saving;
            return;
        case Stage::Saving:
            if (!HeldJournalSync::WaitHeld(0)) return;
            for (QObject* child : r.page->children())
                if (dynamic_cast<AsideCommit*>(child)) m_first << child;
            SyncWatch::Reset();
            // A close or a quit goes on within its action: the window goes before it returns.
            if (m_action == Action::Close || m_action == Action::Quit) m_stage = Stage::Closing;
            if (m_action == Action::SignalWhileASaveWaits || m_action == Action::SignalTwiceWhileASaveWaits)
                m_stage = Stage::Signalled;
            Act();
            if (m_stage == Stage::Closing || m_stage == Stage::Signalled) return;
            Report("held", r, HeldJournalSync::HeldNow(), SyncWatch::OnInstallingThread());
            if (m_moment == Moment::Held) Die();
            HeldJournalSync::LetGo();
            m_stage = Stage::Told;
            return;
        case Stage::Told:
            if (std::any_of(m_first.cbegin(), m_first.cend(), [](const QPointer<QObject>& c) { return !c.isNull(); }))
                return;
            Report("told", r, false, SyncWatch::OnInstallingThread());
            if (m_moment == Moment::Told) Die();
            if (m_action == Action::SwitchPage) m_window->SwitchToolbarItem(r.toolbarItem);
            m_stage = Stage::Through;
            return;
        case Stage::Through: {
            // A change in steps (a list task, a language's deletion) ends as well.
            if (!CommitsEnded(r.page) || StepsRunning(r.page) || r.status->text() == SayProject::PleaseWaitDBAccess())
                return;
            Report("through", r, false, SyncWatch::OnInstallingThread());
            Die();
        }
        case Stage::Closing:
            return;
        case Stage::Signalled:
            // The quit without questions has begun: the first Save's commit goes on (after
            // two signals a helper lets it go, as the quit waits for nothing).
            if (ApplicationQuit::WithoutQuestions() && m_action == Action::SignalWhileASaveWaits) LetGoIfHeld();
            return;
        }
    }

    void Act() {
        const Rig& r = m_rig;
        switch (m_action) {
        case Action::ChooseAnother: ClickRow(r.list, r.page->RowOfKey(r.b)); break;
        case Action::SaveAgain:
            r.type("V2");
            r.save->click();
            break;
        case Action::Delete:
            m_answers.Queue(r.removeAnswers);
            if (!r.remove()) Fail("the deletion did not begin");
            break;
        case Action::Reload:
            r.type("V2");
            m_answers.Queue({1});
            r.reload->click();
            break;
        case Action::SwitchPage: m_window->SwitchToolbarItem("TIStart"); break;
        case Action::Close:
            m_window->installEventFilter(this);
            m_window->close();  // the window's close box
            break;
        case Action::Quit:
            m_window->installEventFilter(this);
            MenuBarMain::instance().Item(QStringLiteral("MIAppQuit"))->trigger();  // Ctrl+Q
            break;
        case Action::QuitWhileASaveWaits:
        case Action::SignalWhileASaveWaits:
        case Action::SignalTwiceWhileASaveWaits:
            // The second Save waits for the first's commit.
            r.type("V2");
            r.save->click();
            if (m_action == Action::QuitWhileASaveWaits) {
                MenuBarMain::instance().Item(QStringLiteral("MIAppQuit"))->trigger();  // Ctrl+Q
            } else if (m_action == Action::SignalWhileASaveWaits) {
                std::raise(SIGTERM);
            } else {
                // The second signal quits at once: the Save that waits is dropped, logged; the
                // first Save's commit is let go once the log says so.
                std::raise(SIGTERM);
                std::raise(SIGTERM);
                std::thread([] {
                    (void)LogFileHolds(QStringLiteral("The quit dropped"), TestBudget(60000));
                    HeldJournalSync::LetGo();
                }).detach();
            }
            break;
        }
    }

    WMain* m_window;
    Rig m_rig;
    Action m_action;
    Moment m_moment;
    Stage m_stage = Stage::Start;
    QTimer m_poll, m_quitAnswer;
    QList<QPointer<QObject>> m_first;  // the commit of the first Save
    bool m_closed = false;
    DialogueAnswers m_answers;
};

int Program(char* name, const QString& kind, const QString& action, const QString& moment) {
    const std::optional<Kind> k = Named(kKinds, kind);
    const std::optional<Action> a = Named(kActions, action);
    const std::optional<Moment> m = Named(kMoments, moment);
    if (!k || !a || !m) return 2;
    SyncWatch::Install();  // before the program opens its files
    return RunAsProgram(name, [k, a, m](WMain* window) { new ChildRun(window, *k, *a, *m); });
}

// One report line of the child, by its moment.
struct Seen {
    QString key, field, highlight, status;
    bool held = false;
    int syncs = -1;
};
QHash<QString, Seen> Reports(const QByteArray& output) {
    QHash<QString, Seen> seen;
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> parts = line.split('\t');
        if (parts.size() != 7) continue;
        const auto text = [&parts](int i) { return QString::fromUtf8(QByteArray::fromPercentEncoding(parts[i])); };
        seen.insert(QString::fromUtf8(parts[0]), {text(1), text(2), text(3), text(4), parts[5] == "1", parts[6].toInt()});
    }
    return seen;
}
}  // namespace

Q_DECLARE_METATYPE(Kind)
Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(Moment)

class ActionsDuringCommitsTest : public QObject {
    Q_OBJECT
    RecordFixture f;
    DialogueAnswers m_answers;
    // A base folder after the program's first start, which each killed run starts from.
    std::unique_ptr<QTemporaryDir> m_pristine;

    // The base folder after the program's first start, made once.
    void MakePristine() {
        if (m_pristine) return;
        auto pristine = std::make_unique<QTemporaryDir>();
        ProgramRun first(pristine->path());
        QVERIFY(first.WaitForLogLine("My first time here... the software has been initialized successfully."));
        QVERIFY(first.Quit());
        QCOMPARE(first.ExitCode(), 0);
        m_pristine = std::move(pristine);
    }

    // The page in sight with record A in its form, the field typed and saved: its commit's
    // worker held in the engine's sync of the journal.
    void SaveHeld(const Rig& r, const QString& typed) {
        f.window->SwitchToolbarItem(r.toolbarItem);
        ClickRow(r.list, r.page->RowOfKey(r.a));
        QCOMPARE(FormKey(r), r.a);
        r.type(typed);
        QVERIFY(r.save->isEnabled());
        HeldJournalSync::HoldNext(QFileInfo(r.db->DatabaseFile()).fileName().toUtf8() + "-journal", 1);
        r.save->click();
        QVERIFY2(HeldJournalSync::WaitHeld(10000), "the commit's worker did not reach the engine");
        QCOMPARE(r.status->text(), SayProject::PleaseWaitDBAccess());
    }

private Q_SLOTS:
    void initTestCase() {
        SyncWatch::Install();  // before the connections open
        QVERIFY(f.Open());
    }
    void cleanup() {
        LetGoIfHeld();
        m_answers.Queue({});  // answers a failed row left
        // Every commit a failed row began has told its end before the next row.
        for (const auto& [kind, name] : kKinds) {
            const QObject* page = RigOf(f.window, kind).page;
            QVERIFY2(QTest::qWaitFor([page] { return CommitsEnded(page); }, TestBudget(30000)), qPrintable(name));
        }
    }

    void actionWhileASaveCommits_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Action>("action");
        // The close and the quit end the program: they run in its kill part.
        for (const auto& [kind, page] : kKinds)
            for (const auto& [action, what] : kActions)
                if (action != Action::Close && action != Action::Quit && !QuitsWhileASaveWaits(action))
                    QTest::newRow(qPrintable(page + ": " + what)) << kind << action;
    }
    void actionWhileASaveCommits() {
        QFETCH(Kind, kind);
        QFETCH(Action, action);
        QVERIFY(PrepareRows(f.window));
        const Rig r = RigOf(f.window, kind);
        const QString before = Stored(r, r.a);
        if (action == Action::Close || action == Action::Quit || QuitsWhileASaveWaits(action))
            QFAIL("a close or a quit runs in the program itself");
        SaveHeld(r, "V1");
        if (QTest::currentTestFailed()) return;

        // The user's action, while the worker stands still; a helper lets it go should the
        // action wait for it, so that a waiting action fails rather than hangs.
        SyncWatch::Reset();
        LetGoShouldItWait helper([] { HeldJournalSync::LetGo(); }, 5000);
        bool acted = true;
        switch (action) {
        case Action::ChooseAnother: ClickRow(r.list, r.page->RowOfKey(r.b)); break;
        case Action::SaveAgain:
            r.type("V2");
            r.save->click();
            break;
        case Action::Delete:
            m_answers.Queue(r.removeAnswers);
            acted = r.remove();
            break;
        case Action::Reload:
            r.type("V2");
            acted = r.reload->isEnabled();
            m_answers.Queue({1});
            r.reload->click();
            break;
        case Action::SwitchPage:
            f.window->SwitchToolbarItem("TIStart");
            // The start page's figures, which the switch starts anew, take their first steps:
            // they rest while the commit waits, reading nothing it holds.
            for (int step = 0; step < 3; ++step) (void)f.window->StatisticsEngine()->Step();
            break;
        case Action::Close:
        case Action::Quit:
        case Action::QuitWhileASaveWaits:
        case Action::SignalWhileASaveWaits:
        case Action::SignalTwiceWhileASaveWaits: break;  // refused above, before the helper started
        }
        const bool returnedWhileHeld = HeldJournalSync::HeldNow();
        const int syncs = SyncWatch::OnInstallingThread();
        const QString formKeyMeanwhile = FormKey(r), fieldMeanwhile = r.field(),
                      highlightMeanwhile = Highlighted(r), statusMeanwhile = r.status->text();
        const bool letGoByHelper = helper.Returned();
        if (!letGoByHelper) LetGoIfHeld();
        QVERIFY(acted);
        // What the window showed meanwhile, for a failure's message.
        const QByteArray meanwhile = QStringLiteral("meanwhile: record \"%1\", field \"%2\", lit \"%3\", line \"%4\", "
                                                    "the worker %5")
                                         .arg(formKeyMeanwhile, fieldMeanwhile, highlightMeanwhile, statusMeanwhile,
                                              letGoByHelper ? "let go by the helper" : "held")
                                         .toUtf8();

        // What the window shows once the commit (and what the action began) is through.
        const auto settled = [&] { return CommitsEnded(r.page); };
        switch (action) {
        case Action::ChooseAnother:
            QTRY_VERIFY_WITH_TIMEOUT(settled() && FormKey(r) == r.b, 10000);
            // The highlight stays on the record chosen, and a deletion now takes it, never the
            // one saved before.
            QCOMPARE(Highlighted(r), r.b);
            QCOMPARE(r.field(), Stored(r, r.b));
            QVERIFY2(r.status->text() != SayProject::StatusRecordUpdated(), qPrintable(r.status->text()));
            QCOMPARE(Stored(r, r.a), QString("V1"));
            m_answers.Queue(r.removeAnswers);
            QVERIFY(r.remove());
            QTRY_COMPARE_WITH_TIMEOUT(r.status->text(), r.removedText, 10000);
            QCOMPARE(Stored(r, r.b), QString("(none)"));
            QCOMPARE(Stored(r, r.a), QString("V1"));
            // Nothing stale to edit meanwhile: the form waited empty, the chosen row lit.
            QCOMPARE(formKeyMeanwhile, QString());
            QCOMPARE(fieldMeanwhile, QString());
            QCOMPARE(highlightMeanwhile, r.b);
            QCOMPARE(statusMeanwhile, SayProject::PleaseWaitDBAccess());
            break;
        case Action::SaveAgain:
            // The second Save follows the first: the form keeps its entries meanwhile, and
            // says nothing of success before what it shows is stored.
            QCOMPARE(fieldMeanwhile, QString("V2"));
            QCOMPARE(statusMeanwhile, SayProject::PleaseWaitDBAccess());
            QTRY_VERIFY_WITH_TIMEOUT(settled() && r.status->text() == SayProject::StatusRecordUpdated(), 10000);
            QCOMPARE(FormKey(r), r.a);
            QCOMPARE(r.field(), QString("V2"));
            QCOMPARE(Highlighted(r), r.a);
            QCOMPARE(Stored(r, r.a), QString("V2"));
            break;
        case Action::Delete:
            QCOMPARE(statusMeanwhile, SayProject::PleaseWaitDBAccess());
            QTRY_COMPARE_WITH_TIMEOUT(r.status->text(), r.removedText, 10000);
            QCOMPARE(Stored(r, r.a), QString("(none)"));
            QCOMPARE(r.page->RowOfKey(r.a), -1);
            // The next record is shown and lit.
            QVERIFY(!FormKey(r).isEmpty());
            QCOMPARE(Highlighted(r), FormKey(r));
            QCOMPARE(r.field(), Stored(r, FormKey(r)));
            break;
        case Action::Reload:
            QVERIFY2(formKeyMeanwhile.isEmpty(), meanwhile.constData());
            QCOMPARE(fieldMeanwhile, QString());
            QCOMPARE(highlightMeanwhile, r.a);
            QCOMPARE(statusMeanwhile, SayProject::PleaseWaitDBAccess());
            // The record as stored, the edit dropped.
            QTRY_VERIFY_WITH_TIMEOUT(settled() && FormKey(r) == r.a, 10000);
            QCOMPARE(r.field(), QString("V1"));
            QCOMPARE(Highlighted(r), r.a);
            QCOMPARE(Stored(r, r.a), QString("V1"));
            QVERIFY(!f.window->DBStatus.value(r.page->UnsavedFlag()).toBool());
            break;
        case Action::SwitchPage:
            QTRY_VERIFY_WITH_TIMEOUT(settled(), 10000);
            f.window->SwitchToolbarItem(r.toolbarItem);
            QCOMPARE(r.status->text(), SayProject::StatusRecordUpdated());
            QCOMPARE(FormKey(r), r.a);
            QCOMPARE(r.field(), QString("V1"));
            QCOMPARE(Highlighted(r), r.a);
            QCOMPARE(Stored(r, r.a), QString("V1"));
            break;
        case Action::Close:
        case Action::Quit:
        case Action::QuitWhileASaveWaits:
        case Action::SignalWhileASaveWaits:
        case Action::SignalTwiceWhileASaveWaits: break;
        }
        QVERIFY(before != Stored(r, r.a));
        QVERIFY2(returnedWhileHeld, meanwhile.constData());
        QCOMPARE(syncs, 0);
    }

    // Commands given one after another while a Save's commit is held: each runs after the
    // ones before it, in the order given, or is refused with a word on the status line; none
    // takes another's place unseen. The steps: "save" types the next value and saves, "delete"
    // deletes the shown record (its questions answered yes), "keep" deletes it and cancels
    // the question, "choose" chooses record B (an unsaved form asks first, answered yes).
    // Once everything is through, the file, the form and the status line agree, and a form
    // edited again may be saved.
    void commandsInARowWhileASaveCommits_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("storedA");  // A's field at the end; "(none)": deleted
        QTest::addColumn<bool>("bGone");       // B deleted
        QTest::addColumn<QString>("line");     // "updated", "deleted", "dropped"
        QTest::addColumn<QString>("form");     // the form's record at the end: "A", "B", "next" (one not deleted)
        struct Case {
            const char* steps;
            const char* storedA;
            bool bGone;
            const char* line;
            const char* form;
        };
        const Case cases[] = {
            {"save", "V2", false, "updated", "A"},
            {"keep", "V1", false, "updated", "A"},
            {"delete", "(none)", false, "deleted", "next"},
            {"save,keep", "V2", false, "updated", "A"},
            {"save,delete", "(none)", false, "deleted", "next"},
            {"keep,save", "V2", false, "updated", "A"},
            {"delete,save", "(none)", false, "dropped", "next"},
            {"choose,delete", "V1", true, "deleted", "next"},
            {"save,choose", "V1", false, "dropped", "B"},
            {"save,keep,save", "V3", false, "updated", "A"},
            {"save,save,delete", "(none)", false, "deleted", "next"},
            {"save,choose,delete", "V1", true, "deleted", "next"},
        };
        for (const auto& [kind, page] : kKinds)
            for (const Case& c : cases)
                QTest::newRow(qPrintable(page + ": " + QString::fromLatin1(c.steps)))
                    << kind << QString::fromLatin1(c.steps) << QString::fromLatin1(c.storedA) << c.bGone
                    << QString::fromLatin1(c.line) << QString::fromLatin1(c.form);
    }
    void commandsInARowWhileASaveCommits() {
        QFETCH(Kind, kind);
        QFETCH(QString, steps);
        QFETCH(QString, storedA);
        QFETCH(bool, bGone);
        QFETCH(QString, line);
        QFETCH(QString, form);
        QVERIFY(PrepareRows(f.window));
        const Rig r = RigOf(f.window, kind);
        const QString beforeB = Stored(r, r.b);
        SaveHeld(r, "V1");
        if (QTest::currentTestFailed()) return;

        // The answers of every question the steps bring, in their order.
        QList<int> answers;
        bool edited = false;  // a Save put off leaves the form unsaved until it runs
        for (const QString& step : steps.split(u',')) {
            if (step == u"delete") answers << r.removeAnswers;
            else if (step == u"keep") answers << 2;
            else if (step == u"choose" && edited) answers << 1;
            edited = edited || step == u"save";
        }
        const int shownBefore = m_answers.shown;
        m_answers.Queue(answers);

        // A helper lets the worker go should a step wait for it, so that it fails, not hangs.
        LetGoShouldItWait helper([] { HeldJournalSync::LetGo(); }, 5000);
        int value = 1;
        bool acted = true;
        for (const QString& step : steps.split(u',')) {
            if (step == u"save") {
                r.type(QStringLiteral("V%1").arg(++value));
                acted = acted && r.save->isEnabled();
                r.save->click();
            } else if (step == u"delete" || step == u"keep") {
                acted = r.remove() && acted;
            } else if (step == u"choose") {
                ClickRow(r.list, r.page->RowOfKey(r.b));
            }
        }
        const bool returnedWhileHeld = HeldJournalSync::HeldNow();
        const QString lineMeanwhile = r.status->text();
        const bool letGoByHelper = helper.Returned();
        if (!letGoByHelper) LetGoIfHeld();
        QVERIFY2(returnedWhileHeld, "a step waited for the commit");
        QVERIFY(acted);
        QCOMPARE(lineMeanwhile, SayProject::PleaseWaitDBAccess());

        const QString expectedLine = line == u"updated" ? SayProject::StatusRecordUpdated()
                                     : line == u"deleted" ? r.removedText
                                                          : SayProject::StatusWaitingCommandDropped();
        QTRY_VERIFY2_WITH_TIMEOUT(CommitsEnded(r.page) && r.status->text() == expectedLine,
                                  qPrintable(QStringLiteral("the line reads \"%1\"").arg(r.status->text())), 10000);
        // Nothing is left to run: the line stays, and every question was answered.
        QTRY_COMPARE_WITH_TIMEOUT(m_answers.shown - shownBefore, int(answers.size()), 10000);
        QCOMPARE(r.status->text(), expectedLine);
        QCOMPARE(Stored(r, r.a), storedA);
        QCOMPARE(Stored(r, r.b), bGone ? QString("(none)") : beforeB);
        const QString shown = FormKey(r);
        if (form == u"A") QCOMPARE(shown, r.a);
        else if (form == u"B") QCOMPARE(shown, r.b);
        else QVERIFY2(!shown.isEmpty() && Stored(r, shown) != u"(none)", qPrintable(shown));
        // The form shows its record as stored, lit in the list, and takes the next edit.
        QCOMPARE(Highlighted(r), shown);
        QCOMPARE(r.field(), Stored(r, shown));
        QVERIFY(!f.window->DBStatus.value(r.page->UnsavedFlag()).toBool());
        r.type("V9");
        QVERIFY(r.save->isEnabled());
        QVERIFY(r.reload->isEnabled());
    }

    // A record chosen while the commit is in the engine is shown as soon as the engine is
    // through with it, while the commit's last mark (its folder's sync) still goes to the
    // disk: the read that waited no longer waits for anything. On the pages whose Save
    // commits one file (the engine's commit of several syncs the folder more often).
    void chosenRecordShownOnceTheEngineIsThrough_data() {
        QTest::addColumn<Kind>("kind");
        for (const auto& [kind, page] : kKinds)
            if (kind != Kind::Lists && kind != Kind::Languages) QTest::newRow(qPrintable(page)) << kind;
    }
    void chosenRecordShownOnceTheEngineIsThrough() {
        QFETCH(Kind, kind);
        QVERIFY(PrepareRows(f.window));
        const Rig r = RigOf(f.window, kind);
        SaveHeld(r, "V1");
        if (QTest::currentTestFailed()) return;
        ClickRow(r.list, r.page->RowOfKey(r.b));
        QVERIFY2(FormKey(r).isEmpty(), qPrintable(FormKey(r)));  // its show waits
        // The folder's sync after the commit is held next; the engine goes on.
        HeldJournalSync::HoldNext(QFileInfo(r.db->DatabaseFile()).absolutePath().toUtf8(), kEngineFolderSyncs);
        HeldJournalSync::detail::goesOn.release();
        QVERIFY2(HeldJournalSync::WaitHeld(10000), "the commit did not reach its folder's sync");
        QTRY_COMPARE_WITH_TIMEOUT(FormKey(r), r.b, 10000);
        QVERIFY(HeldJournalSync::HeldNow());
        QCOMPARE(r.field(), Stored(r, r.b));
        LetGoIfHeld();
        QTRY_VERIFY_WITH_TIMEOUT(CommitsEnded(r.page), 10000);
        QCOMPARE(Stored(r, r.a), QStringLiteral("V1"));
    }

    // A Save put off behind a held commit, then a refresh that waits for the profile list
    // read aside (a task's end): once the rows are in and the commit has told its end, the
    // Save runs, with nothing else to set it going.
    void saveWaitingThroughAListReadAsideRuns() {
        QVERIFY(PrepareRows(f.window));
        const Rig r = RigOf(f.window, Kind::Profiles);
        SaveHeld(r, "V1");
        if (QTest::currentTestFailed()) return;
        r.type("V2");
        QVERIFY(r.save->isEnabled());
        r.save->click();
        f.window->RefreshTabs({.userProfiles = true, .readAside = true});
        QCOMPARE(r.status->text(), SayProject::PleaseWaitDBAccess());
        LetGoIfHeld();
        QTRY_VERIFY2_WITH_TIMEOUT(CommitsEnded(r.page) && r.status->text() == SayProject::StatusRecordUpdated(),
                                  qPrintable(QStringLiteral("the line reads \"%1\"").arg(r.status->text())), 10000);
        QCOMPARE(Stored(r, r.a), QStringLiteral("V2"));
        QCOMPARE(FormKey(r), r.a);
        QCOMPARE(Highlighted(r), r.a);
        QVERIFY(!f.window->DBStatus.value(r.page->UnsavedFlag()).toBool());
    }

    // "Updated" only once what the form shows is stored: a Save made while the first one's
    // commit syncs its folder (the engine through with it) follows it, and when the first
    // has told its end while the second still commits, the line still says to wait, the
    // form showing the second's entries and the file the first's.
    void laterSaveKeepsTheSuccessTextBack_data() {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("profiles") << Kind::Profiles;
        QTest::newRow("lists") << Kind::Lists;
        QTest::newRow("languages") << Kind::Languages;
        QTest::newRow("templates") << Kind::Templates;
        QTest::newRow("scheduled mailings") << Kind::Scheduler;
    }
    void laterSaveKeepsTheSuccessTextBack() {
        QFETCH(Kind, kind);
        QVERIFY(PrepareRows(f.window));
        const Rig r = RigOf(f.window, kind);
        f.window->SwitchToolbarItem(r.toolbarItem);
        ClickRow(r.list, r.page->RowOfKey(r.a));
        r.type("K1");
        HeldJournalSync::HoldNext(QFileInfo(r.db->DatabaseFile()).absolutePath().toUtf8(), kEngineFolderSyncs);
        r.save->click();
        QVERIFY2(HeldJournalSync::WaitHeld(10000), "the commit did not reach its folder's sync");
        // Every later sync of a data file waits until the test lets it go.
        QSemaphore held;
        std::atomic<bool> secondHeld{false};
        SyncWatch::SetOffThreadDataSyncHook([&] {
            secondHeld = true;
            (void)held.tryAcquire(1, TestBudget(10000));
        });
        const auto released = qScopeGuard([&held] {
            held.release(1000);
            SyncWatch::SetOffThreadDataSyncHook({});
        });
        r.type("K2");
        QVERIFY(r.save->isEnabled());
        r.save->click();
        LetGoIfHeld();
        // The first Save has told its end; the second's commit stands still in the engine.
        const auto commits = [&r] {
            const QObjectList children = r.page->children();
            return std::count_if(children.cbegin(), children.cend(),
                                 [](const QObject* child) { return dynamic_cast<const AsideCommit*>(child) != nullptr; });
        };
        QTRY_VERIFY_WITH_TIMEOUT(secondHeld && commits() == 1, 10000);
        QCOMPARE(r.field(), QString("K2"));
        QVERIFY2(r.status->text() != SayProject::StatusRecordUpdated(), "updated, while the form's entries still commit");
        QCOMPARE(r.status->text(), SayProject::PleaseWaitDBAccess());
        held.release(1000);
        QTRY_COMPARE_WITH_TIMEOUT(r.status->text(), SayProject::StatusRecordUpdated(), 10000);
        QCOMPARE(Stored(r, r.a), QString("K2"));
        QCOMPARE(FormKey(r), r.a);
        QCOMPARE(Highlighted(r), r.a);
    }

    // Every task of a record list's context menu, given while the page's Save (on the archive
    // page: another change of its file, as a send's row) waits for the disk for five seconds:
    // the window's event loop answers throughout, no task waits for the commit on the window's
    // thread, and every task given has run or was refused with a word once the commit is through.
    void contextMenuTasksWhileASaveCommits_data() {
        QTest::addColumn<QString>("page");
        // The profiles last: their mail requests start the special-mail queue, which goes on
        // beside what follows.
        for (const auto& [kind, page] : kKinds)
            if (kind != Kind::Profiles) QTest::newRow(qPrintable(page)) << page;
        QTest::newRow("archive") << kArchive;
        QTest::newRow("profiles") << NameOf(kKinds, Kind::Profiles);
    }
    void contextMenuTasksWhileASaveCommits() {
        QFETCH(QString, page);
        QVERIFY(PrepareRows(f.window));
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM Archive") && RecordFixture::AddArchive("M1", "OK", "USER") &&
                RecordFixture::AddArchive("M2", "OK", "USER"));
        QVERIFY(f.window->RefreshTabs({.archive = true}));
        // No task reaches a printer, a folder or another list.
        const FolderChoice::Chooser noFolder = [](QWidget*, const QString&) { return QString(); };
        PrinterChoice::SetChooser([](QPrinter&) { return false; });
        TemplatesPage::SetFolderChooser(noFolder);
        SchedulerPage::SetFolderChooser(noFolder);
        MailingListsPage::SetListDialogs({[] { return QStringLiteral("*2"); }, [] { return QStringLiteral("*2"); }});
        const auto choosers = qScopeGuard([] {
            PrinterChoice::SetChooser({});
            TemplatesPage::SetFolderChooser({});
            SchedulerPage::SetFolderChooser({});
            MailingListsPage::SetListDialogs({});
        });

        RecordPage* recordPage = nullptr;
        Label* status = nullptr;
        QPointer<AsideCommit> otherChange;
        if (page == kArchive) {
            auto* archive = f.window->PageObject<ArchivePage>();
            recordPage = archive;
            status = f.window->ui().Tab5STRecordStatistics;
            f.window->SwitchToolbarItem("TIArchive");
            ClickRow(f.window->ui().Tab5LBRecords, archive->RowOfKey("M1"));
            QCOMPARE(f.window->DBStatus.value(archive->KeyField()).toString(), QString("M1"));
            Database& file = App().DBMailArchive;
            HeldJournalSync::HoldNext(QFileInfo(file.DatabaseFile()).fileName().toUtf8() + "-journal", 1);
            otherChange = AsideCommit::Start(
                file, [&file] { return file.Exec("UPDATE Archive SET Subject = 'Changed' WHERE Identifier = 'M2'"); },
                {}, nullptr);
            QVERIFY(otherChange);
            QVERIFY2(HeldJournalSync::WaitHeld(10000), "the commit's worker did not reach the engine");
        } else {
            const Rig r = RigOf(f.window, *Named(kKinds, page));
            recordPage = r.page;
            status = r.status;
            SaveHeld(r, "V1");
            if (QTest::currentTestFailed()) return;
        }
        SyncWatch::Reset();

        // The disk stands still until every task of the menu has been given, then goes on.
        TaskAnswers answers;
        LoopWatch loop;
        bool letGo = false;
        const auto diskGoesOn = qScopeGuard([&letGo] {
            if (!letGo) HeldJournalSync::LetGo();
        });
        const ContextMenu menu = ContextMenuOf(f.window, page);
        QMenu items;
        QVERIFY(menu.open(&items));
        QStringList given;
        for (QAction* item : items.actions()) {
            if (item->isSeparator()) continue;
            menu.choose(item);
            given << item->text();
            // The loop turns between two choices, as between two clicks.
            (void)LoopWatch::RunUntil([] { return false; }, 100 / int(TestTimeFactor() + 0.5) + 1);
        }
        const bool heldThroughout = HeldJournalSync::HeldNow();
        const qint64 longestWhileHeld = loop.LongestMs();
        HeldJournalSync::LetGo();
        letGo = true;
        const auto through = [&] {
            return !HeldJournalSync::HeldNow() && !otherChange && NothingCommits(recordPage) &&
                   recordPage->WaitingCommands().size() == 0 && !StepsRunning(recordPage) && !TaskAnswers::AnythingAsks() &&
                   status->text() != SayProject::PleaseWaitDBAccess();
        };
        QVERIFY2(LoopWatch::RunUntil(through, 30000),
                 qPrintable("not through: the line says \"" + status->text() + "\", " +
                            QString::number(recordPage->WaitingCommands().size()) + " waiting"));
        const qint64 longest = loop.LongestMs();
        QVERIFY2(longest <= TestBudget(50), qPrintable(QStringLiteral("the window stood still for %1 ms (%2 ms while "
                                                                      "the commit was held) over: %3")
                                                           .arg(longest)
                                                           .arg(longestWhileHeld)
                                                           .arg(given.join(", "))));
        QVERIFY2(given.size() >= 3, qPrintable(given.join(", ")));
        QVERIFY2(heldThroughout, "the commit was let go before every task was given");
        QCOMPARE(SyncWatch::OnInstallingThread(), 0);
        // The tasks ran after the commit, for the record they were given for: the language
        // chosen is the default one now.
        if (page == NameOf(kKinds, Kind::Languages))
            QCOMPARE(App().DBMailingLanguages.SelectValue("SELECT Label FROM Languages WHERE DefaultLanguage = 'TRUE'")
                         .toString(),
                     QString("German"));
    }

    // The same cases in the program itself, killed at each moment (the commit held right
    // after the action, the first Save's end told, everything through), and the close and
    // the quit: the window's thread never waited for the commit, and after the kill the file
    // holds what the window said (a record it called updated with the form's entries, one it
    // called deleted gone) and nothing of a commit that had not reached it.
    void killedAroundAHeldCommit_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Action>("action");
        QTest::addColumn<Moment>("moment");
        TestShare share = TestShare::FromEnvironment();
        for (const auto& [kind, page] : kKinds)
            for (const auto& [action, what] : kActions)
                for (const auto& [moment, when] : kMoments) {
                    if (QuitsWhileASaveWaits(action)) continue;  // a test of their own
                    // A close or a quit ends the program: killed once the window has gone, or not at all.
                    const bool ends = action == Action::Close || action == Action::Quit;
                    if (ends && moment == Moment::Told) continue;
                    const QString name = QStringLiteral("%1: %2, %3").arg(page, what, ends && moment == Moment::Through ? "to its end" : "killed " + when);
                    if (share.Offer(name)) QTest::newRow(qPrintable(name)) << kind << action << moment;
                }
        share.Report("the kills around a held commit");
    }
    void killedAroundAHeldCommit() {
        QFETCH(Kind, kind);
        QFETCH(Action, action);
        QFETCH(Moment, moment);
        MakePristine();
        if (QTest::currentTestFailed()) return;
        // The rows the child makes, and their values before the case.
        QVERIFY(PrepareRows(f.window));
        const Rig r = RigOf(f.window, kind);
        const QString beforeA = Stored(r, r.a), beforeB = Stored(r, r.b);

        QTemporaryDir home;
        CopyFolder(m_pristine->path(), home.path());
        QElapsedTimer clock;
        clock.start();
        ProgramRun run(home.path(), {"--program", NameOf(kKinds, kind), NameOf(kActions, action), NameOf(kMoments, moment)},
                       QCoreApplication::applicationFilePath());
        QVERIFY2(run.Process().waitForFinished(TestBudget(120000)), "the program did not end");
        const QByteArray said = run.Process().readAllStandardOutput();
        qInfo("the program ran %lld ms", clock.elapsed());
        QVERIFY2(!said.contains("failed\t"), said.constData());
        const bool ends = (action == Action::Close || action == Action::Quit) && moment == Moment::Through;
        if (ends) {
            QCOMPARE(run.Process().exitStatus(), QProcess::NormalExit);
            QCOMPARE(run.ExitCode(), 0);
            QVERIFY(run.Messages().contains("Goodbye."));
        } else {
            QCOMPARE(run.Process().exitStatus(), QProcess::CrashExit);
        }
        const QHash<QString, Seen> seen = Reports(said);
        const QString at = ends ? QStringLiteral("held") : NameOf(kMoments, moment);
        QVERIFY2(seen.contains("held") && seen.contains(at), said.constData());
        // The action (for a close or a quit: the window's close) while the commit was held.
        QVERIFY2(seen["held"].held, "the action waited for the commit");
        QCOMPARE(seen["held"].syncs, 0);
        const Seen last = seen[at];

        // What the next start finds: the file whole, B as it was, A as the window said.
        Database db;
        QVERIFY(db.Open(home.filePath("Workspace/Databases/" + QFileInfo(r.db->DatabaseFile()).fileName()), BuiltinKey()));
        QCOMPARE(db.SelectValue("PRAGMA integrity_check").toString(), QString("ok"));
        const auto stored = [&](const QString& key) {
            bool ok = false;
            const QVariant value = db.SelectValue(
                QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(r.column, r.table, r.keyColumn), {key}, &ok);
            return !ok ? QStringLiteral("(unreadable)") : value.isValid() ? value.toString() : QStringLiteral("(none)");
        };
        QCOMPARE(stored(r.b), beforeB);
        if (last.status == SayProject::StatusRecordUpdated()) QCOMPARE(stored(last.key), last.field);
        if (last.status == r.removedText) QCOMPARE(stored(r.a), QString("(none)"));
        switch (ends ? Moment::Through : moment) {
        case Moment::Held:
            // The commit had not reached the file: it is rolled back.
            QCOMPARE(stored(r.a), beforeA);
            break;
        case Moment::Told:
            // The first Save is on the disk, and what the action began after it may be.
            if (action == Action::SaveAgain) QVERIFY2(QStringList({"V1", "V2"}).contains(stored(r.a)), said.constData());
            else if (action == Action::Delete) QVERIFY2(QStringList({"V1", "(none)"}).contains(stored(r.a)), said.constData());
            else QCOMPARE(stored(r.a), QString("V1"));
            break;
        case Moment::Through:
            switch (action) {
            case Action::ChooseAnother:
                QCOMPARE(last.key, r.b);
                QCOMPARE(last.highlight, r.b);
                QCOMPARE(stored(r.a), QString("V1"));
                break;
            case Action::SaveAgain:
                QCOMPARE(last.status, SayProject::StatusRecordUpdated());
                QCOMPARE(stored(r.a), QString("V2"));
                break;
            case Action::Delete:
                QCOMPARE(last.status, r.removedText);
                break;
            case Action::Reload:
                QCOMPARE(last.key, r.a);
                QCOMPARE(last.field, QString("V1"));
                QCOMPARE(stored(r.a), QString("V1"));
                break;
            case Action::SwitchPage:
                QCOMPARE(last.status, SayProject::StatusRecordUpdated());
                QCOMPARE(stored(r.a), QString("V1"));
                break;
            case Action::Close:
            case Action::Quit:
                // The quit let the commit end before the files closed.
                QCOMPARE(stored(r.a), QString("V1"));
                break;
            case Action::QuitWhileASaveWaits:
            case Action::SignalWhileASaveWaits:
            case Action::SignalTwiceWhileASaveWaits: break;
            }
            break;
        }
    }

    // A quit while a second Save waits behind the first's held commit, in the program itself:
    // the quit's question names that Save for what it is, a Save of the page's record waiting
    // for the one before it, not as input never saved; a quit by a signal, which nobody
    // answers, stores it as it stores the first, once the first is through. A second signal
    // quits at once: the Save that waits is dropped, and the log names it as the window does,
    // its record and its page.
    void quitWhileASaveWaits_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<Action>("action");
        QTest::addColumn<QString>("line");  // the quit question's line
        const QStringList lines = {"the user profile", "the mailing list record", "the language record",
                                   "the template record", "the scheduler changes"};
        for (const auto& [kind, page] : kKinds) {
            const QString line = "     * A Save of " + lines.value(int(kind)) +
                                 " is waiting for the Save before it to be stored.";
            QTest::newRow(qPrintable(page + ": asked")) << kind << Action::QuitWhileASaveWaits << line;
            QTest::newRow(qPrintable(page + ": SIGTERM")) << kind << Action::SignalWhileASaveWaits << line;
            QTest::newRow(qPrintable(page + ": SIGTERM twice")) << kind << Action::SignalTwiceWhileASaveWaits << line;
        }
    }
    void quitWhileASaveWaits() {
        QFETCH(Kind, kind);
        QFETCH(Action, action);
        QFETCH(QString, line);
        MakePristine();
        if (QTest::currentTestFailed()) return;
        QTemporaryDir home;
        CopyFolder(m_pristine->path(), home.path());
        QVERIFY(PrepareRows(f.window));
        const Rig r = RigOf(f.window, kind);
        ProgramRun run(home.path(), {"--program", NameOf(kKinds, kind), NameOf(kActions, action), "held"},
                       QCoreApplication::applicationFilePath());
        QVERIFY2(run.Process().waitForFinished(TestBudget(120000)), "the program did not end");
        const QByteArray said = run.Process().readAllStandardOutput();
        QVERIFY2(!said.contains("failed\t"), said.constData());
        if (action == Action::QuitWhileASaveWaits) {
            const qsizetype at = said.indexOf("asked\t");
            QVERIFY2(at >= 0, said.constData());
            const QByteArray message = said.mid(at + 6).split('\n').value(0);
            QCOMPARE(QString::fromUtf8(QByteArray::fromPercentEncoding(message)),
                     "The following actions may need your attention:\n" + line + "\n");
            return;
        }
        QCOMPARE(run.Process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(run.ExitCode(), 0);
        QVERIFY(run.Messages().contains("Goodbye."));
        const bool dropped = action == Action::SignalTwiceWhileASaveWaits;
        if (dropped) {
            static const QStringList captions = {"User Profiles", "Mailing Lists", "Languages", "Templates", "Scheduler"};
            const QString drop = "The quit dropped a Save of \"" + r.a + "\" on the page \"" +
                                 captions.value(int(kind)) + "\" that was still waiting for the one before it.";
            QVERIFY2(run.Messages().contains(drop), qPrintable(run.Messages().join(u'\n')));
        }
        Database db;
        QVERIFY(db.Open(home.filePath("Workspace/Databases/" + QFileInfo(r.db->DatabaseFile()).fileName()), BuiltinKey()));
        QCOMPARE(db.SelectValue(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(r.column, r.table, r.keyColumn),
                                {r.a})
                     .toString(),
                 dropped ? QString("V1") : QString("V2"));
    }
};

int main(int argc, char** argv) {
    if (argc >= 5 && QByteArray(argv[1]) == "--program")
        return Program(argv[0], QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                       QString::fromLocal8Bit(argv[4]));
    QApplication app(argc, argv);
    ActionsDuringCommitsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "actions_during_commits_test.moc"
