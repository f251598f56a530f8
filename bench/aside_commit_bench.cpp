// The ending of an aside transaction (AsideSyncedTransaction) as a long task of the program
// makes it, on a real encrypted file of 100,000 rows: a change of N rows (1,000, 20,000 and
// 100,000), then the ending stepped as the cooperative thread steps it.
// Prints per size, over five rounds, the longest single call of the window's thread
// (a step of the ending: what the window waits for at once), the window's thread's time in
// all those calls, and the wall time from the first step of the ending to Committed (the
// pages put into the file and the disk's waits included, on a worker). Then, per size, how
// long one statement of the window's thread takes that meets the owner's transaction, held
// as the profile clean-up holds its own (written in slices of 2,000 rows, committed
// whenever EndDue() says so, an owner that can write them again): a save of one row on the owner's connection and a read
// on another connection of the file, each beside the same statement with no transaction
// open; met once between two of the owner's steps (the transaction open) and once just
// after the owner began its ending (the worker's commit under way). Holds the longest call of
// the window's thread and each statement that meets the transaction, open or committing,
// under the stop a user notices (250 ms), and every round committed; exits 1 past a limit.
#include "Limits.h"
#include "WholeTimeOut.h"
#include "database/AsideSyncedTransaction.h"
#include "database/Database.h"
#include "database/ProgramProcess.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {
const QByteArray kKey("aside commit bench key");
constexpr int kRows = 100000;
// The stop of the window's thread a user notices.
constexpr double kStopLimitMs = 250;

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
    QElapsedTimer ending;
    ending.start();
    AsideSyncedTransaction::State state = AsideSyncedTransaction::State::Working;
    while ((state = timed([&] { return transaction.EndStep(); })) == AsideSyncedTransaction::State::Working)
        if (transaction.Waiting()) QThread::usleep(200);
    r.endingWallMs = double(ending.nsecsElapsed()) / 1e6;
    r.ok = state == AsideSyncedTransaction::State::Committed;
    return r;
}
// One statement of the window's thread meeting the owner's open transaction of changed
// rows, timed: a save on the owner's connection or a read on another one.
struct Meeting {
    double callMs = 0;
    bool ok = false;
};

// Steps the ending to its end, as the owner does while it rests.
bool EndAll(AsideSyncedTransaction& transaction) {
    AsideSyncedTransaction::State state = AsideSyncedTransaction::State::Working;
    while ((state = transaction.EndStep()) == AsideSyncedTransaction::State::Working)
        if (transaction.Waiting()) transaction.WaitAside();
    return state == AsideSyncedTransaction::State::Committed;
}

Meeting MeetOpenTransaction(Database& db, Database& reader, int changed, int round, bool save, bool open,
                            bool committing = false) {
    Meeting m;
    constexpr int kSlice = 2000;
    std::unique_ptr<AsideSyncedTransaction> part;
    if (open) {
        for (int done = 0; done < changed; done += kSlice) {
            if (!part) {
                part = std::make_unique<AsideSyncedTransaction>(db);
                if (!part->Begin()) return m;
                part->SetRedoable();
            }
            {
                const AsideSyncedTransaction::OwnWrites own(*part);
                if (!db.Exec(QStringLiteral("UPDATE T SET x = ? || substr(x, 3) WHERE rowid > ? AND rowid <= ?"),
                             {QStringLiteral("m%1").arg(round % 10), done, std::min(changed, done + kSlice)}))
                    return m;
            }
            if (part->EndDue() && done + kSlice < changed) {
                if (!EndAll(*part)) return m;
                part.reset();
            }
        }
        // The commit's worker under way, as the owner leaves it between two steps.
        if (committing && part->EndStep() != AsideSyncedTransaction::State::Working) return m;
    }
    AsideSyncedTransaction none(db);
    AsideSyncedTransaction& transaction = part ? *part : none;
    QElapsedTimer call;
    call.start();
    bool ok = false;
    if (save)
        ok = db.Exec(QStringLiteral("UPDATE T SET x = 'saved' || substr(x, 6) WHERE rowid = ?"), {kRows - round});
    else
        ok = reader.SelectValue(QStringLiteral("SELECT length(x) FROM T WHERE rowid = ?"), {kRows - round}, &ok).isValid() && ok;
    m.callMs = double(call.nsecsElapsed()) / 1e6;
    if (open) {
        // The owner goes on as it would: it finds its transaction open, ending or ended.
        // (A write that met the commit in its journal's sync called it off: rolled back.)
        if (transaction.IsOpen() || committing)
            ok = ok && (EndAll(transaction) || transaction.Continue() == AsideSyncedTransaction::Standing::RolledBack);
        else
            ok = ok && transaction.Continue() != AsideSyncedTransaction::Standing::Failed;
    }
    m.ok = ok;
    return m;
}
}  // namespace

