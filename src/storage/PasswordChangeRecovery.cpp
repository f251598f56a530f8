#include "storage/PasswordChangeRecovery.h"

#include "database/Database.h"
#include "database/DerivedKeys.h"
#include "database/EngineFailure.h"
#include "platform/FileSync.h"
#include "platform/Paths.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseKeyCheck.h"
#include "storage/LeftSuperJournals.h"
#include "storage/MyLog.h"
#include "storage/SecretStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <unistd.h>

namespace PasswordChangeJournal {
namespace {
const QByteArray kHeader = QByteArrayLiteral("Ondrelo password change");
const QByteArray kCommittedHeader = QByteArrayLiteral("Ondrelo password change committed");
const QByteArray kSecretsInDataFile = QByteArrayLiteral("Secrets: Security.db");
}

QString DefaultFolder() { return Paths::Backups() + QStringLiteral("/PasswordChange"); }
QString JournalPath(const QString& folder) { return folder + QStringLiteral("/ChangeUnderWay.journal"); }
QString RekeyPath(const QString& dataFile) { return dataFile + QStringLiteral(".rekey"); }
QString RollbackPath(const QString& dataFile) { return dataFile + QStringLiteral(".rollback"); }

QByteArray FileSalt(const QString& path) { return DerivedKeys::FileSalt(path); }

bool Write(const QString& folder, const Contents& contents) {
    QByteArray text = (contents.committed ? kCommittedHeader : kHeader) + '\n';
    text += "Change: " + contents.change.toUtf8() + '\n';
    if (contents.committed && contents.secretsInDataFile) text += kSecretsInDataFile + '\n';
    for (auto it = contents.salts.constBegin(); it != contents.salts.constEnd(); ++it)
        text += "Salt: " + it.key().toUtf8() + ' ' + it.value().toHex() + '\n';
    return FileSync::WriteFileDurably(JournalPath(folder), text);
}

bool Read(const QString& folder, Contents* contents) {
    QFile file(JournalPath(folder));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.isEmpty() || (lines.first() != kHeader && lines.first() != kCommittedHeader)) return false;
    *contents = Contents();
    contents->committed = lines.first() == kCommittedHeader;
    for (const QByteArray& line : lines) {
        if (line == kSecretsInDataFile)
            contents->secretsInDataFile = contents->committed;
        else if (line.startsWith("Change: "))
            contents->change = QString::fromUtf8(line.mid(8));
        else if (line.startsWith("Salt: ")) {
            const QList<QByteArray> parts = line.mid(6).split(' ');
            if (parts.size() == 2) contents->salts.insert(QString::fromUtf8(parts.at(0)), QByteArray::fromHex(parts.at(1)));
        }
    }
    return true;
}
QString ReplacedGenerationPath(const QString& generation) { return generation + QStringLiteral(".old"); }

bool PutRekeyedGenerationInPlace(const QString& generation) {
    const QByteArray place = QFile::encodeName(generation);
    const QByteArray copy = QFile::encodeName(RekeyPath(generation));
    const QByteArray replaced = QFile::encodeName(ReplacedGenerationPath(generation));
    if (QFileInfo::exists(generation)) {
        // With its place taken, what lies under the second name is a leftover (a dropped
        // oldest generation, or one replaced before): the generation takes the name, so
        // that the rename below frees no big file at once. Without the link it does.
        ::unlink(replaced.constData());
        (void)::link(place.constData(), replaced.constData());
    }
    return ::rename(copy.constData(), place.constData()) == 0;
}

// Puts the safety copy in the data file's place: copied to a temporary name, flushed,
// then renamed over the file. A rollback journal of the replaced file goes first: it
// belongs to the other key and must never be played back onto the copy.
bool PutBack(const QString& copy, const QString& dataFile) {
    if (!QFileInfo::exists(copy)) return false;
    const QString temporary = dataFile + QStringLiteral(".restore");
    QFile::remove(temporary);
    if (!QFile::copy(copy, temporary) || !FileSync::SyncFile(temporary)) {
        QFile::remove(temporary);
        return false;
    }
    if (!FileSync::RemoveDurably(dataFile + QStringLiteral("-journal"))) return false;
    return FileSync::RenameDurably(temporary, dataFile);
}
}  // namespace PasswordChangeJournal

