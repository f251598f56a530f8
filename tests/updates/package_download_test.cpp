// The verified package download against a real web server on loopback: a good package
// lands byte for byte and replaces an older one; every failure and a cancel leave no
// package, no part file and an older package untouched.
#include "UpdatesFixture.h"
#include "support/HttpServers.h"
#include "support/MailServers.h"
#include "updates/PackageDownload.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString kFile = QStringLiteral("Ondr_SoftwarePackage_AppIB.zip");
// Written with the leading slash, as SetAnswer and Requests use it; AddFile gets it without, hence
// kPath.mid(1). The path is not that of the configured UpdateReleaseURL, from which the download
// takes over only the server part.
const QString kPath = QStringLiteral("/Downloads/BusinessSoftware/Ondr/Ondr_SoftwarePackage_AppIB.zip");

// 3 MiB plus 17 bytes, 3145745 in all, so the size is no round multiple of a buffer. i * 31 alone
// would repeat every 256 bytes; i / 7 shifts the pattern, so a block lost or written twice changes
// the content. Byte 9, for example, is (279 + 1) & 0xFF = 24.
QByteArray Package() {
    QByteArray bytes;
    for (int i = 0; i < 3 * 1024 * 1024 + 17; ++i) bytes.append(char((i * 31 + i / 7) & 0xFF));
    return bytes;
}
QByteArray Digest(const QByteArray& bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

// The marker makes a missing or locked file fail a comparison visibly, where an empty array could
// pass for an empty file.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}
}  // namespace

Q_DECLARE_METATYPE(PackageDownload::FailureKind)

class PackageDownloadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void goodPackageLandsAndReplacesTheOldOne();
    void failures_data();
    void failures();
    void cancelRemovesThePartFile();
    void stallTimesOut();
    void overHttpsWithTheTestCa();
};

void PackageDownloadTest::goodPackageLandsAndReplacesTheOldOne() {
    UpdatesFixture fixture;
    HttpTestServer server;
    QVERIFY2(server.Start(), qPrintable(server.Error()));
    const QByteArray package = Package();
    QVERIFY(server.AddFile(kPath.mid(1), package));
    // Upper-case digits followed by two blanks, the file name and a line end: the download has to
    // pick the digest out of this and compare it without regard to case.
    QVERIFY(server.AddFile(kPath.mid(1) + ".sha256", Digest(package).toUpper() + "  " + kFile.toLatin1() + "\n"));
    App().ConfigDetails.insert("UpdateReleaseURL", server.Base() + "/BusinessSoftware/Ondrelo/");

    QTemporaryDir desktop;
    const QString folder = desktop.filePath("Desktop");  // made when missing
    QDir().mkpath(folder);
    QFile old(folder + '/' + kFile);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old package") > 0);
    // Closed first, so the old bytes are on disk and no open handle stands in the way of the
    // replacement.
    old.close();

    PackageDownload download;
    // The spies exist before Start, so no signal can slip by. wait counts only signals sent while
    // it runs, so Completed has to come from the event loop and not from within Start.
    QSignalSpy completed(&download, &PackageDownload::Completed);
    QSignalSpy failed(&download, &PackageDownload::Failed);
    QSignalSpy progress(&download, &PackageDownload::Progress);
    download.Start(kFile, folder);
    QVERIFY(completed.wait(TestBudget(30000)));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(completed.first().first().toString(), folder + '/' + kFile);
    QCOMPARE(ReadFile(folder + '/' + kFile), package);
    QVERIFY(!QFile::exists(folder + '/' + kFile + ".part"));
    QVERIFY(!progress.isEmpty());
    // The last report must show the full size both as received and as total, 3145745 bytes.
    QCOMPARE(progress.last().at(0).toLongLong(), qint64(package.size()));
    QCOMPARE(progress.last().at(1).toLongLong(), qint64(package.size()));
    // The digest is fetched first, then the package.
    QCOMPARE(server.Requests(), (QStringList{"GET " + kPath + ".sha256", "GET " + kPath}));
    QCOMPARE(fixture.LogEntries().last(), QString("Info | Download of the software package completed successfully."));
}

