#include "database/AsideCommit.h"

#include "platform/ProgramLog.h"
#include "database/Database.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>

#include <utility>

namespace {

// The unit under way on each connection of this thread: the connection itself knows nothing
// of units. An entry goes with its commit; one whose connection went with its commit still
// under way cannot be (the commit works on the connection).
QHash<const Database*, QPointer<AsideCommit>>& UnitsUnderWay() {
    thread_local QHash<const Database*, QPointer<AsideCommit>> units;
    return units;
}

void LetGoOf(Database& db, const QStringList& aliases) {
    // A connection closed meanwhile has let go of every file.
    if (!db.IsOpen()) return;
    for (const QString& alias : aliases)
        if (!db.Detach(alias))
            ProgramLog::Write(QStringLiteral("Error"),
                              QStringLiteral("A file attached for a save could not be let go: ") + db.ErrorMessage());
}

}  // namespace

AsideCommit::AsideCommit(Database& db, Ended ended, QObject* parent)
    : QObject(parent), m_transaction(db), m_ended(std::move(ended)) {
    m_transaction.OnWorkerEnd([this] { Look(); });
    // Told before the parent deletes its children, so that the commit can leave it first.
    if (parent) connect(parent, &QObject::destroyed, this, [this] { Outlive(); });
}

void AsideCommit::Outlive() {
    if (m_told) return;
    // A window closed while its change is on the way to the disk neither waits for it nor
    // takes it along: the commit goes on by itself and ends as any other does, its files
    // let go then, its end told to no one. The application keeps it (a commit still under
    // way as the application goes, after every window, is ended then).
    m_ended = {};
    setParent(QCoreApplication::instance());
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

AsideCommit* AsideCommit::UnitUnderWay(const Database& db) {
    const QPointer<AsideCommit> unit = UnitsUnderWay().value(&db);
    return unit && unit->Pending() ? unit.data() : nullptr;
}

AsideCommit* AsideCommit::StartUnit(Database& db, const QList<Database::Attachment>& others,
                                    const std::function<bool()>& writes, Ended ended, QObject* parent,
                                    QString* failure) {
    // Ending an earlier one still committing would wait for its disk on this thread.
    if (AsideCommit* earlier = UnitUnderWay(db)) {
        if (earlier->Committing()) {
            if (failure) *failure = QStringLiteral("an earlier change of the file is still on its way to the disk");
            return nullptr;
        }
        earlier->EndNow();
    }
    QStringList aliases, files;
    for (const Database::Attachment& other : others) {
        // The alias is the caller's fixed word; the file and its key are bound.
        if (!db.Attach(*other.connection, other.alias)) {
            if (failure) *failure = db.ErrorMessage();
            LetGoOf(db, aliases);
            return nullptr;
        }
        aliases << other.alias;
        files << other.connection->DatabaseFile();
    }
    QString writesFailure;
    bool written = false;
    const auto unitWrites = [&] {
        written = writes();
        if (!written) {
            // The failed call's own error, before the rollback.
            writesFailure = db.UnitFailure().message;
            if (writesFailure.isEmpty()) writesFailure = QStringLiteral("the change was refused");
        }
        return written;
    };
    QString commitFailure;
    AsideCommit* commit = Start(db, files, unitWrites, std::move(ended), parent, &commitFailure);
    if (!commit) {
        if (failure) *failure = written || writesFailure.isEmpty() ? commitFailure : writesFailure;
        LetGoOf(db, aliases);
        return nullptr;
    }
    // The files go with the commit's end (before its end is told: its reader may attach them
    // again), or with the commit when its parent goes first.
    commit->LetGoAtEnd([&db, aliases] { LetGoOf(db, aliases); },
                       [&db] { return db.IsOpen() && AsideSyncedTransaction::WriteWaits(db); });
    UnitsUnderWay().insert(&db, commit);
    QObject::connect(commit, &QObject::destroyed, [key = &db](QObject* gone) {
        auto& units = UnitsUnderWay();
        if (const auto at = units.constFind(key); at != units.cend() && (at->isNull() || at->data() == gone))
            units.erase(at);
    });
    return commit;
}

AsideCommit::~AsideCommit() {
    // What was written is kept: the commit ends (its worker is waited for) before the
    // transaction goes, which would otherwise roll back what is still open. Only the
    // application's end comes here with the commit under way (a parent that goes first
    // leaves it to go on: Outlive).
    if (!m_told) (void)m_transaction.EndNow();
    LetGo();
}

void AsideCommit::LetGo() {
    if (m_letGo) std::exchange(m_letGo, {})();
}

void AsideCommit::Look() {
    if (m_told) return;
    if (!m_end) {
        const AsideSyncedTransaction::State state = m_transaction.EndStep();
        if (state == AsideSyncedTransaction::State::Working) return;
        m_end = state;
    }
    // The commit has ended; letting its files go would wait for another's commit on one of
    // them: that end is told by event, and this one follows it.
    if (m_letGoWaits && m_letGoWaits()) {
        if (!m_waitingForWay)
            m_waitingForWay = connect(&AsideEnds::Instance(), &AsideEnds::Ended, this, [this] { Look(); },
                                      Qt::QueuedConnection);
        return;
    }
    Tell(*m_end);
}

void AsideCommit::EndNow() {
    if (!m_told) Tell(m_end ? *m_end : m_transaction.EndNow());
}

void AsideCommit::Tell(AsideSyncedTransaction::State state) {
    m_told = true;
    disconnect(m_waitingForWay);
    // Told once: the object has nothing left to do and goes with the next turn. What the
    // change took is let go first: the end's reader may take it again.
    deleteLater();
    LetGo();
    if (m_ended) std::exchange(m_ended, {})(state == AsideSyncedTransaction::State::Committed, m_transaction.Failure());
}
