#include "storage/SettingsExchange.h"

#include "platform/BuiltinKey.h"
#include "database/Database.h"
#include "database/DatabaseFileHead.h"
#include "platform/OwnFiles.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"
#include "storage/SecretMasking.h"
#include "texts/SayConfiguration.h"
#include "values/ValueForms.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <filesystem>
#include <optional>

namespace SettingsExchange {
namespace {
std::filesystem::path FsPath(const QString& path) { return std::filesystem::path(QFile::encodeName(path).toStdString()); }

// Writes bytes to path through a temporary file in the same folder that replaces
// path only once everything has been written.
bool WriteWhole(const QString& path, const QByteArray& bytes, QString* error) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = file.errorString();
        return false;
    }
    if (file.write(bytes) != bytes.size()) {
        *error = file.errorString();
        file.cancelWriting();
        return false;
    }
    // Settings and sheets are for their owner only, also where an older file was readable
    // by others.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

bool ReadWhole(const QString& path, QByteArray* bytes, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    *bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return false;
    }
    return true;
}

// The live settings file as it lies on the disk, read through the engine while a read
// transaction keeps every writer out: a whole file, and no descriptor of it opened beside
// the engine (closing one would drop every lock the process holds on the file).
bool ReadSettingsFile(const QString& path, QByteArray* bytes, QString* error) {
    Database db;
    bool ok = db.Open(path, BuiltinKey());
    // A read only: it waits for no writer that merely prepares its change.
    std::optional<ReadGuard> read;
    if (ok) ok = read.emplace(db).Begun();
    if (ok) (void)db.SelectValue(QStringLiteral("SELECT count(*) FROM sqlite_master"), {}, &ok);  // takes the read lock
    if (!ok) {
        *error = QStringLiteral("%1: %2").arg(db.ErrorCode()).arg(db.ErrorMessage());
        return false;
    }
    if (!DatabaseFileHead::ReadAll(db.Handle(), bytes)) {
        *error = QStringLiteral("the file could not be read");
        return false;
    }
    return true;
}

void LogCopyFailure(const QString& operation, const QString& from, const QString& to, const QString& reason) {
    MyLog::Write(QStringLiteral("Error"), operation + QStringLiteral(": cannot copy ") + from +
                                              QStringLiteral(" to ") + to + QStringLiteral(": ") + reason);
}

}  // namespace

bool IsSettingsFile(const QString& path) {
    std::error_code error;
    return std::filesystem::equivalent(FsPath(path), FsPath(MyIdentity::SettingsFile()), error) && !error;
}

bool PassesAuthenticityCheck(const QString& path) {
    Database db;
    if (!db.Open(path, BuiltinKey())) return false;
    bool ok = false;
    const auto rows = db.Select(QStringLiteral("SELECT Value FROM Configuration WHERE Label = ?"),
                                {QString::fromLatin1(MyIdentity::kIdentityLabel)}, &ok);
    return ok && !rows.isEmpty() && rows.first().Value(0).toString() == QLatin1String(MyIdentity::kIdentityValue);
}

bool ExportConfigurationTo(const QString& target) {
    const QString source = MyIdentity::SettingsFile();
    // Never onto the settings file itself or another file of the program's own.
    if (OwnFiles::Contains(target)) {
        MyLog::Write(QStringLiteral("Error"), QStringLiteral("ExportConfiguration: ") + OwnFiles::RefusalText(target));
        return false;
    }
    QByteArray bytes;
    QString reason;
    if (!ReadSettingsFile(source, &bytes, &reason) || !WriteWhole(target, bytes, &reason)) {
        LogCopyFailure(QStringLiteral("ExportConfiguration"), source, target, reason);
        return false;
    }
    return true;
}

ImportOutcome ImportConfigurationFrom(const QString& source) {
    if (source.isEmpty() || !QFile::exists(source)) return ImportOutcome::Missing;
    if (IsSettingsFile(source)) return ImportOutcome::SameFile;
    if (!PassesAuthenticityCheck(source)) return ImportOutcome::NotAuthentic;

    // The copy is checked again where it lies before it replaces the settings file, so
    // that neither a failed copy nor a file changed after the check can take its place.
    const QString target = MyIdentity::SettingsFile();
    const QString incoming = target + QStringLiteral(".import");
    QFile::remove(incoming);
    QByteArray bytes;
    QString reason;
    bool fine = ReadWhole(source, &bytes, &reason) && WriteWhole(incoming, bytes, &reason);
    if (fine && !PassesAuthenticityCheck(incoming)) {
        QFile::remove(incoming);
        return ImportOutcome::NotAuthentic;
    }
    if (fine) {
        std::error_code error;
        std::filesystem::rename(FsPath(incoming), FsPath(target), error);
        if (error) {
            fine = false;
            reason = QString::fromLocal8Bit(error.message().c_str());
        }
    }
    if (!fine) {
        QFile::remove(incoming);
        LogCopyFailure(QStringLiteral("ImportConfiguration"), source, target, reason);
        return ImportOutcome::CopyFailed;
    }
    return MyIdentity::ConfigLoad() ? ImportOutcome::Imported : ImportOutcome::LoadFailed;
}

QString ConfigurationSheetText() {
    const QString end = ValueForms::LineEnd();
    QString text = QString::fromLatin1(kReleaseLine) + end + SayConfiguration::HeadlineConfigurationOverview() + end + end;
    const Dictionary rows = MyIdentity::ConfigRead();
    QStringList labels = rows.keys();
    std::sort(labels.begin(), labels.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    for (const QString& label : labels) {
        text += label + QStringLiteral(": ") + SecretMasking::SettingText(label, rows.value(label).toString()) + end;
    }
    return text;
}

bool SaveConfigurationSheetTo(const QString& path, const QString& text) {
    if (OwnFiles::Contains(path)) {
        MyLog::Write(QStringLiteral("Error"), QStringLiteral("SaveConfigurationSheet: ") + OwnFiles::RefusalText(path));
        return false;
    }
    QString reason;
    if (WriteWhole(path, text.toUtf8(), &reason)) return true;
    MyLog::Write(QStringLiteral("Error"),
                 QStringLiteral("SaveConfigurationSheet: cannot write ") + path + QStringLiteral(": ") + reason);
    return false;
}
}  // namespace SettingsExchange
