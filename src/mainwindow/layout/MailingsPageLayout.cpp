#include "mainwindow/layout/PageLayouts.h"

// The controls of the Mailings page: selection row, subject, mail bodies, attachments, HTML format bar, action row,
// in creation order. Geometry is in window coordinates at the design size 950 x 600.
// clang-format off
const QList<ControlSpec>& MailingsPageLayout() {
    static const QList<ControlSpec> table = {
    //  name, kind, parent, {left, top, width, height}, anchors, text key, English default, properties, tab index
        {"Tab2Rectangle1",                    "Rectangle",   "page 2",              {270, 494, 660, 50}, "RB",    "", "", "", 13},
        {"Tab2BBFormatHTMLMenu",              "BevelButton", "Tab2Rectangle1",      {566, 520, 80, 18}, "RB",    "SayProject.ButtonFormatHTMLMenu", "HTML tags", "disabled; centred; popup", 7},
        {"Tab2BBFormatInsertList",            "BevelButton", "Tab2Rectangle1",      {506, 520, 55, 18}, "RB",    "SayProject.ButtonFormatInsertList", "List", "disabled; centred", 6},
        {"Tab2BBFormatInsertTable",           "BevelButton", "Tab2Rectangle1",      {449, 520, 55, 18}, "RB",    "SayProject.ButtonFormatInsertTable", "Table", "disabled; centred", 5},
        {"Tab2BBFormatInsertLink",            "BevelButton", "Tab2Rectangle1",      {392, 520, 55, 18}, "RB",    "SayProject.ButtonFormatInsertLink", "Link", "disabled; centred", 4},
        {"Tab2BBFormatInsertImage",           "BevelButton", "Tab2Rectangle1",      {335, 520, 55, 18}, "RB",    "SayProject.ButtonFormatInsertImage", "Image", "disabled; centred", 3},
        {"Tab2STHTMLInsert",                  "Label",       "Tab2Rectangle1",      {276, 520, 55, 18}, "LT",    "SayProject.Insert", "Insert:", "disabled; size 10; right; colour #A0A0A0", 2},
        {"Tab2BBPreviewHTML",                 "BevelButton", "Tab2Rectangle1",      {845, 499, 80, 18}, "RB",    "SayProject.ButtonPreviewHTML", "Preview", "disabled; centred", 10},
        {"Tab2BBFormatColours",               "BevelButton", "Tab2Rectangle1",      {651, 520, 55, 18}, "RB",    "SayProject.Colours", "Colours", "disabled; centred", 8},
        {"Tab2BBFormatFonts",                 "BevelButton", "Tab2Rectangle1",      {708, 520, 55, 18}, "RB",    "SayProject.Fonts", "Fonts", "disabled; centred; popup", 9},
        {"Tab2BBFormatHTMLMailingAssistant",  "BevelButton", "Tab2Rectangle1",      {275, 499, 140, 18}, "RB",    "SayProject.ButtonHTMLMailingAssistant", "Open assistant...", "disabled; centred; bold", 11},
        {"Tab2BBFormatHTMLStructure",         "BevelButton", "Tab2Rectangle1",      {420, 499, 180, 18}, "RB",    "SayProject.ButtonFormatHTMLStructure", "Build basic HTML structure", "disabled; centred", 12},
        {"Tab2BBFormatImportHTMLFile",        "BevelButton", "Tab2Rectangle1",      {605, 499, 140, 18}, "RB",    "SayProject.ButtonFormatImportHTMLFile", "Import HTML file", "disabled; centred", 13},
        {"Tab2TFSubject",                     "TextField",   "page 2",              {20, 106, 910, 22}, "LTR",   "", "", "", 8},
        {"Tab2STSubject",                     "Label",       "page 2",              {20, 85, 910, 20}, "LTR",   "SayProject.Subject", "Subject", "", 7},
        {"Tab2STMailingList",                 "Label",       "page 2",              {20, 22, 220, 20}, "LTR",   "WMain.SayTab2STMailingList", "Target mailing list", "", 0},
        {"Tab2PMMailingList",                 "PopupMenu",   "page 2",              {20, 42, 220, 20}, "LTR",   "", "", "", 1},
        {"Tab2PMMailingLanguage",             "PopupMenu",   "page 2",              {252, 42, 120, 20}, "TR",    "", "", "", 3},
        {"Tab2STMailingLanguage",             "Label",       "page 2",              {252, 22, 120, 20}, "TR",    "SayProject.Language", "Language", "", 2},
        {"Tab2PMMailingTemplate",             "PopupMenu",   "page 2",              {730, 41, 200, 20}, "TR",    "", "", "", 6},
        {"Tab2LBAttachments",                 "Listbox",     "page 2",              {20, 494, 238, 50}, "LRB",   "", "", "", 11},
        {"Tab2STAttachments",                 "Label",       "page 2",              {20, 473, 238, 20}, "LRB",   "SayProject.Attachments", "Attachments", "", 10},
        {"Tab2BBAttachmentsAdd",              "BevelButton", "Tab2STAttachments",   {216, 473, 20, 18}, "RB",    "", "", "icon ButtonPlus", 0},
        {"Tab2BBAttachmentsDelete",           "BevelButton", "Tab2STAttachments",   {238, 473, 20, 18}, "RB",    "", "", "disabled; icon ButtonMinus", 1},
        {"Tab2TPMailBodies",                  "TabPanel",    "page 2",              {20, 140, 910, 311}, "LTRB",  "SayProject.TabMailBodies1|SayProject.TabMailBodies2", "Mail body (text format)\rMail body (HTML format)", "", 9},
        {"Tab2TAMessageBodyText",             "MyTextArea",  "Tab2TPMailBodies:1",  {25, 178, 900, 268}, "LTRB",  "", "", "", 0},
        {"Tab2TAMessageBodyHTML",             "MyTextArea",  "Tab2TPMailBodies:2",  {25, 178, 900, 268}, "LTRB",  "", "", "", 0},
        {"Tab2BBMailingReset",                "BevelButton", "page 2",              {790, 556, 140, 22}, "RB",    "WMain.SayTab2BBMailingReset", "Reset form", "disabled; systemsize; indent 35; icon Button_Cancel_138x20", 18},
        {"Tab2BBMailingSend",                 "BevelButton", "page 2",              {578, 556, 200, 22}, "RB",    "WMain.SayTab2BBMailingSend", "Send mailing !", "disabled; systemsize; indent 35; bold; icon ButtonSendMailing", 17},
        {"Tab2BBMailingSaveAsTemplate",       "BevelButton", "page 2",              {20, 556, 160, 22}, "LB",    "SayProject.SaveMailingAsTemplate", "Save as template", "disabled; systemsize; indent 20; icon Button_General_158x20", 14},
        {"Tab2CSignForm",                     "Canvas",      "page 2",              {482, 556, 42, 22}, "RB",    "", "", "", 15},
        {"Tab2STStatus",                      "Label",       "page 2",              {192, 556, 278, 20}, "LRB",   "", "", "size 11; right; opaque", 19},
        {"Tab2STLayoutHTML",                  "Label",       "page 2",              {270, 473, 660, 20}, "RB",    "SayProject.LayoutHTML", "HTML toolbox", "disabled; colour #A0A0A0", 12},
    };
    return table;
}
// clang-format on
