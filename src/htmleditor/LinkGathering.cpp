/*
 * Collects web addresses from plain field values into string lists, leaving the fields unchanged.
 * The element functions start with an empty list and append field by field, so the order of their
 * calls is the order of the result, and duplicates stay. Single addresses mostly pass a length
 * test in AddField, while running text goes through three pattern passes that share AddMatches.
 */
#include "htmleditor/LinkGathering.h"

#include <QRegularExpression>

namespace LinkGathering {
namespace {
void AddField(QStringList& links, const QString& text) {
    if (text.size() > 8) links << text;
}

// Only the first capture is taken, which leaves out the white space that ended the match.
void AddMatches(QStringList& links, const QString& text, const QRegularExpression& pattern, const QString& prefix) {
    auto it = pattern.globalMatch(text);
    while (it.hasNext()) links << prefix + it.next().captured(1);
}
}  // namespace

QStringList AddressesInText(const QString& text) {
    static const QRegularExpression plain(QStringLiteral("(http://.*?)(\\s|$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression secure(QStringLiteral("(https://.*?)(\\s|$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression www(QStringLiteral("(www\\..*?)(\\s|$)"), QRegularExpression::CaseInsensitiveOption);
    QStringList links;
    AddMatches(links, text, plain, QString());
    AddMatches(links, text, secure, QString());
    AddMatches(links, text, www, QStringLiteral("http://"));
    return links;
}

QStringList ContentLinks(const ContentFields& fields) {
    QStringList links;
    AddField(links, fields.imageUrl);
    AddField(links, fields.imageLink);
    AddField(links, fields.linkAddress);
    if (fields.autoDetectLinks) links << AddressesInText(fields.plainText);
    AddField(links, fields.backgroundImageUrl);
    return links;
}

QStringList PictureLinks(const PictureFields& fields) {
    QStringList links;
    AddField(links, fields.imageUrl);
    AddField(links, fields.imageLink);
    AddField(links, fields.backgroundImageUrl);
    return links;
}

QStringList HyperlinkLinks(const HyperlinkFields& fields) {
    QStringList links;
    // With its protocol: a bare address would be tested over plain HTTP even when the
    // link is a secure one.
    if (!fields.linkAddress.isEmpty() &&
        (fields.protocol == u"http://" || fields.protocol == u"https://"))
        links << fields.protocol + fields.linkAddress;
    AddField(links, fields.backgroundImageUrl);
    return links;
}

QStringList GalleryLinks(const GalleryFields& fields) {
    QStringList links;
    for (const QString& url : fields.imageUrls) AddField(links, url);
    for (const QString& link : fields.imageLinks) AddField(links, link);
    AddField(links, fields.backgroundImageUrl);
    return links;
}
}  // namespace LinkGathering
