/*
 * Fills in the captions of the custom fields and lends the page's status line to hints about the
 * form's fields. The slots hold no logic of their own: the Open slots go to ShowCustomCaption, the
 * MouseEnter slots to ShowHint and the MouseExit slots to ClearHint. Which label is being hinted
 * is not remembered, so a label with a MouseEnter slot needs its MouseExit slot too, or its hint
 * would stay in the line.
 */
#include "pages/userprofiles/ProfileFormLabels.h"

#include "pages/RecordPages.h"
#include "settings/Settings.h"
#include "texts/SayProject.h"

// An empty setting leaves the caption the label already has. With "City" stored for field 3, the
// third label reads "City"; with nothing stored it keeps its built-in text. The setting is read
// only when a label opens, so a later change doesn't reach an open label from here.
void ProfileFormLabels::ShowCustomCaption(Label* label, int number) {
    const QString caption = Settings::Text(SettingKey::UsersCustomField(number));
    if (!caption.isEmpty()) label->setText(caption);
}
// Static and given the controls, so that a hint can be shown without a ProfileFormLabels object.
void ProfileFormLabels::ShowHint(const UserProfilesPageControls& ui, const QString& text) {
    RecordPages::SetTextColour(ui.Tab3STStatus, QColor(96, 96, 96));
    ui.Tab3STStatus->setText(text);
}
// The callback is tested first because calling an empty std::function throws. The fallback removes
// only the text: the hint grey stays until another colour is set.
void ProfileFormLabels::ClearHint() {
    if (m_hintEnded) m_hintEnded();
    else ui.Tab3STStatus->clear();
}
// The number picks the settings key and counts from 1, so it must match the label's own number.
void ProfileFormLabels::Tab3STRecordCustom1_Open(Label* control) { ShowCustomCaption(control, 1); }
void ProfileFormLabels::Tab3STRecordCustom2_Open(Label* control) { ShowCustomCaption(control, 2); }
void ProfileFormLabels::Tab3STRecordCustom3_Open(Label* control) { ShowCustomCaption(control, 3); }
void ProfileFormLabels::Tab3STRecordCustom4_Open(Label* control) { ShowCustomCaption(control, 4); }
void ProfileFormLabels::Tab3STRecordCustom5_Open(Label* control) { ShowCustomCaption(control, 5); }
void ProfileFormLabels::Tab3STRecordCustom6_Open(Label* control) { ShowCustomCaption(control, 6); }
// The hint depends on the field and not on the label's text, so a custom field renamed in the
// settings still shows the hint of its number.
void ProfileFormLabels::Tab3STRecordEMail_MouseEnter(Label*) { ShowHint(SayProject::InfoCommandTagRecipient()); }
void ProfileFormLabels::Tab3STRecordSalutation_MouseEnter(Label*) { ShowHint(SayProject::InfoCommandTagSalutation()); }
void ProfileFormLabels::Tab3STRecordFirstName_MouseEnter(Label*) { ShowHint(SayProject::InfoCommandTagFirstName()); }
void ProfileFormLabels::Tab3STRecordLastName_MouseEnter(Label*) { ShowHint(SayProject::InfoCommandTagLastName()); }
void ProfileFormLabels::Tab3STRecordCustom1_MouseEnter(Label*) { ShowHint(SayProject::InfoCommandTagCustomField1()); }
void ProfileFormLabels::Tab3STRecordCustom2_MouseEnter(Label*) { ShowHint(SayProject::InfoCommandTagCustomField2()); }
void ProfileFormLabels::Tab3STRecordCustom3_MouseEnter(Label*) { ShowHint(SayProject::InfoCommandTagCustomField3()); }
void ProfileFormLabels::Tab3STRecordCustom4_MouseEnter(Label*) { ShowHint(SayProject::InfoCommandTagCustomField4()); }
void ProfileFormLabels::Tab3STRecordCustom5_MouseEnter(Label*) { ShowHint(SayProject::InfoCommandTagCustomField5()); }
void ProfileFormLabels::Tab3STRecordCustom6_MouseEnter(Label*) { ShowHint(SayProject::InfoCommandTagCustomField6()); }
void ProfileFormLabels::Tab3STRecordLists_MouseEnter(Label*) { ShowHint(SayProject::InfoCommandTagSubscribedLists()); }
void ProfileFormLabels::Tab3STRecordLanguage_MouseEnter(Label*) { ShowHint(SayProject::InfoCommandTagLanguage()); }
// Leaving any of the labels ends the hint the same way, so the label itself isn't needed.
void ProfileFormLabels::Tab3STRecordEMail_MouseExit(Label*) { ClearHint(); }
void ProfileFormLabels::Tab3STRecordSalutation_MouseExit(Label*) { ClearHint(); }
void ProfileFormLabels::Tab3STRecordFirstName_MouseExit(Label*) { ClearHint(); }
void ProfileFormLabels::Tab3STRecordLastName_MouseExit(Label*) { ClearHint(); }
void ProfileFormLabels::Tab3STRecordCustom1_MouseExit(Label*) { ClearHint(); }
void ProfileFormLabels::Tab3STRecordCustom2_MouseExit(Label*) { ClearHint(); }
void ProfileFormLabels::Tab3STRecordCustom3_MouseExit(Label*) { ClearHint(); }
void ProfileFormLabels::Tab3STRecordCustom4_MouseExit(Label*) { ClearHint(); }
void ProfileFormLabels::Tab3STRecordCustom5_MouseExit(Label*) { ClearHint(); }
void ProfileFormLabels::Tab3STRecordCustom6_MouseExit(Label*) { ClearHint(); }
void ProfileFormLabels::Tab3STRecordLists_MouseExit(Label*) { ClearHint(); }
void ProfileFormLabels::Tab3STRecordLanguage_MouseExit(Label*) { ClearHint(); }
