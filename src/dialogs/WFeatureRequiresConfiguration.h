#pragma once
// The note shown in place of a feature whose settings are still missing. It offers
// to open the preferences window (answer 1) or to cancel (answer 2); the answers are
// integers. Return does what the preferences button does; Escape does nothing.
//
// The preferences window is opened through PreferencesOpener, which the preferences
// code sets to "show the open preferences window (or a new one), not modal, in front".
#include "widgets/DialogueWindow.h"
#include "platform/Localized.h"

#include <functional>

class WFeatureRequiresConfiguration : public DialogueWindow {
    Q_OBJECT
public:
    static WFeatureRequiresConfiguration* instance();
    WFeatureRequiresConfiguration();

    static std::function<void()> PreferencesOpener;

    Canvas* CBackground() const { return m_background; }
    Label* LHeadline() const { return m_headline; }
    Label* LMessage() const { return m_message; }
    BevelButton* BBMyPreferences() const { return m_preferences; }
    BevelButton* BBCancel() const { return m_cancel; }
    MyStaticBasisTools::MyLine* MyLine1() const { return m_line; }

    void BBMyPreferences_Action();
    void BBCancel_Action();
    // Modal within parent, or for the whole application without one. Returns 1, 2 or
    // an empty QVariant.
    QVariant ShowMe(QWidget* parent);

    ONDR_SAY_MEMBER(WFeatureRequiresConfiguration, SayHeadline, "Software configuration incomplete !")
    ONDR_SAY_MEMBER(WFeatureRequiresConfiguration, SayMessage,
                    "Bevor you can use this feature, please go to the software preferences window and complete "
                    "the configuration.")
    ONDR_SAY_MEMBER(WFeatureRequiresConfiguration, SayMyPreferences, "Go to \"My Preferences\"...")

protected:
    void ReturnPressed() override { BBMyPreferences_Action(); }

private:
    void _CreateControls0();
    Canvas* m_background = nullptr;
    Label* m_headline = nullptr;
    Label* m_message = nullptr;
    BevelButton* m_preferences = nullptr;
    BevelButton* m_cancel = nullptr;
    MyStaticBasisTools::MyLine* m_line = nullptr;
};
