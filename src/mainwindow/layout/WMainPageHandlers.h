#pragma once
// The handlers of the page controls' events, declared inside WMain (one line there).
// Named after the control and the event; each receives the control first. Their bodies
// live in WMainHandlers<Page>.cpp and belong to the page's own subsystem; the layout only
// binds them (PageHooks::BindPageHandlers).
#include "mainwindow/layout/PageHooks.h"

// clang-format off
#define ONDR_WMAIN_PAGE_HANDLERS \
    void Tab1BBMailings_Action(BevelButton* control); \
    void Tab1BBUsers_Action(BevelButton* control); \
    void Tab1BBTemplates_Action(BevelButton* control); \
    void Tab1BBRemoteListManagement_Open(BevelButton* control); \
    void Tab1BBRemoteListManagement_Action(BevelButton* control); \
    void Tab2BBFormatHTMLMenu_Action(BevelButton* control, QAction* item); \
    void Tab2BBFormatHTMLMenu_Open(BevelButton* control); \
    void Tab2BBFormatInsertList_Action(BevelButton* control); \
    void Tab2BBFormatInsertTable_Action(BevelButton* control); \
    void Tab2BBFormatInsertLink_Action(BevelButton* control); \
    void Tab2BBFormatInsertImage_Action(BevelButton* control); \
    void Tab2BBPreviewHTML_Action(BevelButton* control); \
    void Tab2BBFormatColours_Action(BevelButton* control); \
    void Tab2BBFormatFonts_Open(BevelButton* control); \
    void Tab2BBFormatFonts_Action(BevelButton* control, QAction* item); \
    void Tab2BBFormatHTMLMailingAssistant_Action(BevelButton* control); \
    void Tab2BBFormatHTMLStructure_Action(BevelButton* control); \
    void Tab2BBFormatImportHTMLFile_Action(BevelButton* control); \
    void Tab2TFSubject_TextChange(TextField* control); \
    bool Tab2TFSubject_ContextualMenuAction(TextField* control, QAction* item); \
    bool Tab2TFSubject_ConstructContextualMenu(TextField* control, QMenu* menu, int x, int y); \
    void Tab2TFSubject_MouseEnter(TextField* control); \
    void Tab2TFSubject_MouseExit(TextField* control); \
    void Tab2PMMailingLanguage_Change(PopupMenu* control); \
    void Tab2PMMailingTemplate_Change(PopupMenu* control); \
    void Tab2LBAttachments_Change(Listbox* control); \
    void Tab2LBAttachments_DropObject(Listbox* control, const QMimeData* item, int action); \
    void Tab2LBAttachments_Open(Listbox* control); \
    void Tab2LBAttachments_MouseExit(Listbox* control); \
    void Tab2LBAttachments_MouseEnter(Listbox* control); \
    void Tab2BBAttachmentsAdd_Action(BevelButton* control); \
    void Tab2BBAttachmentsDelete_Action(BevelButton* control); \
    void Tab2TPMailBodies_Change(TabPanel* control); \
    void Tab2TPMailBodies_MouseEnter(TabPanel* control); \
    void Tab2TPMailBodies_MouseExit(TabPanel* control); \
    bool Tab2TAMessageBodyText_ContextualMenuAction(MyTextArea* control, QAction* item); \
    void Tab2TAMessageBodyText_TextChange(MyTextArea* control); \
    bool Tab2TAMessageBodyText_ConstructContextualMenu(MyTextArea* control, QMenu* menu, int x, int y); \
    void Tab2TAMessageBodyHTML_TextChange(MyTextArea* control); \
    bool Tab2TAMessageBodyHTML_ConstructContextualMenu(MyTextArea* control, QMenu* menu, int x, int y); \
    bool Tab2TAMessageBodyHTML_ContextualMenuAction(MyTextArea* control, QAction* item); \
    void Tab2BBMailingReset_Action(BevelButton* control); \
    void Tab2BBMailingSend_Action(BevelButton* control); \
    void Tab2BBMailingSaveAsTemplate_Action(BevelButton* control); \
    void Tab2CSignForm_Paint(Canvas* control, QPainter& g); \
    void Tab3BBAddRecord_Action(BevelButton* control); \
    void Tab3BBDeleteRecords_Action(BevelButton* control); \
    void Tab3LBRecords_Open(Listbox* control); \
    bool Tab3LBRecords_CellBackgroundPaint(Listbox* control, QPainter& g, int row, int column); \
    bool Tab3LBRecords_CellTextPaint(Listbox* control, QPainter& g, int row, int column, int x, int y); \
    bool Tab3LBRecords_CellClick(Listbox* control, int row, int column, int x, int y); \
    bool Tab3LBRecords_CompareRows(Listbox* control, int row1, int row2, int column, int& result); \
    void Tab3LBRecords_KeyUp(Listbox* control, const QString& key); \
    void Tab3LBRecords_Change(Listbox* control); \
    void Tab3LBRecords_MouseExit(Listbox* control); \
    void Tab3LBRecords_MouseEnter(Listbox* control); \
    bool Tab3LBRecords_ContextualMenuAction(Listbox* control, QAction* item); \
    bool Tab3LBRecords_ConstructContextualMenu(Listbox* control, QMenu* menu, int x, int y); \
    void Tab3BBTasks_Open(BevelButton* control); \
    void Tab3BBTasks_Action(BevelButton* control, QAction* item); \
    void Tab3TFRecordEMail_TextChange(TextField* control); \
    void Tab3STRecordEMail_MouseExit(Label* control); \
    void Tab3STRecordEMail_MouseEnter(Label* control); \
    void Tab3STRecordFirstName_MouseExit(Label* control); \
    void Tab3STRecordFirstName_MouseEnter(Label* control); \
    void Tab3STRecordLastName_MouseExit(Label* control); \
    void Tab3STRecordLastName_MouseEnter(Label* control); \
    void Tab3TFRecordFirstName_TextChange(TextField* control); \
    void Tab3TFRecordLastName_TextChange(TextField* control); \
    void Tab3BBUpdateRecord_Action(BevelButton* control); \
    void Tab3BBResetRecord_Action(BevelButton* control); \
    void Tab3PMRecordStatus_Open(PopupMenu* control); \
    void Tab3PMRecordStatus_Change(PopupMenu* control); \
    void Tab3PMRecordLanguage_Change(PopupMenu* control); \
    void Tab3STRecordLanguage_MouseExit(Label* control); \
    void Tab3STRecordLanguage_MouseEnter(Label* control); \
    void Tab3STRecordLists_MouseExit(Label* control); \
    void Tab3STRecordLists_MouseEnter(Label* control); \
    void Tab3TFRecordCustom3_TextChange(TextField* control); \
    void Tab3STRecordCustom3_Open(Label* control); \
    void Tab3STRecordCustom3_MouseExit(Label* control); \
    void Tab3STRecordCustom3_MouseEnter(Label* control); \
    void Tab3TFRecordCustom2_TextChange(TextField* control); \
    void Tab3TFRecordCustom1_TextChange(TextField* control); \
    void Tab3STRecordCustom2_Open(Label* control); \
    void Tab3STRecordCustom2_MouseExit(Label* control); \
    void Tab3STRecordCustom2_MouseEnter(Label* control); \
    void Tab3STRecordCustom1_Open(Label* control); \
    void Tab3STRecordCustom1_MouseExit(Label* control); \
    void Tab3STRecordCustom1_MouseEnter(Label* control); \
    void Tab3TFRecordCustom4_TextChange(TextField* control); \
    void Tab3STRecordCustom4_Open(Label* control); \
    void Tab3STRecordCustom4_MouseExit(Label* control); \
    void Tab3STRecordCustom4_MouseEnter(Label* control); \
    void Tab3TFRecordCustom5_TextChange(TextField* control); \
    void Tab3STRecordCustom5_Open(Label* control); \
    void Tab3STRecordCustom5_MouseExit(Label* control); \
    void Tab3STRecordCustom5_MouseEnter(Label* control); \
    void Tab3STRecordCustom6_Open(Label* control); \
    void Tab3STRecordCustom6_MouseExit(Label* control); \
    void Tab3STRecordCustom6_MouseEnter(Label* control); \
    void Tab3TFRecordCustom6_TextChange(TextField* control); \
    void Tab3TFRecordSalutation_TextChange(TextField* control); \
    void Tab3STRecordSalutation_MouseExit(Label* control); \
    void Tab3STRecordSalutation_MouseEnter(Label* control); \
    void Tab3CSignForm_Paint(Canvas* control, QPainter& g); \
    bool Tab3LBRecordLists_CellClick(Listbox* control, int row, int column, int x, int y); \
    void Tab4BBAddRecord_Action(BevelButton* control); \
    void Tab4BBDeleteRecord_Action(BevelButton* control); \
    void Tab4LBRecords_Open(Listbox* control); \
    bool Tab4LBRecords_CellBackgroundPaint(Listbox* control, QPainter& g, int row, int column); \
    bool Tab4LBRecords_CellClick(Listbox* control, int row, int column, int x, int y); \
    void Tab4LBRecords_KeyUp(Listbox* control, const QString& key); \
    void Tab4LBRecords_MouseExit(Listbox* control); \
    void Tab4LBRecords_MouseEnter(Listbox* control); \
    void Tab4LBRecords_Change(Listbox* control); \
    bool Tab4LBRecords_ContextualMenuAction(Listbox* control, QAction* item); \
    bool Tab4LBRecords_ConstructContextualMenu(Listbox* control, QMenu* menu, int x, int y); \
    void Tab4BBResetRecord_Action(BevelButton* control); \
    void Tab4BBUpdateRecord_Action(BevelButton* control); \
    void Tab4CSignForm_Paint(Canvas* control, QPainter& g); \
    void Tab4TAListDescription_TextChange(MyTextArea* control); \
    void Tab4TFRecordLabel_TextChange(TextField* control); \
    void Tab4STRecordShortDescription_MouseExit(Label* control); \
    void Tab4STRecordShortDescription_MouseEnter(Label* control); \
    void Tab4STRecordLabel_MouseExit(Label* control); \
    void Tab4STRecordLabel_MouseEnter(Label* control); \
    void Tab5LBRecords_Open(Listbox* control); \
    bool Tab5LBRecords_CellBackgroundPaint(Listbox* control, QPainter& g, int row, int column); \
    bool Tab5LBRecords_CellClick(Listbox* control, int row, int column, int x, int y); \
    bool Tab5LBRecords_CellTextPaint(Listbox* control, QPainter& g, int row, int column, int x, int y); \
    void Tab5LBRecords_KeyUp(Listbox* control, const QString& key); \
    void Tab5LBRecords_Change(Listbox* control); \
    void Tab5LBRecords_MouseExit(Listbox* control); \
    void Tab5LBRecords_MouseEnter(Listbox* control); \
    bool Tab5LBRecords_ContextualMenuAction(Listbox* control, QAction* item); \
    bool Tab5LBRecords_ConstructContextualMenu(Listbox* control, QMenu* menu, int x, int y); \
    void Tab5LBRecords_DoubleClick(Listbox* control); \
    void Tab5BBDeleteRecords_Action(BevelButton* control); \
    void Tab5BBTasks_Action(BevelButton* control, QAction* item); \
    void Tab5BBTasks_Open(BevelButton* control); \
    void Tab5BBPreviewHTML_Action(BevelButton* control); \
    bool Tab6LBRecords_CellBackgroundPaint(Listbox* control, QPainter& g, int row, int column); \
    bool Tab6LBRecords_CellClick(Listbox* control, int row, int column, int x, int y); \
    void Tab6LBRecords_KeyUp(Listbox* control, const QString& key); \
    void Tab6LBRecords_MouseExit(Listbox* control); \
    void Tab6LBRecords_MouseEnter(Listbox* control); \
    void Tab6LBRecords_Change(Listbox* control); \
    bool Tab6LBRecords_ContextualMenuAction(Listbox* control, QAction* item); \
    bool Tab6LBRecords_ConstructContextualMenu(Listbox* control, QMenu* menu, int x, int y); \
    void Tab6BBAddRecord_Action(BevelButton* control); \
    void Tab6BBDeleteRecord_Action(BevelButton* control); \
    void Tab6BBResetRecord_Action(BevelButton* control); \
    void Tab6BBUpdateRecord_Action(BevelButton* control); \
    void Tab6BBLoadDefaultOptInSubject_Action(BevelButton* control); \
    void Tab6BBLoadDefaultProfileDataBody_Action(BevelButton* control); \
    void Tab6TFRecordProfileDataSubject_TextChange(TextField* control); \
    bool Tab6TFRecordProfileDataSubject_ContextualMenuAction(TextField* control, QAction* item); \
    bool Tab6TFRecordProfileDataSubject_ConstructContextualMenu(TextField* control, QMenu* menu, int x, int y); \
    void Tab6TFRecordProfileDataSubject_MouseEnter(TextField* control); \
    void Tab6TFRecordProfileDataSubject_MouseExit(TextField* control); \
    void Tab6BBLoadDefaultProfileDataSubject_Action(BevelButton* control); \
    void Tab6TFRecordErrorNoProfileFound_TextChange(TextField* control); \
    void Tab6BBLoadDefaultErrorNoProfileFound_Action(BevelButton* control); \
    void Tab6BBLoadDefaultErrorProfileAccessDisabled_Action(BevelButton* control); \
    void Tab6TFRecordErrorProfileAccessDisabled_TextChange(TextField* control); \
    void Tab6TFRecordErrorNoMatchingMailingList_TextChange(TextField* control); \
    void Tab6BBLoadDefaultErrorNoMatchingMailingList_Action(BevelButton* control); \
    void Tab6TFRecordErrorIllogicalAction_TextChange(TextField* control); \
    void Tab6BBLoadDefaultErrorIllogicalAction_Action(BevelButton* control); \
    void Tab6TFRecordLabel_TextChange(TextField* control); \
    void Tab6STRecordLabel_MouseExit(Label* control); \
    void Tab6STRecordLabel_MouseEnter(Label* control); \
    void Tab6CSignForm_Paint(Canvas* control, QPainter& g); \
    void Tab7BBDeleteRecord_Action(BevelButton* control); \
    void Tab7BBAddRecord_Action(BevelButton* control); \
    void Tab7LBRecords_Open(Listbox* control); \
    bool Tab7LBRecords_CellBackgroundPaint(Listbox* control, QPainter& g, int row, int column); \
    bool Tab7LBRecords_CellClick(Listbox* control, int row, int column, int x, int y); \
    void Tab7LBRecords_KeyUp(Listbox* control, const QString& key); \
    void Tab7LBRecords_MouseExit(Listbox* control); \
    void Tab7LBRecords_MouseEnter(Listbox* control); \
    void Tab7LBRecords_Change(Listbox* control); \
    bool Tab7LBRecords_ConstructContextualMenu(Listbox* control, QMenu* menu, int x, int y); \
    bool Tab7LBRecords_ContextualMenuAction(Listbox* control, QAction* item); \
    void Tab7BBTasks_Open(BevelButton* control); \
    void Tab7BBTasks_Action(BevelButton* control, QAction* item); \
    void Tab7BBFormatInsertTable_Action(BevelButton* control); \
    void Tab7BBFormatInsertLink_Action(BevelButton* control); \
    void Tab7BBFormatInsertImage_Action(BevelButton* control); \
    void Tab7BBFormatHTMLMenu_Action(BevelButton* control, QAction* item); \
    void Tab7BBFormatHTMLMenu_Open(BevelButton* control); \
    void Tab7BBPreviewHTML_Action(BevelButton* control); \
    void Tab7BBFormatInsertList_Action(BevelButton* control); \
    void Tab7BBFormatColours_Action(BevelButton* control); \
    void Tab7BBFormatFonts_Action(BevelButton* control, QAction* item); \
    void Tab7BBFormatFonts_Open(BevelButton* control); \
    void Tab7BBFormatHTMLMailingAssistant_Action(BevelButton* control); \
    void Tab7BBFormatImportHTMLFile_Action(BevelButton* control); \
    void Tab7BBFormatHTMLStructure_Action(BevelButton* control); \
    void Tab7BBResetRecord_Action(BevelButton* control); \
    void Tab7BBUpdateRecord_Action(BevelButton* control); \
    void Tab7LBAttachments_Change(Listbox* control); \
    void Tab7LBAttachments_DropObject(Listbox* control, const QMimeData* item, int action); \
    void Tab7LBAttachments_Open(Listbox* control); \
    void Tab7LBAttachments_MouseExit(Listbox* control); \
    void Tab7LBAttachments_MouseEnter(Listbox* control); \
    void Tab7BBAttachmentsAdd_Action(BevelButton* control); \
    void Tab7BBAttachmentsDelete_Action(BevelButton* control); \
    void Tab7TFRecordSubject_TextChange(TextField* control); \
    bool Tab7TFRecordSubject_ContextualMenuAction(TextField* control, QAction* item); \
    bool Tab7TFRecordSubject_ConstructContextualMenu(TextField* control, QMenu* menu, int x, int y); \
    void Tab7TFRecordSubject_MouseEnter(TextField* control); \
    void Tab7TFRecordSubject_MouseExit(TextField* control); \
    void Tab7TFRecordLabel_TextChange(TextField* control); \
    void Tab9PMImportList_Change(PopupMenu* control); \
    void Tab9PMImportLanguage_Change(PopupMenu* control); \
    void Tab9STImportTask_MouseExit(Label* control); \
    void Tab9STImportTask_MouseEnter(Label* control); \
    void Tab9PMImportTask_Open(PopupMenu* control); \
    void Tab9PMImportTask_Change(PopupMenu* control); \
    void Tab9BBImportStart_Action(BevelButton* control); \
    void Tab9PMExportLanguage_Change(PopupMenu* control); \
    void Tab9PMExportList_Change(PopupMenu* control); \
    void Tab9BBExportStart_Action(BevelButton* control); \
    void Tab9PMExportStatus_Open(PopupMenu* control); \
    void Tab9PMExportStatus_Change(PopupMenu* control); \
    void Tab9PMExportFormat_Open(PopupMenu* control); \
    void Tab9PMExportFormat_Change(PopupMenu* control); \
    void Tab9STExportFormat_MouseExit(Label* control); \
    void Tab9STExportFormat_MouseEnter(Label* control); \
    void Tab9CSignFormImport_Paint(Canvas* control, QPainter& g); \
    void Tab9CSignFormExport_Paint(Canvas* control, QPainter& g);
// clang-format on
