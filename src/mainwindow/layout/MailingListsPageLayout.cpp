/*
 * Supplies the rows from which LayoutTable::Apply builds page 4: a wide list on top, its buttons
 * and statistics below, and the form for one record underneath. It is pure data, filled on the
 * first call. The notes label lies on Tab4STRecordLabel, so its row has to come after that label's
 * row.
 */
#include "mainwindow/layout/PageLayouts.h"

// The controls of the Mailing lists page: list of lists, statistics and the list form,
// in creation order. Geometry is in window coordinates at the design size 950 x 600.
// clang-format off
const QList<ControlSpec>& MailingListsPageLayout() {
    // The list is locked on all four edges and takes up extra height, while the rows below it move
    // with the bottom edge. Extra width goes to the left form column (LRB); the right one (RB)
    // keeps its 449 pixels. At design size the columns span 20 to 469 and 481 to 930, a gap of 12.
    // Rows with index -1 stay out of the focus chain, which runs list, add, delete, label field,
    // description, Save, Reload.
    static const QList<ControlSpec> table = {
    //  name, kind, parent, {left, top, width, height}, anchors, text key, English default, properties, tab index
        {"Tab4STDBContents",              "Label",       "page 4",              {680, 205, 250, 20}, "LRB",   "WMain.SayTab3STDBContentsMultipleRecords", "records in database.", "size 11; right; opaque", -1},
        {"Tab4BBAddRecord",               "BevelButton", "page 4",              {20, 210, 140, 22}, "LB",    "WMain.SayTab4BBAddRecord", "Add list...", "systemsize; indent 20; bold; icon Button_General_138x20", 1},
        {"Tab4BBDeleteRecord",            "BevelButton", "page 4",              {172, 210, 140, 22}, "LB",    "WMain.SayTab4BBDeleteRecord", "Delete list", "disabled; systemsize; indent 20; icon Button_General_138x20", 2},
        {"Tab4LBRecords",                 "Listbox",     "page 4",              {20, 22, 910, 176}, "LTRB",  "", "", "columns 5,20,75; heading; vgrid; resizable", 0},
        {"Tab4STRecordStatistics",        "Label",       "page 4",              {20, 237, 880, 20}, "LB",    "", "", "size 11; opaque", -1},
        {"Tab4BBResetRecord",             "BevelButton", "page 4",              {790, 556, 140, 22}, "RB",    "Say1.Reload", "Reload", "disabled; systemsize; indent 35; icon Button_Cancel_138x20", 17},
        {"Tab4BBUpdateRecord",            "BevelButton", "page 4",              {638, 556, 140, 22}, "RB",    "WMain.SayTab3BBUpdateRecord", "Save", "disabled; systemsize; indent 35; bold; icon Button_Action_138x20", 16},
        {"Tab4CSignForm",                 "Canvas",      "page 4",              {584, 556, 42, 22}, "RB",    "", "", "", -1},
        {"Tab4STStatus",                  "Label",       "page 4",              {20, 556, 552, 20}, "LRB",   "", "", "size 11; right; opaque", -1},
        {"Tab4TAListDescription",         "MyTextArea",  "page 4",              {481, 302, 449, 80}, "RB",    "", "", "disabled", 11},
        {"Tab4TFRecordLabel",             "TextField",   "page 4",              {20, 302, 449, 22}, "LRB",   "", "", "disabled", 7},
        {"Tab4STRecordShortDescription",  "Label",       "page 4",              {481, 281, 449, 20}, "RB",    "SayProject.ShortDescription", "Short description", "", -1},
        {"Tab4STRecordLabel",             "Label",       "page 4",              {20, 281, 449, 20}, "LRB",   "SayProject.ListLabel", "List label", "", -1},
        {"Tab4STRecordLabelNotes",        "Label",       "Tab4STRecordLabel",   {190, 281, 269, 20}, "LRB",   "SayProject.AllowedCharsAZaz09", "Allowed chars: A-Z, a-z, 0-9", "size 11; right; colour #606060", -1},
    };
    // The returned list is shared by all callers and const, so a different layout means editing
    // the rows above.
    return table;
}
// clang-format on
