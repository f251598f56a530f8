// The Server Settings page and the clean-ups of the Self-Service page: field bindings,
// port presets and caption resets, the indicators, the connection tests against real
// POP3 (Dovecot) and SMTP (aiosmtpd) servers on loopback, emptying the system mailbox
// and clearing the reply queue.
#include "preferences/DialogueAnswers.h"
#include "preferences/PreferencesFixture.h"

#include "dialogs/WConnectionTestErrorOutput.h"
#include "dialogs/WFeatureRequiresConfiguration.h"
#include "platform/BuiltinKey.h"
#include "platform/Localized.h"
#include "platform/Paths.h"
#include "storage/DatabaseCreation.h"
#include "support/EventFlush.h"
#include "support/MailServers.h"
#include "texts/Say1.h"
#include "texts/SayConfiguration.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QJsonArray>
#include <functional>

using namespace PreferencesFixture;

namespace {
// The tests use this caption in two ways: as the expected result of a failed run, and as a text
// they put on a button themselves to bring it into the failed state without a run. The window must
// therefore use exactly this wording, since captions are compared whole.
const QString kFailed = QStringLiteral("Connection FAILED... click for details !");
const QString kOk = QStringLiteral("Connection SUCCESSFUL ! :-)");
const QString kPopIdle = QStringLiteral("Check incoming mail server communication...");
const QString kSmtpIdle = QStringLiteral("Check outgoing mail server communication...");
const QString kCleanIdle = QStringLiteral("Clean up the software's mail account...");

// Closes every notice the window shows and keeps what it showed: the class of each
// window, its headline, and the report's server output. Questions are answered from
// the list (a question beyond it is answered "Cancel").
class Closer : public QObject {
public:
    // The tests read shown directly after click(), without waiting. That works because a dialogue
    // opened by the click runs its own event loop, in which this timer fires and closes the
    // dialogue, so that click() can return. With no Closer alive such a click would wait for a
    // user.
    explicit Closer(QList<int> answers = {}) : m_answers(std::move(answers)) {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // Handles at most one window per tick. topLevelWidgets() returns a list made at this
            // moment, and a click may close or delete windows still named in it, so the loop is
            // left after each click and the next tick asks for a new list.
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (!widget->isVisible()) continue;
                // The report is looked for before the cast to DialogueWindow, so it is recorded as
                // a report whatever else its class may be.
                if (auto* report = qobject_cast<WConnectionTestErrorOutput*>(widget)) {
                    shown << QStringLiteral("report");
                    reports << report->ui().TFServerInfo->text() + u'|' + report->ui().TAServerOutput->toPlainText();
                    // Runs before the click that closes the report; a test can so read the
                    // window's state while the report is still on screen.
                    if (whileReportShows) whileReportShows();
                    report->ui().BBAction1->click();
                    return;
                }
                auto* dialogue = qobject_cast<DialogueWindow*>(widget);
                // A dialogue can still be visible when it has already been answered. Without the
                // IsClosed() check the next tick would record it a second time and, for a
                // question, use up an answer meant for a later one.
                if (!dialogue || dialogue->IsClosed()) continue;
                if (auto* question = qobject_cast<WGenericTwoButtonDialogue*>(widget)) {
                    shown << QStringLiteral("question:") + question->ui().LHeadline->text();
                    // Answers are taken from the front, one for each question; 1 presses
                    // BBAction1, any other number BBAction2. With {1, 2} the first question gets
                    // BBAction1, the second BBAction2, and a third finds the list empty and gets
                    // 2, so an unexpected question is declined.
                    const int answer = m_answers.isEmpty() ? 2 : m_answers.takeFirst();
                    (answer == 1 ? question->ui().BBAction1 : question->ui().BBAction2)->click();
                } else if (auto* note = qobject_cast<WFeatureRequiresConfiguration*>(widget)) {
                    shown << QStringLiteral("configuration");
                    // The text is read before BBCancel is clicked, since the note may not exist
                    // after it.
                    missing << note->findChild<QLabel*>("LMissing")->text();
                    // Everything the note says stays inside it, above its buttons.
                    const QRect list = note->findChild<QLabel*>("LMissing")->geometry();
                    // Two conditions in one flag: the list ends above the Cancel button, and that
                    // button ends above the lower edge of the note. A list that grew by many
                    // settings and pushed over the buttons gives false. geometry() is in the
                    // parent's coordinates, so label and button are taken to share a parent.
                    fits << (list.bottom() < note->ui().BBCancel->geometry().top() &&
                             note->ui().BBCancel->geometry().bottom() < note->height());
                    // Saved for the first note of each Closer only: the text was appended just
                    // before, so the size is 1 at that time. The picture is for a person to look
                    // at; no test reads it.
                    if (missing.size() == 1) note->grab().save(QStringLiteral(ONDRELO_BINARY_DIR "/feature_requires_configuration.png"));
                    note->ui().BBCancel->click();
                } else if (auto* notice = qobject_cast<WGenericOneButtonDialogue*>(widget)) {
                    shown << QStringLiteral("notice:") + notice->ui().LHeadline->text();
                    notice->ui().BBAction->click();
                }
                // Ends the tick after one open dialogue, also when it is of none of the three
                // kinds above; such a one is neither recorded nor clicked.
                return;
            }
        });
        // A short interval, since every dialogue costs the test up to one tick before it is
        // answered.
        m_timer.start(20);
    }
    // One entry for each window, in the order handled: "report", "configuration", "question:" or
    // "notice:" followed by the headline. There is no blank after the colon, unlike the "note: "
    // and "question: " entries that DialogueAnswers keeps, so the two lists can't be compared with
    // the same strings.
    QStringList shown;
    // Server information and server output of each report, joined by a vertical bar, so that one
    // contains() can look in both.
    QStringList reports;
    std::function<void()> whileReportShows;  // runs while a report is on screen
    QStringList missing;  // the list of missing settings of each configuration note
    // One entry for each configuration note, in the same order as missing. The tests check that it
    // doesn't contain false, which also holds when no note was shown; they therefore compare shown
    // or missing as well.
    QList<bool> fits;

private:
    QList<int> m_answers;
    QTimer m_timer;
};

// Reads the whole log anew at each call, so lines written since the last call are included. A log
// that can't be opened gives an empty string, with which a check for an expected line fails and
// prints nothing.
QString LogText() {
    QFile file(MyLog::LogFilePath(0));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The archive database, made in the home and opened on the application's connection.
bool OpenArchive() {
    // The folder has to exist before the database file can be created in it; a new home need not
    // have it yet.
    QDir().mkpath(Paths::Databases());
    const QString path = Paths::Databases() + QStringLiteral("/MailArchive.db");
    // The steps depend on each other, and && stops at the first that fails, which the caller's
    // QVERIFY then reports. The file is created and opened with the same key. The final DELETE
    // leaves the queue empty, so the counts in the tests are exactly the rows they insert
    // themselves.
    return CreateDatabase(QStringLiteral("MailArchive.db"), path, BuiltinKey()) &&
           App().DBMailArchive.Open(path, BuiltinKey()) && App().DBMailArchive.Exec("DELETE FROM CommandMails");
}

// A minimal mail: three header lines, an empty line and a body, with CRLF line ends as mail uses
// them. Only the subject differs, so Mail(1) and Mail(2) can be told apart in a mailbox.
QByteArray Mail(int number) {
    return "From: someone@example.test\r\nTo: system@example.test\r\nSubject: Command " + QByteArray::number(number) +
           "\r\n\r\nbody\r\n";
}
}  // namespace

// Qt Test runs initTestCase once and init and cleanup around each test and each row of its _data
// table. The certificates and the POP3 server are shared by all tests, while the home, and with it
// the settings, is new for every row. Mailboxes outlive a test, so those that put mails into one
// use accounts of their own.
class PreferencesServersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void fieldEdits_data();
    void fieldEdits();
    void connectionMethodPresets_data();
    void connectionMethodPresets();
    void indicators_data();
    void indicators();
    void portThatNamesNoneIsNotSaved_data();
    void portThatNamesNoneIsNotSaved();
    void smtpConnectionModeFollowsTheMethod_data();
    void smtpConnectionModeFollowsTheMethod();

    void popTest_data();
    void popTest();
    void popTestRefusesUnknownCa();
    void failedTestsNameTheCause_data();
    void failedTestsNameTheCause();
    void failedPopReportSurvivesSmtpTest();
    void failureCaptionGivesWayToTheReport_data();
    void failureCaptionGivesWayToTheReport();
    void smtpTestDeliversOneRuledMail();
    void smtpAuthRefusedThenGoodSendsOneMail();
    void stalledSmtpServerEndsAsFailed();
    void refusalsSendNothing_data();
    void refusalsSendNothing();
    void missingSettingsNamedBySetting_data();
    void missingSettingsNamedBySetting();
    void closingDuringTestDropsIt();

    void emptyMailbox_data();
    void emptyMailbox();
    void cancelledOrFailedEmptyingKeepsMailbox();

    void replyQueue_data();
    void replyQueue();
    void replyQueueRefusedWhileMailWorkRuns();

