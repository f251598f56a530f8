#include "dataexchange/ImportRun.h"

#include "dataexchange/DataExchangeProgress.h"
#include "dataexchange/DataExchangeReport.h"
#include "dataexchange/ImportScan.h"
#include "dataexchange/UnfinishedImport.h"
#include "database/WorkerEnds.h"
#include "database/DatabaseRows.h"
#include "platform/DateTimes.h"
#include "profilewrites/ProfileWrites.h"
#include "settings/AppState.h"
#include "storage/DatabaseBackup.h"
#include "storage/MyLog.h"
#include "storage/PlannerStatistics.h"
#include "texts/SayThreads.h"
#include "values/ValueForms.h"

#include <QElapsedTimer>
#include <algorithm>
#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

namespace {
// The stored profiles are read this many at a time, each page one statement of the window's
// thread: 1,000 ran just over 50 ms of a processor on a loaded machine, their pages read
// from the file.
constexpr int kStoredPageRows = 400;
// A line is read and scanned at most this many characters at a time.
constexpr qsizetype kPieceChars = 32 * 1024;
// Written text after which the transaction's pages are written into the file, however
// few rows it came in.
constexpr qsizetype kFlushChars = 512 * 1024;
// A record's rest of more characters than this has its fields made ready to be stored in
// pieces of kEncodeChars characters, each piece a unit of work.
constexpr qsizetype kLargeRestChars = 8 * kPieceChars;
constexpr qsizetype kEncodeChars = 1024 * 1024;
// The fields a record line fills, Salutation .. CustomField6.
constexpr int kRecordFields = 9;
// A step that took this long is followed by one that gives way at once.
constexpr qint64 kLongStepMs = 30;
// The rest of a step whose worker has ended but whose end is still to be taken, and between
// tries of a look at a file that another connection holds.
constexpr int kAsideRestMs = 2;

// A long line of free text is cut only behind a character that no address holds (the
// apostrophe, which the scan removes, is no such place), so its pieces yield exactly the
// addresses of the whole line.
bool BetweenWords(QChar c) {
    return c == u' ' || c == u'\t' || c == u',' || c == u'|' || c == u'<' || c == u'>';
}

bool HasListEntry(const QString& lists, const QString& label) {
    for (QStringView entry : QStringView(lists).split(u'|'))
        if (!entry.isEmpty() && entry.left(entry.indexOf(u',')) == label) return true;
    return false;
}
}  // namespace

ImportRun::ImportRun(std::shared_ptr<DataExchangeProgress> progress, const QString& file, const ImportRequest& request)
    : m_progress(std::move(progress)),
      m_file(file),
      m_startTime(SqlDateTimeNow()),
      m_request(request),
      m_list(request.list.value_or(QString())) {}

ImportRun::~ImportRun() {
    if (m_noteRunning) m_note.waitForFinished();
    // A run torn down in the middle of its writes leaves the profiles as they were.
    const bool rolledBack = RollBack();
    CountWriting();
    if (!rolledBack) return;  // the note stays for the next start
    if (m_noted) UnfinishedImport::Forget();
}

namespace {
int& WritingRuns() {
    static int runs = 0;
    return runs;
}
}  // namespace

bool ImportRun::AnyWriting() { return WritingRuns() > 0; }

void ImportRun::CountWriting() {
    const bool writing = m_transaction != nullptr;
    if (writing == m_countedWriting) return;
    WritingRuns() += writing ? 1 : -1;
    m_countedWriting = writing;
}

bool ImportRun::RollBack() {
    if (!m_transaction) return true;
    // (After its worker has ended; a commit through by then leaves nothing to roll back.)
    m_transaction->Rollback();
    m_transaction.reset();
    return !App().DBUserProfiles.InTransaction();
}

QString ImportRun::CompareKey(const QString& address) {
    // Letter case of ASCII letters, as the database's own NOCASE comparisons elsewhere.
    QString key = address;
    for (QChar& c : key)
        if (c.unicode() >= u'A' && c.unicode() <= u'Z') c = QChar(c.unicode() + 32);
    return key;
}

