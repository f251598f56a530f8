#pragma once
// A change of the window's thread written at once and committed by a worker: the writes
// run now in an AsideSyncedTransaction (the pages stay in the engine's cache), the commit
// and the folder's sync wait for the disk on a worker, and the end is told on this thread
// once the commit is on the disk (AsideSyncedTransaction::OnWorkerEnd; no timer). A parent
// (a window) that goes meanwhile leaves the commit to go on by itself, kept by the
// application, its end told to no one; only the application's end ends it at once.
// A unit (StartUnit) also attaches other connections' files for its writes and is the one
// unit of its connection under way.
#include "database/AsideSyncedTransaction.h"

#include <QList>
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
    // A unit on db: the others' files are attached under their aliases, commit with it and
    // are let go at its end, before its end is told (also when its parent went first). Null
    // when an earlier unit of db is still committing (refused at once, nothing written: its
    // callers wait for UnitUnderWay first, so nothing of this thread waits for a disk), or
    // when an attach, the begin or the writes failed (nothing kept; failure says why, the
    // writes' own failure first). An earlier unit whose commit has ended has its end told first.
    static AsideCommit* StartUnit(Database& db, const QList<Database::Attachment>& others,
                                  const std::function<bool()>& writes, Ended ended, QObject* parent, QString* failure);
    // The unit of db still under way, null when none. What would rather wait for its end
    // than end it (an add window) follows it: the object goes once its end is told.
    static AsideCommit* UnitUnderWay(const Database& db);
    ~AsideCommit() override;
    AsideCommit(const AsideCommit&) = delete;
    AsideCommit& operator=(const AsideCommit&) = delete;

    // Whether the commit still waits for the disk, or has ended and its end is still to be
    // told (its files' let-go waits for another's work).
    bool Pending() const { return !m_told; }
    // Whether the commit itself is still on its way to the disk.
    bool Committing() const { return !m_told && !m_end; }
    // Ends the commit now on this thread and tells its end (a caller that cannot wait: the quit).
    void EndNow();

private:
    AsideCommit(Database& db, Ended ended, QObject* parent);
    static AsideCommit* Start(Database& db, const QStringList& attachedFiles, const std::function<bool()>& writes,
                              Ended ended, QObject* parent, QString* failure);
    // The unit's attached files, let go once the commit has ended (before its end is told),
    // or when the object goes at the application's end. When letting go would wait for
    // another transaction's work on one of them, the end waits for AsideEnds to tell it.
    void LetGoAtEnd(std::function<void()> letGo, std::function<bool()> waits) {
        m_letGo = std::move(letGo);
        m_letGoWaits = std::move(waits);
    }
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
