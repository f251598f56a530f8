#pragma once
// Binds the handlers of a window area to its controls' events by name. An owner (a
// main-window page, a dialog, an editor) declares each handler as a slot named after
// the control and the event, and receives the control first, then the event's values:
//
//   void Tab2BBMailingSend_Action(BevelButton* control);              // clicked
//   void Tab3BBTasks_Action(BevelButton* control, QAction* item);     // menu item chosen
//   void X_Open(C* control);      // once, in declaration order, at the window's first show
//   void X_Change(C* control);    // pop-up, list selection, tab panel page, check box
//   void X_TextChange(C* control);              // text field, text area
//   void X_MouseEnter(C*) / X_MouseExit(C*);
//   bool X_MouseDown(C*, int x, int y);   // true swallows the press (a label selects nothing)
//   void X_MouseUp(C*, int x, int y);     // the release; swallowed
//   bool X_KeyDown(TextField*, const QString& key);   // true swallows the key
//   bool X_KeyDown(TextField*, QKeyEvent* event);     // the same, for keys told apart by their code
//   void X_KeyUp(Listbox*, const QString& key);
//   bool X_CellClick(Listbox*, int row, int column, int x, int y);   // true swallows it
//   bool X_CellBackgroundPaint(Listbox*, QPainter& g, int row, int column);   // true: painted
//   bool X_CellTextPaint(Listbox*, QPainter& g, int row, int column, int x, int y);
//   bool X_CompareRows(Listbox*, int row1, int row2, int column, int& result);
//   void X_DoubleClick(Listbox*);
//   void X_DropObject(Listbox*, const QMimeData* item, int action);
//   bool X_ConstructContextualMenu(C*, QMenu* menu, int x, int y);  // an empty menu: the standard one
//   bool X_ContextualMenuAction(C*, QAction* item);
//   void X_Paint(Canvas*, QPainter& g);
//
// Binding happens after the table was applied, so no handler runs for what creation
// does. The owner's base classes may offer handlers that several windows share; a slot
// of the same name in a class nearer the owner takes their place. Every slot of the owner
// and of its bases up to Qt's classes must be a handler: a slot that names no control,
// or whose parameters fit no event of its control, is reported.
#include "windowing/ControlTable.h"
#include "widgets/Controls.h"

#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <functional>

namespace EventBinding {
// Binds every handler slot of owner (its class's and its base classes' up to Qt's
// classes) to the registry's controls. Returns the problems found, each also written as
// a warning "Unbound handler: ..."; empty when every handler is bound.
QStringList Bind(QObject* owner, ControlRegistry& registry);

// The same for a part that several windows or pages hold under their own name prefix
// (the message editor panel: "Tab2", "Tab7", "" in an editor window): the slot X_Event
// binds to the control named prefix + X, or to handed[X], the control itself, where a
// host hands it (one it names in its own way, such as an editor's subject field). A slot
// that finds no control is reported as with Bind.
QStringList BindUnder(QObject* owner, ControlRegistry& registry, const QString& prefix,
                      const QHash<QString, QWidget*>& handed = {});

// Asks a list's CompareRows handler; false when it has none or leaves the order to the default.
bool CompareRows(QTableView* list, int row1, int row2, int column, int& result);

// The hooks Bind uses, for controls a window makes by hand.
using Plain = std::function<void()>;
void OnEnterLeave(QWidget* control, Plain enter, Plain leave);
void OnMouse(QWidget* control, std::function<bool(int, int)> down, std::function<void(int, int)> up);
void OnKey(QWidget* control, bool down, std::function<bool(const QString&)> handler);
// The list hooks take a Listbox or a ModelListbox.
void OnCellClick(QTableView* list, std::function<bool(int, int, int, int)> handler);
void OnCellPaint(QTableView* list, std::function<bool(QPainter&, int, int)> background,
                 std::function<bool(QPainter&, int, int, int, int)> text);
void OnDrop(QTableView* list, std::function<void(const QMimeData*, int)> handler);
void OnContextMenu(QWidget* control, std::function<bool(QMenu*, int, int)> build, std::function<bool(QAction*)> chosen);
void SetCompare(QTableView* list, std::function<bool(int, int, int, int&)> compare);
}  // namespace EventBinding
