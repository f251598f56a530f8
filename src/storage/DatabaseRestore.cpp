#include "storage/DatabaseRestore.h"

#include "database/WorkerEnds.h"
#include "database/DerivedKeys.h"

#include "platform/FileSync.h"
#include "platform/ThreadIoProgress.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseKeyCheck.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyIdentity.h"
#include "storage/PasswordChangeRecovery.h"
#include "storage/RestoreJournal.h"
#include "storage/SecretStore.h"
#include "storage/SendJournalCheckpoints.h"
#include "storage/SendJournalFile.h"

#include "settings/AppState.h"

#include <QFile>
#include <QFileInfo>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {
QString LivePath(const QString& fileName) { return DatabaseSchema::FilePath(fileName); }

Database& ConnectionOf(const QString& fileName) {
    return DatabaseSchema::Connection(*DatabaseSchema::Find(fileName));
}

QString EngineReason(const Database& db) {
    return QStringLiteral("%1: %2").arg(db.ErrorCode()).arg(db.ErrorMessage());
}

void RemoveCopies() {
    for (const QString& fileName : DatabaseRestore::FileOrder())
        for (const QString& path :
             {RestoreJournal::CopyPath(fileName), RestoreJournal::CopyPath(fileName) + QStringLiteral("-journal")})
            QFile::remove(path);
}

// Copies a file straight under the copy's name: a restore cut off meanwhile leaves it
// there, where the next start looks for leftovers (a copy through a temporary name of
// its own would leave that name behind).
bool CopyInto(const QString& from, const QString& to, std::atomic<qint64>* copied) {
    QFile source(from);
    QFile target(to);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const qint64 read = source.read(buffer.data(), buffer.size());
        if (read < 0) return false;
        if (read == 0) break;
        if (target.write(buffer.constData(), read) != read) return false;
        *copied += read;
    }
    return target.flush();
}

// Why the copy cannot serve as the live file under the key; empty when it can. The check
// reads every page (in one engine call): with progress, the bytes read tell how far it has
// come.
QString CheckCopy(const QString& fileName, const QString& path, const QByteArray& key,
                  ThreadIoProgress* progress = nullptr) {
    Database db;
    if (!db.Open(path, key))
        return QStringLiteral("it does not open with the current key (%1)").arg(EngineReason(db));
    if (const QString damage = DatabaseKeyCheck::EngineCheck(db, progress); !damage.isEmpty()) return damage;
    return DatabaseKeyCheck::CheckOpenDatabase(db, DatabaseSchema::Find(fileName)->tables);
}

// A restore takes back the data, not the settings: the secrets that Security.db keeps
// for them (under a system password) are those of the live file, not the backup's,
// which may lack them or hold older ones. Written into the checked copy, then flushed.
QString CarrySecrets(const QString& path, const QByteArray& key, const Dictionary& secrets) {
    Database db;
    if (!db.Open(path, key)) return QStringLiteral("it does not open with the current key (%1)").arg(EngineReason(db));
    TransactionGuard unit(db);
    if (!unit.Begun() || !SecretStore::WriteRows(db, secrets) || !unit.Commit())
        return QStringLiteral("the secrets of the settings could not be kept in it (%1)").arg(EngineReason(db));
    db.Close();
    if (!FileSync::SyncFile(path)) return QStringLiteral("it could not be written to the disk");
    return {};
}
}  // namespace

