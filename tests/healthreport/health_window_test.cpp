// The software health report window under the offscreen platform: the log viewer with
// its colours, summary, generations, print and save, and the system data tab.
#include "settings/AppState.h"
#include "menus/MenuBarMain.h"
#include "platform/Localized.h"
#include "storage/LastNativePath.h"
#include "storage/MyLog.h"
#include "storage/Network.h"
#include "healthreport/WSoftwareHealthReport.h"
#include "support/TestHome.h"
#include "support/TestTime.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextEdit>
#include <QtTest>

#include <memory>

// Drives the report window through its controls and compares what they show with log files and
// settings made for the test. Before each test, init builds a temporary home with known logs;
// cleanup closes the window and waits for its deletion before the home goes. The tests get the
// window from its shared accessor, change a choice, a setting or the size, and read the views
// straight afterwards. Only the deletion of a window and the end of the network check are waited
// for through the event loop. Printed output is judged by the number of pages in a PDF.
class HealthWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void opensOnCurrentLogWithColoursAndSummary();
    void choosingAGenerationReadsItAndSavesUnderItsName_data();
    void choosingAGenerationReadsItAndSavesUnderItsName();
    void printShowsHeaderOnlyOnPaper();
    void accessorKeepsTheOpenWindow();
    void systemDataTabHidesSecretsAndOffersItsTasks();
    void systemDataWaitsForNoPing_data();
    void systemDataWaitsForNoPing();
    void resizingKeepsAnchors();
    void focusRunsThroughEachTabThenPanelAndClose();
    void germanTextsKeepTheLogChoiceWorking();

private:
    std::unique_ptr<TestHome> m_home;
    // A closed window deletes itself, so this pointer turns null by its own. The tests use that to
    // see that the window is really gone, and cleanup to see that there is nothing left to close.
    QPointer<WSoftwareHealthReport> m_window;
};

namespace {
// Five lines but four entries, since the fourth line continues the error above it: one Info, one
// Warning and two Errors. Date, time and the first separator take 22 characters, so the level word
// starts at offset 22 of an entry. The colour checks and the expected summaries rest on these
// numbers, so change them together.
const QString kCurrentLog = QStringLiteral(
    "2026-03-01 10:00:00 | Info | Starting application. Hello :-)\n"
    "2026-03-01 10:00:01 | Warning | No network connection.\n"
    "2026-03-01 10:00:02 | Error | Cannot open database:\n"
    "the file is locked\n"
    "2026-03-01 10:00:03 | Error | Socket error\n");

// The cursor goes one past the wanted character because a cursor reports the format of the
// character before it. At the start of a line, the position itself would not give that line's
// first character.
QColor ColourAt(QTextEdit* edit, int position) {
    QTextCursor cursor(edit->document());
    cursor.setPosition(position + 1);  // the format of the character before the cursor
    return cursor.charFormat().foreground().color();
}

bool BoldAt(QTextEdit* edit, int position) {
    QTextCursor cursor(edit->document());
    cursor.setPosition(position + 1);
    return cursor.charFormat().fontWeight() == QFont::Bold;
}

// Counts page objects by searching the raw bytes, which needs no PDF reader. A file that cannot be
// opened or does not start as a PDF gives -1, a value that fails every page check in these tests.
int PdfPages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray bytes = file.readAll();
    if (!bytes.startsWith("%PDF")) return -1;
    return int(bytes.count("/Type /Page\n")) + int(bytes.count("/Type /Page\r")) + int(bytes.count("/Type /Page>")) +
           int(bytes.count("/Type /Page ")) - int(bytes.count("/Type /Pages "));
}
}  // namespace

void HealthWindowTest::init() {
    m_home = std::make_unique<TestHome>();
    // Rotation comes before the two writes: the first and third backups keep the line that it puts
    // into a new log, which two rows of the generation test expect. Only the current log and the
    // second backup get texts of their own.
    QVERIFY(MyLog::Rotate());
    QVERIFY(WriteTextFile(MyLog::LogFilePath(0), kCurrentLog));
    QVERIFY(WriteTextFile(MyLog::LogFilePath(2), QStringLiteral("2026-02-01 09:00:00 | Info | Older run\n")));
    App().DataExchange.insert("LastNativePath", m_home->Path());
}

