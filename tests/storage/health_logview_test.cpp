// The log viewer's model: which lines are shown, where the type words are marked, the
// summary counts, and the suggested names of saved copies.
#include "platform/Paths.h"
#include "storage/HealthReport.h"
#include "storage/MyLog.h"
#include "support/TestHome.h"

#include <QFile>
#include <QtTest>

using namespace HealthReport;

// A slot ending in _data fills the table for the slot of the same name, which Qt Test then runs
// once per row. Cases that read or write files each make their own TestHome; the others work on
// strings alone.
class HealthLogViewTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void showsOnlyEntryLinesAndMarksTypes();
    void summaryCounts_data();
    void summaryCounts();
    void typeColumnDecidesWhenMessageQuotesAnotherMarker();
    void readsEachGenerationThroughTheLog();
    void suggestedNames_data();
    void suggestedNames();
    void writeReplacesWithoutByteOrderMark();
    void writeFailureIsReported();
};

namespace {
// Four entry lines are mixed with a continuation line, an empty line and a final CR LF, so one
// input shows that the view drops the first two and turns the last into a plain line feed.
const QString kSmallLog = QStringLiteral(
    "2026-03-01 10:00:00 | Info | Starting application. Hello :-)\n"
    "2026-03-01 10:00:01 | Warning | No network connection.\n"
    "2026-03-01 10:00:02 | Error | SQLite error 5: database is locked\n"
    "second line of a message that spans two lines\n"
    "\n"
    "2026-03-01 10:00:03 | Info | Goodbye.\r\n");
}  // namespace

void HealthLogViewTest::showsOnlyEntryLinesAndMarksTypes() {
    const LogView view = BuildLogView(kSmallLog);
    QCOMPARE(view.text, QStringLiteral("2026-03-01 10:00:00 | Info | Starting application. Hello :-)\n"
                                       "2026-03-01 10:00:01 | Warning | No network connection.\n"
                                       "2026-03-01 10:00:02 | Error | SQLite error 5: database is locked\n"
                                       "2026-03-01 10:00:03 | Info | Goodbye.\n"));
    // The size comes first because a failed QCOMPARE returns from the function, so the loop below
    // never indexes past the end of the marks.
    QCOMPARE(view.marks.size(), 4);
    const EntryType types[] = {EntryType::Info, EntryType::Warning, EntryType::Error, EntryType::Info};
    const char* words[] = {"Info", "Warning", "Error", "Info"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(view.marks[i].type, types[i]);
        // Marks are offsets into view.text, not into the log that was passed in. The fourth mark
        // proves it: two lines were dropped before that entry, so an offset into the raw log would
        // miss the word.
        QCOMPARE(view.text.mid(view.marks[i].start, view.marks[i].length), QString::fromLatin1(words[i]));
    }
    const LogSummary summary = CountSummary(view.text);
    QCOMPARE(summary.entries, 4);
    QCOMPARE(summary.warnings, 1);
    QCOMPARE(summary.errors, 1);
}

void HealthLogViewTest::summaryCounts_data() {
    QTest::addColumn<QString>("log");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("warnings");
    QTest::addColumn<int>("errors");
    QTest::newRow("empty log") << QString() << 0 << 0 << 0;
    QTest::newRow("only continuation lines") << QStringLiteral("just text\nmore text\n") << 0 << 0 << 0;
    // The quoted "| Error |" has the same shape as a real type column, yet the entry counts once
    // as a warning and not as an error.
    QTest::newRow("message quotes an error marker")
        << QStringLiteral("2026-03-01 10:00:00 | Warning | Import said: Error | bad row\n") << 1 << 1 << 1;
    // The last entry has no line feed after it and must still be counted, hence 2 entries and 2
    // errors.
    QTest::newRow("no final line end")
        << QStringLiteral("2026-03-01 10:00:00 | Error | a\n2026-03-01 10:00:01 | Error | b") << 2 << 0 << 2;
}

