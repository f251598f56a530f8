#include "database/AsideWork.h"

#include "database/AsideSyncedTransaction.h"
#include "database/Database.h"
#include "platform/FileSync.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QMetaObject>
#include <QScopeGuard>

namespace {
// A reader of the file on another connection (the profile list read aside at a million
// profiles, another process) may hold it past one lock wait. The engine then keeps the pages
// in its cache, the transaction open and whole (SQLITE_BUSY), and holds new readers off
// meanwhile, so that the old ones end: the pages are tried again, a few lock waits in all,
// rather than failing a task whose every change is still there to write. (The engine's wait
// gives up for good once it has given up: it is set again for each try.)
constexpr int kFlushTries = 12;
int FlushPastReaders(sqlite3* db, int lockWaitMs) {
    int rc = sqlite3_db_cacheflush(db);
    for (int tried = 1; rc == SQLITE_BUSY && tried < kFlushTries; ++tried) {
        sqlite3_busy_timeout(db, lockWaitMs);
        rc = sqlite3_db_cacheflush(db);
    }
    return rc;
}
}  // namespace

AsideWork AsideWork::For(Database& db, AsideKind kind) {
    AsideWork work;
    work.m_kind = kind;
    work.m_outcome = std::make_shared<Outcome>();
    if (db.EngineEndedTransaction()) {
        // The engine ended the transaction: the work fails at once, with what ended it.
        work.m_outcome->code = db.EndedBy().code;
        work.m_outcome->message = db.EndedBy().message;
        work.m_reach->store(int(Reach::Through));
        return work;
    }
    work.m_db = db.Handle();
    work.m_lockWaitMs = db.m_lockWaitMs;
    work.m_inTransaction = db.EngineInTransaction();
    // A read writes nothing: the journal waits for the next flush or the commit. A rollback
    // reads the journal back; what the journal holds need not be on the disk for that.
    if (kind == AsideKind::Flush || kind == AsideKind::Commit)
        work.m_journal = db.DatabaseFile() + QStringLiteral("-journal");
    if (kind == AsideKind::Commit) work.m_folder = QFileInfo(db.DatabaseFile()).absolutePath();
    ConnectionAside& aside = db.m_aside;
    if (kind == AsideKind::Commit) work.m_committing = aside.m_committing;
    if (work.m_db) {
        // Read while the connection is still this thread's: no other connection commits
        // the file while this one's transaction keeps it, so the version holds until the
        // worker is through.
        aside.m_heldVersion = db.Marks().DataVersion();
        work.m_holds = aside.m_holds;
        ++*work.m_holds;
        work.m_holding->store(true);
    }
    return work;
}

AsideWork AsideWork::ForRead(Database& db, sqlite3_stmt* statement) {
    if (!statement || !sqlite3_stmt_readonly(statement) || sqlite3_db_handle(statement) != db.Handle()) {
        AsideWork refused;
        refused.m_kind = AsideKind::Read;
        refused.m_outcome = std::make_shared<Outcome>();
        refused.m_outcome->code = SQLITE_MISUSE;
        refused.m_outcome->message = QStringLiteral("not a read of the connection's");
        refused.m_reach->store(int(Reach::Through));
        return refused;
    }
    AsideWork work = For(db, AsideKind::Read);
    work.m_statement = statement;
    return work;
}

void AsideWork::ReleaseHold() const {
    if (m_holds && m_holding->exchange(false)) --*m_holds;
}

bool AsideWork::CallOff() const {
    int outside = int(Reach::Outside);
    if (!m_reach || !m_reach->compare_exchange_strong(outside, int(Reach::Called))) return false;
    ReleaseHold();
    return true;
}

