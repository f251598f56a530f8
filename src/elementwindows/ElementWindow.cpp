/*
 * Carries one element from the page document through a modal sheet and back. Run takes a copy into
 * ElementContents, fills the form and shows the sheet; saving goes through Store, which collects
 * the form, writes the copy into the page and closes. Every close ends in closeEvent, which weighs
 * the change and saved flags before it lets the window go. Layout changes take a shorter way,
 * straight from the dialog into an edited element, and the link check hands the form's links to a
 * validator without storing anything.
 */
#include "elementwindows/ElementWindow.h"

#include "dialogs/WGenericDialogues.h"
#include "elementwindows/ElementKit.h"
#include "elementwindows/WHTMLElementLayout.h"
#include "htmleditor/PageDocument.h"
#include "htmleditorwindows/WCreateHTMLMailing.h"
#include "htmleditorwindows/WHTMLValidateLinks.h"
#include "settings/Settings.h"
#include "storage/Network.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "widgets/SheetRun.h"
#include "widgets/WindowPlacement.h"

#include "widgets/WindowPerOwner.h"
#include "widgets/ApplicationQuit.h"

#include <QAbstractButton>
#include <QCloseEvent>

ElementWindow::ElementWindow(WCreateHTMLMailing* editor, int kind, const QSize& designSize, const QSize& minimumSize)
    : FormWindow(designSize, Qt::WindowCloseButtonHint), m_kind(kind) {
    // A sheet of its editor: other editors stay usable.
    MakeSheetOf(this, editor);
    SetFormLimits(minimumSize, QSize(32000, 32000));
    MyParentWindow = editor;
}

void ElementWindow::MarkModified() {
    // Filling the form can set off the same change signals as typing; without this guard a freshly
    // opened window would count as changed and ask the discard question.
    if (m_filling) return;
    FlagUnsavedModifications = true;
    Modified();
}

bool ElementWindow::ShowMe1(WCreateHTMLMailing* editor) {
    MyParentWindow = editor;
    return Run(0);
}

bool ElementWindow::ShowMe2(WCreateHTMLMailing* editor, int id) {
    MyParentWindow = editor;
    return Run(id);
}

bool ElementWindow::Run(int id) {
    const bool adding = id <= 0;
    Action = adding ? QStringLiteral("new") : QStringLiteral("edit");
    MyElementID = adding ? 0 : id;
    if (MyParentWindow) {
        const QVariantMap& page = MyParentWindow->PageContents;
        // A new element is numbered after the last one: with 4 elements on the page it is created
        // as number 5. The page itself stays untouched until Store.
        ElementContents = adding ? PageDocument::NewElement(m_kind, PageDocument::TotalElements(page) + 1)
                                 : page.value(PageDocument::ElementKey(id)).toMap();
    } else {
        ElementContents = PageDocument::NewElement(m_kind, 1);
    }
    // Every element window's title carries the program's name, as the editor's other windows do.
    setWindowTitle(WindowPlacement::PrefixedTitle(Title(adding)));
    m_filling = true;
    FillForm();
    m_filling = false;
    FlagUnsavedModifications = false;
    // Called directly because MarkModified was muted during the fill; the subclass can now bring
    // its sign in line with the loaded values.
    Modified();
    MoveFormTo(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), Form()->size()));
    return RunSheet(this, [this] { return m_stored; }, false);
}

void ElementWindow::Store() {
    // Must come first: until now ElementContents lacks the form's input, and the lines below write
    // it to the page as it is.
    CollectForm();
    if (MyParentWindow) {
        QVariantMap& page = MyParentWindow->PageContents;
        if (Action == u"new") PageDocument::AppendElement(page, ElementContents);
        else page.insert(PageDocument::ElementKey(MyElementID), ElementContents);
        m_stored = true;
    }
    // Set before close(), since closeEvent reads it to skip the discard question.
    FlagRecordSaved = true;
    close();
}

void ElementWindow::RefreshSign(QAbstractButton* save, QWidget* sign) const {
    save->setEnabled(Complete());
    sign->update();
}

