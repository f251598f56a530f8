// The Mailings page on real encrypted databases in a temporary home, with the local
// SMTP server: the send from the page end to end, its refusals and failed starts, the
// preview, the form states and the recipient count, template loading, the link check
// and the reset.
#include "contentwindows/WValidateLinks.h"
#include "platform/BackgroundTimer.h"
#include "transport/SmtpSocket.h"
#include "pages/WMainTexts.h"
#include "pages/mailings/MailingsPage.h"
#include "codecs/PackedAttachments.h"
#include "sending/RecipientSelection.h"
#include "sending/SendEngine.h"
#include "support/HttpServers.h"
#include "support/PageFixture.h"
#include "texts/SayProject.h"
#include "support/RefusedConnection.h"
#include "texts/SayThreads.h"
#include "support/ProfileRowsByHand.h"

#include <QJsonArray>
#include <QtTest>

namespace {
// Both notices are spelled out here instead of being taken from the text classes, so refusals()
// compares the shown wording character by character, including the blank before the exclamation
// mark.
const QString kNoNetwork = QStringLiteral("No network connection available !");
const QString kBusy = QStringLiteral("Currently running an other task !");

// The folder the send stages its attachments in, as opposed to NewMailing/Attachments, which
// belongs to the form. refusals() plants a marker file here and failedStart() blocks the path, so
// both must leave a usable folder behind.
QString Active() { return Paths::Workspace() + QStringLiteral("/ActiveMailing/Attachments"); }
}  // namespace

// The tests share one window, one set of databases and one SMTP server, and Qt Test runs the slots
// in the order they are declared. A test may therefore rely on what initTestCase() set up: an
// empty archive, three deliverable News profiles and a server that accepts the log-in. Whoever
// changes one of these has to put it back, before the first comparison that could end the test
// early.
class MailingsPageTest : public PageTest {
    Q_OBJECT

    MailingsPage* Page() const { return m_fixture.Page<MailingsPage>(); }
    // Tests compare this with 0 and not with a value taken beforehand, so a test that sends a
    // mailing has to delete its archive row at the end.
    int ArchiveRows() const { return App().DBMailArchive.SelectValue("SELECT COUNT(*) FROM Archive").toInt(); }
    QString Flag(const char* key) const { return Window()->DBStatus.value(key).toString(); }

    // Signals stay on here, so the page reacts as it does to a choice by hand: the recount, the
    // form state and the template loading all follow from this call. formStates() blocks the
    // signals where that reaction would disturb it.
    void Choose(PopupMenu* popup, const QString& text) { popup->setCurrentIndex(popup->findText(text)); }

    // An empty form with the choices refilled; list and language chosen when asked.
    void NewForm(bool choose = true) {
        // A failing QVERIFY in a helper leaves the helper, not the test that called it. The
        // failure is recorded, but the caller runs on with whatever form is there.
        QVERIFY(Window()->ResetTabForm(MainPage::Mailings, RecordPages::FormReset::Complete));
        // Callers that pass false want to make the choices themselves, to see the states in
        // between or to set them with signals blocked.
        if (!choose) return;
        // No count starts before both list and language are chosen. Once the second choice is
        // made, the wait below holds the test until the placeholder text has been replaced, so
        // that a late result cannot change the form in the middle of a test.
        Choose(ui().Tab2PMMailingList, "News");
        Choose(ui().Tab2PMMailingLanguage, "English");
        // The recipients are counted aside.
        QTRY_VERIFY(ui().Tab2STStatistics->text() != SayProject::PleaseWaitDBAccessShort());
    }
    // The subject is typed key by key and thus added to what the field holds, which is why the
    // form has to be empty first. The bodies are replaced as a whole. The text carries a
    // placeholder and a link, so a send handles both.
    void Compose(const QString& subject) {
        QTest::keyClicks(ui().Tab2TFSubject, subject);
        ui().Tab2TAMessageBodyText->setPlainText("Dear <.FirstName>, see http://example.org/a");
        ui().Tab2TAMessageBodyHTML->setPlainText("<p>Dear <.FirstName></p>");
    }
    // Returns the path of the source file, or an empty string if it could not be written. A path
    // does not prove that the page took the file: callers look at the attachment list or the
    // NewMailing folder for that.
    QString AttachFile(const QString& name, const QByteArray& bytes) {
        const QString path = m_fixture.SourceFile(name, bytes);
        if (path.isEmpty()) return QString();
        // The chooser has to be in place before the click, because the button's handler asks for
        // the file during the click. It is taken out again right after, so that no later test is
        // handed this path.
        EditorPanel::SetFileChooser([path](QWidget*, const QString&) { return path; });
        ui().Tab2BBAttachmentsAdd->click();
        EditorPanel::SetFileChooser({});
        return path;
    }
    // Holds earlier tests' messages too. A test notes the size before its send and looks at the
    // messages from that position on.
    QList<QJsonObject> Envelopes() const { return m_fixture.Envelopes(); }

private Q_SLOTS:
    // The counts expected throughout come from here: News has three OK entries (r0 to r2) and one
    // OPTIN entry that does not count, which gives "3 recipients selected."
    void initTestCase() {
        QVERIFY(m_fixture.Open());
        QVERIFY(RecordFixture::AddLanguage("English", true));
        QVERIFY(RecordFixture::AddLanguage("German"));
        QVERIFY(RecordFixture::AddList("News"));
        // The name begins with "News", so a list matched by prefix instead of by its whole name
        // would show up as a wrong count in recipientCount().
        QVERIFY(RecordFixture::AddList("Newsletter"));
        for (int i = 0; i < 3; ++i)
            QVERIFY(RecordFixture::AddProfile(QString("r%1@example.org").arg(i), "News,OK,2024-01-01 00:00:00|"));
        QVERIFY(RecordFixture::AddProfile("optin@example.org", "News,OPTIN,2024-01-01 00:00:00|"));
        // This server demands the log-in, and the settings in the next line must carry the same
        // pair. endTextSaysWhatTheArchiveSays() replaces the server for a while and has to restore
        // exactly this combination.
        QVERIFY2(m_fixture.StartSmtp(PageFixture::PlainSmtp("mailer", "secret")), qPrintable(m_fixture.SmtpError()));
        m_fixture.UseSmtpSettings("mailer", "secret");
        // The value decides what the network check reports: "1" lets a send start, while "-1" and
        // "0" make it refuse, as the rows of refusals() show.
        qputenv("ONDRELO_NETWORK_CHECK", "1");
        Window()->ShowPage(1);
    }
    // Runs after each data row as well, and also after a failed one. The variable is set again
    // here because a row of refusals() can end early with the network still reported as down.
    void cleanup() {
        QVERIFY(m_fixture.Settle());
        qputenv("ONDRELO_NETWORK_CHECK", "1");
    }

