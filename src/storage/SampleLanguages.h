#pragma once
// The two sample language records ("deutsch" and "english") that a new
// MailingLanguages.db holds, and the settings defaults derived from them.
#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

class Database;

namespace SampleLanguages {
// The text columns of the sample record with the given label, Label first, then
// OptInSubject ... IllogicalActionMessage in table order. Empty for other labels.
QList<QPair<QString, QString>> RecordTexts(const QString& label);

// The sixteen settings defaults of the group LanguageDefaultTexts for the
// interface-language word ("deutsch" or "english"); empty for any other word.
// They equal the record's texts except the opt-in body (no important-note line
// nor the empty line after it; in German no full stop after line 1) and the system
// body (no empty line after "<.CommandErrors>").
QVariantMap LanguageDefaultTexts(const QString& word);

// Inserts both records into a freshly created Languages table. DefaultLanguage is
// "TRUE" for the record whose label equals interfaceWord. Every date column gets
// creationMoment. Returns false (with the engine's error on db) at the first
// failed insert.
bool Insert(Database& db, const QString& creationMoment, const QString& interfaceWord);
}  // namespace SampleLanguages
