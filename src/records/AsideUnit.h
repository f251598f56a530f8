#pragma once
// A change of the window's thread made one unit whose commit waits for the disk on a worker
// (platform/AsideCommit), for the record pages and their add windows: the writes run now, the
// other files attached under their aliases as RecordWrites::RunInTransaction attaches them;
// they stay attached, and commit with the unit, until its commit has ended, and are let go
// before its end is told (also when its parent went first: the commit goes on). One unit per
// connection at a time, kept here by the connection it belongs to: a caller waits for the
// end of the one under way (UnderWay) before it begins the next, so that nothing of the
// window's thread waits for a disk.
#include "platform/database/AsideCommit.h"
#include "records/RecordWrites.h"

#include <QList>
#include <QString>

#include <functional>

namespace AsideUnit {

// Begins the unit on main and runs work in it. Null when the commit of an earlier unit of
// main is still on its way to the disk (refused at once, nothing written; one whose commit
// has ended has its end told first), or when the attach, the begin
// or the work failed, or the commit could not be handed on: nothing is kept and error says
// why (the work's own failure first). Otherwise the commit is under way and ended is told
// once, on this thread; the commit is parent's child (a parent that goes leaves it to go on
// by itself, its end told to no one) and goes once its end is told.
AsideCommit* Start(Database& main, const QList<RecordWrites::Attached>& others, const std::function<bool()>& work,
                   AsideCommit::Ended ended, QObject* parent, QString* error);
// The unit of db whose commit is still under way, null when none. What would rather wait
// for its end than end it now (an add window) follows it: the commit goes once its end is
// told (QObject::destroyed).
AsideCommit* UnderWay(const Database& db);
// The unit runner of RecordWrites' changes of several statements that commits them so.
RecordWrites::UnitRunner Runner(AsideCommit::Ended ended, QObject* parent);

}  // namespace AsideUnit
