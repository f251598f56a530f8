#include "preferences/ServerForm.h"

#include "dialogs/WFeatureRequiresConfiguration.h"
#include "dialogs/WGenericDialogues.h"
#include "preferencerules/MailServerRules.h"
#include "preferences/WManageConfigurationTexts.h"
#include "storage/Network.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"

#include <chrono>

namespace ServerForm {

QList<Required> PopRequired(const PreferencesForm::Pages& ui) {
    const ServerSettingsPageControls& s = ui.server;
    return {{s.TFSystemMailAccountAddress, SettingKey::SystemMailAccountAddress},
            {s.TFPOPServerAddress, SettingKey::POPServerAddress},
            {s.TFPOPPort, SettingKey::POPPort},
            {s.TFPOPUserName, SettingKey::POPUserName},
            {s.TFPOPPassword, SettingKey::POPPassword}};
}

QList<Required> SmtpRequired(const PreferencesForm::Pages& ui) {
    const ServerSettingsPageControls& s = ui.server;
    return {{s.TFSystemMailAccountAddress, SettingKey::SystemMailAccountAddress},
            {s.TFSMTPServerAddress, SettingKey::SMTPServerAddress},
            {s.TFSMTPPort, SettingKey::SMTPPort},
            {s.TFSMTPUserName, SettingKey::SMTPUserName},
            {s.TFSMTPPassword, SettingKey::SMTPPassword},
            {ui.appearance.TFAdminEMailAddress, SettingKey::AdminEMailAddress}};
}

QStringList MissingKeys(const QList<Required>& required) {
    QStringList missing;
    for (const Required& entry : required)
        if (MailServerRules::FieldMissing(entry.key, entry.field->text())) missing << entry.key;
    return missing;
}

namespace {
void CopyText(QVariantMap& form, const QString& key, const TextField* field) { form.insert(key, field->text()); }
void CopyRow(QVariantMap& form, const QString& key, const PopupMenu* popup) { form.insert(key, popup->currentIndex()); }
}  // namespace

QVariantMap PopFields(const PreferencesForm::Pages& ui) {
    const ServerSettingsPageControls& s = ui.server;
    QVariantMap form;
    CopyText(form, SettingKey::POPServerAddress, s.TFPOPServerAddress);
    CopyRow(form, SettingKey::POPConnectionMethod, s.PMPOPConnectionMethod);
    CopyText(form, SettingKey::POPPort, s.TFPOPPort);
    CopyText(form, SettingKey::POPUserName, s.TFPOPUserName);
    CopyRow(form, SettingKey::POPAuthenticationType, s.PMPOPAuthenticationType);
    CopyText(form, SettingKey::POPPassword, s.TFPOPPassword);
    return form;
}

QVariantMap SmtpFields(const PreferencesForm::Pages& ui) {
    const ServerSettingsPageControls& s = ui.server;
    QVariantMap form;
    CopyText(form, SettingKey::SystemMailAccountAddress, s.TFSystemMailAccountAddress);
    CopyText(form, SettingKey::SMTPServerAddress, s.TFSMTPServerAddress);
    CopyRow(form, SettingKey::SMTPConnectionMethod, s.PMSMTPConnectionMethod);
    // A greyed mode shows no row; the stored one is what the connection would keep.
    form.insert(SettingKey::SMTPAuthenticationType, s.PMSMTPAuthenticationMethod->currentIndex() >= 0
                                                        ? s.PMSMTPAuthenticationMethod->currentIndex()
                                                        : int(Settings::Number(DeclaredSetting::SMTPAuthenticationType)));
    CopyText(form, SettingKey::SMTPPort, s.TFSMTPPort);
    CopyText(form, SettingKey::SMTPUserName, s.TFSMTPUserName);
    CopyText(form, SettingKey::SMTPPassword, s.TFSMTPPassword);
    CopyText(form, SettingKey::AdminEMailAddress, ui.appearance.TFAdminEMailAddress);
    CopyText(form, SettingKey::MailFromAddress, ui.appearance.TFMailFromAddress);
    return form;
}

bool StartRefused(PreferencesForm& form, const QList<Required>& required) {
    // Every empty field, and a port that names none, is named by its setting, with its page.
    if (const QStringList missing = MissingKeys(required); !missing.isEmpty()) {
        WFeatureRequiresConfiguration::instance()->ShowMe(nullptr, missing);
        return true;
    }
    if (CheckNetworkConnectivity(Settings::Flag(SettingKey::ReliableWANCheck)) != 1) {
        WGenericOneButtonDialogue::instance()->ShowMe(
            form.Window(), SayProject::WindowNotificationDisconnectedFromNetworkHeadline(),
            SayProject::WindowNotificationDisconnectedFromNetworkMessage(), Say1::Okay());
        return true;
    }
    return form.OtherMailWorkRefused();
}

void ResetTestCaptions(const PreferencesForm::Pages& ui) {
    const ServerSettingsPageControls& s = ui.server;
    s.BBCheckConnectionPOP->setText(WManageConfigurationTexts::SayBBCheckConnectionPOP());
    s.BBCheckConnectionPOPCancel->setText(Say1::Cancel());
    s.BBCheckConnectionSMTP->setText(WManageConfigurationTexts::SayBBCheckConnectionSMTP());
    s.BBCheckConnectionSMTPCancel->setText(Say1::Cancel());
}

void ResetPopResult(const PreferencesForm::Pages& ui) {
    ui.server.BBCheckConnectionPOP->setText(WManageConfigurationTexts::SayBBCheckConnectionPOP());
    ui.server.BBCheckConnectionPOPCancel->setText(Say1::Cancel());
    ui.selfService.BBCleanMailAccount->setText(WManageConfigurationTexts::SayBBCleanMailAccount());
}

void ResetSmtpResult(const PreferencesForm::Pages& ui) {
    ui.server.BBCheckConnectionSMTP->setText(WManageConfigurationTexts::SayBBCheckConnectionSMTP());
    ui.server.BBCheckConnectionSMTPCancel->setText(Say1::Cancel());
}

int SocketWaitMs() { return WaitLimitMs * 5 / 12; }

double MicrosecondClock() {
    using namespace std::chrono;
    return double(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}
}  // namespace ServerForm
