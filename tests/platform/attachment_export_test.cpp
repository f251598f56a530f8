// Saving attachment files into a chosen folder: plain file names, nothing replaced or
// followed, and every saved file 0644 whatever the copied file's mode.
#include "platform/AttachmentExport.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <sys/stat.h>

class AttachmentExportTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void savedFilesAreReadableByAllWhateverTheirMode_data();
    void savedFilesAreReadableByAllWhateverTheirMode();
    void takenNamesAndLinksAreRefusedAndNotFollowed();
    void namesAreReducedToPlainFileNames();

private:
    QString m_source;
    QString m_target;
    std::unique_ptr<TestHome> m_home;
};

namespace {
bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The permission bits as the file system holds them, a link's own when path is one.
int Mode(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0) return -1;
    return int(status.st_mode & 07777);
}

QStringList Names(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
}  // namespace

void AttachmentExportTest::init() {
    m_home.reset();  // the previous base folder goes first, and with it its setting of ONDRELO_HOME
    m_home = std::make_unique<TestHome>();
    m_source = m_home->File("work");
    m_target = m_home->File("chosen");
    QVERIFY(QDir().mkpath(m_source));
    QVERIFY(QDir().mkpath(m_target));
}

void AttachmentExportTest::savedFilesAreReadableByAllWhateverTheirMode_data() {
    QTest::addColumn<int>("sourceMode");
    QTest::addColumn<int>("fileMask");
    // The program itself runs with a mask of 077; the saved copy is for the user to share.
    QTest::newRow("owner only, private mask") << 0600 << 077;
    QTest::newRow("executable, private mask") << 0755 << 077;
    QTest::newRow("read only, open mask") << 0400 << 0;
    QTest::newRow("writable by all, usual mask") << 0666 << 022;
}

void AttachmentExportTest::savedFilesAreReadableByAllWhateverTheirMode() {
    QFETCH(int, sourceMode);
    QFETCH(int, fileMask);
    const QByteArray bytes = QByteArray("head\r\n") + QByteArray(3 * 1024 * 1024 + 17, '\xE9');
    const QString file = m_source + "/Report 2026.pdf";
    QVERIFY(Write(file, bytes));
    QVERIFY(::chmod(QFile::encodeName(file).constData(), mode_t(sourceMode)) == 0);
    const mode_t previous = ::umask(mode_t(fileMask));
    const QStringList notSaved = AttachmentExport::SaveInto({file}, m_target);
    ::umask(previous);
    QCOMPARE(notSaved, QStringList());
    QCOMPARE(Mode(m_target + "/Report 2026.pdf"), 0644);
    QCOMPARE(Read(m_target + "/Report 2026.pdf"), bytes);
}

void AttachmentExportTest::takenNamesAndLinksAreRefusedAndNotFollowed() {
    const QString elsewhere = m_home->File("elsewhere");
    QVERIFY(QDir().mkpath(elsewhere));
    for (const char* name : {"taken.txt", "link.txt", "dangling.txt", "folderlink", "fresh.txt"})
        QVERIFY(Write(m_source + '/' + name, QByteArray("new ") + name));
    QVERIFY(Write(m_target + "/taken.txt", "older"));
    QVERIFY(Write(elsewhere + "/victim.txt", "victim"));
    QVERIFY(QFile::link(elsewhere + "/victim.txt", m_target + "/link.txt"));
    QVERIFY(QFile::link(elsewhere + "/planted.txt", m_target + "/dangling.txt"));  // points at nothing yet
    QVERIFY(QFile::link(elsewhere, m_target + "/folderlink"));

    const QStringList files = {m_source + "/taken.txt", m_source + "/link.txt", m_source + "/dangling.txt",
                               m_source + "/folderlink", m_source + "/fresh.txt"};
    QCOMPARE(AttachmentExport::SaveInto(files, m_target),
             (QStringList{"taken.txt", "link.txt", "dangling.txt", "folderlink"}));
    QCOMPARE(Read(m_target + "/taken.txt"), QByteArray("older"));
    QCOMPARE(Read(m_target + "/fresh.txt"), QByteArray("new fresh.txt"));
    // Nothing was written through a link: not into the file it names, not where a
    // dangling one points, not into the folder another one names.
    QCOMPARE(Read(elsewhere + "/victim.txt"), QByteArray("victim"));
    QCOMPARE(Names(elsewhere), QStringList{"victim.txt"});
    QVERIFY(QFileInfo(m_target + "/link.txt").isSymLink());
    QVERIFY(QFileInfo(m_target + "/dangling.txt").isSymLink());
    // A second save of the same files replaces none of them.
    QCOMPARE(AttachmentExport::SaveInto({m_source + "/fresh.txt"}, m_target), QStringList{"fresh.txt"});
}

void AttachmentExportTest::namesAreReducedToPlainFileNames() {
    QVERIFY(QDir().mkpath(m_source + "/deep/inner"));
    QVERIFY(Write(m_source + "/deep/inner/a.txt", "a"));
    QVERIFY(Write(m_source + "/b.txt", "b"));
    const QStringList files = {m_source + "/deep/inner/a.txt", m_source + "/deep/../b.txt", m_source + "/deep/..",
                               m_source + "/deep", m_source + "/missing.txt"};
    // A folder, a name that leads out of the chosen folder and a missing file are not
    // saved; the others land in the chosen folder itself, under their last name.
    QCOMPARE(AttachmentExport::SaveInto(files, m_target), (QStringList{"..", "deep", "missing.txt"}));
    QCOMPARE(Names(m_target), (QStringList{"a.txt", "b.txt"}));
    QCOMPARE(Read(m_target + "/a.txt"), QByteArray("a"));
    QCOMPARE(Read(m_target + "/b.txt"), QByteArray("b"));
    QCOMPARE(Names(m_home->Path()), (QStringList{"chosen", "work"}));
}

QTEST_GUILESS_MAIN(AttachmentExportTest)
#include "attachment_export_test.moc"
