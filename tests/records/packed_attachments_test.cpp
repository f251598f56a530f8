// Packing an attachment work folder into a record's Attachments value, and back.
#include "codecs/PackedAttachments.h"
#include "codecs/PackedContainer.h"
#include "platform/Paths.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <unistd.h>

namespace {

// A failed QVERIFY marks the test as failed but returns only from this helper, so the caller
// carries on. The file is closed on return, which puts the bytes in place before the folder is
// packed.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Bytes that do not unpack give an empty list, so a comparison with expected names fails instead
// of crashing.
QStringList Names(const QVariant& value) {
    QStringList names;
    const auto entries = PackedContainer::Unpack(value.toByteArray());
    if (entries)
        for (const auto& entry : *entries) names << entry.name;
    return names;
}

}  // namespace

// The tests treat packing as having three results: no value for a failure, the text "None" when
// nothing can be packed, and otherwise a container that UnpackAttachments() turns back into files.
class PackedAttachmentsTest : public QObject {
    Q_OBJECT
    TestHome home;
    QString folder;
    QString temporary;
private Q_SLOTS:
    // Qt runs this before each test function and each data row, so files written by one case never
    // reach the next.
    void init() {
        folder = Paths::Workspace() + QStringLiteral("/CurrentTemplate/Attachments");
        temporary = Paths::Workspace() + QStringLiteral("/Temporary");
        QDir(folder).removeRecursively();
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir().mkpath(temporary));
    }

    void nothingPackableIsNone_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("subFolder");
        QTest::newRow("empty folder") << QStringList{} << false;
        QTest::newRow("only hidden and system names") << QStringList{".notes", "_cover.txt", ".DS_Store"} << false;
        QTest::newRow("only a sub-folder") << QStringList{} << true;
    }
    void nothingPackableIsNone() {
        QFETCH(QStringList, files);
        QFETCH(bool, subFolder);
        for (const QString& name : files) Write(folder + u'/' + name, "x");
        // The sub-folder gets a file of its own, so packing that went down into folders would no
        // longer give "None".
        if (subFolder) {
            QVERIFY(QDir().mkpath(folder + QStringLiteral("/inner")));
            Write(folder + QStringLiteral("/inner/file.txt"), "inner");
        }
        const std::optional<QVariant> value = PackedAttachments::PackAttachments(folder);
        // An empty folder is not an error: the value must exist and say "None".
        QVERIFY(value.has_value());
        QCOMPARE(value->toString(), QStringLiteral("None"));
        QVERIFY(PackedAttachments::IsNone(*value));
    }

    void namesAndBytesRoundTrip() {
        // The length 7 is needed because the text contains a zero byte; without it only the four
        // bytes of "%PDF" would be kept. The underscore in the first name is not at the start, so
        // that file has to be packed. The other entries cover content longer than 65535 bytes,
        // non-ASCII letters, quotes and an empty file.
        const QList<QPair<QString, QByteArray>> files = {
            {QStringLiteral("Report_.PDF"), QByteArray("%PDF\0\x01\x02", 7)},
            {QStringLiteral("a.b"), QByteArray(70000, '\xff')},
            {QStringLiteral("Grüße – Übersicht.txt"), "umlauts"},
            {QStringLiteral("say \"hi\" 'there'.txt"), "quotes"},
            {QStringLiteral("empty.bin"), QByteArray()}};
        for (const auto& [name, bytes] : files) Write(folder + u'/' + name, bytes);
        // These two files and the sub-folder below must be left out, so exactly the five listed
        // names are expected in the value.
        Write(folder + QStringLiteral("/_cover.txt"), "skip");
        Write(folder + QStringLiteral("/.notes"), "skip");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/sub")));
        const std::optional<QVariant> value = PackedAttachments::PackAttachments(folder);
        QVERIFY(value.has_value());
        QVERIFY(!PackedAttachments::IsNone(*value));
        QCOMPARE(Names(*value).size(), files.size());
        // Nothing is built through a file.
        QVERIFY(QDir(temporary).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());

        const QString target = Paths::Workspace() + QStringLiteral("/CurrentArchive/Attachments");
        QVERIFY(QDir().mkpath(target));
        // Unpacking has to clear this file away: with it still there, the count below would be six
        // instead of five.
        Write(target + QStringLiteral("/stale.txt"), "old");
        const PackedAttachments::UnpackOutcome outcome = PackedAttachments::UnpackAttachments(*value, target);
        QCOMPARE(outcome.result, PackedAttachments::UnpackResult::Unpacked);
        // Hidden files are counted too, so a leftover with a leading dot cannot go unnoticed.
        QCOMPARE(QDir(target).entryList(QDir::Files | QDir::Hidden).size(), files.size());
        for (const auto& [name, bytes] : files) {
            QFile file(target + u'/' + name);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(name));
            QCOMPARE(file.readAll(), bytes);
        }
    }

    void twoPackingsShareNothing() {
        Write(folder + QStringLiteral("/one.txt"), "1");
        const auto first = PackedAttachments::PackAttachments(folder);
        Write(folder + QStringLiteral("/two.txt"), "2");
        const auto second = PackedAttachments::PackAttachments(folder);
        // The first value is examined only after the second packing, which would reveal a result
        // that the later call had changed.
        QVERIFY(first && second);
        QCOMPARE(Names(*first), QStringList{QStringLiteral("one.txt")});
        QCOMPARE(Names(*second), (QStringList{QStringLiteral("one.txt"), QStringLiteral("two.txt")}));
    }

    void unreadableFileFailsThePacking() {
        if (geteuid() == 0) QSKIP("root reads every file");
        const QString path = folder + QStringLiteral("/locked.txt");
        Write(path, "secret");
        // With write permission alone the file still appears in the folder but cannot be opened
        // for reading.
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        QString error;
        // One unreadable file fails the whole packing, not just that entry, and the error has to
        // name the file.
        QVERIFY(!PackedAttachments::PackAttachments(folder, &error).has_value());
        QVERIFY(error.contains(QStringLiteral("locked.txt")));
    }
};

QTEST_GUILESS_MAIN(PackedAttachmentsTest)
#include "packed_attachments_test.moc"
