// How each task's own check classes the states: tasks share numbers (a running state of
// one is an end state of another), so each must end on its own end states only.
#include "platform/EngineStatus.h"
#include "dataexchange/DataExchangeProgress.h"
#include "selfservice/SelfServiceRun.h"
#include "selfservice/SpecialMailQueue.h"
#include "sending/SendEngine.h"

#include <QtTest>

// Lets QtTest keep an EngineStatus in a data column: addColumn and QFETCH below need the type
// known to Qt's meta-type system.
Q_DECLARE_METATYPE(EngineStatus)

class EngineStatusTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachTaskEndsOnItsEndStatesOnly_data();
    void eachTaskEndsOnItsEndStatesOnly();
};

namespace {
enum class Task { Send, SelfService, SpecialMails, DataExchange };

// Hands the status to the given task's own check. The switch has no default, so a compiler that
// warns about unhandled enumerators points out a task added without its case; the last return is
// reached only by a value outside the enumeration.
bool Ends(Task task, EngineStatus status) {
    switch (task) {
    case Task::Send: return SendEngine::IsEndState(status);
    case Task::SelfService: return SelfServiceRun::IsEndState(status);
    case Task::SpecialMails: return SpecialMailQueue::IsEndState(status);
    case Task::DataExchange: return DataExchangeState::IsEnd(status);
    }
    return false;
}
}  // namespace
// Stands after the enum it names and outside the unnamed namespace, because the macro specializes
// a Qt template, and before the first addColumn<Task>.
Q_DECLARE_METATYPE(Task)

// Each task's watch ends the task on an end state only, classed by that task's own check.
void EngineStatusTest::eachTaskEndsOnItsEndStatesOnly_data() {
    QTest::addColumn<Task>("task");
    QTest::addColumn<EngineStatus>("status");
    QTest::addColumn<bool>("ends");
    using S = EngineStatus;
    // Each entry holds the task, its name for the row titles, the states it must run on in and the
    // states it must end on. A state in neither list goes unchecked for that task: Finished is not
    // tried with the special mails, which end on MailsQueued.
    const QList<std::tuple<Task, const char*, QList<S>, QList<S>>> tasks = {
        {Task::Send, "send", {S::Waiting, S::PreparingMailing, S::SendingMails},
         {S::Finished, S::MailDatabaseFailure, S::NetworkFailure, S::Cancelled}},
        {Task::SelfService, "self-service",
         {S::Waiting, S::ReadingCommandMails, S::SearchingScheduledMailings, S::SendingReplies,
          S::PreparingScheduledMailings, S::SendingScheduledMailing},
         {S::Finished, S::MailDatabaseFailure, S::NetworkFailure, S::Cancelled}},
        {Task::SpecialMails, "special mails", {S::Waiting, S::QueueingMails},
         {S::MailsQueued, S::DatabaseFailure, S::Cancelled}},
        {Task::DataExchange, "data exchange",
         {S::Waiting, S::ChoosingImportFile, S::CheckingFormat, S::Scanning, S::Comparing, S::Importing,
          S::ChoosingExportFile, S::Exporting},
         {S::AlreadyUpToDate, S::TestRunFinished, S::Finished, S::FileWriteFailure, S::FormatMismatch,
          S::NoAddressFound, S::DatabaseFailure, S::Cancelled}},
    };
    for (const auto& [task, name, running, ends] : tasks) {
        // One row per task and state, 7 + 10 + 5 + 16 = 38 in all; the number in the title tells
        // which state failed.
        for (const S status : running)
            QTest::addRow("%s running %d", name, StatusNumber(status)) << task << status << false;
        for (const S status : ends) QTest::addRow("%s ends %d", name, StatusNumber(status)) << task << status << true;
    }
}

void EngineStatusTest::eachTaskEndsOnItsEndStatesOnly() {
    QFETCH(Task, task);
    QFETCH(EngineStatus, status);
    QFETCH(bool, ends);
    QCOMPARE(Ends(task, status), ends);
}

QTEST_GUILESS_MAIN(EngineStatusTest)
#include "engine_status_test.moc"