bool ImportRun::Cancelled() const { return m_progress->cancellationRequested; }

void ImportRun::End(EngineStatus status, const QString& text) {
    if (m_noteRunning) {
        m_note.waitForFinished();
        m_noteRunning = false;
    }
    const bool settled = RollBack();
    // When even the rollback failed, the note stays for the next start to settle.
    if (m_noted && settled) UnfinishedImport::Forget();
    m_noted = false;
    m_backup.reset();
    m_reader.Close();
    DataExchangeState::End(*m_progress, status, text);
    m_phase = Phase::Done;
}

void ImportRun::EndWithDatabaseError(const QString& what) {
    // A transaction that failed names its own failure (a flush's, a commit's, or the one that
    // made the engine end it); otherwise the failed statement's.
    const QString failure = m_transaction && !m_transaction->Failure().isEmpty() ? m_transaction->Failure()
                                                                                : App().DBUserProfiles.ErrorMessage();
    MyLog::Write(QStringLiteral("Error"),
                 QStringLiteral("WMain.ThreadDataImport.Run: ") + what + QStringLiteral(": ") + failure);
    End(EngineStatus::DatabaseFailure);
}

QString ImportRun::Summary(const QString& endLine) const {
    const QString L = ValueForms::LineEnd();
    return m_head + L + L + SayThreads::InfoImportTotalAddresses() + u' ' + ShownCount(m_found.size()) + L +
           SayThreads::InfoImportNewProfiles() + u' ' + ShownCount(m_new.size()) + L +
           SayThreads::InfoImportModifiedProfiles() + u' ' + ShownCount(m_modified) + L + L + LinesNotUtf8Line() +
           QStringLiteral("✔ ") + endLine;
}

QString ImportRun::LinesNotUtf8Line() const {
    if (m_linesNotUtf8 == 0) return QString();
    QStringList numbers;
    for (const qint64 line : m_firstLinesNotUtf8) numbers << QString::number(line);
    QString text = QStringLiteral("● ") + SayLinesNotUtf8() + u' ' + numbers.join(QStringLiteral(", "));
    if (m_linesNotUtf8 > m_firstLinesNotUtf8.size())
        text += QStringLiteral(", … (") + ShownCount(m_linesNotUtf8) + u' ' + SayLinesInAll() + u')';
    return text + ValueForms::LineEnd();
}

void ImportRun::Add(const QString& address, const QString& value) {
    // The later line of an address wins, also when it is written in other letter case.
    const QString key = CompareKey(address);
    const auto it = m_foundIndex.constFind(key);
    if (it != m_foundIndex.constEnd()) {
        m_found[*it] = {address, value};
        return;
    }
    m_foundIndex.insert(key, m_found.size());
    m_found.append({address, value});
}

void ImportRun::SetProgress() {
    m_progress->percent = m_found.isEmpty() ? 0.0 : double(m_handled) * 100.0 / double(m_found.size());
}