// kind steers the set-up in failures(), cause is a part of the expected message. An empty cause is
// contained in any text, so the "short" row is judged by its failure kind and not by its wording.
void PackageDownloadTest::failures_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("cause");
    QTest::addColumn<PackageDownload::FailureKind>("failure");  // what the window names
    using Failure = PackageDownload::FailureKind;
    QTest::newRow("wrong digest") << "wrong digest" << "the checksum does not match" << Failure::Checksum;
    QTest::newRow("missing digest file") << "missing digest" << "no valid checksum published" << Failure::NoChecksum;
    QTest::newRow("malformed digest file") << "malformed digest" << "no valid checksum published" << Failure::NoChecksum;
    QTest::newRow("status 404") << "404" << "HTTP status 404" << Failure::Other;
    QTest::newRow("shorter than announced") << "short" << "" << Failure::Network;
    QTest::newRow("target is a folder") << "folder" << "cannot replace" << Failure::Other;
}

void PackageDownloadTest::failures() {
    QFETCH(QString, kind);
    QFETCH(QString, cause);
    QFETCH(PackageDownload::FailureKind, failure);
    UpdatesFixture fixture;
    HttpTestServer server;
    QVERIFY2(server.Start(), qPrintable(server.Error()));
    const QByteArray package = Package();
    QByteArray digest = Digest(package);
    // Changes one hex digit into another, so the digest stays well formed and only the comparison
    // can fail. Choosing between a and b ensures that the digit really changes.
    if (kind == "wrong digest") digest[5] = digest[5] == 'a' ? 'b' : 'a';
    // Has 32 hex digits where a SHA-256 digest has 64.
    if (kind == "malformed digest") digest = "d41d8cd98f00b204e9800998ecf8427e  md5 only";
    if (kind != "missing digest") server.AddFile(kPath.mid(1) + ".sha256", digest + "\n");
    HttpTestServer::Answer answer;
    answer.body = package;
    if (kind == "404") answer.status = 404;
    // Announces 3146745 bytes but sends 3145745, so the transfer ends 1000 bytes early.
    if (kind == "short") {
        answer.headers.append({"Content-Length", QByteArray::number(package.size() + 1000)});
    }
    server.SetAnswer(kPath, answer);
    App().ConfigDetails.insert("UpdateReleaseURL", server.Base() + "/BusinessSoftware/Ondrelo/");

    QTemporaryDir desktop;
    const QString target = desktop.filePath(kFile);
    // The subfolder shows afterwards whether the folder in the target's place was left alone.
    if (kind == "folder") {
        QVERIFY(QDir().mkpath(target + "/inside"));
    } else {
        // The end of this block destroys the QFile and so closes it before the download starts.
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old package") > 0);
    }

    PackageDownload download;
    QSignalSpy completed(&download, &PackageDownload::Completed);
    QSignalSpy failed(&download, &PackageDownload::Failed);
    download.Start(kFile, desktop.path());
    QVERIFY(failed.wait(TestBudget(30000)));
    QCOMPARE(completed.count(), 0);
    QVERIFY2(failed.first().first().toString().contains(cause), qPrintable(failed.first().first().toString()));
    QVERIFY(!download.IsRunning());
    QCOMPARE(download.LastFailure(), failure);
    QVERIFY(!QFile::exists(target + ".part"));
    if (kind == "folder")
        QVERIFY(QFileInfo(target + "/inside").isDir());
    else
        QCOMPARE(ReadFile(target), QByteArray("old package"));
    // The log has to carry the very text that the signal passed on.
    QCOMPARE(fixture.LogEntries().last(), "Warning | " + failed.first().first().toString());
    // Without a digest the package is never fetched.
    if (kind.endsWith("digest") && kind != "wrong digest") QCOMPARE(server.Requests().size(), 1);
}

