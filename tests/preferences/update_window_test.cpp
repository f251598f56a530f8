// The update window against a real web server on loopback: the display of every state
// (texts, colours, captions, enabled states), one window at a time, the download with
// its progress, failure and cancel, the buttons' openers, and the three screenshots.
#include "preferences/WUpdatesCheck.h"
#include "platform/Localized.h"
#include "settings/DefaultConfiguration.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"
#include "support/EventFlush.h"
#include "support/HttpServers.h"
#include "support/MailServers.h"
#include "support/TestHome.h"
#include "support/TextFit.h"
#include "texts/Say1.h"
#include "updates/PackageDownload.h"
#include "widgets/MyStaticBasisTools.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QScopeGuard>
#include <QTemporaryDir>
#include "widgets/ShownTexts.h"

#include <QtTest>

namespace {
// Written without a leading slash, as AddFile takes it; SetAnswer gets the same path with "/" put
// in front.
const QString kPackagePath = QStringLiteral("Downloads/BusinessSoftware/Ondr/Ondr_SoftwarePackage_AppIB.zip");

// The finished display of one state, as Check compares it. The message may hold '\r' as its line
// break, since Check turns these into '\n' before comparing.
struct Expected {
    QColor colour;
    QString headline;
    QString message;
    QString cancel;
    QString action;
    bool actionEnabled;
};

QColor HeadlineColour(WUpdatesCheck* w) { return w->ui().LHeadline->palette().color(QPalette::WindowText); }
}  // namespace

// Each case prepares the server first, since creating the window starts its query at once, and
// then waits for a state with OpenAndWait and compares the widgets with Check. The window is
// reached through WUpdatesCheck's static members, so its DownloadFolder and Opener hooks are set
// anew by init for each case. The test object itself lives through all cases, so its members keep
// their values until something resets them.
class UpdateWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the first init puts its own function in DownloadFolder. Taken any later,
    // the copy would be the test's replacement and downloadWithoutADesktopGoesHome would no longer
    // exercise the program's choice.
    void initTestCase() { m_programsFolder = WUpdatesCheck::DownloadFolder; }
    void init();
    void cleanup();
    void progressTexts_data();
    void progressTexts();
    void foundDownloadsAndShowsTheFolder();
    void latestRelease();
    void networkError();
    void serverDownNamesTheCause_data();
    void serverDownNamesTheCause();
    void contentsErrorOffersTheWebsite();
    void oneWindowAtATime();
    void failedDownloadShowsTheError_data();
    void failedDownloadShowsTheError();
    void cancelDuringTheDownload();
    void downloadWithoutADesktopGoesHome_data();
    void downloadWithoutADesktopGoesHome();

private:
    std::function<QString()> m_programsFolder;  // the program's own choice of folder
    void Serve(const QByteArray& page, bool package = true, double delay = 0);
    WUpdatesCheck* OpenAndWait(EngineStatus state);
    void Check(WUpdatesCheck* w, const Expected& expected);
    // The name is that of a PNG file in the build folder; an earlier picture of that name is
    // replaced.
    void Screenshot(WUpdatesCheck* w, const QString& name);

    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<HttpTestServer> m_server;
    std::unique_ptr<QTemporaryDir> m_desktop;
    // The addresses the window asked to open, in order. They are recorded here instead of reaching
    // a browser or file manager.
    QList<QUrl> m_opened;
    // The bytes Serve last offered as the package, kept to compare with the file that lands. Serve
    // with package = false leaves them as they were.
    QByteArray m_package;
};

// Builds a fresh world for each case and each data row. The home comes first because the log is
// read from it later; the server's address goes in last, because the assignment to ConfigDetails
// replaces the whole configuration and would drop it.
void UpdateWindowTest::init() {
    m_home = std::make_unique<TestHome>();
    MyLog::Rotate();
    App().ConfigDetails = BuildConfiguration("english");
    MyIdentity::DatabaseCreate();
    m_desktop = std::make_unique<QTemporaryDir>();
    // Only a path: the folder itself is not made here. A case that needs something in it
    // beforehand must create it, as foundDownloadsAndShowsTheFolder does.
    const QString desktop = m_desktop->filePath("Desktop");
    // Captures the path by value, since the local variable is gone when the window calls this.
    WUpdatesCheck::DownloadFolder = [desktop] { return desktop; };
    m_opened.clear();
    WUpdatesCheck::Opener = [this](const QUrl& url) { m_opened << url; };
    m_server = std::make_unique<HttpTestServer>();
    QVERIFY2(m_server->Start(), qPrintable(m_server->Error()));
    App().ConfigDetails.insert("UpdateReleaseURL", m_server->Base() + "/BusinessSoftware/Ondrelo/");
}

