#include "preferences/ServerFieldsSection.h"

#include "preferencerules/MailServerRules.h"
#include "preferencerules/OptionValues.h"
#include "preferences/ServerForm.h"

#include <QPainter>
#include <QSignalBlocker>

void ServerFieldsSection::Settle() {
    SettleField(ui().server.TFSystemMailAccountAddress, OptionValues::kAddressCharacters, "SystemMailAccountAddress");
}

void ServerFieldsSection::ChangeServerText(TextField* field, const char* key, Canvas* sign, bool pop) {
    Edited();
    pop ? ServerForm::ResetPopResult(ui()) : ServerForm::ResetSmtpResult(ui());
    Store(key, field->text());
    Redraw(sign);
}

void ServerFieldsSection::ChangeConnectionMethod(PopupMenu* popup, TextField* port, const QString& preset,
                                                  const QString& presetBefore, const char* methodKey,
                                                  const char* portKey, Canvas* sign) {
    if (m_form.Filled() && popup->currentIndex() >= 0) {
        Edited();
        // A port the user chose stays; the usual port of the method before follows the new one.
        if (MailServerRules::PortFollowsMethod(port->text(), presetBefore))
            port->setText(preset);  // its change handler stores the port and resets the captions
        Store(methodKey, popup->currentIndex());
        Store(portKey, port->text());
    }
    Redraw(sign);
}

// --- the fields -------------------------------------------------------------------------

void ServerFieldsSection::TFSystemMailAccountAddress_Open(TextField* control) {
    OpenText(control, "SystemMailAccountAddress", ui().server.CSignTFSystemMailAccountAddress);
}
void ServerFieldsSection::TFSystemMailAccountAddress_TextChange(TextField* control) {
    CleanField(control, OptionValues::kAddressCharacters);
    Edited();
    ServerForm::ResetTestCaptions(ui());
    ui().selfService.BBCleanMailAccount->setText(SayBBCleanMailAccount());
    Store("SystemMailAccountAddress", control->text());
    Redraw(ui().server.CSignTFSystemMailAccountAddress);
}

void ServerFieldsSection::TFPOPServerAddress_Open(TextField* control) {
    OpenText(control, "POPServerAddress", ui().server.CSignTFPOPServerAddress);
}
void ServerFieldsSection::TFPOPServerAddress_TextChange(TextField* control) {
    ChangeServerText(control, "POPServerAddress", ui().server.CSignTFPOPServerAddress, true);
}
void ServerFieldsSection::TFPOPPort_Open(TextField* control) {
    OpenText(control, "POPPort", ui().server.CSignPOPConnection);
}
void ServerFieldsSection::TFPOPPort_TextChange(TextField* control) {
    ChangeServerText(control, "POPPort", ui().server.CSignPOPConnection, true);
}
void ServerFieldsSection::TFPOPUserName_Open(TextField* control) {
    OpenText(control, "POPUserName", ui().server.CSignTFPOPUserName);
}
void ServerFieldsSection::TFPOPUserName_TextChange(TextField* control) {
    ChangeServerText(control, "POPUserName", ui().server.CSignTFPOPUserName, true);
}
void ServerFieldsSection::TFPOPPassword_Open(TextField* control) {
    OpenText(control, "POPPassword", ui().server.CSignPOPAuthentication);
}
void ServerFieldsSection::TFPOPPassword_TextChange(TextField* control) {
    ChangeServerText(control, "POPPassword", ui().server.CSignPOPAuthentication, true);
}
void ServerFieldsSection::PMPOPConnectionMethod_Open(PopupMenu* control) {
    OpenRows(control, {SayNormal(), SaySecure1(), SaySecure2(), SaySecure3(), SaySecure4()}, "POPConnectionMethod",
             ui().server.CSignPOPConnection);
}
void ServerFieldsSection::PMPOPConnectionMethod_Change(PopupMenu* control) {
    // The method chosen before is the one the key still holds.
    ChangeConnectionMethod(control, ui().server.TFPOPPort, MailServerRules::PopPortFor(control->currentIndex()),
                           MailServerRules::PopPortFor(int(Settings::Number(DeclaredSetting::POPConnectionMethod))),
                           "POPConnectionMethod", "POPPort", ui().server.CSignPOPConnection);
}
void ServerFieldsSection::PMPOPAuthenticationType_Open(PopupMenu* control) {
    OpenRows(control, {SayNormal(), SayAPOP()}, "POPAuthenticationType", ui().server.CSignPOPAuthentication);
}
void ServerFieldsSection::PMPOPAuthenticationType_Change(PopupMenu* control) {
    Edited();
    ServerForm::ResetPopResult(ui());
    if (control->currentIndex() >= 0) Store("POPAuthenticationType", control->currentIndex());
    Redraw(ui().server.CSignPOPAuthentication);
}

