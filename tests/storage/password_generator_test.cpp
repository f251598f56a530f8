// Password suggestions: pools, length, the easy-to-remember pattern and the digit and
// special-character rules, with real secure draws and with scripted ones.
#include "storage/PasswordGenerator.h"

#include <QRegularExpression>
#include <QtTest>

// Makes the struct known to Qt's meta-type system, through which addColumn and QFETCH carry it.
// The macro has to stand at global scope.
Q_DECLARE_METATYPE(PasswordOptions)

using namespace PasswordGenerator;

namespace {
PasswordOptions Options(int length, bool upper, bool lower, bool digits, bool special, bool easy) {
    PasswordOptions o;
    o.length = length;
    o.upperCase = upper;
    o.lowerCase = lower;
    o.digits = digits;
    o.specialCharacters = special;
    o.easyToRemember = easy;
    return o;
}

// Hands out the scripted indexes in turn and records every bound asked for.
struct Script {
    QList<quint32> indexes;
    QList<quint32> bounds;
    // The returned function keeps a pointer to this Script, so the Script must outlive it and must
    // not be moved meanwhile. Once the script runs out it answers 0, the first entry of a pool; a
    // surplus draw therefore goes on quietly and shows up only in the recorded bounds. Indexes are
    // not checked against the bound.
    Draw draw() {
        return [this](quint32 bound) {
            bounds << bound;
            return indexes.isEmpty() ? 0u : indexes.takeFirst();
        };
    }
};

// Compares one character at a time, so the set must hold single-character strings. An empty text
// passes.
bool AllFrom(const QString& text, const QStringList& set) {
    for (const QChar c : text)
        if (!set.contains(QString(c))) return false;
    return true;
}
}  // namespace

class PasswordGeneratorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sets() {
        QCOMPARE(SpecialCharacters().size(), 23);
        // Fixed positions matter because the scripted rows below pick special characters by index,
        // such as 22 for the underscore.
        QCOMPARE(SpecialCharacters().at(2), QStringLiteral("\u00A7"));
        QCOMPARE(SpecialCharacters().at(22), QStringLiteral("_"));
        // 21 consonants in each case; with the 10 digits they give the bound of 52 in the easy
        // rows.
        QCOMPARE(UpperCaseConsonants().size() + LowerCaseConsonants().size(), 42);
    }

    void validation_data() {
        QTest::addColumn<PasswordOptions>("options");
        QTest::addColumn<bool>("valid");
        QTest::newRow("defaults") << PasswordOptions() << true;
        QTest::newRow("no class") << Options(6, false, false, false, false, false) << false;
        // The easy pattern needs vowels and consonants, so it is valid only with at least one
        // letter class.
        QTest::newRow("easy with digits only") << Options(6, false, false, true, false, true) << false;
        QTest::newRow("easy with specials only") << Options(6, false, false, false, true, true) << false;
        QTest::newRow("easy with lower case") << Options(6, false, true, false, false, true) << true;
        QTest::newRow("digits only") << Options(6, false, false, true, false, false) << true;
    }
    void validation() {
        QFETCH(PasswordOptions, options);
        QFETCH(bool, valid);
        QCOMPARE(OptionsValidation(options), valid);
    }

    // Many real (secure) suggestions keep the rules of their options.
    void realSuggestionsKeepTheRules_data() {
        QTest::addColumn<PasswordOptions>("options");
        QTest::newRow("defaults") << PasswordOptions();
        QTest::newRow("not easy") << Options(6, true, true, true, false, false);
        QTest::newRow("all classes, 20") << Options(20, true, true, true, true, false);
        QTest::newRow("specials only") << Options(8, false, false, false, true, false);
        QTest::newRow("digits only") << Options(8, false, false, true, false, false);
        QTest::newRow("length 1 easy") << Options(1, true, true, true, false, true);
        // Nothing is drawn into the result, and the rules must not add a character to an empty
        // password.
        QTest::newRow("length 0") << Options(0, true, true, true, true, true);
    }
    void realSuggestionsKeepTheRules() {
        QFETCH(PasswordOptions, options);
        const QStringList vowels = UpperCaseVowels() + LowerCaseVowels();
        const QStringList letters = UpperCaseVowels() + UpperCaseConsonants() + LowerCaseVowels() + LowerCaseConsonants();
        QSet<QString> seen;
        for (int run = 0; run < 300; ++run) {
            const QString p = CreatePassword(options);
            seen << p;
            QCOMPARE(p.size(), options.length);
            // A single character cannot satisfy several classes at once, so the digit and special
            // rules start at length 2.
            if (options.length > 1 && options.digits) QVERIFY(p.contains(QRegularExpression(u"\\d"_qs)));
            if (options.length > 1 && options.specialCharacters)
                QVERIFY(p.contains(QRegularExpression(u"[^0-9A-Za-z]"_qs)));
            if (!options.upperCase && !options.lowerCase) {
                QStringList allowed;
                if (options.digits) allowed << Digits();
                if (options.specialCharacters) allowed << SpecialCharacters();
                QVERIFY2(AllFrom(p, allowed), qPrintable(p));
            }
            if (options.easyToRemember && options.length > 1) {
                // Odd positions are vowels, except where the digit rule moved one in front.
                const bool shifted = Digits().contains(p.left(1));
                // Unshifted, the vowels are at indexes 0, 2, 4; shifted, at 1, 3, 5, as in
                // "7ABaCu".
                for (int i = shifted ? 1 : 0; i < p.size(); i += 2)
                    QVERIFY2(vowels.contains(p.mid(i, 1)), qPrintable(p));
                for (int i = shifted ? 2 : 1; i < p.size(); i += 2)
                    QVERIFY2(!vowels.contains(p.mid(i, 1)), qPrintable(p));
            }
            // At length 1 the pattern is turned round: the one character comes from the consonants
            // and digits, not from the vowels.
            if (options.easyToRemember && options.length == 1)
                QVERIFY2(!vowels.contains(p) && (letters.contains(p) || Digits().contains(p)), qPrintable(p));
        }
        // Default options draw from 10 x 52 for each pair of places, about 140 million strings at
        // length 6, so repeats within 300 runs are rare.
        if (options.length >= 6) QVERIFY(seen.size() > 250);  // not the same few over and over
    }

    // Scripted draws: which pool each position is drawn from, and the two rules.
    void scriptedDraws_data() {
        QTest::addColumn<PasswordOptions>("options");
        QTest::addColumn<QList<quint32>>("indexes");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QList<quint32>>("bounds");
        // Easy mode, defaults: vowel pool of 10, main pool of 42 consonants + 10 digits.
        QTest::newRow("easy, digit drawn")
            << PasswordOptions() << QList<quint32>{0, 0, 5, 42, 9, 20}
            << QStringLiteral("ABa0uZ") << QList<quint32>{10, 52, 10, 52, 10, 52};
        // The six draws give "ABaCuZ". With no digit in it, a seventh draw from the 10 digits
        // gives 7, which goes in front while the Z drops off.
        QTest::newRow("easy, no digit: one put in front, last dropped")
            << PasswordOptions() << QList<quint32>{0, 0, 5, 1, 9, 20, 7}
            << QStringLiteral("7ABaCu") << QList<quint32>{10, 52, 10, 52, 10, 52, 10};
        // The pool is 26 letters, 10 digits and 23 specials, 59 in all, with vowels ahead of
        // consonants. "AE" has neither class: the digit rule runs first and makes "3A", then the
        // special rule overwrites the last place, giving "3_".
        QTest::newRow("two letters, digits and specials")
            << Options(2, true, false, true, true, false) << QList<quint32>{0, 1, 3, 22}
            << QStringLiteral("3_") << QList<quint32>{59, 59, 10, 23};
        // The draws give "AE0". Overwriting the last place would lose the only digit, so the
        // special takes the place of the E.
        QTest::newRow("only digit last, no special: the special goes before it, the digit stays")
            << Options(3, true, false, true, true, false) << QList<quint32>{0, 1, 26, 0}
            << QStringLiteral("A!0") << QList<quint32>{59, 59, 59, 23};
        // The draws give "0E1". Another digit remains in front, so the last one may be
        // overwritten.
        QTest::newRow("two digits, one last, no special: the last place takes it")
            << Options(3, true, false, true, true, false) << QList<quint32>{26, 1, 27, 0}
            << QStringLiteral("0E!") << QList<quint32>{59, 59, 59, 23};
        // One draw only: neither rule asks for another, although digit and special are both
        // missing.
        QTest::newRow("length 1: no rule")
            << Options(1, true, false, true, true, false) << QList<quint32>{0}
            << QStringLiteral("A") << QList<quint32>{59};
    }
    void scriptedDraws() {
        QFETCH(PasswordOptions, options);
        QFETCH(QList<quint32>, indexes);
        QFETCH(QString, expected);
        QFETCH(QList<quint32>, bounds);
        Script script{indexes, {}};
        QCOMPARE(CreatePassword(options, script.draw()), expected);
        // Comparing the whole list checks the order and size of the pools and also the number of
        // draws. It must follow CreatePassword, which fills the list.
        QCOMPARE(script.bounds, bounds);
    }

    void lengthFromText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        // Empty text counts as 0 and is no error.
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("00") << QStringLiteral("00") << 0;
        // A leading zero is dropped and the text is read as decimal.
        QTest::newRow("07") << QStringLiteral("07") << 7;
        QTest::newRow("99") << QStringLiteral("99") << 99;
    }
    void lengthFromText() {
        QFETCH(QString, text);
        QFETCH(int, length);
        QCOMPARE(LengthFromText(text), length);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(PasswordGeneratorTest)
#include "password_generator_test.moc"
