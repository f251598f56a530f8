#include "storage/DatabaseBackup.h"

#include "settings/Settings.h"

#include "settings/AppState.h"
#include "database/AsideSyncedTransaction.h"
#include "database/WorkerEnds.h"
#include "database/Database.h"
#include "database/DatabaseCopy.h"
#include "database/DerivedKeys.h"
#include "platform/DateTimes.h"
#include "platform/FileSync.h"
#include "platform/Paths.h"
#include "platform/ThreadIoProgress.h"
#include "database/WorkerStop.h"
#include "storage/DatabaseKeyCheck.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QScopeGuard>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {
// How long the quit's backup waits for a change of the window's still on its way to the
// disk on a file before it goes on with that file all the same.
constexpr qint64 kCommitWaitMs = 60000;

// The fixed order in which the files are backed up.
const QStringList& BackupOrder() {
    static const QStringList order = {
        QStringLiteral("UserProfiles.db"),     QStringLiteral("MailingLists.db"), QStringLiteral("MailArchive.db"),
        QStringLiteral("MailingLanguages.db"), QStringLiteral("MailingTemplates.db"), QStringLiteral("Scheduler.db"),
        QStringLiteral("Security.db")};
    return order;
}

QString StagedPath(const QString& fileName) {
    return Paths::Backups() + u'/' + fileName + QStringLiteral(".backup-new");
}

// A file's size in bytes, at least 1, so that every file weighs something.
qint64 SizeOf(const QString& fileName) {
    return std::max<qint64>(1, QFileInfo(DatabaseSchema::FilePath(fileName)).size());
}

QString SetAsidePath(const QString& fileName) { return BackupFilePath(fileName, 3) + QStringLiteral(".old"); }

// While it exists, the seven staged copies are complete and the generations are moving.
QString RotationJournal() { return Paths::Backups() + QStringLiteral("/Rotation.journal"); }

// What a file's work costs besides its bytes (its connection's open, the analysis's commit,
// the copy's syncs and rename), in bytes the work moves meanwhile: a small file's work is
// mostly that, and files of a few pages each would otherwise take no share of the progress.
// The journal and each file's shift of its generations (a few renames and syncs) count alike.
// 2 MiB is what the workers move in about 10 ms, about as long as such a file's work takes.
constexpr qint64 kFileWorkBeyondBytes = 2 * 1024 * 1024;

// The days of each row of the setting; row 0 is off.
constexpr int kIntervalDays[] = {0, 1, 7, 14, 30};

void LogError(const QString& message) { MyLog::Write(QStringLiteral("Error"), message); }

void RemoveStaged() {
    for (const QString& fileName : BackupOrder()) {
        const QString staged = StagedPath(fileName);
        for (const QString& path : {staged, staged + QStringLiteral("-journal"), staged + QStringLiteral(".partial"),
                                    staged + QStringLiteral(".partial-journal")})
            QFile::remove(path);
    }
}

// Shifts the generations of one file and puts the staged copy in as the newest. It
// can be repeated after a cut-off at any point and ends in the same place: the
// oldest generation is dropped only while the newest still stands in its place. The
// first step that fails stops the shift and is returned as the reason (empty: done).
QString Rotate(const QString& fileName) {
    const QString staged = StagedPath(fileName);
    if (!QFile::exists(staged)) return {};  // this file's rotation is complete
    const auto name = [&fileName](int generation) { return fileName + QStringLiteral(".backup%1").arg(generation); };
    const QString first = BackupFilePath(fileName, 1);
    const QString second = BackupFilePath(fileName, 2);
    const QString third = BackupFilePath(fileName, 3);
    if (QFile::exists(first)) {
        if (QFile::exists(second)) {
            // The oldest is set aside and removed in pieces later (freeing a big file
            // at once takes long).
            if (QFile::exists(third) && !FileSync::RenameDurably(third, SetAsidePath(fileName)))
                return QStringLiteral("%1 could not be removed").arg(name(3));
            if (!FileSync::RenameDurably(second, third))
                return QStringLiteral("%1 could not be renamed to %2").arg(name(2), name(3));
        }
        if (!FileSync::RenameDurably(first, second))
            return QStringLiteral("%1 could not be renamed to %2").arg(name(1), name(2));
    }
    if (!FileSync::RenameDurably(staged, first))
        return QStringLiteral("the new copy could not be renamed to %1").arg(name(1));
    return {};
}

// The keys of a file and of its copy: the application's connection's, to open the file
// on another connection without deriving its key again, and the copy's, over a salt of
// its own (the recovery of a cut-off restore tells a copy from its file by the salt),
// derived ahead when the run began. A plain value, so that a worker thread may hold it.
struct ConnectionKey {
    ConnectionKey(const Database& db, QByteArray salt)
        : derived(db.FileKey()), passphrase(db.EncryptionKey()), copySalt(std::move(salt)) {}
    bool Open(Database& own, const QString& path) const {
        return derived.IsValid() ? own.OpenDerived(path, derived) : own.Open(path, passphrase);
    }
    // Waits for the derivation when it is still under way.
    DerivedKey CopyKey() const {
        return passphrase.isEmpty() || copySalt.isEmpty() || DerivedKeys::IsRawForm(passphrase)
                   ? DerivedKey()
                   : DerivedKeys::For(passphrase, copySalt);
    }
    // Whether Open needs no key derived first.
    bool OpensAtOnce() const {
        return derived.IsValid() || passphrase.isEmpty() || DerivedKeys::IsRawForm(passphrase);
    }
    bool OpenCopy(Database& copy, const QString& path) const {
        const DerivedKey key = CopyKey();
        return key.IsValid() ? copy.OpenDerived(path, key) : copy.Open(path, passphrase);
    }
    DerivedKey derived;
    QByteArray passphrase;
    QByteArray copySalt;
};

