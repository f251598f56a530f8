#pragma once
// The element manager: a sheet of one HTML editor listing the page's elements in page
// order. The user edits, clones (a copy above the original), deletes and moves them
// (arrow buttons or drag and drop); the list is a working copy, written back into the
// page with a complete renumbering only by the save button. Every operation needs a
// selected row: without one its button is disabled and its key does nothing.
#include "contentwindows/FormWindow.h"
#include "htmleditorwindows/HTMLManageElementsControls.h"
#include "platform/Localized.h"

#include <QPointer>
#include <QVariantMap>

class WCreateHTMLMailing;

class WHTMLManageElements : public FormWindow {
    Q_OBJECT
public:
    // The manager open for this editor, or a new one (never another editor's).
    static WHTMLManageElements* instance(WCreateHTMLMailing* editor);

    // Fills the list from the editor's page, shows the sheet and returns, once it has
    // closed, whether the editor has to mark its page changed and regenerate it.
    bool ShowMe(WCreateHTMLMailing* editor);

    QPointer<WCreateHTMLMailing> MyParentWindow;
    bool FlagUnsavedModifications = false;
    bool FlagRecordSaved = false;
    bool FlagRedrawPage = true;

    // The operations on the selected row; each returns false when it did nothing.
    bool RemoveSelectedEntry();   // asks first
    bool MoveField(const QString& direction);  // "up" or "down"
    bool CloneSelectedEntry();
    bool SaveChanges();
    bool EditElement();
    bool ControlArrowButtons();
    // A row dragged from one place to another (what a drop in the list does).
    bool DropRow(int from, int to);

    // The list as it stands: each row's element dictionary.
    QList<QVariantMap> Rows() const;
    const HTMLManageElementsControls& ui() const { return m_ui; }

    ONDR_SAY_MEMBER(WHTMLManageElements, SayTitle, "Manage Page Elements")
    ONDR_SAY_MEMBER(WHTMLManageElements, SayInfoCloneElement, "Insert a copy of the selected element.")
    ONDR_SAY_MEMBER(WHTMLManageElements, SayInfoEditElement,
                    "Edit the selected element (changes to the list are saved automatically before).")
    ONDR_SAY_MEMBER(WHTMLManageElements, SayInfoMoveElementUp,
                    "Move element one step up (or drag && drop an entry with the mouse).")
    ONDR_SAY_MEMBER(WHTMLManageElements, SayInfoMoveElementDown,
                    "Move element one step down (or drag && drop an entry with the mouse).")
    ONDR_SAY_MEMBER(WHTMLManageElements, SayInfoDeleteElement, "Delete the selected element from the page.")
    ONDR_SAY_MEMBER(WHTMLManageElements, SayInfoElementList,
                    "Click to select, double-click to edit, DEL key to remove, rearrange fields by drag && drop.")

public Q_SLOTS:
    void BBCloneElement_Action(BevelButton* control);
    void BBCloneElement_MouseEnter(BevelButton* control);
    void BBCloneElement_MouseExit(BevelButton* control);
    void BBEditElement_Action(BevelButton* control);
    void BBEditElement_MouseEnter(BevelButton* control);
    void BBEditElement_MouseExit(BevelButton* control);
    void BBNavigateRecordsDown_Action(BevelButton* control);
    void BBNavigateRecordsDown_MouseEnter(BevelButton* control);
    void BBNavigateRecordsDown_MouseExit(BevelButton* control);
    void BBNavigateRecordsUp_Action(BevelButton* control);
    void BBNavigateRecordsUp_MouseEnter(BevelButton* control);
    void BBNavigateRecordsUp_MouseExit(BevelButton* control);
    void LBPageElements_MouseEnter(Listbox* control);
    void LBPageElements_MouseExit(Listbox* control);
    bool LBPageElements_CellBackgroundPaint(Listbox* control, QPainter& g, int row, int column);
    void LBPageElements_DoubleClick(Listbox* control);
    void LBPageElements_Change(Listbox* control);
    void CSignForm_Paint(Canvas* control, QPainter& g);
    void BBSave_Action(BevelButton* control);
    void BBDeleteElement_Action(BevelButton* control);
    void BBDeleteElement_MouseEnter(BevelButton* control);
    void BBDeleteElement_MouseExit(BevelButton* control);
    void BBCancel_Action(BevelButton* control);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WHTMLManageElements(WCreateHTMLMailing* editor);
    int SelectedRow() const;
    void SelectRow(int row);
    void InsertRow(int row, const QVariantMap& element);
    QVariantMap RowElement(int row) const;
    // The edit, clone and delete buttons follow the selection.
    void UpdateButtons();
    // A change of the list: marks it unsaved and enables Save.
    void MarkListChanged();

    HTMLManageElementsControls m_ui;
};
