// A profile form kept with an unsaved edit while an import, a self-service run or the
// clean-up after it changes the profile: the save writes only what the user changed, onto
// the profile as it is stored then, so the task's change of every other field stands, and
// the form shows what was written. Where the user changed a field that the task changed
// too, the user's entry is written and a note says so. Real encrypted files, the real
// window offscreen, the real import and self-service run against POP3 and SMTP servers on
// loopback.
#include "activity/WThreadInformation.h"
#include "dataexchange/DataExchangeChoices.h"
#include "dialogs/WGenericDialogues.h"
#include "mail/CommandTokens.h"
#include "mainwindow/BackgroundWatch.h"
#include "mainwindow/SelfServiceStarter.h"
#include "pages/DataExchangeFixture.h"
#include "pages/ProfileFormSteps.h"
#include "pages/userprofiles/UserProfilesPage.h"
#include "platform/DateTimes.h"
#include "selfservice/HandledMails.h"
#include "selfservice/SelfServiceRun.h"
#include "support/MailServers.h"
#include "support/MailSettings.h"
#include "support/TextFit.h"
#include "texts/SayProject.h"
#include "values/ValueForms.h"
#include "support/ProfileRowsByHand.h"

#include <QApplication>
#include <QTimer>
#include <QtTest>

namespace {
// The stored profile, the sender of the command mails and the first column of the import file all
// use this one address, so each task meets the very profile that the form shows.
const QString kAddress = QStringLiteral("user05@example.org");
// Each entry is list, status and date, closed by "|". Because of that closing mark a second entry
// can simply be appended, as the rows below do with kNewsletter + recentOptOut.
const QString kNewsletter = QStringLiteral("Newsletter,OK,2024-03-01 09:15:00|");

// A command mail from the profile's address, its command in the subject as the program's
// links write it.
QByteArray CommandMail(const QString& command) {
    // Base64 keeps the tabs and asterisks of the command, and any non-ASCII text, out of the raw
    // header; the empty line before "Hello." ends the headers.
    return "From: " + kAddress.toUtf8() + "\r\nTo: news@example.org\r\nSubject: #!" + command.toUtf8().toBase64() +
           "\r\nMIME-Version: 1.0\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nHello.\r\n";
}

}  // namespace

// The data rows share one window, one set of settings and one pair of servers, all prepared in
// initTestCase. Each row starts from fresh profiles, lets a task run under an edited form, saves,
// and then compares the stored profile, the form and the note. Helpers that contain QVERIFY or
// QTRY only return from themselves on failure, so the test body asks currentTestFailed() after
// calling them.
class KeptProfileFieldsTest : public QObject {
    Q_OBJECT
    DataExchangeFixture f;
    // Members are destroyed in reverse order, so both servers and the CA file go before the
    // certificates they were made from, and the fixture with the window goes last.
    TestCertificates m_certificates;
    std::unique_ptr<ScopedCaFile> m_ca;
    std::unique_ptr<Pop3TestServer> m_pop3;
    std::unique_ptr<SmtpTestServer> m_smtp;

    WMain* Window() const { return f.window; }
    const WMainControls& ui() const { return f.ui(); }
    UserProfilesPage* Profiles() const { return Window()->PageObject<UserProfilesPage>(); }

