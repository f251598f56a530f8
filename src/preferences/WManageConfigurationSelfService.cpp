// The Self-Service page: the self-service and scheduler switches with the controls
// that follow them, the interval, the profile rules and the copies of replies; and the
// settling of the loaded values once the form has been filled.
#include "preferences/WManageConfiguration.h"

#include "dialogs/WGenericDialogues.h"
#include "preferencerules/AddressRules.h"
#include "preferencerules/OptionValues.h"
#include "preferences/PreferencesHooks.h"
#include "settings/Settings.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"

#include <QPainter>

namespace {
const QColor kEnabledLabel(0x00, 0x00, 0x00);
const QColor kDisabledLabel(0xA0, 0xA0, 0xA0);
}  // namespace

void WManageConfiguration::ApplySelfServiceFollowers(bool on) {
    const SelfServicePageControls& s = m_selfService;
    for (QWidget* follower : {static_cast<QWidget*>(s.CBSelfServiceRunAtStartup),
                              static_cast<QWidget*>(s.CBSelfServiceRunAtIntervals),
                              static_cast<QWidget*>(s.LBDeclinedMailDomains),
                              static_cast<QWidget*>(s.BBDeclinedMailDomainsAdd),
                              static_cast<QWidget*>(s.PMRemoteListActionAuthenticationPeriod),
                              static_cast<QWidget*>(s.CBKeepUsersWithoutSubscriptions),
                              static_cast<QWidget*>(s.CBDeleteUnreliableUsers),
                              static_cast<QWidget*>(s.CBAllowProfileAccess), static_cast<QWidget*>(s.CBStrictSecurity),
                              static_cast<QWidget*>(s.CBSendCopiesOfCommandMailReplies)})
        follower->setEnabled(on);
    s.PMSelfServiceInterval->setEnabled(on && Settings::Flag(SettingKey::SelfServiceRunAtIntervals));
    s.TFCopiesOfCommandMailRepliesRecipient->setEnabled(on && s.CBSendCopiesOfCommandMailReplies->isChecked());
    const bool adminOnly = on && Settings::Flag(SettingKey::AllowProfileAccess);
    for (int field = 1; field <= 6; ++field) CustomFieldAdminOnly(field)->setEnabled(adminOnly);
    SetLabelColour(s.LLBDeclinedMailDomains, on ? kEnabledLabel : kDisabledLabel);
    SetLabelColour(s.LPMRemoteListActionAuthenticationPeriod, on ? kEnabledLabel : kDisabledLabel);
}

void WManageConfiguration::SettleLoadedValues() {
    // Texts cleaned as their change handlers would clean them; the cleaned text is the
    // setting from now on. None of this is an edit of the user's.
    const struct {
        TextField* field;
        QStringView characters;
        const char* key;
    } cleaned[] = {
        {m_server.TFSystemMailAccountAddress, OptionValues::kAddressCharacters, "SystemMailAccountAddress"},
        {m_appearance.TFAdminEMailAddress, OptionValues::kAddressCharacters, "AdminEMailAddress"},
        {m_appearance.TFMailFromAddress, OptionValues::kAddressCharacters, "MailFromAddress"},
        {m_selfService.TFCopiesOfCommandMailRepliesRecipient, OptionValues::kAddressCharacters,
         "CopiesOfCommandMailRepliesRecipient"},
        {m_appearance.TFMailSenderName, OptionValues::kNameCharacters, "MailSenderName"},
        {m_appearance.TFMailOrganization, OptionValues::kNameCharacters, "MailOrganization"},
    };
    for (const auto& entry : cleaned) {
        const QString text = entry.field->text();
        const QString clean = OptionValues::RemoveCharacters(text, 0, entry.characters).text;
        if (clean == text) continue;
        const QSignalBlocker quiet(entry.field);
        entry.field->setText(clean);
        Store(entry.key, clean);
    }
    MyTextArea* headers = m_appearance.TAMessageHeader;
    if (const QString plain = OptionValues::RemoveMagicCharacters(headers->toPlainText());
        plain != headers->toPlainText()) {
        const QSignalBlocker quiet(headers);
        headers->setPlainText(plain);
        Store("CustomMessageHeaders", plain);
    }
    // A period read back as text becomes the number again.
    if (const int row = m_selfService.PMSelfServiceInterval->currentIndex(); row >= 0)
        Store("SelfServiceInterval", OptionValues::IntervalValue(row));

    // Imported settings may have the scheduler on without self-service in the interval
    // mode; the window turns it off, which the user then saves or drops.
    SelfServicePageControls& s = m_selfService;
    if (s.CBSchedulerStatus->isChecked() &&
        !(s.CBSelfServiceStatus->isChecked() && s.CBSelfServiceRunAtIntervals->isChecked())) {
        const QSignalBlocker quiet(s.CBSchedulerStatus);
        s.CBSchedulerStatus->setChecked(false);
        Store("ScheduledMailingsStatus", false);
        Edited();
    }
    // The controls that follow the switches, for the values now shown.
    ApplySelfServiceFollowers(s.CBSelfServiceStatus->isChecked());
    s.BBResetSchedulerDate->setEnabled(s.CBSchedulerStatus->isChecked());
}

