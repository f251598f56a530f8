#pragma once
// Binds one event of one control to one WMain handler, after the control has been
// made and given its texts and properties, so no handler runs for what creation does.
// A handler receives the control first, then the event's own arguments:
//   Action (button, check box, radio button) / ItemAction (button with a pop-up menu:
//   the chosen item), Open (run once, in binding order, when the window is first
//   shown), Change, TextChange, MouseEnter, MouseExit, KeyDown (text field; true
//   swallows the key), KeyUp, CellClick (true swallows the click), CellBackgroundPaint
//   and CellTextPaint (true: the handler painted it), CompareRows (see CompareRows
//   below), DoubleClick, DropObject, ConstructContextualMenu (fill the menu; an empty
//   menu shows the control's standard one), ContextualMenuAction, Paint (canvas).
#include "ui/common/Controls.h"
#include "ui/common/MyTextArea.h"

#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <functional>

class WMain;

namespace PageHooks {
using Plain = std::function<void()>;

// Internal helpers that the templates below use.
void AddOpen(WMain* window, Plain open);
void OnEnterLeave(QWidget* control, Plain enter, Plain leave);
void OnKey(QWidget* control, bool down, std::function<bool(const QString&)> handler);
void OnCellClick(Listbox* list, std::function<bool(int, int, int, int)> handler);
void OnCellPaint(Listbox* list, std::function<bool(QPainter&, int, int)> background,
                 std::function<bool(QPainter&, int, int, int, int)> text);
void OnDrop(Listbox* list, std::function<void(const QMimeData*, int)> handler);
void OnContextMenu(QWidget* control, std::function<bool(QMenu*, int, int)> build, std::function<bool(QAction*)> chosen);
void SetCompare(Listbox* list, std::function<bool(int, int, int, int&)> compare);

// Runs the Open handlers of the window now (the window's first show does it otherwise);
// each runs once.
void RunOpenHandlers(WMain* window);
// Asks a list's CompareRows handler; false when it has none or leaves the order to the default.
bool CompareRows(Listbox* list, int row1, int row2, int column, int& result);

template <class C>
void Action(WMain* w, C* c, void (WMain::*m)(C*)) {
    QObject::connect(c, &QAbstractButton::clicked, c, [w, c, m] { (w->*m)(c); });
}
inline void ItemAction(WMain* w, BevelButton* c, void (WMain::*m)(BevelButton*, QAction*)) {
    if (QMenu* menu = c->menu()) QObject::connect(menu, &QMenu::triggered, c, [w, c, m](QAction* a) { (w->*m)(c, a); });
}
template <class C>
void Open(WMain* w, C* c, void (WMain::*m)(C*)) {
    AddOpen(w, [w, c, m] { (w->*m)(c); });
}
inline void Change(WMain* w, PopupMenu* c, void (WMain::*m)(PopupMenu*)) {
    QObject::connect(c, &QComboBox::currentIndexChanged, c, [w, c, m] { (w->*m)(c); });
}
inline void Change(WMain* w, Listbox* c, void (WMain::*m)(Listbox*)) {
    QObject::connect(c, &QTableWidget::itemSelectionChanged, c, [w, c, m] { (w->*m)(c); });
}
inline void Change(WMain* w, TabPanel* c, void (WMain::*m)(TabPanel*)) {
    QObject::connect(c, &QTabWidget::currentChanged, c, [w, c, m] { (w->*m)(c); });
}
inline void TextChange(WMain* w, TextField* c, void (WMain::*m)(TextField*)) {
    QObject::connect(c, &QLineEdit::textChanged, c, [w, c, m] { (w->*m)(c); });
}
inline void TextChange(WMain* w, MyTextArea* c, void (WMain::*m)(MyTextArea*)) {
    QObject::connect(c, &QTextEdit::textChanged, c, [w, c, m] { (w->*m)(c); });
}
template <class C>
void MouseEnter(WMain* w, C* c, void (WMain::*m)(C*)) {
    OnEnterLeave(c, [w, c, m] { (w->*m)(c); }, nullptr);
}
template <class C>
void MouseExit(WMain* w, C* c, void (WMain::*m)(C*)) {
    OnEnterLeave(c, nullptr, [w, c, m] { (w->*m)(c); });
}
inline void KeyDown(WMain* w, TextField* c, bool (WMain::*m)(TextField*, const QString&)) {
    OnKey(c, true, [w, c, m](const QString& k) { return (w->*m)(c, k); });
}
inline void KeyUp(WMain* w, Listbox* c, void (WMain::*m)(Listbox*, const QString&)) {
    OnKey(c, false, [w, c, m](const QString& k) {
        (w->*m)(c, k);
        return false;
    });
}
inline void CellClick(WMain* w, Listbox* c, bool (WMain::*m)(Listbox*, int, int, int, int)) {
    OnCellClick(c, [w, c, m](int r, int col, int x, int y) { return (w->*m)(c, r, col, x, y); });
}
inline void CellBackgroundPaint(WMain* w, Listbox* c, bool (WMain::*m)(Listbox*, QPainter&, int, int)) {
    OnCellPaint(c, [w, c, m](QPainter& g, int r, int col) { return (w->*m)(c, g, r, col); }, nullptr);
}
inline void CellTextPaint(WMain* w, Listbox* c, bool (WMain::*m)(Listbox*, QPainter&, int, int, int, int)) {
    OnCellPaint(c, nullptr, [w, c, m](QPainter& g, int r, int col, int x, int y) { return (w->*m)(c, g, r, col, x, y); });
}
inline void CompareRows(WMain* w, Listbox* c, bool (WMain::*m)(Listbox*, int, int, int, int&)) {
    SetCompare(c, [w, c, m](int a, int b, int col, int& result) { return (w->*m)(c, a, b, col, result); });
}
inline void DoubleClick(WMain* w, Listbox* c, void (WMain::*m)(Listbox*)) {
    QObject::connect(c, &QTableWidget::cellDoubleClicked, c, [w, c, m] { (w->*m)(c); });
}
inline void DropObject(WMain* w, Listbox* c, void (WMain::*m)(Listbox*, const QMimeData*, int)) {
    OnDrop(c, [w, c, m](const QMimeData* d, int a) { (w->*m)(c, d, a); });
}
template <class C>
void ConstructContextualMenu(WMain* w, C* c, bool (WMain::*m)(C*, QMenu*, int, int)) {
    OnContextMenu(c, [w, c, m](QMenu* menu, int x, int y) { return (w->*m)(c, menu, x, y); }, nullptr);
}
template <class C>
void ContextualMenuAction(WMain* w, C* c, bool (WMain::*m)(C*, QAction*)) {
    OnContextMenu(c, nullptr, [w, c, m](QAction* a) { return (w->*m)(c, a); });
}
inline void Paint(WMain* w, Canvas* c, void (WMain::*m)(Canvas*, QPainter&)) {
    c->SetPaintHandler([w, m](Canvas* canvas, QPainter& g) { (w->*m)(canvas, g); });
}

// Makes the hooks of every page handler of the layout tables.
void BindPageHandlers(WMain* window);
}  // namespace PageHooks
