// A quit asked for by the system (SIGTERM, as at shutdown or by `kill`) while a task runs:
// the program asks nothing, stops the task as its activity window's Cancel does, makes
// its backup at quit, says goodbye and ends with status 0; what the task had done is kept,
// and a later start takes up the rest. The program runs in a child process: this test
// program started with "--program <task>" runs the application exactly as Ondrelo's own
// main does and, once its main window is up, starts the task through the window's own
// starters (the send of a paused mailing, a self-service run against Dovecot, an import
// through the data exchange page); once more with the user's own quit question and an
// editor with unsaved input open, which nobody answers. A second SIGTERM during the quit
// ends it at once: the backup's copy in hand is abandoned unnamed, the generations stay. A SIGTERM while the question before deleting user profiles is open
// deletes nothing: a question a quit without questions ended is no answer.
#include "app/Application.h"
#include "app/ProgramChild.h"
#include "dataexchange/DataExchangeChoices.h"
#include "dataexchange/UnfinishedImport.h"
#include "dialogs/WAddUserProfile.h"
#include "dialogs/WGenericDialogues.h"
#include "htmleditorwindows/WCreateHTMLMailing.h"
#include "mainwindow/SelfServiceStarter.h"
#include "mainwindow/SendStarter.h"
#include "mainwindow/WMain.h"
#include "pages/dataexchange/DataExchangeFiles.h"
#include "pages/userprofiles/UserProfilesPage.h"
#include "platform/BuiltinKey.h"
#include "database/Database.h"
#include "platform/DateTimes.h"
#include "sending/SendEngine.h"
#include "support/MailServers.h"
#include "support/ProgramRun.h"
#include "support/TestHome.h"
#include "widgets/ApplicationQuit.h"
#include "support/ProfileRowsByHand.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QItemSelectionModel>
#include <QTableView>
#include <QJsonArray>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <sys/inotify.h>
#include <unistd.h>

namespace {
const QString kDatabases = QStringLiteral("Workspace/Databases/");
const QString kSignalLine = QStringLiteral("The system asked the software to quit (SIGTERM); quitting without questions.");
const QString kAtOnceLine = QStringLiteral(
    "A second request to quit: quitting at once, without waiting for running tasks and without a database backup.");
const QString kBackupMade = QStringLiteral("Internal database backup successfully completed.");
const QString kMailing = QStringLiteral("20260301120000000001");
constexpr int kRecipients = 40;   // of the paused mailing, and queued replies of the self-service run
constexpr int kImportLines = 60000;
// Every test allows this long for a process to end: a bound for a hang, not a speed limit.
constexpr int kEndBudgetMs = 180000;

// The names that came into a folder (made, or renamed into it) from now on, as the
// kernel reports them.
class FolderEvents {
public:
    explicit FolderEvents(const QString& folder) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (m_fd >= 0) ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO);
    }
    ~FolderEvents() {
        if (m_fd >= 0) ::close(m_fd);
    }
    FolderEvents(const FolderEvents&) = delete;
    FolderEvents& operator=(const FolderEvents&) = delete;
    QStringList Made() const {
        QStringList names;
        alignas(struct inotify_event) char buffer[64 * 1024];
        for (ssize_t length; (length = ::read(m_fd, buffer, sizeof buffer)) > 0;)
            for (char* at = buffer; at < buffer + length;) {
                const auto* event = reinterpret_cast<const struct inotify_event*>(at);
                if (event->len > 0) names << QFile::decodeName(event->name);
                at += sizeof(struct inotify_event) + event->len;
            }
        if (m_fd < 0) names << QStringLiteral("<no watch>");
        return names;
    }

private:
    int m_fd;
};

QString Address(const char* prefix, int i) { return QStringLiteral("%1%2@example.org").arg(QLatin1String(prefix)).arg(i); }

// ---- The child: the program with a task started once its window is up --------------------

