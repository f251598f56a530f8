/*
 * Creates the seven data files with CreateDatabase in a temporary home, reads them back through
 * the engine and compares tables, columns, indexes, sample rows and log lines with expectations
 * written out here. Tests that need the application's folders and log build a Home first, call
 * Create to get the path of a new file, then open that path with the key it was created with. Two
 * tests work on the sample texts without CreateDatabase: one inserts the language records into a
 * bare file, the other compares the texts of the settings with those of the records. Sample rows
 * are read in rowid order, so with the paired German and English samples index 0 is the German one
 * and index 1 the English one.
 */
#include "platform/BuiltinKey.h"
#include "database/Database.h"
#include "platform/DateTimes.h"
#include "platform/Localized.h"
#include "platform/Paths.h"
#include "storage/DatabaseCreation.h"
#include "storage/DatabaseSchema.h"
#include "storage/MyLog.h"
#include "storage/SampleLanguages.h"
#include "storage/SampleRecords.h"
#include "values/ValueForms.h"
#include "support/TestHome.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using ValueForms::LineEnd;

// Qt Test runs the private slots in the order they are declared, and a slot named like a test with
// _data added supplies that test's rows. All run in one process, so process-wide state that a test
// changes, such as installed translations, has to be put back before it ends.
class DatabaseCreationTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void createsEachFile_data();
    void createsEachFile();
    void archiveSamples();
    void schedulerAndSecuritySamples();
    void languageSamples();
    void defaultLanguageFollowsInterfaceWord_data();
    void defaultLanguageFollowsInterfaceWord();
    void germanInterfaceMarksGermanDefault();
    void settingsDefaultsDifferOnlyAsDocumented();
    void templateListAndProfileSamples();
    void failuresLeaveNoFileAndNoSuccessLine();
    void replacesExistingFile();
};

namespace {
// The quote, the semicolon, the space and the two bytes outside ASCII are part of the test: a key
// pasted unescaped into an SQL statement would break at the quote.
const QByteArray kKey("Individual pass'word; \xC3\xA4");

// The member home is constructed before the constructor's body runs, so the paths and the log used
// there already belong to the test's own folder. The databases folder must be made here, because
// CreateDatabase fails when the target folder is missing, as failuresLeaveNoFileAndNoSuccessLine
// shows.
struct Home {
    TestHome home;
    Home() {
        QDir().mkpath(Paths::Databases());
        MyLog::Rotate();
    }
    // Reads the log file anew at each call, so a copy taken before an operation does not show what
    // that operation wrote.
    QString Log() const { return ReadTextFile(home.File("System/AppLog.dat")); }
};

// Returns the path only when the creation succeeded, otherwise a null string, so the result can go
// straight into Open. A test that passes another key here must open the file with that same key,
// since the default is kKey.
QString Create(const QString& fileName, const QByteArray& key = kKey) {
    const QString path = DatabaseSchema::FilePath(fileName);
    return CreateDatabase(fileName, path, key) ? path : QString();
}

QStringList Columns(Database& db, const QString& table) {
    QStringList names;
    for (const auto& row : db.Select(QString("PRAGMA table_info(%1)").arg(table)))
        names << row.Text("name") + ' ' + row.Text("type");
    return names;
}

// Drops just one empty piece at the end, the one that split leaves after a final line end. A body
// of "a", line end, "b", line end gives 2 lines; with one more line end it gives 3, the last of
// them empty. Whether the final line end is there at all cannot be seen from the result, so tests
// check that separately.
QStringList LinesOf(const QString& body) {
    QStringList lines = body.split(LineEnd());
    if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
    return lines;
}
}  // namespace

