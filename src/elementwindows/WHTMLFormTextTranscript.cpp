/*
 * Edits the plain-text transcript of one web form in a modal window. ShowMe copies the stored text
 * from the form window's ElementContents into the text area, and BBAction1_Action writes it back
 * under the same key. Entries picked from the contextual menu pass through ChooseEntry to Replace,
 * which edits at the text cursor. Two flags, one for unsaved changes and one for a completed save,
 * decide in closeEvent whether the user is asked about discarding.
 */
#include "elementwindows/WHTMLFormTextTranscript.h"
#include "windowing/WindowBuild.h"

#include "contenttools/PlaceholderMenus.h"
#include "contentwindows/WConditionalStatementTool.h"
#include "elementwindows/ElementKit.h"
#include "elementwindows/WHTMLElementForm.h"
#include "htmleditor/PageKeys.h"
#include "htmleditor/PageValues.h"
#include "windowing/EventBinding.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "widgets/WindowPerOwner.h"
#include "widgets/WindowPlacement.h"
#include "widgets/ApplicationQuit.h"

#include <QCloseEvent>
#include <QMenu>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextEdit>

namespace {
constexpr QSize kDesignSize(450, 206);
}

WHTMLFormTextTranscript* WHTMLFormTextTranscript::instance(WHTMLElementForm* formWindow) {
    static WindowPerOwner<WHTMLFormTextTranscript> open;
    return open.Get(formWindow, [formWindow] { return new WHTMLFormTextTranscript(formWindow); });
}

QStringList WHTMLFormTextTranscript::MenuEntries() { return PlaceholderMenus::BodyEntries(); }

WHTMLFormTextTranscript::WHTMLFormTextTranscript(WHTMLElementForm* formWindow)
    : FormWindow(kDesignSize, Qt::WindowFlags()) {
    setObjectName(QStringLiteral("WHTMLFormTextTranscript"));
    MakeSheetOf(this, formWindow);
    SetFormLimits(kDesignSize, kDesignSize);
    setWindowTitle(WindowPlacement::PrefixedTitle(Say1::Notification()));
    WindowBuild::Build(this, Registry(), m_ui, [&] {
        QTextEdit* area = m_ui.TATranscript;
        // Pasted text loses its formatting here, in keeping with the plain text that is stored.
        area->setAcceptRichText(false);
        area->setTabChangesFocus(true);
        QFont courier(QStringLiteral("Courier"));
        // The hint lets Qt pick another monospaced face where Courier is not installed.
        courier.setStyleHint(QFont::Monospace);
        area->document()->setDefaultFont(courier);
        connect(area, &QTextEdit::textChanged, this, [this] {
            if (!m_filling) FlagUnsavedModifications = true;
        });
        EventBinding::OnContextMenu(
            area,
            [](QMenu* menu, int, int) {
                for (const QString& entry : MenuEntries()) {
                    if (entry == PlaceholderMenus::kSeparator) menu->addSeparator();
                    else menu->addAction(entry);
                }
                return true;
            },
            [this](QAction* item) {
                // The action's text is the only link back to the entry, so ChooseEntry has to
                // compare against the same wording that MenuEntries supplied.
                ChooseEntry(item->text());
                return true;
            });
    });
    MyParentWindow = formWindow;
}

bool WHTMLFormTextTranscript::ShowMe(WHTMLElementForm* formWindow, WCreateHTMLMailing* editor) {
    MyParentWindow = formWindow;
    MyHTMLEditorParentWindow = editor;
    // setPlainText emits textChanged. The guard keeps this initial fill from counting as an edit
    // by the user.
    m_filling = true;
    if (formWindow)
        m_ui.TATranscript->setPlainText(
            PageGeneration::TextOf(formWindow->ElementContents.value(PageKey::FormTextTranscript)));
    m_filling = false;
    FlagUnsavedModifications = false;
    MoveFormTo(WindowPlacement::UpperPosition(WindowPlacement::MainScreenSize(), Form()->size()));
    exec();
    return true;
}

void WHTMLFormTextTranscript::Replace(const QString& text) {
    // insertText replaces the selection, or inserts at the caret when nothing is selected. Setting
    // the cursor back leaves the caret behind the new text.
    QTextCursor cursor = m_ui.TATranscript->textCursor();
    cursor.insertText(text);
    m_ui.TATranscript->setTextCursor(cursor);
}

void WHTMLFormTextTranscript::ChooseEntry(const QString& entry) {
    if (entry == SayProject::ConditionalStatementsTool()) {
        const QString block = WConditionalStatementTool::instance()->ShowMe(this);
        // Closed without inserting: the selection stays as it is.
        if (!block.isEmpty()) Replace(block);
        return;
    }
    if (entry == SayProject::ListRemovalModule()) {
        Replace(PlaceholderMenus::RemovalModule(false));
        return;
    }
    // Any entry that is not one of the two special ones is itself the text to insert.
    Replace(entry);
}

void WHTMLFormTextTranscript::BBAction1_Action(BevelButton*) {
    // The QPointer is null once the form window has been destroyed; the text then has nowhere to
    // go and only the closing remains.
    if (MyParentWindow) {
        MyParentWindow->ElementContents.insert(PageKey::FormTextTranscript, m_ui.TATranscript->toPlainText());
        MyParentWindow->MarkModified();
    }
    // Must be set before close(), because closeEvent reads it to skip the discard question.
    FlagRecordSaved = true;
    close();
}

void WHTMLFormTextTranscript::BBAction2_Action(BevelButton*) { close(); }

void WHTMLFormTextTranscript::closeEvent(QCloseEvent* event) {
    // The conditions short-circuit, so the question in DiscardRefused appears only for unsaved
    // edits outside an unattended quit.
    if (!ApplicationQuit::WithoutQuestions() && FlagUnsavedModifications && !FlagRecordSaved && ElementKit::DiscardRefused(this)) {
        event->ignore();
        return;
    }
    FormWindow::closeEvent(event);
}
