#include "password/WPasswordTool.h"

#include "password/WSetPassword.h"
#include "platform/gui/EventBinding.h"
#include "widgets/WindowPlacement.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {
QPointer<WPasswordTool> g_open;

// clang-format off
const QList<ControlSpec> kControls = {
    {"GB1", "GroupBox", "window", QRect(10, 10, 490, 182), "LT", "", "", "", -1},
    {"TFPassword", "TextField", "GB1", QRect(20, 20, 290, 34), "LT", "", "", "readonly; monospace; bold; points 22", -1},
    {"BBCreatePassword", "BevelButton", "GB1", QRect(320, 26, 140, 22), "LT", "WPasswordTool.SayBBCreatePassword", "Suggest...", "systemsize; bold; indent 25; icon Button_General_138x20", -1},
    {"BBClose", "BevelButton", "GB1", QRect(466, 27, 28, 20), "LT", "", "", "systemsize; indent 0; icon Button_XWithinFrame_28x20", -1},
    {"MyLine1", "MyLine", "GB1", QRect(20, 64, 470, 1), "LT", "", "", "", -1},
    {"LOptionsPasswordLength", "Label", "GB1", QRect(20, 76, 150, 22), "LT", "WPasswordTool.SayLOptionsPasswordLength", "Password length", "right", -1},
    {"TFOptionsPasswordLength", "TextField", "GB1", QRect(176, 76, 40, 22), "LT", "", "", "", -1},
    {"BBOptionsPasswordLengthPlus", "BevelButton", "GB1", QRect(222, 77, 20, 20), "LT", "", "", "systemsize; indent 0; face ButtonPlus", -1},
    {"BBOptionsPasswordLengthMinus", "BevelButton", "GB1", QRect(246, 77, 20, 20), "LT", "", "", "systemsize; indent 0; face ButtonMinus", -1},
    {"CBOptionsCapitalChars", "CheckBox", "GB1", QRect(20, 108, 230, 20), "LT", "WPasswordTool.SayCBOptionsCapitalChars", "UPPER-CASE characters", "checked", -1},
    {"CBOptionsLowerCaseChars", "CheckBox", "GB1", QRect(260, 108, 230, 20), "LT", "WPasswordTool.SayCBOptionsLowerCaseChars", "lower-case characters", "checked", -1},
    {"CBOptionsNumbers", "CheckBox", "GB1", QRect(20, 132, 230, 20), "LT", "WPasswordTool.SayCBOptionsNumbers", "Digits", "checked", -1},
    {"CBOptionsSpecialChars", "CheckBox", "GB1", QRect(260, 132, 230, 20), "LT", "WPasswordTool.SayCBOptionsSpecialChars", "Special characters", "", -1},
    {"CBOptionsEasyToRemember", "CheckBox", "GB1", QRect(20, 156, 470, 20), "LT", "WPasswordTool.SayCBOptionsEasyToRemember", "Easy to remember passwords", "checked", -1},
};
// clang-format on
}

WPasswordTool* WPasswordTool::instance() {
    if (!g_open) g_open = new WPasswordTool();
    return g_open.data();
}

WPasswordTool::WPasswordTool() : QDialog(nullptr), m_controls(this, QSize(510, 202)) {
    Layout();
    EventBinding::BuildFromTable(this, m_controls, kControls);
    TextField* length = TFOptionsPasswordLength();
    length->setMaxLength(2);
    // Two digit places at most, also for pasted text.
    length->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), length));
    length->setText(QStringLiteral("6"));
}

void WPasswordTool::Layout() {
    setObjectName(QStringLiteral("WPasswordTool"));
    setWindowTitle(SayTitle());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(510, 202);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(232, 232, 232));
    setPalette(pal);
}

void WPasswordTool::OptionsChanged() { BBCreatePassword()->setEnabled(OptionsValidation()); }
void WPasswordTool::CBOptionsCapitalChars_Change(CheckBox*) { OptionsChanged(); }
void WPasswordTool::CBOptionsLowerCaseChars_Change(CheckBox*) { OptionsChanged(); }
void WPasswordTool::CBOptionsNumbers_Change(CheckBox*) { OptionsChanged(); }
void WPasswordTool::CBOptionsSpecialChars_Change(CheckBox*) { OptionsChanged(); }
void WPasswordTool::CBOptionsEasyToRemember_Change(CheckBox*) { OptionsChanged(); }

PasswordOptions WPasswordTool::Options() const {
    PasswordOptions o;
    o.length = PasswordGenerator::LengthFromText(TFOptionsPasswordLength()->text());
    o.upperCase = CBOptionsCapitalChars()->isChecked();
    o.lowerCase = CBOptionsLowerCaseChars()->isChecked();
    o.digits = CBOptionsNumbers()->isChecked();
    o.specialCharacters = CBOptionsSpecialChars()->isChecked();
    o.easyToRemember = CBOptionsEasyToRemember()->isChecked();
    return o;
}

bool WPasswordTool::OptionsValidation() const { return PasswordGenerator::OptionsValidation(Options()); }

QString WPasswordTool::CreatePassword() const { return PasswordGenerator::CreatePassword(Options()); }

void WPasswordTool::BBOptionsPasswordLengthPlus_Action(BevelButton*) {
    TextField* length = TFOptionsPasswordLength();
    const int value = PasswordGenerator::LengthFromText(length->text());
    if (value < 99) length->setText(QString::number(value + 1));
}

void WPasswordTool::BBOptionsPasswordLengthMinus_Action(BevelButton*) {
    TextField* length = TFOptionsPasswordLength();
    const int value = PasswordGenerator::LengthFromText(length->text());
    if (value > 3) length->setText(QString::number(value - 1));
}

bool WPasswordTool::TFOptionsPasswordLength_KeyDown(TextField*, QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        return false;
    default:
        break;
    }
    static const QRegularExpression digit(QStringLiteral("^\\d$"));
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).unicode() < 128 && digit.match(text).hasMatch()) return false;
    return true;
}

void WPasswordTool::TFOptionsPasswordLength_KeyUp(TextField* control, const QString&) {
    if (control->text().isEmpty()) control->setText(QStringLiteral("1"));
}

void WPasswordTool::BBCreatePassword_Action(BevelButton*) {
    const QString suggestion = CreatePassword();
    TFPassword()->setText(suggestion);
    if (MyWSetPassword) {
        MyWSetPassword->TFPassword()->setText(suggestion);
        MyWSetPassword->SuggestionWritten();
    }
}

void WPasswordTool::BBClose_Action(BevelButton*) {
    done(QDialog::Accepted);
    hide();
    deleteLater();
}

bool WPasswordTool::ShowMe(WSetPassword* owner) {
    MyWSetPassword = owner;
    setWindowTitle(WindowPlacement::PrefixedTitle(windowTitle()));
    if (owner) {
        setParent(owner, windowFlags());
        setWindowModality(Qt::WindowModal);
    }
    exec();
    return true;
}
