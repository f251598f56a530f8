// Which paths are the program's own files, as the file system resolves them: everything in
// System and Workspace of the base folder, reached by any name (links, "..", a hard link,
// the same folder mounted elsewhere), a file not made yet by its folder; nothing outside,
// the base folder's other entries included.
#include "platform/OwnFiles.h"
#include "platform/Paths.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

class OwnFilesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void byName_data();
    void byName();
    void sameFolderMountedElsewhere();

private:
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

void OwnFilesTest::sameFolderMountedElsewhere() {
    // The Workspace folder mounted at a second place (in a mount namespace of this thread
    // alone, which goes with the process): no name leads from there to the base folder,
    // only the folder on the disk is the same, as with a name in other letters on a file
    // system that ignores letter case.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        QSKIP("no mount namespace of its own (needs root)");
    const QString mounted = Outside("mounted");
    QVERIFY(QDir().mkpath(mounted));
    QVERIFY(::mount(QFile::encodeName(Home("Workspace")).constData(), QFile::encodeName(mounted).constData(), nullptr,
                    MS_BIND, nullptr) == 0);
    const bool dataFile = OwnFiles::Contains(mounted + "/Databases/UserProfiles.db");
    const bool newFile = OwnFiles::Contains(mounted + "/Databases/export.txt");
    const bool mountPoint = OwnFiles::Contains(mounted);
    QVERIFY(::umount(QFile::encodeName(mounted).constData()) == 0);
    QVERIFY(dataFile);
    QVERIFY(newFile);
    QVERIFY(mountPoint);
    QVERIFY(!OwnFiles::Contains(mounted + "/Databases/UserProfiles.db"));  // unmounted: an empty folder outside
}

QTEST_GUILESS_MAIN(OwnFilesTest)
#include "own_files_test.moc"
