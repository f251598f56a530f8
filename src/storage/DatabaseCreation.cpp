#include "storage/DatabaseCreation.h"

#include "database/Database.h"
#include "platform/DateTimes.h"
#include "database/DerivedKeys.h"
#include "storage/DatabaseSchema.h"
#include "storage/LeftJournal.h"
#include "storage/MyLog.h"
#include "storage/SampleRecords.h"

#include <sqlite3.h>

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
    MyLog::Write(QStringLiteral("Error"), QStringLiteral("CreateDatabase: %1 could not be created. ").arg(fileName) +
                                              EngineErrorText({code, message}));
    return false;
}

// Tables, indexes and sample records in one transaction on the open new file.
bool Build(Database& db, const DatabaseFileSchema& schema) {
    TransactionGuard transaction(db);
    if (!transaction.Begun()) return false;
    QStringList statements = schema.statements;
    statements += schema.supportIndexes;
    for (const QString& statement : std::as_const(statements))
        if (!db.Exec(statement, {})) return false;
    // One creation moment for every date of this file's records.
    const QString moment = SqlDateTimeNow();
    return SampleRecords::Insert(db, schema.fileName, moment) && transaction.Commit();
}
}  // namespace

QString DatabaseBuildPath(const QString& path) { return path + QStringLiteral(".creating"); }

namespace {
// Fills the new file that db has open and closes it.
DatabaseBuild BuildOpen(Database& db, const DatabaseFileSchema& schema) {
    DatabaseBuild build;
    build.built = Build(db, schema);
    if (!build.built) {
        build.code = db.ErrorCode();
        build.message = db.ErrorMessage();
    }
    db.Close();
    return build;
}

DatabaseBuild OpenFailed(const Database& db) { return {false, db.ErrorCode(), db.ErrorMessage()}; }
}  // namespace

DatabaseBuild BuildDatabase(const QString& fileName, const QString& path, const DerivedKey& key) {
    const DatabaseFileSchema* schema = DatabaseSchema::Find(fileName);
    if (!schema || path.isEmpty()) return {false, SQLITE_MISUSE, QStringLiteral("not a data file")};
    const QString temporary = DatabaseBuildPath(path);
    RemoveWithCompanions(temporary);
    Database db;
    if (!db.OpenDerived(temporary, key, true)) return OpenFailed(db);
    return BuildOpen(db, *schema);
}

bool PutBuiltDatabase(const QString& fileName, const QString& path, const DatabaseBuild& build) {
    const QString temporary = DatabaseBuildPath(path);
    if (!build.built) return Fail(fileName, temporary, build.code, build.message);
    // A journal left at the name belongs to a file that is gone: the new file's first
    // read would play it back onto the new pages.
    if (!LeftJournal::SetAsideBefore(path, QStringLiteral("CreateDatabase")))
        return Fail(fileName, temporary, SQLITE_CANTOPEN, QStringLiteral("a journal left beside it is in the way"));
    // rename() replaces an existing file at path in one step.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0)
        return Fail(fileName, temporary, errno, QString::fromLocal8Bit(std::strerror(errno)));

    MyLog::Write(QStringLiteral("Info"), fileName + QStringLiteral(" successfully created."));
    return true;
}

bool CreateDatabase(const QString& fileName, const QString& path, const QByteArray& key) {
    const DatabaseFileSchema* schema = DatabaseSchema::Find(fileName);
    if (!schema || path.isEmpty()) return false;

    const QString temporary = DatabaseBuildPath(path);
    RemoveWithCompanions(temporary);
    Database db;
    // With the salt chosen for the file beforehand: a start derives its key ahead.
    const DatabaseBuild build = db.OpenNew(temporary, key, path) ? BuildOpen(db, *schema) : OpenFailed(db);
    return PutBuiltDatabase(fileName, path, build);
}
