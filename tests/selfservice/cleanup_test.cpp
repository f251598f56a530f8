// The profile clean-up after a self-service run, with entry dates set against the
// self-service clock: the stored profiles afterwards and the log line.
#include "SelfServiceFixture.h"
#include "selfservice/ProfileCleanup.h"
#include "platform/DateTimes.h"
#include "selfservice/SelfServiceClock.h"
#include "storage/MyLog.h"

#include <QtTest>

using namespace SelfServiceFixture;

namespace {
const QDateTime kNow(QDate(2026, 3, 10), QTime(12, 0, 0));
const QString kNowText = "2026-03-10 12:00:00";
const QString kSuccess =
    "User profile database successfully cleaned up (part of self-service remote user management).";

QString Ago(int days, int seconds = 0) { return SqlDateTime(kNow.addDays(-days).addSecs(-seconds)); }

QString Stored(const QString& address, const char* column) {
    return App().DBUserProfiles.SelectValue(QStringLiteral("SELECT %1 FROM UserProfiles WHERE EMailAddress = ?")
                                                .arg(QLatin1String(column)),
                                            {address})
        .toString();
}
bool Exists(const QString& address) {
    return App().DBUserProfiles.SelectValue("SELECT count(*) FROM UserProfiles WHERE EMailAddress = ?", {address})
               .toInt() == 1;
}
QString Log() { return ReadTextFile(MyLog::LogFilePath(0)); }
}  // namespace

class CleanupTest : public QObject {
    Q_OBJECT
    std::unique_ptr<MailDatabases> databases;

private Q_SLOTS:
    void init() {
        databases = std::make_unique<MailDatabases>();
        QVERIFY(databases->Open());
        QVERIFY(MyLog::Rotate());
        SelfServiceClock::Set(kNow);
        App().ConfigDetails["RemoteListActionAuthenticationPeriod"] = 1;
        App().ConfigDetails["KeepUsersWithoutSubscriptions"] = true;
        App().ConfigDetails["DeleteUnreliableUsers"] = false;
    }
    void cleanup() {
        SelfServiceClock::Set(QDateTime());
        databases.reset();
    }

    void Expiry_data() {
        QTest::addColumn<int>("period");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");  // "=" for unchanged (UpdateDate kept)
        QTest::newRow("opt-in 8 days, period 7") << 1 << "News,OK," + Ago(100) + "|Sports,OPTIN," + Ago(8) + "|Old,OK," + Ago(9) + "|"
                                                 << "News,OK," + Ago(100) + "|Old,OK," + Ago(9) + "|";
        QTest::newRow("opt-in 6 days, period 7") << 1 << "Sports,OPTIN," + Ago(6) + "|" << "=";
        QTest::newRow("opt-out 31 days, period 30") << 3 << "A,OK," + Ago(40) + "|News,OPTOUT," + Ago(31) + "|"
                                                    << "A,OK," + Ago(40) + "|News,OK," + kNowText + "|";
        QTest::newRow("exactly 3 days") << 0 << "News,OPTIN," + Ago(3) + "|" << "=";
        QTest::newRow("3 days and a second") << 0 << "News,OPTIN," + Ago(3, 1) + "|" << "";
        QTest::newRow("order, duplicates and odd segments kept")
            << 1 << "Z,OK," + Ago(1) + "|odd|News,OPTIN," + Ago(20) + "|A,OPTOUT," + Ago(20) + "|Z,OK," + Ago(2) + "|"
            << "Z,OK," + Ago(1) + "|odd|A,OK," + kNowText + "|Z,OK," + Ago(2) + "|";
        QTest::newRow("unknown period expires nothing") << 7 << "News,OPTIN," + Ago(300) + "|" << "=";
    }

    void Expiry() {
        QFETCH(int, period);
        QFETCH(QString, before);
        QFETCH(QString, after);
        App().ConfigDetails["RemoteListActionAuthenticationPeriod"] = period;
        QVERIFY(AddProfile("p@example.org", "English", before));
        QVERIFY(AddProfile("q@example.org", "English", "Q,OK," + Ago(1) + "|"));
        const bool known = period >= 0 && period <= 3;
        QVERIFY(CleanupUserProfiles());
        QCOMPARE(Stored("p@example.org", "SubscribedLists"), after == u"=" ? before : after);
        QCOMPARE(Stored("p@example.org", "UpdateDate"), after == u"=" ? QString("2024-05-06 07:08:09") : kNowText);
        QCOMPARE(Stored("q@example.org", "UpdateDate"), QString("2024-05-06 07:08:09"));
        QVERIFY(Log().contains(kSuccess));
        QCOMPARE(Log().contains("Warning | CleanupUserProfiles: the authentication period"), !known);
    }

    void Deletions() {
        App().ConfigDetails["KeepUsersWithoutSubscriptions"] = false;
        App().ConfigDetails["DeleteUnreliableUsers"] = true;
        QVERIFY(AddProfile("empty-old@example.org", "English", "", "OK", 50, Ago(2)));
        QVERIFY(AddProfile("empty-new@example.org", "English", "", "OK", 50, Ago(0, 3600)));
        QVERIFY(AddProfile("empty-blocked@example.org", "English", "", "BLOCKED", 50, Ago(2)));
        QVERIFY(AddProfile("expired-only@example.org", "English", "News,OPTIN," + Ago(30) + "|", "OK", 50, Ago(30)));
        QVERIFY(AddProfile("q9@example.org", "English", "News,OK," + Ago(1) + "|", "OK", 9));
        QVERIFY(AddProfile("q10@example.org", "English", "News,OK," + Ago(1) + "|", "OK", 10));
        QVERIFY(AddProfile("q0-blocked@example.org", "English", "News,OK," + Ago(1) + "|", "BLOCKED", 0));
        QVERIFY(CleanupUserProfiles());
        QVERIFY(!Exists("empty-old@example.org"));
        QVERIFY(Exists("empty-new@example.org"));
        QVERIFY(Exists("empty-blocked@example.org"));
        QVERIFY(Exists("expired-only@example.org"));  // emptied now: not a day old
        QCOMPARE(Stored("expired-only@example.org", "SubscribedLists"), QString());
        QVERIFY(!Exists("q9@example.org"));
        QVERIFY(Exists("q10@example.org"));
        QVERIFY(Exists("q0-blocked@example.org"));
        QVERIFY(Log().contains("Info | " + kSuccess));
    }

    // A failure rolls the expiry back, is logged as an error, and no success line follows.
    void FailureLeavesEverything() {
        QVERIFY(AddProfile("a@example.org", "English", "News,OPTIN," + Ago(30) + "|"));
        QVERIFY(AddProfile("b@example.org", "English", "News,OPTIN," + Ago(30) + "|"));
        QVERIFY(App().DBUserProfiles.Exec(
            "CREATE TRIGGER refuse BEFORE UPDATE ON UserProfiles WHEN NEW.EMailAddress = 'b@example.org' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        QVERIFY(!CleanupUserProfiles());
        QCOMPARE(Stored("a@example.org", "SubscribedLists"), "News,OPTIN," + Ago(30) + "|");
        QVERIFY(!App().DBUserProfiles.InTransaction());
        QVERIFY(Log().contains("Error | CleanupUserProfiles: expiry of requests"));
        QVERIFY(!Log().contains(kSuccess));
    }
};

QTEST_GUILESS_MAIN(CleanupTest)
#include "cleanup_test.moc"
