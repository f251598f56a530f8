// The task states as they pass through the communication dictionaries (the activity
// window, the quit check and the watch timers read them there) and how each task's own
// check classes them.
#include "platform/EngineStatus.h"
#include "dataexchange/DataExchangeProgress.h"
#include "selfservice/SelfServiceRun.h"
#include "selfservice/SpecialMailQueue.h"
#include "sending/SendEngine.h"

#include <QtTest>

Q_DECLARE_METATYPE(EngineStatus)

class EngineStatusTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void eachTaskEndsOnItsEndStatesOnly_data();
    void eachTaskEndsOnItsEndStatesOnly();
    void absentKeyIsWaiting();
    void writeKeepsOtherKeys();
    void socketNumbers();
};

namespace {
enum class Task { Send, SelfService, SpecialMails, DataExchange };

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
Q_DECLARE_METATYPE(Task)

// Each task's watch reads the state out of the task's dictionary and ends the task on an
// end state only. Tasks share numbers (a running state of one is an end state of
// another), so every state a task sets must come back from its dictionary and be
// classed right by that task's own check.
void EngineStatusTest::eachTaskEndsOnItsEndStatesOnly_data() {
    QTest::addColumn<Task>("task");
    QTest::addColumn<EngineStatus>("status");
    QTest::addColumn<bool>("ends");
    using S = EngineStatus;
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
        for (const S status : running)
            QTest::addRow("%s running %d", name, StatusNumber(status)) << task << status << false;
        for (const S status : ends) QTest::addRow("%s ends %d", name, StatusNumber(status)) << task << status << true;
    }
}

void EngineStatusTest::eachTaskEndsOnItsEndStatesOnly() {
    QFETCH(Task, task);
    QFETCH(EngineStatus, status);
    QFETCH(bool, ends);
    QVariantMap communication{{QStringLiteral("UserCancellationRequest"), false}};
    SetStatus(communication, status);
    // Readers that know only the key read a plain integer.
    QCOMPARE(communication.value(StatusKey()).typeId(), QMetaType::Int);
    const EngineStatus read = StatusOf(communication);
    QCOMPARE(read, status);
    QCOMPARE(Ends(task, read), ends);
    // A dictionary handed on (copied, its number widened on the way) reads the same.
    const QVariantMap passed{{StatusKey(), QVariant::fromValue(qlonglong(StatusNumber(status)))}};
    QCOMPARE(StatusOf(passed), status);
}

void EngineStatusTest::absentKeyIsWaiting() {
    QCOMPARE(StatusOf(QVariantMap()), EngineStatus::Waiting);
    QCOMPARE(StatusOf(QVariantMap{{QStringLiteral("Progress"), 42}}), EngineStatus::Waiting);
    QCOMPARE(StatusKey(), QStringLiteral("Status"));
}

void EngineStatusTest::writeKeepsOtherKeys() {
    QVariantMap c{{QStringLiteral("UserCancellationRequest"), true}, {QStringLiteral("Status"), 110}};
    SetStatus(c, EngineStatus::Cancelled);
    QCOMPARE(c.size(), 2);
    QCOMPARE(c.value(QStringLiteral("UserCancellationRequest")).toBool(), true);
    QCOMPARE(StatusOf(c), EngineStatus::Cancelled);
}

void EngineStatusTest::socketNumbers() {
    const QList<std::pair<SocketStatus, int>> table = {
        {SocketStatus::Failed, -1}, {SocketStatus::None, 0}, {SocketStatus::Connected, 10},
        {SocketStatus::MessageSent, 20}, {SocketStatus::AllSent, 30}};
    for (const auto& [status, number] : table) {
        QVariantMap c;
        SetSocketStatus(c, MailSocket::Smtp, status);
        QCOMPARE(c.value(QStringLiteral("SMTPStatus")).toInt(), number);
        QVERIFY(!c.contains(QStringLiteral("POPStatus")));
        QCOMPARE(SocketStatusOf(QVariantMap{{QStringLiteral("SMTPStatus"), number}}, MailSocket::Smtp), status);
    }
    QVariantMap c;
    SetSocketStatus(c, MailSocket::Pop3, SocketStatus::Failed);
    QCOMPARE(c.value(QStringLiteral("POPStatus")).toInt(), -1);
    QCOMPARE(SocketStatusOf(c, MailSocket::Smtp), SocketStatus::None);  // the other socket's key is apart
    QCOMPARE(SocketStatusOf(c, MailSocket::Pop3), SocketStatus::Failed);
}

QTEST_GUILESS_MAIN(EngineStatusTest)
#include "engine_status_test.moc"
