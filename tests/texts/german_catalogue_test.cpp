// The German translation of the program-wide texts: every entry of its file names an
// existing text with that text's exact English source (a mistyped source would
// silently fall back to English), every text of the table has its entry, the entries
// keep indents, placeholders, the value marker and line breaks, and the statistics
// templates still compose in German instead of falling back to English.
#include "platform/Localized.h"
#include "texts/SayMe.h"
#include "texts/SayProject.h"
#include "texts/TextComposition.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

#include "support/TranslationFile.h"

#include <vector>

namespace {

using Entry = TranslationEntry;


// "Owner.Name" -> English default, from the committed table (which the catalogue
// test keeps in step with the text modules) and the product constants.
QHash<QString, QString> KnownTexts(QString* error) {
    QHash<QString, QString> texts;
    QFile table(QStringLiteral(ONDRELO_SOURCE_DIR "/src/texts/texts.tsv"));
    if (!table.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot open the text table");
        return texts;
    }
    for (const QByteArray& raw : table.readAll().split('\n')) {
        if (raw.isEmpty()) continue;
        const QString line = QString::fromUtf8(raw);
        QString text = line.section(u'\t', 1);
        text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        texts.insert(line.section(u'\t', 0, 0), text);
    }
    texts.insert(QStringLiteral("SayMe.SoftwareLanguage"), SayMe::SoftwareLanguage());
    texts.insert(QStringLiteral("SayMe.SoftwarePackage"), SayMe::SoftwarePackage());
    return texts;
}

QString LeadingBlanksAndMarker(const QString& text) {
    static const QRegularExpression lead(QStringLiteral("^( *(\\* )?)"));
    return lead.match(text).captured(1);
}

QStringList Placeholders(const QString& text) {
    static const QRegularExpression tag(QStringLiteral("<\\.[A-Za-z0-9]+>"));
    QStringList found;
    for (auto it = tag.globalMatch(text); it.hasNext();) found << it.next().captured(0);
    return found;
}

// Whether every low opening quotation mark („) of text is closed by the high one (“)
// before the next one opens and before the text ends.
bool LowQuotesClosed(const QString& text) {
    bool open = false;
    for (const QChar c : text) {
        if (c == QChar(0x201E)) {
            if (open) return false;
            open = true;
        } else if (c == QChar(0x201C)) {
            if (!open) return false;
            open = false;
        }
    }
    return !open;
}

}  // namespace

class GermanCatalogueTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { RemoveTranslations(); }
    void cleanupTestCase() { RemoveTranslations(); }
    void everyEntryNamesAnExistingText();
    void statisticsTemplatesComposeInGerman();
    void oneGermanWordPerConcept_data();
    void oneGermanWordPerConcept();
    void lowQuotesAreClosed();
};

