#pragma once
// A read that would hold the window for a second at a large organisation's size (a count
// over every profile), run on a connection of its own to the same file on a worker
// thread, as the lists read ahead at start-up are. The result comes back to the GUI
// thread, where the caller shows it; the caller shows a sign meanwhile and drops a result
// that a later choice has made stale. The worker sees what is committed.
#include "database/Database.h"

#include <QFutureWatcher>
#include <QObject>
#include <QtConcurrent/QtConcurrentRun>

#include <functional>
#include <optional>

namespace AsideRead {
// Runs read on a connection to own's file, opened with own's key, for a caller that looks
// at the future (a task's steps); std::nullopt when the file could not be opened or read
// returned none. heldFileWaits: how many lock waits (each DatabaseBusyWait) the read makes
// at most for a file another connection holds, each on a connection anew.
template <class Result>
QFuture<std::optional<Result>> Run(const Database& own, std::function<std::optional<Result>(Database&)> read,
                                   int heldFileWaits = 1) {
    return QtConcurrent::run([path = own.DatabaseFile(), key = own.EncryptionKey(), derived = own.FileKey(),
                              read = std::move(read), heldFileWaits]() -> std::optional<Result> {
        std::optional<Result> result;
        for (int wait = 0; wait < heldFileWaits; ++wait) {
            Database db;
            // The derived key spares a second derivation; a connection opened with the raw key
            // has the derivation cached for this file.
            if (!(derived.IsValid() ? db.OpenDerived(path, derived) : db.Open(path, key))) {
                if (db.Busy()) continue;
                return std::nullopt;
            }
            // A connection of one read: the pages it reads are read once, and the program's cache
            // of a connection (64 MiB) would only add to the memory of reads that run side by side.
            (void)db.Exec(QStringLiteral("PRAGMA cache_size=-2048"));
            result = read(db);
            if (!db.Busy()) break;
        }
        return result;
    });
}

// A read the user waits for (a search) waits this many lock waits for a file held by a
// unit over every profile (a list task, a rename: minutes at a million profiles), so that
// it is answered once that unit has ended instead of failing after the first wait.
inline constexpr int kUserReadHeldFileWaits = 60;

// Run, and done called with its result on context's thread, unless context is gone by then.
template <class Result>
void Start(const Database& own, QObject* context, std::function<std::optional<Result>(Database&)> read,
           std::function<void(std::optional<Result>)> done, int heldFileWaits = 1) {
    auto* watcher = new QFutureWatcher<std::optional<Result>>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context, [watcher, done = std::move(done)] {
        watcher->deleteLater();
        done(watcher->future().takeResult());
    });
    watcher->setFuture(Run<Result>(own, std::move(read), heldFileWaits));
}
}  // namespace AsideRead
