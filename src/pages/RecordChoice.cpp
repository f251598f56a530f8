// What the user asks of a record page while a commit of a file the page reads or writes is on
// its way to the disk: a statement of the window's thread would wait for the worker's commit
// (on the engine's mutex, or at the gate of a file that the commit keeps). A record chosen
// waits with the form empty and is shown once its read no longer waits; a Save or a deletion
// is put off until the commit has told its end, behind whatever waits already. What waits is
// one state, changed only by RecordFlow::Next (pages/RecordFlow.h). After a commit's end the
// list's highlight follows the record the form shows or waits to show.
#include "pages/RecordPages.h"

#include "database/AsideSyncedTransaction.h"
#include "database/FileGates.h"
#include "database/AsideCommit.h"
#include "texts/SayProject.h"

#include <QMetaObject>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>

namespace {
// Whether a write on one of the connections now would wait for a commit or flush under way:
// as a read would, an open transaction that a write commits first, or the commit of a unit
// of the connection (an add window's, a task's) still on its way to the disk.
bool AnyWriteWaits(const QList<const Database*>& writes) {
    if (AsideSyncedTransaction::AnyReadWaits(writes)) return true;
    return std::any_of(writes.cbegin(), writes.cend(), [](const Database* db) {
        if (!db) return false;
        const AsideCommit* unit = AsideCommit::UnitUnderWay(*db);
        if ((unit && unit->Committing()) || FileGates::YieldsByCommit(db->DatabaseFile())) return true;
        const auto attached = db->AttachedFiles();
        return std::any_of(attached.cbegin(), attached.cend(),
                           [](const QString& file) { return FileGates::YieldsByCommit(file); });
    });
}
}  // namespace

RecordPage::RecordPage(ControlRegistry& registry, Dictionary& dbStatus, QObject* parent)
    : Page(registry, dbStatus, parent) {
    // Every end of work aside is told here, on this thread, whatever waited for it; what
    // waits is looked at on the next turn, once every owner has taken the end.
    m_ended = connect(&AsideEnds::Instance(), &AsideEnds::Ended, this, [this] { Feed({RecordFlow::Event::Ended}); });
}

RecordPage::~RecordPage() {
    // The flow goes with this part of the page; work aside that its objects end on their
    // way out tells no one.
    disconnect(m_ended);
}

bool RecordPage::ShowMustWait(const QString& key) const {
    const bool shownUnedited = !key.isEmpty() && key == DBStatus().value(KeyField()).toString() &&
                               (UnsavedFlag().isEmpty() || !DBStatus().value(UnsavedFlag()).toBool());
    return !shownUnedited && AsideSyncedTransaction::AnyReadWaits(ShowReads());
}

bool RecordPage::ShowOrAwait(const QString& key, const char* selectedKey) {
    const bool waits = ShowMustWait(key);
    if (waits) {
        // The form shows nothing meanwhile: neither the record before nor an empty one that a
        // Save could write (its key is empty).
        ClearFormControls();
        WriteResetStatus();
    }
    RecordFlow::Input choose{RecordFlow::Event::Choose, key, selectedKey};
    RecordFlow::Facts facts = FactsNow(choose);
    facts.showWaits = waits;
    if (Feed(choose, facts) != RecordFlow::Action::Run) return true;  // awaited
    // The record the form shows, unedited, stays as it is while a read would wait.
    if (AsideSyncedTransaction::AnyReadWaits(ShowReads())) {
        RenderFormState();
        return true;
    }
    return ShowAndRender(key);
}

RecordFlow::Action RecordPage::Feed(const RecordFlow::Input& input) { return Feed(input, FactsNow(input)); }

RecordFlow::Action RecordPage::Feed(const RecordFlow::Input& input, const RecordFlow::Facts& facts) {
    using RecordFlow::Action;
    RecordFlow::Transition transition = RecordFlow::Next(m_flow, input, facts);
    m_flow = transition.flow;
    const Action action = transition.action;
    Perform(transition);
    // What settled something (a look that showed, refused or dropped a show, the list
    // taken) looks on at once at the commands that wait behind it: nothing else would
    // tell them.
    const bool settled = action == Action::TakeList || (input.event == RecordFlow::Event::Look &&
                                                        action != Action::AwaitEnd && action != Action::RunWaiting);
    if (settled && m_flow.state == RecordFlow::State::CommandsWait) Feed({RecordFlow::Event::Look});
    return action;
}

