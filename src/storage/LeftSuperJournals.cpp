#include "storage/LeftSuperJournals.h"

#include "platform/FileSync.h"
#include "storage/MyLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstring>

namespace LeftSuperJournals {
namespace {
// The magic that ends a journal's record of its super-journal.
constexpr unsigned char kJournalMagic[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

quint32 BigEndian(const char* bytes) {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes);
    return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
}

// The super-journal a rollback journal names at its end (its name, its length, the sum
// of its bytes and the magic); empty when it names none.
QByteArray SuperJournalNamedBy(const QString& journal) {
    QFile file(journal);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const qint64 size = file.size();
    if (size < 16 || !file.seek(size - 16)) return {};
    const QByteArray tail = file.read(16);
    if (tail.size() != 16 || std::memcmp(tail.constData() + 8, kJournalMagic, 8) != 0) return {};
    const quint32 length = BigEndian(tail.constData());
    if (length == 0 || qint64(length) > size - 16 || !file.seek(size - 16 - length)) return {};
    const QByteArray name = file.read(length);
    if (name.size() != qsizetype(length)) return {};
    // The engine sums the name's bytes as signed characters.
    quint32 sum = BigEndian(tail.constData() + 4);
    for (const char c : name) sum -= quint32(qint32(static_cast<signed char>(c)));
    if (sum != 0) return {};
    return name.left(name.indexOf('\0') < 0 ? name.size() : name.indexOf('\0'));
}

// Whether a journal the super-journal lists still names it.
bool NamedByAJournal(const QString& superJournal) {
    QFile file(superJournal);
    if (!file.open(QIODevice::ReadOnly)) return true;  // unreadable: left alone
    const QByteArray own = QFile::encodeName(QFileInfo(superJournal).absoluteFilePath());
    const QByteArray asWritten = QFile::encodeName(superJournal);
    for (const QByteArray& child : file.readAll().split('\0')) {
        if (child.isEmpty()) continue;
        const QString journal = QFile::decodeName(child);
        if (!QFileInfo::exists(journal)) continue;
        const QByteArray named = SuperJournalNamedBy(journal);
        if (!named.isEmpty() && (named == own || named == asWritten)) return true;
    }
    return false;
}
}  // namespace

int RemoveUnnamed(const QString& folder) {
    // The engine names them "-mj" and six hex digits, a 9 and two more (older versions:
    // eight hex digits).
    static const QRegularExpression name(QStringLiteral("-mj[0-9A-Fa-f]{8,9}$"));
    int removed = 0;
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
        if (!name.match(entry).hasMatch()) continue;
        const QString path = dir.filePath(entry);
        if (NamedByAJournal(path)) continue;
        if (FileSync::RemoveDurably(path)) {
            ++removed;
            MyLog::Write(QStringLiteral("Info"),
                         QStringLiteral("Removed %1, the record of a transaction over several files that no journal "
                                        "names any more.")
                             .arg(entry));
        } else {
            MyLog::Write(QStringLiteral("Warning"),
                         QStringLiteral("%1, the record of a finished transaction over several files, could not be "
                                        "removed.")
                             .arg(entry));
        }
    }
    return removed;
}
}  // namespace LeftSuperJournals
