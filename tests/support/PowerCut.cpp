#include "support/PowerCut.h"

#include "platform/database/Database.h"

#include <sqlite3.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QVector>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

namespace PowerCut {
namespace {
struct Op {
    // FolderSync: the recorded folder's entries flushed (its file is -1).
    enum Kind { Write, Truncate, Sync, Delete, FolderSync };
    Kind kind = Write;
    int file = 0;       // index into Log::paths
    qint64 offset = 0;  // of a write; the size of a truncate
    QByteArray data;
    bool folderSynced = false;  // a removal whose folder the engine flushed at once
};

struct File {
    sqlite3_file base;
    sqlite3_file* real;
    int path;  // index into Log::paths, -1 when not recorded
    const char* name;  // the engine keeps the name until the file is closed
};

struct Log {
    std::mutex mutex;
    bool recording = false;
    QString folder;
    QStringList paths;
    QHash<int, QByteArray> start;  // each file as it stood when first seen by the recording
    QVector<Op> ops;
    QList<File*> open;  // every file open through the VFS
};

std::atomic<int> failingSyncs{0};

// A planted fault of one kind of operation (writes or syncs) into the files of one suffix.
struct WriteFault {
    std::mutex mutex;
    QByteArray suffix;  // empty: no file counted
    int nth = 0;
    int counted = 0;
    bool failed = false;
};

WriteFault& TheWriteFault() {
    static WriteFault* fault = new WriteFault;  // never destroyed, as the log
    return *fault;
}

WriteFault& TheSyncFault() {
    static WriteFault* fault = new WriteFault;
    return *fault;
}

// Whether this operation on the file named path is the planted one (counted when it is the file's).
bool PlantedFails(WriteFault& fault, const char* path) {
    const std::lock_guard lock(fault.mutex);
    if (fault.suffix.isEmpty() || !path || !QByteArray(path).endsWith(fault.suffix)) return false;
    if (++fault.counted != fault.nth) return false;
    fault.failed = true;
    return true;
}

Log& TheLog() {
    // Never destroyed: connections held by objects that outlive main (the program's own
    // connections) are closed through the VFS after every function's statics are gone.
    static Log* log = new Log;
    return *log;
}

sqlite3_vfs* Real() {
    static sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
    return real;
}

sqlite3_file* R(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

// Index of the path (made when new); under the log's mutex.
int PathIndex(Log& log, const QString& path) {
    const qsizetype i = log.paths.indexOf(path);
    if (i >= 0) return int(i);
    log.paths << path;
    return int(log.paths.size() - 1);
}

// The files of the folder itself (a backup folder inside it holds files of the same names).
bool InFolder(const Log& log, const QString& path) {
    return !log.folder.isEmpty() && QFileInfo(path).absolutePath() == log.folder;
}

// The file as the engine sees it now, read through its own object; under the log's mutex.
void TakeStart(Log& log, File* file) {
    if (file->path < 0 || log.start.contains(file->path)) return;
    sqlite3_int64 size = 0;
    QByteArray contents;
    if (file->real->pMethods->xFileSize(file->real, &size) == SQLITE_OK && size > 0) {
        contents.resize(qsizetype(size));
        if (file->real->pMethods->xRead(file->real, contents.data(), int(size), 0) != SQLITE_OK) contents.clear();
    }
    log.start.insert(file->path, contents);
}

void Record(sqlite3_file* f, Op op) {
    auto* file = reinterpret_cast<File*>(f);
    Log& log = TheLog();
    const std::lock_guard lock(log.mutex);
    if (!log.recording || file->path < 0 || !InFolder(log, log.paths.at(file->path))) return;
    TakeStart(log, file);
    op.file = file->path;
    log.ops.append(std::move(op));
}

// A write is recorded before it is made, so that the file's start is taken without it.
void RecordWrite(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    Op op;
    op.kind = Op::Write;
    op.offset = o;
    op.data = QByteArray(static_cast<const char*>(b), n);
    Record(f, std::move(op));
}

int Close(sqlite3_file* f) {
    {
        Log& log = TheLog();
        const std::lock_guard lock(log.mutex);
        log.open.removeOne(reinterpret_cast<File*>(f));
    }
    return R(f)->pMethods ? R(f)->pMethods->xClose(R(f)) : SQLITE_OK;
}
int Read(sqlite3_file* f, void* b, int n, sqlite3_int64 o) { return R(f)->pMethods->xRead(R(f), b, n, o); }
int Write(sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
    if (PlantedFails(TheWriteFault(), reinterpret_cast<File*>(f)->name)) return SQLITE_IOERR_WRITE;
    RecordWrite(f, b, n, o);
    return R(f)->pMethods->xWrite(R(f), b, n, o);
}
int Truncate(sqlite3_file* f, sqlite3_int64 s) {
    Op op;
    op.kind = Op::Truncate;
    op.offset = s;
    Record(f, std::move(op));
    return R(f)->pMethods->xTruncate(R(f), s);
}
int Sync(sqlite3_file* f, int flags) {
    if (PlantedFails(TheSyncFault(), reinterpret_cast<File*>(f)->name)) return SQLITE_IOERR_FSYNC;
    for (int failing = failingSyncs.load(); failing > 0;)
        if (failingSyncs.compare_exchange_weak(failing, failing - 1)) return SQLITE_IOERR_FSYNC;
    const int rc = R(f)->pMethods->xSync(R(f), flags);
    if (rc == SQLITE_OK) {
        Op op;
        op.kind = Op::Sync;
        Record(f, std::move(op));
    }
    return rc;
}
int FileSize(sqlite3_file* f, sqlite3_int64* s) { return R(f)->pMethods->xFileSize(R(f), s); }
int Lock(sqlite3_file* f, int l) { return R(f)->pMethods->xLock(R(f), l); }
int Unlock(sqlite3_file* f, int l) { return R(f)->pMethods->xUnlock(R(f), l); }
int CheckReserved(sqlite3_file* f, int* r) { return R(f)->pMethods->xCheckReservedLock(R(f), r); }
int Control(sqlite3_file* f, int op, void* a) { return R(f)->pMethods->xFileControl(R(f), op, a); }
int SectorSize(sqlite3_file* f) { return R(f)->pMethods->xSectorSize(R(f)); }
int Characteristics(sqlite3_file* f) { return R(f)->pMethods->xDeviceCharacteristics(R(f)); }
int ShmMap(sqlite3_file* f, int i, int s, int e, void volatile** p) { return R(f)->pMethods->xShmMap(R(f), i, s, e, p); }
int ShmLock(sqlite3_file* f, int o, int n, int fl) { return R(f)->pMethods->xShmLock(R(f), o, n, fl); }
void ShmBarrier(sqlite3_file* f) { R(f)->pMethods->xShmBarrier(R(f)); }
int ShmUnmap(sqlite3_file* f, int d) { return R(f)->pMethods->xShmUnmap(R(f), d); }
int Fetch(sqlite3_file* f, sqlite3_int64 o, int n, void** p) { return R(f)->pMethods->xFetch(R(f), o, n, p); }
int Unfetch(sqlite3_file* f, sqlite3_int64 o, void* p) { return R(f)->pMethods->xUnfetch(R(f), o, p); }

const sqlite3_io_methods* Methods() {
    static const sqlite3_io_methods methods = {3,        Close,           Read,   Write,   Truncate,      Sync,
                                               FileSize, Lock,            Unlock, CheckReserved, Control, SectorSize,
                                               Characteristics, ShmMap,   ShmLock, ShmBarrier, ShmUnmap, Fetch,
                                               Unfetch};
    return &methods;
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out) {
    auto* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->real->pMethods = nullptr;
    file->path = -1;
    file->name = name;
    const int rc = Real()->xOpen(Real(), name, file->real, flags, out);
    file->base.pMethods = file->real->pMethods ? Methods() : nullptr;
    if (rc != SQLITE_OK || !name || !file->real->pMethods) return rc;
    Log& log = TheLog();
    const std::lock_guard lock(log.mutex);
    file->path = PathIndex(log, QFileInfo(QFile::decodeName(name)).absoluteFilePath());
    log.open.append(file);
    if (log.recording && InFolder(log, log.paths.at(file->path))) TakeStart(log, file);
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    const int rc = Real()->xDelete(Real(), name, syncDir);
    Log& log = TheLog();
    const std::lock_guard lock(log.mutex);
    const QString path = QFileInfo(QFile::decodeName(name)).absoluteFilePath();
    if (rc == SQLITE_OK && log.recording && InFolder(log, path)) {
        Op op;
        op.kind = Op::Delete;
        op.folderSynced = syncDir != 0;
        op.file = PathIndex(log, path);
        if (!log.start.contains(op.file)) log.start.insert(op.file, QByteArray());
        log.ops.append(op);
    }
    return rc;
}

sqlite3_vfs* Vfs() {
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs v;
        std::memcpy(&v, Real(), sizeof v);
        v.szOsFile = int(sizeof(File)) + Real()->szOsFile;
        v.zName = "powercut";
        v.pNext = nullptr;
        v.xOpen = Open;
        v.xDelete = Delete;
        return v;
    }();
    return &vfs;
}

enum class Keep { None, All, Random, JournalsOnly, DataOnly };
bool IsJournal(const QString& path) {
    return path.endsWith(QStringLiteral("-journal")) || path.endsWith(QStringLiteral("-wal"));
}

void Apply(QByteArray& contents, const Op& op) {
    if (op.kind == Op::Write) {
        const qsizetype end = qsizetype(op.offset) + op.data.size();
        if (contents.size() < end) contents.resize(end, '\0');
        std::memcpy(contents.data() + op.offset, op.data.constData(), size_t(op.data.size()));
    } else if (op.kind == Op::Truncate) {
        contents.resize(qsizetype(op.offset), '\0');
    }
}

// Whether a file's removal at ops[at] is on the disk after a cut before ops[cut]: once its
// folder was flushed; before that it may or may not have reached it (kept as the way keeps
// what was not synced). A removal with later operations on the file (made again under its
// name) counts as reached.
bool RemovalReached(const Log& log, int at, int cut, Keep keep, QRandomGenerator& random) {
    if (log.ops.at(at).folderSynced) return true;
    for (int i = at + 1; i < cut; ++i) {
        const Op& op = log.ops.at(i);
        if (op.kind == Op::FolderSync || op.file == log.ops.at(at).file) return true;
    }
    switch (keep) {
    case Keep::None:
    case Keep::JournalsOnly: return false;
    case Keep::All:
    case Keep::DataOnly: return true;
    case Keep::Random: return random.bounded(2) == 1;
    }
    return true;
}

// The file's contents on the disk after a cut before ops[cut]; false when it is absent.
bool ContentsAtCut(const Log& log, int file, int cut, Keep keep, QRandomGenerator& random, QByteArray* contents) {
    int deleted = -1, synced = -1;
    for (int i = 0; i < cut; ++i) {
        if (log.ops.at(i).file != file) continue;
        if (log.ops.at(i).kind == Op::Delete) {
            // A last removal that has not reached the disk leaves the file as it stood.
            if (!RemovalReached(log, i, cut, keep, random)) {
                cut = i;
                break;
            }
            deleted = i;
            synced = -1;
        } else if (log.ops.at(i).kind == Op::Sync) {
            synced = i;
        }
    }
    *contents = deleted >= 0 ? QByteArray() : log.start.value(file);
    const bool journal = IsJournal(log.paths.at(file));
    bool exists = deleted < 0 && log.start.contains(file);
    for (int i = deleted + 1; i < cut; ++i) {
        const Op& op = log.ops.at(i);
        if (op.file != file || op.kind == Op::Sync) continue;
        bool kept = i <= synced;
        if (!kept) {
            switch (keep) {
            case Keep::None: break;
            case Keep::All: kept = true; break;
            case Keep::Random: kept = random.bounded(2) == 1; break;
            case Keep::JournalsOnly: kept = journal; break;
            case Keep::DataOnly: kept = !journal; break;
            }
        }
        if (!kept) continue;
        Apply(*contents, op);
        exists = true;
    }
    return exists;
}

QVector<int> CutPoints(const Log& log, int maxCuts) {
    const int n = int(log.ops.size());
    QVector<int> around;  // just before and just after every sync and removal
    for (int i = 0; i < n; ++i)
        if (log.ops.at(i).kind != Op::Write && log.ops.at(i).kind != Op::Truncate) around << i << i + 1;
    around << 0 << n;
    std::sort(around.begin(), around.end());
    around.erase(std::unique(around.begin(), around.end()), around.end());
    const int spread = std::max(1, maxCuts / 4);
    QVector<int> cuts;
    if (around.size() > maxCuts - spread) {
        const int take = maxCuts - spread;
        for (int i = 0; i < take; ++i) cuts << around.at(qsizetype(i) * around.size() / take);
        cuts << n;
    } else {
        cuts = around;
    }
    // Cut points between syncs as well, where only some of the writes were made.
    for (int i = 1; i <= spread; ++i) cuts << int(qint64(i) * n / (spread + 1));
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}

// A flush of a descriptor; one of the recorded folder is logged (the program's own flush of
// a folder after a removal or a rename, and the engine's).
void RecordFolderSync(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode)) return;
    char target[4096];
    const ssize_t n = ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), target, sizeof target);
    if (n <= 0) return;
    const QString path = QFileInfo(QFile::decodeName(QByteArray(target, int(n)))).absoluteFilePath();
    Log& log = TheLog();
    const std::lock_guard lock(log.mutex);
    if (!log.recording || path != log.folder) return;
    Op op;
    op.kind = Op::FolderSync;
    op.file = -1;
    log.ops.append(op);
}
}  // namespace
}  // namespace PowerCut

