/*
 * Decides whether a self-service run may begin and, if so, launches it. The scheduler's tick, the
 * silent manual start and the button press each go through their own tests and then meet in one
 * internal start, which sets up the run, its watch timer and its thread. They read the same stored
 * settings, the window's unsaved-edit mark and the busy state, so a run that is under way blocks
 * the next one. The tests come before anything is changed, apart from the button, which a press
 * turns off first and a refusal turns on again.
 */
#include "mainwindow/SelfServiceStarter.h"

#include "settings/Settings.h"

#include "dialogs/WFeatureRequiresConfiguration.h"
#include "dialogs/WGenericDialogues.h"
#include "mainwindow/BusyTest.h"
#include "platform/BackgroundTimer.h"
#include "mainwindow/WMain.h"
#include "preferences/WManageConfiguration.h"
#include "selfservice/SelfServiceClock.h"
#include "selfservice/SelfServiceRun.h"
#include "storage/Network.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"

#include <QTimer>

namespace {
// Has no null tests for the window or the engine: the three callers make them first. The order
// matters: Begin sets up the run's state before the watch timer can look at it, and the thread is
// run last, when its watch is already on.
void Start(WMain* window, bool automatic) {
    SelfServiceRun* run = window->SelfServiceEngine();
    run->Begin(SelfServiceRequest{automatic});
    QTimer* watch = window->TimerThreadSelfService();
    BackgroundTimer::SetMode(watch, BackgroundTimer::Repeating);
    BackgroundTimer::SetEnabled(watch, true);
    if (window->ui().Tab1BBRemoteListManagement) window->ui().Tab1BBRemoteListManagement->setEnabled(false);
    // The end handling of the watch timer turns the scheduler on again. A run by hand leaves the
    // scheduler on; its ticks are then turned away by the busy test. If runNow stayed set, the
    // first tick after the run that passed the tests would start another one, even with intervals
    // switched off.
    if (automatic) {
        run->Schedule.runNow = false;
        BackgroundTimer::SetEnabled(window->TimerThreadSelfServiceScheduler(), false);
    }
    // A run by hand has its state ReadingCommandMails from the run's Begin; the whole
    // start happens within this one event.
    window->ThreadSelfService()->Run();
}

}  // namespace

namespace SelfServiceStarter {
const QStringList& NeededSettings() {
    static const QStringList keys = {
        QStringLiteral("SystemMailAccountAddress"), QStringLiteral("POPServerAddress"), QStringLiteral("POPPort"),
        QStringLiteral("POPUserName"), QStringLiteral("POPPassword"), QStringLiteral("SMTPServerAddress"),
        QStringLiteral("SMTPPort"), QStringLiteral("SMTPUserName"), QStringLiteral("SMTPPassword"),
        QStringLiteral("AdminEMailAddress")};
    return keys;
}

const char* FirstMissingSetting() {
    for (const QString& key : NeededSettings())
        if (Settings::Text(key).isEmpty()) return "missing";
    return "";
}

bool ProfileEditUnsaved(const WMain* window) {
    // A key that was never stored gives an invalid variant, which reads as false: no edit is
    // pending.
    return window->DBStatus.value(QString::fromLatin1(DBStatusKey::UnsavedActionsTabUserProfiles)).toBool();
}

bool SchedulerTick(WMain* window) {
    if (!window || !window->SelfServiceEngine()) return false;
    if (!Settings::Flag(SettingKey::SelfServiceStatus, false)) return false;
    if (*FirstMissingSetting()) return false;
    if (CheckNetworkConnectivity(false) != 1) return false;
    if (BusyTest::IsBusy(window, BusyScope::AllTasksAndSpecialMails)) return false;
    if (WManageConfiguration::IsOpenAndVisible()) return false;
    if (ProfileEditUnsaved(window)) return false;
    // A reference, not a copy: runNow set here must reach the engine's own schedule, where the
    // start clears it. A tick refused by the tests above leaves runNow untouched, so a wanted run
    // waits for a later tick.
    SelfServiceSchedule& scheduler = window->SelfServiceEngine()->Schedule;
    if (Settings::Flag(SettingKey::SelfServiceRunAtIntervals, false)) {
        const qint64 interval = Settings::Number(DeclaredSetting::SelfServiceInterval);
        // The interval is in the clock's unit, and the comparison is strict: with a last execution
        // at 1000 and an interval of 500, a clock of 1500 starts nothing and 1501 does.
        if (scheduler.lastExecution + interval < SelfServiceClock::Microseconds()) scheduler.runNow = true;
    }
    if (!scheduler.runNow) return false;
    Start(window, true);
    return true;
}

Refusal ManualRefusal(const WMain* window) {
    // Command mails are never processed while self-service is switched off.
    if (!Settings::Flag(SettingKey::SelfServiceStatus, false)) return Refusal::SelfServiceOff;
    if (*FirstMissingSetting()) return Refusal::Configuration;
    if (CheckNetworkConnectivity(Settings::Flag(SettingKey::ReliableWANCheck, false)) != 1)
        return Refusal::Network;
    if (BusyTest::IsBusy(window, BusyScope::AllTasks)) return Refusal::Busy;
    if (ProfileEditUnsaved(window)) return Refusal::UnsavedProfile;
    return Refusal::None;
}

bool StartByHand(WMain* window) {
    // The null tests must stand before ManualRefusal, which reads the window's state without
    // testing the pointer.
    if (!window || !window->SelfServiceEngine() || ManualRefusal(window) != Refusal::None) return false;
    Start(window, false);
    return true;
}

void PressStart(WMain* window) {
    if (!window || !window->SelfServiceEngine()) return;
    BevelButton* button = window->ui().Tab1BBRemoteListManagement;
    if (button) button->setEnabled(false);
    const Refusal refusal = ManualRefusal(window);
    switch (refusal) {
    case Refusal::None:
        // Returns at once, so that the line after the switch cannot turn the button on while the
        // run is going.
        Start(window, false);
        return;
    case Refusal::SelfServiceOff:
        WGenericOneButtonDialogue::instance()->ShowMe(window, SayProject::WindowImportantInformationHeadline(),
                                                      SayProject::WindowNotificationSelfServiceDisabled(), Say1::Okay());
        break;
    case Refusal::Configuration:
        // Modal for the whole application; its answer is not needed here.
        WFeatureRequiresConfiguration::instance()->ShowMe(
            nullptr, WFeatureRequiresConfiguration::MissingOf(NeededSettings()));
        break;
    case Refusal::Network:
        WGenericOneButtonDialogue::instance()->ShowMe(window, SayProject::WindowNotificationDisconnectedFromNetworkHeadline(),
                                                      SayProject::WindowNotificationDisconnectedFromNetworkMessage(),
                                                      Say1::Okay());
        break;
    case Refusal::Busy:
        WGenericOneButtonDialogue::instance()->ShowMe(window, SayProject::WindowNotificationOtherTaskRunningHeadline(),
                                                      SayProject::WindowNotificationOtherTaskRunningMessage(), Say1::Okay());
        break;
    case Refusal::UnsavedProfile:
        // The quit's wording for the same state: the edit waits to be saved or discarded.
        WGenericOneButtonDialogue::instance()->ShowMe(
            window, SayProject::WindowImportantInformationHeadline(),
            SayProject::UnsavedActionsMessage() + u'\n' + SayProject::UnsavedActionUserProfiles(), Say1::Okay());
        break;
    }
    if (button) button->setEnabled(true);
}
}  // namespace SelfServiceStarter
