/*
 * Edits a form element: its general settings and a list of input fields, of which one at a time is
 * loaded into a field editor. Each list row carries its field as a record string; selecting a row
 * by mouse or keys loads that record, typing raises FlagFieldUnsavedModifications, and UpdateField
 * writes the result back into the row. CollectForm then joins the rows' records, so edits still
 * waiting in the field editor are not part of it. m_loading and m_fieldLoaded tell changes made by
 * the program from those of the user. Steps that would drop waiting edits ask first, and
 * UpdateSigns has to run after a change of these states to keep buttons and signs right.
 */
#include "elementwindows/WHTMLElementForm.h"
#include "windowing/WindowBuild.h"

#include "dialogs/WGenericDialogues.h"
#include "elementwindows/FormFields.h"
#include "elementwindows/NumberField.h"
#include "elementwindows/WHTMLElementLayout.h"
#include "elementwindows/WHTMLFormTextTranscript.h"
#include "htmleditor/PageDocument.h"
#include "htmleditor/PageKeys.h"
#include "htmleditor/PageValues.h"
#include "texts/Say1.h"
#include "texts/SayProject.h"
#include "widgets/RowDragFilter.h"
#include "widgets/ShownTexts.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace {
constexpr QSize kDesignSize(750, 503);
// The record under this role is what gets saved and reloaded; the row's visible text is only
// derived from it by SetRow.
constexpr int kRecordRole = Qt::UserRole;
// True for a row that was added but has not yet been applied through UpdateField. Such rows block
// completeness and are left out of FormElements.
constexpr int kNewRole = Qt::UserRole + 1;
using PageGeneration::TextOf;

// The disabled colour is set as well, so a label looks the same whether or not it, or a parent, is
// disabled.
void SetGrey(QWidget* label, bool grey) {
    QPalette palette = label->palette();
    const QColor colour = grey ? QColor(160, 160, 160) : QColor(0, 0, 0);
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, colour);
    label->setPalette(palette);
}

// The sizes of a field: from 1 with no upper bound; below 1 (and emptied) "Auto".
NumberRule SizeRule() { return {1, 0, 1, {}, true, WHTMLElementForm::SayAuto()}; }
}  // namespace

WHTMLElementForm* WHTMLElementForm::instance(WCreateHTMLMailing* editor) { return For<WHTMLElementForm>(editor); }

QString WHTMLElementForm::TypeCaption(const QString& type) {
    using Say = QString (*)(const QString&);
    // The position ties each caption to the type word at the same index in FormFields::TypeWords.
    // A word added there needs its caption added here at the same place, or the lookup below gives
    // the wrong caption or runs past the end.
    static const Say captions[] = {&SayFieldTypeTextField,       &SayFieldTypeMultilineTextField, &SayFieldTypeDropdownList,
                                   &SayFieldTypeMultiselectList, &SayFieldTypeCheckbox,           &SayFieldTypeRadioButton,
                                   &SayFieldTypeUpload,          &SayFieldTypeHidden};
    const int index = int(FormFields::TypeWords().indexOf(type));
    return index < 0 ? QString() : captions[index](QString());
}

// A hidden field is listed by its name, because its label input is switched off in ApplyType. A
// text field labelled "City" shows as "City [", its type caption and "]"; an unknown type leaves
// the brackets empty.
QString WHTMLElementForm::RowText(const QString& record) {
    const FormField field = FormField::FromRecord(record);
    return (field.type == u"hidden" ? field.name : field.label) + QStringLiteral(" [") + TypeCaption(field.type) +
           QLatin1Char(']');
}

QString WHTMLElementForm::InternalName(const QString& action) {
    return PageDocument::KindCaption(PageDocument::Form) + QStringLiteral(": ") + PageDocument::LabelExcerpt(action, false);
}

