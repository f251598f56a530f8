#pragma once
// Reads the entries of a translation source file (.ts) for the tests that check the
// translations against the program's texts, and runs the project's text extractor
// (scripts/update_translations.py) for the list of texts the program declares.
#include <QString>
#include <QStringList>
#include <vector>

struct TranslationEntry {
    QString context;      // the text's owner
    QString source;       // the English default
    QString comment;      // the text's name
    QString translation;
    QString type;         // empty (finished), "unfinished", "vanished" or "obsolete"
    QString oldsource;    // the former English of an entry whose English changed
};

// Every message of the file in order; error is set when the file cannot be read.
std::vector<TranslationEntry> ReadTranslationFile(const QString& path, QString* error);

// The outcome of one run of scripts/update_translations.py (with /usr/bin/python3).
struct TranslationScriptRun {
    int exitCode = -1;    // -1: it did not run to its end
    QString output;       // standard output and error, interleaved
};
TranslationScriptRun RunTranslationScript(const QStringList& arguments);

struct DeclaredText {
    QString owner;
    QString name;
    QString english;
    QString where;        // "path:line" of its declaration, relative to the project
};

// Every text the extractor finds in the project folder root (default: this source
// tree); error is set when the extractor fails.
std::vector<DeclaredText> DeclaredTexts(QString* error, const QString& root = QString());
