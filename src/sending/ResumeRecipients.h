#pragma once
// Who a resumed mailing (the archive's "Resume delivery", or a paused scheduled mailing
// that a self-service run sends on) still goes to. Its stored pending and refused
// recipients are checked against the profiles as they are at the moment of sending: only
// one whose profile still exists, has status OK and is subscribed to the mailing's list
// (state OK or OPTOUT) receives it. Everyone else had withdrawn since the mailing was
// paused; they leave the row's pending and refused lists and are recorded as not sent,
// with the reason (storage/ArchiveNotSent), in the transaction of the row's counters.
#include "database/Database.h"
#include "sending/SendRequest.h"
#include "storage/ArchiveNotSent.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>
#include <utility>

namespace ResumeRecipients {
// The row's RecipientsPending followed by its RecipientsFailed, empty entries dropped,
// each address once (letter case ignored); none when the row is missing or unreadable.
// The program's own continuation of a mailing whose last run was cut off takes of the
// refused ones only those that run had not reached (storage/InterruptedSends); how many
// it left out goes to refusalsKept.
std::optional<QStringList> Candidates(Database& archive, const QString& mailing, ResumedBy by,
                                      qsizetype* refusalsKept = nullptr);

// Whether the list still exists in the lists' file; none when it could not be read.
std::optional<bool> ListExists(Database& lists, const QString& label);

// Why the address no longer receives the mailing of the list, or none while it does;
// ok is false when the profile could not be read.
std::optional<ArchiveNotSent::Reason> Withdrawal(Database& profiles, const QString& address, const QString& list,
                                                 bool listExists, bool* ok);

// What Withdrawal says of every candidate (-1: still a recipient, else the reason's
// number), read on a connection of the profiles' own on a worker thread: at a large
// mailing's size the look-ups would hold the window. None when a read failed.
using Standing = QVector<int>;
QFuture<std::optional<Standing>> ReadStanding(const Database& profiles, const QStringList& candidates,
                                              const QString& list, bool listExists);

// Splits the candidates by their standing: those who still receive it are returned, the
// others go to withdrawn with their reason.
QStringList Receiving(const QStringList& candidates, const Standing& standing,
                      QList<std::pair<QString, ArchiveNotSent::Reason>>* withdrawn);

// The log's account of why they withdrew: each reason with its number of recipients, in
// the order of the reasons ("profile deleted: 1, no longer subscribed to the list News: 2").
QString WithdrawalReasons(const QList<std::pair<QString, ArchiveNotSent::Reason>>& withdrawn, const QString& list);

// Removes the withdrawn recipients from the row's pending and refused lists and records
// them as not sent, within the caller's open transaction (which commits them with its own
// writes, or rolls everything back); false when a write failed or no transaction is open.
bool SetAside(Database& archive, const QString& mailing,
              const QList<std::pair<QString, ArchiveNotSent::Reason>>& withdrawn);
}  // namespace ResumeRecipients