WHTMLElementForm::WHTMLElementForm(WCreateHTMLMailing* editor)
    : ElementWindowWithLayout(editor, PageDocument::Form, kDesignSize, kDesignSize) {
    setObjectName(QStringLiteral("WHTMLElementForm"));
    setWindowTitle(SayTitleAdd());
    WindowBuild::Build(this, Registry(), m_ui, [&] {
        KeepSaveButton(m_ui.BBSaveRecord);
        Listbox* list = m_ui.LBFields;
        list->horizontalHeader()->hide();
        // The dragged row is taken to be the selected one; the filter supplies only the target.
        RowDragFilter::Install(list, [this](int to) { DropRow(SelectedRow(), to); });
        // Two filters are needed: key events arrive at the list itself, mouse presses at its
        // viewport. eventFilter tells them apart by the watched object.
        list->installEventFilter(this);
        list->viewport()->installEventFilter(this);
        connect(list, &QTableWidget::itemSelectionChanged, this, &WHTMLElementForm::SelectionChanged);

        // The type word travels as item data, so the code can compare types without depending on
        // the translated caption.
        for (const QString& type : FormFields::TypeWords()) m_ui.PMFieldType->addItem(TypeCaption(type), type);
        m_ui.PMFieldType->setCurrentIndex(-1);
        connect(m_ui.PMFieldType, &QComboBox::currentIndexChanged, this, [this](int index) {
            // Index -1 comes from ResetForm or from a record with an unknown type. Neither is a
            // choice of the user, so nothing is switched or marked.
            if (index < 0) return;
            ApplyType();
            MarkFieldModified();
        });
        m_ui.TFFieldWidth->setText(SayAuto());
        m_ui.TFFieldHeight->setText(SayAuto());
        m_width = new NumberField(m_ui.TFFieldWidth, m_ui.BBFieldWidthPlus, m_ui.BBFieldWidthMinus, SizeRule(),
                                  [this] { MarkFieldModified(); });
        m_height = new NumberField(m_ui.TFFieldHeight, m_ui.BBFieldHeightPlus, m_ui.BBFieldHeightMinus, SizeRule(),
                                   [this] { MarkFieldModified(); });
        // textChanged also fires when the program fills or clears these inputs. MarkFieldModified
        // therefore has to check m_loading, which ResetForm and SelectedFieldLoad hold true
        // meanwhile.
        for (TextField* field : {m_ui.TFFieldLabel, m_ui.TFFieldInternalName, m_ui.TFFieldValue})
            connect(field, &QLineEdit::textChanged, this, [this] { MarkFieldModified(); });
        for (TextField* field : {m_ui.TFFormAction, m_ui.TFCaptionSubmitButton, m_ui.TFCaptionCancelButton})
            connect(field, &QLineEdit::textChanged, this, [this] { MarkModified(); });

        ElementKit::RadioGroup(this, {m_ui.RBAlignmentDefault, m_ui.RBAlignmentCenter, m_ui.RBAlignmentRight},
                               [this] { MarkModified(); });
        m_ui.PMFont->addItems(ElementKit::FontEntries());
        m_ui.PMFont->setCurrentIndex(qMax(0, m_ui.PMFont->findText(QStringLiteral("Helvetica"))));
        m_ui.PMFontSize->addItems(ElementKit::SizeEntries());
        m_ui.PMFontSize->setCurrentIndex(m_ui.PMFontSize->findText(QStringLiteral("12")));
        for (PopupMenu* menu : {m_ui.PMFont, m_ui.PMFontSize})
            connect(menu, &QComboBox::activated, this, [this] { MarkModified(); });
        m_ui.PMFormSubmissionMethod->addItem(QStringLiteral("GET"), QStringLiteral("GET"));
        m_ui.PMFormSubmissionMethod->addItem(QStringLiteral("POST"), QStringLiteral("POST"));
        m_ui.PMFormSubmissionMethod->setCurrentIndex(1);
        connect(m_ui.PMFormSubmissionMethod, &QComboBox::currentIndexChanged, this, [this] { MarkModified(); });
        m_textColour.Attach(m_ui.BBSetTextColour, m_ui.CTextColourPreview, [this] { MarkModified(); });

        const auto hint = [](QString (*say)(const QString&)) {
            // Keeps the function pointer by value, so the hint can fetch its wording later, after
            // this constructor has ended.
            return [say] { return LabelCaption(say(QString())); };
        };
        ElementKit::AddHoverHint(m_ui.BBAddField, m_ui.LStatus, hint(&SayInfoAddField));
        ElementKit::AddHoverHint(m_ui.BBDeleteField, m_ui.LStatus, hint(&SayInfoDeleteField));
        ElementKit::AddHoverHint(m_ui.BBNavigateFieldsUp, m_ui.LStatus, hint(&SayInfoMoveFieldUp));
        ElementKit::AddHoverHint(m_ui.BBNavigateFieldsDown, m_ui.LStatus, hint(&SayInfoMoveFieldDown));
        ElementKit::AddHoverHint(m_ui.BBAdjustLayout, m_ui.LStatus, hint(&SayInfoAdjustLayout));
        ElementKit::AddHoverHint(m_ui.BBTextTranscript, m_ui.LStatus, hint(&SayInfoTextTranscript));
        ElementKit::AddHoverHint(m_ui.PMFormSubmissionMethod, m_ui.LStatus, hint(&SayInfoSubmissionMethod));
    });
}

