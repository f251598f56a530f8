#pragma once
// Counts the engine's waits for the disk (the xSync of every file opened through the
// default VFS) by thread, tells each data file's sync to the window's thread watch, so that a test can show which thread waited (and, with a hook,
// step in while another thread waits for a data file's sync). Install() puts
// the counting VFS in front of the default one; connections opened after it are seen.
#include "support/WindowThreadWatch.h"

#include <QThread>
#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <functional>

namespace SyncWatch {
namespace detail {
inline sqlite3_vfs* Real() {
    static sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    return real;
}
inline std::atomic<int>& OnThread() {
    static std::atomic<int> count{0};
    return count;
}
inline std::atomic<Qt::HANDLE>& Watched() {
    static std::atomic<Qt::HANDLE> thread{nullptr};
    return thread;
}
// Called on any thread but the installing one before a data file's sync (not a journal's).
inline std::function<void()>& OffThreadDataSync() {
    static std::function<void()> hook;
    return hook;
}
// Asked on any thread but the installing one before a data file's sync: true fails it.
inline std::function<bool(const char* path)>& OffThreadDataSyncFault() {
    static std::function<bool(const char*)> fault;
    return fault;
}
// The same for the engine's syncs of a rollback journal.
inline std::function<bool(const char* path)>& OffThreadJournalSyncFault() {
    static std::function<bool(const char*)> fault;
    return fault;
}
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    bool data;  // a main database file
    bool journal;  // a main database file's rollback journal
    const char* path;  // the engine keeps the name until the file is closed
};
inline sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
inline int Close(sqlite3_file* f) {
    const int rc = R(f)->pMethods ? R(f)->pMethods->xClose(R(f)) : SQLITE_OK;
    return rc;
}
inline int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return R(f)->pMethods->xRead(R(f), b, n, o); }
inline int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) { return R(f)->pMethods->xWrite(R(f), b, n, o); }
inline int Truncate(sqlite3_file* f, sqlite3_int64 s) { return R(f)->pMethods->xTruncate(R(f), s); }
// The sync of the file as the engine makes it, told to the window's thread watch.
inline int RealSync(const File* file, int flags) {
    if (file->data) WindowThreadWatch::detail::DataSync(file->path, true);
    const int rc = file->real->pMethods->xSync(file->real, flags);
    if (file->data) WindowThreadWatch::detail::DataSync(file->path, false);
    return rc;
}
inline int Sync(sqlite3_file* f, int flags) {
    const File* file = reinterpret_cast<File*>(f);
    if (QThread::currentThreadId() == Watched().load()) {
        ++OnThread();
    } else if (file->data) {
        if (OffThreadDataSync()) OffThreadDataSync()();
        if (OffThreadDataSyncFault() && file->path && OffThreadDataSyncFault()(file->path)) return SQLITE_IOERR_FSYNC;
    } else if (file->journal) {
        if (OffThreadJournalSyncFault() && file->path && OffThreadJournalSyncFault()(file->path)) return SQLITE_IOERR_FSYNC;
    }
    return RealSync(file, flags);
}
inline int FileSize(sqlite3_file* f, sqlite3_int64* s) { return R(f)->pMethods->xFileSize(R(f), s); }
inline int Lock(sqlite3_file* f, int l) { return R(f)->pMethods->xLock(R(f), l); }
inline int Unlock(sqlite3_file* f, int l) { return R(f)->pMethods->xUnlock(R(f), l); }
inline int CheckReserved(sqlite3_file* f, int* r) { return R(f)->pMethods->xCheckReservedLock(R(f), r); }
inline int Control(sqlite3_file* f, int op, void* a) {
    if (op == SQLITE_FCNTL_FILE_POINTER) {
        *static_cast<sqlite3_file**>(a) = f;
        return SQLITE_OK;
    }
    return R(f)->pMethods->xFileControl(R(f), op, a);
}
inline int SectorSize(sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); }
inline int Characteristics(sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); }
inline int ShmMap(sqlite3_file* f, int i, int s, int e, void volatile** p) { return R(f)->pMethods->xShmMap(R(f), i, s, e, p); }
inline int ShmLock(sqlite3_file* f, int o, int n, int fl) { return R(f)->pMethods->xShmLock(R(f), o, n, fl); }
inline void ShmBarrier(sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); }
inline int ShmUnmap(sqlite3_file* f, int d) { return R(f)->pMethods->xShmUnmap(R(f), d); }
inline int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return R(f)->pMethods->xFetch(R(f), o, n, p); }
inline int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return R(f)->pMethods->xUnfetch(R(f), o, p); }

inline const sqlite3_io_methods* Methods() {
    static const sqlite3_io_methods methods = {3,        Close,     Read,           Write,      Truncate,  Sync,
                                               FileSize, Lock,      Unlock,         CheckReserved, Control, SectorSize,
                                               Characteristics, ShmMap, ShmLock,    ShmBarrier, ShmUnmap,  Fetch,
                                               Unfetch};
    return &methods;
}
inline int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out) {
    auto* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->real->pMethods = nullptr;
    file->data = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    file->journal = (flags & SQLITE_OPEN_MAIN_JOURNAL) != 0;
    file->path = name;
    const int rc = Real()->xOpen(Real(), name, file->real, flags, out);
    file->base.pMethods = file->real->pMethods ? Methods() : nullptr;
    return rc;
}
inline sqlite3_vfs* Vfs() {
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs v;
        std::memcpy(&v, Real(), sizeof v);
        v.szOsFile = int(sizeof(File)) + Real()->szOsFile;
        v.zName = "syncwatch";
        v.pNext = nullptr;
        v.xOpen = Open;
        return v;
    }();
    return &vfs;
}
}  // namespace detail

// Makes the counting VFS the default (once); connections opened after it are seen.
inline void Register() {
    static const bool installed = sqlite3_vfs_register(detail::Vfs(), 1) == SQLITE_OK;
    (void)installed;
}
// Registers it and counts the syncs of the calling thread.
inline void Install() {
    Register();
    detail::Watched() = QThread::currentThreadId();
}
// The syncs made on the installing thread since the last Reset.
inline int OnInstallingThread() { return detail::OnThread().load(); }
inline void Reset() { detail::OnThread() = 0; }
// Runs hook before every sync of a data file on another thread (none: empty).
inline void SetOffThreadDataSyncHook(std::function<void()> hook) { detail::OffThreadDataSync() = std::move(hook); }
// Asks fault before every sync of a data file on another thread whether it fails, as a
// failing disk's sync does (none: empty). Set and cleared while no such sync runs.
inline void SetOffThreadDataSyncFault(std::function<bool(const char* path)> fault) {
    detail::OffThreadDataSyncFault() = std::move(fault);
}
// The same for the engine's syncs of a rollback journal on another thread (the program's own
// sync of a journal, outside the engine, is not seen).
inline void SetOffThreadJournalSyncFault(std::function<bool(const char* path)> fault) {
    detail::OffThreadJournalSyncFault() = std::move(fault);
}
}  // namespace SyncWatch