// One row per data file. The columns are listed in table order and the indexes in name order,
// because createsEachFile compares both lists as they stand.
void DatabaseCreationTest::createsEachFile_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QVariantMap>("tables");  // table -> "Column TYPE" list in order
    QTest::addColumn<QStringList>("indexes");
    QTest::addColumn<QVariantMap>("rows");  // table -> row count

    // Takes the list by value, so the appended type changes only the copy: "Label" becomes "Label
    // VARCHAR".
    const auto vc = [](QStringList names) {
        for (QString& n : names) n += " VARCHAR";
        return names;
    };
    QStringList profiles = vc({"EMailAddress", "Salutation", "FirstName", "LastName", "CustomField1", "CustomField2",
                               "CustomField3", "CustomField4", "CustomField5", "CustomField6", "SubscribedLists",
                               "Language", "ProfileStatus"});
    // Columns of other types are appended after the text columns because the table has them in
    // that place; a new column must be put here where the schema has it.
    profiles << "ProfileQuality INTEGER" << "AdditionDate TIMESTAMP" << "UpdateDate TIMESTAMP";
    const QStringList marks{"Mailing VARCHAR", "Run VARCHAR", "FirstPosition INTEGER", "LastPosition INTEGER"};
    // The record of changed profiles holds the two samples' insertions.
    const QStringList changes{"Serial INTEGER", "Profile INTEGER"};
    // No hold of that record outlives the write that held it.
    const QStringList held{"Held INTEGER"};
    // The index names follow SQLite's byte order, in which capitals come before small letters:
    // ProfileAddressNoCase stands before ProfileAddressNonAscii because 'C' sorts before 'n'.
    QTest::newRow("UserProfiles") << "UserProfiles.db"
                                  << QVariantMap{{"UserProfiles", profiles}, {"SendQualityMarks", marks},
                                                 {"ProfileChanges", changes}, {"ProfileChangesHeld", held}}
                                  << QStringList{"Index1", "Index2", "ProfileAddressNoCase", "ProfileAddressNonAscii"}
                                  << QVariantMap{{"UserProfiles", 2}, {"SendQualityMarks", 0}, {"ProfileChanges", 2},
                                                 {"ProfileChangesHeld", 0}};

    QStringList lists = vc({"Label", "Description", "InternalList", "SendWelcomeMail", "SendGoodbyeMail",
                            "RequireOptOut"});
    lists << "AdditionDate TIMESTAMP" << "UpdateDate TIMESTAMP";
    QTest::newRow("MailingLists") << "MailingLists.db" << QVariantMap{{"Lists", lists}} << QStringList{}
                                  << QVariantMap{{"Lists", 2}};

    QStringList languages =
        vc({"Label", "OptInSubject", "OptInMessageBody", "WelcomeSubject", "WelcomeMessageBody", "ProfileDataSubject",
            "ProfileDataMessageBody", "OptOutSubject", "OptOutMessageBody", "GoodbyeSubject", "GoodbyeMessageBody",
            "SystemSubject", "SystemMessageBody", "NoProfileFoundMessage", "ProfileAccessDisabledMessage",
            "NoMatchingMailingListMessage", "IllogicalActionMessage", "DefaultLanguage"});
    languages << "AdditionDate TIMESTAMP" << "UpdateDate TIMESTAMP";
    QTest::newRow("MailingLanguages") << "MailingLanguages.db" << QVariantMap{{"Languages", languages}}
                                      << QStringList{} << QVariantMap{{"Languages", 2}};

    QStringList templates = vc({"Label", "Subject", "MessageBodyText", "MessageBodyHTML"});
    templates << "Attachments BLOB" << "AdditionDate TIMESTAMP" << "UpdateDate TIMESTAMP";
    QTest::newRow("MailingTemplates") << "MailingTemplates.db" << QVariantMap{{"Templates", templates}}
                                      << QStringList{} << QVariantMap{{"Templates", 2}};

    QStringList mailings = vc({"Identifier", "TimeCode", "Subject", "MessageBodyText", "MessageBodyHTML",
                               "TargetList", "Language"});
    mailings << "Attachments BLOB" << "AdditionDate TIMESTAMP" << "UpdateDate TIMESTAMP";
    const QStringList statistics{"Identifier VARCHAR", "LastSelfServiceExecutionDate TIMESTAMP",
                                 "LastScheduledMailingsExecutionDate TIMESTAMP"};
    // A new scheduler file has no mailings but already holds one Statistics row, the "Main" record
    // that schedulerAndSecuritySamples reads.
    QTest::newRow("Scheduler") << "Scheduler.db" << QVariantMap{{"Mailings", mailings}, {"Statistics", statistics}}
                               << QStringList{} << QVariantMap{{"Mailings", 0}, {"Statistics", 1}};

    QStringList archive = vc({"Identifier", "Subject", "MessageBodyText", "MessageBodyHTML"});
    // Attachments lies between two groups of text columns, so the list is put together in pieces:
    // 4 text columns, the BLOB, 9 text columns and the date, 15 in all. The mail counts are text
    // columns too, which is why archiveSamples compares them with "1" as a string.
    archive << "Attachments BLOB"
            << vc({"TargetList", "Language", "MailsTotal", "MailsSent", "MailingOrigin", "MailingStatus",
                   "RecipientsPending", "RecipientsSuccess", "RecipientsFailed"})
            << "AdditionDate TIMESTAMP";
    QStringList extras = vc({"IDTag", "MailingIDTag", "Recipient", "CouponCode"});
    extras << "AdditionDate TIMESTAMP";
    const QStringList commands{"Identifier VARCHAR", "RawMessage VARCHAR", "AdditionDate TIMESTAMP"};
    const QStringList handled{"Mailbox VARCHAR", "UniqueId VARCHAR", "HandledDate TIMESTAMP"};
    const QStringList notSent{"MailingIDTag VARCHAR", "Recipient VARCHAR", "Reason VARCHAR", "AdditionDate TIMESTAMP"};
    const QStringList refused{"MailingIDTag VARCHAR", "Recipient VARCHAR", "Reply VARCHAR", "AdditionDate TIMESTAMP"};
    const QStringList interrupted{"MailingIDTag VARCHAR", "RecipientsFailedUnreached VARCHAR", "AdditionDate TIMESTAMP"};
    // Only Archive and Extras get sample rows; the other five tables must exist and be empty in a
    // new file.
    QTest::newRow("MailArchive") << "MailArchive.db"
                                 << QVariantMap{{"Archive", archive}, {"Extras", extras}, {"CommandMails", commands},
                                                {"HandledMails", handled}, {"RecipientsNotSent", notSent},
                                                {"RecipientsRefused", refused}, {"InterruptedSends", interrupted}}
                                 << QStringList{"ArchiveStatusDate", "ExtrasMailing", "Index1"}
                                 << QVariantMap{{"Archive", 2}, {"Extras", 2}, {"CommandMails", 0}, {"HandledMails", 0},
                                                {"RecipientsNotSent", 0}, {"RecipientsRefused", 0},
                                                {"InterruptedSends", 0}};

    QTest::newRow("Security") << "Security.db"
                              << QVariantMap{{"Security", QStringList{"Identifier VARCHAR", "Contents VARCHAR"}}}
                              << QStringList{} << QVariantMap{{"Security", 1}};
}

