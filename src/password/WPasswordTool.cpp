#include "password/WPasswordTool.h"

#include "password/WSetPassword.h"
#include "widgets/ControlMaking.h"
#include "widgets/WindowPlacement.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace {
QPointer<WPasswordTool> g_open;
}

WPasswordTool* WPasswordTool::instance() {
    if (!g_open) g_open = new WPasswordTool();
    return g_open.data();
}

WPasswordTool::WPasswordTool() : QDialog(nullptr) {
    Layout();
    CreateControls();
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

void WPasswordTool::CreateControls() { _CreateControls0(); }

void WPasswordTool::_CreateControls0() {
    using namespace ControlMaking;
    m_group = Make<GroupBox>(this, "GB1", QRect(10, 10, 490, 182));

    m_password = Make<TextField>(m_group, "TFPassword", QRect(10, 10, 290, 34));
    m_password->setReadOnly(true);
    QFont courier(QStringLiteral("Courier"));
    courier.setStyleHint(QFont::Monospace);
    courier.setBold(true);
    courier.setPointSize(22);
    m_password->setFont(courier);

    m_create = MakeButton(m_group, "BBCreatePassword", QRect(310, 16, 140, 22), SayBBCreatePassword(), true,
                          QStringLiteral("Button_General_138x20"));
    connect(m_create, &QPushButton::clicked, this, &WPasswordTool::BBCreatePassword_Action);

    m_close = MakeButton(m_group, "BBClose", QRect(456, 17, 28, 20), QString(), false,
                         QStringLiteral("Button_XWithinFrame_28x20"), 0);
    connect(m_close, &QPushButton::clicked, this, &WPasswordTool::BBClose_Action);

    m_line = Make<MyStaticBasisTools::MyLine>(m_group, "MyLine1", QRect(10, 54, 470, 1));

    m_lengthLabel = MakeLabel(m_group, "LOptionsPasswordLength", QRect(10, 66, 150, 22));
    m_lengthLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lengthLabel->setText(SayLOptionsPasswordLength());

    m_length = Make<TextField>(m_group, "TFOptionsPasswordLength", QRect(166, 66, 40, 22));
    m_length->setMaxLength(2);
    // Two digit places at most, also for pasted text.
    m_length->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), m_length));
    m_length->setText(QStringLiteral("6"));
    m_length->installEventFilter(this);

    m_plus = MakeButton(m_group, "BBOptionsPasswordLengthPlus", QRect(212, 67, 20, 20), QString(), false,
                        QStringLiteral("ButtonPlus"), 0);
    connect(m_plus, &QPushButton::clicked, this, &WPasswordTool::BBOptionsPasswordLengthPlus_Action);

    m_minus = MakeButton(m_group, "BBOptionsPasswordLengthMinus", QRect(236, 67, 20, 20), QString(), false,
                         QStringLiteral("ButtonMinus"), 0);
    connect(m_minus, &QPushButton::clicked, this, &WPasswordTool::BBOptionsPasswordLengthMinus_Action);

    struct Box {
        CheckBox** slot;
        const char* name;
        QString caption;
        QRect geometry;
        bool ticked;
    };
    const Box boxes[] = {
        {&m_capital, "CBOptionsCapitalChars", SayCBOptionsCapitalChars(), QRect(10, 98, 230, 20), true},
        {&m_lower, "CBOptionsLowerCaseChars", SayCBOptionsLowerCaseChars(), QRect(250, 98, 230, 20), true},
        {&m_numbers, "CBOptionsNumbers", SayCBOptionsNumbers(), QRect(10, 122, 230, 20), true},
        {&m_special, "CBOptionsSpecialChars", SayCBOptionsSpecialChars(), QRect(250, 122, 230, 20), false},
        {&m_easy, "CBOptionsEasyToRemember", SayCBOptionsEasyToRemember(), QRect(10, 146, 470, 20), true},
    };
    for (const Box& b : boxes) {
        auto* box = Make<CheckBox>(m_group, b.name, b.geometry);
        box->setText(b.caption);
        box->setChecked(b.ticked);
        connect(box, &QCheckBox::toggled, this, &WPasswordTool::CBOptions_Action);
        *b.slot = box;
    }
}

PasswordOptions WPasswordTool::Options() const {
    PasswordOptions o;
    o.length = PasswordGenerator::LengthFromText(m_length->text());
    o.upperCase = m_capital->isChecked();
    o.lowerCase = m_lower->isChecked();
    o.digits = m_numbers->isChecked();
    o.specialCharacters = m_special->isChecked();
    o.easyToRemember = m_easy->isChecked();
    return o;
}

bool WPasswordTool::OptionsValidation() const { return PasswordGenerator::OptionsValidation(Options()); }

QString WPasswordTool::CreatePassword() const { return PasswordGenerator::CreatePassword(Options()); }

void WPasswordTool::CBOptions_Action() { m_create->setEnabled(OptionsValidation()); }

void WPasswordTool::BBOptionsPasswordLengthPlus_Action() {
    const int value = PasswordGenerator::LengthFromText(m_length->text());
    if (value < 99) m_length->setText(QString::number(value + 1));
}

void WPasswordTool::BBOptionsPasswordLengthMinus_Action() {
    const int value = PasswordGenerator::LengthFromText(m_length->text());
    if (value > 3) m_length->setText(QString::number(value - 1));
}

bool WPasswordTool::TFOptionsPasswordLength_KeyDown(QKeyEvent* event) {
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

void WPasswordTool::TFOptionsPasswordLength_KeyUp() {
    if (m_length->text().isEmpty()) m_length->setText(QStringLiteral("1"));
}

bool WPasswordTool::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_length) {
        if (event->type() == QEvent::KeyPress) return TFOptionsPasswordLength_KeyDown(static_cast<QKeyEvent*>(event));
        if (event->type() == QEvent::KeyRelease) TFOptionsPasswordLength_KeyUp();
    }
    return QDialog::eventFilter(watched, event);
}

void WPasswordTool::BBCreatePassword_Action() {
    const QString suggestion = CreatePassword();
    m_password->setText(suggestion);
    if (MyWSetPassword) {
        MyWSetPassword->TFPassword()->setText(suggestion);
        MyWSetPassword->SuggestionWritten();
    }
}

void WPasswordTool::BBClose_Action() {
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
