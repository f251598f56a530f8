#pragma once
// The data exchange page on real encrypted files: the record fixture's databases and
// main window, the file dialog answered by the test, and helpers that choose the
// page's entries, start a task and wait for the watch timer's end tick.
#include "activity/WThreadInformation.h"
#include "dataexchange/DataExchange.h"
#include "platform/BackgroundTimer.h"
#include "mainwindow/BackgroundWatch.h"
#include "pages/dataexchange/DataExchangeFiles.h"
#include "pages/dataexchange/DataExchangePage.h"
#include "records/RecordFixture.h"

#include <QFile>
#include <QTest>

class DataExchangeFixture : public RecordFixture {
public:
    ~DataExchangeFixture() { DataExchangeFiles::SetChooser({}); }

    // The files and window with the default language "English" and the list "News", and
    // no backup falling due during a task.
    bool OpenWithEnglishAndNews() {
        if (!Open() || !AddLanguage(QStringLiteral("English"), true) || !AddList(QStringLiteral("News"))) return false;
        App().ConfigDetails[QStringLiteral("DatabaseBackupInterval")] = 0;
        return true;
    }

    DataExchange* Engine() const { return window->DataExchangeEngine(); }
    DataExchangePage* Page() const { return window->PageObject<DataExchangePage>(); }
    QTimer* WatchTimer() const { return window->TimerThreadDataExchange(); }
    WThreadInformation* Info() const { return window->Watch()->WThreadDataExchangeInfo; }
    EngineStatus Status() const { return Engine()->Progress ? Engine()->Progress->status : EngineStatus::Waiting; }
    QString Output() const { return Engine()->Progress ? Engine()->Progress->report : QString(); }

    // The file dialog answers with file (empty: cancelled), counts its calls and keeps
    // the filter it was opened with.
    void AnswerDialog(const QString& file) {
        DataExchangeFiles::SetChooser([this, file](QWidget*, bool save, const QString&, const QString& filter) {
            ++dialogs;
            lastDialogSaves = save;
            lastFilter = filter;
            return file;
        });
    }

    static bool Choose(PopupMenu* popup, const QString& text) {
        const int index = popup->findText(text);
        if (index < 0) return false;
        popup->setCurrentIndex(index);
        return true;
    }

    // Starts an import through the page and waits for its end; returns the end code
    // (Waiting when it did not start, a running state when it did not end in time).
    EngineStatus Import(const QString& file, const QString& task, const QString& list = QStringLiteral("News"),
               bool testRun = false, const QString& language = QStringLiteral("English")) {
        if (!StartImport(file, task, list, testRun, language)) return EngineStatus::Waiting;
        WaitForEnd();
        return Status();
    }
    bool StartImport(const QString& file, const QString& task, const QString& list = QStringLiteral("News"),
                     bool testRun = false, const QString& language = QStringLiteral("English")) {
        window->ResetTabForm(MainPage::DataExchange);
        if (!Choose(ui().Tab9PMImportList, list) || !Choose(ui().Tab9PMImportLanguage, language) ||
            !Choose(ui().Tab9PMImportTask, task))
            return false;
        ui().Tab9CBImportTestRun->setChecked(testRun);
        if (!ui().Tab9BBImportStart->isEnabled()) return false;
        AnswerDialog(file);
        ui().Tab9BBImportStart->click();
        return true;
    }
    EngineStatus Export(const QString& file, const QString& list, const QString& language, const QString& status,
                        const QString& format) {
        window->ResetTabForm(MainPage::DataExchange);
        if (!Choose(ui().Tab9PMExportList, list) || !Choose(ui().Tab9PMExportLanguage, language) ||
            !Choose(ui().Tab9PMExportStatus, status) || !Choose(ui().Tab9PMExportFormat, format))
            return EngineStatus::Waiting;
        return ExportChosen(file);
    }
    // Starts an export of the rows chosen on the page and waits for its end.
    EngineStatus ExportChosen(const QString& file) {
        if (!ui().Tab9BBExportStart->isEnabled()) return EngineStatus::Waiting;
        AnswerDialog(file);
        ui().Tab9BBExportStart->click();
        WaitForEnd();
        return Status();
    }
    bool WaitForEnd() {
        return QTest::qWaitFor([this] { return !BackgroundTimer::IsEnabled(WatchTimer()); }, TestBudget(60000));
    }

    // Every profile with every column, in address order: the state to compare before and after.
    static QStringList Profiles() {
        QStringList rows;
        for (const DatabaseRow& row : App().DBUserProfiles.Select(
                 QStringLiteral("SELECT * FROM UserProfiles ORDER BY EMailAddress"))) {
            QStringList cells;
            for (int i = 0; i < row.Count(); ++i)
                cells << (row.Value(i).isNull() ? QStringLiteral("<NULL>") : row.Value(i).toString());
            rows << cells.join(u'|');
        }
        return rows;
    }
    static DatabaseRow Profile(const QString& address) {
        const auto rows = App().DBUserProfiles.Select(QStringLiteral("SELECT * FROM UserProfiles WHERE EMailAddress = ?"),
                                                      {address});
        return rows.isEmpty() ? DatabaseRow() : rows.first();
    }
    static bool Write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    int dialogs = 0;
    bool lastDialogSaves = false;
    QString lastFilter;
};
