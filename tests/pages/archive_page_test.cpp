// The archive page on real encrypted files: its list (state colours and tags, the
// selection rules, deletion), its tasks (print, save as template, load as new mailing)
// and the resumed delivery against the SMTP test server.
#include "archivewindows/WMailingAttachments.h"
#include "archivewindows/WMailingRecipients.h"
#include "contentwindows/WPrintMailing.h"
#include "dialogs/WFeatureRequiresConfiguration.h"
#include "mainwindow/BusyTest.h"
#include "pages/archive/ArchivePage.h"
#include "transport/ConnectionFailures.h"
#include "codecs/PackedAttachments.h"
#include "values/ValueForms.h"
#include "records/DialogueAnswers.h"
#include "sending/SendEngine.h"
#include "support/MailSettings.h"
#include "support/PageFixture.h"
#include "support/PictureFile.h"
#include "support/TextFit.h"
#include "platform/Localized.h"
#include "widgets/SingleWindow.h"
#include "texts/SayProject.h"
#include "texts/SayThreads.h"
#include "texts/TextComposition.h"
#include "support/ProfileRowsByHand.h"

#include <QHeaderView>
#include <QJsonArray>
#include <QMenu>
#include <QPrinter>
#include <QtTest>

namespace {
// Presses a button of the next window of type W that shows up. The watch is a timer of
// the application's that ends itself once it pressed or gave up, so nothing of it is
// left behind (a lambda holding its own shared pointer never would be freed).
template <class W>
void PressWhenShown(std::function<void(W*)> press) {
    auto* watch = new QTimer(qApp);
    QObject::connect(watch, &QTimer::timeout, watch, [watch, press, n = 0]() mutable {
        watch->setInterval(10);
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* w = qobject_cast<W*>(window); w && w->isVisible()) {
                watch->stop();
                watch->deleteLater();
                press(w);
                return;
            }
        if (++n > 500) {
            watch->stop();
            watch->deleteLater();
        }
    });
    watch->start(0);
}

}  // namespace

class ArchivePageTest : public PageTest {
    Q_OBJECT

    ArchivePage* Page() const { return m_fixture.Page<ArchivePage>(); }
    Listbox* List() const { return ui().Tab5LBRecords; }
    int RowOf(const QString& id) const { return Page()->RowOfKey(id); }

    void Reload() {
        QVERIFY(Window()->RefreshTabs({.archive = true}));
        Window()->ShowPage(4);
    }
    // A click on a row: the row is shown, then selected.
    void Click(int row) {
        Page()->Tab5LBRecords_CellClick(List(), row, 0, 1, 1);
        RecordPages::SelectRow(List(), row);
    }
    static QString Archived(const QString& id, const char* column) {
        return App()
            .DBMailArchive.SelectValue(QStringLiteral("SELECT %1 FROM Archive WHERE Identifier = ?").arg(column), {id})
            .toString();
    }
    void ClearArchive() {
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM Archive"));
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM Extras"));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_fixture.Open());
        QVERIFY(RecordFixture::AddLanguage("English", true));
        QVERIFY(RecordFixture::AddList("News"));
        UseTestAddresses();
        UseLoopbackSmtp(25, "user", "secret");
    }
    void init() { ClearArchive(); }