private:
    // popUser must be one of the accounts made in initTestCase for a log-in to succeed. The
    // default SMTP port 0 counts as a missing port, so a test that uses the outgoing server has to
    // pass a real one.
    WManageConfiguration* OpenWith(const QString& popUser, int smtpPort = 0);
    void SetPop(WManageConfiguration* window, const QString& user, bool secure, int authentication = 0);

    // Members are destroyed from the last to the first, so the POP3 server and the CA setting,
    // which are both made from the certificates, go before them. Moving this member down would end
    // that.
    TestCertificates m_certificates;
    std::unique_ptr<ScopedCaFile> m_ca;
    std::unique_ptr<Pop3TestServer> m_pop;
    std::unique_ptr<TestHome> m_home;
    int m_savedLimit = 0;
};

void PreferencesServersTest::initTestCase() {
    // When a check in initTestCase fails, Qt Test runs none of the tests; the error text of the
    // certificates or the server is then the only hint, so it is passed on as the message.
    QVERIFY2(m_certificates.IsValid(), qPrintable(m_certificates.Error()));
    // Kept in a member and not in a local variable, because its effect has to last for all tests
    // and not just until this function returns.
    m_ca = std::make_unique<ScopedCaFile>(m_certificates.CaFile());
    m_pop = std::make_unique<Pop3TestServer>(m_certificates);
    // Each account's password is "pw-" and its name, for example "pw-good". OpenWith and SetPop
    // build the password by the same rule, so a test has to type one only to make it wrong.
    // "wrong" is a real account too: it is refused for its password, not for an unknown name.
    for (const char* user : {"good", "apop", "empty0", "one1", "three3", "cancel", "wrong"})
        m_pop->AddUser(QLatin1String(user), QStringLiteral("pw-") + QLatin1String(user));
    QVERIFY2(m_pop->Start(), qPrintable(m_pop->Error()));
    // The limit is a static value that outlives the window. It is remembered here before any test
    // changes it, and init puts it back.
    m_savedLimit = WManageConfiguration::ServerWaitLimitMs;
}

void PreferencesServersTest::init() {
    m_home = FreshHome();
    // The hooks and the wait limit are global. A failed QVERIFY leaves a test at once, before it
    // could put anything back, so they are reset here for each row and not at the end of the tests
    // that change them.
    PreferencesHooks::OtherMailWorkRunning = nullptr;
    PreferencesHooks::DatabaseWorkRunning = nullptr;
    WManageConfiguration::ServerWaitLimitMs = m_savedLimit;
}

void PreferencesServersTest::cleanup() {
    RemoveTranslations();  // a German case that failed half-way
    // The order matters: first the window, which works with the settings and the archive, then the
    // archive's connection, and last the home in which the database file lies.
    CloseWithoutQuestions();
    App().DBMailArchive.Close();
    PreferencesHooks::OtherMailWorkRunning = nullptr;
    PreferencesHooks::DatabaseWorkRunning = nullptr;
    m_home.reset();
}

// Writes the settings before the window opens, so that they fill the form as stored values and
// don't count as edits. Server names are "localhost" and the ports those of the test servers. User
// "mailer" with "smtp-pass" must equal the options the tests give their SMTP server, or its log-in
// refuses them.
WManageConfiguration* PreferencesServersTest::OpenWith(const QString& popUser, int smtpPort) {
    Dictionary& settings = App().ConfigDetails;
    FillRequired(settings);
    settings.insert("POPServerAddress", "localhost");
    settings.insert("POPConnectionMethod", 4);
    settings.insert("POPPort", QString::number(m_pop->SecurePort()));
    settings.insert("POPUserName", popUser);
    settings.insert("POPPassword", "pw-" + popUser);
    settings.insert("SMTPServerAddress", "localhost");
    // Row 5 is TLS 1.2, and mode 0 is the one other than SSLTLS, which is 1: the connection starts
    // in plain text and then changes to TLS. The SMTP test server is spoken to in this way.
    settings.insert("SMTPConnectionMethod", 5);
    settings.insert("SMTPAuthenticationType", 0);
    settings.insert("SMTPPort", QString::number(smtpPort));
    settings.insert("SMTPUserName", "mailer");
    settings.insert("SMTPPassword", "smtp-pass");
    // The success test finds this address again as the envelope's sender, and its domain at the
    // end of the Message-ID.
    settings.insert("MailFromAddress", "news@sender.test");
    return Open();
}

void PreferencesServersTest::SetPop(WManageConfiguration* window, const QString& user, bool secure,
                                    int authentication) {
    // The method is chosen before the port is set. Choosing a method may put its usual port into
    // the field, for example 110 for row 0, and would overwrite the test server's port if it came
    // second.
    window->server().PMPOPConnectionMethod->setCurrentIndex(secure ? 4 : 0);
    window->server().TFPOPPort->setText(QString::number(secure ? m_pop->SecurePort() : m_pop->Port()));
    window->server().TFPOPUserName->setText(user);
    window->server().PMPOPAuthenticationType->setCurrentIndex(authentication);
    window->server().TFPOPPassword->setText(QStringLiteral("pw-") + user);
}

// --- fields -----------------------------------------------------------------------------

void PreferencesServersTest::fieldEdits_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("value");  // text, or "row N"
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("reset");  // which result captions went back: p(op) s(mtp) c(lean)
    // A new POP server also resets the clean-up caption: emptying the mailbox logs in with the
    // same settings, so its old result says nothing about the new ones. The SMTP caption stays.
    QTest::newRow("POP server") << "TFPOPServerAddress" << " pop.x " << "POPServerAddress" << QVariant(" pop.x ") << "pc";
    QTest::newRow("POP user") << "TFPOPUserName" << "u" << "POPUserName" << QVariant("u") << "pc";
    QTest::newRow("POP password") << "TFPOPPassword" << "p w" << "POPPassword" << QVariant("p w") << "pc";
    // The value is appended to what the field holds. A new home shows 995, so "abc" gives
    // "995abc", which is kept in the settings while editing although it is no port. In the same
    // way the SMTP row gets "5872525" from 587 and 2525.
    QTest::newRow("POP port") << "TFPOPPort" << "abc" << "POPPort" << QVariant("995abc") << "pc";
    QTest::newRow("POP authentication") << "PMPOPAuthenticationType" << "row 1" << "POPAuthenticationType" << QVariant(1) << "pc";
    QTest::newRow("SMTP server") << "TFSMTPServerAddress" << "smtp.x" << "SMTPServerAddress" << QVariant("smtp.x") << "s";
    QTest::newRow("SMTP user") << "TFSMTPUserName" << "v" << "SMTPUserName" << QVariant("v") << "s";
    QTest::newRow("SMTP password") << "TFSMTPPassword" << "q" << "SMTPPassword" << QVariant("q") << "s";
    QTest::newRow("SMTP port") << "TFSMTPPort" << "2525" << "SMTPPort" << QVariant("5872525") << "s";
    // The control and the setting have different names here, and the pop-up row is stored as a
    // number. The expected reset is SMTP and clean-up, without POP.
    QTest::newRow("SMTP authentication writes the type key") << "PMSMTPAuthenticationMethod" << "row 1"
                                                            << "SMTPAuthenticationType" << QVariant(1) << "sc";
    // Both methods have the usual port 995, so the port field doesn't change and no caption is
    // reset.
    QTest::newRow("POP method between secure rows") << "PMPOPConnectionMethod" << "row 2" << "POPConnectionMethod"
                                                    << QVariant(2) << "";
    // The key checked is the port, not the method: choosing Normal turns 995 into 110, and the
    // captions that depend on the POP settings go back with it.
    QTest::newRow("POP method to Normal changes the port") << "PMPOPConnectionMethod" << "row 0"
                                                           << "POPPort" << QVariant("110") << "pc";
    QTest::newRow("system address cleaned") << "TFSystemMailAccountAddress" << "\"Box\" <box@x.test>"
                                            << "SystemMailAccountAddress" << QVariant("Box box@x.test") << "psc";
}

void PreferencesServersTest::fieldEdits() {
    QFETCH(QString, control);
    QFETCH(QString, value);
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QString, reset);
    WManageConfiguration* window = Open();
    QVERIFY(window);
    // Filling the form from the settings must not count as an edit. The check after the edit, that
    // Save is enabled, has a meaning only because it is disabled here.
    QVERIFY(!window->frame().BBSave->isEnabled());
    // The failure caption is put on the buttons by hand, so that a reset can be seen without
    // running a test against a server first.
    for (BevelButton* button : {window->server().BBCheckConnectionPOP, window->server().BBCheckConnectionSMTP,
                                window->selfService().BBCleanMailAccount})
        button->setText(kFailed);

    QWidget* widget = window->findChild<QWidget*>(control);
    QVERIFY(widget);
    // "row 1" chooses index 1: the four characters "row " are cut off and the rest is read as a
    // number.
    if (value.startsWith(u"row ")) {
        qobject_cast<PopupMenu*>(widget)->setCurrentIndex(value.mid(4).toInt());
    } else {
        auto* field = qobject_cast<TextField*>(widget);
        field->setFocus();
        // Placing the cursor also clears a selection, which getting the focus may have made.
        // insert() replaces selected text, so without this step "abc" could take the place of
        // "995" and not follow it.
        field->setCursorPosition(int(field->text().size()));
        field->insert(value);
    }
    const QVariant actual = App().ConfigDetails.value(key);
    QCOMPARE(actual.toString(), stored.toString());
    // The comparison above is made as text, in which the number 1 and the string "1" are equal. A
    // pop-up's setting must also be stored as an integer, which is checked here.
    if (stored.typeId() == QMetaType::Int) QCOMPARE(actual.typeId(), int(QMetaType::Int));
    QVERIFY(window->frame().BBSave->isEnabled());
    // Each letter in reset stands for a caption that must be back to its ordinary text; the others
    // must still show the failure. For "sc" the POP button keeps it, while the SMTP and clean-up
    // buttons lose it.
    QCOMPARE(window->server().BBCheckConnectionPOP->text(), reset.contains(u'p') ? kPopIdle : kFailed);
    QCOMPARE(window->server().BBCheckConnectionSMTP->text(), reset.contains(u's') ? kSmtpIdle : kFailed);
    QCOMPARE(window->selfService().BBCleanMailAccount->text(), reset.contains(u'c') ? kCleanIdle : kFailed);
    if (control == u"TFSystemMailAccountAddress")
        QCOMPARE(window->server().TFSystemMailAccountAddress->cursorPosition(), int(stored.toString().size()));
}

