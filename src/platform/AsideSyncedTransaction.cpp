#include "platform/AsideSyncedTransaction.h"

#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <unistd.h>

#include <utility>

namespace {
QString JournalOf(const QString& file) { return file + QStringLiteral("-journal"); }

// Empties a journal whose header the commit has zeroed (and that is on the disk): freeing
// a large journal's blocks takes the file system a tenth of a second. Called only while
// the connection holds the file's write lock, so no other write has a journal there. Not
// needed for the data: a failure leaves a journal that no open reads as one to play back.
// By its name: a journal holds no lock that a descriptor's close could drop.
void EmptyJournal(const QString& journal) {
    if (QFileInfo::exists(journal)) (void)::truncate(QFile::encodeName(journal).constData(), 0);
}
}  // namespace

AsideSyncedTransaction::AsideSyncedTransaction(Database& db) : m_db(db) {}

AsideSyncedTransaction::~AsideSyncedTransaction() {
    OwnWrites own(*this);
    if (m_asideRunning) m_aside.waitForFinished();
    m_asideRunning = false;
    if (m_open) Rollback();
    Release();
}

bool AsideSyncedTransaction::Begin() {
    m_file = m_db.DatabaseFile();
    // A transaction of this kind still ending on the file ends first.
    m_db.ClearWay(true);
    if (!Database::OpenGate(this)) return false;
    m_gated = true;
    OwnWrites own(*this);
    bool ok = false;
    const qint64 level = m_db.SelectValue(QStringLiteral("PRAGMA main.synchronous"), {}, &ok).toLongLong();
    // The engine would otherwise sync when its cache spills and in the commit; the steps
    // below make those syncs on a worker, in the same order.
    if (!ok || !m_db.Exec(QStringLiteral("PRAGMA main.synchronous=OFF"))) {
        Release();
        return false;
    }
    m_savedSyncMode = QString::number(level);
    // The commit zeroes the journal's header instead of deleting the journal, so that the
    // file system frees its blocks on the worker (a deleted large journal held the window).
    // Only this file's mode: an attached file keeps its own.
    const QString mode = m_db.SelectValue(QStringLiteral("PRAGMA main.journal_mode"), {}, &ok).toString();
    if (ok && mode.compare(QStringLiteral("delete"), Qt::CaseInsensitive) == 0 &&
        m_db.SelectValue(QStringLiteral("PRAGMA main.journal_mode=PERSIST")).toString().compare(
            QStringLiteral("persist"), Qt::CaseInsensitive) == 0)
        m_journalPersisted = true;
    if (!m_db.Begin()) {
        Release();
        return false;
    }
    m_open = true;
    m_stage = Stage::SyncJournal;
    m_result = State::Working;
    m_flushing = false;
    return true;
}

void AsideSyncedTransaction::Yield() {
    // Another statement needs the file: the transaction ends now, with what it holds.
    if (m_gated) (void)EndNow();
}

void AsideSyncedTransaction::RestoreSyncs() {
    if (m_savedSyncMode.isEmpty()) return;
    // A failed reset leaves the mode off until the connection is opened anew; nothing better is left to do.
    (void)m_db.Exec(QStringLiteral("PRAGMA main.synchronous=%1").arg(m_savedSyncMode));
    m_savedSyncMode.clear();
}

void AsideSyncedTransaction::RestoreJournalMode() {
    if (!m_journalPersisted) return;
    m_journalPersisted = false;
    // Back to deleting: the engine removes the journal left (empty after a commit) under
    // its own write lock.
    (void)m_db.SelectValue(QStringLiteral("PRAGMA main.journal_mode=DELETE"));
}

void AsideSyncedTransaction::EndHold() {
    if (!m_holding) return;
    m_holding = false;
    // The held transaction wrote nothing: its end touches neither the file nor the journal.
    if (!m_db.Commit()) m_db.Rollback();
}

void AsideSyncedTransaction::Release() {
    OwnWrites own(*this);
    EndHold();
    RestoreSyncs();
    RestoreJournalMode();
    if (m_gated) Database::CloseGate(this);
    m_gated = false;
}

