#include "startup/StartupTasks.h"

#include "settings/AppState.h"
#include "platform/BuiltinKey.h"
#include "database/JournalPlayback.h"
#include "platform/Paths.h"
#include "storage/ArchiveMaintenance.h"
#include "storage/DamagedFiles.h"
#include "storage/DatabaseCreation.h"
#include "storage/DatabaseKeyCheck.h"
#include "storage/DatabaseSchema.h"
#include "storage/LeftJournal.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"
#include "startup/FirstStartFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace StartupTasks {
namespace {
void LogInfo(const QString& message) { MyLog::Write(QStringLiteral("Info"), message); }

void LogFolderCreation(const QString& relative) {
    LogInfo(QStringLiteral("The folder ./Workspace/%1/ does not exist; creating a new one.").arg(relative));
}
}  // namespace

const QStringList& WorkFolders() {
    static const QStringList folders{
        QStringLiteral("NewMailing"),     QStringLiteral("NewTemplate"),     QStringLiteral("NewScheduledMailing"),
        QStringLiteral("CurrentArchive"), QStringLiteral("CurrentTemplate"), QStringLiteral("CurrentScheduledMailing"),
        QStringLiteral("ActiveMailing")};
    return folders;
}

void EmptyFolder(const QString& path) {
    QDir dir(path);
    const QFileInfoList items =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& item : items) {
        if (item.isDir() && !item.isSymLink())
            QDir(item.absoluteFilePath()).removeRecursively();
        else
            QFile::remove(item.absoluteFilePath());
    }
}

void PrepareWorkFolders() {
    QDir root(Paths::Workspace());
    for (const QString& folder : WorkFolders()) {
        const QString attachments = folder + QStringLiteral("/Attachments");
        if (!root.exists(folder) || !root.exists(attachments)) {
            LogFolderCreation(attachments);
            root.mkpath(attachments);
        } else {
            EmptyFolder(root.filePath(attachments));
        }
    }
    if (!root.exists(QStringLiteral("Temporary"))) {
        LogFolderCreation(QStringLiteral("Temporary"));
        root.mkpath(QStringLiteral("Temporary"));
    } else {
        EmptyFolder(root.filePath(QStringLiteral("Temporary")));
    }
    for (const QString& folder : {QStringLiteral("Databases"), QStringLiteral("Databases/Backups")}) {
        if (root.exists(folder)) continue;
        LogFolderCreation(folder);
        root.mkpath(folder);
    }
}

KeyChoice ChooseDatabaseKey(const std::function<QByteArray()>& signIn) {
    AppState& app = App();
    app.DatabaseKey = BuiltinKey();
    const DatabaseKeyCheck::Decision decision = DatabaseKeyCheck::DecideStartupKey();
    // A damaged Security.db is said so; no password could ever open it.
    if (!decision.securityDamage.isEmpty()) {
        DamagedFiles::LogDatabase(QStringLiteral("App.StartupTasks"), QStringLiteral("Security.db"),
                                  decision.securityDamage);
        app.DataExchange.insert(QStringLiteral("DamagedFileLogged"), QStringLiteral("Security.db"));
    }
    if (!decision.needsPassword) {
        if (QFileInfo::exists(DatabaseSchema::FilePath(QStringLiteral("Security.db"))))
            app.DataExchange.insert(QStringLiteral("SecurityLevel"), QStringLiteral("Standard"));
        return KeyChoice::Standard;
    }
    // The sign-in window tries the password on the file that decides: Security.db,
    // or, when that is lost, a data file that is still under the password.
    app.DBSecurity.Close();
    app.DBSecurity.SetDatabaseFile(decision.probeFile);
    const QByteArray password = signIn ? signIn() : QByteArray();
    // A password that Security.db refused while a data file took it: Security.db is
    // damaged (all seven share one key), and is named as at the standard level.
    const bool securityRefused = !password.isEmpty() && !decision.otherProbeFile.isEmpty() &&
                                 app.DBSecurity.DatabaseFile() == decision.otherProbeFile;
    app.DBSecurity.Close();
    if (password.isEmpty()) {
        app.DataExchange.insert(QStringLiteral("ForcedQuit"), true);
        return KeyChoice::Abandoned;
    }
    if (securityRefused) {
        DamagedFiles::LogDatabase(QStringLiteral("App.StartupTasks"), QStringLiteral("Security.db"),
                                  DatabaseKeyCheck::OtherKeyReason(decision.securityRefusal));
        app.DataExchange.insert(QStringLiteral("DamagedFileLogged"), QStringLiteral("Security.db"));
    }
    app.DatabaseKey = password;
    app.DataExchange.insert(QStringLiteral("SecurityLevel"), QStringLiteral("Individual"));
    return KeyChoice::Individual;
}

