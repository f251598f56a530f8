// A mailing loaded into the mailings page by a program (the archive's and the
// scheduler's "Load as new mailing...", the lists page's invitation) leaves the page as
// the same choice of list and language by hand would: the recipients of the loaded
// list counted, the sign and the send button decided, and the mailing sendable to the
// SMTP test server. Real encrypted files, the real window offscreen.
#include "pages/archive/ArchivePage.h"
#include "pages/mailinglists/MailingListsPage.h"
#include "pages/mailings/MailingsPage.h"
#include "pages/scheduler/SchedulerPage.h"
#include "support/PageFixture.h"
#include "texts/SayProject.h"

#include <QtTest>

namespace {
const QColor kSignGreen(178, 243, 226);
const QColor kSignBlue(120, 152, 255);
}  // namespace

class MailingLoadTest : public PageTest {
    Q_OBJECT

    bool HasRecipients() const { return Window()->DBStatus.value("MailingHasRecipients", false).toBool(); }
    QColor Sign() const {
        const QImage sign = ui().Tab2CSignForm->grab().toImage();
        return QColor(sign.pixel(10, 10));
    }

    // The ways a mailing is loaded into the mailings page.
    void LoadFromArchive(const QString& id) {
        QVERIFY(Window()->RefreshTabs({.archive = true}));
        Window()->ShowPage(4);
        auto* page = m_fixture.Page<ArchivePage>();
        RecordPages::SelectRow(ui().Tab5LBRecords, page->RowOfKey(id));
        page->ExecuteTab5BBTasks(ArchivePage::Task::LoadAsNewMailing);
    }
    void LoadFromScheduler(const QString& id) {
        QVERIFY(Window()->ResetTabForm(MainPage::Scheduler));
        QVERIFY(Window()->RefreshTabs({.scheduler = true}));
        Window()->ShowPage(7);
        auto* page = m_fixture.Page<SchedulerPage>();
        const int row = page->RowOfKey(id);
        RecordPages::SelectRow(ui().Tab8LBRecords, row);
        QVERIFY(page->ShowRecord(id));
        QVERIFY(page->ExecuteTab8BBTasks(SchedulerPage::Task::LoadAsNewMailing));
    }
    void Invite(const QString& list) {
        QVERIFY(Window()->RefreshTabs({.lists = true}));
        Window()->ShowPage(3);
        auto* page = m_fixture.Page<MailingListsPage>();
        RecordPages::SelectRow(ui().Tab4LBRecords, page->RowOfKey(list));
        QVERIFY(page->ShowRecord(list));
        QVERIFY(page->ExecuteTab4BBTasks(MailingListsPage::Task::Invite));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.Open());
        QVERIFY(RecordFixture::AddLanguage("English", true));
        QVERIFY(RecordFixture::AddLanguage("German"));
        QVERIFY(RecordFixture::AddList("News"));
        QVERIFY(RecordFixture::AddList("Sport"));
        for (int i = 0; i < 3; ++i)
            QVERIFY(RecordFixture::AddProfile(QString("r%1@example.org").arg(i), "News,OK,2024-01-01 00:00:00|"));
        QVERIFY(RecordFixture::AddProfile("s0@example.org", "Sport,OK,2024-01-01 00:00:00|"));
        QVERIFY(RecordFixture::AddProfile("optin@example.org", "Sport,OPTIN,2024-01-01 00:00:00|"));
        QVERIFY(RecordFixture::AddArchive("NEWS", "OK", "USER"));  // News, English
        QVERIFY(RecordFixture::AddArchive("SPORT", "OK", "USER"));
        QVERIFY(RecordFixture::AddArchive("GONE", "OK", "USER"));
        QVERIFY(App().DBMailArchive.Exec("UPDATE Archive SET TargetList = 'Sport' WHERE Identifier = 'SPORT'"));
        QVERIFY(App().DBMailArchive.Exec("UPDATE Archive SET TargetList = 'Gone' WHERE Identifier = 'GONE'"));
        QVERIFY(RecordFixture::AddScheduled("PLAN", "24.12", QStringLiteral("None"), "Sport", "English"));

