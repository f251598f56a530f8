#pragma once
// Who a run sends to, read on workers: a new mailing's recipients on a connection of their
// own (at a large organisation's size the read would hold the window for a second), a
// resume's stored recipients with what the profiles say of each now. Those of a resume who
// withdrew are kept until the row's counters' transaction takes them.
#include "sending/SendRequest.h"
#include "storage/ArchiveNotSent.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>
#include <utility>

class SendSelection {
public:
    // A new run: nothing read.
    void Reset();
    // Reads the request's recipients; false while a worker still reads them (the step
    // rests until it has).
    bool Read(const SendRequest& request);
    // The recipients read for a new mailing or a resume (a resume's withdrawn kept aside);
    // false when they could not be read.
    bool Take(SendSource source, QStringList& recipients);
    qsizetype Withdrawn() const { return m_withdrawn.size(); }
    // Within the resume's counters' transaction: those who withdrew leave the row's lists
    // and are recorded as not sent (logged on failure).
    bool SetAsideWithdrawn(const QString& archiveId);
    // Once they are on the disk: the log's account of them (once).
    void LogWithdrawn(const SendRequest& request);

private:
    bool StandingRead(const SendRequest& request);

    QFuture<std::optional<QStringList>> m_selection;
    // A resume's stored recipients and what the profiles say of each.
    std::optional<QStringList> m_candidates;
    QFuture<std::optional<QVector<int>>> m_standing;
    QList<std::pair<QString, ArchiveNotSent::Reason>> m_withdrawn;  // with the reason
};