void DatabaseCreationTest::createsEachFile() {
    QFETCH(QString, fileName);
    QFETCH(QVariantMap, tables);
    QFETCH(QStringList, indexes);
    QFETCH(QVariantMap, rows);
    // A new home for each data row: the checks for a single file in the folder and a single
    // success line in the log hold only because no earlier row's file or log is there.
    Home home;
    const QString path = Create(fileName);
    QVERIFY(!path.isEmpty());
    QVERIFY(QFile::exists(path));
    // The whole folder is compared, not just the expected name, so any other file left beside the
    // new one fails the test.
    QCOMPARE(QDir(Paths::Databases()).entryList(QDir::Files), QStringList{fileName});  // no temporary left

    // Only the key opens it.
    Database db;
    // The wrong keys are tried first and on the same object, so this also shows that a refused
    // Open leaves the Database usable for the right key.
    QVERIFY(!db.Open(path, BuiltinKey()));
    QVERIFY(!db.Open(path, QByteArray()));
    QVERIFY(db.Open(path, kKey));

    QStringList tableNames;
    // The engine's own tables (the serials of an AUTOINCREMENT) aside.
    for (const auto& row :
         db.Select("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name"))
        tableNames << row.Text("name");
    // Table names are compared as full sorted lists, so a table too many fails the test just as a
    // missing one does.
    QStringList expectedTables = tables.keys();
    expectedTables.sort();
    QCOMPARE(tableNames, expectedTables);
    for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
        QCOMPARE(Columns(db, it.key()), it.value().toStringList());
        // A table without an entry in rows is expected to be empty, because the missing value
        // converts to 0.
        QCOMPARE(db.SelectValue(QString("SELECT count(*) FROM %1").arg(it.key())).toInt(), rows.value(it.key()).toInt());
    }
    // Indexes that SQLite makes itself for UNIQUE or PRIMARY KEY constraints have no SQL text in
    // sqlite_master; the condition on sql leaves them out, so only those created by a statement
    // are compared.
    QStringList indexNames;
    for (const auto& row :
         db.Select("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name"))
        indexNames << row.Text("name");
    QCOMPARE(indexNames, indexes);

    const QString log = home.Log();
    // The count finds a second success line at whatever level it was logged; the next check then
    // fixes the level and that the line ends right after the message.
    QCOMPARE(log.count(fileName + " successfully created."), 1);
    QVERIFY(log.contains(" | Info | " + fileName + " successfully created.\n"));
}

