/*
 * Sets up the shared assistant with the content tools' form and texts and keeps one instance of
 * it. ShowMe runs it modally, then calls the owner's callback, which clears that instance so that
 * the next instance() call builds another.
 */
#include "contentwindows/WConditionalStatementTool.h"

#include "widgets/SingleWindow.h"
#include "widgets/WindowPlacement.h"

WConditionalStatementTool* WConditionalStatementTool::instance() {
    return SingleWindow<WConditionalStatementTool>::Get([] {
        return new WConditionalStatementTool(
            {QSize(900, 387),
             QStringLiteral("WConditionalStatementTool"),
             ConditionalStatementToolControls::Table(),
             [](WConditionalStatementTool*) { SingleWindow<WConditionalStatementTool>::Forget(); }});
    });
}

// The texts are matched by position, so their order matters. The table is only a reference in
// Owner and is used up here by Build.
WConditionalStatementTool::WConditionalStatementTool(const Owner& owner)
    : ConditionalAssistant(owner.designSize, owner.objectName, WindowPlacement::PrefixedTitle(SayTitle()),
                           {&SayIsEmpty, &SayIsNotEmpty, &SayRegExMatch, &SayDisabled, &SayConnectorAND,
                            &SayConnectorOR, &SayConnectorXOR, &SayInfoStart, &SayInfoReady,
                            &SayErrorReservedKeywords, &ConditionalBlock::ConditionalStatementTemplate1,
                            &ConditionalBlock::ConditionalStatementTemplate2}),
      m_closed(owner.closed) {
    Build(m_ui, owner.table);
}

QString WConditionalStatementTool::ShowMe(QWidget* parent) {
    // Held in a local so that the return needs no member once m_closed has run.
    const QString block = RunModal(parent);
    // Gone once closed: the next opening starts with a fresh form.
    m_closed(this);
    return block;
}