QString WHTMLElementForm::Title(bool adding) const { return adding ? SayTitleAdd() : SayTitleEdit(); }

// --- filling and collecting ---------------------------------------------------------------

void WHTMLElementForm::FillForm() {
    const QVariantMap& e = ElementContents;
    const auto text = [&](PageKey::Key key) { return TextOf(e.value(key)); };
    {
        // Keeps SelectionChanged from running while the rows are rebuilt. ResetForm and
        // ControlArrowButtons at the end of the method set the buttons for the finished list.
        const QSignalBlocker blocker(m_ui.LBFields);
        m_ui.LBFields->setRowCount(0);
        for (const QString& record : FormFields::Records(text(PageKey::FormElements)))
            InsertRow(m_ui.LBFields->rowCount(), record, false);
        m_ui.LBFields->clearSelection();
    }
    const QString alignment = text(PageKey::ElementTextAlignment);
    // Any value other than "center" or "right", an empty one included, falls back to the default
    // button, which CollectForm writes as "left".
    RadioButton* selected = m_ui.RBAlignmentDefault;
    if (alignment.compare(u"center", Qt::CaseInsensitive) == 0) selected = m_ui.RBAlignmentCenter;
    else if (alignment.compare(u"right", Qt::CaseInsensitive) == 0) selected = m_ui.RBAlignmentRight;
    selected->setChecked(true);
    // A new form takes Helvetica when offered, else the first font; a stored font or
    // size the menu lacks is added, never replaced.
    const QString font = Action == u"new" ? QString() : text(PageKey::ElementTextFontType);
    if (!font.isEmpty()) ElementKit::SelectOrAdd(m_ui.PMFont, font);
    const QString size = text(PageKey::ElementTextFontSize);
    ElementKit::SelectOrAdd(m_ui.PMFontSize, size.isEmpty() ? QStringLiteral("12") : size);
    m_textColour.SetColour(ElementKit::ColourFromText(text(PageKey::ElementTextColour)));
    m_ui.TFFormAction->setText(text(PageKey::FormAction));
    // MatchFixedString ignores case, so a stored "post" finds index 1. An empty or unknown method
    // gives -1 and becomes index 1, POST.
    const int method = m_ui.PMFormSubmissionMethod->findText(text(PageKey::FormSubmissionMethod), Qt::MatchFixedString);
    m_ui.PMFormSubmissionMethod->setCurrentIndex(method < 0 ? 1 : method);
    m_ui.TFCaptionSubmitButton->setText(text(PageKey::FormSubmitButtonCaption));
    m_ui.TFCaptionCancelButton->setText(text(PageKey::FormResetButtonCaption));
    // Runs after the rows are in place, so the window opens with no field loaded, no waiting field
    // edits and an empty selection.
    ResetForm();
    ControlArrowButtons();
}

// Takes the fields from the list rows and not from the field editor. Complete refuses while field
// edits are waiting, which keeps them from being silently left out.
void WHTMLElementForm::CollectForm() {
    const QString action = m_ui.TFFormAction->text();
    ElementContents.insert(PageKey::InternalName, InternalName(action));
    ElementContents.insert(PageKey::FormAction, action);
    ElementContents.insert(PageKey::FormSubmissionMethod, m_ui.PMFormSubmissionMethod->currentData().toString());
    ElementContents.insert(PageKey::FormSubmitButtonCaption, m_ui.TFCaptionSubmitButton->text());
    ElementContents.insert(PageKey::FormResetButtonCaption, m_ui.TFCaptionCancelButton->text());
    ElementContents.insert(PageKey::FormElements, FormElements());
    ElementContents.insert(PageKey::ElementTextAlignment, m_ui.RBAlignmentCenter->isChecked()  ? QStringLiteral("center")
                                                                   : m_ui.RBAlignmentRight->isChecked() ? QStringLiteral("right")
                                                                                                        : QStringLiteral("left"));
    ElementContents.insert(PageKey::ElementTextFontType, m_ui.PMFont->currentText());
    ElementContents.insert(PageKey::ElementTextFontSize, m_ui.PMFontSize->currentText());
    ElementContents.insert(PageKey::ElementTextColour, ElementKit::ColourText(m_textColour.Colour()));
}

