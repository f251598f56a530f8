#pragma once
// What the files hold of the settings and the secrets, read from the files themselves.
#include "platform/BuiltinKey.h"
#include "database/Database.h"
#include "settings/AppState.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyIdentity.h"

// The rows of the settings file as stored, read with the built-in key.
inline Dictionary StoredSettings() {
    Dictionary rows;
    Database db;
    if (!db.Open(MyIdentity::SettingsFile(), BuiltinKey())) return rows;
    for (const DatabaseRow& row : db.Select(QStringLiteral("SELECT Label, Value FROM Configuration")))
        rows.insert(row.Text(QStringLiteral("Label")), row.Text(QStringLiteral("Value")));
    return rows;
}

// The secret rows of Security.db ("Secret.<name>"), read with the key given.
inline Dictionary SecretRows(const QByteArray& key) {
    Dictionary rows;
    Database db;
    if (!db.Open(DatabaseSchema::FilePath(QStringLiteral("Security.db")), key)) return rows;
    for (const DatabaseRow& row :
         db.Select(QStringLiteral("SELECT Identifier, Contents FROM Security WHERE Identifier LIKE 'Secret.%'")))
        rows.insert(row.Text(QStringLiteral("Identifier")), row.Text(QStringLiteral("Contents")));
    return rows;
}
