#include "storage/MyLog.h"

#include "platform/Paths.h"
#include "platform/ProgramLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <cerrno>

namespace MyLog {
namespace {
QMutex& WriteLock() {
    static QMutex mutex;
    return mutex;
}

std::function<void(const QString&)>& ShowHandler() {
    static std::function<void(const QString&)> handler;
    return handler;
}

QString Now() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

const char* FileName(int index) {
    switch (index) {
    case 1: return "AppLog1.dat";
    case 2: return "AppLog2.dat";
    case 3: return "AppLog3.dat";
    default: return "AppLog.dat";
    }
}

bool AppendLine(const QString& path, const QString& line, QIODevice::OpenMode mode) {
    QFile file(path);
    if (!file.open(mode)) return false;
    const QByteArray bytes = (line + u'\n').toUtf8();
    const bool fine = file.write(bytes) == bytes.size();
    file.close();
    return fine;
}
}  // namespace

// The transport and the database stack lie below this log and write their few lines through it.
[[maybe_unused]] const bool kProgramLogInstalled = [] {
    ProgramLog::SetWriter([](const QString& type, const QString& message) { Write(type, message); });
    return true;
}();

QString LogFilePath(int index) { return Paths::System() + u'/' + QString::fromLatin1(FileName(index)); }

void SetShowHandler(std::function<void(const QString&)> handler) { ShowHandler() = std::move(handler); }

void Show(const QString& message) {
    if (ShowHandler()) ShowHandler()(message);
}

bool Write(const QString& type, const QString& message, bool show) {
    {
        QMutexLocker lock(&WriteLock());
        const QString line = Now() + QStringLiteral(" | ") + type + QStringLiteral(" | ") + message;
        if (!AppendLine(LogFilePath(0), line, QIODevice::Append | QIODevice::WriteOnly)) return false;
    }
    if (show && ShowHandler()) ShowHandler()(message);
    return true;
}

bool Rotate() {
    QMutexLocker lock(&WriteLock());
    bool folderCreated = false;
    QDir base(Paths::Base());
    if (!QDir(Paths::System()).exists()) {
        base.mkpath(QStringLiteral("System"));
        folderCreated = true;
    }
    const QString current = LogFilePath(0);
    if (!QFile::exists(current)) {
        const QString line = Now() + QStringLiteral(" | Info | MyLog.Rotate: Just created this log file") +
                             (folderCreated ? QStringLiteral(" (and ./System folder).") : QStringLiteral("."));
        // Another start may make the file at the same moment; then that one is used.
        if (!AppendLine(current, line, QIODevice::WriteOnly | QIODevice::NewOnly) && !QFile::exists(current))
            return false;
    }
    for (int index = 1; index <= 3; ++index) {
        const QString path = LogFilePath(index);
        if (QFile::exists(path)) continue;
        if (!AppendLine(path, Now() + QStringLiteral(" | Info | MyLog.Rotate: Just created this log file."),
                        QIODevice::WriteOnly | QIODevice::NewOnly) &&
            !QFile::exists(path))
            return false;
    }
    if (QFileInfo(current).size() > kRotateAboveBytes) {
        // Each step needs the one before: a generation is only moved onto a free name.
        QString failed;
        if (QFile::exists(LogFilePath(3)) && !QFile::remove(LogFilePath(3)))
            failed = QStringLiteral("removing AppLog3.dat");
        for (int index = 2; failed.isEmpty() && index >= 0; --index) {
            if (!QFile::exists(LogFilePath(index))) continue;
            if (!QFile::rename(LogFilePath(index), LogFilePath(index + 1)))
                failed = QStringLiteral("renaming %1 to %2")
                             .arg(QString::fromLatin1(FileName(index)), QString::fromLatin1(FileName(index + 1)));
        }
        if (!failed.isEmpty()) {
            // The current log (wherever the shift stopped) keeps taking lines.
            AppendLine(current,
                       Now() + QStringLiteral(" | Error | MyLog.Rotate: The log files could not be rotated (") +
                           failed + QStringLiteral(" failed); the current log is kept."),
                       QIODevice::Append | QIODevice::WriteOnly);
            return false;
        }
        if (!AppendLine(current, Now() + QStringLiteral(" | Info | MyLog.Rotate: Just created this log file."),
                        QIODevice::WriteOnly | QIODevice::NewOnly))
            return false;
    }
    return true;
}

std::unique_ptr<QFile> OpenLogFile(int index, int* errorCode) {
    auto file = std::make_unique<QFile>(LogFilePath(index));
    if (!file->open(QIODevice::ReadOnly | QIODevice::Text)) {
        if (errorCode) *errorCode = file->exists() ? EACCES : ENOENT;
        return nullptr;
    }
    if (errorCode) *errorCode = 0;
    return file;
}
}  // namespace MyLog