void ServerFieldsSection::TFSMTPServerAddress_Open(TextField* control) {
    OpenText(control, "SMTPServerAddress", ui().server.CSignTFSMTPServerAddress);
}
void ServerFieldsSection::TFSMTPServerAddress_TextChange(TextField* control) {
    ChangeServerText(control, "SMTPServerAddress", ui().server.CSignTFSMTPServerAddress, false);
}
void ServerFieldsSection::TFSMTPPort_Open(TextField* control) {
    OpenText(control, "SMTPPort", ui().server.CSignSMTPConnection);
}
void ServerFieldsSection::TFSMTPPort_TextChange(TextField* control) {
    ChangeServerText(control, "SMTPPort", ui().server.CSignSMTPConnection, false);
}
void ServerFieldsSection::TFSMTPUserName_Open(TextField* control) {
    OpenText(control, "SMTPUserName", ui().server.CSignTFSMTPUserName);
}
void ServerFieldsSection::TFSMTPUserName_TextChange(TextField* control) {
    ChangeServerText(control, "SMTPUserName", ui().server.CSignTFSMTPUserName, false);
}
void ServerFieldsSection::TFSMTPPassword_Open(TextField* control) {
    OpenText(control, "SMTPPassword", ui().server.CSignSMTPAuthentication);
}
void ServerFieldsSection::TFSMTPPassword_TextChange(TextField* control) {
    ChangeServerText(control, "SMTPPassword", ui().server.CSignSMTPAuthentication, false);
}
void ServerFieldsSection::PMSMTPConnectionMethod_Open(PopupMenu* control) {
    OpenRows(control,
             {SayNormal(), SaySecure1(), SaySecure1FailSafe(), SaySecure2(), SaySecure3(), SaySecure4()},
             "SMTPConnectionMethod", ui().server.CSignSMTPConnection);
    FollowSmtpConnectionMode();
}
void ServerFieldsSection::PMSMTPConnectionMethod_Change(PopupMenu* control) {
    ChangeConnectionMethod(control, ui().server.TFSMTPPort, MailServerRules::SmtpPortFor(control->currentIndex()),
                           MailServerRules::SmtpPortFor(int(Settings::Number(DeclaredSetting::SMTPConnectionMethod))),
                           "SMTPConnectionMethod", "SMTPPort", ui().server.CSignSMTPConnection);
    FollowSmtpConnectionMode();
}
void ServerFieldsSection::PMSMTPAuthenticationMethod_Open(PopupMenu* control) {
    OpenRows(control, {SaySTARTTLS(), SaySSLTLS()}, "SMTPAuthenticationType", ui().server.CSignSMTPAuthentication);
    FollowSmtpConnectionMode();
}

void ServerFieldsSection::FollowSmtpConnectionMode() {
    PopupMenu* mode = ui().server.PMSMTPAuthenticationMethod;
    const PopupMenu* method = ui().server.PMSMTPConnectionMethod;
    if (!mode || !method) return;  // while the page's controls are being made
    // The stored mode stays as it is: it applies again once a TLS method is chosen.
    const int row = method->currentIndex();
    const bool applies = MailServerRules::SmtpConnectionModeApplies(row);
    mode->setEnabled(applies);
    // A greyed mode shows no row: it names no mode the connection would use. The stored
    // row comes back once a method uses it again.
    if (mode->count() > 0) {
        const QSignalBlocker quiet(mode);
        mode->setCurrentIndex(applies ? int(Settings::Number(DeclaredSetting::SMTPAuthenticationType)) : -1);
    }
    mode->setToolTip(applies ? QString() : MailServerRules::SmtpProtocolFor(row) == 0 ? SayModeUnusedNormal() : SayModeUnusedSsl());
}
void ServerFieldsSection::PMSMTPAuthenticationMethod_Change(PopupMenu* control) {
    Edited();
    ServerForm::ResetSmtpResult(ui());
    ui().selfService.BBCleanMailAccount->setText(SayBBCleanMailAccount());
    if (control->currentIndex() >= 0) Store("SMTPAuthenticationType", control->currentIndex());
    Redraw(ui().server.CSignSMTPAuthentication);
}

