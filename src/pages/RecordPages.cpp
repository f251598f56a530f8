/*
 * Empties, refills and refreshes a record page's list and form, runs refreshes over the pages that
 * flags name, and supplies row, popup and list helpers. A refresh remembers the selected record,
 * resets the form unless it holds unsaved edits, loads the rows and shows the record again. When
 * its reads would wait or its rows are still being read aside, it leaves the selection in the
 * page's flow and returns; the flow later answers ListArrived with TakeList, which runs Refresh
 * again.
 */
#include "pages/RecordPages.h"

#include "database/AsideSyncedTransaction.h"

#include "pages/WMainTexts.h"
#include "codecs/PackedAttachments.h"
#include "platform/Paths.h"
#include "codecs/TextOrder.h"
#include "windowing/EventBinding.h"
#include "storage/MyLog.h"
#include "texts/SayProject.h"
#include "texts/TextComposition.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTableWidgetItem>
#include <algorithm>

namespace {
constexpr int kCellTagRole = Qt::UserRole;
// Row tags sit on the item in column 0 beside its cell tag; with one shared role SetRowTag would
// overwrite the first cell's tag.
constexpr int kRowTagRole = Qt::UserRole + 1;
}  // namespace

// ---- RecordPage ------------------------------------------------------------------------

void RecordPage::WriteResetStatus() {
    // An empty key means that the form shows no record, and the flow relies on it: a look shows an
    // awaited record only while this key is empty.
    DBStatus().insert(KeyField(), QString());
    if (!UnsavedFlag().isEmpty()) DBStatus().insert(UnsavedFlag(), false);
}

void RecordPage::ResetFormKeepingList() {
    QString error;
    if (!ResetFormQuietly(false, &error)) RecordPages::LogFailure(QStringLiteral("ResetTabForm ") + PageName(), error);
}

void RecordPage::ResetForm() {
    QString error;
    if (!ResetFormQuietly(true, &error)) RecordPages::LogFailure(QStringLiteral("ResetTabForm ") + PageName(), error);
}

// The awaited show is dropped first, or a later look could fill the form that is emptied here. A
// failure to reload the choices does not stop the rest: the work folder is still emptied and the
// key cleared, and the caller gets the error to log.
bool RecordPage::ResetFormQuietly(bool emptyList, QString* error) {
    DropAwaitedShow();
    if (emptyList) {
        QTableView* list = RecordList();
        const QSignalBlocker blocker(list);
        RecordPages::ClearRows(list);
    }
    ClearFormControls();
    const bool ok = ReloadChoices(false, error);
    if (!ResetWorkFolder().isEmpty()) PackedAttachments::EmptyFolder(ResetWorkFolder());
    WriteResetStatus();
    return ok;
}

int RecordPage::RowOfKey(const QString& key) const {
    const int rows = RecordPages::RowCount(RecordList());
    for (int row = 0; row < rows; ++row)
        if (RowKey(row) == key) return row;
    return -1;
}

bool RecordPage::ShowFailed(const QString& error) {
    // One log line for the failure, also when the reset's own queries fail with it.
    QString ignored;
    ResetFormQuietly(false, &ignored);
    RecordPages::LogFailure(QStringLiteral("ShowRecord ") + PageName(), error);
    return false;
}

bool RecordPage::ShowGone(Label* status) {
    Feed({RecordFlow::Event::ShownGone});
    ResetFormKeepingList();
    Refuse(status, SayProject::StatusRecordNoLongerExists());
    return false;
}

void RecordPage::Refresh() { Refresh(false); }

// Without a read aside an ordinary refresh runs. Otherwise ListTaken ends an earlier wait but
// leaves its kept key and row in the flow, so the refresh that follows can still select them.
void RecordPage::RefreshAside() {
    if (!StartListRead()) {
        Refresh(false);
        return;
    }
    // The new read is waited for by a watcher of its own; one of an earlier read is not told.
    Feed({RecordFlow::Event::ListTaken});
    Refresh(true);
}

bool RecordPage::RefreshFromHeld(const std::function<bool(QString*)>& show) {
    // Shown now, the held rows would end the wait, and the read's rows, when they came,
    // would find no refresh to take them.
    if (ListAwaitedNow()) return false;
    Refresh(false, show);
    return true;
}

