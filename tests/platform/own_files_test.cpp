// Which paths are the program's own files, as the file system resolves them: everything in
// System and Workspace of the base folder, reached by any name (links, "..", a hard link,
// either folder, a folder within them or one of their files mounted elsewhere), a file not
// made yet by its folder; nothing outside, the base folder's other entries included.
#include "platform/OwnFiles.h"
#include "platform/Paths.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

class OwnFilesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void byName_data();
    void byName();
    void mountedElsewhere_data();
    void mountedElsewhere();

private:
    QString m_mountRefused;  // why this process cannot mount, if it cannot
    int m_mounts = 0;
    std::unique_ptr<TestHome> m_home;
    QTemporaryDir m_outside;
    QString Home(const QString& relative) const { return m_home->File(relative); }
    QString Outside(const QString& relative) const { return m_outside.filePath(relative); }
};

namespace {
bool Write(const QString& path, const QByteArray& bytes = "x") {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
bool Link(const QString& target, const QString& link) {
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}
}  // namespace

void OwnFilesTest::initTestCase() {
    m_home = std::make_unique<TestHome>();
    QVERIFY(m_outside.isValid());
    QVERIFY(QDir().mkpath(Paths::Backups()));
    QVERIFY(QDir().mkpath(Paths::Temporary()));
    QVERIFY(QDir().mkpath(Paths::System()));
    QVERIFY(QDir().mkpath(Outside("folder")));
    for (const QString& file : {Home("Workspace/Databases/UserProfiles.db"), Home("Workspace/Databases/UserProfiles.db-journal"),
                                Home("Workspace/Databases/Backups/UserProfiles.db.backup1"), Home("System/AppSettings.db"),
                                Home("System/AppLog.dat"), Home("notes.txt"), Outside("plain.txt")})
        QVERIFY(Write(file));
    QVERIFY(Link(Home("Workspace/Databases/UserProfiles.db"), Outside("data.db")));
    QVERIFY(Link(Home("Workspace/Databases/New.txt"), Outside("dangling.txt")));
    QVERIFY(Link("data.db", Outside("chain.db")));  // a link to a link, by a relative name
    QVERIFY(Link(Home("Workspace"), Outside("work")));
    QVERIFY(Link(Outside("folder"), Home("Elsewhere")));  // a link in the base folder to outside
    QVERIFY(::link(QFile::encodeName(Home("System/AppSettings.db")).constData(),
                   QFile::encodeName(Outside("hard.db")).constData()) == 0);
    // The mounts below go into a mount namespace of this thread alone, which ends with the
    // process: nothing of them is seen outside the test.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        m_mountRefused = QString::fromLocal8Bit(std::strerror(errno));
}

void OwnFilesTest::byName_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("own");
    const auto home = [this](const char* relative) { return Home(QLatin1String(relative)); };
    const auto outside = [this](const char* relative) { return Outside(QLatin1String(relative)); };
    QTest::newRow("data file") << home("Workspace/Databases/UserProfiles.db") << true;
    QTest::newRow("its journal") << home("Workspace/Databases/UserProfiles.db-journal") << true;
    QTest::newRow("settings file") << home("System/AppSettings.db") << true;
    QTest::newRow("backup generation") << home("Workspace/Databases/Backups/UserProfiles.db.backup1") << true;
    QTest::newRow("log file") << home("System/AppLog.dat") << true;
    QTest::newRow("new file in Databases") << home("Workspace/Databases/export.txt") << true;
    QTest::newRow("new file in a new folder") << home("Workspace/Databases/New/export.txt") << true;
    QTest::newRow("the Workspace folder") << home("Workspace") << true;
    QTest::newRow("the System folder, closing /") << home("System/") << true;
    QTest::newRow("staging folder") << home("Workspace/NewMailing/Attachments") << true;
    QTest::newRow("through ..") << home("Workspace/Temporary/../Databases/UserProfiles.db") << true;
    QTest::newRow("dot parts") << home("Workspace/./Databases//UserProfiles.db") << true;
    QTest::newRow("link to a data file") << outside("data.db") << true;
    QTest::newRow("link to a link") << outside("chain.db") << true;
    QTest::newRow("link to a new name in Databases") << outside("dangling.txt") << true;
    QTest::newRow("through a linked folder") << outside("work/Databases/UserProfiles.db") << true;
    QTest::newRow("new file through a linked folder") << outside("work/Temporary/x.txt") << true;
    QTest::newRow("hard link of the settings") << outside("hard.db") << true;
    // Outside the two folders: the user's own places, the base folder's other entries too.
    QTest::newRow("file outside") << outside("plain.txt") << false;
    QTest::newRow("new file outside") << outside("new.txt") << false;
    QTest::newRow("folder outside") << outside("folder") << false;
    QTest::newRow("file in the base folder") << home("notes.txt") << false;
    QTest::newRow("the base folder") << home("") << false;
    QTest::newRow("name that starts alike") << home("Workspace2/x.txt") << false;
    QTest::newRow("through a link out of the base") << home("Elsewhere/x.txt") << false;
    QTest::newRow("out of Workspace by ..") << home("Workspace/../notes.txt") << false;
    // ".." after a link leads on from where the link points, as the file system takes it,
    // not back into the base folder as the name alone would say.
    QTest::newRow(".. after a link out") << home("Elsewhere/../Workspace/Databases/UserProfiles.db") << false;
    QTest::newRow("nothing chosen") << QString() << false;
}

