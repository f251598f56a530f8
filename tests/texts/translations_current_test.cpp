// The translation sources are kept by scripts/update_translations.py: the project's own
// files are current (every text has its finished German translation, no entry is
// stale), and on a small project of its own the script finds every kind of text
// declaration, reads literals as the compiler does, and updates the files without
// losing a translation.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "support/TranslationFile.h"

#include <algorithm>

namespace {

// A text written with every kind of literal a declaration may use. The compiler's
// reading of it is the expected result; its spelling goes into the fixture's source.
#define TRICKY_TEXT                                                                          \
    "Line one\n"                                                                             \
    "\"two\"\t\\ \x41\101 \xc3\xa4 \u00fc \U0001F600 caf\xC3\xA9 " R"(raw "text" \n)" " end"
// The # operator turns its argument into a string literal, adding the backslashes that the quotes
// and backslashes inside literals need. The fixture's source therefore receives the literals as
// they are spelt, not the characters they stand for.
#define SPELLING_OF(...) #__VA_ARGS__
// The extra step is needed because # does not expand its operand: SPELLING_OF(TRICKY_TEXT) alone
// would give the word TRICKY_TEXT. Passing through __VA_ARGS__ here expands the macro first.
#define SPELLING(...) SPELLING_OF(__VA_ARGS__)

// Creates the parent folders and replaces whatever the file held, so a test can move its project
// to a later state by writing the same path again. A failed check returns from this helper only:
// the failure is recorded, but the calling test runs on.
void Write(const QString& root, const QString& path, const QByteArray& content) {
    const QString full = root + u'/' + path;
    QVERIFY(QDir().mkpath(QFileInfo(full).absolutePath()));
    QFile file(full);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(full));
    QCOMPARE(file.write(content), content.size());
}

// A file that cannot be opened reads as empty, just like an empty one. The bytes come back
// untranslated, so comparisons made with this notice changes in spelling and line ends too.
QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The contexts are inserted as they are; an empty argument gives a well-formed file without any
// entry, which unreadableDeclarationsFail uses.
QByteArray TranslationFile(const QByteArray& contexts) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"de_DE\">\n" +
           contexts + "</TS>\n";
}

// Nothing is escaped here, so the arguments must already be valid XML content. The name goes into
// the comment element, which together with the context name identifies an entry. An empty type
// leaves the attribute out, which is how a finished translation is written.
QByteArray Message(const QByteArray& source, const QByteArray& name, const QByteArray& translation,
                   const QByteArray& type = QByteArray()) {
    return "    <message>\n        <source>" + source + "</source>\n        <comment>" + name +
           "</comment>\n        <translation" + (type.isEmpty() ? QByteArray() : " type=\"" + type + "\"") + ">" +
           translation + "</translation>\n    </message>\n";
}

// A translation file of one owner's messages.
QByteArray OwnerFile(const QByteArray& owner, const QByteArray& messages) {
    // The messages are joined Message() results and all land in one context, whose name is the
    // owner.
    return TranslationFile("<context>\n    <name>" + owner + "</name>\n" + messages + "</context>\n");
}

// The key is spelt "Owner.Name", for example "WOne.SayKept", and the first match wins. The result
// points into the vector passed in, so it must not be used after that vector has been assigned
// anew; null means no such entry.
const TranslationEntry* Find(const std::vector<TranslationEntry>& entries, const QString& key) {
    const auto it = std::find_if(entries.begin(), entries.end(), [&](const TranslationEntry& e) {
        return e.context + u'.' + e.comment == key;
    });
    return it == entries.end() ? nullptr : &*it;
}

// One small project with its translation files, in a temporary folder.
struct Fixture {
    // The folder is deleted with the fixture, so each test starts from an empty project. Tests
    // check isValid() before they write into it.
    QTemporaryDir dir;
    QString root() const { return dir.path(); }
    // Covers the program's translation folder only; the helper's file lies elsewhere, and its test
    // builds that path itself.
    QString file(const QString& name) const { return dir.path() + QStringLiteral("/resources/translations/") + name; }
    // The list is taken by value, so adding --root leaves the caller's arguments alone. Without
    // --root the script would work on the project's own files instead of this folder.
    TranslationScriptRun run(QStringList arguments = {}) const {
        return RunTranslationScript(arguments << QStringLiteral("--root") << root());
    }
    // A read error is only logged as a warning and does not fail the test by itself; the checks
    // the caller makes on the returned entries have to do that.
    std::vector<TranslationEntry> entries(const QString& name) const {
        QString error;
        auto result = ReadTranslationFile(file(name), &error);
        if (!error.isEmpty()) qWarning("%s", qPrintable(error));
        return result;
    }
};

}  // namespace

