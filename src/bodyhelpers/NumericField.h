#pragma once
// A number field of the insert dialogs: a one-line field with a plus and a minus
// button beside it. Typed keys are held to digits, Backspace, Delete and the arrow
// keys; a field left empty when a key is released gets its refill text; plus adds the
// step (up to an optional maximum), minus takes it away while the value is greater
// than the step (strict) or at least the step (not strict). Text that arrives without
// a key (pasted, dropped) is kept as it is.
#include <QObject>
#include <QString>

class QAbstractButton;
class QKeyEvent;
class QLineEdit;

struct NumericRule {
    double step = 1.0;
    bool strict = true;
    QString refill = QStringLiteral("1");
    double maximum = 0.0;  // 0: no maximum
};

class NumericField : public QObject {
    Q_OBJECT
public:
    NumericField(QLineEdit* field, QAbstractButton* plus, QAbstractButton* minus, const NumericRule& rule);

    // The field's text after plus or minus (minus: unchanged when it may not step).
    static QString StepUp(const QString& text, const NumericRule& rule);
    static QString StepDown(const QString& text, const NumericRule& rule);
    // Whether a pressed key reaches the field.
    static bool KeyPasses(const QKeyEvent* event);
    // A number as the field shows it: plain digits for a whole number.
    static QString Format(double value);

    void Plus();
    void Minus();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* m_field;
    NumericRule m_rule;
};
