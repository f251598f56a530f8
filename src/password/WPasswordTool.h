#pragma once
// The password tool: proposes random passwords for the System Password window. It
// keeps nothing: each opening starts with the defaults.
#include "platform/Localized.h"
#include "storage/PasswordGenerator.h"
#include "widgets/Controls.h"
#include "widgets/MyStaticBasisTools.h"

#include <QDialog>
#include <QPointer>

class WSetPassword;

class WPasswordTool : public QDialog {
    Q_OBJECT
public:
    static WPasswordTool* instance();
    WPasswordTool();

    QPointer<WSetPassword> MyWSetPassword;

    GroupBox* GB1() const { return m_group; }
    BevelButton* BBClose() const { return m_close; }
    CheckBox* CBOptionsEasyToRemember() const { return m_easy; }
    CheckBox* CBOptionsSpecialChars() const { return m_special; }
    CheckBox* CBOptionsNumbers() const { return m_numbers; }
    CheckBox* CBOptionsLowerCaseChars() const { return m_lower; }
    CheckBox* CBOptionsCapitalChars() const { return m_capital; }
    BevelButton* BBOptionsPasswordLengthMinus() const { return m_minus; }
    BevelButton* BBOptionsPasswordLengthPlus() const { return m_plus; }
    TextField* TFOptionsPasswordLength() const { return m_length; }
    Label* LOptionsPasswordLength() const { return m_lengthLabel; }
    TextField* TFPassword() const { return m_password; }
    BevelButton* BBCreatePassword() const { return m_create; }
    MyStaticBasisTools::MyLine* MyLine1() const { return m_line; }

    void BBClose_Action();
    void CBOptions_Action();  // the five check boxes share it
    void BBOptionsPasswordLengthMinus_Action();
    void BBOptionsPasswordLengthPlus_Action();
    bool TFOptionsPasswordLength_KeyDown(QKeyEvent* event);  // true: the key is swallowed
    void TFOptionsPasswordLength_KeyUp();
    void BBCreatePassword_Action();

    QString CreatePassword() const;
    bool OptionsValidation() const;
    PasswordOptions Options() const;
    // Shows the tool as a sheet within the System Password window.
    bool ShowMe(WSetPassword* owner);

    ONDR_SAY_MEMBER(WPasswordTool, SayTitle, "Password Tool")
    ONDR_SAY_MEMBER(WPasswordTool, SayBBCreatePassword, "Suggest...")
    ONDR_SAY_MEMBER(WPasswordTool, SayLOptionsPasswordLength, "Password length")
    ONDR_SAY_MEMBER(WPasswordTool, SayCBOptionsCapitalChars, "UPPER-CASE characters")
    ONDR_SAY_MEMBER(WPasswordTool, SayCBOptionsLowerCaseChars, "lower-case characters")
    ONDR_SAY_MEMBER(WPasswordTool, SayCBOptionsNumbers, "Digits")
    ONDR_SAY_MEMBER(WPasswordTool, SayCBOptionsSpecialChars, "Special characters")
    ONDR_SAY_MEMBER(WPasswordTool, SayCBOptionsEasyToRemember, "Easy to remember passwords")

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override { BBClose_Action(); }

private:
    void Layout();
    void CreateControls();
    void _CreateControls0();

    GroupBox* m_group = nullptr;
    BevelButton* m_close = nullptr;
    CheckBox* m_easy = nullptr;
    CheckBox* m_special = nullptr;
    CheckBox* m_numbers = nullptr;
    CheckBox* m_lower = nullptr;
    CheckBox* m_capital = nullptr;
    BevelButton* m_minus = nullptr;
    BevelButton* m_plus = nullptr;
    TextField* m_length = nullptr;
    Label* m_lengthLabel = nullptr;
    TextField* m_password = nullptr;
    BevelButton* m_create = nullptr;
    MyStaticBasisTools::MyLine* m_line = nullptr;
};
