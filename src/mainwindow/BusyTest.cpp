#include "mainwindow/BusyTest.h"

#include "mainwindow/BackgroundObjects.h"
#include "mainwindow/WMain.h"
#include "platform/BackgroundTimer.h"
#include "platform/CooperativeThread.h"
#include "records/ListSubscriptionRun.h"
#include "storage/Reencryption.h"

#include <QTimer>

namespace BusyTest {
namespace {
// The work that a variant may count.
enum Member : unsigned {
    Send = 1u << 0,          // a send or a preview, until its watch timer has handled its end
    SelfService = 1u << 1,   // a self-service run or one of its sockets
    Import = 1u << 2,        // the import thread
    DataExchange = 1u << 3,  // the import or the export thread
    MailSocket = 1u << 4,    // any mail socket of the window
    ListTask = 1u << 5,      // a list task's open transaction on the profiles takes no other writer
    SpecialMailQueue = 1u << 6,
    SelfServiceWatch = 1u << 7,  // the self-service watch timer on: the run's end not yet handled
    PasswordChange = 1u << 8,    // the files are being re-keyed
};

constexpr unsigned kAllTasks = Send | SelfService | DataExchange | MailSocket | ListTask | PasswordChange;

// Every variant's members, here and nowhere else.
constexpr struct {
    BusyScope scope;
    unsigned members;
} kScopes[] = {
    {BusyScope::RecordWrites, Send | SelfService | Import | MailSocket | ListTask | PasswordChange},
    {BusyScope::MailTasks, Send | SelfService | MailSocket},
    {BusyScope::AllTasks, kAllTasks},
    {BusyScope::AllTasksAndSpecialMails, kAllTasks | SpecialMailQueue},
    {BusyScope::FilesToThemselves, kAllTasks | SpecialMailQueue | SelfServiceWatch},
    {BusyScope::ImportWriters, Send | SelfService | SpecialMailQueue | ListTask | PasswordChange},
    {BusyScope::ServerWork, Send | SelfService | DataExchange | MailSocket},
    {BusyScope::SelfServiceRun, SelfService},
};

bool Runs(const WMain* window, Member member) {
    using BackgroundObjects::Activity;
    switch (member) {
    case Send: return BackgroundObjects::IsRunning(window, Activity::SendMailing);
    case SelfService: return BackgroundObjects::IsRunning(window, Activity::SelfService);
    case Import: {
        const CooperativeThread* import = window->ThreadDataImport();
        return import && import->IsRunning();
    }
    case DataExchange: return BackgroundObjects::IsRunning(window, Activity::DataExchange);
    case MailSocket: return BackgroundObjects::AnyMailSocketConnected(window);
    case ListTask: return ListSubscriptionRun::AnyRunning();
    case SpecialMailQueue: return BackgroundObjects::IsRunning(window, Activity::QueueSpecialMails);
    case SelfServiceWatch: {
        const QTimer* watch = window->TimerThreadSelfService();
        return watch && BackgroundTimer::IsEnabled(watch) && BackgroundTimer::ModeOf(watch) != BackgroundTimer::Off;
    }
    case PasswordChange: return PasswordChangeRunning();
    }
    return false;
}
}  // namespace

bool IsBusy(const WMain* window, BusyScope scope) {
    for (const auto& variant : kScopes) {
        if (variant.scope != scope) continue;
        for (unsigned bit = 1; bit <= variant.members; bit <<= 1)
            if ((variant.members & bit) && Runs(window, Member(bit))) return true;
        return false;
    }
    return false;
}
}  // namespace BusyTest
