#include "dialogs/WAppQuitConfirmation.h"

#include "storage/MyLog.h"
#include "widgets/WindowPlacement.h"

namespace {
// clang-format off
const QList<ControlSpec> kControls = {
    {"CBackground", "Canvas", "window", QRect(340, 8, 100, 100), "LT", "", "", "picture SingleZint_PellwynMedium_151x152", -1},
    {"LHeadline", "Label", "window", QRect(20, 13, 412, 20), "LT", "WAppQuitConfirmation.SayDefaultHeadline", "Do you want to quit the application ?", "bold; top", -1},
    {"LMessage", "Label", "window", QRect(20, 46, 412, 67), "LT", "WAppQuitConfirmation.SayDefaultMessage", "All windows will be closed.", "multiline; selectable keyboard", -1},
    {"BBQuit", "BevelButton", "window", QRect(20, 118, 260, 22), "LT", "WAppQuitConfirmation.SayButtonQuit", "Yes, quit application", "systemsize; bold; indent 35; icon Button_QuitApp_258x20", 0},
    {"BBCancel", "BevelButton", "window", QRect(292, 118, 140, 22), "LT", "WAppQuitConfirmation.SayButtonCancel", "Cancel", "systemsize; indent 35; icon Button_Cancel_138x20", 1},
    {"MyLine1", "MyLine", "window", QRect(20, 34, 410, 1), "LT", "", "", "", -1},
};
// clang-format on
}  // namespace

WAppQuitConfirmation* WAppQuitConfirmation::instance() {
    static QPointer<WAppQuitConfirmation> open;
    return OpenOrCreate(open);
}

WAppQuitConfirmation::WAppQuitConfirmation() : DialogueWindow(QSize(450, 160), SayDefaultWindowHeadline()) {
    Build(kControls, "BBQuit");
    move(WindowPlacement::RaisedCentrePosition(WindowPlacement::MainScreenSize(), size()));
}

void WAppQuitConfirmation::BBQuit_Action(BevelButton*) {
    UserInput = QStringLiteral("1");
    MyLog::Write(QStringLiteral("Info"), QStringLiteral("User confirmed to quit the application now."));
    Answer(QStringLiteral("1"));
}

void WAppQuitConfirmation::BBCancel_Action(BevelButton*) { Answer(QStringLiteral("0")); }

QVariant WAppQuitConfirmation::ShowMe(const QString& windowTitle, const QString& headline, const QString& message) {
    setWindowTitle(WindowPlacement::PrefixedTitle(windowTitle.isEmpty() ? SayDefaultWindowHeadline() : windowTitle));
    LHeadline()->setText(headline.isEmpty() ? SayDefaultHeadline() : headline);
    LMessage()->setText(message.isEmpty() ? SayDefaultMessage() : message);
    return ExecModal(nullptr);
}