void DatabaseCreationTest::archiveSamples() {
    Home home;
    Database db;
    QVERIFY(db.Open(Create("MailArchive.db"), kKey));
    const auto archive = db.Select("SELECT * FROM Archive ORDER BY rowid");
    const auto extras = db.Select("SELECT * FROM Extras ORDER BY rowid");
    QCOMPARE(archive.size(), 2);
    QCOMPARE(extras.size(), 2);
    // A set drops duplicates, so its size is 4 only if all four identifiers differ, across both
    // tables as well as within each.
    const QSet<QString> ids{archive[0].Text("Identifier"), archive[1].Text("Identifier"), extras[0].Text("IDTag"),
                            extras[1].Text("IDTag")};
    QCOMPARE(ids.size(), 4);
    // An identifier is a date and time, " ... " and at least nine digits, for example "2024-01-02
    // 03:04:05 ... 123456789". Identifiers made within the same second can differ only in those
    // digits.
    const QRegularExpression idForm("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2} \\.\\.\\. \\d{8}\\d+$");
    for (const QString& id : ids) QVERIFY2(idForm.match(id).hasMatch(), qPrintable(id));

    const QStringList languages{"deutsch", "english"};
    const QStringList recipients{SampleRecords::SampleAddressGerman(), SampleRecords::SampleAddressEnglish()};
    // The placeholder is stored unfilled; the sample holds the subject as written, not as a
    // recipient would see it.
    const QStringList subjects{"<.ListLabel>: Ausgabe 1 :-)", "<.ListLabel>: Issue 1 :-)"};
    for (int i = 0; i < 2; ++i) {
        const auto& a = archive[i];
        QCOMPARE(a.Text("Subject"), subjects[i]);
        QCOMPARE(a.Text("Attachments"), QString("None"));
        QCOMPARE(a.Text("TargetList"), QString("Newsletter"));
        QCOMPARE(a.Text("Language"), languages[i]);
        QCOMPARE(a.Text("MailsTotal"), QString("1"));
        QCOMPARE(a.Text("MailsSent"), QString("1"));
        QCOMPARE(a.Text("MailingOrigin"), QString("USER"));
        QCOMPARE(a.Text("MailingStatus"), QString("OK"));
        QCOMPARE(a.Value("RecipientsPending"), QVariant(QString()));
        // The separator follows every address, also a single one, so one recipient reads as the
        // address and "|".
        QCOMPARE(a.Text("RecipientsSuccess"), recipients[i] + "|");
        QCOMPARE(a.Value("RecipientsFailed"), QVariant(QString()));
        // Both records must carry the very same moment; reading the clock once per record could
        // give two different seconds.
        QCOMPARE(a.Text("AdditionDate"), archive[0].Text("AdditionDate"));
        QVERIFY(ParseSqlDateTime(a.Text("AdditionDate")).isValid());
        // An extras row points to its mailing through MailingIDTag, which holds the archive row's
        // Identifier; its own IDTag is a separate value, as the set of four above requires.
        QCOMPARE(extras[i].Text("MailingIDTag"), a.Text("Identifier"));
        QCOMPARE(extras[i].Text("Recipient"), recipients[i]);
        QCOMPARE(extras[i].Text("CouponCode"), QString("9572"));
        // Unlike the archive rows, the sample extras carry no date: the column exists but is null.
        QVERIFY(extras[i].Value("AdditionDate").isNull());
    }
    const QString rule(90, '_');
    const QStringList germanText = LinesOf(archive[0].Text("MessageBodyText"));
    const QStringList englishText = LinesOf(archive[1].Text("MessageBodyText"));
    QCOMPARE(germanText.size(), 17);
    QCOMPARE(englishText.size(), 17);
    // LinesOf gives 17 lines with or without a final line end, so the end of the body is checked
    // on the raw text: one line end directly after the placeholder's closing bracket, and no blank
    // line behind it.
    QVERIFY(archive[0].Text("MessageBodyText").endsWith(">" + LineEnd()));
    QVERIFY(!archive[0].Text("MessageBodyText").endsWith(LineEnd() + LineEnd()));
    QCOMPARE(germanText[16], QString("<.RemoveFromListLink>"));
    QCOMPARE(germanText[1], rule);
    QCOMPARE(germanText[5], QString("   * Ab jetzt bleiben Sie immer auf dem Laufenden !"));
    QCOMPARE(germanText[12], "Dabei setzen wir für die technische Verwaltung der Mailingliste und den Versand des "
                             "Newsletters auf die Software 'Ondrelo' aus dem Hause Velmora (Infos unter " +
                                 SampleRecords::WebSiteName() + ").");
    QCOMPARE(englishText[10], QString("Starting with this issue, you'll receive latest business news and ongoing "
                                      "developments once per week by e-mail."));
    const QStringList germanHtml = LinesOf(archive[0].Text("MessageBodyHTML"));
    const QStringList englishHtml = LinesOf(archive[1].Text("MessageBodyHTML"));
    // The HTML bodies differ by one line between the languages, unlike the plain texts with 17
    // each, so a line index found in one does not carry over to the other.
    QCOMPARE(germanHtml.size(), 27);
    QCOMPARE(englishHtml.size(), 26);
    QCOMPARE(germanHtml[3], QString("<meta charset=\"UTF-8\">"));
    QCOMPARE(germanHtml[8], rule + "<br><br>");
    QCOMPARE(germanHtml[26], QString("</html>"));
    // The placeholder stands twice in this line, as the link's target and as its visible text, and
    // both must remain in the stored body.
    QCOMPARE(germanHtml[24], QString("<a href = \"<.RemoveFromListLink>\"><.RemoveFromListLink></a><br><br>"));
    QCOMPARE(englishHtml[19], "Velmora to send our newsletters (visit <a href='" + SampleRecords::WebSiteAddress() +
                                  "' target='_blank'>" + SampleRecords::WebSiteName() +
                                  "</a> for more details and vendor information).<br>");
    QVERIFY(SampleRecords::WebSiteAddress().contains(SampleRecords::WebSiteName()));
    QVERIFY(archive[0].Text("MessageBodyHTML").endsWith("</html>" + LineEnd()));
}

