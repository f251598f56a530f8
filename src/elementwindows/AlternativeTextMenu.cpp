/*
 * Builds the token list, hangs it on a field as a context menu and writes the chosen token into
 * that field.
 */
#include "elementwindows/AlternativeTextMenu.h"

#include "mail/Placeholders.h"
#include "windowing/EventBinding.h"

#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>

namespace AlternativeTextMenu {

QStringList Entries() {
    static const QStringList excluded = {"<.ListDescription>", "<.RemoveFromListLink>", "<.RemoveFromListSubject>",
                                         "<.OptInConfirmLink>", "<.OptInConfirmSubject>", "<.OptOutConfirmLink>",
                                         "<.OptOutConfirmSubject>", "<.BasicProfileText>", "<.BasicProfileHTML>",
                                         "<.CommandErrors>"};
    QStringList entries;
    for (const QString& token : GetDataPlaceholders())
        if (!excluded.contains(token)) entries << token;
    entries << QStringLiteral("-");
    for (const QString& token : GetCommandPlaceholders())
        if (!excluded.contains(token)) entries << token;
    return entries;
}

void Insert(QWidget* field, const QString& token) {
    if (!field->isEnabled()) return;
    // insertPlainText matters for the text area: tokens look like "<.Name>", and an HTML insert
    // could take them for tags.
    if (auto* line = qobject_cast<QLineEdit*>(field)) line->insert(token);
    else if (auto* area = qobject_cast<QTextEdit*>(field)) area->insertPlainText(token);
}

void Attach(QWidget* field, std::function<void()> changed) {
    EventBinding::OnContextMenu(
        field,
        [](QMenu* menu, int, int) {
            for (const QString& entry : Entries()) {
                if (entry == u"-") menu->addSeparator();
                else menu->addAction(entry);
            }
            return true;
        },
        [field, changed = std::move(changed)](QAction* item) {
            // Insert refuses a disabled field too, but leaving here also keeps changed from
            // running when nothing went in.
            if (!field->isEnabled()) return true;
            // The action's label is the token itself, so a label worded differently would end up
            // in the field.
            Insert(field, item->text());
            if (changed) changed();
            return true;
        });
}

}  // namespace AlternativeTextMenu
