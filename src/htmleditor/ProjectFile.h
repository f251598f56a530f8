#pragma once
// Project files: a page document stored as an encrypted SQLite database with the
// tables PageSettings (one row, the thirteen page settings) and Document (one row per
// element, the 63 element keys; NULL where the element has no such key). Every column
// is VARCHAR and every value text ("True"/"False" for Booleans).
//
// The files are encrypted with one fixed project key, the same in every installation
// so that projects can be exchanged. It protects nothing: every project file is
// untrusted input, checked completely before it replaces a page.
#include <QByteArray>
#include <QString>
#include <QVariantMap>

class Database;

namespace ProjectFile {

// The project key, handed to the engine as bytes. Never shown or logged.
QByteArray ProjectKey();

// Why an operation failed: the engine's code and message where the engine failed
// (engine true), otherwise what was wrong with the file.
struct Failure {
    bool engine = false;
    int code = 0;
    QString message;
};

// The log line of a failure: "<function>: DB engine error... <code>: <message>", or
// "<function>: <message>" for a file that opened but holds no sound page.
QString LogLine(const QString& function, const Failure& failure);

// Writes the page into a new database built in a temporary file beside path, then
// renamed over it. On failure the temporary file is removed, a file at path stays as
// it was, and failure says why. A path among the program's own files (OwnFiles) is
// refused before anything is written.
bool Save(const QString& path, const QVariantMap& page, Failure* failure,
          const QByteArray& key = ProjectKey());

// Opens the file with the key (the first read proves it).
bool Open(Database& db, const QString& path, Failure* failure, const QByteArray& key = ProjectKey());

// Reads and checks the page of an open project database: exactly one PageSettings row;
// "TotalPageElements" a whole number N and Document IDs exactly 1 … N; every "Type" one
// of the eight kinds. Only the known column names are read (other columns are ignored);
// NULL means the key is absent; page settings and keys of the element's kind that the
// file lacks take their initial values, so the page can always be generated. Every
// value comes back as text. On failure page is untouched.
bool Read(Database& db, QVariantMap* page, Failure* failure);

// Open and Read.
bool Load(const QString& path, QVariantMap* page, Failure* failure);

}  // namespace ProjectFile
