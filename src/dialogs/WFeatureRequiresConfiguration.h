#pragma once
// The note shown in place of a feature whose settings are still missing. It offers
// to open the preferences window (answer 1) or to cancel (answer 2); the answers are
// integers. Return does what the preferences button does; Escape does nothing.
//
// The preferences window is opened through PreferencesOpener, which the preferences
// code sets to "show the open preferences window (or a new one), not modal, in front".
#include "dialogs/DialogueWindow.h"
#include "platform/Localized.h"

#include <functional>

class WFeatureRequiresConfiguration : public DialogueWindow {
    Q_OBJECT
public:
    static WFeatureRequiresConfiguration* instance();
    WFeatureRequiresConfiguration();

    static std::function<void()> PreferencesOpener;

    BevelButton* BBMyPreferences() const { return Control<BevelButton>("BBMyPreferences"); }
    BevelButton* BBCancel() const { return Control<BevelButton>("BBCancel"); }

    // Modal within parent, or for the whole application without one. Returns 1, 2 or
    // an empty QVariant.
    QVariant ShowMe(QWidget* parent);

    ONDR_SAY_MEMBER(WFeatureRequiresConfiguration, SayHeadline, "Software configuration incomplete !")
    ONDR_SAY_MEMBER(WFeatureRequiresConfiguration, SayMessage,
                    "Before you can use this feature, please go to the software preferences window and complete "
                    "the configuration.")
    ONDR_SAY_MEMBER(WFeatureRequiresConfiguration, SayMyPreferences, "Go to \"My Preferences\"...")

public Q_SLOTS:
    // The preferences window opens before the note closes with 1; Cancel answers 2.
    void BBMyPreferences_Action(BevelButton* control);
    void BBCancel_Action(BevelButton* control);
};
