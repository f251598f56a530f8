/*
 * Declares the handlers through which the Appearance page's controls load, store and mark their
 * settings. An Open slot fills its control from the settings, a change or action slot writes the
 * new value back at once, and both ask for a redraw of the option's indicator, which its Paint
 * slot then draws. Settle belongs after the Open slots, as it cleans what they loaded. The
 * controls and the settings are shared with the other sections, and the address indicators read
 * fields of other pages too.
 */
#pragma once
// The Appearance page: the administrator's address, the appearance of outgoing
// messages (sender, reply-to, organisation, priority, message headers, coupon codes) and
// the captions of the six custom profile fields with their "administrator only" flags.
#include "preferences/PreferencesSection.h"

// Declares no data members of its own: values live in the controls and the settings, so a handler
// always works on what those hold at that moment.
class AppearanceSection : public PreferencesSection {
    Q_OBJECT
public:
    using PreferencesSection::PreferencesSection;
    // The addresses, names and message headers cleaned as their change handlers would
    // clean them, once loaded.
    void Settle();

public Q_SLOTS:
    // The Paint slots do not use the canvas they are given; they only draw with the painter. For
    // the three addresses the verdict is worked out from the current texts, for the others
    // PaintIndicator is called with false.
    void CSignTFMailFromAddress_Paint(Canvas* control, QPainter& g);
    void TFMailFromAddress_Open(TextField* control);
    void TFMailFromAddress_TextChange(TextField* control);
    void PMMailPriority_Change(PopupMenu* control);
    void PMMailPriority_Open(PopupMenu* control);
    void CSignPMMailPriority_Paint(Canvas* control, QPainter& g);
    void TFMailOrganization_Open(TextField* control);
    void TFMailOrganization_TextChange(TextField* control);
    void CSignTFMailOrganization_Paint(Canvas* control, QPainter& g);
    // The slots of the six custom fields are defined by one macro in the source file, so a search
    // for a full name such as TFCustomField1_Open finds no body there. They ignore their control
    // argument and find the control by its number.
    void TFCustomField1_Open(TextField* control);
    void TFCustomField1_TextChange(TextField* control);
    void CSignTFUsersCustomField1_Paint(Canvas* control, QPainter& g);
    void CSignTFUsersCustomField2_Paint(Canvas* control, QPainter& g);
    void TFCustomField2_Open(TextField* control);
    void TFCustomField2_TextChange(TextField* control);
    void TFCustomField4_Open(TextField* control);
    void TFCustomField4_TextChange(TextField* control);
    void CSignTFUsersCustomField4_Paint(Canvas* control, QPainter& g);
    void CSignTFUsersCustomField5_Paint(Canvas* control, QPainter& g);
    void TFCustomField5_Open(TextField* control);
    void TFCustomField5_TextChange(TextField* control);
    void TFCustomField6_Open(TextField* control);
    void TFCustomField6_TextChange(TextField* control);
    void CSignTFUsersCustomField6_Paint(Canvas* control, QPainter& g);
    void CSignTFUsersCustomField3_Paint(Canvas* control, QPainter& g);
    void TFCustomField3_Open(TextField* control);
    void TFCustomField3_TextChange(TextField* control);
    void TFMailSenderName_Open(TextField* control);
    void TFMailSenderName_TextChange(TextField* control);
    void CSignTFMailSenderName_Paint(Canvas* control, QPainter& g);
    // A checkbox reports through Action where a text field uses TextChange; both end in storing
    // the value and redrawing the field's shared indicator.
    void CBCustomField1AdminOnly_Action(CheckBox* control);
    void CBCustomField1AdminOnly_Open(CheckBox* control);
    void CBCustomField2AdminOnly_Action(CheckBox* control);
    void CBCustomField2AdminOnly_Open(CheckBox* control);
    void CBCustomField3AdminOnly_Action(CheckBox* control);
    void CBCustomField3AdminOnly_Open(CheckBox* control);
    void CBCustomField4AdminOnly_Action(CheckBox* control);
    void CBCustomField4AdminOnly_Open(CheckBox* control);
    void CBCustomField5AdminOnly_Action(CheckBox* control);
    void CBCustomField5AdminOnly_Open(CheckBox* control);
    void CBCustomField6AdminOnly_Action(CheckBox* control);
    void CBCustomField6AdminOnly_Open(CheckBox* control);
    void CSignTAMessageHeader_Paint(Canvas* control, QPainter& g);
    // Replaces the text while handling its change, so it blocks the control's signals for that
    // moment.
    void TAMessageHeader_TextChange(MyTextArea* control);
    void TAMessageHeader_Open(MyTextArea* control);
    void CSignTFAdminEMailAddress_Paint(Canvas* control, QPainter& g);
    void TFAdminEMailAddress_Open(TextField* control);
    void TFAdminEMailAddress_TextChange(TextField* control);
    void CSignPMCouponCodeStyle_Paint(Canvas* control, QPainter& g);
    void PMCouponCodeStyle_Change(PopupMenu* control);
    void PMCouponCodeStyle_Open(PopupMenu* control);
    void CSignTFMailReplyToAddress_Paint(Canvas* control, QPainter& g);
    void TFMailReplyToAddress_Open(TextField* control);
    void TFMailReplyToAddress_TextChange(TextField* control);

private:
    // The custom field controls by number 1..6.
    TextField* CustomField(int field) const;
    // Like its two neighbours it returns nullptr for a number outside 1 to 6.
    CheckBox* CustomFieldAdminOnly(int field) const;
    Canvas* CustomFieldSign(int field) const;
    // The four helpers below do not check the number and must be called with 1 to 6, as the
    // macro's handlers do.
    void OpenCustomField(int field);
    void ChangeCustomField(int field);
    void OpenCustomFieldFlag(int field);
    void ChangeCustomFieldFlag(int field);
};
