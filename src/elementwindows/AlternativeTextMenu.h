#pragma once
// The placeholder menu of the picture windows' alternative-text fields: the data
// tokens, a separator and the command tokens, less the ten that make no sense in an
// image's alternative text (list description, removal and confirmation links and
// subjects, profile summaries, command errors). A chosen token replaces the field's
// selection or goes in at the caret.
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace AlternativeTextMenu {
// The menu's entries in order, "-" standing for the separator.
QStringList Entries();
// Gives the field (a text field or a text area) the menu; changed runs after a token
// went in. A disabled field takes no token.
void Attach(QWidget* field, std::function<void()> changed);
// Puts the token into the field as a choice from the menu does.
void Insert(QWidget* field, const QString& token);
}  // namespace AlternativeTextMenu
