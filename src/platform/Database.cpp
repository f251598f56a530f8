#include "platform/Database.h"

#include <sqlite3.h>

#include "platform/CryptoLibrary.h"
#include "platform/DatabaseFileHead.h"
#include "platform/DatabaseBusyWait.h"
#include "platform/FileSync.h"
#include "platform/TextOrder.h"

#include <QFile>
#include <QFileInfo>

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

void Database::NoteFailedCall(int rc, bool inTransaction) {
    const EngineFailure failure = EngineFailureOf(m_db, rc);
    SetError(failure);
    // The engine rolls a transaction back by itself after some failures (I/O, a full disk,
    // no memory) and goes on in autocommit: the owner's further statements would each be
    // a commit of their own. A worker's commit is the owner's ending, not such an end.
    if (inTransaction && m_db && sqlite3_get_autocommit(m_db) && !m_committingAside->load()) m_endedBy = failure;
}

bool Database::RefusedAfterEngineEnd() {
    if (!m_endedBy.Failed()) return false;
    SetError(m_endedBy);
    return true;
}

qint64 Database::ChangesSinceOpen() const {
    return m_db ? qint64(sqlite3_total_changes(m_db)) - m_engineTableChanges : 0;
}

bool Database::ExecOnEngineTables(const QString& sql, const QVariantList& params) {
    const qint64 before = m_db ? qint64(sqlite3_total_changes(m_db)) : 0;
    const bool ok = Exec(sql, params);
    if (m_db) m_engineTableChanges += qint64(sqlite3_total_changes(m_db)) - before;
    return ok;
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
    ClearWay(false);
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
    m_db = db;
    m_engineTableChanges = 0;
    m_reported = 0;
    m_rollbacks = 0;
    m_acceptedVersions = 0;
    m_commitsAside = std::make_shared<std::atomic<int>>(0);  // a write aside of the former opening no longer counts
    m_rowChanges.clear();
    m_rowChangesOverflowed = false;
    sqlite3_update_hook(db, &Database::RowReported, this);
    sqlite3_rollback_hook(db, &Database::RolledBack, this);
    static std::atomic<quint32> opened{0};
    m_openSerial = ++opened;
    return true;
}

void Database::RowReported(void* self, int operation, const char* file, const char* table, long long rowid) {
    auto* db = static_cast<Database*>(self);
    const qint64 sequence = db->m_reported++;
    if (db->m_watchedTable.isEmpty() || std::strcmp(file, "main") != 0 || db->m_watchedTable != table) return;
    if (db->m_rowChanges.size() >= kRowChangesKept) {
        db->m_rowChangesOverflowed = true;
        return;
    }
    const RowChange::Kind kind = operation == SQLITE_INSERT   ? RowChange::Inserted
                                 : operation == SQLITE_DELETE ? RowChange::Deleted
                                                              : RowChange::Updated;
    db->m_rowChanges.append({sequence, qint64(rowid), kind});
    if (db->m_rowChanges.size() == 1 && db->m_rowsPending) db->m_rowsPending();
}

void Database::RolledBack(void* self) { ++static_cast<Database*>(self)->m_rollbacks; }

qint64 Database::DataVersion() {
    if (!m_db) return -1;
    // Read straight from the engine, so that the connection's last error stays its caller's.
    qint64 version = -1;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA data_version", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        version = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return version;
}

void Database::AcceptEngineTableCommits(qint64 versionBefore) {
    const qint64 now = DataVersion();
    if (versionBefore >= 0 && now > versionBefore) m_acceptedVersions += now - versionBefore;
}

Database::CommitsAside Database::BeginEngineTableCommitsAside(qint64* versionBefore) {
    const qint64 version = DataVersion();
    if (versionBefore) *versionBefore = version;
    CommitsAside aside;
    if (!m_db || version < 0) return aside;
    if (m_commitsAside->load() == 0) m_versionAside = version - m_acceptedVersions;
    ++*m_commitsAside;
    aside.m_open = m_commitsAside;
    return aside;
}

Database::ChangeMark Database::Mark() {
    ChangeMark mark;
    if (!m_db) return mark;
    const qint64 version = DataVersion();
    if (m_commitsAside->load() > 0) mark.dataVersion = m_versionAside;
    else if (version >= 0) mark.dataVersion = version - m_acceptedVersions;
    mark.opening = m_openSerial;
    mark.written = qint64(sqlite3_total_changes(m_db));
    mark.reported = m_reported;
    mark.rollbacks = m_rollbacks;
    return mark;
}

