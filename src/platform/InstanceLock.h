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
}  // namespace InstanceLock
