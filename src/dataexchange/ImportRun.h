#pragma once
// One run of the import (thread "ThreadDataImport"): it samples the chosen file and
// detects its encoding, checks a record file against the record scheme, extracts the
// addresses (and the rest of each record line), compares them with the stored
// profiles ignoring letter case, and ends as up to date (AlreadyUpToDate), as a test run
// (TestRunFinished), or backs up the databases and writes every insert and update in one
// transaction (Finished).
// A failing statement or a cancellation during the writes rolls the transaction back,
// so the profiles are either all imported or exactly as before. The transaction's
// pages are written into the file every few hundred rows (the rollback journal keeps
// the old ones), so its commit is short too; a note of the import under way lets the
// next start log what an import cut off by a crash came to. The GUI thread does not
// wait for the disk: the transaction is an AsideSyncedTransaction kept whole (SetWhole),
// whose flushes of its pages into the file and whose commit a worker makes with the
// engine's own syncs while the steps rest; the note is written and synced by a worker
// too. The backup before the writes waits for the disk aside in the same way. A long line is read, checked and split in
// pieces, and a large record's fields are made ready for storing in pieces, one piece a unit
// of work.
#include "platform/EngineStatus.h"
#include "dataexchange/DataExchange.h"
#include "dataexchange/DataExchangeRequest.h"
#include "dataexchange/ImportScan.h"
#include "dataexchange/ImportSource.h"
#include "database/AsideSyncedTransaction.h"
#include "database/Database.h"
#include "platform/Localized.h"
#include "storage/PlannerStatistics.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <QVector>

#include <functional>
#include <memory>

class DatabaseBackupRun;

class ImportRun {
public:
    ImportRun(std::shared_ptr<DataExchangeProgress> progress, const QString& file, const ImportRequest& request);
    ~ImportRun();
    ImportRun(const ImportRun&) = delete;
    ImportRun& operator=(const ImportRun&) = delete;

    // A few milliseconds of work; false once the run has written its end code.
    [[nodiscard]] bool Step();
    // How long one step may work on, in milliseconds. At 0 a step does one piece of work
    // and one phase at the most, so a caller can see every phase between steps; above 0,
    // a step that took long is followed by one that does nothing (the window's turn).
    static inline qint64 StepBudgetMs = 8;
    // After this many written rows (or kFlushChars characters of them) the pages they
    // changed are written into the file, each time in a unit of work of its own.
    static inline int RowsPerFlush = 2000;
    // What a test run found (set when it ended with TestRunFinished), else null.
    std::shared_ptr<const FoundRecordList> Found() const { return m_handedOver; }
    // Whether the run's transaction is open: from its begin until its commit, which a worker
    // makes, is done (the connection's own flag already reads false while the worker commits).
    bool InTransaction() const { return m_transaction != nullptr; }
    // Whether any run's transaction is open (InTransaction): the profile list then leaves
    // the rows it writes to the list's read at the import's end.
    static bool AnyWriting();

    // The letter-case-blind form of an address under which the import compares it.
    static QString CompareKey(const QString& address);

    // The line of the report that names the lines of a UTF-8 file that are not UTF-8:
    // "● " and the text, the numbers of the first of them and, when there are more, how
    // many there are in all.
    ONDR_SAY_MEMBER(ImportRun, SayLinesNotUtf8, "Lines not in UTF-8, read as Latin-9 (ISO 8859-15) or Windows-1252:")
    ONDR_SAY_MEMBER(ImportRun, SayLinesInAll, "lines in all")

private:
    // Counts the run among those writing while its transaction is open.
    void CountWriting();
    bool m_countedWriting = false;
    enum class Phase { Sample, FormatCheck, Extract, AnyProfile, LoadStored, Compare, Decide, Backup, Insert, Update, Commit, Forget, Done };
    struct Stored {
        qint64 rowId;
        bool hasList;  // carries an entry whose label is the chosen list, in any state
    };
    struct Update {
        qsizetype found;
        qint64 rowId;  // the stored profile, which keeps its spelling
        bool addList;
    };

