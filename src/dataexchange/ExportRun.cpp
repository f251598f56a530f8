#include "dataexchange/ExportRun.h"

#include "dataexchange/DataExchangeChoices.h"
#include "dataexchange/DataExchangeProgress.h"
#include "dataexchange/DataExchangeReport.h"
#include "database/WorkerEnds.h"
#include "platform/OwnFiles.h"
#include "settings/AppState.h"
#include "storage/MyLog.h"
#include "storage/PlannerStatistics.h"
#include "texts/SayThreads.h"
#include "values/ValueForms.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

namespace {
constexpr qint64 kStepBudgetMs = 8;
constexpr int kPageRows = 500;
// The rowids counted, or looked through for a page, in one piece of work.
constexpr qint64 kCountRowIds = 2000;
// Between tries of the planner's figures while another connection holds the file.
constexpr int kLookRestMs = 2;
// The text handed to the writer at a time: the steps make the next piece while the worker
// writes one, so at most about two pieces are held.
constexpr qsizetype kPieceBytes = 256 * 1024;

const QStringList& Columns() {
    static const QStringList columns = {
        QStringLiteral("EMailAddress"), QStringLiteral("Salutation"),   QStringLiteral("FirstName"),
        QStringLiteral("LastName"),     QStringLiteral("CustomField1"), QStringLiteral("CustomField2"),
        QStringLiteral("CustomField3"), QStringLiteral("CustomField4"), QStringLiteral("CustomField5"),
        QStringLiteral("CustomField6")};
    return columns;
}

// A tab or line break inside a value would shift the fields or split the profile's lines.
QString OnOneLine(QString value) {
    for (QChar& c : value)
        if (c == u'\t' || c == u'\n' || c == u'\r') c = u' ';
    return value;
}

// A value as XML 1.0 element content: the markup characters escaped, a carriage return
// as a reference (a reader would turn a bare one into a line feed), and what XML 1.0
// cannot hold at all left out: control characters other than tab, line feed and carriage
// return, U+FFFE, U+FFFF and surrogates without their partner.
QString XmlEscaped(const QString& value) {
    QString out;
    out.reserve(value.size());
    const qsizetype n = value.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = value.at(i);
        const char16_t u = c.unicode();
        if (c.isHighSurrogate() && i + 1 < n && value.at(i + 1).isLowSurrogate()) {
            out += c;
            out += value.at(++i);
        } else if (c.isSurrogate() || (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r') || u == 0xFFFE ||
                   u == 0xFFFF) {
            continue;
        } else if (c == u'&') {
            out += QStringLiteral("&amp;");
        } else if (c == u'<') {
            out += QStringLiteral("&lt;");
        } else if (c == u'>') {
            out += QStringLiteral("&gt;");
        } else if (c == u'\r') {
            out += QStringLiteral("&#13;");
        } else {
            out += c;
        }
    }
    return out;
}

// A value that a spreadsheet would take for a formula (it begins with "=", "+", "-" or
// "@", also behind apostrophes) gets one apostrophe in front, so it shows as the text it
// is; the import takes exactly that apostrophe away again.
QString AsSpreadsheetText(const QString& value) {
    qsizetype i = 0;
    while (i < value.size() && value.at(i) == u'\'') ++i;
    if (i < value.size() && DataExchangeChoices::IsFormulaStart(value.at(i))) return u'\'' + value;
    return value;
}

void WriteLog(const QString& code) {
    MyLog::Write(QStringLiteral("Error"),
                 QStringLiteral("WMain.ThreadDataExport.Run: Serious error while writing export file... ") + code);
}
}  // namespace

ExportRun::ExportRun(std::shared_ptr<DataExchangeProgress> progress, const QString& file, const ExportRequest& request)
    : m_progress(std::move(progress)), m_file(file), m_request(request) {}

ExportRun::~ExportRun() {
    // The workers' write and commit need the file until they have ended.
    m_write.waitForFinished();
    m_commit.waitForFinished();
}

