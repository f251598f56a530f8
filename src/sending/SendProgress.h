#pragma once
// What a send reports while it runs: the progress that the engine's steps, its socket
// events, the watch timer, the progress text, the activity window's Cancel and the quit
// path share. All of it lives on the GUI thread (the steps and the socket events run
// between its events); Begin() puts a fresh progress in place per run, so the figures of
// an ended run stay readable until the next one begins.
#include "platform/EngineStatus.h"

#include <QString>

#include <optional>

struct SendProgress {
    EngineStatus status = EngineStatus::Waiting;
    bool cancellationRequested = false;  // the activity window's Cancel, or a quit
    SocketStatus smtp = SocketStatus::None;
    // Why a network failure ended the run, in English (ConnectionFailures' words or the
    // transport's error text); a window shows it through ConnectionFailures::Shown.
    QString failureCause;

    double startTime = 0;     // MicrosecondClock at the start of the run
    QString subject;          // before personalisation
    quint64 mailingSize = 0;  // bytes: the texts plus 1024, plus the staged attachment files

    // The recipients, counted once they are chosen (none before).
    std::optional<qint64> recipientsTotal;
    qint64 recipientsPending = 0;  // neither delivered nor refused yet
    qint64 recipientsSent = 0;     // delivered
    qint64 recipientsFailed = 0;   // refused by the server
    qint64 messagesPrepared = 0;   // handed to the socket
    qint64 recipientsNotSent = 0;  // a resume's recipients who had withdrawn (not in the total)
};
