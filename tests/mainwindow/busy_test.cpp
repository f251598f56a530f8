// The window's one busy test over the real background objects: for each kind of work
// that can run, which variants count it, asked directly and through the pages' hook.
#include "mainwindow/BusyTest.h"
#include "mainwindow/WMain.h"
#include "pages/PageServices.h"
#include "pages/StartPageFixture.h"
#include "platform/BackgroundTimer.h"
#include "transport/SmtpSocket.h"
#include "records/ListSubscriptionRun.h"
#include "records/RecordFixture.h"
#include "support/RefusedConnection.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
// Work::Nothing is the baseline, the rest each stand for one background object. A send and a
// self-service run have two values each, because their thread and the timer that watches it are
// set going separately here and may count for different variants.
enum class Work {
    Nothing,
    Import,
    Export,
    SendThread,
    SendWatch,
    SelfServiceThread,
    SelfServiceWatch,
    ReplySocket,
    SpecialMails,
    ListTask
};

struct Variant {
    const char* name;
    BusyScope scope;
};
// The order is part of the expected results: the names found are joined in this order and compared
// with one string, so moving an entry fails rows even if the busy test itself is unchanged.
const Variant kVariants[] = {{"RecordWrites", BusyScope::RecordWrites},
                             {"MailTasks", BusyScope::MailTasks},
                             {"AllTasks", BusyScope::AllTasks},
                             {"AllTasksAndSpecialMails", BusyScope::AllTasksAndSpecialMails},
                             {"FilesToThemselves", BusyScope::FilesToThemselves},
                             {"ImportWriters", BusyScope::ImportWriters},
                             {"ServerWork", BusyScope::ServerWork},
                             {"SelfServiceRun", BusyScope::SelfServiceRun}};
}  // namespace
Q_DECLARE_METATYPE(Work)

class BusyTestTest : public QObject {
    Q_OBJECT
    RecordFixture f;

    // Which variants count as busy now, by name, in the order of kVariants; the hook of
    // the pages must answer as the window's test does.
    QStringList BusyVariants() const {
        QStringList busy;
        for (const Variant& v : kVariants) {
            const bool direct = BusyTest::IsBusy(f.window, v.scope);
            // A difference comes back as a single odd entry, so the caller's comparison fails and
            // prints the variant's name. QVERIFY cannot stand here, since it returns without a
            // value.
            if (PageServices::Busy(v.scope) != direct) return {QStringLiteral("hook differs for ") + v.name};
            if (direct) busy << QLatin1String(v.name);
        }
        return busy;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(f.Open());
        QVERIFY(RecordFixture::AddList("News"));
    }

    void variantsCountTheirMembers_data() {
        QTest::addColumn<Work>("work");
        QTest::addColumn<QString>("busy");  // the variants that count it
        // Seven of the eight variants, all but SelfServiceRun. That one is last in kVariants, so
        // appending it for the self-service rows keeps the order right.
        const QString send = "RecordWrites MailTasks AllTasks AllTasksAndSpecialMails FilesToThemselves ImportWriters "
                             "ServerWork";
        const QString selfService = send + " SelfServiceRun";
        QTest::newRow("nothing runs") << Work::Nothing << "";
        // An import takes no other import's writes; the server tests wait for it.
        QTest::newRow("an import")
            << Work::Import << "RecordWrites AllTasks AllTasksAndSpecialMails FilesToThemselves ServerWork";
        // An export reads only: it keeps no record page from saving.
        QTest::newRow("an export") << Work::Export << "AllTasks AllTasksAndSpecialMails FilesToThemselves ServerWork";
        QTest::newRow("a send's thread") << Work::SendThread << send;
        QTest::newRow("a send's watch, its end not yet handled") << Work::SendWatch << send;
        QTest::newRow("a self-service run") << Work::SelfServiceThread << selfService;
        // The run's end work is done, its watch has not yet handled the end: the files stay.
        QTest::newRow("the self-service watch, the run's end not yet handled")
            << Work::SelfServiceWatch << "FilesToThemselves";
        QTest::newRow("the self-service reply socket connecting") << Work::ReplySocket << selfService;
        QTest::newRow("the special-mail queue")
            << Work::SpecialMails << "AllTasksAndSpecialMails FilesToThemselves ImportWriters";
        QTest::newRow("a list task")
            << Work::ListTask << "RecordWrites AllTasks AllTasksAndSpecialMails FilesToThemselves ImportWriters";
    }

