/*
 * Drives the printing, saving, exporting and importing of the configuration through the dialogs
 * those calls open, with timers playing the user. The calls block while a dialog is up, so a test
 * first arms Answer or ChooseFile, then makes the call, and afterwards checks the captured texts,
 * the files and the global App() settings. Splitting text into pages is tested without a dialog,
 * straight into PDF files. init builds a new home with its own System/AppSettings.db and a Chosen
 * folder for the picked files, and cleanup takes it down again.
 */
#include "settings/DefaultConfiguration.h"
#include "platform/BuiltinKey.h"
#include "storage/LastNativePath.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"
#include "storage/SettingsExchange.h"
#include "preferences/ConfigurationSheet.h"
#include "support/TestHome.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include "dialogs/WGenericDialogues.h"
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {
// Answers the dialog of the given class and name once it has been on screen for a
// moment (a file dialog finishes filling itself in after it shows). A dialog that is
// never answered within five seconds is rejected so that the test fails instead of hanging.
template <class Dialog>
void Answer(const QString& name, std::function<void(Dialog*)> act) {
    // Timer and counters live on the heap because this function returns before the dialog exists.
    // The lambda holds copies of act and of the shared counters; whatever act captures by
    // reference must outlive the blocking call that opens the dialog.
    auto* timer = new QTimer;
    auto ticks = std::make_shared<int>(0);
    auto seen = std::make_shared<int>(0);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [=] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<Dialog*>(widget);
            // The conditions short-circuit, so seen grows only while a matching dialog is visible.
            // With 20 ms ticks, act runs on the eleventh such tick, about 220 ms after the dialog
            // shows. An empty name matches on the class alone.
            if (dialog && (name.isEmpty() || dialog->objectName() == name) && dialog->isVisible() && ++*seen > 10) {
                // Stopped before act runs, because act may spin the event loop and a further tick
                // would then answer a second time.
                timer->stop();
                timer->deleteLater();
                act(dialog);
                return;
            }
        }
        // Ticks count from arming, not from the dialog's appearance: 250 ticks of 20 ms make the
        // five seconds. The rejection then hits every visible dialog, whatever class this timer
        // was waiting for.
        if (++*ticks > 250) {
            timer->stop();
            timer->deleteLater();
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* open = qobject_cast<QDialog*>(widget); open && open->isVisible()) open->reject();
        }
    });
    timer->start();
}

void ChooseFile(const QString& path, QString* title = nullptr, QString* suggested = nullptr,
                QString* folder = nullptr) {
    Answer<QFileDialog>("ConfigurationFileDialog", [=](QFileDialog* dialog) {
        // The three outputs are read before the directory and name are changed below, so they hold
        // what the code under test proposed.
        if (title) *title = dialog->windowTitle();
        if (suggested) *suggested = QFileInfo(dialog->selectedFiles().value(0)).fileName();
        if (folder) *folder = dialog->directory().absolutePath();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(QFileInfo(path).absolutePath());
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (name) name->setText(QFileInfo(path).fileName());
        else dialog->selectFile(path);
        // accept() is protected in QFileDialog but public in QDialog, so the cast is what makes
        // the call compile.
        static_cast<QDialog*>(dialog)->accept();  // runs the file dialog's own accept
    });
}

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int PdfPages(const QByteArray& pdf) {
    // Counts page objects in the raw bytes. The lookahead skips the page tree: "/Type /Page"
    // counts, "/Type /Pages" does not. This works as long as the page dictionaries are written
    // uncompressed.
    static const QRegularExpression page("/Type\\s*/Page(?!s)");
    return int(QString::fromLatin1(pdf).count(page));
}
}  // namespace

class SettingsSheetTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void printsInBlocksToPdf();
    void saveSheetThroughTheDialog();
    void cancelledDialogsChangeNothing();
    void exportThroughTheDialog();
    void refusedImportShowsTheNote_data();
    void refusedImportShowsTheNote();
    void importThroughTheDialogLoads();
    void cancelledPrintDialogStillSucceeds();

private:
    std::unique_ptr<TestHome> m_home;
    std::unique_ptr<QWidget> m_window;
};

