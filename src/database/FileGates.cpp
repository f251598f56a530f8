#include "database/FileGates.h"

#include "database/Database.h"

// The gates this thread opened, linked through the gates themselves. Plain storage, so
// that connections closed at the very end of the process still find it.
struct FileGateList {
    static thread_local FileGate* first;

    static FileGate* Of(const QString& file) {
        for (FileGate* gate = first; gate; gate = gate->m_next)
            if (gate->GateFile() == file) return gate;
        return nullptr;
    }
    static void Add(FileGate* gate) {
        if (gate->m_open) return;
        gate->m_next = first;
        gate->m_open = true;
        first = gate;
    }
    static void Remove(const FileGate* gate) {
        for (FileGate** at = &first; *at; at = &(*at)->m_next)
            if (*at == gate) {
                *at = gate->m_next;
                const_cast<FileGate*>(gate)->m_next = nullptr;
                const_cast<FileGate*>(gate)->m_open = false;
                return;
            }
    }
};

thread_local FileGate* FileGateList::first = nullptr;

namespace FileGates {

void Open(FileGate* gate) { FileGateList::Add(gate); }

void Close(const FileGate* gate) { FileGateList::Remove(gate); }

bool IsOpen(const QString& file) { return FileGateList::Of(file) != nullptr; }

bool YieldsByCommit(const QString& file) {
    const FileGate* gate = FileGateList::Of(file);
    return gate && gate->YieldsByCommit();
}

bool ClearWayTo(const QString& file, const Database& connection, FileGate::Meeting meeting) {
    FileGate* gate = FileGateList::first ? FileGateList::Of(file) : nullptr;
    return !gate || gate->Meet(meeting, &gate->GateOwner() == &connection) == FileGate::Verdict::Passes;
}

namespace {
// Whether a statement on connection, which may touch every file of it, would wait at a gate.
bool AnyGateWaits(const Database& connection, bool writes) {
    if (!FileGateList::first) return false;
    const auto waits = [&connection, writes](const QString& file) {
        const FileGate* gate = FileGateList::Of(file);
        if (!gate) return false;
        const bool ownerConnection = &gate->GateOwner() == &connection;
        return writes ? gate->WriteWaits(ownerConnection) : gate->ReadWaits(ownerConnection);
    };
    if (waits(connection.DatabaseFile())) return true;
    for (const QString& file : connection.AttachedFiles())
        if (waits(file)) return true;
    return false;
}
}  // namespace

bool ReadWaits(const Database& connection) { return AnyGateWaits(connection, false); }

bool WriteWaits(const Database& connection) { return AnyGateWaits(connection, true); }

bool ClearWay(const Database& connection, FileGate::Meeting meeting) {
    if (!FileGateList::first) return true;
    // A statement may touch every file of the connection.
    if (!ClearWayTo(connection.DatabaseFile(), connection, meeting)) return false;
    for (const QString& file : connection.AttachedFiles())
        if (!ClearWayTo(file, connection, meeting)) return false;
    return true;
}

}  // namespace FileGates