    // Compose, attach, see the ready state, send: every recipient gets one message with
    // the attachment; the row settles "OK" and the form is cleared. Edited during the
    // send, the form is kept and stays unsaved.
    void sendFromThePage_data() {
        QTest::addColumn<bool>("editDuringSend");
        QTest::newRow("form cleared") << false;
        QTest::newRow("edited meanwhile") << true;
    }
    // The order of the steps matters: the form is filled one choice at a time to see the count
    // label in each stage, then the state right after the click is checked, and last what the
    // finished send left behind.
    void sendFromThePage() {
        QFETCH(bool, editDuringSend);
        const int before = int(Envelopes().size());
        // No choices are made here, because the empty label after the first choice and the
        // placeholder after the second are themselves under test.
        NewForm(false);
        QCOMPARE(ui().Tab2STStatistics->text(), QString());
        Choose(ui().Tab2PMMailingList, "News");
        QCOMPARE(ui().Tab2STStatistics->text(), QString());  // the language is still missing
        Choose(ui().Tab2PMMailingLanguage, "English");
        // The recipients are counted aside: a sign stands in the count's place meanwhile.
        QCOMPARE(ui().Tab2STStatistics->text(), SayProject::PleaseWaitDBAccessShort());
        QTRY_COMPARE(ui().Tab2STStatistics->text(), QString("3 recipients selected."));
        Compose("Spring news");
        // The mailing is ready before a file is attached. The same check after attaching shows
        // that an attachment does not take the readiness away.
        QVERIFY(ui().Tab2BBMailingSend->isEnabled());
        QVERIFY(!AttachFile("offer.pdf", QByteArray(3000, 'p')).isEmpty());
        // The size is shown in units of 1024 bytes with two decimals: 3000 / 1024 = 2.93.
        QCOMPARE(RecordFixture::Column(ui().Tab2LBAttachments, 0), QStringList{"2.93 KB | offer.pdf"});
        QVERIFY(ui().Tab2BBMailingSend->isEnabled());
        QCOMPARE(ui().Tab2STStatus->text(), SayProject::StatusMailingsReadyToSend());

        ui().Tab2BBMailingSend->click();
        // The test does not wait between the click and these checks. The window, the disabled
        // buttons, the request and the archive row must therefore exist by the time click()
        // returns.
        QVERIFY(Info());
        QVERIFY(Info()->windowTitle().endsWith(" - Send Mailing"));
        QVERIFY(!ui().Tab2BBMailingSend->isEnabled());
        QVERIFY(!ui().Tab2BBMailingReset->isEnabled());
        const SendRequest& sent = Window()->SendMailingEngine()->Request();
        // The identifier is kept in a copy of its own, since the archive is queried with it after
        // the send has ended.
        const QString id = sent.archiveId;
        QVERIFY(!id.isEmpty());
        QVERIFY(sent.source == SendSource::Mailing);
        QCOMPARE(sent.targetList, QString("News"));
        QCOMPARE(sent.language, QString("English"));
        // The expected size is taken from the form while it is still filled. Here the subject has
        // 11 characters, the text 43 and the HTML 24, together 78; with the fixed 1024 and the
        // 3000 bytes of the attachment the engine must report 4102.
        const qint64 characters = ui().Tab2TFSubject->text().size() + ui().Tab2TAMessageBodyText->toPlainText().size() +
                                  ui().Tab2TAMessageBodyHTML->toPlainText().size();
        QCOMPARE(Window()->SendMailingEngine()->Progress->mailingSize, quint64(characters + 1024 + 3000));
        // A count of 1 holds only if the archive was empty before, which is why the test deletes
        // its row at the end: the second data row expects 1 again.
        QCOMPARE(ui().Tab5STDBContents->text(), RecordPages::CountText(1));
        // The new mailing is expected in the last row of the archive page's list, recognised by
        // the identifier stored as the tag of its cell in column 1.
        const int listRow = ui().Tab5LBRecords->rowCount() - 1;
        QCOMPARE(RecordPages::CellTag(ui().Tab5LBRecords, listRow, 1).toString(), id);
        QCOMPARE(RecordPages::CellText(ui().Tab5LBRecords, listRow, 4), QString("\u2714"));
        // This edit has to come after the click and before the end of the send, so that the form
        // differs from what was handed to the engine by the time the form would be cleared.
        if (editDuringSend) ui().Tab2TAMessageBodyText->setPlainText("Changed while sending");
        QVERIFY(WaitForEnd());

        const QList<QJsonObject> envelopes = Envelopes().mid(before);
        QCOMPARE(envelopes.size(), 3);
        QStringList recipients;
        for (const QJsonObject& e : envelopes) {
            // Three envelopes with three different first recipients mean one message per person,
            // not one message addressed to all.
            recipients << e["rcpt_tos"].toArray().first().toString();
            QVERIFY(e["data"].toString().contains("offer.pdf"));
        }
        // Sorted because the order of delivery is not part of what is promised here.
        recipients.sort();
        QCOMPARE(recipients, (QStringList{"r0@example.org", "r1@example.org", "r2@example.org"}));
        QCOMPARE(App().DBMailArchive.SelectValue("SELECT MailingStatus FROM Archive WHERE Identifier = ?", {id}).toString(),
                 QString("OK"));
        const QVariant packed =
            App().DBMailArchive.SelectValue("SELECT Attachments FROM Archive WHERE Identifier = ?", {id});
        QVERIFY(!PackedAttachments::IsNone(packed));
        // These three checks go together. Unedited, the subject is empty, nothing is unsaved and
        // the attachment folder is empty. Edited, all three are the other way round, and the
        // subject and the file stay although just the text body was changed.
        QCOMPARE(ui().Tab2TFSubject->text().isEmpty(), !editDuringSend);
        QCOMPARE(Window()->DBStatus.value("UnsavedActionsTabMailing").toBool(), editDuringSend);
        QCOMPARE(RecordFixture::FolderNames("NewMailing/Attachments").isEmpty(), !editDuringSend);
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM Archive"));
    }