bool ImportRun::Step() {
    // After a long piece of work (a backup file opened, a large row written) the next
    // call does nothing: the event loop calls a step again at once when it may, and this
    // lets the window's own timers run in between, so two long pieces never add up.
    if (m_giveWay) {
        m_giveWay = false;
        return true;
    }
    QElapsedTimer clock;
    clock.start();
    do {
        if (m_noteRunning && !NoteEnded()) {
            // Nothing to do but wait for the disk: the note's end wakes the next step.
            WorkerEnds::RestUntil(m_note);
            break;
        }
        // A flush or the commit: nothing to do but wait for the disk (a caller that takes
        // one piece of work a step waits for it in that step).
        if (m_transaction && StepBudgetMs <= 0) m_transaction->WaitAside();
        if (m_committing && WorkerEnds::RestWhileWaiting(m_transaction.get())) break;
        // A flush's end is taken here; one that failed (or the engine, ending the transaction
        // after a failed write) ends the run, which can bear no early end.
        if (m_transaction && !m_committing) {
            const AsideSyncedTransaction::Way way = m_transaction->ContinueWay(kAsideRestMs);
            if (way == AsideSyncedTransaction::Way::Rest) break;
            if (way != AsideSyncedTransaction::Way::Write) {
                EndWithDatabaseError(QStringLiteral("writing the profiles into the file failed"));
                break;
            }
        }
        // Once its commit has begun, the import is done: a late cancellation changes nothing.
        if (m_phase != Phase::Done && m_phase != Phase::Forget && !m_committing && Cancelled()) {
            End(EngineStatus::Cancelled);
            break;
        }
        if (m_flushDue) {
            // The engine syncs the journal, then puts the new pages into the file.
            m_flushDue = false;
            m_unflushedRows = 0;
            m_unflushedChars = 0;
            if (!m_transaction->Flush()) {
                EndWithDatabaseError(QStringLiteral("writing the profiles into the file failed"));
                break;
            }
            continue;
        }
        if (m_phase == Phase::LoadStored && m_plannerStatistics.Pending()) {
            m_plannerStatistics.Rest(kAsideRestMs);
            break;
        }
        switch (m_phase) {
        case Phase::Sample: DoSample(); break;
        case Phase::FormatCheck: DoFormatCheck(); break;
        case Phase::Extract: DoExtract(); break;
        case Phase::AnyProfile: DoAnyProfile(); break;
        case Phase::LoadStored: DoLoadStored(); break;
        case Phase::Compare: DoCompare(); break;
        case Phase::Decide: DoDecide(); break;
        case Phase::Backup: DoBackup(); break;
        case Phase::Insert: DoInsert(); break;
        case Phase::Update: DoUpdate(); break;
        case Phase::Commit: DoCommit(); break;
        case Phase::Forget: DoForget(); break;
        case Phase::Done: break;
        }
        // The backup gives way after each of its own steps.
        if (m_phase == Phase::Backup) break;
    } while (m_phase != Phase::Done && clock.elapsed() < StepBudgetMs);
    // A caller that takes one piece of work a step (budget 0) gets exactly that.
    m_giveWay = StepBudgetMs > 0 && m_phase != Phase::Done && clock.elapsed() >= kLongStepMs;
    CountWriting();
    return m_phase != Phase::Done;
}

void ImportRun::StartNote() {
    m_note = QtConcurrent::run([file = m_file, startTime = m_startTime, profiles = m_new.size() + m_updates.size()] {
        return UnfinishedImport::Record(file, startTime, profiles);
    });
    m_noteRunning = true;
}

bool ImportRun::NoteEnded() {
    // A caller that takes one piece of work a step waits for it in that step.
    if (StepBudgetMs == 0) m_note.waitForFinished();
    if (!m_note.isFinished()) return false;
    // Returns at once; it orders the worker's writes before the result is read.
    m_note.waitForFinished();
    m_noted = m_note.result();
    m_noteRunning = false;
    return true;
}

void ImportRun::DoSample() {
    m_head = DataExchangeReport::FileLine(SayThreads::InfoImportSourceFile(), m_file);
    const QString L = ValueForms::LineEnd();
    const QString readError = m_head + L + L + QStringLiteral("✘ ") + SayThreads::InfoImportFileReadError();
    QFile file(m_file);
    if (!file.open(QIODevice::ReadOnly)) return End(EngineStatus::FormatMismatch, readError);
    const QByteArray sample = file.read(ImportSource::kSampleBytes);
    if (file.error() != QFileDevice::NoError) return End(EngineStatus::FormatMismatch, readError);
    const bool wholeFile = file.atEnd();
    file.close();
    if (sample.isEmpty()) return End(EngineStatus::NoAddressFound, m_head + L + L + QStringLiteral("✘ ") + SayThreads::InfoImportNoDataFound());
    m_detection = ImportSource::Detect(sample, wholeFile);
    if (m_detection.encoding == ImportSource::Encoding::None)
        return End(EngineStatus::FormatMismatch, m_head + L + L + SayThreads::InfoImportInvalidFormat() + L + QStringLiteral("✘ ") +
                           SayThreads::InfoImportEncodingError());

    if (!m_reader.Open(m_file, m_detection)) return End(EngineStatus::FormatMismatch, readError);
    m_progress->percent = 0;
    m_progress->status = EngineStatus::CheckingFormat;
    m_lineNumber = 0;
    m_phase = ReadsRecords(m_request.task) ? Phase::FormatCheck : Phase::Extract;
    if (m_phase == Phase::Extract) m_progress->status = EngineStatus::Scanning;
}