// --- self-service and scheduler switches ----------------------------------------------------

void WManageConfiguration::CBSelfServiceStatus_Open(CheckBox* control) {
    OpenCheckBox(control, "SelfServiceStatus", m_selfService.CSignSelfServiceStatus);
}
void WManageConfiguration::CBSelfServiceStatus_Action(CheckBox* control) {
    Edited();
    const bool on = control->isChecked();
    ApplySelfServiceFollowers(on);
    if (PreferencesHooks::EnableRemoteListManagement) PreferencesHooks::EnableRemoteListManagement(on);
    if (!on && m_selfService.CBSchedulerStatus->isChecked()) {
        m_selfService.CBSchedulerStatus->setChecked(false);
        CBSchedulerStatus_Action(m_selfService.CBSchedulerStatus);
    }
    Store("SelfServiceStatus", on);
    Redraw(m_selfService.CSignSelfServiceStatus);
    Redraw(m_selfService.CSignCBSendCopiesOfCommandMailReplies);
}

void WManageConfiguration::CBSelfServiceRunAtStartup_Open(CheckBox* control) {
    OpenCheckBox(control, "SelfServiceRunAtStartup", m_selfService.CSignSelfServiceStatus);
}
void WManageConfiguration::CBSelfServiceRunAtStartup_Action(CheckBox* control) {
    ChangeCheckBox(control, "SelfServiceRunAtStartup", m_selfService.CSignSelfServiceStatus);
}

void WManageConfiguration::CBSelfServiceRunAtIntervals_Open(CheckBox* control) {
    OpenCheckBox(control, "SelfServiceRunAtIntervals", m_selfService.CSignSelfServiceStatus);
}
void WManageConfiguration::CBSelfServiceRunAtIntervals_Action(CheckBox* control) {
    Edited();
    const bool on = control->isChecked();
    if (m_selfService.CBSelfServiceStatus->isChecked()) m_selfService.PMSelfServiceInterval->setEnabled(on);
    if (!on && m_selfService.CBSchedulerStatus->isChecked()) {
        m_selfService.CBSchedulerStatus->setChecked(false);
        CBSchedulerStatus_Action(m_selfService.CBSchedulerStatus);
    }
    Store("SelfServiceRunAtIntervals", on);
    Redraw(m_selfService.CSignSelfServiceStatus);
}

