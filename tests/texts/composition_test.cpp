// Joining texts with values: counts, list questions, statistics templates (with the
// fallback to the English template), the value marker, the status box.
#include "platform/Localized.h"
#include "texts/SayProject.h"
#include "texts/TextComposition.h"

#include <QtTest>

using namespace TextComposition;

class CompositionTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // After each function: a data function of the next one runs before its init.
    // The counts are shown as the English interface shows them, whatever the system's locale.
    void initTestCase() { RemoveTranslations(); }
    void cleanup() { RemoveTranslations(); }
    void cleanupTestCase() { RemoveTranslations(); }
    void countWithText_data();
    void countWithText();
    void textWithValue();
    void groupedCountsAndSizes_data();
    void groupedCountsAndSizes();
    void listQuestions();
    void statisticsLines_data();
    void statisticsLines();
    void germanTemplatesAreUsed();
    void brokenTranslationFallsBackToEnglish_data();
    void brokenTranslationFallsBackToEnglish();
    void greedyGroupsTakeTheLastOccurrence();
    void markerIsReplacedLiterally();
    void statusBox();
};

void CompositionTest::countWithText_data() {
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero is plural") << qint64(0) << "0 recipients selected.";
    QTest::newRow("one is singular") << qint64(1) << "1 recipient selected.";
    QTest::newRow("two is plural") << qint64(2) << "2 recipients selected.";
    QTest::newRow("eleven") << qint64(11) << "11 recipients selected.";
}

void CompositionTest::countWithText() {
    QFETCH(qint64, count);
    QTEST(CountWithText(count, SayProject::StatusRecipientsSelectedSingular(),
                        SayProject::StatusRecipientsSelectedPlural()),
          "expected");
}

// Counts in a sentence and file sizes in the interface language: thousands separated,
// and a file that holds anything never shows as 0.00.
void CompositionTest::groupedCountsAndSizes_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::addRow("English: deletion of a large list") << QString() << "ListDeletion"
                                                       << "The record is permanently deleted. Please note that this "
                                                          "action cannot be undone.\n300,203 members of the list lose "
                                                          "their subscription to it.\n1,001 paused mailings to the list "
                                                          "in the mailing archive will not be sent on.";
    QTest::addRow("German: deletion of a large list") << "de" << "ListDeletion"
                                                      << "300.203 Mitglieder der Liste verlieren ihr Abonnement.\n1.001 "
                                                         "angehaltene Mailings an die Liste im Mailing-Archiv werden "
                                                         "nicht weiter versendet.";
    QTest::addRow("English: sizes") << QString() << "Sizes" << "0 bytes, 45 bytes, 1,023 bytes, 1.00 KB, 1,023.99 KB, "
                                                               "1.00 MB, 1.00 MB, 1.50 MB, 3,072.00 MB";
    QTest::addRow("German: sizes") << "de" << "Sizes" << "0 Bytes, 45 Bytes, 1.023 Bytes, 1,00 KB, 1.023,99 KB, "
                                                        "1,00 MB, 1,00 MB, 1,50 MB, 3.072,00 MB";
}

void CompositionTest::groupedCountsAndSizes() {
    QFETCH(QString, language);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
    if (text == u"ListDeletion") {
        const QString message = ListDeletionMessage(300203, 1001);
        QVERIFY2(message.endsWith(expected), qPrintable(message));
    } else {
        QStringList sizes;
        for (const qint64 bytes : {qint64(0), qint64(45), qint64(1023), qint64(1024), qint64(1048566), qint64(1048575),
                                   qint64(1048576), qint64(1572864), qint64(3) << 30})
            sizes << SizeText(bytes);
        QCOMPARE(sizes.join(QStringLiteral(", ")), expected);
    }
}

void CompositionTest::textWithValue() {
    QCOMPARE(TextWithValue(SayProject::StatusTemplateAdded(), QStringLiteral("Weekly")), QString("Saved as: Weekly"));
}

