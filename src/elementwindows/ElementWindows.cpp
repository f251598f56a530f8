#include "elementwindows/ElementWindows.h"

#include "elementwindows/WHTMLElementContent.h"
#include "elementwindows/WHTMLElementForm.h"
#include "elementwindows/WHTMLElementHeadline.h"
#include "elementwindows/WHTMLElementPicture.h"
#include "elementwindows/WHTMLElementPictureGallery.h"
#include "elementwindows/WHTMLElementHyperlink.h"
#include "elementwindows/WHTMLElementSource.h"
#include "elementwindows/WHTMLElementSpace.h"
#include "htmleditor/PageDocument.h"
#include "htmleditorwindows/WCreateHTMLMailing.h"

namespace {
// The editor's window for elements of the kind; null for a kind without one.
ElementWindow* WindowFor(WCreateHTMLMailing* editor, int type) {
    switch (type) {
    case PageDocument::Headline: return WHTMLElementHeadline::instance(editor);
    case PageDocument::Content: return WHTMLElementContent::instance(editor);
    case PageDocument::Picture: return WHTMLElementPicture::instance(editor);
    case PageDocument::Gallery: return WHTMLElementPictureGallery::instance(editor);
    case PageDocument::Hyperlink: return WHTMLElementHyperlink::instance(editor);
    case PageDocument::Form: return WHTMLElementForm::instance(editor);
    case PageDocument::Space: return WHTMLElementSpace::instance(editor);
    case PageDocument::Source: return WHTMLElementSource::instance(editor);
    default: return nullptr;
    }
}
}  // namespace

namespace ElementWindows {
void Install() {
    WCreateHTMLMailing::SetElementWindowOpener([](WCreateHTMLMailing* editor, int type, int id) {
        ElementWindow* window = WindowFor(editor, type);
        if (!window) return false;
        return id > 0 ? window->ShowMe2(editor, id) : window->ShowMe1(editor);
    });
}
}  // namespace ElementWindows
