#pragma once
// Counts the statements of a connection whose text holds a given part, apart by the thread
// that runs them: the one that made the count (the window's) or any other (a worker's), for
// a test that shows a piece of work went aside. The window's thread watch has the
// connection again once the count goes. The connection must stay open meanwhile.
#include "database/Database.h"
#include "support/WindowThreadWatch.h"

#include <QByteArray>
#include <QThread>

#include <sqlite3.h>

#include <atomic>
#include <utility>

class WindowThreadStatements {
public:
    WindowThreadStatements(Database& db, QByteArray part) : m_handle(db.Handle()), m_part(std::move(part)) {
        sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &WindowThreadStatements::Seen, this);
    }
    ~WindowThreadStatements() { WindowThreadWatch::Watch(m_handle); }
    WindowThreadStatements(const WindowThreadStatements&) = delete;
    WindowThreadStatements& operator=(const WindowThreadStatements&) = delete;

    int Here() const { return m_here.load(); }
    int Aside() const { return m_aside.load(); }

private:
    static int Seen(unsigned, void* context, void* statement, void*) {
        auto* self = static_cast<WindowThreadStatements*>(context);
        if (QByteArray(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))).contains(self->m_part))
            ++(QThread::currentThreadId() == self->m_window ? self->m_here : self->m_aside);
        return 0;
    }
    sqlite3* m_handle;
    QByteArray m_part;
    Qt::HANDLE m_window = QThread::currentThreadId();
    std::atomic<int> m_here{0};
    std::atomic<int> m_aside{0};
};
