/*
 * Puts one completeness mark in front of the preferences caption in the menu and on the button,
 * and tells whether the stored settings pass the same kind of check; neither function changes a
 * setting.
 */
#include "preferences/ConfigurationStatus.h"

#include "settings/Settings.h"

#include "menus/MenuBarMain.h"
#include "preferencerules/RequiredSettings.h"
#include "preferences/PreferencesHooks.h"
#include "preferences/WManageConfiguration.h"
#include "texts/Say1.h"

#include <QAction>
#include <QMenu>

void MarkConfigurationStatus() {
    // Judged on the settings in memory, so edits not yet saved count here, unlike in
    // StoredSettingsReady.
    const QString caption = RequiredSettings::ConfigurationMark(App().ConfigDetails) + Say1::MenuAdminMyPreferences();
    MenuBarMain& bar = MenuBarMain::instance();
    // A menu bar switched off (the sign-in) keeps the item's text.
    QMenu* admin = bar.Menu(QStringLiteral("AdminMenu"));
    if (admin && admin->menuAction()->isEnabled())
        if (QAction* item = bar.Item(QStringLiteral("MIMyPreferences"))) item->setText(caption);
    // The hook may be unset; then only the menu item carries the mark.
    if (PreferencesHooks::SetPreferencesButtonCaption) PreferencesHooks::SetPreferencesButtonCaption(caption);
}

bool StoredSettingsReady() {
    const WManageConfiguration* window = WManageConfiguration::openWindow();
    return !RequiredSettings::AnyMissing(RequiredSettings::Verdicts(window ? window->StoredSettings() : App().ConfigDetails));
}
