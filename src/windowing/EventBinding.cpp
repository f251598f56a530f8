/*
 * Turns slots named after a control and an event into live handlers. BindUnder splits the slot's
 * name, finds the control, checks the signature against kShapes, and Connect then ties the slot to
 * a Qt signal, to the registry's Open list or to a hook. Hooks and CellPainter hang on the control
 * and Opener on the window as named child objects, so later calls find the same object again and
 * it dies with its parent. At run time a signal, an event filter or a paint call reaches a small
 * lambda, and Handler::Call invokes the slot through untyped pointers, which fit only because the
 * signature was checked at binding. A slot's bool answer travels back the same way, and for
 * presses and key-downs it decides whether the control still sees the event.
 */
#include "windowing/EventBinding.h"

#include <QMetaMethod>
#include <QSet>

#include <QDropEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTextEdit>

namespace EventBinding {
namespace {
// The hooks of one control that need its events; a child of the control.
class Hooks : public QObject {
public:
    explicit Hooks(QWidget* control) : QObject(control), m_control(control) {
        setObjectName(QStringLiteral("__eventHooks"));
        control->installEventFilter(this);
        // A scroll area receives its mouse and drag events on its viewport, so the filter must
        // watch both widgets. eventFilter tells them apart by the watched object.
        if (auto* view = qobject_cast<QAbstractScrollArea*>(control)) view->viewport()->installEventFilter(this);
    }
    // Finds the control's hooks or makes them, so that separate calls for one control fill the
    // same object. The class has no Q_OBJECT macro, so findChild goes by the object name alone and
    // casts what it finds; no other direct child may carry this name.
    static Hooks* Of(QWidget* control) {
        auto* hooks = control->findChild<Hooks*>(QStringLiteral("__eventHooks"), Qt::FindDirectChildrenOnly);
        return hooks ? hooks : new Hooks(control);
    }

    Plain enter, leave;
    std::function<bool(const QString&)> keyDown, keyUp;
    std::function<bool(QKeyEvent*)> keyEventDown;
    // Receives row, column and the position within the cell; true swallows the press.
    std::function<bool(int, int, int, int)> cellClick;
    std::function<void(const QMimeData*, int)> drop;
    std::function<bool(QMenu*, int, int)> buildMenu;
    std::function<bool(QAction*)> menuChosen;
    // Only stored here: no event triggers it, and EventBinding::CompareRows asks it directly.
    std::function<bool(int, int, int, int&)> compare;
    std::function<bool(int, int)> mouseDown;
    std::function<void(int, int)> mouseUp;