bool Database::OnlyReportedBetween(const ChangeMark& from, const ChangeMark& to) {
    return from.IsValid() && to.IsValid() && from.opening == to.opening && from.dataVersion == to.dataVersion &&
           from.rollbacks == to.rollbacks && to.written - from.written == to.reported - from.reported;
}

bool Database::ExecWithoutRowid(const QString& sql, const QVariantList& params) {
    const qint64 before = m_db ? qint64(sqlite3_total_changes(m_db)) : 0;
    const bool ok = Exec(sql, params);
    if (m_db) m_reported += qint64(sqlite3_total_changes(m_db)) - before;
    return ok;
}

void Database::WatchRows(const QString& table, std::function<void()> pending) {
    m_watchedTable = table.toUtf8();
    m_rowsPending = std::move(pending);
    m_rowChanges.clear();
    m_rowChangesOverflowed = false;
}

QVector<Database::RowChange> Database::TakeRowChanges(bool* overflowed) {
    if (overflowed) *overflowed = m_rowChangesOverflowed;
    m_rowChangesOverflowed = false;
    return std::exchange(m_rowChanges, {});
}

quint64 Database::ChangeStamp() const {
    if (!m_db) return 0;
    return (quint64(m_openSerial) << 32) | quint32(sqlite3_total_changes(m_db));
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
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* handle = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &handle, nullptr);
    if (rc != SQLITE_OK || !handle) {
        SetError(rc != SQLITE_OK ? EngineFailureOf(m_db, rc)
                                 : EngineFailure{SQLITE_MISUSE, QStringLiteral("not an SQL statement")});
        sqlite3_finalize(handle);
        return kept;
    }
    m_kept.append(handle);
    kept.m_owner = this;
    kept.m_handle = handle;
    kept.m_generation = m_keptGeneration;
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
    m_owner->ClearWay(writes);
    if (writes && m_owner->RefusedAfterEngineEnd()) {
        sqlite3_clear_bindings(m_handle);
        return false;
    }
    const bool inTransaction = m_owner->EngineInTransaction();
    int rc;
    do {
        rc = sqlite3_step(m_handle);
    } while (rc == SQLITE_ROW);
    if (rc != SQLITE_DONE) m_owner->NoteFailedCall(rc, inTransaction);
    sqlite3_reset(m_handle);
    sqlite3_clear_bindings(m_handle);
    return rc == SQLITE_DONE;
}

