#pragma once
// The frame of the content tools' windows: the shared menu bar across the top and,
// below it, the form on which the window's table places its controls at their design
// coordinates. The form follows the window's size; the anchors of the controls do the
// rest. Background E8E8E8. A window builds itself from its table on Registry() with
// WindowBuild::Build.
#include "windowing/ControlTable.h"
#include "windowing/WindowBuild.h"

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

    // The smallest and largest size of the form (the window adds the menu bar).
    void SetFormLimits(const QSize& minimum, const QSize& maximum);
    // Called after the form was resized and its controls followed their anchors.
    void OnFormResized(std::function<void(const QSize&)> resized);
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