    bool Cancelled() const;
    // Ends the run with a code; text (when given) is its report.
    void End(EngineStatus status, const QString& text = QString());
    void EndWithDatabaseError(const QString& what);
    QString Summary(const QString& endLine) const;
    // The report's line of the lines that are not UTF-8, with its line end; empty when none is.
    QString LinesNotUtf8Line() const;
    void Add(const QString& address, const QString& value);
    void SetProgress();

    // One unit of each phase; each returns after a small piece of work.
    void DoSample();
    void DoFormatCheck();
    void DoExtract();
    void DoAnyProfile();
    void DoLoadStored();
    void DoCompare();
    void DoDecide();
    void DoBackup();
    void DoInsert();
    void DoUpdate();
    void DoCommit();
    void DoForget();
    // Makes the fields of a record's rest ready to be bound (m_fields), those of a large
    // rest in pieces, one piece a unit of work; true once they are ready.
    // Whether the update writes the fields of its line (the task replaces them and the
    // line gives some).
    bool ChangesFields(const Update& update) const;
    bool FieldsReady(const QString& rest);
    // Counts a written row towards the next flush of the transaction's pages.
    void Written(qsizetype chars);
    // Hands the note's writing to a worker thread; the steps wait until it has ended.
    void StartNote();
    // Takes the note's end once it has ended; false while it is written.
    bool NoteEnded();
    // Rolls the open transaction back; false when even that failed.
    bool RollBack();

    std::shared_ptr<DataExchangeProgress> m_progress;
    QString m_file;
    QString m_startTime;  // SQL date-time of the run's start, every date it stores
    QString m_head;       // first line of every result text
    ImportRequest m_request;
    QString m_list;  // the chosen list's label, empty for no subscription

    Phase m_phase = Phase::Sample;
    ImportSource::Detection m_detection;
    ImportLineReader m_reader;
    qint64 m_lineNumber = 0;
    // The lines of a UTF-8 file that are not UTF-8, as the extraction read them.
    qint64 m_linesNotUtf8 = 0;
    QList<qint64> m_firstLinesNotUtf8;
    qint64 m_extractedPieces = 0;
    bool m_xmlLines = false;  // smart detection reads an XML export
    // The pieces read so far of a record line that has not ended yet.
    ImportScan::RecordLineCheck m_lineCheck;
    ImportScan::RecordSplit m_lineSplit;

    FoundRecordList m_found;
    QHash<QString, qsizetype> m_foundIndex;  // compare key -> index in m_found
    QHash<QString, Stored> m_stored;         // compare key -> stored profile
    qint64 m_lastRowId = 0;
    qsizetype m_cursor = 0;
    QVector<qsizetype> m_new;
    QVector<Update> m_updates;
    qint64 m_handled = 0;
    qint64 m_modified = 0;
    std::unique_ptr<DatabaseBackupRun> m_backup;
    // The run's one transaction, from its begin until its commit is on the disk.
    std::unique_ptr<AsideSyncedTransaction> m_transaction;
    bool m_noted = false;  // the note of the import under way is written
    int m_unflushedRows = 0;
    qsizetype m_unflushedChars = 0;
    bool m_flushDue = false;
    bool m_committing = false;     // the transaction's ending has begun
    bool m_noteAsked = false;      // the note of the import under way is being written
    QFuture<bool> m_note;
    bool m_noteRunning = false;
    bool m_giveWay = false;  // the last step was long: the next one does nothing
    std::shared_ptr<const FoundRecordList> m_handedOver;
    // The writes' statements, prepared once: the two inserts, then the four updates.
    Database::KeptStatement m_kept[6];
    QList<QByteArray> m_fields;        // the fields of the record being written, as bound
    QList<QStringView> m_fieldViews;   // of a large rest, while its fields are made ready
    int m_fieldIndex = 0;              // the field being made ready
    // The profiles' recorded size, brought up to date aside before the stored ones are read.
    PlannerStatistics::Aside m_plannerStatistics;
    qsizetype m_fieldOffset = 0;       // and how far
    QByteArray m_newLists;       // a new profile's subscription, as bound
    QByteArray m_addedEntry;     // the entry an update adds
    QByteArray m_startTimeText;  // the run's date-time, as bound
};
