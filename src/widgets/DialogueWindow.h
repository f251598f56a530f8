#pragma once
// The common skeleton of the program's small fixed-size notices and questions:
// background E8E8E8, an artwork canvas "CBackground", a bold one-line headline
// "LHeadline", a separator "MyLine1" under it, a selectable message "LMessage" and a
// row of bevel buttons. The answer is kept in UserInput; the Return key does what the
// first (leftmost) button does and no other key is handled - Escape closes nothing.
//
// Each concrete window has one open instance at most: its static instance() returns
// the open window, or makes a new one once the previous one has been closed.
#include "widgets/Controls.h"
#include "widgets/MyStaticBasisTools.h"

#include <QDialog>
#include <QPointer>
#include <QVariant>

class DialogueWindow : public QDialog {
    Q_OBJECT
public:
    // The answer: empty until a button (or Return) sets it just before closing.
    QVariant UserInput;

    bool IsClosed() const { return m_closed; }

protected:
    DialogueWindow(const QSize& size, const QString& title);

    Canvas* MakeArtCanvas(const QRect& geometry, const QString& pictureName);
    Label* MakeLabel(const char* name, const QRect& geometry, bool headline);
    MyStaticBasisTools::MyLine* MakeLine(const char* name, const QRect& geometry);
    BevelButton* MakeButton(const char* name, const QRect& geometry, bool bold, const QString& face,
                            int indent);

    // Sets the answer and closes the window.
    void Answer(const QVariant& answer);
    // Shows the window modally - within parent when one is given, else for the whole
    // application - and waits until it has closed; then discards it and returns UserInput.
    QVariant ExecModal(QWidget* parent);
    // What Return does: the first button's action.
    virtual void ReturnPressed() = 0;

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // Window accessor rule: the open window of the class, or a new one.
    template <class W>
    static W* OpenOrCreate(QPointer<W>& slot) {
        if (slot && !slot->IsClosed()) return slot.data();
        slot = new W();
        return slot.data();
    }

private:
    bool m_closed = false;
};
