#pragma once
// The main window's own texts (key "WMain." and the name). The public ones are shown
// by other windows too (page names, record-count words, "all" entries); the others
// only by the main window. Add further texts to the protected list.
#include "platform/Localized.h"

// clang-format off
#define ONDR_WMAIN_PUBLIC_TEXTS \
    ONDR_SAY_MEMBER(WMain, SayTab1, "Start") \
    ONDR_SAY_MEMBER(WMain, SayTab2, "Mailings") \
    ONDR_SAY_MEMBER(WMain, SayTab3, "User Profiles") \
    ONDR_SAY_MEMBER(WMain, SayTab4, "Mailing Lists") \
    ONDR_SAY_MEMBER(WMain, SayTab5, "Mailing Archive") \
    ONDR_SAY_MEMBER(WMain, SayTab6, "Languages") \
    ONDR_SAY_MEMBER(WMain, SayTab7, "Templates") \
    ONDR_SAY_MEMBER(WMain, SayTab8, "Scheduler") \
    ONDR_SAY_MEMBER(WMain, SayTab9, "Data Exchange") \
    ONDR_SAY_MEMBER(WMain, SayTab9PMExportListEntry1, "All lists") \
    ONDR_SAY_MEMBER(WMain, SayTab9PMExportLanguageEntry1, "All languages") \
    ONDR_SAY_MEMBER(WMain, SayTab3STDBContentsSingleRecord, "record in database.") \
    ONDR_SAY_MEMBER(WMain, SayTab3STDBContentsMultipleRecords, "records in database.")