QString ExportRun::ProfileText(ExportLayout layout, const QStringList& values) {
    const QString L = ValueForms::LineEnd();
    QString text;
    if (layout == ExportLayout::Xml) {
        text = QStringLiteral("<Record>") + L;
        for (qsizetype i = 0; i < Columns().size(); ++i) {
            const QString& name = Columns().at(i);
            text += u'<' + name + u'>' + XmlEscaped(values.value(i)) + QStringLiteral("</") + name + u'>' + L;
        }
        text += QStringLiteral("</Record>") + L;
    } else if (layout == ExportLayout::Crlf2Crlf) {
        for (qsizetype i = 0; i < Columns().size(); ++i) text += AsSpreadsheetText(OnOneLine(values.value(i))) + L;
        text += L;
    } else {
        for (qsizetype i = 0; i < Columns().size(); ++i) {
            if (i > 0) text += u'\t';
            text += AsSpreadsheetText(OnOneLine(values.value(i)));
        }
        text += L;
    }
    return text;
}

QString ExportRun::FileHead(ExportLayout layout) {
    if (layout != ExportLayout::Xml) return QString();
    const QString L = ValueForms::LineEnd();
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + L + QStringLiteral("<Records>") + L;
}

QString ExportRun::FileTail(ExportLayout layout) {
    if (layout != ExportLayout::Xml) return QString();
    return QStringLiteral("</Records>") + ValueForms::LineEnd();
}

void ExportRun::End(EngineStatus status, const QString& text) {
    m_endStatus = status;
    m_endText = text;
    m_text.clear();
    m_phase = Phase::Closing;
    DoClose();
}

void ExportRun::DoClose() {
    // A piece still being written holds the file: the end waits for it in steps (a
    // cancellation while the disk is slow ends once that write has returned).
    if (m_writing && !m_write.isFinished()) return Rest(m_write);
    if (m_writing) {
        m_write.waitForFinished();  // returns at once; orders the worker's writes before what follows
        m_writing = false;
    }
    // Without a commit the target keeps what it held before (or stays absent).
    if (m_target) {
        m_target->cancelWriting();
        m_target.reset();
    }
    DataExchangeState::End(*m_progress, m_endStatus, m_endText);
    m_phase = Phase::Done;
}

void ExportRun::WriteFailed() {
    WriteLog(QString::number(m_target ? int(m_target->error()) : 0));
    End(EngineStatus::FileWriteFailure);
}

void ExportRun::Rest(const QFuture<bool>& work) {
    WorkerEnds::RestUntil(work);
    m_resting = true;
}

void ExportRun::Put(const QByteArray& bytes) { m_text += bytes; }

bool ExportRun::TakeWrite() {
    if (!m_writing || !m_write.isFinished()) return true;
    m_write.waitForFinished();  // returns at once; orders the worker's writes before the result is read
    m_writing = false;
    if (m_write.result()) return true;
    WriteFailed();
    return false;
}

bool ExportRun::WriterKeepsUp() {
    if (!TakeWrite()) return false;
    if (m_text.size() < kPieceBytes) return true;
    if (m_writing) return false;
    // The steps leave the file alone until the worker has written the piece.
    m_write = QtConcurrent::run([target = m_target.get(), piece = std::exchange(m_text, {})] {
        return target->write(piece) == piece.size() && target->flush();
    });
    m_writing = true;
    return true;
}