int main(int argc, char** argv) {
    ProgramProcess::Prepare();  // the process set up as the program sets its own
    QCoreApplication app(argc, argv);
    // The whole run ends within its time-out, with a failed line if it has to (WholeTimeOut.h).
    WholeTimeOut::Start(600);
    QTemporaryDir dir(QCoreApplication::applicationDirPath() + QStringLiteral("/aside-commit-XXXXXX"));
    Database db;
    if (!dir.isValid() || !db.Open(dir.filePath(QStringLiteral("bench.db")), kKey, true) ||
        !db.Exec(QStringLiteral("CREATE TABLE T (x TEXT)")) || !db.Begin())
        return Limits::SetUpFailed(QStringLiteral("the file could not be made"));
    for (int i = 0; i < kRows; ++i)
        if (!db.Exec(QStringLiteral("INSERT INTO T VALUES (?)"), {QStringLiteral("r0 row %1 ").arg(i).repeated(6)}))
            return Limits::SetUpFailed(QStringLiteral("the rows could not be written"));
    if (!db.Commit()) return Limits::SetUpFailed(QStringLiteral("the rows could not be committed"));
    bool fine = true;
    double longestOfAll = 0;
    std::printf("%-9s %22s %22s %26s\n", "rows", "longest call (ms)", "window thread (ms)", "ending, wall (ms)");
    int round = 0;
    for (const int changed : {1000, 20000, 100000}) {
        double longest = 0, window = 0, wall = 0;
        for (int i = 0; i < 5; ++i) {
            const Round r = RunRound(db, changed, ++round);
            fine = fine && r.ok;
            longest = std::max(longest, r.longestCallMs);
            longestOfAll = std::max(longestOfAll, r.longestCallMs);
            window += r.windowMs / 5;
            wall += r.endingWallMs / 5;
        }
        std::printf("%-9d %22.2f %22.2f %26.2f\n", changed, longest, window, wall);
    }
    Database reader;
    if (!reader.Open(dir.filePath(QStringLiteral("bench.db")), kKey))
        return Limits::SetUpFailed(QStringLiteral("the reader could not open the file"));
    std::printf("\n");
    Limits::Under(QStringLiteral("longest call of the window's thread, ending (all sizes)"), longestOfAll,
                  kStopLimitMs, "ms", 2);
    double meetingOfAll = 0, committingOfAll = 0;
    std::printf("\n%-9s %-34s %16s %18s %16s\n", "rows", "a window statement meets it", "open (ms, max)",
                "committing (max)", "none open (ms)");
    for (const int changed : {1000, 20000, 100000})
        for (const bool save : {true, false}) {
            double open = 0, committing = 0, none = 0;
            for (int i = 0; i < 5; ++i) {
                const Meeting met = MeetOpenTransaction(db, reader, changed, ++round, save, true);
                const Meeting ending = MeetOpenTransaction(db, reader, changed, ++round, save, true, true);
                const Meeting alone = MeetOpenTransaction(db, reader, changed, ++round, save, false);
                fine = fine && met.ok && ending.ok && alone.ok;
                open = std::max(open, met.callMs);
                meetingOfAll = std::max(meetingOfAll, met.callMs);
                committing = std::max(committing, ending.callMs);
                committingOfAll = std::max(committingOfAll, ending.callMs);
                none = std::max(none, alone.callMs);
            }
            std::printf("%-9d %-34s %16.2f %18.2f %16.2f\n", changed,
                        save ? "save on the owner's connection" : "read on another connection", open, committing,
                        none);
        }
    std::printf("\n");
    Limits::Under(QStringLiteral("a window statement meeting the open transaction (all sizes)"), meetingOfAll,
                  kStopLimitMs, "ms", 2);
    Limits::Under(QStringLiteral("a window statement meeting the transaction's commit (all sizes)"), committingOfAll,
                  kStopLimitMs, "ms", 2);
    Limits::Holds(QStringLiteral("rounds committed"), fine, QStringLiteral("one failed"), QStringLiteral("all"));
    return Limits::Exit();
}