    void variantsCountTheirMembers() {
        QFETCH(Work, work);
        QFETCH(QString, busy);
        // Nothing may be left from the row before, or its work would be counted for this one.
        QCOMPARE(BusyVariants(), QStringList());

        // Declared outside the switch so that the work started in a case is still alive when the
        // variants are asked.
        std::unique_ptr<StandInThread> thread;
        std::unique_ptr<ListSubscriptionRun> run;
        std::unique_ptr<QSignalSpy> socketError;
        QTimer* watch =
            work == Work::SelfServiceWatch ? f.window->TimerThreadSelfService() : f.window->TimerThreadSendMailing();
        SmtpSocket* socket = f.window->SocketSendMailsSelfService();
        switch (work) {
        case Work::Nothing: break;
        case Work::Import: thread = std::make_unique<StandInThread>(f.window, "ThreadDataImport"); break;
        case Work::Export: thread = std::make_unique<StandInThread>(f.window, "ThreadDataExport"); break;
        case Work::SendThread: thread = std::make_unique<StandInThread>(f.window, "ThreadSendMailing"); break;
        case Work::SelfServiceThread: thread = std::make_unique<StandInThread>(f.window, "ThreadSelfService"); break;
        case Work::SpecialMails: thread = std::make_unique<StandInThread>(f.window, "ThreadQueueSpecialMails"); break;
        // Only the timer is switched on, with no thread beside it, so the row shows what the watch
        // counts for by itself. The timer was chosen above by the same value.
        case Work::SendWatch:
        case Work::SelfServiceWatch:
            BackgroundTimer::SetMode(watch, BackgroundTimer::Repeating);
            BackgroundTimer::SetEnabled(watch, true);
            break;
        case Work::ReplySocket: {
            PrepareRefusedConnection(socket);
            // The spy listens before SendMail, so that an error cannot come too early to be
            // recorded. The connection is still being tried when IsConnected has to answer true.
            socketError = std::make_unique<QSignalSpy>(socket, &SmtpSocket::Error);
            socket->SendMail();
            QVERIFY(socket->IsConnected());
            break;
        }
        case Work::ListTask: {
            run = std::make_unique<ListSubscriptionRun>(App().DBUserProfiles, App().DBMailingLists);
            ListSubscriptionTask task;
            task.kind = ListSubscriptionTask::Kind::RemoveAll;
            task.label = QStringLiteral("News");
            QVERIFY(run->Begin(task));
            QVERIFY(ListSubscriptionRun::AnyRunning());
            break;
        }
        }
        const QStringList found = BusyVariants();

        // Everything stops again before the comparison can end the function.
        thread.reset();
        run.reset();
        if (work == Work::SendWatch || work == Work::SelfServiceWatch)
            BackgroundTimer::SetMode(watch, BackgroundTimer::Off);
        if (socketError) {
            // The count is asked first because wait() sees only signals that come after it is
            // called. The socket belongs to the window and outlives the row, so it has to be
            // disconnected and emptied before the next one.
            QVERIFY(socketError->count() > 0 || socketError->wait(TestBudget(5000)));
            QTRY_VERIFY(!socket->IsConnected());
            socket->DeleteAllMessages();
        }
        // For an export the joined text is "AllTasks AllTasksAndSpecialMails FilesToThemselves
        // ServerWork"; with nothing running an empty list joins to the empty string.
        QCOMPARE(found.join(u' '), busy);
        // Asked once more to show that the busy state ends with the work and does not stick.
        QCOMPARE(BusyVariants(), QStringList());
    }
};

QTEST_MAIN(BusyTestTest)
#include "busy_test.moc"
