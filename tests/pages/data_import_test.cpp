// The import of the data exchange page on real encrypted files: encodings, the record
// scheme, smart detection, the four tasks against stored profiles, the test run, the
// up-to-date end, cancellation and database failures that leave the profiles exactly
// as before, and the activity window's end states.
#include "dataexchange/DataExchangeChoices.h"
#include "dataexchange/ImportRun.h"
#include "dataexchange/ImportScan.h"
#include "dialogs/WImportTestRunResults.h"
#include "settings/FileTypes.h"
#include "pages/DataExchangeFixture.h"
#include "pages/userprofiles/UserProfilesPage.h"
#include "records/DialogueAnswers.h"
#include "support/HeldJournalSync.h"
#include "support/LocalStamps.h"
#include "support/StatementTrace.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "texts/SayThreads.h"
#include "support/ProfileRowsByHand.h"
#include "support/TextFit.h"
#include "support/WindowThreadStatements.h"

#include <QFileDialog>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTimer>
#include <QtTest>

#include <thread>

namespace {
using namespace DataExchangeChoices;

QByteArray Utf16(const QString& text, bool littleEndian) {
    QStringEncoder encoder(littleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
    return encoder.encode(text);
}
QByteArray Utf32(const QString& text, bool littleEndian) {
    QStringEncoder encoder(littleEndian ? QStringConverter::Utf32LE : QStringConverter::Utf32BE);
    return encoder.encode(text);
}
}  // namespace

class DataImportTest : public QObject {
    Q_OBJECT
    DataExchangeFixture f;
    int m_files = 0;

    QString NewFile(const QByteArray& bytes) {
        const QString path = f.home.File(QStringLiteral("import%1.txt").arg(++m_files));
        return DataExchangeFixture::Write(path, bytes) ? path : QString();
    }
    void ResetProfiles() {
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
        QVERIFY(App().DBUserProfiles.Exec("DROP TRIGGER IF EXISTS RefuseAddress"));
    }
    // Steps the engine by hand (no thread) until "Status" reaches status or the run ends
    // (bounded for a run that never ends: one piece of work a step is some 120,000 steps
    // for the largest file here).
    bool StepUntil(EngineStatus status, int minimumProgressSteps = 0) {
        int afterStatus = 0;
        for (int i = 0; i < 1000000; ++i) {
            if (f.Status() == status && ++afterStatus > minimumProgressSteps) return true;
            if (!f.Engine()->ImportStep()) return f.Status() == status;
        }
        return false;
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(f.Open());
        QVERIFY(RecordFixture::AddLanguage("English", true));
        QVERIFY(RecordFixture::AddList("News"));
        QVERIFY(RecordFixture::AddList("NewsLetter"));
        App().ConfigDetails["DatabaseBackupInterval"] = 0;
        f.window->ShowPage(8);
    }
    void init() { ResetProfiles(); }

    void encodings_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<EngineStatus>("status");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("firstName");
        const QString line = QString::fromUtf8("änne@example.org\tFrau\tÄnne Weiß\r\n");
        QTest::newRow("UTF-8") << line.toUtf8() << EngineStatus::Finished << QString::fromUtf8("änne@example.org") << QString::fromUtf8("Änne Weiß");
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + line.toUtf8() << EngineStatus::Finished
                                        << QString::fromUtf8("änne@example.org") << QString::fromUtf8("Änne Weiß");
        // A character across the sample's end: the whole file is still UTF-8.
        const QByteArray longLine = "cut@example.org\tMs\t" + QByteArray(255999 - 19, 'a') + "\xC3\xA9\n";
        QTest::newRow("UTF-8 cut by the sample") << longLine + QByteArray("jose@example.org\tMr\tJos\xC3\xA9\n") << EngineStatus::Finished
                                                 << QString("jose@example.org") << QString::fromUtf8("José");
        QTest::newRow("UTF-16LE with BOM") << QByteArray("\xFF\xFE") + Utf16(line, true) << EngineStatus::Finished
                                           << QString::fromUtf8("änne@example.org") << QString::fromUtf8("Änne Weiß");
        QTest::newRow("UTF-16LE") << Utf16(line, true) << EngineStatus::Finished << QString::fromUtf8("änne@example.org")
                                  << QString::fromUtf8("Änne Weiß");
        QTest::newRow("UTF-16BE with BOM") << QByteArray("\xFE\xFF") + Utf16(line, false) << EngineStatus::Finished
                                           << QString::fromUtf8("änne@example.org") << QString::fromUtf8("Änne Weiß");
        QTest::newRow("UTF-16BE") << Utf16(line, false) << EngineStatus::Finished << QString::fromUtf8("änne@example.org")
                                  << QString::fromUtf8("Änne Weiß");
        QTest::newRow("UTF-32LE with BOM") << QByteArray("\xFF\xFE\0\0", 4) + Utf32(line, true) << EngineStatus::Finished
                                           << QString::fromUtf8("änne@example.org") << QString::fromUtf8("Änne Weiß");
        QTest::newRow("Windows-1252") << QByteArray("euro@example.org\tMs\t\x80 \x93\x8A\xE1rka\x94\n") << EngineStatus::Finished
                                      << QString("euro@example.org") << QString::fromUtf8("€ “Šárka”");
        QTest::newRow("ISO-8859-15") << QByteArray("euro@example.org\tMs\t\xA4 \xA6\xE1rka\n") << EngineStatus::Finished
                                     << QString("euro@example.org") << QString::fromUtf8("€ Šárka");
        QTest::newRow("ISO-8859-1") << QByteArray("j\xFC@example.org\tHerr\tJ\xFCrgen Wei\xDF\n") << EngineStatus::Finished
                                    << QString::fromUtf8("jü@example.org") << QString::fromUtf8("Jürgen Weiß");
        QTest::newRow("empty file") << QByteArray() << EngineStatus::NoAddressFound << QString() << QString();
        QTest::newRow("binary garbage") << QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\x01\0a@b.cd\0\x08\x06", 27) << EngineStatus::FormatMismatch
                                        << QString() << QString();
    }
    void encodings() {
        QFETCH(QByteArray, bytes);
        QFETCH(EngineStatus, status);
        QFETCH(QString, address);
        QFETCH(QString, firstName);
        QCOMPARE(f.Import(NewFile(bytes), SayTab9PMImportTaskEntry4()), status);
        if (status != EngineStatus::Finished) {
            QVERIFY(f.Profiles().isEmpty());
            const QString L = "\n";
            QVERIFY2(f.Output().endsWith(status == EngineStatus::NoAddressFound ? "✘ " + SayThreads::InfoImportNoDataFound()
                                                      : SayThreads::InfoImportInvalidFormat() + L + "✘ " +
                                                            SayThreads::InfoImportEncodingError()),
                     qPrintable(f.Output()));
            return;
        }
        const DatabaseRow row = f.Profile(address);
        QCOMPARE(row.Text("EMailAddress"), address);
        QCOMPARE(row.Text("FirstName"), firstName);
        QCOMPARE(row.Value("LastName").isNull(), false);
        if (QByteArray(QTest::currentDataTag()) == "UTF-8 cut by the sample")
            QVERIFY(f.Profile("cut@example.org").Text("FirstName").endsWith(QString::fromUtf8("aé")));
    }