    // Shows the handler's own menu only when buildMenu answers true and has put something into it;
    // otherwise it falls back to the standard menu of a text field or text area. Other controls
    // then show nothing.
    void ShowContextMenu(const QPoint& pos) {
        QMenu menu(m_control);
        if (buildMenu && buildMenu(&menu, pos.x(), pos.y()) && !menu.isEmpty()) {
            // exec blocks until the menu closes. menuChosen must run before this function returns,
            // because the menu on the stack owns the actions made as its children and takes them
            // with it. Dismissing the menu gives null and calls nothing.
            if (QAction* chosen = menu.exec(m_control->mapToGlobal(pos)); chosen && menuChosen) menuChosen(chosen);
            return;
        }
        // Nothing of the handler's own: the control's standard menu, if it has one.
        QMenu* standard = nullptr;
        if (auto* field = qobject_cast<QLineEdit*>(m_control)) standard = field->createStandardContextMenu();
        else if (auto* area = qobject_cast<QTextEdit*>(m_control)) standard = area->createStandardContextMenu();
        if (standard) {
            standard->exec(m_control->mapToGlobal(pos));
            // The caller owns a menu from createStandardContextMenu, so it is deleted here after
            // use.
            delete standard;
        }
    }

protected:
    // Returning true stops the event before the watched widget handles it; false lets it go on.
    // The casts to concrete event classes rely on the event type of their case.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Null for a control that is no table view. onViewport is then false, which also protects
        // the cell branches from using a null list.
        auto* list = qobject_cast<QTableView*>(m_control);
        const bool onViewport = list && watched == list->viewport();
        switch (event->type()) {
        case QEvent::Enter:
            if (watched == m_control && enter) enter();
            break;
        case QEvent::Leave:
            if (watched == m_control && leave) leave();
            break;
        case QEvent::KeyPress:
            // The key event handler comes first. When one is set, the text handler below is not
            // asked, even if this one answers false.
            if (watched == m_control && keyEventDown) return keyEventDown(static_cast<QKeyEvent*>(event));
            if (watched == m_control && keyDown) return keyDown(static_cast<QKeyEvent*>(event)->text());
            break;
        case QEvent::KeyRelease:
            // The answer is dropped, so a key release still reaches the control.
            if (watched == m_control && keyUp) keyUp(static_cast<QKeyEvent*>(event)->text());
            break;
        case QEvent::MouseButtonPress:
            if (watched == m_control && mouseDown) {
                const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
                return mouseDown(pos.x(), pos.y());
            }
            if (onViewport && cellClick) return CellClicked(list, static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseButtonDblClick:
            // The second press of a double click comes as the double click alone. One whose
            // first press the list did not take (it went to another window, or the handler
            // swallowed it) moves the selection as a press would: it is a click on its cell.
            if (onViewport && cellClick) {
                const QModelIndex index = list->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
                // After a press on row 2 that the list took, a double click on row 2 passes
                // through without a second cellClick. If it lands on row 3 instead, it differs
                // from m_pressed and is treated as a new press.
                if (index.isValid() && index != m_pressed) return CellClicked(list, static_cast<QMouseEvent*>(event));
            }
            break;
        case QEvent::MouseButtonRelease:
            if (watched == m_control && mouseUp) {
                const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
                mouseUp(pos.x(), pos.y());
                // mouseUp has no answer to give, so a release it has seen is kept from the control
                // in every case.
                return true;
            }
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove:
            if (onViewport && drop) {
                // Drag enter and drag move events both derive from QDropEvent, so one cast serves
                // both. Returning true keeps the list's own drag handling from refusing the drag
                // afterwards; without an accepted enter and move, Qt would send no drop.
                static_cast<QDropEvent*>(event)->acceptProposedAction();
                return true;
            }
            break;
        case QEvent::Drop:
            if (onViewport && drop) {
                auto* dropEvent = static_cast<QDropEvent*>(event);
                // The action goes to the handler as the number of its Qt::DropAction. The mime
                // data belongs to the drag, so a handler must copy whatever it needs later.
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
    // A press on a cell: the handler first; true swallows the press.
    bool CellClicked(QTableView* list, const QMouseEvent* event) {
        const QPoint pos = event->position().toPoint();
        const QModelIndex index = list->indexAt(pos);
        if (!index.isValid()) return false;
        const QRect cell = list->visualRect(index);
        // The handler gets the position relative to the cell's top left corner: a press at (112,
        // 47) in a cell that starts at (100, 40) arrives as x 12, y 7.
        if (cellClick(index.row(), index.column(), pos.x() - cell.x(), pos.y() - cell.y())) return true;
        // Recorded only when the press goes on to the list; a swallowed press leaves the earlier
        // cell in place, which the double click case depends on.
        m_pressed = index;
        return false;
    }

    QWidget* m_control;
    // Being persistent, it follows its cell when the model inserts or moves rows and turns invalid
    // when the row is removed, where a plain index would go stale.
    QPersistentModelIndex m_pressed;  // the cell of the last press the list took
};

// Lets a list's handlers paint a cell's background or text before the default does.
class CellPainter : public QStyledItemDelegate {
public:
    explicit CellPainter(QTableView* list) : QStyledItemDelegate(list) {
        setObjectName(QStringLiteral("__cellPainter"));
    }
    std::function<bool(QPainter&, int, int)> background;
    std::function<bool(QPainter&, int, int, int, int)> text;

    // A wrapped text is as high as its lines in the room that paint gives it.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Only lists with a text handler and wrapping need the measurement below. A width of 6 or
        // less leaves no room once paint's margins are taken off, so the default hint stands.
        const QSize hint = QStyledItemDelegate::sizeHint(option, index);
        if (!text || !(option.features & QStyleOptionViewItem::WrapText) || option.rect.width() <= 6) return hint;
        QStyleOptionViewItem shown = option;
        initStyleOption(&shown, index);
        // The 6 pixels are paint's margins, 4 left and 2 right, and the huge height leaves the
        // line count unlimited. In a column 100 wide the text wraps at 94; if it needs 45 pixels
        // there, the row asks for 49, unless the default hint is higher.
        const QRect need = shown.fontMetrics.boundingRect(QRect(0, 0, option.rect.width() - 6, 1 << 20),
                                                           Qt::AlignLeft | Qt::TextWordWrap, shown.text);
        return QSize(hint.width(), qMax(hint.height(), need.height() + 4));
    }

    // Asks the background handler first, then the text handler, and fills in whatever each leaves
    // undone. Without a text handler, the style draws the whole cell or, over a painted
    // background, just the caption is added.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        bool backgroundDone = false;
        if (background) {
            painter->save();
            // The handler paints with the cell's top left corner as (0, 0) and is clipped to the
            // cell. The save and restore around it keep its pen, font and offset from leaking into
            // the cells painted next.
            painter->translate(option.rect.topLeft());
            painter->setClipRect(QRect(QPoint(0, 0), option.rect.size()));
            backgroundDone = background(*painter, index.row(), index.column());
            painter->restore();
        }
        if (text) {
            QStyleOptionViewItem bare = option;
            initStyleOption(&bare, index);
            const QString caption = bare.text;
            // With the text removed, the style draws just the rest of the cell, such as its
            // background and selection. The caption was kept above so that it can be drawn once,
            // by the handler or by the default below.
            bare.text.clear();
            if (!backgroundDone) option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &bare, painter, option.widget);
            painter->save();
            painter->translate(option.rect.topLeft());
            painter->setClipRect(QRect(QPoint(0, 0), option.rect.size()));
            // The last two values are a suggested text position: 4 pixels in, the same left margin
            // as the default text, and half the row's height. A row 20 high gives (4, 10).
            const bool textDone = text(*painter, index.row(), index.column(), 4, option.rect.height() / 2);
            painter->restore();
            if (!textDone) {
                painter->save();
                painter->setFont(option.font);
                const QRect room = option.rect.adjusted(4, 0, -2, 0);
                // A list that wraps its texts shows them whole on the lines of their rows.
                if (bare.features & QStyleOptionViewItem::WrapText)
                    painter->drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, caption);
                else
                    painter->drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                                      option.fontMetrics.elidedText(caption, Qt::ElideRight, option.rect.width() - 6));
                painter->restore();
            }
            return;
        }
        if (!backgroundDone) QStyledItemDelegate::paint(painter, option, index);
        else {
            QStyleOptionViewItem bare = option;
            initStyleOption(&bare, index);
            // The style's full painting would cover the background the handler has just drawn, so
            // only the text is put on top.
            painter->drawText(option.rect.adjusted(4, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter, bare.text);
        }
    }
};

// Runs the registry's Open handlers on the window's first show, before the window's
// own show handling.
class Opener : public QObject {
public:
    Opener(QWidget* window, ControlRegistry* registry) : QObject(window), m_registry(registry) {
        setObjectName(QStringLiteral("__openHandlers"));
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The object filters its parent window alone and keeps no note of earlier shows: each Show
        // event calls RunOpenHandlers. Returning false afterwards lets the window handle its show
        // as usual.
        if (watched == parent() && event->type() == QEvent::Show) m_registry->RunOpenHandlers();
        return false;
    }

private:
    // Not owned. The registry must stay alive for as long as the window can still be shown.
    ControlRegistry* m_registry;
};
}  // namespace

