// The Save command and the steps that the record pages' saves and deletions share.
#include "dialogs/WGenericDialogues.h"
#include "pages/FormSign.h"
#include "pages/PageServices.h"
#include "pages/RecordPages.h"
#include "database/AsideCommit.h"
#include "records/RecordQueries.h"
#include "records/RecordWrites.h"
#include "storage/MyLog.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"

#include <QSignalBlocker>
#include <QTableWidgetItem>
#include <QWidget>
#include <algorithm>

namespace {
const QColor kRed(255, 0, 0);
}

bool RecordPage::RefusedAsBusy(BusyScope scope) {
    if (!PageServices::Busy(scope)) return false;
    WGenericOneButtonDialogue::instance()->ShowMe(qobject_cast<QWidget*>(parent()),
                                                  SayProject::WindowNotificationOtherTaskRunningHeadline(),
                                                  SayProject::WindowNotificationOtherTaskRunningMessage(), Say1::Okay());
    return true;
}

void RecordPage::SaveCommand(const SaveControls& c) {
    if (c.busyTest && RefusedAsBusy()) return;
    for (BevelButton* button : {c.save, c.reset}) {
        button->setEnabled(false);
        button->repaint();
    }
    // An earlier commit still on its way: this Save follows it, the form answering meanwhile.
    if (PutOff([this, c] { SaveCommand(c); }, true)) return;
    const QString flag = UnsavedFlag();
    m_saving = c;
    const SaveOutcome outcome = UpdateRecord();
    // The page holds the form and shows the run's progress; its end says the rest.
    // Its form and buttons stay held until then (nothing to put off after it), and a quit
    // stops it without telling: it is not counted among the page's commits under way.
    if (outcome == SaveOutcome::Running) return;
    if (outcome == SaveOutcome::Stored || outcome == SaveOutcome::Committing) {
        DBStatus().insert(flag, false);
        if (c.keyField) DBStatus().insert(KeyField(), c.keyField->text());
        RenderFormState();
        c.sign->update();
        // Committing: the wait notice stays until the commit is on the disk (SaveEnded);
        // the form takes edits meanwhile.
        if (outcome == SaveOutcome::Stored) {
            Feed({RecordFlow::Event::Stored, DBStatus().value(KeyField()).toString()});
            c.status->setText(SayProject::StatusRecordUpdated());
        } else {
            SaveCommitBegun();
            ShowWaitNotice(c.status);
        }
        return;
    }
    DBStatus().insert(flag, true);
    if (outcome == SaveOutcome::Gone) {
        // Nothing was written: the entries stay in the form, unsaved, so that leaving it asks
        // first; Save stays off until they are edited again, as it could only meet the same.
        FormSign::Apply(FormSign::State::Gone, c.sign, c.status, c.save, c.reset);
        return;
    }
    if (!c.status->text().isEmpty() && outcome == SaveOutcome::Refused) return;  // the branch's message stays
    // Declined or failed: the form may be saved again.
    c.save->setEnabled(true);
    c.reset->setEnabled(true);
    RenderFormState();
    c.sign->update();
    if (outcome == SaveOutcome::Failed) {
        RecordPages::SetTextColour(c.status, kRed);
        c.status->setText(SayProject::StatusRecordUpdateFailed());
    } else {
        c.status->clear();
    }
}

void RecordPage::SaveCommitBegun() { Feed({.event = RecordFlow::Event::CommitBegun, .save = true}); }

void RecordPage::SaveCommitEnded() { Feed({.event = RecordFlow::Event::CommitEnded, .save = true}); }

void RecordPage::SaveEnded(bool committed, const QString& key, const QString& storedKey) {
    SaveCommitEnded();
    ShowSaveEnd(committed, key, storedKey);
}

