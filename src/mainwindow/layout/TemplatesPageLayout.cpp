#include "mainwindow/layout/PageLayouts.h"

// The controls of the Templates page: template list, template form, attachments and HTML format bar,
// in creation order. Geometry is in window coordinates at the design size 950 x 600.
// clang-format off
const QList<ControlSpec>& TemplatesPageLayout() {
    static const QList<ControlSpec> table = {
    //  name, kind, parent, {left, top, width, height}, anchors, text key, English default, properties, tab index
        {"Tab7BBDeleteRecord",                "BevelButton", "page 7",              {172, 141, 140, 22}, "LT",    "WMain.SayTab7BBDeleteRecord", "Delete template", "disabled; systemsize; indent 20; icon Button_General_138x20", 2},
        {"Tab7BBAddRecord",                   "BevelButton", "page 7",              {20, 141, 140, 22}, "LT",    "WMain.SayTab7BBAddRecord", "Add template...", "systemsize; indent 20; bold; icon Button_General_138x20", 1},
        {"Tab7LBRecords",                     "Listbox",     "page 7",              {20, 22, 910, 107}, "LTR",   "", "", "columns 5,20,70,5; heading; vgrid; resizable", 0},
        {"Tab7STDBContents",                  "Label",       "page 7",              {680, 135, 250, 20}, "LTR",   "WMain.SayTab3STDBContentsMultipleRecords", "records in database.", "size 11; right; opaque", 4},
        {"Tab7BBTasks",                       "BevelButton", "page 7",              {324, 141, 140, 22}, "LT",    "WMain.SayTab3BBTasks", "More tasks...", "disabled; systemsize; indent 30; icon Button_TasksMenu_138x20; popup", 3},
        {"Tab7STLayoutHTML",                  "Label",       "page 7",              {270, 473, 660, 20}, "RB",    "SayProject.LayoutHTML", "HTML toolbox", "disabled; colour #A0A0A0", 12},
        {"Tab7Rectangle1",                    "Rectangle",   "page 7",              {270, 494, 660, 50}, "RB",    "", "", "", 13},
        {"Tab7BBFormatInsertTable",           "BevelButton", "Tab7Rectangle1",      {449, 520, 55, 18}, "RB",    "SayProject.ButtonFormatInsertTable", "Table", "disabled; centred", 3},
        {"Tab7BBFormatInsertLink",            "BevelButton", "Tab7Rectangle1",      {392, 520, 55, 18}, "RB",    "SayProject.ButtonFormatInsertLink", "Link", "disabled; centred", 2},
        {"Tab7BBFormatInsertImage",           "BevelButton", "Tab7Rectangle1",      {335, 520, 55, 18}, "RB",    "SayProject.ButtonFormatInsertImage", "Image", "disabled; centred", 1},
        {"Tab7STHTMLInsert",                  "Label",       "Tab7Rectangle1",      {275, 520, 55, 18}, "LT",    "SayProject.Insert", "Insert:", "disabled; size 10; right; colour #A0A0A0", 0},
        {"Tab7BBFormatHTMLMenu",              "BevelButton", "Tab7Rectangle1",      {566, 520, 80, 18}, "RB",    "SayProject.ButtonFormatHTMLMenu", "HTML tags", "disabled; centred; popup", 5},
        {"Tab7BBPreviewHTML",                 "BevelButton", "Tab7Rectangle1",      {845, 499, 80, 18}, "RB",    "SayProject.ButtonPreviewHTML", "Preview", "disabled; centred", 8},
        {"Tab7BBFormatInsertList",            "BevelButton", "Tab7Rectangle1",      {506, 520, 55, 18}, "RB",    "SayProject.ButtonFormatInsertList", "List", "disabled; centred", 4},
        {"Tab7BBFormatColours",               "BevelButton", "Tab7Rectangle1",      {651, 520, 55, 18}, "RB",    "SayProject.Colours", "Colours", "disabled; centred", 6},
        {"Tab7BBFormatFonts",                 "BevelButton", "Tab7Rectangle1",      {708, 520, 55, 18}, "RB",    "SayProject.Fonts", "Fonts", "disabled; centred; popup", 7},
        {"Tab7BBFormatHTMLMailingAssistant",  "BevelButton", "Tab7Rectangle1",      {275, 499, 140, 18}, "RB",    "SayProject.ButtonHTMLMailingAssistant", "Open assistant...", "disabled; centred; bold", 9},
        {"Tab7BBFormatImportHTMLFile",        "BevelButton", "Tab7Rectangle1",      {605, 499, 140, 18}, "RB",    "SayProject.ButtonFormatImportHTMLFile", "Import HTML file", "disabled; centred", 10},
        {"Tab7BBFormatHTMLStructure",         "BevelButton", "Tab7Rectangle1",      {420, 499, 180, 18}, "RB",    "SayProject.ButtonFormatHTMLStructure", "Build basic HTML structure", "disabled; centred", 11},
        {"Tab7BBResetRecord",                 "BevelButton", "page 7",              {790, 556, 140, 22}, "RB",    "Say1.Reload", "Reload", "disabled; systemsize; indent 35; icon Button_Cancel_138x20", 15},
        {"Tab7BBUpdateRecord",                "BevelButton", "page 7",              {638, 556, 140, 22}, "RB",    "WMain.SayTab3BBUpdateRecord", "Save", "disabled; systemsize; indent 35; bold; icon Button_Action_138x20", 14},
        {"Tab7LBAttachments",                 "Listbox",     "page 7",              {20, 494, 238, 50}, "LRB",   "", "", "disabled", 11},
        {"Tab7STAttachments",                 "Label",       "page 7",              {20, 473, 238, 20}, "LRB",   "SayProject.Attachments", "Attachments", "", 10},
        {"Tab7BBAttachmentsAdd",              "BevelButton", "Tab7STAttachments",   {216, 473, 20, 18}, "RB",    "", "", "disabled; icon ButtonPlus", 0},
        {"Tab7BBAttachmentsDelete",           "BevelButton", "Tab7STAttachments",   {238, 473, 20, 18}, "RB",    "", "", "disabled; icon ButtonMinus", 1},
        {"Tab7TFRecordSubject",               "TextField",   "page 7",              {481, 206, 449, 22}, "LTR",   "", "", "disabled", 8},
        {"Tab7STRecordSubject",               "Label",       "page 7",              {481, 185, 449, 20}, "LT",    "SayProject.DefaultSubject", "Default subject line", "", 7},
        {"Tab7TFRecordLabel",                 "TextField",   "page 7",              {20, 206, 449, 22}, "LT",    "", "", "disabled", 6},
        {"Tab7STRecordLabel",                 "Label",       "page 7",              {20, 185, 449, 20}, "LT",    "SayProject.TemplateLabel", "Template label", "", 5},
    };
    return table;
}
// clang-format on