// Every flush of the process passes here first (the test's executable stands in front of
// the C library), so that a folder's flush is seen wherever it is made. A test that stands
// in front of them itself tells its flushes to FlushMade.
extern "C" __attribute__((weak)) int fsync(int fd) {
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
    const int rc = real(fd);
    if (rc == 0) PowerCut::FlushMade(fd);
    return rc;
}
extern "C" __attribute__((weak)) int fdatasync(int fd) {
    static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fdatasync"));
    const int rc = real(fd);
    if (rc == 0) PowerCut::FlushMade(fd);
    return rc;
}

namespace PowerCut {
void FlushMade(int fd) { RecordFolderSync(fd); }

void Install() {
    static const bool installed = sqlite3_vfs_register(Vfs(), 1) == SQLITE_OK;
    (void)installed;
}

void FailNextSyncs(int count) { failingSyncs = count; }
int FailingSyncsLeft() { return failingSyncs.load(); }

namespace {
void Plant(WriteFault& fault, const QString& suffix, int nth) {
    const std::lock_guard lock(fault.mutex);
    fault.suffix = QFile::encodeName(suffix);
    fault.nth = nth;
    fault.counted = 0;
    fault.failed = false;
}
int Counted(WriteFault& fault) {
    const std::lock_guard lock(fault.mutex);
    return fault.counted;
}
bool Failed(WriteFault& fault) {
    const std::lock_guard lock(fault.mutex);
    return fault.failed;
}
}  // namespace

void FailWrite(const QString& suffix, int nth) { Plant(TheWriteFault(), suffix, nth); }
int WritesCounted() { return Counted(TheWriteFault()); }
bool WriteFailed() { return Failed(TheWriteFault()); }
void FailSync(const QString& suffix, int nth) { Plant(TheSyncFault(), suffix, nth); }
int SyncsCounted() { return Counted(TheSyncFault()); }
bool SyncFailed() { return Failed(TheSyncFault()); }

void Start(const QString& folder) {
    Log& log = TheLog();
    const std::lock_guard lock(log.mutex);
    log.folder = QFileInfo(folder).absoluteFilePath();
    log.ops.clear();
    log.start.clear();
    log.recording = true;
    for (File* file : std::as_const(log.open))
        if (file->path >= 0 && InFolder(log, log.paths.at(file->path))) TakeStart(log, file);
}

void Stop() {
    Log& log = TheLog();
    const std::lock_guard lock(log.mutex);
    log.recording = false;
}

int Operations() {
    Log& log = TheLog();
    const std::lock_guard lock(log.mutex);
    return int(log.ops.size());
}

int Syncs() {
    Log& log = TheLog();
    const std::lock_guard lock(log.mutex);
    return int(std::count_if(log.ops.cbegin(), log.ops.cend(), [](const Op& op) { return op.kind == Op::Sync; }));
}

namespace {
// A copy of the log: the check opens files through the VFS too.
void CopyLog(Log& copy) {
    Log& log = TheLog();
    const std::lock_guard lock(log.mutex);
    copy.folder = log.folder;
    copy.paths = log.paths;
    copy.start = log.start;
    copy.ops = log.ops;
}

// A state stands in a folder of its own, but a commit over several files (a connection with
// files attached) names its super-journal in each file's journal by its full path, and the
// super-journal names the journals by theirs: the names of the recorded folder are moved to
// the state's folder, as they read on the disk that the cut leaves.
QByteArray Relocated(const QString& name, QByteArray contents, const QByteArray& from, const QByteArray& to) {
    if (from.isEmpty() || from == to) return contents;
    if (name.endsWith(QStringLiteral("-journal"))) {
        // The name closes the journal: [page][name][length][sum of its bytes][magic].
        static const char magic[8] = {'\xd9', '\xd5', '\x05', '\xf9', '\x20', '\xa1', '\x63', '\xd7'};
        const qsizetype size = contents.size();
        if (size < 28 || std::memcmp(contents.constData() + size - 8, magic, 8) != 0) return contents;
        const quint32 length = qFromBigEndian<quint32>(contents.constData() + size - 16);
        if (length == 0 || qsizetype(length) > size - 24) return contents;
        const qsizetype at = size - 16 - qsizetype(length);
        QByteArray super = contents.mid(at, qsizetype(length));
        if (!super.startsWith(from + '/')) return contents;
        super = to + super.mid(from.size());
        quint32 sum = 0;
        for (const char c : std::as_const(super)) sum += quint32(c);  // the engine adds the bytes as chars
        char tail[8];
        qToBigEndian<quint32>(quint32(super.size()), tail);
        qToBigEndian<quint32>(sum, tail + 4);
        return contents.left(at) + super + QByteArray(tail, 8) + QByteArray(magic, 8);
    }
    if (name.contains(QStringLiteral("-mj"))) return contents.replace(from + '/', to + '/');
    return contents;
}

Outcome StatesAt(const Log& copy, const QVector<int>& cuts, const QString& workFolder,
                 const std::function<QString(const QString& folder)>& check) {
    Outcome outcome;
    QSet<int> files;
    for (auto it = copy.start.cbegin(); it != copy.start.cend(); ++it) files.insert(it.key());
    for (const Op& op : std::as_const(copy.ops))
        if (op.kind != Op::FolderSync) files.insert(op.file);
    struct Way {
        Keep keep;
        quint32 seed;
        const char* name;
    };
    const Way ways[] = {{Keep::None, 0, "none"},           {Keep::All, 0, "all"},
                        {Keep::Random, 1, "random1"},      {Keep::Random, 2, "random2"},
                        {Keep::JournalsOnly, 0, "journals"}, {Keep::DataOnly, 0, "data"}};
    for (const int cut : cuts) {
        for (const Way& way : ways) {
            const QString folder = QDir(workFolder).filePath(QStringLiteral("cut%1-%2").arg(cut).arg(way.name));
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
            QRandomGenerator random(quint32(cut) * 7919u + way.seed);
            for (const int file : std::as_const(files)) {
                QByteArray contents;
                if (!ContentsAtCut(copy, file, cut, way.keep, random, &contents)) continue;
                const QString name = QFileInfo(copy.paths.at(file)).fileName();
                contents = Relocated(name, contents, QFile::encodeName(copy.folder),
                                     QFile::encodeName(QFileInfo(folder).absoluteFilePath()));
                QFile out(QDir(folder).filePath(name));
                if (!out.open(QIODevice::WriteOnly) || out.write(contents) != contents.size())
                    outcome.failures << QStringLiteral("%1: the state could not be written").arg(folder);
            }
            ++outcome.states;
            const QString complaint = check(folder);
            if (!complaint.isEmpty())
                outcome.failures << QStringLiteral("cut before operation %1 of %2, %3: %4")
                                        .arg(cut)
                                        .arg(copy.ops.size())
                                        .arg(QString::fromLatin1(way.name), complaint);
            QDir(folder).removeRecursively();
        }
    }
    return outcome;
}
}  // namespace

Outcome States(const QString& workFolder, const std::function<QString(const QString& folder)>& check, int maxCuts) {
    Log copy;
    CopyLog(copy);
    return StatesAt(copy, CutPoints(copy, maxCuts), workFolder, check);
}

Outcome StatesAtEnd(const QString& workFolder, const std::function<QString(const QString& folder)>& check) {
    Log copy;
    CopyLog(copy);
    return StatesAt(copy, {int(copy.ops.size())}, workFolder, check);
}

QString IntegrityComplaint(Database& db) {
    bool ok = false;
    const QString integrity = db.SelectValue(QStringLiteral("PRAGMA integrity_check"), {}, &ok).toString();
    if (!ok) return QStringLiteral("integrity: ") + db.ErrorMessage();
    return integrity == QStringLiteral("ok") ? QString() : QStringLiteral("integrity: ") + integrity;
}

QString Summary(const Outcome& outcome) {
    return QStringLiteral("%1 operations (%2 syncs), %3 states, %4 unsound%5")
        .arg(Operations())
        .arg(Syncs())
        .arg(outcome.states)
        .arg(outcome.failures.size())
        .arg(outcome.failures.isEmpty() ? QString() : QStringLiteral(", first: ") + outcome.failures.first());
}
}  // namespace PowerCut
