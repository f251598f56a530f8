// The window's typed access to the items of its menu bar. The bar is the program's
// one shared menu bar, so an accessor returns the live item that every window shows.
#include "mainwindow/WMain.h"

#include "menus/MenuBarMain.h"

#include <QAction>
#include <QMenu>

namespace {
// A menu is reached through the item that opens it; every other node is an item.
QAction* MenuBarNode(const QString& name) {
    const MenuBarMain& bar = MenuBarMain::instance();
    if (QMenu* menu = bar.Menu(name)) return menu->menuAction();
    return bar.Item(name);
}
}  // namespace

#define ONDR_WMAIN_MENU_ACCESSOR_DEF(Name) \
    QAction* WMain::Name() const { return MenuBarNode(QStringLiteral(#Name)); }
ONDR_WMAIN_MENU_ITEMS(ONDR_WMAIN_MENU_ACCESSOR_DEF)
#undef ONDR_WMAIN_MENU_ACCESSOR_DEF
