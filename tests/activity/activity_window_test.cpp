// The activity window through a task's life, driven by a stand-in owner that takes the
// cancellations of the tasks' runs: Cancel marks its task (and stops the
// mailing socket of a send, against a real SMTP server), closing is refused while the
// task runs, quitting closes every window, placement on the screen, and the
// self-closing window of an automatic self-service run.
#include "activity/ActivityStandIn.h"
#include "activity/WThreadInformation.h"
#include "dialogs/WGenericDialogues.h"
#include "mainwindow/WMain.h"
#include "mainwindow/ActivityOwner.h"
#include "mainwindow/BackgroundWatch.h"
#include "dataexchange/DataExchange.h"
#include "selfservice/SelfServiceRun.h"
#include "selfservice/SpecialMailQueue.h"
#include "sending/SendEngine.h"
#include "transport/ConnectionFailures.h"
#include "transport/SmtpSocket.h"
#include "support/EventFlush.h"
#include "support/MailServers.h"
#include "support/TestHome.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "platform/EngineStatus.h"
#include "platform/Localized.h"
#include "support/TextFit.h"
#include "texts/SayThreads.h"
#include "widgets/ApplicationQuit.h"
#include "widgets/WindowPlacement.h"

#include <QElapsedTimer>
#include <QMenuBar>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>

namespace {
// Runs act on the one-button note once it shows; notes how often it showed.
class NoteWatcher : public QObject {
public:
    explicit NoteWatcher(std::function<void(WGenericOneButtonDialogue*)> act) : m_act(std::move(act)) {
        m_poll.setInterval(20);
        QObject::connect(&m_poll, &QTimer::timeout, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* note = qobject_cast<WGenericOneButtonDialogue*>(w);
                if (note && note->isVisible() && !note->IsClosed()) {
                    ++shown;
                    m_act(note);
                    return;
                }
            }
        });
        m_poll.start();
    }
    int shown = 0;

private:
    std::function<void(WGenericOneButtonDialogue*)> m_act;
    QTimer m_poll;
};

bool Closed(const QPointer<WThreadInformation>& window) { return window.isNull() || !window->isVisible(); }

MailEnvelope Message(int number) {
    MailEnvelope message;
    message.identifier = QString::number(number);
    message.sender = QStringLiteral("news@sender.test");
    message.recipients = {QStringLiteral("reader%1@example.test").arg(number)};
    message.raw = "From: news@sender.test\nSubject: " + QByteArray::number(number) + "\n\nHello.\n";
    return message;
}
}  // namespace

class ActivityWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { ApplicationQuit::SetQuittingQuery({}); }
    void cleanup();
    void formAndTitle();
    void cancelMarksItsTaskOnly_data();
    void cancelMarksItsTaskOnly();
    void otherCaptionsDoNothingAndCloseCloses();
    void closeRefusedWhileRunning();
    void quittingClosesRunningWindows();
    void cancelledSendStopsAfterTheMessageOnTheWire();
    void placementAtBottomRight();
    void automaticWindowOpensWholeAndStaysOncePointedAt();
    void successfulAutomaticRunClosesItself();
    void failedAutomaticRunStays_data();
    void failedAutomaticRunStays();
    void manualRunNeverClosesItself();
    void mainWindowOwnerReachesItsEngines();
    void statusTextsShowWhole_data();
    void statusTextsShowWhole();
    void longNoteWrapsLeftOfTheCloud_data();
    void longNoteWrapsLeftOfTheCloud();

private:
    TestHome m_home;
};

void ActivityWindowTest::cleanup() {
    CloseActivityWindows();
}