void WManageConfiguration::PMSelfServiceInterval_Open(PopupMenu* control) {
    control->clear();
    control->addItems({Say10Minutes(), Say20Minutes(), Say30Minutes(), Say40Minutes(), Say50Minutes(), Say60Minutes()});
    // The period the scheduler goes by; one that matches no row selects none and stays as it is.
    control->setCurrentIndex(OptionValues::IntervalRow(Settings::Number(DeclaredSetting::SelfServiceInterval)));
    Redraw(m_selfService.CSignSelfServiceStatus);
}
void WManageConfiguration::PMSelfServiceInterval_Change(PopupMenu* control) {
    Edited();
    if (const QVariant value = OptionValues::IntervalValue(control->currentIndex()); value.isValid())
        Store("SelfServiceInterval", value);
    Redraw(m_selfService.CSignSelfServiceStatus);
}
void WManageConfiguration::CSignSelfServiceStatus_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }

void WManageConfiguration::CBSchedulerStatus_Open(CheckBox* control) {
    OpenCheckBox(control, "ScheduledMailingsStatus", m_selfService.CSignSchedulerStatus);
}
void WManageConfiguration::CBSchedulerStatus_Action(CheckBox* control) {
    Edited();
    const bool on = control->isChecked();
    Store("ScheduledMailingsStatus", on);
    if (on) {
        // The scheduler runs within the self-service run in the interval mode.
        if (!m_selfService.CBSelfServiceStatus->isChecked()) {
            m_selfService.CBSelfServiceStatus->setChecked(true);
            CBSelfServiceStatus_Action(m_selfService.CBSelfServiceStatus);
        }
        if (!m_selfService.CBSelfServiceRunAtIntervals->isChecked()) {
            m_selfService.CBSelfServiceRunAtIntervals->setChecked(true);
            CBSelfServiceRunAtIntervals_Action(m_selfService.CBSelfServiceRunAtIntervals);
        }
    }
    m_selfService.BBResetSchedulerDate->setEnabled(on);
    Redraw(m_selfService.CSignSchedulerStatus);
}
void WManageConfiguration::CSignSchedulerStatus_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }

// --- profile rules ----------------------------------------------------------------------

void WManageConfiguration::PMRemoteListActionAuthenticationPeriod_Open(PopupMenu* control) {
    OpenRows(control, {Say3Days(), Say7Days(), Say14Days(), Say30Days()},
             DeclaredSetting::RemoteListActionAuthenticationPeriod,
             m_selfService.CSignPMRemoteListActionAuthenticationPeriod);
}
void WManageConfiguration::PMRemoteListActionAuthenticationPeriod_Change(PopupMenu* control) {
    ChangeRow(control, "RemoteListActionAuthenticationPeriod", m_selfService.CSignPMRemoteListActionAuthenticationPeriod);
}
void WManageConfiguration::CSignPMRemoteListActionAuthenticationPeriod_Paint(Canvas*, QPainter& g) {
    PaintIndicator(g, false);
}

void WManageConfiguration::CBKeepUsersWithoutSubscriptions_Open(CheckBox* control) {
    OpenCheckBox(control, "KeepUsersWithoutSubscriptions", m_selfService.CSignCBKeepUsersWithoutSubscriptions);
}
void WManageConfiguration::CBKeepUsersWithoutSubscriptions_Action(CheckBox* control) {
    ChangeCheckBox(control, "KeepUsersWithoutSubscriptions", m_selfService.CSignCBKeepUsersWithoutSubscriptions);
}
void WManageConfiguration::CSignCBKeepUsersWithoutSubscriptions_Paint(Canvas*, QPainter& g) {
    PaintIndicator(g, false);
}

void WManageConfiguration::CBDeleteUnreliableUsers_Open(CheckBox* control) {
    OpenCheckBox(control, "DeleteUnreliableUsers", m_selfService.CSignCBDeleteUnreliableUsers);
}
void WManageConfiguration::CBDeleteUnreliableUsers_Action(CheckBox* control) {
    ChangeCheckBox(control, "DeleteUnreliableUsers", m_selfService.CSignCBDeleteUnreliableUsers);
}
void WManageConfiguration::CSignCBDeleteUnreliableUsers_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }

void WManageConfiguration::CBAllowProfileAccess_Open(CheckBox* control) {
    OpenCheckBox(control, "AllowProfileAccess", m_selfService.CSignCBAllowProfileAccess);
}
void WManageConfiguration::CBAllowProfileAccess_Action(CheckBox* control) {
    Edited();
    Store("AllowProfileAccess", control->isChecked());
    for (int field = 1; field <= 6; ++field) CustomFieldAdminOnly(field)->setEnabled(control->isChecked());
    Redraw(m_selfService.CSignCBAllowProfileAccess);
}
void WManageConfiguration::CSignCBAllowProfileAccess_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }

void WManageConfiguration::CBStrictSecurity_Open(CheckBox* control) {
    OpenCheckBox(control, "StrictSecurityRules", m_selfService.CSignCBStrictSecurity);
}
void WManageConfiguration::CBStrictSecurity_Action(CheckBox* control) {
    if (FlagModificationCounter && !control->isChecked()) {
        if (!WGenericTwoButtonDialogue::Confirm(this, SayProject::WindowConfirmActionHeadline(),
                                                SayStrictSecurityMessage(), Say1::Yes(), Say1::No())) {
            // Kept on: nothing has changed, so nothing is stored and nothing is to save.
            const QSignalBlocker quiet(control);
            control->setChecked(true);
            return;
        }
    }
    ChangeCheckBox(control, "StrictSecurityRules", m_selfService.CSignCBStrictSecurity);
}
void WManageConfiguration::CSignCBStrictSecurity_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }

// --- copies of command-mail replies --------------------------------------------------------

void WManageConfiguration::CBSendCopiesOfCommandMailReplies_Open(CheckBox* control) {
    OpenCheckBox(control, "ForwardAllMails", m_selfService.CSignCBSendCopiesOfCommandMailReplies);
}
void WManageConfiguration::CBSendCopiesOfCommandMailReplies_Action(CheckBox* control) {
    Edited();
    m_selfService.TFCopiesOfCommandMailRepliesRecipient->setEnabled(control->isChecked());
    Store("ForwardAllMails", control->isChecked());
    Redraw(m_selfService.CSignCBSendCopiesOfCommandMailReplies);
}
void WManageConfiguration::TFCopiesOfCommandMailRepliesRecipient_Open(TextField* control) {
    OpenText(control, "CopiesOfCommandMailRepliesRecipient", m_selfService.CSignCBSendCopiesOfCommandMailReplies);
}
void WManageConfiguration::TFCopiesOfCommandMailRepliesRecipient_TextChange(TextField* control) {
    CleanField(control, OptionValues::kAddressCharacters);
    Edited();
    Store("CopiesOfCommandMailRepliesRecipient", control->text());
    Redraw(m_selfService.CSignCBSendCopiesOfCommandMailReplies);
}
void WManageConfiguration::CSignCBSendCopiesOfCommandMailReplies_Paint(Canvas*, QPainter& g) {
    const SelfServicePageControls& s = m_selfService;
    const bool applies = s.CBSendCopiesOfCommandMailReplies->isEnabled() && s.CBSelfServiceStatus->isChecked() &&
                         s.CBSendCopiesOfCommandMailReplies->isChecked();
    const bool invalid =
        applies && AddressRules::Invalid(s.TFCopiesOfCommandMailRepliesRecipient->text(), false,
                                         {m_server.TFSystemMailAccountAddress->text(),
                                          StoredText("SystemMailAccountAddress"),
                                          m_appearance.TFMailFromAddress->text(), StoredText("MailFromAddress"),
                                          m_appearance.TFAdminEMailAddress->text(),
                                          StoredText("AdminEMailAddress")});
    PaintIndicator(g, invalid);
    MissingElements.insert(QStringLiteral("3.CopiesOfCommandMailRepliesRecipient"), invalid);
}

void WManageConfiguration::CSignLBDeclinedMailDomains_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }
