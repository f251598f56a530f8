// Crash safety of the mailing list tasks and of the saves that move a list's or a
// language's label over every profile: a child process (this program started with
// "--child") runs one task on real encrypted files (UserProfiles.db, MailingLists.db,
// Scheduler.db, MailingLanguages.db) in the steps the window runs it in, and kills itself with SIGKILL at a
// chosen moment: right after a pass over the profiles has ended, part-way through a
// pass, or at random moments (the seed is printed; ONDRELO_CRASH_SEED repeats them).
// The files opened next hold every subscription, list and scheduled mailing exactly as
// before the task while it had not committed, exactly as after a complete one once it
// had, never in between, and each file's integrity check passes.
#include "platform/BuiltinKey.h"
#include "platform/Paths.h"
#include "records/ListSubscriptionRun.h"
#include "records/RecordWrites.h"
#include "storage/DatabaseCreation.h"
#include "support/CrashRuns.h"
#include "support/TestHome.h"
#include "support/ProfileRowsByHand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRandomGenerator>
#include <QtTest>

#include <csignal>
#include <cstdio>

namespace {
using Kind = ListSubscriptionTask::Kind;
// Not a multiple of the rows of a step, so the step that reads a pass's last rows ends it.
constexpr int kProfiles = 2990;
// The task stamps this fixed time instead of the clock's. The uncut run and a killed run happen at
// different moments, and State() reads dates, so a real time would make two complete runs differ.
const QString kNow = QStringLiteral("2024-05-01 10:00:00");
// The order is fixed: Child(), State() and initTestCase() pick the files by index, 0 for the
// profiles, 1 for the lists, 2 for the scheduler and 3 for the languages.
const QStringList kFiles = {QStringLiteral("UserProfiles.db"), QStringLiteral("MailingLists.db"),
                            QStringLiteral("Scheduler.db"), QStringLiteral("MailingLanguages.db")};

QString FilePath(const QString& name) { return Paths::Databases() + u'/' + name; }
// Kept outside the Databases folder because Restore() deletes the files in there before it copies
// these back.
QString PristineFolder() { return Paths::Base() + QStringLiteral("/Pristine"); }

// The names travel on the child's command line, label the data rows and are the keys of m_after,
// so a task added here is run uncut and killed without further registration. It may also need a
// case in Task() and, if it writes in two passes, in WritingPasses().
const QHash<QString, Kind>& Kinds() {
    static const QHash<QString, Kind> kinds = {{QStringLiteral("subscribeAll"), Kind::SubscribeAll},
                                               {QStringLiteral("merge"), Kind::Merge},
                                               {QStringLiteral("duplicate"), Kind::Duplicate},
                                               {QStringLiteral("removeAll"), Kind::RemoveAll},
                                               {QStringLiteral("delete"), Kind::Delete},
                                               {QStringLiteral("relabel"), Kind::Relabel},
                                               {QStringLiteral("relabelLanguage"), Kind::RelabelLanguage}};
    return kinds;
}

// Parent and child share only the name; the child builds the task from it here. An unknown name
// would silently give the enumeration's zero value, so names have to come from Kinds().
ListSubscriptionTask Task(const QString& name) {
    // The saves' tasks as the lists and languages pages make them.
    if (Kinds().value(name) == Kind::Relabel)
        return RecordWrites::ListRelabel(QStringLiteral("News"), {QStringLiteral("Letters"), QStringLiteral("Renamed"),
                                                                  true, false, false, false, kNow});
    // The list of texts is sized from the columns themselves, so it still holds one text per
    // column after a column is added.
    if (Kinds().value(name) == Kind::RelabelLanguage)
        return RecordWrites::LanguageRelabel(QStringLiteral("English"), QStringLiteral("British"),
                                             QStringList(RecordWrites::LanguageTextColumns().size(), QStringLiteral("t")),
                                             kNow);
    ListSubscriptionTask task;
    task.kind = Kinds().value(name);
    task.now = kNow;
    task.label = QStringLiteral("News");
    // Only the kinds that involve a second list fill `other`. Merge names a list that
    // initTestCase() creates, while Copy is not among the created ones. Removing and deleting need
    // the label alone.
    switch (task.kind) {
    case Kind::SubscribeAll: task.gatherRecipients = true; break;  // a reading pass after the writing ones
    case Kind::Merge: task.other = QStringLiteral("Sport"); break;
    case Kind::Duplicate: task.other = QStringLiteral("Copy"); break;
    default: break;
    }
    return task;
}

// The passes of a task that write, the last of which commits.
int WritingPasses(const QString& name) { return name == u"subscribeAll" || name == u"merge" ? 2 : 1; }

// The child: one task to its end, killed after the first step at which `what` ("passes"
// or "profiles") has reached `count`; "none" runs it uncut.
int Child(const QString& name, const QString& what, qint64 count) {
    // The exit codes tell the stages apart: 2 when a file does not open, 3 when the task cannot
    // begin, 1 when it stops before it is done, 0 when it is done. The connections are declared
    // before the run that works on them, so they outlive it.
    Database profiles, lists, scheduler, languages;
    if (!profiles.Open(FilePath(kFiles[0]), BuiltinKey()) || !lists.Open(FilePath(kFiles[1]), BuiltinKey()) ||
        !scheduler.Open(FilePath(kFiles[2]), BuiltinKey()) || !languages.Open(FilePath(kFiles[3]), BuiltinKey()))
        return 2;
    ListSubscriptionRun run(profiles, lists, &scheduler, &languages);
    if (!run.Begin(Task(name))) return 3;
    // The count is looked at only after a step that returned true. If the final step alone reached
    // it, the loop would end, the child would exit normally and killedTask() would fail because no
    // crash took place.
    while (run.Step()) {
        // For "none" the value is -1, which stays below the count of 0 that initTestCase() passes,
        // so the task runs to its end.
        const qint64 reached = what == u"passes" ? run.PassesDone() : what == u"profiles" ? run.ProfilesDone() : -1;
        if (reached >= count) {
            // SIGKILL cannot be caught: no destructor runs, no transaction is rolled back and no
            // buffered output is written. Output is therefore flushed by hand, while the databases
            // are deliberately left as they are.
            std::fflush(stdout);
            std::raise(SIGKILL);
        }
    }
    return run.CurrentState() == ListSubscriptionRun::State::Done ? 0 : 1;
}

// Makes one line of text per row, meant only for comparing. It cannot be split back into cells,
// since SubscribedLists contains the separator itself.
QStringList Column(Database& db, const QString& sql) {
    QStringList cells;
    for (const DatabaseRow& row : db.Select(sql)) {
        QStringList parts;
        for (int i = 0; i < row.Count(); ++i) parts << row.Value(i).toString();
        cells << parts.join(u'|');
    }
    return cells;
}
}  // namespace