void DatabaseCreationTest::schedulerAndSecuritySamples() {
    Home home;
    Database scheduler;
    QVERIFY(scheduler.Open(Create("Scheduler.db"), kKey));
    const auto stats = scheduler.Select("SELECT * FROM Statistics");
    QCOMPARE(stats.size(), 1);
    QCOMPARE(stats[0].Text("Identifier"), QString("Main"));
    // Both dates start with the text that stands for "never" rather than null, so they can be read
    // like any other stored date.
    QCOMPARE(stats[0].Text("LastSelfServiceExecutionDate"), NeverDateTimeText());
    QCOMPARE(stats[0].Text("LastScheduledMailingsExecutionDate"), NeverDateTimeText());
    Database security;
    // The key is named twice because Create would otherwise use kKey, and the file would then not
    // open with the built-in key.
    QVERIFY(security.Open(Create("Security.db", BuiltinKey()), BuiltinKey()));
    const auto rows = security.Select("SELECT * FROM Security");
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].Text("Identifier"), QString("Main"));
    QCOMPARE(rows[0].Text("Contents"), QString("2000-01-01"));
}

void DatabaseCreationTest::languageSamples() {
    Home home;
    Database db;
    QVERIFY(db.Open(Create("MailingLanguages.db"), kKey));
    const auto rows = db.Select("SELECT * FROM Languages ORDER BY rowid");
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].Text("Label"), QString("deutsch"));
    QCOMPARE(rows[1].Text("Label"), QString("english"));
    // Under the English interface the English record is the default language.
    QCOMPARE(rows[0].Text("DefaultLanguage"), QString("FALSE"));
    QCOMPARE(rows[1].Text("DefaultLanguage"), QString("TRUE"));
    // Within a record both dates agree, and the next check ties the second record to the first, so
    // one moment serves the whole creation.
    QCOMPARE(rows[0].Text("AdditionDate"), rows[0].Text("UpdateDate"));
    QCOMPARE(rows[1].Text("AdditionDate"), rows[0].Text("AdditionDate"));

    const QStringList bodies{"OptInMessageBody",   "WelcomeMessageBody", "ProfileDataMessageBody",
                             "OptOutMessageBody", "GoodbyeMessageBody", "SystemMessageBody"};
    // Paired with bodies by position: the opt-in body has 14 lines, the profile data body 4. A
    // body added above needs its count at the same place here.
    const QList<int> counts{14, 12, 4, 12, 7, 7};
    for (int b = 0; b < bodies.size(); ++b) {
        const QStringList de = LinesOf(rows[0].Text(bodies[b]));
        const QStringList en = LinesOf(rows[1].Text(bodies[b]));
        QCOMPARE(de.size(), counts[b]);
        QCOMPARE(en.size(), counts[b]);
        // QCOMPARE leaves the function when it fails, so both lists are known to have the same
        // length here and en[i] stays in range.
        for (int i = 0; i < de.size(); ++i) {
            // Same structure: empty and placeholder lines at the same places.
            QCOMPARE(de[i].isEmpty(), en[i].isEmpty());
            // Only a line that begins with a placeholder must be the same in both languages;
            // placeholders inside a sentence are not compared, since the text around them is
            // translated.
            if (de[i].startsWith("<.")) QCOMPARE(en[i], de[i]);
        }
        for (const auto& row : rows) {
            QVERIFY(row.Text(bodies[b]).endsWith(LineEnd()));
            QVERIFY(!row.Text(bodies[b]).startsWith(LineEnd()));
        }
    }
    // With two line ends after the placeholder, LinesOf drops one and keeps an empty last line, so
    // the 4 lines counted above are two lines, the placeholder and that empty one.
    QVERIFY(rows[1].Text("ProfileDataMessageBody").endsWith("<.BasicProfileText>" + LineEnd() + LineEnd()));
    QCOMPARE(LinesOf(rows[1].Text("SystemMessageBody"))[6], QString("     E-mail address: <.AdminEMailAddress>"));
    QCOMPARE(LinesOf(rows[0].Text("SystemMessageBody"))[5],
             QString("Bitte senden Sie Ihr Anliegen direkt an den System-Administrator..."));
    QCOMPARE(LinesOf(rows[1].Text("OptInMessageBody"))[5],
             QString("Alternatively, you may send an e-mail to <.SystemMailAccountAddress> and put this text into "
                     "its subject line:"));
    // The comparison is exact, so the old spelling and the space before the exclamation mark
    // belong to the expected text; changing them in the samples alone fails here.
    QCOMPARE(LinesOf(rows[0].Text("WelcomeMessageBody"))[0],
             QString("Vielen Dank, daß Sie diese Mailingliste abonniert haben !"));
    QCOMPARE(rows[0].Text("OptInSubject"),
             QString("<.ListLabel>: Bitte bestätigen Sie Ihr Abonnement dieser Mailingliste !"));
    QCOMPARE(rows[1].Text("IllogicalActionMessage"),
             QString("The requested command cannot be executed in this context or was not recognized."));
}

