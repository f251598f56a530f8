#pragma once
// Makes password suggestions for the password tool. Every draw comes from the
// operating system's cryptographically secure source; nothing is seeded by us.
#include <QString>
#include <QStringList>
#include <functional>

struct PasswordOptions {
    int length = 6;
    bool upperCase = true;
    bool lowerCase = true;
    bool digits = true;
    bool specialCharacters = false;
    bool easyToRemember = true;
};

namespace PasswordGenerator {
// Draws an integer from 0 to bound - 1 (bound > 0).
using Draw = std::function<quint32(quint32 bound)>;

// The character sets, in the order in which a drawn index picks their members.
const QStringList& UpperCaseVowels();
const QStringList& UpperCaseConsonants();
const QStringList& LowerCaseVowels();
const QStringList& LowerCaseConsonants();
const QStringList& Digits();
const QStringList& SpecialCharacters();

// Whether the ticked classes allow a suggestion at all.
bool OptionsValidation(const PasswordOptions& options);

// The numeric value of the length field's text ("" and non-numbers count as 0).
int LengthFromText(const QString& text);

// One suggestion of options.length characters. The draw defaults to the system's
// secure generator; tests hand in a scripted one.
QString CreatePassword(const PasswordOptions& options, const Draw& draw = Draw());
}  // namespace PasswordGenerator