    // A mailing loaded from a template and sent unchanged leaves the form, whatever its
    // bodies hold (the stored text, not the text as shown, is what was sent): the form
    // is empty, "Send" is disabled, and every recipient got the mailing once.
    void sentTemplateLeavesTheForm_data() {
        // Qt's toPlainText() returns a no-break space as an ordinary blank and line ends as a
        // single LF. For the rows below, the text read back from the widget thus differs from the
        // stored one, and comparing the two would wrongly report an edit during the send.
        const QString nbsp(QChar(0x00A0));
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::newRow("plain") << "Dear <.FirstName>,\nhello" << "<p>Dear <.FirstName></p>\n<p>hello</p>";
        QTest::newRow("no-break space") << "Dear" + nbsp + "<.FirstName>,\nhello"
                                        << "<p>Dear" + nbsp + "<.FirstName></p>";
        QTest::newRow("CR LF") << "Dear <.FirstName>,\r\nhello\r\n" << "<p>Dear</p>\r\n<p>hello</p>\r\n";
        QTest::newRow("both") << "Dear" + nbsp + "<.FirstName>,\r\nhello" << "<p>A&nbsp;B" + nbsp + "C</p>\r\n";
    }
    void sentTemplateLeavesTheForm() {
        QFETCH(QString, text);
        QFETCH(QString, html);
        const int before = int(Envelopes().size());
        // The archive is emptied first because the body is read further down without naming a row,
        // so the sent mailing has to be the single one.
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM Archive"));
        QVERIFY(App().DBMailingTemplates.Exec("DELETE FROM Templates"));
        QVERIFY(RecordFixture::AddTemplate("Stored", "None", "Stored subject"));
        // The bodies are written afterwards as bound values, so CR LF and the no-break space reach
        // the table exactly as the data row gives them.
        QVERIFY(App().DBMailingTemplates.Exec(
            "UPDATE Templates SET MessageBodyText = ?, MessageBodyHTML = ? WHERE Label = 'Stored'", {text, html}));
        // Comes after the template was added, since the reset refills the menus and "Stored" could
        // not be chosen otherwise.
        NewForm();
        // With the flag cleared the form counts as unchanged, and choosing the template loads it
        // without a question. No answer is queued for one.
        Window()->DBStatus.insert("UnsavedActionsTabMailing", false);
        Choose(ui().Tab2PMMailingTemplate, "Stored");
        QCOMPARE(ui().Tab2TFSubject->text(), QString("Stored subject"));
        // Text() has to give back the stored body exactly, where toPlainText() would already have
        // altered it.
        QCOMPARE(ui().Tab2TAMessageBodyText->Text(), text);
        QTRY_VERIFY(ui().Tab2BBMailingSend->isEnabled());

        ui().Tab2BBMailingSend->click();
        QVERIFY(WaitForEnd());
        QCOMPARE(m_fixture.Recipients(before), (QStringList{"r0@example.org", "r1@example.org", "r2@example.org"}));
        QCOMPARE(App().DBMailArchive.SelectValue("SELECT MessageBodyText FROM Archive").toString(), text);
        QCOMPARE(ui().Tab2TFSubject->text(), QString());
        QCOMPARE(ui().Tab2TAMessageBodyText->toPlainText(), QString());
        QCOMPARE(ui().Tab2TAMessageBodyHTML->toPlainText(), QString());
        QVERIFY(!Window()->DBStatus.value("UnsavedActionsTabMailing").toBool());
        QTRY_VERIFY(!ui().Tab2BBMailingSend->isEnabled());
        // Qt ignores click() on a disabled button, so the number of messages must stay at three
        // more than before.
        ui().Tab2BBMailingSend->click();  // a second click sends nothing
        QVERIFY(WaitForEnd());
        QCOMPARE(Envelopes().size(), before + 3);
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM Archive"));
    }