// With inSight set, a list on screen may wait for its rows as well. With show set, the rows come
// from that function instead of LoadList, and the list is filled at once without either of the
// waits below.
void RecordPage::Refresh(bool inSight, const std::function<bool(QString*)>& show) {
    QTableView* list = RecordList();
    int keptRow = RecordPages::SelectedRow(list);
    QString keptKey = keptRow >= 0 ? RowKey(keptRow) : QString();
    // A refresh that waited for its list selects what was selected when the wait began.
    if (keptRow < 0 && !m_flow.awaitedKey.isEmpty()) {
        keptKey = m_flow.awaitedKey;
        keptRow = m_flow.awaitedRow;
    }
    // This clears the key and row kept by an earlier wait, so it must follow their copy above;
    // awaitList puts them back if this refresh has to wait too.
    Feed({RecordFlow::Event::RefreshBegun});
    // The selection kept while the refresh waits for its list, for the refresh that takes it.
    const RecordFlow::Input awaitList{RecordFlow::Event::ListAwaited, keptKey, nullptr, false, {}, keptRow};
    // A refresh whose reads would wait for a worker's sync (a commit of a file it reads is in
    // the engine) is taken once they no longer would: the window never waits for the disk.
    if (!show && AsideSyncedTransaction::AnyReadWaits(RefreshReads())) {
        // ListAwaited followed at once by ListArrived brings the flow to RefreshHeld, where the
        // next end told leads to a look. Left in ListAwaited, the refresh would not be looked at
        // when the commit ends.
        Feed(awaitList);
        RefreshAwaitedList();
        return;
    }
    const QString shownKey = DBStatus().value(KeyField()).toString();
    const bool keepForm =
        !UnsavedFlag().isEmpty() && DBStatus().value(UnsavedFlag()).toBool() && !shownKey.isEmpty();
    Feed({RecordFlow::Event::RefreshKeeps, keepForm ? shownKey : keptKey});
    // Runs on every return from here on, the one that goes on waiting included, so the flow names
    // a record to keep only while this call is at work.
    const auto ended = qScopeGuard([this] { Feed({RecordFlow::Event::RefreshKeeps}); });

    QString resetError;
    // Rows that are shown again from what the page holds stay until then.
    if (!keepForm) ResetFormQuietly(!show, &resetError);
    // Waiting needs both a reason and a read to wait for. The reasons are inSight, a page whose
    // list is read aside only, or an unedited form with its list out of sight. Without one, the
    // rows are loaded here, even while a read aside is running.
    if (!show && (inSight || ListReadAsideOnly() || (!keepForm && !list->isVisible())) &&
        (ListAwaitedNow() || ListBeingRead([this] { RefreshAwaitedList(); }))) {
        Feed(awaitList);
        if (keepForm) {
            // The rows before the task are no longer those of the file.
            const QSignalBlocker blocker(list);
            RecordPages::ClearRows(list);
        }
        ListAwaited();
        if (!resetError.isEmpty()) RecordPages::LogFailure(QStringLiteral("RefreshTabs ") + PageName(), resetError);
        return;
    }
    // Ends a wait still standing for this list, since the rows are taken now. Commands that waited
    // behind it are looked at on the next turn of the event loop, after this refresh is through.
    Feed({RecordFlow::Event::ListTaken});
    QString error;
    const bool loaded = [&] {
        const QSignalBlocker blocker(list);
        if (show) return show(&error);
        RecordPages::ClearRows(list);
        return LoadList(&error);
    }();
    if (!loaded) {
        QString ignored;
        ResetFormQuietly(true, &ignored);
        RecordPages::LogFailure(QStringLiteral("RefreshTabs ") + PageName(), error);
        return;
    }
    if (!resetError.isEmpty()) RecordPages::LogFailure(QStringLiteral("RefreshTabs ") + PageName(), resetError);
    if (keepForm) {
        if (!ReloadChoices(true, &error))
            RecordPages::LogFailure(QStringLiteral("RefreshTabs ") + PageName(), error);
        const int row = RowOfKey(shownKey);
        if (row >= 0) {
            RecordPages::SelectRow(list, row);
            // A choice the reload could not keep leaves the form incomplete: the sign says
            // so, and Save is off until the user chooses again.
            RenderFormState();
            AfterRefresh();
            return;  // the form keeps its edits
        }
        // The record being edited is gone: its form goes as well.
        ResetFormKeepingList();
    }
    // The key decides, then the old position. If row 4 was selected and its record is gone, a list
    // of ten rows selects the record now in row 4, while a list of four rows has no such row and
    // nothing is selected.
    int row = keptKey.isEmpty() ? -1 : RowOfKey(keptKey);
    if (row < 0 && keptRow >= 0 && keptRow < RecordPages::RowCount(list)) row = keptRow;
    if (row >= 0) {
        RecordPages::SelectRow(list, row);
        ShowOrAwait(RowKey(row));
    }
    AfterRefresh();
}

