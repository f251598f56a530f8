#pragma once
// The SQL text of every statement a connection runs while the object lives (as prepared,
// with "?" for its values). Paused while paused is set, for a test's own queries. The
// connection must stay open meanwhile.
#include "platform/Database.h"

#include <QStringList>

#include <sqlite3.h>

class StatementTrace {
public:
    explicit StatementTrace(Database& db) : m_handle(db.Handle()) {
        sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &StatementTrace::Seen, this);
    }
    ~StatementTrace() { sqlite3_trace_v2(m_handle, 0, nullptr, nullptr); }
    StatementTrace(const StatementTrace&) = delete;
    StatementTrace& operator=(const StatementTrace&) = delete;

    // Whether the connection is still the one traced (not opened anew meanwhile).
    bool Covers(const Database& db) const { return db.Handle() == m_handle; }

    QStringList statements;
    bool paused = false;

private:
    static int Seen(unsigned, void* context, void* statement, void*) {
        auto* self = static_cast<StatementTrace*>(context);
        if (!self->paused) self->statements << QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(statement)));
        return 0;
    }
    sqlite3* m_handle;
};
