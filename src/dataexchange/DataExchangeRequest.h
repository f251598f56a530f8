#pragma once
// What the data exchange page hands the import and the export: its choices as values.
// The page reads them from the rows the user chose when a task begins, so changes on
// the page afterwards do not reach the running task, and neither engine ever sees a
// caption of the page.
#include <QString>

#include <optional>

// The four ways of the import.
enum class ImportTask {
    SmartDetection,   // every address found anywhere in the file, nothing else
    AddNewProfiles,   // record lines; only addresses not stored yet become profiles
    UpdateList,       // record lines; stored profiles also get the chosen list
    UpdateAllFields,  // record lines; stored profiles also get the fields of their line
};

// Whether the task reads lines of the record scheme (tab-separated, one profile a line).
constexpr bool ReadsRecords(ImportTask task) { return task != ImportTask::SmartDetection; }
// Whether the task changes profiles that are stored already.
constexpr bool UpdatesStored(ImportTask task) {
    return task == ImportTask::UpdateList || task == ImportTask::UpdateAllFields;
}

struct ImportRequest {
    ImportTask task = ImportTask::SmartDetection;
    std::optional<QString> list;  // the list every profile subscribes to; none: no subscription
    QString language;             // the language of new profiles
    bool testRun = false;         // nothing is written; the found entries are handed over
};

// The three layouts of an export file.
enum class ExportLayout { TabCrlf, Crlf2Crlf, Xml };

// Which profile status the export takes.
enum class ExportProfileStatus { Any, Active, Disabled, Blocked };

struct ExportRequest {
    std::optional<QString> list;      // none: the profiles of every list
    std::optional<QString> language;  // none: every language
    ExportProfileStatus status = ExportProfileStatus::Any;
    ExportLayout layout = ExportLayout::TabCrlf;
};
