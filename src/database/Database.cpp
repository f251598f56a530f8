#include "database/Database.h"

#include <sqlite3.h>

#include "platform/CryptoLibrary.h"
#include "database/DatabaseFileHead.h"
#include "database/DatabaseBusyWait.h"
#include "platform/FileSync.h"
#include "codecs/TextOrder.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <utility>
#include <filesystem>

DatabaseRow::DatabaseRow(QStringList names, QVariantList values)
    : m_names(std::move(names)), m_values(std::move(values)) {}

QVariant DatabaseRow::Value(int column) const {
    return (column >= 0 && column < m_values.size()) ? m_values.at(column) : QVariant();
}

QVariant DatabaseRow::Value(const QString& column) const {
    return Value(int(m_names.indexOf(column)));
}

namespace {
// The profiles' table is written by its one module only (profilewrites/ProfileWrites,
// holding WatchedTableWrites): every connection refuses its other writes from its open on, in
// its own file and in one attached through Attach, whoever opened it and whether or not it
// watches the table's rows. A guard armed by the code that uses a connection would be missing
// on every connection whose opener forgot it (a worker's, a test's, a tool's).
const QByteArray kOneWriterTable = QByteArrayLiteral("UserProfiles");

// Whether table (a name as the engine gives it) is one a connection keeps to its one module:
// the profiles' table, or the table whose rows the connection reports.
bool KeptToOneModule(const char* table, const QByteArray& watched) {
    return sqlite3_stricmp(table, kOneWriterTable.constData()) == 0 ||
           (!watched.isEmpty() && sqlite3_stricmp(table, watched.constData()) == 0);
}

// Why a statement is refused for the table whose rows the connection reports one by one
// (DatabaseChangeMarks::WatchRows), empty for none: a REPLACE (REPLACE INTO, INSERT OR
// REPLACE INTO, UPDATE OR REPLACE) of that table deletes the rows it conflicts with
// unreported and uncounted, and rows held of the table would miss their going. Table
// names compare as the engine compares them, ignoring letter case; the schema does not
// matter.
QString ReplaceRefusal(const QString& sql, const QByteArray& watched) {
    if (!sql.contains(QLatin1String("replace"), Qt::CaseInsensitive)) return {};
    static const QRegularExpression clause(
        QStringLiteral(R"((?:\bREPLACE\s+INTO|\bOR\s+REPLACE\s+INTO|\bUPDATE\s+OR\s+REPLACE)\s+)"
                       R"((?:(?:"[^"]*"|\[[^\]]*\]|`[^`]*`|[A-Za-z_][A-Za-z0-9_$]*)\s*\.\s*)?)"
                       R"(("[^"]*"|\[[^\]]*\]|`[^`]*`|[A-Za-z_][A-Za-z0-9_$]*))"),
        QRegularExpression::CaseInsensitiveOption);
    for (auto it = clause.globalMatch(sql); it.hasNext();) {
        QString name = it.next().captured(1);
        if (name.size() >= 2 && !name.front().isLetterOrNumber() && name.front() != u'_') name = name.mid(1, name.size() - 2);
        const QByteArray table = name.toUtf8();
        if (!KeptToOneModule(table.constData(), watched)) continue;
        const bool profiles = sqlite3_stricmp(table.constData(), kOneWriterTable.constData()) == 0;
        return QStringLiteral("REPLACE refused on %1: the rows it replaces would not be reported")
            .arg(QString::fromUtf8(profiles ? kOneWriterTable : watched));
    }
    return {};
}

// The key under which a statement prepared while the watched table may be written is kept:
// apart from the same text prepared without that (no SQL text begins with this character).
const QChar kWatchedWritesKey = QChar(0x1);

// Every process with encrypted files keeps the crypto library to its very end, the test
// programs as much as the program: set while the process loads, before any first use.
[[maybe_unused]] const bool kCryptoKept = CryptoLibrary::KeepUntilProcessEnd();

// casefold(text): the text in its Unicode case-folded form, so that a search can ignore
// the letter case of every alphabet (lower() of the engine knows ASCII only). NULL stays NULL.
void CaseFold(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    const int size = sqlite3_value_bytes(arguments[0]);
    constexpr int kOnStack = 512;
    char onStack[kOnStack];
    if (size <= kOnStack && TextOrder::FoldAscii(text, size, onStack)) {
        // Most texts: folded on the stack and copied once by the engine, into memory of the
        // connection's own (a search folds every row's text, on several connections at once).
        sqlite3_result_text(context, onStack, size, SQLITE_TRANSIENT);
        return;
    }
    const QByteArray folded = TextOrder::FoldedUtf8(text, size);
    sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}
}  // namespace

