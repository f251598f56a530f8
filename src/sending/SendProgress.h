#pragma once
// What a send reports while it runs: the progress that the engine's steps, its socket
// events, the watch timer, the progress text, the activity window's Cancel and the quit
// path share. All of it lives on the GUI thread (the steps and the socket events run
// between its events); Begin() puts a fresh progress in place per run, so the figures of
// an ended run stay readable until the next one begins.
//
// The run's send dictionary (ThreadSendMailingCommunication) keeps the named keys that
// the starters of the pages and editors fill and read; they are written only from the
// typed values, by SendProgressKeys::Write.
#include "platform/EngineStatus.h"
#include "sending/SendRequest.h"
#include "settings/AppState.h"

#include <optional>

struct SendProgress {
    EngineStatus status = EngineStatus::Waiting;
    bool cancellationRequested = false;  // the activity window's Cancel, or a quit
    SocketStatus smtp = SocketStatus::None;

    double startTime = 0;     // MicrosecondClock at the start of the run
    QString subject;          // before personalisation
    quint64 mailingSize = 0;  // bytes: the texts plus 1024, plus the staged attachment files

    // The recipients, counted once they are chosen (none before).
    std::optional<qint64> recipientsTotal;
    qint64 recipientsPending = 0;  // neither delivered nor refused yet
    qint64 recipientsSent = 0;     // delivered
    qint64 recipientsFailed = 0;   // refused by the server
    qint64 messagesPrepared = 0;   // handed to the socket
};

namespace SendProgressKeys {
// Fills the run's named keys from the request and the progress: the state, the start
// time, the source, the archive row's identifier (archive sources only), the subject,
// the bodies (the HTML one only when the request has it), the target list and language
// (not for a preview), the size and, once the recipients are chosen, their counters.
void Write(const SendRequest& request, const SendProgress& progress, Dictionary& communication);
// Only the recipient counters, once they are chosen: what an outcome changes.
void WriteCounters(const SendProgress& progress, Dictionary& communication);
}  // namespace SendProgressKeys
