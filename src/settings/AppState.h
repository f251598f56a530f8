#pragma once
// What the application object owns and every part of the program shares: the
// settings dictionary, the run-time flag dictionary and the seven database
// connections. Lives on the GUI thread from start-up to quit; touched only there.
#include "database/Database.h"

#include <QVariantMap>
#include <memory>

using Dictionary = QVariantMap;

class AppState {
public:
    static AppState& instance();

    Dictionary ConfigDetails;  // every setting, key to value
    Dictionary DataExchange;   // run-time flags: MyInstanceStatus, MyInstance, SecurityLevel, ...

    Database DBUserProfiles;
    Database DBMailingLists;
    Database DBMailingLanguages;
    Database DBMailingTemplates;
    Database DBScheduler;
    Database DBMailArchive;
    Database DBSecurity;
    // The recipient journal of unsettled sends (SendJournal.db, same key): not one of
    // the seven data files; it runs in write-ahead-log mode.
    Database DBSendJournal;

    // The key of the seven data files currently in force (the built-in key or the
    // system password). Never logged or shown.
    QByteArray DatabaseKey;

    // The seven connections in their fixed order of opening.
    QList<Database*> AllDatabases();

private:
    AppState() = default;
};

inline AppState& App() { return AppState::instance(); }