Database::Database() = default;

Database::~Database() { Close(); }

void Database::SetError(int code, const QString& message) {
    m_errorCode = code;
    m_errorMessage = message;
}

bool Database::EngineInTransaction() const { return m_db && !sqlite3_get_autocommit(m_db); }

namespace {
std::atomic<Database::DamageWatch> g_damageWatch{nullptr};
}  // namespace

void Database::SetDamageWatch(DamageWatch watch) { g_damageWatch.store(watch); }

void Database::NoteFailedCall(int rc, bool inTransaction) {
    EngineFailure failure = EngineFailureOf(m_db, rc);
    if ((failure.code & 0xff) == SQLITE_CORRUPT)
        if (const DamageWatch watch = g_damageWatch.load()) watch(m_path, failure);
    // A write of the watched table outside its module: the engine's words name no table.
    if (!m_refusedWrite.isEmpty() && (rc & 0xff) == SQLITE_AUTH)
        failure.message += QStringLiteral(": ") + QString::fromUtf8(m_refusedWrite) +
                           QStringLiteral(" is written only through the module that writes it");
    m_refusedWrite.clear();
    SetError(failure);
    // The engine rolls a transaction back by itself after some failures (I/O, a full disk,
    // no memory) and goes on in autocommit: the owner's further statements would each be
    // a commit of their own. A worker's commit is the owner's ending, not such an end.
    if (inTransaction && m_db && sqlite3_get_autocommit(m_db) && !m_aside.Commits()) m_endedBy = failure;
}

bool Database::RefusedAfterEngineEnd() {
    if (!m_endedBy.Failed()) return false;
    SetError(m_endedBy);
    return true;
}

bool Database::Open(const QString& path, const QByteArray& key, bool create) {
    return OpenFile(path, key, DerivedKey(), create);
}

bool Database::OpenNew(const QString& path, const QByteArray& key, const QString& madeFor) {
    DerivedKey derived;
    if (!key.isEmpty() && !DerivedKeys::IsRawForm(key))
        derived = DerivedKeys::For(key, DerivedKeys::TakeNewFileSalt(madeFor));
    return OpenFile(path, key, derived, true);
}

bool Database::OpenDerived(const QString& path, const DerivedKey& key, bool create) {
    if (!key.IsValid()) {
        SetError(SQLITE_MISUSE, QStringLiteral("no key"));
        return false;
    }
    return OpenFile(path, QByteArray(), key, create);
}

QByteArray Database::AttachmentKey() const { return m_fileKey.IsValid() ? m_fileKey.RawForm() : m_key; }

int Database::ApplyKey(sqlite3* db, const QString& path, const QByteArray& key, const DerivedKey& derived) {
    m_fileKey = derived;
    if (!m_fileKey.IsValid() && !DerivedKeys::IsRawForm(key)) {
        // The salt is read through this connection's own descriptor of the file: one
        // opened beside it and closed would drop the locks of every other connection of
        // the process on the file. A file made anew gets a new salt, as the engine would
        // give it: the one chosen for it beforehand, whose key may be derived already.
        QByteArray salt = DatabaseFileHead::Read(db, DerivedKeys::kSaltSize);
        if (salt.isEmpty()) salt = DerivedKeys::TakeNewFileSalt(path);
        m_fileKey = DerivedKeys::For(key, salt);
    }
    if (!m_fileKey.IsValid()) return sqlite3_key(db, key.constData(), int(key.size()));
    QByteArray form = m_fileKey.RawForm();
    const int rc = sqlite3_key(db, form.constData(), int(form.size()));
    DerivedKeys::Wipe(form);
    return rc;
}

void Database::DropRefusedKey(const QByteArray& key) {
    // A key that does not open its file (a mistyped password) is not kept.
    if (m_errorCode == SQLITE_NOTADB && m_fileKey.IsValid() && !key.isEmpty())
        DerivedKeys::Forget(key, m_fileKey.salt);
    m_fileKey.Wipe();
}