void HealthWindowTest::cleanup() {
    if (m_window) {
        m_window->close();
        // Deletion happens in the event loop after the close, so it is waited for here. The window
        // must be gone before the settings are cleared and its home is removed.
        QTRY_VERIFY(m_window.isNull());
    }
    // Drops the passwords and the server that the system data test enters, so that they do not
    // reach the next test.
    App().ConfigDetails.clear();
    m_home.reset();
}

void HealthWindowTest::opensOnCurrentLogWithColoursAndSummary() {
    m_window = WSoftwareHealthReport::instance();
    m_window->show();
    QCOMPARE(m_window->windowTitle(), QStringLiteral("Ondrelo | Software Health Report"));
    QCOMPARE(m_window->ui().TabPanel1->currentIndex(), 0);
    QCOMPARE(m_window->ui().TabPanel1->tabText(0), QStringLiteral("Software Logfiles"));
    QCOMPARE(m_window->ui().Tab0PMAvailableLogs->currentText(), QStringLiteral("Active standard logfile"));
    QVERIFY(m_window->ui().Tab0TALogContents->isVisible());
    QVERIFY(!m_window->ui().Tab1TASystemData->isVisible());
    // The log view's tasks: print and save, in this order.
    const QList<QAction*> tasks = m_window->ui().Tab0BBTasks->menu()->actions();
    QCOMPARE(tasks.size(), 2);
    QCOMPARE(tasks[0]->text(), QStringLiteral("Print..."));
    QCOMPARE(tasks[1]->text(), QStringLiteral("Save as file..."));

    QTextEdit* view = m_window->ui().Tab0TALogContents;
    // The continuation line is neither shown nor counted.
    QCOMPARE(view->toPlainText(), QStringLiteral("2026-03-01 10:00:00 | Info | Starting application. Hello :-)\n"
                                                 "2026-03-01 10:00:01 | Warning | No network connection.\n"
                                                 "2026-03-01 10:00:02 | Error | Cannot open database:\n"
                                                 "2026-03-01 10:00:03 | Error | Socket error\n"));
    // The one Info entry counts in the total only: 1 + 1 + 2 = 4.
    QCOMPARE(m_window->ui().Tab0LSummary->text(), QStringLiteral("Total entries:  4 | Warnings:  1 | Errors:  2"));

    const int line2 = int(view->document()->findBlockByNumber(1).position());
    const int line3 = int(view->document()->findBlockByNumber(2).position());
    // Offset 22 is the first letter of the level word, here the "I" of Info.
    QCOMPARE(ColourAt(view, 22), QColor(0, 153, 114));
    QVERIFY(BoldAt(view, 22));
    QCOMPARE(ColourAt(view, line2 + 22), QColor(255, 112, 112));
    // Offset 26 is the last letter of "Error", which covers 22 to 26, so the colour has to reach
    // the end of the word.
    QCOMPARE(ColourAt(view, line3 + 26), QColor(255, 0, 0));
    QVERIFY(BoldAt(view, line3 + 26));
    // The rest of a line keeps the grey and is not bold.
    QCOMPARE(ColourAt(view, 5), QColor(96, 96, 96));
    QVERIFY(!BoldAt(view, 5));
    // In the second line "Warning" ends at offset 28 and the message starts at 32, so 35 lies
    // inside the message.
    QVERIFY(!BoldAt(view, line2 + 35));
    // Scrolled to the newest entries.
    QCOMPARE(view->textCursor().position(), view->document()->characterCount() - 1);

    // Entries written after opening appear after "Refresh..." only.
    QVERIFY(MyLog::Write("Warning", "Late entry"));
    QVERIFY(!view->toPlainText().contains("Late entry"));
    m_window->ui().Tab0BBRefreshView->click();
    QVERIFY(view->toPlainText().contains("| Warning | Late entry\n"));
    // The late entry raises the total from 4 to 5 and the warnings from 1 to 2; the errors stay at
    // 2.
    QCOMPARE(m_window->ui().Tab0LSummary->text(), QStringLiteral("Total entries:  5 | Warnings:  2 | Errors:  2"));
}

