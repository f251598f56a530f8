// The export of the data exchange page on real encrypted files: the three layouts byte
// for byte, XML that reads back, the selection by list, language and status, an
// earlier file kept when nothing matched, the user cancelled or the target cannot be
// written, how its ends are told and what the page keeps, an export that the import reads
// back into the same profiles, and the activity windows of runs one after another, which
// do not pile up.
#include "dataexchange/DataExchangeChoices.h"
#include "dialogs/OwnFileNote.h"
#include "pages/DataExchangeFixture.h"
#include "pages/PageAnswers.h"
#include "platform/OwnFiles.h"
#include "settings/FileTypes.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "texts/SayThreads.h"
#include "support/ProfileRowsByHand.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QProcess>
#include <QXmlStreamReader>
#include <QtTest>
#include <functional>

namespace {
constexpr int kCancelledProfiles = 40000;  // of the export cancelled in its writes
using namespace DataExchangeChoices;

// Writes the row by SQL, leaving the salutation, names and custom fields NULL. The lists come as a
// QVariant so that a test can store NULL, which is something other than an empty text: filters()
// needs both.
bool AddRaw(const QString& address, const QVariant& lists, const QString& language = QStringLiteral("English"),
            const QString& status = QStringLiteral("OK")) {
    return ProfileRowsByHand::Exec(
        App().DBUserProfiles,
        "INSERT INTO UserProfiles (EMailAddress, SubscribedLists, Language, ProfileStatus, ProfileQuality, "
        "AdditionDate, UpdateDate) VALUES (?, ?, ?, ?, 100, '2024-01-01 00:00:00', '2024-01-01 00:00:00')",
        {address, lists, language, status});
}
// A profile in News with the nine data fields given (missing ones empty).
bool AddWithFields(const QString& address, const QStringList& fields) {
    // value(i) gives an empty string past the end of the list, so there are ten values for the ten
    // placeholders however few fields a test names. {"Ms", value, "Lee"} fills the first three and
    // leaves the custom fields empty.
    QVariantList values{address};
    for (int i = 0; i < 9; ++i) values << fields.value(i);
    return ProfileRowsByHand::Exec(
        App().DBUserProfiles,
        "INSERT INTO UserProfiles (EMailAddress, Salutation, FirstName, LastName, CustomField1, CustomField2, "
        "CustomField3, CustomField4, CustomField5, CustomField6, SubscribedLists, Language, ProfileStatus, "
        "ProfileQuality, AdditionDate, UpdateDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'News,OK,x|', 'English', "
        "'OK', 100, '2024-01-01 00:00:00', '2024-01-01 00:00:00')",
        values);
}

// The file as Python's XML parser reads it: the root's tag, then per record its ten
// element names and texts; an error text when it is no well-formed XML.
QJsonArray ParsedByPython(const QString& path, QString& error) {
    // Prints one JSON array: the root's tag first, then per record an array of [name, text] pairs.
    // ElementTree gives None for an element without text, which "or ''" turns into an empty
    // string.
    static const char* script =
        "import json, sys, xml.etree.ElementTree as ET\n"
        "root = ET.parse(sys.argv[1]).getroot()\n"
        "print(json.dumps([root.tag] + [[[e.tag, e.text or ''] for e in r] for r in root]))\n";
    QProcess python;
    // The path is an argument of its own and passes through no shell, so blanks or quotes in it
    // need no escaping.
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script), path});
    // False both when the time runs out and when the interpreter could not be started, so either
    // case ends with an error text and an empty array.
    if (!python.waitForFinished(TestBudget(30000))) {
        error = QStringLiteral("python3 did not finish");
        return {};
    }
    // A parse error makes Python write its traceback here and nothing to the standard output. The
    // caller must therefore look at the error before it reads the array.
    error = QString::fromUtf8(python.readAllStandardError()).trimmed();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}
}  // namespace

// The fixture and its databases live through all tests of the class. Tests that need a known set
// of profiles empty the table first; the languages and lists made in initTestCase() stay.
class DataExportTest : public QObject {
    Q_OBJECT
    DataExchangeFixture f;

