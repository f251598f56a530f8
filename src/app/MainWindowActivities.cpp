// What the quit sequence sees of the main window: its background activities and the
// unsaved input of its pages.
#include "app/MainWindowActivities.h"

#include "mainwindow/WMain.h"
#include "mainwindow/BackgroundObjects.h"
#include "dataexchange/DataExchange.h"
#include "selfservice/SelfServiceRun.h"
#include "sending/SendEngine.h"
#include "texts/SayProject.h"

namespace {
// Asks a running task to stop, through its engine's communication dictionary.
template <class Engine>
std::function<void()> CancelThrough(Engine* (WMain::*engine)() const) {
    return [engine] {
        WMain* window = WMain::openWindow();
        if (!window) return;
        SharedDictionary& communication = (window->*engine)()->Communication;
        if (communication) communication->insert(QStringLiteral("UserCancellationRequest"), true);
    };
}

bool Busy(BackgroundObjects::Activity activity) {
    const WMain* window = WMain::openWindow();
    if (!window) return false;
    if (BackgroundObjects::IsRunning(window, activity)) return true;
    // The self-service run also counts while its watch timer runs (until the run's end
    // handling is done).
    return activity == BackgroundObjects::Activity::SelfService && window->TimerThreadSelfService()->isActive();
}
}  // namespace

void RegisterMainWindowActivities(Application* app) {
    app->SetActivityProvider([] {
        using A = BackgroundObjects::Activity;
        // In the order in which the question lists them.
        return QList<Application::Activity>{
            {[] { return Busy(A::SelfService); }, CancelThrough(&WMain::SelfServiceEngine), 5000,
             SayProject::ThreadRunningSelfService()},
            {[] { return Busy(A::SendMailing); }, CancelThrough(&WMain::SendMailingEngine), 10000,
             SayProject::ThreadRunningMailings()},
            {[] { return Busy(A::DataExchange); }, CancelThrough(&WMain::DataExchangeEngine), 5000,
             SayProject::ThreadRunningDataExchange()},
        };
    });
    app->SetUnsavedInputProvider([] {
        const WMain* window = WMain::openWindow();
        return window ? window->DBStatus : Dictionary();
    });
}
