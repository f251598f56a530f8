#include "storage/RestoreJournal.h"

#include "platform/FileSync.h"
#include "storage/DatabaseRestore.h"
#include "storage/DatabaseSchema.h"
#include "storage/PasswordChangeRecovery.h"
#include "storage/SendJournalFile.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <atomic>

namespace RestoreJournal {
namespace {
const QByteArray kHeader = QByteArrayLiteral("Ondrelo database restore");
const QByteArray kNoFile = QByteArrayLiteral("-");

std::function<void()>& Observer() {
    static std::function<void()> observer;
    return observer;
}

QString LivePath(const QString& fileName) { return DatabaseSchema::FilePath(fileName); }

QByteArray Salt(const QString& path) { return PasswordChangeJournal::FileSalt(path); }

// Renames a file over a live file. A rollback journal beside the live file belongs to
// the file being replaced and must never be played back onto the new one.
bool PutInPlace(const QString& from, const QString& live) {
    return FileSync::RemoveDurably(live + QStringLiteral("-journal")) && FileSync::RenameDurably(from, live);
}

QString Name(const QString& path) { return QFileInfo(path).fileName(); }
}  // namespace

QString Path() { return DatabaseSchema::FilePath(QStringLiteral("RestoreUnderWay.journal")); }
QString CopyPath(const QString& fileName) { return LivePath(fileName) + QStringLiteral(".restore-new"); }
QString AsidePath(const QString& fileName) { return LivePath(fileName) + QStringLiteral(".restore-old"); }

bool Write(const Contents& contents) {
    QByteArray text = kHeader + '\n';
    text += "Generation: " + QByteArray::number(contents.generation) + '\n';
    text += contents.direction == Direction::Back ? "Direction: back\n" : "Direction: forward\n";
    for (const QString& fileName : DatabaseRestore::FileOrder()) {
        const QByteArray old = contents.oldSalts.value(fileName);
        text += "File: " + fileName.toUtf8() + ' ' + (old.isEmpty() ? kNoFile : old.toHex()) + ' ' +
                contents.newSalts.value(fileName).toHex() + '\n';
    }
    return FileSync::WriteFileDurably(Path(), text);
}

bool Read(Contents* contents) {
    QFile file(Path());
    if (!file.open(QIODevice::ReadOnly)) return false;
    const QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.isEmpty() || lines.first() != kHeader) return false;
    Contents read;
    for (const QByteArray& line : lines) {
        if (line.startsWith("Generation: ")) {
            read.generation = line.mid(12).toInt();
        } else if (line.startsWith("Direction: ")) {
            read.direction = line.mid(11) == "back" ? Direction::Back : Direction::Forward;
        } else if (line.startsWith("File: ")) {
            const QList<QByteArray> parts = line.mid(6).split(' ');
            if (parts.size() != 3) return false;
            const QString fileName = QString::fromUtf8(parts.at(0));
            if (parts.at(1) != kNoFile) read.oldSalts.insert(fileName, QByteArray::fromHex(parts.at(1)));
            read.newSalts.insert(fileName, QByteArray::fromHex(parts.at(2)));
        }
    }
    // A journal that does not name every file with its copy cannot be acted on.
    for (const QString& fileName : DatabaseRestore::FileOrder())
        if (read.newSalts.value(fileName).isEmpty()) return false;
    *contents = read;
    return true;
}

QString CompletionBlocker(const Contents& contents) {
    for (const QString& fileName : DatabaseRestore::FileOrder()) {
        const QByteArray salt = contents.newSalts.value(fileName);
        const bool copyWaits = QFileInfo::exists(CopyPath(fileName)) && Salt(CopyPath(fileName)) == salt;
        const bool copyPlaced = !QFileInfo::exists(CopyPath(fileName)) && Salt(LivePath(fileName)) == salt;
        if (!copyWaits && !copyPlaced)
            return QStringLiteral("the checked copy of %1 is neither waiting nor in place").arg(fileName);
    }
    return {};
}

