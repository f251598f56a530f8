#include "database/EngineFailure.h"

#include <sqlite3.h>

EngineFailure EngineFailureOf(sqlite3* db, int rc) {
    if (db) {
        const int own = sqlite3_extended_errcode(db);
        if (own != SQLITE_OK && (own & 0xff) == (rc & 0xff)) return {own, QString::fromUtf8(sqlite3_errmsg(db))};
    }
    return {rc, QString::fromUtf8(sqlite3_errstr(rc))};
}

QString EngineErrorText(const EngineFailure& failure) {
    return QStringLiteral("DB engine error... %1: %2").arg(QString::number(failure.code), failure.message);
}
