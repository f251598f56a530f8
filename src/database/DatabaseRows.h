#pragma once
// Reading a long result row by row (a list of 100,000 profiles): each row is handed over
// while the statement stands on it and read only as far as the reader asks, instead of
// a copy of every row and every value first. Values are bound as Database binds them.
#include "database/Database.h"

#include <QByteArrayView>

#include <array>
#include <functional>
#include <vector>

// The current row of a query that SelectEach runs. Valid only inside the call that hands it over.
class DatabaseCursor {
public:
    // The column as text (a number as its decimal form, NULL as an empty text).
    QString Text(int column) const;
    // The same as the engine holds it, in UTF-8; valid until the cursor moves on.
    QByteArrayView Utf8(int column) const;
    // The column as Database::Select gives it.
    QVariant Value(int column) const;
    // Whether the column is NULL, or holds a text; and the number of columns.
    bool IsNull(int column) const;
    bool IsText(int column) const;
    int ColumnCount() const;

private:
    friend bool SelectEach(Database&, const QString&, const QVariantList&,
                           const std::function<void(const DatabaseCursor&)>&, QString*);
    friend bool SelectEachOf(Database&, const QString&, const std::vector<qint64>&,
                             const std::function<void(const DatabaseCursor&)>&, QString*);
    explicit DatabaseCursor(sqlite3_stmt* statement) : m_statement(statement) {}
    sqlite3_stmt* m_statement;
};

// Texts that repeat from row to row of a long result (first names, dates of an import,
// the same subscriptions) shared by the rows instead of made anew for each: a text met
// again while it is still remembered is the same text. Remembers a few hundred.
class SharedTexts {
public:
    QString Text(const DatabaseCursor& row, int column);

private:
    struct Slot {
        QByteArray utf8;
        QString text;
    };
    static constexpr size_t kSlots = 512;
    std::array<Slot, kSlots> m_slots;
};

// Runs one query with bound parameters and hands its rows one after another to each.
// False when it failed; error then holds the engine's message.
bool SelectEach(Database& db, const QString& sql, const QVariantList& params,
                const std::function<void(const DatabaseCursor&)>& each, QString* error);

// Runs one query with one parameter once for each key, in their order, prepared once, and
// hands the rows of every run to each. A query "... WHERE rowid = ?" reads each row straight
// by its rowid whatever the planner's statistics say (a list of keys in IN (...) is planned
// by them, and figures of a table much smaller than it is make the engine read all of it).
bool SelectEachOf(Database& db, const QString& sql, const std::vector<qint64>& keys,
                  const std::function<void(const DatabaseCursor&)>& each, QString* error);