// After the current log, a row in the list is one higher than the number of its backup: row 2 is
// backup 1 and row 4 is backup 3. Row 1 is left out, as it stands for none of these files.
void HealthWindowTest::choosingAGenerationReadsItAndSavesUnderItsName_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("firstLine");
    QTest::newRow("current") << 0 << "Ondr.AppLog.txt" << "2026-03-01 10:00:00 | Info | Starting application. Hello :-)";
    QTest::newRow("backup 1") << 2 << "Ondr.AppLog1.txt" << "MyLog.Rotate: Just created this log file.";
    QTest::newRow("backup 2") << 3 << "Ondr.AppLog2.txt" << "2026-02-01 09:00:00 | Info | Older run";
    QTest::newRow("backup 3") << 4 << "Ondr.AppLog3.txt" << "MyLog.Rotate: Just created this log file.";
}

void HealthWindowTest::choosingAGenerationReadsItAndSavesUnderItsName() {
    QFETCH(int, row);
    QFETCH(QString, fileName);
    QFETCH(QString, firstLine);
    m_window = WSoftwareHealthReport::instance();
    // A new window already stands on row 0, so for the first case this changes nothing and the log
    // must have been read when the window was made. The other rows make it read another file.
    m_window->ui().Tab0PMAvailableLogs->setCurrentIndex(row);
    // Only the end of the line is compared, because the line that rotation writes begins with the
    // time of the run.
    QVERIFY(m_window->ui().Tab0TALogContents->toPlainText().section(u'\n', 0, 0).endsWith(firstLine));
    QCOMPARE(m_window->SuggestedLogCopyName(), fileName);

    const QString path = m_home->File(fileName);
    // The old file is longer than the short logs saved over it, so a save that did not cut it off
    // first would leave a tail of "z" and fail the comparison with the view.
    QVERIFY(WriteTextFile(path, QString(5000, u'z')));  // an older copy is replaced
    QVERIFY(m_window->SaveLogCopy(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(QString::fromUtf8(bytes), m_window->ui().Tab0TALogContents->toPlainText());
    QVERIFY(!bytes.contains("Vedu1988"));
    // The copy holds what the view shows, not the raw file, so the continuation line is missing
    // there too. Only the current log has such a line.
    if (row == 0) QVERIFY(!bytes.contains("the file is locked"));
}

void HealthWindowTest::printShowsHeaderOnlyOnPaper() {
    m_window = WSoftwareHealthReport::instance();
    // Row 3 is the second backup with its single entry, which fits on one page together with the
    // printed header.
    m_window->ui().Tab0PMAvailableLogs->setCurrentIndex(3);
    const QString before = m_window->ui().Tab0TALogContents->toPlainText();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = m_home->File("log.pdf");
    // The file name is set before printing starts. PrintLog is handed a ready printer, so the test
    // meets no print dialog.
    printer.setOutputFileName(pdf);
    QVERIFY(m_window->PrintLog(&printer));
    QCOMPARE(PdfPages(pdf), 1);
    // The header was there for the print only; the view is read anew.
    QCOMPARE(m_window->ui().Tab0TALogContents->toPlainText(), before);
    QCOMPARE(m_window->ui().Tab0PMAvailableLogs->currentIndex(), 3);

    // A long log runs over several pages.
    QString longLog;
    for (int i = 0; i < 300; ++i) longLog += QStringLiteral("2026-03-01 10:00:00 | Info | entry %1\n").arg(i);
    QVERIFY(WriteTextFile(MyLog::LogFilePath(0), longLog));
    // The choice moves from row 3 back to 0, and this change makes the window read the log that
    // was just overwritten with 300 entries. Without a change of row the view would keep its old
    // text.
    m_window->ui().Tab0PMAvailableLogs->setCurrentIndex(0);
    const QString longPdf = m_home->File("long.pdf");
    printer.setOutputFileName(longPdf);
    QVERIFY(m_window->PrintLog(&printer));
    QVERIFY2(PdfPages(longPdf) > 1, qPrintable(QString::number(PdfPages(longPdf))));
}

void HealthWindowTest::accessorKeepsTheOpenWindow() {
    m_window = WSoftwareHealthReport::instance();
    m_window->show();
    // A row other than the first marks this window, so the next lines can tell that the accessor
    // returned it with its state and did not reset it.
    m_window->ui().Tab0PMAvailableLogs->setCurrentIndex(3);
    QCOMPARE(WSoftwareHealthReport::instance(), m_window.data());
    QCOMPARE(m_window->ui().Tab0PMAvailableLogs->currentIndex(), 3);

    QPointer<WSoftwareHealthReport> first = m_window;
    m_window->ui().BBClose->click();
    QTRY_VERIFY(first.isNull());
    // A new window could get the address of the old one, so it is recognised by its fresh state:
    // the choice is back on row 0 and the current log is loaded.
    m_window = WSoftwareHealthReport::instance();
    QCOMPARE(m_window->ui().Tab0PMAvailableLogs->currentIndex(), 0);
    QVERIFY(m_window->ui().Tab0TALogContents->toPlainText().contains("Socket error"));
}

void HealthWindowTest::systemDataTabHidesSecretsAndOffersItsTasks() {
    // Settings and environment variable are put in place before the window is made, since it
    // gathers the system data at that moment. That is why the variable can be removed again right
    // after the accessor returns, and its masked line still be expected.
    App().ConfigDetails.insert("SMTPPassword", "window-smtp-secret");
    App().ConfigDetails.insert("POPPassword", "window-pop-secret");
    App().ConfigDetails.insert("SMTPServer", "smtp.example.org");
    qputenv("HEALTH_TEST_SECRET", "env-secret-value");
    m_window = WSoftwareHealthReport::instance();
    qunsetenv("HEALTH_TEST_SECRET");
    m_window->show();
    m_window->ui().TabPanel1->setCurrentIndex(1);
    QVERIFY(m_window->ui().Tab1TASystemData->isVisible());
    QVERIFY(!m_window->ui().Tab0TALogContents->isVisible());
    QCOMPARE(m_window->ui().LTab1Headline->text(), QStringLiteral("System Data (For Customer Service Use)"));

    QTextEdit* area = m_window->ui().Tab1TASystemData;
    const QString text = area->toPlainText();
    QVERIFY(text.startsWith("[0 - Report]\n\n"));
    QVERIFY(text.contains("SMTPServer: smtp.example.org\n"));
    // The mask is eight asterisks for secrets of different lengths, so it does not give away how
    // long a value is. The server name, which is no secret, stays readable.
    QVERIFY(text.contains("SMTPPassword: ********\n"));
    QVERIFY(text.contains("HEALTH_TEST_SECRET=********\n"));
    QVERIFY(text.contains("Screen: "));
    // Looks for the values themselves anywhere in the text, as a secret could also turn up under
    // another name than the masked one.
    for (const char* secret : {"window-smtp-secret", "window-pop-secret", "env-secret-value"})
        QVERIFY2(!text.contains(QString::fromLatin1(secret)), secret);
    // This view starts at its top, unlike the log view, which starts at its newest entry.
    QCOMPARE(area->textCursor().position(), 0);

    // Headers, and nothing else, are bold in the header colour.
    const int header = int(text.indexOf("[4 - Software Configuration]"));
    QCOMPARE(ColourAt(area, header), QColor(0x16, 0x3E, 0xFF));
    QVERIFY(BoldAt(area, header));
    // The header is 28 characters long, so offset 27 is its closing bracket and the bold type must
    // cover the whole line.
    QVERIFY(BoldAt(area, header + 27));
    QVERIFY(!BoldAt(area, int(text.indexOf("SMTPServer"))));
    QCOMPARE(ColourAt(area, int(text.indexOf("SMTPServer"))), QColor(0x60, 0x60, 0x60));

    // The sensitive-data note shows while the pointer is over the tasks button.
    QCOMPARE(m_window->ui().Tab1LInfoMessages->text(), QString());
    // The events are sent straight to the button, so no real pointer is needed, and they are
    // handled before the call returns. The label can be read at once.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(m_window->ui().Tab1BBTasks, &enter);
    QCOMPARE(m_window->ui().Tab1LInfoMessages->text(),
             QStringLiteral("System data may contain sensitive information; please share responsibly."));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_window->ui().Tab1BBTasks, &leave);
    QCOMPARE(m_window->ui().Tab1LInfoMessages->text(), QString());

    const QList<QAction*> items = m_window->ui().Tab1BBTasks->menu()->actions();
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0]->text(), QStringLiteral("Print..."));
    QCOMPARE(items[1]->text(), QStringLiteral("Save as file..."));
    QCOMPARE(items[2]->text(), QStringLiteral("Copy to clipboard"));

    items[2]->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), text);

    const QString path = m_home->File("Ondr.SystemData.txt");
    QVERIFY(WriteTextFile(path, QStringLiteral("stale")));
    QVERIFY(m_window->SaveSystemData(path));
    QCOMPARE(ReadTextFile(path), text);
    // The folder "missing" does not exist, so the save has to report failure instead of claiming
    // success.
    QVERIFY(!m_window->SaveSystemData(m_home->File("missing/Ondr.SystemData.txt")));

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(m_home->File("system.pdf"));
    QVERIFY(m_window->PrintSystemData(&printer));
    // The number of pages is left open, because the report lists environment variables and so
    // grows with the machine it runs on.
    QVERIFY(PdfPages(m_home->File("system.pdf")) >= 1);
}

