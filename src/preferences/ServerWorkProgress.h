#pragma once
// What the preferences window's work with the mail servers reports while it runs: a
// connection test of the incoming or the outgoing server, and the emptying of the system
// mailbox. The handler that starts a run puts a fresh progress in place; the run's step,
// its socket's events and its watch timer share it, all on the GUI thread. An ended
// run's progress stays readable (the report of a failed run reads its result) until the
// next run of its kind begins.
#include "transport/ConnectionTestResult.h"
#include "platform/EngineStatus.h"

#include <QVariantMap>

#include <optional>

enum class MailServerKind { Pop3, Smtp };

struct ServerTestProgress {
    MailServerKind server = MailServerKind::Pop3;
    // The server fields as the form held them when the test began, under the settings'
    // keys: the socket is configured from them (which takes the password out again).
    QVariantMap form;
    double startTime = 0;                // MicrosecondClock at the start
    bool cancellationRequested = false;  // the page's Cancel
    SocketStatus socket = SocketStatus::None;
    ConnectionTestResult result;
};

struct MailAccountCleanupProgress {
    EngineStatus status = EngineStatus::Waiting;
    bool cancellationRequested = false;  // the page's Cancel
    QVariantMap form;                    // as for a test: the POP3 fields at the start
    double startTime = 0;                // MicrosecondClock at the start
    double lastProgress = 0;             // MicrosecondClock of the server's last sign of progress
    SocketStatus pop3 = SocketStatus::None;
    // The mailbox's count once it has told it, and the messages not yet deleted.
    std::optional<int> inboxTotal;
    int inboxLeft = 0;
    // The deletion under way: none asked yet; asked and unconfirmed (-1); or the number
    // the server confirmed last.
    std::optional<int> lastDeleted;
    ConnectionTestResult result;
};