void ActivityWindowTest::formAndTitle() {
    StandInOwner owner;
    QPointer<WThreadInformation> window = new WThreadInformation(owner.Links());
    QCOMPARE(window->windowTitle(), QStringLiteral("Activity"));
    QCOMPARE(window->ui().STThreadStatus->text(), QStringLiteral("Ready."));
    QCOMPARE(window->ui().BBCancelThread->text(), QStringLiteral("Cancel"));
    QVERIFY(window->ui().BBCancelThread->isEnabled());
    QVERIFY(window->ui().STThreadInformation->text().isEmpty());
    QVERIFY(window->ui().STThreadStatus->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    QVERIFY(window->ui().STThreadInformation->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
    QCOMPARE(window->ui().PBTask->Maximum, 100);
    QCOMPARE(window->ui().PBTask->Value, 0);
    QVERIFY(window->TimerWindowAutoClose()->isActive());
    QCOMPARE(window->TimerWindowAutoClose()->interval(), 1000);
    // A dialog of the window that opens it, on top of nothing else.
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(window->windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!window->isVisible());

    window->ShowMe(ActivityTaskType::SendMailing);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(!window->isModal());
    QCOMPARE(window->windowTitle(), QStringLiteral("Ondrelo | Activity"));
    window->SetTaskTitle(WThreadInformation::SayTitleSendMailingPreview());
    QCOMPARE(window->windowTitle(), QStringLiteral("Ondrelo | Activity - Send Preview"));
    // The controls at their places below the menu bar: the form is 600 x 171, the status
    // line two lines high.
    QWidget* form = window->ui().STThreadStatus->parentWidget();
    QCOMPARE(form->size(), QSize(600, 171));
    QCOMPARE(window->ui().STThreadStatus->geometry(), QRect(10, 4, 580, 36));
    QCOMPARE(window->ui().BBCancelThread->geometry(), QRect(490, 40, 100, 20));
    QCOMPARE(window->ui().PBTask->geometry(), QRect(10, 43, 468, 14));
    QCOMPARE(window->ui().STThreadInformation->geometry(), QRect(10, 66, 580, 105));
    QCOMPARE(window->ui().CBackground->geometry(), QRect(505, 71, 89, 95));
    QVERIFY(window->findChild<QMenuBar*>());
    QCOMPARE(window->size(), QSize(600, 171 + form->y()));
}

// Cancel on a running task marks exactly its own dictionary; a send also stops the socket.
void ActivityWindowTest::cancelMarksItsTaskOnly_data() {
    QTest::addColumn<QString>("mode");
    for (const QString& type : kTaskTypes) QTest::newRow(qPrintable(type)) << type;
    QTest::newRow("unknown") << QStringLiteral("Export");
}

void ActivityWindowTest::cancelMarksItsTaskOnly() {
    QFETCH(QString, mode);
    StandInOwner owner;
    QPointer<WThreadInformation> window = new WThreadInformation(owner.Links());
    window->ShowMe(mode);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->ui().STThreadInformation->setText(QStringLiteral("12 of 40 mails sent"));
    window->ui().PBTask->Value = 30;

    QTest::mouseClick(window->ui().BBCancelThread, Qt::LeftButton);
    const bool known = kTaskTypes.contains(mode);
    for (const QString& type : kTaskTypes) QCOMPARE(owner.CancelMarked(type), type == mode);
    QCOMPARE(owner.socketStops, mode == ActivityTaskType::SendMailing ? 1 : 0);
    QCOMPARE(window->ui().BBCancelThread->text(), known ? Say1::PleaseWait() : Say1::Cancel());
    QVERIFY(!window->ui().BBCancelThread->isEnabled());
    // The window leaves the rest to the owner.
    QCOMPARE(window->ui().STThreadInformation->text(), QStringLiteral("12 of 40 mails sent"));
    QCOMPARE(window->ui().PBTask->Value, 30);
    QVERIFY(!Closed(window));
}

void ActivityWindowTest::otherCaptionsDoNothingAndCloseCloses() {
    StandInOwner owner;
    QPointer<WThreadInformation> window = new WThreadInformation(owner.Links());
    window->ShowMe(ActivityTaskType::QueueSpecialMails);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTest::mouseClick(window->ui().BBCancelThread, Qt::LeftButton);
    const QString queue = ActivityTaskType::QueueSpecialMails;
    QVERIFY(owner.CancelMarked(queue));

    // An owner enables the button again on its running ticks: "Please wait..." does nothing.
    owner.cancellations.clear();
    window->ui().BBCancelThread->setEnabled(true);
    QTest::mouseClick(window->ui().BBCancelThread, Qt::LeftButton);
    QVERIFY(!owner.CancelMarked(queue));
    QCOMPARE(window->ui().BBCancelThread->text(), Say1::PleaseWait());
    QVERIFY(window->ui().BBCancelThread->isEnabled());

    // The special-mail owner sets Cancel again on a running tick: a second cancel is possible.
    window->ui().BBCancelThread->setText(Say1::Cancel());
    QTest::mouseClick(window->ui().BBCancelThread, Qt::LeftButton);
    QVERIFY(owner.CancelMarked(queue));

    StandInOwner::End(window, false);
    NoteWatcher watcher([](WGenericOneButtonDialogue* note) { note->ui().BBAction->click(); });
    QTest::mouseClick(window->ui().BBCancelThread, Qt::LeftButton);
    QTRY_VERIFY(window.isNull());
    QCOMPARE(watcher.shown, 0);
}

void ActivityWindowTest::closeRefusedWhileRunning() {
    StandInOwner owner;
    QPointer<WThreadInformation> window = new WThreadInformation(owner.Links());
    window->ShowMe(ActivityTaskType::DataExchange);
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // While the task runs, and while its cancellation is pending, the note answers.
    for (bool cancelled : {false, true}) {
        if (cancelled) QTest::mouseClick(window->ui().BBCancelThread, Qt::LeftButton);
        QString headline, message, caption;
        QWidget* noteParent = nullptr;
        Qt::WindowModality modality = Qt::NonModal;
        NoteWatcher watcher([&](WGenericOneButtonDialogue* note) {
            headline = note->ui().LHeadline->text();
            message = note->ui().LMessage->text();
            caption = note->ui().BBAction->text();
            noteParent = note->parentWidget();
            modality = note->windowModality();
            note->ui().BBAction->click();
        });
        QVERIFY(!window->close());
        QCOMPARE(watcher.shown, 1);
        QCOMPARE(headline, SayProject::WindowTaskNoteHeadline());
        QCOMPARE(message, SayProject::WindowNotificationCancelTaskFirstMessage());
        QCOMPARE(caption, Say1::Okay());
        QCOMPARE(noteParent, window.data());
        QCOMPARE(modality, Qt::WindowModal);
        QVERIFY(!Closed(window));
    }

    // After the end the close box closes it without a question.
    StandInOwner::End(window, true);
    NoteWatcher watcher([](WGenericOneButtonDialogue* note) { note->ui().BBAction->click(); });
    QVERIFY(window->close());
    QTRY_VERIFY(window.isNull());
    QCOMPARE(watcher.shown, 0);
}

void ActivityWindowTest::quittingClosesRunningWindows() {
    StandInOwner owner;
    QList<QPointer<WThreadInformation>> windows;
    for (const QString& type : kTaskTypes) {
        windows << new WThreadInformation(owner.Links());
        windows.last()->ShowMe(type);
    }
    QTest::mouseClick(windows.first()->ui().BBCancelThread, Qt::LeftButton);  // one is being cancelled
    NoteWatcher watcher([](WGenericOneButtonDialogue* note) { note->ui().BBAction->click(); });
    ApplicationQuit::SetQuittingQuery([] { return true; });
    QApplication::closeAllWindows();
    ApplicationQuit::SetQuittingQuery({});
    for (const auto& window : windows) QTRY_VERIFY(window.isNull());
    QCOMPARE(watcher.shown, 0);
}

// Cancel during a send against a slow server: the message on the wire finishes and is
// reported, nothing begins after it, and the socket ends disconnected long before any
// time-out of the transport.
void ActivityWindowTest::cancelledSendStopsAfterTheMessageOnTheWire() {
    TestCertificates certificates;
    QVERIFY2(certificates.IsValid(), qPrintable(certificates.Error()));
    SmtpTestServer::Options options;
    options.tls = false;
    options.answerDelayMs = 250;
    SmtpTestServer server(certificates, options);
    QVERIFY2(server.Start(), qPrintable(server.Error()));
    SmtpSocket socket;
    socket.SetAddress(QStringLiteral("127.0.0.1"));
    socket.SetPort(server.Port());
    socket.SetSecure(false);
    socket.SetAuthentication(MailTransport::SmtpAuthentication::None);
    socket.SetTimeouts(60000, 60000);
    int sent = 0;
    connect(&socket, &SmtpSocket::MessageSent, this, [&sent] { ++sent; });
    QSignalSpy disconnected(&socket, &SmtpSocket::Disconnected);

    StandInOwner owner;
    owner.stopSocket = [&socket] { socket.FinishCurrentAndDisconnect(); };
    QPointer<WThreadInformation> window = new WThreadInformation(owner.Links());
    window->ShowMe(ActivityTaskType::SendMailing);
    for (int i = 1; i <= 40; ++i) socket.AppendMessage(Message(i));
    socket.SendMail();
    QTRY_VERIFY_WITH_TIMEOUT(sent >= 2, 15000);

    QElapsedTimer clock;
    clock.start();
    const int sentAtCancel = sent;
    QTest::mouseClick(window->ui().BBCancelThread, Qt::LeftButton);
    QCOMPARE(owner.socketStops, 1);
    QVERIFY(owner.CancelMarked(ActivityTaskType::SendMailing));
    QVERIFY(disconnected.wait(TestBudget(10000)));
    QVERIFY(clock.elapsed() < TestBudget(5000));
    QVERIFY(!socket.IsConnected());
    QCOMPARE(socket.MessageCount(), 0);
    // The server (another process) answers each message 250 ms late; once it has seen
    // the connection end, a message it took after the socket let go is on its record.
    QVERIFY(server.Connections() >= 1);
    QTRY_COMPARE_WITH_TIMEOUT(server.EndedConnections(), server.Connections(), 10000);
    FlushEvents();
    // At most the message on the wire was added, and the socket reported every message
    // the server accepted.
    QVERIFY(sent <= sentAtCancel + 1);
    QCOMPARE(server.Envelopes().size(), sent);
}

// Every fresh window's bottom right corner lies 20 to 40 pixels from the screen's
// edges, and windows opened one after another do not all take the same place.
void ActivityWindowTest::placementAtBottomRight() {
    StandInOwner owner;
    const QSize screen = WindowPlacement::MainScreenSize();
    QSet<QString> places;
    for (int i = 0; i < 12; ++i) {
        QPointer<WThreadInformation> window = new WThreadInformation(owner.Links());
        window->ShowMe(ActivityTaskType::DataExchange);
        const QRect g = window->geometry();
        const int right = screen.width() - (g.x() + g.width());
        const int bottom = screen.height() - (g.y() + g.height());
        QVERIFY2(right >= 20 && right <= 40, qPrintable(QString::number(right)));
        QVERIFY2(bottom >= 20 && bottom <= 40, qPrintable(QString::number(bottom)));
        places.insert(QStringLiteral("%1,%2").arg(g.x()).arg(g.y()));
    }
    QVERIFY(places.size() > 1);
}

// The window of an automatic run opens wholly on the screen, taller for the run's texts,
// and once the pointer has entered it, it stays after the run's end, however long.
void ActivityWindowTest::automaticWindowOpensWholeAndStaysOncePointedAt() {
    StandInOwner owner;
    owner.selfServiceAutomatic = true;
    double now = 1e9;
    QPointer<WThreadInformation> window = new WThreadInformation(owner.Links());
    window->Microseconds = [&now] { return now; };
    window->ShowMe(ActivityTaskType::SelfService);
    QVERIFY(window->CounterActivate);
    const QRect placed = window->geometry();
    window->PlaceSelfServiceWindow();
    QCOMPARE(window->geometry(), QRect(placed.x(), placed.y() - 120, placed.width(), placed.height() + 120));
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY(WindowPlacement::MainScreenArea().contains(window->frameGeometry()));
    // The information text takes the added height; the artwork moves down with the edge.
    QTRY_COMPARE(window->ui().STThreadInformation->height(), 225);
    QCOMPARE(window->ui().CBackground->geometry(), QRect(505, 191, 89, 95));

    const QRect shown = window->geometry();
    SendEnter(window);
    QCOMPARE(window->geometry(), shown);
    QVERIFY(!window->CounterActivate);
    QVERIFY(!window->TimerWindowAutoClose()->isActive());

    // After a successful end it stays, however long, and a second entry changes nothing.
    owner.selfServiceStatus = EngineStatus::Finished;
    StandInOwner::End(window, true);
    for (int i = 0; i < 3; ++i) {
        now += 40e6;
        window->TimerWindowAutoClose_Action();
    }
    QCOMPARE(window->CounterStop, 0.0);
    SendEnter(window);
    QCOMPARE(window->geometry(), shown);
    QVERIFY(!Closed(window));
}

void ActivityWindowTest::successfulAutomaticRunClosesItself() {
    StandInOwner owner;
    owner.selfServiceAutomatic = true;
    double now = 5e9;
    QPointer<WThreadInformation> window = new WThreadInformation(owner.Links());
    window->Microseconds = [&now] { return now; };
    window->ShowMe(ActivityTaskType::SelfService);
    window->PlaceSelfServiceWindow();

    // While the run goes on, a tick of the window's timer schedules nothing (the tick is
    // driven by hand: the clock is the test's).
    QVERIFY(window->TimerWindowAutoClose()->isActive());
    window->TimerWindowAutoClose_Action();
    QCOMPARE(window->CounterStop, 0.0);
    owner.selfServiceStatus = EngineStatus::Finished;
    StandInOwner::End(window, true);
    // The window's own timer schedules the closing 30 s ahead on its next tick ...
    QTRY_VERIFY_WITH_TIMEOUT(window->CounterStop > 0, 3000);
    QCOMPARE(window->CounterStop, now + 30e6);
    now += 29e6;
    window->TimerWindowAutoClose_Action();  // a tick one second before the moment
    FlushEvents();
    QVERIFY(!Closed(window));
    // ... and closes when that moment has passed, without a note.
    NoteWatcher watcher([](WGenericOneButtonDialogue* note) { note->ui().BBAction->click(); });
    now += 2e6;
    QTRY_VERIFY_WITH_TIMEOUT(window.isNull(), 3000);
    QCOMPARE(watcher.shown, 0);
}

// After a failure, an error or a cancellation the window of an automatic run stays for the user.
void ActivityWindowTest::failedAutomaticRunStays_data() {
    QTest::addColumn<EngineStatus>("status");
    QTest::newRow("database error") << EngineStatus::MailDatabaseFailure;
    QTest::newRow("network error") << EngineStatus::NetworkFailure;
    QTest::newRow("cancelled") << EngineStatus::Cancelled;
}

void ActivityWindowTest::failedAutomaticRunStays() {
    QFETCH(EngineStatus, status);
    StandInOwner owner;
    owner.selfServiceAutomatic = true;
    double now = 5e9;
    QPointer<WThreadInformation> window = new WThreadInformation(owner.Links());
    window->Microseconds = [&now] { return now; };
    window->ShowMe(ActivityTaskType::SelfService);
    window->PlaceSelfServiceWindow();
    owner.selfServiceStatus = status;
    StandInOwner::End(window, false);
    QTRY_VERIFY_WITH_TIMEOUT(!window->TimerWindowAutoClose()->isActive(), 3000);
    now += 120e6;
    window->TimerWindowAutoClose_Action();
    QVERIFY(!Closed(window));
}

void ActivityWindowTest::manualRunNeverClosesItself() {
    StandInOwner owner;
    double now = 5e9;
    QPointer<WThreadInformation> window = new WThreadInformation(owner.Links());
    window->Microseconds = [&now] { return now; };
    const QRect placed = window->geometry();
    window->ShowMe(ActivityTaskType::SelfService);
    QVERIFY(!window->CounterActivate);
    window->PlaceSelfServiceWindow();
    QCOMPARE(window->geometry(), QRect(placed.x(), placed.y() - 120, placed.width(), placed.height() + 120));
    SendEnter(window);
    QCOMPARE(window->geometry().y(), placed.y() - 120);
    owner.selfServiceStatus = EngineStatus::Finished;
    StandInOwner::End(window, true);
    window->TimerWindowAutoClose_Action();
    now += 60e6;
    window->TimerWindowAutoClose_Action();
    QVERIFY(!Closed(window));
}

// The main window gives its activity windows its engines' progress and keeps the newest
// window of each kind.
void ActivityWindowTest::mainWindowOwnerReachesItsEngines() {
    WMain* main = WMain::instance();
    main->DataExchangeEngine()->Progress = std::make_shared<DataExchangeProgress>();
    QPointer<WThreadInformation> first =
        ActivityOwner::Open(main, ActivityTaskType::DataExchange, WThreadInformation::SayTitleDataExchange());
    QCOMPARE(main->Watch()->WThreadDataExchangeInfo.data(), first.data());
    QCOMPARE(first->windowTitle(), QStringLiteral("Ondrelo | Activity - Data Exchange"));
    // A new task makes a fresh progress after the window opened: Cancel marks that one.
    const std::shared_ptr<DataExchangeProgress> earlier = main->DataExchangeEngine()->Progress;
    main->DataExchangeEngine()->NewTask();
    const std::shared_ptr<DataExchangeProgress> fresh = main->DataExchangeEngine()->Progress;
    QVERIFY(fresh != earlier);
    QTest::mouseClick(first->ui().BBCancelThread, Qt::LeftButton);
    QVERIFY(fresh->cancellationRequested);
    QVERIFY(!earlier->cancellationRequested);

    QPointer<WThreadInformation> second =
        ActivityOwner::Open(main, ActivityTaskType::DataExchange, WThreadInformation::SayTitleDataExchange());
    QCOMPARE(main->Watch()->WThreadDataExchangeInfo.data(), second.data());
    QVERIFY(first->isVisible());

    // A send's Cancel marks the progress of the run there and reaches the main window's
    // mailing socket.
    const std::shared_ptr<SendProgress> sending = std::make_shared<SendProgress>();
    main->SendMailingEngine()->Progress = sending;
    QSignalSpy disconnected(main->SocketSendMailing(), &SmtpSocket::Disconnected);
    QPointer<WThreadInformation> send =
        ActivityOwner::Open(main, ActivityTaskType::SendMailing, WThreadInformation::SayTitleSendMailing());
    QCOMPARE(main->Watch()->WThreadSendMailingInfo.data(), send.data());
    QTest::mouseClick(send->ui().BBCancelThread, Qt::LeftButton);
    QVERIFY(sending->cancellationRequested);
    QVERIFY(disconnected.wait(TestBudget(5000)));

    // The self-service window reads how the run there now was started, and Cancel marks
    // the progress of the run that is there at the moment of the click.
    main->SelfServiceEngine()->Begin(SelfServiceRequest{true});
    QPointer<WThreadInformation> automatic =
        ActivityOwner::Open(main, ActivityTaskType::SelfService, WThreadInformation::SayTitleSelfService());
    QVERIFY(automatic->CounterActivate);
    main->SelfServiceEngine()->Begin(SelfServiceRequest{false});
    const std::shared_ptr<SelfServiceProgress> byHand = main->SelfServiceEngine()->Progress;
    QPointer<WThreadInformation> manual =
        ActivityOwner::Open(main, ActivityTaskType::SelfService, WThreadInformation::SayTitleSelfService());
    QVERIFY(!manual->CounterActivate);
    QTest::mouseClick(automatic->ui().BBCancelThread, Qt::LeftButton);
    QVERIFY(byHand->cancellationRequested);

    // The special-mail window's Cancel marks the request being served, not one waiting.
    SpecialMailQueue* queue = main->SpecialMailsEngine();
    const SharedSpecialMailJob served = queue->Enqueue({SpecialMailTask::ProfileMail, {"anna@example.org"}, {}, true});
    const SharedSpecialMailJob waiting = queue->Enqueue({SpecialMailTask::ProfileMail, {"bert@example.org"}, {}, true});
    QVERIFY(queue->StartNext());
    QPointer<WThreadInformation> mails =
        ActivityOwner::Open(main, ActivityTaskType::QueueSpecialMails, WThreadInformation::SayTitleQueueSpecialMails());
    QTest::mouseClick(mails->ui().BBCancelThread, Qt::LeftButton);
    QVERIFY(served->progress.cancellationRequested);
    QVERIFY(!waiting->progress.cancellationRequested);
    delete main;
}

// Every status the owners write shows whole on the status line, in English and in
// German, the longest ones too ("...This may take some time, please be patient...").
void ActivityWindowTest::statusTextsShowWhole_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QString();
    QTest::newRow("German") << QStringLiteral("de");
}

void ActivityWindowTest::statusTextsShowWhole() {
    QFETCH(QString, language);
    if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
    const QStringList statuses{
        SayThreads::OpenImportFile(), SayThreads::StatusFormatCheck(), SayThreads::StatusScanning(),
        SayThreads::StatusComparing(), SayThreads::StatusImport(), SayThreads::CreateExportTarget(),
        SayThreads::ExportRunning(), SayThreads::StatusInitializeMailing(), SayThreads::StatusSendingMails(),
        SayThreads::StatusSelfServiceStep1(), SayThreads::StatusSelfServiceStep2(),
        SayThreads::StatusSendingCommandMailReplies(), SayThreads::StatusSendingScheduledMailings(),
        SayThreads::StatusQueueingMails(), SayThreads::StatusReady(), SayThreads::StatusFailed(),
        SayThreads::UserRequestedCancellation(), WThreadInformation::SayStatusSomeRefused()};
    StandInOwner owner;
    QPointer<WThreadInformation> window = new WThreadInformation(owner.Links());
    window->ShowMe(ActivityTaskType::DataExchange);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QStringList misfits;
    for (const QString& status : statuses) {
        window->ui().STThreadStatus->setText(status);
        QCoreApplication::processEvents();
        for (const QString& misfit : TextFit::Misfits(window)) misfits << misfit;
        // Whatever the line holds, it stays clear of the bar and the button below it.
        QVERIFY(window->ui().STThreadStatus->geometry().bottom() < window->ui().PBTask->geometry().top());
        QVERIFY(window->ui().STThreadStatus->geometry().bottom() < window->ui().BBCancelThread->geometry().top());
    }
    window->ui().STThreadStatus->setText(SayThreads::StatusImport());
    window->grab().save(QStringLiteral("activity_long_status%1.png").arg(language.isEmpty() ? QString() : u'_' + language));
    RemoveTranslations();
    QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u'\n')));
}

