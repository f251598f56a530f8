#pragma once
// The common skeleton of the program's small fixed-size notices and questions:
// background E8E8E8, an artwork canvas "CBackground", a bold one-line headline
// "LHeadline", a separator "MyLine1" under it, a selectable message "LMessage" and a
// row of bevel buttons. Each window lists these controls in its own `.controls` table
// (see windowing/ControlTable.h), keeps the generated struct of that table, and
// declares its buttons' handlers as slots named `<Control>_<Event>`, e.g.
// `void BBQuit_Action(BevelButton* control)`; Build makes the controls, fills the struct
// and binds the handlers by name. The answer is kept in UserInput; the Return key does
// what the first (leftmost) button does, and Escape closes the window without an answer,
// as a close box would (its reader counts that as the button that changes nothing).
//
// Each concrete window's static instance() returns the open window of its class, or
// makes a new one once that one has closed or while it is asking: a question that comes
// while another of the same kind waits for its answer gets a window of its own.
#include "windowing/ControlTable.h"
#include "widgets/AnswerWait.h"
#include "widgets/Controls.h"
#include "widgets/MyStaticBasisTools.h"
#include "widgets/SingleWindow.h"

#include <QDialog>
#include <QPointer>
#include <QVariant>

// Which button answered a question, by its place from the left; None stands for no
// button at all.
enum class QuestionButton { None, First, Second, Third };

// The controls that every notice and question has, whatever its table names besides.
struct DialogueSkeleton {
    Canvas* CBackground = nullptr;
    Label* LHeadline = nullptr;
    Label* LMessage = nullptr;
    MyStaticBasisTools::MyLine* MyLine1 = nullptr;
};

class DialogueWindow : public QDialog {
    Q_OBJECT
public:
    // The answer: empty until a button (or Return) sets it just before closing.
    QVariant UserInput;

    bool IsClosed() const { return m_closed; }
    // Whether the window is showing its question and waits for the answer.
    bool IsAsking() const { return m_asking; }
    // Whether the window serves no further question: it has closed, or it is asking one.
    bool IsSpent() const { return m_closed || m_asking; }

    // The button that gave answer ("1", "2", "3"), or `unanswered` when the window went
    // without one: closed by the window manager's close box, or ended with every event
    // loop by a quit without questions. The caller names as `unanswered` the button that
    // changes nothing, so that a question nobody answered never carries out its action.
    // Every reader of a question's answer goes through here.
    static QuestionButton ButtonOf(const QVariant& answer, QuestionButton unanswered);

    // The artwork, headline, rule and message, for code that handles any of these windows.
    const DialogueSkeleton& skeleton() const { return m_skeleton; }
    // Shows another message while the question stands (what it asks about has changed),
    // the frame fitted to it; an unchanged message changes nothing.
    void RenewMessage(const QString& message);

protected:
    DialogueWindow(const QSize& size, const QString& title);

    // The registry on which the window builds its table (WindowBuild::Build).
    ControlRegistry& Registry() { return m_controls; }
    // In the set-up of the build: takes the skeleton's controls from ui (any generated
    // control struct that names them), fits the headline, and makes Return click
    // returnButton.
    template <class Controls>
    void KeepFrame(const Controls& ui, BevelButton* returnButton) {
        m_skeleton = {ui.CBackground, ui.LHeadline, ui.LMessage, ui.MyLine1};
        FitHeadline();
        SetReturnButton(returnButton);
    }
    void SetReturnButton(BevelButton* button);
    // The headline stands over its rule and ends where the rule does, clear of the symbol
    // at the right; a headline too long for one line there (German ones are) is shown
    // whole on as many lines as it needs, the frame growing by them (FitHeadlineHeight,
    // just before the window shows). So is a message too long for its room
    // (FitMessageHeight): the frame grows by its further lines.
    void FitHeadline();
    void FitHeadlineHeight();
    void FitMessageHeight();

    // Sets the answer and closes the window; while a window opened after this one is
    // still open, the answer waits for it and the window says so (AnswerWait).
    void Answer(const QVariant& answer);
    // Shows the window modally - within parent when one is given, else for the whole
    // application - and waits until it has closed; then discards it and returns UserInput.
    QVariant ExecModal(QWidget* parent);

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The frame grows by delta; every control under y moves down with it, placed anew so
    // that the anchoring keeps the new places.
    void GrowUnder(int y, int delta, const QWidget* except);

    ControlRegistry m_controls;
    AnswerWait* m_wait;
    DialogueSkeleton m_skeleton;
    QPointer<BevelButton> m_returnButton;
    bool m_closed = false;
    bool m_asking = false;
    QRect m_headlineDesign;  // the headline's one-line room
    int m_headlineExtra = 0;  // the height its further lines have added
    int m_messageDesignHeight = 0;  // the message's room at the window's design
    int m_messageExtra = 0;  // the height its further lines have added
};
