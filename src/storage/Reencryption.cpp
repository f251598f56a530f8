#include "storage/Reencryption.h"

#include "storage/SendJournalCheckpoints.h"
#include "storage/SendJournalFile.h"

#include "database/AsideSyncedTransaction.h"
#include "database/Database.h"
#include "platform/BuiltinKey.h"
#include "database/DatabaseCopy.h"
#include "database/EngineFileSync.h"
#include "database/WorkerEnds.h"
#include "database/DerivedKeys.h"
#include "platform/EngineStatus.h"
#include "platform/DateTimes.h"
#include "platform/FileSync.h"
#include "platform/Paths.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseKeyCheck.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"
#include "storage/PasswordChangeRecovery.h"
#include "storage/SecretStore.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// A connection inside someone's transaction is waited for, at most this many steps.
constexpr int kMaxWaitSteps = 3000;
int g_runningChanges = 0;

// A backup generation's modification time is the time the backup was made: the restore
// buttons name a generation by it. Its copy under the new key takes it over, so that a
// password change leaves each generation its own time.
bool KeepModificationTime(const QString& from, const QString& to) {
    struct stat original {};
    if (::stat(QFile::encodeName(from).constData(), &original) != 0) return false;
    const struct timespec times[2] = {{0, UTIME_OMIT}, original.st_mtim};
    return ::utimensat(AT_FDCWD, QFile::encodeName(to).constData(), times, 0) == 0;
}
}  // namespace

// Holds back a request to quit while it lives and repeats it afterwards.
class QuitHoldBack : public QObject {
public:
    QuitHoldBack() {
        if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
    }
    ~QuitHoldBack() override {
        if (QCoreApplication::instance()) {
            QCoreApplication::instance()->removeEventFilter(this);
            if (m_quitAsked) QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit) {
            m_quitAsked = true;
            event->ignore();
            return true;
        }
        return false;
    }

private:
    bool m_quitAsked = false;
};

bool PasswordChangeRunning() { return g_runningChanges > 0; }

// ---------------------------------------------------------------------------

Reencryption::Reencryption(QList<Database*> connections, QByteArray oldKey, QByteArray newKey,
                           QString backupFolder)
    : m_connections(std::move(connections)),
      m_oldKey(std::move(oldKey)),
      m_newKey(std::move(newKey)),
      m_backupFolder(std::move(backupFolder)) {
    // No send runs during a password change and every run has been settled, so the
    // send journal holds nothing: it is emptied, not re-encrypted, and made again
    // under the new key when the next send starts.
    SendJournalFile::Discard();
    QStringList files;
    for (const Database* c : std::as_const(m_connections)) files << c->DatabaseFile();
    DeriveKeysAhead(files, true);
}

QList<DerivedKeys::Request> Reencryption::ChooseSalts(const QByteArray& key, const QStringList& sources,
                                                      QHash<QString, QByteArray>& salts) {
    QList<DerivedKeys::Request> requests;
    for (const QString& source : sources) {
        const QByteArray salt = DerivedKeys::NewSalt();
        salts.insert(source, salt);
        requests << DerivedKeys::Request{key, {}, salt};
    }
    return requests;
}

void Reencryption::DeriveKeysAhead(const QStringList& sources, bool withSafetyCopies) {
    if (m_newKey.isEmpty()) return;
    QList<DerivedKeys::Request> requests;
    for (const QString& source : sources) requests << DerivedKeys::Request{m_oldKey, source, {}};
    requests << ChooseSalts(m_newKey, sources, m_newSalts);
    if (withSafetyCopies) requests << ChooseSalts(m_oldKey, sources, m_safetySalts);
    DerivedKeys::DeriveAhead(requests);
}

std::unique_ptr<DatabaseCopy> Reencryption::CopyUnder(Database& source, const QString& target, const QByteArray& key,
                                                      const QHash<QString, QByteArray>& salts) const {
    auto copy = std::make_unique<DatabaseCopy>(source, target, key, m_pagesPerStep);
    const QByteArray salt = salts.value(source.DatabaseFile());
    if (!salt.isEmpty() && !key.isEmpty() && !DerivedKeys::IsRawForm(key)) copy->SetTargetKey(DerivedKeys::For(key, salt));
    return copy;
}

std::unique_ptr<DatabaseCopy> Reencryption::CopyUnderNewKey(Database& source, const QString& target) const {
    return CopyUnder(source, target, m_newKey, m_newSalts);
}

