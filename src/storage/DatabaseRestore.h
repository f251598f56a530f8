#pragma once
// Puts one backup generation of the seven database files back in place of the live
// files. Nothing is replaced before every copy has been proved usable under the key in
// force; the swap runs under a journal, and a swap that fails half-way puts the old
// files back, so a restore either replaces all seven files or none. A swap cut off by
// a kill or a power loss is ended as a whole at the next start (RestoreRecovery).
#include <QString>
#include <QStringList>

namespace DatabaseRestore {
// The seven data files in the order in which a restore treats them: UserProfiles,
// MailingLists, MailArchive, MailingLanguages, MailingTemplates, Scheduler, Security.
const QStringList& FileOrder();

// The first file of the generation (1..3) whose backup copy is missing, in that order;
// empty when all seven exist.
QString MissingFile(int generation);

struct Result {
    enum class Kind {
        Restored,   // the seven files are the generation's copies; the connections stay closed
                    // (a reason tells of tidying up that the next start finishes)
        Unusable,   // a copy does not open or check under the current key; nothing changed
        SwapFailed, // a step of the swap failed; the old files are back, the connections reopened
        Unfinished  // a step of the swap failed and so did putting the old files back; the
                    // connections stay closed and the next start rolls the restore back
    };
    Kind kind = Kind::Unusable;
    QString reason;  // what went wrong (for the log), empty after success
};

// Copies each backup file to a temporary file beside its live file, opens every copy
// with the key and checks it; then writes the restore journal, closes the seven
// connections, moves the live files aside, renames the copies into place, removes the
// old files and the journal. A failed step of the swap moves the old files back and
// reopens the connections (when even that fails, the journal stays for the next start). After success the send journal file (which belongs to no
// generation) is removed with its companions; the caller settles it first. The backup
// files themselves are never changed.
Result Restore(int generation, const QByteArray& key);
}  // namespace DatabaseRestore
