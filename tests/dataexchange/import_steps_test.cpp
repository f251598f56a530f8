// The import in short steps on a real encrypted UserProfiles.db: lines of any length are
// read and scanned in pieces that find exactly what the whole lines hold, and the writes
// put the transaction's pages into the file as they go, under a note of the import that
// lasts exactly as long as the transaction.
#include "dataexchange/DataExchangeProgress.h"
#include "dataexchange/ImportRun.h"
#include "dataexchange/ImportScan.h"
#include "dataexchange/ImportSource.h"
#include "dataexchange/UnfinishedImport.h"
#include "platform/BuiltinKey.h"
#include "platform/Paths.h"
#include "settings/AppState.h"
#include "storage/DatabaseCreation.h"
#include "support/LockProbe.h"
#include "support/TestHome.h"
#include "support/ProfileRowsByHand.h"
#include "support/SyncWatch.h"
#include "platform/CooperativeThread.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QStringEncoder>
#include <QTimer>
#include <QtTest>

namespace {
QString ProfilesPath() { return Paths::Databases() + QStringLiteral("/UserProfiles.db"); }

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A sentence with one address, as free text holds it; apostrophes stand inside some
// addresses and words (the scan removes them before it looks).
QString Sentence(int i, const QString& separator) {
    const QString local = i % 7 == 0 ? QStringLiteral("o'neil%1").arg(i) : QStringLiteral("n%1").arg(i);
    return QStringLiteral("Dear Ms Ärger%1we'll write to%1<%2@example.org>%1soon.%1").arg(separator, local);
}
}  // namespace

class ImportStepsTest : public QObject {
    Q_OBJECT
    TestHome m_home;

    static std::shared_ptr<DataExchangeProgress> Progress() {
        auto progress = std::make_shared<DataExchangeProgress>();
        progress->status = EngineStatus::ChoosingImportFile;
        return progress;
    }
    static ImportRequest Request(ImportTask task, bool testRun) {
        return {task, QStringLiteral("News"), QStringLiteral("English"), testRun};
    }

    // A test run of the file to its end; the found records.
    FoundRecordList TestRun(const QString& file, ImportTask task, EngineStatus* status, QString* output = nullptr) {
        const std::shared_ptr<DataExchangeProgress> c = Progress();
        ImportRun run(c, file, Request(task, true));
        while (run.Step()) {}
        *status = c->status;
        if (output) *output = c->report;
        return run.Found() ? *run.Found() : FoundRecordList();
    }

    static QStringList Profiles() {
        QStringList rows;
        for (const DatabaseRow& row : App().DBUserProfiles.Select(QStringLiteral("SELECT rowid, * FROM UserProfiles ORDER BY rowid"))) {
            QStringList cells;
            for (int i = 0; i < row.Count(); ++i) cells << row.Value(i).toString();
            rows << cells.join(u'|');
        }
        return rows;
    }

private Q_SLOTS:
    void initTestCase() {
        SyncWatch::Install();  // before the connections open: a test holds the commit's sync
        QVERIFY(QDir().mkpath(Paths::Databases()));
        QVERIFY(QDir().mkpath(Paths::System()));
        App().DatabaseKey = BuiltinKey();
        App().ConfigDetails["DatabaseBackupInterval"] = 0;
        QVERIFY(CreateDatabase(QStringLiteral("UserProfiles.db"), ProfilesPath(), BuiltinKey()));
        QVERIFY(App().DBUserProfiles.Open(ProfilesPath(), BuiltinKey()));
    }
    void cleanup() {
        ImportRun::StepBudgetMs = 8;
        ImportRun::RowsPerFlush = 2000;
    }

