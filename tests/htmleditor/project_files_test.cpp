// Project files: a page of every element kind stored and read back (encrypted with the
// project key, one settings row and one row per element, NULL where a kind has no key,
// every value text, the same generated page), damaged files refused without touching
// the page, files of other makes read as far as they are sound, a failing save that
// keeps the old file, and the replay of the fuzzing corpus.
#include "htmleditor/PageDocument.h"
#include "htmleditor/PageGeneration.h"
#include "htmleditor/ProjectFile.h"
#include "database/Database.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace PageDocument;

namespace {
// Puts one element of each kind into the page in the order of Kinds(). Tests rely on that order: a
// headline (Type 0) ends up as Element1 and Type 10 as Element2. Adding a kind changes the counts
// checked in the round trip.
QVariantMap FullPage() {
    QVariantMap page = NewPage(QStringLiteral("2026121800000012345678"));
    page.insert("PageTitle", QStringLiteral("Spring news & more"));
    page.insert("PageWidthType", 0);
    page.insert("PageWidth", 640);
    for (int type : Kinds()) {
        QVariantMap element = NewElement(type, 0);
        if (type == Source) element.insert("Text", QStringLiteral("<p>Hello <b>friends</b></p>"));
        if (type == Content) {
            element.insert("Hyperlink", true);
            element.insert("HyperlinkText", QStringLiteral("Read more"));
            element.insert("HyperlinkLocation", QStringLiteral("https://example.org/more"));
        }
        // An address without a scheme, which has to come back exactly as typed because the loaded
        // page is compared with this one.
        if (type == Hyperlink) element.insert("HyperlinkLocation", QStringLiteral("example.org/shop"));
        if (type == Gallery) element.insert("GalleryImage1URL", QStringLiteral("https://example.org/a.png"));
        if (type == Form) element.insert("FormTextTranscript", QStringLiteral("Write to us."));
        // Appended last, once the element is filled: the page holds the map by value, so later
        // changes to the local copy would not reach it.
        AppendElement(page, element);
    }
    return page;
}

// A project database made by hand: settings row and element rows as column -> value.
bool MakeFile(const QString& path, const QByteArray& key, const QStringList& settingsColumns,
              const QList<QVariantMap>& settingsRows, const QStringList& documentColumns,
              const QList<QVariantMap>& documentRows) {
    Database db;
    if (!db.Open(path, key, true)) return false;
    // Builds for example CREATE TABLE Document ("ID" VARCHAR,"Type" VARCHAR). An empty column list
    // creates nothing and still counts as success, which is how a file without the table Document
    // is made.
    const auto create = [&](const QString& table, const QStringList& columns) {
        QStringList defs;
        // The quotes keep a name with spaces or semicolons a single identifier. A name passed in
        // must not contain a double quote itself.
        for (const QString& c : columns) defs << u'"' + c + QStringLiteral("\" VARCHAR");
        return columns.isEmpty() || db.Exec("CREATE TABLE " + table + " (" + defs.join(',') + ")");
    };
    // Names only the columns present in the row, so a column the row leaves out becomes NULL. A
    // key with no matching column makes the statement fail, so table and row have to be changed
    // together.
    const auto insert = [&](const QString& table, const QVariantMap& row) {
        QStringList names, marks;
        QVariantList values;
        for (auto it = row.begin(); it != row.end(); ++it) {
            names << u'"' + it.key() + u'"';
            marks << "?";
            values << it.value();
        }
        return db.Exec("INSERT INTO " + table + " (" + names.join(',') + ") VALUES (" + marks.join(',') + ")", values);
    };
    if (!create("PageSettings", settingsColumns) || !create("Document", documentColumns)) return false;
    for (const QVariantMap& row : settingsRows)
        if (!insert("PageSettings", row)) return false;
    for (const QVariantMap& row : documentRows)
        if (!insert("Document", row)) return false;
    return true;
}

// The total is passed as text and is not checked against the element rows, so a test can store
// "many" or a number that disagrees with them.
QVariantMap SettingsRow(const QString& total) {
    QVariantMap row = AsText(NewPage(QStringLiteral("1")));
    row.insert("TotalPageElements", total);
    return row;
}

// Replaces the ID of a fresh element with the given text, which may be a duplicate, leave a gap or
// be no number at all.
QVariantMap ElementRow(int type, const QString& id) {
    QVariantMap row = AsText(NewElement(type, 0));
    row.insert("ID", id);
    return row;
}
}  // namespace

class ProjectFilesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Has to stay first: Qt Test runs the slots in the order of declaration, and this one expects
    // its project to be the single file in the shared directory.
    void roundTripOfEveryKind();
    void damagedFiles_data();
    void damagedFiles();
    void filesOfOtherMakes();
    void failingSaveKeepsTheOldFile();
    void fuzzCorpus();

