#pragma once
// The kinds of files the program's dialogs offer. Every dialog takes its filter from
// here; none builds its own. Filters are Qt name filters ("Unicode Text (*.txt *.text)").
#include <QString>
#include <QStringList>

struct FileType {
    QString name;        // the label a dialog shows
    QStringList extensions;  // with leading point; empty: any file
    QString NameFilter() const;  // "Name (*.a *.b)" or "Name (*)"
    bool Accepts(const QString& fileName) const;
};

namespace FileTypes {
const FileType& AnyFile();           // "special/any"
const FileType& HTML();              // ".htm;.html"
const FileType& UnicodeText();       // ".txt;.text"
const FileType& TabDelimitedData();  // ".tsv;.tdd;.csv"
const FileType& InternalDatabase();  // ".db"
const FileType& ProjectFile();       // "Ondrelo - Project", ".project"

// Combined filters of the file-type sets, as dialog filter strings ";;"-joined.
QString AnyFileFilter();   // FileTypesAnyFile
QString HTMLFilter();      // FileTypesHTML
QString TextFilter();      // FileTypesText: Unicode Text, then Tab Delimited Data
}  // namespace FileTypes
