#pragma once
// One SQLCipher connection: its file and key, statements with bound values, transactions,
// the engine's failures. Values from outside are always bound, never pasted into SQL text;
// the key is handed to the engine as bytes. Three concerns of the connection have their
// own files: what the engine's counters say of the file (DatabaseChangeMarks, Marks()),
// the work a worker does on the connection (AsideWork), and the gates of the files that a
// transaction kept across steps holds (FileGates), which every statement meets first.
#include "database/AsideWork.h"
#include "database/DatabaseChangeMarks.h"
#include "database/DerivedKeys.h"
#include "database/EngineFailure.h"
#include "database/FileGates.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

struct sqlite3;
struct sqlite3_stmt;

class DatabaseRow {
public:
    DatabaseRow() = default;
    DatabaseRow(QStringList names, QVariantList values);
    QVariant Value(int column) const;
    QVariant Value(const QString& column) const;
    QString Text(const QString& column) const { return Value(column).toString(); }
    qint64 Int(const QString& column) const { return Value(column).toLongLong(); }
    bool Has(const QString& column) const { return m_names.contains(column); }
    int Count() const { return int(m_values.size()); }
    const QStringList& Names() const { return m_names; }
private:
    QStringList m_names;
    QVariantList m_values;
};

class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Told of every failed call that met a damaged file (the engine's SQLITE_CORRUPT), on
    // the thread of the call, with the connection's file; it must return at once. Set once
    // by the program, before its connections open.
    using DamageWatch = void (*)(const QString& file, const EngineFailure& failure);
    static void SetDamageWatch(DamageWatch watch);

    // The file this connection belongs to (set before Connect).
    void SetDatabaseFile(const QString& path) { m_path = path; }
    QString DatabaseFile() const { return m_path; }
    void SetEncryptionKey(const QByteArray& key) { m_key = key; }
    // The key the connection was opened with (empty when it was opened with a derived key).
    const QByteArray& EncryptionKey() const { return m_key; }
    // The file's derived key while the connection is open (invalid when the key was
    // given in raw form or none was given). Never to be written, logged or shown.
    const DerivedKey& FileKey() const { return m_fileKey; }
    // What "ATTACH ... KEY ?" takes to attach this connection's file without deriving
    // its key again.
    QByteArray AttachmentKey() const;

    // Opens the file with the key and proves the key with a first read. A wrong key,
    // a file that is no database or a missing file (unless create) fails cleanly:
    // the connection is closed again and the error is kept. The key goes to the engine
    // derived (DerivedKeys: once per file and key in a process), never as the passphrase.
    bool Open(const QString& path, const QByteArray& key, bool create = false);
    // The same with the file's derived key; a file made anew gets the key's salt.
    bool OpenDerived(const QString& path, const DerivedKey& key, bool create = false);
    // Makes a new file at path (the name it is built under) for the file madeFor, which
    // it becomes: with the salt chosen for madeFor beforehand (DerivedKeys::NewFileSalt),
    // whose key may be derived ahead. path must hold no file (or an empty one).
    bool OpenNew(const QString& path, const QByteArray& key, const QString& madeFor);
    bool Connect(bool create = false) { return Open(m_path, m_key, create); }
    void Close();
    bool IsOpen() const { return m_db != nullptr; }

    // Changes the key of the open file (the salt stays); checked by reading back with the new key.
    bool Rekey(const QByteArray& newKey);

    // Runs statements without results (several may be separated by ";").
    [[nodiscard]] bool Exec(const QString& sql);
    // Runs one statement with bound parameters (positional "?" or ":name" in order).
    [[nodiscard]] bool Exec(const QString& sql, const QVariantList& params);
    // Runs one query and returns its rows; ok tells whether it ran.
    [[nodiscard]] QVector<DatabaseRow> Select(const QString& sql, const QVariantList& params = {}, bool* ok = nullptr);
    // First column of the first row, or an invalid variant.
    QVariant SelectValue(const QString& sql, const QVariantList& params = {}, bool* ok = nullptr);

    [[nodiscard]] bool Begin();
    // A transaction that the engine ended by itself is refused (with what ended it) and
    // counts as ended.
    [[nodiscard]] bool Commit();
    bool Rollback();
    // Whether a unit of statements is open on the connection: a transaction of the engine,
    // one a worker commits, or one the engine ended by itself whose owner has not yet
    // rolled it back (EngineEndedTransaction).
    bool InTransaction() const;
    // Whether the engine ended the open transaction by itself, undoing its writes, after a
    // call failed in it (as it does after an I/O error, a full disk, or lack of memory).
    // Its owner's unit then fails whole, and nothing of it may run outside a transaction:
    // until the owner rolls it back (Rollback), or has its commit refused, every write,
    // BEGIN and work aside on the connection is refused with the failure that ended it
    // (EndedBy), and InTransaction() stays true. Reads pass. A statement of this thread
    // that meets a gate of the file meets it first (FileGates), as ever.
    bool EngineEndedTransaction() const { return m_endedBy.Failed(); }
    const EngineFailure& EndedBy() const { return m_endedBy; }
    // Why a unit failed, for its owner's log: what made the engine end its transaction,
    // else the last call's failure.
    EngineFailure UnitFailure() const { return m_endedBy.Failed() ? m_endedBy : LastFailure(); }

    // Writes the pages changed so far by the open transaction into the file (the
    // rollback journal keeps the old ones), so that a long transaction spreads its
    // encryption and writing over its course instead of leaving it all to the commit.
    // The transaction stays open and all or nothing: a crash before the commit is
    // rolled back from the journal when the file is opened next.
    bool FlushCache();
    // How many pages this connection has written into its files (attached ones included)
    // since it was opened: a flush, a commit, or the engine making room in its cache in the
    // middle of a transaction. Unchanged since a transaction began: its pages are all still
    // in the cache, and the file holds only what was committed.
    qint64 PagesWrittenToFiles() const;
    // Waits until what was written into the file is on the disk, so that the commit's
    // own sync has little left. Kept apart from FlushCache: each waits for the disk on
    // its own, and a caller that works in short steps gives each a step.
    bool SyncFile();

    // ---- Change marks: what the engine's counters say of the file (DatabaseChangeMarks) ----
    using ChangeMark = DatabaseChangeMarks::Mark;
    using RowChange = DatabaseChangeMarks::RowChange;
    DatabaseChangeMarks& Marks() { return m_marks; }
    const DatabaseChangeMarks& Marks() const { return m_marks; }

    // ---- Work aside: a worker's flush or commit of the open transaction (AsideWork) ----
    // Whether a worker has the connection for a flush or a commit and is not yet through
    // with the engine: a statement of this connection's thread would wait for it there.
    // What can be put off (the profile list's catch-up) is, while this holds.
    bool WorkerHolds() const { return m_aside.Holds(); }
    // The file's version as the worker took the connection, while WorkerHolds().
    std::optional<qint64> VersionWhileWorkerHolds() const { return m_aside.HeldVersion(); }

    // Attaches another connection's file under alias (a fixed word of the caller, never
    // outside input), with that file's key bound; Detach undoes it (the connection's error
    // stays the one before, as after Rollback, for the caller's log).
    [[nodiscard]] bool Attach(const Database& other, const QString& alias);
    // Another connection's file as a change of several files attaches it.
    struct Attachment {
        QString alias;
        const Database* connection;
    };
    // Attaches under alias the file a copy is being made into (a backup's export of this
    // connection's file), with its key: the copy's tables are written there as the copy
    // fills them, past the profiles' guard. Only a new or empty file is attached so (else
    // false, nothing attached): a live file attached by hand stays guarded.
    [[nodiscard]] bool AttachCopy(const QString& file, const QByteArray& key, const QString& alias);
    bool Detach(const QString& alias);
    // The files attached now: alias -> file.
    const QHash<QString, QString>& AttachedFiles() const { return m_attached; }

    // ---- The profiles' table (and a watched one) is written by one module only ----
    // Held while profilewrites/ProfileWrites writes UserProfiles, or a table's own
    // module writes a table whose rows a connection reports (DatabaseChangeMarks::WatchRows).
    // Without it the engine's authorizer refuses such a write as it is prepared ("not
    // authorized"), whatever the statement's text, on every connection, in its own file and
    // every file it attaches, by hand too (a copy being made, AttachCopy, excepted);
    // UserProfiles is neither altered nor dropped without it. The
    // guard judges a statement only while preparing it, so statements prepared under it are
    // cached apart, and a kept one (Keep) keeps its verdict.
    class WatchedTableWrites {
    public:
        explicit WatchedTableWrites(Database& db) : m_db(db) { ++m_db.m_watchedTableWrites; }
        ~WatchedTableWrites() { --m_db.m_watchedTableWrites; }
        WatchedTableWrites(const WatchedTableWrites&) = delete;
        WatchedTableWrites& operator=(const WatchedTableWrites&) = delete;
    private:
        Database& m_db;
    };

    // ---- Gates (FileGates) ----
    // Has the gates of this connection's files met by a statement of this thread that
    // writes (or reads) them: false (the connection's error "database is locked") when one
    // refuses it. Every statement of the connection does so itself; for a caller that runs
    // one of its own on Handle() or needs a gate's owner done first.
    [[nodiscard]] bool ClearWay(bool writes);

    qint64 LastInsertRowId() const;
    int Changes() const;

    // The last call's failure: the extended code and the engine's text for it, as the call
    // failed (0 and empty after a call that succeeded).
    int ErrorCode() const { return m_errorCode; }
    QString ErrorMessage() const { return m_errorMessage; }
    EngineFailure LastFailure() const { return {m_errorCode, m_errorMessage}; }
    bool Error() const { return m_errorCode != 0; }
    // For a caller that runs a statement of its own on Handle(): makes the failed call
    // (its result rc) the connection's error, and notes whether the engine ended the
    // transaction with it (inTransaction: whether one was open as the call began).
    void NoteFailedCall(int rc, bool inTransaction);
    // Whether the engine holds a transaction open on the connection now (none of a
    // worker's commit nor one the engine ended counts).
    bool EngineInTransaction() const;
    // Whether the last statement failed because another connection or process held the file.
    bool Busy() const;

    // While it lives, a statement of the connection that meets a lock of another connection
    // or process fails at once (Busy()) instead of waiting for the lock; the connection's
    // own wait holds again afterwards. For a thread that must not wait and tries again later.
    class LockWaitOff {
    public:
        explicit LockWaitOff(Database& db);
        ~LockWaitOff();
        LockWaitOff(const LockWaitOff&) = delete;
        LockWaitOff& operator=(const LockWaitOff&) = delete;
    private:
        Database& m_db;
        sqlite3* m_handle;
    };

    // Copies the whole open database into another file with the backup API; the copy
    // is encrypted with the given key (the connection's own when empty). The copy is
    // made in a file of its own and replaces the target only when it is complete and,
    // when a check is given, the check (run on the open copy) returns no complaint; a
    // failed copy leaves the target as it was.
    bool BackupTo(const QString& targetPath, const QByteArray& key = {},
                  const std::function<QString(Database& copy)>& check = {});

    sqlite3* Handle() const { return m_db; }

    // A statement of a hot path (a write per sent message, a loop of inserts), prepared
    // once and held by the caller: its values are bound by position straight from the
    // caller's types, without the text lookup and value conversions of Exec. Run() steps
    // it to its end, then resets it and drops its values. It is finalized when the object
    // goes, and turns invalid when its connection closes, is opened anew or changes its
    // key; the caller then asks Keep() again. It must not outlive its connection object.
    class KeptStatement {
    public:
        KeptStatement() = default;
        ~KeptStatement();
        KeptStatement(KeptStatement&& other) noexcept;
        KeptStatement& operator=(KeptStatement&& other) noexcept;
        KeptStatement(const KeptStatement&) = delete;
        KeptStatement& operator=(const KeptStatement&) = delete;

        bool IsValid() const;
        void Bind(int index, qint64 value);
        void Bind(int index, const QByteArray& utf8Text);
        void BindNull(int index);
        // False (with the connection's error) when the statement failed.
        bool Run();

    private:
        friend class Database;
        friend class AsideSyncedTransaction;  // has a worker step a read (ReadAside)
        void Release();
        Database* m_owner = nullptr;
        sqlite3_stmt* m_handle = nullptr;
        quint64 m_generation = 0;
        bool m_writesWatchedTable = false;  // prepared under WatchedTableWrites
    };
    // Prepares the statement for the caller to keep; invalid (with the error) on failure.
    KeptStatement Keep(const QString& sql);

    // Statements with bound parameters are kept prepared for the next run of the same
    // SQL text (reset and cleared between uses); at most this many are kept.
    static constexpr int kStatementCacheSize = 64;
    int CachedStatementCount() const { return int(m_statements.size()); }
    // The SQL texts of the statements kept prepared now (to ask for their plans).
    QStringList CachedStatementTexts() const;

private:
    struct Statement {
        QString key;  // its place among the kept ones (the text, apart under WatchedTableWrites)
        sqlite3_stmt* handle = nullptr;
        QStringList columns;           // names of the result columns
        QList<QByteArray> columnNames; // the same as the engine gives them
    };
    // Reads the column names again when the engine prepared the statement anew for a
    // changed schema (a kept "SELECT *" may then have other columns).
    static void RefreshColumns(Statement& statement);
    bool OpenFile(const QString& path, const QByteArray& key, const DerivedKey& derived, bool create);
    // Hands the key to the engine in raw form; the derived key is kept in m_fileKey.
    int ApplyKey(sqlite3* db, const QString& path, const QByteArray& key, const DerivedKey& derived);
    void DropRefusedKey(const QByteArray& key);
    bool Prepare(const QString& sql, const QVariantList& params, Statement* statement);
    // Resets a statement after use and keeps it for the next run (finalizes it when it failed).
    void Release(Statement statement, bool failed);
    void FinalizeStatements();
    void SetError(int code, const QString& message);
    void SetError(const EngineFailure& failure) { SetError(failure.code, failure.message); }
    void ClearError() { m_errorCode = 0; m_errorMessage.clear(); }
    // True (with what ended it as the error) while a transaction that the engine ended
    // keeps the connection's writes out.
    bool RefusedAfterEngineEnd();
    // Runs statements without results; refusable: refused while EngineEndedTransaction();
    // gated: the statements meet the gates as a write (a commit or rollback has met them as
    // what it is already).
    bool ExecText(const QString& sql, bool refusable, bool gated);

    // The ATTACH of a file with its key under alias (Attach, AttachCopy).
    bool AttachFile(const QString& file, const QByteArray& key, const QString& alias);
    // Has the gates met (FileGates::ClearWay): false (with the refusal as the error) when refused.
    bool Admit(FileGate::Meeting meeting);
    // The engine's authorizer (sqlite3_set_authorizer): refuses a write of the profiles' table
    // or the watched one outside WatchedTableWrites, and an ALTER or DROP of the profiles' table.
    static int Authorize(void* self, int action, const char* table, const char* column, const char* schema,
                         const char* trigger);

    friend class AsideWork;
    friend class ReadGuard;
    // BEGIN DEFERRED; and the read's end, keeping the last call's error (ReadGuard).
    bool BeginRead();
    void EndRead();

    sqlite3* m_db = nullptr;
    int m_lockWaitMs = 0;  // how long a statement waits for a lock (DatabaseBusyWait, as at the open)
    DatabaseChangeMarks m_marks{*this};
    // The work a worker does on the connection: whether it holds it, and whether it commits
    // (the engine marks the connection as outside a transaction when a commit begins,
    // before its pages are on the disk).
    ConnectionAside m_aside;
    QString m_path;
    QByteArray m_key;
    DerivedKey m_fileKey;
    int m_errorCode = 0;
    QString m_errorMessage;
    EngineFailure m_endedBy;  // what made the engine end the open transaction by itself
    QHash<QString, Statement> m_statements;
    // The statements handed out by Keep() and still held; finalized with the cache,
    // which makes every KeptStatement of an older generation invalid.
    QList<sqlite3_stmt*> m_kept;
    quint64 m_keptGeneration = 1;
    QHash<QString, QString> m_attached;  // alias -> file
    // The watched tables of files attached here: alias -> the table their connection watches.
    QHash<QByteArray, QByteArray> m_attachedWatched;
    QSet<QString> m_copies;  // the aliases of copies being made (AttachCopy)
    int m_watchedTableWrites = 0;  // WatchedTableWrites alive
    QByteArray m_refusedWrite;     // the watched table of a write the authorizer just refused
};