#define ONDR_WMAIN_PROTECTED_TEXTS \
    ONDR_SAY_MEMBER(WMain, SayTitle, "Ondrelo") \
    ONDR_SAY_MEMBER(WMain, SayTab9PMImportTaskEntry1, "Smart detection of e-mail addresses") \
    ONDR_SAY_MEMBER(WMain, SayTab9PMImportTaskEntry2, "Set of records - tab/CRLF scheme (add new profiles only)") \
    ONDR_SAY_MEMBER(WMain, SayTab9PMImportTaskEntry3, "Set of records - tab/CRLF scheme (+ update: mailing list)") \
    ONDR_SAY_MEMBER(WMain, SayTab9PMImportTaskEntry4, "Set of records - tab/CRLF scheme (+ update: all fields)") \
    ONDR_SAY_MEMBER(WMain, SayTab9PMExportStatusEntry1, "Any status") \
    ONDR_SAY_MEMBER(WMain, SayTab9PMExportStatusEntry2, "Active profiles") \
    ONDR_SAY_MEMBER(WMain, SayTab9PMExportStatusEntry3, "Disabled profiles") \
    ONDR_SAY_MEMBER(WMain, SayTab9PMExportStatusEntry4, "Blocked profiles") \
    ONDR_SAY_MEMBER(WMain, SayTab1LHeadline1, "System Status && Statistics") \
    ONDR_SAY_MEMBER(WMain, SayTab1BBRemoteListManagement, "Start self-service remote user management...") \
    ONDR_SAY_MEMBER(WMain, SayTab2STMailingList, "Target mailing list") \
    ONDR_SAY_MEMBER(WMain, SayTab2BBMailingSend, "Send mailing !") \
    ONDR_SAY_MEMBER(WMain, SayTab2BBMailingReset, "Reset form") \
    ONDR_SAY_MEMBER(WMain, SayTab3BBAddRecord, "Add profile...") \
    ONDR_SAY_MEMBER(WMain, SayTab3BBDeleteRecords, "Delete profile(s)") \
    ONDR_SAY_MEMBER(WMain, SayTab3BBFilterResults, "Search") \
    ONDR_SAY_MEMBER(WMain, SayTab3BBFilterReset, "Show all") \
    ONDR_SAY_MEMBER(WMain, SayTab3BBUpdateRecord, "Save") \
    ONDR_SAY_MEMBER(WMain, SayTab3BBTasks, "More tasks...") \
    ONDR_SAY_MEMBER(WMain, SayTab4BBAddRecord, "Add list...") \
    ONDR_SAY_MEMBER(WMain, SayTab4BBDeleteRecord, "Delete list") \
    ONDR_SAY_MEMBER(WMain, SayTab5BBDeleteRecords, "Delete mailing(s)") \
    ONDR_SAY_MEMBER(WMain, SayTab6BBAddRecord, "Add language...") \
    ONDR_SAY_MEMBER(WMain, SayTab6BBDeleteRecord, "Delete language") \
    ONDR_SAY_MEMBER(WMain, SayTab7BBAddRecord, "Add template...") \
    ONDR_SAY_MEMBER(WMain, SayTab7BBDeleteRecord, "Delete template") \
    ONDR_SAY_MEMBER(WMain, SayTab8BBAddRecord, "Add mailing...") \
    ONDR_SAY_MEMBER(WMain, SayTab8BBDeleteRecord, "Delete entry") \
    ONDR_SAY_MEMBER(WMain, SayTab9STImport, "Import user profiles from external text-based sources") \
    ONDR_SAY_MEMBER(WMain, SayTab9STImportList, "1. Select target list...") \
    ONDR_SAY_MEMBER(WMain, SayTab9STImportLanguage, "2. Select language...") \
    ONDR_SAY_MEMBER(WMain, SayTab9STImportTask, "3. Select task...") \
    ONDR_SAY_MEMBER(WMain, SayTab9CBImportTestRun, "Import test run (results will be shown in a new window; no changes to the databases are made)") \
    ONDR_SAY_MEMBER(WMain, SayTab9BBImportStart, "Start import...") \
    ONDR_SAY_MEMBER(WMain, SayTab9STExport, "Export user profiles for being used in other applications") \
    ONDR_SAY_MEMBER(WMain, SayTab9STExportList, "1. Select source list...") \
    ONDR_SAY_MEMBER(WMain, SayTab9STExportLanguage, "2. Filter by language...") \
    ONDR_SAY_MEMBER(WMain, SayTab9STExportStatus, "3. Filter by status...") \
    ONDR_SAY_MEMBER(WMain, SayTab9STExportFormat, "4. Select data format...") \
    ONDR_SAY_MEMBER(WMain, SayTab9BBExportStart, "Start export...") \
    ONDR_SAY_MEMBER(WMain, SayTab6STRecordErrorNoProfileFound, "\"No matching profile found\" error message") \
    ONDR_SAY_MEMBER(WMain, SayTab6STRecordErrorProfileAccessDisabled, "\"Profile access denied\" error message") \
    ONDR_SAY_MEMBER(WMain, SayTab6STRecordErrorNoMatchingMailingList, "\"No matching mailing list found\" error message") \
    ONDR_SAY_MEMBER(WMain, SayTab6STRecordErrorIllogicalAction, "\"Illogical action\" error message") \
    ONDR_SAY_MEMBER(WMain, SayInfoTextEditField, "Open element's context menu for options.") \
    ONDR_SAY_MEMBER(WMain, SayInfoAttachmentsShort, "Use buttons or drag && drop files.") \
    ONDR_SAY_MEMBER(WMain, SayInfoAttachmentsLong, "Use buttons to add or delete files, drag && drop supported.") \
    ONDR_SAY_MEMBER(WMain, SayInfoRecordListBox, "Click to select, context menu for tasks, DEL key to remove an entry.") \
    ONDR_SAY_MEMBER(WMain, SayInfoRecordListBoxLastMandatoryEntry, "Click to select, at least one entry is mandatory (cannot be deleted).") \
    ONDR_SAY_MEMBER(WMain, SayInfoUsersListBoxEmpty, "Click the button „Add user...“ to create a new profile.") \
    ONDR_SAY_MEMBER(WMain, SayInfoTemplatesListBoxEmpty, "Click the button „Add template…“ to create a new mailing template.") \
    ONDR_SAY_MEMBER(WMain, SayInfoSchedulerListBoxEmpty, "Click the button „Add mailing…“ to create a new scheduled mailing.") \
    ONDR_SAY_MEMBER(WMain, SayInfoArchiveListBoxEmpty, "This archive will contain all processed mailings.") \
    ONDR_SAY_MEMBER(WMain, SayInfoRecordListBoxArchive, "(Double-)Click to select, context menu for tasks, DEL key to remove an entry.") \
    ONDR_SAY_MEMBER(WMain, SayTab3LBRecords0, "State") \
    ONDR_SAY_MEMBER(WMain, SayTab3LBRecords2, "Name") \
    ONDR_SAY_MEMBER(WMain, SayTab3LBRecords3, "Last Update Date") \
    ONDR_SAY_MEMBER(WMain, SayTab3LBRecords4, "Subscribed Lists") \
    ONDR_SAY_MEMBER(WMain, SayTab4LBRecords0, "No.") \
    ONDR_SAY_MEMBER(WMain, SayTab4LBRecords1, "Label") \
    ONDR_SAY_MEMBER(WMain, SayTab4LBRecords2, "Short Description") \
    ONDR_SAY_MEMBER(WMain, SayTab5LBRecords0, "No. (Status)") \
    ONDR_SAY_MEMBER(WMain, SayTab5LBRecords1, "Mailing date") \
    ONDR_SAY_MEMBER(WMain, SayTab5LBRecords2, "Target list & language") \
    ONDR_SAY_MEMBER(WMain, SayTab5LBRecords3, "Subject") \
    ONDR_SAY_MEMBER(WMain, SayTab5LBRecords4, "Att.") \
    ONDR_SAY_MEMBER(WMain, SayTab7LBRecords1, "Label") \
    ONDR_SAY_MEMBER(WMain, SayTab7LBRecords2, "Default subject line") \
    ONDR_SAY_MEMBER(WMain, SayTab7LBRecords3, "Att.") \
    ONDR_SAY_MEMBER(WMain, SayTab8LBRecords0, "Scheduled date of delivery") \
    ONDR_SAY_MEMBER(WMain, SayTab3BBTasksMenu1, "Manage mailing list subscriptions...") \
    ONDR_SAY_MEMBER(WMain, SayTab3BBTasksMenu2, "Change language settings...") \
    ONDR_SAY_MEMBER(WMain, SayTab3BBTasksMenu3, "Change profile status...") \
    ONDR_SAY_MEMBER(WMain, SayTab3BBTasksMenu4, "Subscribe to mailing lists with status \"opt-in\"") \
    ONDR_SAY_MEMBER(WMain, SayTab3BBTasksMenu5, "Remove mailing lists with status \"opt-in\"") \
    ONDR_SAY_MEMBER(WMain, SayTab3BBTasksMenu6, "Reset profile quality indicator to 100°") \
    ONDR_SAY_MEMBER(WMain, SayTab3BBTasksMenu7, "Self-service: Send profile data mail to user") \
    ONDR_SAY_MEMBER(WMain, SayTab3BBTasksMenu8, "Self-service: Send welcome mail for each list to user") \
    ONDR_SAY_MEMBER(WMain, SayTab4BBTasksMenu1, "Merge list with another one...") \
    ONDR_SAY_MEMBER(WMain, SayTab4BBTasksMenu2, "Create a duplicate list...") \
    ONDR_SAY_MEMBER(WMain, SayTab4BBTasksMenu3, "Send invitations to join this list...") \
    ONDR_SAY_MEMBER(WMain, SayTab4BBTasksMenu4, "Add list subscriptions to all profiles...") \
    ONDR_SAY_MEMBER(WMain, SayTab4BBTasksMenu5, "Remove all list subscriptions...") \
    ONDR_SAY_MEMBER(WMain, SayTab5BBTasksMenu1, "Print mailing...") \
    ONDR_SAY_MEMBER(WMain, SayTab5BBTasksMenu2, "Save as template") \
    ONDR_SAY_MEMBER(WMain, SayTab5BBTasksMenu3, "Show attachments...") \
    ONDR_SAY_MEMBER(WMain, SayTab5BBTasksMenu4, "Show delivery report...") \
    ONDR_SAY_MEMBER(WMain, SayTab5BBTasksMenu5, "Load as new mailing...") \
    ONDR_SAY_MEMBER(WMain, SayTab5BBTasksMenu6, "Resume delivery") \
    ONDR_SAY_MEMBER(WMain, SayTab6BBTasksMenu1, "Mark language as being used as default language") \
    ONDR_SAY_MEMBER(WMain, SayTab7BBTasksMenu1, "Print template...") \
    ONDR_SAY_MEMBER(WMain, SayTab7BBTasksMenu2, "Save attachments...") \
    ONDR_SAY_MEMBER(WMain, SayTab8BBTasksMenu1, "Print mailing...") \
    ONDR_SAY_MEMBER(WMain, SayTab8BBTasksMenu2, "Save as template") \
    ONDR_SAY_MEMBER(WMain, SayTab8BBTasksMenu3, "Save attachments...") \
    ONDR_SAY_MEMBER(WMain, SayTab3BBFilterPredefinedMenu1, "Profiles added during the last 30 days") \
    ONDR_SAY_MEMBER(WMain, SayTab3BBFilterPredefinedMenu2, "Profiles with pending opt-in authentication requests") \
    ONDR_SAY_MEMBER(WMain, SayTab3BBFilterPredefinedMenu3, "Profiles with pending opt-out authentication requests") \
    ONDR_SAY_MEMBER(WMain, SayTab3BBFilterPredefinedMenu4, "Profiles without subscriptions") \
    ONDR_SAY_MEMBER(WMain, SayTab3BBFilterPredefinedMenu5, "Disabled or blocked profiles")
// clang-format on