        QVERIFY2(m_fixture.StartSmtp(), qPrintable(m_fixture.SmtpError()));  // no log-in asked, one given
        m_fixture.UseSmtpSettings("user", "secret");
        App().ConfigDetails["SelfServiceStatus"] = true;  // the invitation then asks nothing about it
    }
    void cleanup() { QVERIFY(m_fixture.Settle()); }

    // First of all, while nothing was ever counted in this run: the archived mailing is
    // loaded, counted, ready, and reaches its recipients.
    void loadedRightAfterStartIsSent() {
        QVERIFY(!Window()->DBStatus.contains("MailingHasRecipients"));
        QCOMPARE(ui().Tab2STStatistics->text(), QString());
        QVERIFY(!ui().Tab2BBMailingReset->isEnabled());  // an empty form: no overwrite question
        LoadFromArchive("NEWS");
        QCOMPARE(ui().PPContents->currentIndex(), 1);
        QCOMPARE(ui().Tab2PMMailingList->currentText(), QString("News"));
        QTRY_COMPARE(ui().Tab2STStatistics->text(), QString("3 recipients selected."));
        QVERIFY(HasRecipients());
        QTRY_COMPARE(Sign(), kSignGreen);
        QCOMPARE(ui().Tab2STStatus->text(), SayProject::StatusMailingsReadyToSend());
        QVERIFY(ui().Tab2BBMailingSend->isEnabled());

        const qsizetype before = m_fixture.Envelopes().size();
        ui().Tab2BBMailingSend->click();
        QVERIFY(WaitForEnd());
        QCOMPARE(m_fixture.Recipients(before), (QStringList{"r0@example.org", "r1@example.org", "r2@example.org"}));
        for (const QJsonObject& envelope : m_fixture.Envelopes(before))
            QVERIFY(envelope.value("data").toString().contains("Subject: Subject"));
    }

    // After a hand-made choice was counted, a loaded mailing shows its own count and
    // state, never the earlier one; one whose list cannot be chosen shows no count and
    // cannot be sent.
    void loadReplacesAnEarlierCount_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("count");
        QTest::newRow("archive, other list") << "archive" << "SPORT" << "Sport" << "1 recipient selected.";
        QTest::newRow("archive, list gone") << "archive" << "GONE" << "" << "";
        QTest::newRow("scheduler, other list") << "scheduler" << "PLAN" << "Sport" << "1 recipient selected.";
        QTest::newRow("invitation, no list") << "invitation" << "Sport" << "" << "";
    }
    void loadReplacesAnEarlierCount() {
        QFETCH(QString, source);
        QFETCH(QString, key);
        QFETCH(QString, list);
        QFETCH(QString, count);
        // A mailing composed by hand for News: three recipients, ready.
        QVERIFY(Window()->ResetTabForm(MainPage::Mailings, RecordPages::FormReset::Complete));
        Window()->ShowPage(1);
        ui().Tab2PMMailingList->setCurrentIndex(ui().Tab2PMMailingList->findText("News"));
        ui().Tab2PMMailingLanguage->setCurrentIndex(ui().Tab2PMMailingLanguage->findText("English"));
        QTest::keyClicks(ui().Tab2TFSubject, "By hand");
        ui().Tab2TAMessageBodyText->setPlainText("Hello");
        QTRY_COMPARE(ui().Tab2STStatistics->text(), QString("3 recipients selected."));
        QTRY_VERIFY(ui().Tab2BBMailingSend->isEnabled());

        m_answers.Queue({1});  // yes, overwrite the form
        if (source == u"archive") LoadFromArchive(key);
        else if (source == u"scheduler") LoadFromScheduler(key);
        else Invite(key);
        QTRY_VERIFY(m_answers.Done());
        QCOMPARE(m_answers.shown, QStringList{SayProject::FormConfirmArchiveMailingHeadline()});
        QCOMPARE(ui().PPContents->currentIndex(), 1);
        QVERIFY(ui().Tab2TFSubject->text() != u"By hand");
        QCOMPARE(ui().Tab2PMMailingList->currentIndex() >= 0 ? ui().Tab2PMMailingList->currentText() : QString(), list);
        QTRY_COMPARE(ui().Tab2STStatistics->text(), count);
        const bool sendable = !count.isEmpty();
        QCOMPARE(HasRecipients(), sendable);
        QTRY_COMPARE(Sign(), sendable ? kSignGreen : kSignBlue);
        QCOMPARE(ui().Tab2BBMailingSend->isEnabled(), sendable);
        QCOMPARE(ui().Tab2STStatus->text(), sendable ? SayProject::StatusMailingsReadyToSend()
                                                     : SayProject::StatusMailingsFormInitial());
        // Choosing the loaded list again by hand changes nothing of it.
        if (sendable) {
            const QString shown = ui().Tab2STStatistics->text();
            ui().Tab2PMMailingLanguage->setCurrentIndex(ui().Tab2PMMailingLanguage->findText("German"));
            ui().Tab2PMMailingLanguage->setCurrentIndex(ui().Tab2PMMailingLanguage->findText("English"));
            QTRY_COMPARE(ui().Tab2STStatistics->text(), shown);
            QTRY_VERIFY(ui().Tab2BBMailingSend->isEnabled());
        }
    }
};

QTEST_MAIN(MailingLoadTest)
#include "mailing_load_test.moc"
