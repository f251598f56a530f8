#include "htmleditorwindows/WHTMLConditionalStatementTool.h"

#include "htmleditorwindows/HTMLConditionalStatementToolControls.h"
#include "widgets/WindowPerOwner.h"

namespace {
// The open assistant of each element window.
WindowPerOwner<WHTMLConditionalStatementTool>& OpenWindows() {
    static WindowPerOwner<WHTMLConditionalStatementTool> open;
    return open;
}
}  // namespace

WHTMLConditionalStatementTool* WHTMLConditionalStatementTool::instance(QWidget* caller) {
    const QWidget* key = caller ? caller->window() : nullptr;
    return OpenWindows().Get(key, [&] { return new WHTMLConditionalStatementTool(); });
}

WHTMLConditionalStatementTool::WHTMLConditionalStatementTool()
    : WConditionalStatementTool(
          {QSize(850, 387),
           QStringLiteral("WHTMLConditionalStatementTool"),
           HTMLConditionalStatementToolControls::Table(),
           [](WConditionalStatementTool* window) {
               OpenWindows().Forget(static_cast<WHTMLConditionalStatementTool*>(window));
           }}) {}