void Database::Close() {
    if (m_db) ClearWay(true);
    FinalizeStatements();
    m_attached.clear();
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
    ClearWay(true);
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
    // A kept statement leaves the cache while it runs, so a nested use of the same text
    // prepares a statement of its own.
    if (const auto kept = m_statements.constFind(sql); kept != m_statements.constEnd()) {
        *statement = kept.value();
        m_statements.erase(kept);
    } else {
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
    ClearWay(writes);
    if (writes && RefusedAfterEngineEnd()) {
        const EngineFailure refusal = LastFailure();
        Release(sql, *statement, false);
        *statement = Statement();
        SetError(refusal);
        return false;
    }
    const int expected = sqlite3_bind_parameter_count(statement->handle);
    if (expected != params.size()) {
        Release(sql, *statement, false);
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

void Database::Release(const QString& sql, Statement statement, bool failed) {
    if (!statement.handle) return;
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

bool Database::Exec(const QString& sql) { return ExecText(sql, true); }

bool Database::ExecText(const QString& sql, bool refusable) {
    ClearError();
    if (!m_db) {
        SetError(SQLITE_MISUSE, QStringLiteral("database is not open"));
        return false;
    }
    // Several statements, transaction control and settings: taken as a write.
    ClearWay(true);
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
        Release(sql, statement, true);
        return false;
    }
    Release(sql, statement, false);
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
    Release(sql, statement, !fine);
    if (ok) *ok = fine;
    if (!fine) rows.clear();
    return rows;
}

QVariant Database::SelectValue(const QString& sql, const QVariantList& params, bool* ok) {
    const auto rows = Select(sql, params, ok);
    return rows.isEmpty() ? QVariant() : rows.first().Value(0);
}

bool Database::Begin() { return Exec(QStringLiteral("BEGIN IMMEDIATE TRANSACTION;")); }

bool Database::Commit() {
    const bool committed = Exec(QStringLiteral("COMMIT TRANSACTION;"));
    // The unit has ended either way: refused (the engine had ended it), or failed (the
    // engine rolled it back, or it stays open for a rollback), or committed.
    m_endedBy = {};
    return committed;
}

bool Database::Rollback() {
    if (!m_db) return true;
    // A transaction of another owner kept open on this connection is not this caller's to undo.
    ClearWay(true);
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
    const bool fine = Exec(QStringLiteral("ROLLBACK TRANSACTION;"));
    if (fine && code) SetError(code, message);
    return fine;
}

bool Database::WorkerCommits() const { return m_committingAside->load(); }

bool Database::InTransaction() const {
    return m_db && (m_committingAside->load() || !sqlite3_get_autocommit(m_db) || m_endedBy.Failed());
}

bool Database::FlushCache() {
    ClearError();
    if (!m_db) {
        SetError(SQLITE_MISUSE, QStringLiteral("database is not open"));
        return false;
    }
    ClearWay(true);
    if (RefusedAfterEngineEnd()) return false;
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

namespace {
// The gates this thread opened. Plain storage, so that connections closed at the very end
// of the process still find it.
constexpr int kGates = 8;
thread_local Database::FileGate* t_gates[kGates] = {};
thread_local int t_gateCount = 0;

Database::FileGate* GateOf(const QString& file) {
    for (int i = 0; i < t_gateCount; ++i)
        if (t_gates[i]->GateFile() == file) return t_gates[i];
    return nullptr;
}
}  // namespace

Database::AsideWork Database::Aside(AsideKind kind) const {
    AsideWork work;
    work.m_kind = kind;
    work.m_outcome = std::make_shared<AsideWork::Outcome>();
    if (m_endedBy.Failed()) {
        // The engine ended the transaction: the work fails at once, with what ended it.
        work.m_outcome->code = m_endedBy.code;
        work.m_outcome->message = m_endedBy.message;
        return work;
    }
    work.m_db = m_db;
    work.m_inTransaction = EngineInTransaction();
    work.m_journal = m_path + QStringLiteral("-journal");
    if (kind == AsideKind::Commit) work.m_folder = QFileInfo(m_path).absolutePath();
    if (kind == AsideKind::Commit) work.m_committing = m_committingAside;
    return work;
}

bool Database::AsideWork::Run() const {
    if (!m_db || !m_outcome) return false;
    int rc = SQLITE_OK;
    char* message = nullptr;
    // The journal's content first, with the connection free (and, for a transaction whose
    // pages are all in the cache, with only the engine's reserved lock on the file, so
    // that other connections read on): the engine's own sync of the journal, at the start
    // of its flush or commit and with the connection held, then finds it on the disk. The
    // descriptor is the sync's own: the engine takes no lock on a journal, so closing it
    // drops none. A journal that is not there (none written yet) is left to the engine.
    if (!m_journal.isEmpty() && QFileInfo::exists(m_journal) && !FileSync::SyncFile(m_journal) &&
        QFileInfo::exists(m_journal)) {
        m_outcome->code = SQLITE_IOERR_FSYNC;
        m_outcome->message = QStringLiteral("the journal could not be written to the disk");
        return false;
    }
    // From here on the work is the engine's, unless the connection's thread called it off.
    int outside = int(Reach::Outside);
    if (!m_reach->compare_exchange_strong(outside, int(Reach::InEngine))) return true;
    if (m_kind == AsideKind::Flush) {
        // The pages go into the file (the engine syncs the journal first). Not synced here:
        // a sync per flush made an import of 200,000 lines take three times as long.
        rc = sqlite3_db_cacheflush(m_db);
    } else {
        if (m_committing) m_committing->store(true);
        // The commit holds the engine's mutex from its first write to its end, and every
        // statement of the window's thread on this connection waits for it meanwhile. The
        // pages go into the file first (the journal synced before, as the engine orders
        // it), then the file is synced outside the mutex, so that the commit's own sync
        // has only the file's first page left to wait for. The commit itself then syncs
        // the journal and the file in the engine's order, as ever.
        rc = sqlite3_db_cacheflush(m_db);
        sqlite3_file* file = nullptr;
        if (rc == SQLITE_OK && sqlite3_file_control(m_db, "main", SQLITE_FCNTL_FILE_POINTER, &file) == SQLITE_OK &&
            file && file->pMethods && (rc = file->pMethods->xSync(file, SQLITE_SYNC_NORMAL)) != SQLITE_OK)
            message = sqlite3_mprintf("disk I/O error");
        if (rc == SQLITE_OK) rc = sqlite3_exec(m_db, "COMMIT TRANSACTION;", nullptr, nullptr, &message);
        if (m_committing) m_committing->store(false);
        if (rc == SQLITE_OK) m_reach->store(int(Reach::Committed));
    }
    if (rc != SQLITE_OK) {
        const EngineFailure failure = EngineFailureOf(m_db, rc);
        m_outcome->code = failure.code;
        m_outcome->message = message ? QString::fromUtf8(message) : failure.message;
        sqlite3_free(message);
        return false;
    }
    if (!m_folder.isEmpty() && !FileSync::SyncFolder(m_folder)) {
        m_outcome->code = SQLITE_IOERR_DIR_FSYNC;
        m_outcome->message = QStringLiteral("the commit could not be written to the disk");
        return false;
    }
    return true;
}

bool Database::TakeAsideOutcome(const AsideWork& work) {
    if (!work.m_outcome || work.m_outcome->code == 0) return work.m_outcome != nullptr;
    const EngineFailure failure{work.m_outcome->code, work.m_outcome->message};
    SetError(failure);
    // A flush that failed in an open transaction may have made the engine end it (a
    // commit's failure ends its transaction anyway).
    if (work.m_kind == AsideKind::Flush && work.m_inTransaction && work.m_db == m_db && !EngineInTransaction())
        m_endedBy = failure;
    return false;
}

bool Database::OpenGate(FileGate* gate) {
    if (t_gateCount >= kGates) return false;
    t_gates[t_gateCount++] = gate;
    return true;
}

void Database::CloseGate(const FileGate* gate) {
    for (int i = 0; i < t_gateCount; ++i)
        if (t_gates[i] == gate) {
            t_gates[i] = t_gates[--t_gateCount];
            t_gates[t_gateCount] = nullptr;
            return;
        }
}

bool Database::GateOpen(const QString& file) { return GateOf(file) != nullptr; }

bool Database::GateYieldsByCommit(const QString& file) {
    const FileGate* gate = GateOf(file);
    return gate && gate->YieldsByCommit();
}

namespace {
// Asks the gate of file (if any, and not its owner's own statement) to finish.
bool MakeWay(const QString& file, const Database& connection, bool writes) {
    Database::FileGate* gate = GateOf(file);
    if (!gate || gate->OwnerWriting()) return false;
    // The owner's connection reads what its own transaction holds; another one reads what
    // was committed, unless the file holds the owner's pages.
    if (!writes && (&gate->GateOwner() == &connection || !gate->KeepsReadersOut())) return false;
    gate->Yield();
    Database::CloseGate(gate);
    return true;
}
}  // namespace

void Database::ClearWay(bool writes) {
    if (t_gateCount == 0) return;
    bool yielded = MakeWay(m_path, *this, writes);
    for (const QString& file : std::as_const(m_attached)) yielded = MakeWay(file, *this, writes) || yielded;
    // What the owner's ending said on a shared connection is not this statement's.
    if (yielded) ClearError();
}

bool Database::Attach(const Database& other, const QString& alias) {
    // The attach reads the other file's first page.
    if (t_gateCount > 0) (void)MakeWay(other.DatabaseFile(), *this, true);
    if (!Exec(QStringLiteral("ATTACH DATABASE ? AS %1 KEY ?").arg(alias), {other.DatabaseFile(), other.AttachmentKey()}))
        return false;
    m_attached.insert(alias, other.DatabaseFile());
    return true;
}

bool Database::Detach(const QString& alias) {
    m_attached.remove(alias);
    // Not a write of a unit: a file is let go also after the engine ended its transaction.
    // The error that made the caller let it go stays for the caller's log.
    const EngineFailure kept = LastFailure();
    if (!ExecText(QStringLiteral("DETACH DATABASE %1").arg(alias), false)) return false;
    SetError(kept);
    return true;
}
