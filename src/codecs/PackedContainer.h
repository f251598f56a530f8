#pragma once
// The single-file container of a record's attachments: a zip archive held in memory
// whose root holds one entry per file, stored without compression. Only the bytes of
// the container ever reach a disk (as a database value); nothing is unpacked through
// a temporary file.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace PackedContainer {

struct Entry {
    QString name;
    QByteArray bytes;
};

// The container holding the entries in this order, under their names as given.
// Empty optional when the archive cannot be built (error says why).
std::optional<QByteArray> Pack(const QList<Entry>& entries, QString* error = nullptr);

// Every file entry of a container, in the container's order, names as stored (folder
// entries are left out). Empty optional when the bytes are no readable zip archive
// or an entry is damaged (error says why).
std::optional<QList<Entry>> Unpack(const QByteArray& container, QString* error = nullptr);

}  // namespace PackedContainer
