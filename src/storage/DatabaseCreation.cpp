#include "storage/DatabaseCreation.h"

#include "platform/Database.h"
#include "platform/DateTimes.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyLog.h"
#include "storage/SampleRecords.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
void RemoveWithCompanions(const QString& path) {
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
}

bool Fail(const QString& fileName, const QString& temporary, int code, const QString& message) {
    RemoveWithCompanions(temporary);
    MyLog::Write(QStringLiteral("Error"), QStringLiteral("CreateDatabase: %1 could not be created. DB engine error... "
                                                         "%2: %3")
                                              .arg(fileName)
                                              .arg(code)
                                              .arg(message));
    return false;
}

// Tables, indexes and sample records in one transaction on the open new file.
bool Build(Database& db, const DatabaseFileSchema& schema) {
    if (!db.Begin()) return false;
    QStringList statements = schema.statements;
    statements += schema.supportIndexes;
    for (const QString& statement : std::as_const(statements)) {
        if (!db.Exec(statement, {})) {
            db.Rollback();
            return false;
        }
    }
    // One creation moment for every date of this file's records.
    const QString moment = SqlDateTimeNow();
    if (!SampleRecords::Insert(db, schema.fileName, moment) || !db.Commit()) {
        db.Rollback();
        return false;
    }
    return true;
}
}  // namespace

bool CreateDatabase(const QString& fileName, const QString& path, const QByteArray& key) {
    const DatabaseFileSchema* schema = DatabaseSchema::Find(fileName);
    if (!schema || path.isEmpty()) return false;

    const QString temporary = path + QStringLiteral(".creating");
    RemoveWithCompanions(temporary);
    {
        Database db;
        // With the salt chosen for the file beforehand: a start derives its key ahead.
        if (!db.OpenNew(temporary, key, path)) return Fail(fileName, temporary, db.ErrorCode(), db.ErrorMessage());
        if (!Build(db, *schema)) {
            const int code = db.ErrorCode();
            const QString message = db.ErrorMessage();
            db.Close();
            return Fail(fileName, temporary, code, message);
        }
        db.Close();
    }
    // rename() replaces an existing file at path in one step.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0)
        return Fail(fileName, temporary, errno, QString::fromLocal8Bit(std::strerror(errno)));

    MyLog::Write(QStringLiteral("Info"), fileName + QStringLiteral(" successfully created."));
    return true;
}
