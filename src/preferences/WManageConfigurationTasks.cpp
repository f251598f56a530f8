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

namespace {
// The rows of the menu; separators count as rows.
enum TaskRow { Reload = 0, FactoryReset = 1, Print = 3, SaveSheet = 4, Export = 6, Import = 7 };
}  // namespace

void WManageConfiguration::BBTasks_Open(BevelButton* control) {
    QMenu* menu = control->menu();
    if (!menu) return;
    menu->clear();
    menu->addAction(SayConfiguration::BBTasksMenu1());
    menu->addAction(SayConfiguration::BBTasksMenu2());
    menu->addSeparator();
    menu->addAction(SayConfiguration::BBTasksMenu3());
    menu->addAction(SayConfiguration::BBTasksMenu4());
    menu->addSeparator();
    menu->addAction(SayConfiguration::BBTasksMenu5());
    menu->addAction(SayConfiguration::BBTasksMenu6());
}

void WManageConfiguration::BBTasks_Action(BevelButton* control, QAction* item) {
    const int row = (control->menu() && item) ? int(control->menu()->actions().indexOf(item)) : -1;
    switch (row) {
    case Print:
        // The sheet shows the stored settings; the print is made from the hidden area.
        m_frame.TAPrintConfigHelper->setPlainText(SettingsExchange::ConfigurationSheetText());
        PrintConfigurationSheet(this, m_frame.TAPrintConfigHelper->toPlainText());
        return;
    case SaveSheet: SaveConfigurationSheet(this); return;
    case Export: ExportConfiguration(this); return;
    case Reload:
    case FactoryReset:
    case Import: break;
    default: return;  // a separator, or no row chosen
    }

    // The settings are replaced under every task that reads them.
    if (m_form.FilesBusyRefused()) return;
    if (!WGenericTwoButtonDialogue::Confirm(this, SayConfiguration::ConfirmationQuestion(),
                                            SayConfiguration::ResetWarningMessage(), Say1::Proceed(), Say1::Cancel()))
        return;
    if (m_form.FilesBusyRefused()) return;
    // A reload or reset that fails has logged and shown the store's error and left the
    // settings in memory as they were: no success note, and this window stays.
    bool done = false;
    if (row == Reload) done = MyIdentity::ConfigLoad();
    else if (row == FactoryReset) done = MyIdentity::ConfigReset();
    else done = ImportConfiguration(this);
    if (!done) return;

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
