#pragma once
// The queue of special mails (profile data, welcome and goodbye mails) that users request
// from the pages and the add-subscriber dialog: each request becomes queued replies (rows
// of CommandMails) that the next self-service run sends. Requests are served first in,
// first out; a request never replaces a waiting or running one, and each keeps its own
// progress (the current job while it is served).
// A headless engine whose Step() the thread "ThreadQueueSpecialMails" calls between events.
//
// Each recipient is one short transaction; its commit waits for the disk on a worker
// (CommandUnit's commit in steps), the thread resting meanwhile, and the next recipient
// follows once it is on the disk: no step waits for the disk. A cancellation keeps the rows queued so far and adds none after it
// (state Cancelled). A database failure removes every row the request queued, logs the
// engine's error and ends in state DatabaseFailure.
#include "platform/EngineStatus.h"
#include "selfservice/SpecialMailRequest.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QStringList>

#include <memory>

class CommandUnit;

class SpecialMailQueue : public QObject {
    Q_OBJECT
public:
    explicit SpecialMailQueue(QObject* parent = nullptr);
    ~SpecialMailQueue() override;  // a recipient's commit under way ends first (what it holds is kept)

    SharedSpecialMailJob Current;  // the request being served; null before the first

    // Adds a request behind the waiting ones; returns it (state Waiting).
    SharedSpecialMailJob Enqueue(const SpecialMailRequest& request);
    // Makes the oldest waiting request the current one; false when none waits.
    bool StartNext();
    bool HasWaiting() const { return !m_waiting.isEmpty(); }

    // One step of the current request (one recipient); true while more steps follow.
    [[nodiscard]] bool Step();

    static bool IsEndState(EngineStatus status) {
        return status == EngineStatus::DatabaseFailure || status == EngineStatus::Cancelled ||
               status == EngineStatus::MailsQueued;
    }

    // The text that a request which ended with MailsQueued shows: how many mails wait
    // for the next self-service run.
    static QString Summary(const SpecialMailProgress& progress);

private:
    [[nodiscard]] bool Begin();
    bool ServeOne(const QString& recipient);
    // The commit of the recipient served last, a step at a time: true while it waits for
    // the disk or once it is there, its mails then counted.
    bool TakeCommit();
    bool Fail(const QString& what);
    bool Finish();

    QList<SharedSpecialMailJob> m_waiting;
    bool m_begun = false;
    qsizetype m_next = 0;
    QDateTime m_moment;
    QStringList m_queued;  // identifiers of the rows this request queued
    // The unit of the recipient whose mails are on their way to the disk, and their rows.
    std::unique_ptr<CommandUnit> m_committing;
    QStringList m_committingRows;
    QString m_committingRecipient;
};