    // One line of free text far longer than a piece: the pieces find every address the
    // whole line holds, none twice, none cut, also where no place to cut comes for long.
    void freeTextInOneLine_data() {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<int>("filler");  // characters without a place to cut, before the sentences
        QTest::newRow("blanks, UTF-8") << " " << "UTF-8" << 0;
        QTest::newRow("commas, UTF-8") << "," << "UTF-8" << 0;
        QTest::newRow("bars, UTF-16LE") << "|" << "UTF-16LE" << 0;
        QTest::newRow("tabs, UTF-8, a long word first") << "\t" << "UTF-8" << 200000;
    }
    void freeTextInOneLine() {
        QFETCH(QString, separator);
        QFETCH(QString, encoding);
        QFETCH(int, filler);
        QString text = QString(filler, u'x') + u' ';
        for (int i = 0; i < 20000; ++i) text += Sentence(i, separator);
        text += QStringLiteral("last@example.org");  // the end of the file ends the line
        QStringEncoder encoder(encoding == u"UTF-8" ? QStringConverter::Utf8 : QStringConverter::Utf16LE,
                               QStringConverter::Flag::WriteBom);
        const QString file = m_home.File(QStringLiteral("free.txt"));
        QVERIFY(WriteFile(file, encoder.encode(text)));

        ImportRun::StepBudgetMs = 0;
        EngineStatus status = EngineStatus::Waiting;
        const FoundRecordList found = TestRun(file, ImportTask::SmartDetection, &status);
        QCOMPARE(status, EngineStatus::TestRunFinished);
        QStringList addresses;
        for (const FoundRecord& record : found) addresses << record.address;
        const QStringList expected = ImportScan::FindAddresses(ImportScan::WithoutApostrophes(text));
        QCOMPARE(expected.size(), 20001);
        QCOMPARE(addresses, expected);
        QVERIFY(addresses.contains(QStringLiteral("oneil7@example.org")));
    }

    // Record lines longer than a piece keep their whole rest, across line ends of every
    // kind; a long line that breaks the scheme is named by its number.
    void longRecordLines() {
        const QString rest = QStringLiteral("Frau\tAnna\t") + QString(150000, u'ä') + QStringLiteral("\tc1");
        const QByteArray bytes = "a@example.org\t" + rest.toUtf8() + "\r\nb@example.org\r" + "c@example.org\t" +
                                 rest.toUtf8() + "\n";
        const QString file = m_home.File(QStringLiteral("records.txt"));
        QVERIFY(WriteFile(file, bytes));
        EngineStatus status = EngineStatus::Waiting;
        const FoundRecordList found = TestRun(file, ImportTask::UpdateAllFields, &status);
        QCOMPARE(status, EngineStatus::TestRunFinished);
        QCOMPARE(found.size(), 3);
        QCOMPARE(found[0].address, QStringLiteral("a@example.org"));
        QCOMPARE(found[0].value, rest);
        QCOMPARE(found[1].address, QStringLiteral("b@example.org"));
        QCOMPARE(found[1].value, QString());
        QCOMPARE(found[2].value, rest);

        const QString broken = QStringLiteral("no address\t") + QString(100000, u'y');
        QVERIFY(WriteFile(file, "a@example.org\n" + broken.toUtf8() + "\nb@example.org\n"));
        QString output;
        TestRun(file, ImportTask::AddNewProfiles, &status, &output);
        QCOMPARE(status, EngineStatus::FormatMismatch);
        QVERIFY2(output.endsWith(QStringLiteral(" 2: \"") + ImportScan::ShownLine(broken) + u'"'), qPrintable(output.right(120)));
    }

