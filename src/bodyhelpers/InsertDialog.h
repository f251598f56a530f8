#pragma once
// The frame of the HTML insert dialogs: a fixed-size sheet of the calling window with
// the shared menu bar, left through its Insert and Cancel buttons (Escape is Cancel). The answer is
// written to HTMLInsertResult just before the dialog closes; the dialog is gone after
// Run returns.
#include "contentwindows/FormWindow.h"

#include <QString>

class Label;
class QLineEdit;

// The program-wide answer of the insert dialog that closed last: "Cancel" or the
// dialog's fields joined by "|".
QString& HTMLInsertResult();

class InsertDialog : public FormWindow {
    Q_OBJECT
public:
    // Shows the dialog modally within parent's window (for the whole program without
    // one), centred over it, and waits until a button has closed it. True when it was
    // left through Insert. The dialog is deleted afterwards.
    bool Run(QWidget* parent);

    bool Inserted() const { return m_inserted; }
    // True once a button has closed the dialog.
    bool IsClosed() const { return m_done; }

    // Empties the address check's two result lines: red and grey, no text.
    static void ClearResultLines(Label* first, Label* second);

protected:
    InsertDialog(const QSize& designSize, const QString& objectName, const QString& title);

    // Before the answer: a count above the most a snippet is made with (kMaxRepeats) is set
    // to that most, and a note within the dialog says so (message: its text, with %1 the
    // most and %2 the Insert button's caption); the dialog then stays open on the first such
    // field, so that the user inserts what the fields now show. True when one was.
    bool CountsHeldToMost(const QList<QLineEdit*>& counts, const QString& headline, const QString& message);
    // The Insert button's end: writes the answer and closes.
    void Insert(const QString& answer);
    // The Cancel button's end: writes "Cancel" and closes.
    void Cancel();
    // Escape does what Cancel does. A close request of the window system does not end
    // the dialog: only its buttons and Escape do.
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override {}
    void closeEvent(QCloseEvent* event) override;

private:
    void Close();
    bool m_done = false;
    bool m_inserted = false;
};