QString Complete(const Contents& contents) {
    if (const QString blocker = CompletionBlocker(contents); !blocker.isEmpty()) return blocker;
    for (const QString& fileName : DatabaseRestore::FileOrder()) {
        const QString live = LivePath(fileName);
        const QString copy = CopyPath(fileName);
        const QString aside = AsidePath(fileName);
        if (!QFileInfo::exists(copy)) {
            // Already in place, or the copy went missing since the check above.
            if (Salt(live) == contents.newSalts.value(fileName)) continue;
            return QStringLiteral("the checked copy of %1 is missing").arg(fileName);
        }
        if (QFileInfo::exists(live)) {
            // What lies under the aside name may be the only copy of a live file: it is
            // never overwritten.
            if (QFileInfo::exists(aside))
                return QStringLiteral("%1 could not be moved aside: %2 exists already").arg(fileName, Name(aside));
            if (!FileSync::RenameDurably(live, aside))
                return QStringLiteral("%1 could not be moved aside").arg(fileName);
            StepDone();
        }
        if (!PutInPlace(copy, live)) return QStringLiteral("the copy of %1 could not be put in place").arg(fileName);
        StepDone();
    }
    // Every file is the backup's now: the old files go, and the journal of sends, which
    // described them.
    for (const QString& fileName : DatabaseRestore::FileOrder()) {
        if (!FileSync::RemoveDurably(AsidePath(fileName)))
            return QStringLiteral("%1 could not be removed").arg(Name(AsidePath(fileName)));
        StepDone();
    }
    if (!SendJournalFile::Discard()) return QStringLiteral("the send journal could not be removed");
    StepDone();
    if (!FileSync::RemoveDurably(Path())) return QStringLiteral("%1 could not be removed").arg(Name(Path()));
    StepDone();
    return {};
}

QString RollBack(Contents contents) {
    if (contents.direction != Direction::Back) {
        // From here on a repeated start goes on rolling back, whatever it finds.
        contents.direction = Direction::Back;
        if (!Write(contents)) return QStringLiteral("%1 could not be written").arg(Name(Path()));
        StepDone();
    }
    QString failure;
    for (const QString& fileName : DatabaseRestore::FileOrder()) {
        const QString live = LivePath(fileName);
        const QString aside = AsidePath(fileName);
        bool back = true;
        if (QFileInfo::exists(aside))
            back = PutInPlace(aside, live);
        else if (!contents.oldSalts.contains(fileName))
            back = FileSync::RemoveDurably(live) && FileSync::RemoveDurably(live + QStringLiteral("-journal"));
        if (!back) {
            failure += QStringLiteral("%1%2 could not be put back (it is kept as %3)")
                           .arg(failure.isEmpty() ? QString() : QStringLiteral("; "), fileName, Name(aside));
            continue;
        }
        StepDone();
    }
    if (!failure.isEmpty()) return failure;
    for (const QString& fileName : DatabaseRestore::FileOrder())
        for (const QString& path : {CopyPath(fileName), CopyPath(fileName) + QStringLiteral("-journal")})
            if (!FileSync::RemoveDurably(path)) return QStringLiteral("%1 could not be removed").arg(Name(path));
    StepDone();
    if (!FileSync::RemoveDurably(Path())) return QStringLiteral("%1 could not be removed").arg(Name(Path()));
    StepDone();
    return {};
}

void SetStepObserver(std::function<void()> observer) { Observer() = std::move(observer); }

namespace {
std::atomic<int>& Steps() {
    static std::atomic<int> steps{0};
    return steps;
}
}  // namespace

void StepDone() {
    Steps().fetch_add(1, std::memory_order_relaxed);
    if (Observer()) Observer()();
}

int StepsDone() { return Steps().load(std::memory_order_relaxed); }
}  // namespace RestoreJournal
