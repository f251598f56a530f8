#pragma once
// The HTML mailing editor's toolbar: "New Project", the eight add buttons of the element
// kinds, "All Elements" and "Page Layout", set off by separators and spaces. The items
// are actions named like the toolbar items (objectName); a click reports the button by
// its typed id from the toolbar's table, never by its name or caption. Nothing changes
// the items later.
#include <QHash>
#include <QMap>
#include <QString>
#include <QToolBar>

class QAction;

class ToolbarHTMLEditor : public QToolBar {
    Q_OBJECT
public:
    // The push buttons, in toolbar order.
    enum class Button {
        NewDocument,
        AddHeadline,
        AddContent,
        AddPicture,
        AddPictureGallery,
        AddHyperlink,
        AddForm,
        AddFlexibleSpace,
        AddSource,
        ManageElements,
        PageSettings
    };
    Q_ENUM(Button)

    explicit ToolbarHTMLEditor(QWidget* parent = nullptr);

    QAction* Item(Button button) const { return m_buttons.value(button); }
    // The item of that name (push buttons only), or nullptr.
    QAction* Item(const QString& name) const;
    // Every item name in toolbar order, separators and spaces included.
    QStringList ItemNames() const;

    // The element kind ("Type") an add button stands for, -1 for the other buttons.
    static int KindOf(Button button);

Q_SIGNALS:
    void ButtonClicked(ToolbarHTMLEditor::Button button);

private:
    QMap<Button, QAction*> m_buttons;
    QHash<QString, QAction*> m_named;  // the same, by their table names, as they were made
};
