#pragma once
// A temporary base folder for one test: sets ONDRELO_HOME to a fresh folder and
// removes it again afterwards.
#include <QString>
#include <QTemporaryDir>

class TestHome {
public:
    TestHome();
    ~TestHome();
    QString Path() const { return m_dir.path(); }
    QString File(const QString& relative) const { return m_dir.path() + u'/' + relative; }

private:
    QTemporaryDir m_dir;
    QByteArray m_previous;
};

// Reads a whole text file (UTF-8); empty when missing.
QString ReadTextFile(const QString& path);
// Writes a whole text file (UTF-8), creating folders as needed.
bool WriteTextFile(const QString& path, const QString& text);
