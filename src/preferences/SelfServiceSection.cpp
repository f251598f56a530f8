// The Self-Service page's switches and options, and the settling of their loaded values.
#include "preferences/SelfServiceSection.h"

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

// Enables or greys what depends on the self-service switch. The state comes as a parameter because
// the switch's handler calls this before it stores the new value. CBSchedulerStatus is
// deliberately not in the list: ticking it while self-service is off turns self-service on.
void SelfServiceSection::ApplySelfServiceFollowers(bool on) {
    const SelfServicePageControls& s = ui().selfService;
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
    // Two conditions apply here: with self-service on but the interval mode off, the pop-up stays
    // grey. The mode is read from the setting, not from its box.
    s.PMSelfServiceInterval->setEnabled(on && Settings::Flag(SettingKey::SelfServiceRunAtIntervals));
    s.TFCopiesOfCommandMailRepliesRecipient->setEnabled(on && s.CBSendCopiesOfCommandMailReplies->isChecked());
    const bool adminOnly = on && Settings::Flag(SettingKey::AllowProfileAccess);
    // These boxes are on the appearance page but depend on both self-service and profile access,
    // so a change of either switch has to reach them.
    EnableAdminOnlyBoxes(adminOnly);
    SetLabelColour(s.LLBDeclinedMailDomains, on ? kEnabledLabel : kDisabledLabel);
    SetLabelColour(s.LPMRemoteListActionAuthenticationPeriod, on ? kEnabledLabel : kDisabledLabel);
}

// Expects the Open handlers to have loaded the controls already. The values are corrected first
// and the dependent controls enabled last, so that these follow the corrected state.
void SelfServiceSection::Settle() {
    const SelfServicePageControls& s = ui().selfService;
    SettleField(s.TFCopiesOfCommandMailRepliesRecipient, OptionValues::kAddressCharacters,
                "CopiesOfCommandMailRepliesRecipient");
    // A period read back as text becomes the number again.
    if (const int row = s.PMSelfServiceInterval->currentIndex(); row >= 0)
        Store("SelfServiceInterval", OptionValues::IntervalValue(row));

    // Imported settings may have the scheduler on without self-service in the interval
    // mode; the window turns it off, which the user then saves or drops.
    if (s.CBSchedulerStatus->isChecked() &&
        !(s.CBSelfServiceStatus->isChecked() && s.CBSelfServiceRunAtIntervals->isChecked())) {
        // The blocked signal keeps the box's handler out, so the store and the edit are done by
        // hand. For example, scheduler on, self-service on and interval mode off ends with the
        // scheduler off. A user who ticks the scheduler gets the opposite: there the two missing
        // switches are turned on.
        const QSignalBlocker quiet(s.CBSchedulerStatus);
        s.CBSchedulerStatus->setChecked(false);
        Store("ScheduledMailingsStatus", false);
        Edited();
    }
    // The controls that follow the switches, for the values now shown.
    ApplySelfServiceFollowers(s.CBSelfServiceStatus->isChecked());
    // Must come after the correction above, which may just have switched the scheduler off.
    s.BBResetSchedulerDate->setEnabled(s.CBSchedulerStatus->isChecked());
}

void SelfServiceSection::EnableAdminOnlyBoxes(bool on) {
    const AppearancePageControls& a = ui().appearance;
    for (CheckBox* box : {a.CBCustomField1AdminOnly, a.CBCustomField2AdminOnly, a.CBCustomField3AdminOnly,
                          a.CBCustomField4AdminOnly, a.CBCustomField5AdminOnly, a.CBCustomField6AdminOnly})
        box->setEnabled(on);
}

// --- self-service and scheduler switches ----------------------------------------------------