void ImportRun::DoFormatCheck() {
    QString piece;
    bool lineEnds = false;
    if (!m_reader.ReadPiece(piece, lineEnds, kPieceChars)) {
        const QString L = ValueForms::LineEnd();
        if (m_reader.Failed())
            return End(EngineStatus::FormatMismatch, m_head + L + L + QStringLiteral("✘ ") + SayThreads::InfoImportFileReadError());
        // The whole file follows the scheme: read it again for the extraction.
        m_progress->status = EngineStatus::Scanning;
        if (!m_reader.Open(m_file, m_detection))
            return End(EngineStatus::FormatMismatch, m_head + L + L + QStringLiteral("✘ ") + SayThreads::InfoImportFileReadError());
        m_phase = Phase::Extract;
        return;
    }
    m_lineCheck.Add(piece);
    if (!lineEnds) return;
    ++m_lineNumber;
    const ImportScan::RecordLineCheck line = std::exchange(m_lineCheck, {});
    if (line.Passes()) return;
    const QString L = ValueForms::LineEnd();
    End(EngineStatus::FormatMismatch, m_head + L + L + QStringLiteral("✘ ") + SayThreads::InfoImportInvalidFormat() + L +
                SayThreads::InfoImportErrorLine() + u' ' + QString::number(m_lineNumber) + QStringLiteral(": \"") +
                line.Shown() + u'"');
}

void ImportRun::DoExtract() {
    QString piece;
    bool lineEnds = false;
    if (!m_reader.ReadPiece(piece, lineEnds, kPieceChars, ReadsRecords(m_request.task) ? nullptr : BetweenWords)) {
        const QString L = ValueForms::LineEnd();
        if (m_reader.Failed())
            return End(EngineStatus::FormatMismatch, m_head + L + L + QStringLiteral("✘ ") + SayThreads::InfoImportFileReadError());
        m_linesNotUtf8 = m_reader.LinesNotUtf8();
        m_firstLinesNotUtf8 = m_reader.FirstLinesNotUtf8();
        m_reader.Close();
        if (m_found.isEmpty()) return End(EngineStatus::NoAddressFound, m_head + L + L + QStringLiteral("✘ ") + SayThreads::InfoImportNoDataFound());
        m_phase = Phase::AnyProfile;
        return;
    }
    if (!ReadsRecords(m_request.task)) {
        // An XML export escapes what it holds; its addresses are searched as stored. The
        // first piece shows how the file begins, and no piece cuts a reference (which
        // holds no place to cut).
        if (m_extractedPieces++ == 0) m_xmlLines = ImportScan::IsXmlStart(piece);
        const QString text =
            ImportScan::WithoutApostrophes(m_xmlLines ? ImportScan::WithXmlReferencesResolved(piece) : piece);
        for (const QString& address : ImportScan::FindAddresses(text)) Add(address, QString());
    } else {
        m_lineSplit.Add(piece);
        if (!lineEnds) return;
        // The values are bound when they are stored, so apostrophes stay in them.
        QString address, rest;
        m_lineSplit.Take(address, rest);
        Add(address, rest);
    }
}

