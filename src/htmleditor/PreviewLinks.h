#pragma once
// Which addresses a click in the HTML editor's preview hands to the operating system:
// those beginning with one of the hyperlink element's nine schemes ("http://",
// "https://", "mailto://", "ftp://", "ftps://", "sftp://", "ssh://", "telnet://",
// "gopher://"), letter case ignored, and mail addresses in their valid form "mailto:".
// Everything else is dropped; the preview never loads another page.
#include <QString>

namespace PreviewLinks {
bool IsHandedToSystem(const QString& address);
}  // namespace PreviewLinks
