/*
 * Runs the form on one cycle: a control's change reaches its handler, which adjusts the value
 * fields where needed and calls ValidateUserInput; that reads the whole form afresh, stores the
 * state and sets the status line and the two action buttons. The rules for tags, operators and the
 * finished block come from ConditionalBlock, while this code translates between its values and the
 * pop-ups' captions. Attach has to supply the controls before any rule runs, and the Open handlers
 * fill the pop-ups before the user sees them. Insert leaves its result in CommandBlock, which
 * RunModal returns.
 */
#include "contentwindows/ConditionalAssistant.h"

#include "windowing/Anchors.h"
#include "texts/Say1.h"
#include "widgets/ControlMaking.h"
#include "widgets/Controls.h"
#include "widgets/ModalWindows.h"
#include "widgets/MyTextArea.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QSignalBlocker>
#include <QTextCursor>

using ConditionalBlock::Connector;
using ConditionalBlock::Operator;
using ConditionalBlock::State;

namespace {
void FillTokenMenu(QMenu* menu) {
    for (const QString& item : ConditionalBlock::TextModuleMenuItems()) {
        if (item == u"-") menu->addSeparator();
        else menu->addAction(item);
    }
}

// Returns false and leaves the text alone for a missing item, a separator or an item without text.
bool InsertChosenToken(MyTextArea* area, QAction* item) {
    if (!item || item->isSeparator() || item->text().isEmpty()) return false;
    // Replaces the selection, or inserts at the caret; the text change revalidates the form.
    area->textCursor().insertText(item->text());
    return true;
}

// Without a chosen row the tag is empty, which is how the form tells that no tag is set yet.
QString TagOf(const PopupMenu* popup) { return popup->currentIndex() < 0 ? QString() : popup->currentText(); }
}  // namespace

ConditionalAssistant::ConditionalAssistant(const QSize& designSize, const QString& objectName, const QString& title,
                                           const Texts& texts)
    : FormWindow(designSize, Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint), m_texts(texts) {
    setObjectName(objectName);
    setWindowTitle(title);
    SetFormLimits(QSize(780, 387), QSize(32000, 32000));
}

// The handlers object is a child of the window and goes with it. Handlers() returns null until
// this has run.
QObject* ConditionalAssistant::MakeHandlers() {
    m_handlers = new ConditionalAssistantHandlers(this);
    return m_handlers;
}

// The controls are stored before the resize callback is registered, since ResizeTextModules works
// on them.
void ConditionalAssistant::Attach(const Parts& parts) {
    m_parts = parts;
    OnFormResized([this](const QSize& size) { ResizeTextModules(size); });
}

