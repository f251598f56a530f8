#pragma once
// The seven database files of Workspace/Databases: their names, the connection of
// the application object that holds each one, and the statements that create their
// tables and indexes (executed exactly as written, in this order).
#include "settings/AppState.h"

#include <QList>
#include <QString>
#include <QStringList>

struct DatabaseFileSchema {
    QString fileName;               // "UserProfiles.db", ...
    Database AppState::*connection;  // &AppState::DBUserProfiles, ...
    QStringList tables;             // table names in creation order
    QStringList statements;         // CREATE TABLE / CREATE INDEX statements in order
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
}  // namespace DatabaseSchema
