#include "dialogs/WFeatureRequiresConfiguration.h"

#include "texts/Say1.h"
#include "widgets/WindowPlacement.h"

namespace {
// clang-format off
const QList<ControlSpec> kControls = {
    {"CBackground", "Canvas", "window", QRect(386, 8, 54, 100), "LT", "", "", "picture ExclamationMark_PellwynMedium_96x174", -1},
    {"LHeadline", "Label", "window", QRect(20, 14, 410, 20), "LT", "WFeatureRequiresConfiguration.SayHeadline", "Software configuration incomplete !", "bold; top", -1},
    {"LMessage", "Label", "window", QRect(20, 47, 356, 67), "LT", "WFeatureRequiresConfiguration.SayMessage", "Before you can use this feature, please go to the software preferences window and complete the configuration.", "multiline; selectable keyboard", -1},
    {"BBMyPreferences", "BevelButton", "window", QRect(20, 120, 267, 22), "LT", "WFeatureRequiresConfiguration.SayMyPreferences", "Go to \"My Preferences\"...", "systemsize; bold; indent 30; icon Button_Choice_265x20", 0},
    {"BBCancel", "BevelButton", "window", QRect(299, 120, 133, 22), "LT", "Say1.Cancel", "Cancel", "systemsize; indent 35; icon Button_Cancel_131x20", 1},
    {"MyLine1", "MyLine", "window", QRect(20, 34, 356, 1), "LT", "", "", "", -1},
};
// clang-format on
}  // namespace

std::function<void()> WFeatureRequiresConfiguration::PreferencesOpener;

WFeatureRequiresConfiguration* WFeatureRequiresConfiguration::instance() {
    static QPointer<WFeatureRequiresConfiguration> open;
    return OpenOrCreate(open);
}

WFeatureRequiresConfiguration::WFeatureRequiresConfiguration()
    : DialogueWindow(QSize(450, 160), Say1::Notification()) {
    Build(kControls, "BBMyPreferences");
    setWindowTitle(WindowPlacement::PrefixedTitle(windowTitle()));
    move(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), size()));
}

void WFeatureRequiresConfiguration::BBMyPreferences_Action(BevelButton*) {
    UserInput = 1;
    // The preferences window is on screen before the note closes.
    if (PreferencesOpener) PreferencesOpener();
    Answer(1);
}

void WFeatureRequiresConfiguration::BBCancel_Action(BevelButton*) { Answer(2); }

QVariant WFeatureRequiresConfiguration::ShowMe(QWidget* parent) { return ExecModal(parent); }
