#pragma once
// The scheduled mailing a self-service run sends: one at a time, resumed as the program's
// through the run's socket by a send engine of its own, its Archive row settled from its
// journal a piece per step.
#include "platform/EngineStatus.h"

#include <QString>

#include <memory>

class SendEngine;
class SmtpSocket;
struct ScheduledMailingProgress;
struct SendProgress;

class ScheduledSend {
public:
    ScheduledSend();
    ~ScheduledSend();

    // Begins the mailing's send; false when it could not be prepared (logged: it stays
    // paused). shown gets its subject, size and start.
    bool Start(const QString& mailingId, SmtpSocket* smtp, ScheduledMailingProgress& shown);
    // No mailing sent any longer.
    void Drop();
    // The engine of the mailing being sent (none: nullptr); the run's socket events go to it.
    SendEngine* Engine() const { return m_engine.get(); }
    const QString& MailingId() const { return m_mailingId; }

    // While it sends: a cancellation passed on, its preparation stepped, its counts into
    // shown (those it has not reported yet keep what the mailing before left).
    const SendProgress& Watch(bool cancelled, ScheduledMailingProgress& shown);
    // The run's end: a send still under way ends with the run, and as the run ended, and
    // its row is settled (a settling already begun goes on where it stands).
    void EndWithRun(EngineStatus status);
    // A piece of the row's settling; true while it goes on.
    bool SettlePiece();

private:
    std::unique_ptr<SendEngine> m_engine;
    QString m_mailingId;
};