// Runs after failed cases too, so it can assume nothing about how far the case came. The window
// goes before the server and the home it uses.
void UpdateWindowTest::cleanup() {
    RemoveTranslations();  // a German case that failed half-way
    // IsOpen is asked first because instance() creates a window when there is none, and that would
    // start another query.
    if (WUpdatesCheck::IsOpen()) {
        WUpdatesCheck::instance()->close();
        QTRY_VERIFY(!WUpdatesCheck::IsOpen());
    }
    // Lets whatever the closing window posted run while the server and the home still exist.
    FlushEvents();
    m_server.reset();
    m_home.reset();
}

// Sets the answer to the release query and, if wanted, a package with its matching checksum. The
// delay applies to the page only; a slow package needs its own Answer, set after this call because
// this one would replace it.
void UpdateWindowTest::Serve(const QByteArray& page, bool package, double delay) {
    HttpTestServer::Answer answer;
    answer.body = page;
    answer.delaySeconds = delay;
    QVERIFY(m_server->SetAnswer("/BusinessSoftware/Ondrelo/", answer));
    if (!package) return;
    m_package.clear();
    // 2 MiB plus 5 bytes, so the content does not end on a round block size. The pattern repeats
    // every 251 bytes, which fits no power of two: a block that is lost, doubled or swapped on the
    // way changes the content and shows in the comparison.
    for (int i = 0; i < 2 * 1024 * 1024 + 5; ++i) m_package.append(char(i % 251));
    QVERIFY(m_server->AddFile(kPackagePath, m_package));
    QVERIFY(m_server->AddFile(kPackagePath + ".sha256",
                              QCryptographicHash::hash(m_package, QCryptographicHash::Sha256).toHex()));
}

// Returns the open window if there is one, otherwise creates it, and waits until it has reached
// the state and drawn it.
WUpdatesCheck* UpdateWindowTest::OpenAndWait(EngineStatus state) {
    WUpdatesCheck* w = WUpdatesCheck::instance();
    // The QTRY macros leave the enclosing function with a plain return, which would not compile in
    // a function that returns a pointer; hence the lambdas. After a timeout the case is already
    // marked as failed, but w is still returned and the caller goes on.
    [&] { QTRY_COMPARE_WITH_TIMEOUT(w->WorkflowStatus, state, 30000); }();
    // The status changes before the labels do: the timer's action carries it to the display.
    // Comparing texts before the timer has stopped could still meet those of the previous state.
    [&] { QTRY_VERIFY(!w->TimerThreadWorkflow()->isActive()); }();
    return w;
}

// For states at rest only, as the progress bar must have its normal range of 100 and not the 0 of
// the moving display. A mismatch ends this function, not the case that called it.
void UpdateWindowTest::Check(WUpdatesCheck* w, const Expected& e) {
    QCOMPARE(HeadlineColour(w), e.colour);
    QCOMPARE(w->ui().LHeadline->text(), e.headline);
    // The copy is needed because replace works in place and e is const.
    QCOMPARE(w->ui().LMessage->text(), QString(e.message).replace('\r', '\n'));
    QCOMPARE(w->ui().BBCancel->text(), e.cancel);
    QCOMPARE(w->ui().BBAction->text(), e.action);
    QCOMPARE(w->ui().BBAction->isEnabled(), e.actionEnabled);
    QCOMPARE(w->ui().PBDownloadStatus->Maximum, 100);
}

void UpdateWindowTest::Screenshot(WUpdatesCheck* w, const QString& name) {
    // grab renders the widget itself, so other windows on the screen do not get into the picture.
    QVERIFY(w->grab().save(QDir(QStringLiteral(ONDRELO_BINARY_DIR)).filePath(name)));
}

