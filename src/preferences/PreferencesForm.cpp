/*
 * Holds a copy of the settings as they were last stored and measures the settings in memory
 * against it. An edit switches BBSave on at once and queues one comparison, which then decides the
 * button. Both saves first put back ports that name none, and renew the copy only on success, so
 * after a failure the unsaved values still count as differences. Neither save sets BBSave itself;
 * FollowStored has to run afterwards. The copy starts empty, so KeepStored must have run before a
 * comparison means anything.
 */
#include "preferences/PreferencesForm.h"

#include "dialogs/WFeatureRequiresConfiguration.h"
#include "dialogs/WGenericDialogues.h"
#include "preferencerules/MailServerRules.h"
#include "preferences/PreferencesHooks.h"
#include "preferences/WManageConfigurationTexts.h"
#include "settings/Settings.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"

#include <QCoreApplication>
#include <QPointer>

// The missing-settings table, the filled flag and the control structs within pages are held by
// reference, so they must outlive the form.
PreferencesForm::PreferencesForm(QWidget* window, Pages pages, RequiredSettings::Entries& missing, const bool& filled)
    : ui(pages), missing(missing), m_window(window), m_filled(filled) {}

void PreferencesForm::Edited() {
    ui.frame.BBSave->setEnabled(true);
    // The handlers store their value after this call: the comparison waits until then.
    if (m_followPending) return;
    // Several edits within one pass of the event loop share a single queued comparison;
    // FollowStored clears the flag first, so the next edit queues a new one.
    m_followPending = true;
    QMetaObject::invokeMethod(this, &PreferencesForm::FollowStored, Qt::QueuedConnection);
}

void PreferencesForm::FollowStored() {
    m_followPending = false;
    // Off while a save is under way: its end decides.
    ui.frame.BBSave->setEnabled(!m_saving && DiffersFromStored());
}

bool PreferencesForm::SaveNow() {
    MailServerRules::KeepStoredPorts(App().ConfigDetails, m_stored);
    const MyIdentity::SaveResult result = MyIdentity::ConfigSaveTelling(false);
    if (!result.saved) {
        TellNotSaved(m_window, result.reason);
        return false;
    }
    // Reached only after a successful store, and after the ports were put back, so the copy holds
    // the ports as saved and not the rejected text.
    KeepStored();
    return true;
}

bool PreferencesForm::SaveAside(std::function<void(bool saved)> ended) {
    MailServerRules::KeepStoredPorts(App().ConfigDetails, m_stored);
    // What is saved is what memory holds now: an edit made while the file is written
    // stays an edit.
    const Dictionary saving = App().ConfigDetails;
    // The save's lines are the program's, written also when the window has gone meanwhile;
    // so is the note of a failure.
    QString notBegun;
    // The receiver is the application object, because with the form as receiver the result would
    // be dropped when the window closes. The QPointer turns null once the form is gone, and the
    // ended callback is then not called.
    const bool begun = MyIdentity::ConfigSaveAsideTelling(
        false, QCoreApplication::instance(),
        [form = QPointer<PreferencesForm>(this), saving, ended = std::move(ended)](const MyIdentity::SaveResult& result) {
            if (!result.saved) TellNotSaved(form ? form->m_window : nullptr, result.reason);
            if (!form) return;
            // The flag and the copy are brought up to date before ended is called, so a
            // FollowStored made from there compares against the finished save.
            form->m_saving = false;
            if (result.saved) form->m_stored = saving;
            if (ended) ended(result.saved);
        },
        &notBegun);
    if (!begun) TellNotSaved(m_window, notBegun);
    m_saving = begun;
    return begun;
}

void PreferencesForm::TellNotSaved(QWidget* window, const QString& reason) {
    const QString message = WManageConfigurationTexts::SayNotSavedMessage().arg(reason);
    if (!window) {
        MyLog::Show(WManageConfigurationTexts::SayNotSavedHeadline() + u'\n' + message);
        return;
    }
    WGenericOneButtonDialogue::instance()->ShowMe(window, WManageConfigurationTexts::SayNotSavedHeadline(), message,
                                                  Say1::Okay());
}

void PreferencesForm::TellPortsKept() {
    const ServerSettingsPageControls& s = ui.server;
    struct Port {
        TextField* field;
        const PopupMenu* method;
        const QString& key;
        const QString& methodKey;
        QString name;
    };
    // Each row ties a port field to its connection method, since the warning below is judged from
    // both together.
    for (const Port& port :
         {Port{s.TFPOPPort, s.PMPOPConnectionMethod, SettingKey::POPPort, SettingKey::POPConnectionMethod,
               WFeatureRequiresConfiguration::SayPOPPort()},
          Port{s.TFSMTPPort, s.PMSMTPConnectionMethod, SettingKey::SMTPPort, SettingKey::SMTPConnectionMethod,
               WFeatureRequiresConfiguration::SaySMTPPort()}}) {
        const QString typed = port.field->text();
        const QString kept = MyIdentity::ValueText(m_stored.value(port.key));
        // Passed over are an empty field, a text accepted as a port, and a text equal to the
        // stored one, for which putting it back would change nothing.
        if (typed.isEmpty() || !MailServerRules::FieldMissing(port.key, typed) || typed == kept) continue;
        QString message = WManageConfigurationTexts::SayPortNotSavedMessage().arg(port.name, typed);
        if (!kept.isEmpty()) message += u' ' + WManageConfigurationTexts::SayPortKeptMessage().arg(port.name, kept);
        WGenericOneButtonDialogue::instance()->ShowMe(m_window, WManageConfigurationTexts::SayPortNotSavedHeadline(),
                                                      message, Say1::Okay());
        // With no stored port there is nothing to show instead: the rejected text stays in the
        // field and the marks are left alone. With 995 stored, the message names both values, the
        // field returns to 995 and both marks are judged again.
        if (kept.isEmpty()) continue;
        // The field shows what is stored again (its change handler stores the same value),
        // and its indicator's entries judge that, also while its page is not shown.
        port.field->setText(kept);
        const bool warning = MailServerRules::ConnectionWarning(port.method->currentIndex(), kept);
        // The method and the port get the same verdict, as a mismatch between them concerns both.
        missing.insert(RequiredSettings::EntryName('1', port.methodKey), warning);
        missing.insert(RequiredSettings::EntryName('1', port.key), warning);
    }
}

// An option changed and then changed back is no difference, so BBSave goes off again without a
// save.
bool PreferencesForm::DiffersFromStored() const { return !MyIdentity::StoredAlike(App().ConfigDetails, m_stored); }

namespace {
bool RefusedAsRunning(QWidget* window, const std::function<bool()>& running) {
    // The hook is tested before it is called, as calling an empty std::function throws. An unset
    // hook therefore refuses nothing and shows no dialogue.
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
