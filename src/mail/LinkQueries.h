#pragma once
// Whether a place in a message body lies in the query of a link's address: after the "?"
// of an href, src or action value in HTML, or of a web or mailto address written out in a
// plain text. A value put there is percent-encoded, so that a blank, "&", "#" or a quote in
// it stays part of its parameter; a value that begins the address (a confirmation link, a
// field that holds a web address) stays as it is.
#include <QString>
#include <QStringView>

namespace LinkQueries {
// The text so far ends inside an attribute value of a link's address that holds a "?".
bool EndsInHtmlLinkQuery(QStringView html);
// The text so far ends in a written-out address ("https://…", "mailto:…") that holds a
// "?"; the address runs back to the last character that no address holds (a blank, a
// quote, an angle bracket, "|" ...).
bool EndsInTextLinkQuery(QStringView text);
// The value as it goes into a query: every character but A-Z, a-z, 0-9, "-", ".", "_"
// and "~" as %XX of its UTF-8 bytes.
QString PercentEncoded(const QString& value);
}  // namespace LinkQueries
