#include "platform/AsideSyncedTransaction.h"

#include "platform/FileSync.h"

#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

namespace {
QString JournalOf(const QString& file) { return file + QStringLiteral("-journal"); }

bool SyncFiles(const QStringList& files, const QString& folder) {
    for (const QString& file : files)
        if (QFileInfo::exists(file) && !FileSync::SyncFile(file)) return false;
    return folder.isEmpty() || FileSync::SyncFolder(folder);
}

// Empties a journal whose header the commit has zeroed (and that is on the disk): freeing
// a large journal's blocks takes the file system a tenth of a second. Not needed for the
// data: a failure leaves a journal that no open reads as one to play back.
void EmptyJournal(const QString& journal) {
    QFile file(journal);
    if (file.exists()) (void)file.resize(0);
}
}  // namespace

AsideSyncedTransaction::AsideSyncedTransaction(Database& db) : m_db(db) {}

AsideSyncedTransaction::~AsideSyncedTransaction() {
    if (m_asideRunning) m_aside.waitForFinished();
    m_asideRunning = false;
    if (m_open) Rollback();
    RestoreSyncs();
    RestoreJournalMode();
}

bool AsideSyncedTransaction::Begin() {
    bool ok = false;
    const qint64 level = m_db.SelectValue(QStringLiteral("PRAGMA synchronous"), {}, &ok).toLongLong();
    if (!ok) return false;
    // The engine would otherwise sync when its cache spills and in the commit; the steps
    // below make those syncs on a worker, in the same order.
    if (!m_db.Exec(QStringLiteral("PRAGMA synchronous=OFF"))) return false;
    m_savedSyncMode = QString::number(level);
    // The commit zeroes the journal's header instead of deleting the journal, so that the
    // file system frees its blocks on the worker (a deleted large journal held the window).
    const QString mode = m_db.SelectValue(QStringLiteral("PRAGMA journal_mode"), {}, &ok).toString();
    if (ok && mode.compare(QStringLiteral("delete"), Qt::CaseInsensitive) == 0 &&
        m_db.SelectValue(QStringLiteral("PRAGMA journal_mode=PERSIST")).toString().compare(
            QStringLiteral("persist"), Qt::CaseInsensitive) == 0)
        m_journalPersisted = true;
    if (!m_db.Begin()) {
        RestoreSyncs();
        RestoreJournalMode();
        return false;
    }
    m_open = true;
    m_stage = Stage::SyncJournal;
    m_result = State::Working;
    m_flushing = false;
    return true;
}

void AsideSyncedTransaction::RestoreSyncs() {
    if (m_savedSyncMode.isEmpty()) return;
    // A failed reset leaves the mode off until the connection is opened anew; nothing better is left to do.
    (void)m_db.Exec(QStringLiteral("PRAGMA synchronous=%1").arg(m_savedSyncMode));
    m_savedSyncMode.clear();
}

void AsideSyncedTransaction::RestoreJournalMode() {
    if (!m_journalPersisted) return;
    m_journalPersisted = false;
    // Back to deleting: the engine removes the journal left (empty after a commit).
    (void)m_db.SelectValue(QStringLiteral("PRAGMA journal_mode=DELETE"));
}

void AsideSyncedTransaction::StartAside(QStringList files, QString folder, QString emptied) {
    m_aside = QtConcurrent::run([files = std::move(files), folder = std::move(folder), emptied = std::move(emptied)] {
        if (!SyncFiles(files, folder)) return false;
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
    if (m_open) Rollback();
    RestoreSyncs();
    RestoreJournalMode();
    m_stage = Stage::Done;
    m_flushing = false;
    m_result = State::Failed;
    return State::Failed;
}

void AsideSyncedTransaction::Rollback() {
    if (m_asideRunning) m_aside.waitForFinished();
    m_asideRunning = false;
    // The rollback puts the old pages back with the engine's own syncs.
    RestoreSyncs();
    if (m_open) m_db.Rollback();
    m_open = false;
    RestoreJournalMode();
    m_stage = Stage::Done;
}

AsideSyncedTransaction::State AsideSyncedTransaction::EndStep() {
    bool failed = false;
    if (!AsideEnded(&failed)) return State::Working;
    if (failed) return Fail();
    const QString file = m_db.DatabaseFile();
    switch (m_stage) {
    case Stage::SyncJournal:
        // The folder holds the journal's entry made by this transaction's first write.
        StartAside({JournalOf(file)}, QFileInfo(file).absolutePath(), QString());
        m_stage = Stage::Flush;
        return State::Working;
    case Stage::Flush:
        if (!m_db.FlushCache()) return Fail();
        m_stage = Stage::SyncFile;
        return State::Working;
    case Stage::SyncFile:
        // The new pages are on the disk before the journal goes.
        StartAside({file}, QString(), QString());
        m_stage = Stage::Commit;
        return State::Working;
    case Stage::Commit:
        if (!m_db.Commit()) return Fail();
        m_open = false;
        RestoreSyncs();
        if (m_journalPersisted) {
            // What the commit wrote, then the zeroed journal header (the commit's mark);
            // the journal is emptied after it.
            StartAside({file, JournalOf(file)}, QString(), JournalOf(file));
        } else {
            // What the commit wrote (the file's first page) and the journal's removal.
            StartAside({file}, QFileInfo(file).absolutePath(), QString());
        }
        m_stage = Stage::SyncAfter;
        return State::Working;
    case Stage::SyncAfter:
        // The emptied journal goes; nothing is left to wait for.
        RestoreJournalMode();
        m_stage = Stage::Done;
        m_result = State::Committed;
        return State::Committed;
    case Stage::Done:
        return m_result;
    }
    return State::Failed;
}

bool AsideSyncedTransaction::FlushStep() {
    if (!m_open || m_stage != Stage::SyncJournal) return false;
    bool failed = false;
    if (!AsideEnded(&failed)) return true;
    if (failed) {
        (void)Fail();
        return false;
    }
    if (!m_flushing) {
        const QString file = m_db.DatabaseFile();
        StartAside({JournalOf(file)}, QFileInfo(file).absolutePath(), QString());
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