// A connection of its own to a file, for work that reads all of it: its page cache
// stays small, so the process does not grow with the file.
bool OpenForWholeFile(Database& own, const QString& path, const ConnectionKey& key) {
    return key.Open(own, path) && own.Exec(QStringLiteral("PRAGMA cache_size=-2048"));
}

// The live file is compacted too once a tenth of its pages or more are free (deleted
// rows leave them behind); with fewer there is little to give back, and rewriting the
// whole file costs three times its size in writing. The compaction builds the compacted
// file in a temporary database, which goes to a temporary file rather than to memory,
// so the process does not grow with the file: the engine attaches it under the file's
// own key, so its pages are encrypted like the file's (temporary tables would be
// written there in the clear; this connection makes none). A failure is only noted.
bool WorthCompacting(Database& own) {
    const qint64 free = own.SelectValue(QStringLiteral("PRAGMA freelist_count")).toLongLong();
    const qint64 pages = own.SelectValue(QStringLiteral("PRAGMA page_count")).toLongLong();
    return free > 0 && free * 10 >= pages;
}

// False when the compaction failed (noted); a stop is no failure.
bool CompactLiveFile(Database& own, const QString& path) {
    if (!WorthCompacting(own)) return true;
    // The compaction shortens the file once its journal is gone: without the folder's sync
    // after that removal, a power cut may keep the shortening and bring the journal back,
    // whose rollback then leaves zeros where the cut pages were. The engine's EXTRA level
    // syncs the folder there; the connection's own level holds again afterwards.
    bool ok = false;
    const qint64 level = own.SelectValue(QStringLiteral("PRAGMA synchronous"), {}, &ok).toLongLong();
    // A bigger cache keeps the indexes being built from going back and forth to the
    // temporary file (the temporary database gets the same size).
    const bool compacted =
        ok && own.Exec(QStringLiteral("PRAGMA cache_size=-32768; PRAGMA temp_store=FILE; PRAGMA synchronous=EXTRA")) &&
        own.Exec(QStringLiteral("VACUUM"));
    EngineFailure failure = own.LastFailure();
    const bool restored = own.Exec(QStringLiteral("PRAGMA synchronous=%1; PRAGMA cache_size=-2048").arg(level));
    if (compacted && restored) return true;
    if (compacted) failure = own.LastFailure();
    // Interrupted by a stop of the backup: rolled back, the file as it was, and no fault.
    if (failure.code == SQLITE_INTERRUPT) return true;
    MyLog::Write(QStringLiteral("Warning"), QStringLiteral("BackupDatabases: %1 could not be compacted (%2: %3).")
                                               .arg(QFileInfo(path).fileName())
                                               .arg(failure.code)
                                               .arg(failure.message));
    return false;
}

// About what a file's analysis, compaction, compacted copy and the copy's check read and
// write, in bytes: the bar moves by the bytes the worker's thread moves, so these counts set
// each part's share of the file.
struct FileWork {
    qint64 pageSize = 1;
    qint64 pages = 0;
    qint64 used = 0;
    bool compact = false;
    // A file known by its size alone counts as one without free pages.
    static FileWork OfSize(qint64 bytes) { return {1, bytes, bytes, false}; }
    // From the file's page counts; empty (no pages) when they cannot be read.
    static FileWork Of(Database& own) {
        FileWork work;
        work.pageSize = own.SelectValue(QStringLiteral("PRAGMA page_size")).toLongLong();
        work.pages = own.SelectValue(QStringLiteral("PRAGMA page_count")).toLongLong();
        work.used = work.pages - own.SelectValue(QStringLiteral("PRAGMA freelist_count")).toLongLong();
        work.compact = WorthCompacting(own);
        if (work.pageSize <= 0 || work.pages <= 0 || work.used < 0) return {};
        return work;
    }
    // The analysis reads the file once at most (its indexes only, often less).
    static constexpr qint64 kAnalysisPasses = 1;
    // A compaction reads the file once, then moves each page in use four times: its
    // temporary file written and read back, the file's journal, the file itself.
    static constexpr qint64 kCompactionPassesOverUsed = 4;
    // The export reads each page in use and writes it into the copy.
    static constexpr qint64 kExportPasses = 2;
    // The copy's way to the disk counts a quarter of its size: a disk takes pages faster than
    // the export builds them (a fast one twenty times, a spinning one hardly at all).
    static constexpr qint64 kFlushSpeedUp = 4;
    // The check after it reads every page of the copy once.
    static constexpr qint64 kCheckPasses = 1;
    qint64 Analysis() const { return kAnalysisPasses * pageSize * pages; }
    qint64 Compaction() const { return compact ? pageSize * (pages + kCompactionPassesOverUsed * used) : 0; }
    qint64 Export() const { return kExportPasses * pageSize * used; }
    qint64 Flush() const { return pageSize * used / kFlushSpeedUp; }
    qint64 Total() const { return Analysis() + Compaction() + Export() + Flush(); }
    qint64 Check() const { return kCheckPasses * pageSize * used; }
};

