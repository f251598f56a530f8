// The transition function of a record page's flow, state by state and input by input: the
// state after it, the action the page is to take and everything the flow holds (the commands
// that wait, in order, the counts of commits, the awaited show and list, the refresh's key).
#include "pages/RecordFlow.h"

#include <QtTest>

using namespace RecordFlow;

namespace {

// A flow in state holding commands given for these keys (their runs do nothing), with
// commits of its own still to be told.
Flow In(State state, const QStringList& commands = {}, int commits = 0, int saves = 0) {
    Flow flow;
    flow.state = state;
    flow.commits = commits;
    flow.saves = saves;
    // The run is empty but callable, so next() can check that a command handed over to run still
    // carries its run. The queue takes the order of keys, and that order is part of what a row
    // compares.
    for (const QString& key : commands) flow.commands.append({key, [] {}});
    return flow;
}

// Sets the state and both fields of the awaited show together. A row that starts here and expects
// a plain In(...) therefore also checks that leaving ShowAwaited puts showKey and showSelectedKey
// back to their defaults.
Flow Showing(const QString& key, const QStringList& commands = {}) {
    Flow flow = In(State::ShowAwaited, commands);
    flow.showKey = key;
    flow.showSelectedKey = "Selected";
    return flow;
}

// The state is a parameter because the awaited selection outlives ListAwaited: when the rows
// arrive the flow is Ready but still holds key A and row 4, and RefreshBegun is what clears them.
Flow ListAwaitedFor(State state, const QString& key, int row, const QStringList& commands = {}) {
    Flow flow = In(state, commands);
    flow.awaitedKey = key;
    flow.awaitedRow = row;
    return flow;
}

// Takes the flow by value, so the change works on a copy and the result can stand inside a row's
// initialiser.
template <typename Change>
Flow With(Flow flow, Change change) {
    change(flow);
    return flow;
}

Input Give(Event event, const QString& key = {}) { return Input{event, key}; }
// Filled by position, so the values have to follow the order of Input's members. The last one is a
// callable run that does nothing.
Input Command(const QString& key) { return Input{Event::Command, key, nullptr, false, [] {}}; }

// Sets formKey alone and leaves every other fact at its default, which the rows use as "nothing
// holds the page back". An empty formKey stands for a form that shows no record.
Facts Seen(const QString& formKey = {}) {
    Facts facts;
    facts.formKey = formKey;
    return facts;
}
template <typename Change>
Facts Seen(const QString& formKey, Change change) {
    Facts facts = Seen(formKey);
    change(facts);
    return facts;
}

// One row of the table, filled by position: what goes into Next() first, then what must come out.
// The rows share no state, since each brings its own flow before the input.
struct Case {
    Flow before;
    Input input;
    Facts facts;
    Flow after;
    Action action = Action::None;
    // A row that leaves this out still checks something: next() then requires an empty key. So
    // Action::Run hands no command back, while RunWaiting and Refuse name the one taken from the
    // queue.
    QString key = {};  // the record the transition hands over: the show, or the command's
};

// Reduces the queue to what can be compared, the keys and their order; the runs are left out. {A,
// B} and {B, A} count as different.
QStringList Keys(const QList<Waiting>& commands) {
    QStringList keys;
    for (const Waiting& command : commands) keys << command.key;
    return keys;
}

}  // namespace

// Lets a Case travel in a QVariant, which addColumn and QFETCH need. The macro has to stand at
// global scope, so it comes after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Case)

class RecordFlowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this once and then runs next() for each row. Each lambda below raises a single
    // fact, so a row shows which one changes the outcome.
    void next_data() {
        QTest::addColumn<Case>("c");
        const QString a = QStringLiteral("A"), b = QStringLiteral("B");
        const auto filesWait = [](Facts& f) { f.filesWait = true; };
        const auto showWaits = [](Facts& f) { f.showWaits = true; };
        const auto stepsUnderWay = [](Facts& f) { f.stepsUnderWay = true; };
        const auto listOutstanding = [](Facts& f) { f.listOutstanding = true; };
        const auto refreshWaits = [](Facts& f) { f.refreshWaits = true; };
        // Give() leaves save false, which is how a deletion's commit looks. With save set, the
        // commit counts in saves as well as in commits.
        Input saveBegun = Give(Event::CommitBegun);
        saveBegun.save = true;
        Input saveEnded = Give(Event::CommitEnded);
        saveEnded.save = true;
        Input choose = Give(Event::Choose, b);
        choose.selectedKey = "Chosen";
        Input awaitList = Give(Event::ListAwaited, a);
        awaitList.row = 4;

        // A Save or a deletion given.
        QTest::newRow("Ready, command, nothing waits") << Case{In(State::Ready), Command(a), Seen(a), In(State::Ready), Action::Run};
        QTest::newRow("Ready, command, a file's commit")
            << Case{In(State::Ready), Command(a), Seen(a, filesWait), In(State::CommandsWait, {a}), Action::Wait};
        // No fact holds the command back here; the flow's own count of one commit does, and that
        // count is carried over unchanged.
        QTest::newRow("Committing, command") << Case{In(State::Committing, {}, 1), Command(a), Seen(a),
                                                     In(State::CommandsWait, {a}, 1), Action::Wait};
        QTest::newRow("CommandsWait, command queues behind")
            << Case{In(State::CommandsWait, {a}), Command(b), Seen(b), In(State::CommandsWait, {a, b}), Action::Wait};
        // A look has already taken A off the queue and set Running, and now A comes in again as an
        // ordinary command. It must run even though a file's commit waits; queued again, it would
        // end up behind B.
        QTest::newRow("Running, the waiting command re-enters")
            << Case{In(State::Running, {b}), Command(a), Seen(a, filesWait), In(State::Running, {b}), Action::Run};
        // Nothing in the facts blocks this command, but the form is still empty, so the state
        // alone makes it wait. The expected command has no run, which does not matter because only
        // keys are compared.
        QTest::newRow("ShowAwaited, command waits behind the show")
            << Case{Showing(b), Command(b), Seen(), With(Showing(b), [&](Flow& f) { f.commands.append({b, {}}); }),
                    Action::Wait};
        QTest::newRow("ListAwaited, command, rows outstanding")
            << Case{In(State::ListAwaited), Command(a), Seen(a, listOutstanding), In(State::ListAwaited, {a}), Action::Wait};
        // Same state as the row above, but with listOutstanding false the command runs at once and
        // the flow stays ListAwaited.
        QTest::newRow("ListAwaited, command, no rows outstanding")
            << Case{In(State::ListAwaited), Command(a), Seen(a), In(State::ListAwaited), Action::Run};
        QTest::newRow("RefreshHeld, command, rows outstanding")
            << Case{In(State::RefreshHeld), Command(a), Seen(a, listOutstanding), In(State::RefreshHeld, {a}), Action::Wait};

        // A record chosen.
        QTest::newRow("Ready, choose, show free") << Case{In(State::Ready), choose, Seen(a), In(State::Ready), Action::Run};
        // The flow must keep both the key and the selection's key from the input, because the
        // later look that shows the record brings neither with it.
        QTest::newRow("Ready, choose, show waits")
            << Case{In(State::Ready), choose, Seen(a, showWaits),
                    With(In(State::ShowAwaited), [&](Flow& f) { f.showKey = b; f.showSelectedKey = "Chosen"; }),
                    Action::AwaitShow};
        // The awaited show takes over the state, but A stays queued. Once the show is settled the
        // flow returns to CommandsWait for it.
        QTest::newRow("CommandsWait, choose, show waits")
            << Case{In(State::CommandsWait, {a}), choose, Seen(a, showWaits),
                    With(In(State::ShowAwaited, {a}), [&](Flow& f) { f.showKey = b; f.showSelectedKey = "Chosen"; }),
                    Action::AwaitShow};
        // B can be shown at once, so the wait for A is dropped: B goes into no field, and A's key
        // and selection key are cleared.
        QTest::newRow("ShowAwaited, choose, show free: the awaited show goes")
            << Case{Showing(a), choose, Seen(), In(State::Ready), Action::Run};
        QTest::newRow("ShowAwaited with commands, choose, show free")
            << Case{Showing(a, {a}), choose, Seen(), In(State::CommandsWait, {a}), Action::Run};
        // The page waits, yet the flow records no show: the state stays ListAwaited and showKey
        // stays empty.
        QTest::newRow("ListAwaited, choose, show waits: the refresh chooses")
            << Case{In(State::ListAwaited), choose, Seen({}, showWaits), In(State::ListAwaited), Action::AwaitShow};

        // The form filled or emptied by another show or a reset.
        QTest::newRow("ShowAwaited, form taken") << Case{Showing(a), Give(Event::FormTaken), Seen(), In(State::Ready), Action::None};
        // With a command still queued, dropping the show is not the end of it, so the page is told
        // to look again. With an empty queue, as in the row above, the action is None.
        QTest::newRow("ShowAwaited with commands, form taken")
            << Case{Showing(a, {a}), Give(Event::FormTaken), Seen(), In(State::CommandsWait, {a}), Action::LookAgain};
        QTest::newRow("Committing, form taken")
            << Case{In(State::Committing, {}, 1), Give(Event::FormTaken), Seen(), In(State::Committing, {}, 1), Action::None};

        // A look at what waits.
        QTest::newRow("ShowAwaited, look, another show filled the form")
            << Case{Showing(a), Give(Event::Look), Seen(b), In(State::Ready), Action::None};
        QTest::newRow("ShowAwaited, look, show still waits")
            << Case{Showing(a), Give(Event::Look), Seen({}, showWaits), Showing(a), Action::AwaitEnd};
        // Here next() also expects the selection's key, "Selected", to be handed over with A,
        // although the flow after it no longer holds either.
        QTest::newRow("ShowAwaited, look, show free")
            << Case{Showing(a), Give(Event::Look), Seen(), In(State::Ready), Action::ShowAwaited, a};
        // Only the first command is judged in one look. A is for a record the form no longer shows
        // and is refused; B stays queued and keeps the flow in CommandsWait for a further look.
        QTest::newRow("CommandsWait, look, the form shows another record")
            << Case{In(State::CommandsWait, {a, b}), Give(Event::Look), Seen(b), In(State::CommandsWait, {b}),
                    Action::Refuse, a};
        // The record is compared before the commits are: with one commit still counted, A is
        // refused rather than left waiting. The emptied queue then leads to Committing, not Ready,
        // because of that commit.
        QTest::newRow("CommandsWait, look, the last refused")
            << Case{In(State::CommandsWait, {a}, 1), Give(Event::Look), Seen(b), In(State::Committing, {}, 1),
                    Action::Refuse, a};
        QTest::newRow("CommandsWait, look, a file's commit")
            << Case{In(State::CommandsWait, {a}), Give(Event::Look), Seen(a, filesWait), In(State::CommandsWait, {a}),
                    Action::AwaitEnd};
        // The same count of one commit as in the refusal above, but the form shows A, so now the
        // commit decides and A waits for its end.
        QTest::newRow("CommandsWait, look, own commit")
            << Case{In(State::CommandsWait, {a}, 1), Give(Event::Look), Seen(a), In(State::CommandsWait, {a}, 1),
                    Action::AwaitEnd};
        QTest::newRow("CommandsWait, look, steps under way")
            << Case{In(State::CommandsWait, {a}), Give(Event::Look), Seen(a, stepsUnderWay),
                    In(State::CommandsWait, {a}), Action::AwaitEnd};
        // A leaves the queue as it is handed over, so while it runs the flow holds only B.
        QTest::newRow("CommandsWait, look, free: the first runs")
            << Case{In(State::CommandsWait, {a, b}), Give(Event::Look), Seen(a), In(State::Running, {b}),
                    Action::RunWaiting, a};
        QTest::newRow("RefreshHeld, look, reads still wait")
            << Case{In(State::RefreshHeld), Give(Event::Look), Seen({}, refreshWaits), In(State::RefreshHeld),
                    Action::AwaitEnd};
        // The state after the hold follows from what is left: A is queued, so it is CommandsWait.
        QTest::newRow("RefreshHeld, look, reads free")
            << Case{In(State::RefreshHeld, {a}), Give(Event::Look), Seen(), In(State::CommandsWait, {a}), Action::TakeList};
        // These are the states in which a look has nothing to decide. ShowAwaited, CommandsWait
        // and RefreshHeld have rows of their own above.
        for (const State state : {State::Ready, State::Committing, State::Running, State::ListAwaited})
            QTest::addRow("state %d, look, nothing to settle", int(state))
                << Case{In(state), Give(Event::Look), Seen(a), In(state), Action::None};

        // An end told.
        QTest::newRow("CommandsWait, ended") << Case{In(State::CommandsWait, {a}), Give(Event::Ended), Seen(),
                                                     In(State::CommandsWait, {a}), Action::LookAgain};
        QTest::newRow("ShowAwaited, ended") << Case{Showing(a), Give(Event::Ended), Seen(), Showing(a), Action::LookAgain};
        QTest::newRow("RefreshHeld, ended")
            << Case{In(State::RefreshHeld), Give(Event::Ended), Seen(), In(State::RefreshHeld), Action::LookAgain};
        // This state is left by ListArrived or ListTaken, so the end of some other work calls for
        // no look.
        QTest::newRow("ListAwaited, ended: the rows tell their own arrival")
            << Case{In(State::ListAwaited), Give(Event::Ended), Seen(), In(State::ListAwaited), Action::None};
        QTest::newRow("Ready, ended") << Case{In(State::Ready), Give(Event::Ended), Seen(), In(State::Ready), Action::None};

        // The page's own commits.
        QTest::newRow("Ready, a Save's commit begun")
            << Case{In(State::Ready), saveBegun, Seen(), In(State::Committing, {}, 1, 1), Action::None};
        // A commit begun while a command runs is counted but leaves the state alone; CommandDone
        // later turns it into Committing. Without the save flag, saves stays 0.
        QTest::newRow("Running, a deletion's commit begun")
            << Case{In(State::Running), Give(Event::CommitBegun), Seen(), In(State::Running, {}, 1), Action::None};
        QTest::newRow("Committing, the last commit ended")
            << Case{In(State::Committing, {}, 1, 1), saveEnded, Seen(), In(State::Ready), Action::None};
        // The end carries no save flag, so commits falls from 2 to 1 and saves stays at 1. The
        // remaining commit keeps the flow in Committing.
        QTest::newRow("Committing, one of two commits ended")
            << Case{In(State::Committing, {}, 2, 1), Give(Event::CommitEnded), Seen(), In(State::Committing, {}, 1, 1),
                    Action::None};
        QTest::newRow("CommandsWait, the commit ended")
            << Case{In(State::CommandsWait, {a}, 1), Give(Event::CommitEnded), Seen(), In(State::CommandsWait, {a}),
                    Action::LookAgain};
        // Both counts stop at 0. A count of -1 would make the next commit begun look like none.
        QTest::newRow("Ready, an end with none counted stays at none")
            << Case{In(State::Ready), saveEnded, Seen(), In(State::Ready), Action::None};
        QTest::newRow("Committing, a Save stored")
            << Case{In(State::Committing, {}, 1), Give(Event::Stored, a), Seen(),
                    With(In(State::Committing, {}, 1), [&](Flow& f) { f.storedKey = a; }), Action::None};

        // The list read aside and the refresh that takes it.
        QTest::newRow("Ready, list awaited")
            << Case{In(State::Ready), awaitList, Seen(), ListAwaitedFor(State::ListAwaited, a, 4), Action::None};
        // The state moves on, but key A and row 4 must stay for the refresh that takes the list.
        QTest::newRow("ListAwaited, the rows arrive")
            << Case{ListAwaitedFor(State::ListAwaited, a, 4), Give(Event::ListArrived), Seen(),
                    ListAwaitedFor(State::Ready, a, 4), Action::TakeList};
        QTest::newRow("ListAwaited, the rows arrive, reads wait")
            << Case{In(State::ListAwaited), Give(Event::ListArrived), Seen({}, refreshWaits), In(State::RefreshHeld),
                    Action::AwaitEnd};
        // The state shows that no list is awaited any more, so a late arrival must not start a
        // second refresh.
        QTest::newRow("Ready, the rows arrive: taken already")
            << Case{In(State::Ready), Give(Event::ListArrived), Seen(), In(State::Ready), Action::None};
        QTest::newRow("ListAwaited with commands, list taken")
            << Case{In(State::ListAwaited, {a}), Give(Event::ListTaken), Seen(), In(State::CommandsWait, {a}),
                    Action::LookAgain};
        // The commit counted while the refresh was held decides the state afterwards: Committing
        // rather than Ready.
        QTest::newRow("RefreshHeld, list taken") << Case{In(State::RefreshHeld, {}, 1), Give(Event::ListTaken), Seen(),
                                                         In(State::Committing, {}, 1), Action::None};
        QTest::newRow("Committing, list taken: none awaited")
            << Case{In(State::Committing, {}, 1), Give(Event::ListTaken), Seen(), In(State::Committing, {}, 1), Action::None};
        QTest::newRow("ListAwaited, a refresh begins: it has taken the awaited selection")
            << Case{ListAwaitedFor(State::ListAwaited, a, 4), Give(Event::RefreshBegun), Seen(), In(State::ListAwaited),
                    Action::None};
        QTest::newRow("Ready, the refresh keeps a record")
            << Case{In(State::Ready), Give(Event::RefreshKeeps, b), Seen(),
                    With(In(State::Ready), [&](Flow& f) { f.refreshKey = b; }), Action::None};
        // The same event with an empty key clears refreshKey, so a record kept by one refresh does
        // not carry over to the next.
        QTest::newRow("Ready, the refresh is through")
            << Case{With(In(State::Ready), [&](Flow& f) { f.refreshKey = b; }), Give(Event::RefreshKeeps), Seen(),
                    In(State::Ready), Action::None};

        // The command that ran has done what it does at once.
        QTest::newRow("Running, done, nothing begun")
            << Case{In(State::Running), Give(Event::CommandDone), Seen(), In(State::Ready), Action::SayWhatIsTrue};
        QTest::newRow("Running, done, its commit under way")
            << Case{In(State::Running, {}, 1), Give(Event::CommandDone), Seen(), In(State::Committing, {}, 1), Action::None};
        // B keeps the flow from becoming Ready, and the look asked for here is what gets B its
        // turn.
        QTest::newRow("Running, done, another waits")
            << Case{In(State::Running, {b}), Give(Event::CommandDone), Seen(), In(State::CommandsWait, {b}),
                    Action::LookAgain};
        QTest::newRow("Ready, done: nothing ran")
            << Case{In(State::Ready), Give(Event::CommandDone), Seen(), In(State::Ready), Action::None};

        // A show begins, and finds its record gone.
        QTest::newRow("Ready, showing") << Case{With(In(State::Ready), [](Flow& f) { f.shownGone = true; }),
                                                Give(Event::Showing), Seen(), In(State::Ready), Action::None};
        QTest::newRow("Ready, shown gone") << Case{In(State::Ready), Give(Event::ShownGone), Seen(),
                                                   With(In(State::Ready), [](Flow& f) { f.shownGone = true; }),
                                                   Action::None};
    }

    // Compares the fields one by one instead of whole flows, so a failure names the field that
    // differs. A field added to Flow needs a line here, or no row will notice it.
    void next() {
        QFETCH(Case, c);
        const Transition t = Next(c.before, c.input, c.facts);
        const Flow& f = t.flow;
        QCOMPARE(int(f.state), int(c.after.state));
        QCOMPARE(int(t.action), int(c.action));
        QCOMPARE(Keys(f.commands), Keys(c.after.commands));
        QCOMPARE(f.commits, c.after.commits);
        QCOMPARE(f.saves, c.after.saves);
        QCOMPARE(f.showKey, c.after.showKey);
        // Wrapped in QByteArray so that the text is compared and a null key counts as equal to an
        // empty one.
        QCOMPARE(QByteArray(f.showSelectedKey), QByteArray(c.after.showSelectedKey));
        QCOMPARE(f.storedKey, c.after.storedKey);
        QCOMPARE(f.shownGone, c.after.shownGone);
        QCOMPARE(f.awaitedKey, c.after.awaitedKey);
        QCOMPARE(f.awaitedRow, c.after.awaitedRow);
        QCOMPARE(f.refreshKey, c.after.refreshKey);
        // What the transition hands over: the awaited show (and its selection's key), or the
        // command run or refused.
        QCOMPARE(t.action == Action::ShowAwaited ? t.key : t.command.key, c.key);
        // The expected value comes from the flow before the input, since the transition clears it
        // from the flow after. Actions other than ShowAwaited must hand over no selection key.
        QCOMPARE(QByteArray(t.selectedKey), QByteArray(t.action == Action::ShowAwaited ? c.before.showSelectedKey : nullptr));
        if (t.action == Action::RunWaiting) QVERIFY(t.command.run);
    }

    // Which record the page's commands are for: the awaited show's while one waits.
    void chosenKey() {
        QCOMPARE(ChosenKey(Showing(QStringLiteral("A")), QString()), QStringLiteral("A"));
        // A queued command does not change the answer: A waits, but the form shows B, so B is the
        // chosen record.
        QCOMPARE(ChosenKey(In(State::CommandsWait, {QStringLiteral("A")}), QStringLiteral("B")), QStringLiteral("B"));
    }
};

// The transitions are tested without a window, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(RecordFlowTest)
#include "record_flow_test.moc"
