// The preferences window's life: construction from its tables, filling, opening,
// activation, the tab marks, saving, the push of the custom-field captions and the
// question before it closes.
#include "preferences/WManageConfiguration.h"

#include "settings/Settings.h"
#include "widgets/SingleWindow.h"

#include "dialogs/WAddUserProfile.h"
#include "dialogs/WGenericDialogues.h"
#include "menus/MenuBarMain.h"
#include "windowing/WindowBuild.h"
#include "preferencerules/OptionValues.h"
#include "preferences/ConfigurationStatus.h"
#include "preferences/PreferencesHooks.h"
#include "storage/MyIdentity.h"
#include "texts/Say1.h"
#include "texts/SayConfiguration.h"
#include "widgets/ApplicationQuit.h"
#include "widgets/EscapeCloses.h"
#include "widgets/WindowPlacement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>

#include <cmath>
#include <utility>

namespace {
QPointer<WManageConfiguration>& OpenSlot() {
    return SingleWindow<WManageConfiguration>::Slot();
}

// The tables' rows of one kind of word the applier leaves to the window.
bool HasWord(const ControlSpec& row, const char* word) {
    for (const QString& w : QString::fromLatin1(row.properties).split(u';', Qt::SkipEmptyParts))
        if (w.trimmed() == QLatin1String(word)) return true;
    return false;
}
}  // namespace

WManageConfiguration* WManageConfiguration::instance() {
    return SingleWindow<WManageConfiguration>::Get([](const WManageConfiguration& open) { return open.m_closing; },
                                                   [] { return new WManageConfiguration(); });
}

WManageConfiguration* WManageConfiguration::openWindow() {
    auto& slot = OpenSlot();
    return slot && !slot->m_closing ? slot.data() : nullptr;
}

void WManageConfiguration::ShowWindow() {
    WManageConfiguration* window = instance();
    window->show();
    window->raise();
    window->activateWindow();
}

bool WManageConfiguration::IsOpenAndVisible() {
    WManageConfiguration* window = openWindow();
    return window && window->isVisible();
}

QList<const QList<ControlSpec>*> WManageConfiguration::Tables() {
    return {&PreferencesFrameControls::Table(), &ServerSettingsPageControls::Table(), &AppearancePageControls::Table(),
            &SelfServicePageControls::Table(), &GlobalPreferencesPageControls::Table()};
}

WManageConfiguration::WManageConfiguration()
    : QMainWindow(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                               Qt::WindowMinimizeButtonHint | Qt::CustomizeWindowHint),
      m_central(new QWidget(this)),
      m_controls(m_central, DesignSize()),
      m_form(this, {m_frame, m_server, m_appearance, m_selfService, m_global}, MissingElements,
             FlagModificationCounter),
      m_serverFields(m_form),
      m_serverTests(m_form, m_background),
      m_globalOptions(m_form, [this] { m_backups.SetBackupControls(); }),
      m_backups(m_form),
      m_appearanceOptions(m_form),
      m_selfServiceOptions(m_form),
      m_declinedDomains(m_form),
      m_schedulerDate(m_form),
      m_mailboxCleanup(m_form, m_background) {
    setObjectName(QStringLiteral("WManageConfiguration"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Escape asks what the close box asks when something is unsaved.
    EscapeCloses::Install(this);
    // The design title first; the full title replaces it once the controls exist.
    setWindowTitle(SayConfiguration::GeneralSoftwareConfiguration());
    m_central->setObjectName(QStringLiteral("WManageConfigurationContents"));
    m_central->setFixedSize(DesignSize());
    setCentralWidget(m_central);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xE8, 0xE8, 0xE8));
    setPalette(palette);
    setAutoFillBackground(true);

    CreateControls();
    setWindowTitle(WindowPlacement::PrefixedTitle(SayConfiguration::GeneralSoftwareConfiguration()));

    // The shared menus; the window keeps its content size and cannot be resized.
    MenuBarMain::instance().InstallOn(menuBar());
    menuBar()->setVisible(true);
    adjustSize();
    setFixedSize(sizeHint());

    Fill();
}

