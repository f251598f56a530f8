#include "storage/gui/WGetPassword.h"

#include "app/AppState.h"
#include "storage/DatabaseKeyCheck.h"
#include "texts/Say1.h"
#include "ui/common/Artwork.h"
#include "ui/common/WindowPlacement.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>

namespace {
QPointer<WGetPassword> g_open;

void SetTextColour(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, colour);
    w->setPalette(pal);
}

void SetPointSize(QWidget* w, int points) {
    QFont f = w->font();
    f.setPointSize(points);
    w->setFont(f);
}
}  // namespace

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
    m_headline = new Label(this);
    m_headline->setObjectName(QStringLiteral("LHeadline"));
    m_headline->setGeometry(20, 13, 412, 20);
    QFont bold = m_headline->font();
    bold.setBold(true);
    m_headline->setFont(bold);
    m_headline->setText(SayHeadline());

    m_line = new MyStaticBasisTools::MyLine(this);
    m_line->setObjectName(QStringLiteral("MyLine1"));
    m_line->setGeometry(20, 34, 410, 1);

    m_passwordLabel = new Label(this);
    m_passwordLabel->setObjectName(QStringLiteral("LPassword"));
    m_passwordLabel->setGeometry(20, 47, 412, 20);
    m_passwordLabel->setText(SayLPassword());

    m_note = new Label(this);
    m_note->setObjectName(QStringLiteral("LNote"));
    m_note->setGeometry(192, 47, 240, 20);
    m_note->setAlignment(Qt::AlignCenter);
    SetPointSize(m_note, 11);
    SetTextColour(m_note, QColor(96, 96, 96));
    m_note->setText(SayLNote());

    m_password = new TextField(this);
    m_password->setObjectName(QStringLiteral("TFPassword"));
    m_password->setGeometry(20, 68, 412, 22);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaxLength(32767);
    QPalette fieldPalette = m_password->palette();
    fieldPalette.setColor(QPalette::Base, Qt::white);
    m_password->setPalette(fieldPalette);
    m_password->installEventFilter(this);
    connect(m_password, &QLineEdit::textChanged, this, &WGetPassword::TFPassword_TextChange);

    m_status = new Label(this);
    m_status->setObjectName(QStringLiteral("LStatus"));
    m_status->setGeometry(18, 98, 412, 20);
    m_status->setWordWrap(true);
    SetPointSize(m_status, 11);
    SetTextColour(m_status, Qt::black);

    m_action1 = new BevelButton(this);
    m_action1->setObjectName(QStringLiteral("BBAction1"));
    m_action1->setGeometry(20, 123, 260, 22);
    m_action1->SetBold(true);
    m_action1->SetFacePicture(Artwork::Picture(QStringLiteral("Button_Login_258x20")));
    m_action1->setText(SayBBAction1());
    m_action1->setEnabled(false);

    m_action2 = new BevelButton(this);
    m_action2->setObjectName(QStringLiteral("BBAction2"));
    m_action2->setGeometry(292, 123, 140, 22);
    m_action2->SetFacePicture(Artwork::Picture(QStringLiteral("Button_QuitApp_138x20")));
    m_action2->setText(Say1::QuitAppShort());

    // Neither button is a default button: Return belongs to the field's key handler.
    for (BevelButton* b : {m_action1, m_action2}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setFocusPolicy(Qt::StrongFocus);
    }
    setTabOrder(m_password, m_action1);
    setTabOrder(m_action1, m_action2);
    connect(m_action1, &QPushButton::clicked, this, &WGetPassword::BBAction1_Action);
    connect(m_action2, &QPushButton::clicked, this, &WGetPassword::BBAction2_Action);
}

void WGetPassword::Event_Open() {
    move(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), size()));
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
