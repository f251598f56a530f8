#include "widgets/TaskMenus.h"

#include "widgets/Controls.h"

#include <QMenu>
#include <QPainter>

namespace TaskMenus {
namespace {
QMenu* EmptiedMenu(BevelButton* button) {
    QMenu* menu = button->menu();
    if (!menu) {
        menu = new QMenu(button);
        menu->setObjectName(button->objectName() + QStringLiteral("Menu"));
        button->setMenu(menu);
    }
    menu->clear();
    return menu;
}
}  // namespace

void FillButton(BevelButton* button, const Items& items) { AddItems(EmptiedMenu(button), items); }

void AddItems(QMenu* menu, const Items& items) {
    for (const auto& [caption, id] : items) {
        if (!id.isValid()) menu->addSeparator();
        else menu->addAction(caption)->setData(id);
    }
}

void FillEntries(BevelButton* button, const QStringList& entries) {
    QMenu* menu = EmptiedMenu(button);
    for (int row = 0; row < entries.size(); ++row) menu->addAction(entries[row])->setData(row);
}

int EntryOf(const QAction* item) {
    bool ok = false;
    const int row = item ? item->data().toInt(&ok) : -1;
    return ok ? row : -1;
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
    painter.end();
    button->SetFacePicture(face);
}
}  // namespace TaskMenus
