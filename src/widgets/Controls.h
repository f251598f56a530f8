#pragma once
// The control classes that windows place on their forms, named as the windows'
// rosters name them. Most are the Qt widget under the roster's class name, so a
// lookup by name can verify the class (qobject_cast) and later code can add
// behaviour in one place. Canvas and BevelButton draw themselves.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QWidget>
#include <functional>

class QStandardItemModel;

class GroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit GroupBox(QWidget* parent = nullptr) : QGroupBox(parent) {}
};

// A stack of pages; page N of a page panel has index N - 1.
class PagePanel : public QStackedWidget {
    Q_OBJECT
public:
    explicit PagePanel(QWidget* parent = nullptr) : QStackedWidget(parent) {}
};

class TabPanel : public QTabWidget {
    Q_OBJECT
public:
    explicit TabPanel(QWidget* parent = nullptr) : QTabWidget(parent) {}
};

// A plain framed rectangle that may hold other controls (the format bars).
class Rectangle : public QFrame {
    Q_OBJECT
public:
    explicit Rectangle(QWidget* parent = nullptr);
};

class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr) : QLabel(parent) {}
};

class TextField : public QLineEdit {
    Q_OBJECT
public:
    explicit TextField(QWidget* parent = nullptr) : QLineEdit(parent) {}
};

class TextArea : public QTextEdit {
    Q_OBJECT
public:
    explicit TextArea(QWidget* parent = nullptr) : QTextEdit(parent) {}
};

class PopupMenu : public QComboBox {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget* parent = nullptr) : QComboBox(parent) {}
};

// A list with columns and cells (row, column), as the record lists use it.
class Listbox : public QTableWidget {
    Q_OBJECT
public:
    explicit Listbox(QWidget* parent = nullptr) : QTableWidget(parent) {}
};

// A list with columns whose rows a model holds instead of one item per cell: for record
// lists of 100,000 rows and more, whose cells are made only when they are shown. Until
// its owner installs the model it holds an empty one with the table's columns; installing
// the model keeps the column widths. It reports a change of the selected rows like a
// Listbox does (itemSelectionChanged).
class ModelListbox : public QTableView {
    Q_OBJECT
public:
    explicit ModelListbox(QWidget* parent = nullptr);
    int rowCount() const;
    int columnCount() const;
    // The columns of the list while it holds no model of its owner's.
    void setColumnCount(int columns);
    // Installs the owner's model; the list does not take it over.
    void setModel(QAbstractItemModel* model) override;

Q_SIGNALS:
    void itemSelectionChanged();

protected:
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

private:
    QStandardItemModel* m_columnsOnly;
};

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr) : QCheckBox(parent) {}
};

class RadioButton : public QRadioButton {
    Q_OBJECT
public:
    explicit RadioButton(QWidget* parent = nullptr) : QRadioButton(parent) {}
};

// A drawing surface: the owner supplies the painting as a handler. Transparent and
// never takes the focus.
class Canvas : public QWidget {
    Q_OBJECT
public:
    using PaintHandler = std::function<void(Canvas*, QPainter&)>;
    explicit Canvas(QWidget* parent = nullptr);
    void SetPaintHandler(PaintHandler handler);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PaintHandler m_paint;
};

// Draws `picture` (when it loaded) scaled into the whole rectangle of the canvas.
void PaintPictureScaled(QPainter& painter, const QPixmap& picture, const QRect& target);

// A button face as a disabled button shows it: pale grey, same shape.
QPixmap GreyedFace(const QPixmap& face);

// The one button kind of the program: an optional face picture drawn as the
// button's image, with the caption over it flush left at a given indent.
class BevelButton : public QPushButton {
    Q_OBJECT
public:
    explicit BevelButton(QWidget* parent = nullptr);
    void SetFacePicture(const QPixmap& picture);
    QPixmap FacePicture() const { return m_face; }
    void SetCaptionIndent(int pixels);
    int CaptionIndent() const { return m_indent; }
    void SetBold(bool bold);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_face;
    int m_indent = 25;
};
