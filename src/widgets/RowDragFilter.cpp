#include "widgets/RowDragFilter.h"

#include <QDropEvent>
#include <QTableWidget>

RowDragFilter* RowDragFilter::Install(QTableWidget* list, DropHandler drop) {
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setDragEnabled(true);
    list->setAcceptDrops(true);
    list->viewport()->setAcceptDrops(true);
    list->setDragDropMode(QAbstractItemView::InternalMove);
    list->setDropIndicatorShown(true);
    auto* filter = new RowDragFilter(list, std::move(drop));
    list->viewport()->installEventFilter(filter);
    return filter;
}

RowDragFilter::RowDragFilter(QTableWidget* list, DropHandler drop)
    : QObject(list), m_list(list), m_viewport(list->viewport()), m_drop(std::move(drop)) {}

bool RowDragFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_viewport) return false;
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto* drag = static_cast<QDropEvent*>(event);
        if (drag->source() == m_list) {
            drag->setDropAction(Qt::MoveAction);
            drag->accept();
            // The list still sees the entering drag, to start its drop indicator.
            return event->type() != QEvent::DragEnter;
        }
    }
    if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->source() == m_list) {
            int to = m_list->rowAt(drop->position().toPoint().y());
            if (to < 0) to = m_list->rowCount() - 1;
            m_drop(to);
            // The owner moved the row itself; the drag must not remove anything.
            drop->setDropAction(Qt::IgnoreAction);
            drop->accept();
        }
        return true;
    }
    return false;
}
