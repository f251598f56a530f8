#pragma once
// Which key opens the seven data files, and whether a file is a sound database of this
// program at all: decided at start-up before any connection is made. The key itself is
// never logged or kept here.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class Database;
class ThreadIoProgress;

namespace DatabaseKeyCheck {
// The seven data files of Workspace/Databases, in the order in which they are re-keyed.
const QStringList& DataFileNames();

// Whether the file exists and opens (and reads) with the key.
bool KeyOpens(const QString& path, const QByteArray& key);

// Whether the last error of db says that another connection held the file longer than
// the busy time-out (busy or locked): the file is in use, which says nothing of damage.
bool InUse(const Database& db);

// Opens like Database::Open. When another connection holds the file beyond the busy
// time-out that each attempt waits, tries again a few times before it gives up with
// the engine's busy error (InUse): a file in use is waited for, never taken
// for a damaged one.
bool OpenWhenFree(Database& db, const QString& path, const QByteArray& key);
// The same for any way of opening db (Database::Connect): open is tried again while it
// fails because the file is in use.
bool OpenWhenFree(Database& db, const std::function<bool()>& open);

// Signs of damage that show without any key: a folder in place of the file, an empty
// file, a plain SQLite file (never encrypted), a size that is no whole number of
// pages. Empty when none is seen (a missing file is not damaged: it is made anew).
QString DamageWithoutKey(const QString& path);

// Proves that an open connection is a usable database: each of the tables exists and
// can be read, and the file holds every page its header counts. Empty when it is.
QString CheckOpenDatabase(Database& db, const QStringList& tables);

// The engine's own check of every page of an open connection's file (quick_check):
// empty when it says ok, else why not. With progress, the bytes it reads tell how far
// it has come.
QString EngineCheck(Database& db, ThreadIoProgress* progress = nullptr);

// The reason given for a file that the key of the files beside it does not open.
QString OtherKeyReason(const QString& engineReason);

struct FileCheck {
    enum class State { Missing, Good, NotOpened, Damaged, InUse };
    State state = State::Missing;
    QString reason;  // why it is not good: the engine's code and message, or what is wrong
    bool Good() const { return state == State::Good; }
};

// The whole check of one file: no damage without a key, opens with the key, and
// holds the tables. NotOpened means the key does not open it (another key, or bytes
// that cannot be told apart from another key); Damaged that it can never be used;
// InUse that another connection held it all the time the check waited, so nothing is
// known of its state.
FileCheck CheckFile(const QString& path, const QByteArray& key, const QStringList& tables);

struct Decision {
    bool needsPassword = false;  // the built-in key does not open the data files
    QString probeFile;           // the file a password is tried on (empty when none is needed)
    QString securityDamage;      // why Security.db cannot be used (empty when it can or is missing)
    // With Security.db as the probe: a data file beside it that the built-in key does not
    // open either, on which a password is tried when Security.db refuses it (a damaged
    // Security.db reads like one under another key), and the engine's refusal of it.
    QString otherProbeFile;
    QString securityRefusal;
};

// Security.db decides when it exists and is sound. When it is missing or damaged, a
// data file that exists but does not open with the built-in key shows that the files
// are under a system password: the password is then asked for and tried on that file,
// so that a lost or damaged Security.db never locks the user out in silence (one that
// refuses the built-in key as well is tried first, then such a data file). A
// Security.db that does not open with the built-in key while the data files beside it
// do is damaged (all seven share one key): no password could ever open it.
Decision DecideStartupKey();
}  // namespace DatabaseKeyCheck
