#pragma once
// What a record page does with a command or an event while a commit of its own, or of a
// file that it reads or writes, is on its way to the disk: one state and one transition
// function. The page tells Next what it sees (Facts), keeps the flow that Next returns and
// carries out the action; nothing else decides whether a command runs, waits or is refused.
//
// The rules Next keeps:
// - A Save, a deletion or a task runs at once only while nothing waits and no write of the page
//   would wait; otherwise it waits behind what waits already, in the order given. Commands
//   that wait run one after another, each once the commit (or the run in steps) of the one
//   before has told its end.
// - A command that waits is for the record the form showed (or waited to show) when it was
//   given: when its turn comes and the form shows another record, it is refused, and the
//   status line says so (Action::Refuse). No command ever takes another's place.
// - A record chosen whose show would wait is shown once it no longer would; a command given
//   meanwhile waits behind that show. Another show or a reset of the form drops it.
// - A refresh that waits for its list read aside takes the rows once they are in and its own
//   reads no longer wait; commands wait behind it, and a record chosen meanwhile whose show
//   would wait leaves the choice to the refresh.
// - Once nothing waits any more and the last command began no commit, the status line says
//   what is true instead of the wait notice (Action::SayWhatIsTrue).
// - Nothing is looked at on a clock: what waits is looked at again when something it may
//   wait for has told its end (Event::Ended: work aside, a run in steps of the page's own,
//   its list read aside) or when a step of the flow itself settled something (a commit's
//   end, a command done, the list taken, the form taken: Action::LookAgain). A look that
//   finds it still waiting leaves it until the next such end (Action::AwaitEnd).
#include <QList>
#include <QString>

#include <functional>

namespace RecordFlow {

enum class State : quint8 {
    Ready,         // nothing under way: a command runs at once
    Committing,    // commits of the page's own are on their way to the disk; nothing waits for them
    CommandsWait,  // commands wait, in the order given, until the page's writes no longer wait
    Running,       // a command that waited runs now (its questions may be open)
    ShowAwaited,   // a record chosen waits until its show no longer waits; the form is empty
    ListAwaited,   // a refresh waits for the list's rows read aside
    RefreshHeld,   // the rows are in; their refresh waits until the reads it makes no longer wait
};

// A command that waits: the record it was given for, what runs it, and whether it is a Save
// (else a deletion).
struct Waiting {
    QString key;
    std::function<void()> run;
    bool save = false;
};

// The state and what it holds.
struct Flow {
    State state = State::Ready;
    int commits = 0;  // the page's commits (saves and deletions) whose end is still to be told
    int saves = 0;    // of those, the saves'
    QList<Waiting> commands;
    QString showKey;  // ShowAwaited: the record chosen, and the DBStatus key of its selection
    const char* showSelectedKey = nullptr;
    QString storedKey;       // the record of the last Save told to be on the disk
    bool shownGone = false;  // the last show found its record gone
    // ListAwaited, RefreshHeld: the row selected and its record as the refresh began to wait
    // for its list; the refresh that takes the list selects them again.
    QString awaitedKey;
    int awaitedRow = -1;
    QString refreshKey;  // while a refresh fills the list: the record it keeps selected
};

enum class Event : quint8 {
    Command,      // a Save, a deletion or a task given: Input::key (the record chosen), Input::run,
                  // Input::save (a Save's)
    Choose,       // a record chosen to be shown: Input::key, Input::selectedKey
    FormTaken,    // another show or a reset filled or emptied the form
    Look,         // a look at what waits (after Action::LookAgain, or an end told: Event::Ended)
    Ended,        // something that a wait may be for has ended: work aside (a worker's flush or
                  // commit, a transaction that let its files go), the page's run in steps
    CommitBegun,  // a commit of the page's own begun (Input::save: a Save's)
    CommitEnded,  // and its end told
    Stored,       // a Save's end told: Input::key stored, or empty when nothing was kept
    ListAwaited,  // a refresh waits for its rows read aside: Input::key, Input::row (the selection kept)
    ListArrived,  // the rows are in, or the page was shown: the refresh may take them
    ListTaken,    // a refresh reads its list now, or a new read replaces the one awaited
    RefreshBegun,  // a refresh begins: it has taken over the selection kept (Flow::awaitedKey)
    RefreshKeeps,  // the refresh keeps the record Input::key selected; empty: the refresh is through
    CommandDone,  // the command that ran (Action::RunWaiting) has done what it does at once
    Showing,      // a record's show begins
    ShownGone,    // and found the record gone
};

struct Input {
    Event event;
    QString key;
    const char* selectedKey = nullptr;
    bool save = false;
    std::function<void()> run;
    int row = -1;
};

// What the page sees as the input comes.
struct Facts {
    QString formKey;           // the record the form shows
    bool showWaits = false;    // showing the record in question (the chosen or awaited one) would wait
    bool filesWait = false;    // a write on a file of the page would wait for a commit or flush under way
    bool listOutstanding = false;  // a read of the list aside has begun whose rows are not taken
    bool refreshWaits = false;     // the reads of a refresh would wait
    bool stepsUnderWay = false;    // a change of the page's own runs in steps (a command that waits waits for it)
};

enum class Action : quint8 {
    None,
    Run,            // the command or the show runs now
    Wait,           // the status line says to wait; what it waits for tells its end
    LookAgain,      // look at what waits on the next turn of the event loop
    AwaitEnd,       // what waits still waits: the next end told looks again
    AwaitShow,      // the form empty, the status line says to wait; the show's reads tell their end
    ShowAwaited,    // show the record that waited (Transition::key, Transition::selectedKey)
    RunWaiting,     // run Transition::command
    Refuse,         // Transition::command is refused: the status line says why
    TakeList,       // the refresh takes the rows
    SayWhatIsTrue,  // nothing waits any more: the wait notice gives way to what is true
};

struct Transition {
    Flow flow;
    Action action = Action::None;
    Waiting command;
    QString key;
    const char* selectedKey = nullptr;
};

// The next state and the action for an input in the state of flow.
Transition Next(const Flow& flow, const Input& input, const Facts& facts);

// The record the form shows, or the one it waits to show.
QString ChosenKey(const Flow& flow, const QString& formKey);

}  // namespace RecordFlow