// Choosing a connection method puts its usual port in place of the usual port of the method
// chosen before, or of a port field that names none; a port of the user's own, stored or
// typed, stays.
void PreferencesServersTest::connectionMethodPresets_data() {
    QTest::addColumn<bool>("pop");
    QTest::addColumn<int>("storedRow");
    QTest::addColumn<QString>("storedPort");
    QTest::addColumn<QString>("typed");  // typed into the port field before the choice; empty: nothing
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("port");
    // The usual ports these rows expect: for POP 110 with Normal and 995 with the encrypted
    // methods, for SMTP 25 with Normal, 465 with rows 1 and 2, and 587 with the TLS rows. 995 is
    // the usual port of row 4, so it gives way to 110.
    QTest::newRow("POP TLS 1.2 to Normal") << true << 4 << "995" << "" << 0 << "110";
    QTest::newRow("POP Normal to SSL 2/3") << true << 0 << "110" << "" << 1 << "995";
    QTest::newRow("POP TLS 1 to TLS 1.2") << true << 2 << "995" << "" << 4 << "995";
    QTest::newRow("POP stored own port") << true << 4 << "1995" << "" << 0 << "1995";
    QTest::newRow("POP typed own port") << true << 4 << "995" << "2995" << 0 << "2995";
    // 110 is a usual port, but not that of row 4, the method in force when the choice is made. It
    // therefore counts as the user's own and stays, although row 1 would bring 995.
    QTest::newRow("POP typed usual port of another method") << true << 4 << "995" << "110" << 1 << "110";
    // 70000 is above 65535 and names no port, so there is nothing of the user's to keep and the
    // preset 110 is put in.
    QTest::newRow("POP typed port naming none") << true << 4 << "995" << "70000" << 0 << "110";
    QTest::newRow("SMTP Normal to SSL 2/3") << false << 0 << "25" << "" << 1 << "465";
    QTest::newRow("SMTP SSL 2/3 to failsafe") << false << 1 << "465" << "" << 2 << "465";
    QTest::newRow("SMTP failsafe to TLS 1") << false << 2 << "465" << "" << 3 << "587";
    QTest::newRow("SMTP TLS 1.2 to Normal") << false << 5 << "587" << "" << 0 << "25";
    QTest::newRow("SMTP stored own port") << false << 5 << "2525" << "" << 0 << "2525";
    // Port 25 belongs to Normal, but the stored method is row 5 with 587 as its usual port. The
    // two differ, so 25 is taken as chosen on purpose and kept.
    QTest::newRow("SMTP STARTTLS on 25 kept") << false << 5 << "25" << "" << 3 << "25";
    QTest::newRow("SMTP typed own port") << false << 5 << "587" << "2525" << 1 << "2525";
    // "-" stands for a field that is emptied, since an empty string in this column already means
    // that nothing is typed. An empty port names none, so the preset of Normal replaces it.
    QTest::newRow("SMTP emptied port") << false << 5 << "587" << "-" << 0 << "25";
}

void PreferencesServersTest::connectionMethodPresets() {
    QFETCH(bool, pop);
    QFETCH(int, storedRow);
    QFETCH(QString, storedPort);
    QFETCH(QString, typed);
    QFETCH(int, row);
    QFETCH(QString, port);
    const char* portKey = pop ? "POPPort" : "SMTPPort";
    const char* methodKey = pop ? "POPConnectionMethod" : "SMTPConnectionMethod";
    App().ConfigDetails.insert(portKey, storedPort);
    App().ConfigDetails.insert(methodKey, storedRow);
    WManageConfiguration* window = Open();
    QVERIFY(window);
    TextField* field = pop ? window->server().TFPOPPort : window->server().TFSMTPPort;
    // A stored port survives the filling of the form, whatever the method.
    QCOMPARE(field->text(), storedPort);
    if (!typed.isEmpty()) field->setText(typed == u"-" ? QString() : typed);
    (pop ? window->server().PMPOPConnectionMethod : window->server().PMSMTPConnectionMethod)->setCurrentIndex(row);
    // Field and settings are both checked: a preset that only changed the display would be lost
    // with the next save.
    QCOMPARE(field->text(), port);
    QCOMPARE(App().ConfigDetails.value(portKey).toString(), port);
    QCOMPARE(App().ConfigDetails.value(methodKey).toInt(), row);
}

// "Normal" connects without encryption and the SSL rows with TLS from the first byte: the
// STARTTLS / SSLTLS choice shows greyed and empty there, with a tooltip that says why, and
// keeps its stored value for a TLS method chosen later.
void PreferencesServersTest::smtpConnectionModeFollowsTheMethod_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("chosen");
    // A part of the tooltip where the mode does not apply; empty where it applies.
    QTest::addColumn<QString>("storedNote");
    QTest::addColumn<QString>("chosenNote");
    // These are only parts of the tooltips, enough to tell the two reasons apart, so the rest of
    // the sentences can change without touching the test.
    const QString plain = QStringLiteral("sent only to a server on this computer");
    const QString ssl = QStringLiteral("encrypts from the first byte");
    QTest::newRow("Normal, then TLS 1.2") << 0 << 5 << plain << "";
    QTest::newRow("TLS 1.2, then Normal") << 5 << 0 << "" << plain;
    QTest::newRow("SSL 2/3, then TLS 1") << 1 << 3 << ssl << "";
    QTest::newRow("TLS 1.1, then SSL 2/3 failsafe") << 4 << 2 << "" << ssl;
}

void PreferencesServersTest::smtpConnectionModeFollowsTheMethod() {
    QFETCH(int, stored);
    QFETCH(int, chosen);
    QFETCH(QString, storedNote);
    QFETCH(QString, chosenNote);
    App().ConfigDetails.insert("SMTPConnectionMethod", stored);
    // The stored mode is 1, SSLTLS, and not 0. If greying the pop-up wrote a default or the index
    // -1 to the settings, the check for 1 would show it.
    App().ConfigDetails.insert("SMTPAuthenticationType", 1);
    WManageConfiguration* window = Open();
    QVERIFY(window);
    PopupMenu* mode = window->server().PMSMTPAuthenticationMethod;
    // The label says what the pop-up beside the password holds.
    QCOMPARE(window->server().LTFSMTPAuthentication->text(), QString("TLS mode and password"));
    // Used once after opening and once after the choice, so each row tests a state that comes from
    // stored settings and one that comes from a click. A failing QCOMPARE leaves only the lambda;
    // the test then goes on, but counts as failed.
    auto check = [&](const QString& note) {
        QCOMPARE(mode->isEnabled(), note.isEmpty());
        QVERIFY2(note.isEmpty() ? mode->toolTip().isEmpty() : mode->toolTip().contains(note), qPrintable(mode->toolTip()));
        // A greyed mode names none; the stored one is kept for a method that follows it.
        QCOMPARE(mode->currentIndex(), note.isEmpty() ? 1 : -1);
        QCOMPARE(mode->currentText(), note.isEmpty() ? QString("SSLTLS") : QString());
        QCOMPARE(App().ConfigDetails.value("SMTPAuthenticationType").toInt(), 1);
    };
    check(storedNote);
    window->server().PMSMTPConnectionMethod->setCurrentIndex(chosen);
    check(chosenNote);
}