void DatabaseCreationTest::defaultLanguageFollowsInterfaceWord_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    QTest::newRow("deutsch") << "deutsch" << "TRUE" << "FALSE";
    QTest::newRow("english") << "english" << "FALSE" << "TRUE";
    // A word that matches neither record leaves both at FALSE: no language steps in as a default.
    QTest::newRow("other") << "français" << "FALSE" << "FALSE";
}

void DatabaseCreationTest::defaultLanguageFollowsInterfaceWord() {
    QFETCH(QString, word);
    QFETCH(QString, german);
    QFETCH(QString, english);
    QTemporaryDir dir;
    Database db;
    QVERIFY(db.Open(dir.filePath("l.db"), kKey, true));
    // Only the first schema statement is run, so it has to be the one that creates Languages; the
    // insertion and the queries below need that table. Working without CreateDatabase lets the
    // test hand the interface word to Insert directly.
    QVERIFY(db.Exec(DatabaseSchema::Find("MailingLanguages.db")->statements.first(), {}));
    QVERIFY(SampleLanguages::Insert(db, "2020-02-02 02:02:02", word));
    QCOMPARE(db.SelectValue("SELECT DefaultLanguage FROM Languages WHERE Label = 'deutsch'").toString(), german);
    QCOMPARE(db.SelectValue("SELECT DefaultLanguage FROM Languages WHERE Label = 'english'").toString(), english);
}

void DatabaseCreationTest::germanInterfaceMarksGermanDefault() {
    Home home;
    QVERIFY(InstallTranslations("de") > 0);
    const QString path = Create("MailingLanguages.db");
    // Removed before the next check, because a failing QVERIFY returns at once and would leave the
    // German interface installed for the tests after this one. The result of Create is therefore
    // judged only afterwards, by opening the file.
    RemoveTranslations();
    Database db;
    QVERIFY(db.Open(path, kKey));
    QCOMPARE(db.SelectValue("SELECT Label FROM Languages WHERE DefaultLanguage = 'TRUE'").toString(),
             QString("deutsch"));
    // Data words stay as they are whatever the interface language.
    QCOMPARE(db.SelectValue("SELECT count(*) FROM Languages WHERE DefaultLanguage = 'FALSE'").toInt(), 1);
}

