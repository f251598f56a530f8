#include "htmleditorwindows/WHTMLConditionalStatementTool.h"

#include "platform/gui/Anchors.h"
#include "texts/Say1.h"
#include "widgets/ControlMaking.h"
#include "widgets/WindowPlacement.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QMenu>
#include <QSignalBlocker>
#include <QTextCursor>

using ConditionalBlock::Connector;
using ConditionalBlock::Operator;
using ConditionalBlock::State;

namespace {
// The open assistant of each element window.
QHash<const QWidget*, QPointer<WHTMLConditionalStatementTool>>& OpenWindows() {
    static QHash<const QWidget*, QPointer<WHTMLConditionalStatementTool>> open;
    return open;
}

constexpr QSize kDesignSize(850, 387);

void FillTokenMenu(QMenu* menu) {
    for (const QString& item : ConditionalBlock::TextModuleMenuItems()) {
        if (item == u"-") menu->addSeparator();
        else menu->addAction(item);
    }
}

bool InsertChosenToken(MyTextArea* area, QAction* item) {
    if (!item || item->isSeparator() || item->text().isEmpty()) return false;
    // Replaces the selection, or inserts at the caret; the text change revalidates the form.
    area->textCursor().insertText(item->text());
    return true;
}
}  // namespace

WHTMLConditionalStatementTool* WHTMLConditionalStatementTool::instance(QWidget* caller) {
    const QWidget* key = caller ? caller->window() : nullptr;
    auto& open = OpenWindows();
    for (auto it = open.begin(); it != open.end();) it = it.value() ? std::next(it) : open.erase(it);
    QPointer<WHTMLConditionalStatementTool>& slot = open[key];
    if (!slot) slot = new WHTMLConditionalStatementTool();
    return slot.data();
}

WHTMLConditionalStatementTool::WHTMLConditionalStatementTool()
    : FormWindow(kDesignSize, Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint) {
    setObjectName(QStringLiteral("WHTMLConditionalStatementTool"));
    setWindowTitle(WindowPlacement::PrefixedTitle(SayTitle()));
    SetFormLimits(QSize(780, 387), QSize(32000, 32000));

    ControlTable::Apply(Registry(), HTMLConditionalStatementToolControls::Table());
    ControlTable::ApplyFocusOrder(this);
    m_ui.Resolve(Registry());
    OnFormResized([this](const QSize& size) { ResizeTextModules(size); });
    BindHandlers();
}

QString WHTMLConditionalStatementTool::ShowMe(QWidget* parent) {
    if (parent) {
        setParent(parent->window(), windowFlags());
        setWindowModality(Qt::WindowModal);
        // Placed over the middle of the calling window.
        const QRect area = parent->window()->frameGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    } else {
        setWindowModality(Qt::ApplicationModal);
    }
    exec();
    const QString block = CommandBlock;
    // Gone once closed: the next opening starts with a fresh form.
    auto& open = OpenWindows();
    for (auto it = open.begin(); it != open.end();) it = it.value() == this ? open.erase(it) : std::next(it);
    deleteLater();
    return block;
}

// --- the form -------------------------------------------------------------------------

QStringList WHTMLConditionalStatementTool::OperatorCaptions() {
    return {Say1::CompareContains(),     Say1::CompareDoesNotContain(), Say1::CompareIsEqualTo(),
            Say1::CompareIsNotEqualTo(), Say1::CompareGreaterThan(),    Say1::CompareLessThan(),
            SayIsEmpty(),                SayIsNotEmpty(),               SayRegExMatch()};
}

QStringList WHTMLConditionalStatementTool::ConnectorCaptions() {
    return {SayDisabled(), SayConnectorAND(), SayConnectorOR(), SayConnectorXOR()};
}

namespace {
Operator OperatorOf(const PopupMenu* popup) {
    if (popup->currentIndex() < 0) return Operator::None;
    const int row = int(WHTMLConditionalStatementTool::OperatorCaptions().indexOf(popup->currentText()));
    return row < 0 ? Operator::None : Operator(row);
}

Connector ConnectorOf(const PopupMenu* popup) {
    const int row = int(WHTMLConditionalStatementTool::ConnectorCaptions().indexOf(popup->currentText()));
    return row <= 0 ? Connector::None : Connector(row);
}

QString TagOf(const PopupMenu* popup) { return popup->currentIndex() < 0 ? QString() : popup->currentText(); }
}  // namespace

ConditionalBlock::Form WHTMLConditionalStatementTool::CurrentForm() const {
    ConditionalBlock::Form form;
    form.first = {TagOf(m_ui.PMCommandTag1), OperatorOf(m_ui.PMOperator1), m_ui.TFConditionValue1->text()};
    form.connector = ConnectorOf(m_ui.PMLogicalConnector);
    form.second = {TagOf(m_ui.PMCommandTag2), OperatorOf(m_ui.PMOperator2), m_ui.TFConditionValue2->text()};
    form.statement1 = m_ui.TAStatement1->toPlainText();
    form.statement2 = m_ui.TAStatement2->toPlainText();
    return form;
}

void WHTMLConditionalStatementTool::ValidateUserInput() {
    m_state = ConditionalBlock::Validate(CurrentForm());
    QColor colour(96, 96, 96);
    QString text = SayInfoStart();
    if (m_state == State::Refused) {
        colour = QColor(255, 0, 0);
        text = SayErrorReservedKeywords();
    } else if (m_state == State::Ready) {
        colour = QColor(22, 62, 255);
        text = SayInfoReady();
    }
    ControlMaking::SetTextColour(m_ui.STStatus, colour);
    m_ui.STStatus->setText(text);
    m_ui.BBInsertCommandBlock->setEnabled(m_state == State::Ready);
    m_ui.BBCopyCommandBlock->setEnabled(m_state == State::Ready);
}