RecordFlow::Facts RecordPage::FactsNow(const RecordFlow::Input& input) const {
    using RecordFlow::Event;
    using RecordFlow::State;
    RecordFlow::Facts facts;
    // An end told asks nothing of the page: it may come while the page goes.
    if (input.event == Event::Ended) return facts;
    facts.formKey = DBStatus().value(KeyField()).toString();
    const bool looks = input.event == Event::Look;
    if (input.event == Event::Choose) facts.showWaits = ShowMustWait(input.key);
    else if (looks && m_flow.state == State::ShowAwaited) facts.showWaits = ShowMustWait(m_flow.showKey);
    if (input.event == Event::Command || (looks && m_flow.state == State::CommandsWait)) {
        facts.filesWait = AnyWriteWaits(Writes());
        facts.listOutstanding = ListReadOutstanding();
        facts.stepsUnderWay = StepsUnderWay();
    }
    if (input.event == Event::ListArrived || (looks && m_flow.state == State::RefreshHeld))
        facts.refreshWaits = AsideSyncedTransaction::AnyReadWaits(RefreshReads());
    return facts;
}

void RecordPage::Perform(const RecordFlow::Transition& transition) {
    using RecordFlow::Action;
    switch (transition.action) {
    case Action::None:
    case Action::Run: return;
    case Action::AwaitEnd: return;
    case Action::Wait:
    case Action::AwaitShow:
        if (Label* status = StatusLine()) ShowWaitNotice(status);
        return;
    case Action::LookAgain: LookAgain(); return;
    case Action::ShowAwaited: ShowAwaited(transition.key, transition.selectedKey); return;
    case Action::RunWaiting:
        transition.command.run();
        Feed({RecordFlow::Event::CommandDone});
        return;
    case Action::Refuse:
        RenderFormState();
        if (Label* status = StatusLine()) Refuse(status, SayProject::StatusWaitingCommandDropped());
        return;
    case Action::TakeList: Refresh(); return;
    case Action::SayWhatIsTrue: SayWhatIsTrue(); return;
    }
}

void RecordPage::LookAgain() {
    // One look for every reason given before it comes.
    if (std::exchange(m_lookPosted, true)) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_lookPosted = false;
            Feed({RecordFlow::Event::Look});
        },
        Qt::QueuedConnection);
}

void RecordPage::StepsEnded() { Feed({RecordFlow::Event::Ended}); }

void RecordPage::ShowAwaited(const QString& key, const char* selectedKey) {
    // A row that left the list meanwhile (deleted, a new search) is no longer chosen.
    if (RowOfKey(key) < 0) {
        RenderFormState();
        return;
    }
    const bool shown = ShowAndRender(key);
    // A record gone took its row with it: the list's selection is what is chosen now.
    if (selectedKey && !shown)
        DBStatus().insert(QString::fromLatin1(selectedKey), RecordPages::SelectedRow(RecordList()));
}

void RecordPage::DropAwaitedShow() { Feed({RecordFlow::Event::FormTaken}); }

bool RecordPage::PutOff(std::function<void()> command, bool save) {
    return Feed({RecordFlow::Event::Command, ChosenKey(), nullptr, save, std::move(command)}) !=
           RecordFlow::Action::Run;
}

void RecordPage::SayWhatIsTrue() {
    Label* status = StatusLine();
    if (!status || status->text() != SayProject::PleaseWaitDBAccess()) return;
    status->clear();
    RenderFormState();
    const QString key = DBStatus().value(KeyField()).toString();
    if (!key.isEmpty() && key == m_flow.storedKey && !DBStatus().value(UnsavedFlag()).toBool())
        status->setText(SayProject::StatusRecordUpdated());
}

QString RecordPage::ChosenKey() const { return RecordFlow::ChosenKey(m_flow, DBStatus().value(KeyField()).toString()); }

void RecordPage::SelectChosenRow(const char* selectedKey) {
    const QString key = ChosenKey();
    if (key.isEmpty()) return;
    QTableView* list = RecordList();
    {
        // The program moves the highlight: no handler of the user's choice runs.
        const QSignalBlocker blocker(list);
        RecordPages::SelectRow(list, RowOfKey(key));
    }
    DBStatus().insert(QString::fromLatin1(selectedKey), RecordPages::SelectedRow(list));
}