// Qt Test runs the private slots in the order declared, and calls unreadableDeclarationsFail once
// per row of its _data slot. The tests share no state, since those that write files build a
// Fixture of their own.
class TranslationsCurrentTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void projectTranslationsAreCurrent();
    void findsEveryKindOfDeclaration();
    void updateKeepsEveryTranslation();
    void helperTextsKeepTheirOwnFile();
    void unreadableDeclarationsFail_data();
    void unreadableDeclarationsFail();
};

void TranslationsCurrentTest::projectTranslationsAreCurrent() {
    // No --root is given, so this run looks at the real translation files. The script's output
    // becomes the failure message, which tells the developer which texts need attention.
    const TranslationScriptRun run = RunTranslationScript({QStringLiteral("--check")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
}

// Writes one source file for each form of declaration, extracts the texts through DeclaredTexts,
// and compares them as one flat list. The order of the list is therefore part of what is tested.
void TranslationsCurrentTest::findsEveryKindOfDeclaration() {
    Fixture fixture;
    QVERIFY(fixture.dir.isValid());
    const QString root = fixture.root();
    // Besides real declarations this header holds look-alikes that must not be reported: the
    // macro's own definition, calls inside a line comment and a block comment, and one inside a
    // string literal. An empty text, as in SayEmpty, is still a declaration.
    Write(root, QStringLiteral("src/dialogs/WOne.h"),
          "#pragma once\n"
          "#define ONDR_SAY_MEMBER(owner, name, text) \\\n"
          "    static QString name() { return LocalizedText(#owner, #name, text); }\n"
          "// ONDR_SAY_MEMBER(WOne, InLineComment, \"not a text\")\n"
          "/* ONDR_SAY_MEMBER(WOne, InBlockComment, \"not a text\") */\n"
          "class WOne {\n"
          "    ONDR_SAY_MEMBER(WOne, SayTricky,\n"
          "                    " SPELLING(TRICKY_TEXT) ")\n"
          "    ONDR_SAY_MEMBER(WOne, SayEmpty, \"\")\n"
          "    const char* notText = \"ONDR_SAY_MEMBER(WOne, InString, \\\"no\\\")\";\n"
          "};\n"
          "namespace WOneTexts { ONDR_SAY(WOne, SayPlain, \"Plain\") }\n");
    // In a table row the key comes before its English text. A row for several tabs joins its keys
    // with | and its captions with a carriage return, and the two are paired by position:
    // WPrefs.SayTab1 gets First "tab", Say1.Cancel gets Cancel. The row with an empty key declares
    // nothing.
    Write(root, QStringLiteral("src/preferences/WPrefs.cpp"),
          "static const QList<ControlSpec> table = {\n"
          "    {\"BBOk\", \"BevelButton\", \"window\", QRect(1, 2, 3, 4), \"LT\", \"WPrefs.SayOk\", \"OK\", \"\", 1},\n"
          "    {\"TP\", \"TabPanel\", \"window\", QRect(), \"LTRB\", \"WPrefs.SayTab1|Say1.Cancel\",\n"
          "     \"First \\\"tab\\\"\\rCancel\", \"disabled\", -1},\n"
          "    {\"LNone\", \"Label\", \"window\", QRect(), \"LT\", \"\", \"\", \"\", -1},\n"
          "};\n");
    // Fields are separated by tabs, and a line starting with # is skipped. The doubled backslash
    // puts the two characters \r into the file, and these separate the captions, so One\rTwo gives
    // WMain.SayA and WMain.SayB one each. The doubled ampersand stays as written, and the last row
    // has no key and so no text.
    Write(root, QStringLiteral("src/pages/start/StartPage.controls"),
          "# name, kind, parent, geometry, anchors, text key, English text, properties, tab index\n"
          "Tab1ST\tLabel\tpage 1\t1,2,3,4\tLT\tWMain.SayLabel\tA && B\t\t0\n"
          "Tab1TP\tTabPanel\tpage 1\t-\tLT\tWMain.SayA|WMain.SayB\tOne\\rTwo\tdisabled\t1\n"
          "Tab1TF\tTextField\tpage 1\t1,2,3,4\tLT\t\t\t\t2\n");
    Write(root, QStringLiteral("src/texts/texts.tsv"), "Say1.Cancel\tCancel\nSay1.Lines\tOne\\nTwo \\\\ three\n");
    // A row with an empty owner field holds for the owners named elsewhere in the set, here WA, WB
    // and WC. A row with nullptr takes one owner out again, so SayMost exists for WA and WB but
    // not WC. The struct and the function above the table mention TextSetRow too, yet are not
    // sets. Adjacent literals are joined into "Own text".
    Write(root, QStringLiteral("src/elementwindows/LayoutTexts.h"),
          "struct TextSetRow { const char* owners; const char* name; const char* english; };\n"
          "QString TextOfSet(std::span<const TextSetRow> set, const char* name);\n"
          "inline constexpr TextSetRow kTexts[] = {\n"
          "    {\"WA|WB\", \"SayTitle\", \"Title of A and B\"},\n"
          "    {\"WC\", \"SayTitle\", \"Title of C\"},\n"
          "    {\"\", \"SayShared\", \"Shared\"},  // every owner\n"
          "    {\"\", \"SayMost\", \"Most\"},\n"
          "    {\"WC\", \"SayMost\", nullptr},\n"
          "    {\"WB\", \"SayOwn\", \"Own \" \"text\"}\n"
          "};\n");

    QString error;
    const std::vector<DeclaredText> texts = DeclaredTexts(&error, root);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList found;
    // Owner, name and text go into one string so that a mismatch in any of them shows up in a
    // single readable comparison.
    for (const DeclaredText& text : texts) found << text.owner + u'.' + text.name + u'=' + text.english;
    // The first value is the compiler's own reading of TRICKY_TEXT: \x41\101 becomes AA, the bytes
    // \xc3\xa4 become one letter when read as UTF-8, and the raw literal keeps its backslash and n
    // as two characters.
    const QStringList expected{
        QStringLiteral("WOne.SayTricky=") + QString::fromUtf8(TRICKY_TEXT),
        QStringLiteral("WOne.SayEmpty="),
        QStringLiteral("WOne.SayPlain=Plain"),
        QStringLiteral("Say1.Cancel=Cancel"),
        QStringLiteral("Say1.Lines=One\nTwo \\ three"),
        QStringLiteral("WMain.SayLabel=A && B"),
        QStringLiteral("WMain.SayA=One"),
        QStringLiteral("WMain.SayB=Two"),
        QStringLiteral("WPrefs.SayOk=OK"),
        QStringLiteral("WPrefs.SayTab1=First \"tab\""),
        QStringLiteral("WA.SayTitle=Title of A and B"),
        QStringLiteral("WB.SayTitle=Title of A and B"),
        QStringLiteral("WC.SayTitle=Title of C"),
        QStringLiteral("WA.SayShared=Shared"),
        QStringLiteral("WB.SayShared=Shared"),
        QStringLiteral("WC.SayShared=Shared"),
        QStringLiteral("WA.SayMost=Most"),
        QStringLiteral("WB.SayMost=Most"),
        QStringLiteral("WB.SayOwn=Own text"),
    };
    QCOMPARE(found, expected);  // Say1.Cancel once, though declared twice
    // The position is the line on which the macro call starts, counted in the file as written,
    // with the path relative to the root. The text of SayTricky itself stands one line further
    // down.
    QCOMPARE(texts.front().where, QStringLiteral("src/dialogs/WOne.h:7"));
}

// Takes one small project through a series of edits and script runs. Each stage starts from the
// files the previous one left behind, so the order of the stages matters. At several points
// --check runs beside a plain run to show that both judge the files alike.
void TranslationsCurrentTest::updateKeepsEveryTranslation() {
    Fixture fixture;
    QVERIFY(fixture.dir.isValid());
    const QString root = fixture.root();
    // The line on which each text stands is quoted in the messages expected below, so a line added
    // here shifts them. SayNew contains angle brackets, which have to be escaped in the XML and
    // come back unescaped.
    Write(root, QStringLiteral("src/dialogs/WOne.h"),
          "class WOne {\n"
          "    ONDR_SAY_MEMBER(WOne, SayKept, \"Kept\")\n"
          "    ONDR_SAY_MEMBER(WOne, SayNew, \"New <.Label> text\")\n"
          "    ONDR_SAY_MEMBER(WOne, SayChanged, \"After\")\n"
          "};\n");
    Write(root, QStringLiteral("src/preferences/WPrefs.h"), "class WPrefs { ONDR_SAY_MEMBER(WPrefs, SayOk, \"OK\") };\n");
    Write(root, QStringLiteral("src/texts/texts.tsv"), "SayMe.One\tOne\nSayMe.Two\tTwo\nSayMe.Three\tThree\n");
    // One entry for each fate: SayKept matches its source, SayChanged still has the old English,
    // SayGone has lost its text but has a translation, and SayNever has lost its text without ever
    // having one.
    const QByteArray dialogs =
        OwnerFile("WOne", Message("Kept", "SayKept", "Behalten") + Message("Before", "SayChanged", "Vorher") +
                              Message("Gone", "SayGone", "Weg") + Message("Never translated", "SayNever", "", "unfinished"));
    Write(root, QStringLiteral("resources/translations/dialogs_de.ts"), dialogs);
    // An owner kept in two files, one entry in each: its new text goes by its area.
    Write(root, QStringLiteral("resources/translations/platform_de.ts"),
          OwnerFile("SayMe", Message("One", "One", "Eins")));
    Write(root, QStringLiteral("resources/translations/texts_de.ts"),
          OwnerFile("SayMe", Message("Three", "Three", "Drei")));

    // The check changes nothing and names every problem.
    TranslationScriptRun run = fixture.run({QStringLiteral("--check")});
    // The script's exit code separates the cases: 0 for success, 1 when the check finds problems,
    // and 2 when a declaration cannot be read, as unreadableDeclarationsFail expects.
    QCOMPARE(run.exitCode, 1);
    for (const char* problem : {"dialogs_de.ts: WOne.SayNew \"New <.Label> text\" (src/dialogs/WOne.h:3): no entry",
                                "dialogs_de.ts: WOne.SayChanged \"After\" (src/dialogs/WOne.h:4): English changed",
                                "dialogs_de.ts: WOne.SayGone \"Gone\": stale",
                                "dialogs_de.ts: WOne.SayNever \"Never translated\": stale",
                                "preferences_de.ts: WPrefs.SayOk \"OK\" (src/preferences/WPrefs.h:1): no entry",
                                "texts_de.ts: SayMe.Two \"Two\" (src/texts/texts.tsv:2): no entry"})
        QVERIFY2(run.output.contains(QString::fromUtf8(problem)), qPrintable(problem + QStringLiteral("\n") + run.output));
    // Entries in good order must not appear in the output at all. SayMe.One and SayMe.Three also
    // show that entries are accepted in whichever of the two files holds them.
    for (const char* fine : {"SayKept", "SayMe.One", "SayMe.Three"})
        QVERIFY2(!run.output.contains(QLatin1String(fine)), qPrintable(run.output));
    // Byte for byte the same, and no file created for WPrefs although the check has just named
    // preferences_de.ts as the place for its text.
    QCOMPARE(Read(fixture.file(QStringLiteral("dialogs_de.ts"))), dialogs);
    QVERIFY(!QFile::exists(fixture.file(QStringLiteral("preferences_de.ts"))));

    // Without --check the run updates the files. It succeeds even though some texts are left
    // waiting for German; only the check counts those as problems.
    run = fixture.run();
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    std::vector<TranslationEntry> entries = fixture.entries(QStringLiteral("dialogs_de.ts"));
    QStringList order;
    for (const auto& entry : entries) order << entry.comment;
    // Declared texts follow the order of the source, so SayNew lands between two entries that were
    // there before, and the vanished entry comes last.
    QCOMPARE(order, (QStringList{"SayKept", "SayNew", "SayChanged", "SayGone"}));  // SayNever had nothing to keep
    const TranslationEntry* kept = Find(entries, QStringLiteral("WOne.SayKept"));
    QVERIFY(kept && kept->type.isEmpty() && kept->translation == u"Behalten");
    const TranslationEntry* added = Find(entries, QStringLiteral("WOne.SayNew"));
    QVERIFY(added && added->source == u"New <.Label> text" && added->type == u"unfinished" &&
            added->translation.isEmpty());
    const TranslationEntry* changed = Find(entries, QStringLiteral("WOne.SayChanged"));
    // The old German stays as a proposal: the entry is marked unfinished, and the former English
    // moves to oldsource so the translator can see what changed.
    QVERIFY(changed && changed->source == u"After" && changed->oldsource == u"Before" &&
            changed->type == u"unfinished" && changed->translation == u"Vorher");
    const TranslationEntry* gone = Find(entries, QStringLiteral("WOne.SayGone"));
    QVERIFY(gone && gone->type == u"vanished" && gone->translation == u"Weg");
    entries = fixture.entries(QStringLiteral("preferences_de.ts"));  // a new owner gets its area's file
    QVERIFY(entries.size() == 1 && entries[0].context == u"WPrefs" && entries[0].comment == u"SayOk" &&
            entries[0].source == u"OK" && entries[0].type == u"unfinished");
    // SayMe.Two has joined Three here, while the platform file keeps its single entry.
    QCOMPARE(fixture.entries(QStringLiteral("texts_de.ts")).size(), size_t(2));
    QCOMPARE(fixture.entries(QStringLiteral("platform_de.ts")).size(), size_t(1));

    // A second run finds nothing to do; the check still lists what waits for German.
    const QByteArray updated = Read(fixture.file(QStringLiteral("dialogs_de.ts")));
    run = fixture.run();
    QVERIFY2(run.exitCode == 0 && !run.output.contains(QStringLiteral("wrote")), qPrintable(run.output));
    // Running again must reproduce the same bytes, otherwise each run would leave a difference in
    // the files.
    QCOMPARE(Read(fixture.file(QStringLiteral("dialogs_de.ts"))), updated);
    run = fixture.run({QStringLiteral("--check")});
    QCOMPARE(run.exitCode, 1);
    // The problem has changed from "no entry" to "translation missing": the entry now exists, but
    // its translation is empty.
    QVERIFY2(run.output.contains(QStringLiteral("WOne.SayNew \"New <.Label> text\" (src/dialogs/WOne.h:3): "
                                                "translation missing")),
             qPrintable(run.output));
    QVERIFY2(run.output.contains(QStringLiteral("WOne.SayGone \"Gone\": stale, marked vanished")),
             qPrintable(run.output));

    // The translator revises one entry; a text comes back with its translation; texts go.
    QByteArray revised = updated;
    // Removing the type attribute is what marks the entry as finished. Its oldsource is left in
    // place here, and the next run has to clear it.
    revised.replace("<translation type=\"unfinished\">Vorher</translation>", "<translation>Nachher</translation>");
    Write(root, QStringLiteral("resources/translations/dialogs_de.ts"), revised);
    // SayNew disappears without a translation, while SayGone returns with the same English and
    // must get back the "Weg" that its vanished entry preserved.
    Write(root, QStringLiteral("src/dialogs/WOne.h"),
          "class WOne {\n"
          "    ONDR_SAY_MEMBER(WOne, SayKept, \"Kept\")\n"
          "    ONDR_SAY_MEMBER(WOne, SayChanged, \"After\")\n"
          "    ONDR_SAY_MEMBER(WOne, SayGone, \"Gone\")\n"
          "};\n");
    Write(root, QStringLiteral("src/preferences/WPrefs.h"), QByteArray());
    // Two and Three both lose their text, but only Three has a translation that could be lost.
    Write(root, QStringLiteral("src/texts/texts.tsv"), "SayMe.One\tOne\n");
    run = fixture.run({QStringLiteral("--drop-vanished")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    entries = fixture.entries(QStringLiteral("dialogs_de.ts"));
    order.clear();
    for (const auto& entry : entries) order << entry.comment + u'=' + entry.translation + u'/' + entry.type;
    // Each item reads name=translation/type, so nothing after the slash means a finished entry.
    // SayGone is finished again although it was marked vanished and the run was told to drop such
    // entries: being declared again comes first.
    QCOMPARE(order, (QStringList{"SayKept=Behalten/", "SayChanged=Nachher/", "SayGone=Weg/"}));
    QVERIFY(entries[1].oldsource.isEmpty());
    QVERIFY(fixture.entries(QStringLiteral("preferences_de.ts")).empty());  // nothing was translated there
    // A translation that has just lost its text is kept, even when asked to drop vanished ones.
    entries = fixture.entries(QStringLiteral("texts_de.ts"));
    QVERIFY(entries.size() == 1 && entries[0].comment == u"Three" && entries[0].type == u"vanished" &&
            entries[0].translation == u"Drei");
    run = fixture.run({QStringLiteral("--check")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.output.contains(QStringLiteral("texts_de.ts: SayMe.Three \"Three\": stale, marked vanished")),
             qPrintable(run.output));
    // Three was already marked vanished when this run started, so this time it is dropped. A
    // translation thus survives at least one run after its text has gone.
    run = fixture.run({QStringLiteral("--drop-vanished")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    QVERIFY(fixture.entries(QStringLiteral("texts_de.ts")).empty());
    run = fixture.run({QStringLiteral("--check")});
    // With the stale entry dropped and the rest translated, the check passes for the first time in
    // this test.
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));

    // The same entries spelt otherwise than the script writes them: the check says so, as a
    // run for real would change the file.
    const QByteArray written = Read(fixture.file(QStringLiteral("dialogs_de.ts")));
    QByteArray respelt = written;
    // The character reference &#101; is the letter e, so an XML reader still sees "Kept". Only the
    // bytes differ, not the entry.
    respelt.replace("<source>Kept</source>", "<source>K&#101;pt</source>");
    // QByteArray::replace() does nothing when the pattern is absent; this makes sure the file
    // really is spelt differently before the check is judged.
    QVERIFY(respelt != written);
    Write(root, QStringLiteral("resources/translations/dialogs_de.ts"), respelt);
    run = fixture.run({QStringLiteral("--check")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.output.contains(QStringLiteral("resources/translations/dialogs_de.ts: not as the script writes it")),
             qPrintable(run.output));
    run = fixture.run();
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    // The plain run restores exactly the spelling it had written before.
    QCOMPARE(Read(fixture.file(QStringLiteral("dialogs_de.ts"))), written);
    run = fixture.run({QStringLiteral("--check")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
}

// The helper program is built with a translation file of its own: its texts are checked
// against that file and go there, never into the program's files, nor the program's there.
void TranslationsCurrentTest::helperTextsKeepTheirOwnFile() {
    Fixture fixture;
    QVERIFY(fixture.dir.isValid());
    const QString root = fixture.root();
    // Outside resources/translations, so Fixture::file() and Fixture::entries() do not reach it.
    const QString helperFile = root + QStringLiteral("/resources/helper/ondrhelper1_de.ts");
    // The helper and the program both use the owner App, so the owner's name cannot decide the
    // file. What tells them apart is that this source lies under src/helper.
    Write(root, QStringLiteral("src/helper/main.cpp"),
          "namespace App {\nONDR_SAY(App, SayKept, \"Kept\")\nONDR_SAY(App, SayNew, \"New\")\n}\n");
    Write(root, QStringLiteral("src/app/App.h"), "namespace App { ONDR_SAY(App, SayOwn, \"Own\") }\n");
    Write(root, QStringLiteral("resources/translations/app_de.ts"),
          OwnerFile("App", Message("Own", "SayOwn", "Eigen")));
    Write(root, QStringLiteral("resources/helper/ondrhelper1_de.ts"),
          OwnerFile("App", Message("Kept", "SayKept", "Behalten")));

    TranslationScriptRun run = fixture.run({QStringLiteral("--check")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.output.contains(QStringLiteral("ondrhelper1_de.ts: App.SayNew \"New\" (src/helper/main.cpp:3): no entry")),
             qPrintable(run.output));
    // Had the two sets been mixed up, SayKept or SayOwn would be reported as missing from one file
    // or stale in the other.
    QVERIFY2(!run.output.contains(QStringLiteral("SayKept")) && !run.output.contains(QStringLiteral("SayOwn")),
             qPrintable(run.output));

    run = fixture.run();
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    QString error;
    QStringList helper;
    for (const TranslationEntry& entry : ReadTranslationFile(helperFile, &error))
        helper << entry.comment + u'=' + entry.translation + u'/' + entry.type;
    // Checked after the loop because ReadTranslationFile fills in the error while the loop's list
    // is being built.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(helper, (QStringList{"SayKept=Behalten/", "SayNew=/unfinished"}));
    QStringList program;
    for (const TranslationEntry& entry : fixture.entries(QStringLiteral("app_de.ts"))) program << entry.comment;
    QCOMPARE(program, QStringList{"SayOwn"});
    // Looks at the whole folder, so a further file created there for the helper's texts would be
    // noticed as well.
    QCOMPARE(QDir(root + QStringLiteral("/resources/translations")).entryList(QDir::Files),
             QStringList{"app_de.ts"});
}

// Each row is one source file with one mistake, and the message the script must print for it. The
// message is searched for within the output, so it may be just the beginning of a longer one; it
// includes the path and line.
void TranslationsCurrentTest::unreadableDeclarationsFail_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("message");
    QTest::newRow("text from a constant") << "src/a/A.h" << QByteArray("ONDR_SAY(A, Name, kText)\n")
                                          << "src/a/A.h:1: ONDR_SAY needs (Owner, Name, \"English\")";
    QTest::newRow("one key, two texts") << "src/a/A.h"
                                        << QByteArray("ONDR_SAY(A, Name, \"One\")\n\nONDR_SAY(A, Name, \"Two\")\n")
                                        << "src/a/A.h:3: A.Name is \"Two\" here but \"One\" at src/a/A.h:1";
    QTest::newRow("text through another macro")
        << "src/a/A.h" << QByteArray("#pragma once\n#define A_TEXT(name, text) \\\n    ONDR_SAY(A, name, text)\n")
        << "src/a/A.h:2: macro A_TEXT declares texts that cannot be extracted";
    QTest::newRow("lookup with a written-out text")
        << "src/a/A.cpp" << QByteArray("QString F() {\n    return LocalizedText(\"A\", \"F\", \"Text\");\n}\n")
        << "src/a/A.cpp:2: LocalizedText called with a written-out text";
    // Two keys joined by | need two captions separated by \r; the single caption "One" cannot be
    // shared out between them.
    QTest::newRow("tab keys and captions differ") << "src/a/A.controls"
                                                  << QByteArray("TP\tTabPanel\tw\t-\tLT\tA.One|A.Two\tOne\t\t0\n")
                                                  << "src/a/A.controls:1: 2 text keys but 1 English texts";
    QTest::newRow("text set row with a constant")
        << "src/a/A.h" << QByteArray("const TextSetRow kTexts[] = {\n    {\"A\", \"Name\", kText},\n};\n")
        << "src/a/A.h:2: a text set row is";
    QTest::newRow("text set names an owner twice")
        << "src/a/A.h" << QByteArray("const TextSetRow kTexts[] = {\n    {\"A\", \"N\", \"One\"},\n    {\"B|A\", \"N\", \"Two\"},\n};\n")
        << "src/a/A.h:3: two rows of N name A";
    QTest::newRow("text set row for every owner twice")
        << "src/a/A.h" << QByteArray("const TextSetRow kTexts[] = {\n    {\"\", \"N\", \"One\"},\n    {\"\", \"N\", \"Two\"},\n};\n")
        << "src/a/A.h:2: two rows of N hold for every owner";
    QTest::newRow("key without owner") << "src/a/A.controls" << QByteArray("L\tLabel\tw\t-\tLT\tName\tText\t\t0\n")
                                       << "src/a/A.controls:1: text key \"Name\" is not Owner.Name";
}

// Runs the script both plainly and with --check on the same bad source. Each must stop with exit
// code 2, and neither may touch the translation file.
void TranslationsCurrentTest::unreadableDeclarationsFail() {
    QFETCH(QString, path);
    QFETCH(QByteArray, content);
    QFETCH(QString, message);
    Fixture fixture;
    QVERIFY(fixture.dir.isValid());
    Write(fixture.root(), path, content);
    // An existing file without entries gives the final comparison something to detect a change in.
    Write(fixture.root(), QStringLiteral("resources/translations/texts_de.ts"), TranslationFile(QByteArray()));
    const QByteArray before = Read(fixture.file(QStringLiteral("texts_de.ts")));
    for (const QStringList& arguments : {QStringList{}, QStringList{QStringLiteral("--check")}}) {
        const TranslationScriptRun run = fixture.run(arguments);
        QCOMPARE(run.exitCode, 2);
        QVERIFY2(run.output.contains(message), qPrintable(run.output));
    }
    QCOMPARE(Read(fixture.file(QStringLiteral("texts_de.ts"))), before);
}

// The tests need no windows, so a QCoreApplication is enough. The .moc file has to be included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TranslationsCurrentTest)
#include "translations_current_test.moc"
