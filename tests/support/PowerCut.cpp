#include "support/PowerCut.h"

#include "database/Database.h"

#include <sqlite3.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>
#include <QTemporaryDir>
#include <QVector>
#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <optional>

namespace PowerCut {
namespace {
struct Op {
    // FolderSync: the recorded folder's entries flushed (its file is -1; in a tree, name is
    // the folder). Of a tree only: Snapshot, a file's whole contents as its flush found them
    // (a file the program writes itself); Create and Link, a name made for a file (new, or
    // one that has names already); Unlink; Rename, name to the name to; MakeFolder and
    // RemoveFolder, a folder named name.
    enum Kind { Write, Truncate, Sync, Delete, FolderSync, Snapshot, Create, Link, Unlink, Rename, MakeFolder, RemoveFolder };
    Kind kind = Write;
    int file = 0;       // index into Log::paths; in a tree, into Log::nodes
    qint64 offset = 0;  // of a write; the size of a truncate
    QByteArray data;
    bool folderSynced = false;  // a removal whose folder the engine flushed at once
    QString name;  // in a tree: the path below its root
    QString to;
};

struct File {
    sqlite3_file base;
    sqlite3_file* real;
    int path;  // index into Log::paths, -1 when not recorded
    const char* name;  // the engine keeps the name until the file is closed
    int node;  // in a tree's recording: index into Log::nodes, -1 when not recorded
};

// A file of a tree's recording, whatever its names (a file with two names is one).
using Inode = QPair<quint64, quint64>;
struct Node {
    QByteArray start;     // its contents when the recording began (none for one made during it)
    bool engine = false;  // opened through the engine: every change of its contents is logged
    Inode inode;
};

struct Log {
    std::mutex mutex;
    bool recording = false;
    QString folder;
    QStringList paths;
    QHash<int, QByteArray> start;  // each file as it stood when first seen by the recording
    QVector<Op> ops;
    QList<File*> open;  // every file open through the VFS

