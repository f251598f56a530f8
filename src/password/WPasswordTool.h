#pragma once
// The password tool: proposes random passwords for the System Password window. It
// keeps nothing: each opening starts with the defaults.
#include "platform/Localized.h"
#include "platform/gui/ControlTable.h"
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

    GroupBox* GB1() const { return m_controls.Find<GroupBox>("GB1"); }
    BevelButton* BBClose() const { return m_controls.Find<BevelButton>("BBClose"); }
    CheckBox* CBOptionsEasyToRemember() const { return m_controls.Find<CheckBox>("CBOptionsEasyToRemember"); }
    CheckBox* CBOptionsSpecialChars() const { return m_controls.Find<CheckBox>("CBOptionsSpecialChars"); }
    CheckBox* CBOptionsNumbers() const { return m_controls.Find<CheckBox>("CBOptionsNumbers"); }
    CheckBox* CBOptionsLowerCaseChars() const { return m_controls.Find<CheckBox>("CBOptionsLowerCaseChars"); }
    CheckBox* CBOptionsCapitalChars() const { return m_controls.Find<CheckBox>("CBOptionsCapitalChars"); }
    BevelButton* BBOptionsPasswordLengthMinus() const { return m_controls.Find<BevelButton>("BBOptionsPasswordLengthMinus"); }
    BevelButton* BBOptionsPasswordLengthPlus() const { return m_controls.Find<BevelButton>("BBOptionsPasswordLengthPlus"); }
    TextField* TFOptionsPasswordLength() const { return m_controls.Find<TextField>("TFOptionsPasswordLength"); }
    Label* LOptionsPasswordLength() const { return m_controls.Find<Label>("LOptionsPasswordLength"); }
    TextField* TFPassword() const { return m_controls.Find<TextField>("TFPassword"); }
    BevelButton* BBCreatePassword() const { return m_controls.Find<BevelButton>("BBCreatePassword"); }
    MyStaticBasisTools::MyLine* MyLine1() const { return m_controls.Find<MyStaticBasisTools::MyLine>("MyLine1"); }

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

public Q_SLOTS:
    void BBClose_Action(BevelButton* control);
    // Each option box offers a suggestion only for options that allow one.
    void CBOptionsCapitalChars_Change(CheckBox* control);
    void CBOptionsLowerCaseChars_Change(CheckBox* control);
    void CBOptionsNumbers_Change(CheckBox* control);
    void CBOptionsSpecialChars_Change(CheckBox* control);
    void CBOptionsEasyToRemember_Change(CheckBox* control);
    void BBOptionsPasswordLengthMinus_Action(BevelButton* control);
    void BBOptionsPasswordLengthPlus_Action(BevelButton* control);
    // Digits and the keys that move or delete pass; every other key is swallowed.
    bool TFOptionsPasswordLength_KeyDown(TextField* control, QKeyEvent* event);
    // An emptied length becomes 1.
    void TFOptionsPasswordLength_KeyUp(TextField* control, const QString& key);
    void BBCreatePassword_Action(BevelButton* control);

protected:
    void reject() override { BBClose_Action(BBClose()); }

private:
    void Layout();
    // Whether the options allow a suggestion: the suggest button follows.
    void OptionsChanged();

    ControlRegistry m_controls;
};
