#pragma once
// An edit of one text column, made in C++ for each row that one UPDATE statement visits,
// inside the engine: the rows are neither read out into the program nor written back one
// statement each. While an EngineRowEdit lives, its connection knows two functions:
//   row_edit(rowid, text, extra)  calls the edit for the row and is true when it changed
//                                 the text (the statement's WHERE takes only those rows);
//   row_edited(rowid)             the changed text of that row (the statement's SET).
// A statement of the form
//   UPDATE t SET c = row_edited(rowid) WHERE rowid > ?1 AND rowid <= ?2 AND row_edit(rowid, c, x)
// rewrites only the rows the edit changed; every row of the stretch is counted as seen.
// The functions are the connection's thread's: the edit runs within the statement.
#include <QByteArray>
#include <QString>

#include <functional>
#include <unordered_map>

class Database;

class EngineRowEdit {
public:
    // The row's text as the edit leaves it; changed says whether it differs.
    using Edit = std::function<QString(qint64 rowid, const QString& text, const QString& extra, bool& changed)>;
    EngineRowEdit(Database& db, Edit edit);
    ~EngineRowEdit();  // the connection forgets the functions again
    EngineRowEdit(const EngineRowEdit&) = delete;
    EngineRowEdit& operator=(const EngineRowEdit&) = delete;

    // Whether the connection took the functions (false: its error is the connection's).
    bool Registered() const { return m_registered; }
    // The rows seen since the last call, and a clean start for the next statement.
    qint64 TakeRowsSeen();

private:
    friend struct EngineRowEditCalls;  // the engine's calls of the two functions
    bool SetFunctions(bool on);

    Database& m_db;
    Edit m_edit;
    bool m_registered = false;
    qint64 m_seen = 0;
    // Changed rows whose text the SET has not yet taken (the engine may look at every row
    // of the stretch before it writes the first one).
    std::unordered_map<qint64, QByteArray> m_edited;
};