// A long note at a task's end (a refused sender, the server's answer, what to do) shows
// whole and wraps left of the cloud in the window's lower right corner, in English and in
// German; a short one keeps the whole width, the cloud beside it.
void ActivityWindowTest::longNoteWrapsLeftOfTheCloud_data() { statusTextsShowWhole_data(); }

void ActivityWindowTest::longNoteWrapsLeftOfTheCloud() {
    QFETCH(QString, language);
    if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
    const auto removed = qScopeGuard([] { RemoveTranslations(); });
    StandInOwner owner;
    const QString cause = ConnectionFailures::SenderRefused(
        "newsletter@verein-example.org", 553,
        "5.7.1 <newsletter@verein-example.org>: Sender address rejected: not owned by user mailer");
    const QString longNote = "● Mailing: Spring news\n\n✘ " + WThreadInformation::SayServerRefused() + u'\n' +
                             ConnectionFailures::Shown(cause) + u'\n' +
                             WThreadInformation::RefusalAdvice(ConnectionFailures::Refusal::Sender, true);
    for (const bool isLong : {false, true}) {
        QPointer<WThreadInformation> window = new WThreadInformation(owner.Links());
        window->ShowMe(ActivityTaskType::SendMailing);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const Label* information = window->ui().STThreadInformation;
        const QWidget* cloud = window->ui().CBackground;
        const int bottom = window->geometry().bottom();
        window->ui().STThreadInformation->setText(isLong ? longNote : SayThreads::InfoMailingTaskCompleted());
        window->FitInformation();
        QCoreApplication::processEvents();
        QCOMPARE(window->geometry().bottom(), bottom);
        QVERIFY(information->heightForWidth(information->width()) <= information->height());
        // Clear of the cloud: the text stands left of it, or no line of it is wider than the
        // room left of the cloud (it wraps there as it does at its own width).
        const int room = cloud->x() - 6 - information->x();
        const bool clear = information->geometry().right() < cloud->x() ||
                           information->heightForWidth(room) == information->heightForWidth(information->width());
        QVERIFY2(clear, qPrintable(information->text()));
        QCOMPARE(information->width() == 580, !isLong);
        QCOMPARE(cloud->geometry().bottomRight(), QPoint(593, information->geometry().bottom() - 5));
        window->ui().BBCancelThread->setText(Say1::Close());
        window->close();
    }
}

QTEST_MAIN(ActivityWindowTest)
#include "activity_window_test.moc"