void PreferencesServersTest::indicators_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("entries");
    QTest::addColumn<bool>("missing");
    QTest::newRow("empty server") << "TFPOPServerAddress" << "" << "1.POPServerAddress" << true;
    // One blank counts as filled in; only an empty text is missing. failedTestsNameTheCause relies
    // on this: with a blank server address the click gets past the check for missing settings and
    // reaches the transport.
    QTest::newRow("blank server") << "TFPOPServerAddress" << " " << "1.POPServerAddress" << false;
    QTest::newRow("port 110") << "TFPOPPort" << "110" << "1.POPConnectionMethod 1.POPPort" << false;
    // A port is two or more digits naming one of 1 to 65535.
    QTest::newRow("port 0") << "TFPOPPort" << "0" << "1.POPConnectionMethod 1.POPPort" << true;
    QTest::newRow("port 1") << "TFSMTPPort" << "1" << "1.SMTPPort" << true;
    QTest::newRow("port 7") << "TFPOPPort" << "7" << "1.POPConnectionMethod 1.POPPort" << true;
    // "00" has the two digits but the value 0, and "01" has the value 1 and is accepted. Together
    // with "7", which is in the range but has one digit, these rows test the length and the value
    // apart from each other.
    QTest::newRow("port 00") << "TFSMTPPort" << "00" << "1.SMTPConnectionMethod 1.SMTPPort" << true;
    QTest::newRow("port 01") << "TFSMTPPort" << "01" << "1.SMTPConnectionMethod 1.SMTPPort" << false;
    QTest::newRow("port 65535") << "TFSMTPPort" << "65535" << "1.SMTPPort" << false;
    QTest::newRow("port 65536") << "TFSMTPPort" << "65536" << "1.SMTPPort" << true;
    QTest::newRow("port 70000") << "TFPOPPort" << "70000" << "1.POPConnectionMethod 1.POPPort" << true;
    // Twenty digits exceed even a 64-bit integer. The conversion must be seen to fail, and not
    // give a wrapped or cut number that happens to lie between 1 and 65535.
    QTest::newRow("port beyond any number") << "TFSMTPPort" << "99999999999999999999" << "1.SMTPPort" << true;
    QTest::newRow("port empty") << "TFSMTPPort" << "" << "1.SMTPPort" << true;
    QTest::newRow("port not digits") << "TFPOPPort" << "pop3" << "1.POPPort" << true;
    QTest::newRow("port with blank") << "TFSMTPPort" << " 25" << "1.SMTPPort" << true;
    QTest::newRow("POP password empty") << "TFPOPPassword" << "" << "1.POPAuthenticationType 1.POPPassword" << true;
    QTest::newRow("SMTP password") << "TFSMTPPassword" << "x" << "1.SMTPPassword" << false;
    QTest::newRow("SMTP user empty") << "TFSMTPUserName" << "" << "1.SMTPUserName" << true;
    QTest::newRow("address one after @") << "TFSystemMailAccountAddress" << "a@b" << "1.SystemMailAccountAddress" << true;
    QTest::newRow("address two after @") << "TFSystemMailAccountAddress" << "a@bc" << "1.SystemMailAccountAddress" << false;
    QTest::newRow("address b.c") << "TFSystemMailAccountAddress" << "a@b.c" << "1.SystemMailAccountAddress" << false;
    QTest::newRow("address with blank") << "TFSystemMailAccountAddress" << "a b@bc" << "1.SystemMailAccountAddress" << true;
    QTest::newRow("address two @") << "TFSystemMailAccountAddress" << "a@b@cd" << "1.SystemMailAccountAddress" << true;
    QTest::newRow("address = sender, other case") << "TFSystemMailAccountAddress" << "NEWS@Sender.test"
                                                  << "1.SystemMailAccountAddress" << true;
    QTest::newRow("address = stored copies recipient") << "TFSystemMailAccountAddress" << "copies@x.test"
                                                       << "1.SystemMailAccountAddress" << true;
}

void PreferencesServersTest::indicators() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, entries);
    QFETCH(bool, missing);
    FillRequired(App().ConfigDetails);
    // Two addresses the system mailbox is compared with. They have to be stored before the window
    // opens; the two last rows type the same addresses into the field.
    App().ConfigDetails.insert("MailFromAddress", "news@sender.test");
    App().ConfigDetails.insert("CopiesOfCommandMailRepliesRecipient", "copies@x.test");
    WManageConfiguration* window = Open();
    QVERIFY(window);
    window->findChild<TextField*>(field)->setText(text);
    // Lets work that the edit has posted run before the indicators are read.
    QCoreApplication::processEvents();
    // One field can have several entries, such as the port and the connection method beside it;
    // all that are listed must give the same verdict.
    for (const QString& entry : entries.split(u' '))
        QCOMPARE(window->MissingElements.value(entry), missing);
}

// A port that names none is missing: it is never saved, by the Save button or by the close
// question's save; the stored port stays, the other edits are saved, and a note says which
// port was not saved and which one stays, after which the field shows the stored port again.
void PreferencesServersTest::portThatNamesNoneIsNotSaved_data() {
    QTest::addColumn<bool>("byCloseQuestion");
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("failedFirst");  // a first Save failed (the file could not be written)
    QTest::newRow("Save") << false << "en" << false;
    QTest::newRow("close question") << true << "en" << false;
    QTest::newRow("Save, German") << false << "de" << false;
    QTest::newRow("Save after a failed Save") << false << "en" << true;
}

void PreferencesServersTest::portThatNamesNoneIsNotSaved() {
    QFETCH(bool, byCloseQuestion);
    QFETCH(QString, language);
    QFETCH(bool, failedFirst);
    FillRequired(App().ConfigDetails);
    App().ConfigDetails.insert("SMTPPort", "587");
    // Puts port 587 into the settings file first. It is the value that must remain there, and the
    // one the note has to name.
    QVERIFY(MyIdentity::ConfigSave(true));
    if (language == u"de") QVERIFY(InstallTranslations("de") > 0);
    // The pointer becomes null when the window is deleted, so the wait further down can see that
    // the window is gone without touching a deleted object.
    QPointer<WManageConfiguration> window = Open();
    QVERIFY(window);
    window->server().TFSMTPPort->setText("70000");
    // A second, valid edit beside the bad port. It shows that the refused port doesn't stop the
    // rest from being saved.
    window->appearance().TFMailSenderName->setText("Saved beside the port");
    QCoreApplication::processEvents();
    QVERIFY(window->MissingElements.value("1.SMTPPort"));
    if (failedFirst) {
        // A folder stands where the settings file was: the save fails and the window stays.
        const QString file = MyIdentity::SettingsFile();
        // The file is renamed, not deleted, so that it can be put back with its content. A folder
        // of the same name can't be opened for writing as a file, which makes the save fail on any
        // platform and for any user.
        QVERIFY(QFile::rename(file, file + QStringLiteral(".kept")));
        QVERIFY(QDir().mkpath(file));
        const auto failures = [] { return LogText().count(QStringLiteral("MyIdentity.ConfigSave: DB engine error... ")); };
        {
            // Lives only in this block, so that the note about the failed save is answered and
            // recorded here. The object made further down then sees only what the second save
            // shows, and its list can be compared whole.
            DialogueAnswers notSaved;  // the note that says so
            window->frame().BBSave->click();
            QTRY_COMPARE_WITH_TIMEOUT(failures(), 1, TestBudget(10000));
            QTRY_COMPARE(notSaved.seen, QStringList{"note: " + WManageConfiguration::SayNotSavedHeadline()});
        }
        // A failed save must leave the window usable: Save is enabled again, and the field still
        // shows 70000, since putting back the stored port belongs to a save that succeeded.
        QTRY_VERIFY(window->frame().BBSave->isEnabled());
        QVERIFY(QDir(file).removeRecursively());
        QVERIFY(QFile::rename(file + QStringLiteral(".kept"), file));
        QCOMPARE(window->server().TFSMTPPort->text(), QStringLiteral("70000"));
    }
    // The close question names the missing settings first; "Ignore" goes on to the save.
    DialogueAnswers answers(byCloseQuestion ? QList<int>{2, 1} : QList<int>{});
    const QString noteSeen = QStringLiteral("note: ") + WManageConfiguration::SayPortNotSavedHeadline();
    if (byCloseQuestion) {
        window->frame().BBClose->click();
    } else {
        // The note is shown while the window stands; the field then shows the stored port.
        window->frame().BBSave->click();
        // First the note is waited for, then the end of the window, because the window stays until
        // the note has been answered.
        QTRY_VERIFY(answers.seen.contains(noteSeen));
    }
    QTRY_VERIFY(!window);
    QStringList seen;
    if (byCloseQuestion)
        seen << QStringLiteral("question: ") + SayConfiguration::RequiredFieldsMissingHeadline()
             << QStringLiteral("question: ") + SayConfiguration::SaveChangesHeadline();
    // Once the stored port shows again nothing is missing: the close after the save asks nothing.
    seen << noteSeen;
    QCOMPARE(answers.seen, seen);
    const QString message = answers.noteMessages.value(0);
    // The refused port stands in the quotation marks of the language: straight ones in English,
    // low and high ones in German. 587 is looked for with a blank on each side, so that it can't
    // be found as a part of another number.
    QVERIFY2(message.contains(u"\"70000\"") || message.contains(u"\u201e70000\u201c"), qPrintable(message));
    QVERIFY2(message.contains(u" 587 "), qPrintable(message));
    QCOMPARE(answers.noteMisfits, QStringList());
    // Read from the file again, while the check of ConfigDetails below looks at the settings in
    // memory. Both must hold 587; otherwise the next save would write the bad port after all.
    const Dictionary stored = MyIdentity::ConfigRead();
    QCOMPARE(stored.value("SMTPPort").toString(), QStringLiteral("587"));
    QCOMPARE(stored.value("MailSenderName").toString(), QStringLiteral("Saved beside the port"));
    QCOMPARE(App().ConfigDetails.value("SMTPPort").toString(), QStringLiteral("587"));
    RemoveTranslations();
}

// --- connection tests ----------------------------------------------------------------------

void PreferencesServersTest::popTest_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("secure");
    QTest::addColumn<int>("authentication");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("success");
    // An empty password column means that the right one, set by SetPop, stays. The three rows are
    // an encrypted log-in, an unencrypted one by APOP, and one refused for its password.
    QTest::newRow("POP3S, USER/PASS") << "good" << true << 0 << "" << true;
    QTest::newRow("plain APOP on loopback") << "apop" << false << 1 << "" << true;
    QTest::newRow("wrong password") << "wrong" << true << 0 << "not-it" << false;
}

