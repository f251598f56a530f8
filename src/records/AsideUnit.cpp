#include "records/AsideUnit.h"

#include "storage/MyLog.h"

#include <QHash>
#include <QPointer>

namespace AsideUnit {
namespace {

// The unit of a connection whose commit may still be under way, and the aliases it attached.
struct Pending {
    QPointer<AsideCommit> commit;
    QStringList aliases;
};
QHash<const Database*, Pending>& PendingUnits() {
    static QHash<const Database*, Pending> units;
    return units;
}

void LetGo(Database& main, const QStringList& aliases) {
    for (const QString& alias : aliases)
        if (!main.Detach(alias))
            MyLog::Write(QStringLiteral("Error"), QStringLiteral("A file attached for a save could not be let go: ") +
                                                      main.ErrorMessage());
}

}  // namespace

void EndPending(Database& main) {
    // Its end is told, or, when its commit went with its parent untold, its files are let go.
    const auto found = PendingUnits().constFind(&main);
    if (found == PendingUnits().constEnd()) return;
    const Pending earlier = *found;
    if (earlier.commit && earlier.commit->Pending()) earlier.commit->EndNow();
    if (PendingUnits().contains(&main)) {
        PendingUnits().remove(&main);
        LetGo(main, earlier.aliases);
    }
}

AsideCommit* Start(Database& main, const QList<RecordWrites::Attached>& others, const std::function<bool()>& work,
                   AsideCommit::Ended ended, QObject* parent, QString* error) {
    EndPending(main);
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
    AsideCommit* commit = AsideCommit::Start(
        main, files, writes,
        [&main, ended = std::move(ended)](bool committed, const QString& why) {
            // The files are let go before the end is told: its reader may attach them again.
            // (The commit goes by itself once its end is told.)
            if (const auto found = PendingUnits().find(&main); found != PendingUnits().end()) {
                const QStringList attached = found->aliases;
                PendingUnits().erase(found);
                LetGo(main, attached);
            }
            if (ended) ended(committed, why);
        },
        parent, &failure);
    if (!commit) {
        if (error) *error = worked || workFailure.isEmpty() ? failure : workFailure;
        LetGo(main, aliases);
        return nullptr;
    }
    PendingUnits().insert(&main, {commit, aliases});
    return commit;
}

RecordWrites::UnitRunner Runner(AsideCommit::Ended ended, QObject* parent) {
    return [ended = std::move(ended), parent](Database& main, const QList<RecordWrites::Attached>& others,
                                              const std::function<bool()>& work, QString* error) {
        return Start(main, others, work, ended, parent, error) != nullptr;
    };
}

}  // namespace AsideUnit
