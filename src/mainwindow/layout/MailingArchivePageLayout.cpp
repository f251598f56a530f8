#include "mainwindow/layout/PageLayouts.h"

// The controls of the Mailing archive page: archive list, its buttons and the read-only bodies,
// in creation order. Geometry is in window coordinates at the design size 950 x 600.
// clang-format off
const QList<ControlSpec>& MailingArchivePageLayout() {
    static const QList<ControlSpec> table = {
    //  name, kind, parent, {left, top, width, height}, anchors, text key, English default, properties, tab index
        {"Tab5LBRecords",           "Listbox",     "page 5",              {20, 22, 910, 239}, "LTR",   "", "", "columns 14,15,20,46,5; heading; vgrid; multiselect; resizable", 0},
        {"Tab5BBDeleteRecords",     "BevelButton", "page 5",              {20, 271, 140, 22}, "LT",    "WMain.SayTab5BBDeleteRecords", "Delete mailing(s)", "disabled; systemsize; indent 20; icon Button_General_138x20", 1},
        {"Tab5BBTasks",             "BevelButton", "page 5",              {172, 271, 140, 22}, "LT",    "WMain.SayTab3BBTasks", "More tasks...", "disabled; systemsize; indent 30; icon Button_TasksMenu_138x20; popup", 2},
        {"Tab5STRecordStatistics",  "Label",       "page 5",              {323, 273, 430, 20}, "LTR",   "", "", "size 11; opaque", -1},
        {"Tab5TPMailBodies",        "TabPanel",    "page 5",              {20, 314, 910, 265}, "LTRB",  "SayProject.TabMailBodies1|SayProject.TabMailBodies2", "Mail body (text format)\rMail body (HTML format)", "disabled", 3},
        {"Tab5TAMessageBodyText",   "TextArea",    "Tab5TPMailBodies:1",  {25, 352, 900, 222}, "LTRB",  "", "", "readonly", -1},
        {"Tab5TAMessageBodyHTML",   "TextArea",    "Tab5TPMailBodies:2",  {25, 352, 900, 222}, "LTRB",  "", "", "readonly", -1},
        {"Tab5BBPreviewHTML",       "BevelButton", "Tab5TAMessageBodyHTML", {765, 357, 140, 18}, "TR",    "SayProject.ButtonPreviewHTML", "Preview", "centred", -1},
    };
    return table;
}
// clang-format on
