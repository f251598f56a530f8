#pragma once
// What the pages ask of the main window without knowing it: the window installs these
// hooks when it builds its pages. Each hook is one function, so its owner can point it
// elsewhere without touching the pages.
#include "pages/BusyScope.h"
#include "pages/MainPage.h"
#include "records/RecordQueries.h"
#include "selfservice/SpecialMailRequest.h"

#include <functional>
#include <optional>

#include <QDateTime>
#include <QString>
#include <QStringList>

struct SendRequest;
class QWidget;

namespace PageServices {

// The window's one busy test: whether work of the scope is running (from its start until
// its watch timer has handled its end). False until installed.
using BusyTest = std::function<bool(BusyScope scope)>;
void SetBusyTest(BusyTest test);
bool Busy(BusyScope scope);

// The one start of a send or a preview (the main window's send starter): Busy when a
// task is busy (nothing happened), Failed when the run was refused at its start (its
// activity window shows the outcome; nothing is sent and no archive row stays).
// askedFrom: the window the user asked in (none: the main window); the activity window
// comes up in front of it.
enum class SendStart { Started, Busy, Failed };
using SendStarter = std::function<SendStart(const SendRequest&, QWidget* askedFrom)>;
void SetSendStarter(SendStarter starter);
// Failed while no starter is installed.
SendStart StartSend(const SendRequest& request, QWidget* askedFrom = nullptr);

// Makes a page the window's current page, its toolbar item marked.
using PageSwitch = std::function<void(MainPage page)>;
void SetPageSwitch(PageSwitch change);
void ShowMainPage(MainPage page);
// Starts a self-service run by hand (the start page's button). Nothing until installed.
using Action = std::function<void()>;
void SetSelfServiceStarter(Action start);
void StartSelfService();
// Requests special mails (the profile data, welcome mails) for these recipients, with
// visible progress; a request waits behind earlier ones. Nothing until installed.
// The list tasks (welcome to one list, goodbye) name their list.
using SpecialMailsRequester = std::function<void(const SpecialMailRequest& request)>;
void SetSpecialMailsRequester(SpecialMailsRequester request);
void RequestSpecialMails(SpecialMailTask task, const QStringList& recipients, const QString& mailingList = QString());
// Whether the self-service run's watch timer is on (a preview waits until it is off).
// False until installed.
using WatchTest = std::function<bool()>;
void SetSelfServiceWatchTest(WatchTest test);
bool SelfServiceWatchOn();
// The member counts of a list from the profiles the profile page holds, when it holds every
// profile as the file holds it and has counted them (it keeps the counts as its rows
// change); none otherwise (and until installed).
// With them, the number of every profile it holds.
struct HeldListCounts {
    RecordQueries::MemberCounts counts;
    qint64 profiles = 0;
};
using MemberCounter = std::function<std::optional<HeldListCounts>(const QString& label)>;
void SetHeldMemberCounter(MemberCounter count);
std::optional<RecordQueries::MemberCounts> HeldMemberCounts(const QString& label);
std::optional<HeldListCounts> HeldListReach(const QString& label);
// Lists a mailing whose send has just started as the last row of the archive page's list
// (the archive page installs it). Nothing until installed.
using StartedMailingLister = std::function<void(const SendRequest& request, const QDateTime& when)>;
void SetStartedMailingLister(StartedMailingLister list);
void ListStartedMailing(const SendRequest& request, const QDateTime& when);

}  // namespace PageServices
