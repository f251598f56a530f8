// The More-tasks menu: reload, factory reset and import replace the settings in memory
// after a confirmation and then replace this window by a fresh one that shows them;
// the configuration sheet (printed or saved) and the export run at once.
#include "preferences/WManageConfiguration.h"

#include "settings/Settings.h"

#include "dialogs/WGenericDialogues.h"
#include "preferencerules/OptionValues.h"
#include "preferences/ConfigurationSheet.h"
#include "preferences/PreferencesHooks.h"
#include "storage/MyIdentity.h"
#include "storage/SettingsExchange.h"
#include "texts/Say1.h"
#include "texts/SayConfiguration.h"

#include <QMenu>

QList<WManageConfiguration::TaskRow> WManageConfiguration::TaskRows() {
    using W = WManageConfiguration;
    return {{Task::Reload, SayConfiguration::BBTasksMenu1(), &W::ReloadSettings},
            {Task::FactoryReset, SayConfiguration::BBTasksMenu2(), &W::ResetSettings},
            TaskRow::Separator(),
            {Task::PrintSheet, SayConfiguration::BBTasksMenu3(), &W::PrintSheet},
            {Task::SaveSheet, SayConfiguration::BBTasksMenu4(), &W::SaveSheet},
            TaskRow::Separator(),
            {Task::Export, SayConfiguration::BBTasksMenu5(), &W::ExportSettings},
            {Task::Import, SayConfiguration::BBTasksMenu6(), &W::ImportSettings}};
}

void WManageConfiguration::BBTasks_Open(BevelButton* control) { TaskMenus::Fill(control, TaskRows()); }

void WManageConfiguration::BBTasks_Action(BevelButton* /*control*/, QAction* item) {
    TaskMenus::RunChosen(this, TaskRows(), item);
}

void WManageConfiguration::PrintSheet() {
    // The sheet shows the stored settings; the print is made from the hidden area.
    m_frame.TAPrintConfigHelper->setPlainText(SettingsExchange::ConfigurationSheetText());
    PrintConfigurationSheet(this, m_frame.TAPrintConfigHelper->toPlainText());
}

void WManageConfiguration::SaveSheet() { SaveConfigurationSheet(this); }
void WManageConfiguration::ExportSettings() { ExportConfiguration(this); }
void WManageConfiguration::ReloadSettings() { ReplaceSettings([] { return MyIdentity::ConfigLoad(); }); }
void WManageConfiguration::ResetSettings() { ReplaceSettings([] { return MyIdentity::ConfigReset(); }); }
void WManageConfiguration::ImportSettings() { ReplaceSettings([this] { return ImportConfiguration(this); }); }

void WManageConfiguration::ReplaceSettings(const std::function<bool()>& replace) {
    // The settings are replaced under every task that reads them.
    if (m_form.FilesBusyRefused()) return;
    if (!WGenericTwoButtonDialogue::Confirm(this, SayConfiguration::ConfirmationQuestion(),
                                            SayConfiguration::ResetWarningMessage(), Say1::Proceed(), Say1::Cancel()))
        return;
    if (m_form.FilesBusyRefused()) return;
    // A reload or reset that fails has logged and shown the store's error and left the
    // settings in memory as they were: no success note, and this window stays.
    if (!replace()) return;

    // The start page's manual run follows the switch now in force.
    if (PreferencesHooks::EnableRemoteListManagement)
        PreferencesHooks::EnableRemoteListManagement(
            Settings::Flag(SettingKey::SelfServiceStatus));
    WGenericOneButtonDialogue::instance()->ShowMe(this, SayConfiguration::ConfigurationLoadedHeadline(),
                                                  SayConfiguration::ConfigurationLoadedMessage(), Say1::Okay());
    FlagCloseWindowImmediately = true;
    close();
    ShowWindow();
}
