/*
 * Fills menus whose items carry their row index as data, so that a handler can act on the number
 * and not on the caption. Both filling functions count separators too: for rows "A", "-", "B" the
 * item B carries 2.
 */
#include "pages/TaskMenus.h"

#include "widgets/Controls.h"

#include <QMenu>
#include <QPainter>

namespace TaskMenus {
void Fill(BevelButton* button, const QStringList& rows) {
    QMenu* menu = button->menu();
    if (!menu) {
        menu = new QMenu(button);
        menu->setObjectName(button->objectName() + QStringLiteral("Menu"));
        button->setMenu(menu);
    }
    menu->clear();
    for (int row = 0; row < rows.size(); ++row) {
        QAction* item = rows[row] == kSeparator ? menu->addSeparator() : menu->addAction(rows[row]);
        item->setData(row);
    }
}

int RowOf(const QAction* item) {
    bool ok = false;
    // An item without a number as data, such as a context menu's separator, leaves ok false and so
    // gives -1, not row 0.
    const int row = item ? item->data().toInt(&ok) : -1;
    return ok ? row : -1;
}

void FillContextMenu(QMenu* menu, const QStringList& rows) {
    for (int row = 0; row < rows.size(); ++row) {
        if (rows[row] == kSeparator) {
            menu->addSeparator();
            continue;
        }
        menu->addAction(rows[row])->setData(row);
    }
}

int IndexOfCaption(const QStringList& rows, const QString& caption) {
    if (caption == kSeparator) return -1;
    return int(rows.indexOf(caption));
}

void DrawDots(BevelButton* button) {
    QPixmap face = button->FacePicture();
    if (face.isNull()) return;
    QPainter painter(&face);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x50, 0x50, 0x50));
    const QPointF centre(face.width() / 2.0, face.height() / 2.0);
    for (int i = -1; i <= 1; ++i) painter.drawEllipse(centre + QPointF(i * 5.0, 0.0), 1.5, 1.5);
    // The painter has to let go of the picture before it is handed on; face is a copy, so the dots
    // show only once it is set back.
    painter.end();
    button->SetFacePicture(face);
}
}  // namespace TaskMenus