namespace {
std::atomic<int> busyWaitMs{int(DatabaseBusyWait::kDefault.count())};
}  // namespace

void DatabaseBusyWait::Set(std::chrono::milliseconds wait) {
    busyWaitMs = int(std::clamp<std::chrono::milliseconds::rep>(wait.count(), 0, INT_MAX));
}

std::chrono::milliseconds DatabaseBusyWait::Get() { return std::chrono::milliseconds(busyWaitMs.load()); }

bool Database::Busy() const { return (m_errorCode & 0xff) == SQLITE_BUSY; }

Database::LockWaitOff::LockWaitOff(Database& db) : m_db(db), m_handle(db.m_db) {
    if (m_handle) sqlite3_busy_timeout(m_handle, 0);
}

Database::LockWaitOff::~LockWaitOff() {
    // A connection closed or opened anew meanwhile has its wait from its new open.
    if (m_handle && m_handle == m_db.m_db) sqlite3_busy_timeout(m_handle, m_db.m_lockWaitMs);
}

bool Database::OpenFile(const QString& path, const QByteArray& key, const DerivedKey& derived, bool create) {
    Close();
    ClearError();
    m_path = path;
    m_key = key;
    // The first read below would wait for a transaction of this thread that keeps the file.
    if (!Admit(FileGate::Meeting::Read)) return false;
    if (!create && !QFileInfo::exists(path)) {
        SetError(SQLITE_CANTOPEN, QStringLiteral("unable to open database file"));
        return false;
    }
    int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        SetError(db ? EngineFailureOf(db, rc) : EngineFailure{rc, QStringLiteral("out of memory")});
        if (db) sqlite3_close(db);
        return false;
    }
    // Set before the first read: that read rolls back a journal left by a write that was
    // cut off, or has to wait while another connection does so or writes.
    m_lockWaitMs = busyWaitMs.load();
    sqlite3_busy_timeout(db, m_lockWaitMs);
    if (!key.isEmpty() || derived.IsValid()) {
        rc = ApplyKey(db, path, key, derived);
        if (rc != SQLITE_OK) {
            SetError(EngineFailureOf(db, rc));
            sqlite3_close(db);
            return false;
        }
    }
    // SQLCipher accepts any key at open; the first read proves it.
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        SetError(EngineFailureOf(db, rc));
        sqlite3_close(db);
        DropRefusedKey(key);
        return false;
    }
    // Label membership tests rely on it: a connection without it would match labels
    // that differ in letter case.
    rc = sqlite3_exec(db, "PRAGMA case_sensitive_like=ON;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        SetError(EngineFailureOf(db, rc));
        sqlite3_close(db);
        return false;
    }
    rc = sqlite3_create_function_v2(db, "casefold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, CaseFold, nullptr,
                                    nullptr, nullptr);
    if (rc != SQLITE_OK) {
        SetError(EngineFailureOf(db, rc));
        sqlite3_close(db);
        return false;
    }
    // Read pages stay in memory (decrypted, up to 64 MiB a connection, taken only as pages
    // are read), so reading a list of 100,000 profiles again needs no second decryption
    // of the whole file. One connection per file keeps the cache valid between reads.
    sqlite3_exec(db, "PRAGMA cache_size=-65536;", nullptr, nullptr, nullptr);
    // From here on every statement the engine prepares is judged for the watched table.
    sqlite3_set_authorizer(db, &Database::Authorize, this);
    m_db = db;
    m_marks.Opened(db);
    return true;
}

void Database::FinalizeStatements() {
    for (const Statement& statement : std::as_const(m_statements)) sqlite3_finalize(statement.handle);
    m_statements.clear();
    for (sqlite3_stmt* handle : std::as_const(m_kept)) sqlite3_finalize(handle);
    m_kept.clear();
    ++m_keptGeneration;
}