void PreferencesServersTest::popTest() {
    QFETCH(QString, user);
    QFETCH(bool, secure);
    QFETCH(int, authentication);
    QFETCH(QString, password);
    QFETCH(bool, success);
    Closer closer;
    WManageConfiguration* window = OpenWith(user);
    QVERIFY(window);
    SetPop(window, user, secure, authentication);
    if (!password.isEmpty()) window->server().TFPOPPassword->setText(password);
    BevelButton* button = window->server().BBCheckConnectionPOP;
    // focusWidget() gives a widget only while a window of the application is active, so the window
    // is activated and waited for before the button gets the focus.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    button->setFocus();
    button->click();
    // The button is disabled while the test runs. Qt moves the focus on when the widget that has
    // it is disabled, and a text field that gets it may select its content; the checks after the
    // run make sure that neither remains.
    QVERIFY(!button->isEnabled());
    QVERIFY(window->server().BBCheckConnectionPOPCancel->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), 30000);
    QCOMPARE(button->text(), success ? kOk : kFailed);
    // The focus stays with the button: no other field takes it with its text selected.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(button));
    QVERIFY(window->server().TFSMTPServerAddress->selectedText().isEmpty());
    QVERIFY(!window->server().BBCheckConnectionPOPCancel->isEnabled());
    // The run's record outlives the test, so the password must be gone from it. The log must not
    // hold it either; for a row without its own password that is \"pw-\" and the user.
    QVERIFY(!window->LastPopTest()->form.contains("POPPassword"));
    QVERIFY(!LogText().contains(password.isEmpty() ? "pw-" + user : password));
    if (!success) {
        QVERIFY2(LogText().contains("WManageConfiguration.SocketReceiveMail.ServerError: Mail service error (code"),
                 qPrintable(LogText()));
        // With the failure caption a click opens the report, after which the ordinary caption is
        // back. The report must contain the server's own \"-ERR\" answer.
        button->click();  // the report, not a new test
        QCOMPARE(closer.shown, QStringList{"report"});
        QVERIFY2(closer.reports.value(0).contains("-ERR"), qPrintable(closer.reports.value(0)));
        QCOMPARE(button->text(), kPopIdle);
    }
    QVERIFY(closer.shown.size() <= 1);
}

void PreferencesServersTest::popTestRefusesUnknownCa() {
    // The second argument gives this server a certificate from a CA the program doesn't know.
    // Account and password are right, so only the certificate can be the reason for the failure.
    Pop3TestServer rogue(m_certificates, true);
    rogue.AddUser("good", "pw-good");
    QVERIFY2(rogue.Start(), qPrintable(rogue.Error()));
    WManageConfiguration* window = OpenWith("good");
    QVERIFY(window);
    window->server().TFPOPPort->setText(QString::number(rogue.SecurePort()));
    window->server().BBCheckConnectionPOP->click();
    QTRY_COMPARE_WITH_TIMEOUT(window->server().BBCheckConnectionPOP->text(), kFailed, 30000);
    const std::optional<ConnectionFailure> failure = window->LastPopTest()->result.failure;
    // The optional is checked before it is used, as reading an empty one is undefined.
    QVERIFY(failure);
    QCOMPARE(failure->code, int(MailTransport::SecureConnectionFailed));
}

// A test that cannot connect keeps its code and general text and adds the transport's
// description of the cause, in the report's dictionary and in the log line.
void PreferencesServersTest::failedTestsNameTheCause_data() {
    QTest::addColumn<QString>("server");  // "POP" or "SMTP"
    QTest::addColumn<QString>("peer");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("message");  // a pattern
    QTest::addColumn<QString>("logLine");  // a pattern
    QTest::addColumn<QString>("german");   // the report in a German window, a pattern
    // The same cause is expected in three places: in the run's result, in the log line and in the
    // German report. The code appears as the constant and as a number in the patterns, here 105,
    // so a renumbered constant makes the row fail.
    QTest::newRow("POP3, untrusted certificate")
        << "POP" << "rogue" << int(MailTransport::SecureConnectionFailed) << "^TLS handshake failed: .+"
        << "SocketReceiveMail\\.ServerError: Mail service error \\(code 105: TLS handshake failed: .+\\)\\."
        << "^Fehlercode: 105\n\nTLS-Handshake fehlgeschlagen: .+";
    QTest::newRow("POP3, refused")
        << "POP" << "closed" << int(MailTransport::CouldNotConnect) << "^Connection refused by localhost:\\d+$"
        << "SocketReceiveMail\\.ServerError: Mail service error \\(code 100: Connection refused by localhost:\\d+\\)\\."
        << "^Fehlercode: 100\n\nVerbindung abgewiesen von localhost:\\d+\\.$";
    QTest::newRow("SMTP, refused")
        << "SMTP" << "closed" << int(MailTransport::CouldNotConnect)
        << "^Connection refused by localhost:\\d+$"
        << "SocketSendMail\\.Error: Connection refused by localhost:\\d+ \\(code 100\\)\\."
        << "^Fehlercode: 100\n\nVerbindung abgewiesen von localhost:\\d+\\.$";
    // Another service on the port answers at once; its first line says which.
    QTest::newRow("SMTP at a POP3 port")
        << "SMTP" << "pop3" << int(MailTransport::ProtocolError)
        << "^The server at localhost:\\d+ does not speak SMTP; it greets with: \\+OK .+$"
        << "SocketSendMail\\.Error: The server at localhost:\\d+ does not speak SMTP; it greets with: \\+OK .+ "
           "\\(code 108\\)\\."
        << "^Fehlercode: 108\n\nDer Server unter localhost:\\d+ spricht kein SMTP; er grüßt mit: \\+OK .+$";
    // A certificate problem has one code on both sides.
    QTest::newRow("SMTP, untrusted certificate")
        << "SMTP" << "smtp-rogue" << int(MailTransport::SecureConnectionFailed) << "^TLS handshake failed: .+"
        << "SocketSendMail\\.ServerError: Mail service error \\(code 105: TLS handshake failed: .+\\)\\."
        << "^Fehlercode: 105\n\nTLS-Handshake fehlgeschlagen: .+";
    // TLS from the first byte against a plain-text service: its greeting, not the TLS library's words.
    QTest::newRow("POP3 with TLS at an SMTP port")
        << "POP" << "smtp-for-tls" << int(MailTransport::SecureConnectionFailed)
        << "^The server at localhost:\\d+ does not speak TLS; it greets with: 220 .+$"
        << "SocketReceiveMail\\.ServerError: Mail service error \\(code 105: The server at localhost:\\d+ does not "
           "speak TLS; it greets with: 220 .+\\)\\."
        << "^Fehlercode: 105\n\nDer Server unter localhost:\\d+ spricht kein TLS; er grüßt mit: 220 .+$";
    // The transport refuses the settings before it connects: its words are translated too.
    QTest::newRow("SMTP, no server address")
        << "SMTP" << "blank address" << int(MailTransport::InvalidSettings) << "^No server address or an invalid port\\.?$"
        << "SocketSendMail\\.Error: No server address or an invalid port \\(code 107\\)\\."
        << "^Fehlercode: 107\n\nKeine Serveradresse oder ein ungültiger Port\\.$";
    // Here POP3 is used without TLS, so the SMTP greeting is read as a POP3 answer and gives code
    // 108. The row \"POP3 with TLS at an SMTP port\" meets the same greeting during the handshake
    // and expects 105.
    QTest::newRow("POP3 at an SMTP port")
        << "POP" << "smtp" << int(MailTransport::ProtocolError)
        << "^The server at localhost:\\d+ does not speak POP3; it greets with: 220 .+$"
        << "SocketReceiveMail\\.ServerError: Mail service error \\(code 108: The server at localhost:\\d+ does not "
           "speak POP3; it greets with: 220 .+\\)\\."
        << "^Fehlercode: 108\n\nDer Server unter localhost:\\d+ spricht kein POP3; er grüßt mit: 220 .+$";
}