// Sends a complete copy's pages to the disk a piece at a time, each piece counted as it
// reaches the disk, the next pieces already under way meanwhile. A single sync of a big copy
// would stand for seconds: in pieces the bar goes on and a stop ends the wait within a
// piece; the sync after it, on the same descriptor, still makes the copy durable, with little
// left to do. Only for a file no connection has open (its descriptor would drop the engine's
// locks on it when closed). False when a piece could not be written (the copy must not take
// any generation's place) or when a stop was asked for meanwhile.
bool WriteBackInPieces(int fd, const std::function<bool()>& stopped, ThreadIoProgress* progress) {
    constexpr off_t kPiece = 16 * 1024 * 1024;
    constexpr off_t kPiecesUnderWay = 2;  // keeps the disk busy while one is waited for
    const off_t size = std::max<off_t>(0, ::lseek(fd, 0, SEEK_END));
    if (progress) progress->ExpectRest(size);
    off_t started = 0, done = 0;
    while (done < size && !stopped()) {
        for (; started < size && started < done + kPiecesUnderWay * kPiece; started += kPiece)
            if (::sync_file_range(fd, started, std::min(kPiece, size - started), SYNC_FILE_RANGE_WRITE) != 0)
                return false;
        const off_t piece = std::min(kPiece, size - done);
        if (::sync_file_range(fd, done, piece,
                              SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER) != 0)
            return false;
        done += piece;
        if (progress) progress->Count(piece);
    }
    return !stopped();
}

struct Outcome {
    int code = 0;
    QString message;
    bool liveFileDamaged = false;  // the file itself failed the engine's check: no copy can help
    bool Failed() const { return code != 0 || !message.isEmpty(); }
};

// The outcome of work that a stop ended (its run is gone by the time anyone could read it).
Outcome Abandoned() { return {SQLITE_INTERRUPT, QStringLiteral("the backup was abandoned")}; }

// Analyses the file (compacting it where it has much free space) and writes a compacted
// copy of it to target: the engine's export builds every table and index anew in the
// copy, under the copy's own salt and key, straight into the copy's file, with nothing
// in a temporary database. The copy takes its name only once it is complete and on the
// disk. A stop asked for meanwhile (a quit at once) interrupts the statement under way
// (a compaction of the live file rolls back and leaves it as it was) and drops the copy
// unnamed, also between the export and its sync or rename. With progress, the bytes read
// and written tell how far it has come, and the copy's pages as they reach the disk; after
// each part the rest is said anew, so that a part that moved less than expected (an
// analysis reads the indexes only) neither holds the rest back nor leaves a jump at the end.
Outcome CompactInto(const QString& path, const QString& target, const ConnectionKey& key, WorkerStop* stop = nullptr,
                    ThreadIoProgress* progress = nullptr) {
    const QString partial = target + QStringLiteral(".partial");
    const auto discard = [&partial] {
        QFile::remove(partial);
        QFile::remove(partial + QStringLiteral("-journal"));
    };
    discard();
    Outcome outcome;
    Database own;
    // An attached file is opened as the connection's own, which makes no new file: the
    // copy's file is made empty beforehand. Its descriptor stays open until the copy is on
    // the disk (closed only after the engine's, so that no lock of the engine is dropped):
    // a descriptor opened after the writes might not hear of an error in writing them.
    const int fd = ::open(QFile::encodeName(partial).constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const auto closeFd = qScopeGuard([fd] {
        if (fd >= 0) ::close(fd);
    });
    bool ok = fd >= 0;
    ok = ok && OpenForWholeFile(own, path, key) && (!stop || stop->Hold(own));
    const auto stopped = [stop] { return stop && stop->Asked(); };
    FileWork work;
    if (ok && progress) {
        work = FileWork::Of(own);
        progress->Expect(work.Total());
        progress->Start();
    }
    // The statistics are the live file's; a failed analysis does not spoil the copy. Any
    // failure on the way may be the file's own damage, which the engine's check then tells.
    bool metFailure = false;
    if (ok && !own.Exec(QStringLiteral("ANALYZE")) && !stopped()) {
        metFailure = true;
        MyLog::Write(QStringLiteral("Warning"), QStringLiteral("BackupDatabases: %1 could not be analysed (%2: %3).")
                                                   .arg(QFileInfo(path).fileName())
                                                   .arg(own.ErrorCode())
                                                   .arg(own.ErrorMessage()));
    }
    if (progress) progress->ExpectRest(work.Compaction() + work.Export() + work.Flush());
    if (ok && !stopped() && !CompactLiveFile(own, path)) metFailure = true;
    if (progress) progress->ExpectRest(work.Export() + work.Flush());
    ok = ok && !stopped();
    const qint64 version = ok ? own.SelectValue(QStringLiteral("PRAGMA main.user_version")).toLongLong() : 0;
    const DerivedKey copyKey = ok ? key.CopyKey() : DerivedKey();
    ok = ok && own.AttachCopy(partial, copyKey.IsValid() ? copyKey.RawForm() : own.AttachmentKey(),
                              QStringLiteral("compacted")) &&
         // The copy counts only once it is complete and flushed: no journal of its own.
         own.Exec(QStringLiteral("PRAGMA compacted.journal_mode=OFF; PRAGMA compacted.synchronous=OFF; "
                                 "PRAGMA compacted.cache_size=-4096")) &&
         own.Exec(QStringLiteral("SELECT sqlcipher_export('compacted')")) &&
         own.Exec(QStringLiteral("PRAGMA compacted.user_version=%1").arg(version)) &&
         own.Exec(QStringLiteral("DETACH DATABASE compacted"));
    if (stopped()) outcome = Abandoned();
    else if (!ok) outcome = {own.ErrorCode(), own.ErrorMessage()};
    if ((metFailure || outcome.Failed()) && own.IsOpen() && !stopped()) {
        if (const QString damage = DatabaseKeyCheck::EngineCheck(own); !damage.isEmpty())
            outcome = {SQLITE_CORRUPT, damage, true};
        else if (stopped())
            outcome = Abandoned();
    }
    if (stop) stop->Release();
    own.Close();
    // A stop asked for while the copy goes to the disk still keeps it from its name.
    if (!outcome.Failed() && !(WriteBackInPieces(fd, stopped, progress) && FileSync::SyncDescriptor(fd) &&
                               !stopped() && FileSync::RenameDurably(partial, target)))
        outcome = stopped() ? Abandoned() : Outcome{SQLITE_IOERR, QStringLiteral("the copy could not be written to the disk")};
    if (outcome.Failed()) discard();
    if (progress) progress->Stop();
    return outcome;
}

// What makes a database unusable for a backup, the same check as at start-up; empty
// when it is sound.
QString Damage(const QString& fileName, Database& db) {
    if (!db.IsOpen()) return QStringLiteral("the database is not connected");
    return DatabaseKeyCheck::CheckOpenDatabase(db, DatabaseSchema::Find(fileName)->tables);
}

// The check a staged copy must pass before it may replace a generation; empty when it
// is sound: the tables as at start-up, then the engine's own check of every page, since a
// page-by-page copy takes a damaged page of its file in as it stands. The copy has a salt
// and key of its own. A stop asked for meanwhile ends the check where it stands, as a
// failed one.
QString CheckStaged(const QString& fileName, const ConnectionKey& key, WorkerStop* stop = nullptr,
                    ThreadIoProgress* progress = nullptr) {
    Database copy;
    if (!key.OpenCopy(copy, StagedPath(fileName))) return copy.ErrorMessage();
    if (stop && !stop->Hold(copy)) return Abandoned().message;
    QString damage = Damage(fileName, copy);
    if (damage.isEmpty()) damage = DatabaseKeyCheck::EngineCheck(copy, progress);
    if (stop) stop->Release();
    return stop && stop->Asked() ? Abandoned().message : damage;
}

ConnectionKey KeyOf(const QString& fileName, const QByteArray& copySalt) {
    return ConnectionKey(DatabaseSchema::Connection(*DatabaseSchema::Find(fileName)), copySalt);
}
}  // namespace