namespace DatabaseRestore {
// A piece of a restore's work aside: its result (what went wrong, empty when nothing
// did) and, while it copies a file and checks the copy, the bytes copied so far and how
// far the check has read.
struct RestoreWork {
    QFuture<QString> future;
    std::atomic<qint64> copied{0};
    ThreadIoProgress checked;
};

const QStringList& FileOrder() {
    static const QStringList order = {
        QStringLiteral("UserProfiles.db"),     QStringLiteral("MailingLists.db"), QStringLiteral("MailArchive.db"),
        QStringLiteral("MailingLanguages.db"), QStringLiteral("MailingTemplates.db"), QStringLiteral("Scheduler.db"),
        QStringLiteral("Security.db")};
    return order;
}

QString MissingFile(int generation) {
    for (const QString& fileName : FileOrder())
        if (!QFileInfo(BackupFilePath(fileName, generation)).isFile()) return fileName;
    return {};
}

Result Restore(int generation, const QByteArray& key) {
    RestoreRun run(generation, key);
    while (run.Step()) {
    }
    return run.Outcome();
}

RestoreRun::RestoreRun(int generation, QByteArray key) : m_generation(generation), m_key(std::move(key)) {}

RestoreRun::~RestoreRun() {
    if (m_work) m_work->future.waitForFinished();
}

bool RestoreRun::End(Result::Kind kind, const QString& reason) {
    m_result.kind = kind;
    m_result.reason = reason;
    m_phase = Phase::Done;
    return false;
}

namespace {
// The bar: the copies and their checks by their bytes up to kCopiesDone, then the durable
// steps (the journal, the close, and the swap's: each file moved aside, put in place and
// its old one removed, then the send journal and the restore journal) in equal shares up
// to kStepsDone. Most of those steps wait for the disk, on a busy one for half a second
// and more: while one stands the bar creeps on within its share, ever slower and never
// into the next step's, so that the window shows the restore is under way.
constexpr double kCopiesDone = 84;
// A file's copy and the copy's check each go over its bytes once.
constexpr qint64 kPassesPerFile = 2;
constexpr double kStepsDone = 99;
constexpr double kCreepSeconds = 0.4;  // the share's first 63 % go in this time
constexpr double kCreepMost = 0.95;    // of the share, while the step stands
}  // namespace

double RestoreRun::DurableStepPercent(int index) const {
    const int steps = 2 + 3 * int(FileOrder().size()) + 2;
    index = std::clamp(index, 0, steps);
    if (index != m_creepingStep) {
        m_creepingStep = index;
        m_sinceStep.start();
    }
    const double creep =
        index < steps ? kCreepMost * (1.0 - std::exp(-double(m_sinceStep.nsecsElapsed()) / 1e9 / kCreepSeconds)) : 0.0;
    return kCopiesDone + (kStepsDone - kCopiesDone) * (index + creep) / steps;
}

double RestoreRun::Percent() const {
    switch (m_phase) {
    case Phase::Begin: return 0;
    case Phase::Copy: {
        qint64 copying = 0;
        if (m_work && m_index < m_sizes.size())
            copying = m_work->copied.load() + qint64(m_work->checked.Part() * double(m_sizes.at(m_index)));
        return m_total > 0 ? double(m_checked + copying) * kCopiesDone / double(kPassesPerFile * m_total) : 0.0;
    }
    case Phase::Journal: return DurableStepPercent(0);
    case Phase::Close: return DurableStepPercent(1);
    case Phase::Swap: return DurableStepPercent(2 + RestoreJournal::StepsDone() - m_stepsBeforeSwap);
    case Phase::RollBack: return 95;
    case Phase::Done: return 100;
    }
    return 0;
}

bool RestoreRun::Aside(const std::function<QString(RestoreWork& piece)>& work) {
    if (!m_work) {
        auto piece = std::make_shared<RestoreWork>();
        piece->future = QtConcurrent::run([piece, work] { return work(*piece); });
        m_work = piece;
        return true;
    }
    if (!m_work->future.isFinished()) {
        // Nothing to do but wait: the worker's end wakes the next step.
        WorkerEnds::RestOrWaitUntil(m_work->future);
        return true;
    }
    m_aside = m_work->future.result();
    m_work.reset();
    return false;
}

bool RestoreRun::Step() {
    switch (m_phase) {
    case Phase::Begin: return StepBegin();
    case Phase::Copy: return StepCopy();
    case Phase::Journal: return StepJournal();
    case Phase::Close: return StepClose();
    case Phase::Swap: return StepSwap();
    case Phase::RollBack: return StepRollBack();
    case Phase::Done: return false;
    }
    return false;
}

bool RestoreRun::StepBegin() {
    if (const QString missing = MissingFile(m_generation); !missing.isEmpty())
        return End(Result::Kind::Unusable, QStringLiteral("%1.backup%2 is missing").arg(missing).arg(m_generation));
    // The copies of a restore that the last start could not end belong to its journal.
    if (QFileInfo::exists(RestoreJournal::Path()))
        return End(Result::Kind::SwapFailed, QStringLiteral("an earlier restore is not finished (%1 exists)")
                                                 .arg(QFileInfo(RestoreJournal::Path()).fileName()));
    // What lies under an aside name may be the only copy of a file that an earlier
    // restore moved there: it is never overwritten, so such a file stops the restore
    // before anything is touched (the swap looks again before it moves a file).
    for (const QString& fileName : FileOrder())
        if (QFileInfo::exists(RestoreJournal::AsidePath(fileName)))
            return End(Result::Kind::SwapFailed,
                       QStringLiteral("%1 could not be moved aside: %2 exists already")
                           .arg(fileName, QFileInfo(RestoreJournal::AsidePath(fileName)).fileName()));
    // 1. Every copy made and proved before any live file is touched. The copies' keys
    // are derived side by side meanwhile (a copy made since the last password change
    // has its file's salt and key, which are known already).
    QList<DerivedKeys::Request> keys;
    for (const QString& fileName : FileOrder()) {
        const QString backup = BackupFilePath(fileName, m_generation);
        keys << DerivedKeys::Request{m_key, backup, {}};
        m_sizes << QFileInfo(backup).size();
        m_total += m_sizes.last();
    }
    DerivedKeys::DeriveAhead(keys);
    // The secrets kept in the live Security.db (none at the Standard level) go into the
    // restored one.
    Dictionary secrets;
    if (SecretStore::ReadFromDataFile(&secrets)) m_secrets = secrets;
    m_phase = Phase::Copy;
    m_index = 0;
    return true;
}

bool RestoreRun::StepCopy() {
    if (m_index < FileOrder().size()) {
        const QString fileName = FileOrder().at(m_index);
        const bool first = m_index == 0;
        const int generation = m_generation;
        const QByteArray key = m_key;
        const std::optional<Dictionary> secrets =
            fileName == u"Security.db" ? m_secrets : std::optional<Dictionary>();
        if (Aside([fileName, first, generation, key, secrets](RestoreWork& piece) {
                if (first) RemoveCopies();
                const QString copy = RestoreJournal::CopyPath(fileName);
                QString reason;
                if (!CopyInto(BackupFilePath(fileName, generation), copy, &piece.copied) || !FileSync::SyncFile(copy))
                    reason = QStringLiteral("it could not be copied to %1").arg(QFileInfo(copy).fileName());
                else
                    reason = CheckCopy(fileName, copy, key, &piece.checked);
                if (reason.isEmpty() && secrets) reason = CarrySecrets(copy, key, *secrets);
                if (!reason.isEmpty()) RemoveCopies();
                return reason;
            }))
            return true;
        RestoreJournal::StepDone();
        if (!m_aside.isEmpty()) {
            return End(Result::Kind::Unusable,
                       QStringLiteral("%1.backup%2: %3").arg(fileName).arg(m_generation).arg(m_aside));
        }
        m_checked += kPassesPerFile * m_sizes.at(m_index);
        ++m_index;
        return true;
    }
    m_journal.generation = m_generation;
    for (const QString& fileName : FileOrder()) {
        if (QFileInfo::exists(LivePath(fileName)))
            m_journal.oldSalts.insert(fileName, PasswordChangeJournal::FileSalt(LivePath(fileName)));
        m_journal.newSalts.insert(fileName, PasswordChangeJournal::FileSalt(RestoreJournal::CopyPath(fileName)));
    }
    m_phase = Phase::Journal;
    return true;
}

bool RestoreRun::StepJournal() {
    // 3. The journal, before any live file is touched: from here on a cut-off restore
    // is completed or rolled back as a whole at the next start.
    const RestoreJournal::Contents journal = m_journal;
    if (Aside([journal](RestoreWork&) {
            if (RestoreJournal::Write(journal)) return QString();
            RemoveCopies();
            FileSync::RemoveDurably(RestoreJournal::Path());
            return QStringLiteral("the restore journal could not be written");
        }))
        return true;
    if (!m_aside.isEmpty()) return End(Result::Kind::SwapFailed, m_aside);
    RestoreJournal::StepDone();
    m_phase = Phase::Close;
    return true;
}

bool RestoreRun::StepClose() {
    // A settings save aside writes Security.db on a connection of its own: its end comes
    // first, a later step.
    if (MyIdentity::SaveAsideUnderWay()) {
        WorkerEnds::RestUntil(MyIdentity::SaveAside());
        return true;
    }
    // The send journal's log is copied into its file by a worker first, so that its close
    // waits for no disk here.
    if (SendJournalCheckpoints::CopyingBeforeClose(App().DBSendJournal)) return true;
    // 4. The swap, with the connections closed; the send journal's as well, whose file
    // goes with the old files (a send opens it again).
    for (const QString& fileName : FileOrder())
        if (ConnectionOf(fileName).IsOpen()) m_wereOpen << fileName;
    for (const QString& fileName : FileOrder()) ConnectionOf(fileName).Close();
    SendJournalFile::Close();
    RestoreJournal::StepDone();
    m_stepsBeforeSwap = RestoreJournal::StepsDone();
    m_phase = Phase::Swap;
    return true;
}

bool RestoreRun::StepSwap() {
    const RestoreJournal::Contents journal = m_journal;
    if (Aside([journal](RestoreWork&) { return RestoreJournal::Complete(journal); })) return true;
    const QString failure = m_aside;
    if (failure.isEmpty()) return End(Result::Kind::Restored, {});
    const auto placed = [this](const QString& fileName) {
        return !QFileInfo::exists(RestoreJournal::CopyPath(fileName)) &&
               PasswordChangeJournal::FileSalt(LivePath(fileName)) == m_journal.newSalts.value(fileName);
    };
    // Every copy is in place; only the tidying up failed. The journal stays, and the
    // next start finishes it before anything opens the files.
    if (std::all_of(FileOrder().cbegin(), FileOrder().cend(), placed)) return End(Result::Kind::Restored, failure);
    m_result.reason = failure;
    m_phase = Phase::RollBack;
    return true;
}

bool RestoreRun::StepRollBack() {
    // Back to the old files and the connections as they were.
    const RestoreJournal::Contents journal = m_journal;
    if (Aside([journal](RestoreWork&) { return RestoreJournal::RollBack(journal); })) return true;
    QString failure = m_result.reason;
    // Neither set is whole: nothing may open the files before the next start has
    // rolled the restore back.
    if (!m_aside.isEmpty()) return End(Result::Kind::Unfinished, failure + QStringLiteral("; ") + m_aside);
    for (const QString& fileName : std::as_const(m_wereOpen)) {
        Database& db = ConnectionOf(fileName);
        if (!db.Connect())
            failure += QStringLiteral("; %1 could not be opened again (%2)").arg(fileName, EngineReason(db));
    }
    return End(Result::Kind::SwapFailed, failure);
}
}  // namespace DatabaseRestore