QString WHTMLConditionalStatementTool::CreateCommandBlock() const {
    return ConditionalBlock::Compose(CurrentForm(), ConditionalStatementTemplate1(),
                                     ConditionalStatementTemplate2());
}

void WHTMLConditionalStatementTool::ValueFieldRule(PopupMenu* op, TextField* value) {
    if (ConditionalBlock::TakesValue(OperatorOf(op))) {
        value->setEnabled(true);
    } else {
        value->clear();
        value->setEnabled(false);
    }
}

// Text modules share the height that the conditions and buttons leave; the second
// one and its label follow the first.
void WHTMLConditionalStatementTool::ResizeTextModules(const QSize& form) {
    const int h = int((form.height() - 226) * 0.5);
    QRect first = m_ui.TAStatement1->geometry();
    first.setHeight(h);
    Anchors::Place(m_ui.TAStatement1, first, Anchors::LocksOf(m_ui.TAStatement1));
    QRect label = m_ui.STStatement2->geometry();
    label.moveTop(first.top() + h + 12);
    Anchors::Place(m_ui.STStatement2, label, Anchors::LocksOf(m_ui.STStatement2));
    QRect second = m_ui.TAStatement2->geometry();
    second.moveTop(label.top() + 20 + 1);
    second.setHeight(h);
    Anchors::Place(m_ui.TAStatement2, second, Anchors::LocksOf(m_ui.TAStatement2));
}

// --- handlers -------------------------------------------------------------------------

void WHTMLConditionalStatementTool::PMCommandTag1_Open(PopupMenu* control) {
    const QSignalBlocker quiet(control);
    for (const QString& row : ConditionalBlock::TagRows()) {
        if (row.isEmpty()) control->insertSeparator(control->count());
        else control->addItem(row);
    }
    control->setCurrentIndex(-1);
}

void WHTMLConditionalStatementTool::PMCommandTag2_Open(PopupMenu* control) { PMCommandTag1_Open(control); }

void WHTMLConditionalStatementTool::PMOperator1_Open(PopupMenu* control) {
    const QSignalBlocker quiet(control);
    control->addItems(OperatorCaptions());
    control->setCurrentIndex(-1);
}

void WHTMLConditionalStatementTool::PMOperator2_Open(PopupMenu* control) { PMOperator1_Open(control); }

void WHTMLConditionalStatementTool::PMLogicalConnector_Open(PopupMenu* control) {
    {
        const QSignalBlocker quiet(control);
        control->addItems(ConnectorCaptions());
        control->setCurrentIndex(0);
    }
    // The choice of "None" runs its rule as a user's choice would.
    PMLogicalConnector_Change(control);
}

void WHTMLConditionalStatementTool::PMOperator1_Change(PopupMenu* control) {
    ValueFieldRule(control, m_ui.TFConditionValue1);
    ValidateUserInput();
}

void WHTMLConditionalStatementTool::PMOperator2_Change(PopupMenu* control) {
    // The value field stays disabled while the second condition is not in use.
    if (ConnectorOf(m_ui.PMLogicalConnector) != Connector::None) ValueFieldRule(control, m_ui.TFConditionValue2);
    ValidateUserInput();
}

void WHTMLConditionalStatementTool::PMLogicalConnector_Change(PopupMenu* control) {
    const bool two = ConnectorOf(control) != Connector::None;
    m_ui.PMCommandTag2->setEnabled(two);
    m_ui.PMOperator2->setEnabled(two);
    if (two) ValueFieldRule(m_ui.PMOperator2, m_ui.TFConditionValue2);
    else m_ui.TFConditionValue2->setEnabled(false);
    ValidateUserInput();
}

void WHTMLConditionalStatementTool::PMCommandTag1_Change(PopupMenu*) { ValidateUserInput(); }
void WHTMLConditionalStatementTool::PMCommandTag2_Change(PopupMenu*) { ValidateUserInput(); }
void WHTMLConditionalStatementTool::TFConditionValue1_TextChange(TextField*) { ValidateUserInput(); }
void WHTMLConditionalStatementTool::TFConditionValue2_TextChange(TextField*) { ValidateUserInput(); }
void WHTMLConditionalStatementTool::TAStatement1_TextChange(MyTextArea*) { ValidateUserInput(); }
void WHTMLConditionalStatementTool::TAStatement2_TextChange(MyTextArea*) { ValidateUserInput(); }

bool WHTMLConditionalStatementTool::TAStatement1_ConstructContextualMenu(MyTextArea*, QMenu* menu, int, int) {
    FillTokenMenu(menu);
    return true;
}

bool WHTMLConditionalStatementTool::TAStatement2_ConstructContextualMenu(MyTextArea*, QMenu* menu, int, int) {
    FillTokenMenu(menu);
    return true;
}

bool WHTMLConditionalStatementTool::TAStatement1_ContextualMenuAction(MyTextArea* control, QAction* item) {
    return InsertChosenToken(control, item);
}

bool WHTMLConditionalStatementTool::TAStatement2_ContextualMenuAction(MyTextArea* control, QAction* item) {
    return InsertChosenToken(control, item);
}

void WHTMLConditionalStatementTool::BBCopyCommandBlock_Action(BevelButton*) {
    QGuiApplication::clipboard()->setText(CreateCommandBlock());
}

void WHTMLConditionalStatementTool::BBInsertCommandBlock_Action(BevelButton*) {
    CommandBlock = CreateCommandBlock();
    close();
}

void WHTMLConditionalStatementTool::BBClose_Action(BevelButton*) { close(); }
