/*
 * Writes the finished run's date through a transaction that is carried on call by call. The first
 * Step opens it and runs the update; that call and later ones push the commit on with EndPiece.
 * Stored and Failed both drop the transaction and set m_stamped, which Step itself does not look
 * at, so one more Step without asking Stamped() would write the date again.
 */
#include "selfservice/RunDateStamp.h"

#include "platform/DateTimes.h"
#include "database/AsideSyncedTransaction.h"
#include "selfservice/SelfServiceClock.h"
#include "settings/AppState.h"
#include "storage/MyLog.h"

RunDateStamp::RunDateStamp() = default;
RunDateStamp::~RunDateStamp() = default;

void RunDateStamp::Reset() {
    m_stamp.reset();
    m_stamped = false;
}

RunDateStamp::State RunDateStamp::Step(bool wait) {
    Database& db = App().DBScheduler;
    const auto failed = [this, &db] {
        MyLog::Write(QStringLiteral("Error"),
                     QStringLiteral("WMain.TimerThreadSelfService: The date of the run could not be stored: ") +
                         EngineErrorText(db.LastFailure()));
        m_stamp.reset();
        m_stamped = true;
        return State::Failed;
    };
    // A transaction already held means the update ran in an earlier call and only its commit is
    // left.
    if (!m_stamp) {
        m_stamp = std::make_unique<AsideSyncedTransaction>(db);
        if (!m_stamp->BeginWith([&db] {
                return db.Exec(QStringLiteral("UPDATE Statistics SET LastSelfServiceExecutionDate = ?"),
                               {SqlDateTime(SelfServiceClock::Now())});
            }))
            return failed();  // rolled back (or never begun)
    }
    const AsideSyncedTransaction::State state = m_stamp->EndPiece(wait);
    if (state == AsideSyncedTransaction::State::Working) return State::Working;
    if (state == AsideSyncedTransaction::State::Failed) return failed();
    m_stamp.reset();
    m_stamped = true;
    return State::Stored;
}