bool ExportRun::Step() {
    QElapsedTimer clock;
    clock.start();
    m_resting = false;
    do {
        if (m_phase == Phase::Closing) {
            DoClose();
            break;
        }
        if (m_phase == Phase::Commit) {
            DoCommit();
            break;
        }
        if (m_phase != Phase::Open && m_phase != Phase::Done &&
            m_progress->cancellationRequested) {
            End(EngineStatus::Cancelled);
            break;
        }
        if (m_phase == Phase::Write && m_plannerStatistics.Pending()) {
            m_plannerStatistics.Rest(kLookRestMs);
            m_resting = true;
            break;
        }
        // The writer a piece behind: the text waits, not the window.
        if ((m_phase == Phase::Write || m_phase == Phase::Finish) && !WriterKeepsUp()) {
            if (m_phase != Phase::Closing && m_phase != Phase::Done) Rest(m_write);
            break;
        }
        switch (m_phase) {
        case Phase::Open: DoOpen(); break;
        case Phase::Count: DoCount(); break;
        case Phase::Write: DoWrite(); break;
        case Phase::Finish: DoFinish(); break;
        case Phase::Commit:
        case Phase::Closing:
        case Phase::Done: break;
        }
    } while (m_phase != Phase::Done && !m_resting && clock.elapsed() < kStepBudgetMs);
    return m_phase != Phase::Done;
}

void ExportRun::DoOpen() {
    // A target among the program's own files is refused before anything is written, also
    // when no window asked for it: a text renamed over a data file loses all its records.
    if (OwnFiles::Contains(m_file)) {
        MyLog::Write(QStringLiteral("Error"), QStringLiteral("WMain.ThreadDataExport.Run: ") + OwnFiles::RefusalText(m_file));
        return End(EngineStatus::FileWriteFailure, QStringLiteral("✘ ") + SayThreads::InfoExportTargetRefused());
    }
    m_target = std::make_unique<QSaveFile>(m_file);
    if (!m_target->open(QIODevice::WriteOnly)) return WriteFailed();
    m_progress->status = EngineStatus::Exporting;

    QStringList conditions;
    if (!m_request.list) {
        conditions << QStringLiteral("SubscribedLists IS NOT NULL");
    } else {
        // A whole entry of the list, in state OK: "|<label>,OK," in the list with a "|" before it.
        conditions << QStringLiteral("instr('|' || SubscribedLists, ?) > 0");
        m_parameters << u'|' + *m_request.list + QStringLiteral(",OK,");
    }
    if (m_request.language) {
        conditions << QStringLiteral("Language = ?");
        m_parameters << *m_request.language;
    }
    const QString state = m_request.status == ExportProfileStatus::Active     ? QStringLiteral("OK")
                          : m_request.status == ExportProfileStatus::Disabled ? QStringLiteral("DISABLED")
                          : m_request.status == ExportProfileStatus::Blocked  ? QStringLiteral("BLOCKED")
                                                                              : QString();
    if (!state.isEmpty()) {
        conditions << QStringLiteral("ProfileStatus = ?");
        m_parameters << state;
    }
    m_where = conditions.join(QStringLiteral(" AND "));
    m_phase = Phase::Count;
}

void ExportRun::DoCount() {
    bool ok = false;
    if (m_highestRowId == 0) {
        m_highestRowId = App().DBUserProfiles.SelectValue(QStringLiteral("SELECT MAX(rowid) FROM UserProfiles"), {}, &ok).toLongLong();
        if (!ok) {
            MyLog::Write(QStringLiteral("Error"),
                         QStringLiteral("WMain.ThreadDataExport.Run: ") + App().DBUserProfiles.ErrorMessage());
            return End(EngineStatus::DatabaseFailure);
        }
    }
    if (m_countedRowId < m_highestRowId) {
        // One stretch of rowids a piece: the rowid leads the search, not an index.
        QVariantList parameters = m_parameters;
        const qint64 to = qMin(m_highestRowId, m_countedRowId + kCountRowIds);
        parameters << m_countedRowId << to;
        m_count += App().DBUserProfiles.SelectValue(QStringLiteral("SELECT COUNT(*) FROM UserProfiles NOT INDEXED WHERE ") +
                                                        m_where + QStringLiteral(" AND rowid > ? AND rowid <= ?"),
                                                    parameters, &ok)
                       .toLongLong();
        if (!ok) {
            MyLog::Write(QStringLiteral("Error"),
                         QStringLiteral("WMain.ThreadDataExport.Run: ") + App().DBUserProfiles.ErrorMessage());
            return End(EngineStatus::DatabaseFailure);
        }
        m_countedRowId = to;
        if (m_countedRowId < m_highestRowId) return;
    }
    // Nobody matches: no file is written, which is no success (the import's end when it
    // finds no address).
    if (m_count == 0) return End(EngineStatus::NoAddressFound, QStringLiteral("✘ ") + SayThreads::InfoExportNothingFound());
    Put(FileHead(m_request.layout).toUtf8());
    // Each page goes on from its last key only while the planner knows the table's size;
    // that is written and synced aside, the pages waiting for it.
    m_plannerStatistics.Begin(App().DBUserProfiles);
    m_phase = Phase::Write;
}