WManageConfiguration::~WManageConfiguration() = default;

void WManageConfiguration::CreateControls() {
    // The window's own words and its background objects before the binding: the window and
    // then each section, in page order, so that the Open handlers fill the form as the
    // pages stand.
    QList<QObject*> owners{this};
    owners << Sections();
    WindowBuild::Build(owners, m_controls, Tables(),
                       [this] {
                           ApplyOwnWords();
                           m_frame.TabPanel1->setCurrentIndex(0);
                           CreateBackground();
                       },
                       m_frame, m_server, m_appearance, m_selfService, m_global);
}

void WManageConfiguration::ApplyOwnWords() {
    for (const QList<ControlSpec>* table : Tables()) {
        ControlTable::ForEachControl(m_controls, *table, [](const ControlSpec& row, QWidget* control) {
            if (HasWord(row, "checked"))
                if (auto* box = qobject_cast<CheckBox*>(control)) box->setChecked(true);
            if (HasWord(row, "password"))
                if (auto* field = qobject_cast<TextField*>(control)) field->setEchoMode(QLineEdit::Password);
            if (HasWord(row, "notab")) control->setFocusPolicy(Qt::NoFocus);
            if (HasWord(row, "hidden")) control->hide();
            // A caption written into the table itself, with no text key ("+", "-").
            if (!*row.textKey && *row.text)
                if (auto* button = qobject_cast<BevelButton*>(control)) button->setText(QString::fromUtf8(row.text));
        });
    }
    // The newsletter note has two lines, separated by a carriage return in its text.
    m_global.LNewsletter->setText(SayConfiguration::LNewsletterMessage().replace(u'\r', u'\n'));
    // The hidden area from which the configuration sheet is printed.
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    courier.setPointSizeF(10.0);
    m_frame.TAPrintConfigHelper->setFont(courier);
    m_frame.TAPrintConfigHelper->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The message headers: the system font at 11, one header per line.
    QFont headers = QApplication::font();
    headers.setPointSizeF(11.0);
    m_appearance.TAMessageHeader->setFont(headers);
    m_appearance.TAMessageHeader->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_appearance.TAMessageHeader->setTabChangesFocus(true);
    m_appearance.TAMessageHeader->setAcceptRichText(false);
}

QList<QObject*> WManageConfiguration::Sections() {
    return {&m_serverFields,       &m_serverTests,     &m_globalOptions, &m_backups,       &m_appearanceOptions,
            &m_selfServiceOptions, &m_declinedDomains, &m_schedulerDate, &m_mailboxCleanup};
}