private:
    // Shared by the tests and removed with the object. Files stay until then, so each test uses
    // file names of its own.
    QTemporaryDir m_dir;
};

void ProjectFilesTest::roundTripOfEveryKind() {
    const QString path = m_dir.filePath("round trip.project");
    const QVariantMap page = FullPage();
    ProjectFile::Failure failure;
    QVERIFY2(ProjectFile::Save(path, page, &failure), qPrintable(failure.message));
    QVERIFY(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).size() == 1);  // no temporary file left

    // Neither as plain SQLite nor with another key.
    Database plain;
    QVERIFY(!plain.Open(path, QByteArray()));
    QVERIFY(!plain.Open(path, QByteArrayLiteral("another key")));
    QCOMPARE(ProjectFile::ProjectKey().size(), 41);

    // Looks at the tables directly rather than through Load, so an error that Save and Load have
    // in common cannot cancel itself out.
    Database db;
    QVERIFY(db.Open(path, ProjectFile::ProjectKey()));
    QCOMPARE(db.SelectValue("SELECT count(*) FROM PageSettings").toInt(), 1);
    QCOMPARE(db.SelectValue("SELECT count(*) FROM Document").toInt(), 8);
    const auto columns = db.Select("PRAGMA table_info(Document)");
    QCOMPARE(columns.size(), 63);
    for (const DatabaseRow& column : columns) QCOMPARE(column.Text("type"), QStringLiteral("VARCHAR"));
    // A headline has no picture, a space no text: NULL there; every value is text.
    QVERIFY(db.SelectValue("SELECT ImageURL FROM Document WHERE Type = '0'").isNull());
    QVERIFY(db.SelectValue("SELECT Text FROM Document WHERE Type = '60'").isNull());
    // typeof reports how the value itself is stored, not the declared column type. FullPage sets a
    // bool here, which must arrive as the text True with a capital, unlike the "true" that
    // QVariant would give.
    QCOMPARE(db.SelectValue("SELECT typeof(Hyperlink) FROM Document WHERE Type = '10'").toString(), QStringLiteral("text"));
    QCOMPARE(db.SelectValue("SELECT Hyperlink FROM Document WHERE Type = '10'").toString(), QStringLiteral("True"));
    QCOMPARE(db.SelectValue("SELECT PageWidth FROM PageSettings").toString(), QStringLiteral("640"));
    db.Close();

    QVariantMap loaded;
    QVERIFY(ProjectFile::Load(path, &loaded, &failure));
    // The type is checked separately because a number 8 would also turn into the string "8".
    QCOMPARE(loaded.value("TotalPageElements").typeId(), int(QMetaType::QString));
    QCOMPARE(loaded.value("TotalPageElements").toString(), QStringLiteral("8"));
    const QVariantMap content = loaded.value("Element2").toMap();
    QCOMPARE(content.value("Type").toString(), QStringLiteral("10"));
    QCOMPARE(content.value("Hyperlink").toString(), QStringLiteral("True"));
    // FullPage never sets this width, so 95 is the initial value after its trip through the file.
    QCOMPARE(content.value("ElementWidth").toString(), QStringLiteral("95"));
    // A NULL for a key the kind does not have is left out of the map instead of becoming an empty
    // value.
    QVERIFY(!loaded.value("Element1").toMap().contains("ImageURL"));
    QCOMPARE(loaded, AsText(page));
    // Generated from the file, the page is the same to the byte.
    const auto before = PageGeneration::GeneratePage(page);
    const auto after = PageGeneration::GeneratePage(loaded);
    // Checked before the comparison, since two failed generations could also produce equal
    // results.
    QVERIFY(before.ok && after.ok);
    QCOMPARE(after.page, before.page);
    QCOMPARE(after.transcript, before.transcript);
    // Adding after a load counts on from the text.
    AppendElement(loaded, NewElement(Space, 0));
    // The loaded total is the text "8"; it has to be counted on as a number, giving 9 for both the
    // element's name and its ID.
    QCOMPARE(loaded.value("Element9").toMap().value("ID").toInt(), 9);
}

// The kind selects the branch that builds the file and also names it. The engine column says
// whether the refusal must be reported as a database engine error or as a fault in the contents.
void ProjectFilesTest::damagedFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("engine");
    QTest::newRow("not a database") << "garbage" << true;
    // SQLite takes a file of zero length for an empty database, so the refusal is not expected to
    // be an engine error.
    QTest::newRow("empty file") << "empty" << false;
    QTest::newRow("wrong key") << "wrongkey" << true;
    QTest::newRow("plain SQLite") << "plain" << true;
    QTest::newRow("no table Document") << "nodocument" << false;
    QTest::newRow("two settings rows") << "tworows" << false;
    QTest::newRow("IDs with a gap") << "gap" << false;
    QTest::newRow("IDs twice") << "duplicate" << false;
    QTest::newRow("ID no number") << "idtext" << false;
    QTest::newRow("unknown Type") << "type" << false;
    QTest::newRow("total beyond the rows") << "beyond" << false;
    QTest::newRow("total no number") << "totaltext" << false;
}