void CompositionTest::listQuestions() {
    // A running mailing and a running data exchange: heading and two items, each line ended.
    QCOMPARE(RunningTasksMessage(false, true, true),
             QString("The following tasks are still active:\n"
                     "     * Mailing is currently sent.\n"
                     "     * Data exchange (import/export) in progress.\n"));
    // Only a data exchange.
    QCOMPARE(RunningTasksMessage(false, false, true),
             QString("The following tasks are still active:\n     * Data exchange (import/export) in progress.\n"));
    // Self-service comes first.
    QVERIFY(RunningTasksMessage(true, true, false)
                .startsWith("The following tasks are still active:\n     * Self-service remote user management is "
                            "running.\n     * Mailing"));
    UnsavedPages pages;
    pages.scheduler = true;
    pages.mailing = true;
    pages.languages = true;
    QCOMPARE(UnsavedChangesMessage(pages),
             QString("The following actions may need your attention:\n"
                     "     * Mailing is waiting to be sent.\n"
                     "     * Unsaved language record.\n"
                     "     * Unsaved scheduler changes.\n"));
    QCOMPARE(ListQuestion(QStringLiteral("Heading"), {}), QString("Heading\n"));
}

void CompositionTest::statisticsLines_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    QTest::newRow("list") << ListStatisticsLine(5, 4, 1, 0) << "5 members: 4 subscribers, 1 opt-in, 0 opt-out";
    // Every count with the thousands separator of the interface language.
    QTest::newRow("list, many digits") << ListStatisticsLine(1230, 1000, 200, 30)
                                       << "1,230 members: 1,000 subscribers, 200 opt-in, 30 opt-out";
    QTest::newRow("list, one member") << ListStatisticsLine(1, 1, 0, 0) << "1 member: 1 subscriber, 0 opt-in, 0 opt-out";
    QTest::newRow("list, one subscriber of two") << ListStatisticsLine(2, 1, 1, 0)
                                                 << "2 members: 1 subscriber, 1 opt-in, 0 opt-out";
    QTest::newRow("list, eleven") << ListStatisticsLine(11, 11, 0, 0) << "11 members: 11 subscribers, 0 opt-in, 0 opt-out";
    QTest::newRow("archive paused") << ArchiveStatisticsLine(QStringLiteral("PAUSED"), {"200", "50"})
                                    << "Status: Paused | 200 recipients (25 % processed)";
    QTest::newRow("archive completed") << ArchiveStatisticsLine(QStringLiteral("OK"), {"3", "3"})
                                       << "Status: Completed | 3 recipients (100 % processed)";
    // The share rounded half up, but 0 % only for none and 100 % only for all, in the
    // archive's and the delivery report's templates alike.
    QTest::newRow("archive active, rounded") << ArchiveStatisticsLine(QStringLiteral("ACTIVE"), {"3", "2"})
                                             << "Status: Running | 3 recipients (67 % processed)";
    QTest::newRow("archive, a few of many") << ArchiveStatisticsLine(QStringLiteral("ACTIVE"), {"1003", "5"})
                                            << "Status: Running | 1,003 recipients (1 % processed)";
    QTest::newRow("archive, all but one") << ArchiveStatisticsLine(QStringLiteral("PAUSED"), {"1003", "1002"})
                                          << "Status: Paused | 1,003 recipients (99 % processed)";
    QTest::newRow("archive, none of many") << ArchiveStatisticsLine(QStringLiteral("PAUSED"), {"1003", "0"})
                                           << "Status: Paused | 1,003 recipients (0 % processed)";
    QTest::newRow("report window, a few of many")
        << MailingStatisticsLine(QStringLiteral("Paused"), {"1003", "5"}, QStringLiteral("Status: 1 | 2 recipients (3 % sent)"),
                                 QStringLiteral("Status: 1 | 2 recipients (3 % sent)"))
        << "Status: Paused | 1,003 recipients (1 % sent)";
    QTest::newRow("archive unknown status adds nothing") << ArchiveStatisticsLine(QStringLiteral("DRAFT"), {"10", "1"})
                                                         << "Status:  | 10 recipients (10 % processed)";
    QTest::newRow("archive without messages") << ArchiveStatisticsLine(QStringLiteral("OK"), {"0", "0"})
                                              << "Status: Completed | 0 recipients (0 % processed)";
    QTest::newRow("archive total no number") << ArchiveStatisticsLine(QStringLiteral("OK"), {"x", "5"})
                                             << "Status: Completed | x recipients (0 % processed)";
    QTest::newRow("report window template")
        << MailingStatisticsLine(QStringLiteral("Paused"), {"8", "2"}, QStringLiteral("Status: 1 | 2 recipients (3 % sent)"),
                                 QStringLiteral("Status: 1 | 2 recipients (3 % sent)"))
        << "Status: Paused | 8 recipients (25 % sent)";
    // Refused or not sent recipients are counted, whichever template the place has.
    QTest::newRow("delivery with refusals")
        << MailingStatisticsLine(QStringLiteral("Completed"), {"1003", "1003", 998, 5}, QStringLiteral("unused"),
                                 QStringLiteral("unused"))
        << "Status: Completed | 1,003 recipients (998 delivered, 5 failed)";
    QTest::newRow("archive, refused and not sent")
        << ArchiveStatisticsLine(QStringLiteral("OK"), CountsOfSettled(0, 978, 22, 3))
        << "Status: Completed | 1,003 recipients (978 delivered, 22 failed, 3 not sent)";
    QTest::newRow("archive, not sent only")
        << ArchiveStatisticsLine(QStringLiteral("PAUSED"), CountsOfSettled(5, 990, 0, 8))
        << "Status: Paused | 1,003 recipients (990 delivered, 0 failed, 8 not sent)";
    QTest::newRow("counts of a row") << ArchiveStatisticsLine(QStringLiteral("OK"),
                                                              CountsOfRow("4", "4", "a@x.org||b@x.org|", "c@x.org", 1))
                                     << "Status: Completed | 4 recipients (2 delivered, 1 failed, 1 not sent)";
    QTest::newRow("language") << LanguageStatisticsLine(3, 12)
                              << "3 profiles with this language preset (25 % of total profiles).";
    QTest::newRow("language, all") << LanguageStatisticsLine(7, 7)
                                   << "7 profiles with this language preset (100 % of total profiles).";
    QTest::newRow("language, a million") << LanguageStatisticsLine(1000001, 1000001)
                                         << "1,000,001 profiles with this language preset (100 % of total profiles).";
    QTest::newRow("archive, a large share") << ArchiveStatisticsLine(QStringLiteral("PAUSED"), {"300003", "150000"})
                                            << "Status: Paused | 300,003 recipients (50 % processed)";
    QTest::newRow("language, one profile") << LanguageStatisticsLine(1, 4)
                                           << "1 profile with this language preset (25 % of total profiles).";
    QTest::newRow("language without profiles") << LanguageStatisticsLine(0, 0) << "";
    QTest::newRow("language, all but one") << LanguageStatisticsLine(1354, 1355)
                                           << "1,354 profiles with this language preset (99 % of total profiles).";
    QTest::newRow("language, one of many") << LanguageStatisticsLine(1, 1355)
                                           << "1 profile with this language preset (1 % of total profiles).";
    QTest::newRow("language, none of many") << LanguageStatisticsLine(0, 1355)
                                            << "0 profiles with this language preset (0 % of total profiles).";
}

