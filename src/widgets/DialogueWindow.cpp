/*
 * Builds the parts of a fixed-size dialog and runs it to its answer. A derived window makes its
 * controls with the Make helpers, and its buttons or ReturnPressed are expected to call Answer,
 * which stores the result and ends the event loop that ExecModal is waiting in. The closed flag
 * tells OpenOrCreate to stop handing out this window, even while the object still exists.
 */
#include "widgets/DialogueWindow.h"

#include "widgets/Artwork.h"
#include "widgets/ControlMaking.h"
#include "widgets/WindowPlacement.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

DialogueWindow::DialogueWindow(const QSize& size, const QString& title) : QDialog(nullptr) {
    // A movable dialog with a title bar but no close, minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(size);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xE8, 0xE8, 0xE8));
    pal.setColor(QPalette::WindowText, QColor(0, 0, 0));
    setPalette(pal);
    setWindowTitle(title);
}

Canvas* DialogueWindow::MakeArtCanvas(const QRect& geometry, const QString& pictureName) {
    auto* canvas = ControlMaking::Make<Canvas>(this, "CBackground", geometry);
    // The name is captured by value because the handler runs long after this function has
    // returned; the picture is looked up at each paint.
    canvas->SetPaintHandler([pictureName](Canvas* c, QPainter& painter) {
        PaintPictureScaled(painter, Artwork::Picture(pictureName), c->rect());
    });
    return canvas;
}

Label* DialogueWindow::MakeLabel(const char* name, const QRect& geometry, bool headline) {
    auto* label = ControlMaking::MakeLabel(this, name, geometry);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFocusPolicy(Qt::NoFocus);
    if (headline) {
        ControlMaking::SetBold(label, true);
        label->setWordWrap(false);
        label->setTextInteractionFlags(Qt::NoTextInteraction);
    } else {
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    }
    // Text that happens to contain markup is shown literally.
    label->setTextFormat(Qt::PlainText);
    return label;
}

MyStaticBasisTools::MyLine* DialogueWindow::MakeLine(const char* name, const QRect& geometry) {
    return ControlMaking::Make<MyStaticBasisTools::MyLine>(this, name, geometry);
}

BevelButton* DialogueWindow::MakeButton(const char* name, const QRect& geometry, bool bold, const QString& face,
                                        int indent) {
    auto* button = ControlMaking::MakeButton(this, name, geometry, QString(), false, face, indent);
    button->SetBold(bold);  // an explicit weight, the normal one included
    button->setFocusPolicy(Qt::StrongFocus);
    return button;
}

void DialogueWindow::Answer(const QVariant& answer) {
    // The answer and the flag are set before done(), since ExecModal reads UserInput as soon as
    // exec() returns.
    UserInput = answer;
    m_closed = true;
    done(QDialog::Accepted);
    hide();
}

QVariant DialogueWindow::ExecModal(QWidget* parent) {
    // setParent moves a widget to (0, 0), so the position is saved here and restored before the
    // window is shown. Passing the window flags along keeps it a separate window instead of a
    // control inside the parent.
    const QPoint position = pos();
    if (parent) {
        setParent(parent, windowFlags());
        setWindowModality(Qt::WindowModal);
    } else {
        setWindowModality(Qt::ApplicationModal);
    }
    move(position);
    exec();
    m_closed = true;
    const QVariant answer = UserInput;
    // Deletion waits for the event loop, and the answer has been copied out by then. Callers must
    // not keep the window's pointer after this call.
    deleteLater();
    return answer;
}

void DialogueWindow::keyPressEvent(QKeyEvent* event) {
    // QDialog's own handler is not called, as it would reject the dialog on Escape. The keypad's
    // Enter is a different key code and is ignored too.
    if (event->key() == Qt::Key_Return && event->modifiers() == Qt::NoModifier) {
        event->accept();
        ReturnPressed();
        return;
    }
    // Not handled: Escape and every other key leave the window and its answer alone.
    event->ignore();
}

void DialogueWindow::closeEvent(QCloseEvent* event) {
    // Marks the window closed for closings that do not pass through Answer; UserInput then stays
    // as it was.
    m_closed = true;
    QDialog::closeEvent(event);
}
