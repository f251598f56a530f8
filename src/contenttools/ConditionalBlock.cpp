/*
 * Builds the text of an IF block from a form with one or two conditions and two statements, and
 * lists the tokens offered for it. Validate tells whether a form is refused, incomplete or ready;
 * Compose checks nothing itself and fills the slots of whatever form it gets. The operator helpers
 * are shared: TakesValue decides whether a condition needs a value, and ValueOf supplies a fixed
 * one where it does not. TagRows and TextModuleMenuItems filter the same placeholder lists with
 * different exclusions.
 */
#include "contenttools/ConditionalBlock.h"

#include "mail/Placeholders.h"

#include <QMap>
#include <QRegularExpression>

#include <utility>

namespace ConditionalBlock {
namespace {
// The command tokens that no condition can test: every one of them.
const QStringList& TagExclusions() {
    static const QStringList list = {
        QStringLiteral("<.RemoveFromListLink>"),  QStringLiteral("<.RemoveFromListSubject>"),
        QStringLiteral("<.ShowProfileLink>"),     QStringLiteral("<.ShowProfileSubject>"),
        QStringLiteral("<.DeleteProfileLink>"),   QStringLiteral("<.DeleteProfileSubject>"),
        QStringLiteral("<.OptInConfirmLink>"),    QStringLiteral("<.OptInConfirmSubject>"),
        QStringLiteral("<.OptOutConfirmLink>"),   QStringLiteral("<.OptOutConfirmSubject>"),
        QStringLiteral("<.BasicProfileText>"),    QStringLiteral("<.BasicProfileHTML>"),
        QStringLiteral("<.CommandErrors>")};
    return list;
}

// The command tokens that a text module of an ordinary mailing cannot use.
const QStringList& TextModuleExclusions() {
    // Unlike the list above, this one leaves out the links and subjects for list removal, profile
    // display and profile deletion, so text modules can still use those.
    static const QStringList list = {
        QStringLiteral("<.OptInConfirmLink>"),  QStringLiteral("<.OptInConfirmSubject>"),
        QStringLiteral("<.OptOutConfirmLink>"), QStringLiteral("<.OptOutConfirmSubject>"),
        QStringLiteral("<.BasicProfileText>"),  QStringLiteral("<.BasicProfileHTML>"),
        QStringLiteral("<.CommandErrors>")};
    return list;
}

// Tokens are compared exactly, letter case included, and the kept ones stay in their order.
QStringList Without(const QStringList& tokens, const QStringList& excluded) {
    QStringList kept;
    for (const QString& token : tokens)
        if (!excluded.contains(token)) kept << token;
    return kept;
}

void ReplaceFirst(QString& text, const QString& slot, const QString& value) {
    const qsizetype at = text.indexOf(slot);
    if (at >= 0) text.replace(at, slot.size(), value);
}

// Both emptiness operators share the token "IS EMPTY", so the value tells them apart: TRUE for
// empty, FALSE for not empty. Anything still held in condition.value is ignored for them.
QString ValueOf(const Condition& condition) {
    if (condition.op == Operator::IsEmpty) return QStringLiteral("TRUE");
    if (condition.op == Operator::IsNotEmpty) return QStringLiteral("FALSE");
    return condition.value;
}

// An operator that takes no value is complete with just a tag.
bool IsComplete(const Condition& condition) {
    if (condition.tag.isEmpty() || condition.op == Operator::None) return false;
    return !TakesValue(condition.op) || !condition.value.isEmpty();
}
}  // namespace

QString OperatorToken(Operator op) {
    switch (op) {
    case Operator::Contains: return QStringLiteral("CONTAINS");
    case Operator::NotContains: return QStringLiteral("NOT CONTAINS");
    case Operator::Equal: return QStringLiteral("EQUAL");
    case Operator::NotEqual: return QStringLiteral("NOT EQUAL");
    case Operator::GreaterThan: return QStringLiteral("GREATER THAN");
    case Operator::LessThan: return QStringLiteral("LESS THAN");
    case Operator::IsEmpty:
    case Operator::IsNotEmpty: return QStringLiteral("IS EMPTY");
    case Operator::MatchRegex: return QStringLiteral("MATCH REGEX");
    case Operator::None: break;
    }
    return QString();
}

// Or and Xor differ by a single bar, two against three. None gives an empty string.
QString ConnectorToken(Connector connector) {
    switch (connector) {
    case Connector::And: return QStringLiteral("&&");
    case Connector::Or: return QStringLiteral("||");
    case Connector::Xor: return QStringLiteral("|||");
    case Connector::None: break;
    }
    return QString();
}

// This is true for Operator::None as well, so callers have to rule that out first, as IsComplete
// does.
bool TakesValue(Operator op) { return op != Operator::IsEmpty && op != Operator::IsNotEmpty; }

bool HasReservedWord(const QString& text) {
    // The words match anywhere and in any letter case, without word boundaries, so "equally"
    // counts as reserved because it contains "EQUAL". The expression is built once and reused.
    static const QRegularExpression reserved(
        QStringLiteral("(<IF)|(THEN>)|(<ELSE>)|(</IF>)|(CONTAINS)|(NOT CONTAINS)|(EQUAL)|(NOT EQUAL)|(GREATER THAN)|"
                       "(LESS THAN)|(IS EMPTY)|(MATCH REGEX)"),
        QRegularExpression::CaseInsensitiveOption);
    return reserved.match(text).hasMatch();
}

// Values are held to a stricter rule than statements, which may contain quotes and connectors. The
// test for two bars also catches the three of Xor.
bool IsRefusedValue(const QString& value) {
    return HasReservedWord(value) || value.contains(u'"') || value.contains(QStringLiteral("&&")) ||
           value.contains(QStringLiteral("||"));
}

State Validate(const Form& form) {
    // Refusal comes before completeness, so a reserved word is reported even in a half-filled
    // form. The second value is tested even when no connector is chosen.
    if (IsRefusedValue(form.first.value) || IsRefusedValue(form.second.value) || HasReservedWord(form.statement1) ||
        HasReservedWord(form.statement2))
        return State::Refused;
    bool ready = IsComplete(form.first) && !form.statement1.isEmpty();
    // The second condition counts only once a connector joins it to the first. An empty statement2
    // never holds the form back, since Compose can drop the ELSE part.
    if (form.connector != Connector::None) ready = ready && IsComplete(form.second);
    return ready ? State::Ready : State::Incomplete;
}

QString Compose(const Form& form, const QString& template1, const QString& template2) {
    const bool two = form.connector != Connector::None;
    QString pattern = two ? template2 : template1;
    // Without a second statement the ELSE line and its slot go, line ends included. This has to
    // happen before the positions below are taken, as they are offsets into the final pattern. A
    // template that does not have these pieces followed by "\n" keeps them.
    if (form.statement2.isEmpty()) {
        ReplaceFirst(pattern, QStringLiteral("#Statement2#\n"), QString());
        ReplaceFirst(pattern, QStringLiteral("<ELSE>\n"), QString());
    }
    // The order of this list does not matter for the output, because the map below sorts the slots
    // by position.
    QList<std::pair<QString, QString>> fills = {{QStringLiteral("#CommandTag1#"), form.first.tag},
                                                {QStringLiteral("#Operator1#"), OperatorToken(form.first.op)},
                                                {QStringLiteral("#ConditionValue1#"), ValueOf(form.first)}};
    if (two)
        fills += {{QStringLiteral("#LogicalConnector#"), ConnectorToken(form.connector)},
                  {QStringLiteral("#CommandTag2#"), form.second.tag},
                  {QStringLiteral("#Operator2#"), OperatorToken(form.second.op)},
                  {QStringLiteral("#ConditionValue2#"), ValueOf(form.second)}};
    fills += {{QStringLiteral("#Statement1#"), form.statement1}, {QStringLiteral("#Statement2#"), form.statement2}};

    // Each slot is filled where it stands in the template. What a user typed is never
    // searched for slots, so a text module that mentions "#Statement2#" stays as typed.
    QMap<qsizetype, std::pair<qsizetype, QString>> at;  // position -> slot length, value
    // Each slot is looked up once, at its first occurrence; one missing from the template is
    // passed over, and a repeated one keeps its later copies as text.
    for (const auto& [slot, value] : std::as_const(fills))
        if (const qsizetype position = pattern.indexOf(slot); position >= 0 && !at.contains(position))
            at.insert(position, {slot.size(), value});
    QString block;
    qsizetype done = 0;
    // With the pattern "A#Statement1#B" and the value "xy", the slot is at 1 and 12 long: "A" is
    // copied, "xy" added, and done becomes 13, leaving "B" for the tail.
    for (auto it = at.cbegin(); it != at.cend(); ++it) {
        block += QStringView(pattern).mid(done, it.key() - done);
        block += it.value().second;
        done = it.key() + it.value().first;
    }
    // This copies what follows the last slot, or the whole pattern if no slot was found.
    block += QStringView(pattern).mid(done);
    return block;
}

// An empty row separates the data tokens from the command tokens, and it stays even if one side
// has none left.
QStringList TagRows() {
    return Without(GetDataPlaceholders(), TagExclusions()) << QString()
                                                           << Without(GetCommandPlaceholders(), TagExclusions());
}

// Here the separator between the two groups is "-" instead of the empty row that TagRows uses.
QStringList TextModuleMenuItems() {
    return Without(GetDataPlaceholders(), TextModuleExclusions())
           << QStringLiteral("-") << Without(GetCommandPlaceholders(), TextModuleExclusions());
}
}  // namespace ConditionalBlock
