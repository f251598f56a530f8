#pragma once
// The import and export of profiles: a headless engine whose ImportStep() and
// ExportStep() the threads "ThreadDataImport" and "ThreadDataExport" call between
// events (a few lines a step).
#include "settings/AppState.h"

#include <QObject>
#include <QString>

class DataExchange : public QObject {
    Q_OBJECT
public:
    explicit DataExchange(QObject* parent = nullptr);

    SharedDictionary Communication;  // ThreadDataExchangeCommunication
    SharedDictionary FoundData;      // ThreadDataExchangeCommunicationFoundData
    QString File;                    // the file the import reads / the export writes

    // One step of the import or the export; true while more steps follow.
    bool ImportStep();
    bool ExportStep();
};
