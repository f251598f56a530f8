#pragma once
// Taking the single-instance lock of the program (a QLockFile) without waiting.
#include <QString>

class QLockFile;

namespace InstanceLock {
// Tries once, without waiting, to take lock, whose file is lockPath. A lock file that
// names no live process of this program is stale and is taken over: one naming a
// process that has ended or another program (the lock file's own rules), and one left
// empty or garbled by a crash between creating and writing it, as long as no process
// holds it open. Every start goes through one short guard on the lock's folder, so two
// starts never remove a file the other has just made. True when the lock is ours.
bool TryTake(QLockFile& lock, const QString& lockPath);

// The holder of the lock notes beside it that it is closing (its windows are gone and it
// finishes its work, such as the backup at quit), so that a start meanwhile can say so.
// The note names the process; it is cleared when the lock is released, and a note left by
// a process that was killed names a process that no longer holds the lock.
bool MarkClosing(const QString& lockPath);
void ClearClosing(const QString& lockPath);
// After TryTake failed: whether the process that holds the lock has noted that it is closing.
bool HolderIsClosing(QLockFile& lock, const QString& lockPath);
}  // namespace InstanceLock
