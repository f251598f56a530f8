#include "archivewindows/EmptyRowStripes.h"

#include "widgets/Controls.h"

#include <QEvent>
#include <QHeaderView>
#include <QPainter>

namespace EmptyRowStripes {
namespace {
class Painter : public QObject {
public:
    // Its name is its private marker among the list's children.
    explicit Painter(Listbox* list) : QObject(list), m_list(list) { setObjectName(QStringLiteral("__emptyRowStripes")); }

    // Runs before the list draws its rows, which then cover the stripes of the filled rows.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        QWidget* viewport = m_list->viewport();
        const int height = qMax(1, m_list->verticalHeader()->defaultSectionSize());
        int row = m_list->rowCount();
        int y = row > 0 ? m_list->rowViewportPosition(row - 1) + m_list->rowHeight(row - 1) : 0;
        QPainter painter(viewport);
        for (; y < viewport->height(); y += height, ++row)
            painter.fillRect(QRect(0, y, viewport->width(), height),
                             row % 2 == 0 ? QColor(244, 244, 244) : QColor(255, 255, 255));
        return false;
    }

private:
    Listbox* m_list;
};
}  // namespace

void Install(Listbox* list) {
    if (list->findChild<QObject*>(QStringLiteral("__emptyRowStripes"), Qt::FindDirectChildrenOnly)) return;
    list->viewport()->installEventFilter(new Painter(list));
}
}  // namespace EmptyRowStripes
