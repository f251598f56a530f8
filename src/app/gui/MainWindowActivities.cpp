// What the quit sequence sees of the main window: its background activities and the
// unsaved input of its pages.
#include "app/gui/MainWindowActivities.h"

#include "mainwindow/WMain.h"
#include "mainwindow/background/BackgroundObjects.h"
#include "texts/SayProject.h"

namespace {
std::function<void()> CancelThrough(SharedDictionary WMain::*dictionary) {
    return [dictionary] {
        WMain* window = WMain::openWindow();
        if (!window) return;
        SharedDictionary& communication = window->*dictionary;
        if (communication) communication->insert(QStringLiteral("UserCancellationRequest"), true);
    };
}

bool Busy(BackgroundObjects::Activity activity) {
    const WMain* window = WMain::openWindow();
    if (!window) return false;
    if (BackgroundObjects::IsRunning(window, activity)) return true;
    // The self-service run also counts while its watch timer runs (until the run's end
    // handling is done).
    return activity == BackgroundObjects::SelfService && window->TimerThreadSelfService()->isActive();
}
}  // namespace

void RegisterMainWindowActivities(Application* app) {
    app->SetActivityProvider([] {
        using A = BackgroundObjects::Activity;
        // In the order in which the question lists them.
        return QList<Application::Activity>{
            {[] { return Busy(A::SelfService); }, CancelThrough(&WMain::ThreadSelfServiceCommunication), 5000,
             SayProject::ThreadRunningSelfService()},
            {[] { return Busy(A::SendMailing); }, CancelThrough(&WMain::ThreadSendMailingCommunication), 10000,
             SayProject::ThreadRunningMailings()},
            {[] { return Busy(A::DataExchange); }, CancelThrough(&WMain::ThreadDataExchangeCommunication), 5000,
             SayProject::ThreadRunningDataExchange()},
        };
    });
    app->SetUnsavedInputProvider([] {
        const WMain* window = WMain::openWindow();
        return window ? window->DBStatus : Dictionary();
    });
}
