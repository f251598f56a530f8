#pragma once
// The form's text transcript window: the text that stands for a web form in the plain-
// text version of the mailing. A sheet of one form window; Proceed writes the text into
// that window's copy of the element ("FormTextTranscript") and marks the form window
// modified, so the text reaches the page only when the form is saved (and a discarded
// form discards it too). Its contextual menu inserts placeholders, a conditional block
// and the plain-text list-removal module.
#include "contentwindows/FormWindow.h"
#include "elementwindows/FormTextTranscriptControls.h"
#include "platform/Localized.h"

#include <QPointer>

class WCreateHTMLMailing;
class WHTMLElementForm;

class WHTMLFormTextTranscript : public FormWindow {
    Q_OBJECT
public:
    // The transcript window of the form window (a new one when it has none open).
    static WHTMLFormTextTranscript* instance(WHTMLElementForm* formWindow);

    // Fills the text from the form window's element and shows the window modally
    // within it; true once it has closed.
    bool ShowMe(WHTMLElementForm* formWindow, WCreateHTMLMailing* editor);

    const FormTextTranscriptControls& ui() const { return m_ui; }
    // The contextual menu's entries ("-" for a separator).
    static QStringList MenuEntries();
    // What choosing an entry inserts (the assistant's empty answer inserts nothing).
    void ChooseEntry(const QString& entry);

    QPointer<WHTMLElementForm> MyParentWindow;
    QPointer<WCreateHTMLMailing> MyHTMLEditorParentWindow;
    bool FlagUnsavedModifications = false;
    bool FlagRecordSaved = false;

    ONDR_SAY_MEMBER(WHTMLFormTextTranscript, SayHeadline, "Set alternative contents used in the plain text version...")

public Q_SLOTS:
    void BBAction1_Action(BevelButton* control);
    void BBAction2_Action(BevelButton* control);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    explicit WHTMLFormTextTranscript(WHTMLElementForm* formWindow);
    void Replace(const QString& text);

    FormTextTranscriptControls m_ui;
    bool m_filling = false;
};
