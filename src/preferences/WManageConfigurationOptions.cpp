// The options of the Appearance, Self-Service and Global Preferences pages: each
// control's Open handler shows its ConfigDetails key, its change handler stores the
// control's value at once, enables BBSave and redraws the option's indicator.
#include "preferences/WManageConfiguration.h"

#include "settings/Settings.h"
#include "storage/MyIdentity.h"

#include "dialogs/WGenericDialogues.h"
#include "password/WSetPassword.h"
#include "preferencerules/AddressRules.h"
#include "preferencerules/OptionValues.h"
#include "preferences/PreferencesHooks.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"

#include <QPainter>
#include <QPointer>

namespace {
const QColor kFrame(0xA0, 0xA0, 0xA0);
const QColor kNormalFill(0xB2, 0xF3, 0xE2);
const QColor kWarningFill(0xFF, 0x70, 0x70);
const QColor kNoteColour(0x60, 0x60, 0x60);
const QColor kHoverColour(0x16, 0x3E, 0xFF);

// The control of custom field N (from 1) among the fields' controls; nullptr for any other N.
template <class T>
T* OfField(std::initializer_list<T*> controls, int field) {
    return field >= 1 && field <= int(controls.size()) ? controls.begin()[field - 1] : nullptr;
}
}  // namespace

// --- helpers ------------------------------------------------------------------------

void WManageConfiguration::Edited() {
    m_frame.BBSave->setEnabled(true);
    // The handlers store their value after this call: the comparison waits until then.
    if (m_followPending) return;
    m_followPending = true;
    QMetaObject::invokeMethod(this, &WManageConfiguration::FollowStored, Qt::QueuedConnection);
}

void WManageConfiguration::FollowStored() {
    m_followPending = false;
    m_frame.BBSave->setEnabled(DiffersFromStored());
}

bool WManageConfiguration::DiffersFromStored() const { return !MyIdentity::StoredAlike(App().ConfigDetails, m_stored); }

void WManageConfiguration::Redraw(Canvas* sign) {
    if (sign && sign->isVisible()) sign->repaint();
}

void WManageConfiguration::PaintIndicator(QPainter& g, bool warning) {
    // The frame's right column and bottom row are covered by the fill: the face is a
    // grey top row and left column, the rest filled.
    g.fillRect(QRect(0, 0, 40, 20), kFrame);
    g.fillRect(QRect(1, 1, 39, 19), warning ? kWarningFill : kNormalFill);
}

void WManageConfiguration::Store(const char* key, const QVariant& value) {
    Settings::Set(QString::fromLatin1(key), value);
}

QString WManageConfiguration::StoredText(const char* key) const { return Settings::Text(QString::fromLatin1(key)); }

void WManageConfiguration::OpenCheckBox(CheckBox* box, const char* key, Canvas* sign) {
    box->setChecked(Settings::Flag(QString::fromLatin1(key)));
    Redraw(sign);
}

void WManageConfiguration::ChangeCheckBox(CheckBox* box, const char* key, Canvas* sign) {
    Edited();
    Store(key, box->isChecked());
    Redraw(sign);
}

void WManageConfiguration::OpenRows(PopupMenu* popup, const QStringList& rows, const NumberSetting& setting,
                                    Canvas* sign) {
    Q_ASSERT(setting.min == 0 && setting.max == rows.size() - 1);
    popup->clear();
    popup->addItems(rows);
    popup->setCurrentIndex(int(Settings::Number(setting)));
    Redraw(sign);
}

void WManageConfiguration::OpenRows(PopupMenu* popup, const QStringList& rows, const char* key, Canvas* sign) {
    const NumberSetting* setting = DeclaredSetting::Find(QString::fromLatin1(key));
    Q_ASSERT(setting);
    if (setting) {
        OpenRows(popup, rows, *setting, sign);
        return;
    }
    // Not reached: every numbered choice is declared. Without a declaration no row is known.
    popup->clear();
    popup->addItems(rows);
    Redraw(sign);
}

void WManageConfiguration::ChangeRow(PopupMenu* popup, const char* key, Canvas* sign) {
    Edited();
    if (popup->currentIndex() >= 0) Store(key, popup->currentIndex());
    Redraw(sign);
}

void WManageConfiguration::OpenText(TextField* field, const char* key, Canvas* sign) {
    field->setText(StoredText(key));
    Redraw(sign);
}

void WManageConfiguration::CleanField(TextField* field, QStringView characters) {
    const OptionValues::Cleaned cleaned =
        OptionValues::RemoveCharacters(field->text(), field->cursorPosition(), characters);
    if (cleaned.text == field->text()) return;
    {
        // Writing back is part of this change, not a new one.
        const QSignalBlocker quiet(field);
        field->setText(cleaned.text);
    }
    field->setCursorPosition(cleaned.caret);
}

