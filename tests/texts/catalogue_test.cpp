// The text modules: the English defaults as the table writes them, the German translation
// where one exists, and the product constants.
#include "platform/Localized.h"
#include "texts/ProductLanguage.h"
#include "texts/Say1.h"
#include "texts/SayMe.h"
#include "texts/SayProject.h"
#include "texts/SayThreads.h"

#include <QFile>
#include <QtTest>

using Accessor = QString (*)(const QString&);
Q_DECLARE_METATYPE(Accessor)

class CatalogueTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { RemoveTranslations(); }
    void cleanupTestCase() { RemoveTranslations(); }
    void defaultsReadAsTheTableWritesThem_data();
    void defaultsReadAsTheTableWritesThem();
    void everyTableRowIsDeclared();
    void germanTranslation_data();
    void germanTranslation();
    void productConstants();
    void languageSelectsResources_data();
    void languageSelectsResources();
};

// What the user reads is the table's text as written: the generated literal, compiled
// and looked up at run time, keeps letters beyond ASCII (UTF-8 throughout), quotation
// marks, line breaks written as \n, leading indents and the placeholders that the
// mailing texts fill in later.
void CatalogueTest::defaultsReadAsTheTableWritesThem_data() {
    QTest::addColumn<Accessor>("accessor");
    QTest::addColumn<QString>("key");
    QTest::newRow("indent kept") << Accessor(&SayProject::ThreadRunningMailings)
                                 << "SayProject.ThreadRunningMailings";
    QTest::newRow("quotation marks") << Accessor(&SayProject::ListOptionSendWelcome)
                                     << "SayProject.ListOptionSendWelcome";
    QTest::newRow("typographic quotes") << Accessor(&SayProject::WindowNotificationCancelTaskFirstMessage)
                                        << "SayProject.WindowNotificationCancelTaskFirstMessage";
    QTest::newRow("line breaks and placeholders") << Accessor(&SayProject::InvitationBodyText)
                                                  << "SayProject.InvitationBodyText";
    QTest::newRow("ellipsis character") << Accessor(&SayThreads::InfoSelfServiceRequestingListActions)
                                        << "SayThreads.InfoSelfServiceRequestingListActions";
    QTest::newRow("arrow") << Accessor(&Say1::MenuAssistanceChkUpdates) << "Say1.MenuAssistanceChkUpdates";
    QTest::newRow("broken bar") << Accessor(&Say1::MenuFileQuit) << "Say1.MenuFileQuit";
    QTest::newRow("name in lower case") << Accessor(&SayProject::UserProfilestatus) << "SayProject.UserProfilestatus";
}

void CatalogueTest::defaultsReadAsTheTableWritesThem() {
    QFETCH(Accessor, accessor);
    QFETCH(QString, key);
    QFile table(QStringLiteral(ONDRELO_SOURCE_DIR "/src/texts/texts.tsv"));
    QVERIFY(table.open(QIODevice::ReadOnly));
    QString written;
    for (const QByteArray& raw : table.readAll().split('\n'))
        if (raw.startsWith(key.toUtf8() + '\t')) written = QString::fromUtf8(raw.mid(key.toUtf8().size() + 1));
    QVERIFY2(!written.isEmpty(), qPrintable(key));
    written.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    const QString shown = accessor(QString());
    QCOMPARE(shown, written);
    // Asked for English by name, and with German installed and English asked for, alike.
    QCOMPARE(accessor(QStringLiteral("english")), written);
    QVERIFY(InstallTranslations(QStringLiteral("de")) > 0);
    QCOMPARE(accessor(QStringLiteral("english")), written);
}

// The committed table and the generated headers must not drift apart: every row of
// the table appears in its module's header as one declaration with the same text.
void CatalogueTest::everyTableRowIsDeclared() {
    QFile table(QStringLiteral(ONDRELO_SOURCE_DIR "/src/texts/texts.tsv"));
    QVERIFY(table.open(QIODevice::ReadOnly));
    QHash<QString, QString> headers;
    for (const char* module : {"Say1", "SayProject", "SayThreads"}) {
        QFile header(QStringLiteral(ONDRELO_SOURCE_DIR "/src/texts/%1.h").arg(QLatin1String(module)));
        QVERIFY(header.open(QIODevice::ReadOnly));
        headers.insert(QLatin1String(module), QString::fromUtf8(header.readAll()));
    }
    int rows = 0;
    for (const QByteArray& raw : table.readAll().split('\n')) {
        if (raw.isEmpty()) continue;
        const QString line = QString::fromUtf8(raw);
        const QString key = line.section(u'\t', 0, 0), text = line.section(u'\t', 1);
        const QString owner = key.section(u'.', 0, 0), name = key.section(u'.', 1);
        QString literal = text;
        literal.replace(u'"', QStringLiteral("\\\""));
        const QString declaration = QStringLiteral("ONDR_SAY(%1, %2, \"%3\")\n").arg(owner, name, literal);
        QVERIFY2(headers.value(owner).contains(declaration), qPrintable(key));
        ++rows;
    }
    QVERIFY(rows > 400);
}