bool Reencryption::StepCopyAside(const std::function<std::unique_ptr<DatabaseCopy>()>& make) {
    if (!m_copy) {
        m_copy = make();
        // The waits for the disk go to workers: the copied pages are written and the whole
        // copy flushed aside before it takes its name.
        m_copy->SetWritebackWaits(false);
        m_copy->SetFlushAtEnd(false);
    }
    if (!m_copy->Step()) return false;
    m_copy->StartWritebackAside();
    return true;
}

Reencryption::~Reencryption() {
    // A sync on a worker uses a connection's own descriptor: it ends before they may close.
    if (m_diskWait.isValid()) m_diskWait.waitForFinished();
}


QString Reencryption::FileName(int index) const {
    return (index >= 0 && index < m_connections.size())
               ? QFileInfo(m_connections.at(index)->DatabaseFile()).fileName()
               : QString();
}

QString Reencryption::CopyPath(int index) const { return m_backupFolder + u'/' + FileName(index); }

QString Reencryption::SetAsidePath(int index) const {
    return m_connections.at(index)->DatabaseFile() + QStringLiteral(".old");
}

void Reencryption::Fail(int index, const QString& message) {
    const QString file = FileName(index);
    m_failure = file.isEmpty() ? message : file + QStringLiteral(": ") + message;
}

int Reencryption::CopyShare() const {
    return (m_copy && m_copy->PageCount() > 0) ? m_copy->PagesDone() * 100 / m_copy->PageCount() : 0;
}

int Reencryption::Progress() const {
    const int n = qMax(1, int(m_connections.size()));
    const int within = (m_index * 100 + CopyShare()) / n;  // 0..100 within the phase
    switch (m_phase) {
    case Phase::Check: return 0;
    case Phase::SafetyCopy: return 1 + within * 29 / 100;
    case Phase::Journal:
    case Phase::ForcedBackup: return 30;
    case Phase::Generations: {
        const int total = int(m_generationFiles.size() + m_generationDone.size());
        return total == 0 ? 39 : 31 + (int(m_generationDone.size()) * 100 + CopyShare()) * 8 / (100 * total);
    }
    case Phase::Rekey: return 40 + within * 50 / 100;
    case Phase::Verify:
    case Phase::Flush:
    case Phase::Commit:
    case Phase::CommitAhead:
    case Phase::CommittedJournal:
    case Phase::CommitAfter:
    case Phase::JournalRemoval:
    case Phase::Cleanup: return 90;
    case Phase::GenerationsSwap: return 92;
    case Phase::GenerationsCleanup: return 95;
    case Phase::RollBack: return 90;
    case Phase::Done: return 100;
    }
    return 0;
}

bool Reencryption::WriteJournal() {
    for (int i = 0; i < m_connections.size(); ++i) {
        const QByteArray salt = PasswordChangeJournal::FileSalt(m_connections.at(i)->DatabaseFile());
        if (salt.isEmpty()) return false;
        m_journal.salts.insert(FileName(i), salt);
    }
    return PasswordChangeJournal::Write(m_backupFolder, m_journal);
}

bool Reencryption::Step() {
    switch (m_phase) {
    case Phase::Check: return StepCheck();
    case Phase::SafetyCopy: return StepSafetyCopy();
    case Phase::Journal: return StepJournal();
    case Phase::ForcedBackup: return StepForcedBackup();
    case Phase::Rekey: return StepRekey();
    case Phase::Verify: return StepVerify();
    case Phase::Flush: return StepFlush();
    case Phase::Commit: return StepCommit();
    case Phase::CommitAhead:
        if (m_commitAhead && m_commitAhead(&m_secretsInDataFile)) return true;
        m_phase = Phase::CommittedJournal;
        return true;
    case Phase::CommittedJournal: return StepCommittedJournal();
    case Phase::CommitAfter:
        if (m_commitAfter && m_commitAfter()) return true;
        m_phase = Phase::JournalRemoval;
        return true;
    case Phase::JournalRemoval: return StepJournalRemoval();
    case Phase::Cleanup: return StepCleanup();
    case Phase::Generations: return StepGenerations();
    case Phase::GenerationsSwap: return StepGenerationsSwap();
    case Phase::GenerationsCleanup: return StepGenerationsCleanup();
    case Phase::RollBack: return StepRollBack();
    case Phase::Done: return false;
    }
    return false;
}

