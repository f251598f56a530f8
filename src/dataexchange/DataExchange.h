#pragma once
// The import and export of profiles: a headless engine whose ImportStep() and
// ExportStep() the threads "ThreadDataImport" and "ThreadDataExport" call between
// events (a few milliseconds of work a step). The starter hands it the task's file and
// request; its progress (DataExchangeProgress) carries the state, percentage and report
// out and the cancellation in.
#include "dataexchange/DataExchangeProgress.h"
#include "dataexchange/DataExchangeRequest.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class ImportRun;
class ExportRun;

// One address found in an import file and the rest of its record line (empty for
// smart detection), in the order of the file.
struct FoundRecord {
    QString address;
    QString value;
};
using FoundRecordList = QList<FoundRecord>;

class DataExchange : public QObject {
    Q_OBJECT
public:
    explicit DataExchange(QObject* parent = nullptr);
    ~DataExchange() override;

    // The current task's progress: made fresh by NewTask, null before the first task.
    std::shared_ptr<DataExchangeProgress> Progress;
    std::shared_ptr<const FoundRecordList> FoundData;    // ThreadDataExchangeCommunicationFoundData
    QString File;                                        // the file the import reads / the export writes
    // The file dialog ended without a file: the task was given up before it began, which
    // is no failure.
    bool NoFileChosen = false;

    // A new task: a fresh progress (Waiting), the file chosen (empty until then), no run
    // begun yet, no file given up. The starter calls it before it shows the file dialog.
    void NewTask();
    // The task's file and choices, once a file was chosen; the run takes them when its
    // thread takes its first step.
    void SetImport(const QString& file, const ImportRequest& request);
    void SetExport(const QString& file, const ExportRequest& request);

    // One step of the import or the export; true while more steps follow.
    bool ImportStep();
    bool ExportStep();

    // Whether the current task's thread has taken a step (so a thread that is no
    // longer running has ended this task's run).
    bool RunBegun() const { return m_runBegun; }

private:
    ImportRequest m_importRequest;
    ExportRequest m_exportRequest;
    std::unique_ptr<ImportRun> m_import;
    std::unique_ptr<ExportRun> m_export;
    bool m_runBegun = false;
};
