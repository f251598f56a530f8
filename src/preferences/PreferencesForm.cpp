#include "preferences/PreferencesForm.h"

#include "dialogs/WFeatureRequiresConfiguration.h"
#include "dialogs/WGenericDialogues.h"
#include "preferencerules/MailServerRules.h"
#include "preferences/PreferencesHooks.h"
#include "preferences/WManageConfigurationTexts.h"
#include "settings/Settings.h"
#include "storage/MyIdentity.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"

#include <QCoreApplication>
#include <QPointer>

#include <utility>

PreferencesForm::PreferencesForm(QWidget* window, Pages pages, RequiredSettings::Entries& missing, const bool& filled)
    : ui(pages), missing(missing), m_window(window), m_filled(filled) {}

void PreferencesForm::Edited() {
    ui.frame.BBSave->setEnabled(true);
    // The handlers store their value after this call: the comparison waits until then.
    if (m_followPending) return;
    m_followPending = true;
    QMetaObject::invokeMethod(this, &PreferencesForm::FollowStored, Qt::QueuedConnection);
}

void PreferencesForm::FollowStored() {
    m_followPending = false;
    // Off while a save is under way: its end decides.
    ui.frame.BBSave->setEnabled(!m_saving && DiffersFromStored());
}

bool PreferencesForm::SaveNow() {
    m_keptPorts = MailServerRules::KeepStoredPorts(App().ConfigDetails, m_stored);
    if (!MyIdentity::ConfigSave(false)) return false;
    KeepStored();
    return true;
}

bool PreferencesForm::SaveAside(std::function<void(bool saved)> ended) {
    m_keptPorts = MailServerRules::KeepStoredPorts(App().ConfigDetails, m_stored);
    // What is saved is what memory holds now: an edit made while the file is written
    // stays an edit.
    const Dictionary saving = App().ConfigDetails;
    // The save's lines are the program's, written also when the window has gone meanwhile.
    const bool begun = MyIdentity::ConfigSaveAside(
        false, QCoreApplication::instance(), [form = QPointer<PreferencesForm>(this), saving, ended = std::move(ended)](bool saved) {
            if (!form) return;
            form->m_saving = false;
            if (saved) form->m_stored = saving;
            if (ended) ended(saved);
        });
    m_saving = begun;
    return begun;
}

void PreferencesForm::TellPortsKept() {
    for (const MailServerRules::KeptPort& port : std::exchange(m_keptPorts, {})) {
        const bool pop = port.key == SettingKey::POPPort;
        const QString name =
            pop ? WFeatureRequiresConfiguration::SayPOPPort() : WFeatureRequiresConfiguration::SaySMTPPort();
        QString message = WManageConfigurationTexts::SayPortNotSavedMessage().arg(name, port.refused);
        if (!port.kept.isEmpty()) message += u' ' + WManageConfigurationTexts::SayPortKeptMessage().arg(name, port.kept);
        WGenericOneButtonDialogue::instance()->ShowMe(m_window, WManageConfigurationTexts::SayPortNotSavedHeadline(),
                                                      message, Say1::Okay());
        if (port.kept.isEmpty()) continue;
        // The field shows what is stored again (its change handler stores the same value),
        // and its indicator's entries judge that, also while its page is not shown.
        TextField* field = pop ? ui.server.TFPOPPort : ui.server.TFSMTPPort;
        field->setText(port.kept);
        const PopupMenu* method = pop ? ui.server.PMPOPConnectionMethod : ui.server.PMSMTPConnectionMethod;
        const bool warning = MailServerRules::ConnectionWarning(method->currentIndex(), port.kept);
        missing.insert(RequiredSettings::EntryName(
                           '1', pop ? SettingKey::POPConnectionMethod : SettingKey::SMTPConnectionMethod),
                       warning);
        missing.insert(RequiredSettings::EntryName('1', port.key), warning);
    }
}

bool PreferencesForm::DiffersFromStored() const { return !MyIdentity::StoredAlike(App().ConfigDetails, m_stored); }

namespace {
bool RefusedAsRunning(QWidget* window, const std::function<bool()>& running) {
    if (!running || !running()) return false;
    WGenericOneButtonDialogue::instance()->ShowMe(window, SayProject::WindowNotificationOtherTaskRunningHeadline(),
                                                  SayProject::WindowNotificationOtherTaskRunningMessage(),
                                                  Say1::Okay());
    return true;
}
}  // namespace

bool PreferencesForm::OtherMailWorkRefused() { return RefusedAsRunning(m_window, PreferencesHooks::OtherMailWorkRunning); }

bool PreferencesForm::FilesBusyRefused() { return RefusedAsRunning(m_window, PreferencesHooks::DatabaseWorkRunning); }

bool PreferencesForm::SelfServiceRunRefused() { return RefusedAsRunning(m_window, PreferencesHooks::SelfServiceRunActive); }
