// The packed-attachments container: a zip archive held in memory, entries stored, and
// the unpacking of a stored Attachments value into a work folder.
#include "codecs/PackedAttachments.h"
#include "codecs/PackedContainer.h"
#include "platform/Paths.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// Packs entries into an in-memory container, unpacks them again and compares, then unpacks packed,
// absent and damaged values into a work folder and checks the outcome, the folder listing and the
// file contents. The methods ending in _data fill tables, and Qt Test runs the method of the same
// name once per row. PackOrFail makes the containers, while FolderNames and ReadFile look at what
// reached the disk. A test that touches the disk creates its TestHome before it asks Paths or
// WorkFolder for a location.
class PackedContainerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTripKeepsNamesAndBytes();
    void entriesAreStoredUncompressed();
    void hostileNamesAreReducedOrSkipped_data();
    void hostileNamesAreReducedOrSkipped();
    void valuesWithoutAttachmentsLeaveAnEmptyFolder_data();
    void valuesWithoutAttachmentsLeaveAnEmptyFolder();
    void damagedValuesLeaveAnEmptyFolder_data();
    void damagedValuesLeaveAnEmptyFolder();
    void unpackingReplacesTheFolderAndFollowsNoLink();
    void sizesInMegabytes_data();
    void sizesInMegabytes();
};