void UseTestServers() {
    Dictionary& c = App().ConfigDetails;
    c["SystemMailAccountAddress"] = "system@example.org";
    c["MailFromAddress"] = "system@example.org";
    c["AdminEMailAddress"] = "admin@example.org";
    c["SMTPServerAddress"] = "127.0.0.1";
    c["SMTPPort"] = qEnvironmentVariable("ONDRELO_TEST_SMTP_PORT");
    c["SMTPConnectionMethod"] = 0;
    c["SMTPUserName"] = "smtpuser";
    c["SMTPPassword"] = "smtppw";
    c["POPServerAddress"] = "127.0.0.1";
    c["POPPort"] = qEnvironmentVariable("ONDRELO_TEST_POP3_PORT");
    c["POPConnectionMethod"] = 0;
    c["POPAuthenticationType"] = 0;
    c["POPUserName"] = "box";
    c["POPPassword"] = "pw-box";
    c["SelfServiceStatus"] = true;
    c["ScheduledMailingsStatus"] = false;
    c["ReliableWANCheck"] = false;
}

bool Choose(PopupMenu* popup, const QString& text) {
    const int index = popup->findText(text);
    if (index < 0) return false;
    popup->setCurrentIndex(index);
    return true;
}

bool StartTask(WMain* window, const QString& task) {
    UseTestServers();
    if (task.startsWith(u"send")) {
        SendRequest request;
        request.source = SendSource::Archive;
        request.archiveId = kMailing;
        if (SendStarter::Start(window, request) != SendStarter::Outcome::Started) return false;
        if (task == u"send-asking") {
            // An editor with unsaved input, and the user's own quit, which asks whether
            // the running send may be aborted: questions nobody answers.
            WAddUserProfile* editor = WAddUserProfile::instance();
            editor->show();
            editor->FlagUnsavedModifications = true;
            QTimer::singleShot(0, [] { ApplicationQuit::Request(); });
        }
        return true;
    }
    if (task == u"delete-asking") {
        // The User Profiles page, its first profile marked, Delete: the question stays
        // open, and the parent is told so once it is on screen.
        window->ShowPage(2);
        auto* page = window->PageObject<UserProfilesPage>();
        auto* poll = new QTimer(window);
        QObject::connect(poll, &QTimer::timeout, window, [window, page, poll] {
            QTableView* list = window->ui().Tab3LBRecords;
            if (list->model()->rowCount() == 0) return;  // the list is still being read
            poll->stop();
            list->selectionModel()->select(list->model()->index(0, 0),
                                           QItemSelectionModel::Select | QItemSelectionModel::Rows);
            auto* watch = new QTimer(window);
            QObject::connect(watch, &QTimer::timeout, window, [watch] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (qobject_cast<WGenericTwoButtonDialogue*>(w) && w->isVisible()) {
                        watch->stop();
                        std::printf("asking\n");
                        std::fflush(stdout);
                    }
            });
            watch->start(20);
            page->DeleteUserProfileRecords();
        });
        poll->start(20);
        return true;
    }
    if (task == u"selfservice") return SelfServiceStarter::StartByHand(window);
    if (task == u"import") {
        const QString file = qEnvironmentVariable("ONDRELO_TEST_IMPORT_FILE");
        DataExchangeFiles::SetChooser([file](QWidget*, bool, const QString&, const QString&) { return file; });
        window->ResetTabForm(MainPage::DataExchange);
        const WMainControls& ui = window->ui();
        if (!Choose(ui.Tab9PMImportList, QStringLiteral("Newsletter")) ||
            !Choose(ui.Tab9PMImportLanguage, QStringLiteral("english")) ||
            !Choose(ui.Tab9PMImportTask, DataExchangeChoices::SayTab9PMImportTaskEntry2()) ||
            !ui.Tab9BBImportStart->isEnabled())
            return false;
        ui.Tab9BBImportStart->click();
        return true;
    }
    return false;
}