void RecordPage::ShowSaveEnd(bool committed, const QString& key, const QString& storedKey) {
    const SaveControls& c = m_saving;
    if (!c.status) return;
    // What a command that waited behind this Save finds stored once it has run.
    Feed({RecordFlow::Event::Stored, committed ? key : QString()});
    if (committed) {
        // "Updated" says that what the form shows is on the disk: the saved record, unedited
        // since, and no later Save of it still under way, nor a command put off after it
        // (whose wait notice stays). A form that shows another record keeps its own line.
        if (!SaveUnderWay() && !CommandPutOff() && AwaitedShowKey().isNull() &&
            DBStatus().value(KeyField()).toString() == key && !DBStatus().value(UnsavedFlag()).toBool())
            c.status->setText(SayProject::StatusRecordUpdated());
        return;
    }
    if (DBStatus().value(KeyField()).toString() == key) {
        // The next save finds the record under the key it is still stored by.
        if (!storedKey.isEmpty()) DBStatus().insert(KeyField(), storedKey);
        DBStatus().insert(UnsavedFlag(), true);
        c.save->setEnabled(true);
        c.reset->setEnabled(true);
        RenderFormState();
        c.sign->update();
    }
    RecordPages::SetTextColour(c.status, kRed);
    c.status->setText(SayProject::StatusRecordUpdateFailed());
}

void RecordPage::SaveStepsEnded(SaveInSteps::Ended ended, const QString& key, const QString& operation,
                                const QString& failure, const std::function<void()>& stored) {
    StepsEnded();  // a command that waited for the run goes on after it
    const SaveControls& c = m_saving;
    if (!c.status) return;
    switch (ended) {
    case SaveInSteps::Ended::Stored:
        DBStatus().insert(UnsavedFlag(), false);
        if (c.keyField) DBStatus().insert(KeyField(), c.keyField->text());
        RenderFormState();
        c.sign->update();
        stored();
        return;
    case SaveInSteps::Ended::Gone:
        // As a save that finds its record gone at once: the entries stay, unsaved.
        (void)NotWritten(RecordWrites::Outcome::Gone, operation, failure);
        FormSign::Apply(FormSign::State::Gone, c.sign, c.status, c.save, c.reset);
        return;
    case SaveInSteps::Ended::Failed:
        RecordPages::LogFailure(operation, failure);
        // As a Save's failed commit ends.
        ShowSaveEnd(false, key);
        return;
    }
}

RecordPage::SaveOutcome RecordPage::CommitSave(Database& db, const QString& operation,
                                               const std::function<RecordWrites::Outcome(QString* error)>& write,
                                               std::function<void(bool committed)> stored) {
    RecordWrites::Outcome outcome = RecordWrites::Outcome::Failed;
    QString error;
    const auto writes = [&] {
        outcome = write(&error);
        return outcome == RecordWrites::Outcome::Written;
    };
    const auto ended = [operation, stored = std::move(stored)](bool committed, const QString& why) {
        if (!committed) RecordPages::LogFailure(operation, why);
        stored(committed);
    };
    QString failure;
    if (AsideCommit::Start(db, writes, ended, this, &failure)) return SaveOutcome::Committing;
    // The begin or the commit's start failed, or the write did (its own error).
    if (outcome == RecordWrites::Outcome::Written || error.isEmpty()) error = failure;
    return NotWritten(outcome == RecordWrites::Outcome::Gone ? outcome : RecordWrites::Outcome::Failed, operation,
                      error);
}

RecordPage::SaveOutcome RecordPage::NotWritten(RecordWrites::Outcome written, const QString& operation,
                                               const QString& error) {
    if (written != RecordWrites::Outcome::Gone) {
        RecordPages::LogFailure(operation, error);
        return SaveOutcome::Failed;
    }
    // Not the program's failure: the record was deleted elsewhere since it was shown.
    MyLog::Write(QStringLiteral("Info"), operation + QStringLiteral(": ") + error);
    return SaveOutcome::Gone;
}

bool RecordPage::Ask(const QString& headline, const QString& message, const QString& proceed, const QString& cancel) {
    return WGenericTwoButtonDialogue::Confirm(qobject_cast<QWidget*>(parent()), headline, message, proceed, cancel);
}

void RecordPage::Refuse(Label* status, const QString& message) {
    RecordPages::SetTextColour(status, kRed);
    status->setText(message);
}

void RecordPage::ShowWaitNotice(Label* status) {
    status->setText(SayProject::PleaseWaitDBAccess());
    status->repaint();
}

QList<Page*> RecordPage::WindowPages() const {
    // The window makes its pages in page order, so its direct children keep that order.
    return parent() ? parent()->findChildren<Page*>(QString(), Qt::FindDirectChildrenOnly) : QList<Page*>{};
}

bool RecordPage::RefreshPages(const RecordPages::Flags& flags) { return RecordPages::RefreshTabs(WindowPages(), flags); }

