#include "htmleditorwindows/WHTMLConditionalStatementTool.h"

#include "texts/Say1.h"
#include "widgets/WindowPlacement.h"

#include "widgets/WindowPerOwner.h"

namespace {
// The open assistant of each element window.
WindowPerOwner<WHTMLConditionalStatementTool>& OpenWindows() {
    static WindowPerOwner<WHTMLConditionalStatementTool> open;
    return open;
}

constexpr QSize kDesignSize(850, 387);
}  // namespace

WHTMLConditionalStatementTool* WHTMLConditionalStatementTool::instance(QWidget* caller) {
    const QWidget* key = caller ? caller->window() : nullptr;
    return OpenWindows().Get(key, [&] { return new WHTMLConditionalStatementTool(); });
}

WHTMLConditionalStatementTool::WHTMLConditionalStatementTool()
    : ConditionalAssistant(kDesignSize, QStringLiteral("WHTMLConditionalStatementTool"),
                           WindowPlacement::PrefixedTitle(SayTitle()), HTMLConditionalStatementToolControls::Table(),
                           {&OperatorCaptions, &ConnectorCaptions, &SayInfoStart, &SayInfoReady,
                            &SayErrorReservedKeywords, &ConditionalStatementTemplate1,
                            &ConditionalStatementTemplate2}) {
    m_ui.Resolve(Registry());
    Attach(PartsOf(m_ui));
}

QString WHTMLConditionalStatementTool::ShowMe(QWidget* parent) {
    const QString block = RunModal(parent);
    // Gone once closed: the next opening starts with a fresh form.
    OpenWindows().Forget(this);
    return block;
}

QStringList WHTMLConditionalStatementTool::OperatorCaptions() {
    return {Say1::CompareContains(),     Say1::CompareDoesNotContain(), Say1::CompareIsEqualTo(),
            Say1::CompareIsNotEqualTo(), Say1::CompareGreaterThan(),    Say1::CompareLessThan(),
            SayIsEmpty(),                SayIsNotEmpty(),               SayRegExMatch()};
}

QStringList WHTMLConditionalStatementTool::ConnectorCaptions() {
    return {SayDisabled(), SayConnectorAND(), SayConnectorOR(), SayConnectorXOR()};
}
