// libFuzzer target: one input is the bytes of a project database. They are written to a
// temporary file and opened without a key (the engine can open a database only from a
// file); the project reader runs on it, and every page it accepts is generated.
#include "htmleditor/PageGeneration.h"
#include "htmleditor/ProjectFile.h"
#include "database/Database.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("input.project"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    {
        Database db;
        if (db.Open(path, QByteArray())) {
            QVariantMap page;
            if (ProjectFile::Read(db, &page, nullptr)) PageGeneration::GeneratePage(page);
        }
    }
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-journal"));
    return 0;
}
