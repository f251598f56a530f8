/*
 * Steps the number in a text field by its two buttons and filters the keys pressed in it. The
 * field's text is the only store of the value: each click parses it, calculates and writes the new
 * text back if it differs. The object is a child of the field and is deleted with it.
 */
#include "bodyhelpers/NumericField.h"

#include "contenttools/HtmlSnippets.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <cmath>

NumericField::NumericField(QLineEdit* field, QAbstractButton* plus, QAbstractButton* minus, const NumericRule& rule)
    : QObject(field), m_field(field), m_rule(rule) {
    field->installEventFilter(this);
    connect(plus, &QAbstractButton::clicked, this, &NumericField::Plus);
    connect(minus, &QAbstractButton::clicked, this, &NumericField::Minus);
}

QString NumericField::Format(double value) {
    // Below 1e15 a whole double converts exactly and fits the integer type, so 20.0 shows as "20";
    // other values keep up to 15 significant digits, as in "2.5".
    if (value == std::floor(value) && std::fabs(value) < 1e15) return QString::number(static_cast<qlonglong>(value));
    return QString::number(value, 'g', 15);
}

QString NumericField::StepUp(const QString& text, const NumericRule& rule) {
    const double value = HtmlSnippets::LeadingNumber(text);
    if (rule.maximum > 0.0) {
        if (value >= rule.maximum) return text;  // the bound stops the button
        // The last step is cut short: with step 10 and maximum 100, 95 becomes 100, not 105.
        return Format(std::min(value + rule.step, rule.maximum));
    }
    return Format(value + rule.step);
}

QString NumericField::StepDown(const QString& text, const NumericRule& rule) {
    const double value = HtmlSnippets::LeadingNumber(text);
    // Strict keeps the result above zero: with step 10, 11 becomes 1 but 10 stays. Not strict lets
    // step 1 take 1 down to 0 and stops there.
    const bool may = rule.strict ? value > rule.step : value >= rule.step;
    return may ? Format(value - rule.step) : text;
}

bool NumericField::KeyPasses(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
        return true;  // moving the focus on or leaving the dialog is not typing
    default:
        break;
    }
    // The edit menu's shortcuts (copy, paste, undo ...) are not typing.
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return true;
    static const QRegularExpression allowed(QStringLiteral("\\d|\\x7F|\\x08"));
    const QString text = event->text();
    // Only text made up wholly of digits gets through, so "5" passes while "-", "e" and the
    // control character of Enter do not. Backspace and Delete were already let through by their
    // key codes.
    return !text.isEmpty() && text.contains(allowed) && !text.contains(QRegularExpression(QStringLiteral("\\D")));
}

void NumericField::Plus() {
    const QString next = StepUp(m_field->text(), m_rule);
    if (next != m_field->text()) m_field->setText(next);
}

void NumericField::Minus() {
    const QString next = StepDown(m_field->text(), m_rule);
    if (next != m_field->text()) m_field->setText(next);
}

bool NumericField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_field) {
        // Returning true swallows the key press before the field sees it.
        if (event->type() == QEvent::KeyPress && !KeyPasses(static_cast<QKeyEvent*>(event))) return true;
        // The refill waits for the release, so that deleting the last digit ends in the refill
        // text and not in an empty field.
        if (event->type() == QEvent::KeyRelease && m_field->text().isEmpty()) m_field->setText(m_rule.refill);
    }
    return QObject::eventFilter(watched, event);
}
