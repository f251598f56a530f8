#pragma once
// What the tests of a password change cut off (killed, or by a power cut) share: the base
// folder of seven filled data files with three backup generations, what each file and
// generation holds under a key, the check that the generations are one set under the files'
// key, and the change itself as the program makes it.
#include "FillerFiles.h"
#include "platform/BuiltinKey.h"
#include "database/Database.h"
#include "database/DerivedKeys.h"
#include "platform/Paths.h"
#include "settings/AppState.h"
#include "storage/DatabaseBackup.h"
#include "support/BackupSteps.h"
#include "storage/DatabaseKeyCheck.h"
#include "storage/MyIdentity.h"
#include "storage/PasswordChangeProgress.h"
#include "storage/PasswordChangeRecovery.h"
#include "storage/Reencryption.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

inline const QByteArray kNewKey = QByteArrayLiteral("Neues Passwort \xC3\xBC 9");

inline QString DataFile(const QString& name) { return Paths::Databases() + u'/' + name; }

// What a file holds: its tables and a digest of its filler rows ("unreadable" when the
// key does not open it). The key derived over the file's salt is kept even where it does
// not open the file: the checks try both keys on many files, a derivation each. With
// byBytes (a backup generation, which no connection holds open while it is read), a file
// without a journal beside it that holds the same bytes as one read before under the key
// holds the same: the power cut checks read the same generations in many states.
inline QString Fingerprint(const QString& path, const QByteArray& key, bool byBytes = false) {
    static QHash<QPair<QByteArray, size_t>, QString> known;  // by key and the bytes' hash
    QPair<QByteArray, size_t> bytes;
    if (byBytes && !QFileInfo::exists(path + QStringLiteral("-journal"))) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) bytes = {key, qHash(file.readAll(), 1) ^ size_t(file.size())};
        if (const auto it = known.constFind(bytes); !bytes.first.isEmpty() && it != known.cend()) return it.value();
    }
    const QByteArray salt = DerivedKeys::FileSalt(path);
    Database db;
    QString digest = QStringLiteral("unreadable");
    if (!salt.isEmpty() && db.OpenDerived(path, DerivedKeys::For(key, salt))) {
        const auto rows = db.Select(QStringLiteral(
            "SELECT (SELECT count(*) FROM sqlite_master), count(*), total(Id), total(length(Text)) FROM Filler"));
        QStringList parts;
        for (int c = 0; !rows.isEmpty() && c < 4; ++c) parts << rows.first().Value(c).toString();
        digest = rows.isEmpty() ? QStringLiteral("no rows") : parts.join(u'/');
    }
    if (!bytes.first.isEmpty()) known.insert(bytes, digest);
    return digest;
}

using Rows = QMap<QString, QString>;

// Of the seven data files, or of one generation of them.
inline Rows Fingerprints(const QByteArray& key, int generation = 0) {
    Rows all;
    for (const QString& name : DatabaseKeyCheck::DataFileNames())
        all.insert(name, generation ? Fingerprint(BackupFilePath(name, generation), key, true)
                                    : Fingerprint(DataFile(name), key));
    return all;
}

// A base folder for the runs: its files, the key they are under, their rows and the rows
// of the three generations made before (index 1 to 3).
struct Template {
    QTemporaryDir dir;
    QByteArray key;
    Rows rows;
    QList<Rows> generations;
};

// Three generations below the current ONDRELO_HOME, under the template's key, each a row
// behind the next, and the live files a row ahead of the newest; the template takes their
// rows. What went wrong, or empty.
inline QString MakeThreeGenerations(Template& t) {
    if (!OpenConnections(t.key)) return QStringLiteral("the files do not open");
    for (int made = 1; made <= 3; ++made) {
        if (!BackupAsAtQuit(true)) return QStringLiteral("backup %1 failed").arg(made);
        for (Database* db : App().AllDatabases())
            if (!db->Exec(QStringLiteral("INSERT INTO Filler (Id, Text) VALUES (?, 'after a backup')"),
                          {-made - 10 * int(t.key == kNewKey)}))
                return db->ErrorMessage();
    }
    for (Database* db : App().AllDatabases()) db->Close();
    t.rows = Fingerprints(t.key);
    t.generations = {Rows()};
    for (int generation = 1; generation <= 3; ++generation) t.generations << Fingerprints(t.key, generation);
    for (const QString& name : DatabaseKeyCheck::DataFileNames()) {
        if (t.rows.value(name).contains(u"unreadable"_qs)) return name + QStringLiteral(" is unreadable");
        for (int generation = 1; generation <= 3; ++generation)
            if (t.rows.value(name) == t.generations.at(generation).value(name))
                return QStringLiteral("%1.backup%2 holds the rows of the file").arg(name).arg(generation);
    }
    return {};
}

