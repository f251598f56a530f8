/*
 * Holds one macro that expands to the handler declarations inside the class that uses it, plus the
 * free function that connects them to their controls. A user of the macro must have the control
 * and Qt types declared before the expansion, because the preprocessor pastes plain text that is
 * first compiled there. Handlers returning void are pure notifications, while the bool ones answer
 * whether the event was handled. Each name in the list must keep the same signature as its body in
 * the .cpp files, so a change to one is a change to both.
 */
#pragma once
// The handlers of the events of the controls made from Layout2Tables, declared into
// WMain by the macro below; BindLayout2Handlers makes their hooks. Each receives the
// control first. The three task buttons' and the filter button's Open handlers fill
// their menus (TaskMenus.cpp); the other bodies belong to the pages' own subsystems
// (WMainHandlersLayout2.cpp holds them until then).
#include "mainwindow/layout/PageHooks.h"

// A forward declaration is enough here, since the function below takes only a pointer. The class
// body needs the macro from this header while it is still being compiled, so including the full
// class here would make the two headers depend on each other.
class WMain;
// A free function, so it can only name handlers that it has access to. The macro sets no access
// level of its own, and its handlers take the one in force where it is expanded. When adding a
// handler to the list, end every line but the last with a backslash as its very last character.
// Put no double-slash comment inside the list, because the lines are joined before comments are
// removed and the rest of the list would vanish with it.
void BindLayout2Handlers(WMain* window);

// clang-format off
#define ONDR_WMAIN_LAYOUT2_HANDLERS \
    void Tab7TPMailBodies_Change(TabPanel* control); \
    void Tab7TPMailBodies_MouseEnter(TabPanel* control); \
    void Tab7TPMailBodies_MouseExit(TabPanel* control); \
    void Tab7TAMessageBodyText_TextChange(MyTextArea* control); \
    bool Tab7TAMessageBodyText_ConstructContextualMenu(MyTextArea* control, QMenu* menu, int x, int y); \
    bool Tab7TAMessageBodyText_ContextualMenuAction(MyTextArea* control, QAction* item); \
    void Tab7TAMessageBodyHTML_TextChange(MyTextArea* control); \
    bool Tab7TAMessageBodyHTML_ConstructContextualMenu(MyTextArea* control, QMenu* menu, int x, int y); \
    bool Tab7TAMessageBodyHTML_ContextualMenuAction(MyTextArea* control, QAction* item); \
    void Tab7CSignForm_Paint(Canvas* control, QPainter& g); \
    void Tab3PMFilterTarget_Change(PopupMenu* control); \
    void Tab3BBFilterReset_Action(BevelButton* control); \
    void Tab3BBFilterActions_Action(BevelButton* control, QAction* item); \
    void Tab3BBFilterActions_Open(BevelButton* control); \
    void Tab3BBFilterSearch_Action(BevelButton* control); \
    void Tab3TFFilterSearch_TextChange(TextField* control); \
    bool Tab3TFFilterSearch_KeyDown(TextField* control, const QString& key); \
    void Tab4BBTasks_Open(BevelButton* control); \
    void Tab4BBTasks_Action(BevelButton* control, QAction* item); \
    void Tab2STStatistics_Open(Label* control); \
    void Tab6BBTasks_Open(BevelButton* control); \
    void Tab6BBTasks_Action(BevelButton* control, QAction* item); \
    void Tab8BBDeleteRecord_Action(BevelButton* control); \
    void Tab8BBAddRecord_Action(BevelButton* control); \
    void Tab8LBAttachments_Change(Listbox* control); \
    void Tab8LBAttachments_DropObject(Listbox* control, const QMimeData* item, int action); \
    void Tab8LBAttachments_Open(Listbox* control); \
    void Tab8LBAttachments_MouseExit(Listbox* control); \
    void Tab8LBAttachments_MouseEnter(Listbox* control); \
    void Tab8BBAttachmentsAdd_Action(BevelButton* control); \
    void Tab8BBAttachmentsDelete_Action(BevelButton* control); \
    void Tab8CSignForm_Paint(Canvas* control, QPainter& g); \
    void Tab8TPMailBodies_Change(TabPanel* control); \
    void Tab8TPMailBodies_MouseExit(TabPanel* control); \
    void Tab8TPMailBodies_MouseEnter(TabPanel* control); \
    void Tab8TAMessageBodyText_TextChange(MyTextArea* control); \
    bool Tab8TAMessageBodyText_ConstructContextualMenu(MyTextArea* control, QMenu* menu, int x, int y); \
    bool Tab8TAMessageBodyText_ContextualMenuAction(MyTextArea* control, QAction* item); \
    bool Tab8TAMessageBodyHTML_ContextualMenuAction(MyTextArea* control, QAction* item); \
    void Tab8TAMessageBodyHTML_TextChange(MyTextArea* control); \
    bool Tab8TAMessageBodyHTML_ConstructContextualMenu(MyTextArea* control, QMenu* menu, int x, int y); \
    void Tab8BBUpdateRecord_Action(BevelButton* control); \
    void Tab8BBResetRecord_Action(BevelButton* control); \
    void Tab2BBTasks_Open(BevelButton* control); \
    void Tab2BBTasks_Action(BevelButton* control, QAction* item); \
    void Tab8LBRecords_Open(Listbox* control); \
    bool Tab8LBRecords_CellBackgroundPaint(Listbox* control, QPainter& g, int row, int column); \
    bool Tab8LBRecords_CellClick(Listbox* control, int row, int column, int x, int y); \
    bool Tab8LBRecords_CompareRows(Listbox* control, int row1, int row2, int column, int& result); \
    void Tab8LBRecords_KeyUp(Listbox* control, const QString& key); \
    void Tab8LBRecords_MouseExit(Listbox* control); \
    void Tab8LBRecords_MouseEnter(Listbox* control); \
    void Tab8LBRecords_Change(Listbox* control); \
    bool Tab8LBRecords_ContextualMenuAction(Listbox* control, QAction* item); \
    bool Tab8LBRecords_ConstructContextualMenu(Listbox* control, QMenu* menu, int x, int y); \
    void Tab8PMMailingList_Change(PopupMenu* control); \
    void Tab4CBInternalList_Action(CheckBox* control); \
    void Tab4CBOptionsSendWelcome_Action(CheckBox* control); \
    void Tab4CBOptionsSendGoodbye_Action(CheckBox* control); \
    void Tab4CBOptionsRequireOptOut_Action(CheckBox* control);
// clang-format on
