#include "mainwindow/layout2/Layout2Tables.h"

#include "mainwindow/WMain.h"
#include "mainwindow/layout2/WMainLayout2Handlers.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"

#include <QPainter>
#include <QSignalBlocker>

// Geometry is in window coordinates at the design size 950 x 600; rows in creation order.
// clang-format off
const QList<ControlSpec>& MailBodiesFilterSchedulerLayout() {
    static const QList<ControlSpec> table = {
    //  name, kind, parent, {left, top, width, height}, anchors, text key, English default, properties, tab index
        {"Tab7TPMailBodies",        "TabPanel",    "page 7",             {20, 240, 910, 211}, "LTRB", "SayProject.TabMailBodies1|SayProject.TabMailBodies2", "Mail body (text format)\rMail body (HTML format)", "disabled", 9},
        {"Tab7TAMessageBodyText",   "MyTextArea",  "Tab7TPMailBodies:1", {25, 278, 900, 167}, "LTRB", "", "", "disabled", 0},
        {"Tab7TAMessageBodyHTML",   "MyTextArea",  "Tab7TPMailBodies:2", {25, 278, 900, 167}, "LTRB", "", "", "disabled", 0},
        {"Tab7CSignForm",           "Canvas",      "page 7",             {584, 556, 42, 22},  "RB",   "", "", "", 16},
        {"Tab7STStatus",            "Label",       "page 7",             {20, 556, 552, 20},  "LRB",  "", "", "size 11; right; opaque", 17},
        {"Tab3PMFilterTarget",      "PopupMenu",   "page 3",             {20, 350, 160, 20},  "LB",   "", "", "disabled", 4},
        {"Tab3PMFilterOperator",    "PopupMenu",   "page 3",             {192, 350, 120, 20}, "LB",   "", "", "disabled", 5},
        {"Tab3BBFilterReset",       "BevelButton", "page 3",             {790, 350, 140, 22}, "RB",   "WMain.SayTab3BBFilterReset", "Show all", "disabled; systemsize; indent 35; icon Button_Cancel_138x20", 9},
        {"Tab3BBFilterActions",     "BevelButton", "page 3",             {748, 350, 30, 22},  "RB",   "", "", "systemsize; icon Button_ThreeDots_28x20; popup", 8},
        {"Tab3BBFilterSearch",      "BevelButton", "page 3",             {639, 350, 110, 22}, "RB",   "WMain.SayTab3BBFilterResults", "Search", "disabled; systemsize; indent 30; icon Button_Search_108x20", 7},
        {"Tab3TFFilterSearch",      "TextField",   "page 3",             {324, 350, 303, 22}, "LRB",  "", "", "", 6},
        {"Tab6STRecordStatistics",  "Label",       "page 6",             {282, 90, 648, 20},  "LTR",  "", "", "size 11; opaque", 4},
        {"Tab4BBTasks",             "BevelButton", "page 4",             {324, 210, 140, 22}, "LB",   "WMain.SayTab3BBTasks", "More tasks...", "disabled; systemsize; indent 30; icon Button_TasksMenu_138x20; popup", 3},
        {"Tab2STStatistics",        "Label",       "page 2",             {384, 42, 334, 20},  "TR",   "", "", "size 11; opaque", 4},
        {"Tab9CBImportTestRun",     "CheckBox",    "page 9",             {20, 107, 706, 20},  "LT",   "WMain.SayTab9CBImportTestRun", "Import test run (results will be shown in a new window; no changes to the databases are made)", "", 9},
        {"Tab6BBTasks",             "BevelButton", "page 6",             {282, 55, 140, 22},  "LT",   "WMain.SayTab3BBTasks", "More tasks...", "disabled; systemsize; indent 30; icon Button_TasksMenu_138x20; popup", 3},
        {"Tab8BBDeleteRecord",      "BevelButton", "page 8",             {172, 141, 140, 22}, "LT",   "WMain.SayTab8BBDeleteRecord", "Delete entry", "disabled; systemsize; indent 20; icon Button_General_138x20", 2},
        {"Tab8BBAddRecord",         "BevelButton", "page 8",             {20, 141, 140, 22},  "LT",   "WMain.SayTab8BBAddRecord", "Add mailing...", "systemsize; indent 20; bold; icon Button_General_138x20", 1},
        {"Tab8LBAttachments",       "Listbox",     "page 8",             {20, 494, 238, 50},  "LRB",  "", "", "disabled", 23},
        {"Tab8STAttachments",       "Label",       "page 8",             {20, 473, 238, 20},  "LRB",  "SayProject.Attachments", "Attachments", "", 22},
        {"Tab8BBAttachmentsAdd",    "BevelButton", "Tab8STAttachments",  {216, 473, 20, 18},  "RB",   "", "", "disabled; icon ButtonPlus", 0},
        {"Tab8BBAttachmentsDelete", "BevelButton", "Tab8STAttachments",  {238, 473, 20, 18},  "RB",   "", "", "disabled; icon ButtonMinus", 1},
        {"Tab8STStatus",            "Label",       "page 8",             {20, 556, 552, 20},  "LRB",  "", "", "size 11; right; opaque", 28},
        {"Tab8CSignForm",           "Canvas",      "page 8",             {584, 556, 42, 22},  "RB",   "", "", "", 27},
        {"Tab8TPMailBodies",        "TabPanel",    "page 8",             {20, 240, 910, 211}, "LTRB", "SayProject.TabMailBodies1|SayProject.TabMailBodies2", "Mail body (text format)\rMail body (HTML format)", "disabled", 21},
        {"Tab8TAMessageBodyText",   "MyTextArea",  "Tab8TPMailBodies:1", {25, 278, 900, 167}, "LTRB", "", "", "disabled", 0},
        {"Tab8TAMessageBodyHTML",   "MyTextArea",  "Tab8TPMailBodies:2", {25, 278, 900, 167}, "LTRB", "", "", "disabled", 0},
        {"Tab8BBUpdateRecord",      "BevelButton", "page 8",             {638, 556, 140, 22}, "RB",   "WMain.SayTab3BBUpdateRecord", "Save", "disabled; systemsize; indent 35; bold; icon Button_Action_138x20", 25},
        {"Tab8BBResetRecord",       "BevelButton", "page 8",             {790, 556, 140, 22}, "RB",   "Say1.Reload", "Reload", "disabled; systemsize; indent 35; icon Button_Cancel_138x20", 26},
        {"Tab8Rectangle1",          "Rectangle",   "page 8",             {270, 494, 660, 50}, "RB",   "", "", "", 24},
    };
    return table;
}

