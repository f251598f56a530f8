#pragma once
// The journal of a password change, and the start-up step that puts back a change
// that was cut off (a kill, a power loss). The journal holds no key: it names the
// change and, for each data file, the salt at the head of the file as it was before
// the change. Every file made anew (the re-keyed copy that replaces a data file) has a
// salt of its own, so a file whose head no longer shows the recorded salt has been
// replaced. While the journal exists, the safety copies next to it (under the
// previous key) are complete and on the disk.
#include "platform/Localized.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace PasswordChangeJournal {
// Workspace/Databases/Backups/PasswordChange: the safety copies and the journal.
QString DefaultFolder();
QString JournalPath(const QString& folder);
// Suffixes of the temporary files next to a data file while it is re-keyed or set back.
QString RekeyPath(const QString& dataFile);
QString RollbackPath(const QString& dataFile);

struct Contents {
    QString change;                 // an identifier of the change (random; no key)
    QMap<QString, QByteArray> salts;  // file name -> the salt of the file before the change
    // Written once the change is committed, until its work at the commit is done: the change
    // holds, and whether the secrets stand in Security.db, so that the settings file is to
    // hold them empty. A version that knows no such journal takes it for none.
    bool committed = false;
    bool secretsInDataFile = false;
};
// The salt at the head of an encrypted database file (its first 16 bytes, not secret);
// empty when the file cannot be read.
QByteArray FileSalt(const QString& path);
// Writes the journal durably (temporary file, flushed, renamed).
bool Write(const QString& folder, const Contents& contents);
// Reads it; false when there is none or it is unreadable.
bool Read(const QString& folder, Contents* contents);
// A backup generation's copy under the new key is made beside it (RekeyPath) while the
// change can still be put back; once the change is committed it takes the generation's
// place in one rename, the generation it replaces keeping this second name until it is
// removed in pieces.
QString ReplacedGenerationPath(const QString& generation);
// Puts the copy in the generation's place (also where a swap cut off had set the
// generation aside and left its place empty); false when it could not.
bool PutRekeyedGenerationInPlace(const QString& generation);
// Puts a safety copy in a data file's place (copied to a temporary name, flushed,
// renamed over the file); the file's rollback journal goes first.
bool PutBack(const QString& copy, const QString& dataFile);
}  // namespace PasswordChangeJournal

namespace PasswordChangeRecovery {
ONDR_SAY(PasswordChangeRecovery, SayInterruptedHeadline, "The password change did not complete !")
ONDR_SAY(PasswordChangeRecovery, SayInterruptedMessage,
         "The last change of the system password was interrupted before it was complete. Every database "
         "file has been put back under the previous key: the previous password still holds (or no "
         "password, if none was set before).")

enum class Outcome {
    NothingToDo,   // no change was under way
    PutBack,       // an interrupted change was put back: the previous key holds
    Failed         // a file could not be put back (logged); its safety copy is kept
};

// At start-up, before the key is chosen and before any connection is opened: when the
// journal of a password change under way exists, every data file that was replaced during the
// change (its salt differs from the recorded one) is put back from its safety copy;
// the files that were never replaced stay as they are (they are under the previous
// key and hold the latest rows); the temporary files go, the journal is removed last
// and the event is logged. A journal of a committed change leaves the files as they are;
// the secrets it names in Security.db are emptied in the settings file. Also finishes or
// clears an interrupted rotation of the backup generations. A committed change's
// generations follow once the key is known (PlaceRekeyedGenerations).
Outcome RecoverAtStartup();

// Once the key of the data files is known (after the sign-in), and only when no change
// is under way (RecoverAtStartup ran): the generations' copies under the new key that a
// committed change had not yet put in place take their places, so that every generation
// opens with the key of the data files, but only a copy that opens under that key and
// passes the engine's check of its pages; a damaged one goes and its generation stays
// as it was (logged). A generation set aside is never removed while its place is empty.
void PlaceRekeyedGenerations(const QByteArray& dataKey);
}  // namespace PasswordChangeRecovery