// One MB is 1048576 bytes here: 1572864 / 1048576 gives 1.5 and 3145728 / 1048576 gives 3.0, so
// the bar stands at 50 of 100. Sizes below one have no leading zero: 524288 bytes are ".5 MB", 5
// percent of 10485760.
void UpdateWindowTest::progressTexts_data() {
    QTest::addColumn<qint64>("received");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::newRow("half") << qint64(1572864) << qint64(3145728) << "1.5 MB / 3.0 MB" << 100 << 50;
    QTest::newRow("below one") << qint64(524288) << qint64(10485760) << ".5 MB / 10.0 MB" << 100 << 5;
    // The casts come first so that the products are computed in 64 bits. 6 GiB are 6442450944
    // bytes, above the 4294967296 that 32 bits can count; a narrower step in the display would
    // spoil both the text and the 75 percent.
    QTest::newRow("beyond 32 bits") << qint64(6) * 1024 * 1024 * 1024 << qint64(8) * 1024 * 1024 * 1024
                                    << "6144.0 MB / 8192.0 MB" << 100 << 75;
    // A total of -1 means the size is unknown: only the received amount is shown, and a maximum of
    // 0 makes the bar the moving display. The 0 in the value column is a filler that is not
    // compared.
    QTest::newRow("no total") << qint64(1572864) << qint64(-1) << "1.5 MB" << 0 << 0;
}

void UpdateWindowTest::progressTexts() {
    QFETCH(qint64, received);
    QFETCH(qint64, total);
    QFETCH(QString, text);
    QFETCH(int, maximum);
    QFETCH(int, value);
    // A window at rest is needed, so that no query of its own changes the display between the
    // direct calls below. With the network reported as absent it gets there without asking the
    // server.
    qputenv("ONDRELO_NETWORK_CHECK", "-1");
    WUpdatesCheck* w = OpenAndWait(EngineStatus::UpdateServerUnreachable);
    // Set back at once, for the cases that follow. The line is reached even if the wait fails,
    // because that only leaves the lambda in OpenAndWait.
    qputenv("ONDRELO_NETWORK_CHECK", "1");
    w->SocketDownload_ReceiveProgress(received, total);
    QCOMPARE(w->ui().LDownloadStatus->text(), text);
    QCOMPARE(w->ui().PBDownloadStatus->Maximum, maximum);
    if (maximum) QCOMPARE(w->ui().PBDownloadStatus->Value, value);
    // In German the sizes have the German decimal comma.
    QVERIFY(InstallTranslations("de") > 0);
    // The text is made at the moment of the call, so the same numbers are reported again to get it
    // in German.
    w->SocketDownload_ReceiveProgress(received, total);
    const QString german = w->ui().LDownloadStatus->text();
    // Before the comparison, which would leave the function on a mismatch with German still
    // installed.
    RemoveTranslations();
    QCOMPARE(german, QString(text).replace(u'.', u','));
}