bool Reencryption::StepCheck() {
    // Every file must be open and provably under the current key: otherwise a
    // failure could not be set back and the files might end under two keys. One
    // file per step: each proof opens the file.
    if (m_newKey.isEmpty()) {
        Fail(-1, QStringLiteral("The new key is empty."));
        Finish();
        return false;
    }
    if (m_index < m_connections.size()) {
        Database* c = m_connections.at(m_index);
        if (!c->IsOpen()) {
            Fail(m_index, QStringLiteral("The database is not connected."));
            Finish();
            return false;
        }
        if (!DatabaseKeyCheck::KeyOpens(c->DatabaseFile(), m_oldKey)) {
            Fail(m_index, QStringLiteral("The database does not open with the key in force."));
            Finish();
            return false;
        }
        ++m_index;
        return true;
    }
    // An earlier change that could not be put back keeps its journal and copies.
    if (QFileInfo::exists(PasswordChangeJournal::JournalPath(m_backupFolder))) {
        Fail(-1, QStringLiteral("An earlier change of the password has not been put back yet."));
        Finish();
        return false;
    }
    QDir(m_backupFolder).removeRecursively();
    if (!QDir().mkpath(m_backupFolder)) {
        Fail(-1, QStringLiteral("The folder for the safety copies cannot be created."));
        Finish();
        return false;
    }
    m_phase = Phase::SafetyCopy;
    m_index = 0;
    return true;
}

bool Reencryption::StepSafetyCopy() {
    if (m_index >= m_connections.size()) {
        m_phase = Phase::Journal;
        return true;
    }
    Database* c = m_connections.at(m_index);
    // A copy holds committed rows only: wait while another task is inside a
    // transaction on the connection.
    if (c->InTransaction()) {
        if (++m_waitSteps < kMaxWaitSteps) return true;
        Fail(m_index, QStringLiteral("The database stays busy."));
        m_copy.reset();
        QDir(m_backupFolder).removeRecursively();
        Finish();
        return false;
    }
    m_waitSteps = 0;
    // The journal's step then flushes the folder that holds the names.
    if (StepCopyAside([&] { return CopyUnder(*c, CopyPath(m_index), m_oldKey, m_safetySalts); })) return true;
    if (!m_copy->Succeeded()) {
        // Nothing has been changed yet; without a safety copy nothing will be.
        Fail(m_index, m_copy->ErrorMessage());
        m_copy.reset();
        QDir(m_backupFolder).removeRecursively();
        Finish();
        return false;
    }
    m_copy.reset();
    ++m_index;
    return true;
}

bool Reencryption::StepJournal() {
    // Every safety copy is complete and on the disk (each was flushed before it
    // took its name); from now on a cut-off is put back from them.
    m_journal.change = QString::number(QRandomGenerator::system()->generate64(), 16);
    if (!FileSync::SyncFolder(m_backupFolder) || !WriteJournal()) {
        Fail(-1, QStringLiteral("The journal of the change cannot be written."));
        QDir(m_backupFolder).removeRecursively();
        Finish();
        return false;
    }
    m_phase = Phase::ForcedBackup;
    return true;
}

bool Reencryption::StepForcedBackup() {
    if (m_forcedBackupStep && m_forcedBackupStep()) return true;
    // A backup whose generations stopped half-moved (the disk failed it) leaves its new
    // copies, under the key in force, for the next start to put in place: after a change
    // they would not open. Nothing has been re-keyed yet; the change is not made.
    if (BackupRotationUnfinished()) {
        Fail(-1, QStringLiteral("The backup before the change could not put its copies in place."));
        return StartRollBack();
    }
    m_index = 0;
    m_waitSteps = 0;
    m_phase = Phase::Rekey;
    if (!m_generations) return true;
    // The generations (the forced backup among them) are copied under the new key now,
    // while the change can still be put back: once it is committed, their copies only
    // take their places, which needs no key, and a start that finds a copy not yet in
    // its place puts it there (PasswordChangeRecovery::RecoverAtStartup).
    for (const QString& name : DatabaseKeyCheck::DataFileNames())
        for (int generation = 1; generation <= 3; ++generation)
            if (QFileInfo::exists(BackupFilePath(name, generation)))
                m_generationFiles << BackupFilePath(name, generation);
    DeriveKeysAhead(m_generationFiles, false);
    m_phase = Phase::Generations;
    return true;
}

bool Reencryption::StepVerify() {
    // Each file on a fresh connection under the new key, one per step.
    if (m_index < m_connections.size()) {
        if (!DatabaseKeyCheck::KeyOpens(m_connections.at(m_index)->DatabaseFile(), m_newKey)) {
            Fail(m_index, QStringLiteral("The re-encrypted file does not open with the new key."));
            return StartRollBack();
        }
        ++m_index;
        return true;
    }
    m_phase = Phase::Flush;
    m_index = 0;
    return true;
}