// Rows not yet applied are skipped: with a first field, a new row and a second field, only the two
// fields are joined, in list order.
QString WHTMLElementForm::FormElements() const {
    QStringList records;
    for (int row = 0; row < m_ui.LBFields->rowCount(); ++row)
        if (!RowIsNew(row)) records << m_ui.LBFields->item(row, 0)->data(kRecordRole).toString();
    return FormFields::Join(records);
}

QStringList WHTMLElementForm::RowTexts() const {
    QStringList texts;
    for (int row = 0; row < m_ui.LBFields->rowCount(); ++row) texts << m_ui.LBFields->item(row, 0)->text();
    return texts;
}

// Unlike FormElements, this includes the records of new rows, so the positions match the list's
// rows.
QStringList WHTMLElementForm::RowRecords() const {
    QStringList records;
    for (int row = 0; row < m_ui.LBFields->rowCount(); ++row)
        records << m_ui.LBFields->item(row, 0)->data(kRecordRole).toString();
    return records;
}

// --- rows -----------------------------------------------------------------------------------

void WHTMLElementForm::SetRow(int row, const QString& record, bool isNew) {
    // The row must already have its item. Text, record and new mark are set together so that they
    // cannot disagree.
    QTableWidgetItem* item = m_ui.LBFields->item(row, 0);
    item->setText(isNew ? SayNewEntry() : RowText(record));
    item->setData(kRecordRole, record);
    item->setData(kNewRole, isNew);
}

// The item has to be in the table before SetRow, which looks it up there; the table owns it from
// then on. Rows below the new one shift by one, so the stripes are redone.
void WHTMLElementForm::InsertRow(int row, const QString& record, bool isNew) {
    Listbox* list = m_ui.LBFields;
    list->insertRow(row);
    auto* item = new QTableWidgetItem;
    // Without the editable flag a row's text cannot be changed in place, which would leave it at
    // odds with its record.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
    list->setItem(row, 0, item);
    SetRow(row, record, isNew);
    Restripe();
}

bool WHTMLElementForm::RowIsNew(int row) const {
    const QTableWidgetItem* item = m_ui.LBFields->item(row, 0);
    return item && item->data(kNewRole).toBool();
}

// Even rows light grey, odd rows white.
void WHTMLElementForm::Restripe() {
    for (int row = 0; row < m_ui.LBFields->rowCount(); ++row)
        if (QTableWidgetItem* item = m_ui.LBFields->item(row, 0))
            item->setBackground(row % 2 == 0 ? QColor(244, 244, 244) : QColor(255, 255, 255));
}

// Returns -1 when nothing is selected; callers rely on that value to stop or to disable buttons.
int WHTMLElementForm::SelectedRow() const {
    const QList<QTableWidgetItem*> selected = m_ui.LBFields->selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->row();
}

// A row out of range, such as -1, clears the selection. Otherwise the current cell is moved too,
// so the arrow keys go on from the selected row.
void WHTMLElementForm::SelectRow(int row) {
    Listbox* list = m_ui.LBFields;
    if (row < 0 || row >= list->rowCount()) {
        list->clearSelection();
        return;
    }
    list->setCurrentCell(row, 0);
    list->selectRow(row);
}

// Only adjusts the buttons and does not load the field. Code that changes the list with its
// signals blocked calls this by hand afterwards.
void WHTMLElementForm::SelectionChanged() {
    m_ui.BBDeleteField->setEnabled(SelectedRow() >= 0);
    ControlArrowButtons();
}

void WHTMLElementForm::ControlArrowButtons() {
    const int row = SelectedRow();
    // In a list of three, row 0 can only go down, row 2 only up, and row 1 both ways. Without a
    // selection row is -1 and both buttons are off.
    m_ui.BBNavigateFieldsUp->setEnabled(row > 0);
    m_ui.BBNavigateFieldsDown->setEnabled(row >= 0 && row + 1 < m_ui.LBFields->rowCount());
}

// --- the field editor -----------------------------------------------------------------------

