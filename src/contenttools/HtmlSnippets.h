#pragma once
// The texts that the HTML body helpers put into a mail body: image, link, table and
// list snippets, the page skeleton and a colour notation. Every line ends with the
// platform's line end. Values placed into attributes are escaped; a link's text is
// kept as typed, since it may hold the author's own markup. Placeholder tokens
// ("<.FirstName>") stay as typed everywhere, so that the sending fills them in.
#include <QString>
#include <QStringList>
#include <optional>

namespace HtmlSnippets {
// Rows, columns and list items are built up to this number, however many are asked for.
constexpr int kMaxRepeats = 100;

// & and " as entities: a value that stays inside its attribute's double quotes. "<"
// and ">" need no escaping there and stay, so placeholder tokens keep their form.
QString EscapeAttribute(const QString& value);

// An address beginning with "http://", "https://" or "ftp://" (any letter case), or
// with "mailto:" where mail links are allowed, is kept; anything else, the empty text
// too, gets "http://" in front.
QString CompleteAddress(const QString& address, bool allowMailto);

// The leading number of a text, as a field's plus and minus buttons read it: optional
// blanks and sign, digits, an optional fraction; 0 when the text begins otherwise.
double LeadingNumber(const QString& text);
// How many rows, columns or items a field's text asks for: the whole part of its
// leading number, at least 0 and at most kMaxRepeats.
int RepeatCount(const QString& text);

struct ImageFields {
    QString address, height, width, border, altText;
};
struct LinkFields {
    QString address, text, target, title;
};
struct TableFields {
    QString rows, columns, border, cellSpacing, cellPadding;
};

QString Image(const ImageFields& fields);
QString Link(const LinkFields& fields);
QString Table(const TableFields& fields);
QString List(bool ordered, const QString& items);

// The ten lines of the page skeleton, the fifth-last ("...") standing for the body.
QStringList SkeletonLines();
// The field's new whole text after the skeleton was asked for: the skeleton alone for
// an empty field; the skeleton around the field's text (in place of the body's "...")
// for a text without "<html" (any case); nothing for a text that has a page already.
std::optional<QString> WithSkeleton(const QString& current);

// "#RRGGBB" with upper-case hexadecimal digits; each component is held to 0..255.
QString ColourNotation(int red, int green, int blue);
}  // namespace HtmlSnippets