std::optional<bool> Reencryption::DiskWait(const std::function<QFuture<bool>()>& start) {
    if (!m_diskWait.isValid()) m_diskWait = start();
    if (WorkerEnds::StillRuns(m_diskWait)) return std::nullopt;
    // Returns at once; it orders the worker's writes before the result is read.
    m_diskWait.waitForFinished();
    const bool done = m_diskWait.result();
    m_diskWait = {};
    return done;
}

bool Reencryption::StepFlush() {
    // Every re-keyed file on the disk (one after another), then their folder; each wait
    // for the disk is a worker's, the steps resting meanwhile.
    if (m_index < m_connections.size()) {
        // Through the connection's own descriptor: one opened and closed beside it would
        // drop the locks the engine holds on the file.
        Database* c = m_connections.at(m_index);
        const std::optional<bool> synced = DiskWait([c] { return EngineFileSync::Aside(*c); });
        if (!synced) return true;
        if (!*synced) {
            Fail(m_index, QStringLiteral("The re-encrypted file cannot be written to the disk."));
            return StartRollBack();
        }
        ++m_index;
        return true;
    }
    // The folder of the files, and that of the generations' copies (their names).
    const QString folder = QFileInfo(m_connections.first()->DatabaseFile()).absolutePath();
    const QString backups = m_generationDone.isEmpty() ? QString() : Paths::Backups();
    const std::optional<bool> synced = DiskWait([folder, backups] {
        return QtConcurrent::run(
            [folder, backups] { return FileSync::SyncFolder(folder) && (backups.isEmpty() || FileSync::SyncFolder(backups)); });
    });
    if (!synced) return true;
    if (!*synced) {
        Fail(-1, QStringLiteral("The re-encrypted files cannot be written to the disk."));
        return StartRollBack();
    }
    m_phase = Phase::Commit;
    return true;
}

bool Reencryption::StepCommit() {
    // Security.db records the completed change, committed by a worker (the steps resting
    // meanwhile); once that is on the disk the journal goes, and with it the way back to
    // the previous key.
    Database* security = m_connections.last();
    for (Database* c : std::as_const(m_connections))
        if (QFileInfo(c->DatabaseFile()).fileName() == QLatin1String("Security.db")) security = c;
    if (!m_record && !m_recorded) {
        const QString record =
            m_journal.change + QStringLiteral(" completed ") + SqlDateTime(QDateTime::currentDateTime());
        m_record = std::make_unique<AsideSyncedTransaction>(*security);
        const auto write = [security, &record] {
            return security->Exec(QStringLiteral("INSERT OR REPLACE INTO Security (Identifier, Contents) VALUES (?, ?)"),
                                  {QStringLiteral("PasswordChange"), record});
        };
        if (!m_record->BeginWith(write)) {
            m_record.reset();
            Fail(int(m_connections.indexOf(security)), security->ErrorMessage());
            return StartRollBack();
        }
    }
    if (m_record) {
        // Begun in the step of the write, so that no statement meets the record open.
        QString failure;
        const AsideSyncedTransaction::State state = AsideSyncedTransaction::EndPieceOf(m_record, &failure);
        if (state == AsideSyncedTransaction::State::Working) return true;
        if (state == AsideSyncedTransaction::State::Failed) {
            Fail(int(m_connections.indexOf(security)), failure);
            return StartRollBack();
        }
        m_recorded = true;
    }
    m_phase = Phase::CommitAhead;
    return true;
}

bool Reencryption::StepCommittedJournal() {
    // The journal in its committed form commits the change: on the disk before the secrets
    // move, so that a power cut never puts the files back under the previous key with the
    // secrets moved; and a start that finds it keeps the change and finishes the move.
    PasswordChangeJournal::Contents committed = m_journal;
    committed.committed = true;
    committed.secretsInDataFile = m_secretsInDataFile;
    const std::optional<bool> written = DiskWait([folder = m_backupFolder, committed] {
        return QtConcurrent::run([folder, committed] { return PasswordChangeJournal::Write(folder, committed); });
    });
    if (!written) return true;
    if (!*written) {
        // Whatever took the journal's name, the change is under way again until it is put back.
        (void)PasswordChangeJournal::Write(m_backupFolder, m_journal);
        Fail(-1, QStringLiteral("The journal of the change cannot be written."));
        return StartRollBack();
    }
    m_committed = true;
    m_phase = Phase::CommitAfter;
    return true;
}

bool Reencryption::StepJournalRemoval() {
    const std::optional<bool> removed = DiskWait([path = PasswordChangeJournal::JournalPath(m_backupFolder)] {
        return QtConcurrent::run([path] { return FileSync::RemoveDurably(path); });
    });
    if (!removed) return true;
    // The change holds either way: a start that still finds the journal finishes it again.
    if (!*removed)
        MyLog::Write(QStringLiteral("Warning"),
                     QStringLiteral("Reencryption: the journal of the committed change could not be removed; the next "
                                    "start removes it."));
    m_phase = Phase::Cleanup;
    m_index = 0;
    return true;
}

