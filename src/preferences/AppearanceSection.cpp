// The Appearance page's options: each control's Open handler shows its ConfigDetails
// key, its change handler stores the control's value at once, enables BBSave and redraws
// the option's indicator.
#include "preferences/AppearanceSection.h"

#include "preferencerules/OptionValues.h"
#include "preferences/ServerForm.h"

#include <QPainter>
#include <QSignalBlocker>

namespace {
// The control of custom field N (from 1) among the fields' controls; nullptr for any other N.
template <class T>
T* OfField(std::initializer_list<T*> controls, int field) {
    // Fields count from 1 and the list from 0: field 3 reads index 2. For a list of six, 0 and 7
    // give nullptr instead of reading past its ends.
    return field >= 1 && field <= int(controls.size()) ? controls.begin()[field - 1] : nullptr;
}
}  // namespace

// Works on the text standing in the controls, so the Open handlers must have filled them before.
// Each field is paired with the same character set its change handler uses; a set changed in one
// place has to change in the other too. The reply-to address has no line here, matching its change
// handler, which cleans nothing.
void AppearanceSection::Settle() {
    const AppearancePageControls& a = ui().appearance;
    SettleField(a.TFAdminEMailAddress, OptionValues::kAddressCharacters, "AdminEMailAddress");
    SettleField(a.TFMailFromAddress, OptionValues::kAddressCharacters, "MailFromAddress");
    SettleField(a.TFMailSenderName, OptionValues::kNameCharacters, "MailSenderName");
    SettleField(a.TFMailOrganization, OptionValues::kNameCharacters, "MailOrganization");
    MyTextArea* headers = a.TAMessageHeader;
    // The cleaned text is compared with what the control holds, so headers that need no cleaning
    // are neither set again nor stored again.
    if (const QString plain = OptionValues::RemoveMagicCharacters(headers->toPlainText());
        plain != headers->toPlainText()) {
        // Setting the text would otherwise emit the control's change signal and could run the
        // change handler, which treats the text as an edit by the user.
        const QSignalBlocker quiet(headers);
        headers->setPlainText(plain);
        // With the signals blocked nothing else writes the cleaned text back, so it is stored here
        // directly.
        Store("CustomMessageHeaders", plain);
    }
}

// --- Appearance page: administrator and outgoing messages -----------------------------------

void AppearanceSection::TFAdminEMailAddress_Open(TextField* control) {
    OpenText(control, "AdminEMailAddress", ui().appearance.CSignTFAdminEMailAddress);
}
// Cleaning comes first because the steps after it read the control again: what is stored is the
// cleaned text, not the typed one. The redraw comes last, when the control and the stored value
// agree.
void AppearanceSection::TFAdminEMailAddress_TextChange(TextField* control) {
    CleanField(control, OptionValues::kAddressCharacters);
    Edited();
    // The administrator and sender addresses reset these captions on each change; the reply-to
    // address, the names and the other options of this page leave them alone.
    ServerForm::ResetTestCaptions(ui());
    Store("AdminEMailAddress", control->text());
    Redraw(ui().appearance.CSignTFAdminEMailAddress);
}
void AppearanceSection::CSignTFAdminEMailAddress_Paint(Canvas*, QPainter& g) {
    // The entry name is the page digit 2, a dot and the settings key, the form the record of
    // missing settings uses. The list holds the system account, sender and command copies
    // addresses, each twice: as its field shows it now and as it is stored. The administrator's
    // own address is not in it. Fields of the Server and Self-Service pages are read as well, so
    // their controls must exist when this paints.
    PaintAddress(g, QStringLiteral("2.AdminEMailAddress"), ui().appearance.TFAdminEMailAddress->text(), false,
                 {ui().server.TFSystemMailAccountAddress->text(), StoredText("SystemMailAccountAddress"),
                  ui().appearance.TFMailFromAddress->text(), StoredText("MailFromAddress"),
                  ui().selfService.TFCopiesOfCommandMailRepliesRecipient->text(),
                  StoredText("CopiesOfCommandMailRepliesRecipient")});
}

void AppearanceSection::TFMailFromAddress_Open(TextField* control) {
    OpenText(control, "MailFromAddress", ui().appearance.CSignTFMailFromAddress);
}
void AppearanceSection::TFMailFromAddress_TextChange(TextField* control) {
    // The same order as for the administrator's address: clean, then store what the control holds
    // afterwards.
    CleanField(control, OptionValues::kAddressCharacters);
    Edited();
    ServerForm::ResetTestCaptions(ui());
    Store("MailFromAddress", control->text());
    Redraw(ui().appearance.CSignTFMailFromAddress);
}
void AppearanceSection::CSignTFMailFromAddress_Paint(Canvas*, QPainter& g) {
    // Mirrors the administrator's indicator: that address takes the place of the sender's in the
    // list, and the flag before the list is true here and false there. An address added to one
    // list probably belongs in the other as well, so compare both when changing either.
    PaintAddress(g, QStringLiteral("2.MailFromAddress"), ui().appearance.TFMailFromAddress->text(), true,
                 {ui().server.TFSystemMailAccountAddress->text(), StoredText("SystemMailAccountAddress"),
                  ui().appearance.TFAdminEMailAddress->text(), StoredText("AdminEMailAddress"),
                  ui().selfService.TFCopiesOfCommandMailRepliesRecipient->text(),
                  StoredText("CopiesOfCommandMailRepliesRecipient")});
}