void WHTMLElementForm::ResetForm() {
    // Empties and disables the field editor without asking, so callers have to settle waiting
    // edits first. The flag keeps the clearing below from being taken for input.
    m_loading = true;
    m_ui.BBAddField->setEnabled(true);
    m_ui.BBDeleteField->setEnabled(false);
    // Callers that still need the selected row must read it before this point or select it again
    // afterwards, as UpdateField and ClickRow do.
    m_ui.LBFields->clearSelection();
    SetGrey(m_ui.LFieldType, true);
    m_ui.PMFieldType->setCurrentIndex(-1);
    m_ui.PMFieldType->setEnabled(false);
    for (auto [label, field] : {std::pair{m_ui.LFieldLabel, m_ui.TFFieldLabel},
                                std::pair{m_ui.LFieldInternalName, m_ui.TFFieldInternalName},
                                std::pair{m_ui.LFieldValue, m_ui.TFFieldValue}}) {
        SetGrey(label, true);
        field->clear();
        field->setEnabled(false);
    }
    m_ui.LFieldValue->setText(SayLFieldValue());
    SetGrey(m_ui.LFieldWidth, true);
    SetGrey(m_ui.LFieldHeight, true);
    m_width->SetValue(NumberRule::AutoWord());
    m_height->SetValue(NumberRule::AutoWord());
    m_width->SetEnabled(false);
    m_height->SetEnabled(false);
    m_loading = false;
    // With the edits and the loaded record forgotten, MarkFieldModified ignores changes until
    // another field is loaded.
    FlagFieldUnsavedModifications = false;
    m_currentField.clear();
    m_fieldLoaded = false;
    UpdateSigns();
}

// Loads the row's record without asking and without touching the selection. Callers settle waiting
// edits and see to the selection themselves.
void WHTMLElementForm::SelectedFieldLoad(int row) {
    const QTableWidgetItem* item = m_ui.LBFields->item(row, 0);
    if (!item) return;
    const QString record = item->data(kRecordRole).toString();
    const FormField field = FormField::FromRecord(record);
    m_loading = true;
    m_ui.BBAddField->setEnabled(true);
    for (QWidget* label : {m_ui.LFieldType, m_ui.LFieldLabel, m_ui.LFieldInternalName, m_ui.LFieldValue,
                           m_ui.LFieldWidth, m_ui.LFieldHeight})
        SetGrey(label, false);
    // Everything is enabled first and ApplyType then switches off what the type does not use. With
    // an unknown type it switches nothing, and all inputs stay usable.
    for (QWidget* control : {static_cast<QWidget*>(m_ui.PMFieldType), static_cast<QWidget*>(m_ui.TFFieldLabel),
                             static_cast<QWidget*>(m_ui.TFFieldInternalName), static_cast<QWidget*>(m_ui.TFFieldValue)})
        control->setEnabled(true);
    m_width->SetEnabled(true);
    m_height->SetEnabled(true);
    m_ui.LFieldValue->setText(SayLFieldValue());
    // A field without a (known) type shows none until the user chooses one.
    m_ui.PMFieldType->setCurrentIndex(int(FormFields::TypeWords().indexOf(field.type)));
    // Called directly because setCurrentIndex emits nothing when the index stays the same, as when
    // one text field is loaded after another. The inputs would otherwise keep the full enabling
    // from above.
    ApplyType();
    m_ui.TFFieldLabel->setText(field.label);
    m_ui.TFFieldInternalName->setText(field.name);
    m_ui.TFFieldValue->setText(field.value);
    // An empty size in the record stands for automatic, so the number field is given its word for
    // that.
    m_width->SetValue(field.width.isEmpty() ? NumberRule::AutoWord() : field.width);
    m_height->SetValue(field.height.isEmpty() ? NumberRule::AutoWord() : field.height);
    // Kept as the starting point for UpdateField; the row's own record stays untouched until then,
    // which lets ReloadField go back to it.
    m_currentField = record;
    m_fieldLoaded = true;
    m_loading = false;
    FlagFieldUnsavedModifications = false;
    UpdateSigns();
}

