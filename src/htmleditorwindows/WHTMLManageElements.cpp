#include "htmleditorwindows/WHTMLManageElements.h"
#include "windowing/WindowBuild.h"

#include "dialogs/WGenericDialogues.h"
#include "htmleditor/PageDocument.h"
#include "htmleditor/PageKeys.h"
#include "htmleditor/PageValues.h"
#include "htmleditorwindows/WCreateHTMLMailing.h"
#include "settings/AppState.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "widgets/RowDragFilter.h"
#include "widgets/ShownTexts.h"
#include "widgets/WindowPlacement.h"

#include <QCloseEvent>
#include "widgets/SheetRun.h"
#include "widgets/WindowPerOwner.h"
#include "widgets/ApplicationQuit.h"
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

namespace {
constexpr QSize kDesignSize(600, 360);

// The status line shows a hint as a label shows its caption ("drag && drop" with one "&").
void ShowHint(QLabel* status, const QString& hint) { status->setText(LabelCaption(hint)); }

WindowPerOwner<WHTMLManageElements>& OpenWindows() {
    static WindowPerOwner<WHTMLManageElements> open;
    return open;
}
}  // namespace

WHTMLManageElements* WHTMLManageElements::instance(WCreateHTMLMailing* editor) {
    return OpenWindows().Get(editor, [&] { return new WHTMLManageElements(editor); });
}

WHTMLManageElements::WHTMLManageElements(WCreateHTMLMailing* editor) : FormWindow(kDesignSize, Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("WHTMLManageElements"));
    // A sheet of its editor: the other editors stay usable.
    MakeSheetOf(this, editor);
    setWindowTitle(WindowPlacement::PrefixedTitle(SayTitle()));
    SetFormLimits(kDesignSize, QSize(32000, 32000));
    WindowBuild::Build(this, Registry(), m_ui, [&] {
        Listbox* list = m_ui.LBPageElements;
        list->horizontalHeader()->hide();
        RowDragFilter::Install(list, [this](int to) { DropRow(SelectedRow(), to); });
        list->installEventFilter(this);
    });
    MoveFormTo(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), kDesignSize));
}

bool WHTMLManageElements::ShowMe(WCreateHTMLMailing* editor) {
    MyParentWindow = editor;
    Listbox* list = m_ui.LBPageElements;
    {
        // Filling is no change of the list.
        const QSignalBlocker blocker(list);
        list->setRowCount(0);
        if (editor)
            for (const QVariantMap& element : PageDocument::Elements(editor->PageContents))
                InsertRow(list->rowCount(), element);
        list->clearSelection();
        list->setCurrentItem(nullptr);
    }
    // A new opening starts unchanged: Save waits for the first change of the list.
    FlagUnsavedModifications = false;
    FlagRecordSaved = false;
    m_ui.BBSave->setEnabled(false);
    UpdateButtons();
    ControlArrowButtons();
    return RunSheet(this, [this] { return FlagRedrawPage; }, false);
}

void WHTMLManageElements::MarkListChanged() {
    FlagUnsavedModifications = true;
    m_ui.BBSave->setEnabled(true);
}

// --- rows ---------------------------------------------------------------------------------

QVariantMap WHTMLManageElements::RowElement(int row) const {
    const QTableWidgetItem* item = m_ui.LBPageElements->item(row, 0);
    return item ? item->data(Qt::UserRole).toMap() : QVariantMap();
}

QList<QVariantMap> WHTMLManageElements::Rows() const {
    QList<QVariantMap> rows;
    for (int row = 0; row < m_ui.LBPageElements->rowCount(); ++row) rows << RowElement(row);
    return rows;
}

void WHTMLManageElements::InsertRow(int row, const QVariantMap& element) {
    Listbox* list = m_ui.LBPageElements;
    list->insertRow(row);
    auto* item = new QTableWidgetItem(PageGeneration::TextOf(element.value(PageKey::InternalName)));
    item->setData(Qt::UserRole, element);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    list->setItem(row, 0, item);
}

int WHTMLManageElements::SelectedRow() const {
    const QList<QTableWidgetItem*> selected = m_ui.LBPageElements->selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->row();
}

