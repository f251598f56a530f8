// The export of the data exchange page on real encrypted files: the three layouts byte
// for byte, XML that reads back, the selection by list, language and status, an
// earlier file kept when nothing matched, the user cancelled or the target cannot be
// written, and an export that the import reads back into the same profiles.
#include "dataexchange/DataExchangeChoices.h"
#include "pages/DataExchangeFixture.h"
#include "texts/SayThreads.h"

#include <QXmlStreamReader>
#include <QtTest>

namespace {
using namespace DataExchangeChoices;

bool AddRaw(const QString& address, const QVariant& lists, const QString& language = QStringLiteral("English"),
            const QString& status = QStringLiteral("OK")) {
    return App().DBUserProfiles.Exec(
        "INSERT INTO UserProfiles (EMailAddress, SubscribedLists, Language, ProfileStatus, ProfileQuality, "
        "AdditionDate, UpdateDate) VALUES (?, ?, ?, ?, 100, '2024-01-01 00:00:00', '2024-01-01 00:00:00')",
        {address, lists, language, status});
}
}  // namespace

class DataExportTest : public QObject {
    Q_OBJECT
    DataExchangeFixture f;

    QString Target(const QString& name) const { return f.home.File(name); }
    void ResetProfiles() { QVERIFY(App().DBUserProfiles.Exec("DELETE FROM UserProfiles")); }
    // Two profiles in a known order: one with every field, one with NULL fields.
    void TwoProfiles() {
        ResetProfiles();
        QVERIFY(RecordFixture::AddProfile("ann@example.org", "News,OK,x|", "OK", 100, QString::fromUtf8("Änne"), "Lee"));
        QVERIFY(AddRaw("bob@example.org", "News,OK,x|"));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(f.Open());
        QVERIFY(RecordFixture::AddLanguage("English", true));
        QVERIFY(RecordFixture::AddLanguage("German"));
        for (const char* list : {"News", "DailyNews", "news", "Other"}) QVERIFY(RecordFixture::AddList(list));
        App().ConfigDetails["DatabaseBackupInterval"] = 0;
        f.window->ShowPage(8);
    }