void PreferencesServersTest::failedTestsNameTheCause() {
    QFETCH(QString, server);
    QFETCH(QString, peer);
    QFETCH(int, code);
    QFETCH(QString, message);
    QFETCH(QString, logLine);
    QFETCH(QString, german);
    Pop3TestServer rogue(m_certificates, true);
    // Keeping the socket bound reserves the port, so no other program can start to listen on it
    // during the test and accept the connection.
    LoopbackSocket closed;  // bound, not listening: a connection is refused
    QVERIFY(closed.IsValid());
    // The closed port is the default for rows without a server of their own. \"blank address\" has
    // it too, but the transport refuses the settings before it would connect.
    int port = closed.Port();
    SmtpTestServer::Options options;
    options.unknownCa = peer == "smtp-rogue";
    SmtpTestServer smtp(m_certificates, options);
    if (peer == "rogue") {
        rogue.AddUser("good", "pw-good");
        QVERIFY2(rogue.Start(), qPrintable(rogue.Error()));
        port = rogue.SecurePort();
    } else if (peer == "pop3") {
        port = m_pop->Port();
    } else if (peer.startsWith("smtp")) {  // "smtp-rogue": an unknown CA; "smtp-for-tls": asked in TLS
        QVERIFY2(smtp.Start(), qPrintable(smtp.Error()));
        port = smtp.Port();
    }
    // The SMTP port goes in through the settings, the POP port is typed into the field below. For
    // \"smtp\" the method is changed before that, since a changed method could replace the port.
    WManageConfiguration* window = OpenWith("good", server == "SMTP" ? port : 0);
    QVERIFY(window);
    const bool pop = server == "POP";
    // An SMTP server speaks plain text first, as POP3 without TLS does.
    if (pop && peer == "smtp") window->server().PMPOPConnectionMethod->setCurrentIndex(0);
    if (pop) window->server().TFPOPPort->setText(QString::number(port));
    if (peer == "blank address") window->server().TFSMTPServerAddress->setText(QStringLiteral(" "));
    BevelButton* button = pop ? window->server().BBCheckConnectionPOP : window->server().BBCheckConnectionSMTP;
    button->click();
    QTRY_COMPARE_WITH_TIMEOUT(button->text(), kFailed, 30000);
    // The run's record is shared, so the result can still be read here after the test has ended.
    const std::shared_ptr<ServerTestProgress> run = pop ? window->LastPopTest() : window->LastSmtpTest();
    QVERIFY(run->result.failure);
    QCOMPARE(run->result.failure->code, code);
    const QString shown = run->result.failure->message;
    QVERIFY2(QRegularExpression(message).match(shown).hasMatch(), qPrintable(shown));
    QVERIFY2(QRegularExpression(logLine).match(LogText()).hasMatch(), qPrintable(LogText()));
    // An empty cause would leave \": ).\" in the log line, which is what this looks for.
    QVERIFY(!LogText().contains(": )."));
    // A cause the transport names is not put behind general words.
    QVERIFY2(!LogText().contains("unspecified"), qPrintable(LogText()));
    // The report shows the run's words as they are in English, as a whole sentence, and
    // translated in German.
    const QString mode = pop ? "POP3(S)" : "SMTP(S)";
    WConnectionTestErrorOutput* report = WConnectionTestErrorOutput::instance();
    report->Fill(mode, run->result);
    // The report adds a full stop only where the words don't end with one: \"Connection refused by
    // localhost:4000\" gets one, \"No server address or an invalid port.\" doesn't get a second.
    const QString sentence = shown.endsWith(u'.') ? shown : shown + u'.';
    QCOMPARE(report->ui().TAServerOutput->toPlainText(), QString("Error code: %1\n\n%2").arg(code).arg(sentence));
    QVERIFY(InstallTranslations("de") > 0);
    // The same result is filled in again after the language has changed. The German text therefore
    // has to come from the filling of the report; the run itself took place in English and keeps
    // its English words.
    report->Fill(mode, run->result);
    const QString germanReport = report->ui().TAServerOutput->toPlainText();
    // German is removed and the report deleted before the last check, so that a failure there
    // leaves neither behind.
    RemoveTranslations();
    delete report;
    QVERIFY2(QRegularExpression(german).match(germanReport).hasMatch(), qPrintable(germanReport));
}

// The two tests keep their results apart. The POP test fails, the SMTP test then succeeds, and the
// click on the POP button must still show the POP server's refusal.
void PreferencesServersTest::failedPopReportSurvivesSmtpTest() {
    SmtpTestServer::Options options;
    options.user = "mailer";
    options.password = "smtp-pass";
    SmtpTestServer smtp(m_certificates, options);
    QVERIFY2(smtp.Start(), qPrintable(smtp.Error()));
    Closer closer;
    WManageConfiguration* window = OpenWith("wrong", smtp.Port());
    QVERIFY(window);
    window->server().TFPOPPassword->setText("bad");
    window->server().BBCheckConnectionPOP->click();
    QTRY_COMPARE_WITH_TIMEOUT(window->server().BBCheckConnectionPOP->text(), kFailed, 30000);
    window->server().BBCheckConnectionSMTP->click();
    QTRY_COMPARE_WITH_TIMEOUT(window->server().BBCheckConnectionSMTP->text(), kOk, 30000);
    // The page after a failed and a successful test, to be looked at.
    window->grab().save(QStringLiteral(ONDRELO_BINARY_DIR "/preferences_server_tests.png"));
    window->server().BBCheckConnectionPOP->click();
    QCOMPARE(closer.shown, QStringList{"report"});
    QVERIFY2(closer.reports.value(0).contains("localhost") && closer.reports.value(0).contains("-ERR"),
             qPrintable(closer.reports.value(0)));
}

void PreferencesServersTest::failureCaptionGivesWayToTheReport_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("idle");
    QTest::newRow("POP3 test") << "BBCheckConnectionPOP" << kPopIdle;
    QTest::newRow("SMTP test") << "BBCheckConnectionSMTP" << kSmtpIdle;
    QTest::newRow("mailbox clean-up") << "BBCleanMailAccount" << kCleanIdle;
}

// A click on a button that shows the failure caption opens the report, and the button
// has its ordinary caption again while the report is on screen, so that the next click
// begins a new run; the other buttons keep theirs.
void PreferencesServersTest::failureCaptionGivesWayToTheReport() {
    QFETCH(QString, button);
    QFETCH(QString, idle);
    Closer closer;
    WManageConfiguration* window = Open();
    QVERIFY(window);
    const QList<BevelButton*> buttons = {window->server().BBCheckConnectionPOP, window->server().BBCheckConnectionSMTP,
                                         window->selfService().BBCleanMailAccount};
    // No run has taken place, so this also tests that the caption alone decides what a click does,
    // and that the report opens when there is no result to show.
    for (BevelButton* each : buttons) each->setText(kFailed);
    QStringList whileShown;
    closer.whileReportShows = [&] {
        for (BevelButton* each : buttons) whileShown << each->text();
    };
    BevelButton* clicked = window->findChild<BevelButton*>(button);
    QVERIFY(clicked);
    clicked->click();
    QCOMPARE(closer.shown, QStringList{"report"});
    QStringList expected;
    // For the SMTP row the captions read during the report must be failure, idle, failure: the
    // clicked button has changed before the report closes, the two others not at all.
    for (BevelButton* each : buttons) expected << (each == clicked ? idle : kFailed);
    QCOMPARE(whileShown, expected);
    QCOMPARE(clicked->text(), idle);
}

void PreferencesServersTest::smtpTestDeliversOneRuledMail() {
    SmtpTestServer::Options options;
    options.user = "mailer";
    options.password = "smtp-pass";
    SmtpTestServer smtp(m_certificates, options);
    QVERIFY2(smtp.Start(), qPrintable(smtp.Error()));
    WManageConfiguration* window = OpenWith("good", smtp.Port());
    QVERIFY(window);
    BevelButton* button = window->server().BBCheckConnectionSMTP;
    button->click();
    QTRY_COMPARE_WITH_TIMEOUT(button->text(), kOk, 30000);
    QVERIFY(button->isEnabled() && window->server().BBCheckConnectionPOP->isEnabled());
    QVERIFY(!window->LastSmtpTest()->form.contains("SMTPPassword"));
    QTRY_COMPARE_WITH_TIMEOUT(smtp.Envelopes().size(), 1, 10000);
    const QJsonObject mail = smtp.Envelopes().first();
    QCOMPARE(mail.value("mail_from").toString(), QStringLiteral("news@sender.test"));
    // Exactly one recipient. OpenWith doesn't set this address, so the test mail goes neither to
    // the system mailbox nor to the sender.
    QCOMPARE(mail.value("rcpt_tos").toArray().size(), 1);
    QCOMPARE(mail.value("rcpt_tos").toArray().at(0).toString(), QStringLiteral("admin@example.org"));
    // The server notes the TLS of the connection; an empty entry would mean that the mail and the
    // log-in went over in plain text.
    QVERIFY(!mail.value("tls").toString().isEmpty());
    const QString data = mail.value("data").toString();
    // The line end is part of the pattern, so a longer subject doesn't match. Both kinds are
    // accepted, as the recorded data may have either.
    QVERIFY2(data.contains("Subject: Ondrelo\r\n") || data.contains("Subject: Ondrelo\n"), qPrintable(data));
    QVERIFY2(data.contains("Ondrelo... SMTP: Okay !"), qPrintable(data));
    QVERIFY2(data.contains(QRegularExpression("Message-ID: <\\d{22}@sender\\.test>")), qPrintable(data));
    QVERIFY2(data.contains("X-Mailer: Ondrelo | Velmora - "), qPrintable(data));
    // Indicators are the form's verdict, not the test's.
    QCOMPARE(window->MissingElements.value("1.SMTPServerAddress"), false);
}

void PreferencesServersTest::smtpAuthRefusedThenGoodSendsOneMail() {
    SmtpTestServer::Options options;
    options.user = "mailer";
    options.password = "smtp-pass";
    SmtpTestServer smtp(m_certificates, options);
    QVERIFY2(smtp.Start(), qPrintable(smtp.Error()));
    Closer closer;
    WManageConfiguration* window = OpenWith("good", smtp.Port());
    QVERIFY(window);
    BevelButton* button = window->server().BBCheckConnectionSMTP;
    // Only the form has the wrong password; the stored one, from OpenWith, is right. The refusal
    // shows that the test uses what stands in the fields.
    window->server().TFSMTPPassword->setText("wrong-pass");
    button->click();
    QTRY_COMPARE_WITH_TIMEOUT(button->text(), kFailed, 30000);
    QVERIFY(LogText().contains("WManageConfiguration.SocketSendMail.ServerError: Mail service error (code"));
    QVERIFY(!LogText().contains("wrong-pass"));
    // This click shows the report and does not connect. Only the click after the corrected
    // password starts the second run, so one mail is the right count for the whole test.
    button->click();
    QCOMPARE(closer.shown, QStringList{"report"});
    QVERIFY2(!closer.reports.value(0).contains("wrong-pass"), qPrintable(closer.reports.value(0)));
    window->server().TFSMTPPassword->setText("smtp-pass");
    button->click();
    QTRY_COMPARE_WITH_TIMEOUT(button->text(), kOk, 30000);
    // The server records a mail before it answers, so the test mail is there; once every
    // connection of the tests has ended, a second one would be on its record too.
    QTRY_COMPARE_WITH_TIMEOUT(smtp.EndedConnections(), smtp.Connections(), 10000);
    QCOMPARE(smtp.Envelopes().size(), 1);
}

