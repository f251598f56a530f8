// The text modules: exact English defaults for a sample of every group, the German
// translation where one exists, and the product constants.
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
    void englishDefaults_data();
    void englishDefaults();
    void everyTableRowIsDeclared();
    void germanTranslation_data();
    void germanTranslation();
    void productConstants();
    void languageSelectsResources_data();
    void languageSelectsResources();
};

void CatalogueTest::englishDefaults_data() {
    QTest::addColumn<Accessor>("accessor");
    QTest::addColumn<QString>("expected");
    // Menus, questions and notices.
    QTest::newRow("MenuMailings") << Accessor(&SayProject::MenuMailings) << "Mailings";
    QTest::newRow("ThreadRunningMailings") << Accessor(&SayProject::ThreadRunningMailings)
                                           << "     * Mailing is currently sent.";
    QTest::newRow("WindowConfirmActionHeadline") << Accessor(&SayProject::WindowConfirmActionHeadline)
                                                 << "Are you sure ?";
    QTest::newRow("WindowNotificationRestartSoftwareAfterBackupHeadline")
        << Accessor(&SayProject::WindowNotificationRestartSoftwareAfterBackupHeadline)
        << "Backup successfully restored - restart now !";
    // Status lines, form labels and statistics.
    QTest::newRow("StatusTemplateAdded") << Accessor(&SayProject::StatusTemplateAdded) << "Saved as:";
    QTest::newRow("UserProfilestatus (lower-case s)") << Accessor(&SayProject::UserProfilestatus) << "Profile status";
    QTest::newRow("ListStatisticsTemplate") << Accessor(&SayProject::ListStatisticsTemplate)
                                            << "3 members: 2 subscribers, 1 opt-in, 0 opt-out";
    QTest::newRow("ArchiveStatisticsTemplate") << Accessor(&SayProject::ArchiveStatisticsTemplate)
                                               << "Status: 1 | 2 recipients (3 % processed)";
    // Start page, statistics and status.
    QTest::newRow("OverallStatsTotalProfile") << Accessor(&SayProject::OverallStatsTotalProfile)
                                              << "total profile is stored in database...";
    QTest::newRow("UnsavedActionScheduler") << Accessor(&SayProject::UnsavedActionScheduler)
                                            << "     * Unsaved scheduler changes.";
    QTest::newRow("MailingStatusOK") << Accessor(&SayProject::MailingStatusOK) << "Completed";
    // Notices, menu entries and captions.
    QTest::newRow("WindowNotificationOtherTaskRunningHeadline")
        << Accessor(&SayProject::WindowNotificationOtherTaskRunningHeadline) << "Currently running an other task !";
    QTest::newRow("ListOptionSendWelcome") << Accessor(&SayProject::ListOptionSendWelcome) << "Send \"Welcome\" mail";
    // Project texts, second share.
    QTest::newRow("WindowNotificationCancelTaskFirstMessage")
        << Accessor(&SayProject::WindowNotificationCancelTaskFirstMessage)
        << QString::fromUtf8("Please wait for the current task to complete or terminate it first manually "
                             "(click on „Cancel“ button).");
    QTest::newRow("InvitationBodyText")
        << Accessor(&SayProject::InvitationBodyText)
        << QString::fromUtf8("We invite you to join our mailing list <.ListLabel>:\n\n<.ListDescription>\n\n"
                             "If you want to subscribe to this list, please click here:\n€1€\n\n"
                             "We are looking forward to meeting you on our mailing list soon ! :-)");
    QTest::newRow("WindowDeleteFieldHeadline") << Accessor(&SayProject::WindowDeleteFieldHeadline)
                                               << "Do you really want to delete this entry ?";
    // Background task texts.
    QTest::newRow("ExportRunning") << Accessor(&SayThreads::ExportRunning)
                                   << "I'm exporting user profiles. Please be patient till this task is finished...";
    QTest::newRow("InfoSelfServiceOptConfirmations") << Accessor(&SayThreads::InfoSelfServiceOptConfirmations)
                                                     << "     ...received replies to \"opt\" confirmation requests:";
    QTest::newRow("InfoSelfServiceRequestingListActions")
        << Accessor(&SayThreads::InfoSelfServiceRequestingListActions)
        << QString::fromUtf8("     …requested tasks for mailing lists:");
    // Common words.
    QTest::newRow("Paste reads Insert") << Accessor(&Say1::Paste) << "Insert";
    QTest::newRow("MenuAssistanceChkUpdates") << Accessor(&Say1::MenuAssistanceChkUpdates)
                                              << QString::fromUtf8("→ Check for updates now...");
    QTest::newRow("MenuFileQuit") << Accessor(&Say1::MenuFileQuit) << QString::fromUtf8("¦ Quit application");
    QTest::newRow("AlreadyRunningHeadline") << Accessor(&Say1::AlreadyRunningHeadline)
                                            << "Software already running !";
    QTest::newRow("Timeout") << Accessor(&Say1::Timeout) << "Timeout";
    // Product constants.
    QTest::newRow("SoftwareLanguage") << Accessor(&SayMe::SoftwareLanguage) << "english";
    QTest::newRow("SoftwarePackage") << Accessor(&SayMe::SoftwarePackage) << "Ondr_SoftwarePackage_AppIB";
}

void CatalogueTest::englishDefaults() {
    QFETCH(Accessor, accessor);
    QFETCH(QString, expected);
    QCOMPARE(accessor(QString()), expected);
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
