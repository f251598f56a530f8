// Every save whose target the user chooses, aimed at one of the program's own files: the
// data exchange page's export (and the same run started by a driver), the settings export
// and configuration sheet, the health report's log copy and system data, the delivery
// report and coupon export, the attachments of an archived mailing and of a form, the HTML
// editor's project and page exports, the writers behind them called without a window, and
// the six prints printing to a file (the mailing preview, the HTML editor's page, the
// configuration sheet, the health report's log, the delivery report and a page's mailing).
// Each refuses a data file, a journal, the settings file, a backup generation, the log, a
// new name among the data files and a link to a data file, the windows with their note,
// before anything is written (the file byte for byte as it was, no new file), also when the
// data files' folder is reached through a second mount of it; a target outside is written
// as before.
#include "archivewindows/DeliveryRecipients.h"
#include "archivewindows/WMailingAttachments.h"
#include "archivewindows/WMailingRecipients.h"
#include "contentwindows/WPreviewHTML.h"
#include "dataexchange/DataExchangeChoices.h"
#include "dataexchange/ExportRun.h"
#include "dialogs/OwnFileNote.h"
#include "dialogs/PrinterChoice.h"
#include "dialogs/WGenericDialogues.h"
#include "healthreport/WSoftwareHealthReport.h"
#include "htmleditor/PageDocument.h"
#include "htmleditor/ProjectFile.h"
#include "htmleditorwindows/EditorTexts.h"
#include "htmleditorwindows/WCreateHTMLMailing.h"
#include "pages/DataExchangeFixture.h"
#include "pages/MailingPrint.h"
#include "pages/SaveAttachmentsTask.h"
#include "platform/AttachmentExport.h"
#include "platform/CooperativeThread.h"
#include "preferences/ConfigurationSheet.h"
#include "storage/HealthReport.h"
#include "storage/MyIdentity.h"
#include "storage/SettingsExchange.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWebEngineView>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {
using namespace DataExchangeChoices;

// The saves: those through a window answer with the note; the writers behind them, called
// as a driver would, refuse on their own. A folder save writes a file of its own name.
enum class Save {
    PageExport, ExportRunDriver, SettingsExport, SettingsExportDriver, ConfigurationSheet, ConfigurationSheetDriver,
    LogCopy, SystemData, TextFileDriver, DeliveryReport, CouponExport, ArchiveAttachments, FormAttachments,
    AttachmentsDriver, Project, ProjectDriver, PageHtml, PageText, PrintPreview, PrintEditorPage, PrintConfigurationSheet,
    PrintLog, PrintDeliveryReport, PrintMailing
};
struct SaveKind {
    Save save;
    const char* name;
    bool window;  // refused with the note
    bool folder;  // the user chooses a folder
};
const SaveKind kSaves[] = {
    {Save::PageExport, "data exchange export", true, false},
    {Save::ExportRunDriver, "export run by a driver", false, false},
    {Save::SettingsExport, "settings export", true, false},
    {Save::SettingsExportDriver, "settings export by a driver", false, false},
    {Save::ConfigurationSheet, "configuration sheet", true, false},
    {Save::ConfigurationSheetDriver, "configuration sheet by a driver", false, false},
    {Save::LogCopy, "log copy", true, false},
    {Save::SystemData, "system data report", true, false},
    {Save::TextFileDriver, "report text by a driver", false, false},
    {Save::DeliveryReport, "delivery report", true, false},
    {Save::CouponExport, "coupon export", true, false},
    {Save::ArchiveAttachments, "archived attachments", true, true},
    {Save::FormAttachments, "form attachments", true, true},
    {Save::AttachmentsDriver, "attachments by a driver", false, true},
    {Save::Project, "editor project", true, false},
    {Save::ProjectDriver, "project by a driver", false, false},
    {Save::PageHtml, "editor HTML page", true, false},
    {Save::PageText, "editor page text", true, false},
    {Save::PrintPreview, "mailing preview printed to a file", true, false},
    {Save::PrintEditorPage, "editor page printed to a file", true, false},
    {Save::PrintConfigurationSheet, "configuration sheet printed to a file", true, false},
    {Save::PrintLog, "log printed to a file", true, false},
    {Save::PrintDeliveryReport, "delivery report printed to a file", true, false},
    {Save::PrintMailing, "page's mailing printed to a file", true, false},
};
bool IsPrint(Save save) { return save >= Save::PrintPreview; }