Database::KeptStatement Database::Keep(const QString& sql) {
    ClearError();
    KeptStatement kept;
    if (!m_db) {
        SetError(SQLITE_MISUSE, QStringLiteral("database is not open"));
        return kept;
    }
    if (const QString refusal = ReplaceRefusal(sql, m_marks.m_watchedTable); !refusal.isEmpty()) {
        SetError(SQLITE_MISUSE, refusal);
        return kept;
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* handle = nullptr;
    const bool inTransaction = EngineInTransaction();
    const int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &handle, nullptr);
    if (rc != SQLITE_OK || !handle) {
        if (rc != SQLITE_OK) NoteFailedCall(rc, inTransaction);
        else SetError(SQLITE_MISUSE, QStringLiteral("not an SQL statement"));
        sqlite3_finalize(handle);
        return kept;
    }
    m_kept.append(handle);
    kept.m_owner = this;
    kept.m_handle = handle;
    kept.m_generation = m_keptGeneration;
    kept.m_writesWatchedTable = m_watchedTableWrites > 0;
    return kept;
}

Database::KeptStatement::~KeptStatement() { Release(); }

Database::KeptStatement::KeptStatement(KeptStatement&& other) noexcept
    : m_owner(std::exchange(other.m_owner, nullptr)),
      m_handle(std::exchange(other.m_handle, nullptr)),
      m_generation(other.m_generation) {}

Database::KeptStatement& Database::KeptStatement::operator=(KeptStatement&& other) noexcept {
    if (this != &other) {
        Release();
        m_owner = std::exchange(other.m_owner, nullptr);
        m_handle = std::exchange(other.m_handle, nullptr);
        m_generation = other.m_generation;
    }
    return *this;
}

void Database::KeptStatement::Release() {
    // A statement of an older generation was finalized with its connection's cache.
    if (IsValid()) {
        m_owner->m_kept.removeOne(m_handle);
        sqlite3_finalize(m_handle);
    }
    m_owner = nullptr;
    m_handle = nullptr;
}

bool Database::KeptStatement::IsValid() const {
    return m_owner && m_handle && m_owner->m_db && m_owner->m_keptGeneration == m_generation;
}

void Database::KeptStatement::Bind(int index, qint64 value) {
    if (IsValid()) sqlite3_bind_int64(m_handle, index, value);
}

void Database::KeptStatement::Bind(int index, const QByteArray& utf8Text) {
    if (IsValid()) sqlite3_bind_text(m_handle, index, utf8Text.constData(), int(utf8Text.size()), SQLITE_TRANSIENT);
}

void Database::KeptStatement::BindNull(int index) {
    if (IsValid()) sqlite3_bind_null(m_handle, index);
}

bool Database::KeptStatement::Run() {
    if (!IsValid()) {
        if (m_owner) m_owner->SetError(SQLITE_MISUSE, QStringLiteral("statement is no longer valid"));
        return false;
    }
    m_owner->ClearError();
    const bool writes = !sqlite3_stmt_readonly(m_handle);
    if (!m_owner->Admit(writes ? FileGate::Meeting::Write : FileGate::Meeting::Read) ||
        (writes && m_owner->RefusedAfterEngineEnd())) {
        sqlite3_clear_bindings(m_handle);
        return false;
    }
    const bool inTransaction = m_owner->EngineInTransaction();
    // The engine prepares the statement again when the schema changed (an attach): it is
    // judged as it was at its first preparing.
    std::optional<WatchedTableWrites> permitted;
    if (m_writesWatchedTable) permitted.emplace(*m_owner);
    int rc;
    do {
        rc = sqlite3_step(m_handle);
    } while (rc == SQLITE_ROW);
    permitted.reset();
    if (rc != SQLITE_DONE) m_owner->NoteFailedCall(rc, inTransaction);
    sqlite3_reset(m_handle);
    sqlite3_clear_bindings(m_handle);
    return rc == SQLITE_DONE;
}

void Database::Close() {
    // A transaction of this thread that keeps the file ends first (a gate never refuses a close).
    if (m_db) (void)Admit(FileGate::Meeting::Close);
    FinalizeStatements();
    m_attached.clear();
    m_attachedWatched.clear();
    m_copies.clear();
    m_endedBy = {};
    if (m_db) {
        sqlite3_close_v2(m_db);
        m_db = nullptr;
    }
    m_fileKey.Wipe();
}

