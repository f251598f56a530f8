/*
 * Points ONDRELO_HOME at the object's own folder while it lives, then puts the earlier value back;
 * two helpers read and write UTF-8 files.
 */
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TestHome::TestHome() : m_previous(qgetenv("ONDRELO_HOME")) {
    qputenv("ONDRELO_HOME", m_dir.path().toUtf8());
}

TestHome::~TestHome() {
    // A variable that was set but empty also ends up unset.
    if (m_previous.isEmpty())
        qunsetenv("ONDRELO_HOME");
    else
        qputenv("ONDRELO_HOME", m_previous);
}

QString ReadTextFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QString();
    return QString::fromUtf8(file.readAll());
}

bool WriteTextFile(const QString& path, const QString& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const QByteArray bytes = text.toUtf8();
    // A short write counts as failure.
    return file.write(bytes) == bytes.size();
}
