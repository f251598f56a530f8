/*
 * Turns a length and five option boxes into a suggested password and hands it to the System
 * Password window that opened the dialog. The option handlers meet in OptionsChanged, which
 * enables the create button by the same Options() snapshot that CreatePassword later builds from.
 * ShowMe blocks in exec() until BBClose_Action ends it and schedules the window for deletion.
 */
#include "password/WPasswordTool.h"

#include "password/WSetPassword.h"
#include "windowing/WindowBuild.h"
#include "widgets/ModalWindows.h"
#include "widgets/WindowPlacement.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {
// Turns null by itself once the window is destroyed, so the next instance() builds a new one with
// the default options.
QPointer<WPasswordTool> g_open;
}

WPasswordTool* WPasswordTool::instance() {
    if (!g_open) g_open = new WPasswordTool();
    return g_open.data();
}

WPasswordTool::WPasswordTool() : QDialog(nullptr), m_controls(this, QSize(510, 202)) {
    Layout();
    WindowBuild::Build(this, m_controls, m_ui);
    TextField* length = m_ui.TFOptionsPasswordLength;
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

void WPasswordTool::OptionsChanged() { m_ui.BBCreatePassword->setEnabled(OptionsValidation()); }
void WPasswordTool::CBOptionsCapitalChars_Change(CheckBox*) { OptionsChanged(); }
void WPasswordTool::CBOptionsLowerCaseChars_Change(CheckBox*) { OptionsChanged(); }
void WPasswordTool::CBOptionsNumbers_Change(CheckBox*) { OptionsChanged(); }
void WPasswordTool::CBOptionsSpecialChars_Change(CheckBox*) { OptionsChanged(); }
void WPasswordTool::CBOptionsEasyToRemember_Change(CheckBox*) { OptionsChanged(); }

PasswordOptions WPasswordTool::Options() const {
    PasswordOptions o;
    o.length = PasswordGenerator::LengthFromText(m_ui.TFOptionsPasswordLength->text());
    o.upperCase = m_ui.CBOptionsCapitalChars->isChecked();
    o.lowerCase = m_ui.CBOptionsLowerCaseChars->isChecked();
    o.digits = m_ui.CBOptionsNumbers->isChecked();
    o.specialCharacters = m_ui.CBOptionsSpecialChars->isChecked();
    o.easyToRemember = m_ui.CBOptionsEasyToRemember->isChecked();
    return o;
}

bool WPasswordTool::OptionsValidation() const { return PasswordGenerator::OptionsValidation(Options()); }

QString WPasswordTool::CreatePassword() const { return PasswordGenerator::CreatePassword(Options()); }

void WPasswordTool::BBOptionsPasswordLengthPlus_Action(BevelButton*) {
    TextField* length = m_ui.TFOptionsPasswordLength;
    const int value = PasswordGenerator::LengthFromText(length->text());
    // Steps stop at 99, the largest value the two-digit field can hold: 98 becomes 99, and a
    // further click changes nothing.
    if (value < 99) length->setText(QString::number(value + 1));
}

void WPasswordTool::BBOptionsPasswordLengthMinus_Action(BevelButton*) {
    TextField* length = m_ui.TFOptionsPasswordLength;
    const int value = PasswordGenerator::LengthFromText(length->text());
    // The button goes no lower than 3: 4 becomes 3, while a typed 1 or 2 stays as it is.
    if (value > 3) length->setText(QString::number(value - 1));
}

// Returning true swallows the key, false lets the field handle it: "7" passes, "a" and Tab do not.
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
    // Done on key up because the field is emptied only after the key-down handler has let
    // Backspace or Delete through.
    if (control->text().isEmpty()) control->setText(QStringLiteral("1"));
}

void WPasswordTool::BBCreatePassword_Action(BevelButton*) {
    const QString suggestion = CreatePassword();
    m_ui.TFPassword->setText(suggestion);
    // The owner is held by a QPointer, so a window already destroyed is skipped. SuggestionWritten
    // must come after setText, as it has the last word on that window's set button.
    if (MyWSetPassword) {
        MyWSetPassword->ui().TFPassword->setText(suggestion);
        MyWSetPassword->SuggestionWritten();
    }
}

// Escape arrives here too, through reject().
void WPasswordTool::BBClose_Action(BevelButton*) {
    done(QDialog::Accepted);
    hide();
    deleteLater();
}

bool WPasswordTool::ShowMe(WSetPassword* owner) {
    // Must be set before exec(), which returns only after the dialog has closed.
    MyWSetPassword = owner;
    setWindowTitle(WindowPlacement::PrefixedTitle(windowTitle()));
    ModalWindows::Within(this, owner);
    exec();
    return true;
}