void WManageConfiguration::ResetServerTestCaptions() {
    m_server.BBCheckConnectionPOP->setText(SayBBCheckConnectionPOP());
    m_server.BBCheckConnectionPOPCancel->setText(Say1::Cancel());
    m_server.BBCheckConnectionSMTP->setText(SayBBCheckConnectionSMTP());
    m_server.BBCheckConnectionSMTPCancel->setText(Say1::Cancel());
}

void WManageConfiguration::PaintAddress(QPainter& g, const QString& entry, const QString& text, bool emptyValid,
                                        const QStringList& mustDiffer) {
    const bool invalid = AddressRules::Invalid(text, emptyValid, mustDiffer);
    PaintIndicator(g, invalid);
    MissingElements.insert(entry, invalid);
}

void WManageConfiguration::SetLabelColour(Label* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, colour);
    label->setPalette(palette);
}

// --- Global Preferences page ------------------------------------------------------------

void WManageConfiguration::CSignCBUpdateAutoSearch_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }
void WManageConfiguration::CBUpdateAutoSearch_Open(CheckBox* control) {
    OpenCheckBox(control, "UpdateAutoSearch", m_global.CSignCBUpdateAutoSearch);
}
void WManageConfiguration::CBUpdateAutoSearch_Action(CheckBox* control) {
    ChangeCheckBox(control, "UpdateAutoSearch", m_global.CSignCBUpdateAutoSearch);
}
void WManageConfiguration::CSignCBReliableWANCheck_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }
void WManageConfiguration::CBReliableWANCheck_Open(CheckBox* control) {
    OpenCheckBox(control, "ReliableWANCheck", m_global.CSignCBReliableWANCheck);
}
void WManageConfiguration::CBReliableWANCheck_Action(CheckBox* control) {
    ChangeCheckBox(control, "ReliableWANCheck", m_global.CSignCBReliableWANCheck);
}

void WManageConfiguration::CSignPMMainWindowState_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }
void WManageConfiguration::PMMainWindowState_Open(PopupMenu* control) {
    control->clear();
    control->addItems({SayShowMainWindow(), SayHideMainWindow()});
    control->setCurrentIndex(Settings::Flag(SettingKey::MainWindowVisibility) ? 0 : 1);
    Redraw(m_global.CSignPMMainWindowState);
}
void WManageConfiguration::PMMainWindowState_Change(PopupMenu* control) {
    Edited();
    if (control->currentIndex() == 0 || control->currentIndex() == 1)
        Store("MainWindowVisibility", control->currentIndex() == 0);
    Redraw(m_global.CSignPMMainWindowState);
}

void WManageConfiguration::CSignPMDatabaseBackupInterval_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }
void WManageConfiguration::CSignPMMailArchiveCleanup_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }

void WManageConfiguration::BBNewsletter_Action(BevelButton* /*control*/) { UrlOpener(NewsletterPage()); }
void WManageConfiguration::BBNewsletter_MouseEnter(BevelButton*) { SetLabelColour(m_global.LNewsletter, kHoverColour); }
void WManageConfiguration::BBNewsletter_MouseExit(BevelButton*) { SetLabelColour(m_global.LNewsletter, kNoteColour); }

void WManageConfiguration::BBPasswordProtection_Action(BevelButton* /*control*/) {
    // Every file is re-keyed: refused while other work runs, and asked again when the
    // change is started from the window.
    if (FilesBusyRefused()) return;
    WSetPassword* password = WSetPassword::instance();
    password->SetBusyTest(
        [window = QPointer<WManageConfiguration>(this)] { return window && window->FilesBusyRefused(); });
    // A finished change has made a new backup generation: the restore buttons follow.
    connect(password, &WSetPassword::ChangeFinished, this, &WManageConfiguration::SetBackupControls,
            Qt::UniqueConnection);
    password->ShowMe(this);
}
void WManageConfiguration::BBPasswordProtection_MouseEnter(BevelButton*) {
    SetLabelColour(m_global.LPasswordProtection, kHoverColour);
}
void WManageConfiguration::BBPasswordProtection_MouseExit(BevelButton*) {
    SetLabelColour(m_global.LPasswordProtection, kNoteColour);
}

// --- Appearance page: administrator and outgoing messages -----------------------------------