void SelfServiceSection::CBSelfServiceStatus_Open(CheckBox* control) {
    OpenCheckBox(control, "SelfServiceStatus", ui().selfService.CSignSelfServiceStatus);
}
// Turning self-service off takes the scheduler with it, as that runs inside the self-service run.
// The calls between the switch handlers end by themselves: switching off leads only to the
// scheduler's handler, whose off branch calls no other, and switching on never leads back to the
// scheduler.
void SelfServiceSection::CBSelfServiceStatus_Action(CheckBox* control) {
    Edited();
    const bool on = control->isChecked();
    ApplySelfServiceFollowers(on);
    // Follows the click, not the save: the start page's button changes while the setting is still
    // unsaved.
    if (PreferencesHooks::EnableRemoteListManagement) PreferencesHooks::EnableRemoteListManagement(on);
    if (!on && ui().selfService.CBSchedulerStatus->isChecked()) {
        ui().selfService.CBSchedulerStatus->setChecked(false);
        CBSchedulerStatus_Action(ui().selfService.CBSchedulerStatus);
    }
    Store("SelfServiceStatus", on);
    Redraw(ui().selfService.CSignSelfServiceStatus);
    // This indicator's verdict also depends on the self-service switch: with it off, a bad
    // recipient address no longer counts.
    Redraw(ui().selfService.CSignCBSendCopiesOfCommandMailReplies);
}

void SelfServiceSection::CBSelfServiceRunAtStartup_Open(CheckBox* control) {
    OpenCheckBox(control, "SelfServiceRunAtStartup", ui().selfService.CSignSelfServiceStatus);
}
void SelfServiceSection::CBSelfServiceRunAtStartup_Action(CheckBox* control) {
    ChangeCheckBox(control, "SelfServiceRunAtStartup", ui().selfService.CSignSelfServiceStatus);
}

void SelfServiceSection::CBSelfServiceRunAtIntervals_Open(CheckBox* control) {
    OpenCheckBox(control, "SelfServiceRunAtIntervals", ui().selfService.CSignSelfServiceStatus);
}
void SelfServiceSection::CBSelfServiceRunAtIntervals_Action(CheckBox* control) {
    Edited();
    const bool on = control->isChecked();
    // The scheduler's handler calls this one as well, so the pop-up is enabled only if
    // self-service is on, in line with ApplySelfServiceFollowers.
    if (ui().selfService.CBSelfServiceStatus->isChecked()) ui().selfService.PMSelfServiceInterval->setEnabled(on);
    // The scheduler needs the interval mode, so leaving the mode switches it off. Its handler is
    // called directly to store the change and grey the reset button.
    if (!on && ui().selfService.CBSchedulerStatus->isChecked()) {
        ui().selfService.CBSchedulerStatus->setChecked(false);
        CBSchedulerStatus_Action(ui().selfService.CBSchedulerStatus);
    }
    Store("SelfServiceRunAtIntervals", on);
    Redraw(ui().selfService.CSignSelfServiceStatus);
}

void SelfServiceSection::PMSelfServiceInterval_Open(PopupMenu* control) {
    control->clear();
    // The order of the rows must agree with OptionValues::IntervalRow and IntervalValue, which
    // translate between row and period.
    control->addItems({Say10Minutes(), Say20Minutes(), Say30Minutes(), Say40Minutes(), Say50Minutes(), Say60Minutes()});
    // The period the scheduler goes by; one that matches no row selects none and stays as it is.
    control->setCurrentIndex(OptionValues::IntervalRow(Settings::Number(DeclaredSetting::SelfServiceInterval)));
    Redraw(ui().selfService.CSignSelfServiceStatus);
}
void SelfServiceSection::PMSelfServiceInterval_Change(PopupMenu* control) {
    Edited();
    // An index that stands for no period gives an invalid value; the stored period is then kept
    // rather than overwritten.
    if (const QVariant value = OptionValues::IntervalValue(control->currentIndex()); value.isValid())
        Store("SelfServiceInterval", value);
    Redraw(ui().selfService.CSignSelfServiceStatus);
}
void SelfServiceSection::CSignSelfServiceStatus_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }

void SelfServiceSection::CBSchedulerStatus_Open(CheckBox* control) {
    // The setting's key differs from the control's name, so a search for the control alone does
    // not find its other readers.
    OpenCheckBox(control, "ScheduledMailingsStatus", ui().selfService.CSignSchedulerStatus);
}
// Ticking this with both other switches off stores the scheduler as on, then turns on self-service
// and then the interval mode, each through its own handler so that its setting, dependent controls
// and indicator follow. The interval pop-up is still grey after the first of these and is enabled
// by the second.
void SelfServiceSection::CBSchedulerStatus_Action(CheckBox* control) {
    Edited();
    const bool on = control->isChecked();
    Store("ScheduledMailingsStatus", on);
    if (on) {
        // The scheduler runs within the self-service run in the interval mode.
        if (!ui().selfService.CBSelfServiceStatus->isChecked()) {
            // The box must be ticked before its handler is called, since the handler reads the new
            // state from the box.
            ui().selfService.CBSelfServiceStatus->setChecked(true);
            CBSelfServiceStatus_Action(ui().selfService.CBSelfServiceStatus);
        }
        if (!ui().selfService.CBSelfServiceRunAtIntervals->isChecked()) {
            ui().selfService.CBSelfServiceRunAtIntervals->setChecked(true);
            CBSelfServiceRunAtIntervals_Action(ui().selfService.CBSelfServiceRunAtIntervals);
        }
    }
    // The date can be reset from here only while the scheduler is on.
    ui().selfService.BBResetSchedulerDate->setEnabled(on);
    Redraw(ui().selfService.CSignSchedulerStatus);
}
void SelfServiceSection::CSignSchedulerStatus_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }

// --- profile rules ----------------------------------------------------------------------

void SelfServiceSection::PMRemoteListActionAuthenticationPeriod_Open(PopupMenu* control) {
    // What is stored is the row, not the number of days: 14 days is row 2 and is kept as 2.
    // Inserting or reordering rows would change the meaning of settings already saved, and the
    // declared range must stay 0 to 3.
    OpenRows(control, {Say3Days(), Say7Days(), Say14Days(), Say30Days()},
             DeclaredSetting::RemoteListActionAuthenticationPeriod,
             ui().selfService.CSignPMRemoteListActionAuthenticationPeriod);
}
void SelfServiceSection::PMRemoteListActionAuthenticationPeriod_Change(PopupMenu* control) {
    ChangeRow(control, "RemoteListActionAuthenticationPeriod", ui().selfService.CSignPMRemoteListActionAuthenticationPeriod);
}
void SelfServiceSection::CSignPMRemoteListActionAuthenticationPeriod_Paint(Canvas*, QPainter& g) {
    PaintIndicator(g, false);
}

void SelfServiceSection::CBKeepUsersWithoutSubscriptions_Open(CheckBox* control) {
    OpenCheckBox(control, "KeepUsersWithoutSubscriptions", ui().selfService.CSignCBKeepUsersWithoutSubscriptions);
}
void SelfServiceSection::CBKeepUsersWithoutSubscriptions_Action(CheckBox* control) {
    ChangeCheckBox(control, "KeepUsersWithoutSubscriptions", ui().selfService.CSignCBKeepUsersWithoutSubscriptions);
}
void SelfServiceSection::CSignCBKeepUsersWithoutSubscriptions_Paint(Canvas*, QPainter& g) {
    PaintIndicator(g, false);
}

void SelfServiceSection::CBDeleteUnreliableUsers_Open(CheckBox* control) {
    OpenCheckBox(control, "DeleteUnreliableUsers", ui().selfService.CSignCBDeleteUnreliableUsers);
}
void SelfServiceSection::CBDeleteUnreliableUsers_Action(CheckBox* control) {
    ChangeCheckBox(control, "DeleteUnreliableUsers", ui().selfService.CSignCBDeleteUnreliableUsers);
}
void SelfServiceSection::CSignCBDeleteUnreliableUsers_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }

void SelfServiceSection::CBAllowProfileAccess_Open(CheckBox* control) {
    OpenCheckBox(control, "AllowProfileAccess", ui().selfService.CSignCBAllowProfileAccess);
}
void SelfServiceSection::CBAllowProfileAccess_Action(CheckBox* control) {
    Edited();
    Store("AllowProfileAccess", control->isChecked());
    // Self-service need not be tested here, as this box is itself greyed while self-service is
    // off.
    EnableAdminOnlyBoxes(control->isChecked());
    Redraw(ui().selfService.CSignCBAllowProfileAccess);
}
void SelfServiceSection::CSignCBAllowProfileAccess_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }

void SelfServiceSection::CBStrictSecurity_Open(CheckBox* control) {
    OpenCheckBox(control, "StrictSecurityRules", ui().selfService.CSignCBStrictSecurity);
}
void SelfServiceSection::CBStrictSecurity_Action(CheckBox* control) {
    // Only switching the rules off asks for confirmation, and only once the form is filled, so
    // that loading a stored "off" raises no question. The box already shows the new state at this
    // point, which is why a refusal has to tick it again.
    if (m_form.Filled() && !control->isChecked()) {
        if (!WGenericTwoButtonDialogue::Confirm(Window(), SayProject::WindowConfirmActionHeadline(),
                                                SayStrictSecurityMessage(), Say1::Yes(), Say1::No())) {
            // Kept on: nothing has changed, so nothing is stored and nothing is to save.
            const QSignalBlocker quiet(control);
            control->setChecked(true);
            return;
        }
    }
    // Reached when the box is ticked or when the user has confirmed unticking it; only then is the
    // edit reported and the value stored.
    ChangeCheckBox(control, "StrictSecurityRules", ui().selfService.CSignCBStrictSecurity);
}
void SelfServiceSection::CSignCBStrictSecurity_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }

// --- copies of command-mail replies --------------------------------------------------------

void SelfServiceSection::CBSendCopiesOfCommandMailReplies_Open(CheckBox* control) {
    // The stored name is ForwardAllMails, unlike the control's; both handlers must use the same
    // key or the choice would not be found again.
    OpenCheckBox(control, "ForwardAllMails", ui().selfService.CSignCBSendCopiesOfCommandMailReplies);
}
void SelfServiceSection::CBSendCopiesOfCommandMailReplies_Action(CheckBox* control) {
    Edited();
    // The address can be edited only while copies are sent; its text is kept when the box is
    // unticked.
    ui().selfService.TFCopiesOfCommandMailRepliesRecipient->setEnabled(control->isChecked());
    Store("ForwardAllMails", control->isChecked());
    Redraw(ui().selfService.CSignCBSendCopiesOfCommandMailReplies);
}
void SelfServiceSection::TFCopiesOfCommandMailRepliesRecipient_Open(TextField* control) {
    OpenText(control, "CopiesOfCommandMailRepliesRecipient", ui().selfService.CSignCBSendCopiesOfCommandMailReplies);
}
void SelfServiceSection::TFCopiesOfCommandMailRepliesRecipient_TextChange(TextField* control) {
    // Cleaning comes first so that the text stored below is the cleaned one. It blocks the field's
    // signals, so this handler is not entered a second time.
    CleanField(control, OptionValues::kAddressCharacters);
    Edited();
    Store("CopiesOfCommandMailRepliesRecipient", control->text());
    Redraw(ui().selfService.CSignCBSendCopiesOfCommandMailReplies);
}
// Painting also records whether the recipient is valid. PaintAddress is not used because the
// address counts only while copies are in use; otherwise the face is normal and the entry false,
// even for an empty field.
void SelfServiceSection::CSignCBSendCopiesOfCommandMailReplies_Paint(Canvas*, QPainter& g) {
    const SelfServicePageControls& s = ui().selfService;
    const bool applies = s.CBSendCopiesOfCommandMailReplies->isEnabled() && s.CBSelfServiceStatus->isChecked() &&
                         s.CBSendCopiesOfCommandMailReplies->isChecked();
    // An empty recipient is invalid, as is one equal to the system, sender or administrator
    // address. Each of these is compared both as its field shows it and as it is stored, since the
    // two can differ. A recipient that matches the administrator address turns the face to the
    // warning colour; unticking the copies box clears that at the next painting.
    const bool invalid =
        applies && AddressRules::Invalid(s.TFCopiesOfCommandMailRepliesRecipient->text(), false,
                                         {ui().server.TFSystemMailAccountAddress->text(),
                                          StoredText("SystemMailAccountAddress"),
                                          ui().appearance.TFMailFromAddress->text(), StoredText("MailFromAddress"),
                                          ui().appearance.TFAdminEMailAddress->text(),
                                          StoredText("AdminEMailAddress")});
    PaintIndicator(g, invalid);
    m_form.missing.insert(QStringLiteral("3.CopiesOfCommandMailRepliesRecipient"), invalid);
}
