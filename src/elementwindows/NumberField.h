#pragma once
// The number fields of the element windows and layout dialogs: a text field with a
// plus and a minus button. A rule says how far the buttons go and what a field that
// was emptied becomes; the field refuses every text that is not a number within its
// bound, whether it would come from a typed key (judged on the text the key gives at
// the caret or over the selection) or from pasting. A field with an automatic state
// shows the localized "Auto" below its first step and gives the stored word "Auto".
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

class BevelButton;
class TextField;

struct NumberRule {
    int minimum = 1;        // the minus button stops here (and at the automatic state)
    int maximum = 0;        // the highest number a field takes; 0: none
    int step = 1;           // what plus and minus add and take
    QString empty;          // what an emptied field becomes (ignored with automatic)
    bool automatic = false; // below the first step (and when emptied) the field reads "Auto"
    QString autoText;       // the shown word of the automatic state (the window's localized one)

    // The stored word of the automatic state, whatever the interface language.
    static QString AutoWord() { return QStringLiteral("Auto"); }
    // Whether a text (shown, or stored in any letter case) is the automatic state.
    bool IsAuto(const QString& text) const;

    // The field's number: its leading whole number, 0 when it has none.
    static qint64 Number(const QString& text);
    // Whether the field may hold the text.
    bool Accepts(const QString& text) const;
    // What a text becomes when the field is left with it: the refill of an empty text
    // (and, with automatic, of one that reads as 0 or less); other texts unchanged.
    QString Refilled(const QString& text) const;
    // The text after the plus or the minus button (unchanged where the rule stops).
    QString Plus(const QString& text) const;
    QString Minus(const QString& text) const;
};

namespace NumberRules {
// The rules of the layout fields.
NumberRule Width();          // 1 to 100 percent, emptied: "100"
NumberRule Height(const QString& autoText);  // pixels in steps of 10, automatic below 10
NumberRule Space();          // from 1, no upper bound, emptied: "1"
NumberRule Thickness();      // 1 to 10, emptied: "1"
NumberRule Radius();         // 0 to 360, emptied: "0"
NumberRule Border();         // 0 to 10, emptied: "0"
NumberRule Columns();        // 1 to 10 columns, emptied: "1"
NumberRule ColumnGap();      // from 0, no upper bound, emptied: "0"
NumberRule RuleWidth();      // 1 to 20, emptied: "1"
}  // namespace NumberRules

// Binds a rule to a field and its two buttons. Changed runs after every change of the
// field's value by the user (typing, pasting, the buttons), never for SetValue and
// never when a key or button left the value as it was.
class NumberField : public QObject {
    Q_OBJECT
public:
    NumberField(TextField* field, BevelButton* plus, BevelButton* minus, NumberRule rule,
                std::function<void()> changed);

    TextField* Field() const { return m_field; }
    const NumberRule& Rule() const { return m_rule; }
    // Shows a stored value (a number, a text of digits, or "Auto" in any letter case).
    void SetValue(const QVariant& value);
    // The value to store: the field's text, the word "Auto" for the automatic state.
    QString Value() const;
    // Enables or disables the field and its buttons.
    void SetEnabled(bool enabled);

    void Plus();
    void Minus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Edited(const QString& text);
    void Show(const QString& text);

    TextField* m_field;
    BevelButton* m_plus;
    BevelButton* m_minus;
    NumberRule m_rule;
    std::function<void()> m_changed;
    QString m_accepted;  // the last text the field held by the rule
};