bool RecordPage::RefreshPages(const RecordPages::Flags& flags, const RecordPages::LabelsChanged& change) {
    return RecordPages::RefreshTabs(WindowPages(), flags, change);
}

bool RecordPage::FollowsDeletion(const QStringList& deleted, const QString& chosenBefore) const {
    const QString chosen = ChosenKey();
    return chosen.isEmpty() || chosen == chosenBefore || deleted.contains(chosen);
}

void RecordPage::SelectAfterDeletion(int noted, const char* selectedKey, bool follows) {
    QTableView* list = RecordList();
    if (!follows) {
        SelectChosenRow(selectedKey);
        return;
    }
    const int n = RecordPages::RowCount(list);
    if (n == 0) {
        RecordPages::SelectRow(list, -1);
        ResetForm();
    } else {
        const int row = n == 1 ? 0 : (noted >= 0 && noted < n ? noted : n - 1);
        RecordPages::SelectRow(list, row);
        ShowOrAwait(RowKey(row), selectedKey);
    }
    DBStatus().insert(QString::fromLatin1(selectedKey), RecordPages::SelectedRow(list));
}

bool RecordPage::IsDeleteKey(const QString& key) {
    return key.size() == 1 && (key.at(0).unicode() == 127 || key.at(0).unicode() == 8);
}

bool RecordPage::ConfirmLeavingUnsaved(const QString& headline) {
    if (!DBStatus().value(UnsavedFlag()).toBool()) return true;
    return Ask(headline, SayProject::WindowLoadRecordMessage(), SayProject::ButtonConfirmProceed(), Say1::Cancel());
}

void RecordPage::MarkUnsaved() {
    DBStatus().insert(UnsavedFlag(), true);
    RenderFormState();
}

bool RecordPage::ShowAndRender(const QString& key) {
    Feed({RecordFlow::Event::Showing});
    const bool shown = ShowRecord(key);
    if (!m_flow.shownGone) RenderFormState();
    return shown;
}

bool RecordPage::LoadClickedRow(int row, const char* selectedKey) {
    if (!ConfirmLeavingUnsaved(SayProject::WindowLoadRecordHeadline())) return true;  // the click is consumed
    const QString key = RowKey(row);
    DBStatus().insert(QString::fromLatin1(selectedKey), row);
    if (ShowOrAwait(key, selectedKey) || !m_flow.shownGone || RowOfKey(key) >= 0) return false;
    DBStatus().insert(QString::fromLatin1(selectedKey), RecordPages::SelectedRow(RecordList()));
    return true;
}

void RecordPage::ReloadCommand() {
    if (!Ask(SayProject::WindowDiscardRecordHeadline(), SayProject::WindowDiscardInputMessage(),
             SayProject::ButtonConfirmProceed(), Say1::Cancel()))
        return;
    ShowOrAwait(DBStatus().value(KeyField()).toString());
}

void RecordPage::LoadOnKey(const QString& key, const char* selectedKey, const std::function<void()>& deleteRecord) {
    if (!ConfirmLeavingUnsaved(SayProject::WindowLoadRecordHeadline())) return;
    if (IsDeleteKey(key)) {
        if (deleteRecord) deleteRecord();
        return;
    }
    if (const int row = RecordPages::SelectedRow(RecordList()); row >= 0) {
        DBStatus().insert(QString::fromLatin1(selectedKey), row);
        ShowOrAwait(RowKey(row), selectedKey);
        return;
    }
    RenderFormState();
}

void RecordPage::ShowListHint(Label* status, const QString& manyRows, const QString& lastRow) const {
    ShowHint(status, RecordPages::RowCount(RecordList()) > 1 ? manyRows : lastRow);
}

void RecordPage::ShowHint(Label* status, const QString& text) {
    RecordPages::SetTextColour(status, QColor(96, 96, 96));
    status->setText(text);
}

void RecordPage::SelectionChanged(Label* status, QWidget* deleteButton, QWidget* taskButton) {
    if (RecordPages::SelectedRow(RecordList()) < 0) {
        deleteButton->setEnabled(false);
        taskButton->setEnabled(false);
        return;
    }
    // A record chosen whose show waits: the line says to wait.
    if (!AwaitedShowKey().isNull()) return;
    RecordPages::SetTextColour(status, QColor(22, 62, 255));
    status->setText(SayProject::StatusEditRecord());
}

