#pragma once
// The seventeen background objects of the main window: six cooperative threads,
// eight timers and three mail sockets, made once while the window builds its controls
// and bound to the window's handlers. They live as long as the window; every activity
// of a kind runs again on the same objects. The window keeps them as typed pointers and
// hands them out through its getters; nothing finds one by its name.
#include <QList>

class CooperativeThread;
class Pop3Socket;
class QObject;
class QTimer;
class SmtpSocket;
class WMain;

namespace BackgroundObjects {
// Each object under the name it carries (its objectName), in creation order.
struct Objects {
    CooperativeThread* ThreadDataImport = nullptr;
    CooperativeThread* ThreadDataExport = nullptr;
    QTimer* TimerThreadDataExchange = nullptr;
    CooperativeThread* ThreadSendMailing = nullptr;
    CooperativeThread* ThreadHomeScreenStatistics = nullptr;
    QTimer* TimerThreadHomeScreenStatistics = nullptr;
    QTimer* TimerThreadSelfService = nullptr;
    CooperativeThread* ThreadSelfService = nullptr;
    QTimer* TimerThreadSendMailing = nullptr;
    QTimer* TimerThreadHomeScreenStatus = nullptr;
    SmtpSocket* SocketSendMailing = nullptr;
    Pop3Socket* SocketReceiveMailsSelfService = nullptr;
    SmtpSocket* SocketSendMailsSelfService = nullptr;
    QTimer* TimerThreadSelfServiceScheduler = nullptr;
    QTimer* TimerSetWMainVisibility = nullptr;
    CooperativeThread* ThreadQueueSpecialMails = nullptr;
    QTimer* TimerThreadQueueSpecialMails = nullptr;
};

// Every object, in creation order.
QList<QObject*> InCreationOrder(const Objects& objects);

// Makes the objects as children of the window (the two data-exchange threads first,
// then the others), sets their initial values and binds their events to the window's
// engines and watch, which must exist already.
Objects Create(WMain* window);

// The activities that run on the objects.
enum class Activity { DataExchange, SendMailing, SelfService, QueueSpecialMails, HomeScreenStatistics };
// The running-work test: the activity's thread runs, or, for a mail activity, one of
// its sockets is connected (data exchange: the import or the export thread).
bool IsRunning(const WMain* window, Activity activity);
// Any mail socket of the window is connected.
bool AnyMailSocketConnected(const WMain* window);
}  // namespace BackgroundObjects