void RecordPage::RefreshChoices() {
    QTableView* list = RecordList();
    const QString shownKey = DBStatus().value(KeyField()).toString();
    const bool keepForm =
        !UnsavedFlag().isEmpty() && DBStatus().value(UnsavedFlag()).toBool() && !shownKey.isEmpty();
    QString error;
    if (keepForm) {
        // The moved labels moved in the form before (Page::FollowLabels).
        if (!ReloadChoices(true, &error)) RecordPages::LogFailure(QStringLiteral("RefreshTabs ") + PageName(), error);
        RenderFormState();
        return;
    }
    const int keptRow = RecordPages::SelectedRow(list);
    const QString keptKey = keptRow >= 0 ? RowKey(keptRow) : QString();
    // Taken before the reset and restored last, after the new show. The reset leaves the rows in
    // place, so keptRow still points at the same record.
    const FormKeeping kept = KeepListState();
    if (!ResetFormQuietly(false, &error)) RecordPages::LogFailure(QStringLiteral("RefreshTabs ") + PageName(), error);
    // The rows stay: the record they select is shown again with the new choices.
    if (!keptKey.isEmpty()) {
        RecordPages::SelectRow(list, keptRow);
        ShowOrAwait(keptKey);
    }
    RestoreListState(kept);
}

void RecordPage::Shown() { RefreshAwaitedList(); }

void RecordPage::RefreshAwaitedList() {
    // Taken at once, or once the refresh's reads no longer wait (a list's labels for the
    // profiles' choices, held by a commit); nothing when taken already.
    Feed({RecordFlow::Event::ListArrived});
}