void DatabaseCreationTest::settingsDefaultsDifferOnlyAsDocumented() {
    // An unknown word gives an empty map, not the texts of another language.
    QVERIFY(SampleLanguages::LanguageDefaultTexts("français").isEmpty());
    for (const QString word : {"deutsch", "english"}) {
        const QVariantMap defaults = SampleLanguages::LanguageDefaultTexts(word);
        QCOMPARE(defaults.size(), 16);
        QMap<QString, QString> record;
        for (const auto& [column, text] : SampleLanguages::RecordTexts(word)) record.insert(column, text);
        int equal = 0;
        // Counts the defaults whose text occurs somewhere in the record, whatever its column. Of
        // the 16 defaults 14 must match; the two left over are the opt-in and the system body,
        // which are derived from the record below.
        for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
            if (record.values().contains(it.value().toString())) ++equal;
        QCOMPARE(equal, 14);
        QStringList optIn = LinesOf(record.value("OptInMessageBody"));
        optIn.remove(8, 2);
        if (word == "deutsch") optIn[0].chop(1);
        QCOMPARE(defaults.value("LanguageDefaultOptInMessageBody").toString(), ValueForms::JoinLines(optIn));
        QStringList system = LinesOf(record.value("SystemMessageBody"));
        // Makes sure that the line about to be removed is the blank one; if the record gained a
        // line before it, the removal would otherwise drop text.
        QVERIFY(system[4].isEmpty());
        system.removeAt(4);
        QCOMPARE(defaults.value("LanguageDefaultSystemMessageBody").toString(), ValueForms::JoinLines(system));
    }
    // The loop above builds its expected text by cutting off a character without saying which;
    // this fixes the outcome, a first line that ends with the placeholder itself.
    QVERIFY(LinesOf(SampleLanguages::LanguageDefaultTexts("deutsch").value("LanguageDefaultOptInMessageBody").toString())
                .first()
                .endsWith("<.ListLabel>"));
}

void DatabaseCreationTest::templateListAndProfileSamples() {
    Home home;
    Database templates, lists, profiles;
    QVERIFY(templates.Open(Create("MailingTemplates.db"), kKey));
    QVERIFY(lists.Open(Create("MailingLists.db"), kKey));
    QVERIFY(profiles.Open(Create("UserProfiles.db"), kKey));

    const auto t = templates.Select("SELECT * FROM Templates ORDER BY rowid");
    QCOMPARE(t.size(), 2);
    QCOMPARE(t[0].Text("Label"), QString("NewsletterDE"));
    QCOMPARE(t[1].Text("Label"), QString("NewsletterEN"));
    for (const auto& row : t) {
        QCOMPARE(row.Value("MessageBodyHTML"), QVariant(QString()));
        QCOMPARE(row.Text("Attachments"), QString("None"));
        QCOMPARE(row.Text("AdditionDate"), row.Text("UpdateDate"));
        const QStringList lines = LinesOf(row.Text("MessageBodyText"));
        // Same number of lines as the archived sample mails, with the same placeholder as the last
        // one.
        QCOMPARE(lines.size(), 17);
        QCOMPARE(lines.last(), QString("<.RemoveFromListLink>"));
        QVERIFY(!row.Text("MessageBodyText").endsWith(LineEnd() + LineEnd()));
    }
    const QStringList de = LinesOf(t[0].Text("MessageBodyText"));
    QCOMPARE(de[5], QString("   * Überschrift 1"));
    QCOMPARE(de[12], QString("Fließtext"));
    QCOMPARE(de[13], QString(90, '_'));

    const auto l = lists.Select("SELECT * FROM Lists ORDER BY rowid");
    QCOMPARE(l.size(), 2);
    QCOMPARE(l[0].Text("Label"), QString("Newsletter"));
    QCOMPARE(l[0].Text("Description"), QString("Monatlicher Newsletter für Kunden und Geschäftspartner."));
    // The flags are stored as words and compared as one list, in the order in which the columns
    // are read here. The second list has every flag the other way round from the first.
    QCOMPARE(QStringList({l[0].Text("InternalList"), l[0].Text("SendWelcomeMail"), l[0].Text("SendGoodbyeMail"),
                          l[0].Text("RequireOptOut")}),
             QStringList({"FALSE", "TRUE", "TRUE", "TRUE"}));
    QCOMPARE(l[1].Text("Label"), QString("Employees"));
    QCOMPARE(QStringList({l[1].Text("InternalList"), l[1].Text("SendWelcomeMail"), l[1].Text("SendGoodbyeMail"),
                          l[1].Text("RequireOptOut")}),
             QStringList({"TRUE", "FALSE", "FALSE", "FALSE"}));

    const auto p = profiles.Select("SELECT * FROM UserProfiles ORDER BY rowid");
    QCOMPARE(p.size(), 2);
    // The first profile's date is the expected value for both profiles, and also for the dates
    // written inside their subscriptions.
    const QString moment = p[0].Text("AdditionDate");
    QVERIFY(ParseSqlDateTime(moment).isValid());
    QCOMPARE(p[0].Text("EMailAddress"), SampleRecords::SampleAddressGerman());
    QCOMPARE(p[1].Text("EMailAddress"), SampleRecords::SampleAddressEnglish());
    QVERIFY(ValueForms::IsValidEMailAddress(p[0].Text("EMailAddress")));
    // Each subscription is a list label, a state and a date joined by commas and closed by "|",
    // the last one included. The labels are those of the two sample lists checked above, so a
    // label renamed in one file must be renamed in the other.
    QCOMPARE(p[0].Text("SubscribedLists"), "Newsletter,OPTIN," + moment + "|Employees,OK," + moment + "|");
    QCOMPARE(p[1].Text("SubscribedLists"), "Newsletter,OK," + moment + "|");
    QCOMPARE(p[0].Text("Salutation") + p[0].Text("FirstName") + p[0].Text("LastName"), QString("HerrMaxMustermann"));
    QCOMPARE(p[1].Text("Salutation") + p[1].Text("FirstName") + p[1].Text("LastName"), QString("Mr.JohnSmith"));
    for (const auto& row : p) {
        // The column is an INTEGER, so the value is compared as a 64-bit number and not as text.
        QCOMPARE(row.Value("ProfileQuality"), QVariant(qint64(100)));
        QCOMPARE(row.Text("ProfileStatus"), QString("OK"));
        QCOMPARE(row.Text("UpdateDate"), moment);
        QCOMPARE(row.Value("CustomField6"), QVariant(QString()));
    }
    QCOMPARE(p[0].Text("Language"), QString("deutsch"));
    QCOMPARE(p[1].Text("Language"), QString("english"));
}

