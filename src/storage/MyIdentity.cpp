#include "storage/MyIdentity.h"

#include "settings/DefaultConfiguration.h"
#include "platform/BuiltinKey.h"
#include "platform/FileSync.h"
#include "platform/Localized.h"
#include "platform/Paths.h"
#include "storage/CommandTokenSecret.h"
#include "storage/DatabaseKeyCheck.h"
#include "storage/LeftJournal.h"
#include "storage/MyLog.h"
#include "storage/SecretStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QTemporaryFile>
#include <QtConcurrent/QtConcurrentRun>

#include <sqlite3.h>

#include <filesystem>
#include <functional>

namespace MyIdentity {
namespace {
// Why a save stored nothing, in words for the user (the log has the engine's line).
ONDR_SAY(MyIdentity, SaySettingsNotRead,
         "The settings file was in use by another program when the software started, so nothing is saved over it "
         "before the software is started again.")
ONDR_SAY(MyIdentity, SaySecretsUnavailable, "The protected data file that keeps the mail passwords is not open.")
ONDR_SAY(MyIdentity, SayDiskFull, "The disk is full.")
ONDR_SAY(MyIdentity, SayDiskError, "The disk reported an error while the settings were written.")
ONDR_SAY(MyIdentity, SayNotWritable,
         "The settings file cannot be written: it, or its folder, is write-protected or cannot be opened.")
ONDR_SAY(MyIdentity, SayFileInUse, "Another program holds the settings file.")
ONDR_SAY(MyIdentity, SayFileDamaged, "The settings file is damaged, or it is not a settings file of this software.")
ONDR_SAY(MyIdentity, SayNoMemory, "There was not enough memory.")
ONDR_SAY(MyIdentity, SayEngineError, "The database engine reported an error.")

// Set in App().DataExchange while the stored settings could not be read because another
// program held the file.
constexpr const char* kSettingsNotRead = "SettingsFileInUse";

// Where an operation's log entries go: into the log at once, or kept for the GUI thread
// when the operation runs on a worker.
using LogSink = std::function<void(const QString& type, const QString& message, bool show)>;
void ToLog(const QString& type, const QString& message, bool show) { MyLog::Write(type, message, show); }

// The engine's codes for what the checks before an open find.
constexpr int kGenericError = 1;
constexpr int kCorrupt = 11;
constexpr int kNotADatabase = 26;

// "<operation>: DB engine error... <code>: <message>", logged and shown; the failure is
// kept in *why as well, when given.
void LogEngineFailure(const char* operation, const EngineFailure& failure, const LogSink& log,
                      EngineFailure* why = nullptr) {
    if (why) *why = failure;
    log(QStringLiteral("Error"), QString::fromLatin1(operation) + QStringLiteral(": ") + EngineErrorText(failure), true);
}
void LogEngineError(const char* operation, const Database& db, const LogSink& log = ToLog, EngineFailure* why = nullptr) {
    LogEngineFailure(operation, db.LastFailure(), log, why);
}

bool OpenSettings(Database& db, const char* operation, const LogSink& log = ToLog, EngineFailure* why = nullptr) {
    // A damaged file is never opened for writing: it is left exactly as it is.
    const QString damage = DatabaseKeyCheck::DamageWithoutKey(SettingsFile());
    if (!damage.isEmpty()) {
        LogEngineFailure(operation, {kNotADatabase, damage}, log, why);
        return false;
    }
    if (DatabaseKeyCheck::OpenWhenFree(db, SettingsFile(), BuiltinKey())) {
        const QString complaint = DatabaseKeyCheck::CheckOpenDatabase(db, {QStringLiteral("Configuration")});
        if (complaint.isEmpty()) return true;
        db.Close();
        // In the engine's own words where it has them.
        const EngineFailure error = complaint.startsWith(QStringLiteral("the table Configuration is missing"))
                                        ? EngineFailure{kGenericError, QStringLiteral("no such table: Configuration")}
                                        : EngineFailure{kCorrupt, complaint};
        LogEngineFailure(operation, error, log, why);
        return false;
    }
    LogEngineError(operation, db, log, why);
    return false;
}

// Selects every row of the table into `rows`; false (with the engine's error kept in db)
// when the table cannot be read.
bool ReadRows(Database& db, Dictionary& rows) {
    bool ok = false;
    const auto result = db.Select(QStringLiteral("SELECT * FROM Configuration"), {}, &ok);
    if (!ok) return false;
    for (const DatabaseRow& row : result) {
        if (!row.Has(QStringLiteral("Label")) || !row.Has(QStringLiteral("Value"))) continue;
        rows.insert(row.Text(QStringLiteral("Label")), QVariant(row.Text(QStringLiteral("Value"))));
    }
    return true;
}

// The settings table as a connection names it: its own, or the settings file attached to
// the data file's connection under this alias (a fixed word).
const QString kOwnTable = QStringLiteral("Configuration");
const QString kAttachedAlias = QStringLiteral("settings");
const QString kAttachedTable = QStringLiteral("settings.Configuration");

// Writes the identity row and one row per key of `settings` into table (one of the two
// names above); the caller holds the transaction. Returns the number of rows written, or
// -1 on failure.
int InsertRows(Database& db, const Dictionary& settings, const QString& table = kOwnTable) {
    const QString insert = QStringLiteral("INSERT INTO %1 (Label, Value) VALUES (?, ?)").arg(table);
    const QString identity = QString::fromLatin1(kIdentityLabel);
    if (!db.Exec(insert, {identity, QString::fromLatin1(kIdentityValue)})) return -1;
    int written = 1;
    for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
        // The identity row is always this program's, whatever the dictionary holds.
        if (it.key() == identity) continue;
        if (!db.Exec(insert, {it.key(), ValueText(it.value())})) return -1;
        ++written;
    }
    return written;
}

// A settings file made before command tokens existed (or an imported one without a
// secret) lacks the secret: the one in memory is kept, else a new one is made, and only
// that row is stored at once, so that the links sent from now on stay valid. Under a
// system password the secret is kept in Security.db; while that file cannot be read,
// nothing is made, so that a secret stored there is never replaced.
void StoreCommandTokenSecretWhenMissing(const Dictionary& storedRows) {
    const QString key = QString::fromLatin1(CommandTokenSecret::kKey);
    const bool stored = !storedRows.value(key).toString().trimmed().isEmpty();
    if (stored && CommandTokenSecret::HasSecret(App().ConfigDetails)) return;
    bool fine = false;
    if (SecretStore::KeptInDataFile()) {
        Dictionary kept;
        if (!SecretStore::ReadFromDataFile(&kept)) return;
        if (CommandTokenSecret::HasSecret(kept)) return;
        CommandTokenSecret::GiveSecretWhenMissing(App().ConfigDetails);
        fine = SecretStore::WriteToDataFile(App().ConfigDetails);
    } else {
        CommandTokenSecret::GiveSecretWhenMissing(App().ConfigDetails);
        Database db;
        fine = OpenSettings(db, "MyIdentity.ConfigLoad") &&
               db.Exec(QStringLiteral("INSERT OR REPLACE INTO Configuration (Label, Value) VALUES (?, ?)"),
                       {key, App().ConfigDetails.value(key).toString()});
    }
    if (!fine)
        MyLog::Write(QStringLiteral("Error"),
                     QStringLiteral("MyIdentity.ConfigLoad: the secret of the command tokens could not be stored."));
}

bool ReplaceFile(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
    return !error;
}
}  // namespace

