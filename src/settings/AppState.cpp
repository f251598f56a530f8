/*
 * Builds the one shared AppState on first use and lists its seven data-file connections.
 */
#include "settings/AppState.h"

AppState& AppState::instance() {
    static AppState state;
    return state;
}

QList<Database*> AppState::AllDatabases() {
    return {&DBMailingLanguages, &DBMailArchive, &DBMailingLists, &DBMailingTemplates,
            &DBUserProfiles, &DBScheduler, &DBSecurity};
}
