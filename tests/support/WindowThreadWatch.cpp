#include "support/WindowThreadWatch.h"

#include "support/SyncWatch.h"

#include <QCoreApplication>
#include <QHash>
#include <QMetaObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <mutex>
#include <pthread.h>
#include <semaphore.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace WindowThreadWatch {
namespace {
std::atomic<bool> g_armed{false};
pthread_t g_window{};
pid_t g_windowTid = 0;
std::atomic<int> g_aside{0};  // Aside objects alive (on the window's thread)
int g_own = 0;                // the watch's own statements under way (window's thread)

// Statements of the window's thread under way: the thread's CPU time at their start, and
// whether they read the table of profiles.
struct Start {
    qint64 cpuNs = 0;
    bool scansProfiles = false;
};
QHash<sqlite3_stmt*, Start>& Started() {
    static QHash<sqlite3_stmt*, Start> started;
    return started;
}
// Whether a statement text reads the table of profiles, as found once.
QHash<QByteArray, bool>& Plans() {
    static QHash<QByteArray, bool> plans;
    return plans;
}
std::mutex& FindingsMutex() {
    static std::mutex mutex;
    return mutex;
}
QStringList& FindingLines() {
    static QStringList lines;
    return lines;
}

bool OnWindowThread() { return g_armed.load(std::memory_order_relaxed) && pthread_equal(pthread_self(), g_window); }

qint64 ThreadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

struct Frames {
    void* at[96];
    int count = 0;
};

// ---- The window's call stack, taken by the thread itself when a worker asks for it ----
// A function, not a constant: SIGRTMIN is the C library's call, and the watch is armed from
// another file's initialisation, which may run before this file's constants are set.
int StackSignal() { return SIGRTMIN + 7; }
Frames g_asked;
std::atomic<int> g_askedCount{-1};
// Posted by the window's thread once its stack is taken (sem_post is safe in a handler), so
// that the asking worker waits for that, not for a stretch of time.
sem_t g_stackTaken;
const bool kStackTakenMade = sem_init(&g_stackTaken, 0, 0) == 0;
void TakeStack(int) {
    const int count = backtrace(g_asked.at, 96);
    g_askedCount.store(count);
    sem_post(&g_stackTaken);
}
// Put in place again before each use: a library of the process (the web view's) may have
// reset the signals' handlers since.
void InstallStackHandler() {
    struct sigaction action {};
    action.sa_handler = &TakeStack;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(StackSignal(), &action, nullptr);
}

// Whether the frames run inside the delivery of an event: the window answering a click, a
// key, a timer or a queued call (a test's own work, called from its test function, is not).
bool DeliversEvent(const Frames& frames) {
    for (int i = 0; i < frames.count; ++i) {
        Dl_info info{};
        if (!dladdr(frames.at[i], &info) || !info.dli_sname) continue;
        if (std::strstr(info.dli_sname, "notifyInternal2") ||
            (std::strstr(info.dli_sname, "Application") && std::strstr(info.dli_sname, "6notifyE")))
            return true;
    }
    return false;
}

QString Demangled(const char* name) {
    int status = 0;
    char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    const QString text = QString::fromUtf8(status == 0 && plain ? plain : name);
    std::free(plain);
    return text;
}

// A function's name without its parameter list ("A::B(int) const" -> "A::B").
QString Bare(QString name) {
    if (name.endsWith(QLatin1String(" const"))) name.chop(6);
    if (!name.endsWith(u')')) return name;
    int depth = 0;
    for (qsizetype i = name.size() - 1; i >= 0; --i) {
        if (name.at(i) == u')') ++depth;
        else if (name.at(i) == u'(' && --depth == 0) return name.left(i);
    }
    return name;
}

// The functions of the frames, innermost first: those of the test program by its symbol
// table (addr2line, also for functions of no exported name; programToo), the libraries' by
// their names.
QStringList Names(const Frames& frames, bool programToo = true) {
    static void* const programBase = [] {
        Dl_info info{};
        return dladdr(reinterpret_cast<void*>(&Arm), &info) ? info.dli_fbase : nullptr;
    }();
    QStringList names(frames.count);
    QStringList offsets;
    QList<int> inProgram;
    for (int i = 0; i < frames.count; ++i) {
        Dl_info info{};
        if (!dladdr(frames.at[i], &info)) continue;
        if (info.dli_fbase == programBase) {
            offsets << QStringLiteral("0x%1").arg(quintptr(frames.at[i]) - quintptr(info.dli_fbase) - 1, 0, 16);
            inProgram << i;
        } else if (info.dli_sname) {
            names[i] = Demangled(info.dli_sname);
        } else if (info.dli_fname) {
            names[i] = QStringLiteral("?? (%1)").arg(QString::fromUtf8(info.dli_fname).section(u'/', -1));
        }
    }
    if (programToo && !offsets.isEmpty()) {
        QProcess symbolizer;
        symbolizer.start(QStringLiteral("addr2line"),
                         QStringList{QStringLiteral("-f"), QStringLiteral("-C"), QStringLiteral("-e"),
                                     QStringLiteral("/proc/%1/exe").arg(::getpid())} +
                             offsets);
        if (symbolizer.waitForFinished(30000)) {
            const QStringList lines = QString::fromUtf8(symbolizer.readAllStandardOutput()).split(u'\n');
            for (int k = 0; k < inProgram.size() && 2 * k < lines.size(); ++k) names[inProgram[k]] = lines.at(2 * k);
        }
    }
    return names;
}

// Up to eight functions that ran the statement or the sync, innermost first, past the
// database layer, the engine and the watch.
QString Caller(const QStringList& names) {
    static const char* const skipped[] = {"WindowThreadWatch", "SyncWatch", "Database::", "DatabaseRows",
                                          "DatabaseBindValue", "sqlite3", "??", "backtrace", "HeldJournalSync",
                                          "PowerCut", "syscall", "pthread_", "QWaitCondition", "QFutureInterfaceBase",
                                          "QMutex", "QBasicMutex", "QtLinuxFutex"};
    QStringList callers;
    for (const QString& name : names) {
        if (name.isEmpty()) continue;
        bool skip = false;
        for (const char* prefix : skipped) skip = skip || name.startsWith(QLatin1String(prefix));
        if (skip) continue;
        callers << Bare(name);
        if (callers.size() == 8) break;
    }
    return callers.isEmpty() ? QStringLiteral("unknown") : callers.join(QStringLiteral(" <- "));
}

// Reports a finding of the window's thread with the frames it came in, when they deliver an
// event and no Aside lives; once per finding and test function.
void Report(const QString& what, const QString& subject, const Frames& frames, bool waits = false) {
    if (g_aside.load() > 0 || !DeliversEvent(frames)) return;
    // A wait counts when it is one for work aside or for the engine (a future, the thread
    // pool, a connection a worker holds), not one of the painting's own threads. The
    // libraries' frames tell it (Qt's waits, the engine's calls), without the symbolizing
    // process, which held the window's loop half a second on a busy machine for each wait
    // that was none.
    if (waits) {
        const QStringList libraries = Names(frames, false);
        if (std::none_of(libraries.cbegin(), libraries.cend(), [](const QString& name) {
                return name.contains(QLatin1String("waitForFinished")) || name.contains(QLatin1String("waitForDone")) ||
                       name.startsWith(QLatin1String("sqlite3"));
            }))
            return;
    }
    ++g_own;  // the symbolizing process and the warning run no statement of their own judged
    const QStringList names = Names(frames);
    const QString caller = Caller(names);
    const QString line = QStringLiteral("Window thread watch: %1: %2 (caller: %3)").arg(what, subject, caller);
    static QSet<QString> reported;
    const char* function = QTest::currentTestFunction();
    const QString key = QString::fromUtf8(function ? function : "") + u'\n' + line;
    if (!reported.contains(key)) {
        reported.insert(key);
        {
            const std::lock_guard lock(FindingsMutex());
            FindingLines() << line.mid(int(qstrlen("Window thread watch: ")));
        }
        // Only told, failing nothing, when asked for (to list every finding of a suite).
        static const bool onlyTold = qgetenv("ONDRELO_WINDOW_WATCH") == "report";
        if (onlyTold) std::fprintf(stderr, "%s\n", qPrintable(QString(line).replace(0, 19, QStringLiteral("Window thread watch, told"))));
        else qWarning("%s", qPrintable(line));
    }
    --g_own;
}

void ReportHere(const QString& what, const QString& subject) {
    Frames frames;
    frames.count = backtrace(frames.at, 96);
    Report(what, subject, frames);
}

// Whether a statement reads the table of profiles (by its text, found once per text): its
// full scans then are scans of that table, or of a table beside it in the same statement.
// The engine is not asked for the plan: a statement prepared from inside another one's run
// may have the connection read its schema anew under the running one.
bool ReadsProfiles(sqlite3_stmt* statement) {
    const char* sql = sqlite3_sql(statement);
    if (!sql) return false;
    const QByteArray text(sql);
    auto known = Plans().constFind(text);
    if (known != Plans().constEnd()) return known.value();
    // Named in a quoted text (a trigger's table in sqlite_master) it is not read.
    static const QRegularExpression quoted(QStringLiteral("'[^']*'"));
    const bool reads = QString::fromUtf8(text).remove(quoted).contains(QLatin1String("userprofiles"), Qt::CaseInsensitive);
    Plans().insert(text, reads);
    return reads;
}

// A count of every row that the engine takes from the table's tree without stepping
// through it ("SELECT count(*) FROM UserProfiles", no WHERE): no step of a scan counts it.
bool CountsEveryProfile(sqlite3_stmt* statement) {
    static const QRegularExpression count(
        QStringLiteral(R"(^\s*SELECT\s+count\s*\(\s*\*\s*\)(\s+AS\s+\w+)?\s+FROM\s+(\w+\.)?UserProfiles\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    return count.match(QString::fromUtf8(sqlite3_sql(statement))).hasMatch();
}

// A statement that may stop at a first row (EXISTS, LIMIT): its scan of the profiles counts
// only once it stepped on past that row; its rows are held by the bound.
bool StopsEarly(sqlite3_stmt* statement) {
    const QByteArray text = QByteArray(sqlite3_sql(statement)).toUpper();
    return text.contains("EXISTS") || text.contains("LIMIT");
}

QString StatementText(sqlite3_stmt* statement) {
    const char* sql = sqlite3_sql(statement);
    return QStringLiteral("\"%1\"").arg(QString::fromUtf8(sql ? sql : "").simplified());
}

int Entry(sqlite3* db, const char**, const sqlite3_api_routines*) {
    Watch(db);
    return SQLITE_OK;
}

// True while the window's thread stands in a wait of the kernel (a futex: a lock, a
// condition, a future), not in its event loop's poll nor running.
bool WindowWaits() {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/self/task/%d/syscall", int(g_windowTid));
    FILE* file = std::fopen(path, "r");
    if (!file) return false;
    char text[32] = {};
    const bool read = std::fgets(text, sizeof text, file) != nullptr;
    std::fclose(file);
    return read && std::strncmp(text, "202 ", 4) == 0;  // SYS_futex
}

thread_local bool t_windowWaitedAtSyncStart = false;
std::mutex g_asking;

// On a worker whose data file sync the window's thread waited through: that thread's stack,
// judged on that thread.
void ReportWindowWait(const char* path) {
    Frames frames;
    {
        const std::lock_guard asking(g_asking);
        if (!kStackTakenMade) return;
        while (sem_trywait(&g_stackTaken) == 0) {
        }  // a late answer to an earlier question
        g_askedCount = -1;
        InstallStackHandler();
        if (::syscall(SYS_tgkill, ::getpid(), g_windowTid, StackSignal()) != 0) return;
        // The window's thread answers as soon as it runs; the budget is a busy machine's.
        timespec until {};
        clock_gettime(CLOCK_REALTIME, &until);
        const long long ms = TestBudget(10000);
        until.tv_sec += time_t(ms / 1000);
        until.tv_nsec += long(ms % 1000) * 1000000L;
        if (until.tv_nsec >= 1000000000L) {
            until.tv_sec += 1;
            until.tv_nsec -= 1000000000L;
        }
        while (sem_timedwait(&g_stackTaken, &until) != 0 && errno == EINTR) {
        }
        if (g_askedCount.load() < 0) return;
        frames = g_asked;
        frames.count = g_askedCount.load();
    }
    // The window's thread waits inside an Aside (the test's own work) now, not when told.
    if (g_aside.load() > 0) return;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QCoreApplication::closingDown() || !g_armed) return;
    const QString file = QString::fromUtf8(path ? path : "");
    QMetaObject::invokeMethod(
        app, [frames, file] { Report(QStringLiteral("waited for a worker's sync of a data file"), file, frames, true); },
        Qt::QueuedConnection);
}

// The engine's side, as the application object is made: after the program has set the
// engine up (ProgramProcess::Prepare, which the engine refuses once it has started), before
// any connection opens.
void ArmEngine() {
    static const bool once = [] {
        SyncWatch::Register();
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Entry));
        g_armed = true;
        return true;
    }();
    (void)once;
}
}  // namespace

