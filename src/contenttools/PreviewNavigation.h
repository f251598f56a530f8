#pragma once
// What the HTML preview does with a navigation: the preview shows one mailing and
// never becomes a browser. A link the user follows to an address of the usual
// internet schemes (http, https, mailto with or without "//", ftp, ftps, sftp, ssh,
// telnet, gopher) goes to the operating system's default application; the preview's
// own page loads; everything else the shown page asks for (a relative or file: link,
// javascript:, data:, any other scheme, a redirection, a form, a frame) is blocked.
#include <QUrl>

namespace PreviewNavigation {
enum class Decision { Load, OpenExternally, Block };

enum class Origin {
    OwnPage,      // the preview loading the mailing it was given
    LinkClicked,  // the user followed a link in the shown page
    Other,        // anything else the page asks for
};

// True for the schemes that are handed to the operating system (letter case ignored).
bool IsExternalScheme(const QString& scheme);

Decision Decide(const QUrl& address, Origin origin);
}  // namespace PreviewNavigation