void CreateMissingDatabases() {
    AppState& app = App();
    for (const DatabaseFileSchema& file : DatabaseSchema::Files()) {
        const QString path = DatabaseSchema::FilePath(file.fileName);
        if (QFileInfo::exists(path)) continue;
        LogInfo(QStringLiteral("Database %1 does not exist; creating a new one.").arg(file.fileName));
        // A first start has built it aside already, under the key in force.
        if (const std::optional<DatabaseBuild> built = FirstStartFiles::Take(path, app.DatabaseKey))
            PutBuiltDatabase(file.fileName, path, *built);
        else
            CreateDatabase(file.fileName, path, app.DatabaseKey);
        // Whatever the creation's outcome, the level is known from here on: a file made
        // now is made with the key in force, which is the built-in one unless the
        // sign-in gave a password.
        if (file.fileName == u"Security.db" &&
            app.DataExchange.value(QStringLiteral("SecurityLevel")).toString() != u"Individual")
            app.DataExchange.insert(QStringLiteral("SecurityLevel"), QStringLiteral("Standard"));
    }
    // Builds for files that were there after all (put back by a recovery) are dropped.
    FirstStartFiles::DropRest();
}

void RollBackLeftJournals() {
    // The settings file too: its journal is met by the settings' first load, which reads only.
    QList<std::pair<QString, QByteArray>> files;
    for (const DatabaseFileSchema& file : DatabaseSchema::Files())
        files.append({DatabaseSchema::FilePath(file.fileName), App().DatabaseKey});
    files.append({MyIdentity::SettingsFile(), BuiltinKey()});
    for (const auto& [path, key] : files) {
        const QString journal = LeftJournal::JournalOf(path);
        if (QFileInfo(journal).size() <= 0 || !DatabaseKeyCheck::DamageWithoutKey(path).isEmpty()) continue;
        const QString fileName = QFileInfo(path).fileName();
        // The first read of the open puts the old pages back and removes the journal; a
        // file that does not open is named by the connection step that follows. A journal
        // that goes meanwhile may be another process's, whose transaction just ended:
        // only the engine knows that it played one back.
        const int playedBack = JournalPlayback::PlaybacksOf(journal);
        Database db;
        if (!db.Open(path, key)) continue;
        if (JournalPlayback::PlaybacksOf(journal) > playedBack)
            LogInfo(QStringLiteral("Database %1: a write that was cut off has been rolled back.").arg(fileName));
        else if (QFileInfo::exists(journal) && LeftJournal::SettleAfterOpen(db))
            LogInfo(QStringLiteral("Database %1: the journal of a write that was cut off before it changed the file "
                                   "has been removed.")
                        .arg(fileName));
    }
}

void CompleteProfileIndexes() {
    const QString path = DatabaseSchema::FilePath(QStringLiteral("UserProfiles.db"));
    if (!QFileInfo::exists(path) || !DatabaseKeyCheck::DamageWithoutKey(path).isEmpty()) return;
    Database db;
    if (db.Open(path, App().DatabaseKey))
        DatabaseSchema::CompleteSupportIndexes(db, *DatabaseSchema::Find(QStringLiteral("UserProfiles.db")),
                                               QStringLiteral("App.StartupTasks"), QStringLiteral("the address look-ups"));
}