bool Arm() {
    static const bool arming = [] {
        // Every window test and benchmark runs under it unless it is turned off (a program run
        // by a test turns it off: the program itself holds none of it).
        if (qgetenv("ONDRELO_WINDOW_WATCH") == "off") return false;
        g_window = pthread_self();
        g_windowTid = pid_t(::syscall(SYS_gettid));
        void* warmUp[4];
        (void)backtrace(warmUp, 4);  // loads the unwinder now, not inside the signal handler
        InstallStackHandler();
        // At once when the application object is there already.
        qAddPreRoutine(&ArmEngine);
        return true;
    }();
    return arming;
}

bool Armed() { return g_armed.load(); }

Aside::Aside() { ++g_aside; }
Aside::~Aside() { --g_aside; }

QStringList Findings() {
    const std::lock_guard lock(FindingsMutex());
    return FindingLines();
}

void Watch(sqlite3* db) {
    if (g_armed) sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, &Traced, nullptr);
    else sqlite3_trace_v2(db, 0, nullptr, nullptr);
}

namespace {
// The engine's export (sqlcipher_export, the compaction's copy) clears the trace's callback
// for its own statements but not the trace's mask, so that they would call a null callback:
// the trace is off from the export's start to its end, which the engine's other, older
// callback of a statement's end (sqlite3_profile, which the export leaves) tells.
void ExportEnded(void* db, const char* sql, sqlite3_uint64) {
    if (!sql || !std::strstr(sql, "sqlcipher_export")) return;
    sqlite3_profile(static_cast<sqlite3*>(db), nullptr, nullptr);
    Watch(static_cast<sqlite3*>(db));
}
}  // namespace

