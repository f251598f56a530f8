#include "database/DatabaseCopy.h"

#include "database/Database.h"
#include "platform/FileSync.h"

#include <sqlite3.h>

#include <QElapsedTimer>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

#include <fcntl.h>
#include <unistd.h>

namespace {
// A source locked by another connection is waited for, at most this many steps.
constexpr int kMaxBusySteps = 5000;
// The pages a step copies between two looks at the clock.
constexpr int kPagesPerSlice = 32;
}  // namespace

DatabaseCopy::DatabaseCopy(Database& source, QString targetPath, QByteArray key, int pagesPerStep)
    : m_source(source),
      m_targetPath(std::move(targetPath)),
      m_partialPath(m_targetPath + QStringLiteral(".partial")),
      m_key(std::move(key)),
      m_pagesPerStep(pagesPerStep != 0 ? pagesPerStep : 256) {}

DatabaseCopy::~DatabaseCopy() {
    m_syncAside.waitForFinished();
    if (!m_done) Abandon();
}

void DatabaseCopy::CloseFlushFd() {
    m_writeback.waitForFinished();
    if (m_flushFd >= 0) ::close(m_flushFd);
    m_flushFd = -1;
}

bool DatabaseCopy::WriteBack(int fd) {
    return ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE) == 0;
}

void DatabaseCopy::StartWritebackAside() {
    if (m_flushFd < 0 || !m_writeback.isFinished()) return;
    m_writeback = QtConcurrent::run([this, fd = m_flushFd] {
        if (!WriteBack(fd)) m_writebackFailed = true;
    });
}

bool DatabaseCopy::FailIfWritebackFailed() {
    if (!m_writebackFailed) return false;
    Fail(SQLITE_IOERR, NotOnDisk());
    return true;
}

QString DatabaseCopy::NotOnDisk() { return QStringLiteral("the copy could not be written to the disk"); }

void DatabaseCopy::Abandon() {
    if (m_backup) {
        sqlite3_backup_finish(m_backup);
        m_backup = nullptr;
    }
    if (m_target) {
        m_target->Close();
        delete m_target;
        m_target = nullptr;
    }
    // Only once the engine has let go of the copy: the close drops the locks on it.
    CloseFlushFd();
    QFile::remove(m_partialPath);
    QFile::remove(m_partialPath + QStringLiteral("-journal"));
}

void DatabaseCopy::Fail(int code, const QString& message) {
    m_errorCode = code ? code : SQLITE_ERROR;
    m_errorMessage = message;
    Abandon();
    m_done = true;
}

bool DatabaseCopy::Start() {
    m_started = true;
    if (!m_source.IsOpen()) {
        Fail(SQLITE_MISUSE, QStringLiteral("database is not open"));
        return false;
    }
    QFile::remove(m_partialPath);
    QFile::remove(m_partialPath + QStringLiteral("-journal"));
    m_target = new Database();
    // The copy gets a salt of its own, as every file does (the recoveries of a cut-off
    // restore or password change tell files apart by it): with the key derived for it
    // beforehand when given, else derived now.
    const QByteArray& key = m_key.isEmpty() ? m_source.EncryptionKey() : m_key;
    DerivedKey copyKey = m_targetKey;
    if (!copyKey.IsValid() && !key.isEmpty() && !DerivedKeys::IsRawForm(key))
        copyKey = DerivedKeys::For(key, DerivedKeys::NewSalt());
    const bool opened = copyKey.IsValid()
                            ? m_target->OpenDerived(m_partialPath, copyKey, true)
                            : m_target->Open(m_partialPath, key, true);
    copyKey.Wipe();
    if (!opened) {
        Fail(m_target->ErrorCode(), m_target->ErrorMessage());
        return false;
    }
    // The copy counts only once it is complete and flushed, so it needs no journal of
    // its own, and a small cache sends its pages to the file step by step. Each step's
    // pages start on their way to the disk at once, so the flush at the end has little
    // left to wait for.
    // Only speed depends on them: a copy made without them is as sound.
    (void)m_target->Exec(QStringLiteral("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=16"));
    // The engine sets a new file's cipher up when the first page is written: write one
    // now, so that this step, not a copying one, carries that cost (the copy overwrites it).
    // A probe that fails only leaves that cost to the first copying step.
    (void)m_target->Exec(QStringLiteral("CREATE TABLE DatabaseCopyKeyProbe (Probe); DROP TABLE DatabaseCopyKeyProbe;"));
    m_flushFd = ::open(QFile::encodeName(m_partialPath).constData(), O_RDONLY | O_CLOEXEC);
    m_backup = sqlite3_backup_init(m_target->Handle(), "main", m_source.Handle(), "main");
    if (!m_backup) {
        Fail(sqlite3_errcode(m_target->Handle()), QString::fromUtf8(sqlite3_errmsg(m_target->Handle())));
        return false;
    }
    return true;
}