// initTestCase() builds the seed files, sets copies aside and records the state before and after
// each uncut task. Each killedTask() row then restores the copies, lets a child die part-way and
// compares what State() reads with one of the two recordings. The recordings are only valid for
// the same seed rows, the same kNow and the same Task() values.
class ListTaskCrashTest : public QObject {
    Q_OBJECT
    TestHome m_home;
    // The state of the untouched seed files, expected wherever the kill comes before the commit.
    QStringList m_before;
    QHash<QString, QStringList> m_after;  // per task

    // Empties the whole folder, not just the four names: a journal left by a killed child would
    // otherwise lie beside a fresh copy, and SQLite could apply it to a file it does not belong
    // to. The removal must also come first because QFile::copy() does not overwrite.
    static bool Restore() {
        QDir folder(Paths::Databases());
        for (const QString& name : folder.entryList(QDir::Files)) QFile::remove(folder.filePath(name));
        for (const QString& name : kFiles)
            if (!QFile::copy(PristineFolder() + u'/' + name, FilePath(name))) return false;
        return true;
    }

    // Every subscription, list and scheduled mailing, each file checked whole first.
    static QStringList State(QString* problem) {
        // Stops at the first bad file with an empty list and the reason in `problem`. The text is
        // never cleared here, so callers pass an empty string and check it before they compare.
        QStringList state;
        for (const QString& name : kFiles) {
            // The connection lives for one turn of the loop, so each file is closed again before
            // Restore() replaces it. When a killed child left a journal, SQLite recovers the file
            // from it as this connection first reads, so what is compared is the recovered
            // content.
            Database db;
            if (!db.Open(FilePath(name), BuiltinKey())) {
                *problem = name + QStringLiteral(" does not open: ") + db.ErrorMessage();
                return {};
            }
            // SQLite answers with the single text "ok" for a sound file and otherwise with a
            // description of the damage, which goes into the message.
            const QString check = db.SelectValue(QStringLiteral("PRAGMA integrity_check")).toString();
            if (check != u"ok") {
                *problem = name + QStringLiteral(": ") + check;
                return {};
            }
            // Each query has a fixed order because killedTask() compares line by line, and SQL
            // promises no order without one. UpdateDate is read for the profiles, so a row whose
            // date moved without its lists shows up as well.
            if (name == kFiles[0])
                state << Column(db, QStringLiteral("SELECT rowid, SubscribedLists, Language, UpdateDate FROM UserProfiles "
                                                   "ORDER BY rowid"));
            else if (name == kFiles[1])
                state << Column(db, QStringLiteral("SELECT Label, Description, InternalList FROM Lists ORDER BY Label"));
            else if (name == kFiles[2])
                state << Column(db, QStringLiteral("SELECT Identifier, TargetList, Language FROM Mailings ORDER BY Identifier"));
            else
                state << Column(db, QStringLiteral("SELECT Label, OptInSubject, DefaultLanguage FROM Languages ORDER BY Label"));
        }
        return state;
    }

