/*
 * Moves attachments between a work folder and the single value stored in a record. PackAttachments
 * reads the folder into a list of entries and has PackedContainer build the bytes, or gives the
 * text "None"; UnpackAttachments empties the folder, unpacks the bytes and writes the files.
 * IsNone and HasAttachmentsExpression apply the same test for "no attachments", one to a loaded
 * value and one inside a query, so a change to either needs the same change in the other.
 */
#include "codecs/PackedAttachments.h"

#include "codecs/PackedContainer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QSet>
#include <algorithm>

namespace PackedAttachments {

bool IsNone(const QVariant& value) {
    if (value.isNull() || !value.isValid()) return true;
    const QByteArray bytes =
        value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
    // An empty value that is not NULL does not count as "None"; Unpack then refuses it as too
    // short.
    return bytes.size() == 4 && bytes.toLower() == "none";
}

QString HasAttachmentsExpression() {
    // length() of a blob is read from the record header, so large containers are not
    // loaded; only values of four bytes are looked at closer.
    // (length() of NULL is NULL, which counts as no attachments.)
    return QStringLiteral(
        "(CASE WHEN length(Attachments) = 4 THEN lower(CAST(Attachments AS TEXT)) <> 'none' "
        "ELSE coalesce(length(Attachments), -1) >= 0 END)");
}

QString PlainFileName(const QString& entryName) {
    QString name = entryName;
    // Both separators count on every platform: "a/b\c.txt" gives "c.txt", and "docs/" gives an
    // empty name. Without a separator cut is -1 and the name stays whole.
    const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    if (cut >= 0) name = name.mid(cut + 1);
    if (name == u"." || name == u"..") return {};
    return name;
}

bool IsSystemFileName(const QString& name) { return name.startsWith(u'.') || name.startsWith(u'_'); }

std::optional<QVariant> PackAttachments(const QString& folder, QString* error) {
    // Sorting by name gives the entries of the container a steady order.
    const QFileInfoList items =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    QList<PackedContainer::Entry> entries;
    for (const QFileInfo& item : items) {
        const QString name = item.fileName();
        if (IsSystemFileName(name) || item.isSymLink() || !item.isFile()) continue;
        QFile file(item.filePath());
        if (!file.open(QIODevice::ReadOnly)) {
            if (error) *error = QStringLiteral("cannot read %1: %2").arg(item.filePath(), file.errorString());
            return std::nullopt;
        }
        entries.append({name, file.readAll()});
    }
    // Must come before Pack, which would turn an empty list into an empty archive of 22 bytes that
    // IsNone does not recognise.
    if (entries.isEmpty()) return QVariant(QStringLiteral("None"));
    std::optional<QByteArray> container = PackedContainer::Pack(entries, error);
    if (!container) return std::nullopt;
    return QVariant(*container);
}

bool EmptyFolder(const QString& folder) {
    QDir dir(folder);
    if (!dir.exists()) return true;
    // Collected first, then deleted, so the listing does not shift under the deletion.
    const QFileInfoList items =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    bool all = true;
    for (const QFileInfo& item : items) {
        bool removed;
        // The link test comes first because isDir() follows links: a link to a folder would
        // otherwise be taken for the folder.
        if (item.isSymLink() || !item.isDir())
            removed = QFile::remove(item.absoluteFilePath());  // a link goes as a link
        else
            removed = QDir(item.absoluteFilePath()).removeRecursively();  // links inside are not followed
        if (!removed) all = false;
    }
    return all;
}

UnpackOutcome UnpackAttachments(const QVariant& value, const QString& folder) {
    UnpackOutcome outcome;
    // Done before the value is looked at, so files of an earlier record are cleared out even when
    // this one has none or is unreadable.
    EmptyFolder(folder);
    if (IsNone(value)) return outcome;
    const QByteArray bytes =
        value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
    QString error;
    const std::optional<QList<PackedContainer::Entry>> entries = PackedContainer::Unpack(bytes, &error);
    if (!entries) {
        outcome.result = UnpackResult::Unreadable;
        outcome.error = error;
        return outcome;
    }
    outcome.result = UnpackResult::Unpacked;
    QDir().mkpath(folder);
    QSet<QString> written;
    for (const PackedContainer::Entry& entry : *entries) {
        const QString name = PlainFileName(entry.name);
        if (name.isEmpty() || written.contains(name)) continue;
        QFile file(folder + u'/' + name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(entry.bytes) != entry.bytes.size()) {
            outcome.result = UnpackResult::WriteFailed;
            // The error text is taken before close() and remove(), which can reset it. The
            // half-written file is removed and the loop goes on with the other entries, so error
            // names the last file that failed.
            outcome.error = name + QStringLiteral(": ") + file.errorString();
            file.close();
            file.remove();
            continue;
        }
        file.close();
        // Noted after success alone, so a later entry of the same name still gets its try when the
        // first one failed.
        written.insert(name);
        ++outcome.files;
    }
    return outcome;
}

QList<AttachmentFile> FolderFiles(const QString& folder) {
    QList<AttachmentFile> files;
    const QFileInfoList items =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& item : items) files.append({item.fileName(), item.size()});
    // Compares character codes, so "Z.txt" comes before "a.txt".
    std::sort(files.begin(), files.end(),
              [](const AttachmentFile& a, const AttachmentFile& b) { return a.name < b.name; });
    return files;
}

QString SizeInMegabytes(qint64 bytes) {
    // 1572864 bytes give 1.50; a file of 5000 bytes shows as 0.00.
    return QLocale().toString(double(bytes) / 1024.0 / 1024.0, 'f', 2);
}

}  // namespace PackedAttachments