void WManageConfiguration::CreateBackground() {
    // Made idle: the server tests and the mailbox clean-up start them.
    // Each is the window's child; its events reach the part that handles them (receiver)
    // for as long as that part exists.
    auto makeThread = [this](const char* name, QObject* receiver, std::function<void(CooperativeThread*)> run) {
        auto* thread = new CooperativeThread(QString::fromLatin1(name), this);
        connect(thread, &CooperativeThread::Started, receiver, [thread, run] { run(thread); });
        return thread;
    };
    auto makeTimer = [this](const char* name, int period, QObject* receiver, std::function<void(QTimer*)> action) {
        auto* timer = new QTimer(this);
        timer->setObjectName(QString::fromLatin1(name));
        timer->setInterval(period);
        connect(timer, &QTimer::timeout, receiver, [timer, action] { action(timer); });
        return timer;
    };
    auto makePop3 = [this](const char* name) {
        auto* socket = new Pop3Socket(this);
        socket->setObjectName(QString::fromLatin1(name));
        return socket;
    };
    Background& b = m_background;
    ServerTestsSection* tests = &m_serverTests;
    MailboxCleanupSection* cleanup = &m_mailboxCleanup;

    b.ThreadCheckConnection = makeThread(
        "ThreadCheckConnection", tests, [tests](CooperativeThread* thread) { tests->ThreadCheckConnection_Run(thread); });
    b.TimerThreadCheckConnection = makeTimer("TimerThreadCheckConnection", 100, tests, [tests](QTimer* timer) {
        tests->TimerThreadCheckConnection_Action(timer);
    });
    Pop3Socket* receive = b.SocketReceiveMail = makePop3("SocketReceiveMail");
    connect(receive, &Pop3Socket::ServerError, tests,
            [tests, receive](int code, const QString& text) { tests->SocketReceiveMail_ServerError(receive, code, text, 0); });
    connect(receive, &Pop3Socket::LoginSuccessful, tests,
            [tests, receive] { tests->SocketReceiveMail_LoginSuccessful(receive); });
    connect(receive, &Pop3Socket::Disconnected, tests, [tests] { tests->TestPopDisconnected(); });

    auto* send = b.SocketSendMail = new SmtpSocket(this);
    send->setObjectName(QStringLiteral("SocketSendMail"));
    connect(send, &SmtpSocket::ConnectionEstablished, tests,
            [tests, send](const QString& greeting) { tests->SocketSendMail_ConnectionEstablished(send, greeting); });
    connect(send, &SmtpSocket::Error, tests, [tests, send](int) { tests->SocketSendMail_Error(send); });
    connect(send, &SmtpSocket::MailSent, tests, [tests, send] { tests->SocketSendMail_MailSent(send); });
    connect(send, &SmtpSocket::MessageSent, tests,
            [tests, send](const MailEnvelope& message) { tests->SocketSendMail_MessageSent(send, message); });
    connect(send, &SmtpSocket::ServerError, tests, [tests, send](int code, const QString& text, const MailEnvelope& m) {
        tests->SocketSendMail_ServerError(send, code, text, m);
    });

    b.TimerThreadCleanMailAccount = makeTimer("TimerThreadCleanMailAccount", 100, cleanup, [cleanup](QTimer* timer) {
        cleanup->TimerThreadCleanMailAccount_Action(timer);
    });
    b.ThreadCleanMailAccount = makeThread(
        "ThreadCleanMailAccount", cleanup, [cleanup](CooperativeThread* thread) { cleanup->ThreadCleanMailAccount_Run(thread); });
    Pop3Socket* clean = b.SocketCleanMailAccount = makePop3("SocketCleanMailAccount");
    connect(clean, &Pop3Socket::ServerError, cleanup, [cleanup, clean](int code, const QString& text) {
        cleanup->SocketCleanMailAccount_ServerError(clean, code, text, 0);
    });
    connect(clean, &Pop3Socket::LoginSuccessful, cleanup,
            [cleanup, clean] { cleanup->SocketCleanMailAccount_LoginSuccessful(clean); });
    connect(clean, &Pop3Socket::MessageCount, cleanup,
            [cleanup, clean](int count) { cleanup->SocketCleanMailAccount_MessageCount(clean, count); });
    connect(clean, &Pop3Socket::MessageDeleted, cleanup,
            [cleanup, clean](int number) { cleanup->SocketCleanMailAccount_MessageDeleted(clean, number); });
    connect(clean, &Pop3Socket::Disconnected, cleanup, [cleanup] { cleanup->CleanDisconnected(); });

    // The form is filled with its signals blocked (Fill), so the window knows at once when
    // the filling has ended; this timer is kept for its handler's sake and stays idle.
    b.TimerModificationCounter = makeTimer("TimerModificationCounter", 2000, this,
                                           [this](QTimer* timer) { TimerModificationCounter_Action(timer); });
    b.TimerModificationCounter->setSingleShot(true);
}