    void layouts_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("Tab/CRLF") << FormatTabCrlf
                                  << QByteArray("ann@example.org\tMs\t\xC3\x84nne\tLee\tc1\tc2\tc3\tc4\tc5\tc6\n"
                                                "bob@example.org\t\t\t\t\t\t\t\t\t\n");
        QTest::newRow("CRLF/2CRLF") << FormatCrlf2Crlf
                                    << QByteArray("ann@example.org\nMs\n\xC3\x84nne\nLee\nc1\nc2\nc3\nc4\nc5\nc6\n\n"
                                                  "bob@example.org\n\n\n\n\n\n\n\n\n\n\n");
        QTest::newRow("XML") << FormatXml
                             << QByteArray("<Record>\n<EMailAddress>ann@example.org</EMailAddress>\n<Salutation>Ms</Salutation>\n"
                                           "<FirstName>\xC3\x84nne</FirstName>\n<LastName>Lee</LastName>\n"
                                           "<CustomField1>c1</CustomField1>\n<CustomField2>c2</CustomField2>\n"
                                           "<CustomField3>c3</CustomField3>\n<CustomField4>c4</CustomField4>\n"
                                           "<CustomField5>c5</CustomField5>\n<CustomField6>c6</CustomField6>\n</Record>\n"
                                           "<Record>\n<EMailAddress>bob@example.org</EMailAddress>\n<Salutation></Salutation>\n"
                                           "<FirstName></FirstName>\n<LastName></LastName>\n<CustomField1></CustomField1>\n"
                                           "<CustomField2></CustomField2>\n<CustomField3></CustomField3>\n"
                                           "<CustomField4></CustomField4>\n<CustomField5></CustomField5>\n"
                                           "<CustomField6></CustomField6>\n</Record>\n");
    }
    void layouts() {
        QFETCH(QString, format);
        QFETCH(QByteArray, expected);
        TwoProfiles();
        const QString target = Target("layout.txt");
        QCOMPARE(f.Export(target, SayTab9PMExportListEntry1(), SayTab9PMExportLanguageEntry1(),
                          SayTab9PMExportStatusEntry1(), format),
                 89);
        QVERIFY(f.lastDialogSaves);
        QCOMPARE(DataExchangeFixture::Read(target), expected);
        const QString L = "\n";
        QCOMPARE(f.Output(), "● " + SayThreads::InfoExportTargetFile() + " layout.txt → " +
                                 (expected.size() < 1024 ? "0." : "") +
                                 QString::number((expected.size() * 10 + 512) / 1024 % 10) + " KB" + L + L +
                                 SayThreads::InfoExportTotalProfiles() + " 2" + L + SayThreads::InfoExportFormat() + " " +
                                 format + L + L + "✔ " + SayThreads::InfoExportTaskCompleted());
        QCOMPARE(f.Info()->STThreadInformation()->text(), f.Output());
    }

    void escapedValues() {
        ResetProfiles();
        QVERIFY(RecordFixture::AddProfile("amp@example.org", "News,OK,x|", "OK", 100, "Tom & <Jerry>", "Line\tone\ntwo"));
        const QString xml = Target("escaped.xml");
        QCOMPARE(f.Export(xml, "News", SayTab9PMExportLanguageEntry1(), SayTab9PMExportStatusEntry1(), FormatXml), 89);
        QXmlStreamReader reader("<Root>" + DataExchangeFixture::Read(xml) + "</Root>");
        QMap<QString, QString> values;
        while (reader.readNextStartElement()) {
            if (reader.name() == u"Root" || reader.name() == u"Record") continue;
            const QString name = reader.name().toString();
            values.insert(name, reader.readElementText());
        }
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        QCOMPARE(values.value("FirstName"), QString("Tom & <Jerry>"));
        QCOMPARE(values.value("LastName"), QString("Line\tone\ntwo"));
        // In the line layouts a tab or line break inside a value becomes a blank.
        const QString tab = Target("escaped.txt");
        QCOMPARE(f.Export(tab, "News", SayTab9PMExportLanguageEntry1(), SayTab9PMExportStatusEntry1(), FormatTabCrlf), 89);
        QCOMPARE(DataExchangeFixture::Read(tab),
                 QByteArray("amp@example.org\tMs\tTom & <Jerry>\tLine one two\tc1\tc2\tc3\tc4\tc5\tc6\n"));
    }

    void filters_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("status");  // 1..4: the status entries
        QTest::addColumn<QStringList>("exported");
        const QString all = SayTab9PMExportListEntry1();
        const QString anyLanguage = SayTab9PMExportLanguageEntry1();
        QTest::newRow("one list, whole entries in state OK") << "News" << anyLanguage << 1
                                                             << QStringList{"a@x.org", "g@x.org", "h@x.org"};
        QTest::newRow("the longer list") << "DailyNews" << anyLanguage << 1 << QStringList{"b@x.org"};
        QTest::newRow("other letter case") << "news" << anyLanguage << 1 << QStringList{"c@x.org"};
        QTest::newRow("all lists") << all << anyLanguage << 1
                                   << QStringList{"a@x.org", "b@x.org", "c@x.org", "d@x.org", "e@x.org", "g@x.org", "h@x.org"};
        QTest::newRow("language") << all << "German" << 1 << QStringList{"g@x.org"};
        QTest::newRow("active") << "News" << anyLanguage << 2 << QStringList{"a@x.org"};
        QTest::newRow("disabled") << all << anyLanguage << 3 << QStringList{"g@x.org"};
        QTest::newRow("blocked") << "News" << "English" << 4 << QStringList{"h@x.org"};
    }
    void filters() {
        QFETCH(QString, list);
        QFETCH(QString, language);
        QFETCH(int, status);
        QFETCH(QStringList, exported);
        ResetProfiles();
        QVERIFY(AddRaw("a@x.org", "News,OK,x|"));
        QVERIFY(AddRaw("b@x.org", "DailyNews,OK,x|"));
        QVERIFY(AddRaw("c@x.org", "news,OK,x|"));
        QVERIFY(AddRaw("d@x.org", "News,OPTIN,x|Other,OPTOUT,x|"));
        QVERIFY(AddRaw("e@x.org", ""));
        QVERIFY(AddRaw("f@x.org", QVariant()));
        QVERIFY(AddRaw("g@x.org", "Other,OK,x|News,OK,y|", "German", "DISABLED"));
        QVERIFY(AddRaw("h@x.org", "News,OK,x|", "English", "BLOCKED"));
        const QString statuses[] = {SayTab9PMExportStatusEntry1(), SayTab9PMExportStatusEntry2(),
                                    SayTab9PMExportStatusEntry3(), SayTab9PMExportStatusEntry4()};
        const QString target = Target("filter.txt");
        QCOMPARE(f.Export(target, list, language, statuses[status - 1], FormatTabCrlf), 89);
        QStringList addresses;
        for (const QByteArray& line : DataExchangeFixture::Read(target).split('\n'))
            if (!line.isEmpty()) addresses << QString::fromUtf8(line.left(line.indexOf('\t')));
        addresses.sort();
        QCOMPARE(addresses, exported);
    }

    // Nothing matched, a cancellation and a target that cannot be written keep an
    // earlier file as it was and leave no new one.
    void earlierFileKept() {
        TwoProfiles();
        const QString target = Target("earlier.txt");
        QVERIFY(DataExchangeFixture::Write(target, "earlier"));
        QCOMPARE(f.Export(target, "Other", SayTab9PMExportLanguageEntry1(), SayTab9PMExportStatusEntry1(), FormatTabCrlf),
                 89);
        QCOMPARE(f.Output(), "✘ " + SayThreads::InfoExportNothingFound());
        QCOMPARE(DataExchangeFixture::Read(target), QByteArray("earlier"));

        for (int i = 0; i < 3000; ++i) QVERIFY(AddRaw(QString("p%1@example.org").arg(i), "News,OK,x|"));
        f.Engine()->NewTask();
        Dictionary& c = *f.Engine()->Communication;
        c["Status"] = 200;
        c["Tab9PMExportList"] = "News";
        c["Tab9PMExportLanguage"] = SayTab9PMExportLanguageEntry1();
        c["Tab9PMExportStatus"] = SayTab9PMExportStatusEntry1();
        c["Tab9PMExportFormat"] = FormatXml;
        f.Engine()->File = target;
        while (f.Engine()->ExportStep() && c.value("Progress").toDouble() < 10) {}
        QVERIFY(c.value("Progress").toDouble() >= 10);
        c["UserCancellationRequest"] = true;
        while (f.Engine()->ExportStep()) {}
        QCOMPARE(c.value("Status").toInt(), 99);
        QCOMPARE(DataExchangeFixture::Read(target), QByteArray("earlier"));
        QCOMPARE(QDir(f.home.Path()).entryList({"earlier.txt*"}, QDir::Files | QDir::Hidden), QStringList{"earlier.txt"});

        // A file even root cannot replace.
        const QByteArray procBefore = DataExchangeFixture::Read("/proc/version");
        QCOMPARE(f.Export("/proc/version", "News", SayTab9PMExportLanguageEntry1(), SayTab9PMExportStatusEntry1(),
                          FormatTabCrlf),
                 95);
        QCOMPARE(DataExchangeFixture::Read("/proc/version"), procBefore);
        QCOMPARE(f.Info()->STThreadInformation()->text(), "✘ " + SayThreads::InfoExportFileWritingError());
        QVERIFY(RecordFixture::ErrorLines().last().contains(
            "WMain.ThreadDataExport.Run: Serious error while writing export file... "));
        // At 95 the page keeps the choices for another attempt.
        QCOMPARE(f.ui().Tab9PMExportList->currentText(), QString("News"));
    }

    void exportImportRoundTrip() {
        TwoProfiles();
        QVERIFY(RecordFixture::AddProfile("tab@example.org", "Other,OK,x|", "OK", 100, "Zoë", "O'Neil"));
        const QString select = "SELECT EMailAddress, COALESCE(Salutation, ''), COALESCE(FirstName, ''), "
                               "COALESCE(LastName, ''), COALESCE(CustomField1, ''), COALESCE(CustomField6, '') "
                               "FROM UserProfiles ORDER BY EMailAddress";
        auto snapshot = [&] {
            QStringList rows;
            for (const DatabaseRow& row : App().DBUserProfiles.Select(select)) {
                QStringList cells;
                for (int i = 0; i < row.Count(); ++i) cells << row.Value(i).toString();
                rows << cells.join('|');
            }
            return rows;
        };
        QStringList before = snapshot();
        const QString target = Target("roundtrip.txt");
        QCOMPARE(f.Export(target, SayTab9PMExportListEntry1(), SayTab9PMExportLanguageEntry1(),
                          SayTab9PMExportStatusEntry1(), FormatTabCrlf),
                 89);
        QVERIFY(App().DBUserProfiles.Exec("UPDATE UserProfiles SET Salutation = 'x', FirstName = 'x', LastName = 'x', "
                                          "CustomField1 = 'x', CustomField6 = 'x'"));
        QCOMPARE(f.Import(target, SayTab9PMImportTaskEntry4()), 89);
        // The import drops apostrophes, as it always does.
        before.replaceInStrings("O'Neil", "ONeil");
        QCOMPARE(snapshot(), before);
    }
};

QTEST_MAIN(DataExportTest)
#include "data_export_test.moc"
