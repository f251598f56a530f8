#pragma once
// The links that the element windows of the HTML editor hand to the link validator,
// gathered from the values of their fields, in the order the validator receives them.
// A field counts only when its text is longer than 8 characters (shorter texts cannot
// be a usable address); the clean-up of the endings follows in the validator.
#include <QString>
#include <QStringList>

namespace LinkGathering {

// The content element: image address, image link, link address; then, with automatic
// link detection, the addresses found in the element's plain text; last the element's
// background image address.
struct ContentFields {
    QString imageUrl;
    QString imageLink;
    QString linkAddress;
    bool autoDetectLinks = false;
    QString plainText;
    QString backgroundImageUrl;
};
QStringList ContentLinks(const ContentFields& fields);

// The picture element: image address, image link, background image address.
struct PictureFields {
    QString imageUrl;
    QString imageLink;
    QString backgroundImageUrl;
};
QStringList PictureLinks(const PictureFields& fields);

// The hyperlink element: its protocol ("http://" or "https://", the tag of the chosen
// row) followed by its address, when the address is not empty; other protocols
// ("mailto:" …) are no web links. Then the background image address.
struct HyperlinkFields {
    QString protocol;
    QString linkAddress;
    QString backgroundImageUrl;
};
QStringList HyperlinkLinks(const HyperlinkFields& fields);

// The picture gallery element: the three image addresses, the three image links, the
// background image address.
struct GalleryFields {
    QString imageUrls[3];
    QString imageLinks[3];
    QString backgroundImageUrl;
};
QStringList GalleryLinks(const GalleryFields& fields);

// The addresses in a running text, of any length: every one beginning with "http://",
// then every one beginning with "https://", then every one beginning with "www." (with
// "http://" put in front); each runs up to the first white space or the end of the
// text. Letter case is ignored.
QStringList AddressesInText(const QString& text);

}  // namespace LinkGathering
