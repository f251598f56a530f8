#include "storage/gui/WSetPassword.h"

#include "platform/BuiltinKey.h"
#include "storage/DatabaseBackup.h"
#include "storage/Reencryption.h"
#include "storage/gui/WPasswordTool.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "ui/common/Artwork.h"
#include "ui/common/WGenericDialogues.h"
#include "ui/common/WindowPlacement.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPointer>

namespace {
QPointer<WSetPassword> g_open;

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

WSetPassword* WSetPassword::instance() {
    if (!g_open) g_open = new WSetPassword();
    return g_open.data();
}

WSetPassword::WSetPassword() : QDialog(nullptr), m_thread(QStringLiteral("ThreadChangePassword")) {
    Layout();
    CreateControls();
    m_thread.SetStep([this] { return ThreadChangePassword_Run(); });
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &WSetPassword::TimerThreadChangePassword_Action);
    m_wheelTimer.setInterval(80);
    connect(&m_wheelTimer, &QTimer::timeout, this, [this] {
        m_wheelAngle = (m_wheelAngle + 30) % 360;
        m_wheel->update();
    });
}

WSetPassword::~WSetPassword() = default;

void WSetPassword::Layout() {
    setObjectName(QStringLiteral("WSetPassword"));
    setWindowTitle(SayTitle());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(460, 220);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(232, 232, 232));
    setPalette(pal);
}

void WSetPassword::CreateControls() { _CreateControls0(); }

void WSetPassword::_CreateControls0() {
    m_group = new GroupBox(this);
    m_group->setObjectName(QStringLiteral("GB"));
    m_group->setGeometry(10, 10, 440, 200);

    m_headline = new Label(m_group);
    m_headline->setObjectName(QStringLiteral("LHeadline"));
    m_headline->setGeometry(10, 8, 420, 20);
    QFont bold = m_headline->font();
    bold.setBold(true);
    m_headline->setFont(bold);
    m_headline->setText(SayHeadline());

    m_line = new MyStaticBasisTools::MyLine(m_group);
    m_line->setObjectName(QStringLiteral("MyLine1"));
    m_line->setGeometry(10, 30, 420, 1);

    m_passwordLabel = new Label(m_group);
    m_passwordLabel->setObjectName(QStringLiteral("LPassword"));
    m_passwordLabel->setGeometry(10, 38, 200, 20);
    m_passwordLabel->setText(SayLPassword());

    m_note = new Label(m_group);
    m_note->setObjectName(QStringLiteral("LNote"));
    m_note->setGeometry(210, 38, 220, 20);
    m_note->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetPointSize(m_note, 11);
    SetTextColour(m_note, QColor(96, 96, 96));
    m_note->setText(SayLNote());

    m_password = new TextField(m_group);
    m_password->setObjectName(QStringLiteral("TFPassword"));
    m_password->setGeometry(10, 60, 384, 22);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setMaxLength(32767);
    QPalette fieldPalette = m_password->palette();
    fieldPalette.setColor(QPalette::Base, QColor(255, 255, 255));
    m_password->setPalette(fieldPalette);
    connect(m_password, &QLineEdit::textChanged, this, &WSetPassword::TFPassword_TextChange);

    m_tool = new BevelButton(m_group);
    m_tool->setObjectName(QStringLiteral("BBPasswordTool"));
    m_tool->setGeometry(402, 61, 28, 20);
    m_tool->SetFacePicture(Artwork::Picture(QStringLiteral("Button_ThreeDots_28x20")));
    m_tool->SetCaptionIndent(0);
    connect(m_tool, &QPushButton::clicked, this, &WSetPassword::BBPasswordTool_Action);

    m_wheel = new Canvas(m_group);
    m_wheel->setObjectName(QStringLiteral("PWTaskRunning"));
    m_wheel->setGeometry(10, 94, 16, 16);
    m_wheel->SetPaintHandler([this](Canvas* c, QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(22, 62, 255), 2));
        p.drawArc(c->rect().adjusted(2, 2, -2, -2), -m_wheelAngle * 16, 270 * 16);
    });
    m_wheel->hide();

    m_status = new Label(m_group);
    m_status->setObjectName(QStringLiteral("LStatus"));
    m_status->setGeometry(32, 90, 398, 30);
    m_status->setWordWrap(true);
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetPointSize(m_status, 11);
    SetTextColour(m_status, QColor(96, 96, 96));
    m_status->setText(SayPasswordTip());

    m_action1 = new BevelButton(m_group);
    m_action1->setObjectName(QStringLiteral("BBAction1"));
    m_action1->setGeometry(10, 126, 420, 22);
    m_action1->SetBold(true);
    m_action1->setText(SayBBAction1());
    m_action1->setEnabled(false);
    connect(m_action1, &QPushButton::clicked, this, &WSetPassword::BBAction1_Action);

    m_action2 = new BevelButton(m_group);
    m_action2->setObjectName(QStringLiteral("BBAction2"));
    m_action2->setGeometry(10, 160, 260, 22);
    m_action2->SetFacePicture(Artwork::Picture(QStringLiteral("Button_Choice_258x20")));
    m_action2->setText(SayBBAction2());
    BBAction2_Open();
    connect(m_action2, &QPushButton::clicked, this, &WSetPassword::BBAction2_Action);

    m_action3 = new BevelButton(m_group);
    m_action3->setObjectName(QStringLiteral("BBAction3"));
    m_action3->setGeometry(297, 160, 133, 22);
    m_action3->SetFacePicture(Artwork::Picture(QStringLiteral("Button_Cancel_131x20")));
    m_action3->setText(Say1::Cancel());
    connect(m_action3, &QPushButton::clicked, this, &WSetPassword::BBAction3_Action);

    for (BevelButton* b : {m_action1, m_action2, m_action3, m_tool}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

void WSetPassword::BBAction2_Open() {
    const QString level = App().DataExchange.value(QStringLiteral("SecurityLevel")).toString();
    if (level == QLatin1String("Standard"))
        m_action2->setEnabled(false);
    else if (level == QLatin1String("Individual"))
        m_action2->setEnabled(true);
}

void WSetPassword::Event_Open() {
    move(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), size()));
    setWindowTitle(WindowPlacement::PrefixedTitle(windowTitle()));
}