void PackageDownloadTest::cancelRemovesThePartFile() {
    UpdatesFixture fixture;
    HttpTestServer server;
    QVERIFY2(server.Start(), qPrintable(server.Error()));
    const QByteArray package = Package();
    server.AddFile(kPath.mid(1) + ".sha256", Digest(package));
    HttpTestServer::Answer answer;
    answer.body = package;
    answer.delaySeconds = 3;  // the part file exists while the server waits
    server.SetAnswer(kPath, answer);
    App().ConfigDetails.insert("UpdateReleaseURL", server.Base() + "/BusinessSoftware/Ondrelo/");
    QTemporaryDir desktop;
    const QString target = desktop.filePath(kFile);
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old package") > 0);
    old.close();

    PackageDownload download;
    QSignalSpy failed(&download, &PackageDownload::Failed);
    download.Start(kFile, desktop.path());
    // Waits for the part file to appear; cancelling sooner would pass the check below without
    // proving any removal.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(target + ".part"), 20000);
    download.Cancel();
    // No event loop runs between Cancel and this check, so Failed has to be emitted within Cancel
    // itself.
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toString(), QString("Download of the software package cancelled."));
    QVERIFY(!QFile::exists(target + ".part"));
    QCOMPARE(ReadFile(target), QByteArray("old package"));

    // Destroying a running download (the window closes) cleans up the same way.
    {
        // The end of the block destroys this download while the server still holds back its
        // answer.
        PackageDownload second;
        second.Start(kFile, desktop.path());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(target + ".part"), 20000);
    }
    QVERIFY(!QFile::exists(target + ".part"));
    QCOMPARE(ReadFile(target), QByteArray("old package"));
}

void PackageDownloadTest::stallTimesOut() {
    UpdatesFixture fixture;
    HttpTestServer server;
    QVERIFY2(server.Start(), qPrintable(server.Error()));
    // The digest fits the body, so the delay alone can make the download fail.
    server.AddFile(kPath.mid(1) + ".sha256", Digest("x"));
    HttpTestServer::Answer answer;
    answer.body = "x";
    answer.delaySeconds = 10;
    server.SetAnswer(kPath, answer);
    App().ConfigDetails.insert("UpdateReleaseURL", server.Base() + "/BusinessSoftware/Ondrelo/");
    QTemporaryDir desktop;
    // Set before the download is made; one second is well below the server's ten-second delay, so
    // the stall ends the transfer first.
    PackageDownload::StallTimeoutMs() = 1000;
    PackageDownload download;
    QSignalSpy failed(&download, &PackageDownload::Failed);
    download.Start(kFile, desktop.path());
    // The outcome is kept until the time limit is back at 60000, because a failed QVERIFY returns
    // at once and would leave the short limit to the tests after it.
    const bool ended = failed.wait(TestBudget(8000));
    PackageDownload::StallTimeoutMs() = 60000;
    QVERIFY(ended);
    QVERIFY(failed.first().first().toString().startsWith("TCP network socket error #"));
    QVERIFY(QDir(desktop.path()).entryList(QDir::Files).isEmpty());
}

void PackageDownloadTest::overHttpsWithTheTestCa() {
    UpdatesFixture fixture;
    // Declared before the server, which gets its address, so it is destroyed after it.
    TestCertificates certificates;
    QVERIFY2(certificates.IsValid(), qPrintable(certificates.Error()));
    ScopedCaFile ca(certificates.CaFile());
    HttpTestServer server(&certificates);
    QVERIFY2(server.Start(), qPrintable(server.Error()));
    const QByteArray package = "small package";
    server.AddFile(kPath.mid(1), package);
    server.AddFile(kPath.mid(1) + ".sha256", Digest(package));
    App().ConfigDetails.insert("UpdateReleaseURL", server.Base() + "/BusinessSoftware/Ondrelo/");
    QTemporaryDir desktop;
    PackageDownload download;
    QSignalSpy completed(&download, &PackageDownload::Completed);
    download.Start(kFile, desktop.path());
    // Nothing watches Failed here; a failed download shows as a wait that runs out.
    QVERIFY(completed.wait(TestBudget(30000)));
    QCOMPARE(ReadFile(desktop.filePath(kFile)), package);
}

QTEST_GUILESS_MAIN(PackageDownloadTest)
#include "package_download_test.moc"
