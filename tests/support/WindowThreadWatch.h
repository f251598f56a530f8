#pragma once
// A watch over the window's (GUI) thread for the tests and benchmarks: what that thread does
// while it answers an event (a click, a key, a timer, a queued call) must never stop the
// window for long. It judges every statement of every connection opened after Arm() (the
// engine calls it for each one: sqlite3_auto_extension, sqlite3_trace_v2), every sync of a
// data file (the counting VFS of SyncWatch.h) and every wait of that thread for a worker's
// sync. A finding is
//   - a statement over the table of profiles that stepped a full scan (one that may stop
//     at its first row, EXISTS or LIMIT, once it stepped past it), or counts all of it,
//   - a statement that stepped more rows of full scans, or more steps of the engine's
//     machine, than a small bound (sqlite3_stmt_status),
//   - a statement that ran longer than 50 ms of the thread's CPU time,
//   - a sync of a data file on the window's thread (a commit made there),
//   - the window's thread standing in a wait while a worker syncs a data file (a commit's
//     wait put back there),
// each named with the statement (or file) and the functions of its caller. Work that the
// thread does outside event delivery (a test's own set-up and checks, a benchmark filling
// its home from main) is not judged, nor anything inside an Aside.
//
// Each finding is written as a warning "Window thread watch: ..." (which fails the test
// function it comes in: TestExec.h) and kept for a benchmark's closing lines
// (bench/Limits.h). The program itself holds none of this: the tests and benchmarks arm it
// (WindowThreadWatchArmed.cpp) unless ONDRELO_WINDOW_WATCH=off; =report writes each finding to
// the error output ("Window thread watch, told: ...") without failing anything, to list every
// finding of a whole suite.
#include <QString>
#include <QStringList>

struct sqlite3;
struct sqlite3_stmt;

namespace WindowThreadWatch {

// The bounds of a statement on the window's thread.
inline constexpr long long kFullScanRows = 1000;
inline constexpr long long kMachineSteps = 200000;
inline constexpr long long kCpuMs = 50;

// Arms the watch for the calling thread, which is the window's: every connection opened
// once the application object is made (at once, when it is there) is watched. The engine is
// not touched before that, so that the program still sets it up first. Once per process;
// false when ONDRELO_WINDOW_WATCH=off.
bool Arm();
// Whether the watch sees the connections opened now.
bool Armed();

// While one lives on the window's thread, what it does there is the test's own work and
// is not judged (a test that writes its fixture's rows from a timer).
class Aside {
public:
    Aside();
    ~Aside();
    Aside(const Aside&) = delete;
    Aside& operator=(const Aside&) = delete;
};

// Every finding so far, one line each, in the order found.
QStringList Findings();

// Puts the watch's trace on a connection again (after a test's own trace on it ended);
// clears the trace when the watch is not armed.
void Watch(sqlite3* db);
// The watch's trace callback, for a test's own trace that stands in front of it.
int Traced(unsigned type, void* context, void* p, void* x);

namespace detail {
// From the counting VFS: a data file's sync begins (before) and ends (!before), on any thread.
void DataSync(const char* path, bool before);
}  // namespace detail
}  // namespace WindowThreadWatch
