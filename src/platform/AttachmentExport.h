#pragma once
// Saving attachment files into a folder the user chose: each under its plain file name,
// never over anything that stands there already (a symbolic link included, which is
// never followed), as an ordinary file readable by everyone and writable by its owner
// (0644), whatever mode the copied file had.
#include <QString>
#include <QStringList>

namespace AttachmentExport {
// The mode of every saved file.
inline constexpr unsigned kSavedFileMode = 0644;

// Saves each file into folder under its file name (the part after the last "/"). A name
// that is taken, a file that cannot be read and a copy that cannot be written are left
// out; a partly written copy is removed. A folder among the program's own files (OwnFiles)
// takes none. Returns the file names that were not saved, in the order given.
QStringList SaveInto(const QStringList& files, const QString& folder);
}  // namespace AttachmentExport