void ElementWindow::PaintSign(QPainter& g, QAbstractButton* save) const {
    const bool complete = Complete();
    ElementKit::PaintFormSign(g, complete);
    // Painting also sets Save, so the button matches whatever the sign shows. Setting an unchanged
    // state does nothing in Qt, so repeated paints cost little.
    save->setEnabled(complete);
}

// The sign may not have been drawn since the last change: completeness is asked anew.
void ElementWindow::BBSaveRecord_Action(BevelButton* control) {
    if (!Complete()) return;
    // Disabled before storing, so that a second click cannot store the element again.
    control->setEnabled(false);
    Store();
}

void ElementWindow::BBCancel_Action(BevelButton*) { close(); }

void ElementWindow::CSignForm_Paint(Canvas*, QPainter& g) {
    PaintSign(g, m_save);
}

void ElementWindowWithLayout::BBAdjustLayout_Action(BevelButton*) {
    // The snapshot is needed because the dialog writes into ElementContents itself; it shows
    // afterwards whether, and in which keys, the layout changed.
    const QVariantMap before = ElementContents;
    // Only a stored layout changes the copy (and this window may have gone with its editor
    // while the dialog ran).
    if (!LayoutDialog()->ShowMe(ElementContents) || ElementContents == before) return;
    MarkModified();
    // A stored layout is part of the page at once: discarding the window's other changes
    // keeps it. A new element is not in the page yet.
    if (Action != u"edit" || !MyParentWindow) return;
    QVariantMap& page = MyParentWindow->PageContents;
    const QString key = PageDocument::ElementKey(MyElementID);
    // An element no longer on the page is not put back; inserting here would create one holding
    // only the changed layout keys.
    if (!page.contains(key)) return;
    // toMap returns a copy, so the edited map has to be inserted again below. Only keys whose
    // value differs from the snapshot are carried over: if the dialog changes one width from 50 to
    // 80, that key alone is written and the element's other values on the page stay.
    QVariantMap element = page.value(key).toMap();
    for (auto it = ElementContents.cbegin(); it != ElementContents.cend(); ++it)
        if (it.value() != before.value(it.key())) element.insert(it.key(), it.value());
    page.insert(key, element);
    MyParentWindow->FlagUnsavedModifications = true;
}

ElementWindowWithLinks::ElementWindowWithLinks(WCreateHTMLMailing* editor, int kind, const QSize& designSize,
                                               const QSize& minimumSize, ValidatorShow show)
    : ElementWindowWithLayout(editor, kind, designSize, minimumSize), m_show(show) {}

void ElementWindowWithLinks::BBValidateLinks_Action(BevelButton*) {
    // Only the result 1 counts as connected. The network is tested before the links, so a user who
    // is offline sees that note even when the form has no link.
    if (CheckNetworkConnectivity(Settings::Flag(SettingKey::ReliableWANCheck)) != 1) {
        WGenericOneButtonDialogue::instance()->ShowMe(this, SayProject::WindowNotificationDisconnectedFromNetworkHeadline(),
                                                      SayProject::WindowNotificationDisconnectedFromNetworkMessage(),
                                                      Say1::Okay());
        return;
    }
    const QStringList links = GatheredLinks();
    if (links.isEmpty()) {
        WGenericOneButtonDialogue::instance()->ShowMe(this, SayProject::WindowNotificationLinkValidationHeadline(),
                                                      SayProject::WindowNotificationHTMLEditorNoLinksFoundMessage(),
                                                      Say1::Okay());
        return;
    }
    (WHTMLValidateLinks::instance(this)->*m_show)(this, links);
}

void ElementWindow::closeEvent(QCloseEvent* event) {
    // The question stands last in the chain, so it appears only when the program is not quitting
    // silently and there are unsaved changes. Ignoring the event keeps the window open with its
    // input.
    if (!ApplicationQuit::WithoutQuestions() && FlagUnsavedModifications && !FlagRecordSaved &&
        ElementKit::DiscardRefused(this)) {
        event->ignore();
        return;
    }
    FormWindow::closeEvent(event);
}