void WHTMLManageElements::SelectRow(int row) {
    Listbox* list = m_ui.LBPageElements;
    if (row < 0 || row >= list->rowCount()) {
        list->clearSelection();
        list->setCurrentItem(nullptr);
    } else {
        list->setCurrentCell(row, 0);
        list->selectRow(row);
    }
    UpdateButtons();
    ControlArrowButtons();
}

void WHTMLManageElements::UpdateButtons() {
    const bool selected = SelectedRow() >= 0;
    m_ui.BBCloneElement->setEnabled(selected);
    m_ui.BBDeleteElement->setEnabled(selected);
    // Editing needs the element windows.
    m_ui.BBEditElement->setEnabled(selected && WCreateHTMLMailing::HasElementWindows());
}

bool WHTMLManageElements::ControlArrowButtons() {
    const int row = SelectedRow();
    const int count = m_ui.LBPageElements->rowCount();
    m_ui.BBNavigateRecordsUp->setEnabled(row > 0);
    m_ui.BBNavigateRecordsDown->setEnabled(row >= 0 && row + 1 < count);
    return true;
}

// --- operations ---------------------------------------------------------------------------

bool WHTMLManageElements::RemoveSelectedEntry() {
    const int row = SelectedRow();
    if (row < 0) return false;
    if (!WGenericTwoButtonDialogue::Confirm(this, SayProject::WindowDeleteRecordHeadline(),
                                            SayProject::WindowDeleteRecordMessage(), Say1::Delete(), Say1::Cancel()))
        return false;
    m_ui.LBPageElements->removeRow(row);
    const int left = m_ui.LBPageElements->rowCount();
    SelectRow(left == 0 ? -1 : qMin(row, left - 1));
    MarkListChanged();
    return true;
}

bool WHTMLManageElements::MoveField(const QString& direction) {
    const int row = SelectedRow();
    const int count = m_ui.LBPageElements->rowCount();
    int target = -1;
    if (direction == u"up" && row > 0) target = row - 1;
    else if (direction == u"down" && row >= 0 && row + 1 < count) target = row + 1;
    if (target < 0) {
        ControlArrowButtons();
        return false;
    }
    return DropRow(row, target);
}

bool WHTMLManageElements::DropRow(int from, int to) {
    Listbox* list = m_ui.LBPageElements;
    const int count = list->rowCount();
    if (from < 0 || from >= count) return false;
    to = qBound(0, to, count - 1);
    if (to == from) return false;
    const QVariantMap element = RowElement(from);
    {
        const QSignalBlocker blocker(list);
        list->removeRow(from);
        InsertRow(to, element);
    }
    SelectRow(to);
    MarkListChanged();
    return true;
}

bool WHTMLManageElements::CloneSelectedEntry() {
    const int row = SelectedRow();
    if (row < 0) return false;
    // A copy of every key; it gets its own number when the list is saved.
    const QVariantMap copy = RowElement(row);
    {
        const QSignalBlocker blocker(m_ui.LBPageElements);
        InsertRow(row, copy);
    }
    SelectRow(row);
    MarkListChanged();
    return true;
}

bool WHTMLManageElements::SaveChanges() {
    if (!MyParentWindow) return false;
    PageDocument::Renumber(MyParentWindow->PageContents, Rows());
    FlagRecordSaved = true;
    return true;
}

bool WHTMLManageElements::EditElement() {
    const int row = SelectedRow();
    if (row < 0 || !MyParentWindow || !WCreateHTMLMailing::HasElementWindows()) return false;
    // Changes to the list are saved first, as the edit button's hint says; the element
    // is then edited under its number in the saved list.
    const int number = row + 1;
    const int type = PageGeneration::IntegerOf(RowElement(row).value(PageKey::Type));
    const bool listChanged = FlagUnsavedModifications;
    SaveChanges();
    if (listChanged) MyParentWindow->FlagUnsavedModifications = true;
    QPointer<WCreateHTMLMailing> editor = MyParentWindow;
    close();
    if (editor && PageDocument::IsKind(type) && editor->OpenElementWindow(type, number)) {
        editor->FlagUnsavedModifications = true;
        editor->FlagRecordSaved = false;
    }
    return true;
}

// --- handlers -----------------------------------------------------------------------------

