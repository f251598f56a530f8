#pragma once
// Creation of a missing database file with its tables, indexes and sample records.
#include <QByteArray>
#include <QString>

// Creates one of the seven database files (fileName as in DatabaseSchema) at path,
// encrypted with key. The file is built under a temporary name next to path and
// renamed into place only when every statement and insert succeeded, so a failure
// leaves no half-made file (and an existing file at path untouched); the failure is
// logged as "Error". On success logs "<fileName> successfully created." ("Info")
// and returns true. A fileName outside the seven returns false and does nothing.
bool CreateDatabase(const QString& fileName, const QString& path, const QByteArray& key);