QString SettingsFile() { return Paths::System() + QStringLiteral("/AppSettings.db"); }

DatabaseKeyCheck::FileCheck SettingsFileCheck() {
    return DatabaseKeyCheck::CheckFile(SettingsFile(), BuiltinKey(), {QStringLiteral("Configuration")});
}

QString SettingsFileDamage() {
    const DatabaseKeyCheck::FileCheck check = SettingsFileCheck();
    return check.state == DatabaseKeyCheck::FileCheck::State::Missing || check.Good() ? QString() : check.reason;
}

bool StoredAlike(const Dictionary& a, const Dictionary& b) {
    const auto covered = [](const Dictionary& from, const Dictionary& other) {
        for (auto it = from.cbegin(); it != from.cend(); ++it)
            if (ValueText(it.value()) != ValueText(other.value(it.key()))) return false;
        return true;
    };
    return covered(a, b) && covered(b, a);
}

QString ValueText(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return QString();
    switch (value.typeId()) {
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short: return QString::number(value.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UShort: return QString::number(value.toULongLong());
    default: return value.toString();
    }
}

qint64 ValueInteger(const QVariant& value) {
    if (value.typeId() == QMetaType::Bool) return value.toBool() ? 1 : 0;
    if (value.typeId() == QMetaType::QString) return value.toString().trimmed().toLongLong();
    return value.toLongLong();
}

Dictionary SettingsForNewFile() {
    // A new installation gets the secret that keys its command tokens with its settings.
    CommandTokenSecret::GiveSecretWhenMissing(App().ConfigDetails);
    return App().ConfigDetails;
}

SettingsBuild BuildSettingsFile(const QString& target, const Dictionary& settings, const QByteArray& key) {
    // Built in a file of its own and put in place only when every statement succeeded,
    // so that a failure never leaves a half-filled settings file behind.
    SettingsBuild build;
    const LogSink keep = [&build](const QString& type, const QString& message, bool show) {
        build.log.append({type, message, show});
    };
    const QString folder = QFileInfo(target).path();
    QDir().mkpath(folder);
    // A name of its own, so that no other process can be building in the same file.
    {
        QTemporaryFile claim(target + QStringLiteral(".XXXXXX.new"));
        claim.setAutoRemove(false);
        if (!claim.open()) {
            keep(QStringLiteral("Error"),
                 QStringLiteral("MyIdentity.DatabaseCreate: cannot create a file in ") + folder +
                     QStringLiteral(": ") + claim.errorString(),
                 true);
            return build;
        }
        build.building = claim.fileName();
    }
    Database db;
    if (!db.OpenNew(build.building, key, target)) {
        LogEngineError("MyIdentity.DatabaseCreate", db, keep);
        return build;
    }
    build.built = db.Exec(QStringLiteral("CREATE TABLE Configuration (Label VARCHAR PRIMARY KEY, Value VARCHAR)"));
    if (build.built) {
        TransactionGuard unit(db);
        build.built = unit.Begun() && InsertRows(db, settings) >= 0 && unit.Commit();
    }
    if (!build.built) LogEngineError("MyIdentity.DatabaseCreate", db, keep);
    return build;
}

void DiscardSettingsBuild(const SettingsBuild& build) {
    if (build.building.isEmpty()) return;
    QFile::remove(build.building);
    QFile::remove(build.building + QStringLiteral("-journal"));
}

bool PutSettingsFile(const SettingsBuild& build) {
    WriteLogEntries(build.log);
    const QString target = SettingsFile();
    bool fine = build.built;
    // A journal left at the name belongs to a settings file that is gone: the new file's
    // first read would play it back onto the new pages.
    if (fine && !LeftJournal::SetAsideBefore(target, QStringLiteral("MyIdentity.DatabaseCreate"))) fine = false;
    if (fine && !ReplaceFile(build.building, target)) {
        MyLog::Write(QStringLiteral("Error"),
                     QStringLiteral("MyIdentity.DatabaseCreate: cannot put the new settings file in place."), true);
        fine = false;
    }
    if (!fine) {
        DiscardSettingsBuild(build);
        return false;
    }
    MyLog::Write(QStringLiteral("Info"), QStringLiteral("AppSettings.db successfully created."));
    return true;
}

bool DatabaseCreate() {
    const Dictionary settings = SettingsForNewFile();
    return PutSettingsFile(BuildSettingsFile(SettingsFile(), settings, BuiltinKey()));
}

bool ConfigLoad() {
    // A save aside still under way holds settings newer than the file's: read after it.
    WaitForSaveAside();
    Database db;
    if (!OpenSettings(db, "MyIdentity.ConfigLoad")) {
        // Settings that another program held are unknown: saving the ones in memory
        // would replace them with the defaults once the file is free again.
        if (DatabaseKeyCheck::InUse(db)) App().DataExchange.insert(QString::fromLatin1(kSettingsNotRead), true);
        return false;
    }
    App().DataExchange.remove(QString::fromLatin1(kSettingsNotRead));
    Dictionary rows;
    if (!ReadRows(db, rows)) {
        LogEngineError("MyIdentity.ConfigLoad", db);
        return false;
    }
    db.Close();
    // Merge: keys without a row keep their value in memory.
    for (auto it = rows.cbegin(); it != rows.cend(); ++it) App().ConfigDetails.insert(it.key(), it.value());
    // The secrets kept under the data key join them (and any in the wrong place move).
    SecretStore::AfterSettingsLoaded(rows);
    MyLog::Write(QStringLiteral("Info"), QStringLiteral("Software configuration loaded successfully."));
    StoreCommandTokenSecretWhenMissing(rows);
    return true;
}

namespace {
// The failures of a save that are not the engine's own, with codes of their own beside
// the engine's (whose primary codes stay below 256): the reason in words follows them.
constexpr int kSettingsNotReadFailure = 0x10000;
constexpr int kSecretsUnavailableFailure = 0x10001;

// Whether the settings may be saved over the file; logged when not (shown unless silent
// or the caller tells of the failure itself).
bool SettingsMayBeSaved(bool silent, bool shown, EngineFailure* why) {
    if (!App().DataExchange.value(QString::fromLatin1(kSettingsNotRead)).toBool()) return true;
    if (why) *why = {kSettingsNotReadFailure, QStringLiteral("the settings file was in use when it was loaded")};
    MyLog::Write(QStringLiteral("Error"),
                 QStringLiteral("MyIdentity.ConfigSave: The settings file was in use when the settings were "
                                "loaded; nothing is saved over it before the software is started again."),
                 !silent && shown);
    return false;
}

// Replaces the stored settings in table (in the caller's transaction): the number of rows
// written, or -1 on failure.
int ReplaceRows(Database& db, const Dictionary& settings, const QString& table) {
    if (!db.Exec(QStringLiteral("DELETE FROM %1").arg(table), {})) return -1;
    return InsertRows(db, settings, table);
}

// The settings alone into the settings file, in one transaction: the rows written, or -1
// (logged; the stored settings stay as they were).
int StoreInSettingsFile(Database& file, const Dictionary& settings, const LogSink& log, EngineFailure* why) {
    int written = -1;
    {
        TransactionGuard unit(file);  // rolled back unless committed
        if (unit.Begun()) {
            written = ReplaceRows(file, settings, kOwnTable);
            if (written >= 0 && !unit.Commit()) written = -1;
        }
    }
    if (written < 0) LogEngineError("MyIdentity.ConfigSave", file, log, why);
    return written;
}

// The secrets that settings holds empty, from where they are stored (the settings file's
// table on its connection first, then Security.db on data), in the caller's transaction on
// data: into settings and kept.
bool TakeStoredSecrets(Database& data, Database& settingsFile, const QString& table, Dictionary& settings,
                       Dictionary* kept) {
    Dictionary inDataFile;
    if (!SecretStore::ReadRows(data, &inDataFile)) return false;
    for (const QString& key : SecretStore::SecretKeys()) {
        if (!ValueText(settings.value(key)).isEmpty()) continue;
        bool ok = false;
        QString stored =
            settingsFile.SelectValue(QStringLiteral("SELECT Value FROM %1 WHERE Label = ?").arg(table), {key}, &ok)
                .toString();
        if (!ok) return false;
        if (stored.isEmpty()) stored = ValueText(inDataFile.value(key));
        if (stored.isEmpty()) continue;
        settings.insert(key, stored);
        if (kept) kept->insert(key, stored);
    }
    return true;
}

// Under a system password: the secrets into Security.db and the settings, holding them
// empty, into the settings file, in one transaction of a connection of Security.db's own
// with the settings file attached, so that the engine commits both files together (its
// commit of several files) or neither. The rows written, or -1 (logged; both files stay as
// they were).
int StoreWithSecrets(Database& file, const SettingsToSave& save, const LogSink& log, EngineFailure* why,
                     Dictionary* kept) {
    Database data;
    const bool opened = save.secretsDerivedKey.IsValid() ? data.OpenDerived(save.secretsFile, save.secretsDerivedKey)
                                                         : data.Open(save.secretsFile, save.secretsKey);
    if (!opened) {
        LogEngineError("MyIdentity.ConfigSave", data, log, why);
        return -1;
    }
    // A copy into Security.db alone commits that file alone: with the settings file attached,
    // the transaction would span both (a super-journal that a put-back change leaves unnamed).
    const bool attached = save.secretsPlace != SecretsPlace::DataFileToo;
    if (attached && !data.Attach(file, kAttachedAlias)) {
        LogEngineError("MyIdentity.ConfigSave", data, log, why);
        return -1;
    }
    int written = -1;
    EngineFailure failure;
    {
        TransactionGuard unit(data);
        Dictionary settings = save.settings;
        if (unit.Begun() && (!save.keepStoredSecrets ||
                             TakeStoredSecrets(data, attached ? data : file, attached ? kAttachedTable : kOwnTable,
                                               settings, kept))) {
            switch (save.secretsPlace) {
            case SecretsPlace::DataFile:
                if (SecretStore::WriteRows(data, settings))
                    written = ReplaceRows(data, SecretStore::WithoutSecrets(settings), kAttachedTable);
                break;
            case SecretsPlace::DataFileToo: written = SecretStore::WriteRows(data, settings) ? 0 : -1; break;
            case SecretsPlace::SettingsFile:
                if (SecretStore::WriteRows(data, Dictionary()))  // none kept there
                    written = ReplaceRows(data, settings, kAttachedTable);
                break;
            }
        }
        if (written >= 0 && !unit.Commit()) written = -1;
        // The failed call's own error, kept for the log before the rollback.
        failure = data.UnitFailure();
    }  // rolled back here unless committed, before the detach
    if (attached) (void)data.Detach(kAttachedAlias);  // the connection closes next, which lets go of it too
    data.Close();
    if (written < 0) {
        LogEngineFailure("MyIdentity.ConfigSave", failure, log, why);
        return written;
    }
    // Written alone, Security.db's commit lasts only once its journal's removal is on the
    // disk with its folder (a commit over both files ends with the engine's sync of it).
    if (!attached && !FileSync::SyncFolder(QFileInfo(save.secretsFile).absolutePath())) {
        if (why) *why = {SQLITE_IOERR_DIR_FSYNC, QStringLiteral("the folder could not be written to the disk")};
        log(QStringLiteral("Error"),
            QStringLiteral("MyIdentity.ConfigSave: the folder of Security.db could not be written to the disk."), true);
        return -1;
    }
    return written;
}

// What follows a save whose rows are committed, on the settings file's own connection:
// its compaction, its folder's sync and the line of success.
bool AfterStored(Database& file, int written, bool silent, const LogSink& log, EngineFailure* why) {
    // Compacting is housekeeping: the settings are already stored. Its failure is told
    // as its own, after the save's line.
    const bool compacted = file.Exec(QStringLiteral("VACUUM"));
    const EngineFailure compaction = file.LastFailure();
    file.Close();
    // The journal's removal, which makes the commit last, is on the disk only with the
    // folder's entries: without it a power cut may bring the journal back and, with it,
    // the settings as they were.
    if (!FileSync::SyncFolder(QFileInfo(SettingsFile()).absolutePath())) {
        if (why) *why = {SQLITE_IOERR_DIR_FSYNC, QStringLiteral("the folder could not be written to the disk")};
        log(QStringLiteral("Error"),
            QStringLiteral("MyIdentity.ConfigSave: the settings file's folder could not be written to the disk."), true);
        return false;
    }
    if (!silent) log(QStringLiteral("Info"), SavedMessage(written), false);
    if (!compacted)
        log(QStringLiteral("Warning"),
            QStringLiteral("MyIdentity.ConfigSave: the settings are saved; compacting the settings file afterwards "
                           "failed: ") +
                EngineErrorText(compaction),
            false);
    return true;
}

void LogSecretsNotStored(bool shown, EngineFailure* why) {
    if (why) *why = {kSecretsUnavailableFailure, QStringLiteral("Security.db is not open")};
    MyLog::Write(QStringLiteral("Error"),
                 QStringLiteral("MyIdentity.ConfigSave: the mail passwords could not be stored in Security.db."), shown);
}

// The log entries of a save whose failure its caller tells: written without the error window.
QList<LogEntry> Unshown(QList<LogEntry> entries) {
    for (LogEntry& entry : entries) entry.show = false;
    return entries;
}

// What a save stores, taken as the settings stand now (with move: a move of the secrets
// there). A save aside still under way holds settings taken before: the save that takes
// these writes after it (on the worker behind it, or on this thread once it has waited for
// it), so that the files end with the last.
std::optional<SettingsToSave> TakeSettings(bool silent, bool shown, EngineFailure* why,
                                           std::optional<SecretsPlace> move = std::nullopt) {
    if (!SettingsMayBeSaved(silent, shown, why)) return std::nullopt;
    SettingsToSave save;
    save.settings = App().ConfigDetails;
    if (move || SecretStore::KeptInDataFile()) {
        const Database& data = App().DBSecurity;
        if (!data.IsOpen()) {
            LogSecretsNotStored(shown, why);
            return std::nullopt;
        }
        save.secretsFile = data.DatabaseFile();
        save.secretsKey = data.EncryptionKey();
        save.secretsDerivedKey = data.FileKey();
        save.secretsPlace = move.value_or(SecretsPlace::DataFile);
        save.keepStoredSecrets = move.has_value();
    }
    return save;
}

// The save aside under way, if any (touched on the GUI thread only).
QFuture<QList<LogEntry>>& SaveUnderWay() {
    static QFuture<QList<LogEntry>> future;
    return future;
}
}  // namespace

QString SavedMessage(int records) {
    return QStringLiteral("Software configuration saved successfully (") + QString::number(records) +
           QStringLiteral(" records).");
}

namespace {
// The save on this thread (shown: a failure's log lines in the error window).
SaveResult SaveNow(bool silent, bool shown) {
    EngineFailure why;
    SaveResult result;
    WaitForSaveAside();
    if (const std::optional<SettingsToSave> save = TakeSettings(silent, shown, &why)) {
        const QList<LogEntry> entries = SaveSettings(*save, silent, &result.saved, &why);
        WriteLogEntries(shown ? entries : Unshown(entries));
    }
    if (!result.saved) result.reason = SaveFailureReason(why);
    return result;
}
}  // namespace

bool ConfigSave(bool silent) { return SaveNow(silent, true).saved; }

QList<LogEntry> SaveSettings(const SettingsToSave& save, bool silent, bool* saved, EngineFailure* why,
                             Dictionary* kept) {
    QList<LogEntry> entries;
    const LogSink keep = [&entries](const QString& type, const QString& message, bool show) {
        entries.append({type, message, show});
    };
    Database file;
    bool stored = OpenSettings(file, "MyIdentity.ConfigSave", keep, why);
    if (stored) {
        const bool withSecrets = !save.secretsFile.isEmpty();
        const int written = withSecrets ? StoreWithSecrets(file, save, keep, why, kept)
                                        : StoreInSettingsFile(file, save.settings, keep, why);
        // A copy of the secrets into Security.db alone left the settings file as it was.
        const bool settingsWritten = !withSecrets || save.secretsPlace != SecretsPlace::DataFileToo;
        stored = written >= 0 && (!settingsWritten || AfterStored(file, written, silent, keep, why));
    }
    if (saved) *saved = stored;
    return entries;
}

SaveResult ConfigSaveTelling(bool silent) { return SaveNow(silent, false); }

namespace {
// Begins a save aside in the one order of them (shown: a failure's log lines go to the
// error window); empty, with why, when nothing was begun.
std::optional<OrderedSave> BeginSaveAside(bool silent, bool shown, const std::shared_ptr<EngineFailure>& why,
                                          std::optional<SecretsPlace> move = std::nullopt) {
    const std::optional<SettingsToSave> save = TakeSettings(silent, shown, why.get(), move);
    if (!save) return std::nullopt;
    auto saved = std::make_shared<bool>(false);
    auto kept = std::make_shared<Dictionary>();
    // A save aside begun before this one and still being written (the update search's stamp,
    // then that of the search its window runs) is waited for on the worker, never here, where
    // the window would stand while the disk syncs: this one is written after it, and its end
    // is told after that one's.
    SaveUnderWay() = QtConcurrent::run([earlier = SaveUnderWay(), save = *save, silent, saved, why, kept]() mutable {
        if (earlier.isValid()) earlier.waitForFinished();
        return SaveSettings(save, silent, saved.get(), why.get(), kept.get());
    });
    return OrderedSave{SaveUnderWay(), saved, kept};
}

// The save aside of both forms (shown: a failure's log lines in the error window). False
// when nothing was begun, with why in *notBegun when given.
bool SaveAside(bool silent, bool shown, QObject* context, std::function<void(const SaveResult& result)> ended,
               QString* notBegun = nullptr) {
    auto why = std::make_shared<EngineFailure>();
    const std::optional<OrderedSave> save = BeginSaveAside(silent, shown, why);
    if (!save) {
        if (notBegun) *notBegun = SaveFailureReason(*why);
        return false;
    }
    auto* watcher = new QFutureWatcher<QList<LogEntry>>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context,
                     [watcher, saved = save->saved, why, shown, ended = std::move(ended)] {
                         WriteLogEntries(shown ? watcher->result() : Unshown(watcher->result()));
                         watcher->deleteLater();
                         if (ended) ended({*saved, *saved ? QString() : SaveFailureReason(*why)});
                     });
    watcher->setFuture(save->future);
    return true;
}
}  // namespace