bool Reencryption::StepCleanup() {
    // The safety copies and the replaced files go in pieces: freeing a big file at
    // once takes long.
    if (m_index < 2 * m_connections.size()) {
        const int i = int(m_index % m_connections.size());
        if (!FileSync::RemoveInPieces(m_index < m_connections.size() ? CopyPath(i) : SetAsidePath(i))) ++m_index;
        return true;
    }
    QDir(m_backupFolder).removeRecursively();
    if (m_generationDone.isEmpty()) {
        Finish();
        return false;
    }
    m_phase = Phase::GenerationsSwap;
    return true;
}

bool Reencryption::StepGenerationsSwap() {
    // The copies took long; their renames are quick and done together, so that a
    // generation is restored under one key.
    for (const QString& path : std::as_const(m_generationDone))
        if (!PasswordChangeJournal::PutRekeyedGenerationInPlace(path)) {
            m_unfinished << QFileInfo(path).fileName();
            MyLog::Write(QStringLiteral("Error"),
                         QStringLiteral("Reencryption: the backup %1 could not be replaced by its re-encrypted "
                                        "copy; it does not open with the new key.")
                             .arg(QFileInfo(path).fileName()));
        }
    // The change is committed: a power cut that loses these names is mended by the next
    // start, which puts the copies left beside their generations in place.
    if (!FileSync::SyncFolder(Paths::Backups()))
        MyLog::Write(QStringLiteral("Warning"),
                     QStringLiteral("Reencryption: the folder of the backups could not be written to the disk; the "
                                    "next start puts the re-encrypted backups in place again if needed."));
    m_phase = Phase::GenerationsCleanup;
    return true;
}

bool Reencryption::StepGenerationsCleanup() {
    // One piece per step.
    if (!m_generationDone.isEmpty()) {
        if (!FileSync::RemoveInPieces(PasswordChangeJournal::ReplacedGenerationPath(m_generationDone.first())))
            m_generationDone.removeFirst();
        return true;
    }
    Finish();
    return false;
}

