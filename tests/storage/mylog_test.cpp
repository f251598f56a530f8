/*
 * Exercises the log in real files: creation, shifting of full logs through numbered generations,
 * line format, the show handler and reopening by index. Each test builds its own TestHome first,
 * arranges files under System, calls MyLog and then reads the files back as text. Rotate is what
 * creates the folder and the files, so tests that write normal entries call it before Write. The
 * show handler stays set between MyLog calls, so a test that installs one also takes it away
 * again.
 */
#include "storage/MyLog.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

class MyLogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstStartCreatesFolderAndFourFiles();
    void missingCurrentLogOnly();
    void rotationBoundary_data();
    void rotationBoundary();
    void blockedRotationKeepsEveryLine();
    void writeFormatsLines();
    void showFlagReachesHandler();
    void openLogFileMapsIndexes();
    void writeWithoutFolderFailsQuietly();
};

// Anchored at the start only, so the rest of the line is free. The date and time take 19
// characters (10 + 1 + 8), which is why later checks cut lines with mid(19).
static const QRegularExpression kStamp("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2} \\| ");

void MyLogTest::firstStartCreatesFolderAndFourFiles() {
    TestHome home;
    QVERIFY(MyLog::Rotate());
    const QString current = ReadTextFile(home.File("System/AppLog.dat"));
    QVERIFY(kStamp.match(current).hasMatch());
    // The remark about the folder appears only in the current log; the three older files get the
    // shorter line checked below.
    QVERIFY(current.endsWith("Info | MyLog.Rotate: Just created this log file (and ./System folder).\n"));
    QCOMPARE(current.count('\n'), 1);
    for (int i = 1; i <= 3; ++i) {
        const QString older = ReadTextFile(home.File(QString("System/AppLog%1.dat").arg(i)));
        QVERIFY(older.endsWith(" | Info | MyLog.Rotate: Just created this log file.\n"));
        QCOMPARE(older.count('\n'), 1);
    }
}

void MyLogTest::missingCurrentLogOnly() {
    TestHome home;
    // With one file already there the System folder exists, so the new current log must not claim
    // to have created it, and the existing generation must keep its content.
    QVERIFY(WriteTextFile(home.File("System/AppLog2.dat"), "keep\n"));
    QVERIFY(MyLog::Rotate());
    QVERIFY(ReadTextFile(home.File("System/AppLog.dat")).endsWith("Just created this log file.\n"));
    QCOMPARE(ReadTextFile(home.File("System/AppLog2.dat")), QString("keep\n"));
}

void MyLogTest::rotationBoundary_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("rotates");
    // The limit itself still fits: 102400 bytes stay, one byte more rotates.
    QTest::newRow("exactly 102400") << 102400 << false;
    QTest::newRow("102401") << 102401 << true;
}

void MyLogTest::rotationBoundary() {
    QFETCH(int, size);
    QFETCH(bool, rotates);
    TestHome home;
    // One letter less leaves room for the newline, so the file has exactly size bytes.
    QString big(size - 1, 'a');
    big += '\n';
    QVERIFY(WriteTextFile(home.File("System/AppLog.dat"), big));
    QVERIFY(WriteTextFile(home.File("System/AppLog1.dat"), "one\n"));
    QVERIFY(WriteTextFile(home.File("System/AppLog2.dat"), "two\n"));
    QVERIFY(WriteTextFile(home.File("System/AppLog3.dat"), "three\n"));
    QVERIFY(MyLog::Rotate());
    if (!rotates) {
        // An unchanged size also proves that Rotate appended no line of its own.
        QCOMPARE(QFileInfo(home.File("System/AppLog.dat")).size(), qint64(size));
        QCOMPARE(ReadTextFile(home.File("System/AppLog3.dat")), QString("three\n"));
        return;
    }
    // Every generation moves up by one: the big log becomes 1, "one" becomes 2, "two" becomes 3,
    // and "three" is dropped.
    QCOMPARE(ReadTextFile(home.File("System/AppLog1.dat")), big);
    QCOMPARE(ReadTextFile(home.File("System/AppLog2.dat")), QString("one\n"));
    QCOMPARE(ReadTextFile(home.File("System/AppLog3.dat")), QString("two\n"));
    const QString fresh = ReadTextFile(home.File("System/AppLog.dat"));
    QVERIFY(kStamp.match(fresh).hasMatch());
    QVERIFY(fresh.endsWith(" | Info | MyLog.Rotate: Just created this log file.\n"));
    QCOMPARE(fresh.count('\n'), 1);
}