void OnEnterLeave(QWidget* control, Plain enter, Plain leave) {
    Hooks* hooks = Hooks::Of(control);
    // An empty function leaves the earlier hook as it is. MouseEnter and MouseExit rely on this,
    // since they are bound by two calls that each pass nullptr for the other.
    if (enter) hooks->enter = std::move(enter);
    if (leave) hooks->leave = std::move(leave);
}

void OnMouse(QWidget* control, std::function<bool(int, int)> down, std::function<void(int, int)> up) {
    Hooks* hooks = Hooks::Of(control);
    if (down) hooks->mouseDown = std::move(down);
    if (up) hooks->mouseUp = std::move(up);
}

// Sets exactly one of the two hooks and replaces what was there; unlike in OnMouse, an empty
// handler clears it.
void OnKey(QWidget* control, bool down, std::function<bool(const QString&)> handler) {
    Hooks* hooks = Hooks::Of(control);
    (down ? hooks->keyDown : hooks->keyUp) = std::move(handler);
}

void OnCellClick(QTableView* list, std::function<bool(int, int, int, int)> handler) {
    Hooks::Of(list)->cellClick = std::move(handler);
}

// Both handlers share one delegate, so a background and a text handler bound by separate calls
// work together. An empty argument keeps the handler already set.
void OnCellPaint(QTableView* list, std::function<bool(QPainter&, int, int)> background,
                 std::function<bool(QPainter&, int, int, int, int)> text) {
    auto* painter = list->findChild<CellPainter*>(QStringLiteral("__cellPainter"), Qt::FindDirectChildrenOnly);
    if (!painter) {
        painter = new CellPainter(list);
        // This replaces the list's delegate without handing over ownership; the delegate is freed
        // as a child of the list.
        list->setItemDelegate(painter);
    }
    if (background) painter->background = std::move(background);
    if (text) painter->text = std::move(text);
}

