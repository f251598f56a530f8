#pragma once
// A transaction that keeps its file beyond its own statements (its waits for the disk are a
// worker's, between steps: AsideSyncedTransaction) opens a gate for the file, and one for
// each attached file it writes. Every statement of this thread that touches such a file,
// on any connection (attached files included, which is why files are attached through
// Database::Attach), meets the gate before it runs: Database has FileGates::ClearWay met
// before each statement, transaction control, flush, attach, rollback and close. The gate's
// owner lets the statement pass beside it, gets out of its way (ends its work on the file
// and closes the gate; the statement then runs outside the owner's transaction), or refuses
// it (the statement fails at once, as the engine fails one on a file that another connection
// holds: "database is locked"). The owner's own statements pass while it marks them.
// Only the thread that opened a gate sees it: the gates live on the window's thread, where
// every such transaction is made.
#include <QString>

class Database;

class FileGate {
public:
    // What a statement does to the gate's file.
    enum class Meeting {
        Read,      // reads it (on the owner's connection: what the owner's transaction holds)
        Write,     // writes it, or may (several statements, transaction control, settings)
        Ending,    // commits or rolls back a connection's transaction (on the owner's, one that may be the owner's)
        Close,     // closes a connection
    };
    enum class Verdict { Passes, Refused };

    FileGate() = default;
    virtual ~FileGate() = default;
    FileGate(const FileGate&) = delete;
    FileGate& operator=(const FileGate&) = delete;

    virtual const Database& GateOwner() const = 0;
    // The file the gate keeps (as the owner's connection names it).
    virtual QString GateFile() const = 0;
    // Whether a statement writing the file now would have the owner commit its open
    // transaction first.
    virtual bool YieldsByCommit() const = 0;
    // A statement of this thread meets the gate (ownerConnection: it runs on the owner's
    // connection). Passes: it runs, the gate open or closed by the owner meanwhile.
    virtual Verdict Meet(Meeting meeting, bool ownerConnection) = 0;
    // Whether a read of the file by a statement of this thread now would wait for the
    // owner's work on it (or be refused) instead of running at once; asks and changes nothing.
    virtual bool ReadWaits(bool ownerConnection) const = 0;
    // The same for a write of the file (transaction control, attach and detach among them):
    // whether meeting the gate now would wait for the owner's work on the disk.
    virtual bool WriteWaits(bool ownerConnection) const = 0;

private:
    friend struct FileGateList;
    FileGate* m_next = nullptr;
    bool m_open = false;
};

namespace FileGates {
// Opens the gate (as many as there are such transactions); Close takes it away again.
void Open(FileGate* gate);
void Close(const FileGate* gate);
bool IsOpen(const QString& file);
// Whether a statement writing the file now would wait for its gate owner's commit.
bool YieldsByCommit(const QString& file);
// Whether a read on connection now would wait for (or be refused by) the owner of a gate of
// one of its files; the gates are asked, not met.
bool ReadWaits(const Database& connection);
// The same for a write on connection (WriteWaits of the gates).
bool WriteWaits(const Database& connection);
// Has the gates of the files that a statement of connection touches (its own file, the
// attached ones) met: false when one of them refuses it.
[[nodiscard]] bool ClearWay(const Database& connection, FileGate::Meeting meeting);
// The same for one more file the statement touches (an attach reads the file's first page).
[[nodiscard]] bool ClearWayTo(const QString& file, const Database& connection, FileGate::Meeting meeting);
}  // namespace FileGates