void MyLogTest::blockedRotationKeepsEveryLine() {
    TestHome home;
    // 102401 bytes, the smallest size that asks for a rotation.
    const QString big = QString(102400, 'a') + '\n';
    QVERIFY(WriteTextFile(home.File("System/AppLog.dat"), big));
    QVERIFY(WriteTextFile(home.File("System/AppLog1.dat"), "one\n"));
    QVERIFY(WriteTextFile(home.File("System/AppLog2.dat"), "two\n"));
    // The oldest generation cannot be removed: nothing may move onto it.
    QVERIFY(QDir().mkpath(home.File("System/AppLog3.dat/inside")));
    QVERIFY(!MyLog::Rotate());
    QCOMPARE(ReadTextFile(home.File("System/AppLog1.dat")), QString("one\n"));
    QCOMPARE(ReadTextFile(home.File("System/AppLog2.dat")), QString("two\n"));
    const QString current = ReadTextFile(home.File("System/AppLog.dat"));
    // The error line is appended behind the old content, so nothing logged before is lost.
    QVERIFY(current.startsWith(big));
    QVERIFY2(current.mid(big.size()).endsWith(" | Error | MyLog.Rotate: The log files could not be rotated (removing "
                                              "AppLog3.dat failed); the current log is kept.\n"),
             qPrintable(current.mid(big.size())));
    // Writing goes on into the current log.
    QVERIFY(MyLog::Write("Info", "still here"));
    QVERIFY(ReadTextFile(home.File("System/AppLog.dat")).endsWith(" | Info | still here\n"));
}

void MyLogTest::writeFormatsLines() {
    TestHome home;
    QVERIFY(MyLog::Rotate());
    QVERIFY(MyLog::Write("Warning", "first äöü"));
    // An empty message still makes an entry, which ends in the separator and its space.
    QVERIFY(MyLog::Write("Error", ""));
    QVERIFY(MyLog::Write("Info", "two\nlines"));
    const QStringList lines = ReadTextFile(home.File("System/AppLog.dat")).split('\n');
    QCOMPARE(lines.size(), 6);  // creation line, three entries (one spans two lines), trailing empty
    QVERIFY(kStamp.match(lines[1]).hasMatch());
    QCOMPARE(lines[1].mid(19), QString(" | Warning | first äöü"));
    QCOMPARE(lines[2].mid(19), QString(" | Error | "));
    QCOMPARE(lines[3].mid(19), QString(" | Info | two"));
    // A line break inside a message is written as it is, so the continuation has neither stamp nor
    // level.
    QCOMPARE(lines[4], QString("lines"));
}

void MyLogTest::showFlagReachesHandler() {
    TestHome home;
    QVERIFY(MyLog::Rotate());
    QStringList shown;
    MyLog::SetShowHandler([&](const QString& m) { shown << m; });
    MyLog::Write("Info", "visible", true);
    MyLog::Write("Error", "hidden", false);
    // The handler refers to the local list, so it must be gone before the list is.
    MyLog::SetShowHandler({});
    // The handler gets the bare message, without stamp or level.
    QCOMPARE(shown, QStringList{"visible"});
}

void MyLogTest::openLogFileMapsIndexes() {
    TestHome home;
    QVERIFY(MyLog::Rotate());
    QVERIFY(MyLog::Write("Info", "marker"));
    // Indexes outside 1 to 3 fall back to the current log instead of failing.
    for (int index : {0, 7, -1}) {
        auto file = MyLog::OpenLogFile(index);
        QVERIFY(file);
        QVERIFY(QString::fromUtf8(file->readAll()).contains("marker"));
    }
    auto older = MyLog::OpenLogFile(2);
    QVERIFY(older);
    QVERIFY(!QString::fromUtf8(older->readAll()).contains("marker"));
    QFile::remove(home.File("System/AppLog3.dat"));
    // Starts at 0 so that the last check proves the failed open set it.
    int code = 0;
    QVERIFY(!MyLog::OpenLogFile(3, &code));
    QVERIFY(code != 0);
}

void MyLogTest::writeWithoutFolderFailsQuietly() {
    TestHome home;
    QStringList shown;
    MyLog::SetShowHandler([&](const QString& m) { shown << m; });
    // Without a Rotate there is no System folder: Write returns false, leaves the handler uncalled
    // despite the show flag, and does not create the folder.
    QVERIFY(!MyLog::Write("Error", "nowhere", true));
    MyLog::SetShowHandler({});
    QVERIFY(shown.isEmpty());
    QVERIFY(!QDir(home.File("System")).exists());
}

QTEST_GUILESS_MAIN(MyLogTest)
#include "mylog_test.moc"