void UpdateWindowTest::foundDownloadsAndShowsTheFolder() {
    Serve("Ondr2027", true, 1.5);  // the query takes a while
    // Not OpenAndWait: that would return only when the query has ended, and the display during the
    // query is what is looked at first.
    WUpdatesCheck* w = WUpdatesCheck::instance();
    // While the query runs: the creation texts and the moving display.
    QCOMPARE(w->ui().LHeadline->text(), WUpdatesCheck::SayHeadlineWait());
    QVERIFY(!w->ui().BBAction->isEnabled());
    QCOMPARE(w->ui().BBCancel->text(), Say1::Cancel());
    QCOMPARE(w->windowTitle(), QString("Ondrelo | Software Update"));
    QCOMPARE(w->centralWidget()->size(), QSize(480, 230));
    QCOMPARE(w->ui().PBDownloadStatus->BackgroundColour, QColor(200, 200, 200));
    // The moving display is switched on a little after the window appears, so this one is waited
    // for.
    QTRY_COMPARE(w->ui().PBDownloadStatus->Maximum, 0);

    w = OpenAndWait(EngineStatus::UpdateAvailable);
    // The offer names the release it offers.
    Check(w, {QColor(22, 62, 255), "A new release of the software is available !",
              "Release Ondr2027 of this software is ready.\n\nYou can download and install the new release from our "
              "servers right now (or keep the package for later use).",
              "Cancel", "Download software package...", true});
    QCOMPARE(w->DownloadFile, QString("Ondr_SoftwarePackage_AppIB.zip"));
    Screenshot(w, "update_window_found.png");
    QVERIFY(ReadTextFile(m_home->File("System/AppLog.dat"))
                .contains("| Info | A new release of the software is available and ready for download.\n"));

    // Slow enough to see the download's own display.
    HttpTestServer::Answer slow;
    // The same bytes as before, only later, so the checksum file that Serve published still
    // matches.
    slow.body = m_package;
    slow.delaySeconds = 1;
    m_server->SetAnswer("/" + kPackagePath, slow);
    // An older package of that name is replaced only by the verified one.
    const QString desktop = WUpdatesCheck::DownloadFolder();
    QDir().mkpath(desktop);
    QFile old(desktop + "/Ondr_SoftwarePackage_AppIB.zip");
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();
    w->ui().BBAction->click();
    // The status changes within the click; the headline follows later and has to be waited for.
    QCOMPARE(w->WorkflowStatus, EngineStatus::DownloadingUpdate);
    QTRY_COMPARE(w->ui().LHeadline->text(), QString("Download in progress..."));
    QCOMPARE(HeadlineColour(w), QColor(Qt::black));
    QVERIFY(!w->ui().BBAction->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(w->WorkflowStatus, EngineStatus::UpdateDownloaded, 30000);
    QTRY_VERIFY(!w->TimerThreadWorkflow()->isActive());
    Check(w, {QColor(22, 62, 255), "Download successfully completed !",
              WUpdatesCheck::SayDownloadComplete().arg(UnbrokenPath(QDir::toNativeSeparators(desktop))), "Close",
              "Show software package...", true});
    QCOMPARE(w->ui().LDownloadStatus->text(), QString());
    QFile landed(desktop + "/Ondr_SoftwarePackage_AppIB.zip");
    QVERIFY(landed.open(QIODevice::ReadOnly));
    // Equal to the served bytes, which also proves that the "old" file put there above has been
    // replaced.
    QCOMPARE(landed.readAll(), m_package);
    QVERIFY(!QFile::exists(desktop + "/Ondr_SoftwarePackage_AppIB.zip.part"));

    // The package is never opened: only its folder is shown.
    w->ui().BBAction->click();
    // The whole list is compared, so nothing else may have been opened before, such as the package
    // itself.
    QCOMPARE(m_opened, QList<QUrl>{QUrl::fromLocalFile(desktop)});
    QTRY_VERIFY(!WUpdatesCheck::IsOpen());
}

// The package lands on the desktop when there is one, in the home folder otherwise; no
// desktop folder is made (every file dialog would start in it from then on).
void UpdateWindowTest::downloadWithoutADesktopGoesHome_data() {
    QTest::addColumn<bool>("desktop");
    QTest::newRow("desktop present") << true;
    QTest::newRow("no desktop") << false;
}

// Points the program at an empty home folder, with or without a Desktop in it, and lets its own
// choice of folder decide where the package goes.
void UpdateWindowTest::downloadWithoutADesktopGoesHome() {
    QFETCH(bool, desktop);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    if (desktop) QVERIFY(QDir(home.path()).mkdir("Desktop"));
    // qgetenv gives a null array for a variable that is not set, unlike one set to nothing. The
    // guard below relies on this to unset XDG_CONFIG_HOME again instead of leaving it empty.
    const QByteArray homeBefore = qgetenv("HOME"), configBefore = qgetenv("XDG_CONFIG_HOME");
    // Runs at every way out, including a failed check. It is declared after home, so the variables
    // are restored before the temporary folder is deleted.
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", homeBefore);
        if (configBefore.isNull()) qunsetenv("XDG_CONFIG_HOME");
        else qputenv("XDG_CONFIG_HOME", configBefore);
    });
    qputenv("HOME", QFile::encodeName(home.path()));
    // On Linux a user-dirs.dirs file in the configuration folder can name another place for the
    // desktop. With a configuration folder that does not exist, the settings of whoever runs the
    // test have no say.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
    // Replaces the function init has just set; the next init sets its own again.
    WUpdatesCheck::DownloadFolder = m_programsFolder;
    Serve("Ondr2027");
    WUpdatesCheck* w = OpenAndWait(EngineStatus::UpdateAvailable);
    w->ui().BBAction->click();
    QTRY_COMPARE_WITH_TIMEOUT(w->WorkflowStatus, EngineStatus::UpdateDownloaded, 30000);
    const QString folder = desktop ? home.filePath("Desktop") : home.path();
    QVERIFY(QFile::exists(folder + "/Ondr_SoftwarePackage_AppIB.zip"));
    // Checks both rows: the folder given is still there, and the missing one has not been made.
    QCOMPARE(QFileInfo::exists(home.filePath("Desktop")), desktop);
    // The message names the folder it used, in English and in German.
    QTRY_VERIFY(!w->TimerThreadWorkflow()->isActive());
    // The folder kept on one line: no break after its separators.
    const QString shown = UnbrokenPath(QDir::toNativeSeparators(QDir::cleanPath(folder)));
    QVERIFY2(w->ui().LMessage->text().startsWith("The software package has been downloaded and saved in the folder " +
                                                 shown + ".\n\n"),
             qPrintable(w->ui().LMessage->text()));
    QVERIFY(InstallTranslations("de") > 0);
    // Draws the final state once more by calling the timer's action directly, now with the German
    // texts, which saves a second download.
    w->WorkflowStatus = EngineStatus::UpdateDownloaded;
    w->TimerThreadWorkflow_Action();
    QVERIFY2(w->ui().LMessage->text().startsWith("Das Softwarepaket wurde heruntergeladen und im Ordner " + shown +
                                                 " gespeichert."),
             qPrintable(w->ui().LMessage->text()));
    Screenshot(w, desktop ? "update_window_downloaded_de.png" : "update_window_downloaded_home_de.png");
    RemoveTranslations();
}

