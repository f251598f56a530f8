/*
 * Runs a query and hands its rows to a callback while the statement stands on them. SelectEach and
 * SelectEachOf get a checked statement from PreparedQuery, bind and step it, then pass it to
 * Finished, which finalizes it and reports the outcome. The cursor owns nothing and reads columns
 * straight from that statement. SharedTexts sits on top of it and saves decoding texts that
 * repeat.
 */
#include "database/DatabaseRows.h"

#include <cstring>

#include <sqlite3.h>

// Binds one value as every statement of a connection does (Database.cpp).
void DatabaseBindValue(sqlite3_stmt* stmt, int index, const QVariant& value);

// Both engine calls convert a number to UTF-8 text first, so their order does not matter. A NULL
// column gives a null pointer and 0 bytes, hence a null QString.
QString DatabaseCursor::Text(int column) const {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column)),
                             sqlite3_column_bytes(m_statement, column));
}

QByteArrayView DatabaseCursor::Utf8(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return QByteArrayView(text, text ? sqlite3_column_bytes(m_statement, column) : 0);
}

QString SharedTexts::Text(const DatabaseCursor& row, int column) {
    const QByteArrayView utf8 = row.Utf8(column);
    if (utf8.isEmpty()) return row.Text(column);  // empty as the cursor gives it
    // Two texts that fall into the same slot push each other out. That costs a new decoding but
    // never gives a wrong text, as the bytes are compared too.
    Slot& slot = m_slots[qHash(utf8) % kSlots];
    if (!slot.text.isNull() && QByteArrayView(slot.utf8) == utf8) return slot.text;
    // The slot keeps its memory for the next text it remembers.
    slot.utf8.resize(utf8.size());
    std::memcpy(slot.utf8.data(), utf8.data(), size_t(utf8.size()));
    slot.text = QString::fromUtf8(utf8);
    return slot.text;
}

bool DatabaseCursor::IsNull(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }

bool DatabaseCursor::IsText(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_TEXT; }

int DatabaseCursor::ColumnCount() const { return sqlite3_column_count(m_statement); }

QVariant DatabaseCursor::Value(int column) const {
    // The type is read before any value: SQLite leaves it undefined once a call has converted the
    // column.
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(m_statement, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(m_statement, column));
    case SQLITE_BLOB:
        // A zero-length blob comes as a null pointer with 0 bytes and gives an empty QByteArray,
        // while SQL NULL gives an invalid QVariant.
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(m_statement, column)),
                                   sqlite3_column_bytes(m_statement, column)));
    case SQLITE_NULL: return QVariant();
    default: return QVariant(Text(column));
    }
}

namespace {
bool Failed(QString* error, const QString& message) {
    if (error) *error = message.isEmpty() ? QStringLiteral("unknown database error") : message;
    return false;
}

// The query prepared on the connection, with room for this many parameters; null (with
// the error) when it cannot be.
sqlite3_stmt* PreparedQuery(Database& db, const QString& sql, qsizetype parameters, QString* error) {
    sqlite3* handle = db.Handle();
    if (!handle) {
        Failed(error, QStringLiteral("the database is not open"));
        return nullptr;
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const bool inTransaction = db.EngineInTransaction();
    const int rc = sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &statement, nullptr);
    // Text with no statement in it, such as a lone comment, prepares with SQLITE_OK and a null
    // statement, so the engine has no message for it.
    if (rc != SQLITE_OK || !statement) {
        if (rc != SQLITE_OK) db.NoteFailedCall(rc, inTransaction);
        Failed(error, rc != SQLITE_OK ? db.ErrorMessage() : QStringLiteral("not an SQL statement"));
        sqlite3_finalize(statement);
        return nullptr;
    }
    if (!db.ClearWay(!sqlite3_stmt_readonly(statement))) {
        Failed(error, db.ErrorMessage());
        sqlite3_finalize(statement);
        return nullptr;
    }
    // SQLite treats an unbound parameter as NULL without an error, so the numbers must match: two
    // ? and one value fail with "statement expects 2 parameters, 1 given".
    if (sqlite3_bind_parameter_count(statement) != parameters) {
        Failed(error, QStringLiteral("statement expects %1 parameters, %2 given")
                          .arg(sqlite3_bind_parameter_count(statement))
                          .arg(parameters));
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

// Ends a query whose last step gave rc (inTransaction: whether the engine held a
// transaction as the query began); a failure becomes the connection's error.
bool Finished(Database& db, sqlite3_stmt* statement, int rc, bool inTransaction, QString* error) {
    if (rc != SQLITE_DONE) db.NoteFailedCall(rc, inTransaction);
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE || Failed(error, db.ErrorMessage());
}
}  // namespace

bool SelectEach(Database& db, const QString& sql, const QVariantList& params,
                const std::function<void(const DatabaseCursor&)>& each, QString* error) {
    sqlite3_stmt* statement = PreparedQuery(db, sql, params.size(), error);
    if (!statement) return false;
    for (int i = 0; i < params.size(); ++i) DatabaseBindValue(statement, i + 1, params.at(i));
    const DatabaseCursor cursor(statement);
    // Read before the first step, because a failing step can roll the transaction back.
    const bool inTransaction = db.EngineInTransaction();
    // Rows handed over before a step fails are not taken back: each may have run although the
    // result is false.
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) each(cursor);
    return Finished(db, statement, rc, inTransaction, error);
}

bool SelectEachOf(Database& db, const QString& sql, const std::vector<qint64>& keys,
                  const std::function<void(const DatabaseCursor&)>& each, QString* error) {
    sqlite3_stmt* statement = PreparedQuery(db, sql, 1, error);
    if (!statement) return false;
    const DatabaseCursor cursor(statement);
    const bool inTransaction = db.EngineInTransaction();
    // With no keys the loop does not run and this value makes the call succeed, though the query
    // was still prepared and checked.
    int rc = SQLITE_DONE;
    for (const qint64 key : keys) {
        sqlite3_bind_int64(statement, 1, key);
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) each(cursor);
        if (rc != SQLITE_DONE) break;
        // SQLite refuses to bind a statement that was stepped and not reset, so without this the
        // second key would not be taken.
        sqlite3_reset(statement);
    }
    return Finished(db, statement, rc, inTransaction, error);
}
