/*
 * Builds the shared menus once from constant tables and hands the same QMenu objects to each
 * window's menu bar. The constructor creates menus and items and files them by name; ordinary
 * items then emit CommandChosen with their name. The edit items instead go straight to the focused
 * text control, or else to a server registered for the focused control. Each focus change
 * recomputes whether the edit items are enabled. The item names tie it all together, as lookup,
 * routing and the edit logic work on them.
 */
#include "menus/MenuBarMain.h"

#include "texts/Say1.h"
#include "texts/SayProject.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {
// The caption is a function and not a string, so it is asked for when the constructor runs and not
// while the tables are initialised.
struct ItemSpec {
    // Becomes the object name, the key in m_items and the argument of CommandChosen, so it must be
    // unique: a second insert under one name replaces the first. A name starting with "Edit" is
    // left out of CommandChosen.
    const char* name;
    QString (*text)(const QString&);
    const char* shortcut;  // "Ctrl" stands for the platform's command key
};

// The five menus after the mailings menu, with their items in order. A null text
// marks a separator.
struct MenuSpec {
    // Key for Menu() and entry in m_menuOrder, which fixes the order in the bar.
    const char* name;
    QString (*text)(const QString&);
    // An initializer_list does not own its elements. It works here because the table lives at
    // namespace scope and its element arrays live as long; a MenuSpec built locally and returned
    // from a function would point at a dead array.
    std::initializer_list<ItemSpec> items;
};

// The mailings menu is split into two tables because the edit submenu is placed between them.
const ItemSpec kMailingsBeforeEdit[] = {
    {"MIMailingsNew", &SayProject::MenuMailingsNew, "Ctrl+M"},
    {"MIMailingsTemplates", &SayProject::MenuMailingsTemplates, "Ctrl+Shift+M"},
    {"MIMailingsSeparator1", nullptr, ""},
};
const ItemSpec kMailingsAfterEdit[] = {
    {"MIMailingsSeparator2", nullptr, ""},
    {"MIMailArchive", &SayProject::MenuMailArchive, ""},
    {"MIMailingsSeparator3", nullptr, ""},
    {"MIAppQuit", &Say1::MenuFileQuit, "Ctrl+Q"},
};
// Each command name here is repeated in the slot choice of BuildEditMenu and in the list of
// UpdateEditItems. A new item has to be added in all three, or it would select all and never
// follow the focus.
const ItemSpec kEditItems[] = {
    {"EditUndo", &Say1::Undo, "Ctrl+Z"},
    {"MIMailingsEditSeparator1", nullptr, ""},
    {"EditCut", &Say1::Cut, "Ctrl+X"},
    {"EditCopy", &Say1::Copy, "Ctrl+C"},
    {"EditPaste", &Say1::Paste, "Ctrl+V"},
    {"MIMailingsEditSeparator2", nullptr, ""},
    {"EditSelectAll", &Say1::SelectAll, "Ctrl+A"},
};
const MenuSpec kOtherMenus[] = {
    {"ProfilesMenu", &SayProject::MenuProfiles,
     {{"MIProfilesAdd", &SayProject::MenuProfilesNew, "Ctrl+P"},
      {"MIProfilesManage", &SayProject::MenuProfilesManage, "Ctrl+Shift+P"},
      {"MIProfilesSeparator1", nullptr, ""},
      {"MIDataExchange", &SayProject::MenuProfilesExchange, ""}}},
    {"ListsMenu", &SayProject::MenuLists,
     {{"MIListsNew", &SayProject::MenuListsNew, "Ctrl+L"},
      {"MIListsManage", &SayProject::MenuListsManage, "Ctrl+Shift+L"},
      {"MIListsSeparator1", nullptr, ""},
      {"MIListsCommandMails", &SayProject::MenuListsCommandMails, ""}}},
    {"LanguagesMenu", &SayProject::MenuLanguages,
     {{"MILanguagesNew", &SayProject::MenuLanguagesNew, "Ctrl+G"},
      {"MILanguagesManage", &SayProject::MenuLanguagesManage, "Ctrl+Shift+G"}}},
    {"AdminMenu", &Say1::MenuAdmin,
     {{"MIMyPreferences", &Say1::MenuAdminMyPreferences, "F4"},
      {"MIAdminSeparator1", nullptr, ""},
      {"MISoftwareHealthReport", &Say1::MenuAdminLogs, ""}}},
    {"AssistanceMenu", &Say1::MenuAssistance,
     {{"MIAssistanceAbout", &Say1::MenuAssistanceAbout, "F3"},
      {"MIAssistanceUpdates", &Say1::MenuAssistanceChkUpdates, ""},
      {"MIAssistanceSeparator1", nullptr, ""},
      {"MIAssistanceDocumentation", &Say1::MenuAssistanceDocumentation, "F1"},
      {"MIAssistanceWebHelp", &Say1::MenuAssistanceCustServ, "F2"}}},
};