    // Returns without waiting; the caller waits for the end. The process belongs to `parent`, and
    // its output goes straight to this program's. The argument order has to match what main()
    // takes apart.
    static QProcess* Start(QObject* parent, const QString& name, const QString& what, qint64 count) {
        auto* child = new QProcess(parent);
        child->setProcessChannelMode(QProcess::ForwardedChannels);
        child->start(QCoreApplication::applicationFilePath(), {"--child", name, what, QString::number(count)});
        return child;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(QDir().mkpath(Paths::Databases()));
        for (const QString& name : kFiles) QVERIFY(CreateDatabase(name, FilePath(name), BuiltinKey()));
        {
            // The inner block closes these connections before the files are copied aside, so the
            // copies are taken from files nobody has open.
            Database profiles, lists, scheduler, languages;
            QVERIFY(profiles.Open(FilePath(kFiles[0]), BuiltinKey()));
            QVERIFY(lists.Open(FilePath(kFiles[1]), BuiltinKey()));
            QVERIFY(scheduler.Open(FilePath(kFiles[2]), BuiltinKey()));
            QVERIFY(languages.Open(FilePath(kFiles[3]), BuiltinKey()));
            // Pending, confirmed and leaving entries of the list, entries of the others, none.
            const QStringList texts = {QString(),
                                       "News,OPTIN,2023-02-02 09:00:00|",
                                       "News,OK,2023-01-01 08:00:00|",
                                       "Sport,OK,2023-01-01 08:00:00|News,OPTOUT,2023-03-03 07:00:00|",
                                       "Tech,OK,2023-01-01 08:00:00|Sport,OPTIN,2023-01-01 08:00:00|",
                                       "Sport,OK,2023-01-01 08:00:00|"};
            // One transaction for all rows, which spares a commit, and its syncs, for each of the
            // 2990 inserts.
            QVERIFY(profiles.Begin());
            // The texts repeat every six profiles and the languages every three. Profile 8 gets
            // text 2 (8 % 6), a confirmed News entry, and German (8 % 3 is 2). Both labels that
            // the relabel tasks move are thus spread over the whole table, so every stretch of a
            // pass has rows to change.
            for (int i = 0; i < kProfiles; ++i)
                QVERIFY(ProfileRowsByHand::Exec(profiles, QStringLiteral("INSERT INTO UserProfiles (EMailAddress, FirstName, SubscribedLists, "
                                                     "Language, ProfileStatus, AdditionDate, UpdateDate) VALUES (?, 'Ann', "
                                                     "?, ?, 'OK', '2024-01-01 00:00:00', '2024-01-01 00:00:00')"),
                                      {QStringLiteral("p%1@example.org").arg(i), texts[i % texts.size()],
                                       i % 3 == 2 ? QStringLiteral("German") : QStringLiteral("English")}));
            QVERIFY(profiles.Commit());
            for (const char* label : {"News", "Sport", "Tech"})
                QVERIFY(lists.Exec(QStringLiteral("INSERT INTO Lists (Label, Description, InternalList, AdditionDate, "
                                                  "UpdateDate) VALUES (?, 'About it', 'FALSE', '2024-01-01 00:00:00', "
                                                  "'2024-01-01 00:00:00')"),
                                   {QString::fromLatin1(label)}));
            // S1 and S2 carry News and English, the two labels the relabel tasks move; S3 carries
            // neither and shows whether other mailings are left alone.
            for (const auto& [identifier, list] : {std::pair{"S1", "News"}, std::pair{"S2", "News"}, std::pair{"S3", "Sport"}})
                QVERIFY(scheduler.Exec(QStringLiteral("INSERT INTO Mailings (Identifier, TimeCode, Subject, TargetList, "
                                                      "Language, AdditionDate, UpdateDate) VALUES (?, '1', 'Subject', ?, "
                                                      "?, '2024-01-01 00:00:00', '2024-01-01 00:00:00')"),
                                       {QString::fromLatin1(identifier), QString::fromLatin1(list),
                                        identifier[1] == '3' ? QStringLiteral("German") : QStringLiteral("English")}));
            // Clears whatever a newly created file may hold, so that exactly the two languages
            // below are present.
            QVERIFY(languages.Exec(QStringLiteral("DELETE FROM Languages")));
            for (const char* label : {"English", "German"})
                QVERIFY(languages.Exec(QStringLiteral("INSERT INTO Languages (Label, OptInSubject, DefaultLanguage) "
                                                      "VALUES (?, 'Please confirm', ?)"),
                                       {QString::fromLatin1(label), label[0] == 'E' ? "TRUE" : "FALSE"}));
        }
        QVERIFY(QDir().mkpath(PristineFolder()));
        for (const QString& name : kFiles) QVERIFY(QFile::copy(FilePath(name), PristineFolder() + u'/' + name));
        QString problem;
        m_before = State(&problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        // Each task uncut: the state after it.
        for (auto it = Kinds().cbegin(); it != Kinds().cend(); ++it) {
            // Each task starts from the seed files, not from what the task before it left behind.
            QVERIFY(Restore());
            QProcess* child = Start(this, it.key(), QStringLiteral("none"), 0);
            QVERIFY(child->waitForFinished(TestBudget(120000)));
            // Checked before the exit code, which means nothing after a crash.
            QCOMPARE(child->exitStatus(), QProcess::NormalExit);
            QCOMPARE(child->exitCode(), 0);
            const QStringList after = State(&problem);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            // A task that changed nothing would make both expected states equal, and no kill could
            // then tell a finished task from an absent one.
            QVERIFY2(after != m_before, qPrintable(it.key()));
            m_after.insert(it.key(), after);
        }
    }

    void killedTask_data() {
        QTest::addColumn<QString>("task");
        QTest::addColumn<QString>("what");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<bool>("completed");  // the state after the task, else the one before
        // The three random counts per task come from this one generator, so an extra draw shifts
        // the counts that follow it.
        QRandomGenerator random(CrashSeed());
        for (auto it = Kinds().cbegin(); it != Kinds().cend(); ++it) {
            const QString& name = it.key();
            const int writing = WritingPasses(name);
            const auto row = [&](const QString& moment, const QString& what, qint64 count, bool completed) {
                QTest::newRow(qPrintable(name + QStringLiteral(": ") + moment)) << name << what << count << completed;
            };
            // Any progress reaches a count of 1, so the child dies after the first step that has
            // dealt with a profile.
            row(QStringLiteral("first slice"), QStringLiteral("profiles"), 1, false);
            row(QStringLiteral("half-way through the first pass"), QStringLiteral("profiles"), kProfiles / 2, false);
            // Only the last writing pass commits. For a merge, a kill after pass 1 must leave the
            // old state and one after pass 2 the new state; a task with a single writing pass has
            // just the second case.
            for (int pass = 1; pass <= writing; ++pass)
                row(QStringLiteral("after pass %1").arg(pass), QStringLiteral("passes"), pass, pass == writing);
            // Two writing passes of 2990 and half of the reading pass make 7475 profiles. The
            // changes are committed by then, so the kill may not undo them.
            if (name == u"subscribeAll")
                row(QStringLiteral("gathering the welcome recipients"), QStringLiteral("profiles"),
                    qint64(writing) * kProfiles + kProfiles / 2, true);
            // The step that reads a pass's last rows ends it: the last pass that writes commits
            // in the step that takes the count past its last full slice.
            const qint64 committing =
                qint64(writing) * kProfiles - kProfiles % ListSubscriptionRun::RowsPerStep(Kinds().value(name));
            for (int i = 0; i < 3; ++i) {
                // bounded() excludes its upper limit, so adding 1 gives 1 to 5980 for two passes:
                // never 0, and never more than the writing passes cover.
                const qint64 count = 1 + random.bounded(qint64(writing) * kProfiles);
                // Were a step to take 100 rows, a merge would have 5980 - 90 = 5890 as its last
                // full slice. A count of 5890 is reached there, before the commit, while 5891 is
                // reached only by the step that commits, hence the strict comparison. The index in
                // the name keeps rows apart that draw the same count.
                row(QStringLiteral("random %1: %2 profiles").arg(i).arg(count), QStringLiteral("profiles"), count,
                    count > committing);
            }
        }
    }
    void killedTask() {
        QFETCH(QString, task);
        QFETCH(QString, what);
        QFETCH(qint64, count);
        QFETCH(bool, completed);
        QVERIFY(Restore());
        QProcess* child = Start(this, task, what, count);
        QVERIFY(child->waitForFinished(TestBudget(120000)));
        // QProcess reports death by a signal as a crash. A child that failed to open its files or
        // ran to its end exits normally and is caught here, before its state could pass for a
        // result.
        QCOMPARE(child->exitStatus(), QProcess::CrashExit);
        QString problem;
        const QStringList state = State(&problem);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // One branch is a temporary, so the expression yields a copy, which the reference keeps
        // alive to the end of the function.
        const QStringList& expected = completed ? m_after.value(task) : m_before;
        if (state != expected) {
            qsizetype differing = 0;
            // Counts over the shared length only and serves the message, not the verdict. One
            // missing line shifts those after it, so the number can be far larger than the actual
            // damage.
            for (qsizetype i = 0; i < std::min(state.size(), expected.size()); ++i) differing += state[i] != expected[i];
            // The ending narrows down a failure: the other whole state means the commit fell on a
            // different step than the row expects, while neither state means part of the task was
            // stored without the rest.
            QFAIL(qPrintable(QStringLiteral("%1 (%2 of %3 lines differ%4)")
                                 .arg(completed ? QStringLiteral("not the state after the task")
                                                : QStringLiteral("not the state before the task"))
                                 .arg(differing)
                                 .arg(expected.size())
                                 .arg(state == (completed ? m_before : m_after.value(task))
                                          ? QStringLiteral(", the other whole state")
                                          : QStringLiteral(", neither before nor after"))));
        }
    }
};

// Written out instead of a QTEST_MAIN because the program is also its own child. The application
// object comes first, as Start() asks it for the program's path.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Four arguments follow the program name, hence 5. The child returns before a test object
    // exists, so it makes no TestHome of its own and works with the environment inherited from the
    // parent.
    if (argc >= 5 && QByteArray(argv[1]) == "--child")
        return Child(QString::fromLatin1(argv[2]), QString::fromLatin1(argv[3]), QByteArray(argv[4]).toLongLong());
    ListTaskCrashTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "list_task_crash_test.moc"
