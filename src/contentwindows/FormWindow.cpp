/*
 * Stacks a menu bar and a form in one dialog and lets the layout turn the form's size limits into
 * the window's. A subclass hears of form resizes through a single callback stored in the form
 * widget. The key and show handlers work together so that Return triggers no button.
 */
#include "contentwindows/FormWindow.h"

#include "menus/MenuBarMain.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {
// The form: tells its window when it has been resized. Its resize event comes after
// the anchors of its controls have moved them (they follow through an event filter).
class FormSurface : public QWidget {
public:
    explicit FormSurface(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("Form")); }
    std::function<void(const QSize&)> resized;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // The callback is empty until OnFormResized is called, and calling an empty std::function
        // would throw.
        if (resized) resized(event->size());
    }
};
}  // namespace

// The registry is built from m_form, so m_form has to stay declared before m_registry in the
// class.
FormWindow::FormWindow(const QSize& designSize, Qt::WindowFlags buttons)
    : QDialog(nullptr), m_bar(new QMenuBar(this)), m_form(new FormSurface(this)), m_registry(m_form, designSize) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | buttons);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xE8, 0xE8, 0xE8));
    palette.setColor(QPalette::WindowText, QColor(0, 0, 0));
    setPalette(palette);

    m_bar->setObjectName(QStringLiteral("MenuBarMain"));
    MenuBarMain::instance().InstallOn(m_bar);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Carries the form's minimum and maximum over to the dialog; without it the window could be
    // stretched past the form's maximum.
    layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    layout->setMenuBar(m_bar);
    layout->addWidget(m_form);
    m_form->resize(designSize);
    // Equal limits keep the form at its design size until a subclass widens them.
    SetFormLimits(designSize, designSize);
    // A 900 x 500 design with a bar 22 high opens at 900 x 522.
    resize(designSize.width(), designSize.height() + m_bar->sizeHint().height());
}

void FormWindow::SetFormLimits(const QSize& minimum, const QSize& maximum) {
    m_form->setMinimumSize(minimum);
    m_form->setMaximumSize(maximum);
}

void FormWindow::OnFormResized(std::function<void(const QSize&)> resized) {
    // The cast holds because the constructor makes m_form as a FormSurface. A second call replaces
    // the earlier callback.
    static_cast<FormSurface*>(m_form)->resized = std::move(resized);
}

void FormWindow::MoveFormTo(const QPoint& topLeft) { move(topLeft.x(), topLeft.y() - m_bar->sizeHint().height()); }

void FormWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Handled here because QDialog's own handler would click the default button.
        event->accept();
        return;
    case Qt::Key_Escape:
        event->accept();
        // close() runs closeEvent, so a subclass that overrides it also sees an Escape.
        close();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void FormWindow::showEvent(QShowEvent* event) {
    // A dialog's buttons answer Return by default; these windows' buttons only to a click or Space.
    for (QPushButton* button : findChildren<QPushButton*>()) {
        // Done at each show, since a subclass adds its buttons after this class's constructor has
        // run.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    QDialog::showEvent(event);
}