// The edit commands are served by the focused text control.
QWidget* FocusedTextControl() {
    // Null when no widget of the program has the focus; qobject_cast passes null through, so that
    // case ends in nullptr as well.
    QWidget* focus = QApplication::focusWidget();
    if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus))
        return focus;
    return nullptr;
}
}  // namespace

// The first call builds the menus and therefore needs a running QApplication.
MenuBarMain& MenuBarMain::instance() {
    static MenuBarMain* bar = new MenuBarMain();  // held until the program ends
    return *bar;
}

// AddMenu records the order of its calls, so the mailings menu comes first and the tables' menus
// follow. The cast to void gives both branches of the conditional the same type, as AddItem
// returns an action and AddSeparator nothing.
MenuBarMain::MenuBarMain() {
    QMenu* mailings = AddMenu(QStringLiteral("MailingsMenu"), SayProject::MenuMailings());
    for (const ItemSpec& item : kMailingsBeforeEdit)
        item.text ? (void)AddItem(mailings, QString::fromLatin1(item.name), item.text({}), QString::fromLatin1(item.shortcut))
                  : AddSeparator(mailings, QString::fromLatin1(item.name));
    BuildEditMenu(mailings);
    for (const ItemSpec& item : kMailingsAfterEdit)
        item.text ? (void)AddItem(mailings, QString::fromLatin1(item.name), item.text({}), QString::fromLatin1(item.shortcut))
                  : AddSeparator(mailings, QString::fromLatin1(item.name));
    // The role lets Qt place the item in the application menu on macOS. The lookup needs the item
    // from the table above, since value() gives null for an unknown name.
    m_items.value(QStringLiteral("MIAppQuit"))->setMenuRole(QAction::QuitRole);

    for (const MenuSpec& info : kOtherMenus) {
        QMenu* menu = AddMenu(QString::fromLatin1(info.name), info.text({}));
        for (const ItemSpec& item : info.items)
            item.text ? (void)AddItem(menu, QString::fromLatin1(item.name), item.text({}), QString::fromLatin1(item.shortcut))
                      : AddSeparator(menu, QString::fromLatin1(item.name));
    }
    // The signal reports changes only, so the direct call afterwards sets the state for the moment
    // of construction.
    connect(qApp, &QApplication::focusChanged, this, &MenuBarMain::UpdateEditItems);
    UpdateEditItems();
}

QMenu* MenuBarMain::AddMenu(const QString& name, const QString& text) {
    auto* menu = new QMenu(text);
    menu->setObjectName(name);
    // A menu bar shows the menu's action and not the menu itself, so both carry the name.
    menu->menuAction()->setObjectName(name);
    m_menus.insert(name, menu);
    m_menuOrder << name;
    return menu;
}

QAction* MenuBarMain::AddItem(QMenu* menu, const QString& name, const QString& text, const QString& shortcut) {
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    if (!shortcut.isEmpty()) {
        action->setShortcut(QKeySequence(shortcut));
        // The one action appears in several windows, so its shortcut is made to work from
        // whichever of them is active.
        action->setShortcutContext(Qt::ApplicationShortcut);
    }
    m_items.insert(name, action);
    // Edit items get their own connection in BuildEditMenu: "MIProfilesAdd" emits CommandChosen,
    // "EditCopy" does not.
    if (!name.startsWith(QLatin1String("Edit")))
        connect(action, &QAction::triggered, this, [this, name] { Q_EMIT CommandChosen(name); });
    return action;
}

void MenuBarMain::AddSeparator(QMenu* menu, const QString& name) {
    QAction* separator = menu->addSeparator();
    separator->setObjectName(name);
    m_items.insert(name, separator);
}

