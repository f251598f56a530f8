#include "mainwindow/layout/PageLayouts.h"

// The controls of the Start page: quick buttons, status box and statistics box,
// in creation order. Geometry is in window coordinates at the design size 950 x 600.
// clang-format off
const QList<ControlSpec>& StartPageLayout() {
    static const QList<ControlSpec> table = {
    //  name, kind, parent, {left, top, width, height}, anchors, text key, English default, properties, tab index
        {"Tab1Rectangle2",                   "Rectangle",   "page 1",              {20, 384, 910, 194}, "LT",    "", "", "fill #C8D0FF", -1},
        {"Tab1STOverallStatistics2",         "Label",       "Tab1Rectangle2",      {25, 387, 430, 191}, "LTB",   "", "", "size 11; multiline", -1},
        {"Tab1STOverallStatistics3",         "Label",       "Tab1Rectangle2",      {467, 387, 455, 191}, "LTB",   "", "", "size 11; multiline", -1},
        {"Tab1Rectangle1",                   "Rectangle",   "page 1",              {20, 277, 910, 95}, "LTR",   "", "", "fill #B2F3E2", -1},
        {"Tab1STOverallStatistics1",         "Label",       "Tab1Rectangle1",      {25, 280, 905, 92}, "LTRB",  "", "", "size 11; multiline", -1},
        {"BBPreferences",                    "BevelButton", "Tab1STOverallStatistics1", {786, 346, 140, 22}, "RB",    "Say1.MenuAdminMyPreferences", "Preferences...", "systemsize; centred", 0},
        {"Tab1BBMailings",                   "BevelButton", "page 1",              {163, 54, 200, 80}, "None",  "WMain.SayTab2", "Mailings", "systemsize; indent 90; icon CreateMailing", 0},
        {"Tab1BBUsers",                      "BevelButton", "page 1",              {375, 54, 200, 80}, "None",  "WMain.SayTab3", "User Profiles", "systemsize; indent 70; icon UserProfiles", 1},
        {"Tab1STOverallStatisticsHeadline",  "Label",       "page 1",              {20, 245, 910, 20}, "LT",    "WMain.SayTab1LHeadline1", "System Status && Statistics", "bold", -1},
        {"Tab1BBTemplates",                  "BevelButton", "page 1",              {587, 54, 200, 80}, "None",  "WMain.SayTab7", "Templates", "systemsize; indent 75; icon Templates", 2},
        {"Tab1BBRemoteListManagement",       "BevelButton", "page 1",              {163, 156, 624, 44}, "None",  "WMain.SayTab1BBRemoteListManagement", "Start self-service remote user management...", "systemsize; indent 225; icon StartRemoteManagement", 3},
    };
    return table;
}
// clang-format on
