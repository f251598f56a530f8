#include "mainwindow/WMainToolbar.h"

#include "mainwindow/WMain.h"
#include "pages/WMainTexts.h"
#include "texts/Say1.h"
#include "widgets/Artwork.h"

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
    {"TIStart", ToolbarMain::KindButton, &WMainTexts::SayTab1, "ToolbarStartSelected"},
    {"TISeparator1", ToolbarMain::KindSeparator, nullptr, nullptr},
    {"TISpace1", ToolbarMain::KindSpace, nullptr, nullptr},
    {"TINewLetter", ToolbarMain::KindButton, &WMainTexts::SayTab2, "ToolbarNewLetter"},
    {"TISeparator2", ToolbarMain::KindSeparator, nullptr, nullptr},
    {"TISpace2", ToolbarMain::KindSpace, nullptr, nullptr},
    {"TIProfiles", ToolbarMain::KindButton, &WMainTexts::SayTab3, "ToolbarUsers"},
    {"TILists", ToolbarMain::KindButton, &WMainTexts::SayTab4, "ToolbarLists"},
    {"TILanguages", ToolbarMain::KindButton, &WMainTexts::SayTab6, "ToolbarLanguages"},
    {"TITemplates", ToolbarMain::KindButton, &WMainTexts::SayTab7, "ToolbarTemplates"},
    {"TISeparator3", ToolbarMain::KindSeparator, nullptr, nullptr},
    {"TISpace3", ToolbarMain::KindSpace, nullptr, nullptr},
    {"TIArchive", ToolbarMain::KindButton, &WMainTexts::SayTab5, "ToolbarArchive"},
    {"TIScheduler", ToolbarMain::KindButton, &WMainTexts::SayTab8, "ToolbarScheduler"},
    {"TIDataExchange", ToolbarMain::KindButton, &WMainTexts::SayTab9, "ToolbarDataExchange"},
    {"TISeparator4", ToolbarMain::KindSeparator, nullptr, nullptr},
    {"TISpace4", ToolbarMain::KindFlexibleSpace, nullptr, nullptr},
    {"TIQuit", ToolbarMain::KindButton, &Say1::QuitAppShort, "ToolbarQuit"},
};

// The page buttons in page order: page value, and the pictures of their two looks.
const ToolbarMain::PageItem kPageItems[] = {
    {"TIStart", 0, "ToolbarStart", "ToolbarStartSelected", &WMainTexts::SayTab1},
    {"TINewLetter", 1, "ToolbarNewLetter", "ToolbarNewLetterSelected", &WMainTexts::SayTab2},
    {"TIProfiles", 2, "ToolbarUsers", "ToolbarUsersSelected", &WMainTexts::SayTab3},
    {"TILists", 3, "ToolbarLists", "ToolbarListsSelected", &WMainTexts::SayTab4},
    {"TIArchive", 4, "ToolbarArchive", "ToolbarArchiveSelected", &WMainTexts::SayTab5},
    {"TILanguages", 5, "ToolbarLanguages", "ToolbarLanguagesSelected", &WMainTexts::SayTab6},
    {"TITemplates", 6, "ToolbarTemplates", "ToolbarTemplatesSelected", &WMainTexts::SayTab7},
    {"TIScheduler", 7, "ToolbarScheduler", "ToolbarSchedulerSelected", &WMainTexts::SayTab8},
    {"TIDataExchange", 8, "ToolbarDataExchange", "ToolbarDataExchangeSelected", &WMainTexts::SayTab9},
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
        m_items.insert(name, action);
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

QAction* ToolbarMain::Item(const QString& name) const { return m_items.value(name); }

int ToolbarMain::IndexOf(const QString& name) const {
    QAction* item = Item(name);
    return item ? int(actions().indexOf(item)) : -1;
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
