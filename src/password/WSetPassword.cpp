/*
 * Drives a change of the system password from the button click to the closing message. StartChange
 * locks the buttons, fills the shared progress record and starts a worker that m_thread runs step
 * by step, while m_timer polls the same record for its end. The end handler then closes the window
 * and reports the result over the parent window. m_running blocks new starts and ways out during a
 * change, and m_closing marks a close that the window itself asked for.
 */
#include "password/WSetPassword.h"

#include "menus/MenuBarMain.h"
#include "platform/BuiltinKey.h"
#include "platform/EngineStatus.h"
#include "settings/AppState.h"
#include "storage/DatabaseBackup.h"
#include "storage/Reencryption.h"
#include "password/WPasswordTool.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "widgets/ControlMaking.h"
#include "widgets/ModalWindows.h"
#include "dialogs/WGenericDialogues.h"
#include "windowing/WindowBuild.h"
#include "widgets/WindowPlacement.h"

#include <QCloseEvent>
#include <QPainter>
#include <QPointer>

namespace {
// Becomes null when the window is destroyed, so each closed window is followed by a newly built
// one.
QPointer<WSetPassword> g_open;
}  // namespace

using ControlMaking::SetBackgroundColour;
using ControlMaking::SetTextColour;

WSetPassword* WSetPassword::instance() {
    if (!g_open) g_open = new WSetPassword();
    return g_open.data();
}

WSetPassword::WSetPassword()
    : QDialog(nullptr), m_controls(this, QSize(460, 220)), m_thread(QStringLiteral("ThreadChangePassword")) {
    Layout();
    WindowBuild::Build(this, m_controls, m_ui);
    BBAction2_Open();
    // The step is only registered here; it begins to run when StartChange calls Run().
    m_thread.SetStep([this] { return ThreadChangePassword_Run(); });
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &WSetPassword::TimerThreadChangePassword_Action);
    m_wheelTimer.setInterval(80);
    connect(&m_wheelTimer, &QTimer::timeout, this, [this] {
        // Twelve steps of 30 degrees at 80 ms each make one turn in about a second; the modulo
        // keeps the angle between 0 and 330.
        m_wheelAngle = (m_wheelAngle + 30) % 360;
        m_ui.PWTaskRunning->update();
    });
}

WSetPassword::~WSetPassword() = default;

void WSetPassword::Layout() {
    setObjectName(QStringLiteral("WSetPassword"));
    setWindowTitle(SayTitle());
    // CustomizeWindowHint with only the title hint leaves the title bar without a close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(460, 220);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(232, 232, 232));
    setPalette(pal);
}

void WSetPassword::PWTaskRunning_Paint(Canvas* control, QPainter& g) {
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(22, 62, 255), 2));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise. The negated start makes
    // the three-quarter arc turn clockwise.
    g.drawArc(control->rect().adjusted(2, 2, -2, -2), -m_wheelAngle * 16, 270 * 16);
}

void WSetPassword::BBAction2_Open() {
    // Any level other than these two leaves the button in the state it had.
    const QString level = App().DataExchange.value(QStringLiteral("SecurityLevel")).toString();
    if (level == QLatin1String("Standard"))
        m_ui.BBAction2->setEnabled(false);
    else if (level == QLatin1String("Individual"))
        m_ui.BBAction2->setEnabled(true);
}

void WSetPassword::Event_Open() {
    move(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), size()));
    setWindowTitle(WindowPlacement::PrefixedTitle(windowTitle()));
    MenuBarMain::instance().InstallOnWindow(this);
}

void WSetPassword::showEvent(QShowEvent* event) {
    // A window can be shown more than once; the flag keeps it from being moved again and its title
    // from being prefixed twice.
    if (!m_opened) {
        m_opened = true;
        Event_Open();
    }
    QDialog::showEvent(event);
}

void WSetPassword::TFPassword_TextChange(TextField* control) {
    const int n = int(control->text().size());
    QColor colour;
    if (n <= 2)
        colour = QColor(255, 255, 255);
    else if (n <= 4)
        colour = QColor(255, 250, 138);
    else if (n <= 7)
        colour = QColor(178, 243, 226);
    else if (n >= 9)
        colour = QColor(200, 208, 255);
    if (colour.isValid()) SetBackgroundColour(control, colour);  // eight characters keep the field's colour
    // Three characters are the minimum, and typing during a change must not enable the button
    // again.
    m_ui.BBAction1->setEnabled(!m_running && n >= 3);
}

void WSetPassword::SuggestionWritten() {
    // The field's own rule has already run; a suggestion never enables the button while
    // a change runs, nor for fewer than three characters (the window's stated minimum).
    m_ui.BBAction1->setEnabled(!m_running && m_ui.TFPassword->text().size() >= 3);
}

void WSetPassword::BBPasswordTool_Action(BevelButton*) { WPasswordTool::instance()->ShowMe(this); }

void WSetPassword::BBAction3_Action(BevelButton*) {
    if (!m_running) CloseWindow();
}

void WSetPassword::BBAction1_Action(BevelButton*) {
    // The busy test is asked only when no change runs here, since it may show the user a message;
    // when unset it refuses nothing.
    if (!m_running && !(m_refusedAsBusy && m_refusedAsBusy())) StartChange(true);
}

