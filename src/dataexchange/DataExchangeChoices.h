#pragma once
// The fixed entries of the data exchange page's pop-ups. The page fills its menus with
// them and turns the chosen rows into the import's or export's request; the export's
// report names its layout as the menu does.
#include "dataexchange/DataExchangeRequest.h"
#include "platform/Localized.h"

// clang-format off
namespace DataExchangeChoices {
ONDR_SAY(WMain, SayTab9PMExportListEntry1, "All lists")
ONDR_SAY(WMain, SayTab9PMExportLanguageEntry1, "All languages")
ONDR_SAY(WMain, SayTab9PMImportTaskEntry1, "Smart detection of e-mail addresses")
ONDR_SAY(WMain, SayTab9PMImportTaskEntry2, "Set of records - tab/CRLF scheme (add new profiles only)")
ONDR_SAY(WMain, SayTab9PMImportTaskEntry3, "Set of records - tab/CRLF scheme (+ update: mailing list)")
ONDR_SAY(WMain, SayTab9PMImportTaskEntry4, "Set of records - tab/CRLF scheme (+ update: all fields)")
ONDR_SAY(WMain, SayTab9PMExportStatusEntry1, "Any status")
ONDR_SAY(WMain, SayTab9PMExportStatusEntry2, "Active profiles")
ONDR_SAY(WMain, SayTab9PMExportStatusEntry3, "Disabled profiles")
ONDR_SAY(WMain, SayTab9PMExportStatusEntry4, "Blocked profiles")

// The three export layouts; their names are the same in every language.
inline const QString FormatTabCrlf = QStringLiteral("Tab/CRLF");
inline const QString FormatCrlf2Crlf = QStringLiteral("CRLF/2CRLF");
inline const QString FormatXml = QStringLiteral("XML");

inline QString LayoutName(ExportLayout layout) {
    switch (layout) {
    case ExportLayout::Crlf2Crlf: return FormatCrlf2Crlf;
    case ExportLayout::Xml: return FormatXml;
    case ExportLayout::TabCrlf: break;
    }
    return FormatTabCrlf;
}

// The first characters by which a spreadsheet takes a cell for a formula. The line
// layouts of the export put an apostrophe before a value that begins with one (behind
// any apostrophes); the record import removes exactly that one apostrophe again.
inline bool IsFormulaStart(QChar c) { return c == u'=' || c == u'+' || c == u'-' || c == u'@'; }
}  // namespace DataExchangeChoices
// clang-format on
