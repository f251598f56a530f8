#include "mainwindow/layout/PageLayouts.h"

// The controls of the Data exchange page: import row at the top, export row following the bottom edge,
// in creation order. Geometry is in window coordinates at the design size 950 x 600.
// clang-format off
const QList<ControlSpec>& DataExchangePageLayout() {
    static const QList<ControlSpec> table = {
    //  name, kind, parent, {left, top, width, height}, anchors, text key, English default, properties, tab index
        {"Tab9STImport",          "Label",       "page 9",              {20, 22, 910, 20}, "LT",    "WMain.SayTab9STImport", "Import user profiles from external text-based sources", "bold", -1},
        {"Tab9STImportList",      "Label",       "page 9",              {20, 53, 190, 20}, "LTR",   "WMain.SayTab9STImportList", "1. Select target list...", "", -1},
        {"Tab9PMImportList",      "PopupMenu",   "page 9",              {20, 73, 190, 20}, "LTR",   "", "", "", 2},
        {"Tab9PMImportLanguage",  "PopupMenu",   "page 9",              {222, 73, 160, 20}, "TR",    "", "", "", 4},
        {"Tab9STImportLanguage",  "Label",       "page 9",              {222, 53, 160, 20}, "TR",    "WMain.SayTab9STImportLanguage", "2. Select language...", "", -1},
        {"Tab9STExport",          "Label",       "page 9",              {20, 139, 910, 20}, "LB",    "WMain.SayTab9STExport", "Export user profiles for being used in other applications", "bold", -1},
        {"Tab9STImportTask",      "Label",       "page 9",              {394, 53, 332, 20}, "TR",    "WMain.SayTab9STImportTask", "3. Select task...", "", -1},
        {"Tab9PMImportTask",      "PopupMenu",   "page 9",              {394, 73, 332, 20}, "TR",    "", "", "", 6},
        {"Tab9BBImportStart",     "BevelButton", "page 9",              {790, 72, 140, 22}, "R",     "WMain.SayTab9BBImportStart", "Start import...", "disabled; systemsize; indent 30; icon Button_Choice_138x20", 8},
        {"Tab9PMExportLanguage",  "PopupMenu",   "page 9",              {222, 191, 160, 20}, "RB",    "", "", "", 15},
        {"Tab9PMExportList",      "PopupMenu",   "page 9",              {20, 191, 190, 20}, "LRB",   "", "", "", 13},
        {"Tab9STExportLanguage",  "Label",       "page 9",              {222, 171, 160, 20}, "RB",    "WMain.SayTab9STExportLanguage", "2. Filter by language...", "", -1},
        {"Tab9STExportList",      "Label",       "page 9",              {20, 171, 190, 20}, "LRB",   "WMain.SayTab9STExportList", "1. Select source list...", "", -1},
        {"Tab9BBExportStart",     "BevelButton", "page 9",              {790, 190, 140, 22}, "RB",    "WMain.SayTab9BBExportStart", "Start export...", "disabled; systemsize; indent 30; icon Button_Choice_138x20", 21},
        {"Tab9PMExportStatus",    "PopupMenu",   "page 9",              {394, 191, 160, 20}, "RB",    "", "", "", 17},
        {"Tab9STExportStatus",    "Label",       "page 9",              {394, 171, 160, 20}, "RB",    "WMain.SayTab9STExportStatus", "3. Filter by status...", "", -1},
        {"Tab9PMExportFormat",    "PopupMenu",   "page 9",              {566, 191, 160, 20}, "RB",    "", "", "", 19},
        {"Tab9STExportFormat",    "Label",       "page 9",              {566, 171, 160, 20}, "RB",    "WMain.SayTab9STExportFormat", "4. Select data format...", "", -1},
        {"Tab9CSignFormImport",   "Canvas",      "page 9",              {736, 73, 42, 22}, "R",     "", "", "", -1},
        {"Tab9CSignFormExport",   "Canvas",      "page 9",              {736, 191, 42, 22}, "RB",    "", "", "", -1},
    };
    return table;
}
// clang-format on