void WSetPassword::showEvent(QShowEvent* event) {
    if (!m_opened) {
        m_opened = true;
        Event_Open();
    }
    QDialog::showEvent(event);
}

void WSetPassword::TFPassword_TextChange() {
    const int n = int(m_password->text().size());
    QColor colour;
    if (n <= 2)
        colour = QColor(255, 255, 255);
    else if (n <= 4)
        colour = QColor(255, 250, 138);
    else if (n <= 7)
        colour = QColor(178, 243, 226);
    else if (n >= 9)
        colour = QColor(200, 208, 255);
    if (colour.isValid()) {  // eight characters keep the colour the field had
        QPalette pal = m_password->palette();
        pal.setColor(QPalette::Base, colour);
        m_password->setPalette(pal);
    }
    m_action1->setEnabled(!m_running && n >= 3);
}

void WSetPassword::SuggestionWritten() {
    // The field's own rule has already run; a suggestion never enables the button while
    // a change runs, nor for fewer than three characters (the window's stated minimum).
    m_action1->setEnabled(!m_running && m_password->text().size() >= 3);
}

void WSetPassword::BBPasswordTool_Action() { WPasswordTool::instance()->ShowMe(this); }

void WSetPassword::BBAction3_Action() {
    if (!m_running) CloseWindow();
}

void WSetPassword::BBAction1_Action() {
    if (!m_running) StartChange(true);
}

void WSetPassword::BBAction2_Action() {
    if (!m_running) StartChange(false);
}

void WSetPassword::StartChange(bool individual) {
    m_running = true;
    m_wheel->show();
    m_wheelTimer.start();
    SetTextColour(m_status, QColor(22, 62, 255));
    m_status->setText(individual ? SayStatusSetIndividualPassword() : SayStatusSetFactoryDefault());
    m_action1->setEnabled(false);
    m_action2->setEnabled(false);
    m_action3->setEnabled(false);
    repaint();

    ThreadChangePasswordCommunication = Dictionary();
    Dictionary& d = ThreadChangePasswordCommunication;
    d.insert(QStringLiteral("Task"),
             individual ? QStringLiteral("Individual password") : QStringLiteral("Factory default"));
    if (individual)
        d.insert(QStringLiteral("Password"), m_password->text());
    else
        d.insert(QStringLiteral("Password"), BuiltinKey());
    d.insert(QStringLiteral("Status"), 1);

    m_worker = std::make_unique<PasswordChangeWorker>(&ThreadChangePasswordCommunication);
    m_worker->SetForcedBackup([] { BackupDatabases(true); });
    m_timer.setSingleShot(false);
    m_timer.start();
    m_thread.Run();
}

bool WSetPassword::ThreadChangePassword_Run() { return m_worker && m_worker->Step(); }

void WSetPassword::TimerThreadChangePassword_Action() {
    if (ThreadChangePasswordCommunication.value(QStringLiteral("Status"), 0).toInt() != 100) return;
    m_timer.stop();
    m_wheelTimer.stop();
    m_running = false;
    QWidget* preferences = parentWidget();
    const QString task = ThreadChangePasswordCommunication.value(QStringLiteral("Task")).toString();
    const bool ok = ThreadChangePasswordCommunication.value(QStringLiteral("Result")).toString() ==
                    QLatin1String("OK");
    Q_EMIT ChangeFinished();
    CloseWindow();
    if (!ok) {
        WGenericOneButtonDialogue::instance()->ShowMe(preferences, SayFailureHeadline(), SayFailureMessage(),
                                                      Say1::Okay());
    } else if (task == QLatin1String("Factory default")) {
        WGenericOneButtonDialogue::instance()->ShowMe(
            preferences, SayProject::WindowNotificationSetPasswordHeadline(),
            SayProject::WindowNotificationPasswordResetMessage(), Say1::Proceed());
    } else if (task == QLatin1String("Individual password")) {
        WGenericOneButtonDialogue::instance()->ShowMe(
            preferences, SayProject::WindowNotificationSetPasswordHeadline(),
            SayProject::WindowNotificationPasswordChangedMessage(), Say1::Proceed());
    }
}

void WSetPassword::ShowMe(QWidget* parent) {
    if (parent) {
        setParent(parent, windowFlags());
        setWindowModality(Qt::WindowModal);
    } else {
        setWindowModality(Qt::ApplicationModal);
    }
    exec();
}

void WSetPassword::CloseWindow() {
    m_closing = true;
    done(QDialog::Accepted);
    hide();
    deleteLater();
}

void WSetPassword::closeEvent(QCloseEvent* event) {
    if (m_closing)
        QDialog::closeEvent(event);
    else
        event->ignore();
}

void WSetPassword::reject() {
    // Escape cancels like the cancel button, but never while a change runs.
    if (m_closing || !m_running) {
        m_closing = true;
        QDialog::reject();
        hide();
        deleteLater();
    }
}
