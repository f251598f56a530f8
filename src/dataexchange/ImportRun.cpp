#include "dataexchange/ImportRun.h"

#include "dataexchange/DataExchangeProgress.h"
#include "dataexchange/DataExchangeReport.h"
#include "dataexchange/ImportScan.h"
#include "dataexchange/UnfinishedImport.h"
#include "platform/DateTimes.h"
#include "storage/DatabaseBackup.h"
#include "storage/MyLog.h"
#include "storage/PlannerStatistics.h"
#include "texts/SayThreads.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr int kStoredPageRows = 1000;
// A line is read and scanned at most this many characters at a time.
constexpr qsizetype kPieceChars = 32 * 1024;
// Written text after which the transaction's pages are written into the file, however
// few rows it came in.
constexpr qsizetype kFlushChars = 512 * 1024;
// A step that took this long is followed by one that gives way at once.
constexpr qint64 kLongStepMs = 30;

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

ImportRun::ImportRun(SharedDictionary communication, const QString& file, const ImportRequest& request)
    : m_communication(std::move(communication)),
      m_file(file),
      m_startTime(SqlDateTimeNow()),
      m_request(request),
      m_list(request.list.value_or(QString())) {}

ImportRun::~ImportRun() {
    // A run torn down in the middle of its writes leaves the profiles as they were.
    if (m_inTransaction && !App().DBUserProfiles.Rollback()) return;  // the note stays for the next start
    if (m_noted) UnfinishedImport::Forget();
}

QString ImportRun::CompareKey(const QString& address) {
    // Letter case of ASCII letters, as the database's own NOCASE comparisons elsewhere.
    QString key = address;
    for (QChar& c : key)
        if (c.unicode() >= u'A' && c.unicode() <= u'Z') c = QChar(c.unicode() + 32);
    return key;
}

bool ImportRun::Cancelled() const { return DataExchangeState::CancellationRequested(*m_communication); }

void ImportRun::End(EngineStatus status, const QString& text) {
    bool settled = true;
    if (m_inTransaction) {
        settled = App().DBUserProfiles.Rollback();
        m_inTransaction = false;
    }
    // When even the rollback failed, the note stays for the next start to settle.
    if (m_noted && settled) UnfinishedImport::Forget();
    m_noted = false;
    m_backup.reset();
    m_reader.Close();
    DataExchangeState::End(*m_communication, status, text);
    m_phase = Phase::Done;
}

void ImportRun::EndWithDatabaseError(const QString& what) {
    MyLog::Write(QStringLiteral("Error"), QStringLiteral("WMain.ThreadDataImport.Run: ") + what + QStringLiteral(": ") +
                                              App().DBUserProfiles.ErrorMessage());
    End(EngineStatus::DatabaseFailure);
}