    void statesAndTags() {
        QVERIFY(RecordFixture::AddArchive("A1", "OK", "SCHEDULER"));
        QVERIFY(RecordFixture::AddArchive("A2", "PAUSED", "USER"));
        QVERIFY(RecordFixture::AddArchive("A3", "ACTIVE", "USER"));
        Reload();
        QCOMPARE(RecordFixture::Column(List(), 0), (QStringList{"1 (SCHED_OK)", "2 (PAUSE)", "3 (ACTIVE)"}));
        const QList<QPair<QString, QColor>> expected = {
            {"OK", QColor(22, 62, 255)}, {"PAUSED", QColor(160, 160, 160)}, {"ACTIVE", QColor(0, 153, 114)}};
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(RecordPages::CellTag(List(), row, 0).toString(), expected[row].first);
            QCOMPARE(ArchivePage::StateColour(expected[row].first), expected[row].second);
            QCOMPARE(RecordPages::CellTag(List(), row, 1).toString(), QString("A%1").arg(row + 1));
        }
        QVERIFY(!ArchivePage::StateColour("OTHER").isValid());
        // The stripes go on below the last row: row 3 white, row 4 grey; row 0 grey.
        const QImage picture = List()->viewport()->grab().toImage();
        const int below = List()->rowViewportPosition(2) + List()->rowHeight(2);
        const int height = List()->verticalHeader()->defaultSectionSize();
        const auto pixel = [&picture](int y) { return QColor(picture.pixel(QPoint(600, y) * picture.devicePixelRatio())); };
        QCOMPARE(pixel(below + height / 2), QColor(255, 255, 255));
        QCOMPARE(pixel(below + height + height / 2), QColor(244, 244, 244));
        QCOMPARE(List()->horizontalHeaderItem(0)->text(), QStringLiteral("No. (Status)"));
        // Hover hints.
        Page()->Tab5LBRecords_MouseEnter(List());
        QCOMPARE(ui().Tab5STRecordStatistics->text(),
                 QStringLiteral("(Double-)Click to select, context menu for tasks, DEL key to remove an entry."));
        Page()->Tab5LBRecords_MouseExit(List());
        QCOMPARE(ui().Tab5STRecordStatistics->text(), QString());
    }

    void selectionRules() {
        QVERIFY(RecordFixture::AddArchive("A1", "OK", "USER"));
        QVERIFY(RecordFixture::AddArchive("A2", "ACTIVE", "USER"));
        Reload();
        Click(0);
        QVERIFY(ui().Tab5BBTasks->isEnabled());
        QVERIFY(ui().Tab5BBDeleteRecords->isEnabled());
        QCOMPARE(ui().Tab5TAMessageBodyText->toPlainText(), QStringLiteral("Text"));
        // One selected "ACTIVE" mailing: the task button stays off, in either event order.
        Click(1);
        QVERIFY(!ui().Tab5BBTasks->isEnabled());
        QVERIFY(!ui().Tab5BBDeleteRecords->isEnabled());
        RecordPages::SelectRow(List(), 0);
        RecordPages::SelectRow(List(), 1);
        Page()->Tab5LBRecords_CellClick(List(), 1, 0, 1, 1);
        QVERIFY(!ui().Tab5BBTasks->isEnabled());
        // Two rows marked: bodies and label empty, task button off, no context menu.
        Click(0);
        List()->item(1, 0)->setSelected(true);
        QVERIFY(ui().Tab5TAMessageBodyText->toPlainText().isEmpty());
        QVERIFY(ui().Tab5STRecordStatistics->text().isEmpty());
        QVERIFY(!ui().Tab5BBTasks->isEnabled());
        QMenu menu;
        QVERIFY(!Page()->Tab5LBRecords_ConstructContextualMenu(List(), &menu, 0, 0));
        QVERIFY(menu.actions().isEmpty());
        // One row: the six task rows with two separators.
        Click(0);
        QVERIFY(Page()->Tab5LBRecords_ConstructContextualMenu(List(), &menu, 0, 0));
        QStringList texts, expected;
        QList<std::optional<ArchivePage::Task>> tasks, expectedTasks;
        for (QAction* a : menu.actions()) {
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
            tasks << TaskMenus::IdOf<ArchivePage::Task>(a);
        }
        for (const ArchivePage::TaskRow& row : ArchivePage::TaskRows()) {
            expected << (row.id ? row.caption : QStringLiteral("-"));
            expectedTasks << row.id;
        }
        QCOMPARE(texts, expected);
        QCOMPARE(tasks, expectedTasks);  // each item carries its row's task
        // A task with no selected row only disables the button.
        List()->clearSelection();
        Page()->ExecuteTab5BBTasks(ArchivePage::Task::ShowDeliveryReport);
        QVERIFY(!ui().Tab5BBTasks->isEnabled());
    }

    // The delete key never deletes a mailing that may be being sent.
    void deleteKeepsActive() {
        for (const char* id : {"A1", "A2", "A3"})
            QVERIFY(RecordFixture::AddArchive(id, QByteArray(id) == "A2" ? "ACTIVE" : "OK", "USER"));
        QVERIFY(App().DBMailArchive.Exec(
            "INSERT INTO Extras (IDTag, MailingIDTag) VALUES ('e1', 'A1'), ('e2', 'A2'), ('e3', 'A3')"));
        Reload();
        Click(0);
        List()->selectAll();
        DialogueAnswers answers;
        answers.Queue({1});
        Page()->Tab5LBRecords_KeyUp(List(), QString(QChar(127)));
        QCOMPARE(answers.shown, 1);
        QCOMPARE(App().DBMailArchive.SelectValue("SELECT group_concat(Identifier) FROM Archive").toString(),
                 QStringLiteral("A2"));
        QCOMPARE(App().DBMailArchive.SelectValue("SELECT group_concat(MailingIDTag) FROM Extras").toString(),
                 QStringLiteral("A2"));
        QTRY_COMPARE(List()->rowCount(), 1);
    }

    // The delete question of mailings that still wait for recipients says how many will
    // not get it; without any waiting it is the plain question.
    void deleteSaysWhoWillNotReceiveIt_data() {
        QTest::addColumn<QStringList>("pending");  // of each marked mailing
        QTest::addColumn<QString>("note");         // what follows the plain question, empty: nothing
        QTest::addColumn<QString>("language");
        QTest::newRow("nothing pending") << QStringList{"", ""} << "" << "";
        QTest::newRow("one pending") << QStringList{"a@example.org|", ""}
                                     << "1 recipient will not receive the mailing." << "";
        QTest::newRow("22 pending in two mailings")
            << QStringList{QString("p@example.org|").repeated(20), "q@example.org|r@example.org|"}
            << "22 recipients will not receive the mailing." << "";
        QTest::newRow("22 pending, German")
            << QStringList{QString("p@example.org|").repeated(20), "q@example.org|r@example.org|"}
            << "22 Empfänger erhalten das Mailing dann nicht." << "de";
    }
    void deleteSaysWhoWillNotReceiveIt() {
        QFETCH(QStringList, pending);
        QFETCH(QString, note);
        QFETCH(QString, language);
        const auto english = qScopeGuard([] { RemoveTranslations(); });
        if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM Archive"));
        for (int i = 0; i < pending.size(); ++i)
            QVERIFY(RecordFixture::AddArchive(QString("P%1").arg(i), "PAUSED", "USER", QString("None"), "200", "50", pending[i]));
        Reload();
        Click(0);
        List()->selectAll();
        DialogueAnswers answers;
        // The question shows its whole text in its frame.
        QStringList misfits;
        answers.beforeAnswer = [&] {
            if (WGenericTwoButtonDialogue* question = SingleWindow<WGenericTwoButtonDialogue>::Shown()) {
                misfits = TextFit::Misfits(question);
                question->grab().save(QStringLiteral(ONDRELO_BINARY_DIR "/archive_delete_question_%1.png")
                                          .arg(language.isEmpty() ? QStringLiteral("en") : language));
            }
        };
        answers.Queue({2});  // Cancel: nothing is deleted
        Page()->Tab5BBDeleteRecords_Action(ui().Tab5BBDeleteRecords);
        QCOMPARE(answers.shown, 1);
        QCOMPARE(misfits, QStringList());
        const QString plain = SayProject::WindowDeleteRecordsMessage();
        QCOMPARE(answers.messages.value(0), note.isEmpty() ? plain : plain + " " + note);
        QCOMPARE(App().DBMailArchive.SelectValue("SELECT COUNT(*) FROM Archive").toInt(), int(pending.size()));
    }

    // The counts of a large mailing that was partly refused and partly not sent show whole
    // on the page at its design size, in English and in German.
    void statisticsLineFits_data() { PictureFile::LanguageRows(); }
    void statisticsLineFits() {
        QFETCH(QString, language);
        const auto english = qScopeGuard([] { RemoveTranslations(); });
        if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
        QVERIFY(RecordFixture::AddArchive("L1", "PAUSED", "SCHEDULER", QString("None"), "300000", "299000", "p@x.org|",
                                          "f@x.org|"));
        Reload();
        Click(RowOf("L1"));
        QVERIFY(!ui().Tab5STRecordStatistics->text().isEmpty());
        ui().Tab5STRecordStatistics->setText(
            TextComposition::ArchiveStatisticsLine("PAUSED", {"300000", "299000", 296000, 2000, 1000}));
        QCOMPARE(TextFit::Misfits(Window()).filter("Tab5STRecordStatistics"), QStringList());
    }

    void printWithListing() {
        const QString folder = Paths::Workspace() + "/CurrentArchive/Attachments";
        PackedAttachments::EmptyFolder(folder);
        QVERIFY(WriteTextFile(folder + "/_helper", "x"));
        QCOMPARE(ArchivePage::AttachmentListing(folder), QStringLiteral("\n\n\n[Attachments] \n\n"));
        QFile big(folder + "/big.pdf");
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(1572864));
        big.close();
        QFile small(folder + "/small.txt");
        QVERIFY(small.open(QIODevice::WriteOnly) && small.resize(20480));
        small.close();
        QCOMPARE(ArchivePage::AttachmentListing(folder),
                 QStringLiteral("\n\n\n[Attachments] \n\n     1.50 MB | \tbig.pdf\n    20.00 KB | \tsmall.txt\n"));
        PackedAttachments::EmptyFolder(folder);
        QCOMPARE(ArchivePage::AttachmentListing(folder), QString());

        QVERIFY(RecordFixture::AddArchive("P1", "OK", "USER",
                                          RecordFixture::Packed({{"a.bin", 11010048}, {"b.txt", 1048576}})));
        Reload();
        Click(0);
        const QString pdf = m_fixture.home.File("mailing.pdf");
        ArchivePage::SetPrinterChooser([pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        // Both bodies: the print choice asks; the HTML source is printed.
        PressWhenShown<WPrintMailing>([](WPrintMailing* choice) {
            choice->ui().RBHTMLMessage->setChecked(true);
            choice->ui().BBAction1->click();
        });
        Page()->ExecuteTab5BBTasks(ArchivePage::Task::PrintMailing);
        QVERIFY(PdfPages(pdf) >= 1);
        QCOMPARE(ui().Tab5TAMessageBodyHTML->toPlainText(), QStringLiteral("<p>HTML</p>"));
        QCOMPARE(ui().Tab5TAMessageBodyText->toPlainText(), QStringLiteral("Text"));
        QVERIFY(ui().Tab5BBTasks->isEnabled());
        QCOMPARE(ArchivePage::AttachmentListing(folder),
                 QStringLiteral("\n\n\n[Attachments] \n\n    10.50 MB | \ta.bin\n     1.00 MB | \tb.txt\n"));
        // Cancelled choice: nothing printed, button enabled again.
        QFile::remove(pdf);
        PressWhenShown<WPrintMailing>([](WPrintMailing* choice) { choice->ui().BBAction2->click(); });
        Page()->ExecuteTab5BBTasks(ArchivePage::Task::PrintMailing);
        QVERIFY(!QFile::exists(pdf));
        QVERIFY(ui().Tab5BBTasks->isEnabled());
    }

    // Save as template and load as new mailing take the selected record's own texts and
    // attachments, also after another row was shown.
    void templateAndLoadTakeTheRecordsOwn() {
        QVERIFY(RecordFixture::AddArchive("T1", "OK", "USER", RecordFixture::Packed({{"own.txt", 5}, {"_note", 2}})));
        QVERIFY(RecordFixture::AddArchive("T2", "OK", "USER", RecordFixture::Packed({{"other.txt", 7}})));
        QVERIFY(App().DBMailArchive.Exec("UPDATE Archive SET Subject = 'First', TargetList = 'Gone' WHERE Identifier = 'T1'"));
        Reload();
        Click(1);  // T2's files are now in the archive's work folder
        RecordPages::SelectRow(List(), 0);
        Page()->ExecuteTab5BBTasks(ArchivePage::Task::SaveAsTemplate);
        Page()->ExecuteTab5BBTasks(ArchivePage::Task::SaveAsTemplate);
        QTRY_COMPARE(ui().Tab5STRecordStatistics->text(), QStringLiteral("Saved as: Mailing0001"));
        const auto templates = App().DBMailingTemplates.Select("SELECT Label, Subject, Attachments FROM Templates ORDER BY Label");
        QCOMPARE(templates.size(), 2);
        for (const DatabaseRow& row : templates) {
            QCOMPARE(row.Text("Subject"), QStringLiteral("First"));
            const QString unpacked = m_fixture.home.File("unpacked-" + row.Text("Label"));
            QCOMPARE(PackedAttachments::UnpackAttachments(row.Value("Attachments"), unpacked).result,
                     PackedAttachments::UnpackResult::Unpacked);
            QCOMPARE(QDir(unpacked).entryList(QDir::Files), QStringList{"own.txt"});
        }

        // Load as new mailing, into an empty form (no question).
        QVERIFY(WriteTextFile(Paths::Workspace() + "/NewMailing/Attachments/left.txt", "old"));
        ui().Tab2BBMailingReset->setEnabled(false);
        DialogueAnswers answers;
        Page()->ExecuteTab5BBTasks(ArchivePage::Task::LoadAsNewMailing);
        QCOMPARE(answers.shown, 0);
        QCOMPARE(ui().Tab2TFSubject->text(), QStringLiteral("First"));
        QCOMPARE(ui().Tab2TAMessageBodyText->toPlainText(), QStringLiteral("Text"));
        QCOMPARE(ui().Tab2TAMessageBodyHTML->toPlainText(), QStringLiteral("<p>HTML</p>"));
        // The helper file is copied along but not listed.
        QCOMPARE(RecordFixture::FolderNames("NewMailing/Attachments"), (QStringList{"_note", "own.txt"}));
        QCOMPARE(ui().Tab2LBAttachments->rowCount(), 1);
        QCOMPARE(RecordPages::CellTag(ui().Tab2LBAttachments, 0, 0).toString(), QStringLiteral("own.txt"));
        QCOMPARE(ui().Tab2PMMailingList->currentIndex(), -1);  // the list "Gone" no longer exists
        QCOMPARE(ui().Tab2PMMailingLanguage->currentText(), QStringLiteral("English"));
        QVERIFY(ui().Tab2BBMailingReset->isEnabled());
        QCOMPARE(ui().PPContents->currentIndex(), 1);
        QVERIFY(ui().Tab5BBTasks->isEnabled());

        // With input in the form the question comes; Cancel changes nothing.
        Window()->ShowPage(4);
        RecordPages::SelectRow(List(), 1);
        answers.Queue({2});
        Page()->ExecuteTab5BBTasks(ArchivePage::Task::LoadAsNewMailing);
        QCOMPARE(answers.shown, 1);
        QCOMPARE(ui().Tab2TFSubject->text(), QStringLiteral("First"));
        QCOMPARE(RecordFixture::FolderNames("NewMailing/Attachments"), (QStringList{"_note", "own.txt"}));
    }

    void attachmentsAndReportWindows() {
        QVERIFY(RecordFixture::AddArchive("W1", "OK", "USER", RecordFixture::Packed({{"a.txt", 3}})));
        QVERIFY(RecordFixture::AddArchive("W2", "PAUSED", "USER"));
        QVERIFY(App().DBMailArchive.Exec("UPDATE Archive SET RecipientsSuccess = 'x@y.org|' WHERE Identifier = 'W1'"));
        Reload();
        Click(0);
        const auto count = [](const char* name) {
            int n = 0;
            for (QWidget* w : QApplication::topLevelWidgets()) n += w->isVisible() && w->objectName() == name;
            return n;
        };
        Page()->ExecuteTab5BBTasks(ArchivePage::Task::ShowAttachments);
        Page()->ExecuteTab5BBTasks(ArchivePage::Task::ShowAttachments);
        QCOMPARE(count("WMailingAttachments"), 2);
        // The double click opens the delivery report, one window per request.
        Page()->Tab5LBRecords_DoubleClick(List());
        QMenu menu;
        Page()->Tab5LBRecords_ConstructContextualMenu(List(), &menu, 0, 0);
        QAction* report = menu.actions().at(4);
        QCOMPARE(report->text(), QStringLiteral("Show delivery report..."));
        QVERIFY(Page()->Tab5LBRecords_ContextualMenuAction(List(), report));
        QCOMPARE(count("WMailingRecipients"), 2);
        // A mailing without attachments: the notice, no window.
        Click(1);
        DialogueAnswers answers;
        answers.Queue({1});
        Page()->ExecuteTab5BBTasks(ArchivePage::Task::ShowAttachments);
        QCOMPARE(answers.kinds, QStringList{"one"});
        QCOMPARE(count("WMailingAttachments"), 2);
        // A record gone since the list was filled: the database notice, no report, and the
        // mailings page unchanged.
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM Archive WHERE Identifier = 'W1'"));
        RecordPages::SelectRow(List(), 0);
        ui().Tab2TFSubject->setText("Kept");
        ui().Tab2BBMailingReset->setEnabled(false);
        answers.Queue({1, 1});
        Page()->ExecuteTab5BBTasks(ArchivePage::Task::ShowDeliveryReport);
        Page()->ExecuteTab5BBTasks(ArchivePage::Task::LoadAsNewMailing);
        QCOMPARE(answers.kinds, (QStringList{"one", "one", "one"}));
        QCOMPARE(count("WMailingRecipients"), 2);
        QCOMPARE(ui().Tab2TFSubject->text(), QStringLiteral("Kept"));
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<WMailingAttachments*>(w) || qobject_cast<WMailingRecipients*>(w)) w->close();
    }

    // A resume sends to the pending and then the failed recipients; one of them the
    // server refuses again, and a blocked member is left out. The archive page, the
    // activity window and the delivery report give the same counts in the same words, and
    // the report the server's reply to the refused one.
    void resumeDelivery() {
        for (const char* address : {"a@x.org", "b@x.org", "c@x.org", "d@x.org"})
            QVERIFY(RecordFixture::AddProfile(address, "News,OK,x|"));
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles,
                                         QStringLiteral("UPDATE UserProfiles SET ProfileStatus = 'BLOCKED' WHERE EMailAddress = 'd@x.org'")));
        SmtpTestServer::Options options = PageFixture::PlainSmtp();
        options.refuse = {"c@x.org"};
        options.refuseReply = "550 5.1.1 <%s>: Recipient address rejected: User unknown";
        QVERIFY2(m_fixture.StartSmtp(options), qPrintable(m_fixture.SmtpError()));
        App().ConfigDetails["SMTPPort"] = QString::number(m_fixture.Smtp().Port());
        QVERIFY(RecordFixture::AddArchive("S0", "OK", "USER"));
        QVERIFY(RecordFixture::AddArchive("S1", "PAUSED", "USER", RecordFixture::Packed({{"att.txt", 40}}), "4", "0",
                                          "a@x.org|b@x.org|d@x.org|", "b@x.org|c@x.org|"));
        Reload();
        Click(0);  // S0's folder is shown; the resumed record still sends its own file
        RecordPages::SelectRow(List(), RowOf("S1"));
        Page()->ExecuteTab5BBTasks(ArchivePage::Task::ResumeDelivery);
        QCOMPARE(RecordPages::CellText(List(), 1, 0), QStringLiteral("2 (ACTIVE)"));
        QCOMPARE(RecordPages::CellTag(List(), 1, 0).toString(), QStringLiteral("ACTIVE"));
        QVERIFY(!ui().Tab5BBTasks->isEnabled());
        QVERIFY(m_fixture.SendInfo());
        QCOMPARE(m_fixture.SendInfo()->windowTitle(),
                 QStringLiteral("Ondrelo | Activity - Send Mailing"));
        QVERIFY(Window()->SendMailingEngine()->Request().source == SendSource::Archive);
        QCOMPARE(Window()->SendMailingEngine()->Request().archiveId, QStringLiteral("S1"));
        QVERIFY(m_fixture.WaitForSendEnd());

        QCOMPARE(Archived("S1", "RecipientsPending"), QString());
        QCOMPARE(ValueForms::ParseAddressList(Archived("S1", "RecipientsSuccess")), (QStringList{"a@x.org", "b@x.org"}));
        QCOMPARE(Archived("S1", "RecipientsFailed"), QStringLiteral("c@x.org|"));
        QCOMPARE(Archived("S1", "MailingStatus"), QStringLiteral("OK"));
        QStringList delivered;
        for (const QJsonObject& envelope : m_fixture.Envelopes()) {
            for (const QJsonValue& to : envelope.value("rcpt_tos").toArray()) delivered << to.toString();
            QVERIFY(envelope.value("data").toString().contains("att.txt"));
        }
        delivered.sort();
        QCOMPARE(delivered, (QStringList{"a@x.org", "b@x.org"}));  // b once, though pending and failed

        // The refused and the not sent recipients are counted, not hidden in a share of
        // 100 % processed: the same line in the three places.
        const QString line = "Status: Completed | 4 recipients (2 delivered, 1 failed, 1 not sent)";
        QVERIFY(m_fixture.SendInfo());
        const QString information = m_fixture.SendInfo()->ui().STThreadInformation->text();
        QVERIFY2(information.endsWith(u'\n' + QStringLiteral("✘ ") + line), qPrintable(information));
        m_fixture.SendInfo()->close();
        QVERIFY(Window()->ShowRecord(MainPage::MailingArchive, "S1"));
        QCOMPARE(ui().Tab5STRecordStatistics->text(), line);
        RecordPages::SelectRow(List(), RowOf("S1"));
        Page()->Tab5LBRecords_DoubleClick(List());
        WMailingRecipients* report = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<WMailingRecipients*>(w); r && r->isVisible()) report = r;
        QVERIFY(report);
        QCOMPARE(report->ui().STStatistics->text(), line);
        // The server's reply to the refused recipient, in the report's reason column and in
        // its saved text.
        const QString reply = "550 5.1.1 Recipient address rejected: User unknown";
        Listbox* rows = report->ui().LBRecipients;
        QCOMPARE(rows->columnCount(), 4);
        QCOMPARE(rows->horizontalHeaderItem(3)->text(), QStringLiteral("Reason"));
        QStringList reasons;
        for (int row = 0; row < rows->rowCount(); ++row)
            reasons << rows->item(row, 1)->text() + ": " + rows->item(row, 0)->text() + ", " + rows->item(row, 3)->text();
        reasons.sort();
        QCOMPARE(reasons, (QStringList{"a@x.org: Okay, ", "b@x.org: Okay, ", "c@x.org: Error, " + reply,
                                       "d@x.org: Not sent, profile blocked"}));
        QVERIFY2(report->ReportText().contains("c@x.org" + QString(53, u' ') + " [" + reply + "]\n"),
                 qPrintable(report->ReportText()));
        report->close();
    }

    // A resume that ends early (the server relays nothing to one domain, the server
    // vanishes, the user stops it) ends with the mailing's statistics line as the archive
    // page and the delivery report give it, after the reason; a server's refusal is named
    // as such, with its reply and what to do, and only a network failure as one.
    void resumeEndingEarlyCountsAsTheArchive_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("end");
        for (const char* language : {"", "de"}) {
            const QString name = *language ? "German" : "English";
            QTest::addRow("%s, relaying refused for a domain", qPrintable(name)) << language << "relaying";
        }
        QTest::newRow("English, the server vanishes") << "" << "vanished";
        QTest::newRow("English, stopped") << "" << "stopped";
    }
    void resumeEndingEarlyCountsAsTheArchive() {
        QFETCH(QString, language);
        QFETCH(QString, end);
        // Two delivered by an earlier run; the resume's pending recipients, one of a domain
        // the server does not relay to.
        const QString tag = end + language;
        const auto address = [&](const char* local, const char* domain = "y.org") {
            return QStringLiteral("%1.%2@%3").arg(QLatin1String(local), tag, QLatin1String(domain));
        };
        const QStringList pending = {address("a"), address("b"), address("x", "other.org"), address("c")};
        const QStringList earlier = {address("e"), address("f")};
        for (const QString& member : pending + earlier) QVERIFY(RecordFixture::AddProfile(member, "News,OK,x|"));
        SmtpTestServer::Options options = PageFixture::PlainSmtp();
        options.refuseReply = "550 5.7.1 <%s>: Relay access denied";
        if (end == "relaying") options.refuseDomains = {"other.org"};
        if (end == "vanished") {
            options.refuse = {address("b")};
            options.refuseReply = "550 5.1.1 <%s>: Recipient address rejected: User unknown";
            options.dieAfter = 2;  // at the third message
        }
        if (end == "stopped") options.answerDelayMs = 300;
        QVERIFY2(m_fixture.StartSmtp(options), qPrintable(m_fixture.SmtpError()));
        App().ConfigDetails["SMTPPort"] = QString::number(m_fixture.Smtp().Port());
        QVERIFY(RecordFixture::AddArchive("E1", "PAUSED", "USER", QStringLiteral("None"), "6", "2",
                                          pending.join('|') + '|'));
        QVERIFY(App().DBMailArchive.Exec("UPDATE Archive SET RecipientsSuccess = ? WHERE Identifier = 'E1'",
                                         {earlier.join('|') + '|'}));
        if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
        Reload();
        RecordPages::SelectRow(List(), RowOf("E1"));
        Page()->ExecuteTab5BBTasks(ArchivePage::Task::ResumeDelivery);
        QVERIFY(m_fixture.SendInfo());
        if (end == "stopped") {
            QTRY_VERIFY_WITH_TIMEOUT(!m_fixture.Envelopes().isEmpty(), 30000);
            m_fixture.SendInfo()->ui().BBCancelThread->click();
        }
        QVERIFY(m_fixture.WaitForSendEnd());
        const QStringList lines = m_fixture.SendInfo()->ui().STThreadInformation->text().split('\n');
        QVERIFY(Window()->ShowRecord(MainPage::MailingArchive, "E1"));
        const QString archived = ui().Tab5STRecordStatistics->text();
        RecordPages::SelectRow(List(), RowOf("E1"));
        Page()->Tab5LBRecords_DoubleClick(List());
        WMailingRecipients* report = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* r = qobject_cast<WMailingRecipients*>(w); r && r->isVisible()) report = r;
        QVERIFY(report);
        const QString reported = report->ui().STStatistics->text();
        report->close();
        const QString headline = end == "relaying" ? WThreadInformation::SayServerRefused()
                                 : end == "vanished" ? SayThreads::InfoSocketError()
                                                     : SayThreads::UserRequestedCancellation();
        const QString advice = WThreadInformation::RefusalAdvice(ConnectionFailures::Refusal::Connection, true);
        const QString x = address("x", "other.org");
        const QString cause = ConnectionFailures::Shown(
            ConnectionFailures::RelayRefused(x, 550, "5.7.1 <" + x + ">: Relay access denied"));
        QVERIFY(m_fixture.Settle());  // the activity window closes in its own language
        RemoveTranslations();

        QCOMPARE(Archived("E1", "MailingStatus"), QStringLiteral("PAUSED"));
        QCOMPARE(lines.last(), archived);
        // The report words a share of its own ("sent"); counts it gives as the page does.
        if (archived.contains(u'%')) QCOMPARE(reported.section(u'(', 0, 0), archived.section(u'(', 0, 0));
        else QCOMPARE(reported, archived);
        if (end == "relaying") {
            QCOMPARE(archived, language.isEmpty() ? QStringLiteral("Status: Paused | 6 recipients (83 % processed)")
                                                  : QStringLiteral("Status: Angehalten | 6 Empfänger (83 % verarbeitet)"));
            if (language.isEmpty())
                QCOMPARE(cause, "The server refused to relay mail to " + x + ": 550 5.7.1 <" + x + ">: Relay access denied.");
            QCOMPARE(lines.mid(lines.size() - 4), (QStringList{"✘ " + headline, cause, advice, archived}));
            QVERIFY(headline != "A network error occurred. Please check your network connection and mail server settings.");
            QCOMPARE(Archived("E1", "RecipientsPending"), x + '|');
        } else if (end == "vanished") {
            QCOMPARE(archived, QStringLiteral("Status: Paused | 6 recipients (3 delivered, 1 failed)"));
            QVERIFY2(lines.contains("✘ " + headline), qPrintable(lines.join('\n')));
        } else {
            QVERIFY2(archived.startsWith(QStringLiteral("Status: Paused | 6 recipients (")), qPrintable(archived));
            QCOMPARE(lines.at(lines.size() - 2), "✘ " + headline);
        }
    }

    // A resume of a mailing whose list was deleted asks first; declined, nothing happens;
    // agreed, nobody receives it and every pending recipient is marked as not sent, as the
    // delivery report shows with the reason. A blocked member is left out likewise.
    void resumeOfADeletedList() {
        QVERIFY(RecordFixture::AddProfile("m@x.org", "Gone,OK,x|"));
        QVERIFY(RecordFixture::AddProfile("k@x.org", "News,OK,x|"));
        QVERIFY(ProfileRowsByHand::Exec(
            App().DBUserProfiles, "UPDATE UserProfiles SET ProfileStatus = 'BLOCKED' WHERE EMailAddress = 'k@x.org'"));
        QVERIFY2(m_fixture.StartSmtp(PageFixture::PlainSmtp()), qPrintable(m_fixture.SmtpError()));
        App().ConfigDetails["SMTPPort"] = QString::number(m_fixture.Smtp().Port());
        QVERIFY(RecordFixture::AddArchive("G1", "PAUSED", "USER", QStringLiteral("None"), "1", "0", "m@x.org|"));
        QVERIFY(App().DBMailArchive.Exec("UPDATE Archive SET TargetList = 'Gone' WHERE Identifier = 'G1'"));
        QVERIFY(RecordFixture::AddArchive("K1", "PAUSED", "USER", QStringLiteral("None"), "1", "0", "k@x.org|"));
        Reload();
        DialogueAnswers answers;
        RecordPages::SelectRow(List(), RowOf("G1"));
        answers.Queue({2});
        Page()->ExecuteTab5BBTasks(ArchivePage::Task::ResumeDelivery);
        QCOMPARE(answers.kinds, QStringList{"two"});
        QVERIFY(!m_fixture.SendInfo() || !m_fixture.SendInfo()->isVisible());
        QCOMPARE(Archived("G1", "MailingStatus"), QStringLiteral("PAUSED"));
        QCOMPARE(Archived("G1", "RecipientsPending"), QStringLiteral("m@x.org|"));

        answers.Queue({1});
        Page()->ExecuteTab5BBTasks(ArchivePage::Task::ResumeDelivery);
        QCOMPARE(answers.kinds, (QStringList{"two", "two"}));
        QVERIFY(m_fixture.WaitForSendEnd());
        // The activity window ends with the mailing's counts, as the report gives them.
        QVERIFY(m_fixture.SendInfo());
        const QString information = m_fixture.SendInfo()->ui().STThreadInformation->text();
        QVERIFY2(information.endsWith(
                     QStringLiteral("\n✔ Status: Completed | 1 recipients (0 delivered, 0 failed, 1 not sent)")),
                 qPrintable(information));
        if (auto* info = m_fixture.SendInfo()) info->close();
        RecordPages::SelectRow(List(), RowOf("K1"));
        Page()->ExecuteTab5BBTasks(ArchivePage::Task::ResumeDelivery);  // its list exists: no question
        QCOMPARE(answers.shown, 2);
        QVERIFY(m_fixture.WaitForSendEnd());
        if (auto* info = m_fixture.SendInfo()) info->close();
        QVERIFY(m_fixture.Envelopes().isEmpty());
        const QList<std::pair<QString, QString>> expected = {{"G1", "m@x.org"}, {"K1", "k@x.org"}};
        const QStringList reasons = {DeliveryRecipients::ReasonListDeleted(), DeliveryRecipients::ReasonProfileBlocked()};
        for (qsizetype i = 0; i < expected.size(); ++i) {
            const auto& [id, address] = expected.at(i);
            QCOMPARE(Archived(id, "MailingStatus"), QStringLiteral("OK"));
            QCOMPARE(Archived(id, "RecipientsPending"), QString());
            QCOMPARE(Archived(id, "MailsTotal"), QStringLiteral("1"));
            QCOMPARE(Archived(id, "MailsSent"), QStringLiteral("1"));
            Reload();
            RecordPages::SelectRow(List(), RowOf(id));
            Page()->Tab5LBRecords_DoubleClick(List());
            WMailingRecipients* report = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* r = qobject_cast<WMailingRecipients*>(w); r && r->isVisible()) report = r;
            QVERIFY(report);
            Listbox* rows = report->ui().LBRecipients;
            QCOMPARE(rows->rowCount(), 1);
            QCOMPARE(rows->item(0, 0)->text(), DeliveryRecipients::NotSent());
            QCOMPARE(rows->item(0, 1)->text(), address);
            QCOMPARE(rows->columnCount(), 4);
            QVERIFY(!rows->isColumnHidden(3));
            QCOMPARE(rows->item(0, 3)->text(), reasons.at(i));
            // The counts delivered, refused and not sent, which make the total.
            QCOMPARE(report->ui().STStatistics->text(),
                     QStringLiteral("Status: Completed | 1 recipients (0 delivered, 0 failed, 1 not sent)"));
            QVERIFY(report->ReportText().contains(u"Status: Not sent"));
            QVERIFY(report->ReportText().contains(u'[' + reasons.at(i) + u']'));
            report->close();
        }
    }

    void resumeRefusals() {
        QVERIFY(RecordFixture::AddArchive("D1", "PAUSED", "USER"));  // nothing pending or failed
        QVERIFY(RecordFixture::AddArchive("R1", "PAUSED", "USER", QStringLiteral("None"), "1", "0", "r@x.org|"));
        Reload();
        DialogueAnswers answers;
        // A completed mailing.
        RecordPages::SelectRow(List(), RowOf("D1"));
        answers.Queue({1});
        Page()->ExecuteTab5BBTasks(ArchivePage::Task::ResumeDelivery);
        QCOMPARE(answers.shown, 1);
        QVERIFY(ui().Tab5BBTasks->isEnabled());
        RecordPages::SelectRow(List(), RowOf("R1"));
        // No network.
        qputenv("ONDRELO_NETWORK_CHECK", "-1");
        answers.Queue({1});
        Page()->ExecuteTab5BBTasks(ArchivePage::Task::ResumeDelivery);
        qputenv("ONDRELO_NETWORK_CHECK", "1");
        QCOMPARE(answers.shown, 2);
        // An empty setting: the configuration note.
        App().ConfigDetails["SMTPPort"] = "";
        bool noted = false;
        PressWhenShown<WFeatureRequiresConfiguration>([&noted](WFeatureRequiresConfiguration* note) {
            noted = true;
            note->ui().BBCancel->click();
        });
        Page()->ExecuteTab5BBTasks(ArchivePage::Task::ResumeDelivery);
        QVERIFY(noted);
        App().ConfigDetails["SMTPPort"] = "1";
        // A busy import refuses the resume (not the load as new mailing).
        CooperativeThread* import = Window()->ThreadDataImport();
        import->SetStep([] { return true; });
        import->Run();
        answers.Queue({1});
        Page()->ExecuteTab5BBTasks(ArchivePage::Task::ResumeDelivery);
        QCOMPARE(answers.shown, 3);
        QCOMPARE(answers.kinds.last(), QStringLiteral("one"));
        // The load as a new mailing does not count an import.
        ui().Tab2BBMailingReset->setEnabled(false);
        Page()->ExecuteTab5BBTasks(ArchivePage::Task::LoadAsNewMailing);
        QCOMPARE(answers.shown, 3);
        QCOMPARE(ui().PPContents->currentIndex(), 1);
        import->Kill();
        QCOMPARE(Archived("R1", "MailingStatus"), QStringLiteral("PAUSED"));
        QCOMPARE(Archived("D1", "MailingStatus"), QStringLiteral("PAUSED"));

        // A status update refused by the database: nothing is sent, the row is not left "ACTIVE".
        QVERIFY2(m_fixture.StartSmtp(), qPrintable(m_fixture.SmtpError()));
        App().ConfigDetails["SMTPPort"] = QString::number(m_fixture.Smtp().Port());
        QVERIFY(App().DBMailArchive.Exec(
            "CREATE TRIGGER RefuseActive BEFORE UPDATE OF MailingStatus ON Archive WHEN NEW.MailingStatus = 'ACTIVE' "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        Page()->ExecuteTab5BBTasks(ArchivePage::Task::ResumeDelivery);
        QTRY_VERIFY_WITH_TIMEOUT(!BusyTest::IsBusy(Window(), BusyScope::AllTasks), 60000);
        QVERIFY(App().DBMailArchive.Exec("DROP TRIGGER RefuseActive"));
        QCOMPARE(Window()->SendMailingEngine()->Status(), EngineStatus::MailDatabaseFailure);
        QVERIFY(m_fixture.Envelopes().isEmpty());
        QCOMPARE(Archived("R1", "MailingStatus"), QStringLiteral("PAUSED"));
        QCOMPARE(Archived("R1", "RecipientsPending"), QStringLiteral("r@x.org|"));
        if (auto* info = m_fixture.SendInfo()) info->close();
    }
};

QTEST_MAIN(ArchivePageTest)
#include "archive_page_test.moc"
