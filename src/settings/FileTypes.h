#pragma once
// The kinds of files the program's dialogs offer. Every dialog takes its filter from
// here; none builds its own. Filters are Qt name filters ("Unicode Text (*.txt *.text)"):
// a type's readable name in the interface language, then its patterns.
#include <QString>
#include <QStringList>

struct FileType {
    QString name;            // the type's registered name ("special/any"), never shown
    QStringList extensions;  // with leading point; empty: any file
    QString (*label)(const QString& language) = nullptr;  // the name a dialog shows, translated
    QString NameFilter() const;  // "Label (*.a *.b)" or "Label (*)"
    bool Accepts(const QString& fileName) const;
};

namespace FileTypes {
const FileType& AnyFile();           // "special/any"
const FileType& HTML();              // ".htm;.html"
const FileType& UnicodeText();       // ".txt;.text"
const FileType& TabDelimitedData();  // ".tsv;.tdd;.csv"
const FileType& InternalDatabase();  // ".db"
const FileType& ProjectFile();       // "Ondrelo - Project", ".project"
const FileType& XmlData();           // ".xml"

// Combined filters of the file-type sets, as dialog filter strings ";;"-joined.
QString AnyFileFilter();   // FileTypesAnyFile
QString HTMLFilter();      // FileTypesHTML
QString TextFilter();      // FileTypesText: Unicode Text, then Tab Delimited Data
// The files of subscriber data. An import's open dialog: first every file of the three
// types at once (so that it opens on all of them), then Unicode Text, Tab Delimited Data
// and XML Data (whose entry says that the import takes the addresses alone), then any
// file. An export's save dialog: Unicode Text, Tab Delimited Data and XML Data with the
// given one first (whose first type gives a name typed without a suffix its suffix).
QString DataExchangeFilter();
QString DataExchangeFilter(const FileType& first);
}  // namespace FileTypes
