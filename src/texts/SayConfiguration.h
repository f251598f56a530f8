/*
 * Supplies the captions, questions and messages of the preferences window, with one ONDR_SAY line
 * for each text: a context, a name and the English wording. No text here holds a digit slot or a
 * value marker, so none depends on a caller filling something in. A message often goes with a
 * headline of the same stem, such as SaveChangesHeadline and SaveChangesMessage, and the wording
 * of the two should be kept in step.
 */
#pragma once
// Texts of the preferences window's module: its title, frame and Global Preferences
// page, its questions, and the settings export, import and configuration sheet.
#include "platform/Localized.h"

namespace SayConfiguration {
// The first argument repeats the enclosing namespace on every line, so a text that moves to
// another namespace has to change it too. Wording spread over several source lines is still one
// string: adjacent literals join with nothing between them, which is why a part such as "anything
// is " ends in a blank. The \r in the newsletter text is a carriage return within the string, and
// \" stands for a plain quotation mark. The „✘“ symbol is not ASCII, so the file's encoding must
// be preserved when it is edited.
ONDR_SAY(SayConfiguration, GeneralSoftwareConfiguration, "My Preferences")
ONDR_SAY(SayConfiguration, Tab0, "Global Preferences")
ONDR_SAY(SayConfiguration, SaveSettings, "Save preferences")
ONDR_SAY(SayConfiguration, Tasks, "More tasks...")
ONDR_SAY(SayConfiguration, LTab0Section1, "Software Update")
ONDR_SAY(SayConfiguration, CBUpdateAutoSearch, "Search automatically for software updates")
ONDR_SAY(SayConfiguration, BBNewsletter, "Visit website...")
ONDR_SAY(SayConfiguration, LNewsletterMessage,
         "Stay current with news about Velmora - subscribe to our newsletter !\rPlease visit our website for details.")
ONDR_SAY(SayConfiguration, LTab0Section2, "Other System Settings")
ONDR_SAY(SayConfiguration, CBReliableWANCheck, "Reliable WAN connectivity check")
ONDR_SAY(SayConfiguration, BBTasksMenu1, "Restore the current settings from the database...")
ONDR_SAY(SayConfiguration, BBTasksMenu2, "Reset to factory default settings...")
ONDR_SAY(SayConfiguration, BBTasksMenu3, "Print configuration sheet...")
ONDR_SAY(SayConfiguration, BBTasksMenu4, "Save configuration sheet as text file...")
ONDR_SAY(SayConfiguration, BBTasksMenu5, "Export configuration (save AppSettings.db)...")
ONDR_SAY(SayConfiguration, BBTasksMenu6, "Import configuration (load AppSettings.db)...")
ONDR_SAY(SayConfiguration, ImportConfigErrorHeadline, "Authenticity check failed !")
ONDR_SAY(SayConfiguration, ImportConfigErrorMessage,
         "Cannot import the \"app settings\" database, because it appears being broken or invalid.")
ONDR_SAY(SayConfiguration, ConfirmationQuestion, "Are you sure ?")
ONDR_SAY(SayConfiguration, ResetWarningMessage,
         "The current software configuration will become overwritten. Please note that this action cannot be undone.")
ONDR_SAY(SayConfiguration, ConfigurationLoadedHeadline, "Task completed...")
ONDR_SAY(SayConfiguration, ConfigurationLoadedMessage,
         "The settings have been successfully loaded into memory and are now active. Please ensure that anything is "
         "correct.")
ONDR_SAY(SayConfiguration, RequiredFieldsMissingHeadline, "The configuration is incomplete !")
ONDR_SAY(SayConfiguration, RequiredFieldsMissingMessage,
         "Please complete the configuration; required elements are either highlighted by red indicators or marked "
         "with a „✘“ symbol.")
ONDR_SAY(SayConfiguration, ReturnToSettings, "Go back to the preferences...")
ONDR_SAY(SayConfiguration, SaveChangesHeadline, "Do you want to save your changes ?")
ONDR_SAY(SayConfiguration, SaveChangesMessage, "Made changes to the configuration have not been saved yet.")
ONDR_SAY(SayConfiguration, HeadlineConfigurationOverview, "Overview about the current configuration...")
// Texts of this program's own for outcomes the notes above do not cover.
ONDR_SAY(SayConfiguration, ImportConfigSameFileMessage,
         "The chosen file is the settings database in use. Nothing has been imported.")
ONDR_SAY(SayConfiguration, ConfigFileErrorHeadline, "The file could not be written !")
ONDR_SAY(SayConfiguration, ConfigFileErrorMessage,
         "Nothing has been changed. Please check the chosen location and try again.")
}  // namespace SayConfiguration
