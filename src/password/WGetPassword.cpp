#include "password/WGetPassword.h"

#include "menus/MenuBarMain.h"

#include "settings/AppState.h"
#include "storage/DatabaseKeyCheck.h"
#include "texts/Say1.h"
#include "widgets/ControlMaking.h"
#include "widgets/WindowPlacement.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>

namespace {
QPointer<WGetPassword> g_open;
}  // namespace

using namespace ControlMaking;

WGetPassword* WGetPassword::instance() {
    if (!g_open) g_open = new WGetPassword();
    return g_open.data();
}

WGetPassword::WGetPassword() : QDialog(nullptr) {
    Layout();
    CreateControls();
    m_foreground.setSingleShot(true);
    m_foreground.setInterval(100);
    connect(&m_foreground, &QTimer::timeout, this, &WGetPassword::TimerSetWindowForeground_Action);
    m_foreground.start();
}

WGetPassword::~WGetPassword() { MyDatabaseKey.fill(u'\0'); }

void WGetPassword::Layout() {
    setObjectName(QStringLiteral("WGetPassword"));
    setWindowTitle(QStringLiteral("Ondrelo"));
    // A floating window above all others, with a title bar but no window buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setFixedSize(450, 165);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(232, 232, 232));
    setPalette(pal);
}

void WGetPassword::CreateControls() { _CreateControls0(); }

void WGetPassword::_CreateControls0() {
    m_headline = MakeLabel(this, "LHeadline", QRect(20, 13, 412, 20));
    SetBold(m_headline, true);
    m_headline->setText(SayHeadline());

    m_line = Make<MyStaticBasisTools::MyLine>(this, "MyLine1", QRect(20, 34, 410, 1));

    m_passwordLabel = MakeLabel(this, "LPassword", QRect(20, 47, 412, 20), SayLPassword());

    m_note = MakeLabel(this, "LNote", QRect(192, 47, 240, 20));
    m_note->setAlignment(Qt::AlignCenter);
    SetPointSize(m_note, 11);
    SetTextColour(m_note, QColor(96, 96, 96));
    m_note->setText(SayLNote());

    m_password = MakePasswordField(this, "TFPassword", QRect(20, 68, 412, 22));
    m_password->installEventFilter(this);
    connect(m_password, &QLineEdit::textChanged, this, &WGetPassword::TFPassword_TextChange);

    m_status = MakeLabel(this, "LStatus", QRect(18, 98, 412, 20));
    m_status->setWordWrap(true);
    SetPointSize(m_status, 11);
    SetTextColour(m_status, Qt::black);

    m_action1 = MakeButton(this, "BBAction1", QRect(20, 123, 260, 22), SayBBAction1(), true,
                           QStringLiteral("Button_Login_258x20"));
    m_action1->setEnabled(false);

    m_action2 = MakeButton(this, "BBAction2", QRect(292, 123, 140, 22), Say1::QuitAppShort(), false,
                           QStringLiteral("Button_QuitApp_138x20"));

    // Neither button is a default button (a bevel button never is): Return belongs to the
    // field's key handler.
    for (BevelButton* b : {m_action1, m_action2}) b->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(m_password, m_action1);
    setTabOrder(m_action1, m_action2);
    connect(m_action1, &QPushButton::clicked, this, &WGetPassword::BBAction1_Action);
    connect(m_action2, &QPushButton::clicked, this, &WGetPassword::BBAction2_Action);
}

void WGetPassword::Event_Open() {
    move(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), size()));
    MenuBarMain::instance().InstallOnWindow(this);
    // Nothing can be chosen from the menus while the password is asked for.
    MenuBarMain::instance().SetMenusEnabled(false);
}

void WGetPassword::showEvent(QShowEvent* event) {
    if (!m_opened) {
        m_opened = true;
        Event_Open();
    }
    QDialog::showEvent(event);
}

void WGetPassword::TimerSetWindowForeground_Action() {
    raise();
    activateWindow();
    m_password->setFocus(Qt::OtherFocusReason);
}

void WGetPassword::TFPassword_TextChange() {
    m_action1->setEnabled(!m_password->text().isEmpty());
    m_status->clear();
}

bool WGetPassword::TFPassword_KeyDown(QKeyEvent* event) {
    const bool returnKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (returnKey && !m_password->text().isEmpty()) {
        DatabaseConnect();
        return true;
    }
    return false;
}

bool WGetPassword::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_password && event->type() == QEvent::KeyPress)
        return TFPassword_KeyDown(static_cast<QKeyEvent*>(event));
    return QDialog::eventFilter(watched, event);
}

void WGetPassword::BBAction1_Action() { DatabaseConnect(); }

void WGetPassword::BBAction2_Action() {
    MyDatabaseKey.clear();
    CloseWindow();
}

void WGetPassword::DatabaseConnect() {
    Database& security = App().DBSecurity;
    // The caller names Security.db; when that file is missing while the data files are
    // under a password, the password is proven on a data file instead.
    if (security.DatabaseFile().isEmpty() || !QFileInfo::exists(security.DatabaseFile())) {
        const QString probe = DatabaseKeyCheck::DecideStartupKey().probeFile;
        if (!probe.isEmpty()) security.SetDatabaseFile(probe);
    }
    const QString typed = m_password->text();  // exactly as typed: nothing trimmed
    security.SetEncryptionKey(typed.toUtf8());
    if (security.Connect()) {
        MyDatabaseKey = typed;
        CloseWindow();
        return;
    }
    SetTextColour(m_status, QColor(255, 0, 0));
    m_status->setText(SayStatusWrongPassword());
    MyDatabaseKey.clear();
}

void WGetPassword::CloseWindow() {
    m_closing = true;
    MenuBarMain::instance().SetMenusEnabled(true);
    done(QDialog::Accepted);
    hide();
}

void WGetPassword::closeEvent(QCloseEvent* event) {
    if (m_closing)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void WGetPassword::reject() {
    if (m_closing) QDialog::reject();
}

QString WGetPassword::ShowMe() {
    setWindowModality(Qt::ApplicationModal);
    if (!m_closing) exec();
    const QString key = MyDatabaseKey;
    deleteLater();
    return key;
}
