#include "pages/RecordFlow.h"

#include <algorithm>

namespace RecordFlow {
namespace {
// Where the flow rests once nothing of the view waits any more.
State Resting(const Flow& flow) {
    if (!flow.commands.isEmpty()) return State::CommandsWait;
    return flow.commits > 0 ? State::Committing : State::Ready;
}

bool ListWaits(State state) { return state == State::ListAwaited || state == State::RefreshHeld; }

// Whether a write of the page now would wait: for a commit of its own, for a commit or
// flush of a file it writes, or, while a refresh waits for the list's rows, for those rows
// (a change written meanwhile would leave them stale, and their arrival would replace the
// change's success text).
bool WritesWait(const Flow& flow, const Facts& facts) {
    return flow.commits > 0 || facts.filesWait || (ListWaits(flow.state) && facts.listOutstanding);
}

// Whether something waits that a look may settle: commands, a show, a refresh's rows held.
bool Waits(State state) {
    return state == State::CommandsWait || state == State::ShowAwaited || state == State::RefreshHeld;
}

// The look that what still waits needs once something it may wait for changed.
Action LookIfWaiting(const Flow& flow) { return Waits(flow.state) ? Action::LookAgain : Action::None; }

// The rows are in: the refresh takes them, or holds them while its reads would wait.
void TakeOrHoldList(Transition& t, const Facts& facts) {
    if (facts.refreshWaits) {
        t.flow.state = State::RefreshHeld;
        t.action = Action::AwaitEnd;
        return;
    }
    t.flow.state = Resting(t.flow);
    t.action = Action::TakeList;
}

void DropShow(Flow& flow) {
    flow.showKey = QString();
    flow.showSelectedKey = nullptr;
}
}  // namespace

QString ChosenKey(const Flow& flow, const QString& formKey) {
    return flow.state == State::ShowAwaited ? flow.showKey : formKey;
}

Transition Next(const Flow& now, const Input& input, const Facts& facts) {
    Transition t{now};
    Flow& f = t.flow;
    switch (input.event) {
    case Event::Command:
        // The command that waited re-enters its own gate as it runs.
        if (f.state == State::Running) {
            t.action = Action::Run;
            return t;
        }
        if ((f.state == State::Ready || f.state == State::Committing || ListWaits(f.state)) && !WritesWait(f, facts)) {
            t.action = Action::Run;
            return t;
        }
        f.commands.append({input.key, input.run, input.save});
        if (f.state == State::Ready || f.state == State::Committing) f.state = State::CommandsWait;
        t.action = Action::Wait;
        return t;

    case Event::Choose:
        if (!facts.showWaits) {
            if (f.state == State::ShowAwaited) {
                DropShow(f);
                f.state = Resting(f);
            }
            t.action = Action::Run;
            return t;
        }
        t.action = Action::AwaitShow;
        // A refresh that waits for its rows shows what they select once they are in.
        if (ListWaits(f.state)) return t;
        f.showKey = input.key;
        f.showSelectedKey = input.selectedKey;
        f.state = State::ShowAwaited;
        return t;

    case Event::FormTaken:
        if (f.state != State::ShowAwaited) return t;
        DropShow(f);
        f.state = Resting(f);
        t.action = LookIfWaiting(f);
        return t;

    case Event::Look:
        switch (f.state) {
        case State::ShowAwaited:
            // Another show (a click, a refresh) filled the form: the choice is its.
            if (!facts.formKey.isEmpty()) {
                DropShow(f);
                f.state = Resting(f);
                return t;
            }
            if (facts.showWaits) {
                t.action = Action::AwaitEnd;
                return t;
            }
            t.key = f.showKey;
            t.selectedKey = f.showSelectedKey;
            DropShow(f);
            f.state = Resting(f);
            t.action = Action::ShowAwaited;
            return t;
        case State::CommandsWait: {
            const Waiting& first = f.commands.constFirst();
            if (first.key != facts.formKey) {
                t.command = f.commands.takeFirst();
                f.state = Resting(f);
                t.action = Action::Refuse;
                return t;
            }
            if (WritesWait(f, facts) || facts.stepsUnderWay) {
                t.action = Action::AwaitEnd;
                return t;
            }
            t.command = f.commands.takeFirst();
            f.state = State::Running;
            t.action = Action::RunWaiting;
            return t;
        }
        case State::RefreshHeld:
            TakeOrHoldList(t, facts);
            return t;
        case State::Ready:
        case State::Committing:
        case State::Running:
        case State::ListAwaited:
            return t;
        }
        return t;

    case Event::Ended:
        t.action = LookIfWaiting(f);
        return t;

    case Event::CommitBegun:
        ++f.commits;
        if (input.save) ++f.saves;
        if (f.state == State::Ready) f.state = State::Committing;
        return t;

    case Event::CommitEnded:
        f.commits = std::max(0, f.commits - 1);
        if (input.save) f.saves = std::max(0, f.saves - 1);
        if (f.state == State::Committing && f.commits == 0) f.state = State::Ready;
        // Looked at on the next turn: the commit's end is shown before a waiting command runs.
        t.action = LookIfWaiting(f);
        return t;

    case Event::Stored:
        f.storedKey = input.key;
        return t;

    case Event::ListAwaited:
        f.state = State::ListAwaited;
        f.awaitedKey = input.key;
        f.awaitedRow = input.row;
        return t;

    case Event::RefreshBegun:
        f.awaitedKey.clear();
        f.awaitedRow = -1;
        return t;

    case Event::RefreshKeeps:
        f.refreshKey = input.key;
        return t;

    case Event::ListArrived:
        if (!ListWaits(f.state)) return t;  // taken already (the page was shown, or the read arrived)
        TakeOrHoldList(t, facts);
        return t;

    case Event::ListTaken:
        if (!ListWaits(f.state)) return t;
        f.state = Resting(f);
        t.action = LookIfWaiting(f);
        return t;

    case Event::CommandDone:
        if (f.state != State::Running) return t;
        f.state = Resting(f);
        // A command that began a commit says its end itself; one that began nothing leaves
        // the wait notice, which gives way once nothing waits. The next command is looked at
        // on the next turn: a question of this one may have been open over the ends it waits for.
        t.action = f.state == State::CommandsWait ? Action::LookAgain
                   : f.state == State::Ready      ? Action::SayWhatIsTrue
                                                  : Action::None;
        return t;

    case Event::Showing:
        f.shownGone = false;
        return t;

    case Event::ShownGone:
        f.shownGone = true;
        return t;
    }
    return t;
}

}  // namespace RecordFlow
