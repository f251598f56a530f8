/*
 * Supplies, as plain data, the rows from which LayoutTable::Apply builds page 6: a list with add
 * and delete buttons, a label field, and a seven-tab panel with Save and Reload beneath it.
 * Nothing here touches a widget; the function hands out one list that is filled on its first call
 * and not changed after that. Apply walks the rows from top to bottom, so the panel's row has to
 * precede the rows that lie on its tabs, because applying it is what makes sure those tabs exist.
 */
#include "mainwindow/layout/PageLayouts.h"

// The controls of the Languages page: language list, label field and the system-mail tabs,
// in creation order. Geometry is in window coordinates at the design size 950 x 600.
// clang-format off
const QList<ControlSpec>& LanguagesPageLayout() {
    // Nested rows keep window coordinates: Tab6BBLoadDefaultOptInSubject at left 815 on a label at
    // left 30 ends up at 785 inside it, and 815 + 105 = 920 is also the label's right edge, where
    // the TR anchor holds it as the label stretches. The panel's keys and captions pair up by
    // position, seven of each, so the :7 rows land on Exceptions; a tab inserted in the middle
    // means renumbering the rows of the tabs after it. Tab indexes compete only under one parent,
    // so the many zeros do not clash, and gaps are harmless.
    static const QList<ControlSpec> table = {
    //  name, kind, parent, {left, top, width, height}, anchors, text key, English default, properties, tab index
        {"Tab6LBRecords",                                "Listbox",     "page 6",              {20, 22, 250, 88}, "LT",    "", "", "", 0},
        {"Tab6BBAddRecord",                              "BevelButton", "page 6",              {282, 22, 140, 22}, "LT",    "WMain.SayTab6BBAddRecord", "Add language...", "systemsize; indent 20; bold; icon Button_General_138x20", 1},
        {"Tab6BBDeleteRecord",                           "BevelButton", "page 6",              {434, 22, 140, 22}, "LT",    "WMain.SayTab6BBDeleteRecord", "Delete language", "disabled; systemsize; indent 20; icon Button_General_138x20", 2},
        {"Tab6STStatus",                                 "Label",       "page 6",              {20, 556, 554, 20}, "LRB",   "", "", "size 11; right; opaque", 11},
        {"Tab6BBResetRecord",                            "BevelButton", "page 6",              {790, 556, 140, 22}, "RB",    "Say1.Reload", "Reload", "disabled; systemsize; indent 35; icon Button_Cancel_138x20", 9},
        {"Tab6BBUpdateRecord",                           "BevelButton", "page 6",              {638, 556, 140, 22}, "RB",    "WMain.SayTab3BBUpdateRecord", "Save", "disabled; systemsize; indent 35; bold; icon Button_Action_138x20", 8},
        {"Tab6TPSystemMails",                            "TabPanel",    "page 6",              {20, 187, 910, 357}, "LTRB",  "SayProject.TabOptInRequestMail|SayProject.TabWelcomeMail|SayProject.TabProfileMail|SayProject.TabOptOutRequestMail|SayProject.TabGoodbyeMail|SayProject.TabSystemMail|SayProject.TabErrorMessages", "Opt-in request\rWelcome\rProfile data\rOpt-out request\rGoodbye\rSystem\rExceptions", "disabled", 7},
        {"Tab6STRecordOptInRequestSubject",              "Label",       "Tab6TPSystemMails:1", {30, 227, 890, 20}, "LTR",   "SayProject.Subject", "Subject", "", 0},
        {"Tab6BBLoadDefaultOptInSubject",                "BevelButton", "Tab6STRecordOptInRequestSubject", {815, 227, 105, 20}, "TR",    "SayProject.LoadPreset", "Load preset...", "indent 20; icon Button_General_98x18", 0},
        {"Tab6BBLoadDefaultProfileDataBody",             "BevelButton", "Tab6STRecordProfileDataBody", {815, 282, 105, 20}, "TR",    "SayProject.LoadPreset", "Load preset...", "indent 20; icon Button_General_98x18", 0},
        {"Tab6TFRecordProfileDataSubject",               "TextField",   "Tab6TPSystemMails:3", {30, 248, 890, 22}, "LR",    "", "", "disabled", 2},
        {"Tab6STRecordProfileDataSubject",               "Label",       "Tab6TPSystemMails:3", {30, 227, 890, 20}, "LTR",   "SayProject.Subject", "Subject", "", 3},
        {"Tab6BBLoadDefaultProfileDataSubject",          "BevelButton", "Tab6STRecordProfileDataSubject", {815, 227, 105, 20}, "TR",    "SayProject.LoadPreset", "Load preset...", "indent 20; icon Button_General_98x18", 0},
        {"Tab6TFRecordErrorNoProfileFound",              "TextField",   "Tab6TPSystemMails:7", {30, 248, 890, 22}, "LR",    "", "", "disabled", 0},
        {"Tab6STRecordErrorNoProfileFound",              "Label",       "Tab6TPSystemMails:7", {30, 227, 890, 20}, "LTR",   "WMain.SayTab6STRecordErrorNoProfileFound", "\"No matching profile found\" error message", "", 1},
        {"Tab6BBLoadDefaultErrorNoProfileFound",         "BevelButton", "Tab6STRecordErrorNoProfileFound", {815, 227, 105, 20}, "TR",    "SayProject.LoadPreset", "Load preset...", "indent 20; icon Button_General_98x18", 0},
        {"Tab6STRecordErrorProfileAccessDisabled",       "Label",       "Tab6TPSystemMails:7", {30, 282, 890, 20}, "LTR",   "WMain.SayTab6STRecordErrorProfileAccessDisabled", "\"Profile access denied\" error message", "", 2},
        {"Tab6BBLoadDefaultErrorProfileAccessDisabled",  "BevelButton", "Tab6STRecordErrorProfileAccessDisabled", {815, 282, 105, 20}, "TR",    "SayProject.LoadPreset", "Load preset...", "indent 20; icon Button_General_98x18", 0},
        {"Tab6TFRecordErrorProfileAccessDisabled",       "TextField",   "Tab6TPSystemMails:7", {30, 303, 890, 22}, "LR",    "", "", "disabled", 3},
        {"Tab6TFRecordErrorNoMatchingMailingList",       "TextField",   "Tab6TPSystemMails:7", {30, 358, 890, 22}, "LR",    "", "", "disabled", 4},
        {"Tab6STRecordErrorNoMatchingMailingList",       "Label",       "Tab6TPSystemMails:7", {30, 337, 890, 20}, "LTR",   "WMain.SayTab6STRecordErrorNoMatchingMailingList", "\"No matching mailing list found\" error message", "", 5},
        {"Tab6BBLoadDefaultErrorNoMatchingMailingList",  "BevelButton", "Tab6STRecordErrorNoMatchingMailingList", {815, 337, 105, 20}, "TR",    "SayProject.LoadPreset", "Load preset...", "indent 20; icon Button_General_98x18", 0},
        {"Tab6TFRecordErrorIllogicalAction",             "TextField",   "Tab6TPSystemMails:7", {30, 413, 890, 22}, "LR",    "", "", "disabled", 6},
        {"Tab6STRecordErrorIllogicalAction",             "Label",       "Tab6TPSystemMails:7", {30, 392, 890, 20}, "LTR",   "WMain.SayTab6STRecordErrorIllogicalAction", "\"Illogical action\" error message", "", 7},
        {"Tab6BBLoadDefaultErrorIllogicalAction",        "BevelButton", "Tab6STRecordErrorIllogicalAction", {815, 392, 105, 20}, "TR",    "SayProject.LoadPreset", "Load preset...", "indent 20; icon Button_General_98x18", 0},
        {"Tab6TFRecordLabel",                            "TextField",   "page 6",              {20, 153, 449, 22}, "LT",    "", "", "disabled", 6},
        {"Tab6STRecordLabel",                            "Label",       "page 6",              {20, 132, 449, 20}, "LT",    "SayProject.LanguageLabel", "Language label", "", 5},
        {"Tab6STRecordLabelNotes",                       "Label",       "Tab6STRecordLabel",   {219, 132, 240, 20}, "LT",    "SayProject.AllowedCharsAZaz09", "Allowed chars: A-Z, a-z, 0-9", "size 11; right; colour #606060", 0},
        {"Tab6CSignForm",                                "Canvas",      "page 6",              {584, 556, 42, 22}, "RB",    "", "", "", 10},
    };
    // Each call yields the same list. Rows may be copied and kept, as Apply does with rows waiting
    // for their parent, because their text members point at string literals. The panel's row is
    // marked disabled, and Qt keeps the children of a disabled widget disabled with it, so the
    // preset buttons on the tabs follow the panel although their own rows do not say so. The text
    // fields on the tabs carry the word themselves, so enabling the panel alone does not open them
    // for input.
    return table;
}
// clang-format on