void WManageConfiguration::Fill() {
    m_form.KeepStored();
    QList<QWidget*> blocked;
    for (const QList<ControlSpec>* table : Tables())
        ControlTable::ForEachControl(m_controls, *table, [&blocked](const ControlSpec&, QWidget* control) {
            if (control->signalsBlocked()) return;
            control->blockSignals(true);
            blocked << control;
        });
    m_controls.RunOpenHandlers();
    for (QWidget* control : std::as_const(blocked)) control->blockSignals(false);
    // What the change handlers would have made of the loaded values; none of it is an
    // edit of the user's.
    m_serverFields.Settle();
    m_appearanceOptions.Settle();
    m_selfServiceOptions.Settle();
    FlagModificationCounter = true;
}

// The form is filled with its signals blocked, so the flag is set at once after the
// filling; the timer's tick changes nothing more.
void WManageConfiguration::TimerModificationCounter_Action(QTimer*) { FlagModificationCounter = true; }

void WManageConfiguration::Event_Open() {
    RequiredSettings::Seed(App().ConfigDetails, MissingElements);
    // What the indicators will record for the loaded values, before any of them is drawn
    // (those of a page not shown yet are not): a page whose values fail their checks is
    // marked from the start. As the seeding, this writes no false value.
    const RequiredSettings::Entries loaded = RequiredSettings::Verdicts(App().ConfigDetails);
    for (auto it = loaded.cbegin(); it != loaded.cend(); ++it)
        if (it.value()) MissingElements.insert(it.key(), true);
    CheckRequiredElements();
    SetBackupControls();
    const QSize screen = WindowPlacement::MainScreenSize();
    const double top = screen.height() / 2.0 - height() / 2.0;
    const double left = screen.width() / 2.0 - width() / 2.0;
    move(int(std::lround(left)), int(std::lround(top)));
    menuBar()->setVisible(true);
}

void WManageConfiguration::Event_Activate() {
    // The form was filled without raising any change handler, so BBSave is off unless
    // the user (or the settling of rule-breaking stored values) has made an edit; the
    // first activation has nothing left to switch off.
    if (!FlagSaveButtonStatus) FlagSaveButtonStatus = true;
}

void WManageConfiguration::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (m_opened) return;
    m_opened = true;
    Event_Open();
}

void WManageConfiguration::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Event_Activate();
}

void WManageConfiguration::closeEvent(QCloseEvent* event) {
    if (Event_CancelClose(ApplicationQuit::IsQuitting())) {
        event->ignore();
        return;
    }
    m_closing = true;
    // A running test or clean-up ends with the window, committing nothing.
    CancelServerWork();
    event->accept();
}

bool WManageConfiguration::Event_CancelClose(bool appQuitting) {
    // The close that a save from the close question left to its end asks nothing more.
    const bool saved = std::exchange(m_closeSaved, false);
    if (ApplicationQuit::WithoutQuestions()) return false;
    if (FlagCloseWindowImmediately) return false;
    if (m_form.Saving()) {
        // The save's end closes the window (a failed one keeps it with its edits); the
        // quit cannot wait for that and waits for the file instead.
        if (!appQuitting) return true;
        MyIdentity::WaitForSaveAside();
    }
    if (saved) {
        MarkConfigurationStatus();
        return false;
    }
    if (RequiredSettings::AnyMissing(MissingElements)) {
        // Unanswered, the window stays with the settings, as "Return to settings" keeps it.
        if (WGenericTwoButtonDialogue::Choose(this, SayConfiguration::RequiredFieldsMissingHeadline(),
                                              SayConfiguration::RequiredFieldsMissingMessage(),
                                              SayConfiguration::ReturnToSettings(), Say1::Ignore(),
                                              QuestionButton::First) == QuestionButton::First)
            return true;
    }
    // A field changed and set back again leaves nothing to save.
    if (m_frame.BBSave->isEnabled()) m_form.FollowStored();
    if (m_frame.BBSave->isEnabled()) {
        // Unanswered, neither saved nor discarded: the window stays with its edits.
        const QuestionButton answer = WGenericTwoButtonDialogue::Choose(
            this, SayConfiguration::SaveChangesHeadline(), SayConfiguration::SaveChangesMessage(),
            Say1::SaveSettings(), Say1::No(), QuestionButton::None);
        if (answer == QuestionButton::None) return true;
        if (answer == QuestionButton::First) {
            // A save that failed keeps the window open with its edits (the form has
            // logged the error and said so). The quit needs the answer now; any other
            // close follows the save's end.
            if (appQuitting) {
                if (!m_form.SaveNow()) return true;
                m_form.TellPortsKept();
                TellSaved();
            } else {
                SaveAsideThenClose(true);
                return true;
            }
        } else {
            MyIdentity::ConfigLoad();
            // The start page's manual run follows the stored switch again.
            if (PreferencesHooks::EnableRemoteListManagement)
                PreferencesHooks::EnableRemoteListManagement(
                    Settings::Flag(SettingKey::SelfServiceStatus));
        }
    }
    MarkConfigurationStatus();
    return false;
}