// The thorough network check of the system data pings a public host, which may take its
// 2 s: the window is there at once and answers meanwhile, its network line saying the check
// is under way and its tasks held (no copy goes out without the line), until the ping's end
// comes; a ping past its time counts as unanswered. The ping here answers once let go.
void HealthWindowTest::systemDataWaitsForNoPing_data() {
    QTest::addColumn<QString>("answer");  // what the ping does once let go
    QTest::addColumn<QString>("line");
    QTest::newRow("answered") << "exit 0" << "WAN: Yes (Code: 1)";
    QTest::newRow("unanswered") << "exit 1" << "WAN: No (Code: 0)";
    // A sleep of 60 s is far beyond the ping's 2 s, so this row passes only if the check gives up
    // by itself. With exec the sleep takes the place of the shell, so that ending the ping ends
    // the sleep too and leaves no child process.
    QTest::newRow("past its time") << "exec sleep 60" << "WAN: No (Code: 0)";
}

void HealthWindowTest::systemDataWaitsForNoPing() {
    QFETCH(QString, answer);
    QFETCH(QString, line);
    const QString letGo = m_home->File("ping-may-end");
    const QString ping = m_home->File("ping");
    // The script looks every 0.02 s for the file letGo and only then gives the row's answer. The
    // test thus decides when the ping ends, and the checks made before that cannot race with it.
    // The quotes keep a path with spaces in one piece.
    QVERIFY(WriteTextFile(ping, QStringLiteral("#!/bin/sh\nwhile [ ! -e '%1' ]; do sleep 0.02; done\n%2\n").arg(letGo, answer)));
    QVERIFY(QFile::setPermissions(ping, QFile::permissions(ping) | QFileDevice::ExeOwner));
    const QByteArray fixed = qgetenv("ONDRELO_NETWORK_CHECK");
    qunsetenv("ONDRELO_NETWORK_CHECK");
    NetworkCheck::SetPinger(ping);
    // A failed QVERIFY returns from the test at once. The guard puts the variable and the usual
    // pinger back on that way out as well, so later tests do not meet this script.
    const auto restored = qScopeGuard([fixed] {
        qputenv("ONDRELO_NETWORK_CHECK", fixed);
        NetworkCheck::SetPinger({});
    });
    m_window = WSoftwareHealthReport::instance();
    m_window->show();
    QTextEdit* area = m_window->ui().Tab1TASystemData;
    // The script is still waiting here, so the text must come from a window that did not wait for
    // the answer.
    QVERIFY2(area->toPlainText().contains("\nWAN: Checking...\n"), qPrintable(area->toPlainText()));
    QVERIFY(area->toPlainText().startsWith("[0 - Report]\n\n"));
    QVERIFY(!m_window->ui().Tab1BBTasks->isEnabled());
    QVERIFY(m_window->ui().Tab0TALogContents->toPlainText().contains("Socket error"));
    QVERIFY(WriteTextFile(letGo, QStringLiteral("go")));
    // The line is sought with its line breaks, so it must stand alone as a whole line. The waiting
    // macro runs the event loop, through which the result gets into the view.
    QTRY_VERIFY_WITH_TIMEOUT(area->toPlainText().contains(u'\n' + line + u'\n'), TestBudget(10000));
    QVERIFY(!area->toPlainText().contains("WAN: Checking..."));
    QVERIFY(m_window->ui().Tab1BBTasks->isEnabled());
    QCOMPARE(area->textCursor().position(), 0);
}