void HealthLogViewTest::summaryCounts() {
    QFETCH(QString, log);
    QFETCH(int, entries);
    QFETCH(int, warnings);
    QFETCH(int, errors);
    // Counting runs on the filtered view text, as the viewer's text is what the numbers describe,
    // so continuation lines are already gone.
    const LogSummary summary = CountSummary(BuildLogView(log).text);
    QCOMPARE(summary.entries, entries);
    QCOMPARE(summary.warnings, warnings);
    QCOMPARE(summary.errors, errors);
}

void HealthLogViewTest::typeColumnDecidesWhenMessageQuotesAnotherMarker() {
    // The message quotes "| Info", but the entry is a warning: shown once, as a warning.
    const LogView view = BuildLogView(QStringLiteral("2026-03-01 10:00:00 | Warning | server said | Info here\n"));
    QCOMPARE(view.marks.size(), 1);
    QCOMPARE(view.marks[0].type, EntryType::Warning);
    // The type word starts after the 19 characters of the time stamp and the 3 of " | ", so at 19
    // + 3 = 22, counted from zero.
    QCOMPARE(view.marks[0].start, 22);
    QCOMPARE(view.text.count(u'\n'), 1);
}

void HealthLogViewTest::readsEachGenerationThroughTheLog() {
    TestHome home;
    QVERIFY(MyLog::Rotate());
    QVERIFY(WriteTextFile(MyLog::LogFilePath(2), QStringLiteral("2026-01-01 00:00:00 | Error | Ünïcödé\n")));
    QString text;
    // Starts at a value other than 0, so the check below shows that a successful read really sets
    // the code.
    int code = -1;
    QVERIFY(ReadLogFile(2, &text, &code));
    QCOMPARE(code, 0);
    QCOMPARE(text, QStringLiteral("2026-01-01 00:00:00 | Error | Ünïcödé\n"));
    // QFile::remove succeeds only on an existing file, so this also shows that a third backup was
    // there after Rotate.
    QVERIFY(QFile::remove(MyLog::LogFilePath(3)));
    QVERIFY(!ReadLogFile(3, &text, &code));
    // The variable still held the text of generation 2, so an empty result means that a failed
    // read clears its output.
    QVERIFY(text.isEmpty());
    QVERIFY(code != 0);
}

void HealthLogViewTest::suggestedNames_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::newRow("current") << 0 << "Ondr.AppLog.txt";
    QTest::newRow("backup 1") << 1 << "Ondr.AppLog1.txt";
    QTest::newRow("backup 2") << 2 << "Ondr.AppLog2.txt";
    QTest::newRow("backup 3") << 3 << "Ondr.AppLog3.txt";
    // An index that belongs to no generation falls back to the name of the current log.
    QTest::newRow("out of range") << 9 << "Ondr.AppLog.txt";
}

void HealthLogViewTest::suggestedNames() {
    QFETCH(int, index);
    QFETCH(QString, name);
    QCOMPARE(SuggestedLogCopyName(index), name);
}

void HealthLogViewTest::writeReplacesWithoutByteOrderMark() {
    TestHome home;
    const QString path = home.File("copy.txt");
    // The first content is the longer one on purpose: a write that did not truncate would leave
    // its tail behind the new text.
    QVERIFY(WriteTextFile(path, QStringLiteral("old content that is longer than the new one\n")));
    QVERIFY(WriteUtf8TextFile(path, QStringLiteral("neu: ä\n")));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Compared as raw bytes: the file starts directly with "n", and "ä" takes the two bytes C3 A4.
    QCOMPARE(file.readAll(), QByteArray("neu: \xc3\xa4\n"));
}

void HealthLogViewTest::writeFailureIsReported() {
    TestHome home;
    QString error;
    // The parent folder does not exist, and the write must fail rather than create it.
    QVERIFY(!WriteUtf8TextFile(home.File("no-such-folder/copy.txt"), QStringLiteral("x"), &error));
    QVERIFY(!error.isEmpty());
}

QTEST_GUILESS_MAIN(HealthLogViewTest)
#include "health_logview_test.moc"