void WSetPassword::BBAction2_Action(BevelButton*) {
    if (!m_running && !(m_refusedAsBusy && m_refusedAsBusy())) StartChange(false);
}

void WSetPassword::StartChange(bool individual) {
    m_running = true;
    m_ui.PWTaskRunning->show();
    m_wheelTimer.start();
    SetTextColour(m_ui.LStatus, QColor(22, 62, 255));
    m_ui.LStatus->setText(individual ? SayStatusSetIndividualPassword() : SayStatusSetFactoryDefault());
    m_ui.BBAction1->setEnabled(false);
    m_ui.BBAction2->setEnabled(false);
    m_ui.BBAction3->setEnabled(false);
    // Paints the new status and the disabled buttons at once, before the work starts.
    repaint();

    PasswordChangeProgress& change = ThreadChangePasswordCommunication;
    // Assigned in place because the worker holds a pointer to this record. It also clears the
    // ended status and backup lists of an earlier change, so the first timer tick cannot take the
    // old end for the new one.
    change = PasswordChangeProgress();
    change.task = individual ? PasswordChangeTask::IndividualPassword : PasswordChangeTask::FactoryDefault;
    change.newKey = individual ? m_ui.TFPassword->text().toUtf8() : BuiltinKey();
    change.status = EngineStatus::ChangingPassword;

    m_worker = std::make_unique<PasswordChangeWorker>(&ThreadChangePasswordCommunication);
    // The forced backup runs in short steps like the change itself.
    auto backup = std::make_shared<std::unique_ptr<DatabaseBackupRun>>();
    // std::function needs a callable that can be copied, which a captured unique_ptr would
    // prevent; the shared_ptr around it lets all copies work on one backup run. That run is
    // created at the first step, so a change that asks for no backup creates none.
    m_worker->SetForcedBackupSteps([backup] {
        if (!*backup) *backup = std::make_unique<DatabaseBackupRun>(true);
        return (*backup)->Step();
    });
    // Kept without a percentage so that each tick appends to the same base text, ending in
    // "patient. 42 %" and not in a growing row of numbers.
    m_statusText = m_ui.LStatus->text();
    m_timer.setSingleShot(false);
    m_timer.start();
    m_thread.Run();
}

// Without a worker it returns false, which means that no step follows.
bool WSetPassword::ThreadChangePassword_Run() { return m_worker && m_worker->Step(); }

void WSetPassword::TimerThreadChangePassword_Action() {
    const PasswordChangeProgress& change = ThreadChangePasswordCommunication;
    if (change.status != EngineStatus::PasswordChangeEnded) {
        // The status line shows how far the change has come.
        if (m_running && change.progress)
            m_ui.LStatus->setText(m_statusText + u' ' + QString::number(*change.progress) + QStringLiteral(" %"));
        return;
    }
    // Stopped before anything else, so that no later tick finds the ended status and closes the
    // window again.
    m_timer.stop();
    m_wheelTimer.stop();
    m_running = false;
    // The parent, the result and the backup notes are copied into locals before CloseWindow
    // schedules this object for deletion. The messages below use only these locals.
    QWidget* preferences = parentWidget();
    const PasswordChangeTask task = change.task;
    const bool ok = change.succeeded;
    QString backupsLeft;
    if (!change.unfinishedBackups.isEmpty())
        backupsLeft += QStringLiteral("\n\n") + SayBackupsNotFollowed().arg(change.unfinishedBackups.join(QStringLiteral(", ")));
    if (!change.damagedBackups.isEmpty())
        backupsLeft += QStringLiteral("\n\n") + SayBackupsDamaged().arg(change.damagedBackups.join(QStringLiteral(", ")));
    // Emitted for failed changes as well, and while the window still exists.
    Q_EMIT ChangeFinished();
    CloseWindow();
    // A failure shows its own message without the backup notes; both kinds of success append them.
    if (!ok) {
        WGenericOneButtonDialogue::instance()->ShowMe(preferences, SayFailureHeadline(), SayFailureMessage(),
                                                      Say1::Okay());
    } else if (task == PasswordChangeTask::FactoryDefault) {
        WGenericOneButtonDialogue::instance()->ShowMe(
            preferences, SayProject::WindowNotificationSetPasswordHeadline(),
            SayProject::WindowNotificationPasswordResetMessage() + backupsLeft, Say1::Proceed());
    } else {
        WGenericOneButtonDialogue::instance()->ShowMe(
            preferences, SayProject::WindowNotificationSetPasswordHeadline(),
            SayProject::WindowNotificationPasswordChangedMessage() + backupsLeft, Say1::Proceed());
    }
}

void WSetPassword::ShowMe(QWidget* parent) {
    ModalWindows::Within(this, parent);
    exec();
}

void WSetPassword::CloseWindow() {
    // Must be set before done(), because closeEvent ignores a close as long as the flag is false.
    m_closing = true;
    done(QDialog::Accepted);
    hide();
    deleteLater();
}

void WSetPassword::closeEvent(QCloseEvent* event) {
    // A close that comes from outside, such as one from the window system, is ignored even when no
    // change runs; the cancel button and Escape set the flag first.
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
