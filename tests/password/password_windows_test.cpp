// The sign-in window, the System Password window and the password tool, driven through
// their controls offscreen, on real encrypted files.
#include "settings/AppState.h"
#include "platform/BuiltinKey.h"
#include "database/Database.h"
#include "platform/Paths.h"
#include "storage/DatabaseKeyCheck.h"
#include "storage/DatabaseBackup.h"
#include "storage/DatabaseCreation.h"
#include "storage/MyLog.h"
#include "startup/StartupTasks.h"
#include "menus/MenuBarMain.h"

#include <QMenu>
#include <QMenuBar>
#include "password/WGetPassword.h"
#include "password/WPasswordTool.h"
#include "password/WSetPassword.h"
#include "support/EarlyInputClock.h"
#include "support/EventFlush.h"
#include "support/TestHome.h"
#include "dialogs/WGenericDialogues.h"
#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTimer>
#include <QtTest>

namespace {
// Asks Paths at each call, so no path from an earlier test's home is kept.
QString DataFile(const QString& name) { return Paths::Databases() + u'/' + name; }

// Makes the data files under one key. Without openConnections just the files exist, as before a
// sign-in; with it the program's own connections are open on them too and the key is noted, as in
// a running program. A failed QVERIFY returns from this helper only.
void CreateFiles(const QByteArray& key, bool openConnections) {
    QDir().mkpath(Paths::Databases());
    QDir().mkpath(Paths::Backups());
    for (const QString& name : DatabaseKeyCheck::DataFileNames()) {
        Database db;
        QVERIFY(db.Open(DataFile(name), key, true));
        // SQLite leaves a new database file empty until something is stored. The table makes it
        // write, so that the file really is encrypted under the key and can be tested against
        // another one.
        QVERIFY(db.Exec(QStringLiteral("CREATE TABLE Probe (Name TEXT)")));
        // Security.db records a completed change in its own table.
        if (name == u"Security.db")
            QVERIFY(db.Exec(QStringLiteral("CREATE TABLE Security (Identifier VARCHAR PRIMARY KEY, Contents VARCHAR)")));
    }
    if (!openConnections) return;
    const QList<Database*> connections = App().AllDatabases();
    // Connections and file names are paired by position, so both lists must keep the same order,
    // and there must be a name for each connection.
    for (int i = 0; i < connections.size(); ++i)
        QVERIFY(connections[i]->Open(DataFile(DatabaseKeyCheck::DataFileNames().at(i)), key));
    App().DatabaseKey = key;
}

// Types text key by key, any character included (the widget gets real key events).
void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Both helpers read the palette, not painted pixels: this one the letters of a label, the next one
// the background of a field.
QColor TextColour(QWidget* w) { return w->palette().color(QPalette::WindowText); }
QColor FieldColour(QLineEdit* w) { return w->palette().color(QPalette::Base); }

// Runs `act` once a modal window of class W is up. It polls from a timer, so a modal
// window that opens inside another one's event loop is found too; gives up after 20 s.
template <class W>
void WhenModalIs(std::function<void(W*)> act) {
    // The timer belongs to the application, because this function returns before the window opens.
    // The clock is held by pointer, as the lambda keeps copies of what it captures, and is deleted
    // in the tick that ends the polling.
    auto* poll = new QTimer(qApp);
    auto* started = new QElapsedTimer();
    started->start();
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, started, act] {
        W* window = qobject_cast<W*>(QApplication::activeModalWidget());
        // The cast gives null both when no modal window is up and when the one in front is of
        // another class; either way the poll goes on until the budget is spent.
        if (!window && started->elapsed() < TestBudget(120000)) return;  // a loaded machine may take long
        // Stopped before act runs, because act may enter an event loop of its own, where another
        // tick would use the deleted clock and act twice. deleteLater is needed as the timer is
        // still delivering this very signal.
        poll->stop();
        poll->deleteLater();
        delete started;
        if (window) act(window);
    });
    poll->start(20);
}

// Takes the first modal window of whatever class. It suits a script whose window is the next to
// open, not one that waits for a second window on top of the first.
void WhenModal(std::function<void()> drive) {
    WhenModalIs<QWidget>([drive](QWidget*) { drive(); });
}

