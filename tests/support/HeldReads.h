#pragma once
// A layer over the engine's default file layer (its VFS) that holds the reads of one
// database file that threads other than the test's own make beyond a point of the file,
// until the test lets them go. A worker reading the file then stands still in the middle
// of its statement, holding its shared lock, while the test looks at what the rest of the
// process does to that lock meanwhile. Connections opened while it lives go through it;
// it holds nothing on the test's own thread and in no other file.
#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

class HeldReads {
public:
    // Holds the reads of path at offsets from holdFrom on.
    HeldReads(const QString& path, sqlite3_int64 holdFrom) {
        State& state = Shared();
        std::lock_guard<std::mutex> lock(state.mutex);
        state.path = QFile::encodeName(QFileInfo(path).absoluteFilePath()).toStdString();
        state.holdFrom = holdFrom;
        state.mainThread = std::this_thread::get_id();
        state.released = false;
        state.holding = 0;
        state.readsAfterRelease = 0;
        state.real = sqlite3_vfs_find(nullptr);
        state.vfs = *state.real;
        state.vfs.zName = "heldreads";
        state.vfs.pNext = nullptr;
        state.vfs.iVersion = 2;  // without the system-call overrides of later versions
        state.vfs.szOsFile = int(kRealOffset) + state.real->szOsFile;
        state.vfs.xOpen = &Open;
        state.vfs.xDelete = [](sqlite3_vfs*, const char* name, int sync) { return Real()->xDelete(Real(), name, sync); };
        state.vfs.xAccess = [](sqlite3_vfs*, const char* name, int flags, int* out) {
            return Real()->xAccess(Real(), name, flags, out);
        };
        state.vfs.xFullPathname = [](sqlite3_vfs*, const char* name, int size, char* out) {
            return Real()->xFullPathname(Real(), name, size, out);
        };
        state.vfs.xDlOpen = [](sqlite3_vfs*, const char* name) { return Real()->xDlOpen(Real(), name); };
        state.vfs.xDlError = [](sqlite3_vfs*, int size, char* out) { Real()->xDlError(Real(), size, out); };
        state.vfs.xDlSym = [](sqlite3_vfs*, void* handle, const char* symbol) {
            return Real()->xDlSym(Real(), handle, symbol);
        };
        state.vfs.xDlClose = [](sqlite3_vfs*, void* handle) { Real()->xDlClose(Real(), handle); };
        state.vfs.xRandomness = [](sqlite3_vfs*, int size, char* out) { return Real()->xRandomness(Real(), size, out); };
        state.vfs.xSleep = [](sqlite3_vfs*, int micro) { return Real()->xSleep(Real(), micro); };
        state.vfs.xCurrentTime = [](sqlite3_vfs*, double* now) { return Real()->xCurrentTime(Real(), now); };
        state.vfs.xGetLastError = [](sqlite3_vfs*, int size, char* out) {
            return Real()->xGetLastError(Real(), size, out);
        };
        state.vfs.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* now) {
            return Real()->xCurrentTimeInt64(Real(), now);
        };
        sqlite3_vfs_register(&state.vfs, 1);
    }
    ~HeldReads() {
        Release();
        sqlite3_vfs_register(Real(), 1);
        sqlite3_vfs_unregister(&Shared().vfs);
    }
    HeldReads(const HeldReads&) = delete;
    HeldReads& operator=(const HeldReads&) = delete;

    // Waits until a read is held (false after the budget).
    bool WaitUntilHolding(std::chrono::milliseconds budget) {
        State& state = Shared();
        std::unique_lock<std::mutex> lock(state.mutex);
        return state.changed.wait_for(lock, budget, [&] { return state.holding > 0; });
    }
    // The reads beyond the point that other threads made after the release.
    int ReadsAfterRelease() {
        State& state = Shared();
        std::lock_guard<std::mutex> lock(state.mutex);
        return state.readsAfterRelease;
    }
    // Lets every held read go on; none is held from here on.
    void Release() {
        State& state = Shared();
        std::lock_guard<std::mutex> lock(state.mutex);
        state.released = true;
        state.changed.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        std::string path;
        sqlite3_int64 holdFrom = 0;
        std::thread::id mainThread;
        bool released = false;
        int holding = 0;
        int readsAfterRelease = 0;
        sqlite3_vfs* real = nullptr;
        sqlite3_vfs vfs{};
    };
    // The layer's file: its own header, then the real layer's file.
    struct File {
        sqlite3_file base;
        bool watched;
    };
    static constexpr size_t kRealOffset = (sizeof(File) + 15) & ~size_t(15);

    static State& Shared() {
        static State state;
        return state;
    }
    static sqlite3_vfs* Real() { return Shared().real; }
    static sqlite3_file* RealFile(sqlite3_file* file) {
        return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + kRealOffset);
    }

    static int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
        State& state = Shared();
        if (reinterpret_cast<File*>(file)->watched && offset >= state.holdFrom) {
            std::unique_lock<std::mutex> lock(state.mutex);
            if (!state.released && std::this_thread::get_id() != state.mainThread) {
                ++state.holding;
                state.changed.notify_all();
                state.changed.wait(lock, [&] { return state.released; });
                --state.holding;
            } else if (state.released && std::this_thread::get_id() != state.mainThread) {
                ++state.readsAfterRelease;
            }
        }
        sqlite3_file* real = RealFile(file);
        return real->pMethods->xRead(real, buffer, amount, offset);
    }

    static const sqlite3_io_methods* Methods() {
        static const sqlite3_io_methods methods = {
            1,
            [](sqlite3_file* f) { return RealFile(f)->pMethods->xClose(RealFile(f)); },
            &Read,
            [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
                return RealFile(f)->pMethods->xWrite(RealFile(f), b, n, o);
            },
            [](sqlite3_file* f, sqlite3_int64 size) { return RealFile(f)->pMethods->xTruncate(RealFile(f), size); },
            [](sqlite3_file* f, int flags) { return RealFile(f)->pMethods->xSync(RealFile(f), flags); },
            [](sqlite3_file* f, sqlite3_int64* size) { return RealFile(f)->pMethods->xFileSize(RealFile(f), size); },
            [](sqlite3_file* f, int level) { return RealFile(f)->pMethods->xLock(RealFile(f), level); },
            [](sqlite3_file* f, int level) { return RealFile(f)->pMethods->xUnlock(RealFile(f), level); },
            [](sqlite3_file* f, int* out) { return RealFile(f)->pMethods->xCheckReservedLock(RealFile(f), out); },
            [](sqlite3_file* f, int op, void* arg) { return RealFile(f)->pMethods->xFileControl(RealFile(f), op, arg); },
            [](sqlite3_file* f) { return RealFile(f)->pMethods->xSectorSize(RealFile(f)); },
            [](sqlite3_file* f) { return RealFile(f)->pMethods->xDeviceCharacteristics(RealFile(f)); },
            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
        return &methods;
    }

    static int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        std::memset(file, 0, kRealOffset);
        sqlite3_file* real = RealFile(file);
        const int rc = Real()->xOpen(Real(), name, real, flags, outFlags);
        auto* own = reinterpret_cast<File*>(file);
        own->watched = name && (flags & SQLITE_OPEN_MAIN_DB) && Shared().path == name;
        // The engine closes a file whose methods are set, even after a failed open.
        own->base.pMethods = real->pMethods ? Methods() : nullptr;
        return rc;
    }
};