// Escapes % and _ (and the escape character itself) for a LIKE pattern with ESCAPE '\'.
QString EscapeLike(const QString& text);

// A plain transaction of one go on a connection (no worker, no gate: a small file, or one
// no window reads while it is written): the guard begins it, Commit() ends it, and a guard
// that goes uncommitted rolls it back, so that no path out of the caller leaves it open.
// Rollback() rolls back now (where the order matters: before a detach or a close).
class TransactionGuard {
public:
    explicit TransactionGuard(Database& db) : m_db(db), m_open(db.Begin()) {}
    ~TransactionGuard() { Rollback(); }
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    // Whether the BEGIN succeeded (else the connection's error says why).
    bool Begun() const { return m_open || m_committed; }
    // False when it was not begun or the commit failed (then still open until rolled back).
    [[nodiscard]] bool Commit() {
        if (!m_open) return false;
        m_committed = m_db.Commit();
        if (m_committed) m_open = false;
        return m_committed;
    }
    // The rollback keeps the error that made the caller roll back (Database::Rollback).
    void Rollback() {
        if (std::exchange(m_open, false)) (void)m_db.Rollback();
    }

private:
    Database& m_db;
    bool m_open;
    bool m_committed = false;
};

// A read of several statements that sees one state of the file (the only way a read
// opens a transaction): BEGIN DEFERRED takes the engine's shared lock at the first read
// and never a writer's, so other reads go on beside it and a writer of another connection
// begins and writes meanwhile; only that writer's commit waits for the read's end. The
// guard ends the read on every way out of the caller (End() ends it now) with a commit of
// nothing: the change marks would count a rollback as changes undone. The last call's
// error stays, so that a caller still tells a file held by another connection (Busy()).
class ReadGuard {
public:
    explicit ReadGuard(Database& db) : m_db(db), m_begun(db.BeginRead()), m_open(m_begun) {}
    ~ReadGuard() { End(); }
    ReadGuard(const ReadGuard&) = delete;
    ReadGuard& operator=(const ReadGuard&) = delete;

    // Whether the BEGIN succeeded (else the connection's error says why).
    bool Begun() const { return m_begun; }
    void End() {
        if (std::exchange(m_open, false)) m_db.EndRead();
    }

private:
    Database& m_db;
    bool m_begun;
    bool m_open;
};
