#pragma once
// The links of a mailing, as the link check hands them to the hyperlink validator: the
// text body, a line end and the HTML body are searched with three lazy patterns (links
// beginning "http://", links beginning "https://", and "www." links that follow
// whitespace), letter case ignored. A link runs up to the next whitespace, quote
// (" or '), "<" or ">", or the end of the text: the HTML editor writes
// href='...'>...</a> with nothing between the quote and the tag, and the link is the
// one the user wrote. What else follows it without a blank (a full stop, a comma) stays
// part of it, since tidying the links is the validator's work. The list holds the links
// of the first pattern, then the second, then the third, each in text order, repeats
// included.
#include <QString>
#include <QStringList>

namespace MailingLinks {
QStringList Collect(const QString& bodyText, const QString& bodyHtml);
}  // namespace MailingLinks
