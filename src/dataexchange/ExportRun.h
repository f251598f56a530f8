#pragma once
// One run of the export (thread "ThreadDataExport"): the profiles that match the
// chosen list (a whole entry in state OK), language and status, written in one of the
// layouts "Tab/CRLF", "CRLF/2CRLF" and "XML" (well-formed XML 1.0) through a QSaveFile, so an earlier file
// of the same name is replaced only by a complete export and stays as it was when
// nothing matched, the user cancelled or writing failed. The profiles are counted and
// read in pieces along the rowid, whatever the table's statistics say. The steps make the
// text; a worker thread writes it into the file a piece at a time and at the end commits
// it (its sync to the disk and its rename), while the steps wait for it whenever it is a
// piece behind: a write can wait for the disk for as long as the system makes it (a full
// page cache, memory short), and the window must not wait with it.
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
    enum class Phase { Open, Count, Write, Finish, Commit, Closing, Done };

    // Ends the run once no worker holds the file any more (at once, or in the next steps).
    void End(EngineStatus status, const QString& text = QString());
    void DoClose();
    void WriteFailed();
    // The next step comes once the worker's work has ended; this one does no more.
    void Rest(const QFuture<bool>& work);
    // Appends bytes to the text for the file.
    void Put(const QByteArray& bytes);
    // Takes the end of a piece's write; false when it failed (the run is ending then).
    bool TakeWrite();
    // False while the text waiting is a full piece and the worker is still at the one
    // before (or writing failed); a full piece is handed over when the worker is free.
    bool WriterKeepsUp();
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
    QByteArray m_text;       // made and not yet handed to the writer
    QFuture<bool> m_write;   // a piece being written by a worker thread
    bool m_writing = false;  // m_write not yet taken
    QFuture<bool> m_commit;  // the last piece's write and the file's commit on a worker thread
    EngineStatus m_endStatus = EngineStatus::Finished;  // what End was given, for DoClose
    QString m_endText;
    bool m_resting = false;  // the current step asked for a rest
    PlannerStatistics::Aside m_plannerStatistics;
};
