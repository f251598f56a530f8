#pragma once
// A change of the window's thread that is written at once and committed by a worker: the
// writes run now, in an AsideSyncedTransaction on the connection (no wait for the disk:
// the pages stay in the engine's cache), and its commit, the journal's removal and the
// folder's sync wait for the disk on a worker, the window answering meanwhile. The caller
// learns the end once the commit is on the disk (or has failed), on this thread, as the
// worker's end is told (AsideSyncedTransaction::OnWorkerEnd): nothing looks on a timer. Meanwhile
// every other statement on the file meets the transaction at its gate, as it meets any
// other owner's. A parent (a window) that goes meanwhile leaves the commit to go on by
// itself, kept by the application, its end told to no one: nothing of the window's thread
// waits for it; what was written is kept. Only at the application's end is the commit
// ended at once, as the object goes.
#include "platform/database/AsideSyncedTransaction.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class Database;

class AsideCommit : public QObject {
public:
    // Told once, on this thread: committed (and on the disk), or not (rolled back, or not
    // known to be on the disk), with the transaction's failure. The object then deletes
    // itself (deleteLater): a caller keeps it only in a QPointer.
    using Ended = std::function<void(bool committed, const QString& failure)>;

    // Begins the transaction on db and runs writes in it as its owner's; on true (the
    // writes succeeded) the commit is under way and ended will be told; on false the
    // transaction was rolled back (or never begun) and nothing is told: what failed is the
    // connection's, or the failure returned in *failure.
    static AsideCommit* Start(Database& db, const std::function<bool()>& writes, Ended ended, QObject* parent,
                              QString* failure = nullptr);
    // The same for writes that reach files attached to db as well (as the engine names
    // them): they are kept with the transaction and commit with it (KeepAttached).
    static AsideCommit* Start(Database& db, const QStringList& attachedFiles, const std::function<bool()>& writes,
                              Ended ended, QObject* parent, QString* failure = nullptr);
    ~AsideCommit() override;
    AsideCommit(const AsideCommit&) = delete;
    AsideCommit& operator=(const AsideCommit&) = delete;

    // Whether the commit still waits for the disk, or has ended and its end is still to be
    // told (its files' let-go waits for another's work).
    bool Pending() const { return !m_told; }
    // Whether the commit itself is still on its way to the disk.
    bool Committing() const { return !m_told && !m_end; }
    // What the change took for itself on the connection (the files a unit attached for
    // it): let go once, as soon as the commit has ended, before its end is told (also
    // when its parent went before that), or when the object goes at the application's end.
    // waits: whether letting go now would wait for another transaction's work on the disk
    // (a file it keeps on the connection): the end then waits for AsideEnds to tell that
    // work's end, and the files are let go and the end told after it.
    void LetGoAtEnd(std::function<void()> letGo, std::function<bool()> waits = {}) {
        m_letGo = std::move(letGo);
        m_letGoWaits = std::move(waits);
    }
    // Ends the commit now on this thread and tells its end (a caller that cannot wait: the quit).
    void EndNow();

private:
    AsideCommit(Database& db, Ended ended, QObject* parent);
    void Look();
    // The parent goes while the commit is under way: it goes on without it.
    void Outlive();
    void Tell(AsideSyncedTransaction::State state);
    void LetGo();

    AsideSyncedTransaction m_transaction;
    Ended m_ended;
    std::function<void()> m_letGo;
    std::function<bool()> m_letGoWaits;
    std::optional<AsideSyncedTransaction::State> m_end;  // the commit's end, taken before it is told
    QMetaObject::Connection m_waitingForWay;           // to AsideEnds while the let-go waits
    bool m_told = false;
};