// Sets the password through the System Password window within preferences and answers the
// note at its end; the note's headline and message.
QStringList ChangeThroughTheWindow(QWidget* preferences, const QString& password) {
    // The script is set up first, since ShowMe blocks while the window is open. The captured
    // locals stay valid because the script runs within that call. If no note appears the list
    // stays empty, and the callers' value(0) and value(1) compare as empty texts.
    WSetPassword* w = WSetPassword::instance();
    QStringList note;
    WhenModal([&] {
        QTest::keyClicks(w->ui().TFPassword, password);
        QTest::mouseClick(w->ui().BBAction1, Qt::LeftButton);
        // Asks for the note's class: the password window may still be the modal one at this point,
        // and WhenModal would take it for the note.
        WhenModalIs<WGenericOneButtonDialogue>([&](WGenericOneButtonDialogue* shown) {
            note << shown->ui().LHeadline->text() << shown->ui().LMessage->text();
            QTest::mouseClick(shown->ui().BBAction, Qt::LeftButton);
        });
    });
    w->ShowMe(preferences);
    return note;
}
}  // namespace

// The tests share the program's state: its connections, key and DataExchange, and windows handed
// out by instance(). Each test sets up what it needs, files in a TestHome and the security level
// in DataExchange, and cleanup takes the shared state back. A modal window blocks its caller, so
// its clicks are scheduled beforehand with WhenModal; what they see is mostly collected in locals
// and compared after the window has closed.
class PasswordWindowsTest : public QObject {
    Q_OBJECT
    // Qt Test's clicks come the moment a window appears: judged by their stamps alone.
    EarlyInputClock::Unhurried m_unhurried;
private Q_SLOTS:
    void cleanup() {
        // Qt Test calls cleanup after a failed test too, so connections left open there are closed
        // as well. They are closed before the file name and the key are cleared.
        for (Database* db : App().AllDatabases()) db->Close();
        App().DBSecurity.SetDatabaseFile(QString());
        // Holds the security level some tests insert; left in place it would decide which buttons
        // the next test's window offers.
        App().DataExchange.clear();
        App().DatabaseKey.clear();
        FlushEvents();  // let discarded windows go
    }