namespace {
// Hidden entries are listed too, and QDir::System adds broken links on Unix, so leftovers of those
// kinds show up in a comparison. A folder that does not exist gives the same empty list as an
// empty one. The result is sorted by name, so expected lists have to be sorted as well.
QStringList FolderNames(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A file that cannot be opened yields a marker instead of an empty array; otherwise a missing
// empty.bin would pass for the empty file it should be.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A failed pack is logged and comes back as an empty array. That cannot be mistaken for a
// container without entries, which still has bytes of its own.
QByteArray PackOrFail(const QList<PackedContainer::Entry>& entries) {
    QString error;
    const std::optional<QByteArray> bytes = PackedContainer::Pack(entries, &error);
    if (!bytes) qWarning() << "pack failed:" << error;
    return bytes.value_or(QByteArray());
}

// Built anew on each call, so the path follows the workspace that applies once the test's TestHome
// exists.
QString WorkFolder() { return Paths::Workspace() + QStringLiteral("/CurrentTemplate/Attachments"); }
}  // namespace

void PackedContainerTest::roundTripKeepsNamesAndBytes() {
    // The first entry is 70003 bytes long, more than a 16-bit size can hold, and ends in a NUL, 1
    // and 2. The explicit length 3 is needed because a QByteArray made from a bare literal stops
    // at the first NUL.
    const QList<PackedContainer::Entry> entries = {
        {QStringLiteral("Übersicht – März.pdf"), QByteArray(70000, 'x') + QByteArray("\0\1\2", 3)},
        {QStringLiteral("it's \"quoted\".txt"), QByteArray("quotes")},
        {QStringLiteral("empty.bin"), QByteArray()},
        {QStringLiteral("日本語.txt"), QByteArray("\xE6\x97\xA5", 3)},
    };
    const QByteArray packed = PackOrFail(entries);
    QVERIFY(!packed.isEmpty());
    const std::optional<QList<PackedContainer::Entry>> back = PackedContainer::Unpack(packed);
    QVERIFY(back);
    // Compared before the loop, because at(i) must not run past the end of a shorter list. The
    // loop then compares by position, so the packing order has to survive too.
    QCOMPARE(back->size(), entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        QCOMPARE(back->at(i).name, entries[i].name);
        QCOMPARE(back->at(i).bytes, entries[i].bytes);
    }

    // A container with no entries is a valid, empty archive (not "None").
    const QByteArray none = PackOrFail({});
    QVERIFY(!none.isEmpty());
    QVERIFY(!PackedAttachments::IsNone(none));
    const std::optional<QList<PackedContainer::Entry>> nothing = PackedContainer::Unpack(none);
    QVERIFY(nothing);
    QVERIFY(nothing->isEmpty());

    // Unpacked into a work folder: the same files, nothing in Workspace/Temporary.
    TestHome home;
    // Made beforehand so that the last check lists a real folder; a missing one would also look
    // empty.
    QDir().mkpath(Paths::Temporary());
    const PackedAttachments::UnpackOutcome outcome = PackedAttachments::UnpackAttachments(packed, WorkFolder());
    QCOMPARE(outcome.result, PackedAttachments::UnpackResult::Unpacked);
    // The entry without bytes counts as a file like the others.
    QCOMPARE(outcome.files, 4);
    for (const PackedContainer::Entry& entry : entries)
        QCOMPARE(ReadFile(WorkFolder() + u'/' + entry.name), entry.bytes);
    QVERIFY(FolderNames(Paths::Temporary()).isEmpty());
}

void PackedContainerTest::entriesAreStoredUncompressed() {
    // Stored entries keep their bytes readable in the container (a compressible run
    // would shrink under deflate).
    const QByteArray run(100000, 'a');
    const QByteArray packed = PackOrFail({{QStringLiteral("run.txt"), run}});
    // Strictly larger, since the zip headers and the entry name come on top of the 100000 stored
    // bytes.
    QVERIFY(packed.size() > run.size());
    QVERIFY(packed.contains(run));
}

// What follows the last slash or backslash becomes the file name, and an entry whose last part is
// ".." is dropped. So "folder/inner/notes.txt" gives notes.txt, while "a/.." gives nothing,
// although "a" alone would be a usable name.
void PackedContainerTest::hostileNamesAreReducedOrSkipped_data() {
    QTest::addColumn<QString>("entryName");
    QTest::addColumn<QString>("written");  // "" when the entry is skipped
    QTest::newRow("parent") << "../escape.txt" << "escape.txt";
    QTest::newRow("deep parent") << "../../../../tmp/evil.sh" << "evil.sh";
    QTest::newRow("absolute") << "/etc/passwd" << "passwd";
    QTest::newRow("nested") << "folder/inner/notes.txt" << "notes.txt";
    // On Unix a backslash is an ordinary character in a file name, so splitting at "/" alone would
    // leave this name whole.
    QTest::newRow("backslashes") << "..\\..\\win.ini" << "win.ini";
    QTest::newRow("dot dot") << ".." << "";
    QTest::newRow("trailing parent") << "a/.." << "";
    QTest::newRow("hidden name stays") << ".notes" << ".notes";
}

void PackedContainerTest::hostileNamesAreReducedOrSkipped() {
    QFETCH(QString, entryName);
    QFETCH(QString, written);
    TestHome home;
    // The second entry shows that a dropped entry does not end the unpacking: ok.txt is still
    // written and the result stays Unpacked.
    const QByteArray packed = PackOrFail({{entryName, QByteArray("payload")}, {QStringLiteral("ok.txt"), "fine"}});
    QVERIFY(!packed.isEmpty());
    const PackedAttachments::UnpackOutcome outcome = PackedAttachments::UnpackAttachments(packed, WorkFolder());
    QCOMPARE(outcome.result, PackedAttachments::UnpackResult::Unpacked);
    QStringList expected = {QStringLiteral("ok.txt")};
    if (!written.isEmpty()) expected << written;
    expected.sort();
    QCOMPARE(FolderNames(WorkFolder()), expected);
    if (!written.isEmpty()) QCOMPARE(ReadFile(WorkFolder() + u'/' + written), QByteArray("payload"));
    // Nothing was written outside the work folder.
    QVERIFY(!QFile::exists(Paths::Workspace() + QStringLiteral("/CurrentTemplate/escape.txt")));
    QVERIFY(!QFile::exists(home.File(QStringLiteral("escape.txt"))));
    // The work folder lies two levels below the workspace, so a file that climbed "../.." would
    // appear in this listing.
    QCOMPARE(FolderNames(Paths::Workspace()), QStringList{QStringLiteral("CurrentTemplate")});
}

// The marker counts in any mix of capitals, as text or as bytes, and an invalid QVariant counts as
// no attachments too.
void PackedContainerTest::valuesWithoutAttachmentsLeaveAnEmptyFolder_data() {
    QTest::addColumn<QVariant>("value");
    QTest::newRow("None") << QVariant(QStringLiteral("None"));
    QTest::newRow("NONE") << QVariant(QStringLiteral("NONE"));
    QTest::newRow("none as bytes") << QVariant(QByteArray("none"));
    QTest::newRow("nOnE") << QVariant(QStringLiteral("nOnE"));
    QTest::newRow("NULL") << QVariant();
}

void PackedContainerTest::valuesWithoutAttachmentsLeaveAnEmptyFolder() {
    QFETCH(QVariant, value);
    TestHome home;
    // A file left from before makes the emptying visible; without it an untouched folder would
    // pass as well.
    QVERIFY(WriteTextFile(WorkFolder() + QStringLiteral("/previous.txt"), QStringLiteral("old")));
    QVERIFY(PackedAttachments::IsNone(value));
    const PackedAttachments::UnpackOutcome outcome = PackedAttachments::UnpackAttachments(value, WorkFolder());
    QCOMPARE(outcome.result, PackedAttachments::UnpackResult::None);
    QVERIFY(FolderNames(WorkFolder()).isEmpty());
    QVERIFY(FolderNames(Paths::Temporary()).isEmpty());
}

void PackedContainerTest::damagedValuesLeaveAnEmptyFolder_data() {
    QTest::addColumn<QByteArray>("value");
    const QByteArray good = PackOrFail({{QStringLiteral("a.txt"), QByteArray(5000, 'a')},
                                        {QStringLiteral("b.txt"), QByteArray(5000, 'b')}});
    QByteArray flipped = good;
    // A local zip header takes 30 bytes and the name five, so position 200 lies well within the
    // 5000 stored bytes. 'a' (0x61) becomes 0x3B and the length stays the same.
    flipped[200] = char(flipped[200] ^ 0x5A);  // inside the first entry's bytes: checksum fails
    QTest::newRow("not a zip") << QByteArray("This is plain text, not a container at all.");
    // An empty byte array is not an absent value: it ends as Unreadable, whereas the invalid
    // QVariant above ends as None.
    QTest::newRow("empty") << QByteArray();
    // Begins like the marker, so the whole value has to be compared and not just its first four
    // letters.
    QTest::newRow("Nonesuch") << QByteArray("Nonesuch");
    // A zip archive keeps its directory at the end, so the first half has lost it.
    QTest::newRow("truncated") << good.left(good.size() / 2);
    QTest::newRow("damaged entry") << flipped;
}

void PackedContainerTest::damagedValuesLeaveAnEmptyFolder() {
    QFETCH(QByteArray, value);
    TestHome home;
    QVERIFY(WriteTextFile(WorkFolder() + QStringLiteral("/previous.txt"), QStringLiteral("old")));
    QVERIFY(!PackedAttachments::IsNone(value));
    const PackedAttachments::UnpackOutcome outcome = PackedAttachments::UnpackAttachments(value, WorkFolder());
    QCOMPARE(outcome.result, PackedAttachments::UnpackResult::Unreadable);
    QVERIFY(!outcome.error.isEmpty());
    QVERIFY(FolderNames(WorkFolder()).isEmpty());
    QVERIFY(FolderNames(Paths::Temporary()).isEmpty());
}

void PackedContainerTest::unpackingReplacesTheFolderAndFollowsNoLink() {
    TestHome home;
    // A folder outside, reached by a link inside the work folder: the link goes, the
    // target and its file stay.
    const QString outside = home.File(QStringLiteral("outside"));
    QVERIFY(WriteTextFile(outside + QStringLiteral("/keep.txt"), QStringLiteral("keep")));
    QVERIFY(WriteTextFile(WorkFolder() + QStringLiteral("/old.txt"), QStringLiteral("old")));
    QVERIFY(WriteTextFile(WorkFolder() + QStringLiteral("/sub/deep.txt"), QStringLiteral("deep")));
    // QFile::link takes the target first and the name of the new link second.
    QVERIFY(QFile::link(outside, WorkFolder() + QStringLiteral("/link")));
    QVERIFY(QFile::link(outside + QStringLiteral("/keep.txt"), WorkFolder() + QStringLiteral("/filelink")));

    const QByteArray packed = PackOrFail({{QStringLiteral("new.txt"), QByteArray("new")}});
    const PackedAttachments::UnpackOutcome outcome = PackedAttachments::UnpackAttachments(packed, WorkFolder());
    QCOMPARE(outcome.result, PackedAttachments::UnpackResult::Unpacked);
    QCOMPARE(FolderNames(WorkFolder()), QStringList{QStringLiteral("new.txt")});
    QCOMPARE(ReadTextFile(outside + QStringLiteral("/keep.txt")), QStringLiteral("keep"));

    // A missing folder is simply made.
    QVERIFY(QDir(WorkFolder()).removeRecursively());
    QCOMPARE(PackedAttachments::UnpackAttachments(packed, WorkFolder()).files, 1);
}

// A megabyte is 1048576 bytes here, rounded to two decimals: 5242 bytes are 0.004999 MB and give
// 0.00, 5243 are 0.0050001 and give 0.01.
void PackedContainerTest::sizesInMegabytes_data() {
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << "0.00";
    QTest::newRow("5242") << qint64(5242) << "0.00";
    QTest::newRow("5243") << qint64(5243) << "0.01";
    QTest::newRow("1 MB") << qint64(1048576) << "1.00";
    QTest::newRow("1.5 MB") << qint64(1572864) << "1.50";
    QTest::newRow("15.5 MB") << qint64(16252928) << "15.50";
}

void PackedContainerTest::sizesInMegabytes() {
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(PackedAttachments::SizeInMegabytes(bytes), text);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QCOMPARE(PackedAttachments::SizeInMegabytes(bytes), QString(text).replace(u'.', u','));
    // The default locale belongs to the whole process, so it is set back to C to keep the German
    // comma out of whatever is formatted next.
    QLocale::setDefault(QLocale::c());
}

QTEST_GUILESS_MAIN(PackedContainerTest)
#include "packed_container_test.moc"