bool WManageConfiguration::CheckRequiredElements() {
    const QList<std::pair<char, QString>> pages = {
        {'0', SayConfiguration::Tab0()}, {'1', SayTab1()}, {'2', SayTab2()}, {'3', SayTab3()}};
    for (const auto& [digit, caption] : pages)
        m_frame.TabPanel1->setTabText(
            RequiredSettings::TabPosition(digit),
            RequiredSettings::Mark(RequiredSettings::PageIncomplete(MissingElements, digit)) + caption);
    return true;
}

void WManageConfiguration::BBClose_Action(BevelButton* /*control*/) { close(); }

// Saved is saved, complete or not: the close that follows the Save warns about missing
// settings but has nothing left to ask about saving; the close question's has asked all.
void WManageConfiguration::BBSave_Action(BevelButton* /*control*/) { SaveAsideThenClose(false); }

void WManageConfiguration::SaveAsideThenClose(bool asked) {
    // The button is off while the file is written; a save that failed turns it on again
    // and keeps the window open with its edits (the form has logged the error and said so).
    m_frame.BBSave->setEnabled(false);
    const bool begun = m_form.SaveAside([this, asked](bool saved) {
        if (!saved) {
            m_frame.BBSave->setEnabled(true);
            return;
        }
        m_form.TellPortsKept();
        CheckRequiredElements();  // the marks follow what is stored now
        // An edit made while the file was written is still to save: the close asks.
        m_form.FollowStored();
        TellSaved();
        m_closeSaved = asked && !m_frame.BBSave->isEnabled();
        close();
    });
    if (!begun) m_frame.BBSave->setEnabled(true);
}

void WManageConfiguration::TellSaved() {
    if (PreferencesHooks::SettingsSaved) PreferencesHooks::SettingsSaved();
    UpdateGUI();
}

void WManageConfiguration::TabPanel1_Change(TabPanel* /*control*/) { CheckRequiredElements(); }

bool WManageConfiguration::UpdateGUI() {
    QStringList captions;
    for (int field = 1; field <= 6; ++field)
        captions << Settings::Text(SettingKey::UsersCustomField(field));
    for (int field = 1; field <= 6; ++field)
        if (!captions[field - 1].isEmpty() && PreferencesHooks::SetCustomFieldCaption)
            PreferencesHooks::SetCustomFieldCaption(field, captions[field - 1]);
    // The open add-subscriber window, if any, names its fields anew itself.
    WAddUserProfile::RenewCustomFieldCaptions();
    return true;
}

QString WManageConfiguration::RemoveMagicCharacters(const QString& text) {
    return OptionValues::RemoveMagicCharacters(text);
}

bool WManageConfiguration::SetBackupControls() {
    m_backups.SetBackupControls();
    return true;
}

void WManageConfiguration::CancelServerWork() {
    TimerThreadCheckConnection()->stop();
    TimerThreadCleanMailAccount()->stop();
    ThreadCheckConnection()->Kill();
    ThreadCleanMailAccount()->Kill();
    SocketSendMail()->DeleteAllMessages();
    SocketSendMail()->Close();
    SocketReceiveMail()->Close();
    SocketCleanMailAccount()->Close();
}
