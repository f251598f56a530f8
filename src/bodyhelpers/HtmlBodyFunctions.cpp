/*
 * Puts HTML snippets, a page skeleton, a colour or an imported file into the HTML body of a mail
 * form, and switches that form's format buttons. The four functions with a dialog run it modally,
 * give the focus back to the body, check the answer and only then insert text built by
 * HtmlSnippets. They name the body by its form and look it up after the dialog has closed, so a
 * form that went away meanwhile is simply not found.
 */
#include "bodyhelpers/HtmlBodyFunctions.h"

#include "bodyhelpers/BodyBlocks.h"
#include "bodyhelpers/BodyChoices.h"
#include "bodyhelpers/WHTMLInsertImage.h"
#include "bodyhelpers/WHTMLInsertLink.h"
#include "bodyhelpers/WHTMLInsertList.h"
#include "bodyhelpers/WHTMLInsertTable.h"
#include "contenttools/HtmlFileImport.h"
#include "contenttools/HtmlSnippets.h"
#include "dialogs/WGenericDialogues.h"
#include "settings/FileTypes.h"
#include "storage/LastNativePath.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "values/ValueForms.h"
#include "widgets/ColourPicker.h"
#include "widgets/ControlMaking.h"
#include "widgets/MyTextArea.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextCursor>

namespace {
const QColor kBlack(0, 0, 0);
const QColor kGrey(160, 160, 160);

// In place of the selection, or at the cursor when nothing is selected.
void InsertAt(MyTextArea* area, const QString& text) {
    // textCursor gives a copy: the insertion changes the document, but the area's own cursor
    // follows only through setTextCursor, which leaves it behind the new text.
    QTextCursor cursor = area->textCursor();
    cursor.insertText(text);
    area->setTextCursor(cursor);
}

// Without a live body the text is dropped silently. The functions that run a dialog still return
// true then, as their result tells that a snippet was built, not that it arrived.
void InsertText(MailingForm form, const QString& text) {
    if (MyTextArea* area = BodyBlocks::Target(form)) InsertAt(area, text);
}

// Once a toolbox dialog has closed, the keys go where the user was writing, not to the
// toolbox button that opened it: the user types on behind what was inserted.
void BackToBody(MailingForm form) {
    if (MyTextArea* area = BodyBlocks::Target(form)) area->setFocus(Qt::OtherFocusReason);
}

// The window that holds a form, for the dialogs of the import.
QWidget* HoldingWindow(MailingForm form) {
    if (MyTextArea* area = BodyBlocks::Target(form)) return area->window();
    return QApplication::activeWindow();
}

// Only an empty string counts as missing; "0" or a blank passes.
bool AllFilled(const QStringList& fields) {
    for (const QString& field : fields)
        if (field.isEmpty()) return false;
    return true;
}

// The answer was cancelled or lacks a field: nothing is inserted.
bool Refuse() {
    // The shared result is emptied as well, so that neither "Cancel" nor an incomplete answer
    // stays behind in it.
    HTMLInsertResult().clear();
    return false;
}
}  // namespace

void SwitchMailBodyFormatButtons(MailingForm form, bool html) {
    const BodyBlock* block = BodyBlocks::Block(form);
    if (!block) return;
    // With a disabled gate the switch to HTML stops before touching anything, so labels and
    // buttons keep their state. Switching to text ignores the gate, and a null gate holds nothing
    // back.
    if (html && block->gate && !block->gate->isEnabled()) return;
    const QColor colour = html ? kBlack : kGrey;
    if (block->layoutLabel) ControlMaking::SetTextColour(block->layoutLabel, colour);
    if (block->insertLabel) ControlMaking::SetTextColour(block->insertLabel, colour);
    for (const QPointer<QWidget>& button : block->buttons)
        if (button) button->setEnabled(html);
}

bool InsertHTMLImage(QWidget* parent, MailingForm form) {
    const std::optional<HtmlSnippets::ImageFields> f = WHTMLInsertImage::instance()->ShowModalWithin(parent);
    // Done before the answer is checked, so that a cancelled dialog returns the focus too.
    BackToBody(form);
    // The starting values 10, 10 and 0 all count as filled, and the dialog has replaced an empty
    // alternative text with "..." by now; an emptied height, for one, is refused.
    if (!f || !AllFilled({f->address, f->height, f->width, f->border, f->altText})) return Refuse();
    InsertText(form, HtmlSnippets::Image(*f));
    return true;
}

