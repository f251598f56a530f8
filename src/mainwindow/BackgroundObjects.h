#pragma once
// The seventeen background objects of the main window: six cooperative threads,
// eight timers and three mail sockets, made once while the window builds its controls,
// registered under their names and bound to the window's handlers. They live as long
// as the window; every activity of a kind runs again on the same objects.
#include <QList>
#include <QString>

class WMain;

namespace BackgroundObjects {
enum Kind { Thread, Timer, SmtpClient, Pop3Client };

struct ObjectSpec {
    const char* name;
    Kind kind;
    int periodMs;  // timers only
    int mode;      // timers only: 0 silent, 1 once, 2 repeating (BackgroundTimer)
};

// Every object in creation order.
const QList<ObjectSpec>& Table();

// Makes the objects (the two data-exchange threads first, then the others), sets
// their initial values and binds their events. An object the window already has
// under a name is taken over and configured, never made twice.
void Create(WMain* window);

// The activities that run on the objects.
enum class Activity { DataExchange, SendMailing, SelfService, QueueSpecialMails, HomeScreenStatistics };
// The running-work test: the activity's thread runs, or, for a mail activity, one of
// its sockets is connected (data exchange: the import or the export thread).
bool IsRunning(const WMain* window, Activity activity);
// Any mail socket of the window is connected.
bool AnyMailSocketConnected(const WMain* window);
}  // namespace BackgroundObjects
