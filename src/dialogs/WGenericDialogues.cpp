#include "dialogs/WGenericDialogues.h"

#include "texts/Say1.h"
#include "widgets/WindowPlacement.h"

namespace {
// The buttons' captions, like the headline and the message, come with each ShowMe.
// clang-format off
// The message and the rule end left of the "!" symbol, which stands from x 386 (397).
const QList<ControlSpec> kOneButton = {
    {"CBackground", "Canvas", "window", QRect(386, 8, 54, 100), "LT", "", "", "picture ExclamationMark_PellwynMedium_96x174", -1},
    {"LHeadline", "Label", "window", QRect(20, 13, 412, 20), "LT", "", "", "bold; top", -1},
    {"LMessage", "Label", "window", QRect(20, 46, 358, 67), "LT", "", "", "multiline; selectable keyboard", -1},
    {"BBAction", "BevelButton", "window", QRect(20, 119, 412, 22), "LT", "", "", "systemsize; bold; indent 30; icon Button_Choice_410x20", 0},
    {"MyLine1", "MyLine", "window", QRect(20, 34, 356, 1), "LT", "", "", "", -1},
};

const QList<ControlSpec> kTwoButtons = {
    {"CBackground", "Canvas", "window", QRect(386, 8, 54, 100), "LT", "", "", "picture ExclamationMark_PellwynMedium_96x174", -1},
    {"LHeadline", "Label", "window", QRect(20, 13, 412, 20), "LT", "", "", "bold; top", -1},
    {"LMessage", "Label", "window", QRect(20, 46, 358, 67), "LT", "", "", "multiline; selectable keyboard", -1},
    {"BBAction1", "BevelButton", "window", QRect(20, 119, 267, 22), "LT", "", "", "systemsize; bold; indent 25; icon Button_Choice1_265x20", 0},
    {"BBAction2", "BevelButton", "window", QRect(299, 119, 133, 22), "LT", "", "", "systemsize; indent 25; icon Button_Choice2_131x20", 1},
    {"MyLine1", "MyLine", "window", QRect(18, 34, 358, 1), "LT", "", "", "", -1},
};

const QList<ControlSpec> kThreeButtons = {
    {"CBackground", "Canvas", "window", QRect(397, 8, 54, 100), "LT", "", "", "picture ExclamationMark_PellwynMedium_96x174", -1},
    {"LHeadline", "Label", "window", QRect(20, 13, 423, 20), "LT", "", "", "bold; top", -1},
    {"LMessage", "Label", "window", QRect(20, 46, 369, 67), "LT", "", "", "multiline; selectable keyboard", -1},
    {"BBAction1", "BevelButton", "window", QRect(20, 119, 133, 22), "LT", "", "", "systemsize; bold; indent 25; icon Button_Choice1_131x20", 0},
    {"BBAction3", "BevelButton", "window", QRect(310, 119, 133, 22), "LT", "", "", "systemsize; indent 25; icon Button_Choice3_131x20", 2},
    {"BBAction2", "BevelButton", "window", QRect(165, 119, 133, 22), "LT", "", "", "systemsize; indent 25; icon Button_Choice2_131x20", 1},
    {"MyLine1", "MyLine", "window", QRect(20, 34, 367, 1), "LT", "", "", "", -1},
};
// clang-format on

// Title prefix and placement, once the window has been built.
void OpenAtUpperPosition(QWidget* window) {
    window->setWindowTitle(WindowPlacement::PrefixedTitle(window->windowTitle()));
    window->move(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), window->size()));
}
}  // namespace

// --- one button --------------------------------------------------------------

WGenericOneButtonDialogue* WGenericOneButtonDialogue::instance() {
    static QPointer<WGenericOneButtonDialogue> open;
    return OpenOrCreate(open);
}

WGenericOneButtonDialogue::WGenericOneButtonDialogue() : DialogueWindow(QSize(450, 160), Say1::Notification()) {
    Build(kOneButton, "BBAction");
    OpenAtUpperPosition(this);
}

void WGenericOneButtonDialogue::BBAction_Action(BevelButton*) { Answer(QStringLiteral("1")); }

QVariant WGenericOneButtonDialogue::ShowMe(QWidget* parent, const QString& headline, const QString& message,
                                           const QString& caption) {
    LHeadline()->setText(headline);
    LMessage()->setText(message);
    BBAction()->setText(caption);
    return ExecModal(parent);
}

// --- note --------------------------------------------------------------------

WGenericOneButtonNote* WGenericOneButtonNote::instance() {
    static QPointer<WGenericOneButtonNote> open;
    return OpenOrCreate(open);
}

QVariant WGenericOneButtonNote::ShowMe(const QString& headline, const QString& message, const QString& caption) {
    return WGenericOneButtonDialogue::ShowMe(nullptr, headline, message, caption);
}

// --- two buttons -------------------------------------------------------------

WGenericTwoButtonDialogue* WGenericTwoButtonDialogue::instance() {
    static QPointer<WGenericTwoButtonDialogue> open;
    return OpenOrCreate(open);
}

WGenericTwoButtonDialogue::WGenericTwoButtonDialogue() : DialogueWindow(QSize(450, 160), Say1::Notification()) {
    Build(kTwoButtons, "BBAction1");
    OpenAtUpperPosition(this);
}

void WGenericTwoButtonDialogue::BBAction1_Action(BevelButton*) { Answer(QStringLiteral("1")); }
void WGenericTwoButtonDialogue::BBAction2_Action(BevelButton*) { Answer(QStringLiteral("2")); }

QVariant WGenericTwoButtonDialogue::ShowMe(QWidget* parent, const QString& headline, const QString& message,
                                           const QString& caption1, const QString& caption2) {
    LHeadline()->setText(headline);
    LMessage()->setText(message);
    BBAction1()->setText(caption1);
    BBAction2()->setText(caption2);
    return ExecModal(parent);
}

// --- three buttons -----------------------------------------------------------

WGenericThreeButtonDialogue* WGenericThreeButtonDialogue::instance() {
    static QPointer<WGenericThreeButtonDialogue> open;
    return OpenOrCreate(open);
}

WGenericThreeButtonDialogue::WGenericThreeButtonDialogue() : DialogueWindow(QSize(461, 160), Say1::Notification()) {
    Build(kThreeButtons, "BBAction1");
    OpenAtUpperPosition(this);
}

void WGenericThreeButtonDialogue::BBAction1_Action(BevelButton*) { Answer(QStringLiteral("1")); }
void WGenericThreeButtonDialogue::BBAction2_Action(BevelButton*) { Answer(QStringLiteral("2")); }
void WGenericThreeButtonDialogue::BBAction3_Action(BevelButton*) { Answer(QStringLiteral("3")); }

QVariant WGenericThreeButtonDialogue::ShowMe(QWidget* parent, const QString& headline, const QString& message,
                                             const QString& caption1, const QString& caption2,
                                             const QString& caption3) {
    LHeadline()->setText(headline);
    LMessage()->setText(message);
    BBAction1()->setText(caption1);
    BBAction2()->setText(caption2);
    BBAction3()->setText(caption3);
    return ExecModal(parent);
}