bool Database::Rekey(const QByteArray& newKey) {
    ClearError();
    if (!m_db) {
        SetError(SQLITE_MISUSE, QStringLiteral("database is not open"));
        return false;
    }
    if (!Admit(FileGate::Meeting::Write)) return false;
    FinalizeStatements();
    // The file keeps its salt; the new key is derived over it.
    const DerivedKey derived = m_fileKey.IsValid() && !DerivedKeys::IsRawForm(newKey)
                                   ? DerivedKeys::For(newKey, m_fileKey.salt)
                                   : DerivedKey();
    QByteArray given = derived.IsValid() ? derived.RawForm() : newKey;
    int rc = sqlite3_rekey(m_db, given.constData(), int(given.size()));
    if (derived.IsValid()) DerivedKeys::Wipe(given);
    if (rc != SQLITE_OK) {
        SetError(EngineFailureOf(m_db, rc));
        return false;
    }
    m_key = newKey;
    m_fileKey = derived;
    // Prove the new key on a fresh connection to the same file.
    Database probe;
    if (!probe.Open(m_path, newKey)) {
        SetError(probe.ErrorCode(), probe.ErrorMessage());
        return false;
    }
    return true;
}

// Also used by the row-by-row reader (DatabaseRows.cpp).
void DatabaseBindValue(sqlite3_stmt* stmt, int index, const QVariant& value) {
    if (!value.isValid() || value.isNull()) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        sqlite3_bind_int64(stmt, index, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, index, value.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
}

bool Database::Prepare(const QString& sql, const QVariantList& params, Statement* statement) {
    ClearError();
    *statement = Statement();
    if (!m_db) {
        SetError(SQLITE_MISUSE, QStringLiteral("database is not open"));
        return false;
    }
    if (const QString refusal = ReplaceRefusal(sql, m_marks.m_watchedTable); !refusal.isEmpty()) {
        SetError(SQLITE_MISUSE, refusal);
        return false;
    }
    // A kept statement leaves the cache while it runs, so a nested use of the same text
    // prepares a statement of its own.
    const QString key = m_watchedTableWrites > 0 ? kWatchedWritesKey + sql : sql;
    if (const auto kept = m_statements.constFind(key); kept != m_statements.constEnd()) {
        *statement = kept.value();
        m_statements.erase(kept);
    } else {
        statement->key = key;
        const QByteArray text = sql.toUtf8();
        const bool inTransaction = EngineInTransaction();
        int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &statement->handle, nullptr);
        if (rc != SQLITE_OK) {
            NoteFailedCall(rc, inTransaction);
            sqlite3_finalize(statement->handle);
            *statement = Statement();
            return false;
        }
        if (!statement->handle) {  // only white space or a comment: nothing to run
            SetError(SQLITE_MISUSE, QStringLiteral("not an SQL statement"));
            return false;
        }
        RefreshColumns(*statement);
    }
    const bool writes = !sqlite3_stmt_readonly(statement->handle);
    if (!Admit(writes ? FileGate::Meeting::Write : FileGate::Meeting::Read) || (writes && RefusedAfterEngineEnd())) {
        const EngineFailure refusal = LastFailure();
        Release(*statement, false);
        *statement = Statement();
        SetError(refusal);
        return false;
    }
    const int expected = sqlite3_bind_parameter_count(statement->handle);
    if (expected != params.size()) {
        Release(*statement, false);
        *statement = Statement();
        SetError(SQLITE_RANGE, QStringLiteral("statement expects %1 parameters, %2 given")
                                   .arg(expected).arg(params.size()));
        return false;
    }
    for (int i = 0; i < params.size(); ++i) DatabaseBindValue(statement->handle, i + 1, params.at(i));
    return true;
}

void Database::RefreshColumns(Statement& statement) {
    const int count = sqlite3_column_count(statement.handle);
    bool same = count == statement.columnNames.size();
    for (int c = 0; same && c < count; ++c)
        same = qstrcmp(sqlite3_column_name(statement.handle, c), statement.columnNames.at(c)) == 0;
    if (same) return;
    statement.columns.clear();
    statement.columnNames.clear();
    for (int c = 0; c < count; ++c) {
        statement.columnNames << QByteArray(sqlite3_column_name(statement.handle, c));
        statement.columns << QString::fromUtf8(statement.columnNames.last());
    }
}

void Database::Release(Statement statement, bool failed) {
    if (!statement.handle) return;
    const QString sql = statement.key;
    // Reset ends the statement's read (or write) and clearing drops the bound values,
    // so nothing of this run is held until the next one.
    const int rc = sqlite3_reset(statement.handle);
    sqlite3_clear_bindings(statement.handle);
    if (failed || rc != SQLITE_OK || !m_db || m_statements.contains(sql)) {
        sqlite3_finalize(statement.handle);
        return;
    }
    if (m_statements.size() >= kStatementCacheSize) FinalizeStatements();
    m_statements.insert(sql, statement);
}

