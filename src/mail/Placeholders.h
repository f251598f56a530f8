#pragma once
// The closed vocabulary of placeholder tokens ("<.FirstName>"), the per-recipient
// dictionary of their values, and the two text operations that personalise a
// subject or body: the typographic clean-up and the substitution itself.
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

// The 28 data tokens, in menu order. A fresh list on every call.
QStringList GetDataPlaceholders();
// All 41 tokens (data tokens, then command tokens), one shared list: a token taken from
// here is found by PlaceholderValues without comparing its characters.
const QStringList& VocabularyTokens();
// The 13 command tokens (profile summaries, command links and subjects, command errors).
QStringList GetCommandPlaceholders();

// Token to value for one recipient and one message. Tokens are looked up ignoring
// letter case ("<.firstname>" finds "<.FirstName>"), as the substitution does. The 41
// tokens of the vocabulary have fixed slots (no allocation per lookup); other tokens
// (a caller's own) are kept beside them.
class PlaceholderValues {
public:
    // Sets (or replaces) the value of a token; the first spelling of a token is kept.
    void Set(const QString& token, const QString& value);
    // Appends to the value of a token (creating the entry when missing).
    void Append(const QString& token, const QString& text);
    bool Contains(QStringView token) const { return Find(token) != nullptr; }
    // The value, or an empty text when the token has no entry.
    QString Value(QStringView token) const;
    // The value, or nullptr when the token has no entry.
    const QString* Find(QStringView token) const;
    // Tokens in the order of their first entry.
    QStringList Tokens() const;
    int Count() const { return int(m_order.size()); }
    bool IsEmpty() const { return m_order.isEmpty(); }

    static constexpr int kVocabularySize = 41;
    // Position of a token in the vocabulary (data tokens, then command tokens), ignoring
    // letter case; -1 when it is none of them.
    static int VocabularyIndex(QStringView token);

private:
    QString* Slot(const QString& token, bool create);

    std::array<QString, kVocabularySize> m_vocabulary;
    std::array<bool, kVocabularySize> m_has{};
    QStringList m_otherTokens;
    QStringList m_otherValues;
    QList<int> m_order;  // vocabulary index, or kVocabularySize + index of another token
};

// Where values are put: a header loses CR and LF of every value (so that a value
// cannot start a header of its own); an HTML body gets every value HTML-escaped,
// except the tokens whose values are HTML already ("<.BasicProfileHTML>"). In a body, a
// value after the "?" of a link's address is percent-encoded instead (LinkQueries).
enum class PlaceholderTarget { PlainText, Html, Header };

// Replaces every token that has a value by that value and removes every token whose
// value is empty together with one neighbouring blank (" T " -> " ", " T" -> "",
// "T " -> ""). One pass from left to right: an inserted value is never searched
// again, so a value that looks like a token stays as it is. Tokens without an entry
// stay unchanged.
QString ApplyPlaceholderValues(const QString& text, const PlaceholderValues& values,
                               PlaceholderTarget target = PlaceholderTarget::PlainText);

// Turns typographic single and double quotation marks into ' and " and the horizontal
// ellipsis into "...". No other character is touched.
QString ReplaceTypographicCharacters(const QString& text);

// &, <, >, " and ' as character references.
QString EscapeHtml(const QString& text);
