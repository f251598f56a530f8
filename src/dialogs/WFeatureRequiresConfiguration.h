#pragma once
// The note shown in place of a feature whose settings are still missing. It offers
// to open the preferences window (answer 1) or to cancel (answer 2); the answers are
// integers. Return does what the preferences button does; Escape does nothing.
//
// Given the settings a feature lacks, it names each with the preferences page that holds
// it (the administrator's address is on another page than the mail servers).
//
// The preferences window is opened through PreferencesOpener, which the preferences
// code sets to "show the open preferences window (or a new one), not modal, in front".
#include "dialogs/DialogueWindow.h"
#include "dialogs/FeatureRequiresConfigurationControls.h"
#include "platform/Localized.h"

#include <functional>

class WFeatureRequiresConfiguration : public DialogueWindow {
    Q_OBJECT
public:
    static WFeatureRequiresConfiguration* instance();
    WFeatureRequiresConfiguration();

    static std::function<void()> PreferencesOpener;

    const FeatureRequiresConfigurationControls& ui() const { return m_ui; }

    // Modal within parent, or for the whole application without one. Returns 1, 2 or
    // an empty QVariant.
    QVariant ShowMe(QWidget* parent);
    // The same, naming below the message each setting of missingKeys (settings keys such
    // as "AdminEMailAddress") with the preferences page that holds it; the window grows
    // by the list's height. Keys without a name of their own are left out.
    QVariant ShowMe(QWidget* parent, const QStringList& missingKeys);
    // Those of keys whose value in the settings is empty, in the order given.
    static QStringList MissingOf(const QStringList& keys);
    // "Administrator e-mail address (page "Appearance")"; empty for an unknown key.
    static QString MissingLine(const QString& key);

    ONDR_SAY_MEMBER(WFeatureRequiresConfiguration, SayHeadline, "Software configuration incomplete !")
    ONDR_SAY_MEMBER(WFeatureRequiresConfiguration, SayMyPreferences, "Go to \"My Preferences\"...")
    ONDR_SAY_MEMBER(WFeatureRequiresConfiguration, SayMissingHeading, "Missing settings:")
    ONDR_SAY_MEMBER(WFeatureRequiresConfiguration, SayMissingLine, "%1 (page \"%2\")")
    ONDR_SAY_MEMBER(WFeatureRequiresConfiguration, SayPageServerSettings, "Server Settings")
    ONDR_SAY_MEMBER(WFeatureRequiresConfiguration, SayPageAppearance, "Appearance")
    ONDR_SAY_MEMBER(WFeatureRequiresConfiguration, SaySystemMailAccountAddress,
                    "E-mail address of the software's mail account")
    ONDR_SAY_MEMBER(WFeatureRequiresConfiguration, SayPOPServerAddress, "POP3 server address")
    ONDR_SAY_MEMBER(WFeatureRequiresConfiguration, SayPOPConnectionMethod, "POP3 connection method")
    ONDR_SAY_MEMBER(WFeatureRequiresConfiguration, SayPOPPort, "POP3 port")
    ONDR_SAY_MEMBER(WFeatureRequiresConfiguration, SayPOPUserName, "POP3 user name")
    ONDR_SAY_MEMBER(WFeatureRequiresConfiguration, SayPOPAuthenticationType, "POP3 authentication")
    ONDR_SAY_MEMBER(WFeatureRequiresConfiguration, SayPOPPassword, "POP3 password")
    ONDR_SAY_MEMBER(WFeatureRequiresConfiguration, SaySMTPServerAddress, "SMTP server address")
    ONDR_SAY_MEMBER(WFeatureRequiresConfiguration, SaySMTPConnectionMethod, "SMTP connection method")
    ONDR_SAY_MEMBER(WFeatureRequiresConfiguration, SaySMTPPort, "SMTP port")
    ONDR_SAY_MEMBER(WFeatureRequiresConfiguration, SaySMTPUserName, "SMTP user name")
    ONDR_SAY_MEMBER(WFeatureRequiresConfiguration, SaySMTPPassword, "SMTP password")
    ONDR_SAY_MEMBER(WFeatureRequiresConfiguration, SayAdminEMailAddress, "Administrator e-mail address")

public Q_SLOTS:
    // The preferences window opens before the note closes with 1; Cancel answers 2.
    void BBMyPreferences_Action(BevelButton* control);
    void BBCancel_Action(BevelButton* control);

private:
    FeatureRequiresConfigurationControls m_ui;
};
