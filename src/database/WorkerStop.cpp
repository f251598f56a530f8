/*
 * One mutex guards both the flag and the held connections, so a stop either interrupts a
 * connection already held or makes the next Hold() return false.
 */
#include "database/WorkerStop.h"

#include "database/Database.h"

#include <sqlite3.h>

bool WorkerStop::Hold(Database& db) {
    QMutexLocker lock(&m_mutex);
    if (m_asked) return false;
    m_held.append(db.Handle());
    return true;
}

void WorkerStop::Release() {
    QMutexLocker lock(&m_mutex);
    m_held.clear();
}

void WorkerStop::Release(Database& db) {
    QMutexLocker lock(&m_mutex);
    m_held.removeAll(db.Handle());
}

void WorkerStop::Ask() {
    // Kept through the loop: a Release() on the worker waits until the interrupts are through,
    // before its connection closes.
    QMutexLocker lock(&m_mutex);
    m_asked = true;
    // Safe from another thread while the connection is open, which Release() guarantees.
    for (sqlite3* held : std::as_const(m_held)) sqlite3_interrupt(held);
}

bool WorkerStop::Asked() const {
    QMutexLocker lock(&m_mutex);
    return m_asked;
}
