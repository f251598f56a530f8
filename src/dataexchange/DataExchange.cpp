#include "dataexchange/DataExchange.h"

// Until the import and export are built, a run ends after its first step.
DataExchange::DataExchange(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("DataExchange")); }

bool DataExchange::ImportStep() { return false; }
bool DataExchange::ExportStep() { return false; }
