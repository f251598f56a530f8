/*
 * Carries one task at a time: NewTask() clears the state, SetImport() or SetExport() fills it in,
 * and the first step builds the run that later steps continue until it has no more to do.
 */
#include "dataexchange/DataExchange.h"

#include "dataexchange/ExportRun.h"
#include "dataexchange/ImportRun.h"

DataExchange::DataExchange(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("DataExchange")); }

DataExchange::~DataExchange() = default;

void DataExchange::NewTask() {
    Progress = std::make_shared<DataExchangeProgress>();
    File.clear();
    NoFileChosen = false;
    m_importRequest = {};
    m_exportRequest = {};
    m_import.reset();
    // An export run dropped here first waits for its write or commit still on a worker.
    m_export.reset();
    m_runBegun = false;
}

void DataExchange::SetImport(const QString& file, const ImportRequest& request) {
    File = file;
    m_importRequest = request;
}

void DataExchange::SetExport(const QString& file, const ExportRequest& request) {
    File = file;
    m_exportRequest = request;
}

bool DataExchange::ImportStep() {
    if (!m_import) {
        // Without a NewTask() there is no progress to share: the step ends at once and RunBegun()
        // stays false.
        if (!Progress) return false;
        m_runBegun = true;
        m_import = std::make_unique<ImportRun>(Progress, File, m_importRequest);
    }
    if (m_import->Step()) return true;
    // A run without found records leaves the earlier list in place, as NewTask() does.
    if (m_import->Found()) FoundData = m_import->Found();
    m_import.reset();
    return false;
}

bool DataExchange::ExportStep() {
    if (!m_export) {
        if (!Progress) return false;
        m_runBegun = true;
        m_export = std::make_unique<ExportRun>(Progress, File, m_exportRequest);
    }
    if (m_export->Step()) return true;
    m_export.reset();
    return false;
}
