#pragma once
// One SQLCipher connection. Values from outside are always bound, never pasted
// into SQL text; the key is handed to the engine as bytes.
#include "platform/DerivedKeys.h"
#include "platform/EngineFailure.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>
#include <atomic>
#include <functional>
#include <memory>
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
    // The rows of the file's tables inserted, changed or deleted through this connection
    // since it was opened (the engine's own tables, written by ExecOnEngineTables, do not
    // count: what was read of the data before such a write still holds).
    qint64 ChangesSinceOpen() const;
    // Runs one statement that writes only the engine's own tables (the planner's
    // statistics in sqlite_stat1), whose rows ChangesSinceOpen leaves out.
    bool ExecOnEngineTables(const QString& sql, const QVariantList& params);

    // What the engine's counters say of the file as this connection sees it. A copy of rows
    // read from the file stays what the file holds only while nothing but the changes the
    // engine reported row by row (RowChanges) happened since the copy's mark: no commit
    // of another connection or process (PRAGMA data_version), no rollback of this one (rows
    // reported may be undone), no row this connection changed unreported (a table emptied
    // at once, a row replaced on a conflict), and the same opening of the file.
    struct ChangeMark {
        quint32 opening = 0;
        qint64 written = -1;      // rows changed through this connection (sqlite3_total_changes)
        qint64 reported = -1;     // of those, the rows the engine reported one by one
        qint64 rollbacks = -1;
        qint64 dataVersion = -1;  // changes with every commit of another connection
        bool IsValid() const { return opening != 0 && written >= 0 && dataVersion >= 0; }
        bool operator==(const ChangeMark&) const = default;
    };
    ChangeMark Mark();
    // ChangeMark::reported now, without asking the engine for the file's version.
    qint64 ReportedRows() const { return m_reported; }
    // The file's version for commits of other connections, as the engine gives it now (-1
    // when it cannot be read).
    qint64 DataVersion();
    // After a commit the program made through a connection of its own to this file that
    // wrote only the engine's own tables (the planner's figures, written aside): the file's
    // versions since versionBefore (DataVersion as that write began) count as no change.
    void AcceptEngineTableCommits(qint64 versionBefore);
    // Such a write under way, from its beginning until the object goes: meanwhile the marks
    // give the file's version as the write began, so that a mark taken after its commit and
    // before AcceptEngineTableCommits is the same as the marks after. A commit of another
    // connection in that time shows in the marks once the write has ended (and was not
    // accepted with it). The object may outlive the connection.
    class CommitsAside {
    public:
        CommitsAside() = default;
        ~CommitsAside() { End(); }
        CommitsAside(CommitsAside&& other) noexcept : m_open(std::exchange(other.m_open, nullptr)) {}
        CommitsAside& operator=(CommitsAside&& other) noexcept {
            if (this != &other) {
                End();
                m_open = std::exchange(other.m_open, nullptr);
            }
            return *this;
        }
        CommitsAside(const CommitsAside&) = delete;
        CommitsAside& operator=(const CommitsAside&) = delete;

    private:
        friend class Database;
        void End() {
            if (m_open) --*m_open;
            m_open = nullptr;
        }
        std::shared_ptr<std::atomic<int>> m_open;
    };
    // Begins one; versionBefore: DataVersion now, for AcceptEngineTableCommits.
    [[nodiscard]] CommitsAside BeginEngineTableCommitsAside(qint64* versionBefore);
    // Whether between the two marks only rows that the engine reported changed the file.
    static bool OnlyReportedBetween(const ChangeMark& from, const ChangeMark& to);
    // Runs one statement that writes only a table without rowids of the file, whose rows
    // the engine does not report one by one: they are counted as reported, being no rows
    // a copy held in memory can hold (the rows of rowid tables are reported by the engine).
    [[nodiscard]] bool ExecWithoutRowid(const QString& sql, const QVariantList& params);

    // The rows of one table of the connection's own file (not an attached one) inserted,
    // changed or deleted through this connection, as the engine reports them, kept from the
    // call on until taken; pending is called (at the engine's report: it runs no statement)
    // when a first row waits to be taken. Survives a new opening of the connection.
    struct RowChange {
        qint64 sequence = 0;  // the reported count (ChangeMark::reported) before this row
        qint64 rowid = 0;
        enum Kind : quint8 { Inserted, Updated, Deleted } kind = Updated;
    };
    void WatchRows(const QString& table, std::function<void()> pending = {});
    // The rows reported since the last call, oldest first; overflowed: more than
    // kRowChangesKept rows came meanwhile, and those beyond were not kept.
    QVector<RowChange> TakeRowChanges(bool* overflowed = nullptr);
    static constexpr qsizetype kRowChangesKept = 100000;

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
    // that meets a gate of the file has the gate's owner end first (ClearWay), as ever.
    bool EngineEndedTransaction() const { return m_endedBy.Failed(); }
    const EngineFailure& EndedBy() const { return m_endedBy; }
    // Why a unit failed, for its owner's log: what made the engine end its transaction,
    // else the last call's failure.
    EngineFailure UnitFailure() const { return m_endedBy.Failed() ? m_endedBy : LastFailure(); }
    // Whether a worker commits this connection's transaction inside the engine now (a
    // statement of this connection would wait for the commit's syncs).
    bool WorkerCommits() const;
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

    // Work on this connection that a worker does while the connection waits for it
    // (nothing else of this thread may use the connection meanwhile; the engine's mutex
    // holds any statement that tries until the work is done). The engine makes it with
    // its own sync level and in its own order, so that a power cut finds the transaction
    // whole or absent, and the window's thread does not wait for the disk:
    // Flush writes the pages changed so far into the file (the journal synced first),
    // the transaction staying open; Commit commits (the journal synced, the pages and the
    // file's first page written and synced, the journal removed) and then syncs the
    // file's folder, so that the journal's removal, the commit's last mark, is on the disk.
    // Both begin by syncing the journal's content outside the engine (through a descriptor
    // of the journal's own: the engine locks only the data file), so that the engine's own
    // journal sync, which holds the connection and may hold the file's lock, has little
    // left: meanwhile the window's thread reads on the connection and other connections
    // read the file, the transaction's pages being only in the engine's cache.
    enum class AsideKind { Flush, Commit };
    class AsideWork {
    public:
        AsideWork() = default;
        // On any thread; false when the engine or a sync failed (see TakeAsideOutcome).
        bool Run() const;
        // Where the work stands, for a statement of another thread that meets it.
        enum class Reach {
            Outside,    // not yet in the engine: its journal's sync; the file holds none of its pages
            InEngine,   // the engine writes, syncs and commits: the connection and the file are its
            Committed,  // the commit is done, its last mark (the folder's sync) goes to the disk
            Called,     // called off before it reached the engine (CallOff): it ends without using it
        };
        Reach Reached() const { return m_reach ? Reach(m_reach->load()) : Reach::Outside; }
        // On the connection's thread: true when the work had not reached the engine and now
        // never will, so that the connection (its transaction still open) is that thread's
        // again at once, while the worker ends its journal's sync on its own descriptor.
        bool CallOff() const {
            int outside = int(Reach::Outside);
            return m_reach && m_reach->compare_exchange_strong(outside, int(Reach::Called));
        }
    private:
        friend class Database;
        struct Outcome {
            int code = 0;
            QString message;
        };
        sqlite3* m_db = nullptr;  // none: refused (the outcome says why)
        AsideKind m_kind = AsideKind::Flush;
        bool m_inTransaction = false;  // whether the engine held a transaction open as the work was made
        QString m_journal;
        QString m_folder;
        std::shared_ptr<Outcome> m_outcome;
        std::shared_ptr<std::atomic<int>> m_reach = std::make_shared<std::atomic<int>>(int(Reach::Outside));
        std::shared_ptr<std::atomic<bool>> m_committing;  // the connection's: a commit runs aside
    };
    AsideWork Aside(AsideKind kind) const;
    // Once the work has ended: true when it succeeded, else its error becomes this
    // connection's (for the caller's log).
    bool TakeAsideOutcome(const AsideWork& work);

    // A transaction that keeps its file beyond its own statements (its waits for the disk
    // are a worker's, between steps) opens a gate for the file. Before a statement of this
    // thread writes the file, on any connection (attached files included), or reads it on
    // another connection while the owner keeps readers out, the gate's owner is asked to
    // finish at once (Yield), so that the
    // statement neither joins the owner's transaction nor writes beside its journal; it
    // runs once the owner is done. The owner's own statements pass while it marks them.
    // Only the thread that opened a gate sees it.
    class FileGate {
    public:
        virtual ~FileGate() = default;
        virtual const Database& GateOwner() const = 0;
        // The file the gate keeps (as the owner's connection names it).
        virtual QString GateFile() const = 0;
        virtual bool OwnerWriting() const = 0;
        // Whether a read on another connection would wait for the owner: the file holds
        // pages of its open transaction, or a worker is at work on it. While its pages are
        // all in the engine's cache, other connections read what was committed, beside it.
        virtual bool KeepsReadersOut() const = 0;
        // Whether a statement meeting the gate now would have the owner commit its open
        // transaction first (it cannot be written again, or the file holds its pages).
        virtual bool YieldsByCommit() const = 0;
        // Ends the owner's work on the file now; the gate is closed afterwards.
        virtual void Yield() = 0;
    };
    // A few gates at a time (one per transaction of this kind); false when none is free.
    static bool OpenGate(FileGate* gate);
    static void CloseGate(const FileGate* gate);
    static bool GateOpen(const QString& file);
    // Whether a statement meeting the file's gate now would wait for its owner's commit.
    static bool GateYieldsByCommit(const QString& file);
    // Asks the gates in the way of a statement of this connection to finish first.
    void ClearWay(bool writes);

    // Attaches another connection's file under alias (a fixed word of the caller, never
    // outside input), with that file's key bound; Detach undoes it (the connection's error
    // stays the one before, as after Rollback, for the caller's log).
    [[nodiscard]] bool Attach(const Database& other, const QString& alias);
    bool Detach(const QString& alias);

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

    // Changes whenever this connection writes a row or is opened anew, so values read
    // from the file may be kept while it stays the same. Writes of other connections are
    // not seen: the program holds one connection per file. Inside a transaction that may
    // still be rolled back, read values must not be kept.
    quint64 ChangeStamp() const;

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
        void Release();
        Database* m_owner = nullptr;
        sqlite3_stmt* m_handle = nullptr;
        quint64 m_generation = 0;
    };
    // Prepares the statement for the caller to keep; invalid (with the error) on failure.
    KeptStatement Keep(const QString& sql);

    // Statements with bound parameters are kept prepared for the next run of the same
    // SQL text (reset and cleared between uses); at most this many are kept.
    static constexpr int kStatementCacheSize = 64;
    int CachedStatementCount() const { return int(m_statements.size()); }
    // The SQL texts of the statements kept prepared now (to ask for their plans).
    QStringList CachedStatementTexts() const { return m_statements.keys(); }

