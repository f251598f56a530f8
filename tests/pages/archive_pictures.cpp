// Pictures of the archive page (rows in the three states), a delivery report with
// coupon codes, one with recipients a resume did not send to, and the attachments
// window, in English and in German.
#include "archivewindows/WMailingAttachments.h"
#include "archivewindows/WMailingRecipients.h"
#include "pages/archive/ArchivePage.h"
#include "platform/Localized.h"
#include "records/RecordFixture.h"
#include "support/PictureFile.h"
#include "texts/Say1.h"

#include <QtTest>

using PictureFile::Save;

class ArchivePictures : public QObject {
    Q_OBJECT
    RecordFixture m_fixture;

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.Open());
        QVERIFY(RecordFixture::AddArchive("A1", "OK", "USER", RecordFixture::Packed({{"programme.pdf", 5000}})));
        QVERIFY(RecordFixture::AddArchive("A2", "PAUSED", "SCHEDULER"));
        QVERIFY(RecordFixture::AddArchive("A3", "ACTIVE", "USER"));
        // A1 went to 1003 recipients, of whom the server refused 22 and a resume left out 3
        // who had withdrawn: its status line counts them all.
        QString delivered, refused;
        for (int i = 0; i < 978; ++i) delivered += QStringLiteral("d%1@example.org|").arg(i);
        for (int i = 0; i < 22; ++i) refused += QStringLiteral("f%1@example.org|").arg(i);
        QVERIFY(App().DBMailArchive.Exec("UPDATE Archive SET MailsTotal = '1003', MailsSent = '1003', "
                                         "RecipientsSuccess = ?, RecipientsFailed = ? WHERE Identifier = 'A1'",
                                         {delivered, refused}));
        // A2 paused after 5 of its 1003 recipients: a share that is not none reads 1 %.
        QVERIFY(App().DBMailArchive.Exec("UPDATE Archive SET MailsTotal = '1003', MailsSent = '5' WHERE Identifier = 'A2'"));
        QVERIFY(App().DBMailArchive.Exec(
            "INSERT INTO RecipientsNotSent (MailingIDTag, Recipient, Reason) VALUES ('A1', 'n1@example.org', 'BLOCKED'), "
            "('A1', 'n2@example.org', 'DELETED'), ('A1', 'n3@example.org', 'UNSUBSCRIBED')"));
    }
    void cleanup() { RemoveTranslations(); }

    void pictures_data() { PictureFile::LanguageRows(); }
    void pictures() {
        QFETCH(QString, language);
        const QString suffix = PictureFile::Suffix(language);
        if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
        WMain* window = m_fixture.window;
        QVERIFY(window->RefreshTabs({.archive = true}));
        window->ShowPage(4);
        auto* page = window->PageObject<ArchivePage>();
        Listbox* list = m_fixture.ui().Tab5LBRecords;
        page->Tab5LBRecords_Open(list);
        page->Tab5LBRecords_CellClick(list, 0, 0, 1, 1);
        RecordPages::SelectRow(list, 0);
        QVERIFY(Save(window, "archive_page" + suffix));
        // On a screen of 1366 x 768 the window takes it all but the desktop's panel.
        const QSize designed = window->size();
        window->resize(1366, 700);
        QTRY_COMPARE(window->width(), 1366);
        QVERIFY(Save(window, "archive_page_1366x768" + suffix));
        RecordPages::SelectRow(list, page->RowOfKey("A2"));
        page->Tab5LBRecords_CellClick(list, page->RowOfKey("A2"), 0, 1, 1);
        QVERIFY(m_fixture.ui().Tab5STRecordStatistics->text().endsWith(language.isEmpty() ? "(1 % processed)"
                                                                                          : "(1 % verarbeitet)"));
        QVERIFY(Save(window, "archive_page_share_1366x768" + suffix));
        RecordPages::SelectRow(list, 0);
        page->Tab5LBRecords_CellClick(list, 0, 0, 1, 1);
        window->resize(designed);
        QTRY_COMPARE(window->size(), designed);

        auto* report = new WMailingRecipients();
        report->ShowMe(DeliveryRecipients::FromColumns("anna@example.org|ben@example.org|", "carla@example.org|",
                                                       "dan@example.org|",
                                                       {{"anna@example.org", "SPRING-4711"}, {"ben@example.org", "SPRING-0815"}},
                                                       Say1::Okay(), Say1::Pending(), Say1::Error()),
                       {"4", "3", 2, 1}, "PAUSED", "SCHEDULER");
        QVERIFY(QTest::qWaitForWindowExposed(report));
        QVERIFY(Save(report, "delivery_report" + suffix));
        report->close();

        // A resume that left out three recipients who had withdrawn, each with its reason,
        // and a recipient the server refused, with its whole reply on the lines of its row.
        DeliveryRecipients withdrawn = DeliveryRecipients::FromColumns(
            "anna@example.org|ben@example.org|carla@example.org|", "", "dan@example.org|", {}, Say1::Okay(),
            Say1::Pending(), Say1::Error());
        withdrawn.SetRefusals({{"dan@example.org", "550 5.1.1 <dan@example.org>: Recipient address rejected: "
                                                         "User unknown in virtual mailbox table"}},
                              Say1::Error());
        withdrawn.SetNotSent({{"gone@example.org", "DELETED"}, {"blocked@example.org", "BLOCKED"},
                              {"left@example.org", "UNSUBSCRIBED"}});
        auto* notSent = new WMailingRecipients();
        notSent->ShowMe(withdrawn, {"7", "7", 3, 1, 3}, "OK", "SCHEDULER");
        QVERIFY(QTest::qWaitForWindowExposed(notSent));
        QVERIFY(Save(notSent, "delivery_report_not_sent" + suffix));
        notSent->close();

        const QString folder = m_fixture.home.File("pictures");
        QDir().mkpath(folder);
        QStringList files;
        for (const auto& [name, size] : QList<std::pair<QString, int>>{{"programme.pdf", 1572864}, {"map.png", 20480}, {"flyer.txt", 45}}) {
            QFile file(folder + u'/' + name);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(size));
            files << file.fileName();
        }
        auto* attachments = new WMailingAttachments();
        attachments->ShowMe(files);
        QVERIFY(QTest::qWaitForWindowExposed(attachments));
        QVERIFY(Save(attachments, "attachments_window" + suffix));
        attachments->close();
    }
};

QTEST_MAIN(ArchivePictures)
#include "archive_pictures.moc"