    // The end of a send, in English and in German: with every recipient taken, green and
    // "completed"; with recipients the server refused, red, and the last line says what
    // the archive's line of the mailing says.
    void endTextSaysWhatTheArchiveSays_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("refused");
        // An empty language stands for English without any translation installed. With three sets
        // of refused addresses for each language this gives six rows.
        for (const QString& language : {QString(), QString("de")}) {
            const QString name = language.isEmpty() ? "English" : "German";
            QTest::addRow("%s, all delivered", qPrintable(name)) << language << QStringList();
            QTest::addRow("%s, one refused", qPrintable(name)) << language << QStringList{"r1@example.org"};
            QTest::addRow("%s, all refused", qPrintable(name))
                << language << QStringList{"r0@example.org", "r1@example.org", "r2@example.org"};
        }
    }
    // Compares the end of the activity window with the archive page's line for the same mailing.
    // Both are read while the chosen language is installed, then the shared state is restored, and
    // the comparisons come last.
    void endTextSaysWhatTheArchiveSays() {
        QFETCH(QString, language);
        QFETCH(QStringList, refused);
        // The identifier is read below without a condition, so there may be no row but the one
        // this send creates.
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM Archive"));
        SmtpTestServer::Options options = PageFixture::PlainSmtp("mailer", "secret");
        options.refuse = refused;
        QVERIFY2(m_fixture.StartSmtp(options), qPrintable(m_fixture.SmtpError()));
        m_fixture.UseSmtpSettings("mailer", "secret");
        // Installed before the form is filled and sent, so that the texts of the send and of the
        // archive page are produced in the same language.
        if (!language.isEmpty()) QVERIFY(InstallTranslations(language) > 0);
        NewForm();
        Compose("Partly refused");
        ui().Tab2BBMailingSend->click();
        QVERIFY(WaitForEnd());
        const QString id = App().DBMailArchive.SelectValue("SELECT Identifier FROM Archive").toString();
        QVERIFY(Window()->ShowRecord(MainPage::MailingArchive, id));
        // Everything the comparisons need is copied into locals here. Settle() closes the activity
        // window, and after RemoveTranslations() the two SayThreads texts would come back in
        // English.
        const QString archived = ui().Tab5STRecordStatistics->text();
        const QString status = Info()->ui().STThreadStatus->text();
        const QString last = Info()->ui().STThreadInformation->text().split('\n').last();
        const QColor colour = Info()->ui().STThreadStatus->palette().color(QPalette::WindowText);
        const QString ready = SayThreads::StatusReady(), completed = SayThreads::InfoMailingTaskCompleted();
        QVERIFY(m_fixture.Settle());  // the activity window closes in its own language
        RemoveTranslations();
        // The server and the settings are put back before anything is compared. A failed
        // comparison leaves the function at once, and the tests after it would otherwise meet a
        // server that refuses their recipients.
        QVERIFY2(m_fixture.StartSmtp(PageFixture::PlainSmtp("mailer", "secret")), qPrintable(m_fixture.SmtpError()));
        m_fixture.UseSmtpSettings("mailer", "secret");
        QVERIFY(App().DBMailArchive.Exec("DELETE FROM Archive"));

        if (refused.isEmpty()) {
            QCOMPARE(last, "✔ " + completed);
            QCOMPARE(status, ready);
            QCOMPARE(colour, QColor(0, 153, 114));
        } else {
            // The archive's line must name the number refused, 1 or 3 in these rows, and the
            // activity window must end with that same line behind its cross.
            QVERIFY2(archived.contains(QString::number(refused.size())), qPrintable(archived));
            QCOMPARE(last, "✘ " + archived);
            QVERIFY(status != ready);
            QCOMPARE(colour, QColor(255, 0, 0));
        }
    }

    // Each refusal shows its note or notice and touches nothing: no row, no activity
    // window, no staged file, the buttons as they were.
    void refusals_data() {
        // A row sets one obstacle and leaves the other two columns neutral: no setting emptied,
        // network "1", no busy object. The notice shown can then have just one cause.
        QTest::addColumn<QString>("emptySetting");
        QTest::addColumn<QByteArray>("network");
        QTest::addColumn<QString>("busyThread");
        QTest::addColumn<QString>("shown");
        for (const char* key : {"SystemMailAccountAddress", "SMTPServerAddress", "SMTPPort", "SMTPUserName",
                                "SMTPPassword", "AdminEMailAddress"})
            QTest::newRow(key) << QString(key) << QByteArray("1") << QString() << QString("config");
        // The two network rows differ in how the failure is found: "-1" is refused by the ordinary
        // check, "0" needs ReliableWANCheck switched on. The user sees the same notice in both
        // cases.
        QTest::newRow("network down") << QString() << QByteArray("-1") << QString() << kNoNetwork;
        QTest::newRow("no answer from the public host") << QString() << QByteArray("0") << QString() << kNoNetwork;
        // These are object names of direct children of the window. Some lead to a cooperative
        // thread and some to an SMTP socket, and the test makes each kind busy in its own way.
        for (const char* object : {"ThreadSendMailing", "SocketSendMailing", "ThreadSelfService",
                                   "SocketSendMailsSelfService", "ThreadDataImport", "ThreadDataExport"})
            QTest::newRow(object) << QString() << QByteArray("1") << QString(object) << kBusy;
    }
    void refusals() {
        QFETCH(QString, emptySetting);
        QFETCH(QByteArray, network);
        QFETCH(QString, busyThread);
        QFETCH(QString, shown);
        NewForm();
        Compose("Refused");
        QVERIFY(ui().Tab2BBMailingSend->isEnabled());
        // The staging folder is emptied and given one marker file. If that file alone is there at
        // the end, the refused send neither cleared the folder nor copied anything into it.
        QVERIFY(QDir().mkpath(Active()));
        QVERIFY(PackedAttachments::EmptyFolder(Active()));
        QVERIFY(WriteFile(Active() + "/marker.txt", "kept"));
        // Kept to be restored after the click. In rows without an emptied setting the key is
        // empty, and the value read here is not used.
        const QVariant setting = App().ConfigDetails.value(emptySetting);
        if (!emptySetting.isEmpty()) App().ConfigDetails[emptySetting] = "";
        qputenv("ONDRELO_NETWORK_CHECK", network);
        App().ConfigDetails["ReliableWANCheck"] = network == "0";  // only the thorough check reports 0
        // The state before the click. An activity window or a running watch timer may be left from
        // earlier tests, so they are compared with these values and not with "none".
        const WThreadInformation* infoBefore = Info();
        const bool watchBefore = BackgroundTimer::IsEnabled(WatchTimer());
        const int listRows = ui().Tab5LBRecords->rowCount();
        // Stays null in rows without a busy object. qobject_cast passes null through, so both
        // pointers below are null as well and the steps that depend on them are skipped.
        QObject* busyObject =
            busyThread.isEmpty() ? nullptr : Window()->findChild<QObject*>(busyThread, Qt::FindDirectChildrenOnly);
        auto* busy = qobject_cast<CooperativeThread*>(busyObject);
        auto* socket = qobject_cast<SmtpSocket*>(busyObject);
        // Without this check a renamed object would leave both pointers null, and the row would
        // run with nothing busy at all.
        if (!busyThread.isEmpty()) QVERIFY(busy || socket);
        // Remembered because the socket belongs to the window and goes on being used after this
        // row, while the preparation below is applied to that very object.
        const auto authentication = socket ? socket->Authentication() : MailTransport::SmtpAuthentication::None;
        if (socket) {
            // A socket still connecting to a port where nothing listens counts as connected.
            PrepareRefusedConnection(socket);
        }

        // The answer has to be queued before the click, since the notice is answered while the
        // click is still being handled.
        m_answers.Queue({1});
        // The task has to be running when the button is clicked, and is stopped directly
        // afterwards so that it does not keep later rows busy.
        if (busy) busy->Run();
        if (socket) socket->SendMail();
        ui().Tab2BBMailingSend->click();
        if (busy) busy->Kill();
        if (socket) {
            // The attempt to connect ends by itself. Until then the socket counts as connected and
            // would make the next row's send look busy, so the test waits up to ten seconds before
            // it removes the message and restores the log-in method.
            QTRY_VERIFY_WITH_TIMEOUT(!socket->IsConnected(), 10000);
            socket->DeleteAllMessages();
            socket->SetAuthentication(authentication);
        }
        // Settings go back before the comparisons, because the first one that fails would skip
        // everything below it.
        if (!emptySetting.isEmpty()) App().ConfigDetails[emptySetting] = setting;
        App().ConfigDetails["ReliableWANCheck"] = false;

        // Exactly one notice is expected. A second question, or a different check answering first,
        // would change this list.
        QCOMPARE(m_answers.shown, QStringList{shown});
        QCOMPARE(ArchiveRows(), 0);
        QCOMPARE(ui().Tab5LBRecords->rowCount(), listRows);
        QCOMPARE(Info(), infoBefore);
        QCOMPARE(BackgroundTimer::IsEnabled(WatchTimer()), watchBefore);
        QCOMPARE(RecordFixture::FolderNames("ActiveMailing/Attachments"), QStringList{"marker.txt"});
        QVERIFY(ui().Tab2BBMailingSend->isEnabled());
        QVERIFY(ui().Tab2BBMailingReset->isEnabled());
        QCOMPARE(ui().Tab2TFSubject->text(), QString("Refused"));
    }

    // A start that fails (the staged copy cannot be made, or the row cannot be stored)
    // sends nothing, leaves no row and keeps the form.
    void failedStart_data() {
        QTest::addColumn<bool>("staging");
        QTest::newRow("staging fails") << true;
        QTest::newRow("insertion fails") << false;
    }
    // Unlike a refusal, a failed start has got past the checks: the activity window opens and the
    // failure is reported there. What has to stay intact is the form, its attachment and the
    // archive.
    void failedStart() {
        QFETCH(bool, staging);
        const int before = int(Envelopes().size());
        NewForm();
        Compose("Not stored");
        QVERIFY(!AttachFile("plan.txt", "plan").isEmpty());
        if (staging) {
            // An ordinary file takes the place of the staging folder, so the folder can neither be
            // created nor filled. The parent is made first, as the file could not be written
            // without it.
            QVERIFY(QDir(Active()).removeRecursively());
            QVERIFY(QDir().mkpath(Paths::Workspace() + "/ActiveMailing"));
            QVERIFY(WriteFile(Active(), "a file where the folder belongs"));
        } else {
            // The trigger makes SQLite abort any insertion into the archive, while the staging
            // before it can still succeed. That way the second row reaches the later of the two
            // steps.
            QVERIFY(App().DBMailArchive.Exec("CREATE TRIGGER RefuseArchive BEFORE INSERT ON Archive "
                                             "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        }
        const int listRows = ui().Tab5LBRecords->rowCount();
        ui().Tab2BBMailingSend->click();
        QVERIFY(Info());
        QVERIFY(WaitForEnd());
        // Both failures are reported with the same text, so this check does not depend on the data
        // row.
        QVERIFY(Info()->ui().STThreadInformation->text().contains(SayThreads::InfoDatabaseError()));
        // The obstacle is removed before the remaining comparisons. Left in place, it would make
        // the send of any later test fail.
        if (staging) {
            QVERIFY(QFile::remove(Active()));
            QVERIFY(QDir().mkpath(Active()));
        } else {
            QVERIFY(App().DBMailArchive.Exec("DROP TRIGGER RefuseArchive"));
        }
        QCOMPARE(Envelopes().size(), before);
        QCOMPARE(ArchiveRows(), 0);
        // The list may be shorter afterwards, but it must not have gained a row for the mailing
        // that was never stored.
        QVERIFY(ui().Tab5LBRecords->rowCount() <= listRows);
        QCOMPARE(ui().Tab2TFSubject->text(), QString("Not stored"));
        QCOMPARE(RecordFixture::FolderNames("NewMailing/Attachments"), QStringList{"plan.txt"});
        QVERIFY(Window()->DBStatus.value("UnsavedActionsTabMailing").toBool());
    }

    // One message to the administrator; no row; the form and its buttons unchanged.
    void preview() {
        const int before = int(Envelopes().size());
        NewForm();
        Compose("Preview me");
        // Composing marks the form as unsaved. The flag is cleared here so that the last check can
        // tell whether the preview sets it again.
        Window()->DBStatus.insert("UnsavedActionsTabMailing", false);
        // The menu entries are addressed by position: 0 is the link check, 1 the preview. A new
        // entry in front of them would shift both.
        ui().Tab2BBTasks->menu()->actions().at(1)->trigger();
        QVERIFY(Info());
        QVERIFY(Info()->windowTitle().endsWith(" - Send Preview"));
        // Read while the preview is under way. A real send disables its button at this point, a
        // preview leaves the form usable.
        QVERIFY(ui().Tab2BBTasks->isEnabled());
        QVERIFY(ui().Tab2BBMailingSend->isEnabled());
        QVERIFY(WaitForEnd());
        const QList<QJsonObject> envelopes = Envelopes().mid(before);
        QCOMPARE(envelopes.size(), 1);
        QCOMPARE(envelopes.first()["rcpt_tos"].toArray().first().toString(), QString("admin@example.org"));
        QCOMPARE(ArchiveRows(), 0);
        QCOMPARE(ui().Tab2TFSubject->text(), QString("Preview me"));
        QVERIFY(!Window()->DBStatus.value("UnsavedActionsTabMailing").toBool());
    }

    // The sign's decision, the status line and the four buttons.
    void formStates_data() {
        QTest::addColumn<bool>("list");
        QTest::addColumn<bool>("language");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("html");
        QTest::addColumn<QVariant>("hasRecipients");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("composedButtons");  // tasks and save as template
        // An invalid value stands for a flag that is absent from DBStatus, which is not the same
        // as false: the test removes the key for such rows.
        const QVariant none;
        // The numbers ApplyFormState() returns: 0 for an empty form, 1 for one that is begun but
        // not sendable, 2 for one that is ready.
        const int E = 0, C = 1, R = 2;
        QTest::newRow("empty") << false << false << "" << "" << "" << none << "" << E << false;
        QTest::newRow("only a list") << true << false << "" << "" << "" << none << "" << C << false;
        QTest::newRow("list and language, no text") << true << true << "" << "" << "" << QVariant(true)
                                                    << "3 recipients selected." << C << false;
        QTest::newRow("ready") << true << true << "S" << "T" << "" << QVariant(true) << "3 recipients selected." << R
                               << true;
        // Nothing is trimmed: a single blank counts as a subject, and a blank in the HTML body
        // alone counts as a body.
        QTest::newRow("ready with blanks only") << true << true << " " << "" << " " << QVariant(true)
                                                << "1 recipient selected." << R << true;
        QTest::newRow("no body") << true << true << "S" << "" << "" << QVariant(true) << "3 recipients selected." << C
                                 << false;
        // The flag and the label still speak for three recipients, yet no language is chosen, so
        // the mailing is not ready. The tasks and the template button depend on subject and body
        // alone and stay enabled.
        QTest::newRow("one menu without a choice, stale flag")
            << true << false << "S" << "T" << "H" << QVariant(true) << "3 recipients selected." << C << true;
        QTest::newRow("no recipients") << true << true << "S" << "T" << "" << QVariant(false)
                                       << "0 recipients selected." << C << true;
        // The flag alone is not enough either. If it says yes while the label counts 0, the
        // mailing is not sendable.
        QTest::newRow("stale flag, count label 0") << true << true << "S" << "T" << "" << QVariant(true)
                                                   << "0 recipients selected." << C << true;
        QTest::newRow("flag never written") << true << true << "S" << "T" << "" << none << "" << C << true;
    }
    // Puts the widgets, the flag and the count label into the combination of the data row,
    // including ones that contradict each other, and then asks for the decision directly.
    void formStates() {
        QFETCH(bool, list);
        QFETCH(bool, language);
        QFETCH(QString, subject);
        QFETCH(QString, text);
        QFETCH(QString, html);
        QFETCH(QVariant, hasRecipients);
        QFETCH(QString, count);
        QFETCH(int, state);
        QFETCH(bool, composedButtons);
        NewForm(false);
        // With signals on, every change below would start the page's own handling, and a recount
        // would overwrite the flag and the label the row prescribes.
        for (QWidget* w : std::initializer_list<QWidget*>{ui().Tab2PMMailingList, ui().Tab2PMMailingLanguage,
                                                          ui().Tab2TFSubject, ui().Tab2TAMessageBodyText,
                                                          ui().Tab2TAMessageBodyHTML})
            w->blockSignals(true);
        // Index 0 takes the first entry whatever it is called, and -1 leaves the menu without a
        // choice.
        ui().Tab2PMMailingList->setCurrentIndex(list ? 0 : -1);
        ui().Tab2PMMailingLanguage->setCurrentIndex(language ? 0 : -1);
        ui().Tab2TFSubject->setText(subject);
        ui().Tab2TAMessageBodyText->setPlainText(text);
        ui().Tab2TAMessageBodyHTML->setPlainText(html);
        for (QWidget* w : std::initializer_list<QWidget*>{ui().Tab2PMMailingList, ui().Tab2PMMailingLanguage,
                                                          ui().Tab2TFSubject, ui().Tab2TAMessageBodyText,
                                                          ui().Tab2TAMessageBodyHTML})
            w->blockSignals(false);
        if (hasRecipients.isValid()) Window()->DBStatus.insert("MailingHasRecipients", hasRecipients);
        else Window()->DBStatus.remove("MailingHasRecipients");
        ui().Tab2STStatistics->setText(count);
        // Enabled by hand first, so that the row with the empty form can show that
        // ApplyFormState() does not touch this button in that state.
        ui().Tab2BBMailingSaveAsTemplate->setEnabled(true);

        QCOMPARE(int(Page()->ApplyFormState()), state);
        const bool ready = state == 2;
        QCOMPARE(ui().Tab2BBMailingSend->isEnabled(), ready);
        // Reset is available as soon as the form holds anything, be it a chosen list and nothing
        // else.
        QCOMPARE(ui().Tab2BBMailingReset->isEnabled(), state != 0);
        QCOMPARE(ui().Tab2BBTasks->isEnabled(), state != 0 && composedButtons);
        if (state != 0) QCOMPARE(ui().Tab2BBMailingSaveAsTemplate->isEnabled(), composedButtons);
        else QVERIFY(ui().Tab2BBMailingSaveAsTemplate->isEnabled());  // unchanged
        QCOMPARE(ui().Tab2STStatus->text(),
                 ready ? SayProject::StatusMailingsReadyToSend() : SayProject::StatusMailingsFormInitial());
        QCOMPARE(ui().Tab2STStatus->palette().color(QPalette::WindowText),
                 ready ? QColor(0, 153, 114) : QColor(22, 62, 255));
        // The sign paints the same decision.
        const QImage sign = ui().Tab2CSignForm->grab().toImage();
        // One pixel near the upper left corner stands for the colour of the sign. grab() renders
        // the widget anew, so this tests the painting itself and not a stored state.
        QCOMPARE(QColor(sign.pixel(10, 10)), ready ? QColor(178, 243, 226) : QColor(120, 152, 255));
    }

    // A greyed send button's tip names what the mailing still lacks; a ready one has none.
    void sendButtonSaysWhatIsMissing_data() {
        QTest::addColumn<bool>("list");
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QStringList>("missing");
        QTest::newRow("no subject") << true << "" << "T" << "3 recipients selected." << QStringList{"a subject"};
        QTest::newRow("no text") << true << "S" << "" << "3 recipients selected." << QStringList{"a text"};
        // The count is empty in this row, yet the expected tip does not mention recipients:
        // without a list there is nothing they could be counted for, and the list is what is
        // named.
        QTest::newRow("no list, no subject")
            << false << "" << "T" << "" << QStringList{"a mailing list", "a subject"};
        QTest::newRow("no recipients") << true << "S" << "T" << "0 recipients selected."
                                       << QStringList{"recipients in the chosen list and language"};
        QTest::newRow("ready") << true << "S" << "T" << "3 recipients selected." << QStringList{};
    }
    void sendButtonSaysWhatIsMissing() {
        QFETCH(bool, list);
        QFETCH(QString, subject);
        QFETCH(QString, text);
        QFETCH(QString, count);
        QFETCH(QStringList, missing);
        NewForm(false);
        for (QWidget* w : std::initializer_list<QWidget*>{ui().Tab2PMMailingList, ui().Tab2PMMailingLanguage,
                                                          ui().Tab2TFSubject, ui().Tab2TAMessageBodyText})
            w->blockSignals(true);
        ui().Tab2PMMailingList->setCurrentIndex(list ? 0 : -1);
        ui().Tab2PMMailingLanguage->setCurrentIndex(0);
        ui().Tab2TFSubject->setText(subject);
        ui().Tab2TAMessageBodyText->setPlainText(text);
        for (QWidget* w : std::initializer_list<QWidget*>{ui().Tab2PMMailingList, ui().Tab2PMMailingLanguage,
                                                          ui().Tab2TFSubject, ui().Tab2TAMessageBodyText})
            w->blockSignals(false);
        // The flag is derived from the label so that the two agree: "3 recipients selected." gives
        // true, "0 recipients selected." and an empty label give false. The contradicting cases
        // belong to formStates().
        Window()->DBStatus.insert("MailingHasRecipients", !count.isEmpty() && !count.startsWith('0'));
        ui().Tab2STStatistics->setText(count);
        (void)Page()->ApplyFormState();  // the buttons' states are read below
        QCOMPARE(ui().Tab2BBMailingSend->isEnabled(), missing.isEmpty());
        const QString tip = ui().Tab2BBMailingSend->toolTip();
        if (missing.isEmpty()) {
            QVERIFY2(tip.isEmpty(), qPrintable(tip));
            return;
        }
        QCOMPARE(tip, QString("The mailing can be sent once it has:\n\u2022 " + missing.join("\n\u2022 ")));
    }

    // The count is the send's own selection over every kind of entry.
    void recipientCount() {
        // The profiles of initTestCase() are removed so that the counts come from the rows below
        // alone. They are added again at the end of this test.
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
        struct P {
            const char *address, *lists, *status, *language;
            bool counted;
        };
        // For News in English two rows count: "ok", and "second", whose News entry stands behind
        // another list and is OPTOUT. The others fail on one point each: an OPTIN entry, a BOUNCED
        // profile, another language, a longer name, a name that merely ends in "News", and a
        // different case. Matching is thus by the whole name and sensitive to case.
        const QList<P> profiles = {
            {"ok@x.org", "News,OK,2024|", "OK", "English", true},
            {"second@x.org", "Other,OK,2024|News,OPTOUT,2024|", "OK", "English", true},
            {"optin@x.org", "News,OPTIN,2024|", "OK", "English", false},
            {"deleted@x.org", "News,OK,2024|", "BOUNCED", "English", false},
            {"german@x.org", "News,OK,2024|", "OK", "German", false},
            {"longer@x.org", "Newsletter,OK,2024|", "OK", "English", false},
            {"head@x.org", "XNews,OK,2024|", "OK", "English", false},
            {"case@x.org", "news,OK,2024|", "OK", "English", false},
        };
        for (const P& p : profiles)
            QVERIFY(RecordFixture::AddProfile(p.address, p.lists, p.status, 100, "A", "B", p.language));
        NewForm();
        // The selection is asked directly first and the label afterwards, so a wrong number can be
        // told apart from a wrong display.
        QCOMPARE(RecipientSelection::Count("News", "English"), 2);
        QTRY_COMPARE(ui().Tab2STStatistics->text(), QString("2 recipients selected."));
        QVERIFY(Window()->DBStatus.value("MailingHasRecipients").toBool());
        // In German just "german" is left, which also tests the singular form of the text.
        Choose(ui().Tab2PMMailingLanguage, "German");
        QTRY_COMPARE(ui().Tab2STStatistics->text(), QString("1 recipient selected."));
        // The language is still German here, while the one Newsletter profile is English. The
        // count is therefore 0, and the flag has to be cleared with it.
        Choose(ui().Tab2PMMailingList, "Newsletter");
        QTRY_COMPARE(ui().Tab2STStatistics->text(), QString("0 recipients selected."));
        QVERIFY(!Window()->DBStatus.value("MailingHasRecipients").toBool());

        // A query that fails empties the label, clears the flag and writes one log line.
        Choose(ui().Tab2PMMailingList, "News");
        // The label has to show a number again before the failure is provoked, otherwise its
        // emptying would not be visible.
        QTRY_COMPARE(ui().Tab2STStatistics->text(), QString("1 recipient selected."));
        const int errors = int(RecordFixture::ErrorLines().size());
        // With the table renamed the next count cannot run. Choosing another language is what
        // starts that count.
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "ALTER TABLE UserProfiles RENAME TO Away"));
        Choose(ui().Tab2PMMailingLanguage, "English");
        QTRY_COMPARE(ui().Tab2STStatistics->text(), QString());
        // The name is restored as soon as the label is empty, before the checks that may end the
        // test, because everything after this needs the table.
        QVERIFY(App().DBUserProfiles.Exec("ALTER TABLE Away RENAME TO UserProfiles"));
        QVERIFY(!Window()->DBStatus.value("MailingHasRecipients").toBool());
        QCOMPARE(RecordFixture::ErrorLines().size(), errors + 1);

        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
        // The same three News profiles as in initTestCase(). The OPTIN profile is not needed
        // again, as it never counted.
        for (int i = 0; i < 3; ++i)
            QVERIFY(RecordFixture::AddProfile(QString("r%1@example.org").arg(i), "News,OK,2024-01-01 00:00:00|"));
    }

    // The steps build on each other: the form filled by the first template is what the cancelled,
    // the failed and the confirmed loading are measured against.
    void templateLoading() {
        QVERIFY(App().DBMailingTemplates.Exec("DELETE FROM Templates"));
        QVERIFY(RecordFixture::AddTemplate("Plain", "None", "Plain subject"));
        // Three files are packed, but the list is expected to show one: names that begin with an
        // underscore or a dot are unpacked into the folder without being listed. The size of
        // 1572864 bytes is 1.5 times 1024 times 1024, hence "1.50 MB".
        QVERIFY(RecordFixture::AddTemplate(
            "Files", RecordFixture::Packed({{"offer.pdf", 1572864}, {"_notes.txt", 3}, {".hidden", 2}}), "Files subject"));
        // Has to exist when the form is reset so that it gets into the menu. Its row is deleted
        // later, which leaves a choice that leads nowhere.
        QVERIFY(RecordFixture::AddTemplate("Gone", "None", "Gone subject"));
        NewForm();
        const QString list = ui().Tab2PMMailingList->currentText();

        // An empty form loads without a question.
        Window()->DBStatus.insert("UnsavedActionsTabMailing", false);
        Choose(ui().Tab2PMMailingTemplate, "Files");
        QVERIFY(m_answers.shown.isEmpty());
        QCOMPARE(ui().Tab2TFSubject->text(), QString("Files subject"));
        QCOMPARE(ui().Tab2TAMessageBodyHTML->toPlainText(), QString("<p>HTML</p>"));
        QCOMPARE(RecordFixture::Column(ui().Tab2LBAttachments, 0), QStringList{"1.50 MB | offer.pdf"});
        QCOMPARE(RecordFixture::FolderNames("NewMailing/Attachments"),
                 (QStringList{".hidden", "_notes.txt", "offer.pdf"}));
        // A template brings subject, bodies and attachments. The chosen list is not part of it and
        // has to survive the loading.
        QCOMPARE(ui().Tab2PMMailingList->currentText(), list);
        // The loaded content counts as unsaved, and this flag is what makes the next choice of a
        // template ask first.
        QVERIFY(Window()->DBStatus.value("UnsavedActionsTabMailing").toBool());

        // A filled form asks; Cancel changes nothing but the template choice.
        m_answers.Queue({2});
        Choose(ui().Tab2PMMailingTemplate, "Plain");
        QCOMPARE(m_answers.shown, QStringList{SayProject::WindowConfirmActionHeadline()});
        // The menu goes back to no choice, so it does not name a template whose content is not in
        // the form.
        QCOMPARE(ui().Tab2PMMailingTemplate->currentIndex(), -1);
        QCOMPARE(ui().Tab2TFSubject->text(), QString("Files subject"));
        QCOMPARE(RecordFixture::FolderNames("NewMailing/Attachments").size(), 3);

        // A template that has gone meanwhile: a notice, nothing replaced.
        QVERIFY(App().DBMailingTemplates.Exec("DELETE FROM Templates WHERE Label = 'Gone'"));
        m_answers.shown.clear();
        // Two answers are needed: one to confirm the overwriting, one for the notice that the
        // template could not be loaded. The question comes first because the missing row is
        // noticed only when loading.
        m_answers.Queue({1, 1});
        Choose(ui().Tab2PMMailingTemplate, "Gone");
        QCOMPARE(m_answers.shown.size(), 2);
        QCOMPARE(m_answers.shown.last(), QString("The template could not be loaded !"));
        QCOMPARE(ui().Tab2TFSubject->text(), QString("Files subject"));
        QCOMPARE(ui().Tab2LBAttachments->rowCount(), 1);
        QCOMPARE(RecordFixture::FolderNames("NewMailing/Attachments").size(), 3);

        // Confirmed: the plain template replaces everything, attachments too.
        m_answers.shown.clear();
        m_answers.Queue({1});
        Choose(ui().Tab2PMMailingTemplate, "Plain");
        QCOMPARE(ui().Tab2TFSubject->text(), QString("Plain subject"));
        QCOMPARE(ui().Tab2LBAttachments->rowCount(), 0);
        // Also the two files that were never listed have to be gone, or they would travel with the
        // next mailing unseen.
        QVERIFY(RecordFixture::FolderNames("NewMailing/Attachments").isEmpty());
    }

    // The links the validator receives; with none, the notice and no window.
    void linkCheck() {
        // Links are spread over the subject, the text and the HTML, with and without a scheme, and
        // one address occurs in both bodies.
        NewForm();
        ui().Tab2TFSubject->setText("http://subject.example.org");
        ui().Tab2TAMessageBodyText->setPlainText("See www.first.org and http://a.org/x, https://b.org");
        ui().Tab2TAMessageBodyHTML->setPlainText("<a href=\"http://a.org/x\">x</a>");
        ui().Tab2BBTasks->menu()->actions().at(0)->trigger();
        QVERIFY(ui().Tab2BBTasks->isEnabled());
        WValidateLinks* validator = WValidateLinks::instance();
        QVERIFY(validator->isVisible());
        QCOMPARE(validator->MyHyperlinks.size(), 4);
        // The validator is one shared window. It is closed here so that the check at the end shows
        // that the second call did not open it.
        validator->close();

        // The subject set above still holds its link at this point, yet the notice is expected: a
        // link in the subject alone does not open the validator.
        ui().Tab2TAMessageBodyText->setPlainText("no links");
        ui().Tab2TAMessageBodyHTML->clear();
        m_answers.Queue({1});
        ui().Tab2BBTasks->menu()->actions().at(0)->trigger();
        QCOMPARE(m_answers.shown, QStringList{SayProject::WindowNotificationLinkValidationHeadline()});
        QVERIFY(!WValidateLinks::instance()->isVisible());
        WValidateLinks::instance()->close();
    }

    // The links the HTML editor writes, checked as written: href='...'> with nothing
    // between the quote and the tag, and the link's text a link too. Each is asked for
    // by its own path and found.
    void linkCheckOfTheEditorsLinks() {
        HttpTestServer::BypassProxies();
        HttpTestServer web;
        QVERIFY(web.AddFile("good.html", "<p>good</p>"));
        QVERIFY2(web.Start(), qPrintable(web.Error()));
        const QString good = web.Base() + "/good.html";
        NewForm();
        ui().Tab2TAMessageBodyText->clear();
        // The address appears twice, as the target in single quotes and as the text in front of a
        // closing tag. Taking in the quote or the tag by mistake would ask the server for a
        // different path.
        ui().Tab2TAMessageBodyHTML->setPlainText("<p><a href='" + good + "'>" + good + "</a></p>");
        ui().Tab2BBTasks->menu()->actions().at(0)->trigger();
        WValidateLinks* validator = WValidateLinks::instance();
        QVERIFY(validator->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(validator->ui().STStatus->text(), SayProject::TaskCompleted(), 30000);
        const Listbox* rows = validator->ui().LBLinks;
        // Makes sure the loop below checks something. The number of rows is left open, as the same
        // address may be listed once or twice.
        QVERIFY(rows->rowCount() > 0);
        for (int row = 0; row < rows->rowCount(); ++row) {
            QCOMPARE(rows->item(row, 2)->text(), good);
            QCOMPARE(rows->item(row, 1)->text(), QStringLiteral("Okay (200)"));
        }
        QVERIFY(!web.Requests().isEmpty());
        // The validator asks with HEAD, and for the exact path. A request with a leftover quote or
        // tag behind ".html" would fail here even if the list looked right.
        for (const QString& request : web.Requests()) QCOMPARE(request, QStringLiteral("HEAD /good.html"));
        validator->close();
    }

    // Answer 2 stands for Cancel and must leave the subject and the staged file alone; answer 1
    // confirms and must clear fields, list, folder and flag together.
    void reset() {
        NewForm();
        Compose("Keep or drop");
        QVERIFY(!AttachFile("a.txt", "a").isEmpty());
        m_answers.Queue({2});
        ui().Tab2BBMailingReset->click();
        QCOMPARE(ui().Tab2TFSubject->text(), QString("Keep or drop"));
        QCOMPARE(RecordFixture::FolderNames("NewMailing/Attachments"), QStringList{"a.txt"});
        m_answers.Queue({1});
        ui().Tab2BBMailingReset->click();
        QCOMPARE(ui().Tab2TFSubject->text(), QString());
        QCOMPARE(ui().Tab2LBAttachments->rowCount(), 0);
        QVERIFY(RecordFixture::FolderNames("NewMailing/Attachments").isEmpty());
        QCOMPARE(ui().Tab2PMMailingList->currentIndex(), -1);
        QVERIFY(!Window()->DBStatus.value("UnsavedActionsTabMailing").toBool());
        // Waited for, since the buttons may be updated a moment after the form has been emptied.
        QTRY_VERIFY(!ui().Tab2BBMailingReset->isEnabled());
    }
};

// Supplies main() with the application object and runs the slots above. The .moc file has to be
// included behind it because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(MailingsPageTest)
#include "mailings_page_test.moc"
