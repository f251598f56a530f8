#pragma once
// The web form element window: a list of input fields with the editor of one field, the
// form's action, submission method, button captions, alignment, font, size and text
// colour, added to or edited in the page of one HTML editor. Its layout is set in the
// form layout dialog (the block variant of the element layout dialog), the text that
// stands for it in the plain-text version in the transcript window.
//
// The field editor works on one loaded row at a time and writes it back with Update;
// while it holds changes not yet applied, the form cannot be saved (its sign is red),
// so no edit of a field is lost silently. Adding, updating, deleting and moving fields
// are changes of the element like any other.
#include "elementwindows/ElementKit.h"
#include "elementwindows/ElementWindow.h"
#include "elementwindows/HTMLElementFormControls.h"
#include "platform/Localized.h"

class NumberField;

class WHTMLElementForm : public ElementWindowWithLayout {
    Q_OBJECT
public:
    // The form window of the editor (a new one when it has none open).
    static WHTMLElementForm* instance(WCreateHTMLMailing* editor);

    const HTMLElementFormControls& ui() const { return m_ui; }
    NumberField* WidthField() const { return m_width; }
    NumberField* HeightField() const { return m_height; }

    bool FlagFieldUnsavedModifications = false;
    // The record of the row loaded into the field editor (empty when none is loaded).
    QString CurrentField() const { return m_currentField; }
    QColor TextColour() const { return m_textColour.Colour(); }

    // The list's rows: their texts and their records.
    QStringList RowTexts() const;
    QStringList RowRecords() const;
    // The "FormElements" text the list gives (rows never updated are left out).
    QString FormElements() const;
    // A row's text: label (a hidden field: its internal name), " [", type caption, "]".
    static QString RowText(const QString& record);
    // The localized caption of a type word (empty for an unknown one).
    static QString TypeCaption(const QString& type);
    // The element's label: the kind's caption, ": " and the action (cut after 80
    // characters with "...").
    static QString InternalName(const QString& action);

    // Whether the loaded field is complete (what the field sign shows); true with none loaded.
    bool FieldComplete() const;
    // Whether the form can be saved (what the form sign shows).
    bool Complete() const override;

    // The field list's operations, each as its button or key does it (questions included).
    void AddField();
    void UpdateField();
    void ReloadField();
    void DeleteField();
    void MoveField(const QString& direction);
    // Moves a dragged row to the row it was dropped on; false when nothing moved.
    bool DropRow(int from, int to);
    // A click on a row (with the question when the editor holds changes); false when
    // the row was not loaded.
    bool ClickRow(int row);
    int SelectedRow() const;

    ONDR_SAY_MEMBER(WHTMLElementForm, SayTitleAdd, "Add Form")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayLFieldHeight, "Height (lines)")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayBBUpdateField, "Update")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayBBSetTextColour, "Text colour")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayLFieldInternalName, "Internal name")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayLFieldWidth, "Width (chars)")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayLCaptionSubmitButton, "Submit button caption")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayLFormAction, "Form action (URL or mailto-link)")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayLCaptionCancelButton, "Cancel button caption")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayLFormLayout, "Form layout")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayFieldTypeTextField, "Text input field")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayAuto, "Auto")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayBBAdjustLayout, "Open settings...")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayLAdjustLayout, "Element layout")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayFieldTypeMultilineTextField, "Multi-line text input field")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayFieldTypeDropdownList, "Dropdown list")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayFieldTypeCheckbox, "Checkbox")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayFieldTypeRadioButton, "Radio button")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayLFieldValue, "Submitted value (when marked)")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayNewEntry, "New entry")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayLFieldType, "Field type")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayLFieldLabel, "Field label")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayLFieldValueCommaSeparated, "List entries (separated by comma)")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayLFieldValuePreSet, "Pre-filled contents")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayLPixels, "pixels")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayInfoDeleteField, "Delete the selected field from the form.")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayInfoAddField, "Add a new field to the form.")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayInfoMoveFieldDown, "Move field one step down (or drag && drop entries with the mouse).")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayInfoMoveFieldUp, "Move field one step up (or drag && drop entries with the mouse).")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayInfoAdjustLayout, "Adjust layout properties of the element.")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayTitleEdit, "Edit Form")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayLFormSubmissionMethod, "Submission type")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayBBTextTranscript, "Set transcript...")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayInfoTextTranscript, "Edit the replacement text used in the text version of the mail body.")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayFieldTypeMultiselectList, "Multiselect list")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayFieldTypeUpload, "File upload")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayFieldTypeHidden, "Hidden field")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayRBAlignmentCenter, "Center")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayRBAlignmentDefault, "Default (left)")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayRBAlignmentRight, "Right")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayLFieldValueHidden, "Submitted value")
    ONDR_SAY_MEMBER(WHTMLElementForm, SayInfoSubmissionMethod, "Set as required by your form processing script (mailto link requires „POST“ to work properly).")

public Q_SLOTS:
    void BBAddField_Action(BevelButton* control);
    void BBDeleteField_Action(BevelButton* control);
    void BBUpdateField_Action(BevelButton* control);
    void BBResetField_Action(BevelButton* control);
    void BBNavigateFieldsUp_Action(BevelButton* control);
    void BBNavigateFieldsDown_Action(BevelButton* control);
    void BBTextTranscript_Action(BevelButton* control);
    void CSignFormCurrentField_Paint(Canvas* control, QPainter& g);

protected:
    void FillForm() override;
    void CollectForm() override;
    QString Title(bool adding) const override;
    void Modified() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class ElementWindow;
    WHTMLElementLayout* LayoutDialog() override;
    explicit WHTMLElementForm(WCreateHTMLMailing* editor);

    // The field editor: emptied and disabled, or showing a row.
    void ResetForm();
    void SelectedFieldLoad(int row);
    void ApplyType();
    void MarkFieldModified();
    void ControlArrowButtons();
    void SelectionChanged();
    void SetRow(int row, const QString& record, bool isNew);
    void InsertRow(int row, const QString& record, bool isNew);
    bool RowIsNew(int row) const;
    void SelectRow(int row);
    void Restripe();
    // Deletes the selected row after the question; true when it was deleted.
    bool DeleteSelected();
    // Asks the question; true when the user proceeds.
    bool Ask(const QString& headline, const QString& message, const QString& first);
    void UpdateSigns();

    HTMLElementFormControls m_ui;
    NumberField* m_width;
    NumberField* m_height;
    ElementKit::ColourButton m_textColour;
    QString m_currentField;
    bool m_fieldLoaded = false;  // a row is loaded (its record may be empty when damaged)
    bool m_loading = false;  // the editor is being filled by the program
};
