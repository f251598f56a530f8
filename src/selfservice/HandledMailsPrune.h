#pragma once
// Once a run's mailbox has listed its unique ids: the records of handled mails that it no
// longer lists leave HandledMails in one transaction, whose commit waits for the disk on a
// worker. Once a run; a failure is a warning only.
#include <QMap>
#include <QString>

#include <memory>

class AsideSyncedTransaction;
class Database;

class HandledMailsPrune {
public:
    HandledMailsPrune();
    ~HandledMailsPrune();
    // A new run: its mailbox's list prunes again.
    void Rearm() { m_pruned = false; }
    // A piece of it (at once when wait); true while it still waits for the disk.
    bool Step(Database& db, const QString& mailbox, const QMap<int, QString>& uids, bool wait);

private:
    std::unique_ptr<AsideSyncedTransaction> m_prune;  // while the records commit
    bool m_pruned = false;
};
