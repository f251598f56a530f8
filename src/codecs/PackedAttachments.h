#pragma once
// A record's attachments as its Attachments column holds them: the text "None" (in any
// letter case; an absent value counts the same) or the bytes of one packed container
// (PackedContainer.h). Unpacking fills an attachment work folder, in memory, without a
// temporary file.
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace PackedAttachments {

// Whether a stored value means "no attachments": NULL, or "None" in any letter case,
// compared on the raw bytes.
bool IsNone(const QVariant& value);

// The SQL expression (over the column Attachments) that is 1 when the row has
// attachments, decided without reading the bytes of a container.
QString HasAttachmentsExpression();

// An entry name reduced to a plain file name: the part after the last "/" or "\".
// Empty when nothing usable is left ("", ".", "..").
QString PlainFileName(const QString& entryName);

// Whether a file of this name is a system or helper file (its name begins with "." or
// "_"): such a file is never packed into a record nor sent, so no form takes it in.
bool IsSystemFileName(const QString& name);

// Deletes every item of the folder, one after the other; a symbolic link is removed as
// a link, never followed, and a sub-folder with all it holds. A missing folder is left
// alone; an item that cannot be deleted stays. Returns false when an item stayed.
bool EmptyFolder(const QString& folder);

// The Attachments value of a work folder, built in memory: the container of every plain
// file of the folder (names and bytes exactly), or the text "None" when no file is
// left to pack. System file names (IsSystemFileName), sub-folders and links are left out.
// Empty optional when a file cannot be read or the container cannot be built (error
// says why): the caller then writes nothing.
std::optional<QVariant> PackAttachments(const QString& folder, QString* error = nullptr);

enum class UnpackResult {
    None,         // the value means "no attachments": the folder stays empty
    Unpacked,     // the files of the container are in the folder
    Unreadable,   // no readable container: the folder stays empty (error says why)
    WriteFailed,  // a file could not be written into the folder (error says which)
};
struct UnpackOutcome {
    UnpackResult result = UnpackResult::None;
    int files = 0;
    QString error;
    // Whether the folder holds every file of the value (none for "no attachments").
    bool Complete() const { return result == UnpackResult::None || result == UnpackResult::Unpacked; }
};

// Empties the work folder, then fills it with the attachment files of the value (the
// folder is made when missing). Entry names are reduced to plain file names; an entry
// whose name is empty after reduction, or repeats a name already written, is skipped.
UnpackOutcome UnpackAttachments(const QVariant& value, const QString& folder);

struct AttachmentFile {
    QString name;
    qint64 size = 0;
};
// The files of a work folder, sorted by name (exact character order).
QList<AttachmentFile> FolderFiles(const QString& folder);

// A file's size in megabytes with two decimals in the user's number format ("1.50").
QString SizeInMegabytes(qint64 bytes);

}  // namespace PackedAttachments