void AsideSyncedTransaction::StartAside(Database::AsideFlush flush, QString emptied) {
    m_aside = QtConcurrent::run([flush = std::move(flush), emptied = std::move(emptied)] {
        if (!flush.Run()) return false;
        if (!emptied.isEmpty()) EmptyJournal(emptied);
        return true;
    });
    m_asideRunning = true;
}

bool AsideSyncedTransaction::AsideEnded(bool* failed) {
    *failed = false;
    if (!m_asideRunning) return true;
    if (!m_aside.isFinished()) return false;
    // Returns at once; it orders the worker's writes before the result is read.
    m_aside.waitForFinished();
    m_asideRunning = false;
    *failed = !m_aside.result();
    return true;
}

AsideSyncedTransaction::State AsideSyncedTransaction::Fail() {
    OwnWrites own(*this);
    if (m_open) Rollback();
    Release();
    m_stage = Stage::Done;
    m_flushing = false;
    m_result = State::Failed;
    return State::Failed;
}

void AsideSyncedTransaction::Rollback() {
    OwnWrites own(*this);
    if (m_asideRunning) m_aside.waitForFinished();
    m_asideRunning = false;
    // The rollback puts the old pages back with the engine's own syncs.
    RestoreSyncs();
    if (m_open) m_db.Rollback();
    m_open = false;
    Release();
    m_stage = Stage::Done;
}

AsideSyncedTransaction::State AsideSyncedTransaction::EndStep() {
    OwnWrites own(*this);
    bool failed = false;
    if (!AsideEnded(&failed)) return State::Working;
    if (failed) return Fail();
    switch (m_stage) {
    case Stage::SyncJournal:
        // Before the journal is synced, so that these pages' old contents are in it too.
        if (m_lastWrites && !std::exchange(m_lastWrites, {})()) return Fail();
        // The folder holds the journal's entry made by this transaction's first write.
        StartAside(m_db.FlushAside(Database::FlushJournal | Database::FlushFolder), QString());
        m_stage = Stage::Flush;
        return State::Working;
    case Stage::Flush:
        if (!m_db.FlushCache()) return Fail();
        m_stage = Stage::SyncFile;
        return State::Working;
    case Stage::SyncFile:
        // The new pages are on the disk before the journal goes.
        StartAside(m_db.FlushAside(Database::FlushFile), QString());
        m_stage = Stage::Commit;
        return State::Working;
    case Stage::Commit:
        if (!m_db.Commit()) return Fail();
        m_open = false;
        RestoreSyncs();
        if (m_journalPersisted) {
            // The write lock again at once, in the same step: while the worker empties the
            // journal no other write can put a journal of its own there. Without the lock the
            // journal stays as the commit left it (zeroed, which no open plays back).
            m_holding = m_db.Begin();
            // What the commit wrote, then the zeroed journal header (the commit's mark).
            StartAside(m_db.FlushAside(Database::FlushFile | Database::FlushJournal),
                       m_holding ? JournalOf(m_file) : QString());
        } else {
            // What the commit wrote (the file's first page) and the journal's removal.
            StartAside(m_db.FlushAside(Database::FlushFile | Database::FlushFolder), QString());
        }
        m_stage = Stage::SyncAfter;
        return State::Working;
    case Stage::SyncAfter:
        // The lock goes, and the emptied journal with the connection's own mode.
        Release();
        m_stage = Stage::Done;
        m_result = State::Committed;
        return State::Committed;
    case Stage::Done:
        return m_result;
    }
    return State::Failed;
}

bool AsideSyncedTransaction::FlushStep() {
    OwnWrites own(*this);
    if (!m_open || m_stage != Stage::SyncJournal) return false;
    bool failed = false;
    if (!AsideEnded(&failed)) return true;
    if (failed) {
        (void)Fail();
        return false;
    }
    if (!m_flushing) {
        StartAside(m_db.FlushAside(Database::FlushJournal | Database::FlushFolder), QString());
        m_flushing = true;
        return true;
    }
    m_flushing = false;
    if (!m_db.FlushCache()) {
        (void)Fail();
        return false;
    }
    return false;
}

AsideSyncedTransaction::State AsideSyncedTransaction::EndNow() {
    State state = State::Working;
    while ((state = EndStep()) == State::Working)
        if (m_asideRunning) m_aside.waitForFinished();
    return state;
}
