#pragma once
// The one writer of CSS font-family values for everything that generates HTML. Mail
// programs and browsers know neither the toolkit's generic names ("Sans Serif",
// "Monospace") nor an unquoted family name with blanks as a safe value, and a family
// that a reader lacks must still fall back to a face of the same kind.
#include <QString>

namespace CssFontFamily {

// The CSS generic families a name falls back to.
enum class Generic { SansSerif, Serif, Monospace, Cursive };

// The CSS keyword of a generic family ("sans-serif", "serif", "monospace", "cursive").
QString Keyword(Generic generic);

// The generic family a font name belongs to: the toolkit's generic names map to their
// CSS family; a known serif, fixed-pitch or script face to its kind; any other name
// counts as sans-serif.
Generic GenericOf(const QString& name);

// A complete font-family value for a font name: a generic name alone ("sans-serif"),
// any other name followed by its generic family ("Arial, sans-serif",
// "'Times New Roman', serif"). Names that are not a single CSS word (blanks, a leading
// digit) are quoted with single quotes, so the value can stand in a double-quoted style
// attribute. Only letters, digits, blanks and hyphens of the name are kept, so no
// name can end the declaration or the attribute; a name left empty gives "sans-serif".
QString Value(const QString& name);

}  // namespace CssFontFamily
