#pragma once
// The command replies a self-service run sends: the queued rows of CommandMails read ahead
// of the SMTP socket, handed to it one at a time, and each sent or expired one's removal
// from the queue in a transaction whose commit waits for the disk on a worker. The next
// reply goes only once the removal before it is through: a kill sends at most the reply on
// the wire again.
#include "transport/MailTransport.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class AsideSyncedTransaction;
class SmtpSocket;
struct SelfServiceProgress;

class ReplyQueue {
public:
    // A failure of the queue, in the run's log: what failed and the engine's words; endsRun
    // while the run goes on (it ends as a database failure), not while it ends.
    using Failed = std::function<void(const QString& what, const QString& why, bool endsRun)>;
    explicit ReplyQueue(Failed failed);
    ~ReplyQueue();

    // Nothing to send any longer (a new run, the run's end); the removals go on.
    void Clear();
    // Reads which replies are queued and counts them in p; their number, none when the
    // read failed.
    std::optional<int> Load(SelfServiceProgress& p);
    // Reads the next replies into memory while no removal commits, so that the socket gets
    // each next one without a read of the archive that would wait for such a commit. A
    // stored message that cannot be read is settled like a refused one. False when the
    // run failed.
    bool ReadAhead(SelfServiceProgress& p);
    // The same once half of those read went out.
    bool ReadAheadWhenLow(SelfServiceProgress& p);
    // Hands the next reply to the socket once the last one sent has left the queue. False
    // when none goes now.
    bool SendNext(SelfServiceProgress& p, SmtpSocket* smtp);

    bool InFlight() const { return !m_inFlight.isEmpty(); }
    // Whether a reply is on the wire, read ahead or still to read.
    bool WorkLeft() const { return InFlight() || !m_ids.isEmpty() || !m_ahead.isEmpty(); }
    // Whether identifier is the reply on the wire; it is no longer.
    bool TakeInFlight(const QString& identifier);
    // The reply on the wire has an unknown outcome: its row stays queued.
    void DropInFlight() { m_inFlight.clear(); }
    // A reply's outcome: a sent one leaves the queue, a refused one once it has waited
    // longer than the authentication period; p counts it.
    void Settle(SelfServiceProgress& p, const QString& identifier, bool sent);

    // One piece of the removals: whether one still commits or is due (false also when
    // the run failed). While the run goes on, a failure ends it as a database failure;
    // ending (the end's steps, once the run has its end state): the removals are carried
    // on whatever the state, and a failure is logged only.
    bool StepRemovals(const SelfServiceProgress& p, bool ending = false);
    // The end's steps carry them through; an end at once (or a run that goes meanwhile)
    // ends them here on this thread: a reply the server accepted stays out of the queue.
    void EndRemovals();

private:
    // Those settled while one commits go into the next transaction.
    void Remove(const SelfServiceProgress& p, const QString& identifier, const QString& failure);

    Failed m_failed;
    QStringList m_ids;                 // still to read
    QString m_inFlight;                // the one on the wire
    QList<MailEnvelope> m_ahead;       // read, not yet on the wire
    QHash<QString, QString> m_added;   // when each reply read was queued
    std::unique_ptr<AsideSyncedTransaction> m_removal;
    // The replies whose removal commits, and those settled meanwhile, with the log's text
    // if it fails.
    QList<QPair<QString, QString>> m_underWay;
    QList<QPair<QString, QString>> m_due;
};