// The submenu is owned by the mailings menu and is not entered in m_menus. It is reached through
// Item("MIMailingsEditMenu"), and SetMenusEnabled touches it only through its parent.
void MenuBarMain::BuildEditMenu(QMenu* mailings) {
    auto* edit = new QMenu(Say1::Edit(), mailings);
    edit->setObjectName(QStringLiteral("MIMailingsEditMenu"));
    edit->menuAction()->setObjectName(QStringLiteral("MIMailingsEditMenu"));
    mailings->addMenu(edit);
    m_items.insert(QStringLiteral("MIMailingsEditMenu"), edit->menuAction());
    for (const ItemSpec& item : kEditItems) {
        const QString name = QString::fromLatin1(item.name);
        if (!item.text) {
            AddSeparator(edit, name);
            continue;
        }
        QAction* action = AddItem(edit, name, item.text({}), QString::fromLatin1(item.shortcut));
        // Served by the focused text control: text fields and text areas answer all five.
        const char* slot = name == u"EditUndo"     ? "undo"
                           : name == u"EditCut"    ? "cut"
                           : name == u"EditCopy"   ? "copy"
                           : name == u"EditPaste"  ? "paste"
                                                   : "selectAll";
        // The target is looked up when the item is chosen, not when it is built. The slot is
        // invoked by name because the three text classes share no base that declares these slots.
        // The captured slot points to a string literal, which lives as long as the program.
        connect(action, &QAction::triggered, this, [this, slot, name] {
            if (QWidget* target = FocusedTextControl()) QMetaObject::invokeMethod(target, slot);
            else if (const EditServer server = FocusedEditServer()) server(name);
        });
    }
}

void MenuBarMain::AddEditServer(QWidget* control, EditServer server) {
    m_editServers.append({control, std::move(server)});
    // The control may already have the focus, in which case no focus change would follow to enable
    // the items.
    UpdateEditItems();
}

MenuBarMain::EditServer MenuBarMain::FocusedEditServer() const {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return nullptr;
    // Entries are tried in the order they were added, so with nested controls the earlier
    // registration wins. The server is returned as a copy and stays valid even if the list changes
    // while it runs.
    for (const auto& [control, server] : m_editServers)
        if (control && (control == focus || control->isAncestorOf(focus))) return server;
    return nullptr;
}

void MenuBarMain::UpdateEditItems() {
    // Drops the entries whose control has been destroyed; the QPointer has turned null by then.
    m_editServers.removeIf([](const auto& entry) { return entry.first.isNull(); });
    const bool served = FocusedTextControl() != nullptr || FocusedEditServer() != nullptr;
    for (const char* name : {"EditUndo", "EditCut", "EditCopy", "EditPaste", "EditSelectAll"})
        if (QAction* action = m_items.value(QString::fromLatin1(name))) action->setEnabled(served);
}

void MenuBarMain::InstallOn(QMenuBar* bar) {
    if (!bar) return;
    for (const QString& name : m_menuOrder) bar->addMenu(m_menus.value(name));
}

QMenuBar* MenuBarMain::InstallOnWindow(QWidget* window) {
    if (!window) return nullptr;
    // A window has one menu bar: the one installed here before.
    if (auto* installed = window->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) return installed;
    // Collected before the bar is created, otherwise the bar would be among the children that are
    // moved down.
    const QList<QWidget*> controls = window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    auto* bar = new QMenuBar(window);
    bar->setObjectName(QStringLiteral("MenuBarMain"));
    InstallOn(bar);
    const int height = bar->sizeHint().height();
    // Child windows are skipped, as their position is on the screen and not inside this window.
    // With a bar 22 high, a control at y 10 goes to y 32.
    for (QWidget* control : controls)
        if (!control->isWindow()) control->move(control->x(), control->y() + height);
    const QSize content = window->size();
    // Equal minimum and maximum mean a fixed size, which resize() could not exceed. A fixed 400 by
    // 300 window with a bar 22 high becomes a fixed 400 by 322.
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(content.width(), content.height() + height);
    else
        window->resize(content.width(), content.height() + height);
    bar->setGeometry(0, 0, window->width(), height);
    // A child added to a window that is already visible stays hidden until it is shown explicitly.
    bar->show();
    return bar;
}

void MenuBarMain::SetMenusEnabled(bool enabled) {
    // Only the menus' own actions are switched. The items keep their enabled state, so it is still
    // right when the menus come back.
    for (QMenu* menu : std::as_const(m_menus)) menu->menuAction()->setEnabled(enabled);
}
