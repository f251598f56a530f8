#pragma once
// What the kill -9 tests share: the seed of their random kill moments (printed, and
// repeated by setting ONDRELO_CRASH_SEED) and the copy of a prepared base folder that
// each killed run starts from.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>

// The seed of this test process's kill moments; printed once when first asked for.
inline quint32 CrashSeed() {
    static const quint32 seed = [] {
        // The seed printed is unsigned and often above the largest int: read as such.
        const quint32 chosen = qEnvironmentVariableIsSet("ONDRELO_CRASH_SEED")
                                   ? qEnvironmentVariable("ONDRELO_CRASH_SEED").toUInt()
                                   : quint32(QDateTime::currentMSecsSinceEpoch());
        qInfo("Random kill moments with seed %u (ONDRELO_CRASH_SEED repeats them)", chosen);
        return chosen;
    }();
    return seed;
}

inline void CopyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    const QFileInfoList items = QDir(from).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& item : items) {
        const QString target = to + u'/' + item.fileName();
        if (item.isDir())
            CopyFolder(item.absoluteFilePath(), target);
        else
            QFile::copy(item.absoluteFilePath(), target);
    }
}
