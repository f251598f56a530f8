#include "platform/database/AsideCommit.h"

#include "platform/database/Database.h"

#include <utility>

AsideCommit::AsideCommit(Database& db, Ended ended, QObject* parent)
    : QObject(parent), m_transaction(db), m_ended(std::move(ended)) {
    m_transaction.OnWorkerEnd([this] { Look(); });
}

AsideCommit* AsideCommit::Start(Database& db, const std::function<bool()>& writes, Ended ended, QObject* parent,
                                QString* failure) {
    return Start(db, {}, writes, std::move(ended), parent, failure);
}

AsideCommit* AsideCommit::Start(Database& db, const QStringList& attachedFiles, const std::function<bool()>& writes,
                                Ended ended, QObject* parent, QString* failure) {
    auto* commit = new AsideCommit(db, std::move(ended), parent);
    AsideSyncedTransaction& transaction = commit->m_transaction;
    for (const QString& file : attachedFiles) transaction.KeepAttached(file);
    // Its commit begins in this step, so that no statement of the window meets the
    // transaction open (the statement would have to wait for the commit).
    const bool written = transaction.BeginWith(writes);
    if (written && transaction.EndStep() == AsideSyncedTransaction::State::Working) return commit;
    if (failure) *failure = transaction.Failure().isEmpty() ? EngineErrorText(db.LastFailure()) : transaction.Failure();
    commit->m_told = true;
    delete commit;
    return nullptr;
}

AsideCommit::~AsideCommit() {
    // What was written is kept: the commit ends (its worker is waited for) before the
    // transaction goes, which would otherwise roll back what is still open.
    if (!m_told) (void)m_transaction.EndNow();
    LetGo();
}

void AsideCommit::LetGo() {
    if (m_letGo) std::exchange(m_letGo, {})();
}

void AsideCommit::Look() {
    if (m_told) return;
    const AsideSyncedTransaction::State state = m_transaction.EndStep();
    if (state != AsideSyncedTransaction::State::Working) Tell(state);
}

void AsideCommit::EndNow() {
    if (!m_told) Tell(m_transaction.EndNow());
}

void AsideCommit::Tell(AsideSyncedTransaction::State state) {
    m_told = true;
    // Told once: the object has nothing left to do and goes with the next turn. What the
    // change took is let go first: the end's reader may take it again.
    deleteLater();
    LetGo();
    if (m_ended) std::exchange(m_ended, {})(state == AsideSyncedTransaction::State::Committed, m_transaction.Failure());
}