    // A tree's recording: below root (as given and as the system names it).
    bool tree = false;
    QString root;
    QString canonicalRoot;
    QVector<Node> nodes;
    QMap<QString, int> startNames;  // path below root -> node, as the recording began
    QSet<QString> startFolders;     // "" for root itself
    QMap<QString, int> names;       // as the logged operations leave them
    QSet<QString> folders;
    QHash<Inode, int> inodes;       // the node each inode of the system is now
    QStringList missed;             // changes seen too late to be followed
};

std::atomic<int> failingSyncs{0};
std::atomic<bool> treeRecording{false};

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

// The file as the engine sees it now, read through its own object (a descriptor opened and
// closed beside it would drop the engine's locks on the file).
QByteArray EngineContents(File* file) {
    sqlite3_int64 size = 0;
    QByteArray contents;
    if (file->real->pMethods->xFileSize(file->real, &size) == SQLITE_OK && size > 0) {
        contents.resize(qsizetype(size));
        if (file->real->pMethods->xRead(file->real, contents.data(), int(size), 0) != SQLITE_OK) contents.clear();
    }
    return contents;
}

// Under the log's mutex.
void TakeStart(Log& log, File* file) {
    if (file->path < 0 || log.start.contains(file->path)) return;
    log.start.insert(file->path, EngineContents(file));
}

// --- A tree's recording; every function under the log's mutex unless it says otherwise.

// The path below the tree's root ("" for the root itself); none when outside it.
std::optional<QString> Below(const Log& log, const QString& path) {
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    for (const QString& root : {log.root, log.canonicalRoot}) {
        if (root.isEmpty()) continue;
        if (absolute == root) return QString();
        if (absolute.startsWith(root + u'/')) return absolute.mid(root.size() + 1);
    }
    return std::nullopt;
}

QString ParentOf(const QString& below) {
    const qsizetype at = below.lastIndexOf(u'/');
    return at < 0 ? QString() : below.left(at);
}

std::optional<Inode> RegularFile(const struct stat& st) {
    if (!S_ISREG(st.st_mode)) return std::nullopt;
    return Inode(quint64(st.st_dev), quint64(st.st_ino));
}

// Of a file no connection has open.
QByteArray ReadWhole(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The same of the file behind a descriptor, which may be open for writing only: opened
// anew for reading.
QByteArray ReadWhole(int fd) { return ReadWhole(QStringLiteral("/proc/self/fd/%1").arg(fd)); }

int NewNode(Log& log, const Inode& inode, const QByteArray& start) {
    Node node;
    node.start = start;
    node.inode = inode;
    log.nodes << node;
    log.inodes.insert(inode, int(log.nodes.size() - 1));
    return int(log.nodes.size() - 1);
}

// A name gone from the log's picture (logged by the caller); a file left without a name
// frees its inode, which a file made later may be given.
void ForgetName(Log& log, const QString& below) {
    const int node = log.names.take(below);
    for (auto it = log.names.cbegin(); it != log.names.cend(); ++it)
        if (it.value() == node) return;
    if (node >= 0 && log.inodes.value(log.nodes.at(node).inode, -1) == node) log.inodes.remove(log.nodes.at(node).inode);
}

void NameMade(Log& log, Op::Kind kind, const QString& below, int node) {
    if (log.names.contains(below)) {
        log.missed << QStringLiteral("%1 was replaced unseen").arg(below);
        Op gone;
        gone.kind = Op::Unlink;
        gone.file = -1;
        gone.name = below;
        log.ops << gone;
        ForgetName(log, below);
    }
    Op op;
    op.kind = kind;
    op.file = node;
    op.name = below;
    log.ops << op;
    log.names.insert(below, node);
}

// The node of the regular file of inode under that name: the known one, or one made now
// for a file the program made itself (with its contents so far, read by contents).
int NodeOf(Log& log, const QString& below, const Inode& inode, const std::function<QByteArray()>& contents) {
    const int named = log.names.value(below, -1);
    if (named >= 0 && log.nodes.at(named).inode == inode) return named;
    if (const int known = log.inodes.value(inode, -1); known >= 0) {
        NameMade(log, Op::Link, below, known);
        return known;
    }
    const int node = NewNode(log, inode, QByteArray());
    NameMade(log, Op::Create, below, node);
    if (QByteArray written = contents(); !written.isEmpty()) {
        Op snapshot;
        snapshot.kind = Op::Snapshot;
        snapshot.file = node;
        snapshot.data = std::move(written);
        log.ops << snapshot;
    }
    return node;
}

// The engine opened a file: its writes go to the file's node.
void TreeOpen(Log& log, File* file) {
    const QString path = QFileInfo(QFile::decodeName(file->name)).absoluteFilePath();
    const std::optional<QString> below = Below(log, path);
    struct stat st {};
    if (!below || ::stat(file->name, &st) != 0) return;
    const std::optional<Inode> inode = RegularFile(st);
    if (!inode) return;
    file->node = NodeOf(log, *below, *inode, [file] { return EngineContents(file); });
    log.nodes[file->node].engine = true;
}

void LogUnlink(Log& log, const QString& below) {
    Op op;
    op.kind = Op::Unlink;
    op.file = -1;
    op.name = below;
    log.ops << op;
    ForgetName(log, below);
}

// Before a change of path by the program: a file it made itself becomes known. Takes the
// mutex itself, as every function up to the interposed calls below.
void Know(const char* path) {
    Log& log = TheLog();
    const std::lock_guard lock(log.mutex);
    if (!log.recording || !log.tree) return;
    const QString absolute = QFileInfo(QFile::decodeName(path)).absoluteFilePath();
    const std::optional<QString> below = Below(log, absolute);
    struct stat st {};
    if (!below || ::stat(path, &st) != 0) return;
    if (const std::optional<Inode> inode = RegularFile(st))
        NodeOf(log, *below, *inode, [&absolute] { return ReadWhole(absolute); });
}

void Renamed(const char* from, const char* to) {
    Log& log = TheLog();
    const std::lock_guard lock(log.mutex);
    if (!log.recording || !log.tree) return;
    const std::optional<QString> source = Below(log, QFile::decodeName(from));
    const QString target = QFileInfo(QFile::decodeName(to)).absoluteFilePath();
    const std::optional<QString> destination = Below(log, target);
    if (source && destination) {
        if (log.names.contains(*source)) {
            Op op;
            op.kind = Op::Rename;
            op.file = -1;
            op.name = *source;
            op.to = *destination;
            log.ops << op;
            const int node = log.names.take(*source);
            if (log.names.contains(*destination)) ForgetName(log, *destination);
            log.names.insert(*destination, node);
        } else if (log.folders.contains(*source)) {
            log.missed << QStringLiteral("the folder %1 was renamed to %2").arg(*source, *destination);
        }
    } else if (source && log.names.contains(*source)) {
        LogUnlink(log, *source);
    } else if (destination) {
        struct stat st {};
        if (::stat(to, &st) == 0)
            if (const std::optional<Inode> inode = RegularFile(st))
                NodeOf(log, *destination, *inode, [&target] { return ReadWhole(target); });
    }
}

void Linked(const char* from, const char* to) {
    Log& log = TheLog();
    const std::lock_guard lock(log.mutex);
    if (!log.recording || !log.tree) return;
    const std::optional<QString> source = Below(log, QFile::decodeName(from));
    const std::optional<QString> destination = Below(log, QFile::decodeName(to));
    if (!destination) return;
    if (source && log.names.contains(*source)) {
        NameMade(log, Op::Link, *destination, log.names.value(*source));
        return;
    }
    const QString target = QFileInfo(QFile::decodeName(to)).absoluteFilePath();
    struct stat st {};
    if (::stat(to, &st) == 0)
        if (const std::optional<Inode> inode = RegularFile(st))
            NodeOf(log, *destination, *inode, [&target] { return ReadWhole(target); });
}

// A name removed (a file's, or a folder's).
void Removed(const char* path) {
    Log& log = TheLog();
    const std::lock_guard lock(log.mutex);
    if (!log.recording || !log.tree) return;
    const std::optional<QString> below = Below(log, QFile::decodeName(path));
    if (!below) return;
    if (log.names.contains(*below)) {
        LogUnlink(log, *below);
    } else if (!below->isEmpty() && log.folders.contains(*below)) {
        Op op;
        op.kind = Op::RemoveFolder;
        op.file = -1;
        op.name = *below;
        log.ops << op;
        log.folders.remove(*below);
    }
}

void FolderMade(const char* path) {
    Log& log = TheLog();
    const std::lock_guard lock(log.mutex);
    if (!log.recording || !log.tree) return;
    const std::optional<QString> below = Below(log, QFile::decodeName(path));
    if (!below || below->isEmpty()) return;
    Op op;
    op.kind = Op::MakeFolder;
    op.file = -1;
    op.name = *below;
    log.ops << op;
    log.folders.insert(*below);
}

void Truncated(const char* path, qint64 size) {
    Log& log = TheLog();
    const std::lock_guard lock(log.mutex);
    if (!log.recording || !log.tree) return;
    const std::optional<QString> below = Below(log, QFile::decodeName(path));
    if (!below || !log.names.contains(*below)) return;
    Op op;
    op.kind = Op::Truncate;
    op.file = log.names.value(*below);
    op.offset = size;
    log.ops << op;
}

void Record(sqlite3_file* f, Op op) {
    auto* file = reinterpret_cast<File*>(f);
    Log& log = TheLog();
    const std::lock_guard lock(log.mutex);
    if (log.tree) {
        if (!log.recording || file->node < 0) return;
        op.file = file->node;
        log.ops.append(std::move(op));
        return;
    }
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
    file->node = -1;
    const int rc = Real()->xOpen(Real(), name, file->real, flags, out);
    file->base.pMethods = file->real->pMethods ? Methods() : nullptr;
    if (rc != SQLITE_OK || !name || !file->real->pMethods) return rc;
    Log& log = TheLog();
    const std::lock_guard lock(log.mutex);
    file->path = PathIndex(log, QFileInfo(QFile::decodeName(name)).absoluteFilePath());
    log.open.append(file);
    if (log.recording && log.tree)
        TreeOpen(log, file);
    else if (log.recording && InFolder(log, log.paths.at(file->path)))
        TakeStart(log, file);
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    const int rc = Real()->xDelete(Real(), name, syncDir);
    Log& log = TheLog();
    const std::lock_guard lock(log.mutex);
    const QString path = QFileInfo(QFile::decodeName(name)).absoluteFilePath();
    if (rc == SQLITE_OK && log.recording && log.tree) {
        // The engine's own unlink(2) has been seen already, unless it bypassed the one below.
        if (const std::optional<QString> below = Below(log, path); below && log.names.contains(*below))
            LogUnlink(log, *below);
        return rc;
    }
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

// Whether a change made after its file's last sync is on the disk after a cut, as the way
// keeps what was not synced.
bool UnsyncedKept(Keep keep, bool journal, QRandomGenerator& random) {
    switch (keep) {
    case Keep::None: return false;
    case Keep::All: return true;
    case Keep::Random: return random.bounded(2) == 1;
    case Keep::JournalsOnly: return journal;
    case Keep::DataOnly: return !journal;
    }
    return false;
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
    // A removal counts with the data files' changes, whichever file it removes.
    return UnsyncedKept(keep, false, random);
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
        if (i > synced && !UnsyncedKept(keep, journal, random)) continue;
        Apply(*contents, op);
        exists = true;
    }
    return exists;
}

QVector<int> CutPoints(const Log& log, int maxCuts) {
    const int n = int(log.ops.size());
    QVector<int> around;  // just before and just after every sync and removal
    for (int i = 0; i < n; ++i)
        if (log.ops.at(i).kind != Op::Write && log.ops.at(i).kind != Op::Truncate && log.ops.at(i).kind != Op::Snapshot)
            around << i << i + 1;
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
// a folder after a removal or a rename, and the engine's), and in a tree's recording one of
// any folder or file below its root (a file the program writes itself: with its contents).
void RecordFlush(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return;
    const bool folder = S_ISDIR(st.st_mode);
    const std::optional<Inode> inode = RegularFile(st);
    if (!folder && (!inode || !treeRecording.load())) return;
    char target[4096];
    const ssize_t n = ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), target, sizeof target);
    if (n <= 0) return;
    const QString path = QFileInfo(QFile::decodeName(QByteArray(target, int(n)))).absoluteFilePath();
    Log& log = TheLog();
    const std::lock_guard lock(log.mutex);
    if (!log.recording) return;
    Op op;
    op.kind = Op::FolderSync;
    op.file = -1;
    if (!log.tree) {
        if (folder && path == log.folder) log.ops.append(op);
        return;
    }
    if (folder) {
        const std::optional<QString> below = Below(log, path);
        if (!below) return;
        op.name = *below;
        log.ops.append(op);
        return;
    }
    // A file known by its inode whatever its name now (a removed one's reads "... (deleted)").
    int node = log.inodes.value(*inode, -1);
    if (node < 0) {
        const std::optional<QString> below = Below(log, path);
        if (!below) return;
        node = NodeOf(log, *below, *inode, [fd] { return ReadWhole(fd); });
    }
    if (!log.nodes.at(node).engine) {
        Op snapshot;
        snapshot.kind = Op::Snapshot;
        snapshot.file = node;
        snapshot.data = ReadWhole(fd);
        log.ops.append(snapshot);
    }
    op.kind = Op::Sync;
    op.file = node;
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

// The same for the changes of names, folders and sizes, which a tree's recording logs
// whoever makes them (the engine's calls of these pass here too). Outside such a
// recording they only pass on; each keeps the real call's errno.
namespace {
template <typename Fn>
Fn RealCall(const char* name) {
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
}

// Runs the real call; on success tells then() of it, unless no tree is recorded.
template <typename Call, typename Then>
int Seen(const char* known, Call call, Then then) {
    if (!PowerCut::treeRecording.load()) return call();
    if (known) PowerCut::Know(known);
    const int rc = call();
    const int error = errno;
    if (rc == 0) then();
    errno = error;
    return rc;
}
}  // namespace

extern "C" __attribute__((weak)) int rename(const char* from, const char* to) noexcept {
    static const auto real = RealCall<int (*)(const char*, const char*)>("rename");
    return Seen(from, [&] { return real(from, to); }, [&] { PowerCut::Renamed(from, to); });
}
extern "C" __attribute__((weak)) int renameat2(int fromFolder, const char* from, int toFolder, const char* to,
                                               unsigned int flags) noexcept {
    static const auto real = RealCall<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
    // Paths of the working folder only: those the program and Qt give.
    if (fromFolder != AT_FDCWD || toFolder != AT_FDCWD) return real(fromFolder, from, toFolder, to, flags);
    return Seen(from, [&] { return real(fromFolder, from, toFolder, to, flags); }, [&] { PowerCut::Renamed(from, to); });
}
extern "C" __attribute__((weak)) int link(const char* from, const char* to) noexcept {
    static const auto real = RealCall<int (*)(const char*, const char*)>("link");
    return Seen(from, [&] { return real(from, to); }, [&] { PowerCut::Linked(from, to); });
}
extern "C" __attribute__((weak)) int unlink(const char* path) noexcept {
    static const auto real = RealCall<int (*)(const char*)>("unlink");
    return Seen(nullptr, [&] { return real(path); }, [&] { PowerCut::Removed(path); });
}
extern "C" __attribute__((weak)) int remove(const char* path) noexcept {
    static const auto real = RealCall<int (*)(const char*)>("remove");
    return Seen(nullptr, [&] { return real(path); }, [&] { PowerCut::Removed(path); });
}
extern "C" __attribute__((weak)) int rmdir(const char* path) noexcept {
    static const auto real = RealCall<int (*)(const char*)>("rmdir");
    return Seen(nullptr, [&] { return real(path); }, [&] { PowerCut::Removed(path); });
}
extern "C" __attribute__((weak)) int mkdir(const char* path, mode_t mode) noexcept {
    static const auto real = RealCall<int (*)(const char*, mode_t)>("mkdir");
    return Seen(nullptr, [&] { return real(path, mode); }, [&] { PowerCut::FolderMade(path); });
}
extern "C" __attribute__((weak)) int truncate(const char* path, off_t size) noexcept {
    static const auto real = RealCall<int (*)(const char*, off_t)>("truncate");
    return Seen(path, [&] { return real(path, size); }, [&] { PowerCut::Truncated(path, qint64(size)); });
}

namespace PowerCut {
void FlushMade(int fd) { RecordFlush(fd); }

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
    log.tree = false;
    treeRecording = false;
    log.folder = QFileInfo(folder).absoluteFilePath();
    log.ops.clear();
    log.start.clear();
    log.recording = true;
    for (File* file : std::as_const(log.open))
        if (file->path >= 0 && InFolder(log, log.paths.at(file->path))) TakeStart(log, file);
}

void StartTree(const QString& root) {
    Log& log = TheLog();
    const std::lock_guard lock(log.mutex);
    log.folder.clear();
    log.ops.clear();
    log.start.clear();
    log.tree = true;
    log.root = QDir::cleanPath(QFileInfo(root).absoluteFilePath());
    log.canonicalRoot = QFileInfo(root).canonicalFilePath();
    log.nodes.clear();
    log.names.clear();
    log.folders = {QString()};
    log.inodes.clear();
    log.missed.clear();
    // The files open through the engine are read through it.
    QHash<Inode, File*> open;
    for (File* file : std::as_const(log.open)) {
        file->node = -1;
        struct stat st {};
        if (file->name && ::stat(file->name, &st) == 0)
            if (const std::optional<Inode> inode = RegularFile(st)) open.insert(*inode, file);
    }
    QDirIterator it(log.root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const std::optional<QString> below = Below(log, path);
        struct stat st {};
        if (!below || ::lstat(QFile::encodeName(path).constData(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            log.folders.insert(*below);
            continue;
        }
        const std::optional<Inode> inode = RegularFile(st);
        if (!inode) continue;
        int node = log.inodes.value(*inode, -1);
        if (node < 0) {
            File* file = open.value(*inode);
            node = NewNode(log, *inode, file ? EngineContents(file) : ReadWhole(path));
        }
        log.names.insert(*below, node);
    }
    for (auto it = open.cbegin(); it != open.cend(); ++it)
        if (const int node = log.inodes.value(it.key(), -1); node >= 0) {
            it.value()->node = node;
            log.nodes[node].engine = true;
        }
    log.startNames = log.names;
    log.startFolders = log.folders;
    log.recording = true;
    treeRecording = true;
}

void Stop() {
    Log& log = TheLog();
    const std::lock_guard lock(log.mutex);
    log.recording = false;
    treeRecording = false;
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
    copy.tree = log.tree;
    copy.root = log.root;
    copy.canonicalRoot = log.canonicalRoot;
    copy.nodes = log.nodes;
    copy.startNames = log.startNames;
    copy.startFolders = log.startFolders;
    copy.missed = log.missed;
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

// --- The states of a tree's recording.

bool ChangesEntries(Op::Kind kind) {
    return kind == Op::Create || kind == Op::Link || kind == Op::Unlink || kind == Op::Rename ||
           kind == Op::MakeFolder || kind == Op::RemoveFolder;
}

// The folder whose entries the operation changes (a rename: the target's).
QString EntriesOf(const Op& op) { return ParentOf(op.kind == Op::Rename ? op.to : op.name); }

void ApplyEntry(const Op& op, QMap<QString, int>& names, QSet<QString>& folders) {
    switch (op.kind) {
    case Op::Create:
    case Op::Link: names.insert(op.name, op.file); break;
    case Op::Unlink: names.remove(op.name); break;
    case Op::Rename:
        if (names.contains(op.name)) names.insert(op.to, names.take(op.name));
        break;
    case Op::MakeFolder: folders.insert(op.name); break;
    case Op::RemoveFolder: folders.remove(op.name); break;
    default: break;
    }
}

// The contents of a file (its operations: of), after a cut before ops[cut].
QByteArray NodeContents(const Log& log, int node, const QVector<int>& of, int cut, Keep keep, bool journal,
                        QRandomGenerator& random) {
    int synced = -1;
    for (const int i : of)
        if (i < cut && log.ops.at(i).kind == Op::Sync) synced = i;
    QByteArray contents = log.nodes.at(node).start;
    for (const int i : of) {
        if (i >= cut) break;
        const Op& op = log.ops.at(i);
        if (op.kind != Op::Write && op.kind != Op::Truncate && op.kind != Op::Snapshot) continue;
        if (i > synced && !UnsyncedKept(keep, journal, random)) continue;
        if (op.kind == Op::Snapshot)
            contents = op.data;
        else
            Apply(contents, op);
    }
    return contents;
}

// The names and folders after a cut before ops[cut]: each folder's entries as of its last
// flush, and of its later changes the first few the way keeps.
void EntriesAtCut(const Log& log, int cut, Keep keep, QRandomGenerator& random, QMap<QString, int>& names,
                  QSet<QString>& folders) {
    names = log.startNames;
    folders = log.startFolders;
    QMap<QString, int> flushed;
    for (int i = 0; i < cut; ++i)
        if (log.ops.at(i).kind == Op::FolderSync) flushed.insert(log.ops.at(i).name, i);
    QMap<QString, QVector<int>> later;
    for (int i = 0; i < cut; ++i)
        if (ChangesEntries(log.ops.at(i).kind)) {
            const QString folder = EntriesOf(log.ops.at(i));
            if (i > flushed.value(folder, -1)) later[folder] << i;
        }
    QSet<int> lost;
    for (auto it = later.cbegin(); it != later.cend(); ++it) {
        const qsizetype n = it.value().size();
        qsizetype kept = 0;
        switch (keep) {
        case Keep::None:
        case Keep::JournalsOnly: kept = 0; break;
        case Keep::All:
        case Keep::DataOnly: kept = n; break;
        case Keep::Random: kept = qsizetype(random.bounded(quint32(n + 1))); break;
        }
        for (qsizetype k = kept; k < n; ++k) lost.insert(it.value().at(k));
    }
    for (int i = 0; i < cut; ++i)
        if (ChangesEntries(log.ops.at(i).kind) && !lost.contains(i)) ApplyEntry(log.ops.at(i), names, folders);
}

// Whether a folder and every folder above it stand.
bool Stands(const QSet<QString>& folders, const QString& folder) {
    for (QString at = folder; !at.isEmpty(); at = ParentOf(at))
        if (!folders.contains(at)) return false;
    return true;
}

// Each file's operations before ops[end] other than its names' changes, in their order.
QHash<int, QVector<int>> OpsOfNodes(const Log& log, int end) {
    QHash<int, QVector<int>> ofNode;
    for (int i = 0; i < end; ++i)
        if (log.ops.at(i).file >= 0 && !ChangesEntries(log.ops.at(i).kind)) ofNode[log.ops.at(i).file] << i;
    return ofNode;
}

void WriteFile(const QString& path, const QByteArray& contents, QStringList& failures) {
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(contents) != contents.size())
        failures << QStringLiteral("%1: the state could not be written").arg(path);
}

// A folder's recording after a cut before ops[cut]: each recorded file under its own name.
void WriteFolderState(const Log& copy, const QSet<int>& files, int cut, Keep keep, QRandomGenerator& random,
                      const QString& folder, QStringList& failures) {
    for (const int file : files) {
        QByteArray contents;
        if (!ContentsAtCut(copy, file, cut, keep, random, &contents)) continue;
        const QString name = QFileInfo(copy.paths.at(file)).fileName();
        contents = Relocated(name, contents, QFile::encodeName(copy.folder),
                             QFile::encodeName(QFileInfo(folder).absoluteFilePath()));
        WriteFile(QDir(folder).filePath(name), contents, failures);
    }
}

// A tree's recording after a cut before ops[cut]: its standing folders, and each file under
// every standing name of it (the first written, the others linked to it).
void WriteTreeState(const Log& copy, const QHash<int, QVector<int>>& ofNode, int cut, Keep keep,
                    QRandomGenerator& random, const QString& folder, QStringList& failures) {
    const QByteArray stateRoot = QFile::encodeName(QFileInfo(folder).absoluteFilePath());
    QMap<QString, int> names;
    QSet<QString> folders;
    EntriesAtCut(copy, cut, keep, random, names, folders);
    QStringList standing;
    for (const QString& f : std::as_const(folders))
        if (Stands(folders, f)) standing << f;
    std::sort(standing.begin(), standing.end());
    for (const QString& f : std::as_const(standing)) QDir(folder).mkpath(f.isEmpty() ? QStringLiteral(".") : f);
    QHash<int, QString> written;
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (!Stands(folders, ParentOf(it.key()))) continue;
        const QString target = QDir(folder).filePath(it.key());
        if (written.contains(it.value())) {
            if (::link(QFile::encodeName(written.value(it.value())).constData(), QFile::encodeName(target).constData()) != 0)
                failures << QStringLiteral("%1: the state could not be written").arg(target);
            continue;
        }
        const QString name = QFileInfo(it.key()).fileName();
        QByteArray contents =
            NodeContents(copy, it.value(), ofNode.value(it.value()), cut, keep, IsJournal(name), random);
        for (const QString& root : {copy.root, copy.canonicalRoot})
            contents = Relocated(name, contents, QFile::encodeName(root), stateRoot);
        WriteFile(target, contents, failures);
        written.insert(it.value(), target);
    }
}

// The ways of keeping what no sync covered, each state's folder named after its way.
struct Way {
    Keep keep;
    quint32 seed;
    const char* name;
};
constexpr Way kWays[] = {{Keep::None, 0, "none"},           {Keep::All, 0, "all"},
                         {Keep::Random, 1, "random1"},      {Keep::Random, 2, "random2"},
                         {Keep::JournalsOnly, 0, "journals"}, {Keep::DataOnly, 0, "data"}};

// For each cut and each way the state it leaves, written into a folder of its own and
// checked there.
Outcome StatesAt(const Log& copy, const QVector<int>& cuts, const QString& workFolder,
                 const std::function<QString(const QString& folder)>& check) {
    Outcome outcome;
    QSet<int> files;  // of a folder's recording
    QHash<int, QVector<int>> ofNode;  // of a tree's
    if (copy.tree) {
        ofNode = OpsOfNodes(copy, int(copy.ops.size()));
    } else {
        for (auto it = copy.start.cbegin(); it != copy.start.cend(); ++it) files.insert(it.key());
        for (const Op& op : std::as_const(copy.ops))
            if (op.kind != Op::FolderSync) files.insert(op.file);
    }
    for (const int cut : cuts) {
        for (const Way& way : kWays) {
            const QString folder = QDir(workFolder).filePath(QStringLiteral("cut%1-%2").arg(cut).arg(way.name));
            QDir(folder).removeRecursively();
            QDir().mkpath(folder);
            QRandomGenerator random(quint32(cut) * 7919u + way.seed);
            if (copy.tree)
                WriteTreeState(copy, ofNode, cut, way.keep, random, folder, outcome.failures);
            else
                WriteFolderState(copy, files, cut, way.keep, random, folder, outcome.failures);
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

QString TreeComplaint() {
    Log copy;
    CopyLog(copy);
    if (!copy.tree) return QStringLiteral("no tree was recorded");
    QStringList wrong = copy.missed;
    const int end = int(copy.ops.size());
    QRandomGenerator unused(0);
    QMap<QString, int> names;
    QSet<QString> folders;
    EntriesAtCut(copy, end, Keep::All, unused, names, folders);
    QSet<QString> onDisk;
    QSet<QString> foldersOnDisk{QString()};
    QDirIterator it(copy.root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const std::optional<QString> below = Below(copy, path);
        if (!below || it.fileInfo().isSymLink()) continue;
        (it.fileInfo().isDir() ? foldersOnDisk : onDisk).insert(*below);
    }
    for (const QString& f : std::as_const(foldersOnDisk))
        if (!folders.contains(f)) wrong << QStringLiteral("the folder %1 is not in the log").arg(f);
    for (const QString& f : std::as_const(folders))
        if (!foldersOnDisk.contains(f)) wrong << QStringLiteral("the folder %1 is gone unseen").arg(f);
    const QHash<int, QVector<int>> ofNode = OpsOfNodes(copy, end);
    for (const QString& f : std::as_const(onDisk)) {
        if (!names.contains(f)) {
            wrong << QStringLiteral("%1 is not in the log").arg(f);
            continue;
        }
        // Of a file the program writes itself the log knows the contents it had at a flush.
        const int node = names.value(f);
        const bool snapshot = std::any_of(ofNode.value(node).cbegin(), ofNode.value(node).cend(),
                                          [&copy](int i) { return copy.ops.at(i).kind == Op::Snapshot; });
        if ((copy.nodes.at(node).engine || snapshot) &&
            NodeContents(copy, node, ofNode.value(node), end, Keep::All, false, unused) !=
                ReadWhole(copy.root + u'/' + f))
            wrong << QStringLiteral("the contents of %1 differ from the log's").arg(f);
    }
    for (auto n = names.cbegin(); n != names.cend(); ++n)
        if (!onDisk.contains(n.key())) wrong << QStringLiteral("%1 is gone unseen").arg(n.key());
    std::sort(wrong.begin(), wrong.end());
    return wrong.join(QStringLiteral("; "));
}

QString IntegrityComplaint(Database& db) {
    bool ok = false;
    const QString integrity = db.SelectValue(QStringLiteral("PRAGMA integrity_check"), {}, &ok).toString();
    if (!ok) return QStringLiteral("integrity: ") + db.ErrorMessage();
    return integrity == QStringLiteral("ok") ? QString() : QStringLiteral("integrity: ") + integrity;
}

HomeOutcome StatesAsHome(const QString& home, const std::function<QString(bool* tookEffect)>& check, int maxCuts,
                         const char* beforeWords, const char* afterWords) {
    QElapsedTimer clock;
    clock.start();
    QTemporaryDir states;
    HomeOutcome outcome;
    const auto judge = [&](const QString& folder) -> QString {
        qputenv("ONDRELO_HOME", folder.toUtf8());
        bool tookEffect = false;
        const QString complaint = check(&tookEffect);
        ++(tookEffect ? outcome.after : outcome.before);
        qputenv("ONDRELO_HOME", home.toUtf8());
        return complaint;
    };
    static_cast<Outcome&>(outcome) = States(states.path(), judge, maxCuts);
    qInfo("%s in %lld ms; %d %s, %d %s", qPrintable(Summary(outcome)), qlonglong(clock.elapsed()), outcome.before,
          beforeWords, outcome.after, afterWords);
    for (const QString& failure : outcome.failures.mid(0, 20)) qWarning("%s", qPrintable(failure));
    return outcome;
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