void OnDrop(QTableView* list, std::function<void(const QMimeData*, int)> handler) {
    list->setAcceptDrops(true);
    list->viewport()->setAcceptDrops(true);
    Hooks::Of(list)->drop = std::move(handler);
}

void OnContextMenu(QWidget* control, std::function<bool(QMenu*, int, int)> build, std::function<bool(QAction*)> chosen) {
    Hooks* hooks = Hooks::Of(control);
    // The policy also serves as the mark that the signal is connected. ConstructContextualMenu and
    // ContextualMenuAction each come through here, and a second connection would show the menu
    // twice. Setting this policy must therefore be left to this function.
    if (control->contextMenuPolicy() != Qt::CustomContextMenu) {
        control->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(control, &QWidget::customContextMenuRequested, hooks,
                         [hooks](const QPoint& pos) { hooks->ShowContextMenu(pos); });
    }
    if (build) hooks->buildMenu = std::move(build);
    if (chosen) hooks->menuChosen = std::move(chosen);
}

void SetCompare(QTableView* list, std::function<bool(int, int, int, int&)> compare) {
    Hooks::Of(list)->compare = std::move(compare);
}

bool CompareRows(QTableView* list, int row1, int row2, int column, int& result) {
    // Looks the hooks up without Hooks::Of, so that merely asking for an order does not attach an
    // event filter to a list that has none.
    auto* hooks = list->findChild<Hooks*>(QStringLiteral("__eventHooks"), Qt::FindDirectChildrenOnly);
    // result means something only when this returns true.
    return hooks && hooks->compare && hooks->compare(row1, row2, column, result);
}