bool RecordPage::BeginTask(BevelButton* taskButton, const QWidget* saveButton) {
    if (RecordPages::SelectedRow(RecordList()) < 0) {
        taskButton->setEnabled(false);
        return false;
    }
    // Only a form that could be saved is asked about (edits with an empty key field cannot).
    if (saveButton && saveButton->isEnabled() &&
        !Ask(SayProject::WindowImportantInformationHeadline(), SayProject::WindowConfirmStartTaskMessage(),
             Say1::Proceed(), Say1::Cancel()))
        return false;
    taskButton->setEnabled(false);
    taskButton->repaint();
    return true;
}

bool RecordPage::EndTaskEarly(BevelButton* taskButton) {
    taskButton->setEnabled(true);
    return false;
}

bool RecordPage::EndTask(BevelButton* taskButton) {
    taskButton->setEnabled(true);
    RenderFormState();
    return true;
}

bool RecordPage::CommitDeletion(Database& db, const QString& operation, Label* status,
                                const std::function<bool()>& writes, std::function<void(bool committed)> ended) {
    const auto told = [this, operation, status, ended = std::move(ended)](bool committed, const QString& failure) {
        CommitEnded();
        if (!committed) {
            RecordPages::LogFailure(operation, failure);
            Refuse(status, SayProject::StatusRecordUpdateFailed());
        }
        ended(committed);
    };
    QString error;
    const auto written = [&] {
        if (writes()) return true;
        error = db.ErrorMessage();  // before the rollback
        return false;
    };
    ShowWaitNotice(status);
    QString failure;
    if (AsideCommit::Start(db, written, told, this, &failure)) {
        CommitBegun();
        return true;
    }
    RecordPages::LogFailure(operation, error.isEmpty() ? failure : error);
    Refuse(status, SayProject::StatusRecordUpdateFailed());
    return false;
}

bool RecordPage::DeleteShownRecord(Database& db, const QString& table, const QString& keyColumn,
                                   const char* selectedKey, Label* counter, Label* status, Canvas* sign,
                                   const RecordPages::Flags& refresh, bool renumber) {
    const QString key = DBStatus().value(KeyField()).toString();
    if (key.isEmpty()) return false;
    const int noted = RecordPages::SelectedRow(RecordList());
    const auto deleted = [=, this, &db](bool committed) {
        if (!committed) return;
        QTableView* list = RecordList();
        const int row = RowOfKey(key);
        if (row >= 0) list->model()->removeRow(row);
        if (auto* items = qobject_cast<Listbox*>(list); items && renumber)
            for (int r = 0; r < items->rowCount(); ++r) RecordPages::SetCell(items, r, 0, QString::number(r + 1));
        const bool follows = FollowsDeletion({key}, key);
        if (refresh.mailing || refresh.scheduler) RefreshPages(refresh);
        qint64 count = 0;
        QString error;
        if (RecordQueries::CountRows(db, table, count, &error)) counter->setText(RecordPages::CountText(count));
        else RecordPages::LogFailure(QStringLiteral("Count ") + table, error);
        // The line says so while the form follows the deletion, not over a record chosen since.
        SelectAfterDeletion(noted, selectedKey, follows);
        sign->update();
        if (follows) status->setText(SayProject::StatusRecordDeleted());
    };
    bool removed = false;
    return CommitDeletion(
        db, QStringLiteral("Delete ") + table, status,
        [&] { return RecordWrites::DeleteRow(db, table, keyColumn, key, removed, nullptr); }, deleted);
}

QList<int> RecordPage::MarkedRows() const {
    // A row is marked when its first cell is selected; read from the selection's ranges,
    // as a list may hold 100,000 rows.
    QList<int> rows;
    const QItemSelectionModel* selection = RecordList()->selectionModel();
    if (!selection) return rows;
    for (const QItemSelectionRange& range : selection->selection())
        if (range.left() <= 0 && range.right() >= 0)
            for (int row = range.top(); row <= range.bottom(); ++row) rows << row;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void RecordPage::RemoveRows(QList<int> rows) {
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    const QSignalBlocker blocker(RecordList());
    for (int row : rows) RecordList()->model()->removeRow(row);
}