    // A UTF-8 file of which some lines are in another encoding (files put together, a line
    // typed elsewhere): the UTF-8 lines keep their characters, the others are read as
    // Latin-9 or Windows-1252, and the report, the test run's first, names them. Smart
    // detection stores an address without the guillemets around it.
    void utf8FileWithLinesOfAnotherEncoding_data() {
        QTest::addColumn<int>("task");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("stored");  // address, then first name, of each profile in address order
        QTest::addColumn<QString>("told");        // the numbers the report gives
        const QByteArray cafe = QString::fromUtf8("café@example.org\tMs\tRenée\n").toUtf8();
        const QByteArray zoe = QString::fromUtf8("zoë@example.org\tMs\tZoë\n").toUtf8();
        QTest::newRow("one Latin-9 line") << 4 << cafe + "jose@example.org\tMr\tJos\xE9 \xA4\n" + zoe
                                          << QStringList{"café@example.org", "Renée", "jose@example.org", "José €",
                                                         "zoë@example.org", "Zoë"}
                                          << "2";
        QTest::newRow("one Windows-1252 line, CR LF") << 4 << cafe + "q@example.org\tMs\t\x93Q\x94 \x80\r\n" + zoe
                                                      << QStringList{"café@example.org", "Renée", "q@example.org",
                                                                     "“Q” €", "zoë@example.org", "Zoë"}
                                                      << "2";
        // Beyond the sample, which is UTF-8 throughout.
        const QByteArray longLine = "long@example.org\tMs\t" + QByteArray(256100, 'a') + "\xC3\xA9\n";
        QTest::newRow("a line after the sample") << 4 << longLine + "late@example.org\tMr\tJ\xFCrgen"
                                                 << QStringList{"late@example.org", "Jürgen", "long@example.org",
                                                                QString(256100, u'a') + "é"}
                                                 << "2";
        QByteArray many = cafe;
        QStringList manyStored{"café@example.org", "Renée"};
        for (int i = 10; i < 22; ++i) {
            many += QByteArray("m") + QByteArray::number(i) + "@example.org\tMs\tM\xFCller\n" + zoe;
            manyStored << QString("m%1@example.org").arg(i) << "Müller";
        }
        manyStored << "zoë@example.org" << "Zoë";
        QTest::newRow("more lines than are named") << 4 << many << manyStored
                                                   << "2, 4, 6, 8, 10, 12, 14, 16, 18, 20, … (12 " + ImportRun::SayLinesInAll() + ")";
        QTest::newRow("smart detection, guillemets")
            << 1 << QString::fromUtf8("«b@example.org», «café@example.org»\n").toUtf8() + "Jos\xE9 \xABjose@example.org\xBB\n" +
                        QString::fromUtf8("‹j@example.org› or „k@example.org“\n").toUtf8()
            << QStringList{"b@example.org", "", "café@example.org", "", "j@example.org", "", "jose@example.org", "",
                           "k@example.org", ""}
            << "2";
    }
    void utf8FileWithLinesOfAnotherEncoding() {
        QFETCH(int, task);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, stored);
        QFETCH(QString, told);
        const QString texts[] = {SayTab9PMImportTaskEntry1(), SayTab9PMImportTaskEntry2(), SayTab9PMImportTaskEntry3(),
                                 SayTab9PMImportTaskEntry4()};
        const QString file = NewFile(bytes);
        const QString toldLine = "● " + ImportRun::SayLinesNotUtf8() + " " + told + "\n";
        QCOMPARE(f.Import(file, texts[task - 1], "News", true), EngineStatus::TestRunFinished);
        QVERIFY2(f.Output().contains("\n\n" + toldLine + "✔ " + SayThreads::InfoImportTestRun()), qPrintable(f.Output()));
        // The activity window grows until the longer report shows whole.
        const QStringList misfits = TextFit::Misfits(f.Info()).filter("STThreadInformation");
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u'\n')));
        WImportTestRunResults::instance()->close();
        QCOMPARE(f.Import(file, texts[task - 1]), EngineStatus::Finished);
        QVERIFY2(f.Output().contains(toldLine), qPrintable(f.Output()));
        QStringList profiles;
        for (const DatabaseRow& row : App().DBUserProfiles.Select("SELECT EMailAddress, FirstName FROM UserProfiles ORDER BY 1"))
            profiles << row.Text("EMailAddress") << row.Text("FirstName");
        QCOMPARE(profiles, stored);
    }

    void formatFailures_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty line") << QByteArray("a@example.org\tMs\n\nb@example.org\n") << "2: \"\"";
        QTest::newRow("two line ends at the end") << QByteArray("a@example.org\r\n\r\n") << "2: \"\"";
        QTest::newRow("blank after the address") << QByteArray("a@example.org\nb@example.org Ann\n")
                                                 << "2: \"b@example.org Ann\"";
        QTest::newRow("name before the address") << QByteArray("Ann a@example.org\n") << "1: \"Ann a@example.org\"";
        QTest::newRow("line of 50 shown whole") << QByteArray(" ") + QByteArray(49, 'y') + "\n"
                                                << "1: \" " + QString(49, 'y') + "\"";
        QTest::newRow("cut at 50") << QByteArray(" a@example.org\t") + QByteArray(60, 'x') + "\n"
                                   << "1: \" a@example.org\\t" + QString(34, 'x') + "...\"";
    }
    void formatFailures() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, error);
        QVERIFY(RecordFixture::AddProfile("a@example.org", "News,OK,x|"));
        const QStringList before = f.Profiles();
        QCOMPARE(f.Import(NewFile(bytes), SayTab9PMImportTaskEntry4()), EngineStatus::FormatMismatch);
        QCOMPARE(f.Profiles(), before);
        QVERIFY2(f.Output().endsWith("✘ " + SayThreads::InfoImportInvalidFormat() + "\n" + SayThreads::InfoImportErrorLine() +
                                     " " + error),
                 qPrintable(f.Output()));
    }

    void smartDetection_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("addresses");
        QTest::newRow("comma and blank") << "ann@example.org, bob@example.org" << QStringList{"ann@example.org", "bob@example.org"};
        QTest::newRow("end of a sentence") << "Write to ann@example.org." << QStringList{"ann@example.org"};
        QTest::newRow("angle brackets") << "Ann <ann@example.org>" << QStringList{"ann@example.org"};
        QTest::newRow("mailto and colon") << "mailto:ann@example.org" << QStringList{"ann@example.org"};
        QTest::newRow("parentheses") << "(ann@example.org)" << QStringList{"ann@example.org"};
        QTest::newRow("quotes") << "\"ann@example.org\";" << QStringList{"ann@example.org"};
        QTest::newRow("joined by a semicolon") << "ann@example.org;bob@example.org" << QStringList{"ann@example.org"};
        QTest::newRow("one character after the at sign") << "ann@e" << QStringList{};
        QTest::newRow("two characters after the at sign") << "ann@ex" << QStringList{"ann@ex"};
        QTest::newRow("nothing before the at sign") << "x:@example.org" << QStringList{};
        QTest::newRow("only points after") << "ann@ex..." << QStringList{"ann@ex"};
        QTest::newRow("no address") << "nothing here" << QStringList{};
        QTest::newRow("guillemets") << "«ann@example.org» ‹bob@example.org›" << QStringList{"ann@example.org", "bob@example.org"};
        QTest::newRow("guillemets with blanks") << "« ann@example.org »" << QStringList{"ann@example.org"};
    }
    void smartDetection() {
        QFETCH(QString, text);
        QFETCH(QStringList, addresses);
        QCOMPARE(ImportScan::FindAddresses(ImportScan::WithoutApostrophes(text)), addresses);
    }

    // A record line's fields are stored as written, apostrophes included; only the one
    // apostrophe that the export puts before a formula sign is taken away.
    void recordFields_data() {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QStringList>("fields");  // Salutation, FirstName, LastName
        QTest::newRow("names with apostrophes") << QByteArray("dart@example.org\tMr\tD'Artagnan\tO'Brien\n")
                                                << "dart@example.org" << QStringList{"Mr", "D'Artagnan", "O'Brien"};
        QTest::newRow("apostrophes around a field") << QByteArray("q@example.org\t'Ms'\t'\t''\n") << "q@example.org"
                                                    << QStringList{"'Ms'", "'", "''"};
        QTest::newRow("protected formula signs") << QByteArray("f@example.org\t'=1+2\t'-5\t'@home\n") << "f@example.org"
                                                 << QStringList{"=1+2", "-5", "@home"};
        QTest::newRow("one apostrophe removed of several") << QByteArray("g@example.org\t''=x\t'+49\tx'=y\n")
                                                           << "g@example.org" << QStringList{"'=x", "+49", "x'=y"};
        QTest::newRow("earlier file without protection") << QByteArray("h@example.org\t=x\t-y\t@z\n") << "h@example.org"
                                                         << QStringList{"=x", "-y", "@z"};
        QTest::newRow("protected address") << QByteArray("'-dash@example.org\t'+Ms\n") << "-dash@example.org"
                                           << QStringList{"+Ms", "", ""};
    }
    void recordFields() {
        QFETCH(QByteArray, line);
        QFETCH(QString, address);
        QFETCH(QStringList, fields);
        QCOMPARE(f.Import(NewFile(line), SayTab9PMImportTaskEntry2()), EngineStatus::Finished);
        QCOMPARE(App().DBUserProfiles.SelectValue("SELECT COUNT(*) FROM UserProfiles").toInt(), 1);
        const DatabaseRow row = f.Profile(address);
        QCOMPARE((QStringList{row.Text("Salutation"), row.Text("FirstName"), row.Text("LastName")}), fields);
    }

    // Smart detection reads both XML layouts of the export: the earlier one (records
    // without a root, nothing escaped) and the current one (declaration, root, escaped).
    void xmlExports_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QStringList>("addresses");
        QTest::newRow("earlier layout") << QByteArray("<Record>\n<EMailAddress>a&b@example.org</EMailAddress>\n"
                                                      "<FirstName>O'Brien</FirstName>\n</Record>\n<Record>\n"
                                                      "<EMailAddress>c@example.org</EMailAddress>\n</Record>\n")
                                        << QStringList{"a&b@example.org", "c@example.org"};
        QTest::newRow("escaped layout") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Records>\n<Record>\n"
                                                      "<EMailAddress>a&amp;b@example.org</EMailAddress>\n</Record>\n"
                                                      "<Record>\n<EMailAddress>c&#38;d@example.org</EMailAddress>\n"
                                                      "<FirstName>&lt;e@example.org&gt;</FirstName>\n</Record>\n</Records>\n")
                                        << QStringList{"a&b@example.org", "c&d@example.org", "e@example.org"};
    }
    void xmlExports() {
        QFETCH(QByteArray, file);
        QFETCH(QStringList, addresses);
        QCOMPARE(f.Import(NewFile(file), SayTab9PMImportTaskEntry1()), EngineStatus::Finished);
        QStringList stored;
        for (const DatabaseRow& row : App().DBUserProfiles.Select("SELECT EMailAddress FROM UserProfiles ORDER BY 1"))
            stored << row.Text("EMailAddress");
        QCOMPARE(stored, addresses);
    }

    // Stored: "Keep@Example.org" (NewsLetter only, every field set) and "opt@example.org"
    // (News in state OPTOUT). The file: keep in other case with two fields, opt alone,
    // and a new address with one field.
    void tasks_data() {
        QTest::addColumn<int>("task");
        QTest::newRow("smart detection") << 1;
        QTest::newRow("records, add new only") << 2;
        QTest::newRow("records, update list") << 3;
        QTest::newRow("records, update all fields") << 4;
    }
    void tasks() {
        QFETCH(int, task);
        QVERIFY(RecordFixture::AddProfile("Keep@Example.org", "NewsLetter,OK,2024-01-01 00:00:00|"));
        QVERIFY(RecordFixture::AddProfile("opt@example.org", "News,OPTOUT,2024-01-01 00:00:00|"));
        const QString texts[] = {SayTab9PMImportTaskEntry1(), SayTab9PMImportTaskEntry2(), SayTab9PMImportTaskEntry3(),
                                 SayTab9PMImportTaskEntry4()};
        const QString file = NewFile("keep@example.org\tMr\tBob\nopt@example.org\nnew@example.org\tDr\n");
        const QString modified = SayThreads::InfoImportModifiedProfiles() + (task == 4 ? " 1" : task == 3 ? " 1" : " 0");
        // A test run first: it counts what the run will change, and changes nothing.
        const QStringList unchanged = f.Profiles();
        QCOMPARE(f.Import(file, texts[task - 1], "News", true), EngineStatus::TestRunFinished);
        QCOMPARE(f.Profiles(), unchanged);
        QVERIFY2(f.Output().contains(SayThreads::InfoImportNewProfiles() + " 1\n" + modified + "\n"), qPrintable(f.Output()));
        WImportTestRunResults::instance()->close();
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        QCOMPARE(f.Import(file, texts[task - 1]), EngineStatus::Finished);
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);

        QCOMPARE(App().DBUserProfiles.SelectValue("SELECT COUNT(*) FROM UserProfiles").toInt(), 3);
        QVERIFY(f.Profile("keep@example.org").Count() == 0);  // the stored spelling stays
        const DatabaseRow added = f.Profile("new@example.org");
        const QString stamp = added.Text("AdditionDate");
        QVERIFY2(StampWithin(stamp, before.addSecs(-1), after), qPrintable(stamp));
        QCOMPARE(added.Text("UpdateDate"), stamp);
        QCOMPARE(added.Text("SubscribedLists"), "News,OK," + stamp + "|");
        QCOMPARE(added.Text("Language"), QString("English"));
        QCOMPARE(added.Text("ProfileStatus"), QString("OK"));
        QCOMPARE(added.Int("ProfileQuality"), 100);
        if (task == 1) {
            QVERIFY(added.Value("Salutation").isNull());
            QVERIFY(added.Value("CustomField6").isNull());
        } else {
            QCOMPARE(added.Text("Salutation"), QString("Dr"));
            QVERIFY(!added.Value("FirstName").isNull());
            QCOMPARE(added.Text("FirstName"), QString());
        }

        const DatabaseRow keep = f.Profile("Keep@Example.org");
        const DatabaseRow opt = f.Profile("opt@example.org");
        const bool updates = task >= 3;
        QCOMPARE(keep.Text("UpdateDate"), updates ? stamp : QString("2024-05-06 07:08:09"));
        QCOMPARE(opt.Text("UpdateDate"), updates ? stamp : QString("2024-05-06 07:08:09"));
        QCOMPARE(keep.Text("SubscribedLists"), updates ? "NewsLetter,OK,2024-01-01 00:00:00|News,OK," + stamp + "|"
                                                       : QString("NewsLetter,OK,2024-01-01 00:00:00|"));
        QCOMPARE(opt.Text("SubscribedLists"), QString("News,OPTOUT,2024-01-01 00:00:00|"));
        QCOMPARE(keep.Text("Salutation"), task == 4 ? QString("Mr") : QString("Ms"));
        QCOMPARE(keep.Text("FirstName"), task == 4 ? QString("Bob") : QString("Ann"));
        QCOMPARE(keep.Text("LastName"), task == 4 ? QString() : QString("Lee"));
        QCOMPARE(keep.Text("CustomField6"), task == 4 ? QString() : QString("c6"));
        // A line with the address alone leaves the fields alone.
        QCOMPARE(opt.Text("FirstName"), QString("Ann"));
        QCOMPARE(opt.Text("CustomField1"), QString("c1"));
        QVERIFY2(f.Output().contains(SayThreads::InfoImportNewProfiles() + " 1\n" + modified), qPrintable(f.Output()));
    }

    void caseAndRepeats() {
        // Two spellings in one file are one entry, and the later line supplies the fields.
        const QString file = NewFile("Ann@Example.org\tMs\tAnn\nann@example.org\tMrs\tAnna\n");
        QCOMPARE(f.Import(file, SayTab9PMImportTaskEntry2(), SayProject::ImportWithoutList()), EngineStatus::Finished);
        const QStringList rows = f.Profiles();
        QCOMPARE(rows.size(), 1);
        const DatabaseRow row = f.Profile("ann@example.org");
        QCOMPARE(row.Text("FirstName"), QString("Anna"));
        QCOMPARE(row.Text("SubscribedLists"), QString());
        QVERIFY(!row.Value("SubscribedLists").isNull());
    }

    // The profile list after an import is read aside: the page's own connection never
    // reads the whole table for it (a test whether a row exists aside), and the list
    // shows the imported profiles once the read is done.
    void listAfterImportIsReadAside() {
        QByteArray bytes;
        for (int i = 0; i < 300; ++i) bytes += "reader" + QByteArray::number(i) + "@example.org\tMs\n";
        const QString file = NewFile(bytes);
        // A list still awaited from an earlier import is taken first (the profiles were
        // deleted since that read began, so the page reads them itself).
        f.window->ShowPage(2);
        f.window->ShowPage(8);
        StatementTrace trace(App().DBUserProfiles);
        QCOMPARE(f.Import(file, SayTab9PMImportTaskEntry2(), SayProject::ImportWithoutList()), EngineStatus::Finished);
        QTRY_COMPARE(f.ui().Tab3LBRecords->rowCount(), 300);
        QVERIFY(trace.Covers(App().DBUserProfiles));
        QVERIFY(RecordFixture::Column(f.ui().Tab3LBRecords, 1).contains(QStringLiteral("reader299@example.org")));
        const QStringList wholeTable = trace.statements.filter(QRegularExpression(
            QStringLiteral("^SELECT (?!EXISTS)(?!.*\\b(WHERE|LIMIT)\\b).*\\bFROM UserProfiles\\b")));
        QVERIFY2(wholeTable.isEmpty(), qPrintable(wholeTable.join(u'\n')));
    }

    void testRunAndUpToDate() {
        QVERIFY(RecordFixture::AddProfile("old@example.org", "News,OK,x|"));
        QByteArray bytes = "old@example.org\n";
        for (int i = 0; i < 150; ++i) bytes += QByteArray::number(i).rightJustified(3, '0') + "@example.org\tMs\n";
        const QStringList before = f.Profiles();
        QVERIFY(f.StartImport(NewFile(bytes), SayTab9PMImportTaskEntry3(), "News", true));
        // An export layout chosen meanwhile.
        QVERIFY(DataExchangeFixture::Choose(f.ui().Tab9PMExportFormat, "XML"));
        QVERIFY(f.WaitForEnd());
        QCOMPARE(f.Status(), EngineStatus::TestRunFinished);
        QCOMPARE(f.Profiles(), before);
        QVERIFY(f.Output().endsWith("✔ " + SayThreads::InfoImportTestRun()));
        QVERIFY(f.Output().contains(SayThreads::InfoImportTotalAddresses() + " 151\n" + SayThreads::InfoImportNewProfiles() +
                                    " 150\n" + SayThreads::InfoImportModifiedProfiles() + " 0\n"));
        const QStringList listed = WImportTestRunResults::instance()->ui().TAImportResults->toPlainText().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(listed.size(), 100);
        QCOMPARE(listed.first(), QString("● old@example.org"));
        QCOMPARE(listed.at(1), QString("● 000@example.org: Ms"));
        QVERIFY(WImportTestRunResults::instance()->isVisible());
        // The page keeps what the user chose, the export's choices too; only the test run
        // is unticked: one click on "Start import..." makes the import just tried.
        QCOMPARE(f.ui().Tab9PMImportList->currentText(), QString("News"));
        QCOMPARE(f.ui().Tab9PMImportLanguage->currentText(), QString("English"));
        QCOMPARE(f.ui().Tab9PMImportTask->currentText(), SayTab9PMImportTaskEntry3());
        QCOMPARE(f.ui().Tab9PMExportFormat->currentText(), QString("XML"));
        QVERIFY(!f.ui().Tab9CBImportTestRun->isChecked());
        QVERIFY(f.ui().Tab9BBImportStart->isEnabled());
        WImportTestRunResults::instance()->close();
        f.ui().Tab9BBImportStart->click();
        QVERIFY(f.WaitForEnd());
        QCOMPARE(f.Status(), EngineStatus::Finished);
        QCOMPARE(App().DBUserProfiles.SelectValue("SELECT COUNT(*) FROM UserProfiles").toInt(), 151);
        QCOMPARE(f.Profile("000@example.org").Text("SubscribedLists").section(u',', 0, 1), QString("News,OK"));
        QVERIFY(!WImportTestRunResults::instance()->isVisible());

        // Nothing to do: up to date, also for a test run, and no results window opens.
        const QStringList imported = f.Profiles();
        QCOMPARE(f.Import(NewFile("OLD@example.org\n"), SayTab9PMImportTaskEntry2(), "News", true), EngineStatus::AlreadyUpToDate);
        QVERIFY(f.Output().endsWith("✔ " + SayThreads::InfoImportDatabaseAlreadyUpToDate()));
        QVERIFY(!WImportTestRunResults::instance()->isVisible());
        QCOMPARE(f.Profiles(), imported);
    }

    // The platform's open dialog of the import opens on every file the import reads, the
    // program's own exports (.tsv, .xml) among them, offers each layout's type on its own,
    // and any file last.
    void fileDialogOpensOnEveryLayout() {
        f.window->ResetTabForm(MainPage::DataExchange);
        QVERIFY(DataExchangeFixture::Choose(f.ui().Tab9PMImportList, "News"));
        QVERIFY(DataExchangeFixture::Choose(f.ui().Tab9PMImportLanguage, "English"));
        QVERIFY(DataExchangeFixture::Choose(f.ui().Tab9PMImportTask, SayTab9PMImportTaskEntry1()));
        DataExchangeFiles::SetChooser({});
        QString opensOn;
        QStringList offered;
        // The dialog runs its own loop: it is read and cancelled from within it.
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible()) return;
            poll.stop();
            opensOn = dialog->selectedNameFilter();
            offered = dialog->nameFilters();
            dialog->reject();
        });
        poll.start();
        f.ui().Tab9BBImportStart->click();
        QVERIFY(f.WaitForEnd());
        QCOMPARE(f.Status(), EngineStatus::Cancelled);
        const QStringList patterns = opensOn.section(u'(', 1).chopped(1).split(u' ');
        for (const char* name : {"a.txt", "b.text", "c.tsv", "d.tdd", "e.csv", "f.xml", "G.TSV"})
            QVERIFY2(QDir::match(patterns, QString::fromLatin1(name)), qPrintable(opensOn + " " + name));
        QVERIFY2(!QDir::match(patterns, "h.db"), qPrintable(opensOn));
        for (const QString& type : {FileTypes::UnicodeText().NameFilter(), FileTypes::TabDelimitedData().NameFilter(),
                                    QString("XML Data, e-mail addresses only (*.xml)")})
            QVERIFY2(offered.contains(type), qPrintable(offered.join(" | ")));
        QCOMPARE(offered.last(), QString("All files (*)"));
    }

    // A cancellation in every phase, the writes included, leaves the profiles as they were.
    void cancellation_data() {
        QTest::addColumn<EngineStatus>("phase");
        QTest::addColumn<ImportTask>("task");
        QTest::newRow("format check") << EngineStatus::CheckingFormat << ImportTask::UpdateAllFields;
        QTest::newRow("extraction") << EngineStatus::Scanning << ImportTask::UpdateAllFields;
        QTest::newRow("comparison") << EngineStatus::Comparing << ImportTask::SmartDetection;
        QTest::newRow("writes") << EngineStatus::Importing << ImportTask::UpdateAllFields;
    }
    void cancellation() {
        QFETCH(EngineStatus, phase);
        QFETCH(ImportTask, task);
        for (int i = 0; i < 50; ++i) QVERIFY(RecordFixture::AddProfile(QString("s%1@example.org").arg(i), "News,OK,x|"));
        QByteArray bytes;
        for (int i = 0; i < 40000; ++i) bytes += "p" + QByteArray::number(i) + "@example.org\tMs\tAnn\n";
        const QString file = NewFile(bytes);
        const QStringList before = f.Profiles();
        f.Engine()->NewTask();
        DataExchangeProgress& progress = *f.Engine()->Progress;
        progress.status = EngineStatus::ChoosingImportFile;
        f.Engine()->SetImport(file, {task, QStringLiteral("News"), QStringLiteral("English"), false});
        // One piece of work per step until the phase is reached: within a step's budget a
        // fast machine checks the whole file's format, or extracts or compares it all, so
        // that a phase passes unseen between two steps.
        ImportRun::StepBudgetMs = 0;
        bool reached = StepUntil(phase);
        ImportRun::StepBudgetMs = 8;
        // In the writes, cancel once some profiles are written (inside the transaction).
        if (reached && phase == EngineStatus::Importing) reached = StepUntil(phase, 5);
        QVERIFY(reached);
        if (phase == EngineStatus::Importing) QVERIFY(progress.percent > 0);
        progress.cancellationRequested = true;
        while (f.Engine()->ImportStep()) {}
        QCOMPARE(f.Status(), EngineStatus::Cancelled);
        QCOMPARE(f.Profiles(), before);
        QVERIFY(!App().DBUserProfiles.InTransaction());
    }

    // A profile chosen on the profile page while the import's worker has the connection in
    // the engine (its flush, the journal's sync held there as a slow disk holds it) does not
    // wait for the worker: the form stays empty until the worker is through, then shows it.
    void profileChosenWhileTheImportsWorkerHoldsTheConnection() {
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("shown@example.org"), "News,OK,x|"));
        f.window->RefreshTabs({.userProfiles = true});
        auto* page = f.window->PageObject<UserProfilesPage>();
        QVERIFY(page);
        // (A read of the list aside that an earlier task's end began may still be under way.)
        QTRY_VERIFY(page->RowOfKey(QStringLiteral("shown@example.org")) >= 0);
        const int row = page->RowOfKey(QStringLiteral("shown@example.org"));
        QByteArray bytes;
        for (int i = 0; i < 400; ++i) bytes += "h" + QByteArray::number(i) + "@example.org\tMs\tAnn\n";
        const QString file = NewFile(bytes);
        f.Engine()->NewTask();
        f.Engine()->Progress->status = EngineStatus::ChoosingImportFile;
        f.Engine()->SetImport(file, {ImportTask::UpdateAllFields, QStringLiteral("News"), QStringLiteral("English"), false});
        ImportRun::RowsPerFlush = 50;
        const auto restore = qScopeGuard([] { ImportRun::RowsPerFlush = 2000; });
        QVERIFY(StepUntil(EngineStatus::Importing));
        while (!App().DBUserProfiles.InTransaction()) QVERIFY(f.Engine()->ImportStep());
        // Past the worker's own sync of the journal, into the engine's.
        HeldJournalSync::HoldNext(QFileInfo(App().DBUserProfiles.DatabaseFile()).fileName().toUtf8() + "-journal", 1);
        const QDeadlineTimer budget(TestBudget(20000));
        while (!HeldJournalSync::HeldNow() && !budget.hasExpired()) QVERIFY(f.Engine()->ImportStep());
        QVERIFY(HeldJournalSync::WaitHeld(1000));
        // The import's own steps rest meanwhile.
        QVERIFY(f.Engine()->ImportStep());
        QVERIFY(HeldJournalSync::HeldNow());

        // A show that waits for the worker ends only once this lets the sync go.
        QSemaphore shown;
        std::thread letGo([&shown] {
            if (!shown.tryAcquire(1, TestBudget(3000))) HeldJournalSync::LetGo();
        });
        (void)page->Tab3LBRecords_CellClick(f.ui().Tab3LBRecords, row, 0, 0, 0);
        const bool returnedWhileHeld = HeldJournalSync::HeldNow();
        shown.release();
        letGo.join();
        HeldJournalSync::LetGo();
        QVERIFY2(returnedWhileHeld, "the show waited for the import's worker");
        QTRY_COMPARE_WITH_TIMEOUT(f.ui().Tab3TFRecordEMail->text(), QStringLiteral("shown@example.org"), TestBudget(10000));
        while (f.Engine()->ImportStep()) {}
        QCOMPARE(f.Status(), EngineStatus::Finished);
        QCOMPARE(f.Profiles().size(), 401);
    }

    // The profiles an import writes are not looked up one by one on the window's thread as
    // it writes them (a profile with a field of megabytes took 138 ms of a processor there):
    // the list's catch-up waits for the import's end, whose read of the list aside takes
    // them all.
    void importedRowsAreLeftToTheListReadAtTheEnd() {
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("shown@example.org"), "News,OK,x|"));
        f.window->RefreshTabs({.userProfiles = true});
        auto* page = f.window->PageObject<UserProfilesPage>();
        QVERIFY(page);
        QTRY_VERIFY(page->RowOfKey(QStringLiteral("shown@example.org")) >= 0);
        Database& own = App().DBUserProfiles;
        const WindowThreadStatements lookups(own, "FROM UserProfiles WHERE rowid = ?");
        const QString file = NewFile("written@example.org\tMs\tAnn\n");
        f.Engine()->NewTask();
        f.Engine()->Progress->status = EngineStatus::ChoosingImportFile;
        f.Engine()->SetImport(file, {ImportTask::UpdateAllFields, QStringLiteral("News"), QStringLiteral("English"), false});
        // One piece of work a step: the profile stored, its transaction still open.
        ImportRun::StepBudgetMs = 0;
        const auto restore = qScopeGuard([] { ImportRun::StepBudgetMs = 8; });
        QVERIFY(StepUntil(EngineStatus::Importing));
        const QDeadlineTimer budget(TestBudget(20000));
        while (own.SelectValue("SELECT count(*) FROM UserProfiles").toInt() < 2 && !budget.hasExpired())
            QVERIFY(f.Engine()->ImportStep());
        QVERIFY(own.InTransaction());
        // The list's catch-up comes now.
        auto* catchUp = page->findChild<QTimer*>(QStringLiteral("ListCatchUp"));
        QVERIFY(catchUp);
        const int interval = catchUp->interval();
        bool fired = false;
        const QMetaObject::Connection told = connect(catchUp, &QTimer::timeout, this, [&fired] { fired = true; });
        catchUp->start(0);
        QTRY_VERIFY(fired);
        disconnect(told);
        catchUp->setInterval(interval);
        QCOMPARE(lookups.Here(), 0);
        while (f.Engine()->ImportStep()) {}
        QCOMPARE(f.Status(), EngineStatus::Finished);
        f.window->RefreshTabs({.userProfiles = true, .readAside = true});
        QTRY_COMPARE(f.ui().Tab3LBRecords->rowCount(), 2);
        QVERIFY(RecordFixture::Column(f.ui().Tab3LBRecords, 1).contains(QStringLiteral("written@example.org")));
        QCOMPARE(lookups.Here(), 0);
    }

    void refusedWrite() {
        QVERIFY(RecordFixture::AddProfile("a@example.org", "News,OK,x|"));
        QVERIFY(App().DBUserProfiles.Exec("CREATE TRIGGER RefuseAddress BEFORE INSERT ON UserProfiles "
                                          "WHEN NEW.EMailAddress = 'refused@example.org' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        const QStringList before = f.Profiles();
        QCOMPARE(f.Import(NewFile("a@example.org\tMr\nb@example.org\nrefused@example.org\nc@example.org\n"),
                          SayTab9PMImportTaskEntry4()),
                 EngineStatus::DatabaseFailure);
        QCOMPARE(f.Profiles(), before);
        QVERIFY(!App().DBUserProfiles.InTransaction());
        QCOMPARE(f.Info()->ui().STThreadInformation->text(), "✘ " + SayThreads::InfoDatabaseError());
        QCOMPARE(f.Info()->ui().STThreadStatus->text(), SayThreads::StatusFailed());
        QVERIFY(!RecordFixture::ErrorLines().isEmpty());
    }

    void unreadableFile() {
        // The file vanished after it was chosen: the run ends, never stuck choosing its file.
        const QString file = NewFile("a@example.org\n");
        QVERIFY(f.StartImport(file, SayTab9PMImportTaskEntry2()));
        QVERIFY(QFile::remove(file));  // the thread runs its first step on the next pass
        QVERIFY(f.WaitForEnd());
        QCOMPARE(f.Status(), EngineStatus::FormatMismatch);
        QVERIFY(f.Output().endsWith("✘ " + SayThreads::InfoImportFileReadError()));
        QVERIFY(f.Profiles().isEmpty());
    }

    void refusedWhileSending() {
        QTimer* sendWatch = f.window->TimerThreadSendMailing();
        BackgroundTimer::SetMode(sendWatch, BackgroundTimer::Repeating);
        BackgroundTimer::SetEnabled(sendWatch, true);
        const QPointer<WThreadInformation> earlier = f.Info();
        f.dialogs = 0;
        DialogueAnswers answers;
        answers.Queue({1});
        QVERIFY(f.StartImport(NewFile("a@example.org\n"), SayTab9PMImportTaskEntry2()));
        BackgroundTimer::SetEnabled(sendWatch, false);
        BackgroundTimer::SetMode(sendWatch, BackgroundTimer::Off);
        QCOMPARE(answers.kinds, QStringList{"one"});
        QCOMPARE(f.Info(), earlier.data());  // no activity window, no dialog, no run
        QCOMPARE(f.dialogs, 0);
        QVERIFY(!f.window->ThreadDataImport()->IsRunning());
        QVERIFY(f.Profiles().isEmpty());
    }

    // A send that starts while the file dialog is open (the main window stays usable): the
    // import, asked again once its file is chosen, is refused with the note and never runs.
    void refusedWhenASendStartedMeanwhile() {
        QTimer* sendWatch = f.window->TimerThreadSendMailing();
        const QString file = NewFile("a@example.org\n");
        f.dialogs = 0;
        DialogueAnswers answers;
        answers.Queue({1});
        f.window->ResetTabForm(MainPage::DataExchange);
        QVERIFY(f.Choose(f.ui().Tab9PMImportList, "News") && f.Choose(f.ui().Tab9PMImportLanguage, "English") &&
                f.Choose(f.ui().Tab9PMImportTask, SayTab9PMImportTaskEntry2()));
        QVERIFY(f.ui().Tab9BBImportStart->isEnabled());
        DataExchangeFiles::SetChooser([&](QWidget*, bool, const QString&, const QString&) {
            ++f.dialogs;
            BackgroundTimer::SetMode(sendWatch, BackgroundTimer::Repeating);
            BackgroundTimer::SetEnabled(sendWatch, true);
            return file;
        });
        f.ui().Tab9BBImportStart->click();
        BackgroundTimer::SetEnabled(sendWatch, false);
        BackgroundTimer::SetMode(sendWatch, BackgroundTimer::Off);
        QCOMPARE(f.dialogs, 1);
        QCOMPARE(answers.kinds, QStringList{"one"});
        QVERIFY(!f.window->ThreadDataImport()->IsRunning());
        QVERIFY(f.WaitForEnd());
        QCOMPARE(f.Status(), EngineStatus::Cancelled);
        // A refused import did not end by the user's choice: it is marked as failed.
        QCOMPARE(f.Info()->ui().STThreadStatus->text(), SayThreads::StatusFailed());
        QCOMPARE(f.Info()->ui().STThreadInformation->text(), "✘ " + SayThreads::UserRequestedCancellation());
        QVERIFY(f.Profiles().isEmpty());
    }

    void runningThenThreadGone() {
        QByteArray bytes;
        for (int i = 0; i < 40000; ++i) bytes += "p" + QByteArray::number(i) + "@example.org\tMs\tAnn\n";
        // One piece of work per step: within a step's budget a fast machine checks the
        // whole file's format, and the run is past its first phase when first looked at.
        ImportRun::StepBudgetMs = 0;
        const auto budget = qScopeGuard([] { ImportRun::StepBudgetMs = 8; });
        QVERIFY(f.StartImport(NewFile(bytes), SayTab9PMImportTaskEntry4()));
        QVERIFY(QTest::qWaitFor([this] { return f.Status() != EngineStatus::ChoosingImportFile; }, TestBudget(20000)));
        QCOMPARE(f.Status(), EngineStatus::CheckingFormat);
        // While the import runs, a complete export half enables no start button.
        QVERIFY(DataExchangeFixture::Choose(f.ui().Tab9PMExportList, SayTab9PMExportListEntry1()));
        QVERIFY(DataExchangeFixture::Choose(f.ui().Tab9PMExportLanguage, SayTab9PMExportLanguageEntry1()));
        QVERIFY(DataExchangeFixture::Choose(f.ui().Tab9PMExportStatus, SayTab9PMExportStatusEntry1()));
        QVERIFY(DataExchangeFixture::Choose(f.ui().Tab9PMExportFormat, FormatXml));
        QVERIFY(!f.ui().Tab9BBExportStart->isEnabled());
        // A run that stops without an end code still ends the task.
        f.window->ThreadDataImport()->Kill();
        QVERIFY(f.WaitForEnd());
        QCOMPARE(f.Status(), EngineStatus::DatabaseFailure);
        QCOMPARE(f.Info()->ui().STThreadInformation->text(), "✘ " + SayThreads::InfoDatabaseError());
        QCOMPARE(f.Info()->ui().BBCancelThread->text(), Say1::Close());
        QVERIFY(f.Profiles().isEmpty());
    }

    // How a task ends in its activity window. A file dialog that gave no file (or a file
    // gone before the start) is no failure: nothing changed, in a neutral colour.
    void endStates_data() {
        QTest::addColumn<bool>("exporting");
        QTest::addColumn<QByteArray>("bytes");  // null: the dialog gives no file
        QTest::addColumn<EngineStatus>("status");
        QTest::addColumn<QString>("statusLine");
        QTest::addColumn<QColor>("colour");
        const QColor green(0, 153, 114), red(255, 0, 0), grey(96, 96, 96);
        QTest::newRow("imported") << false << QByteArray("new@example.org\n") << EngineStatus::Finished
                                  << SayThreads::StatusReady() << green;
        QTest::newRow("no data") << false << QByteArray("no address here\n") << EngineStatus::NoAddressFound
                                 << SayThreads::StatusFailed() << red;
        QTest::newRow("import dialog cancelled") << false << QByteArray() << EngineStatus::Cancelled
                                                 << SayThreads::UserRequestedCancellation() << grey;
        QTest::newRow("import file gone") << false << QByteArray("") << EngineStatus::Cancelled
                                          << SayThreads::UserRequestedCancellation() << grey;
        QTest::newRow("export dialog cancelled") << true << QByteArray() << EngineStatus::Cancelled
                                                 << SayThreads::UserRequestedCancellation() << grey;
    }
    void endStates() {
        QFETCH(bool, exporting);
        QFETCH(QByteArray, bytes);
        QFETCH(EngineStatus, status);
        QFETCH(QString, statusLine);
        QFETCH(QColor, colour);
        // The start page is shown: only a successful end restarts its statistics.
        f.window->ShowPage(0);
        CooperativeThread* statistics = f.window->ThreadHomeScreenStatistics();
        QVERIFY(QTest::qWaitFor([statistics] { return !statistics->IsRunning(); }, TestBudget(10000)));
        QSignalSpy restarts(statistics, &CooperativeThread::Started);
        const bool noFile = bytes.isNull() || bytes.isEmpty();
        const QString file = bytes.isNull() ? QString() : bytes.isEmpty() ? f.home.File("gone.txt") : NewFile(bytes);
        if (exporting) {
            f.window->ResetTabForm(MainPage::DataExchange);
            QVERIFY(f.Choose(f.ui().Tab9PMExportList, SayTab9PMExportListEntry1()) &&
                    f.Choose(f.ui().Tab9PMExportLanguage, SayTab9PMExportLanguageEntry1()) &&
                    f.Choose(f.ui().Tab9PMExportStatus, SayTab9PMExportStatusEntry1()) &&
                    f.Choose(f.ui().Tab9PMExportFormat, FormatXml));
            f.AnswerDialog(file);
            f.ui().Tab9BBExportStart->click();
        } else {
            QVERIFY(f.StartImport(file, SayTab9PMImportTaskEntry1()));
        }
        QVERIFY(f.Info());
        QCOMPARE(f.Info()->windowTitle(), "Ondrelo | " + WThreadInformation::SayTitle() + WThreadInformation::SayTitleDataExchange());
        QVERIFY(f.WaitForEnd());
        QCOMPARE(f.Status(), status);
        QCOMPARE(restarts.count(), status == EngineStatus::Finished ? 1 : 0);
        f.window->ShowPage(8);
        WThreadInformation* info = f.Info();
        const bool success = status == EngineStatus::Finished;
        QCOMPARE(info->ui().STThreadStatus->text(), statusLine);
        QCOMPARE(info->ui().STThreadStatus->palette().color(QPalette::WindowText), colour);
        QCOMPARE(info->ui().PBTask->Maximum, 100);
        QCOMPARE(info->ui().PBTask->Value, success ? 100 : 0);
        QCOMPARE(info->ui().BBCancelThread->text(), Say1::Close());
        QVERIFY(info->ui().BBCancelThread->isEnabled());
        if (noFile) {
            QCOMPARE(info->ui().STThreadInformation->text(), "● " + SayThreads::InfoNoFileChosen());
            // Nothing but the end state was reported: no run began.
            const DataExchangeProgress& progress = *f.Engine()->Progress;
            QVERIFY(progress.report.isNull());
            QCOMPARE(progress.percent, 0.0);
            QVERIFY(!progress.cancellationRequested);
            QVERIFY(!f.Engine()->RunBegun());
            QVERIFY(!f.window->ThreadDataImport()->IsRunning() && !f.window->ThreadDataExport()->IsRunning());
        } else {
            QCOMPARE(info->ui().STThreadInformation->text(), f.Output());
            QVERIFY(f.Output().startsWith("● " + SayThreads::InfoImportSourceFile() + " " + QFileInfo(file).fileName() +
                                          " → "));
        }
        if (noFile) {
            // Nothing was read or written: the choices stay for another file, the start
            // button with them.
            if (exporting) {
                QCOMPARE(QStringList({f.ui().Tab9PMExportList->currentText(), f.ui().Tab9PMExportLanguage->currentText(),
                                      f.ui().Tab9PMExportStatus->currentText(), f.ui().Tab9PMExportFormat->currentText()}),
                         QStringList({SayTab9PMExportListEntry1(), SayTab9PMExportLanguageEntry1(),
                                      SayTab9PMExportStatusEntry1(), FormatXml}));
                QVERIFY(f.ui().Tab9BBExportStart->isEnabled());
            } else {
                QCOMPARE(QStringList({f.ui().Tab9PMImportList->currentText(), f.ui().Tab9PMImportLanguage->currentText(),
                                      f.ui().Tab9PMImportTask->currentText()}),
                         QStringList({QStringLiteral("News"), QStringLiteral("English"), SayTab9PMImportTaskEntry1()}));
                QVERIFY(f.ui().Tab9BBImportStart->isEnabled());
            }
        } else {
            // Every other end resets the page: both signs red, both start buttons off.
            QCOMPARE(f.ui().Tab9PMImportTask->currentIndex(), -1);
            QVERIFY(!f.ui().Tab9BBImportStart->isEnabled());
        }
    }
};

QTEST_MAIN(DataImportTest)
#include "data_import_test.moc"
