#include "platform/CooperativeThread.h"

#include <utility>

namespace {
// The thread whose step runs now (steps run one at a time, on the GUI thread).
CooperativeThread* g_stepping = nullptr;
}  // namespace

void CooperativeThread::RestBeforeNextStep(int ms) {
    if (g_stepping) g_stepping->m_rest = qMax(0, ms);
}

CooperativeThread* CooperativeThread::RestUntilWoken() {
    if (g_stepping) g_stepping->m_untilWoken = true;
    return g_stepping;
}

void CooperativeThread::Wake() {
    if (m_inStep) {
        m_untilWoken = false;  // told within its own step (a nested event loop): it goes on
        return;
    }
    if (m_running && !m_pump.isActive()) m_pump.start(0);
}

CooperativeThread::CooperativeThread(QObject* parent) : QObject(parent) {
    // The pump belongs to the thread, so that what looks at an object's owners finds it.
    m_pump.setParent(this);
    m_pump.setSingleShot(false);
    m_pump.setInterval(0);
    connect(&m_pump, &QTimer::timeout, this, &CooperativeThread::RunStep);
}

CooperativeThread::CooperativeThread(const QString& name, QObject* parent) : CooperativeThread(parent) {
    setObjectName(name);
}

void CooperativeThread::Run() {
    if (m_running) return;
    m_running = true;
    if (m_start) m_start();
    if (!m_running) return;  // the start itself may have ended the run
    Q_EMIT Started();
    m_pump.start(0);
}

void CooperativeThread::Kill() {
    if (!m_running) return;
    m_running = false;
    m_untilWoken = false;
    m_pump.stop();
    Q_EMIT Finished();
}

void CooperativeThread::RunStep() {
    if (!m_running || m_inStep) return;
    if (!m_step) {
        Kill();
        return;
    }
    m_inStep = true;
    m_rest = 0;
    m_untilWoken = false;
    CooperativeThread* const outer = std::exchange(g_stepping, this);
    bool more = false;
    try {
        more = m_step();
    } catch (...) {
        g_stepping = outer;
        m_inStep = false;
        Kill();
        throw;
    }
    g_stepping = outer;
    m_inStep = false;
    if (!more && m_running) Kill();
    if (!m_running) return;
    if (std::exchange(m_untilWoken, false)) {
        m_pump.stop();  // Wake() starts it again
        return;
    }
    if (!m_pump.isActive()) m_pump.start(m_rest);
    else if (m_pump.interval() != m_rest) m_pump.setInterval(m_rest);
}
