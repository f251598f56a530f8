#pragma once
// Lets the user reorder a list's rows by dragging them. The list moves no row itself: a
// drop from within the list hands the target row to the owner, which moves its record
// and the row; drags from elsewhere are refused.
#include <QObject>

#include <functional>

class QTableWidget;

class RowDragFilter : public QObject {
    Q_OBJECT
public:
    // Called on a drop with the row under the pointer (the last row below the rows).
    using DropHandler = std::function<void(int to)>;

    // Turns row dragging on for list and watches its drops; owned by the list.
    static RowDragFilter* Install(QTableWidget* list, DropHandler drop);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RowDragFilter(QTableWidget* list, DropHandler drop);

    QTableWidget* m_list;
    // The list's viewport as installed: the filter asks no list for it, since the list is
    // already half destroyed when its viewport's last events arrive.
    QObject* m_viewport;
    DropHandler m_drop;
};