    // Looks the column up in two parallel lists, which must keep the same order: "CustomField2" is
    // at index 5 in both. An unknown column gives index -1, for which QList::value() returns a
    // null pointer. Callers rely on that for columns without a text field, such as "Language".
    TextField* Field(const QString& column) const {
        const QStringList columns = {"EMailAddress", "Salutation",   "FirstName",    "LastName",     "CustomField1",
                                     "CustomField2", "CustomField3", "CustomField4", "CustomField5", "CustomField6"};
        const QList<TextField*> fields = {ui().Tab3TFRecordEMail,   ui().Tab3TFRecordSalutation, ui().Tab3TFRecordFirstName,
                                          ui().Tab3TFRecordLastName, ui().Tab3TFRecordCustom1,    ui().Tab3TFRecordCustom2,
                                          ui().Tab3TFRecordCustom3,  ui().Tab3TFRecordCustom4,    ui().Tab3TFRecordCustom5,
                                          ui().Tab3TFRecordCustom6};
        return fields.value(columns.indexOf(column));
    }
    // The user's edits, "Column=value" each: a text field typed over, "ProfileStatus=<row>"
    // chosen in the pop-up, "List=<label>" toggled in the list choice.
    void Edit(const QStringList& edits) {
        for (const QString& edit : edits) {
            // Only the first "=" separates; the value is everything after it, so a value may
            // itself contain "=".
            const QString column = edit.section(u'=', 0, 0), value = edit.section(u'=', 1);
            if (column == u"List") {
                ProfileFormSteps::ToggleList(ui(), value);
            } else if (column == u"ProfileStatus") {
                // Here the value is a row number of the pop-up, whereas the "saved" lists hold the
                // stored word: the edit "ProfileStatus=2" is expected back as
                // "ProfileStatus=BLOCKED".
                ui().Tab3PMRecordStatus->setCurrentIndex(value.toInt());
            } else {
                TextField* field = Field(column);
                QVERIFY2(field, qPrintable(column));
                // Without the selection the keys would be added to the old text instead of
                // replacing it.
                field->selectAll();
                QTest::keyClicks(field, value);
            }
        }
    }

    bool On(QTimer* timer) const {
        return BackgroundTimer::IsEnabled(timer) && BackgroundTimer::ModeOf(timer) != BackgroundTimer::Off;
    }
    // The self-service run started by hand to its end (the clean-up included) and the
    // refresh of the pages after it.
    void SelfServiceRunToEnd() {
        // The waiting macro keeps the event loop turning, which the run's timer depends on. The
        // run counts as over only when that timer is off and neither socket is still connected;
        // checking the timer or one socket alone could pass while a connection is open. The status
        // is compared afterwards, so a run that stopped with another status fails here.
        SelfServiceRun* run = Window()->SelfServiceEngine();
        QTRY_VERIFY_WITH_TIMEOUT(!On(Window()->TimerThreadSelfService()) && !run->SendSocket()->IsConnected() &&
                                     !run->ReceiveSocket()->IsConnected(),
                                 TestBudget(60000));
        QCOMPARE(run->Status(), EngineStatus::Finished);
        if (WThreadInformation* info = Window()->Watch()->WThreadSelfServiceInfo) info->close();
    }

private Q_SLOTS:
    void initTestCase() {
        InitializeMailLibrary();
        QVERIFY(m_certificates.IsValid());
        // Held in a member rather than a local, so that it lasts through all the tests and not
        // just this function.
        m_ca = std::make_unique<ScopedCaFile>(m_certificates.CaFile());
        QVERIFY(f.Open());
        QVERIFY(HandledMails::EnsureTable(App().DBMailArchive));
        m_pop3 = std::make_unique<Pop3TestServer>(m_certificates);
        m_pop3->AddUser("box", "pw-box");
        QVERIFY2(m_pop3->Start(), qPrintable(m_pop3->Error()));
        SmtpTestServer::Options options;
        // The server runs without TLS and still has to accept a log-in, hence both options. User
        // and password must match those given to UseLoopbackSmtp below, as the mailbox must match
        // UseLoopbackPop3.
        options.tls = false;
        options.user = "smtpuser";
        options.password = "smtppw";
        options.authWithoutTls = true;
        m_smtp = std::make_unique<SmtpTestServer>(m_certificates, options);
        QVERIFY2(m_smtp->Start(), qPrintable(m_smtp->Error()));

        Dictionary& c = App().ConfigDetails;
        c["DatabaseBackupInterval"] = 0;
        // Self-service is on, but runs at intervals and scheduled mailings are off, so that a
        // row's own StartByHand decides when the profile changes.
        c["SelfServiceStatus"] = true;
        c["SelfServiceRunAtIntervals"] = false;
        c["ScheduledMailingsStatus"] = false;
        UseTestAddresses();
        UseLoopbackPop3(m_pop3->Port(), QStringLiteral("box"), QStringLiteral("pw-box"));
        UseLoopbackSmtp(m_smtp->Port(), QStringLiteral("smtpuser"), QStringLiteral("smtppw"));
        c["AllowProfileAccess"] = true;
        c["RemoteListActionAuthenticationPeriod"] = 1;
        c["DeleteUsersWithoutSubscriptions"] = false;
        c["DeleteUnreliableUsers"] = false;
        for (int n = 1; n <= 6; ++n) c[QStringLiteral("CustomField%1InternalUseFlag").arg(n)] = false;
        // A fixed value instead of a random one, so that every execution of the test works with
        // the same secret.
        QByteArray secret;
        for (int i = 0; i < 32; ++i) secret += char(i + 7);
        c["CommandTokenSecret"] = QString::fromLatin1(secret.toHex());
        Window()->SelfServiceEngine()->Schedule.runNow = false;

        QVERIFY(RecordFixture::AddLanguage(QStringLiteral("English"), true));
        // The edit command sets this language and the form's pop-up has to show it after the save,
        // so it must exist beside the default one.
        QVERIFY(RecordFixture::AddLanguage(QStringLiteral("Deutsch")));
        // There is no WHERE, so both languages get these texts. The statement has to follow the
        // two AddLanguage calls; a language added later would not have them.
        QVERIFY(App().DBMailingLanguages.Exec(
            "UPDATE Languages SET ProfileDataSubject = 'Your profile', ProfileDataMessageBody = '<.BasicProfileText>', "
            "GoodbyeSubject = 'Bye', GoodbyeMessageBody = 'Bye', SystemSubject = 'System reply', "
            "SystemMessageBody = 'Errors: <.CommandErrors>'"));
        for (const char* label : {"Newsletter", "Employees"}) QVERIFY(RecordFixture::AddList(QString::fromLatin1(label)));
    }

