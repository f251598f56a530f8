#include "mainwindow/layout/PageLayouts.h"

#include "mainwindow/WMain.h"
#include "mainwindow/layout/PageHooks.h"

// clang-format off
const QList<ControlSpec>& FrameLayout() {
    static const QList<ControlSpec> table = {
    //  name,         kind,        parent,   {left, top, width, height}, anchors, text key, English default, properties, tab index
        {"GB",         "GroupBox",  "window", {10, 10, 930, 580},         "LTRB",  "", "", "", -1},
        {"PPContents", "PagePanel", "GB",     {20, 22, 910, 566},         "LTRB",  "", "", "", -1},
    };
    return table;
}
// clang-format on

QList<const QList<ControlSpec>*> AllPageLayouts() {
    return {&FrameLayout(),          &StartPageLayout(),    &MailingsPageLayout(),  &UserProfilesPageLayout(),
            &MailingListsPageLayout(), &MailingArchivePageLayout(), &LanguagesPageLayout(), &TemplatesPageLayout(),
            &DataExchangePageLayout()};
}

void ApplyPageLayouts(WMain* window) {
    // The window's own background.
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(0xE8, 0xE8, 0xE8));
    window->setPalette(palette);

    // The pages' tables place a control relative to a parent that an earlier row placed.
    for (const QList<ControlSpec>* table : AllPageLayouts()) LayoutTable::Apply(window, *table);
    window->PPContents()->setCurrentIndex(0);
    LayoutTable::ApplyFocusOrder(window);
    PageHooks::BindPageHandlers(window);
}