void UpdateWindowTest::latestRelease() {
    // No package is offered, since this state must not lead to a download.
    Serve("Ondr1988", false);
    WUpdatesCheck* w = OpenAndWait(EngineStatus::LatestReleaseInstalled);
    Check(w, {QColor(0, 153, 114), "The software is already up-to-date !", WUpdatesCheck::SayTextLatestRelease(),
              "Close", "Download software package...", false});
    Screenshot(w, "update_window_latest.png");
    QVERIFY(ReadTextFile(m_home->File("System/AppLog.dat"))
                .contains("| Info | The latest software release is already installed.\n"));
    w->ui().BBCancel->click();
    QTRY_VERIFY(!WUpdatesCheck::IsOpen());
    // Closing from this state must not open the website or a folder.
    QVERIFY(m_opened.isEmpty());
}

// Network absent altogether: the window must decide this by its own check, so the server, though
// running, sees no request at all.
void UpdateWindowTest::networkError() {
    qputenv("ONDRELO_NETWORK_CHECK", "-1");
    WUpdatesCheck* w = OpenAndWait(EngineStatus::UpdateServerUnreachable);
    qputenv("ONDRELO_NETWORK_CHECK", "1");
    Check(w, {QColor(255, 0, 0), "No update information available...", WUpdatesCheck::SayTextErrorNetwork(), "Close",
              "Download software package...", false});
    Screenshot(w, "update_window_error.png");
    QVERIFY(m_server->Requests().isEmpty());
}

// The network is there but the update server is not: the window names the cause, in the
// window's language; the log keeps it in English.
void UpdateWindowTest::serverDownNamesTheCause_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("cause");  // as shown, a whole sentence; %1: the port
    QTest::newRow("English") << "en" << "Connection refused by 127.0.0.1:%1.";
    QTest::newRow("German") << "de" << "Verbindung abgewiesen von 127.0.0.1:%1.";
}

void UpdateWindowTest::serverDownNamesTheCause() {
    QFETCH(QString, language);
    QFETCH(QString, cause);
    LoopbackSocket closed;  // bound, not listening: a connection is refused
    QVERIFY(closed.IsValid());
    // Takes the place of the running server's address that init set. The socket must stay alive to
    // the end of the case, as it keeps the port from being taken by another program.
    App().ConfigDetails.insert("UpdateReleaseURL",
                               QString("http://127.0.0.1:%1/BusinessSoftware/Ondrelo/").arg(closed.Port()));
    const bool german = language == "de";
    // Before the window is created, so that the error is put into words in German from the start.
    if (german) QVERIFY(InstallTranslations("de") > 0);
    WUpdatesCheck* w = OpenAndWait(EngineStatus::UpdateServerUnreachable);
    const QString message = w->ui().LMessage->text();
    const QString expected = WUpdatesCheck::SayTextErrorServer().arg(cause.arg(closed.Port())).replace('\r', '\n');
    if (german) {
        Screenshot(w, "update_window_server_down_de.png");
        RemoveTranslations();
        QCOMPARE(message, expected);
        QVERIFY2(message.startsWith("Der Update-Server war nicht erreichbar:"), qPrintable(message));
    } else {
        Check(w, {QColor(255, 0, 0), "No update information available...", expected, "Close",
                  "Download software package...", false});
        Screenshot(w, "update_window_server_down.png");
    }
    const QString log = ReadTextFile(m_home->File("System/AppLog.dat"));
    // Checked for both rows: the log line is English even when the window was German.
    QVERIFY2(log.contains(QString(": Connection refused by 127.0.0.1:%1").arg(closed.Port())), qPrintable(log));
}