    // Each task under a form the user edited in another field than the task changed, or in
    // the same one: after the save the stored profile holds the user's edits and, in every
    // field the user left, what the task stored; the form shows that; a note names the
    // fields where the user's entry replaced the task's.
    void saveWritesTheUsersChangesOntoTheTasks_data() {
        QTest::addColumn<QString>("task");
        QTest::addColumn<QString>("lists");  // the subscriptions before the task
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<QStringList>("saved");  // "Column=value" of the stored profile after the save
        QTest::addColumn<QStringList>("okLists");
        QTest::addColumn<QStringList>("told");  // the fields the note names (none: no note)
        // The opt-out request is dated one hour before now, so it is still open when the
        // confirming mail arrives. The opt-in below has a fixed date long past, and the clean-up
        // rows depend on it having expired.
        const QString recentOptOut =
            QStringLiteral("Employees,OPTOUT,") + SqlDateTime(QDateTime::currentDateTime().addSecs(-3600)) + u'|';
        const QString oldOptIn = QStringLiteral("Employees,OPTIN,2024-01-01 00:00:00|");
        const QStringList newsletter{QStringLiteral("Newsletter")};
        // The lists are compared in order, so Employees stands first here although Newsletter
        // comes first in the stored text.
        const QStringList both{QStringLiteral("Employees"), QStringLiteral("Newsletter")};

        // The file also carries a salutation, "Ms", but that is what the profile already held. The
        // task therefore did not change the field, the user's "Dr" replaces nothing of the task's,
        // and no note is expected.
        QTest::newRow("import of all fields, another field")
            << "import all" << kNewsletter << QStringList{"Salutation=Dr"}
            << QStringList{"Salutation=Dr", "FirstName=Neu", "LastName=Person", "CustomField1=c1"} << newsletter
            << QStringList{};
        // The user typed "Annika" while the import stored "Neu": the user's entry wins and the
        // note names the field. "Person", which the user never touched, stays as imported.
        QTest::newRow("import of all fields, the same field")
            << "import all" << kNewsletter << QStringList{"FirstName=Annika"}
            << QStringList{"Salutation=Ms", "FirstName=Annika", "LastName=Person"} << newsletter
            << QStringList{"First name"};
        QTest::newRow("import of one field, another field")
            << "import one" << kNewsletter << QStringList{"Salutation=Dr", "CustomField1=mine"}
            << QStringList{"Salutation=Dr", "CustomField1=mine", "CustomField2=x2", "FirstName=Ann"} << newsletter
            << QStringList{};
        QTest::newRow("import of one field, the same field")
            << "import one" << kNewsletter << QStringList{"CustomField2=mine"}
            << QStringList{"CustomField2=mine", "Salutation=Ms"} << newsletter << QStringList{"Custom field 2"};
        QTest::newRow("self-service edit, another field")
            << "edit" << kNewsletter << QStringList{"Salutation=Dr"}
            << QStringList{"Salutation=Dr", "FirstName=Nina", "Language=Deutsch", "ProfileStatus=DISABLED",
                           "ProfileQuality=80"}
            << newsletter << QStringList{};
        // Two conflicts at once, named in the note in this order. Choosing BLOCKED also takes the
        // quality from the 80 the profile starts with to -1, whereas the row above keeps 80; the
        // note does not list the quality.
        QTest::newRow("self-service edit, the same fields")
            << "edit" << kNewsletter << QStringList{"FirstName=Annika", "ProfileStatus=2"}
            << QStringList{"Salutation=Ms", "FirstName=Annika", "Language=Deutsch", "ProfileStatus=BLOCKED",
                           "ProfileQuality=-1"}
            << newsletter << QStringList{"First name", "Profile status"};
        QTest::newRow("unsubscribe confirmed, another field")
            << "confirm opt-out" << kNewsletter + recentOptOut << QStringList{"Salutation=Dr"}
            << QStringList{"Salutation=Dr"} << newsletter << QStringList{};
        // The task removes the Employees entry while the user has ticked that list. The save must
        // put it back as a confirmed subscription, so both lists are expected, and the note names
        // the lists field.
        QTest::newRow("unsubscribe confirmed, the same list")
            << "confirm opt-out" << kNewsletter + recentOptOut << QStringList{"List=Employees"}
            << QStringList{"Salutation=Ms"} << both << QStringList{"Subscribed lists"};
        QTest::newRow("clean-up, another field")
            << "clean-up" << kNewsletter + oldOptIn << QStringList{"Salutation=Dr"} << QStringList{"Salutation=Dr"}
            << newsletter << QStringList{};
        QTest::newRow("clean-up, the same list")
            << "clean-up" << kNewsletter + oldOptIn << QStringList{"List=Employees"} << QStringList{"Salutation=Ms"}
            << both << QStringList{"Subscribed lists"};
    }
    void saveWritesTheUsersChangesOntoTheTasks() {
        QFETCH(QString, task);
        QFETCH(QString, lists);
        QFETCH(QStringList, edits);
        QFETCH(QStringList, saved);
        QFETCH(QStringList, okLists);
        QFETCH(QStringList, told);
        // Removes what the previous row stored, so that no row depends on the outcome of another.
        QVERIFY(ProfileRowsByHand::Exec(App().DBUserProfiles, "DELETE FROM UserProfiles"));
        QVERIFY(RecordFixture::AddProfile(kAddress, lists, QStringLiteral("OK"), 80));
        QVERIFY(RecordFixture::AddProfile(QStringLiteral("other@example.org"), kNewsletter));
        WMain* w = Window();
        // A row that failed before its save leaves this flag set. It is cleared before the refresh
        // so that the new row does not begin with a form that counts as edited.
        w->DBStatus.insert(QStringLiteral("UnsavedActionsTabUserProfiles"), false);
        QVERIFY(w->RefreshTabs(RecordPages::Flags::AllPages()));
        w->ShowPage(2);
        QTRY_VERIFY(Profiles()->RowOfKey(kAddress) >= 0);
        RecordPages::SelectRow(ui().Tab3LBRecords, Profiles()->RowOfKey(kAddress));
        QVERIFY(w->ShowRecord(MainPage::UserProfiles, kAddress));

        // The task starts while the form shows the profile; the user edits it meanwhile.
        const bool selfService = task == u"edit" || task == u"confirm opt-out" || task == u"clean-up";
        // The mails must be in the mailbox before the run is started. The clean-up rows add none,
        // so there only the clean-up at the end of the run can change the profile.
        if (task == u"edit")
            QVERIFY(m_pop3->AddMessage(
                "box", CommandMail(QStringLiteral("*EditProfile**Ms\tNina\tLee\tc1\tc2\tc3\tc4\tc5\tc6\tDeutsch\t\t\t0"))));
        if (task == u"confirm opt-out")
            QVERIFY(m_pop3->AddMessage(
                "box", CommandMail(QStringLiteral("*ConfirmOptOut*Employees*") +
                                   CommandTokens::Make(kAddress, QStringLiteral("ConfirmOptOut"), QStringLiteral("Employees")) +
                                   QStringLiteral("**"))));
        if (selfService) QVERIFY(SelfServiceStarter::StartByHand(w));
        Edit(edits);
        if (QTest::currentTestFailed()) return;
        // Proves that the edits were registered as unsaved; otherwise the row would not be testing
        // a kept form at all.
        QVERIFY(w->DBStatus.value(QStringLiteral("UnsavedActionsTabUserProfiles")).toBool());
        if (selfService) {
            SelfServiceRunToEnd();
        } else {
            // Unlike self-service, the import starts only after the edits, with the user on
            // another page and the form left unsaved.
            w->ShowPage(8);
            const QString file = f.home.File(QStringLiteral("import.txt"));
            // With the address put in front, each line has ten tab-separated columns in the order
            // of Field(): "x2" is the sixth, CustomField2. Both kinds of import use the same task
            // choice and differ only in these values.
            const QString line = task == u"import all" ? QStringLiteral("\tMs\tNeu\tPerson\tc1\tc2\tc3\tc4\tc5\tc6\r\n")
                                                       : QStringLiteral("\tMs\tAnn\tLee\tc1\tx2\tc3\tc4\tc5\tc6\r\n");
            QVERIFY(DataExchangeFixture::Write(file, (kAddress + line).toUtf8()));
            QCOMPARE(f.Import(file, DataExchangeChoices::SayTab9PMImportTaskEntry4(), QStringLiteral("Newsletter")),
                     EngineStatus::Finished);
        }
        if (QTest::currentTestFailed()) return;
        // The task's own change is checked in the database before the save, so that a row cannot
        // pass because the task did nothing.
        const DatabaseRow afterTask = DataExchangeFixture::Profile(kAddress);
        if (task == u"import all") QCOMPARE(afterTask.Text("FirstName"), QStringLiteral("Neu"));
        if (task == u"import one") QCOMPARE(afterTask.Text("CustomField2"), QStringLiteral("x2"));
        if (task == u"edit") QCOMPARE(afterTask.Text("ProfileStatus"), QStringLiteral("DISABLED"));
        if (task == u"confirm opt-out" || task == u"clean-up")
            QVERIFY(!ValueForms::FindSubscription(afterTask.Text("SubscribedLists"), QStringLiteral("Employees")));

        // The form was kept with the edits; the save.
        w->ShowPage(2);
        QTRY_VERIFY(Profiles()->RowOfKey(kAddress) >= 0);
        QVERIFY(ui().Tab3BBUpdateRecord->isEnabled());
        // A note is answered as it shows, what it says and whether it fits noted.
        QStringList notes, misfits;
        QTimer answer;
        // The timer is started before the save, so a note that holds up the code below is still
        // answered. Each note adds two strings, headline and message, and the click closes it so
        // that the next tick does not record it again. The timer is declared after the two lists
        // and is destroyed first, so the lambda never runs on dead references.
        connect(&answer, &QTimer::timeout, this, [&] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* note = qobject_cast<WGenericOneButtonDialogue*>(window); note && note->isVisible()) {
                    notes << note->ui().LHeadline->text() << note->ui().LMessage->text();
                    misfits << TextFit::Misfits(note);
                    note->ui().BBAction->click();
                }
        });
        answer.start(5);
        Profiles()->Tab3BBUpdateRecord_Action(ui().Tab3BBUpdateRecord);
        QTRY_COMPARE_WITH_TIMEOUT(ui().Tab3STStatus->text(), SayProject::StatusRecordUpdated(), TestBudget(10000));
        // The note comes once the save has ended.
        QCoreApplication::sendPostedEvents(Profiles(), QEvent::MetaCall);
        // The queued calls have been delivered by now, so an empty list means that no note was
        // asked for, not that it is still to come. Where one is expected, two strings mean exactly
        // one note.
        if (told.isEmpty()) {
            QVERIFY2(notes.isEmpty(), qPrintable(notes.join(u'|')));
        } else {
            QTRY_COMPARE(notes.size(), 2);
            QCOMPARE(notes.at(0), UserProfilesPage::SayChangedMeanwhileHeadline());
            // The ": " in front and the full stop behind enclose the whole list, for example ":
            // First name, Profile status.", so an additional or missing field, or another order,
            // fails.
            QVERIFY2(notes.at(1).endsWith(QStringLiteral(": ") + told.join(QStringLiteral(", ")) + u'.'),
                     qPrintable(notes.at(1)));
            QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u'\n')));
        }

        const DatabaseRow stored = DataExchangeFixture::Profile(kAddress);
        // Text columns and the language are compared in the database and in the form.
        // ProfileStatus and ProfileQuality have no entry in Field(), so they are checked only as
        // stored.
        for (const QString& expected : saved) {
            const QString column = expected.section(u'=', 0, 0), value = expected.section(u'=', 1);
            QVERIFY2(stored.Text(column) == value,
                     qPrintable(column + QStringLiteral(": \"") + stored.Text(column) + QStringLiteral("\", expected ") + value));
            // The form shows what was written.
            if (TextField* field = Field(column)) QCOMPARE(field->text(), value);
            if (column == u"Language") QCOMPARE(ui().Tab3PMRecordLanguage->currentText(), value);
        }
        QCOMPARE(ProfileFormSteps::OkLabels(stored.Text("SubscribedLists")), okLists);
        // A save that left the flag set would keep treating the form as edited.
        QVERIFY(!w->DBStatus.value(QStringLiteral("UnsavedActionsTabUserProfiles")).toBool());
    }

    // The note fits its window in German as well, naming three of the form's longest captions.
    void noteFitsInGerman() {
        const QString de = QStringLiteral("de");
        WGenericOneButtonDialogue* note = WGenericOneButtonDialogue::instance();
        note->ui().LHeadline->setText(UserProfilesPage::SayChangedMeanwhileHeadline(de));
        // The message has a placeholder for the field names, which are joined with ", " just as
        // the test above expects them.
        note->ui().LMessage->setText(UserProfilesPage::SayChangedMeanwhileMessage(de).arg(
            QStringList{SayProject::SubscribedLists(de), SayProject::UserProfilestatus(de), SayProject::EMailAddress(de)}
                .join(QStringLiteral(", "))));
        // Makes sure that the German text is really in use; a fall-back to English could fit and
        // prove nothing.
        QVERIFY(note->ui().LMessage->text().startsWith(QStringLiteral("Eine andere Aufgabe")));
        const QStringList misfits = TextFit::Misfits(note);
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u'\n')));
    }
};

// Supplies main() with the application object and runs the private slots, initTestCase first. The
// .moc include below is needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(KeptProfileFieldsTest)
#include "kept_profile_fields_test.moc"