bool Database::Exec(const QString& sql) { return ExecText(sql, true, true); }

bool Database::ExecText(const QString& sql, bool refusable, bool gated) {
    ClearError();
    if (!m_db) {
        SetError(SQLITE_MISUSE, QStringLiteral("database is not open"));
        return false;
    }
    if (const QString refusal = ReplaceRefusal(sql, m_marks.m_watchedTable); !refusal.isEmpty()) {
        SetError(SQLITE_MISUSE, refusal);
        return false;
    }
    // Several statements, transaction control and settings: taken as a write.
    if (gated && !Admit(FileGate::Meeting::Write)) return false;
    if (refusable && RefusedAfterEngineEnd()) return false;
    const bool inTransaction = EngineInTransaction();
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        NoteFailedCall(rc, inTransaction);
        return false;
    }
    return true;
}

bool Database::Exec(const QString& sql, const QVariantList& params) {
    Statement statement;
    if (!Prepare(sql, params, &statement)) return false;
    const bool inTransaction = EngineInTransaction();
    int rc;
    do {
        rc = sqlite3_step(statement.handle);
    } while (rc == SQLITE_ROW);
    if (rc != SQLITE_DONE) {
        NoteFailedCall(rc, inTransaction);
        Release(statement, true);
        return false;
    }
    Release(statement, false);
    return true;
}

QVector<DatabaseRow> Database::Select(const QString& sql, const QVariantList& params, bool* ok) {
    QVector<DatabaseRow> rows;
    Statement statement;
    if (!Prepare(sql, params, &statement)) {
        if (ok) *ok = false;
        return rows;
    }
    sqlite3_stmt* stmt = statement.handle;
    const bool inTransaction = EngineInTransaction();
    int rc = sqlite3_step(stmt);
    // Only now are the names those of the statement as it runs.
    RefreshColumns(statement);
    const int columns = int(statement.columns.size());
    for (; rc == SQLITE_ROW; rc = sqlite3_step(stmt)) {
        QVariantList values;
        values.reserve(columns);
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: values << QVariant(qint64(sqlite3_column_int64(stmt, c))); break;
            case SQLITE_FLOAT: values << QVariant(sqlite3_column_double(stmt, c)); break;
            case SQLITE_BLOB:
                values << QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, c)),
                                              sqlite3_column_bytes(stmt, c)));
                break;
            case SQLITE_NULL: values << QVariant(); break;
            default:
                values << QVariant(QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)), sqlite3_column_bytes(stmt, c)));
            }
        }
        rows.append(DatabaseRow(statement.columns, values));
    }
    const bool fine = (rc == SQLITE_DONE);
    if (!fine) NoteFailedCall(rc, inTransaction);
    Release(statement, !fine);
    if (ok) *ok = fine;
    if (!fine) rows.clear();
    return rows;
}

QVariant Database::SelectValue(const QString& sql, const QVariantList& params, bool* ok) {
    const auto rows = Select(sql, params, ok);
    return rows.isEmpty() ? QVariant() : rows.first().Value(0);
}

bool Database::Begin() { return Exec(QStringLiteral("BEGIN IMMEDIATE TRANSACTION;")); }

bool Database::BeginRead() { return Exec(QStringLiteral("BEGIN DEFERRED TRANSACTION;")); }

void Database::EndRead() {
    if (!m_db) return;
    const EngineFailure last = LastFailure();
    // A commit refused or failed leaves the read to the rollback.
    if (!Commit()) (void)Rollback();
    SetError(last);
}

bool Database::Commit() {
    // On the connection of a gate's owner, a commit of another owner's transaction: it ends
    // first, or, when it cannot end now, the commit is refused.
    ClearError();
    const bool committed =
        Admit(FileGate::Meeting::Ending) && ExecText(QStringLiteral("COMMIT TRANSACTION;"), true, false);
    // The unit has ended either way: refused (the engine had ended it), or failed (the
    // engine rolled it back, or it stays open for a rollback), or committed.
    m_endedBy = {};
    return committed;
}

