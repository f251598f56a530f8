// The filters of the program's file dialogs: each names its kind of file in words a user
// reads, in the interface language; the patterns stay as they are in every language.
#include "platform/Localized.h"
#include "settings/FileTypes.h"

#include <QtTest>

using FilterOf = QString (*)();
// A column of a test table needs a type the meta-type system knows. Declaring the pointer type
// lets a row carry the function itself, so the filter text is made when the row runs, in the
// language installed then.
Q_DECLARE_METATYPE(FilterOf)

class FileTypesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs after each data row, also after a failed one, so German never carries over into the
    // next row or test.
    void cleanup() { RemoveTranslations(); }
    void filtersAreReadableInEachLanguage_data();
    void filtersAreReadableInEachLanguage();
    void patternsDecideWhatIsAccepted();
};

void FileTypesTest::filtersAreReadableInEachLanguage_data() {
    QTest::addColumn<FilterOf>("filter");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");
    QTest::newRow("attachments: any file") << FilterOf(&FileTypes::AnyFileFilter) << "All files (*)"
                                           << "Alle Dateien (*)";
    QTest::newRow("HTML import") << FilterOf(&FileTypes::HTMLFilter) << "HTML (*.htm *.html)" << "HTML (*.htm *.html)";
    QTest::newRow("data exchange: text and tab-delimited")
        << FilterOf(&FileTypes::TextFilter) << "Unicode Text (*.txt *.text);;Tab Delimited Data (*.tsv *.tdd *.csv)"
        << "Unicode-Text (*.txt *.text);;Tabulatorgetrennte Daten (*.tsv *.tdd *.csv)";
    // NameFilter() is called on a returned object, so a lambda wraps it; only a lambda without
    // captures converts to a plain FilterOf.
    QTest::newRow("settings export: database") << FilterOf([] { return FileTypes::InternalDatabase().NameFilter(); })
                                               << "Internal database (*.db)" << "Interne Datenbank (*.db)";
    QTest::newRow("HTML editor: project") << FilterOf([] { return FileTypes::ProjectFile().NameFilter(); })
                                          << "Ondrelo - Project (*.project)" << "Ondrelo - Projekt (*.project)";
}

void FileTypesTest::filtersAreReadableInEachLanguage() {
    QFETCH(FilterOf, filter);
    QFETCH(QString, english);
    QFETCH(QString, german);
    RemoveTranslations();
    QCOMPARE(filter(), english);
    // The count must be checked by itself: the HTML row expects the same text in both languages
    // and would pass with no translation installed.
    QVERIFY(InstallTranslations(QStringLiteral("de")) > 0);
    QCOMPARE(filter(), german);
}

void FileTypesTest::patternsDecideWhatIsAccepted() {
    // The registered names stay what the drop targets and settings know them by.
    QCOMPARE(FileTypes::AnyFile().name, QStringLiteral("special/any"));
    // A name without an extension passes "*", and "list.CSV" below matches "*.csv" despite its
    // capitals.
    QVERIFY(FileTypes::AnyFile().Accepts(QStringLiteral("README")));
    QVERIFY(FileTypes::TabDelimitedData().Accepts(QStringLiteral("list.CSV")));
    QVERIFY(!FileTypes::UnicodeText().Accepts(QStringLiteral("list.csv")));
}

QTEST_GUILESS_MAIN(FileTypesTest)
#include "file_types_test.moc"