std::optional<OrderedSave> BeginOrderedSaveAside(bool silent) {
    return BeginSaveAside(silent, true, std::make_shared<EngineFailure>());
}

std::optional<OrderedSave> BeginSecretsMoveAside(SecretsPlace place) {
    return BeginSaveAside(true, true, std::make_shared<EngineFailure>(), place);
}

bool ConfigSaveAside(bool silent, QObject* context, std::function<void(bool saved)> ended) {
    return SaveAside(silent, true, context, [ended = std::move(ended)](const SaveResult& result) {
        if (ended) ended(result.saved);
    });
}

bool ConfigSaveAsideTelling(bool silent, QObject* context, std::function<void(const SaveResult& result)> ended,
                            QString* notBegun) {
    return SaveAside(silent, false, context, std::move(ended), notBegun);
}

QString SaveFailureReason(const EngineFailure& failure) {
    switch (failure.code) {
    case kSettingsNotReadFailure: return SaySettingsNotRead();
    case kSecretsUnavailableFailure: return SaySecretsUnavailable();
    default: break;
    }
    switch (failure.code & 0xff) {
    case SQLITE_FULL: return SayDiskFull();
    case SQLITE_IOERR: return SayDiskError();
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH: return SayNotWritable();
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return SayFileInUse();
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return SayFileDamaged();
    case SQLITE_NOMEM: return SayNoMemory();
    default: return SayEngineError();
    }
}