void CompositionTest::statisticsLines() {
    QFETCH(QString, line);
    QFETCH(QString, expected);
    QCOMPARE(line, expected);
}

void CompositionTest::germanTemplatesAreUsed() {
    QVERIFY(InstallTranslations(QStringLiteral("de")) > 0);
    QCOMPARE(ListStatisticsLine(5, 4, 1, 0), QString("5 Mitglieder: 4 Abonnenten, 1 Opt-In, 0 Opt-Out"));
    QCOMPARE(ListStatisticsLine(1, 1, 0, 0), QString("1 Mitglied: 1 Abonnent, 0 Opt-In, 0 Opt-Out"));
    QCOMPARE(LanguageStatisticsLine(1, 4), QString("1 Profil mit dieser Spracheinstellung (25 % aller Profile)."));
    QCOMPARE(ArchiveStatisticsLine(QStringLiteral("PAUSED"), {"200", "50"}),
             QString::fromUtf8("Status: Angehalten | 200 Empfänger (25 % verarbeitet)"));
    QCOMPARE(LanguageStatisticsLine(3, 12),
             QString("3 Profile mit dieser Spracheinstellung (25 % aller Profile)."));
    QCOMPARE(ArchiveStatisticsLine(QStringLiteral("OK"), {"1003", "1003", 998, 5}),
             QString::fromUtf8("Status: Abgeschlossen | 1.003 Empfänger (998 zugestellt, 5 Fehler)"));
    QCOMPARE(ArchiveStatisticsLine(QStringLiteral("OK"), CountsOfSettled(0, 978, 22, 3)),
             QString::fromUtf8("Status: Abgeschlossen | 1.003 Empfänger (978 zugestellt, 22 Fehler, 3 nicht gesendet)"));
    QCOMPARE(ListStatisticsLine(1001, 1001, 0, 0), QString("1.001 Mitglieder: 1.001 Abonnenten, 0 Opt-In, 0 Opt-Out"));
    QCOMPARE(LanguageStatisticsLine(1000001, 1000001),
             QString("1.000.001 Profile mit dieser Spracheinstellung (100 % aller Profile)."));
}

