#include "mainwindow/SelfServiceStarter.h"

#include "mainwindow/BackgroundObjects.h"
#include "mainwindow/BackgroundTimer.h"
#include "mainwindow/SendStarter.h"
#include "mainwindow/WMain.h"
#include "selfservice/SelfServiceClock.h"
#include "selfservice/SelfServiceRun.h"
#include "storage/MyIdentity.h"
#include "storage/Network.h"

#include <QApplication>
#include <QTimer>

namespace {
bool PreferencesVisible() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("WManageConfiguration") && widget->isVisible()) return true;
    return false;
}

void Start(WMain* window, bool automatic) {
    SelfServiceRun* run = window->SelfServiceEngine();
    run->Begin(automatic);
    QTimer* watch = window->TimerThreadSelfService();
    BackgroundTimer::SetMode(watch, BackgroundTimer::Repeating);
    BackgroundTimer::SetEnabled(watch, true);
    if (window->ui().Tab1BBRemoteListManagement) window->ui().Tab1BBRemoteListManagement->setEnabled(false);
    if (automatic) {
        run->SchedulerCommunication.insert(QStringLiteral("RunNow"), false);
        BackgroundTimer::SetEnabled(qobject_cast<QTimer*>(window->Lookup(QStringLiteral("TimerThreadSelfServiceScheduler"))), false);
    }
    window->ThreadSelfService()->Run();
}

bool Busy(const WMain* window) {
    using BackgroundObjects::Activity;
    return SendStarter::AnyTaskBusy(window) || BackgroundObjects::IsRunning(window, Activity::QueueSpecialMails) ||
           BackgroundObjects::IsRunning(window, Activity::SelfService);
}
}  // namespace

namespace SelfServiceStarter {
const char* FirstMissingSetting() {
    for (const char* key : {"SystemMailAccountAddress", "POPServerAddress", "POPPort", "POPUserName", "POPPassword",
                            "SMTPServerAddress", "SMTPPort", "SMTPUserName", "SMTPPassword", "AdminEMailAddress"})
        if (App().ConfigDetails.value(QLatin1String(key)).toString().isEmpty()) return key;
    return "";
}

bool SchedulerTick(WMain* window) {
    if (!window || !window->SelfServiceEngine()) return false;
    const Dictionary& c = App().ConfigDetails;
    if (!MyIdentity::ValueBool(c.value(QStringLiteral("SelfServiceStatus"), false))) return false;
    if (*FirstMissingSetting()) return false;
    if (CheckNetworkConnectivity(false) != 1) return false;
    if (Busy(window)) return false;
    if (PreferencesVisible()) return false;
    if (MyIdentity::ValueBool(window->DBStatus.value(QStringLiteral("UnsavedActionsTabUserProfiles"), false))) return false;
    Dictionary& scheduler = window->SelfServiceEngine()->SchedulerCommunication;
    if (MyIdentity::ValueBool(c.value(QStringLiteral("SelfServiceRunAtIntervals"), false))) {
        const double last = scheduler.value(QStringLiteral("LastExecution")).toDouble();
        const double interval = c.value(QStringLiteral("SelfServiceInterval"), 1800000000.0).toDouble();
        if (last + interval < SelfServiceClock::Microseconds()) scheduler.insert(QStringLiteral("RunNow"), true);
    }
    if (!MyIdentity::ValueBool(scheduler.value(QStringLiteral("RunNow"), false))) return false;
    Start(window, true);
    return true;
}

bool StartByHand(WMain* window) {
    if (!window || !window->SelfServiceEngine() || Busy(window)) return false;
    if (*FirstMissingSetting()) return false;
    Start(window, false);
    return true;
}
}  // namespace SelfServiceStarter
