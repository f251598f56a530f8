#pragma once
// What the two conditional statement assistants (the content tools' and the HTML
// editor's) share: the form's rules, the handlers of its controls and the modal run.
// A window of its own supplies its table, its texts and how callers find it.
#include "contenttools/ConditionalBlock.h"
#include "contentwindows/FormWindow.h"
#include "windowing/WindowBuild.h"

#include <QObject>

class BevelButton;
class MyTextArea;
class PopupMenu;
class QAction;
class QLabel;
class QMenu;
class TextField;

class ConditionalAssistantHandlers;

class ConditionalAssistant : public FormWindow {
    Q_OBJECT
public:
    // The object whose slots are the handlers of the form's controls.
    ConditionalAssistantHandlers* Handlers() const { return m_handlers; }

    // The block taken over by Insert; empty until then.
    QString CommandBlock;

    ConditionalBlock::State FormState() const { return m_state; }

    // The captions of the operator and connector rows, in their order.
    QStringList OperatorCaptions() const;
    QStringList ConnectorCaptions() const;

    // Recomputes the status line and the two action buttons from the whole form.
    void ValidateUserInput();
    // The block of the form as it stands (the buttons call it only in the state Ready).
    QString CreateCommandBlock() const;
    // The form read from the controls, by comparing the pop-ups' captions with their texts.
    ConditionalBlock::Form CurrentForm() const;

protected:
    using Say = QString (*)(const QString&);
    // The texts of one assistant, each looked up when it is needed.
    struct Texts {
        Say isEmpty;
        Say isNotEmpty;
        Say regExMatch;
        Say connectorNone;
        Say connectorAND;
        Say connectorOR;
        Say connectorXOR;
        Say infoStart;
        Say infoReady;
        Say errorReservedKeywords;
        Say template1;
        Say template2;
    };
    // The controls the rules work on, found by name in either assistant's table.
    struct Parts {
        PopupMenu* PMCommandTag1;
        PopupMenu* PMCommandTag2;
        PopupMenu* PMOperator1;
        PopupMenu* PMOperator2;
        PopupMenu* PMLogicalConnector;
        TextField* TFConditionValue1;
        TextField* TFConditionValue2;
        MyTextArea* TAStatement1;
        MyTextArea* TAStatement2;
        QLabel* STStatus;
        QLabel* STStatement2;
        BevelButton* BBCopyCommandBlock;
        BevelButton* BBInsertCommandBlock;
    };
    template <class Ui>
    static Parts PartsOf(const Ui& ui) {
        return {ui.PMCommandTag1,     ui.PMCommandTag2,     ui.PMOperator1,  ui.PMOperator2,
                ui.PMLogicalConnector, ui.TFConditionValue1, ui.TFConditionValue2, ui.TAStatement1,
                ui.TAStatement2,      ui.STStatus,          ui.STStatement2, ui.BBCopyCommandBlock,
                ui.BBInsertCommandBlock};
    }

    // The frame; the subclass then builds the form with Build.
    ConditionalAssistant(const QSize& designSize, const QString& objectName, const QString& title, const Texts& texts);
    // Builds the form from table, fills ui, takes its controls, follows the form's size
    // and binds the handlers to them.
    template <class Ui>
    void Build(Ui& ui, const QList<ControlSpec>& table) {
        WindowBuild::Build(MakeHandlers(), Registry(), table, [&] { Attach(PartsOf(ui)); }, ui);
    }
    // Shows the assistant modally within parent (for the whole program without one),
    // waits until it has closed and returns CommandBlock; the window deletes itself later.
    QString RunModal(QWidget* parent);

private:
    friend class ConditionalAssistantHandlers;
    QObject* MakeHandlers();
    void Attach(const Parts& parts);
    void ValueFieldRule(PopupMenu* op, TextField* value);
    void ResizeTextModules(const QSize& form);
    ConditionalBlock::Operator OperatorOf(const PopupMenu* popup) const;
    ConditionalBlock::Connector ConnectorOf(const PopupMenu* popup) const;

    Texts m_texts;
    Parts m_parts{};
    ConditionalAssistantHandlers* m_handlers = nullptr;
    ConditionalBlock::State m_state = ConditionalBlock::State::Incomplete;
};

// The handlers of the assistant's controls, bound by name. The Open handlers run once,
// in this order, at the first show.
class ConditionalAssistantHandlers : public QObject {
    Q_OBJECT
public:
    explicit ConditionalAssistantHandlers(ConditionalAssistant* window);

public Q_SLOTS:
    void PMCommandTag1_Open(PopupMenu* control);
    void PMCommandTag2_Open(PopupMenu* control);
    void PMOperator1_Open(PopupMenu* control);
    void PMOperator2_Open(PopupMenu* control);
    void PMLogicalConnector_Open(PopupMenu* control);
    void PMOperator1_Change(PopupMenu* control);
    void PMOperator2_Change(PopupMenu* control);
    void PMLogicalConnector_Change(PopupMenu* control);
    void PMCommandTag1_Change(PopupMenu* control);
    void PMCommandTag2_Change(PopupMenu* control);
    void TFConditionValue1_TextChange(TextField* control);
    void TFConditionValue2_TextChange(TextField* control);
    void TAStatement1_TextChange(MyTextArea* control);
    void TAStatement2_TextChange(MyTextArea* control);
    bool TAStatement1_ConstructContextualMenu(MyTextArea* control, QMenu* menu, int x, int y);
    bool TAStatement2_ConstructContextualMenu(MyTextArea* control, QMenu* menu, int x, int y);
    bool TAStatement1_ContextualMenuAction(MyTextArea* control, QAction* item);
    bool TAStatement2_ContextualMenuAction(MyTextArea* control, QAction* item);
    void BBCopyCommandBlock_Action(BevelButton* control);
    void BBInsertCommandBlock_Action(BevelButton* control);
    void BBClose_Action(BevelButton* control);

private:
    ConditionalAssistant* m_window;
};
