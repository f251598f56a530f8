#pragma once
// Texts of the settings export, import and configuration sheet.
#include "platform/Localized.h"

namespace SayConfiguration {
ONDR_SAY(SayConfiguration, BBTasksMenu4, "Save configuration sheet as text file...")
ONDR_SAY(SayConfiguration, BBTasksMenu5, "Export configuration (save AppSettings.db)...")
ONDR_SAY(SayConfiguration, BBTasksMenu6, "Import configuration (load AppSettings.db)...")
ONDR_SAY(SayConfiguration, ImportConfigErrorHeadline, "Authenticity check failed !")
ONDR_SAY(SayConfiguration, ImportConfigErrorMessage,
         "Cannot import the \"app settings\" database, because it appears being broken or invalid.")
ONDR_SAY(SayConfiguration, HeadlineConfigurationOverview, "Overview about the current configuration...")
// Texts of this program's own for outcomes the notes above do not cover.
ONDR_SAY(SayConfiguration, ImportConfigSameFileMessage,
         "The chosen file is the settings database in use. Nothing has been imported.")
ONDR_SAY(SayConfiguration, ConfigFileErrorHeadline, "The file could not be written !")
ONDR_SAY(SayConfiguration, ConfigFileErrorMessage,
         "Nothing has been changed. Please check the chosen location and try again.")
}  // namespace SayConfiguration