void ImportRun::DoAnyProfile() {
    // The index of the found addresses has done its work; released in parts.
    if (!m_foundIndex.isEmpty()) {
        auto it = m_foundIndex.begin();
        for (int i = 0; i < 10000 && it != m_foundIndex.end(); ++i) it = m_foundIndex.erase(it);
        return;
    }
    bool ok = false;
    const QVariant any = App().DBUserProfiles.SelectValue(QStringLiteral("SELECT 1 FROM UserProfiles LIMIT 1"), {}, &ok);
    if (!ok) return EndWithDatabaseError(QStringLiteral("reading the profiles failed"));
    if (!any.isValid()) {
        // No profile at all: every found address is new, and nothing is looked up.
        m_new.reserve(m_found.size());
        for (qsizetype i = 0; i < m_found.size(); ++i) m_new.append(i);
        m_phase = Phase::Decide;
        return;
    }
    m_progress->status = EngineStatus::Comparing;
    // Room for every stored profile at once: growing a large table step by step would
    // move it all in one piece of work now and then.
    const qint64 highest = App().DBUserProfiles.SelectValue(QStringLiteral("SELECT MAX(rowid) FROM UserProfiles"), {}, &ok).toLongLong();
    if (!ok) return EndWithDatabaseError(QStringLiteral("reading the profiles failed"));
    m_stored.reserve(qsizetype(qMin<qint64>(highest, 10'000'000)));
    // Each page goes on from its last key only while the planner knows the table's size;
    // that is written and synced aside, the pages waiting for it.
    m_plannerStatistics.Begin(App().DBUserProfiles);
    m_phase = Phase::LoadStored;
}

void ImportRun::DoLoadStored() {
    // The rows are taken as the engine hands them over, without a copy of each.
    qsizetype rows = 0;
    QString error;
    const bool ok = SelectEach(
        App().DBUserProfiles,
        QStringLiteral("SELECT rowid, EMailAddress, SubscribedLists FROM UserProfiles WHERE rowid > ? ORDER BY rowid LIMIT ") +
            QString::number(kStoredPageRows),
        {m_lastRowId},
        [&](const DatabaseCursor& row) {
            ++rows;
            m_lastRowId = row.Value(0).toLongLong();
            // Of two stored spellings of one address the older profile is the one updated.
            const QString key = CompareKey(row.Text(1));
            if (!m_stored.contains(key))
                m_stored.insert(key, {m_lastRowId, !m_list.isEmpty() && HasListEntry(row.Text(2), m_list)});
        },
        &error);
    if (!ok) {
        MyLog::Write(QStringLiteral("Error"), QStringLiteral("WMain.ThreadDataImport.Run: reading the profiles failed: ") + error);
        return End(EngineStatus::DatabaseFailure);
    }
    if (rows < kStoredPageRows) {
        m_cursor = 0;
        m_phase = Phase::Compare;
    }
}

void ImportRun::DoCompare() {
    if (m_cursor >= m_found.size()) {
        // Released in parts: freeing a large table at once would hold up the window.
        auto it = m_stored.begin();
        for (int i = 0; i < 10000 && it != m_stored.end(); ++i) it = m_stored.erase(it);
        if (m_stored.isEmpty()) m_phase = Phase::Decide;
        return;
    }
    const qsizetype i = m_cursor++;
    ++m_handled;
    const auto it = m_stored.constFind(CompareKey(m_found.at(i).address));
    if (it == m_stored.constEnd()) {
        m_new.append(i);
    } else if (UpdatesStored(m_request.task)) {
        m_updates.append({i, it->rowId, !m_list.isEmpty() && !it->hasList});
    }
    SetProgress();
}