void RemoveUnfinishedFiles() {
    // QTemporaryFile makes the settings file's name from letters and digits.
    static const QRegularExpression settingsBuild(
        QStringLiteral("^AppSettings\\.db\\.[A-Za-z0-9]+\\.new(-journal)?$"));
    const auto removeMatching = [](const QString& folder, const auto& matches) {
        const QFileInfoList items = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QFileInfo& item : items) {
            if (!matches(item.fileName())) continue;
            if (QFile::remove(item.absoluteFilePath()))
                LogInfo(QStringLiteral("Removed %1, left by a start that was cut off.").arg(item.fileName()));
        }
    };
    removeMatching(Paths::System(), [](const QString& name) { return settingsBuild.match(name).hasMatch(); });
    removeMatching(Paths::Databases(), [](const QString& name) {
        const QString creating = QStringLiteral(".creating");
        const QString base = name.endsWith(QStringLiteral("-journal")) ? name.chopped(8) : name;
        if (!base.endsWith(creating)) return false;
        return DatabaseSchema::Find(base.chopped(creating.size())) != nullptr;
    });
}

bool ConnectDatabases() {
    AppState& app = App();
    for (const DatabaseFileSchema& file : DatabaseSchema::Files()) {
        Database& db = DatabaseSchema::Connection(file);
        db.Close();
        db.SetDatabaseFile(DatabaseSchema::FilePath(file.fileName));
        db.SetEncryptionKey(app.DatabaseKey);
    }
    QString failedFile;
    QString reason;
    bool inUse = false;
    int connected = 0;
    for (const DatabaseFileSchema& file : DatabaseSchema::Files()) {
        Database& db = DatabaseSchema::Connection(file);
        // A damaged file is not even opened, so nothing can be written into it.
        reason = DatabaseKeyCheck::DamageWithoutKey(db.DatabaseFile());
        if (reason.isEmpty() && !DatabaseKeyCheck::OpenWhenFree(db, [&db] { return db.Connect(); })) {
            reason = EngineErrorText(db.LastFailure());
            inUse = DatabaseKeyCheck::InUse(db);
            // The files before it opened with this very key.
            if (db.ErrorCode() == 26 && connected > 0) reason = DatabaseKeyCheck::OtherKeyReason(reason);
        } else if (reason.isEmpty()) {
            reason = DatabaseKeyCheck::CheckOpenDatabase(db, file.tables);
            inUse = !reason.isEmpty() && DatabaseKeyCheck::InUse(db);
        }
        if (reason.isEmpty()) ++connected;
        if (!reason.isEmpty()) {
            failedFile = file.fileName;
            break;
        }
    }
    if (failedFile.isEmpty()) {
        app.DataExchange.remove(QStringLiteral("UnusableDatabase"));
        app.DataExchange.remove(QStringLiteral("UnusableDatabaseInUse"));
        app.DataExchange.remove(QStringLiteral("UnusableDatabaseReason"));
        LogInfo(QStringLiteral("Successfully connected to all internal databases."));
        EnsureArchiveIndexes(app.DBMailArchive);
        return true;
    }
    // Never work on a half-opened set of databases.
    for (Database* db : app.AllDatabases()) db->Close();
    // The start page says the data cannot be used; a file named once in this start's log
    // (the key choice names a damaged Security.db) is not named again.
    app.DataExchange.insert(QStringLiteral("UnusableDatabase"), failedFile);
    app.DataExchange.insert(QStringLiteral("UnusableDatabaseReason"), reason);
    // A file held by another program all the while is in use, not damaged: the user is
    // told to close that program, never to restore the file.
    if (inUse)
        app.DataExchange.insert(QStringLiteral("UnusableDatabaseInUse"), true);
    else
        app.DataExchange.remove(QStringLiteral("UnusableDatabaseInUse"));
    if (inUse)
        DamagedFiles::LogInUse(QStringLiteral("App.StartupTasks"), failedFile, reason);
    else if (app.DataExchange.value(QStringLiteral("DamagedFileLogged")).toString() != failedFile)
        DamagedFiles::LogDatabase(QStringLiteral("App.StartupTasks"), failedFile, reason);
    const QString line = QStringLiteral("App.StartupTasks: Connection to the internal databases failed.");
    MyLog::Write(QStringLiteral("Error"), line);
    MyLog::Show(line + QStringLiteral("\n\n") +
                (inUse ? DamagedFiles::DatabaseInUseNote(failedFile, reason)
                       : DamagedFiles::DatabaseNote(failedFile, reason)));
    return false;
}
}  // namespace StartupTasks
