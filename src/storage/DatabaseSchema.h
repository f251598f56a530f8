#pragma once
// The seven database files of Workspace/Databases: their names, the connection of
// the application object that holds each one, and the statements that create their
// tables and indexes (executed exactly as written, in this order).
#include "settings/AppState.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct DatabaseFileSchema {
    QString fileName;               // "UserProfiles.db", ...
    Database AppState::*connection;  // &AppState::DBUserProfiles, ...
    QStringList tables;             // table names in creation order
    QStringList statements;         // CREATE TABLE / CREATE INDEX statements in order
    // Indexes of our own beyond those statements, so that the start-up's maintenance reads
    // only what it needs, and tables and triggers of our own; made with the file and added
    // to files made before them.
    QStringList supportIndexes;     // CREATE INDEX / TABLE / TRIGGER IF NOT EXISTS statements
};

namespace DatabaseSchema {
// All seven files in the order in which the start-up creates missing ones:
// MailingLanguages, MailArchive, MailingLists, MailingTemplates, UserProfiles,
// Scheduler, Security.
const QList<DatabaseFileSchema>& Files();
// The schema of one file, or nullptr when the name is not one of the seven.
const DatabaseFileSchema* Find(const QString& fileName);
// Workspace/Databases/<fileName>.
QString FilePath(const QString& fileName);
// The application's connection to the file (the file name must be one of the seven).
Database& Connection(const DatabaseFileSchema& file);
// Whether the file has the table (a support table is missing from a file made before
// it until it is needed); none when that could not be read.
std::optional<bool> HasTable(Database& db, const QString& name);
// Adds the file's support indexes and tables that it lacks (files made before they
// existed). Returns false with the engine's error kept in db when one cannot be made;
// the number of indexes added goes to added.
bool EnsureSupportIndexes(Database& db, const DatabaseFileSchema& file, int* added = nullptr);
// The same for one of them, by its name (an open transaction takes it in); false when the
// file's schema names none such or it cannot be made.
bool EnsureSupportTable(Database& db, const DatabaseFileSchema& file, const QString& name);
// The same with the outcome logged: an addition as "<file>: N index(es) for <purpose>
// added.", a failure as a warning of who with the engine's error.
bool CompleteSupportIndexes(Database& db, const DatabaseFileSchema& file, const QString& who, const QString& purpose);
}  // namespace DatabaseSchema
