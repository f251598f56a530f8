/*
 * Keeps a text field at a whole number within a rule's bound, or at an automatic word, while the
 * user types, pastes or presses plus and minus. NumberRule does the reckoning on plain text and
 * touches no control; NumberField applies it to the widgets. A typed key is judged first by the
 * event filter, what gets through arrives in Edited, and Edited and the buttons both end in Show,
 * which remembers the accepted text and reports a change. SetValue fills the field without a
 * report.
 */
#include "elementwindows/NumberField.h"

#include "htmleditor/PageWidthRules.h"
#include "widgets/Controls.h"

#include <QEvent>
#include <QKeyEvent>
#include <QRegularExpression>

bool NumberRule::IsAuto(const QString& text) const {
    return text.compare(AutoWord(), Qt::CaseInsensitive) == 0 || (!autoText.isEmpty() && text == autoText);
}

qint64 NumberRule::Number(const QString& text) {
    // At most 15 digits are taken, so the conversion cannot overflow a qint64. "12px" gives 12,
    // "px12" gives 0.
    static const QRegularExpression leading(QStringLiteral("^\\s*(\\d{1,15})"));
    const auto match = leading.match(text);
    return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

bool NumberRule::Accepts(const QString& text) const {
    if (text.isEmpty() || (automatic && IsAuto(text))) return true;
    static const QRegularExpression digits(QStringLiteral("^\\d{1,15}$"));
    if (!digits.match(text).hasMatch()) return false;
    // The minimum is not asked here; it bounds the minus button alone. With a maximum of 360,
    // "360" passes and "361" does not.
    return maximum <= 0 || Number(text) <= maximum;
}

QString NumberRule::Refilled(const QString& text) const {
    // The condition covers both the empty text and a number of 0: in a height field, typing "0"
    // turns at once into the automatic word, while "5" stays.
    if (automatic) return text.isEmpty() || (!IsAuto(text) && Number(text) <= 0) ? autoText : text;
    return text.isEmpty() ? empty : text;
}

QString NumberRule::Plus(const QString& text) const {
    // The automatic state counts as 0, so the first plus gives one step: "10" for a height.
    if (automatic && IsAuto(text)) return QString::number(step);
    const qint64 number = Number(text);
    if (maximum > 0 && number >= maximum) return text;
    return QString::number(maximum > 0 ? qMin<qint64>(number + step, maximum) : number + step);
}

QString NumberRule::Minus(const QString& text) const {
    if (automatic) {
        if (IsAuto(text)) return text;
        const qint64 number = Number(text);
        // With a step of 10, "25" becomes "15", but "10" and "5" fall back to the automatic word
        // rather than to 0 or below.
        return number > step ? QString::number(number - step) : autoText;
    }
    const qint64 number = Number(text);
    return number > minimum ? QString::number(qMax<qint64>(number - step, minimum)) : text;
}

namespace NumberRules {
// The values go by position: minimum, maximum, step, refill, automatic, automatic word. The first
// three are all int, so reordering them in NumberRule would still compile and change every rule
// here.
NumberRule Width() { return {1, 100, 1, QStringLiteral("100"), false, {}}; }
NumberRule Height(const QString& autoText) { return {10, 0, 10, {}, true, autoText}; }
NumberRule Space() { return {1, 0, 1, QStringLiteral("1"), false, {}}; }
NumberRule Thickness() { return {1, 10, 1, QStringLiteral("1"), false, {}}; }
NumberRule Radius() { return {0, 360, 1, QStringLiteral("0"), false, {}}; }
NumberRule Border() { return {0, 10, 1, QStringLiteral("0"), false, {}}; }
NumberRule Columns() { return {1, 10, 1, QStringLiteral("1"), false, {}}; }
NumberRule ColumnGap() { return {0, 0, 1, QStringLiteral("0"), false, {}}; }
NumberRule RuleWidth() { return {1, 20, 1, QStringLiteral("1"), false, {}}; }
}  // namespace NumberRules

NumberField::NumberField(TextField* field, BevelButton* plus, BevelButton* minus, NumberRule rule,
                         std::function<void()> changed)
    : QObject(field), m_field(field), m_plus(plus), m_minus(minus), m_rule(std::move(rule)),
      m_changed(std::move(changed)), m_accepted(field->text()) {
    // The text field is also the parent, so this object is deleted with it and m_field does not
    // outlive its widget. The buttons may be null.
    field->installEventFilter(this);
    // textEdited comes from the user's edits and not from setText, so the setText calls in this
    // class do not lead back into Edited.
    connect(field, &QLineEdit::textEdited, this, &NumberField::Edited);
    if (plus) connect(plus, &QPushButton::clicked, this, &NumberField::Plus);
    if (minus) connect(minus, &QPushButton::clicked, this, &NumberField::Minus);
}

void NumberField::SetValue(const QVariant& value) {
    QString text = value.toString();
    if (m_rule.automatic && m_rule.IsAuto(text)) text = m_rule.autoText;
    // A later refused edit falls back to this text, so it must follow each value that is set.
    m_accepted = text;
    m_field->setText(text);
}

QString NumberField::Value() const {
    const QString text = m_field->text();
    return m_rule.automatic && m_rule.IsAuto(text) ? NumberRule::AutoWord() : text;
}

void NumberField::SetEnabled(bool enabled) {
    for (QWidget* control : {static_cast<QWidget*>(m_field), static_cast<QWidget*>(m_plus), static_cast<QWidget*>(m_minus)})
        if (control) control->setEnabled(enabled);
}

void NumberField::Show(const QString& text) {
    // The comparison is with the last accepted text: after an edit the field already holds the new
    // one and would show no difference.
    const QString before = m_accepted;
    m_accepted = text;
    if (m_field->text() != text) m_field->setText(text);
    if (text != before && m_changed) m_changed();
}

void NumberField::Plus() { Show(m_rule.Plus(m_field->text())); }
void NumberField::Minus() { Show(m_rule.Minus(m_field->text())); }

// Every edit (a typed key, a paste, a drop, cut): a text the rule refuses is taken back
// at once, and an emptied field is refilled.
void NumberField::Edited(const QString& text) {
    if (!m_rule.Accepts(text)) {
        // Worked out before setText, which moves the caret to the end. Pasting "99" behind "36"
        // gives "3699" with the caret at 4; 4 - (4 - 2) puts it back at 2.
        const int caret = m_field->cursorPosition() - int(text.size() - m_accepted.size());
        m_field->setText(m_accepted);
        m_field->setCursorPosition(qBound(0, caret, int(m_accepted.size())));
        return;
    }
    Show(m_rule.Refilled(text));
}

// Typed characters are judged on the text they would give at the caret or over the
// selection; shortcuts and focus keys keep their meaning.
bool NumberField::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_field || event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    QChar typed;
    switch (key->key()) {
    case Qt::Key_Backspace: typed = QChar(8); break;
    case Qt::Key_Delete: typed = QChar(127); break;
    default:
        if (key->text().isEmpty() || key->text().at(0).unicode() < 32) return false;  // arrows, Tab, Return
        typed = key->text().at(0);
        break;
    }
    const bool selected = m_field->hasSelectedText();
    const QString result = PageWidthRules::Result(m_field->text(), m_field->cursorPosition(),
                                                  selected ? m_field->selectionStart() : -1,
                                                  selected ? int(m_field->selectedText().size()) : 0, typed);
    const bool digit = typed.unicode() >= '0' && typed.unicode() <= '9';
    if (!digit && typed.unicode() != 8 && typed.unicode() != 127) return true;
    // True swallows the key. In a width field, "5" typed behind "10" would give "105" and is
    // dropped; typed over the selected "10" it gives "5" and passes.
    return !m_rule.Accepts(result);
}
