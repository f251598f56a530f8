#include "records/AsideUnit.h"

#include "storage/MyLog.h"

#include <QHash>
#include <QPointer>

namespace AsideUnit {
namespace {

// The unit under way on each connection of this thread: the connection itself knows nothing
// of units. An entry goes with its commit; one whose connection went with its commit still
// under way cannot be (the commit works on the connection).
QHash<const Database*, QPointer<AsideCommit>>& UnitsUnderWay() {
    thread_local QHash<const Database*, QPointer<AsideCommit>> units;
    return units;
}

void LetGo(Database& main, const QStringList& aliases) {
    // A connection closed meanwhile has let go of every file.
    if (!main.IsOpen()) return;
    for (const QString& alias : aliases)
        if (!main.Detach(alias))
            MyLog::Write(QStringLiteral("Error"), QStringLiteral("A file attached for a save could not be let go: ") +
                                                      main.ErrorMessage());
}

}  // namespace

AsideCommit* UnderWay(const Database& db) {
    const QPointer<AsideCommit> unit = UnitsUnderWay().value(&db);
    return unit && unit->Pending() ? unit.data() : nullptr;
}

AsideCommit* Start(Database& main, const QList<RecordWrites::Attached>& others, const std::function<bool()>& work,
                   AsideCommit::Ended ended, QObject* parent, QString* error) {
    // Ending an earlier one still committing would wait for its disk on this thread: its
    // callers wait for that first (UnderWay), and one that did not is refused. One whose
    // commit has ended only waits to tell it: told now.
    if (AsideCommit* earlier = UnderWay(main)) {
        if (earlier->Committing()) {
            if (error) *error = QStringLiteral("an earlier change of the file is still on its way to the disk");
            return nullptr;
        }
        earlier->EndNow();
    }
    QStringList aliases, files;
    for (const RecordWrites::Attached& other : others) {
        // The alias is the caller's fixed word; the file and its key are bound.
        if (!main.Attach(*other.connection, other.alias)) {
            if (error) *error = main.ErrorMessage();
            LetGo(main, aliases);
            return nullptr;
        }
        aliases << other.alias;
        files << other.connection->DatabaseFile();
    }
    QString workFailure;
    bool worked = false;
    const auto writes = [&] {
        worked = work();
        if (!worked) {
            // The failed call's own error, before the rollback.
            workFailure = main.UnitFailure().message;
            if (workFailure.isEmpty()) workFailure = QStringLiteral("the change was refused");
        }
        return worked;
    };
    QString failure;
    AsideCommit* commit = AsideCommit::Start(main, files, writes, std::move(ended), parent, &failure);
    if (!commit) {
        if (error) *error = worked || workFailure.isEmpty() ? failure : workFailure;
        LetGo(main, aliases);
        return nullptr;
    }
    // The files go with the commit's end (before its end is told: its reader may attach them
    // again), or with the commit when its parent goes first.
    commit->LetGoAtEnd([&main, aliases] { LetGo(main, aliases); },
                       [&main] { return main.IsOpen() && AsideSyncedTransaction::WriteWaits(main); });
    UnitsUnderWay().insert(&main, commit);
    QObject::connect(commit, &QObject::destroyed, [key = &main](QObject* gone) {
        auto& units = UnitsUnderWay();
        if (const auto at = units.constFind(key); at != units.cend() && (at->isNull() || at->data() == gone))
            units.erase(at);
    });
    return commit;
}

RecordWrites::UnitRunner Runner(AsideCommit::Ended ended, QObject* parent) {
    return [ended = std::move(ended), parent](Database& main, const QList<RecordWrites::Attached>& others,
                                              const std::function<bool()>& work, QString* error) {
        return Start(main, others, work, ended, parent, error) != nullptr;
    };
}

}  // namespace AsideUnit