private:
    struct Statement {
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
    void Release(const QString& sql, Statement statement, bool failed);
    void FinalizeStatements();
    void SetError(int code, const QString& message);
    void SetError(const EngineFailure& failure) { SetError(failure.code, failure.message); }
    void ClearError() { m_errorCode = 0; m_errorMessage.clear(); }
    // True (with what ended it as the error) while a transaction that the engine ended
    // keeps the connection's writes out.
    bool RefusedAfterEngineEnd();
    // Runs statements without results; refusable: refused while EngineEndedTransaction().
    bool ExecText(const QString& sql, bool refusable);

    // The engine's reports: a row changed (its update hook), a transaction rolled back.
    static void RowReported(void* self, int operation, const char* file, const char* table, long long rowid);
    static void RolledBack(void* self);

    sqlite3* m_db = nullptr;
    int m_lockWaitMs = 0;  // how long a statement waits for a lock (DatabaseBusyWait, as at the open)
    // Set while a worker runs this connection's commit: the engine marks the connection as
    // outside a transaction when the commit begins, before its pages are on the disk.
    std::shared_ptr<std::atomic<bool>> m_committingAside = std::make_shared<std::atomic<bool>>(false);
    quint32 m_openSerial = 0;
    qint64 m_reported = 0;    // rows the engine reported (or ExecWithoutRowid counted), since the open
    qint64 m_rollbacks = 0;
    qint64 m_acceptedVersions = 0;  // versions of the engine's own commits aside
    // Writes of the engine's tables aside under way (CommitsAside), and the marks' version
    // while there are any.
    std::shared_ptr<std::atomic<int>> m_commitsAside = std::make_shared<std::atomic<int>>(0);
    qint64 m_versionAside = -1;
    QByteArray m_watchedTable;
    std::function<void()> m_rowsPending;
    QVector<RowChange> m_rowChanges;
    bool m_rowChangesOverflowed = false;
    qint64 m_engineTableChanges = 0;  // rows of the engine's own tables, since the open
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
};

// Escapes % and _ (and the escape character itself) for a LIKE pattern with ESCAPE '\'.
QString EscapeLike(const QString& text);