enum class Target {
    DataFile, Journal, SettingsFile, BackupGeneration, LogFile, NewAmongDataFiles, LinkToDataFile, MountedDataFolder, Outside
};
const std::pair<Target, const char*> kTargets[] = {
    {Target::DataFile, "data file"},
    {Target::Journal, "journal"},
    {Target::SettingsFile, "settings file"},
    {Target::BackupGeneration, "backup generation"},
    {Target::LogFile, "log file"},
    {Target::NewAmongDataFiles, "new file among the data files"},
    {Target::LinkToDataFile, "link to a data file"},
    {Target::MountedDataFolder, "data file in its folder mounted elsewhere"},
    {Target::Outside, "outside"},
};

// Why the test has no mount namespace of its own, if it has none (its main makes one).
QString& MountNamespaceRefused() {
    static QString refused;
    return refused;
}

// The name a folder save writes.
const QString kAttachment = QStringLiteral("Ondr.Attachment.txt");

bool Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Answers every note and question the saves show with its first button (an archived
// mailing's attachments ask first whether all of them go) and keeps their headlines.
class Answers : public QObject {
public:
    Answers() {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (!widget->isVisible()) continue;
                BevelButton* first = nullptr;
                if (auto* one = qobject_cast<WGenericOneButtonDialogue*>(widget)) first = one->ui().BBAction;
                else if (auto* two = qobject_cast<WGenericTwoButtonDialogue*>(widget)) first = two->ui().BBAction1;
                if (!first) continue;
                shown << static_cast<DialogueWindow*>(widget)->skeleton().LHeadline->text();
                first->click();
                return;
            }
        });
        m_timer.start(10);
    }
    QStringList shown;

private:
    QTimer m_timer;
};

// Answers the next file dialog of the program's own kind with path, as if typed there
// (an existing file is taken without the dialog's question before replacing it).
void AnswerFileDialog(QObject* context, const QString& path) {
    auto* timer = new QTimer(context);
    QObject::connect(timer, &QTimer::timeout, context, [timer, path] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QFileDialog*>(widget);
            if (!dialog || !dialog->isVisible()) continue;
            timer->deleteLater();
            timer->stop();
            dialog->setDirectory(QFileInfo(path).absolutePath());
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(QFileInfo(path).fileName());
            dialog->QDialog::accept();
            return;
        }
    });
    timer->start(10);
}
}  // namespace

class OwnFileSavesTest : public QObject {
    Q_OBJECT
    DataExchangeFixture f;
    QTemporaryDir m_outside;
    Answers m_answers;
    int m_outsideCount = 0;

    QString Home(const QString& relative) const { return f.home.File(relative); }

    // The file (or for a folder save the folder) the user chooses.
    QString Chosen(Target target, bool folder, const QString& suffix) {
        switch (target) {
        case Target::DataFile: return folder ? Home("Workspace/Databases") : Home("Workspace/Databases/UserProfiles.db");
        case Target::Journal: return folder ? Home("Workspace/Databases") : Home("Workspace/Databases/MailingLists.db-journal");
        case Target::SettingsFile: return folder ? Home("System") : Home("System/AppSettings.db");
        case Target::BackupGeneration:
            return folder ? Home("Workspace/Databases/Backups") : Home("Workspace/Databases/Backups/UserProfiles.db.backup1");
        case Target::LogFile: return folder ? Home("System") : Home("System/AppLog.dat");
        case Target::NewAmongDataFiles: return folder ? Home("Workspace/Databases") : Home("Workspace/Databases/New" + suffix);
        case Target::LinkToDataFile: return m_outside.filePath(folder ? "databases" : "profiles.db");
        case Target::MountedDataFolder: return MountedDatabases() + (folder ? QString() : QStringLiteral("/UserProfiles.db"));
        case Target::Outside: {
            const QString fresh = m_outside.filePath(QStringLiteral("out%1").arg(++m_outsideCount));
            if (folder) QDir().mkpath(fresh);
            return folder ? fresh : fresh + suffix;
        }
        }
        return {};
    }