QString ImportRun::Summary(const QString& endLine) const {
    const QString L = DataExchangeReport::LineEnd();
    return m_head + L + L + SayThreads::InfoImportTotalAddresses() + u' ' + QString::number(m_found.size()) + L +
           SayThreads::InfoImportNewProfiles() + u' ' + QString::number(m_new.size()) + L +
           SayThreads::InfoImportModifiedProfiles() + u' ' + QString::number(m_modified) + L + L +
           QStringLiteral("✔ ") + endLine;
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
    DataExchangeState::SetPercent(*m_communication,
                                  m_found.isEmpty() ? 0.0 : double(m_handled) * 100.0 / double(m_found.size()));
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
        // Once committed, the import is done: a late cancellation changes nothing.
        if (m_phase != Phase::Done && m_phase != Phase::Forget && Cancelled()) {
            End(EngineStatus::Cancelled);
            break;
        }
        if (m_flushDue) {
            m_flushDue = false;
            m_unflushedRows = 0;
            m_unflushedChars = 0;
            if (!App().DBUserProfiles.FlushCache()) {
                EndWithDatabaseError(QStringLiteral("writing the profiles into the file failed"));
                break;
            }
            m_syncDue = true;
            continue;
        }
        if (m_syncDue) {
            m_syncDue = false;
            if (!App().DBUserProfiles.SyncFile()) {
                EndWithDatabaseError(QStringLiteral("writing the profiles into the file failed"));
                break;
            }
            continue;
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
    return m_phase != Phase::Done;
}

void ImportRun::DoSample() {
    m_head = DataExchangeReport::FileLine(SayThreads::InfoImportSourceFile(), m_file);
    const QString L = DataExchangeReport::LineEnd();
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
    DataExchangeState::StartPercent(*m_communication);
    SetStatus(*m_communication, EngineStatus::CheckingFormat);
    m_lineNumber = 0;
    m_phase = ReadsRecords(m_request.task) ? Phase::FormatCheck : Phase::Extract;
    if (m_phase == Phase::Extract) SetStatus(*m_communication, EngineStatus::Scanning);
}

void ImportRun::DoFormatCheck() {
    QString piece;
    bool lineEnds = false;
    if (!m_reader.ReadPiece(piece, lineEnds, kPieceChars)) {
        const QString L = DataExchangeReport::LineEnd();
        if (m_reader.Failed())
            return End(EngineStatus::FormatMismatch, m_head + L + L + QStringLiteral("✘ ") + SayThreads::InfoImportFileReadError());
        // The whole file follows the scheme: read it again for the extraction.
        SetStatus(*m_communication, EngineStatus::Scanning);
        if (!m_reader.Open(m_file, m_detection))
            return End(EngineStatus::FormatMismatch, m_head + L + L + QStringLiteral("✘ ") + SayThreads::InfoImportFileReadError());
        m_phase = Phase::Extract;
        return;
    }
    m_line += piece;
    if (!lineEnds) return;
    ++m_lineNumber;
    const QString line = std::exchange(m_line, QString());
    if (ImportScan::IsRecordLine(line)) return;
    const QString L = DataExchangeReport::LineEnd();
    End(EngineStatus::FormatMismatch, m_head + L + L + QStringLiteral("✘ ") + SayThreads::InfoImportInvalidFormat() + L +
                SayThreads::InfoImportErrorLine() + u' ' + QString::number(m_lineNumber) + QStringLiteral(": \"") +
                ImportScan::ShownLine(line) + u'"');
}

void ImportRun::DoExtract() {
    QString piece;
    bool lineEnds = false;
    if (!m_reader.ReadPiece(piece, lineEnds, kPieceChars, ReadsRecords(m_request.task) ? nullptr : BetweenWords)) {
        const QString L = DataExchangeReport::LineEnd();
        if (m_reader.Failed())
            return End(EngineStatus::FormatMismatch, m_head + L + L + QStringLiteral("✘ ") + SayThreads::InfoImportFileReadError());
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
        m_line += piece;
        if (!lineEnds) return;
        // The values are bound when they are stored, so apostrophes stay in them.
        QString address, rest;
        ImportScan::SplitRecord(std::exchange(m_line, QString()), address, rest);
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
    SetStatus(*m_communication, EngineStatus::Comparing);
    // Room for every stored profile at once: growing a large table step by step would
    // move it all in one piece of work now and then.
    const qint64 highest = App().DBUserProfiles.SelectValue(QStringLiteral("SELECT MAX(rowid) FROM UserProfiles"), {}, &ok).toLongLong();
    if (!ok) return EndWithDatabaseError(QStringLiteral("reading the profiles failed"));
    m_stored.reserve(qsizetype(qMin<qint64>(highest, 10'000'000)));
    // Each page goes on from its last key only while the planner knows the table's size.
    PlannerStatistics::BringUpToDate(App().DBUserProfiles);
    m_phase = Phase::LoadStored;
}

void ImportRun::DoLoadStored() {
    bool ok = false;
    const QVector<DatabaseRow> rows = App().DBUserProfiles.Select(
        QStringLiteral("SELECT rowid, EMailAddress, SubscribedLists FROM UserProfiles WHERE rowid > ? ORDER BY rowid LIMIT ") +
            QString::number(kStoredPageRows),
        {m_lastRowId}, &ok);
    if (!ok) return EndWithDatabaseError(QStringLiteral("reading the profiles failed"));
    for (const DatabaseRow& row : rows) {
        m_lastRowId = row.Value(0).toLongLong();
        // Of two stored spellings of one address the older profile is the one updated.
        const QString key = CompareKey(row.Value(1).toString());
        if (!m_stored.contains(key))
            m_stored.insert(key, {m_lastRowId, !m_list.isEmpty() && HasListEntry(row.Value(2).toString(), m_list)});
    }
    if (rows.size() < kStoredPageRows) {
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
        const QString text = Summary(SayThreads::InfoImportTestRun());
        m_handedOver = std::make_shared<const FoundRecordList>(m_found);
        return End(EngineStatus::TestRunFinished, text);
    }
    SetStatus(*m_communication, EngineStatus::Importing);
    m_handled = 0;
    m_modified = 0;
    m_backup = std::make_unique<DatabaseBackupRun>(true);
    // Fewer pages a step than the backup's own default: the files grow with every import.
    m_backup->SetPagesPerStep(64);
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
    m_noted = UnfinishedImport::Record(m_file, m_startTime, m_new.size() + m_updates.size());
    if (!App().DBUserProfiles.Begin()) return EndWithDatabaseError(QStringLiteral("BEGIN TRANSACTION failed"));
    m_inTransaction = true;
    m_cursor = 0;
    m_phase = Phase::Insert;
}

void ImportRun::DoInsert() {
    if (m_cursor >= m_new.size()) {
        m_cursor = 0;
        m_phase = Phase::Update;
        return;
    }
    const FoundRecord& record = m_found.at(m_new.at(m_cursor++));
    ++m_handled;
    const QString lists = m_list.isEmpty() ? QString(QLatin1String("")) : m_list + QStringLiteral(",OK,") + m_startTime + u'|';
    QVariantList params{record.address, lists, m_request.language, QStringLiteral("OK"), 100, m_startTime, m_startTime};
    QString sql;
    if (record.value.isEmpty()) {
        sql = QStringLiteral("INSERT INTO UserProfiles (EMailAddress, SubscribedLists, Language, ProfileStatus, "
                             "ProfileQuality, AdditionDate, UpdateDate) VALUES (?, ?, ?, ?, ?, ?, ?)");
    } else {
        sql = QStringLiteral("INSERT INTO UserProfiles (EMailAddress, SubscribedLists, Language, ProfileStatus, "
                             "ProfileQuality, AdditionDate, UpdateDate, Salutation, FirstName, LastName, CustomField1, "
                             "CustomField2, CustomField3, CustomField4, CustomField5, CustomField6) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (const QString& field : ImportScan::RecordFields(record.value)) params << field;
    }
    if (!App().DBUserProfiles.Exec(sql, params)) return EndWithDatabaseError(QStringLiteral("adding a profile failed"));
    Written(record.address.size() + record.value.size());
    SetProgress();
}

void ImportRun::DoUpdate() {
    if (m_cursor >= m_updates.size()) {
        m_phase = Phase::Commit;
        return;
    }
    const Update& update = m_updates.at(m_cursor++);
    const FoundRecord& record = m_found.at(update.found);
    ++m_handled;
    const bool replaceFields = m_request.task == ImportTask::UpdateAllFields && !record.value.isEmpty();
    QString sql = QStringLiteral("UPDATE UserProfiles SET ");
    QVariantList params;
    if (replaceFields) {
        sql += QStringLiteral("Salutation = ?, FirstName = ?, LastName = ?, CustomField1 = ?, CustomField2 = ?, "
                              "CustomField3 = ?, CustomField4 = ?, CustomField5 = ?, CustomField6 = ?, ");
        for (const QString& field : ImportScan::RecordFields(record.value)) params << field;
    }
    if (update.addList) {
        sql += QStringLiteral("SubscribedLists = COALESCE(SubscribedLists, '') || ?, ");
        params << m_list + QStringLiteral(",OK,") + m_startTime + u'|';
    }
    sql += QStringLiteral("UpdateDate = ? WHERE rowid = ?");
    params << m_startTime << update.rowId;
    if (!App().DBUserProfiles.Exec(sql, params)) return EndWithDatabaseError(QStringLiteral("updating a profile failed"));
    if (replaceFields || update.addList) ++m_modified;
    Written(replaceFields ? record.value.size() : 0);
    SetProgress();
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
    if (!App().DBUserProfiles.Commit()) return EndWithDatabaseError(QStringLiteral("COMMIT failed"));
    m_inTransaction = false;
    m_phase = Phase::Forget;
}

void ImportRun::DoForget() {
    UnfinishedImport::Forget();
    m_noted = false;
    End(EngineStatus::Finished, Summary(SayThreads::InfoImportTaskCompleted()));
}