// The template's folder made as the base of the runs: the filled files under the built-in
// key and three generations, below it as ONDRELO_HOME (left set). What went wrong, or empty.
inline QString MakeBuiltinKeyTemplate(Template& t) {
    if (!t.dir.isValid()) return QStringLiteral("no folder");
    qputenv("ONDRELO_HOME", t.dir.path().toUtf8());
    if (!MakeFilledFiles()) return QStringLiteral("the files could not be made");
    t.key = BuiltinKey();
    return MakeThreeGenerations(t);
}

// What is wrong with the generations after a change was cut off and the next start ran,
// the data files being under key (empty: nothing). Each opens with that key and holds its
// own rows: the three made before, or, once the forced backup moved them, the forced one
// (the rows of the files) and the two newest of those.
inline QString GenerationsComplaint(const Template& before, const QByteArray& key) {
    QList<Rows> now{Rows()};
    for (int generation = 1; generation <= 3; ++generation) now << Fingerprints(key, generation);
    if (now == before.generations) return {};
    if (now.at(1) == before.rows && now.at(2) == before.generations.at(1) && now.at(3) == before.generations.at(2))
        return {};
    QStringList wrong;
    for (int generation = 1; generation <= 3; ++generation)
        for (auto it = now.at(generation).cbegin(); it != now.at(generation).cend(); ++it)
            if (it.value() != before.generations.at(generation).value(it.key()))
                wrong << QStringLiteral("%1.backup%2: %3").arg(it.key()).arg(generation).arg(it.value());
    return QStringLiteral("the generations are not one set under the files' key: ") + wrong.join(QStringLiteral("; "));
}

// Neither the journal of a change nor that of a rotation of the generations is left.
inline bool NoJournalLeft() {
    const QString folder = PasswordChangeJournal::DefaultFolder();
    return !QFileInfo::exists(PasswordChangeJournal::JournalPath(folder)) && !QFileInfo::exists(folder) &&
           !QFileInfo::exists(Paths::Backups() + QStringLiteral("/Rotation.journal"));
}

// A password change as the program makes it on the files below ONDRELO_HOME: signed in
// with the key in force, its level set and the settings loaded, the forced backup in steps.
// Forward it goes from the built-in key to kNewKey, back the other way.
class ProgramPasswordChange {
public:
    // False when the sign-in fails.
    bool Begin(bool back, int pagesPerStep = 256) {
        if (!OpenConnections(back ? kNewKey : BuiltinKey())) return false;
        App().DataExchange.insert(QStringLiteral("SecurityLevel"),
                                  back ? QStringLiteral("Individual") : QStringLiteral("Standard"));
        if (!MyIdentity::ConfigLoad()) return false;
        m_progress.task = back ? PasswordChangeTask::FactoryDefault : PasswordChangeTask::IndividualPassword;
        m_progress.newKey = back ? BuiltinKey() : kNewKey;
        m_worker = std::make_unique<PasswordChangeWorker>(&m_progress);
        m_worker->SetPagesPerStep(pagesPerStep);
        auto backup = std::make_shared<std::unique_ptr<DatabaseBackupRun>>();
        m_worker->SetForcedBackupSteps([backup, pagesPerStep] {
            if (!*backup) {
                *backup = std::make_unique<DatabaseBackupRun>(true);
                (*backup)->SetPagesPerStep(pagesPerStep);
            }
            return (*backup)->Step();
        });
        return true;
    }
    [[nodiscard]] bool Step() { return m_worker->Step(); }
    const PasswordChangeProgress& Progress() const { return m_progress; }

private:
    PasswordChangeProgress m_progress;
    std::unique_ptr<PasswordChangeWorker> m_worker;
};