    // Runs the save with the chosen path as the user (or a driver) gives it; a window's
    // note is answered.
    void RunSave(Save save, const QString& chosen) {
        const QString workFolder = Home("Workspace/CurrentTemplate/Attachments");
        // The print dialog answered with printing to the chosen file.
        if (IsPrint(save))
            PrinterChoice::SetChooser([chosen](QPrinter& printer) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(chosen);
                return true;
            });
        switch (save) {
        case Save::PageExport:
            f.Export(chosen, SayTab9PMExportListEntry1(), SayTab9PMExportLanguageEntry1(), SayTab9PMExportStatusEntry1(),
                     FormatTabCrlf);
            break;
        case Save::ExportRunDriver: {
            auto progress = std::make_shared<DataExchangeProgress>();
            progress->status = EngineStatus::ChoosingExportFile;
            ExportRun run(progress, chosen, {});
            CooperativeThread thread(QStringLiteral("ThreadDataExport"));
            thread.SetStep([&run] { return run.Step(); });
            thread.Run();
            QTRY_VERIFY_WITH_TIMEOUT(!thread.IsRunning(), 60000);
            m_driverRefused = progress->status == EngineStatus::FileWriteFailure;
            QVERIFY(progress->status == EngineStatus::Finished || m_driverRefused);
            break;
        }
        case Save::SettingsExport:
            AnswerFileDialog(this, chosen);
            ExportConfiguration(f.window);
            break;
        case Save::SettingsExportDriver: m_driverRefused = !SettingsExchange::ExportConfigurationTo(chosen); break;
        case Save::ConfigurationSheet:
            AnswerFileDialog(this, chosen);
            SaveConfigurationSheet(f.window);
            break;
        case Save::ConfigurationSheetDriver:
            m_driverRefused = !SettingsExchange::SaveConfigurationSheetTo(chosen, QStringLiteral("sheet"));
            break;
        case Save::LogCopy:
        case Save::SystemData: {
            WSoftwareHealthReport* report = WSoftwareHealthReport::instance();
            report->show();
            const bool log = save == Save::LogCopy;
            BevelButton* tasks = log ? report->ui().Tab0BBTasks : report->ui().Tab1BBTasks;
            AnswerFileDialog(this, chosen);
            log ? report->Tab0BBTasks_Action(tasks, tasks->menu()->actions().at(1))
                : report->Tab1BBTasks_Action(tasks, tasks->menu()->actions().at(1));
            break;
        }
        case Save::TextFileDriver: m_driverRefused = !HealthReport::WriteUtf8TextFile(chosen, QStringLiteral("report")); break;
        case Save::DeliveryReport:
        case Save::CouponExport: {
            WMailingRecipients::SetSaveChooser([chosen](QWidget*, const QString&) { return chosen; });
            WMailingRecipients report;
            report.ShowMe(DeliveryRecipients::FromColumns("ann@example.org", "", "", {{"ann@example.org", "C0DE"}},
                                                          Say1::Okay(), Say1::Pending(), Say1::Error()),
                          {"1", "1", 1}, "OK", "USER");
            QMenu menu;
            const bool asReport = save == Save::DeliveryReport;
            QAction* item = menu.addAction(asReport ? WMailingRecipients::SayBBTasksMenu2() : WMailingRecipients::SayBBTasksMenu3());
            item->setData(QVariant::fromValue(asReport ? WMailingRecipients::Task::SaveReport
                                                       : WMailingRecipients::Task::ExportCoupons));
            report.BBTasks_Action(report.ui().BBTasks, item);
            WMailingRecipients::SetSaveChooser({});
            break;
        }
        case Save::ArchiveAttachments: {
            WMailingAttachments::SetFolderChooser([chosen](QWidget*, const QString&) { return chosen; });
            WMailingAttachments window;
            window.setAttribute(Qt::WA_DeleteOnClose, false);
            window.ShowMe({workFolder + u'/' + kAttachment});
            window.BBTasks_Action(window.ui().BBTasks, window.ui().BBTasks->menu()->actions().at(1));
            WMailingAttachments::SetFolderChooser({});
            break;
        }
        case Save::FormAttachments:
            SaveAttachmentsTask::Run(f.window, workFolder, [chosen](QWidget*, const QString&) { return chosen; });
            break;
        case Save::AttachmentsDriver:
            m_driverRefused = !AttachmentExport::SaveInto({workFolder + u'/' + kAttachment}, chosen).isEmpty();
            break;
        case Save::Project:
        case Save::PageHtml:
        case Save::PageText: {
            WCreateHTMLMailing::SetFileChooser([chosen](QWidget*, bool, const QString&, const QString&, const QString&) {
                return chosen;
            });
            auto* editor = new WCreateHTMLMailing;
            editor->InitializeDocument();
            PageDocument::AppendElement(editor->PageContents, PageDocument::NewElement(60, 1));
            editor->show();
            save == Save::Project ? editor->SaveDocument()
                                  : save == Save::PageHtml ? editor->ExportSourceHTML() : editor->ExportSourceText();
            editor->FlagRecordSaved = true;
            editor->close();
            WCreateHTMLMailing::SetFileChooser({});
            break;
        }
        case Save::ProjectDriver: {
            QVariantMap page = PageDocument::NewPage(QStringLiteral("page"));
            PageDocument::AppendElement(page, PageDocument::NewElement(60, 1));
            m_driverRefused = !ProjectFile::Save(chosen, page, nullptr);
            break;
        }
        case Save::PrintPreview: {
            WPreviewHTML* preview = WPreviewHTML::instance();
            QSignalSpy loaded(preview->HTMLContents(), &QWebEngineView::loadFinished);
            preview->ShowMe(QStringLiteral("Subject"), QStringLiteral("<p>Printed</p>"));
            QVERIFY(loaded.wait(TestBudget(20000)));
            QSignalSpy printed(preview, &WPreviewHTML::Printed);
            preview->BBPrint_Action(nullptr);
            // A print that no note stopped runs on in the page; it ends before the next.
            if (m_answers.shown.isEmpty()) QVERIFY(printed.wait(TestBudget(30000)));
            preview->close();
            break;
        }
        case Save::PrintEditorPage: {
            auto* editor = new WCreateHTMLMailing;
            editor->InitializeDocument();
            PageDocument::AppendElement(editor->PageContents, PageDocument::NewElement(60, 1));
            editor->show();
            QSignalSpy printed(editor, &WCreateHTMLMailing::Printed);
            QMenu menu;
            editor->BBTasks_Action(editor->ui().BBTasks, menu.addAction(EditorTexts::SayTaskPrintDocument()));
            if (m_answers.shown.isEmpty()) QVERIFY(printed.wait(TestBudget(30000)));
            editor->FlagRecordSaved = true;
            editor->close();
            break;
        }
        case Save::PrintConfigurationSheet: PrintConfigurationSheet(f.window, QStringLiteral("sheet")); break;
        case Save::PrintLog: {
            WSoftwareHealthReport* report = WSoftwareHealthReport::instance();
            report->show();
            BevelButton* tasks = report->ui().Tab0BBTasks;
            report->Tab0BBTasks_Action(tasks, tasks->menu()->actions().at(0));
            break;
        }
        case Save::PrintDeliveryReport: {
            WMailingRecipients report;
            report.ShowMe(DeliveryRecipients::FromColumns("ann@example.org", "", "", {}, Say1::Okay(), Say1::Pending(),
                                                          Say1::Error()),
                          {"1", "1", 1}, "OK", "USER");
            QMenu menu;
            QAction* item = menu.addAction(WMailingRecipients::SayBBTasksMenu1());
            item->setData(QVariant::fromValue(WMailingRecipients::Task::PrintReport));
            report.BBTasks_Action(report.ui().BBTasks, item);
            break;
        }
        case Save::PrintMailing: {
            TextArea text, html;
            text.setPlainText(QStringLiteral("Words"));
            MailingPrint::Print(&text, &html, f.window);
            break;
        }
        }
        if (IsPrint(save)) PrinterChoice::SetChooser({});
    }
    bool m_driverRefused = false;
    // The folder of the data files mounted at a second place outside, in the mount namespace
    // of the test's own (main), which ends with the process.
    QString m_mountRefused = MountNamespaceRefused();  // why it is not mounted, if it is not
    QString MountedDatabases() const { return m_outside.filePath(QStringLiteral("mounted-databases")); }
    void MountDatabases() {
        if (!m_mountRefused.isEmpty()) return;
        if (!QDir().mkpath(MountedDatabases()) ||
            ::mount(QFile::encodeName(Paths::Databases()).constData(), QFile::encodeName(MountedDatabases()).constData(),
                    nullptr, MS_BIND, nullptr) != 0)
            m_mountRefused = QString::fromLocal8Bit(std::strerror(errno));
    }

