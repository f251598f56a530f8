#include "mainwindow/layout/PageHooks.h"

#include "mainwindow/WMain.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTextEdit>

namespace PageHooks {
namespace {
// The hooks of one control that need its events; a child of the control.
class Hooks : public QObject {
public:
    explicit Hooks(QWidget* control) : QObject(control), m_control(control) {
        setObjectName(QStringLiteral("__pageHooks"));
        control->installEventFilter(this);
        if (auto* view = qobject_cast<QAbstractScrollArea*>(control)) view->viewport()->installEventFilter(this);
    }
    static Hooks* Of(QWidget* control) {
        auto* hooks = control->findChild<Hooks*>(QStringLiteral("__pageHooks"), Qt::FindDirectChildrenOnly);
        return hooks ? hooks : new Hooks(control);
    }

    Plain enter, leave;
    std::function<bool(const QString&)> keyDown, keyUp;
    std::function<bool(int, int, int, int)> cellClick;
    std::function<void(const QMimeData*, int)> drop;
    std::function<bool(QMenu*, int, int)> buildMenu;
    std::function<bool(QAction*)> menuChosen;
    std::function<bool(int, int, int, int&)> compare;

    void ShowContextMenu(const QPoint& pos) {
        QMenu menu(m_control);
        if (buildMenu && buildMenu(&menu, pos.x(), pos.y()) && !menu.isEmpty()) {
            if (QAction* chosen = menu.exec(m_control->mapToGlobal(pos)); chosen && menuChosen) menuChosen(chosen);
            return;
        }
        // Nothing of the handler's own: the control's standard menu, if it has one.
        QMenu* standard = nullptr;
        if (auto* field = qobject_cast<QLineEdit*>(m_control)) standard = field->createStandardContextMenu();
        else if (auto* area = qobject_cast<QTextEdit*>(m_control)) standard = area->createStandardContextMenu();
        if (standard) {
            standard->exec(m_control->mapToGlobal(pos));
            delete standard;
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* list = qobject_cast<Listbox*>(m_control);
        const bool onViewport = list && watched == list->viewport();
        switch (event->type()) {
        case QEvent::Enter:
            if (watched == m_control && enter) enter();
            break;
        case QEvent::Leave:
            if (watched == m_control && leave) leave();
            break;
        case QEvent::KeyPress:
            if (watched == m_control && keyDown) return keyDown(static_cast<QKeyEvent*>(event)->text());
            break;
        case QEvent::KeyRelease:
            if (watched == m_control && keyUp) keyUp(static_cast<QKeyEvent*>(event)->text());
            break;
        case QEvent::MouseButtonPress:
            if (onViewport && cellClick) {
                const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
                const QModelIndex index = list->indexAt(pos);
                if (index.isValid()) {
                    const QRect cell = list->visualRect(index);
                    return cellClick(index.row(), index.column(), pos.x() - cell.x(), pos.y() - cell.y());
                }
            }
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove:
            if (onViewport && drop) {
                static_cast<QDropEvent*>(event)->acceptProposedAction();
                return true;
            }
            break;
        case QEvent::Drop:
            if (onViewport && drop) {
                auto* dropEvent = static_cast<QDropEvent*>(event);
                drop(dropEvent->mimeData(), int(dropEvent->dropAction()));
                dropEvent->acceptProposedAction();
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget* m_control;
};

// Lets a list's handlers paint a cell's background or text before the default does.
class CellPainter : public QStyledItemDelegate {
public:
    explicit CellPainter(Listbox* list) : QStyledItemDelegate(list) {
        setObjectName(QStringLiteral("__cellPainter"));
    }
    std::function<bool(QPainter&, int, int)> background;
    std::function<bool(QPainter&, int, int, int, int)> text;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        bool backgroundDone = false;
        if (background) {
            painter->save();
            painter->translate(option.rect.topLeft());
            painter->setClipRect(QRect(QPoint(0, 0), option.rect.size()));
            backgroundDone = background(*painter, index.row(), index.column());
            painter->restore();
        }
        if (text) {
            QStyleOptionViewItem bare = option;
            initStyleOption(&bare, index);
            const QString caption = bare.text;
            bare.text.clear();
            if (!backgroundDone) option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &bare, painter, option.widget);
            painter->save();
            painter->translate(option.rect.topLeft());
            painter->setClipRect(QRect(QPoint(0, 0), option.rect.size()));
            const bool textDone = text(*painter, index.row(), index.column(), 4, option.rect.height() / 2);
            painter->restore();
            if (!textDone) {
                painter->save();
                painter->setFont(option.font);
                painter->drawText(option.rect.adjusted(4, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                                  option.fontMetrics.elidedText(caption, Qt::ElideRight, option.rect.width() - 6));
                painter->restore();
            }
            return;
        }
        if (!backgroundDone) QStyledItemDelegate::paint(painter, option, index);
        else {
            QStyleOptionViewItem bare = option;
            initStyleOption(&bare, index);
            painter->drawText(option.rect.adjusted(4, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, bare.text);
        }
    }
};

// Runs the Open handlers on the window's first show, before the window's own show handling.
class Opener : public QObject {
public:
    explicit Opener(WMain* window) : QObject(window) {
        setObjectName(QStringLiteral("__pageOpener"));
        window->installEventFilter(this);
    }
    static Opener* Of(WMain* window) {
        auto* opener = window->findChild<Opener*>(QStringLiteral("__pageOpener"), Qt::FindDirectChildrenOnly);
        return opener ? opener : new Opener(window);
    }
    void RunAll() {
        if (m_done) return;
        m_done = true;
        for (const Plain& open : std::as_const(m_opens)) open();
    }
    QList<Plain> m_opens;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Show) RunAll();
        return false;
    }

private:
    bool m_done = false;
};
}  // namespace

void AddOpen(WMain* window, Plain open) { Opener::Of(window)->m_opens.append(std::move(open)); }

void RunOpenHandlers(WMain* window) { Opener::Of(window)->RunAll(); }

void OnEnterLeave(QWidget* control, Plain enter, Plain leave) {
    Hooks* hooks = Hooks::Of(control);
    if (enter) hooks->enter = std::move(enter);
    if (leave) hooks->leave = std::move(leave);
}

void OnKey(QWidget* control, bool down, std::function<bool(const QString&)> handler) {
    Hooks* hooks = Hooks::Of(control);
    (down ? hooks->keyDown : hooks->keyUp) = std::move(handler);
}

void OnCellClick(Listbox* list, std::function<bool(int, int, int, int)> handler) {
    Hooks::Of(list)->cellClick = std::move(handler);
}

void OnCellPaint(Listbox* list, std::function<bool(QPainter&, int, int)> background,
                 std::function<bool(QPainter&, int, int, int, int)> text) {
    auto* painter = list->findChild<CellPainter*>(QStringLiteral("__cellPainter"), Qt::FindDirectChildrenOnly);
    if (!painter) {
        painter = new CellPainter(list);
        list->setItemDelegate(painter);
    }
    if (background) painter->background = std::move(background);
    if (text) painter->text = std::move(text);
}

void OnDrop(Listbox* list, std::function<void(const QMimeData*, int)> handler) {
    list->setAcceptDrops(true);
    list->viewport()->setAcceptDrops(true);
    Hooks::Of(list)->drop = std::move(handler);
}

void OnContextMenu(QWidget* control, std::function<bool(QMenu*, int, int)> build, std::function<bool(QAction*)> chosen) {
    Hooks* hooks = Hooks::Of(control);
    if (control->contextMenuPolicy() != Qt::CustomContextMenu) {
        control->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(control, &QWidget::customContextMenuRequested, hooks,
                         [hooks](const QPoint& pos) { hooks->ShowContextMenu(pos); });
    }
    if (build) hooks->buildMenu = std::move(build);
    if (chosen) hooks->menuChosen = std::move(chosen);
}

void SetCompare(Listbox* list, std::function<bool(int, int, int, int&)> compare) {
    Hooks::Of(list)->compare = std::move(compare);
}

bool CompareRows(Listbox* list, int row1, int row2, int column, int& result) {
    auto* hooks = list->findChild<Hooks*>(QStringLiteral("__pageHooks"), Qt::FindDirectChildrenOnly);
    return hooks && hooks->compare && hooks->compare(row1, row2, column, result);
}
}  // namespace PageHooks
