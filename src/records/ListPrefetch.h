#pragma once
// The two longest record lists (profiles and archive) read ahead at start-up: while the
// start-up opens the connections and the main window builds its pages, each is read
// through a connection of its own on a worker thread, and the page's first refresh takes
// the rows instead of reading them again. The archive's are taken only while the page's
// own connection has changed no row since the read began; otherwise, and when the read
// failed, the archive page reads as usual. The profiles' are taken also when that
// connection changed rows since, as long as the engine reported every one of them in the
// same opening of the file (its mark says so; a send's quality batches write every few
// hundred milliseconds while a long list is read): the page reads those rows again as they
// come with the rows. They are read aside again only when the read began within a
// transaction of the connection, whose rows it could not see, when the connection changed
// rows unreported or was opened anew, or when the read failed. The rows come with the mark
// of their read's beginning, so that a commit of another connection meanwhile leaves them
// stale. A page out of sight need not wait for its read: it is told when the read is done.
#include "records/ProfileTable.h"
#include "records/RecordQueries.h"

#include <QFuture>

#include <functional>
#include <optional>

class QObject;

namespace ListPrefetch {
// Starts the read of the profile list, or of the archive list, from the file at path
// (again after a long task changed many rows, or when "Show all" is clicked for the
// profiles). changesSoFar: the rows the page's own connection has changed before the read
// began (the read sees those); only a change after it makes the rows stale. A read started
// before and not taken is dropped.
// before: the profile connection's mark as the read begins, invalid within a transaction
// of its own.
void StartProfiles(const QString& path, const QByteArray& key, const Database::ChangeMark& before);
// The start-up's read, begun before the page's connection changes anything: it holds while
// that connection's count of changes stays changesSoFar.
void StartProfiles(const QString& path, const QByteArray& key, qint64 changesSoFar = 0);
void StartArchive(const QString& path, const QByteArray& key, qint64 changesSoFar = 0);
// The rows read ahead, once: true when they were there and still hold for the
// connection (waits for the read to end); seen: the mark the profiles were read at, with
// the connection's rollbacks as they are now; the caller reads again every row the
// connection reported changed from seen.reported on (those may have changed after the read
// saw them, or been rolled back); logAt: where the file's record of changes stood before
// they were read.
bool TakeProfiles(Database& own, QVector<ProfileTable::Row>& rows, Database::ChangeMark& seen,
                  ProfileChangeLog::Position* logAt = nullptr);
bool TakeProfiles(Database& own, QVector<ProfileTable::Row>& rows);
bool TakeArchive(Database& own, QVector<RecordQueries::ArchiveRow>& rows);
// Whether the read is still running; if it is, arrived is called on context's thread (a
// queued call, never from within this one) once it has ended, or once the read that
// replaced it meanwhile has ended, unless context is gone or the rows were taken or dropped.
bool ProfilesBeingRead(QObject* context, std::function<void()> arrived);
// Whether the profiles read have arrived and would be taken for the connection
// (TakeProfiles would not find them stale); false while none is read or it runs.
bool ProfilesHold(Database& own);
// Whether a read of the profile list was started and its rows are not taken yet (the
// page's list is to be replaced by them).
bool ProfilesAwaited();
bool ArchiveBeingRead(QObject* context, std::function<void()> arrived);
// What another connection or process changed in the profiles since the rows held were
// read, through a connection of its own on a worker thread, compared there with the held
// rows (ProfileTable::ChangeFinder; held is shared, not copied, and let go on the worker).
// from: where the file's record of changes stood when the held rows held the file
// (ProfileChangeLog); the rows it lists since are read by rowid (in stretches as below),
// so that the read costs what changed. When it cannot tell (from invalid, the file's schema changed, the changes
// since dropped), every profile is read anew, in stretches of the table's order (a
// statement each, so that a write of the window's connection waits for one stretch at
// most). The changes tell where the record stood as they were read. None when the file
// could not be read or the read was stopped (by Drop).
QFuture<std::optional<ProfileTable::Changes>> ReadProfileChanges(const QString& path, const QByteArray& key,
                                                                 QVector<ProfileTable::Row> held, qsizetype atMost,
                                                                 const ProfileChangeLog::Position& from = {});
// The rows of one stretch of that read (a few tens of milliseconds of reading).
constexpr qsizetype kChangesStretch = 5000;
// Ends that read where it stands, and every one asked for later at once with none: the
// program is ending, and its end waits for the workers.
void StopChangeReads();
// Stops what is still being read (it ends where it reads, soon) and drops what was not taken.
void Drop();
}  // namespace ListPrefetch
