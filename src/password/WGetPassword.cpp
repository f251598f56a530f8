#include "password/WGetPassword.h"

#include "menus/MenuBarMain.h"

#include "settings/AppState.h"
#include "windowing/WindowBuild.h"
#include "storage/DatabaseKeyCheck.h"
#include "widgets/ControlMaking.h"
#include "widgets/WindowPlacement.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPointer>

namespace {
QPointer<WGetPassword> g_open;
}  // namespace

WGetPassword* WGetPassword::instance() {
    if (!g_open) g_open = new WGetPassword();
    return g_open.data();
}

WGetPassword::WGetPassword() : QDialog(nullptr), m_controls(this, QSize(450, 165)) {
    Layout();
    WindowBuild::Build(this, m_controls, m_ui);
    m_foreground.setSingleShot(true);
    m_foreground.setInterval(100);
    connect(&m_foreground, &QTimer::timeout, this, &WGetPassword::TimerSetWindowForeground_Action);
    m_foreground.start();
}

WGetPassword::~WGetPassword() { MyDatabaseKey.fill(u'\0'); }

void WGetPassword::Layout() {
    setObjectName(QStringLiteral("WGetPassword"));
    setWindowTitle(QStringLiteral("Ondrelo"));
    // A floating dialog above all others: no minimise or maximise button; its close box
    // quits the app like the "Quit app" button (window managers draw one regardless).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint);
    setFixedSize(450, 165);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(232, 232, 232));
    setPalette(pal);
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
    m_ui.TFPassword->setFocus(Qt::OtherFocusReason);
}

void WGetPassword::TFPassword_TextChange(TextField* control) {
    m_ui.BBAction1->setEnabled(!control->text().isEmpty());
    m_ui.LStatus->clear();
}

bool WGetPassword::TFPassword_KeyDown(TextField* control, QKeyEvent* event) {
    const bool returnKey = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (returnKey && !control->text().isEmpty()) {
        DatabaseConnect();
        return true;
    }
    return false;
}

void WGetPassword::BBAction1_Action(BevelButton*) { DatabaseConnect(); }

void WGetPassword::BBAction2_Action(BevelButton*) {
    MyDatabaseKey.clear();
    CloseWindow();
}

const QStringList& WGetPassword::ProbeFiles() {
    if (m_probeFiles.isEmpty()) {
        // The caller names Security.db. When that file is missing while the data files are
        // under a password, or refuses the password as one damaged past telling would, the
        // password is proven on a data file instead.
        const QString given = App().DBSecurity.DatabaseFile();
        if (!given.isEmpty() && QFileInfo::exists(given)) m_probeFiles << given;
        const DatabaseKeyCheck::Decision decision = DatabaseKeyCheck::DecideStartupKey();
        for (const QString& file : {decision.probeFile, decision.otherProbeFile})
            if (!file.isEmpty() && QFileInfo::exists(file) && !m_probeFiles.contains(file)) m_probeFiles << file;
        if (m_probeFiles.isEmpty()) m_probeFiles << given;
    }
    return m_probeFiles;
}

void WGetPassword::DatabaseConnect() {
    Database& security = App().DBSecurity;
    const QString typed = m_ui.TFPassword->text();  // exactly as typed: nothing trimmed
    for (const QString& file : ProbeFiles()) {
        security.Close();
        security.SetDatabaseFile(file);
        security.SetEncryptionKey(typed.toUtf8());
        if (security.Connect()) {
            MyDatabaseKey = typed;
            CloseWindow();
            return;
        }
    }
    // The next attempt starts again at the file the caller named.
    security.SetDatabaseFile(ProbeFiles().first());
    ControlMaking::SetTextColour(m_ui.LStatus, QColor(255, 0, 0));
    m_ui.LStatus->setText(SayStatusWrongPassword());
    MyDatabaseKey.clear();
}

void WGetPassword::CloseWindow() {
    m_closing = true;
    MenuBarMain::instance().SetMenusEnabled(true);
    done(QDialog::Accepted);
    hide();
}

void WGetPassword::closeEvent(QCloseEvent* event) {
    // The close box is the "Quit app" button.
    if (!m_closing) BBAction2_Action(m_ui.BBAction2);
    QDialog::closeEvent(event);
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
