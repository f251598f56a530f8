#include "storage/SecretStore.h"

#include "settings/Settings.h"

#include "storage/MyIdentity.h"
#include "storage/MyLog.h"

namespace SecretStore {
namespace {
const QString kPrefix = QStringLiteral("Secret.");

Database& DataFile() { return App().DBSecurity; }

void LogEngineError(const QString& operation, const Database& db) {
    MyLog::Write(QStringLiteral("Error"), operation + QStringLiteral(": ") + EngineErrorText(db.LastFailure()));
}

bool DeleteAll(Database& db) {
    for (const QString& key : SecretKeys())
        if (!db.Exec(QStringLiteral("DELETE FROM Security WHERE Identifier = ?"), {kPrefix + key})) return false;
    return true;
}
}  // namespace

const QStringList& SecretKeys() {
    static const QStringList keys{QStringLiteral("POPPassword"), QStringLiteral("SMTPPassword"),
                                  QStringLiteral("CommandTokenSecret")};
    return keys;
}

bool KeptInDataFile() {
    return App().DataExchange.value(QStringLiteral("SecurityLevel")).toString() == u"Individual";
}

Dictionary WithoutSecrets(const Dictionary& settings) {
    Dictionary out = settings;
    for (const QString& key : SecretKeys())
        if (out.contains(key)) out.insert(key, QString());
    return out;
}

bool ReadFromDataFile(Dictionary* secrets) {
    secrets->clear();
    Database& db = DataFile();
    return db.IsOpen() && ReadRows(db, secrets);
}

bool ReadRows(Database& db, Dictionary* secrets) {
    secrets->clear();
    for (const QString& key : SecretKeys()) {
        bool ok = false;
        const auto rows =
            db.Select(QStringLiteral("SELECT Contents FROM Security WHERE Identifier = ?"), {kPrefix + key}, &ok);
        if (!ok) return false;
        if (!rows.isEmpty()) secrets->insert(key, rows.first().Value(0).toString());
    }
    return true;
}

bool WriteRows(Database& db, const Dictionary& settings) {
    if (!DeleteAll(db)) return false;
    for (const QString& key : SecretKeys()) {
        const QString value = MyIdentity::ValueText(settings.value(key));
        if (value.isEmpty()) continue;
        if (!db.Exec(QStringLiteral("INSERT INTO Security (Identifier, Contents) VALUES (?, ?)"), {kPrefix + key, value}))
            return false;
    }
    return true;
}

bool WriteToDataFile(const Dictionary& settings) {
    Database& db = DataFile();
    if (!db.IsOpen()) {
        MyLog::Write(QStringLiteral("Error"),
                     QStringLiteral("SecretStore: the secrets cannot be stored; Security.db is not connected."));
        return false;
    }
    TransactionGuard unit(db);  // rolled back unless committed, after the log
    if (unit.Begun() && WriteRows(db, settings) && unit.Commit()) return true;
    LogEngineError(QStringLiteral("SecretStore.Write"), db);
    return false;
}

bool ClearDataFile() {
    Database& db = DataFile();
    if (!db.IsOpen()) return false;
    TransactionGuard unit(db);
    if (unit.Begun() && DeleteAll(db) && unit.Commit()) return true;
    LogEngineError(QStringLiteral("SecretStore.Clear"), db);
    return false;
}

bool AfterSettingsLoaded(const Dictionary& storedRows) {
    Dictionary kept;
    if (!ReadFromDataFile(&kept)) kept.clear();
    bool inSettings = false;
    for (const QString& key : SecretKeys()) {
        if (!storedRows.value(key).toString().isEmpty())
            inSettings = true;  // a value in the settings file is the newer one
        else if (kept.contains(key))
            Settings::Set(key, kept.value(key));
    }
    if (KeptInDataFile()) return inSettings ? MoveSecretsToDataFile() : true;
    return kept.isEmpty() ? true : MoveSecretsToSettings();
}

void LogMoveFailed(bool toDataFile) {
    MyLog::Write(QStringLiteral("Error"),
                 toDataFile ? QStringLiteral("SecretStore: the secrets could not be moved to Security.db.")
                            : QStringLiteral("SecretStore: the secrets could not be moved to the settings file."));
}

bool MoveSecretsToDataFile() {
    // The save writes the secrets to the data file and empties them in the settings file
    // in one transaction over both.
    if (MyIdentity::ConfigSave(true)) return true;
    LogMoveFailed(true);
    return false;
}

bool MoveSecretsToSettings() {
    if (MyIdentity::ConfigSave(true) && ClearDataFile()) return true;
    LogMoveFailed(false);
    return false;
}

bool EmptyInSettingsFile() {
    const Dictionary stored = MyIdentity::ConfigRead();
    bool held = false;
    for (const QString& key : SecretKeys()) held = held || !MyIdentity::ValueText(stored.value(key)).isEmpty();
    if (!held) return true;
    MyIdentity::SettingsToSave save;
    save.settings = WithoutSecrets(stored);
    bool saved = false;
    MyIdentity::WriteLogEntries(MyIdentity::SaveSettings(save, true, &saved));
    if (!saved)
        MyLog::Write(QStringLiteral("Error"),
                     QStringLiteral("SecretStore: the secrets kept in Security.db could not be emptied in the settings "
                                    "file."));
    return saved;
}
}  // namespace SecretStore