// Which inputs the chosen type uses; a disabled input keeps its text.
void WHTMLElementForm::ApplyType() {
    // Without a chosen type the data is empty, no table row matches and the inputs stay as they
    // are.
    const QString type = m_ui.PMFieldType->currentData().toString();
    struct Row {
        const char* type;
        bool label, value;
        QString (*caption)(const QString&);
        bool width, height;
    };
    // One row per type: label used, value used, caption of the value, width used, height used. A
    // "textarea" enables all four inputs, "upload" only the label, and "hidden" only the value.
    // The internal name is not in the table since no type switches it off.
    static const Row rows[] = {
        {"textfield", true, true, &SayLFieldValuePreSet, true, false},
        {"textarea", true, true, &SayLFieldValuePreSet, true, true},
        {"dropdown", true, true, &SayLFieldValueCommaSeparated, false, false},
        {"multiselectlist", true, true, &SayLFieldValueCommaSeparated, false, true},
        {"checkbox", true, true, &SayLFieldValue, false, false},
        {"radiobutton", true, true, &SayLFieldValue, false, false},
        {"upload", true, false, &SayLFieldValue, false, false},
        {"hidden", false, true, &SayLFieldValueHidden, false, false},
    };
    for (const Row& row : rows) {
        if (type != QLatin1String(row.type)) continue;
        SetGrey(m_ui.LFieldLabel, !row.label);
        m_ui.TFFieldLabel->setEnabled(row.label);
        SetGrey(m_ui.LFieldValue, !row.value);
        m_ui.TFFieldValue->setEnabled(row.value);
        m_ui.LFieldValue->setText(row.caption(QString()));
        SetGrey(m_ui.LFieldWidth, !row.width);
        m_width->SetEnabled(row.width);
        SetGrey(m_ui.LFieldHeight, !row.height);
        m_height->SetEnabled(row.height);
        return;
    }
}

void WHTMLElementForm::MarkFieldModified() {
    // Changes made while a field is being loaded or the window is being filled come from the
    // program and must not count as field edits.
    if (m_loading || Filling()) return;
    // With no field loaded there is nothing to apply.
    if (!m_fieldLoaded) return;
    FlagFieldUnsavedModifications = true;
    UpdateSigns();
}

// With no field loaded there is nothing to miss, so the answer is true. Otherwise a type is
// required, and name and label only while their inputs are enabled, so a hidden field passes
// without a label.
bool WHTMLElementForm::FieldComplete() const {
    if (!m_fieldLoaded) return true;
    if (m_ui.PMFieldType->currentIndex() < 0) return false;
    if (m_ui.TFFieldInternalName->isEnabled() && m_ui.TFFieldInternalName->text().isEmpty()) return false;
    if (m_ui.TFFieldLabel->isEnabled() && m_ui.TFFieldLabel->text().isEmpty()) return false;
    if (FormFields::NeedsValue(m_ui.PMFieldType->currentData().toString()) && m_ui.TFFieldValue->text().isEmpty())
        return false;
    return true;
}

// Asks for at least one field, a form action, no waiting field edits and no new row. One row that
// was added but not applied is enough to keep the save button off.
bool WHTMLElementForm::Complete() const {
    Listbox* list = m_ui.LBFields;
    if (list->rowCount() == 0) return false;
    if (m_ui.TFFormAction->text().isEmpty()) return false;
    // A field edit not yet applied would be lost by saving.
    if (FlagFieldUnsavedModifications) return false;
    for (int row = 0; row < list->rowCount(); ++row)
        if (RowIsNew(row)) return false;
    return true;
}

void WHTMLElementForm::UpdateSigns() {
    // Discarding is possible as soon as there are edits, applying only once they also form a
    // complete field.
    m_ui.BBResetField->setEnabled(FlagFieldUnsavedModifications);
    m_ui.BBUpdateField->setEnabled(FlagFieldUnsavedModifications && FieldComplete());
    m_ui.BBSaveRecord->setEnabled(Complete());
    m_ui.CSignFormCurrentField->update();
    m_ui.CSignForm->update();
}

void WHTMLElementForm::Modified() { UpdateSigns(); }

void WHTMLElementForm::CSignFormCurrentField_Paint(Canvas*, QPainter& g) {
    const bool complete = FieldComplete();
    ElementKit::PaintFormSign(g, complete);
    // The same condition as in UpdateSigns, so painting and button agree whichever of the two runs
    // last.
    m_ui.BBUpdateField->setEnabled(complete && FlagFieldUnsavedModifications);
}

// --- the list's operations -------------------------------------------------------------------

bool WHTMLElementForm::Ask(const QString& headline, const QString& message, const QString& first) {
    return WGenericTwoButtonDialogue::Confirm(this, headline, message, first, Say1::Cancel());
}

