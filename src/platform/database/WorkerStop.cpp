#include "platform/database/WorkerStop.h"

#include "platform/database/Database.h"

#include <sqlite3.h>

bool WorkerStop::Hold(Database& db) {
    QMutexLocker lock(&m_mutex);
    if (m_asked) return false;
    m_held = db.Handle();
    return true;
}

void WorkerStop::Release() {
    QMutexLocker lock(&m_mutex);
    m_held = nullptr;
}

void WorkerStop::Ask() {
    QMutexLocker lock(&m_mutex);
    m_asked = true;
    // Safe from another thread while the connection is open, which Release() guarantees.
    if (m_held) sqlite3_interrupt(m_held);
}

bool WorkerStop::Asked() const {
    QMutexLocker lock(&m_mutex);
    return m_asked;
}
