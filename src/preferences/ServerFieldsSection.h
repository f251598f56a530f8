#pragma once
// The Server Settings page's fields: the system mail account and the two servers, each
// with its indicator, the connection methods with their port presets, and the SMTP
// connection mode that follows the method.
#include "preferences/PreferencesSection.h"

class ServerFieldsSection : public PreferencesSection {
    Q_OBJECT
public:
    using PreferencesSection::PreferencesSection;
    // The system address cleaned as its change handler would clean it, once loaded.
    void Settle();

public Q_SLOTS:
    void TFPOPServerAddress_Open(TextField* control);
    void TFPOPServerAddress_TextChange(TextField* control);
    void TFPOPPassword_Open(TextField* control);
    void TFPOPPassword_TextChange(TextField* control);
    void TFPOPUserName_Open(TextField* control);
    void TFPOPUserName_TextChange(TextField* control);
    void PMPOPConnectionMethod_Change(PopupMenu* control);
    void PMPOPConnectionMethod_Open(PopupMenu* control);
    void TFPOPPort_Open(TextField* control);
    void TFPOPPort_TextChange(TextField* control);
    void TFSMTPServerAddress_Open(TextField* control);
    void TFSMTPServerAddress_TextChange(TextField* control);
    void TFSMTPPassword_Open(TextField* control);
    void TFSMTPPassword_TextChange(TextField* control);
    void CSignTFSMTPUserName_Paint(Canvas* control, QPainter& g);
    void TFSMTPUserName_Open(TextField* control);
    void TFSMTPUserName_TextChange(TextField* control);
    void PMSMTPConnectionMethod_Change(PopupMenu* control);
    void PMSMTPConnectionMethod_Open(PopupMenu* control);
    void TFSMTPPort_Open(TextField* control);
    void TFSMTPPort_TextChange(TextField* control);
    void CSignTFSMTPServerAddress_Paint(Canvas* control, QPainter& g);
    void CSignSMTPConnection_Paint(Canvas* control, QPainter& g);
    void CSignSMTPAuthentication_Paint(Canvas* control, QPainter& g);
    void CSignPOPConnection_Paint(Canvas* control, QPainter& g);
    void CSignTFPOPServerAddress_Paint(Canvas* control, QPainter& g);
    void CSignTFPOPUserName_Paint(Canvas* control, QPainter& g);
    void CSignPOPAuthentication_Paint(Canvas* control, QPainter& g);
    void PMPOPAuthenticationType_Change(PopupMenu* control);
    void PMPOPAuthenticationType_Open(PopupMenu* control);
    void CSignTFSystemMailAccountAddress_Paint(Canvas* control, QPainter& g);
    void TFSystemMailAccountAddress_Open(TextField* control);
    void TFSystemMailAccountAddress_TextChange(TextField* control);
    void PMSMTPAuthenticationMethod_Change(PopupMenu* control);
    void PMSMTPAuthenticationMethod_Open(PopupMenu* control);

private:
    void ChangeServerText(TextField* field, const char* key, Canvas* sign, bool pop);
    // presetBefore: the usual port of the method chosen before.
    void ChangeConnectionMethod(PopupMenu* popup, TextField* port, const QString& preset, const QString& presetBefore,
                                const char* methodKey, const char* portKey, Canvas* sign);
    void PaintEntries(QPainter& g, bool warning, const QStringList& entries);
    // The SMTP connection mode pop-up is enabled only where the chosen connection method
    // follows it; otherwise it is greyed and its tooltip says what the method does instead.
    void FollowSmtpConnectionMode();
};