int DatabaseCopy::CopyPages() {
    if (m_pagesPerStep < 0 || m_stepTimeLimitMs <= 0) return sqlite3_backup_step(m_backup, m_pagesPerStep);
    QElapsedTimer clock;
    clock.start();
    int left = m_pagesPerStep;
    int rc = SQLITE_OK;
    do {
        const int pages = std::min(left, kPagesPerSlice);
        rc = sqlite3_backup_step(m_backup, pages);
        left -= pages;
    } while (rc == SQLITE_OK && left > 0 && clock.elapsed() < m_stepTimeLimitMs);
    return rc;
}

bool DatabaseCopy::Step() {
    if (m_done) return false;
    // Opening the target (and deriving a new key) takes a while: that is a step of its own.
    if (!m_started) return Start();
    if (m_copied) return Place();
    const int rc = CopyPages();
    m_remaining = sqlite3_backup_remaining(m_backup);
    m_total = sqlite3_backup_pagecount(m_backup);
    if (rc == SQLITE_OK) {
        // Send this step's pages to the disk; first wait for the last step's, so that
        // what is still unwritten never grows beyond a step or two. A write-back that
        // failed fails the copy: its pages may never reach the disk.
        if (m_flushFd >= 0 && m_writebackWaits && !WriteBack(m_flushFd)) m_writebackFailed = true;
        return !FailIfWritebackFailed();
    }
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        if (++m_busySteps < kMaxBusySteps) return true;
        Fail(rc, QString::fromUtf8(sqlite3_errstr(rc)));
        return false;
    }
    if (rc != SQLITE_DONE) {
        Fail(rc, QString::fromUtf8(sqlite3_errstr(rc)));
        return false;
    }
    const int finish = sqlite3_backup_finish(m_backup);
    m_backup = nullptr;
    if (finish != SQLITE_OK) {
        Fail(finish, QString::fromUtf8(sqlite3_errstr(finish)));
        return false;
    }
    m_target->Close();
    delete m_target;
    m_target = nullptr;
    m_copied = true;
    // The flush and the rename wait for the disk: each is a step of its own, unless the
    // copy is to take its source's place at once.
    if (!m_placeAtOnce) return true;
    while (Place()) {
    }
    return false;
}

bool DatabaseCopy::Place() {
    // A writeback still under way aside keeps the descriptor until it has ended (looked
    // at again at the next step): waiting for it here would wait for the disk on this
    // thread, and run one still queued for a worker here.
    if (!m_placeAtOnce && !m_writeback.isFinished()) return true;
    m_writeback.waitForFinished();
    if (FailIfWritebackFailed()) return false;
    // The copy is complete and on the disk before it takes its name: a copy under its
    // final name whose pages a power cut loses would stand for a complete one. The sync
    // runs on the descriptor kept since the copy began (its connection is closed, so
    // closing it drops no lock of the engine). Without a sync here (place at once and
    // flushed later), every write-back error this copy was told of has failed it, so
    // any other is still there for the later sync to report.
    if (!m_flushAtEnd && !m_placeAtOnce && !m_synced) {
        if (!m_syncingAside) {
            m_syncAside = QtConcurrent::run([fd = m_flushFd, path = m_partialPath] {
                return fd >= 0 ? FileSync::SyncDescriptor(fd) : FileSync::SyncFile(path);
            });
            m_syncingAside = true;
            return true;
        }
        if (!m_syncAside.isFinished()) return true;
        m_syncingAside = false;
        if (!m_syncAside.result()) {
            Fail(SQLITE_IOERR, NotOnDisk());
            return false;
        }
        m_synced = true;
    }
    if (m_flushAtEnd && !m_synced) {
        if (!(m_flushFd >= 0 ? FileSync::SyncDescriptor(m_flushFd) : FileSync::SyncFile(m_partialPath))) {
            Fail(SQLITE_IOERR, NotOnDisk());
            return false;
        }
        m_synced = true;
        if (!m_placeAtOnce) return true;
    }
    CloseFlushFd();
    const bool placed =
        m_flushAtEnd ? FileSync::RenameDurably(m_partialPath, m_targetPath)
                     : ::rename(QFile::encodeName(m_partialPath).constData(), QFile::encodeName(m_targetPath).constData()) == 0;
    if (!placed) {
        Fail(SQLITE_IOERR, NotOnDisk());
        return false;
    }
    m_done = true;
    return false;
}
