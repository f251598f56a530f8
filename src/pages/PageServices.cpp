/*
 * Lets pages ask for work done elsewhere without knowing who does it. Each service is one
 * replaceable callable in a function-local static: a Set function installs it, and the matching
 * request function calls it. Until one is installed, requests do nothing or give a neutral answer,
 * so the callables should be set before the pages need them.
 */
#include "pages/PageServices.h"

namespace PageServices {
namespace {
// The static is made at first use, so a Set call during start-up finds it ready whatever the order
// of initialisation. This overload without arguments returns the stored test itself; the one
// taking a scope runs it.
BusyTest& Busy() {
    static BusyTest test;
    return test;
}
SendStarter& Starter() {
    static SendStarter starter;
    return starter;
}
PageSwitch& Switcher() {
    static PageSwitch change;
    return change;
}
Action& SelfServiceStart() {
    static Action start;
    return start;
}
}  // namespace

void SetBusyTest(BusyTest test) { Busy() = std::move(test); }

// Without a test installed nothing counts as busy.
bool Busy(BusyScope scope) { return Busy() && Busy()(scope); }

void SetSendStarter(SendStarter starter) { Starter() = std::move(starter); }

// A missing starter is reported as Failed and not as Busy, so the caller does not tell the user
// that another task is running.
SendStart StartSend(const SendRequest& request, QWidget* askedFrom) {
    return Starter() ? Starter()(request, askedFrom) : SendStart::Failed;
}

void SetPageSwitch(PageSwitch change) { Switcher() = std::move(change); }
void ShowMainPage(MainPage page) {
    if (Switcher()) Switcher()(page);
}

void SetSelfServiceStarter(Action start) { SelfServiceStart() = std::move(start); }

void StartSelfService() {
    if (SelfServiceStart()) SelfServiceStart()();
}

namespace {
SpecialMailsRequester& MailsRequester() {
    static SpecialMailsRequester request;
    return request;
}
}  // namespace
void SetSpecialMailsRequester(SpecialMailsRequester request) { MailsRequester() = std::move(request); }
void RequestSpecialMails(SpecialMailTask task, const QStringList& recipients, const QString& mailingList) {
    if (MailsRequester()) MailsRequester()({task, recipients, mailingList, true});
}

namespace {
WatchTest& SelfServiceWatch() {
    static WatchTest test;
    return test;
}
}  // namespace
void SetSelfServiceWatchTest(WatchTest test) { SelfServiceWatch() = std::move(test); }
bool SelfServiceWatchOn() { return SelfServiceWatch() && SelfServiceWatch()(); }

namespace {
MemberCounter& HeldCounter() {
    static MemberCounter count;
    return count;
}
}  // namespace

void SetHeldMemberCounter(MemberCounter count) { HeldCounter() = std::move(count); }

// No value means that no counter is set or that it had no answer, which differs from counts of
// zero; callers have to keep the two apart.
std::optional<HeldListCounts> HeldListReach(const QString& label) {
    return HeldCounter() ? HeldCounter()(label) : std::nullopt;
}

// Passes on only the counts of HeldListReach, and keeps its missing value missing.
std::optional<RecordQueries::MemberCounts> HeldMemberCounts(const QString& label) {
    const std::optional<HeldListCounts> held = HeldListReach(label);
    return held ? std::optional<RecordQueries::MemberCounts>(held->counts) : std::nullopt;
}

namespace {
StartedMailingLister& StartedLister() {
    static StartedMailingLister list;
    return list;
}
}  // namespace

void SetStartedMailingLister(StartedMailingLister list) { StartedLister() = std::move(list); }

// Without a lister the call is dropped, not kept for one installed later.
void ListStartedMailing(const SendRequest& request, const QDateTime& when) {
    if (StartedLister()) StartedLister()(request, when);
}

}  // namespace PageServices