namespace RecordPages {

// ---- The three operations ------------------------------------------------------------

namespace {
// The page of the id (Page::PageId), whatever its place in the list.
Page* PageOf(const QList<Page*>& pages, MainPage id) {
    for (Page* page : pages)
        if (page && page->PageId() == id) return page;
    return nullptr;
}

// Whether the flags name the page (never the start page).
bool Flagged(const Flags& flags, MainPage page) {
    // A new page needs a case here; without one it falls through to false and RefreshTabs passes
    // it over.
    switch (page) {
    case MainPage::Start: return false;
    case MainPage::Mailings: return flags.mailing;
    case MainPage::UserProfiles: return flags.userProfiles;
    case MainPage::MailingLists: return flags.lists;
    case MainPage::MailingArchive: return flags.archive;
    case MainPage::Languages: return flags.languages;
    case MainPage::Templates: return flags.templates;
    case MainPage::Scheduler: return flags.scheduler;
    case MainPage::DataExchange: return flags.dataExchange;
    }
    return false;
}
}  // namespace

bool RefreshTabs(const QList<Page*>& pages, const Flags& flags) {
    // In page order: a record page reloads its list, the others refill their form's choices.
    for (Page* page : pages) {
        if (!page) continue;
        if (!Flagged(flags, page->PageId())) {
            // The profiles page can be asked for its choices alone, without reading its rows
            // again; a full refresh, when flagged, covers the choices too.
            if (page->PageId() == MainPage::UserProfiles && flags.userProfileChoices)
                if (auto* record = qobject_cast<RecordPage*>(page)) record->RefreshChoices();
            continue;
        }
        if (auto* record = qobject_cast<RecordPage*>(page)) flags.readAside ? record->RefreshAside() : record->Refresh();
        else page->ResetTabForm(FormReset::Choices);
    }
    return true;
}

bool RefreshTabs(const QList<Page*>& pages, const Flags& flags, const LabelsChanged& change) {
    // Labels move in all pages before any page is refreshed. After a rename from A to B, a popup
    // refilled by FillPopup with A to keep would find no such entry and end up with no choice.
    for (Page* page : pages)
        if (page) page->FollowLabels(change);
    return RefreshTabs(pages, flags);
}

bool ResetTabForm(const QList<Page*>& pages, MainPage id, FormReset how) {
    if (Page* page = PageOf(pages, id)) page->ResetTabForm(how);
    return true;
}

bool ShowRecord(const QList<Page*>& pages, MainPage id, const QString& key) {
    if (auto* page = qobject_cast<RecordPage*>(PageOf(pages, id))) page->ShowRecord(key);
    return true;
}

// ---- Cells and rows ------------------------------------------------------------------------

QVariant CellTag(const QTableView* list, int row, int column) {
    const QAbstractItemModel* model = list->model();
    return model ? model->index(row, column).data(kCellTagRole) : QVariant();
}

QVariant RowTag(const QTableView* list, int row) {
    const QAbstractItemModel* model = list->model();
    return model ? model->index(row, 0).data(kRowTagRole) : QVariant();
}

QString CellText(const QTableView* list, int row, int column) {
    const QAbstractItemModel* model = list->model();
    return model ? model->index(row, column).data(Qt::DisplayRole).toString() : QString();
}

QTableWidgetItem* SetCell(Listbox* list, int row, int column, const QString& text, const QVariant& tag,
                          bool centred) {
    QTableWidgetItem* item = list->item(row, column);
    if (!item) {
        item = new QTableWidgetItem(text);
        if (tag.isValid()) item->setData(kCellTagRole, tag);
        if (centred) item->setTextAlignment(Qt::AlignCenter);
        list->setItem(row, column, item);
        return item;
    }
    // An invalid tag leaves an existing cell's tag as it was, and centred can turn centring on but
    // not off.
    item->setText(text);
    if (tag.isValid()) item->setData(kCellTagRole, tag);
    if (centred) item->setTextAlignment(Qt::AlignCenter);
    return item;
}

void SetRowTag(Listbox* list, int row, const QVariant& tag) {
    QTableWidgetItem* item = list->item(row, 0);
    if (!item) item = SetCell(list, row, 0, QString());
    item->setData(kRowTagRole, tag);
}

// Asks the selection, not the current index, which stays when the selection is cleared. With rows
// 2, 5 and 7 selected, a current row 5 gives 5; a current row 9 is not among them and gives the
// topmost, 2.
int SelectedRow(const QTableView* list) {
    const QItemSelectionModel* selection = list->selectionModel();
    if (!selection) return -1;
    const QModelIndexList rows = selection->selectedRows();
    if (rows.isEmpty()) return -1;
    const int current = list->currentIndex().row();
    int first = rows.first().row();
    for (const QModelIndex& index : rows) {
        if (index.row() == current) return current;
        first = std::min(first, index.row());
    }
    return first;
}

void SelectRow(QTableView* list, int row) {
    if (row < 0 || row >= RowCount(list)) {
        list->clearSelection();
        return;
    }
    list->selectionModel()->setCurrentIndex(list->model()->index(row, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int RowCount(const QTableView* list) { return list->model() ? list->model()->rowCount() : 0; }

void ClearRows(QTableView* list) {
    if (auto* items = qobject_cast<Listbox*>(list)) items->setRowCount(0);
    else if (QAbstractItemModel* model = list->model()) model->removeRows(0, model->rowCount());
}

void SortRows(Listbox* list, int column) {
    const int rows = list->rowCount();
    const int columns = list->columnCount();
    if (rows < 2) return;
    QList<int> order(rows);
    for (int i = 0; i < rows; ++i) order[i] = i;
    // Texts in the user's order of letters (Ä beside A), letter case ignored.
    const QCollator collator = TextOrder::Collator();
    // Row numbers are sorted, not items: texts C, A, B give the order 1, 2, 0, so new row 0 gets
    // old row 1. A comparison that CompareRows supplies comes before the collator, and equal rows
    // keep their order.
    std::stable_sort(order.begin(), order.end(), [list, column, &collator](int a, int b) {
        int result = 0;
        if (EventBinding::CompareRows(list, a, b, column, result)) return result < 0;
        return collator.compare(CellText(list, a, column), CellText(list, b, column)) < 0;
    });
    const QSignalBlocker blocker(list);
    QList<QList<QTableWidgetItem*>> items(rows);
    // All items are taken out before any is put back, because setItem deletes the item it finds in
    // a cell. Moving them whole keeps their tags and alignment.
    for (int r = 0; r < rows; ++r) {
        items[r].resize(columns);
        for (int c = 0; c < columns; ++c) items[r][c] = list->takeItem(r, c);
    }
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (QTableWidgetItem* item = items[order[r]][c]) list->setItem(r, c, item);
}

QColor StripeColour(int row) { return row % 2 == 0 ? QColor(244, 244, 244) : QColor(255, 255, 255); }

bool PaintStripe(const Listbox* list, QPainter& g, int row, int column) {
    g.fillRect(QRect(0, 0, list->columnWidth(column), list->rowHeight(row)), StripeColour(row));
    return false;
}

QString CountText(qint64 count) {
    return TextComposition::CountWithText(std::max<qint64>(count, 0), WMainTexts::SayTab3STDBContentsSingleRecord(),
                                          WMainTexts::SayTab3STDBContentsMultipleRecords(),
                                          TextComposition::CountForm::Grouped);
}

// ---- Forms -----------------------------------------------------------------------------------

void FillPopup(PopupMenu* popup, const QStringList& labels, const QString& keep) {
    const QSignalBlocker blocker(popup);
    popup->clear();
    popup->addItems(labels);
    // Set even when nothing is kept, since filling an empty popup selects its first entry. An
    // empty keep, or one missing from labels, leaves no choice (-1).
    popup->setCurrentIndex(keep.isEmpty() ? -1 : int(labels.indexOf(keep)));
}

void ChoosePopupEntry(PopupMenu* popup, const QString& text) {
    const QSignalBlocker blocker(popup);
    int chosen = -1;
    for (int i = 0; i < popup->count(); ++i)
        if (popup->itemText(i) == text) {
            chosen = i;
            break;
        }
    popup->setCurrentIndex(chosen);
}

void FollowLabel(PopupMenu* popup, const QString& from, const QString& to) {
    if (from.isEmpty() || popup->currentIndex() < 0 || popup->currentText() != from) return;
    const QSignalBlocker blocker(popup);
    const int entry = popup->findText(to, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // If the new label already has an entry, that entry is chosen; otherwise the chosen entry is
    // renamed in place, so the new label does not appear twice.
    if (entry >= 0) popup->setCurrentIndex(entry);
    else popup->setItemText(popup->currentIndex(), to);
}

void FollowLabel(Listbox* list, const LabelsChanged& change, const QSet<QString>& chosen) {
    if (!change.Moved(LabelsChanged::Table::Lists)) return;
    QItemSelectionModel* selection = list->selectionModel();
    if (!selection) return;
    const QSignalBlocker blocker(list);
    const QSignalBlocker selectionBlocker(selection);
    int fromRow = -1;
    bool hasTo = false;
    for (int row = 0; row < list->rowCount(); ++row) {
        const QString text = CellText(list, row, 0);
        if (text == change.from) fromRow = row;
        else if (text == change.to) hasTo = true;
    }
    // The row is renamed only when the old label has one and the new label has none, or the new
    // label would stand twice. Rows A and B with A renamed to C become C and B; if C is already a
    // row, A stays beside it.
    if (change.move == LabelsChanged::Move::Rename && fromRow >= 0 && !hasTo) SetCell(list, fromRow, 0, change.to);
    // Chosen labels without a row get one at the end, because a label without a row could not be
    // selected below and would drop out of the choice.
    QSet<QString> missing = chosen;
    for (int row = 0; row < list->rowCount(); ++row) missing.remove(CellText(list, row, 0));
    for (const QString& label : std::as_const(missing)) {
        const int row = list->rowCount();
        list->setRowCount(row + 1);
        SetCell(list, row, 0, label);
    }
    selection->clearSelection();
    for (int row = 0; row < list->rowCount(); ++row)
        if (chosen.contains(CellText(list, row, 0)))
            selection->select(list->model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void FillAttachmentList(Listbox* list, const QString& folder) {
    const QSignalBlocker blocker(list);
    const QList<PackedAttachments::AttachmentFile> files = PackedAttachments::FolderFiles(folder);
    list->setRowCount(0);
    list->setRowCount(int(files.size()));
    // The tag holds the bare file name, as the cell's text carries the size in front of it.
    for (int row = 0; row < files.size(); ++row)
        SetCell(list, row, 0, AttachmentRowText(files[row].name, files[row].size), files[row].name);
}

QString AttachmentRowText(const QString& name, qint64 bytes) {
    return TextComposition::SizeText(bytes) + QStringLiteral(" | ") + name;
}

void SetTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    // Given without a colour group, the colour holds for the label's active, inactive and disabled
    // state alike.
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

void LogFailure(const QString& operation, const QString& error) {
    MyLog::Write(QStringLiteral("Error"), operation + QStringLiteral(": ") + error);
}

QString WorkFolder(const char* relative) { return Paths::Workspace() + u'/' + QLatin1String(relative); }

}  // namespace RecordPages