void DatabaseCreationTest::failuresLeaveNoFileAndNoSuccessLine() {
    Home home;
    // Not one of the seven: nothing happens at all.
    QVERIFY(!CreateDatabase("Other.db", DatabaseSchema::FilePath("Other.db"), kKey));
    QVERIFY(!QFile::exists(DatabaseSchema::FilePath("Other.db")));

    // The folder is missing.
    const QString nowhere = home.home.File("Missing/Security.db");
    QVERIFY(!CreateDatabase("Security.db", nowhere, kKey));
    QVERIFY(!QFile::exists(nowhere));

    // The engine fails half way (its journal cannot be written): the file that was
    // there stays as it was and no temporary is left behind.
    const QString path = DatabaseSchema::FilePath("Scheduler.db");
    QVERIFY(WriteTextFile(path, "previous"));
    // SQLite names its journal after the database file with "-journal" added, so a folder of this
    // name blocks the journal of the temporary file. The trick depends on the temporary's
    // ".creating" ending: with another ending nothing would be blocked and the creation would
    // succeed.
    QVERIFY(QDir().mkpath(path + ".creating-journal"));
    QVERIFY(!CreateDatabase("Scheduler.db", path, kKey));
    QCOMPARE(ReadTextFile(path), QString("previous"));
    QVERIFY(!QFile::exists(path + ".creating"));

    const QString log = home.Log();
    QVERIFY(!log.contains("successfully created"));
    // Three calls failed but only two are logged as errors: the missing folder and the blocked
    // journal. The unknown file name is turned down without a line, which the last check confirms.
    QCOMPARE(log.count(" | Error | CreateDatabase: "), 2);
    QVERIFY(log.contains("CreateDatabase: Scheduler.db could not be created. DB engine error... "));
    QVERIFY(!log.contains("Other.db"));
}

void DatabaseCreationTest::replacesExistingFile() {
    Home home;
    const QString path = DatabaseSchema::FilePath("Security.db");
    // What lies at the path is no database at all, so the creation must replace it without needing
    // to read it. The single row counted below shows that the content is the new file's.
    QVERIFY(WriteTextFile(path, "not a database"));
    QVERIFY(CreateDatabase("Security.db", path, BuiltinKey()));
    Database db;
    QVERIFY(db.Open(path, BuiltinKey()));
    QCOMPARE(db.SelectValue("SELECT count(*) FROM Security").toInt(), 1);
}

// Starts a QCoreApplication without a window system, so the test also runs where there is no
// display.
QTEST_GUILESS_MAIN(DatabaseCreationTest)
#include "database_creation_test.moc"
