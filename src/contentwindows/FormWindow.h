#pragma once
// The frame of the content tools' windows: the shared menu bar across the top and,
// below it, the form on which the window's table places its controls at their design
// coordinates. The form follows the window's size; the anchors of the controls do the
// rest. Background E8E8E8.
#include "platform/gui/ControlTable.h"
#include "platform/gui/EventBinding.h"

#include <QDialog>
#include <functional>

class QMenuBar;

class FormWindow : public QDialog {
    Q_OBJECT
public:
    // The form: the registry's root, sized to the design size before the table is applied.
    QWidget* Form() const { return m_form; }
    ControlRegistry& Registry() { return m_registry; }
    QMenuBar* MenuBar() const { return m_bar; }

protected:
    // flags: the window's frame buttons (Qt::WindowMinimizeButtonHint ...), added to a
    // titled window's.
    FormWindow(const QSize& designSize, Qt::WindowFlags buttons);

    // Makes and places the controls of the table behind ui's type (any generated control
    // struct), chains their focus order and fills ui; a window that adapts its table
    // first gives it as table.
    template <class Controls>
    void Build(Controls& ui) {
        ControlTable::Build(this, m_registry, ui);
    }
    template <class Controls>
    void Build(Controls& ui, const QList<ControlSpec>& table) {
        ControlTable::Build(this, m_registry, ui, table);
    }

    // The smallest and largest size of the form (the window adds the menu bar).
    void SetFormLimits(const QSize& minimum, const QSize& maximum);
    // Called after the form was resized and its controls followed their anchors.
    void OnFormResized(std::function<void(const QSize&)> resized);
    // Binds the handler slots of the window's class and its base classes to the controls
    // of its table.
    void BindHandlers() { EventBinding::Bind(this, m_registry); }
    // Binds the handler slots of another object (one that serves the window) instead.
    void BindHandlersOf(QObject* owner) { EventBinding::Bind(owner, m_registry); }
    // Moves the window so that its form's top left corner lies at the given screen point.
    void MoveFormTo(const QPoint& topLeft);

    // Return and Enter press no button (a value field is no reason to close a window);
    // Escape asks the window to close, as its close box does.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QMenuBar* m_bar;
    QWidget* m_form;
    ControlRegistry m_registry;
};
