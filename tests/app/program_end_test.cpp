// The real program's process: the allocators it runs with, and its end after a quit, when
// every other file of the base folder is closed before the single-instance lock goes, so
// that a start let in by the lock never meets a file of the old process still in use.
#include "ProgramChild.h"
#include "platform/BuiltinKey.h"
#include "database/Database.h"
#include "support/ProgramRun.h"
#include "support/TestHome.h"

#include <QDirIterator>
#include <QtTest>

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <sys/inotify.h>
#include <unistd.h>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {
const QByteArray kLockName = "Vedu198810012016.lock";

// What the child says of its allocators once its window shows: the bytes of freed small
// blocks waiting in the C library's quick lists after a hundred blocks of 32 bytes were
// freed, and the memory the database engine counts (its connections are open by then).
void SayAllocators() {
#if defined(__GLIBC__)
    std::vector<void*> blocks(100);
    for (void*& block : blocks) {
        block = std::malloc(32);
        std::memset(block, 1, 32);
        asm volatile("" : : "r"(block) : "memory");  // no allocation is left out
    }
    for (void* block : blocks) std::free(block);
    std::printf("quick lists %zu\n", mallinfo2().fsmblks);
#else
    std::printf("quick lists 0\n");
#endif
    std::printf("engine memory counted %lld\n", static_cast<long long>(sqlite3_memory_used()));
    std::fflush(stdout);
}

struct FileEvent {
    QString file;  // below the home
    quint32 mask = 0;
};

// Every open, close, creation, removal and rename below a base folder, in the order the
// kernel saw them (whoever made them: only the program works there meanwhile).
class FolderEvents {
public:
    explicit FolderEvents(const QString& home) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        QStringList folders{home};
        QDirIterator below(home, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (below.hasNext()) folders << below.next();
        for (const QString& folder : std::as_const(folders)) {
            const int watch = inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                                                IN_OPEN | IN_CLOSE | IN_CREATE | IN_DELETE | IN_MOVE);
            if (watch >= 0) m_folders.insert(watch, folder.mid(home.size()));
        }
    }
    ~FolderEvents() { ::close(m_fd); }
    bool IsValid() const { return m_fd >= 0 && !m_folders.isEmpty(); }

    // The events so far (false when the kernel dropped some).
    bool Read(QList<FileEvent>& events) {
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
            if (length <= 0) return true;
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->mask & IN_Q_OVERFLOW) return false;
                if (!(event->mask & IN_ISDIR))
                    events.append({m_folders.value(event->wd) + u'/' + QString::fromLocal8Bit(event->name), event->mask});
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
    }

private:
    int m_fd;
    QHash<int, QString> m_folders;
};

QString Described(const FileEvent& event) {
    QStringList kinds;
    if (event.mask & IN_OPEN) kinds << "open";
    if (event.mask & IN_CLOSE) kinds << "close";
    if (event.mask & IN_CREATE) kinds << "create";
    if (event.mask & IN_DELETE) kinds << "delete";
    if (event.mask & IN_MOVE) kinds << "move";
    return kinds.join(u'+') + u' ' + event.file;
}
}  // namespace

class ProgramEndTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TestHome> m_home;

private Q_SLOTS:
    void initTestCase() {
        m_home = std::make_unique<TestHome>();
        // A first start, so that each quit below finds a made base folder.
        ProgramRun first(m_home->Path());
        QVERIFY(first.WaitForLogLine("My first time here... the software has been initialized successfully."));
        QVERIFY(first.Quit());
        QCOMPARE(first.ExitCode(), 0);
    }

    // The program merges freed small blocks as they are freed (none waits in a quick list
    // for a later request to merge them all at once), and its database engine keeps no
    // count of its memory (the count's lock made every connection wait for the others).
    void allocatorsAsTheProgramSetsThem() {
        ProgramRun run(m_home->Path(), {"--program"}, QCoreApplication::applicationFilePath());
        QByteArray said;
        QTRY_VERIFY_WITH_TIMEOUT((said += run.Process().readAllStandardOutput()).count('\n') >= 2 || !run.IsRunning(),
                                 60000);
        QVERIFY(run.Quit());
        QCOMPARE(said.trimmed().split('\n'), (QList<QByteArray>{"quick lists 0", "engine memory counted 0"}));
    }

    // A quit closes every file of the base folder, writes the log's last line, and only
    // then lets the lock go: nothing of the old process opens, closes or removes a file
    // after that, with or without the backup at quit.
    void lockGoesAfterEveryOtherFile_data() {
        QTest::addColumn<bool>("backup");
        QTest::newRow("no backup due") << false;
        QTest::newRow("backup at quit") << true;
    }
    void lockGoesAfterEveryOtherFile() {
        QFETCH(bool, backup);
        {
            Database settings;
            QVERIFY(settings.Open(m_home->File("System/AppSettings.db"), BuiltinKey()));
            // Without a backup on record the quit makes one; none is due within a week of
            // the last one otherwise.
            QVERIFY(settings.Exec("UPDATE Configuration SET Value = '2' WHERE Label = 'DatabaseBackupInterval'"));
            if (backup) QVERIFY(settings.Exec("DELETE FROM Configuration WHERE Label = 'LastDatabaseBackup'"));
        }
        FolderEvents events(m_home->Path());
        QVERIFY(events.IsValid());
        ProgramRun run(m_home->Path());
        QVERIFY(run.WaitForLogLine("Successfully connected to all internal databases."));
        QVERIFY(run.Quit());
        // Read before this test reads the log itself.
        QList<FileEvent> seen;
        QVERIFY2(events.Read(seen), "the kernel dropped file events");
        QCOMPARE(run.ExitCode(), 0);
        QCOMPARE(run.Messages().last(), QString("Goodbye."));
        QCOMPARE(run.Messages().contains("Internal database backup successfully completed."), backup);
        const QString lock = "/System/" + QString::fromLatin1(kLockName);
        qsizetype released = -1;
        for (qsizetype i = 0; i < seen.size(); ++i)
            if (seen.at(i).file == lock && (seen.at(i).mask & IN_DELETE)) released = i;
        QVERIFY2(released >= 0, "the lock file was not removed");
        QStringList after;
        for (qsizetype i = released + 1; i < seen.size(); ++i)
            if (!seen.at(i).file.startsWith(lock)) after << Described(seen.at(i));
        QVERIFY2(after.isEmpty(), qPrintable("after the lock went: " + after.join(", ")));
    }
};

int main(int argc, char** argv) {
    if (argc >= 2 && QByteArray(argv[1]) == "--program")
        return RunAsProgram(argv[0], [](WMain*) { SayAllocators(); });
    QCoreApplication app(argc, argv);
    ProgramEndTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "program_end_test.moc"
