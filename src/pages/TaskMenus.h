#pragma once
// The menus of the task and filter buttons (their Open handlers give the rows): rows in
// order, a separator taking a row index of its own. Each row's QAction carries its index as data(), the value the
// button's Action handler acts on.
#include <QString>
#include <QStringList>

class BevelButton;
class QAction;
class QMenu;

namespace TaskMenus {
// A separator row in a row list.
inline const QString kSeparator = QStringLiteral("-");

// Replaces the button's menu rows (makes the menu when the button has none).
void Fill(BevelButton* button, const QStringList& rows);
// The row index of a chosen item, -1 for none.
int RowOf(const QAction* item);
// Fills a record list's context menu with the same rows ("-" a separator); each item's
// data is its row index. Nothing is added when rows is empty.
void FillContextMenu(QMenu* menu, const QStringList& rows);
// The task index of a context-menu item recognised by its caption; -1 when none matches
// (a separator never does).
int IndexOfCaption(const QStringList& rows, const QString& caption);
// Draws the three dots that tell a menu button from an empty one onto its blank face.
void DrawDots(BevelButton* button);
}  // namespace TaskMenus