void ExportRun::DoWrite() {
    if (m_pageIndex >= m_page.size()) {
        if (m_lastPage) {
            m_phase = Phase::Finish;
            return;
        }
        bool ok = false;
        // A page comes from one stretch of rowids at most, as the count did: a selection
        // whose next profile lies far on is reached stretch by stretch, each a step,
        // instead of in one read over every profile in between.
        QVariantList parameters = m_parameters;
        const qint64 to = qMin(m_highestRowId, m_lastRowId + kCountRowIds);
        parameters << m_lastRowId << to;
        const QVector<DatabaseRow> rows = App().DBUserProfiles.Select(
            QStringLiteral("SELECT rowid, ") + Columns().join(QStringLiteral(", ")) +
                QStringLiteral(" FROM UserProfiles NOT INDEXED WHERE ") + m_where +
                QStringLiteral(" AND rowid > ? AND rowid <= ? ORDER BY rowid LIMIT ") + QString::number(kPageRows),
            parameters, &ok);
        if (!ok) {
            MyLog::Write(QStringLiteral("Error"),
                         QStringLiteral("WMain.ThreadDataExport.Run: ") + App().DBUserProfiles.ErrorMessage());
            return End(EngineStatus::DatabaseFailure);
        }
        m_page.clear();
        m_pageIndex = 0;
        for (const DatabaseRow& row : rows) {
            m_lastRowId = row.Value(0).toLongLong();
            QStringList values;
            for (int i = 1; i <= Columns().size(); ++i) values << row.Value(i).toString();
            m_page.append(values);
        }
        // A stretch read to its end goes on after it; the profiles counted end at the
        // highest rowid the count saw.
        if (rows.size() < kPageRows) m_lastRowId = to;
        m_lastPage = m_lastRowId >= m_highestRowId;
        return;
    }
    Put(ProfileText(m_request.layout, m_page.at(m_pageIndex++)).toUtf8());
    ++m_written;
    m_progress->percent = qMin(100.0, double(m_written) * 100.0 / double(qMax<qint64>(m_count, 1)));
}

void ExportRun::DoFinish() {
    // The last piece goes to the file with the commit, once the piece before is written.
    if (m_writing) return Rest(m_write);
    Put(FileTail(m_request.layout).toUtf8());
    // The steps leave the file alone until the worker has written and committed it.
    m_commit = QtConcurrent::run([target = m_target.get(), piece = std::exchange(m_text, {})] {
        return target->write(piece) == piece.size() && target->commit();
    });
    m_phase = Phase::Commit;
}

void ExportRun::DoCommit() {
    // A cancellation comes too late now: the file is complete.
    if (!m_commit.isFinished()) return Rest(m_commit);
    // Returns at once; it orders the worker's writes before the result is read.
    m_commit.waitForFinished();
    if (!m_commit.result()) return WriteFailed();
    m_target.reset();
    const QString L = ValueForms::LineEnd();
    End(EngineStatus::Finished, DataExchangeReport::FileLine(SayThreads::InfoExportTargetFile(), m_file) + L + L +
                SayThreads::InfoExportTotalProfiles() + u' ' + ShownCount(m_written) + L +
                SayThreads::InfoExportFormat() + u' ' + DataExchangeChoices::LayoutName(m_request.layout) + L + L + QStringLiteral("✔ ") +
                SayThreads::InfoExportTaskCompleted());
}
