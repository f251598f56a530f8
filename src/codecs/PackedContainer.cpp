#include "codecs/PackedContainer.h"

#include <zip.h>

#include <cstdio>
#include <limits>
#include <memory>

namespace PackedContainer {
namespace {

// The whole of an archive without entries: its end-of-central-directory record. The
// library writes nothing for an archive without entries, so it is made here.
QByteArray EmptyArchive() {
    QByteArray bytes("PK\x05\x06", 4);
    bytes.append(18, '\0');
    return bytes;
}

QString ErrorText(zip_error_t* error) { return QString::fromUtf8(zip_error_strerror(error)); }

void SetError(QString* error, const QString& text) {
    if (error) *error = text;
}

// Reads the whole of a (closed, written) buffer source.
std::optional<QByteArray> ReadSource(zip_source_t* source, QString* error) {
    if (zip_source_open(source) < 0) {
        SetError(error, ErrorText(zip_source_error(source)));
        return std::nullopt;
    }
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const zip_int64_t n = zip_source_read(source, buffer, sizeof buffer);
        if (n < 0) {
            SetError(error, ErrorText(zip_source_error(source)));
            zip_source_close(source);
            return std::nullopt;
        }
        if (n == 0) break;
        bytes.append(buffer, qsizetype(n));
    }
    zip_source_close(source);
    return bytes;
}

}  // namespace

std::optional<QByteArray> Pack(const QList<Entry>& entries, QString* error) {
    if (entries.isEmpty()) return EmptyArchive();
    zip_error_t zerror;
    zip_error_init(&zerror);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &zerror);
    if (!target) {
        SetError(error, ErrorText(&zerror));
        zip_error_fini(&zerror);
        return std::nullopt;
    }
    zip_source_keep(target);  // it outlives the archive, which writes into it on close
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &zerror);
    if (!archive) {
        SetError(error, ErrorText(&zerror));
        zip_error_fini(&zerror);
        zip_source_free(target);
        return std::nullopt;
    }
    zip_error_fini(&zerror);
    bool ok = true;
    for (const Entry& entry : entries) {
        // The library reads the bytes only on close; the list's own data stays valid until then.
        zip_source_t* data = zip_source_buffer(archive, entry.bytes.constData(), zip_uint64_t(entry.bytes.size()), 0);
        const QByteArray name = entry.name.toUtf8();
        const zip_int64_t index = data ? zip_file_add(archive, name.constData(), data, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (data) zip_source_free(data);
            ok = false;
        } else if (zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0) < 0) {
            ok = false;
        }
        if (!ok) {
            SetError(error, QString::fromUtf8(zip_strerror(archive)));
            break;
        }
    }
    if (!ok) {
        zip_discard(archive);
        zip_source_free(target);
        return std::nullopt;
    }
    if (zip_close(archive) < 0) {
        SetError(error, QString::fromUtf8(zip_strerror(archive)));
        zip_discard(archive);
        zip_source_free(target);
        return std::nullopt;
    }
    std::optional<QByteArray> bytes = ReadSource(target, error);
    zip_source_free(target);
    return bytes;
}

std::optional<QList<Entry>> Unpack(const QByteArray& container, QString* error) {
    // Shorter than an end-of-central-directory record: no archive (the library would take
    // an empty value for an empty archive).
    if (container.size() < 22) {
        SetError(error, QStringLiteral("Not a zip archive"));
        return std::nullopt;
    }
    zip_error_t zerror;
    zip_error_init(&zerror);
    zip_source_t* source =
        zip_source_buffer_create(container.constData(), zip_uint64_t(container.size()), 0, &zerror);
    if (!source) {
        SetError(error, ErrorText(&zerror));
        zip_error_fini(&zerror);
        return std::nullopt;
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zerror);
    if (!archive) {
        SetError(error, ErrorText(&zerror));
        zip_error_fini(&zerror);
        zip_source_free(source);
        return std::nullopt;
    }
    zip_error_fini(&zerror);

    QList<Entry> entries;
    bool ok = true;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; ok && i < count; ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS, &stat) < 0 || !(stat.valid & ZIP_STAT_NAME) ||
            !(stat.valid & ZIP_STAT_SIZE)) {
            ok = false;
            break;
        }
        const QString name = QString::fromUtf8(stat.name);
        if (name.endsWith(u'/')) continue;  // a folder entry
        // A size no attachment can have (beyond what a byte array holds) marks a damaged entry.
        if (stat.size > zip_uint64_t(std::numeric_limits<int>::max())) {
            ok = false;
            break;
        }
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        if (!file) {
            ok = false;
            break;
        }
        QByteArray bytes(qsizetype(stat.size), Qt::Uninitialized);
        zip_int64_t done = 0;
        while (done < zip_int64_t(stat.size)) {
            const zip_int64_t n = zip_fread(file, bytes.data() + done, stat.size - zip_uint64_t(done));
            if (n <= 0) break;
            done += n;
        }
        // One more read proves the end (and the checksum, which the library checks there).
        char probe;
        const bool complete = done == zip_int64_t(stat.size) && zip_fread(file, &probe, 1) == 0;
        if (!complete) SetError(error, QString::fromUtf8(zip_file_strerror(file)));
        zip_fclose(file);
        if (!complete) {
            ok = false;
            break;
        }
        entries.append({name, bytes});
    }
    if (!ok && error && error->isEmpty()) *error = QString::fromUtf8(zip_strerror(archive));
    zip_discard(archive);  // read-only: nothing to write back
    if (!ok) return std::nullopt;
    return entries;
}

}  // namespace PackedContainer
