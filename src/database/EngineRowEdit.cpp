#include "database/EngineRowEdit.h"

#include "database/Database.h"

#include <sqlite3.h>

#include <utility>

namespace {
QString TextOf(sqlite3_value* value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return text ? QString::fromUtf8(text, sqlite3_value_bytes(value)) : QString();
}
}  // namespace

struct EngineRowEditCalls {
    static void RowEdit(sqlite3_context* context, int, sqlite3_value** values) {
        auto* self = static_cast<EngineRowEdit*>(sqlite3_user_data(context));
        const qint64 rowid = sqlite3_value_int64(values[0]);
        ++self->m_seen;
        bool changed = false;
        const QString after = self->m_edit(rowid, TextOf(values[1]), TextOf(values[2]), changed);
        if (changed) self->m_edited[rowid] = after.toUtf8();
        sqlite3_result_int(context, changed ? 1 : 0);
    }
    static void RowEdited(sqlite3_context* context, int, sqlite3_value** values) {
        auto* self = static_cast<EngineRowEdit*>(sqlite3_user_data(context));
        const auto it = self->m_edited.find(sqlite3_value_int64(values[0]));
        if (it == self->m_edited.end()) {
            // Never a row the edit did not change: the statement fails rather than write a guess.
            sqlite3_result_error(context, "row_edited: no edit of this row", -1);
            return;
        }
        sqlite3_result_text(context, it->second.constData(), int(it->second.size()), SQLITE_TRANSIENT);
        self->m_edited.erase(it);
    }
};

EngineRowEdit::EngineRowEdit(Database& db, Edit edit) : m_db(db), m_edit(std::move(edit)) {
    m_registered = SetFunctions(true);
}

EngineRowEdit::~EngineRowEdit() {
    if (m_registered) (void)SetFunctions(false);
}

bool EngineRowEdit::SetFunctions(bool on) {
    sqlite3* handle = m_db.Handle();
    if (!handle) return false;
    return sqlite3_create_function_v2(handle, "row_edit", 3, SQLITE_UTF8, on ? this : nullptr,
                                      on ? &EngineRowEditCalls::RowEdit : nullptr, nullptr, nullptr, nullptr) == SQLITE_OK &&
           sqlite3_create_function_v2(handle, "row_edited", 1, SQLITE_UTF8, on ? this : nullptr,
                                      on ? &EngineRowEditCalls::RowEdited : nullptr, nullptr, nullptr, nullptr) == SQLITE_OK;
}

qint64 EngineRowEdit::TakeRowsSeen() {
    m_edited.clear();
    return std::exchange(m_seen, 0);
}
