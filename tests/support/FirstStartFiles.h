#pragma once
// What a first start does in a fresh base folder (a TestHome): the log, the settings, the
// folders and the seven files, made with the built-in key.
#include "settings/AppState.h"
#include "settings/DefaultConfiguration.h"
#include "startup/StartupTasks.h"
#include "storage/MyIdentity.h"
#include "storage/MyLog.h"

inline bool FirstStartFiles() {
    if (!MyLog::Rotate()) return false;
    AppState& app = App();
    app.DataExchange = Dictionary();
    app.ConfigDetails = BuildConfiguration();
    if (!MyIdentity::DatabaseCreate()) return false;
    StartupTasks::PrepareWorkFolders();
    StartupTasks::ChooseDatabaseKey({});
    StartupTasks::CreateMissingDatabases();
    return true;
}
