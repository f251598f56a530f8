#pragma once
// The main window's toolbar: one button per page and one that quits, with spaces and
// separators between the groups. The page that is shown has its button drawn with
// the "Selected" picture; every other button shows its normal picture. Which button
// is marked is decided by WMain::SwitchToolbarItem alone.
#include <QHash>
#include <QString>
#include <QToolBar>

class QAction;

class ToolbarMain : public QToolBar {
    Q_OBJECT
public:
    // The kinds of toolbar items (the values are the style codes of the item table).
    enum ItemKind { KindButton = 0, KindSeparator = 1, KindSpace = 5, KindFlexibleSpace = 6 };

    // A button that shows a page of the main window.
    struct PageItem {
        const char* name;       // "TIStart"
        int pageValue;          // index of the page in PPContents (0..8)
        const char* picture;    // normal look
        const char* selected;   // look while its page is current
        QString (*caption)(const QString& language);
    };

    explicit ToolbarMain(QWidget* parent = nullptr);

    // The eighteen items in toolbar order, by name ("TIStart" ... "TIQuit").
    static QStringList ItemNames();
    QAction* Item(const QString& name) const;
    int IndexOf(const QString& name) const;
    static ItemKind KindOf(const QString& name);

    // The nine page buttons; nullptr for any other name or page value.
    static const PageItem* PageItemNamed(const QString& name);
    static const PageItem* PageItemShowing(int pageValue);

    // Gives a page button its current or normal look (picture and caption).
    void SetLook(const QString& name, bool current);
    // The name of the picture a button shows now (empty for separators and spaces).
    QString PictureOf(const QString& name) const;

Q_SIGNALS:
    // A button was clicked; the item's name is what the window acts on.
    void ItemClicked(const QString& name);

private:
    QHash<QString, QAction*> m_items;  // every item by its table name, as it was made
};