void GermanCatalogueTest::everyEntryNamesAnExistingText() {
    QString error;
    const QHash<QString, QString> known = KnownTexts(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const std::vector<Entry> entries =
        ReadTranslationFile(QStringLiteral(ONDRELO_SOURCE_DIR "/resources/translations/texts_de.ts"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(entries.size() > 400);

    QSet<QString> covered;
    for (const Entry& entry : entries) {
        const QString key = entry.context + u'.' + entry.comment;
        QVERIFY2(known.contains(key), qPrintable(QStringLiteral("no such text: ") + key));
        QVERIFY2(!covered.contains(key), qPrintable(QStringLiteral("twice: ") + key));
        covered.insert(key);
        QVERIFY2(known.value(key) == entry.source,
                 qPrintable(key + QStringLiteral(": source differs from the English default \"") + known.value(key) +
                            u'"'));
        QVERIFY2(!entry.translation.isEmpty(), qPrintable(key + QStringLiteral(": empty translation")));
        // What callers and readers rely on stays as in English.
        QVERIFY2(LeadingBlanksAndMarker(entry.translation) == LeadingBlanksAndMarker(entry.source),
                 qPrintable(key + QStringLiteral(": indent or list marker changed")));
        QVERIFY2(Placeholders(entry.translation) == Placeholders(entry.source),
                 qPrintable(key + QStringLiteral(": placeholders changed")));
        QVERIFY2(entry.translation.count(QString::fromUtf8(TextComposition::ValueMarker)) ==
                     entry.source.count(QString::fromUtf8(TextComposition::ValueMarker)),
                 qPrintable(key + QStringLiteral(": value marker changed")));
        QVERIFY2(entry.translation.count(u'\n') == entry.source.count(u'\n'),
                 qPrintable(key + QStringLiteral(": line breaks changed")));
        QVERIFY2(entry.translation.endsWith(QStringLiteral(" ?")) == entry.source.endsWith(QStringLiteral(" ?")) &&
                     entry.translation.contains(QStringLiteral(" !")) == entry.source.contains(QStringLiteral(" !")),
                 qPrintable(key + QStringLiteral(": blank before the closing mark changed")));
    }
    // Every text of the table is translated.
    for (auto it = known.cbegin(); it != known.cend(); ++it) {
        if (it.key().startsWith(QStringLiteral("SayMe."))) continue;  // translated with the platform texts
        QVERIFY2(covered.contains(it.key()), qPrintable(QStringLiteral("missing: ") + it.key()));
    }

    // The file is what the program loads: each entry comes back through the lookup.
    QVERIFY(InstallTranslations(QStringLiteral("de")) > 0);
    for (const Entry& entry : entries) {
        const QByteArray owner = entry.context.toUtf8(), name = entry.comment.toUtf8(),
                         source = entry.source.toUtf8();
        QCOMPARE(LocalizedText(owner.constData(), name.constData(), source.constData()), entry.translation);
    }
    QCOMPARE(SayProject::ListStatisticsTemplate(), QString::fromUtf8("3 Mitglieder: 2 Abonnenten, 1 Opt-In, 0 Opt-Out"));
}

void GermanCatalogueTest::oneGermanWordPerConcept_data() {
    QTest::addColumn<QString>("english");        // the concept's English word, in any entry's source
    QTest::addColumn<QString>("german");         // the one German word its translation uses
    QTest::addColumn<QStringList>("synonyms");   // words no translation may use for it
    QTest::newRow("self-service") << "self-service" << "Self-Service"
                                  << QStringList{"Selbstverwaltung", "Fernverwaltung", "Selbstbedienung"};
    QTest::newRow("custom field") << "custom field" << "Zusatzfeld"
                                  << QStringList{"Freies Feld", "freie Feld", "freien Feld", "Benutzerfeld"};
}

void GermanCatalogueTest::oneGermanWordPerConcept() {
    QFETCH(QString, english);
    QFETCH(QString, german);
    QFETCH(QStringList, synonyms);
    const QDir folder(QStringLiteral(ONDRELO_SOURCE_DIR "/resources/translations"));
    const QStringList files = folder.entryList({QStringLiteral("*_de.ts")}, QDir::Files);
    QVERIFY(files.size() > 10);
    int uses = 0;
    for (const QString& file : files) {
        QString error;
        const std::vector<Entry> entries = ReadTranslationFile(folder.filePath(file), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        for (const Entry& entry : entries) {
            if (!entry.type.isEmpty()) continue;  // unfinished and vanished entries are not shown
            const QString where = file + u' ' + entry.context + u'.' + entry.comment + QStringLiteral(": ");
            for (const QString& synonym : synonyms)
                QVERIFY2(!entry.translation.contains(synonym, Qt::CaseInsensitive),
                         qPrintable(where + entry.translation));
            if (!entry.source.contains(english, Qt::CaseInsensitive)) continue;
            ++uses;
            QVERIFY2(entry.translation.contains(german, Qt::CaseInsensitive), qPrintable(where + entry.translation));
        }
    }
    QVERIFY(uses >= 5);
}

void GermanCatalogueTest::statisticsTemplatesComposeInGerman() {
    using namespace TextComposition;
    QVERIFY(InstallTranslations(QStringLiteral("de")) > 0);
    // The German templates match their expressions themselves (no English fallback).
    QVERIFY(SplitStatisticsTemplate(SayProject::ListStatisticsTemplate(), QLatin1String(ListStatisticsExpression)));
    QVERIFY(SplitStatisticsTemplate(SayProject::ArchiveStatisticsTemplate(),
                                    QLatin1String(ArchiveStatisticsExpression)));
    QVERIFY(SplitStatisticsTemplate(SayProject::LanguageStatisticsTemplate(),
                                    QLatin1String(LanguageStatisticsExpression)));
    // The text between the slots carries no digit, so no value lands in a wrong place.
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    const QList<QPair<QString, const char*>> templates = {
        {SayProject::ListStatisticsTemplate(), ListStatisticsExpression},
        {SayProject::ArchiveStatisticsTemplate(), ArchiveStatisticsExpression},
        {SayProject::LanguageStatisticsTemplate(), LanguageStatisticsExpression},
        {SayProject::DeliveryStatisticsTemplate(), DeliveryStatisticsExpression},
    };
    for (const auto& [text, expression] : templates) {
        const auto pieces = SplitStatisticsTemplate(text, QLatin1String(expression));
        QVERIFY(pieces);
        for (const QString& piece : *pieces) QVERIFY2(!piece.contains(digit), qPrintable(text));
    }

    QCOMPARE(ListStatisticsLine(5, 4, 1, 0), QString::fromUtf8("5 Mitglieder: 4 Abonnenten, 1 Opt-In, 0 Opt-Out"));
    QCOMPARE(ListStatisticsLine(1230, 1000, 200, 30),
             QString::fromUtf8("1.230 Mitglieder: 1.000 Abonnenten, 200 Opt-In, 30 Opt-Out"));
    QCOMPARE(ArchiveStatisticsLine(QStringLiteral("PAUSED"), {"200", "50"}),
             QString::fromUtf8("Status: Angehalten | 200 Empfänger (25 % verarbeitet)"));
    QCOMPARE(ArchiveStatisticsLine(QStringLiteral("OK"), {"3", "3"}),
             QString::fromUtf8("Status: Abgeschlossen | 3 Empfänger (100 % verarbeitet)"));
    QCOMPARE(LanguageStatisticsLine(3, 12),
             QString::fromUtf8("3 Profile mit dieser Spracheinstellung (25 % aller Profile)."));
}

// The texts quote in the German manner, „so“, in their English defaults as in their
// translations: a quote closed with the opening mark reads wrong in both.
void GermanCatalogueTest::lowQuotesAreClosed() {
    const QStringList files = QDir(QStringLiteral(ONDRELO_SOURCE_DIR "/resources/translations"))
                                  .entryList({QStringLiteral("*_de.ts")}, QDir::Files);
    QVERIFY(files.size() > 5);
    int quoted = 0;
    for (const QString& name : files) {
        QString error;
        const std::vector<Entry> entries = ReadTranslationFile(
            QStringLiteral(ONDRELO_SOURCE_DIR "/resources/translations/") + name, &error);
        QVERIFY2(error.isEmpty(), qPrintable(name + QStringLiteral(": ") + error));
        for (const Entry& entry : entries) {
            const QString key = name + u' ' + entry.context + u'.' + entry.comment;
            QVERIFY2(LowQuotesClosed(entry.source), qPrintable(key + QStringLiteral(": ") + entry.source));
            QVERIFY2(LowQuotesClosed(entry.translation), qPrintable(key + QStringLiteral(": ") + entry.translation));
            if (entry.source.contains(QChar(0x201E))) ++quoted;
        }
    }
    QVERIFY(quoted > 5);  // the check saw the quoting texts
}

QTEST_GUILESS_MAIN(GermanCatalogueTest)
#include "german_catalogue_test.moc"