void ProjectFilesTest::damagedFiles() {
    QFETCH(QString, kind);
    QFETCH(bool, engine);
    const QString path = m_dir.filePath(kind + ".project");
    const QByteArray key = ProjectFile::ProjectKey();
    const QStringList pageKeys = PageKeys(), elementKeys = ElementKeys();
    // Each kind in the table needs a branch below. Without one this stays true, no file is written
    // and Load would be tried on a missing path.
    bool made = true;
    if (kind == "garbage") {
        QFile file(path);
        made = file.open(QIODevice::WriteOnly) && file.write(QByteArray(5000, 'x')) == 5000;
    } else if (kind == "empty") {
        QFile file(path);
        made = file.open(QIODevice::WriteOnly);
    } else if (kind == "wrongkey") {
        // This key has 41 characters, as many as the project key, so the refusal cannot come from
        // a difference in length.
        made = ProjectFile::Save(path, FullPage(), nullptr, QByteArrayLiteral("amber harbor lantern meadow quartz willoW"));
    } else if (kind == "plain") {
        made = ProjectFile::Save(path, FullPage(), nullptr, QByteArray());
    } else if (kind == "nodocument") {
        made = MakeFile(path, key, pageKeys, {SettingsRow("0")}, {}, {});
    } else if (kind == "tworows") {
        made = MakeFile(path, key, pageKeys, {SettingsRow("0"), SettingsRow("0")}, elementKeys, {});
    } else if (kind == "gap") {
        // Two rows and a total of 2 agree, which leaves the jump from ID 1 to 3 as the reason for
        // refusal.
        made = MakeFile(path, key, pageKeys, {SettingsRow("2")}, elementKeys, {ElementRow(0, "1"), ElementRow(0, "3")});
    } else if (kind == "duplicate") {
        made = MakeFile(path, key, pageKeys, {SettingsRow("2")}, elementKeys, {ElementRow(0, "1"), ElementRow(60, "1")});
    } else if (kind == "idtext") {
        made = MakeFile(path, key, pageKeys, {SettingsRow("1")}, elementKeys, {ElementRow(0, "one")});
    } else if (kind == "type") {
        QVariantMap row = ElementRow(0, "1");
        row.insert("Type", "30");
        made = MakeFile(path, key, pageKeys, {SettingsRow("1")}, elementKeys, {row});
    } else if (kind == "beyond") {
        // The IDs 1 and 2 have no gap, but a total of 3 asks for an element that has no row.
        made = MakeFile(path, key, pageKeys, {SettingsRow("3")}, elementKeys, {ElementRow(0, "1"), ElementRow(10, "2")});
    } else if (kind == "totaltext") {
        made = MakeFile(path, key, pageKeys, {SettingsRow("many")}, elementKeys, {});
    }
    QVERIFY(made);

    // Load is given a filled page, because an empty one could not show whether a failed load had
    // cleared or partly overwritten it.
    QVariantMap page = FullPage();
    const QVariantMap before = page;
    ProjectFile::Failure failure;
    QVERIFY(!ProjectFile::Load(path, &page, &failure));
    QCOMPARE(page, before);
    QCOMPARE(failure.engine, engine);
    QVERIFY(!failure.message.isEmpty());
    const QString line = ProjectFile::LogLine("WCreateHTMLMailing.LoadDocument", failure);
    if (engine) {
        QVERIFY(failure.code != 0);
        // With code 26, for example, the line must begin "WCreateHTMLMailing.LoadDocument: DB
        // engine error... 26: ".
        QVERIFY2(line.startsWith("WCreateHTMLMailing.LoadDocument: DB engine error... " + QString::number(failure.code) + ": "),
                 qPrintable(line));
    }
    // Checked for every kind of damage: the project key must not get into the log.
    QVERIFY(!line.contains(QString::fromLatin1(ProjectFile::ProjectKey())));
}

