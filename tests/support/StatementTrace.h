#pragma once
// The SQL text of every statement a connection runs while the object lives (as prepared,
// with "?" for its values), and of those the writes that began with the connection outside
// a transaction (each then a commit of its own). Paused while paused is set, for a test's
// own queries. The connection must stay open meanwhile.
#include "database/Database.h"
#include "support/WindowThreadWatch.h"

#include <QStringList>

#include <sqlite3.h>

#include <functional>

class StatementTrace {
public:
    explicit StatementTrace(Database& db) : m_handle(db.Handle()) {
        sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, &StatementTrace::Seen, this);
    }
    // The window's thread watch has the connection again.
    ~StatementTrace() { WindowThreadWatch::Watch(m_handle); }
    StatementTrace(const StatementTrace&) = delete;
    StatementTrace& operator=(const StatementTrace&) = delete;

    // Whether the connection is still the one traced (not opened anew meanwhile).
    bool Covers(const Database& db) const { return db.Handle() == m_handle; }

    QStringList statements;
    QStringList writesOutsideTransactions;
    bool paused = false;
    // Called with each statement's text as it begins (on the thread that runs it).
    std::function<void(const QString&)> seen;

private:
    // The engine has one trace per connection: the window's thread watch sees each
    // statement through this one while it lives.
    static int Seen(unsigned type, void* context, void* statement, void* sqlText) {
        if (WindowThreadWatch::Armed()) (void)WindowThreadWatch::Traced(type, nullptr, statement, sqlText);
        auto* self = static_cast<StatementTrace*>(context);
        if (type != SQLITE_TRACE_STMT || self->paused) return 0;
        auto* stmt = static_cast<sqlite3_stmt*>(statement);
        const QString text = QString::fromUtf8(sqlite3_sql(stmt));
        self->statements << text;
        if (!sqlite3_stmt_readonly(stmt) && !ControlsTransaction(text) && sqlite3_get_autocommit(self->m_handle))
            self->writesOutsideTransactions << text;
        if (self->seen) self->seen(text);
        return 0;
    }
    // BEGIN IMMEDIATE, COMMIT, SAVEPOINT and the like: they write nothing of their own.
    static bool ControlsTransaction(const QString& text) {
        const QString word = text.trimmed().section(u' ', 0, 0).section(u';', 0, 0).toUpper();
        return word == u"BEGIN" || word == u"COMMIT" || word == u"END" || word == u"ROLLBACK" || word == u"SAVEPOINT" ||
               word == u"RELEASE";
    }
    sqlite3* m_handle;
};