namespace {
// Calls one handler with the event's values. argv[0] receives a handler's bool answer;
// the others point at the values, the control first (moc's calling convention).
class Handler {
public:
    // methodIndex counts from the root of the class hierarchy, which is what metacall expects, so
    // slots of base classes work as well.
    Handler(QObject* owner, const QMetaMethod& method) : m_owner(owner), m_index(method.methodIndex()) {}
    // Nothing checks the types here: the values must match the slot's parameters in number, order
    // and type. Each entry is the address of a variable holding the value, so a pointer parameter
    // needs the address of the pointer.
    bool Call(std::initializer_list<void*> values) const {
        // The guarded pointer turns null when the owner is destroyed, so a control that outlives
        // its owner calls nothing and reports the event as not swallowed.
        if (!m_owner) return false;
        bool answer = false;
        // Room for the answer and seven values; the longest call, CellTextPaint, passes six. A
        // void slot does not write to the first entry, so answer stays false.
        void* argv[8] = {&answer};
        int i = 1;
        for (void* value : values) argv[i++] = value;
        QMetaObject::metacall(m_owner, QMetaObject::InvokeMetaMethod, m_index, argv);
        return answer;
    }

private:
    QPointer<QObject> m_owner;
    int m_index;
};

// The parameters (after the control's own) and the answer type of each event.
struct EventShape {
    const char* event;
    // Written in the normalized form of Qt's method signatures, without spaces and with const
    // QString& reduced to QString. Any other spelling would match no slot.
    const char* parameters;
    const char* answer;
};
// An event may have several rows, such as Action with and without the menu item; the slot's
// parameters decide which applies. A new event needs a row here and a branch in Connect.
constexpr EventShape kShapes[] = {
    {"Action", "", "void"},
    {"Action", ",QAction*", "void"},
    {"Open", "", "void"},
    {"Change", "", "void"},
    {"TextChange", "", "void"},
    {"MouseEnter", "", "void"},
    {"MouseExit", "", "void"},
    {"MouseDown", ",int,int", "bool"},
    {"MouseUp", ",int,int", "void"},
    {"KeyDown", ",QString", "bool"},
    {"KeyDown", ",QKeyEvent*", "bool"},
    {"KeyUp", ",QString", "void"},
    {"CellClick", ",int,int,int,int", "bool"},
    {"CellBackgroundPaint", ",QPainter&,int,int", "bool"},
    {"CellTextPaint", ",QPainter&,int,int,int,int", "bool"},
    {"CompareRows", ",int,int,int,int&", "bool"},
    {"DoubleClick", "", "void"},
    {"DropObject", ",const QMimeData*,int", "void"},
    {"ConstructContextualMenu", ",QMenu*,int,int", "bool"},
    {"ContextualMenuAction", ",QAction*", "bool"},
    {"Paint", ",QPainter&", "void"},
};

// Connects the control's event to the handler; false when the control has no such event.
bool Connect(ControlRegistry& registry, QWidget* control, const QString& event, const EventShape& shape,
             const Handler& h) {
    // The slot reads this address as a pointer to its own control class. That holds only while
    // QWidget is the first base of the control classes, so that both pointers have the same value.
    // The lambdas capture c by value, and the const_cast merely fits its address to the argument
    // array.
    void* const c = control;
    auto* self = control;
    const bool withItem = QByteArray(shape.parameters) == ",QAction*";
    if (event == u"Action") {
        auto* button = qobject_cast<QAbstractButton*>(control);
        if (!button) return false;
        if (withItem) {
            auto* bevel = qobject_cast<BevelButton*>(control);
            if (!bevel) return false;
            // The menu is read once, at binding, so it must already be on the button: one set
            // later is not connected. The signal passes the chosen action, which the slot receives
            // as its second value.
            if (QMenu* menu = bevel->menu())
                QObject::connect(menu, &QMenu::triggered, control, [h, c](QAction* item) {
                    h.Call({const_cast<void**>(&c), &item});
                });
            return true;
        }
        QObject::connect(button, &QAbstractButton::clicked, control, [h, c] { h.Call({const_cast<void**>(&c)}); });
        return true;
    }
    if (event == u"Open") {
        // Adds to the registry's list in binding order; Opener sets the list running when the
        // window is shown.
        registry.AddOpenHandler([h, c] { h.Call({const_cast<void**>(&c)}); });
        return true;
    }
    if (event == u"Change") {
        // The signals below also fire when code changes the control, not only the user. A handler
        // that changes its own control can therefore be entered again. Passing control as context
        // ends the connection when the control is destroyed.
        auto call = [h, c] { h.Call({const_cast<void**>(&c)}); };
        if (auto* popup = qobject_cast<QComboBox*>(control)) QObject::connect(popup, &QComboBox::currentIndexChanged, control, call);
        else if (auto* list = qobject_cast<QTableWidget*>(control)) QObject::connect(list, &QTableWidget::itemSelectionChanged, control, call);
        else if (auto* view = qobject_cast<ModelListbox*>(control)) QObject::connect(view, &ModelListbox::itemSelectionChanged, control, call);
        else if (auto* panel = qobject_cast<QTabWidget*>(control)) QObject::connect(panel, &QTabWidget::currentChanged, control, call);
        else if (auto* box = qobject_cast<QAbstractButton*>(control)) QObject::connect(box, &QAbstractButton::toggled, control, call);
        else return false;
        return true;
    }
    if (event == u"TextChange") {
        auto call = [h, c] { h.Call({const_cast<void**>(&c)}); };
        // textChanged also reports text set by code, so default texts belong before the binding.
        if (auto* field = qobject_cast<QLineEdit*>(control)) QObject::connect(field, &QLineEdit::textChanged, control, call);
        else if (auto* area = qobject_cast<QTextEdit*>(control)) QObject::connect(area, &QTextEdit::textChanged, control, call);
        else return false;
        return true;
    }
    if (event == u"MouseEnter") {
        OnEnterLeave(self, [h, c] { h.Call({const_cast<void**>(&c)}); }, nullptr);
        return true;
    }
    if (event == u"MouseExit") {
        OnEnterLeave(self, nullptr, [h, c] { h.Call({const_cast<void**>(&c)}); });
        return true;
    }
    if (event == u"MouseDown") {
        OnMouse(self, [h, c](int x, int y) { return h.Call({const_cast<void**>(&c), &x, &y}); }, nullptr);
        return true;
    }
    if (event == u"MouseUp") {
        OnMouse(self, nullptr, [h, c](int x, int y) { h.Call({const_cast<void**>(&c), &x, &y}); });
        return true;
    }
    if (event == u"KeyDown" && QByteArray(shape.parameters) == ",QKeyEvent*") {
        Hooks::Of(self)->keyEventDown = [h, c](QKeyEvent* key) { return h.Call({const_cast<void**>(&c), &key}); };
        return true;
    }
    if (event == u"KeyDown" || event == u"KeyUp") {
        const bool down = event == u"KeyDown";
        OnKey(self, down, [h, c, down](const QString& key) {
            // The argument array needs the address of a modifiable string, hence the copy of the
            // const reference.
            QString k = key;
            const bool swallowed = h.Call({const_cast<void**>(&c), &k});
            return down && swallowed;
        });
        return true;
    }
    if (event == u"ContextualMenuAction") {
        OnContextMenu(self, nullptr, [h, c](QAction* item) { return h.Call({const_cast<void**>(&c), &item}); });
        return true;
    }
    if (event == u"ConstructContextualMenu") {
        OnContextMenu(self, [h, c](QMenu* menu, int x, int y) { return h.Call({const_cast<void**>(&c), &menu, &x, &y}); }, nullptr);
        return true;
    }
    if (event == u"Paint") {
        auto* canvas = qobject_cast<Canvas*>(control);
        if (!canvas) return false;
        // The canvas passes itself in at each paint, so c is not captured here.
        canvas->SetPaintHandler([h](Canvas* drawn, QPainter& g) {
            void* d = drawn;
            h.Call({&d, &g});
        });
        return true;
    }
    // The remaining events belong to lists. For any other control the caller reports the event as
    // missing.
    auto* list = qobject_cast<QTableView*>(control);
    if (!list) return false;
    if (event == u"CellClick") {
        OnCellClick(list, [h, c](int r, int col, int x, int y) { return h.Call({const_cast<void**>(&c), &r, &col, &x, &y}); });
    } else if (event == u"CellBackgroundPaint") {
        OnCellPaint(list, [h, c](QPainter& g, int r, int col) { return h.Call({const_cast<void**>(&c), &g, &r, &col}); }, nullptr);
    } else if (event == u"CellTextPaint") {
        OnCellPaint(list, nullptr, [h, c](QPainter& g, int r, int col, int x, int y) {
            return h.Call({const_cast<void**>(&c), &g, &r, &col, &x, &y});
        });
    } else if (event == u"CompareRows") {
        // The address of the caller's result goes into the call, so what the slot writes to its
        // int& reaches whoever asked CompareRows.
        SetCompare(list, [h, c](int a, int b, int col, int& result) {
            return h.Call({const_cast<void**>(&c), &a, &b, &col, &result});
        });
    } else if (event == u"DoubleClick") {
        if (auto* items = qobject_cast<Listbox*>(control))
            QObject::connect(items, &QTableWidget::cellDoubleClicked, control, [h, c] { h.Call({const_cast<void**>(&c)}); });
        else
            QObject::connect(list, &QAbstractItemView::doubleClicked, control, [h, c] { h.Call({const_cast<void**>(&c)}); });
    } else if (event == u"DropObject") {
        OnDrop(list, [h, c](const QMimeData* data, int action) { h.Call({const_cast<void**>(&c), &data, &action}); });
    } else {
        return false;
    }
    return true;
}

// Qt names its classes Q and a capital letter; this program's classes never start so.
bool IsQtClass(const QMetaObject* meta) {
    // "QWidget" counts as a Qt class, while "Queue" does not because its second letter is small. A
    // one-letter name is fine too: its second character is the terminator, which fails the range
    // test.
    const char* name = meta->className();
    return name[0] == 'Q' && name[1] >= 'A' && name[1] <= 'Z';
}

// The handler slots of owner: those its class declares and those of its base classes up
// to Qt's own (QWidget's, QDialog's and QObject's slots are no handlers), the farthest
// base's first. A slot hides the slots of the same name in the classes it derives from,
// so a window's own handler takes the place of the one its base class offers.
QList<QMetaMethod> HandlerSlots(const QObject* owner) {
    // If the base declares A_Open and B_Open and the window B_Open and C_Open, the result is the
    // base's A_Open, then the window's B_Open and C_Open.
    QList<QMetaMethod> handlers;
    QSet<QByteArray> nearer;  // the slot names of the classes nearer the owner
    for (const QMetaObject* meta = owner->metaObject(); meta && !IsQtClass(meta); meta = meta->superClass()) {
        QList<QMetaMethod> declared;
        // Starting at methodOffset takes only what this class declares itself; inherited slots
        // come up when the loop reaches their class.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Slot && !nearer.contains(method.name())) declared << method;
        }
        // The names are added only after the whole class is read. Done inside the loop above, the
        // first of two overloads, such as the two forms of Action, would hide the second in its
        // own class.
        for (const QMetaMethod& method : std::as_const(declared)) nearer.insert(method.name());
        handlers = declared + handlers;
    }
    return handlers;
}
}  // namespace