void ProjectFilesTest::filesOfOtherMakes() {
    const QByteArray key = ProjectFile::ProjectKey();
    // Extra columns are ignored; missing columns and NULL take the initial values.
    QStringList settingsColumns = PageKeys();
    settingsColumns.removeAll("HyperlinkActiveTextColour");
    settingsColumns << "Owner";
    QVariantMap settings = SettingsRow("2");
    settings.remove("HyperlinkActiveTextColour");
    settings.insert("Owner", "someone");
    settings.insert("PageTitle", QVariant());
    QStringList documentColumns = ElementKeys();
    documentColumns.removeAll("ElementFrameColour");
    // A column name that reads like SQL. The row count at the end of this test shows that loading
    // it left the table Document in place.
    documentColumns << "Extra; DROP TABLE Document; --";
    QVariantMap headline = ElementRow(0, "1");
    headline.remove("ElementFrameColour");
    headline.insert("Extra; DROP TABLE Document; --", "x");
    headline.insert("ElementWidth", QVariant());
    QVariantMap source = ElementRow(90, "2");
    // 10,485,760 characters, to show that a long text is neither refused nor cut; its full length
    // is compared after loading.
    source.insert("Text", QString(10 * 1024 * 1024, u'x'));
    const QString path = m_dir.filePath("other make.project");
    QVERIFY(MakeFile(path, key, settingsColumns, {settings}, documentColumns, {headline, source}));

    QVariantMap page;
    ProjectFile::Failure failure;
    QVERIFY2(ProjectFile::Load(path, &page, &failure), qPrintable(failure.message));
    QVERIFY(!page.contains("Owner"));
    QCOMPARE(page.value("HyperlinkActiveTextColour").toString(), QStringLiteral("200,208,255"));
    QCOMPARE(page.value("PageTitle").toString(), QString());
    const QVariantMap first = page.value("Element1").toMap();
    QCOMPARE(first.value("ElementFrameColour").toString(), QStringLiteral("96,96,96"));
    QCOMPARE(first.value("ElementWidth").toString(), QStringLiteral("95"));
    // The 23 keys of a headline include the restored frame colour, while the extra column and the
    // NULL columns of other kinds add nothing.
    QCOMPARE(first.size(), 23);
    QCOMPARE(page.value("Element2").toMap().value("Text").toString().size(), 10 * 1024 * 1024);
    const auto generated = PageGeneration::GeneratePage(page);
    QVERIFY2(generated.ok, qPrintable(generated.error));
    QVERIFY(generated.page.contains(QString(1000, u'x')));
    Database db;
    QVERIFY(db.Open(path, key));
    QCOMPARE(db.SelectValue("SELECT count(*) FROM Document").toInt(), 2);
}

void ProjectFilesTest::failingSaveKeepsTheOldFile() {
    // A name so long that no temporary file fits beside it: the save fails at its start.
    const QString path = m_dir.filePath(QString(240, u'n') + ".project");
    // The name has 248 characters. Where a file name may have 255, that leaves room for just 7
    // more.
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("the old project");
    old.close();
    ProjectFile::Failure failure;
    QVERIFY(!ProjectFile::Save(path, FullPage(), &failure));
    QVERIFY(!failure.message.isEmpty());
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("the old project"));
    // The pattern leaves out files of the other tests in the shared directory; the one match is
    // the old project itself.
    QCOMPARE(QDir(m_dir.path()).entryList({QString(240, u'n') + "*"}, QDir::Files | QDir::Hidden).size(), 1);

    // A save that replaces a file leaves the new one complete.
    const QString other = m_dir.filePath("replace.project");
    QVERIFY(ProjectFile::Save(other, FullPage(), &failure));
    // Far smaller than the page it replaces: with anything left over from the eight elements, the
    // total would not be 1.
    QVariantMap small = NewPage("2");
    AppendElement(small, NewElement(Space, 0));
    QVERIFY(ProjectFile::Save(other, small, &failure));
    QVariantMap loaded;
    QVERIFY(ProjectFile::Load(other, &loaded, &failure));
    QCOMPARE(loaded.value("TotalPageElements").toString(), QStringLiteral("1"));
}

void ProjectFilesTest::fuzzCorpus() {
    // The fuzzing seeds are plain databases (the fuzz target opens them without a key).
    const QDir corpus(QStringLiteral(ONDRELO_SOURCE_DIR "/tests/fuzz/corpus/project_file"));
    const QStringList seeds = corpus.entryList(QDir::Files);
    // A missing directory lists no files, so without this check the loop would be skipped and the
    // test would pass having read nothing.
    QVERIFY(seeds.size() >= 3);
    int accepted = 0;
    for (const QString& seed : seeds) {
        Database db;
        QVERIFY2(db.Open(corpus.filePath(seed), QByteArray()), qPrintable(seed));
        QVariantMap page;
        // Read works on a database that is already open, so no key is involved. A seed may be
        // refused, but a page that is accepted must also generate.
        if (ProjectFile::Read(db, &page, nullptr)) {
            ++accepted;
            QVERIFY2(PageGeneration::GeneratePage(page).ok, qPrintable(seed));
        }
    }
    // Makes sure the generation check really ran: with five seeds, for instance, at most two may
    // be refused.
    QVERIFY(accepted >= 3);
}

// Runs without a GUI application, so no display is needed. The include after it is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(ProjectFilesTest)
#include "project_files_test.moc"