namespace PasswordChangeRecovery {
namespace {
void Log(const QString& type, const QString& message) { MyLog::Write(type, message); }

void RemoveTemporaries(const QString& dataFile) {
    QFile::remove(dataFile + QStringLiteral(".old"));  // a replaced file kept until the change ended
    for (const QString& path : {PasswordChangeJournal::RekeyPath(dataFile), PasswordChangeJournal::RollbackPath(dataFile)}) {
        QFile::remove(path);
        QFile::remove(path + QStringLiteral(".partial"));
        QFile::remove(path + QStringLiteral(".partial-journal"));
    }
}

// Why a generation's copy under the new key must not take its place: it does not open
// under the key of the data files, or the engine's check of its pages fails. Empty when
// it may.
QString RekeyedCopyDamage(const QString& copy, const QByteArray& dataKey) {
    Database db;
    if (!db.Open(copy, dataKey)) return EngineErrorText(db.LastFailure());
    return DatabaseKeyCheck::EngineCheck(db);
}
}  // namespace

void PlaceRekeyedGenerations(const QByteArray& dataKey) {
    // An unfinished rotation of the generations keeps its files for its next attempt.
    if (BackupRotationUnfinished()) return;
    const QDir backups(Paths::Backups());
    for (const QString& name : backups.entryList({QStringLiteral("*.rekey.partial*")}, QDir::Files))
        QFile::remove(backups.filePath(name));
    QStringList copies;
    for (const QString& name : DatabaseKeyCheck::DataFileNames())
        for (int generation = 1; generation <= 3; ++generation) {
            const QString copy = PasswordChangeJournal::RekeyPath(BackupFilePath(name, generation));
            if (QFileInfo::exists(copy)) copies << copy;
        }
    // Each copy has a salt of its own: their keys are derived side by side.
    QList<DerivedKeys::Request> keys;
    for (const QString& copy : std::as_const(copies)) keys << DerivedKeys::Request{dataKey, copy, {}};
    if (!keys.isEmpty() && !DerivedKeys::IsRawForm(dataKey))
        DerivedKeys::DeriveAhead(keys);
    QStringList placed;
    QStringList failed;
    QStringList damaged;
    for (const QString& name : DatabaseKeyCheck::DataFileNames())
        for (int generation = 1; generation <= 3; ++generation) {
            const QString path = BackupFilePath(name, generation);
            const QString copy = PasswordChangeJournal::RekeyPath(path);
            const QString replaced = PasswordChangeJournal::ReplacedGenerationPath(path);
            QString damage;
            if (QFileInfo::exists(copy)) damage = RekeyedCopyDamage(copy, dataKey);
            if (QFileInfo::exists(copy) && damage.isEmpty()) {
                if (PasswordChangeJournal::PutRekeyedGenerationInPlace(path))
                    placed << QFileInfo(path).fileName();
                else
                    failed << QFileInfo(path).fileName();
            } else {
                // A damaged copy replaces nothing: the generation stays as it was.
                if (!damage.isEmpty()) {
                    FileSync::RemoveDurably(copy);
                    damaged << QStringLiteral("%1 (%2)").arg(QFileInfo(path).fileName(), damage);
                }
                if (!QFileInfo::exists(path) && QFileInfo::exists(replaced) && !FileSync::RenameDurably(replaced, path))
                    failed << QFileInfo(path).fileName();
            }
            if (QFileInfo::exists(path) && QFileInfo::exists(replaced)) FileSync::RemoveDurably(replaced);
        }
    if (placed.isEmpty() && failed.isEmpty() && damaged.isEmpty()) return;
    if (!FileSync::SyncFolder(Paths::Backups()))
        Log(QStringLiteral("Warning"),
            QStringLiteral("Password change: the folder of the backups could not be written to the disk; the next "
                           "start looks at the backups again."));
    if (!placed.isEmpty())
        Log(QStringLiteral("Warning"),
            QStringLiteral("Password change: the re-encrypted backups took their places at start-up (%1).")
                .arg(placed.join(QStringLiteral(", "))));
    if (!damaged.isEmpty())
        Log(QStringLiteral("Error"),
            QStringLiteral("Password change: the re-encrypted copies of these backups are damaged and were removed; "
                           "the backups stay as they were, under the previous key, and cannot be restored until new "
                           "backups have replaced them: %1.")
                .arg(damaged.join(QStringLiteral(", "))));
    if (!failed.isEmpty())
        Log(QStringLiteral("Error"),
            QStringLiteral("Password change: the backups %1 could not be put under the current key; they cannot "
                           "be restored until new backups have replaced them.")
                .arg(failed.join(QStringLiteral(", "))));
}

Outcome RecoverAtStartup() {
    RecoverInterruptedBackup();
    // A change (its commit over Security.db and the settings file) or a write rolled back
    // when it was cut off may leave the record of a transaction over several files.
    LeftSuperJournals::RemoveUnnamed(Paths::Databases());
    LeftSuperJournals::RemoveUnnamed(Paths::System());

    const QString folder = PasswordChangeJournal::DefaultFolder();
    PasswordChangeJournal::Contents journal;
    const bool found = PasswordChangeJournal::Read(folder, &journal);
    const bool underWay = found && !journal.committed;
    // Without a journal nothing was replaced: temporary files and copies are leftovers
    // of a change cut off while its safety copies were still being made. A committed
    // change holds: its files are the data files, its leftovers go likewise.
    if (!underWay) {
        const bool leftovers = QFileInfo::exists(folder);
        for (const QString& name : DatabaseKeyCheck::DataFileNames())
            RemoveTemporaries(Paths::Databases() + u'/' + name);
        if (found) {
            // Security.db holds the secrets under the new key: the settings file, which only
            // the built-in key protects, keeps none (its first load would move them too late).
            if (journal.secretsInDataFile) (void)SecretStore::EmptyInSettingsFile();
            FileSync::RemoveDurably(PasswordChangeJournal::JournalPath(folder));
            Log(QStringLiteral("Warning"),
                QStringLiteral("Password change: the last change of the system password was cut off after its "
                               "commit; it holds, and what was left of it was finished at start-up."));
        }
        if (leftovers) QDir(folder).removeRecursively();
        return Outcome::NothingToDo;
    }

    bool allPutBack = true;
    QStringList putBack;
    for (const QString& name : DatabaseKeyCheck::DataFileNames()) {
        const QString dataFile = Paths::Databases() + u'/' + name;
        // A file whose head still shows the recorded salt is the file from before the
        // change; any other (a re-keyed copy, or a file cut off while it was written)
        // has replaced it.
        const QByteArray recorded = journal.salts.value(name);
        const bool replaced = !recorded.isEmpty() && PasswordChangeJournal::FileSalt(dataFile) != recorded;
        // The replaced file itself is kept under a second name until the change ends:
        // it holds every row written up to its replacement, so it is preferred.
        const QString aside = dataFile + QStringLiteral(".old");
        if (replaced && PasswordChangeJournal::FileSalt(aside) == recorded &&
            FileSync::RemoveDurably(dataFile + QStringLiteral("-journal")) && FileSync::RenameDurably(aside, dataFile)) {
            putBack << name;
        } else if (replaced) {
            if (PasswordChangeJournal::PutBack(folder + u'/' + name, dataFile)) {
                putBack << name;
            } else {
                allPutBack = false;
                Log(QStringLiteral("Error"),
                    QStringLiteral("Password change: %1 could not be put back from its safety copy; the copy is "
                                   "kept in %2")
                        .arg(name, QDir::toNativeSeparators(folder)));
            }
        }
        RemoveTemporaries(dataFile);
    }
    const QStringList partial = QDir(Paths::Backups()).entryList({QStringLiteral("*.rekey"), QStringLiteral("*.rekey.partial")}, QDir::Files);
    for (const QString& fileName : partial) QFile::remove(Paths::Backups() + u'/' + fileName);

    if (!allPutBack) return Outcome::Failed;
    // The journal goes last: until then a repeated start does the same again.
    FileSync::RemoveDurably(PasswordChangeJournal::JournalPath(folder));
    QDir(folder).removeRecursively();
    Log(QStringLiteral("Warning"),
        QStringLiteral("Password change: the last change of the system password was interrupted; every database "
                       "file is under the previous key again (%1 put back from the safety copies).")
            .arg(putBack.isEmpty() ? QStringLiteral("none") : putBack.join(QStringLiteral(", "))));
    return Outcome::PutBack;
}
}  // namespace PasswordChangeRecovery
