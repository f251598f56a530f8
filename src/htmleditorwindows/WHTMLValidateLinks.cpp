#include "htmleditorwindows/WHTMLValidateLinks.h"

#include "widgets/WindowPerOwner.h"

namespace {
// The open validator of each element window.
WindowPerOwner<WHTMLValidateLinks>& OpenWindows() {
    static WindowPerOwner<WHTMLValidateLinks> open;
    return open;
}
}  // namespace

LinkVerification::Options& WHTMLValidateLinks::CheckOptions() {
    static LinkVerification::Options options{4, true, HeaderCheck::kTimeoutMs};
    return options;
}

WHTMLValidateLinks* WHTMLValidateLinks::instance(QWidget* caller) {
    const QWidget* key = caller ? caller->window() : nullptr;
    return OpenWindows().Get(key, [&] { return new WHTMLValidateLinks(caller); });
}

WHTMLValidateLinks::WHTMLValidateLinks(QWidget* caller)
    : WValidateLinks({QStringLiteral("WHTMLValidateLinks"),
                      &SayTitle,
                      {&SayLBResults0, &SayLBResults1, &SayLBResults2},
                      Qt::WindowCloseButtonHint,
                      CheckOptions(),
                      true,
                      LinkEndings::HtmlEditor},
                     caller) {}

bool WHTMLValidateLinks::ShowMe(QWidget* caller, const QStringList& links) {
    Open(caller, links);
    // Waits with the event loop running: the check, the timer and the other windows go on.
    exec();
    return true;
}
