#pragma once
// The frame of the HTML editor's element windows. An element window is a sheet of one
// editor (one per editor and kind) that adds an element (ShowMe1) or edits the one
// with a number (ShowMe2). It edits a copy of the element, and its layout dialog edits
// that copy; only Store writes the element into the editor's page document: a new one
// as "Element" + (N + 1) with "ID" N + 1 and "TotalPageElements" N + 1, an edited one
// under its own key. Closing without storing leaves the page document as it was, and
// the entry points return true only when the element was stored.
//
// A subclass builds its form, then supplies FillForm (called with the element in
// ElementContents; the form is filled with its signals blocked and marks nothing),
// CollectForm (writes the form into ElementContents before storing) and its titles.
// Changes by the user call MarkModified; closing with changes asks the discard
// question, unless the program quits without questions.
#include "contentwindows/FormWindow.h"
#include "htmleditorwindows/WCreateHTMLMailing.h"

#include "widgets/WindowPerOwner.h"

#include <QHash>
#include <functional>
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

protected:
    ElementWindow(WCreateHTMLMailing* editor, const QSize& designSize, const QSize& minimumSize);

    // Adds (id 0) or edits element id of the kind: prepares the copy, fills the form,
    // shows the window modally within the editor and returns Stored().
    bool Run(int type, int id);
    virtual void FillForm() = 0;
    virtual void CollectForm() = 0;
    // The window title when adding or editing.
    virtual QString Title(bool adding) const = 0;
    // After every mark (the window redraws its sign).
    virtual void Modified() {}
    // Whether the form holds what storing needs; the sign and Save follow it.
    virtual bool Complete() const { return true; }

    // Save follows the form's completeness and the sign is drawn again.
    void RefreshSign(QAbstractButton* save, QWidget* sign) const;
    // Draws the sign for the form as it stands and sets Save to match.
    void PaintSign(QPainter& g, QAbstractButton* save) const;
    // Stores the element when the form is complete (the sign may not have been drawn
    // since the last change).
    void StoreIfComplete(QAbstractButton* save);
    // Opens the layout dialog on the copy; a change stored there marks the window modified.
    void AdjustLayout(WHTMLElementLayout* dialog);
    // The link check of the window: a note when the network is down or the form has no
    // link, else the validator opens on the links that gather gives, through the call
    // that names this kind of element.
    using ValidatorShow = bool (WHTMLValidateLinks::*)(QWidget*, const QStringList&);
    void ValidateLinks(const std::function<QStringList()>& gather, ValidatorShow show);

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
    bool m_filling = false;
    bool m_stored = false;
};