void ImportRun::DoDecide() {
    if (m_new.isEmpty() && m_updates.isEmpty()) return End(EngineStatus::AlreadyUpToDate, Summary(SayThreads::InfoImportDatabaseAlreadyUpToDate()));
    if (m_request.testRun) {
        // What the run would change, counted as the run counts it.
        m_modified = std::count_if(m_updates.cbegin(), m_updates.cend(),
                                   [this](const Update& update) { return ChangesFields(update) || update.addList; });
        const QString text = Summary(SayThreads::InfoImportTestRun());
        m_handedOver = std::make_shared<const FoundRecordList>(m_found);
        return End(EngineStatus::TestRunFinished, text);
    }
    m_progress->status = EngineStatus::Importing;
    m_handled = 0;
    m_modified = 0;
    m_backup = std::make_unique<DatabaseBackupRun>(true);
    // Fewer pages a step than the backup's own default: the files grow with every import.
    m_backup->SetPagesPerStep(64);
    // The window goes on while the backup waits for the disk, as it does for the writes.
    m_backup->SetWaitsAside(true);
    m_phase = Phase::Backup;
}

void ImportRun::DoBackup() {
    // A backup that is switched off or fails does not stop the import. Its last step
    // (the settings saved) waits for the disk, and so does the note: each gets a step.
    if (m_backup) {
        if (!m_backup->Step()) m_backup.reset();
        return;
    }
    // Without the note the import is just as safe; only a crash would go unexplained.
    if (!m_noteAsked) {
        m_noteAsked = true;
        StartNote();
        return;
    }
    auto transaction = std::make_unique<AsideSyncedTransaction>(App().DBUserProfiles);
    transaction->SetWhole();
    if (!transaction->Begin()) return EndWithDatabaseError(QStringLiteral("BEGIN TRANSACTION failed"));
    m_transaction = std::move(transaction);
    m_cursor = 0;
    m_phase = Phase::Insert;
}

void ImportRun::DoInsert() {
    if (m_cursor >= m_new.size()) {
        m_cursor = 0;
        m_phase = Phase::Update;
        return;
    }
    const FoundRecord& record = m_found.at(m_new.at(m_cursor));
    const bool withFields = !record.value.isEmpty();
    if (withFields && !FieldsReady(record.value)) return;
    ++m_cursor;
    ++m_handled;
    // One statement per form, prepared once for the whole run, its values bound as they are.
    Database::KeptStatement& insert = m_kept[withFields ? 1 : 0];
    if (!insert.IsValid()) {
        insert = ProfileWrites::KeepImportInsert(App().DBUserProfiles, withFields);
        if (!insert.IsValid()) return EndWithDatabaseError(QStringLiteral("adding a profile failed"));
    }
    if (m_newLists.isNull()) {
        m_newLists = m_list.isEmpty() ? QByteArray("") : (m_list + QStringLiteral(",OK,") + m_startTime + u'|').toUtf8();
        m_startTimeText = m_startTime.toUtf8();
    }
    insert.Bind(1, record.address.toUtf8());
    insert.Bind(2, m_newLists);
    insert.Bind(3, m_request.language.toUtf8());
    insert.Bind(4, QByteArrayLiteral("OK"));
    insert.Bind(5, qint64(100));
    insert.Bind(6, m_startTimeText);
    insert.Bind(7, m_startTimeText);
    if (withFields) {
        int index = 8;
        for (const QByteArray& field : std::as_const(m_fields)) insert.Bind(index++, field);
    }
    bool added = false;
    {
        const AsideSyncedTransaction::OwnWrites own(*m_transaction);
        added = insert.Run();
    }
    m_fields.clear();
    if (!added) return EndWithDatabaseError(QStringLiteral("adding a profile failed"));
    Written(record.address.size() + record.value.size());
    SetProgress();
}