void OwnFilesTest::byName() {
    QFETCH(QString, path);
    QFETCH(bool, own);
    QCOMPARE(OwnFiles::Contains(path), own);
    // A relative path counts from the current folder.
    if (path.startsWith(m_home->Path() + u'/')) {
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_home->Path()));
        const bool relative = OwnFiles::Contains(path.mid(m_home->Path().size() + 1));
        QVERIFY(QDir::setCurrent(before));
        QCOMPARE(relative, own);
    }
}

void OwnFilesTest::mountedElsewhere_data() {
    QTest::addColumn<QString>("source");  // what is mounted at a second place outside
    QTest::addColumn<QString>("below");   // the path chosen there, below the mount point
    QTest::addColumn<bool>("own");
    const auto home = [this](const char* relative) { return Home(QLatin1String(relative)); };
    // No name leads from the mount point to the base folder: only the folders and files on
    // the disk are the same.
    QTest::newRow("Workspace, a data file") << home("Workspace") << "Databases/UserProfiles.db" << true;
    QTest::newRow("Workspace, a new file") << home("Workspace") << "Databases/export.txt" << true;
    QTest::newRow("Workspace, the mount point") << home("Workspace") << "" << true;
    QTest::newRow("Databases, a data file") << home("Workspace/Databases") << "UserProfiles.db" << true;
    QTest::newRow("Databases, its journal") << home("Workspace/Databases") << "UserProfiles.db-journal" << true;
    QTest::newRow("Databases, a new file") << home("Workspace/Databases") << "export.txt" << true;
    QTest::newRow("Databases, a new file in a new folder") << home("Workspace/Databases") << "New/export.txt" << true;
    QTest::newRow("Databases, the mount point") << home("Workspace/Databases") << "" << true;
    QTest::newRow("Backups, a generation") << home("Workspace/Databases/Backups") << "UserProfiles.db.backup1" << true;
    QTest::newRow("Backups, a new file") << home("Workspace/Databases/Backups") << "export.txt" << true;
    QTest::newRow("System, the settings") << home("System") << "AppSettings.db" << true;
    QTest::newRow("System, a new file") << home("System") << "export.txt" << true;
    QTest::newRow("a data file itself") << home("Workspace/Databases/UserProfiles.db") << "" << true;
    QTest::newRow("a folder outside") << Outside("folder") << "export.txt" << false;
    QTest::newRow("a file of the base folder") << home("notes.txt") << "" << false;
}

void OwnFilesTest::mountedElsewhere() {
    QFETCH(QString, source);
    QFETCH(QString, below);
    QFETCH(bool, own);
    if (!m_mountRefused.isEmpty())
        QSKIP(qPrintable("This process may not mount (a mount namespace of its own needs root): " + m_mountRefused));
    // A folder is mounted on an empty folder, a file on an empty file.
    const QString point = Outside(QStringLiteral("mounted%1").arg(++m_mounts));
    QVERIFY(QFileInfo(source).isDir() ? QDir().mkpath(point) : Write(point, QByteArray()));
    const QString path = below.isEmpty() ? point : point + u'/' + below;
    QVERIFY2(::mount(QFile::encodeName(source).constData(), QFile::encodeName(point).constData(), nullptr, MS_BIND,
                     nullptr) == 0,
             std::strerror(errno));
    const bool seen = OwnFiles::Contains(path);
    // Unmounted whatever was seen, before anything is checked.
    QVERIFY2(::umount(QFile::encodeName(point).constData()) == 0, std::strerror(errno));
    QCOMPARE(seen, own);
    // Unmounted, the mount point is an empty folder (or file) outside again.
    QVERIFY(!OwnFiles::Contains(path));
}

QTEST_GUILESS_MAIN(OwnFilesTest)
#include "own_files_test.moc"