void CompositionTest::brokenTranslationFallsBackToEnglish_data() {
    QTest::addColumn<QString>("translated");
    QTest::newRow("slot digits missing") << "Mitglieder: Abonnenten, Opt-In, Opt-Out";
    QTest::newRow("does not begin with its first slot") << "Mitglieder 3: 2 Abonnenten, 1 Opt-In, 0 Opt-Out";
    QTest::newRow("slots out of order") << "3 Mitglieder: 1 Opt-In, 2 Abonnenten, 0 Opt-Out";
    QTest::newRow("empty") << "";
}

void CompositionTest::brokenTranslationFallsBackToEnglish() {
    QFETCH(QString, translated);
    const QString english = QStringLiteral("3 members: 2 subscribers, 1 opt-in, 0 opt-out");
    QCOMPARE(FillStatisticsTemplate(translated, english, QString::fromLatin1(ListStatisticsExpression),
                                    {"5", "4", "1", "0"}),
             QString("5 members: 4 subscribers, 1 opt-in, 0 opt-out"));
    // A template that fits is used as it stands.
    QCOMPARE(FillStatisticsTemplate(QStringLiteral("3 Mitglieder: 2 Abonnenten, 1 Opt-In, 0 Opt-Out"), english,
                                    QString::fromLatin1(ListStatisticsExpression), {"5", "4", "1", "0"}),
             QString("5 Mitglieder: 4 Abonnenten, 1 Opt-In, 0 Opt-Out"));
}

void CompositionTest::greedyGroupsTakeTheLastOccurrence() {
    // A "2" inside the first piece: the greedy group keeps it and splits at the last "2".
    const auto pieces = SplitStatisticsTemplate(QStringLiteral("3 members (2 kinds): 2 subscribers, 1 opt-in, 0 x"),
                                                QString::fromLatin1(ListStatisticsExpression));
    QVERIFY(pieces.has_value());
    QCOMPARE(*pieces, QStringList({" members (2 kinds): ", " subscribers, ", " opt-in, ", " x"}));
    QVERIFY(!SplitStatisticsTemplate(QStringLiteral("no digits"), QString::fromLatin1(ArchiveStatisticsExpression)));
}

void CompositionTest::markerIsReplacedLiterally() {
    const QString link = QStringLiteral("mailto:list@example.org?subject=*SubscribeList*News&x=$1\\0");
    const QString body = ReplaceMarker(SayProject::InvitationBodyText(), link);
    QVERIFY(!body.contains(QString::fromUtf8("€1€")));
    QVERIFY(body.contains(QStringLiteral("please click here:\n") + link + QStringLiteral("\n\nWe are looking")));
    QCOMPARE(ReplaceMarker(QString::fromUtf8("a €1€ b €1€"), QStringLiteral("X")), QString("a X b X"));
    QCOMPARE(ReplaceMarker(QStringLiteral("no marker"), QStringLiteral("X")), QString("no marker"));
}

void CompositionTest::statusBox() {
    QCOMPARE(StatusBoxText(false, false, false, true), QString("Ready to use."));
    QCOMPARE(StatusBoxText(false, false, false, false), QString("Ready to use.\n     No network connection detected."));
    QCOMPARE(StatusBoxText(true, false, true, false),
             QString("These background tasks are currently running:\n     Sending a mailing\n"
                     "     Data exchange (import/export)"));
}

QTEST_GUILESS_MAIN(CompositionTest)
#include "composition_test.moc"
