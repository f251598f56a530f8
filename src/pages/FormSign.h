#pragma once
// The state sign of a record page's form: a small canvas beside the status line that
// shows whether the form can be saved. The state is decided by one function that every
// handler of the page calls after it changed the form; that call also writes the status
// line and enables Save and Reload. Painting the canvas only draws the decided fill, so
// a message that a handler writes into the status line afterwards stays.
#include <QColor>
#include <QString>

class QLabel;
class QPainter;
class QWidget;

namespace FormSign {

enum class State { NoRecords = 1, NoRecordShown = 2, Unchanged = 3, Incomplete = 4, ReadyToSave = 5, Gone = 6 };

struct Inputs {
    int listRows = 0;           // rows of the record list
    bool recordShown = false;   // the form's key field is enabled
    bool unsaved = false;       // the page's unsaved flag
    bool complete = false;      // every mandatory input holds a value
};
// The first state whose condition holds, in the order of the enum. Gone is never decided:
// it is the state a save leaves when it found its record deleted elsewhere (its entries
// stay in the form, unsaved), until the next edit.
State Decide(const Inputs& inputs);

struct Look {
    QColor fill;
    QColor statusColour;
    QString statusText;  // empty: the status line is emptied
    bool buttonsEnabled = false;
};
// The look of a state; the texts in the current language.
Look LookOf(State state);

// Writes a state's status line and buttons, keeps its fill on the canvas for painting,
// and repaints the canvas at once.
void Apply(State state, QWidget* sign, QLabel* status, QWidget* save, QWidget* reload);
// The fill last applied to this canvas (the look of "no records" before the first).
QColor FillOf(const QWidget* sign);
// Draws the sign: a grey outline of 40 × 20 and the fill over it from (1, 1).
void Draw(QPainter& g, const QColor& fill);

}  // namespace FormSign