void WManageConfiguration::TFAdminEMailAddress_Open(TextField* control) {
    OpenText(control, "AdminEMailAddress", m_appearance.CSignTFAdminEMailAddress);
}
void WManageConfiguration::TFAdminEMailAddress_TextChange(TextField* control) {
    CleanField(control, OptionValues::kAddressCharacters);
    Edited();
    ResetServerTestCaptions();
    Store("AdminEMailAddress", control->text());
    Redraw(m_appearance.CSignTFAdminEMailAddress);
}
void WManageConfiguration::CSignTFAdminEMailAddress_Paint(Canvas*, QPainter& g) {
    PaintAddress(g, QStringLiteral("2.AdminEMailAddress"), m_appearance.TFAdminEMailAddress->text(), false,
                 {m_server.TFSystemMailAccountAddress->text(), StoredText("SystemMailAccountAddress"),
                  m_appearance.TFMailFromAddress->text(), StoredText("MailFromAddress"),
                  m_selfService.TFCopiesOfCommandMailRepliesRecipient->text(),
                  StoredText("CopiesOfCommandMailRepliesRecipient")});
}

void WManageConfiguration::TFMailFromAddress_Open(TextField* control) {
    OpenText(control, "MailFromAddress", m_appearance.CSignTFMailFromAddress);
}
void WManageConfiguration::TFMailFromAddress_TextChange(TextField* control) {
    CleanField(control, OptionValues::kAddressCharacters);
    Edited();
    ResetServerTestCaptions();
    Store("MailFromAddress", control->text());
    Redraw(m_appearance.CSignTFMailFromAddress);
}
void WManageConfiguration::CSignTFMailFromAddress_Paint(Canvas*, QPainter& g) {
    PaintAddress(g, QStringLiteral("2.MailFromAddress"), m_appearance.TFMailFromAddress->text(), true,
                 {m_server.TFSystemMailAccountAddress->text(), StoredText("SystemMailAccountAddress"),
                  m_appearance.TFAdminEMailAddress->text(), StoredText("AdminEMailAddress"),
                  m_selfService.TFCopiesOfCommandMailRepliesRecipient->text(),
                  StoredText("CopiesOfCommandMailRepliesRecipient")});
}

void WManageConfiguration::TFMailReplyToAddress_Open(TextField* control) {
    OpenText(control, "MailReplyToAddress", m_appearance.CSignTFMailReplyToAddress);
}
void WManageConfiguration::TFMailReplyToAddress_TextChange(TextField* control) {
    Edited();
    Store("MailReplyToAddress", control->text());
    Redraw(m_appearance.CSignTFMailReplyToAddress);
}
void WManageConfiguration::CSignTFMailReplyToAddress_Paint(Canvas*, QPainter& g) {
    PaintAddress(g, QStringLiteral("2.MailReplyToAddress"), m_appearance.TFMailReplyToAddress->text(), true,
                 {m_server.TFSystemMailAccountAddress->text(), StoredText("SystemMailAccountAddress")});
}

void WManageConfiguration::TFMailSenderName_Open(TextField* control) {
    OpenText(control, "MailSenderName", m_appearance.CSignTFMailSenderName);
}
void WManageConfiguration::TFMailSenderName_TextChange(TextField* control) {
    CleanField(control, OptionValues::kNameCharacters);
    Edited();
    Store("MailSenderName", control->text());
    Redraw(m_appearance.CSignTFMailSenderName);
}
void WManageConfiguration::CSignTFMailSenderName_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }

void WManageConfiguration::TFMailOrganization_Open(TextField* control) {
    OpenText(control, "MailOrganization", m_appearance.CSignTFMailOrganization);
}
void WManageConfiguration::TFMailOrganization_TextChange(TextField* control) {
    CleanField(control, OptionValues::kNameCharacters);
    Edited();
    Store("MailOrganization", control->text());
    Redraw(m_appearance.CSignTFMailOrganization);
}
void WManageConfiguration::CSignTFMailOrganization_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }

void WManageConfiguration::PMMailPriority_Open(PopupMenu* control) {
    OpenRows(control, {SayPriorityLow(), SayPriorityNormal(), SayPriorityHigh()}, DeclaredSetting::MailPriority,
             m_appearance.CSignPMMailPriority);
}
void WManageConfiguration::PMMailPriority_Change(PopupMenu* control) {
    ChangeRow(control, "MailPriority", m_appearance.CSignPMMailPriority);
}
void WManageConfiguration::CSignPMMailPriority_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }

void WManageConfiguration::TAMessageHeader_Open(MyTextArea* control) {
    control->setPlainText(StoredText("CustomMessageHeaders"));
    Redraw(m_appearance.CSignTAMessageHeader);
}
void WManageConfiguration::TAMessageHeader_TextChange(MyTextArea* control) {
    Edited();
    QTextCursor cursor = control->textCursor();
    const OptionValues::Cleaned cleaned = OptionValues::RemoveMagicCharacters(control->toPlainText(), cursor.position());
    if (cleaned.text != control->toPlainText()) {
        {
            const QSignalBlocker quiet(control);
            control->setPlainText(cleaned.text);
        }
        cursor = control->textCursor();
        cursor.setPosition(cleaned.caret);
        control->setTextCursor(cursor);
    }
    Store("CustomMessageHeaders", control->toPlainText());
    Redraw(m_appearance.CSignTAMessageHeader);
}
void WManageConfiguration::CSignTAMessageHeader_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }

void WManageConfiguration::PMCouponCodeStyle_Open(PopupMenu* control) {
    OpenRows(control, {SayCouponCodeStyle0(), SayCouponCodeStyle1(), SayCouponCodeStyle2()}, DeclaredSetting::CouponCodeStyle,
             m_appearance.CSignPMCouponCodeStyle);
}
void WManageConfiguration::PMCouponCodeStyle_Change(PopupMenu* control) {
    ChangeRow(control, "CouponCodeStyle", m_appearance.CSignPMCouponCodeStyle);
}
void WManageConfiguration::CSignPMCouponCodeStyle_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }

// --- Appearance page: custom profile fields -------------------------------------------------

TextField* WManageConfiguration::CustomField(int field) const {
    const AppearancePageControls& a = m_appearance;
    return OfField({a.TFCustomField1, a.TFCustomField2, a.TFCustomField3, a.TFCustomField4, a.TFCustomField5,
                    a.TFCustomField6},
                   field);
}
CheckBox* WManageConfiguration::CustomFieldAdminOnly(int field) const {
    const AppearancePageControls& a = m_appearance;
    return OfField({a.CBCustomField1AdminOnly, a.CBCustomField2AdminOnly, a.CBCustomField3AdminOnly,
                    a.CBCustomField4AdminOnly, a.CBCustomField5AdminOnly, a.CBCustomField6AdminOnly},
                   field);
}
Canvas* WManageConfiguration::CustomFieldSign(int field) const {
    const AppearancePageControls& a = m_appearance;
    return OfField({a.CSignTFUsersCustomField1, a.CSignTFUsersCustomField2, a.CSignTFUsersCustomField3,
                    a.CSignTFUsersCustomField4, a.CSignTFUsersCustomField5, a.CSignTFUsersCustomField6},
                   field);
}
void WManageConfiguration::OpenCustomField(int field) {
    CustomField(field)->setText(Settings::Text(SettingKey::UsersCustomField(field)));
    Redraw(CustomFieldSign(field));
}
void WManageConfiguration::ChangeCustomField(int field) {
    Edited();
    Settings::Set(SettingKey::UsersCustomField(field), CustomField(field)->text());
    Redraw(CustomFieldSign(field));
}
void WManageConfiguration::OpenCustomFieldFlag(int field) {
    CustomFieldAdminOnly(field)->setChecked(Settings::Flag(SettingKey::CustomFieldInternalUseFlag(field)));
    Redraw(CustomFieldSign(field));
}
void WManageConfiguration::ChangeCustomFieldFlag(int field) {
    Edited();
    Settings::Set(SettingKey::CustomFieldInternalUseFlag(field), CustomFieldAdminOnly(field)->isChecked());
    Redraw(CustomFieldSign(field));
}

#define ONDR_CUSTOM_FIELD_HANDLERS(N)                                                                          \
    void WManageConfiguration::TFCustomField##N##_Open(TextField*) { OpenCustomField(N); }                     \
    void WManageConfiguration::TFCustomField##N##_TextChange(TextField*) { ChangeCustomField(N); }             \
    void WManageConfiguration::CBCustomField##N##AdminOnly_Open(CheckBox*) { OpenCustomFieldFlag(N); }         \
    void WManageConfiguration::CBCustomField##N##AdminOnly_Action(CheckBox*) { ChangeCustomFieldFlag(N); }     \
    void WManageConfiguration::CSignTFUsersCustomField##N##_Paint(Canvas*, QPainter& g) { PaintIndicator(g, false); }
ONDR_CUSTOM_FIELD_HANDLERS(1)
ONDR_CUSTOM_FIELD_HANDLERS(2)
ONDR_CUSTOM_FIELD_HANDLERS(3)
ONDR_CUSTOM_FIELD_HANDLERS(4)
ONDR_CUSTOM_FIELD_HANDLERS(5)
ONDR_CUSTOM_FIELD_HANDLERS(6)
#undef ONDR_CUSTOM_FIELD_HANDLERS