// The server answers, but the page names no release. This is the one error state whose button
// stays enabled, with another caption and another task.
void UpdateWindowTest::contentsErrorOffersTheWebsite() {
    Serve("<html>no release information</html>", false);
    WUpdatesCheck* w = OpenAndWait(EngineStatus::NoUpdateInformation);
    Check(w, {QColor(255, 0, 0), "No update information available...", WUpdatesCheck::SayTextErrorContents(),
              "Close", "Visit the software's website !", true});
    QCOMPARE(w->ui().BBAction->FacePicture().size(), QSize(288, 20));
    w->ui().BBAction->click();
    // The address opened is the configured one, the same that was queried for the release.
    QCOMPARE(m_opened, QList<QUrl>{QUrl(m_server->Base() + "/BusinessSoftware/Ondrelo/")});
    QTRY_VERIFY(!WUpdatesCheck::IsOpen());
}

void UpdateWindowTest::oneWindowAtATime() {
    Serve("Ondr1988", false);
    WUpdatesCheck* w = OpenAndWait(EngineStatus::LatestReleaseInstalled);
    QCOMPARE(WUpdatesCheck::instance(), w);
    WUpdatesCheck::ShowWindow();
    // A new query would begin within the call or by what it posted, and show in the status.
    FlushEvents();
    // Brought back, not asked again.
    QCOMPARE(m_server->Requests().size(), 1);
    QCOMPARE(w->WorkflowStatus, EngineStatus::LatestReleaseInstalled);
    int windows = 0;
    // Hidden windows are left out of the count, as only what the user sees matters here.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (qobject_cast<WUpdatesCheck*>(top) && top->isVisible()) ++windows;
    QCOMPARE(windows, 1);
    w->close();
    QTRY_VERIFY(!WUpdatesCheck::IsOpen());
    // A new window starts afresh and asks again.
    w = WUpdatesCheck::instance();
    // Read right after creation, before any event has run: the new window must not take over the
    // final status of the closed one.
    QCOMPARE(w->WorkflowStatus, EngineStatus::SearchingUpdates);
    QCOMPARE(w->ui().LHeadline->text(), WUpdatesCheck::SayHeadlineWait());
    QTRY_COMPARE_WITH_TIMEOUT(w->WorkflowStatus, EngineStatus::LatestReleaseInstalled, 30000);
    QCOMPARE(m_server->Requests().size(), 2);
}

// The expected texts are fetched here, before init and with no translation installed, so they are
// the English ones.
void UpdateWindowTest::failedDownloadShowsTheError_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<EngineStatus>("state");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("logLine");
    QTest::newRow("checksum") << "checksum" << EngineStatus::DownloadChecksumMismatch << WUpdatesCheck::SayTextErrorChecksum()
                              << "| Warning | Download of the software package failed: the checksum does not match\n";
    QTest::newRow("package missing") << "missing" << EngineStatus::DownloadFailed << WUpdatesCheck::SayTextErrorDownload()
                                     << "| Warning | Download of the software package failed: HTTP status 404\n";
    // The window names the cause: the log holds nothing more that the user needs.
    QTest::newRow("no checksum published") << "no digest" << EngineStatus::DownloadChecksumMissing
                                           << WUpdatesCheck::SayTextErrorNoChecksum()
                                           << "| Warning | Download of the software package failed: no valid checksum "
                                              "published\n";
}