void SettingsSheetTest::init() {
    m_home = std::make_unique<TestHome>();
    QVERIFY(MyLog::Rotate());
    MyLog::SetShowHandler([](const QString&) {});
    App().ConfigDetails = BuildConfiguration("english");
    // Set before DatabaseCreate: importThroughTheDialogLoads exports the store without a
    // ConfigSave of its own and expects this password back from the file.
    App().ConfigDetails.insert("SMTPPassword", "Smtp-Secret-0815");
    QVERIFY(MyIdentity::DatabaseCreate());
    QVERIFY(MyIdentity::ConfigLoad());
    QVERIFY(QDir().mkpath(m_home->File("Chosen")));
    App().DataExchange.insert("LastNativePath", m_home->File("Chosen"));
    m_window = std::make_unique<QWidget>();
    m_window->setWindowTitle("preferences");
    m_window->resize(600, 400);
    m_window->show();
}

void SettingsSheetTest::cleanup() {
    // The window goes before the home, so no widget outlives the folder and settings it was shown
    // with.
    m_window.reset();
    MyLog::SetShowHandler({});
    m_home.reset();
}

void SettingsSheetTest::printsInBlocksToPdf() {
    const QString sheet = SettingsExchange::ConfigurationSheetText();
    QVERIFY(!sheet.contains("-Secret-"));  // the password values
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    const QString pdf = m_home->File("sheet.pdf");
    printer.setOutputFileName(pdf);
    // The whole sheet (about 130 lines of 10 points, many wrapped) needs several blocks of 760 points.
    const int pages = PrintConfigurationText(printer, sheet);
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    const QByteArray bytes = FileBytes(pdf);
    QVERIFY(bytes.startsWith("%PDF"));
    QCOMPARE(PdfPages(bytes), pages);

    QPrinter small(QPrinter::HighResolution);
    small.setOutputFormat(QPrinter::PdfFormat);
    small.setOutputFileName(m_home->File("short.pdf"));
    QCOMPARE(PrintConfigurationText(small, "Ondrelo | Vedu1988\nOverview about the current configuration...\n\n"), 1);
    QCOMPARE(PdfPages(FileBytes(m_home->File("short.pdf"))), 1);

    // Sixty-eight short lines fit one block of 760 points, a hundred do not.
    QString lines;
    // By the count above a line takes roughly 11 points, so a hundred take about 1,100: more than
    // one block of 760, less than two (1,520).
    for (int i = 0; i < 100; ++i) lines += QString("Line%1: value\n").arg(i);
    QPrinter longer(QPrinter::HighResolution);
    longer.setOutputFormat(QPrinter::PdfFormat);
    longer.setOutputFileName(m_home->File("long.pdf"));
    QCOMPARE(PrintConfigurationText(longer, lines), 2);
}

void SettingsSheetTest::saveSheetThroughTheDialog() {
    const QString target = m_home->File("Chosen/Sheet.txt");
    QString title, suggested, folder;
    ChooseFile(target, &title, &suggested, &folder);
    QVERIFY(SaveConfigurationSheet(m_window.get()));
    QCOMPARE(title, QString("Save configuration sheet as text file..."));
    QCOMPARE(suggested, QString("Ondr.Configuration.txt"));
    QCOMPARE(folder, m_home->File("Chosen"));
    const QString written = QString::fromUtf8(FileBytes(target));
    QCOMPARE(written, SettingsExchange::ConfigurationSheetText());
    QVERIFY(written.contains("\nSMTPPassword: ********\n"));
    QVERIFY(!written.contains("-Secret-"));  // the password values
    QCOMPARE(QDir::fromNativeSeparators(GetLastNativePath()), m_home->File("Chosen"));
}

void SettingsSheetTest::cancelledDialogsChangeNothing() {
    const QByteArray before = FileBytes(m_home->File("System/AppSettings.db"));
    const Dictionary memory = App().ConfigDetails;
    // Moved away from Chosen, so that the last check can tell an untouched folder from one set by
    // a dialog.
    App().DataExchange.insert("LastNativePath", m_home->Path());
    ChooseFile(QString());
    QVERIFY(!SaveConfigurationSheet(m_window.get()));
    ChooseFile(QString());
    QVERIFY(!ExportConfiguration(m_window.get()));
    ChooseFile(QString());
    QVERIFY(!ImportConfiguration(m_window.get()));
    QCOMPARE(QDir(m_home->File("Chosen")).entryList(QDir::Files), QStringList());
    QCOMPARE(FileBytes(m_home->File("System/AppSettings.db")), before);
    QCOMPARE(App().ConfigDetails, memory);
    QCOMPARE(QDir::fromNativeSeparators(GetLastNativePath()), m_home->Path());
}

