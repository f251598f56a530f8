#pragma once
// The program's one menu bar. Qt gives every window its own QMenuBar widget, so the
// menus and their actions live here once and every window shows them: a change to an
// item (its text, its enabled state) shows in every window at once.
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <utility>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

class MenuBarMain : public QObject {
    Q_OBJECT
public:
    static MenuBarMain& instance();

    // Fills a window's own menu bar with the six shared menus.
    void InstallOn(QMenuBar* bar);
    // Gives a window without a menu bar of its own (a dialogue placed control by
    // control) the shared menus: a menu bar across its top, its controls moved down by
    // the bar's height so that they keep their places below it, and the window made
    // that much taller. A second call returns the bar already installed.
    QMenuBar* InstallOnWindow(QWidget* window);
    // The menu (by its name, e.g. "AdminMenu") and the item (e.g. "MIMyPreferences").
    QMenu* Menu(const QString& menuName) const { return m_menus.value(menuName); }
    QAction* Item(const QString& itemName) const { return m_items.value(itemName); }
    QStringList MenuNames() const { return m_menuOrder; }

    // A control that is no text field but serves the edit commands while it, or a
    // control inside it, has the focus (the HTML viewer). The server receives the
    // item's name ("EditCopy" ...). Forgotten when the control goes.
    using EditServer = std::function<void(const QString& itemName)>;
    void AddEditServer(QWidget* control, EditServer server);

    // Switches the six menus on or off (the sign-in window switches them off).
    void SetMenusEnabled(bool enabled);

Q_SIGNALS:
    // A command item was chosen; the application routes it by the item's name.
    void CommandChosen(const QString& itemName);

private:
    MenuBarMain();
    QMenu* AddMenu(const QString& name, const QString& text);
    QAction* AddItem(QMenu* menu, const QString& name, const QString& text, const QString& shortcut);
    void AddSeparator(QMenu* menu, const QString& name);
    void BuildEditMenu(QMenu* mailings);
    void UpdateEditItems();
    // The edit server of the focused control, if one serves it.
    EditServer FocusedEditServer() const;

    QHash<QString, QMenu*> m_menus;
    QHash<QString, QAction*> m_items;
    QStringList m_menuOrder;
    QList<std::pair<QPointer<QWidget>, EditServer>> m_editServers;
};
