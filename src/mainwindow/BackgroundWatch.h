#pragma once
// The watch timers of the background tasks: each shows its task's progress in the
// task's activity window and on the pages while the task runs.
// Window-side; the tasks themselves are headless engines (SendEngine, SelfServiceRun,
// SpecialMailQueue, DataExchange, HomeScreenStatistics).
#include "platform/EngineStatus.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

class QTimer;
class SendEngine;
class WMain;

// What the start page's status box shows: its fill colour and its text.
struct StatusBox {
    QColor colour;
    QString text;
};
class WThreadInformation;  // the activity window of a running task

class BackgroundWatch : public QObject {
    Q_OBJECT
public:
    explicit BackgroundWatch(QObject* parent = nullptr);

    QPointer<WThreadInformation> WThreadSendMailingInfo;
    QPointer<WThreadInformation> WThreadDataExchangeInfo;
    QPointer<WThreadInformation> WThreadSelfServiceInfo;
    QPointer<WThreadInformation> WThreadQueueSpecialMailsInfo;

    // The status box's state from the thread states and socket connections alone: ready,
    // no network (the plain check, made only when nothing runs) or busy with the active
    // activities in the order mailing, self-service, data exchange.
    static StatusBox HomeScreenStatus(const WMain* window);
    // The information text of a special-mail queue that ended at a database error (98).
    static QString SpecialMailsDatabaseErrorText();
    // The last line of a mail task's activity window at its end: completed after a
    // success, else the database error, the network error with its cause (the transport's
    // or the server's words, English; shown in the user's language where they are ours)
    // on a line of its own, or the cancellation. Where the cause is the server's refusal
    // of the mail, not the network's failure, the server's refusal is named in place of the
    // network error, and what the user can do follows the cause: check what the server
    // refused, and where the task waits to be sent on (resumable, a mailing), send it on.
    static QString EndReason(EngineStatus status, const QString& completed, const QString& failureCause,
                             bool resumable = false);

public Q_SLOTS:
    void TimerThreadDataExchange_Action(QTimer* timer);
    void TimerThreadHomeScreenStatistics_Action(QTimer* timer);
    void TimerThreadSelfService_Action(QTimer* timer);
    void TimerThreadSendMailing_Action(QTimer* timer);
    void TimerThreadHomeScreenStatus_Action(QTimer* timer);
    void TimerThreadSelfServiceScheduler_Action(QTimer* timer);
    void TimerThreadQueueSpecialMails_Action(QTimer* timer);

private:
    // What follows the settling of a send's row: the pages refreshed, the form reset.
    void EndSettledSend(WMain* main, SendEngine* engine, EngineStatus status);
    void EndFinishedSelfService(WMain* main, QTimer* timer, EngineStatus status);

    bool m_sendEnding = false;     // an ended send has stopped; its end goes on in the engine
    bool m_selfServiceFinishing = false;  // an ended self-service run's end work goes on in steps
    bool m_formUnchanged = false;  // the mailings form still held the sent mailing at its end
};
