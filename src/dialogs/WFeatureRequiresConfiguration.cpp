#include "dialogs/WFeatureRequiresConfiguration.h"

#include "texts/Say1.h"
#include "widgets/WindowPlacement.h"

std::function<void()> WFeatureRequiresConfiguration::PreferencesOpener;

WFeatureRequiresConfiguration* WFeatureRequiresConfiguration::instance() {
    static QPointer<WFeatureRequiresConfiguration> open;
    return OpenOrCreate(open);
}

WFeatureRequiresConfiguration::WFeatureRequiresConfiguration()
    : DialogueWindow(QSize(450, 160), Say1::Notification()) {
    _CreateControls0();
    setWindowTitle(WindowPlacement::PrefixedTitle(windowTitle()));
    move(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), size()));
}

void WFeatureRequiresConfiguration::_CreateControls0() {
    m_background = MakeArtCanvas(QRect(386, 8, 54, 100), QStringLiteral("ExclamationMark_PellwynMedium_96x174"));
    m_headline = MakeLabel("LHeadline", QRect(20, 14, 410, 20), true);
    m_headline->setText(SayHeadline());
    m_message = MakeLabel("LMessage", QRect(20, 47, 410, 67), false);
    m_message->setText(SayMessage());
    m_preferences =
        MakeButton("BBMyPreferences", QRect(20, 120, 267, 22), true, QStringLiteral("Button_Choice_265x20"), 30);
    m_preferences->setText(SayMyPreferences());
    m_cancel = MakeButton("BBCancel", QRect(299, 120, 133, 22), false, QStringLiteral("Button_Cancel_131x20"), 35);
    m_cancel->setText(Say1::Cancel());
    m_line = MakeLine("MyLine1", QRect(20, 34, 410, 1));
    setTabOrder(m_preferences, m_cancel);
    connect(m_preferences, &QPushButton::clicked, this, &WFeatureRequiresConfiguration::BBMyPreferences_Action);
    connect(m_cancel, &QPushButton::clicked, this, &WFeatureRequiresConfiguration::BBCancel_Action);
}

void WFeatureRequiresConfiguration::BBMyPreferences_Action() {
    UserInput = 1;
    // The preferences window is on screen before the note closes.
    if (PreferencesOpener) PreferencesOpener();
    Answer(1);
}

void WFeatureRequiresConfiguration::BBCancel_Action() { Answer(2); }

QVariant WFeatureRequiresConfiguration::ShowMe(QWidget* parent) { return ExecModal(parent); }
