/*
 * Dresses a bare window for a table-built dialog: background palette, a layout without margins,
 * the optional menu bar and the fixed-minimum form that the caller gets back to place its controls
 * on.
 */
#include "dialogs/WindowForm.h"

#include "menus/MenuBarMain.h"

#include <QMenuBar>
#include <QVBoxLayout>
#include <QWidget>

namespace WindowForm {
QWidget* Make(QWidget* window, const QSize& designSize, const QColor& background, bool resizable, Menus menus) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, background);
    palette.setColor(QPalette::WindowText, QColor(0, 0, 0));
    window->setPalette(palette);
    window->setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    int barHeight = 0;
    if (menus == Menus::Shown) {
        auto* bar = new QMenuBar(window);
        bar->setObjectName(QStringLiteral("MenuBarMain"));
        MenuBarMain::instance().InstallOn(bar);
        layout->setMenuBar(bar);
        barHeight = bar->sizeHint().height();
    }

    auto* form = new QWidget(window);
    form->setObjectName(QStringLiteral("Form"));
    form->resize(designSize);
    form->setMinimumSize(designSize);
    layout->addWidget(form);

    // The layout sets the bar above the form, so its height is added here; otherwise the form
    // would lose that space. With a 400 x 300 design and a 22-pixel bar the window is 400 x 322,
    // without menus 400 x 300.
    const QSize whole(designSize.width(), designSize.height() + barHeight);
    if (resizable) {
        window->setMinimumSize(whole);
        window->resize(whole);
    } else {
        window->setFixedSize(whole);
    }
    return form;
}
}  // namespace WindowForm
