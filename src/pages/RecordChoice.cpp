// What the user asks of a record page while a commit of a file the page reads or writes is on
// its way to the disk: a statement of the window's thread would wait for the worker's commit
// (on the engine's mutex, or at the gate of a file that the commit keeps). A record chosen
// waits with the form empty and is shown once its read no longer waits; a Save or a deletion
// is put off until the commit has told its end. After a commit's end the list's highlight
// follows the record the form shows or waits to show.
#include "pages/RecordPages.h"

#include "platform/AsideSyncedTransaction.h"
#include "platform/FileGates.h"

#include <QSignalBlocker>

#include <algorithm>
#include <utility>

namespace {
// Whether a write on one of the connections now would wait for a commit or flush under way:
// as a read would, or an open transaction that a write commits first.
bool AnyWriteWaits(const QList<const Database*>& writes) {
    if (AsideSyncedTransaction::AnyReadWaits(writes)) return true;
    return std::any_of(writes.cbegin(), writes.cend(), [](const Database* db) {
        if (!db) return false;
        if (FileGates::YieldsByCommit(db->DatabaseFile())) return true;
        const auto attached = db->AttachedFiles();
        return std::any_of(attached.cbegin(), attached.cend(),
                           [](const QString& file) { return FileGates::YieldsByCommit(file); });
    });
}
}  // namespace

bool RecordPage::ShowMustWait(const QString& key) const {
    const bool shownUnedited = !key.isEmpty() && key == DBStatus().value(KeyField()).toString() &&
                               (UnsavedFlag().isEmpty() || !DBStatus().value(UnsavedFlag()).toBool());
    return !shownUnedited && AsideSyncedTransaction::AnyReadWaits(ShowReads());
}

bool RecordPage::ShowOrAwait(const QString& key, const char* selectedKey) {
    if (!ShowMustWait(key)) {
        DropAwaitedShow();
        // The record the form shows, unedited, stays as it is while a read would wait.
        if (AsideSyncedTransaction::AnyReadWaits(ShowReads())) {
            RenderFormState();
            return true;
        }
        return ShowAndRender(key);
    }
    // The form shows nothing meanwhile: neither the record before nor an empty one that a
    // Save could write (its key is empty).
    ClearFormControls();
    WriteResetStatus();
    m_awaitedShow = key;
    m_awaitedSelectedKey = selectedKey;
    LookAgain();
    if (Label* status = StatusLine()) ShowWaitNotice(status);
    return true;
}

void RecordPage::LookAgain() {
    // Queued: the look comes after every owner has taken the end that was told.
    if (!m_look) m_look = connect(&AsideEnds::Instance(), &AsideEnds::Ended, this, [this] { Look(); }, Qt::QueuedConnection);
}

void RecordPage::LookSoon() {
    if (m_look) QMetaObject::invokeMethod(this, [this] { Look(); }, Qt::QueuedConnection);
}

void RecordPage::Look() {
    if (!m_look) return;  // looked already
    disconnect(std::exchange(m_look, {}));
    ShowAwaited();
    RunPutOff();
    if (std::exchange(m_refreshPutOff, false)) RefreshAwaitedList();
}

void RecordPage::ShowAwaited() {
    if (m_awaitedShow.isNull()) return;
    // Another show (a click, a refresh) fills the key field: the choice is its.
    if (!DBStatus().value(KeyField()).toString().isEmpty()) {
        DropAwaitedShow();
        return;
    }
    if (ShowMustWait(m_awaitedShow)) {
        LookAgain();
        return;
    }
    const QString key = std::exchange(m_awaitedShow, QString());
    const char* selectedKey = std::exchange(m_awaitedSelectedKey, nullptr);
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

void RecordPage::DropAwaitedShow() {
    m_awaitedShow = QString();
    m_awaitedSelectedKey = nullptr;
}

bool RecordPage::RefreshMustWait() {
    // The list arrived while a commit holds a file the refresh reads (a list's labels for
    // the profiles' choices): the rows stay awaited and are taken once no read waits.
    m_refreshPutOff = AsideSyncedTransaction::AnyReadWaits(RefreshReads());
    if (m_refreshPutOff) LookAgain();
    return m_refreshPutOff;
}

bool RecordPage::WritesMustWait() const {
    // A change written while the list's rows are read aside would leave them stale, to be
    // read again on the window's thread, and their arrival would replace the change's
    // success text: the change follows the rows.
    return m_commitsUnderWay > 0 || AnyWriteWaits(Writes()) || (m_listAwaited && ListReadOutstanding());
}

bool RecordPage::PutOff(std::function<void()> command) {
    if (!WritesMustWait()) return false;
    m_putOff = std::move(command);
    m_putOffKey = DBStatus().value(KeyField()).toString();
    LookAgain();
    if (Label* status = StatusLine()) ShowWaitNotice(status);
    return true;
}

void RecordPage::RunPutOff() {
    if (!m_putOff) return;
    // Asked for the record the form showed then: another one shown (or none) drops it.
    if (DBStatus().value(KeyField()).toString() != m_putOffKey || !m_awaitedShow.isNull()) {
        m_putOff = {};
        RenderFormState();
        return;
    }
    if (WritesMustWait()) {
        LookAgain();
        return;
    }
    std::exchange(m_putOff, {})();
}

QString RecordPage::ChosenKey() const {
    return m_awaitedShow.isNull() ? DBStatus().value(KeyField()).toString() : m_awaitedShow;
}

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
