#pragma once
// Backups of the seven database files in Workspace/Databases/Backups, three
// generations each: "<file>.backup1" (newest) to "<file>.backup3" (oldest).
#include <QDateTime>
#include <QString>

// Runs a backup when one is due ("DatabaseBackupInterval" days since
// "LastDatabaseBackup"; 1 → 1, 2 → 7, 3 → 14, 4 → 30 days, other non-zero values 0
// days) or when forced; "DatabaseBackupInterval" 0 (or unreadable) switches backups
// off, forced or not. Each file is analysed, compacted and copied through the
// backup API into a temporary file; only when all seven copies exist are the
// generations rotated. Then "LastDatabaseBackup" becomes the start time, the
// settings are saved silently and "Internal database backup successfully
// completed." is logged. Returns true when a backup was made. A failed copy leaves
// every generation as it was, logs an "Error" line and returns false.
bool BackupDatabases(bool forced);
// The same with the current time given (for the due test at its boundary).
bool BackupDatabasesAt(bool forced, const QDateTime& now);

// Workspace/Databases/Backups/<fileName>.backup<generation> (generation 1..3).
QString BackupFilePath(const QString& fileName, int generation);
