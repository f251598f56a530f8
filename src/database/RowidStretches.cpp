#include "database/RowidStretches.h"

#include "database/WorkerStop.h"

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <memory>
#include <numeric>
#include <optional>
#include <vector>

namespace RowidStretches {
namespace {
// Below this span one connection reads it faster than several are opened.
constexpr qint64 kStretchedFrom = 65536;

// How many stretches a table whose rowids span this much is read in.
int CountFor(qint64 span) {
    if (span < kStretchedFrom) return 1;
    return int(std::clamp<qint64>(span / kStretchedFrom, 1, kMostStretches));
}

struct Part {
    qint64 from = 0, to = -1;
    std::unique_ptr<Database> db;  // none for the first stretch and a stretch left to the first
    bool done = false;
    QString error;
};

// The lowest and highest rowid: two steps down the table's tree, without reading a row.
bool Bounds(Database& db, const QString& table, qint64& low, qint64& high) {
    bool ok = false;
    const QVector<DatabaseRow> rows =
        db.Select(QStringLiteral("SELECT min(rowid) AS Low, max(rowid) AS High FROM %1").arg(table), {}, &ok);
    if (!ok || rows.isEmpty()) return false;
    low = rows.first().Int(QStringLiteral("Low"));
    high = rows.first().Int(QStringLiteral("High"));
    return true;
}
}  // namespace

bool Read(Database& first, const QString& table, const Stretch& read, QString* error, WorkerStop* stop,
          const std::function<bool(Database&, QString*)>& before) {
    const auto fail = [error](const QString& why) {
        if (error) *error = why;
        return false;
    };
    const bool ownTransaction = !first.EngineInTransaction();
    // The helpers' connections are opened before the first one takes its lock: an open reads
    // the file, and would wait for a writer that waits for the first connection.
    std::vector<Part> parts;
    {
        qint64 low = 0, high = -1;
        if (!Bounds(first, table, low, high)) return fail(first.ErrorMessage());
        parts.resize(size_t(CountFor(high - low + 1)));
        for (size_t i = 1; i < parts.size(); ++i) {
            auto db = std::make_unique<Database>();
            const bool open = first.FileKey().IsValid() ? db->OpenDerived(first.DatabaseFile(), first.FileKey())
                                                        : db->Open(first.DatabaseFile(), first.EncryptionKey());
            if (!open) break;  // the stretches left are the first connection's
            (void)db->Exec(QStringLiteral("PRAGMA cache_size=-2048"));  // each page is read once
            if (stop && !stop->Hold(*db)) break;  // asked for: the first connection is told too
            parts[i].db = std::move(db);
        }
    }
    const auto releaseAll = [&] {
        if (!stop) return;
        for (Part& part : parts)
            if (part.db) stop->Release(*part.db);
    };
    if (stop && stop->Asked()) {
        releaseAll();
        return fail(QStringLiteral("interrupted"));
    }
    std::optional<ReadGuard> transaction;
    if (ownTransaction && !transaction.emplace(first).Begun()) {
        releaseAll();
        return fail(first.ErrorMessage());
    }
    const auto end = [&](bool fine) {
        releaseAll();
        // The read's end keeps first.Busy(): the caller tells a file held from other
        // failures by the connection, and tries again.
        if (transaction) transaction->End();
        return fine;
    };
    // The bounds again inside the transaction: the rows that count are those of its state.
    qint64 low = 0, high = -1;
    if (!Bounds(first, table, low, high)) return end(fail(first.ErrorMessage()));
    if (before && !before(first, error)) return end(false);
    const qint64 length = (high - low + qint64(parts.size())) / qint64(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        parts[i].from = low + qint64(i) * length;
        parts[i].to = i + 1 == parts.size() ? high : parts[i].from + length - 1;
    }
    const auto readPart = [&](size_t i, Database& db) {
        Part& part = parts[i];
        part.done = read(db, int(i), part.from, part.to, &part.error);
    };
    std::vector<size_t> order(parts.size());
    std::iota(order.begin(), order.end(), size_t(0));
    QtConcurrent::blockingMap(order, [&](size_t i) {
        Part& part = parts[i];
        if (i == 0) {
            readPart(i, first);
            return;
        }
        if (!part.db) return;
        // A helper that meets a writer's waiting lock leaves its stretch to the first
        // connection, which holds the state every stretch must see.
        bool held = false;
        {
            const Database::LockWaitOff noWait(*part.db);  // gone before its connection may go
            ReadGuard stretch(*part.db);
            if (!stretch.Begun()) {
                part.error = part.db->ErrorMessage();
                return;
            }
            readPart(i, *part.db);
            held = part.db->Busy();
        }
        if (part.done || !held) return;
        if (stop) stop->Release(*part.db);
        part.db.reset();
    });
    for (size_t i = 0; i < parts.size(); ++i) {
        Part& part = parts[i];
        if (part.done) continue;
        if (i == 0 || part.db) return end(fail(part.error));  // failed for another reason than the lock
        readPart(i, first);
        if (!part.done) return end(fail(part.error));
    }
    return end(true);
}

}  // namespace RowidStretches