private Q_SLOTS:
    void initTestCase() {
        QVERIFY(m_outside.isValid());
        QVERIFY(f.OpenWithEnglishAndNews());
        QVERIFY(MyIdentity::DatabaseCreate());
        QVERIFY(RecordFixture::AddProfile("ann@example.org", "News,OK,x|"));
        QVERIFY(QDir().mkpath(Paths::Backups()));
        QVERIFY(Write(Home("Workspace/Databases/Backups/UserProfiles.db.backup1"), "an earlier generation"));
        QVERIFY(Write(Home("Workspace/CurrentTemplate/Attachments/") + kAttachment, "attached"));
        QVERIFY(::symlink(QFile::encodeName(Home("Workspace/Databases/UserProfiles.db")).constData(),
                          QFile::encodeName(m_outside.filePath("profiles.db")).constData()) == 0);
        QVERIFY(::symlink(QFile::encodeName(Home("Workspace/Databases")).constData(),
                          QFile::encodeName(m_outside.filePath("databases")).constData()) == 0);
        App().DataExchange.insert("LastNativePath", m_outside.path());
        f.window->ShowPage(8);
        MountDatabases();
    }
    void cleanupTestCase() {
        if (m_mountRefused.isEmpty()) QVERIFY(::umount(QFile::encodeName(MountedDatabases()).constData()) == 0);
    }

    void refusedBeforeAnythingIsWritten_data() {
        QTest::addColumn<int>("save");
        QTest::addColumn<int>("target");
        for (const SaveKind& save : kSaves)
            for (const auto& [target, name] : kTargets)
                QTest::addRow("%s, %s", save.name, name) << int(&save - kSaves) << int(target);
    }
    void refusedBeforeAnythingIsWritten() {
        QFETCH(int, save);
        QFETCH(int, target);
        const SaveKind& kind = kSaves[save];
        const Target aim = Target(target);
        if (aim == Target::MountedDataFolder && !m_mountRefused.isEmpty())
            QSKIP(qPrintable("This process may not mount (a mount namespace of its own needs root): " + m_mountRefused));
        const QString suffix = kind.save == Save::Project || kind.save == Save::ProjectDriver ? ".project"
                               : kind.save == Save::PageHtml                                  ? ".html"
                               : IsPrint(kind.save)                                           ? ".pdf"
                                                                                              : ".txt";
        const QString chosen = Chosen(aim, kind.folder, suffix);
        const QString written = kind.folder ? chosen + u'/' + kAttachment : chosen;
        const QString watched = kind.folder ? Chosen(aim, false, suffix) : chosen;  // the own file at stake
        const bool outside = aim == Target::Outside;
        // The journal exists while a change of the lists file is open.
        const bool journal = aim == Target::Journal;
        if (journal) {
            QVERIFY(App().DBMailingLists.Begin());
            QVERIFY(App().DBMailingLists.Exec("INSERT INTO Lists (Label) VALUES ('Pending')"));
            QVERIFY(QFile::exists(watched));
        }
        const QByteArray before = Bytes(watched);
        const bool existed = QFileInfo::exists(watched) || QFileInfo(watched).isSymLink();
        const QStringList namesBefore = QDir(QFileInfo(written).absolutePath()).entryList(QDir::AllEntries | QDir::System);
        m_driverRefused = false;
        m_answers.shown.clear();
        RunSave(kind.save, chosen);
        const QByteArray after = Bytes(watched);
        const QStringList namesAfter = QDir(QFileInfo(written).absolutePath()).entryList(QDir::AllEntries | QDir::System);
        const bool existsAfter = QFileInfo::exists(watched) || QFileInfo(watched).isSymLink();
        if (journal) QVERIFY(App().DBMailingLists.Rollback());

        // A refusal is the one note; nothing else is told (an archived mailing's attachments
        // ask first whether all of them go).
        QStringList told = m_answers.shown;
        if (kind.save == Save::ArchiveAttachments) QCOMPARE(told.value(0), SayProject::WindowConfirmExportAttachmentsHeadline());
        if (kind.save == Save::ArchiveAttachments) told.removeFirst();
        if (outside) {
            QVERIFY2(QFileInfo(written).isFile(), qPrintable(written));
            if (IsPrint(kind.save)) QVERIFY(Bytes(written).startsWith("%PDF"));
            QVERIFY(!m_driverRefused);
            QCOMPARE(told, QStringList{});
            return;
        }
        // The own file as it was: the log only takes the program's own lines after its end.
        if (aim == Target::LogFile) QVERIFY(after.startsWith(before));
        else QCOMPARE(after, before);
        QCOMPARE(existsAfter, existed);
        QCOMPARE(namesAfter, namesBefore);
        if (kind.window) QCOMPARE(told, QStringList{OwnFileNote::SayHeadline()});
        else QVERIFY(m_driverRefused);
        // The link still points where it did.
        if (aim == Target::LinkToDataFile) QVERIFY(QFileInfo(chosen).isSymLink());
        // The data file is still the program's: a record reads as before.
        QCOMPARE(App().DBUserProfiles.SelectValue("SELECT count(*) FROM UserProfiles").toInt(), 1);
    }
};

int main(int argc, char** argv) {
    // A mount namespace of the test's own, made before any thread starts so that every
    // thread sees the mount made in it: a file made on one thread (the writers' temporary
    // files) cannot be linked into its place from a thread of another namespace.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        MountNamespaceRefused() = QString::fromLocal8Bit(std::strerror(errno));
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    OwnFileSavesTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "own_file_saves_test.moc"
