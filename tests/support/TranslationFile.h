#pragma once
// Reads the entries of a translation source file (.ts) for the tests that check the
// translations against the program's texts.
#include <QString>
#include <vector>

struct TranslationEntry {
    QString context;      // the text's owner
    QString source;       // the English default
    QString comment;      // the text's name
    QString translation;
};

// Every message of the file in order; error is set when the file cannot be read.
std::vector<TranslationEntry> ReadTranslationFile(const QString& path, QString* error);
