#include "storage/PasswordGenerator.h"

#include <QRandomGenerator>
#include <QRegularExpression>

namespace PasswordGenerator {

namespace {
QStringList Split(const QString& characters) {
    QStringList list;
    for (const QChar c : characters) list << QString(c);
    return list;
}

quint32 SecureDraw(quint32 bound) { return QRandomGenerator::system()->bounded(bound); }
}  // namespace

const QStringList& UpperCaseVowels() {
    static const QStringList set = Split(QStringLiteral("AEIOU"));
    return set;
}

const QStringList& UpperCaseConsonants() {
    static const QStringList set = Split(QStringLiteral("BCDFGHJKLMNPQRSTVWXYZ"));
    return set;
}

const QStringList& LowerCaseVowels() {
    static const QStringList set = Split(QStringLiteral("aeiou"));
    return set;
}

const QStringList& LowerCaseConsonants() {
    static const QStringList set = Split(QStringLiteral("bcdfghjklmnpqrstvwxyz"));
    return set;
}

const QStringList& Digits() {
    static const QStringList set = Split(QStringLiteral("0123456789"));
    return set;
}

const QStringList& SpecialCharacters() {
    // The order is fixed: a drawn index picks a member.
    static const QStringList set = Split(QStringLiteral("!\"\u00A7$%&/()=?+*@#<>,;.:-_"));
    return set;
}

bool OptionsValidation(const PasswordOptions& o) {
    if (!o.upperCase && !o.lowerCase && !o.digits && !o.specialCharacters) return false;
    if (o.easyToRemember && !o.upperCase && !o.lowerCase) return false;
    return true;
}

int LengthFromText(const QString& text) {
    // Leading digits give the value, as a numeric reading of the field does.
    int value = 0;
    for (const QChar c : text.trimmed()) {
        if (!c.isDigit() || c.unicode() > 127) break;
        value = value * 10 + (c.unicode() - '0');
        if (value > 9999) break;
    }
    return value;
}

QString CreatePassword(const PasswordOptions& o, const Draw& drawIn) {
    const Draw draw = drawIn ? drawIn : Draw(SecureDraw);
    const bool easy = o.easyToRemember;

    QStringList pool;
    if (o.upperCase) {
        if (!easy) pool << UpperCaseVowels();
        pool << UpperCaseConsonants();
    }
    if (o.lowerCase) {
        if (!easy) pool << LowerCaseVowels();
        pool << LowerCaseConsonants();
    }
    if (o.digits) pool << Digits();
    if (o.specialCharacters) pool << SpecialCharacters();

    QStringList vowels;
    if (easy) {
        if (o.upperCase) vowels << UpperCaseVowels();
        if (o.lowerCase) vowels << LowerCaseVowels();
    }

    const int length = o.length;
    QString result;
    for (int i = 1; i <= length; ++i) {
        const bool vowelTurn = length > 1 && easy && result.size() % 2 == 0 && !vowels.isEmpty();
        const QStringList& from = vowelTurn ? vowels : pool;
        // Options that fail validation leave nothing to draw from.
        if (from.isEmpty()) return QString();
        result += from.at(int(draw(quint32(from.size()))));
    }

    static const QRegularExpression digit(QStringLiteral("\\d"),
                                          QRegularExpression::InvertedGreedinessOption);
    static const QRegularExpression special(QStringLiteral("[^0-9A-Za-z]{1}"),
                                            QRegularExpression::InvertedGreedinessOption);
    if (length > 1 && o.digits && !result.contains(digit)) {
        result = Digits().at(int(draw(10))) + result.left(result.size() - 1);
    }
    if (length > 1 && o.specialCharacters && !result.contains(special)) {
        // The special character takes the last place, unless that holds the only digit:
        // then the place before it, so that the digit rule still holds.
        int at = result.size() - 1;
        if (o.digits && result.count(digit) == 1 && result.at(at).isDigit()) --at;
        result[at] = SpecialCharacters().at(int(draw(quint32(SpecialCharacters().size())))).at(0);
    }
    return result;
}

}  // namespace PasswordGenerator