bool Reencryption::StepRekey() {
    if (m_index >= m_connections.size()) {
        m_phase = Phase::Verify;
        m_index = 0;
        return true;
    }
    Database* c = m_connections.at(m_index);
    const QString path = c->DatabaseFile();
    const QString rekeyed = PasswordChangeJournal::RekeyPath(path);
    if (c->InTransaction()) {
        // Another task is inside a transaction on it: wait for its end.
        if (++m_waitSteps < kMaxWaitSteps) return true;
        Fail(m_index, QStringLiteral("The database stays busy."));
        m_copy.reset();
        return StartRollBack();
    }
    if (!m_copy) {
        m_copy = CopyUnderNewKey(*c, rekeyed);
        m_copy->SetFlushAtEnd(false);
        m_copy->SetPlaceAtOnce(true);
    }
    if (m_copy->Step()) return true;
    if (!m_copy->Succeeded()) {
        Fail(m_index, m_copy->ErrorMessage());
        m_copy.reset();
        return StartRollBack();
    }
    m_copy.reset();
    // The copy is complete and holds every write made through the connection so far.
    // It takes the file's place now, in this same step, before anything else writes.
    // It is flushed to the disk before the journal goes (Flush phase): until then a
    // power loss finds a file with another salt, which the start-up puts back.
    c->Close();
    // The file being replaced keeps a second name until the change is over: freeing a
    // big file at once takes long, so it is removed in pieces afterwards.
    const QByteArray aside = QFile::encodeName(SetAsidePath(m_index));
    ::unlink(aside.constData());
    ::link(QFile::encodeName(path).constData(), aside.constData());
    if (::rename(QFile::encodeName(rekeyed).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(rekeyed);
        c->Open(path, m_oldKey);
        Fail(m_index, QStringLiteral("The re-encrypted file cannot take the place of the file."));
        return StartRollBack();
    }
    m_swapped << FileName(m_index);
    // Opening proves the new key on the new file.
    if (!c->Open(path, m_newKey)) {
        Fail(m_index, c->ErrorMessage());
        return StartRollBack();
    }
    ++m_index;
    m_waitSteps = 0;
    return true;
}

bool Reencryption::StartRollBack() {
    m_copy.reset();
    m_generation.reset();
    for (Database* c : std::as_const(m_connections)) {
        QFile::remove(PasswordChangeJournal::RekeyPath(c->DatabaseFile()));
        QFile::remove(PasswordChangeJournal::RekeyPath(c->DatabaseFile()) + QStringLiteral(".partial"));
    }
    // The generations stay under the previous key: their copies go.
    for (const QString& path : std::as_const(m_generationDone)) QFile::remove(PasswordChangeJournal::RekeyPath(path));
    m_generationDone.clear();
    m_generationFiles.clear();
    // The replaced files are copied back under the previous key, each with a salt of its
    // own: their keys are derived ahead as well.
    QStringList swapped;
    for (int i = 0; i < m_connections.size(); ++i)
        if (m_swapped.contains(FileName(i))) swapped << m_connections.at(i)->DatabaseFile();
    DerivedKeys::DeriveAhead(ChooseSalts(m_oldKey, swapped, m_rollbackSalts));
    m_phase = Phase::RollBack;
    m_index = int(m_swapped.size()) - 1;
    m_waitSteps = 0;
    return true;
}

bool Reencryption::PutBackFromSafetyCopy(int index) {
    Database* c = m_connections.at(index);
    const QString path = c->DatabaseFile();
    c->Close();
    if (!PasswordChangeJournal::PutBack(CopyPath(index), path)) return false;
    MyLog::Write(QStringLiteral("Warning"),
                 QStringLiteral("Reencryption: %1 was restored from its safety copy.").arg(FileName(index)));
    return c->Open(path, m_oldKey);
}

bool Reencryption::StepRollBack() {
    // m_index counts down through the replaced files, the last one first.
    if (m_index < 0) {
        // Without the journal, a start takes a generation's copy under the new key for
        // one of a committed change: one that stayed keeps the journal, whose recovery
        // removes it.
        bool copyStayed = false;
        for (const QString& name : DatabaseKeyCheck::DataFileNames())
            for (int generation = 1; generation <= 3; ++generation)
                copyStayed = copyStayed || QFileInfo::exists(PasswordChangeJournal::RekeyPath(BackupFilePath(name, generation)));
        if (m_rolledBack && !copyStayed) {
            FileSync::RemoveDurably(PasswordChangeJournal::JournalPath(m_backupFolder));
            QDir(m_backupFolder).removeRecursively();
        } else {
            m_keepCopies = true;  // the journal stays: the next start puts back the rest
        }
        Finish();
        return false;
    }
    const QString name = m_swapped.at(m_index);
    int index = 0;
    while (index < m_connections.size() && FileName(index) != name) ++index;
    Database* c = m_connections.at(index);
    const QString path = c->DatabaseFile();
    bool back = false;
    if (c->IsOpen()) {
        // The connection reads the file under the new key: copy it back under the
        // previous one in steps, keeping every write made during the change.
        if (c->InTransaction() && ++m_waitSteps < kMaxWaitSteps) return true;
        const QString rollback = PasswordChangeJournal::RollbackPath(path);
        if (!m_copy) {
            m_copy = CopyUnder(*c, rollback, m_oldKey, m_rollbackSalts);
            m_copy->SetPlaceAtOnce(true);
        }
        if (m_copy->Step()) return true;
        if (m_copy->Succeeded()) {
            c->Close();
            back = FileSync::RenameDurably(rollback, path) && c->Open(path, m_oldKey);
        }
        m_copy.reset();
        QFile::remove(rollback);
    }
    // Otherwise the replaced file itself, when it is still there, and as the last
    // resort the safety copy.
    if (!back && QFileInfo::exists(SetAsidePath(index))) {
        c->Close();
        back = FileSync::RemoveDurably(path + QStringLiteral("-journal")) &&
               FileSync::RenameDurably(SetAsidePath(index), path) && c->Open(path, m_oldKey);
    }
    if (!back) back = PutBackFromSafetyCopy(index);
    if (back) {
        m_swapped.removeAt(m_index);
    } else {
        m_rolledBack = false;
        // Leave the connection open under whatever key still reads the file.
        if (!c->Open(path, m_oldKey)) c->Open(path, m_newKey);
    }
    --m_index;
    m_waitSteps = 0;
    return true;
}

bool Reencryption::StepGenerations() {
    if (m_generationFiles.isEmpty() && !m_generation) {
        m_phase = Phase::Rekey;
        m_index = 0;
        return true;
    }
    const QString path = m_generationFiles.first();
    const QString rekeyed = PasswordChangeJournal::RekeyPath(path);
    if (!m_generation) {
        // One step opens the generation, the next ones copy it.
        m_generation = std::make_unique<Database>();
        // An older version's generation may lack a table of this one's: only the file
        // itself is judged.
        QString damage;
        if (m_generation->Open(path, m_oldKey)) {
            // A generation cut short still opens; it is no backup to carry over.
            damage = DatabaseKeyCheck::CheckOpenDatabase(*m_generation, {});
        } else if (!DatabaseKeyCheck::KeyOpens(path, m_newKey)) {
            // Under neither key: an older key, unless it can never be opened at all.
            const DatabaseKeyCheck::FileCheck check = DatabaseKeyCheck::CheckFile(path, m_oldKey, {});
            if (check.state == DatabaseKeyCheck::FileCheck::State::Damaged) damage = check.reason;
            else
                MyLog::Write(QStringLiteral("Warning"),
                             QStringLiteral("Reencryption: the backup %1 is under an older key and was left as it "
                                            "is.")
                                 .arg(QFileInfo(path).fileName()));
        }
        if (!damage.isEmpty()) NoteDamagedGeneration(path, damage);
        if (!m_generation->IsOpen() || !damage.isEmpty()) {
            m_generation.reset();
            m_generationFiles.removeFirst();
        }
        return true;
    }
    // The flush before the commit flushes the folder that holds the names.
    if (StepCopyAside([&] { return CopyUnderNewKey(*m_generation, rekeyed); })) return true;
    // A copy that failed over pages of the generation that cannot be read (the engine's
    // check of the generation says so, not only the copy's code, which a failed write of
    // the copy shares): the generation is damaged, and stays as it is.
    QString damage;
    if (!m_copy->Succeeded()) damage = DatabaseKeyCheck::EngineCheck(*m_generation);
    if (!damage.isEmpty()) {
        NoteDamagedGeneration(path, damage);
        m_copy.reset();
        QFile::remove(rekeyed);
        m_generation.reset();
        m_generationFiles.removeFirst();
        return true;
    }
    if (!m_copy->Succeeded()) {
        // A generation left under the previous key would not open after the change:
        // the change is not made.
        Fail(-1, QStringLiteral("%1: the backup cannot be re-encrypted (%2)")
                     .arg(QFileInfo(path).fileName(), m_copy->ErrorMessage()));
        m_copy.reset();
        QFile::remove(rekeyed);
        return StartRollBack();
    }
    m_copy.reset();
    if (!KeepModificationTime(path, rekeyed))
        MyLog::Write(QStringLiteral("Warning"),
                     QStringLiteral("Reencryption: the re-encrypted backup %1 could not keep the time it was "
                                    "made; its restore button shows the time of the password change.")
                         .arg(QFileInfo(path).fileName()));
    m_generationDone << path;
    m_generation.reset();
    m_generationFiles.removeFirst();
    return true;
}

void Reencryption::NoteDamagedGeneration(const QString& generation, const QString& damage) {
    m_damaged << QFileInfo(generation).fileName();
    MyLog::Write(QStringLiteral("Error"),
                 QStringLiteral("Reencryption: the backup %1 is damaged (%2); it was left as it is and cannot be "
                                "restored.")
                     .arg(QFileInfo(generation).fileName(), damage));
}

void Reencryption::Finish() {
    m_phase = Phase::Done;
    for (int i = 0; i < m_connections.size(); ++i) QFile::remove(SetAsidePath(i));
    m_copy.reset();
    m_generation.reset();
    if (m_keepCopies)
        MyLog::Write(QStringLiteral("Error"),
                     QStringLiteral("Reencryption: the previous key could not be restored on every "
                                    "file; safety copies are kept in %1")
                         .arg(QDir::toNativeSeparators(m_backupFolder)));
}

// ---------------------------------------------------------------------------

PasswordChangeWorker::PasswordChangeWorker(PasswordChangeProgress* progress)
    : m_progress(progress),
      m_backupFolder(PasswordChangeJournal::DefaultFolder()),
      m_holdQuit(std::make_unique<QuitHoldBack>()) {
    ++g_runningChanges;
}

PasswordChangeWorker::~PasswordChangeWorker() {
    if (m_holdQuit) --g_runningChanges;
}

bool PasswordChangeWorker::Step() {
    if (m_ended) return false;
    PasswordChangeProgress& p = *m_progress;
    if (!m_work) {
        // A settings save aside writes Security.db on a connection of its own: it ends
        // before the files are copied under the new key.
        if (MyIdentity::SaveAsideUnderWay()) {
            WorkerEnds::RestUntil(MyIdentity::SaveAside());
            return true;
        }
        // The send journal is emptied (below): a worker copies its log into its file first,
        // so that its close waits for no disk here.
        if (SendJournalCheckpoints::CopyingBeforeClose(App().DBSendJournal)) return true;
        p.status = EngineStatus::ChangingPassword;
        m_previousKey = App().DatabaseKey;
        m_work = std::make_unique<Reencryption>(App().AllDatabases(), App().DatabaseKey, p.newKey,
                                                m_backupFolder);
        m_work->SetPagesPerStep(m_pagesPerStep);
        m_work->SetForcedBackupSteps(m_forcedBackupStep);
        m_work->SetCommitWork([this](bool* inDataFile) { return StepSecretsAhead(inDataFile); },
                              [this] { return StepSecretsAfter(); });
        p.progress = 0;
        return true;
    }
    const bool more = m_work->Step();
    if (m_work->Committed()) TakeNewKey();
    p.progress = m_work->Progress();
    if (more) return true;
    End();
    return false;
}

void PasswordChangeWorker::TakeNewKey() {
    if (m_keyTaken) return;
    m_keyTaken = true;
    App().DatabaseKey = m_progress->newKey;
    App().DataExchange.insert(QStringLiteral("SecurityLevel"),
                              m_progress->task == PasswordChangeTask::FactoryDefault ? QStringLiteral("Standard")
                                                                                     : QStringLiteral("Individual"));
}

bool PasswordChangeWorker::StepSecretsMove(MyIdentity::SecretsPlace place, bool* moved) {
    if (!m_secretsMove) {
        m_secretsMove = MyIdentity::BeginSecretsMoveAside(place);
        if (!m_secretsMove) {
            *moved = false;
            return false;
        }
    }
    if (WorkerEnds::StillRuns(m_secretsMove->future)) return true;
    MyIdentity::WriteLogEntries(m_secretsMove->future.result());
    // A secret that memory lacked (settings never loaded into it) joins it as it was stored.
    for (auto it = m_secretsMove->kept->cbegin(); it != m_secretsMove->kept->cend(); ++it)
        if (MyIdentity::ValueText(App().ConfigDetails.value(it.key())).isEmpty()) Settings::Set(it.key(), it.value());
    *moved = *m_secretsMove->saved;
    m_secretsMove.reset();
    return false;
}

bool PasswordChangeWorker::StepSecretsAhead(bool* inDataFile) {
    // For a system password they are copied into Security.db, under the new key, while the
    // change can still be put back (the copy goes with it) and the settings file keeps them:
    // once it is committed no kill leaves them only in a file put back.
    if (m_progress->task == PasswordChangeTask::FactoryDefault) {
        *inDataFile = false;
        return false;
    }
    return StepSecretsMove(MyIdentity::SecretsPlace::DataFileToo, inDataFile);
}

bool PasswordChangeWorker::StepSecretsAfter() {
    // The new key and level are in force (TakeNewKey): the secrets go where the level keeps
    // them, in one transaction over both files.
    const bool toDataFile = m_progress->task != PasswordChangeTask::FactoryDefault;
    bool moved = false;
    const MyIdentity::SecretsPlace place =
        toDataFile ? MyIdentity::SecretsPlace::DataFile : MyIdentity::SecretsPlace::SettingsFile;
    if (StepSecretsMove(place, &moved)) return true;
    if (!moved) SecretStore::LogMoveFailed(toDataFile);
    return false;
}

void PasswordChangeWorker::End() {
    m_ended = true;
    PasswordChangeProgress& p = *m_progress;
    if (m_work->Succeeded()) {
        // The keys derived from the previous password go (the generations needed them
        // until now); the built-in key's stay, as the settings file is under it whatever
        // the level.
        const QByteArray previous = m_previousKey;
        TakeNewKey();
        if (previous != BuiltinKey() && previous != App().DatabaseKey) DerivedKeys::Forget(previous);
        p.succeeded = true;
        p.unfinishedBackups = m_work->Unfinished();
        p.damagedBackups = m_work->Damaged();
    } else {
        const QByteArray refused = p.newKey;
        if (refused != App().DatabaseKey && refused != BuiltinKey()) DerivedKeys::Forget(refused);
        p.succeeded = false;
        p.error = m_work->Failure();
        MyLog::Write(QStringLiteral("Error"),
                     QStringLiteral("The system password could not be changed (%1); %2")
                         .arg(m_work->Failure(),
                              m_work->RolledBack()
                                  ? QStringLiteral("every database file keeps its previous key.")
                                  : QStringLiteral("the previous key could not be restored on every file.")));
    }
    p.newKey.clear();
    p.status = EngineStatus::PasswordChangeEnded;
    --g_runningChanges;
    m_holdQuit.reset();
}