void HealthWindowTest::resizingKeepsAnchors() {
    m_window = WSoftwareHealthReport::instance();
    m_window->show();
    // The shared menu bar stands across the window's top; the controls keep their places
    // below it (their coordinates are those of the content area under the bar).
    auto* bar = m_window->findChild<QMenuBar*>(QStringLiteral("MenuBarMain"), Qt::FindDirectChildrenOnly);
    QVERIFY(bar);
    QCOMPARE(bar->actions().size(), MenuBarMain::instance().MenuNames().size());
    // The height of the bar depends on style and font, so it is measured and added to each
    // expected vertical position.
    const int b = bar->height();
    QVERIFY(b > 0);
    QCOMPARE(m_window->size(), QSize(700, 500 + b));
    QCOMPARE(m_window->ui().TabPanel1->geometry(), QRect(20, 14 + b, 660, 432));
    // The window becomes 100 smaller both ways. The tab panel keeps its corner and shrinks from
    // 660 by 432 to 560 by 332, while the Close button keeps its size and stays 20 from the right
    // and bottom edges: 600 - 440 - 140 = 20 and 400 - 358 - 22 = 20.
    m_window->resize(600, 400 + b);
    QCOMPARE(m_window->size(), QSize(600, 400 + b));
    QCOMPARE(bar->geometry(), QRect(0, 0, 600, b));
    QCOMPARE(m_window->ui().Tab0PMAvailableLogs->geometry(), QRect(31, 52 + b, 200, 20));
    QCOMPARE(m_window->ui().Tab0LSummary->geometry(), QRect(243, 53 + b, 217, 20));
    QCOMPARE(m_window->ui().Tab0TALogContents->geometry(), QRect(31, 97 + b, 538, 203));
    QCOMPARE(m_window->ui().Tab0BBRefreshView->geometry(), QRect(472, 55 + b, 100, 18));
    QCOMPARE(m_window->ui().Tab0BBTasks->geometry(), QRect(31, 312 + b, 140, 22));
    QCOMPARE(m_window->ui().BBClose->geometry(), QRect(440, 358 + b, 140, 22));
    QCOMPARE(m_window->ui().TabPanel1->geometry(), QRect(20, 14 + b, 560, 332));
    // Asks for less than the smallest size, so the window stays at 600 by 400 plus the bar.
    m_window->resize(500, 300);
    QCOMPARE(m_window->size(), QSize(600, 400 + b));
}

