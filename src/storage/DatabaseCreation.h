#pragma once
// Creation of a missing database file with its tables, indexes and sample records.
#include <QByteArray>
#include <QString>

struct DerivedKey;

// Creates one of the seven database files (fileName as in DatabaseSchema) at path,
// encrypted with key. The file is built under a temporary name next to path and
// renamed into place only when every statement and insert succeeded, so a failure
// leaves no half-made file (and an existing file at path untouched); the failure is
// logged as "Error". On success logs "<fileName> successfully created." ("Info")
// and returns true. A fileName outside the seven returns false and does nothing.
bool CreateDatabase(const QString& fileName, const QString& path, const QByteArray& key);

// The making of a data file cut in two, so that the slow half (the key, the statements and
// the file syncs) can run on a worker thread while the start goes on: BuildDatabase makes
// the file under its temporary name and logs nothing; PutBuiltDatabase, on the thread that
// owns the log, puts it in place and logs as CreateDatabase does.
struct DatabaseBuild {
    bool built = false;
    int code = 0;     // the engine's error, when not built
    QString message;
};
// The temporary name a data file is built under, beside path.
QString DatabaseBuildPath(const QString& path);
// Builds fileName's file under DatabaseBuildPath(path) with the key given as derived
// (the file takes its salt). Any thread.
DatabaseBuild BuildDatabase(const QString& fileName, const QString& path, const DerivedKey& key);
// Renames a built file into place and logs "<fileName> successfully created."; a failed
// build is logged as "Error" and its temporary file removed.
bool PutBuiltDatabase(const QString& fileName, const QString& path, const DatabaseBuild& build);