void WHTMLElementForm::AddField() {
    if (FlagFieldUnsavedModifications &&
        !Ask(SayProject::WindowAddFieldHeadline(), SayProject::WindowLoadRecordMessage(), SayProject::ButtonConfirmProceed()))
        return;
    // Waiting edits are dropped from here on. The new row is added but neither selected nor
    // loaded; it has to be clicked to be filled in.
    ResetForm();
    {
        const QSignalBlocker blocker(m_ui.LBFields);
        InsertRow(m_ui.LBFields->rowCount(), FormField::NewRecord(), true);
    }
    SelectionChanged();
    MarkModified();
    UpdateSigns();
}

void WHTMLElementForm::UpdateField() {
    const int row = SelectedRow();
    // Needs a selected row as the target, a loaded field and complete input; otherwise nothing
    // changes.
    if (row < 0 || !m_fieldLoaded || !FieldComplete()) return;
    // Starts from the loaded record and replaces the six values that the editor shows.
    FormField field = FormField::FromRecord(m_currentField);
    // A line feed or vertical tab in a text would break the record apart.
    field.label = FormFields::WithoutControls(m_ui.TFFieldLabel->text());
    field.name = FormFields::WithoutControls(m_ui.TFFieldInternalName->text());
    field.type = m_ui.PMFieldType->currentData().toString();
    field.value = FormFields::WithoutControls(m_ui.TFFieldValue->text());
    // Commas are taken out of both sizes, so "1,200" is stored as "1200".
    field.width = FormFields::WithoutControls(m_width->Value()).remove(u',');
    field.height = FormFields::WithoutControls(m_height->Value()).remove(u',');
    // Writes the row before ResetForm clears the selection. Passing false lifts the new mark, so
    // the row now counts as a field to be saved.
    SetRow(row, field.Record(), false);
    ResetForm();
    MarkModified();
}

void WHTMLElementForm::ReloadField() {
    if (!Ask(SayProject::WindowDiscardInputHeadline(), SayProject::WindowDiscardInputMessage(),
             SayProject::ButtonConfirmProceed()))
        return;
    // The record travels with its row in DropRow, so the reload finds the right field even if the
    // row was moved while being edited.
    const int row = SelectedRow();
    if (row >= 0) SelectedFieldLoad(row);
    else ResetForm();
}

bool WHTMLElementForm::DeleteSelected() {
    const int row = SelectedRow();
    if (row < 0) return false;
    if (!Ask(SayProject::WindowDeleteFieldHeadline(), SayProject::WindowDeleteFieldMessage(), Say1::Delete())) return false;
    {
        // Removing the selected row changes the selection. The blocker holds back SelectionChanged
        // until the next row is loaded and selected.
        const QSignalBlocker blocker(m_ui.LBFields);
        m_ui.LBFields->removeRow(row);
        Restripe();
    }
    const int left = m_ui.LBFields->rowCount();
    if (left == 0) {
        ResetForm();
    } else {
        // The row that moved up takes the place of the deleted one. After deleting row 0 of three,
        // row 0 is loaded; after deleting row 2, two remain and qMin(2, 1) gives row 1.
        const int next = qMin(row, left - 1);
        SelectedFieldLoad(next);
        SelectRow(next);
    }
    SelectionChanged();
    MarkModified();
    return true;
}

void WHTMLElementForm::DeleteField() { DeleteSelected(); }

void WHTMLElementForm::MoveField(const QString& direction) {
    const int row = SelectedRow();
    // Stays -1 at the ends of the list, without a selection or for another direction word, and
    // then nothing moves.
    int target = -1;
    if (direction == u"up" && row > 0) target = row - 1;
    else if (direction == u"down" && row >= 0 && row + 1 < m_ui.LBFields->rowCount()) target = row + 1;
    if (target >= 0) DropRow(row, target);
    ControlArrowButtons();
}

bool WHTMLElementForm::DropRow(int from, int to) {
    Listbox* list = m_ui.LBFields;
    const int count = list->rowCount();
    if (from < 0 || from >= count) return false;
    // The target is the position after the removal. Moving row 0 of A, B, C to 2 first leaves B, C
    // and then gives B, C, A, so count - 1 is the highest valid target.
    to = qBound(0, to, count - 1);
    if (to == from) return false;
    // Read before removeRow, which deletes the row's item together with its data.
    const QString record = list->item(from, 0)->data(kRecordRole).toString();
    const bool isNew = RowIsNew(from);
    {
        // The loaded field and its edits stay as they are.
        const QSignalBlocker blocker(list);
        list->removeRow(from);
        InsertRow(to, record, isNew);
    }
    // The selection follows the moved row, so a loaded field still belongs to the selected row and
    // UpdateField writes to the right place.
    SelectRow(to);
    SelectionChanged();
    MarkModified();
    return true;
}