    void signInWrongThenRight() {
        TestHome home;
        // A letter outside ASCII, both kinds of quote, a blank and a semicolon: the key has to
        // survive the UTF-8 conversion and must not be cut or misread where it is handed to the
        // database.
        const QString password = QStringLiteral("P\u00e4'ss \"w\";");
        CreateFiles(password.toUtf8(), false);
        App().DBSecurity.SetDatabaseFile(DataFile(QStringLiteral("Security.db")));
        // The files are not under this key. That the connection is open at the end therefore shows
        // that the sign-in replaced it with the typed password.
        App().DBSecurity.SetEncryptionKey(BuiltinKey());

        WGetPassword* w = WGetPassword::instance();
        QCOMPARE(WGetPassword::instance(), w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Ondrelo"));
        // Filled in the order of the steps: two entries before the loop, two in each of its two
        // rounds and two after the Backspace, eight in all. A comparison that failed within the
        // script would return early and leave the window waiting for input.
        QStringList seen;
        WhenModal([&] {
            TextField* field = w->ui().TFPassword;
            seen << (w->ui().BBAction1->isEnabled() ? u"enabled"_qs : u"disabled"_qs);
            QTest::keyClick(field, Qt::Key_Return);  // empty field: nothing happens
            seen << w->ui().LStatus->text();
            // Wrong in letter case, then with a trailing blank: both refused.
            for (const QString& wrong : {password.toUpper(), password + u' '}) {
                field->clear();
                TypeText(field, wrong);
                QTest::mouseClick(w->ui().BBAction1, Qt::LeftButton);
                seen << w->ui().LStatus->text() << TextColour(w->ui().LStatus).name();
            }
            QCOMPARE(field->text(), password + u' ');  // the text stays for editing
            // This removes the trailing blank of the second wrong attempt, so the field now holds
            // the right password and the Return below signs in.
            QTest::keyClick(field, Qt::Key_Backspace);  // any change clears the message
            seen << w->ui().LStatus->text() << (w->ui().BBAction1->isEnabled() ? u"enabled"_qs : u"disabled"_qs);
            QTest::keyClick(field, Qt::Key_Return);
        });
        const QString answer = w->ShowMe();
        QCOMPARE(seen, (QStringList{u"disabled"_qs, QString(),
                                    WGetPassword::SayStatusWrongPassword(), u"#ff0000"_qs,
                                    WGetPassword::SayStatusWrongPassword(), u"#ff0000"_qs,
                                    QString(), u"enabled"_qs}));
        QCOMPARE(answer, password);
        QVERIFY(App().DBSecurity.IsOpen());
        QCOMPARE(App().DBSecurity.SelectValue(QStringLiteral("SELECT count(*) FROM Probe")).toInt(), 0);
    }

    void signInQuitTouchesNothing() {
        TestHome home;
        CreateFiles(QByteArrayLiteral("secret"), false);
        const QString security = DataFile(QStringLiteral("Security.db"));
        QFile file(security);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        // Closed here because a QFile that is still open cannot be opened again, which the
        // comparison at the end does.
        file.close();
        App().DBSecurity.SetDatabaseFile(security);

        WGetPassword* w = WGetPassword::instance();
        bool menusOffWhileAsking = false;
        WhenModal([&] {
            // Has to be read while the window is up, since the menu is expected to be enabled
            // again once ShowMe has returned.
            menusOffWhileAsking = !MenuBarMain::instance().Menu(u"AdminMenu"_qs)->menuAction()->isEnabled();
            QTest::keyClicks(w->ui().TFPassword, u"nope"_qs);
            QTest::mouseClick(w->ui().BBAction1, Qt::LeftButton);
            // A QDialog closes on Escape by default. The key goes to the window itself, so the
            // field cannot swallow it, and the window must still be visible afterwards.
            QTest::keyClick(w, Qt::Key_Escape);  // Escape leads nowhere
            QVERIFY(w->isVisible());
            QTest::mouseClick(w->ui().BBAction2, Qt::LeftButton);
        });
        QCOMPARE(w->ShowMe(), QString());
        QVERIFY(menusOffWhileAsking);
        QVERIFY(MenuBarMain::instance().Menu(u"AdminMenu"_qs)->menuAction()->isEnabled());
        QVERIFY(!App().DBSecurity.IsOpen());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Compared byte by byte: neither the refused password nor quitting may write to the file.
        QCOMPARE(file.readAll(), before);
    }

    void windowsCarryTheSharedMenus() {
        const QStringList menus{u"MailingsMenu"_qs, u"ProfilesMenu"_qs, u"ListsMenu"_qs,
                                u"LanguagesMenu"_qs, u"AdminMenu"_qs, u"AssistanceMenu"_qs};
        // Takes the headline's place and the window's size as they are without a menu bar and adds
        // the bar's real height, which depends on the style. With a bar of 22 pixels the sign-in
        // headline would sit at 13 + 22 = 35 and the window measure 450 x 187.
        auto check = [&](QWidget* w, QWidget* headline, int headlineTop, const QSize& content) {
            auto* bar = w->findChild<QMenuBar*>(u"MenuBarMain"_qs);
            QVERIFY(bar);
            QVERIFY(bar->isVisible());
            QStringList shown;
            for (QAction* action : bar->actions()) shown << action->objectName();
            // The lists are compared in order, so a menu out of place fails as well as a missing
            // one.
            QCOMPARE(shown, menus);
            // The controls keep their places below the bar; the window grows by its height.
            QCOMPARE(headline->mapTo(w, QPoint(0, 0)).y(), bar->height() + headlineTop);
            QCOMPARE(w->size(), content + QSize(0, bar->height()));
        };
        WGetPassword* signIn = WGetPassword::instance();
        signIn->show();
        check(signIn, signIn->ui().LHeadline, 13, QSize(450, 165));
        QTest::mouseClick(signIn->ui().BBAction2, Qt::LeftButton);
        // Only scheduled here; the window goes when events are flushed in cleanup.
        signIn->deleteLater();

        App().DataExchange.insert(QStringLiteral("SecurityLevel"), QStringLiteral("Standard"));
        WSetPassword* password = WSetPassword::instance();
        password->show();
        check(password, password->ui().LHeadline, 10 + 8, QSize(460, 220));
        QTest::mouseClick(password->ui().BBAction3, Qt::LeftButton);
        QVERIFY(!password->isVisible());
    }

    void passwordWindowsAreDialogs() {
        // No minimise or maximise box on the password windows either.
        for (QDialog* w : {static_cast<QDialog*>(new WSetPassword), static_cast<QDialog*>(new WPasswordTool)}) {
            // The mask strips the hint bits and leaves the window type. Qt::Dialog shares a bit
            // with Qt::Window, so comparing the whole type is stricter than testing for one flag.
            QCOMPARE(w->windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
            QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
            // Equal minimum and maximum sizes mean the window cannot be resized.
            QCOMPARE(w->minimumSize(), w->maximumSize());
            delete w;
        }
    }

    void signInPlacedAtUpperScreen() {
        WGetPassword* w = WGetPassword::instance();
        w->show();
        const QSize screen = WindowPlacement::MainScreenSize();
        // The position is computed from the content's 450 x 165, without the menu bar that makes
        // the window taller.
        QCOMPARE(w->pos(), WindowPlacement::UpperPosition(screen, QSize(450, 165)));
        // A dialog frame: no minimise or maximise box, and the close box quits the app
        // like the "Quit app" button.
        QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QCOMPARE(w->windowFlags() & Qt::WindowType_Mask, Qt::Dialog);
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        w->ui().TFPassword->setText(QStringLiteral("typed"));
        QVERIFY(w->close());
        QVERIFY(!w->isVisible());
        // Text was in the field when the window closed, yet no key may be taken from it.
        QVERIFY(w->MyDatabaseKey.isEmpty());
        w->deleteLater();
    }

    void signInWithoutSecurityFile() {
        TestHome home;
        CreateFiles(QByteArrayLiteral("k3y"), false);
        QVERIFY(QFile::remove(DataFile(QStringLiteral("Security.db"))));
        App().DBSecurity.SetDatabaseFile(DataFile(QStringLiteral("Security.db")));
        WGetPassword* w = WGetPassword::instance();
        WhenModal([&] {
            QTest::keyClicks(w->ui().TFPassword, u"k3y"_qs);
            QTest::keyClick(w->ui().TFPassword, Qt::Key_Return);
        });
        QCOMPARE(w->ShowMe(), QStringLiteral("k3y"));
        // SQLite can create a database file that is missing when it opens it. The sign-in must
        // accept the password without leaving a new Security.db behind.
        QVERIFY(!QFileInfo::exists(DataFile(QStringLiteral("Security.db"))));
    }

    // Under a system password, a Security.db overwritten with random bytes reads as one
    // under another key: a wrong password is still refused, the right one opens the data
    // files and signs in, and Security.db is named as damaged, once, with the restore
    // pointed to, as at the standard level.
    void signInBesideADamagedSecurityFile() {
        TestHome home;
        QVERIFY(QDir().mkpath(Paths::System()));  // the log's folder
        QVERIFY(QDir().mkpath(Paths::Backups()));
        // Made with CreateDatabase, unlike the other tests' files, because the startup steps below
        // go on to connect to them.
        for (const QString& name : DatabaseKeyCheck::DataFileNames())
            QVERIFY(CreateDatabase(name, DataFile(name), QByteArrayLiteral("k3y")));
        {
            QFile security(DataFile(QStringLiteral("Security.db")));
            QVERIFY(security.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QByteArray random(4096, '\0');
            // bounded(256) gives 0 to 255, so each byte value can occur.
            for (char& byte : random) byte = char(QRandomGenerator::global()->bounded(256));
            QVERIFY(security.write(random) == random.size());
        }
        App().DataExchange = Dictionary();
        QStringList shown;
        MyLog::SetShowHandler([&shown](const QString& message) { shown << message; });
        QString refusal;
        WhenModalIs<WGetPassword>([&refusal](WGetPassword* w) {
            // Wrong in the case of one letter alone. The refusal is read before the field is
            // cleared, as a change of the text removes the message.
            QTest::keyClicks(w->ui().TFPassword, u"K3y"_qs);
            QTest::keyClick(w->ui().TFPassword, Qt::Key_Return);
            refusal = w->ui().LStatus->text();
            w->ui().TFPassword->clear();
            QTest::keyClicks(w->ui().TFPassword, u"k3y"_qs);
            QTest::keyClick(w->ui().TFPassword, Qt::Key_Return);
        });
        // The steps run in this order because each needs the one before: the choice provides the
        // key, missing files are created under it, and then the connections are opened.
        const StartupTasks::KeyChoice choice =
            StartupTasks::ChooseDatabaseKey([] { return WGetPassword::instance()->ShowMe().toUtf8(); });
        QCOMPARE(refusal, WGetPassword::SayStatusWrongPassword());
        QCOMPARE(choice, StartupTasks::KeyChoice::Individual);
        QCOMPARE(App().DatabaseKey, QByteArrayLiteral("k3y"));
        QCOMPARE(App().DataExchange.value(QStringLiteral("SecurityLevel")).toString(), QStringLiteral("Individual"));
        StartupTasks::CreateMissingDatabases();
        QVERIFY(!StartupTasks::ConnectDatabases());
        // The handler holds a reference to the local list, so it is removed before the test
        // returns.
        MyLog::SetShowHandler({});
        const QString named = u" | Error | App.StartupTasks: Database Security.db cannot be used: it does not open with "
                              "the key of the other data files (DB engine error... 26: "_qs;
        const QString log = ReadTextFile(Paths::System() + QStringLiteral("/AppLog.dat"));
        // Exactly one entry: the damage must be logged, but not again by a later startup step.
        QVERIFY2(log.count(named) == 1, qPrintable(log));
        QCOMPARE(App().DataExchange.value(QStringLiteral("UnusableDatabase")).toString(), QStringLiteral("Security.db"));
        // With an empty list this asks for index -1, for which value() returns an empty text; the
        // check below then fails with a message instead of stopping the program.
        const QString note = shown.value(shown.size() - 1);
        QVERIFY2(note.contains(u"The database file Workspace/Databases/Security.db cannot be used: "_qs) &&
                     note.contains(u"Restore it from a backup in the preferences"_qs),
                 qPrintable(shown.join(u'\n')));
        // Still the 4096 bytes written above: the damaged file was not replaced by a new one.
        QCOMPARE(QFileInfo(DataFile(QStringLiteral("Security.db"))).size(), 4096);
        App().DataExchange = Dictionary();
    }

    void setPasswordColoursAndButtons_data() {
        // The lengths lie around the changes: with 2 characters the button is off and the field
        // white, with 3 it is on and yellow, 6 and 8 are both green, and 9 is blue.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("2") << u"ab"_qs << QColor(255, 255, 255) << false;
        QTest::newRow("3 blanks") << u"   "_qs << QColor(255, 250, 138) << true;
        // These three letters take six bytes in UTF-8. They must get the colour of 3, not the
        // green of 6, so the length is counted in characters.
        QTest::newRow("3 non-ASCII") << u"\u00fc\u00f6\u00e4"_qs << QColor(255, 250, 138) << true;
        QTest::newRow("6") << u"abcdef"_qs << QColor(178, 243, 226) << true;
        QTest::newRow("8 keeps 7's") << u"abcdefgh"_qs << QColor(178, 243, 226) << true;
        QTest::newRow("9") << u"abcdefghi"_qs << QColor(200, 208, 255) << true;
    }
    void setPasswordColoursAndButtons() {
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QFETCH(bool, enabled);
        // Set before the window is shown, as the level decides about BBAction2: it is off at
        // "Standard" and on at "Individual".
        App().DataExchange.insert(QStringLiteral("SecurityLevel"), QStringLiteral("Standard"));
        WSetPassword* w = WSetPassword::instance();
        QCOMPARE(WSetPassword::instance(), w);
        w->show();
        QCOMPARE(w->windowTitle(), QStringLiteral("Ondrelo | System Password"));
        QVERIFY(!w->ui().BBAction2->isEnabled());
        TypeText(w->ui().TFPassword, text);
        QCOMPARE(FieldColour(w->ui().TFPassword), colour);
        QCOMPARE(w->ui().BBAction1->isEnabled(), enabled);
        QTest::mouseClick(w->ui().BBAction3, Qt::LeftButton);
        QVERIFY(!w->isVisible());
    }

    void setPasswordThroughTheWindow() {
        TestHome home;
        // The connections are opened too, so the change happens under files in use, as in the
        // running program.
        CreateFiles(BuiltinKey(), true);
        App().DataExchange.insert(QStringLiteral("SecurityLevel"), QStringLiteral("Standard"));
        QWidget preferences;
        preferences.resize(600, 400);
        preferences.show();
        const QString password = QStringLiteral("a'b\"c;\u00fc");

        WSetPassword* w = WSetPassword::instance();
        QStringList noteSeen;
        bool disabledWhileRunning = false;
        WhenModal([&] {
            TypeText(w->ui().TFPassword, password);
            QTest::mouseClick(w->ui().BBAction1, Qt::LeftButton);
            // Sampled straight after the click: the change is still running when the click
            // returns, and the controls have to be off by then.
            disabledWhileRunning = w->ChangeRunning() && !w->ui().BBAction1->isEnabled() &&
                                   !w->ui().BBAction2->isEnabled() && !w->ui().BBAction3->isEnabled() &&
                                   w->ui().PWTaskRunning->isVisible();
            // A change of the text normally switches BBAction1 on or off, so typing must not bring
            // it back while the change runs. The extra letter must not get into the key either,
            // which the checks at the end would show.
            QTest::keyClicks(w->ui().TFPassword, u"x"_qs);
            disabledWhileRunning = disabledWhileRunning && !w->ui().BBAction1->isEnabled();
            QTest::keyClick(w->ui().TFPassword, Qt::Key_Backspace);
            // The completion note comes up within the preferences window.
            WhenModalIs<WGenericOneButtonDialogue>([&](WGenericOneButtonDialogue* note) {
                noteSeen << note->ui().LHeadline->text() << note->ui().LMessage->text();
                QTest::mouseClick(note->ui().BBAction, Qt::LeftButton);
            });
        });
        w->ShowMe(&preferences);
        QVERIFY(disabledWhileRunning);
        QCOMPARE(noteSeen, (QStringList{u"Task successfully completed !"_qs,
                                        u"The new password has been set. It will be requested next time the software launches."_qs}));
        QCOMPARE(App().DataExchange.value(QStringLiteral("SecurityLevel")).toString(), QStringLiteral("Individual"));
        for (const QString& name : DatabaseKeyCheck::DataFileNames()) {
            QVERIFY(DatabaseKeyCheck::KeyOpens(DataFile(name), password.toUtf8()));
            // The old key must fail as well; otherwise a file that was skipped, or never
            // encrypted, could go unnoticed.
            QVERIFY(!DatabaseKeyCheck::KeyOpens(DataFile(name), BuiltinKey()));
        }
    }

    // A backup generation found damaged by the change is named in its success note.
    void damagedBackupIsNamedInTheNote() {
        TestHome home;
        CreateFiles(BuiltinKey(), true);
        App().DataExchange.insert(QStringLiteral("SecurityLevel"), QStringLiteral("Standard"));
        // The backup has to exist before the change starts, as it is the change that finds the
        // damage.
        const QString cut = BackupFilePath(QStringLiteral("UserProfiles.db"), 1);
        {
            Database backup;
            QVERIFY(backup.Open(cut, BuiltinKey(), true));
            QVERIFY(backup.Exec(QStringLiteral("CREATE TABLE Probe (Name TEXT)")));
            // Counts from 1 to 400 and stores 200 hex digits (100 random bytes) for each, about
            // 80000 characters. The file thus spans many pages, and cutting it loses real content.
            QVERIFY(backup.Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                                               "i < 400) INSERT INTO Probe SELECT hex(randomblob(100)) FROM n")));
        }
        {
            QFile file(cut);
            // The first half stays as it was, so the beginning of the file is still intact and the
            // damage lies further in.
            QVERIFY(file.resize(file.size() / 2));
        }
        QWidget preferences;
        preferences.show();
        const QStringList note = ChangeThroughTheWindow(&preferences, u"newpass"_qs);
        // Headline aside, the note is the usual success text with the warning added: a damaged
        // backup does not stop the change.
        QCOMPARE(note.value(1), u"The new password has been set. It will be requested next time the software launches.\n\n"
                          "These backups are damaged and were left as they are; they cannot be restored: "
                          "UserProfiles.db.backup1"_qs);
    }

    void failedChangeShowsAnError() {
        TestHome home;
        CreateFiles(BuiltinKey(), true);
        App().DataExchange.insert(QStringLiteral("SecurityLevel"), QStringLiteral("Standard"));
        // The fourth file's re-encrypted copy cannot take its name: a folder is in the way.
        const QString blocker = DataFile(QStringLiteral("MailingTemplates.db.rekey"));
        QVERIFY(QDir().mkpath(blocker));
        QWidget preferences;
        preferences.show();
        const QStringList note = ChangeThroughTheWindow(&preferences, u"newpass"_qs);
        QVERIFY(QDir(blocker).removeRecursively());
        QCOMPARE(note.value(0), WSetPassword::SayFailureHeadline());
        QCOMPARE(App().DataExchange.value(QStringLiteral("SecurityLevel")).toString(), QStringLiteral("Standard"));
        // This includes the files handled before the blocked one: a change that fails part of the
        // way must leave none of them under the new key.
        for (const QString& name : DatabaseKeyCheck::DataFileNames())
            QVERIFY2(DatabaseKeyCheck::KeyOpens(DataFile(name), BuiltinKey()), qPrintable(name));
    }

    void passwordToolFillsTheField() {
        App().DataExchange.insert(QStringLiteral("SecurityLevel"), QStringLiteral("Individual"));
        WSetPassword* w = WSetPassword::instance();
        w->show();
        QVERIFY(w->ui().BBAction2->isEnabled());
        QString suggestion, inField;
        bool enabledAfter = false, createDisabledWithoutLetters = true, lengthRules = false;
        WhenModal([&] {
            // The System Password window is opened with show() and is not modal, so the first
            // modal window found is the tool.
            auto* tool = qobject_cast<WPasswordTool*>(QApplication::activeModalWidget());
            QVERIFY(tool);
            QCOMPARE(tool->windowTitle(), QStringLiteral("Ondrelo | Password Tool"));
            QTest::mouseClick(tool->ui().BBCreatePassword, Qt::LeftButton);
            suggestion = tool->ui().TFPassword->text();
            // Read while the tool is still open: a suggestion goes into the password field at
            // once, not when the tool closes.
            inField = w->ui().TFPassword->text();
            enabledAfter = w->ui().BBAction1->isEnabled();
            // Easy-to-remember with digits only cannot make a suggestion.
            tool->ui().CBOptionsCapitalChars->click();
            tool->ui().CBOptionsLowerCaseChars->click();
            createDisabledWithoutLetters = !tool->ui().BBCreatePassword->isEnabled();
            // Switches easy-to-remember off; digits alone are then enough and the button must come
            // back.
            tool->ui().CBOptionsEasyToRemember->click();
            createDisabledWithoutLetters = createDisabledWithoutLetters && tool->ui().BBCreatePassword->isEnabled();
            // Length: letters are swallowed, minus stops at 3, an emptied field becomes "1".
            TextField* length = tool->ui().TFOptionsPasswordLength;
            QTest::keyClicks(length, u"a "_qs);
            const bool lettersSwallowed = length->text() == u"6";
            // Five steps down from 6 would reach 1; the button has to stop after the third.
            for (int i = 0; i < 5; ++i) tool->ui().BBOptionsPasswordLengthMinus->click();
            const bool stopsAtThree = length->text() == u"3";
            length->setFocus();
            // Puts the cursor at the end with nothing selected, so the Backspace deletes the
            // single digit 3 and empties the field.
            length->end(false);
            QTest::keyClick(length, Qt::Key_Backspace);
            lengthRules = lettersSwallowed && stopsAtThree && length->text() == u"1";
            QTest::mouseClick(tool->ui().BBClose, Qt::LeftButton);
        });
        w->BBPasswordTool_Action(w->ui().BBPasswordTool);
        // The tool was not told a length, so this is the 6 its length field starts with.
        QCOMPARE(suggestion.size(), 6);
        QCOMPARE(inField, suggestion);
        QVERIFY(enabledAfter);
        QVERIFY(createDisabledWithoutLetters);
        QVERIFY(lengthRules);
        QTest::mouseClick(w->ui().BBAction3, Qt::LeftButton);
    }
};

QTEST_MAIN(PasswordWindowsTest)
#include "password_windows_test.moc"