void PreferencesServersTest::stalledSmtpServerEndsAsFailed() {
    // Shortens the wait so that the test ends soon. Three times go together: the limit of 6
    // seconds, the 7 seconds the measured run may take, and the 20 seconds after which the test
    // itself gives up. A failure by the limit must come before the last.
    WManageConfiguration::ServerWaitLimitMs = 6000;
    LoopbackSocket silent;  // accepts connections and never answers
    QVERIFY(silent.Listen());
    WManageConfiguration* window = OpenWith("good", silent.Port());
    QVERIFY(window);
    QElapsedTimer clock;
    clock.start();
    window->server().BBCheckConnectionSMTP->click();
    QTRY_COMPARE_WITH_TIMEOUT(window->server().BBCheckConnectionSMTP->text(), kFailed, 20000);
    QVERIFY2(clock.elapsed() <= TestBudget(7000), qPrintable(QString::number(clock.elapsed())));
    QVERIFY(window->LastSmtpTest()->result.failure);
    // A stalled server sends no answer that could be quoted, but the failure still needs a code
    // other than 0.
    QVERIFY(window->LastSmtpTest()->result.failure->code != 0);
}

void PreferencesServersTest::refusalsSendNothing_data() {
    QTest::addColumn<QString>("emptyField");  // fields emptied, or "field=text" set to text
    QTest::addColumn<QByteArray>("network");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("missing");  // the note's list: each setting with its page
    QTest::newRow("empty system address")
        << "TFSystemMailAccountAddress" << QByteArray("1") << false << "configuration"
        << "Missing settings:\n\u2022 E-mail address of the software's mail account (page \"Server Settings\")";
    QTest::newRow("empty administrator")
        << "TFAdminEMailAddress" << QByteArray("1") << false << "configuration"
        << "Missing settings:\n\u2022 Administrator e-mail address (page \"Appearance\")";
    QTest::newRow("empty port and password")
        << "TFSMTPPort,TFSMTPPassword" << QByteArray("1") << false << "configuration"
        << "Missing settings:\n\u2022 SMTP port (page \"Server Settings\")\n\u2022 SMTP password (page \"Server Settings\")";
    // A port that names none is named as missing too, before any connection is tried.
    QTest::newRow("port outside the range")
        << "TFSMTPPort=70000" << QByteArray("1") << false << "configuration"
        << "Missing settings:\n\u2022 SMTP port (page \"Server Settings\")";
    // An environment variable gives the answer of the network check: these rows use \"1\" for a
    // network and \"-1\" for none. Both this row and the next leave the fields complete, so that
    // the notice can't come from a missing setting.
    QTest::newRow("no network") << "" << QByteArray("-1") << false << "notice:No network connection available !" << "";
    QTest::newRow("mail work runs") << "" << QByteArray("1") << true << "notice:Currently running an other task !" << "";
}

void PreferencesServersTest::refusalsSendNothing() {
    QFETCH(QString, emptyField);
    QFETCH(QByteArray, network);
    QFETCH(bool, busy);
    QFETCH(QString, shown);
    QFETCH(QString, missing);
    SmtpTestServer::Options options;
    options.user = "mailer";
    options.password = "smtp-pass";
    SmtpTestServer smtp(m_certificates, options);
    QVERIFY2(smtp.Start(), qPrintable(smtp.Error()));
    const QByteArray savedNetwork = qgetenv("ONDRELO_NETWORK_CHECK");
    qputenv("ONDRELO_NETWORK_CHECK", network);
    PreferencesHooks::OtherMailWorkRunning = [busy] { return busy; };
    Closer closer;
    WManageConfiguration* window = OpenWith("good", smtp.Port());
    QVERIFY(window);
    // \"TFSMTPPort=70000\" sets the field to 70000. Without \"=\" the second section is empty, so
    // \"TFSMTPPort\" empties the field; a comma separates several fields. An empty column gives no
    // entries, since empty parts are skipped.
    for (const QString& field : emptyField.split(',', Qt::SkipEmptyParts))
        window->findChild<TextField*>(field.section(u'=', 0, 0))->setText(field.section(u'=', 1));
    window->server().BBCheckConnectionSMTP->click();
    // Put back directly after the click, before the checks, because a failing check would leave
    // the function and the changed value would reach later tests.
    qputenv("ONDRELO_NETWORK_CHECK", savedNetwork);
    QCOMPARE(closer.shown, QStringList{shown});
    QCOMPARE(closer.missing, missing.isEmpty() ? QStringList() : QStringList{missing});
    QVERIFY(!closer.fits.contains(false));
    // Once what the click triggered has run, no test exists and none is watched, so no
    // mail can start; none reached the server, and no connection is left open to it.
    FlushEvents();
    QVERIFY(!window->LastSmtpTest());
    QVERIFY(window->server().BBCheckConnectionSMTP->isEnabled());
    QVERIFY(!window->TimerThreadCheckConnection()->isActive());
    QTRY_COMPARE_WITH_TIMEOUT(smtp.EndedConnections(), smtp.Connections(), 10000);
    QCOMPARE(smtp.Envelopes().size(), 0);
}

void PreferencesServersTest::missingSettingsNamedBySetting_data() {
    QTest::addColumn<QString>("start");    // the button that starts the work
    QTest::addColumn<QString>("emptied");  // every field the work needs
    QTest::addColumn<QString>("missing");
    // The incoming test and the clean-up log in to the same mailbox and so need the same five
    // fields. The order of the lines is part of the comparison and follows the order of the names
    // here.
    const QString pop = QStringLiteral("TFSystemMailAccountAddress,TFPOPServerAddress,TFPOPPort,TFPOPUserName,TFPOPPassword");
    const QString popLines = QString::fromUtf8(
        "Missing settings:\n\u2022 E-mail address of the software's mail account (page \"Server Settings\")\n"
        "\u2022 POP3 server address (page \"Server Settings\")\n\u2022 POP3 port (page \"Server Settings\")\n"
        "\u2022 POP3 user name (page \"Server Settings\")\n\u2022 POP3 password (page \"Server Settings\")");
    QTest::newRow("incoming server test") << "BBCheckConnectionPOP" << pop << popLines;
    QTest::newRow("mailbox clean-up") << "BBCleanMailAccount" << pop << popLines;
    QTest::newRow("outgoing server test")
        << "BBCheckConnectionSMTP"
        << "TFSystemMailAccountAddress,TFSMTPServerAddress,TFSMTPPort,TFSMTPUserName,TFSMTPPassword,TFAdminEMailAddress"
        << QString::fromUtf8(
               "Missing settings:\n\u2022 E-mail address of the software's mail account (page \"Server Settings\")\n"
               "\u2022 SMTP server address (page \"Server Settings\")\n\u2022 SMTP port (page \"Server Settings\")\n"
               "\u2022 SMTP user name (page \"Server Settings\")\n\u2022 SMTP password (page \"Server Settings\")\n"
               "\u2022 Administrator e-mail address (page \"Appearance\")");
}

// The note names each empty field by the setting it holds, whatever its control is
// called: here every control is renamed before the start, as a table row renamed would be.
void PreferencesServersTest::missingSettingsNamedBySetting() {
    QFETCH(QString, start);
    QFETCH(QString, emptied);
    QFETCH(QString, missing);
    Closer closer;
    WManageConfiguration* window = OpenWith("good");
    QVERIFY(window);
    for (const QString& name : emptied.split(u',')) {
        auto* field = window->findChild<TextField*>(name);
        QVERIFY2(field, qPrintable(name));
        field->clear();
        // The field is found by its old name first and renamed after it. mid(2) cuts off \"TF\",
        // so TFPOPPort becomes TFRenamedPOPPort. Code that looked the setting up by the control's
        // name would now find nothing.
        field->setObjectName(QStringLiteral("TFRenamed") + name.mid(2));
    }
    auto* button = window->findChild<BevelButton*>(start);
    QVERIFY2(button, qPrintable(start));
    button->click();
    QCOMPARE(closer.shown, QStringList{QStringLiteral("configuration")});
    QCOMPARE(closer.missing, QStringList{missing});
    QVERIFY(!closer.fits.contains(false));
    FlushEvents();
    // None of the three kinds of run may exist, whichever button was clicked.
    QVERIFY(!window->LastPopTest() && !window->LastSmtpTest() && !window->ThreadCleanMailAccountCommunication());
}