int Program(char* name, const QString& task) {
    return RunAsProgram(name, [task](WMain* window) {
        if (!task.isEmpty() && !StartTask(window, task)) std::fprintf(stderr, "the task %s did not start\n", qPrintable(task));
    });
}

// ---- The parent -------------------------------------------------------------------------------

bool Exec(const QString& file, const QString& sql, const QVariantList& values = {}) {
    Database db;
    return db.Open(file, BuiltinKey()) && db.Exec(sql, values);
}

QVariant Value(const QString& file, const QString& sql) {
    Database db;
    return db.Open(file, BuiltinKey()) ? db.SelectValue(sql) : QVariant();
}

// Every recipient of the messages the server accepted, in order.
QStringList Recipients(const SmtpTestServer& server) {
    QStringList recipients;
    for (const QJsonObject& envelope : server.Envelopes())
        for (const QJsonValue& to : envelope.value(QStringLiteral("rcpt_tos")).toArray()) recipients << to.toString();
    return recipients;
}

QStringList Sorted(QStringList list) {
    list.sort();
    return list;
}

QStringList Entries(const QString& joined) { return joined.split(u'|', Qt::SkipEmptyParts); }
}  // namespace

class TerminationTest : public QObject {
    Q_OBJECT
    TestCertificates m_certificates;

    // A base folder after a first start of Ondrelo, with a backup due at the next quit.
    void Initialise(const TestHome& home) {
        ProgramRun first(home.Path());
        QVERIFY(first.WaitForLogLine("My first time here... the software has been initialized successfully.", kEndBudgetMs));
        QVERIFY(first.Quit(kEndBudgetMs));
        QCOMPARE(first.ExitCode(), 0);
        QVERIFY(Exec(home.File("System/AppSettings.db"),
                     "DELETE FROM Configuration WHERE Label = 'LastDatabaseBackup'"));
    }

    std::unique_ptr<ProgramRun> StartProgram(const TestHome& home, const QString& task) {
        return std::make_unique<ProgramRun>(home.Path(), QStringList{"--program", task},
                                            QCoreApplication::applicationFilePath());
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_certificates.IsValid(), qPrintable(m_certificates.Error())); }

    void signalDuringATask_data();
    void signalDuringATask();
    void secondSignalEndsAtOnce();
    void signalDuringADeleteQuestionDeletesNothing();
};

void TerminationTest::signalDuringATask_data() {
    QTest::addColumn<QString>("task");
    QTest::newRow("send") << "send";
    QTest::newRow("send, a question and an unsaved editor open") << "send-asking";
    QTest::newRow("self-service run") << "selfservice";
    QTest::newRow("import") << "import";
}

