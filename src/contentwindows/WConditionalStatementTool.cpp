#include "contentwindows/WConditionalStatementTool.h"

#include "texts/Say1.h"
#include "widgets/WindowPlacement.h"

namespace {
QPointer<WConditionalStatementTool>& OpenSlot() {
    static QPointer<WConditionalStatementTool> open;
    return open;
}

constexpr QSize kDesignSize(900, 387);
}  // namespace

WConditionalStatementTool* WConditionalStatementTool::instance() {
    auto& slot = OpenSlot();
    if (!slot) slot = new WConditionalStatementTool();
    return slot.data();
}

WConditionalStatementTool::WConditionalStatementTool()
    : ConditionalAssistant(kDesignSize, QStringLiteral("WConditionalStatementTool"),
                           WindowPlacement::PrefixedTitle(SayTitle()), ConditionalStatementToolControls::Table(),
                           {&OperatorCaptions, &ConnectorCaptions, &SayInfoStart, &SayInfoReady,
                            &SayErrorReservedKeywords, &ConditionalBlock::ConditionalStatementTemplate1,
                            &ConditionalBlock::ConditionalStatementTemplate2}) {
    m_ui.Resolve(Registry());
    Attach(PartsOf(m_ui));
}

QString WConditionalStatementTool::ShowMe(QWidget* parent) {
    const QString block = RunModal(parent);
    OpenSlot() = nullptr;
    return block;
}

QStringList WConditionalStatementTool::OperatorCaptions() {
    return {Say1::CompareContains(),     Say1::CompareDoesNotContain(), Say1::CompareIsEqualTo(),
            Say1::CompareIsNotEqualTo(), Say1::CompareGreaterThan(),    Say1::CompareLessThan(),
            SayIsEmpty(),                SayIsNotEmpty(),               SayRegExMatch()};
}

QStringList WConditionalStatementTool::ConnectorCaptions() {
    return {SayDisabled(), SayConnectorAND(), SayConnectorOR(), SayConnectorXOR()};
}