const QList<ControlSpec>& SeparatorsOptionsLayout() {
    static const QList<ControlSpec> table = {
        {"Tab2BBTasks",                "BevelButton", "page 2", {536, 556, 30, 22},  "RB",  "", "", "disabled; systemsize; icon Button_ThreeDots_28x20; popup", 20},
        {"Tab8LBRecords",              "Listbox",     "page 8", {20, 22, 910, 107},  "LTR", "", "", "columns 20,20,55,5; heading; vgrid; resizable", 0},
        {"Tab8STMailingList",          "Label",       "page 8", {245, 185, 100, 20}, "LT",  "SayProject.MailingList", "Mailing list", "", 10},
        {"Tab8PMMailingList",          "PopupMenu",   "page 8", {245, 205, 100, 20}, "LT",  "", "", "disabled", 11},
        {"Tab1MyLine1",                "MyLine",      "page 1", {20, 266, 910, 1},   "LTR", "", "", "", 10},
        {"Tab2MyLine1",                "MyLine",      "page 2", {20, 74, 910, 1},    "LTR", "", "", "", 21},
        {"Tab2MyLine2",                "MyLine",      "page 2", {20, 462, 910, 1},   "LRB", "", "", "", 22},
        {"Tab3MyLine1",                "MyLine",      "page 3", {20, 381, 910, 1},   "LRB", "", "", "", 41},
        {"Tab4MyLine1",                "MyLine",      "page 4", {20, 269, 910, 1},   "LRB", "", "", "", 20},
        {"Tab5MyLine1",                "MyLine",      "page 5", {20, 303, 910, 1},   "LTR", "", "", "", 6},
        {"Tab6MyLine1",                "MyLine",      "page 6", {20, 119, 910, 1},   "LTR", "", "", "", 12},
        {"Tab7MyLine1",                "MyLine",      "page 7", {20, 175, 910, 1},   "LTR", "", "", "", 18},
        {"Tab7MyLine2",                "MyLine",      "page 7", {20, 462, 910, 1},   "LRB", "", "", "", 19},
        {"Tab8MyLine1",                "MyLine",      "page 8", {20, 175, 910, 1},   "LTR", "", "", "", 29},
        {"Tab8MyLine2",                "MyLine",      "page 8", {20, 463, 910, 1},   "LRB", "", "", "", 30},
        {"Tab9MyLine1",                "MyLine",      "page 9", {20, 43, 910, 1},    "LTR", "", "", "", 22},
        {"Tab9MyLine2",                "MyLine",      "page 9", {20, 160, 910, 1},   "LRB", "", "", "", 23},
        {"Tab5STDBContents",           "Label",       "page 5", {765, 265, 165, 20}, "TR",  "WMain.SayTab3STDBContentsMultipleRecords", "records in database.", "size 11; right; opaque", 4},
        {"Tab2STMailingTemplate",      "Label",       "page 2", {730, 22, 200, 20},  "TR",  "SayProject.UseTemplate", "Use template", "", 23},
        {"Tab4STInternalListNotes",    "Label",       "page 4", {20, 357, 449, 20},  "LRB", "SayProject.InternalListComment", "Disable e-mail based self-service remote user management.", "size 11; multiline; colour #606060", 21},
        {"Tab4CBInternalList",         "CheckBox",    "page 4", {20, 336, 434, 20},  "LRB", "SayProject.InternalList", "Use as internal list", "disabled", 22},
        {"Tab4STSelfServiceOptions",   "Label",       "page 4", {20, 389, 434, 20},  "LRB", "SayProject.SelfServiceListOptions", "Self-service remote user management mailing list options", "", 23},
        {"Tab4CBOptionsSendWelcome",   "CheckBox",    "page 4", {20, 411, 434, 20},  "LRB", "SayProject.ListOptionSendWelcome", "Send \"Welcome\" mail", "disabled", 24},
        {"Tab4CBOptionsSendGoodbye",   "CheckBox",    "page 4", {20, 433, 434, 20},  "LRB", "SayProject.ListOptionSendGoodbye", "Send \"Goodbye\" mail", "disabled", 25},
        {"Tab4CBOptionsRequireOptOut", "CheckBox",    "page 4", {20, 455, 434, 20},  "LRB", "SayProject.ListOptionRequireOptOut", "Require opt-out to unsubscribe from this list", "disabled", 26},
        {"Tab7STRecordLabelNotes",     "Label",       "page 7", {224, 185, 240, 20}, "LT",  "SayProject.AllowedCharsAZaz09", "Allowed chars: A-Z, a-z, 0-9", "size 11; right; colour #606060", 20},
        {"Tab4STOptOutNotes",          "Label",       "page 4", {20, 476, 449, 20},  "LRB", "SayProject.OptOutSchedulerNote", "Not recommended for lists sending scheduled mailings on relative dates.", "size 11; multiline; colour #606060", 27},
        {"Tab9STStatus",               "Label",       "page 9", {20, 556, 910, 20},  "LRB", "", "", "size 11; right; opaque", 24},
    };
    return table;
}
// clang-format on

