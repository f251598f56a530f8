#pragma once
// The frame of the small sheets through which a page asks one question before it
// changes records in bulk (the bulk-edit pickers, the duplicate-list and merge-list
// dialogs): the shared menu bar over a fixed form of background E8E8E8 on which the
// window's table places its controls, a Proceed button "BBAction1" and a Cancel button
// "BBAction2". The sheet only asks; its caller applies the answer.
//
// The answer is UserInput. Cancel, Escape and a close request of the platform all give
// the window's cancel answer (never an empty one), so a caller never mistakes a sheet
// that was dismissed for a choice. Return does what Proceed does while Proceed is enabled.
#include "windowing/ControlTable.h"
#include "widgets/AnswerWait.h"
#include "widgets/Controls.h"
#include "widgets/SingleWindow.h"

#include <QDialog>
#include <QPointer>
#include <QVariant>

class QuestionSheet : public QDialog {
    Q_OBJECT
public:
    // The answer: empty until a button (or a dismissal) sets it just before closing.
    QVariant UserInput;

    // Whether the sheet has answered (it is then closing or closed).
    bool IsAnswered() const { return m_answered; }
    // Whether the sheet serves no further question: it has answered, or it is asking one
    // (a second question of the kind then gets a sheet of its own).
    bool IsSpent() const { return m_answered || m_asking; }

protected:
    // A fixed window of designSize below the menu bar, named objectName, titled
    // "Ondrelo | " and title.
    QuestionSheet(const QSize& designSize, const QString& objectName, const QString& title);

    // The registry on which the window builds its table (WindowBuild::Build).
    ControlRegistry& Registry() { return m_controls; }
    // In the set-up of the build: Return then clicks proceed (the table's BBAction1)
    // while it is enabled, and no button is pressed by Return on its own.
    void KeepProceed(BevelButton* proceed);

    // Sets the answer and closes the window. While a window opened after this one is
    // still open, an answer other than the cancel answer waits for it, and the sheet says
    // so (AnswerWait); the cancel answer closes the sheet at once.
    void Answer(const QVariant& answer);
    // What Cancel and a dismissal answer: the text "*2".
    virtual QVariant CancelAnswer() const { return QStringLiteral("*2"); }

    // Shows the sheet window-modally within parent's window (application-modal without
    // one) at 15 % of the main screen's height, centred across; waits until it has
    // answered, discards it and returns UserInput.
    QVariant ExecSheet(QWidget* parent);

    void keyPressEvent(QKeyEvent* event) override;
    // Escape and a close request: the cancel answer.
    void reject() override;

private:
    ControlRegistry m_controls;
    AnswerWait* m_wait;
    QPointer<BevelButton> m_proceed;
    bool m_answered = false;
    bool m_asking = false;
};
