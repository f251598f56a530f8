#include "mainwindow/WMain.h"
#include "mainwindow/layout/PageHooks.h"
#include "mainwindow/layout2/WMainLayout2Handlers.h"

// Every hook of the controls of the last creation steps, in the order the events are bound.
void BindLayout2Handlers(WMain* window) {
    PageHooks::Change(window, window->Tab7TPMailBodies(), &WMain::Tab7TPMailBodies_Change);
    PageHooks::MouseEnter(window, window->Tab7TPMailBodies(), &WMain::Tab7TPMailBodies_MouseEnter);
    PageHooks::MouseExit(window, window->Tab7TPMailBodies(), &WMain::Tab7TPMailBodies_MouseExit);
    PageHooks::TextChange(window, window->Tab7TAMessageBodyText(), &WMain::Tab7TAMessageBodyText_TextChange);
    PageHooks::ConstructContextualMenu(window, window->Tab7TAMessageBodyText(), &WMain::Tab7TAMessageBodyText_ConstructContextualMenu);
    PageHooks::ContextualMenuAction(window, window->Tab7TAMessageBodyText(), &WMain::Tab7TAMessageBodyText_ContextualMenuAction);
    PageHooks::TextChange(window, window->Tab7TAMessageBodyHTML(), &WMain::Tab7TAMessageBodyHTML_TextChange);
    PageHooks::ConstructContextualMenu(window, window->Tab7TAMessageBodyHTML(), &WMain::Tab7TAMessageBodyHTML_ConstructContextualMenu);
    PageHooks::ContextualMenuAction(window, window->Tab7TAMessageBodyHTML(), &WMain::Tab7TAMessageBodyHTML_ContextualMenuAction);
    PageHooks::Paint(window, window->Tab7CSignForm(), &WMain::Tab7CSignForm_Paint);
    PageHooks::Change(window, window->Tab3PMFilterTarget(), &WMain::Tab3PMFilterTarget_Change);
    PageHooks::Action(window, window->Tab3BBFilterReset(), &WMain::Tab3BBFilterReset_Action);
    PageHooks::ItemAction(window, window->Tab3BBFilterActions(), &WMain::Tab3BBFilterActions_Action);
    PageHooks::Open(window, window->Tab3BBFilterActions(), &WMain::Tab3BBFilterActions_Open);
    PageHooks::Action(window, window->Tab3BBFilterSearch(), &WMain::Tab3BBFilterSearch_Action);
    PageHooks::TextChange(window, window->Tab3TFFilterSearch(), &WMain::Tab3TFFilterSearch_TextChange);
    PageHooks::KeyDown(window, window->Tab3TFFilterSearch(), &WMain::Tab3TFFilterSearch_KeyDown);
    PageHooks::Open(window, window->Tab4BBTasks(), &WMain::Tab4BBTasks_Open);
    PageHooks::ItemAction(window, window->Tab4BBTasks(), &WMain::Tab4BBTasks_Action);
    PageHooks::Open(window, window->Tab2STStatistics(), &WMain::Tab2STStatistics_Open);
    PageHooks::Open(window, window->Tab6BBTasks(), &WMain::Tab6BBTasks_Open);
    PageHooks::ItemAction(window, window->Tab6BBTasks(), &WMain::Tab6BBTasks_Action);
    PageHooks::Action(window, window->Tab8BBDeleteRecord(), &WMain::Tab8BBDeleteRecord_Action);
    PageHooks::Action(window, window->Tab8BBAddRecord(), &WMain::Tab8BBAddRecord_Action);
    PageHooks::Change(window, window->Tab8LBAttachments(), &WMain::Tab8LBAttachments_Change);
    PageHooks::DropObject(window, window->Tab8LBAttachments(), &WMain::Tab8LBAttachments_DropObject);
    PageHooks::Open(window, window->Tab8LBAttachments(), &WMain::Tab8LBAttachments_Open);
    PageHooks::MouseExit(window, window->Tab8LBAttachments(), &WMain::Tab8LBAttachments_MouseExit);
    PageHooks::MouseEnter(window, window->Tab8LBAttachments(), &WMain::Tab8LBAttachments_MouseEnter);
    PageHooks::Action(window, window->Tab8BBAttachmentsAdd(), &WMain::Tab8BBAttachmentsAdd_Action);
    PageHooks::Action(window, window->Tab8BBAttachmentsDelete(), &WMain::Tab8BBAttachmentsDelete_Action);
    PageHooks::Paint(window, window->Tab8CSignForm(), &WMain::Tab8CSignForm_Paint);
    PageHooks::Change(window, window->Tab8TPMailBodies(), &WMain::Tab8TPMailBodies_Change);
    PageHooks::MouseExit(window, window->Tab8TPMailBodies(), &WMain::Tab8TPMailBodies_MouseExit);
    PageHooks::MouseEnter(window, window->Tab8TPMailBodies(), &WMain::Tab8TPMailBodies_MouseEnter);
    PageHooks::TextChange(window, window->Tab8TAMessageBodyText(), &WMain::Tab8TAMessageBodyText_TextChange);
    PageHooks::ConstructContextualMenu(window, window->Tab8TAMessageBodyText(), &WMain::Tab8TAMessageBodyText_ConstructContextualMenu);
    PageHooks::ContextualMenuAction(window, window->Tab8TAMessageBodyText(), &WMain::Tab8TAMessageBodyText_ContextualMenuAction);
    PageHooks::ContextualMenuAction(window, window->Tab8TAMessageBodyHTML(), &WMain::Tab8TAMessageBodyHTML_ContextualMenuAction);
    PageHooks::TextChange(window, window->Tab8TAMessageBodyHTML(), &WMain::Tab8TAMessageBodyHTML_TextChange);
    PageHooks::ConstructContextualMenu(window, window->Tab8TAMessageBodyHTML(), &WMain::Tab8TAMessageBodyHTML_ConstructContextualMenu);
    PageHooks::Action(window, window->Tab8BBUpdateRecord(), &WMain::Tab8BBUpdateRecord_Action);
    PageHooks::Action(window, window->Tab8BBResetRecord(), &WMain::Tab8BBResetRecord_Action);
    PageHooks::Open(window, window->Tab2BBTasks(), &WMain::Tab2BBTasks_Open);
    PageHooks::ItemAction(window, window->Tab2BBTasks(), &WMain::Tab2BBTasks_Action);
    PageHooks::Open(window, window->Tab8LBRecords(), &WMain::Tab8LBRecords_Open);
    PageHooks::CellBackgroundPaint(window, window->Tab8LBRecords(), &WMain::Tab8LBRecords_CellBackgroundPaint);
    PageHooks::CellClick(window, window->Tab8LBRecords(), &WMain::Tab8LBRecords_CellClick);
    PageHooks::CompareRows(window, window->Tab8LBRecords(), &WMain::Tab8LBRecords_CompareRows);
    PageHooks::KeyUp(window, window->Tab8LBRecords(), &WMain::Tab8LBRecords_KeyUp);
    PageHooks::MouseExit(window, window->Tab8LBRecords(), &WMain::Tab8LBRecords_MouseExit);
    PageHooks::MouseEnter(window, window->Tab8LBRecords(), &WMain::Tab8LBRecords_MouseEnter);
    PageHooks::Change(window, window->Tab8LBRecords(), &WMain::Tab8LBRecords_Change);
    PageHooks::ContextualMenuAction(window, window->Tab8LBRecords(), &WMain::Tab8LBRecords_ContextualMenuAction);
    PageHooks::ConstructContextualMenu(window, window->Tab8LBRecords(), &WMain::Tab8LBRecords_ConstructContextualMenu);
    PageHooks::Change(window, window->Tab8PMMailingList(), &WMain::Tab8PMMailingList_Change);
    PageHooks::Action(window, window->Tab4CBInternalList(), &WMain::Tab4CBInternalList_Action);
    PageHooks::Action(window, window->Tab4CBOptionsSendWelcome(), &WMain::Tab4CBOptionsSendWelcome_Action);
    PageHooks::Action(window, window->Tab4CBOptionsSendGoodbye(), &WMain::Tab4CBOptionsSendGoodbye_Action);
    PageHooks::Action(window, window->Tab4CBOptionsRequireOptOut(), &WMain::Tab4CBOptionsRequireOptOut_Action);
}