void ImportRun::DoUpdate() {
    if (m_cursor >= m_updates.size()) {
        m_phase = Phase::Commit;
        return;
    }
    const Update& update = m_updates.at(m_cursor);
    const FoundRecord& record = m_found.at(update.found);
    const bool replaceFields = ChangesFields(update);
    if (replaceFields && !FieldsReady(record.value)) return;
    ++m_cursor;
    ++m_handled;
    // The four forms (fields, list entry, both, neither), each prepared once for the run.
    Database::KeptStatement& change = m_kept[2 + (replaceFields ? 1 : 0) + (update.addList ? 2 : 0)];
    if (!change.IsValid()) {
        change = ProfileWrites::KeepImportUpdate(App().DBUserProfiles, replaceFields, update.addList);
        if (!change.IsValid()) return EndWithDatabaseError(QStringLiteral("updating a profile failed"));
    }
    if (m_addedEntry.isNull()) {
        m_addedEntry = (m_list + QStringLiteral(",OK,") + m_startTime + u'|').toUtf8();
        m_startTimeText = m_startTime.toUtf8();
    }
    int index = 1;
    if (replaceFields)
        for (const QByteArray& field : std::as_const(m_fields)) change.Bind(index++, field);
    if (update.addList) change.Bind(index++, m_addedEntry);
    change.Bind(index++, m_startTimeText);
    change.Bind(index, update.rowId);
    bool changed = false;
    {
        const AsideSyncedTransaction::OwnWrites own(*m_transaction);
        changed = change.Run();
    }
    m_fields.clear();
    if (!changed) return EndWithDatabaseError(QStringLiteral("updating a profile failed"));
    if (replaceFields || update.addList) ++m_modified;
    Written(replaceFields ? record.value.size() : 0);
    SetProgress();
}

bool ImportRun::ChangesFields(const Update& update) const {
    return m_request.task == ImportTask::UpdateAllFields && !m_found.at(update.found).value.isEmpty();
}

bool ImportRun::FieldsReady(const QString& rest) {
    if (rest.size() <= kLargeRestChars) {
        m_fields.clear();
        for (const QString& field : ImportScan::RecordFields(rest)) m_fields << field.toUtf8();
        return true;
    }
    if (m_fieldViews.isEmpty()) {
        // The fields as ImportScan::RecordFields takes them, without a copy.
        m_fieldViews = QStringView(rest).split(u'\t');
        m_fieldViews.resize(kRecordFields);
        m_fields = QList<QByteArray>(kRecordFields);
        m_fieldIndex = 0;
        m_fieldOffset = 0;
        return false;
    }
    while (m_fieldIndex < kRecordFields) {
        const QStringView field = m_fieldViews.at(m_fieldIndex);
        if (m_fieldOffset >= field.size()) {
            ++m_fieldIndex;
            m_fieldOffset = 0;
            continue;
        }
        // A piece never parts the two halves of a character (it converts as the whole would).
        qsizetype size = qMin(kEncodeChars, field.size() - m_fieldOffset);
        if (m_fieldOffset + size < field.size() && field.at(m_fieldOffset + size - 1).isHighSurrogate()) --size;
        m_fields[m_fieldIndex] += field.mid(m_fieldOffset, size).toUtf8();
        m_fieldOffset += size;
        return false;
    }
    m_fieldViews.clear();
    return true;
}

void ImportRun::Written(qsizetype chars) {
    ++m_unflushedRows;
    m_unflushedChars += chars;
    if (m_unflushedRows >= RowsPerFlush || m_unflushedChars >= kFlushChars) m_flushDue = true;
}

void ImportRun::DoCommit() {
    // The last pages are written first, so the commit itself has little left to do.
    if (m_unflushedRows > 0) {
        m_flushDue = true;
        return;
    }
    // The commit waits for the disk on a worker, the journal's removal included.
    m_committing = true;
    switch (m_transaction->EndStep()) {
    case AsideSyncedTransaction::State::Working: return;  // (the steps rest while its worker waits for the disk)
    case AsideSyncedTransaction::State::Committed:
        m_transaction.reset();
        m_phase = Phase::Forget;
        return;
    case AsideSyncedTransaction::State::Failed: break;
    }
    EndWithDatabaseError(QStringLiteral("writing the profiles into the file failed"));
}

void ImportRun::DoForget() {
    UnfinishedImport::Forget();
    m_noted = false;
    End(EngineStatus::Finished, Summary(SayThreads::InfoImportTaskCompleted()));
}