QStringList FilterTargetRows() {
    return {SayProject::EMailAddress(),  SayProject::Salutation(),   SayProject::FirstName(),
            SayProject::LastName(),      SayProject::CustomField1(), SayProject::CustomField2(),
            SayProject::CustomField3(),  SayProject::CustomField4(), SayProject::CustomField5(),
            SayProject::CustomField6(),  SayProject::SubscribedLists(), SayProject::Language(),
            SayProject::ProfileQuality()};
}

QStringList FilterOperatorRows() {
    return {Say1::CompareContains(), Say1::CompareDoesNotContain(), Say1::CompareIsEqualTo(),
            Say1::CompareBeginsWith(), Say1::CompareEndsWith()};
}

namespace {
void FillRows(PopupMenu* popup, const QStringList& rows) {
    const QSignalBlocker blocker(popup);
    popup->clear();
    popup->addItems(rows);
    popup->setCurrentIndex(0);
}

// The three-dots face picture is a blank button face; the dots that tell a menu button
// from an empty one are drawn onto it here.
void DrawDots(BevelButton* button) {
    QPixmap face = button->FacePicture();
    if (face.isNull()) return;
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x50, 0x50, 0x50));
    const QPointF centre(face.width() / 2.0, face.height() / 2.0);
    for (int i = -1; i <= 1; ++i) painter.drawEllipse(centre + QPointF(i * 5.0, 0.0), 1.5, 1.5);
    painter.end();
    button->SetFacePicture(face);
}
}  // namespace

void ApplyLayout2(WMain* window) {
    LayoutTable::Apply(window, MailBodiesFilterSchedulerLayout());
    FillRows(window->Tab3PMFilterTarget(), FilterTargetRows());
    FillRows(window->Tab3PMFilterOperator(), FilterOperatorRows());
    for (TabPanel* panel : {window->Tab7TPMailBodies(), window->Tab8TPMailBodies()}) panel->setCurrentIndex(0);
    LayoutTable::Apply(window, SeparatorsOptionsLayout());
    for (BevelButton* button : {window->Tab3BBFilterActions(), window->Tab2BBTasks()}) DrawDots(button);
    window->Tab8PMMailingList()->clear();
    window->Tab8LBRecords()->setRowCount(0);
    window->Tab8LBAttachments()->setRowCount(0);
    LayoutTable::ApplyFocusOrder(window);
    BindLayout2Handlers(window);
}