// --- the indicators -------------------------------------------------------------------------

void ServerFieldsSection::PaintEntries(QPainter& g, bool warning, const QStringList& entries) {
    PaintIndicator(g, warning);
    for (const QString& entry : entries) m_form.missing.insert(entry, warning);
}

void ServerFieldsSection::CSignTFSystemMailAccountAddress_Paint(Canvas*, QPainter& g) {
    auto stored = [this](const char* key) { return StoredText(key); };
    const QStringList others = {ui().appearance.TFMailFromAddress->text(),
                                stored("MailFromAddress"),
                                ui().appearance.TFAdminEMailAddress->text(),
                                stored("AdminEMailAddress"),
                                ui().selfService.TFCopiesOfCommandMailRepliesRecipient->text(),
                                stored("CopiesOfCommandMailRepliesRecipient")};
    PaintEntries(g, MailServerRules::SystemAddressWarning(ui().server.TFSystemMailAccountAddress->text(), others),
                 {QStringLiteral("1.SystemMailAccountAddress")});
}
void ServerFieldsSection::CSignTFPOPServerAddress_Paint(Canvas*, QPainter& g) {
    PaintEntries(g, ui().server.TFPOPServerAddress->text().isEmpty(), {QStringLiteral("1.POPServerAddress")});
}
void ServerFieldsSection::CSignPOPConnection_Paint(Canvas*, QPainter& g) {
    PaintEntries(g,
                 MailServerRules::ConnectionWarning(ui().server.PMPOPConnectionMethod->currentIndex(),
                                                    ui().server.TFPOPPort->text()),
                 {QStringLiteral("1.POPConnectionMethod"), QStringLiteral("1.POPPort")});
}
void ServerFieldsSection::CSignTFPOPUserName_Paint(Canvas*, QPainter& g) {
    PaintEntries(g, ui().server.TFPOPUserName->text().isEmpty(), {QStringLiteral("1.POPUserName")});
}
void ServerFieldsSection::CSignPOPAuthentication_Paint(Canvas*, QPainter& g) {
    PaintEntries(g,
                 ui().server.PMPOPAuthenticationType->currentIndex() < 0 || ui().server.TFPOPPassword->text().isEmpty(),
                 {QStringLiteral("1.POPAuthenticationType"), QStringLiteral("1.POPPassword")});
}
void ServerFieldsSection::CSignTFSMTPServerAddress_Paint(Canvas*, QPainter& g) {
    PaintEntries(g, ui().server.TFSMTPServerAddress->text().isEmpty(), {QStringLiteral("1.SMTPServerAddress")});
}
void ServerFieldsSection::CSignSMTPConnection_Paint(Canvas*, QPainter& g) {
    PaintEntries(g,
                 MailServerRules::ConnectionWarning(ui().server.PMSMTPConnectionMethod->currentIndex(),
                                                    ui().server.TFSMTPPort->text()),
                 {QStringLiteral("1.SMTPConnectionMethod"), QStringLiteral("1.SMTPPort")});
}
void ServerFieldsSection::CSignTFSMTPUserName_Paint(Canvas*, QPainter& g) {
    PaintEntries(g, ui().server.TFSMTPUserName->text().isEmpty(), {QStringLiteral("1.SMTPUserName")});
}
void ServerFieldsSection::CSignSMTPAuthentication_Paint(Canvas*, QPainter& g) {
    PaintEntries(g, ui().server.TFSMTPPassword->text().isEmpty(), {QStringLiteral("1.SMTPPassword")});
}