bool InsertHTMLLink(QWidget* parent, MailingForm form) {
    const std::optional<HtmlSnippets::LinkFields> f = WHTMLInsertLink::instance()->ShowModalWithin(parent);
    BackToBody(form);
    if (!f || !AllFilled({f->address, f->text, f->target, f->title})) return Refuse();
    InsertText(form, HtmlSnippets::Link(*f));
    return true;
}

bool InsertHTMLTable(QWidget* parent, MailingForm form) {
    const std::optional<HtmlSnippets::TableFields> f = WHTMLInsertTable::instance()->ShowModalWithin(parent);
    BackToBody(form);
    if (!f || !AllFilled({f->rows, f->columns, f->border, f->cellSpacing, f->cellPadding})) return Refuse();
    InsertText(form, HtmlSnippets::Table(*f));
    return true;
}

bool InsertHTMLList(QWidget* parent, MailingForm form) {
    const std::optional<ListFields> f = WHTMLInsertList::instance()->ShowModalWithin(parent);
    BackToBody(form);
    // One item is enough; the ordered flag needs no check, since either value gives a list.
    if (!f || f->items.isEmpty()) return Refuse();
    InsertText(form, HtmlSnippets::List(f->ordered, f->items));
    return true;
}

bool InsertHTMLStructure(MailingForm form) {
    MyTextArea* area = BodyBlocks::Target(form);
    if (!area) return false;
    const std::optional<QString> page = HtmlSnippets::WithSkeleton(area->toPlainText());
    if (!page) return false;
    // One edit, so that a single undo takes the skeleton back.
    QTextCursor cursor(area->document());
    // The page already contains the old text, so the whole document is selected and replaced;
    // inserting at a plain cursor would leave that text in twice.
    cursor.select(QTextCursor::Document);
    cursor.insertText(*page);
    return true;
}

bool InsertHTMLColour(MailingForm form) {
    // The picker opens on black, not on a colour the selection may name.
    const QColor colour = ColourPicker::Choose(HoldingWindow(form), QColor(0, 0, 0));
    BackToBody(form);
    // An invalid colour stands for no choice: the selection in the body stays as it was.
    if (!colour.isValid()) return false;
    // Red 255, green 0 and blue 0 give "#FF0000", which replaces the selection.
    InsertText(form, HtmlSnippets::ColourNotation(colour.red(), colour.green(), colour.blue()));
    return true;
}

void ImportHTMLFile(MailingForm form) {
    QWidget* holder = HoldingWindow(form);
    const QString chosen = BodyChoices::ChooseHtmlFile(holder, GetLastNativePath(), FileTypes::HTMLFilter());
    if (chosen.isEmpty() || !QFileInfo::exists(chosen)) return;
    // Remembered before the file is read, so the path of a file that proves unreadable is kept as
    // well.
    SetLastNativePath(chosen);
    // Looked up only after the chooser has closed, as the form may have gone while it was open;
    // the import then ends without a message.
    MyTextArea* area = BodyBlocks::Target(form);
    if (!area) return;
    const std::optional<QString> text = HtmlFileImport::Read(chosen);
    if (!text) {
        WGenericOneButtonDialogue::instance()->ShowMe(holder, SayProject::ButtonFormatImportHTMLFile(),
                                                      SayProject::FileNotReadableMessage(), Say1::Okay());
        return;
    }
    // An empty body has nothing to lose, so no question is asked. setPlainText also resets the
    // undo history, which is why the replacement further down edits through a cursor instead.
    if (area->toPlainText().isEmpty()) {
        area->setPlainText(*text);
        return;
    }
    // The answers follow the order of the captions: First replaces, Second appends, and Third
    // matches neither branch, which leaves the body unchanged.
    const QuestionButton answer = WGenericThreeButtonDialogue::Choose(
        holder, SayProject::WindowConfirmReplaceHTMLFileHeadline(), SayProject::WindowConfirmReplaceHTMLFileMessage(),
        Say1::Replace(), Say1::Append(), Say1::Cancel(), QuestionButton::Third);
    if (answer == QuestionButton::First) {
        QTextCursor cursor(area->document());
        cursor.select(QTextCursor::Document);
        cursor.insertText(*text);
    } else if (answer == QuestionButton::Second) {
        QTextCursor cursor(area->document());
        // InsertAt writes over the area's selection, so the cursor is first moved to the end,
        // which also drops the selection. With "a" in the body and "b" in the file the result is
        // "a", a line end, "b".
        cursor.movePosition(QTextCursor::End);
        area->setTextCursor(cursor);
        InsertAt(area, ValueForms::LineEnd() + *text);
    }
}