QStringList Bind(QObject* owner, ControlRegistry& registry) { return BindUnder(owner, registry, QString()); }

QStringList BindUnder(QObject* owner, ControlRegistry& registry, const QString& prefix,
                      const QHash<QString, QWidget*>& handed) {
    // One Opener serves the window however often owners are bound to it. It keeps the registry of
    // the first call, so later calls for the same window must bring the same registry for their
    // Open handlers to run.
    if (QWidget* window = registry.Root() ? registry.Root()->window() : nullptr;
        window && !window->findChild<Opener*>(QStringLiteral("__openHandlers"), Qt::FindDirectChildrenOnly))
        new Opener(window, &registry);

    QStringList problems;
    for (const QMetaMethod& method : HandlerSlots(owner)) {
        const QString name = QString::fromLatin1(method.name());
        // The split is at the last underscore, so a control's name may contain others. With the
        // prefix "Tab2", Subject_TextChange gives "Subject" and "TextChange" and looks for
        // "Tab2Subject". A slot without an underscore gets an empty control name and ends up among
        // the problems.
        const QString ownName = name.section(u'_', 0, -2);
        const QString event = name.section(u'_', -1);
        const QString controlName = prefix + ownName;
        // Handed controls are keyed by the name without the prefix and win over the registry.
        QWidget* control = handed.value(ownName);
        if (!control && !ownName.isEmpty()) control = registry.Find<QWidget>(controlName);
        if (!control) {
            problems << QStringLiteral("%1: no control named %2").arg(name, controlName);
            continue;
        }
        // The control's actual class, not a base: a slot declared with QWidget* does not match a
        // button.
        const QByteArray className = control->metaObject()->className();
        const EventShape* shape = nullptr;
        for (const EventShape& s : kShapes) {
            // Builds the full signature to compare, for example
            // "Tab3BBTasks_Action(BevelButton*,QAction*)". Name, parameters and answer type must
            // all agree, which is what makes the untyped call in Handler::Call valid.
            const QByteArray expected = name.toLatin1() + '(' + className + '*' + s.parameters + ')';
            if (event == QLatin1String(s.event) && method.methodSignature() == expected &&
                QByteArray(method.typeName()) == s.answer)
                shape = &s;
        }
        if (!shape) {
            problems << QStringLiteral("%1: no event of a %2 takes %3 %4").arg(name, QString::fromLatin1(className),
                                                                          QString::fromLatin1(method.typeName()),
                                                                          QString::fromLatin1(method.methodSignature()));
            continue;
        }
        // A fitting signature is not enough: Change on a control without a change signal passes
        // the check above, and Connect then refuses it.
        if (!Connect(registry, control, event, *shape, Handler(owner, method)))
            problems << QStringLiteral("%1: a %2 has no %3 event").arg(name, QString::fromLatin1(className), event);
    }
    for (const QString& problem : std::as_const(problems)) qWarning("Unbound handler: %s", qPrintable(problem));
    return problems;
}
}  // namespace EventBinding