    QString Target(const QString& name) const { return f.home.File(name); }
    // A check that fails in here returns from this helper and not from the test that called it;
    // the same holds for TwoProfiles().
    void ResetProfiles() { QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles")); }
    // Two profiles in a known order: one with every field, one with NULL fields.
    void TwoProfiles() {
        // The layouts are compared byte for byte, so the order of these two insertions matters:
        // Ann's record is expected before Bob's.
        ResetProfiles();
        QVERIFY(RecordFixture::AddProfile("ann@example.org", "News,OK,x|", "OK", 100, QString::fromUtf8("Änne"), "Lee"));
        QVERIFY(AddRaw("bob@example.org", "News,OK,x|"));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(f.Open());
        QVERIFY(RecordFixture::AddLanguage("English", true));
        QVERIFY(RecordFixture::AddLanguage("German"));
        // The labels are chosen to be mistaken for one another: "DailyNews" contains "News", and
        // "news" differs from it in letter case alone.
        for (const char* list : {"News", "DailyNews", "news", "Other"}) QVERIFY(RecordFixture::AddList(list));
        App().ConfigDetails["DatabaseBackupInterval"] = 0;
        f.window->ShowPage(8);
    }

    void layouts_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("expected");
        // A record is ten fields with nine tabs between them and one line feed, also when fields
        // are NULL: Bob's line is his address followed by nine tabs. The umlaut is spelled as its
        // two UTF-8 bytes.
        QTest::newRow("Tab/CRLF") << FormatTabCrlf
                                  << QByteArray("ann@example.org\tMs\t\xC3\x84nne\tLee\tc1\tc2\tc3\tc4\tc5\tc6\n"
                                                "bob@example.org\t\t\t\t\t\t\t\t\t\n");
        // Every value ends with a line feed and one more closes the record. Bob thus has eleven in
        // a row: one after the address, nine for empty values and one for the blank line.
        QTest::newRow("CRLF/2CRLF") << FormatCrlf2Crlf
                                    << QByteArray("ann@example.org\nMs\n\xC3\x84nne\nLee\nc1\nc2\nc3\nc4\nc5\nc6\n\n"
                                                  "bob@example.org\n\n\n\n\n\n\n\n\n\n\n");
        // Empty values keep their elements, so a record has ten of them in a fixed order whatever
        // is stored.
        QTest::newRow("XML") << FormatXml
                             << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Records>\n<Record>\n<EMailAddress>ann@example.org</EMailAddress>\n<Salutation>Ms</Salutation>\n"
                                           "<FirstName>\xC3\x84nne</FirstName>\n<LastName>Lee</LastName>\n"
                                           "<CustomField1>c1</CustomField1>\n<CustomField2>c2</CustomField2>\n"
                                           "<CustomField3>c3</CustomField3>\n<CustomField4>c4</CustomField4>\n"
                                           "<CustomField5>c5</CustomField5>\n<CustomField6>c6</CustomField6>\n</Record>\n"
                                           "<Record>\n<EMailAddress>bob@example.org</EMailAddress>\n<Salutation></Salutation>\n"
                                           "<FirstName></FirstName>\n<LastName></LastName>\n<CustomField1></CustomField1>\n"
                                           "<CustomField2></CustomField2>\n<CustomField3></CustomField3>\n"
                                           "<CustomField4></CustomField4>\n<CustomField5></CustomField5>\n"
                                           "<CustomField6></CustomField6>\n</Record>\n</Records>\n");
    }
    void layouts() {
        QFETCH(QString, format);
        QFETCH(QByteArray, expected);
        TwoProfiles();
        const QString target = Target("layout.txt");
        QCOMPARE(f.Export(target, SayTab9PMExportListEntry1(), SayTab9PMExportLanguageEntry1(),
                          SayTab9PMExportStatusEntry1(), format),
                 EngineStatus::Finished);
        // Tells that the file dialogue opened by the run was one for saving, not for opening.
        QVERIFY(f.lastDialogSaves);
        QCOMPARE(DataExchangeFixture::Read(target), expected);
        const QString L = "\n";
        // The size is rounded to a tenth of a kilobyte in whole numbers. The tab layout has 72
        // bytes: (720 + 512) / 1024 = 1, so 0.1 KB; the XML has 714, which gives 7652 / 1024 = 7
        // and 0.7 KB.
        QCOMPARE(f.Output(), "● " + SayThreads::InfoExportTargetFile() + " layout.txt → " +
                                 (expected.size() < 1024 ? "0." : "") +
                                 QString::number((expected.size() * 10 + 512) / 1024 % 10) + " KB" + L + L +
                                 SayThreads::InfoExportTotalProfiles() + " 2" + L + SayThreads::InfoExportFormat() + " " +
                                 format + L + L + "✔ " + SayThreads::InfoExportTaskCompleted());
        QCOMPARE(f.Info()->ui().STThreadInformation->text(), f.Output());
    }

    // A name typed without a suffix is written with the suffix of its layout's type, the
    // first type its save dialog offers; a name with a suffix keeps it. The import's
    // dialog lists the file of every layout under the type it opens on.
    void typedNamesGetTheLayoutsSuffix_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("firstType");  // the filter the save dialog offers first
        const QString tab = FileTypes::TabDelimitedData().NameFilter();
        const QString text = FileTypes::UnicodeText().NameFilter();
        const QString xml = FileTypes::XmlData().NameFilter();
        QTest::newRow("Tab/CRLF") << FormatTabCrlf << "exp-tab" << "exp-tab.tsv" << tab;
        QTest::newRow("CRLF/2CRLF") << FormatCrlf2Crlf << "exp-lines" << "exp-lines.txt" << text;
        QTest::newRow("XML") << FormatXml << "exp-xml" << "exp-xml.xml" << xml;
        QTest::newRow("a suffix of another type kept") << FormatTabCrlf << "exp.txt" << "exp.txt" << tab;
        // The point already typed is used for the suffix: "exp." becomes exp.xml, not exp..xml.
        QTest::newRow("a name ending with a point") << FormatXml << "exp." << "exp.xml" << xml;
    }
    void typedNamesGetTheLayoutsSuffix() {
        QFETCH(QString, format);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(QString, firstType);
        TwoProfiles();
        // A fresh folder for every row, so that its listing shows exactly what this export left: a
        // second file under the bare typed name would be noticed.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QCOMPARE(f.Export(folder.filePath(typed), SayTab9PMExportListEntry1(), SayTab9PMExportLanguageEntry1(),
                          SayTab9PMExportStatusEntry1(), format),
                 EngineStatus::Finished);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{written});
        // Filters are joined by ";;". Asking for the separator too makes sure that the first entry
        // is this type as a whole and that others follow it.
        QVERIFY2(f.lastFilter.startsWith(firstType + ";;"), qPrintable(f.lastFilter));
        // The import's open dialog lists the file under its first type, the one it opens on.
        QVERIFY(f.Import(folder.filePath(written), SayTab9PMImportTaskEntry1(), "News") != EngineStatus::Waiting);
        QVERIFY(!f.lastDialogSaves);
        const QString opensOn = f.lastFilter.section(QStringLiteral(";;"), 0, 0);
        // Cuts the patterns out of the filter: from "Name (*.tsv *.txt)" the part behind the
        // bracket is "*.tsv *.txt)", without its last character "*.tsv *.txt", and split at blanks
        // it is a list that QDir::match accepts.
        QVERIFY2(QDir::match(opensOn.section(u'(', 1).chopped(1).split(u' '), written), qPrintable(f.lastFilter));
        // An XML file gives the import its addresses alone: its entry says so.
        QVERIFY2(f.lastFilter.split(QStringLiteral(";;")).contains("XML Data, e-mail addresses only (*.xml)"),
                 qPrintable(f.lastFilter));
    }

    void escapedValues() {
        ResetProfiles();
        QVERIFY(RecordFixture::AddProfile("amp@example.org", "News,OK,x|", "OK", 100, "Tom & <Jerry>", "Line\tone\ntwo"));
        const QString xml = Target("escaped.xml");
        QCOMPARE(f.Export(xml, "News", SayTab9PMExportLanguageEntry1(), SayTab9PMExportStatusEntry1(), FormatXml), EngineStatus::Finished);
        // The loop steps into the root and the record by skipping their own start tags, then takes
        // the text of every field. It ends at the record's closing tag, which is enough for the
        // single profile stored.
        QXmlStreamReader reader(DataExchangeFixture::Read(xml));
        QMap<QString, QString> values;
        while (reader.readNextStartElement()) {
            if (reader.name() == u"Records" || reader.name() == u"Record") continue;
            const QString name = reader.name().toString();
            values.insert(name, reader.readElementText());
        }
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        QCOMPARE(values.value("FirstName"), QString("Tom & <Jerry>"));
        QCOMPARE(values.value("LastName"), QString("Line\tone\ntwo"));
        // In the line layouts a tab or line break inside a value becomes a blank.
        const QString tab = Target("escaped.txt");
        QCOMPARE(f.Export(tab, "News", SayTab9PMExportLanguageEntry1(), SayTab9PMExportStatusEntry1(), FormatTabCrlf), EngineStatus::Finished);
        // The stored last name is "Line", tab, "one", line feed, "two". Left as they are, the tab
        // would start another field and the line feed another record, and the file could not be
        // read back.
        QCOMPARE(DataExchangeFixture::Read(tab),
                 QByteArray("amp@example.org\tMs\tTom & <Jerry>\tLine one two\tc1\tc2\tc3\tc4\tc5\tc6\n"));
    }

    // Values with markup, quotes, control characters and characters beyond the BMP: the
    // file is XML 1.0 that Python parses, one root around the records, each value as
    // stored except the characters XML 1.0 cannot hold; and smart detection finds the
    // addresses in it as stored.
    void xmlThatOtherProgramsRead() {
        ResetProfiles();
        const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
        // Eight of the nine fields are given, so CustomField6 is the empty one. They hold the
        // sequence ]]>, which XML forbids in plain text, control characters, a carriage return, a
        // character that takes two QChars, two code points XML excludes, and text that looks
        // already escaped.
        QVERIFY(AddWithFields("a&b@example.org",
                              {"Mr", "Tom & <Jerry> \"quoted\" 'single' ]]>", QString::fromUtf8("bell\x01 unit\x1F esc\x1B del\x7F"),
                               "CR\rLF\nTab\tend", QString::fromUtf8("M\xC3\xBCller ") + emoji,
                               QString("x") + QChar(0xFFFE) + QChar(0xFFFF) + "y", "&amp; stays as typed", "=1+2"}));
        QVERIFY(AddWithFields("plain@example.org", {}));
        const QString xml = Target("parsed.xml");
        QCOMPARE(f.Export(xml, "News", SayTab9PMExportLanguageEntry1(), SayTab9PMExportStatusEntry1(), FormatXml), EngineStatus::Finished);
        QString error;
        const QJsonArray parsed = ParsedByPython(xml, error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The root's tag and two records.
        QCOMPARE(parsed.size(), 3);
        QCOMPARE(parsed.at(0).toString(), QString("Records"));
        const QStringList names = {"EMailAddress", "Salutation",   "FirstName",    "LastName",     "CustomField1",
                                   "CustomField2", "CustomField3", "CustomField4", "CustomField5", "CustomField6"};
        // The characters 01, 1F, 1B, FFFE and FFFF are gone, while 7F is allowed in XML 1.0 and
        // stays. The carriage return survives a parser only as a character reference, since a bare
        // one is read as a line feed. "=1+2" has no apostrophe: that belongs to the line layouts.
        const QStringList expected = {"a&b@example.org",
                                      "Mr",
                                      "Tom & <Jerry> \"quoted\" 'single' ]]>",
                                      "bell unit esc del\x7F",
                                      "CR\rLF\nTab\tend",
                                      QString::fromUtf8("M\xC3\xBCller ") + emoji,
                                      "xy",
                                      "&amp; stays as typed",
                                      "=1+2",
                                      ""};
        QStringList gotNames, gotValues;
        // Index 0 is the root's tag, so the first record is at 1. Names and texts are gathered
        // separately, so a wrong order of elements shows apart from a wrong value.
        for (const QJsonValue& element : parsed.at(1).toArray()) {
            gotNames << element.toArray().at(0).toString();
            gotValues << element.toArray().at(1).toString();
        }
        QCOMPARE(gotNames, names);
        QCOMPARE(gotValues, expected);
        QCOMPARE(parsed.at(2).toArray().at(0).toArray().at(1).toString(), QString("plain@example.org"));

        // Smart detection reads the export back into the same addresses.
        ResetProfiles();
        QCOMPARE(f.Import(xml, SayTab9PMImportTaskEntry1()), EngineStatus::Finished);
        QStringList addresses;
        for (const DatabaseRow& row : App().DBUserProfiles.Select("SELECT EMailAddress FROM UserProfiles ORDER BY 1"))
            addresses << row.Text("EMailAddress");
        QCOMPARE(addresses, (QStringList{"a&b@example.org", "plain@example.org"}));
    }

    // A value that a spreadsheet would take for a formula gets one leading apostrophe in
    // both line layouts, and the record import gives back the stored value.
    void spreadsheetFormulas_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("exportedAddress");
        QTest::addColumn<QString>("exportedValue");
        const QString a = "f@example.org";
        QTest::newRow("equals sign") << a << "=HYPERLINK(\"http://x\")" << a << "'=HYPERLINK(\"http://x\")";
        QTest::newRow("plus") << a << "+49 30 1234" << a << "'+49 30 1234";
        QTest::newRow("minus") << a << "-5+3" << a << "'-5+3";
        QTest::newRow("at sign") << a << "@SUM(A1)" << a << "'@SUM(A1)";
        // A stored apostrophe before a sign gets a second one. Otherwise "'=x" would look in the
        // file like a guarded "=x", and the import would take away a character that belongs to the
        // value.
        QTest::newRow("already behind an apostrophe") << a << "'=x" << a << "''=x";
        // Here no sign follows the apostrophe, so nothing is added and the import must not remove
        // anything either.
        QTest::newRow("apostrophe before plain text") << a << "'quoted'" << a << "'quoted'";
        QTest::newRow("sign inside") << a << "a=b" << a << "a=b";
        QTest::newRow("blank first") << a << " =x" << a << " =x";
        QTest::newRow("address with a minus first") << "-dash@example.org" << "Ann" << "'-dash@example.org" << "Ann";
        // Address and field are guarded independently of each other, and both come back without
        // the apostrophe.
        QTest::newRow("address with an equals sign first") << "=1@example.org" << "=2" << "'=1@example.org" << "'=2";
    }
    void spreadsheetFormulas() {
        QFETCH(QString, address);
        QFETCH(QString, value);
        QFETCH(QString, exportedAddress);
        QFETCH(QString, exportedValue);
        ResetProfiles();
        QVERIFY(AddWithFields(address, {"Ms", value, "Lee"}));
        const QString tab = Target("formula.tsv");
        QCOMPARE(f.Export(tab, "News", SayTab9PMExportLanguageEntry1(), SayTab9PMExportStatusEntry1(), FormatTabCrlf), EngineStatus::Finished);
        // The whole file is split at tabs. As there is one profile, position 0 is its address and
        // position 2 the first name, behind the salutation.
        const QStringList fields = QString::fromUtf8(DataExchangeFixture::Read(tab)).split('\t');
        QCOMPARE(fields.value(0), exportedAddress);
        QCOMPARE(fields.value(2), exportedValue);
        const QString lines = Target("formula.txt");
        QCOMPARE(f.Export(lines, "News", SayTab9PMExportLanguageEntry1(), SayTab9PMExportStatusEntry1(), FormatCrlf2Crlf),
                 EngineStatus::Finished);
        // The same positions hold in the other layout, where a line feed stands behind each value
        // instead of a tab.
        const QStringList lineValues = QString::fromUtf8(DataExchangeFixture::Read(lines)).split('\n');
        QCOMPARE(lineValues.value(0), exportedAddress);
        QCOMPARE(lineValues.value(2), exportedValue);

        // Overwriting the name first makes the import prove itself; with the old value still in
        // place the comparison would hold even if nothing had been imported.
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "UPDATE UserProfiles SET FirstName = 'changed'"));
        QCOMPARE(f.Import(tab, SayTab9PMImportTaskEntry4()), EngineStatus::Finished);
        const DatabaseRow row = DataExchangeFixture::Profile(address);
        QCOMPARE(row.Text("FirstName"), value);
        QCOMPARE(App().DBUserProfiles.SelectValue("SELECT COUNT(*) FROM UserProfiles").toInt(), 1);
    }

    void filters_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("status");  // 1..4: the status entries
        QTest::addColumn<QStringList>("exported");
        const QString all = SayTab9PMExportListEntry1();
        const QString anyLanguage = SayTab9PMExportLanguageEntry1();
        // Left out are b, whose list merely contains the name, c with its other letter case, and
        // d, whose entry for News is not in state OK. The profile g counts although News is its
        // second entry; status entry 1 lets its DISABLED and the BLOCKED of h through.
        QTest::newRow("one list, whole entries in state OK") << "News" << anyLanguage << 1
                                                             << QStringList{"a@x.org", "g@x.org", "h@x.org"};
        QTest::newRow("the longer list") << "DailyNews" << anyLanguage << 1 << QStringList{"b@x.org"};
        QTest::newRow("other letter case") << "news" << anyLanguage << 1 << QStringList{"c@x.org"};
        // Without a chosen list the state of an entry plays no part, so d is in, and so is e with
        // an empty text. The profile f, whose lists are NULL, is not expected.
        QTest::newRow("all lists") << all << anyLanguage << 1
                                   << QStringList{"a@x.org", "b@x.org", "c@x.org", "d@x.org", "e@x.org", "g@x.org", "h@x.org"};
        QTest::newRow("language") << all << "German" << 1 << QStringList{"g@x.org"};
        // Of the three profiles that the list alone would give, g is disabled and h blocked, which
        // leaves a.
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
        // In the order of the numbers used in the data, which count from 1; hence the minus one
        // where an entry is picked.
        const QString statuses[] = {SayTab9PMExportStatusEntry1(), SayTab9PMExportStatusEntry2(),
                                    SayTab9PMExportStatusEntry3(), SayTab9PMExportStatusEntry4()};
        const QString target = Target("filter.txt");
        QCOMPARE(f.Export(target, list, language, statuses[status - 1], FormatTabCrlf), EngineStatus::Finished);
        QStringList addresses;
        // The address is the part before the first tab. Splitting leaves an empty piece behind the
        // last line feed, which is skipped.
        for (const QByteArray& line : DataExchangeFixture::Read(target).split('\n'))
            if (!line.isEmpty()) addresses << QString::fromUtf8(line.left(line.indexOf('\t')));
        // This test asks who is exported, not in which order. The expected lists are written
        // alphabetically to match.
        addresses.sort();
        QCOMPARE(addresses, exported);
    }

    // The profiles of a selection lie far apart in the table, with long stretches of
    // others between them, before the first and after the last: each is written once, in
    // the table's order, none is left out at a stretch's edge.
    void profilesFarApart() {
        ResetProfiles();
        // Row numbers are set by hand to make the gaps: 1 and 9999 are the first and last matches,
        // 2000 and 2001 are neighbours, and 15000 is a row of another list behind them all. Four
        // of the seven belong to News.
        const QList<QPair<int, QString>> rows = {{1, "News,OK,x|"},    {2, "Other,OK,x|"},  {2000, "News,OK,x|"},
                                                 {2001, "News,OK,x|"}, {4000, "Other,OK,x|"}, {9999, "News,OK,x|"},
                                                 {15000, "Other,OK,x|"}};
        for (const auto& [rowid, lists] : rows)
            QVERIFY(ProfileRowsByHand::Exec(
                App().DBUserProfiles,
                "INSERT INTO UserProfiles (rowid, EMailAddress, SubscribedLists, Language, ProfileStatus, "
                "ProfileQuality) VALUES (?, ?, ?, 'English', 'OK', 100)",
                {rowid, QStringLiteral("p%1@x.org").arg(rowid), lists}));
        const QString target = Target("apart.txt");
        QCOMPARE(f.Export(target, "News", SayTab9PMExportLanguageEntry1(), SayTab9PMExportStatusEntry1(), FormatTabCrlf),
                 EngineStatus::Finished);
        // Not sorted here, in contrast to filters(): the order in the file is part of what is
        // checked, and a profile written twice would show as well.
        QStringList addresses;
        for (const QByteArray& line : DataExchangeFixture::Read(target).split('\n'))
            if (!line.isEmpty()) addresses << QString::fromUtf8(line.left(line.indexOf('\t')));
        QCOMPARE(addresses, (QStringList{"p1@x.org", "p2000@x.org", "p2001@x.org", "p9999@x.org"}));
        QVERIFY(f.Output().contains(SayThreads::InfoExportTotalProfiles() + " 4"));
    }

    // Nothing matched, a cancellation and a target that cannot be written keep an
    // earlier file as it was and leave no new one.
    void earlierFileKept() {
        TwoProfiles();
        const QString target = Target("earlier.txt");
        QVERIFY(DataExchangeFixture::Write(target, "earlier"));
        // Both profiles are in News alone, so "Other" matches nobody although the list exists.
        QCOMPARE(f.Export(target, "Other", SayTab9PMExportLanguageEntry1(), SayTab9PMExportStatusEntry1(), FormatTabCrlf),
                 EngineStatus::NoAddressFound);
        QCOMPARE(f.Output(), "✘ " + SayThreads::InfoExportNothingFound());
        QCOMPARE(DataExchangeFixture::Read(target), QByteArray("earlier"));

        // Enough profiles that no step writes them all: a fast machine wrote 3,000 in the
        // first step, and the cancellation came after the end.
        QVERIFY(App().DBUserProfiles.Begin());
        // All rows go in within one transaction. Committing 40,000 insertions one by one would
        // take far longer.
        for (int i = 0; i < kCancelledProfiles; ++i) QVERIFY(AddRaw(QString("p%1@example.org").arg(i), "News,OK,x|"));
        QVERIFY(App().DBUserProfiles.Commit());
        // From here the engine is driven by hand instead of through the page, so that the test
        // decides between two steps when the cancellation comes.
        f.Engine()->NewTask();
        DataExchangeProgress& progress = *f.Engine()->Progress;
        // Set by hand, because no file dialogue runs here that would bring the engine to this
        // state.
        progress.status = EngineStatus::ChoosingExportFile;
        ExportRequest request;
        request.list = QStringLiteral("News");
        request.layout = ExportLayout::Xml;
        f.Engine()->SetExport(target, request);
        // Steps until a tenth is done, or until ExportStep() says that there is no further step.
        // The check behind it makes sure that writing had really begun.
        while (f.Engine()->ExportStep() && progress.percent < 10) {}
        QVERIFY(progress.percent >= 10);
        qInfo("Cancelled at %.0f %%.", progress.percent);
        // This is a request: the engine notices it in one of its next steps, so stepping goes on
        // until it reports the end, and the status is read after that.
        progress.cancellationRequested = true;
        while (f.Engine()->ExportStep()) {}
        QCOMPARE(f.Status(), EngineStatus::Cancelled);
        QCOMPARE(DataExchangeFixture::Read(target), QByteArray("earlier"));
        // The pattern with the star, together with hidden files, would also find a half-written
        // file left beside the target under a longer name.
        QCOMPARE(QDir(f.home.Path()).entryList({"earlier.txt*"}, QDir::Files | QDir::Hidden), QStringList{"earlier.txt"});

        // A file even root cannot replace.
        const QByteArray procBefore = DataExchangeFixture::Read("/proc/version");
        QCOMPARE(f.Export("/proc/version", "News", SayTab9PMExportLanguageEntry1(), SayTab9PMExportStatusEntry1(),
                          FormatTabCrlf),
                 EngineStatus::FileWriteFailure);
        // The text of this file differs between machines, so it is compared with what was read
        // just before, not with a fixed value.
        QCOMPARE(DataExchangeFixture::Read("/proc/version"), procBefore);
        QCOMPARE(f.Info()->ui().STThreadInformation->text(), "✘ " + SayThreads::InfoExportFileWritingError());
        QVERIFY(RecordFixture::ErrorLines().last().contains(
            "WMain.ThreadDataExport.Run: Serious error while writing export file... "));
        // After a failed write the page keeps the choices for another attempt.
        QCOMPARE(f.ui().Tab9PMExportList->currentText(), QString("News"));
    }

    // How an export ends in its activity window, and what the page keeps after the window
    // is closed: one that finds nobody writes no file and is no success; a target among the
    // program's own files is refused by the note and a log line before anything is written,
    // says so (not that no file was chosen) and keeps the choices for another file.
    void endStates_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("ownFile");
        QTest::addColumn<EngineStatus>("status");
        QTest::addColumn<QString>("information");  // null: the run's report
        QTest::addColumn<bool>("choicesKept");
        // After a success the choices are cleared, and likewise when nobody matched. They remain
        // when the target was the trouble, so that another file can be chosen for the same
        // selection.
        QTest::newRow("exported") << "News" << false << EngineStatus::Finished << QString() << false;
        QTest::newRow("nobody matches") << "Other" << false << EngineStatus::NoAddressFound
                                        << "✘ " + SayThreads::InfoExportNothingFound() << false;
        QTest::newRow("target among the own files") << "News" << true << EngineStatus::FileWriteFailure
                                                    << "✘ " + SayThreads::InfoExportTargetRefused() << true;
    }
    void endStates() {
        QFETCH(QString, list);
        QFETCH(bool, ownFile);
        QFETCH(EngineStatus, status);
        QFETCH(QString, information);
        QFETCH(bool, choicesKept);
        TwoProfiles();
        // The program's own file is the very database that the export reads its profiles from, so
        // writing over it would destroy them.
        const QString target = ownFile ? f.home.File("Workspace/Databases/UserProfiles.db") : Target("ends.txt");
        // The rows share this file name. Removing it first makes its existence afterwards say
        // something about this run.
        if (!ownFile) QFile::remove(target);
        const QByteArray before = DataExchangeFixture::Read(target);
        // The log grows through all tests, so its length before the run is kept in order to look
        // at the new lines alone.
        const qsizetype errorsBefore = RecordFixture::ErrorLines().size();
        PageAnswers notes;
        if (ownFile) notes.Queue({1});
        QCOMPARE(f.Export(target, list, SayTab9PMExportLanguageEntry1(), SayTab9PMExportStatusEntry1(), FormatTabCrlf),
                 status);
        QTRY_VERIFY(notes.Done());
        // The note is expected for the own file and no other row; there the list of headlines must
        // be empty.
        QCOMPARE(notes.shown, ownFile ? QStringList{OwnFileNote::SayHeadline()} : QStringList());

        WThreadInformation* info = f.Info();
        const bool success = status == EngineStatus::Finished;
        QCOMPARE(info->ui().STThreadStatus->text(), success ? SayThreads::StatusReady() : SayThreads::StatusFailed());
        QCOMPARE(info->ui().STThreadStatus->palette().color(QPalette::WindowText),
                 success ? QColor(0, 153, 114) : QColor(255, 0, 0));
        // A null text in the data means that the window shows the run's own report, which differs
        // from run to run and is taken from the fixture.
        QCOMPARE(info->ui().STThreadInformation->text(), information.isNull() ? f.Output() : information);
        if (success) QVERIFY(f.Output().endsWith("✔ " + SayThreads::InfoExportTaskCompleted()));
        QCOMPARE(info->ui().PBTask->Value, success ? 100 : 0);
        if (ownFile) {
            QCOMPARE(DataExchangeFixture::Read(target), before);
            QCOMPARE(RecordFixture::ErrorLines().mid(errorsBefore).size(), 1);
            QVERIFY(RecordFixture::ErrorLines().constLast().endsWith("WMain: " + OwnFiles::RefusalText(target)));
            // Two profiles still counted: the refused target is not just unchanged in its bytes
            // but still answers as a database.
            QCOMPARE(App().DBUserProfiles.SelectValue("SELECT COUNT(*) FROM UserProfiles").toInt(), 2);
        } else {
            QCOMPARE(QFileInfo::exists(target), success);
        }

        // Closing the activity window leaves the page as the end left it.
        QPointer<WThreadInformation> window(info);
        info->ui().BBCancelThread->click();
        QTRY_VERIFY(window.isNull() || !window->isVisible());
        // Deletions put off with deleteLater() are carried out now, so whatever follows from them
        // has happened before the page is looked at.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QList<PopupMenu*> choices{f.ui().Tab9PMExportList, f.ui().Tab9PMExportLanguage, f.ui().Tab9PMExportStatus,
                                        f.ui().Tab9PMExportFormat};
        // An index of -1 stands for a menu without a choice. All four menus must agree: either
        // every one kept its row or none did.
        for (PopupMenu* choice : choices) QCOMPARE(choice->currentIndex() >= 0, choicesKept);
        if (choicesKept) QCOMPARE(f.ui().Tab9PMExportList->currentText(), list);
        QCOMPARE(f.ui().Tab9BBExportStart->isEnabled(), choicesKept);
    }

    void exportImportRoundTrip() {
        TwoProfiles();
        // Adds an umlaut and an apostrophe inside a name, which has to come back as it was and
        // must not be taken for an added one.
        QVERIFY(RecordFixture::AddProfile("tab@example.org", "Other,OK,x|", "OK", 100, "Zoë", "O'Neil"));
        // COALESCE makes NULL and empty text equal. The file cannot tell them apart, so Bob's NULL
        // fields may come back as either.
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
                 EngineStatus::Finished);
        // Every compared field is spoiled first. For Bob this means that the empty fields of the
        // file have to replace the "x" too, not be passed over.
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles,
                                        "UPDATE UserProfiles SET Salutation = 'x', FirstName = 'x', LastName = 'x', "
                                        "CustomField1 = 'x', CustomField6 = 'x'"));
        QCOMPARE(f.Import(target, SayTab9PMImportTaskEntry4()), EngineStatus::Finished);
        QCOMPARE(snapshot(), before);
    }

    // Exports and imports one after another, one cancelled in its file dialog: each
    // run's window takes the place of the one before, which closes once the next run
    // opens its own; only the newest shows, with its run's end.
    void activityWindowsDoNotPileUp() {
        TwoProfiles();
        const QString target = Target("one_after_another.txt");
        // Hidden windows are left out, since one that is closed but not yet deleted still counts
        // among the top-level widgets.
        const auto shown = [] {
            QList<WThreadInformation*> windows;
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* activity = qobject_cast<WThreadInformation*>(window); activity && activity->isVisible())
                    windows << activity;
            return windows;
        };
        const QString all = SayTab9PMExportListEntry1();
        const QString any = SayTab9PMExportLanguageEntry1();
        const QString every = SayTab9PMExportStatusEntry1();
        // The runs are kept as functions and start one by one in the loop below. They hold
        // references to the local texts, which live as long as the array. An empty file name plays
        // the dialogue that was cancelled.
        const struct {
            std::function<EngineStatus()> run;
            EngineStatus end;
        } runs[] = {
            {[&] { return f.Export(target, all, any, every, FormatTabCrlf); }, EngineStatus::Finished},
            {[&] { return f.Import(target, SayTab9PMImportTaskEntry4()); }, EngineStatus::Finished},
            {[&] { return f.Import(QString(), SayTab9PMImportTaskEntry4()); }, EngineStatus::Cancelled},
            {[&] { return f.Export(target, all, any, every, FormatXml); }, EngineStatus::Finished},
        };
        // With a plain pointer a new window could be taken for the old one if it got the address
        // of one already deleted; a QPointer is null by then.
        QPointer<WThreadInformation> before;
        for (const auto& run : runs) {
            QCOMPARE(run.run(), run.end);
            QVERIFY(f.Info() && f.Info() != before);
            // Waits, because the earlier window goes away through later events. Comparing whole
            // lists demands that one window shows and that it is the newest.
            QTRY_COMPARE(shown(), QList<WThreadInformation*>{f.Info()});
            QCOMPARE(f.Info()->ui().BBCancelThread->text(), Say1::Close());
            before = f.Info();
        }
    }

    // A list labelled like a fixed row of the menus is still that list: the choice is
    // the row, not its text. Runs last, as it adds the two lists.
    void labelsThatReadLikeFixedRows() {
        ResetProfiles();
        const QString all = SayTab9PMExportListEntry1();
        const QString none = SayProject::ImportWithoutList();
        QVERIFY(RecordFixture::AddList(all));
        QVERIFY(RecordFixture::AddList(none));
        QVERIFY(AddRaw("news@example.org", "News,OK,x|"));
        QVERIFY(AddRaw("labelled@example.org", all + ",OK,x|"));
        // Exports with either the list's row or the fixed row chosen and returns the bytes of the
        // file, or nothing if the run did not finish; the checks on the result then fail.
        const auto exported = [&](bool labelRow) {
            f.window->ResetTabForm(MainPage::DataExchange);
            PopupMenu* lists = f.ui().Tab9PMExportList;
            // The fixed row comes first, the label among the lists after the separator.
            int label = -1;
            // Runs to the end and keeps the last match, since row 0 has the same text. If the list
            // were missing the index would stay at -1, and the comparison of the current text
            // would catch it.
            for (int i = 0; i < lists->count(); ++i)
                if (lists->itemText(i) == all) label = i;
            // Set by index, because both rows read alike and a choice by text could not tell which
            // one is meant.
            lists->setCurrentIndex(labelRow ? label : 0);
            // The checks of Qt Test contain a plain "return;", which does not compile in a
            // function that returns a value. This inner function returns nothing, and a failed
            // check leaves it alone.
            [&] {
                QCOMPARE(lists->currentText(), all);
                QVERIFY(DataExchangeFixture::Choose(f.ui().Tab9PMExportLanguage, SayTab9PMExportLanguageEntry1()));
                QVERIFY(DataExchangeFixture::Choose(f.ui().Tab9PMExportStatus, SayTab9PMExportStatusEntry1()));
                QVERIFY(DataExchangeFixture::Choose(f.ui().Tab9PMExportFormat, FormatCrlf2Crlf));
            }();
            // Two file names, so the second export cannot be judged by what the first one wrote.
            const QString target = Target(labelRow ? "label.txt" : "all.txt");
            if (f.ExportChosen(target) != EngineStatus::Finished) return QByteArray();
            return DataExchangeFixture::Read(target);
        };
        const QByteArray onlyLabelled = exported(true);
        QVERIFY2(onlyLabelled.startsWith("labelled@example.org\n") && !onlyLabelled.contains("news@"),
                 onlyLabelled.constData());
        const QByteArray every = exported(false);
        QVERIFY2(every.contains("labelled@example.org\n") && every.contains("news@example.org\n"),
                 every.constData());

        // The import: the label comes among the lists, the fixed row last.
        const QString file = Target("subscribe.txt");
        QVERIFY(DataExchangeFixture::Write(file, "new@example.org\nother@example.org\n"));
        // Chosen by its text, which is found at the list first, as the fixed row stands last. The
        // new profile must therefore be entered in that list.
        QCOMPARE(f.Import(file, SayTab9PMImportTaskEntry2(), none), EngineStatus::Finished);
        QVERIFY(f.Profile("new@example.org").Text("SubscribedLists").startsWith(none + ",OK,"));
        // Without this the address would exist already, with the list from the first import, and
        // the empty entry expected below would prove nothing.
        ResetProfiles();
        f.window->ResetTabForm(MainPage::DataExchange);
        PopupMenu* lists = f.ui().Tab9PMImportList;
        lists->setCurrentIndex(lists->count() - 1);
        QCOMPARE(lists->currentText(), none);
        QVERIFY(DataExchangeFixture::Choose(f.ui().Tab9PMImportLanguage, QStringLiteral("English")));
        QVERIFY(DataExchangeFixture::Choose(f.ui().Tab9PMImportTask, SayTab9PMImportTaskEntry2()));
        // The answer must be ready before the click, because the click opens the file dialogue.
        f.AnswerDialog(file);
        f.ui().Tab9BBImportStart->click();
        QVERIFY(f.WaitForEnd());
        QCOMPARE(f.Status(), EngineStatus::Finished);
        QCOMPARE(f.Profile("new@example.org").Text("SubscribedLists"), QString());

        // The labels are passed as values and not put into the statement, so their wording needs
        // no quoting.
        QVERIFY(App().DBMailingLists.Exec("DELETE FROM Lists WHERE Label IN (?, ?)", {all, none}));
    }
};

// Builds the application object that the windows need and runs the private slots in the order of
// their declaration, on which the last test relies.
QTEST_MAIN(DataExportTest)
#include "data_export_test.moc"
