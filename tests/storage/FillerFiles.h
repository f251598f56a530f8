#pragma once
// The base folder of the kill tests of the storage: the settings and the seven database
// files under the built-in key, each with a table of filler rows (many in the profiles
// file) so that a copy or a re-key takes many steps and a kill can land anywhere.
#include "platform/BuiltinKey.h"
#include "database/Database.h"
#include "platform/Paths.h"
#include "settings/AppState.h"
#include "storage/DatabaseCreation.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyIdentity.h"

#include <QDir>

// Makes the files below the current ONDRELO_HOME.
inline bool MakeFilledFiles() {
    if (!QDir().mkpath(Paths::Backups()) || !MyIdentity::DatabaseCreate() || !QDir().mkpath(Paths::Databases()))
        return false;
    for (const DatabaseFileSchema& file : DatabaseSchema::Files()) {
        const QString path = DatabaseSchema::FilePath(file.fileName);
        if (!CreateDatabase(file.fileName, path, BuiltinKey())) return false;
        Database db;
        if (!db.Open(path, BuiltinKey()) || !db.Exec(QStringLiteral("CREATE TABLE Filler (Id INTEGER, Text TEXT)")) ||
            !db.Begin())
            return false;
        const int rows = file.fileName == u"UserProfiles.db" ? 1500 : 150;
        for (int i = 0; i < rows; ++i)
            if (!db.Exec(QStringLiteral("INSERT INTO Filler (Id, Text) VALUES (?, ?)"),
                         {i, QString(200 + i % 50, QChar(u'a' + i % 26))}))
                return false;
        if (!db.Commit()) return false;
    }
    return true;
}

// Opens the application's seven connections on those files, as the start-up does.
inline bool OpenConnections(const QByteArray& key) {
    for (const DatabaseFileSchema& file : DatabaseSchema::Files())
        if (!DatabaseSchema::Connection(file).Open(DatabaseSchema::FilePath(file.fileName), key)) return false;
    App().DatabaseKey = key;
    App().ConfigDetails.insert(QStringLiteral("DatabaseBackupInterval"), 2);
    return true;
}
