#pragma once
// The program's own files: everything in the two folders it keeps in its base folder,
// System (the settings, the log, the lock) and Workspace (the data files and their
// journals, the backup generations, the staging folders of attachments, its temporary
// files). A file that the user chooses to write (an export, a saved report or log copy,
// a list, a page, an attachment, the settings) must never be one of them: the program
// holds its files open and replaces them as it pleases, and a text written over a data
// file loses every record in it.
#include <QString>

namespace OwnFiles {
// Whether path, as the file system takes it, is one of those folders or lies in one:
// links are followed (the last name too, also a link to a name that does not exist yet,
// which a write through it would make) and ".." counts where the file system puts it.
// Beside the names, the target and every folder on its way are compared on the disk
// (device and inode) with the two folders and every folder and file in them: another
// name of one of those is that one, be it a hard link, the folder or a folder within it
// mounted at a second place, or a name in other letters where the file system ignores
// letter case. A name that does not exist yet counts by its folder. A relative path is
// taken from the current folder; an empty one is no file and is not refused.
bool Contains(const QString& path);

// What a log line says of such a path that a save refused: "<path> lies among the
// software's own files; nothing was written."
QString RefusalText(const QString& path);
}  // namespace OwnFiles
