#pragma once
// The menu rows of the archive windows' task buttons: rows in order, "-" a separator
// that takes a row index of its own; each row's QAction carries its index as data().
#include "widgets/Controls.h"

#include <QMenu>
#include <QStringList>

namespace MenuRows {
inline void Fill(BevelButton* button, const QStringList& rows) {
    QMenu* menu = button->menu();
    if (!menu) {
        menu = new QMenu(button);
        button->setMenu(menu);
    }
    menu->clear();
    for (int row = 0; row < rows.size(); ++row) {
        QAction* item = rows[row] == u"-" ? menu->addSeparator() : menu->addAction(rows[row]);
        item->setData(row);
    }
}
inline int RowOf(const QAction* item) {
    bool ok = false;
    const int row = item ? item->data().toInt(&ok) : -1;
    return ok ? row : -1;
}
}  // namespace MenuRows