void PreferencesServersTest::closingDuringTestDropsIt() {
    LoopbackSocket silent;
    QVERIFY(silent.Listen());
    WManageConfiguration* window = OpenWith("good", silent.Port());
    QVERIFY(window);
    window->server().BBCheckConnectionSMTP->click();
    QVERIFY(window->TimerThreadCheckConnection()->isActive());
    // This copy of the shared pointer keeps the run's record alive after the window is deleted;
    // without it there would be nothing left to check.
    const std::shared_ptr<ServerTestProgress> run = window->LastSmtpTest();
    CloseWithoutQuestions();
    // The window is gone, and with it the check's timer and socket: what they had posted
    // is delivered now, and nothing later can reach the run.
    FlushEvents();
    // The server accepted but never answered, so a closed window must leave the record as it was:
    // no socket state and no failure.
    QVERIFY(run->socket == SocketStatus::None);  // no late event reached it
    QVERIFY(!run->result.failure);
}

// --- emptying the mailbox --------------------------------------------------------------------

void PreferencesServersTest::emptyMailbox_data() {
    QTest::addColumn<QString>("user");
    QTest::addColumn<int>("messages");
    QTest::addColumn<QString>("caption");
    QTest::newRow("empty") << "empty0" << 0 << "The inbox is already empty (no mails found).";
    QTest::newRow("one") << "one1" << 1 << "The mail account has been cleaned up (1 message) !";
    QTest::newRow("three") << "three3" << 3 << "The mail account has been cleaned up (3 messages) !";
}

void PreferencesServersTest::emptyMailbox() {
    QFETCH(QString, user);
    QFETCH(int, messages);
    QFETCH(QString, caption);
    // The POP3 server is the same for all tests, so the check that follows makes sure that the
    // mailbox holds exactly these mails before the clean-up starts.
    for (int i = 1; i <= messages; ++i) QVERIFY(m_pop->AddMessage(user, Mail(i)));
    QCOMPARE(m_pop->MessagesInMailbox(user), messages);
    Closer closer({1});
    WManageConfiguration* window = OpenWith(user);
    QVERIFY(window);
    BevelButton* button = window->selfService().BBCleanMailAccount;
    button->click();
    QCOMPARE(closer.shown, QStringList{"question:Do you really want to clean up the mail account ?"});
    QVERIFY(!button->isEnabled());
    QVERIFY(window->selfService().BBCleanMailAccountCancel->isEnabled());
    // The caption gives the number of deleted mails, with the singular for one and a text of its
    // own for none.
    QTRY_COMPARE_WITH_TIMEOUT(button->text(), caption, 30000);
    QVERIFY(button->isEnabled());
    QVERIFY(!window->selfService().BBCleanMailAccountCancel->isEnabled());
    QVERIFY(!window->ThreadCleanMailAccountCommunication()->form.contains("POPPassword"));
    // POP3 removes marked mails only when the session ends with QUIT, so the mailbox may be empty
    // a little later than the caption appears; the count is waited for.
    QTRY_COMPARE_WITH_TIMEOUT(m_pop->MessagesInMailbox(user), 0, 10000);
}

void PreferencesServersTest::cancelledOrFailedEmptyingKeepsMailbox() {
    for (int i = 1; i <= 5; ++i) QVERIFY(m_pop->AddMessage("cancel", Mail(i)));
    // The answers in order: proceed for the run that is cancelled, proceed for the one with the
    // wrong password, decline for the last. The click that opens the report asks no question and
    // takes none.
    Closer closer({1, 1, 2});
    WManageConfiguration* window = OpenWith("cancel");
    QVERIFY(window);
    BevelButton* button = window->selfService().BBCleanMailAccount;
    button->click();
    // Cancel once the count is known and the deletions have begun.
    QTRY_VERIFY_WITH_TIMEOUT(window->ThreadCleanMailAccountCommunication()->lastDeleted.has_value(), 30000);
    window->selfService().BBCleanMailAccountCancel->click();
    QTRY_COMPARE_WITH_TIMEOUT(button->text(), kCleanIdle, 10000);
    QVERIFY(button->isEnabled());
    // Deletions still under way would be committed by the end of their session: once
    // the server has ended it, the mailbox shows what the session left.
    QTRY_COMPARE_WITH_TIMEOUT(m_pop->EndedSessions("cancel"), 1, 10000);
    // All five are still there although deletions had begun: a session that is dropped without
    // QUIT deletes nothing.
    QCOMPARE(m_pop->MessagesInMailbox("cancel"), 5);

    // A refused log-in: failure caption, log line, the report, mailbox unchanged.
    window->server().TFPOPPassword->setText("nope");
    button->click();
    QTRY_COMPARE_WITH_TIMEOUT(button->text(), kFailed, 30000);
    QVERIFY(LogText().contains("WManageConfiguration.SocketCleanMailAccount.ServerError: Mail service error (code"));
    button->click();
    // Looks for the report among the entries and doesn't compare the whole list, which by now also
    // holds the two questions.
    QVERIFY(closer.shown.contains("report"));
    QCOMPARE(button->text(), kCleanIdle);
    QCOMPARE(m_pop->MessagesInMailbox("cancel"), 5);

    // Declining the question changes nothing.
    window->server().TFPOPPassword->setText("pw-cancel");
    // The record of the last run is remembered. If the declined question started a run all the
    // same, the window would hold a different one.
    const std::shared_ptr<MailAccountCleanupProgress> before = window->ThreadCleanMailAccountCommunication();
    button->click();
    QCOMPARE(window->ThreadCleanMailAccountCommunication(), before);
    QCOMPARE(m_pop->MessagesInMailbox("cancel"), 5);
}

// --- the reply queue --------------------------------------------------------------------------

void PreferencesServersTest::replyQueue_data() {
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("caption");
    QTest::newRow("none") << 0 << "The internal mail database doesn't contain any records.";
    QTest::newRow("one") << 1 << "The internal mail has been cleaned up (1 record).";
    QTest::newRow("three") << 3 << "The internal mail has been cleaned up (3 records).";
}

void PreferencesServersTest::replyQueue() {
    QFETCH(int, rows);
    QFETCH(QString, caption);
    QVERIFY(OpenArchive());
    Database& archive = App().DBMailArchive;
    for (int i = 0; i < rows; ++i)
        QVERIFY(archive.Exec("INSERT INTO CommandMails (Identifier) VALUES (?)", {QString::number(i)}));
    // Two answers for two clicks: the question comes also when the queue is already empty, as it
    // is at the second click, and the size of 2 at the end confirms it.
    Closer closer({1, 1});
    WManageConfiguration* window = Open();
    QVERIFY(window);
    BevelButton* button = window->selfService().BBCleanCommandMailDatabase;
    button->click();
    // The caption tells the result once the deletion is on the disk; the button is back then.
    QTRY_COMPARE_WITH_TIMEOUT(button->text(), caption, 10000);
    QVERIFY(button->isEnabled());
    QCOMPARE(archive.SelectValue("SELECT COUNT(*) FROM CommandMails").toInt(), 0);
    button->click();
    QTRY_COMPARE_WITH_TIMEOUT(button->text(), QStringLiteral("The internal mail database doesn't contain any records."),
                              10000);
    QCOMPARE(closer.shown.size(), 2);
}

void PreferencesServersTest::replyQueueRefusedWhileMailWorkRuns() {
    QVERIFY(OpenArchive());
    Database& archive = App().DBMailArchive;
    QVERIFY(archive.Exec("INSERT INTO CommandMails (Identifier) VALUES ('a')"));
    // The queue is emptied only while no other work runs (the hook of work beside which
    // the files cannot be emptied).
    PreferencesHooks::DatabaseWorkRunning = [] { return true; };
    // One answer is enough for two clicks. The first is refused with a notice before any question
    // is asked, so the 1 is still there for the second.
    Closer closer({1});
    WManageConfiguration* window = Open();
    QVERIFY(window);
    BevelButton* button = window->selfService().BBCleanCommandMailDatabase;
    const QString idle = button->text();
    button->click();
    QCOMPARE(closer.shown, QStringList{"notice:Currently running an other task !"});
    QCOMPARE(button->text(), idle);
    QVERIFY(button->isEnabled());
    QCOMPARE(archive.SelectValue("SELECT COUNT(*) FROM CommandMails").toInt(), 1);

    // A statement that fails rolls back, logs the engine's error and keeps the caption.
    PreferencesHooks::DatabaseWorkRunning = nullptr;
    // The trigger makes SQLite abort each DELETE on this table with an error. It stands in for a
    // failure of the database and leaves the row in place.
    QVERIFY(archive.Exec("CREATE TRIGGER NoDelete BEFORE DELETE ON CommandMails BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    button->click();  // the first closer's answer: "Proceed"
    // The entries are the first notice, the question of this click and the notice of the failure,
    // so the last is at index 2.
    QCOMPARE(closer.shown.size(), 3);
    QVERIFY2(closer.shown.at(2).startsWith("notice:The outgoing mail queue could not be cleaned up"),
             qPrintable(closer.shown.at(2)));
    QCOMPARE(button->text(), idle);
    QCOMPARE(archive.SelectValue("SELECT COUNT(*) FROM CommandMails").toInt(), 1);
    QVERIFY2(LogText().contains("WManageConfiguration.BBCleanCommandMailDatabase: DB engine error... "), qPrintable(LogText()));
    QVERIFY(archive.Exec("DROP TRIGGER NoDelete"));
}

// The class with Q_OBJECT is defined in a .cpp, so the code moc makes for it has to be included
// below, after the class.
QTEST_MAIN(PreferencesServersTest)
#include "preferences_servers_test.moc"
