#include "mainwindow/WMainToolbar.h"

#include "mainwindow/WMain.h"
#include "texts/Say1.h"
#include "ui/common/Artwork.h"

#include <QAction>
#include <QIcon>
#include <QSizePolicy>
#include <QWidget>

namespace {
const char* kPictureProperty = "ondreloPicture";  // name of the picture a button shows

struct ItemSpec {
    const char* name;
    ToolbarMain::ItemKind kind;
    QString (*caption)(const QString& language);  // buttons only
    const char* picture;                          // picture at creation (buttons only)
};

// Toolbar order. The Start button is made marked, as the window opens on the Start page.
const ItemSpec kItems[] = {
    {"TIStart", ToolbarMain::KindButton, &WMain::SayTab1, "ToolbarStartSelected"},
    {"TISeparator1", ToolbarMain::KindSeparator, nullptr, nullptr},
    {"TISpace1", ToolbarMain::KindSpace, nullptr, nullptr},
    {"TINewLetter", ToolbarMain::KindButton, &WMain::SayTab2, "ToolbarNewLetter"},
    {"TISeparator2", ToolbarMain::KindSeparator, nullptr, nullptr},
    {"TISpace2", ToolbarMain::KindSpace, nullptr, nullptr},
    {"TIProfiles", ToolbarMain::KindButton, &WMain::SayTab3, "ToolbarUsers"},
    {"TILists", ToolbarMain::KindButton, &WMain::SayTab4, "ToolbarLists"},
    {"TILanguages", ToolbarMain::KindButton, &WMain::SayTab6, "ToolbarLanguages"},
    {"TITemplates", ToolbarMain::KindButton, &WMain::SayTab7, "ToolbarTemplates"},
    {"TISeparator3", ToolbarMain::KindSeparator, nullptr, nullptr},
    {"TISpace3", ToolbarMain::KindSpace, nullptr, nullptr},
    {"TIArchive", ToolbarMain::KindButton, &WMain::SayTab5, "ToolbarArchive"},
    {"TIScheduler", ToolbarMain::KindButton, &WMain::SayTab8, "ToolbarScheduler"},
    {"TIDataExchange", ToolbarMain::KindButton, &WMain::SayTab9, "ToolbarDataExchange"},
    {"TISeparator4", ToolbarMain::KindSeparator, nullptr, nullptr},
    {"TISpace4", ToolbarMain::KindFlexibleSpace, nullptr, nullptr},
    {"TIQuit", ToolbarMain::KindButton, &Say1::QuitAppShort, "ToolbarQuit"},
};

// The page buttons in page order: page value, and the pictures of their two looks.
const ToolbarMain::PageItem kPageItems[] = {
    {"TIStart", 0, "ToolbarStart", "ToolbarStartSelected", &WMain::SayTab1},
    {"TINewLetter", 1, "ToolbarNewLetter", "ToolbarNewLetterSelected", &WMain::SayTab2},
    {"TIProfiles", 2, "ToolbarUsers", "ToolbarUsersSelected", &WMain::SayTab3},
    {"TILists", 3, "ToolbarLists", "ToolbarListsSelected", &WMain::SayTab4},
    {"TIArchive", 4, "ToolbarArchive", "ToolbarArchiveSelected", &WMain::SayTab5},
    {"TILanguages", 5, "ToolbarLanguages", "ToolbarLanguagesSelected", &WMain::SayTab6},
    {"TITemplates", 6, "ToolbarTemplates", "ToolbarTemplatesSelected", &WMain::SayTab7},
    {"TIScheduler", 7, "ToolbarScheduler", "ToolbarSchedulerSelected", &WMain::SayTab8},
    {"TIDataExchange", 8, "ToolbarDataExchange", "ToolbarDataExchangeSelected", &WMain::SayTab9},
};

constexpr int kSpaceWidth = 12;

void ShowPicture(QAction* action, const QString& picture) {
    action->setIcon(QIcon(Artwork::Picture(picture)));
    action->setProperty(kPictureProperty, picture);
}
}  // namespace

ToolbarMain::ToolbarMain(QWidget* parent) : QToolBar(parent) {
    setObjectName(QStringLiteral("TBWMain"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(32, 32));
    setContextMenuPolicy(Qt::PreventContextMenu);  // the bar cannot be hidden by the user
    toggleViewAction()->setEnabled(false);

    for (const ItemSpec& info : kItems) {
        const QString name = QString::fromLatin1(info.name);
        QAction* action = nullptr;
        switch (info.kind) {
            case KindButton:
                action = addAction(info.caption({}));
                ShowPicture(action, QString::fromLatin1(info.picture));
                connect(action, &QAction::triggered, this, [this, name] { Q_EMIT ItemClicked(name); });
                break;
            case KindSeparator:
                action = addSeparator();
                break;
            case KindSpace:
            case KindFlexibleSpace: {
                auto* space = new QWidget(this);
                space->setObjectName(name);
                if (info.kind == KindSpace)
                    space->setFixedWidth(kSpaceWidth);
                else
                    space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
                action = addWidget(space);
                break;
            }
        }
        action->setObjectName(name);
        action->setEnabled(true);
        action->setToolTip(QString());
        if (info.kind == KindButton) {
            // The tool button carries the item's name too, so that it can be found by name.
            if (QWidget* button = widgetForAction(action)) button->setObjectName(name + QStringLiteral("Button"));
        }
    }
}

QStringList ToolbarMain::ItemNames() {
    QStringList names;
    for (const ItemSpec& info : kItems) names << QString::fromLatin1(info.name);
    return names;
}

QAction* ToolbarMain::Item(const QString& name) const {
    const QList<QAction*> items = actions();
    for (QAction* action : items)
        if (action->objectName() == name) return action;
    return nullptr;
}

int ToolbarMain::IndexOf(const QString& name) const {
    const QList<QAction*> items = actions();
    for (int i = 0; i < items.size(); ++i)
        if (items.at(i)->objectName() == name) return i;
    return -1;
}

ToolbarMain::ItemKind ToolbarMain::KindOf(const QString& name) {
    for (const ItemSpec& info : kItems)
        if (name == QLatin1String(info.name)) return info.kind;
    return KindButton;
}

const ToolbarMain::PageItem* ToolbarMain::PageItemNamed(const QString& name) {
    for (const PageItem& item : kPageItems)
        if (name == QLatin1String(item.name)) return &item;
    return nullptr;
}

const ToolbarMain::PageItem* ToolbarMain::PageItemShowing(int pageValue) {
    for (const PageItem& item : kPageItems)
        if (item.pageValue == pageValue) return &item;
    return nullptr;
}

void ToolbarMain::SetLook(const QString& name, bool current) {
    const PageItem* page = PageItemNamed(name);
    QAction* action = Item(name);
    if (!page || !action) return;
    ShowPicture(action, QString::fromLatin1(current ? page->selected : page->picture));
    action->setText(page->caption({}));
}

QString ToolbarMain::PictureOf(const QString& name) const {
    QAction* action = Item(name);
    return action ? action->property(kPictureProperty).toString() : QString();
}
