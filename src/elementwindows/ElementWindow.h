#pragma once
// The frame of the HTML editor's element windows. An element window is a sheet of one
// editor (one per editor and kind) that adds an element (ShowMe1) or edits the one
// with a number (ShowMe2). It edits a copy of the element; Store writes the element into
// the editor's page document: a new one as "Element" + (N + 1) with "ID" N + 1 and
// "TotalPageElements" N + 1, an edited one under its own key. A layout its layout dialog
// stores goes into an edited element of the page at once (and marks the editor changed),
// so it stays when the window's other changes are discarded; otherwise closing without
// storing leaves the page document as it was. The entry points return true only when the
// element was stored.
//
// A subclass builds its form, then supplies FillForm (called with the element in
// ElementContents; the form is filled with its signals blocked and marks nothing),
// CollectForm (writes the form into ElementContents before storing) and its titles.
// Changes by the user call MarkModified; closing with changes asks the discard
// question, unless the program quits without questions. The handlers of the buttons and
// the sign every element window holds (BBSaveRecord, BBCancel, CSignForm) are this
// class's; a window with a layout dialog derives from ElementWindowWithLayout, one whose
// links the link check validates from ElementWindowWithLinks.
#include "contentwindows/FormWindow.h"
#include "htmleditorwindows/WCreateHTMLMailing.h"

#include "widgets/WindowPerOwner.h"

#include <QHash>
#include <QPointer>
#include <QVariantMap>


class QAbstractButton;
class QPainter;
class WHTMLElementLayout;
class WHTMLValidateLinks;

class ElementWindow : public FormWindow {
    Q_OBJECT
public:
    QPointer<WCreateHTMLMailing> MyParentWindow;
    // The copy of the element being added or edited.
    QVariantMap ElementContents;
    QString Action;  // "new" or "edit"
    int MyElementID = 0;
    bool FlagUnsavedModifications = false;
    bool FlagRecordSaved = false;

    // Whether the element went into the page document.
    bool Stored() const { return m_stored; }
    // A change by the user: counts unless the form is being filled.
    void MarkModified();
    bool Filling() const { return m_filling; }

    // Adds an element of the window's kind within the editor; true when it was stored in
    // the page document.
    bool ShowMe1(WCreateHTMLMailing* editor);
    // Edits element number id; true when it was stored.
    bool ShowMe2(WCreateHTMLMailing* editor, int id);

public Q_SLOTS:
    // Stores the element when the form is complete.
    void BBSaveRecord_Action(BevelButton* control);
    // Closes the window (asking first when it holds changes).
    void BBCancel_Action(BevelButton* control);
    // The sign of the form's completeness; Save follows it.
    void CSignForm_Paint(Canvas* control, QPainter& g);

protected:
    // kind: the element kind the window adds and edits (PageDocument::Headline ...).
    ElementWindow(WCreateHTMLMailing* editor, int kind, const QSize& designSize, const QSize& minimumSize);

    virtual void FillForm() = 0;
    virtual void CollectForm() = 0;
    // The window title when adding or editing.
    virtual QString Title(bool adding) const = 0;
    // After every mark (the window redraws its sign).
    virtual void Modified() {}
    // Whether the form holds what storing needs; the sign and Save follow it.
    virtual bool Complete() const { return true; }

    // Keeps the window's save button, which the sign's painting enables to match the
    // form; a window names it in the set-up of its build (WindowBuild::Build).
    void KeepSaveButton(QAbstractButton* save) { m_save = save; }

    // Save follows the form's completeness and the sign is drawn again.
    void RefreshSign(QAbstractButton* save, QWidget* sign) const;
    // Draws the sign for the form as it stands and sets Save to match.
    void PaintSign(QPainter& g, QAbstractButton* save) const;
    // Writes the form into the copy and the copy into the page document, then closes.
    void Store();

    void closeEvent(QCloseEvent* event) override;

    // The one window of class W for the editor (a new one when it has none open).
    template <class W>
    static W* For(WCreateHTMLMailing* editor) {
        static WindowPerOwner<W> open;
        return open.Get(editor, [editor] { return new W(editor); });
    }

private:
    // Prepares the copy of a new element (id 0) or of element id, fills the form, shows
    // the window modally within the editor and returns Stored().
    bool Run(int id);

    int m_kind;
    QAbstractButton* m_save = nullptr;
    bool m_filling = false;
    bool m_stored = false;
};

// An element window with a layout dialog of its own for the element.
class ElementWindowWithLayout : public ElementWindow {
    Q_OBJECT
public Q_SLOTS:
    // Opens the layout dialog on the copy; a change stored there marks the window modified
    // and reaches an edited element of the page.
    void BBAdjustLayout_Action(BevelButton* control);

protected:
    using ElementWindow::ElementWindow;
    // The layout dialog of the window's kind of element.
    virtual WHTMLElementLayout* LayoutDialog() = 0;
};

// An element window with a layout dialog whose links the link check validates.
class ElementWindowWithLinks : public ElementWindowWithLayout {
    Q_OBJECT
public:
    // The links the link check hands to the validator, in order.
    virtual QStringList GatheredLinks() const = 0;

public Q_SLOTS:
    // A note when the network is down or the form has no link, else the validator opens
    // on the gathered links.
    void BBValidateLinks_Action(BevelButton* control);

protected:
    // show: the validator's call that names this kind of element.
    using ValidatorShow = bool (WHTMLValidateLinks::*)(QWidget*, const QStringList&);
    ElementWindowWithLinks(WCreateHTMLMailing* editor, int kind, const QSize& designSize, const QSize& minimumSize,
                           ValidatorShow show);

private:
    ValidatorShow m_show;
};
