#pragma once
// The mailings whose last run was cut off by an end the user did not choose (a crash or
// a kill, found by the settling at the next start; a failing disk or engine, a read that
// failed, a lost network or server, settled at the run's end), each with the refused
// recipients that the run had still to send to again. The program's own continuation of
// such a mailing (a self-service run sending its paused scheduled mailings) takes the
// pending recipients and those alone: the refusals the cut run recorded stay final for
// that send, as in a run never cut, and nobody is refused twice and loses quality twice
// for one send. The user's "Resume delivery" takes every refused recipient again, as
// always. One row per mailing in a table of its own beside Archive (made in files made
// before it); the settling of the next run of the mailing that reaches a recipient
// replaces or removes it, in the transaction that writes the Archive row.
#include "database/Database.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace InterruptedSends {
// Records the mailing's cut-off run with the refused recipients it had not reached
// (a record before is replaced). Runs inside the caller's open transaction on the
// archive, making the table when missing.
bool Record(Database& archive, const QString& mailing, const QStringList& refusedUnreached);
// Removes the mailing's record; true also when it had none (or the file no such table).
bool Remove(Database& archive, const QString& mailing);
// The refused recipients that the mailing's cut-off run had not reached; none when its
// last run was not cut off. ok is false when the record could not be read.
std::optional<QStringList> RefusedUnreached(Database& archive, const QString& mailing, bool* ok);
}  // namespace InterruptedSends