bool Database::Rollback() {
    if (!m_db) return true;
    // A transaction of another owner kept open on this connection is not this caller's to
    // undo: it ends first, or, when it cannot end now, it stays, and nothing of the caller's
    // is in it (the caller's writes were refused).
    if (!Admit(FileGate::Meeting::Ending)) return true;
    if (m_endedBy.Failed()) {
        // The engine rolled it back already; its failure stays the error that made the
        // caller roll back.
        SetError(std::exchange(m_endedBy, {}));
        return true;
    }
    if (sqlite3_get_autocommit(m_db)) return true;
    // Keep the error that made the caller roll back.
    const int code = m_errorCode;
    const QString message = m_errorMessage;
    const bool fine = ExecText(QStringLiteral("ROLLBACK TRANSACTION;"), true, false);
    if (fine && code) SetError(code, message);
    return fine;
}

bool Database::InTransaction() const {
    return m_db && (m_aside.Commits() || !sqlite3_get_autocommit(m_db) || m_endedBy.Failed());
}

bool Database::FlushCache() {
    ClearError();
    if (!m_db) {
        SetError(SQLITE_MISUSE, QStringLiteral("database is not open"));
        return false;
    }
    if (!Admit(FileGate::Meeting::Write) || RefusedAfterEngineEnd()) return false;
    const bool inTransaction = EngineInTransaction();
    const int rc = sqlite3_db_cacheflush(m_db);
    if (rc != SQLITE_OK) {
        NoteFailedCall(rc, inTransaction);
        return false;
    }
    return true;
}

qint64 Database::PagesWrittenToFiles() const {
    if (!m_db) return 0;
    int current = 0;
    int highest = 0;
    if (sqlite3_db_status(m_db, SQLITE_DBSTATUS_CACHE_WRITE, &current, &highest, 0) != SQLITE_OK) return -1;
    return current;
}

bool Database::SyncFile() {
    ClearError();
    if (!m_db) {
        SetError(SQLITE_MISUSE, QStringLiteral("database is not open"));
        return false;
    }
    // The written pages go on to the disk now, a few at a time, rather than all at
    // once in the commit's own sync.
    int rc = SQLITE_OK;
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK && file && file->pMethods)
        rc = file->pMethods->xSync(file, SQLITE_SYNC_NORMAL);
    if (rc != SQLITE_OK) {
        SetError(EngineFailureOf(nullptr, rc));
        return false;
    }
    return true;
}

qint64 Database::LastInsertRowId() const { return m_db ? sqlite3_last_insert_rowid(m_db) : 0; }

int Database::Changes() const { return m_db ? sqlite3_changes(m_db) : 0; }

bool Database::BackupTo(const QString& targetPath, const QByteArray& key,
                        const std::function<QString(Database& copy)>& check) {
    ClearError();
    if (!m_db) {
        SetError(SQLITE_MISUSE, QStringLiteral("database is not open"));
        return false;
    }
    // The copy is made beside the target; the target stays until the copy is complete.
    const QString copyPath = targetPath + QStringLiteral(".copying");
    const auto discard = [&copyPath] {
        QFile::remove(copyPath);
        QFile::remove(copyPath + QStringLiteral("-journal"));
    };
    discard();
    {
        Database target;
        if (!target.Open(copyPath, key.isEmpty() ? m_key : key, true)) {
            SetError(target.ErrorCode(), target.ErrorMessage());
            target.Close();
            discard();
            return false;
        }
        sqlite3_backup* backup = sqlite3_backup_init(target.m_db, "main", m_db, "main");
        if (!backup) {
            SetError(EngineFailureOf(target.m_db, sqlite3_errcode(target.m_db)));
            target.Close();
            discard();
            return false;
        }
        const int rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE) {
            SetError(rc, QString::fromUtf8(sqlite3_errstr(rc)));
            target.Close();
            discard();
            return false;
        }
        if (check) {
            const QString complaint = check(target);
            if (!complaint.isEmpty()) {
                SetError(SQLITE_CORRUPT, complaint);
                target.Close();
                discard();
                return false;
            }
        }
        target.Close();
    }
    // rename() replaces the target in one step.
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(copyPath).toStdString(), QFile::encodeName(targetPath).toStdString(),
                            error);
    if (error) {
        SetError(SQLITE_CANTOPEN, QString::fromStdString(error.message()));
        discard();
        return false;
    }
    return true;
}

QString EscapeLike(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_') out += u'\\';
        out += c;
    }
    return out;
}