void SettingsSheetTest::exportThroughTheDialog() {
    const QString target = m_home->File("Chosen/Backup.db");
    QString title, suggested;
    ChooseFile(target, &title, &suggested);
    QVERIFY(ExportConfiguration(m_window.get()));
    QCOMPARE(title, QString("Export configuration (save AppSettings.db)..."));
    QCOMPARE(suggested, QString("Ondr.AppSettings.db"));
    // The export is expected to be a byte-for-byte copy of the stored settings file, not a newly
    // written database.
    QCOMPARE(FileBytes(target), FileBytes(m_home->File("System/AppSettings.db")));
    QVERIFY(SettingsExchange::PassesAuthenticityCheck(target));
}

void SettingsSheetTest::refusedImportShowsTheNote_data() {
    QTest::addColumn<bool>("sameFile");
    QTest::addColumn<QString>("message");
    QTest::newRow("foreign file") << false
                                  << "Cannot import the \"app settings\" database, because it appears being broken "
                                     "or invalid.";
    QTest::newRow("the live settings file") << true
                                            << "The chosen file is the settings database in use. Nothing has been "
                                               "imported.";
}

void SettingsSheetTest::refusedImportShowsTheNote() {
    QFETCH(bool, sameFile);
    QFETCH(QString, message);
    QString source = m_home->File("System/AppSettings.db");
    if (!sameFile) {
        source = m_home->File("Chosen/foreign.db");
        Database db;
        QVERIFY(db.Open(source, QByteArray(), true));  // plain SQLite
        QVERIFY(db.Exec("CREATE TABLE Configuration (Label VARCHAR PRIMARY KEY, Value VARCHAR)"));
        // The row carries the same ID as real settings, so the refusal cannot come from a wrong
        // ID.
        QVERIFY(db.Exec("INSERT INTO Configuration VALUES ('ID', 'Ondrelo')"));
    }
    const QByteArray before = FileBytes(m_home->File("System/AppSettings.db"));
    const Dictionary memory = App().ConfigDetails;
    QString title;
    ChooseFile(source, &title);
    QString headline, shown, button;
    // Two timers are now armed at once. They do not disturb each other, since each looks for its
    // own dialog class, but this one's five seconds already run while the file dialog is open.
    // Capturing by reference works because the note is answered inside ImportConfiguration, while
    // these locals are alive.
    Answer<WGenericOneButtonDialogue>("", [&](WGenericOneButtonDialogue* note) {
        headline = note->ui().LHeadline->text();
        shown = note->ui().LMessage->text();
        button = note->ui().BBAction->text();
        note->ui().BBAction->click();
    });
    QVERIFY(!ImportConfiguration(m_window.get()));
    QCOMPARE(title, QString("Import configuration (load AppSettings.db)..."));
    QCOMPARE(headline, QString("Authenticity check failed !"));
    QCOMPARE(shown, message);
    QCOMPARE(button, QString("Okay"));
    QCOMPARE(FileBytes(m_home->File("System/AppSettings.db")), before);
    QCOMPARE(App().ConfigDetails, memory);
}

void SettingsSheetTest::importThroughTheDialogLoads() {
    const QString source = m_home->File("Chosen/Other.db");
    QVERIFY(SettingsExchange::ExportConfigurationTo(source));
    // Memory and store both move on to "changed" after the export, so the old password can only
    // come back from the imported file.
    App().ConfigDetails.insert("SMTPPassword", "changed");
    QVERIFY(MyIdentity::ConfigSave(true));
    App().DataExchange.insert("LastNativePath", m_home->Path());
    ChooseFile(source);
    QVERIFY(ImportConfiguration(m_window.get()));
    QCOMPARE(App().ConfigDetails.value("SMTPPassword"), QVariant("Smtp-Secret-0815"));
    // The import leaves the last-used folder alone.
    QCOMPARE(QDir::fromNativeSeparators(GetLastNativePath()), m_home->Path());
}

void SettingsSheetTest::cancelledPrintDialogStillSucceeds() {
    // The call returns true after a cancel too, so this flag is what proves that the print dialog
    // really came up.
    bool seen = false;
    Answer<QPrintDialog>("PrintDialog", [&](QPrintDialog* dialog) {
        seen = true;
        dialog->reject();
    });
    QVERIFY(PrintConfigurationSheet(m_window.get()));
    QVERIFY(seen);
}

QTEST_MAIN(SettingsSheetTest)
#include "settings_sheet_test.moc"