bool WHTMLElementForm::ClickRow(int row) {
    if (row < 0 || row >= m_ui.LBFields->rowCount()) return false;
    if (FlagFieldUnsavedModifications &&
        !Ask(SayProject::WindowLoadFieldHeadline(), SayProject::WindowLoadRecordMessage(), SayProject::ButtonConfirmProceed()))
        return false;
    // The order matters: ResetForm clears the selection, so the clicked row is selected last.
    // Clicking the row already being edited also asks, and then reloads its record.
    ResetForm();
    SelectedFieldLoad(row);
    SelectRow(row);
    return true;
}

namespace {
bool IsNavigationKey(int key) {
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Home || key == Qt::Key_End ||
           key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}
}  // namespace

bool WHTMLElementForm::eventFilter(QObject* watched, QEvent* event) {
    Listbox* list = m_ui.LBFields;
    if (list && watched == list && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Both keys delete the selected field and are consumed even if the question is refused.
        // Without a selection they go on to the base class.
        if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) {
            if (SelectedRow() >= 0) {
                DeleteSelected();
                return true;
            }
        } else if (IsNavigationKey(key->key()) && FlagFieldUnsavedModifications) {
            // The question comes before the selection moves, so a refusal keeps the
            // editor's row selected and its edits.
            if (!Ask(SayProject::WindowPerformTaskUnsavedRecordHeadline(), SayProject::WindowLoadRecordMessage(),
                     SayProject::ButtonConfirmProceed()))
                return true;
            // Must be cleared here, since the key release below loads the new row only when no
            // edits are waiting.
            FlagFieldUnsavedModifications = false;
        }
    }
    // The row the keys moved to is loaded when the key is released.
    if (list && watched == list && event->type() == QEvent::KeyRelease &&
        IsNavigationKey(static_cast<QKeyEvent*>(event)->key()) && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        // Auto-repeated releases are skipped, so holding an arrow key runs through the list and
        // only the final row is loaded. After a refused question the flag is still set, and the
        // edited field stays.
        const int row = SelectedRow();
        if (row >= 0 && !FlagFieldUnsavedModifications) {
            SelectedFieldLoad(row);
            SelectionChanged();
        }
    }
    if (list && watched == list->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            const int row = list->rowAt(static_cast<QMouseEvent*>(event)->position().toPoint().y());
            if (row < 0) return true;  // the empty area below the rows
            // A refused click is consumed, so the list keeps its selection on the edited row. An
            // accepted one returns false and is passed on for the list's normal handling, which a
            // drag also starts from.
            return !ClickRow(row);
        }
    }
    return ElementWindow::eventFilter(watched, event);
}

// --- buttons ----------------------------------------------------------------------------------

void WHTMLElementForm::BBAddField_Action(BevelButton*) { AddField(); }
void WHTMLElementForm::BBDeleteField_Action(BevelButton*) { DeleteField(); }
void WHTMLElementForm::BBUpdateField_Action(BevelButton*) { UpdateField(); }
void WHTMLElementForm::BBResetField_Action(BevelButton*) { ReloadField(); }
void WHTMLElementForm::BBNavigateFieldsUp_Action(BevelButton*) { MoveField(QStringLiteral("up")); }
void WHTMLElementForm::BBNavigateFieldsDown_Action(BevelButton*) { MoveField(QStringLiteral("down")); }

WHTMLElementLayout* WHTMLElementForm::LayoutDialog() {
    return WHTMLElementLayout::Open(this, {QStringLiteral("WHTMLElementFormOptions"), WHTMLElementLayout::Variant::Block,
                                           QSize(450, 543)});
}

void WHTMLElementForm::BBTextTranscript_Action(BevelButton*) { WHTMLFormTextTranscript::instance(this)->ShowMe(this, MyParentWindow); }

void WHTMLElementForm::closeEvent(QCloseEvent* event) {
    // Field edits not yet applied count like any other unsaved change.
    if (FlagFieldUnsavedModifications && !FlagRecordSaved) FlagUnsavedModifications = true;
    // The flag has to be raised before the base class handles the close. Once the record counts as
    // saved it is not raised for field edits.
    ElementWindow::closeEvent(event);
}