QString ConditionalAssistant::RunModal(QWidget* parent) {
    ModalWindows::Within(this, parent);
    if (parent) {
        // Placed over the middle of the calling window.
        const QRect area = parent->window()->frameGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    // Blocks until the window closes. CommandBlock is still empty afterwards unless Insert filled
    // it, so callers read an empty result as no block taken.
    exec();
    const QString block = CommandBlock;
    deleteLater();
    return block;
}

// --- the form -------------------------------------------------------------------------

QStringList ConditionalAssistant::OperatorCaptions() const {
    // The position of a caption is its Operator value, because OperatorOf casts the row. A new or
    // moved caption needs the same change in the enumeration.
    return {Say1::CompareContains(),     Say1::CompareDoesNotContain(), Say1::CompareIsEqualTo(),
            Say1::CompareIsNotEqualTo(), Say1::CompareGreaterThan(),    Say1::CompareLessThan(),
            m_texts.isEmpty(QString()),  m_texts.isNotEmpty(QString()), m_texts.regExMatch(QString())};
}

QStringList ConditionalAssistant::ConnectorCaptions() const {
    return {m_texts.connectorNone(QString()), m_texts.connectorAND(QString()), m_texts.connectorOR(QString()),
            m_texts.connectorXOR(QString())};
}

// Finds the shown caption in a freshly built list and casts its position: the fourth caption, "is
// not equal to", gives row 3 and so Operator(3). If two captions had the same text, the first
// would win. A caption that is not found counts as None.
Operator ConditionalAssistant::OperatorOf(const PopupMenu* popup) const {
    if (popup->currentIndex() < 0) return Operator::None;
    const int row = int(OperatorCaptions().indexOf(popup->currentText()));
    return row < 0 ? Operator::None : Operator(row);
}

Connector ConditionalAssistant::ConnectorOf(const PopupMenu* popup) const {
    const int row = int(ConnectorCaptions().indexOf(popup->currentText()));
    // Row 0 is the "none" caption and -1 a caption not found; both mean that the second condition
    // is not in use.
    return row <= 0 ? Connector::None : Connector(row);
}

// The second condition is read even while its controls are disabled, and may still hold old text;
// the connector passed along with it tells whether it counts.
ConditionalBlock::Form ConditionalAssistant::CurrentForm() const {
    ConditionalBlock::Form form;
    form.first = {TagOf(m_parts.PMCommandTag1), OperatorOf(m_parts.PMOperator1), m_parts.TFConditionValue1->text()};
    form.connector = ConnectorOf(m_parts.PMLogicalConnector);
    form.second = {TagOf(m_parts.PMCommandTag2), OperatorOf(m_parts.PMOperator2), m_parts.TFConditionValue2->text()};
    form.statement1 = m_parts.TAStatement1->toPlainText();
    form.statement2 = m_parts.TAStatement2->toPlainText();
    return form;
}

void ConditionalAssistant::ValidateUserInput() {
    m_state = ConditionalBlock::Validate(CurrentForm());
    // Grey and the opening hint stand for any state other than Refused and Ready, such as
    // Incomplete, the state the window starts in.
    QColor colour(96, 96, 96);
    QString text = m_texts.infoStart(QString());
    if (m_state == State::Refused) {
        colour = QColor(255, 0, 0);
        text = m_texts.errorReservedKeywords(QString());
    } else if (m_state == State::Ready) {
        colour = QColor(22, 62, 255);
        text = m_texts.infoReady(QString());
    }
    ControlMaking::SetTextColour(m_parts.STStatus, colour);
    m_parts.STStatus->setText(text);
    m_parts.BBInsertCommandBlock->setEnabled(m_state == State::Ready);
    m_parts.BBCopyCommandBlock->setEnabled(m_state == State::Ready);
}

QString ConditionalAssistant::CreateCommandBlock() const {
    return ConditionalBlock::Compose(CurrentForm(), m_texts.template1(QString()), m_texts.template2(QString()));
}

// An operator that takes no value also empties the field, so that text typed for an earlier
// operator does not stay in the form unseen.
void ConditionalAssistant::ValueFieldRule(PopupMenu* op, TextField* value) {
    if (ConditionalBlock::TakesValue(OperatorOf(op))) {
        value->setEnabled(true);
    } else {
        value->clear();
        value->setEnabled(false);
    }
}

// Text modules share the height that the conditions and buttons leave; the second
// one and its label follow the first.
void ConditionalAssistant::ResizeTextModules(const QSize& form) {
    // At the minimum form height of 387 this is (387 - 226) * 0.5 = 80.5, cut to 80. The second
    // label then starts 92 below the top of the first module, and the second module 21 below that
    // label.
    const int h = int((form.height() - 226) * 0.5);
    QRect first = m_parts.TAStatement1->geometry();
    first.setHeight(h);
    Anchors::Place(m_parts.TAStatement1, first, Anchors::LocksOf(m_parts.TAStatement1));
    QRect label = m_parts.STStatement2->geometry();
    label.moveTop(first.top() + h + 12);
    Anchors::Place(m_parts.STStatement2, label, Anchors::LocksOf(m_parts.STStatement2));
    QRect second = m_parts.TAStatement2->geometry();
    second.moveTop(label.top() + 20 + 1);
    second.setHeight(h);
    Anchors::Place(m_parts.TAStatement2, second, Anchors::LocksOf(m_parts.TAStatement2));
}

// --- handlers -------------------------------------------------------------------------

ConditionalAssistantHandlers::ConditionalAssistantHandlers(ConditionalAssistant* window)
    : QObject(window), m_window(window) {}

void ConditionalAssistantHandlers::PMCommandTag1_Open(PopupMenu* control) {
    // Adding the first row to an empty combo box selects it and would signal a change; the blocker
    // keeps the Change handler from running on a half-filled list.
    const QSignalBlocker quiet(control);
    for (const QString& row : ConditionalBlock::TagRows()) {
        if (row.isEmpty()) control->insertSeparator(control->count());
        else control->addItem(row);
    }
    // Takes back that automatic selection, so the user has to choose a tag.
    control->setCurrentIndex(-1);
}

void ConditionalAssistantHandlers::PMCommandTag2_Open(PopupMenu* control) { PMCommandTag1_Open(control); }

void ConditionalAssistantHandlers::PMOperator1_Open(PopupMenu* control) {
    const QSignalBlocker quiet(control);
    control->addItems(m_window->OperatorCaptions());
    control->setCurrentIndex(-1);
}

void ConditionalAssistantHandlers::PMOperator2_Open(PopupMenu* control) { PMOperator1_Open(control); }

// Comes after the other Open handlers, so that the rule it runs finds the second operator's list
// filled. Row 0 leaves the second condition disabled, and the same call sets the first status line
// and button states.
void ConditionalAssistantHandlers::PMLogicalConnector_Open(PopupMenu* control) {
    {
        const QSignalBlocker quiet(control);
        control->addItems(m_window->ConnectorCaptions());
        control->setCurrentIndex(0);
    }
    // The choice of "None" runs its rule as a user's choice would.
    PMLogicalConnector_Change(control);
}

void ConditionalAssistantHandlers::PMOperator1_Change(PopupMenu* control) {
    // The value field is settled before validation, which reads it: the other way round, the state
    // would be judged on a value about to be cleared.
    m_window->ValueFieldRule(control, m_window->m_parts.TFConditionValue1);
    m_window->ValidateUserInput();
}

void ConditionalAssistantHandlers::PMOperator2_Change(PopupMenu* control) {
    const ConditionalAssistant::Parts& ui = m_window->m_parts;
    // The value field stays disabled while the second condition is not in use.
    if (m_window->ConnectorOf(ui.PMLogicalConnector) != Connector::None)
        m_window->ValueFieldRule(control, ui.TFConditionValue2);
    m_window->ValidateUserInput();
}

// Switching to "none" only disables the second value and keeps its text, unlike ValueFieldRule.
// Back on AND, the text counts again if the second operator takes a value, and is cleared if it
// does not.
void ConditionalAssistantHandlers::PMLogicalConnector_Change(PopupMenu* control) {
    const ConditionalAssistant::Parts& ui = m_window->m_parts;
    const bool two = m_window->ConnectorOf(control) != Connector::None;
    ui.PMCommandTag2->setEnabled(two);
    ui.PMOperator2->setEnabled(two);
    if (two) m_window->ValueFieldRule(ui.PMOperator2, ui.TFConditionValue2);
    else ui.TFConditionValue2->setEnabled(false);
    m_window->ValidateUserInput();
}

void ConditionalAssistantHandlers::PMCommandTag1_Change(PopupMenu*) { m_window->ValidateUserInput(); }
void ConditionalAssistantHandlers::PMCommandTag2_Change(PopupMenu*) { m_window->ValidateUserInput(); }
void ConditionalAssistantHandlers::TFConditionValue1_TextChange(TextField*) { m_window->ValidateUserInput(); }
void ConditionalAssistantHandlers::TFConditionValue2_TextChange(TextField*) { m_window->ValidateUserInput(); }
void ConditionalAssistantHandlers::TAStatement1_TextChange(MyTextArea*) { m_window->ValidateUserInput(); }
void ConditionalAssistantHandlers::TAStatement2_TextChange(MyTextArea*) { m_window->ValidateUserInput(); }

bool ConditionalAssistantHandlers::TAStatement1_ConstructContextualMenu(MyTextArea*, QMenu* menu, int, int) {
    FillTokenMenu(menu);
    return true;
}

bool ConditionalAssistantHandlers::TAStatement2_ConstructContextualMenu(MyTextArea*, QMenu* menu, int, int) {
    FillTokenMenu(menu);
    return true;
}

bool ConditionalAssistantHandlers::TAStatement1_ContextualMenuAction(MyTextArea* control, QAction* item) {
    return InsertChosenToken(control, item);
}

bool ConditionalAssistantHandlers::TAStatement2_ContextualMenuAction(MyTextArea* control, QAction* item) {
    return InsertChosenToken(control, item);
}

void ConditionalAssistantHandlers::BBCopyCommandBlock_Action(BevelButton*) {
    // Copying leaves the window open and CommandBlock untouched, so closing the window afterwards
    // still returns an empty block.
    QGuiApplication::clipboard()->setText(m_window->CreateCommandBlock());
}

void ConditionalAssistantHandlers::BBInsertCommandBlock_Action(BevelButton*) {
    // The block has to be stored before close(), which ends the modal loop in RunModal that then
    // reads it.
    m_window->CommandBlock = m_window->CreateCommandBlock();
    m_window->close();
}

void ConditionalAssistantHandlers::BBClose_Action(BevelButton*) { m_window->close(); }
