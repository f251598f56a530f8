#pragma once
// The password tool: proposes random passwords for the System Password window. It
// keeps nothing: each opening starts with the defaults.
#include "password/PasswordToolControls.h"
#include "platform/Localized.h"
#include "storage/PasswordGenerator.h"

#include <QDialog>
#include <QPointer>

class WSetPassword;

class WPasswordTool : public QDialog {
    Q_OBJECT
public:
    static WPasswordTool* instance();
    WPasswordTool();

    QPointer<WSetPassword> MyWSetPassword;

    const PasswordToolControls& ui() const { return m_ui; }

    QString CreatePassword() const;
    bool OptionsValidation() const;
    PasswordOptions Options() const;
    // Shows the tool as a sheet within the System Password window.
    bool ShowMe(WSetPassword* owner);

    ONDR_SAY_MEMBER(WPasswordTool, SayTitle, "Password Tool")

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
    void reject() override { BBClose_Action(m_ui.BBClose); }

private:
    void Layout();
    // Whether the options allow a suggestion: the suggest button follows.
    void OptionsChanged();

    ControlRegistry m_controls;
    PasswordToolControls m_ui;
};
