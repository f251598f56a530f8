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

namespace ElementWindows {
void Install() {
    WCreateHTMLMailing::SetElementWindowOpener([](WCreateHTMLMailing* editor, int type, int id) {
        switch (type) {
        case PageDocument::Headline: {
            WHTMLElementHeadline* window = WHTMLElementHeadline::instance(editor);
            return id > 0 ? window->ShowMe2(editor, id) : window->ShowMe1(editor);
        }
        case PageDocument::Content: {
            WHTMLElementContent* window = WHTMLElementContent::instance(editor);
            return id > 0 ? window->ShowMe2(editor, id) : window->ShowMe1(editor);
        }
        case PageDocument::Picture: {
            WHTMLElementPicture* window = WHTMLElementPicture::instance(editor);
            return id > 0 ? window->ShowMe2(editor, id) : window->ShowMe1(editor);
        }
        case PageDocument::Gallery: {
            WHTMLElementPictureGallery* window = WHTMLElementPictureGallery::instance(editor);
            return id > 0 ? window->ShowMe2(editor, id) : window->ShowMe1(editor);
        }
        case PageDocument::Hyperlink: {
            WHTMLElementHyperlink* window = WHTMLElementHyperlink::instance(editor);
            return id > 0 ? window->ShowMe2(editor, id) : window->ShowMe1(editor);
        }
        case PageDocument::Form: {
            WHTMLElementForm* window = WHTMLElementForm::instance(editor);
            return id > 0 ? window->ShowMe2(editor, id) : window->ShowMe1(editor);
        }
        case PageDocument::Space: {
            WHTMLElementSpace* window = WHTMLElementSpace::instance(editor);
            return id > 0 ? window->ShowMe2(editor, id) : window->ShowMe1(editor);
        }
        case PageDocument::Source: {
            WHTMLElementSource* window = WHTMLElementSource::instance(editor);
            return id > 0 ? window->ShowMe2(editor, id) : window->ShowMe1(editor);
        }
        default: return false;
        }
    });
}
}  // namespace ElementWindows
