#include "htmleditorwindows/WHTMLConditionalStatementTool.h"

#include "texts/Say1.h"
#include "widgets/WindowPlacement.h"

#include <QHash>

namespace {
// The open assistant of each element window.
QHash<const QWidget*, QPointer<WHTMLConditionalStatementTool>>& OpenWindows() {
    static QHash<const QWidget*, QPointer<WHTMLConditionalStatementTool>> open;
    return open;
}

constexpr QSize kDesignSize(850, 387);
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
    auto& open = OpenWindows();
    for (auto it = open.begin(); it != open.end();) it = it.value() == this ? open.erase(it) : std::next(it);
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
