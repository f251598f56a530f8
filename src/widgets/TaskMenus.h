#pragma once
// The menus of the task and filter buttons and the record lists' context menus. A task
// menu is a table of rows {id, caption, handler} (Row): the button's menu and the list's
// context menu are filled from the same table, every item carries its row's typed id,
// and the chosen item's id finds the row whose handler runs. No task is found by its
// place in the menu, by an offset or by its caption.
//
//   using TaskRow = TaskMenus::Row<Task, void (WMailingAttachments::*)()>;
//   TaskMenus::Fill(button, TaskRows());            // the _Open handler
//   TaskMenus::RunChosen(this, TaskRows(), item);   // the _Action handler
//
// The pick menus of the format bar (tags, fonts) list plain entries (FillEntries): what
// an entry inserts is its text or its row of the entries' own table.
#include <QAction>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

class BevelButton;
class QMenu;

namespace TaskMenus {
// One row of a menu. A row without an id is a separator. Handler is what runs the row's
// task (a member function of the menu's owner, as a rule); a menu of choices whose id is
// all its owner needs (the predefined filters) has none.
template <typename Id, typename Handler = std::nullptr_t>
struct Row {
    std::optional<Id> id;
    QString caption;
    Handler handler{};
    static Row Separator() { return {}; }
};

// The menu's items: each caption with its id as the item's data; no id: a separator.
using Items = QList<std::pair<QString, QVariant>>;
template <typename Id, typename Handler>
Items ItemsOf(const QList<Row<Id, Handler>>& rows) {
    Items items;
    for (const Row<Id, Handler>& row : rows)
        items.append({row.caption, row.id ? QVariant::fromValue(*row.id) : QVariant()});
    return items;
}
// Replaces the button's menu items (makes the menu when the button has none).
void FillButton(BevelButton* button, const Items& items);
// Appends the items to a menu (nothing for none).
void AddItems(QMenu* menu, const Items& items);

// The button's menu shows the rows.
template <typename Id, typename Handler>
void Fill(BevelButton* button, const QList<Row<Id, Handler>>& rows) {
    FillButton(button, ItemsOf(rows));
}
// A record list's context menu shows the rows of its page's task button.
template <typename Id, typename Handler>
void FillContextMenu(QMenu* menu, const QList<Row<Id, Handler>>& rows) {
    AddItems(menu, ItemsOf(rows));
}
// The id a chosen item carries; none for no item, a separator or an item of another table.
template <typename Id>
std::optional<Id> IdOf(const QAction* item) {
    if (!item || item->data().metaType() != QMetaType::fromType<Id>()) return std::nullopt;
    return item->data().value<Id>();
}
// The row of an id; nullptr when the table has none. The table must outlive the row.
template <typename Id, typename Handler>
const Row<Id, Handler>* Find(const QList<Row<Id, Handler>>& rows, Id id) {
    for (const Row<Id, Handler>& row : rows)
        if (row.id == id) return &row;
    return nullptr;
}
template <typename Id, typename Handler>
const Row<Id, Handler>* Find(const QList<Row<Id, Handler>>&& rows, Id id) = delete;
// The row of the id a chosen item carries; nullptr as IdOf has none.
template <typename Id, typename Handler>
const Row<Id, Handler>* Chosen(const QList<Row<Id, Handler>>& rows, const QAction* item) {
    const std::optional<Id> id = IdOf<Id>(item);
    return id ? Find(rows, *id) : nullptr;
}
template <typename Id, typename Handler>
const Row<Id, Handler>* Chosen(const QList<Row<Id, Handler>>&& rows, const QAction* item) = delete;
// Runs the chosen row's handler, a member function of owner that takes nothing; false when
// the item carries no row of the table.
template <typename Owner, typename Id, typename Handler>
bool RunChosen(Owner* owner, const QList<Row<Id, Handler>>& rows, const QAction* item) {
    const Row<Id, Handler>* row = Chosen(rows, item);
    if (row) (owner->*row->handler)();
    return row != nullptr;
}

// A pick menu of plain entries; each item's data is its entry's row.
void FillEntries(BevelButton* button, const QStringList& entries);
// The row of a chosen pick-menu entry, -1 for none.
int EntryOf(const QAction* item);

// Draws the three dots that tell a menu button from an empty one onto its blank face.
void DrawDots(BevelButton* button);
}  // namespace TaskMenus
