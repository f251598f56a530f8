#include "mainwindow/layout/PageLayouts.h"

// The controls of the User profiles page: profile list, its buttons and the profile form,
// in creation order. Geometry is in window coordinates at the design size 950 x 600.
// clang-format off
const QList<ControlSpec>& UserProfilesPageLayout() {
    static const QList<ControlSpec> table = {
    //  name, kind, parent, {left, top, width, height}, anchors, text key, English default, properties, tab index
        {"Tab3BBAddRecord",         "BevelButton", "page 3",              {20, 323, 140, 22}, "LB",    "WMain.SayTab3BBAddRecord", "Add profile...", "systemsize; indent 20; bold; icon Button_General_138x20", 1},
        {"Tab3BBDeleteRecords",     "BevelButton", "page 3",              {172, 323, 140, 22}, "LB",    "WMain.SayTab3BBDeleteRecords", "Delete profile(s)", "disabled; systemsize; indent 20; icon Button_General_138x20", 2},
        {"Tab3STDBContents",        "Label",       "page 3",              {680, 316, 250, 20}, "LRB",   "WMain.SayTab3STDBContentsMultipleRecords", "records in database.", "size 11; right; opaque", 10},
        {"Tab3LBRecords",           "Listbox",     "page 3",              {20, 22, 910, 289}, "LTRB",  "", "", "columns 8,30,20,15,27; heading; vgrid; multiselect; resizable", 0},
        {"Tab3BBTasks",             "BevelButton", "page 3",              {324, 323, 140, 22}, "LB",    "WMain.SayTab3BBTasks", "More tasks...", "disabled; systemsize; indent 30; icon Button_TasksMenu_138x20; popup", 3},
        {"Tab3TFRecordEMail",       "TextField",   "page 3",              {20, 411, 366, 22}, "LB",    "", "", "disabled", 12},
        {"Tab3STRecordEMail",       "Label",       "page 3",              {20, 390, 366, 20}, "LB",    "SayProject.EMailAddress", "E-mail address", "", 11},
        {"Tab3STRecordFirstName",   "Label",       "page 3",              {510, 390, 204, 20}, "LB",    "SayProject.FirstName", "First name", "", 15},
        {"Tab3STRecordLastName",    "Label",       "page 3",              {726, 390, 204, 20}, "LB",    "SayProject.LastName", "Last name", "", 17},
        {"Tab3TFRecordFirstName",   "TextField",   "page 3",              {510, 411, 204, 22}, "LB",    "", "", "disabled", 16},
        {"Tab3TFRecordLastName",    "TextField",   "page 3",              {726, 411, 204, 22}, "LB",    "", "", "disabled", 18},
        {"Tab3BBUpdateRecord",      "BevelButton", "page 3",              {638, 556, 140, 22}, "RB",    "WMain.SayTab3BBUpdateRecord", "Save", "disabled; systemsize; indent 35; bold; icon Button_Action_138x20", 37},
        {"Tab3BBResetRecord",       "BevelButton", "page 3",              {790, 556, 140, 22}, "RB",    "Say1.Reload", "Reload", "disabled; systemsize; indent 35; icon Button_Cancel_138x20", 38},
        {"Tab3PMRecordStatus",      "PopupMenu",   "page 3",              {272, 521, 160, 20}, "LB",    "", "", "disabled", 36},
        {"Tab3STRecordStatus",      "Label",       "page 3",              {272, 500, 160, 20}, "LB",    "SayProject.UserProfilestatus", "Profile status", "", 35},
        {"Tab3PMRecordLanguage",    "PopupMenu",   "page 3",              {272, 466, 160, 20}, "LB",    "", "", "disabled", 34},
        {"Tab3STRecordLanguage",    "Label",       "page 3",              {272, 446, 160, 20}, "LB",    "SayProject.Language", "Language", "", 33},
        {"Tab3STRecordLists",       "Label",       "page 3",              {20, 446, 240, 20}, "LB",    "SayProject.SubscribedLists", "Subscribed lists", "", 31},
        {"Tab3TFRecordCustom3",     "TextField",   "page 3",              {776, 466, 154, 22}, "LB",    "", "", "disabled", 24},
        {"Tab3STRecordCustom3",     "Label",       "page 3",              {776, 445, 154, 20}, "LB",    "SayProject.CustomField3", "Custom field 3", "", 23},
        {"Tab3TFRecordCustom2",     "TextField",   "page 3",              {610, 466, 154, 22}, "LB",    "", "", "disabled", 22},
        {"Tab3TFRecordCustom1",     "TextField",   "page 3",              {444, 466, 154, 22}, "LB",    "", "", "disabled", 20},
        {"Tab3STRecordCustom2",     "Label",       "page 3",              {610, 445, 154, 20}, "LB",    "SayProject.CustomField2", "Custom field 2", "", 21},
        {"Tab3STRecordCustom1",     "Label",       "page 3",              {444, 445, 154, 20}, "LB",    "SayProject.CustomField1", "Custom field 1", "", 19},
        {"Tab3TFRecordCustom4",     "TextField",   "page 3",              {444, 521, 154, 22}, "LB",    "", "", "disabled", 26},
        {"Tab3STRecordCustom4",     "Label",       "page 3",              {444, 500, 154, 20}, "LB",    "SayProject.CustomField4", "Custom field 4", "", 25},
        {"Tab3TFRecordCustom5",     "TextField",   "page 3",              {610, 520, 154, 22}, "LB",    "", "", "disabled", 28},
        {"Tab3STRecordCustom5",     "Label",       "page 3",              {610, 500, 154, 20}, "LB",    "SayProject.CustomField5", "Custom field 5", "", 27},
        {"Tab3STRecordCustom6",     "Label",       "page 3",              {776, 500, 154, 20}, "LB",    "SayProject.CustomField6", "Custom field 6", "", 29},
        {"Tab3TFRecordCustom6",     "TextField",   "page 3",              {776, 520, 154, 22}, "LB",    "", "", "disabled", 30},
        {"Tab3TFRecordSalutation",  "TextField",   "page 3",              {398, 411, 100, 22}, "LB",    "", "", "disabled", 14},
        {"Tab3STRecordSalutation",  "Label",       "page 3",              {398, 390, 100, 20}, "LB",    "SayProject.Salutation", "Salutation", "", 13},
        {"Tab3STStatus",            "Label",       "page 3",              {20, 556, 552, 20}, "LRB",   "", "", "size 11; right; opaque", 40},
        {"Tab3CSignForm",           "Canvas",      "page 3",              {584, 556, 42, 22}, "RB",    "", "", "", 39},
        {"Tab3LBRecordLists",       "Listbox",     "page 3",              {20, 467, 240, 77}, "LB",    "", "", "disabled; multiselect; optionalselection", 32},
    };
    return table;
}
// clang-format on
