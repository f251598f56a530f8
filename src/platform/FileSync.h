#pragma once
// Making file-system changes durable: a change that another step relies on after a
// power loss (a complete copy, a rename, a journal) is flushed to the disk first.
#include <QByteArray>
#include <QString>

namespace FileSync {
// Flushes a file's contents to the disk.
bool SyncFile(const QString& path);
// Flushes through a descriptor that has been open since before the file was written: a
// write-back error that another call has reported already may pass unseen by a
// descriptor opened after it, so the last sync of a copy runs on the one that wrote it.
bool SyncDescriptor(int fd);
// Flushes a folder's entries (so that a rename or removal in it survives a power loss).
bool SyncFolder(const QString& path);
// Writes a small file in full: written to a temporary name, flushed, renamed over the
// target, and the folder flushed. Either the old or the new contents survive a crash.
bool WriteFileDurably(const QString& path, const QByteArray& contents);
// Removes what a WriteFileDurably of path cut off before its rename left under the
// temporary name; the target still holds the old contents (or none), which count.
// True when there was such a file.
bool DiscardUnfinishedWrite(const QString& path);
// Renames a file over another and flushes the folder.
bool RenameDurably(const QString& from, const QString& to);
// Removes a file and flushes its folder; true when it is gone on the disk (or was never
// there); false also when the folder's sync failed.
bool RemoveDurably(const QString& path);
// Removes a big file in pieces: each call cuts at most chunkBytes off its end (freeing
// a big file at once holds the caller up); returns true while more calls are needed.
// The file is gone when it returns false.
bool RemoveInPieces(const QString& path, qint64 chunkBytes = 32 * 1024 * 1024);
}  // namespace FileSync
