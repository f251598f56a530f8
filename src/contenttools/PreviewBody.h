#pragma once
// The HTML body as the preview window shows it. A conditional block stands in a body
// as text that a browser would misread ("<IF <.LastName> ..." is taken for a tag, and
// both the THEN and the ELSE text would show): the preview shows each block as a
// preview mail does, by its THEN text, and drops a block that a send would drop. The
// placeholders stay as typed: the preview is of the mailing, not of one recipient.
#include <QString>

namespace PreviewBody {
QString Html(const QString& html);
}  // namespace PreviewBody