void WaitForSaveAside() {
    if (SaveUnderWay().isValid()) SaveUnderWay().waitForFinished();
}

bool SaveAsideUnderWay() { return SaveUnderWay().isValid() && !SaveUnderWay().isFinished(); }

QFuture<void> SaveAside() { return QFuture<void>(SaveUnderWay()); }

void WriteLogEntries(const QList<LogEntry>& entries) {
    for (const LogEntry& entry : entries) MyLog::Write(entry.type, entry.message, entry.show);
}

bool ConfigReset() {
    {
        Database db;
        if (!OpenSettings(db, "MyIdentity.ConfigReset")) return false;
    }
    // The save empties and refills the table in one transaction, so a failed reset
    // leaves the stored settings, and those in memory, as they were.
    const Dictionary previous = App().ConfigDetails;
    Dictionary fresh = BuildConfiguration();
    // The secret outlives a reset: the links already sent stay valid.
    CommandTokenSecret::KeepSecret(previous, fresh);
    fresh.insert(QString::fromLatin1(kIdentityLabel), QString::fromLatin1(kIdentityValue));
    App().ConfigDetails = fresh;
    if (!ConfigSave(false)) {
        App().ConfigDetails = previous;
        return false;
    }
    MyLog::Write(QStringLiteral("Info"), QStringLiteral("Software configuration has been set back to factory defaults."));
    return true;
}

Dictionary ConfigRead() {
    WaitForSaveAside();
    Dictionary rows;
    Database db;
    if (!OpenSettings(db, "MyIdentity.ConfigRead")) return rows;
    if (!ReadRows(db, rows)) {
        LogEngineError("MyIdentity.ConfigRead", db);
        return Dictionary();
    }
    return rows;
}
}  // namespace MyIdentity