// The three failures differ only in which files the server has: "checksum" has both but they
// disagree, "missing" has the checksum without the package, and "no digest" has the package
// without the checksum. The release page is the same in all, so the offer appears each time and
// the failure comes only after the click.
void UpdateWindowTest::failedDownloadShowsTheError() {
    QFETCH(QString, failure);
    QFETCH(EngineStatus, state);
    QFETCH(QString, message);
    QFETCH(QString, logLine);
    Serve("Ondr2027", false);
    if (failure != "missing") QVERIFY(m_server->AddFile(kPackagePath, "package"));
    // 64 zeros have the form of a SHA-256 value, so this counts as a published checksum that does
    // not match, and not as a missing one.
    if (failure == "checksum") QVERIFY(m_server->AddFile(kPackagePath + ".sha256", QByteArray(64, '0')));
    if (failure == "missing")
        QVERIFY(m_server->AddFile(kPackagePath + ".sha256",
                                  QCryptographicHash::hash("package", QCryptographicHash::Sha256).toHex()));
    WUpdatesCheck* w = OpenAndWait(EngineStatus::UpdateAvailable);
    w->ui().BBAction->click();
    QTRY_COMPARE_WITH_TIMEOUT(w->WorkflowStatus, state, 30000);
    QTRY_VERIFY(!w->TimerThreadWorkflow()->isActive());
    // The window says what happened, never that the network is down.
    Check(w, {QColor(255, 0, 0), "The download has failed...", message, "Close", "Download software package...",
              false});
    QVERIFY(!w->ui().LMessage->text().contains("network", Qt::CaseInsensitive));
    // Neither the package nor a .part file may be left. A folder that was never created gives an
    // empty list as well.
    QVERIFY(QDir(WUpdatesCheck::DownloadFolder()).entryList(QDir::Files).isEmpty());
    QVERIFY2(ReadTextFile(m_home->File("System/AppLog.dat")).contains(logLine),
             qPrintable(ReadTextFile(m_home->File("System/AppLog.dat"))));
    if (failure == "no digest") {
        QVERIFY(!w->ui().LMessage->text().contains("log", Qt::CaseInsensitive));
        QVERIFY(InstallTranslations("de") > 0);
        // The workflow has already stopped, so its timer is started again and its action called by
        // hand to draw the same failure in German. The headline is emptied first, so that what the
        // picture shows there was written by this pass.
        w->TimerThreadWorkflow()->start();
        w->ui().LHeadline->clear();
        w->TimerThreadWorkflow_Action();
        Screenshot(w, "update_window_no_checksum_de.png");
        // Measured while the German texts are in the window; after RemoveTranslations only the
        // collected results are judged, so a failing check leaves no translation behind.
        const QStringList misfits = TextFit::Misfits(w);
        const QString german = w->ui().LMessage->text();
        RemoveTranslations();
        QVERIFY2(german.contains("Prüfsumme") && !german.contains("Protokoll"), qPrintable(german));
        QVERIFY2(misfits.isEmpty(), qPrintable(misfits.join(u'\n')));
    }
    if (failure == "checksum") {
        Screenshot(w, "update_window_checksum.png");
        QVERIFY(InstallTranslations("de") > 0);
        w->TimerThreadWorkflow()->start();
        w->ui().LHeadline->clear();
        w->TimerThreadWorkflow_Action();
        Screenshot(w, "update_window_checksum_de.png");
        const QString german = w->ui().LMessage->text();
        RemoveTranslations();
        QVERIFY2(german.contains("Prüfsumme"), qPrintable(german));
    }
}

// The package answer is held back for 5 s, so the click on Cancel falls well inside the download.
void UpdateWindowTest::cancelDuringTheDownload() {
    Serve("Ondr2027");
    HttpTestServer::Answer slow;
    slow.body = m_package;
    slow.delaySeconds = 5;
    m_server->SetAnswer("/" + kPackagePath, slow);
    WUpdatesCheck* w = OpenAndWait(EngineStatus::UpdateAvailable);
    w->ui().BBAction->click();
    const QString part = WUpdatesCheck::DownloadFolder() + "/Ondr_SoftwarePackage_AppIB.zip.part";
    // The .part file is the sign that the download has really begun. Cancelling earlier would not
    // show whether the file is cleaned up.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(part), 20000);
    QCOMPARE(w->ui().BBCancel->text(), Say1::Cancel());
    w->ui().BBCancel->click();
    QTRY_VERIFY(!WUpdatesCheck::IsOpen());
    // Not waited for: once the window counts as closed, the partial file must already be gone.
    QVERIFY(!QFile::exists(part));
    QVERIFY(QDir(WUpdatesCheck::DownloadFolder()).entryList(QDir::Files).isEmpty());
    QVERIFY(ReadTextFile(m_home->File("System/AppLog.dat"))
                .contains("| Warning | Download of the software package cancelled.\n"));
}

// The cases open the window through WUpdatesCheck directly, so the plain QApplication made by this
// macro is enough, whereas update_openers_test.cpp builds the program's own Application for its
// activations and menu commands.
QTEST_MAIN(UpdateWindowTest)
#include "update_window_test.moc"
