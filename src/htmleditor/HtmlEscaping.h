#pragma once
// How values of a page document are put into the generated page. The page is sent to
// subscribers, so no value may break the markup or inject any of its own; what stays
// as typed is what the sending personalises later: placeholder tokens of the
// vocabulary ("<.FirstName>") and, in text, the conditional-block markers.
#include <QString>

namespace PageEscaping {

// Text content: "&", "<" and ">" as character references; placeholder tokens and the
// markers of conditional blocks ("<IF … THEN>", "<ELSE>", "</IF>") kept. Characters
// that HTML does not allow (C0 controls other than tab and line ends) are dropped.
QString Text(const QString& text);

// A styled text run: as Text, and the markup of the program's text module kept too
// ("<a href="…">" with its address made safe, "</a>", "<br>"). Line ends become
// "<br>", tabs five non-breaking spaces. With detectLinks, web addresses in the
// plain parts ("http://", "https://", "www." up to a blank, "<" or ">") become links.
QString StyledText(const QString& text, bool detectLinks);

// An attribute value (between double quotes): "&", "<", ">", "\"" and "'" as character
// references; placeholder tokens kept.
QString Attribute(const QString& text);

// An alternative text (an image's alt attribute): as Attribute, and whole conditional
// blocks ("<IF … THEN>" up to its "</IF>") keep their markers, so that the sending
// resolves them; their texts are escaped.
QString AlternativeText(const QString& text);

// An address for href, src or action: empty when its scheme runs code or reads local
// data (javascript:, vbscript:, data:, file:), otherwise escaped as an attribute.
QString Address(const QString& address);
bool IsUnsafeAddress(const QString& address);

// An address inside CSS url(…): unsafe schemes give the empty address; blanks,
// quotes, brackets, backslashes, control characters and "<"/">" outside placeholder
// tokens are percent-encoded. Not yet escaped for an attribute.
QString CssUrl(const QString& address);

// Whether the text is a plain non-negative decimal number ("12", "10.5").
bool IsPlainNumber(const QString& text);
// The text when it is a plain non-negative number, otherwise the fallback.
QString Number(const QString& text, const QString& fallback);

}  // namespace PageEscaping