bool AsideWork::Run() const {
    if (!m_db || !m_outcome) return false;
    // However the work ends, the connection is free of it afterwards.
    const auto released = qScopeGuard([this] { ReleaseHold(); });
    int rc = SQLITE_OK;
    char* message = nullptr;
    bool pagesInFile = false;  // a commit's pages went into the file
    // The journal's content first, with the connection free (and, for a transaction whose
    // pages are all in the cache, with only the engine's reserved lock on the file, so
    // that other connections read on): the engine's own sync of the journal, at the start
    // of its flush or commit and with the connection held, then finds it on the disk. The
    // descriptor is the sync's own: the engine takes no lock on a journal, so closing it
    // drops none. A journal that is not there (none written yet) is left to the engine.
    if (!m_journal.isEmpty() && QFileInfo::exists(m_journal) && !FileSync::SyncFile(m_journal) &&
        QFileInfo::exists(m_journal)) {
        m_outcome->code = SQLITE_IOERR_FSYNC;
        m_outcome->message = QStringLiteral("the journal could not be written to the disk");
        // The transaction fails whole: rolled back here unless the connection's thread took
        // the connection back meanwhile (then the work is no one's).
        int before = int(Reach::Outside);
        if (m_reach->compare_exchange_strong(before, int(Reach::InEngine))) {
            if (!sqlite3_get_autocommit(m_db)) (void)sqlite3_exec(m_db, "ROLLBACK TRANSACTION;", nullptr, nullptr, nullptr);
            m_reach->store(int(Reach::Through));
        }
        return false;
    }
    // From here on the work is the engine's, unless the connection's thread called it off.
    int outside = int(Reach::Outside);
    if (!m_reach->compare_exchange_strong(outside, int(Reach::InEngine))) return true;
    if (m_kind == AsideKind::Read) {
        // Every row, so that every page the statement needs is read; the rows themselves
        // are no one's.
        while ((rc = sqlite3_step(m_statement)) == SQLITE_ROW) {}
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
        sqlite3_reset(m_statement);
        m_reach->store(int(Reach::Through));
    } else if (m_kind == AsideKind::Rollback) {
        // The engine's own rollback, in its own order: a kill or a power cut meanwhile
        // leaves the journal, which the next opening of the file plays back whole.
        rc = sqlite3_exec(m_db, "ROLLBACK TRANSACTION;", nullptr, nullptr, &message);
        m_reach->store(int(Reach::Through));
    } else if (m_kind == AsideKind::Flush) {
        // The pages go into the file (the engine syncs the journal first). Not synced here:
        // a sync per flush made an import of 200,000 lines take three times as long.
        rc = FlushPastReaders(m_db, m_lockWaitMs);
        m_reach->store(int(Reach::Through));
    } else {
        if (m_committing) m_committing->store(true);
        // The commit holds the engine's mutex from its first write to its end, and every
        // statement of the window's thread on this connection waits for it meanwhile. The
        // pages go into the file first (the journal synced before, as the engine orders
        // it), then the file is synced outside the mutex, so that the commit's own sync
        // has only the file's first page left to wait for. The commit itself then syncs
        // the journal and the file in the engine's order, as ever.
        rc = FlushPastReaders(m_db, m_lockWaitMs);
        pagesInFile = rc == SQLITE_OK;
        sqlite3_file* file = nullptr;
        if (rc == SQLITE_OK && sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK &&
            file && file->pMethods && (rc = file->pMethods->xSync(file, SQLITE_SYNC_NORMAL)) != SQLITE_OK)
            message = sqlite3_mprintf("disk I/O error");
        if (rc == SQLITE_OK) rc = sqlite3_exec(m_db, "COMMIT TRANSACTION;", nullptr, nullptr, &message);
        if (m_committing) m_committing->store(false);
        if (rc == SQLITE_OK) m_reach->store(int(Reach::Committed));
    }
    EngineFailure failure;
    if (rc != SQLITE_OK) {
        failure = EngineFailureOf(m_db, rc);
        // A commit that failed once its pages were in the file (the file's sync, or the
        // engine's commit, which rolls back by itself) leaves the transaction open with
        // them there: it is rolled back here, while the connection is still the worker's,
        // so that the playback of the journal, its sync of the file and the journal's
        // removal wait for the disk here too, never on the connection's thread. The
        // transaction is lost whole either way. (A failed write of the pages leaves the
        // engine's own error state, which its next read on the connection settles.)
        if (pagesInFile && !sqlite3_get_autocommit(m_db))
            (void)sqlite3_exec(m_db, "ROLLBACK TRANSACTION;", nullptr, nullptr, nullptr);
    }
    // Through with the engine: the connection is its thread's again (the folder's sync
    // after a commit needs none of it), and other connections may commit the file.
    ReleaseHold();
    // A commit through with the engine no longer holds up reads of its file, though its
    // folder's sync is still to come: what waited for them looks again (told on the window's
    // thread, as every end of work aside is).
    if (rc == SQLITE_OK && m_kind == AsideKind::Commit)
        if (QCoreApplication* app = QCoreApplication::instance())
            QMetaObject::invokeMethod(app, [] { Q_EMIT AsideEnds::Instance().Ended(); }, Qt::QueuedConnection);
    if (rc != SQLITE_OK) {
        m_outcome->code = failure.code;
        m_outcome->message = message ? QString::fromUtf8(message) : failure.message;
        sqlite3_free(message);
        return false;
    }
    if (!m_folder.isEmpty() && !FileSync::SyncFolder(m_folder)) {
        m_outcome->code = SQLITE_IOERR_DIR_FSYNC;
        m_outcome->message = QStringLiteral("the commit could not be written to the disk");
        return false;
    }
    return true;
}

bool AsideWork::TakeOutcome(Database& db) const {
    if (!m_outcome || m_outcome->code == 0) return m_outcome != nullptr;
    const EngineFailure failure{m_outcome->code, m_outcome->message};
    db.SetError(failure);
    // A flush that failed in an open transaction may have made the engine end it (a
    // commit's failure ends its transaction anyway).
    if (m_kind == AsideKind::Flush && m_inTransaction && m_db == db.Handle() && !db.EngineInTransaction())
        db.m_endedBy = failure;
    return false;
}