void TerminationTest::signalDuringATask() {
    QFETCH(QString, task);
    TestHome home;
    Initialise(home);
    if (QTest::currentTestFailed()) return;
    const QString archive = home.File(kDatabases + "MailArchive.db");
    const QString profiles = home.File(kDatabases + "UserProfiles.db");

    // A slow mail server, so that the signal comes while messages go out.
    SmtpTestServer::Options options;
    options.tls = false;
    options.user = "smtpuser";
    options.password = "smtppw";
    options.authWithoutTls = true;
    options.answerDelayMs = 150;
    SmtpTestServer smtp(m_certificates, options);
    QVERIFY2(smtp.Start(), qPrintable(smtp.Error()));
    Pop3TestServer pop3(m_certificates);
    pop3.AddUser("box", "pw-box");
    QVERIFY2(pop3.Start(), qPrintable(pop3.Error()));
    qputenv("ONDRELO_TEST_SMTP_PORT", QByteArray::number(smtp.Port()));
    qputenv("ONDRELO_TEST_POP3_PORT", QByteArray::number(pop3.Port()));

    QStringList everyone;
    const bool send = task.startsWith(u"send");
    if (send) {
        // A mailing paused with all its recipients still to go.
        for (int i = 0; i < kRecipients; ++i) everyone << Address("r", i);
        QVERIFY(Exec(archive,
                     "INSERT INTO Archive (Identifier, Subject, MessageBodyText, TargetList, Language, MailsTotal, "
                     "MailsSent, MailingOrigin, MailingStatus, RecipientsPending, RecipientsSuccess, RecipientsFailed, "
                     "AdditionDate) VALUES (?, 'Issue', 'Text', 'Newsletter', 'english', ?, '0', 'USER', 'PAUSED', ?, "
                     "'', '', '2026-03-01 12:00:00')",
                     {kMailing, QString::number(kRecipients), everyone.join(u'|') + u'|'}));
        // They are still members of the list: a resume sends only to those.
        Database db;
        QVERIFY(db.Open(profiles, BuiltinKey()) && db.Begin());
        for (const QString& address : everyone)
            QVERIFY(ProfileRowsByHand::Exec(db, "INSERT INTO UserProfiles (EMailAddress, SubscribedLists, Language, ProfileStatus, "
                            "ProfileQuality) VALUES (?, 'Newsletter,OK,2026-01-01 12:00:00|', 'english', 'OK', 50)",
                            {address}));
        QVERIFY(db.Commit());
    } else if (task == u"selfservice") {
        // Replies queued by an earlier run; the mailbox has nothing new.
        for (int i = 0; i < kRecipients; ++i) {
            everyone << Address("q", i);
            const QString raw = QStringLiteral("From: <system@example.org>\r\nTo: <%1>\r\nSubject: Reply %2\r\n"
                                               "Message-ID: <reply%2@example.org>\r\n\r\nYour reply.\r\n")
                                    .arg(everyone.last())
                                    .arg(i);
            QVERIFY(Exec(archive, "INSERT INTO CommandMails (Identifier, RawMessage, AdditionDate) VALUES (?, ?, ?)",
                         {QStringLiteral("reply%1").arg(i), raw, QStringLiteral("2026-03-01 12:00:00")}));
        }
    } else {
        QFile file(home.File("records.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < kImportLines; ++i) file.write(Address("p", i).toUtf8() + "\tFrau\tJosé\tMüller\tc1\n");
        file.close();
        qputenv("ONDRELO_TEST_IMPORT_FILE", QFile::encodeName(file.fileName()));
    }
    const int profilesBefore = Value(profiles, "SELECT count(*) FROM UserProfiles").toInt();

    {
        auto run = StartProgram(home, task);
        // Under way: messages accepted, or the import's transaction open.
        if (task == u"import")
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(UnfinishedImport::FilePath()), kEndBudgetMs);
        else
            QTRY_VERIFY_WITH_TIMEOUT(smtp.Envelopes().size() >= 2 || !run->IsRunning(), kEndBudgetMs);
        QVERIFY(run->IsRunning());
        QElapsedTimer quitting;
        quitting.start();
        QVERIFY(run->Quit(kEndBudgetMs));
        qInfo("Ended %lld ms after the signal, the backup included.", quitting.elapsed());
        QCOMPARE(run->Process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(run->ExitCode(), 0);
        const QStringList messages = run->Messages();
        QVERIFY2(messages.contains(kSignalLine), qPrintable(messages.join('\n')));
        QVERIFY2(messages.contains(kBackupMade), qPrintable(messages.join('\n')));
        QCOMPARE(messages.last(), QString("Goodbye."));
        QVERIFY(!messages.contains(kAtOnceLine));
        QVERIFY(!QFile::exists(home.File("System/Vedu198810012016.lock")));
    }

    const QStringList sent = Recipients(smtp);
    if (send) {
        // Stopped between two recipients: what went out is recorded as delivered, the
        // rest waits, and the journal is settled.
        QVERIFY2(sent.size() < kRecipients, "the send was not stopped");
        QCOMPARE(Value(archive, "SELECT MailingStatus FROM Archive WHERE Identifier = '" + kMailing + "'").toString(),
                 QString("PAUSED"));
        const QStringList delivered =
            Entries(Value(archive, "SELECT RecipientsSuccess FROM Archive WHERE Identifier = '" + kMailing + "'").toString());
        const QStringList pending =
            Entries(Value(archive, "SELECT RecipientsPending FROM Archive WHERE Identifier = '" + kMailing + "'").toString());
        QCOMPARE(Sorted(delivered), Sorted(sent));
        QCOMPARE(Sorted(delivered + pending), Sorted(everyone));
        QCOMPARE(Value(home.File(kDatabases + "SendJournal.db"), "SELECT count(*) FROM Journal").toInt(), 0);
    } else if (task == u"selfservice") {
        // The replies that went out left the queue; the others wait in it.
        QVERIFY2(sent.size() < kRecipients, "the run was not stopped");
        QCOMPARE(Value(archive, "SELECT count(*) FROM CommandMails").toInt(), kRecipients - int(sent.size()));
    } else {
        // The import is whole or not there at all, and nothing is left to settle.
        const int after = Value(profiles, "SELECT count(*) FROM UserProfiles").toInt();
        QVERIFY2(after == profilesBefore || after == profilesBefore + kImportLines, qPrintable(QString::number(after)));
        qInfo("The import was %s.", after == profilesBefore ? "rolled back" : "completed");
        QVERIFY(!QFile::exists(UnfinishedImport::FilePath()));
        QCOMPARE(Value(profiles, "PRAGMA integrity_check").toString(), QString("ok"));
        return;
    }

    // A later start takes up the rest: every recipient gets the message once.
    auto again = StartProgram(home, send ? QStringLiteral("send") : task);
    QTRY_VERIFY_WITH_TIMEOUT(Recipients(smtp).size() >= kRecipients || !again->IsRunning(), kEndBudgetMs);
    if (send)
        QTRY_COMPARE_WITH_TIMEOUT(
            Value(archive, "SELECT MailingStatus FROM Archive WHERE Identifier = '" + kMailing + "'").toString(),
            QString("OK"), kEndBudgetMs);
    else
        QTRY_COMPARE_WITH_TIMEOUT(Value(archive, "SELECT count(*) FROM CommandMails").toInt(), 0, kEndBudgetMs);
    QVERIFY(again->Quit(kEndBudgetMs));
    QCOMPARE(again->ExitCode(), 0);
    QCOMPARE(Sorted(Recipients(smtp)), Sorted(everyone));
}

void TerminationTest::secondSignalEndsAtOnce() {
    // A quit with a long backup (a large archive), asked for twice.
    TestHome home;
    Initialise(home);
    if (QTest::currentTestFailed()) return;
    const QString archive = home.File(kDatabases + "MailArchive.db");
    {
        Database db;
        QVERIFY(db.Open(archive, BuiltinKey()));
        QString list;
        for (int r = 0; r < 8000; ++r) list += QStringLiteral("reader%1@example.org|").arg(r);
        QVERIFY(db.Begin());
        for (int m = 0; m < 400; ++m)
            QVERIFY(db.Exec("INSERT INTO Archive (Identifier, Subject, MessageBodyText, TargetList, Language, "
                            "MailingOrigin, MailingStatus, RecipientsSuccess, AdditionDate) "
                            "VALUES (?, 'Issue', 'text', 'News', 'English', 'USER', 'OK', ?, ?)",
                            {QStringLiteral("2026010112000000%1").arg(m, 4, 10, QLatin1Char('0')), list,
                             SqlDateTimeNow()}));  // recent: the start's clean-up of the archive keeps them
        QVERIFY(db.Commit());
    }
    const QStringList generations = QDir(home.File(kDatabases + "Backups")).entryList(QDir::Files, QDir::Name);
    const QString note = home.File("System/Vedu198810012016.lock.closing");

    auto run = StartProgram(home, QString());
    QVERIFY(run->WaitForLogLine("Software configuration loaded successfully.", kEndBudgetMs));
    const pid_t pid = pid_t(run->Process().processId());
    ::kill(pid, SIGTERM);
    // The backup has begun: the program notes that it is closing. The second request
    // comes while the archive's copy is being written.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(note) || !run->IsRunning(), kEndBudgetMs);
    const QString backups = home.File(kDatabases + "Backups");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(backups + "/MailArchive.db.backup-new.partial").size() > 0 || !run->IsRunning(),
                             kEndBudgetMs);
    QVERIFY2(run->IsRunning(), qPrintable(run->Messages().join(u'\n')));  // the backup was still under way
    const FolderEvents events(backups);
    ::kill(pid, SIGTERM);
    QVERIFY(run->Process().waitForFinished(kEndBudgetMs));
    // The copy in hand was abandoned where it stood: it never took its name, and no
    // further copy was begun.
    const QStringList made = events.Made();
    QVERIFY2(made.filter(".backup-new").isEmpty(), qPrintable(made.join(' ')));
    QCOMPARE(run->Process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(run->ExitCode(), 0);
    const QStringList messages = run->Messages();
    QVERIFY2(messages.contains(kSignalLine), qPrintable(messages.join('\n')));
    QVERIFY2(messages.contains(kAtOnceLine), qPrintable(messages.join('\n')));
    QVERIFY(!messages.contains(kBackupMade));
    QCOMPARE(messages.last(), QString("Goodbye."));
    // The files were closed and the lock released; the backup's partial copies are gone
    // and the generation made before is as it was.
    QVERIFY(!QFile::exists(note));
    QVERIFY(!QFile::exists(home.File("System/Vedu198810012016.lock")));
    QCOMPARE(QDir(home.File(kDatabases + "Backups")).entryList(QDir::Files, QDir::Name), generations);
    QCOMPARE(Value(archive, "PRAGMA integrity_check").toString(), QString("ok"));

    // The next start goes on as after any quit, and its own quit makes the backup.
    ProgramRun next(home.Path());
    QVERIFY(next.WaitForLogLine("Successfully connected to all internal databases.", kEndBudgetMs));
    QVERIFY(next.Quit(kEndBudgetMs));
    QCOMPARE(next.ExitCode(), 0);
    QVERIFY(next.Messages().contains(kBackupMade));
}

void TerminationTest::signalDuringADeleteQuestionDeletesNothing() {
    TestHome home;
    Initialise(home);
    if (QTest::currentTestFailed()) return;
    const QString profiles = home.File(kDatabases + "UserProfiles.db");
    const int before = Value(profiles, "SELECT count(*) FROM UserProfiles").toInt();
    QVERIFY2(before > 0, "the fresh home has no sample profile");

    auto run = StartProgram(home, "delete-asking");
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += run->Process().readAllStandardOutput()).contains("asking") || !run->IsRunning(),
                             kEndBudgetMs);
    QVERIFY(run->IsRunning());
    QVERIFY(run->Quit(kEndBudgetMs));
    QCOMPARE(run->Process().exitStatus(), QProcess::NormalExit);
    QCOMPARE(run->ExitCode(), 0);
    const QStringList messages = run->Messages();
    QVERIFY2(messages.contains(kSignalLine), qPrintable(messages.join('\n')));
    QCOMPARE(messages.last(), QString("Goodbye."));

    // The next start finds every profile.
    ProgramRun next(home.Path());
    QVERIFY(next.WaitForLogLine("Successfully connected to all internal databases.", kEndBudgetMs));
    QVERIFY(next.Quit(kEndBudgetMs));
    QCOMPARE(next.ExitCode(), 0);
    QCOMPARE(Value(profiles, "SELECT count(*) FROM UserProfiles").toInt(), before);
}

int main(int argc, char** argv) {
    if (argc >= 3 && QByteArray(argv[1]) == "--program") return Program(argv[0], QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    TerminationTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "termination_test.moc"