void AppearanceSection::TFMailReplyToAddress_Open(TextField* control) {
    OpenText(control, "MailReplyToAddress", ui().appearance.CSignTFMailReplyToAddress);
}
// The text is stored exactly as typed, with no CleanField before it.
void AppearanceSection::TFMailReplyToAddress_TextChange(TextField* control) {
    Edited();
    Store("MailReplyToAddress", control->text());
    Redraw(ui().appearance.CSignTFMailReplyToAddress);
}
void AppearanceSection::CSignTFMailReplyToAddress_Paint(Canvas*, QPainter& g) {
    // Only the system account's address, shown and stored, is passed along here; the
    // administrator, sender and command copies addresses play no part for the reply-to.
    PaintAddress(g, QStringLiteral("2.MailReplyToAddress"), ui().appearance.TFMailReplyToAddress->text(), true,
                 {ui().server.TFSystemMailAccountAddress->text(), StoredText("SystemMailAccountAddress")});
}

void AppearanceSection::TFMailSenderName_Open(TextField* control) {
    OpenText(control, "MailSenderName", ui().appearance.CSignTFMailSenderName);
}
void AppearanceSection::TFMailSenderName_TextChange(TextField* control) {
    CleanField(control, OptionValues::kNameCharacters);
    Edited();
    Store("MailSenderName", control->text());
    Redraw(ui().appearance.CSignTFMailSenderName);
}
void AppearanceSection::CSignTFMailSenderName_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }

void AppearanceSection::TFMailOrganization_Open(TextField* control) {
    OpenText(control, "MailOrganization", ui().appearance.CSignTFMailOrganization);
}
void AppearanceSection::TFMailOrganization_TextChange(TextField* control) {
    CleanField(control, OptionValues::kNameCharacters);
    Edited();
    Store("MailOrganization", control->text());
    Redraw(ui().appearance.CSignTFMailOrganization);
}
void AppearanceSection::CSignTFMailOrganization_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }

void AppearanceSection::PMMailPriority_Open(PopupMenu* control) {
    // The rows are given in the order low, normal, high. Reordering them changes which row number
    // stands for which priority.
    OpenRows(control, {SayPriorityLow(), SayPriorityNormal(), SayPriorityHigh()}, DeclaredSetting::MailPriority,
             ui().appearance.CSignPMMailPriority);
}
void AppearanceSection::PMMailPriority_Change(PopupMenu* control) {
    ChangeRow(control, "MailPriority", ui().appearance.CSignPMMailPriority);
}
void AppearanceSection::CSignPMMailPriority_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }

void AppearanceSection::TAMessageHeader_Open(MyTextArea* control) {
    // Unlike the one-line fields this control is filled directly, since OpenText takes a
    // TextField.
    control->setPlainText(StoredText("CustomMessageHeaders"));
    Redraw(ui().appearance.CSignTAMessageHeader);
}
// Does for the multi-line control what CleanField does for the one-line fields, and also has to
// put the caret back itself.
void AppearanceSection::TAMessageHeader_TextChange(MyTextArea* control) {
    Edited();
    QTextCursor cursor = control->textCursor();
    // The caret goes in with the text, because characters removed in front of it shift the place
    // where the user is typing.
    const OptionValues::Cleaned cleaned = OptionValues::RemoveMagicCharacters(control->toPlainText(), cursor.position());
    // Text that needs no cleaning is left untouched: setPlainText would drop the undo history and
    // move the caret to the start on every key press.
    if (cleaned.text != control->toPlainText()) {
        {
            // Keeps setPlainText from emitting the change signal and entering this handler again.
            // The inner braces end the block before the caret is set.
            const QSignalBlocker quiet(control);
            control->setPlainText(cleaned.text);
        }
        // The cursor is fetched anew after the text was replaced, and the change takes effect only
        // once it is handed back with setTextCursor, since textCursor returns a copy.
        cursor = control->textCursor();
        cursor.setPosition(cleaned.caret);
        control->setTextCursor(cursor);
    }
    // Read from the control again, so the stored headers are the cleaned ones whether or not the
    // text had to be replaced.
    Store("CustomMessageHeaders", control->toPlainText());
    Redraw(ui().appearance.CSignTAMessageHeader);
}
void AppearanceSection::CSignTAMessageHeader_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }

void AppearanceSection::PMCouponCodeStyle_Open(PopupMenu* control) {
    // As with the priority, a style is identified by its row, so the order 0, 1, 2 must stay.
    OpenRows(control, {SayCouponCodeStyle0(), SayCouponCodeStyle1(), SayCouponCodeStyle2()}, DeclaredSetting::CouponCodeStyle,
             ui().appearance.CSignPMCouponCodeStyle);
}
void AppearanceSection::PMCouponCodeStyle_Change(PopupMenu* control) {
    ChangeRow(control, "CouponCodeStyle", ui().appearance.CSignPMCouponCodeStyle);
}
void AppearanceSection::CSignPMCouponCodeStyle_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }

// --- Appearance page: custom profile fields -------------------------------------------------

TextField* AppearanceSection::CustomField(int field) const {
    // The place in the list is the field's number, so the order matters: the third entry has to be
    // the control of field 3. The same holds for the flags and the indicators below.
    const AppearancePageControls& a = ui().appearance;
    return OfField({a.TFCustomField1, a.TFCustomField2, a.TFCustomField3, a.TFCustomField4, a.TFCustomField5,
                    a.TFCustomField6},
                   field);
}
CheckBox* AppearanceSection::CustomFieldAdminOnly(int field) const {
    const AppearancePageControls& a = ui().appearance;
    return OfField({a.CBCustomField1AdminOnly, a.CBCustomField2AdminOnly, a.CBCustomField3AdminOnly,
                    a.CBCustomField4AdminOnly, a.CBCustomField5AdminOnly, a.CBCustomField6AdminOnly},
                   field);
}
Canvas* AppearanceSection::CustomFieldSign(int field) const {
    const AppearancePageControls& a = ui().appearance;
    return OfField({a.CSignTFUsersCustomField1, a.CSignTFUsersCustomField2, a.CSignTFUsersCustomField3,
                    a.CSignTFUsersCustomField4, a.CSignTFUsersCustomField5, a.CSignTFUsersCustomField6},
                   field);
}
// Expects a field from 1 to 6: outside that range the lookup gives nullptr, which is dereferenced
// here unchecked. The other three custom field helpers expect the same.
void AppearanceSection::OpenCustomField(int field) {
    CustomField(field)->setText(Settings::Text(SettingKey::UsersCustomField(field)));
    Redraw(CustomFieldSign(field));
}
// The key is built from the number, so one body serves all six captions.
void AppearanceSection::ChangeCustomField(int field) {
    Edited();
    Settings::Set(SettingKey::UsersCustomField(field), CustomField(field)->text());
    Redraw(CustomFieldSign(field));
}
// A field's flag has no indicator of its own: caption and flag both redraw the one sign of their
// field.
void AppearanceSection::OpenCustomFieldFlag(int field) {
    CustomFieldAdminOnly(field)->setChecked(Settings::Flag(SettingKey::CustomFieldInternalUseFlag(field)));
    Redraw(CustomFieldSign(field));
}
void AppearanceSection::ChangeCustomFieldFlag(int field) {
    Edited();
    Settings::Set(SettingKey::CustomFieldInternalUseFlag(field), CustomFieldAdminOnly(field)->isChecked());
    Redraw(CustomFieldSign(field));
}

// N is used in two ways: pasted into the handler names and passed on as a number. It must
// therefore be a literal digit, as pasting takes the argument's spelling and not its value. N = 4
// defines TFCustomField4_Open, which calls OpenCustomField(4).
#define ONDR_CUSTOM_FIELD_HANDLERS(N)                                                                          \
    void AppearanceSection::TFCustomField##N##_Open(TextField*) { OpenCustomField(N); }                     \
    void AppearanceSection::TFCustomField##N##_TextChange(TextField*) { ChangeCustomField(N); }             \
    void AppearanceSection::CBCustomField##N##AdminOnly_Open(CheckBox*) { OpenCustomFieldFlag(N); }         \
    void AppearanceSection::CBCustomField##N##AdminOnly_Action(CheckBox*) { ChangeCustomFieldFlag(N); }     \
    void AppearanceSection::CSignTFUsersCustomField##N##_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }
// A seventh field would need a line here, its five slots declared in the header and an entry in
// each of the three control lists.
ONDR_CUSTOM_FIELD_HANDLERS(1)
ONDR_CUSTOM_FIELD_HANDLERS(2)
ONDR_CUSTOM_FIELD_HANDLERS(3)
ONDR_CUSTOM_FIELD_HANDLERS(4)
ONDR_CUSTOM_FIELD_HANDLERS(5)
ONDR_CUSTOM_FIELD_HANDLERS(6)
#undef ONDR_CUSTOM_FIELD_HANDLERS
