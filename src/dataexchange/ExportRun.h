#pragma once
// One run of the export (thread "ThreadDataExport"): the profiles that match the
// chosen list (a whole entry in state OK), language and status, written in one of the
// layouts "Tab/CRLF", "CRLF/2CRLF" and "XML" (well-formed XML 1.0) through a QSaveFile, so an earlier file
// of the same name is replaced only by a complete export and stays as it was when
// nothing matched, the user cancelled or writing failed. The profiles are counted and
// read in pieces along the rowid, whatever the table's statistics say, and the file's
// commit (its sync to the disk and its rename) runs on a worker thread while the steps
// wait, so no step holds the window for long.
#include "dataexchange/DataExchangeProgress.h"
#include "dataexchange/DataExchangeRequest.h"
#include "platform/EngineStatus.h"
#include "storage/PlannerStatistics.h"

#include <QFuture>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class ExportRun {
public:
    ExportRun(std::shared_ptr<DataExchangeProgress> progress, const QString& file, const ExportRequest& request);
    ~ExportRun();
    ExportRun(const ExportRun&) = delete;
    ExportRun& operator=(const ExportRun&) = delete;

    // A few milliseconds of work; false once the run has written its end code.
    [[nodiscard]] bool Step();

    // The text of one profile (its ten values) in a layout, with the platform's line end.
    // In the line layouts a value that a spreadsheet would read as a formula gets a
    // leading apostrophe; in XML the values are escaped as element content.
    static QString ProfileText(ExportLayout layout, const QStringList& values);
    // What stands before the first and after the last profile: in XML the declaration
    // and the root element "Records" around the records; nothing in the line layouts.
    static QString FileHead(ExportLayout layout);
    static QString FileTail(ExportLayout layout);

private:
    enum class Phase { Open, Count, Write, Finish, Commit, Done };

    void End(EngineStatus status, const QString& text = QString());
    void WriteFailed();
    void DoOpen();
    void DoCount();
    void DoWrite();
    void DoFinish();
    void DoCommit();

    std::shared_ptr<DataExchangeProgress> m_progress;
    QString m_file;
    ExportRequest m_request;
    Phase m_phase = Phase::Open;
    std::unique_ptr<QSaveFile> m_target;
    QString m_where;            // the selection's conditions
    QVariantList m_parameters;  // their bound values
    qint64 m_count = 0;
    qint64 m_highestRowId = 0;  // the counting ends here
    qint64 m_countedRowId = 0;  // ... and has come this far
    qint64 m_written = 0;
    qint64 m_lastRowId = 0;
    QVector<QStringList> m_page;
    qsizetype m_pageIndex = 0;
    bool m_lastPage = false;
    QFuture<bool> m_commit;  // the file's commit on a worker thread
    PlannerStatistics::Aside m_plannerStatistics;
};