void WHTMLManageElements::BBCloneElement_Action(BevelButton*) { CloneSelectedEntry(); }
void WHTMLManageElements::BBEditElement_Action(BevelButton*) { EditElement(); }
void WHTMLManageElements::BBDeleteElement_Action(BevelButton*) { RemoveSelectedEntry(); }
void WHTMLManageElements::BBNavigateRecordsUp_Action(BevelButton*) { MoveField(QStringLiteral("up")); }
void WHTMLManageElements::BBNavigateRecordsDown_Action(BevelButton*) { MoveField(QStringLiteral("down")); }

void WHTMLManageElements::BBCloneElement_MouseEnter(BevelButton*) { ShowHint(m_ui.LStatus, SayInfoCloneElement()); }
void WHTMLManageElements::BBEditElement_MouseEnter(BevelButton*) { ShowHint(m_ui.LStatus, SayInfoEditElement()); }
void WHTMLManageElements::BBDeleteElement_MouseEnter(BevelButton*) { ShowHint(m_ui.LStatus, SayInfoDeleteElement()); }
void WHTMLManageElements::BBNavigateRecordsUp_MouseEnter(BevelButton*) { ShowHint(m_ui.LStatus, SayInfoMoveElementUp()); }
void WHTMLManageElements::BBNavigateRecordsDown_MouseEnter(BevelButton*) {
    ShowHint(m_ui.LStatus, SayInfoMoveElementDown());
}
void WHTMLManageElements::LBPageElements_MouseEnter(Listbox*) { ShowHint(m_ui.LStatus, SayInfoElementList()); }
void WHTMLManageElements::BBCloneElement_MouseExit(BevelButton*) { m_ui.LStatus->clear(); }
void WHTMLManageElements::BBEditElement_MouseExit(BevelButton*) { m_ui.LStatus->clear(); }
void WHTMLManageElements::BBDeleteElement_MouseExit(BevelButton*) { m_ui.LStatus->clear(); }
void WHTMLManageElements::BBNavigateRecordsUp_MouseExit(BevelButton*) { m_ui.LStatus->clear(); }
void WHTMLManageElements::BBNavigateRecordsDown_MouseExit(BevelButton*) { m_ui.LStatus->clear(); }
void WHTMLManageElements::LBPageElements_MouseExit(Listbox*) { m_ui.LStatus->clear(); }

bool WHTMLManageElements::LBPageElements_CellBackgroundPaint(Listbox* control, QPainter& g, int row, int) {
    g.fillRect(QRect(0, 0, control->viewport()->width(), control->rowHeight(row)),
               row % 2 == 0 ? QColor(0xF4, 0xF4, 0xF4) : QColor(0xFF, 0xFF, 0xFF));
    return false;
}

void WHTMLManageElements::LBPageElements_DoubleClick(Listbox*) {
    if (SelectedRow() >= 0) EditElement();
}

void WHTMLManageElements::LBPageElements_Change(Listbox*) {
    UpdateButtons();
    ControlArrowButtons();
}

void WHTMLManageElements::CSignForm_Paint(Canvas*, QPainter& g) {
    g.setPen(QColor(0xA0, 0xA0, 0xA0));
    g.setBrush(Qt::NoBrush);
    g.drawRect(0, 0, 40, 20);
    g.fillRect(1, 1, 39, 19, QColor(0xB2, 0xF3, 0xE2));
}

void WHTMLManageElements::BBSave_Action(BevelButton*) {
    SaveChanges();
    if (MyParentWindow) MyParentWindow->FlagUnsavedModifications = true;
    close();
}

void WHTMLManageElements::BBCancel_Action(BevelButton*) {
    if (FlagUnsavedModifications &&
        !WGenericTwoButtonDialogue::ConfirmDiscard(this))
        return;
    FlagRecordSaved = true;
    FlagRedrawPage = false;
    close();
}

void WHTMLManageElements::closeEvent(QCloseEvent* event) {
    const bool forced = ApplicationQuit::WithoutQuestions();
    if (!forced && FlagUnsavedModifications && !FlagRecordSaved) {
        if (!WGenericTwoButtonDialogue::ConfirmDiscard(this)) {
            event->ignore();
            return;
        }
        FlagRedrawPage = false;
    }
    FormWindow::closeEvent(event);
}

bool WHTMLManageElements::eventFilter(QObject* watched, QEvent* event) {
    Listbox* list = m_ui.LBPageElements;
    if (watched == list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
            RemoveSelectedEntry();  // nothing without a selected row
            return true;
        }
    }
    return FormWindow::eventFilter(watched, event);
}