bool Database::Admit(FileGate::Meeting meeting) {
    // What a gate's owner met on the way (its ending on a shared connection) is not this
    // statement's: the connection's error stays what it was (a rollback's caller's own).
    const EngineFailure before = LastFailure();
    const bool passes = FileGates::ClearWay(*this, meeting);
    SetError(passes ? before : EngineFailure{SQLITE_BUSY, QStringLiteral("database is locked")});
    return passes;
}

bool Database::ClearWay(bool writes) { return Admit(writes ? FileGate::Meeting::Write : FileGate::Meeting::Read); }


QStringList Database::CachedStatementTexts() const {
    QStringList texts;
    for (const QString& key : m_statements.keys()) texts << (key.startsWith(kWatchedWritesKey) ? key.mid(1) : key);
    return texts;
}

int Database::Authorize(void* self, int action, const char* table, const char* column, const char* schema,
                        const char*) {
    // The table the statement changes, and the file it lies in (an ALTER names the file
    // first); a rename or drop counts for the profiles' table only.
    const char* changed = table;
    const char* file = schema;
    bool rowsOnly = true;
    switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE: break;
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_TABLE: rowsOnly = false; break;
    case SQLITE_ALTER_TABLE:
        file = table;
        changed = column;
        rowsOnly = false;
        break;
    default: return SQLITE_OK;
    }
    auto* db = static_cast<Database*>(self);
    if (db->m_watchedTableWrites > 0 || !changed) return SQLITE_OK;
    const bool main = !file || qstrcmp(file, "main") == 0;
    const QString alias = main ? QString() : QString::fromUtf8(file);
    // A copy being made is no connection to a live file, nor is a temporary one (the engine's
    // own copy of a VACUUM, the temporary tables); a file attached by hand is one, and its
    // profiles' table is kept to the module as everywhere (its watched table is not known).
    if (!main && db->m_copies.contains(alias)) return SQLITE_OK;
    if (!main && !db->m_attached.contains(alias)) {
        const char* path = sqlite3_db_filename(db->m_db, file);
        if (!path || !*path) return SQLITE_OK;
    }
    const QByteArray watched = rowsOnly ? (main ? db->m_marks.m_watchedTable : db->m_attachedWatched.value(QByteArray(file)))
                                        : QByteArray();
    if (!KeptToOneModule(changed, watched)) return SQLITE_OK;
    db->m_refusedWrite = QByteArray(changed);
    return SQLITE_DENY;
}

bool Database::Attach(const Database& other, const QString& alias) {
    // The attach reads the other file's first page.
    if (!FileGates::ClearWayTo(other.DatabaseFile(), *this, FileGate::Meeting::Write)) {
        SetError(SQLITE_BUSY, QStringLiteral("database is locked"));
        return false;
    }
    if (!AttachFile(other.DatabaseFile(), other.AttachmentKey(), alias)) return false;
    m_attached.insert(alias, other.DatabaseFile());
    if (!other.m_marks.m_watchedTable.isEmpty()) m_attachedWatched.insert(alias.toUtf8(), other.m_marks.m_watchedTable);
    return true;
}

bool Database::AttachFile(const QString& file, const QByteArray& key, const QString& alias) {
    return Exec(QStringLiteral("ATTACH DATABASE ? AS %1 KEY ?").arg(alias), {file, key});
}

bool Database::AttachCopy(const QString& file, const QByteArray& key, const QString& alias) {
    // Only the copy's own new file: what holds pages already may be a live file.
    if (const QFileInfo target(file); target.exists() && target.size() > 0) {
        SetError(SQLITE_MISUSE, QStringLiteral("a copy is made only into a new or empty file"));
        return false;
    }
    if (!AttachFile(file, key, alias)) return false;
    m_copies.insert(alias);
    return true;
}

bool Database::Detach(const QString& alias) {
    m_attached.remove(alias);
    m_attachedWatched.remove(alias.toUtf8());
    m_copies.remove(alias);
    // Not a write of a unit: a file is let go also after the engine ended its transaction.
    // The error that made the caller let it go stays for the caller's log.
    const EngineFailure kept = LastFailure();
    if (!ExecText(QStringLiteral("DETACH DATABASE %1").arg(alias), false, true)) return false;
    SetError(kept);
    return true;
}
