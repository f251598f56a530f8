#pragma once
// The HTML mailing editor's toolbar: "New Project", the eight add buttons of the element
// kinds, "All Elements" and "Page Layout", set off by separators and spaces. The items
// are actions named like the toolbar items (objectName), and the window acts on a
// clicked item by its name, never by its caption. Nothing changes the items later.
#include <QHash>
#include <QString>
#include <QToolBar>

class QAction;

class ToolbarHTMLEditor : public QToolBar {
    Q_OBJECT
public:
    explicit ToolbarHTMLEditor(QWidget* parent = nullptr);

    // The item of that name (push buttons only), or nullptr.
    QAction* Item(const QString& name) const;
    // Every item name in toolbar order, separators and spaces included.
    QStringList ItemNames() const;

    // The element kind ("Type") an add button stands for, -1 for other items.
    static int KindOf(const QString& itemName);

private:
    QHash<QString, QAction*> m_buttons;  // the push buttons by their table names
};
