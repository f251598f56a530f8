// The task states are read by number from the communication dictionaries (the activity
// window, the quit check, peers that only know the key), so each name must keep its number.
#include "platform/EngineStatus.h"

#include <QtTest>

Q_DECLARE_METATYPE(EngineStatus)

class EngineStatusTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void storedNumbers_data();
    void storedNumbers();
    void absentKeyIsWaiting();
    void writeKeepsOtherKeys();
    void socketNumbers();
};

void EngineStatusTest::storedNumbers_data() {
    QTest::addColumn<EngineStatus>("status");
    QTest::addColumn<int>("number");
    const QList<std::tuple<const char*, EngineStatus, int>> table = {
        {"Waiting", EngineStatus::Waiting, 0},
        {"QueueingMails", EngineStatus::QueueingMails, 1},
        {"StatisticsWritten", EngineStatus::StatisticsWritten, 1},
        {"AlreadyUpToDate", EngineStatus::AlreadyUpToDate, 87},
        {"TestRunFinished", EngineStatus::TestRunFinished, 88},
        {"Finished", EngineStatus::Finished, 89},
        {"MailDatabaseFailure", EngineStatus::MailDatabaseFailure, 93},
        {"NetworkFailure", EngineStatus::NetworkFailure, 94},
        {"FileWriteFailure", EngineStatus::FileWriteFailure, 95},
        {"FormatMismatch", EngineStatus::FormatMismatch, 96},
        {"NoAddressFound", EngineStatus::NoAddressFound, 97},
        {"DatabaseFailure", EngineStatus::DatabaseFailure, 98},
        {"Cancelled", EngineStatus::Cancelled, 99},
        {"PreparingMailing", EngineStatus::PreparingMailing, 100},
        {"ReadingCommandMails", EngineStatus::ReadingCommandMails, 100},
        {"ChoosingImportFile", EngineStatus::ChoosingImportFile, 100},
        {"MailsQueued", EngineStatus::MailsQueued, 100},
        {"SendingMails", EngineStatus::SendingMails, 110},
        {"CheckingFormat", EngineStatus::CheckingFormat, 110},
        {"Scanning", EngineStatus::Scanning, 111},
        {"Comparing", EngineStatus::Comparing, 112},
        {"Importing", EngineStatus::Importing, 114},
        {"SearchingScheduledMailings", EngineStatus::SearchingScheduledMailings, 150},
        {"SendingReplies", EngineStatus::SendingReplies, 200},
        {"ChoosingExportFile", EngineStatus::ChoosingExportFile, 200},
        {"Exporting", EngineStatus::Exporting, 210},
        {"PreparingScheduledMailings", EngineStatus::PreparingScheduledMailings, 300},
        {"SendingScheduledMailing", EngineStatus::SendingScheduledMailing, 301},
        {"ChangingPassword", EngineStatus::ChangingPassword, 1},
        {"PasswordChangeEnded", EngineStatus::PasswordChangeEnded, 100},
        {"LinksChecked", EngineStatus::LinksChecked, 1},
        {"SearchingUpdates", EngineStatus::SearchingUpdates, 0},
        {"UpdateAvailable", EngineStatus::UpdateAvailable, 10},
        {"DownloadingUpdate", EngineStatus::DownloadingUpdate, 11},
        {"UpdateDownloaded", EngineStatus::UpdateDownloaded, 12},
        {"LatestReleaseInstalled", EngineStatus::LatestReleaseInstalled, 30},
        {"UpdateServerUnreachable", EngineStatus::UpdateServerUnreachable, 40},
        {"NoUpdateInformation", EngineStatus::NoUpdateInformation, 41},
        {"DownloadChecksumMismatch", EngineStatus::DownloadChecksumMismatch, 42},
        {"DownloadFailed", EngineStatus::DownloadFailed, 43},
    };
    for (const auto& [name, status, number] : table) QTest::newRow(name) << status << number;
}

void EngineStatusTest::storedNumbers() {
    QFETCH(EngineStatus, status);
    QFETCH(int, number);
    QCOMPARE(StatusNumber(status), number);

    // Written through the helper: a reader that knows only the key sees the number.
    QVariantMap written;
    SetStatus(written, status);
    QCOMPARE(written.value(QStringLiteral("Status")).toInt(), number);
    QCOMPARE(written.value(QStringLiteral("Status")).typeId(), QMetaType::Int);

    // Written by number (as a peer does): the helper reads the name back.
    const QVariantMap peer{{QStringLiteral("Status"), number}};
    QCOMPARE(StatusOf(peer), status);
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
