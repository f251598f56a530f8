#pragma once
// What a self-service run is asked to do and what it reports while it runs: the request
// of a starter, the progress that the run, its socket events, the watch timer and the
// activity window share (its "Status" ends the run), and the scheduler's own state.
// All of it lives on the GUI thread; a starter puts a fresh progress in place per run.
#include "platform/EngineStatus.h"

#include <QString>
#include <array>
#include <optional>

// What a starter asks of a run.
struct SelfServiceRequest {
    bool automatic = false;  // started by the scheduler (else by hand)
};

// The counters of the received command mails, one per kind of command mail, and the
// mails the security rules refused.
enum class CommandCount {
    SubscribeList,
    CancelList,
    ShowProfile,
    EditProfile,
    DeleteProfile,
    ConfirmOptIn,
    ConfirmOptOut,
    ReturnedMail,
    UnknownMail,
    SecurityAlerts,
};
inline constexpr int kCommandCountKinds = int(CommandCount::SecurityAlerts) + 1;

struct CommandMailCounts {
    std::array<int, kCommandCountKinds> values{};
    int& operator[](CommandCount kind) { return values[size_t(kind)]; }
    int operator[](CommandCount kind) const { return values[size_t(kind)]; }
};

// The phase of the run whose mails the sending socket carries.
enum class SelfServiceTask { None, CommandMailReplies, ScheduledMailings };

// The scheduled mailing being sent, as its inner send reports it.
struct ScheduledMailingProgress {
    QString subject;
    double size = 0;                  // bytes of the message and its attachments
    std::optional<double> startTime;  // SelfServiceClock microseconds; set once the first mailing is under way
    qint64 recipientsTotal = 0;
    qint64 recipientsPending = 0;
    qint64 recipientsSent = 0;
    qint64 recipientsFailed = 0;
};

struct SelfServiceProgress {
    SelfServiceRequest request;
    EngineStatus status = EngineStatus::Waiting;
    bool cancellationRequested = false;  // the activity window's Cancel, or a quit
    bool activityWindowOpened = false;   // the watch timer has opened the run's window

    SocketStatus pop3 = SocketStatus::None;
    SocketStatus smtp = SocketStatus::None;
    // Why the run's first failed connection failed (the transport's description or the
    // server's answer, English); a window shows it through ConnectionFailures::Shown.
    QString failureCause;

    // The received command mails: the mailbox's count once it has reported it, the POP3
    // number of the mail being handled (0 before the first) and what they asked for.
    std::optional<int> inboxTotal;
    int inboxProcessed = 0;
    CommandMailCounts counts;

    // The search for due scheduled mailings and the paused ones found.
    bool lookingForScheduledMailings = false;
    bool scheduledSearchComplete = false;
    bool scheduledSearchAlreadyDone = false;
    bool noScheduledMailings = false;
    int scheduledMailingsTotal = 0;

    SelfServiceTask task = SelfServiceTask::None;

    // The queued replies.
    bool sendingReplies = false;
    int repliesTotal = 0;
    int repliesPending = 0;
    int repliesSent = 0;
    int repliesFailed = 0;
    int repliesExpired = 0;

    ScheduledMailingProgress mailing;
};

// Whether a run's "Status" is one that ends it.
inline bool IsRunEndState(EngineStatus status) {
    return status == EngineStatus::Finished || status == EngineStatus::MailDatabaseFailure ||
           status == EngineStatus::NetworkFailure || status == EngineStatus::Cancelled;
}

// The scheduler's state between runs.
struct SelfServiceSchedule {
    bool runNow = false;       // the next tick starts a run
    double lastExecution = 0;  // SelfServiceClock microseconds of the last run's end
};