void HealthWindowTest::focusRunsThroughEachTabThenPanelAndClose() {
    m_window = WSoftwareHealthReport::instance();
    const SoftwareHealthReportControls& ui = m_window->ui();
    const QList<QWidget*> expected = {ui.Tab0PMAvailableLogs, ui.Tab0BBRefreshView, ui.Tab0TALogContents,
                                      ui.Tab0BBTasks,         ui.Tab1TASystemData,  ui.Tab1BBTasks,
                                      ui.TabPanel1,           ui.BBClose};
    // The chain from the log choice, as far as it passes controls of this window that take the focus.
    QList<QWidget*> chain;
    QWidget* at = ui.Tab0PMAvailableLogs;
    // The focus chain is a ring that also runs through labels and inner parts of controls, so only
    // the expected controls are noted, each once. The walk ends when all are found or the start
    // comes round again; a control missing from the ring leaves the list short and the comparison
    // fails.
    do {
        if (expected.contains(at) && !chain.contains(at)) chain << at;
        at = at->nextInFocusChain();
    } while (at != ui.Tab0PMAvailableLogs && chain.size() < expected.size());
    QCOMPARE(chain, expected);
}

void HealthWindowTest::germanTextsKeepTheLogChoiceWorking() {
    QVERIFY(InstallTranslations("de") > 0);
    m_window = WSoftwareHealthReport::instance();
    const QString tab = m_window->ui().TabPanel1->tabText(0);
    m_window->ui().Tab0PMAvailableLogs->setCurrentIndex(3);
    const int index = m_window->ChosenLogIndex();
    const QString summary = m_window->ui().Tab0LSummary->text();
    // The results are read first and compared only after the translation is gone, because a failed
    // comparison leaves the test and cleanup does not remove translations here.
    RemoveTranslations();
    QCOMPARE(tab, QStringLiteral("Software-Logdateien"));
    // Row 3 is backup 2 under German captions as well, and its single Info entry gives the summary
    // 1, 0, 0.
    QCOMPARE(index, 2);
    QCOMPARE(summary, QStringLiteral("Einträge gesamt:  1 | Warnungen:  0 | Fehler:  0"));
}

QTEST_MAIN(HealthWindowTest)
#include "health_window_test.moc"
