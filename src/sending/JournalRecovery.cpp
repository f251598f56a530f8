#include "sending/JournalRecovery.h"

#include "sending/SendJournal.h"
#include "storage/MyLog.h"

JournalRecovery::JournalRecovery() = default;
JournalRecovery::~JournalRecovery() = default;

bool JournalRecovery::Step() {
    if (!m_listed) {
        m_listed = true;
        bool read = false;
        m_mailings = SendJournal::UnsettledMailings(&read);
        m_ok = read;
        return !m_mailings.isEmpty();
    }
    if (!m_run) {
        if (m_next >= m_mailings.size()) return false;
        // Rows left here belong to a run that ended without settling them.
        m_run = std::make_unique<SettleRun>(m_mailings.at(m_next), SettleAfter::Interruption);
    }
    if (m_run->Step()) return true;
    if (!m_run->Result().ok)
        m_ok = false;
    else
        MyLog::Write(QStringLiteral("Info"), QStringLiteral("SendJournal: The interrupted send of mailing %1 has been "
                                                            "settled.")
                                                 .arg(m_mailings.at(m_next)));
    m_run.reset();
    ++m_next;
    return m_next < m_mailings.size();
}

void JournalRecovery::RestWhileWaiting() const {
    if (m_run) m_run->RestWhileWaiting();
}

void JournalRecovery::WaitAside() {
    if (m_run) m_run->WaitAside();
}