void CatalogueTest::germanTranslation_data() {
    QTest::addColumn<Accessor>("accessor");
    QTest::addColumn<QString>("german");
    QTest::newRow("SoftwareLanguage") << Accessor(&SayMe::SoftwareLanguage) << "deutsch";
    QTest::newRow("Cancel") << Accessor(&Say1::Cancel) << "Abbrechen";
    QTest::newRow("March") << Accessor(&Say1::March) << QString::fromUtf8("März");
    QTest::newRow("MenuMailingsNew") << Accessor(&SayProject::MenuMailingsNew) << "Neues Mailing...";
    QTest::newRow("ThreadRunningMailings keeps its indent") << Accessor(&SayProject::ThreadRunningMailings)
                                                            << "     * Ein Mailing wird gerade versendet.";
    QTest::newRow("TabErrorMessages") << Accessor(&SayProject::TabErrorMessages) << "Fehlermeldungen";
}

void CatalogueTest::germanTranslation() {
    QFETCH(Accessor, accessor);
    QFETCH(QString, german);
    QVERIFY(InstallTranslations(QStringLiteral("de")) > 0);
    QCOMPARE(accessor(QString()), german);
    RemoveTranslations();
    QVERIFY(accessor(QString()) != german);  // without translations: the English default
}

void CatalogueTest::productConstants() {
    QCOMPARE(ProductLanguage::UpdateDownloadFile(), QString("Ondr_SoftwarePackage_AppIB.zip"));
    QCOMPARE(ProductLanguage::Current(), ProductLanguage::Resources::English);
    QVERIFY(InstallTranslations(QStringLiteral("de")) > 0);
    QCOMPARE(ProductLanguage::Current(), ProductLanguage::Resources::German);
    QCOMPARE(ProductLanguage::UpdateDownloadFile(), QString("Ondr_SoftwarePackage_AppIB.zip"));
}

void CatalogueTest::languageSelectsResources_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("guide");
    QTest::addColumn<QString>("form12");
    QTest::addColumn<QString>("form22");
    QTest::addColumn<QString>("flagDeutsch");
    QTest::addColumn<QString>("flagEnglish");
    QTest::newRow("english") << "english" << "UserGuide_english.pdf" << "SelfService_12_WH_en.html"
                             << "SelfService_22_WH_en.html" << "FALSE" << "TRUE";
    QTest::newRow("deutsch") << "deutsch" << "UserGuide_deutsch.pdf" << "SelfService_12_WH_de.html"
                             << "SelfService_22_WH_de.html" << "TRUE" << "FALSE";
    QTest::newRow("other") << "francais" << "" << "" << "" << "FALSE" << "FALSE";
    QTest::newRow("case differs") << "English" << "" << "" << "" << "FALSE" << "FALSE";
}

void CatalogueTest::languageSelectsResources() {
    QFETCH(QString, word);
    const auto resources = ProductLanguage::ResourcesFor(word);
    QTEST(ProductLanguage::UserGuideResource(resources), "guide");
    QTEST(ProductLanguage::WebFormTemplateResource(resources, 12), "form12");
    QTEST(ProductLanguage::WebFormTemplateResource(resources, 22), "form22");
    QCOMPARE(ProductLanguage::WebFormTemplateResource(resources, 13), QString());
    QTEST(ProductLanguage::DefaultLanguageFlag(QStringLiteral("deutsch"), word), "flagDeutsch");
    QTEST(ProductLanguage::DefaultLanguageFlag(QStringLiteral("english"), word), "flagEnglish");
}

QTEST_GUILESS_MAIN(CatalogueTest)
#include "catalogue_test.moc"