    // A record line taken in pieces, cut anywhere, is checked against the scheme and
    // split as the whole line: the export's guard apostrophe goes from the address and
    // from each field, whatever follows it in the next piece.
    void recordLinesInPieces_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("rest");
        QTest::newRow("address only") << "a@example.org" << "a@example.org" << "";
        QTest::newRow("fields") << "a@example.org\tFrau\tAnna" << "a@example.org" << "Frau\tAnna";
        QTest::newRow("guards") << "'=a@example.org\t'=1+1\t''@x\t'''\t'\tx'=y\t'-"
                                << "=a@example.org" << "=1+1\t'@x\t'''\t'\tx'=y\t-";
        QTest::newRow("empty fields") << "a@example.org\t\t\t" << "a@example.org" << "\t\t";
        QTest::newRow("last field of apostrophes") << "a@example.org\tx\t''" << "a@example.org" << "x\t''";
        QTest::newRow("no address") << "no address\tFrau" << "no address" << "Frau";
        QTest::newRow("apostrophes only") << "''''" << "''''" << "";
        QTest::newRow("long head") << "a@example.org\t" + QString(60, u'x') + "\tend" << "a@example.org"
                                   << QString(60, u'x') + "\tend";
        QTest::newRow("long address") << QString(70, u'v') + "@example.org" << QString(70, u'v') + "@example.org" << "";
        // No line holds a line break (the reader ends a line at one), but other separators.
        QTest::newRow("separators in a field") << QStringLiteral("a@example.org\tx\u2028y\x0b\x0c\u0085z\u2029")
                                               << "a@example.org" << QStringLiteral("x\u2028y\x0b\x0c\u0085z\u2029");
    }
    void recordLinesInPieces() {
        QFETCH(QString, line);
        QFETCH(QString, address);
        QFETCH(QString, rest);
        QList<QStringList> cuts;
        for (qsizetype at = 0; at <= line.size(); ++at) cuts << QStringList{line.left(at), line.mid(at)};
        QStringList characters;
        for (const QChar c : line) characters << QString(c);
        cuts << characters;
        for (const QStringList& pieces : cuts) {
            ImportScan::RecordLineCheck check;
            ImportScan::RecordSplit split;
            for (const QString& piece : pieces) {
                check.Add(piece);
                split.Add(piece);
            }
            const QString where = pieces.join(u'|');
            QVERIFY2(check.Passes() == ImportScan::IsRecordLine(line), qPrintable(where));
            QCOMPARE(check.Shown(), ImportScan::ShownLine(line));
            QString foundAddress, foundRest;
            split.Take(foundAddress, foundRest);
            QVERIFY2(foundAddress == address && foundRest == rest,
                     qPrintable(where + QStringLiteral(" -> ") + foundAddress + QStringLiteral(" / ") + foundRest));
        }
    }

    // Fields of a megabyte and more are stored exactly as read, also where a character of
    // two halves stands at the end of a piece, in a new profile and in a stored one.
    void largeFieldsAreStoredWhole() {
        const QString pair = QStringLiteral("\U0001F600");
        QString first = QString(1024 * 1024 - 1, u'a') + pair + QStringLiteral("b");
        for (int i = 0; i < 40000; ++i) first += pair;
        const QString last = QString(300000, u'ł') + u'\'';
        const QString rest = QStringLiteral("Frau\t") + first + u'\t' + last;
        const QString file = m_home.File(QStringLiteral("large.txt"));
        const QString fieldsOf = QStringLiteral("SELECT Salutation, FirstName, LastName, CustomField1 FROM UserProfiles "
                                                "WHERE EMailAddress = ?");
        for (const QString& address : {QStringLiteral("large@example.org"), QStringLiteral("large@example.org")}) {
            // The second time the profile is stored: its fields are replaced.
            QVERIFY(WriteFile(file, (address + u'\t' + rest + u'\n').toUtf8()));
            const std::shared_ptr<DataExchangeProgress> c = Progress();
            ImportRun run(c, file, Request(ImportTask::UpdateAllFields, false));
            while (run.Step()) {}
            QCOMPARE(c->status, EngineStatus::Finished);
            const auto rows = App().DBUserProfiles.Select(fieldsOf, {address});
            QCOMPARE(rows.size(), 1);
            QCOMPARE(rows.at(0).Value(0).toString(), QStringLiteral("Frau"));
            QVERIFY(rows.at(0).Value(1).toString() == first);
            QVERIFY(rows.at(0).Value(2).toString() == last);
            QCOMPARE(rows.at(0).Value(3).toString(), QString());
            QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, QStringLiteral("UPDATE UserProfiles SET FirstName = 'x', LastName = 'y'")));
        }
    }

    // The reader hands out pieces of at most the asked length, cut only where the rule
    // allows, and the pieces of a line make up the line.
    void readerPieces() {
        const QString longWord = QString(5000, u'w');
        QString line;
        for (int i = 0; i < 3000; ++i) line += QStringLiteral("word%1 ").arg(i);
        const QString file = m_home.File(QStringLiteral("pieces.txt"));
        QVERIFY(WriteFile(file, (line + u'\r' + longWord + QStringLiteral("\r\nend")).toUtf8()));
        ImportLineReader reader;
        QVERIFY(reader.Open(file, ImportSource::Detection{ImportSource::Encoding::Utf8, 0}));
        const auto blank = [](QChar c) { return c == u' '; };
        QStringList lines;
        QString current;
        QString piece;
        bool lineEnds = false;
        int pieces = 0;
        while (reader.ReadPiece(piece, lineEnds, 100, blank)) {
            ++pieces;
            if (!lineEnds) {
                QVERIFY2(piece.size() <= 100 && piece.endsWith(u' '), qPrintable(piece.left(120)));
            }
            current += piece;
            if (lineEnds) lines << std::exchange(current, QString());
        }
        QVERIFY(!reader.Failed());
        QCOMPARE(lines, (QStringList{line, longWord, QStringLiteral("end")}));
        QVERIFY(pieces > line.size() / 100);
    }

    // The writes put their pages into the file before the commit, under the note of the
    // import, which goes with the end of the transaction, committed or rolled back.
    void writesReachTheFileBeforeTheCommit_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("imported") << false;
        QTest::newRow("cancelled while writing") << true;
    }
    void writesReachTheFileBeforeTheCommit() {
        QFETCH(bool, cancel);
        // An empty file without free pages, so the writes must make it grow.
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, QStringLiteral("DELETE FROM UserProfiles")));
        QVERIFY(App().DBUserProfiles.Exec(QStringLiteral("VACUUM")));
        const QStringList before = Profiles();
        QByteArray bytes;
        for (int i = 0; i < 1000; ++i) bytes += "w" + QByteArray::number(i) + "@example.org\tMs\tAnn\tLee\n";
        const QString file = m_home.File(QStringLiteral("writes.txt"));
        QVERIFY(WriteFile(file, bytes));
        const qint64 sizeBefore = QFileInfo(ProfilesPath()).size();

        ImportRun::StepBudgetMs = 0;
        ImportRun::RowsPerFlush = 30;
        const std::shared_ptr<DataExchangeProgress> c = Progress();
        ImportRun run(c, file, Request(ImportTask::UpdateAllFields, false));
        bool more = true;
        // While the transaction is open its lock on the file holds, as another process
        // sees it, through every sync of the file and the journal.
        int probed = 0;
        const auto lockHeld = [&] {
            if (!App().DBUserProfiles.InTransaction()) return true;
            ++probed;
            // A commit on a worker may end the transaction while the probe looks.
            return LockProbe::HeldSeenFromOutside(ProfilesPath()) || !App().DBUserProfiles.InTransaction();
        };
        while (more && !(App().DBUserProfiles.InTransaction() && c->percent >= 50.0)) {
            more = run.Step();
            QVERIFY2(lockHeld(), qPrintable(QStringLiteral("after step %1 of the transaction").arg(probed)));
        }
        QVERIFY(more);
        QVERIFY(App().DBUserProfiles.InTransaction());
        QVERIFY2(QFileInfo(ProfilesPath()).size() > sizeBefore + 64 * 1024,
                 qPrintable(QStringLiteral("%1 -> %2 bytes").arg(sizeBefore).arg(QFileInfo(ProfilesPath()).size())));
        QFile note(UnfinishedImport::FilePath());
        QVERIFY(note.open(QIODevice::ReadOnly));
        const QByteArray noted = note.readAll();
        QVERIFY2(noted.contains("writes.txt") && noted.contains("1000"), noted.constData());

        if (cancel) c->cancellationRequested = true;
        while (run.Step()) QVERIFY2(lockHeld(), qPrintable(QStringLiteral("after step %1 of the transaction").arg(probed)));
        QVERIFY(probed > 0);
        QCOMPARE(c->status, cancel ? EngineStatus::Cancelled : EngineStatus::Finished);
        QVERIFY(!App().DBUserProfiles.InTransaction());
        QVERIFY(!QFile::exists(UnfinishedImport::FilePath()));
        if (cancel) {
            QCOMPARE(Profiles(), before);
            QCOMPARE(QFileInfo(ProfilesPath()).size(), sizeBefore);
        } else {
            QCOMPARE(App().DBUserProfiles.SelectValue(QStringLiteral("SELECT COUNT(*) FROM UserProfiles")).toInt(), 1000);
        }
        // A second connection, as the next start would open it, reads what was committed.
        Database other;
        QVERIFY(other.Open(ProfilesPath(), BuiltinKey()));
        QCOMPARE(other.SelectValue(QStringLiteral("SELECT COUNT(*) FROM UserProfiles")).toInt(), cancel ? 0 : 1000);
        QCOMPARE(other.SelectValue(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    }

    // An import on its thread rests while its commit waits for the disk, and the commit's
    // end wakes it: while the worker's sync of the file is held no step comes, and the
    // thread's pump stands still however long the window's loop turns; after it the import
    // ends, every row committed.
    void stepsRestWhileTheCommitIsSynced() {
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, QStringLiteral("DELETE FROM UserProfiles")));
        QByteArray bytes;
        for (int i = 0; i < 20; ++i) bytes += "c" + QByteArray::number(i) + "@example.org\tMs\tAnn\tLee\n";
        const QString file = m_home.File(QStringLiteral("commit.txt"));
        QVERIFY(WriteFile(file, bytes));
        // A flush puts pages into the file without a sync of it: the first sync of the
        // profiles' file on a worker is the commit's.
        const QFileInfo profiles(ProfilesPath());
        // They outlive a worker still held when a check fails.
        static QSemaphore inSync;
        static QSemaphore goesOn;
        static std::atomic<bool> armed;
        while (inSync.tryAcquire()) {}
        while (goesOn.tryAcquire()) {}
        armed = true;
        SyncWatch::SetOffThreadDataSyncFault([profiles](const char* path) {
            if (QFileInfo(QString::fromUtf8(path)) != profiles || !armed.exchange(false)) return false;
            inSync.release();
            (void)goesOn.tryAcquire(1, TestBudget(20000));
            return false;
        });
        const std::shared_ptr<DataExchangeProgress> c = Progress();
        ImportRun run(c, file, Request(ImportTask::UpdateAllFields, false));
        CooperativeThread thread(QStringLiteral("Import"));
        int steps = 0;
        thread.SetStep([&] {
            ++steps;
            return run.Step();
        });
        thread.Run();
        QTRY_VERIFY_WITH_TIMEOUT(inSync.available() > 0, 20000);
        const int atHold = steps;
        int ticks = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
        tick.start(1);
        QTRY_VERIFY_WITH_TIMEOUT(ticks >= 30, 20000);
        const int whileHeld = steps - atHold;
        const QTimer* pump = thread.findChild<QTimer*>();
        const bool pumping = pump && pump->isActive();
        goesOn.release();
        QTRY_VERIFY_WITH_TIMEOUT(!thread.IsRunning(), 20000);
        SyncWatch::SetOffThreadDataSyncFault({});
        QCOMPARE(whileHeld, 0);
        QVERIFY(!pumping);
        QCOMPARE(c->status, EngineStatus::Finished);
        QCOMPARE(App().DBUserProfiles.SelectValue(QStringLiteral("SELECT COUNT(*) FROM UserProfiles")).toInt(), 20);
    }
};

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ImportStepsTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "import_steps_test.moc"