int Traced(unsigned type, void*, void* p, void* x) {
    auto* statement = static_cast<sqlite3_stmt*>(p);
    if (type == SQLITE_TRACE_STMT && x && std::strstr(static_cast<const char*>(x), "sqlcipher_export")) {
        sqlite3* db = sqlite3_db_handle(statement);
        sqlite3_trace_v2(db, 0, nullptr, nullptr);
        sqlite3_profile(db, &ExportEnded, db);
        return 0;
    }
    if (!OnWindowThread() || g_own > 0) return 0;
    if (type == SQLITE_TRACE_STMT) {
        // A trigger's program runs inside its statement, whose counters go on.
        const char* text = static_cast<const char*>(x);
        if (text && text[0] == '-' && text[1] == '-') return 0;
        (void)sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
        (void)sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_VM_STEP, 1);
        Started().insert(statement, Start{ThreadCpuNs(), ReadsProfiles(statement)});
        return 0;
    }
    if (type != SQLITE_TRACE_PROFILE) return 0;
    const auto started = Started().find(statement);
    if (started == Started().end()) return 0;
    const qint64 cpuMs = (ThreadCpuNs() - started.value().cpuNs) / 1000000;
    const bool scansProfiles = started.value().scansProfiles;
    Started().erase(started);
    const long long fullScan = sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_FULLSCAN_STEP, 0);
    const long long steps = sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_VM_STEP, 0);
    if (scansProfiles && ((fullScan > 0 && (fullScan > 1 || !StopsEarly(statement))) || CountsEveryProfile(statement)))
        ReportHere(QStringLiteral("a statement scans the whole table of profiles"), StatementText(statement));
    if (fullScan > kFullScanRows)
        ReportHere(QStringLiteral("a statement stepped %1 rows of full scans (bound %2)").arg(fullScan).arg(kFullScanRows),
                   StatementText(statement));
    else if (steps > kMachineSteps)
        ReportHere(QStringLiteral("a statement made %1 steps of the engine (bound %2)").arg(steps).arg(kMachineSteps),
                   StatementText(statement));
    if (cpuMs > kCpuMs)
        ReportHere(QStringLiteral("a statement ran %1 ms of CPU (bound %2 ms)").arg(cpuMs).arg(kCpuMs),
                   StatementText(statement));
    return 0;
}

namespace detail {
void DataSync(const char* path, bool before) {
    if (!g_armed.load(std::memory_order_relaxed)) return;
    if (pthread_equal(pthread_self(), g_window)) {
        if (before && g_own == 0)
            ReportHere(QStringLiteral("a data file synced on the window's thread"),
                       QString::fromUtf8(path ? path : ""));
        return;
    }
    // The process ends: the application object and the thread pool go, and what the window's
    // thread waits for then is theirs. Disarmed before them (its end runs before theirs: set
    // once a worker syncs, after both came).
    static const bool disarmedAtExit = std::atexit([] { g_armed = false; }) == 0;
    (void)disarmedAtExit;
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QCoreApplication::closingDown()) return;
    // A worker's sync: the window's thread waiting from its start to its end waited for it.
    if (before) t_windowWaitedAtSyncStart = WindowWaits();
    else if (std::exchange(t_windowWaitedAtSyncStart, false) && WindowWaits()) ReportWindowWait(path);
}
}  // namespace detail
}  // namespace WindowThreadWatch