// One file's analysis and compaction on a worker thread, through a connection of its
// own; the result is read back on the GUI thread once the future has finished.
struct CompactionJob {
    QFuture<void> future;
    QString fileName;
    int errorCode = 0;
    QString errorMessage;
    bool liveFileDamaged = false;
    WorkerStop stop;  // a run cut off stops the job where it stands
    ThreadIoProgress progress;  // how far its engine calls have come
};

QString BackupFilePath(const QString& fileName, int generation) {
    return Paths::Backups() + u'/' + fileName + QStringLiteral(".backup%1").arg(generation);
}

DatabaseBackupRun::DatabaseBackupRun(bool forced, const QDateTime& now) : m_forced(forced) {
    // Stored date-times have whole seconds; compare at that precision.
    m_now = now;
    m_now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

DatabaseBackupRun::~DatabaseBackupRun() {
    // A compaction or check still under way is of a run cut off (a quit at once), whose
    // copies go: it is stopped where it stands and its copy dropped, and only that end is
    // waited for, since its connection must not outlive the files.
    if (m_compaction) {
        m_compaction->stop.Ask();
        m_compaction->future.waitForFinished();
    }
    // A wait under way ends first and takes the run where it leads: once the journal
    // is written, the copies stay for the next start to put in place.
    if (m_afterWait) {
        m_wait.waitForFinished();
        std::exchange(m_afterWait, {})(m_wait.result());
    }
    // Cut off before the journal: no generation has moved; the partial copies go.
    if (m_phase != Phase::Done && m_phase != Phase::Rotate && m_phase != Phase::Cleanup &&
        m_phase != Phase::Finish) {
        m_copy.reset();
        m_source.reset();
        RemoveStaged();
    }
}

bool DatabaseBackupRun::Fail(const QString& message, const QString& fileName, const QString& cause) {
    m_copy.reset();
    m_source.reset();
    RemoveStaged();
    m_failedFile = fileName;
    m_failure = cause;
    // No generation moves before every copy has passed its check.
    LogError(message + QStringLiteral(" The backup generations were kept as they were."));
    m_phase = Phase::Done;
    return false;
}

bool DatabaseBackupRun::StartCopy() {
    const QString fileName = BackupOrder().at(m_index);
    Database& db = DatabaseSchema::Connection(*DatabaseSchema::Find(fileName));
    const ConnectionKey key = KeyOf(fileName, m_copySalts.value(fileName));
    if (m_waitsAside && !m_copyKeyReady) {
        // The copy's key may still be under way on its worker: it is waited for aside.
        return WaitAside(
            [key] {
                DerivedKey copyKey = key.CopyKey();
                copyKey.Wipe();
                return QString();
            },
            [this](const QString&) {
                m_copyKeyReady = true;
                return StartCopy();
            });
    }
    m_copyKeyReady = false;
    // With the compaction nothing else uses the files: the copy reads through a
    // connection of its own with a small cache, so that the application's connection
    // does not take the whole file into its cache. Otherwise writes through the
    // application's connection meanwhile must reach the copy, so it reads through that.
    m_source.reset();
    if (m_compactAside) {
        m_source = std::make_unique<Database>();
        if (!OpenForWholeFile(*m_source, db.DatabaseFile(), key)) m_source.reset();
    }
    m_copy = std::make_unique<DatabaseCopy>(m_source ? *m_source : db, StagedPath(fileName), key.passphrase, m_pagesPerStep);
    m_copy->SetTargetKey(key.CopyKey());
    // The copy takes its name unflushed; the run flushes it aside before its check.
    if (m_waitsAside) {
        m_copy->SetFlushAtEnd(false);
        m_copy->SetWritebackWaits(false);
    }
    m_phase = Phase::Copy;
    return true;
}

double DatabaseBackupRun::Percent() const {
    const int files = int(BackupOrder().size());
    // The files count by their weights (the archive may be most of the work), then the
    // journal and each file's shift; the last point is the settings' save.
    constexpr double kBeforeSettingsSaved = 99.0;
    qint64 copies = 0;
    for (const qint64 weight : m_weights) copies += weight;
    const double total = double(copies) + double(files + 1) * double(kFileWorkBeyondBytes);
    const auto at = [total](double done) { return kBeforeSettingsSaved * done / total; };
    const auto share = [this, &at](int index, double part) {
        qint64 before = 0;
        for (int i = 0; i < index && i < m_weights.size(); ++i) before += m_weights.at(i);
        return at(double(before) + (index < m_weights.size() ? part * double(m_weights.at(index)) : 0.0));
    };
    // The share of the current file's work that its copy's check takes, after the rest.
    const double check = m_index < m_weights.size() && m_index < m_checkWeights.size() && m_weights.at(m_index) > 0
                             ? double(m_checkWeights.at(m_index)) / double(m_weights.at(m_index))
                             : 0.0;
    switch (m_phase) {
    case Phase::Decide: return 0;
    case Phase::Analyse: return share(m_index, 0.0);
    case Phase::Compact:
        // The analysis, the compaction, the export and the copy's way to the disk tell the
        // bytes they have moved.
        return share(m_index, m_compaction ? (1.0 - check) * m_compaction->progress.Part() : 0.0);
    case Phase::Verify:
        // The engine's check of the copy tells the bytes it has read.
        return share(m_index, 1.0 - check + (m_compaction ? check * m_compaction->progress.Part() : 0.0));
    case Phase::Copy:
        // Once every page is copied, the copy waits for the disk (its connection gone).
        if (!m_copy) return share(m_index, 1.0 - check);
        return share(m_index, (1.0 - check) * (m_copy->PageCount() > 0 ? double(m_copy->PagesDone()) / m_copy->PageCount() : 0.0));
    // The journal is written; each file shifted counts too.
    case Phase::Rotate:
        return at(double(copies) + double(1 + std::min(m_index, files)) * double(kFileWorkBeyondBytes));
    // The generations have moved (the count of files starts again for the dropped ones).
    case Phase::Cleanup: return kBeforeSettingsSaved;
    case Phase::Finish:
    case Phase::Done: return 100;
    }
    return 0;
}

bool DatabaseBackupRun::Step() {
    m_onlyWaited = false;
    if (m_afterWait) return StepWhileWaiting();
    switch (m_phase) {
    case Phase::Decide: return StepDecide();
    case Phase::Analyse: return StepAnalyse();
    case Phase::Compact: return StepCompact();
    case Phase::Copy: return StepCopy();
    case Phase::Verify: return StepVerify();
    case Phase::Rotate: return StepRotate();
    case Phase::Cleanup: return StepCleanup();
    case Phase::Finish: return StepFinish();
    case Phase::Done: return false;
    }
    return false;
}

bool DatabaseBackupRun::StepDecide() {
    const qint64 row = Settings::Number(DeclaredSetting::DatabaseBackupInterval);
    if (row == 0) {
        m_phase = Phase::Done;
        return false;
    }
    // A value that names no interval counts as 0 days: a backup at every quit.
    const int days = row == Settings::kUnknownRow ? 0 : kIntervalDays[row];
    if (!m_forced) {
        QDateTime last = NeverDateTime();
        if (Settings::Has(SettingKey::LastDatabaseBackup)) {
            const QDateTime stored = ParseSqlDateTime(Settings::Text(SettingKey::LastDatabaseBackup));
            if (stored.isValid()) last = stored;  // unreadable text: treated as never
        }
        if (last > m_now) {
            // The clock was ahead when the date was stored and has been set right since:
            // waiting for that date would leave every quit until then without a backup.
            MyLog::Write(QStringLiteral("Warning"),
                         QStringLiteral("BackupDatabases: The last backup date %1 lies ahead of the clock (%2); a "
                                        "backup is due now.")
                             .arg(SqlDateTime(last), SqlDateTime(m_now)));
        } else if (m_now < last.addDays(days)) {
            m_phase = Phase::Done;
            return false;
        }
    }
    // Without readable settings the due date cannot be stored: every quit would make a
    // backup and soon push every good generation out. Only a forced backup runs then.
    if (!m_forced && !MyIdentity::SettingsFileDamage().isEmpty()) {
        MyLog::Write(QStringLiteral("Warning"),
                     QStringLiteral("BackupDatabases: The settings cannot be read; no backup is made at quit."));
        m_phase = Phase::Done;
        return false;
    }
    // Copy every file first; the generations move only when all seven copies exist and
    // each has passed the same check as a database at start-up.
    RemoveStaged();
    // Each copy gets a salt of its own; its key is derived meanwhile on a worker thread.
    QList<DerivedKeys::Request> keys;
    for (const QString& fileName : BackupOrder()) {
        const QByteArray salt = DerivedKeys::NewSalt();
        m_copySalts.insert(fileName, salt);
        keys << DerivedKeys::Request{KeyOf(fileName, salt).passphrase, {}, salt};
    }
    DerivedKeys::DeriveAhead(keys);
    m_weights.clear();
    m_checkWeights.clear();
    // Known by its size alone, a file's page copy reads it once and the check of the copy
    // reads it once more.
    constexpr qint64 kPageCopyPasses = 1;
    for (const QString& fileName : BackupOrder()) {
        const qint64 size = SizeOf(fileName);
        m_weights << (kPageCopyPasses + FileWork::kCheckPasses) * size;
        m_checkWeights << FileWork::kCheckPasses * size;
    }
    m_index = 0;
    m_phase = Phase::Analyse;
    if (m_compactAside) return WeighFiles();
    return true;
}

bool DatabaseBackupRun::WeighFiles() {
    // The files' page counts are read aside through connections of their own (each open
    // reads the file). A file that cannot be read at once (its key still to be derived, a
    // commit of the window's on its way to it) counts by its size.
    struct File {
        QString path;
        ConnectionKey key;
        qint64 size;
        bool readable;
    };
    std::vector<File> files;
    for (const QString& fileName : BackupOrder()) {
        Database& db = DatabaseSchema::Connection(*DatabaseSchema::Find(fileName));
        ConnectionKey key = KeyOf(fileName, {});
        const bool readable = db.IsOpen() && key.OpensAtOnce() && !AsideSyncedTransaction::ReadWaits(db);
        files.push_back({DatabaseSchema::FilePath(fileName), std::move(key), SizeOf(fileName), readable});
    }
    auto weights = std::make_shared<QList<qint64>>();
    auto checks = std::make_shared<QList<qint64>>();
    return RunAside(
        [files = std::move(files), weights, checks] {
            for (const File& file : files) {
                FileWork work;
                if (file.readable) {
                    Database own;
                    if (file.key.Open(own, file.path)) {
                        const Database::LockWaitOff noWait(own);
                        work = FileWork::Of(own);
                    }
                }
                if (work.pages <= 0) work = FileWork::OfSize(file.size);
                *weights << work.Total() + work.Check() + kFileWorkBeyondBytes;
                *checks << work.Check();
            }
            return QString();
        },
        [this, weights, checks](const QString&) {
            m_weights = *weights;
            m_checkWeights = *checks;
            return true;
        });
}

bool DatabaseBackupRun::StepAnalyse() {
    if (m_index >= BackupOrder().size()) return WriteRotationJournal();
    const QString fileName = BackupOrder().at(m_index);
    Database& db = DatabaseSchema::Connection(*DatabaseSchema::Find(fileName));
    // At the quit a change of the window's may still be on its way to the disk on a worker
    // (a Save's commit made just before): its worker holds the file's lock, which the
    // analysis and the compaction need. The file waits for it, so that its copy holds that
    // change too; the owner takes the commit's end only after the quit, and nothing needs it.
    if (m_compactAside && AsideSyncedTransaction::ReadWaits(db)) {
        if (!m_commitWait.isValid()) m_commitWait.start();
        if (!m_commitWait.hasExpired(kCommitWaitMs)) {
            WorkerEnds::RestUntilNextAsideEnd(kCommitWaitMs - m_commitWait.elapsed());
            m_onlyWaited = true;
            return true;
        }
    }
    m_commitWait.invalidate();
    // A file that could not be used at start-up leaves every file unconnected: that file
    // is the one to name, with the start-up's reason, not the first one in the order.
    const Dictionary& exchange = App().DataExchange;
    const QString unusable = db.IsOpen() ? QString() : exchange.value(QStringLiteral("UnusableDatabase")).toString();
    const QString unusableReason = exchange.value(QStringLiteral("UnusableDatabaseReason")).toString();
    const bool startFailed = !unusable.isEmpty() && !unusableReason.isEmpty();
    if (const QString damage = startFailed ? unusableReason : Damage(fileName, db); !damage.isEmpty()) {
        // A file another program holds is in use, as the start said, never unusable.
        const bool inUse = startFailed ? exchange.value(QStringLiteral("UnusableDatabaseInUse")).toBool()
                                       : DatabaseKeyCheck::InUse(db);
        if (inUse) m_fileInUse = startFailed ? unusable : fileName;
        const QString failedFile = startFailed ? unusable : fileName;
        return Fail((inUse ? QStringLiteral("BackupDatabases: %1 is in use by another program (%2); no backup was made.")
                           : QStringLiteral("BackupDatabases: %1 cannot be used (%2); no backup was made."))
                        .arg(failedFile, damage),
                    inUse ? QString() : failedFile, damage);
    }
    // The copy is made compacted, in one engine call on a worker, at the quit. A failed
    // compaction does not spoil the backup: it is noted, and the file is copied page by
    // page instead.
    if (m_compactAside) {
        StartCompactionAside(fileName);
        return true;
    }
    return StartCopy();
}

bool DatabaseBackupRun::WaitAside(std::function<QString()> work, AfterWait then) {
    if (!m_waitsAside) return then(work());
    return RunAside(std::move(work), std::move(then));
}

bool DatabaseBackupRun::RunAside(std::function<QString()> work, AfterWait then) {
    m_wait = QtConcurrent::run(std::move(work));
    m_afterWait = std::move(then);
    return true;
}

bool DatabaseBackupRun::StepWhileWaiting() {
    if (WorkerEnds::StillRuns(m_wait)) {
        // Nothing to do but wait: the worker's end wakes the next step.
        m_onlyWaited = true;
        return true;
    }
    // Returns at once; it orders the worker's writes before the result is read.
    m_wait.waitForFinished();
    return std::exchange(m_afterWait, {})(m_wait.result());
}

bool DatabaseBackupRun::WriteRotationJournal() {
    // Every copy is complete and on the disk: from here on the rotation is
    // finished even when the run is cut off.
    return WaitAside(
        [folder = Paths::Backups(), journal = RotationJournal()] {
            return FileSync::SyncFolder(folder) && FileSync::WriteFileDurably(journal, QByteArrayLiteral("rotate\n"))
                       ? QString()
                       : QStringLiteral("not written");
        },
        [this](const QString& failure) {
            if (!failure.isEmpty())
                return Fail(QStringLiteral("BackupDatabases: The backup journal could not be written; no backup was made."));
            m_index = 0;
            m_phase = Phase::Rotate;
            return true;
        });
}

void DatabaseBackupRun::StartCompactionAside(const QString& fileName) {
    auto job = std::make_shared<CompactionJob>();
    job->fileName = fileName;
    const QString path = DatabaseSchema::FilePath(fileName);
    job->future = QtConcurrent::run([job, path, staged = StagedPath(fileName), key = KeyOf(fileName, m_copySalts.value(fileName))] {
        const Outcome outcome = CompactInto(path, staged, key, &job->stop, &job->progress);
        job->errorCode = outcome.code;
        job->errorMessage = outcome.message;
        job->liveFileDamaged = outcome.liveFileDamaged;
    });
    m_compaction = std::move(job);
    m_phase = Phase::Compact;
}

void DatabaseBackupRun::NoteCompactionFailure(const QString& fileName, int code, const QString& message) {
    // The live file stands as it was; what failed is its compacted copy.
    MyLog::Write(QStringLiteral("Warning"), QStringLiteral("BackupDatabases: The compacted copy of %1 could not be made "
                                                           "(%2: %3); the file is copied page by page instead.")
                                                .arg(fileName)
                                                .arg(code)
                                                .arg(message));
}

bool DatabaseBackupRun::AsideUnderWay() const {
    if (m_compaction->future.isFinished()) {
        // Returns at once; it orders the job's writes before the reads of its result,
        // which isFinished() alone does not promise.
        m_compaction->future.waitForFinished();
        return false;
    }
    // Nothing to do but wait: the job's end wakes the next step.
    WorkerEnds::RestOrWaitUntil(m_compaction->future);
    return true;
}

bool DatabaseBackupRun::StepCompact() {
    if (AsideUnderWay()) return true;
    const bool failed = m_compaction->errorCode != 0 || !m_compaction->errorMessage.isEmpty();
    const QString fileName = m_compaction->fileName;
    if (m_compaction->liveFileDamaged) {
        const QString damage = std::exchange(m_compaction, {})->errorMessage;
        return FileDamaged(fileName, damage);
    }
    if (failed) NoteCompactionFailure(fileName, m_compaction->errorCode, m_compaction->errorMessage);
    m_compaction.reset();
    if (failed) return StartCopy();
    StartVerifyAside(fileName);
    return true;
}

bool DatabaseBackupRun::StepCopy() {
    if (m_copy->Step()) {
        // The copied pages start on their way to the disk aside, so that the flush at the
        // end has little left to wait for.
        if (m_waitsAside) m_copy->StartWritebackAside();
        return true;
    }
    const QString fileName = BackupOrder().at(m_index);
    const auto failed = [this, fileName](int code, const QString& message) {
        return Fail(QStringLiteral("BackupDatabases: Backup of %1 failed; no backup was made. ").arg(fileName) +
                        EngineErrorText({code, message}),
                    fileName, EngineErrorText({code, message}));
    };
    if (!m_copy->Succeeded()) return failed(m_copy->ErrorCode(), m_copy->ErrorMessage());
    m_copy.reset();
    m_source.reset();
    if (m_waitsAside) {
        // The copy goes to the disk before its check, as the copy itself would have done.
        return WaitAside(
            [staged = StagedPath(fileName)] { return FileSync::SyncFile(staged) ? QString() : QStringLiteral("not flushed"); },
            [this, failed, fileName](const QString& failure) {
                return failure.isEmpty() ? CopyPlaced(fileName)
                                         : failed(SQLITE_IOERR, QStringLiteral("the copy could not be written to the disk"));
            });
    }
    return CopyPlaced(fileName);
}

bool DatabaseBackupRun::CopyPlaced(const QString& fileName) {
    // The check reads every page of the copy: aside.
    StartVerifyAside(fileName);
    return true;
}

void DatabaseBackupRun::StartVerifyAside(const QString& fileName) {
    // The check reads the copy's tables: it runs aside too.
    auto job = std::make_shared<CompactionJob>();
    job->fileName = fileName;
    job->future = QtConcurrent::run([job, fileName, key = KeyOf(fileName, m_copySalts.value(fileName))] {
        job->errorMessage = CheckStaged(fileName, key, &job->stop, &job->progress);
    });
    m_compaction = std::move(job);
    m_phase = Phase::Verify;
}

bool DatabaseBackupRun::StepVerify() {
    // The copy must pass the same check before it may replace a generation.
    if (AsideUnderWay()) return true;
    const QString damage = m_compaction->errorMessage;
    const QString fileName = m_compaction->fileName;
    m_compaction.reset();
    return CopyChecked(fileName, damage);
}

bool DatabaseBackupRun::FileDamaged(const QString& fileName, const QString& damage) {
    // A copy of it would hold the damage too.
    const QString cause = QStringLiteral("the file itself is damaged: %1").arg(damage);
    return Fail(QStringLiteral("BackupDatabases: Backup of %1 failed; no backup was made, %2.").arg(fileName, cause),
                fileName, cause);
}

bool DatabaseBackupRun::CopyChecked(const QString& fileName, const QString& damage) {
    if (!damage.isEmpty())
        return Fail(QStringLiteral("BackupDatabases: Backup of %1 failed; no backup was made. The copy cannot be "
                                   "used (%2).")
                        .arg(fileName, damage),
                    fileName, damage);
    ++m_index;
    m_phase = Phase::Analyse;
    return true;
}

bool DatabaseBackupRun::StepRotate() {
    // One file per step; cut off in between, the next start finishes the rest.
    if (m_index >= BackupOrder().size()) {
        return WaitAside(
            [journal = RotationJournal()] {
                return FileSync::RemoveDurably(journal) ? QString() : QStringLiteral("not removed");
            },
            [this](const QString& failure) {
                // Every generation is in place and on the disk: a journal that comes back
                // after a power cut only makes the next start find nothing left to move.
                if (!failure.isEmpty())
                    MyLog::Write(QStringLiteral("Warning"),
                                 QStringLiteral("BackupDatabases: The removal of the backup journal could not be "
                                                "written to the disk; the next start removes it."));
                m_index = 0;
                m_phase = Phase::Cleanup;
                return true;
            });
    }
    const QString fileName = BackupOrder().at(m_index);
    // The file's whole shift is one piece of work on a worker: each move waits for the disk
    // (the folder's sync), which would hold the window's thread.
    return RunAside([fileName] { return Rotate(fileName); }, [this, fileName](const QString& failure) {
        if (!failure.isEmpty()) return RotationFailed(fileName, failure);
        ++m_index;
        return true;
    });
}

bool DatabaseBackupRun::RotationFailed(const QString& fileName, const QString& failure) {
    // The journal stays: the next start finishes the rotation.
    LogError(QStringLiteral("BackupDatabases: The backup copy of %1 could not be put in place: %2.").arg(fileName, failure));
    m_phase = Phase::Done;
    return false;
}

bool DatabaseBackupRun::StepCleanup() {
    if (m_waitsAside && m_index < BackupOrder().size()) {
        // Aside, the dropped generations are freed in one piece of work.
        QStringList dropped;
        for (const QString& fileName : BackupOrder()) dropped << SetAsidePath(fileName);
        return WaitAside(
            [dropped] {
                for (const QString& path : dropped)
                    while (FileSync::RemoveInPieces(path)) {
                    }
                return QString();
            },
            [this](const QString&) {
                m_index = int(BackupOrder().size());
                return true;
            });
    }
    // The dropped generations, one piece per step.
    while (m_index < BackupOrder().size()) {
        if (FileSync::RemoveInPieces(SetAsidePath(BackupOrder().at(m_index)))) return true;
        ++m_index;
    }
    m_phase = Phase::Finish;
    return true;
}

bool DatabaseBackupRun::StepFinish() {
    Settings::Set(SettingKey::LastDatabaseBackup, SqlDateTime(m_now));
    // The generations stand; the success line follows only a save of the settings that
    // holds the date of this backup (the save logs its own failure).
    const auto finished = [this](bool saved) {
        if (saved)
            MyLog::Write(QStringLiteral("Info"), QStringLiteral("Internal database backup successfully completed."));
        else
            LogError(QStringLiteral("BackupDatabases: The backup copies are in place, but the settings could not be "
                                    "saved: the date of the last backup stays as it was, and the next backup is due "
                                    "as before."));
        m_made = true;
        m_phase = Phase::Done;
        return false;
    };
    // The settings file is written aside (its syncs would hold the window or the quit's
    // progress), in the one order of the saves aside, so that a save begun after this one
    // (a preferences' Save) is never overwritten by this older copy; what its saving logs
    // is written here after it.
    const std::optional<MyIdentity::OrderedSave> save = MyIdentity::BeginOrderedSaveAside(true);
    if (!save) return finished(false);
    QFuture<QList<MyIdentity::LogEntry>> written = save->future;
    m_wait = written.then(QtFuture::Launch::Sync, [](QList<MyIdentity::LogEntry>) { return QString(); });
    m_afterWait = [future = save->future, saved = save->saved, finished](const QString&) {
        MyIdentity::WriteLogEntries(future.result());
        return finished(*saved);
    };
    return true;
}

bool BackupRotationUnfinished() { return QFileInfo::exists(RotationJournal()); }

bool RecoverInterruptedBackup() {
    bool finished = false;
    // A rotation journal cut off before its rename: the rotation had not begun.
    FileSync::DiscardUnfinishedWrite(RotationJournal());
    if (QFile::exists(RotationJournal())) {
        bool all = true;
        for (const QString& fileName : BackupOrder()) all = Rotate(fileName).isEmpty() && all;
        if (all) {
            FileSync::RemoveDurably(RotationJournal());
            MyLog::Write(QStringLiteral("Warning"),
                         QStringLiteral("BackupDatabases: An interrupted backup was completed at start-up."));
            finished = true;
        } else {
            LogError(QStringLiteral("BackupDatabases: An interrupted backup could not be completed at start-up."));
            return false;
        }
    }
    RemoveStaged();
    // A dropped oldest generation stands beside the one that took its place. Under the
    // same name a password change sets a generation aside while its copy under the new
    // key takes the place: with the place empty it is the generation itself, which that
    // change's recovery puts back or replaces.
    for (const QString& fileName : BackupOrder())
        if (QFileInfo::exists(BackupFilePath(fileName, 3))) QFile::remove(SetAsidePath(fileName));
    return finished;
}
