// The ending of an aside transaction (AsideSyncedTransaction) as a long task of the program
// makes it, on a real encrypted file of 100,000 rows: a change of N rows (1,000, 20,000 and
// 100,000), its pages flushed, then the ending stepped as the cooperative thread steps it.
// Prints per size, over five rounds, the longest single call of the window's thread
// (a step of the flush or of the ending: what the window waits for at once), the window's
// thread's time in all those calls, and the wall time from the first step of the ending to
// Committed (the disk's waits included, on a worker). Exits 1 when a round fails.
#include "platform/AsideSyncedTransaction.h"
#include "platform/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>

namespace {
const QByteArray kKey("aside commit bench key");
constexpr int kRows = 100000;

struct Round {
    double longestCallMs = 0;
    double windowMs = 0;
    double endingWallMs = 0;
    bool ok = false;
};

Round RunRound(Database& db, int changed, int round) {
    Round r;
    AsideSyncedTransaction transaction(db);
    QElapsedTimer call;
    const auto timed = [&](auto&& f) {
        call.restart();
        const auto result = f();
        const double ms = double(call.nsecsElapsed()) / 1e6;
        r.longestCallMs = std::max(r.longestCallMs, ms);
        r.windowMs += ms;
        return result;
    };
    if (!transaction.Begin()) return r;
    {
        const AsideSyncedTransaction::OwnWrites own(transaction);
        if (!db.Exec(QStringLiteral("UPDATE T SET x = ? || substr(x, 3) WHERE rowid <= ?"),
                     {QStringLiteral("r%1").arg(round % 10), changed}))
            return r;
    }
    while (timed([&] { return transaction.FlushStep(); }))
        if (transaction.Waiting()) QThread::usleep(200);
    QElapsedTimer ending;
    ending.start();
    AsideSyncedTransaction::State state = AsideSyncedTransaction::State::Working;
    while ((state = timed([&] { return transaction.EndStep(); })) == AsideSyncedTransaction::State::Working)
        if (transaction.Waiting()) QThread::usleep(200);
    r.endingWallMs = double(ending.nsecsElapsed()) / 1e6;
    r.ok = state == AsideSyncedTransaction::State::Committed;
    return r;
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/aside-commit-XXXXXX"));
    Database db;
    if (!dir.isValid() || !db.Open(dir.filePath(QStringLiteral("bench.db")), kKey, true) ||
        !db.Exec(QStringLiteral("CREATE TABLE T (x TEXT)")) || !db.Begin())
        return 2;
    for (int i = 0; i < kRows; ++i)
        if (!db.Exec(QStringLiteral("INSERT INTO T VALUES (?)"), {QStringLiteral("r0 row %1 ").arg(i).repeated(6)}))
            return 2;
    if (!db.Commit()) return 2;
    bool fine = true;
    std::printf("%-9s %22s %22s %26s\n", "rows", "longest call (ms)", "window thread (ms)", "ending, wall (ms)");
    int round = 0;
    for (const int changed : {1000, 20000, 100000}) {
        double longest = 0, window = 0, wall = 0;
        for (int i = 0; i < 5; ++i) {
            const Round r = RunRound(db, changed, ++round);
            fine = fine && r.ok;
            longest = std::max(longest, r.longestCallMs);
            window += r.windowMs / 5;
            wall += r.endingWallMs / 5;
        }
        std::printf("%-9d %22.2f %22.2f %26.2f\n", changed, longest, window, wall);
    }
    std::printf("%s\n", fine ? "all rounds committed" : "A ROUND FAILED");
    return fine ? 0 : 1;
}
